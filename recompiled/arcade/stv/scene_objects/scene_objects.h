// The scene of mode 5 and the game image's run-time library: variable and
// fixed shifts, integer division by DIV1 steps, the long-word and byte
// copies, the absolute value, byte move and fill, and the software double
// arithmetic and conversions. The library routines keep nothing between calls:
// operands come in r0-r2 or on the SH-2 stack, results go back in r0 or
// through a result pointer.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects_memory.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Variable shifts: r0 value, r1 count; r2 pushed and popped around the run.
void f_060534F4(SH2Context& ctx); // r0 << r1
void f_060535B4(SH2Context& ctx); // r0 >> r1, sign-filling
void f_060536CC(SH2Context& ctx); // r0 >> r1, zero-filling
void f_0605351E(SH2Context& ctx); // r0 << 7, r2 popped
void f_06053632(SH2Context& ctx); // negative r0 >> 24, r2 popped
void f_060536D8(SH2Context& ctx); // r0 >> r1 (0-31) through the table, r2 popped
void f_060536F6(SH2Context& ctx); // r0 >> 7, zero-filling, r2 popped
// Fixed shifts of r0, sign-filling.
void f_06054022(SH2Context& ctx); // by 12
void f_0605402A(SH2Context& ctx); // by 8

// Division by DIV1 steps: r1 dividend, r0 divisor, result in r0.
void f_06053098(SH2Context& ctx); // signed r1 / r0
void f_0605314C(SH2Context& ctx); // unsigned r1 / r0
void f_060531F4(SH2Context& ctx); // signed r1 % r0, the dividend's sign
void f_060532BC(SH2Context& ctx); // unsigned r1 % r0
void f_06053374(SH2Context& ctx); // signed 16-bit r1 % r0

// Copies: r0 bytes from r2 to r1.
void f_060533DC(SH2Context& ctx); // by long words
void f_060533F2(SH2Context& ctx); // the long copy's run from offset 60 ...
void f_060533F6(SH2Context& ctx);
void f_060533FA(SH2Context& ctx);
void f_060533FE(SH2Context& ctx);
void f_06053402(SH2Context& ctx);
void f_06053406(SH2Context& ctx);
void f_0605340A(SH2Context& ctx);
void f_0605340E(SH2Context& ctx);
void f_06053412(SH2Context& ctx);
void f_06053416(SH2Context& ctx);
void f_0605341A(SH2Context& ctx);
void f_0605341E(SH2Context& ctx);
void f_06053422(SH2Context& ctx);
void f_06053426(SH2Context& ctx); // ... and from offset 8, r3 popped
void f_0605349C(SH2Context& ctx); // byte by byte, any alignment

// Bytes: r4 destination or value, r5 source or fill byte, r6 count.
void f_0605376C(SH2Context& ctx); // |r4|
void f_0605377C(SH2Context& ctx); // r6 bytes r5 -> r4, overlap allowed
void f_060537C0(SH2Context& ctx); // r6 bytes at r4 set to r5

// Software doubles: operands on the stack.
void f_060538A8(SH2Context& ctx); // left + right through the result pointer at r15 + 0
void f_060537F0(SH2Context& ctx); // (r15 + 12) - (r15 + 4) through the result pointer
void f_06053CEC(SH2Context& ctx); // left x right through the result pointer at r15 + 0
void f_06053B68(SH2Context& ctx); // double at r15 -> r0, truncated
void f_06053BF4(SH2Context& ctx); // signed r0 -> double through the pointer at r15
void f_06053E5C(SH2Context& ctx); // unsigned r0 -> double through the pointer at r15

// The scene of mode 5: its frame step and director, the command and picture
// routines its scripts call by address, and the handlers of its objects
// (r4 = the object_table slot).
void f_060513FC(SH2Context& ctx); // mode 5: the ending scene
void f_06051B5E(SH2Context& ctx); // one scene frame
void f_06051C14(SH2Context& ctx); // the director: pending command, layer motion
void f_06052396(SH2Context& ctx); // posts scene command r4
void f_060523A2(SH2Context& ctx); // picture step r4 of NBG0
void f_06052500(SH2Context& ctx); // the sprite of command 0x100
void f_0605268C(SH2Context& ctx); // the departing sprite of command 0x400
void f_060529E4(SH2Context& ctx); // a particle of the drifting field
void f_06052B0E(SH2Context& ctx); // the two-frame spawner part
void f_06052D2C(SH2Context& ctx); // a wandering particle

// The scene of the late mode handler: its object handlers (r4 = the slot).
void f_0604FC4A(SH2Context& ctx); // a fixed frame at a screen point
void f_0604FE82(SH2Context& ctx); // a standing sprite
void f_0604FEC2(SH2Context& ctx); // a sinking sprite
void f_0604FF0A(SH2Context& ctx); // a receding sprite
void f_0604FCEE(SH2Context& ctx); // a sprite whose frames grow once
void f_0604FD8C(SH2Context& ctx); // a bobbing sprite
void f_0604FE28(SH2Context& ctx); // a receding sprite at a fixed priority
void f_0604FF80(SH2Context& ctx); // a falling sprite, gone at y 192.0
void f_06050548(SH2Context& ctx); // a drifting flat sprite
void f_06050006(SH2Context& ctx); // the scripted descending emitter
void f_0605036A(SH2Context& ctx); // the shrinking spark
void f_060501D2(SH2Context& ctx); // the drifting trail emitter
void f_060505C2(SH2Context& ctx); // a released child and its intake beam
void f_06050964(SH2Context& ctx); // the drift leader
void f_06050BF8(SH2Context& ctx); // the mother object
void f_06051070(SH2Context& ctx); // an explosion riding on its parent
void f_06050432(SH2Context& ctx); // a scattering fragment
void f_06050E8E(SH2Context& ctx); // the departing flyer
void f_06051132(SH2Context& ctx); // delayed scripted movers, waits 240,
void f_06051214(SH2Context& ctx); // 180
void f_0605130E(SH2Context& ctx); // and 30 frames

// Routines of other subsystems that this one calls directly.
void f_060407D0(SH2Context& ctx); // r4 BGON mask
void f_060407E4(SH2Context& ctx); // r4 BGON mask
void f_0604A170(SH2Context& ctx); // r4 slot, r5 set, r6 character
void f_0604A254(SH2Context& ctx); // r4 slot
void f_0604A2B8(SH2Context& ctx); // r4 palette, r5 screen code, r6 first colour
void f_0604A2DE(SH2Context& ctx); // r4 item, r5 bytes
void f_0604A348(SH2Context& ctx); // r4 screen mask
void f_0604AA68(SH2Context& ctx); // r4 position, five stack longs
void f_0604ADD2(SH2Context& ctx); // r4 record: 0 on screen, -1 off
void f_0604B5CA(SH2Context& ctx); // r4 sound area map
void f_0604BD7A(SH2Context& ctx); // r4 effect slot
void f_0604BF34(SH2Context& ctx); // sound command 6
void f_0605D514(SH2Context& ctx); // set, r5, frames, start triple, fifth: target

namespace scene_objects {
// The library's entry: its coverage flag and its timing tier for the call.
inline Timing runtime_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::ArcadeMain);
}
inline Timing scene_entry(SH2Context& ctx, const Routine& self) {
    return runtime_entry(ctx, self);
}

// 65536.0 times the double high:low through the software double product,
// truncated to an integer: the product into 8 bytes reserved on the stack,
// which the conversion then takes off again.
u32 times_65536(SH2Context& ctx, const Timing& tm, u32 high, u32 low, u32 ret);

// One scene frame (director, objects, display list, VDP1 list, the count)
// with the clipping corner and origin in the 4 bytes at corner; the calls
// return at ret and after it.
void scene_frame(SH2Context& ctx, const Timing& tm, u32 corner, u32 ret);

// An object handler's frame: r4 = its slot, which it keeps in r14, with r14
// and PR saved for its calls; leave() restores them before the return or the
// draw that ends the frame.
class SceneObject {
  public:
    SceneObject(SH2Context& ctx, const Timing& tm);
    void leave();
    void leave_and_return();
    void leave_and_draw(SH2Fn draw); // r4 = the sprite_record, r5 as it stands
    u32 on_slot(SH2Fn fn, u32 ret);
    u32 on_record(SH2Fn fn, u32 ret);
    void start_script(u32 script, u32 ret);
    u32 step_animation(u32 ret);
    u32 random(u32 ret);
    void sound(u32 code, u32 ret);
    u32 phase() const;
    void next_phase();
    // A whole-unit drift long as 16.16, through the library's shift.
    u32 whole(u32 at, u32 ret);

    SH2Context& ctx;
    const Timing& tm;
    const u32 s;
};

// A call before which the code polls, r0 its result.
inline u32 scene_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    branch_poll(ctx, tm);
    call(ctx, fn, ret);
    return ctx.r[0];
}
inline u32 scene_via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    branch_poll(ctx, tm);
    call_via(ctx, target, ret);
    return ctx.r[0];
}
// The last act of a handler: a jump whose callee returns to the runner.
inline void scene_tail(SH2Context& ctx, const Timing& tm, SH2Fn fn) {
    branch_poll(ctx, tm);
    jump(ctx, fn);
}
} // namespace scene_objects

} // namespace p_stv
