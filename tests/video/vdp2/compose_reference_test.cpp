// The compositor against its plain form, dot by dot: random scenes with every
// layer on and random priorities, colour calculation, gradation, line colour,
// special priority, shadow, colour offset, windows, sprite types and textured
// sprites must give the same frames to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

#include "runtime/video/vdp2_fetch.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;

// The registers of composition, at random over the full scene's layers.
void random_rules(std::mt19937& rng) {
    auto any = [&](u32 mask) { return u32(rng()) & mask; };
    reg(BGON, (0x001F & ~any(rng() % 4 == 0 ? 0x1F : 0)) | any(0x1F00));
    // Each register of composition with the bits it has.
    const std::pair<u32, u32> fields[] = {
        {PRINA, 0x0707},     {PRINB, 0x0707},     {PRIR, 0x0007},   {PRISA, 0x0707},     {PRISA + 2, 0x0707},
        {PRISA + 4, 0x0707}, {PRISA + 6, 0x0707}, {CCRSA, 0x1F1F},  {CCRSA + 2, 0x1F1F}, {CCRSA + 4, 0x1F1F},
        {CCRSA + 6, 0x1F1F}, {CCRNA, 0x1F1F},     {CCRNB, 0x1F1F},  {CCRR, 0x001F},      {CCRLB, 0x1F1F},
        {CCCTL, 0x737F},     {SPCTL, 0x373F},     {SDCTL, 0x013F},  {SFPRMD, 0x03FF},    {SFCCMD, 0x03FF},
        {LNCLEN, 0x003F},    {CLOFEN, 0x007F},    {CLOFSL, 0x007F}, {WCTLA, 0xBFBF},     {WCTLB, 0xBFBF},
        {WCTLC, 0xBFBF},     {WCTLD, 0xBFBF},     {WPSX0, 0x03FF},  {WPEX0, 0x03FF},     {WPSX1, 0x03FF},
        {WPEX1, 0x03FF},
    };
    for (const auto& [r, bits] : fields)
        reg(r, any(bits));
    // Sprites of every code, over the scene's (whose priority and ratio fields are 0).
    for (int i = 0; i < 24; i++) {
        const int x0 = int(rng() % 480), y0 = int(rng() % 240), w = 4 + int(rng() % 60),
                  h = 4 + int(rng() % 30);
        const u16 code = u16(rng());
        for (int y = y0; y < std::min(y0 + h, 256); y++)
            for (int x = x0; x < std::min(x0 + w, 512); x++)
                sprite(x, y, code);
    }
    // Textured sprites: a new code at nearly every dot, out of a set of codes
    // large enough that some share a place in any small table of them.
    u16 texels[64];
    for (u16& t : texels)
        t = u16(rng());
    for (int i = 0; i < 8; i++) {
        const int x0 = int(rng() % 480), y0 = int(rng() % 240), w = 16 + int(rng() % 100),
                  h = 16 + int(rng() % 60);
        for (int y = y0; y < std::min(y0 + h, 256); y++)
            for (int x = x0; x < std::min(x0 + w, 512); x++)
                sprite(x, y, texels[rng() % 64]);
    }
}

// Both forms of the fast compositor, the AVX2 one where the host has it.
TEST(Vdp2ComposeReference, frames_match_the_plain_compositor_to_the_bit) {
    struct Restore {
        bool wide = vdp2::use_avx2;
        ~Restore() { vdp2::use_avx2 = wide; }
    } restore;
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
            reg_set_bits(CCCTL,
                         0x807F); // and colour calculation on every layer, so that it meets the gradation
        }
        // Now and then every layer's colour calculation by the second screen's ratio.
        if (trial % 4 == 2) reg(CCCTL, (reg_get(CCCTL) | 0x027F) & ~0x0100u);
        Frame plain;
        vdp2::compose_lines_plain(plain, 0, vdp2_lines());
        for (const bool wide : {restore.wide, false}) {
            vdp2::use_avx2 = wide;
            Frame fast;
            vdp2_compose_lines(fast, 0, vdp2_lines());
            ASSERT_EQ(fast.width, plain.width);
            ASSERT_EQ(fast.pixels.size(), plain.pixels.size());
            for (size_t i = 0; i < plain.pixels.size(); i++)
                ASSERT_EQ(fast.pixels[i], plain.pixels[i])
                    << "trial " << trial << (wide ? " (wide)" : "") << ", dot (" << i % size_t(plain.width)
                    << ", " << i / size_t(plain.width) << "), CCCTL " << std::hex << reg_get(CCCTL)
                    << ", SPCTL " << reg_get(SPCTL) << ", SFPRMD " << reg_get(SFPRMD);
        }
        colour_calculated += (reg_get(CCCTL) & 0x7F) != 0;
    }
    EXPECT_GT(colour_calculated, 30);
}

// The compositor keeps each thread's table of sprite shares from one frame to
// the next while the sprite settings and colour RAM stay the same: a change of
// any one of them between two frames must show in the second. Without AVX2
// every sprite dot goes through the table.
TEST(Vdp2ComposeReference, a_frame_after_one_sprite_setting_changed_matches_the_plain_compositor) {
    struct Restore {
        bool wide = vdp2::use_avx2;
        ~Restore() { vdp2::use_avx2 = wide; }
    } restore;
    const std::pair<const char*, void (*)()> changes[] = {
        {"sprite priorities",
         [] {
             for (u32 r = PRISA; r < PRISA + 8; r += 2)
                 reg(r, reg_get(r) ^ 0x0505);
         }},
        {"sprite ratios",
         [] {
             for (u32 r = CCRSA; r < CCRSA + 8; r += 2)
                 reg(r, reg_get(r) ^ 0x1111);
         }},
        {"sprite type", [] { reg(SPCTL, reg_get(SPCTL) ^ 0x0003); }},
        {"colour calculation condition", [] { reg(SPCTL, reg_get(SPCTL) ^ 0x3500); }},
        {"colour calculation of the sprite", [] { reg(CCCTL, reg_get(CCCTL) ^ 0x0040); }},
        {"sprite colour RAM offset", [] { reg(CRAOFB, reg_get(CRAOFB) ^ 0x0030); }},
        {"colour RAM",
         [] {
             for (u32 i = 0; i < 2048; i++)
                 cram16(i, u16(i * 40503u >> 5 & 0x7FFF));
         }},
        {"RGB sprites", [] { reg(SPCTL, reg_get(SPCTL) ^ 0x0020); }},
    };
    for (const bool wide : {restore.wide, false})
        for (const auto& [what, change] : changes) {
            vdp2::use_avx2 = wide;
            std::mt19937 rng(7);
            full_scene(0, false, 3);
            random_rules(rng);
            // Every sprite priority above the layers', so that the sprites show,
            // with colour calculation at every priority.
            for (u32 r = PRISA; r < PRISA + 8; r += 2)
                reg(r, 0x0706);
            reg(SPCTL, (reg_get(SPCTL) & ~0x3710u) | 0x2000);
            reg_set_bits(CCCTL, 0x0040);
            Frame before, plain, fast;
            vdp2_compose_lines(before, 0, vdp2_lines());
            change();
            vdp2::compose_lines_plain(plain, 0, vdp2_lines());
            vdp2_compose_lines(fast, 0, vdp2_lines());
            ASSERT_TRUE(plain.pixels != before.pixels) << what << " changes nothing on the screen";
            ASSERT_EQ(fast.pixels.size(), plain.pixels.size()) << what;
            for (size_t i = 0; i < plain.pixels.size(); i++)
                ASSERT_EQ(fast.pixels[i], plain.pixels[i])
                    << what << (wide ? " (wide)" : "") << ", dot (" << i % size_t(plain.width) << ", "
                    << i / size_t(plain.width) << ")";
        }
}

// Every sprite code of every sprite type, at every colour calculation
// condition and with and without shadows of colour 0, one code a dot over the
// whole screen: the fast form works out the shares of palette codes itself.
TEST(Vdp2ComposeReference, every_sprite_code_of_every_type_matches_the_plain_compositor) {
    for (u32 type = 0; type < 16; type++)
        for (u32 condition = 0; condition < 4; condition++) {
            full_scene(0, false);
            for (int y = 0; y < 224; y++)
                for (int x = 0; x < 320; x++)
                    sprite(x, y, u16(y * 320 + x));
            reg(SPCTL, condition << 12 | 3 << 8 | type);
            reg(SDCTL, 0x002F | (condition & 1) << 8);
            reg(PRISA, 0x0307); // priority 7 for code 0x8000 and so for its shadow
            reg(PRISA + 2, 0x0600);
            reg(PRISA + 4, 0x0304);
            reg(PRISA + 6, 0x0205);
            reg(CCRSA, 0x1F00);
            reg(CCRSA + 2, 0x0309);
            reg(CCRSA + 4, 0x1410);
            reg(CCRSA + 6, 0x071A);
            reg(CCCTL, 0x0043);
            Frame plain, fast;
            vdp2::compose_lines_plain(plain, 0, vdp2_lines());
            vdp2_compose_lines(fast, 0, vdp2_lines());
            ASSERT_EQ(fast.pixels.size(), plain.pixels.size());
            for (size_t i = 0; i < plain.pixels.size(); i++)
                ASSERT_EQ(fast.pixels[i], plain.pixels[i])
                    << "type " << type << ", condition " << condition << ", code " << std::hex << i;
        }
}

} // namespace
