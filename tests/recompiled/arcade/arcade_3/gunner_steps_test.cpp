// The hopping gunner's steps: the draw step's shadow, trail and queueing,
// the pose step's rules, sweep, hop and slide, and the wreck's roll, tumble,
// bounce and landing.
#include "tests/recompiled/arcade/arcade_3/gunner_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(230), kRun = 0x060B799C, kEntry = 0x060C1BB4;
constexpr u32 kHopShadow = 0x06040A34, kShadow = 0x06040904, kOnScreen = 0x0604ADD2, kTrail = 0x06044F86,
              kQueue = 0x0600E352, kAlong = 0x060423E0, kLaunch = 0x06040CE2, kDecayY = 0x0601502E,
              kDecayX = 0x06014FFA, kFragment = 0x0602826E, kPlace = 0x06013728;

class GunnerSteps : public GunnerTest {
  protected:
    void SetUp() override {
        GunnerTest::SetUp();
        // The hop shadow takes a fifth argument, which a Call has no room for. It is recorded
        // separately and read back through g_fifths.
        record_fifth<kHopShadow>();
        record<kShadow, kOnScreen, kTrail, kQueue, kAlong, kLaunch, kDecayY, kDecayX, kFragment,
               kPlace>();
        put32(kSlot + 0xBC, kRun);
        put32(0x060BD9B4, kEntry);
    }
    // The calls are cleared before every step, so counts and indices after a loop describe its
    // last step only. Several tests below rely on this to tell in which step a call was made.
    void step(SH2Fn fn) {
        g_calls.clear();
        routine(fn, kSlot);
    }
    u32 pattern() const { return get16(kSlot + 20); }
    i32 vx() const { return i32(get32(kSlot + 64)); }
};

TEST_F(GunnerSteps, draw_step_places_the_shadow_trails_and_queues_both) {
    // The hop shadow needs both a height and phase 1; a wreck in phase 2 gets the plain shadow
    // even in the air. The trail depends on the on-screen answer being 0. Its speed changes sign
    // between the script values 0x02FF and 0x0300. Flag 0x8000 leaves only the enemy's own record
    // in the queue.
    struct Case {
        u32 height, phase, onscreen;
        u16 script, flags;
        bool hop_shadow, trail;
        u32 speed, queued;
    } cases[] = {
        {0, 1, 0, 0x0300, 0, false, true, 0xFFFFFC00, 2},     {0x10000, 1, 0, 0x02FF, 0, true, true, 0x400, 2},
        {0x10000, 2, 0, 0x8000, 0, false, true, 0x400, 2},    {0, 1, 0xFFFFFFFF, 0, 0, false, false, 0, 2},
        {0, 1, 0, 0, 0x8000, false, true, 0x400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.height << " " << c.phase << " " << c.script);
        SetUp();
        put32(kSlot + 84, c.height);
        put8(kSlot + 2, c.phase);
        put16(kSlot + 0x74, c.script);
        put16(kSlot + 0x70, c.flags);
        g_answers[kOnScreen] = c.onscreen;
        step(p_arcade_3::f_060E52E0);
        if (c.hop_shadow) {
            EXPECT_EQ(only(kHopShadow).at(0), (Call{kHopShadow, kSlot, 0, 46, 4}));
            EXPECT_EQ(g_fifths[kHopShadow], std::vector<u32>{3}) << "the y offset";
        } else {
            EXPECT_EQ(only(kShadow).at(0), (Call{kShadow, kSlot, 0, 2, 2}));
        }
        const std::vector<Call> trail = only(kTrail);
        ASSERT_EQ(trail.size(), c.trail ? 1u : 0u);
        if (c.trail) {
            EXPECT_EQ(trail[0], (Call{kTrail, kSlot, c.speed, kSlot + 122, 0x060EAF18}));
        }
        const std::vector<Call> queued = only(kQueue);
        ASSERT_EQ(queued.size(), c.queued);
        // With two records, the one that offset 0xBC points to goes in first and the enemy's own
        // second.
        if (c.queued == 2) {
            EXPECT_EQ(queued[0].r4, kRun);
        }
        EXPECT_EQ(queued.back().r4, kSlot + 16) << "the enemy's own record last";
    }
}

TEST_F(GunnerSteps, pose_rules_pick_the_facing_pattern) {
    // A pattern covers 0x800 of heading, counted from 1 and divided towards zero as a signed
    // value. 0xF900 is -0x700, which gives 0 and so pattern 1; 0xF800 is -0x800, which gives -1
    // and wraps to 32. Rule 0x300 looks the opposite way, 16 patterns on, and rule 0xE00 shows 17
    // whatever the heading.
    struct Case {
        u16 rule, heading;
        u32 pattern;
    } cases[] = {{0x100, 0x0700, 1}, {0x100, 0xF900, 1}, {0x100, 0x0800, 2}, {0x100, 0xF800, 32},
                 {0x100, 0x8000, 17}, {0x300, 0, 17},     {0x300, 0x8000, 1}, {0xE00, 0x1234, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.rule << " " << c.heading);
        SetUp();
        put16(kSlot + 0x74, c.rule);
        put16(kSlot + 0x5E, c.heading);
        step(p_arcade_3::f_060E5388);
        EXPECT_EQ(pattern(), c.pattern);
        // These rules only choose a pattern; a velocity call here would mean that a standing rule
        // had started to move the gunner.
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(GunnerSteps, moving_rules_end_in_the_velocity_along_the_turned_heading) {
    put16(kSlot + 0x74, 0x200);
    put16(kSlot + 0x5E, 0x2000);
    put16(kSlot + 0x58, 0xFF00);
    step(p_arcade_3::f_060E5388);
    EXPECT_EQ(pattern(), 5u);
    ASSERT_EQ(g_calls.size(), 1u);
    // The angle passed is the negated heading turned by half a circle, left as a full 32-bit
    // value. The speed word 0xFF00 is sign-extended to 0xFFFFFF00, so a negative speed stays
    // negative.
    EXPECT_EQ(given(g_calls[0], 3), (Call{kAlong, kSlot + 64, u32(-0x2000 - 0x8000), 0xFFFFFF00, 0}));
}

// Each step changes the x speed by 0x1999, and bit 7 of the rule word holds the direction. The
// patterns change after the 8th and the 17th step, which are indices 7 and 16 in the list.
TEST_F(GunnerSteps, sweep_goes_out_26_steps_and_back_to_rest) {
    put16(kSlot + 0x74, 0x10);
    std::vector<u32> patterns;
    for (int k = 1; k <= 26; k++) {
        step(p_arcade_3::f_060E5388);
        EXPECT_EQ(vx(), 0x1999 * k) << k;
        patterns.push_back(pattern());
    }
    EXPECT_EQ(patterns[7], 36u);
    EXPECT_EQ(patterns[8], 37u);
    EXPECT_EQ(patterns[16], 37u);
    EXPECT_EQ(patterns[17], 38u);
    EXPECT_EQ(get16(kSlot + 0x74), 0x90u) << "bit 7 toggled at the limit";
    for (int k = 0; k < 26; k++)
        step(p_arcade_3::f_060E5388);
    EXPECT_EQ(vx(), 0);
    EXPECT_EQ(pattern(), 36u);
    // The word at 0x8C becoming 1 together with a cleared rule marks a finished movement; the hop
    // below ends in the same way.
    EXPECT_EQ(get16(kSlot + 0x8C), 1u);
    EXPECT_EQ(get16(kSlot + 0x74), 0u);
}

TEST_F(GunnerSteps, hop_crouches_launches_and_lands) {
    put16(kSlot + 0x74, 0x20);
    g_answers[kLaunch] = 0x00030000;
    std::vector<u32> patterns;
    // Four patterns are held for three steps each, and the 13th step launches. As step() clears
    // the calls, the launch found afterwards must come from that last step.
    for (int k = 0; k < 13; k++) {
        step(p_arcade_3::f_060E5388);
        patterns.push_back(pattern());
    }
    EXPECT_EQ(patterns, (std::vector<u32>{39, 39, 39, 40, 40, 40, 41, 41, 41, 42, 42, 42, 39}));
    EXPECT_EQ(get16(kSlot + 0x7E), 16u);
    EXPECT_EQ(only(kLaunch).at(0).r4, 0x00200000u);
    // The speed returned by the launch routine is stored as the vertical speed. The 0x6000 beside
    // it is what every airborne step takes from y.
    EXPECT_EQ(get32(kSlot + 72), 0x00030000u);
    EXPECT_EQ(get32(kSlot + 76), 0x00006000u);
    // Bit 7 added to rule 0x20 means that the gunner is in the air, and the loop below runs until
    // the landing clears it.
    EXPECT_EQ(get16(kSlot + 0x74), 0xA0u);
    put32(kSlot + 56, 0x01000000);
    // The x speed is given a value of its own so that the landing can be seen to clear it.
    put32(kSlot + 64, 0x5555);
    int frames = 0;
    while ((get16(kSlot + 0x74) & 0x80) && frames < 100) {
        const u32 y = get32(kSlot + 56);
        step(p_arcade_3::f_060E5388);
        frames++;
        if (get16(kSlot + 0x74) & 0x80) {
            EXPECT_EQ(get32(kSlot + 56), y - 0x6000);
            // The pattern follows the whole units of the height, one pattern for every 32 of them:
            // a height of 0x00280000 is 40 units and would give 44.
            EXPECT_EQ(pattern(), u32(43 + i16(get32(kSlot + 84) >> 16) / 32));
        } else {
            EXPECT_EQ(get32(kSlot + 56), y) << "the landing frame leaves y";
        }
    }
    EXPECT_EQ(pattern(), 43u);
    EXPECT_EQ(vx(), 0);
    EXPECT_EQ(get16(kSlot + 0x8C), 1u);
    EXPECT_EQ(get16(kSlot + 0x74), 0u);
}

TEST_F(GunnerSteps, slide_reaches_its_limit_in_29_frames_and_stays) {
    for (u16 sign : {0, 0x80}) {
        SCOPED_TRACE(sign);
        SetUp();
        put16(kSlot + 0x74, 0xF00 | sign);
        // The limit 0x2E655 is 29 times 0x1999, so the remaining 11 of the 40 steps must leave the
        // speed where it is. Bit 7 of the rule selects the negative side.
        for (int k = 0; k < 40; k++)
            step(p_arcade_3::f_060E5388);
        EXPECT_EQ(vx(), sign ? -0x2E655 : 0x2E655);
        EXPECT_EQ(pattern(), sign ? 34u : 38u);
    }
    SetUp();
    // Rule 0xFFF keeps the pattern it finds. The halting rule after it runs without a new SetUp(),
    // so the 7 has to survive both steps.
    put16(kSlot + 0x74, 0xFFF);
    put16(kSlot + 20, 7);
    step(p_arcade_3::f_060E5388);
    EXPECT_EQ(pattern(), 7u);
    put16(kSlot + 0x74, 0x050);
    put32(kSlot + 64, 0x1234);
    step(p_arcade_3::f_060E5388);
    EXPECT_EQ(vx(), 0) << "actions 4-7 halt";
    EXPECT_EQ(pattern(), 7u);
}

TEST_F(GunnerSteps, wreck_rolls_to_its_limit_and_picks_its_pattern) {
    // The roll continues at a screen position of 99 and stops at 100 or -100, where the speed
    // becomes 0 and the timer is cut from 5 to 1. Bit 0x10 chooses the direction. A wreck without
    // a kind bit tumbles when one of bits 0-1 is set and otherwise shows a fixed pattern.
    struct Case {
        u16 flags, screen_x;
        i32 vx;
        u32 pattern, timer;
    } cases[] = {
        {0x1010, 99, 0x1999, 4, 5},      // tumbling forwards from phase 0
        {0x1010, 100, 0, 0, 1},          // the limit: nothing else changes
        {0x0010, 0, 0x1999, 38, 5},      // kind 0, bits 0-1 clear: fixed pattern
        {0x0000, 0, -0x1999, 34, 5},
        {0x0000, 0xFF9C, 0, 0, 1},       // -100
        {0x2010, 200, 0, 0, 5},          // kind 0x2000: no roll, no limit
        {0x0011, 0, 0x1999, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.screen_x);
        SetUp();
        put16(kSlot + 0x70, c.flags);
        put16(kSlot + 28, c.screen_x);
        put16(kSlot + 0x72, 5);
        // This draw is too high for a bounce, whereas the bounce test below starts with
        // 0x07FFFFFF. One draw per step shows that the question was asked and answered with no.
        g_randoms = {0xFFFFFFFF};
        step(p_arcade_3::f_060E5742);
        EXPECT_EQ(vx(), c.vx);
        EXPECT_EQ(pattern(), c.pattern);
        EXPECT_EQ(get16(kSlot + 0x72), c.timer);
        EXPECT_EQ(count(kDecayY), 1u);
        EXPECT_EQ(count(kRandom), 1u) << "no bounce";
    }
}

TEST_F(GunnerSteps, tumbles_skip_their_jump_points) {
    put16(kSlot + 0x70, 0x1010 | 0x100); // airborne: no roll step, no bounce
    put32(kSlot + 72, 0x7FFF0000);
    put32(kSlot + 84, 0x10000000);
    std::vector<u32> forwards;
    for (int k = 0; k < 22; k++) {
        step(p_arcade_3::f_060E5742);
        forwards.push_back(pattern());
        put32(kSlot + 72, 0x01000000);
    }
    // The tumble does not run through all patterns in turn: after 15 it jumps to 20, and from
    // there to 23.
    EXPECT_EQ(forwards, (std::vector<u32>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 23, 24, 25, 26, 27, 28, 29,
                                          30, 31}));
    SetUp();
    put16(kSlot + 0x70, 0x1000 | 0x100);
    put16(kSlot + 0x7E, 0x0E00);
    put32(kSlot + 72, 0x01000000);
    put32(kSlot + 84, 0x10000000);
    std::vector<u32> backwards;
    for (int k = 0; k < 22; k++) {
        step(p_arcade_3::f_060E5742);
        backwards.push_back(pattern());
    }
    // Backwards the jumps lie elsewhere, from 3 to 26 and from 20 to 15. The last step thus
    // returns to the pattern of the second.
    EXPECT_EQ(backwards, (std::vector<u32>{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 26, 25, 24, 23, 22, 21,
                                           20, 15}));
}

TEST_F(GunnerSteps, wreck_bounces_then_lands_and_tumbles) {
    put16(kSlot + 0x70, 0x0010);
    put32(0x060E7D88, 0x11111111);
    put32(0x060E7D88 + 32, 0x22222222);
    // The first draw allows the bounce and the second sets its height: 0xFFFFFFFF adds 47 units to
    // a base of 16, so the launch is asked for 63.
    g_randoms = {0x07FFFFFF, 0xFFFFFFFF};
    g_answers[kLaunch] = 0x00020000;
    step(p_arcade_3::f_060E5742);
    // Bit 0x100 marks the wreck as airborne. Its height is still 0 in this step, since the launch
    // only sets the speed.
    EXPECT_EQ(get16(kSlot + 0x70), 0x0110u);
    EXPECT_EQ(only(kLaunch).at(0).r4, 0x00100000u + 0x002F0000u);
    EXPECT_EQ(get32(kSlot + 72), 0x00020000u);
    EXPECT_EQ(get32(kSlot + 84), 0u);
    const std::vector<Call> spawn = only(kFragment);
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0].r6, 0x140u);
    EXPECT_EQ(spawn[0].r7, 64u);
    EXPECT_EQ(get32(kStack - 36 - 16), 0x11111111u) << "the record's copy on the stack";
    // Airborne until the height is back at 0, then the landing.
    put32(kEntry + 52, 0xFFFFFFF9);
    put32(kSlot + 68, 0x100);
    int frames = 0;
    while ((get16(kSlot + 0x70) & 0x100) && frames < 100) {
        step(p_arcade_3::f_060E5742);
        frames++;
    }
    EXPECT_EQ(count(kDecayX), 1u);
    EXPECT_EQ(count(kPlace), 1u);
    EXPECT_EQ(get32(kSlot + 68), 0x102u) << "a third of -7 is -2";
    // Landing clears the airborne bit and sets 0x1000, so a wreck that had no kind goes on as a
    // tumbling one.
    EXPECT_EQ(get16(kSlot + 0x70), 0x1010u);
    EXPECT_EQ(count(kRandom), 0u);
}

} // namespace
