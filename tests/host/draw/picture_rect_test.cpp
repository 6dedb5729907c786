#include <gtest/gtest.h>

#include "runtime/host/frame_draw.h"

namespace {

TEST(PictureRect, each_picture_scale_places_the_frame_as_the_tv_would) {
    struct Case {
        i32 W, H, fw, fh, scale;
        bool pal;
        PictureRect want;
    };
    const Case cases[] = {
        // 320x224 NTSC in 1920x1080: 4:3 fit, 4:3 integer, square pixels.
        {1920, 1080, 320, 224, 0, false, {240, 0, 1440, 1080}},
        {1920, 1080, 320, 224, 1, false, {(1920 - 1195) / 2, (1080 - 896) / 2, 1195, 896}},
        {1920, 1080, 320, 224, 2, false, {320, 92, 1280, 896}},
        // Square pixels double the short side of the high-resolution modes.
        {1920, 1080, 704, 224, 2, false, {(1920 - 1408) / 2, (1080 - 896) / 2, 1408, 896}},
        {1920, 1080, 352, 448, 2, false, {(1920 - 1408) / 2, (1080 - 896) / 2, 1408, 896}},
        // Smaller than one reference picture: the aspect is fitted without integer steps.
        {300, 250, 320, 224, 2, false, {0, 20, 300, 210}},
        {300, 200, 320, 224, 2, false, {7, 0, 285, 200}},
        {300, 100, 320, 224, 2, false, {(300 - 142) / 2, 0, 142, 100}},
        {200, 150, 320, 224, 1, false, {0, 0, 200, 150}},
        // A tall window letterboxes the 4:3 box top and bottom.
        {800, 1200, 320, 240, 0, false, {0, 300, 800, 600}},
        // A PAL picture shorter than its 256-line reference shrinks.
        {1920, 1080, 320, 224, 0, true, {240, 67, 1440, 945}},
        {1920, 1080, 320, 256, 1, true, {(1920 - 1365) / 2, (1080 - 1024) / 2, 1365, 1024}},
        // Nothing to place.
        {0, 1080, 320, 224, 0, false, {0, 0, 0, 0}},
        {1920, 1080, 0, 0, 2, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PictureRect got = picture_rect(c.W, c.H, c.fw, c.fh, c.scale, c.pal);
        EXPECT_EQ(got, c.want) << c.W << "x" << c.H << " frame " << c.fw << "x" << c.fh << " scale "
                               << c.scale << " pal " << c.pal << ": got " << got.x << "," << got.y << " "
                               << got.w << "x" << got.h;
    }
}

} // namespace
