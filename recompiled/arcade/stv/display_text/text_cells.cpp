// The cell kit of the text layer: strings and formatted values printed as
// text cells, cell lists and blocks copied, rectangles drawn and filled, and
// plain runs of words and longs filled. None of them checks its target: the
// caller picks the table, row and column.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/print_relays/print_relays.h"

namespace p_stv {

Routine r_06010F48{module, 0x06010F48, f_06010F48, 10};
Routine r_06010F5C{module, 0x06010F5C, f_06010F5C, 33};
Routine r_06010F9E{module, 0x06010F9E, f_06010F9E, 31};
Routine r_06010FDC{module, 0x06010FDC, f_06010FDC, 33};
Routine r_0601101E{module, 0x0601101E, f_0601101E, 70};
Routine r_060110AA{module, 0x060110AA, f_060110AA, 9};
Routine r_060110BC{module, 0x060110BC, f_060110BC, 9};
Routine r_06011102{module, 0x06011102, f_06011102, 87};

namespace {
using namespace display_text;

// The formatted text fits the 256-byte frame buffer with its zero.
constexpr u32 kFormatBuffer = 256;
constexpr u32 kFormatFrame = 260;
constexpr u32 kLongestFormattedText = kFormatBuffer - 1;

// The bytes from `from` up to their zero as text cells from `to`; at most
// limit of them. Returns where the next cell would go.
u32 print_bytes(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 limit) {
    for (u32 n = 0; n < limit; n++) {
        const u32 c = ld8(from + n);
        if (c == 0) break;
        st16(to, kTextCellBase + c);
        to += 2;
        branch_poll(ctx, tm);
    }
    return to;
}

// Rows in the outer loop, cells in the inner one; width and height count
// their low 16 bits. put writes the next cell at an address.
template <typename Put>
void rectangle(SH2Context& ctx, const Timing& tm, u32 at, u32 width, u32 height, Put put) {
    width &= 0xFFFF;
    height &= 0xFFFF;
    for (u32 row = 0; row < height; row++) {
        for (u32 column = 0; column < width; column++) {
            put(at + 2 * column);
            if (column + 1 < width) branch_poll(ctx, tm);
        }
        at += kRowPitch;
        if (row + 1 < height) branch_poll(ctx, tm);
    }
}

// count values of size bytes from r4; a zero count writes nothing.
template <typename Store> void fill(SH2Context& ctx, const Timing& tm, u32 size, Store store) {
    u32* r = ctx.r;
    while (r[5] != 0) {
        store(r[4], r[6]);
        r[4] += size;
        r[5] -= 1;
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_06010F48(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06010F48);
    u32* r = ctx.r;
    for (;;) {
        r[0] = ld16(r[5]);
        if (r[0] == 0) break;
        st16(r[4], r[0]);
        r[4] += 2;
        r[5] += 2;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_06010F5C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06010F5C);
    ctx.r[4] = print_bytes(ctx, tm, ctx.r[4], ctx.r[5], ~0u);
    rts(ctx);
}

void f_06010F9E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06010F9E);
    u32* r = ctx.r;
    rectangle(ctx, tm, r[4], r[6], r[7], [&](u32 a) {
        st16(a, r[5] & 0xFFFF);
        r[5] += 1;
    });
    rts(ctx);
}

void f_06010FDC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06010FDC);
    u32* r = ctx.r;
    r[6] = ld16(r[5]);
    r[7] = ld16(r[5] + 2);
    r[5] += 4;
    rectangle(ctx, tm, r[4], r[6], r[7], [&](u32 a) {
        st16(a, ld16(r[5]));
        r[5] += 2;
    });
    rts(ctx);
}

void f_0601101E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601101E);
    u32* r = ctx.r;
    rectangle(ctx, tm, r[4], r[6], r[7], [&](u32 a) { st16(a, r[5] & 0xFFFF); });
    rts(ctx);
}

void f_060110AA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060110AA);
    fill(ctx, tm, 4, [](u32 a, u32 v) { st32(a, v); });
    rts(ctx);
}

void f_060110BC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060110BC);
    fill(ctx, tm, 2, [](u32 a, u32 v) { st16(a, v & 0xFFFF); });
    rts(ctx);
}

void f_06011102(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011102);
    u32* r = ctx.r;
    // PR and a 260-byte frame: the cursor at the bottom, the buffer above.
    const u32 values = r[15] + 4;
    const u32 format = ld32(r[15]);
    const u32 saved_pr = ctx.pr;
    push(ctx, ctx.pr);
    r[15] -= kFormatFrame;
    st32(r[15], r[4]);
    r[4] = r[15] + 4;
    r[5] = format;
    r[6] = values;
    polled_call(ctx, tm, f_06053E9C, 0x0601111E);

    // The formatter does not bound its text; past the buffer it has run over
    // the saved PR, so the walk stops at 255 cells and the return goes back to
    // the caller that came in.
    const u32 cursor = r[15];
    for (u32 n = 0; n < kLongestFormattedText; n++) {
        const u32 c = ld8(r[15] + 4 + n);
        if (c == 0) break;
        const u32 at = ld32(cursor);
        st32(cursor, at + 2);
        st16(at, kTextCellBase + c);
        branch_poll(ctx, tm);
    }
    r[15] += kFormatFrame;
    ctx.pr = pop(ctx);
    if (r[0] > kFormatBuffer - 1) ctx.pr = saved_pr;
    rts(ctx);
}

} // namespace p_stv
