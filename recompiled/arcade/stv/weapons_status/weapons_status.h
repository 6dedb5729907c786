// The players' lock-on weapons: the web-lock table's walks, the candidate
// test and the target scans, the upkeep of held locks, the weapon kinds and
// switch, the lock cone, range and aim, the shot launch, the point rings and
// the lock-on shots with their trails; the point-array kit; the press
// history, the input sources and recorded input; the status flashes and
// texts, and the credit line.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/sprite_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status_memory.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_0601C2C8(SH2Context& ctx); // r0 = player r4's next entry in use after r5, or -1
void f_0601C33A(SH2Context& ctx); // r0 = player r4's first free entry, or 0
void f_0601C38C(SH2Context& ctx); // lock bytes cleared
void f_0601C3AE(SH2Context& ctx); // r0 = player r4's unfired locks
void f_0601C3F0(SH2Context& ctx); // r0 = 0 while shot r4 may chase its target, else -1

void f_0601BB32(SH2Context& ctx); // r0 = 0 when enemy r5 is a candidate for ship r4
void f_0601B9F0(SH2Context& ctx); // r0 = first new lock target, or 0
void f_0601BA72(SH2Context& ctx); // r0 = homing target of object r4 from slot r5, or 0

void f_0601BDD4(SH2Context& ctx); // the current player's locks tested again
void f_0601BCEA(SH2Context& ctx); // lock_direction from the angle r4
void f_0601BD16(SH2Context& ctx); // enemy r4 marked held
void f_0601BD32(SH2Context& ctx); // r0 = web locks on object r4

void f_0601C788(SH2Context& ctx); // r0 = lock-on shot launched for player r4, or 0

void f_0601E3B6(SH2Context& ctx); // ring of points about centre r4
void f_0601E494(SH2Context& ctx); // offset r4 added to r5 points from r6

void f_0601BEDE(SH2Context& ctx); // weapon kind r6 applied to player r5
void f_0601BF3E(SH2Context& ctx); // player r5's weapon started in mode r6
void f_0601C430(SH2Context& ctx); // weapon-switch step of ship r4
void f_0601F37C(SH2Context& ctx); // name of weapon kind r5 shown for player r4

void f_0601C1FA(SH2Context& ctx); // r0 = cone half-angle of kind r4, charge r5
void f_0601BFB8(SH2Context& ctx); // r0 = lock range of kind r4, charge r5
void f_0601C822(SH2Context& ctx); // r0 = ring index r5 steps back from r4

void f_0601C0C4(SH2Context& ctx); // the current player's lock-on aim steered

void f_0601C506(SH2Context& ctx); // handler of the lock-on beam
void f_0601CD7A(SH2Context& ctx); // r0 = distance; shot r4's velocity toward r5
void f_0601D484(SH2Context& ctx); // part at point r5 facing r6, pattern r7
void f_0601C85C(SH2Context& ctx); // r0 = distance; shot r4 steered with lead on r5
void f_0601CE68(SH2Context& ctx); // handler of the lock-on trail shot
void f_0601D4FC(SH2Context& ctx); // handler of the lock-on homing laser
void f_0601DB42(SH2Context& ctx); // handler of the lock-on homing shot
void f_0601CC1A(SH2Context& ctx); // r0 = distance; trail shot r4 steered at r5
void f_0601E240(SH2Context& ctx); // absent point recorded for shot r4
void f_0601E15C(SH2Context& ctx); // shot r4's position recorded in its ring
void f_0601E1DC(SH2Context& ctx); // point r5 recorded in object r4's ring
void f_0601E116(SH2Context& ctx); // r0 = 0 when a ring was taken for object r4, else -1
void f_0601E0E0(SH2Context& ctx); // every ring of both banks freed
void f_0601E420(SH2Context& ctx); // r0 = -1 when a present player's web lock holds r4

void f_0601E34C(SH2Context& ctx); // arc of points about a base point
void f_0601E4C0(SH2Context& ctx); // points turned by heading and elevation
void f_0601E612(SH2Context& ctx); // points turned about three axes, full products
void f_0601E770(SH2Context& ctx); // points turned about x, full products
void f_0601E804(SH2Context& ctx); // points turned about y, full products
void f_0601E886(SH2Context& ctx); // points turned about z, full products
void f_0601E906(SH2Context& ctx); // points re-oriented by azimuth and elevation
void f_0601EA3C(SH2Context& ctx); // points turned about three axes, whole units
void f_0601EB84(SH2Context& ctx); // points turned about x, whole units
void f_0601EBF0(SH2Context& ctx); // points turned about y, whole units
void f_0601EC4C(SH2Context& ctx); // points turned about z, whole units
void f_0601ECA4(SH2Context& ctx); // circle of points in the x-y plane
void f_0601ED0C(SH2Context& ctx); // circle of points in the x-z plane

void f_0601ED74(SH2Context& ctx); // both press histories cleared
void f_0601EDA6(SH2Context& ctx); // r0 = 0 when player r4's history ends with the sequence
void f_0601EE08(SH2Context& ctx); // r0 = player whose presses matched, or -1

void f_0601EEB0(SH2Context& ctx); // record buffers taken, recorded input laid
void f_0601EF16(SH2Context& ctx); // record pointers and seed at a stage start
void f_0601EFDC(SH2Context& ctx); // input words of the first frame
void f_0601F086(SH2Context& ctx); // input words of every later frame

void f_0601F260(SH2Context& ctx); // both status flashes stopped
void f_0601F28E(SH2Context& ctx); // player r4's flash started with code r5
void f_0601F2B0(SH2Context& ctx); // factor text of code r5 printed at r4
void f_0601F334(SH2Context& ctx); // text layer cleared

void f_0601F3B4(SH2Context& ctx); // credit label of counts r5 printed at r4
void f_0601F498(SH2Context& ctx); // credit line drawn from a fresh credit record
void f_0601F514(SH2Context& ctx); // message block r5 printed at r4
void f_0601E2A4(SH2Context& ctx); // r0 = -1 when shot r4's trail holds only absent points

void f_0601F796(SH2Context& ctx); // status display: one player's score and flash, a state text
void f_0601FCC6(SH2Context& ctx); // player r4's score printed and recorded as shown
void f_060202EE(SH2Context& ctx); // gauge of count r6 from r4, icon r5, step r7 cells
void f_06020310(SH2Context& ctx); // count form of count r6 at r4, icon r5
void f_0602033A(SH2Context& ctx); // player r4's lives counter
void f_0602040C(SH2Context& ctx); // player r4's bomb counter
void f_0601F71C(SH2Context& ctx); // player r4's continue countdown display
void f_060207C8(SH2Context& ctx); // large digit r4 in the middle of the screen
void f_0601F9AC(SH2Context& ctx); // prompt text of status r5 at r4
void f_0601FA0C(SH2Context& ctx); // start credit text of status r5 at r4
void f_0601FA3A(SH2Context& ctx); // continue credit text of status r5 at r4
void f_0601FA84(SH2Context& ctx); // start (r4 = 0) or continue prompt
void f_0601FCAA(SH2Context& ctx); // both sides marked new, then the start prompt
void f_0601FD3E(SH2Context& ctx); // player r4's label and score
void f_0601FDB8(SH2Context& ctx); // top-score label and top score
void f_0602050E(SH2Context& ctx); // 2 x 2 block of cells from r5 at r4
void f_06020590(SH2Context& ctx); // ship r5's icon of player r4, form r6
void f_06020524(SH2Context& ctx); // player r4's ship choice heading
void f_0602062C(SH2Context& ctx); // ship r5's text for player r4
void f_060206D8(SH2Context& ctx); // continue screen set up
void f_0601FDE4(SH2Context& ctx); // value r5 in 2 x 3 digits at r4
void f_06020010(SH2Context& ctx); // value r5 in 3 x 4 digits at r4
void f_06020220(SH2Context& ctx); // place r5's picture at r4 and its label, flags r6
void f_0602065E(SH2Context& ctx); // destruction rate of the stage
void f_060204A4(SH2Context& ctx); // text layer tiled with the cells 0xCA10-0xCA1F

// Routines of other subsystems that this one calls directly.
void f_0601417A(SH2Context& ctx);
void f_060141CC(SH2Context& ctx);
void f_06014380(SH2Context& ctx);
void f_06014498(SH2Context& ctx);
void f_06014E84(SH2Context& ctx);
void f_060150BA(SH2Context& ctx);
void f_060156EC(SH2Context& ctx);
void f_06015792(SH2Context& ctx);
void f_060265A0(SH2Context& ctx);
void f_06027AA0(SH2Context& ctx);
void f_06027B02(SH2Context& ctx);
void f_06028038(SH2Context& ctx);
void f_060280A8(SH2Context& ctx);
void f_06031E14(SH2Context& ctx);
void f_0604A550(SH2Context& ctx);

namespace weapons {

using render_queue::close_saved_frame;
using render_queue::open_saved_frame;

inline u32 call1(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 ret) {
    ctx.r[4] = a;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
inline u32 call2(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 b, u32 ret) {
    ctx.r[5] = b;
    return call1(ctx, tm, fn, a, ret);
}
inline u32 call4(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 b, u32 c, u32 d, u32 ret) {
    ctx.r[6] = c;
    ctx.r[7] = d;
    return call2(ctx, tm, fn, a, b, ret);
}
// The formatted print of one value at `at`: the value pushed first, the
// format's address last, both dropped after the call.
inline void print_value(SH2Context& ctx, const Timing& tm, u32 at, u32 format, u32 value, u32 ret) {
    push(ctx, value);
    push(ctx, format);
    call1(ctx, tm, f_06011102, at, ret);
    ctx.r[15] += 8;
}
// The text print's body, run in place where a routine jumps to it: the
// bytes at r5 as cells from r4 on; returns to the caller.
void print_text(SH2Context& ctx, const Timing& tm);
// The run time's division and remainder: operands in r1 and r0.
inline u32 divide(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}

// A whole number n to 16.16 through double precision: n into a double in a
// conversion slot, times the double 65536.0 into a product slot, back to an
// integer. The slots lie just below the stack pointer; the three calls
// return at ret, ret + 12 and ret + 16.
inline u32 fixed_through_doubles(SH2Context& ctx, const Timing& tm, u32 n, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 8;
    const u32 product = r[15];
    r[15] -= 8;
    push(ctx, r[15]);
    r[0] = n;
    polled_call(ctx, tm, f_06053BF4, ret);
    push(ctx, 0);
    push(ctx, 0x40F00000);
    push(ctx, product);
    polled_call(ctx, tm, f_06053CEC, ret + 12);
    polled_call(ctx, tm, f_06053B68, ret + 16);
    return r[0];
}

// The candidate test with the range pushed as its stack argument and
// dropped after the call; r0 = 0 for a candidate.
inline u32 candidate_test(SH2Context& ctx, const Timing& tm, u32 ship, u32 enemy, u32 kind, u32 half_angle, u32 range,
                          u32 ret) {
    push(ctx, range);
    ctx.r[4] = ship;
    ctx.r[5] = enemy;
    ctx.r[6] = kind;
    ctx.r[7] = half_angle;
    polled_call(ctx, tm, f_0601BB32, ret);
    ctx.r[15] += 4;
    return ctx.r[0];
}

// Whether the current player flies the fourth ship: a player index of 0 or 1
// whose roster flag is set.
inline bool flies_fourth_ship() {
    const u32 p = ld32(kCurrentPlayer);
    return p < 2 && roster::fourth[p];
}
// Player p's block of web-lock entries, in the layout of the moment.
inline u32 entry_block(u32 p) {
    if (ostrel_has_lock_state()) return kWideEntries + (p << 2 << 2 << 3);
    return kWebLockEntries + (p << 2 << 2 << 2);
}
inline u32 lock_capacity(u32 p) {
    return ld16(kLockCapacity + 2 * p);
}
// The loops over a player's entries compare the index signed with the
// zero-extended capacity, read afresh at each step.
inline bool below_capacity(u32 p, u32 i) {
    return i32(i) < i32(lock_capacity(p));
}
// The lockability of an enemy slot, tested in the game's order.
inline bool lockable(u32 s) {
    return ld8(s + object::kKind) != 0 && ld8(s + object::kPhase) != 0 && (ld8(s + slot::kFlags) & slot::kLockable) != 0;
}
inline u32 trail_point(u32 record, u32 i) {
    return kTrailPoints + u32(i32(i16(u16(kTrailRecordSize * record))) + i32(i16(u16(kTrailPointSize * i))));
}

// Trail drawing of the lock-on shots: the ring point j steps back from the
// write position w; a stretched segment from a to b (r0 = its far corners,
// or 0), the first one or one joined to the previous corners p; a pool
// record for a further segment with its drawing word from word_at (0 when
// the pool is used up); whether the corner pair at `at` lies on the screen.
u32 back(SH2Context& ctx, const Timing& tm, u32 record, u32 w, u32 j, u32 ret);
u32 first_segment(SH2Context& ctx, const Timing& tm, u32 rec, u32 a, u32 b, u32 w, u32 ret);
u32 joined_segment(SH2Context& ctx, const Timing& tm, u32 rec, u32 a, u32 b, u32 p, u32 w, u32 ret);
u32 segment_record_of(SH2Context& ctx, const Timing& tm, u32 word_at, u32 ret);
bool on_screen(SH2Context& ctx, const Timing& tm, u32 at, u32 ret);

// The steps of the position recording (0601E15C) and of the trail drift at
// 0x0601E2F0, run in place where a handler's tail transfer enters them; both
// end with the return to the handler's caller.
void record_position(SH2Context& ctx, const Timing& tm, u32 shot);
void shift_trail(SH2Context& ctx, const Timing& tm, u32 vector, u32 record);

} // namespace weapons
} // namespace p_stv
