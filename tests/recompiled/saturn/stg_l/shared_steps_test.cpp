// The three steps the layer script and the controller share: the palette
// fade by level, the wave spawner start from a descriptor, and the large
// layer's move retarget on every 64th timer value.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kGraphicsSet = 0x06011C92;
constexpr u32 kBlend = 0x06011B76;
constexpr u32 kCount = 0x060159A4;
constexpr u32 kSpawn = 0x06007C38;
constexpr u32 kShip = 0x0602B05A;
constexpr u32 kClamp = 0x0602AE54;
constexpr u32 kAimAt = 0x060168AC;
constexpr u32 kProgress = 0x06090120;

class SharedStepsTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kGraphicsSet, Answer<kGraphicsSet>::fn);
        stand_in(kBlend, Answer<kBlend>::fn);
        stand_in(kCount, Answer<kCount>::fn);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        stand_in(kShip, Answer<kShip>::fn);
        stand_in(kClamp, Answer<kClamp>::fn);
        stand_in(kAimAt, Answer<kAimAt>::fn);
        Answer<kBlend>::value() = 0;
        Answer<kCount>::value() = 0;
        Answer<kSpawn>::value() = 0;
        Answer<kShip>::value() = 0;
        Answer<kAimAt>::value() = 0;
    }
};

TEST_F(SharedStepsTest, palette_fade_blends_two_sets_or_queues_the_stage_set_at_level_0) {
    // Only level 0 takes the other path. Levels of 32 and 200 reach the blend as given, without
    // being limited.
    for (u32 level : {0u, 1u, 31u, 32u, 200u}) {
        SCOPED_TRACE(level);
        log().clear();
        Answer<kBlend>::value() = u32(-1);
        Answer<kGraphicsSet>::value() = 7;
        run(p_stg_l::f_060E00A6, level);
        if (level == 0) {
            EXPECT_EQ(addresses(), (std::vector<u32>{kGraphicsSet}));
            EXPECT_EQ(calls_to(kGraphicsSet)[0].r4, 25u);
            // In both paths r0 holds the answer of the last call made.
            EXPECT_EQ(ctx.r[0], 7u);
            continue;
        }
        EXPECT_EQ(log(), (std::vector<Call>{{kBlend, 168, 2, 256, level, 0x25F00800},
                                            {kBlend, 169, 2, 112, level, 0x25F00200}}));
        EXPECT_EQ(ctx.r[0], u32(-1));
    }
}

TEST_F(SharedStepsTest, wave_start_fills_a_free_control_slot_unless_one_runs) {
    constexpr u32 kDescriptor = 0x060F5360;
    constexpr u32 kNew = 0x0607DEF8 + 9 * 192;
    // The third and fourth words form one pointer, 0x06060000. The seventh is also returned
    // sign-extended, 0xC005 as 0xFFFFC005, and the eighth has a value that none of the checked
    // fields take.
    put_words(kDescriptor, {0x1111, 0x2222, 0x0606, 0x0000, 0x3333, 0x4444, 0xC005, 0x9999});
    struct Case {
        const char* name;
        u32 running, slot, progress;
        std::vector<u32> calls;
        // The table pointer moves on 8 bytes for every 32 of progress: 31 / 32 = 0 keeps the base,
        // 32 gives + 8, and 0xFF gives band 7, which is + 0x38.
        u32 table, r0;
    } const cases[] = {
        {"one already runs", 2, kNew, 0, {kCount}, 0, 2},
        {"no free slot", 0, 0, 0, {kCount, kSpawn}, 0, 0},
        {"first band", 0, kNew, 31, {kCount, kSpawn}, 0x06060000, 0xFFFFC005},
        {"second band", 0, kNew, 32, {kCount, kSpawn}, 0x06060008, 0xFFFFC005},
        {"last band", 0, kNew, 0xFF, {kCount, kSpawn}, 0x06060038, 0xFFFFC005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // The rows share one slot, so what an earlier row filled in must be wiped before the
        // checks for an untouched slot.
        for (u32 i = 0; i < 192; i += 4)
            put32(kNew + i, 0);
        put32(kProgress, c.progress);
        Answer<kCount>::value() = c.running;
        Answer<kSpawn>::value() = c.slot;
        run(p_stg_l::f_060E0120, kDescriptor);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(ctx.r[0], c.r0);
        const Call count = calls_to(kCount)[0];
        EXPECT_EQ((std::vector<u32>{count.r4, count.r5, count.r6}), (std::vector<u32>{199, 7, 7}));
        if (c.calls.size() > 1) {
            const Call spawn = calls_to(kSpawn)[0];
            EXPECT_EQ((std::vector<u32>{spawn.r4, spawn.r5, spawn.r6}), (std::vector<u32>{0x060364A8, 7, 7}));
        }
        EXPECT_EQ(get32(kNew + 0xA0), c.table);
        const bool filled = c.table != 0;
        EXPECT_EQ(get16(kNew + 0x7E), filled ? 0x1111u : 0u);
        EXPECT_EQ(get16(kNew + 0x80), filled ? 0x2222u : 0u);
        EXPECT_EQ(get16(kNew + 0x70), filled ? 0x3333u : 0u);
        EXPECT_EQ(get16(kNew + 0x72), filled ? 0x4444u : 0u);
        EXPECT_EQ(get16(kNew + 0x5E), filled ? 0xC005u : 0u);
    }
}

class RetargetTest : public SharedStepsTest {
  protected:
    static constexpr u32 kLayer = 0x060B0280;
    static constexpr u32 kReference = 0x060EFAEC;
    static constexpr u32 kHome = 0x060EFAD4;
    static constexpr u32 kTarget = 0x060F6DC4;
    static constexpr u32 kSpeed = 0x060F6DD0;
    static constexpr u32 kShipSlot = 0x0607DEF8 + 14 * 192;
    void SetUp() override {
        SharedStepsTest::SetUp();
        put32(kReference, fx(40));
        put32(kHome, fx(-5));
        put32(kHome + 4, fx(100));
        for (u32 k = 0; k < 3; k++)
            put32(0x060EFB64 + 4 * k, 0x00001000 * (k + 1));
        put32(kLayer + 32, fx(-7));
        put32(kShipSlot + 52, fx(300));
        // Markers in the target and speed, for the paths that must leave both alone.
        for (u32 k = 0; k < 3; k++)
            put32(kTarget + 4 * k, 0xDEAD0000 + k);
        put16(kSpeed, 0xBEEF);
    }
    // Sets the registers by hand because the routine takes three arguments: the layer, the
    // reference point and the home point. mark_saved must come before the call and expect_saved
    // after it, as the two work as a pair.
    void retarget(u16 timer) {
        log().clear();
        put16(kLayer + 0xC8, timer);
        mark_saved();
        ctx.r[4] = kLayer;
        ctx.r[5] = kReference;
        ctx.r[6] = kHome;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        p_stg_l::f_060E0186(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    void expect_untouched_target() {
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get32(kTarget + 4 * k), 0xDEAD0000 + k);
        EXPECT_EQ(get16(kSpeed), 0xBEEFu);
    }
};

TEST_F(RetargetTest, only_every_64th_timer_value_acts) {
    // Any of the low six bits being set ends the call at once, with the sign-extended timer in r0;
    // 0xFFFF comes back as -1.
    for (u16 timer : {1, 63, 65, 0xFFFF}) {
        SCOPED_TRACE(timer);
        retarget(timer);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(ctx.r[0], u32(i32(i16(timer))));
        EXPECT_EQ(get32(kLayer + 72), 0u);
        expect_untouched_target();
    }
}

TEST_F(RetargetTest, a_ship_gives_a_point_from_its_clamped_x_and_a_random_rise) {
    Answer<kShip>::value() = kShipSlot;
    // The clamp's answer is scripted to 192.0, the limit passed to it, so the x of 300.0 does not
    // reach the target.
    Answer<kClamp>::value() = fx(192);
    Answer<kAimAt>::value() = u32(-1);
    // 0xFFC0 is -64 as a signed value and has its low six bits clear, so it acts too.
    for (u16 timer : {0, 64, 0xFFC0}) {
        SCOPED_TRACE(timer);
        u32 seed = 0x13572468 + timer;
        put32(kRandomSeed, seed);
        retarget(timer);
        EXPECT_EQ(addresses(), (std::vector<u32>{kShip, kClamp, kAimAt}));
        EXPECT_EQ(calls_to(kClamp)[0].r4, fx(300));
        EXPECT_EQ(calls_to(kClamp)[0].r5, 0x00C00000u);
        // The first draw gives the rise, 0 to 31 whole units, and the second the speed, 96 to 159.
        // For timer 0 they are 19 and 122, so the target's y is 119.0. Changing the order of the
        // draws would change both.
        seed = seed * 5 + 0x3573;
        const u32 rise = seed & 0x001F0000;
        seed = seed * 5 + 0x3573;
        const u32 speed = 96 + (seed & 63);
        // The x is measured back from the reference: 40 - 192 = -152.
        EXPECT_EQ(get32(kTarget), fx(40) - fx(192));
        EXPECT_EQ(get32(kTarget + 4), fx(100) + rise);
        EXPECT_EQ(get32(kTarget + 8), fx(-7));
        EXPECT_EQ(get16(kSpeed), speed);
        EXPECT_EQ(get32(kRandomSeed), seed);
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get32(kLayer + 72 + 4 * k), 0x00001000 * (k + 1));
        const Call aim = calls_to(kAimAt)[0];
        EXPECT_EQ(aim.r4, kLayer + 24);
        EXPECT_EQ(aim.r5, kTarget);
        EXPECT_EQ(aim.r6, speed);
        EXPECT_EQ(aim.r7, kLayer + 60);
        EXPECT_EQ(ctx.r[0], u32(-1));
    }
}

TEST_F(RetargetTest, without_a_player_the_home_point_at_half_speed) {
    // The ship answer is still 0 from SetUp. The home point is aimed at directly and not copied to
    // the target, no number is drawn, and the three words at layer + 72 are filled in as before.
    retarget(128);
    EXPECT_EQ(addresses(), (std::vector<u32>{kShip, kAimAt}));
    const Call aim = calls_to(kAimAt)[0];
    EXPECT_EQ((std::vector<u32>{aim.r4, aim.r5, aim.r6, aim.r7}),
              (std::vector<u32>{kLayer + 24, kHome, 128, kLayer + 60}));
    for (u32 k = 0; k < 3; k++)
        EXPECT_EQ(get32(kLayer + 72 + 4 * k), 0x00001000 * (k + 1));
    expect_untouched_target();
}

} // namespace
} // namespace stg_l_test
