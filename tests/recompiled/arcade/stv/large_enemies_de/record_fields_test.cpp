// The record-run field copies and placements: fixed draw flags, the body's
// drawing fields into a record, the depth-range flag, a record put where the
// body stands and a record placed in one of three views with offsets.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

// Checks six small routines that fill run records from an object, each called directly with
// register arguments. Records are filled with a known byte first, so a test sees both the fields
// written and the bytes that must stay. Index, offset and pattern arguments often carry rubbish in
// their high half to show that only the low half counts. For placements the three view routines
// are replaced by one template that logs its call and writes a fixed position, to which the
// routine under test then adds its offsets.
constexpr u32 kSecondView = 0x06013894, kFirstView = 0x0601382A, kOwnView = 0x060137D8;
// The low halves are not zero, so an offset that disturbed the fraction would show; y is negative
// to cover signed adding.
constexpr u32 kViewX = 0x00101234, kViewY = 0xFFE05678, kViewZ = 0x00300000;

// A view converter that writes a fixed position into the three longs at r5.
template <u32 Target> void view(SH2Context& ctx) {
    // Only the object and the destination address are logged; the position written does not depend
    // on the object.
    g_seen.push_back({Target, ctx.r[4], ctx.r[5], 0, 0, 0});
    st32(ctx.r[5], kViewX);
    st32(ctx.r[5] + 4, kViewY);
    st32(ctx.r[5] + 8, kViewZ);
    rts(ctx);
}

class RecordFields : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(enemies_entry::kToFixed, to_fixed_stand_in);
        stand_in(kSecondView, view<kSecondView>);
        stand_in(kFirstView, view<kFirstView>);
        stand_in(kOwnView, view<kOwnView>);
        fill_records(0, 4, 0x77);
    }
    // Hands back r0, which some routines leave holding a record address, an offset or the last
    // sum.
    u32 call(SH2Fn fn, u32 r4, u32 r5, u32 r6 = 0, u32 r7 = 0, std::initializer_list<u32> pushed = {}) {
        call_pushed(fn, r4, r5, r6, r7, pushed);
        return ctx.r[0];
    }
};

TEST_F(RecordFields, CopyDrawFlagsWriteTheFlagsAndThePieceTableOnly) {
    auto before = records(0, 1);
    call(f_06040832, record(0), 0);
    EXPECT_EQ(get16(record(0) + rec::kDrawMode), 0x9080u);
    EXPECT_EQ(get32(record(0) + rec::kPatternTable), 0u);
    // The draw mode and table bytes were checked above, so they are copied in as read; the
    // comparison then covers the rest of the record.
    for (u32 a : {6u, 7u, 92u, 93u, 94u, 95u})
        before[a] = u8(get8(record(0) + a));
    EXPECT_EQ(records(0, 1), before);
    // 92 is the offset of the piece table, left in r0 by the routine.
    EXPECT_EQ(ctx.r[0], 92u);
}

TEST_F(RecordFields, BodyFieldsGoIntoTheLowHalfIndexedRecord) {
    put16(kObject + field::kPattern, 0x0011);
    put16(kObject + field::kDrawMode, 0x00A0);
    put16(kObject + field::kColour, 0x2345);
    // Differs from the current colour, so that taking the wrong one would show.
    put16(kObject + field::kBaseColour, 0x0BAD);
    struct Case {
        u32 size, want;
    };
    // A size of 0 is stored as kind 4; other values, such as 0x80, go in unchanged.
    for (const Case c : {Case{0, 4}, Case{0x80, 0x80}}) {
        fill_records(0, 4, 0x77);
        put8(kObject + field::kSize, c.size);
        const auto others = records(0, 2);
        // Only the low half of 0x00010002 is the index, and r0 returns the address of record 2.
        EXPECT_EQ(call(f_06040DC8, kObject, 0x00010002, 0x06072D14), record(2));
        EXPECT_EQ(get8(record(2) + rec::kKind), c.want);
        EXPECT_EQ(get16(record(2) + rec::kPattern), 0x11u);
        EXPECT_EQ(get16(record(2) + rec::kDrawMode), 0xA0u);
        EXPECT_EQ(get32(record(2) + rec::kPatternTable), 0x06072D14u);
        // Both colour words take the current colour, not the resting one.
        EXPECT_EQ(get16(record(2) + rec::kColour), 0x2345u);
        EXPECT_EQ(get16(record(2) + rec::kNormalColour), 0x2345u);
        // The neighbouring byte keeps its fill, so the kind must be written as a single byte.
        EXPECT_EQ(get8(record(2) + 1), 0x77u);
        EXPECT_EQ(records(0, 2), others);
    }
    EXPECT_EQ(ticks(), 0);
}

TEST_F(RecordFields, DepthFlagFollowsTheBodysDepthOverTheRange) {
    struct Case {
        u32 z;
        bool outside;
    };
    // The range is signed and includes both ends, -16.0 and 80.0. One raw unit beyond either end
    // is outside, and 0x80000000 counts as far below, not far above.
    const Case cases[] = {{0xFFF00000, false}, {0x00500000, false}, {0xFFEFFFFF, true},
                          {0x00500001, true},  {0, false},          {0x80000000, true}};
    for (const Case& c : cases) {
        put32(kObject + field::kZ, c.z);
        // The colour starts with bit 0x8000 opposite to the wanted state, so the cases show it
        // being set outside the range and cleared inside: 0x1234 becomes 0x9234, and 0x9234
        // becomes 0x1234.
        put16(kObject + field::kColour, c.outside ? 0x1234 : 0x9234);
        for (u32 i = 0; i < 4; i++)
            put16(record(i) + rec::kColour, c.outside ? 0x0F0F : 0x8F0F);
        // Record 0's own depth plays no part.
        put32(record(0) + rec::kZ, 0);
        // First is the low half of 0xFFFF0001, which is 1, and the end 3 is not included: records
        // 1 and 2 change, 0 and 3 keep their colour.
        call(f_06040C34, kObject, 0xFFFF0001, 3);
        const u32 body = c.outside ? 0x9234 : 0x1234, part = c.outside ? 0x8F0F : 0x0F0F;
        EXPECT_EQ(get16(kObject + field::kColour), body) << std::hex << c.z;
        EXPECT_EQ(get16(record(0) + rec::kColour), c.outside ? 0x0F0Fu : 0x8F0Fu) << std::hex << c.z;
        EXPECT_EQ(get16(record(1) + rec::kColour), part) << std::hex << c.z;
        EXPECT_EQ(get16(record(2) + rec::kColour), part) << std::hex << c.z;
        EXPECT_EQ(get16(record(3) + rec::kColour), c.outside ? 0x0F0Fu : 0x8F0Fu) << std::hex << c.z;
    }
    // An empty or reversed range flags the body only.
    for (auto [first, end] : {std::pair{2u, 2u}, std::pair{3u, 1u}}) {
        // 96.0 is outside the range, so the body still gets its flag when no record does.
        put32(kObject + field::kZ, 0x00600000);
        put16(kObject + field::kColour, 0x0001);
        fill_records(0, 4, 0x11);
        call(f_06040C34, kObject, first, end);
        EXPECT_EQ(get16(kObject + field::kColour), 0x8001u);
        EXPECT_EQ(records(0, 4), std::vector<u8>(4 * kRunRecordSize, 0x11));
    }
}

TEST_F(RecordFields, RecordAtTheBodyTakesItsPositionOffsetsAndColours) {
    put32(kObject + field::kX, 0x00100000);
    put32(kObject + field::kY, 0x00200000);
    put32(kObject + field::kZ, 0x00300000);
    put16(kObject + field::kColour, 0x06B0); // in a hit flash
    put16(kObject + field::kBaseColour, 0x01C0);
    struct Case {
        u32 dx, dy, x, y;
    };
    // Offsets are whole units from the signed low half: 0x00010005 adds 5.0, 0xFFFF takes off 1.0
    // and 0xFFEE takes off 18.0. With 0x7FFF the sum passes the signed range and simply wraps.
    const Case cases[] = {{0, 0, 0x00100000, 0x00200000},
                          {0, 0xFFEE, 0x00100000, 0x00200000 + 0xFFEE0000},
                          {0x00010005, 0, 0x00150000, 0x00200000},
                          {0xFFFF, 0x7FFF, 0x000F0000, 0x00200000u + 0x7FFF0000u}};
    for (const Case& c : cases) {
        fill_records(0, 4, 0x77);
        call(f_0604105C, kObject, 0x00010001, c.dx, c.dy);
        EXPECT_EQ(get32(record(1) + rec::kX), c.x) << c.dx;
        EXPECT_EQ(get32(record(1) + rec::kY), c.y) << c.dy;
        EXPECT_EQ(get32(record(1) + rec::kZ), 0x00300000u);
        EXPECT_EQ(get16(record(1) + rec::kColour), 0x06B0u);
        // Here the normal colour comes from the base colour, unlike f_06040DC8, which puts the
        // current colour in both words.
        EXPECT_EQ(get16(record(1) + rec::kNormalColour), 0x01C0u);
        EXPECT_EQ(get16(record(1) + rec::kPattern), 0x7777u);
        // The y sum is the value left in r0.
        EXPECT_EQ(ctx.r[0], c.y);
    }
    // One poll for each of the two conversions.
    EXPECT_EQ(ticks(), 8);
}

TEST_F(RecordFields, PlacementsChooseTheViewAndAddTheLowHalfOffsets) {
    put16(kObject + field::kPattern, 0x0005);
    put16(kObject + field::kDirection, 0xBEEF);
    struct Case {
        u32 selector, view, index;
    };
    // Bit 0x4000 is decided before 0x8000, so 0xC001 takes the second view though both are set.
    // With neither bit the object's own view is used. The remaining low bits are the index, and
    // the high half of 0xFFFF8001 is ignored.
    const Case cases[] = {{0xC001, kSecondView, 1}, {0x4002, kSecondView, 2}, {0xFFFF8001, kFirstView, 1},
                          {0x00008001, kFirstView, 1}, {0, kOwnView, 0}};
    for (const Case& c : cases) {
        // 0x06040904: the offsets in r6 and r7, the object's pattern.
        g_seen.clear();
        fill_records(0, 4, 0x77);
        // The low halves are signed whole units: 0xFFED is -19, taking 0x00130000 from x, and
        // 0x00018000 gives 0x8000, adding 0x80000000 to y.
        call(f_06040904, kObject, c.selector, 0xFFED, 0x00018000);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0], (Seen{c.view, kObject, record(c.index) + rec::kX, 0, 0, 0})) << std::hex << c.selector;
        // The view overwrites all three longs, so the offsets have to be added after it returns;
        // added earlier they would be lost.
        EXPECT_EQ(get32(record(c.index) + rec::kX), kViewX - 0x00130000);
        EXPECT_EQ(get32(record(c.index) + rec::kY), kViewY + 0x80000000);
        EXPECT_EQ(get32(record(c.index) + rec::kZ), kViewZ);
        EXPECT_EQ(get16(record(c.index) + rec::kPattern), 5u);
        EXPECT_EQ(get16(record(c.index) + rec::kAngle), 0xBEEFu);
        EXPECT_EQ(ctx.r[0], 78u);

        // 0x06040A34: the pattern in r6, x in r7, y in the stacked long's low half.
        for (u32 stacked : {3u, 0xFFFF0003u}) {
            g_seen.clear();
            // The pattern is the low half of 0x0001002E, not the object's 5. Both stacked values
            // give y + 3.0, as their high half plays no part.
            call(f_06040A34, kObject, c.selector, 0x0001002E, 0, {stacked});
            EXPECT_EQ(g_seen[0].target, c.view);
            EXPECT_EQ(get32(record(c.index) + rec::kX), kViewX);
            EXPECT_EQ(get32(record(c.index) + rec::kY), kViewY + 0x00030000);
            EXPECT_EQ(get32(record(c.index) + rec::kZ), kViewZ);
            EXPECT_EQ(get16(record(c.index) + rec::kPattern), 0x2Eu);
            EXPECT_EQ(get16(record(c.index) + rec::kAngle), 0xBEEFu);
        }
    }
}

} // namespace
} // namespace large_test
