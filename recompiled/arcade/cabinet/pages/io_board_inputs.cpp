// The I/O board test's heading and its first four sub-pages: the three input
// ports shown live bit by bit, and the output port driven with a walking bit
// that blinks each bit twice. A sub-page returns 1 to leave the page and 0
// for the next sub-page, at the top of the pass after the switch showed.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "recompiled/arcade/cabinet/pages/pages_memory.h"

namespace p_cabinet {

Routine r_06020A20{module, 0x06020A20, f_06020A20, 88};
Routine r_0601F7B4{module, 0x0601F7B4, f_0601F7B4, 238};
Routine r_0601F990{module, 0x0601F990, f_0601F990, 238};
Routine r_0601FB6C{module, 0x0601FB6C, f_0601FB6C, 236};
Routine r_0601FD44{module, 0x0601FD44, f_0601FD44, 298};

namespace {
constexpr u32 kTitle = 0x060326F4, kBeforeDigit = 0x06032704, kAfterDigit = 0x0603270C;
constexpr u32 kRowPrefix = 0x06032420;
constexpr u32 kOutputStates = 0x06032370;
constexpr u32 kOutputPort = 0x20400007;
constexpr u32 kOutputHeading = 0x060325F4, kOutputHeadingEnd = 0x060325FC, kOutputLabels = 0x06032553;
constexpr u32 kFirstBitRow = 9, kBits = 8, kStateColumn = 32;

struct InputPage {
    u32 entry, number, heading, labels, port;
};
constexpr InputPage kPlayer1{0x0601F7B4, 1, 0x06032410, 0x06032380, 0x20400001};
constexpr InputPage kPlayer2{0x0601F990, 2, 0x060324B4, 0x06032424, 0x20400003};
constexpr InputPage kSystem{0x0601FB6C, 3, 0x0603254C, 0x060324BB, 0x20400005};

// The screen both kinds share: cleared, the heading with the number, the
// heading line, eight rows of prefix, bit digit and label, the help lines.
// The bit digit is printed from a one-character text in the frame.
void bit_screen(SH2Context& ctx, const Timing& tm, u32 entry, u32 number, u32 heading, u32 heading_end,
                u32 labels, u32 label_size, u32 digit_at, u32 label_at, u32 text_at) {
    u32* r = ctx.r;
    clear_text_rows(ctx, tm);
    r[4] = number;
    polled_call(ctx, tm, f_06020A20, entry + 0x40);
    set_cursor(7, 5);
    held_print(ctx, tm, 0x6000, heading, entry + 0x4E);
    held_print(ctx, tm, r[10], heading_end, entry + 0x56);
    st32(r[15] + label_at, labels);
    st32(r[15] + digit_at, '0');
    st32(r[15] + 8, r[15] + text_at);
    for (r[12] = kFirstBitRow; r[12] < kFirstBitRow + kBits; r[12]++) {
        set_cursor(8, r[12]);
        held_print(ctx, tm, r[10], kRowPrefix, entry + 0x6E);
        st8(ld32(r[15] + 8), ld32(r[15] + digit_at));
        held_print(ctx, tm, 0x5000, ld32(r[15] + 8), entry + 0x7A);
        held_print(ctx, tm, r[10], ld32(r[15] + label_at), entry + 0x84);
        st32(r[15] + label_at, ld32(r[15] + label_at) + label_size);
        st32(r[15] + digit_at, ld32(r[15] + digit_at) + 1);
        // Two rows a pass.
        if ((r[12] & 1) == 0 && r[12] + 1 < kFirstBitRow + kBits) branch_poll(ctx, tm);
    }
    polled_call(ctx, tm, f_06018374, entry + 0xB0);
}

// One bit's state: column 32 of its row, the entry of the state table that
// the bit selects, through the cell-string printer.
void bit_state(SH2Context& ctx, const Timing& tm, u32 i, u32 value, u32 states, u32 shift_ret, u32 print_ret) {
    set_cursor(kStateColumn, kFirstBitRow + i);
    ctx.r[4] = value;
    const u32 mask = shift_via(ctx, tm, f_0602664C, 1, i, shift_ret);
    cell_string(ctx, tm, ld32(states + ((ctx.r[4] & mask) != 0 ? 4 : 0)), print_ret);
    if ((i & 1) == 1 && i + 1 < kBits) branch_poll(ctx, tm);
}

void input_page(SH2Context& ctx, const Routine& self, const InputPage& p) {
    const Timing tm = kit_entry(ctx, self);
    u32* r = ctx.r;
    open_frame(ctx, 20);
    r[8] = kCursorColumn;
    r[9] = kCursorRow;
    r[10] = 0x7000;
    r[11] = kit::kStringPrinter;
    r[13] = 0;
    r[14] = 1;
    st32(r[15] + 12, r[14]);
    st8(r[15] + 17, 0);
    bit_screen(ctx, tm, p.entry, p.number, p.heading, kSecondHeading, p.labels, 18, 0, 4, 16);
    while (ld32(r[15] + 12) != 0) {
        branch_poll(ctx, tm);
        u32 result = 0;
        if (sub_page_switch(result)) {
            st32(r[15] + 12, r[13]);
            st32(r[15], result);
        }
        for (u32 i = 0; i < kBits; i++)
            bit_state(ctx, tm, i, ld8(p.port), kBitStateTexts, p.entry + 0x140, p.entry + 0x15A);
        field_wait(ctx, tm, p.entry + 0x162);
    }
    r[0] = ld32(r[15]);
    close_frame(ctx, 20);
    rts(ctx);
}
} // namespace

void f_06020A20(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06020A20);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11});
    push(ctx, ctx.pr);
    r[11] = kit::kStringPrinter;
    r[12] = 0x4000;
    r[14] = kCursorColumn;
    r[13] = kCursorRow;
    push(ctx, r[4]);
    set_cursor(14, 1);
    held_print(ctx, tm, 0x7000, kTitle, 0x06020A46);
    set_cursor(35, 2);
    held_print(ctx, tm, r[12], kBeforeDigit, 0x06020A5A);
    // The digit's cell takes the fixed turned-screen rule, whatever the
    // printer chose for the texts.
    cell_at_cursor((ld32(r[15]) + 0x30) | r[12]);
    held_print(ctx, tm, r[12], kAfterDigit, 0x06020AAA);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {11, 12, 13, 14});
    rts(ctx);
}

void f_0601F7B4(SH2Context& ctx) {
    input_page(ctx, r_0601F7B4, kPlayer1);
}

void f_0601F990(SH2Context& ctx) {
    input_page(ctx, r_0601F990, kPlayer2);
}

void f_0601FB6C(SH2Context& ctx) {
    input_page(ctx, r_0601FB6C, kSystem);
}

// The walking bit: phase P (0-31) drives bit P >> 2, on in phases 0 and 2,
// off in 1 and 3; phases last 16 refreshes, the fourth 48. The byte goes to
// the port in every pass, and stays there when the sub-page ends.
void f_0601FD44(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601FD44);
    u32* r = ctx.r;
    constexpr u32 kEntry = 0x0601FD44;
    open_frame(ctx, 28);
    r[8] = kCursorRow;
    r[9] = kCursorColumn;
    r[10] = 0x7000;
    r[11] = kit::kStringPrinter;
    r[13] = 0;
    r[14] = 1;
    st32(r[15] + 16, r[14]);
    st8(r[15] + 25, 0);
    bit_screen(ctx, tm, kEntry, 4, kOutputHeading, kOutputHeadingEnd, kOutputLabels, 20, 4, 0, 24);
    st32(r[15], 31);
    st32(r[15] + 4, r[14]);
    while (ld32(r[15] + 16) != 0) {
        branch_poll(ctx, tm);
        st32(r[15] + 4, ld32(r[15] + 4) - 1);
        if (ld32(r[15] + 4) == 0) {
            branch_poll(ctx, tm);
            const u32 phase = (ld32(r[15]) + 1) & 31;
            st32(r[15], phase);
            st32(r[15] + 4, (phase & 3) == 3 ? 48 : 16);
        }
        branch_poll(ctx, tm);
        const u32 phase = ld32(r[15]);
        u32 byte = 0;
        if ((phase & 1) == 0) byte = shift_via(ctx, tm, f_0602664C, 1, phase >> 2, kEntry + 0x13E) & 0xFF;
        st8(r[15] + 8, byte);
        st8(kOutputPort, lds8(r[15] + 8));
        u32 result = 0;
        if (sub_page_switch(result)) {
            st32(r[15] + 16, r[13]);
            st32(r[15] + 20, result);
        }
        for (u32 i = 0; i < kBits; i++) {
            if ((i & 1) == 0) st32(r[15] + 12, lds8(r[15] + 8));
            bit_state(ctx, tm, i, ld32(r[15] + 12), kOutputStates, kEntry + 0x1A4, kEntry + 0x1C2);
        }
        field_wait(ctx, tm, kEntry + 0x1EA);
    }
    r[0] = ld32(r[15] + 20);
    close_frame(ctx, 28);
    rts(ctx);
}

} // namespace p_cabinet
