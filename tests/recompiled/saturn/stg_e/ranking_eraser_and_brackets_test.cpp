// The ranking panel's eraser and bracket blink: the two pieces cleared and
// nothing beside them, and the brackets drawn, cleared or left by the frame
// counter's low five bits.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Checks the bracket blink first through recorded calls, then through the cells that the
// unreplaced copy and fill write, and checks the eraser by its cells alone. The blink takes its
// timing from the frame counter in memory, so the tests set that counter before each run. The
// glyph numbers and the map address are also read from memory and have to be in place before
// brackets can be drawn.
constexpr u32 kCopy = 0x0601159E;
constexpr u32 kFill64 = 0x060114DA;
constexpr u32 kFrameCounter = 0x0609010C;
constexpr u32 kGlyphMapLong = 0x060EFB18;
constexpr u32 kGlyphMap = 0x00220000;
constexpr u32 kLeft = 0x25E78B98, kRight = 0x25E78BA8;

using BracketTest = StgETest;

// Of the low five bits, 0x10 draws and 0 clears, while the other values tried make no call at all.
// 0x30 leaves 0x10 and so draws like 0x10; 0x20 leaves 0 and clears.
TEST_F(BracketTest, brackets_follow_the_counter_s_low_five_bits) {
    record<kCopy>();
    record<kFill64>();
    put32(kGlyphMapLong, kGlyphMap);
    // Each glyph number is doubled into a byte offset: 0x0123 gives the 0x246 and 0x0456 the 0x8AC
    // expected below.
    put16(0x060ECA34, 0x0123);
    put16(0x060ECA36, 0x0456);
    struct Case {
        u32 frames;
        std::vector<Call> calls;
    } const cases[] = {
        {0x10,
         {{kCopy, kGlyphMap + 0x246, kLeft, 1, 2, 0x3000}, {kCopy, kGlyphMap + 0x8AC, kRight, 1, 2, 0x3000}}},
        {0x30,
         {{kCopy, kGlyphMap + 0x246, kLeft, 1, 2, 0x3000}, {kCopy, kGlyphMap + 0x8AC, kRight, 1, 2, 0x3000}}},
        {0x20, {{kFill64, kLeft, 0, 1, 2, 0}, {kFill64, kRight, 0, 1, 2, 0}}},
        {0, {{kFill64, kLeft, 0, 1, 2, 0}, {kFill64, kRight, 0, 1, 2, 0}}},
        {0x18, {}},
        {0x21, {}},
        {0x0F, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        log().clear();
        put32(kFrameCounter, c.frames);
        run(p_stg_e::f_060E779A, 0);
        ASSERT_EQ(log().size(), c.calls.size());
        for (size_t k = 0; k < c.calls.size(); k++) {
            Call got = log()[k];
            if (got.address == kFill64) got.extra = 0; // nothing is pushed for a fill
            EXPECT_EQ(got, c.calls[k]) << k;
        }
    }
}

TEST_F(BracketTest, drawn_brackets_carry_the_name_style_on_the_real_copy) {
    put32(kGlyphMapLong, kGlyphMap);
    put16(0x060ECA34, 3);
    put16(0x060ECA36, 4);
    // Glyph 3 starts at byte 6 and glyph 4 at byte 8, so these two words are the upper cells of
    // both; the lower cells lie one map row, 0x80 bytes, further on.
    put_words(kGlyphMap + 6, {0xF00A, 0xF00B});
    put16(kGlyphMap + 6 + 0x80, 0x800C);
    put16(kGlyphMap + 8 + 0x80, 0x800D);
    put32(kFrameCounter, 0x50);
    run(p_stg_e::f_060E779A, 0);
    // The style 0x3000 replaces the top four bits of the map word and keeps the rest, so 0xF00A
    // becomes 0x300A.
    EXPECT_EQ(ld16(kLeft), 0x300Au);
    EXPECT_EQ(ld16(kLeft + 0x80), 0x300Cu);
    EXPECT_EQ(ld16(kRight), 0x300Bu);
    EXPECT_EQ(ld16(kRight + 0x80), 0x300Du);
    // 0x40 has its low five bits clear, so this run wipes the brackets just drawn.
    put32(kFrameCounter, 0x40);
    run(p_stg_e::f_060E779A, 0);
    for (u32 at : {kLeft, kLeft + 0x80, kRight, kRight + 0x80})
        EXPECT_EQ(ld16(at), 0u) << std::hex << at;
}

TEST_F(BracketTest, the_eraser_clears_both_pieces_and_nothing_else) {
    for (u32 at = 0x25E5E000; at < 0x25E5E400; at += 2)
        st16(at, 0x7777);
    for (u32 at = 0x25E78200; at < 0x25E78E00; at += 2)
        st16(at, 0x6666);
    run(p_stg_e::f_060E7674, 0);
    for (u32 row = 0; row < 16; row++)
        for (u32 col = 0; col < 32; col++) {
            // The first piece has 32 cells to a row and covers 16 cells by 10 rows, starting at
            // row 3, column 5.
            const bool inside = row >= 3 && row < 13 && col >= 5 && col < 21;
            ASSERT_EQ(ld16(0x25E5E000 + 0x40 * row + 2 * col), inside ? 0u : 0x7777u) << row << " " << col;
        }
    for (u32 at = 0x25E78200; at < 0x25E78E00; at += 2) {
        // Cells are counted from the piece's first one, 64 to a row, so cell 64 opens its second
        // row. For addresses before the start the unsigned subtraction wraps, and the lower bound
        // keeps them outside.
        const u32 cell = (at - 0x25E78316) / 2;
        const bool inside = at >= 0x25E78316 && cell / 64 < 20 && cell % 64 < 31;
        ASSERT_EQ(ld16(at), inside ? 0u : 0x6666u) << std::hex << at;
    }
}

} // namespace
} // namespace stg_e_test
