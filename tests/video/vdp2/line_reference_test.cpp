// The layers' whole-line fetches against their plain form, dot by dot, on
// random layer settings over random VRAM and colour RAM: a scroll screen's
// line walks its cell rows a run at a time, the rotation screen's line takes
// its palette dots directly, and both must give what one dot at a time gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/video/vdp2_fetch.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;

u32 packed(const vdp2::Pix& p) {
    return 1u << 31 | u32(p.special_cc) << 26 | u32(p.special_priority) << 25 | u32(p.msb) << 24 | p.colour;
}

// Random VRAM and colour RAM: the registers pick other parts of them each time.
void random_memory(std::mt19937& rng) {
    reset();
    for (u8& b : g_vdp2_vram)
        b = u8(rng());
    // Blank stretches, so that whole cell rows are transparent now and then.
    for (u32 a = 0; a < sizeof g_vdp2_vram; a += 8)
        if (rng() % 4 == 0) std::fill_n(g_vdp2_vram + a, 8, u8(0));
    for (u8& b : g_vdp2_cram)
        b = u8(rng());
}

// Every register an NBG reads, with zoom on NBG0 and NBG1 and
// transparent-code display now and then.
void random_layers(std::mt19937& rng) {
    reg(RAMCTL, (rng() % 3) << 12);
    reg(BGON, rng() & 0x0F0F);
    const u32 settings[] = {CHCTLA, CHCTLB, PNCN0, PNCN0 + 2, PNCN0 + 4, PNCN0 + 6, PLSZ,
                            MPOFN,  BMPNA,  BMPNB, CRAOFA,    SFPRMD,    SFCCMD};
    for (u32 r : settings)
        reg(r, rng() & 0xFFFF);
    for (u32 r = MPABN0; r < MPABN0 + 16; r += 2)
        reg(r, rng() & 0x3F3F);
    for (u32 r = SCXIN0; r < SCXN2 + 16; r += 2)
        reg(r, rng() & 0xFFFF);
    // Zoom steps below one dot a dot up to four, with fractions, and often
    // exactly one (the unzoomed lines take a path of their own).
    const u32 zoom[] = {ZMXIN0, ZMYIN0, ZMXIN0 + 0x10, ZMYIN0 + 0x10};
    for (u32 r : zoom) {
        const bool unit = rng() % 3 == 0;
        reg(r, unit ? 1 : rng() % 4);
        reg(r + 2, unit ? 0 : (rng() & 0xFF) << 8);
    }
}

std::vector<u8> random_cut(std::mt19937& rng, int width) {
    std::vector<u8> cut(width, 0);
    for (int x = 0; x < width;) {
        int run = 1 + int(rng() % 40);
        u8 v = rng() % 3 == 0;
        for (; run > 0 && x < width; run--, x++)
            cut[x] = v;
    }
    return cut;
}

// Both forms of the cell rows, the wide one where the host has it.
TEST(Vdp2LineReference, scroll_screen_lines_match_dot_by_dot_fetches) {
    struct Restore {
        bool wide = vdp2::use_avx2;
        ~Restore() { vdp2::use_avx2 = wide; }
    } restore;
    std::mt19937 rng(2424);
    random_memory(rng);
    vdp2::Palette palette;
    int lines = 0, unit_cells = 0;
    for (int trial = 0; trial < 60; trial++) {
        random_layers(rng);
        vdp2::build_palette(palette);
        for (int k = 0; k < 4; k++) {
            vdp2::Nbg band;
            vdp2::build_nbg(band, k, &palette);
            const int width = rng() % 2 ? 320 : 704;
            const std::vector<u8> cut = random_cut(rng, width);
            for (int n = 0; n < 4; n++, lines++) {
                const int line = int(rng() % 480);
                const u8* c = rng() % 2 ? cut.data() : nullptr;
                vdp2::Nbg plain = band;
                std::vector<u32> want(width, 0);
                for (int x = 0; x < width; x++) {
                    vdp2::Pix p{};
                    if (!(c && c[x]) && vdp2::nbg_pixel(plain, x, line, p)) want[x] = packed(p);
                }
                unit_cells += !band.bitmap && band.x_step == 0x100;
                for (const bool wide : {restore.wide, false}) {
                    vdp2::use_avx2 = wide;
                    vdp2::Nbg fast = band;
                    std::vector<u32> got(width, 0xDEADBEEF);
                    vdp2::nbg_line(fast, line, width, c, got.data());
                    ASSERT_EQ(got, want)
                        << "trial " << trial << ", NBG" << k << ", line " << line << ", colours "
                        << band.colours << (band.bitmap ? ", bitmap" : ", cells") << ", x step "
                        << band.x_step << (wide ? ", wide" : "");
                }
            }
        }
    }
    EXPECT_EQ(lines, 60 * 4 * 4);
    EXPECT_GT(unit_cells, 100); // lines of unzoomed cells
}

// Both forms of the palette dots' colour loop, the wide one where the host has it.
TEST(Vdp2LineReference, rotation_screen_lines_match_dot_by_dot_fetches) {
    struct Restore {
        bool wide = vdp2::use_avx2;
        ~Restore() { vdp2::use_avx2 = wide; }
    } restore;
    std::mt19937 rng(4242);
    random_memory(rng);
    vdp2::Palette palette;
    for (int trial = 0; trial < 200; trial++) {
        random_layers(rng);
        // NBG0's bitmap settings stand in for the rotation screen's.
        reg_set_bits(BGON, 1);
        reg(CHCTLA, (reg_get(CHCTLA) & ~0x00FFu) | 0x02 | (rng() % 5) << 4 | (rng() % 4) << 2);
        vdp2::build_palette(palette);
        vdp2::Nbg g;
        vdp2::build_nbg(g, 0, &palette);
        ASSERT_TRUE(g.bitmap);
        const u32 over = rng() % 4;
        const int width = rng() % 2 ? 320 : 704;
        // Start and steps of 26 fraction bits, steep and shallow, either way.
        const i64 x0 = i64(rng() % 0x80000) << 16, y0 = i64(rng() % 0x80000) << 16;
        const i64 dx = (i64(rng() % 0x200000) - 0x100000) << 4, dy = (i64(rng() % 0x200000) - 0x100000) << 4;
        const std::vector<u8> cut = random_cut(rng, width);
        const u8* c = rng() % 2 ? cut.data() : nullptr;
        std::vector<u32> want(width, 0);
        const u32 w = u32(g.bitmap_w), h = u32(g.bitmap_h);
        for (int x = 0; x < width; x++) {
            if (c && c[x]) continue;
            const u32 X = u32((x0 + x * dx) >> 26), Y = u32((y0 + x * dy) >> 26);
            if (over == 2 && !(X < w && Y < h)) continue;
            if (over == 3 && !(X <= 511 && Y <= 511)) continue;
            vdp2::Pix p{};
            p.special_priority = g.bitmap_special_priority;
            p.special_cc = g.bitmap_special_cc;
            if (vdp2::dot(g, g.bitmap_base, int(X & (w - 1)), int(Y & (h - 1)), int(w), g.bitmap_palette, p))
                want[x] = packed(p);
        }
        for (const bool wide : {restore.wide, false}) {
            vdp2::use_avx2 = wide;
            std::vector<u32> got(width, 0xDEADBEEF);
            vdp2::rbg_line(g, over, x0, dx, y0, dy, width, c, got.data());
            ASSERT_EQ(got, want) << "trial " << trial << ", colours " << g.colours << ", over " << over
                                 << (wide ? ", wide" : "");
        }
    }
}

} // namespace
