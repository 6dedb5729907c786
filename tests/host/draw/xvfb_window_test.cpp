// A real X11 window on a private Xvfb server: a made-up frame goes through the
// presentation and the frame drawing, and the window's pixels are read back.
// A screenshot is left in host_draw_output/ for a person to look at.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "runtime/core/config.h"
#include "runtime/core/watchdog.h"
#include "runtime/host/frame_draw.h"
#include "runtime/host/notices.h"
#include "runtime/host/present.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/touch.h"
#include "runtime/host/window.h"
#include "runtime/video/frame.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;

Xvfb* server = nullptr;
bool window_open = false;

class XvfbWindow : public testing::Test {
  protected:
    // One server and window for the program, the server stopped at its end:
    // the host keeps its window between runs of the suite.
    static void SetUpTestSuite() {
        static Xvfb own;
        if (server) return;
        server = &own;
        if (!server->start()) return;
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11");
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        // The software renderer keeps the presented picture in the window surface.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        g_cfg = SaturnConfig{};
        g_cfg.settings = "-";
        g_cfg.scale = 2;
        window_open = host_open();
    }
    void SetUp() override {
        if (!window_open) GTEST_SKIP() << "no Xvfb server or no window on it";
        // No notice of a test before still shows: each one's time is over.
        while (notice_shown(~u64(0))) {
        }
    }
};

// A made-up picture that shows any misplaced or stretched pixel.
Frame test_frame() {
    Frame f{320, 224, std::vector<u32>(320 * 224)};
    for (int y = 0; y < 224; y++)
        for (int x = 0; x < 320; x++)
            f.pixels[size_t(y) * 320 + x] = u32(((x * 7) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 | 0x40);
    return f;
}

// The window's pixels as 0x00RRGGBB, read back after the picture was presented.
std::vector<u32> window_pixels(int& w, int& h) {
    SDL_Surface* read = SDL_RenderReadPixels(host_sdl_renderer(), nullptr);
    EXPECT_NE(read, nullptr) << SDL_GetError();
    if (!read) return {};
    SDL_Surface* xrgb = SDL_ConvertSurface(read, SDL_PIXELFORMAT_XRGB8888);
    SDL_DestroySurface(read);
    w = xrgb->w;
    h = xrgb->h;
    std::vector<u32> out(size_t(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            out[size_t(y) * w + x] =
                static_cast<const u32*>(xrgb->pixels)[y * (xrgb->pitch / 4) + x] & 0xFFFFFF;
    SDL_DestroySurface(xrgb);
    return out;
}

void save_png(const std::string& name, const std::vector<u32>& pixels, int w, int h) {
    fs::path folder = fs::path(OSTREL_BINARY_DIR) / "tests" / "host_draw_output";
    fs::create_directories(folder);
    std::vector<u8> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); i++) {
        rgb[i * 3] = u8(pixels[i] >> 16);
        rgb[i * 3 + 1] = u8(pixels[i] >> 8);
        rgb[i * 3 + 2] = u8(pixels[i]);
    }
    EXPECT_NE(stbi_write_png((folder / name).c_str(), w, h, 3, rgb.data(), w * 3), 0);
}

TEST_F(XvfbWindow, a_square_pixel_frame_lands_in_its_rectangle_with_black_bars) {
    host_display().crt_mode = 0;
    host_display().picture_scale = 2;
    Frame frame = test_frame();
    host_present(frame);
    int w = 0, h = 0;
    std::vector<u32> pixels = window_pixels(w, h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    EXPECT_EQ(output_w, 640);
    PictureRect p = picture_rect(w, h, 320, 224, 2, false);
    ASSERT_EQ(p, (PictureRect{0, 16, 640, 448}));
    int wrong = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            bool inside = x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
            u32 want = inside ? frame.pixels[size_t((y - p.y) / 2) * 320 + (x - p.x) / 2] : 0;
            if (pixels[size_t(y) * w + x] != want && wrong++ < 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << pixels[size_t(y) * w + x]
                              << " not " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
    save_png("xvfb_square_pixels.png", pixels, w, h);
}

TEST_F(XvfbWindow, a_notice_and_the_saving_pill_draw_over_the_picture) {
    host_display().crt_mode = 0;
    host_display().picture_scale = 0;
    Frame frame = test_frame();
    host_notify("Window test", "A first line\nand a second one");
    quitting = true;
    host_present(frame);
    quitting = false;
    int w = 0, h = 0;
    std::vector<u32> pixels = window_pixels(w, h);
    ASSERT_EQ(w, 640);
    save_png("xvfb_notice_and_pill.png", pixels, w, h);
    // The panels' dark blue-grey stands out against the picture's colours.
    auto panel_like = [&](int x, int y) {
        u32 c = pixels[size_t(y) * w + x];
        return (c >> 16 & 0xFF) < 0x30 && (c >> 8 & 0xFF) < 0x30 && (c & 0xFF) < 0x40 && (c & 0xFF) > 0x08;
    };
    EXPECT_TRUE(panel_like(w - 30, 20));     // inside the notice box, right of its text
    EXPECT_TRUE(panel_like(w / 2 - 60, 44)); // the pill's left end
    EXPECT_FALSE(panel_like(w / 2, 300));
}

TEST_F(XvfbWindow, the_tv_filter_fills_the_picture_rectangle_only) {
    host_display().crt_mode = 1;
    host_display().picture_scale = 1;
    Frame frame = test_frame();
    host_present(frame);
    int w = 0, h = 0;
    std::vector<u32> pixels = window_pixels(w, h);
    ASSERT_EQ(w, 640);
    save_png("xvfb_tv_filter.png", pixels, w, h);
    PictureRect p = picture_rect(w, h, 320, 224, 1, false);
    int lit_inside = 0, lit_outside = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool inside = x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
            if (pixels[size_t(y) * w + x]) (inside ? lit_inside : lit_outside)++;
        }
    EXPECT_TRUE(crt_current);
    EXPECT_GT(lit_inside, p.w * p.h / 2);
    EXPECT_EQ(lit_outside, 0);

    // Switching the filter off while the run is held (the menu redraws
    // without a new frame) shows the plain picture of the same frame at once.
    drop_tv_filter();
    EXPECT_FALSE(crt_current);
    host_display().crt_mode = 0;
    host_display().picture_scale = 2;
    draw();
    pixels = window_pixels(w, h);
    p = picture_rect(w, h, 320, 224, 2, false);
    int x = p.x + 2 * 100, y = p.y + 2 * 150;
    EXPECT_EQ(pixels[size_t(y) * w + x], frame.pixels[150 * 320 + 100]);
}

TEST_F(XvfbWindow, the_touch_pad_draws_its_buttons_in_the_chosen_style) {
    host_display().crt_mode = 0;
    Frame black{320, 224, std::vector<u32>(320 * 224, 0)};
    host_settings().set("touch", "controls", "on");
    host_settings().set("touch", "style", "japanese");
    host_present(black);
    int w = 0, h = 0;
    std::vector<u32> pixels = window_pixels(w, h);
    save_png("xvfb_touch_pad.png", pixels, w, h);
    TouchLayout layout = pad_layout();
    host_settings().set("touch", "controls", "auto");
    ASSERT_FALSE(layout.buttons.empty());
    // Over black, an unpressed button shows 55% of its fill; a point beside
    // the label, inside the circle, has no text over it.
    struct Expected {
        u16 mask;
        float r, g, b;
    };
    const Expected fills[] = {
        {0x0400, 0.20f, 0.66f, 0.45f}, {0x0200, 0.20f, 0.45f, 0.82f}, {0x0100, 0.93f, 0.77f, 0.18f}};
    for (const Expected& e : fills) {
        const TouchButton* button = nullptr;
        for (const TouchButton& b : layout.buttons)
            if (b.mask == e.mask) button = &b;
        ASSERT_NE(button, nullptr);
        int x = int(button->x + 0.75f * button->w), y = int(button->y);
        u32 c = pixels[size_t(y) * w + x];
        EXPECT_NEAR(int(c >> 16 & 0xFF), 0.55f * e.r * 255, 4) << std::hex << e.mask;
        EXPECT_NEAR(int(c >> 8 & 0xFF), 0.55f * e.g * 255, 4) << std::hex << e.mask;
        EXPECT_NEAR(int(c & 0xFF), 0.55f * e.b * 255, 4) << std::hex << e.mask;
    }
}

TEST_F(XvfbWindow, going_to_the_background_is_counted_for_the_stall_watchdog) {
    int before = g_host_paused.load();
    SDL_Event event{};
    event.type = SDL_EVENT_DID_ENTER_BACKGROUND;
    SDL_PushEvent(&event);
    EXPECT_EQ(g_host_paused.load(), before + 1);
    event.type = SDL_EVENT_WILL_ENTER_FOREGROUND;
    SDL_PushEvent(&event);
    EXPECT_EQ(g_host_paused.load(), before);
}

} // namespace
