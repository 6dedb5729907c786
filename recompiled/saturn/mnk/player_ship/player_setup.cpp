// A player coming into a game, new or continued: the join sound in normal
// play, score 0, the lives from the setting (2 in the demonstration play,
// which keeps the score) and the first extend threshold, then the player's
// play record is opened by the record routine's body.
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"

namespace p_mnk {

Routine r_0601B958{module, 0x0601B958, f_0601B958, 52};
Routine r_0601BA06{module, 0x0601BA06, f_0601BA06, 25};
Routine r_0601BA38{module, 0x0601BA38, f_0601BA38, 4};

namespace {
constexpr u32 kJoinSound = 0x8005;
constexpr u32 kDemonstrationLives = 2;
constexpr u32 kExtendEntrySize = 12;
} // namespace

void f_0601B958(SH2Context& ctx) {
    using namespace ship_handler;
    enter(ctx, r_0601B958);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    // 1. The arguments kept across the sound request.
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 p = r[13] = r[4] & 0xFFFF;
    r[15] -= 8;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);

    // 2-5. Lives and score by the mode.
    block(ctx, tm, 4);
    const u32 mode = ld8(kModeByte);
    if (mode == kDemonstrationMode) {
        block(ctx, tm, 3);
        st8(kLives + p, kDemonstrationLives);
    } else {
        if (mode == kPlayMode) {
            block(ctx, tm, 3);
            r[4] = kJoinSound;
            polled_call(ctx, tm, f_060120EC, 0x0601B9CA);
        }
        block(ctx, tm, 10);
        st32(kPlayerScores + 4 * r[13], 0);
        st8(kLives + r[13], ld8(kStartingLives));
    }

    // 6. The first extend threshold.
    block(ctx, tm, 10);
    const u32 i = ld32(kExtendSetting);
    st32(kExtendThresholds + 4 * r[13], ld32(kExtendTable + kExtendEntrySize * i) & 0xFFFFFFFE);

    // 7. Into the play record with the arguments as received.
    block(ctx, tm, 12);
    r[6] = ld32(r[15] + 4);
    r[5] = ld32(r[15]);
    r[15] += 8;
    r[4] = r[14];
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    open_play_record(ctx, tm);
}

void f_0601BA06(SH2Context& ctx) {
    enter(ctx, r_0601BA06);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 8);
        st8(kPlayerPresent + p, 0);
        st8(kShotCountdowns + p, 0);
        st8(kWeaponCountdowns + p, 0);
    }
    rts(ctx);
}

void f_0601BA38(SH2Context& ctx) {
    enter(ctx, r_0601BA38);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 4);
    ctx.r[2] = 0;
    ctx.r[3] = kDropMissCount;
    st16(kDropMissCount, 0);
    rts(ctx);
}

} // namespace p_mnk
