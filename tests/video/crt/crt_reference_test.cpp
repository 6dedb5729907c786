// The fast filter against its plain form, pixel by pixel, on random pictures,
// sizes and window offsets: the filter's planes, blocks and spans must give
// the same bytes as the straightforward sums they stand for.
#include <gtest/gtest.h>

#include "runtime/video/crt/crt_lottes.h"
#include "runtime/video/crt/crt_math.h"
#include "runtime/video/crt/crt_state.h"
#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using crt::Filter;

// One output pixel of the fast filter, straight from its definition, with the
// tables the filter built for this key (the tables have tests of their own).
class PlainFast {
  public:
    PlainFast(const Filter::State& s, const u32* source) : s_(s), source_(source) {}

    u32 pixel(int x, int y) const {
        u32 out = 0;
        for (int ch = 0; ch < 3; ++ch) {
            float sum = 0.0f;
            for (int j = 0; j < s_.samples; ++j) {
                const crt::BeamTap tap = s_.taps[static_cast<size_t>(y) * s_.samples + j];
                const float* b = crt::fast_tables().beam[tap.phase];
                sum +=
                    b[0] * h3(tap.row - 1, x, ch) + b[1] * h5(tap.row, x, ch) + b[2] * h3(tap.row + 1, x, ch);
            }
            const float mask = channel(crt::grille[mod3(s_.key.x_offset + x)], ch);
            const float level = crt::clamp01(sum * (2.0f / s_.samples) * mask);
            out = out << 8 | s_.transfer[crt::transfer_index(level)];
        }
        return out;
    }

  private:
    static float channel(const crt::RGB& c, int ch) { return ch == 0 ? c.r : ch == 1 ? c.g : c.b; }
    static int mod3(int v) { return ((v % 3) + 3) % 3; }

    // Group i of source row y, linearised; 0 beyond the groups.
    float group(int y, int i, int ch) const {
        if (i < 0 || i >= static_cast<int>(s_.groups.size())) return 0.0f;
        int sum = 0;
        for (const i32 c : s_.groups[i]) {
            if (c < 0) continue;
            sum += (source_[static_cast<size_t>(y) * s_.key.source_width + c] >> (16 - 8 * ch)) & 0xFF;
        }
        return s_.linear[sum];
    }
    int centre(int x) const { return (s_.group_x0 + x) / s_.group_columns; }
    float h3(int y, int x, int ch) const {
        if (y < 0 || y >= s_.key.source_height) return 0.0f;
        const float* w = crt::fast_tables().w3[(s_.key.x_offset + x) & 3];
        const int c = centre(x);
        return w[0] * group(y, c - 1, ch) + w[1] * group(y, c, ch) + w[2] * group(y, c + 1, ch);
    }
    float h5(int y, int x, int ch) const {
        const float* w = crt::fast_tables().w5[(s_.key.x_offset + x) & 3];
        const int c = centre(x);
        return w[0] * group(y, c - 2, ch) + w[1] * group(y, c - 1, ch) + w[2] * group(y, c, ch) +
               w[3] * group(y, c + 1, ch) + w[4] * group(y, c + 2, ch);
    }

    const Filter::State& s_;
    const u32* source_;
};

struct Case {
    int sw, sh, ow, oh, xo, yo;
};

// Random dots in runs of one colour (a new colour one pixel in `run` on
// average), a third of the new ones white or black: flat areas, saturated
// channels and every level.
std::vector<u32> random_picture(std::mt19937& rng, int width, int height, unsigned run) {
    std::vector<u32> picture(static_cast<size_t>(width) * height);
    u32 colour = 0;
    for (u32& p : picture) {
        if (rng() % run == 0) colour = rng() % 3 == 0 ? (rng() & 1 ? 0xFFFFFF : 0) : rng() & 0xFFFFFF;
        p = colour;
    }
    return picture;
}

// picture through filter into a window of c's size, its rows three pixels
// wider than the window (the spare filled beforehand): every pixel must be
// its plain form's and every spare left be. Reports the first few that are
// not; what says which render it was.
void expect_plain_form(Filter& filter, const std::vector<u32>& picture, const Case& c, const std::string& what) {
    const int pitch = c.ow + 3;
    std::vector<u32> out(static_cast<size_t>(pitch) * c.oh, 0xDEADBEEF);
    filter.render(crt::Mode::lottes, picture.data(), c.sw, c.sh, out.data(), c.ow, c.oh, pitch, false, c.xo,
                  c.yo);
    const PlainFast plain(filter.state(), picture.data());
    int wrong = 0;
    for (int y = 0; y < c.oh && wrong < 5; ++y) {
        for (int x = 0; x < pitch && wrong < 5; ++x) {
            const u32 got = out[static_cast<size_t>(y) * pitch + x];
            const u32 want = x < c.ow ? plain.pixel(x, y) : 0xDEADBEEF;
            if (got == want) continue;
            ++wrong;
            ADD_FAILURE() << c.sw << "x" << c.sh << " to " << c.ow << "x" << c.oh << " at " << c.xo << "," << c.yo
                          << what << ": pixel " << x << "," << y << " is " << std::hex << got << ", not " << want;
        }
    }
}

TEST(CrtReference, fast_filter_matches_its_plain_form_on_random_pictures) {
    // The window sizes the players use, then odd ones on both sides of the
    // block widths (4 x the source, 3 x the source height) and tiny ones.
    std::vector<Case> cases = {{320, 240, 1280, 960, 0, 0},  {320, 224, 1280, 960, 2, 1},
                               {352, 240, 1411, 1061, 7, 2}, {320, 240, 1279, 719, 1, 3},
                               {320, 224, 640, 480, 5, 0},   {64, 48, 5, 3, 1, 1}};
    std::mt19937 rng(24);
    for (int i = 0; i < 10; ++i) {
        const int sw = 1 + static_cast<int>(rng() % 200), sh = 1 + static_cast<int>(rng() % 120);
        cases.push_back({sw, sh, 1 + static_cast<int>(rng() % (6 * sw)),
                         1 + static_cast<int>(rng() % (5 * sh)), static_cast<int>(rng() % 9),
                         static_cast<int>(rng() % 5)});
    }
    for (const Case& c : cases) {
        Filter filter(3);
        expect_plain_form(filter, random_picture(rng, c.sw, c.sh, 4), c, "");
    }
}

// A white picture gives the one-sample rows their largest levels, where the
// output curve they read without clamping ends; a window three and four times
// the picture's height both ways, each grille phase.
TEST(CrtReference, fast_filter_matches_its_plain_form_on_a_white_picture) {
    const std::vector<Case> cases = {{320, 224, 1280, 960, 0, 0}, {320, 224, 1280, 672, 1, 0},
                                     {64, 48, 193, 240, 2, 3},    {40, 30, 160, 90, 3, 1}};
    for (const Case& c : cases) {
        Filter filter(3);
        expect_plain_form(filter, std::vector<u32>(static_cast<size_t>(c.sw) * c.sh, 0xFFFFFF), c, "");
    }
}

// Rows of a picture in runs of one row repeated (1-12 rows), each run black,
// a random row or the row before it with one pixel changed, so that runs
// meet the picture's black surroundings and rows differ in a single pixel.
std::vector<u32> repeated_rows(std::mt19937& rng, int width, int height) {
    std::vector<u32> picture(static_cast<size_t>(width) * height);
    std::vector<u32> line(static_cast<size_t>(width), 0);
    for (int y = 0; y < height;) {
        switch (rng() % 3) {
        case 0:
            std::fill(line.begin(), line.end(), 0u);
            break;
        case 1:
            line = random_picture(rng, width, 1, 6);
            break;
        default:
            line[rng() % static_cast<unsigned>(width)] ^= 1u << (rng() % 24);
        }
        for (int end = std::min(height, y + 1 + static_cast<int>(rng() % 12)); y < end; ++y)
            std::copy(line.begin(), line.end(), picture.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return picture;
}

// Output rows whose source rows repeat are shared between the rows and the
// pool's chunks: on pictures of repeated rows, in windows of one beam sample
// (whole and broken multiples of the height) and of several, and pools of
// several sizes, every pixel must still be its plain form's, also for a
// second picture through the same state.
TEST(CrtReference, fast_filter_matches_its_plain_form_where_source_rows_repeat) {
    struct Pooled : Case {
        unsigned threads;
    };
    const std::vector<Pooled> cases = {{{80, 60, 320, 240, 0, 0}, 12}, {{80, 60, 320, 240, 1, 2}, 1},
                                       {{64, 48, 576, 432, 2, 0}, 5},  {{64, 48, 193, 150, 3, 1}, 3},
                                       {{40, 30, 160, 90, 1, 0}, 4},   {{37, 100, 150, 307, 0, 3}, 12},
                                       // Under three times the height: several beam samples a row.
                                       {{80, 60, 160, 120, 1, 0}, 5},  {{64, 48, 100, 130, 2, 1}, 3}};
    std::mt19937 rng(31);
    for (const Pooled& c : cases) {
        Filter filter(c.threads);
        for (int picture_number = 0; picture_number < 2; ++picture_number) {
            expect_plain_form(filter, repeated_rows(rng, c.sw, c.sh), c,
                              " on " + std::to_string(c.threads) + ", picture " + std::to_string(picture_number));
        }
    }
}

struct Threaded : Case {
    unsigned threads;
};

// How the royale filter split a window: its stripes, and its blocks across.
struct Pieces {
    int stripes, blocks;
};

// picture through the royale filter on a pool of c.threads (with one_thread,
// every piece on the calling thread in turn) into a window of c's size, its
// rows five pixels wider than the window (the spare filled beforehand): every
// pixel must be its plain form's and every spare left be. Returns how the
// filter split the window.
Pieces expect_royale_plain_form(const std::vector<u32>& picture, const Threaded& c, bool one_thread = false) {
    struct Restore {
        ~Restore() {
            crt::use_royale_reference = false;
            crt::use_one_thread = false;
        }
    } restore;
    const int pitch = c.ow + 5;
    Pieces pieces{};
    auto render = [&](bool plain) {
        crt::use_royale_reference = plain;
        crt::use_one_thread = one_thread && !plain;
        std::vector<u32> out(static_cast<size_t>(pitch) * c.oh, 0xDEADBEEF);
        Filter filter(c.threads);
        filter.render(crt::Mode::royale, picture.data(), c.sw, c.sh, out.data(), c.ow, c.oh, pitch, false,
                      c.xo, c.yo);
        const Filter::State& s = filter.state();
        pieces = {s.stripes, s.blocks_across(s.block_columns)};
        return out;
    };
    const std::vector<u32> want = render(true), got = render(false);
    size_t first = 0;
    while (first < want.size() && want[first] == got[first])
        ++first;
    EXPECT_EQ(first, want.size()) << c.sw << "x" << c.sh << " to " << c.ow << "x" << c.oh << " at " << c.xo
                                  << "," << c.yo << " on " << c.threads << (one_thread ? " in turn" : "")
                                  << ": first difference at pixel " << first % pitch << "," << first / pitch;
    return pieces;
}

// The royale filter against its plain form (full-size planes, whole rows,
// interleaved colours) on random pictures, sizes, offsets and thread counts:
// the column classes, the blocks of columns and the stripes must give the
// same bytes. The sizes reach several blocks, several beam taps per row,
// windows narrower than the halation kernel and a single pixel.
TEST(CrtReference, royale_matches_its_plain_form_on_random_pictures) {
    std::vector<Threaded> cases = {{{320, 240, 1280, 960, 0, 0}, 12},
                                   {{320, 224, 1803, 1351, 3, -2}, 5},
                                   {{352, 240, 1411, 1061, 7, 2}, 3},
                                   {{320, 240, 640, 200, -5, 1}, 4},
                                   {{1, 1, 1, 1, 0, 0}, 1},
                                   {{1, 1, 7, 5, 2, 3}, 2},
                                   {{64, 48, 3, 2, 1, 1}, 3},
                                   {{5, 3, 1, 9, 0, 0}, 2},
                                   // Nine columns per source column, as in the largest windows.
                                   {{64, 48, 576, 432, 1, 3}, 4},
                                   {{40, 30, 361, 270, -3, 2}, 3},
                                   // Stripes as short as the halation reaches both ways, so
                                   // that every row is in the band the two share.
                                   {{40, 12, 90, 17, 1, -1}, 3}};
    std::mt19937 rng(135);
    for (int i = 0; i < 12; ++i) {
        const int sw = 1 + static_cast<int>(rng() % 200), sh = 1 + static_cast<int>(rng() % 120);
        cases.push_back(
            {{sw, sh, 1 + static_cast<int>(rng() % (8 * sw)), 1 + static_cast<int>(rng() % (6 * sh)),
              static_cast<int>(rng() % 11) - 5, static_cast<int>(rng() % 9) - 4},
             1 + static_cast<unsigned>(rng() % 6)});
    }
    // White runs give the halation (light past white) work.
    for (const Threaded& c : cases)
        expect_royale_plain_form(random_picture(rng, c.sw, c.sh, 3), c);
}

// A block's beam rows are kept for the rows of the same beam, drawn for the
// classes a halation row asks for (its block's) and again for all of them
// when a tile row asks. Which rows a stripe finds made by the stripe above
// depends on which thread drew what; here the pieces run in the order one
// thread takes them: each lower stripe of the first block reads the tile
// rows about its top from the stripe above and draws the tile rows below
// them itself, from beam rows its halation rows drew for fewer classes.
// Windows of two blocks or more and several stripes, each source row over
// sixteen output rows tall, so that rows of one beam lie either side of the
// last tile row the stripe above drew.
TEST(CrtReference, royale_redraws_a_kept_beam_row_for_the_wider_classes_a_tile_row_asks) {
    const Threaded cases[] = {{{200, 30, 1600, 600, -4, 3}, 2},
                              {{274, 75, 2257, 1875, 1, -1}, 6},
                              {{277, 20, 2055, 500, -1, 1}, 5},
                              {{232, 118, 1653, 2124, -4, 3}, 4},
                              {{245, 86, 2678, 2064, -2, 2}, 2}};
    std::mt19937 rng(252);
    for (const Threaded& c : cases) {
        const Pieces pieces = expect_royale_plain_form(random_picture(rng, c.sw, c.sh, 3), c, true);
        EXPECT_GT(pieces.stripes, 1) << c.ow << "x" << c.oh;
        EXPECT_GT(pieces.blocks, 1) << c.ow << "x" << c.oh;
    }
}

#ifdef CRT_AVX2
// The AVX2 loops of both filters, and the AVX-512 loops where the host has
// them, against the plain loops beside them, on random pictures, sizes and
// offsets: the bytes must be the same.
TEST(CrtReference, wide_loops_match_the_plain_loops) {
    if (!crt::use_avx2) GTEST_SKIP() << "this host has no AVX2";
    const bool avx512 = crt::use_avx512;
    struct Wide {
        bool avx512;
        ~Wide() {
            crt::use_avx2 = true;
            crt::use_avx512 = avx512;
        }
    } restore{avx512};
    std::vector<Case> cases = {{320, 240, 1280, 960, 0, 0},
                               {320, 224, 1283, 901, 3, 2},
                               {64, 48, 37, 21, 1, 1},
                               {320, 240, 640, 480, -2, -1}};
    std::mt19937 rng(77);
    for (int i = 0; i < 6; ++i) {
        const int sw = 1 + static_cast<int>(rng() % 200), sh = 1 + static_cast<int>(rng() % 120);
        cases.push_back({sw, sh, 1 + static_cast<int>(rng() % (6 * sw)),
                         1 + static_cast<int>(rng() % (5 * sh)), static_cast<int>(rng() % 9) - 4,
                         static_cast<int>(rng() % 5)});
    }
    struct Loops {
        const char* name;
        bool avx2, avx512;
    };
    std::vector<Loops> loops = {{"AVX2", true, false}};
    if (avx512) loops.push_back({"AVX-512", true, true});
    for (const crt::Mode mode : {crt::Mode::lottes, crt::Mode::royale}) {
        for (const Case& c : cases) {
            std::vector<u32> picture(static_cast<size_t>(c.sw) * c.sh);
            for (u32& p : picture)
                p = rng() % 5 == 0 ? 0xFFFFFF : rng() & 0xFFFFFF;
            auto render = [&](bool avx2, bool wider) {
                crt::use_avx2 = avx2;
                crt::use_avx512 = wider;
                std::vector<u32> out(static_cast<size_t>(c.ow) * c.oh);
                Filter filter(3);
                filter.render(mode, picture.data(), c.sw, c.sh, out.data(), c.ow, c.oh, c.ow, false, c.xo,
                              c.yo);
                return out;
            };
            const std::vector<u32> plain = render(false, false);
            for (const Loops& l : loops) {
                const std::vector<u32> wide = render(l.avx2, l.avx512);
                size_t first = 0;
                while (first < plain.size() && plain[first] == wide[first])
                    ++first;
                EXPECT_EQ(first, plain.size())
                    << l.name << (mode == crt::Mode::royale ? " royale " : " fast ") << c.sw << "x" << c.sh
                    << " to " << c.ow << "x" << c.oh << " at " << c.xo << "," << c.yo
                    << ": first difference at pixel " << first;
            }
        }
    }
}

// Where the host has AVX-512, the fast filter's output curve is worked out
// rather than looked up: the tables' build holds the fit against all 4097
// curve indices and keeps it only if each gives the table's entry, and for
// the sRGB curve it must, or the filter would quietly look every level up.
TEST(CrtReference, fast_curve_fit_is_kept_on_avx512_hosts) {
    if (!crt::use_avx512) GTEST_SKIP() << "this host has no AVX-512";
    Filter filter(1);
    std::vector<u32> picture(64 * 48, 0x808080), out(256 * 192);
    filter.render(crt::Mode::lottes, picture.data(), 64, 48, out.data(), 256, 192, 256, false, 0, 0);
    EXPECT_TRUE(filter.state().curve_fit.usable);
}
#endif

} // namespace
