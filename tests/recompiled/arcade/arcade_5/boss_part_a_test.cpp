// Boss part A: set-up and records, hidden until a target, stepping and its
// state, sweep orders and their spawns, damage gating and the wreck, and the
// drawing with its pieces on the poses or on the body.
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(217), kBody = slot_at(209);
constexpr u32 kRecords = 0x060B799C + 96 * 40;
// The slot's +112 is 1 in these tests, so the part uses the second 4-byte entry of pair A, at +4.
// Its bytes are the state, the target, the segment mode and the sweep order.
constexpr u32 kPairA = 0x060F135C, kLevel = 0x060F1370;
constexpr u32 kPlace = 0x06013B9E, kRelease = 0x06015792, kDefaults = 0x060E08F6, kHitPoints = 0x06027B5C;
constexpr u32 kReserve = 0x0601562A, kStepper = 0x060E41F0, kPose = 0x060E43EA, kFill = 0x060E4420;
constexpr u32 kSpawn = 0x0602F07E, kDamage = 0x06024826, kNoDamage = 0x06024998, kPoints = 0x06026F26;
constexpr u32 kFragment = 0x0602826E, kFinal = 0x0602EBDC, kProject = 0x0600BEF8, kQueue = 0x0600EE28;
constexpr u32 kShadow = 0x06013894, kOffsets = 0x060E438A, kPiece = 0x060E40EA;

class PartA : public ObjectTest {
  protected:
    // The routines the part calls are replaced by recorders, so the tests see the calls and not
    // their effects. The stepper answers 265, its waiting result, unless a test changes it, and
    // level 3 with body phase 0 leaves damage switched on.
    void SetUp() override {
        ObjectTest::SetUp();
        record<kPlace, kRelease, kDefaults, kHitPoints, kReserve, kStepper, kPose, kFill, kSpawn, kDamage, kNoDamage,
               kPoints, kFragment, kFinal, kProject, kQueue, kShadow, kOffsets, kPiece>();
        g_answers[kReserve] = kRecords;
        g_answers[kStepper] = 265;
        put8(kSlot, 1);
        put32(kSlot + 8, kBody);
        put32(kSlot + 188, kRecords);
        put16(kSlot + 112, 1);
        put32(kLevel, 3);
    }
    // Writing the phase to +2 lets a test enter any phase directly, without playing the ones
    // before it. The call list is emptied, so order() and count() speak of the latest frame.
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E446C, kSlot);
    }
    u32 byte(u32 i) const { return get8(kPairA + 4 + i); }
    void set(u32 i, u32 v) { put8(kPairA + 4 + i, v); }
    size_t count(u32 at) const {
        const std::vector<u32> v = order();
        return size_t(std::count(v.begin(), v.end(), at));
    }
};

TEST_F(PartA, set_up_records_and_hidden_frames_draw_nothing) {
    frame(0);
    EXPECT_EQ(get8(kSlot), 123u);
    EXPECT_EQ(get16(kSlot + 142), 7u);
    EXPECT_EQ(get16(kSlot + 126), 1u);
    EXPECT_EQ(get16(kSlot + 128), 1u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(count(kQueue), 0u);
    frame(1);
    // This is the third of the three 96-byte records; the three kDefaults calls below set up one
    // each.
    EXPECT_EQ(get16(kRecords + 192 + 6), 0x8080u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kReserve, kDefaults, kDefaults, kDefaults}));
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace}));
    set(1, 5);
    frame(2);
    EXPECT_EQ(get8(kSlot + 144), 0x20u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 118), 4u);
    EXPECT_EQ(count(kStepper), 1u);
    EXPECT_EQ(count(kDamage), 1u);
    EXPECT_EQ(count(kQueue), 2u) << "body and image";
}

TEST_F(PartA, ready_reports_state_1_only_on_target) {
    set(1, 10);
    // Only the stepper's 0 sets state 1. Waiting (265) and moving (0xFFFFFFFF) both report 0.
    for (u32 result : {0u, 265u, 0xFFFFFFFFu}) {
        g_answers[kStepper] = result;
        frame(3);
        EXPECT_EQ(byte(0), result == 0 ? 1u : 0u);
    }
}

TEST_F(PartA, sweep_orders_decode_start_reversals_direction_and_period) {
    // The high nibble times 2 is the start, and a set top bit makes the direction -1. In the low
    // nibble the upper two bits count reversals and bit 1 goes to +150. So 0x4E starts at 4 * 2 =
    // 8, with 14 / 4 = 3 reversals and 14 & 2 = 2.
    struct Case {
        u32 order_byte, start, reversals, both, direction;
    } cases[] = {{0x10, 2, 0, 0, 1}, {0x90, 18, 0, 0, 0xFFFF}, {0x80, 16, 0, 0, 0xFFFF},
                 {0x4E, 8, 3, 2, 1}, {0xF1, 30, 0, 0, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order_byte);
        SetUp();
        // The value 0x40 selects the 2-byte entry 2 of the period table. Its 7 goes to both the
        // timer and the period, so the sweep does not act at once.
        put32(0x0608DBA4, 0x40);
        put16(0x060EC1F0 + 4, 7);
        set(1, 3);
        set(3, c.order_byte);
        frame(3);
        EXPECT_EQ(get16(kSlot + 118), c.start);
        EXPECT_EQ(get16(kSlot + 124), c.reversals);
        EXPECT_EQ(get8(kSlot + 150), c.both);
        EXPECT_EQ(get16(kSlot + 122), c.direction);
        EXPECT_EQ(get16(kSlot + 126), 7u);
        EXPECT_EQ(get16(kSlot + 128), 7u);
        EXPECT_EQ(get8(kSlot + 2), 4u);
        EXPECT_EQ(byte(0), 2u);
        EXPECT_EQ(count(kStepper), 0u);
        TearDown();
    }
}

TEST_F(PartA, sweep_spawns_at_each_step_and_turns_at_each_end) {
    set(3, 0x14);
    put16(kSlot + 122, 1);
    put16(kSlot + 124, 1);
    put8(kSlot + 150, 0);
    g_answers[kStepper] = 265;
    frame(5);
    EXPECT_EQ(count(kSpawn), 0u) << "waiting frame";
    EXPECT_EQ(get16(kSlot + 118), 16u);
    // A step taken, 0xFFFFFFFF, is what triggers the spawn; the waiting frame above made none.
    // With +150 at 0 one descriptor is filled.
    g_answers[kStepper] = 0xFFFFFFFF;
    frame(5);
    EXPECT_EQ(count(kSpawn), 1u);
    EXPECT_EQ(count(kFill), 1u);
    for (const Call& call : g_calls)
        if (call.at == kSpawn) { EXPECT_EQ(call.r5, 0x060EECE4u); }
    // A 2 in +150 makes the step fill two descriptors. The stepper's 0 marks the end of the track:
    // with one reversal left the direction flips and the count drops to 0, and the next end goes
    // back to phase 3 and clears the order byte.
    put8(kSlot + 150, 2);
    g_answers[kStepper] = 0;
    frame(5);
    EXPECT_EQ(count(kFill), 2u);
    EXPECT_EQ(get16(kSlot + 122), 0xFFFFu) << "turned at the end";
    EXPECT_EQ(get16(kSlot + 124), 0u);
    frame(5);
    EXPECT_EQ(get8(kSlot + 2), 3u) << "no reversal left";
    EXPECT_EQ(byte(3), 0u);
    EXPECT_EQ(byte(0), 0u);
}

TEST_F(PartA, shot_down_or_shut_down_only_while_damage_is_on) {
    // An answer of 0xFFFFFFFF from kDamage means shot down and scores; target 0xFF shuts the part
    // down without points. Level 2 or body phase 17 switches damage off, and then neither one has
    // any effect.
    struct Case {
        u32 level, body_phase, target;
        u32 damage_answer;
        u32 phase;
        bool points;
    } cases[] = {{3, 0, 5, 0xFFFFFFFF, 6, true},
                 {3, 0, 0xFF, 0, 6, false},
                 {2, 0, 0xFF, 0xFFFFFFFF, 3, false},
                 {3, 17, 0xFF, 0xFFFFFFFF, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.body_phase);
        SetUp();
        put32(kLevel, c.level);
        put8(kBody + 2, c.body_phase);
        set(1, c.target);
        g_answers[kDamage] = c.damage_answer;
        frame(3);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(count(kPoints), c.points ? 1u : 0u);
        EXPECT_EQ(count(kQueue), 2u) << "drawn on that frame";
        TearDown();
    }
}

TEST_F(PartA, goes_down_to_a_wreck_that_keeps_stepping) {
    set(1, 9);
    put16(kSlot + 102, 0x4200);
    put16(0x060EC200 + 2, 0x2222);
    g_randoms = {0, 0, 0, 0};
    u32 fragments = 0;
    // The state turns to 0xFF on the first frame of going down, before the wreck phase is reached.
    frame(6);
    EXPECT_EQ(byte(0), 0xFFu);
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);
    // Each pass counts the previous frame's fragments before running the next one, so the last
    // frame is added after the loop. The cap of 20 ends the test if phase 8 is never reached.
    for (int i = 0; i < 20 && get8(kSlot + 2) != 8; i++) {
        fragments += u32(count(kFragment));
        frame(get8(kSlot + 2));
    }
    fragments += u32(count(kFragment));
    EXPECT_EQ(fragments, 3u);
    EXPECT_EQ(get8(kBody + 2), 11u);
    EXPECT_EQ(get16(kBody + 120), 0x2222u);
    EXPECT_EQ(get16(kSlot + 126), 0u);
    frame(8);
    // Target 9 still becomes position 8: the wreck goes on following the target byte, and its
    // timer of 0 lets it step straight away.
    EXPECT_EQ(get16(kSlot + 118), 8u);
    EXPECT_EQ(count(kStepper), 1u);
    EXPECT_EQ(count(kProject), 1u);
    EXPECT_EQ(count(kQueue), 0u) << "the wreck's body and image are not drawn";
}

TEST_F(PartA, pieces_on_the_poses_or_on_the_body_by_segment_mode) {
    put16(kSlot + 116, 35);
    put16(0x060EDB46 + 2, 100);
    // A row holds an angle and a pattern row for each of the two pieces. On the body the angle is
    // turned by half and negated for side 1: 0x4000 becomes 0xC000, then 0x4000, and 0 becomes
    // 0x8000, which is its own negative.
    put_words(0x060EC234 + 8 * 35, {0x4000, 2, 0x0000, 3});
    set(1, 36);
    // Mode 1 carries the pieces on the part's own poses only while it is not sweeping (state 2) or
    // going down (phase 7); those cases and mode 2 hang them on the body, and mode 0 draws none.
    struct Case {
        u32 mode, state, phase;
        const char* where;
    } cases[] = {{1, 0, 3, "poses"}, {1, 2, 4, "body"}, {1, 0, 7, "body"}, {2, 0, 3, "body"}, {0, 0, 3, "none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(c.phase);
        set(2, c.mode);
        set(0, c.state);
        put16(kSlot + 122, 5);
        frame(c.phase);
        // The image is the side's base of 100 plus the current position, 35.
        EXPECT_EQ(get16(kSlot + 20), 135u);
        std::vector<Call> pieces;
        for (const Call& call : g_calls)
            if (call.at == kPiece) pieces.push_back(call);
        const std::string where = c.where;
        if (where == "none") {
            EXPECT_TRUE(pieces.empty());
            continue;
        }
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0].r4, where == "poses" ? kSlot : kBody);
        EXPECT_EQ(pieces[0].r5, kRecords);
        EXPECT_EQ(pieces[1].r5, kRecords + 96);
        if (where == "body") {
            EXPECT_EQ(get16(kRecords + 78), 0x4000u) << "side 1 negates 0xC000";
            EXPECT_EQ(get16(kRecords + 72), 2u);
            EXPECT_EQ(get16(kRecords + 96 + 78), 0x8000u);
            EXPECT_EQ(get16(kRecords + 96 + 72), 3u);
        }
    }
}

} // namespace
