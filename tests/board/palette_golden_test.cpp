// A made-up arcade scene whose colour RAM changes while the picture is
// scanned out, composed with the colours each line saw, against a picture a
// person has looked at. A mismatch writes the new picture, and the expected
// and new side by side, under the build's tests/board/golden-out/ folder.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/board/video_board.h"
#include "tests/support/golden.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;

// Colour RAM as it stands now, recorded as the image in force up to line.
void record(u16 line) {
    RasterPalette& r = raster_palettes.emplace_back();
    r.line = line;
    std::memcpy(r.colours, g_vdp2_cram, sizeof r.colours);
}

// NBG0: diagonal bands of cells in the 15 colours of palette 0, over a back
// screen; its palette is rotated during lines 55, 100 and 160, and the back
// screen's line colour entry changed with it.
void raster_scene() {
    reset();
    raster_palettes.clear();
    roster::arcade = true;
    cell4_by(0x20000, [](int x, int y) { return u32(1 + (x + y) % 15); });
    reg(BGON, 0x0001);
    reg(PNCN0, 0x8000 | 4);
    planes_at(0, 0x40000, 0x2000);
    for (int r = 0; r < 64; r++)
        for (int c = 0; c < 64; c++)
            name1(0x40000, c, r, 0);
    reg(ZMXIN0, 1);
    reg(ZMYIN0, 1);
    reg(PRINA, 0x0003);
    reg32(BKTA, 0x51000 / 2);
    vram16(0x51000, c15(2, 2, 6));
    auto palette = [](u32 turn) {
        for (u32 i = 1; i < 16; i++) {
            u32 k = (i + turn * 4) % 15;
            cram16(i, c15(8 + k, 31 - 2 * k, 4 + k));
        }
    };
    const u16 changes[] = {55, 100, 160};
    for (u32 n = 0; n < 3; n++) {
        palette(n);
        record(changes[n]);
    }
    palette(3); // live colour RAM: the lines after the last change
}

TEST(BoardPalette, a_scene_changed_during_the_scan_matches_the_checked_picture) {
    raster_scene();
    Frame f = compose();
    golden::expect_matches("board", "raster_palette_320x224", f.pixels.data(), f.width, f.height);
    raster_palettes.clear();
    roster::arcade = false;
}

TEST(BoardPalette, a_change_during_line_100_shows_from_line_101) {
    raster_scene();
    Frame f = compose();
    for (int x = 0; x < 16; x++) {
        // Line 100 still has the image recorded during it; the cell rows repeat
        // every 8 lines, so lines 92 and 100 match, and 101 and 109.
        EXPECT_EQ(at(f, x, 100), at(f, x, 92)) << x;
        EXPECT_EQ(at(f, x, 101), at(f, x, 109)) << x;
    }
    EXPECT_NE(at(f, 3, 100), at(f, 3, 108)) << "line 108 is composed with the next image";
    // With no records every line uses live colour RAM.
    raster_palettes.clear();
    Frame live = compose();
    EXPECT_EQ(at(live, 3, 20), at(f, 3, 220));
    roster::arcade = false;
}

} // namespace
