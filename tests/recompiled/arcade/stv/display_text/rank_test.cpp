// The rank of play: the stage-start set-up over made-up tables, the update,
// the weapon share, the tick, the stage-clear bonus, the ship-loss drop and
// the reset.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Works on the register as a signed number but negates it unsigned, so 0x80000000 comes back
// unchanged rather than overflowing.
void absolute_stand_in(SH2Context& ctx) {
    g_calls.push_back({de::kAbsolute, ctx.r[4], 0, 0, 0});
    ctx.r[0] = i32(ctx.r[4]) < 0 ? 0u - ctx.r[4] : ctx.r[4];
    rts(ctx);
}
// The dividend arrives in r1 and the divisor in r0, and the quotient replaces the divisor. The
// divisor must not be 0, so a caller has to leave out the call when it has nothing to divide by.
void divide_stand_in(SH2Context& ctx) {
    g_calls.push_back({de::kUnsignedDivide, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = ctx.r[1] / ctx.r[0];
    rts(ctx);
}

// Fills the lookup tables with recognisable bytes and starts in mode 6, the mode in which the
// update sums the shares. Tests then seed the rank words, run one routine and read the words back.
class Rank : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        stand_in(de::kAbsolute, absolute_stand_in);
        stand_in(de::kUnsignedDivide, divide_stand_in);
        record<de::kPlayerBytesClear>();
        // Each table byte tells its table and place: stage tables 1-4 by
        // area, loop tables likewise.
        const u32 stage_tables[] = {0x06061DB0, 0x06061DE0, 0x06061E10, 0x06061E40};
        const u32 loop_tables[] = {0x06061E70, 0x06061E80, 0x06061E90, 0x06061EA0};
        for (u32 t = 0; t < 4; t++) {
            for (u32 k = 0; k < 48; k++)
                put8(stage_tables[t] + k, (t + 1) * 10 + k);
            for (u32 k = 0; k < 16; k++)
                put8(loop_tables[t] + k, (t + 1) + k);
        }
        put8(kModeByte, 6);
    }
    // The adjustment is a raw byte that the tested code reads as signed: 0xF6 is -10. base_before
    // matters for an area without tables, where it is the starting value.
    struct Setup {
        u32 area, difficulty, stage, loop, base_before;
        u32 adjust_enable;
        u8 adjust;
        u32 second_loop, options;
    };
    // Writes the inputs, runs the stage-start routine and returns the base it leaves. The
    // adjustment goes into the settings block at the offset of the stage.
    u32 set_up(const Setup& s) {
        put32(dt::kAreaCode, s.area);
        put32(dt::kDifficultySetting, s.difficulty);
        put32(kStageCounter, s.stage);
        put32(kLoopCounter, s.loop);
        put32(dt::kRankBase, s.base_before);
        put32(dt::kStageAdjustEnable, s.adjust_enable);
        put8(kSettingsBlock + s.stage, s.adjust);
        put32(dt::kSecondLoopEnable, s.second_loop);
        put16(kPlayOptionFlags, s.options);
        // With growth and weapon share at 0, the sum that the update publishes equals the base,
        // which the caller checks.
        put32(dt::kRankGrowth, 0);
        put32(dt::kRankWeapon, 0);
        mark_saved();
        run(f_06011C18);
        expect_saved();
        return get32(dt::kRankBase);
    }
};

// The stage tables hold six stages per difficulty and the loop tables two loops: difficulty 3,
// stage 2 and loop 1 read places 3 * 6 + 2 = 20 and 3 * 2 + 1 = 7. Either bit of an option pair
// earns its bonus once, so 0x0111 gives 60 and 0x033F gives 64. The result is held between 0 and
// 255: 200 + 60 + 64 = 324 becomes 255, and 9 - 10 becomes 0.
TEST_F(Rank, stage_start_base_from_tables_adjustment_and_option_bonuses) {
    struct Case {
        const char* what;
        Setup s;
        u32 base;
    };
    const Case cases[] = {
        {"area 4 tables", {4, 3, 2, 1, 0, 0, 0, 0, 0}, (30 + 20) + (3 + 7)},
        {"area 1", {1, 0, 0, 0, 99, 0, 0, 0, 0}, 10 + 1},
        {"area 12", {12, 7, 5, 1, 0, 0, 0, 0, 0}, (40 + 47) + (4 + 15)},
        {"area 5 keeps the base", {5, 0, 0, 0, 25, 1, 0xF6, 0, 0}, 15},
        {"down to 0", {5, 0, 0, 0, 10, 1, 0xF6, 0, 0}, 0},
        {"below 0 is 0", {5, 0, 0, 0, 9, 1, 0xF6, 0, 0}, 0},
        {"adjustment off", {5, 0, 0, 0, 25, 0, 0xF6, 0, 0}, 25},
        {"positive adjustment", {5, 0, 3, 0, 25, 1, 0x05, 0, 0}, 30},
        {"all pairs", {5, 0, 0, 0, 0, 0, 0, 1, 0x033F}, 64},
        {"one bit of three pairs", {5, 0, 0, 0, 0, 0, 0, 1, 0x0111}, 60},
        {"bits 6 and 7 add nothing", {5, 0, 0, 0, 0, 0, 0, 1, 0x00C0}, 0},
        {"second loop off", {5, 0, 0, 0, 0, 0, 0, 0, 0x033F}, 0},
        {"held at 255", {5, 0, 0, 0, 200, 1, 60, 1, 0x033F}, 255},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        EXPECT_EQ(set_up(c.s), c.base) << c.what;
        EXPECT_EQ(get32(kGameProgress), c.base) << c.what << ": the update ran";
        // The absolute-value routine is expected only for an enabled adjustment with its sign bit
        // set; a positive one is added without it.
        const bool negative = c.s.adjust_enable && (c.s.adjust & 0x80);
        std::vector<u32> want;
        if (negative) want.push_back(de::kAbsolute);
        want.push_back(de::kPlayerBytesClear);
        EXPECT_EQ(entries_of(g_calls), want) << c.what;
    }
}

// In mode 6 the three shares are added as 32-bit words, so 0xFFFFFFFF + 1 wraps to 0. In mode 2
// the result is 16 whatever the shares hold.
TEST_F(Rank, update_sums_the_shares_in_play_and_is_16_elsewhere) {
    struct Case {
        u32 mode, base, growth, weapon, value;
    };
    const Case cases[] = {
        {6, 200, 40, 14, 254},
        {6, 200, 40, 15, 255},
        {6, 0xFFFFFFFF, 1, 0, 0},
        {2, 200, 40, 14, 16},
    };
    for (const Case& c : cases) {
        put8(kModeByte, c.mode);
        put32(dt::kRankBase, c.base);
        put32(dt::kRankGrowth, c.growth);
        put32(dt::kRankWeapon, c.weapon);
        run(f_06011E50);
        EXPECT_EQ(get32(kGameProgress), c.value) << c.base << " " << c.mode;
    }
}

// Only players who are present count in the sum and the divisor, and the average rounds down:
// levels 5 and 0 give 5 / 2 = 2 and the byte 0x42. Level 9 is held to the last of the six entries,
// 0x45. With nobody present the share is 0 and the division is left out, as its divisor would be
// 0.
TEST_F(Rank, weapon_share_at_the_average_level_of_the_players_in_play) {
    for (u32 k = 0; k < 6; k++)
        put8(dt::kWeaponRankTable + k, 0x40 + k);
    struct Case {
        u8 present1, level1, present2, level2;
        u32 weapon;
        bool divides;
    };
    const Case cases[] = {
        {1, 3, 0, 4, 0x43, true}, {1, 5, 1, 0, 0x42, true}, {1, 3, 1, 4, 0x43, true},
        {0, 3, 0, 4, 0, false},   {0, 0, 1, 9, 0x45, true},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put_bytes(kPresence, {c.present1, c.present2});
        put_bytes(dt::kWeaponLevel, {c.level1, c.level2});
        put32(kGameProgress, 77);
        run(f_06011BA4);
        EXPECT_EQ(get32(dt::kRankWeapon), c.weapon);
        // The share is stored without publishing a new rank; the seeded 77 has to survive until an
        // update runs.
        EXPECT_EQ(get32(kGameProgress), 77u);
        EXPECT_EQ(g_calls.size(), c.divides ? 1u : 0u);
    }
}

// The tick is compared before it is raised, so call 1024 only reaches the limit and call 1025 adds
// the growth. It restarts at 1, not 0, because that call counts as the first of the next round.
TEST_F(Rank, tick_grows_the_rank_every_1024_ticks) {
    put32(dt::kRankTick, 0);
    put32(dt::kRankGrowth, 7);
    for (u32 k = 0; k < 1024; k++)
        run(f_06011DB6);
    EXPECT_EQ(get32(dt::kRankTick), 1024u);
    EXPECT_EQ(get32(dt::kRankGrowth), 7u);
    run(f_06011DB6);
    EXPECT_EQ(get32(dt::kRankTick), 1u);
    EXPECT_EQ(get32(dt::kRankGrowth), 8u);
}

TEST_F(Rank, stage_clear_bonus_ship_loss_drop_and_reset) {
    struct Bonus {
        u32 appeared, destroyed, growth, table_byte, after;
    };
    // The bonus needs a nonzero number of appeared enemies and at least as many destroyed: 10 and
    // 9 earn nothing, 10 and 11 do. The comparison is signed, so 0xFFFFFFFF appeared is -1 and 0
    // destroyed is enough. The sum is held to 127, which even lowers a growth of 150 when the
    // bonus is 0.
    const Bonus bonuses[] = {
        {0, 0, 100, 20, 100},   {10, 9, 100, 20, 100}, {10, 10, 100, 20, 120},
        {10, 11, 100, 30, 127}, {10, 10, 150, 0, 127}, {0xFFFFFFFF, 0, 5, 1, 6},
    };
    for (const Bonus& b : bonuses) {
        put32(kStageCounter, 3);
        put8(dt::kStageClearBonusTable + 3, b.table_byte);
        put32(kEnemiesAppeared, b.appeared);
        put32(kEnemiesDestroyed, b.destroyed);
        put32(dt::kRankGrowth, b.growth);
        run(f_06011DD6);
        EXPECT_EQ(get32(dt::kRankGrowth), b.after) << b.appeared << " " << b.destroyed << " " << b.growth;
    }
    struct Drop {
        u32 growth, after;
    };
    // A loss takes 4 from the growth and stops at 0. The value is unsigned: 0x80000000 drops to
    // 0x7FFFFFFC instead of being taken for a negative number.
    for (const Drop& d : {Drop{6, 2}, Drop{4, 0}, Drop{3, 0}, Drop{0, 0}, Drop{0x80000000, 0x7FFFFFFC}}) {
        put32(dt::kRankGrowth, d.growth);
        run(f_06011E0A);
        EXPECT_EQ(get32(dt::kRankGrowth), d.after) << d.growth;
    }
    // Different nonzero seeds show which words the reset touches: tick, growth and weapon share go
    // to 0, while the base and the published rank stay.
    put32(dt::kRankTick, 5);
    put32(dt::kRankGrowth, 6);
    put32(dt::kRankWeapon, 7);
    put32(dt::kRankBase, 8);
    put32(kGameProgress, 9);
    run(f_06011C08);
    EXPECT_EQ(get32(dt::kRankTick), 0u);
    EXPECT_EQ(get32(dt::kRankGrowth), 0u);
    EXPECT_EQ(get32(dt::kRankWeapon), 0u);
    EXPECT_EQ(get32(dt::kRankBase), 8u);
    EXPECT_EQ(get32(kGameProgress), 9u);
}

} // namespace
} // namespace stv_test
