// The division run time, the shift runs' entries and the bounded string
// comparison.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kErrorWord = 0x06039A90;

// Shared harness for the three division routines. Their callers may keep values in r2 to r7 across
// a division, which an ordinary call would not promise, so these are checked every time.
class RunTime : public KitTest {
  protected:
    // Divides with the scratch registers marked, and checks they come back.
    void divide(SH2Fn fn, u32 dividend, u32 divisor) {
        // Operands follow the run time's own convention: dividend in r1, divisor in r0. The
        // quotient or remainder comes back in r0.
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        for (int i = 2; i <= 7; i++)
            ctx.r[i] = 0x5A5A0000u + i;
        run(fn);
        for (int i = 2; i <= 7; i++)
            EXPECT_EQ(ctx.r[i], 0x5A5A0000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ticks(), 0);
    }
};

TEST_F(RunTime, signed_quotient_truncates_toward_zero_and_sets_t_by_sign) {
    struct Case {
        u32 n, d, q, t;
    };
    // T is set when the quotient is zero although the operands' sign bits differ: -1 / 2 and 0 /
    // -5 set it, -1 / -2 does not. Dividing 0x80000000 by -1 wraps back to 0x80000000 and raises
    // nothing.
    const Case cases[] = {
        {100, 7, 14, 0},
        {u32(-100), 7, u32(-14), 0},
        {100, u32(-7), u32(-14), 0},
        {u32(-100), u32(-7), 14, 0},
        {0, 5, 0, 0},
        {u32(-1), 2, 0, 1},
        {0, u32(-5), 0, 1},
        {u32(-1), u32(-2), 0, 0},
        {u32(-5), 5, u32(-1), 0},
        {0x80000000, 0xFFFFFFFF, 0x80000000, 0},
        {0x80000000, 1, 0x80000000, 0},
        {0x7FFFFFFF, 0x80000000, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.n << " / " << c.d);
        divide(f_06026350, c.n, c.d);
        EXPECT_EQ(ctx.r[0], c.q);
        EXPECT_EQ(ctx.r[1], c.q);
        EXPECT_EQ(ctx.t, c.t);
        // M keeps the divisor's sign bit, as DIV0S sets it at the start of a signed division.
        EXPECT_EQ(ctx.m, c.d >> 31);
    }
}

TEST_F(RunTime, signed_remainder_takes_the_sign_of_the_dividend) {
    struct Case {
        u32 n, d, rem;
    };
    // The divisor's sign has no effect on the result: 100 leaves 2 with 7 and with -7, and -100
    // leaves -2 with both. A dividend smaller in size than the divisor comes back unchanged.
    const Case cases[] = {
        {100, 7, 2},
        {u32(-100), 7, u32(-2)},
        {100, u32(-7), 2},
        {u32(-100), u32(-7), u32(-2)},
        {u32(-14), 7, 0},
        {0x80000000, 0xFFFFFFFF, 0},
        {0x80000000, 2, 0},
        {0x7FFFFFFF, 1, 0},
        {6, 7, 6},
        {u32(-6), 7, u32(-6)},
        {0x7FFFFFFF, 0x80000000, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.n << " mod " << c.d);
        divide(f_060264AC, c.n, c.d);
        EXPECT_EQ(ctx.r[0], c.rem);
    }
    // r1 keeps the rotated-in quotient bits: the signs differ in bit 31.
    divide(f_060264AC, 100, u32(-7));
    EXPECT_EQ(ctx.r[1] >> 31, 1u);
    divide(f_060264AC, 100, 7);
    // The last quotient bit has not been rotated into r1, so 100 / 7 = 14 shows there as 7.
    EXPECT_EQ(ctx.r[1], 14u >> 1);
}

TEST_F(RunTime, unsigned_remainder_reads_both_operands_unsigned) {
    struct Case {
        u32 n, d, rem, r1;
    };
    // Read as signed, 0xFFFFFF9C would be -100 and leave -2 with 7; read as unsigned it leaves +2.
    // As in the signed routine, r1 ends with the quotient less its lowest bit: 0xFFFFFFFF /
    // 0x10000 is 0xFFFF, and r1 is 0x7FFF.
    const Case cases[] = {
        {100, 7, 2, 7},
        {0xFFFFFF9C, 7, 2, (0xFFFFFF9Cu / 7) >> 1},
        {100, 0xFFFFFFF9, 100, 0},
        {0xFFFFFF9C, 0xFFFFFFF9, 0xFFFFFF9C, 0},
        {0x80000000, 0xFFFFFFFF, 0x80000000, 0},
        {0xFFFFFFFF, 0x10000, 0xFFFF, 0x7FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.n << " mod " << c.d);
        divide(f_06026574, c.n, c.d);
        EXPECT_EQ(ctx.r[0], c.rem);
        EXPECT_EQ(ctx.r[1], c.r1);
        // DIV0U clears M, and each DIV1 step sets T when Q equals M. With M at 0, T therefore ends
        // as the opposite of Q.
        EXPECT_EQ(ctx.m, 0u);
        EXPECT_EQ(ctx.t, ctx.q ^ 1);
    }
}

TEST_F(RunTime, a_zero_divisor_sets_the_error_word_and_leaves_the_rest) {
    for (SH2Fn fn : {f_06026350, f_060264AC, f_06026574}) {
        put32(kErrorWord, 0);
        // The flags start at values that tell the outcomes apart: T has to change from 0 to 1,
        // while Q at 1 and M at 0 must survive, since no division step is run.
        ctx.q = 1;
        ctx.m = 0;
        ctx.t = 0;
        divide(fn, 1234, 0);
        EXPECT_EQ(ctx.r[0], 0u);
        // After the error r1 holds the error word's address, not the dividend.
        EXPECT_EQ(ctx.r[1], kErrorWord);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.q, 1u);
        EXPECT_EQ(ctx.m, 0u);
        EXPECT_EQ(get32(kErrorWord), 0x44Eu);
        // A later division that succeeds leaves the word alone.
        divide(fn, 10, 3);
        EXPECT_EQ(get32(kErrorWord), 0x44Eu);
    }
}

TEST_F(RunTime, the_shift_run_entries_pop_r2_and_shift_by_their_place) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 in, out, t, r1;
    };
    // T ends as the last bit shifted out: bit 25 for left by 7, bit 6 for right by 7. The entry at
    // f_0602678A sets the upper 25 bits whatever the sign of its input, so the top byte 0x12 comes
    // out as 0xFFFFFF92, and it leaves 0xFFFFFF80 in r1.
    const Case cases[] = {
        {"left by 7", f_06026676, 0x12345678, 0x1A2B3C00, 1, 0x99},
        {"left by 7, bit 25 set", f_06026676, 0x7FFFFFFF, 0xFFFFFF80, 1, 0x99},
        {"left by 7, bit 25 clear", f_06026676, 0x80000000, 0, 0, 0x99},
        {"logical right by 7", f_0602684E, 0x12345678, 0x002468AC, 1, 0x99},
        {"logical right by 7, bit 6 clear", f_0602684E, 0x80000000, 0x01000000, 0, 0x99},
        {"negative right by 24", f_0602678A, 0x80000000, 0xFFFFFF80, 1, 0xFFFFFF80},
        {"negative right by 24, low bits", f_0602678A, 0xF0F0F0F1, 0xFFFFFFF0, 1, 0xFFFFFF80},
        {"a positive value all the same", f_0602678A, 0x12345678, 0xFFFFFF92, 1, 0xFFFFFF80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These entries expect r2 to have been pushed already, so the test lays out a stack with
        // one long on it. The routine must load that long into r2 and leave r15 at kStack.
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, 0xCAFE0002);
        ctx.r[0] = c.in;
        ctx.r[1] = 0x99;
        ctx.t = 1; // the right shift by 24 keeps T
        run(c.fn);
        EXPECT_EQ(ctx.r[0], c.out);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.r[2], 0xCAFE0002u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(RunTime, the_logical_look_up_step_runs_the_count_its_table_entry_names) {
    // The offsets the image is expected to hold: twice the run's first index.
    const u8 offsets[32] = {14, 12, 10, 8,  6,  4,  2,  0,  32, 30, 28, 26, 24, 22, 20, 18,
                            52, 50, 48, 46, 44, 42, 40, 38, 64, 62, 60, 58, 72, 86, 98, 108};
    for (u32 k = 0; k < 32; k++)
        put8(0x06026804 + k, offsets[k]);
    struct Case {
        u32 value, count, out, t_in, t;
    };
    // Counts 0 and 8 pass T through, because multi-bit shift instructions do not touch it. T need
    // not be the last bit of the whole shift either: with count 19, bit 18 of 0x12345678 is 1, yet
    // T ends 0.
    const Case cases[] = {
        {0x12345678, 0, 0x12345678, 1, 1}, {0x12345678, 0, 0x12345678, 0, 0}, {0x12345678, 19, 0x246, 1, 0},
        {0x12345678, 28, 0x1, 0, 1},       {0x80000000, 31, 1, 0, 1},         {0x12345678, 8, 0x123456, 1, 1},
        {0x12345678, 3, 0x02468ACF, 1, 0}, {0xFFFFFFFF, 25, 0x7F, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, 0xCAFE0002);
        ctx.r[0] = c.value;
        ctx.r[1] = c.count;
        ctx.t = c.t_in;
        run(f_06026830);
        EXPECT_EQ(ctx.r[0], c.out);
        EXPECT_EQ(ctx.t, c.t);
        // r1 is left holding the address jumped to. Count 7 has offset 0 and enters at 0x0602684E
        // itself; count 3 has offset 8 and skips four of the seven two-byte shifts.
        EXPECT_EQ(ctx.r[1], 0x0602684E + offsets[c.count]);
        EXPECT_EQ(ctx.r[2], 0xCAFE0002u);
    }
    for (u32 count = 0; count < 32; count++) {
        // Each run pops r2, so the stack pointer has to be put back before the next count.
        ctx.r[15] = kStack - 4;
        ctx.r[0] = 0x12345678;
        ctx.r[1] = count;
        run(f_06026830);
        EXPECT_EQ(ctx.r[0], 0x12345678u >> count) << count;
    }
    // An entry inside a run goes on at that place.
    put8(0x06026804 + 3, 0xF0);
    // The table byte is read as signed: 0xF0 is -16, and 0x0602684E - 0x10 is 0x0602683E, where
    // the recorder waits.
    stand_in(0x0602683E, recorder<0x0602683E>);
    ctx.r[15] = kStack - 4;
    ctx.r[1] = 3;
    run(f_06026830);
    EXPECT_EQ(g_calls, (std::vector<Call>{{0x0602683E, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]}}));
    EXPECT_EQ(ctx.r[1], 0x0602683Eu);
    // The recorder does not pop, so r2 still shows the sign-extended offset and r15 has not moved.
    EXPECT_EQ(ctx.r[2], 0xFFFFFFF0u);
    EXPECT_EQ(ctx.r[15], kStack - 4);
}

TEST_F(RunTime, the_left_shift_runs_the_count_its_table_names_and_pops_r2) {
    const u8 offsets[32] = {14, 12, 10, 8,  6,  4,  2,  0,  32, 30, 28, 26, 24, 22, 20, 18,
                            52, 50, 48, 46, 44, 42, 40, 38, 64, 62, 60, 58, 72, 86, 98, 108};
    for (u32 k = 0; k < 32; k++)
        put8(0x0602662C + k, offsets[k]);
    struct Case {
        u32 value, count, out, t;
    };
    // A count of 32 or more gives 0 with T set. A negative count such as 0xFFFFFFFF returns the
    // value unchanged with T clear.
    const Case cases[] = {
        {1, 31, 0x80000000, 0},         {1, 32, 0, 1},           {0x12345678, 0xFFFFFFFF, 0x12345678, 0},
        {0x12345678, 0, 0x12345678, 0}, {0xFFFFFFFF, 100, 0, 1}, {0x12345678, 7, 0x1A2B3C00, 1},
        {0x12345678, 8, 0x34567800, 0}, {0x80000001, 1, 2, 1},
    };
    // The range test leaves T clear for the runs that end with a multi-bit step.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " << " << c.count);
        ctx.r[0] = c.value;
        ctx.r[1] = c.count;
        // Unlike the right-shift step above, this routine saves r2 itself: the stack starts and
        // ends at kStack, and r2 must come back as 0x2222.
        ctx.r[2] = 0x2222;
        ctx.t = 1;
        run(f_0602664C);
        EXPECT_EQ(ctx.r[0], c.out);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.r[2], 0x2222u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    for (u32 count = 0; count < 32; count++) {
        ctx.r[0] = 0x12345678;
        ctx.r[1] = count;
        run(f_0602664C);
        EXPECT_EQ(ctx.r[0], 0x12345678u << count) << count;
        // The base is the address of the left-by-7 entry tested above, so count 7, with offset 0,
        // lands exactly on it.
        EXPECT_EQ(ctx.r[1], 0x06026676u + offsets[count]) << count;
    }
}

TEST_F(RunTime, bounded_comparison_stops_at_a_difference_a_terminator_or_the_count) {
    constexpr u32 kA = 0x06050000, kB = 0x06050100;
    struct Case {
        const char* name;
        std::vector<u8> a, b;
        u32 n, r0;
    };
    // The result is the difference of the first unequal bytes, taken as unsigned: 0xFF against
    // 0x01 gives 254, not -2. A string that ends early compares its terminator, so 0 - 'b' is
    // -0x62. With a count of 2 the third bytes, which differ, are not reached.
    const Case cases[] = {
        {"equal with terminator", {'a', 'b', 'c', 0, 1}, {'a', 'b', 'c', 0, 2}, 10, 0},
        {"differ in the third", {'a', 'b', 'c', 0}, {'a', 'b', 'd', 0}, 10, u32(-1)},
        {"count ends first", {'a', 'b', 'c', 0}, {'a', 'b', 'd', 0}, 2, 0},
        {"greater", {'a', 'b', 'd', 0}, {'a', 'b', 'c', 0}, 10, 1},
        {"bytes unsigned", {0xFF}, {0x01}, 10, 254},
        {"shorter string", {'a', 0}, {'a', 'b', 0}, 10, u32(-0x62)},
        {"nothing compared", {1}, {2}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.a.size(); i++)
            put8(kA + u32(i), c.a[i]);
        for (size_t i = 0; i < c.b.size(); i++)
            put8(kB + u32(i), c.b[i]);
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.r[6] = c.n;
        mark_saved();
        run(f_060268C4);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[6], c.n);
        // A count of zero returns straight from the zero test, which leaves T set.
        if (c.n == 0) {
            EXPECT_EQ(ctx.t, 1u);
        }
    }
    // Nothing past equal terminators is read: the watch sees no load, so
    // check the pointers instead.
    put_bytes(kA, {'x', 0, 'q'});
    put_bytes(kB, {'x', 0, 'r'});
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    ctx.r[6] = 10;
    run(f_060268C4);
    EXPECT_EQ(ctx.r[0], 0u);
    // The first pointer has stepped past the terminator, while the second, kept in r7, still
    // points at its own. One more round would have moved both.
    EXPECT_EQ(ctx.r[4], kA + 2);
    EXPECT_EQ(ctx.r[7], kB + 1);
}

} // namespace
} // namespace kit_test
