// The filter's frame (key, output curve, beam taps) and the fast filter.
#include "runtime/video/crt/crt_lottes.h"

#include "runtime/video/crt/crt_math.h"
#include "runtime/video/crt/crt_state.h"
#include <algorithm>
#include <cmath>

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

// The horizontal kernels laid out for four output columns of phases 0-3 at a
// time, as flat floats: entry [d][3 j + channel] is phase j's weight of tap d.
struct PhasePatterns {
    float w3[3][12];
    float w5[5][12];
};

PhasePatterns make_phase_patterns() {
    PhasePatterns p{};
    for (int l = 0; l < 12; ++l) {
        for (int d = 0; d < 3; ++d)
            p.w3[d][l] = kFastTables.w3[l / 3][d];
        for (int d = 0; d < 5; ++d)
            p.w5[d][l] = kFastTables.w5[l / 3][d];
    }
    return p;
}

const PhasePatterns kPhasePatterns = make_phase_patterns();

// H3 and H5 for `blocks` runs of four output columns whose phases are 0-3; c is
// the centre tap of the first run and the other taps lie `stride` floats apart.
// Each cell sums its taps in the same order as one column at a time.
template <int stride>
[[gnu::always_inline]] inline void phase_blocks(const float* c, float* o3, float* o5, int blocks,
                                                const PhasePatterns& p) {
    for (int b = 0; b < blocks; ++b, c += 12, o3 += 12, o5 += 12) {
        for (int l = 0; l < 12; ++l) {
            o3[l] = p.w3[0][l] * c[l - stride] + p.w3[1][l] * c[l] + p.w3[2][l] * c[l + stride];
            o5[l] = p.w5[0][l] * c[l - 2 * stride] + p.w5[1][l] * c[l - stride] + p.w5[2][l] * c[l] +
                    p.w5[3][l] * c[l + stride] + p.w5[4][l] * c[l + 2 * stride];
        }
    }
}

// One span of an output row from one beam sample: the weighted rows, the
// grille and the clamp, then the output curve's index.
[[gnu::always_inline]] inline void one_sample_span(const float* above, const float* centre,
                                                   const float* below, const float* mask, const float* b,
                                                   float scale, float* sum, i32* level, int n) {
    const float b0 = b[0], b1 = b[1], b2 = b[2];
    for (int i = 0; i < n; ++i)
        sum[i] = clamp01((b0 * above[i] + b1 * centre[i] + b2 * below[i]) * scale * mask[i]);
    for (int i = 0; i < n; ++i)
        level[i] = transfer_index(sum[i]);
}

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

void Plane::resize(int w, int h) {
    width = w;
    height = h;
    cells.assign(static_cast<size_t>(w) * static_cast<size_t>(h), RGB{});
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
    }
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
    h.resize(count + 4, sh);
    h3.resize(ow, sh + 2);
    h5.resize(ow, sh);
    grille_row.resize(3 * static_cast<size_t>(ow));
    for (int x = 0; x < ow; ++x) {
        const RGB& m = grille[mod3(key.x_offset + x)];
        grille_row[3 * x] = m.r;
        grille_row[3 * x + 1] = m.g;
        grille_row[3 * x + 2] = m.b;
    }
    const int n = group_samples * 255;
    linear.resize(n + 1);
    for (int v = 0; v <= n; ++v) {
        const float x = v / static_cast<float>(n);
        linear[v] = x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
    }
}

namespace {

// Source rows [first, end): the linear groups, then the 3- and 5-tap rows.
CRT_WIDE void lottes_source_rows(Filter::State& s, const u32* source, int first, int end) {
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
    Plane& h = s.h;
    Plane& h3 = s.h3;
    Plane& h5 = s.h5;
    std::vector<float> expanded(g == 4 ? 12 * static_cast<size_t>(count + 4) : 0);
    for (int y = first; y < end; ++y) {
        const u32* src = source + static_cast<size_t>(y) * sw;
        RGB* hrow = h.row(y) + 2; // two zero guards on each side
        for (int i = 0; i < count; ++i) {
            int r = 0, gr = 0, b = 0;
            for (const i32 c : groups[i]) {
                if (c < 0) continue;
                const u32 p = src[c];
                r += (p >> 16) & 0xFF;
                gr += (p >> 8) & 0xFF;
                b += p & 0xFF;
            }
            hrow[i] = {linear[r], linear[gr], linear[b]};
        }
        RGB* o3 = h3.row(y + 1);
        RGB* o5 = h5.row(y);
        auto column = [&](int x) {
            const int k = (xo + x) & 3;
            const RGB* c = hrow + (x0 + x) / g;
            const float* w3 = t.w3[k];
            const float* w5 = t.w5[k];
            o3[x].r = w3[0] * c[-1].r + w3[1] * c[0].r + w3[2] * c[1].r;
            o3[x].g = w3[0] * c[-1].g + w3[1] * c[0].g + w3[2] * c[1].g;
            o3[x].b = w3[0] * c[-1].b + w3[1] * c[0].b + w3[2] * c[1].b;
            o5[x].r = w5[0] * c[-2].r + w5[1] * c[-1].r + w5[2] * c[0].r + w5[3] * c[1].r + w5[4] * c[2].r;
            o5[x].g = w5[0] * c[-2].g + w5[1] * c[-1].g + w5[2] * c[0].g + w5[3] * c[1].g + w5[4] * c[2].g;
            o5[x].b = w5[0] * c[-2].b + w5[1] * c[-1].b + w5[2] * c[0].b + w5[3] * c[1].b + w5[4] * c[2].b;
        };
        // Whole runs of phases 0-3 go through the block kernel; the columns
        // at either end, column by column.
        int begin, blocks;
        if (g == 4) {
            const int q_lo = x0 > 0 ? 1 : 0;
            const int q_hi = std::max((ow + x0) / 4, q_lo);
            begin = std::min(4 * q_lo - x0, ow);
            blocks = q_hi - q_lo;
            const RGB* guarded = h.row(y);
            for (int q = 0; q < count + 4; ++q) {
                for (int j = 0; j < 4; ++j) {
                    expanded[12 * q + 3 * j] = guarded[q].r;
                    expanded[12 * q + 3 * j + 1] = guarded[q].g;
                    expanded[12 * q + 3 * j + 2] = guarded[q].b;
                }
            }
            phase_blocks<12>(&expanded[12 * (q_lo + 2)], &o3[begin].r, &o5[begin].r, blocks, patterns);
        } else {
            begin = std::min((4 - (xo & 3)) & 3, ow);
            blocks = (ow - begin) / 4;
            phase_blocks<3>(&hrow[begin].r, &o3[begin].r, &o5[begin].r, blocks, patterns);
        }
        for (int x = 0; x < begin; ++x)
            column(x);
        for (int x = begin + 4 * blocks; x < ow; ++x)
            column(x);
    }
}

// Output rows [first, end): the beam across the scan lines, the grille and the output curve.
CRT_WIDE void lottes_output_rows(const Filter::State& s, u32* output, int pitch, int first, int end) {
    const FastTables& t = kFastTables;
    const int ow = s.key.output_width;
    const int samples = s.samples;
    const float scale = 2.0f / samples;
    const auto& taps = s.taps;
    const auto& grille_row = s.grille_row;
    const auto& transfer = s.transfer;
    const Plane& h3 = s.h3;
    const Plane& h5 = s.h5;
    // The row is summed in spans of flat floats that stay in L1 and vectorize;
    // each cell still adds its taps in order.
    constexpr int kSpan = 256;
    float sum[3 * kSpan];
    i32 level[3 * kSpan];
    for (int y = first; y < end; ++y) {
        const BeamTap* row_taps = &taps[static_cast<size_t>(y) * samples];
        u32* out = output + static_cast<size_t>(y) * pitch;
        for (int span = 0; span < ow; span += kSpan) {
            const int columns = std::min(kSpan, ow - span);
            const int n = 3 * columns;
            const float* mask = &grille_row[3 * static_cast<size_t>(span)];
            auto beam = [&](int j, const float*& above, const float*& centre, const float*& below) {
                const BeamTap tap = row_taps[j];
                above = &h3.row(tap.row)[span].r;
                centre = &h5.row(tap.row)[span].r;
                below = &h3.row(tap.row + 2)[span].r;
                return t.beam[tap.phase];
            };
            if (samples == 1) {
                // One sample, as in every window at least three times the
                // picture's height: the sum is its one term (0 + x differs
                // from x only in the sign of a zero, which the clamp drops).
                const float *above, *centre, *below;
                const float* b = beam(0, above, centre, below);
                one_sample_span(above, centre, below, mask, b, scale, sum, level, n);
            } else {
                for (int i = 0; i < n; ++i)
                    sum[i] = 0.0f;
                for (int j = 0; j < samples; ++j) {
                    const float *above, *centre, *below;
                    const float* b = beam(j, above, centre, below);
                    const float b0 = b[0], b1 = b[1], b2 = b[2];
                    for (int i = 0; i < n; ++i)
                        sum[i] += b0 * above[i] + b1 * centre[i] + b2 * below[i];
                }
                for (int i = 0; i < n; ++i)
                    sum[i] = clamp01(sum[i] * scale * mask[i]);
                for (int i = 0; i < n; ++i)
                    level[i] = transfer_index(sum[i]);
            }
            for (int x = 0; x < columns; ++x) {
                out[span + x] = static_cast<u32>(transfer[level[3 * x]]) << 16 |
                                static_cast<u32>(transfer[level[3 * x + 1]]) << 8 |
                                transfer[level[3 * x + 2]];
            }
        }
    }
}

} // namespace

void Filter::State::lottes(const u32* source, u32* output, int pitch) {
    rows(key.source_height, [&](int first, int end) { lottes_source_rows(*this, source, first, end); });
    rows(key.output_height,
         [&](int first, int end) { lottes_output_rows(*this, output, pitch, first, end); });
}

} // namespace crt
