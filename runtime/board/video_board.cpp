// The board's parts of the field clock. Colour RAM may change while the
// picture is scanned out, so the first change of each visible line keeps a
// copy of the whole colour RAM as it was; the compositor then gives every
// line the colours that were in force while it was scanned.
#include "runtime/board/video_board.h"

#include <algorithm>
#include <cstring>

#include "runtime/board/board.h"
#include "runtime/core/scu.h"
#include "runtime/core/state.h"
#include "runtime/video/vdp2.h"
#include "runtime/video/video.h"

std::vector<RasterPalette> raster_palettes;
u32 g_colour_store_bits[3] = {~0u, ~0u, ~0u};

namespace {

constexpr u32 kLinesPerField = 263;
// A field has at most this many visible lines, so at most this many records.
constexpr size_t kMaxRecords = 240;

// No store can record until the line changes, the records are replaced or TVMD is written.
bool g_colour_quiet;

void set_colour_quiet(bool quiet) {
    g_colour_quiet = quiet;
    stv_colour_store_bits_renew();
}

u32 vblank_in_line() {
    return ((g_vdp2_regs[1] >> 4) & 3) == 1 ? 240 : 224;
}

u32 cram_read(u32 offset, int size) {
    u32 v = 0;
    for (int i = 0; i < size; i++)
        v = v << 8 | g_vdp2_cram[(offset + u32(i)) & 0xFFF];
    return v;
}

// Out of line, so that the many writes that record nothing save no registers for it.
[[gnu::noinline]] void record_colours(u32 line) {
    RasterPalette& r = raster_palettes.emplace_back();
    r.line = u16(line);
    std::memcpy(r.colours, g_vdp2_cram, sizeof r.colours);
    set_colour_quiet(true);
}

void field_start() {
    raster_palettes.clear();
    stv_record_colour_due();
}

// Fields after the VBlank count: the quiet time and the field's records.
void board_video_state(State& s) {
    bool loading = s.loading();
    if (loading) {
        raster_palettes.clear();
        stv_record_colour_due();
        if (s.at_end()) return;
    }
    s(video_quiet_until());
    u16 count = u16(raster_palettes.size());
    s(count);
    if (loading) {
        if (count > kMaxRecords) state_fail("invalid number of colour RAM changes");
        raster_palettes.resize(count);
    }
    int previous = -1;
    for (RasterPalette& r : raster_palettes) {
        s(r.line);
        s.bytes(r.colours, sizeof r.colours);
        // The lookup's binary search needs the order the raster gives them.
        if (loading && (int(r.line) <= previous || r.line >= kMaxRecords))
            state_fail("invalid number of colour RAM changes");
        previous = r.line;
    }
}

const u8* line_colours(int line) {
    return stv_palette_at_line(line);
}

const bool installed = [] {
    VideoBoardLinks links;
    links.field_start = field_start;
    links.vblank = stv_backup_vblank;
    links.colour_write = stv_record_colour_write;
    links.new_line = stv_record_colour_due;
    links.state = board_video_state;
    video_set_board(links);
    vdp2_set_line_colours(line_colours);
    return true;
}();

} // namespace

void stv_record_colour_write(u32 address, u32 value, int size) {
    u32 line = u32(video_raster_line() % kLinesPerField);
    if (line >= vblank_in_line() || (!raster_palettes.empty() && raster_palettes.back().line == line))
        return set_colour_quiet(true);
    if (cram_read(address, size) == value) return;
    record_colours(line);
}

const u8* stv_palette_at_line(int line) {
    auto it = std::lower_bound(raster_palettes.begin(), raster_palettes.end(), line,
                               [](const RasterPalette& r, int l) { return int(r.line) < l; });
    return it == raster_palettes.end() ? g_vdp2_cram : it->colours;
}

void stv_video_clock_reset(u64 quiet_until) {
    video_clock_restart(quiet_until);
}

void stv_colour_store_bits_renew() {
    for (int s = 0; s < 3; s++)
        g_colour_store_bits[s] = g_colour_quiet ? g_scu_paced_bits[s] : ~0u;
}

void stv_record_colour_due() {
    if (g_colour_quiet) set_colour_quiet(false);
}

u64 stv_video_next_vsync() {
    return video_next_vsync();
}
