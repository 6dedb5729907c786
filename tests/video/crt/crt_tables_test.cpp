// The filters' fixed tables and the per-key tables against their defined values.
#include <gtest/gtest.h>

#include "runtime/video/crt/crt_lottes.h"
#include "runtime/video/crt/crt_state.h"
#include "tests/video/crt/test_picture.h"
#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

using crt::Filter;
using crt::Mode;

// Builds the tables for one key by filtering a small grey picture.
const Filter::State& build(Filter& filter, Mode mode, int sw, int sh, int ow, int oh, int xo = 0,
                           int yo = 0) {
    const Frame source = crt_test::solid(sw, sh, 0x808080);
    std::vector<u32> output(static_cast<size_t>(ow) * oh);
    filter.render(mode, source.pixels.data(), sw, sh, output.data(), ow, oh, ow, false, xo, yo);
    // The reference points into the caller's filter: the filter must outlive it, and a later
    // render with another key changes what it shows.
    return filter.state();
}

TEST(CrtKernel, halation_and_bloom_kernels_keep_their_weights) {
    struct Case {
        float sigma;
        int radius;
        float weights[5];
    };
    const Case cases[] = {
        {crt::kHalationSigma, crt::kHalationRadius, {0.389826f, 0.241845f, 0.057748f, 0.005307f, 0.000188f}},
        {crt::kBloomSigma, crt::kBloomRadius, {0.229666f, 0.195191f, 0.119825f, 0.053133f, 0.017018f}},
    };
    for (const Case& c : cases) {
        const crt::Kernel k(c.sigma, c.radius);
        ASSERT_EQ(k.last, 4) << "sigma " << c.sigma;
        float total = k.k[0];
        for (int i = 0; i <= 4; ++i)
            EXPECT_NEAR(k.k[i], c.weights[i], 1e-6) << "sigma " << c.sigma << " tap " << i;
        // Each weight beyond the centre serves one tap on either side, hence the doubling. For
        // bloom: 0.229666 + 2 * (0.195191 + 0.119825 + 0.053133 + 0.017018) = 1. Another total
        // would brighten or dim whatever is blurred.
        for (int i = 1; i <= 4; ++i)
            total += 2.0f * k.k[i];
        EXPECT_NEAR(total, 1.0f, 1e-6);
    }
}

TEST(CrtKernel, horizontal_matches_the_clamped_sum_bit_for_bit) {
    // The middle of the row takes a vectorized path; it must give the very
    // bytes of the formula with repeated ends.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> level(0.0f, 2.0f);
    for (const crt::Kernel& k :
         {crt::Kernel(crt::kHalationSigma, crt::kHalationRadius), crt::Kernel(0.7f, 2)}) {
        // With last at 4 the halation kernel spans nine pixels. Below n = 9 no pixel has all its
        // neighbours, at 9 just x = 4 does, and at n = 1 each tap reads in[0].
        for (const int n : {1, 2, 3, 5, 8, 9, 10, 37, 1280}) {
            std::vector<crt::RGB> in(n), out(n);
            for (crt::RGB& p : in)
                p = {level(random), level(random), level(random)};
            k.horizontal(in.data(), out.data(), n);
            for (int x = 0; x < n; ++x) {
                crt::RGB want{k.k[0] * in[x].r, k.k[0] * in[x].g, k.k[0] * in[x].b};
                for (int j = 1; j <= k.last; ++j) {
                    const crt::RGB& a = in[std::min(x + j, n - 1)];
                    const crt::RGB& b = in[std::max(x - j, 0)];
                    // The comparison is exact, so this has to round as the kernel does: add the
                    // two neighbours, multiply once, sum from the centre outward. Another order
                    // can change the last bit.
                    want.r += k.k[j] * (a.r + b.r);
                    want.g += k.k[j] * (a.g + b.g);
                    want.b += k.k[j] * (a.b + b.b);
                }
                ASSERT_EQ(out[x].r, want.r) << "n " << n << " x " << x;
                ASSERT_EQ(out[x].g, want.g) << "n " << n << " x " << x;
                ASSERT_EQ(out[x].b, want.b) << "n " << n << " x " << x;
            }
        }
    }
}

TEST(CrtFastTables, horizontal_kernels_of_phase_zero_and_their_mirrors) {
    const crt::FastTables& t = crt::fast_tables();
    const float w3[3] = {0.366840f, 0.616948f, 0.016212f};
    const float w5[5] = {0.003397f, 0.365591f, 0.614849f, 0.016157f, 0.000007f};
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(t.w3[0][d], w3[d], 1e-6) << d;
    for (int d = 0; d < 5; ++d)
        EXPECT_NEAR(t.w5[0][d], w5[d], 1e-6) << d;
    // Phases 3 and 2 are phases 0 and 1 seen from the other side, so w3[3] must read 0.016212,
    // 0.616948, 0.366840.
    for (int d = 0; d < 3; ++d) {
        EXPECT_FLOAT_EQ(t.w3[3][d], t.w3[0][2 - d]);
        EXPECT_FLOAT_EQ(t.w3[2][d], t.w3[1][2 - d]);
    }
    for (int d = 0; d < 5; ++d) {
        EXPECT_FLOAT_EQ(t.w5[3][d], t.w5[0][4 - d]);
        EXPECT_FLOAT_EQ(t.w5[2][d], t.w5[1][4 - d]);
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(t.w3[k][0] + t.w3[k][1] + t.w3[k][2], 1.0f, 1e-6);
        EXPECT_NEAR(t.w5[k][0] + t.w5[k][1] + t.w5[k][2] + t.w5[k][3] + t.w5[k][4], 1.0f, 1e-6);
    }
}

TEST(CrtFastTables, beam_weights_at_row_centre_and_ends) {
    const crt::FastTables& t = crt::fast_tables();
    struct Case {
        int phase;
        float above, centre, below;
    };
    // The weights fit 2^(-8 d^2), with d the distance in rows to each row's centre. At phase 0 the
    // row above and the centre row are both half a row away, giving 2^-2 = 0.25, and the row below
    // is 1.5 away, giving 2^-18. Powers of two are exact in a float, so no tolerance is needed.
    const Case cases[] = {
        {0, 0.25f, 0.25f, 0x1p-18f},
        {64, 0x1p-8f, 1.0f, 0x1p-8f},
        {128, 0x1p-18f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.beam[c.phase][0], c.above) << c.phase;
        EXPECT_EQ(t.beam[c.phase][1], c.centre) << c.phase;
        EXPECT_EQ(t.beam[c.phase][2], c.below) << c.phase;
    }
}

TEST(CrtFilterTables, output_curves_are_srgb_for_fast_and_bt709_for_royale) {
    struct Case {
        Mode mode;
        int index;
        u8 value;
    };
    // Index i stands for linear light i / 4096. At 2048 sRGB gives about 187.5, so 188, and BT.709
    // about 179.9, so 180. Index 12 is on the straight foot of both curves: 12.92 * 12 / 4096 *
    // 255 = 9.65 against 4.5 * 12 / 4096 * 255 = 3.36, so 10 and 3.
    const Case cases[] = {
        {Mode::lottes, 0, 0},      {Mode::lottes, 12, 10},    {Mode::lottes, 100, 43},
        {Mode::lottes, 1000, 135}, {Mode::lottes, 2048, 188}, {Mode::lottes, 3000, 222},
        {Mode::lottes, 4096, 255}, {Mode::royale, 0, 0},      {Mode::royale, 12, 3},
        {Mode::royale, 100, 27},   {Mode::royale, 1000, 123}, {Mode::royale, 2048, 180},
        {Mode::royale, 3000, 218}, {Mode::royale, 4096, 255},
    };
    // Two filters, because one holds the tables of a single key at a time and f and r refer to
    // live state.
    Filter fast(1), royale(1);
    const Filter::State& f = build(fast, Mode::lottes, 32, 24, 64, 48);
    const Filter::State& r = build(royale, Mode::royale, 32, 24, 64, 48);
    for (const Case& c : cases) {
        const Filter::State& s = c.mode == Mode::lottes ? f : r;
        EXPECT_EQ(s.transfer[c.index], c.value)
            << "mode " << static_cast<int>(c.mode) << " index " << c.index;
    }
}

TEST(CrtFilterTables, beam_taps_per_output_row) {
    struct Tap {
        int row, sample, source_row, phase;
    };
    struct Case {
        int sh, ow, oh, samples;
        std::vector<Tap> taps;
    };
    // A sample lies at (row + (sample + 0.5) / samples) * sh / oh source rows; the fraction times
    // 128, rounded, is the phase. Row 0, sample 15 of the 200-row case: 0.96875 * 1.12 = 1.085, so
    // row 1 and 10.88, phase 11. At twice the height a quarter row comes off: row 0, sample 0 is
    // 0.03125 - 0.25 = -0.21875, phase 100 of row -1, and the row is held at 0.
    const Case cases[] = {
        // Four times the height: one tap per row.
        {224, 1280, 896, 1, {{0, 0, 0, 16}, {3, 0, 0, 112}, {4, 0, 1, 16}, {895, 0, 223, 112}}},
        // Exactly twice the height: sampled a quarter row higher, eight taps.
        {240, 640, 480, 8, {{0, 0, 0, 100}, {0, 7, 0, 28}, {1, 0, 0, 36}, {479, 7, 239, 92}}},
        // Smaller than the source: sixteen taps.
        {224, 300, 200, 16, {{0, 0, 0, 4}, {0, 15, 1, 11}, {100, 3, 112, 31}, {199, 15, 223, 124}}},
    };
    for (const Case& c : cases) {
        Filter filter(1);
        const Filter::State& s = build(filter, Mode::lottes, 320, c.sh, c.ow, c.oh);
        ASSERT_EQ(s.samples, c.samples) << c.sh << " to " << c.oh;
        ASSERT_EQ(s.taps.size(), static_cast<size_t>(c.oh) * c.samples);
        for (const Tap& t : c.taps) {
            const crt::BeamTap& got = s.taps[static_cast<size_t>(t.row) * c.samples + t.sample];
            EXPECT_EQ(got.row, t.source_row)
                << c.sh << " to " << c.oh << " row " << t.row << " sample " << t.sample;
            EXPECT_EQ(got.phase, t.phase)
                << c.sh << " to " << c.oh << " row " << t.row << " sample " << t.sample;
        }
    }
}

TEST(CrtFilterTables, fast_groups_and_input_curve) {
    struct Case {
        int ow, oh, xo;
        int g, n, count;
        std::vector<std::array<i32, 3>> groups; // group, first column, second column
    };
    // A group is g window columns sharing n samples. With offset 1 the output covers window
    // columns 1 to 1280, so a 321st group exists for the last of them; its samples fall past
    // source column 319 and are marked -1. At 300 wide each column is its own group with one
    // sample, which leaves the second entry at -1.
    const Case cases[] = {
        {1280, 896, 0, 4, 2, 320, {{0, 0, 0}, {1, 1, 1}, {319, 319, 319}}},
        {1280, 896, 1, 4, 2, 321, {{0, 0, 0}, {1, 1, 1}, {319, 319, 319}, {320, -1, -1}}},
        {300, 200, 0, 1, 1, 300, {{0, 0, -1}, {1, 1, -1}, {299, 319, -1}}},
    };
    for (const Case& c : cases) {
        Filter filter(1);
        const Filter::State& s = build(filter, Mode::lottes, 320, 224, c.ow, c.oh, c.xo, 0);
        EXPECT_EQ(s.group_columns, c.g) << c.ow;
        EXPECT_EQ(s.group_samples, c.n) << c.ow;
        ASSERT_EQ(static_cast<int>(s.groups.size()), c.count) << c.ow;
        for (const auto& [i, first, second] : c.groups) {
            EXPECT_EQ(s.groups[i][0], first) << c.ow << " offset " << c.xo << " group " << i;
            EXPECT_EQ(s.groups[i][1], second) << c.ow << " offset " << c.xo << " group " << i;
        }
        // The index is a sum of n channel bytes, so it runs from 0 to n * 255 with both ends
        // included.
        ASSERT_EQ(static_cast<int>(s.linear.size()), c.n * 255 + 1);
        EXPECT_EQ(s.linear.front(), 0.0f);
        EXPECT_FLOAT_EQ(s.linear.back(), 1.0f);
        if (c.n == 2) {
            // Averaging comes before decoding: (0 + 255) / 2 is 0.5 as a coded value, which sRGB
            // decodes to 0.214. Decoding first would give 0.5.
            EXPECT_NEAR(s.linear[255], 0.214041f, 1e-6); // the average of black and white
        }
        EXPECT_EQ(s.h3.height, 224 + 2);
    }
}

TEST(CrtRoyaleTables, beam_profile_values) {
    struct Case {
        int d, level;
        float value;
    };
    const Case cases[] = {
        {0, 0, 0.0f},           {0, 765, 1.0f},         {64, 765, 0.0f},        {0, 382, 0.39037228f},
        {32, 382, 0.05083089f}, {16, 600, 0.65655714f}, {48, 765, 0.00488759f}, {8, 100, 0.04319832f},
        {24, 765, 0.66080159f}, {40, 300, 0.00782014f},
    };
    Filter filter(1);
    const Filter::State& s = build(filter, Mode::royale, 32, 24, 64, 48);
    for (const Case& c : cases)
        EXPECT_NEAR(s.profile[c.d][c.level], c.value, 1e-6) << c.d << ", " << c.level;
    // Level 0 must give nothing at any distance, or a black picture would not come out black.
    for (int d = 0; d < crt::kProfileRows; ++d)
        EXPECT_EQ(s.profile[d][0], 0.0f) << "black spills at " << d;
}

TEST(CrtRoyaleTables, column_table_for_a_1280_by_960_window) {
    Filter filter(1);
    const Filter::State& s = build(filter, Mode::royale, 320, 240, 1280, 960);
    ASSERT_EQ(s.columns.size(), 1280u);
    // The diagonal is sqrt(1280^2 + 960^2) = 1600. Each tile cell covers 4 by 4 window pixels,
    // hence 320 by 240 cells.
    EXPECT_FLOAT_EQ(s.diagonal, 1600.0f);
    EXPECT_EQ(s.halo_weight, 0.39020729f);
    EXPECT_EQ(s.tile.width, 320);
    EXPECT_EQ(s.tile.height, 240);
    EXPECT_EQ(s.row_sets.size(), 1u);

    const crt::RoyaleColumn& first = s.columns[0];
    EXPECT_EQ(first.source_left, 0);
    EXPECT_EQ(first.source_centre, 0);
    EXPECT_EQ(first.source_right, 0);
    EXPECT_EQ(s.columns[4].source_left, 0);
    EXPECT_EQ(s.columns[4].source_centre, 1);
    EXPECT_EQ(s.columns[1279].source_right, 319);

    // Even window columns carry the full mask, odd ones next to nothing.
    EXPECT_EQ(s.columns[100].mask, 1.0f);
    EXPECT_NEAR(s.columns[101].mask, 1.7535e-6f, 1e-9f);

    // The border ramp: above 0 within 16 columns of either side.
    EXPECT_FLOAT_EQ(first.edge, 0.96875f);
    // The ramp is 1 - (x + 0.5) / 16: 0.96875 at column 0, 0.03125 at 15 and 0 from 16 on. It
    // mirrors at the right, where 1264 is the 16th column from the end.
    EXPECT_GT(s.columns[15].edge, 0.0f);
    EXPECT_EQ(s.columns[16].edge, 0.0f);
    EXPECT_EQ(s.columns[1263].edge, 0.0f);
    EXPECT_GT(s.columns[1264].edge, 0.0f);

    // Tile columns, clamped at both ends.
    EXPECT_EQ(first.tile_left, 0);
    EXPECT_EQ(first.tile_right, 0);
    // A column's place among tile centres is (x + 0.5) / 4 - 0.5. Column 0 gives -0.375, so 0.625
    // of the way from cell -1, held at 0, to cell 0. Column 2 gives 0.125, and column 1279 gives
    // 319.375, whose right cell 320 is held at 319.
    EXPECT_FLOAT_EQ(first.tile_frac, 0.625f);
    EXPECT_EQ(s.columns[2].tile_left, 0);
    EXPECT_EQ(s.columns[2].tile_right, 1);
    EXPECT_FLOAT_EQ(s.columns[2].tile_frac, 0.125f);
    EXPECT_EQ(s.columns[1279].tile_left, 319);
    EXPECT_EQ(s.columns[1279].tile_right, 319);
}

TEST(CrtRoyaleTables, offsets_shift_the_mask_and_the_tile_grid) {
    Filter filter(1);
    const Filter::State& s = build(filter, Mode::royale, 320, 240, 1280, 960, 5, 6);
    EXPECT_LT(s.columns[0].mask, 1e-5f); // window column 5 is odd
    EXPECT_EQ(s.columns[1].mask, 1.0f);
    // The cells are fixed to the window, so the output begins inside one, at 5 % 4 = 1 and 6 % 4 =
    // 2.
    EXPECT_EQ(s.tile_x0, 1);
    EXPECT_EQ(s.tile_y0, 2);
    // Partly covered cells count whole, hence the + 3: 1281 / 4 rounds up to 321 and 962 / 4 to
    // 241.
    EXPECT_EQ(s.tile.width, (1 + 1280 + 3) / 4);
    EXPECT_EQ(s.tile.height, (2 + 960 + 3) / 4);
}

TEST(CrtRoyaleTables, stripes_split_the_rows_evenly) {
    // Stripe i runs from its own begin up to the begin of i + 1, so the index equal to the count
    // must give the total. 224 * 2 / 3 rounds down to 149, and the stripes hold 74, 75 and 75
    // rows.
    EXPECT_EQ(crt::stripe_begin(224, 0, 3), 0);
    EXPECT_EQ(crt::stripe_begin(224, 1, 3), 74);
    EXPECT_EQ(crt::stripe_begin(224, 2, 3), 149);
    EXPECT_EQ(crt::stripe_begin(224, 3, 3), 224);
}

// A block's kept beam rows, asked for in turn (rows 1 and 2 of a window four
// times the picture share their beam, as do rows 0 and 3): whichever row drew
// a beam, and for whichever classes, each answer holds the asked row's own
// beam over the classes asked, also after more rows than are kept. The asks
// of one group share their held entries, as a tile row's four do, and each
// answer is checked when its group ends: the last group's rows are below
// every row kept, whose entries go first.
TEST(CrtRoyaleTables, kept_beam_rows_hold_each_rows_beam_over_the_classes_asked) {
    Filter filter(1);
    const Frame card = crt_test::test_card(320, 240);
    std::vector<u32> output(1280 * 960);
    filter.render(Mode::royale, card.pixels.data(), 320, 240, output.data(), 1280, 960, 1280, false, 0, 0);
    const Filter::State& s = filter.state();
    const int n = static_cast<int>(s.classes.size());
    ASSERT_EQ(s.beam_key[1], s.beam_key[2]);
    ASSERT_EQ(s.beam_key[0], s.beam_key[3]);
    ASSERT_NE(s.beam_key[0], s.beam_key[1]);
    const std::set<i32> behind = {s.beam_key[0], s.beam_key[1], s.beam_key[4], s.beam_key[5]};
    // The last group asks for rows 4, 0, 5 and 1. With four different keys none of those asks can
    // be answered from another's entry, so four have to be held at once.
    ASSERT_EQ(behind.size(), 4u);

    crt::BloomRows b = s.row_sets[0];
    // NaN equals nothing, so a class handed out without having been drawn fails the comparison
    // below.
    std::fill(b.beam_rows.begin(), b.beam_rows.end(), NAN);
    // Has to go with the fill: entries left by the render would otherwise still count as kept and
    // be handed out with NaN inside.
    b.forget_beam_rows();
    struct Ask {
        int y, lo, hi;
    };
    // Row 1 draws classes 10 to 50; row 2 has the same beam but asks for all classes, so the kept
    // part is not enough. Row 3 then asks for less than row 0 drew, and the last two asks return
    // to the beam of rows 1 and 2.
    std::vector<std::vector<Ask>> groups = {{{1, 10, 50}}, {{2, 0, n}}, {{0, 0, n}}, {{3, 100, 200}},
                                            {{5, 0, n}},   {{2, 300, 400}}, {{1, 40, 90}}};
    // Rows of another beam each, more than are kept, then the first again.
    for (int j = 0; j <= crt::BloomRows::kBeamRows; ++j)
        groups.push_back({{8 + 4 * j, 0, n}});
    groups.push_back({{1, 0, n}});
    groups.push_back({{4, 0, n}, {0, 0, n}, {5, 0, n}, {1, 0, n}});
    std::vector<float> want(3 * (static_cast<size_t>(n) + 8));
    for (const std::vector<Ask>& group : groups) {
        // Shared by the asks of one group and cleared for the next. It keeps a later ask from
        // overwriting an entry that an earlier pointer in got still refers to.
        u32 held = 0;
        std::vector<const float*> got;
        for (const Ask& a : group)
            got.push_back(s.block_beam(b, a.y, a.lo, a.hi, held));
        for (size_t g = 0; g < group.size(); ++g) {
            const Ask& a = group[g];
            // Drawn afresh for the asked row itself, since the kept answer may come from another
            // row with the same key and must still match exactly.
            s.class_beam(a.y, want.data(), 0, n);
            int wrong = 0;
            for (int c = 0; c < 3; ++c) {
                for (int k = a.lo; k < a.hi && wrong < 3; ++k) {
                    // The three channels lie one after another, n floats apart, and k counts from
                    // class 0 rather than from lo.
                    const size_t i = static_cast<size_t>(c) * n + k;
                    if (got[g][i] == want[i]) continue;
                    ADD_FAILURE() << "row " << a.y << " classes " << a.lo << "-" << a.hi << ": channel " << c
                                  << " class " << k << " is " << got[g][i] << ", not " << want[i];
                    ++wrong;
                }
            }
        }
    }
}

} // namespace
