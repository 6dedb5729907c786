// What the filters draw: black stays black, the masks and border fall where they
// should, bad sizes draw nothing, and every thread count gives the same bytes.
#include <gtest/gtest.h>

#include "runtime/video/crt/crt_lottes.h"
#include "runtime/video/crt/crt_state.h"
#include "tests/video/crt/test_picture.h"
#include <string>
#include <vector>

namespace {

using crt::Filter;
using crt::Mode;
using crt_test::brightness;
using crt_test::channel;

// Drawn pixels are held to 0xFFFFFF or less by the tiny-window test, so this value cannot pass for
// one and marks memory that was not written.
constexpr u32 kUntouched = 0xDEADBEEF;

// Source size, output size, and the output's place in a larger window: output pixel x,y is window
// pixel x + xo, y + yo.
struct Size {
    int sw, sh, ow, oh, xo, yo;
};

std::string describe(Mode mode, const Size& s) {
    return std::string(mode == Mode::royale ? "royale " : "fast ") + std::to_string(s.sw) + "x" +
           std::to_string(s.sh) + " to " + std::to_string(s.ow) + "x" + std::to_string(s.oh) + " at " +
           std::to_string(s.xo) + "," + std::to_string(s.yo);
}

// The pitch equals the output width, so the buffer has no padding. The filter gets the frame's own
// size; sw and sh do not reach it from here, so the caller has to build the frame from the same
// Size.
std::vector<u32> draw(Filter& filter, Mode mode, const Frame& source, const Size& s) {
    std::vector<u32> out(static_cast<size_t>(s.ow) * s.oh, kUntouched);
    filter.render(mode, source.pixels.data(), source.width, source.height, out.data(), s.ow, s.oh, s.ow,
                  false, s.xo, s.yo);
    return out;
}

const Mode kModes[] = {Mode::lottes, Mode::royale};

TEST(CrtRender, black_in_gives_black_out) {
    const Size sizes[] = {{320, 240, 1280, 960, 0, 0},
                          {320, 224, 300, 200, 3, 1},
                          {320, 240, 640, 480, 2, 5},
                          {352, 240, 1411, 1061, 7, 2}};
    for (const Mode mode : kModes) {
        for (const Size& s : sizes) {
            Filter filter(4);
            const std::vector<u32> out = draw(filter, mode, crt_test::solid(s.sw, s.sh, 0), s);
            // Counts every nonzero pixel, so one left at kUntouched fails too: the output must be
            // written in full as well as black.
            size_t lit = 0;
            for (const u32 p : out)
                lit += p != 0;
            EXPECT_EQ(lit, 0u) << describe(mode, s);
        }
    }
}

TEST(CrtRender, fast_white_row_saturates_at_the_beam_centre) {
    // 240 rows into 720: output row 4 samples source row 1 at its centre. The
    // outermost four columns reach into the black beyond the picture's sides.
    Filter filter(4);
    const Size s{320, 240, 1280, 720, 0, 0};
    const std::vector<u32> out = draw(filter, Mode::lottes, crt_test::solid(320, 240, 0xFFFFFF), s);
    // Output row 4 lies at (4 + 0.5) * 240 / 720 = 1.5 source rows, which is row 1 at phase 64 of
    // 128. Index 4 means output row 4 as long as there is one tap per row; if that changes, the
    // test stops here before its pixel checks mislead.
    ASSERT_EQ(filter.state().taps[4].phase, 64);
    for (int x = 4; x < s.ow - 4; ++x)
        ASSERT_EQ(out[4 * s.ow + x], 0xFFFFFFu) << "column " << x;
    EXPECT_NE(out[4 * s.ow], 0xFFFFFFu);
}

TEST(CrtRender, fast_grille_colour_follows_the_window_column) {
    // x_offset 2: output column 3 is window column 5 (blue), 2 is 4 (green), 1 is 3 (red).
    Filter filter(4);
    const Size s{320, 240, 1280, 960, 2, 0};
    // A dim grey keeps the channels apart. White can clip all three to 255, as in the test above,
    // and the strict comparison below would then fail.
    const std::vector<u32> out = draw(filter, Mode::lottes, crt_test::solid(320, 240, 0x404040), s);
    const u32* row = &out[480 * s.ow];
    struct Case {
        int x, strong;
    };
    // The colour repeats every three window columns: red at remainder 0, green at 1, blue at 2.
    // Column 6 is window column 8, so it must be blue again, one full turn after column 3.
    for (const Case c : {Case{3, 2}, Case{2, 1}, Case{1, 0}, Case{6, 2}}) {
        for (int ch = 0; ch < 3; ++ch) {
            if (ch == c.strong) continue;
            EXPECT_GT(channel(row[c.x], c.strong), channel(row[c.x], ch)) << "column " << c.x;
        }
    }
}

TEST(CrtRender, royale_mask_lights_even_window_columns) {
    for (const int xo : {0, 1}) {
        Filter filter(4);
        const Size s{320, 240, 1280, 960, xo, 0};
        const std::vector<u32> out = draw(filter, Mode::royale, crt_test::solid(320, 240, 0x808080), s);
        const u32* row = &out[481 * s.ow]; // near a scan line's centre
        // At offset 1, output column 100 is window column 101 and dark, so column 101 takes over
        // as the lit one. A mask tied to output columns would fail that second pass.
        const int lit = (100 + xo) % 2 == 0 ? 100 : 101;
        const int dark = lit == 100 ? 101 : 100;
        EXPECT_GT(brightness(row[lit]), brightness(row[dark]) * 3 / 2) << "offset " << xo;
        EXPECT_GT(brightness(row[dark]), 0) << "halation and bloom reach the dark column, offset " << xo;
    }
}

TEST(CrtRender, royale_border_darkens_only_near_the_edges_and_most_in_corners) {
    Filter filter(4);
    const Size s{320, 240, 1280, 960, 0, 0};
    const std::vector<u32> out = draw(filter, Mode::royale, crt_test::solid(320, 240, 0x808080), s);
    auto at = [&](int x, int y) { return out[static_cast<size_t>(y) * s.ow + x]; };
    // Rows 9 and 481 share a beam phase; columns 8, 12, 100 and 1268 are all even.
    EXPECT_EQ(at(12, 481), at(100, 481)) << "the ramp begins at 16 columns but darkens only within 10";
    // Column 1268 is 11 columns from the last one, inside the ramp but outside the darkened ten;
    // 1270, at 9 columns, is the one that must darken.
    EXPECT_EQ(at(1268, 481), at(100, 481));
    EXPECT_LT(brightness(at(8, 481)), brightness(at(100, 481)));
    EXPECT_LT(brightness(at(1270, 481)), brightness(at(100, 481)));
    // Row 9 adds the top border's share to the side's. Column 12 is not darkened at mid height,
    // yet it must be darker up here.
    EXPECT_LT(brightness(at(8, 9)), brightness(at(8, 481)));
    EXPECT_LT(brightness(at(12, 9)), brightness(at(12, 481)));
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(at(1279, 959), 0u);
}

TEST(CrtRender, empty_source_or_output_draws_nothing) {
    const Frame source = crt_test::test_card(64, 48);
    std::vector<u32> out(64 * 64, kUntouched);
    struct Case {
        const char* what;
        const u32* src;
        int sw, sh;
        u32* dst;
        int ow, oh, pitch;
    };
    // Each case breaks one argument of a valid 64x48 to 32x32 call, so a failure points at a
    // single check.
    const Case cases[] = {
        {"no source", nullptr, 64, 48, out.data(), 32, 32, 32},
        {"source width 0", source.pixels.data(), 0, 48, out.data(), 32, 32, 32},
        {"source height 0", source.pixels.data(), 64, 0, out.data(), 32, 32, 32},
        {"negative source", source.pixels.data(), -64, 48, out.data(), 32, 32, 32},
        {"no output", source.pixels.data(), 64, 48, nullptr, 32, 32, 32},
        {"output width 0", source.pixels.data(), 64, 48, out.data(), 0, 32, 32},
        {"output height 0", source.pixels.data(), 64, 48, out.data(), 32, 0, 32},
        {"negative output", source.pixels.data(), 64, 48, out.data(), 32, -32, 32},
        {"pitch below width", source.pixels.data(), 64, 48, out.data(), 32, 32, 16},
    };
    for (const Mode mode : kModes) {
        Filter filter(4);
        for (const Case& c : cases) {
            filter.render(mode, c.src, c.sw, c.sh, c.dst, c.ow, c.oh, c.pitch, false, 0, 0);
            size_t touched = 0;
            for (const u32 p : out)
                touched += p != kUntouched;
            EXPECT_EQ(touched, 0u) << c.what;
        }
        // Refused calls must return before tables are built for their key, so the good picture
        // below is the first build.
        EXPECT_EQ(filter.state().builds, 0u);
        // A picture after all that draws normally.
        filter.render(mode, source.pixels.data(), 64, 48, out.data(), 32, 32, 32, false, 0, 0);
        EXPECT_NE(out[0], kUntouched);
        EXPECT_EQ(filter.state().builds, 1u);
        // The good picture has overwritten part of the buffer; without this refill the next mode's
        // cases would count those pixels as touched.
        out.assign(out.size(), kUntouched);
    }
}

TEST(CrtRender, tiny_and_offset_windows_fill_their_rows_and_nothing_else) {
    // Odd sizes and offsets, negative ones included, through both the
    // downscaling and the four-column grouping of the fast filter.
    const Size sizes[] = {{64, 48, 1, 1, 0, 0},    {64, 48, 2, 1, 3, 1},     {64, 48, 1, 2, 1, 3},
                          {64, 48, 3, 3, -3, -2},  {64, 48, 5, 3, 2, 7},     {64, 48, 7, 200, -1, 0},
                          {64, 48, 300, 2, 5, -5}, {64, 48, 256, 192, 1, 2}, {1, 1, 4, 4, -3, -1},
                          {1, 1, 5, 1, 3, 2},      {2, 2, 9, 9, -1, -6},     {3, 2, 13, 7, 2, 1}};
    constexpr int kPad = 5;
    for (const Mode mode : kModes) {
        for (const Size& s : sizes) {
            const Frame source = crt_test::test_card(s.sw, s.sh);
            Filter filter(4);
            const int pitch = s.ow + kPad;
            std::vector<u32> out(static_cast<size_t>(pitch) * s.oh, kUntouched);
            filter.render(mode, source.pixels.data(), s.sw, s.sh, out.data(), s.ow, s.oh, pitch, false, s.xo,
                          s.yo);
            for (int y = 0; y < s.oh; ++y) {
                for (int x = 0; x < pitch; ++x) {
                    // An unwritten pixel fails the first check as well, since kUntouched is above
                    // 0xFFFFFF. For the 5x1 window the pitch is 10: columns 0 to 4 must be drawn
                    // and 5 to 9 must keep the marker.
                    const u32 p = out[static_cast<size_t>(y) * pitch + x];
                    if (x < s.ow) {
                        ASSERT_LE(p, 0xFFFFFFu) << describe(mode, s) << " pixel " << x << "," << y;
                    } else {
                        ASSERT_EQ(p, kUntouched) << describe(mode, s) << " padding " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(CrtRender, same_key_rebuilds_nothing_and_a_new_key_rebuilds) {
    const Frame source = crt_test::test_card(64, 48);
    std::vector<u32> out(256 * 192);
    Filter filter(4);
    auto render = [&](Mode mode, int xo) {
        filter.render(mode, source.pixels.data(), 64, 48, out.data(), 256, 192, 256, false, xo, 0);
        return filter.state().builds;
    };
    EXPECT_EQ(render(Mode::lottes, 0), 1u);
    EXPECT_EQ(render(Mode::lottes, 0), 1u);
    EXPECT_EQ(render(Mode::lottes, 1), 2u);
    EXPECT_EQ(render(Mode::royale, 1), 3u);
    EXPECT_EQ(render(Mode::royale, 1), 3u);
    // This key was already built as the second one, yet it builds again: the filter keeps the
    // tables of its latest key, not of earlier ones.
    EXPECT_EQ(render(Mode::lottes, 1), 4u);
}

TEST(CrtRender, a_reused_state_draws_what_a_fresh_one_draws) {
    // Everything a picture leaves behind in the planes must be overwritten by
    // the next one.
    const Frame first = crt_test::test_card(64, 48);
    Frame second = crt_test::test_card(64, 48);
    // Flips a different pattern of colour bits in each pixel, so the two pictures differ
    // everywhere but at pixel 0, where the product is 0. The mask leaves the top byte alone.
    for (size_t i = 0; i < second.pixels.size(); ++i)
        second.pixels[i] ^= static_cast<u32>(i * 2654435761u) & 0xFFFFFF;
    const Size s{64, 48, 256, 192, 1, 2};
    for (const Mode mode : kModes) {
        Filter reused(4), fresh(4);
        // Drawn for what it leaves behind, not for its result. The second picture has the same
        // key, so no rebuild clears the way for it.
        draw(reused, mode, first, s);
        EXPECT_EQ(draw(reused, mode, second, s), draw(fresh, mode, second, s)) << describe(mode, s);
    }
}

TEST(CrtRender, every_thread_count_gives_the_same_bytes) {
    const Size sizes[] = {{320, 240, 1280, 960, 0, 0}, {320, 224, 300, 200, 3, 1},
                          {320, 240, 640, 480, 2, 5},  {352, 240, 1411, 1061, 7, 2},
                          {320, 240, 1279, 719, 1, 3}, {64, 48, 5, 3, 1, 1}};
    for (const Mode mode : kModes) {
        for (const Size& s : sizes) {
            const Frame source = crt_test::test_card(s.sw, s.sh);
            Filter alone(1);
            ASSERT_EQ(alone.state().pool.worker_threads(), 0);
            const std::vector<u32> want = draw(alone, mode, source, s);
            // At the 5x3 output, 12 threads outnumber the rows, so shares of the work with no
            // output row in them are covered too.
            for (const unsigned threads : {2u, 3u, 12u}) {
                Filter filter(threads);
                EXPECT_TRUE(draw(filter, mode, source, s) == want) << describe(mode, s) << " on " << threads;
            }
        }
    }
}

} // namespace
