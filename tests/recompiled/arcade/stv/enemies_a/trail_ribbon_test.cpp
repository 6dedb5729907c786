// The trail ribbon: the drift on every call, the single short sprite, the
// long ribbon's wrapped segment ends, chaining after a queued segment and a
// fresh start after one not queued, and part_pool running out.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kShift = entry::kTrailShift, kTake = 0x0600DB80, kDivide = entry::kSignedDivide;
constexpr u32 kBack = 0x0601C822, kFresh = 0x0600FE68, kChained = 0x0601003C;
// A ring other than 0, so the per-ring strides are exercised: 384 bytes of entries (32 of 12 bytes
// each) and two bytes for each write index and count.
constexpr u32 kRing = 5;
constexpr u32 kEntries = kTrailEntries + 384 * kRing;
constexpr u32 kRecords = 0x060C0000;

u32 entry_at(u32 index) {
    return kEntries + 12 * index;
}

// One call to either segment routine in a common form. The chain field is 0 for a fresh segment,
// which has no predecessor to join.
struct Segment {
    u32 address, record, near, far, chain, width;
    bool operator==(const Segment&) const = default;
};
std::vector<Segment> g_segments;
std::deque<u32> g_queued; // what each segment call answers in turn (0 once used up)

// This routine takes its operands in r1 and r0, outside the registers a Call normally holds. The
// dividend is therefore stored as r4 and the divisor as r5, and the quotient goes back in r0.
void divide_stand_in(SH2Context& ctx) {
    g_calls.push_back({kDivide, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
// Steps back around the ring, never more than 31.
void back_stand_in(SH2Context& ctx) {
    ctx.r[0] = (ctx.r[4] - std::min(ctx.r[5], 31u)) & 31;
    rts(ctx);
}
// The two routines differ in where the width arrives: r7 for a fresh segment, the stack for a
// chained one, whose r7 holds the previous segment's result. Both are sorted into the same Segment
// fields here.
template <u32 A> void segment_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    if (A == kChained)
        g_segments.push_back({A, r[4], r[5], r[6], r[7], get32(r[15])});
    else
        g_segments.push_back({A, r[4], r[5], r[6], 0, r[7]});
    r[0] = 0;
    if (!g_queued.empty()) {
        r[0] = g_queued.front();
        g_queued.pop_front();
    }
    rts(ctx);
}

class TrailRibbonTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kShift>();
        record<kTake>();
        stand_in(kDivide, divide_stand_in);
        stand_in(kBack, back_stand_in);
        stand_in(kFresh, segment_stand_in<kFresh>);
        stand_in(kChained, segment_stand_in<kChained>);
        g_segments.clear();
        put16(kSlot + 0x7A, kRing);
        for (u32 i = 0; i < 8; i++)
            put16(kTrailColours + 2 * i, 0x100 + i);
        // Each width spells out its place, with the row in the high half and the column in the low
        // half: 0x80003 is row 8, column 3. Rows begin at 2 because a ribbon of fewer than eight
        // points does not use the table.
        for (u32 row = 2; row <= 8; row++)
            for (u32 i = 0; i < 8; i++)
                put32(kTrailWidths + 32 * row + 4 * i, row << 16 | i);
    }
    // A ring with write index w and count n; part_pool gives `records`.
    void go(u32 w, u32 n, u32 records, std::deque<u32> queued = {}) {
        put16(kTrailWriteIndex + 2 * kRing, w);
        put16(kLockFilled + 2 * kRing, n);
        g_results[kTake].clear();
        // Queues one address per available record, 96 bytes apart. After the last one the take
        // answers 0, which is how the pool runs out.
        for (u32 k = 0; k < records; k++)
            g_results[kTake].push_back(kRecords + 96 * k);
        g_queued = queued;
        g_calls.clear();
        g_segments.clear();
        ctx.r[4] = kSlot;
        run_kept(f_0602BE7C);
    }
    // Counts attempts, so a take that fails is included.
    static size_t takes() {
        size_t t = 0;
        for (const Call& c : g_calls)
            t += c.address == kTake;
        return t;
    }
};

TEST_F(TrailRibbonTest, ShortRibbons) {
    struct Case {
        const char* name;
        u32 n, records;
        size_t takes;
        u32 far;
    };
    // Fewer than three points draw nothing. Otherwise the far end is four entries behind the write
    // index, or the oldest point if there are fewer: 7 - 4 = 3, 4 - 4 = 0, and three points also
    // end at entry 0.
    const Case cases[] = {
        {"two points: drift only", 2, 8, 0, 0},
        {"none", 0, 8, 0, 0},
        {"three points: to entry 0", 3, 8, 1, 0},
        {"four points: to entry 0", 4, 8, 1, 0},
        {"seven points: four back", 7, 8, 1, 3},
        {"pool empty: one failed take", 5, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go(c.n, c.n, c.records);
        ASSERT_FALSE(g_calls.empty());
        // The drift call must come first even when the ring is empty. r6 and r7 are copied from
        // the recorded call, which leaves them out of the comparison.
        EXPECT_EQ(g_calls[0], (Call{kShift, kTrailDrift, kRing, g_calls[0].r6, g_calls[0].r7}));
        EXPECT_EQ(takes(), c.takes);
        if (c.takes == 0 || c.records == 0) {
            EXPECT_TRUE(g_segments.empty());
            continue;
        }
        ASSERT_EQ(g_segments.size(), 1u);
        // The near end is the newest point, one behind the write index. The width is a fixed
        // 0x10000 here instead of a table entry.
        EXPECT_EQ(g_segments[0], (Segment{kFresh, kRecords, entry_at(c.n - 1), entry_at(c.far), 0, 0x10000}));
        EXPECT_EQ(get16(kRecords + 4), 17u);
        EXPECT_EQ(get16(kRecords + 6), 448u);
        EXPECT_EQ(get16(kRecords + 8), 0x100u);
    }
}

TEST_F(TrailRibbonTest, LongRibbonChains) {
    // Full ring with the write index at 2: every end wraps.
    go(2, 32, 8, {kRecords + 24, kRecords + 96 + 24, 0, kRecords + 288 + 24, kRecords + 384 + 24,
                  kRecords + 480 + 24, kRecords + 576 + 24, kRecords + 672 + 24});
    // A full ring of 32 points gives 32 / 4 = 8 segments.
    ASSERT_EQ(g_segments.size(), 8u);
    // The first segment starts at the newest point, 2 - 1 = 1, and ends four behind the write
    // index, (2 - 4) & 31 = 30.
    EXPECT_EQ(g_segments[0], (Segment{kFresh, kRecords, entry_at(1), entry_at(30), 0, 0x80000}));
    for (u32 i = 1; i < 8; i++) {
        SCOPED_TRACE(i);
        // Segment 1 runs from (2 - 4) & 31 = 30 to (2 - 8) & 31 = 26, so it starts where segment 0
        // ended. For segment 7 the 32 steps are cut to 31; a full 32 would wrap back to the write
        // index.
        const u32 far = (2 - std::min(4 * (i + 1), 31u)) & 31;
        const u32 near = (2 - 4 * i) & 31;
        // Only the segment right after the failure starts afresh. Segment 3 is itself queued, so
        // segment 4 chains to it again.
        const bool chained = i != 3; // segment 2 was not queued
        EXPECT_EQ(g_segments[i], (Segment{chained ? kChained : kFresh, kRecords + 96 * i, entry_at(near), entry_at(far),
                                          chained ? kRecords + 96 * (i - 1) + 24 : 0, 0x80000 | i}));
        EXPECT_EQ(get16(kRecords + 96 * i + 8), 0x100 + i);
    }
    EXPECT_EQ(g_segments[7].far, entry_at(3)) << "the last ends at W - 31";
    // The point count divided by 4 gives both the number of segments and the width row, here 8.
    auto div = std::find_if(g_calls.begin(), g_calls.end(), [](const Call& c) { return c.address == kDivide; });
    ASSERT_NE(div, g_calls.end());
    EXPECT_EQ(div->r4, 32u);
    EXPECT_EQ(div->r5, 4u);
}

TEST_F(TrailRibbonTest, LongRibbonLimits) {
    // 11 / 4 = 2, so the remainder adds no segment and widths come from row 2. The ends are 11 - 1
    // = 10, 11 - 4 = 7 and 11 - 8 = 3.
    go(11, 11, 8, {kRecords + 24, 0});
    ASSERT_EQ(g_segments.size(), 2u) << "eleven points: two segments from row 2";
    EXPECT_EQ(g_segments[0], (Segment{kFresh, kRecords, entry_at(10), entry_at(7), 0, 0x20000}));
    EXPECT_EQ(g_segments[1], (Segment{kChained, kRecords + 96, entry_at(7), entry_at(3), kRecords + 24, 0x20001}));

    // Three records for eight wanted segments: the fourth take fails and the ribbon stops there,
    // keeping the three segments already made.
    go(20, 32, 3, {1, 1, 1, 1});
    EXPECT_EQ(g_segments.size(), 3u) << "part_pool out at the fourth segment";
    EXPECT_EQ(takes(), 4u);

    go(20, 32, 0);
    EXPECT_TRUE(g_segments.empty());
    EXPECT_EQ(takes(), 1u);
}

} // namespace
} // namespace enemies_test
