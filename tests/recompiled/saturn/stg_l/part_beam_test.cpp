// The beam on its parent's record: the set-up's sound before the first
// running frame, the ends (parent gone, out of bounds, zero pattern), the
// two sound events, and the firing count that starts the closing script.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kStart = 0x0601617C, kRequest = 0x0605068C, kStop = 0x060507A6, kParent = 0x060328FC,
              kStep = 0x0601612A, kBounds = 0x060314EE, kBeam = 0x06010BE8, kVelocity = 0x06034D68,
              kLine = 0x0602819E, kDraw = 0x0600E9CE;
// The place in memory where the test lays out the record the beam reads.
constexpr u32 kRecords = 0x060A0000;

using Request = Answer<kRequest>;
using Parent = Answer<kParent>;
using Bounds = Answer<kBounds>;

// The animation step as the game's: it loads the pattern and flags byte the
// test chose.
u8& next_flags() {
    static u8 f;
    return f;
}
u16& next_pattern() {
    static u16 p;
    return p;
}
void step(SH2Context& c) {
    log().push_back({kStep, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // With r4 at kObj + 0x10 these two writes land on kObj + 0x13 and kObj + 0x14, the same places
    // that running() fills. The step thus replaces what the object held before the frame, and it
    // is this new pattern and flags byte that the rest of the frame sees.
    put_bytes(c.r[4] + 3, {next_flags()});
    put16(c.r[4] + 4, next_pattern());
    c.r[0] = 0;
    rts(c);
}

class PartBeamTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kStart, Answer<kStart>::fn);
        stand_in(kStop, Answer<kStop>::fn);
        stand_in(kBeam, Answer<kBeam>::fn);
        stand_in(kVelocity, Answer<kVelocity>::fn);
        stand_in(kLine, Answer<kLine>::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        stand_in(kRequest, Request::fn);
        stand_in(kParent, Parent::fn);
        stand_in(kBounds, Bounds::fn);
        stand_in(kStep, step);
        // The two halves differ so that a test can see which one is kept: the object stores only
        // the low one, 0x0007, at +0x74.
        Request::value() = 0x00120007;
        Parent::value() = kParentSlot;
        Bounds::value() = 0;
        next_flags() = 0;
        next_pattern() = 40;
        put_bytes(kObj, {0, 0, 0});
        put16(kObj + 0x70, 0xFFFF); // record index -1: the record before the run
        put16(kObj + 0x72, 0);
        put16(kParentSlot + 0x70, 0x8003);
        // Records are 96 bytes long and the index at +0x70 is signed. Index -1 from kRecords + 96
        // therefore reaches kRecords, where the values below are laid out. An index taken as
        // unsigned 65535 would read far beyond them.
        put32(kParentSlot + 0xBC, kRecords + 96);
        put32(kRecords + 0x24, fx(11));
        put32(kRecords + 0x28, fx(-22));
        put32(kRecords + 0x2C, fx(33));
        put16(kRecords + 0x4E, 0x4567);
    }
    // Puts the object straight into the running phase with an empty log. The flags and pattern go
    // both into the object and into the next step's answer, so they stay the same through the
    // frame unless a test changes the answer afterwards.
    void running(u8 flags, u16 pattern = 40) {
        log().clear();
        put_bytes(kObj, {0x9F, 0, 1});
        put_bytes(kObj + 0x13, {flags});
        put16(kObj + 0x14, pattern);
        next_flags() = flags;
        next_pattern() = pattern;
    }
};

TEST_F(PartBeamTest, SetUpRequestsChargeSoundThenRunsFirstFrameOnTheRecord) {
    run(p_stg_l::f_060E8F36);
    // The sound is requested before the parent is even looked up, and the first running frame
    // follows in the same call.
    EXPECT_EQ(addresses(), (std::vector<u32>{kStart, kRequest, kParent, kStep, kBounds, kDraw}));
    EXPECT_EQ(calls_to(kStart)[0].r5, 0x060F0D6Cu);
    EXPECT_EQ(calls_to(kRequest)[0].r4, 0x8026u);
    EXPECT_EQ(calls_to(kRequest)[0].r5, 0x80u);
    EXPECT_EQ(get8(kObj), 0x9Fu);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 0x74), 0x0007u);
    EXPECT_EQ(get8(kObj + 0x91), 0x41u);
    EXPECT_EQ(get16(kObj + 0x58), 0x1000u);
    EXPECT_EQ(get16(kObj + 0x60), 0x0180u);
    EXPECT_EQ(get32(kObj + 0x6C), 0x060F5EC0u);
    // The position and the heading at +0x5E are copied from the record that index -1 selects, not
    // from the parent's slot.
    EXPECT_EQ(get32(kObj + 0x34), fx(11));
    EXPECT_EQ(get32(kObj + 0x38), fx(-22));
    EXPECT_EQ(get32(kObj + 0x3C), fx(33));
    EXPECT_EQ(get16(kObj + 0x5E), 0x4567u);
}

TEST_F(PartBeamTest, EndsStopSoundAndOnlyOwnEndsClearParentBit) {
    struct Case {
        const char* name;
        u32 parent, outside;
        u16 pattern;
        u32 parent_flags;
    };
    // When the parent is gone its flags are left as they were. The beam clears bit 15 only for the
    // two ends it finds itself, turning 0x8003 into 0x0003.
    const Case cases[] = {
        {"parent gone", 0, 0, 40, 0x8003},
        {"outside bounds", kParentSlot, static_cast<u32>(-1), 40, 0x0003},
        {"zero pattern", kParentSlot, 0, 0, 0x0003},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        running(0);
        // A handle with its top bit set shows the sign extension: 0xFFF5 reaches the stop routine
        // as 0xFFFFFFF5.
        put16(kObj + 0x74, 0xFFF5);
        put16(kParentSlot + 0x70, 0x8003);
        Parent::value() = k.parent;
        Bounds::value() = k.outside;
        // Must come after running(), which sets the next pattern to 40. The object still holds 40
        // before the frame, so the end is decided by the pattern the step loads.
        next_pattern() = k.pattern;
        run(p_stg_l::f_060E8F36);
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(get16(kParentSlot + 0x70), k.parent_flags);
        ASSERT_EQ(calls_to(kStop).size(), 1u);
        EXPECT_EQ(calls_to(kStop)[0].r4, 0xFFFFFFF5u);
        EXPECT_TRUE(calls_to(kDraw).empty());
        EXPECT_TRUE(calls_to(kBeam).empty());
    }
}

TEST_F(PartBeamTest, FlagsByteChoosesSpriteBeamAndSoundEvents) {
    struct Case {
        u8 flags;
        u8 flags_after;
        bool sprite;
        u16 colour;
        u32 stops, requests;
        u16 sound;
    };
    // Bit 6 is the sound event, and it is cleared once handled. The remaining bits choose the
    // picture: zero draws the sprite, anything else the beam. 0x40 stops the old sound and
    // requests a new one, whose handle 7 replaces 0x33. 0x42 only stops it and keeps the old
    // number, and 0x05 carries no event.
    const Case cases[] = {
        {0x00, 0, true, 0x0100, 0, 0, 0x0033},
        {0x40, 0, true, 0x0100, 1, 1, 0x0007},
        {0x42, 2, false, 0x0230, 1, 0, 0x0033},
        {0x05, 5, false, 0x0230, 0, 0, 0x0033},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.flags));
        // Pattern 57 reaches record 18 of the beam table, at byte 18 * 14 = 252, which puts record
        // 0 at pattern 39.
        running(k.flags, 57);
        put16(kObj + 0x74, 0x0033);
        run(p_stg_l::f_060E8F36);
        EXPECT_EQ(get8(kObj + 0x13), k.flags_after);
        EXPECT_EQ(get16(kObj + 0x18), k.colour);
        EXPECT_EQ(get16(kObj + 0x5E), 0x4567u);
        EXPECT_EQ(calls_to(kDraw).size(), k.sprite ? 1u : 0u);
        EXPECT_EQ(calls_to(kStop).size(), k.stops);
        EXPECT_EQ(calls_to(kRequest).size(), k.requests);
        if (k.requests != 0) {
            EXPECT_EQ(calls_to(kRequest)[0].r4, 0x802Cu);
        }
        EXPECT_EQ(get16(kObj + 0x74), k.sound);
        // Flags 5 has bit 0 set and still fires no line, while the value 1 used in the next test
        // does. The firing depends on the whole value and not on that bit.
        EXPECT_TRUE(calls_to(kLine).empty());
        if (!k.sprite) {
            ASSERT_EQ(calls_to(kBeam).size(), 1u);
            // Pattern 57 is the last of the 19 records.
            EXPECT_EQ(calls_to(kBeam)[0].r6, 0x060F5FD4u + 18 * 14);
            EXPECT_EQ(calls_to(kBeam)[0].r5, kObj + 0x34);
        }
    }
}

TEST_F(PartBeamTest, FiringCountDecidesWhenClosingScriptStarts) {
    struct Case {
        u16 count, count_after;
        bool closes;
    };
    // The count is lowered first and then tested: 1 becomes 0 and closes at once, 3 becomes 2 and
    // goes on. A count already at 0 closes too and stays 0 instead of wrapping to 0xFFFF.
    const Case cases[] = {{0, 0, true}, {1, 0, true}, {3, 2, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        running(1);
        put16(kObj + 0x72, k.count);
        // This is the third long of the block at +0x40 that is handed to the line routine. The
        // leftover value proves that it is cleared, since the velocity answer does not write it.
        put32(kObj + 0x48, 0x1234);
        run(p_stg_l::f_060E8F36);
        std::vector<u32> order{kParent, kStep, kBounds, kBeam, kVelocity, kLine};
        // The closing script starts after the line is fired, so the last frame of the firing still
        // has its line.
        if (k.closes) order.push_back(kStart);
        EXPECT_EQ(addresses(), order);
        const Call line = calls_to(kLine)[0];
        EXPECT_EQ(line, (Call{kLine, kObj, kObj + 0x34, kObj + 0x40, 32, 0x00080000}));
        EXPECT_EQ(get32(kObj + 0x48), 0u);
        EXPECT_EQ(get16(kObj + 0x72), k.count_after);
        if (k.closes) {
            EXPECT_EQ(calls_to(kStart)[0].r5, 0x060F0DC0u);
        }
    }
}

TEST_F(PartBeamTest, PollsOncePerCallOutsideCombatAndChargesUnitsInCombat) {
    running(1);
    // A count of 3 keeps the closing script from starting, which would add a seventh call.
    put16(kObj + 0x72, 3);
    ctx.poll_budget = kBudget;
    run(p_stg_l::f_060E8F36);
    // One tick for each of the six calls of a firing frame: parent, step, bounds, beam, velocity
    // and line.
    EXPECT_EQ(ticks(), 6);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

    set({.combat = 1});
    // Back to the same firing frame. The first run left the count at 2, so this one does not close
    // either.
    running(1);
    ctx.poll_budget = kBudget;
    run(p_stg_l::f_060E8F36);
    // In combat the cost may show as whole ticks or as units not yet turned into one. The sum
    // weighs a tick as 15 units and only has to be positive.
    EXPECT_GT(ticks() * 15 + i32(ostrel_timing::pending_issue_units), 0);
}

TEST_F(PartBeamTest, OtherPhasesDoNothing) {
    put_bytes(kObj, {0x9F, 0, 2});
    run(p_stg_l::f_060E8F36);
    // Nothing is called in phase 2, so neither a lost parent nor the bounds can end the beam
    // there.
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kObj), 0x9Fu);
}

} // namespace
} // namespace stg_l_test
