// Inside the CRT filters: tables, planes and the per-key state they share.
#pragma once
#include "runtime/core/types.h"
#include "runtime/video/crt/crt_lottes.h"
#include "runtime/video/scanline_workers.h"
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace crt {

struct RGB {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};
static_assert(sizeof(RGB) == 3 * sizeof(float), "planes are walked as flat float rows");

inline constexpr int kPhases = 129; // beam phases, 0-128

// One sample of the beam across the scan lines for an output row.
struct BeamTap {
    i32 row;   // source row
    i32 phase; // 0-128: position between this row's centre and the next, in 1/128
};

// A normalized Gaussian kept as its centre and one side, k[0 .. last].
struct Kernel {
    Kernel() = default;
    Kernel(float sigma, int radius);
    // One row through the kernel, the ends repeated; in and out must differ.
    void horizontal(const RGB* in, RGB* out, int n) const;

    int last = 0;
    std::vector<float> k;
};

struct RoyaleColumn {
    i32 source_left;
    i32 source_centre;
    i32 source_right;
    float mask;
    float edge;
    i32 tile_left;
    i32 tile_right;
    float tile_frac;
};
static_assert(sizeof(RoyaleColumn) == 32);

// A picture-sized plane kept as three float rows per picture row (red, green,
// blue), so that each channel's row is one contiguous run; kPlaneSpare floats
// past the last row let eight-wide loops read past a row's end.
inline constexpr int kPlaneSpare = 8;

struct ChannelPlane {
    i32 width = 0;
    i32 height = 0;
    std::vector<float> values;

    void resize(int w, int h);
    float* row(int y, int channel) { return values.data() + (static_cast<size_t>(y) * 3 + channel) * width; }
    const float* row(int y, int channel) const {
        return values.data() + (static_cast<size_t>(y) * 3 + channel) * width;
    }
};

// The rows a thread works in while it takes a piece (one stripe's rows over
// one block of columns) through the halation and bloom pass, its own for that
// piece; each row holds the red, green and blue rows of the block in turn, so
// that every channel's row is one contiguous run.
struct BloomRows {
    std::vector<float> classes;  // the beam of one output row per column class, eight spare
    std::vector<float> blurred;  // ring of halation rows blurred across
    std::vector<float> direct;   // ring of the light the halation leaves alone
    std::vector<float> diffuse;  // the light the halation spreads
    std::vector<float> spread;   // two tile rows spread out to the block's columns, eight spare each
    std::vector<float> mix;      // a tile row, eight spare per channel
    std::vector<float> corner;   // the border's darkening of two rows
    std::vector<i32> level;      // output curve indices of two rows
    std::vector<float> bloom_sum; // a bloom row's vertical sums
    std::vector<float> beams;     // the four beam rows under a tile row, as classes
    // The last beam rows a block drew, as classes, kBeamRows of them one
    // after another, with their rows' beam keys (kNoBeam for none), the
    // classes [lo, hi) each holds and the greatest output row that asked
    // for each (-1 for none), so that rows sharing a beam draw it once a
    // block, and the halation's rows find the beams the tile rows ahead of
    // them drew.
    static constexpr int kBeamRows = 16;
    static_assert(kBeamRows > 4 && kBeamRows <= 32, "a tile row holds four entries, in a 32-bit mask");
    static constexpr i32 kNoBeam = INT32_MIN;
    std::vector<float> beam_rows;
    i32 beam_row_key[kBeamRows] = {};
    i32 beam_row_lo[kBeamRows] = {};
    i32 beam_row_hi[kBeamRows] = {};
    i32 beam_row_last[kBeamRows] = {};
    // Empties the beam rows kept, as a block of other classes starts.
    void forget_beam_rows() {
        for (int e = 0; e < kBeamRows; ++e) {
            beam_row_key[e] = kNoBeam;
            beam_row_lo[e] = 0;
            beam_row_hi[e] = 0;
            beam_row_last[e] = -1;
        }
    }
};

// The output curve worked out rather than looked up, sixteen levels at a
// time: for a curve index i from 16 on, the entry is the whole part of
// a_scale[e] * p(m) + a_offset, with i = m x 2^e (m in [1, 2)) and p a
// polynomial for m^gamma; below 16 it comes from small. The fit is held
// against every index of the table when it is made, and used only if each
// gives the table's entry.
struct CurveFit {
    static constexpr int kDegree = 6;
    float poly[kDegree + 1] = {}; // p's coefficients, the constant first
    float a_scale[16] = {};       // by e's biased exponent's low four bits
    float a_offset = 0.0f;
    i32 small[16] = {};
    bool usable = false;
};

struct Key {
    i32 mode = 0;
    i32 source_width = 0;
    i32 source_height = 0;
    i32 output_width = 0;
    i32 output_height = 0;
    i32 x_offset = 0;
    i32 y_offset = 0;
    bool operator==(const Key&) const = default;
};

// Fixed kernels of the fast filter.
struct FastTables {
    float w3[4][3];     // horizontal 3-tap kernel per phase, d = -1..1
    float w5[4][5];     // horizontal 5-tap kernel per phase, d = -2..2
    float beam[kPhases][3]; // weights of rows v - 1, v, v + 1 per beam phase
};
const FastTables& fast_tables();

// The aperture grille: red, green and blue columns in turn.
inline constexpr RGB grille[3] = {{1.5f, 0.5f, 0.5f}, {0.5f, 1.5f, 0.5f}, {0.5f, 0.5f, 1.5f}};

inline constexpr int kProfileRows = 65;
inline constexpr int kProfileLevels = 766; // sums of three 8-bit channel values
inline constexpr float kRoyaleMaskGain = 4.811321f;
inline constexpr float kHaloWeight = 0.39020729f;
inline constexpr float kHalationSigma = 1.0233909f;
inline constexpr int kHalationRadius = 21;
inline constexpr float kBloomSigma = 1.7533203f;
inline constexpr int kBloomRadius = 4;

// The royale filter in its plain form instead: only ever set by the tests that
// hold the two against each other.
inline bool use_royale_reference = false;

// Every job of the filter's pool drawn on the calling thread, its chunks in
// order, with the stripes still laid out for the pool: only ever set by the
// tests that need one order of the pieces, which threads would leave to chance.
inline bool use_one_thread = false;

// The fast filter in two passes (every source row, then every output row)
// instead: only ever set by the benchmarks that hold the two side by side.
inline bool use_fast_reference = false;

// The royale filter as it was before its rows shared their beams (every
// output row's beam drawn afresh, the class sums one class at a time, the
// output curve's levels read one at a time) instead: only ever set by the
// benchmarks that hold the two side by side.
inline bool use_royale_previous = false;

// First output row of stripe s of stripes (stripe s ends where s + 1 begins).
inline int stripe_begin(int height, int stripe, int stripes) {
    return static_cast<int>(static_cast<i64>(height) * stripe / stripes);
}

struct Filter::State {
    explicit State(unsigned threads);

    ScanlineWorkers pool;
    Key key;
    bool built = false;
    u64 builds = 0; // how many times the tables were rebuilt for a new key
    std::array<u8, 4097> transfer{};
    // The output curve once per channel, already in its place in the pixel:
    // red << 16, green << 8, blue.
    std::array<std::array<u32, 4097>, 3> channel_transfer{};
    CurveFit curve_fit; // the fast filter's curve (sRGB) only

    // Both modes.
    std::vector<BeamTap> taps; // samples per output row
    i32 samples = 0;

    // Fast filter.
    std::vector<std::array<i32, 2>> groups; // sampled source columns, -1 for none
    i32 group_columns = 0;                  // g
    i32 group_samples = 0;                  // n
    i32 group_x0 = 0;
    std::vector<float> linear;     // n x 255 + 1 entries
    std::vector<float> grille_row; // the grille's R, G, B gains: a row of each
    ChannelPlane h3;               // output width x (source height + 2)
    ChannelPlane h5;               // output width x source height
    // grille_row times 2 x 4096: the one-sample rows' scale and the output
    // curve's index scale in one factor, a power of two, so that no product
    // rounds differently for it.
    std::vector<float> grille_levels;
    // The output curve for the one-sample rows, which do not clamp: each
    // channel's entries in its place in the pixel and then as many copies of
    // the last as the largest level those rows can reach needs; channel c's
    // from unclamped_curve[c * unclamped_stride] on.
    std::vector<u32> unclamped_curve;
    i32 unclamped_stride = 0;
    // The output curve once for all three channels as 16-bit entries, by
    // twice the level: entry j + 1 is the curve's at (j + 1) / 2, running on as
    // far as unclamped_curve does; entry 0 is a spare below the first.
    std::vector<u16> curve16;
    // Per source row from 0 to source height, whether it repeats the row
    // above (rows beyond the picture black), as render << 2 | 1 for the same
    // or | 2 for another, from the render that found it; per run of equal
    // source rows (by its first row, from -1) and beam phase, the output row
    // that makes the run's one-sample rows, as render << 32 | row; per output
    // row, the render that made it.
    std::unique_ptr<std::atomic<u64>[]> row_repeats;
    std::unique_ptr<std::atomic<u64>[]> run_rows;
    std::unique_ptr<std::atomic<u64>[]> row_made;
    u64 renders = 0;

    // Royale filter.
    float profile[kProfileRows][kProfileLevels] = {};
    bool profile_built = false;
    std::vector<RoyaleColumn> columns;
    // Runs of columns summing the same three source columns share their beam:
    // column x's is class column_class[x]'s, whose columns are classes[...].
    std::vector<i32> column_class;
    std::vector<std::array<i32, 3>> classes;
    std::vector<i32> class_sums; // per source row, each channel's sums per class
    std::array<std::vector<i32>, 3> class_source; // the classes' source columns, left, centre, right
    // Per output row: rows with the same key have the same beam (one tap on
    // the same source row, as far from its centre); -1 - y for a row of
    // several taps, which shares with none.
    std::vector<i32> beam_key;
    std::unique_ptr<std::atomic<u8>[]> sums_state; // per source row: 0 not made, 1 being made, 2 made
    std::array<std::vector<i32>, 4> tile_class; // the classes under each tile's four columns
    ChannelPlane tile;  // a quarter of the window each way
    ChannelPlane bloom; // the tiles blurred
    std::unique_ptr<std::atomic<u8>[]> bloom_state; // per bloom row: 0 not made, 1 being made, 2 made
    std::unique_ptr<std::atomic<u8>[]> tile_state;  // per tile row, the same
    const u32* frame_source = nullptr;              // the picture being filtered
    Kernel halation;
    Kernel bloom_kernel;
    std::vector<BloomRows> row_sets;                    // one per thread, and as many stripes of rows
    std::unique_ptr<std::atomic<bool>[]> row_set_taken; // which sets a thread works in now
    i32 block_columns = 0;          // columns per block of the halation and bloom pass
    i32 previous_block_columns = 0; // the same for use_royale_previous's narrower blocks
    // The blocks of width columns across the window, by which the bands are laid out.
    int blocks_across(int width) const { return (key.output_width + width - 1) / width; }
    // The stripes and the block width of a frame's pieces: use_royale_previous's
    // loop has a stripe per set of rows and narrower blocks.
    int piece_stripes() const { return use_royale_previous ? static_cast<int>(row_sets.size()) : stripes; }
    int piece_columns() const { return use_royale_previous ? previous_block_columns : block_columns; }
    // The stripes' rows, and the bands of rows where two stripes meet: the
    // 2 r rows about each inner stripe boundary (r the halation's reach)
    // are blurred across once a block, by the first of the two stripes to
    // need them, which the other then reads. Band j (boundary j + 1) of
    // block k holds its rows' blurred light then their direct light, each
    // row as its red, green and blue rows (block_columns wide, and 2 r more
    // for the direct light). A stripe is at least 2 r rows (fewer stripes in
    // a short window), so that no row lies in two bands; a single stripe has
    // none (band_count 0).
    i32 stripes = 0;
    i32 band_count = 0;
    std::vector<float> bands;
    std::unique_ptr<std::atomic<u8>[]> band_state; // per band and block: 0 not made, 1 being made, 2 made
    float halo_weight = 0.0f;
    float diagonal = 0.0f;
    std::vector<float> mask_row;      // mask x gain per column
    bool fused_light = false;         // whether the split may take 0.4 q from floats alone
    std::vector<float> frac_row;      // tile_frac per column, eight spare
    std::vector<float> corner_row;    // the border's darkening of rows clear of the top and bottom ramps
    i32 edge_left = 0;                // columns [edge_left, edge_right) are clear of
    i32 edge_right = 0;               // the border's side ramps
    i32 spread_lo = 0;                // columns [spread_lo, spread_hi) lie between
    i32 spread_hi = 0;                // two unclamped tiles
    i32 tile_x0 = 0;
    i32 tile_y0 = 0;

    void build_transfer();
    void fit_curve();
    void setup_beam_rows();
    void setup_lottes();
    void lottes(const u32* source, u32* output, int pitch);
    // Whether source row u (0 to source height) repeats the row above it in this render.
    bool repeats_above(const u32* source, int u, u64 render);
    void setup_royale();
    void build_profile();
    void royale(const u32* source, u32* output, int pitch);
    // The plain form that the tests hold royale against.
    void royale_reference(const u32* source, u32* output, int pitch);
    void class_beam(int y, float* out, int k_lo, int k_hi) const;
    // Output row y's beam at classes [k_lo, k_hi) as class_beam lays it out,
    // from b's beam rows when a row of the same key has drawn it this block.
    // held marks the entries of b the caller still reads, which stay; the
    // entry returned joins them.
    const float* block_beam(BloomRows& b, int y, int k_lo, int k_hi, u32& held) const;
    void prepare_royale();
    void make_class_sums(int v);
    void make_tile_row(BloomRows& b, int ty);
    void make_bloom_row(BloomRows& b, int ty);
    void bloom_piece(BloomRows& b, int stripe, int block, u32* output, int pitch);
    void bloom_block(BloomRows& b, int stripe, int block, int first, int end, int c0, int c1, u32* output,
                     int pitch);

    // Runs f over [0, n) on the pool, or on this thread when that is not worth it.
    template <class F> void rows(int n, const F& f) {
        if (n >= 2 && pool.worker_threads() > 0 && !use_one_thread) {
            pool.render(n, f);
        } else if (n > 0) {
            f(0, n);
        }
    }
};

} // namespace crt
