// The loop number and the start stage of a play, decided once on the front end
// and again in the first pass of the play itself; and the player joins and
// continue credits that decide who plays.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/main_loop/end_of_play.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

// Fixes what a play starts with and who takes part in it. The loop number goes to kLoopNumber and
// the stage to kStageNumber, with the choice depending on flags, settings and the mode byte.
// Credits and joins are separate steps: f_060139E8 reports in r0 whether a credit could be taken,
// while f_06014DE6 turns a player's out state into a joined one and does not touch the credit
// count itself.
Routine r_060139E8{module, 0x060139E8, f_060139E8, 18};
Routine r_06014A56{module, 0x06014A56, f_06014A56, 30};
Routine r_06014A94{module, 0x06014A94, f_06014A94, 14};
Routine r_06014AB0{module, 0x06014AB0, f_06014AB0, 58};
Routine r_06014B24{module, 0x06014B24, f_06014B24, 13};
Routine r_06014DE6{module, 0x06014DE6, f_06014DE6, 51};

namespace {
using namespace flow;
constexpr u32 kSecondLoopFlags = 0x00C0;
constexpr u32 kLoopOptionStartSecond = 0x02;
constexpr u32 kDemoCounter = 1;
constexpr u32 kDemoListLength = 10;
constexpr u32 kUnlimited = 0xFF;
constexpr u32 kJoinSound = 0x8005;

// The stage byte at kTestMenuValues counts while the long at kTestMenuStart is nonzero; otherwise
// the play starts at stage 0.
void chosen_stage(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 8);
    st32(kStageNumber, ld32(kTestMenuStart) != 0 ? ld8(kTestMenuValues) : 0);
}
} // namespace

// Besides the loop number this clears both bonus chains and the time and weapon parts of the rank.
// The base part is left alone, since f_06013778 in rank.cpp works it out from the area tables.
void f_06014A56(SH2Context& ctx) {
    enter(ctx, r_06014A56);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 8);
    u32 loop = 0;
    if (ld16(kPlayerFlagWord) & kSecondLoopFlags) {
        loop = 1;
    } else {
        block(ctx, tm, 8);
        // The option bit is not enough by itself: the game variant byte must be nonzero too.
        // Either of the two flag bits tested above gives loop 1 without looking at the option.
        if ((ld8(kPackedSettings) & kLoopOptionStartSecond) && ld8(kGameVariant) != 0) loop = 1;
    }
    block(ctx, tm, 12);
    st32(kLoopNumber, loop);
    st8(kBombBonusChain, 0);
    st8(kWeaponBonusChain, 0);
    st32(kRankTimeFrames, 0);
    st32(kRankTime, 0);
    st32(kRankWeapon, 0);
    rts(ctx);
}

void f_06014A94(SH2Context& ctx) {
    enter(ctx, r_06014A94);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    chosen_stage(ctx, tm);
    rts(ctx);
}

// Unlike f_06014A56, this takes the loop from the flag bits alone and leaves the rank parts and
// bonus chains as they are.
void f_06014B24(SH2Context& ctx) {
    enter(ctx, r_06014B24);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 6);
    st32(kLoopNumber, (ld16(kPlayerFlagWord) & kSecondLoopFlags) ? 1 : 0);
    // The branch into the chosen-stage routine, done here.
    chosen_stage(ctx, tm);
    rts(ctx);
}

// Modes other than 6, 7 and 14 leave the stage number unchanged. All paths restore r14 and the
// return address before the jump, so f_0601BA38 returns straight to this routine's caller.
void f_06014AB0(SH2Context& ctx) {
    enter(ctx, r_06014AB0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 mode = ld8(kModeByte);
    if (mode == 6) {
        polled_call(ctx, tm, f_06014A94, 0x06014AC4);
    } else if (mode == 7) {
        block(ctx, tm, 8);
        st32(kStageNumber, lds8(kSingleStageChoice + 1));
        st32(kDifficultySetting, lds8(kSingleStageChoice + 2));
    } else if (mode == 14) {
        block(ctx, tm, 3);
        r[4] = kDemoCounter;
        polled_call(ctx, tm, f_06006EA2, 0x06014AEA);
        block(ctx, tm, 8);
        // The result in r0 is used as the address of a byte counter. That address in r4 and the
        // list address in r14 are both needed again after the remainder call, which must leave
        // them intact.
        r[4] = r[0];
        r[14] = ld32(kTextLanguage) == 0 ? kDemoStageLists : kDemoStageLists + kDemoListLength;
        r[1] = ld8(r[4]);
        r[0] = kDemoListLength;
        polled_call(ctx, tm, f_060567B8, 0x06014AFC);
        block(ctx, tm, 8);
        st32(kStageNumber, ld8(r[14] + r[0]));
        // A counter of 23 picks entry 3 and is stored as 24. The byte wraps from 255, which picks
        // entry 5, to 0, which picks entry 0, so the list order jumps there.
        st8(r[4], ld8(r[4]) + 1);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_0601BA38);
}

void f_060139E8(SH2Context& ctx) {
    enter(ctx, r_060139E8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[5] = kCreditCount;
    r[4] = ld8(r[5]);
    if (r[4] == 0) {
        r[0] = 0;
        return rts(ctx);
    }
    block(ctx, tm, 4);
    r[3] = kUnlimited;
    // A count of 0xFF grants the credit without being reduced; a count of 1 becomes 0, and the
    // next request returns 0.
    if (r[4] != r[3]) {
        block(ctx, tm, 3);
        st8(r[5], r[4] - 1);
    }
    r[0] = 1;
    rts(ctx);
}

void f_06014DE6(SH2Context& ctx) {
    enter(ctx, r_06014DE6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The player number is kept as a byte on the stack because r4 has to carry the sound code for
    // the call.
    st8(r[15], r[4]);
    r[4] = kJoinSound;
    polled_call(ctx, tm, f_060505D0, 0x06014DFA);
    block(ctx, tm, 5);
    const u32 p = ld8(r[15]);
    if (p == 0) {
        block(ctx, tm, 8);
        word_bits(kShipWord, ~ship_flag::kOut1, 0);
        word_bits(kShipWord, 0xFFFF, ship_flag::kJoined1);
    } else if (p == 1) {
        block(ctx, tm, 8);
        word_bits(kShipWord, ~ship_flag::kOut2, 0);
        word_bits(kShipWord, 0xFFFF, ship_flag::kJoined2);
    }
    block(ctx, tm, 8);
    // The one-out bit follows the out bits as they stand after the join. From 0x0030, player 0
    // joining gives 0x1060; player 1 joining after that clears the last out bit and leaves 0x3000.
    if (ld16(kShipWord) & (ship_flag::kOut1 | ship_flag::kOut2))
        word_bits(kShipWord, 0xFFFF, ship_flag::kOneOut);
    else
        word_bits(kShipWord, ~ship_flag::kOneOut, 0);
    block(ctx, tm, 6);
    r[4] = ld8(r[15]);
    r[5] = 0;
    r[6] = 0;
    r[15] += 4;
    ctx.pr = pop(ctx);
    jump(ctx, f_0601B958);
}

} // namespace p_mnk
