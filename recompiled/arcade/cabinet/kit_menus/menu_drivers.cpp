// The cabinet program's two menus, each entered by the firmware's jump and
// never left by a return: the main menu of fourteen page lines, and the
// settings menu of ten lines with the sub-list of the board's entries and
// the leave line that hands the settings back. Both redraw their lines every
// frame, step the cursor on a next-line switch, run the selected line on a
// select switch through the image's branch table, and mark the cursor.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Runs both menus on the SH-2's register and memory state: r8 to r14 carry table and cursor
// addresses across the loop, so whatever is called from it must hand them back unchanged. A
// selected line becomes a branch target read from the image, which is then looked up in the target
// lists here; a target without an entry is jumped to. Start-up order matters: the handlers go in
// first, then the SCU mask is opened, then the CPU mask.
Routine r_06010808{module, 0x06010808, f_06010808, 670};
Routine r_06011024{module, 0x06011024, f_06011024, 82};
Routine r_060110C8{module, 0x060110C8, f_060110C8, 454};

namespace {

// The start-up both menus share: the handlers installed, SCU interrupts 0
// and 1 unmasked, then the CPU mask cleared.
void install_handlers(SH2Context& ctx, const Timing& tm, u32 ret) {
    install_field_handlers(ctx, tm, ret, ret + 12);
}
void unmask_vblanks(SH2Context& ctx, const Timing& tm, u32 ret) {
    // Everything is masked first, then the AND mask 0xFFFFFFFC opens bits 0 and 1. The second
    // argument here is whatever r5 already holds.
    kit_service(ctx, tm, service::kSetInterruptMask, 0xFFFFFFFF, ctx.r[5], ret);
    kit_service(ctx, tm, service::kChangeInterruptMask, 0xFFFFFFFC, 0, ret + 10);
}
void offsets_to_zero() {
    for (u32 offset : {0x114u, 0x116u, 0x118u})
        st16(image_word(offset), 0);
}

// A page line: its routine when it has landed, else its address.
struct Page {
    SH2Fn fn;
    // Needed even when fn is set, because a zero address ends the page list of a MainLine.
    u32 address;
};
void run_page(SH2Context& ctx, const Timing& tm, const Page& p, u32 ret) {
    if (p.fn)
        polled_call(ctx, tm, p.fn, ret);
    else
        polled_via(ctx, tm, p.address, ret);
}

// The branch of the selected line: the target's entry in the image's table
// of offsets from base; 0 when the cursor is no line.
u32 branch_target(u32 cursor_byte, u32 lines, u32 table, u32 base) {
    // Sign extension makes a byte such as 0xFF into 0xFFFFFFFF, so the one unsigned compare turns
    // away negative cursors as well as those past the end.
    const u32 c = exts8(cursor_byte);
    if (c >= lines) return 0;
    // Entries are signed 16-bit offsets: for the main menu, cursor 3 reads the word at 0x06011394
    // + 6 and adds it to 0x06011392.
    return base + lds16(table + 2 * c);
}

// Main menu.
constexpr u32 kMainLines = 0x06026CE4; // 12 bytes a line: column, row, text
constexpr u32 kMainLineCount = 14;
constexpr u32 kMainBranches = 0x06011394, kMainBranchBase = 0x06011392;
constexpr u32 kAllPagesTarget = 0x06011256;

// Up to four pages run in order for one line; unused slots are zero-filled and their zero address
// stops the run.
struct MainLine {
    u32 target;
    Page pages[4];
};
// Keyed by branch target rather than by line number, so the order here is free; the image's table
// decides which line reaches which entry.
const MainLine kMainTargets[] = {
    {0x06011266, {{f_0601ED38, 0x0601ED38}}},
    {0x06011274, {{f_06018CA4, 0x06018CA4}}},
    {0x06011282,
     {{f_0601E090, 0x0601E090}, {f_0601D618, 0x0601D618}, {f_0601D8B0, 0x0601D8B0}, {f_0601E4B0, 0x0601E4B0}}},
    {0x060112A2, {{nullptr, 0x0601F6F8}}},
    {0x060112B0, {{nullptr, 0x06020AD0}}},
    {0x060112BE, {{f_0601E698, 0x0601E698}}},
    {0x06011300, {{f_0601D484, 0x0601D484}}},
    {0x0601130E, {{nullptr, 0x060224E4}}},
    {0x0601131C, {{nullptr, 0x060226E0}}},
    {0x0601132A, {{f_0601F080, 0x0601F080}}},
    {0x06011338, {{f_0601D3DC, 0x0601D3DC}}},
    {0x06011346, {{f_0601D534, 0x0601D534}}},
    {0x06011354, {{nullptr, 0x06022AC8}}},
};

// Relies on r8, r10, r11 and r13 as f_060110C8 loads them, and reuses r9 as the line index.
void main_marks(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    for (r[9] = 0; r[9] < kMainLineCount; r[9]++) {
        const u32 line = r[8] + 12 * r[9];
        st32(r[15], line);
        // The marker sits three columns left of the text: a line at column 10 is marked at 7.
        st32(r[10], ld32(line) - 3);
        st32(r[11], ld32(line + 4));
        const bool selected = lds8(r[13]) == r[9];
        kit_print(ctx, tm, 0x2000, selected ? kMarkerSelected : kMarkerOther, 0x06011212);
        if (r[9] + 1 < kMainLineCount) branch_poll(ctx, tm);
    }
}

// Settings menu.
constexpr u32 kSettingsTexts = 0x06026AFC, kSettingsRows = 0x06026B24;
constexpr u32 kSettingsLineCount = 10;
constexpr u32 kSettingsBranches = 0x06010C48, kSettingsBranchBase = 0x06010C46;
constexpr u32 kSubListLine = 8;
constexpr u32 kNumberLabel = 0x06026B48;
constexpr u32 kNoticeFrom = 10000;
constexpr u32 kSoundReset = 0x10; // the sound CPU held in reset

u32 settings_row(u32 line) {
    return lds8(kSettingsRows + exts8(u8(10 * ld8(kLayoutByte))) + line);
}

struct SettingsLine {
    u32 target;
    Page page;
    // Turns the display off before the page runs; that longer path also moves the return addresses
    // by 12.
    bool display_off;
};
const SettingsLine kSettingsTargets[] = {
    {0x06010AF0, {f_0601C4CC, 0x0601C4CC}, false}, {0x06010AFE, {f_06018CA4, 0x06018CA4}, false},
    {0x06010B0C, {nullptr, 0x0602365C}, false},    {0x06010B1A, {f_0601A928, 0x0601A928}, false},
    {0x06010B28, {nullptr, 0x06023E5C}, false},    {0x06010B36, {f_06019658, 0x06019658}, true},
    {0x06010B4E, {nullptr, 0x06022D24}, false},    {0x06010B5C, {f_0601CE88, 0x0601CE88}, false},
};
constexpr u32 kSubListAction = 0x06010B6A, kLeaveLine = 0x06010B7E;

void display_off() {
    image_rmw16(0x00, 0x7FFF, 0);
}

void settings_marks(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    for (r[12] = 0; r[12] < kSettingsLineCount; r[12]++) {
        set_cursor(exts16(ld16(kMenuColumn)) - 3, settings_row(r[12]));
        const bool selected = lds8(r[14]) == r[12];
        kit_print(ctx, tm, 0x2000, selected ? kMarkerSelected : kMarkerOther, 0x06010C26);
        if (r[12] + 1 < kSettingsLineCount) branch_poll(ctx, tm);
    }
}

// The leave line: the settings saved through the firmware when they changed
// (with the notice once the number has reached 10000), then back to it.
void leave_settings(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    bool changed = false;
    // All fifteen longs are compared with no early exit, so the number of polls does not depend on
    // the data. The copy dates from the last entry without kReentryFlag, so changes made before a
    // flagged re-entry still count.
    for (u32 k = 0; k < 15; k++) {
        if (ld32(kSettingsBlock + 4 * k) != ld32(kSettingsCopy + 4 * k)) changed = true;
        if (k + 1 < 15) branch_poll(ctx, tm);
    }
    if (changed) {
        display_off();
        // Interrupt level 15 holds off maskable interrupts during the restore call; afterwards the
        // level goes to 0, not back to its earlier value.
        sh2_set_sr(ctx, sh2_sr(ctx) | 0xF0);
        polled_via(ctx, tm, ld32(service::kEepromRestore), 0x06010BB6);
        sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
        if (i32(ld32(kSettingsNumber)) >= i32(kNoticeFrom)) polled_call(ctx, tm, f_06010F14, 0x06010BCE);
    }
    // Both stores come before the exit call, since control may not come back from it; if it does,
    // the settings loop carries on.
    st32(kBootWord, 0);
    st8(kStartModeByte, 3);
    r[4] = 0xFFFFFFFF;
    polled_via(ctx, tm, ld32(service::kExitToFirmware), 0x06010BE2);
}
} // namespace

// Puts up the main menu's fixed texts. It runs before the menu loop and again after a selected
// page, because the loop does not redraw them.
void f_06011024(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06011024);
    push_regs(ctx, {14, 13, 12, 11});
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06017F2A, 0x06011034);
    image_rmw16(0x00, 0xFFFF, 0x8000);
    set_cursor(12, 24);
    kit_print(ctx, tm, 0x7000, 0x06026D8C, 0x0601104E);
    set_cursor(11, 25);
    kit_print(ctx, tm, 0x7000, 0x06026DA4, 0x0601105C);
    kit_print(ctx, tm, 0x2000, 0x06026DAC, 0x06011064);
    kit_print(ctx, tm, 0x7000, 0x06026DB8, 0x0601106C);
    set_cursor(9, 1);
    kit_print(ctx, tm, 0x4000, 0x06026DC0, 0x0601107A);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {11, 12, 13, 14});
    rts(ctx);
}

void f_060110C8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060110C8);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = kMainLines;
    r[10] = kCursorColumn;
    r[11] = kCursorRow;
    r[12] = kit::kStringPrinter; // called through r12
    r[13] = kMenuCursor;
    r[14] = 0;
    r[15] -= 4;
    polled_call(ctx, tm, f_060103C4, 0x060110E6);
    st32(kBootWord, 1);
    st8(kLayoutByte, 0);
    install_handlers(ctx, tm, 0x060110F6);
    polled_call(ctx, tm, f_06024860, 0x0601110E);
    polled_call(ctx, tm, f_06013A34, 0x06011112);
    unmask_vblanks(ctx, tm, 0x0601111E);
    sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
    offsets_to_zero();
    copy_data_block(ctx, tm);
    polled_call(ctx, tm, f_0601547E, 0x06011160);
    st32(kVdp2Commit, 1);
    polled_call(ctx, tm, f_06011024, 0x0601116A);
    st8(r[13], r[14]);
    for (;;) {
        set_cursor(24, 0);
        kit_print(ctx, tm, 0x7000, 0x06026DDC, 0x06011182);
        kit_print(ctx, tm, 0x5000, 0x06026DE8, 0x0601118A);
        for (r[9] = 0; r[9] < kMainLineCount; r[9]++) {
            const u32 line = r[8] + 12 * r[9];
            st32(r[15], line);
            st32(r[10], ld32(line));
            st32(r[11], ld32(line + 4));
            const u32 attribute = lds8(r[13]) == r[9] ? 0x2000 : 0x7000;
            kit_print(ctx, tm, attribute, ld32(line + 8), 0x060111B6);
            if (r[9] + 1 < kMainLineCount) branch_poll(ctx, tm);
        }
        const MenuKey key = menu_key();
        if (key == MenuKey::Next) {
            st8(r[13], ld8(r[13]) + 1);
            // 13 steps to 14 and wraps to 0, which keeps the cursor inside the table.
            if (lds8(r[13]) == kMainLineCount) st8(r[13], 0);
        } else if (key == MenuKey::Select) {
            const u32 target = branch_target(ld8(r[13]), kMainLineCount, kMainBranches, kMainBranchBase);
            if (target == kAllPagesTarget) {
                polled_call(ctx, tm, f_0601D354, 0x0601125A);
                polled_call(ctx, tm, f_06011024, 0x0601125E);
                st8(r[13], r[14]);
            } else if (target != 0) {
                const MainLine* found = nullptr;
                for (const MainLine& m : kMainTargets)
                    if (m.target == target) found = &m;
                // Nothing is popped before the jump: the target is a branch of this same menu and
                // runs on its stack frame.
                if (!found) return jump_via(ctx, target);
                // Return addresses follow the call sites, 6 bytes apart: target 0x06011282 gives
                // its four pages 0x06011286, 0x0601128C, 0x06011292 and 0x06011298, and the redraw
                // 0x0601129E.
                u32 ret = target + 4;
                for (const Page& p : found->pages) {
                    if (!p.address) break;
                    run_page(ctx, tm, p, ret);
                    ret += 6;
                }
                polled_call(ctx, tm, f_06011024, ret);
            }
        }
        main_marks(ctx, tm);
        polled_call(ctx, tm, f_0601547E, 0x06011228);
        branch_poll(ctx, tm);
    }
}

void f_06010808(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010808);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[8] = kSettingsLineCount;
    r[9] = kVdp2Base;
    r[10] = kSubChoice;
    r[11] = kInputBlock;
    r[13] = 0;
    r[14] = kMenuCursor;
    do
        polled_via(ctx, tm, ld32(service::kFieldQuery), 0x06010830);
    while (r[0] != 0);
    st32(kMenuClearedWord, 0);
    polled_call(ctx, tm, f_060103C4, 0x0601083E);
    st32(kBootWord, 1);
    install_handlers(ctx, tm, 0x0601084E);
    unmask_vblanks(ctx, tm, 0x06010866);
    sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
    if (ld32(kBoardClockSelect) != 1) {
        r[4] = 1;
        polled_via(ctx, tm, ld32(service::kClockChangeVector), 0x06010890);
    }
    polled_call(ctx, tm, f_06024860, 0x06010896);
    polled_call(ctx, tm, f_06013A34, 0x0601089A);
    polled_via(ctx, tm, ld32(service::kPageLeaveRom), 0x060108A2);
    copy_data_block(ctx, tm);
    offsets_to_zero();
    polled_call(ctx, tm, f_0601547E, 0x060108D0);
    st32(kVdp2Commit, 1);
    polled_call(ctx, tm, f_06010794, 0x060108DA);
    if (ld8(kReentryFlag) != 0) {
        st8(r[14], 8);
        st8(r[10], ld8(kStartModeByte));
        st8(kReentryFlag, 0);
    } else {
        st8(r[14], 9);
        st8(r[10], 0);
        r[4] = kSettingsCopy;
        r[5] = kSettingsBlock;
        r[6] = 15;
        polled_call(ctx, tm, f_06018C88, 0x06010906);
    }
    if ((ld16(kMenuSwitches) & kMoveBits) != 0) {
        set_cursor(26, ld8(kLayoutByte) != 0 ? 42 : 27);
        r[4] = 0x5000;
        r[5] = ld32(kSettingsNumber);
        polled_call(ctx, tm, f_06017716, 0x06010926);
        // Printing the number moved the column on by 8, so it is set back for the label on the
        // same row.
        st32(kCursorColumn, 10);
        kit_print(ctx, tm, 0x6000, kNumberLabel, 0x06010932);
    }
    polled_call(ctx, tm, f_0601547E, 0x06010936);
    st8(kPort2Shadow, ld8(kPort2Shadow) | kSoundReset);
    st8(kPdr2, ld8(kPort2Shadow));
    // The end and the start of the sub-list: entries are 8 bytes each, and the address of the
    // column word doubles as the end of the list.
    st32(r[15], kMenuColumn);
    st32(r[15] + 4, kSubChoices);
    for (;;) {
        for (r[12] = 0; r[12] < kSettingsLineCount; r[12]++) {
            set_cursor(exts16(ld16(kMenuColumn)), settings_row(r[12]));
            const u32 attribute = lds8(r[14]) == r[12] ? 0x2000 : 0x7000;
            kit_print(ctx, tm, attribute, ld32(kSettingsTexts + 4 * r[12]), 0x06010982);
            if (r[12] + 1 < kSettingsLineCount) branch_poll(ctx, tm);
        }
        kit_cursor_to(ctx, tm, 8, 0x06010992);
        const bool on_sub_list = lds8(r[14]) == kSubListLine;
        for (u32 entry = ld32(r[15] + 4), i = 0; entry < ld32(r[15]); entry += 8, i++) {
            // A choice of 0xFF sign-extends to a value no index here reaches, so no entry is
            // highlighted.
            r[4] = on_sub_list && i == lds8(r[10]) ? 0x2000 : 0x1000;
            r[5] = entry;
            polled_call(ctx, tm, f_06010DB2, on_sub_list ? 0x060109AE : 0x060109CA);
            if (entry + 8 < ld32(r[15])) branch_poll(ctx, tm);
        }
        const MenuKey key = menu_key();
        if (key == MenuKey::Next) {
            const u32 cursor = lds8(r[14]);
            if (cursor == 7 || cursor == kSubListLine) {
                if (cursor == 7) {
                    st8(r[14], kSubListLine);
                    st8(r[10], 0xFF);
                }
                polled_call(ctx, tm, f_06010EDC, cursor == 7 ? 0x06010A1A : 0x06010A2A);
                if (r[0] == 0) st8(r[14], ld8(r[14]) + 1);
            } else {
                st8(r[14], ld8(r[14]) + 1);
                if (lds8(r[14]) == kSettingsLineCount) st8(r[14], 0);
            }
        } else if (key == MenuKey::Select) {
            const u32 target = branch_target(ld8(r[14]), kSettingsLineCount, kSettingsBranches, kSettingsBranchBase);
            if (target == kSubListAction) {
                r[4] = lds8(r[10]);
                polled_via(ctx, tm, ld32(service::kStopNotice), 0x06010B74);
                polled_via(ctx, tm, ld32(service::kEntryChosen), 0x06010B7A);
            } else if (target == kLeaveLine) {
                leave_settings(ctx, tm);
            } else if (target != 0) {
                const SettingsLine* found = nullptr;
                for (const SettingsLine& s : kSettingsTargets)
                    if (s.target == target) found = &s;
                if (!found) return jump_via(ctx, target);
                if (found->display_off) display_off();
                // A target without display_off returns to +4 and +8; 0x06010B36 has the display
                // write in front, so its page returns to 0x06010B46 and the redraw to 0x06010B4A.
                run_page(ctx, tm, found->page, target + (found->display_off ? 16 : 4));
                polled_call(ctx, tm, f_06010794, target + (found->display_off ? 20 : 8));
            }
        }
        settings_marks(ctx, tm);
        polled_call(ctx, tm, f_0601547E, 0x06010C40);
        branch_poll(ctx, tm);
    }
}

} // namespace p_cabinet
