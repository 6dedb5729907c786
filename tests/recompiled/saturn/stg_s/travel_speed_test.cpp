// The travel speed controller: the goal approach by the step table, the
// limiter, and the phases that choose between them.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// Travel falls by the speed on each frame that moves it, so a positive speed lowers travel.
// kTarget and kStep belong to the limiter.
constexpr u32 kTravel = 0x060D1D64, kSpeed = 0x06090100, kTarget = 0x06090104, kStep = 0x06090108;
constexpr u32 kPrimary = 0x060F14C4, kSecondary = 0x060F14BC;
constexpr u32 kStepTable = 0x060EDAC0;

class TravelTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        // The index in the low digits keeps neighbouring entries apart, so taking the wrong step
        // shows up in the speed.
        for (u32 i = 0; i < 32; i++)
            put32(kStepTable + 4 * i, 0x1000 * (i + 1) + i);
    }
    static u32 step_entry(u32 i) { return 0x1000 * (i + 1) + i; }
    void phase(u32 p) { put_bytes(kSlot + 2, {u8(p)}); }
    u32 phase() const { return get8(kSlot + 2); }
};

// The speed is the table entry for the whole units between travel and goal, capped at 31, and its
// sign is that of travel minus goal. From 10.0 to 5.5 is 4.5, so entry 4 applies. Below one unit
// the difference itself becomes the speed. In the last case the difference wraps to one unit, but
// the signed comparison still sends travel downward.
TEST_F(TravelTest, approach_speed_by_whole_units_to_go) {
    struct Case {
        u32 travel, goal, speed;
    } const cases[] = {
        {0, fx(40), 0 - step_entry(31)},
        {0, fx(31), 0 - step_entry(31)},
        {0, fx(1), 0 - step_entry(1)},
        {fx(10), fx(5) + 0x8000, step_entry(4)},
        {fx(3), fx(3) + 0xFFFF, 0xFFFF0001},
        {fx(3), fx(3) - 0xFFFF, 0xFFFF},
        {fx(-2), fx(-2), 0},
        {0x7FFF0000, 0x80000000, step_entry(1)}, // signed: the goal lies below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.travel << " " << c.goal);
        phase(2);
        put32(kTravel, c.travel);
        put32(kPrimary, c.goal);
        put32(kSpeed, 0x12345);
        put32(kStep, 0x100); // the limiter would move the speed; the approach skips it
        // The limiter would overwrite this word with its difference; an intact 0xDEAD proves that
        // it did not run.
        put32(kSlot + 84, 0xDEAD);
        run(p_stg_s::f_060E0660);
        EXPECT_EQ(get32(kSpeed), c.speed);
        EXPECT_EQ(get32(kTarget), c.speed);
        EXPECT_EQ(get32(kTravel), c.travel - c.speed);
        EXPECT_EQ(get32(kSlot + 84), 0xDEADu);
        EXPECT_EQ(phase(), 2u);
    }
    // Under one unit away the goal is reached exactly.
    phase(2);
    put32(kTravel, fx(3));
    put32(kPrimary, fx(3) + 0xFFFF);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(get32(kTravel), fx(3) + 0xFFFF);
}

// The gap of 0x180 is more than the step of 0x100, so the speed falls to 0x1080, and travel
// already moves by the new speed. The remaining 0x80 is less than a step, so the speed lands on
// 0x1000 and does not swing past.
TEST_F(TravelTest, limiter_eases_the_speed_toward_its_target) {
    phase(7);
    put32(kTravel, fx(50));
    put32(kSpeed, 0x1180);
    put32(kTarget, 0x1000);
    put32(kStep, 0x100);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(get32(kSlot + 84), 0x180u);
    EXPECT_EQ(get32(kSpeed), 0x1080u);
    EXPECT_EQ(get32(kTravel), fx(50) - 0x1080);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(get32(kSpeed), 0x1000u);
    // Below the target it rises; a step of 0 switches the limiter off.
    put32(kSpeed, 0x0E00);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(get32(kSpeed), 0x0F00u);
    EXPECT_EQ(get32(kSlot + 84), u32(-0x200));
    put32(kStep, 0);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(get32(kSpeed), 0x0F00u);
}

// Phase 0 clears all six values and ends in phase 4. The next frame takes the current travel as
// secondary goal, so phase 5 starts with no distance to cover there.
TEST_F(TravelTest, start_resets_then_waits_for_a_goal) {
    put32(kTravel, fx(9));
    put32(kSpeed, 5);
    put32(kTarget, 6);
    put32(kStep, 7);
    put32(kPrimary, 8);
    put32(kSecondary, 9);
    phase(0);
    run(p_stg_s::f_060E0660);
    for (u32 a : {kTravel, kSpeed, kTarget, kStep, kPrimary, kSecondary})
        EXPECT_EQ(get32(a), 0u) << std::hex << a;
    EXPECT_EQ(phase(), 4u);
    put32(kTravel, 0x300);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(get32(kSecondary), 0x300u);
    EXPECT_EQ(phase(), 5u);
    // Both goals within 1/16: it stays.
    put32(kPrimary, 0x300 + 0x1000);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(get32(kTravel), 0x300u);
    // One more than 0x1000 away is enough to leave; exactly 0x1000, as above, is not.
    put32(kSecondary, 0x300 - 0x1001);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(phase(), 6u);
}

// A primary goal of 0 means there is none, so the chase goes 20.0 down to the secondary goal. When
// a primary goal appears it takes over in the same frame: 100.0 to go is capped at entry 31.
TEST_F(TravelTest, chase_of_the_secondary_goal_until_a_primary_goal_appears) {
    phase(6);
    put32(kPrimary, 0);
    put32(kSecondary, fx(-20));
    put32(kTravel, 0);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(get32(kSpeed), step_entry(20));
    EXPECT_EQ(phase(), 6u);
    put32(kPrimary, fx(200));
    put32(kTravel, fx(100));
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(get32(kSpeed), 0 - step_entry(31));
    EXPECT_EQ(phase(), 3u);
    // Phase 3 keeps the speed, even past the goal, until 100.0 away.
    put32(kTravel, fx(300));
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get32(kSpeed), 0 - step_entry(31));
    // At exactly 100.0 beyond the goal phase 3 held; the smallest step further, 1/65536, ends it.
    put32(kTravel, fx(300) + 1);
    run(p_stg_s::f_060E0660);
    EXPECT_EQ(phase(), 2u);
}

// The comparison with 16.0 is signed, so -16.0 proceeds as well. Going on resets the target to 0
// and turns the limiter on with a step of 0x100.
TEST_F(TravelTest, phase_1_waits_until_below_16) {
    struct Case {
        u32 travel;
        bool proceeds;
    } const cases[] = {{0x00100000, false}, {0x000FFFFF, true}, {0xFFF00000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travel);
        phase(1);
        put32(kTravel, c.travel);
        // With speed and step both 0 nothing moves travel or speed, so the case turns on the given
        // travel alone.
        put32(kSpeed, 0);
        put32(kTarget, 0x40);
        put32(kStep, 0);
        run(p_stg_s::f_060E0660);
        EXPECT_EQ(phase(), c.proceeds ? 2u : 1u);
        EXPECT_EQ(get32(kTarget), c.proceeds ? 0u : 0x40u);
        EXPECT_EQ(get32(kStep), c.proceeds ? 0x100u : 0u);
    }
}

TEST_F(TravelTest, step_table_is_copied_into_the_frame_every_call) {
    phase(7);
    run(p_stg_s::f_060E0660);
    // Four saved longwords and then 32 entries of four bytes lie below the starting stack pointer.
    // Phase 7 does not use the table, yet the copy is still made.
    const u32 frame = kStack - 4 * 4 - 128;
    for (u32 i = 0; i < 32; i++)
        EXPECT_EQ(get32(frame + 4 * i), step_entry(i)) << i;
}

} // namespace
} // namespace stg_s_test
