// The ring driver: the radius growth, rest, release and unknown modes, the
// spin's speeds and holds by battle level, and the swing's first wait, arc
// start, side choice and arc measure.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

// Calls f_060E448A repeatedly and checks the driver's state, which lives in fixed memory words
// rather than in an object. The mode word chooses rest, spin, swing or release; spin and swing
// each have a step word of their own, and entering one clears the other's. Both feed a shared
// speed, which moves towards a target and is added to the angle. Most tests run through several
// calls, since holds and waits are counted in calls. reset() leaves the mode alone, so each test
// has to write it.
constexpr u32 kRandom = 0x0605B91E, kNearestShip = 0x0602AFB6;
constexpr u32 kMode = 0x060F6DA0, kLevel = 0x060F6D9C, kState = 0x060F6DBA, kAngle = 0x060F6DBC,
              kRadius = 0x060F6DBE;
constexpr u32 kSpinStep = 0x060F6DEA, kSwingStep = 0x060F6DEC, kPauseCounter = 0x060F6DEE,
              kPauseLength = 0x060F6DF0, kHold = 0x060F6DF2, kSpeed = 0x060F6DF4, kTarget = 0x060F6DF6,
              kAcceleration = 0x060F6DF8, kSwingCount = 0x060F6DFA, kArcStart = 0x060F6DFC;
constexpr u32 kShip = slot_at(14);

using Ship = Answer<kNearestShip>;

// Draws answered in turn; 1234 once the list is used up.
struct Draws {
    // Static, so the queue outlives a case; reset() empties it to keep unused draws out of the
    // next one.
    static std::vector<u32>& values() {
        static std::vector<u32> v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({kRandom, 0, 0, 0, 0, 0});
        c.r[0] = values().empty() ? 1234 : values().front();
        if (!values().empty()) values().erase(values().begin());
        rts(c);
    }
};

class RingDriverTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kRandom, Draws::fn);
        stand_in(kNearestShip, Ship::fn);
        reset();
    }
    void reset() {
        log().clear();
        Draws::values().clear();
        Ship::value() = 0;
        put32(p_mnk::kGameProgress, 0);
        put32(kLevel, 1);
        put_bytes(kState, {0});
        // Clears the words from the angle to the arc start in one sweep, which takes in the
        // radius, both step words, the holds and the speeds.
        for (u32 a = kAngle; a <= kArcStart; a += 2)
            put16(a, 0);
    }
    void step(u32 times = 1) {
        for (u32 i = 0; i < times; i++)
            run(p_stg_l::f_060E448A);
    }
};

TEST_F(RingDriverTest, the_radius_grows_by_192_to_its_full_size_in_every_mode_but_rest) {
    for (u32 mode : {1u, 2u, 3u, 4u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(mode);
        reset();
        put32(kMode, mode);
        step(57);
        // 57 calls of 192 make 10944, still below the full size of 11008, so one more is added and
        // the radius overshoots to 11136. Later calls bring it back to 11008, where it stays.
        EXPECT_EQ(get16(kRadius), 10944u);
        step();
        EXPECT_EQ(get16(kRadius), 11136u);
        step(3);
        EXPECT_EQ(get16(kRadius), 11008u);
    }
    reset();
    put32(kMode, 0);
    put16(kRadius, 500);
    step(3);
    EXPECT_EQ(get16(kRadius), 500u);
}

TEST_F(RingDriverTest, rest_release_and_unknown_modes) {
    struct Case {
        // Rest clears the state, the spin step and the speeds but keeps the swing step. Release
        // changes just the state, and unknown modes change none of these fields. The angle stands
        // still in all four, even with a speed of 300 left in place.
        const char* name;
        u32 mode;
        u8 state;
        u32 spin_step, speed, target, swing_step;
    } const cases[] = {
        {"rest", 0, 0, 0, 0, 0, 4},
        {"release", 3, 0xFF, 2, 300, 600, 4},
        {"unknown 4", 4, 2, 2, 300, 600, 4},
        {"unknown negative", 0x80000001, 2, 2, 300, 600, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        put32(kMode, c.mode);
        put_bytes(kState, {2});
        put16(kSpinStep, 2);
        put16(kSwingStep, 4);
        put16(kSpeed, 300);
        put16(kTarget, 600);
        put16(kAngle, 0x4000);
        step();
        EXPECT_EQ(get8(kState), c.state);
        EXPECT_EQ(get16(kSpinStep), c.spin_step);
        EXPECT_EQ(get16(kSpeed), c.speed);
        EXPECT_EQ(get16(kTarget), c.target);
        EXPECT_EQ(get16(kSwingStep), c.swing_step);
        EXPECT_EQ(get16(kAngle), 0x4000u);
        EXPECT_TRUE(log().empty());
    }
}

TEST_F(RingDriverTest, the_spin_starts_at_1536_then_holds_and_turns_at_the_level_speeds) {
    struct Case {
        // Levels 0 and -1 use the speeds of level 1. The backward speeds are negative words:
        // 0xFD00 is -768, 0xFB80 is -1152 and 0xFA00 is -1536.
        u32 level, forward, backward;
    } const cases[] = {
        {1, 0x0600, 0xFD00}, {0, 0x0600, 0xFD00}, {0xFFFFFFFF, 0x0600, 0xFD00},
        {2, 0x0700, 0xFB80}, {3, 0x0800, 0xFA00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        reset();
        put32(kLevel, c.level);
        put32(kMode, 1);
        put16(kSwingStep, 3);
        step();
        EXPECT_EQ(get8(kState), 1u);
        EXPECT_EQ(get16(kSpinStep), 1u);
        EXPECT_EQ(get16(kSwingStep), 0u);
        // The forward spin reaches 1536 on its 96th call, then holds 92 calls.
        int calls = 1;
        // The bound of 400 ends the loop if the driver fails to reach step 3.
        while (get16(kSpinStep) != 3 && calls < 400) {
            step();
            calls++;
        }
        // One call to enter, 96 to reach 1536 in steps of 16, and 92 for the first hold, which
        // runs from 90 down to -2. The first spin uses 1536 at every level; the level's own
        // forward speed comes with the next forward turn.
        EXPECT_EQ(calls, 189);
        EXPECT_EQ(get16(kTarget), c.backward);
        // The call that ends the hold also begins to slow down, so the speed is already one step
        // of 16 below 1536.
        EXPECT_EQ(get16(kSpeed), 0x0600u - 16);
        EXPECT_EQ(get16(kHold), 90u + 1234 % 20);
        EXPECT_EQ(calls_to(kRandom).size(), 1u);
        // A backward hold that ends turns the ring forward again.
        put16(kSpeed, c.backward);
        put16(kHold, 0xFFFF);
        Draws::values() = {7};
        // The hold was set to -1, so this single call takes it to -2 and ends it. The new hold is
        // 90 + 7 = 97.
        step();
        EXPECT_EQ(get16(kSpinStep), 2u);
        EXPECT_EQ(get16(kTarget), c.forward);
        EXPECT_EQ(get16(kHold), 97u);
    }
}

TEST_F(RingDriverTest, a_spin_entered_while_turning_first_slows_to_a_stop) {
    put32(kMode, 1);
    put16(kSpeed, 40);
    put16(kTarget, 0x0600);
    step();
    EXPECT_EQ(get16(kTarget), 0u);
    // The speed falls by 16 a call, 40, 24, 8, and then stops at 0 rather than going to -8. The
    // angle moves by the speed already lowered, 24. The spin may start only on the call after the
    // stop.
    EXPECT_EQ(get16(kSpeed), 24u);
    EXPECT_EQ(get16(kAngle), 24u);
    step(2);
    EXPECT_EQ(get16(kSpeed), 0u);
    EXPECT_EQ(get16(kSpinStep), 0u);
    step();
    EXPECT_EQ(get16(kSpinStep), 1u);
}

TEST_F(RingDriverTest, the_swing_waits_by_level_and_progress_then_counts_its_swings) {
    struct Case {
        // Progress 256 halves the wait of the same level: 100 becomes 50 and 60 becomes 30.
        u32 level, progress, wait;
    } const cases[] = {
        {1, 0, 100}, {1, 256, 50}, {2, 0, 80}, {3, 0, 60}, {3, 256, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 1000 + c.progress);
        reset();
        put32(kLevel, c.level);
        put32(p_mnk::kGameProgress, c.progress);
        put32(kMode, 2);
        put16(kSpinStep, 2);
        put16(kSwingCount, 0x5555);
        step();
        EXPECT_EQ(get8(kState), 2u);
        EXPECT_EQ(get16(kSwingStep), 1u);
        EXPECT_EQ(get16(kSpinStep), 0u);
        step();
        EXPECT_EQ(get16(kHold), c.wait);
        EXPECT_EQ(get16(kSwingStep), 2u);
        // The wait ends at -2, not at 0: after wait + 1 calls the counter stands at -1 and the
        // swing is still waiting. The marker 0x5555 shows that the swing count isn't set before
        // then.
        step(c.wait + 1);
        EXPECT_EQ(get16(kSwingStep), 2u);
        EXPECT_EQ(get16(kSwingCount), 0x5555u);
        Draws::values() = {5};
        step();
        EXPECT_EQ(get8(kState), 3u);
        EXPECT_EQ(get16(kSwingStep), 3u);
        // The base is 2, or 5 at progress 256, and the draw of 5 adds 2, which makes 4 or 7
        // swings.
        EXPECT_EQ(get16(kSwingCount), (c.progress ? 5u : 2u) + 2);
        EXPECT_EQ(get16(kAngle), 0u);
    }
}

TEST_F(RingDriverTest, an_arc_turns_away_from_the_side_of_the_nearest_player) {
    constexpr u32 kBossX = 0x00500000;
    struct Case {
        const char* name;
        bool ship;
        u32 ship_x, side_draw;
        u32 target;
        size_t draws;
    } const cases[] = {
        {"player to the right", true, kBossX + 1, 0, 128, 1},
        {"player to the left", true, kBossX - 1, 0, 0xFF80, 1},
        {"player level", true, kBossX, 0, 128, 1},
        {"no player, bit 8 clear", false, 0, 0xFEFF, 128, 2},
        {"no player, bit 8 set", false, 0, 0x0100, 0xFF80, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        put32(kMode, 2);
        put16(kSwingStep, 3);
        put16(kAngle, 0x1234);
        put32(kObj + 52, kBossX);
        put32(kShip + 52, c.ship_x);
        Ship::value() = c.ship ? kShip : 0;
        // The first draw sets the pause, 1234 giving 54; the second is taken only when no player
        // was found.
        Draws::values() = {1234, c.side_draw};
        step();
        EXPECT_EQ(get16(kArcStart), 0x1234u);
        EXPECT_EQ(get16(kTarget), c.target);
        EXPECT_EQ(get16(kAcceleration), 2u);
        EXPECT_EQ(get16(kPauseLength), 54u);
        EXPECT_EQ(get16(kPauseCounter), 54u);
        EXPECT_EQ(get16(kSwingStep), 4u);
        EXPECT_EQ(get16(kAngle), 0x1234u);
        EXPECT_EQ(calls_to(kRandom).size(), c.draws);
        ASSERT_EQ(calls_to(kNearestShip).size(), 1u);
        EXPECT_EQ(calls_to(kNearestShip)[0].r4, kObj);
    }
    // The pause ends at -2 and is reloaded before the arc.
    put16(kPauseCounter, 0);
    // Goes on from the last case, which left the swing in step 4.
    step(2);
    EXPECT_EQ(get16(kSwingStep), 5u);
    EXPECT_EQ(get16(kPauseCounter), 54u);
}

TEST_F(RingDriverTest, the_arc_measure_is_signed_so_crossing_half_a_turn_stops_at_once) {
    struct Case {
        const char* name;
        u32 start, angle, speed;
        u32 speed_after, step_after;
    } const cases[] = {
        {"across 0x8000", 0x7F00, 0x8100, 100, 52, 5}, {"across 0x8000, stopped", 0x7F00, 0x8100, 0, 0, 3},
        {"across 0", 0xFF00, 0x0100, 100, 102, 5},     {"at the limit", 0x0000, 0x2000, 100, 102, 5},
        {"past the limit", 0x0000, 0x2001, 40, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        put32(kMode, 2);
        put16(kSwingStep, 5);
        put16(kArcStart, c.start);
        put16(kAngle, c.angle);
        put16(kSpeed, c.speed);
        put16(kTarget, 128);
        put16(kAcceleration, 2);
        step();
        EXPECT_EQ(get16(kSpeed), c.speed_after);
        EXPECT_EQ(get16(kSwingStep), c.step_after);
        // The angle takes the new speed, not the old one, and wraps at 16 bits.
        EXPECT_EQ(get16(kAngle), (c.angle + c.speed_after) & 0xFFFF);
    }
}

} // namespace
} // namespace stg_l_test
