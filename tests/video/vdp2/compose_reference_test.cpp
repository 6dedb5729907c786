// The compositor against its plain form, dot by dot: random scenes with every
// layer on and random priorities, colour calculation, gradation, line colour,
// special priority, shadow, colour offset, windows and sprite types must give
// the same frames to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "runtime/video/vdp2_fetch.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;

// The registers of composition, at random over the full scene's layers.
void random_rules(std::mt19937& rng) {
    auto any = [&](u32 mask) { return u32(rng()) & mask; };
    reg(BGON, (0x001F & ~any(rng() % 4 == 0 ? 0x1F : 0)) | any(0x1F00));
    reg(PRINA, any(0x0707));
    reg(PRINB, any(0x0707));
    reg(PRIR, any(0x0007));
    for (u32 r = PRISA; r <= PRISA + 6; r += 2)
        reg(r, any(0x0707));
    for (u32 r = CCRSA; r <= CCRSA + 6; r += 2)
        reg(r, any(0x1F1F));
    reg(CCRNA, any(0x1F1F));
    reg(CCRNB, any(0x1F1F));
    reg(CCRR, any(0x001F));
    reg(CCRLB, any(0x1F1F));
    reg(CCCTL, any(0x737F));
    reg(SPCTL, any(0x373F));
    reg(SDCTL, any(0x013F));
    reg(SFPRMD, any(0x03FF));
    reg(SFCCMD, any(0x03FF));
    reg(LNCLEN, any(0x003F));
    reg(CLOFEN, any(0x007F));
    reg(CLOFSL, any(0x007F));
    for (u32 r = WCTLA; r <= WCTLD; r += 2)
        reg(r, any(0xBFBF));
    // Sprites of every code, over the scene's (whose priority and ratio fields are 0).
    for (int i = 0; i < 24; i++) {
        const int x0 = int(rng() % 480), y0 = int(rng() % 240), w = 4 + int(rng() % 60), h = 4 + int(rng() % 30);
        const u16 code = u16(rng());
        for (int y = y0; y < std::min(y0 + h, 256); y++)
            for (int x = x0; x < std::min(x0 + w, 512); x++)
                sprite(x, y, code);
    }
    reg(WPSX0, any(0x3FF));
    reg(WPEX0, any(0x3FF));
    reg(WPSX1, any(0x3FF));
    reg(WPEX1, any(0x3FF));
}

TEST(Vdp2ComposeReference, frames_match_the_plain_compositor_to_the_bit) {
    std::mt19937 rng(135);
    int colour_calculated = 0;
    for (int trial = 0; trial < 48; trial++) {
        // Every other scene has gradation, which wants 320 or 352 dots and colour
        // RAM mode 0 (the scene's colours read the same in both modes).
        const bool gradation = trial % 2 == 1;
        const u32 hreso = rng() % (gradation ? 2 : 4);
        const bool interlace = trial % 6 == 5;
        full_scene(hreso, interlace, 1 + u32(rng() % 1000));
        if (trial > 0) random_rules(rng); // the first scene as it is built
        if (gradation) {
            reg(RAMCTL, 0x0000);
            reg_set_bits(CCCTL, 0x807F); // and colour calculation on every layer, so that it meets the gradation
        }
        Frame plain, fast;
        vdp2::compose_lines_plain(plain, 0, vdp2_lines());
        vdp2_compose_lines(fast, 0, vdp2_lines());
        ASSERT_EQ(fast.width, plain.width);
        ASSERT_EQ(fast.pixels.size(), plain.pixels.size());
        for (size_t i = 0; i < plain.pixels.size(); i++)
            ASSERT_EQ(fast.pixels[i], plain.pixels[i])
                << "trial " << trial << ", dot (" << i % size_t(plain.width) << ", " << i / size_t(plain.width)
                << "), CCCTL " << std::hex << reg_get(CCCTL) << ", SPCTL " << reg_get(SPCTL) << ", SFPRMD "
                << reg_get(SFPRMD);
        colour_calculated += (reg_get(CCCTL) & 0x7F) != 0;
    }
    EXPECT_GT(colour_calculated, 30);
}

} // namespace
