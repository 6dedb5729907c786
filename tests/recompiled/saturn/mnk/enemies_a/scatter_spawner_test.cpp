// The scatter spawner: placement about the parent, the random draws in their
// order and number, and a full range that draws nothing.
#include <set>

#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace {
using namespace enemies_test;
namespace sb = scatter_block;

// The spawner looks for a free slot in a range, gives it a handler, and scatters it about a parent
// record as a parameter block directs. A test fills a Block, writes it to memory with put_block,
// and calls spawn, which returns the slot address or 0. Random draws come in a fixed order, X, Y
// and Z, then the heading if it has a range, then an optional extra one. The tests replay that
// sequence with next_random from a known seed, so both the values and the number of draws are
// checked.
constexpr u32 kParentRecord = kParentSlot + 16;
constexpr u32 kBlock = 0x06031000;
constexpr u32 kHandler = 0x0602C28C;
constexpr u32 kFirst = slot_at(320);

// The defaults ask for a fixed heading and no extra draw, which leaves just the three axis draws.
struct Block {
    u32 offset[3] = {0x10000, 0x20000, 0x30000};
    u32 spread[3] = {0x8000, 0x4000, 0x2000};
    u32 base = 0x1200;
    u32 range = 0, extra_switch = 0, extra_modulus = 0;
};

class ScatterTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        put32(kParentRecord + helper_record::kX, 0x00500000);
        // A negative Y makes the additions cross between signed and unsigned values.
        put32(kParentRecord + helper_record::kY, 0xFFF00000);
        put32(kParentRecord + helper_record::kZ, 0x01000000);
        put32(kRandomSeed, 0x12345678);
    }
    void put_block(const Block& b) {
        for (u32 k = 0; k < 3; k++) {
            put32(kBlock + sb::kOffsetX + 4 * k, b.offset[k]);
            put32(kBlock + sb::kSpreadX + 4 * k, b.spread[k]);
        }
        put32(kBlock + sb::kHandler, kHandler);
        put16(kBlock + sb::kHeadingBase, b.base);
        put16(kBlock + sb::kHeadingRange, b.range);
        put16(kBlock + sb::kExtraSwitch, b.extra_switch);
        put16(kBlock + sb::kExtraModulus, b.extra_modulus);
    }
    u32 spawn(u32 first = 320, u32 count = 64) {
        mark_saved();
        const u32 slot = call(f_0602B58E, kParentRecord, kBlock, first, count);
        expect_saved();
        return slot;
    }
    int draws() { return calls()[helper_callee::kRandom]; }
};

TEST_F(ScatterTest, each_axis_is_the_parent_plus_offset_plus_a_draw_within_the_spread) {
    Block b;
    put_block(b);
    // Every other field of the slot keeps the previous occupant's bytes.
    for (u32 k = 4; k < kObjectSlotSize; k++)
        put_bytes(kFirst + k, {0x5A});
    // The loop above starts at byte 4, so the first byte stays 0 and the slot counts as free.
    // Clearing this long makes the handler address a visible write.
    put32(kFirst + 4, 0);
    const u32 seed = get32(kRandomSeed);
    EXPECT_EQ(spawn(), kFirst);
    EXPECT_EQ(get8(kFirst), 1u);
    EXPECT_EQ(get32(kFirst + 4), kHandler);
    u32 s = seed;
    const u32 parent[3] = {0x00500000, 0xFFF00000, 0x01000000};
    for (u32 k = 0; k < 3; k++) {
        s = next_random(s);
        // The draw is reduced by twice the spread and then shifted down by it. A spread of 0x8000
        // gives s % 0x10000 - 0x8000, that is -0x8000 to 0x7FFF.
        const u32 want = parent[k] + b.offset[k] + s % (b.spread[k] << 1) - b.spread[k];
        EXPECT_EQ(get32(kFirst + helper_slot::kX + 4 * k), want) << k;
    }
    EXPECT_EQ(get16(kFirst + helper_slot::kHeading), 0x1200u);
    EXPECT_EQ(draws(), 3);
    EXPECT_EQ(get32(kRandomSeed), s);
    for (u32 k : {0x10u, 0x40u, 0x4Cu, 0x5Cu, 0x60u, 0x96u, 0x9Du, 0xBFu})
        EXPECT_EQ(get8(kFirst + k), 0x5Au) << k;
}

TEST_F(ScatterTest, a_spread_reaches_minus_s_but_never_plus_s) {
    Block b;
    b.spread[0] = 2; // raw units: amounts -2 .. 1
    put_block(b);
    std::set<i32> seen;
    for (u32 seed = 0; seed < 64; seed++) {
        // The previous spawn left the slot occupied, so it must be freed for the next one to land
        // in the same place.
        put_bytes(kFirst, {0});
        put32(kRandomSeed, seed);
        spawn();
        seen.insert(i32(get32(kFirst + helper_slot::kX) - 0x00500000 - 0x10000));
    }
    EXPECT_EQ(seen, (std::set<i32>{-2, -1, 0, 1}));
}

// The slot search precedes the draws, so a failed spawn leaves the random sequence where it was
// for later users.
TEST_F(ScatterTest, a_full_range_returns_0_and_draws_nothing) {
    put_block({});
    for (u32 k = 320; k < 384; k++)
        put_bytes(slot_at(k), {0x81});
    put32(kFirst + 52, 0xCAFEF00D);
    EXPECT_EQ(spawn(), 0u);
    EXPECT_EQ(get32(kRandomSeed), 0x12345678u);
    EXPECT_EQ(draws(), 0);
    EXPECT_EQ(get32(kFirst + 52), 0xCAFEF00Du);
}

TEST_F(ScatterTest, heading_range_and_extra_draw_decide_the_number_of_draws) {
    // The extra draw needs the switch on and a modulus other than 0 or 1. 0xFFFF passes that test,
    // so the modulus is not simply required to be greater than 1.
    struct Case {
        const char* name;
        u32 range, extra_switch, extra_modulus;
        int draws;
    } const cases[] = {
        {"no range, no extra", 0, 0, 0, 3},
        {"range", 5, 0, 0, 4},
        {"modulus 0", 0, 1, 0, 3},
        {"modulus 1", 0, 1, 1, 3},
        {"switch off", 0, 0, 2, 3},
        {"extra draw", 0, 1, 2, 4},
        {"range and extra draw", 7, 1, 3, 5},
        {"negative modulus draws", 0, 1, 0xFFFF, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b;
        b.range = c.range;
        b.extra_switch = c.extra_switch;
        b.extra_modulus = c.extra_modulus;
        put_block(b);
        put_bytes(kFirst, {0});
        put32(kRandomSeed, 0x12345678);
        calls().clear();
        spawn();
        EXPECT_EQ(draws(), c.draws);
        // One remainder per draw shows that no drawn value is used without being reduced.
        EXPECT_EQ(calls()[enemy_callee::kRemainder], c.draws);
        u32 s = 0x12345678;
        // The first three draws belong to the axes, so the heading takes the fourth. This also
        // holds with the extra draw on, which therefore comes later.
        for (int k = 0; k < 4; k++)
            s = next_random(s);
        const u32 heading = c.range ? (0x1200 + s % c.range) & 0xFFFF : 0x1200;
        EXPECT_EQ(get16(kFirst + helper_slot::kHeading), heading);
    }
}

TEST_F(ScatterTest, a_negative_heading_range_is_a_huge_unsigned_modulus) {
    Block b;
    b.range = 0xFFFF;
    put_block(b);
    spawn();
    u32 s = 0x12345678;
    for (int k = 0; k < 4; k++)
        s = next_random(s);
    // The word 0xFFFF is sign-extended to 0xFFFFFFFF before the unsigned remainder, so the draw is
    // practically unreduced and its low half is added to the base.
    EXPECT_EQ(get16(kFirst + helper_slot::kHeading), (0x1200 + s % 0xFFFFFFFFu) & 0xFFFF);
}

TEST_F(ScatterTest, zero_spreads_sit_exactly_on_the_offsets_and_flag_the_division) {
    Block b;
    b.spread[0] = b.spread[1] = b.spread[2] = 0;
    put_block(b);
    spawn();
    EXPECT_EQ(get32(kFirst + helper_slot::kX), 0x00510000u);
    EXPECT_EQ(get32(kFirst + helper_slot::kY), 0xFFF20000u);
    EXPECT_EQ(get32(kFirst + helper_slot::kZ), 0x01030000u);
    EXPECT_EQ(draws(), 3);
    // A spread of 0 makes the modulus 0. The remainder routine records this error and the axis
    // gets no scatter, but its draw is still spent.
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
}

TEST_F(ScatterTest, only_the_low_halves_of_the_range_count) {
    put_block({});
    EXPECT_EQ(spawn(0x00010140, 0x00010040), kFirst);
    // Bit 15 of the count searches downward from the range's last slot.
    put_bytes(kFirst, {0});
    // The first slot is free again, yet slot 383 is returned, which is 320 + 64 - 1.
    EXPECT_EQ(spawn(320, 0x8040), slot_at(383));
}

} // namespace
