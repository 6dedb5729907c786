// The turret with timed openings: set-up and its parent mark, the opening in
// its time slot, the burst of one opening, closing, hits and its ends.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kScript = 0x060EC11E, kOtherScript = 0x060EC0DA;
constexpr u32 kShotList = 0x060ED378, kOtherShotList = 0x060ED360;
constexpr u32 kDurabilities = 0x060ECE4C;
constexpr u32 kBursts = 0x060ED350;
constexpr u32 kHitBlock = 0x060ED390;
constexpr u32 kDebris = 0x0606FB40;
constexpr u32 kFrames = 0x0609010C;
constexpr u32 kPermission = 0x06031C62, kShots = 0x060324A4, kHit = 0x06027A2E, kScore = 0x0602A246;
constexpr u32 kBurstLeft = 124, kTimeSlot = 114;
using Permission = Answer<kPermission>;
using Shots = Answer<kShots>;
using Score = Answer<kScore>;
using Hit = Answer<kHit>;

class TimedTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kPermission, Permission::fn);
        stand_in(kShots, Shots::fn);
        stand_in(kScore, Score::fn);
        stand_in(kHit, Hit::fn);
        // The answers are statics that outlive a test, so they are set again here: shots allowed,
        // and hits that do not destroy the turret.
        Permission::value() = 0xFFFFFFFF;
        Hit::value() = 0;
        put32(kDebris, 0x06012380);
        put32(kDebris + 8, 0);
        put32(kGameProgress, 0x40); // entry 2 of each table
        // Entry 2 of a table of 16-bit words lies 2 * 2 = 4 bytes in.
        put16(kDurabilities + 4, 25);
        put16(kBursts + 4, 2);
        // The last number of an entry drives the phases: 1 ends the opening and starts the burst,
        // 2 ends the closing, 0 only shows the picture. The first number is the picture, so
        // variant 0 starts on 2 and the other variant on 7.
        put_script(kScript, {{2, 0, 0}, {3, 0, 1}, {4, 0, 0}, {5, 0, 2}});
        put_script(kOtherScript, {{7, 0, 0}});
        put32(kHitBlock, 0x01020304);
        put32(kHitBlock + 4, 0x05060708);
    }
    void step() { run_handler(p_stg_o::f_060E3DA2); }
    // Puts the slot straight into a phase without set-up, so the script pointer, countdown and
    // burst count keep whatever the test or an earlier step left there. Command 2 lets the turret
    // open; 1 does not.
    void in_phase(u32 phase, u16 command = 0x0002) {
        put_bytes(kObj, {0x99, 0, u8(phase), 0});
        put16(kObj + kPattern, 3);
        put16(kMount + kCommand, command);
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

// The time slot is the heading's high byte with its sign kept: 0x0C80 gives 12, and 0xFF00 gives
// -1, stored as 0xFFFF. The mark is 0x0200 set in the parent's command, so 1 becomes 0x0201, and
// it is made only when the parent's kind byte is 0x99.
TEST_F(TimedTest, sets_up_its_time_slot_and_marks_its_parent_without_a_draw) {
    struct Case {
        const char* name;
        u16 heading, variant;
        u8 parent_kind;
        u32 slot, pattern;
        u16 command_after;
    } const cases[] = {
        {"slot 12, variant 0", 0x0C80, 0, 0x99, 12, 2, 0x0201},
        {"negative heading, other variant", 0xFF00, 1, 0x99, 0xFFFF, 7, 0x0201},
        {"no parent: no mark", 0x0500, 0, 0x42, 5, 2, 0x0001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kObj, {1, 0, 0, 0});
        put_bytes(kMount, {c.parent_kind});
        put16(kMount + kCommand, 1);
        put16(kObj + kHeading, c.heading);
        put16(kObj + 112, c.variant);
        step();
        EXPECT_EQ(get8(kObj), 0x99u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kObj + kTimeSlot), c.slot);
        EXPECT_EQ(get16(kObj + kPattern), c.pattern);
        EXPECT_EQ(get8(kObj + kHitClass), 2u);
        EXPECT_EQ(get16(kObj + kDurability), 25u);
        EXPECT_EQ(get16(kMount + kCommand), c.command_after);
        EXPECT_EQ(queued(), 0u);
        EXPECT_TRUE(log().empty());
    }
}

// Opening needs both the parent's leave and a match with the frame counter's low bits: those of
// 0x1C5 give 5, those of 0x1C6 give 6. A slot of 0xFFFF is beyond what the masked counter reaches,
// so it stays closed even at 0x1FF. The parent is marked in all four cases, opened or not.
TEST_F(TimedTest, opens_only_in_its_time_slot_while_the_parent_allows) {
    struct Case {
        const char* name;
        u16 command;
        u32 frames;
        u16 slot;
        bool opens;
    } const cases[] = {
        {"in its slot", 0x0002, 0x1C5, 5, true},
        {"other frame", 0x0002, 0x1C6, 5, false},
        {"not allowed", 0x0001, 0x1C5, 5, false},
        {"slot out of range", 0x0002, 0x1FF, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_phase(1, c.command);
        put32(kFrames, c.frames);
        put16(kObj + kTimeSlot, c.slot);
        put_bytes(kObj + kCredit, {0});
        put16(kObj + kSavedColour, 0x0123);
        put32(kObj + kOffsetZ, fx(9));
        step();
        EXPECT_EQ(phase(), c.opens ? 2u : 1u);
        EXPECT_EQ(get8(kObj + kCredit), c.opens ? 0x20u : 0u);
        EXPECT_EQ(get16(kObj + kColour), 0x0123u);
        // The parent's z of 30 plus the offset of 9 makes 39, so a closed turret still follows its
        // parent.
        EXPECT_EQ(i16(get16(kObj + 32)), 39 - 32);
        EXPECT_EQ(get16(kMount + kCommand), c.command | 0x0200u);
        EXPECT_TRUE(calls_to(kHit).empty()); // closed: no hit test
    }
}

// Opening loads a countdown of 5 and the table's burst of 2. The first shot falls on frame 5 and
// reloads the countdown with 12, so the second comes on frame 17, uses up the burst and moves to
// phase 4 in that same frame.
TEST_F(TimedTest, fires_one_burst_from_the_fifth_frame_then_closes) {
    in_phase(2);
    // With byte 19 at 0 the step reads a new script entry instead of holding the old one. Entries
    // take 4 bytes, so kScript + 4 is the second, the one with flag 1.
    put_bytes(kObj + 19, {0});
    put32(kObj + 104, kScript + 4); // about to read the open entry
    step();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get16(kObj + kBurstLeft), 2u);
    EXPECT_EQ(get8(kObj + kCountdown), 5u);
    EXPECT_EQ(get8(kObj + 19), 0u);
    int frame = 0, first = 0, second = 0;
    while (phase() == 3 && frame < 40) {
        frame++;
        const size_t before = calls_to(kShots).size();
        step();
        // A longer log after the step means a shot in this frame. 0 stands for "not seen yet",
        // which works because frames count from 1.
        if (calls_to(kShots).size() > before) (first ? second : first) = frame;
    }
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 17);
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(calls_to(kShots)[0], (Call{kShots, kObj, kShotList, 0, 256, 0xFFFF8040}));
    step(); // the next entry has no flags: still closing
    EXPECT_EQ(phase(), 4u);
    step();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kObj + kCredit), 0u);
    // Each frame from the opening on was hit-tested with the stack copy.
    const std::vector<Call> hits = calls_to(kHit);
    // One opening step, 17 firing steps and two closing steps make 20 hit tests.
    EXPECT_EQ(hits.size(), size_t(frame + 3));
    EXPECT_NE(hits[0].r5, kHitBlock);
}

// A refused shot is still used up: the burst goes from 1 to 0 and the turret starts to close.
TEST_F(TimedTest, a_burst_without_permission_keeps_its_timing) {
    in_phase(3);
    Permission::value() = 0;
    put16(kObj + kBurstLeft, 1);
    put_bytes(kObj + kCountdown, {1});
    step();
    EXPECT_EQ(phase(), 4u);
    EXPECT_TRUE(calls_to(kShots).empty());
}

// The count is lowered before it is compared with 0, so 0 wraps to 0xFFFF and the burst goes on. A
// countdown of 0 fires on this step, just as 1 does.
TEST_F(TimedTest, a_zero_burst_count_goes_round_the_16_bits) {
    in_phase(3);
    put16(kObj + kBurstLeft, 0);
    put_bytes(kObj + kCountdown, {0});
    put16(kObj + 112, 1);
    step();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get16(kObj + kBurstLeft), 0xFFFFu);
    EXPECT_EQ(get8(kObj + kCountdown), 12u);
    EXPECT_EQ(calls_to(kShots)[0].r5, kOtherShotList);
}

TEST_F(TimedTest, destroyed_while_open_scores_and_explodes) {
    for (u32 phase_before : {2u, 3u, 4u}) {
        SCOPED_TRACE(phase_before);
        log().clear();
        in_phase(phase_before);
        // Starting from 0 makes an added 0x0200 mark visible: the frame of destruction must leave
        // the parent alone.
        put16(kMount + kCommand, 0);
        Hit::value() = 0xFFFFFFFF;
        step();
        ASSERT_EQ(calls_to(kScore).size(), 1u);
        EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
        EXPECT_EQ(get32(kObj + kHandler), 0x0602C5C0u);
        EXPECT_EQ(get16(kMount + kCommand), 0u); // no mark
        EXPECT_EQ(queued(), 0u);
    }
}

// The parent is checked before the hit test and the mark, so neither happens here. A parent of
// another kind frees the slot; one of kind 0x99 without durability turns the turret to kind 1 and
// puts kind 1 in slot 383 too.
TEST_F(TimedTest, ends_with_its_parent) {
    struct Case {
        const char* name;
        u8 parent_kind;
        u16 durability;
        u32 kind_after;
    } const cases[] = {
        {"parent lost", 0x42, 0, 0},
        {"parent spent", 0x99, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 phase_before : {1u, 2u, 3u, 4u}) {
            log().clear();
            // A kind 1 left by the round before would meet the check by itself, so the slot is
            // emptied first.
            put_bytes(slot_at(383), {0});
            in_phase(phase_before, 0);
            put_bytes(kMount, {c.parent_kind});
            put16(kMount + kDurability, c.durability);
            step();
            EXPECT_EQ(get8(kObj), c.kind_after);
            EXPECT_EQ(get8(slot_at(383)), c.kind_after);
            EXPECT_TRUE(log().empty());
            EXPECT_EQ(get16(kMount + kCommand), 0u);
        }
    }
    EXPECT_EQ(queued(), 0u);
}

// The parent check belongs to phases 1 to 4: in phase 5 even a lost parent does not free the slot.
TEST_F(TimedTest, higher_phases_do_nothing) {
    in_phase(5);
    put_bytes(kMount, {0x42});
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
}

} // namespace
} // namespace stg_o_test
