// The run-time library's divisions and the routines behind the system-call
// words that the power-on road fills.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

// Both routines take the dividend in r1 and the divisor in r0 and answer in r0. f_00002A40 divides
// signed, f_00002AF4 unsigned, and r2, r3 and the stack pointer must come back as they were.
TEST_F(FirmwareTest, the_divisions_truncate_and_a_zero_divisor_sets_the_error_word) {
    struct Case {
        SH2Fn fn;
        u32 dividend, divisor, quotient;
    };
    // The signed quotient drops its fraction towards zero: -7 / 2 gives -3, not -4, and -100 / 7
    // gives -14. The one quotient that does not fit, 0x80000000 / -1, wraps to 0x80000000. The
    // unsigned rows read the same bits differently: 5 / 0xFFFFFFFF is 0.
    const Case cases[] = {
        {f_00002A40, 7, 2, 3},
        {f_00002A40, u32(-7), 2, u32(-3)},
        {f_00002A40, 7, u32(-2), u32(-3)},
        {f_00002A40, u32(-7), u32(-2), 3},
        {f_00002A40, 3, 5, 0},
        {f_00002A40, u32(-3), 5, 0},
        {f_00002A40, u32(-100), 7, u32(-14)},
        {f_00002A40, 100, u32(-7), u32(-14)},
        {f_00002A40, 0, u32(-5), 0},
        {f_00002A40, 0x80000000, 2, 0xC0000000},
        {f_00002A40, 0x80000000, 0xFFFFFFFF, 0x80000000},
        {f_00002AF4, 0xFFFFFFFF, 2, 0x7FFFFFFF},
        {f_00002AF4, 0xFFFFFFFF, 1, 0xFFFFFFFF},
        {f_00002AF4, 5, 0xFFFFFFFF, 0},
        {f_00002AF4, 0x80000000, 3, 0x2AAAAAAA},
    };
    // Cleared first, so that the check after the loop proves that none of the good divisions, the
    // wrapping one included, writes the error word.
    put32(0x06002FC4, 0);
    for (const Case& c : cases) {
        ctx.r[1] = c.dividend;
        ctx.r[0] = c.divisor;
        ctx.r[2] = 0x2222;
        ctx.r[3] = 0x3333;
        run(c.fn);
        EXPECT_EQ(ctx.r[0], c.quotient) << i32(c.dividend) << " / " << i32(c.divisor);
        EXPECT_EQ(ctx.r[2], 0x2222u);
        EXPECT_EQ(ctx.r[3], 0x3333u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    EXPECT_EQ(get32(0x06002FC4), 0u);
    // A zero divisor answers 0 whatever the dividend and stores 1102 in the error word. A later
    // good division does not clear it, so a caller has to reset the word itself to tell a new
    // error from an old one.
    for (SH2Fn fn : {f_00002A40, f_00002AF4}) {
        ctx.r[1] = 99;
        ctx.r[0] = 0;
        ctx.r[2] = 0x2222;
        run(fn);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[2], 0x2222u);
        EXPECT_EQ(get32(0x06002FC4), 1102u);
        ctx.r[1] = 10;
        ctx.r[0] = 5;
        run(fn);
        EXPECT_EQ(get32(0x06002FC4), 1102u) << "kept after a good division";
    }
}

TEST_F(FirmwareTest, the_system_call_routines_return_load_or_restart) {
    // Each register gets its own value, so that any change shows, and r6 and r7 can be recognised
    // again as 0x1006 and 0x1007 in the call recorded further down.
    for (int i = 0; i < 16; i++)
        ctx.r[i] = 0x1000 + i;
    ctx.r[15] = kStack;
    const SH2Context before = ctx;
    run(f_00004574);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(ctx.r[i], before.r[i]);

    // f_00004578 passes the word at 0x06000248 as r4 and the constant 0x06004000 as r5, while r6
    // and r7 go through untouched. The callee's answer must end up in both r0 and r6.
    stand_in(0x1D5A, recorded<0x1D5A>);
    g_answers[0x1D5A] = {0x2000};
    put32(0x06000248, 0x1020);
    run(f_00004578);
    EXPECT_EQ(calls_to(0x1D5A)[0], (Call{0x1D5A, 0x1020, 0x06004000, 0x1006, 0x1007}));
    EXPECT_EQ(ctx.r[0], 0x2000u);
    EXPECT_EQ(ctx.r[6], 0x2000u);
    EXPECT_EQ(ctx.r[15], kStack);

    struct Left {};
    stand_in(0x0424, [](SH2Context& c) {
        g_calls.push_back({0x0424, c.r[7], c.pr, 0, 0});
        throw Left{};
    });
    // Finding 0x1234 still in pr at the target shows that the routine jumps there instead of
    // calling, since a call would have replaced pr.
    ctx.pr = 0x1234;
    EXPECT_THROW(f_0000458A(ctx), Left);
    EXPECT_EQ(g_calls.back(), (Call{0x0424, 0x48434747, 0x1234, 0, 0}));
}

} // namespace
} // namespace firmware_test

namespace firmware_test {
namespace {
using namespace p_firmware;

TEST_F(FirmwareTest, the_byte_copy_writes_exactly_its_count) {
    // The counts cover nothing at all, less than a long, exactly one long, one byte more, and two
    // longs, so a copy that rounds its count would show.
    for (u32 n : {0u, 1u, 3u, 4u, 5u, 8u}) {
        for (u32 k = 0; k < 16; k++) {
            put8(0x06030000 + k, u8(0x10 + k));
            put8(0x06031001 + k, 0);
        }
        ctx.r[0] = n;
        ctx.r[1] = 0x06031001; // unaligned
        ctx.r[2] = 0x06030000;
        ctx.r[3] = 0x3333;
        ctx.r[4] = 0x4444;
        run(f_00002EE4);
        // All 16 bytes are compared, not just the first n: anything past the count must still hold
        // the 0 written before the run.
        for (u32 k = 0; k < 16; k++)
            EXPECT_EQ(get8(0x06031001 + k), k < n ? 0x10 + k : 0u) << n << " " << k;
        EXPECT_EQ(ctx.r[2], 0x06030000u);
        EXPECT_EQ(ctx.r[3], 0x3333u);
        EXPECT_EQ(ctx.r[4], 0x4444u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(FirmwareTest, the_block_copy_unrolls_up_to_64_bytes_and_loops_above) {
    // The table has one address for each count of 0 to 16 longs, every entry 4 bytes below the one
    // before: 0x2FAE for none, 0x2F6E for 16. The lower the entry into the unrolled code, the more
    // longs are copied.
    for (u32 k = 0; k <= 16; k++)
        rom32(0x2FB4 + 4 * k, 0x2FAE - 4 * k);
    // Static, because the watch report below captures nothing and could not reach an ordinary
    // local.
    static std::vector<u32> order;
    for (u32 n : {0u, 4u, 8u, 64u, 66u, 68u}) {
        for (u32 k = 0; k < 0x60; k += 4) {
            put32(0x06030000 + k, 0xA0000000 + k);
            put32(0x06031000 + k, 0);
        }
        order.clear();
        // The watch reports stores to the destination, which gives their order as well as their
        // number; the final contents alone could not tell the two copy methods apart.
        sh2_set_watch(0x06031000, 0x60);
        g_sh2_watch_report = [](u32 a, u32, int, const void*) { order.push_back(a - 0x06031000); };
        ctx.r[0] = n;
        ctx.r[1] = 0x06031000;
        ctx.r[2] = 0x06030000;
        run(f_00002F58);
        sh2_set_watch(0, 0);
        // Only whole longs are copied: 66 bytes make 16 longs and the last 2 bytes stay unwritten.
        const u32 longs = n == 66 ? 16 : n / 4;
        ASSERT_EQ(order.size(), longs) << n;
        for (u32 k = 0; k < 0x60; k += 4)
            EXPECT_EQ(get32(0x06031000 + k), k / 4 < longs ? 0xA0000000 + k : 0u) << n << " " << k;
        // The unrolled copy stores at offsets from r1 and so leaves r1 alone. For 64 bytes the
        // first store is at offset 60.
        if (n <= 64 && longs > 0) {
            EXPECT_EQ(order.front(), 4 * (longs - 1)) << "highest offset first";
            EXPECT_EQ(ctx.r[1], 0x06031000u);
        }
        // The loop taken above 64 bytes goes upwards: for 68 bytes the last store is at offset 64.
        if (n > 64) { EXPECT_EQ(order.back(), 4 * (longs - 1)) << "ascending"; }
        EXPECT_EQ(ctx.r[2], 0x06030000u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(FirmwareTest, the_compare_returns_the_first_difference) {
    struct Case {
        u8 a, b;
        u32 n, at;
        u32 result;
    };
    // The result is the first differing byte of r4's block minus that of r5's, both taken as
    // unsigned: 0x80 against 0x01 gives 127, and swapped -127. In the last row the difference sits
    // at offset 7 but only 7 bytes are compared, so the answer is 0, as it is for a count of 0.
    const Case cases[] = {{0, 0, 0, 0, 0}, {5, 5, 8, 7, 0}, {0x80, 0x01, 8, 3, 127}, {0x01, 0x80, 8, 3, u32(-127)},
                          {0x09, 0x02, 8, 7, 7}, {0x09, 0x02, 7, 7, 0}};
    for (const Case& c : cases) {
        for (u32 k = 0; k < 8; k++) {
            put8(0x06030000 + k, u8(k));
            put8(0x06030010 + k, u8(k));
        }
        put8(0x06030000 + c.at, c.a);
        put8(0x06030010 + c.at, c.b);
        ctx.r[4] = 0x06030000;
        ctx.r[5] = 0x06030010;
        ctx.r[6] = c.n;
        run(f_00002F1C);
        EXPECT_EQ(ctx.r[0], c.result) << int(c.a) << " " << int(c.b) << " " << c.n;
        EXPECT_EQ(ctx.r[6], c.n);
    }
}

TEST_F(FirmwareTest, the_countdown_start_takes_its_length_from_the_settings) {
    const u8 lengths[4] = {10, 20, 30, 0x90};
    for (u32 k = 0; k < 4; k++)
        g_board.firmware[0x671C + k] = lengths[k];
    // Bits 10-11 of the settings word choose the length: 0x0800 selects entry 2, 30 or 0x1E. The
    // status adds 0x0100, and 0x0200 too when bit 2 is set. The length byte is sign-extended, so
    // 0x90 becomes 0xFF90 and covers those flags.
    const std::pair<u32, u32> cases[] = {{0x0800, 0x011E}, {0x0804, 0x031E}, {0x0C00, 0xFF90}, {0x0000, 0x010A}};
    for (auto [word, status] : cases) {
        put16(0x0600079A, word);
        put32(0x06000824, 0xFFFF);
        run(f_00003B1C);
        EXPECT_EQ(get16(0x06000654), status) << std::hex << word;
        EXPECT_EQ(get32(0x06000824), 0x21u);
        EXPECT_EQ(get16(0x06000822), 1u);
    }
}

} // namespace
} // namespace firmware_test

namespace firmware_test {
namespace {
using namespace p_firmware;

TEST_F(FirmwareTest, the_picture_loader_places_graphics_map_and_colours) {
    // The number in r4 selects the loader's step. Step 0 hands the address found in the ROM table
    // and the caller's destination to the decompressor and returns its answer.
    stand_in(0x1760, recorded<0x1760>);
    g_answers[0x1760] = {0x800};
    rom32(0x63454, 0x00070000);
    ctx.r[4] = 0;
    ctx.r[5] = 0x25E00000;
    call_routine(f_0000379A);
    EXPECT_EQ(calls_to(0x1760)[0].r4, 0x70000u);
    EXPECT_EQ(calls_to(0x1760)[0].r5, 0x25E00000u);
    EXPECT_EQ(ctx.r[0], 0x800u);

    rom32(0x657B8, 0x06030000);
    for (u32 k = 0; k < 6; k++)
        put16(0x06030000 + 2 * k, k + 1);
    // Step 1 adds r6 to each map entry and puts the rows 0x80 bytes apart: row 1, column 2 takes
    // source value 6 and becomes 0x1006. A width of 0x80 or a height of 0xFF writes nothing, as
    // both are negative when read as signed bytes.
    for (auto [width, height, written] : {std::tuple{3u, 2u, true}, {0x80u, 2u, false}, {3u, 0xFFu, false}}) {
        for (u32 k = 0; k < 0x100; k += 2)
            put16(0x06040000 + k, 0xEEEE);
        g_board.firmware[0x657B4] = u8(width);
        g_board.firmware[0x657B5] = u8(height);
        ctx.r[4] = 1;
        ctx.r[5] = 0x06040000;
        ctx.r[6] = 0x1000;
        call_routine(f_0000379A);
        for (u32 row = 0; row < 2; row++)
            for (u32 column = 0; column < 4; column++)
                EXPECT_EQ(get16(0x06040000 + 0x80 * row + 2 * column),
                          written && column < 3 ? 0x1001 + 3 * row + column : 0xEEEEu)
                    << width << " " << row << " " << column;
    }
    rom32(0x65C40, 0x06030100);
    // The source holds a 17th colour, so that copying one too many would be seen at offset 0x20.
    for (u32 k = 0; k < 17; k++)
        put16(0x06030100 + 2 * k, 0x7C00 + k);
    // Step 0x7F loads the colours just as step 2 does.
    for (u32 step : {2u, 0x7Fu}) {
        put16(0x06050020, 0);
        ctx.r[4] = step;
        ctx.r[5] = 0x06050000;
        call_routine(f_0000379A);
        EXPECT_EQ(get16(0x0605001E), 0x7C0Fu);
        EXPECT_EQ(get16(0x06050020), 0u) << "exactly 16";
    }
}

} // namespace
} // namespace firmware_test
