// Map cell tests: an object's position carried into the tile map of a linked
// entry (scaled by the entry's divisor, wrapped up from negative, bounded by
// the extents, folded by the periods) and the cell word read there. A filled
// cell answers 0, anything else -1, so callers take their zero branch on a
// filled cell.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

// Answers whether an object's x and y fall on a filled map cell, once its z is near enough to a
// map entry. One test scans the linked-entry table for the first entry within depth range, while
// the other looks at the table's first entry alone and gives a third answer, 1, for a negative z.
// Both pass object and entry to cell_lookup, which overwrites r8, r11 and MACL and so relies on
// the save and restore around it.
Routine r_06029EF0{module, 0x06029EF0, f_06029EF0, 186};
Routine r_0602A07C{module, 0x0602A07C, f_0602A07C, 168};

namespace {
using namespace helper_slot;
constexpr u32 kPage = 0x02000000; // 512.0
constexpr u32 kCell = 0x00100000; // 16.0
// 512.0 divided by 16.0 gives 32 cells along each side of a page.
constexpr u32 kPageCells = 32;

struct Lookup {
    u32 at;         // SH-2 address of the routine's lookup code
    bool row_first; // page row divided before the page column
};

u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret); // the routine both tests keep in r10
    return ctx.r[0];
}
// Unlike the other calls here, this routine takes its operands in r1 and r0 rather than from r4
// up.
u32 signed_remainder(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, f_060566F0, ret);
    return ctx.r[0];
}

// Raises a negative map coordinate by whole wrap steps. A zero step could
// never raise it, so the coordinate is left as it is.
u32 wrap(SH2Context& ctx, const Timing& tm, u32 v, u32 step_at, u32 at) {
    // The signed word counts 128ths of a unit in 16.16. A word of 256 is a step of 2.0, so a
    // coordinate of -3.0 rises to -1.0 and stops at 1.0.
    const u32 step = lds16(step_at) * 512;
    while (i32(v) < 0) {
        branch_poll(ctx, tm);
        block(ctx, tm, {at, at + 8, 11});
        if (step == 0) break;
        v += step;
    }
    return v;
}

// The cell lookup for object o in entry e: 0 for a filled cell, else -1.
u32 cell_lookup(SH2Context& ctx, const Timing& tm, u32 o, u32 e, const Lookup& how) {
    u32* r = ctx.r;
    const u32 at = how.at;
    block(ctx, tm, {at, at + 10, 14});
    const u32 d = ld32(e + linked_field::kScale) >> 8;
    // The entry's own x is added after the division, so it is not scaled.
    u32 mx = ld32(e + linked_field::kX) + fixed_divide(ctx, tm, ld32(o + kX), d, at + 14);
    block(ctx, tm, {at + 14, at + 22, 11});
    u32 my = ld32(e + linked_field::kY) + fixed_divide(ctx, tm, ld32(o + kY), d, at + 26);
    block(ctx, tm, {at + 26, at + 30, 5});
    mx = wrap(ctx, tm, mx, e + map_entry::kWrapStepX, at + 32);
    my = wrap(ctx, tm, my, e + map_entry::kWrapStepY, at + 44);

    block(ctx, tm, {at + 56, at + 62, 9});
    // The extents bound the distance from the entry's origin after wrapping and before folding,
    // because folding would bring far coordinates back into the map. A distance equal to the
    // extent is already outside.
    r[0] = absolute(ctx, tm, mx - ld32(e + linked_field::kX), at + 66);
    block(ctx, tm, {at + 66, at + 72, 9});
    if (i32(r[0]) >= i32(ld32(e + map_entry::kExtentX))) return 0xFFFFFFFF;
    block(ctx, tm, {at + 74, at + 80, 9});
    r[0] = absolute(ctx, tm, my - ld32(e + linked_field::kY), at + 84);
    block(ctx, tm, {at + 84, at + 90, 9});
    if (i32(r[0]) >= i32(ld32(e + map_entry::kExtentY))) return 0xFFFFFFFF;

    block(ctx, tm, {at + 92, at + 96, 6});
    mx = signed_remainder(ctx, tm, mx, ld32(e + map_entry::kPeriodX), at + 100);
    block(ctx, tm, {at + 100, at + 104, 6});
    my = signed_remainder(ctx, tm, my, ld32(e + map_entry::kPeriodY), at + 108);

    block(ctx, tm, {at + 108, at + 112, 6});
    u32 page_row, page_column;
    // The order changes only the sequence of the two divide calls; the page number is the same.
    if (how.row_first) {
        page_row = runtime_divide(ctx, tm, my, kPage, at + 116);
        page_column = runtime_divide(ctx, tm, mx, kPage, at + 124);
    } else {
        page_column = runtime_divide(ctx, tm, mx, kPage, at + 116);
        page_row = runtime_divide(ctx, tm, my, kPage, at + 124);
    }
    block(ctx, tm, {at + 124, at + 132, 11});
    ctx.macl = page_row * lds16(e + map_entry::kRowWidth);
    const u32 page = ctx.macl + page_column;
    // Page and sub-row wait in r8 and r11 while further divide and remainder calls run.
    r[8] = page;
    const u32 sub_row =
        signed_remainder(ctx, tm, runtime_divide(ctx, tm, my, kCell, at + 136), kPageCells, at + 140);
    block(ctx, tm, {at + 140, at + 144, 6});
    r[11] = sub_row;
    const u32 sub_column =
        signed_remainder(ctx, tm, runtime_divide(ctx, tm, mx, kCell, at + 148), kPageCells, at + 152);
    block(ctx, tm, {at + 152, at + 174, 30});
    // Cells lie row by row. For mx 600.0 and my 40.0 the page column is 1 and the page row 0; cell
    // column 37 folds to 5, cell row 2 stays, and 2 * 32 + 5 reads word 69 of page 1.
    const u32 cell = r[11] * kPageCells + sub_column;
    const u32 word = lds16(ld32(e + map_entry::kPages + 4 * r[8]) + 2 * cell);
    return word != 0 ? 0 : 0xFFFFFFFF;
}

// restore pops in exactly the reverse order, so both must get the same with_r9 or the registers
// and return address come back from the wrong stack words.
void save(SH2Context& ctx, bool with_r9) {
    push_saved(ctx, 10);
    if (with_r9) push(ctx, ctx.r[9]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
}
void restore(SH2Context& ctx, bool with_r9) {
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    if (with_r9) ctx.r[9] = pop(ctx);
    pop_saved(ctx, 10);
}
} // namespace

void f_06029EF0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06029EF0);
    u32* r = ctx.r;
    block(ctx, tm, {0x06029EF0, 0x06029F10, 30});
    save(ctx, true);
    r[15] -= 8;
    // The two-word frame holds the current depth range at +0 and the end of the table at +4, which
    // the loop rereads on each pass.
    st32(r[15] + 4, kAttributePagePool);
    r[14] = r[4];
    r[10] = helper_callee::kAbsolute;
    u32 result = 0xFFFFFFFF;
    for (r[13] = kLinkedEntryTable; r[13] < ld32(r[15] + 4); r[13] += kLinkedEntrySize) {
        if (r[13] != kLinkedEntryTable) branch_poll(ctx, tm);
        block(ctx, tm, {0x06029F12, 0x06029F1A, 11});
        if ((ld16(r[13] + linked_field::kFlags) & linked_field::kInUse) == 0) continue;
        block(ctx, tm, {0x06029F1C, 0x06029F24, 11});
        // A zero depth range takes the entry out of the search.
        st32(r[15], ld32(r[13] + map_entry::kDepthRange));
        if (ld32(r[15]) == 0) continue;
        block(ctx, tm, {0x06029F26, 0x06029F2C, 9});
        const u32 dz = absolute(ctx, tm, ld32(r[14] + kZ) - ld32(r[13] + linked_field::kZ), 0x06029F30);
        block(ctx, tm, {0x06029F30, 0x06029F34, 6});
        if (i32(dz) >= i32(ld32(r[15]))) continue;
        // The first entry in depth range settles the answer: an empty cell or a position beyond
        // its extents gives -1 without trying later entries.
        result = cell_lookup(ctx, tm, r[14], r[13], {0x06029F36, true});
        break;
    }
    block(ctx, tm, {0x0602A05E, 0x0602A076, 26});
    r[0] = result;
    // The frame must go before restore, which expects MACL on top of the stack.
    r[15] += 8;
    restore(ctx, true);
    rts(ctx);
}

void f_0602A07C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602A07C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602A07C, 0x0602A094, 24});
    save(ctx, false);
    r[14] = r[4];
    r[10] = helper_callee::kAbsolute;
    r[13] = kLinkedEntryTable;
    u32 result;
    // This returns before any lookup, and callers can tell the 1 from both a filled cell and a
    // miss.
    if (i32(ld32(r[14] + kZ)) < 0) {
        block(ctx, tm, {0x0602A096, 0x0602A098, 3});
        result = 1;
    } else {
        block(ctx, tm, {0x0602A09A, 0x0602A0A0, 9});
        const u32 dz = absolute(ctx, tm, ld32(r[14] + kZ) - ld32(r[13] + linked_field::kZ), 0x0602A0A4);
        block(ctx, tm, {0x0602A0A4, 0x0602A0AA, 9});
        // The first entry's in-use flag is not tested here, and a depth distance equal to the
        // range already misses.
        result = i32(dz) >= i32(ld32(r[13] + map_entry::kDepthRange))
                     ? 0xFFFFFFFF
                     : cell_lookup(ctx, tm, r[14], r[13], {0x0602A0AC, false});
    }
    block(ctx, tm, {0x0602A1B4, 0x0602A1C8, 22});
    r[0] = result;
    restore(ctx, false);
    rts(ctx);
}

} // namespace p_mnk
