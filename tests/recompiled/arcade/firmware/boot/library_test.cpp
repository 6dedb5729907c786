// The firmware's run-time library leaves: fill and zero fill, the
// overlap-safe move, the remainder, the word fill and the held add; and the
// decompressor's code words, control bytes and lists.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;
// Work-RAM scratch area the tests share. The decompressor tests keep their stream here, a list of
// streams at +0x40 and the output from +0x100, so the three must not grow into each other.
constexpr u32 kArea = 0x06010000;

using Library = FirmwareTest;

TEST_F(Library, byte_fill_stores_the_low_byte_and_returns_the_start) {
    put_bytes(kArea, {9, 9, 9, 9});
    ctx.r[4] = kArea;
    // Only the low byte 0x34 may be stored. Three copies followed by the untouched 9 read back as
    // 0x34343409.
    ctx.r[5] = 0x1234;
    ctx.r[6] = 3;
    call_routine(f_00002CAC);
    EXPECT_EQ(ctx.r[0], kArea);
    EXPECT_EQ(get32(kArea), 0x34343409u);
    EXPECT_EQ(ctx.r[7], 3u);
    ctx.r[6] = 0;
    ctx.r[4] = kArea + 3;
    call_routine(f_00002CAC);
    EXPECT_EQ(get8(kArea + 3), 9u) << "a count of 0 stores nothing";
    EXPECT_EQ(ctx.r[0], kArea + 3);
}

TEST_F(Library, byte_fill_into_sound_ram_charges_its_bus_wait) {
    // Both remainders start at zero so that what is left afterwards comes from this call alone.
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    ctx.r[4] = 0x25A08000;
    ctx.r[5] = 0;
    ctx.r[6] = 3;
    run(f_00002CAC);
    // Three stores at 263 ns make 789 ns; one tick of 400 ns is taken out and 389 ns stay for the
    // next charge.
    EXPECT_EQ(stv_timing::remainder_ns[0], 3 * 263u - 400u) << "a tick taken for the whole 400 ns";
    set({.combat = 0, .fast = 1});
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    ctx.r[4] = 0x25A08000;
    run(f_00002CAC);
    EXPECT_EQ(stv_timing::remainder_ns[0], 0u) << "not while combat runs fast";
}

TEST_F(Library, zero_fill_clears_its_count_of_bytes) {
    put_bytes(kArea, {7, 7, 7});
    // r5 counts down to 0 and r6 ends up holding the original count. The 7s on either side catch a
    // fill that starts early or runs on.
    for (u32 count : {0u, 1u}) {
        ctx.r[4] = kArea + 1;
        ctx.r[5] = count;
        call_routine(f_000015C6);
        EXPECT_EQ(ctx.r[0], kArea + 1);
        EXPECT_EQ(ctx.r[5], 0u);
        EXPECT_EQ(ctx.r[6], count);
    }
    EXPECT_EQ(get8(kArea), 7u);
    EXPECT_EQ(get8(kArea + 1), 0u);
    EXPECT_EQ(get8(kArea + 2), 7u);
}

TEST_F(Library, byte_move_keeps_overlapping_blocks_whole) {
    // The direction of the copy matters. Moving up by two, a low-to-high copy would overwrite byte
    // 3 before reading it and give 1 2 1 2 1 2..., so that case has to run from the top down;
    // moving down by two needs the opposite order.
    struct Case {
        u32 to, from, count;
        std::vector<u8> after; // the ten bytes from kArea
    } cases[] = {
        {kArea + 2, kArea, 8, {1, 2, 1, 2, 3, 4, 5, 6, 7, 8}},
        {kArea, kArea + 2, 8, {3, 4, 5, 6, 7, 8, 9, 10, 9, 10}},
        {kArea, kArea, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {kArea + 2, kArea, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to - kArea);
        put_bytes(kArea, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        ctx.r[4] = c.to;
        ctx.r[5] = c.from;
        ctx.r[6] = c.count;
        // run() is used here instead of call_routine, so a kept register has to be marked and
        // checked by hand.
        ctx.r[13] = 0x1313;
        run(f_00002C64);
        EXPECT_EQ(ctx.r[0], c.to);
        EXPECT_EQ(ctx.r[13], 0x1313u);
        for (u32 k = 0; k < 10; k++)
            EXPECT_EQ(get8(kArea + k), c.after[k]) << k;
    }
}

// The dividend goes in r1 and the divisor in r0, which also returns the result. -7 rem 3 is -1
// while 7 rem -3 is 1. 0x80000000 by -1 has a quotient too large for 32 signed bits, yet must
// still give 0.
TEST_F(Library, remainder_takes_the_dividends_sign_and_flags_a_zero_divisor) {
    const struct {
        u32 dividend, divisor, remainder;
    } cases[] = {
        {7, 3, 1}, {u32(-7), 3, u32(-1)}, {7, u32(-3), 1}, {u32(-7), u32(-3), u32(-1)},
        {0x80000000, u32(-1), 0}, {74, 4, 2}, {12345, 0, 0},
    };
    for (const auto& c : cases) {
        // Cleared on each pass, so a 0x044E found afterwards was stored by this call; a zero
        // divisor stores it and returns 0.
        st32(0x06002FC4, 0);
        ctx.r[1] = c.dividend;
        ctx.r[0] = c.divisor;
        ctx.r[2] = 0x22;
        ctx.r[3] = 0x33;
        ctx.r[4] = 0x44;
        run(f_00002B9C);
        EXPECT_EQ(ctx.r[0], c.remainder) << i32(c.dividend) << " rem " << i32(c.divisor);
        EXPECT_EQ(get32(0x06002FC4), c.divisor == 0 ? 0x044Eu : 0u);
        EXPECT_EQ(ctx.r[2], 0x22u);
        EXPECT_EQ(ctx.r[4], 0x44u);
    }
}

// Unlike the byte fill, this one leaves r0 alone and hands back r4 just past the last word
// written, with r6 run down to 0. The third word guards the end.
TEST_F(Library, word_fill_stores_its_count_and_moves_on) {
    put32(kArea + 8, 0xAAAAAAAA);
    ctx.r[4] = kArea;
    ctx.r[5] = 0x01020304;
    ctx.r[6] = 2;
    ctx.r[0] = 0x77;
    run(f_00000F26);
    EXPECT_EQ(get32(kArea), 0x01020304u);
    EXPECT_EQ(get32(kArea + 4), 0x01020304u);
    EXPECT_EQ(get32(kArea + 8), 0xAAAAAAAAu);
    EXPECT_EQ(ctx.r[4], kArea + 8);
    EXPECT_EQ(ctx.r[6], 0u);
    EXPECT_EQ(ctx.r[0], 0x77u);
}

// The limit is unsigned: 0x7FFFFFFF + 3 passes the signed maximum freely. 0xFFFFFFFC + 3 reaches
// all ones exactly, while 0xFFFFFFFE + 3 would wrap to 1 and is held instead.
TEST_F(Library, held_add_stops_at_all_ones) {
    const struct {
        u32 count, sum;
    } cases[] = {{5, 8}, {0x7FFFFFFF, 0x80000002}, {0xFFFFFFF0, 0xFFFFFFF3}, {0xFFFFFFFE, 0xFFFFFFFF},
                 {0xFFFFFFFF, 0xFFFFFFFF}, {0xFFFFFFFC, 0xFFFFFFFF}};
    for (const auto& c : cases) {
        ctx.r[4] = c.count;
        ctx.r[5] = 3;
        run(f_00000ECC);
        EXPECT_EQ(ctx.r[0], c.sum) << std::hex << c.count;
    }
}

// Control bits are taken lowest first: 1 is a literal, 0 0 a short copy and 0 1 a long copy, whose
// two data bytes end the stream when both are zero.
class Decompressor : public FirmwareTest {
  protected:
    // Returns the unpacked length from r0. The other registers stay in ctx, so a test can go on to
    // check where the source and output pointers stopped.
    u32 unpack(std::initializer_list<u8> stream, u32 out = kArea + 0x100) {
        put_bytes(kArea, stream);
        ctx.r[4] = kArea;
        ctx.r[5] = out;
        call_routine(f_00001760);
        return ctx.r[0];
    }
};

// 0x05 gives the bits 1, 0 1: one literal, then the end word. r3 keeps the start of the output, so
// the length is r5 - r3 = 1.
TEST_F(Decompressor, literal_and_end_word) {
    EXPECT_EQ(unpack({0x05, 0x41, 0x00, 0x00}), 1u);
    EXPECT_EQ(get8(kArea + 0x100), 0x41u);
    EXPECT_EQ(ctx.r[4], kArea + 4);
    EXPECT_EQ(ctx.r[5], kArea + 0x101);
    EXPECT_EQ(ctx.r[3], kArea + 0x100);
}

// 0x59 gives 1, 0 0, 1 1, 0 1. The two bits after the short-copy code hold 3, and 3 + 2 = 5 bytes
// are copied from distance -1 (0xFF). Each copied byte is the source of the next, so the copy has
// to go byte by byte.
TEST_F(Decompressor, short_copy_repeats_what_it_just_wrote) {
    EXPECT_EQ(unpack({0x59, 0x41, 0xFF, 0x00, 0x00}), 6u);
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get8(kArea + 0x100 + k), 0x41u);
    EXPECT_EQ(ctx.r[4], kArea + 5);
}

TEST_F(Decompressor, long_copy_lengths) {
    // Control bits 1 (literal), 0 1 (long copy), 0 1 (end): 0b10101 = 0x15.
    EXPECT_EQ(unpack({0x15, 0x41, 0xF9, 0xFF, 0x00, 0x00}), 4u) << "lo & 7 = 1: three bytes";
    // With lo & 7 = 0 a third byte holds the length less one, so 0 copies one byte and 0xFF copies
    // 256. The literal in front adds one to each total.
    EXPECT_EQ(unpack({0x15, 0x41, 0xF8, 0xFF, 0x00, 0x00, 0x00}), 2u) << "count byte 0: one byte";
    EXPECT_EQ(unpack({0x15, 0x41, 0xF8, 0xFF, 0xFF, 0x00, 0x00}), 257u) << "count byte 0xFF: 256 bytes";
    EXPECT_EQ(get8(kArea + 0x100 + 256), 0x41u);
}

TEST_F(Decompressor, the_ninth_bit_reads_a_control_byte_between_the_data) {
    // Eight literals on the first control byte, then a second control byte
    // (1: literal, then 0 1: end) read where the ninth bit is needed.
    EXPECT_EQ(unpack({0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x05, 9, 0x00, 0x00}), 9u);
    // Had the second control byte been taken as data, index 8 would hold 5 instead of 9.
    for (u32 k = 0; k < 9; k++)
        EXPECT_EQ(get8(kArea + 0x100 + k), k + 1);
}

TEST_F(Decompressor, a_list_sums_its_streams) {
    // Two streams back to back: the first takes 4 bytes and yields 1, the second starts at +4 and
    // yields 6, hence the sum of 7.
    put_bytes(kArea, {0x05, 0x41, 0x00, 0x00, 0x59, 0x42, 0xFF, 0x00, 0x00});
    // The list is pairs of source and destination, closed by a zero source word, which is what r4
    // holds on return.
    const u32 list = kArea + 0x40;
    put32(list + 0, kArea);
    put32(list + 4, kArea + 0x100);
    put32(list + 8, kArea + 4);
    put32(list + 12, kArea + 0x200);
    put32(list + 16, 0);
    ctx.r[4] = list;
    call_routine(f_000016A0);
    EXPECT_EQ(ctx.r[0], 7u);
    EXPECT_EQ(ctx.r[4], 0u);
    EXPECT_EQ(get8(kArea + 0x205), 0x42u);
    // A list that opens with the closing word unpacks nothing and sums to 0.
    put32(list, 0);
    ctx.r[4] = list;
    call_routine(f_000016A0);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(Decompressor, unpacking_into_sound_ram_charges_its_bus_wait_unless_combat_runs_fast) {
    // One literal (370 ns) and a five-byte copy (2150 ns each): 27 ticks and 320 ns left.
    auto ticks_for = [&](u8 fast) {
        set({.combat = 0, .fast = fast});
        stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
        put_bytes(kArea, {0x59, 0x41, 0xFF, 0x00, 0x00});
        ctx.r[4] = kArea;
        ctx.r[5] = 0x25A00010;
        // Ticks are measured as the drop in the poll budget over the call.
        const i32 before = ctx.poll_budget;
        run(f_00001760);
        return before - ctx.poll_budget;
    };
    // The fast run supplies the routine's own cost; subtracting it leaves the bus wait alone. 370
    // + 5 * 2150 = 11120 ns, which is 27 * 400 + 320.
    const i32 uncharged = ticks_for(1);
    EXPECT_EQ(stv_timing::remainder_ns[0], 0u);
    EXPECT_EQ(ticks_for(0) - uncharged, 27);
    EXPECT_EQ(stv_timing::remainder_ns[0], 320u);
    // The last ticks_for(0) left charging switched on and the stream in place, so only the output
    // address differs here.
    ctx.r[4] = kArea;
    ctx.r[5] = 0x06020000;
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    run(f_00001760);
    EXPECT_EQ(stv_timing::remainder_ns[0], 0u) << "work RAM costs nothing extra";
}

} // namespace
} // namespace firmware_test
