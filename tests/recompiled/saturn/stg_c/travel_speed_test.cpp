// The stage's travel speed: the controller's phases, each waiting for its
// point of the course or its sign from the large enemy, the easing of the
// speed toward its target, and the layer step that follows the speed.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Speeds, steps and the counter are 16.16 fixed point: 0x1000 is 1/16 a frame, 0xFFFF8000 is -0.5,
// and a counter of 0x00100000 is 16.0.
constexpr u32 kSpeed = 0x06090100, kTarget = 0x06090104, kStep = 0x06090108;
constexpr u32 kCounter = 0x060D1D64, kScrollZ = 0x060900D0, kEnemyState = 0x060EB4C4;
constexpr u32 kAlive = 0x060159E0, kLargeEnemy = 0x060E3D88;
constexpr u32 kEntry = 0x060A0140;

class TravelSpeedTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kAlive, recorder<kAlive>);
        // With no enemy present the presence test answers 0xFFFFFFFF, and 0 means one is there.
        // This entry outranks answer(), so it holds until a row overwrites it.
        answers()[kAlive] = 0xFFFFFFFF;
    }
    void words(u32 speed, u32 target, u32 step, u32 counter) {
        put32(kSpeed, speed);
        put32(kTarget, target);
        put32(kStep, step);
        put32(kCounter, counter);
    }
};

TEST_F(TravelSpeedTest, EachPhaseWaitsForItsConditionThenSetsItsGoalOnce) {
    struct Case {
        const char* name;
        u8 phase;
        u32 counter;
        u32 alive; // the presence test's answer
        u16 state; // the large enemy's exit word
        bool fires;
        u32 target, step;
    };
    const Case cases[] = {
        {"course start, far", 1, 0x00600000, ~0u, 0, false, 0x1234, 0},
        {"course start, near", 1, 0x005FFFFF, ~0u, 0, true, 0x00001000, 0x100},
        {"halt, short of 16", 2, 0x00100001, ~0u, 0, false, 0x1234, 0},
        {"halt at 16", 2, 0x00100000, ~0u, 0, true, 0, 0},
        {"no large enemy yet", 3, 0, ~0u, 0, false, 0x1234, 0},
        {"large enemy active", 3, 0, 0, 0, true, 0xFFFF8000, 0x200},
        {"backing, short of 60", 4, 0x003BFFFF, ~0u, 0, false, 0x1234, 0},
        {"backing reaches 60", 4, 0x003C0000, ~0u, 0, true, 0, 0x800},
        {"enemy still fighting", 5, 0, ~0u, 0x0001, false, 0x1234, 0},
        {"enemy leaving", 5, 0, ~0u, 0xFFFF, true, 0xFFFF0000, 0x800},
        {"return, short of 1024", 6, 0x03FFFFFF, ~0u, 0, false, 0x1234, 0},
        {"return reaches 1024", 6, 0x04000000, ~0u, 0, true, 0, 0x800},
        {"last phase", 7, 0x7FFFFFFF, 0, 0xFFFF, false, 0x1234, 0},
        {"beyond the phases", 200, 0x7FFFFFFF, 0, 0xFFFF, false, 0x1234, 0},
    };
    // Phases 7 and 200 get inputs that would satisfy phases 3 to 6 all at once, so an unchanged
    // phase byte shows that they have no condition left to meet.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        answers()[kAlive] = k.alive;
        put16(kEnemyState, k.state);
        // Speed already at the target with no step, so only the phase writes.
        words(0x1234, 0x1234, 0, k.counter);
        put8(kSlot + 2, k.phase);
        run(p_stg_c::f_060E07EE);
        EXPECT_EQ(get8(kSlot + 2), u32(u8(k.phase + (k.fires ? 1 : 0))));
        EXPECT_EQ(get32(kTarget), k.target);
        EXPECT_EQ(get32(kStep), k.step);
        // Phase 3 alone may ask for the enemy. The ASSERT ends the test before log()[0] could be
        // read from an empty log.
        const bool asks = k.phase == 3;
        ASSERT_EQ(log().size(), asks ? 1u : 0u);
        if (asks) {
            EXPECT_EQ(log()[0].r4, kLargeEnemy);
        }
    }
}

TEST_F(TravelSpeedTest, FirstPhaseStopsEverythingAndStartsTheCourse) {
    words(0x00050000, 0x00020000, 0x100, 0x12345678);
    put8(kSlot + 2, 0);
    run(p_stg_c::f_060E07EE);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get32(kSpeed), 0u);
    EXPECT_EQ(get32(kTarget), 0u);
    EXPECT_EQ(get32(kStep), 0u);
    // 0x11800000 is 4480.0. It comes through whole because the speed is already 0 when the frame
    // takes it off the counter.
    EXPECT_EQ(get32(kCounter), 0x11800000u);
    EXPECT_EQ(get32(kScrollZ), 0u);
    EXPECT_EQ(get32(kSlot + 84), 0u);
}

// Phase 7 sets no goal, so the easing is seen alone. A speed of 0x2000 with target 0x1000 and step
// 0x100 falls to 0x1F00, while 0x0F80 is closer than one step and lands on 0x1000 instead of
// passing it to 0x1080.
TEST_F(TravelSpeedTest, SpeedEasesByOneStepOrSnapsToTheTarget) {
    struct Case {
        const char* name;
        u32 speed, target, step;
        u32 after;
    };
    const Case cases[] = {
        {"below, a step up", 0, 0x1000, 0x100, 0x100},
        {"above, a step down", 0x2000, 0x1000, 0x100, 0x1F00},
        {"within a step, snaps", 0x0F80, 0x1000, 0x100, 0x1000},
        {"exactly a step away", 0x0F00, 0x1000, 0x100, 0x1000},
        {"negative target from rest", 0, 0xFFFF8000, 0x200, 0xFFFFFE00},
        {"no step holds the speed", 0x0F80, 0x1000, 0, 0x0F80},
        {"at the target", 0x1000, 0x1000, 0x100, 0x1000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        words(k.speed, k.target, k.step, 0x00200000);
        put8(kSlot + 2, 7);
        run(p_stg_c::f_060E07EE);
        // The slot keeps the distance from before the easing; the scroll and the counter use the
        // speed from after it. That order must hold for all three checks to pass.
        EXPECT_EQ(get32(kSlot + 84), k.speed - k.target);
        EXPECT_EQ(get32(kSpeed), k.after);
        EXPECT_EQ(get32(kScrollZ), u32(i32(k.after) >> 2));
        EXPECT_EQ(get32(kCounter), 0x00200000u - k.after);
    }
}

// The phase runs before the easing. From rest, the new target 0x1000 leaves a distance of -0x1000
// in the slot, and the speed has already taken its first step of 0x100.
TEST_F(TravelSpeedTest, ANewGoalIsApproachedInTheFrameItIsSet) {
    words(0, 0, 0, 0x00500000);
    put8(kSlot + 2, 1);
    run(p_stg_c::f_060E07EE);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get32(kSpeed), 0x100u);
    EXPECT_EQ(get32(kCounter), 0x00500000u - 0x100u);
    EXPECT_EQ(get32(kSlot + 84), 0xFFFFF000u);
}

// A speed of -1 shows the rounding: an arithmetic shift by 2 gives -1, where a division toward 0
// would give 0.
TEST_F(TravelSpeedTest, NegativeSpeedRaisesTheCounterAndQuartersDownward) {
    words(0xFFFFFFFF, 0xFFFFFFFF, 0x800, 0x7FFFFFFF);
    put8(kSlot + 2, 7);
    run(p_stg_c::f_060E07EE);
    EXPECT_EQ(get32(kScrollZ), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kCounter), 0x80000000u); // wraps as the SH-2 does
}

TEST_F(TravelSpeedTest, LayerStepKeepsTheOldDepthAndAddsTheSpeed) {
    put32(kSpeed, 0xFFFF8000);
    put32(kEntry + 32, 0x00010000);
    // The junk value proves that the old depth is copied here. The copy has to come before the
    // addition, 0x00010000 + 0xFFFF8000 = 0x00008000 in 32 bits, or the old depth would be lost.
    put32(kEntry + 44, 0xDEADBEEF);
    run(p_stg_c::f_060E07DE, kEntry);
    EXPECT_EQ(get32(kEntry + 44), 0x00010000u);
    EXPECT_EQ(get32(kEntry + 32), 0x00008000u);
    EXPECT_EQ(ticks(), 0);
}

} // namespace
} // namespace stg_c_test
