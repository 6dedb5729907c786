// VDP1 rasteriser: quadrilaterals as lines between their left and right
// edges, lines dot by dot, texture and Gouraud steppers, clipping, mesh, end
// codes, colour calculation and the drawing time charged to the list.
//
// All stepping is integer Bresenham arithmetic. The edge and line error terms
// are scaled by 2^19 and kept as 32-bit values that wrap (u32 arithmetic,
// compared as signed): edges longer than 2047 dots overflow them on the
// console too, and the picture depends on it.
#include <algorithm>
#include <cstdlib>

#include "runtime/video/roster.h"
#include "runtime/video/vdp1_draw.h"

namespace vdp1 {

namespace {

constexpr u32 kU = 1u << 19;

i32 sx13(u32 v) { return i32(v << 19) >> 19; }
i32 as_signed(u32 v) { return i32(v); }
i32 wrapping_add(i32 a, i32 b) { return i32(u32(a) + u32(b)); }
i32 wrapping_sub(i32 a, i32 b) { return i32(u32(a) - u32(b)); }

// Unscaled texture stepper over n positions from `from` to `to`.
struct TexStep {
    i32 dir, err, inc, dec;
    TexStep(i32 n, i32 from, i32 to) {
        i32 d = to - from;
        i32 neg = d < 0;
        i32 a = std::abs(d);
        dir = neg ? -1 : 1;
        if (a >= n) {
            i32 a1 = a + 1;
            dec = 2 * n;
            err = a1 - 2 * n - neg;
            inc = 2 * a1;
        } else {
            dec = 2 * n - 2;
            err = neg - n;
            inc = 2 * a;
        }
    }
};

inline i32 clamp31(i32 v) { return v < 0 ? 0 : v > 31 ? 31 : v; }

// Branch-free: the Gouraud error terms follow no pattern a predictor learns.
[[gnu::always_inline]] inline void shade_channel(i32& colour, i32 step, i32& err, i32 inc, i32 dec) {
    i32 v = wrapping_sub(err, inc);
    i32 carry = v >> 31;  // all ones when v < 0
    err = wrapping_add(v, dec & carry);
    colour = wrapping_add(colour, step & carry);
}
[[gnu::always_inline]] inline void shade_step(Shade& s) {
    shade_channel(s.colour, s.step_r, s.err_r, s.inc_r, s.dec_r);
    shade_channel(s.colour, s.step_g, s.err_g, s.inc_g, s.dec_g);
    shade_channel(s.colour, s.step_b, s.err_b, s.inc_b, s.dec_b);
    s.colour = wrapping_add(s.colour, s.whole);
}

// How a command's texels are fetched.
enum Fetch : int { kBank4, kLut4, kByte, kRoster, kRgb, kFixed, kFlat };

// The texture as one line reads it, copied out of the command and the device
// so that the compiler knows framebuffer stores cannot change it.
struct Source {
    const u8* tex;
    const u16* lut;
    u32 srca, width, colr, mask;
    bool ecd, spd;
};

int fetch_kind(const Cmd& c) {
    if (!c.textured) return kFlat;
    switch (c.colour_mode) {
    case 0: return kBank4;
    case 1: return kLut4;
    case 2:
    case 3:
    case 4: return c.srca >= 0x100000 ? kRoster : kByte;
    case 5: return kRgb;
    default: return kFixed;
    }
}

// One texel: its colour and whether it is drawn; true for an end code that is
// not drawn (it counts towards the two that end a line).
template <int F>
[[gnu::always_inline]] inline bool texel(const Source& s, i32 column, i32 row, u16& colour, bool& opaque) {
    u32 index = u32(column) + s.width * u32(row);
    bool transparent, end;
    if constexpr (F == kBank4 || F == kLut4) {
        u32 b = s.tex[(s.srca + (index >> 1)) & 0x7FFFF];
        u32 nibble = index & 1 ? b & 15 : b >> 4;
        colour = F == kBank4 ? u16((s.colr & 0xFFF0) | nibble) : s.lut[nibble];
        transparent = nibble == 0;
        end = nibble == 15;
    } else if constexpr (F == kByte || F == kRoster) {
        u32 b = F == kRoster ? roster::texel(s.srca, index) : s.tex[(s.srca + index) & 0x7FFFF];
        colour = u16((s.colr & ~s.mask) | (b & s.mask));
        transparent = b == 0;
        end = b == 0xFF;
    } else {
        u16 w = F == kRgb ? be16(s.tex + ((s.srca + 2 * index) & 0x7FFFE)) : be16(s.tex);
        colour = w;
        transparent = w < 0x4000;
        end = (w >> 14) == 1;
    }
    if (end && !s.ecd) {
        opaque = false;
        return true;
    }
    opaque = !transparent || s.spd;
    return false;
}

// The colour calculation of a command.
struct Pen {
    u32 calc;
    bool msb, gouraud;
};

// Writes one 16-bit dot; shade is the packed Gouraud colour at the dot.
[[gnu::always_inline]] inline void put(u16& cell, const Pen& p, u16 colour, i32 shade) {
    if (p.msb) {
        cell |= 0x8000;
        return;
    }
    u32 col = colour;
    if (p.gouraud) {
        i32 r = clamp31(i32(col & 31) + (shade & 31) - 16);
        i32 g = clamp31(i32((col >> 5) & 31) + ((shade >> 5) & 31) - 16);
        i32 b = clamp31(i32((col >> 10) & 31) + ((shade >> 10) & 31) - 16);
        col = (col & 0x8000) | u32(r) | u32(g) << 5 | u32(b) << 10;
    }
    u32 old = cell;
    switch (p.calc & 3) {
    case 0: cell = u16(col); break;
    case 1:
        if (p.calc == 5)
            cell = 0;
        else if (old & 0x8000)
            cell = u16(((old >> 1) & 0x3DEF) | 0x8000);
        break;
    case 2: cell = u16((col & 0x8000) | ((col >> 1) & 0x3DEF)); break;
    default: cell = old & 0x8000 ? u16((old + col - ((old ^ col) & 0x8421)) >> 1) : u16(col); break;
    }
}

// One line after pre-clipping: the plot rules, and the dots it has charged.
struct Line {
    Pen pen;
    i32 wx1, wy1, wx2, wy2;  // the window that stops the line
    i32 ux1, uy1, ux2, uy2;  // the user window
    i32 sx, sy;              // the system window's far corner
    int visibility;          // 0 the stop window, 1 also the system window, 2 outside the user window
    bool mesh;
    bool eight_bit;
    u16* target;
    u16* hi;
    u32 field_select;
    u32 x_bound, y_bound;
    u32 cost;
    bool seen = false;  // a dot of this line was inside the window
    u64 cost_sum = 0;
    u16 colour;
    bool opaque = true;

    Line(const Cmd& c, const Vdp1& v, i32 x1, i32 y1, i32 x2, i32 y2) : wx1(x1), wy1(y1), wx2(x2), wy2(y2) {
        pen = Pen{u32(c.calc), c.msb_on, c.gouraud};
        const Coords& k = v.coords;
        ux1 = k.user_clip_x1, uy1 = k.user_clip_y1, ux2 = k.user_clip_x2, uy2 = k.user_clip_y2;
        sx = k.sys_clip_x, sy = k.sys_clip_y;
        visibility = !c.clip ? 0 : c.clip_outside ? 2 : 1;
        mesh = c.mesh;
        eight_bit = v.eight_bit;
        target = v.draw_target;
        hi = v.hi_target;
        field_select = u32(v.field_select);
        x_bound = eight_bit ? 1024 : 512;
        y_bound = hi ? 512 : 256;
        cost = c.msb_on || (c.calc & 1) ? 6 : 1;
        colour = c.colr;
    }

    void write(u32 x, u32 y, i32 shade) {
        u16 c = colour;
        if (hi) {
            u16& cell = hi[y * 1024 + x];
            if (!eight_bit)
                put(cell, pen, c, shade);
            else if (!pen.msb)
                cell = c & 0xFF;
            if ((y & 1) != field_select) return;
            y >>= 1;
        }
        if (!eight_bit) {
            put(target[y * 512 + x], pen, c, shade);
        } else if (!pen.msb) {
            u16& cell = target[y * 512 + (x >> 1)];
            cell = x & 1 ? u16((cell & 0xFF00) | (c & 0xFF)) : u16((cell & 0x00FF) | (c & 0xFF) << 8);
        }
    }

    // A horizontal run of dots x0..x1 on row y lies wholly inside the window,
    // is visible and inside the framebuffer: no dot can stop it or be cut.
    bool run_inside(i32 x0, i32 x1, i32 y) const {
        if (hi || eight_bit || visibility == 2) return false;
        i32 lo = std::min(x0, x1), top = std::max(x0, x1);
        if (lo < wx1 || top > wx2 || y < wy1 || y > wy2) return false;
        if (visibility == 1 && (top > sx || y > sy)) return false;
        return u32(top) < x_bound && u32(y) < y_bound;
    }

    // False when the line stops here.
    [[gnu::always_inline]] bool plot(u32 x, u32 y, i32 shade) {
        i32 ix = i32(x), iy = i32(y);
        if (ix < wx1 || ix > wx2 || iy < wy1 || iy > wy2) {
            if (seen) return false;
            cost_sum += cost;
            return true;
        }
        seen = true;
        cost_sum += cost;
        if (!opaque) return true;
        if (visibility == 2) {
            if (ix >= ux1 && ix <= ux2 && iy >= uy1 && iy <= uy2) return true;
        } else if (visibility == 1 && (ix > sx || iy > sy)) {
            return true;
        }
        if (x >= x_bound || y >= y_bound) return true;
        if (mesh && ((x + y) & 1)) return true;
        write(x, y, shade);
        return true;
    }
};

// A horizontal run of dots that no window test can stop.
struct Run {
    u16* cells;  // the row
    i32 x, step, n;
    u32 y;
    i32 col, col_dir, col_err, col_inc, col_dec;
    int ends;
    int end_limit;  // 2 end codes stop the run; 0 with high-speed shrink, where they do not
    u16 colour;
    bool opaque;
};

// Draws the run; returns its length, or -(k + 1) when an end code stopped it
// at dot k. Plain is the common case: no mesh, no calculation, no Gouraud.
template <int F, bool Gouraud, bool Plain>
i32 run(Run r, const Source& src, i32 row, const Pen pen, bool mesh, Shade& shade) {
    u16* cells = r.cells;
    i32 px = r.x;
    for (i32 i = 0; i < r.n; i++, px += r.step) {
        if constexpr (F != kFlat) {
            while (r.col_err >= 0) {
                r.col += r.col_dir;
                r.col_err -= r.col_dec;
                if (texel<F>(src, r.col, row, r.colour, r.opaque) && r.end_limit && ++r.ends >= 2) return -(i + 1);
            }
            r.col_err += r.col_inc;
        }
        if constexpr (Plain) {
            if (r.opaque) cells[px] = r.colour;
        } else {
            if (r.opaque && !(mesh && ((u32(px) + r.y) & 1))) put(cells[px], pen, r.colour, shade.colour);
            if (Gouraud) shade_step(shade);
        }
    }
    return r.n;
}

template <int F, bool Gouraud>
void line_pixels(const Cmd& cmd, Line& ln, Vtx a, Vtx b, bool quad_row, int row) {
    constexpr bool kTextured = F != kFlat;
    Vdp1& v = g_vdp1;
    Source src;
    if constexpr (kTextured) {
        src.tex = v.texture_source;
        src.srca = cmd.srca;
        src.width = u32(cmd.width);
        src.colr = cmd.colr;
        src.mask = cmd.colour_mode == 2 ? 0x3F : cmd.colour_mode == 3 ? 0x7F : 0xFF;
        src.ecd = cmd.ecd;
        src.spd = cmd.spd;
        src.lut = cmd.lut;
    }
    i32 dx = sx13(u32(b.x) - u32(a.x)), dy = sx13(u32(b.y) - u32(a.y));
    i32 adx = std::abs(dx), ady = std::abs(dy);
    bool xmajor = adx >= ady;
    i32 major = xmajor ? adx : ady, minor = xmajor ? ady : adx;
    u32 sx = dx < 0 ? 0x7FF : 1, sy = dy < 0 ? 0x7FF : 1;  // +-1 modulo 2048

    Shade shade;
    shade.colour = 0;
    if (Gouraud) shade.setup(u32(major + 1), a.colour, b.colour);

    i32 col = 0, col_dir = 0, col_err = -1, col_inc = 0, col_dec = 0;
    bool shrink = false;
    int ends = 0;
    if constexpr (kTextured) {
        if ((cmd.pmod & 0x1000) && major < std::abs(b.column - a.column)) {
            // High-speed shrink: every other texel, the even or odd ones by EOS.
            shrink = true;
            col = (a.column & ~1) | ((v.regs[FBCR] >> 4) & 1);
            TexStep t(major + 1, a.column >> 1, b.column >> 1);
            col_dir = 2 * t.dir, col_err = t.err, col_inc = t.inc, col_dec = t.dec;
        } else {
            col = a.column;
            TexStep t(major + 1, a.column, b.column);
            col_dir = t.dir, col_err = t.err, col_inc = t.inc, col_dec = t.dec;
        }
        if (texel<F>(src, col, row, ln.colour, ln.opaque) && !shrink) ends++;
    }

    u32 x = u32(a.x) & 0x7FF, y = u32(a.y) & 0x7FF;
    u32 ex = u32(b.x) & 0x7FF, ey = u32(b.y) & 0x7FF;
    u64 work = v.pixel_work;

    // Rows of sprites: horizontal and inside everything. The dots are the same
    // as below; only the per-dot window tests and the position wrap drop out.
    if (dy == 0 && work + u64(major) + 1 < kMaxPixelWork && ln.run_inside(i32(x), i32(x) + dx, i32(y))) {
        Run r{ln.target + y * 512, i32(x), dx < 0 ? -1 : 1, major + 1, y, col, col_dir, col_err, col_inc, col_dec,
              ends, shrink ? 0 : 2, ln.colour, ln.opaque};
        i32 i = ln.mesh || ln.pen.msb || ln.pen.calc != 0 || Gouraud
                    ? run<F, Gouraud, false>(r, src, row, ln.pen, ln.mesh, shade)
                    : run<F, false, true>(r, src, row, ln.pen, false, shade);
        v.pixel_work = work + u64(i < 0 ? -i : r.n);
        ln.cost_sum += u64(i < 0 ? -i - 1 : r.n) * ln.cost;
        return;
    }

    if (xmajor)
        x = (x - sx) & 0x7FF;
    else
        y = (y - sy) & 0x7FF;
    u32 err = u32(-(major + 1) - 2 * minor + (quad_row ? 1 : 0)) * kU;
    u32 inc = u32(2 * minor) * kU, dec = u32(2 * major) * kU;
    i32 limit = quad_row ? i32(kU) : (xmajor ? dx : dy) < 0 ? -i32(kU) : 0;
    bool same_sign = (dx >= 0) == (dy >= 0);
    u32 major_x = xmajor ? sx : 0, major_y = xmajor ? 0 : sy;
    u32 minor_x = xmajor ? 0 : sx, minor_y = xmajor ? sy : 0;
    // The extra dot closes a diagonal step, so rows leave no holes.
    u32 corner_x = same_sign ? sx : 0, corner_y = same_sign ? 0 : sy;

    for (;;) {
        if (++work > kMaxPixelWork - 1) break;
        if constexpr (kTextured) {
            bool stopped = false;
            while (col_err >= 0) {
                col += col_dir;
                col_err -= col_dec;
                if (texel<F>(src, col, row, ln.colour, ln.opaque) && !shrink && ++ends >= 2) {
                    stopped = true;
                    break;
                }
            }
            if (stopped) break;
            col_err += col_inc;
        }
        u32 px = x, py = y;
        x = (x + major_x) & 0x7FF;
        y = (y + major_y) & 0x7FF;
        err += inc;
        if (as_signed(err) >= limit) {
            if (quad_row && !ln.plot((px + corner_x) & 0x7FF, (py + corner_y) & 0x7FF, shade.colour)) break;
            err -= dec;
            x = (x + minor_x) & 0x7FF;
            y = (y + minor_y) & 0x7FF;
        }
        if (!ln.plot(x, y, shade.colour)) break;
        if (Gouraud) shade_step(shade);
        if (x == ex && y == ey) break;
    }
    v.pixel_work = work;
}

template <bool Gouraud>
void line_by_fetch(int kind, const Cmd& cmd, Line& ln, Vtx a, Vtx b, bool quad_row, int row) {
    switch (kind) {
    case kBank4: return line_pixels<kBank4, Gouraud>(cmd, ln, a, b, quad_row, row);
    case kLut4: return line_pixels<kLut4, Gouraud>(cmd, ln, a, b, quad_row, row);
    case kByte: return line_pixels<kByte, Gouraud>(cmd, ln, a, b, quad_row, row);
    case kRoster: return line_pixels<kRoster, Gouraud>(cmd, ln, a, b, quad_row, row);
    case kRgb: return line_pixels<kRgb, Gouraud>(cmd, ln, a, b, quad_row, row);
    case kFixed: return line_pixels<kFixed, Gouraud>(cmd, ln, a, b, quad_row, row);
    default: return line_pixels<kFlat, Gouraud>(cmd, ln, a, b, quad_row, row);
    }
}

}  // namespace

void Shade::setup(u32 steps, u16 from, u16 to) {
    i32 n = i32(steps);
    colour = from & 0x7FFF;
    whole = 0;
    auto channel = [&](int shift, i32 unit, i32& step, i32& err, i32& inc, i32& dec) {
        i32 d = i32((to >> shift) & 31) - i32((from >> shift) & 31);
        i32 neg = d < 0;
        i32 a = std::abs(d);
        step = neg ? -unit : unit;
        i32 r;
        if (a < n) {
            inc = 2 * a;
            dec = 2 * n - 2;
            r = neg - n;
            if (r >= 0) {
                colour += step;
                r -= dec;
            }
            if (inc >= dec) {
                whole += step;
                inc -= dec;
            }
        } else {
            inc = 2 * a + 2;
            dec = 2 * n;
            r = a + 1 - neg - 2 * n;
            while (r >= 0) {
                r -= dec;
                colour += step;
            }
            while (inc >= dec) {
                inc -= dec;
                whole += step;
            }
        }
        err = -r - 1;
    };
    channel(0, 1, step_r, err_r, inc_r, dec_r);
    channel(5, 32, step_g, err_g, inc_g, dec_g);
    channel(10, 1024, step_b, err_b, inc_b, dec_b);
}

void Shade::step() { shade_step(*this); }

void Edge::setup(bool with_gouraud, const Vtx& from, const Vtx& to, int n) {
    x = from.x;
    y = from.y;
    i32 dx = sx13(u32(to.x) - u32(from.x)), dy = sx13(u32(to.y) - u32(from.y));
    step_x = dx < 0 ? -1 : 1;
    step_y = dy < 0 ? -1 : 1;
    u32 adx = u32(std::abs(dx)), ady = u32(std::abs(dy));
    u32 m = std::max(adx, ady);
    i32 major = adx < ady ? dy : dx;
    main_err = as_signed(u32(-(n + 1)) * kU);
    main_inc = as_signed(2 * m * kU);
    main_dec = as_signed(2 * u32(n) * kU);
    main_limit = major < 0 ? -i32(kU) : 0;
    x_err = y_err = as_signed(u32(-i32(m + 1)) * kU);
    x_inc = as_signed(2 * adx * kU);
    y_inc = as_signed(2 * ady * kU);
    x_dec = y_dec = as_signed(2 * m * kU);
    x_limit = dy < 0 ? -i32(kU) : 0;
    y_limit = dx < 0 ? -i32(kU) : 0;
    gouraud = with_gouraud;
    shade = Shade{};
    if (gouraud) shade.setup(m + 1, from.colour, to.colour);
}

void Edge::step() {
    main_err = wrapping_add(main_err, main_inc);
    if (main_err < main_limit) return;
    main_err = wrapping_sub(main_err, main_dec);
    i32 e = wrapping_add(x_err, x_inc);
    if (e >= x_limit) {
        x = wrapping_add(x, step_x);
        x_err = wrapping_sub(e, x_dec);
    } else {
        x_err = e;
    }
    e = wrapping_add(y_err, y_inc);
    if (e >= y_limit) {
        y = wrapping_add(y, step_y);
        y_err = wrapping_sub(e, y_dec);
    } else {
        y_err = e;
    }
    if (gouraud) shade.step();
}

void QuadRows::draw_row() {
    u16 lc = left.gouraud ? u16(left.shade.colour) : 0;
    u16 rc = right.gouraud ? u16(right.shade.colour) : 0;
    if (cmd.textured) {
        while (row_err >= 0 && row_dec > 0) {
            row += row_dir;
            row_err -= row_dec;
        }
        row_err = wrapping_add(row_err, row_inc);
    }
    raster_line(cmd, Vtx{left.x, left.y, lc, first_column}, Vtx{right.x, right.y, rc, last_column}, true,
                cmd.textured ? row : 0, rows == 1);
    left.step();
    right.step();
    rows = g_vdp1.pixel_work >= kMaxPixelWork ? 0 : rows - 1;
}

void raster_quad(const Cmd& cmd, const Vtx v[4], bool textured) {
    auto span = [](i32 to, i32 from) { return std::abs(sx13(u32(to) - u32(from))); };
    i32 n = std::max({span(v[3].x, v[0].x), span(v[3].y, v[0].y), span(v[2].x, v[1].x), span(v[2].y, v[1].y)});
    n &= 0xFFF;
    QuadRows q{};
    q.cmd = cmd;
    q.cmd.textured = textured;
    q.left.setup(cmd.gouraud, v[0], v[3], n);
    q.right.setup(cmd.gouraud, v[1], v[2], n);
    q.rows = n + 1;
    if (textured) {
        i32 h = std::max(cmd.height - 1, 0);
        i32 start = cmd.flip_v ? h : 0, end = cmd.flip_v ? 0 : h;
        TexStep t(n + 1, start, end);
        q.row = start;
        q.row_dir = t.dir, q.row_err = t.err, q.row_inc = t.inc, q.row_dec = t.dec;
        i32 w = std::max(cmd.width - 1, 0);
        q.first_column = cmd.flip_h ? w : 0;
        q.last_column = cmd.flip_h ? 0 : w;
    }
    if (g_vdp1.in_command) {
        quad_rows = q;
        return;
    }
    do q.draw_row();
    while (q.rows > 0);
}

void raster_line(const Cmd& cmd, Vtx a, Vtx b, bool quad_row, int row, bool last) {
    Vdp1& v = g_vdp1;
    const Coords& k = v.coords;
    bool preclip = !(cmd.pmod & 0x800);
    v.cycles += preclip ? 12 : 8;
    bool user = cmd.clip && !cmd.clip_outside;
    i32 wx1 = user ? k.user_clip_x1 : 0, wy1 = user ? k.user_clip_y1 : 0;
    i32 wx2 = user ? k.user_clip_x2 : k.sys_clip_x, wy2 = user ? k.user_clip_y2 : k.sys_clip_y;
    if (preclip) {
        i32 ax = a.x & 0x1FFF, ay = a.y & 0x1FFF, bx = b.x & 0x1FFF, by = b.y & 0x1FFF;
        // Both ends beyond one side of the window: bit 12 of the 13-bit differences.
        i32 out = user ? ((wx2 - ax) & (wx2 - bx)) | ((ax - wx1) & (bx - wx1)) | ((wy2 - ay) & (wy2 - by)) |
                             ((ay - wy1) & (by - wy1))
                       : ((wx2 - ax) & (wx2 - bx)) | (ax & bx) | (ay & by) | ((wy2 - ay) & (wy2 - by));
        if (out & 0x1000) {
            if (!last) return;
            b = a;
        } else if (ay == by && (user ? ax < wx1 || ax > wx2 : wx2 < ax)) {
            // A row entering the window from the right is drawn towards it.
            std::swap(a, b);
        }
    }
    Line ln(cmd, v, wx1, wy1, wx2, wy2);
    if (cmd.gouraud)
        line_by_fetch<true>(fetch_kind(cmd), cmd, ln, a, b, quad_row, row);
    else
        line_by_fetch<false>(fetch_kind(cmd), cmd, ln, a, b, quad_row, row);
    u64 frac = v.cycle_frac + ln.cost_sum * (v.eight_bit ? 24 : 48);
    v.cycles += ln.cost_sum + frac / 256;
    v.cycle_frac = u32(frac % 256);
}

}  // namespace vdp1
