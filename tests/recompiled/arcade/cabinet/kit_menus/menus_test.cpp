// The two menus and the settings menu's pieces: the frame and its sub-list,
// one sub-list line, the step to the next entry, the notice page, and the
// drivers' passes with the switches, run until a stand-in for the field wait
// ends them after the passes a test asks for.
#include "recompiled/arcade/cabinet/pages/pages_memory.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kPrinter = 0x06017DF4, kPageSetup = 0x06017F2A, kHelp = 0x060182F0, kShiftRight = 0x0602670C;
constexpr u32 kWait = 0x0601547E;
constexpr u32 kSetInterruptEntry = 0x06001300, kMaskEntry = 0x06001304, kChangeMaskEntry = 0x06001308;
constexpr u32 kQueryEntry = 0x0600130C, kExitEntry = 0x06001310, kSaveEntry = 0x06001314, kStopEntry = 0x06001318;
constexpr u32 kChosenEntry = 0x0600131C, kLeaveRomEntry = 0x06001320;

// Thrown out of the field wait, since the drivers loop and would not return by themselves.
struct PassesDone {};
inline int g_waits = 0, g_waits_to_run = 0;
// Newly pressed switches for the pass that waits after k waits.
inline std::vector<u32> g_presses;
void field_wait(SH2Context& ctx) {
    recorder<kWait>(ctx);
    // The final wait throws before any switches are written, so n waits deliver n - 1 words. A
    // target of 0 is never met, because counting starts at 1.
    if (++g_waits == g_waits_to_run) throw PassesDone{};
    const size_t k = size_t(g_waits);
    // Entry 0 is never delivered: the first wait hands over g_presses[1]. Past the end of the list
    // a 0 is written, so a press lasts for one pass.
    put16(kMenuSwitches + kPressedOffset, k < g_presses.size() ? g_presses[k] : 0);
}

// The firmware's field query: nothing pending, so the drivers' waits on it end.
void field_query(SH2Context& ctx) {
    recorder<kQueryEntry>(ctx);
    // Set after the recorder, which leaves r0 alone, so the caller sees 0 as the answer.
    ctx.r[0] = 0;
}

class Menus : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_waits = 0;
        g_waits_to_run = 0;
        g_presses.clear();
        stand_in(kPageSetup, recorder<kPageSetup>);
        // The title the settings frame prints; the layout test recognises the call by this
        // address.
        put_bytes(0x06026B38, {'T', 0});
    }
    void TearDown() override {
        g_board.firmware.clear();
        KitTest::TearDown();
    }
    size_t calls_to(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
    // The driver's set-up with every service stood in.
    void driver_services() {
        put32(service::kSetInterrupt, kSetInterruptEntry);
        put32(service::kSetInterruptMask, kMaskEntry);
        put32(service::kChangeInterruptMask, kChangeMaskEntry);
        put32(service::kFieldQuery, kQueryEntry);
        put32(service::kExitToFirmware, kExitEntry);
        put32(service::kEepromRestore, kSaveEntry);
        put32(service::kStopNotice, kStopEntry);
        put32(service::kEntryChosen, kChosenEntry);
        put32(service::kClockChangeVector, kSetInterruptEntry);
        put32(kBoardClockSelect, 1);
        // Entries without a recorder of their own, such as the interrupt mask ones, are logged
        // under kQueryEntry. A count for that address therefore covers several services, not the
        // query alone.
        for (u32 a : {kSetInterruptEntry, kMaskEntry, kChangeMaskEntry, kQueryEntry, kExitEntry, kSaveEntry,
                      kStopEntry, kChosenEntry, kLeaveRomEntry})
            stand_in(a, a == kExitEntry ? recorder<kExitEntry>
                        : a == kSaveEntry ? recorder<kSaveEntry>
                        : a == kStopEntry ? recorder<kStopEntry>
                        : a == kChosenEntry ? recorder<kChosenEntry>
                        : a == kQueryEntry  ? field_query
                                            : recorder<kQueryEntry>);
        stand_in(kit::kDisplayReset, recorder<kit::kDisplayReset>);
        stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
        stand_in(kWait, field_wait);
        stand_in(kPrinter, cursor_recorder<kPrinter>);
        stand_in(kHelp, recorder<kHelp>);
        g_board.firmware.assign(0x80000, 0);
        for (u32 k = 0; k < 4; k++)
            g_board.firmware[service::kPageLeaveRom + k] = u8(kLeaveRomEntry >> (24 - 8 * k));
    }
    // Runs a driver until the field wait has been called n times.
    void passes(SH2Fn driver, int n) {
        // g_waits is not reset here, so a second driver run in one test needs SetUp first.
        g_waits_to_run = n;
        ctx.pr = kReturn;
        EXPECT_THROW(driver(ctx), PassesDone);
    }
    // The attribute each line text was last printed with.
    std::vector<u32> printed_with(u32 text) const {
        // Oldest first, so back() gives the attribute from the latest pass that printed the text.
        // It is empty if the text was never printed, and back() must not be used then.
        std::vector<u32> out;
        for (const Call& c : g_calls)
            if (c.at == kPrinter && c.r5 == text) out.push_back(c.r4);
        return out;
    }
};

TEST_F(Menus, the_sub_list_from_the_entry_codes) {
    struct Case {
        u32 codes;
        bool present[4];
    };
    // Each entry has four bits, the lowest first, and bit 3 of them means absent. 0x9080 reads 0,
    // 8, 0, 9 from the low end, so entries 0 and 2 are present and 1 and 3 are not.
    const Case cases[] = {{0x8888, {false, false, false, false}},
                          {0x0000, {true, true, true, true}},
                          {0x9080, {true, false, true, false}},
                          {0x7F7F, {false, true, false, true}}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.codes);
        for (u32 i = 0; i < 4; i++)
            put_longs(kSubChoices + 8 * i, {0x55, 0x66});
        put16(kSlotStates, c.codes);
        mark_saved();
        run(f_06010D44);
        expect_saved();
        for (u32 i = 0; i < 4; i++) {
            EXPECT_EQ(get32(kSubChoices + 8 * i), c.present[i] ? i : 0xFFFFFFFFu) << i;
            EXPECT_EQ(get32(kSubChoices + 8 * i + 4), c.present[i] ? kCartridgeSlotNames + 16 * i : 0x66u) << i;
        }
    }
}

TEST_F(Menus, the_settings_frame_by_layout) {
    stand_in(kHelp, recorder<kHelp>);
    stand_in(kPrinter, cursor_recorder<kPrinter>);
    // A table entry is four bytes, a column and row for layout 0 and then for layout 1. Entry 6
    // places the title, at 5,3 or 6,4, and entry 7 gives the menu column, 12 or 30.
    put_bytes(kLayoutTable + 4 * 6, {5, 3, 6, 4});
    put_bytes(kLayoutTable + 4 * 7, {12, 0, 30, 0});
    for (u32 layout : {0u, 1u}) {
        g_calls.clear();
        put8(kLayoutByte, layout);
        put16(kVdp2Image, 0x8001);
        run(f_06010794);
        EXPECT_EQ(get16(kMenuColumn), layout ? 30u : 12u);
        EXPECT_EQ(image(0), 0x8001u);
        ASSERT_EQ(g_calls.size(), 3u);
        EXPECT_EQ(g_calls[0].at, kPageSetup);
        EXPECT_EQ(g_calls[1].at, kHelp);
        EXPECT_EQ(g_calls[2], (Call{kPrinter, 0x4000, 0x06026B38, layout ? 6u : 5u, layout ? 4u : 3u}));
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(Menus, a_sub_list_line_frames_the_name) {
    struct Case {
        u32 layout, attribute, entry;
    };
    for (const Case& c : {Case{0, 0x2000, 0x06003000}, Case{0, 0x1000, 0x06003008}, Case{1, 0x1000, 0x06003000}}) {
        SetUp();
        SCOPED_TRACE(c.layout * 0x10000 + c.attribute);
        // Exactly sixteen bytes, the width of the name field, with a zero and a byte above 0x7F
        // inside to show that neither ends the name.
        put_bytes(0x06004000, {'A', 0, 'B', 0x90, 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N'});
        put_longs(0x06003000, {2, 0x06004000});
        put_longs(0x06003008, {0xFFFFFFFF, 0x06004000});
        put_bytes(kLayoutTable, {4, 0, 7, 0});
        cursor(3, 5, c.layout);
        ctx.r[4] = c.attribute;
        ctx.r[5] = c.entry;
        mark_saved();
        run(f_06010DB2);
        expect_saved();
        auto at = [&](u32 k) {
            // Layout 1 is turned on its side: the text runs down the map's rows, and cursor row 5
            // becomes map column 43 - 5 = 38.
            return c.layout ? get16(kTextMap + (3 + k) * 128 + (43 - 5) * 2) : cell(3 + k, 5);
        };
        const bool chosen = c.attribute == 0x2000;
        // The chosen line, attribute 0x2000, carries "->" in its first two cells and the others
        // carry blanks. The brackets at cells 3 and 20 keep 0x7000 either way.
        EXPECT_EQ(at(0), chosen ? 0x202Du : 0x20u);
        EXPECT_EQ(at(1), chosen ? 0x203Eu : 0x20u);
        EXPECT_EQ(at(2), 0x20u);
        EXPECT_EQ(at(3), 0x705Bu);
        if (c.entry == 0x06003000) {
            EXPECT_EQ(at(4), c.attribute | 'A');
            EXPECT_EQ(at(5), 0x20u); // a zero byte
            // 0x90 widens to 0xFFFFFF90 before the attribute is merged in, so the attribute bits
            // are lost in the result.
            EXPECT_EQ(at(7), 0xFF90u);  // sign-extended
            EXPECT_EQ(at(19), c.attribute | 'N');
        } else {
            // An entry marked 0xFFFFFFFF still gets its brackets, but its sixteen name cells are
            // blanked although its name pointer is valid.
            for (u32 k = 4; k < 20; k++)
                EXPECT_EQ(at(k), 0x20u) << k;
        }
        EXPECT_EQ(at(20), 0x705Du);
        EXPECT_EQ(get32(kCursorColumn), c.layout ? 7u : 4u);
        EXPECT_EQ(get32(kCursorRow), 6u);
    }
}

TEST_F(Menus, the_sub_choice_steps_over_absent_entries) {
    // Pairs of longs: entries 0 and 3 are present, 1 and 2 absent.
    put_longs(kSubChoices, {0, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0, 3, 0});
    struct Case {
        u32 from, to, r0;
    };
    // The step adds one before it looks, so 0xFF is the state before the first entry and wraps to
    // 0. r0 is 1 when an entry was found. From 3 the choice becomes 4, past the end, with r0 at 0,
    // and another step still moves it to 5.
    for (const Case& c : {Case{0xFF, 0, 1}, Case{0, 3, 1}, Case{3, 4, 0}, Case{4, 5, 0}}) {
        put8(kSubChoice, c.from);
        run(f_06010EDC);
        EXPECT_EQ(get8(kSubChoice), c.to) << c.from;
        EXPECT_EQ(ctx.r[0], c.r0) << c.from;
        EXPECT_EQ(ctx.r[6], kSubChoices);
    }
}

TEST_F(Menus, the_notice_waits_for_a_select_switch) {
    stand_in(kPrinter, cursor_recorder<kPrinter>);
    stand_in(0x0601839E, recorder<0x0601839E>);
    stand_in(kWait, field_wait);
    g_presses = {0, 0x0008, 0x0200};
    // An upper bound: if the notice did not end by itself, the hundredth wait would throw and fail
    // the test instead of looping on.
    g_waits_to_run = 100;
    put16(kTextMap + 200, 0x1234);
    mark_saved();
    run(f_06010F14);
    expect_saved();
    EXPECT_EQ(get16(kTextMap + 200), 0u);
    EXPECT_EQ(g_waits, 3); // the press in the second wait's pass ends it one wait later
    EXPECT_EQ(get32(kRunFlag), 0u);
    EXPECT_EQ(image(0) & 0x8000, 0x8000u);
    ASSERT_GE(g_calls.size(), 6u);
    EXPECT_EQ(g_calls[0], (Call{kPrinter, 0x2000, 0x06026B5C, 19, 2}));
    EXPECT_EQ(g_calls[3], (Call{kPrinter, 0x2000, 0x06026BA0, 7, 14}));
    EXPECT_EQ(g_calls[4], (Call{kPrinter, 0x7000, 0x06026BA8, 9, 14}));
    EXPECT_EQ(g_calls[5].at, 0x0601839Eu);
}

// The main menu: 14 lines from the image's table, one branch per line.
void put_main_menu() {
    // Each record is three longs: column, row and text. The text addresses are 0x10 apart, so a
    // test can tell by address which line was printed.
    for (u32 k = 0; k < 14; k++)
        put_longs(0x06026CE4 + 12 * k, {10, 4 + k, 0x06005000 + 0x10 * k});
    // Signed 16-bit offsets, for example 0xFEC4 is -316. Set-up clears work RAM, so the table has
    // to be planted again before each driver run.
    const u16 offsets[14] = {0xFEC4, 0xFED4, 0xFEE2, 0xFEF0, 0xFF10, 0xFF1E, 0xFF2C,
                             0xFF6E, 0xFF7C, 0xFF8A, 0xFF98, 0xFFA6, 0xFFB4, 0xFFC2};
    for (u32 k = 0; k < 14; k++)
        put16(0x06011394 + 2 * k, offsets[k]);
}

// The switch words each pass reads: after the start-up's waits, pass k
// finds presses[k - 1].
void press(int startup_waits, std::vector<u32> presses) {
    // The leading zeros keep the start-up waits from using up a press. With one such wait,
    // presses[0] lands at index 1, which is what the first wait delivers.
    g_presses.assign(size_t(startup_waits), 0);
    g_presses.insert(g_presses.end(), presses.begin(), presses.end());
}

TEST_F(Menus, the_main_menu_steps_and_runs_its_lines) {
    driver_services();
    put_main_menu();
    for (u32 a : {0x06011024u, 0x0601D354u, 0x0601E090u, 0x0601D618u, 0x0601D8B0u, 0x0601E4B0u})
        stand_in(a, a == 0x06011024 ? recorder<0x06011024> : recorder<0x0601D354>);
    // Three lines on, the four picture pages, then two bits at once.
    press(1, {0x0008, 0x0400, 0x0008, 0x0004, 0x0204});
    put8(kLayoutByte, 1);
    ctx.i = 15;
    passes(f_060110C8, 1 + 5);
    EXPECT_EQ(get8(kLayoutByte), 0u);
    EXPECT_EQ(get32(kBootWord), 1u);
    EXPECT_EQ(get32(kVdp2Commit), 1u);
    EXPECT_EQ(ctx.i, 0u);
    EXPECT_EQ(get8(kMenuCursor), 3u);
    EXPECT_EQ(calls_to(0x06011024), 2u); // before the loop and after the pages
    EXPECT_EQ(calls_to(0x0601D354), 4u); // the four pages, one stand-in
    EXPECT_EQ(printed_with(0x06005030).back(), 0x2000u);
    EXPECT_EQ(printed_with(0x06005020).back(), 0x7000u);
    // The last pass ends with fourteen marker prints and the wait, so size - 15 + k is the marker
    // of line k. It stands at column 10 - 3 = 7 and row 4 + k.
    const Call& marker = g_calls[g_calls.size() - 15 + 3];
    EXPECT_EQ(marker, (Call{kPrinter, 0x2000, kMarkerSelected, 7, 7}));
    EXPECT_EQ(g_calls[g_calls.size() - 15 + 2], (Call{kPrinter, 0x2000, kMarkerOther, 7, 6}));
}

TEST_F(Menus, the_main_menu_wraps_and_the_all_pages_line_goes_back_to_line_0) {
    driver_services();
    put_main_menu();
    stand_in(0x06011024, recorder<0x06011024>);
    stand_in(0x0601D354, recorder<0x0601D354>);
    press(1, std::vector<u32>(14, 0x0008));
    passes(f_060110C8, 1 + 14);
    EXPECT_EQ(get8(kMenuCursor), 0u);
    EXPECT_EQ(printed_with(0x060050D0).back(), 0x2000u); // line 13 in the pass before the wrap
    EXPECT_EQ(calls_to(0x0601D354), 0u);

    SetUp();
    driver_services();
    put_main_menu();
    stand_in(0x06011024, recorder<0x06011024>);
    stand_in(0x0601D354, recorder<0x0601D354>);
    stand_in(0x0601ED38, recorder<0x0601ED38>);
    press(1, {0x0008, 0x0004});
    passes(f_060110C8, 1 + 2);
    EXPECT_EQ(calls_to(0x0601D354), 0u); // line 1 is one page
    EXPECT_EQ(calls_to(0x0601ED38), 1u);
    EXPECT_EQ(get8(kMenuCursor), 1u);
    SetUp();
    driver_services();
    put_main_menu();
    stand_in(0x06011024, recorder<0x06011024>);
    stand_in(0x0601D354, recorder<0x0601D354>);
    press(1, {0x0200});
    passes(f_060110C8, 1 + 1);
    EXPECT_EQ(calls_to(0x0601D354), 1u);
    EXPECT_EQ(get8(kMenuCursor), 0u);
}

class SettingsMenu : public Menus {
  protected:
    void SetUp() override {
        Menus::SetUp();
        driver_services();
        // The frame and the sub-list line have their own tests above; here their calls are merely
        // recorded, which keeps their prints out of g_calls.
        stand_in(0x06010794, recorder<0x06010794>);
        stand_in(0x06010DB2, recorder<0x06010DB2>);
        stand_in(kit::kLongCopy, recorder<kit::kLongCopy>);
        for (u32 k = 0; k < 10; k++) {
            put32(0x06026AFC + 4 * k, 0x06005000 + 0x10 * k);
            put8(0x06026B24 + k, 5 + k);
        }
        put16(kMenuColumn, 12);
        // The four sub-list entries start absent; a test that needs one has to fill it in.
        put_longs(kSubChoices, {0xFFFFFFFF, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0});
    }
    std::vector<u32> sub_list_attributes() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            if (c.at == 0x06010DB2) out.push_back(c.r4);
        return out;
    }
};

TEST_F(SettingsMenu, a_fresh_entry_starts_on_line_9_and_takes_the_copy) {
    press(2, {0x0008});
    passes(f_06010808, 2 + 1);
    EXPECT_EQ(get8(kMenuCursor), 0u);
    EXPECT_EQ(get8(kSubChoice), 0u);
    ASSERT_EQ(calls_to(kit::kLongCopy), 1u);
    for (const Call& c : g_calls)
        if (c.at == kit::kLongCopy) {
            // Fifteen longs, 60 bytes, go from the settings block to the copy that the leave line
            // later compares. r7 is matched with itself, so its value does not count.
            EXPECT_EQ(c, (Call{kit::kLongCopy, kSettingsCopy, kSettingsBlock, 15, c.r7}));
        }
    EXPECT_EQ(get8(kPort2Shadow) & 0x10, 0x10u);
    EXPECT_EQ(get32(kBootWord), 1u);
    EXPECT_EQ(ctx.i, 0u);
    EXPECT_EQ(sub_list_attributes(), (std::vector<u32>(4, 0x1000)));
}

TEST_F(SettingsMenu, a_re_entry_starts_on_the_sub_list_with_the_handed_over_choice) {
    // With the flag set, the driver takes its sub-choice from the start mode byte and leaves the
    // settings copy as it was. The flag is used up, so the next entry counts as fresh.
    put8(kReentryFlag, 1);
    put8(kStartModeByte, 2);
    passes(f_06010808, 2 + 1);
    EXPECT_EQ(get8(kMenuCursor), 8u);
    EXPECT_EQ(get8(kSubChoice), 2u);
    EXPECT_EQ(get8(kReentryFlag), 0u);
    EXPECT_EQ(calls_to(kit::kLongCopy), 0u);
    EXPECT_EQ(sub_list_attributes(), (std::vector<u32>{0x1000, 0x1000, 0x2000, 0x1000}));
}

TEST_F(SettingsMenu, with_no_entry_present_line_8_is_passed_over) {
    // 9 -> 0, then on to 7, then past the empty sub-list to 9.
    press(2, std::vector<u32>(9, 0x0008));
    passes(f_06010808, 2 + 9);
    EXPECT_EQ(get8(kMenuCursor), 9u);
    // 4 is the past-the-end value the step routine leaves when it finds no further entry.
    EXPECT_EQ(get8(kSubChoice), 4u);
}

TEST_F(SettingsMenu, the_leave_line_saves_only_changed_settings) {
    struct Case {
        bool changed;
        u32 number;
        size_t saves, notices;
    };
    // A save needs a difference between block and copy, and the notice needs a number of 10000 or
    // more as well: 9999 saves quietly, 10000 does both, and 20000 without a change does neither.
    for (const Case& c : {Case{false, 20000, 0, 0}, Case{true, 9999, 1, 0}, Case{true, 10000, 1, 1}}) {
        SetUp();
        SCOPED_TRACE(c.number + c.changed);
        stand_in(0x06010F14, recorder<0x06010F14>);
        for (u32 k = 0; k < 10; k++)
            put16(0x06010C48 + 2 * k, 0xFF38); // every line is the leave line
        for (u32 k = 0; k < 15; k++) {
            put32(kSettingsBlock + 4 * k, 0x100 + k);
            put32(kSettingsCopy + 4 * k, 0x100 + k);
        }
        put32(kSettingsNumber, c.number);
        // Keeps the second long of the copy in step with the number, so that the number alone does
        // not count as a change.
        put32(kSettingsCopy + 4, c.number);
        // Offset 56 is long 14, the last of the fifteen, so the comparison has to reach the end of
        // the block to notice it.
        if (c.changed) put32(kSettingsCopy + 56, 0);
        press(2, {0x0004});
        passes(f_06010808, 2 + 1);
        EXPECT_EQ(calls_to(kSaveEntry), c.saves);
        EXPECT_EQ(calls_to(0x06010F14), c.notices);
        ASSERT_EQ(calls_to(kExitEntry), 1u);
        for (const Call& call : g_calls)
            if (call.at == kExitEntry) {
                EXPECT_EQ(call.r4, 0xFFFFFFFFu);
            }
        EXPECT_EQ(get32(kBootWord), 0u);
        EXPECT_EQ(get8(kStartModeByte), 3u);
        EXPECT_EQ(ctx.i, 0u);
    }
}

} // namespace
} // namespace kit_test
