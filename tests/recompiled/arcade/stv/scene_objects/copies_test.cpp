// The long-word block copy (through the game image's jump table up to 64
// bytes, by a loop above) and the byte copy: what is stored, what r0-r3 hold
// on return, overlap, and the jump to a target that is no run entry.
#include <vector>

#include "tests/recompiled/arcade/stv/scene_objects/runtime_fixture.h"

namespace runtime_test {
namespace {

using p_stv::scene_objects::kBlockCopyTable;

constexpr u32 kFrom = 0x06030000;
constexpr u32 kTo = 0x06031000;

class CopyTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4)
            put32(kBlockCopyTable + n, 0x06053432 - n);
        for (u32 k = 0; k < 0x200; k++)
            put8(kFrom + k, 0x80 + k);
        for (u32 k = 0; k < 0x200; k++)
            put8(kTo + k, 0xEE);
    }
    void copy(SH2Fn fn, u32 count, u32 to = kTo, u32 from = kFrom) {
        mark_registers();
        ctx.r[0] = count;
        ctx.r[1] = to;
        ctx.r[2] = from;
        run(fn);
        expect_kept(3, 14);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    static std::vector<u32> bytes(u32 at, u32 n) {
        std::vector<u32> out;
        for (u32 k = 0; k < n; k++)
            out.push_back(get8(at + k));
        return out;
    }
};

TEST_F(CopyTest, block_copy_by_count) {
    struct Case {
        u32 count, copied, r0, r1;
        u8 t;
    };
    const Case cases[] = {
        {0, 0, 0, kTo, 1},
        {4, 4, 0x80818283, kTo, 1},
        {64, 64, 0x80818283, kTo, 1},
        {68, 68, 0xC4C5C6C7, kTo + 64, 0},
        {66, 64, 0xC0C1C2C3, kTo + 64, 0},
        {72, 72, 0xC8C9CACB, kTo + 72, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        copy(p_stv::f_060533DC, c.count);
        EXPECT_EQ(bytes(kTo, c.copied), bytes(kFrom, c.copied));
        EXPECT_EQ(get8(kTo + c.copied), 0xEEu);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.r[2], kFrom);
        EXPECT_EQ(ctx.t, c.t);
    }
}

TEST_F(CopyTest, block_copy_overlapping_upward) {
    // The unrolled run goes from the top down, so a short block survives a
    // destination 4 bytes up; the loop goes upward and spreads the first long.
    copy(p_stv::f_060533DC, 64, kFrom + 4, kFrom);
    for (u32 k = 0; k < 64; k++)
        EXPECT_EQ(get8(kFrom + 4 + k), 0x80 + k);
    SetUp();
    copy(p_stv::f_060533DC, 72, kFrom + 4, kFrom);
    for (u32 k = 0; k < 72; k++)
        EXPECT_EQ(get8(kFrom + 4 + k), 0x80 + k % 4) << k;
}

TEST_F(CopyTest, block_copy_end_past_the_top_stores_nothing) {
    copy(p_stv::f_060533DC, 0xFFFFFFFC, kTo, kFrom);
    EXPECT_EQ(get8(kTo), 0xEEu);
    EXPECT_EQ(ctx.r[0], 0x80818283u);
    EXPECT_EQ(ctx.r[2], kFrom);
}

TEST_F(CopyTest, block_copy_odd_short_count_jumps_through_the_table) {
    // Count 2 reads the table long at +2: the low half of the first entry and
    // the high half of the second, no run entry.
    const u32 target = (0x06053432u & 0xFFFF) << 16 | (0x0605342Eu >> 16);
    u32 seen = 0;
    static u32* g_seen;
    g_seen = &seen;
    stand_in(target, [](SH2Context& c) {
        *g_seen = c.r[3];
        rts(c);
    });
    ctx.r[0] = 2;
    ctx.r[1] = kTo;
    ctx.r[2] = kFrom;
    ctx.r[3] = 0x33333333;
    run(p_stv::f_060533DC);
    EXPECT_EQ(seen, target);
    EXPECT_EQ(get8(kTo), 0xEEu);
    // The pushed r3 stays on the stack for the target to deal with.
    EXPECT_EQ(ctx.r[15], kStack - 4);
    EXPECT_EQ(get32(kStack - 4), 0x33333333u);
}

TEST_F(CopyTest, run_entries_copy_their_suffix_and_pop_r3) {
    put32(kStack, 0x33333333);
    mark_registers();
    ctx.r[1] = kTo;
    ctx.r[2] = kFrom;
    run(p_stv::f_06053426);
    EXPECT_EQ(bytes(kTo, 12), bytes(kFrom, 12));
    EXPECT_EQ(get8(kTo + 12), 0xEEu);
    EXPECT_EQ(ctx.r[0], 0x80818283u);
    EXPECT_EQ(ctx.r[3], 0x33333333u);
    EXPECT_EQ(ctx.r[15], kStack + 4);
    SetUp();
    put32(kStack, 0x33333333);
    ctx.r[1] = kTo;
    ctx.r[2] = kFrom;
    run(p_stv::f_060533F2);
    EXPECT_EQ(bytes(kTo, 64), bytes(kFrom, 64));
    EXPECT_EQ(get8(kTo + 64), 0xEEu);
}

TEST_F(CopyTest, byte_copy_by_count) {
    struct Case {
        u32 count, r0, r1;
        u8 t;
    };
    const Case cases[] = {
        {0, 0, kTo, 1},
        {1, 0xFFFFFF80, kTo, 0},
        {4, 0xFFFFFF83, kTo + 4, 0},
        {5, 0xFFFFFF84, kTo + 4, 0},
        {11, 0xFFFFFF8A, kTo + 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        copy(p_stv::f_0605349C, c.count);
        EXPECT_EQ(bytes(kTo, c.count), bytes(kFrom, c.count));
        EXPECT_EQ(get8(kTo + c.count), 0xEEu);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.r[2], kFrom);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

TEST_F(CopyTest, byte_copy_one_up_spreads_the_first_byte) {
    copy(p_stv::f_0605349C, 9, kFrom + 1, kFrom);
    for (u32 k = 0; k <= 9; k++)
        EXPECT_EQ(get8(kFrom + k), 0x80u) << k;
}

} // namespace
} // namespace runtime_test
