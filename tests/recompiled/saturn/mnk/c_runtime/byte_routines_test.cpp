// The absolute value, the overlapping byte move and the byte fill.
#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

// Checks three small routines: the absolute value at 0x06056D1C, the overlapping byte move at
// 0x06056D2C and the byte fill at 0x06056D70. Each test loads the arguments from r4 upward, runs
// the routine and compares memory, the registers left behind and the charge. Units and polls add
// up over runs, so a test that measures a single run resets them first.
constexpr u32 kBuffer = 0x06030000;

class ByteTest : public RuntimeTest {
  protected:
    void put_pattern(u32 at, u32 n) {
        for (u32 i = 0; i < n; i++)
            put_bytes(at + i, {u8(0xA0 + i)});
    }
};

TEST_F(ByteTest, absolute_value_leaves_the_most_negative_value_negative) {
    struct Case {
        u32 value, result, t;
    };
    // T is set for values above zero alone. 0x80000000 has no positive counterpart in 32 bits, and
    // negating it gives the same value again.
    const Case cases[] = {{0, 0, 0},
                          {1, 1, 1},
                          {u32(-1), 1, 0},
                          {0x7FFFFFFF, 0x7FFFFFFF, 1},
                          {0x80000000, 0x80000000, 0},
                          {u32(-12345), 12345, 0}};
    combat();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value);
        ostrel_timing::pending_issue_units = 0;
        ctx.r[4] = c.value;
        run(0x06056D1C);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.r[4], c.value);
        // Zero and negative values take the path that costs one unit more.
        EXPECT_EQ(units(), c.t ? 6u : 7u);
    }
}

TEST_F(ByteTest, byte_move_copies_overlapping_ranges_as_they_were) {
    struct Case {
        i32 to; // destination offset from the source
        u32 count;
    };
    // Offsets 1 and 3 overlap so that a forward copy would overwrite source bytes before reading
    // them; -1 and -3 do the same to a backward copy. The offsets of 16 do not overlap.
    const Case cases[] = {{1, 4}, {-1, 4}, {3, 8}, {-3, 8}, {16, 5}, {-16, 5}};
    const u32 from = kBuffer + 0x40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to << " " << c.count);
        for (u32 i = 0; i < 0x80; i++)
            put_bytes(kBuffer + i, {0});
        put_pattern(from, c.count);
        // The negative offset wraps as unsigned: adding 0xFFFFFFFF steps one byte back.
        const u32 to = from + u32(c.to);
        mark_registers();
        ctx.r[4] = to;
        ctx.r[5] = from;
        ctx.r[6] = c.count;
        run(0x06056D2C);
        for (u32 i = 0; i < c.count; i++)
            EXPECT_EQ(get8(to + i), 0xA0 + i) << i;
        EXPECT_EQ(ctx.r[0], to);
        EXPECT_EQ(ctx.r[4], to);
        EXPECT_EQ(ctx.r[5], c.count);
        EXPECT_EQ(ctx.r[6], c.count);
        EXPECT_EQ(ctx.r[7], 0u);
        // A destination above the source is copied from the end, so the first byte, 0xA0, comes
        // last. Otherwise the last byte does: 8 bytes end in 0xA7 and leave 0xFFFFFFA7.
        EXPECT_EQ(ctx.r[3], 0xFFFFFFA0 + (c.to > 0 ? 0 : c.count - 1)); // the last byte, sign-extended
        // The end just written, or its start for a backward copy.
        EXPECT_EQ(ctx.r[1], c.to > 0 ? to : to + c.count);
        EXPECT_EQ(ctx.r[2], 0x22222322u);
    }
}

TEST_F(ByteTest, byte_move_with_nothing_to_move) {
    put_pattern(kBuffer, 4);
    mark_registers();
    // Equal addresses return at once, before r5 and r7 are touched, even though the count is 4.
    ctx.r[4] = ctx.r[5] = kBuffer;
    ctx.r[6] = 4;
    run(0x06056D2C);
    EXPECT_EQ(ctx.r[0], kBuffer);
    EXPECT_EQ(ctx.r[7], 0x77777877u); // untouched on this path
    EXPECT_EQ(ctx.r[5], kBuffer);
    for (u32 to : {kBuffer + 8, kBuffer - 8}) {
        // With a zero count and different addresses the routine does go through its set-up, so r5
        // takes the count and r7 ends at 0, in either direction.
        ctx.r[4] = to;
        ctx.r[5] = kBuffer;
        ctx.r[6] = 0;
        ctx.r[7] = 0x77;
        run(0x06056D2C);
        EXPECT_EQ(ctx.r[5], 0u);
        EXPECT_EQ(ctx.r[7], 0u);
        EXPECT_EQ(get8(to), 0u);
    }
}

TEST_F(ByteTest, byte_move_charges_per_byte_and_more_into_vdp1_vram) {
    struct Case {
        u32 to, from, count, units;
    };
    // A byte costs 11 units, or 21 when it goes to VDP1 VRAM. The forward path adds 6 and the
    // backward path 8, and a forward copy that moves something adds 3 more: 63 against 62 for four
    // bytes.
    const Case cases[] = {
        {kBuffer, kBuffer + 0x100, 4, 3 + 4 + 6 + 4 * 11 + 3 + 3},
        {kBuffer + 0x100, kBuffer, 4, 3 + 4 + 8 + 4 * 11 + 3},
        {kBuffer, kBuffer, 4, 3 + 3},
        {kBuffer, kBuffer + 0x100, 0, 3 + 4 + 6 + 3},
        {kBuffer + 0x100, kBuffer, 0, 3 + 4 + 8 + 3},
        {0x25C00100, kBuffer, 3, 3 + 4 + 8 + 3 * 21 + 3},
    };
    combat();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.to << " " << c.count);
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        ctx.r[4] = c.to;
        ctx.r[5] = c.from;
        ctx.r[6] = c.count;
        run(0x06056D2C);
        EXPECT_EQ(units(), c.units);
    }
}

TEST_F(ByteTest, byte_fill_stores_the_low_byte_count_times) {
    for (u32 count : {0u, 1u, 7u}) {
        SCOPED_TRACE(count);
        for (u32 i = 0; i < 16; i++)
            put_bytes(kBuffer + i, {0xEE});
        mark_registers();
        ctx.r[4] = kBuffer;
        ctx.r[5] = 0x1234;
        ctx.r[6] = count;
        run(0x06056D70);
        for (u32 i = 0; i < count; i++)
            EXPECT_EQ(get8(kBuffer + i), 0x34u);
        // The byte after the range must survive; for a count of 0 this is the first byte.
        EXPECT_EQ(get8(kBuffer + count), 0xEEu);
        EXPECT_EQ(ctx.r[0], kBuffer);
        EXPECT_EQ(ctx.r[3], 0u);
        EXPECT_EQ(ctx.r[7], count);
        EXPECT_EQ(ctx.r[5], 0x1234u);
        EXPECT_EQ(ctx.r[1], 0x11111211u);
        EXPECT_EQ(ctx.r[2], 0x22222322u);
    }
    // The budget is not refilled between the runs, so this is the sum for counts 0, 1 and 7: 0 + 0
    // + 6.
    EXPECT_EQ(ticks(), 6); // a poll at each byte but the last
}

} // namespace
} // namespace runtime_test
