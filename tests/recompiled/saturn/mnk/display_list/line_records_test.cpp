// Line records: the colour by mean z within the range, chains and webs and
// where they break, the list and pool limits they stop at, and the single
// line between two points.
#include <gtest/gtest.h>

#include <algorithm>

#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace {
using namespace display_test;

constexpr u32 kAbsolute = 0x06056D1C;
constexpr u32 kColours = 0x06033000;
constexpr u32 kPoints = 0x06034000;
constexpr u32 kRange = 0x01000000; // 256.0

// The projection's screen word for a camera-relative coordinate at a depth.
u16 screen(u32 c, u32 depth) {
    // The factor is 2^32 over the 16.16 depth, so depth 64.0 gives 1024. A coordinate of 16.0
    // loses its low eight bits to become 0x1000, and the product 0x400000 shifted by 16 is 64, the
    // same as 16 x 256 / 64. The depth must not be 0.
    const u32 k = u32(i32((i64(1) << 32) / i32(depth)));
    const u32 low = u32(i64(i32(k)) * i64(i32(c) >> 8));
    return u16(low >> 16);
}
// The expected level for a mean depth: 64.0 gives 512 - 16 = 496 and 256.0 gives 480 - 64 = 416.
// From 1152.0 on it is 0, where the layered parts' ladder still gives 96. Nothing limits the near
// end, so negative depths rise above 512.
u16 level(u32 d) {
    const i32 n = i32(d) >> 16;
    if (i32(d) > 0x02800000) return i32(d) >= 0x04800000 ? 0 : u16(224 - ((n - 640) >> 2));
    if (i32(d) >= 0x00800000) return u16(480 - ((n - 128) >> 1));
    return u16(512 - (n >> 2));
}

class LineRecords : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        stub<kIntegerPart>([](SH2Context& c) { c.r[0] = exts16(c.r[4] >> 16); });
        stub<kFixedDivide>([](SH2Context& c) { c.r[0] = u32(i32((i64(i32(c.r[4])) << 16) / i32(c.r[5]))); });
        stub<kAbsolute>([](SH2Context& c) { c.r[0] = i32(c.r[4]) > 0 ? c.r[4] : 0 - c.r[4]; });
        // Each colour reveals its index: entry 7 is 0x7777 and entry 15 is 0x7FFF. All are
        // positive as signed words, so sign extension leaves them as they are.
        for (u32 i = 0; i < 16; i++)
            put16(kColours + 2 * i, 0x7000 + i * 0x111);
        // The camera at the origin, looking down minus z.
        put32(kCameraX, 0);
        put32(kCameraY, 0);
        put32(kCameraZ, 0);
        put16(kPartPoolCount, 0);
        list_count(0);
    }
    // A point is three longs, 12 bytes apart. The camera looks down minus z from the origin, so a
    // depth is stored as its negative.
    void point(u32 n, u32 x, u32 y, u32 depth) {
        put32(kPoints + 12 * n, x);
        put32(kPoints + 12 * n + 4, y);
        put32(kPoints + 12 * n + 8, 0 - depth);
    }
    // Calls the chain routine directly because its fifth argument has to lie on the stack. The
    // routine must preserve r8 to r14 and leave that argument for the caller to remove, which is
    // why r15 is expected at kStack - 4.
    void chain(u32 count, u32 hub) {
        ctx.r[4] = kPoints;
        ctx.r[5] = count;
        ctx.r[6] = kColours;
        ctx.r[7] = hub;
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, kRange); // the caller's fifth argument
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        f_0600F46C(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i) << "r" << i;
    }
    // Works out the colour independently of the routine. The value is held to plus or minus the
    // range and mapped to 0 to 0x10000, then to an index from 0 to 15: value 0 gives 0x8000, and
    // 0x8000 x 15 >> 16 = 7.
    u32 colour_for(u32 key) const {
        const i32 v = std::clamp(i32(key), -i32(kRange), i32(kRange));
        const u32 q = u32((i64(v + i32(kRange)) << 16) / (i64(kRange) * 2));
        return u32(i32(i16(0x7000 + ((q * 15) >> 16) * 0x111)));
    }
    // A queued line from one screen place to another.
    void expect_line(u32 i, u32 x1, u32 y1, u32 d1, u32 x2, u32 y2, u32 d2, u32 key) {
        SCOPED_TRACE(i);
        const u32 rec = entry(i);
        // Holds only when both the list and the pool start empty, so that queue entry i is also
        // pool record i.
        EXPECT_EQ(rec, kPartPool + kPartRecordSize * i);
        EXPECT_EQ(get8(rec + record::kDrawState), 3u);
        EXPECT_EQ(get16(rec + record::kModeWord), 0x00C0u);
        EXPECT_EQ(u32(i32(i16(get16(rec + record::kColourWord)))), colour_for(key));
        EXPECT_EQ(get16(rec + record::kScreenX), screen(x1, d1));
        EXPECT_EQ(get16(rec + record::kScreenY), screen(y1, d1));
        EXPECT_EQ(get16(rec + record::kEndX), screen(x2, d2));
        EXPECT_EQ(get16(rec + record::kEndY), screen(y2, d2));
        // The mean is halved toward zero: adding one to a negative sum before the shift turns -3
        // into -1 instead of -2.
        const u32 sum = d1 + d2;
        EXPECT_EQ(get16(rec + record::kPriorityWord), level(u32(i32(sum + (i32(sum) < 0)) >> 1)));
    }
};

// Values beyond the range take the end colours. The last colour needs the full range: one unit
// less, 0x00FFFFFF, still gives index 14.
TEST_F(LineRecords, colour_follows_the_value_across_the_range) {
    struct Case {
        u32 v;
        u32 index;
    } cases[] = {
        {0xFF000000, 0}, {0x01000000, 15}, {0, 7},           {0x02000000, 15},
        {0xFE000000, 0}, {0x00FFFFFF, 14}, {0x00800000, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        ctx.r[4] = c.v;
        ctx.r[5] = kRange;
        ctx.r[6] = kColours;
        run(f_0600F3FC);
        EXPECT_EQ(ctx.r[0], 0x7000u + c.index * 0x111);
        EXPECT_EQ(get32(kStack - 16), kColours + 2 * c.index); // the local ends as the element's address
    }
}

TEST_F(LineRecords, plain_chain_draws_count_lines_through_count_plus_one_points) {
    for (u32 n = 0; n < 17; n++)
        point(n, n * 0x00040000, 0xFFF00000 + n * 0x00010000, 0x00400000 + n * 0x00100000);
    chain(16, 0);
    ASSERT_EQ(list_count(), 16u);
    EXPECT_EQ(get16(kPartPoolCount), 16u);
    for (u32 i = 0; i < 16; i++) {
        const u32 x1 = i * 0x00040000, y1 = 0xFFF00000 + i * 0x00010000, d1 = 0x00400000 + i * 0x00100000;
        // The key is the mean z, not the mean depth, so it is negative: ends at depths 64.0 and
        // 80.0 give -72.0, which is colour 5. Lines with a mean beyond 256.0 all take colour 0.
        expect_line(i, x1, y1, d1, x1 + 0x00040000, y1 + 0x00010000, d1 + 0x00100000,
                    u32(i32(0 - d1 - d1 - 0x00100000 + 1) >> 1));
    }
}

TEST_F(LineRecords, web_queues_spoke_then_line_for_each_ring_point) {
    point(0, 0x00100000, 0x00100000, 0x00200000); // the hub
    for (u32 n = 0; n < 9; n++)
        point(n + 1, n * 0x00080000, 0, 0x00800000);
    chain(8, 0x100 | 1); // only the low byte of the flag counts
    // Count 8 uses nine ring points after the hub. The first ring point gets no spoke, and each of
    // the other eight gets two lines.
    ASSERT_EQ(list_count(), 16u);
    for (u32 k = 0; k < 8; k++) {
        const u32 x = (k + 1) * 0x00080000;
        // Spoke: hub to the new point, keyed by the mean of their z.
        expect_line(2 * k, 0x00100000, 0x00100000, 0x00200000, x, 0, 0x00800000,
                    u32(i32(0 - 0x00200000 - 0x00800000) >> 1));
        // Both ends of a ring line are at depth 128.0, so its key is -128.0, while the spokes from
        // the nearer hub have -80.0.
        expect_line(2 * k + 1, x - 0x00080000, 0, 0x00800000, x, 0, 0x00800000, 0 - 0x00800000u);
    }
}

// Count 1 draws nothing, although count 2 draws two lines. A near point, below 16.0, removes the
// lines on both sides of it: with point 2 of 0 to 5 near, 0-1, 3-4 and 4-5 remain. The hub's own
// depth is not tested. A spoke needs two free places in the list and a plain line one, so 255
// entries stop the first and admit the second. The pool holds 128 records.
TEST_F(LineRecords, chain_stops_or_breaks_where_its_limits_say) {
    struct Case {
        const char* name;
        u32 count, hub, list, pool;
        std::vector<u32> depths; // per point, hub first when there is one
        u32 queued, taken;
    } cases[] = {
        {"count 0", 0, 0, 0, 0, {0x400000, 0x400000}, 0, 0},
        {"count 1", 1, 0, 0, 0, {0x400000, 0x400000}, 0, 0},
        {"count 1 with a hub", 1, 1, 0, 0, {0x400000, 0x400000, 0x400000}, 0, 0},
        {"exactly 16.0 is drawn", 2, 0, 0, 0, {0x100000, 0x100000, 0x100000}, 2, 2},
        {"a near point breaks the chain",
         5,
         0,
         0,
         0,
         {0x400000, 0x400000, 0xFFFFF, 0x400000, 0x400000, 0x400000},
         3,
         3},
        {"a near point with too few left", 3, 0, 0, 0, {0x400000, 0x400000, 0xFFFFF, 0x400000}, 1, 1},
        {"a near first point starts later", 3, 0, 0, 0, {0xFFFFF, 0x400000, 0x400000, 0x400000}, 2, 2},
        {"hub behind the camera", 2, 1, 0, 0, {0xFF9C0000, 0x400000, 0x400000, 0x400000}, 4, 4},
        {"255 entries stop the spoke", 3, 1, 255, 0, {0x400000, 0x400000, 0x400000, 0x400000}, 255, 0},
        {"255 entries take the line", 3, 0, 255, 0, {0x400000, 0x400000, 0x400000, 0x400000}, 256, 1},
        {"one pool record: the spoke only", 3, 1, 0, 127, {0x400000, 0x400000, 0x400000, 0x400000}, 1, 128},
        {"pool used up", 3, 0, 0, 128, {0x400000, 0x400000, 0x400000, 0x400000}, 0, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 n = 0; n < c.depths.size(); n++)
            point(n, n * 0x00010000, 0, c.depths[n]);
        // Both counts start from the case's values, so the expected totals include what was
        // already there.
        list_count(c.list);
        put16(kPartPoolCount, c.pool);
        chain(c.count, c.hub);
        EXPECT_EQ(list_count(), c.queued);
        EXPECT_EQ(get16(kPartPoolCount), c.taken);
    }
}

TEST_F(LineRecords, hub_behind_the_camera_gives_spokes_a_near_level) {
    point(0, 0, 0, 0xFF280000); // -216.0
    point(1, 0, 0, 0x00100000);
    point(2, 0x00010000, 0, 0x00100000);
    chain(2, 1);
    // The spoke's mean depth is -100.0.
    ASSERT_EQ(list_count(), 2u);
    // The shift rounds on a negative number: 512 - (-100 >> 2) = 512 + 25 = 537.
    EXPECT_EQ(get16(entry(0) + record::kPriorityWord), 537u);
}

// Here the mean depth decides, not each end, and it must be strictly above 16.0, whereas a chain
// still draws at exactly 16.0. Ends at 0 and 32.0 average 16.0 and are refused. Ends at -16.0 and
// 80.0 average 32.0 and are queued, the first projected with its negative depth.
TEST_F(LineRecords, line_between_two_points) {
    constexpr u32 kA = 0x06035000, kB = 0x06035010;
    struct Case {
        const char* name;
        u32 list;
        u32 ax, ay, adepth, bx, by, bdepth;
        bool queued;
    } cases[] = {
        {"ordinary", 0, 0x00100000, 0x00200000, 0x00400000, 0xFFF00000, 0, 0x00800000, true},
        {"zero length", 3, 0x00100000, 0x00100000, 0x00400000, 0x00100000, 0x00100000, 0x00400000, true},
        {"mean just past 16.0", 0, 0, 0, 0x00100001, 0, 0, 0x00100001, true},
        {"mean exactly 16.0", 0, 0, 0, 0x00100000, 0, 0, 0x00100000, false},
        {"mean 16.0 from uneven ends", 0, 0, 0, 0x00000000, 0, 0, 0x00200000, false},
        {"one end behind the camera", 0, 0x00100000, 0, 0xFFF00000, 0, 0, 0x00500000, true},
        {"list full", 256, 0, 0, 0x00400000, 0, 0, 0x00400000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mark_entries();
        list_count(c.list);
        record_at(kRecord, 1);
        // Marks the output fields so that a refused line can be seen to leave the record alone.
        for (u32 f :
             {record::kPriorityWord, record::kScreenX, record::kScreenY, record::kEndX, record::kEndY})
            put16(kRecord + f, 0xEEEE);
        put32(kA, c.ax);
        put32(kA + 4, c.ay);
        put32(kA + 8, 0 - c.adepth);
        put32(kB, c.bx);
        put32(kB + 4, c.by);
        put32(kB + 8, 0 - c.bdepth);
        ctx.r[4] = kRecord;
        ctx.r[5] = kA;
        ctx.r[6] = kB;
        run(f_0600F7D8);
        if (!c.queued) {
            EXPECT_EQ(list_count(), c.list);
            EXPECT_EQ(get8(kRecord + record::kDrawState), 0x77u);
            EXPECT_EQ(get16(kRecord + record::kPriorityWord), 0xEEEEu);
            EXPECT_EQ(get16(kRecord + record::kScreenX), 0xEEEEu);
            continue;
        }
        // The caller's own record goes into the list, unlike a chain, which takes its records from
        // the pool.
        EXPECT_EQ(entry(c.list), kRecord);
        EXPECT_EQ(list_count(), c.list + 1);
        EXPECT_EQ(get8(kRecord + record::kDrawState), 3u);
        const u32 sum = c.adepth + c.bdepth;
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), level(u32(i32(sum + (i32(sum) < 0)) >> 1)));
        EXPECT_EQ(get16(kRecord + record::kScreenX), screen(c.ax, c.adepth));
        EXPECT_EQ(get16(kRecord + record::kScreenY), screen(c.ay, c.adepth));
        EXPECT_EQ(get16(kRecord + record::kEndX), screen(c.bx, c.bdepth));
        EXPECT_EQ(get16(kRecord + record::kEndY), screen(c.by, c.bdepth));
        EXPECT_EQ(get16(kRecord + record::kModeWord), 0u); // left to the caller
    }
}

} // namespace
