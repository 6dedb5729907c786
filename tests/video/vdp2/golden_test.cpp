// Made-up scenes against pictures that a person has looked at. A mismatch
// writes the new picture, and the expected and new side by side, under the
// build's tests/video/vdp2/golden-out/ folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;

// Four layers of patterned cells, a windowed layer, line scroll, sprites with
// a shadow, colour calculation and a back screen gradient.
void layers_scene() {
    reset();
    for (u32 i = 1; i < 16; i++) {
        cram16(0x00 + i, c15(12 + i, i * 2, 4));
        cram16(0x10 + i, c15(2, i, 10 + i));
        cram16(0x20 + i, c15(i, 16 + i, i));
        cram16(0x30 + i, c15(i * 2, i * 2, i * 2));
        cram16(0x100 + i, c15(31, 31 - i * 2, i * 2));
    }
    cell4_by(0x20000, [](int x, int y) {
        return 1u + u32(std::max(std::abs(2 * x - 7), std::abs(2 * y - 7))) / 2 * 4;
    });
    cell4_by(0x20020, [](int x, int y) { return ((x + y) / 2) % 4 == 0 ? 0u : u32(4 + x + y); });
    cell4_by(0x20040, [](int x, int y) {
        int d = (2 * x - 7) * (2 * x - 7) + (2 * y - 7) * (2 * y - 7);
        return d < 40 ? u32(15 - d / 4) : 0u;
    });
    cell4_by(0x20060, [](int x, int y) { return u32((x * 2 + y) % 15 + 1); });
    reg(BGON, 0x000F);
    for (u32 k = 0; k < 4; k++) {
        reg(PNCN0 + 2 * k, 0x8000 | 4);
        planes_at(int(k), 0x40000 + 0x2000 * k, 0x2000);
        for (int r = 0; r < 64; r++)
            for (int c = 0; c < 64; c++) {
                u16 flips = u16(((r + c) & 1) ? 0x0400 : 0) | u16((r & 2) ? 0x0800 : 0);
                name1(0x40000 + 0x2000 * k, c, r,
                      u16(k << 12 | (k == 3 ? ((r / 4 + c / 4) % 2 ? 3 : 4) : k) | (k == 0 ? flips : 0)));
            }
    }
    // NBG3: a checker of grey cells and empty ones (character 0x1004 is blank).
    reg(ZMXIN0, 1);
    reg(ZMYIN0, 1);
    reg(ZMXIN0 + 16, 0);
    reg(ZMXDN0 + 16, 0x8000);
    reg(ZMYIN0 + 16, 0);
    reg(ZMYDN0 + 16, 0xC000);
    reg(SCXN2, 3);
    reg(SCXN2 + 2, 5);
    reg(SCRCTL, 0x0002);
    reg32(LSTA0, 0x50000 / 2);
    for (u32 l = 0; l < 256; l++)
        vram32(0x50000 + l * 4, u32(int(12 + 12 * std::sin(l / 12.0))) << 16);
    reg(PRINA, 0x0103);
    reg(PRINB, 0x0205);
    reg(WPSX0, 120);
    reg(WPEX0, 480);
    reg(WPSY0, 40);
    reg(WPEY0, 170);
    reg(WCTLB, 0x0003);
    reg(CCCTL, 0x0001);
    reg(CCRNA, 12);
    reg(SDCTL, 0x000F);
    reg(PRISA, 0x0604); // field 0: 4, field 1 (the shadow's): 6
    reg(CRAOFB, 0x0010);
    for (int y = 150; y < 200; y++)
        for (int x = 20; x < 300; x++)
            sprite(x, y, 0x47FE); // a shadow of priority 6
    for (int i = 0; i < 6; i++)
        for (int y = 30 + 30 * i; y < 52 + 30 * i; y++)
            for (int x = 200 + 10 * i; x < 240 + 10 * i; x++)
                sprite(x, y, u16(1 + (x + y) % 15));
    reg32(BKTA, 0x80000000u | (0x51000 / 2));
    for (u32 l = 0; l < 224; l++)
        vram16(0x51000 + l * 2, c15(l / 16, 4, 8 + l / 16));
}

// RBG0: a 256-colour checker bitmap turned by about 20 degrees and enlarged,
// repeating; NBG3 on top with colour offset and a second window.
void rotation_scene() {
    reset();
    reg(RAMCTL, 0x1000);
    for (u32 i = 0; i < 256; i++)
        cram16(i, c15(i / 8, (i * 3) % 32, 31 - i / 8));
    for (u32 y = 0; y < 256; y++)
        for (u32 x = 0; x < 512; x++)
            vram8(y * 512 + x, ((x / 32) ^ (y / 32)) & 1 ? 1 + (x + y) / 4 % 255 : 0);
    reg(BGON, 0x0018);
    reg(CHCTLB, 0x1200);
    reg(PRIR, 2);
    Rotation r;
    r.a = 962;
    r.b = 350;
    r.d = -350;
    r.e = 962;
    r.kx = 45000;
    r.ky = 45000;
    r.px = 160;
    r.py = 112;
    r.cx = 160;
    r.cy = 112;
    r.xst = 0;
    r.yst = 0;
    rotation_table(0x52000, r);
    reg32(BKTA, 0x51000 / 2);
    vram16(0x51000, c15(4, 4, 4));
    // NBG3: a band of cells across the top.
    cell4_by(0x60000, [](int x, int y) { return (x + y) % 4 ? 2u : 9u; });
    reg(PNCN0 + 6, 0x8000 | 12);
    planes_at(3, 0x44000, 0x2000);
    for (int c = 0; c < 64; c++)
        for (int rr = 0; rr < 64; rr++)
            name1(0x44000, c, rr, rr < 4 ? 0x3000 : 0x0001); // 0x3001 is blank
    for (u32 i = 1; i < 16; i++)
        cram16(0x430 + i, c15(31 - i * 2, 20, i * 2));
    reg(CRAOFA, 0x4000);
    reg(PRINB, 0x0400);
    reg(CLOFEN, 0x0018);
    reg(CLOFSL, 0x0010);
    reg(COAR, 0x1E0);
    reg(COAR + 2, 0x010);
    reg(COBR + 4, 0x040);
    reg(WPSX1, 200);
    reg(WPEX1, 440);
    reg(WPSY1, 60);
    reg(WPEY1, 160);
    reg(WCTLC, 0x0008); // RBG0 cut inside window 1
}

// The OPTIONS screen in English: a made-up font (a frame in colour 1 with a
// fill that depends on the letter), the game's own text on NBG1 behind it.
void options_scene() {
    reset();
    reg(TVMD, 0x80C1); // 352 x 448
    reg(RAMCTL, 0x1000);
    for (u32 k = 0; k < 64; k++) {
        cell4_by((0x3EC0 + k) * 32, [k](int x, int y) {
            return x == 0 || x == 7 || y == 0 ? 1u : x > 5 ? 0u : 5 + k % 10;
        });
        cell4_by((0x3F00 + k) * 32, [k](int x, int y) {
            return x == 0 || x == 7 || y == 7 ? 1u : x > 5 ? 0u : 5 + (k / 10) % 10;
        });
    }
    for (u32 p = 0; p < 16; p++)
        for (u32 v = 0; v < 16; v++)
            cram16(0x600 + p * 16 + v, c15(8 + p, v * 2, 31 - v));
    cell4_by(0x20000, [](int x, int y) { return (x * 3 + y * 5) % 7 == 0 ? 3u : 0u; });
    cell4_by(0x20020, [](int, int y) { return y < 2 ? 6u : 0u; });
    reg(PNCN0 + 2, 0x8000 | 4);
    reg(PNCN0 + 6, 0x8000 | 4);
    planes_at(1, 0x40000, 0x2000);
    planes_at(3, 0x42000, 0x2000);
    for (int r = 0; r < 64; r++)
        for (int c = 0; c < 64; c++) {
            name1(0x40000, c, r, 0x1000);
            name1(0x42000, c, r, 0x2001);
        }
    for (u32 i = 1; i < 16; i++) {
        cram16(0x10 + i, c15(31, 31, 31));
        cram16(0x20 + i, c15(31, 10, 0));
    }
    reg(ZMXIN0 + 16, 1);
    reg(ZMYIN0 + 16, 1);
    reg(BGON, 0x000A);
    reg(PRINA, 0x0300);
    reg(PRINB, 0x0400);
    reg32(BKTA, 0x51000 / 2);
    vram16(0x51000, c15(0, 2, 8));
    vram16(0x5E184, 0x0C01);
    vram8(0x72600 + 0x280 * 1 + 2 * 4, 0x20); // "Controller setup" highlighted
    vram8(0x72630 + 4 * 3, 0x20);             // difficulty 4
    vram8(0x72B2E, 0x20);                     // Stereo
    for (u32 i = 0; i < 3; i++)
        vram16(0x7302A + 4 * i, 0x2000 | (167 + 2 * (i == 2 ? 7 : 0)) | 1);
    roster::english = true;
    g_wram_h[0x8FFB8] = 16;
}

struct Golden {
    const char* name;
    void (*scene)();
};
void PrintTo(const Golden& g, std::ostream* os) {
    *os << g.name;
}

class Vdp2Golden : public ::testing::TestWithParam<Golden> {};

TEST_P(Vdp2Golden, scene_matches_the_checked_picture) {
    const Golden& g = GetParam();
    g.scene();
    Frame f = compose();
    golden::expect_matches("video/vdp2", g.name, f.pixels.data(), f.width, f.height);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Vdp2Golden,
                         ::testing::Values(Golden{"layers_320x224", layers_scene},
                                           Golden{"rotation_320x224", rotation_scene},
                                           Golden{"english_options_352x448", options_scene}),
                         [](const ::testing::TestParamInfo<Golden>& i) { return std::string(i.param.name); });

} // namespace
