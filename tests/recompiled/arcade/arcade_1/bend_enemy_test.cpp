// The bending enemy: its outer parts placed by the bend steps, its behaviour
// states, the bend steering with its wrap-around case, the bend records'
// limits and patterns, and the second entry a word before the behaviour step.
#include "tests/recompiled/arcade/arcade_1/flyer_fixture.h"

namespace p_arcade_1 {
// Declared here so that the last test can clear and read the ran flag of either entry; which flag
// is set tells through which address the code was entered.
extern Routine r_060E4B90, r_060E4B92;
}

namespace arcade_1_test {
namespace {

constexpr u32 kByteCopy = 0x0605349C, kPlacePart = 0x06044E14, kOnScreen = 0x0604AE64;
constexpr u32 kStepWord = 0x06041634, kWordLimit = 0x06027B02, kScript = 0x06030D30, kOnParent = 0x06013AA2;
constexpr u32 kMoveXY = 0x06014412, kVelocity = 0x060423E0;
// The first three tables hold 17 words, one for a bend step from -8 to 8, and lie back to back 34
// bytes apart. Two bytes of padding then bring the two threshold longs to a multiple of four.
constexpr u32 kHeadingsA = 0x060EA6D4, kHeadingsB = 0x060EA6F6, kPatterns = 0x060EA718, kThresholds = 0x060EA73C;

// Offsets of the slot and of the records.
constexpr u32 kY = 56, kZ = 60, kVelocityY = 68, kOffsetX = 76, kOffsetY = 80, kSpeed = 88, kGoal = 94;
constexpr u32 kSpawn = 112, kReached = 114, kState = 116, kCounter = 122, kVariant = 124, kCountdown = 0x8C;
constexpr u32 kBend = 72, kCourse = 76, kHeading = 78, kColour = 8, kSavedColour = 86;

// The run-time byte copy, r0 bytes from r2 to r1; its log holds the
// destination, source and count in place of r4, r5, r6.
void byte_copy(SH2Context& c) {
    log().push_back({kByteCopy, c.r[1], c.r[2], c.r[0], 0, 0});
    for (u32 i = 0; i < c.r[0]; i++)
        put8(c.r[1] + i, get8(c.r[2] + i));
    rts(c);
}
// Moves the signed word at r4 toward r5 by r6 and lands on the target once it is nearer than a
// step. The difference is taken in 32 bits, so it does not wrap: from 0x7000 to -0x7000 it is
// -0xE000, not 0x2000. A word already on its target is not written.
void step_word(SH2Context& c) {
    log().push_back({kStepWord, c.r[4], c.r[5], c.r[6], 0, 0});
    const i32 v = i16(get16(c.r[4])), t = i16(u16(c.r[5])), step = i16(u16(c.r[6]));
    const i32 d = t - v;
    if (d != 0) put16(c.r[4], u16(d < step && d > -step ? t : d > 0 ? v + step : v - step));
    rts(c);
}
// Holds the signed word in r4 within plus or minus r5 and returns it sign-extended in r0. With a
// limit of 0x400, 0x500 gives 0x400 and -0x500 gives 0xFFFFFC00.
void word_limit(SH2Context& c) {
    log().push_back({kWordLimit, c.r[4], c.r[5], 0, 0, 0});
    const i32 v = i16(u16(c.r[4])), l = i16(u16(c.r[5]));
    c.r[0] = u32(v > l ? l : v < -l ? -l : v);
    rts(c);
}
// The colour word of the part at the moment it is queued.
std::vector<u32>& queued_colours() {
    // The static outlives a single test, so SetUp has to empty it or colours from an earlier test
    // would be counted.
    static std::vector<u32> v;
    return v;
}
// The log keeps only registers, and the code under test changes the colour word after this call,
// so the colour has to be read from memory here and now.
void place_part(SH2Context& c) {
    log().push_back({kPlacePart, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    queued_colours().push_back(get16(c.r[5] + kColour));
    rts(c);
}
// The seed whose next random number is value.
u32 seed_for(u32 value) {
    // 0xCCCCCCCD is the inverse of 5 modulo 2^32 (5 * 0xCCCCCCCD = 0x400000001), so this undoes
    // one generator step of seed * 5 + 0x3573.
    return (value - 0x3573) * 0xCCCCCCCDu;
}

// Tests drive two routines on the same slot: f_060E4998, which places the outer parts, and the
// behaviour step through behave(). Records 0 and 1 carry the two bends, record 2 is the anchor
// with the course, and records 3 to 6 are the outer parts.
class BendEnemyTest : public FlyerTest {
  protected:
    void SetUp() override {
        FlyerTest::SetUp();
        queued_colours().clear();
        // The byte copy, the word step and the limit need real behaviour and not just a log entry,
        // because the code under test goes on with the memory they write or the value they return.
        stand_in(kByteCopy, byte_copy);
        stand_in(kPlacePart, place_part);
        stand_in(kStepWord, step_word);
        stand_in(kWordLimit, word_limit);
        record<kOnScreen>();
        record<kScript>();
        record<kOnParent>();
        record<kMoveXY>();
        record<kVelocity>();
        // An entry's value gives away both its table and its index. The index is the bend step
        // plus 8, so step -8 reads entry 0, step 0 entry 8 and step 8 entry 16.
        for (u32 i = 0; i < 17; i++) {
            put16(kHeadingsA + 2 * i, u16(0x100 + i));
            put16(kHeadingsB + 2 * i, u16(0x200 + i));
            put16(kPatterns + 2 * i, u16(0x10 + i));
        }
        // One long per waiting state: state 1 compares its height with -40, state 2 with -60.
        put32(kThresholds, fx(-40));
        put32(kThresholds + 4, fx(-60));
    }
    u32 bend(u32 i) const { return get16(record_at(i) + kBend); }
    void set_bends(i32 b0, i32 b1) {
        put16(record_at(0) + kBend, u16(b0));
        put16(record_at(1) + kBend, u16(b1));
    }
    u32 state() const { return get16(kSlot + kState); }
    // State 1 above its threshold: no state action, steering on unless the
    // goal is already reached.
    void quiet_state(bool steering) {
        put16(kSlot + kState, 1);
        put32(kSlot + kY, fx(0));
        // 0x1234 is a marker that differs from the goals the steering test uses, so a later write
        // to this word can be seen. Without steering the goal is copied as it stands now, so a
        // test that changes the goal must do so before this call.
        put16(kSlot + kReached, steering ? 0x1234 : get16(kSlot + kGoal));
    }
    // Clearing the log first makes the call counts in a test those of a single frame.
    void behave() {
        log().clear();
        run_frame(f_060E4B92, kSlot);
    }
};

// -- The outer parts --

TEST_F(BendEnemyTest, parts_take_the_heading_entry_and_shift_of_their_bend_step) {
    // The step is the bend divided by 128 and cut toward zero: 127 and -127 both give 0, 128 gives
    // 1 and 0x400 gives 8.
    const struct {
        i32 bend, step;
    } cases[] = {{0, 0}, {127, 0}, {-127, 0}, {128, 1}, {-128, -1}, {0x400, 8}, {-0x400, -8}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bend);
        set_bends(k.bend, -k.bend);
        log().clear();
        run_frame(f_060E4998, kSlot);
        const u32 anchor = record_at(2);
        EXPECT_EQ(order(), (std::vector<u32>{kByteCopy, kDivide, kPlacePart, kDivide, kPlacePart, kDivide,
                                             kPlacePart, kDivide, kPlacePart}));
        const Call copy = calls_to(kByteCopy)[0];
        EXPECT_EQ(copy.r4, kStack - 32 - 84 + 12);
        EXPECT_EQ(copy.r5, kHeadingsB);
        // 34 bytes are the 17 words of the second heading table.
        EXPECT_EQ(copy.r6, 34u);
        const std::vector<Call> placed = calls_to(kPlacePart);
        // Parts 3 and 4 follow the first bend and the first table, parts 5 and 6 the second bend,
        // which was set to the opposite sign. For a bend of 0x400, parts 3 and 4 get entry 16
        // (0x110) and a shift of -8, parts 5 and 6 entry 0 (0x200) and a shift of 8.
        for (u32 part = 3; part <= 6; part++) {
            const bool second = part >= 5;
            const i32 q = second ? -k.step : k.step;
            EXPECT_EQ(get16(record_at(part) + kHeading), (second ? 0x200u : 0x100u) + u32(q + 8));
            EXPECT_EQ(placed[part - 3], (Call{kPlacePart, anchor, record_at(part), 0, u32(-q), 0}));
        }
    }
}

TEST_F(BendEnemyTest, near_parts_lose_the_far_flag_after_they_are_queued) {
    // The depth is compared as a signed number and strictly: 0xFF000000, which is -256.0, keeps
    // the flag and one unit more loses it. 0x80000000 is the most negative depth and not a large
    // one, so it keeps the flag too.
    const struct {
        u32 z;
        bool cleared;
    } cases[] = {{0xFF000000, false}, {0xFF000001, true}, {0x00010000, true}, {0x80000000, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.z);
        queued_colours().clear();
        put32(kSlot + kZ, k.z);
        for (u32 part = 3; part <= 6; part++) {
            put16(record_at(part) + kColour, 0x22A0);
            // Part 6 gets a saved colour without bit 0x2000, which shows that the flag is masked
            // off and not subtracted: 0x3FFF becomes 0x1FFF, but 0x0011 stays.
            put16(record_at(part) + kSavedColour, part == 6 ? 0x0011 : 0x3FFF);
        }
        put16(record_at(2) + kColour, 0x22A0);
        run_frame(f_060E4998, kSlot);
        for (u32 part = 3; part <= 6; part++) {
            EXPECT_EQ(get16(record_at(part) + kColour), k.cleared ? 0x02A0u : 0x22A0u);
            EXPECT_EQ(get16(record_at(part) + kSavedColour),
                      part == 6 ? 0x0011u : k.cleared ? 0x1FFFu : 0x3FFFu);
        }
        EXPECT_EQ(get16(record_at(2) + kColour), 0x22A0u); // the anchor is the handler's
        // The parts were queued with the flag still set, even in the cases that clear it, so the
        // clearing must stay behind the queueing.
        EXPECT_EQ(queued_colours(), (std::vector<u32>(4, 0x22A0)));
    }
}

// -- The behaviour states --

TEST_F(BendEnemyTest, waiting_states_leave_below_their_threshold_and_run_the_script_at_once) {
    // The comparison is strict: a height of exactly -40.0 stays in state 1, and 1/65536 below it
    // leaves. Leaving adds 0x100 and keeps the low byte, so 1 becomes 0x101.
    const struct {
        u32 state;
        i32 y;
        u32 after;
    } cases[] = {{1, -40 << 16, 1}, {1, (-40 << 16) - 1, 0x101}, {2, -60 << 16, 2}, {2, (-60 << 16) - 1, 0x102}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.y);
        put16(kSlot + kState, k.state);
        put32(kSlot + kY, u32(k.y));
        put16(kSlot + kCountdown, 7);
        set_bends(0x40, 0x40);
        put16(kSlot + kSpeed, 0x100);
        behave();
        EXPECT_EQ(state(), k.after);
        // Leaving sets the countdown to 1. In a frame that stays, the 7 is untouched because the
        // script routine is merely recorded here.
        EXPECT_EQ(get16(kSlot + kCountdown), k.after == k.state ? 7u : 1u);
        // The frame that leaves still does the work of the old state. The bend steps begin with a
        // frame that starts in 0x101 or 0x102, as the levelling test shows.
        EXPECT_TRUE(calls_to(kStepWord).empty());
        EXPECT_EQ(calls_to(kScript).size(), 1u);
    }
}

TEST_F(BendEnemyTest, coming_on_screen_starts_the_pause_and_the_pause_ends_on_its_91st_frame) {
    put16(kSlot + kState, 0x40);
    put16(kSlot + kSpawn, 0xC123);
    put16(kSlot + kCounter, 5);
    // The first frame is told that the enemy is off the screen, the second that it is on it.
    queue(kOnScreen, {0xFFFFFFFF, 0});
    behave();
    EXPECT_EQ(state(), 0x40u);
    EXPECT_EQ(get16(kSlot + kSpawn), 0xC123u);
    EXPECT_EQ(get16(kSlot + kCounter), 5u);
    EXPECT_EQ(calls_to(kOnScreen)[0].r4, kSlot + 16);
    EXPECT_EQ(calls_to(kOnScreen)[0].r5, 0xFFFFFFF2u);
    behave();
    EXPECT_EQ(state(), 0x140u);
    // Coming on screen clears bit 0x4000 of the spawn word, 0xC123 to 0x8123, and leaves its other
    // bits.
    EXPECT_EQ(get16(kSlot + kSpawn), 0x8123u);
    EXPECT_EQ(get16(kSlot + kCounter), 0u);
    EXPECT_TRUE(calls_to(kScript).empty());
    EXPECT_EQ(calls_to(kStepWord).size(), 2u);

    set_bends(0x100, -0x100);
    // The counter starts at 0 and grows by one a frame. Frame 90 leaves it at 90 with the pause
    // still on; frame 91 brings it to 91 and moves the state to 0x240.
    for (int frame = 1; frame <= 91; frame++) {
        behave();
        ASSERT_EQ(state(), frame < 91 ? 0x140u : 0x240u) << frame;
    }
    // The log now holds just frame 91, so the next two checks show that the frame ending the pause
    // still steps toward 0 and not yet toward the reversed speed of state 0x240.
    EXPECT_EQ(get16(kSlot + kCounter), 91u);
    EXPECT_EQ(calls_to(kStepWord)[0].r5, 0u); // toward 0 during the pause
}

TEST_F(BendEnemyTest, bends_step_toward_the_speed_its_reverse_or_zero_by_state) {
    const struct {
        u32 state;
        u32 target;
    } cases[] = {{0x100, 0x120}, {0x190, 0xFFFFFEE0}, {0x201, 0xFFFFFEE0}, {0x240, 0xFFFFFEE0},
                 {0x140, 0}, {0x300, 0x120}, {5, 0x120}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.state);
        put16(kSlot + kState, k.state);
        put16(kSlot + kSpeed, 0x120);
        // With the goal already reached steering stays out of it, so the two word steps come from
        // the state alone.
        put16(kSlot + kReached, get16(kSlot + kGoal));
        behave();
        const std::vector<Call> steps = calls_to(kStepWord);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[0], (Call{kStepWord, record_at(0) + kBend, k.target, 16, 0, steps[0].stacked}));
        EXPECT_EQ(steps[1].r4, record_at(1) + kBend);
        EXPECT_EQ(calls_to(kLinkedShift).size(), k.state == 5 ? 1u : 0u);
    }
}

TEST_F(BendEnemyTest, a_carried_enemy_follows_its_parent_until_it_is_dropped) {
    // The enemy is carried while its offset lies strictly between -180.0 and 180.0; 0x00B40000 and
    // 0xFF4C0000 are the two limits, and both drop it. The test comes before the move: 0x00B3FFFF
    // is still carried and ends the frame at 0x00B4000F, past the limit.
    const struct {
        u32 offset;
        bool carried;
    } cases[] = {{0x00B3FFFF, true}, {0x00B40000, false}, {0xFF4C0000, false}, {0xFF4C0001, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.offset);
        put16(kSlot + kState, 0x80);
        put32(kSlot + kOffsetX, k.offset);
        put32(kSlot + 64, 0x10);
        put32(kSlot + kOffsetY, 0);
        put32(kSlot + kVelocityY, 0x7000);
        put16(kSlot + kCounter, 3);
        // A draw of 0x11 has low bits set and the counter is far from 16, so neither way of being
        // released applies and the state stays 0x80.
        put32(kRandomSeed, seed_for(0x11));
        behave();
        EXPECT_EQ(calls_to(kOnParent).size(), k.carried ? 1u : 0u);
        EXPECT_EQ(get32(kSlot + kOffsetX), k.carried ? k.offset + 0x10 : k.offset);
        EXPECT_EQ(get32(kSlot + kOffsetY), k.carried ? 0xFFE70000u : 0u);
        // A dropped enemy gains 0x1999 of downward speed a frame, up to 0x8000.
        EXPECT_EQ(get32(kSlot + kVelocityY), k.carried ? 0x7000u : 0x8000u); // 0x8999 held at 0x8000
        EXPECT_EQ(get16(kSlot + kCounter), k.carried ? 3u : 4u);
        EXPECT_EQ(calls_to(kMoveXY).size(), k.carried ? 0u : 1u);
        EXPECT_EQ(state(), 0x80u);
    }
}

TEST_F(BendEnemyTest, a_dropped_enemy_is_released_by_chance_or_on_its_16th_count) {
    const struct {
        // A release gives 0x180, plus 2 and plus 1 for the conditions noted beside the cases. The
        // second draw is made on a release unless the variant is 1; variant 2 makes it and ignores
        // the result.
        u32 counter, first, variant, second;
        i16 goal;
        u32 after, draws;
    } cases[] = {
        {16, 0x13, 0, 0x7FFFFFFF, 0, 0x182, 2},  // the count, then a clear bit 31: +2
        {3, 0x20, 0, 0x80000000, 0, 0x180, 2},   // low bits 0, bit 31 set: no +2
        {3, 0x20, 1, 0x00000000, 0, 0x180, 1},   // variant 1: one draw, never +2
        {3, 0x20, 2, 0x80000000, 0, 0x182, 2},   // variant 2: +2 whatever the draw
        {3, 0x20, 0, 0x80000000, -0x8000, 0x181, 2}, // heading negative: +1
        {3, 0x21, 0, 0, 0, 0x80, 1},             // neither: the count grows
    };
    stand_in(kRandom, recorder<kRandom>); // the draws the case names, in turn
    for (const auto& k : cases) {
        SCOPED_TRACE(k.after);
        put16(kSlot + kState, 0x80);
        put32(kSlot + kOffsetX, 0x01000000);
        put16(kSlot + kCounter, k.counter);
        put16(kSlot + kVariant, k.variant);
        put16(kSlot + kGoal, u16(k.goal));
        put16(kSlot + kReached, u16(k.goal));
        put16(kSlot + kCountdown, 9);
        put8(kSlot + 0x90, 0);
        put8(kSlot + 0x91, 0);
        log().clear();
        // Cases with a single draw leave their second answer in the queue, where the next case
        // would take it as its first.
        queued_results().clear();
        queue(kRandom, {k.first, k.second});
        run_frame(f_060E4B92, kSlot);
        EXPECT_EQ(state(), k.after);
        EXPECT_EQ(calls_to(kRandom).size(), k.draws);
        const bool released = k.after != 0x80;
        EXPECT_EQ(get16(kSlot + kCountdown), released ? 1u : 9u);
        EXPECT_EQ(get8(kSlot + 0x91), released ? 0x85u : 0u);
        EXPECT_EQ(get8(kSlot + 0x90), released ? 0x20u : 0u);
        // A release leaves the counter as it was; a frame without one adds to it.
        EXPECT_EQ(get16(kSlot + kCounter), released ? k.counter : k.counter + 1);
    }
}

TEST_F(BendEnemyTest, levelling_moves_depth_toward_zero_by_a_32nd_and_at_least_one) {
    // The step is a 32nd of the depth's size, but no less than 1.0. A depth of 16.0 would give 0.5
    // and is raised to 0x10000, 64.0 gives 2.0, and -256.0 gives 8.0. The step stays positive for
    // a negative depth.
    const struct {
        u32 state, z, step;
    } cases[] = {{0x101, 0x00100000, 0x10000}, {0x184, 0x00400000, 0x20000}, {0x181, 0xFFFF8000, 0x10000},
                 {0x102, 0xFF000000, 0x80000}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.z);
        put16(kSlot + kState, k.state);
        put32(kSlot + kZ, k.z);
        behave();
        const std::vector<Call> steps = calls_to(kStepToward);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].r4, kSlot + kZ);
        EXPECT_EQ(steps[0].r5, 0u);
        EXPECT_EQ(steps[0].r6, k.step);
        EXPECT_EQ(calls_to(kStepWord).size(), 2u);
    }
}

// -- Steering and the bend records --

TEST_F(BendEnemyTest, steering_snaps_close_turns_and_bends_wider_ones) {
    // A turn of less than 0x200 either way snaps: 0x11FF is 0x1FF from 0x1000 and snaps, 0x1200 is
    // 0x200 away and bends. A wider turn changes the first bend by 0x100, and beyond 0x2000 the
    // second as well, in the opposite direction.
    const struct {
        i16 goal, course, b0, b1;
        i32 after0, after1;
        bool snapped;
    } cases[] = {
        {0x11FF, 0x1000, 0x10, 0x20, 0x80, 0x80, true},
        {0x0E01, 0x1000, 0x10, 0x20, 0x80, 0x80, true},
        {0x1200, 0x1000, 0, 0, 0x100, 0, false},
        {0x3000, 0x1000, 0x100, 0, 0x200, 0, false},       // |d| 0x2000: one word
        {0x3001, 0x1000, 0x100, 0, 0x200, -0x100, false},  // 0x2001: both
        {-0x1001, 0x1000, 0, 0x100, -0x100, 0x200, false}, // the other way
        {-0x7000, 0x7000, 0, 0, -0x100, 0, false},         // across the wrap: the first falls
        {-0x7000, 0x7000, 0x200, -0x1000, 0x100, -0x400, false}, // far apart: the second rises too
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.goal);
        quiet_state(true);
        put16(kSlot + kGoal, u16(k.goal));
        put16(kSlot + kSpeed, 0x80);
        put16(record_at(2) + kCourse, u16(k.course));
        set_bends(k.b0, k.b1);
        behave();
        EXPECT_EQ(bend(0), u16(k.after0));
        EXPECT_EQ(bend(1), u16(k.after1));
        // The course is turned by the new bends, not the ones set above: for a goal of 0x3001 it
        // is 0x1000 + 0x200 + 0x100 = 0x1300. After a snap both bends equal the speed, so they
        // cancel and the course is the goal itself.
        const u32 course = u16((k.snapped ? k.goal : k.course) + k.after0 - k.after1);
        EXPECT_EQ(get16(record_at(2) + kCourse), course);
        // The goal is noted as reached on a snap alone, and that is what ends the steering.
        EXPECT_EQ(get16(kSlot + kReached), k.snapped ? u16(k.goal) : 0x1234u);
    }
}

TEST_F(BendEnemyTest, bend_records_are_limited_and_pick_their_patterns) {
    // Bends are held within 0x400 either way before the pattern is chosen by the step of 128. The
    // second record's pattern is 41 higher: a bend of -0x80 takes entry 7, so 0x10 + 7 + 41 =
    // 0x40.
    const struct {
        i32 b0, b1;
        u32 stored0, stored1, entry0, entry1;
    } cases[] = {{-0x7F, 0x7F, 0xFF81, 0x7F, 8, 8},
                 {0, -0x80, 0, 0xFF80, 8, 7},
                 {0x500, -0x500, 0x400, 0xFC00, 16, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.b0);
        quiet_state(false);
        set_bends(k.b0, k.b1);
        behave();
        EXPECT_EQ(bend(0), k.stored0);
        EXPECT_EQ(bend(1), k.stored1);
        EXPECT_EQ(get16(record_at(0) + 4), 0x10 + k.entry0);
        EXPECT_EQ(get16(record_at(1) + 4), 0x10 + k.entry1 + 41);
    }
}

TEST_F(BendEnemyTest, course_turns_by_the_bend_difference_and_speed_is_their_mean) {
    // Both results are whole numbers cut toward zero: 0x300 and 0x101 have a mean of 0x200, and -1
    // and 0 have a mean of 0, not -1. The course in the same cases turns by 0x1FF and by -1.
    const struct {
        u32 state;
        i32 b0, b1;
        u32 speed, course;
        bool velocity;
    } cases[] = {{1, -1, 0, 0, 0x0FFF, true},
                 {1, 0x400, -0x400, 0, 0x1800, true},
                 {1, 0x300, 0x101, 0x200, 0x11FF, true},
                 {0x100, 0, 0, 0, 0x1000, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.b0);
        quiet_state(false);
        put16(kSlot + kState, k.state);
        // State 0x100 steps the bends toward the speed, so a speed of 0 keeps them at 0 and the
        // course at 0x1000.
        put16(kSlot + kSpeed, 0);
        put16(record_at(2) + kCourse, 0x1000);
        set_bends(k.b0, k.b1);
        for (u32 i = 0; i < 3; i++)
            put16(record_at(i) + kHeading, 0x5555);
        behave();
        EXPECT_EQ(get16(record_at(2) + kCourse), k.course);
        // The three headings face half a turn, 0x8000, away from the course, after it has been
        // turned for this frame.
        for (u32 i = 0; i < 3; i++)
            EXPECT_EQ(get16(record_at(i) + kHeading), u16(k.course + 0x8000)) << i;
        const std::vector<Call> v = calls_to(kVelocity);
        ASSERT_EQ(v.size(), k.velocity ? 1u : 0u);
        if (k.velocity) { EXPECT_EQ(given(v[0], 3), (Call{kVelocity, kSlot + 64, k.course, k.speed, 0, v[0].stacked})); }
    }
}

TEST_F(BendEnemyTest, the_entry_before_the_step_acts_as_the_step_and_marks_its_own_flag) {
    std::vector<u8> results[2];
    // Both runs start from the same bends, course and state, so the bytes gathered from the slot
    // and from records 0 to 2 can be compared as a whole.
    for (int entry = 0; entry < 2; entry++) {
        quiet_state(false);
        set_bends(0x180, 0x80);
        put16(record_at(2) + kCourse, 0);
        *p_arcade_1::r_060E4B90.ran = 0;
        *p_arcade_1::r_060E4B92.ran = 0;
        log().clear();
        ctx.r[0] = 0x20;
        ctx.r[11] = 0x060BE000;
        mark_saved();
        ctx.r[4] = kSlot;
        run(entry == 0 ? f_060E4B92 : f_060E4B90);
        expect_saved();
        EXPECT_EQ(*p_arcade_1::r_060E4B90.ran, entry == 1 ? 1u : 0u);
        EXPECT_EQ(*p_arcade_1::r_060E4B92.ran, entry == 0 ? 1u : 0u);
        for (u32 a = kSlot; a < kSlot + 192; a++)
            results[entry].push_back(u8(get8(a)));
        for (u32 a = record_at(0); a < record_at(3); a++)
            results[entry].push_back(u8(get8(a)));
    }
    EXPECT_EQ(results[0], results[1]);
    // A bend of 0x180 is step 3 and entry 11, and 0x80 is step 1 and entry 9. Their difference,
    // 0x100, turns the course from 0, and their mean is 0x100 as well.
    EXPECT_EQ(get16(record_at(0) + 4), 0x10u + 11); // step 3
    EXPECT_EQ(get16(record_at(1) + 4), 0x10u + 9 + 41);
    EXPECT_EQ(get16(record_at(2) + kCourse), 0x100u);
    EXPECT_EQ(calls_to(kVelocity)[0].r6, 0x100u);
}

} // namespace
} // namespace arcade_1_test
