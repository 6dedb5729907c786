// The player weapons' routines, and the steps several of them share.
#pragma once
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons_memory.h"
#include "recompiled/saturn/mnk/player_weapons/ship_flight.h"

namespace p_mnk {

void f_06057118(SH2Context& ctx);
void f_060571A4(SH2Context& ctx);
void f_0605729C(SH2Context& ctx);
void f_0605740C(SH2Context& ctx);

void f_0601DB38(SH2Context& ctx);                 // lock-on controller of the current player's ship r4
void f_0601E530(SH2Context& ctx);                 // new web-lock target: r4 ship, r5 state, r6 cone, r7 range
void f_0601E5B2(SH2Context& ctx);                 // homing target scan of r4 from slot index r5
void f_0601E672(SH2Context& ctx);                 // lock acceptance: 0 when r5 lies in r4's lock area
void f_0601E82A(SH2Context& ctx);                 // web_direction from the heading r4
void f_0601E856(SH2Context& ctx);                 // lock flag of the enemy slot r4 set
void f_0601E872(SH2Context& ctx);                 // web-lock entries of both players holding r4
void f_0601E914(SH2Context& ctx);                 // held-lock refresh; r0 = 0
void f_0601EA1E(SH2Context& ctx);                 // state r6 applied to player r5
void reset_web_locks_0601EA7E(SH2Context& ctx);   // toggle r6 of player r5 applied, locks dropped
void f_0601EAF8(SH2Context& ctx);                 // lock range of state r4 at charge r5
void f_0601EC04(SH2Context& ctx);                 // web aiming of the current player
void f_0601F294(SH2Context& ctx);                 // cone half-angle of state r4 at charge r5
void f_0601F35C(SH2Context& ctx);                 // next entry in use of player r4 after index r5, or -1
void allocate_web_lock_0601F3CE(SH2Context& ctx); // first free entry of player r4, or 0
void f_0601F420(SH2Context& ctx);                 // lock flags cleared
void count_web_locks_0601F442(SH2Context& ctx);   // held, unlaunched entries of player r4
void f_0601F484(SH2Context& ctx);                 // 0 while attack object r4's ship and target hold
void f_0601F4B2(SH2Context& ctx);                 // web toggle handler of the current player
void f_0601F5CA(SH2Context& ctx);                 // web strand handler
void f_0601F848(SH2Context& ctx); // weapon object of player r4 for owner r5, handler r6, data r7
void f_0601F8E2(SH2Context& ctx); // trail ring index r5 steps back from head r4
void f_0601F91C(SH2Context& ctx); // homing shot steering of r4 toward r5
void f_0601FCDA(SH2Context& ctx); // lock-on shot steering of r4 toward r5
void f_0601FE3A(SH2Context& ctx); // lock-on missile steering of r4 toward r5
void f_0601FF28(SH2Context& ctx); // ribbon lock shot handler
void f_06020544(SH2Context& ctx); // launch flash at point r5 facing r6, pattern r7
void f_060205BC(SH2Context& ctx); // homing trail shot handler
void f_06020C02(SH2Context& ctx); // spread homing shot handler
void f_060211A0(SH2Context& ctx); // every trail ring freed, the enemies' too
void f_060211D6(SH2Context& ctx); // trail ring claimed for r4; r0 = 0, or -1 when none is free
void f_0602121C(SH2Context& ctx); // r4's position appended to its ring
void f_0602129C(SH2Context& ctx); // point r5 appended to r4's ring
void f_06021300(SH2Context& ctx); // gap point appended to r4's ring
void f_06021364(SH2Context& ctx); // 0 while r4's ring still holds a position, else -1
void f_0602140C(SH2Context& ctx); // circle of points about centre r4 in the x-y plane
void f_06021476(SH2Context& ctx); // circle of points about centre r4 in the x-z plane
void f_06021554(SH2Context& ctx); // vector r4 added to r5 points at r6
void f_06021580(SH2Context& ctx); // r6 points at r7 turned through polar form by r4, r5
void f_060216D2(SH2Context& ctx); // points turned about three axes, 16.16
void f_06021830(SH2Context& ctx); // r5 points at r6 turned about x by r4, 16.16
void f_060218C4(SH2Context& ctx); // about y, 16.16
void f_06021946(SH2Context& ctx); // about z, 16.16
void f_060219C6(SH2Context& ctx); // polar turn on the length's whole part
void f_06021AFC(SH2Context& ctx); // points turned about three axes, whole parts
void f_06021C44(SH2Context& ctx); // r5 points at r6 turned about x by r4
void f_06021CB0(SH2Context& ctx); // about y
void f_06021D0C(SH2Context& ctx); // about z
void f_06021D64(SH2Context& ctx); // ring of points in the x-y plane
void f_06021DCC(SH2Context& ctx); // ring of points in the x-z plane
void f_06021E34(SH2Context& ctx); // button history cleared
void f_06021E66(SH2Context& ctx); // 0 when pad r4's newest presses match the sequence
void f_06021EC8(SH2Context& ctx); // presses recorded; the pad that completed the sequence, or -1
void f_06021F4E(SH2Context& ctx); // empty

// Asked by enemy and stage code: -1 while a web lock holds the object r4, else 0.
void find_enemy_web_lock_060214E0(SH2Context& ctx);

// The current player, as the ship objects' handler left it.
inline u32 current_player() {
    return ld32(kCurrentPlayer);
}
// The current player flies the fourth ship (only players 0 and 1 count).
inline bool flies_fourth_ship() {
    const u32 p = current_player();
    return p < 2 && roster::fourth[p];
}

// A whole number to 16.16 through the run time's doubles: the number is made a
// double in a slot below the stack, multiplied by 65536.0 into the slot above
// it and truncated back. r15 ends where it started. convert is the signed or
// unsigned integer-to-double routine.
inline u32 fix_through_doubles(SH2Context& ctx, const Timing& tm, u32 n, SH2Fn convert, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[15] -= 16;
    const u32 product = r[15] + 8;
    push(ctx, r[15]);
    r[0] = n;
    polled_call(ctx, tm, convert, ret);
    block(ctx, tm, 8);
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, product);
    polled_call(ctx, tm, f_0605729C, ret + 8);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06057118, ret + 12);
    return r[0];
}

} // namespace p_mnk
