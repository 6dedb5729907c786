// The cell kit of the VDP2 name tables: strings and formatted values printed
// as text cells, cell lists and blocks copied, rectangles drawn, filled and
// copied with a new palette, and plain runs of words and longs filled. None
// of them checks its target: the caller picks the table, row and column.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06011404{module, 0x06011404, f_06011404, 10};
Routine r_06011418{module, 0x06011418, f_06011418, 33};
Routine r_0601145A{module, 0x0601145A, f_0601145A, 31};
Routine r_06011498{module, 0x06011498, f_06011498, 33};
Routine r_060114DA{module, 0x060114DA, f_060114DA, 39};
Routine r_06011528{module, 0x06011528, f_06011528, 28};
Routine r_06011560{module, 0x06011560, f_06011560, 31};
Routine r_0601159E{module, 0x0601159E, f_0601159E, 48};
Routine r_060115FE{module, 0x060115FE, f_060115FE, 52};
Routine r_06011666{module, 0x06011666, f_06011666, 9};
Routine r_06011678{module, 0x06011678, f_06011678, 9};
Routine r_060116BE{module, 0x060116BE, f_060116BE, 30};

namespace {
constexpr u32 kRow64 = 0x80;
constexpr u32 kRow32 = 0x40;
constexpr u32 kLongRow = 0x100;
// The formatted text fits the 256-byte frame buffer with its zero.
constexpr u32 kFormatBuffer = 256;
constexpr u32 kFormatFrame = 260;
constexpr u32 kLongestFormattedText = 255;

// The bytes from r5 up to their zero as text cells from r4; returns where the
// next cell would go. At most limit bytes are printed.
u32 print_bytes(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 limit) {
    u32* r = ctx.r;
    for (u32 n = 0;; n++) {
        block(ctx, tm, 5);
        r[2] = ld8(from);
        if (r[2] == 0 || n == limit) break;
        block(ctx, tm, 7);
        st16(to, kTextCellBase + r[2]);
        to += 2;
        from += 1;
        branch_poll(ctx, tm);
    }
    return to;
}

// The shared rectangle loop: height rows of width cells, each row's start
// stride bytes below the last. put writes the cell at an address, given the
// cell's row and column too.
template <typename Put>
void rectangle(SH2Context& ctx, const Timing& tm, u32 at, u32 width, u32 height, u32 stride, u32 cell_size,
               Put put) {
    u32* r = ctx.r;
    width &= 0xFFFF;
    height &= 0xFFFF;
    block(ctx, tm, 6);
    for (r[3] = 0; r[3] < height; r[3]++) {
        block(ctx, tm, 5);
        if (width != 0) {
            for (r[2] = 0; r[2] < width; r[2]++) {
                block(ctx, tm, 6);
                put(at + cell_size * r[2], r[3], r[2]);
                if (r[2] + 1 < width) branch_poll(ctx, tm);
            }
        }
        at += stride;
        block(ctx, tm, 4);
        if (r[3] + 1 < height) branch_poll(ctx, tm);
    }
}
} // namespace

void f_06011404(SH2Context& ctx) {
    enter(ctx, r_06011404);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    for (;;) {
        block(ctx, tm, 5);
        r[0] = ld16(r[5]);
        if (r[0] == 0) break;
        block(ctx, tm, 7);
        st16(r[4], r[0]);
        r[4] += 2;
        r[5] += 2;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_06011418(SH2Context& ctx) {
    enter(ctx, r_06011418);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    ctx.r[4] = print_bytes(ctx, tm, ctx.r[4], ctx.r[5], ~0u);
    rts(ctx);
}

void f_0601145A(SH2Context& ctx) {
    enter(ctx, r_0601145A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    rectangle(ctx, tm, r[4], r[6], r[7], kRow64, 2, [&](u32 a, u32, u32) {
        st16(a, r[5]);
        r[5] += 1;
    });
    rts(ctx);
}

void f_06011498(SH2Context& ctx) {
    enter(ctx, r_06011498);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[6] = ld16(r[5]);
    r[7] = ld16(r[5] + 2);
    r[5] += 4;
    rectangle(ctx, tm, r[4], r[6], r[7], kRow64, 2, [&](u32 a, u32, u32) {
        st16(a, ld16(r[5]));
        r[5] += 2;
    });
    rts(ctx);
}

void f_060114DA(SH2Context& ctx) {
    enter(ctx, r_060114DA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    rectangle(ctx, tm, r[4], r[6], r[7], kRow64, 2, [&](u32 a, u32, u32) { st16(a, r[5] & 0xFFFF); });
    rts(ctx);
}

void f_06011528(SH2Context& ctx) {
    enter(ctx, r_06011528);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    rectangle(ctx, tm, r[4], r[6], r[7], kRow32, 2, [&](u32 a, u32, u32) { st16(a, r[5] & 0xFFFF); });
    rts(ctx);
}

void f_06011560(SH2Context& ctx) {
    enter(ctx, r_06011560);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    rectangle(ctx, tm, r[4], r[6], r[7], kLongRow, 4, [&](u32 a, u32, u32) { st32(a, r[5]); });
    rts(ctx);
}

namespace {
// The rebasing copies: a base with bit 0 set copies cells unchanged, any
// other base keeps the character number and takes the palette from the base.
void rebasing_copy(SH2Context& ctx, const Routine& routine, u32 stride) {
    enter(ctx, routine);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    r[14] = ld32(r[15] + 4) & 0xFFFF;
    const u32 source = r[4];
    rectangle(ctx, tm, r[5], r[6], r[7], stride, 2, [&](u32 a, u32 row, u32 column) {
        const u32 cell = ld16(source + row * stride + 2 * column);
        st16(a, (r[14] & 1) ? cell : ((cell & 0x0FFF) + r[14]) & 0xFFFF);
    });
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0601159E(SH2Context& ctx) {
    rebasing_copy(ctx, r_0601159E, kRow64);
}
void f_060115FE(SH2Context& ctx) {
    rebasing_copy(ctx, r_060115FE, kRow32);
}

void f_06011666(SH2Context& ctx) {
    enter(ctx, r_06011666);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    for (;;) {
        block(ctx, tm, 3);
        if (r[5] == 0) break;
        block(ctx, tm, 6);
        st32(r[4], r[6]);
        r[4] += 4;
        r[5] -= 1;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_06011678(SH2Context& ctx) {
    enter(ctx, r_06011678);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    for (;;) {
        block(ctx, tm, 3);
        if (r[5] == 0) break;
        block(ctx, tm, 6);
        st16(r[4], r[6] & 0xFFFF);
        r[4] += 2;
        r[5] -= 1;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_060116BE(SH2Context& ctx) {
    enter(ctx, r_060116BE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // PR and a 260-byte frame: the destination at the bottom, the buffer above.
    block(ctx, tm, 12);
    const u32 values = r[15] + 4;
    const u32 format = ld32(r[15]);
    const u32 saved_pr = ctx.pr;
    push(ctx, ctx.pr);
    r[15] -= kFormatFrame;
    st32(r[15], r[4]);
    r[4] = r[15] + 4;
    r[5] = format;
    r[6] = values;
    polled_call(ctx, tm, f_06057490, 0x060116D6);

    // The formatter does not bound its text; past the buffer it has run over
    // the saved PR, so the walk stops at 255 cells and the return goes back to
    // the caller that came in.
    block(ctx, tm, 4);
    const u32 destination = ld32(r[15]);
    st32(r[15], print_bytes(ctx, tm, destination, r[15] + 4, kLongestFormattedText));

    block(ctx, tm, 5);
    r[15] += kFormatFrame;
    ctx.pr = pop(ctx);
    if (r[0] > kFormatBuffer - 1) ctx.pr = saved_pr;
    rts(ctx);
}

} // namespace p_mnk
