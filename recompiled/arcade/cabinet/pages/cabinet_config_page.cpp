// The cabinet configuration page: the configuration half-word of the board
// settings unpacked into eight items, edited one pass a frame (the service
// switch moves, the test switch changes), packed back on the exit item; a
// changed player count or item 6 also clears the backup memory's first
// 16 KiB and renews the settings' check value and second copy.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06023E5C{module, 0x06023E5C, f_06023E5C, 918};
Routine r_06024588{module, 0x06024588, f_06024588, 42};

namespace {
// Each table holds both layouts one after the other, indexed by the layout byte. The exit item has
// a row but no value, so a layout takes nine rows and only eight value columns.
constexpr u32 kValueColumns = 0x06033160, kLabelColumn = 0x06033170, kItemRows = 0x06033172;
constexpr u32 kItemLabels = 0x06033184;
constexpr u32 kOnOffTexts = 0x060331B0, kItem1Texts = 0x060331B8, kItem6Texts = 0x060331C0;
constexpr u32 kItem7Texts = 0x060331C8, kItem3FirstTexts = 0x060331D0;
constexpr u32 kItem3Zero = 0x060331E0, kItem3Second = 0x060331EC, kItem3Three = 0x060331F4;
constexpr u32 kConfigTitle = 0x06026A99;
constexpr u32 kExitItem = 8, kItems = 9;
constexpr u32 kSettingsLength = 56, kCopyHalfWords = 30, kBackupLongs = 4096;
// Frame offsets: the attributes A and B, then the items' fields.
constexpr u32 kAttrA = 0, kAttrB = 4, kItem6 = 8, kItem1 = 12, kItem3 = 16, kItem0 = 20, kItem4 = 24;
constexpr u32 kItem5 = 28, kItem2 = 32, kItem7 = 36, kRunning = 40, kItem6AtEntry = 44, kItem0AtEntry = 48;
// Bits 8 and 9 of the word belong to no item; they wait here so that packing puts them back
// unchanged.
constexpr u32 kKeptBits = 52;

// Works on registers that f_06023E5C loads first: r[8] the chosen item, r[9] the row table, r[10]
// the constant 1, r[12] and r[13] the addresses of the cursor's row and column, r[14] the address
// of the layout byte. The item values live in the stack frame, so the methods are const and still
// change the page's state.
struct Page {
    SH2Context& ctx;
    const Timing& tm;
    u32* r = ctx.r;

    u32 frame(u32 at) const { return frame_long(ctx, at); }
    void set_frame(u32 at, u32 v) const { set_frame_long(ctx, at, v); }
    // The two attribute places also serve as loop counter, address step and copy address, written
    // as longs. An attribute must therefore be set again after such a use before it is read.
    u32 attribute(u32 at) const { return lds16(r[15] + at); }
    void set_attribute(u32 at, u32 v) const { st16(r[15] + at, v); }
    // Read afresh at each use, because item 7 can change the layout while the page is running.
    u32 layout() const { return lds8(r[14]); }
    void print(u32 attribute, u32 text, u32 ret) const { held_print(ctx, tm, attribute, text, ret); }
    void at_value(u32 k) const {
        const u32 l = layout();
        st32(r[13], lds8(kValueColumns + 8 * l + k));
        st32(r[12], lds8(r[9] + 9 * l + k));
    }
    u32 value_attribute(u32 k) const { return r[8] == k ? 0x2000 : 0x5000; }
    // Items whose value is one text of a pair chosen by a field.
    void pair_value(u32 k, u32 texts, u32 index, u32 ret) const {
        at_value(k);
        print(value_attribute(k), ld32(texts + 4 * index), ret);
    }

    // Reads the word once into the frame and keeps items 0 and 6 twice, the second time as the
    // values at entry for the comparison on leaving. For 0x00A1, item 0 is 1, item 6 is 1 and item
    // 1 is 1, taken from bit 7.
    void unpack() const {
        const u32 w = ld16(kBoardConfigLow);
        set_frame(kItem2, w >> 3 & 1);
        set_frame(kItem3, w >> 10 & 3);
        set_frame(kItem4, w >> 4 & 1);
        set_frame(kItem5, w >> 6 & 1);
        set_frame(kKeptBits, w >> 8 & 3);
        set_frame(kItem7, w >> 12 & 1);
        set_frame(kItem0AtEntry, w & 3);
        set_frame(kItem0, w & 3);
        set_frame(kItem6AtEntry, w >> 5 & 1);
        set_frame(kItem6, w >> 5 & 1);
        // With item 6 set, bit 2 was forced to 1 when the word was packed, so item 1's own value
        // is found in bit 7 instead.
        set_frame(kItem1, (w & 0x20) != 0 ? w >> 7 & 1 : ld16(kBoardConfigLow) >> 2 & 1);
    }

    void act() const {
        // The exclusive-or flips bit 0 only because r[10] holds 1 for as long as the page runs.
        auto toggle = [this](u32 at) { set_frame(at, frame(at) ^ r[10]); };
        // Steps 0, 1, 2, 3 and back to 0, which keeps the value within its two bits of the packed
        // word.
        auto cycle4 = [this](u32 at) { set_frame(at, frame(at) + 1 > 3 ? 0 : frame(at) + 1); };
        switch (r[8]) {
        case 0: cycle4(kItem0); break;
        case 1: toggle(kItem1); break;
        case 2: toggle(kItem2); break;
        case 3: cycle4(kItem3); break;
        case 4: toggle(kItem4); break;
        case 5: toggle(kItem5); break;
        case 6: toggle(kItem6); break;
        case 7:
            toggle(kItem7);
            // Takes effect at once instead of on exit. The layout byte is written before the
            // screen is set up again, so the draw that follows uses the new columns and rows.
            st8(r[14], frame(kItem7));
            st8(kDoubleInterlace, frame(kItem7));
            polled_call(ctx, tm, f_06024588, 0x06023FF8);
            break;
        // Only ends the loop's condition: the current pass still draws and waits before the word
        // is packed.
        case kExitItem: set_frame(kRunning, 0); break;
        default: break;
        }
    }

    void draw() const {
        // The counter sits in kAttrB's place during the label loop, which is why both attributes
        // are set afresh for item 0's value below.
        for (set_frame(kAttrB, 0);;) {
            const u32 i = frame(kAttrB), l = layout();
            st32(r[13], lds8(kLabelColumn + l));
            st32(r[12], lds8(r[9] + 9 * l + i));
            const bool chosen = i == r[8];
            set_attribute(kAttrA, chosen ? 0x2000 : 0x7000);
            print(attribute(kAttrA), chosen ? kMarkerSelected : kMarkerOther, 0x0602406E);
            cell_at_cursor(attribute(kAttrA) | 0x20);
            print(attribute(kAttrA), ld32(kItemLabels + 4 * i), 0x060240E2);
            set_frame(kAttrB, i + 1);
            if (i + 1 >= kItems) break;
            branch_poll(ctx, tm);
        }
        at_value(0);
        if (r[8] == 0) {
            set_attribute(kAttrA, 0x2000);
            set_attribute(kAttrB, 0x2000);
        } else {
            set_attribute(kAttrB, 0x6000);
            set_attribute(kAttrA, 0x5000);
        }
        r[4] = attribute(kAttrB);
        // The stored value is one less than the count shown: 0 to 3 is passed on as 1 to 4,
        // followed by the letter P (0x50).
        r[5] = (frame(kItem0) + 1) & 0xFF;
        polled_call(ctx, tm, f_06017596, 0x06024136);
        cell_at_cursor(attribute(kAttrA) | 0x50);
        pair_value(1, kItem1Texts, frame(kItem1), 0x060241DC);
        pair_value(2, kOnOffTexts, frame(kItem2), 0x0602421C);
        at_value(3);
        if (r[8] == 3) {
            set_attribute(kAttrA, 0x2000);
            set_attribute(kAttrB, 0x2000);
        } else {
            set_attribute(kAttrA, 0x6000);
            set_attribute(kAttrB, 0x5000);
        }
        const u32 v = frame(kItem3);
        if (v == 0) {
            print(attribute(kAttrA), kItem3Zero, 0x060242A2);
        } else if (v == 1 || v == 2) {
            print(attribute(kAttrA), ld32(kItem3FirstTexts + 4 * v), 0x06024292);
            print(attribute(kAttrB), kItem3Second, 0x060242A2);
        } else if (v == 3) {
            print(attribute(kAttrA), kItem3Three, 0x060242A2);
        }
        pair_value(4, kOnOffTexts, frame(kItem4), 0x060242F6);
        pair_value(5, kOnOffTexts, frame(kItem5), 0x0602434E);
        pair_value(6, kItem6Texts, frame(kItem6), 0x0602438E);
        // The text is chosen by the layout byte in use, not by the frame's copy of item 7.
        pair_value(7, kItem7Texts, layout(), 0x060243CE);
        // Must come last, since the labels and values of items 1 to 4 are printed on every pass.
        // When item 6 is cleared they reappear because this step is skipped.
        if (frame(kItem6) != 0) blank_hidden_items();
    }

    // Items 1-4 blanked while item 6 is set: four lines of 35 cells from
    // item 1's row, every second row.
    void blank_hidden_items() const {
        const u32 l = layout(), row = lds8(r[9] + 9 * l + 1);
        // The start lies one step before item 1's line, because the loop adds the step before it
        // writes. In layout 0 with row 10, 0x060FA400 plus 256 gives 0x060FA500. In the other
        // layout a row runs across the map's lines, so cells are 128 bytes apart and the step is
        // -4: row 10 starts at 0x060FA046 and first writes at 0x060FA042.
        u32 at = l == 0 ? row * 128 + 0x060F9F00 : 0x060FA004 + (43 - row) * 2;
        const u32 cell = l == 0 ? 2 : 128;
        set_frame(kAttrB, 5);
        set_frame(kAttrA, l == 0 ? 256 : 0xFFFFFFFC);
        for (;;) {
            // Counting down from 5 before the test gives four lines.
            set_frame(kAttrB, frame(kAttrB) - 1);
            if (frame(kAttrB) == 0) break;
            branch_poll(ctx, tm);
            at += frame(kAttrA);
            for (u32 k = 0; k < 35; k++) {
                branch_poll(ctx, tm);
                st16(at + k * cell, 0);
            }
        }
    }

    // Stores the low half of the service's result at the start of the settings block, so it has to
    // run before the block is copied.
    void check_value(u32 ret) const {
        r[4] = kSettingsNumber;
        r[5] = kSettingsLength;
        polled_via(ctx, tm, ld32(kCheckService), ret);
        st16(kSettingsBlock, r[0]);
    }
    void second_copy(u32 ret) const {
        r[4] = frame(kAttrA);
        r[5] = r[8];
        r[6] = kCopyHalfWords;
        polled_call(ctx, tm, f_06018C7A, ret);
    }
};
} // namespace

void f_06023E5C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06023E5C);
    u32* r = ctx.r;
    open_frame(ctx, 56);
    // The page opens on the exit item, so a select press without a move leaves at once.
    r[8] = kExitItem;
    r[9] = kItemRows;
    r[10] = 1;
    r[11] = kit::kStringPrinter;
    r[12] = kCursorRow;
    r[13] = kCursorColumn;
    r[14] = kLayoutByte;
    const Page page{ctx, tm};
    page.set_frame(kRunning, 1);
    page.unpack();
    polled_call(ctx, tm, f_06024588, 0x06023F40);
    while (page.frame(kRunning) != 0) {
        branch_poll(ctx, tm);
        if ((newly_pressed() & kMoveBits) != 0) {
            // While item 6 is set, items 1 to 4 are blanked, so the move from item 0 goes straight
            // to item 5.
            if (page.frame(kItem6) != 0 && r[8] == 0)
                r[8] = 5;
            else if (++r[8] > kExitItem)
                r[8] = 0;
        }
        // Tested after the move: if both switches are new in one pass, the item just moved to is
        // the one changed.
        if ((newly_pressed() & kSelectBits) != 0) {
            branch_poll(ctx, tm);
            page.act();
        }
        page.draw();
        field_wait(ctx, tm, 0x0602446E);
    }
    // Item 1 goes to bit 7 always, and to bit 2 unless item 6 holds it at 1.
    const u32 item1 = page.frame(kItem1);
    // Item 1's real value is already saved for bit 7; this replaces only what goes into bit 2.
    if (page.frame(kItem6) != 0) page.set_frame(kItem1, 1);
    // The reverse of unpack. The 0x00A1 read there comes back as 0x00A5 if nothing is edited, bit
    // 2 being added because item 6 is set.
    const u32 word = page.frame(kItem0) | page.frame(kItem1) << 2 | page.frame(kItem2) << 3 |
                     page.frame(kItem4) << 4 | page.frame(kItem6) << 5 | page.frame(kItem5) << 6 | item1 << 7 |
                     page.frame(kKeptBits) << 8 | page.frame(kItem3) << 10 | page.frame(kItem7) << 12;
    st16(kBoardConfigLow, word);
    // The word is stored in either case; the clearing and the renewal below are only for a changed
    // item 6 or item 0.
    if (page.frame(kItem6AtEntry) == page.frame(kItem6) && page.frame(kItem0AtEntry) == page.frame(kItem0)) {
        close_frame(ctx, 56);
        rts(ctx);
        return;
    }
    // From here kAttrA's place holds the address of the second copy and r[8] the settings block,
    // no longer the chosen item.
    page.set_frame(kAttrA, kEepromSecondCopy);
    r[8] = kSettingsBlock;
    r[4] = kBackupWindow;
    r[5] = 0;
    r[6] = kBackupLongs;
    polled_call(ctx, tm, f_06018C96, 0x06024502);
    polled_via(ctx, tm, ld32(service::kBackupInitRom), 0x0602450A);
    page.check_value(0x06024516);
    page.second_copy(0x06024522);
    // The check value and the copy are made once before this service and again after it, so both
    // are renewed following the call.
    polled_via(ctx, tm, ld32(kBackupResetRom), 0x0602452A);
    page.check_value(0x06024536);
    // The arguments are taken from the frame and r[8] before the frame is closed. The last copy is
    // jumped to and returns to this routine's caller.
    r[4] = page.frame(kAttrA);
    r[5] = r[8];
    r[6] = kCopyHalfWords;
    close_frame(ctx, 56);
    jump(ctx, f_06018C7A);
}

// Sets up the screen and title for the layout in use; run on entry and again whenever item 7
// changes.
void f_06024588(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024588);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06017F2A, 0x06024590);
    // Sets bit 15 and leaves the other fifteen bits as they were.
    image_rmw16(0, 0x7FFF, 0x8000);
    kit_cursor_to(ctx, tm, 22, 0x060245A8);
    r[4] = 0x7000;
    r[5] = kConfigTitle;
    polled_call(ctx, tm, f_06017DF4, 0x060245B2);
    ctx.pr = pop(ctx);
    jump(ctx, f_060182F0);
}

} // namespace p_cabinet
