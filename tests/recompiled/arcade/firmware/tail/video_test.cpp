// Video state for the cabinet pages: the BGON bit cleared in the register
// image, the font expanded in both layouts, the rotation tables' defaults,
// and the rotation screen's map registers from plane addresses.
#include "tests/recompiled/arcade/firmware/tail/tail_fixture.h"

namespace board_test {
namespace {

using namespace p_firmware;

constexpr u32 kImage = 0x06033480;
constexpr u32 kFont = 0x06005000;
constexpr u32 kPatterns = 0x06006000;

class Video : public TailTest {
  protected:
    void SetUp() override {
        TailTest::SetUp();
        put32(kCabinetVdp2Image, kImage);
    }
};

TEST_F(Video, clearing_a_bgon_bit_stores_the_image_word_back_in_every_case) {
    struct Case {
        u32 bit, expected, r6;
    };
    const Case cases[] = {{0, 0xFFFE, 0xFFFFFFFE},  {5, 0xFFDF, 0xFFFFFFDF},  {15, 0x7FFF, 0xFFFF7FFF},
                          {16, 0xFFFF, 0xFFFEFFFF}, {40, 0xFFFF, 0xFFFFFFFF}, {u32(-3), 0xFFFE, 0xFFFFFFFE}};
    for (const Case& c : cases) {
        put16(kImage + 0x20, 0xFFFF);
        ctx.r[4] = c.bit;
        run(f_0000EA2C);
        EXPECT_EQ(get16(kImage + 0x20), c.expected) << c.bit;
        EXPECT_EQ(ctx.r[0], 32u);
        EXPECT_EQ(ctx.r[3], kImage);
        EXPECT_EQ(ctx.r[5], kCabinetVdp2Image);
        EXPECT_EQ(ctx.r[6], c.r6);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(Video, a_diagonal_expands_to_a_diagonal_in_either_layout) {
    // One set bit per font byte, moving right by one a row, makes a misplaced row or pixel
    // visible.
    for (u32 k = 0; k < 8; k++)
        put8(kFont + k, 0x80u >> k);
    // Horizontal: row y has pixel y set.
    for (u32 a = kPatterns; a < kPatterns + 64; a++)
        put8(a, 0xEE);
    cursor(0, 0, 0);
    ctx.r[4] = 1;
    ctx.r[5] = kFont;
    ctx.r[6] = kPatterns;
    mark_saved();
    run(f_0000EA4C);
    expect_saved();
    for (u32 y = 0; y < 8; y++)
        for (u32 x = 0; x < 8; x++) {
            // Two pixels share a byte, the left one in the high half. Eight rows of four bytes
            // make 32 bytes a character. A leftover 0xEE would read as pixel value 14 and fail.
            const u32 b = get8(kPatterns + 4 * y + x / 2), pixel = x & 1 ? b & 15 : b >> 4;
            EXPECT_EQ(pixel, x == y ? 1u : 0u) << y << "," << x;
        }
    EXPECT_EQ(get8(kPatterns + 32), 0xEEu);
    EXPECT_EQ(ctx.r[5], kFont + 8);
    EXPECT_EQ(ctx.r[6], kPatterns + 32);
    // Vertical (any non-zero layout byte): row y has pixel 7 - y set, no stale byte.
    for (u32 a = kPatterns; a < kPatterns + 64; a++)
        put8(a, 0xEE);
    cursor(0x80, 0, 0);
    ctx.r[4] = 1;
    ctx.r[5] = kFont;
    ctx.r[6] = kPatterns;
    run(f_0000EA4C);
    for (u32 y = 0; y < 8; y++)
        for (u32 x = 0; x < 8; x++) {
            const u32 b = get8(kPatterns + 4 * y + x / 2), pixel = x & 1 ? b & 15 : b >> 4;
            EXPECT_EQ(pixel, x == 7 - y ? 1u : 0u) << y << "," << x;
        }
    // In this layout the output pointer starts three bytes in, at the last byte of a row, and
    // keeps that offset after the 32-byte step.
    EXPECT_EQ(ctx.r[6], kPatterns + 3 + 32);
    // The layout byte 0x80 was loaded with its sign extended, so the test for non-zero must not
    // depend on the value 1.
    EXPECT_EQ(ctx.r[0], 0xFFFFFF80u);
    EXPECT_EQ(ctx.r[7], 1u);
}

TEST_F(Video, no_characters_write_nothing) {
    for (u32 layout : {0u, 1u}) {
        put8(kPatterns, 0xEE);
        cursor(layout, 0, 0);
        ctx.r[4] = 0;
        ctx.r[5] = kFont;
        ctx.r[6] = kPatterns;
        run(f_0000EA4C);
        EXPECT_EQ(get8(kPatterns), 0xEEu);
        EXPECT_EQ(ctx.r[5], kFont);
        // The three-byte start offset of the vertical layout is added even when there is no
        // character to expand.
        EXPECT_EQ(ctx.r[6], kPatterns + (layout ? 3 : 0));
    }
}

TEST_F(Video, the_rotation_tables_get_their_defaults_twice) {
    // The filled 256 bytes also take in table B, which the last checks below depend on.
    for (u32 a = kCabinetRotationTableA; a < kCabinetRotationTableA + 256; a += 4)
        put32(a, 0xDEADBEEF);
    ctx.r[14] = 0x14141414;
    run(f_0000F0AC);
    const u32 expected[28] = {0,       0,       0, 0,          0x10000,    0x10000,    0, 0x10000, 0, 0,
                              0,       0x10000, 0, 0x00B00070, 0x00FB0000, 0x00B00070, 0, 0,       0, 0x10000,
                              0x10000, 0,       0, 0,          0,          0,          0, 0x10000};
    for (u32 k = 0; k < 28; k++)
        EXPECT_EQ(get32(kCabinetRotationTableA + 4 * k), expected[k]) << k;
    // The 28 longs take 112 bytes. This check has to come before the second call, because table B
    // lies within the range it expects to be untouched.
    for (u32 a = kCabinetRotationTableA + 112; a < kCabinetRotationTableA + 256; a += 4)
        EXPECT_EQ(get32(a), 0xDEADBEEFu);
    EXPECT_EQ(ctx.gbr, kCabinetRotationTableA);
    EXPECT_EQ(ctx.r[0], 0x10000u);
    EXPECT_EQ(ctx.r[14], 0x14141414u);
    EXPECT_EQ(ticks(), 2);
    run(f_0000F0C4);
    EXPECT_EQ(get32(kCabinetRotationTableB + 0x6C), 0x10000u);
    EXPECT_EQ(get32(kCabinetRotationTableB + 0x70), 0xDEADBEEFu);
    EXPECT_EQ(ctx.gbr, kCabinetRotationTableB);
}

// Plane i of a test: two planes a map apart, plus an address inside the plane.
u32 plane(u32 i, u32 s) {
    return 0x25E00000 + ((i + 1) << s) + (1u << (s - 1));
}

TEST_F(Video, the_map_registers_come_from_the_plane_addresses) {
    struct Case {
        u32 chctlb, pncr, s;
    };
    // s is the shift from a plane's address to its map number. Bit 0x0100 of the first word lowers
    // it by two and bit 0x8000 of the second by one, from 14 at most to 11.
    const Case cases[] = {
        {0x0100, 0x8000, 11}, {0x0100, 0x0000, 12}, {0x0000, 0x8000, 13}, {0x0000, 0x0000, 14}};
    for (const Case& c : cases) {
        for (u32 selector : {0u, 1u}) {
            // Filling the image with 0xFFFF shows that the other parameter's registers stay
            // untouched.
            for (u32 k = 0; k < 0x70; k += 2)
                put16(kImage + k, 0xFFFF);
            put16(kImage + 0x2A, c.chctlb);
            put16(kImage + 0x38, c.pncr);
            put16(kImage + 0x3E, 0xAAAA);
            // Plane A in map-offset block 2; plane B in block 5, whose block is dropped.
            const u32 a = 0x25E00000 + (2u << (c.s + 6)) + plane(0, c.s) - 0x25E00000;
            const u32 b = 0x25E00000 + (5u << (c.s + 6)) + plane(1, c.s) - 0x25E00000;
            ctx.r[4] = selector;
            ctx.r[5] = a;
            ctx.r[6] = b;
            ctx.r[7] = plane(2, c.s);
            // The selector takes r4, so planes 0 to 2 are in r5 to r7 and the other thirteen lie
            // on the stack.
            for (u32 i = 3; i < 16; i++)
                put32(kStack + 4 * (i - 3), plane(i, c.s));
            g_shift_calls = 0;
            mark_saved();
            run(f_0000F0DC);
            expect_saved();
            // One shift for the map offset and one for each of the sixteen planes.
            EXPECT_EQ(g_shift_calls, 17u);
            const u32 base = selector ? 0x60 : 0x50;
            // The block number above the six map bits replaces one hexadecimal digit of the word:
            // the lowest for selector 0, the next for selector 1. The rest keeps its 0xA digits.
            EXPECT_EQ(get16(kImage + 0x3E), selector ? 0xAA2Au : 0xAAA2u) << c.s;
            // Two planes share a word, the earlier one in the low byte: for k = 0 the map numbers
            // 1 and 2 give 0x0201.
            for (u32 k = 0; k < 8; k++)
                EXPECT_EQ(get16(kImage + base + 2 * k), (2 * k + 2) << 8 | (2 * k + 1)) << c.s << " " << k;
            EXPECT_EQ(get16(kImage + (selector ? 0x50 : 0x60)), 0xFFFFu);
            EXPECT_EQ(ctx.r[0], base + 14);
            EXPECT_EQ(ctx.r[4], c.s);
            EXPECT_EQ(ctx.r[5], 63u);
            EXPECT_EQ(ctx.r[3], p_cabinet::kit::kShiftRight);
        }
    }
}

// The map-offset shift comes before the selector is tested, so it still happens for 2 and -1 while
// the image word keeps its value.
TEST_F(Video, another_selector_writes_nothing_after_one_shift) {
    put16(kImage + 0x38, 0x8000);
    put16(kImage + 0x3E, 0x1234);
    for (u32 selector : {2u, u32(-1)}) {
        g_shift_calls = 0;
        ctx.r[4] = selector;
        run(f_0000F0DC);
        EXPECT_EQ(g_shift_calls, 1u);
        EXPECT_EQ(get16(kImage + 0x3E), 0x1234u);
        EXPECT_EQ(ctx.r[0], selector);
        EXPECT_EQ(ctx.r[2], 0xFFFF8000u);
        EXPECT_EQ(ctx.t, 0u);
    }
}

TEST_F(Video, parameter_a_alone_takes_its_planes_from_r4_on) {
    put16(kImage + 0x2A, 0x0100);
    put16(kImage + 0x38, 0x0000); // s = 12
    put16(kImage + 0x3E, 0x00F7);
    // With s = 12 the map number is 7 and the block, counted in units of 1 << 18, is 3. There is
    // no selector here, so four planes fit in registers and twelve go on the stack.
    ctx.r[4] = 0x05E00000 + (3u << 18) + (7u << 12); // the cache-through mirror of VRAM
    ctx.r[5] = plane(1, 12);
    ctx.r[6] = plane(2, 12);
    ctx.r[7] = plane(3, 12);
    for (u32 i = 4; i < 16; i++)
        put32(kStack + 4 * (i - 4), plane(i, 12));
    run(f_0000EE9E);
    EXPECT_EQ(get16(kImage + 0x3E), 0x00F3u);
    EXPECT_EQ(get16(kImage + 0x50), 2u << 8 | 7u);
    EXPECT_EQ(get16(kImage + 0x5E), 16u << 8 | 15u);
    // Adding 0xDA200000 subtracts 0x25E00000 modulo 2^32. From this base the difference keeps high
    // bits set, yet the results above are still block 3 and map 7.
    EXPECT_EQ(get32(kStack - 20), 0x05E00000u + (3u << 18) + (7u << 12) + 0xDA200000u);
    EXPECT_EQ(ctx.r[4], 63u);
    EXPECT_EQ(ctx.r[5], plane(1, 12));
    EXPECT_EQ(ctx.r[0], 94u);
    EXPECT_EQ(ctx.r[15], kStack);
}

} // namespace
} // namespace board_test
