// Objects riding plane entries, the progress list fill, direction vectors
// and turned offsets, and the count of slots held by other kinds.
#include "tests/recompiled/arcade/stv/enemies_f/kit_fixture.h"

namespace kit_test {
namespace {

// Runs single routines on emulated memory through run_kit and reads the results back from the same
// addresses. The first fixture gives the object two different entries, the linked one and its own,
// so that a routine reading the wrong one shows up in the sums. The later tests check vectors
// built from factors that a direction's high byte selects, and a count over a range of slots.
// Stored values are 32-bit words that wrap, so a negative amount appears as a large unsigned one.
class Placement : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put32(kLinkedEntryPointer, entry_at(2));
        put32(kObject + field::kOwnEntry, entry_at(4));
        put32(kObject + field::kX, 0x00100000);
        put32(kObject + field::kY, 0x00200000);
        // Unlike any expected result, so a z that was never written cannot pass for a computed
        // one.
        put32(kObject + field::kZ, 0x12345678);
        put32(kObject + field::kOffsetX, 0x00030000);
        put32(kObject + field::kOffsetY, 0x00040000);
    }
    void shift(u32 e, u32 x, u32 y) {
        put32(entry_at(e) + entry::kShiftX, x);
        put32(entry_at(e) + entry::kShiftY, y);
    }
};

TEST_F(Placement, ReanchoringTakesDepthAndShift) {
    put32(entry_at(2) + entry::kDepth, 0x00100000);
    put32(kObject + field::kRelativeDepth, 0xFFFF0000);
    // z becomes the linked entry's depth plus the object's relative depth: 0x00100000 + 0xFFFF0000
    // wraps to 0x000F0000. x and y must stay as they were.
    run_kit(f_060421E6, kObject);
    EXPECT_EQ(get32(kObject + field::kZ), 0x000F0000u);
    EXPECT_EQ(get32(kObject + field::kX), 0x00100000u);
    EXPECT_EQ(get32(kObject + field::kY), 0x00200000u);

    // The shift is subtracted, so the negative y shift 0xFFFF0000 raises y from 0x00200000 to
    // 0x00210000, while x drops by 0x8000. z keeps the value of the first call.
    shift(2, 0x8000, 0xFFFF0000);
    run_kit(f_0604220A, kObject);
    EXPECT_EQ(get32(kObject + field::kX), 0x000F8000u);
    EXPECT_EQ(get32(kObject + field::kY), 0x00210000u);
    EXPECT_EQ(get32(kObject + field::kZ), 0x000F0000u);
}

TEST_F(Placement, OwnEntryShiftOnPositionOrOffsets) {
    shift(4, 0x8000, 0x10000);
    shift(2, 0x70000, 0x70000); // current_entry_1 plays no part
    put32(kObject + field::kX, 0);
    run_kit(f_06042232, kObject);
    EXPECT_EQ(get32(kObject + field::kX), 0xFFFF8000u);
    EXPECT_EQ(get32(kObject + field::kY), 0x001F0000u);
    // The same shift now comes off the offsets, 0x00030000 - 0x8000 and 0x00040000 - 0x10000; the
    // position is compared again to show that this routine leaves it alone.
    run_kit(f_06042248, kObject);
    EXPECT_EQ(get32(kObject + field::kOffsetX), 0x00028000u);
    EXPECT_EQ(get32(kObject + field::kOffsetY), 0x00030000u);
    EXPECT_EQ(get32(kObject + field::kX), 0xFFFF8000u);
    EXPECT_EQ(get32(kObject + field::kY), 0x001F0000u);
}

TEST_F(Placement, ProgressBandsPickTableEntries) {
    constexpr u32 kList = 0x060F2000, kTable = 0x060F3000;
    for (u32 i = 0; i < 16; i++)
        put32(kTable + 4 * i, 0x100 + i);
    // Sixteen progress values share one table entry: 15 / 16 gives index 0, 16 / 16 index 1 and
    // 255 / 16 index 15.
    for (auto [progress, want] : {std::pair{0u, 0x100u}, {15u, 0x100u}, {16u, 0x101u}, {255u, 0x10Fu}}) {
        put32(kGameProgress, progress);
        put32(kList, 1);
        put32(kList + 4, 0xAAAA);
        // List entries are 12 bytes apart and a first word of 0 ends the list, so here just one
        // entry is filled and its second word must survive.
        put32(kList + 12, 0);
        run_kit(f_060422A4, kList, kTable);
        EXPECT_EQ(get32(kList), want) << progress;
        EXPECT_EQ(get32(kList + 4), 0xAAAAu);
    }
    // A value of 0 written into all three entries ends the list for later calls.
    put32(kGameProgress, 0);
    put32(kTable, 0);
    for (u32 i = 0; i < 3; i++)
        put32(kList + 12 * i, 7);
    put32(kList + 36, 0);
    // Set right before the run, so that the tick count below belongs to this walk over three
    // entries.
    ctx.poll_budget = stv_test::kBudget;
    run_kit(f_060422A4, kList, kTable);
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(get32(kList + 12 * i), 0u) << i;
    EXPECT_EQ(ticks(), 2); // the jumps back to the second and third entries
    // The table now offers 9, but the first entry already holds 0 and reads as the end of the
    // list, so nothing is written.
    put32(kTable, 9);
    run_kit(f_060422A4, kList, kTable);
    EXPECT_EQ(get32(kList), 0u);
}

class Vectors : public KitTest {
  protected:
    void factors(u32 i, u16 x, u16 y) {
        put16(kDirectionXTable + 2 * i, x);
        put16(kDirectionYTable + 2 * i, y);
    }
};

TEST_F(Vectors, VelocityFromTheHighByteAndSignedSpeed) {
    factors(0x12, 100, 0xFFF0); // x 100, y -16
    // All three directions select factor 0x12, since the low byte and the upper half are dropped.
    // The speed is the low word, 3: x is 100 * 3 and y is -(-16 * 3) = 48.
    for (u32 direction : {0x1200u, 0x12FFu, 0x00011234u}) {
        run_kit(f_060423E0, kValue, direction, 0x7FFF0003);
        EXPECT_EQ(get32(kValue), 300u) << std::hex << direction;
        EXPECT_EQ(get32(kValue + 4), 48u) << std::hex << direction;
    }
    // 0xFFFF is a speed of -1, which turns both parts round: x is -100 and y is -(-16 * -1) = -16.
    run_kit(f_060423E0, kValue, 0x1200, 0xFFFF);
    EXPECT_EQ(get32(kValue), u32(-100));
    EXPECT_EQ(get32(kValue + 4), u32(-16));
    factors(0x40, 0, 256);
    run_kit(f_060423E0, kValue, 0x4000, 2);
    EXPECT_EQ(get32(kValue + 4), u32(-512)); // positive factor and speed: y negative
}

TEST_F(Vectors, TurnedOffsetsWrapAndAdd) {
    factors(0x20, 0xFFF0, 256); // X = -16, Y = 256
    // With factors X and Y the expected sums are 256 * (x * Y - y * X) and 256 * (x * X + y * Y),
    // on the low words of x and y. For x = 200 the product 51200 wraps to -14336, and times 256
    // that is -3670016.
    struct Case {
        u32 x, y, want_x, want_y;
    } cases[] = {
        {0, 0, 0, 0},
        {200, 0, u32(-3670016), u32(-819200)},  // 51200 leaves the word range
        {0, 0xFFFE, u32(-8192), u32(-131072)},  // (0, -2): along the direction
        {0x10003, 1, u32(256 * (768 + 16)), u32(256 * (-48 + 256))},
    };
    for (const Case& c : cases) {
        // This routine adds to the pair already there, so the start values must be part of the
        // result; the other one below overwrites, and the junk in its target must vanish.
        put32(kValue, 0x01000000);
        put32(kValue + 4, 0x02000000);
        run_kit(f_06042402, kValue, 0x20AB, c.x, c.y);
        EXPECT_EQ(get32(kValue), 0x01000000u + c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(get32(kValue + 4), 0x02000000u + c.want_y) << c.x << "," << c.y;
        put32(kOther, 0xDEAD);
        put32(kOther + 4, 0xBEEF);
        run_kit(f_0604249C, 0x20AB, c.x, c.y, 0, {kOther});
        EXPECT_EQ(get32(kOther), c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(get32(kOther + 4), c.want_y) << c.x << "," << c.y;
    }
    // Both offsets made 16.16 through the shift, x first.
    g_calls.clear();
    run_kit(f_06042402, kValue, 0x2000, 5, 6);
    ASSERT_EQ(calls_of(enemies_entry::kToFixed).size(), 2u);
    EXPECT_EQ(calls_of(enemies_entry::kToFixed)[0].r4, 5u);
    EXPECT_EQ(calls_of(enemies_entry::kToFixed)[1].r4, 6u);
}

class SlotCount : public KitTest {};

TEST_F(SlotCount, CountsOtherKindsInUse) {
    const u8 kinds[] = {0, 5, 7, 5, 0x105 & 0xFF, 9, 0, 1};
    for (u32 i = 0; i < 8; i++)
        put8(enemies_test::slot(5 + i), kinds[i]);
    put8(enemies_test::slot(13), 3); // past the range
    // A slot counts when its kind is neither 0 nor the low byte of the given kind. A number of
    // 0xFFFF gives an empty range, as -1 would, although the slots from 5 on hold kinds that
    // count.
    struct Case {
        u32 kind, first, number, want;
    } cases[] = {
        {5, 5, 8, 3},          // 7, 9, 1
        {0x105, 5, 8, 3},      // only the low byte counts
        {0, 5, 8, 6},          // every slot in use
        {5, 0x00010005, 8, 3}, // only the low half of the first index
        {5, 6, 1, 0},          // a slot of the kind itself
        {5, 5, 0, 0},
        {5, 5, 0xFFFF, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run_kit(f_06042550, c.kind, c.first, c.number), c.want) << c.kind << " " << c.number;
}

TEST_F(SlotCount, EmptyRangeReadsNothing) {
    sh2_set_watch(0, 0);
    ctx.poll_budget = stv_test::kBudget;
    EXPECT_EQ(run_kit(f_06042550, 5, 5, 0), 0u);
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(run_kit(f_06042550, 5, 5, 3), 0u);
    EXPECT_EQ(ticks(), 2); // jumps back to the second and third slots
}

} // namespace
} // namespace kit_test
