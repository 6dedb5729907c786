// The depth-gated child spawners: their windows and bounds, the counter's
// cadence, the forced and side-crossing spawns, and the child fields.
#include "tests/recompiled/arcade/stv/enemies_f/kit_fixture.h"

namespace kit_test {
namespace {

namespace c = p_stv::enemies_f::child;
namespace fr = p_stv::enemies_f::fragment_record;
constexpr u32 kFragments = 0x0602826E, kHeadingVelocity = 0x060315C4, kMovePlanar = 0x06014412;
constexpr u32 kCounter = kValue, kSide = kValue + 2;
constexpr u32 kRecordAt = 0x060F5000;
const u32 kChild = enemies_test::slot(330);
constexpr u32 kNeg = 0xFFFFFFFF;

class ChildSpawners : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(kFragments, answering<kFragments>);
        // The fragment spawner answers with this slot unless a test changes the default to 0,
        // which stands for no free slot.
        g_answer_default = kChild;
        put32(kLinkedEntryPointer, entry_at(1));
        put32(kSecondFrameEntry, entry_at(3));
        // The entries need a depth below −0x00100000 for the banded spawner to act; −0x01000000 is
        // well past that bound.
        depth_of(1, 0xFF000000);
        depth_of(3, 0xFF000000);
        put32(kRecordAt + fr::kX, 0x11);
        put32(kRecordAt + fr::kY, 0x22);
        put32(kRecordAt + fr::kRangeX, 0x33);
        put32(kRecordAt + fr::kRangeY, 0x44);
        put16(kRecordAt + fr::kHeadingRange, 0x0555);
        mode(0);
        // The counter is raised before it is tested, so from 0xFFFF the next counted call reaches
        // 0 and hits. Tests write this value again whenever they want a spawn at once.
        put16(kCounter, 0xFFFF);
        put16(kSide, 0);
    }
    void depth_of(u32 e, u32 z) { put32(entry_at(e) + entry::kDepth, z); }
    void mode(u32 word) { put16(kRecordAt + fr::kMode, word); }
    // Places the object d away from the entry's depth. The sum wraps at 32 bits, so 0xFFE80000
    // puts it 0x00180000 below.
    void above(u32 e, u32 d) { put32(kObject + field::kZ, get32(entry_at(e) + entry::kDepth) + d); }
    u32 banded(u32 d) {
        above(1, d);
        return run_kit(f_0604505A, kObject, kCounter, kRecordAt);
    }
    u32 surface(u32 d, u32 speed = 0x100) {
        above(1, d);
        return run_kit(f_06044F86, kObject, speed, kCounter, kRecordAt);
    }
    u32 second(u32 d) {
        above(3, d);
        return run_kit(f_06045506, kObject, kCounter, kRecordAt, kSide);
    }
    size_t spawns() const { return calls_of(kFragments).size(); }
};

TEST_F(ChildSpawners, BandedWindowAndBands) {
    // The window is open at both ends: 0x2FFFFF either way is inside, 0x300000 is outside, and
    // outside the counter is not touched. Inside, the result is 2 from just above −0x180000 up to
    // 0, and 1 elsewhere.
    struct Case {
        u32 d, want, counter;
    } cases[] = {
        {0x2FFFFF, 1, 0}, {0xFFD00001, 1, 0}, {0x300000, 0, 0xFFFF}, {0xFFD00000, 0, 0xFFFF},
        {0, 2, 0}, {0xFFE80000, 1, 0}, {0xFFE80001, 2, 0}, {1, 1, 0},
    };
    for (const Case& k : cases) {
        put16(kCounter, 0xFFFF);
        EXPECT_EQ(banded(k.d), k.want) << std::hex << k.d;
        EXPECT_EQ(get16(kCounter), k.counter) << std::hex << k.d;
    }
    // The bound on the entry's own depth is strict: −0x100000 itself is refused, one less is
    // accepted.
    for (auto [z, want] : {std::pair{0xFFF00000u, 0u}, {0xFFEFFFFFu, 2u}}) {
        depth_of(1, z);
        EXPECT_EQ(banded(0), want) << std::hex << z;
    }
}

TEST_F(ChildSpawners, CountersCadence) {
    // From 0: the fourth counted call of the banded spawner, the eighth of the others.
    put16(kCounter, 0);
    // The counter runs from 1 to 8 here and the banded spawner hits on multiples of 4, so calls 4
    // and 8 spawn.
    for (int call = 1; call <= 8; call++) {
        g_calls.clear();
        banded(0);
        EXPECT_EQ(spawns(), call % 4 == 0 ? 1u : 0u) << call;
    }
    put16(kCounter, 0);
    for (int call = 1; call <= 8; call++) {
        g_calls.clear();
        surface(0);
        EXPECT_EQ(spawns(), call == 8 ? 1u : 0u) << call;
    }
    // The counter wraps from 0x7FFF without changing the cadence.
    put16(kCounter, 0x7FFF);
    g_calls.clear();
    // 0x7FFF + 1 = 0x8000 is still a multiple of 8, so this call hits.
    EXPECT_EQ(surface(0), 1u);
    EXPECT_EQ(get16(kCounter), 0x8000u);
    // No free slot: no child, the counter has advanced all the same.
    g_answer_default = 0;
    put16(kCounter, 0xFFFF);
    EXPECT_EQ(surface(0), 0u);
    EXPECT_EQ(banded(0), 2u);
    EXPECT_EQ(get16(kCounter), 1u);
}

TEST_F(ChildSpawners, SurfaceBoundsAndChild) {
    mode(1);
    // In mode 1 a distance of 0x10000 is still inside and one more gives −1. With mode word 0x1F00
    // the limit is 0x200000, which is itself outside.
    EXPECT_EQ(surface(0x10000), 1u);
    EXPECT_EQ(surface(0x10001), kNeg);
    EXPECT_EQ(get16(kCounter), 0xFFFFu);
    mode(0x1F00);
    EXPECT_EQ(surface(0x1FFFFF), 1u);
    EXPECT_EQ(surface(0x200000), 0u);
    // The distance is compared as a signed number, so 0x80000000 is far below the limit and not
    // above it.
    EXPECT_EQ(surface(0x80000000), 1u);

    put8(kChild, 1);
    // The child heads the opposite way with the low byte cleared: 0x12F0 + 0x8000 = 0x92F0, stored
    // as 0x9200. That is why entry 0x92 of the direction tables is filled in.
    put16(kObject + c::kHeading, 0x12F0);
    put32(kObject + field::kRelativeDepth, 0x00ABCDEF);
    put16(kDirectionXTable + 2 * 0x92, 2);
    put16(kDirectionYTable + 2 * 0x92, 3);
    put32(kChild + field::kX, 0x100000);
    put32(kChild + field::kY, 0x200000);
    put16(kCounter, 0xFFFF);
    g_calls.clear();
    // Only the low word of the speed counts, here 0x0100. The child starts one step along its
    // heading: x + 2 × 0x100 and y − 3 × 0x100.
    surface(0, 0xAB0100);
    ASSERT_EQ(spawns(), 1u);
    EXPECT_EQ(calls_of(kFragments)[0], (Call{kFragments, kRecord, kRecordAt, 0x140}));
    EXPECT_EQ(get16(kChild + c::kHeading), 0x9200u);
    EXPECT_EQ(get32(kChild + field::kRelativeDepth), 0x00ABCDEFu);
    EXPECT_EQ(get16(kChild + c::kSpeed), 0x0100u);
    EXPECT_EQ(get32(kChild + field::kX), 0x100000u + 0x200);
    EXPECT_EQ(get32(kChild + field::kY), 0x200000u - 0x300);
    EXPECT_EQ(get32(kChild + c::kParent), kObject);
    EXPECT_EQ(get32(kChild + field::kOffsetX), 0x11u);
    EXPECT_EQ(get32(kChild + field::kOffsetY), 0x22u);
    EXPECT_EQ(get32(kChild + c::kRangeX), 0x33u);
    EXPECT_EQ(get32(kChild + c::kRangeY), 0x44u);
    EXPECT_EQ(get16(kChild + c::kHeadingRange), 0x555u);
    // The side word is the high byte of the mode word 0x1F00.
    EXPECT_EQ(get16(kChild + c::kSide), 0x1Fu);
    EXPECT_EQ(get16(kChild + c::kMark), 0xFFu);
    // The half turn wraps at 16 bits: 0x8000 becomes 0, and 0xFFFF becomes 0x7FFF, then 0x7F00
    // without its low byte.
    for (auto [parent, want] : {std::pair{0x8000u, 0x0000u}, {0xFFFFu, 0x7F00u}}) {
        put16(kObject + c::kHeading, parent);
        put16(kCounter, 0xFFFF);
        surface(0, 0);
        EXPECT_EQ(get16(kChild + c::kHeading), want) << std::hex << parent;
        EXPECT_EQ(get32(kChild + 64), 0u);
    }
}

TEST_F(ChildSpawners, SecondEntryWindowOutsideModeOne) {
    put16(kSide, 1);
    EXPECT_EQ(second(0x200000), 0u);  // counted (the counter hits)
    // One past the limit gives 1 and puts the counter back to 0xFFFF, so the next counted call
    // hits again.
    EXPECT_EQ(second(0x200001), 1u);
    EXPECT_EQ(get16(kCounter), 0xFFFFu);
    EXPECT_EQ(second(0xFFFF0000), 1u);
    // A d with the low half 0x0001 spawns on a counted call that does not hit.
    put16(kCounter, 0);
    g_calls.clear();
    EXPECT_EQ(second(0x00030001), 0u);
    EXPECT_EQ(spawns(), 1u);
    // The second counted call has neither a hit nor the low half 0x0001, so it returns −1 and the
    // spawn count stays at 1.
    EXPECT_EQ(second(0x00030002), kNeg);
    EXPECT_EQ(spawns(), 1u);
    EXPECT_EQ(get16(kCounter), 2u);
    // The child's side word from bits 4-7 of the mode word.
    for (auto [m, want] : {std::pair{0x0010u, 1u}, {0x0020u, 0u}, {0x0310u, 1u}}) {
        // Of the values tried for bits 4 to 7, 1 gives side 1 and 2 gives 0; the 3 in the high
        // byte of 0x0310 has no effect.
        mode(m);
        put16(kCounter, 0xFFFF);
        second(0x100000);
        EXPECT_EQ(get16(kChild + c::kSide), want) << std::hex << m;
        EXPECT_EQ(get16(kChild + c::kMark), 0xFFu);
    }
}

TEST_F(ChildSpawners, SecondEntryForcedAndSides) {
    // A side word of 0xFF forces a child at whatever distance the loop tries, and the word is left
    // as it is.
    put16(kSide, 0xFF);
    mode(1);
    for (u32 d : {0x900000u, 0xFF000000u, 0u}) {
        g_calls.clear();
        EXPECT_EQ(second(d), 0u) << std::hex << d;
        EXPECT_EQ(spawns(), 1u);
    }
    EXPECT_EQ(get16(kSide), 0xFFu);
    // The forced calls are counted too: 0xFFFF passes through 0 and 1 to 2.
    EXPECT_EQ(get16(kCounter), 2u);

    // At the plane with no side yet: the division's error code, forced.
    mode(0);
    put16(kSide, 0);
    put32(p_stv::kRuntimeErrorWord, 0);
    g_calls.clear();
    EXPECT_EQ(second(0), 0u);
    EXPECT_EQ(get16(kSide), 0u);
    ASSERT_FALSE(calls_of(enemies_entry::kDivide).empty());
    EXPECT_EQ(calls_of(enemies_entry::kDivide)[0], (Call{enemies_entry::kDivide, 0, 0, 0}));

    // Mode 1: a change of side spawns and records it; staying resets.
    mode(1);
    put16(kSide, 1);
    // The next count would be 6, not a multiple of 8, so the spawn that follows is due to the
    // change of side and not to the cadence.
    put16(kCounter, 5);
    EXPECT_EQ(second(0xFFFF0000), 0u);
    EXPECT_EQ(get16(kSide), 0xFFFFu);
    EXPECT_EQ(second(0xFFFE0000), 1u);
    EXPECT_EQ(get16(kCounter), 0xFFFFu);
    // With no side recorded yet, the first side is only noted: the result is the 1 of a call that
    // stayed.
    put16(kSide, 0);
    EXPECT_EQ(second(0x50000), 1u);
    EXPECT_EQ(get16(kSide), 1u);
}

} // namespace
} // namespace kit_test
