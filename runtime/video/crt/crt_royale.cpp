// The royale filter: a brightness-dependent beam per scan line, an aperture
// mask with gain, halation of the light pushed past white, a wide bloom from a
// quarter-resolution copy, a rounded dark border and BT.709 output.
//
// No plane at the window's size: a beam row is drawn once per run of columns
// that sum the same source columns (a few per source column), the tiles are
// reduced straight from those runs, and each stripe takes its rows through the
// halation and bloom a block of columns at a time, so that the rings of rows
// it keeps stay in the core's own cache.
//
// A frame is one job for the pool, its pieces a stripe's block each: the
// source rows' class sums, the tile rows, the bloom rows and the bands of
// halation rows where two stripes meet are made by the first piece that
// needs them (see once), so that no thread waits at a barrier between passes
// and no row is blurred across twice.
#include "runtime/core/cpu_relax.h"
#include "runtime/video/crt/crt_math.h"
#include "runtime/video/crt/crt_state.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <thread>
#include <type_traits>
#include <utility>

namespace crt {

namespace {

// Columns per block of the halation and bloom pass, at most: its rings of
// rows then fit in a core's second-level cache, and a block as wide as the
// common windows pays each row's fixed costs once.
constexpr int kBlockColumns = 1536;
// The same for use_royale_previous, whose loop had narrower blocks.
constexpr int kPreviousBlockColumns = 768;

// Runs make once a frame (state 0 before, 2 after) on whichever thread asks
// first; a thread asking while another runs it waits for it to finish. What
// make waits for in turn never waits for this, so no two threads wait for
// each other.
template <class F> void once(std::atomic<u8>& state, const F& make) {
    if (state.load(std::memory_order_acquire) == 2) return;
    u8 expected = 0;
    if (!state.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
        // Making a row takes microseconds; past that the maker has lost its
        // core, so give ours up until it is back.
        for (int spins = 0; state.load(std::memory_order_acquire) != 2; ++spins) {
            if (spins < 4096) {
                cpu_relax();
            } else {
                std::this_thread::yield();
            }
        }
        return;
    }
    make();
    state.store(2, std::memory_order_release);
}

int floor_mod(int v, int m) {
    const int r = v % m;
    return r < 0 ? r + m : r;
}

// The border's darkening at a point e into the side ramps and ey into the top
// and bottom ones (each 0 clear of its ramps): 1 away from the border.
// hypot(0, ey) is ey exactly; only the side ramps need the call.
float border_darkening(float e, float ey) {
    const float z = std::max(1.0f - (e == 0.0f ? ey : std::hypot(e, ey)), 0.0f);
    return std::min(2.5f * (z * z), 1.0f);
}

#ifdef CRT_AVX2
// out[x] = lerp(a[x], b[x], t) for x in [0, n) rounded up to eight: out must
// be writable that far (0 past n). a and b are read no further than n: what
// follows a plane's row may be the next row, which another thread may be
// making.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 lerp8(__m256 a, __m256 b, __m256 t) {
    return _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), t));
}
[[gnu::target("avx2")]] void lerp_rows_avx2(const float* a, const float* b, float* out, int n, float t) {
    const __m256 vt = _mm256_set1_ps(t);
    int x = 0;
    for (; x + 8 <= n; x += 8)
        _mm256_storeu_ps(out + x, lerp8(_mm256_loadu_ps(a + x), _mm256_loadu_ps(b + x), vt));
    if (x < n) {
        const __m256i left =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(n - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        _mm256_storeu_ps(out + x,
                         lerp8(_mm256_maskload_ps(a + x, left), _mm256_maskload_ps(b + x, left), vt));
    }
}

int spread_avx2(const float* mix, const float* frac, float* out, int from, int to, int x0);
int horizontal_avx2(const float* k, const float* in, float* out, int from, int to);
#endif

// The two nearest rows of a plane of height rows (one tile row per four output
// rows, the first at y0) to output row y, and how far y lies from the first to
// the second. Whoever makes the rows mix_tile_row reads names them through
// this, so that it never reads a row left from the last frame.
struct TileRows {
    int first;
    int second;
    float t;
};

TileRows tile_rows(int y, int y0, int height) {
    const float f = (y + y0 + 0.5f) * 0.25f - 0.5f;
    const float g = std::floor(f);
    const int gi = static_cast<int>(g);
    return {std::clamp(gi, 0, height - 1), std::clamp(gi + 1, 0, height - 1), f - g};
}

// Tiles [t_lo, t_hi] of the tile row at output row y, interpolated between the
// two nearest tile rows: channel c's tile t at mix[c * stride + t - t_lo]. The
// wide loop also writes up to seven tiles past t_hi, into the row's spare.
CRT_WIDE void mix_tile_row(const ChannelPlane& plane, int y, int y0, int t_lo, int t_hi, float* mix, int stride) {
    const TileRows rows = tile_rows(y, y0, plane.height);
    const float t = rows.t;
    for (int c = 0; c < 3; ++c) {
        const float* a = plane.row(rows.first, c);
        const float* b = plane.row(rows.second, c);
        float* o = mix + static_cast<size_t>(c) * stride - t_lo;
#ifdef CRT_AVX2
        if (use_avx2) {
            lerp_rows_avx2(a + t_lo, b + t_lo, o + t_lo, t_hi - t_lo + 1, t);
            continue;
        }
#endif
        for (int x = t_lo; x <= t_hi; ++x)
            o[x] = lerp(a[x], b[x], t);
    }
}

// Columns [a, b) of a mixed tile row spread out to the columns: channel c's
// column x at out[c * stride + x - a].
CRT_WIDE void spread_row(const Filter::State& s, const float* mix, int mix_stride, int t_lo, int a, int b,
                         float* out, int stride) {
    const int lo = std::clamp(s.spread_lo, a, b);
    const int hi = std::clamp(s.spread_hi, lo, b);
    const int x0 = s.tile_x0;
    for (int ch = 0; ch < 3; ++ch) {
        const float* m = mix + static_cast<size_t>(ch) * mix_stride - t_lo;
        float* o = out + static_cast<size_t>(ch) * stride - a;
        auto column = [&](int x) {
            const RoyaleColumn& c = s.columns[x];
            o[x] = lerp(m[c.tile_left], m[c.tile_right], c.tile_frac);
        };
        for (int x = a; x < lo; ++x)
            column(x);
        int x = lo;
#ifdef CRT_AVX2
        if (use_avx2) {
            // From the first column that begins a tile's run of four, and on
            // to a whole eight past hi: the columns from hi on are drawn
            // again below, and out and frac_row hold eight spare.
            for (; x < hi && ((x + x0 - 2) & 3) != 0; ++x)
                column(x);
            if (x < hi) spread_avx2(m, s.frac_row.data(), o, x, x + ((hi - x + 7) & ~7), x0);
            x = hi;
        }
#endif
        for (; x < hi; ++x)
            column(x);
        for (x = hi; x < b; ++x)
            column(x);
    }
}

// The light of columns [a, b) of one channel, split into what the halation
// spreads and what it leaves alone; all rows are indexed by column.
CRT_WIDE void split_light(const float* beam, const i32* column_class, const float* mask, const float* spread,
                          float* diffuse, float* direct, int a, int b, float gain, float halo) {
    for (int x = a; x < b; ++x) {
        const float q = mask[x] * beam[column_class[x]];
        const float e_c = clamp_of(gain * (q + max_of(0.5f * spread[x] - halo * q, 0.0f) - 1.0f), 0.0f, q);
        const float d = static_cast<float>(0.6 * e_c + 0.4 * q);
        diffuse[x] = d;
        direct[x] = q - d;
    }
}

// Columns [c0, c1) of one channel's row through the kernel, the row's ends
// (0 and n - 1) repeated; in must hold the last columns either side.
CRT_WIDE void horizontal_block(const Kernel& k, const float* in, float* out, int c0, int c1, int n) {
    const int last = k.last;
    const float k0 = k.k[0];
    auto clamped = [&](int x) {
        float o = k0 * in[x];
        for (int j = 1; j <= last; ++j)
            o += k.k[j] * (in[std::min(x + j, n - 1)] + in[std::max(x - j, 0)]);
        out[x] = o;
    };
    const int lo = std::clamp(last, c0, c1);
    const int hi = std::clamp(n - last, lo, c1);
    for (int x = c0; x < lo; ++x)
        clamped(x);
    for (int x = hi; x < c1; ++x)
        clamped(x);
    if (last == 4) {
        const float k1 = k.k[1], k2 = k.k[2], k3 = k.k[3], k4 = k.k[4];
        int x = lo;
#ifdef CRT_AVX2
        if (use_avx2) x = horizontal_avx2(k.k.data(), in, out, lo, hi);
#endif
        for (; x < hi; ++x) {
            out[x] = k0 * in[x] + k1 * (in[x + 1] + in[x - 1]) + k2 * (in[x + 2] + in[x - 2]) +
                     k3 * (in[x + 3] + in[x - 3]) + k4 * (in[x + 4] + in[x - 4]);
        }
        return;
    }
    for (int x = lo; x < hi; ++x) {
        float o = k0 * in[x];
        for (int j = 1; j <= last; ++j)
            o += k.k[j] * (in[x + j] + in[x - j]);
        out[x] = o;
    }
}

// One channel of n output columns: the halation summed down its nine rows
// (up[j] and down[j] are j + 1 rows away), the untouched light added, the
// bloom blended in, the border's darkening, and the output curve's index.
CRT_WIDE void finish_channel(const float* const* up, const float* const* down, const float* centre,
                             const float* direct, const float* spread, const float* corner, const float* hk,
                             i32* level, int from, int n) {
    const float k0 = hk[0], k1 = hk[1], k2 = hk[2], k3 = hk[3], k4 = hk[4];
    const float *u1 = up[0], *u2 = up[1], *u3 = up[2], *u4 = up[3];
    const float *d1 = down[0], *d2 = down[1], *d3 = down[2], *d4 = down[3];
    for (int x = from; x < n; ++x) {
        const float v = k0 * centre[x] + k1 * (u1[x] + d1[x]) + k2 * (u2[x] + d2[x]) + k3 * (u3[x] + d3[x]) +
                        k4 * (u4[x] + d4[x]);
        const float s = direct[x] + v;
        const float c = (s + (0.5f * spread[x] - s) * 0.075f) * corner[x];
        level[x] = transfer_index(clamp01(c));
    }
}

// finish_channel for a kernel of any length.
void finish_channel_any(const float* const* up, const float* const* down, const float* centre,
                        const float* direct, const float* spread, const float* corner, const Kernel& k,
                        i32* level, int n) {
    for (int x = 0; x < n; ++x) {
        float v = k.k[0] * centre[x];
        for (int j = 1; j <= k.last; ++j)
            v += k.k[j] * (up[j - 1][x] + down[j - 1][x]);
        const float s = direct[x] + v;
        const float c = (s + (0.5f * spread[x] - s) * 0.075f) * corner[x];
        level[x] = transfer_index(clamp01(c));
    }
}

// Pixels from their channels' output curve indices, through the one-byte
// curve, which stays in the first-level cache where the three placed ones do
// not.
void pack_levels(const i32* level, int stride, const std::array<u8, 4097>& curve, u32* out, int from, int n) {
    const i32* r = level;
    const i32* g = level + stride;
    const i32* b = g + stride;
#pragma GCC unroll 4
    for (int x = from; x < n; ++x)
        out[x] = static_cast<u32>(curve[r[x]]) << 16 | static_cast<u32>(curve[g[x]]) << 8 | curve[b[x]];
}

// The 4 x 4 weighted beam cells of tiles [from, width) of a tile row, from the
// four beam rows under it as column classes (n of them per channel).
CRT_WIDE void class_tiles(const float* const* rows, int n, const std::array<std::vector<i32>, 4>& tile_class,
                          float* const* out, int from, int width) {
    static constexpr float w[4] = {1.0f, 2.0f, 2.0f, 1.0f};
    for (int tx = from; tx < width; ++tx) {
        float acc[3] = {0.0f, 0.0f, 0.0f};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const float wij = w[i] * w[j];
                const i32 k = tile_class[j][tx];
                for (int c = 0; c < 3; ++c)
                    acc[c] += wij * rows[i][c * n + k];
            }
        }
        for (int c = 0; c < 3; ++c)
            out[c][tx] = (1.0f / 36.0f) * acc[c];
    }
}

// Row ty of the bloom: the tiles blurred down into sum (three channel rows),
// then across.
CRT_WIDE void bloom_row(const Kernel& k, const ChannelPlane& tile, float* sum, ChannelPlane& bloom, int ty) {
    const int last_row = tile.height - 1;
    const int n = 3 * tile.width; // the three channels' rows are one run
    const float* centre = tile.row(ty, 0);
    for (int x = 0; x < n; ++x)
        sum[x] = k.k[0] * centre[x];
    for (int i = 1; i <= k.last; ++i) {
        const float* up = tile.row(std::clamp(ty - i, 0, last_row), 0);
        const float* down = tile.row(std::clamp(ty + i, 0, last_row), 0);
        const float ki = k.k[i];
        for (int x = 0; x < n; ++x)
            sum[x] += ki * (up[x] + down[x]);
    }
    for (int c = 0; c < 3; ++c)
        horizontal_block(k, sum + static_cast<size_t>(c) * tile.width, bloom.row(ty, c), 0, tile.width,
                         tile.width);
}

// Class k's channel sums, from its three source columns x, y and z of src.
[[gnu::always_inline]] inline void class_sum(const u32* src, i32 x, i32 y, i32 z, i32* r, i32* g, i32* b, int k) {
    const u32 p = src[x], q = src[y], s = src[z];
    r[k] = static_cast<i32>(((p >> 16) & 0xFF) + ((q >> 16) & 0xFF) + ((s >> 16) & 0xFF));
    g[k] = static_cast<i32>(((p >> 8) & 0xFF) + ((q >> 8) & 0xFF) + ((s >> 8) & 0xFF));
    b[k] = static_cast<i32>((p & 0xFF) + (q & 0xFF) + (s & 0xFF));
}

#ifdef CRT_AVX2
// One channel's curve bytes of eight pixels, each inserted straight from the
// table into its byte of a vector.
template <int... I>
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i curve_bytes(const u8* curve, const i32* level,
                                                                      std::integer_sequence<int, I...>) {
    __m128i v = _mm_setzero_si128();
    ((v = _mm_insert_epi8(v, curve[level[I]], I)), ...);
    return v;
}

// curve_bytes reading the levels two at a time, each pair one 64-bit load
// split in two: fewer loads, which bound the packing.
template <int... I>
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i curve_byte_pairs(const u8* curve, const i32* level,
                                                                           std::integer_sequence<int, I...>) {
    __m128i v = _mm_setzero_si128();
    auto pair = [&](int i) {
        u64 both;
        std::memcpy(&both, level + 2 * i, sizeof both);
        return both;
    };
    const u64 p[4] = {pair(0), pair(1), pair(2), pair(3)};
    ((v = _mm_insert_epi8(v, curve[static_cast<u32>(p[I])], 2 * I)), ...);
    ((v = _mm_insert_epi8(v, curve[p[I] >> 32], 2 * I + 1)), ...);
    return v;
}

// Eight of a profile row's values, each inserted straight from the row into
// its place in a vector (as its bits, which the integer insert can take from
// memory): p[index[0 .. 7]].
[[gnu::target("avx2"), gnu::always_inline]] inline i32 value_bits(const float* p, i32 index) {
    i32 bits;
    std::memcpy(&bits, p + index, sizeof bits);
    return bits;
}
template <int... I>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 profile_values(const float* p, const i32* index,
                                                                        std::integer_sequence<int, I...>) {
    __m128i lo = _mm_cvtsi32_si128(value_bits(p, index[0]));
    __m128i hi = _mm_cvtsi32_si128(value_bits(p, index[4]));
    ((lo = _mm_insert_epi32(lo, value_bits(p, index[I + 1]), I + 1)), ...);
    ((hi = _mm_insert_epi32(hi, value_bits(p, index[I + 5]), I + 1)), ...);
    return _mm256_castsi256_ps(_mm256_set_m128i(hi, lo));
}

// The one-sample beam of classes [k, k_hi) eight at a time: out[k] = p[sums[k]]
// for each channel's sums and out rows, n apart. Returns the classes done.
[[gnu::target("avx2")]] int one_sample_beam_avx2(const float* p, const i32* sums, float* out, int n, int k,
                                                int k_hi) {
    constexpr auto rest = std::make_integer_sequence<int, 3>{};
    for (; k + 8 <= k_hi; k += 8) {
        for (int c = 0; c < 3; ++c)
            _mm256_storeu_ps(out + c * n + k, profile_values(p, sums + c * n + k, rest));
    }
    return k;
}

// The bits of mask of three vectors of pixels, summed.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i masked_sum(const __m256i* pixel, __m256i mask) {
    return _mm256_add_epi32(
        _mm256_add_epi32(_mm256_and_si256(pixel[0], mask), _mm256_and_si256(pixel[1], mask)),
        _mm256_and_si256(pixel[2], mask));
}

// The channel sums of three vectors of pixels, stored at r, g and b. Red and
// blue are summed together, each in its own 16 bits (a sum of three bytes
// stays below 2^16), and then parted.
[[gnu::target("avx2"), gnu::always_inline]] inline void channel_sums(const __m256i* pixel, i32* r, i32* g,
                                                                     i32* b) {
    const __m256i rb = masked_sum(pixel, _mm256_set1_epi32(0xFF00FF));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(r), _mm256_srli_epi32(rb, 16));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(g),
                        _mm256_srli_epi32(masked_sum(pixel, _mm256_set1_epi32(0xFF00)), 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b), _mm256_and_si256(rb, _mm256_set1_epi32(0xFFFF)));
}

// Source row src's channel sums of classes [k, n) eight at a time, where each
// of a group's three source columns lie within eight of the group's first
// (and the eight from it within the row of sw pixels): one load and a
// permutation fetch each source's pixels, the columns rising with the
// classes. A group spread wider is summed one
// class at a time. Returns the classes done.
[[gnu::target("avx2")]] int class_sums_avx2(const u32* src, int sw, const std::array<std::vector<i32>, 3>& from,
                                           i32* r, i32* g, i32* b, int n) {
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        __m256i pixel[3];
        bool near = true;
        for (int j = 0; j < 3; ++j) {
            const i32* f = from[j].data() + k;
            const int first = f[0];
            near = f[7] - first < 8 && first + 8 <= sw;
            if (!near) break;
            const __m256i at = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(f)),
                                                _mm256_set1_epi32(first));
            pixel[j] = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + first)), at);
        }
        if (!near) {
            for (int q = k; q < k + 8; ++q) class_sum(src, from[0][q], from[1][q], from[2][q], r, g, b, q);
            continue;
        }
        channel_sums(pixel, r + k, g + k, b + k);
    }
    return k;
}

// pack_levels eight pixels at a time; returns the pixels done. The bytes are
// interleaved into blue, green, red, 0: the pixel's 0x00RRGGBB in memory.
[[gnu::target("avx2")]] int pack_levels_avx2(const i32* level, int stride, const std::array<u8, 4097>& curve,
                                            u32* out, int n) {
    const i32* r = level;
    const i32* g = level + stride;
    const i32* b = g + stride;
    const u8* c = curve.data();
    constexpr auto lanes = std::make_integer_sequence<int, 8>{};
    constexpr auto pairs = std::make_integer_sequence<int, 4>{};
    // Read once: the stores below may alias it for the compiler.
    const bool previous = use_royale_previous;
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        __m128i red, green, blue;
        if (previous) {
            red = curve_bytes(c, r + x, lanes);
            green = curve_bytes(c, g + x, lanes);
            blue = curve_bytes(c, b + x, lanes);
        } else {
            red = curve_byte_pairs(c, r + x, pairs);
            green = curve_byte_pairs(c, g + x, pairs);
            blue = curve_byte_pairs(c, b + x, pairs);
        }
        const __m128i blue_green = _mm_unpacklo_epi8(blue, green);
        const __m128i red_zero = _mm_unpacklo_epi8(red, _mm_setzero_si128());
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(blue_green, red_zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(blue_green, red_zero));
    }
    return x;
}

// split_light for the three channels, eight columns at a time; returns the
// columns done. Channel c's beam is at beam[c * n], its rows at spread +
// c * stride, diffuse + c * stride and direct[c]; the columns' classes and
// mask serve all three. Eight columns span at most eight classes in a row, so
// one load and a permutation fetch their beam (beam must hold seven values
// past its last class). max_of(a, b) is max(b, a) and min_of(a, b) is
// min(b, a), NaN cases included.
[[gnu::target("avx2")]] int split_light3_avx2(const float* beam, int n, const i32* column_class, const float* mask,
                                             const float* spread, float* diffuse, float* const* direct,
                                             size_t stride, int a, int b, float gain, float halo) {
    const __m256 vgain = _mm256_set1_ps(gain), vhalo = _mm256_set1_ps(halo);
    const __m256 half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m256d six = _mm256_set1_pd(0.6), four = _mm256_set1_pd(0.4);
    int x = a;
    for (; x + 8 <= b; x += 8) {
        const int first = column_class[x];
        const __m256i k = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(column_class + x)),
                                           _mm256_set1_epi32(first));
        const __m256 m = _mm256_loadu_ps(mask + x);
        for (int c = 0; c < 3; ++c) {
            const __m256 lit =
                _mm256_permutevar8x32_ps(_mm256_loadu_ps(beam + static_cast<size_t>(c) * n + first), k);
            const __m256 q = _mm256_mul_ps(m, lit);
            const __m256 over =
                _mm256_max_ps(zero, _mm256_sub_ps(_mm256_mul_ps(half, _mm256_loadu_ps(spread + c * stride + x)),
                                                  _mm256_mul_ps(vhalo, q)));
            const __m256 g = _mm256_mul_ps(vgain, _mm256_sub_ps(_mm256_add_ps(q, over), one));
            const __m256 e_c = _mm256_min_ps(q, _mm256_max_ps(zero, g));
            const __m256d q_lo = _mm256_mul_pd(four, _mm256_cvtps_pd(_mm256_castps256_ps128(q)));
            const __m256d q_hi = _mm256_mul_pd(four, _mm256_cvtps_pd(_mm256_extractf128_ps(q, 1)));
            __m256 d;
            if (_mm256_movemask_ps(_mm256_cmp_ps(e_c, zero, _CMP_NEQ_UQ)) == 0) {
                // No light past white here: 0.6 x (+-0) + 0.4 q is 0.4 q
                // exactly (q is never -0), which spares half the doubles.
                d = _mm256_set_m128(_mm256_cvtpd_ps(q_hi), _mm256_cvtpd_ps(q_lo));
            } else {
                const __m256d lo =
                    _mm256_add_pd(_mm256_mul_pd(six, _mm256_cvtps_pd(_mm256_castps256_ps128(e_c))), q_lo);
                const __m256d hi =
                    _mm256_add_pd(_mm256_mul_pd(six, _mm256_cvtps_pd(_mm256_extractf128_ps(e_c, 1))), q_hi);
                d = _mm256_set_m128(_mm256_cvtpd_ps(hi), _mm256_cvtpd_ps(lo));
            }
            _mm256_storeu_ps(diffuse + c * stride + x, d);
            _mm256_storeu_ps(direct[c] + x, _mm256_sub_ps(q, d));
        }
    }
    return x;
}

// 0.4 q as float(0.4 x double(q)) gives it, from floats alone: the float
// nearest 0.4 times q, that product's rounding error (a fused multiply and
// add gives it exactly), and the part of the double 0.4 the float leaves
// out. Checked against the doubles for every float q from 0 to the largest:
// it is the same for all but those from 2^-125 to 2^-122, where the result
// lies below the normal floats and can be one unit off.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline __m256 fused_four_tenths(__m256 q) {
    const __m256 high = _mm256_set1_ps(0.4f);
    const __m256 low = _mm256_set1_ps(static_cast<float>(0.4 - static_cast<double>(0.4f)));
    const __m256 p = _mm256_mul_ps(q, high);
    return _mm256_add_ps(p, _mm256_fmadd_ps(q, low, _mm256_fmsub_ps(q, high, p)));
}

// split_light3_avx2 with one test for the three channels' light past white
// rather than one a channel: a vector with some past white in any channel
// takes the doubles for all three, which gives the same bytes (0.6 x (+-0)
// adds nothing), and the test, which the picture makes hard to foresee,
// misses a third as often. With fused (where the host has fused multiplies
// and no q can lie below 2^-120 but 0), a vector with none past white takes
// its 0.4 q from fused_four_tenths rather than the doubles.
[[gnu::target("avx2,fma")]] int split_light3_joint_avx2(const float* beam, int n, const i32* column_class,
                                                       const float* mask, const float* spread, float* diffuse,
                                                       float* const* direct, size_t stride, int a, int b,
                                                       float gain, float halo, bool fused) {
    const __m256 vgain = _mm256_set1_ps(gain), vhalo = _mm256_set1_ps(halo);
    const __m256 half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m256d six = _mm256_set1_pd(0.6), four = _mm256_set1_pd(0.4);
    int x = a;
    for (; x + 8 <= b; x += 8) {
        const int first = column_class[x];
        const __m256i k = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(column_class + x)),
                                           _mm256_set1_epi32(first));
        const __m256 m = _mm256_loadu_ps(mask + x);
        __m256 q[3], e_c[3];
        __m256 past = zero;
        for (int c = 0; c < 3; ++c) {
            const __m256 lit =
                _mm256_permutevar8x32_ps(_mm256_loadu_ps(beam + static_cast<size_t>(c) * n + first), k);
            q[c] = _mm256_mul_ps(m, lit);
            const __m256 over =
                _mm256_max_ps(zero, _mm256_sub_ps(_mm256_mul_ps(half, _mm256_loadu_ps(spread + c * stride + x)),
                                                  _mm256_mul_ps(vhalo, q[c])));
            const __m256 g = _mm256_mul_ps(vgain, _mm256_sub_ps(_mm256_add_ps(q[c], over), one));
            e_c[c] = _mm256_min_ps(q[c], _mm256_max_ps(zero, g));
            past = _mm256_or_ps(past, _mm256_cmp_ps(e_c[c], zero, _CMP_NEQ_UQ));
        }
        const bool none_past = _mm256_movemask_ps(past) == 0;
        for (int c = 0; c < 3; ++c) {
            __m256 d;
            if (none_past && fused) {
                d = fused_four_tenths(q[c]);
            } else {
                const __m256d q_lo = _mm256_mul_pd(four, _mm256_cvtps_pd(_mm256_castps256_ps128(q[c])));
                const __m256d q_hi = _mm256_mul_pd(four, _mm256_cvtps_pd(_mm256_extractf128_ps(q[c], 1)));
                if (none_past) {
                    d = _mm256_set_m128(_mm256_cvtpd_ps(q_hi), _mm256_cvtpd_ps(q_lo));
                } else {
                    const __m256d lo =
                        _mm256_add_pd(_mm256_mul_pd(six, _mm256_cvtps_pd(_mm256_castps256_ps128(e_c[c]))), q_lo);
                    const __m256d hi =
                        _mm256_add_pd(_mm256_mul_pd(six, _mm256_cvtps_pd(_mm256_extractf128_ps(e_c[c], 1))), q_hi);
                    d = _mm256_set_m128(_mm256_cvtpd_ps(hi), _mm256_cvtpd_ps(lo));
                }
            }
            _mm256_storeu_ps(diffuse + c * stride + x, d);
            _mm256_storeu_ps(direct[c] + x, _mm256_sub_ps(q[c], d));
        }
    }
    return x;
}

// Eight columns of one row of finish_channel_avx2, from its halation rows'
// values there: the centre c, then the pairs j + 1 rows either side, u[j]
// and d[j]; direct, spread, corner and level are the row's at those columns.
template <bool Corner>
[[gnu::target("avx2"), gnu::always_inline]] inline void finish_eight(const __m256* k, __m256 c, const __m256* u,
                                                                     const __m256* d, const float* direct,
                                                                     const float* spread, const float* corner,
                                                                     i32* level) {
    __m256 v = _mm256_add_ps(_mm256_mul_ps(k[0], c), _mm256_mul_ps(k[1], _mm256_add_ps(u[0], d[0])));
    v = _mm256_add_ps(v, _mm256_mul_ps(k[2], _mm256_add_ps(u[1], d[1])));
    v = _mm256_add_ps(v, _mm256_mul_ps(k[3], _mm256_add_ps(u[2], d[2])));
    v = _mm256_add_ps(v, _mm256_mul_ps(k[4], _mm256_add_ps(u[3], d[3])));
    const __m256 s = _mm256_add_ps(_mm256_loadu_ps(direct), v);
    const __m256 b = _mm256_sub_ps(_mm256_mul_ps(_mm256_set1_ps(0.5f), _mm256_loadu_ps(spread)), s);
    __m256 t = _mm256_add_ps(s, _mm256_mul_ps(b, _mm256_set1_ps(0.075f)));
    if constexpr (Corner) t = _mm256_mul_ps(t, _mm256_loadu_ps(corner));
    const __m256 clamped = _mm256_min_ps(_mm256_set1_ps(1.0f), _mm256_max_ps(t, _mm256_setzero_ps()));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(level),
                        _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(clamped, _mm256_set1_ps(4096.0f)),
                                                          _mm256_set1_ps(0.5f))));
}

// finish_channel eight columns at a time over [x, to); returns the columns
// done. Without Corner the border's factor is taken as 1, which leaves every
// level as it is: for the columns where it is 1.
template <bool Corner>
[[gnu::target("avx2")]] int finish_channel_avx2(const float* const* up, const float* const* down,
                                               const float* centre, const float* direct, const float* spread,
                                               const float* corner, const float* hk, i32* level, int x, int to) {
    const __m256 k[5] = {_mm256_set1_ps(hk[0]), _mm256_set1_ps(hk[1]), _mm256_set1_ps(hk[2]),
                         _mm256_set1_ps(hk[3]), _mm256_set1_ps(hk[4])};
    const float *u1 = up[0], *u2 = up[1], *u3 = up[2], *u4 = up[3];
    const float *d1 = down[0], *d2 = down[1], *d3 = down[2], *d4 = down[3];
    for (; x + 8 <= to; x += 8) {
        const __m256 u[4] = {_mm256_loadu_ps(u1 + x), _mm256_loadu_ps(u2 + x), _mm256_loadu_ps(u3 + x),
                             _mm256_loadu_ps(u4 + x)};
        const __m256 d[4] = {_mm256_loadu_ps(d1 + x), _mm256_loadu_ps(d2 + x), _mm256_loadu_ps(d3 + x),
                             _mm256_loadu_ps(d4 + x)};
        finish_eight<Corner>(k, _mm256_loadu_ps(centre + x), u, d, direct + x, spread + x,
                             Corner ? corner + x : nullptr, level + x);
    }
    return x;
}

// finish_channel_avx2 for two output rows at once, y and y + 1, whose
// halation sums share eight of their rows: blurred[0 .. 9] are the blurred
// rows y - 4 .. y + 5, each read once for both; direct, spread, corner and
// level hold the two rows' own.
template <bool Corner>
[[gnu::target("avx2")]] int finish_channel2_avx2(const float* const* blurred, const float* const* direct,
                                                const float* const* spread, const float* const* corner,
                                                const float* hk, i32* const* level, int x, int to) {
    const __m256 k[5] = {_mm256_set1_ps(hk[0]), _mm256_set1_ps(hk[1]), _mm256_set1_ps(hk[2]),
                         _mm256_set1_ps(hk[3]), _mm256_set1_ps(hk[4])};
    const float *p0 = blurred[0], *p1 = blurred[1], *p2 = blurred[2], *p3 = blurred[3], *p4 = blurred[4];
    const float *p5 = blurred[5], *p6 = blurred[6], *p7 = blurred[7], *p8 = blurred[8], *p9 = blurred[9];
    const float *direct0 = direct[0], *direct1 = direct[1], *spread0 = spread[0], *spread1 = spread[1];
    const float *corner0 = corner[0], *corner1 = corner[1];
    i32 *level0 = level[0], *level1 = level[1];
    for (; x + 8 <= to; x += 8) {
        const __m256 b0 = _mm256_loadu_ps(p0 + x), b1 = _mm256_loadu_ps(p1 + x), b2 = _mm256_loadu_ps(p2 + x);
        const __m256 b3 = _mm256_loadu_ps(p3 + x), b4 = _mm256_loadu_ps(p4 + x), b5 = _mm256_loadu_ps(p5 + x);
        const __m256 b6 = _mm256_loadu_ps(p6 + x), b7 = _mm256_loadu_ps(p7 + x), b8 = _mm256_loadu_ps(p8 + x);
        const __m256 b9 = _mm256_loadu_ps(p9 + x);
        const __m256 up0[4] = {b3, b2, b1, b0}, down0[4] = {b5, b6, b7, b8};
        finish_eight<Corner>(k, b4, up0, down0, direct0 + x, spread0 + x, corner0 + x, level0 + x);
        const __m256 up1[4] = {b4, b3, b2, b1}, down1[4] = {b6, b7, b8, b9};
        finish_eight<Corner>(k, b5, up1, down1, direct1 + x, spread1 + x, corner1 + x, level1 + x);
    }
    return x;
}

// Eight tiles of class_tiles whose columns lie on classes [base, base + 8 V):
// V loads of each row and a permutation of each fetch a tap's beam for all
// eight; each sum takes its taps in the same order. With Same, each tile's
// two middle columns are of one class, whose beam is fetched once for both.
template <int V, bool Same>
[[gnu::target("avx2"), gnu::always_inline]] inline void eight_tiles(const float* const* rows, int n, int base,
                                                                    const __m256i* k, float* const* out, int tx) {
    static constexpr float w[4] = {1.0f, 2.0f, 2.0f, 1.0f};
    __m256 second[4], third[4];
    for (int j = 0; j < 4; ++j) {
        second[j] = _mm256_castsi256_ps(_mm256_cmpgt_epi32(k[j], _mm256_set1_epi32(7)));
        third[j] = _mm256_castsi256_ps(_mm256_cmpgt_epi32(k[j], _mm256_set1_epi32(15)));
    }
    for (int c = 0; c < 3; ++c) {
        __m256 acc = _mm256_setzero_ps();
        for (int i = 0; i < 4; ++i) {
            const float* row = rows[i] + static_cast<size_t>(c) * n + base;
            __m256 v[V];
            for (int q = 0; q < V; ++q)
                v[q] = _mm256_loadu_ps(row + 8 * q);
            __m256 p = _mm256_setzero_ps();
            for (int j = 0; j < 4; ++j) {
                if (!Same || j != 2) {
                    p = _mm256_blendv_ps(_mm256_permutevar8x32_ps(v[0], k[j]), _mm256_permutevar8x32_ps(v[1], k[j]),
                                         second[j]);
                    if constexpr (V == 3) p = _mm256_blendv_ps(p, _mm256_permutevar8x32_ps(v[2], k[j]), third[j]);
                }
                acc = _mm256_add_ps(acc, _mm256_mul_ps(_mm256_set1_ps(w[i] * w[j]), p));
            }
        }
        _mm256_storeu_ps(out[c] + tx, _mm256_mul_ps(_mm256_set1_ps(1.0f / 36.0f), acc));
    }
}

// class_tiles eight tiles at a time where the eight tiles' columns lie on at
// most 24 classes in a row (rows must hold 23 values past their last class);
// stops at the first group spread wider, which is left to class_tiles.
// Returns the tiles done, from `from`.
[[gnu::target("avx2")]] int class_tiles_avx2(const float* const* rows, int n,
                                            const std::array<std::vector<i32>, 4>& tile_class, float* const* out,
                                            int from, int width) {
    int tx = from;
    for (; tx + 8 <= width; tx += 8) {
        const int base = tile_class[0][tx];
        const int span = tile_class[3][tx + 7] - base;
        if (span > 23) break;
        __m256i k[4];
        for (int j = 0; j < 4; ++j) {
            k[j] = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(tile_class[j].data() + tx)),
                                    _mm256_set1_epi32(base));
        }
        const bool same = _mm256_movemask_epi8(_mm256_cmpeq_epi32(k[1], k[2])) == -1;
        if (span > 15) {
            if (same) {
                eight_tiles<3, true>(rows, n, base, k, out, tx);
            } else {
                eight_tiles<3, false>(rows, n, base, k, out, tx);
            }
        } else if (same) {
            eight_tiles<2, true>(rows, n, base, k, out, tx);
        } else {
            eight_tiles<2, false>(rows, n, base, k, out, tx);
        }
    }
    return tx;
}

// The flat part of spread_row for one channel, eight columns at a time from a
// column that begins a tile's run of four: columns x .. x + 3 lie between
// tiles t and t + 1, x + 4 .. x + 7 between t + 1 and t + 2 (mix must hold
// tile t + 4 for the last eight). The tiles come as t .. t + 3 in the low
// half of a vector and t + 1 .. t + 4 in the high one, so that a permutation
// within each half, which costs less than one across the halves, picks out
// each run's pair.
[[gnu::target("avx2"), gnu::always_inline]] inline void spread8(__m256 l, __m256 r, const float* frac, float* out) {
    _mm256_storeu_ps(out, _mm256_add_ps(l, _mm256_mul_ps(_mm256_sub_ps(r, l), _mm256_loadu_ps(frac))));
}
[[gnu::target("avx2")]] int spread_avx2(const float* mix, const float* frac, float* out, int from, int to, int x0) {
    int x = from;
    // Sixteen columns, four tiles, from one load of each half.
    const float* m = mix + ((x + x0 - 2) >> 2);
    for (; x + 16 <= to; x += 16, m += 4) {
        const __m256 tiles = _mm256_loadu2_m128(m + 1, m);
        spread8(_mm256_permute_ps(tiles, 0x00), _mm256_permute_ps(tiles, 0x55), frac + x, out + x);
        spread8(_mm256_permute_ps(tiles, 0xAA), _mm256_permute_ps(tiles, 0xFF), frac + x + 8, out + x + 8);
    }
    for (; x + 8 <= to; x += 8, m += 2) {
        const __m256 tiles = _mm256_loadu2_m128(m + 1, m);
        spread8(_mm256_permute_ps(tiles, 0x00), _mm256_permute_ps(tiles, 0x55), frac + x, out + x);
    }
    return x;
}

// The middle of horizontal_block (a nine-tap kernel), eight columns at a time.
[[gnu::target("avx2")]] int horizontal_avx2(const float* k, const float* in, float* out, int from, int to) {
    const __m256 k0 = _mm256_set1_ps(k[0]), k1 = _mm256_set1_ps(k[1]), k2 = _mm256_set1_ps(k[2]);
    const __m256 k3 = _mm256_set1_ps(k[3]), k4 = _mm256_set1_ps(k[4]);
    int x = from;
    for (; x + 8 <= to; x += 8) {
        const float* p = in + x;
        __m256 v = _mm256_add_ps(_mm256_mul_ps(k0, _mm256_loadu_ps(p)),
                                 _mm256_mul_ps(k1, _mm256_add_ps(_mm256_loadu_ps(p + 1), _mm256_loadu_ps(p - 1))));
        v = _mm256_add_ps(v, _mm256_mul_ps(k2, _mm256_add_ps(_mm256_loadu_ps(p + 2), _mm256_loadu_ps(p - 2))));
        v = _mm256_add_ps(v, _mm256_mul_ps(k3, _mm256_add_ps(_mm256_loadu_ps(p + 3), _mm256_loadu_ps(p - 3))));
        v = _mm256_add_ps(v, _mm256_mul_ps(k4, _mm256_add_ps(_mm256_loadu_ps(p + 4), _mm256_loadu_ps(p - 4))));
        _mm256_storeu_ps(out + x, v);
    }
    return x;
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
    const int ow = key.output_width;
    const int oh = key.output_height;
    const int sw = key.source_width;
    tile_x0 = floor_mod(key.x_offset, 4);
    tile_y0 = floor_mod(key.y_offset, 4);
    const int tiles_x = (tile_x0 + ow + 3) / 4;
    const int tiles_y = (tile_y0 + oh + 3) / 4;
    tile.resize(tiles_x, tiles_y);
    bloom.resize(tiles_x, tiles_y);

    if (!profile_built) build_profile();

    halation = Kernel(kHalationSigma, kHalationRadius);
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
    // spread_row.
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

    column_class.resize(ow);
    classes.clear();
    for (int x = 0; x < ow; ++x) {
        const std::array<i32, 3> sources{columns[x].source_left, columns[x].source_centre, columns[x].source_right};
        if (classes.empty() || classes.back() != sources) classes.push_back(sources);
        column_class[x] = static_cast<i32>(classes.size()) - 1;
    }

    for (int j = 0; j < 3; ++j) {
        class_source[j].resize(classes.size());
        for (size_t k = 0; k < classes.size(); ++k)
            class_source[j][k] = classes[k][j];
    }
    beam_key.resize(oh);
    for (int y = 0; y < oh; ++y) {
        const BeamTap& t = taps[static_cast<size_t>(y) * samples];
        beam_key[y] = samples == 1 ? t.row * kProfileRows + std::abs(t.phase - 64) : -1 - y;
    }
    class_sums.assign(static_cast<size_t>(key.source_height) * 3 * classes.size(), 0);
    sums_state = std::make_unique<std::atomic<u8>[]>(static_cast<size_t>(key.source_height));
    bloom_state = std::make_unique<std::atomic<u8>[]>(static_cast<size_t>(tiles_y));
    tile_state = std::make_unique<std::atomic<u8>[]>(static_cast<size_t>(tiles_y));
    for (int j = 0; j < 4; ++j) {
        tile_class[j].resize(tiles_x);
        for (int tx = 0; tx < tiles_x; ++tx)
            tile_class[j][tx] = column_class[std::clamp(4 * tx - tile_x0 + j, 0, ow - 1)];
    }
    mask_row.resize(ow);
    frac_row.assign(ow + 8, 0.0f);
    corner_row.resize(ow);
    for (int x = 0; x < ow; ++x) {
        mask_row[x] = columns[x].mask * kRoyaleMaskGain;
        frac_row[x] = columns[x].tile_frac;
        // Away from the top and bottom only the side ramps darken; elsewhere
        // the factor 1 leaves every level as it is.
        corner_row[x] = x < edge_left || x >= edge_right ? border_darkening(columns[x].edge, 0.0f) : 1.0f;
    }
    // Each q of the light's split is a mask gain times a beam value (a
    // profile value, or the mean of samples of them), so none lies below the
    // least of each: where that bound clears 2^-120 the split may take 0.4 q
    // from floats alone (see split_light3_joint_avx2).
    float least_mask = INFINITY, least_beam = INFINITY;
    for (const float m : mask_row)
        if (m > 0.0f) least_mask = std::min(least_mask, m);
    for (const auto& row : profile)
        for (const float v : row)
            if (v > 0.0f) least_beam = std::min(least_beam, v);
    fused_light = __builtin_cpu_supports("fma") &&
                  static_cast<double>(least_mask) * least_beam / std::max<int>(samples, 1) >= 0x1p-120;

    auto block_width = [&](int most) {
        const int blocks = (ow + most - 1) / most;
        return (ow + blocks - 1) / blocks;
    };
    block_columns = block_width(kBlockColumns);
    previous_block_columns = block_width(kPreviousBlockColumns);
    const int widest = std::max(block_columns, previous_block_columns);
    const size_t r = static_cast<size_t>(halation.last);
    const size_t wide = static_cast<size_t>(widest) + 2 * r;
    const size_t participants = static_cast<size_t>(pool.worker_threads()) + 1;
    // A stripe per thread, each of at least 2 r rows, so that no row lies in
    // two bands.
    stripes = static_cast<i32>(participants);
    if (r > 0) stripes = std::min(stripes, std::max(oh / (2 * static_cast<int>(r)), 1));
    band_count = r > 0 ? stripes - 1 : 0;
    const size_t blocks = static_cast<size_t>(blocks_across(block_columns));
    const size_t band_rows = static_cast<size_t>(band_count) * blocks * 2 * r;
    bands.assign(band_rows * 3 * (2 * static_cast<size_t>(block_columns) + 2 * r), 0.0f);
    band_state = std::make_unique<std::atomic<u8>[]>(static_cast<size_t>(band_count) * blocks);
    row_sets.resize(participants);
    row_set_taken = std::make_unique<std::atomic<bool>[]>(participants);
    for (BloomRows& b : row_sets) {
        b.classes.assign(3 * (classes.size() + 8), 0.0f);
        b.blurred.assign((2 * r + 2) * 3 * widest, 0.0f);
        b.direct.assign((r + 2) * 3 * wide, 0.0f);
        b.diffuse.assign(3 * wide, 0.0f);
        b.spread.assign(2 * (3 * wide + 8), 0.0f);
        b.mix.assign(3 * (static_cast<size_t>(tiles_x) + 8), 0.0f);
        b.corner.assign(2 * static_cast<size_t>(widest), 0.0f);
        b.level.assign(6 * static_cast<size_t>(widest), 0);
        b.bloom_sum.assign(3 * static_cast<size_t>(tiles_x), 0.0f);
        b.beams.assign(12 * classes.size() + 24, 0.0f);
        b.beam_rows.assign(BloomRows::kBeamRows * 3 * (classes.size() + 8), 0.0f);
    }
}

// Output row y's beam at classes [k_lo, k_hi): class k's red at out[k], its
// green at out[n + k] and its blue at out[2 n + k], for n classes.
CRT_WIDE void Filter::State::class_beam(int y, float* out, int k_lo, int k_hi) const {
    const int n = static_cast<int>(classes.size());
    const BeamTap* row_taps = &taps[static_cast<size_t>(y) * samples];
    if (samples == 1) {
        // The average of one tap is the tap itself (x / 1 is exact).
        const float* p = profile[std::abs(row_taps[0].phase - 64)];
        const i32* r = &class_sums[static_cast<size_t>(row_taps[0].row) * 3 * n];
        const i32* g = r + n;
        const i32* b = g + n;
        int k = k_lo;
#ifdef CRT_AVX2
        if (use_avx2) k = one_sample_beam_avx2(p, r, out, n, k, k_hi);
#endif
#pragma GCC unroll 4
        for (; k < k_hi; ++k) {
            out[k] = p[r[k]];
            out[n + k] = p[g[k]];
            out[2 * n + k] = p[b[k]];
        }
        return;
    }
    const float tap_count = static_cast<float>(samples);
    for (int c = 0; c < 3; ++c) {
        float* o = out + static_cast<size_t>(c) * n;
        for (int k = k_lo; k < k_hi; ++k) {
            float acc = 0.0f;
            for (int j = 0; j < samples; ++j) {
                const float* p = profile[std::abs(row_taps[j].phase - 64)];
                acc += p[class_sums[(static_cast<size_t>(row_taps[j].row) * 3 + c) * n + k]];
            }
            o[k] = acc / tap_count;
        }
    }
}

const float* Filter::State::block_beam(BloomRows& b, int y, int k_lo, int k_hi, u32& held) const {
    const size_t size = 3 * (classes.size() + 8);
    for (int e = 0; e < BloomRows::kBeamRows; ++e) {
        if (b.beam_row_key[e] != beam_key[y]) continue;
        float* row = &b.beam_rows[e * size];
        if (k_lo < b.beam_row_lo[e] || k_hi > b.beam_row_hi[e]) {
            // Drawn for fewer classes: the row again over both ranges.
            b.beam_row_lo[e] = std::min(b.beam_row_lo[e], k_lo);
            b.beam_row_hi[e] = std::max(b.beam_row_hi[e], k_hi);
            class_beam(y, row, b.beam_row_lo[e], b.beam_row_hi[e]);
        }
        b.beam_row_last[e] = std::max(b.beam_row_last[e], y);
        held |= 1u << e;
        return row;
    }
    // The halation asks for the block's rows from the top down and the tile
    // rows draw theirs a little ahead of it, so the entry whose greatest row
    // is least is behind the halation and will not be asked for again (the
    // entry read longest ago is, rather, a tile row's that the halation has
    // yet to reach).
    int lowest = std::countr_one(held);
    for (int e = lowest + 1; e < BloomRows::kBeamRows; ++e) {
        if (b.beam_row_last[e] < b.beam_row_last[lowest] && !(held >> e & 1)) lowest = e;
    }
    float* row = &b.beam_rows[lowest * size];
    class_beam(y, row, k_lo, k_hi);
    b.beam_row_key[lowest] = beam_key[y];
    b.beam_row_lo[lowest] = k_lo;
    b.beam_row_hi[lowest] = k_hi;
    b.beam_row_last[lowest] = y;
    held |= 1u << lowest;
    return row;
}

void Filter::State::prepare_royale() {
    // Every shared row back to "not made", so that the first piece to need it
    // this frame makes it again from this frame's picture.
    for (int v = 0; v < key.source_height; ++v)
        sums_state[v].store(0, std::memory_order_relaxed);
    for (int ty = 0; ty < tile.height; ++ty) {
        tile_state[ty].store(0, std::memory_order_relaxed);
        bloom_state[ty].store(0, std::memory_order_relaxed);
    }
    const int blocks = blocks_across(block_columns);
    for (int j = 0; j < band_count * blocks; ++j)
        band_state[j].store(0, std::memory_order_relaxed);
}

// Tile row ty, from the four beam rows under it (clamped ones included).
void Filter::State::make_tile_row(BloomRows& b, int ty) {
    once(tile_state[ty], [&] {
        const int oh = key.output_height;
        const int n = static_cast<int>(classes.size());
        const float* src[4];
        u32 held = 0; // the entries of b that src points into
        for (int i = 0; i < 4; ++i) {
            const int y = std::clamp(4 * ty - tile_y0 + i, 0, oh - 1);
            for (int j = 0; j < samples; ++j)
                make_class_sums(taps[static_cast<size_t>(y) * samples + j].row);
            if (!use_royale_previous) {
                // Kept with the block's beam rows, where a row of the same
                // beam finds it, and so do the halation's rows when they
                // reach these.
                src[i] = block_beam(b, y, 0, n, held);
                continue;
            }
            float* row = &b.beams[static_cast<size_t>(3 * i) * n];
            class_beam(y, row, 0, n);
            src[i] = row;
        }
        float* out[3] = {tile.row(ty, 0), tile.row(ty, 1), tile.row(ty, 2)};
        int tx = 0;
#ifdef CRT_AVX2
        if (use_avx2) {
            while (tx < tile.width) {
                tx = class_tiles_avx2(src, n, tile_class, out, tx, tile.width);
                const int end = std::min(tx + 8, tile.width);
                class_tiles(src, n, tile_class, out, tx, end);
                tx = end;
            }
        }
#endif
        class_tiles(src, n, tile_class, out, tx, tile.width);
    });
}

// Bloom row ty (with b's row for its vertical sums), from the tile rows the
// kernel reaches.
void Filter::State::make_bloom_row(BloomRows& b, int ty) {
    once(bloom_state[ty], [&] {
        for (int i = ty - bloom_kernel.last; i <= ty + bloom_kernel.last; ++i)
            make_tile_row(b, std::clamp(i, 0, tile.height - 1));
        bloom_row(bloom_kernel, tile, b.bloom_sum.data(), bloom, ty);
    });
}

// Source row v's channel sums per class.
void Filter::State::make_class_sums(int v) {
    once(sums_state[v], [&] {
        const int n = static_cast<int>(classes.size());
        const u32* src = frame_source + static_cast<size_t>(v) * key.source_width;
        i32* r = &class_sums[static_cast<size_t>(v) * 3 * n];
        i32* g = r + n;
        i32* b = g + n;
        int k = 0;
#ifdef CRT_AVX2
        if (use_avx2 && !use_royale_previous) k = class_sums_avx2(src, key.source_width, class_source, r, g, b, n);
#endif
        for (; k < n; ++k) class_sum(src, classes[k][0], classes[k][1], classes[k][2], r, g, b, k);
    });
}

void Filter::State::royale(const u32* source, u32* output, int pitch) {
    if (use_royale_reference) {
        royale_reference(source, output, pitch);
        return;
    }
    frame_source = source;
    prepare_royale();
    // A piece of work is one stripe's rows over one block of columns.
    const int blocks = blocks_across(piece_columns());
    const int count = static_cast<int>(row_sets.size());
    const int pieces = piece_stripes();
    rows(pieces * blocks, [&](int first, int end) {
        // At most count chunks run at once, so one set of rows is free.
        int own = 0;
        while (row_set_taken[own].exchange(true, std::memory_order_acquire))
            own = (own + 1) % count;
        for (int u = first; u < end; ++u)
            bloom_piece(row_sets[own], u % pieces, u / pieces, output, pitch);
        row_set_taken[own].store(false, std::memory_order_release);
    });
}

void Filter::State::bloom_piece(BloomRows& b, int stripe, int block, u32* output, int pitch) {
    const int oh = key.output_height;
    const int ow = key.output_width;
    const int count = piece_stripes();
    const int width = piece_columns();
    const int m = stripe_begin(oh, stripe, count);
    const int o = stripe_begin(oh, stripe + 1, count);
    const int c0 = block * width;
    if (m >= o) return;
    bloom_block(b, stripe, block, m, o, c0, std::min(c0 + width, ow), output, pitch);
}

// Rows [m, o) (stripe `stripe`) and columns [c0, c1) (block `block`) through
// the halation and the bloom. The rows beyond the stripe's ends that the
// halation reaches come from the bands shared with the stripes either side,
// or are drawn again here (at the picture's ends, and in use_royale_previous's
// loop); each column beyond the block's that the horizontal kernel reaches is
// drawn again here.
void Filter::State::bloom_block(BloomRows& b, int stripe, int block, int m, int o, int c0, int c1, u32* output,
                                int pitch) {
    const int ow = key.output_width;
    const int oh = key.output_height;
    const int r = halation.last;
    const int a = std::max(c0 - r, 0);
    const int e = std::min(c1 + r, ow);
    const int n = c1 - c0;
    const bool previous = use_royale_previous;
    const int width = piece_columns();
    const size_t wide = static_cast<size_t>(width) + 2 * static_cast<size_t>(r);
    const size_t narrow = static_cast<size_t>(width);
    const int t_lo = columns[a].tile_left;
    const int t_hi = columns[e - 1].tile_right;
    const int mix_stride = tile.width + 8;
    const int classes_n = static_cast<int>(classes.size());
    // Row i's blurred light is blurred_at[(i - m + r) % (2 r + 2)], the red,
    // green and blue rows in turn, and its direct light direct_at[(i - m + r)
    // % (r + 2)]: a row of the stripe's own in the private slot of that
    // number, a band's row in the band. The rings hold a row more than one
    // output row reads, as a pair of output rows is finished at once; rows
    // further apart than the rings reach never share a slot.
    const int blurred_slots = 2 * r + 2;
    const int direct_slots = r + 2;
    const float* blurred_at[2 * kHalationRadius + 2];
    const float* direct_at[kHalationRadius + 2];
    auto blurred_slot = [&](int k) { return b.blurred.data() + static_cast<size_t>(k) * 3 * narrow; };
    auto direct_slot = [&](int k) { return b.direct.data() + static_cast<size_t>(k) * 3 * wide; };
    // blurred(i, c)[x] for x in [c0, c1); direct(i, c)[x] for x in [a, e).
    auto blurred = [&](int i, int c) { return blurred_at[(i - m + r) % blurred_slots] + c * narrow - c0; };
    auto direct = [&](int i, int c) { return direct_at[(i - m + r) % direct_slots] + c * wide - a; };
    const float halo = halo_weight;
    const float gain = halo == 1.0f ? 1e6f : 1.0f / (1.0f - halo);
    // The beam rows kept are of another block's classes.
    b.forget_beam_rows();

    // Row i's light split and its halation blurred across, into the three
    // channel rows at blur (columns [c0, c1), narrow apart) and lit (columns
    // [a, e), wide apart).
    auto halation_row = [&](int i, float* blur, float* lit_rows) {
        // Rows beyond the picture repeat its first and last rows.
        const int row = std::clamp(i, 0, oh - 1);
        {
            // The two tile rows mix_tile_row reads, and the class sums
            // class_beam reads.
            const TileRows rows = tile_rows(row, tile_y0, tile.height);
            make_tile_row(b, rows.first);
            make_tile_row(b, rows.second);
            for (int j = 0; j < samples; ++j)
                make_class_sums(taps[static_cast<size_t>(row) * samples + j].row);
        }
        const float* beams = b.classes.data();
        if (previous) {
            class_beam(row, b.classes.data(), column_class[a], column_class[e - 1] + 1);
        } else {
            u32 held = 0;
            beams = block_beam(b, row, column_class[a], column_class[e - 1] + 1, held);
        }
        mix_tile_row(tile, row, tile_y0, t_lo, t_hi, b.mix.data(), mix_stride);
        spread_row(*this, b.mix.data(), mix_stride, t_lo, a, e, b.spread.data(), static_cast<int>(wide));
        float* const lit[3] = {lit_rows - a, lit_rows + wide - a, lit_rows + 2 * wide - a};
        int split = a; // columns [a, split) split for all three channels
#ifdef CRT_AVX2
        if (use_avx2) {
            if (previous) {
                split = split_light3_avx2(beams, classes_n, column_class.data(), mask_row.data(),
                                          b.spread.data() - a, b.diffuse.data() - a, lit, wide, a, e, gain, halo);
            } else {
                split = split_light3_joint_avx2(beams, classes_n, column_class.data(), mask_row.data(),
                                                b.spread.data() - a, b.diffuse.data() - a, lit, wide, a, e, gain,
                                                halo, fused_light);
            }
        }
#endif
        for (int c = 0; c < 3; ++c) {
            float* diffuse = b.diffuse.data() + c * wide - a;
            const float* beam = beams + static_cast<size_t>(c) * classes_n;
            const float* spread = b.spread.data() + c * wide - a;
            split_light(beam, column_class.data(), mask_row.data(), spread, diffuse, lit[c], split, e, gain, halo);
            horizontal_block(halation, diffuse, blur + c * narrow - c0, c0, c1, ow);
        }
    };

    // The bands at the stripe's top and bottom (-1 for none), and band j's
    // row i in this block: its blurred light, then its direct light.
    const int blocks = blocks_across(width);
    const int top = previous || stripe == 0 ? -1 : stripe - 1;
    const int bottom = previous || stripe + 1 >= stripes ? -1 : stripe;
    const size_t band_size = 2 * static_cast<size_t>(r) * 3 * (narrow + wide);
    auto band_blurred = [&](int j, int i) {
        const int first = stripe_begin(oh, j + 1, stripes) - r;
        return bands.data() + (static_cast<size_t>(j) * blocks + block) * band_size +
               static_cast<size_t>(i - first) * 3 * narrow;
    };
    auto band_direct = [&](int j, int i) {
        const int first = stripe_begin(oh, j + 1, stripes) - r;
        return bands.data() + (static_cast<size_t>(j) * blocks + block) * band_size + 2 * r * 3 * narrow +
               static_cast<size_t>(i - first) * 3 * wide;
    };
    auto band_of = [&](int i) {
        if (top >= 0 && i < m + r) return top;
        if (bottom >= 0 && i >= o - r) return bottom;
        return -1;
    };

    for (int i = m - r; i < o + r; ++i) {
        const int band = band_of(i);
        if (band >= 0) {
            once(band_state[static_cast<size_t>(band) * blocks + block], [&] {
                const int first = stripe_begin(oh, band + 1, stripes) - r;
                for (int k = first; k < first + 2 * r; ++k)
                    halation_row(k, band_blurred(band, k), band_direct(band, k));
            });
            blurred_at[(i - m + r) % blurred_slots] = band_blurred(band, i);
            direct_at[(i - m + r) % direct_slots] = band_direct(band, i);
        } else {
            // Rows beyond the picture repeat its first or last row and read
            // that row's light: the first's is made for the first row above
            // the picture, the last's is in already (use_royale_previous's
            // loop makes each again).
            const int row = previous ? i : std::clamp(i, 0, oh - 1);
            const bool make = previous || (i < 0 ? i == m - r : i < oh && (i > 0 || m - r >= 0));
            float* blur = blurred_slot((row - m + r) % blurred_slots);
            float* lit = direct_slot((row - m + r) % direct_slots);
            if (make) halation_row(i, blur, lit);
            blurred_at[(i - m + r) % blurred_slots] = blur;
            direct_at[(i - m + r) % direct_slots] = lit;
        }

        // Output rows [y0, y] are finished now: two at once, the second as
        // soon as its halation rows are in, and the stripe's last alone when
        // it has no pair (use_royale_previous's loop: each alone).
        const int y = i - r;
        if (y < m || (!previous && (y - m) % 2 == 0 && y + 1 < o)) continue;
        const int y0 = !previous && (y - m) % 2 == 1 ? y - 1 : y;
        const int count = y - y0 + 1;
        const size_t spread_size = 3 * wide + 8;
        const float* corner[2];
        bool darkened = false; // whether a row is near the top or bottom
        for (int q = 0; q < count; ++q) {
            const int yq = y0 + q;
            const TileRows rows = tile_rows(yq, tile_y0, bloom.height);
            make_bloom_row(b, rows.first);
            make_bloom_row(b, rows.second);
            mix_tile_row(bloom, yq, tile_y0, t_lo, t_hi, b.mix.data(), mix_stride);
            spread_row(*this, b.mix.data(), mix_stride, t_lo, c0, c1, b.spread.data() + q * spread_size,
                       static_cast<int>(wide));
            const float t = (yq + 0.5f) / oh;
            const float ey = std::max(1.0f - (oh / diagonal) * std::min(t, 1.0f - t) / 0.01f, 0.0f);
            corner[q] = corner_row.data() + c0;
            if (ey > 0.0f) {
                // Clear of the side ramps every column's factor is the same.
                float* own = b.corner.data() + static_cast<size_t>(q) * narrow - c0;
                const int clear_lo = std::clamp(edge_left, c0, c1);
                const int clear_hi = std::clamp(edge_right, clear_lo, c1);
                for (int x = c0; x < clear_lo; ++x)
                    own[x] = border_darkening(columns[x].edge, ey);
                std::fill(own + clear_lo, own + clear_hi, border_darkening(0.0f, ey));
                for (int x = clear_hi; x < c1; ++x)
                    own[x] = border_darkening(columns[x].edge, ey);
                corner[q] = own + c0;
                darkened = true;
            }
        }
        // The block's columns [ramp_lo, ramp_hi) are clear of the side ramps.
        const int ramp_lo = std::clamp(edge_left - c0, 0, n);
        const int ramp_hi = std::clamp(edge_right - c0, ramp_lo, n);
#ifdef CRT_AVX2
        // Columns [0, n) by finish(with_corner, from, to), which returns the
        // columns it did: without the border's factor where it is 1 for every
        // column (clear of the side ramps, away from the top and bottom).
        auto by_ramps = [&](auto finish) {
            if (darkened) return finish(std::true_type{}, 0, n);
            // The side ramps' vectors, rounded out, with the factor.
            const int x = finish(std::true_type{}, 0, std::min(n, (ramp_lo + 7) & ~7));
            return finish(std::true_type{}, finish(std::false_type{}, x, ramp_hi), n);
        };
#endif
        for (int c = 0; c < 3; ++c) {
            const float* lit[2];
            const float* spread[2];
            i32* level[2];
            for (int q = 0; q < count; ++q) {
                lit[q] = direct(y0 + q, c) + c0;
                spread[q] = b.spread.data() + q * spread_size + c * wide;
                level[q] = b.level.data() + (3 * static_cast<size_t>(q) + c) * narrow;
            }
            int done = 0; // columns [0, done) finished for both rows
#ifdef CRT_AVX2
            if (use_avx2 && r == 4 && count == 2) {
                const float* rows[10];
                for (int j = 0; j < 10; ++j)
                    rows[j] = blurred(y0 - 4 + j, c) + c0;
                const float* hk = halation.k.data();
                done = by_ramps([&](auto with_corner, int from, int to) {
                    return finish_channel2_avx2<with_corner()>(rows, lit, spread, corner, hk, level, from, to);
                });
            }
#endif
            for (int q = 0; q < count; ++q) {
                const int yq = y0 + q;
                const float* up[kHalationRadius];
                const float* down[kHalationRadius];
                for (int j = 0; j < r; ++j) {
                    up[j] = blurred(yq - j - 1, c) + c0;
                    down[j] = blurred(yq + j + 1, c) + c0;
                }
                const float* centre = blurred(yq, c) + c0;
                if (r == 4) {
                    int x = done;
#ifdef CRT_AVX2
                    if (use_avx2 && count == 1) {
                        const float* hk = halation.k.data();
                        x = by_ramps([&](auto with_corner, int from, int to) {
                            return finish_channel_avx2<with_corner()>(up, down, centre, lit[q], spread[q],
                                                                      corner[q], hk, level[q], from, to);
                        });
                    }
#endif
                    finish_channel(up, down, centre, lit[q], spread[q], corner[q], halation.k.data(), level[q], x,
                                   n);
                } else {
                    finish_channel_any(up, down, centre, lit[q], spread[q], corner[q], halation, level[q], n);
                }
            }
        }
        for (int q = 0; q < count; ++q) {
            const i32* level = b.level.data() + 3 * static_cast<size_t>(q) * narrow;
            u32* out = output + static_cast<size_t>(y0 + q) * pitch + c0;
            int packed = 0;
#ifdef CRT_AVX2
            if (use_avx2) packed = pack_levels_avx2(level, static_cast<int>(narrow), transfer, out, n);
#endif
            pack_levels(level, static_cast<int>(narrow), transfer, out, packed, n);
        }
    }
}

} // namespace crt
