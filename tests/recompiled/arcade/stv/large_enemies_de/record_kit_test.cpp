// The record kit: motion groups kept by flag, the shadow record, records
// filled from a description table and a record placed on a chosen layer.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kClearExtra = large_entry::kClearExtraMotion;

// The 16.16 quotient r4 / r5 as the library's.
void fixed_divide(SH2Context& ctx) {
    ctx.r[0] = ctx.r[5] == 0 ? 0 : u32((i64(i32(ctx.r[4])) << 16) / i32(ctx.r[5]));
    rts(ctx);
}

class RecordKit : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kClearExtra, seeing<kClearExtra>);
        for (u32 off = field::kVelocityX; off <= field::kOffsetZ; off += 4)
            put32(kObject + off, kOld);
    }
    u32 call(SH2Fn fn, u32 r4, u32 r5, u32 r6 = 0) {
        ctx.poll_budget = stv_test::kBudget;
        call_pushed(fn, r4, r5, r6, 0, {});
        return ctx.r[0];
    }
};

TEST_F(RecordKit, ClearingKeepsTheGroupsWhoseBitIsSet) {
    struct Case {
        u32 keep;
        bool velocity, vector, extra; // cleared
    };
    const Case cases[] = {
        {0x0111, false, false, false}, {0x10000, true, true, true}, {0x0100, true, true, false},
        {0x0010, true, false, true},   {0x0001, false, true, true}, {0xFEEE, true, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        call(f_060407FA, kObject, c.keep);
        for (u32 k = 0; k < 3; k++) {
            EXPECT_EQ(get32(kObject + field::kVelocityX + 4 * k), c.velocity ? 0 : kOld) << c.keep;
            EXPECT_EQ(get32(kObject + field::kOffsetX + 4 * k), c.vector ? 0 : kOld) << c.keep;
        }
        // The extra group is the tail callee's, on the same slot.
        const auto extra = seen_of(kClearExtra);
        ASSERT_EQ(extra.size(), c.extra ? 1u : 0u) << c.keep;
        if (c.extra) {
            EXPECT_EQ(extra[0].r4, kObject);
        }
        // The tail call lies below the routine: a backward branch's poll.
        EXPECT_EQ(ticks(), c.extra ? 1 : 0) << c.keep;
    }
}

TEST_F(RecordKit, ShadowRecordTakesTheDrawModeAndPatternTableOnly) {
    put32(kObject + field::kPatternTable, 0x06071234);
    fill_records(0, 4, 0x77);
    auto expected = records(0, 4);
    EXPECT_EQ(call(f_0604083C, kObject, 0xFFFF0002), 0u);
    for (u32 i = 0; i < 2; i++)
        expected[2 * kRunRecordSize + rec::kDrawMode + i] = u8(0x9080 >> (8 - 8 * i));
    for (u32 i = 0; i < 4; i++)
        expected[2 * kRunRecordSize + rec::kPatternTable + i] = u8(0x06071234 >> (24 - 8 * i));
    EXPECT_EQ(records(0, 4), expected);

    // No run: -1 and nothing written.
    put32(kObject + field::kRun, 0);
    fill_records(0, 4, 0x77);
    EXPECT_EQ(call(f_0604083C, kObject, 0), 0xFFFFFFFFu);
    EXPECT_EQ(records(0, 4), std::vector<u8>(4 * kRunRecordSize, 0x77));
    EXPECT_EQ(ticks(), 0);
}

TEST_F(RecordKit, DescriptionsFillRecordsUntilTheEndWord) {
    constexpr u32 kTable = 0x060F1000;
    fill_records(0, 4, 0x55);
    const auto before = records(3, 1);
    // Two entries; the second has kind 0 (stored as 4) and a stray byte +11.
    put_words(kTable, {0x0180, 7, 0x0607, 0x1000, 0x0123, 0x0900});
    put_words(kTable + 12, {0x0080, 9, 0x0607, 0x2000, 0x0456, 0x00EE});
    put16(kTable + 24, 0xFFFF);
    put16(record(2) + rec::kPattern, 0x5555);
    call(f_06040D90, record(0), kTable);
    struct Want {
        u32 kind, mode, pattern, table, colour;
    };
    const Want want[] = {{9, 0x0180, 7, 0x06071000, 0x0123}, {4, 0x0080, 9, 0x06072000, 0x0456}};
    for (u32 i = 0; i < 2; i++) {
        EXPECT_EQ(get8(record(i) + rec::kKind), want[i].kind) << i;
        EXPECT_EQ(get16(record(i) + rec::kDrawMode), want[i].mode) << i;
        EXPECT_EQ(get16(record(i) + rec::kPattern), want[i].pattern) << i;
        EXPECT_EQ(get32(record(i) + rec::kPatternTable), want[i].table) << i;
        EXPECT_EQ(get16(record(i) + rec::kColour), want[i].colour) << i;
        EXPECT_EQ(get16(record(i) + rec::kNormalColour), want[i].colour) << i;
        EXPECT_EQ(get8(record(i) + 1), 0x55u) << i;
    }
    EXPECT_EQ(get16(record(2) + rec::kPattern), 0x5555u);
    EXPECT_EQ(records(3, 1), before);
    // A poll at each of the two steps back to the next entry.
    EXPECT_EQ(ticks(), 2);

    // An empty table writes nothing.
    fill_records(0, 1, 0x66);
    call(f_06040D90, record(0), kTable + 24);
    EXPECT_EQ(records(0, 1), std::vector<u8>(kRunRecordSize, 0x66));
}

TEST_F(RecordKit, PlacementChoosesTheLayerByTheFlags) {
    constexpr u32 kSecond = 0x06013894, kFirst = 0x0601382A, kOwn = 0x060137D8;
    stand_in(kSecond, seeing<kSecond>);
    stand_in(kFirst, seeing<kFirst>);
    stand_in(kOwn, seeing<kOwn>);
    put16(kObject + field::kPattern, 0x0021);
    put16(kObject + field::kDirection, 0xBEEF);
    struct Case {
        u32 arg, view, index;
    };
    const Case cases[] = {{0xC003, kSecond, 3}, {0x4001, kSecond, 1}, {0x8002, kFirst, 2},
                          {0x0003, kOwn, 3},    {0x10002, kOwn, 2}};
    for (const Case& c : cases) {
        g_seen.clear();
        call(f_0604086A, kObject, c.arg);
        ASSERT_EQ(g_seen.size(), 1u) << c.arg;
        EXPECT_EQ(g_seen[0].target, c.view) << c.arg;
        EXPECT_EQ(g_seen[0].r4, kObject);
        EXPECT_EQ(g_seen[0].r5, record(c.index) + rec::kX) << c.arg;
        EXPECT_EQ(get16(record(c.index) + rec::kPattern), 0x21u);
        EXPECT_EQ(get16(record(c.index) + rec::kAngle), 0xBEEFu);
        EXPECT_EQ(ticks(), 1);
    }
}

// The real first-layer view: an object at the layer's own depth gets its
// shadow at its own x and y.
TEST_F(RecordKit, AtTheLayersDepthTheShadowLiesUnderTheObject) {
    constexpr u32 kEntry = 0x060C1BB4;
    stand_in(display_entry::kFixedDivide, fixed_divide);
    put32(0x060BD9B4, kEntry);
    put32(kEntry + 32, 0x00200000);
    put32(0x0608DB4C, 0x8000);
    put32(0x0608DB50, 0x8000);
    put32(0x0608DB54, 0x10000);
    put32(kObject + field::kX, 0x00123456);
    put32(kObject + field::kY, 0xFFF01234);
    put32(kObject + field::kZ, 0x00200000);
    call(f_0604086A, kObject, 0x8000);
    EXPECT_EQ(get32(record(0) + rec::kX), 0x00123456u);
    EXPECT_EQ(get32(record(0) + rec::kY), 0xFFF01234u);
    EXPECT_EQ(get32(record(0) + rec::kZ), 0x00200000u);
}

} // namespace
} // namespace large_test
