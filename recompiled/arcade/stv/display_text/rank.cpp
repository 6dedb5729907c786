// The rank of play: each stage's starting rank from the area's tables, the
// operator's adjustment and the option-flag bonuses; a share that grows with
// play time and cleared stages and drops with lost ships; a share from the
// players' weapon levels; and their sum, held at 255, as the rank enemies read.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_06011BA4{module, 0x06011BA4, f_06011BA4, 50};
Routine r_06011C08{module, 0x06011C08, f_06011C08, 8};
Routine r_06011C18{module, 0x06011C18, f_06011C18, 207};
Routine r_06011DB6{module, 0x06011DB6, f_06011DB6, 16};
Routine r_06011DD6{module, 0x06011DD6, f_06011DD6, 26};
Routine r_06011E0A{module, 0x06011E0A, f_06011E0A, 35};
Routine r_06011E50{module, 0x06011E50, f_06011E50, 30};

namespace {
using namespace display_text;

constexpr u32 kRankCeiling = 255;
constexpr u32 kGrowthCeiling = 127;
constexpr u32 kOutsidePlayRank = 16;
constexpr u32 kShipLossDrop = 4;
constexpr u32 kTopWeaponIndex = 5;
constexpr u32 kInGameMode = 6;

// The stage and loop rank tables of each area code that has them.
struct AreaTables {
    u32 area, stage, loop;
};
constexpr AreaTables kAreaTables[] = {
    {1, 0x06061DB0, 0x06061E70},
    {2, 0x06061DE0, 0x06061E80},
    {4, 0x06061E10, 0x06061E90},
    {12, 0x06061E40, 0x06061EA0},
};
// The option-flag pairs of play_option_flags and what each adds once.
struct OptionBonus {
    u32 mask, bonus;
};
constexpr OptionBonus kOptionBonuses[] = {{0x0003, 4}, {0x000C, 4}, {0x0030, 48}, {0x0300, 8}};
} // namespace

void f_06011C18(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011C18);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 d = ld32(kDifficultySetting), s = ld32(kStageCounter), loop = ld32(kLoopCounter);
    const u32 a = ld32(kAreaCode);
    // An area code without tables leaves the previous base to the later steps.
    for (const AreaTables& t : kAreaTables) {
        if (t.area != a) continue;
        st32(kRankBase, ld8(t.stage + d * 6 + s) + ld8(t.loop + d * 2 + loop));
        break;
    }
    if (ld32(kStageAdjustEnable) != 0) {
        const u32 k = lds8(kSettingsBlock + s);
        if (i32(k) >= 0) {
            st32(kRankBase, ld32(kRankBase) + k);
        } else {
            r[4] = k;
            polled_call(ctx, tm, f_0605376C, 0x06011CF0);
            const u32 base = ld32(kRankBase);
            st32(kRankBase, r[0] > base ? 0 : base - r[0]);
        }
    }
    if (ld32(kSecondLoopEnable) != 0) {
        for (const OptionBonus& b : kOptionBonuses)
            if ((ld16(kPlayOptionFlags) & b.mask) != 0) st32(kRankBase, ld32(kRankBase) + b.bonus);
    }
    if (ld32(kRankBase) > kRankCeiling) st32(kRankBase, kRankCeiling);
    polled_call(ctx, tm, f_06011E50, 0x06011D86);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    jump(ctx, f_06019528);
}

void f_06011E50(SH2Context& ctx) {
    core_entry(ctx, r_06011E50);
    if (ld8(kModeByte) != kInGameMode) {
        st32(kGameProgress, kOutsidePlayRank);
        return rts(ctx);
    }
    const u32 sum = ld32(kRankBase) + ld32(kRankGrowth) + ld32(kRankWeapon);
    st32(kGameProgress, sum >= kRankCeiling ? kRankCeiling : sum);
    rts(ctx);
}

void f_06011BA4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011BA4);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    u32 count = 0, sum = 0;
    for (u32 p = 0; p < 2; p++) {
        if (ld8(kPresence + p) == 0) continue;
        count++;
        sum += ld8(kWeaponLevel + p);
    }
    if (count == 0) {
        st32(kRankWeapon, 0);
    } else {
        r[1] = sum;
        r[0] = count;
        polled_call(ctx, tm, f_0605314C, 0x06011BE6);
        const u32 index = r[0] >= kTopWeaponIndex ? kTopWeaponIndex : r[0];
        st32(kRankWeapon, ld8(kWeaponRankTable + index));
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06011DB6(SH2Context& ctx) {
    core_entry(ctx, r_06011DB6);
    u32 tick = ld32(kRankTick) + 1;
    if (tick > kRankTickPeriod) {
        tick -= kRankTickPeriod;
        st32(kRankGrowth, ld32(kRankGrowth) + 1);
    }
    st32(kRankTick, tick);
    rts(ctx);
}

void f_06011DD6(SH2Context& ctx) {
    core_entry(ctx, r_06011DD6);
    const u32 appeared = ld32(kEnemiesAppeared);
    if (appeared == 0 || i32(appeared) > i32(ld32(kEnemiesDestroyed))) return rts(ctx);
    const u32 sum = ld8(kStageClearBonusTable + ld32(kStageCounter)) + ld32(kRankGrowth);
    st32(kRankGrowth, sum >= kGrowthCeiling ? kGrowthCeiling : sum);
    rts(ctx);
}

void f_06011E0A(SH2Context& ctx) {
    core_entry(ctx, r_06011E0A);
    const u32 growth = ld32(kRankGrowth);
    st32(kRankGrowth, growth > kShipLossDrop ? growth - kShipLossDrop : 0);
    rts(ctx);
}

void f_06011C08(SH2Context& ctx) {
    core_entry(ctx, r_06011C08);
    st32(kRankTick, 0);
    st32(kRankGrowth, 0);
    st32(kRankWeapon, 0);
    rts(ctx);
}

} // namespace p_stv
