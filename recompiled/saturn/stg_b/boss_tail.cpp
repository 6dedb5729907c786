// The stage 1 boss's common frame tail and its exit: pieces of the boss's
// handler without a prologue of their own, run in the frame that handler
// built. The tail credits the kill, moves the boss, ages it toward its
// departure, and queues its body, layer record and four swivelling parts.
#include "recompiled/saturn/stg_b/stg_b.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_stg_b {

Routine r_060E27D0{module, 0x060E27D0, f_060E27D0, 300};
Routine r_060E2A28{module, 0x060E2A28, f_060E2A28, 9};

namespace {
using namespace boss_slot;
using stg_b_callee::kPlacePart;

constexpr u32 kDestroyed = 25;
constexpr u32 kLeaving = 22;
constexpr u32 kKillScore = 50000;
constexpr i32 kFirstLevelAge = 2400;
constexpr i32 kSecondLevelAge = 4800;
constexpr i32 kDepartureAge = 7200;
constexpr u32 kPartEntrySize = 6;
constexpr u32 kPartTableEnd = kBossPartTable + 4 * kPartEntrySize;

// Where the tail's calls return to.
namespace ret {
constexpr u32 kHit = 0x060E27DC;
constexpr u32 kFlag = 0x060E27F4;
constexpr u32 kScore = 0x060E2808;
constexpr u32 kMove = 0x060E2814;
constexpr u32 kDecay = 0x060E2818;
constexpr u32 kDepthFlag = 0x060E28AE;
constexpr u32 kBody = 0x060E28B6;
constexpr u32 kLayerScript = 0x060E28C4;
constexpr u32 kLayer = 0x060E28D2;
// The two calls of each of a pass's two entries, per turn mode.
constexpr u32 kTurn[2][2] = {{0x060E2924, 0x060E2944}, {0x060E29A4, 0x060E29C4}};
constexpr u32 kPlace[2][2] = {{0x060E2930, 0x060E2952}, {0x060E29B0, 0x060E29D2}};
} // namespace ret

// Steps 1-3: a destroyed boss that is not yet leaving or dying starts its
// destruction, and the kill counts and scores only when its hit points ran out.
void hit_reaction(SH2Context& ctx, const Timing& tm, u32 s) {
    ctx.r[4] = s;
    ctx.r[5] = kBossHitBlock;
    polled_call(ctx, tm, p_mnk::f_06027D42, ret::kHit);
    if (i32(ctx.r[0]) >= 0 || ld8(s + kPhase) >= kLeaving) return;
    st8(s + kPhase, kDestroyed);
    polled_call(ctx, tm, p_mnk::f_0602AB84, ret::kFlag);
    if (lds16(s + kHitPoints) == 0) {
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        ctx.r[4] = s;
        ctx.r[5] = kKillScore;
        polled_call(ctx, tm, p_mnk::f_0602A246, ret::kScore);
    }
    st8(s + kScoreFlags, ctx.r[13]);
    st8(s + kHitClass, ctx.r[13]);
}

void motion(SH2Context& ctx, const Timing& tm, u32 s) {
    ctx.r[4] = s;
    polled_call(ctx, tm, p_mnk::f_06016378, ret::kMove);
    ctx.r[4] = s;
    polled_call(ctx, tm, p_mnk::f_0601715C, ret::kDecay);
}

// The age raises the boss's time level at 2401 and 4802 frames and sends it
// away after 7200; the count wraps as a word, as the game's does.
void life(SH2Context& ctx, u32 s) {
    const i32 old = i32(lds16(s + kLifeFrames));
    st16(s + kLifeFrames, u32(old) + 1);
    const i32 now = i32(lds16(s + kLifeFrames));
    if (old > kSecondLevelAge) {
        if (now > kDepartureAge) {
            if (ld8(s + kPhase) < kLeaving) st8(s + kPhase, kLeaving);
        } else {
            st16(s + kTimeLevel, ctx.r[8]);
        }
    } else if (now > kFirstLevelAge) {
        st16(s + kTimeLevel, ctx.r[9]);
    }
}

void body_and_layer(SH2Context& ctx, const Timing& tm, u32 s) {
    ctx.r[4] = s + kBody;
    polled_call(ctx, tm, p_mnk::f_0602AA2A, ret::kDepthFlag);
    ctx.r[4] = s + kBody;
    polled_call(ctx, tm, p_mnk::f_0600F2C6, ret::kBody);
    if (ld8(kLayerRecordOn) == 0) return;
    ctx.r[13] = ld32(s + kRecords);
    ctx.r[4] = ctx.r[13];
    polled_call(ctx, tm, p_mnk::f_0601612A, ret::kLayerScript);
    ctx.r[4] = s + kBody;
    ctx.r[5] = ctx.r[13];
    ctx.r[6] = 0;
    polled_call(ctx, tm, p_mnk::f_0600F304, ret::kLayer);
}

// Step 8: each part turns toward the goal course or its rest angle inside
// its arc, then is placed and queued. The entries go two to a pass, and the
// first entry's pushed arc start stays on the stack through the second's calls.
void parts(SH2Context& ctx, const Timing& tm, u32 s) {
    ctx.r[12] = 0x0602B4CC;
    ctx.r[13] = kPlacePart;
    ctx.r[10] = kPartTableEnd;
    const i32 mode = i32(lds8(kPartTurnMode));
    if (mode != 1 && mode != 2) return;
    const u32 frame = ctx.r[15];
    const u32 m = mode == 1 ? 0 : 1;
    const u32 entry_local = mode == 1 ? 8 : 4;
    if (mode == 1) st16(frame + 4, ld16(s + kCourseToGoal));
    u32 entry = kBossPartTable;
    u32 record = ld32(s + kRecords) + kChildRecordSize;
    while (entry < ctx.r[10]) {
        for (u32 half = 0; half < 2; half++) {
            st32(frame, record);
            st32(frame + entry_local, entry);
            ctx.r[4] = record + child_record::kAngle;
            ctx.r[5] = mode == 1 ? lds16(frame + 4) : lds16(entry);
            ctx.r[6] = ctx.r[11];
            ctx.r[7] = lds16(entry + 4);
            push(ctx, lds16(entry + 2));
            polled_call(ctx, tm, p_mnk::f_0602B4CC, ret::kTurn[m][half]);
            if (half == 1) ctx.r[15] += 8;
            ctx.r[4] = s + kBody;
            ctx.r[5] = ld32(frame);
            ctx.r[6] = 0;
            ctx.r[7] = 0;
            branch_poll(ctx, tm);
            call(ctx, p_mnk::f_06048948, ret::kPlace[m][half]);
            entry = ld32(frame + entry_local) + kPartEntrySize;
            record = ld32(frame) + kChildRecordSize;
        }
    }
}
} // namespace

void boss_tail(SH2Context& ctx, const Timing& tm, BossTailEntry from) {
    const u32 s = ctx.r[14];
    if (from == BossTailEntry::hit) hit_reaction(ctx, tm, s);
    if (from != BossTailEntry::life) motion(ctx, tm, s);
    life(ctx, s);
    body_and_layer(ctx, tm, s);
    parts(ctx, tm, s);
    boss_exit(ctx);
}

void boss_exit(SH2Context& ctx) {
    ctx.r[15] += kBossLocals;
    ctx.pr = pop(ctx);
    for (int i = 8; i <= 14; i++)
        ctx.r[i] = pop(ctx);
    rts(ctx);
}

void f_060E27D0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E27D0);
    boss_tail(ctx, c.tm, BossTailEntry::hit);
}

void f_060E2A28(SH2Context& ctx) {
    enter(ctx, r_060E2A28);
    boss_exit(ctx);
}

} // namespace p_stg_b
