// The rank: the stage's base part from the area's tables and the options, the
// sum of the three parts, and the moves of the time and weapon parts with the
// weapon levels, all-enemies stage clears and lost ships.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

// Keeps the rank as three parts, base, time and weapon, and adds them into kGameProgress.
// f_06013778 rebuilds the base for a stage and calls f_060139B0 for the sum at once. The routines
// for weapon levels, cleared stages and lost ships change their part without summing, so their
// effect appears at the next f_060139B0 call, which the play step makes at intervals.
Routine r_06013704{module, 0x06013704, f_06013704, 58};
Routine r_06013778{module, 0x06013778, f_06013778, 190};
Routine r_06013936{module, 0x06013936, f_06013936, 26};
Routine r_0601396A{module, 0x0601396A, f_0601396A, 16};
Routine r_060139B0{module, 0x060139B0, f_060139B0, 28};

namespace {
using namespace flow;

constexpr u32 kRankCap = 255;
constexpr u32 kDemoRank = 16;
constexpr u32 kTimeCap = 127;
constexpr u32 kShipLoss = 4;
constexpr u32 kLevelCap = 5;

struct AreaTables {
    u32 area, stage, loop;
};
// Each area has 0x30 bytes of stage values, six per difficulty, and 0x10 bytes of loop values, two
// per difficulty. An area code not listed here leaves kRankBase at its old value, and the
// adjustments that follow are then applied to that.
constexpr AreaTables kAreaTables[] = {
    {1, kStageRankTables, kLoopRankTables},
    {2, kStageRankTables + 0x30, kLoopRankTables + 0x10},
    {4, kStageRankTables + 0x60, kLoopRankTables + 0x20},
    {12, kStageRankTables + 0x90, kLoopRankTables + 0x30},
};
struct FlagBonus {
    u32 bits, bonus;
};
constexpr FlagBonus kFlagBonuses[] = {{0x0003, 4}, {0x000C, 4}, {0x0030, 48}, {0x0300, 8}};
} // namespace

void f_060139B0(SH2Context& ctx) {
    enter(ctx, r_060139B0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    // Mode 14 gets a fixed rank of 16 whatever the three parts hold.
    if (ld8(kModeByte) == 14) {
        block(ctx, tm, 4);
        st32(kGameProgress, kDemoRank);
        return rts(ctx);
    }
    block(ctx, tm, 14);
    r[0] = ld32(kRankBase) + ld32(kRankTime) + ld32(kRankWeapon);
    // The sum is limited here but the parts are not changed: 200 + 40 + 30 gives 255, while the
    // parts still total 270.
    if (r[0] >= kRankCap) r[0] = kRankCap;
    st32(kGameProgress, r[0]);
    rts(ctx);
}

void f_06013778(SH2Context& ctx) {
    enter(ctx, r_06013778);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 d = ld32(kDifficultySetting);
    r[12] = ld32(kStageNumber);
    const u32 loop = ld32(kLoopNumber);
    r[13] = ld32(kAreaCode);
    for (const AreaTables& t : kAreaTables) {
        block(ctx, tm, 3);
        if (r[13] != t.area) continue;
        // The row offset is formed in a byte register.
        block(ctx, tm, 14);
        // For area 4, difficulty 2, stage 3 and loop 1 the row is 12, so the bytes read are
        // kStageRankTables + 0x6F and kLoopRankTables + 0x25. The sign extension leaves the row
        // unchanged as long as it stays below 128.
        const u32 row = exts8(d * 6);
        st32(kRankBase, ld8(t.stage + row + r[12]) + ld8(t.loop + 2 * d + loop));
        break;
    }
    block(ctx, tm, 4);
    if (ld32(kPlayFlagE) != 0) {
        block(ctx, tm, 6);
        r[14] = lds8(kStageRankOffsets + r[12]);
        // The offset is a signed byte. A negative one goes through the absolute-value call, so
        // that its size can be compared with the unsigned base before subtracting.
        if (i32(r[14]) >= 0) {
            st32(kRankBase, ld32(kRankBase) + r[14]);
        } else {
            block(ctx, tm, 3);
            r[4] = r[14];
            polled_call(ctx, tm, f_06056D1C, 0x06013842);
            block(ctx, tm, 6);
            const u32 base = ld32(kRankBase);
            // Stops the base at 0 instead of letting it wrap: with a base of 10, an offset of -4
            // gives 6 and one of -12 gives 0.
            st32(kRankBase, r[0] > base ? 0 : base + r[14]);
        }
    }
    block(ctx, tm, 4);
    if (ld32(kCodeSoundOption) != 0) {
        const u32 flags = ld16(kPlayerFlagWord);
        for (const FlagBonus& b : kFlagBonuses) {
            block(ctx, tm, 6);
            // A group adds its bonus once, however many of its bits are set: flags of 0x0033 add 4
            // + 48 = 52.
            if (flags & b.bits) st32(kRankBase, ld32(kRankBase) + b.bonus);
        }
    }
    block(ctx, tm, 6);
    // The base is capped by itself before the sum, so excess from the offsets and bonuses is
    // dropped and cannot absorb a later change in the other parts.
    if (ld32(kRankBase) > kRankCap) st32(kRankBase, kRankCap);
    polled_call(ctx, tm, f_060139B0, 0x0601391A);
    // The jump into the presence reset, done here.
    block(ctx, tm, 14);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    r[0] = 0;
    // With both presence bytes cleared, f_06013704 yields a weapon part of 0 until a player is
    // marked present again.
    st8(kPlayerPresent, 0);
    st8(kPlayerPresent + 1, 0);
    st8(kShotCountdowns, 0);
    st8(kShotCountdowns + 1, 0);
    st8(kWeaponCountdowns, 0);
    st8(kWeaponCountdowns + 1, 0);
    rts(ctx);
}

// Averages the weapon levels of the players present and looks the result up in a table. The
// division drops the fraction: levels 5 and 2 give 7 / 2 = 3.
void f_06013704(SH2Context& ctx) {
    enter(ctx, r_06013704);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = 0; // sum
    r[5] = 0;  // count
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 5);
        if (ld8(kPlayerPresent + p) == 0) continue;
        block(ctx, tm, 4);
        r[14] += ld8(kWeaponLevels + p);
        r[5]++;
    }
    r[4] = kRankWeapon;
    r[6] = kLevelCap;
    block(ctx, tm, 3);
    // This case also keeps a zero divisor away from the division below.
    if (r[5] == 0) {
        block(ctx, tm, 5);
        st32(r[4], 0);
    } else {
        block(ctx, tm, 3);
        r[1] = r[14];
        r[0] = r[5];
        polled_call(ctx, tm, f_06056648, 0x06013750);
        block(ctx, tm, 8);
        // Averages above 5 use entry 5, the last of the table's six bytes. r4 and r6 were loaded
        // before the division and must come through it unchanged.
        const u32 index = r[0] < r[6] ? r[0] : r[6];
        st32(r[4], ld8(kWeaponRankTable + index));
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06013936(SH2Context& ctx) {
    enter(ctx, r_06013936);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[4] = ld32(kEnemiesAppeared);
    if (r[4] == 0) return rts(ctx);
    block(ctx, tm, 4);
    // Signed comparison: the bonus needs at least as many enemies destroyed as appeared. The zero
    // check before it keeps a stage where none appeared from earning it.
    if (i32(r[4]) > i32(ld32(kEnemiesDestroyed))) return rts(ctx);
    block(ctx, tm, 12);
    r[5] = ld32(kRankTime) + ld8(kStageClearBonusTable + ld32(kStageNumber));
    // From 120, a bonus of 10 gives 127. The play step raises the time part without a cap, so a
    // value already above 127 is brought down to 127 here.
    st32(kRankTime, r[5] >= kTimeCap ? kTimeCap : r[5]);
    rts(ctx);
}

void f_0601396A(SH2Context& ctx) {
    enter(ctx, r_0601396A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    r[4] = ld32(kRankTime);
    // Values of 4 or less go to 0, because the unsigned subtraction would wrap below that: 6
    // becomes 2, and 3 becomes 0.
    st32(kRankTime, r[4] > kShipLoss ? r[4] - kShipLoss : 0);
    rts(ctx);
}

} // namespace p_mnk
