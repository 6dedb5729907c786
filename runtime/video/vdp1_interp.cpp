// VDP1 pictures that show sprites sooner or more smoothly than the console:
// early sprites (the framebuffer being drawn, once its list has ended),
// preview sprites (the prepared list drawn at once into g_ifb during combat)
// and interpolated fields ("--interp": the lists of the last two game frames
// recorded, and the fields in between drawn with interpolated positions).
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "runtime/core/memory.h"
#include "runtime/video/roster.h"
#include "runtime/video/vdp1_draw.h"
#include "runtime/video/video.h"

namespace vdp1 {

namespace {

// Three kinds of picture come from here. vdp1_interp_field runs once per field and either allows
// the early picture, draws the prepared list through preview, or sets the fraction for an
// interpolated picture. For the last, interp_draw_started opens a draw, interp_command appends raw
// command entries to it, and interp_frame_changed shifts the finished record along.
// draw_interpolated then matches the commands of the two finished records and replays the newer
// list with moved corners. Both private pictures go through the same command decoder as the real
// list, so they borrow the state in g_vdp1 and must hand it back.
struct RecCmd {
    u32 address;
    u8 bytes[32];
};
struct RecDraw {
    Coords coords;
    std::vector<RecCmd> cmds;
};
struct RecFrame {
    std::vector<RecDraw> draws;
    u16 erase_colour = 0;
    u16 erase_window[2] = {0, 0};  // EWLR, EWRR
    u64 field = 0;
    u8 scroll[48] = {};
    std::vector<u8> vram;
};

// Recording goes into rec_current; a framebuffer change moves it to rec_previous, and that one to
// rec_older. Interpolation runs from rec_older to rec_previous, so it never reads a list still
// being recorded.
RecFrame rec_current, rec_previous, rec_older;
constexpr size_t kMaxRecordedDraws = 256;
// Counts calls of vdp1_interp_field; the frame records take their time stamps from it.
u64 interp_fields;
// Position between the two records: 0 is rec_older, values towards 1 approach rec_previous.
// vdp1_interp_field sets it, and both the drawing and vdp1_interp_scroll read it.
float interp_fraction;

// Sign-extends the low 13 bits and ignores the upper three of a coordinate word: 0x1FFF gives -1
// and 0x1000 gives -4096.
i32 sx13(u32 v) { return i32(v << 19) >> 19; }

bool in_combat() {
    u32 base = roster::arcade ? 0x0608DA80 : 0x0608FFB8;
    u32 mode = wram::get8(g_wram_h, base & 0xFFFFF);
    if (roster::arcade) return mode == 6;
    return mode == 6 && wram::get8(g_wram_h, (base + 1) & 0xFFFFF) == 2;
}

// Counters and registers that a private picture borrows and gives back.
struct Borrowed {
    // Drawing commands overwrite the coordinate registers, so without this copy the real list
    // would go on with the private picture's clipping and origin.
    Coords coords;
    u64 cycles;
    u32 cycle_frac;
    u64 pixel_work;
    u16* draw_target;
    u16* hi_target;
    bool in_command;
    static Borrowed take() {
        const Vdp1& v = g_vdp1;
        return Borrowed{v.coords, v.cycles, v.cycle_frac, v.pixel_work, v.draw_target, v.hi_target, v.in_command};
    }
    void give_back() const {
        Vdp1& v = g_vdp1;
        v.coords = coords;
        v.cycles = cycles;
        v.cycle_frac = cycle_frac;
        v.pixel_work = pixel_work;
        v.draw_target = draw_target;
        v.hi_target = hi_target;
        v.in_command = in_command;
    }
};

// Draws the list in VRAM from address 0 at once into g_ifb; true when the walk
// reached END.
bool draw_preview() {
    Vdp1& v = g_vdp1;
    u32 addr = 0, ret = kNoList;
    // The count includes skipped entries, so a list that jumps in a circle without drawing still
    // stops at kMaxCommands.
    for (u32 count = 1;; count++) {
        const u8* e = g_vdp1_vram + addr;
        if (e[0] & 0x80) return true;
        // A first byte of 0x40 to 0x7F has the skip bit set: the entry draws nothing, but its jump
        // mode is still followed below.
        if (e[0] < 0x40) command(e, addr);
        if (count >= kMaxCommands || v.pixel_work >= kMaxPixelWork) return false;
        addr = next_command(e, addr, ret);
    }
}

void preview() {
    Vdp1& v = g_vdp1;
    // Starts from the framebuffer that is not being drawn into, so dots outside the erase window
    // keep what that buffer holds.
    std::memcpy(g_ifb, g_fb[v.draw_index ^ 1], sizeof g_ifb);
    erase_window(g_ifb, v.regs[EWDR], v.regs[EWLR], v.regs[EWRR]);
    Borrowed saved = Borrowed::take();
    v.draw_target = g_ifb;
    v.hi_target = nullptr;
    v.in_command = false;
    // The preview gets its own clock and a full pixel budget; the real list's counts return with
    // give_back.
    v.cycles = v.cycle_frac = 0;
    v.pixel_work = 0;
    bool ended = draw_preview();
    saved.give_back();
    // A list cut off by a limit leaves a partial picture in g_ifb, which is then not shown.
    v.show_ifb = ended;
}

// --- interpolation -------------------------------------------------------

u16 field16(const u8* b, int i) { return be16(b + 2 * i); }
// Keeps the low 16 bits, high byte first: -5 is stored as 0xFFFB, which sx13 reads back as -5.
void set16(u8* b, int i, i32 value) {
    b[2 * i] = u8(u32(value) >> 8);
    b[2 * i + 1] = u8(value);
}
// Command words: 0 CTRL, 1 LINK, 2 PMOD, 3 COLR, 4 SRCA, 5 SIZE, 6-13 XA..YD.
constexpr int kXa = 6;

bool is_drawing(const RecCmd& c) { return !(c.bytes[1] & 0x08); }

// Key by which a command is recognised in the other frame. It takes the code, flip and zoom-point
// bits of CTRL, then PMOD, COLR and SRCA, with SIZE folded in by XOR. Coordinates, LINK and the
// jump bits stay out, so a sprite that moves or changes its place in the list keeps its key.
u64 identity(const RecCmd& c) {
    const u8* b = c.bytes;
    u64 key = u64(field16(b, 0) & 0x0F37) << 48 | u64(field16(b, 2)) << 32 | u64(field16(b, 3)) << 16 | field16(b, 4);
    u16 size = field16(b, 5);
    return key ^ (u64(size >> 8) << 32 | u64(size & 0xFF) << 24);
}

// The sum is not divided by four, so distances between two sums are four times the distance
// between the centres.
i64 centre_sum(const RecCmd& c, int axis) {
    i64 s = 0;
    for (int i = 0; i < 4; i++) s += sx13(field16(c.bytes, kXa + 2 * i + axis));
    return s;
}

// The corners (0 A, 1 B, 2 C, 3 D) that a command's code uses.
int used_corners(const RecCmd& c, int out[4]) {
    u16 ctrl = field16(c.bytes, 0);
    switch (ctrl & 0xF) {
    case 0: out[0] = 0; return 1;
    // A scaled sprite with zoom point 0 is given by corners A and C. With another zoom point B
    // holds the displayed size, which must not be shifted like a position, so only A counts.
    case 1:
        if (((ctrl >> 8) & 0xF) == 0) {
            out[0] = 0, out[1] = 2;
            return 2;
        }
        out[0] = 0;
        return 1;
    case 6: out[0] = 0, out[1] = 1; return 2;
    default:
        for (int i = 0; i < 4; i++) out[i] = i;
        return 4;
    }
}
bool four_corners(const RecCmd& c) {
    u16 code = field16(c.bytes, 0) & 0xF;
    return code != 0 && code != 1 && code != 6;
}

struct Point {
    i32 x, y;
    bool operator==(const Point&) const = default;
};
Point corner(const RecCmd& c, int i) {
    return Point{sx13(field16(c.bytes, kXa + 2 * i)), sx13(field16(c.bytes, kXa + 2 * i + 1))};
}
void set_corner(RecCmd& c, int i, Point p) {
    set16(c.bytes, kXa + 2 * i, p.x);
    set16(c.bytes, kXa + 2 * i + 1, p.y);
}

struct Corner {
    Point at;      // position in the newer frame
    Point offset;  // interpolated minus newer
};
struct Side {
    Corner a, b;
};

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
i32 round_away(double v) { return i32(std::round(v)); }

// Offset for an unmatched corner at p from the listed corners and sides.
Point follow(Point p, const std::vector<Corner>& corners, const std::vector<Side>& sides) {
    const Corner* nearest = nullptr;
    i64 best = 0;
    for (const Corner& c : corners) {
        i64 dx = i64(p.x) - c.at.x, dy = i64(p.y) - c.at.y, d = dx * dx + dy * dy;
        if (!nearest || d < best) nearest = &c, best = d;
    }
    // A corner at the very same place decides alone, so that touching shapes stay joined.
    if (nearest && best == 0) return nearest->offset;
    for (const Side& s : sides) {
        double sx = double(s.b.at.x) - s.a.at.x, sy = double(s.b.at.y) - s.a.at.y;
        double len2 = sx * sx + sy * sy;
        // Both ends on one point give no direction, and the division below would be by zero.
        if (len2 < 1.0) continue;
        double px = double(p.x) - s.a.at.x, py = double(p.y) - s.a.at.y;
        double t = (px * sx + py * sy) / len2;
        if (t < 0.0 || t > 1.0) continue;
        double cross = px * sy - py * sx;
        // cross squared over len2 is the squared distance from the side's line, so this passes
        // points up to 1.5 dots away. For a side (0,0) to (10,0) with end offsets (0,0) and (4,0),
        // the point (5,1) has t 0.5 and cross -10; 100 is within 225, and the offset becomes
        // (2,0).
        if (cross * cross > 2.25 * len2) continue;
        return Point{round_away(s.a.offset.x + t * (s.b.offset.x - s.a.offset.x)),
                     round_away(s.a.offset.y + t * (s.b.offset.y - s.a.offset.y))};
    }
    return nearest ? nearest->offset : Point{0, 0};
}

void add_sides(const RecCmd& c, const Point offsets[4], std::vector<Side>& sides) {
    for (int i = 0; i < 4; i++) {
        int j = (i + 1) & 3;
        sides.push_back(Side{Corner{corner(c, i), offsets[i]}, Corner{corner(c, j), offsets[j]}});
    }
}

// Steps 4-7 of a draw: the commands as they are to be drawn.
std::vector<RecCmd> interpolate_draw(const RecDraw& newer, const RecDraw& older) {
    // Starting from the newer list keeps its order, its coordinate-setting commands and every word
    // that is not a position.
    std::vector<RecCmd> out = newer.cmds;
    size_t n = newer.cmds.size();
    std::vector<int> partner(n, -1);
    std::vector<bool> taken(older.cmds.size(), false);
    for (size_t i = 0; i < n; i++) {
        const RecCmd& c = newer.cmds[i];
        if (!is_drawing(c)) continue;
        u64 key = identity(c);
        i64 sx = centre_sum(c, 0), sy = centre_sum(c, 1);
        int best = -1;
        i64 best_d = 0;
        // Commands pick partners in list order, each older command serving at most once. Among
        // equal keys the nearest wins, and on a tie the earlier one.
        for (size_t j = 0; j < older.cmds.size(); j++) {
            const RecCmd& o = older.cmds[j];
            if (taken[j] || !is_drawing(o) || identity(o) != key) continue;
            i64 dx = sx - centre_sum(o, 0), dy = sy - centre_sum(o, 1), d = dx * dx + dy * dy;
            if (best < 0 || d < best_d) best = int(j), best_d = d;
        }
        // The limit is 256 in corner sums, or 64 dots when all four corners move alike: 63 dots
        // give 252 squared, 63504, and match; 64 give 65536 and do not. A farther command counts
        // as a different object.
        if (best >= 0 && best_d < 65536) {
            partner[i] = best;
            taken[size_t(best)] = true;
        }
    }

    // Interpolate the matched commands' coordinates.
    for (size_t i = 0; i < n; i++) {
        if (partner[i] < 0) continue;
        const RecCmd& o = older.cmds[size_t(partner[i])];
        // All eight words are blended, so the size of a scaled sprite changes smoothly too. From
        // 100 to 110 at fraction 0.5 gives 105.
        for (int f = kXa; f < kXa + 8; f++) {
            i32 a = sx13(field16(o.bytes, f)), b = sx13(field16(newer.cmds[i].bytes, f));
            set16(out[i].bytes, f, a + i32(std::round(interp_fraction * float(b - a))));
        }
    }

    // Corners shared by several matched commands move by the mean of their offsets.
    struct Use {
        size_t cmd;
        int corner;
        Corner c;
    };
    std::vector<Use> uses;
    for (size_t i = 0; i < n; i++) {
        if (partner[i] < 0) continue;
        int list[4];
        int k = used_corners(newer.cmds[i], list);
        for (int u = 0; u < k; u++) {
            Point at = corner(newer.cmds[i], list[u]), moved = corner(out[i], list[u]);
            uses.push_back(Use{i, list[u], Corner{at, Point{moved.x - at.x, moved.y - at.y}}});
        }
    }
    // With no matched command there is no movement to follow, so the newer list is drawn as
    // recorded.
    if (uses.empty()) return newer.cmds;
    std::vector<Corner> corners;
    std::vector<Side> sides;
    struct Sum {
        double x = 0, y = 0;
        int count = 0;
    };
    std::unordered_map<u64, Sum> sums;
    // The casts to u32 keep a negative y from spreading its sign bits over the x half of the key.
    auto key = [](Point p) { return u64(u32(p.x)) << 32 | u32(p.y); };
    for (const Use& u : uses) {
        Sum& s = sums[key(u.c.at)];
        s.x += u.c.offset.x, s.y += u.c.offset.y, s.count++;
    }
    // Corners at one place in the newer frame may have come from different older places and would
    // tear apart. Offsets of -4 and -5 have the mean -4.5, so both corners move by -5.
    for (Use& u : uses) {
        const Sum& s = sums[key(u.c.at)];
        u.c.offset = Point{round_away(s.x / s.count), round_away(s.y / s.count)};
    }
    for (const Use& u : uses) {
        set_corner(out[u.cmd], u.corner, Point{u.c.at.x + u.c.offset.x, u.c.at.y + u.c.offset.y});
        corners.push_back(u.c);
    }
    // Must come after the averaging: the sides take their offsets from the final corners in out.
    for (size_t i = 0; i < n; i++) {
        if (partner[i] < 0 || !four_corners(newer.cmds[i])) continue;
        Point offsets[4];
        for (int c = 0; c < 4; c++) {
            Point at = corner(newer.cmds[i], c), moved = corner(out[i], c);
            offsets[c] = Point{moved.x - at.x, moved.y - at.y};
        }
        add_sides(newer.cmds[i], offsets, sides);
    }

    // Unmatched drawing commands follow the matched corners near them.
    for (size_t i = 0; i < n; i++) {
        const RecCmd& c = newer.cmds[i];
        if (partner[i] >= 0 || !is_drawing(c)) continue;
        int list[4];
        int k = used_corners(c, list);
        Point offsets[4] = {};
        for (int u = 0; u < k; u++) {
            Point at = corner(c, list[u]);
            offsets[list[u]] = follow(at, corners, sides);
            set_corner(out[i], list[u], Point{at.x + offsets[list[u]].x, at.y + offsets[list[u]].y});
        }
        // Added only once all corners of this command are placed, so they cannot steer one
        // another. Later unmatched commands can follow them, which makes the list order matter.
        for (int u = 0; u < k; u++) corners.push_back(Corner{corner(c, list[u]), offsets[list[u]]});
        if (four_corners(c)) add_sides(c, offsets, sides);
    }
    return out;
}

void draw_interpolated() {
    Vdp1& v = g_vdp1;
    Borrowed saved = Borrowed::take();
    v.draw_target = g_ifb;
    // The full-height buffers belong to the real frames; g_ifb is drawn alone.
    v.hi_target = nullptr;
    v.in_command = false;
    // Textures come from the copy made at the frame change, as the live VRAM may already hold the
    // next frame's.
    v.texture_source = rec_previous.vram.data();
    std::memset(g_ifb, 0, sizeof g_ifb);
    erase_window(g_ifb, rec_previous.erase_colour, rec_previous.erase_window[0], rec_previous.erase_window[1]);
    for (size_t j = 0; j < rec_previous.draws.size(); j++) {
        const RecDraw& d = rec_previous.draws[j];
        v.coords = d.coords;
        // Draws are paired by their position in the frame; one without an older counterpart is
        // drawn unmoved.
        std::vector<RecCmd> cmds =
            j < rec_older.draws.size() ? interpolate_draw(d, rec_older.draws[j]) : d.cmds;
        for (const RecCmd& c : cmds) command(c.bytes, c.address);
    }
    saved.give_back();
    v.draw_target = g_fb[v.draw_index];
    v.hi_target = v.interlace_drawn[v.draw_index] ? g_hi[v.draw_index] : nullptr;
    // Borrowed does not cover texture_source, so it has to be pointed back at the live VRAM here.
    v.texture_source = g_vdp1_vram;
}

}  // namespace

void interp_draw_started() {
    // Lists drawn again and again without a framebuffer change would pile up.
    if (rec_current.draws.size() >= kMaxRecordedDraws) rec_current.draws.clear();
    // The coordinate registers carry over from earlier lists, so a replay needs their values from
    // the start of the draw.
    rec_current.draws.push_back(RecDraw{g_vdp1.coords, {}});
}

void interp_command(u32 address, const u8* bytes) {
    // Commands arriving before any recorded start, as after a reset in mid-list, have no draw to
    // belong to and are dropped.
    if (rec_current.draws.empty()) return;
    RecCmd c{address, {}};
    std::memcpy(c.bytes, bytes, 32);
    rec_current.draws.back().cmds.push_back(c);
}

// Registers, scroll values and all 512 KB of VRAM are captured at the moment of the change, since
// the program may overwrite them while the record is still in use.
void interp_frame_changed() {
    const Vdp1& v = g_vdp1;
    rec_older = std::move(rec_previous);
    rec_previous = RecFrame{};
    rec_previous.draws = std::move(rec_current.draws);
    rec_previous.erase_colour = v.regs[EWDR];
    rec_previous.erase_window[0] = v.regs[EWLR];
    rec_previous.erase_window[1] = v.regs[EWRR];
    rec_previous.field = interp_fields;
    std::memcpy(rec_previous.scroll, g_vdp2_regs + 0x70, 48);
    rec_previous.vram.assign(g_vdp1_vram, g_vdp1_vram + kVdp1VramSize);
    rec_current = RecFrame{};
}

// With the records empty, vdp1_interp_field returns false until two framebuffer changes have again
// brought in draws.
void interp_reset_pictures() {
    rec_current = RecFrame{};
    rec_previous = RecFrame{};
    rec_older = RecFrame{};
    interp_fields = 0;
    interp_fraction = 0;
}

}  // namespace vdp1

using namespace vdp1;

bool vdp1_interp_field(bool compose) {
    Vdp1& v = g_vdp1;
    const VideoOptions& o = video_options();
    interp_fields++;
    // Early sprites need a list that reached END, since a half-drawn framebuffer would show
    // missing sprites. Interpolation switches them off, and the preview with them.
    v.show_early = o.early_sprites && v.list_ended && !v.drawing && !(v.regs[FBCR] & 2) && !o.interp;
    v.show_ifb = false;
    if ((o.agent >= 0 || compose) && v.show_early && o.preview_sprites && in_combat() && o.sync < 0 &&
        v.regs[TVMR] == 0 && v.regs[FBCR] == 0 && v.regs[PTMR] == 2 && !v.hi_target && !v.eight_bit &&
        be16(g_vdp1_vram) == 0x5000 && v.erase_pending) {
        preview();
        return false;
    }
    if (o.interp && !rec_older.draws.empty() && !rec_previous.draws.empty()) {
        u64 gap = rec_previous.field - rec_older.field;
        // The counter has already been raised for this field, so the first field after a change
        // has k 0. With records at fields 10 and 12 the gap is 2: field 13 gives fraction 0, field
        // 14 gives 0.5, and at field 15 k reaches the gap and interpolation ends.
        u64 k = interp_fields - rec_previous.field - 1;
        if (gap >= 2 && gap <= 8 && k < gap) {
            interp_fraction = float(k) / float(gap);
            // Without compose only the drawing is left out; the fraction is set and true returned,
            // so the scroll registers can still be interpolated.
            if (compose) {
                draw_interpolated();
                v.show_ifb = true;
            }
            return true;
        }
    }
    return false;
}

namespace {
// The words at 0x70-0x8F pair an integer register with its fraction: one
// fixed-point value each, bits 26-8 signed.
u32 lerp_fixed(u32 older, u32 newer, float f) {
    auto value = [](u32 w) { return i32((w & 0x07FFFF00) << 5) >> 5; };
    i32 o = value(older), n = value(newer);
    // Wrapping the difference to 27 bits takes the short way round: from 0x03FFFF00 to 0x04000000
    // is a step of 0x100, not a sweep back across the whole range.
    i32 diff = i32(u32(n - o) << 5) >> 5;
    i32 v = o + i32(std::round(f * float(diff)));
    return (newer & 0xF8000000) | (u32(v) & 0x07FFFF00) | (newer & 0xFF);
}
// NBG2 and NBG3 scroll registers (0x90-0x97) hold an 11-bit integer each.
u16 lerp_integer(u16 older, u16 newer, float f) {
    auto value = [](u32 w) { return i32(w << 21) >> 21; };
    i32 o = value(older), n = value(newer);
    // The difference wraps at 11 bits: from 1020 to 1028, which reads as -1020, it is 8, and
    // halfway gives 1024.
    i32 diff = value(u32(n - o));
    i32 v = o + i32(std::round(f * float(diff)));
    return u16((newer & 0xF800) | (u32(v) & 0x7FF));
}
}  // namespace

// Valid after vdp1_interp_field has returned true for this field, as it uses that call's fraction.
void vdp1_interp_scroll(u8* regs) {
    const u8* n = rec_previous.scroll;
    const u8* o = rec_older.scroll;
    std::memcpy(regs, n, 48);
    for (int i = 0; i < 32; i += 4) {
        u32 w = lerp_fixed(u32(be16(o + i)) << 16 | be16(o + i + 2), u32(be16(n + i)) << 16 | be16(n + i + 2),
                           interp_fraction);
        regs[i] = u8(w >> 24), regs[i + 1] = u8(w >> 16), regs[i + 2] = u8(w >> 8), regs[i + 3] = u8(w);
    }
    for (int i = 32; i < 40; i += 2) {
        u16 w = lerp_integer(be16(o + i), be16(n + i), interp_fraction);
        regs[i] = u8(w >> 8), regs[i + 1] = u8(w);
    }
    // 0x98-0x9F (zoom and scroll control, the vertical cell-scroll table
    // address) are settings, not positions: they take the newer frame's value.
}
