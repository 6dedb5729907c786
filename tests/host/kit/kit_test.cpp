// The drawing kit on a software renderer, and host functions without a window.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/host/audio.h"
#include "runtime/host/kit.h"
#include "runtime/host/present.h"
#include "runtime/host/window.h"
#include "runtime/video/frame.h"

namespace {

// A software renderer drawing into a surface of its own.
struct Canvas {
    // The renderer draws straight into this surface's pixels, so the surface must outlive it; the
    // destructor frees them in that order.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Canvas(int w, int h) {
        surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_XRGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // The drawing calls take no renderer argument, so the canvas hands its own to the kit
        // here. A test that draws needs a live Canvas first.
        ui_open(renderer);
    }
    ~Canvas() {
        // Runs while the renderer still exists, because SDL destroys a renderer's textures along
        // with it.
        ui_open(nullptr);
        SDL_DestroyRenderer(renderer);
        SDL_DestroySurface(surface);
    }
    // Presents first so that queued drawing reaches the surface. The pitch is in bytes, hence the
    // division by 4 to step in pixels, and the mask drops the unused top byte, leaving 0xRRGGBB.
    // Coordinates are not checked and must lie inside the surface.
    u32 at(int x, int y) {
        SDL_RenderPresent(renderer);
        return static_cast<const u32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    }
    // Counts pixels that are not pure black, so a faintly covered edge pixel weighs as much as a
    // full one.
    int lit() {
        SDL_RenderPresent(renderer);
        int n = 0;
        for (int y = 0; y < surface->h; y++)
            for (int x = 0; x < surface->w; x++)
                if (static_cast<const u32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF) n++;
        return n;
    }
};

constexpr SDL_FColor kWhite{1, 1, 1, 1};

TEST(Kit, text_sizes_share_atlases_by_rounding_and_steps_of_four_above_48) {
    struct Case {
        float size;
        int key;
    };
    // Up to 48 the key is the nearest whole size, with 6 as the floor even for zero and negative
    // sizes. Above that it is the nearest multiple of four: 49 / 4 = 12.25 gives 48, 50 / 4 = 12.5
    // gives 52.
    const Case cases[] = {{47.6f, 48}, {48.0f, 48}, {49.0f, 48}, {50.0f, 52}, {3.2f, 6},  {6.6f, 7},
                          {6.4f, 6},   {16.5f, 17}, {12.0f, 12}, {0.0f, 6},   {-5.0f, 6}, {101.0f, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(ui_atlas_key(c.size), c.key) << c.size;
}

TEST(Kit, atlases_grow_from_512_by_64_until_every_glyph_fits) {
    // Regular sizes are visited in rising order, so the atlas area may stay the same or grow but
    // not shrink. Bold atlases are left out of this comparison.
    int last_area = 0;
    for (float size : {8.0f, 16.0f, 48.0f, 96.0f}) {
        for (bool bold : {false, true}) {
            UiAtlasInfo a = ui_atlas_info(size, bold);
            // The doubling sequence: 512x64, 512x128, 512x256, 512x512, 1024x512, 1024x1024 ...
            bool in_sequence = false;
            for (int w = 512, h = 64; w <= 8192; h < w ? h *= 2 : w *= 2)
                if (a.width == w && a.height == h) in_sequence = true;
            EXPECT_TRUE(in_sequence) << size << " " << a.width << "x" << a.height;
            EXPECT_FLOAT_EQ(a.pixel_size, float(ui_atlas_key(size)));
            // The descent is negative, below the baseline, so the difference is the full line
            // height.
            EXPECT_NEAR(a.ascent - a.descent, a.pixel_size, 1e-3) << size;
            EXPECT_GT(a.ascent, 0.75f * a.pixel_size);
            EXPECT_LT(a.descent, 0.0f);
            if (!bold) {
                EXPECT_GE(a.width * a.height, last_area);
                last_area = a.width * a.height;
            }
        }
    }
    EXPECT_EQ(ui_atlas_info(16, false).width, 512);
    EXPECT_GT(ui_atlas_info(96, false).width * ui_atlas_info(96, false).height, 512 * 64);
}

TEST(Kit, utf8_is_decoded_with_its_lead_byte_and_stops_at_the_end_of_the_text) {
    struct Case {
        std::string text;
        std::vector<u32> code_points;
    };
    // The lead byte alone decides how many bytes are taken. C3 A9 gives 3 << 6 | 0x29 = 0xE9; the
    // stray 0x80 is read as a two-byte lead with no bits of its own, so "z" (0x7A) leaves 0x3A.
    const Case cases[] = {
        {"", {}},
        {"A\x7F", {0x41, 0x7F}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x86\x92x", {0x2192, 'x'}},
        {"\xF0\x9F\x98\x80", {0x1F600 & 0x3FFFF}},
        {"a\xE2\x86", {'a'}}, // cut off: the partial character is dropped
        {"\xC3", {}},
        {"\x80z", {0x00 << 6 | ('z' & 0x3F)}}, // a stray continuation takes the next byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui_code_points(c.text), c.code_points) << c.text;
}

TEST(Kit, text_widths_follow_the_glyphs_and_the_size) {
    EXPECT_EQ(ui_text_width(16, "", false), 0.0f);
    // An accented letter and a control character both measure like the question mark, while the
    // arrow below must have a width of its own.
    EXPECT_FLOAT_EQ(ui_text_width(16, "\xC3\xA9", false), ui_text_width(16, "?", false));
    EXPECT_FLOAT_EQ(ui_text_width(16, "\x01", false), ui_text_width(16, "?", false));
    float arrow = ui_text_width(16, "\xE2\x86\x92", false);
    EXPECT_GT(arrow, 0.0f);
    EXPECT_NE(arrow, ui_text_width(16, "?", false));
    // Both sizes share the atlas with key 48, so the width is exactly the 48 pixel width scaled by
    // 47.6 / 48.
    EXPECT_FLOAT_EQ(ui_text_width(47.6f, "Saving", true), ui_text_width(48, "Saving", true) * 47.6f / 48.0f);
    // Sizes 16 and 32 have different atlas keys, so doubling holds only to within five percent.
    EXPECT_NEAR(ui_text_width(32, "Saving", false), 2 * ui_text_width(16, "Saving", false),
                0.05 * ui_text_width(32, "Saving", false));
    EXPECT_GT(ui_text_width(16, "Saving", true), ui_text_width(16, "Saving", false));
}

TEST(Kit, a_circle_covers_its_disc_and_not_the_square_corners) {
    Canvas c(40, 40);
    ui_fill_circle(20, 20, 10, kWhite);
    EXPECT_EQ(c.at(20, 20), 0xFFFFFFu);
    // Nine pixels left of the centre is still inside radius 10, while the corner points below are
    // about 13 away.
    EXPECT_EQ(c.at(11, 20), 0xFFFFFFu);
    EXPECT_EQ(c.at(20, 28), 0xFFFFFFu);
    for (auto [x, y] : {std::pair{10, 10}, {29, 10}, {10, 29}, {29, 29}, {5, 20}})
        EXPECT_EQ(c.at(x, y), 0u) << x;
    int lit = c.lit();
    // The slack allows for partly covered edge pixels, which lit() counts as whole.
    EXPECT_NEAR(lit, 314, 20); // pi r^2
}

TEST(Kit, rounded_rectangles_from_sharp_to_pill) {
    struct Case {
        float radius;
        bool corners_lit;
    };
    // A radius over half the short side is cut down to it: a pill.
    for (Case k : {Case{0, true}, Case{8, false}, Case{50, false}}) {
        Canvas c(60, 40);
        ui_fill_rounded({10, 10, 40, 16}, k.radius, kWhite);
        // The rectangle covers x 10 to 49 and y 10 to 25, so these are its four corner pixels.
        for (auto [x, y] : {std::pair{10, 10}, {49, 10}, {10, 25}, {49, 25}})
            EXPECT_EQ(c.at(x, y) != 0, k.corners_lit) << k.radius << " at " << x << "," << y;
        // One pixel inside the middle of each side; the next loop looks two pixels outside it.
        for (auto [x, y] : {std::pair{11, 18}, {48, 18}, {30, 11}, {30, 24}})
            EXPECT_EQ(c.at(x, y), 0xFFFFFFu) << k.radius << " at " << x << "," << y;
        for (auto [x, y] : {std::pair{8, 18}, {51, 18}, {30, 8}, {30, 27}})
            EXPECT_EQ(c.at(x, y), 0u) << k.radius << " at " << x << "," << y;
        if (k.radius == 0) {
            // Sharp corners leave no soft edge: exactly 40 * 16 pixels.
            EXPECT_EQ(c.lit(), 640);
        }
    }
}

TEST(Kit, text_is_drawn_inside_its_measured_box_about_its_centre_line) {
    Canvas c(200, 60);
    ui_text(100, 30, 20, "", kWhite, false, UiAlign::centre);
    EXPECT_EQ(c.lit(), 0);
    ui_text(100, 30, 20, "Saving\xE2\x80\xA6", kWhite, true, UiAlign::centre);
    float w = ui_text_width(20, "Saving\xE2\x80\xA6", true);
    int lit = c.lit();
    EXPECT_GT(lit, 100);
    // The bounds start inside out, so the first lit pixel sets all four.
    int left = 200, right = -1, top = 60, bottom = -1;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 200; x++)
            if (c.at(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // Centred text reaches w / 2 to either side of x = 100; two pixels are allowed for rounding
    // and soft edges.
    EXPECT_GE(left, int(100 - w / 2) - 2);
    EXPECT_LE(right, int(100 + w / 2) + 2);
    EXPECT_LE(top, 30);
    EXPECT_GE(bottom, 30);
    EXPECT_LT(bottom - top, 20);
}

TEST(Kit, a_card_with_no_text_draws_nothing_and_start_is_not_swallowed) {
    Canvas c(200, 100);
    online_card_draw(200, 1);
    EXPECT_EQ(c.lit(), 0);
    // 0x0800 is the START bit; with no card up the press must stay available to the game.
    EXPECT_FALSE(online_card_takes_start(0x0800));
}

TEST(NoWindow, host_functions_do_nothing_and_headless_runs_start) {
    g_cfg = SaturnConfig{};
    g_cfg.headless = true;
    g_cfg.settings = "-";
    EXPECT_TRUE(host_open());
    EXPECT_EQ(host_sdl_window(), nullptr);
    EXPECT_FALSE(host_wants_frame());
    // Static, so the lambda below can count without capturing anything.
    static int sleeps = 0;
    host_set_clock({nullptr, [](u64) { sleeps++; }});
    // A one second target would call for a sleep if pacing were active; the count staying at 0
    // shows that it is not.
    host_pace(1'000'000'000);
    Frame frame{320, 224, std::vector<u32>(320 * 224)};
    host_present(frame);
    ostrel_latch_inputs();
    host_set_clock({});
    EXPECT_EQ(sleeps, 0);
    EXPECT_FALSE(host_audio_open());
    testing::internal::CaptureStderr();
    host_audio_report();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The configuration is global, so a headless setting left here would reach later tests.
    g_cfg = SaturnConfig{};
}

} // namespace
