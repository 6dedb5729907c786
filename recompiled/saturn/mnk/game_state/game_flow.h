// The game-state dispatcher and the game flow around it: the routines other
// files call directly, and the calls these files share.
#pragma once
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "runtime/core/frame.h"

namespace p_mnk {
// The fade and colour offset, declared here: their subsystem's header brings
// memory names that clash with this header's includers'.
void f_06060CB8(SH2Context& ctx);
void f_06060E0C(SH2Context& ctx);

// Game-state dispatcher.
void dispatch_game_state_06013FC8(SH2Context& ctx);

// Streams.
void f_06012F2E(SH2Context& ctx); // buffer-stream step
void f_0601311C(SH2Context& ctx); // background stream start
void f_06013414(SH2Context& ctx); // claim of a started background stream
void f_0601342C(SH2Context& ctx); // background stream step
void f_060135C4(SH2Context& ctx); // background loader object
void f_0601360E(SH2Context& ctx); // stage stream start

// Rank.
void f_06013704(SH2Context& ctx); // weapon part
void f_06013778(SH2Context& ctx); // stage base rank
void f_06013936(SH2Context& ctx); // stage-clear bonus
void f_0601396A(SH2Context& ctx); // ship-loss step
void f_060139B0(SH2Context& ctx); // rank from its parts

// Players and the start of a play.
void f_060139E8(SH2Context& ctx); // continue credit
void f_06014DE6(SH2Context& ctx); // player joins
void f_06014A56(SH2Context& ctx); // loop number of a play
void f_06014A94(SH2Context& ctx); // chosen start stage
void f_06014AB0(SH2Context& ctx); // stage index by mode
void f_06014B24(SH2Context& ctx); // loop and stage for a new game

// Stage start.
void f_06013A0C(SH2Context& ctx); // stage loader
void f_06014B3E(SH2Context& ctx); // stage start sequence

// Play.
void f_06013C0A(SH2Context& ctx); // next view of one player
void f_06013DE8(SH2Context& ctx); // view selection
void f_06013E20(SH2Context& ctx); // pause
void f_06013E4C(SH2Context& ctx); // resume
void f_06013E60(SH2Context& ctx); // play frame step
void f_06013EFA(SH2Context& ctx); // game-over picture frame
void f_06013F80(SH2Context& ctx); // game-over exit test

// Stage effects.
void f_06014CC4(SH2Context& ctx); // stage-clear sequence object
void f_06014E4C(SH2Context& ctx); // stage set-up blanking
void f_06014E7A(SH2Context& ctx); // stage fade-in
void f_06014F28(SH2Context& ctx); // mode-6 fade finish
void f_06014F54(SH2Context& ctx); // boss-defeat screen flash
void f_0601522C(SH2Context& ctx); // stage-end screen flash

// A colour-offset set (0 A, 1 B) for the screens of mask, B pushed as the
// fifth argument.
inline void colour_offset(SH2Context& ctx, const Timing& tm, u32 set, u32 mask, u32 red, u32 green, u32 blue,
                          u32 ret) {
    ctx.r[4] = set;
    ctx.r[5] = mask;
    ctx.r[6] = red;
    ctx.r[7] = green;
    sub_call5(ctx, tm, f_06060E0C, ret, blue);
}
// A colour-offset fade of a set over length frames from one triple to another.
inline void colour_fade(SH2Context& ctx, const Timing& tm, u32 set, u32 length, u32 from, u32 to, u32 ret) {
    ctx.r[4] = set;
    ctx.r[5] = 1;
    ctx.r[6] = length;
    ctx.r[7] = from;
    sub_call5(ctx, tm, f_06060CB8, ret, to);
}
// A 16-bit read-modify-write of a word: keep the bits of keep, then set set.
inline void word_bits(u32 address, u32 keep, u32 set) {
    st16(address, (ld16(address) & keep) | set);
}
} // namespace p_mnk
