// The menu screen's NBG0 level: the stored level is held at fully dark while
// the colour offset gets the value as given, and the step walks the level to
// its target without passing it.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Checks two routines that share three signed halfwords lying side by side: level, target and
// step. f_060E7A98 stores a level and passes it to the colour offset. f_060E7AC6 moves the level
// one step towards the target and goes through that setter, or does nothing once the two are
// equal. Some tests put a watch on the halfwords to count the stores.
constexpr u32 kLevel = 0x060EFB24;
constexpr u32 kTarget = 0x060EFB26;
constexpr u32 kStep = 0x060EFB28;
constexpr u32 kColourOffset = 0x06060E0C;

class Nbg0LevelTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kColourOffset>();
    }
    void words(i32 level, i32 target, i32 step) {
        put16(kLevel, u32(level));
        put16(kTarget, u32(target));
        put16(kStep, u32(step));
    }
    i32 level() const { return i32(i16(get16(kLevel))); }
};

// The lower limit applies to the stored halfword: -300 is kept as -255, yet the call still gets
// -300. 0x0001FF00 is stored by its low half, -256, and so becomes -255, while the registers carry
// all 32 bits.
TEST_F(Nbg0LevelTest, setter_limits_the_word_but_not_the_registers) {
    struct Case {
        u32 r4;
        i32 stored;
    } const cases[] = {
        {u32(-300), -255},  {u32(-255), -255}, {u32(-254), -254}, {100, 100}, {0, 0},
        {0x0001FF00, -255}, // its low halfword is -256
        {0x00010064, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        log().clear();
        put16(kLevel, 0x1234);
        run(p_stg_e::f_060E7A98, c.r4);
        EXPECT_EQ(level(), c.stored);
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0], (Call{kColourOffset, 1, 4, c.r4, c.r4, c.r4}));
    }
}

// An overshoot ends on the target: -250 - 32 would be -282 and stops at -255. Twelve steps of 20
// reach -240, and the thirteenth stops at -255.
TEST_F(Nbg0LevelTest, step_walks_to_the_target_and_stops_there) {
    struct Case {
        const char* name;
        i32 level, target, step;
        std::vector<i32> levels; // after each call until the target is met
    } const cases[] = {
        {"clamped down to the target", -250, -255, 32, {-255}},
        {"down by twenty",
         0,
         -255,
         20,
         {-20, -40, -60, -80, -100, -120, -140, -160, -180, -200, -220, -240, -255}},
        {"clamped up to the target", -3, 0, 10, {0}},
        {"brightening past zero", 90, 120, 16, {106, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        words(c.level, c.target, c.step);
        for (i32 expected : c.levels) {
            // The 0xDEAD in r4 must not matter, since the step works from the halfwords in memory.
            run(p_stg_e::f_060E7AC6, 0xDEAD);
            EXPECT_EQ(level(), expected);
            const u32 v = u32(expected);
            EXPECT_EQ(log().back(), (Call{kColourOffset, 1, 4, v, v, v}));
        }
        EXPECT_EQ(log().size(), c.levels.size());
        EXPECT_EQ(i32(i16(get16(kTarget))), c.target);
        EXPECT_EQ(i32(i16(get16(kStep))), c.step);
        run(p_stg_e::f_060E7AC6, 0);
        EXPECT_EQ(log().size(), c.levels.size()) << "a level at its target is left alone";
    }
}

// 25 steps of 10 from -255 reach -5; the 26th would give 5 and is held at 0.
TEST_F(Nbg0LevelTest, fade_up_from_dark_takes_twenty_six_steps) {
    words(-255, 0, 10);
    for (int k = 1; k <= 25; k++)
        run(p_stg_e::f_060E7AC6, 0);
    EXPECT_EQ(level(), -5);
    run(p_stg_e::f_060E7AC6, 0);
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(log().size(), 26u);
}

u32 g_stores;
void count_store(u32, u32, int, const void*) {
    g_stores++;
}

TEST_F(Nbg0LevelTest, level_at_target_writes_nothing) {
    words(-255, -255, 20);
    g_stores = 0;
    // Six bytes cover level, target and step, so a store to one of them would be counted.
    sh2_set_watch(kLevel, 6);
    g_sh2_watch_report = count_store;
    ctx.r[0] = 0x0BADF00D;
    run(p_stg_e::f_060E7AC6, 0);
    EXPECT_EQ(g_stores, 0u);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(ctx.r[0], 0x0BADF00Du);
}

// One store comes from the step and one from the setter; the watch covers just the level's two
// bytes.
TEST_F(Nbg0LevelTest, step_stores_the_level_twice_on_its_way_through_the_setter) {
    words(-100, 0, 30);
    g_stores = 0;
    sh2_set_watch(kLevel, 2);
    g_sh2_watch_report = count_store;
    run(p_stg_e::f_060E7AC6, 0);
    EXPECT_EQ(g_stores, 2u);
    EXPECT_EQ(level(), -70);
}

TEST_F(Nbg0LevelTest, outside_combat_the_call_is_the_one_poll_point) {
    words(-100, 0, 30);
    run(p_stg_e::f_060E7AC6, 0);
    const i32 stepped = ticks();
    EXPECT_GE(stepped, 1);
    // Level and target are now equal, so no call is made and the running tick total must not grow.
    words(0, 0, 30);
    run(p_stg_e::f_060E7AC6, 0);
    EXPECT_EQ(ticks(), stepped);
}

} // namespace
} // namespace stg_e_test
