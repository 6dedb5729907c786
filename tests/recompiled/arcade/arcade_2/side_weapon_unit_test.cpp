// The side weapon unit: its set-up with its ring parts, its end by the pool
// or by the parent's order, the ring and the report count, the explosion
// sequence with its blasts, and its three kinds of volleys.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kEffect = slot_at(330);
// kPresence holds one byte for each player. kPlayers holds 12 bytes for each, with y at +4, so
// player 2's y is read at kPlayers + 16.
constexpr u32 kPresence = 0x060BD9C0, kPlayers = 0x060BD9CC;

// Each test prepares the part and its parent, calls the handler and then reads the recorded calls
// and both slots. The byte at kPart + 2 is the unit's state: 0 runs the set-up, 2 the explosion
// sequence, and 3 is left after the second blast.
class SideUnit : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        stand_in(kPhaseStep, phase_step_stand_in);
        in_phase(1);
        put16(kParentSlot + 0x92, 50);
        // The part's pool must be above zero here, because a zero at +0x92 outside the set-up ends
        // the unit. Only the test of the end and the test of the set-up replace it.
        put16(kPart + 0x92, 40);
        put32(kPart + 0x4C, 0xFFF00000); // the left unit
        put32(kProgress, 0x60);          // level 3
    }
    void call() { PartsTest::call(p_arcade_2::f_060E2F68); }
    // The sign of the long at +0x4C picks the side: 0xFFF00000 is -16.0 and means left, 0x00100000
    // is +16.0 and means right. Call this after SetUp, which puts the left value back.
    void right() { put32(kPart + 0x4C, 0x00100000); }
};

TEST_F(SideUnit, set_up_clears_the_unit_and_spawns_its_ring_parts_without_firing) {
    put8(kPart + 2, 0);
    put16(kPart + 0x92, 9);
    put16(kPart + 0x80, 0x1234);
    // The parent's low byte has all its firing bits set, so a set-up that went on into the firing
    // step would add more kLinked calls than the single one for the ring.
    put16(kParentSlot + 0x74, 0x00FF);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kLinked}));
    EXPECT_EQ(the(kLinked), (Call{kLinked, kPart, 0x060ED114, 0, 0xD0}));
    // Call holds only r4 to r7, so an argument passed on the stack is recorded apart, in
    // g_stack_longs.
    EXPECT_EQ(g_stack_longs, (std::vector<u32>{0xFFFF8030}));
    EXPECT_EQ(get8(kPart), 0x99u);
    EXPECT_EQ(get8(kPart + 2), 1u);
    EXPECT_EQ(get16(kPart + 0x92), 0u);
    EXPECT_EQ(get16(kPart + 0x80), 0u);
}

TEST_F(SideUnit, its_end_by_the_pool_scores_and_by_the_parents_order_does_not) {
    // A spent pool ends the unit with an award, while bit 13 of the parent's command ends it with
    // the pool still at 40 and no award. Both commands carry bit 5, which lets a timed volley go
    // out, and bit 3, which the end must clear.
    const struct {
        const char* why;
        u32 pool, command;
        bool award;
    } cases[] = {
        {"pool spent", 0, 0x0028, true},
        {"parent orders the end", 40, 0x2028, false},
    };
    for (const auto& c : cases) {
        // The framework runs SetUp once per test, so each case calls it again to start from fresh
        // memory and empty records, and closes with its own TearDown.
        SetUp();
        put16(kPart + 0x92, c.pool);
        put16(kParentSlot + 0x74, c.command);
        put16(kParentSlot + 0x78, 1);
        call();
        EXPECT_EQ(count(kAward), c.award ? 1u : 0u) << c.why;
        if (c.award) { EXPECT_EQ(the(kAward).r5, 50000u); }
        EXPECT_EQ(get16(kPart + 0x92), 0u) << c.why;
        // Only bit 3 goes: 0x0028 becomes 0x0020 and 0x2028 becomes 0x2020, so the order itself
        // stays in the parent's command.
        EXPECT_EQ(get16(kParentSlot + 0x74), c.command & 0xFFF7) << c.why;
        // The parent counts its lost units at +0x78, and both kinds of end raise that count, here
        // from 1 to 2.
        EXPECT_EQ(get16(kParentSlot + 0x78), 2u) << c.why;
        EXPECT_EQ(get8(kPart + 2), 2u) << c.why;
        EXPECT_EQ(count(kLinked), 1u) << c.why << ": the firing step runs in that frame";
        EXPECT_EQ(count(kPhaseStep), 0u) << c.why;
        TearDown();
    }
}

TEST_F(SideUnit, the_ring_turns_while_not_held_and_four_reports_clear_the_attack_bit_while_no_unit_is_lost) {
    // Four reports reset the count to 0 in either case, but bit 3 of the command (0x0108 to
    // 0x0100) is cleared only while the parent's lost count is 0. Three reports change nothing. A
    // hold of 0xFFFF stops the ring but not the report check.
    const struct {
        u32 hold, reports, destroyed;
        u32 steps, reports_after, command_after;
    } cases[] = {
        {0, 4, 0, 1, 0, 0x0100},
        {0xFFFF, 4, 1, 0, 0, 0x0108},
        {0, 3, 0, 1, 3, 0x0108},
    };
    for (const auto& c : cases) {
        SetUp();
        put16(kPart + 0x70, c.hold);
        put16(kPart + 0x7C, c.reports);
        put16(kParentSlot + 0x78, c.destroyed);
        put16(kParentSlot + 0x74, 0x0108);
        put16(kPart + 0x80, 0x1FC0);
        call();
        EXPECT_EQ(count(kPhaseStep), c.steps);
        if (c.steps) {
            // Putting the recorded r7 into the expected Call leaves that register unchecked. The
            // same form is used wherever a callee's argument is of no interest.
            EXPECT_EQ(the(kPhaseStep), (Call{kPhaseStep, kPart + 0x80, 64, 32, the(kPhaseStep).r7}));
            EXPECT_EQ(get16(kPart + 0x80), 0u) << "0x2000 wraps to 0";
        }
        EXPECT_EQ(get16(kPart + 0x7C), c.reports_after);
        EXPECT_EQ(get16(kParentSlot + 0x74), c.command_after);
        TearDown();
    }
}

TEST_F(SideUnit, the_left_units_sequence_spawns_22_explosions_and_blasts_at_60_and_90) {
    put8(kPart + 2, 2);
    put32(kPart + 0x34, 0x01000000);
    put32(kPart + 0x38, 0x02000000);
    put32(kPart + 0x3C, 0x00300000);
    g_answers[kSearch] = kEffect;
    put32(kParentSlot + 0xA4, 0xFFFE0000);
    put32(kParentSlot + 0xB0, 0x1000);
    put16(kParentSlot + 0x5C, 0x0500);
    std::vector<int> blasts;
    size_t explosions = 0;
    for (int f = 1; f <= 92; f++) {
        g_calls.clear();
        // The two values test the mask: bit 22 alone must count as 0 and bits 0 to 21 as 0x3FFFFF.
        // With 0x200000 taken off, the offsets are the two ends of the range, -0x200000 for x and
        // +0x1FFFFF for y.
        g_randoms = {0x00400000, 0x003FFFFF};
        call();
        explosions += count(kSearch);
        if (count(kBlasts)) {
            blasts.push_back(f);
            EXPECT_EQ(the(kBlasts), (Call{kBlasts, kPart + 0x10, 0x060ED150, 0x140, 64}));
            EXPECT_EQ(the(kSound).r4, 63u);
        }
        if (f == 4) {
            EXPECT_EQ(the(kSearch), (Call{kSearch, 0x0602F9AC, 0x140, 64, the(kSearch).r7}));
            EXPECT_EQ(get32(kEffect + 0x34), 0x01000000u - 0x200000) << "random bits 0-21 only";
            EXPECT_EQ(get32(kEffect + 0x38), 0x02000000u + 0x1FFFFF);
            EXPECT_EQ(get32(kEffect + 0x3C), 0x00300000u);
            EXPECT_EQ(get16(kEffect + 0x70), 0x100u);
        }
        if (f == 60) {
            // The blast adds 0x18000 twice: -0x20000 becomes -0x8000 and then 0x10000. The value
            // between the two is negative, so the long at +0xB0 loses 0x800, although the final
            // value is positive.
            EXPECT_EQ(get32(kParentSlot + 0xA4), 0x10000u);
            EXPECT_EQ(get32(kParentSlot + 0xB0), 0x1000u - 0x800) << "the sign of the value between the two";
            EXPECT_EQ(get16(kParentSlot + 0x5C), 0x0400u);
            EXPECT_EQ(get8(kPart + 2), 2u);
        }
    }
    // One explosion every fourth frame from 4 to 88 makes 22. A 23rd at frame 92 would show that
    // the sequence ran on after the blast at 90.
    EXPECT_EQ(explosions, 22u);
    EXPECT_EQ(blasts, (std::vector<int>{60, 90}));
    // The first blast took 0x100 from 0x0500 and the second adds 0x200, which gives 0x0600.
    EXPECT_EQ(get16(kParentSlot + 0x5C), 0x0600u);
    EXPECT_EQ(get8(kPart + 2), 3u) << "a remnant after its second blast";
}

TEST_F(SideUnit, the_right_unit_blasts_at_75_and_140_and_no_slot_draws_no_random) {
    right();
    put8(kPart + 2, 2);
    // The frame counter is raised before it is compared, so 74 here makes the next call frame 75,
    // and 139 below makes it frame 140.
    put16(kPart + 0x82, 74);
    put32(kParentSlot + 0xA4, 0);
    call();
    EXPECT_EQ(count(kBlasts), 1u);
    EXPECT_EQ(get32(kParentSlot + 0xA4), 0xFFFD0000u) << "two steps of -0x18000";
    EXPECT_EQ(get16(kParentSlot + 0x5C), 0x0100u);
    g_calls.clear();
    put16(kPart + 0x82, 139);
    call();
    // Frame 140 is also a multiple of four, so a search comes before the blast. It finds no slot,
    // and no random call follows it.
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kSearch, kBlasts, kSound}));
    EXPECT_EQ(get8(kPart + 2), 3u);
}

TEST_F(SideUnit, timed_volleys_and_aimed_bursts_follow_the_parents_bits) {
    put16(kParentSlot + 0x74, 0x00A0);
    // Offset 6 is entry 3 in each of the three word tables, which matches the level 3 chosen in
    // SetUp.
    put16(0x060ECFDC + 6, 0x0103);
    put16(0x060ECFEC + 6, 0x0002);
    put16(0x060ECFFC + 6, 2);
    g_aims = {0x4400, 0x4500};
    std::vector<std::pair<int, u32>> volleys;
    for (int f = 0; f < 6; f++) {
        g_calls.clear();
        g_stack_longs.clear();
        call();
        for (const Call& c : g_calls)
            if (c.at == kLinked) volleys.push_back({f, c.r5});
    }
    // The volleys with 0x060ED03C are the timed ones, at frames 0 and 3. Those with 0x060ED06C are
    // the burst, at frames 0 and 2. When both fall due in one frame, the timed one goes first.
    const std::vector<std::pair<int, u32>> expected = {
        {0, 0x060ED03C}, {0, 0x060ED06C}, {2, 0x060ED06C}, {3, 0x060ED03C}};
    EXPECT_EQ(volleys, expected) << "timed every 3 frames, a burst of two every 2";
    EXPECT_EQ(get16(kParentSlot + 0x74), 0x0020u) << "the spent burst takes bit 7 back";
    EXPECT_EQ(get16(kPart + 0x7E), 0u);
}

TEST_F(SideUnit, a_fan_starts_only_for_a_player_above_the_parent_and_sweeps_to_its_end) {
    put32(kParentSlot + 0x38, 0x00100000);
    put16(kParentSlot + 0x74, 0x0001);
    // A fan starts when a present player's y is less than the parent's, compared as signed values,
    // so 0xFFF00000 counts as less than 0x00100000 and an equal y does not. In the case with
    // nobody both y values would pass, so only the presence bytes hold the fan back.
    const struct {
        const char* why;
        u32 p1, y1, p2, y2;
        bool starts;
    } cases[] = {
        {"player 2 below", 0, 0, 1, 0x000F0000, true},
        {"player 1 level", 1, 0x00100000, 0, 0, false},
        {"nobody", 0, 0x00000000, 0, 0x00000000, false},
        {"player 1 not below, player 2 below", 1, 0x00200000, 1, 0xFFF00000, true},
    };
    for (const auto& c : cases) {
        SetUp();
        put32(kParentSlot + 0x38, 0x00100000);
        put16(kParentSlot + 0x74, 0x0001);
        put8(kPresence, c.p1);
        put32(kPlayers + 4, c.y1);
        put8(kPresence + 1, c.p2);
        put32(kPlayers + 16, c.y2);
        call();
        EXPECT_EQ(count(kLinked), c.starts ? 1u : 0u) << c.why;
        // The left unit's angle goes down from 0 by 0x100 in the starting frame, which leaves
        // 0xFF00. A zero here means that no fan is running.
        EXPECT_EQ(get16(kPart + 0x7A), c.starts ? 0xFF00u : 0u) << c.why;
        TearDown();
    }
    SetUp();
    right();
    put16(kParentSlot + 0x74, 0x0001);
    std::vector<u32> angles;
    // A nonzero angle puts the unit in the middle of a sweep, so no player is needed. From 0x0100
    // to 0x7000 there are 111 steps of 0x100, and the limit of 120 only stops a sweep that never
    // returns to 0.
    put16(kPart + 0x7A, 0x0100);
    for (int f = 0; f < 120 && get16(kPart + 0x7A) != 0; f++) {
        g_calls.clear();
        call();
        for (const Call& c : g_calls)
            if (c.at == kLinked) angles.push_back(c.r6);
    }
    // Volleys are 0x400 apart, four steps of 0x100, and 0x7000 / 0x400 is 28.
    EXPECT_EQ(angles.size(), 28u) << "0x400 to 0x7000, a volley every fourth step";
    EXPECT_EQ(angles.front(), 0x400u);
    EXPECT_EQ(angles.back(), 0x7000u);
    EXPECT_EQ(the(kLinked).r5, 0x060ED024u);
}

} // namespace
