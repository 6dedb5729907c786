// The royale filter in its plain form, which the tests hold the filter
// against: a beam plane and a tile plane at the window's size, and each
// stripe's rows through the halation and bloom one whole row at a time, with
// the colours interleaved. Slow and memory-hungry, but each step is written
// as its definition has it.
#include "runtime/video/crt/crt_math.h"
#include "runtime/video/crt/crt_state.h"
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace crt {

namespace {

struct ChannelSums {
    u16 r, g, b;
};

// A picture-sized plane of colours.
struct Plane {
    i32 width = 0;
    i32 height = 0;
    std::vector<RGB> cells;

    void resize(int w, int h) {
        width = w;
        height = h;
        cells.assign(static_cast<size_t>(w) * static_cast<size_t>(h), RGB{});
    }
    RGB* row(int y) { return cells.data() + static_cast<size_t>(y) * width; }
    const RGB* row(int y) const { return cells.data() + static_cast<size_t>(y) * width; }
};

int floor_mod(int v, int m) {
    const int r = v % m;
    return r < 0 ? r + m : r;
}

// The tile row at output row y, interpolated between the two nearest tile rows;
// each tile is written four times over, once for each output column it spans.
void fill_tile_row(const Plane& plane, int y, int y0, RGB* out) {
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

// One stripe's private rows for the halation and bloom pass.
struct Rows {
    std::vector<RGB> diffuse_row;
    std::vector<RGB> blurred_ring;
    std::vector<RGB> direct_ring;
    std::vector<RGB> vertical_sum;
    std::vector<RGB> tile_row; // each tile four times over
    std::vector<RGB> column_tiles;
};

struct Reference {
    Filter::State& s;
    Plane beam; // the window's size
    std::vector<ChannelSums> sums;
    Plane tile;
    Plane bloom;

    // The tile row spread out to output columns.
    void spread_tiles(const RGB* tile_row, RGB* out) const {
        for (int x = 0; x < s.key.output_width; ++x) {
            const RoyaleColumn& c = s.columns[x];
            const RGB& a = tile_row[4 * c.tile_left];
            const RGB& b = tile_row[4 * c.tile_right];
            out[x] = {lerp(a.r, b.r, c.tile_frac), lerp(a.g, b.g, c.tile_frac), lerp(a.b, b.b, c.tile_frac)};
        }
    }

    void prepare(const u32* source);
    void stripe(int stripe, int count, Rows& b, u32* output, int pitch);
};

void Reference::prepare(const u32* source) {
    const int sw = s.key.source_width;
    const int sh = s.key.source_height;
    const int ow = s.key.output_width;
    const int oh = s.key.output_height;
    sums.assign(static_cast<size_t>(sh) * ow, ChannelSums{});
    beam.resize(ow, oh);

    for (int v = 0; v < sh; ++v) {
        const u32* src = source + static_cast<size_t>(v) * sw;
        ChannelSums* out = &sums[static_cast<size_t>(v) * ow];
        for (int x = 0; x < ow; ++x) {
            const RoyaleColumn& c = s.columns[x];
            const u32 a = src[c.source_left], b = src[c.source_centre], d = src[c.source_right];
            out[x].r = static_cast<u16>(((a >> 16) & 0xFF) + ((b >> 16) & 0xFF) + ((d >> 16) & 0xFF));
            out[x].g = static_cast<u16>(((a >> 8) & 0xFF) + ((b >> 8) & 0xFF) + ((d >> 8) & 0xFF));
            out[x].b = static_cast<u16>((a & 0xFF) + (b & 0xFF) + (d & 0xFF));
        }
    }

    // The beam: each tap's profile value by its channel sum, averaged.
    const float tap_count = static_cast<float>(s.samples);
    for (int y = 0; y < oh; ++y) {
        const BeamTap* row_taps = &s.taps[static_cast<size_t>(y) * s.samples];
        RGB* out = beam.row(y);
        for (int x = 0; x < ow; ++x) {
            RGB acc;
            for (int j = 0; j < s.samples; ++j) {
                const ChannelSums& c = sums[static_cast<size_t>(row_taps[j].row) * ow + x];
                const float* p = s.profile[std::abs(row_taps[j].phase - 64)];
                acc.r += p[c.r];
                acc.g += p[c.g];
                acc.b += p[c.b];
            }
            // The average of one tap is the tap itself (x / 1 is exact).
            out[x] = {acc.r / tap_count, acc.g / tap_count, acc.b / tap_count};
        }
    }

    // Tiles: 4 x 4 beam cells weighted 1, 2, 2, 1 each way, the cells beyond
    // the picture repeating its edges.
    static constexpr float w[4] = {1.0f, 2.0f, 2.0f, 1.0f};
    tile.resize(s.tile.width, s.tile.height);
    bloom.resize(tile.width, tile.height);
    Plane scratch_plane;
    scratch_plane.resize(tile.width, tile.height);
    for (int ty = 0; ty < tile.height; ++ty) {
        RGB* out = tile.row(ty);
        for (int tx = 0; tx < tile.width; ++tx) {
            RGB acc;
            for (int i = 0; i < 4; ++i) {
                const RGB* src = beam.row(std::clamp(4 * ty - s.tile_y0 + i, 0, oh - 1));
                for (int j = 0; j < 4; ++j) {
                    const float wij = w[i] * w[j];
                    const RGB& p = src[std::clamp(4 * tx - s.tile_x0 + j, 0, ow - 1)];
                    acc.r += wij * p.r;
                    acc.g += wij * p.g;
                    acc.b += wij * p.b;
                }
            }
            out[tx] = {(1.0f / 36.0f) * acc.r, (1.0f / 36.0f) * acc.g, (1.0f / 36.0f) * acc.b};
        }
    }

    // The bloom: the tiles blurred down, then across.
    const Kernel& k = s.bloom_kernel;
    const int last_row = tile.height - 1;
    for (int ty = 0; ty < tile.height; ++ty) {
        RGB* scratch = scratch_plane.row(ty);
        const RGB* centre = tile.row(ty);
        for (int tx = 0; tx < tile.width; ++tx)
            scratch[tx] = {k.k[0] * centre[tx].r, k.k[0] * centre[tx].g, k.k[0] * centre[tx].b};
        for (int i = 1; i <= k.last; ++i) {
            const RGB* up = tile.row(std::clamp(ty - i, 0, last_row));
            const RGB* down = tile.row(std::clamp(ty + i, 0, last_row));
            for (int tx = 0; tx < tile.width; ++tx) {
                scratch[tx].r += k.k[i] * (up[tx].r + down[tx].r);
                scratch[tx].g += k.k[i] * (up[tx].g + down[tx].g);
                scratch[tx].b += k.k[i] * (up[tx].b + down[tx].b);
            }
        }
        k.horizontal(scratch, bloom.row(ty), tile.width);
    }
}

void Reference::stripe(int stripe, int count, Rows& b, u32* output, int pitch) {
    const int ow = s.key.output_width;
    const int oh = s.key.output_height;
    const int m = stripe_begin(oh, stripe, count);
    const int o = stripe_begin(oh, stripe + 1, count);
    if (m >= o) return;
    const Kernel& halation = s.halation;
    const int r = halation.last;
    const int ring = 2 * r + 1;
    auto slot = [&](int i) { return static_cast<size_t>(floor_mod(i, ring)) * ow; };
    const float halo = s.halo_weight;
    const float gain = halo == 1.0f ? 1e6f : 1.0f / (1.0f - halo);

    for (int i = m - r; i < o + r; ++i) {
        // Rows beyond the picture repeat its first and last rows.
        const int e = std::clamp(i, 0, oh - 1);
        fill_tile_row(tile, e, s.tile_y0, b.tile_row.data());
        spread_tiles(b.tile_row.data(), b.column_tiles.data());
        const RGB* lit = beam.row(e);
        RGB* direct = &b.direct_ring[slot(i)];
        for (int x = 0; x < ow; ++x) {
            const float mask = s.columns[x].mask * kRoyaleMaskGain;
            for (int c = 0; c < 3; ++c) {
                const float q = mask * (&lit[x].r)[c];
                const float spread = (&b.column_tiles[x].r)[c];
                const float e_c =
                    clamp_of(gain * (q + max_of(0.5f * spread - halo * q, 0.0f) - 1.0f), 0.0f, q);
                const float d = static_cast<float>(0.6 * e_c + 0.4 * q);
                (&b.diffuse_row[x].r)[c] = d;
                (&direct[x].r)[c] = q - d;
            }
        }
        halation.horizontal(b.diffuse_row.data(), &b.blurred_ring[slot(i)], ow);

        const int y = i - r;
        if (y < m) continue;

        fill_tile_row(bloom, y, s.tile_y0, b.tile_row.data());
        spread_tiles(b.tile_row.data(), b.column_tiles.data());
        const float t = (y + 0.5f) / oh;
        const float ey = std::max(1.0f - (oh / s.diagonal) * std::min(t, 1.0f - t) / 0.01f, 0.0f);
        for (int x = 0; x < ow; ++x) {
            float colour[3];
            for (int c = 0; c < 3; ++c) {
                float v = halation.k[0] * (&b.blurred_ring[slot(y) + x].r)[c];
                for (int j = 1; j <= r; ++j) {
                    v += halation.k[j] *
                         ((&b.blurred_ring[slot(y - j) + x].r)[c] + (&b.blurred_ring[slot(y + j) + x].r)[c]);
                }
                const float sum = (&b.direct_ring[slot(y) + x].r)[c] + v;
                colour[c] = sum + (0.5f * (&b.column_tiles[x].r)[c] - sum) * 0.075f;
            }
            // The rounded border: only near the edges.
            if (ey > 0.0f || s.columns[x].edge > 0.0f) {
                const float z = std::max(1.0f - std::hypot(s.columns[x].edge, ey), 0.0f);
                const float corner = std::min(2.5f * (z * z), 1.0f);
                for (float& c : colour)
                    c *= corner;
            }
            (&b.vertical_sum[x].r)[0] = colour[0];
            (&b.vertical_sum[x].r)[1] = colour[1];
            (&b.vertical_sum[x].r)[2] = colour[2];
        }
        u32* out = output + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < ow; ++x) {
            const RGB& c = b.vertical_sum[x];
            out[x] = s.channel_transfer[0][transfer_index(clamp01(c.r))] |
                     s.channel_transfer[1][transfer_index(clamp01(c.g))] |
                     s.channel_transfer[2][transfer_index(clamp01(c.b))];
        }
    }
}

} // namespace

void Filter::State::royale_reference(const u32* source, u32* output, int pitch) {
    Reference ref{*this, {}, {}, {}, {}};
    ref.prepare(source);
    const int ow = key.output_width;
    const size_t ring = static_cast<size_t>(2 * halation.last + 1);
    Rows b;
    b.diffuse_row.assign(ow, RGB{});
    b.blurred_ring.assign(ring * ow, RGB{});
    b.direct_ring.assign(ring * ow, RGB{});
    b.vertical_sum.assign(ow, RGB{});
    b.tile_row.assign(4 * static_cast<size_t>(ref.tile.width), RGB{});
    b.column_tiles.assign(ow, RGB{});
    // One stripe: every row, on this thread.
    ref.stripe(0, 1, b, output, pitch);
}

} // namespace crt
