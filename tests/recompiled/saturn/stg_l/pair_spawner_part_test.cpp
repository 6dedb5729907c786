// The pair spawner part: its set-up and first frame, the pair launched from
// beside the parent's own parent when the script signals (as many as the
// streak slots allow), and the wait for the pair with its ends.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kStart = 0x0601617C, kSound = 0x060120EC, kParentTest = 0x060328FC, kStep = 0x0601612A,
              kQueue = 0x0600E6E6;
constexpr u32 kAnchor = slot_at(228);
// The handler address expected in each launched streak's slot.
constexpr u32 kStreak = 0x060E7870;

using ParentTest = Answer<kParentTest>;
using Step = Answer<kStep>;

class PairSpawnerPartTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kStart, Answer<kStart>::fn);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kParentTest, ParentTest::fn);
        stand_in(kStep, Step::fn);
        stand_in(kQueue, Answer<kQueue>::fn);
        ParentTest::value() = kParentSlot;
        Step::value() = 0;
        put_bytes(kObj, {0x21, 0, 0});
        // Builds the chain that the launch follows through the link at +8: the object, its parent,
        // and that parent's own parent. The streaks take their position from the last one, so
        // without the second link there would be no anchor to read.
        put32(kObj + 8, kParentSlot);
        put32(kParentSlot + 8, kAnchor);
        put32(kAnchor + 52, fx(100));
        put32(kAnchor + 56, fx(-50));
        put32(kAnchor + 60, fx(300));
        // These two values reappear in each streak at +76 and +80, apart from the position taken
        // from the anchor.
        put32(kObj + 52, fx(10));
        put32(kObj + 56, fx(20));
    }
    // Takes every streak slot but the given number, from the top.
    void leave_free(u32 free) {
        // The streaks have the 64 slots 256 to 319. With free = 2 the loop takes 258 to 319 and
        // leaves 256 and 257.
        for (u32 i = 256 + free; i < 320; i++)
            put_bytes(slot_at(i), {1});
    }
};

TEST_F(PairSpawnerPartTest, FirstRunSetsUpRequestsTheSoundAndDrawsAtOnce) {
    // A filler of 0xEE makes the cleared bytes stand out from those the set-up leaves alone, such
    // as the one at +0x99 checked at the end.
    for (u32 a = 0x8E; a < 0x9E; a++)
        put_bytes(kObj + a, {0xEE});
    put16(kObj + 20, 0x5555);
    run(p_stg_l::f_060E76DC);
    // The parent test and the first step come after the set-up in the same run, so the object is
    // drawn without losing a frame.
    EXPECT_EQ(addresses(), (std::vector<u32>{kStart, kSound, kParentTest, kStep, kQueue}));
    EXPECT_EQ(calls_to(kStart)[0].r4, kObj + 16);
    EXPECT_EQ(calls_to(kStart)[0].r5, 0x0606C3C8u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 10u);
    EXPECT_EQ(calls_to(kParentTest)[0].r4, kObj);
    EXPECT_EQ(calls_to(kStep)[0].r4, kObj + 16);
    EXPECT_EQ(calls_to(kQueue)[0].r4, kObj + 16);
    EXPECT_EQ(get8(kObj), 0x21u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 22), 0x0080u);
    EXPECT_EQ(get32(kObj + 108), 0x06074F64u);
    EXPECT_EQ(get16(kObj + 20), 0u);
    EXPECT_EQ(get16(kObj + 24), 0x0230u);
    EXPECT_EQ(get16(kObj + 0x7A), 0u);
    EXPECT_EQ(get16(kObj + 0x8E), 0u);
    for (const u32 f : {0x90u, 0x91u, 0x9Au, 0x9Cu})
        EXPECT_EQ(get8(kObj + f), 0u) << f;
    EXPECT_EQ(get8(kObj + 0x99), 0xEEu);
}

TEST_F(PairSpawnerPartTest, ParentGoneAtTheFirstRunEndsAfterTheSetUp) {
    ParentTest::value() = 0;
    run(p_stg_l::f_060E76DC);
    // The set-up is complete before the parent is looked at. The sound is therefore still
    // requested and the phase is already 1 when the kind is cleared, but nothing is stepped or
    // drawn.
    EXPECT_EQ(addresses(), (std::vector<u32>{kStart, kSound, kParentTest}));
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 24), 0x0230u);
}

TEST_F(PairSpawnerPartTest, SignalLaunchesAsManyStreaksAsSlotsAllow) {
    struct Case {
        u32 free, launched;
    };
    // 64 and 2 free slots both give two streaks, so two is the limit. Below that, the number of
    // free slots decides.
    const Case cases[] = {{64, 2}, {2, 2}, {1, 1}, {0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.free);
        // The slots taken and the streaks launched in the case before are still in memory, so all
        // 64 slots of 192 bytes are emptied first. The mask turns the slot's address into an
        // offset in the work RAM array. This must come before leave_free, or it would free the
        // slots just taken.
        std::memset(g_wram_h + (slot_at(256) & 0xFFFFF), 0, 64 * 192);
        leave_free(k.free);
        log().clear();
        put_bytes(kObj, {0x21, 0, 1});
        put16(kObj + 0x7A, 0);
        Step::value() = 0xFFFFFFFF;
        run(p_stg_l::f_060E76DC);
        // The launch itself leaves no entry in the log. It is checked through the slots it fills.
        EXPECT_EQ(addresses(), (std::vector<u32>{kParentTest, kStep, kQueue}));
        // The object counts the streaks really launched, not the two it wanted. The waiting phase
        // depends on this count.
        EXPECT_EQ(get16(kObj + 0x7A), k.launched);
        EXPECT_EQ(get8(kObj + 2), 2u);
        // Relative to the anchor at 100, -50, 300 the pair stands 36 to either side and 14 less in
        // y: 100 + 36 = 136, 100 - 36 = 64, -50 - 14 = -64. The z value is unchanged.
        const i32 xs[] = {136, 64};
        for (u32 n = 0; n < k.launched; n++) {
            SCOPED_TRACE(n);
            const u32 s = slot_at(256 + n);
            EXPECT_EQ(get8(s), 1u);
            EXPECT_EQ(get32(s + 4), kStreak);
            EXPECT_EQ(get8(s + 2), 0u);
            // The streak links back to the spawner and not to the anchor that gave it its
            // position.
            EXPECT_EQ(get32(s + 8), kObj);
            EXPECT_EQ(get8(s + 0x99), 0x21u);
            EXPECT_EQ(get32(s + 52), fx(xs[n]));
            EXPECT_EQ(get32(s + 56), fx(-64));
            EXPECT_EQ(get32(s + 60), fx(300));
            EXPECT_EQ(get32(s + 76), fx(10));
            EXPECT_EQ(get32(s + 80), fx(20));
        }
        // Checks that the slot after the last streak is untouched, for example 258 when 64 are
        // free. When every free slot was used, the next one is already taken or outside the range,
        // so there is nothing to check.
        if (k.launched < k.free) {
            EXPECT_EQ(get8(slot_at(256 + k.launched)), 0u);
        }
    }
}

TEST_F(PairSpawnerPartTest, LaunchWithNoFreeSlotEndsOnTheNextRun) {
    leave_free(0);
    put_bytes(kObj, {0x21, 0, 1});
    // The sign bit alone is enough for a launch signal.
    Step::value() = 0x80000000;
    run(p_stg_l::f_060E76DC);
    // A launch that finds no slot still moves to the waiting phase and keeps the object for this
    // frame. The next run finds a count of 0 and ends it after the parent test, before any step or
    // draw.
    EXPECT_EQ(get8(kObj), 0x21u);
    log().clear();
    run(p_stg_l::f_060E76DC);
    EXPECT_EQ(addresses(), (std::vector<u32>{kParentTest}));
    EXPECT_EQ(get8(kObj), 0u);
}

TEST_F(PairSpawnerPartTest, WaitingForThePairEndsWithTheParentOrTheLastStreak) {
    struct Case {
        u32 parent;
        u16 living;
        bool stays;
    };
    // Any count but zero keeps the object waiting, even 0xFFFF, so it is not compared as a signed
    // number. A missing parent ends the wait although two streaks are still counted.
    const Case cases[] = {{kParentSlot, 2, true},
                          {kParentSlot, 1, true},
                          {kParentSlot, 0xFFFF, true},
                          {kParentSlot, 0, false},
                          {0, 2, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.parent << " " << k.living);
        log().clear();
        put_bytes(kObj, {0x21, 0, 2});
        put16(kObj + 0x7A, k.living);
        ParentTest::value() = k.parent;
        Step::value() = 0xFFFFFFFF; // a further signal launches nothing
        run(p_stg_l::f_060E76DC);
        EXPECT_EQ(get8(kObj), k.stays ? 0x21u : 0u);
        EXPECT_EQ(get8(kObj + 2), 2u);
        // Waiting only reads the count. Neither staying nor ending changes it.
        EXPECT_EQ(get16(kObj + 0x7A), k.living);
        EXPECT_EQ(get8(slot_at(256)), 0u);
        if (k.stays) {
            EXPECT_EQ(addresses(), (std::vector<u32>{kParentTest, kStep, kQueue}));
        } else {
            EXPECT_TRUE(calls_to(kQueue).empty());
        }
    }
}

TEST_F(PairSpawnerPartTest, OtherPhasesChangeNothing) {
    for (const u8 phase : {u8(3), u8(4), u8(0xFF)}) {
        SCOPED_TRACE(int(phase));
        log().clear();
        put_bytes(kObj, {0x21, 0, phase});
        run(p_stg_l::f_060E76DC);
        // Not even the parent is tested in these phases, so a lost parent would not end the object
        // here.
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kObj), 0x21u);
        EXPECT_EQ(get8(kObj + 2), phase);
    }
}

} // namespace
} // namespace stg_l_test
