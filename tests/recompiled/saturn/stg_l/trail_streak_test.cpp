// The trail streak: its set-up and the launcher told once (also when no trail
// ring is free), the launch climb that lasts until the speed is down, the
// cruise speed, the strip laid along the ring by lag, and the end once head
// and far end are both off-screen.
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

// Drives the streak routine through set-up, launch, cruise and end, with small queues feeding the
// stubs for pool records and strip segments. A streak owns one ring of 32 past places; each
// visible frame draws strips back along that ring and then adds the new place to it. The strip
// stubs also note the object's own x at each call, because the routine moves the object to each
// joint while it draws and puts it back afterwards. The queues are static, so SetUp empties them
// and the strip tests fill them for each run.
constexpr u32 kDirection = 0x060355B8, kSound = 0x060120EC, kVelocity = 0x06034EBC, kPool = 0x0600DF14,
              kStrip = 0x060101FC, kStripOn = 0x060103D0, kShotHit = 0x06027F00, kProject = 0x0600C1F4;
constexpr u32 kSpeedTable = 0x060F21F0, kLagTable = 0x060F2210, kWidthTable = 0x060F2224;
constexpr u32 kRecords = 0x060BC448; // a few pool records handed out in order
constexpr u32 kFarEnds = 0x06001000; // where the strip stand-ins point their answers
constexpr u32 kRingBase = p_mnk::kPositionRings;

using Direction = Answer<kDirection>;

// A ring takes 384 bytes: 32 places of three 4-byte coordinates each.
u32 ring_entry(u32 k, u32 j) {
    return kRingBase + 384 * k + 12 * j;
}

// One record serves both strip routines. The first has no earlier segment, so its previous is 0;
// head_x is the object's x at the moment of the call, not an argument.
struct StripCall {
    u32 address, record, start, end, previous, width, head_x;
    bool operator==(const StripCall&) const = default;
};
std::vector<StripCall>& strips() {
    static std::vector<StripCall> s;
    return s;
}
std::vector<u32>& records() {
    static std::vector<u32> r;
    return r;
}
std::vector<u32>& strip_answers() {
    static std::vector<u32> a;
    return a;
}
std::vector<u32>& hit_places() {
    static std::vector<u32> h;
    return h;
}
i32& head_screen_x() {
    static i32 x;
    return x;
}
// Each call takes the next queued record, and an empty queue answers 0, which is how the pool says
// it has none left.
void pool_fn(SH2Context& c) {
    log().push_back({kPool, 0, 0, 0, 0, 0});
    c.r[0] = records().empty() ? 0 : records().front();
    if (!records().empty()) records().erase(records().begin());
    rts(c);
}
template <u32 Address> void strip_fn(SH2Context& c) {
    log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // The two routines take the width in different places: the first in r7, the continuing one on
    // the stack, because its r7 holds the far end of the segment before.
    const u32 width = Address == kStrip ? c.r[7] : get32(c.r[15]);
    strips().push_back(
        {Address, c.r[4], c.r[5], c.r[6], Address == kStrip ? 0 : c.r[7], width, get32(kObj + 52)});
    // An empty queue answers 0 here too, which the routine takes as a refused segment.
    c.r[0] = strip_answers().empty() ? 0 : strip_answers().front();
    if (!strip_answers().empty()) strip_answers().erase(strip_answers().begin());
    rts(c);
}
void hit_fn(SH2Context& c) {
    log().push_back({kShotHit, c.r[4], 0, 0, 0, 0});
    // The object's x is noted because the routine shows where it tests by moving the object, not
    // by passing a place.
    hit_places().push_back(get32(kObj + 52));
    c.r[0] = 0xFFFFFFFF;
    rts(c);
}
void project_fn(SH2Context& c) {
    log().push_back({kProject, c.r[4], 0, 0, 0, 0});
    // Only x can put the head off-screen in these tests, as y is always answered as 0.
    put16(kObj + 28, u32(head_screen_x()));
    put16(kObj + 30, 0);
    rts(c);
}
// The velocity routine's stand-in: one whole unit a frame along x.
void velocity_fn(SH2Context& c) {
    log().push_back({kVelocity, c.r[4], 0, 0, 0, 0});
    put32(c.r[4] + 48, fx(1));
    put32(c.r[4] + 52, 0);
    put32(c.r[4] + 56, 0);
    rts(c);
}

class TrailStreakTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kDirection, Direction::fn);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kVelocity, velocity_fn);
        stand_in(kPool, pool_fn);
        stand_in(kStrip, strip_fn<kStrip>);
        stand_in(kStripOn, strip_fn<kStripOn>);
        stand_in(kShotHit, hit_fn);
        stand_in(kProject, project_fn);
        Direction::value() = 0xFFFFFFC0;
        strips().clear();
        records().clear();
        strip_answers().clear();
        hit_places().clear();
        head_screen_x() = 0;
        // The screen size gives the limits used later: half of it is 160 across and 112 down,
        // measured from the centre.
        put32(0x0608FFC0, 320);
        put32(0x0608FFC4, 224);
        put32(p_mnk::kGameProgress, 0x35);
        // The high digit of the progress picks the cruise speed: 0x35 gives entry 3, which is at
        // byte 6 in a table of words.
        put16(kSpeedTable + 6, 0x0300);
        const u32 lags[] = {1, 4, 8, 16, 31};
        for (u32 i = 0; i < 5; i++) {
            put32(kLagTable + 4 * i, lags[i]);
            put32(kWidthTable + 4 * i, fx(8 - i32(i)));
        }
        put_bytes(kParentSlot, {0x21});
        put16(kParentSlot + 122, 2);
        put_bytes(kObj, {1, 0, 0});
        put32(kObj + 8, kParentSlot);
        put_bytes(kObj + 0x99, {0x21});
        put32(kObj + 52, fx(100));
        put32(kObj + 56, fx(-40));
        put32(kObj + 60, fx(200));
        put32(kObj + 76, fx(10));
        put32(kObj + 80, fx(20));
    }
    // A streak in phase 2 on ring k with the write index and count given.
    void cruising(u32 k, u16 write, u16 count) {
        put_bytes(kObj, {1, 0, 2});
        put16(kObj + 122, k);
        put_bytes(p_mnk::kRingInUse + k, {0xFF});
        put16(p_mnk::kRingWritePlaces + 2 * k, write);
        put16(p_mnk::kRingCounts + 2 * k, count);
        put16(kObj + 116, 0x0300);
        put16(kObj + 88, 0x0300);
        put32(kObj + 52, fx(100));
        log().clear();
        strips().clear();
        hit_places().clear();
    }
};

TEST_F(TrailStreakTest, NoFreeRingTellsALivingLauncherOnceAndEndsAtOnce) {
    for (const bool launcher_lives : {true, false}) {
        SCOPED_TRACE(launcher_lives);
        log().clear();
        // Every ring is marked as taken, so the search fails and set-up has to give up the slot in
        // its first frame.
        for (u32 k = 0; k < 32; k++)
            put_bytes(p_mnk::kRingInUse + k, {0xFF});
        put_bytes(kParentSlot, {u8(launcher_lives ? 0x21 : 0x00)});
        put16(kParentSlot + 122, 2);
        put_bytes(kObj, {1, 0, 0});
        run(p_stg_l::f_060E7870);
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(get16(kParentSlot + 122), launcher_lives ? 1u : 2u);
        // The first pass leaves 1 here and the loop does not reset it, so the 0 expected in the
        // second pass shows that set-up clears the told mark itself.
        EXPECT_EQ(get16(kObj + 114), launcher_lives ? 1u : 0u);
        EXPECT_TRUE(calls_to(kSound).empty());
        EXPECT_TRUE(calls_to(kPool).empty());
        // These two bytes are written even though the streak ends at once, so set-up fills them
        // without regard to the ring.
        EXPECT_EQ(get8(kObj + 0x91), 0x41u);
        EXPECT_EQ(get8(kObj + 0x98), 1u);
        for (u32 k = 0; k < 32; k++)
            EXPECT_EQ(get16(p_mnk::kRingCounts + 2 * k), 0u);
    }
}

TEST_F(TrailStreakTest, SetUpAimsTakesTheLowestRingAndMakesTheFirstLaunchStep) {
    // Rings 0, 1 and 3 are taken, which leaves 2 as the lowest free one. Its two-byte count and
    // write place are therefore at offset 4 below.
    put_bytes(p_mnk::kRingInUse, {0xFF, 0xFF, 0, 0xFF});
    // The filler makes it visible that set-up clears these bytes rather than finding them at 0.
    put_bytes(kObj + 0x8E, {0xEE, 0xEE, 0xEE});
    put_bytes(kObj + 0x9A, {0xEE, 0, 0xEE});
    run(p_stg_l::f_060E7870);
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 122), 2u);
    EXPECT_EQ(get8(p_mnk::kRingInUse + 2), 0xFFu);
    EXPECT_EQ(calls_to(kSound)[0].r4, 47u);
    // The aim is target minus start: 10 - 100 = -90 and 20 - (-40) = 60. Only these two arguments
    // are compared.
    const Call aim{kDirection, fx(-90), fx(60), 0, 0, 0};
    EXPECT_EQ(calls_to(kDirection)[0].r4, aim.r4);
    EXPECT_EQ(calls_to(kDirection)[0].r5, aim.r5);
    EXPECT_EQ(get16(kObj + 94), 0xC000u);
    EXPECT_EQ(get16(kObj + 116), 0x0300u);
    // The launch speed is 0x400 and has already lost one step of 0x40, because the first launch
    // step runs in the set-up frame.
    EXPECT_EQ(get16(kObj + 88), 0x0400u - 0x40u);
    for (const u32 f : {0x8Eu, 0x8Fu, 0x90u, 0x9Au, 0x9Cu})
        EXPECT_EQ(get8(kObj + f), 0u) << f;
    EXPECT_EQ(get32(kObj + 72), 0u);
    EXPECT_EQ(get16(kObj + 114), 0u);
    // The start place recorded at set-up, the moved one after the visible frame.
    EXPECT_EQ(get16(p_mnk::kRingCounts + 4), 2u);
    EXPECT_EQ(get16(p_mnk::kRingWritePlaces + 4), 2u);
    EXPECT_EQ(get32(ring_entry(2, 0)), fx(100));
    EXPECT_EQ(get32(ring_entry(2, 1)), fx(101));
    EXPECT_EQ(get32(kObj + 52), fx(101));
    EXPECT_EQ(get16(kParentSlot + 122), 2u);
}

TEST_F(TrailStreakTest, LaunchLastsTwelveStepsUntilTheSpeedIsDownTo256) {
    int steps = 0;
    // The limit of 40 only keeps a launch that never ends from hanging the test.
    while (get8(kObj + 2) != 2 && steps < 40) {
        run(p_stg_l::f_060E7870);
        steps++;
    }
    // From 0x400 down to 0x100 at 0x40 a step makes 0x300 / 0x40 = 12. The ring then holds 13
    // places, one for the start and one for each step.
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(get16(kObj + 88), 0x0100u);
    EXPECT_EQ(get16(p_mnk::kRingCounts), 13u);
}

TEST_F(TrailStreakTest, CruiseMovesTheSpeedTowardTheProgressSpeedBySixteenths) {
    struct Case {
        u16 cruise, speed, after;
    };
    // The step is a sixteenth of the cruise speed, not of the gap: 0x300 gives 0x30, so 0x100
    // becomes 0x130. It stops on the cruise speed, as 0x2F0 would otherwise pass it and reach
    // 0x320. It works downward as well, 0x400 going to 0x3E0 for a cruise speed of 0x200.
    const Case cases[] = {{0x0300, 0x0100, 0x0130},
                          {0x0300, 0x02F0, 0x0300},
                          {0x0200, 0x0400, 0x03E0},
                          {0x0010, 0x0100, 0x00FF}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        cruising(0, 0, 0);
        put16(kObj + 116, k.cruise);
        put16(kObj + 88, k.speed);
        run(p_stg_l::f_060E7870);
        EXPECT_EQ(get16(kObj + 88), k.after);
        EXPECT_EQ(get8(kObj + 2), 2u);
    }
}

TEST_F(TrailStreakTest, StripRunsFromTheHeadAlongTheRingByLag) {
    struct Case {
        u16 write, count;
        std::vector<u32> lags, entries;
    };
    // An entry is the write index minus the lag, wrapped to 32: 5 - 8 = -3 becomes 29. A lag
    // beyond the count is cut to the count, so with three places lag 4 ends at entry 0 and the
    // later segments stay there. A lag equal to the count ends the strip after that segment, which
    // leaves two segments in the third row.
    const Case cases[] = {
        {5, 32, {1, 4, 8, 16, 31}, {4, 1, 29, 21, 6}},
        {3, 3, {1, 4, 8, 16, 31}, {2, 0, 0, 0, 0}},
        {3, 3, {1, 3, 8, 16, 31}, {2, 0}},
        {0, 1, {2, 4, 8, 16, 31}, {31, 31, 31, 31, 31}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.write << " " << k.count << " " << k.lags[1]);
        cruising(3, k.write, k.count);
        for (u32 i = 0; i < 5; i++)
            put32(kLagTable + 4 * i, k.lags[i]);
        // Each ring place gets its own x, so the object's x seen by a stub names the joint it was
        // moved to.
        for (u32 j = 0; j < 32; j++)
            put32(ring_entry(3, j), fx(1000 + i32(j)));
        records() = {kRecords, kRecords + 96, kRecords + 192, kRecords + 288, kRecords + 384};
        strip_answers() = {kFarEnds, kFarEnds + 8, kFarEnds + 16, kFarEnds + 24, kFarEnds + 32};
        run(p_stg_l::f_060E7870);
        ASSERT_EQ(strips().size(), k.entries.size());
        u32 previous = 0;
        for (u32 i = 0; i < k.entries.size(); i++) {
            SCOPED_TRACE(i);
            const StripCall& s = strips()[i];
            EXPECT_EQ(s.record, kRecords + 96 * i);
            EXPECT_EQ(get16(s.record + 6), 0x00C0u);
            // The word at offset 8 falls by 2 with each segment, from 0x23F for the first.
            EXPECT_EQ(get16(s.record + 8), 0x023Fu - 2 * i);
            EXPECT_EQ(s.end, ring_entry(3, k.entries[i]));
            EXPECT_EQ(s.width, fx(8 - i32(i)));
            if (i == 0) {
                EXPECT_EQ(s.address, kStrip);
                EXPECT_EQ(s.start, kObj + 52);
                EXPECT_EQ(s.head_x, fx(101));
            } else {
                EXPECT_EQ(s.address, kStripOn);
                EXPECT_EQ(s.start, ring_entry(3, previous));
                // Each segment goes on from what the strip routine answered for the one before, so
                // the answers have to be passed along in order.
                EXPECT_EQ(s.previous, kFarEnds + 8 * (i - 1));
                EXPECT_EQ(s.head_x, fx(1000 + i32(previous)));
            }
            previous = k.entries[i];
        }
        // The shots are tested at the head and at the first joint only.
        EXPECT_EQ(hit_places(),
                  (std::vector<u32>{fx(101), k.entries.size() > 1 ? fx(1000 + i32(k.entries[0])) : 0}));
        // The object is back at the moved head after its trips to the joints; left at one, it
        // would fly on from there.
        EXPECT_EQ(get32(kObj + 52), fx(101));
    }
}

TEST_F(TrailStreakTest, SkippedRecordOrRefusedSegment) {
    // No record for the first segment: the second starts from the head.
    cruising(0, 5, 32);
    // The first segment gets no record and is skipped, but its place in the lag table is used up:
    // the first strip drawn reaches back 4 to entry 1, not 1 to entry 4. Since it starts at the
    // head, it is made with the first routine, and the shots are tested only once.
    records() = {0, kRecords, kRecords + 96, kRecords + 192, kRecords + 288};
    strip_answers() = {kFarEnds, kFarEnds, kFarEnds, kFarEnds};
    run(p_stg_l::f_060E7870);
    ASSERT_EQ(strips().size(), 4u);
    EXPECT_EQ(strips()[0].address, kStrip);
    EXPECT_EQ(strips()[0].start, kObj + 52);
    EXPECT_EQ(strips()[0].end, ring_entry(0, 1));
    EXPECT_EQ(strips()[1].start, ring_entry(0, 1));
    EXPECT_EQ(hit_places().size(), 1u);

    // A refused first segment ends the strip and leaves the streak visible.
    cruising(0, 5, 32);
    head_screen_x() = 1000;
    records() = {kRecords, kRecords + 96};
    // With no far end known the streak counts as visible even though its head is off-screen at
    // 1000, so it stays in phase 2 and still adds its place to the ring.
    strip_answers() = {0};
    run(p_stg_l::f_060E7870);
    EXPECT_EQ(strips().size(), 1u);
    EXPECT_TRUE(hit_places().empty());
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_EQ(get16(p_mnk::kRingWritePlaces), 6u);
}

TEST_F(TrailStreakTest, EndsOnceHeadAndFarEndAreBothOffScreen) {
    struct Case {
        i32 head_x;
        i16 far_x, far_y;
        bool far_drawn, visible;
    };
    // A place is on-screen up to and including 160 across and 112 down, so 161 or 113 is outside.
    // One end on-screen is enough to keep the streak, and so is a far end that was not drawn. The
    // -32768 row guards against negation in 16 bits, where that value stays negative and would
    // pass as within the limit.
    const Case cases[] = {
        {160, 1000, 1000, true, true}, {-160, 1000, 1000, true, true}, {161, 0, 0, true, true},
        {161, 160, -112, true, true},  {161, 161, 0, true, false},     {-161, 0, 113, true, false},
        {161, 0, 0, false, true},      {-32768, -161, 0, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.head_x << " " << k.far_x << " " << k.far_y);
        cruising(0, 5, 10);
        put_bytes(kParentSlot, {0x21});
        put16(kParentSlot + 122, 2);
        put16(kObj + 114, 0);
        head_screen_x() = k.head_x;
        put16(kFarEnds, u16(k.far_x));
        put16(kFarEnds + 2, u16(k.far_y));
        records() = {kRecords};
        strip_answers() = {k.far_drawn ? kFarEnds : 0};
        put32(kLagTable, 10); // one segment: its lag is the count
        run(p_stg_l::f_060E7870);
        EXPECT_EQ(get8(kObj + 2), k.visible ? 2u : 4u);
        // A visible frame adds a place and makes 11; the ending frame adds none.
        EXPECT_EQ(get16(p_mnk::kRingCounts), k.visible ? 11u : 10u);
        EXPECT_EQ(get16(kParentSlot + 122), k.visible ? 2u : 1u);
        // The ending frame only moves to phase 4. The slot and the ring are given back when that
        // phase runs.
        EXPECT_EQ(get8(kObj), 1u);
    }
}

TEST_F(TrailStreakTest, EndPhaseFreesTheRingAndTheSlotAndOtherPhasesDoNothing) {
    cruising(7, 5, 10);
    // Phase 4 makes no calls at all: it frees ring 7, the one named in the slot, and then the slot
    // itself.
    put_bytes(kObj, {1, 0, 4});
    run(p_stg_l::f_060E7870);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(p_mnk::kRingInUse + 7), 0u);
    EXPECT_EQ(get8(kObj), 0u);
    for (const u8 phase : {u8(3), u8(5), u8(0xFF)}) {
        SCOPED_TRACE(int(phase));
        cruising(7, 5, 10);
        put_bytes(kObj, {1, 0, phase});
        run(p_stg_l::f_060E7870);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(p_mnk::kRingInUse + 7), 0xFFu);
        EXPECT_EQ(get8(kObj), 1u);
        EXPECT_EQ(get8(kObj + 2), phase);
    }
}

TEST_F(TrailStreakTest, LauncherIsToldOnlyOnce) {
    cruising(0, 5, 10);
    // The mark says that the launcher has been told already, so the streak still ends but the
    // launcher's count stays at 2 instead of falling to 1.
    put16(kObj + 114, 1);
    head_screen_x() = 1000;
    records() = {kRecords};
    strip_answers() = {kFarEnds};
    put16(kFarEnds, 1000);
    put32(kLagTable, 10);
    run(p_stg_l::f_060E7870);
    EXPECT_EQ(get8(kObj + 2), 4u);
    EXPECT_EQ(get16(kParentSlot + 122), 2u);
    EXPECT_EQ(get16(kObj + 114), 1u);
}

} // namespace
} // namespace stg_l_test
