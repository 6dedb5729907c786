// The test menu's cursor mark and value lines: the mark two cells left of an
// item's label, the step of an item's value within its limit, and the value
// line on the row below the label.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Draws and edits the item lines of a test menu in a map of 16-bit cells, where item n lies n *
// 0x100 bytes after item 0. Two routines write an item's cursor cell, one erasing it and one
// marking it. A third adds a step to the item's stored value byte and, when the result is within
// the limit, jumps on to the fourth, which reads the value back and prints it. The item number
// stays in r4 across that jump.
Routine r_060097E8{module, 0x060097E8, f_060097E8, 7};
Routine r_060097F6{module, 0x060097F6, f_060097F6, 7};
Routine r_06009804{module, 0x06009804, f_06009804, 21};
Routine r_0600982E{module, 0x0600982E, f_0600982E, 82};

namespace {
// Choice texts of items 0-3: tables of text pointers, entry k at +4k.
constexpr u32 kChoiceTexts[4] = {0x06073568, 0x06073584, 0x060735A4, 0x060735C8};
// Value formats of items 4-7, one integer argument each.
constexpr u32 kValueFormats[4] = {0x06069CA0, 0x06069CB8, 0x06069CCC, 0x06069CE0};
} // namespace

void f_060097E8(SH2Context& ctx) {
    enter(ctx, r_060097E8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {0x060097E8, 0x060097F2, 10});
    r[3] = kTestMenuCursorCell;
    r[4] &= 0xFFFF;
    r[2] = kCursorErased;
    // The cut to 16 bits comes before the shift, so the upper half of r4 cannot move the address.
    // Item 3 gives 3 << 8, a cell 0x300 bytes after item 0's.
    r[4] <<= 8;
    r[4] += r[3];
    st16(r[4], r[2]);
    rts(ctx);
}

void f_060097F6(SH2Context& ctx) {
    enter(ctx, r_060097F6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {0x060097F6, 0x06009800, 10});
    r[4] &= 0xFFFF;
    r[3] = kTestMenuCursorCell;
    r[4] <<= 8;
    r[2] = kCursorMark;
    r[4] += r[3];
    st16(r[4], r[2]);
    rts(ctx);
}

void f_06009804(SH2Context& ctx) {
    enter(ctx, r_06009804);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 14);
    r[7] = kTestMenuValues;
    // The item index waits in this 4-byte slot, which both exits must release.
    r[15] -= 4;
    r[0] = r[4] & 0xFFFF;
    st32(r[15], r[0]);
    r[6] = lds8(r[7] + r[0]) + r[5];
    r[5] = r[6] & 0xFF;
    issue(ctx, tm, 0x06009804, 0x06009814);

    block(ctx, tm, 8);
    r[2] = ld8(kTestMenuLimits + r[0]);
    // Comparing the low byte covers both ends: with a limit of 4, 3 + 1 gives 4 and is refused,
    // and 0 - 1 gives 0xFF, which no byte limit exceeds. A stored result is thus between 0 and the
    // limit - 1.
    ctx.t = i32(r[5]) >= i32(r[2]);
    issue(ctx, tm, 0x06009816, 0x0600981E);
    if (ctx.t) {
        // At the limit, or below 0: nothing stored, nothing printed.
        block(ctx, tm, {0x0600982A, 0x0600982A, 3});
        r[15] += 4;
        rts(ctx);
        return;
    }
    block(ctx, tm, {0x06009820, 0x06009826, 10});
    r[2] = ld32(r[15]);
    st8(r[7] + r[2], r[6]);
    // The slot is released before the jump, because f_0600982E returns straight to this routine's
    // caller, which expects r15 as it was on entry.
    r[15] += 4;
    jump(ctx, f_0600982E);
}

void f_0600982E(SH2Context& ctx) {
    enter(ctx, r_0600982E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600982E, 0x06009844, 28});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[10]);
    push(ctx, r[9]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = kTestMenuValueCell;
    r[9] = entry::kPrintFormat;
    r[10] = entry::kPrintString;
    r[0] = r[14] & 0xFFFF;
    r[12] = lds8(kTestMenuValues + r[0]);
    // The mask undoes the sign extension, and the factor is the size of a text pointer: value 2
    // reads the entry at +8.
    r[11] = (r[12] & 0xFF) * 4;

    // The item tests, 0 to 7 in order.
    const u32 n = r[0];
    ctx.t = n == 0;
    block(ctx, tm, {0x06009846, 0x06009852, 8});
    // The tests stop at the item that matches, so item 2 runs tests 1 and 2. An item above 7 runs
    // them all and prints nothing.
    for (u32 k = 1; k <= 7 && k <= n; k++) {
        ctx.t = n == k;
        block(ctx, tm, {0x06009852 + 2 * k, 0x06009852 + 2 * k, 3});
    }
    const u32 cell = r[13] + (n << 8);
    if (n < 4) {
        if (n < 3)
            block(ctx, tm, {0x06009874 + 6 * n, 0x06009874 + 6 * n + 2, 4});
        else
            block(ctx, tm, {0x06009886, 0x06009886, 1});
        r[0] = kChoiceTexts[n];
        block(ctx, tm, {0x06009888, 0x0600988E, 8});
        r[5] = ld32(r[0] + r[11]);
        r[4] = cell;
        polled_call(ctx, tm, f_06011418, 0x06009892);
        block(ctx, tm, {0x06009892, 0x06009892, 3});
    } else if (n < 8) {
        static constexpr BlockSpan kCases[4] = {{0x06009896, 0x0600989E, 8},
                                                {0x060098A0, 0x060098A6, 7},
                                                {0x060098A8, 0x060098AE, 7},
                                                {0x060098B0, 0x060098B4, 5}};
        block(ctx, tm, kCases[n - 4]);
        // Only item 4 is printed one higher than it is stored: 0 shows as 1.
        r[12] = (r[12] & 0xFF) + (n == 4 ? 1 : 0);
        r[2] = kValueFormats[n - 4];
        block(ctx, tm, {0x060098B6, 0x060098BC, 8});
        // The value is pushed first so that the format ends on top of the stack; both words are
        // dropped after the call.
        push(ctx, r[12]);
        push(ctx, r[2]);
        r[4] = cell;
        polled_call(ctx, tm, f_060116BE, 0x060098C0);
        block(ctx, tm, {0x060098C0, 0x060098C0, 1});
        r[15] += 8;
    } else {
        block(ctx, tm, {0x06009870, 0x06009870, 3});
    }

    block(ctx, tm, {0x060098C2, 0x060098CE, 23});
    ctx.pr = pop(ctx);
    r[9] = pop(ctx);
    r[10] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
