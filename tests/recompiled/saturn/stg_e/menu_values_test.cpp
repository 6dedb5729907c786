// The menu's choices: the settling from above, the pad step's one-button
// rule, and each choice's wrap-around, sound and result, also for values
// kept out of range.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kSound = 0x060120EC;
constexpr u32 kShip = 0x060916CC;
constexpr u32 kStage = 0x060916CD;
constexpr u32 kCategory = 0x060916CE;
constexpr u32 kLimit = 0x060916CF;
constexpr u32 kCategorySetting = 0x060901A0;
constexpr u32 kPad = 0x0607353C;

// The step reads four of these, Right and R for up, Left and L for down. The others are here to
// show that they neither step nor block one.
constexpr u32 kRight = 0x8000, kLeft = 0x4000, kDown = 0x2000, kUp = 0x1000, kStart = 0x0800, kR = 0x0080,
              kL = 0x0008;

class MenuTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kSound>();
    }
    // The choices are signed bytes, so 0xFF has to compare as -1 and not as 255.
    i32 byte(u32 address) const { return i32(i8(get8(address))); }
};

// The ship is held to at most 2 and the stage to at most 5, with no lower limit: 0xFF and 0x80
// stay -1 and -128. The category is not limited at all; it is the low byte of the setting,
// sign-extended, so 0x106 gives 6 and 0xF0 gives -16.
TEST_F(MenuTest, settling_limits_ship_and_stage_from_above_only) {
    struct Case {
        u8 ship, stage;
        u32 setting;
        i32 ship_after, stage_after, category_after;
    } const cases[] = {
        {7, 9, 0x00000003, 2, 5, 3},   {0xFF, 0x80, 0x00000106, -1, -128, 6}, {2, 5, 0xFFFFFF07, 2, 5, 7},
        {0, 0, 0x000000F0, 0, 0, -16}, {3, 6, 0x12345600, 2, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.ship) << " " << int(c.stage));
        // 0x55 in the category byte is none of the expected results, so it shows whether the byte
        // was written.
        put_bytes(kShip, {c.ship, c.stage, 0x55});
        put32(kCategorySetting, c.setting);
        run(p_stg_e::f_060E6A50, 0);
        EXPECT_EQ(byte(kShip), c.ship_after);
        EXPECT_EQ(byte(kStage), c.stage_after);
        EXPECT_EQ(byte(kCategory), c.category_after);
        // The routine also returns the category, as a sign-extended long.
        EXPECT_EQ(ctx.r[0], u32(c.category_after));
    }
    EXPECT_TRUE(log().empty());
}

// Two of the four buttons together give no step, even Left with L, which point the same way. Other
// buttons held along with one are ignored, and so is the upper half of r4.
TEST_F(MenuTest, a_pad_step_takes_exactly_one_of_the_four_buttons) {
    struct Case {
        u32 r4;
        i32 step;
    } const cases[] = {
        {kL, -1},
        {kR, 1},
        {kLeft, -1},
        {kRight, 1},
        {kRight | kUp, 1},
        {kRight | kStart, 1},
        {kUp, 0},
        {0, 0},
        {kLeft | kL, 0},
        {kLeft | kRight, 0},
        {kR | kL, 0},
        {0xFFFF0000 | kLeft, -1},
        {kDown | 0x0777 | kL, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        run(p_stg_e::f_060E6AA0, c.r4);
        EXPECT_EQ(ctx.r[0], u32(c.step));
    }
}

// The wrap is applied after the step, also when the step is 0. A ship of 5 with no button goes to
// 0 and -1 goes to 2, both in silence, while 5 with Left is first 4 and then 0, with the sound.
TEST_F(MenuTest, each_choice_steps_and_wraps) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 address;
        // Ship and category take their buttons from the repeat word in memory, the stage from r4.
        // The case with Left in memory and R in r4 steps up, which settles which of the two the
        // stage obeys.
        u32 pad, r4; // the repeat word, and r4 for the stage step
        // The limit matters to the stage alone. 0 locks it, so even a stray 9 is kept; otherwise
        // the stage wraps at the limit or at 5, whichever is lower. With a limit of 7, stage 5 and
        // Right gives 0, and stage 0 and Left gives 5.
        u8 before, limit;
        i32 step, after;
        bool sound;
    } const cases[] = {
        {"ship right wraps", p_stg_e::f_060E6ACC, kShip, kRight, 0, 2, 1, 1, 0, true},
        {"ship left wraps", p_stg_e::f_060E6ACC, kShip, kLeft, 0, 0, 1, -1, 2, true},
        {"ship L wraps", p_stg_e::f_060E6ACC, kShip, kL, 0, 0, 1, -1, 2, true},
        {"ship right", p_stg_e::f_060E6ACC, kShip, kRight | kUp, 0, 0, 1, 1, 1, true},
        {"ship no step keeps 1", p_stg_e::f_060E6ACC, kShip, kUp, 0, 1, 1, 0, 1, false},
        {"ship 5 with no step", p_stg_e::f_060E6ACC, kShip, 0, 0, 5, 1, 0, 0, false},
        {"ship 5 with left is 4, so 0", p_stg_e::f_060E6ACC, kShip, kLeft, 0, 5, 1, -1, 0, true},
        {"ship -1 with no step", p_stg_e::f_060E6ACC, kShip, 0, 0, 0xFF, 1, 0, 2, false},
        {"ship -1 with right", p_stg_e::f_060E6ACC, kShip, kRight, 0, 0xFF, 1, 1, 0, true},
        {"stage locked", p_stg_e::f_060E6B30, kStage, 0, kRight, 0, 0, 0, 0, false},
        {"stage locked keeps a stray value", p_stg_e::f_060E6B30, kStage, 0, kLeft, 9, 0, 0, 9, false},
        {"stage 2 of 2 right wraps", p_stg_e::f_060E6B30, kStage, 0, kRight, 2, 2, 1, 0, true},
        {"stage 0 of 2 left wraps", p_stg_e::f_060E6B30, kStage, 0, kLeft, 0, 2, -1, 2, true},
        {"stage 5 of 7 right wraps in 0-5", p_stg_e::f_060E6B30, kStage, 0, kRight, 5, 7, 1, 0, true},
        {"stage 0 of 7 left is 5", p_stg_e::f_060E6B30, kStage, 0, kLeft, 0, 7, -1, 5, true},
        {"stage 4 of 2 left", p_stg_e::f_060E6B30, kStage, 0, kLeft, 4, 2, -1, 0, true},
        {"stage 4 of 2 right", p_stg_e::f_060E6B30, kStage, 0, kRight, 4, 2, 1, 0, true},
        {"stage 4 of 2 no step", p_stg_e::f_060E6B30, kStage, 0, 0, 4, 2, 0, 0, false},
        {"stage R from r4, not the pad", p_stg_e::f_060E6B30, kStage, kLeft, kR, 1, 5, 1, 2, true},
        {"category 7 right wraps", p_stg_e::f_060E6BA0, kCategory, kRight, 0, 7, 1, 1, 0, false},
        {"category 0 left wraps", p_stg_e::f_060E6BA0, kCategory, kLeft, 0, 0, 1, -1, 7, false},
        {"category 3 R", p_stg_e::f_060E6BA0, kCategory, kR, 0, 3, 1, 1, 4, false},
        {"category 9 with no step", p_stg_e::f_060E6BA0, kCategory, 0, 0, 9, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // Each choice first gets 0x11 times its position, the values the neighbour check below
        // works out again. The byte under test is then overwritten with its own start value.
        put_bytes(kShip, {0x11, 0x22, 0x33, c.limit});
        put_bytes(c.address, {c.before});
        put16(kPad, c.pad);
        run(c.fn, c.r4);
        // The return value is the step taken, not the new choice: ship 2 with Right returns 1
        // while the byte becomes 0.
        EXPECT_EQ(ctx.r[0], u32(c.step));
        EXPECT_EQ(byte(c.address), c.after);
        for (u32 other : {kShip, kStage, kCategory})
            if (other != c.address) {
                EXPECT_EQ(get8(other), 0x11u * (other - kShip + 1));
            }
        EXPECT_EQ(get8(kLimit), c.limit);
        // The sound goes with a step of ship or stage, not with a changed value. A wrap without a
        // step is silent, and so is the category even when it steps.
        if (c.sound) {
            ASSERT_EQ(log().size(), 1u);
            EXPECT_EQ(log()[0].address, kSound);
            EXPECT_EQ(log()[0].r4, 10u);
        } else {
            EXPECT_TRUE(log().empty());
        }
    }
}

TEST_F(MenuTest, outside_combat_the_calls_are_the_poll_points) {
    put_bytes(kShip, {0, 0, 0, 5});
    put16(kPad, 0);
    run(p_stg_e::f_060E6ACC, 0);
    const i32 quiet = ticks();
    put16(kPad, kRight);
    run(p_stg_e::f_060E6ACC, 0);
    // ticks() runs on across both runs, so the difference is the cost of the second one. With
    // Right held the sound call is added, and the run must cost more than the one without a step.
    EXPECT_GT(ticks() - quiet, quiet);
    EXPECT_GE(quiet, 1);
}

} // namespace
} // namespace stg_e_test
