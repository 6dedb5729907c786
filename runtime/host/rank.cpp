/*
 * Follows a one-byte value in the emulated work RAM and draws it near the bottom left of each
 * field. ostrel_rank_field drives one field: it drops the painted flag, lets observe_rank feed the
 * play counter and the value to rank_history, then has paint_rank draw from that history.
 * RankHistory turns counter steps into play time and stores a sample for each full second.
 * paint_rank depends on rank_painted and rank_underlay agreeing: while the flag is set, the
 * underlay holds the composed pixels of the strip.
 */
#include "runtime/host/rank.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/host/window.h"
#include "runtime/video/roster.h"
#include "runtime/video/vdp2.h"
#include "runtime/video/video.h"

RankHistory rank_history;

namespace {

// Work-RAM addresses of the two programs.
struct GameMemory {
    u32 mode, sub_mode, play_counter, rank;
};
constexpr GameMemory kSaturn{0x0608FFB8, 0x0608FFB9, 0x060C552C, 0x06090123};
constexpr GameMemory kArcade{0x0608DA80, 0x0608DA81, 0x060BD9A8, 0x0608DBA7};
const GameMemory& game() {
    return roster::arcade ? kArcade : kSaturn;
}

constexpr u32 kStageBase = 0x060E0000;
constexpr u32 kFontCells = 0x74000; // the game's 8x8 4-bit font in VDP2 VRAM
constexpr int kStripW = 104;
constexpr int kStripH = 8;
constexpr u64 kSecond = 1000000000;

// Room for the strip at its largest, doubled both ways: 8 << 1 rows of 104 << 1 pixels.
u32 rank_underlay[16 * 208];
bool rank_painted;
// Not owned: the caller's frame has to outlive its use through rank_frame.
Frame* remembered;

int display_mode() {
    return host_display().rank_hud;
}

// Entering one of these from another module starts a new history; other stage changes carry it on.
bool first_stage(const SH2Module* m) {
    return std::strcmp(m->name, "STG_B") == 0 || std::strcmp(m->name, "ARCADE_1") == 0;
}

// The frame's geometry in logical pixels of the 320-wide picture.
struct Strip {
    int hires, interlace; // 0 or 1: frame pixels per logical pixel, less one
    int w, h;             // logical size
    int x0, y0;           // the strip's top left, logical
    // The strip in frame pixels.
    int fx() const { return x0 << hires; }
    int fy() const { return y0 << interlace; }
    int fw() const { return kStripW << hires; }
    int fh() const { return kStripH << interlace; }
};

// A 640x448 frame gives a logical 320x224 with the strip at (8, 208), so in frame pixels it starts
// at (16, 416) and is 208x16.
Strip strip_of(const Frame& f) {
    Strip s;
    s.hires = f.width > 639 ? 1 : 0;
    s.interlace = f.height > 383 ? 1 : 0;
    s.w = f.width >> s.hires;
    s.h = f.height >> s.interlace;
    // Centres a 304-wide area; at width 256 that would give -24, so 4 is the least margin.
    s.x0 = std::max((s.w - 304) / 2, 4);
    s.y0 = s.h - 16;
    return s;
}

// Rows are packed in the underlay at the strip's own width, so saving and restoring need the same
// Strip geometry.
void copy_strip(Frame& f, const Strip& s, bool to_frame) {
    for (int row = 0; row < s.fh(); row++) {
        u32* line = f.pixels.data() + size_t(s.fy() + row) * size_t(f.width) + s.fx();
        u32* saved = rank_underlay + row * s.fw();
        if (to_frame)
            std::copy(saved, saved + s.fw(), line);
        else
            std::copy(line, line + s.fw(), saved);
    }
}

struct Painter {
    Frame& f;
    const Strip& s;
    const u32* palette;
    // One logical pixel, clipped to the strip so nothing outside the underlay changes.
    void dot(int x, int y, int colour) const {
        if (x < s.x0 || x >= s.x0 + kStripW || y < s.y0 || y >= s.y0 + kStripH) return;
        for (int dy = 0; dy <= s.interlace; dy++)
            for (int dx = 0; dx <= s.hires; dx++)
                f.pixels[size_t((y << s.interlace) + dy) * size_t(f.width) + size_t((x << s.hires) + dx)] =
                    palette[colour];
    }
};

void paint_number(const Painter& p, u8 rank) {
    char text[16];
    std::snprintf(text, sizeof text, "RANK %u", unsigned(rank));
    for (int k = 0; k < 8 && text[k]; k++) {
        // Each character takes 32 bytes, 4 per row: 'R' is 82, so its cell starts at 0x74000 +
        // 2624.
        u32 cell = kFontCells + u32(u8(text[k])) * 32;
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++) {
                u8 pair = g_vdp2_vram[(cell + u32(row) * 4 + u32(col) / 2) & 0x7FFFF];
                // The high nibble is the left pixel. Value 0 is left unpainted so the picture
                // shows through.
                int v = col % 2 == 0 ? pair >> 4 : pair & 15;
                if (v) p.dot(p.s.x0 + 8 * k + col, p.s.y0 + row, v);
            }
    }
}

void paint_graph(const Painter& p, const RankHistory& hist, int right) {
    int lo = hist.rank, hi = hist.rank;
    for (u32 j = 0; j < hist.count; j++) {
        lo = std::min<int>(lo, hist.sample(j));
        hi = std::max<int>(hi, hist.sample(j));
    }
    // The scale widens to multiples of 16: values 35 to 50 give 32 to 64. A span of at least 16
    // keeps level from dividing by zero when all values are equal.
    lo = lo / 16 * 16;
    hi = std::max((hi + 15) / 16 * 16, lo + 16);
    int range = hi - lo;
    auto level = [&](int v) { return ((v - lo) * 6 + range / 2) / range; };
    int h = p.s.h;
    // Levels 0 to 6 land on rows h - 10 up to h - 16, which leaves the strip's last row for the
    // shade below the line.
    auto line_row = [&](int v) { return h - 10 - level(v); };

    int newer_x = right;
    int newer_row = line_row(hist.rank);
    p.dot(right, newer_row + 1, 3);
    p.dot(right, newer_row, 13);
    for (u32 j = 0; j < hist.count; j++) {
        // 60 seconds span 38 pixels, rounded to nearest: sample 10 with half a second carried is
        // 10.5 s back, so 7 pixels left of the right end.
        u64 back = ((hist.carry_ns + u64(j) * kSecond) * 38 + 30 * kSecond) / (60 * kSecond);
        int x = right - int(back);
        int row = line_row(hist.sample(j));
        for (int xi = x; xi < newer_x; xi++) {
            p.dot(xi, row, 10);
            p.dot(xi, row + 1, 3);
        }
        // Joins this sample's level to the newer one where the two runs meet.
        for (int r = std::min(row, newer_row); r <= std::max(row, newer_row); r++)
            p.dot(newer_x, r, 10);
        newer_x = x;
        newer_row = row;
    }
}

} // namespace

void RankHistory::append(u8 value) {
    samples[next] = value;
    next = (next + 1) % 60;
    if (count < 60) count++;
}

void RankHistory::observe(const SH2Module* now_stage, u32 now_clock, u8 now_rank, u64 field_ns) {
    if (!now_stage) {
        reset();
        return;
    }
    active = now_clock != 0;
    if (now_clock == 0) return;
    bool same = now_stage == stage;
    // A counter that runs backwards means another run. Clearing same keeps the new counter from
    // being measured against the reset clock of 0.
    if ((same && now_clock < clock) || (!same && first_stage(now_stage))) {
        reset();
        active = true;
        same = false;
    }
    if (count == 0) append(now_rank);
    if (same && now_clock > clock) {
        // One counter step is one field: 55 steps of 20 ms add 1.1 s, which gives one sample and
        // carries 0.1 s.
        carry_ns += u64(now_clock - clock) * field_ns;
        u64 n = std::min<u64>(carry_ns / kSecond, 60);
        carry_ns %= kSecond;
        if (n >= 1) {
            // After a jump of several seconds the earlier ones get the old rank and only the last
            // gets the new, so rank must be updated after this.
            for (u64 i = 0; i + 1 < n; i++)
                append(rank);
            append(now_rank);
        }
    }
    stage = now_stage;
    clock = now_clock;
    rank = now_rank;
}

void observe_rank() {
    if (display_mode() == 0) return;
    const GameMemory& m = game();
    u32 mode = rt::ld8(m.mode);
    bool playing = roster::arcade ? mode == 6 : mode == 6 || mode == 7;
    const SH2Module* stage = nullptr;
    if (playing)
        for (int i = 0; i < sh2_active_slots() && !stage; i++) {
            const SH2Module* s = sh2_active_slot(i);
            if (s && s->base == kStageBase && std::strcmp(s->name, "STG_E") != 0) stage = s;
        }
    rank_history.observe(stage, rt::ld32(m.play_counter), u8(rt::ld8(m.rank)), video_frame_ns());
}

void paint_rank(Frame& frame) {
    if (frame.width < 256 || frame.height < 192 ||
        frame.pixels.size() < size_t(frame.width) * size_t(frame.height))
        return;
    Strip s = strip_of(frame);
    int mode = display_mode();
    u32 palette[16];
    bool usable = false;
    u32 sub = rt::ld8(game().sub_mode);
    if (mode != 0 && rank_history.active && (sub == 2 || sub == 6))
        usable = vdp2_rank_palette(sub == 6, palette);

    // Restoring comes first, so a repaint starts from composed pixels and the underlay stays valid
    // without a second save.
    if (rank_painted)
        copy_strip(frame, s, true);
    else if (usable)
        copy_strip(frame, s, false);
    rank_painted = usable;
    if (!usable) return;

    Painter p{frame, s, palette};
    if (mode & 1) paint_number(p, rank_history.rank);
    // Alone, the graph starts at the strip's left edge; beside the number it fills columns 65 to
    // 103, clear of the 64 pixels of text.
    if (mode & 2) paint_graph(p, rank_history, s.x0 + (mode == 2 ? 38 : 103));
}

void ostrel_rank_field(Frame& frame) {
    remembered = &frame;
    rank_painted = false;
    if (display_mode() == 0) return;
    observe_rank();
    paint_rank(frame);
}

Frame* rank_frame() {
    return remembered;
}

// With the flag cleared, the next paint saves the strip afresh instead of copying old pixels into
// the frame.
void rank_reset() {
    rank_history.reset();
    rank_painted = false;
}
