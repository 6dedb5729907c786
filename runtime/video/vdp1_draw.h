// What the VDP1 source files share among themselves: the device state, the
// decoded command, the rasteriser's steppers and the picture records of the
// early, preview and interpolated pictures. Nothing outside runtime/video/vdp1*
// includes this.
#pragma once
#include <cstring>
#include <vector>
#include "runtime/core/types.h"
#include "runtime/video/vdp1.h"

namespace vdp1 {

enum Reg : int { TVMR = 0, FBCR, PTMR, EWDR, EWLR, EWRR, ENDR, EDSR = 8, LOPR, COPR, MODR };

constexpr u32 kNoList = 0x80000;  // cmd_addr / return_addr: none
constexpr u32 kMaxCommands = 20000;
constexpr u64 kMaxPixelWork = 4000000;

// The eight coordinate registers that commands set.
struct Coords {
    i32 sys_clip_x, sys_clip_y;
    i32 user_clip_x1, user_clip_y1, user_clip_x2, user_clip_y2;
    i32 local_x, local_y;
};

struct Vdp1 {
    u16 regs[16];
    i32 draw_index;  // the framebuffer drawn into and seen by the CPU
    bool drawing;
    bool list_ended;  // the last list ended at END, not at a limit
    bool erase_pending, erase_requested, change_requested;
    bool eight_bit;
    bool interlace_drawn[2];
    i32 field_select;
    u16* draw_target;
    u16* hi_target;  // full-height buffer being drawn, or null
    const u8* texture_source;
    u32 cmd_addr, return_addr, cmd_count;
    u64 draw_start;
    u64 cycles;
    u32 cycle_frac;  // 1/256 clock
    u64 next_due;
    u64 pixel_work;
    u64 frame_changes, draws;
    Coords coords;
    bool in_command;  // decoding from the list walk: quadrilaterals go row by row
    u64 reach;        // while the list walk runs: the clocks its steps may start at
    bool show_early, show_ifb;
};
extern Vdp1 g_vdp1;

struct Rgb {
    i32 r, g, b;
};

struct Cmd {
    u16 ctrl, pmod, colr;
    u32 srca;
    i32 width, height, colour_mode, calc;
    bool textured, spd, ecd, mesh, clip, clip_outside, msb_on, gouraud, flip_h, flip_v;
    u16 lut[16];
    Rgb grad[4];
};

struct Vtx {
    i32 x, y;
    u16 colour;  // r | g << 5 | b << 10
    i32 column;
};

// Gouraud stepper over a packed 15-bit colour.
struct Shade {
    i32 colour, whole;
    i32 step_r, step_g, step_b;
    i32 err_r, err_g, err_b;
    i32 inc_r, inc_g, inc_b;
    i32 dec_r, dec_g, dec_b;
    void setup(u32 steps, u16 from, u16 to);
    void step();
};

// The position steppers of one side of a quadrilateral; the error terms are
// scaled by 2^19 and wrap.
struct EdgeSteps {
    i32 main_err, main_inc, main_dec, main_limit;
    i32 x, step_x, x_err, x_inc, x_dec, x_limit;
    i32 y, step_y, y_err, y_inc, y_dec, y_limit;
};

// One side of a quadrilateral: its steppers and its Gouraud colour.
struct Edge : EdgeSteps {
    Shade shade;
    bool gouraud;
    void setup(bool gouraud, const Vtx& from, const Vtx& to, int rows);
    void step();
};

struct QuadRows;

// What every line of one command shares: its colour calculation, texture,
// windows and target, worked out once from the command and the device.
struct LinePlan {
    u32 calc;
    bool msb, gouraud, textured, preclip, shrink, mesh, eight_bit;
    int fetch;       // how texels are read
    int pen;         // the colour calculation, when it has a path of its own
    int visibility;  // 0 the stop window, 1 also the system window, 2 outside the user window
    const u8* tex;
    const u16* lut;
    u32 srca, width, colr, mask;
    bool ecd, spd;
    i32 wx1, wy1, wx2, wy2;  // the window that stops a line
    i32 ux1, uy1, ux2, uy2;  // the user window
    i32 sx, sy;              // the system window's far corner
    i32 in_x2, in_y2;        // the far corner of what a line lies inside: both windows and the framebuffer
    u16* target;
    u16* hi;
    u32 field_select;
    u32 x_bound, y_bound;
    u32 cost;  // clocks per dot
    // Gouraud over an untextured colour: the shaded channels by shade level
    // (blue with the colour's bit 15).
    u16 flat_r[32], flat_g[32], flat_b[32];
    // The column stepper of the last row length: rows of one quadrilateral
    // mostly share it.
    i32 columns_for;  // row length it was set up for, 0 = none
    i32 col, col_dir, col_err, col_inc, col_dec;
    bool col_exact;
    // Draws a row that lies wholly inside; returns the clocks of its dots.
    u64 (*run)(LinePlan& plan, const Vtx& a, const Vtx& b, i32 row);
    // Untextured quadrilaterals with a pen of their own: draws a row of one
    // that lies inside (at any angle); null for the others.
    u64 (*flat_row)(const LinePlan& plan, const Vtx& a, const Vtx& b);
    // With flat_row, where rows may lie inside: the rows as draw_rows draws
    // them, with the row's walk inlined; null for the others.
    void (*flat_rows)(QuadRows& rows, u64 reach);
    // Quadrilaterals whose rows are plain texel copies between two upright
    // edges that lie inside (ordinary sprites on screen): the row's first
    // dot, length and direction, and the row function.
    bool upright, twin_edges;
    i32 upright_x, upright_n, upright_step;
    i32 (*upright_row)(const LinePlan& plan, u32 y, i32 row, i32 first_column, i32 last_column);
    // With twin edges: the rows as draw_rows draws them, with the row copy inlined.
    void (*upright_rows)(QuadRows& rows, u64 reach);
    // The texture rows [0, clean_rows) hold no texel to leave out or stop at;
    // 0 when not known (a CPU write to VRAM forgets it).
    i32 clean_rows;
    void build(const Cmd& cmd);
};

// A quadrilateral drawn row by row; kept between list steps and in save states
// (all but the plan, which is worked out again at the next row).
struct QuadRows {
    Cmd cmd;
    Edge left, right;
    i32 row, row_dir, row_err, row_inc, row_dec;
    i32 first_column, last_column;
    i32 rows;
    // The box of the corners on the 13-bit values, where known (not after a
    // state load): every row lies inside it.
    bool boxed = false;
    i32 box_x0, box_y0, box_x1, box_y1;
    bool planned = false;
    LinePlan plan;
    void draw_row();
    // Rows until none is left, the list stops or the clocks pass reach, as
    // one list step after the other would draw them.
    void draw_rows(u64 reach);
    void plan_rows();
};
extern QuadRows quad_rows;

// The rasteriser.
// Whether the loops written for AVX2 (Gouraud rows, untextured quadrilaterals'
// rows in turn, whole lookup-table and 8-bit sprites) run, where the host has
// it; the tests clear it to run the plain loops.
extern bool use_avx2;
// After VRAM may have changed: what the list walk found of textures is gone.
void forget_clean_textures();
// Whether the list walk holds textures it found clean, for a CPU write to forget.
bool clean_textures_held();
void raster_quad(const Cmd& cmd, const Vtx v[4], bool textured);
// A normal sprite of the list walk as its command word gives it, the texture
// address after the roster's redirection and the position after the local
// origin's.
struct SpriteCall {
    u16 ctrl, pmod, colr;
    u32 srca;
    i32 width, height, x, y;
};
// Draws such a sprite whole, with the clocks, pixel work and dots that the
// row-by-row walk gives it, where that walk would copy every row of it plainly
// before the clocks pass reach (on screen, upright, its texture clean);
// false, with nothing changed, where it would not.
bool sprite_at_once(const SpriteCall& s, u64 reach);
void raster_line(const Cmd& cmd, Vtx a, Vtx b, bool quad_row, int row, bool last);

// Command decode: one 32-byte table entry (big-endian), read from entry.
void command(const u8* entry, u32 address);
// The next command address by CMDCTRL's jump mode; return_addr is the walk's own.
u32 next_command(const u8* entry, u32 address, u32& return_addr);
// Fills the erase window (EWLR, EWRR) of a 512 x 256 framebuffer with colour.
void erase_window(u16* fb, u16 colour, u16 ewlr, u16 ewrr);

inline u16 be16(const u8* p) { return u16(p[0] << 8 | p[1]); }

// The sixteen colours of a 4-bit lookup-table sprite whose table the
// command's colour word points at, in host order: its big-endian words' bytes
// swapped eight at a time.
[[gnu::always_inline]] inline void lookup_table(const u8* vram, u16 colr, u16 (&out)[16]) {
    const u32 at = (colr & 0xFFFCu) * 8u;
    using Words = u16 __attribute__((vector_size(16)));
    for (int half = 0; half < 2; half++) {
        Words w;
        std::memcpy(&w, vram + at + 16 * half, sizeof w);
        w = w << 8 | w >> 8;
        std::memcpy(out + 8 * half, &w, sizeof w);
    }
}

// Picture records for the interpolated fields, kept only with "--interp".
void interp_draw_started();
void interp_command(u32 address, const u8* bytes);
void interp_frame_changed();
void interp_reset_pictures();  // after a state load

}  // namespace vdp1
