// The menu drawn offscreen on a software renderer: the panel lands where the
// layout says, and the main and display pages are written as PNG pictures
// (tests/output/menu in the build folder) for a person to look at.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "runtime/core/config.h"
#include "runtime/core/memory.h"
#include "runtime/host/kit.h"
#include "runtime/host/menu.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/window.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

// A software renderer on a surface of its own. The kit keeps its glyph
// textures for the renderer it first drew with, so the program keeps one.
struct Canvas {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Canvas(int w, int h) {
        surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_XRGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        ui_open(renderer);
    }
    // A mid grey game picture to draw over.
    void clear() {
        SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
        SDL_RenderClear(renderer);
        output_w = surface->w;
        output_h = surface->h;
    }
    u32 at(int x, int y) const { return static_cast<const u32*>(surface->pixels)[y * (surface->pitch / 4) + x]; }
    void save(const std::string& name) {
        SDL_RenderPresent(renderer);
        fs::path folder = fs::path(OSTREL_BINARY_DIR) / "tests" / "output" / "menu";
        fs::create_directories(folder);
        std::vector<u8> rgb;
        for (int y = 0; y < surface->h; y++)
            for (int x = 0; x < surface->w; x++) {
                u32 p = at(x, y);
                rgb.insert(rgb.end(), {u8(p >> 16), u8(p >> 8), u8(p)});
            }
        std::string file = (folder / name).string();
        ASSERT_TRUE(stbi_write_png(file.c_str(), surface->w, surface->h, 3, rgb.data(), surface->w * 3)) << file;
    }
};

class MenuPicture : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("ostrel-menu-picture-" + std::to_string(getpid()));
        fs::create_directories(folder);
        host_settings_start((folder / "settings.ini").string());
        g_cfg = SaturnConfig{};
        host_display() = HostDisplay{};
        menu_close();
        menu_open();
    }
    void TearDown() override {
        menu_close();
        fs::remove_all(folder);
    }
};

// Cleared for a new picture.
Canvas& canvas() {
    static Canvas shared(1280, 720);
    shared.clear();
    return shared;
}

void draw_and_save(const std::string& name) {
    Canvas& c = canvas();
    draw_menu();
    c.save(name);
}

int channel(u32 pixel, int shift) { return int((pixel >> shift) & 0xFF); }

TEST_F(MenuPicture, the_panel_is_drawn_on_the_layout_rectangle) {
    Canvas& c = canvas();
    draw_menu();
    SDL_RenderPresent(c.renderer);
    MenuLayout l = menu_layout();
    int mid = int(l.panel_y + l.panel_h / 2);
    // Outside: the grey picture under the window dim (alpha 0.55); inside: the panel's blue.
    u32 outside = c.at(int(std::floor(l.panel_x)) - 2, mid);
    u32 inside = c.at(int(std::ceil(l.panel_x)) + 2, mid);
    EXPECT_NEAR(channel(outside, 0), 58, 3);
    EXPECT_NEAR(channel(inside, 0), 35, 3);
    EXPECT_NEAR(channel(inside, 16), 24, 3);
    u32 below = c.at(640, int(std::ceil(l.panel_y + l.panel_h)) + 2);
    EXPECT_NEAR(channel(below, 0), 58, 3);
    // The focused first row wears the focus ring just outside its rectangle.
    const MenuRow& first = l.rows.front();
    u32 ring = c.at(int(first.x + first.w / 2), int(first.y) - 1);
    EXPECT_GT(channel(ring, 8), 200);
}

TEST_F(MenuPicture, main_and_display_pages_are_written_for_a_look) {
    g_wram_h[0x8FFB8] = 2; // the title screen, where practise can start
    menu_focus = 2;
    draw_and_save("main_page.png");
    menu_activate(MenuId::picture);
    menu_focus = 1;
    draw_and_save("display_page.png");
    display_page = false;
    menu_activate(MenuId::practise);
    draw_and_save("practise_page.png");
    g_wram_h[0x8FFB8] = 0;
}

}  // namespace
