// The player side of the arcade program: the shot record pools, the ships'
// weapons and their shots, the item chain (generator, carrier, container,
// drop, items and their pickups), the shadows of ship-side objects, the
// lock-attack controller and the end of a destroyed ship.
#pragma once
#include <initializer_list>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Routines of other subsystems that the ships call.
void f_0601417A(SH2Context& ctx); // animation step of record r4
void f_060141CC(SH2Context& ctx); // animation start
void f_06014412(SH2Context& ctx); // planar move of slot r4
void f_06014498(SH2Context& ctx); // velocity from a direction
void f_06014746(SH2Context& ctx); // pull towards a target
void f_060154D6(SH2Context& ctx); // graphics load
void f_06026680(SH2Context& ctx); // hit entry
void f_060277D4(SH2Context& ctx); // scroll velocity of record r4
void f_0602EBDC(SH2Context& ctx); // spawn list

void f_0601562A(SH2Context& ctx); // run of r5 records of pool 1 for slot r4; r0 first or 0
void f_060156EC(SH2Context& ctx); // the same in pool 2
void f_06015792(SH2Context& ctx); // slot r4's run released
void f_060157C8(SH2Context& ctx); // slot r4's companion record, when the stage has one
void f_06015800(SH2Context& ctx); // slot r4's shadow through its companion record
void f_06015880(SH2Context& ctx); // r0 = bombs held by the present players
void f_060158D8(SH2Context& ctx); // burst of ship r4; r0 last object or 0
void f_0601592A(SH2Context& ctx); // drop of struck container r4
void f_060159F8(SH2Context& ctx); // r0 = present players' average weapon level
void f_06015A54(SH2Context& ctx); // r0 = a new carrier delay
void f_06015A80(SH2Context& ctx); // carrier generator handler
void f_06015B48(SH2Context& ctx); // bomb item taken by ship r4
void f_06015C08(SH2Context& ctx); // extra life taken by ship r4
void f_06015C42(SH2Context& ctx); // weapon upgrade taken by ship r4; r0 -2 or bonus index
void f_06015CE8(SH2Context& ctx); // weapon item taken by ship r4; r0 -2, -1 or bonus index
void f_06015DB8(SH2Context& ctx); // item handler
void f_060160B0(SH2Context& ctx); // item container handler
void f_060161D2(SH2Context& ctx); // r0 = 1 + bank pattern of carrier r4
void f_06016274(SH2Context& ctx); // item carrier handler
void f_060167D8(SH2Context& ctx); // volley fire step of ship r4
void f_06016878(SH2Context& ctx); // current ship's parameters of level r5
void f_060169AC(SH2Context& ctx); // ship-specific weapon fire step of ship r4
void f_06016EFA(SH2Context& ctx); // volley shot handler
void f_06017044(SH2Context& ctx); // weapon level r5 for ship r4's player
void f_06017086(SH2Context& ctx); // paired shot handler
void f_060172AE(SH2Context& ctx); // r0 = lock target of missile r4, or 0
void f_060172F4(SH2Context& ctx); // homing missile handler
void f_06017684(SH2Context& ctx); // player r4's weapon objects removed
void f_06017738(SH2Context& ctx); // lock-attack controller handler
void f_060177E6(SH2Context& ctx); // lock marker handler
void f_06017B56(SH2Context& ctx); // fast explosion piece handler
void f_06017BD4(SH2Context& ctx); // burst of destroyed ship r4 into pieces
void f_06018038(SH2Context& ctx); // burst of plain bomb r4 into fast pieces
void f_060182FA(SH2Context& ctx); // plain bomb handler
void f_0601870C(SH2Context& ctx); // bomb launch of ship r4
void f_06018A58(SH2Context& ctx); // ship objects at a stage's start, r4 merged into the start words
void f_06018B2C(SH2Context& ctx); // r0 = r4 folded into 1-3
void f_06018B68(SH2Context& ctx); // r0 = r4 stepped within 1-3 by direction r5
void f_06018B98(SH2Context& ctx); // r0 = ship choice r5 of player r4 moved by input r6
void f_06018C54(SH2Context& ctx); // one frame of player r4's life cycle
void f_060193B8(SH2Context& ctx); // the players' step of a frame of play
void f_060193F4(SH2Context& ctx); // play stopped when both players are out; r0 -1 then
void f_06019456(SH2Context& ctx); // pause bit set from the countdown bits
void f_060194B8(SH2Context& ctx); // player r4 set up for play (continue r5, ship r6)
void f_06019528(SH2Context& ctx); // presence and shot countdowns cleared
void f_0601955A(SH2Context& ctx); // container drop's choice counter cleared
void f_060195A0(SH2Context& ctx); // player control handler, r4 the slot
void f_0601A3A2(SH2Context& ctx); // bank step of slot r4 by steering r5; r0 -1, 0 or 1
void f_0601A4D6(SH2Context& ctx); // r0 = 1 + bank pattern byte of slot r4
void f_0601A534(SH2Context& ctx); // attached parts of ship r4; r0 0 or 0xFFFF
void f_0601A668(SH2Context& ctx); // velocity of ship r4 from the lever bits r5
void f_0601A878(SH2Context& ctx); // horizontal speed step of ship r4 from held word r5
void f_0601A9B2(SH2Context& ctx); // bounded move of ship r4 by velocity and extra velocity
void f_0601A9D4(SH2Context& ctx); // bounded move by the velocity alone, extra velocity cancelled
void f_0601A9FC(SH2Context& ctx); // camera handler
void f_0601AEF0(SH2Context& ctx); // camera follows object r4; r0 0 or -1
void f_0601AF42(SH2Context& ctx); // hit intake and hit entry of ship r4; r0 -1 on a new hit
void f_0601B008(SH2Context& ctx); // r0 = y distance of slot r4 to the nearest player, or -1
void f_0601B070(SH2Context& ctx); // lock-on weapon controller of ship r4

// Routines of other subsystems that this one calls directly.
void f_06014380(SH2Context& ctx);
void f_06014E84(SH2Context& ctx);
void f_060150BA(SH2Context& ctx);
void f_060155A8(SH2Context& ctx);
void f_060247B4(SH2Context& ctx);
void f_06024CD8(SH2Context& ctx);
void f_06026D5C(SH2Context& ctx);
void f_06027808(SH2Context& ctx);
void f_060278D6(SH2Context& ctx);
void f_06027A60(SH2Context& ctx);
void f_06027AA0(SH2Context& ctx);
void f_06027AD6(SH2Context& ctx);
void f_06027B02(SH2Context& ctx);
void f_06028038(SH2Context& ctx);
void f_06028CCC(SH2Context& ctx);
void f_0602E5F8(SH2Context& ctx);
void f_0603157E(SH2Context& ctx);
void f_0603162C(SH2Context& ctx);
void f_06031E14(SH2Context& ctx);
void f_0604B5CA(SH2Context& ctx);

namespace ships {

// The bodies that routines ending in a jump to them carry as their own copies.
void clear_player_bytes(SH2Context& ctx);   // of f_06019528, without the return
void clear_choice_counter(SH2Context& ctx); // of f_0601955A, without the return
void input_repeat(SH2Context& ctx);         // the menu input repeat, returning
// The hit entry with a box: owner's slot and extent; nothing when the list is full.
void hit_entry(u32 owner, u32 box);

// The registers a routine saves, in the order it pushes them, then PR and its
// local bytes; undone in reverse before its return or its tail call.
class Frame {
  public:
    Frame(SH2Context& ctx, std::initializer_list<int> saved, u32 locals = 0, bool macl = false)
        : ctx_(ctx), locals_(locals), macl_(macl) {
        for (int n : saved)
            saved_[count_++] = n;
        for (int i = 0; i < count_; i++)
            push(ctx, ctx.r[saved_[i]]);
        if (macl_) push(ctx, ctx.macl);
        push(ctx, ctx.pr);
        ctx.r[15] -= locals_;
        base_ = ctx.r[15];
    }
    u32 base() const { return base_; }
    void close() {
        ctx_.r[15] += locals_;
        ctx_.pr = pop(ctx_);
        if (macl_) ctx_.macl = pop(ctx_);
        for (int i = count_ - 1; i >= 0; i--)
            ctx_.r[saved_[i]] = pop(ctx_);
    }
    void ret() {
        close();
        rts(ctx_);
    }
    void tail(SH2Fn fn) {
        close();
        jump(ctx_, fn);
    }
    void tail_via(u32 target) {
        close();
        jump_via(ctx_, target);
    }

  private:
    SH2Context& ctx_;
    u32 locals_;
    bool macl_;
    int saved_[8] = {};
    int count_ = 0;
    u32 base_ = 0;
};

// The whole frame of the larger handlers: r14 down to r8, PR, MACL, then
// the locals; undone in reverse.
inline void open_full_frame(SH2Context& ctx, u32 locals) {
    for (int n = 14; n >= 8; n--)
        push(ctx, ctx.r[n]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= locals;
}
inline void close_full_frame(SH2Context& ctx, u32 locals) {
    ctx.r[15] += locals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    for (int n = 8; n <= 14; n++)
        ctx.r[n] = pop(ctx);
}

inline u32 via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    mode_calls::via(ctx, tm, target, ret);
    return ctx.r[0];
}
inline u32 direct(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
// The usual single-argument call on a slot or record.
inline u32 via_on(SH2Context& ctx, const Timing& tm, u32 target, u32 r4, u32 ret) {
    ctx.r[4] = r4;
    return via(ctx, tm, target, ret);
}
inline u32 direct_on(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 r4, u32 ret) {
    ctx.r[4] = r4;
    return direct(ctx, tm, fn, ret);
}
inline u32 random(SH2Context& ctx, const Timing& tm, u32 ret) {
    return direct(ctx, tm, f_06058176, ret);
}
// The run-time's unsigned remainder r1 % r0.
inline u32 unsigned_remainder(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    return direct(ctx, tm, f_060532BC, ret);
}
inline u32 sound(SH2Context& ctx, const Timing& tm, u32 code, u32 ret) {
    return direct_on(ctx, tm, f_06011B44, code, ret);
}
// Whole units w turned into 16.16 through the run-time doubles (w to double,
// times 65536.0, truncated back) in 16 bytes below r15, which the three calls
// leave as they found it. The calls return at ret, ret + 8 and ret + 12.
// The conversion to a double is the signed one unless another is given.
// The stage overlays name their conversion by address.
template <class ToDouble>
inline u32 whole_to_fixed_by(SH2Context& ctx, const Timing& tm, u32 w, u32 ret, ToDouble to_double) {
    u32* r = ctx.r;
    r[15] -= 16;
    const u32 area = r[15];
    r[0] = w;
    push(ctx, area);
    to_double();
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, area + 8);
    direct(ctx, tm, f_06053CEC, ret + 8);
    return direct(ctx, tm, f_06053B68, ret + 12);
}
inline u32 whole_to_fixed(SH2Context& ctx, const Timing& tm, u32 w, u32 ret, SH2Fn to_double = f_06053BF4) {
    return whole_to_fixed_by(ctx, tm, w, ret, [&] { direct(ctx, tm, to_double, ret); });
}
inline u32 whole_to_fixed(SH2Context& ctx, const Timing& tm, u32 w, u32 ret, u32 to_double) {
    return whole_to_fixed_by(ctx, tm, w, ret, [&] { via(ctx, tm, to_double, ret); });
}
inline u32 fixed_multiply(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    return direct(ctx, tm, f_06057B24, ret);
}
// A table word w scaled by 1.5 into 16.16 (w x 0x18000), the way the shots'
// offsets are made: doubles first, then the fixed-point multiply.
inline u32 offset_of_word(SH2Context& ctx, const Timing& tm, u32 w, u32 ret) {
    const u32 whole = whole_to_fixed(ctx, tm, w, ret);
    return fixed_multiply(ctx, tm, whole, 0x00018000, ret + 0x10);
}

inline u32 current_player() {
    return ld32(kCurrentPlayer);
}
inline u32 current_ship() {
    return ld32(kCurrentShip);
}
// The fourth ship counts as active for either player's flag or the marker word.
bool fourth_ship_active();
// The current player's fourth-ship flag, only for a player index of 0 or 1.
bool current_player_flies_fourth();

// The end of a player shot's set-up: the values both shots share, the
// velocity from its direction and speed (the call returning at ret), state 1.
void player_shot_setup(SH2Context& ctx, const Timing& tm, u32 shot, u32 ret);
// The first flight frame: the flight pattern from the given word, state 2.
void player_shot_takes_off(u32 shot, u32 pattern_word);
// One flight frame of a player shot: the struck byte and the scenery test at
// the position before the move, the play-area test after it (the slot freed
// when it fails), then the hit entry. With alternation the fourth ship's
// marked shots take the area test and the hit entry in turn. The four calls
// return at the given addresses: scenery, move, play area, hit entry.
enum class Flight : u8 { impact, gone, flown };
struct FlightReturns {
    u32 scenery, move, area, hit;
};
Flight player_shot_flight(SH2Context& ctx, const Timing& tm, u32 shot, bool alternation,
                          const FlightReturns& at);

// A player-shot or item slot freed: kind byte 0.
inline void free_slot(u32 s) {
    st8(s + object::kKind, 0);
}
// The position of slot from copied into slot to (x, y, z in that order).
inline void copy_position(u32 to, u32 from) {
    st32(to + slot::kX, ld32(from + slot::kX));
    st32(to + slot::kY, ld32(from + slot::kY));
    st32(to + slot::kZ, ld32(from + slot::kZ));
}

} // namespace ships
} // namespace p_stv
