// The royale filter: a brightness-dependent beam per scan line, an aperture
// mask with gain, halation of the light pushed past white, a wide bloom from a
// quarter-resolution copy, a rounded dark border and BT.709 output.
#include "runtime/video/crt/crt_math.h"
#include "runtime/video/crt/crt_state.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace crt {

namespace {

int floor_mod(int v, int m) {
    const int r = v % m;
    return r < 0 ? r + m : r;
}

// The tile row at output row y, interpolated between the two nearest tile rows;
// each tile is written four times over, once for each output column it spans,
// so that spreading it to the columns is a flat walk.
CRT_WIDE void fill_tile_row(const Plane& plane, int y, int y0, RGB* out) {
    const float f = (y + y0 + 0.5f) * 0.25f - 0.5f;
    const float g = std::floor(f);
    const int gi = static_cast<int>(g);
    const float t = f - g;
    const RGB* a = plane.row(std::clamp(gi, 0, plane.height - 1));
    const RGB* b = plane.row(std::clamp(gi + 1, 0, plane.height - 1));
    for (int x = 0; x < plane.width; ++x) {
        const RGB v{lerp(a[x].r, b[x].r, t), lerp(a[x].g, b[x].g, t), lerp(a[x].b, b[x].b, t)};
        for (int j = 0; j < 4; ++j)
            out[4 * x + j] = v;
    }
}

#ifdef CRT_AVX2
// Eight colours from a vector of each channel, as 24 interleaved floats.
[[gnu::target("avx2"), gnu::always_inline]] inline void store_interleaved(float* o, __m256 r, __m256 g, __m256 b) {
    const __m256i pix0 = _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2);
    const __m256i pix1 = _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5);
    const __m256i pix2 = _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
    _mm256_storeu_ps(o, _mm256_blend_ps(_mm256_blend_ps(_mm256_permutevar8x32_ps(r, pix0),
                                                        _mm256_permutevar8x32_ps(g, pix0), 0x92),
                                        _mm256_permutevar8x32_ps(b, pix0), 0x24));
    _mm256_storeu_ps(o + 8, _mm256_blend_ps(_mm256_blend_ps(_mm256_permutevar8x32_ps(r, pix1),
                                                            _mm256_permutevar8x32_ps(g, pix1), 0x24),
                                            _mm256_permutevar8x32_ps(b, pix1), 0x49));
    _mm256_storeu_ps(o + 16, _mm256_blend_ps(_mm256_blend_ps(_mm256_permutevar8x32_ps(r, pix2),
                                                             _mm256_permutevar8x32_ps(g, pix2), 0x49),
                                             _mm256_permutevar8x32_ps(b, pix2), 0x92));
}

// A one-sample beam row straight from its source row, eight columns at a
// time: the three columns' channel sums, each channel's profile value by its
// sum, then the three interleaved.
[[gnu::target("avx2")]] int source_row_avx2(const u32* src, const RoyaleColumn* columns, const float* profile,
                                           RGB* out, int n) {
    static_assert(offsetof(RoyaleColumn, source_left) == 0 && offsetof(RoyaleColumn, source_centre) == 4 &&
                  offsetof(RoyaleColumn, source_right) == 8);
    const __m256i stride = _mm256_setr_epi32(0, 8, 16, 24, 32, 40, 48, 56); // RoyaleColumn is eight words
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const int* src_words = reinterpret_cast<const int*>(src);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const int* c = reinterpret_cast<const int*>(columns + x);
        const __m256i a = _mm256_i32gather_epi32(src_words, _mm256_i32gather_epi32(c, stride, 4), 4);
        const __m256i m = _mm256_i32gather_epi32(src_words, _mm256_i32gather_epi32(c + 1, stride, 4), 4);
        const __m256i d = _mm256_i32gather_epi32(src_words, _mm256_i32gather_epi32(c + 2, stride, 4), 4);
        const __m128i s16 = _mm_cvtsi32_si128(16), s8 = _mm_cvtsi32_si128(8);
        const __m256i r = _mm256_add_epi32(_mm256_add_epi32(_mm256_and_si256(_mm256_srl_epi32(a, s16), byte),
                                                            _mm256_and_si256(_mm256_srl_epi32(m, s16), byte)),
                                           _mm256_and_si256(_mm256_srl_epi32(d, s16), byte));
        const __m256i g = _mm256_add_epi32(_mm256_add_epi32(_mm256_and_si256(_mm256_srl_epi32(a, s8), byte),
                                                            _mm256_and_si256(_mm256_srl_epi32(m, s8), byte)),
                                           _mm256_and_si256(_mm256_srl_epi32(d, s8), byte));
        const __m256i b = _mm256_add_epi32(_mm256_add_epi32(_mm256_and_si256(a, byte), _mm256_and_si256(m, byte)),
                                           _mm256_and_si256(d, byte));
        store_interleaved(&out[x].r, _mm256_i32gather_ps(profile, r, 4), _mm256_i32gather_ps(profile, g, 4),
                          _mm256_i32gather_ps(profile, b, 4));
    }
    return x;
}

// The halation's vertical nine taps and the bloom blend of one output row,
// eight floats at a time; returns the floats done.
[[gnu::target("avx2")]] int halo_bloom_avx2(const float* const* up, const float* const* down, const float* centre,
                                           const float* direct, const float* spread, const float* k, float* colour,
                                           int n) {
    const __m256 k0 = _mm256_set1_ps(k[0]), k1 = _mm256_set1_ps(k[1]), k2 = _mm256_set1_ps(k[2]);
    const __m256 k3 = _mm256_set1_ps(k[3]), k4 = _mm256_set1_ps(k[4]);
    const __m256 half = _mm256_set1_ps(0.5f), blend = _mm256_set1_ps(0.075f);
    const float *u1 = up[0], *u2 = up[1], *u3 = up[2], *u4 = up[3];
    const float *d1 = down[0], *d2 = down[1], *d3 = down[2], *d4 = down[3];
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256 v = _mm256_add_ps(_mm256_mul_ps(k0, _mm256_loadu_ps(centre + i)),
                                 _mm256_mul_ps(k1, _mm256_add_ps(_mm256_loadu_ps(u1 + i), _mm256_loadu_ps(d1 + i))));
        v = _mm256_add_ps(v, _mm256_mul_ps(k2, _mm256_add_ps(_mm256_loadu_ps(u2 + i), _mm256_loadu_ps(d2 + i))));
        v = _mm256_add_ps(v, _mm256_mul_ps(k3, _mm256_add_ps(_mm256_loadu_ps(u3 + i), _mm256_loadu_ps(d3 + i))));
        v = _mm256_add_ps(v, _mm256_mul_ps(k4, _mm256_add_ps(_mm256_loadu_ps(u4 + i), _mm256_loadu_ps(d4 + i))));
        const __m256 s = _mm256_add_ps(_mm256_loadu_ps(direct + i), v);
        const __m256 b = _mm256_sub_ps(_mm256_mul_ps(half, _mm256_loadu_ps(spread + i)), s);
        _mm256_storeu_ps(colour + i, _mm256_add_ps(s, _mm256_mul_ps(b, blend)));
    }
    return i;
}

// Tiles [begin, end) of a tile row whose sixteen beam cells are all inside the
// picture, eight tiles at a time (the rest are left to the caller); each sum
// takes its cells in the same order as one tile at a time.
[[gnu::target("avx2")]] int tile_row_avx2(const RGB* const* src, RGB* out, int begin, int end, int x0) {
    static constexpr float w[4] = {1.0f, 2.0f, 2.0f, 1.0f};
    const __m256i lanes = _mm256_setr_epi32(0, 12, 24, 36, 48, 60, 72, 84);
    int tx = begin;
    for (; tx + 8 <= end; tx += 8) {
        float sums[3][8];
        for (int c = 0; c < 3; ++c) {
            __m256 acc = _mm256_setzero_ps();
            for (int i = 0; i < 4; ++i) {
                const float* row = &src[i][4 * tx - x0].r + c;
                for (int j = 0; j < 4; ++j) {
                    const __m256 p = _mm256_i32gather_ps(row + 3 * j, lanes, 4);
                    acc = _mm256_add_ps(acc, _mm256_mul_ps(_mm256_set1_ps(w[i] * w[j]), p));
                }
            }
            _mm256_storeu_ps(sums[c], _mm256_mul_ps(_mm256_set1_ps(1.0f / 36.0f), acc));
        }
        for (int l = 0; l < 8; ++l)
            out[tx + l] = {sums[0][l], sums[1][l], sums[2][l]};
    }
    return tx;
}
#endif

} // namespace

void Filter::State::build_profile() {
    // The beam's shape is the same for every key, so one build serves the state's life.
    constexpr int kLevels = 1024;
    std::vector<double> alpha(kLevels), beta(kLevels), scale(kLevels);
    for (int k = 1; k < kLevels; ++k) {
        const double x = (k - 0.5) / 1024.0;
        alpha[k] = std::sqrt(2.0) * (0.2 + (0.3 - 0.2) * std::pow(x, 0.333333));
        beta[k] = 1.0 + (3.0 - 1.0) * std::pow(x, 0.25);
        const double s = 1.0 / beta[k];
        const double gamma = (0.81091193096 + 0.48083546051 / (s + 1.0)) *
                             std::pow((s + 0.5 + 1.12906830989) / std::numbers::e, s + 0.5) / s;
        scale[k] = x * beta[k] / (2.0 * alpha[k] * gamma);
    }
    float level_table[kLevels];
    for (int d = 0; d < kProfileRows; ++d) {
        const double l = d / 64.0;
        level_table[0] = 0.0f;
        for (int k = 1; k < kLevels; ++k) {
            const float value = std::clamp(
                static_cast<float>(scale[k] * std::exp(-std::pow(l / alpha[k], beta[k]))), 0.0f, 1.0f);
            level_table[k] = std::lround(value * 1023.0f) / 1023.0f;
        }
        for (int j = 0; j < kProfileLevels; ++j) {
            const float u = j / 765.0f;
            const float y = u < 0.081f ? u / 4.5f : std::pow((u + 0.099f) / 1.099f, 2.2222223f);
            const float w = y * 1024.0f - 0.5f;
            const float v = std::floor(w);
            const int vi = static_cast<int>(v);
            const float lo = level_table[std::clamp(vi, 0, kLevels - 1)];
            const float hi = level_table[std::clamp(vi + 1, 0, kLevels - 1)];
            profile[d][j] = lo + (w - v) * (hi - lo);
        }
    }
    profile_built = true;
}

void Filter::State::setup_royale() {
    const int sw = key.source_width;
    const int sh = key.source_height;
    const int ow = key.output_width;
    const int oh = key.output_height;
    tile_x0 = floor_mod(key.x_offset, 4);
    tile_y0 = floor_mod(key.y_offset, 4);
    const int tiles_x = (tile_x0 + ow + 3) / 4;
    const int tiles_y = (tile_y0 + oh + 3) / 4;
    tile.resize(tiles_x, tiles_y);
    bloom.resize(tiles_x, tiles_y);
    bloom_scratch.resize(tiles_x, tiles_y);
    beam.resize(ow, oh);
    sums.assign(static_cast<size_t>(sh) * ow, ChannelSums{});

    if (!profile_built) build_profile();

    halation = Kernel(kHalationSigma, kHalationRadius);
    const size_t ring = static_cast<size_t>(2 * halation.last + 1);
    stripes.resize(static_cast<size_t>(pool.worker_threads()) + 1);
    for (BloomRows& b : stripes) {
        b.diffuse_row.assign(ow, RGB{});
        b.blurred_ring.assign(ring * ow, RGB{});
        b.direct_ring.assign(ring * ow, RGB{});
        b.vertical_sum.assign(ow, RGB{});
        b.tile_row.assign(4 * static_cast<size_t>(tiles_x), RGB{});
        b.column_tiles.assign(ow, RGB{});
    }
    halo_weight = kHaloWeight;

    diagonal = std::hypot(static_cast<float>(ow), static_cast<float>(oh));
    const float dark_gain = 1.0f / (std::exp(0.2f) - 1.0f);
    auto source_column = [&](int j) {
        return std::min(static_cast<int>(std::trunc((j + 0.5) * sw / ow)), sw - 1);
    };
    columns.resize(ow);
    for (int x = 0; x < ow; ++x) {
        RoyaleColumn& c = columns[x];
        c.source_left = source_column(std::max(x - 1, 0));
        c.source_centre = source_column(x);
        c.source_right = source_column(std::min(x + 1, ow - 1));
        const float a = (x + key.x_offset + 0.5f) * 0.5f - 0.25f;
        const float n = std::exp(50.0f * (std::fabs(1.0f - 2.0f * (a - std::floor(a))) - 0.5f));
        c.mask = std::sqrt(n / (dark_gain + n));
        const float v = (x + 0.5f) / ow;
        c.edge = std::max(1.0f - (ow / diagonal) * std::min(v, 1.0f - v) / 0.01f, 0.0f);
        const float w = (x + tile_x0 + 0.5f) * 0.25f - 0.5f;
        const float g = std::floor(w);
        const int gi = static_cast<int>(g);
        c.tile_left = std::clamp(gi, 0, tiles_x - 1);
        c.tile_right = std::clamp(gi + 1, 0, tiles_x - 1);
        c.tile_frac = w - g;
    }
    // The border ramp falls towards the middle from both sides, so the columns
    // it touches are a run at each end.
    edge_left = 0;
    while (edge_left < ow && columns[edge_left].edge > 0.0f)
        ++edge_left;
    edge_right = ow;
    while (edge_right > edge_left && columns[edge_right - 1].edge > 0.0f)
        --edge_right;
    // Columns between two unclamped tiles, at the usual place: the flat part of
    // spread_tiles.
    auto flat = [&](int x) {
        const RoyaleColumn& c = columns[x];
        return c.tile_right == c.tile_left + 1 && 4 * c.tile_left - tile_x0 + 2 <= x &&
               x <= 4 * c.tile_left - tile_x0 + 5;
    };
    spread_lo = 0;
    while (spread_lo < ow && !flat(spread_lo))
        ++spread_lo;
    spread_hi = spread_lo;
    while (spread_hi < ow && flat(spread_hi))
        ++spread_hi;
    tile_frac_row.resize(3 * static_cast<size_t>(ow));
    for (int x = 0; x < ow; ++x) {
        for (int c = 0; c < 3; ++c)
            tile_frac_row[3 * x + c] = columns[x].tile_frac;
    }
    mask_gain.resize(3 * static_cast<size_t>(ow));
    for (int x = 0; x < ow; ++x) {
        const float l = columns[x].mask * kRoyaleMaskGain;
        mask_gain[3 * x] = l;
        mask_gain[3 * x + 1] = l;
        mask_gain[3 * x + 2] = l;
    }
}

void Filter::State::prepare_royale(const u32* source) {
    const int sw = key.source_width;
    const int sh = key.source_height;
    const int ow = key.output_width;
    const int oh = key.output_height;

    // With one sample per row and AVX2, the beam rows sum their source
    // columns themselves, four times the work of the sums plane but without
    // its stores and loads.
    bool direct = false;
#ifdef CRT_AVX2
    direct = use_avx2 && samples == 1;
#endif
    if (!direct) rows(sh, [&](int first, int end) {
        for (int v = first; v < end; ++v) {
            const u32* src = source + static_cast<size_t>(v) * sw;
            ChannelSums* out = &sums[static_cast<size_t>(v) * ow];
            for (int x = 0; x < ow; ++x) {
                const RoyaleColumn& c = columns[x];
                const u32 a = src[c.source_left], b = src[c.source_centre], d = src[c.source_right];
                out[x].r = static_cast<u16>(((a >> 16) & 0xFF) + ((b >> 16) & 0xFF) + ((d >> 16) & 0xFF));
                out[x].g = static_cast<u16>(((a >> 8) & 0xFF) + ((b >> 8) & 0xFF) + ((d >> 8) & 0xFF));
                out[x].b = static_cast<u16>((a & 0xFF) + (b & 0xFF) + (d & 0xFF));
            }
        }
    });

    const float tap_count = static_cast<float>(samples);
    auto beam_row = [&](int y) {
        const BeamTap* row_taps = &taps[static_cast<size_t>(y) * samples];
        RGB* out = beam.row(y);
        if (samples == 1) {
            // The average of one tap is the tap itself (x / 1 is exact).
            const ChannelSums* s = &sums[static_cast<size_t>(row_taps[0].row) * ow];
            const float* p = profile[std::abs(row_taps[0].phase - 64)];
            int x = 0;
#ifdef CRT_AVX2
            if (direct) {
                const u32* src = source + static_cast<size_t>(row_taps[0].row) * sw;
                x = source_row_avx2(src, columns.data(), p, out, ow);
                for (; x < ow; ++x) {
                    const RoyaleColumn& c = columns[x];
                    const u32 a = src[c.source_left], m = src[c.source_centre], d = src[c.source_right];
                    out[x] = {p[((a >> 16) & 0xFF) + ((m >> 16) & 0xFF) + ((d >> 16) & 0xFF)],
                              p[((a >> 8) & 0xFF) + ((m >> 8) & 0xFF) + ((d >> 8) & 0xFF)],
                              p[(a & 0xFF) + (m & 0xFF) + (d & 0xFF)]};
                }
                return;
            }
#endif
            for (; x < ow; ++x)
                out[x] = {p[s[x].r], p[s[x].g], p[s[x].b]};
            return;
        }
        for (int x = 0; x < ow; ++x) {
            RGB acc;
            for (int j = 0; j < samples; ++j) {
                const ChannelSums& s = sums[static_cast<size_t>(row_taps[j].row) * ow + x];
                const float* p = profile[std::abs(row_taps[j].phase - 64)];
                acc.r += p[s.r];
                acc.g += p[s.g];
                acc.b += p[s.b];
            }
            out[x] = {acc.r / tap_count, acc.g / tap_count, acc.b / tap_count};
        }
    };

    // The beam plane and the tile plane in one pass: the four beam rows under a
    // tile row (clamped ones included) belong to that tile row alone, so each
    // job draws them and reduces them while they are still in the cache.
    const int x0 = tile_x0;
    const int y0 = tile_y0;
    rows(tile.height, [&](int first, int end) {
        static constexpr float w[4] = {1.0f, 2.0f, 2.0f, 1.0f};
        for (int ty = first; ty < end; ++ty) {
            for (int y = std::max(4 * ty - y0, 0); y <= std::min(4 * ty - y0 + 3, oh - 1); ++y)
                beam_row(y);
            const RGB* src[4];
            for (int i = 0; i < 4; ++i)
                src[i] = beam.row(std::clamp(4 * ty - y0 + i, 0, oh - 1));
            RGB* out = tile.row(ty);
            auto tile_at = [&](int tx) {
                int cx[4];
                for (int j = 0; j < 4; ++j)
                    cx[j] = std::clamp(4 * tx - x0 + j, 0, ow - 1);
                RGB acc;
                for (int i = 0; i < 4; ++i) {
                    for (int j = 0; j < 4; ++j) {
                        const float wij = w[i] * w[j];
                        const RGB& p = src[i][cx[j]];
                        acc.r += wij * p.r;
                        acc.g += wij * p.g;
                        acc.b += wij * p.b;
                    }
                }
                out[tx] = {(1.0f / 36.0f) * acc.r, (1.0f / 36.0f) * acc.g, (1.0f / 36.0f) * acc.b};
            };
            // Tiles whose four columns lie inside the picture: [inner_lo, inner_hi).
            const int inner_lo = std::min((x0 + 3) / 4, tile.width);
            const int inner_hi = std::max(std::min((ow - 4 + x0) / 4 + 1, tile.width), inner_lo);
            int tx = 0;
            for (; tx < inner_lo; ++tx)
                tile_at(tx);
#ifdef CRT_AVX2
            if (use_avx2 && ow >= 4) tx = tile_row_avx2(src, out, inner_lo, inner_hi, x0);
#endif
            for (; tx < tile.width; ++tx)
                tile_at(tx);
        }
    });

    rows(tile.height, [&](int first, int end) {
        const Kernel& k = bloom_kernel;
        const int last_row = tile.height - 1;
        for (int ty = first; ty < end; ++ty) {
            RGB* scratch = bloom_scratch.row(ty);
            const RGB* centre = tile.row(ty);
            for (int tx = 0; tx < tile.width; ++tx) {
                scratch[tx] = {k.k[0] * centre[tx].r, k.k[0] * centre[tx].g, k.k[0] * centre[tx].b};
            }
            for (int i = 1; i <= k.last; ++i) {
                const RGB* up = tile.row(std::clamp(ty - i, 0, last_row));
                const RGB* down = tile.row(std::clamp(ty + i, 0, last_row));
                const float ki = k.k[i];
                for (int tx = 0; tx < tile.width; ++tx) {
                    scratch[tx].r += ki * (up[tx].r + down[tx].r);
                    scratch[tx].g += ki * (up[tx].g + down[tx].g);
                    scratch[tx].b += ki * (up[tx].b + down[tx].b);
                }
            }
            k.horizontal(scratch, bloom.row(ty), tile.width);
        }
    });
}

void Filter::State::royale(const u32* source, u32* output, int pitch) {
    prepare_royale(source);
    rows(static_cast<int>(stripes.size()), [&](int first, int end) {
        for (int s = first; s < end; ++s)
            bloom_stripe(s, output, pitch);
    });
}

CRT_WIDE void Filter::State::bloom_stripe(int stripe, u32* output, int pitch) {
    const int ow = key.output_width;
    const int oh = key.output_height;
    const int count = static_cast<int>(stripes.size());
    const int m = stripe_begin(oh, stripe, count);
    const int o = stripe_begin(oh, stripe + 1, count);
    if (m >= o) return;
    BloomRows& b = stripes[stripe];
    const int r = halation.last;
    const int ring = 2 * r + 1;
    auto slot = [&](int i) { return static_cast<size_t>(floor_mod(i, ring)) * ow; };
    const float gain = halo_weight == 1.0f ? 1e6f : 1.0f / (1.0f - halo_weight);
    const float halo = halo_weight;
    const int n = 3 * ow; // rows are walked as flat floats so that the loops vectorize
    const float* mask = mask_gain.data();
    const float* spread = &b.column_tiles[0].r;
    float* diffuse = &b.diffuse_row[0].r;
    float* vertical = &b.vertical_sum[0].r;

    for (int i = m - r; i < o + r; ++i) {
        // Rows beyond the picture repeat its first and last rows.
        const int e = std::clamp(i, 0, oh - 1);
        fill_tile_row(tile, e, tile_y0, b.tile_row.data());
        spread_tiles(b.tile_row.data(), b.column_tiles.data());
        const float* lit = &beam.row(e)[0].r;
        float* direct = &b.direct_ring[slot(i)].r;
        for (int k = 0; k < n; ++k) {
            const float q = mask[k] * lit[k];
            const float e_c =
                clamp_of(gain * (q + max_of(0.5f * spread[k] - halo * q, 0.0f) - 1.0f), 0.0f, q);
            diffuse[k] = static_cast<float>(0.6 * e_c + 0.4 * q);
            direct[k] = q - diffuse[k];
        }
        halation.horizontal(b.diffuse_row.data(), &b.blurred_ring[slot(i)], ow);

        const int y = i - r;
        if (y < m) continue;

        const float* hk = halation.k.data();
        const float* centre = &b.blurred_ring[slot(y)].r;
        const float* direct_y = &b.direct_ring[slot(y)].r;
        float* colour = vertical; // each cell is read once, then overwritten
        // The bloom row first: the wide loop sums the halation and blends in
        // the bloom in one walk.
        fill_tile_row(bloom, y, tile_y0, b.tile_row.data());
        spread_tiles(b.tile_row.data(), b.column_tiles.data());
        int done = 0;
#ifdef CRT_AVX2
        if (use_avx2 && r == 4) {
            const float* up[4];
            const float* down[4];
            for (int j = 0; j < 4; ++j) {
                up[j] = &b.blurred_ring[slot(y - j - 1)].r;
                down[j] = &b.blurred_ring[slot(y + j + 1)].r;
            }
            done = halo_bloom_avx2(up, down, centre, direct_y, spread, hk, colour, n);
        }
#endif
        if (r == 4) {
            const float* u1 = &b.blurred_ring[slot(y - 1)].r;
            const float* u2 = &b.blurred_ring[slot(y - 2)].r;
            const float* u3 = &b.blurred_ring[slot(y - 3)].r;
            const float* u4 = &b.blurred_ring[slot(y - 4)].r;
            const float* d1 = &b.blurred_ring[slot(y + 1)].r;
            const float* d2 = &b.blurred_ring[slot(y + 2)].r;
            const float* d3 = &b.blurred_ring[slot(y + 3)].r;
            const float* d4 = &b.blurred_ring[slot(y + 4)].r;
            for (int k = done; k < n; ++k) {
                vertical[k] = hk[0] * centre[k] + hk[1] * (u1[k] + d1[k]) + hk[2] * (u2[k] + d2[k]) +
                              hk[3] * (u3[k] + d3[k]) + hk[4] * (u4[k] + d4[k]);
            }
        } else {
            for (int k = 0; k < n; ++k)
                vertical[k] = hk[0] * centre[k];
            for (int j = 1; j <= r; ++j) {
                const float* up = &b.blurred_ring[slot(y - j)].r;
                const float* down = &b.blurred_ring[slot(y + j)].r;
                for (int k = 0; k < n; ++k)
                    vertical[k] += hk[j] * (up[k] + down[k]);
            }
        }
        for (int k = done; k < n; ++k) {
            const float s = direct_y[k] + vertical[k];
            colour[k] = s + (0.5f * spread[k] - s) * 0.075f;
        }
        const float t = (y + 0.5f) / oh;
        const float ey = std::max(1.0f - (oh / diagonal) * std::min(t, 1.0f - t) / 0.01f, 0.0f);
        auto darken = [&](int x) {
            const float z = std::max(1.0f - std::hypot(columns[x].edge, ey), 0.0f);
            const float corner = std::min(2.5f * (z * z), 1.0f);
            colour[3 * x] *= corner;
            colour[3 * x + 1] *= corner;
            colour[3 * x + 2] *= corner;
        };
        if (ey > 0.0f) {
            for (int x = 0; x < ow; ++x)
                darken(x);
        } else {
            for (int x = 0; x < edge_left; ++x)
                darken(x);
            for (int x = edge_right; x < ow; ++x)
                darken(x);
        }
        pack_interleaved_row(colour, channel_transfer, output + static_cast<size_t>(y) * pitch, ow);
    }
}

CRT_WIDE void Filter::State::spread_tiles(const RGB* tile_row, RGB* out) const {
    const int ow = key.output_width;
    auto column = [&](int x) {
        const RoyaleColumn& c = columns[x];
        const RGB& a = tile_row[4 * c.tile_left];
        const RGB& b = tile_row[4 * c.tile_right];
        out[x] = {lerp(a.r, b.r, c.tile_frac), lerp(a.g, b.g, c.tile_frac), lerp(a.b, b.b, c.tile_frac)};
    };
    for (int x = 0; x < spread_lo; ++x)
        column(x);
    for (int x = spread_hi; x < ow; ++x)
        column(x);
    // Inside, column x's copy of its left tile sits a fixed distance from x.
    const float* tiles = &tile_row[0].r;
    const int left = 3 * tile_x0 - 6;
    const float* frac = tile_frac_row.data();
    float* o = &out[0].r;
    for (int i = 3 * spread_lo; i < 3 * spread_hi; ++i)
        o[i] = lerp(tiles[i + left], tiles[i + left + 12], frac[i]);
}

} // namespace crt
