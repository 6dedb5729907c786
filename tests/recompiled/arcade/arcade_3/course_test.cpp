// The course controller's phases on the course position and the boss, and
// its speed step; the course follower.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(5);
constexpr u32 kPosition = 0x060CA20C, kSpeed = 0x0608DB80, kTarget = 0x0608DB84, kStep = 0x0608DB88;
constexpr u32 kStepZ = 0x0608DB48, kReport = 0x060EB364;
constexpr u32 kFind = 0x06013A30;


class Course : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFind>();
        stand_in(kAbs, abs_stand_in);
    }
    void frame() {
        g_calls.clear();
        routine(p_arcade_3::f_060E07B8, kSlot);
    }
    void course(u32 position, u32 speed, u32 target, u32 step) {
        put32(kPosition, position);
        put32(kSpeed, speed);
        put32(kTarget, target);
        put32(kStep, step);
    }
};

// Speed, target and step are seeded with other values so that their clearing shows. The position
// must be exactly 0x11800000, since a speed still in force would have been subtracted from it.
TEST_F(Course, phase_zero_starts_the_course_without_moving) {
    course(0, 0x500, 0x600, 0x10);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get32(kPosition), 0x11800000u);
    EXPECT_EQ(get32(kSpeed), 0u);
    EXPECT_EQ(get32(kTarget), 0u);
    EXPECT_EQ(get32(kStep), 0u);
    EXPECT_EQ(get32(kStepZ), 0u);
}

TEST_F(Course, phases_advance_on_their_conditions_and_move_in_the_same_frame) {
    // The pairs of positions sit on both sides of a limit: phase 1 leaves below 0x00600000, phase
    // 4 from 0x003C0000 up. Phase 3 waits until the search returns 0. Phase 5 ignores a report of
    // 1 but accepts 0x8000. Phases 7 and 200 stay as they are.
    struct Case {
        u32 phase, position, boss;
        u16 report;
        bool advances;
        u32 target, step;
    } cases[] = {
        {1, 0x00600000, 0, 0, false, 0, 0},
        {1, 0x005FFFFF, 0, 0, true, 0x1000, 0x100},
        {2, 0x00100001, 0, 0, false, 0, 0},
        {3, 0, 0xFFFFFFFF, 0, false, 0, 0},
        {3, 0, 0, 0, true, 0xFFFF8000, 0x200},
        {4, 0x003BFFFF, 0, 0, false, 0, 0},
        {4, 0x003C0000, 0, 0, true, 0, 0x800},
        {5, 0, 0, 1, false, 0, 0},
        {5, 0, 0, 0x8000, true, 0xFFFF0000, 0x800},
        {6, 0x04000000, 0, 0, true, 0, 0x800},
        {7, 0x7FFFFFFF, 0, 0xFFFF, false, 0, 0},
        {200, 0, 0, 0xFFFF, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << std::hex << c.position);
        SetUp();
        put8(kSlot + 2, c.phase);
        course(c.position, 0, 0, 0);
        g_answers[kFind] = c.boss;
        put16(kReport, c.report);
        frame();
        EXPECT_EQ(get8(kSlot + 2), c.advances ? c.phase + 1 : c.phase);
        EXPECT_EQ(get32(kTarget), c.target);
        EXPECT_EQ(get32(kStep), c.step);
        EXPECT_EQ(count(kFind), c.phase == 3 ? 1u : 0u);
        // A first step toward the new target in the same frame.
        const u32 speed = c.step == 0 ? 0 : (i32(c.target) > 0 ? c.step : c.target == 0 ? 0 : 0 - c.step);
        // Each nonzero target is further from 0 than one step, so the first frame gives one whole
        // step with the target's sign. For target 0xFFFF8000 and step 0x200 the speed is
        // 0xFFFFFE00.
        EXPECT_EQ(get32(kSpeed), speed);
        // The speed is subtracted, so a negative speed raises the position: in phase 3 it goes
        // from 0 to 0x200.
        EXPECT_EQ(get32(kPosition), c.position - speed);
    }
}

TEST_F(Course, phase_two_stops_the_course_within_its_frame) {
    put8(kSlot + 2, 2);
    // The position is one below the 0x00100001 that keeps phase 2 waiting. The unchanged position
    // afterwards shows that the speed is cleared before the move, not stepped down over several
    // frames.
    course(0x00100000, 0x1000, 0x1000, 0x100);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get32(kSpeed), 0u);
    EXPECT_EQ(get32(kPosition), 0x00100000u);
}

TEST_F(Course, speed_step_approaches_the_target_and_snaps_within_a_step) {
    struct Case {
        u32 speed, target, step, after;
    } cases[] = {
        {0x0F80, 0x1000, 0x100, 0x1000}, // nearer than a step: the target
        {0x0E00, 0x1000, 0x100, 0x0F00}, // a whole step up
        {0, 0xFFFF8000, 0x200, 0xFFFFFE00},
        {0x500, 0x600, 0, 0x500},         // no step: no change
        {0xFFFFFFFF, 0xFFFFFFFF, 0x100, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.speed << " " << c.target);
        SetUp();
        // Phase 7 does not advance or set a new target, so only the speed step acts on these
        // values.
        put8(kSlot + 2, 7);
        course(0x01000000, c.speed, c.target, c.step);
        frame();
        // The difference is kept as a wrapped 32-bit value and taken before the step: 0x0E00 less
        // 0x1000 is stored as 0xFFFFFE00.
        EXPECT_EQ(get32(kSlot + 84), c.speed - c.target);
        EXPECT_EQ(get32(kSpeed), c.after);
        // The shift has to keep the sign: 0xFFFFFE00 becomes 0xFFFFFF80, and a speed of -1 stays
        // -1 where a division by 4 would give 0.
        EXPECT_EQ(get32(kStepZ), u32(i32(c.after) >> 2));
        EXPECT_EQ(get32(kPosition), 0x01000000 - c.after);
    }
}

// The controller subtracts the speed from the course position while the follower adds it to the
// entry's depth. Their sum therefore stays constant, which keeps an entry at the anchor its
// segment gave it. The address of this routine is the handler that segment f_060E0EEE stores.
TEST_F(Course, follower_moves_its_entry_by_the_speed) {
    constexpr u32 kEntry = 0x060C1BB4 + 0x140;
    for (u32 speed : {0u, 0xFFFF0000u, 0x800u}) {
        put32(kEntry + 32, 0x00400000);
        put32(kSpeed, speed);
        mark_saved();
        ctx.r[4] = kEntry;
        run(p_arcade_3::f_060E07A8);
        expect_saved();
        // The depth before the move is kept at offset 44. With a speed of 0xFFFF0000 the entry
        // goes from 0x00400000 to 0x003F0000 while this field still holds 0x00400000.
        EXPECT_EQ(get32(kEntry + 44), 0x00400000u);
        EXPECT_EQ(get32(kEntry + 32), 0x00400000u + speed);
    }
}

} // namespace
