// The object helpers: the small shared routines that object handlers call
// each frame to animate, move, place, aim, brake, count and bound-test their
// objects. r4 is an object slot, its drawable record (slot + 16) or a vector,
// as each routine says; 0 reports success and -1 failure.
#pragma once
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void f_060355B8(SH2Context& ctx);
void f_06056594(SH2Context& ctx);
void f_06056D1C(SH2Context& ctx);
void f_06057118(SH2Context& ctx);
void f_060571A4(SH2Context& ctx);
void f_0605729C(SH2Context& ctx);
void f_0605740C(SH2Context& ctx);
void f_0605B2CC(SH2Context& ctx);
void f_0605B2E0(SH2Context& ctx);

// Declared here: their subsystem's header brings memory names that clash with
// its includers'.
void f_060505D4(SH2Context& ctx);

void f_060154E6(SH2Context& ctx); // pads' pressed-or-repeating words

void f_060155A4(SH2Context& ctx); // shadow_plane_1 = entry with id r4
void f_060155FC(SH2Context& ctx); // shadow_plane_2 = entry with id r4
void f_06015654(SH2Context& ctx); // slot r4 linked to the entry with id r5
void f_060156A0(SH2Context& ctx); // z on the linked entry
void f_060156B0(SH2Context& ctx); // y by the entry's step
void f_060156D8(SH2Context& ctx); // z on the entry, x and y by its step
void f_060156F8(SH2Context& ctx); // z on the entry, x and y from the offset at its scale
void f_0601573C(SH2Context& ctx); // the same against the entry's whole units
void f_06015898(SH2Context& ctx); // point r6 through the entry with id r4 into r5

void f_06015788(SH2Context& ctx); // shadow of r4 on its linked entry into r5
void f_060157DA(SH2Context& ctx); // shadow on shadow_plane_1
void f_06015844(SH2Context& ctx); // shadow on shadow_plane_2

void f_06015928(SH2Context& ctx); // count of kind r4 in the enemy slots
void f_060159A4(SH2Context& ctx); // count of kind r4 in r6 slots from slot r5
void f_060159E0(SH2Context& ctx); // handler r4 alive in the enemy slots
void f_06015A06(SH2Context& ctx); // its lowest slot, or 0
void f_06015A2C(SH2Context& ctx); // handler r4 alive in the last 128 slots

void f_06015A52(SH2Context& ctx); // part on its parent at its offset
void f_06015A86(SH2Context& ctx); // record r4 at its offset from record r5
void f_06015B4E(SH2Context& ctx); // part at its offset turned and scaled
void f_06015BF2(SH2Context& ctx); // part at its scaled offset pushed r5 along the heading
void f_06015CAA(SH2Context& ctx); // part at its offset turned by the second angle
void f_06015D48(SH2Context& ctx); // turned and scaled, with the parent's velocity
void f_06015E5E(SH2Context& ctx); // turned and scaled, with the parent's heading
void f_06017412(SH2Context& ctx); // part freed when its parent is gone

void f_06015AE6(SH2Context& ctx); // halfword vector r4 turned by heading r5
void f_06015F70(SH2Context& ctx); // chain link r5 from record r4
void f_06016032(SH2Context& ctx); // record r5 at its speed along its pitch and heading from r4
void f_060160E0(SH2Context& ctx); // point r5 = point r4 pushed r7 along heading r6

void f_0601612A(SH2Context& ctx); // animation script step
void f_0601617C(SH2Context& ctx); // animation script start
void f_06016188(SH2Context& ctx); // motion script start
void f_0601621C(SH2Context& ctx); // motion script step
void f_060162A2(SH2Context& ctx); // pattern cycle start
void f_060162DE(SH2Context& ctx); // pattern cycle step

void f_06016330(SH2Context& ctx); // position += velocity
void f_06016378(SH2Context& ctx); // position += velocity + extra velocity (x, y)
void f_060163A4(SH2Context& ctx); // record +60.. += +48..
void f_060163C2(SH2Context& ctx); // x, y += velocity
void f_060163D8(SH2Context& ctx); // x, y += velocity + extra velocity
void f_060163FA(SH2Context& ctx); // record +60, +64 += +48, +52

void f_06016448(SH2Context& ctx); // velocity from the speed along direction r5
void f_06016476(SH2Context& ctx); // pair r4 = length r6 / 256 along byte direction r5
void f_060164B2(SH2Context& ctx); // velocity from the speed along the 1024-step heading
void f_06016520(SH2Context& ctx); // pair r4 pushed r6 along direction r5

void f_06016548(SH2Context& ctx); // play-area test on the bounds moved toward
void f_06016596(SH2Context& ctx); // screen test of the plane position
void f_060165E4(SH2Context& ctx); // screen test of the projected position
void f_06016666(SH2Context& ctx); // the same, a web-locked object on screen

void f_060166F6(SH2Context& ctx); // vector r4 moved by fraction r6 toward r5
void f_06016744(SH2Context& ctx); // r6 = r4 + (r5 - r4) * r7
void f_060167A6(SH2Context& ctx); // planar distance of points r4 and r5
void f_060167C6(SH2Context& ctx); // distance of points r4 and r5 in space

void f_060168AC(SH2Context& ctx); // planar velocity toward r5 in whole steps
void f_06016924(SH2Context& ctx); // step of length r6 toward r5
void f_060169B6(SH2Context& ctx); // point moved at most r7 toward r5
void f_06016A4E(SH2Context& ctx); // planar velocity and braking toward r5
void f_06016B04(SH2Context& ctx); // velocity and braking toward r5 in space

void f_06016BD4(SH2Context& ctx); // eased approach set-up
void f_06016C02(SH2Context& ctx); // the same in the plane
void f_06016C30(SH2Context& ctx); // eased approach velocity
void f_06016D50(SH2Context& ctx); // the same in the plane

void f_06016E34(SH2Context& ctx); // velocity decay steps over r5 frames
void f_06016EAE(SH2Context& ctx); // the same, x and y
void f_06016F30(SH2Context& ctx); // extra-velocity decay steps
void f_06016FAA(SH2Context& ctx); // velocity x decay step
void f_06016FDE(SH2Context& ctx); // velocity y decay step
void f_0601701A(SH2Context& ctx); // velocity z decay step
void f_0601706A(SH2Context& ctx); // x, y and z decay steps
void f_0601708E(SH2Context& ctx); // x and y decay steps
void f_060170B0(SH2Context& ctx); // extra velocity x decay step
void f_0601715C(SH2Context& ctx); // extra velocity x and y decay steps

void f_06017184(SH2Context& ctx); // seek x
void f_06017238(SH2Context& ctx); // seek y
void f_060172F8(SH2Context& ctx); // seek z
void f_060173B4(SH2Context& ctx); // seek x and y
void f_060173DE(SH2Context& ctx); // seek x, y and z

void f_06017444(SH2Context& ctx); // vector r4 scaled to length r5

void f_060176E0(SH2Context& ctx); // both shot_lists pools freed
void f_06017716(SH2Context& ctx); // run of r5 records of the first pool for slot r4
void f_060177E4(SH2Context& ctx); // the same in the second pool
void f_0601788A(SH2Context& ctx); // slot r4's run given back
void f_060178C0(SH2Context& ctx); // shadow record set-up
void f_060178F8(SH2Context& ctx); // shadow record placed and queued

void f_06017486(SH2Context& ctx); // own VDP1 character set-up
void f_0601755E(SH2Context& ctx); // the same for ship objects ("CF", "PF")
void f_06017612(SH2Context& ctx); // current pattern copied into the character
void f_06017684(SH2Context& ctx); // the same, a "CF" pattern decoded first

void f_06017978(SH2Context& ctx); // bombs the present players hold
void f_060179D0(SH2Context& ctx); // ship destruction burst
void f_06017A22(SH2Context& ctx); // drop roll and drop list
void f_06017AF0(SH2Context& ctx); // average weapon level, 5 without players
void f_06017B4C(SH2Context& ctx); // carrier interval
void f_06017B78(SH2Context& ctx); // carrier dispatcher handler
void f_06017C40(SH2Context& ctx); // bomb item pickup
void f_06017D6E(SH2Context& ctx); // extra-life item pickup
void f_06017DD0(SH2Context& ctx); // direct weapon item pickup
void f_06017ECC(SH2Context& ctx); // counted weapon item pickup
void f_06018054(SH2Context& ctx); // item handler
void f_06018342(SH2Context& ctx); // item pod handler
void f_060184FC(SH2Context& ctx); // carrier pattern from its bank
void f_0601851C(SH2Context& ctx); // item carrier handler

// A routine's entry: its coverage flag and its timing tier for the call.
inline Timing helper_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::SaturnMain);
}
// The entry of a routine without a branch, whose one block is charged there.
inline Timing straight_entry(SH2Context& ctx, const Routine& self) {
    const Timing tm = helper_entry(ctx, self);
    block_at(ctx, tm, self.address, self.address + 2 * (self.size - 1));
    return tm;
}
// The 16.16 product and quotient of the fixed-point library, r4 and r5 in.
inline u32 fixed_multiply(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_0605B2CC, ret);
    return ctx.r[0];
}
inline u32 fixed_divide(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_0605B2E0, ret);
    return ctx.r[0];
}
// The run-time library's signed division: dividend r1, divisor r0.
inline u32 runtime_divide(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, f_06056594, ret);
    return ctx.r[0];
}

// The direction tables' signed factors for index h (0-255).
inline u32 direction_x(u32 h) {
    return lds16(kDirectionXTable + 2 * h);
}
inline u32 direction_y(u32 h) {
    return lds16(kDirectionYTable + 2 * h);
}

// A part's parent is present while its kind byte still equals the part's copy.
inline bool parent_present(u32 part) {
    return lds8(ld32(part + slot::kParent)) == lds8(part + slot::kParentKind);
}

// Arithmetic right shift of a 32-bit pattern.
inline u32 sar(u32 v, int n) {
    return u32(i32(v) >> n);
}

// A whole number made 16.16 through the run-time library's doubles, as the
// game does it: converted into a 16-byte area on the stack, multiplied by
// 65536.0 and converted back; the stack is as before once it returns. `at`
// is the SH-2 address of the first call's JSR.
inline u32 whole_units_via_doubles(SH2Context& ctx, const Timing& tm, SH2Fn to_double, u32 value, u32 at) {
    u32* r = ctx.r;
    r[15] -= 16;
    const u32 area = r[15];
    r[0] = value;
    push(ctx, area);
    polled_call(ctx, tm, to_double, at + 4);
    block(ctx, tm, {at + 4, at + 16, 18});
    push(ctx, 0);          // 65536.0, low word
    push(ctx, 0x40F00000); // high word
    push(ctx, area + 8);
    polled_call(ctx, tm, f_0605729C, at + 20);
    block(ctx, tm, {at + 20, at + 22, 3});
    polled_call(ctx, tm, f_06057118, at + 26);
    return r[0];
}

// A sound request made at a point: the parameter byte follows the point's
// bearing from the camera, (direction of (x - camera x, -|z - camera z|) + 64)
// AND 127. With `tail` the request is the caller's last action: its frame is
// already undone and the request returns for it. `at` is the first JSR's
// return address.
inline void positional_sound(SH2Context& ctx, const Timing& tm, u32 code, u32 x, u32 z, u32 at,
                             bool tail = false) {
    u32* r = ctx.r;
    r[4] = z - ld32(kCameraPosition + 8);
    polled_call(ctx, tm, f_06056D1C, at);
    block(ctx, tm, 6);
    r[5] = 0 - r[0];
    r[4] = x - ld32(kCameraPosition);
    polled_call(ctx, tm, f_060355B8, at + 12);
    block(ctx, tm, 5);
    r[5] = (r[0] + 64) & 127;
    r[4] = code;
    if (tail) return jump(ctx, f_060505D4);
    polled_call(ctx, tm, f_060505D4, at + 22);
}

} // namespace p_mnk
