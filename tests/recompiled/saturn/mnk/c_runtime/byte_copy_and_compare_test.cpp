// The byte block copy of any length and the string compare on its byte and
// long-word paths.
#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

// Checks a byte block copy and a string compare by running each with its operands in r0 to r2 and
// examining memory, registers, T and cost afterwards. copy() and compare() first mark the
// registers, then load the operands, run the routine and check that the remaining registers, the
// stack and the return address are as a caller needs them. The results in r0 and r1 are left to
// each test. The compare fixture derives from the copy fixture, so one test can drive both
// routines.
constexpr u32 kByteCopy = 0x06056998;
constexpr u32 kCompare = 0x060569D0;
constexpr u32 kSource = 0x06030000;
constexpr u32 kDestination = 0x06031000;

class ByteCopyTest : public RuntimeTest {
  protected:
    // Marking comes first because it would overwrite the operands. r0 and r1 are not checked here,
    // since the routine changes them.
    void copy(u32 count, u32 to = kDestination, u32 from = kSource) {
        mark_registers();
        ctx.r[0] = count;
        ctx.r[1] = to;
        ctx.r[2] = from;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        run(kByteCopy);
        EXPECT_EQ(ctx.r[2], from);
        for (u32 i = 3; i < 15; i++)
            EXPECT_EQ(ctx.r[i], 0x11111111 * i + 0x0100) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    void fill(u32 at, u32 n, u8 first) {
        for (u32 i = 0; i < n; i++)
            put_bytes(at + i, {u8(first + i)});
    }
};

TEST_F(ByteCopyTest, copies_any_count_and_leaves_r0_r1_and_t) {
    struct Case {
        u32 count, r1_advance;
    };
    // r1 moves on by four for each whole group of four bytes, so it ends at the count rounded down
    // to a multiple of four: 6 gives 4 and 78 gives 76.
    const Case cases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 4}, {5, 4}, {6, 4}, {8, 8}, {78, 76}, {130, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        fill(kSource, 200, 0x70);
        for (u32 i = 0; i < 200; i++)
            put_bytes(kDestination + i, {0xDD});
        copy(c.count);
        for (u32 i = 0; i < c.count; i++)
            ASSERT_EQ(get8(kDestination + i), u8(0x70 + i)) << i;
        EXPECT_EQ(get8(kDestination + c.count), 0xDDu);
        // r0 keeps the last byte copied, sign-extended: 4 bytes end in 0x73, while 130 bytes end
        // in 0xF1 and give 0xFFFFFFF1.
        EXPECT_EQ(ctx.r[0], exts8(0x70 + c.count - 1));
        EXPECT_EQ(ctx.r[1], kDestination + c.r1_advance);
        EXPECT_EQ(ctx.t, 0u);
    }
}

TEST_F(ByteCopyTest, zero_count_and_a_sign_extended_last_byte) {
    put_bytes(kDestination, {0xDD});
    copy(0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[1], kDestination);
    // T tells the empty copy from the others, which leave it 0.
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(get8(kDestination), 0xDDu);

    put_bytes(kSource, {0x80});
    copy(1);
    EXPECT_EQ(ctx.r[0], 0xFFFFFF80u);
    EXPECT_EQ(ctx.r[1], kDestination);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(get8(kDestination), 0x80u);
}

TEST_F(ByteCopyTest, a_wrapping_end_copies_one_byte) {
    fill(kSource, 4, 0x41);
    for (u32 i = 0; i < 4; i++)
        put_bytes(kDestination + i, {0xDD});
    // Destination plus count wraps to 0x06030FFF, below the destination, so the end already counts
    // as reached after the first byte.
    copy(0xFFFFFFFF);
    EXPECT_EQ(get8(kDestination), 0x41u);
    EXPECT_EQ(get8(kDestination + 1), 0xDDu);
}

TEST_F(ByteCopyTest, overlap_copies_forward_one_byte_at_a_time) {
    fill(kSource, 5, 0x41);
    // The destination is one byte past the source, so each byte read is the one just written and
    // the first value spreads over all four.
    copy(4, kSource + 1);
    for (u32 i = 1; i <= 4; i++)
        EXPECT_EQ(get8(kSource + i), 0x41u) << i;
}

TEST_F(ByteCopyTest, units_per_path_and_a_tick_per_four_bytes) {
    struct Case {
        u32 count, units, ticks;
    };
    // Entry 12, set-up 2, a byte 9 (10 for the fourth), exit 11.
    const Case cases[] = {{0, 23, 0}, {1, 34, 0}, {4, 62, 0}, {5, 71, 1}, {8, 99, 1}, {9, 108, 2}};
    // Four bytes cost 12 + 2 + 3 * 9 + 10 + 11 = 62; an empty copy skips the set-up and costs 12 +
    // 11 = 23. A tick falls only when a further byte follows a group of four, so 4 bytes give none
    // and 5 give one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        copy(c.count);
        EXPECT_EQ(units(), c.units);
        set({});
        ctx.poll_budget = kBudget;
        copy(c.count);
        EXPECT_EQ(ticks(), i32(c.ticks));
    }
}

class CompareTest : public ByteCopyTest {
  protected:
    u32 compare(u32 first, const std::string& a, u32 second, const std::string& b) {
        put_string(first, a);
        put_string(second, b);
        mark_registers();
        ctx.r[0] = first;
        ctx.r[1] = second;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        run(kCompare);
        // Starts at r2 because r1 is moved along the second string.
        for (u32 i = 2; i < 15; i++)
            EXPECT_EQ(ctx.r[i], 0x11111111 * i + 0x0100) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        return ctx.r[0];
    }
};

TEST_F(CompareTest, results_on_both_paths) {
    struct Case {
        std::string a, b;
        u32 aligned, unaligned; // results with both strings aligned, and with one not
    };
    // The paths agree in sign except for 0x7F against 0x80. Bytes are subtracted as signed values,
    // 127 - (-128) = 255, while a difference in a full long word gives 0xFF000000, as 0x7F000000 -
    // 0x80000000 does. A long word holding the terminator gives the byte result, hence -1 for
    // "ABCDE". The literals are split because a hex escape would take in the letters B, C and D as
    // digits.
    const Case cases[] = {
        {"", "", 0, 0},
        {"A", "", 65, 65},
        {"", "A", u32(-65), u32(-65)},
        {"STAGE01.BIN", "STAGE01.BIN", 0, 0},
        {"ABCDE", "ABCDF", u32(-1), u32(-1)},
        {"ABCDXFGHIJ", "ABCDYFGHIJ", 0xFF000000, u32(-1)},
        {"\x7F"
         "BCD",
         "\x80"
         "BCD",
         0xFF000000, 255},
        {"\xE0", "A", u32(0xE0 - 0x100 - 0x41), u32(0xE0 - 0x100 - 0x41)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(compare(0x06030000, c.a, 0x06030100, c.b), c.aligned);
        // One odd address is enough to send the compare down the byte path.
        EXPECT_EQ(compare(0x06030201, c.a, 0x06030300, c.b), c.unaligned);
    }
}

TEST_F(CompareTest, equal_strings_leave_r1_past_the_terminator) {
    // The second address is a multiple of two but not of four, so the loop covers both paths.
    for (u32 second : {0x06030100u, 0x06030102u}) {
        SCOPED_TRACE(second);
        EXPECT_EQ(compare(0x06030000, "STAGE_A", second, "STAGE_A"), 0u);
        // Seven characters and the terminator make 8.
        EXPECT_EQ(ctx.r[1], second + 8);
        EXPECT_EQ(ctx.t, 1u);
    }
}

TEST_F(CompareTest, the_loaders_name_address_takes_the_byte_path) {
    // The file name asked for lies on a half-word boundary.
    set({.combat = 1});
    compare(0x060C5450, "DATA.BIN", 0x0606AC76, "DATA.BIX");
    const u32 byte_path = units();
    set({.combat = 1});
    compare(0x060C5450, "DATA.BIN", 0x0606AC78, "DATA.BIX");
    // The strings and the result are alike in both runs, so a different charge can come only from
    // the path taken.
    EXPECT_NE(units(), byte_path);
}

TEST_F(CompareTest, results_are_the_same_when_every_instruction_is_reported) {
    for (u32 second : {0x06030100u, 0x06030102u}) {
        sh2_issue::reset();
        set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        EXPECT_EQ(compare(0x06030000, "ABCDE", second, "ABCDF"), u32(-1));
        // A cycle count above zero shows that instructions were in fact reported, so the equal
        // result was not reached on the quiet path.
        EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    }
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    copy(6);
    EXPECT_EQ(ctx.r[1], kDestination + 4);
}

} // namespace
} // namespace runtime_test
