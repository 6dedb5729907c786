// The ROM check page: the cartridge slots the board marks usable, each with
// its fitted ROM items, every item summed and shown good or bad against the
// checksums of the slot's header.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Draws the page in two passes over four slots, then waits for a select press. The list pass
// unpacks each listed slot's size codes into a record in the stack frame and prints the fitted
// items; the check pass reads those records, so it has to come second. Both passes count just the
// listed slots to find the screen block, which keeps labels and results together. For each fitted
// item check_item fills a test block, the checksum routine calls the progress printer through it,
// and the verdict is then printed over the percentage.
Routine r_0601BB4C{module, 0x0601BB4C, f_0601BB4C, 1216};
Routine r_0601CC70{module, 0x0601CC70, f_0601CC70, 54};
Routine r_0601CD6C{module, 0x0601CD6C, f_0601CD6C, 12};

namespace {
constexpr u32 kRecords = 0x00;     // four size records of 13 bytes
constexpr u32 kSizeCodes = 0x34;   // the header's four size-code bytes
constexpr u32 kChecksums = 0x38;   // the header's 26 checksum bytes
constexpr u32 kBlock = 0x54;       // one test block
// The parts are packed in order: 4 * 13 record bytes end at 0x34, four code bytes at 0x38 and 26
// checksum bytes at 0x52; the test block starts at the next multiple of four.
constexpr u32 kFrameBytes = 0x80;
constexpr u32 kItems = 13;
constexpr u32 kCartridge = 0x22000000;
constexpr u32 kWindow = 0x400000;
constexpr u32 kHeaderSkip = 0xE0;

struct Rom {
    SH2Context& ctx;
    const Timing& tm;
    u32 frame;

    bool listed(u32 slot) const {
        // The state word holds four bits per slot, slot 0 lowest. Values 0 to 7 list the slot, 8
        // to 15 hide it.
        return (shift_via(ctx, tm, f_0602670C, ld16(kSlotStates), 4 * slot, 0x0601BBA6) & 0xF) <= 7;
    }
    void header(u32 slot, u32 offset, u32 count, u32 to, u32 ret) const {
        ctx.r[4] = slot;
        ctx.r[5] = offset;
        ctx.r[6] = count;
        ctx.r[7] = to;
        polled_via(ctx, tm, ld32(service::kSlotHeaderRom), ret);
    }
    u32 record(u32 slot) const { return frame + kRecords + 13 * slot; }
    // Layout pair e of slot block b.
    void cursor_to(u32 e, u32 b) const {
        // A slot block is five rows high and the first starts at row 5. The layout's column byte
        // is unsigned, its row byte signed.
        set_cursor(ld8(kRomItemLayout + 2 * e), 5 + 5 * b + lds8(kRomItemLayout + 2 * e + 1));
    }
    // The same position as cursor_to, as the map offset the progress printer decodes: column 10,
    // row 12 gives 12 * 128 + 20 = 0x614.
    u32 place(u32 e, u32 b) const {
        return ((5 + 5 * b + lds8(kRomItemLayout + 2 * e + 1)) * 128 + ld8(kRomItemLayout + 2 * e) * 2) & 0xFFFF;
    }

    void list_pass() const {
        u32 b = 0;
        for (u32 s = 0; s < 4; s++) {
            if (!listed(s)) continue;
            set_cursor(3, 5 + 5 * b);
            kit_print(ctx, tm, 0x5000, 0x06027BC8, 0x0601BBD0);
            cell_at_cursor(0x3023);
            cell_at_cursor(0x3000 | (0x31 + s));
            kit_print(ctx, tm, 0x7000, 0x06027BD0, 0x0601BC3C);
            for (u32 k = 0; k < 16; k++) {
                cell_at_cursor(0x5000 | lds8(kCartridgeSlotNames + 16 * s + k));
                if (k + 1 < 16) branch_poll(ctx, tm);
            }
            cell_at_cursor(0x705D);
            header(s, 0xC0, 4, frame + kSizeCodes, 0x0601BCF0);
            ctx.r[4] = frame + kSizeCodes;
            ctx.r[5] = record(s);
            polled_call(ctx, tm, f_0601CD6C, 0x0601BCFA);
            u32 e = 0;
            for (u32 n = 1; n <= kItems; n++) {
                // The map turns the item number into a position in the record. A size code of 0
                // means the item is not fitted, and it takes no place in the layout.
                if (ld8(record(s) + ld8(kRomItemMap + n)) != 0) {
                    cursor_to(e, b);
                    kit_print(ctx, tm, 0x7000, 0x06027BD4, 0x0601BD3C);
                    // Numbers fill two cells, so 9 is followed by a blank, while 12 is a 1 and
                    // then 12 - 10 = 2.
                    if (n <= 9) {
                        cell_at_cursor(0x7030 + n);
                        cell_at_cursor(0x7020);
                    } else {
                        cell_at_cursor(0x7031);
                        cell_at_cursor(0x7030 + (n - 10));
                    }
                    cursor_to(e + 1, b);
                    kit_print(ctx, tm, 0x6000, 0x06027BD8, 0x0601BDF4);
                    // An item uses two layout pairs, its label at e and its status at e + 1. The
                    // check pass therefore starts at 1 and also steps by 2.
                    e += 2;
                }
                branch_poll(ctx, tm);
            }
            b++;
            branch_poll(ctx, tm);
        }
    }

    void check_pass() const {
        u32 m = 0;
        for (u32 s = 0; s < 4; s++) {
            bool show_address = false;
            if (!listed(s)) continue;
            header(s, 0xC6, 26, frame + kChecksums, 0x0601BE50);
            // The input bit is sampled once per listed slot, so a change during the sums takes
            // effect from the next slot.
            if (ld16(kInputWord08) & 1) show_address = true;
            u32 e = 1;
            for (u32 n = 1; n <= kItems; n++) {
                const u32 a = ld8(kRomItemMap + n);
                const u32 v = ld8(record(s) + a);
                if (v != 0) {
                    check_item(s, n, a, v, e, m, show_address);
                    e += 2;
                }
                branch_poll(ctx, tm);
            }
            m++;
            branch_poll(ctx, tm);
        }
    }

    void check_item(u32 s, u32 n, u32 a, u32 v, u32 e, u32 m, bool show_address) const {
        u32 start = 0, length = 0, last = 0, text = 0;
        bool odd_lane = false;
        // The sum starts 0xE0 bytes in, past the header. For v = 1 the length is 0x100000 - 0xE0,
        // last is 126, and the 127 progress calls run from count 0 to 126, ending at 100 percent.
        if (n == 7) {
            start = kCartridge + 0x200000 + kHeaderSkip;
            length = shift_via(ctx, tm, f_0602664C, 0x80000, v, 0x0601BEC4) - kHeaderSkip;
            last = (length >> 13) - 1;
            // The text index counts doublings of 0x20000 bytes, so a size of 0x80000 << v is entry
            // 2 + v, while item 13, based on 0x20000, uses v alone.
            text = 2 + v;
        } else if (n == 13) {
            length = shift_via(ctx, tm, f_0602664C, 0x20000, v, 0x0601BF0C) - kHeaderSkip;
            odd_lane = (shift_via(ctx, tm, f_0602670C, ld16(kCartridgeHeaderKinds), 4 * s, 0x0601BF22) & 0xF) != 0;
            // With one data byte per 16-bit word, both the skipped header and the length cover
            // twice the addresses: v = 1 gives 2 * 0x3FF20 = 0x7FE40.
            start = kCartridge + (odd_lane ? 2 * kHeaderSkip : kHeaderSkip);
            if (odd_lane) length *= 2;
            last = (length >> 13) - 1;
            text = v;
        } else {
            // The remaining items sit in consecutive 4 MiB windows chosen by record position, not
            // item number: a = 3 starts at 0x22800000.
            start = kCartridge + (a - 1) * kWindow;
            length = shift_via(ctx, tm, f_0602664C, 0x80000, v, 0x0601BFA0);
            last = shift_via(ctx, tm, f_0602670C, 0x80000, 13 - v, 0x0601BFB0) - 1;
            text = 2 + v;
        }
        const u32 block = frame + kBlock;
        st32(block + test_block::kStart, start);
        st32(block + test_block::kLength, length);
        // The printer raises this count itself, so it must return to 0 for each item's percentage
        // to start afresh.
        st32(block + test_block::kCount, 0);
        st32(block + test_block::kRoutine, kit::kProgressPrinter);
        st16(block + test_block::kCells, place(e, m));
        st16(block + test_block::kCells + 2, 0xFFFF);
        st32(block + test_block::kLast, last);
        u32* r = ctx.r;
        if (show_address) {
            r[4] = 0;
            r[5] = 0;
            r[6] = 0x6000;
            r[7] = start & 0xFFFF0000;
            polled_call(ctx, tm, f_060174D8, 0x0601C03A);
            set_cursor(5, 1);
            kit_print(ctx, tm, 0x6000, kRomSizeTexts + 4 * text, 0x0601C050);
        }
        r[4] = block;
        if (odd_lane)
            polled_call(ctx, tm, f_0601CDFC, 0x0601C05E);
        else
            polled_call(ctx, tm, f_0601CD84, 0x0601C066);
        const u32 sum = r[0] & 0xFFFF;
        // The printer has moved the cursor, so it is set again to put the verdict where the
        // percentage stood.
        cursor_to(e, m);
        // Checksums are indexed by record position a, like the sizes, and compared as 16-bit
        // values.
        if (sum == ld16(frame + kChecksums + 2 * a))
            kit_print(ctx, tm, 0x1000, 0x06027BE0, 0x0601C0A6);
        else
            kit_print(ctx, tm, 0x2000, 0x06027BE8, 0x0601C0B2);
    }
};
} // namespace

void f_0601BB4C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601BB4C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrameBytes;
    r[8] = 43;
    r[9] = 0;
    r[10] = 1;
    r[11] = kit::kStringPrinter;
    r[12] = kTextMap;
    r[13] = kCursorRow;
    r[14] = kCursorColumn;
    clear_text_screen(ctx, tm, 0);
    polled_call(ctx, tm, f_0601CC70, 0x0601BB8A);
    // The passes keep their records in this stack frame, so r15 must not be released until both
    // are done.
    const Rom rom{ctx, tm, r[15]};
    rom.list_pass();
    rom.check_pass();
    polled_call(ctx, tm, f_0601839E, 0x0601C0E2);
    st32(kRunFlag, 1);
    do {
        if (menu_pressed() & kSelectBits) st32(kRunFlag, 0);
        branch_poll(ctx, tm);
    } while (ld32(kRunFlag) != 0);
    r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0601CC70(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CC70);
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    set_cursor(16, 2);
    kit_print(ctx, tm, 0x7000, 0x06027C00, 0x0601CC82);
    set_cursor(6, 4);
    kit_print(ctx, tm, 0x3000, 0x06027C40, 0x0601CC90);
    set_cursor(35, 2);
    kit_print(ctx, tm, 0x4000, 0x06027C60, 0x0601CC9E);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

// Unpacks the word at r4 into 13 two-bit codes at r5, top bits first, by rotating each pair down
// to the bottom: 0x6C000000 begins 1, 2, 3, 0. The low six bits of the word are not used.
void f_0601CD6C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601CD6C);
    u32* r = ctx.r;
    r[0] = ld32(r[4]);
    for (r[3] = 13; r[3] != 0; r[3]--) {
        r[0] = r[0] << 2 | r[0] >> 30;
        st8(r[5]++, r[0] & 3);
        ctx.t = r[3] == 1;
        if (r[3] != 1) branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_cabinet
