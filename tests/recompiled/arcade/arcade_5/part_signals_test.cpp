// The part-signal counters, the first-stage end test and the controller's two
// random moves: which states count, what ends the first stage, and the draws
// and bands of the next waypoint and fragment.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

// Each part takes two bytes, its state and an order. a and b hold four parts each, d and e two;
// the four bytes between b and d belong to none of them.
constexpr u32 kA = 0x060F1340, kB = 0x060F1348, kD = 0x060F1354, kE = 0x060F1358;
constexpr u32 kController = slot_at(208);
constexpr u32 kKindCount = 0x06013978, kFragment = 0x0602826E;

// Fills the signal arrays and runs the counting routines on them, either directly or through the
// first-stage end test, which reports through r0.
class PartSignals : public ObjectTest {
  protected:
    // Writes the states at every second byte and the same order byte beside each. An order of 0xFF
    // looks like a part that is gone, so a counter stepping by one byte instead of two gives a
    // wrong total.
    void states(u32 array, std::initializer_list<u8> s, u8 order = 0) {
        u32 a = array;
        for (u8 v : s) {
            put8(a, v);
            put8(a + 1, order);
            a += 2;
        }
    }
    u32 counted(SH2Fn fn) {
        // The counters take no argument: an unusable address in r4 must not change their result.
        ctx.r[4] = 0xDEADBEEF;
        handler(fn, 0xDEADBEEF);
        return ctx.r[0];
    }
};

TEST_F(PartSignals, each_counter_counts_only_its_own_state_in_its_own_array) {
    using namespace p_arcade_5;
    struct Case {
        const char* what;
        std::initializer_list<u8> a, b, d, e;
        // The expected totals name the array and the state counted. Gone means that the sign bit
        // is set, so 0x80 counts and 0x7F does not.
        u32 a2, a_gone, b_gone, b1, d_gone, d1, e1;
    } cases[] = {
        {"all cleared", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}, {0, 0}, 0, 0, 0, 0, 0, 0, 0},
        {"every negative value is gone", {0xFF, 0x80, 0x81, 0xFE}, {0x80, 0, 0xFF, 0x7F}, {0x80, 0xC0}, {0xFF, 0},
         0, 4, 2, 0, 2, 0, 0},
        {"state 2 counts only in a", {2, 2, 1, 0}, {2, 2, 2, 1}, {2, 1}, {2, 1}, 2, 0, 0, 1, 0, 1, 1},
        {"state 1 in a counts nowhere", {1, 1, 1, 1}, {1, 0, 1, 0}, {1, 1}, {1, 1}, 0, 0, 0, 2, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        states(kA, c.a, 0xFF);
        states(kB, c.b, 0xFF);
        states(kD, c.d, 0xFF);
        states(kE, c.e, 0xFF);
        put8(0x060F1350, 0xFF); // the unowned array is read by none
        EXPECT_EQ(counted(f_060E22F8), c.a2);
        EXPECT_EQ(counted(f_060E2378), c.a_gone);
        EXPECT_EQ(counted(f_060E23B6), c.b_gone);
        EXPECT_EQ(counted(f_060E23F4), c.b1);
        EXPECT_EQ(counted(f_060E2432), c.d_gone);
        EXPECT_EQ(counted(f_060E2452), c.d1);
        EXPECT_EQ(counted(f_060E2472), c.e1);
        EXPECT_TRUE(g_calls.empty());
        TearDown();
    }
}

TEST_F(PartSignals, first_stage_ends_with_plates_and_pair_gone_or_after_900_frames) {
    // The address of the counter for parts gone in d. Recording it here lets a case choose the
    // count freely; the next test runs the real one.
    constexpr u32 kPairGone = 0x060E2432;
    using V = std::vector<u32>;
    struct Case {
        const char* what;
        // The stage ends with no plates and both parts of the pair gone, or once the frame counter
        // is above 900. The pair is asked about only when no plates are left, which the expected
        // call order shows. The counter is signed: 0x8000 is negative and so not above 900.
        u32 plates, gone, frames, result;
        V order;
    } cases[] = {
        {"both groups there, 900", 2, 0, 900, 0, {kKindCount}},
        {"both groups there, 901", 2, 0, 901, 0xFFFFFFFF, {kKindCount}},
        {"no plates, one part gone", 0, 1, 900, 0, {kKindCount, kPairGone}},
        {"no plates, one part gone, 901", 0, 1, 901, 0xFFFFFFFF, {kKindCount, kPairGone}},
        {"pair gone, one plate left", 1, 2, 900, 0, {kKindCount}},
        {"no plates, pair gone", 0, 2, 0, 0xFFFFFFFF, {kKindCount, kPairGone}},
        {"a negative counter is not above 900", 0, 0, 0x8000, 0, {kKindCount, kPairGone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Installed after SetUp(), which clears the answers and the call log for the new case.
        record<kKindCount, kPairGone>();
        g_answers[kKindCount] = c.plates;
        g_answers[kPairGone] = c.gone;
        put16(kController + 126, c.frames);
        handler(p_arcade_5::f_060E24A4, kController);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(g_calls[0].r4, 113u);
        TearDown();
    }
}

TEST_F(PartSignals, end_test_reads_the_real_pair_count) {
    record<kKindCount>();
    states(kD, {0xFF, 0x80});
    handler(p_arcade_5::f_060E24A4, kController);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    // One part gone and one in state 2 make a count of 1, short of the pair.
    states(kD, {0xFF, 2});
    handler(p_arcade_5::f_060E24A4, kController);
    EXPECT_EQ(ctx.r[0], 0u) << "a part in state 2 is not gone";
}

} // namespace

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(208);
constexpr u32 kStageWord = 0x060F1370, kOffsets = 0x060EDA58, kTable = 0x060EED04;
constexpr u32 kSignalsA = 0x060F1340, kSignalsB = 0x060F1348, kSpawn = 0x0602826E;

// Tests the controller's random waypoint, stored at +90 and +92, and the fragment it spawns. The
// offset table is filled with five different values so that the height reveals which entry was
// used.
class ControllerMoves : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Signed words that are subtracted from the height: 0xFFF0 is -16 and therefore raises the
        // result by 16.
        const u16 offsets[5] = {0x0010, 0x0020, 0xFFF0, 0x0040, 0x0050};
        for (u32 i = 0; i < 5; i++)
            put16(kOffsets + 2 * i, offsets[i]);
    }
    void gone(u32 array, u32 n) {
        // Marks the first n of four parts as gone and clears the others, so nothing is left from
        // an earlier count.
        for (u32 i = 0; i < 4; i++)
            put8(array + 2 * i, i < n ? 0xFF : 0);
    }
};

TEST_F(ControllerMoves, waypoint_height_band_by_stage_director_state_and_parts_gone) {
    struct Case {
        const char* what;
        // x is the low byte of the first draw less 0x80: 0x1FF gives 0x7F. In stage 0, y is the
        // low six bits of the second draw less 0x80. Otherwise it is the low seven bits, less an
        // offset unless the director state is 9 or 10. The larger of the two gone counts picks the
        // offset, not their sum: three and one give entry 3, so 0x7F - 0x40 = 0x3F.
        u32 stage, director, a_gone, b_gone, x_random, y_random, x, y;
    } cases[] = {
        {"first stage", 0, 10, 4, 4, 0x1FF, 0xFFFF, 0x7F, 0xFFBF},
        {"first stage low", 0, 0, 0, 0, 0x100, 0x40, 0xFF80, 0xFF80},
        {"ending, no offset", 1, 9, 3, 3, 0x80, 0xFF, 0, 0x7F},
        {"ending 10, any stage", 0x80000000, 10, 0, 0, 0, 0x80, 0xFF80, 0},
        {"nothing gone: index 0", 2, 0, 0, 0, 0, 0x7F, 0xFF80, 0x6F},
        {"negative director state: index 0", 2, 0xFFFF, 0, 0, 0, 0, 0xFF80, 0xFFF0},
        {"three of a, one of b: index 3", 1, 8, 3, 1, 0, 0x7F, 0xFF80, 0x3F},
        {"two each: index 2", 1, 0, 2, 2, 0, 0, 0xFF80, 0x10},
        {"one of a, three of b: index 3", 1, 0, 1, 3, 0, 0, 0xFF80, 0xFFC0},
        {"all gone: index 4", 1, 0, 4, 4, 0, 0x7F, 0xFF80, 0x2F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put32(kStageWord, c.stage);
        put16(kSlot + 114, c.director);
        gone(kSignalsA, c.a_gone);
        gone(kSignalsB, c.b_gone);
        put16(kSlot + 94, 0x1234);
        g_randoms = {c.x_random, c.y_random};
        handler(p_arcade_5::f_060E24DC, kSlot);
        EXPECT_EQ(get16(kSlot + 90), c.x);
        EXPECT_EQ(get16(kSlot + 92), c.y);
        // The word after the waypoint must stay as it was.
        EXPECT_EQ(get16(kSlot + 94), 0x1234u);
        EXPECT_EQ(order(), (std::vector<u32>{kRandom, kRandom})) << "two draws, x first";
        TearDown();
    }
}

TEST_F(ControllerMoves, fragment_by_the_low_two_bits_of_one_draw) {
    for (u32 i = 0; i < 4; i++)
        put32(kTable + 4 * i, 0x060F2000 + 0x40 * i);
    record<kSpawn>();
    const u32 fragment = slot_at(383);
    // 0x10 has its low two bits clear and selects entry 0; 0x07 selects entry 3, at 0x060F2000 +
    // 0xC0.
    for (u32 r : {0x10u, 0x07u}) {
        SCOPED_TRACE(r);
        g_calls.clear();
        // A filled pattern shows that both words are really written, the 0 at +114 included.
        put32(fragment + 112, 0xA5A5A5A5);
        g_randoms = {r};
        g_answers[kSpawn] = fragment;
        handler(p_arcade_5::f_060E2588, kSlot);
        ASSERT_EQ(order(), (std::vector<u32>{kRandom, kSpawn}));
        const Call& s = g_calls[1];
        EXPECT_EQ(s.r4, kSlot + 16);
        EXPECT_EQ(s.r5, 0x060F2000 + 0x40 * (r & 3));
        EXPECT_EQ(s.r6, 320u);
        EXPECT_EQ(s.r7, 64u);
        EXPECT_EQ(get16(fragment + 112), 0x100u);
        EXPECT_EQ(get16(fragment + 114), 0u);
        EXPECT_EQ(ctx.r[0], fragment);
    }
    // All slots taken: nothing written.
    put32(fragment + 112, 0xA5A5A5A5);
    // A spawn answer of 0 means no slot was free. The routine must pass the 0 on in r0 without
    // storing through it.
    g_answers[kSpawn] = 0;
    handler(p_arcade_5::f_060E2588, kSlot);
    EXPECT_EQ(get32(fragment + 112), 0xA5A5A5A5u);
    EXPECT_EQ(ctx.r[0], 0u);
}

} // namespace
