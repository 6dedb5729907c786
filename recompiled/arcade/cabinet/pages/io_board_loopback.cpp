// The I/O board test's last five sub-pages: three port-pair loop-backs of
// every byte value, the eight analog inputs against their descending ramp,
// and the communication port's loop-back with its three status waits.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "recompiled/arcade/cabinet/pages/pages_memory.h"

namespace p_cabinet {

// These sub-pages test the I/O board by writing values to its ports, reading them back and
// printing a verdict for each. Three of them share one body driven by a constant record; the
// analog and communication pages have their own, and keep loop state in a local frame on the
// emulated stack. The three loop-back bodies and the communication body run through 256 byte
// values and then wait for a switch, while the analog page repeats its sweep until one is pressed.
// Each hands its result back in r0, where 1 ends the test page's cycle and 0 lets the next
// sub-page run.
Routine r_0601FF98{module, 0x0601FF98, f_0601FF98, 236};
Routine r_06020170{module, 0x06020170, f_06020170, 236};
Routine r_06020348{module, 0x06020348, f_06020348, 234};
Routine r_0602051C{module, 0x0602051C, f_0602051C, 314};
Routine r_06020790{module, 0x06020790, f_06020790, 328};

namespace {
constexpr u32 kHexPrinter = 0x060178B0;
constexpr u32 kPortDirection = 0x20400011;
constexpr u32 kPortE = 0x20400009, kPortF = 0x2040000B, kPortG = 0x2040000D;
constexpr u32 kNameE = 0x06032608, kNameF = 0x06032618, kNameG = 0x0603264C;
constexpr u32 kJoin = 0x06032610, kBeforeVerdict = 0x06032620, kGood = 0x06032624, kBad = 0x0603262C;
constexpr u32 kOverallLabel = 0x06032634, kOverallBad = 0x06032644;
constexpr u32 kLineColumn = 14, kFirstLine = 7, kLastLine = 18;
constexpr u32 kValues = 256;

// A line's end: the lines kept between rows 7 and 18, the next one from
// column 14.
void next_line(SH2Context& ctx, const Timing& tm, u32 ret) {
    // The two row limits go in r4 and r5 as the callee's arguments. Only the column is put back
    // afterwards; the row is left as the call leaves it.
    ctx.r[4] = kFirstLine;
    ctx.r[5] = kLastLine;
    polled_call(ctx, tm, f_06018438, ret);
    st32(kCursorColumn, kLineColumn);
}
// The summary goes to row 20, below the scrolling lines, which end at row 18. The return addresses
// of the two verdict branches are fixed offsets from that of the label's print, so a caller passes
// just the first one.
void overall_verdict(SH2Context& ctx, const Timing& tm, bool good, u32 ret) {
    set_cursor(12, 20);
    held_print(ctx, tm, 0x7000, kOverallLabel, ret);
    if (good)
        held_print(ctx, tm, 0x1000, kGood, ret + 8);
    else
        held_print(ctx, tm, 0x2000, kOverallBad, ret + 16);
}
// The switch wait after a verdict, one pass a frame; the result lands
// where the routine keeps it.
u32 switch_wait(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32 result = 0;
    bool waiting = true;
    while (waiting) {
        branch_poll(ctx, tm);
        if (sub_page_switch(result)) waiting = false;
        // The wait also runs on the pass that saw the switch, so the routine returns one field
        // wait after the press was read.
        field_wait(ctx, tm, ret);
    }
    return result;
}
// The same leave rule where a routine keeps its flag and result in its
// frame: each read that shows a switch stores both there at once, the test
// switch's before the service switch's.
void frame_sub_page_switch(u32 flag, u32 result) {
    // Both arguments are addresses of frame longs, not values. Clearing the flag ends the caller's
    // loop at its next test, and the result is written only together with it, so a caller may
    // leave the result unset until then.
    if ((newly_pressed() & kSelectBits) != 0) {
        st32(flag, 0);
        st32(result, 1);
    }
    if ((newly_pressed() & kMoveBits) != 0) {
        st32(flag, 0);
        st32(result, 0);
    }
}

// What differs between the three port pairs. Their code offsets are the same, so each return
// address is the entry plus a shared offset.
struct LoopbackPage {
    // The direction byte is ANDed with direction_keep and ORed with direction_set. For E to F,
    // 0xCF clears bits 4 and 5 and 0x20 sets bit 5 again: the written port's bit ends at 0, the
    // read port's at 1.
    u32 entry, direction_keep, direction_set, out, in, number;
    u32 title[3];
    // Chooses whether f_06018374 is called right after the title or only after the overall
    // verdict.
    bool help_after_title;
};
constexpr LoopbackPage kPairEF{0x0601FF98, 0xCF, 0x20, kPortE, kPortF, 5, {kNameE, kJoin, kNameF}, false};
constexpr LoopbackPage kPairFE{0x06020170, 0xCF, 0x10, kPortF, kPortE, 6, {kNameF, kJoin, kNameE}, false};
constexpr LoopbackPage kPairEG{0x06020348, 0x8F, 0x60, kPortE, kPortG, 7, {kNameE, kJoin, kNameG}, true};

// Frame: +0 the pass count, +4 the byte read back, +8 the all-equal flag.
void loopback_page(SH2Context& ctx, const Routine& self, const LoopbackPage& p) {
    const Timing tm = kit_entry(ctx, self);
    u32* r = ctx.r;
    const u32 e = p.entry;
    open_frame(ctx, 12);
    r[8] = kHexPrinter;
    r[9] = 1;
    r[11] = 0x5000;
    r[12] = 0x7000;
    r[13] = kit::kStringPrinter;
    r[14] = 0;
    // The direction has to be set before the first byte goes out; the bits that direction_keep
    // covers hold their old value.
    st8(kPortDirection, (ld8(kPortDirection) & p.direction_keep) | p.direction_set);
    clear_text_rows(ctx, tm);
    r[4] = p.number;
    polled_call(ctx, tm, f_06020A20, e + 0x44);
    set_cursor(12, 5);
    held_print(ctx, tm, 0x6000, p.title[0], e + 0x52);
    held_print(ctx, tm, r[12], p.title[1], e + 0x5A);
    held_print(ctx, tm, 0x6000, p.title[2], e + 0x64);
    if (p.help_after_title) polled_call(ctx, tm, f_06018374, e + 0x68);
    set_cursor(kLineColumn, kFirstLine);
    // The flag starts at 1 and a single mismatch clears it for good, since nothing in the loop
    // sets it again.
    st32(r[15] + 8, 1);
    st32(r[15], 0);
    r[10] = 0;
    for (;;) {
        st8(p.out, r[10]);
        // The field wait stands between the write and the read-back, so the input port is read
        // only after the byte has been out for that wait.
        field_wait(ctx, tm, e + 0x82);
        st8(r[15] + 4, ld8(p.in));
        held_hex(ctx, tm, r[11], r[10], e + 0x90);
        held_print(ctx, tm, r[12], kJoin, e + 0x98);
        held_hex(ctx, tm, r[11], ld8(r[15] + 4), e + 0xA2);
        held_print(ctx, tm, r[12], kBeforeVerdict, e + 0xAA);
        if ((r[10] & 0xFF) == ld8(r[15] + 4)) {
            held_print(ctx, tm, 0x1000, kGood, e + 0xBA);
        } else {
            held_print(ctx, tm, 0x2000, kBad, e + 0xC6);
            st32(r[15] + 8, r[14]);
        }
        next_line(ctx, tm, e + 0xD2);
        st32(r[15], ld32(r[15]) + 1);
        r[10]++;
        // The test comes before the poll, so the last of the 256 passes, with byte 0xFF, leaves
        // without a poll tick.
        if (ld32(r[15]) >= kValues) break;
        branch_poll(ctx, tm);
    }
    overall_verdict(ctx, tm, ld32(r[15] + 8) == 1, e + 0xF2);
    if (!p.help_after_title) polled_call(ctx, tm, f_06018374, e + 0x10E);
    r[10] = switch_wait(ctx, tm, e + 0x13E);
    r[9] = 0;
    // r0 must take the result before close_frame, which restores the caller's r10.
    r[0] = r[10];
    close_frame(ctx, 12);
    rts(ctx);
}

constexpr u32 kAnalogPort = 0x2040001F;
constexpr u32 kAnalogTitle = 0x06032654, kAnalogHeading = 0x0603265C;
constexpr u32 kChannelLabel = 0x06032668, kOnRamp = 0x06032670, kBelowRamp = 0x06032674, kAboveRamp = 0x06032678;
// The ramp is kept at eight times its value: 1632 >> 3 is 204 for channel 0, then 1428 >> 3 is
// 178, down to 204 >> 3, which is 25, for channel 7.
constexpr u32 kRampStart = 1632, kRampStep = 204;

// Grades a deviation by its size: up to 1 takes the attribute of a good verdict, 2 and 3 a middle
// one, and 4 or more that of a bad verdict.
u32 deviation_attribute(u32 size) {
    return size <= 1 ? 0x1000 : size <= 3 ? 0x6000 : 0x2000;
}

constexpr u32 kCommTitle = 0x0603267C, kStuckFirst = 0x06032694, kStuckSecond = 0x060326A8;
constexpr u32 kStuckThird = 0x060326C8, kByteGood = 0x060326E4, kByteBad = 0x060326EC, kLineEnd = 0x060326F0;
constexpr u32 kCommControl = 0x20400013, kCommSend = 0x20400015, kCommSpare = 0x20400017;
constexpr u32 kCommReceive = 0x20400019, kCommStatus = 0x2040001B, kCommReset = 0x2040001D;
constexpr u32 kStatusPolls = 0x80;

// A tight poll of the status pair: true once a read within the first 128
// shows it clear; the 129th read runs out whatever it shows.
bool status_clear(SH2Context& ctx, const Timing& tm, u32 mask) {
    for (u32 count = kStatusPolls;; count--) {
        const u32 status = ld8(ctx.r[11]);
        if (count == 0) return false;
        if ((status & mask) == 0) return true;
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_0601FF98(SH2Context& ctx) {
    loopback_page(ctx, r_0601FF98, kPairEF);
}

void f_06020170(SH2Context& ctx) {
    loopback_page(ctx, r_06020170, kPairFE);
}

void f_06020348(SH2Context& ctx) {
    loopback_page(ctx, r_06020348, kPairEG);
}

// Frame: +0 the channel digit, then the ramp; +4 the digit's text, then the
// row; +8 the reading; +12 the row's copy; +16 running; +20 the result;
// +24 the one-character text.
void f_0602051C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602051C);
    u32* r = ctx.r;
    constexpr u32 e = 0x0602051C;
    open_frame(ctx, 28);
    r[8] = 0x2000;
    r[9] = 0x6000;
    r[10] = 0x1000;
    r[11] = 0;
    r[12] = kHexPrinter;
    r[14] = kit::kStringPrinter;
    st32(r[15] + 16, 1);
    // Ends the one-character text at +24, so the printer stops after the channel digit.
    st8(r[15] + 25, 0);
    clear_text_rows(ctx, tm);
    r[4] = 8;
    polled_call(ctx, tm, f_06020A20, e + 0x44);
    set_cursor(7, 5);
    held_print(ctx, tm, r[9], kAnalogTitle, e + 0x52);
    held_print(ctx, tm, 0x7000, kSecondHeading, e + 0x5A);
    set_cursor(25, 7);
    held_print(ctx, tm, 0x5000, kAnalogHeading, e + 0x68);
    st32(r[15], '0');
    st32(r[15] + 4, r[15] + 24);
    for (r[13] = 9; r[13] < 17; r[13]++) {
        set_cursor(9, r[13]);
        held_print(ctx, tm, 0x7000, kChannelLabel, e + 0x7E);
        st8(r[15] + 24, ld32(r[15]));
        held_print(ctx, tm, 0x5000, ld32(r[15] + 4), e + 0x8A);
        st32(r[15], ld32(r[15]) + 1);
        // Ticks fall after rows 10, 12 and 14 only: the rows are counted in pairs, and the last
        // pair has no tick.
        if ((r[13] & 1) == 0 && r[13] < 16) branch_poll(ctx, tm);
    }
    polled_call(ctx, tm, f_06018374, e + 0xBE);
    // A switch clears the flag at the top of a pass, but that pass still finishes its sweep and
    // field wait before the loop ends.
    while (ld32(r[15] + 16) != 0) {
        branch_poll(ctx, tm);
        frame_sub_page_switch(r[15] + 16, r[15] + 20);
        // This write precedes each sweep. The eight reads that follow all use the same address, so
        // the order of reading alone decides which row a value lands on; an extra read would shift
        // the later rows.
        st8(kAnalogPort, r[11]);
        st32(r[15] + 4, 9);
        st32(r[15], kRampStart);
        for (;;) {
            st32(r[15] + 8, ld8(kAnalogPort));
            // The difference is formed unsigned and then read as signed. A reading of 200 on the
            // first row gives 200 - 204 = -4, so size 4 prints with the below-ramp text and
            // attribute 0x2000.
            r[13] = ld32(r[15] + 8) - u32(i32(ld32(r[15])) >> 3);
            st32(r[15] + 12, ld32(r[15] + 4));
            set_cursor(26, ld32(r[15] + 12));
            held_hex(ctx, tm, 0x7000, ld32(r[15] + 8), e + 0x11A);
            set_cursor(32, ld32(r[15] + 12));
            const i32 d = i32(r[13]);
            if (d == 0) {
                held_print(ctx, tm, r[10], kOnRamp, e + 0x136);
            } else {
                const u32 size = d < 0 ? 0u - r[13] : r[13];
                const u32 attribute = deviation_attribute(size);
                held_print(ctx, tm, attribute, d < 0 ? kBelowRamp : kAboveRamp, e + 0x150);
                held_hex(ctx, tm, attribute, size & 0xFF, e + 0x15A);
            }
            st32(r[15] + 4, ld32(r[15] + 4) + 1);
            st32(r[15], ld32(r[15]) - kRampStep);
            // Eight steps of 204 bring 1632 to exactly 0, which ends the sweep after row 16.
            if (i32(ld32(r[15])) <= 0) break;
            branch_poll(ctx, tm);
        }
        field_wait(ctx, tm, e + 0x1E6);
    }
    r[0] = ld32(r[15] + 20);
    close_frame(ctx, 28);
    rts(ctx);
}

// Frame: +0 the byte to send, at the end the result; +4 the pass count;
// +8 the byte received; +12 waiting for a switch; +16 the all-equal flag.
// A port whose first status pair never clears stops the sub-page for good.
void f_06020790(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06020790);
    u32* r = ctx.r;
    constexpr u32 e = 0x06020790;
    open_frame(ctx, 24);
    r[8] = kLineColumn;
    r[9] = 0x7000;
    r[10] = kCursorColumn;
    r[11] = kCommStatus;
    r[12] = kStatusPolls;
    r[13] = kit::kStringPrinter;
    r[14] = 0;
    st32(r[15] + 12, 1);
    clear_text_rows(ctx, tm);
    r[4] = 9;
    polled_call(ctx, tm, f_06020A20, e + 0x40);
    set_cursor(12, 5);
    held_print(ctx, tm, 0x6000, kCommTitle, e + 0x4E);
    // The reset port is written once, before the first exchange, and not again between bytes.
    st8(kCommReset, r[14]);
    set_cursor(r[8], kFirstLine);
    st32(r[15] + 16, 1);
    st32(r[15] + 4, 0);
    st8(r[15], 0);
    for (;;) {
        st8(kCommSend, ld8(r[15]));
        st8(kCommControl, r[14]);
        // Only this first wait, on bits 0 and 1, is fatal. The two later ones print a line and
        // carry on, and leave the all-equal flag alone, as only the byte comparison clears it.
        if (!status_clear(ctx, tm, 0x03)) {
            set_cursor(12, 20);
            held_print(ctx, tm, 0x6000, kStuckFirst, e + 0x9A);
            for (;;) {
                field_wait(ctx, tm, e + 0x9E);
                branch_poll(ctx, tm);
            }
        }
        // r12 holds 0x80, the same number as the poll limit, and here it serves as the control
        // value.
        st8(kCommControl, r[12]);
        // These two reads are made for their effect on the port and their values are dropped; the
        // byte that is compared comes from the second pair of reads, after both waits.
        ld8(kCommSpare);
        ld8(kCommReceive);
        if (!status_clear(ctx, tm, 0x0C)) {
            held_print(ctx, tm, 0x6000, kStuckSecond, e + 0xCA);
            next_line(ctx, tm, e + 0xD4);
        }
        if (!status_clear(ctx, tm, 0x30)) {
            held_print(ctx, tm, 0x4000, kStuckThird, e + 0xF6);
            next_line(ctx, tm, e + 0x100);
        }
        ld8(kCommSpare);
        st8(r[15] + 8, ld8(kCommReceive));
        held_hex(ctx, tm, 0x5000, ld8(r[15]), e + 0x11A);
        held_print(ctx, tm, r[9], kJoin, e + 0x122);
        held_hex(ctx, tm, 0x5000, ld8(r[15] + 8), e + 0x12C);
        held_print(ctx, tm, r[9], kBeforeVerdict, e + 0x134);
        if (ld8(r[15]) == ld8(r[15] + 8)) {
            held_print(ctx, tm, 0x1000, kByteGood, e + 0x146);
        } else {
            held_print(ctx, tm, 0x2000, kByteBad, e + 0x152);
            st32(r[15] + 16, r[14]);
        }
        held_print(ctx, tm, r[9], kLineEnd, e + 0x15C);
        next_line(ctx, tm, e + 0x166);
        field_wait(ctx, tm, e + 0x16E);
        st32(r[15] + 4, ld32(r[15] + 4) + 1);
        // The byte wraps from 255 to 0 on the last pass, so the loop's end is tested on the
        // separate long count.
        st8(r[15], ld8(r[15]) + 1);
        if (ld32(r[15] + 4) >= kValues) break;
        branch_poll(ctx, tm);
    }
    overall_verdict(ctx, tm, ld32(r[15] + 16) == 1, e + 0x1A0);
    polled_call(ctx, tm, f_06018374, e + 0x1BE);
    while (ld32(r[15] + 12) != 0) {
        branch_poll(ctx, tm);
        // The result is stored as a long over the sent byte's slot, which is free once the 256
        // passes are done.
        frame_sub_page_switch(r[15] + 12, r[15]);
        field_wait(ctx, tm, e + 0x1F2);
    }
    r[0] = ld32(r[15]);
    close_frame(ctx, 24);
    rts(ctx);
}

} // namespace p_cabinet
