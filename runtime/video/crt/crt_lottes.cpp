// The filter's frame (key, output curve, beam taps) and the fast filter.
#include "runtime/video/crt/crt_lottes.h"

#include "runtime/video/crt/crt_math.h"
#include "runtime/video/crt/crt_state.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace crt {

namespace {

FastTables make_fast_tables() {
    FastTables t{};
    for (int k = 0; k < 4; ++k) {
        const float f = (k + 0.5f) / 4.0f - 0.5f;
        float sum3 = 0.0f;
        for (int d = -1; d <= 1; ++d) {
            t.w3[k][d + 1] = std::exp2(-3.0f * ((d - f) * (d - f)));
            sum3 += t.w3[k][d + 1];
        }
        for (float& w : t.w3[k])
            w /= sum3;
        float sum5 = 0.0f;
        for (int d = -2; d <= 2; ++d) {
            t.w5[k][d + 2] = std::exp2(-3.0f * ((d - f) * (d - f)));
            sum5 += t.w5[k][d + 2];
        }
        for (float& w : t.w5[k])
            w /= sum5;
    }
    for (int p = 0; p <= 128; ++p) {
        const float b = 0.5f - p / 128.0f;
        t.beam[p][0] = std::exp2(-8.0f * ((b - 1.0f) * (b - 1.0f)));
        t.beam[p][1] = std::exp2(-8.0f * (b * b));
        t.beam[p][2] = std::exp2(-8.0f * ((b + 1.0f) * (b + 1.0f)));
    }
    return t;
}

const FastTables kFastTables = make_fast_tables();

// The horizontal kernels for eight output columns whose phases run 0-3 twice:
// entry [d][l] is phase (l & 3)'s weight of tap d.
struct PhasePatterns {
    float w3[3][8];
    float w5[5][8];
};

PhasePatterns make_phase_patterns() {
    PhasePatterns p{};
    for (int l = 0; l < 8; ++l) {
        for (int d = 0; d < 3; ++d)
            p.w3[d][l] = kFastTables.w3[l & 3][d];
        for (int d = 0; d < 5; ++d)
            p.w5[d][l] = kFastTables.w5[l & 3][d];
    }
    return p;
}

const PhasePatterns kPhasePatterns = make_phase_patterns();

// H3 and H5 of one channel for `blocks` runs of eight output columns whose
// phases are 0-3, 0-3; c is the centre tap of the first column and the other
// taps lie `stride` floats apart. Each cell sums its taps in the same order as
// one column at a time. Without five, H3 alone (o5 is left be).
template <int stride, bool five>
[[gnu::always_inline]] inline void phase_blocks(const float* c, float* o3, float* o5, int blocks,
                                                const PhasePatterns& p) {
    for (int b = 0; b < blocks; ++b, c += 8, o3 += 8, o5 += 8) {
        for (int l = 0; l < 8; ++l) {
            o3[l] = p.w3[0][l] * c[l - stride] + p.w3[1][l] * c[l] + p.w3[2][l] * c[l + stride];
            if constexpr (five)
                o5[l] = p.w5[0][l] * c[l - 2 * stride] + p.w5[1][l] * c[l - stride] + p.w5[2][l] * c[l] +
                        p.w5[3][l] * c[l + stride] + p.w5[4][l] * c[l + 2 * stride];
        }
    }
}

// One channel of one output pixel from one beam sample, as the filter's
// definition has it: the weighted rows, the grille, the clamp.
inline float one_sample_level(float above, float centre, float below, float mask, const float* b,
                              float scale) {
    return clamp01((b[0] * above + b[1] * centre + b[2] * below) * scale * mask);
}

#ifdef CRT_AVX2

// One vector of phase_vectors: the cells from c, o3 and o5 on.
template <class V, bool five>
[[gnu::always_inline]] inline void phase_vector(const float* c, float* o3, float* o5, int stride, const V* w3,
                                                const V* w5) {
    const auto at = [](V& v, const float* q) { std::memcpy(&v, q, sizeof v); };
    V m1, z, p1;
    at(m1, c - stride), at(z, c), at(p1, c + stride);
    const V v3 = w3[0] * m1 + w3[1] * z + w3[2] * p1;
    std::memcpy(o3, &v3, sizeof v3);
    if constexpr (five) {
        V m2, p2;
        at(m2, c - 2 * stride), at(p2, c + 2 * stride);
        const V v5 = w5[0] * m2 + w5[1] * m1 + w5[2] * z + w5[3] * p1 + w5[4] * p2;
        std::memcpy(o5, &v5, sizeof v5);
    }
}

// phase_blocks with the weights held in registers across the whole row, V
// holding 8 or 16 columns (the phases twice or four times over); returns the
// blocks done. Each cell sums its taps in the same order.
template <class V, bool five>
[[gnu::always_inline]] inline int phase_vectors(const float* c, float* o3, float* o5, int blocks, int stride,
                                                const PhasePatterns& p) {
    constexpr int lanes = sizeof(V) / sizeof(float);
    constexpr int per = lanes / 8; // blocks a vector
    V w3[3], w5[5];
    for (int l = 0; l < lanes; ++l) {
        for (int d = 0; d < 3; ++d)
            w3[d][l] = p.w3[d][l & 7];
        for (int d = 0; d < 5; ++d)
            w5[d][l] = p.w5[d][l & 7];
    }
    // Two vectors a pass while there are, so that the steps and the loop's
    // test come once for both; then one.
    int b = 0;
    for (; b + 2 * per <= blocks; b += 2 * per, c += 2 * lanes, o3 += 2 * lanes, o5 += 2 * lanes) {
        phase_vector<V, five>(c, o3, o5, stride, w3, w5);
        phase_vector<V, five>(c + lanes, o3 + lanes, o5 + lanes, stride, w3, w5);
    }
    if (b + per <= blocks) {
        phase_vector<V, five>(c, o3, o5, stride, w3, w5);
        b += per;
    }
    return b;
}

template <bool five>
[[gnu::target("avx2")]] int phase_blocks_avx2(const float* c, float* o3, float* o5, int blocks, int stride,
                                              const PhasePatterns& p) {
    using V = float __attribute__((vector_size(32)));
    return phase_vectors<V, five>(c, o3, o5, blocks, stride, p);
}

template <bool five>
[[gnu::target("avx512f")]] int phase_blocks_avx512(const float* c, float* o3, float* o5, int blocks,
                                                   int stride, const PhasePatterns& p) {
    using V = float __attribute__((vector_size(64)));
    return phase_vectors<V, five>(c, o3, o5, blocks, stride, p);
}

// The linear groups of one source row, eight at a time: each group's two
// columns (a missing one counts as black), their channel sums, the input
// curve, and each value written g times into its channel's expanded row.
// Returns the groups done.
[[gnu::target("avx2")]] int groups_avx2(const u32* src, const std::array<i32, 2>* groups, const float* linear,
                                        float* expanded, int width, int count, int g) {
    const __m256i byte = _mm256_set1_epi32(0xFF), none = _mm256_set1_epi32(-1);
    const __m128i s16 = _mm_cvtsi32_si128(16), s8 = _mm_cvtsi32_si128(8);
    const int* words = reinterpret_cast<const int*>(src);
    const __m256i spread[4] = {
        _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1), _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3),
        _mm256_setr_epi32(4, 4, 4, 4, 5, 5, 5, 5), _mm256_setr_epi32(6, 6, 6, 6, 7, 7, 7, 7)};
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // The pairs' first and second columns apart: within each half the
        // shuffle takes groups 0, 1, 4, 5 (2, 3, 6, 7), and the permute puts
        // them in order.
        const __m256 lo = _mm256_loadu_ps(reinterpret_cast<const float*>(groups[i].data()));
        const __m256 hi = _mm256_loadu_ps(reinterpret_cast<const float*>(groups[i + 4].data()));
        const __m256i c0 = _mm256_permute4x64_epi64(
            _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0))), _MM_SHUFFLE(3, 1, 2, 0));
        const __m256i c1 = _mm256_permute4x64_epi64(
            _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1))), _MM_SHUFFLE(3, 1, 2, 0));
        const __m256i zero = _mm256_setzero_si256();
        __m256i p0, p1;
        const int first = groups[i][0];
        const __m256i run = _mm256_add_epi32(_mm256_set1_epi32(first), lanes);
        const __m256i same = _mm256_and_si256(_mm256_cmpeq_epi32(c0, run), _mm256_cmpeq_epi32(c1, run));
        if (first >= 0 && _mm256_movemask_epi8(same) == -1) {
            // Eight groups of one column each, side by side (a window four
            // times the picture's width): one load.
            p0 = p1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + first));
        } else {
            p0 = _mm256_mask_i32gather_epi32(zero, words, c0, _mm256_cmpgt_epi32(c0, none), 4);
            p1 = _mm256_mask_i32gather_epi32(zero, words, c1, _mm256_cmpgt_epi32(c1, none), 4);
        }
        const __m256i sums[3] = {_mm256_add_epi32(_mm256_and_si256(_mm256_srl_epi32(p0, s16), byte),
                                                  _mm256_and_si256(_mm256_srl_epi32(p1, s16), byte)),
                                 _mm256_add_epi32(_mm256_and_si256(_mm256_srl_epi32(p0, s8), byte),
                                                  _mm256_and_si256(_mm256_srl_epi32(p1, s8), byte)),
                                 _mm256_add_epi32(_mm256_and_si256(p0, byte), _mm256_and_si256(p1, byte))};
        for (int ch = 0; ch < 3; ++ch) {
            const __m256 v = _mm256_i32gather_ps(linear, sums[ch], 4);
            float* e = expanded + static_cast<size_t>(ch) * width + static_cast<size_t>(g) * (i + 2);
            if (g == 4) {
                for (int q = 0; q < 4; ++q)
                    _mm256_storeu_ps(e + 8 * q, _mm256_permutevar8x32_ps(v, spread[q]));
            } else {
                _mm256_storeu_ps(e, v);
            }
        }
    }
    return i;
}

// One channel's output curve for eight clamped levels, gathered in its place.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i curve8(__m256 level, const u32* curve) {
    const __m256i i = _mm256_cvttps_epi32(
        _mm256_add_ps(_mm256_mul_ps(level, _mm256_set1_ps(4096.0f)), _mm256_set1_ps(0.5f)));
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(curve), i, 4);
}

// Eight pixels from their three clamped channel levels.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i
pixels8(__m256 r, __m256 g, __m256 b, const std::array<std::array<u32, 4097>, 3>& curve) {
    return _mm256_or_si256(_mm256_or_si256(curve8(r, curve[0].data()), curve8(g, curve[1].data())),
                           curve8(b, curve[2].data()));
}

// clamp01 for eight levels: max(c, 0) gives 0 for a NaN as max_of(0, c) does,
// and min(m, 1) differs from min_of(m, 1) only where both are 1.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 clamp01_8(__m256 c) {
    return _mm256_min_ps(_mm256_max_ps(c, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
}

// One channel's output curve for eight pixels of one beam sample, its grille
// gains (m) already times 2 x 4096. Clamping to 4096, as clamp01 and then the
// index scale would (which for a power of two gives the same index), is left
// to the curve: its entries past 4096 repeat 4096's (unclamped_curve). Every
// weight, gain and linear level is at least 0, so no level is below 0.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i one_sample8(const float* a, const float* c,
                                                                       const float* b, const float* m,
                                                                       __m256 b0, __m256 b1, __m256 b2,
                                                                       const u32* curve) {
    const __m256 sum = _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(b0, _mm256_loadu_ps(a)), _mm256_mul_ps(b1, _mm256_loadu_ps(c))),
        _mm256_mul_ps(b2, _mm256_loadu_ps(b)));
    const __m256 level = _mm256_mul_ps(sum, _mm256_loadu_ps(m));
    const __m256i i = _mm256_cvttps_epi32(_mm256_add_ps(level, _mm256_set1_ps(0.5f)));
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(curve), i, 4);
}

// Eight pixels of a one-sample output row: red's, green's and blue's columns
// from r, g and b on in the rows above, centre and below, their scaled
// grille gains from levels + 2, + 1 and + 0, the pixels from out on.
struct OneSampleRows {
    const float* above;
    const float* centre;
    const float* below;
    const float* levels;
    __m256 b0, b1, b2;
    const u32 *red, *green, *blue;
};

[[gnu::target("avx2"), gnu::always_inline]] inline void one_sample_pixels8(const OneSampleRows& q, std::ptrdiff_t r,
                                                                           std::ptrdiff_t g, std::ptrdiff_t b,
                                                                           u32* out) {
    const float* m = q.levels + r;
    const __m256i red = one_sample8(q.above + r, q.centre + r, q.below + r, m + 2, q.b0, q.b1, q.b2, q.red);
    const __m256i green = one_sample8(q.above + g, q.centre + g, q.below + g, m + 1, q.b0, q.b1, q.b2, q.green);
    const __m256i blue = one_sample8(q.above + b, q.centre + b, q.below + b, m, q.b0, q.b1, q.b2, q.blue);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + r), _mm256_or_si256(_mm256_or_si256(red, green), blue));
}

// A one-sample output row from column x on: rows are red's above, centre and
// below rows, and each channel's rows lie `channel` floats past the one
// before's; channel c's scaled grille gain at column x is levels[x + 2 - c].
// One pointer a row for all three channels (a column index each instead),
// so that the loop keeps its pointers in registers, and sixteen pixels a
// pass, so that the indices' steps and the loop's test come once for two
// runs of eight.
[[gnu::target("avx2")]] int one_sample_row_avx2(const float* const* rows, std::ptrdiff_t channel,
                                                const float* levels, const float* bw, const u32* curve,
                                                std::ptrdiff_t curve_stride, u32* out, int x, int n) {
    const OneSampleRows q{rows[0],
                          rows[1],
                          rows[2],
                          levels,
                          _mm256_set1_ps(bw[0]),
                          _mm256_set1_ps(bw[1]),
                          _mm256_set1_ps(bw[2]),
                          curve,
                          curve + curve_stride,
                          curve + 2 * curve_stride};
    std::ptrdiff_t r = x, g = x + channel, b = x + 2 * channel;
    for (; r + 16 <= n; r += 16, g += 16, b += 16) {
        one_sample_pixels8(q, r, g, b, out);
        one_sample_pixels8(q, r + 8, g + 8, b + 8, out);
    }
    if (r + 8 <= n) {
        one_sample_pixels8(q, r, g, b, out);
        r += 8;
    }
    return static_cast<int>(r);
}

// One channel's curve entries for eight pixels of one beam sample from the
// 16-bit curve, each entry's byte `byte` bytes into its lane (see
// one_sample_row16_avx2). The beam weights (b0, b1, b2) are one_sample8's
// times 2, so that the product is twice its level L (doubling is exact but
// below the normal floats, where either way the index is 0) and converts to
// floor(2 L); the curve's entry there is the one at (floor(2 L) + 1) / 2 =
// floor(L + 0.5), which is what adding 0.5 and converting gives for every
// level from 0 to 2^22.
template <int byte>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i
one_sample16(const float* a, const float* c, const float* b, const float* m, __m256 b0, __m256 b1, __m256 b2,
             const u16* curve) {
    const __m256 sum = _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(b0, _mm256_loadu_ps(a)), _mm256_mul_ps(b1, _mm256_loadu_ps(c))),
        _mm256_mul_ps(b2, _mm256_loadu_ps(b)));
    const __m256i i = _mm256_cvttps_epi32(_mm256_mul_ps(sum, _mm256_loadu_ps(m)));
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(reinterpret_cast<const char*>(curve) - byte),
                                  i, 2);
}

[[gnu::target("avx2"), gnu::always_inline]] inline void
one_sample16_pixels8(const OneSampleRows& q, const u16* curve, std::ptrdiff_t r, std::ptrdiff_t g,
                     std::ptrdiff_t b, u32* out) {
    const float* m = q.levels + r;
    const __m256i red =
        one_sample16<2>(q.above + r, q.centre + r, q.below + r, m + 2, q.b0, q.b1, q.b2, curve);
    const __m256i green =
        one_sample16<1>(q.above + g, q.centre + g, q.below + g, m + 1, q.b0, q.b1, q.b2, curve);
    const __m256i blue = one_sample16<0>(q.above + b, q.centre + b, q.below + b, m, q.b0, q.b1, q.b2, curve);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + r),
                        _mm256_blend_epi16(_mm256_or_si256(green, blue), red, 0xAA));
}

// one_sample_row_avx2 from the 16-bit curve by twice the level, its beam
// weights doubled. All three channels read the one curve (its entries the
// curve's bytes, their high bytes 0): blue's gather takes an entry's two bytes
// into its lane's low half, green's reads from a byte before it, which puts
// the entry's byte in the lane's second byte and the entry before's high byte
// (0) in its first, and red's from two bytes before, which puts the whole
// entry in the lane's high half. The low halves of green and blue together
// and the high half of red's are the pixel. curve[-1] is there for red's and
// green's reads below entry 0.
[[gnu::target("avx2")]] int one_sample_row16_avx2(const float* const* rows, std::ptrdiff_t channel,
                                                  const float* levels, const float* bw, const u16* curve,
                                                  u32* out, int x, int n) {
    const OneSampleRows q{rows[0],
                          rows[1],
                          rows[2],
                          levels,
                          _mm256_set1_ps(2.0f * bw[0]),
                          _mm256_set1_ps(2.0f * bw[1]),
                          _mm256_set1_ps(2.0f * bw[2]),
                          nullptr,
                          nullptr,
                          nullptr};
    std::ptrdiff_t r = x, g = x + channel, b = x + 2 * channel;
    for (; r + 16 <= n; r += 16, g += 16, b += 16) {
        one_sample16_pixels8(q, curve, r, g, b, out);
        one_sample16_pixels8(q, curve, r + 8, g + 8, b + 8, out);
    }
    if (r + 8 <= n) {
        one_sample16_pixels8(q, curve, r, g, b, out);
        r += 8;
    }
    return static_cast<int>(r);
}

// GCC 12's AVX-512 intrinsics start from an undefined vector on purpose,
// which its own uninitialized check then reports where they inline.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// A CurveFit in registers, so that a row's stores leave it be.
struct FitRegisters {
    __m512 poly[CurveFit::kDegree + 1], scale, offset;
    __m512i small;
    [[gnu::target("avx512f"), gnu::always_inline]] explicit FitRegisters(const CurveFit& f) {
        for (int d = 0; d <= CurveFit::kDegree; ++d)
            poly[d] = _mm512_set1_ps(f.poly[d]);
        scale = _mm512_loadu_ps(f.a_scale);
        offset = _mm512_set1_ps(f.a_offset);
        small = _mm512_loadu_si512(f.small);
    }
};

// The fitted curve's entries for sixteen curve indices (0-4096). 4096 is
// taken as 4095, which the fit's check covers.
[[gnu::target("avx512f"), gnu::always_inline]] inline __m512i fitted16(__m512i index, const FitRegisters& f) {
    const __m512i i = _mm512_min_epi32(index, _mm512_set1_epi32(4095));
    const __m512i bits = _mm512_castps_si512(_mm512_cvtepi32_ps(i));
    const __m512 m = _mm512_castsi512_ps(
        _mm512_or_si512(_mm512_and_si512(bits, _mm512_set1_epi32(0x7FFFFF)), _mm512_set1_epi32(0x3F800000)));
    __m512 p = f.poly[CurveFit::kDegree];
    for (int d = CurveFit::kDegree - 1; d >= 0; --d)
        p = _mm512_fmadd_ps(p, m, f.poly[d]);
    const __m512 a =
        _mm512_fmadd_ps(_mm512_permutexvar_ps(_mm512_srli_epi32(bits, 23), f.scale), p, f.offset);
    const __mmask16 small = _mm512_cmplt_epi32_mask(i, _mm512_set1_epi32(16));
    return _mm512_mask_permutexvar_epi32(_mm512_cvttps_epi32(a), small, i, f.small);
}

// Whether every curve index gives the table's entry.
[[gnu::target("avx512f")]] bool fit_matches(const CurveFit& fit, const std::array<u8, 4097>& table) {
    const FitRegisters f(fit);
    for (int first = 0; first <= 4096; first += 16) {
        alignas(64) i32 index[16], got[16];
        for (int j = 0; j < 16; ++j)
            index[j] = std::min(first + j, 4096);
        _mm512_store_si512(got, fitted16(_mm512_load_si512(index), f));
        for (int j = 0; j < 16; ++j) {
            if (got[j] != table[index[j]]) return false;
        }
    }
    return true;
}

// one_sample_row_avx2 sixteen pixels at a time, the output curve worked out
// by the fit: the same levels by the same operations, and the fit gives the
// table's entry at every level, so the same bytes.
[[gnu::target("avx512f")]] int one_sample_row_avx512(const float* const (*rows)[3], const float* levels,
                                                     const float* bw, const CurveFit& fit, u32* out, int n) {
    const __m512 b0 = _mm512_set1_ps(bw[0]), b1 = _mm512_set1_ps(bw[1]), b2 = _mm512_set1_ps(bw[2]);
    const __m512 most = _mm512_set1_ps(4096.0f), half = _mm512_set1_ps(0.5f);
    const FitRegisters f(fit);
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        __m512i entry[3];
        for (int c = 0; c < 3; ++c) {
            const __m512 sum =
                _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(b0, _mm512_loadu_ps(rows[c][0] + x)),
                                            _mm512_mul_ps(b1, _mm512_loadu_ps(rows[c][1] + x))),
                              _mm512_mul_ps(b2, _mm512_loadu_ps(rows[c][2] + x)));
            const __m512 level = _mm512_min_ps(_mm512_mul_ps(sum, _mm512_loadu_ps(levels + x + 2 - c)), most);
            entry[c] = fitted16(_mm512_cvttps_epi32(_mm512_add_ps(level, half)), f);
        }
        const __m512i rg = _mm512_or_si512(_mm512_slli_epi32(entry[0], 16), _mm512_slli_epi32(entry[1], 8));
        _mm512_storeu_si512(out + x, _mm512_or_si512(rg, entry[2]));
    }
    return x;
}

#pragma GCC diagnostic pop

// Output pixels from each channel's sum over the samples.
[[gnu::target("avx2")]] int summed_row_avx2(const float* const* sum, const float* const* mask, float scale,
                                            const std::array<std::array<u32, 4097>, 3>& curve, u32* out,
                                            int n) {
    const __m256 k = _mm256_set1_ps(scale);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        __m256 level[3];
        for (int c = 0; c < 3; ++c) {
            level[c] = clamp01_8(
                _mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(sum[c] + x), k), _mm256_loadu_ps(mask[c] + x)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            pixels8(level[0], level[1], level[2], curve));
    }
    return x;
}
#endif

int mod3(int v) {
    const int m = v % 3;
    return m < 0 ? m + 3 : m;
}

} // namespace

const FastTables& fast_tables() {
    return kFastTables;
}

Kernel::Kernel(float sigma, int radius) {
    k.push_back(1.0f);
    for (int i = 1; i <= radius; ++i) {
        const float w = std::exp(-static_cast<float>(i * i) / (2.0f * (sigma * sigma)));
        if (w < 1.5259022e-05f) break;
        k.push_back(w);
    }
    last = static_cast<int>(k.size()) - 1;
    float side = 0.0f;
    for (int i = 1; i <= last; ++i)
        side += k[i];
    const float total = k[0] + 2.0f * side;
    for (float& w : k)
        w /= total;
}

CRT_WIDE void Kernel::horizontal(const RGB* in, RGB* out, int n) const {
    if (n <= 0) return;
    const float k0 = k[0];
    auto clamped = [&](int x) {
        RGB o{k0 * in[x].r, k0 * in[x].g, k0 * in[x].b};
        for (int j = 1; j <= last; ++j) {
            const RGB& a = in[std::min(x + j, n - 1)];
            const RGB& b = in[std::max(x - j, 0)];
            o.r += k[j] * (a.r + b.r);
            o.g += k[j] * (a.g + b.g);
            o.b += k[j] * (a.b + b.b);
        }
        out[x] = o;
    };
    const int lo = std::min(last, n);
    const int hi = std::max(n - last, lo);
    for (int x = 0; x < lo; ++x)
        clamped(x);
    for (int x = hi; x < n; ++x)
        clamped(x);
    // The middle needs no clamping; walked as flat floats, it vectorizes, and
    // each cell still sums its taps in the same order.
    const int count = (hi - lo) * 3;
    if (count <= 0) return;
    const float* p = &in[lo].r;
    float* o = &out[lo].r;
    if (last == 4) {
        const float k1 = k[1], k2 = k[2], k3 = k[3], k4 = k[4];
        for (int i = 0; i < count; ++i) {
            o[i] = k0 * p[i] + k1 * (p[i + 3] + p[i - 3]) + k2 * (p[i + 6] + p[i - 6]) +
                   k3 * (p[i + 9] + p[i - 9]) + k4 * (p[i + 12] + p[i - 12]);
        }
        return;
    }
    for (int i = 0; i < count; ++i)
        o[i] = k0 * p[i];
    for (int j = 1; j <= last; ++j) {
        const float kj = k[j];
        const float* a = p + 3 * j;
        const float* b = p - 3 * j;
        for (int i = 0; i < count; ++i)
            o[i] += kj * (a[i] + b[i]);
    }
}

void ChannelPlane::resize(int w, int h) {
    width = w;
    height = h;
    values.assign(3 * static_cast<size_t>(w) * static_cast<size_t>(h) + kPlaneSpare, 0.0f);
}

Filter::State::State(unsigned threads) : pool(threads), bloom_kernel(kBloomSigma, kBloomRadius) {}

Filter::Filter(unsigned threads) : state_(std::make_unique<State>(threads)) {}

Filter::~Filter() = default;

void Filter::render(Mode mode, const u32* source, int source_width, int source_height, u32* output,
                    int output_width, int output_height, int output_pitch, bool, int x_offset, int y_offset) {
    // No picture composed yet, or a window with no area: nothing to draw, and
    // every size below would divide by zero.
    if (!source || !output || source_width <= 0 || source_height <= 0 || output_width <= 0 ||
        output_height <= 0 || output_pitch < output_width) {
        return;
    }
    State& s = *state_;
    const bool royale = mode == Mode::royale;
    const Key key{royale ? 1 : 0, source_width, source_height, output_width,
                  output_height,  x_offset,     y_offset};
    if (!s.built || !(key == s.key)) {
        s.built = false; // a failed allocation must not leave a half-built key behind
        s.key = key;
        s.build_transfer();
        if (!royale) s.fit_curve();
        s.setup_beam_rows();
        if (royale) {
            s.setup_royale();
        } else {
            s.setup_lottes();
        }
        s.built = true;
        ++s.builds;
    }
    if (royale) {
        s.royale(source, output, output_pitch);
    } else {
        s.lottes(source, output, output_pitch);
    }
}

void Filter::State::build_transfer() {
    const bool bt709 = key.mode == 1;
    for (int i = 0; i <= 4096; ++i) {
        const float h = i / 4096.0f;
        float v;
        if (bt709) {
            v = h < 0.018f ? 4.5f * h : 1.099f * std::pow(h, 0.45f) - 0.099f;
        } else {
            v = h < 0.0031308f ? 12.92f * h : 1.055f * std::pow(h, 1.0f / 2.4f) - 0.055f;
        }
        transfer[i] = static_cast<u8>(std::lround(v * 255.0f));
        for (int c = 0; c < 3; ++c)
            channel_transfer[c][i] = static_cast<u32>(transfer[i]) << (16 - 8 * c);
    }
}

void Filter::State::fit_curve() {
    CurveFit f;
    // m^gamma on [1, 2] through the Chebyshev points, in monomials of m.
    constexpr int n = CurveFit::kDegree + 1;
    const double gamma = 1.0 / 2.4;
    double a[n][n + 1];
    for (int k = 0; k < n; ++k) {
        const double m = 1.5 + 0.5 * std::cos((2 * k + 1) * std::numbers::pi / (2 * n));
        double power = 1.0;
        for (int d = 0; d < n; ++d, power *= m)
            a[k][d] = power;
        a[k][n] = std::pow(m, gamma);
    }
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
        std::swap(a[col], a[pivot]);
        for (int r = 0; r < n; ++r) {
            if (r == col) continue;
            const double q = a[r][col] / a[col][col];
            for (int d = col; d <= n; ++d)
                a[r][d] -= q * a[col][d];
        }
    }
    for (int d = 0; d < n; ++d)
        f.poly[d] = static_cast<float>(a[d][n] / a[d][d]);
    for (int e = 4; e <= 11; ++e)
        f.a_scale[(e + 127) & 15] =
            static_cast<float>(255.0 * 1.055 * std::pow(std::ldexp(1.0, e) / 4096.0, gamma));
    f.a_offset = static_cast<float>(0.5 - 255.0 * 0.055);
    for (int i = 0; i < 16; ++i)
        f.small[i] = transfer[i];
    curve_fit = f;
#ifdef CRT_AVX2
    if (!__builtin_cpu_supports("avx512f")) return;
    f.usable = fit_matches(f, transfer);
    curve_fit = f;
#endif
}

void Filter::State::setup_beam_rows() {
    const int sh = key.source_height;
    const int oh = key.output_height;
    samples = oh < 3 * sh ? 8 * ((sh + oh - 1) / oh) : 1;
    taps.resize(static_cast<size_t>(oh) * samples);
    const bool doubled = oh == 2 * sh;
    for (int i = 0; i < oh; ++i) {
        for (int j = 0; j < samples; ++j) {
            double x = ((j + 0.5) / samples + i) * sh / oh;
            // Exactly double height would put every sample on a row centre or
            // between two; a quarter row up keeps the scan lines distinct.
            if (doubled) x -= 0.25;
            const double f = std::floor(x);
            BeamTap& t = taps[static_cast<size_t>(i) * samples + j];
            t.row = std::clamp(static_cast<int>(f), 0, sh - 1);
            t.phase = static_cast<int>(std::lround((x - f) * 128.0));
        }
    }
}

void Filter::State::setup_lottes() {
    const int sw = key.source_width;
    const int sh = key.source_height;
    const int ow = key.output_width;
    const int g = ow >= 4 * sw ? 4 : 1;
    group_columns = g;
    group_samples = g == 4 ? 2 : 1;
    group_x0 = key.x_offset % g;
    // At least one group, so that the guards cover every column even in a
    // window narrower than the offset.
    const int count = std::max((ow + g + group_x0 - 1) / g, 1);
    auto source_column = [&](int c) -> i32 {
        if (c < 0 || c >= ow) return -1;
        return static_cast<i32>(std::floor((c + 0.5) * sw / ow));
    };
    groups.resize(count);
    for (int i = 0; i < count; ++i) {
        if (g == 1) {
            groups[i] = {source_column(i - group_x0), -1};
        } else {
            groups[i] = {source_column(4 * i + 1 - group_x0), source_column(4 * i + 2 - group_x0)};
        }
    }
    h3.resize(ow, sh + 2);
    h5.resize(ow, sh);
    grille_row.resize(static_cast<size_t>(ow) + 2);
    grille_levels.resize(grille_row.size());
    for (int i = 0; i < ow + 2; ++i) {
        grille_row[i] = grille[mod3(key.x_offset + i - 2)].r;
        grille_levels[i] = grille_row[i] * (2.0f * 4096.0f);
    }
    const int n = group_samples * 255;
    linear.resize(n + 1);
    for (int v = 0; v <= n; ++v) {
        const float x = v / static_cast<float>(n);
        linear[v] = x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
    }
    // The largest level a one-sample row can reach: the largest linear level
    // through the largest sum of tap weights, of beam weights and the largest
    // scaled gain, with room for the floats' rounding on the way.
    const FastTables& t = fast_tables();
    double taps_most = 0.0, beam_most = 0.0;
    for (int k = 0; k < 4; ++k) {
        taps_most = std::max(taps_most, double(t.w3[k][0]) + t.w3[k][1] + t.w3[k][2]);
        taps_most = std::max(taps_most, double(t.w5[k][0]) + t.w5[k][1] + t.w5[k][2] + t.w5[k][3] + t.w5[k][4]);
    }
    for (const auto& b : t.beam)
        beam_most = std::max(beam_most, double(b[0]) + b[1] + b[2]);
    const double level_most = double(*std::max_element(linear.begin(), linear.end())) * taps_most * beam_most *
                              *std::max_element(grille_levels.begin(), grille_levels.end());
    unclamped_stride = std::max(4097, static_cast<int>(std::ceil(level_most * 1.001)) + 2);
    unclamped_curve.resize(3 * static_cast<size_t>(unclamped_stride));
    for (int c = 0; c < 3; ++c) {
        u32* curve = &unclamped_curve[static_cast<size_t>(c) * unclamped_stride];
        std::copy(channel_transfer[c].begin(), channel_transfer[c].end(), curve);
        std::fill(curve + 4097, curve + unclamped_stride, channel_transfer[c][4096]);
    }
    row_repeats = std::make_unique<std::atomic<u64>[]>(static_cast<size_t>(sh) + 1);
    row_made = std::make_unique<std::atomic<u64>[]>(static_cast<size_t>(key.output_height));
    run_rows = std::make_unique<std::atomic<u64>[]>((static_cast<size_t>(sh) + 2) * kPhases);
    curve16.assign(2 * static_cast<size_t>(unclamped_stride) + 1, 0);
    for (int j = 0; j < 2 * unclamped_stride; ++j)
        curve16[static_cast<size_t>(j) + 1] = transfer[std::min((j + 1) >> 1, 4096)];
}

namespace {

// Each channel's groups of one source row with two zero guards on either
// side, every group written g times over: column x's centre tap sits at
// x0 + x + 2 g (where x0 + x >= 0), its neighbours g apart. Only the guards are
// cleared: every row writes each group's values anew.
class ExpandedRow {
  public:
    explicit ExpandedRow(const Filter::State& s)
        : width(s.group_columns * (static_cast<int>(s.groups.size()) + 4)),
          values(new float[3 * static_cast<size_t>(width)]) {
        const int g = s.group_columns;
        const int count = static_cast<int>(s.groups.size());
        for (int ch = 0; ch < 3; ++ch) {
            float* e = &values[static_cast<size_t>(ch) * width];
            std::fill(e, e + 2 * g, 0.0f);
            std::fill(e + g * (count + 2), e + width, 0.0f);
        }
    }

    const int width;
    const std::unique_ptr<float[]> values;
};

// The 3- and 5-tap rows of the source rows from `first` on: source row v's
// 5-tap row is h5.row(v - first), its 3-tap row h3.row(v + 1 - first), so
// that h3 has a row above and below them for the rows beyond the picture.
// Where a chunk's source rows repeat the row above, only the first of each
// run from `first` on is made, and its 3- and 5-tap rows stand for the run's:
// start[v - first + 1] is the first row of the run that ends at source row v,
// for rows first to last (rows beyond the picture stand for themselves).
// None: each row is its own.
struct TapRows {
    ChannelPlane& h3;
    ChannelPlane& h5;
    int first;
    const i32* start = nullptr;
    int last = 0; // the last source row in start

    int made(int v) const {
        return start && v >= first && v <= last ? std::max(start[v - first + 1], first) : v;
    }
    const float* three(int v, int c) const { return h3.row(made(v) + 1 - first, c); }
    const float* five(int v, int c) const { return h5.row(made(v) - first, c); }
};

// Source row y: the linear groups, then the 3-tap row and, with five, the
// 5-tap row (which only the output rows whose beam centres on y read).
CRT_WIDE void lottes_source_row(const Filter::State& s, const u32* source, int y, const ExpandedRow& row,
                                const TapRows& out, bool five) {
    const FastTables& t = kFastTables;
    const PhasePatterns& patterns = kPhasePatterns;
    const int sw = s.key.source_width;
    const int ow = s.key.output_width;
    const int xo = s.key.x_offset;
    const int g = s.group_columns;
    const int x0 = s.group_x0;
    const int count = static_cast<int>(s.groups.size());
    const auto& groups = s.groups;
    const auto& linear = s.linear;
    const int width = row.width;
    float* expanded = row.values.get();
    const int centre = x0 + 2 * g;
    // Whole runs of phases 0-3 go through the block kernel (they start where
    // x0 + x >= 0 too); the columns at either end, column by column.
    const int begin = std::min((4 - (xo & 3)) & 3, ow);
    const int blocks = (ow - begin) / 8;
    const u32* src = source + static_cast<size_t>(y) * sw;
    int i = 0;
#ifdef CRT_AVX2
    if (use_avx2) i = groups_avx2(src, groups.data(), linear.data(), expanded, width, count, g);
#endif
    for (; i < count; ++i) {
        int r = 0, gr = 0, b = 0;
        for (const i32 c : groups[i]) {
            if (c < 0) continue;
            const u32 p = src[c];
            r += (p >> 16) & 0xFF;
            gr += (p >> 8) & 0xFF;
            b += p & 0xFF;
        }
        float* e = &expanded[static_cast<size_t>(g) * (i + 2)];
        for (int j = 0; j < g; ++j) {
            e[j] = linear[r];
            e[width + j] = linear[gr];
            e[2 * width + j] = linear[b];
        }
    }
    for (int ch = 0; ch < 3; ++ch) {
        const float* e = &expanded[static_cast<size_t>(ch) * width];
        float* o3 = out.h3.row(y + 1 - out.first, ch);
        float* o5 = out.h5.row(y - out.first, ch);
        auto column = [&](int x) {
            const int k = (xo + x) & 3;
            const float* c = e + g * ((x0 + x) / g + 2);
            const float* w3 = t.w3[k];
            const float* w5 = t.w5[k];
            o3[x] = w3[0] * c[-g] + w3[1] * c[0] + w3[2] * c[g];
            if (five)
                o5[x] = w5[0] * c[-2 * g] + w5[1] * c[-g] + w5[2] * c[0] + w5[3] * c[g] + w5[4] * c[2 * g];
        };
        const float* c = e + centre + begin;
        float* const b3 = o3 + begin;
        float* const b5 = o5 + begin;
#ifdef CRT_AVX2
        if (use_avx2) {
            int done = 0;
            if (use_avx512) {
                done = five ? phase_blocks_avx512<true>(c, b3, b5, blocks, g, patterns)
                            : phase_blocks_avx512<false>(c, b3, b5, blocks, g, patterns);
            }
            const int at = 8 * done;
            if (five) {
                phase_blocks_avx2<true>(c + at, b3 + at, b5 + at, blocks - done, g, patterns);
            } else {
                phase_blocks_avx2<false>(c + at, b3 + at, b5 + at, blocks - done, g, patterns);
            }
        } else
#endif
            if (g == 4 && five) {
            phase_blocks<4, true>(c, b3, b5, blocks, patterns);
        } else if (g == 4) {
            phase_blocks<4, false>(c, b3, b5, blocks, patterns);
        } else if (five) {
            phase_blocks<1, true>(c, b3, b5, blocks, patterns);
        } else {
            phase_blocks<1, false>(c, b3, b5, blocks, patterns);
        }
        for (int x = 0; x < begin; ++x)
            column(x);
        for (int x = begin + 8 * blocks; x < ow; ++x)
            column(x);
    }
}

// What a chunk's output rows share with rows made already, in this chunk or
// another: an output row of one sample gives the same pixels as any row of
// the same beam phase whose three source rows lie in the same run of equal
// source rows. start[u - first + 1] is the first row of the run that ends at
// row u, for rows first - 1 to the last chunk's tap + 1 (rows -1 and source
// height count as black); per run start and phase, runs holds the row
// that makes the run's pixels as render << 32 | row, and made[y] is the
// render that has made output row y.
struct RowShare {
    int first = 0;
    const i32* start = nullptr;
    std::atomic<u64>* runs = nullptr;
    std::atomic<u64>* made = nullptr;
    u64 render = 0;

    int run_start(int u) const { return start[u - first + 1]; }
    std::atomic<u64>& run(int start_row, int phase) const {
        return runs[static_cast<size_t>(start_row + 1) * kPhases + static_cast<size_t>(phase)];
    }
};

// An output row of one beam sample, as in every window at least three times
// the picture's height: the sum is its one term (0 + x differs from x only
// in the sign of a zero, which the clamp drops).
CRT_WIDE void one_sample_output_row(const Filter::State& s, const TapRows& in, BeamTap tap, u32* out) {
    const int ow = s.key.output_width;
    const float* b = kFastTables.beam[tap.phase];
    // Red's rows; each channel's lie a plane row past the one before's.
    const float* const red[3] = {in.three(tap.row - 1, 0), in.five(tap.row, 0), in.three(tap.row + 1, 0)};
    const std::ptrdiff_t channel = in.h3.width;
    const float* rows[3][3];
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k)
            rows[c][k] = red[k] + c * channel;
    }
    int x = 0;
#ifdef CRT_AVX2
    if (use_avx2) {
        if (use_avx512 && s.curve_fit.usable && !use_fast_reference) {
            x = one_sample_row_avx512(rows, s.grille_levels.data(), b, s.curve_fit, out, ow);
        }
        if (use_fast_reference) {
            x = one_sample_row_avx2(red, channel, s.grille_levels.data(), b, s.unclamped_curve.data(),
                                    s.unclamped_stride, out, x, ow);
        } else {
            x = one_sample_row16_avx2(red, channel, s.grille_levels.data(), b, s.curve16.data() + 1, out, x,
                                      ow);
        }
    }
#endif
    const auto& curve = s.channel_transfer;
    for (; x < ow; ++x) {
        u32 pixel = 0;
        for (int c = 0; c < 3; ++c) {
            const float level = one_sample_level(rows[c][0][x], rows[c][1][x], rows[c][2][x],
                                                 s.grille_row[x + 2 - c], b, 2.0f);
            pixel |= curve[c][transfer_index(level)];
        }
        out[x] = pixel;
    }
}

// A chunk's own part in sharing: the last row it has of each beam phase and
// that row's run (rows of the same run and phase it copies from there, which
// its core has in cache), and the rows whose run another chunk is making.
struct ChunkRows {
    i32 row[kPhases];
    i32 run[kPhases];
    std::vector<i32> later;

    void clear() {
        std::fill(std::begin(row), std::end(row), -1);
        later.clear();
    }
};

// One-sample output row y, shared with the other rows of its run and phase:
// copied from one this chunk has, or else from the row that makes them where
// that one is made; else made here, by the first row to come to it, which
// then makes them for the rest. A row whose run is being made elsewhere goes
// to `later` the first time (last: the second, when it is made here if the
// run still is not made).
void one_sample_shared_row(const Filter::State& s, const TapRows& in, const RowShare& share, BeamTap tap,
                           u32* output, int pitch, int y, ChunkRows& own, bool last = false) {
    u32* out = output + static_cast<size_t>(y) * pitch;
    const size_t bytes = sizeof(u32) * static_cast<size_t>(s.key.output_width);
    const int run = share.run_start(tap.row + 1);
    if (run <= tap.row - 1) {
        const int near = own.row[tap.phase];
        if (near >= 0 && own.run[tap.phase] == run) {
            std::memcpy(out, output + static_cast<size_t>(near) * pitch, bytes);
            share.made[y].store(share.render, std::memory_order_release);
            return;
        }
        std::atomic<u64>& maker = share.run(run, tap.phase);
        u64 held = maker.load(std::memory_order_relaxed);
        const u64 mine = share.render << 32 | static_cast<u64>(y);
        if (held >> 32 != share.render &&
            maker.compare_exchange_strong(held, mine, std::memory_order_relaxed)) {
            held = mine;
        }
        own.row[tap.phase] = y;
        own.run[tap.phase] = run;
        if (held >> 32 == share.render) {
            const int like = static_cast<int>(held & 0xFFFFFFFF);
            if (like != y) {
                if (share.made[like].load(std::memory_order_acquire) == share.render) {
                    std::memcpy(out, output + static_cast<size_t>(like) * pitch, bytes);
                    share.made[y].store(share.render, std::memory_order_release);
                    return;
                }
                if (!last) {
                    own.row[tap.phase] = -1;
                    own.later.push_back(y);
                    return;
                }
            }
        }
    }
    one_sample_output_row(s, in, tap, out);
    share.made[y].store(share.render, std::memory_order_release);
}

// Output rows [first, end): the beam across the scan lines, the grille and the output curve.
CRT_WIDE void lottes_output_rows(const Filter::State& s, const TapRows& in, u32* output, int pitch, int first,
                                 int end, const RowShare* share = nullptr, ChunkRows* own = nullptr) {
    const FastTables& t = kFastTables;
    const int ow = s.key.output_width;
    const int samples = s.samples;
    const float scale = 2.0f / samples;
    const auto& taps = s.taps;
    const auto& curve = s.channel_transfer;
    const float* mask[3];
    for (int c = 0; c < 3; ++c)
        mask[c] = &s.grille_row[2 - c];
    auto pixel = [&](const float* level) {
        return curve[0][transfer_index(level[0])] | curve[1][transfer_index(level[1])] |
               curve[2][transfer_index(level[2])];
    };
    // Several samples are summed a span at a time, in rows that stay in L1 and
    // vectorize; each cell still adds its samples in order.
    constexpr int kSpan = 256;
    float sums[3][kSpan];
    for (int y = first; y < end; ++y) {
        const BeamTap* row_taps = &taps[static_cast<size_t>(y) * samples];
        u32* out = output + static_cast<size_t>(y) * pitch;
        if (samples == 1) {
            const BeamTap tap = row_taps[0];
            if (share) {
                one_sample_shared_row(s, in, *share, tap, output, pitch, y, *own);
                continue;
            }
            one_sample_output_row(s, in, tap, out);
            continue;
        }
        for (int span = 0; span < ow; span += kSpan) {
            const int n = std::min(kSpan, ow - span);
            for (int c = 0; c < 3; ++c) {
                float* sum = sums[c];
                for (int i = 0; i < n; ++i)
                    sum[i] = 0.0f;
                for (int j = 0; j < samples; ++j) {
                    const BeamTap tap = row_taps[j];
                    const float* b = t.beam[tap.phase];
                    const float b0 = b[0], b1 = b[1], b2 = b[2];
                    const float* above = in.three(tap.row - 1, c) + span;
                    const float* centre = in.five(tap.row, c) + span;
                    const float* below = in.three(tap.row + 1, c) + span;
                    for (int i = 0; i < n; ++i)
                        sum[i] += b0 * above[i] + b1 * centre[i] + b2 * below[i];
                }
            }
            const float* span_mask[3] = {mask[0] + span, mask[1] + span, mask[2] + span};
            const float* span_sums[3] = {sums[0], sums[1], sums[2]};
            int x = 0;
#ifdef CRT_AVX2
            if (use_avx2) x = summed_row_avx2(span_sums, span_mask, scale, curve, out + span, n);
#endif
            for (; x < n; ++x) {
                float level[3];
                for (int c = 0; c < 3; ++c)
                    level[c] = clamp01(sums[c][x] * scale * span_mask[c][x]);
                out[span + x] = pixel(level);
            }
        }
    }
}

} // namespace

// Room for a plane of w x h without clearing it: every row read is written first.
void reshape(ChannelPlane& p, int w, int h) {
    const size_t need = 3 * static_cast<size_t>(w) * static_cast<size_t>(h) + kPlaneSpare;
    if (p.values.size() < need) p.values.resize(need);
    p.width = w;
    p.height = h;
}

void Filter::State::lottes(const u32* source, u32* output, int pitch) {
    if (use_fast_reference) {
        const TapRows all{h3, h5, 0};
        rows(key.source_height, [&](int first, int end) {
            const ExpandedRow row(*this);
            for (int y = first; y < end; ++y)
                lottes_source_row(*this, source, y, row, all, true);
        });
        rows(key.output_height,
             [&](int first, int end) { lottes_output_rows(*this, all, output, pitch, first, end); });
        return;
    }
    // One job: each chunk of source rows makes them in planes of its thread's
    // own, which stay in the core's cache, and then the output rows whose
    // first beam tap lies on them, so that no thread waits at a barrier
    // between passes. A source row is under one chunk's taps (their 5-tap
    // rows are made once); only the 3-tap rows at a chunk's edges are made by
    // both chunks beside it too.
    const int sh = key.source_height;
    const int oh = key.output_height;
    const int ow = key.output_width;
    // The first output row whose first tap lies on source row v or below
    // (taps run down the picture as the output rows do).
    const auto output_row = [&](int v) {
        int a = 0, b = oh;
        while (a < b) {
            const int m = a + (b - a) / 2;
            if (taps[static_cast<size_t>(m) * samples].row < v) {
                a = m + 1;
            } else {
                b = m;
            }
        }
        return a;
    };
    const u64 render = ++renders;
    rows(sh, [&](int top, int bottom) {
        const int first = output_row(top);
        const int end = output_row(bottom);
        if (first >= end) return;
        thread_local ChannelPlane near3, near5;
        const ExpandedRow row(*this);
        const int centre_lo = taps[static_cast<size_t>(first) * samples].row;
        const int centre_hi = taps[static_cast<size_t>(end) * samples - 1].row;
        const int lo = std::max(centre_lo - 1, 0);
        const int hi = std::min(centre_hi + 1, sh - 1);
        reshape(near3, ow, hi - lo + 3);
        reshape(near5, ow, hi - lo + 1);
        // The first row of the run of equal source rows that ends at each row
        // from lo - 1 to the one below the last centre.
        thread_local std::vector<i32> starts;
        const int below = centre_hi + 1;
        starts.resize(static_cast<size_t>(below - lo + 2));
        int run = lo - 1;
        while (run >= 0 && repeats_above(source, run, render))
            --run;
        starts[0] = run;
        for (int u = lo; u <= below; ++u)
            starts[u - lo + 1] = repeats_above(source, u, render) ? starts[u - lo] : u;
        const TapRows made{near3, near5, lo, starts.data(), hi};
        // Beyond the picture's top and bottom, the 3-tap rows are black.
        if (lo == 0) std::fill_n(near3.row(0, 0), 3 * static_cast<size_t>(ow), 0.0f);
        if (hi == sh - 1) std::fill_n(near3.row(hi - lo + 2, 0), 3 * static_cast<size_t>(ow), 0.0f);
        const RowShare share{lo, starts.data(), run_rows.get(), row_made.get(), render};
        thread_local ChunkRows own;
        own.clear();
        // Each output row as soon as the source rows under its taps are made,
        // while they are still in the core's cache.
        int y = first;
        for (int v = lo; v <= hi; ++v) {
            if (made.made(v) == v) {
                // Its 5-tap row where it stands for a row under the chunk's taps.
                const bool five = v <= centre_hi && made.made(std::max(v, centre_lo)) == v;
                lottes_source_row(*this, source, v, row, made, five);
            }
            int ready = y;
            while (ready < end && taps[static_cast<size_t>(ready + 1) * samples - 1].row < v)
                ++ready;
            lottes_output_rows(*this, made, output, pitch, y, ready, &share, &own);
            y = ready;
        }
        lottes_output_rows(*this, made, output, pitch, y, end, &share, &own);
        for (const int later : own.later)
            one_sample_shared_row(*this, made, share, taps[static_cast<size_t>(later)], output, pitch, later,
                                  own, true);
    });
}

bool Filter::State::repeats_above(const u32* source, int u, u64 render) {
    std::atomic<u64>& known = row_repeats[static_cast<size_t>(u)];
    const u64 k = known.load(std::memory_order_relaxed);
    if (k >> 2 == render) return (k & 3) == 1;
    const int sw = key.source_width;
    const u32* a = u < key.source_height ? source + static_cast<size_t>(u) * sw : nullptr;
    const u32* b = u > 0 ? source + static_cast<size_t>(u - 1) * sw : nullptr;
    bool same;
    if (a && b) {
        same = std::memcmp(a, b, sizeof(u32) * static_cast<size_t>(sw)) == 0;
    } else {
        const u32* p = a ? a : b;
        same = std::all_of(p, p + sw, [](u32 v) { return v == 0; });
    }
    known.store(render << 2 | (same ? 1 : 2), std::memory_order_relaxed);
    return same;
}

} // namespace crt
