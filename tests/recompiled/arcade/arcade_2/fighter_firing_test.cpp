// The enemy fighter's firing cycle: its delay, the cone test with its plain
// difference, and the states from waiting through a volley to the re-arm.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kSlot = slot_at(40), kRecord = 0x060A1000;
constexpr u32 kPartSpawn = 0x0602EFC0, kPointStep = 0x06014570;
constexpr u32 kVolleyList = 0x060ED730;
// The lower 36 bytes hold the copy of the volley list, and the word just below them takes the
// stack argument of the spawn call.
constexpr u32 kFrame = kStack - 24 - 36;
// 215.0 in 16.16 and the next value above it, so the range test has to separate them by a single
// unit.
constexpr u32 kFar = 0x00D70001, kNear = 0x00D70000;

class FighterFiring : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kPhaseStep, kPartSpawn, kPointStep>();
        put8(kSlot, 1);
        put32(kSlot + 0xBC, kRecord);
        put32(kSlot + 0x4C, kFar);
    }
    void call() { handler(p_arcade_2::f_060E5EA8, kSlot); }
    // The high byte is carried along unchanged. Bits 4 to 7 hold the firing state: 0 waiting, 0x10
    // opening, 0x20 braking, 0x30 firing, 0x40 closing. The low nibble is the progress of a
    // steering manoeuvre.
    u32 mode() const { return get16(kSlot + 0x74); }
};

TEST_F(FighterFiring, delay_counts_down_as_a_byte_and_a_delay_of_one_lets_the_call_go_on) {
    // The delay drops by one before it is tested, so 1 becomes 0 and passes in the same call,
    // while 0x80 becomes 0x7F and holds. A nonzero low nibble in the mode prevents opening even
    // with no delay left, yet the delay still counts down, as the last row shows.
    struct Case {
        u32 delay, mode, left;
        bool opens;
    } cases[] = {
        {0, 0x0100, 0, true},    {1, 0x0100, 0, true},     {2, 0x0100, 1, false},
        {0x80, 0x0100, 0x7F, false}, {0, 0x0111, 0, false}, {1, 0x0011, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.delay << " " << std::hex << k.mode);
        SetUp();
        put8(kSlot + 0x96, k.delay);
        put16(kSlot + 0x74, k.mode);
        put16(kSlot + 0x5E, 0x1000);
        g_aims = {0x1000, 0x1000};
        call();
        EXPECT_EQ(get8(kSlot + 0x96), k.left);
        EXPECT_EQ(mode(), k.opens ? k.mode + 0x10 : k.mode);
        EXPECT_EQ(get16(kSlot + 0x7E), k.opens ? 0x800u : 0u);
        // Only a delay still running has to end the call before anything is asked. The rows held
        // back by their mode make no claim about calls.
        if (!k.opens && k.left != 0) { EXPECT_TRUE(g_calls.empty()); }
        TearDown();
    }
}

TEST_F(FighterFiring, waiting_opens_only_inside_the_cone_and_beyond_the_range_or_with_the_option) {
    // The first answer only picks the side: if it lies below the heading, the heading minus the
    // second answer is tested, otherwise the reverse. The signed result must be under 0x2000. Row
    // four gives 0x1000 - 0xF100, which is negative and passes. Row five gives 0x1000 + 0x1000 =
    // 0x2000 and fails, although the first answer is only 0x1000 away.
    struct Case {
        u32 heading, first, second, distance, options;
        bool opens;
    } cases[] = {
        {0x7F00, 0xFFFF8000, 0xFFFF8000, kFar, 0, false}, // 0xFF00 apart: no wrap at half a turn
        {0x0000, 0x2000, 0x2000, kFar, 0, false},         // exactly an eighth: outside
        {0x0000, 0x1F00, 0x1F00, kFar, 0, true},
        {0x1000, 0xFFFF0000 | 0xE000, 0xF100, kFar, 0, true}, // behind: heading minus the second answer
        {0x1000, 0x0000, 0xFFFFF000, kFar, 0, false},     // the second answer decides
        {0x0000, 0x0000, 0x0000, kNear, 0, false},
        {0x0000, 0x0000, 0x0000, kNear, 0x10, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.heading << " " << k.first << " " << k.second);
        SetUp();
        put16(kSlot + 0x5E, k.heading);
        put32(kSlot + 0x4C, k.distance);
        put16(kSlot + 0x78, k.options);
        g_aims = {k.first, k.second};
        call();
        EXPECT_EQ(mode(), k.opens ? 0x10u : 0u);
        // Both aims are asked even where the distance alone rules out opening.
        ASSERT_EQ(order(), (std::vector<u32>{kAim, kAim}));
        EXPECT_EQ(g_calls[0].r4, kRecord);
        EXPECT_EQ(g_calls[1].r4, kRecord);
        EXPECT_EQ(get16(kSlot + 0x14), 0u) << "leaving the wait shows no new pattern";
        TearDown();
    }
}

TEST_F(FighterFiring, opening_steps_the_phase_and_slows_without_going_below_zero) {
    // The pattern is the phase answer plus one, and pattern 17 ends the opening. The speed loses 8
    // per call: 100 becomes 92, 5 stops at 0, and 0xFFF0, which is -16, is raised to 0 as well.
    struct Case {
        u32 phase, speed, pattern, speed_after, mode_after;
    } cases[] = {{9, 100, 10, 92, 0x10}, {16, 5, 17, 0, 0x20}, {16, 0xFFF0, 17, 0, 0x20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase);
        SetUp();
        put16(kSlot + 0x74, 0x10);
        put16(kSlot + 0x58, k.speed);
        g_answers[kPhaseStep] = k.phase;
        call();
        ASSERT_EQ(order(), std::vector<u32>{kPhaseStep});
        EXPECT_EQ(given(g_calls[0], 3), (Call{kPhaseStep, kSlot + 0x7E, 0x100, 17, 0}));
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        EXPECT_EQ(get16(kSlot + 0x58), k.speed_after);
        EXPECT_EQ(mode(), k.mode_after);
        TearDown();
    }
}

TEST_F(FighterFiring, braking_closes_near_lets_a_negative_speed_stand_and_ends_the_veer_outside_the_cone) {
    // Braking takes 32 off the speed: 0x200 becomes 0x1E0 and 16 becomes -16, stored as 0xFFF0.
    // Only a speed already negative on entry is set to 0, so the -16 can stand for one call. The
    // near row leaves the speed alone.
    struct Case {
        u32 distance, speed, aim, speed_after, mode_after, aims;
        bool veer_ended;
    } cases[] = {
        {kNear, 0x200, 0, 0x200, 0x40, 0, false},   // close without firing
        {kFar, 0x200, 0, 0x1E0, 0x20, 0, false},    // still too fast to look
        {kFar, 16, 0, 0xFFF0, 0x30, 2, false},      // -16 for this call; inside the cone: fire
        {kFar, 0xFFF0, 0, 0, 0x30, 2, false},       // a negative speed is set to 0
        {kFar, 16, 0x4000, 0xFFF0, 0x20, 2, true},  // outside the cone: keep braking
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.distance << " " << k.speed << " " << k.aim);
        SetUp();
        put16(kSlot + 0x74, 0x20);
        put32(kSlot + 0x4C, k.distance);
        put16(kSlot + 0x58, k.speed);
        // With every bit set beforehand, clearing the veer bit 0x400 alone shows as 0xFBFF.
        put16(kSlot + 0x70, 0xFFFF);
        put16(kSlot + 0x80, 0x0300);
        g_aims = {k.aim, k.aim};
        call();
        EXPECT_EQ(get16(kSlot + 0x58), k.speed_after);
        EXPECT_EQ(mode(), k.mode_after);
        EXPECT_EQ(count(kAim), k.aims);
        // Closing starts from phase 0x1000, which is pattern 17, and steps back from there.
        EXPECT_EQ(get16(kSlot + 0x7E), k.mode_after == 0x40 ? 0x1000u : 0u);
        EXPECT_EQ(get16(kSlot + 0x80), k.veer_ended ? 1u : 0x0300u);
        EXPECT_EQ(get16(kSlot + 0x70), k.veer_ended ? 0xFBFFu : 0xFFFFu);
        TearDown();
    }
}

TEST_F(FighterFiring, firing_launches_from_the_frame_copy_recoils_and_counts_the_volley) {
    // The volley word holds four nibbles, from the top: counter, interval, volleys fired, limit.
    // Counter equal to interval fires, clears the counter and adds 0x10, so 0x3302 becomes 0x0312.
    // Otherwise the counter alone rises, 0x1302 to 0x2302. In 0x00FF the fired nibble overflows,
    // 0x00FF + 0x10 = 0x010F, which leaves an interval of 1 and 0 fired, so firing goes on.
    struct Case {
        u32 volley, spawned, volley_after, mode_after;
        bool fires;
    } cases[] = {
        {0x3302, 1, 0x0312, 0x30, true},  // counter equals interval: volley
        {0x0000, 1, 0x0010, 0x40, true},  // interval 0, limit 0: one volley closes
        {0x0000, 0, 0x0010, 0x40, true},  // no free slot: no recoil, the volley still counts
        {0x1302, 1, 0x2302, 0x30, false}, // counter behind: raised only
        {0x1331, 1, 0x2331, 0x40, false}, // fired already above the limit: closes without a volley
        {0x00FF, 1, 0x0100 | 0x000F, 0x30, true}, // limit 15: fired wraps and carries into the interval
        {0xF302, 1, 0x0302, 0x30, false}, // the counter's carry out of the word is lost
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.volley);
        SetUp();
        // Nine different longs, so that one left out of the copy or put in the wrong place shows.
        for (u32 i = 0; i < 36; i += 4)
            put32(kVolleyList + i, 0x11110000 + i);
        put16(kSlot + 0x74, 0x0130);
        put16(kSlot + 0x7A, k.volley);
        put16(kSlot + 0x5E, 0x9000);
        g_answers[kPartSpawn] = k.spawned;
        call();
        EXPECT_EQ(get16(kSlot + 0x7A), k.volley_after);
        EXPECT_EQ(mode(), 0x0100 + k.mode_after);
        EXPECT_EQ(get16(kSlot + 0x7E), k.mode_after == 0x40 ? 0x1000u : 0u);
        if (!k.fires) {
            EXPECT_TRUE(g_calls.empty());
            TearDown();
            continue;
        }
        ASSERT_GE(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0], (Call{kPartSpawn, kSlot, kFrame, 0xFFFF9000, 0x100}));
        EXPECT_EQ(get32(kFrame - 4), 64u) << "the searched count rides on the stack";
        for (u32 i = 0; i < 36; i += 4)
            EXPECT_EQ(get32(kFrame + i), 0x11110000 + i);
        if (k.spawned != 0) {
            // The recoil points against the heading: 0xFFFF9000 less half a turn, 0x8000, is
            // 0xFFFF1000.
            EXPECT_EQ(g_calls.at(1), (Call{kPointStep, kSlot + 0x34, 0xFFFF1000, 0x500, 0x100}));
        } else {
            EXPECT_EQ(g_calls.size(), 1u);
        }
        TearDown();
    }
}

TEST_F(FighterFiring, closing_to_pattern_nine_ends_the_cycle_and_re_arms) {
    // The high byte of the cycles word counts down and stops at 0; the low byte is kept. ORing
    // interval 3 into counter 0 makes them equal, the condition for a volley, so the next cycle
    // need not count up first. In the second row 2 | 5 gives 7.
    struct Case {
        u32 phase, cycles, cycles_after, volley, volley_after, mode_after;
    } cases[] = {
        {8, 0x0201, 0x0101, 0x0332, 0x3302, 0x0200}, // interval ORed into the counter, fired cleared
        {8, 0x0001, 0x0001, 0x2532, 0x7502, 0x0200}, // no cycles left to count
        {9, 0x0201, 0x0201, 0x0332, 0x0332, 0x0240}, // pattern 10: still closing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase);
        SetUp();
        put16(kSlot + 0x74, 0x0240);
        put16(kSlot + 0x7C, k.cycles);
        put16(kSlot + 0x7A, k.volley);
        put16(kSlot + 0x7E, 0x0900);
        put8(kSlot + 0x97, 0x2A);
        g_answers[kPhaseStep] = k.phase;
        call();
        EXPECT_EQ(given(g_calls.at(0), 3), (Call{kPhaseStep, kSlot + 0x7E, 0xFF00, 17, 0}));
        EXPECT_EQ(get16(kSlot + 0x14), k.phase + 1);
        EXPECT_EQ(get16(kSlot + 0x7C), k.cycles_after);
        EXPECT_EQ(get16(kSlot + 0x7A), k.volley_after);
        EXPECT_EQ(mode(), k.mode_after);
        const bool ended = k.mode_after == 0x0200;
        EXPECT_EQ(get16(kSlot + 0x7E), ended ? 0u : 0x0900u);
        // The byte at 0x97 is the reload value for the delay at 0x96.
        EXPECT_EQ(get8(kSlot + 0x96), ended ? 0x2Au : 0u);
        TearDown();
    }
}

TEST_F(FighterFiring, outside_combat_each_call_polls_once_per_call_it_makes) {
    // There is no SetUp between the two halves, so the ticks add up: spawn and recoil make 2, the
    // two aims bring them to 4. The mode is written again before the second call because a volley
    // with limit 0 leaves the fighter closing.
    put16(kSlot + 0x74, 0x30);
    g_answers[kPartSpawn] = 1;
    call();
    EXPECT_EQ(ticks(), 2);
    put16(kSlot + 0x74, 0x00);
    call();
    EXPECT_EQ(ticks(), 4) << "the cone test asks twice";
}

} // namespace
