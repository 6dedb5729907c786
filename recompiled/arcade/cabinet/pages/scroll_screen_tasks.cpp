// The scroll-screen page's tasks: each layer's set-up runs once, programs
// its layer and installs its per-frame routine; NBG0 and NBG1 scroll and
// swing their zoom about the screen centre, NBG2 and NBG3 scroll, RBG0
// turns, and two tasks set and cycle the layer priorities. The hold switch
// stands every layer still.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Each routine here is a task that finds its own record in r4: the first long names the routine to
// run and the long at +8 points to the task's state block. A set-up routine replaces the first
// long with its per-frame routine and, for a layer, goes through one shared tail that programs the
// layer and writes its map. The per-frame routines keep their counters in the block and write to
// the VDP2 register image, or to the rotation table for RBG0. NBG2 and NBG3 need no block, since
// their scroll words in the image are their whole state.
Routine r_0601D9A0{module, 0x0601D9A0, f_0601D9A0, 19};
Routine r_0601D9C6{module, 0x0601D9C6, f_0601D9C6, 103};
Routine r_0601DA94{module, 0x0601DA94, f_0601DA94, 18};
Routine r_0601DAB8{module, 0x0601DAB8, f_0601DAB8, 108};
Routine r_0601DB90{module, 0x0601DB90, f_0601DB90, 4};
Routine r_0601DB98{module, 0x0601DB98, f_0601DB98, 18};
Routine r_0601DBBC{module, 0x0601DBBC, f_0601DBBC, 14};
Routine r_0601DBD8{module, 0x0601DBD8, f_0601DBD8, 18};
Routine r_0601DBFC{module, 0x0601DBFC, f_0601DBFC, 24};
Routine r_0601DC2C{module, 0x0601DC2C, f_0601DC2C, 60};
Routine r_0601DCA4{module, 0x0601DCA4, f_0601DCA4, 30};
Routine r_0601DCE0{module, 0x0601DCE0, f_0601DCE0, 183};
Routine r_0601DE4E{module, 0x0601DE4E, f_0601DE4E, 22};
Routine r_0601DE7A{module, 0x0601DE7A, f_0601DE7A, 2};

namespace {
constexpr u32 kHoldBit = 0x0010;
constexpr u32 kStepBit = 0x0020;
constexpr u32 kFont = 0x00055D5C;
constexpr u32 kGlyphCount = 0x90;

bool held() {
    return (ld16(kInputBlock + 0x28) & kHoldBit) != 0;
}
// Valid only after allocate has run for this record, so a per-frame routine may be installed only
// behind its set-up.
u32 state_block(u32 record) {
    return ld32(record + 8);
}
// A turn is 4096 entries, as callers pass a 16-bit phase shifted right by 4. The cosine is read at
// index + 1024, so reads go up to entry 5119, a quarter turn past the full one.
u32 sine(u32 index) {
    return lds16(kSines + 2 * index);
}

// One cleared block of size bytes for the task in r14.
void allocate(SH2Context& ctx, const Timing& tm, u32 size, u32 ret) {
    ctx.r[4] = ctx.r[14];
    ctx.r[5] = 1;
    ctx.r[6] = size;
    polled_call(ctx, tm, f_06025124, ret);
}

struct Layer {
    SH2Fn setup;
    u32 list;
    u32 characters;
    SH2Fn planes; // null: reached by address
    u32 map, record;
    u32 ret; // the tail's calls return at ret, ret + 8, ...
};

// The tail all layers share: the layer programmed, its characters expanded,
// its map placed and written from cell (0, 0). The rotation screen's map
// takes twelve more plane addresses on the stack.
void layer_tail(SH2Context& ctx, const Timing& tm, const Layer& l, bool rotation) {
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[4] = l.list;
    polled_call(ctx, tm, l.setup, l.ret);
    r[4] = kGlyphCount;
    r[5] = kFont;
    r[6] = l.characters;
    polled_call(ctx, tm, f_06016A4C, l.ret + 8);
    r[14] = l.map;
    // Bytes of stack arguments to drop at the end: 4 for the long pushed for the map writer, plus
    // 48 for the twelve plane addresses. It must match the pushes, or pr and the saved registers
    // are popped from the wrong place.
    u32 dropped = 4;
    if (rotation) {
        for (int k = 0; k < 12; k++)
            push(ctx, r[14]);
        dropped += 48;
    }
    // The planes all get the same map, so the picture repeats however far the layer scrolls.
    r[4] = r[5] = r[6] = r[7] = r[14];
    if (l.planes)
        polled_call(ctx, tm, l.planes, l.ret + 16);
    else
        polled_call(ctx, tm, f_0601660C, l.ret + 16);
    r[13] = 0;
    push(ctx, r[13]);
    r[4] = 0;
    r[5] = r[14];
    r[6] = l.record;
    r[7] = 0;
    polled_call(ctx, tm, f_06024AAA, l.ret + 24);
    r[15] += dropped;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

// NBG0 and NBG1 expand the font to one shared address, and so do NBG2 and NBG3; within a pair only
// the maps lie apart.
constexpr Layer kNbg0{f_0601578C, 0x06031DEC, 0x25E40000, f_060164EA, 0x25E44000, 0x06029DC4, 0x0601DA40};
constexpr Layer kNbg1{f_06015B1A, 0x06031E38, 0x25E40000, nullptr, 0x25E46000, 0x0602BDCC, 0x0601DB40};
constexpr Layer kNbg2{f_06015EEE, 0x06031E84, 0x25E60000, f_060166E6, 0x25E6C000, 0x0602DDD4, 0x0601DB60};
constexpr Layer kNbg3{f_060161D2, 0x06031ED0, 0x25E60000, f_060167C0, 0x25E6E000, 0x0602FDDC, 0x0601DB70};
constexpr Layer kRbg0{f_06016B40, 0x06031F1C, 0x25E00000, f_06016E9E, 0x25E40000, 0x06031DE4, 0x0601DC60};

// The zooming layers' set-up: a block with its start position and phase.
void zoom_setup(SH2Context& ctx, const Timing& tm, u32 phase, u32 next, const Layer& l, u32 ret) {
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = r[4];
    allocate(ctx, tm, 120, ret);
    const u32 b = state_block(r[14]);
    st32(b + 8, 0);
    st32(b + 12, 0);
    st16(b + 24, phase);
    st32(r[14], next);
    // The set-up's own frame is closed before the tail opens another, because the tail also does
    // the routine's final return.
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    layer_tail(ctx, tm, l, false);
}

// Steps are 16.16 fixed point: 0x20000 is two dots a frame, -0x10000 one dot back. The vertical
// partner of zoom_x and of scroll_x lies 4 bytes on.
struct Zoom {
    u32 step_x, step_y, zoom_x, scroll_x, ret;
};
constexpr Zoom kZoom0{0x20000, 0x10000, 0x78, 0x70, 0x0601DA16};
constexpr Zoom kZoom1{u32(-0x10000), 0x20000, 0x88, 0x80, 0x0601DB0A};

// The position is kept in the block and not read back from the image, because the scroll written
// there also holds the centring term, which changes with the zoom.
void zoom_frame(SH2Context& ctx, const Timing& tm, const Zoom& z) {
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 b = state_block(r[4]);
    if (!held()) {
        const u32 x = ld32(b + 8) + z.step_x;
        st32(b + 8, x);
        const u32 y = ld32(b + 12) + z.step_y;
        st32(b + 12, y);
        const u32 a = ld16(b + 24);
        const u32 v = sine(a >> 4);
        // The sine is a signed 16-bit value, so d stays between 0x80 and 0x27F and is never zero
        // as a divisor. At sine 0, d is 0x180, the quotient 0xAA and the zoom 0xAA00, about 0.66
        // of a dot for each screen dot.
        const u32 d = (2 * v + 0x18000) >> 8;
        const u32 zoom = divide_via(ctx, tm, f_06026350, 0x10000, d, z.ret) << 8;
        const u32 k = 0x10000 - zoom;
        ctx.macl = k * 112;
        const u32 sx = x + k * 160, sy = y + k * 112;
        // The store keeps 16 bits, so the phase wraps by itself after 128 frames.
        st16(b + 24, a + 0x200);
        st32(image_word(z.zoom_x), zoom);
        st32(image_word(z.zoom_x + 4), zoom);
        st32(image_word(z.scroll_x), sx);
        st32(image_word(z.scroll_x + 4), sy);
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The scroll word in the image is stepped in place and cut to 16 bits, so it wraps without a test.
void scroll_frame(u32 x_offset, u32 x_step, u32 y_step) {
    if (held()) return;
    const u32 a = image_word(x_offset);
    st16(a, lds16(a) + x_step);
    const u32 c = image_word(x_offset + 2);
    st16(c, lds16(c) + y_step);
}

// PRINA, PRINB by arrangement; the second set shows one layer alone.
constexpr u16 kStacked[4][2] = {{0x0506, 0x0304}, {0x0603, 0x0405}, {0x0304, 0x0506}, {0x0405, 0x0603}};
// Priority 0 hides a layer. Row s has the same front layer in both tables: in row 1 the high byte
// of PRINA gives NBG1 priority 6, as 0x0603 or 0x0600.
constexpr u16 kAlone[4][2] = {{0x0006, 0x0000}, {0x0600, 0x0000}, {0x0000, 0x0006}, {0x0000, 0x0600}};
} // namespace

void f_0601D9A0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D9A0);
    zoom_setup(ctx, tm, 0, 0x0601D9C6, kNbg0, 0x0601D9B0);
}

void f_0601DA94(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601DA94);
    // Phase 0x8000 is half a turn, so this layer's zoom swings against that of NBG0.
    zoom_setup(ctx, tm, 0x8000, 0x0601DAB8, kNbg1, 0x0601DAA4);
}

void f_0601D9C6(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601D9C6);
    zoom_frame(ctx, tm, kZoom0);
}

void f_0601DAB8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601DAB8);
    zoom_frame(ctx, tm, kZoom1);
}

void f_0601DB90(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601DB90);
    // This store has to come before the tail, which overwrites r4.
    st32(ctx.r[4], 0x0601DB98);
    layer_tail(ctx, tm, kNbg2, false);
}

void f_0601DBBC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601DBBC);
    st32(ctx.r[4], 0x0601DBD8);
    layer_tail(ctx, tm, kNbg3, false);
}

void f_0601DB98(SH2Context& ctx) {
    kit_entry(ctx, r_0601DB98);
    scroll_frame(0x90, 1, u32(-2));
    rts(ctx);
}

void f_0601DBD8(SH2Context& ctx) {
    kit_entry(ctx, r_0601DBD8);
    scroll_frame(0x94, u32(-2), u32(-1));
    rts(ctx);
}

void f_0601DBFC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601DBFC);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = r[4];
    allocate(ctx, tm, 120, 0x0601DC0C);
    st16(state_block(r[14]) + 24, 0);
    st32(r[14], 0x0601DC2C);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    layer_tail(ctx, tm, kRbg0, true);
}

// Writes the four turning terms of the matrix: cosine, sine, minus sine, cosine. A phase step of
// 0x200 moves the index by 32, so a full turn takes 128 frames.
void f_0601DC2C(SH2Context& ctx) {
    kit_entry(ctx, r_0601DC2C);
    const u32 b = state_block(ctx.r[4]);
    if (!held()) {
        const u32 a = (ld16(b + 24) + 0x200) & 0xFFFF;
        st16(b + 24, a);
        const u32 t = ld32(kRotationTable);
        const u32 i = a >> 4;
        st32(t + 0x1C, sine(i + 1024));
        st32(t + 0x20, sine(i));
        st32(t + 0x28, 0 - sine(i));
        st32(t + 0x2C, sine(i + 1024));
    }
    rts(ctx);
}

void f_0601DCA4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601DCA4);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = r[4];
    allocate(ctx, tm, 44, 0x0601DCB4);
    const u32 b = state_block(r[14]);
    // The first arrangement stays for 256 frames; +32 holds its index.
    st32(b + 28, 0x100);
    st32(b + 32, 0);
    st32(r[14], 0x0601DCE0);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_0601DCE0(SH2Context& ctx) {
    kit_entry(ctx, r_0601DCE0);
    u32* r = ctx.r;
    r[7] = kInputBlock;
    r[5] = 0;
    const u32 switches = ld16(r[7] + 0x28);
    const u32 b = state_block(r[4]);
    // Hold stops only the countdown. The step switch still brings the next arrangement and
    // restarts the full 256 frames.
    if ((switches & kHoldBit) == 0) st32(b + 28, ld32(b + 28) - 1);
    if (ld32(b + 28) == 0 || (ld16(r[7] + 0x2C) & kStepBit) != 0) {
        st32(b + 28, 0x100);
        const u32 s = ld32(b + 32) + 1;
        st32(b + 32, s);
        // Wrapping here keeps the index within 0 to 3, the rows of both tables.
        if (s == 4) st32(b + 32, r[5]);
    }
    // The priorities are written again on each pass, so this switch acts at once, even during a
    // hold.
    const u32 alone = ld16(kInputWord08) & 1;
    const u32 s = ld32(b + 32);
    if (s < 4) {
        const u16* pair = alone ? kAlone[s] : kStacked[s];
        st16(image_word(0xF8), pair[0]);
        st16(image_word(0xFA), pair[1]);
        st16(image_word(0xFC), r[5]);
    }
    rts(ctx);
}

void f_0601DE4E(SH2Context& ctx) {
    kit_entry(ctx, r_0601DE4E);
    st16(image_word(0xF8), 0x0505);
    st16(image_word(0xFA), 0x0705);
    st16(image_word(0xFC), 0);
    // Sets the half-reduction bits of NBG0 and NBG1, which their zoom needs above 1.0; it reaches
    // 2.0 when d is 0x80.
    image_rmw16(0x98, 0xFFFF, 0x0101);
    st32(ctx.r[4], 0x0601DE7A);
    rts(ctx);
}

// The record keeps a routine that does nothing, so the set-up is not repeated.
void f_0601DE7A(SH2Context& ctx) {
    kit_entry(ctx, r_0601DE7A);
    rts(ctx);
}

} // namespace p_cabinet
