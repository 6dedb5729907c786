// VDP1: register file, command-list walk, command decode, framebuffer change
// and erase, the compositor's dot and the save-state part "vdp1".
//
// Registers (offset from 0x05D00000, 16 bits each):
//   00 TVMR  bit 0 8-bit framebuffer (latched at draw start); bits 1-0 = 3 refused
//   02 FBCR  bits 1-0 written 2: erase request, 3: change request; bit 1 manual
//            change mode; bit 2 DIL, bit 3 DIE (latched at draw start); bit 4 EOS
//   04 PTMR  bits 1-0: 1 draw now, 2 draw at every framebuffer change
//   06 EWDR  erase colour
//   08 EWLR  erase window upper left: bits 15-9 X1 / 8, bits 8-0 Y1
//   0A EWRR  erase window lower right: bits 15-9 X3 / 8, bits 8-0 Y3
//   0C ENDR  stored only
//   10 EDSR  bit 1 CEF (this list ended), bit 0 BEF (the list before)
//   12 LOPR  address / 8 of the command that ended the last list
//   14 COPR  address / 8 of the command being fetched
//   16 MODR  0x1000
#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/core/data_stop.h"
#include "runtime/core/log.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/poll_window.h"
#include "runtime/core/progress.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/video/roster.h"
#include "runtime/video/vdp1_draw.h"
#include "runtime/video/video.h"


static_assert(std::endian::native == std::endian::little, "save states store host-order cells as little-endian");

alignas(64) u8 g_vdp1_vram[kVdp1VramSize];
alignas(64) u16 g_fb[2][kFbCells];
alignas(64) u16 g_hi[2][kHiCells];
alignas(64) u16 g_ifb[kFbCells];

namespace vdp1 {

namespace {
Vdp1 fresh() {
    Vdp1 v{};
    v.draw_target = g_fb[0];
    v.texture_source = g_vdp1_vram;
    v.cmd_addr = kNoList;
    v.return_addr = kNoList;
    v.coords = Coords{319, 223, 0, 0, 319, 223, 0, 0};
    return v;
}
}  // namespace

Vdp1 g_vdp1 = fresh();
QuadRows quad_rows;

namespace {
// The CPU reaches the framebuffer's cells and the registers without the
// video device's range walk.
static_assert(kFbCells == kFramebufferCells);
const bool framebuffer_attached = (mmio_attach_framebuffer({g_fb[0], &g_vdp1.draw_index}), true);
const bool registers_attached = (mmio_attach_vdp1_registers(vdp1_reg_read, vdp1_reg_write), true);
}  // namespace

namespace {

i32 sx13(u32 v) { return i32(v << 19) >> 19; }
i32 sx11(u32 v) { return i32(v << 21) >> 21; }

void trace_reg(u32 offset, u32 value) {
    if (g_trace) sat_trace("VDP1 reg %02X <- %04X (pr %08X)", offset, value & 0xFFFF, g_cpu ? g_cpu->pr : 0);
}

// When a CPU write to VRAM can next change anything, for the bus to skip the
// hook before it: at once while the walk holds textures or rows it found
// clean, or while its time follows the host clock; while the list has steps
// left, when the next one is due; else never. Whatever changes one of these
// notes it again, and so does the clock's every move, for its budget: the
// clock moves only in a slice, whose device run ticks the VDP1 before any
// CPU write can come, and in a state load, whose VDP1 part comes after its own.
MmioWriteFrom cpu_write_from{0, INT32_MAX};
void note_write_budget() {
    cpu_write_from.budget = budget_reaching(g_now, cpu_write_from.time);
    mmio_write_from_changed(0x05C00000);
}
void note_write_from() {
    Vdp1& v = g_vdp1;
    const bool steps = v.drawing && v.cmd_addr != kNoList;
    if (clean_textures_held() || (v.drawing && quad_rows.plan.clean_rows != 0) ||
        (steps && sat_poll_options().realtime))
        cpu_write_from.time = 0;
    else
        cpu_write_from.time = steps ? v.next_due : ~u64(0);
    note_write_budget();
}

// Draw start.
void draw() {
    Vdp1& v = g_vdp1;
    v.regs[EDSR] = (v.regs[EDSR] >> 1) & 1;
    if ((v.regs[TVMR] & 3) == 3) sat_data_fatal(nullptr, "VDP1: unsupported TVMR %04X", v.regs[TVMR]);
    v.eight_bit = v.regs[TVMR] & 1;
    v.draw_target = g_fb[v.draw_index];
    bool die = v.regs[FBCR] & 8;
    v.interlace_drawn[v.draw_index] = die;
    v.hi_target = die ? g_hi[v.draw_index] : nullptr;
    v.field_select = (v.regs[FBCR] >> 2) & 1;
    if (video_options().interp) interp_draw_started();
    forget_clean_textures();  // VRAM may have been written behind the bus
    quad_rows.rows = 0;
    v.cmd_addr = 0;
    v.return_addr = kNoList;
    v.cmd_count = 0;
    v.cycle_frac = 0;
    v.cycles = 0;
    v.pixel_work = 0;
    v.draw_start = v.next_due = sat_now();
    v.drawing = true;
    v.list_ended = false;
    v.draws++;
    note_write_from();
}

void store(int index, u16 value) {
    Vdp1& v = g_vdp1;
    v.regs[index] = value;
    if (index == PTMR && (value & 3) == 1) draw();
    if (index == FBCR) {
        if ((value & 3) == 2) v.erase_requested = true;
        if ((value & 3) == 3) v.change_requested = true;
    }
}

[[gnu::always_inline]] inline u32 next_in_list(const u8* e, u32 address, u32& return_addr) {
    u32 link = (be16(e + 2) & 0xFFFCu) * 8u;
    u32 sequential = address + 32;
    u32 next;
    switch ((e[0] >> 4) & 3) {
    case 0: next = sequential; break;
    case 1: next = link; break;
    case 2:
        // A call inside a call keeps the first return address.
        if (return_addr == kNoList) return_addr = sequential;
        next = link;
        break;
    default:
        next = return_addr != kNoList ? return_addr : sequential;
        return_addr = kNoList;
        break;
    }
    return next & 0x7FFE0;
}

// One step of the list: fetch, decode and draw the command at cmd_addr;
// interp: the interpolated fields' records are kept.
void fetch(bool interp) {
    Vdp1& v = g_vdp1;
    u32 a = v.cmd_addr;  // a multiple of 32 below the end of VRAM
    const u8* e = g_vdp1_vram + a;
    u8 b = e[0];
    v.regs[COPR] = u16(a >> 3);
    v.cycles += 16;
    v.cmd_count++;
    if ((b & 0x80) || v.cmd_count >= kMaxCommands || v.pixel_work >= kMaxPixelWork) {
        v.list_ended = b & 0x80;
        v.cmd_addr = kNoList;
        v.regs[LOPR] = u16(a >> 3);
        return;
    }
    if (b < 0x40) {
        v.in_command = true;
        command(e, a);
        v.in_command = false;
        if (interp) interp_command(a, e);
    }
    v.cmd_addr = next_in_list(e, a, v.return_addr);
}

// The list walk: every step whose start time has come runs; what it draws is
// charged to cycles and delays the next one.
void advance_commands(u64 t) {
    Vdp1& v = g_vdp1;
    if (v.cmd_addr == kNoList || t < v.next_due) return;
    // A step is due while draw_start + onchip_phi_ns(cycles) <= t, that is
    // while cycles is at most the largest count whose time is within reach.
    u64 span = t - v.draw_start;
    u64 reach = onchip_phi_clocks(span);
    while (onchip_phi_ns(reach + 1) <= span) reach++;
    const bool interp = video_options().interp;
    v.reach = reach;
    do {
        if (quad_rows.rows > 0)
            quad_rows.draw_rows(reach);
        else
            fetch(interp);
    } while (v.cmd_addr != kNoList && v.cycles <= reach);
    v.next_due = v.draw_start + onchip_phi_ns(v.cycles);
}

}  // namespace

u32 next_command(const u8* e, u32 address, u32& return_addr) { return next_in_list(e, address, return_addr); }

void command(const u8* e, u32 address) {
    Vdp1& v = g_vdp1;
    u16 ctrl = be16(e);
    u16 pmod = be16(e + 4);
    u16 colr = be16(e + 6);
    u32 srca = u32(be16(e + 8)) * 8u;
    u16 size = be16(e + 10);
    i32 width = ((size >> 8) & 0x3F) * 8;
    i32 height = size & 0xFF;
    roster::sprite(srca, colr, ctrl, width, height, v.texture_source);
    // XA, YA, XB, YB, XC, YC, XD, YD
    auto word = [&](int i) { return u32(be16(e + 12 + 2 * i)); };
    Coords& k = v.coords;
    auto x_of = [&](int i) { return sx13(word(2 * i)) + k.local_x; };
    auto y_of = [&](int i) { return sx13(word(2 * i + 1)) + k.local_y; };
    int code = ctrl & 0xF;
    if (code == 0 && v.in_command &&
        sprite_at_once(SpriteCall{ctrl, pmod, colr, srca, width, height, x_of(0), y_of(0)}, v.reach))
        return;
    switch (code) {
    case 8:
    case 11:
        k.user_clip_x1 = i32(word(0) & 0x3FF);
        k.user_clip_y1 = i32(word(1) & 0x1FF);
        k.user_clip_x2 = i32(word(4) & 0x3FF);
        k.user_clip_y2 = i32(word(5) & 0x1FF);
        return;
    case 9:
        k.sys_clip_x = i32(word(4) & 0x3FF);
        k.sys_clip_y = i32(word(5) & 0x1FF);
        return;
    case 10:
        k.local_x = sx11(word(0));
        k.local_y = sx11(word(1));
        return;
    case 12:
    case 13:
    case 14:
    case 15:
        if (g_trace) sat_trace("VDP1: command %X at %05X", code, address);
        return;
    default: break;
    }

    // A quadrilateral from the list walk keeps its command with its rows
    // (the walk decodes only when none are left), so it is decoded there.
    Cmd drawn_now;
    Cmd& c = v.in_command ? quad_rows.cmd : drawn_now;
    c = Cmd{};
    c.ctrl = ctrl;
    c.pmod = pmod;
    c.colr = colr;
    c.width = width;
    c.height = height;
    c.colour_mode = (pmod >> 3) & 7;
    c.calc = pmod & 7;
    c.textured = code < 4;
    c.spd = pmod & 0x40;
    c.ecd = pmod & 0x80;
    c.mesh = pmod & 0x100;
    c.clip = pmod & 0x400;
    c.clip_outside = pmod & 0x200;
    c.msb_on = pmod & 0x8000;
    c.gouraud = pmod & 4;
    c.flip_h = ctrl & 0x10;
    c.flip_v = ctrl & 0x20;
    c.srca = c.colour_mode == 5 ? srca & ~15u : srca;
    const u8* tex = v.texture_source;
    if (c.textured && c.colour_mode == 1) {
        lookup_table(tex, colr, c.lut);
        v.cycles += 16;
    }
    Vtx p[4]{};
    if (c.gouraud) {
        u32 at = u32(be16(e + 28)) * 8u;
        for (int i = 0; i < 4; i++) {
            u16 w = be16(tex + at + 2 * i);
            c.grad[i] = Rgb{w & 31, (w >> 5) & 31, (w >> 10) & 31};
            p[i].colour = u16(c.grad[i].r | c.grad[i].g << 5 | c.grad[i].b << 10);
        }
        v.cycles += code <= 4 ? 4 : code == 6 ? 2 : 8;
    }
    if (code >= 5) v.cycles += 1;

    for (int i = 0; i < 4; i++) {
        p[i].x = x_of(i);
        p[i].y = y_of(i);
    }

    switch (code) {
    case 0: {
        i32 right = p[0].x + std::max(width, 1) - 1;
        i32 bottom = p[0].y + std::max(height, 1) - 1;
        p[1].x = right, p[1].y = p[0].y;
        p[2].x = right, p[2].y = bottom;
        p[3].x = p[0].x, p[3].y = bottom;
        raster_quad(c, p, true);
        break;
    }
    case 1: {
        i32 ax = p[0].x, ay = p[0].y;
        i32 xb = sx13(word(2)), yb = sx13(word(3));
        int zoom = (ctrl >> 8) & 0xF;
        auto span = [](int rule, i32 a, i32 size, i32 far0, i32& near_edge, i32& far_edge) {
            switch (rule) {
            case 0: near_edge = a, far_edge = far0; break;
            case 1: near_edge = a, far_edge = a + size; break;
            case 2: near_edge = a - (size >> 1), far_edge = a + ((size + 1) >> 1); break;
            default: near_edge = a - size, far_edge = a; break;
            }
        };
        i32 x0, x1, y0, y1;
        span(zoom & 3, ax, xb, x_of(2), x0, x1);
        span((zoom >> 2) & 3, ay, yb, y_of(2), y0, y1);
        p[0].x = x0, p[0].y = y0;
        p[1].x = x1, p[1].y = y0;
        p[2].x = x1, p[2].y = y1;
        p[3].x = x0, p[3].y = y1;
        raster_quad(c, p, true);
        break;
    }
    case 2:
    case 3: raster_quad(c, p, true); break;
    case 4: raster_quad(c, p, false); break;
    case 6: raster_line(c, p[0], p[1], false, 0, true); break;
    default:
        for (int i = 0; i < 4; i++) raster_line(c, p[i], p[(i + 1) & 3], false, 0, true);
        break;
    }
}

void erase_window(u16* fb, u16 colour, u16 ewlr, u16 ewrr) {
    int x1 = (ewlr >> 9) * 8, y1 = ewlr & 0x1FF;
    int x3 = (ewrr >> 9) * 8, y3 = ewrr & 0x1FF;
    int right = std::min(x3, 512);
    if (y1 > 255 || y1 > y3 || x1 >= right) return;
    int last = std::max(y1, std::min(y3, 255));
    for (int y = y1; y <= last; y++) std::fill(fb + y * 512 + x1, fb + y * 512 + right, colour);
}

}  // namespace vdp1

using namespace vdp1;

void vdp1_init() {
    std::memset(g_vdp1_vram, 0, sizeof g_vdp1_vram);
    std::memset(g_fb, 0, sizeof g_fb);
    std::memset(g_hi, 0, sizeof g_hi);
    std::memset(g_ifb, 0, sizeof g_ifb);
    g_vdp1 = fresh();
    mmio_framebuffer_changed();
    quad_rows = QuadRows{};
    forget_clean_textures();
    g_vdp1.regs[MODR] = 0x1000;
    g_vdp1.regs[EDSR] = 2;
    interp_reset_pictures();
    note_write_from();
}

u32 vdp1_reg_read(u32 offset, int size) {
    const u16* r = g_vdp1.regs;
    offset &= 0x1F;
    u32 i = offset >> 1;
    if (size == 1) return offset & 1 ? r[i] & 0xFF : r[i] >> 8;
    if (size == 4) return u32(r[i]) << 16 | r[(i + 1) & 15];
    return r[i];
}

namespace {
[[gnu::noinline]] void reg_write_traced(u32 offset, u32 value, int size) {
    if (size != 4) {
        trace_reg(offset, value);
        if (size == 1) sat_data_fatal(nullptr, "byte write to VDP1 register %02X", offset);
        if (offset < 0x10) store(int(offset >> 1), u16(value));
        return;
    }
    trace_reg(offset, value >> 16);
    if (offset < 0x10) store(int(offset >> 1), u16(value >> 16));
    trace_reg(offset + 2, value);
    int next = int(offset >> 1) + 1;
    if (next <= 7) store(next, u16(value));
}
}  // namespace

void vdp1_reg_write(u32 offset, u32 value, int size) {
    offset &= 0x1F;
    // The CPU's halfword writes, untraced, save nothing for the rest.
    if (size == 2 && !g_trace) [[likely]] {
        if (offset < 0x10) store(int(offset >> 1), u16(value));
        return;
    }
    reg_write_traced(offset, value, size);
}

u32 vdp1_fb_read(u32 offset, int size) { return cells_read(g_fb[g_vdp1.draw_index], offset, size); }

void vdp1_fb_write(u32 offset, u32 value, int size) { cells_write(g_fb[g_vdp1.draw_index], offset, value, size); }

void vdp1_before_cpu_write() {
    // The write may change the texture of the sprites and rows still to come
    // (forgotten once the rows due before it are drawn).
    if (g_vdp1.drawing) {
        // The bus time only matters while a command is still to come.
        if (g_vdp1.cmd_addr != kNoList) advance_commands(master_bus_time());
        quad_rows.plan.clean_rows = 0;
    }
    forget_clean_textures();
    note_write_from();
}

const MmioWriteFrom* vdp1_cpu_write_from() { return &cpu_write_from; }

void vdp1_tick(u64 t) {
    Vdp1& v = g_vdp1;
    // The clock moved: the budget follows it here, or with the rest below.
    if (!v.drawing || t < v.next_due) return note_write_budget();
    advance_commands(t);
    const bool ended = v.cmd_addr == kNoList && t >= v.next_due;
    if (ended) v.drawing = false;
    note_write_from();
    if (ended) {
        v.regs[EDSR] |= 2;
        scu_raise(13);
        scu_frame_event(6);
    }
}

void vdp1_vblank_out() {
    Vdp1& v = g_vdp1;
    if (v.erase_pending) {
        int shown = v.draw_index ^ 1;
        u16 ewdr = v.regs[EWDR], ewlr = v.regs[EWLR], ewrr = v.regs[EWRR];
        erase_window(g_fb[shown], ewdr, ewlr, ewrr);
        int x1 = (ewlr >> 9) * 8, y1 = ewlr & 0x1FF;
        int x3 = (ewrr >> 9) * 8, y3 = ewrr & 0x1FF;
        if (v.interlace_drawn[shown] && y1 <= 255 && y1 <= y3) {
            bool eight = v.regs[TVMR] & 1;
            int s = eight ? 1 : 0;
            int c0 = x1 << s, c1 = std::min(x3 << s, 1024);
            int r1 = std::min(2 * y3 + 1, 511);
            u16* hi = g_hi[shown];
            for (int r = 2 * y1; r <= r1; r++)
                for (int c = c0; c < c1; c++) hi[r * 1024 + c] = !eight ? ewdr : c & 1 ? ewdr & 0xFF : ewdr >> 8;
        }
        v.erase_pending = false;
    }
    if (v.erase_requested) {
        v.erase_pending = true;
        v.erase_requested = false;
    }
    bool manual = v.regs[FBCR] & 2;
    if (manual && !v.change_requested) return;
    v.change_requested = false;
    v.list_ended = false;
    v.draw_index ^= 1;
    mmio_framebuffer_changed();
    v.frame_changes++;
    if (video_options().interp) interp_frame_changed();
    if (!manual) v.erase_pending = true;
    if (g_trace) sat_trace("VDP1 frame change %llu", (unsigned long long)v.frame_changes);
    if ((v.regs[PTMR] & 3) == 2) draw();
}

u16 vdp1_dot(int x, int y, bool full_height) {
    const Vdp1& v = g_vdp1;
    if (x < 0 || y < 0) return 0;
    if (v.show_ifb) return x <= 511 && y <= 255 ? g_ifb[y * 512 + x] : 0;
    int fb = v.show_early ? v.draw_index : v.draw_index ^ 1;
    bool eight = v.regs[TVMR] & 1;
    if (x >= (eight ? 1024 : 512)) return 0;
    if (full_height) {
        if (v.interlace_drawn[fb]) return y <= 511 ? g_hi[fb][y * 1024 + x] : 0;
        y >>= 1;
    }
    if (y > 255) return 0;
    u16 cell = g_fb[fb][y * 512 + (eight ? x >> 1 : x)];
    if (!eight) return cell;
    return x & 1 ? cell & 0xFF : cell >> 8;
}

void vdp1_row(int y, int width, bool full_height, u16* out) {
    const Vdp1& v = g_vdp1;
    // The dots vdp1_dot gives for x from 0: those of the row's cells up to
    // limit, then none.
    const u16* cells = nullptr;
    int limit = 0;
    bool eight = false;
    if (y >= 0) {
        if (v.show_ifb) {
            if (y <= 255) cells = g_ifb + y * 512, limit = 512;
        } else {
            const int fb = v.show_early ? v.draw_index : v.draw_index ^ 1;
            eight = v.regs[TVMR] & 1;
            limit = eight ? 1024 : 512;
            if (full_height && v.interlace_drawn[fb]) {
                if (y <= 511) cells = g_hi[fb] + y * 1024;
                eight = false;  // the full-height cells hold one dot each
            } else {
                const int row = full_height ? y >> 1 : y;
                if (row <= 255) cells = g_fb[fb] + row * 512;
            }
        }
    }
    const int n = cells ? std::min(width, limit) : 0;
    if (!eight) {
        if (n > 0) std::memcpy(out, cells, sizeof(u16) * size_t(n));
    } else {
        for (int x = 0; x + 1 < n; x += 2) {
            const u16 cell = cells[x >> 1];
            out[x] = u16(cell >> 8);
            out[x + 1] = u16(cell & 0xFF);
        }
        if (n & 1) out[n - 1] = u16(cells[(n - 1) >> 1] >> 8);
    }
    for (int x = std::max(n, 0); x < width; x++) out[x] = 0;
}

void vdp1_dump(std::FILE* f) {
    std::fwrite(g_vdp1_vram, 1, sizeof g_vdp1_vram, f);
    static u8 words[kFbCells * 2];
    const u16* fb = g_fb[g_vdp1.draw_index];
    for (int i = 0; i < kFbCells; i++) {
        words[2 * i] = u8(fb[i] >> 8);
        words[2 * i + 1] = u8(fb[i]);
    }
    std::fwrite(words, 1, sizeof words, f);
    u8 regs[32];
    for (int i = 0; i < 16; i++) {
        regs[2 * i] = u8(g_vdp1.regs[i] >> 8);
        regs[2 * i + 1] = u8(g_vdp1.regs[i]);
    }
    std::fwrite(regs, 1, sizeof regs, f);
}

u64 vdp1_frame_changes() { return g_vdp1.frame_changes; }
u64 vdp1_draws() { return g_vdp1.draws; }

namespace {

void shade_state(State& s, Shade& h) {
    s(h.colour);
    s(h.whole);
    s(h.step_r), s(h.step_g), s(h.step_b);
    s(h.err_r), s(h.err_g), s(h.err_b);
    s(h.inc_r), s(h.inc_g), s(h.inc_b);
    s(h.dec_r), s(h.dec_g), s(h.dec_b);
}

void edge_state(State& s, Edge& e) {
    s(e.main_err), s(e.main_inc), s(e.main_dec), s(e.main_limit);
    s(e.x), s(e.step_x), s(e.x_err), s(e.x_inc), s(e.x_dec), s(e.x_limit);
    s(e.y), s(e.step_y), s(e.y_err), s(e.y_inc), s(e.y_dec), s(e.y_limit);
    s(e.gouraud);
    shade_state(s, e.shade);
}

void cmd_state(State& s, Cmd& c) {
    s(c.ctrl), s(c.pmod), s(c.colr);
    s(c.srca), s(c.width), s(c.height), s(c.colour_mode), s(c.calc);
    s(c.textured), s(c.spd), s(c.ecd), s(c.mesh), s(c.clip), s(c.clip_outside), s(c.msb_on), s(c.gouraud),
        s(c.flip_h), s(c.flip_v);
    s(c.lut);
    for (Rgb& g : c.grad) s(g.r), s(g.g), s(g.b);
}

// A loaded quadrilateral must be one that set-up could have made: its texture
// steppers drive loops, so wild values would hang the list walk.
bool quad_fits(const QuadRows& q) {
    const Cmd& c = q.cmd;
    auto in = [](i32 v, i32 lo, i32 hi) { return v >= lo && v <= hi; };
    return in(c.width, 0, 504) && in(c.height, 0, 255) && in(c.colour_mode, 0, 7) && in(c.calc, 0, 7) &&
           in(q.first_column, 0, 503) && in(q.last_column, 0, 503) && in(q.row, -1, 255) && in(q.row_dir, -1, 1) &&
           in(q.row_inc, 0, 512) && in(q.row_dec, 0, 8192) && in(q.row_err, -8192, 8192);
}

}  // namespace

void vdp1_state(State& s) {
    Vdp1& v = g_vdp1;
    bool loading = s.loading();
    // However much of the part loads (it may stop at any of its ends).
    struct Noted {
        ~Noted() { note_write_from(); }
    } noted;
    s.bytes(g_vdp1_vram, sizeof g_vdp1_vram);
    s.bytes(g_fb, sizeof g_fb);
    s(v.interlace_drawn);
    if (v.interlace_drawn[0]) s.bytes(g_hi[0], sizeof g_hi[0]);
    if (v.interlace_drawn[1]) s.bytes(g_hi[1], sizeof g_hi[1]);
    u8 target = v.draw_target == g_fb[0] ? 0 : v.draw_target == g_fb[1] ? 1 : 255;
    u8 hi = v.hi_target == g_hi[0] ? 0 : v.hi_target == g_hi[1] ? 1 : 255;
    s(target);
    s(hi);
    s(v.field_select);
    s(v.draw_index);
    s(v.regs);
    s(v.change_requested);
    s(v.erase_requested);
    s(v.erase_pending);
    s(v.drawing);
    s(v.next_due);
    s(v.frame_changes);
    s(v.draws);
    // The coordinate commands keep 10 bits of x, 9 of y and 11 signed bits of
    // the local origin; anything else would overflow the clipping arithmetic.
    const char* kCoordinate = "a VDP1 clip or local coordinate is beyond what its command sets";
    s.ranged(v.coords.sys_clip_x, 0, 0x3FF, kCoordinate),
        s.ranged(v.coords.sys_clip_y, 0, 0x1FF, kCoordinate);
    s.ranged(v.coords.user_clip_x1, 0, 0x3FF, kCoordinate),
        s.ranged(v.coords.user_clip_y1, 0, 0x1FF, kCoordinate);
    s.ranged(v.coords.user_clip_x2, 0, 0x3FF, kCoordinate),
        s.ranged(v.coords.user_clip_y2, 0, 0x1FF, kCoordinate);
    s.ranged(v.coords.local_x, -1024, 1023, kCoordinate),
        s.ranged(v.coords.local_y, -1024, 1023, kCoordinate);
    s(v.eight_bit);
    if (loading) {
        forget_clean_textures();
        v.show_early = v.show_ifb = false;
        v.list_ended = false;
        v.texture_source = g_vdp1_vram;
        v.draw_index &= 1;
        mmio_framebuffer_changed();
        if (target > 1) state_fail("VDP1 was drawing a frame in between");
        v.draw_target = g_fb[target];
        v.hi_target = hi <= 1 ? g_hi[hi] : nullptr;
        v.in_command = false;
    }
    if (s.at_end()) {
        v.cmd_addr = kNoList;
        v.return_addr = kNoList;
        quad_rows.rows = 0;
        return;
    }
    s(v.cmd_addr);
    s(v.return_addr);
    s(v.cmd_count);
    s(v.draw_start);
    s(v.pixel_work);
    s(v.cycles);
    s(v.cycle_frac);
    s(v.list_ended);
    if (loading) {
        // Only command-table addresses can be walked.
        if (v.cmd_addr != kNoList) v.cmd_addr &= 0x7FFE0;
        if (v.return_addr != kNoList) v.return_addr &= 0x7FFE0;
    }
    i32 rows = quad_rows.rows;
    if (s.at_end()) {
        quad_rows.rows = 0;
        return;
    }
    s(rows);
    if (loading && (rows < 0 || rows > 4096)) state_fail("invalid VDP1 row count");
    if (rows == 0) {
        quad_rows.rows = 0;
        return;
    }
    QuadRows& q = quad_rows;
    cmd_state(s, q.cmd);
    s(q.first_column), s(q.last_column);
    edge_state(s, q.left);
    edge_state(s, q.right);
    s(q.row), s(q.row_dir), s(q.row_err), s(q.row_inc), s(q.row_dec);
    q.rows = rows;
    q.planned = false;
    q.boxed = false;
    if (loading && !quad_fits(q)) state_fail("invalid VDP1 row count");
}
