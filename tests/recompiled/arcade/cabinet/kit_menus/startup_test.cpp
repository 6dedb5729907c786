// The start-up side of the cabinet program: the entry check, the two
// start-ups, the entry status list with its notice, the notice pages, and
// the rotation-screen and plane tasks of the picture sequence.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kSelectEntry = 0x06001700, kPromptCheck = 0x06001704;
constexpr u32 kSetInterruptEntry = 0x06001300, kMaskEntry = 0x06001304, kChangeMaskEntry = 0x06001308;
constexpr u32 kHeaderReader = 0x06012C9A, kTypeCheck = 0x06012F34, kConfigCheck = 0x06012FB0, kNameStep = 0x06013034;
constexpr u32 kWait = 0x0601547E, kPrinter = 0x06017DF4, kPageSetup = 0x06017F2A;
// One task record and the work block it points to. The block's data starts 8 bytes in, which is
// why fields are read at kWork + 8 + n.
constexpr u32 kTask = 0x06033608, kWork = 0x06050000;

size_t count(u32 at) {
    size_t n = 0;
    for (const Call& c : g_calls)
        n += c.at == at;
    return n;
}
std::vector<u32> order() {
    std::vector<u32> at;
    for (const Call& c : g_calls)
        at.push_back(c.at);
    return at;
}

// The entry check's callees: per entry the code its header reader, type
// check and configuration check would store (0 = passes).
inline u32 g_reader_code[4], g_type_code[4], g_config_code[4];
// Leaves values that depend on the entry, 0x100 + k and 0x20 + k, so the test can tell that each
// header was copied before the next read replaced it. The status byte is written only for a
// failure; on a pass it keeps what the caller put there.
void header_reader(SH2Context& ctx) {
    recorder<kHeaderReader>(ctx);
    const u32 k = ctx.r[4];
    put16(kCartridgeHeaderBlock + 0xF40, 0x100 + k);
    put8(kCartridgeHeaderBlock + 0xF47, 0x20 + k);
    if (g_reader_code[k]) put8(kCartridgeSlotStatus, g_reader_code[k]);
}
inline u32 g_entry = 0;
void type_check(SH2Context& ctx) {
    recorder<kTypeCheck>(ctx);
    if (g_type_code[g_entry]) put8(kCartridgeSlotStatus, g_type_code[g_entry]);
}
void config_check(SH2Context& ctx) {
    recorder<kConfigCheck>(ctx);
    if (g_config_code[g_entry]) put8(kCartridgeSlotStatus, g_config_code[g_entry]);
}
// Moves g_entry on to the next entry. The entry check has to reach this step for failed entries
// too, or the later codes would be read from the wrong column.
void name_step(SH2Context& ctx) {
    recorder<kNameStep>(ctx);
    g_entry = ctx.r[4] + 1;
}

class Startup : public KitTest {
  protected:
    // The prompt check is reached through a pointer in the firmware image, stored high byte first:
    // 0x06001704 becomes 06 00 17 04. The rest of the 0x80000 bytes stays zero.
    void SetUp() override {
        KitTest::SetUp();
        g_board.firmware.assign(0x80000, 0);
        for (u32 k = 0; k < 4; k++)
            g_board.firmware[service::kPromptCheckRom + k] = u8(kPromptCheck >> (24 - 8 * k));
    }
    // g_board outlives the test, so the image is emptied for the tests that follow.
    void TearDown() override {
        g_board.firmware.clear();
        KitTest::TearDown();
    }
};

// The code of entry k lands in bits 4k to 4k + 3. In the last case entry 0 fails its type check
// with 13, entry 2 its configuration with 11 and entry 3 its header with 15, while entry 1 passes,
// which packs to 0xFB0D. Just entries 1 and 2 get as far as the configuration check, so configs is
// 2.
TEST_F(Startup, the_entry_check_codes_each_entry_in_its_nibble) {
    struct Case {
        const char* name;
        u32 reader[4], type[4], config[4];
        u32 codes;
        size_t configs;
    };
    const Case cases[] = {
        {"all pass", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0x0000, 4},
        {"entry 2 without a header", {0, 0, 15, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0x0F00, 3},
        {"a failed type check skips the configuration", {0, 0, 0, 0}, {0, 10, 0, 0}, {0, 11, 0, 11}, 0xB0A0, 3},
        {"entry 3 in the sign nibble", {0, 0, 0, 15}, {13, 0, 0, 0}, {0, 0, 11, 0}, 0xFB0D, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        std::copy(std::begin(c.reader), std::end(c.reader), g_reader_code);
        std::copy(std::begin(c.type), std::end(c.type), g_type_code);
        std::copy(std::begin(c.config), std::end(c.config), g_config_code);
        // A finished case leaves this at 4, one past the end of the code tables.
        g_entry = 0;
        put32(service::kSelectEntry, kSelectEntry);
        stand_in(kSelectEntry, recorder<kSelectEntry>);
        stand_in(kHeaderReader, header_reader);
        stand_in(kTypeCheck, type_check);
        stand_in(kConfigCheck, config_check);
        stand_in(kNameStep, name_step);
        // Old contents in both words show that the check rebuilds them and does not merge into
        // them.
        put16(kSlotStates, 0x1234);
        put16(kCartridgeHeaderKinds, 0x5678);
        put8(kEntryPortByte, 0xA7);
        // An old failure code. Unless the check clears it, entries that pass would come out as 9.
        put8(kCartridgeSlotStatus, 9);
        mark_saved();
        run(f_0601270C);
        expect_saved();
        EXPECT_EQ(get16(kSlotStates), c.codes);
        EXPECT_EQ(get16(kCartridgeHeaderKinds), 0u); // the reader stand-in records no mode
        EXPECT_EQ(count(kConfigCheck), c.configs);
        // The header word and the game byte are copied for each of the four entries, including
        // those that failed.
        for (u32 k = 0; k < 4; k++) {
            EXPECT_EQ(get16(kEntryHeaderWords + 2 * k), 0x100 + k);
            EXPECT_EQ(get8(kEntryGameBytes + k), 0x20 + k);
        }
        std::vector<u32> selects;
        for (const Call& call : g_calls)
            if (call.at == kSelectEntry) {
                EXPECT_EQ(call.r4, 0u);
                selects.push_back(call.r5);
            }
        // The port byte keeps its upper six bits and takes the entry in the lower two, so 0xA7
        // gives 0xA4 for entry 0 and 0xA7 for entry 3.
        EXPECT_EQ(selects, (std::vector<u32>{0xA4, 0xA5, 0xA6, 0xA7}));
        EXPECT_EQ(count(kNameStep), 4u);
    }
}

class StartupSequence : public Startup {
  protected:
    // The interrupt services are called through pointer words, so each word has to lead to a
    // recorder. The status list, the notice page and 0x06012880 are replaced too, which keeps
    // their own calls out of g_calls.
    void SetUp() override {
        Startup::SetUp();
        put32(service::kSetInterrupt, kSetInterruptEntry);
        put32(service::kSetInterruptMask, kMaskEntry);
        put32(service::kChangeInterruptMask, kChangeMaskEntry);
        stand_in(kSetInterruptEntry, recorder<kSetInterruptEntry>);
        stand_in(kMaskEntry, recorder<kMaskEntry>);
        stand_in(kChangeMaskEntry, recorder<kChangeMaskEntry>);
        stand_in(kit::kDisplayReset, recorder<kit::kDisplayReset>);
        stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
        stand_in(kWait, recorder<kWait>);
        stand_in(0x06013078, recorder<0x06013078>);
        stand_in(0x06012880, recorder<0x06012880>);
        stand_in(0x060129FE, recorder<0x060129FE>);
        stand_in(kPrinter, cursor_recorder<kPrinter>);
        // Two layout entries of four bytes, each starting with column and row. The header lines
        // are expected at (4, 6) and (5, 7).
        put_bytes(kLayoutTable + 8, {4, 6, 0, 0, 5, 7, 0, 0});
    }
};

TEST_F(StartupSequence, the_full_start_up_shows_the_list_the_notices_and_the_header) {
    // Only bits 12 to 15 of the area word decide whether 0x06012880 runs: 0x00001000 and
    // 0xFFFF1FFF both hold 1 there, and 0x00002000 holds 2.
    for (u32 area : {0x00001000u, 0x00002000u, 0xFFFF1FFFu}) {
        SetUp();
        SCOPED_TRACE(area);
        put32(kBoardAreaWord, area);
        // A used text cell, a set image word and a raised interrupt mask: the start-up has to
        // bring all three back to 0.
        put16(kTextMap + 300, 0x7777);
        put16(kVdp2Image + 0x114, 0xFF00);
        ctx.i = 15;
        mark_saved();
        run(f_0601258C);
        expect_saved();
        EXPECT_EQ(ctx.i, 0u);
        EXPECT_EQ(get32(kVdp2Commit), 1u);
        EXPECT_EQ(get32(kEntryWord), 1u);
        EXPECT_EQ(count(0x06012880), (area >> 12 & 0xF) == 1 ? 1u : 0u);
        EXPECT_EQ(count(0x060129FE), 1u);
        // One wait closes the start-up after the two header lines, and the other 21 come before
        // them.
        EXPECT_EQ(count(kWait), 1u + 20 + 1);
        EXPECT_EQ(g_calls.back().at, kWait);
        // The lines are found from the end of the list because the number of earlier calls depends
        // on the area.
        EXPECT_EQ(g_calls[g_calls.size() - 3], (Call{kPrinter, 0x7000, 0x060272C0, 4, 6}));
        EXPECT_EQ(g_calls[g_calls.size() - 2], (Call{kPrinter, 0x7000, 0x060272D4, 5, 7}));
        EXPECT_EQ(get16(kTextMap + 300), 0u);
        EXPECT_EQ(image(0x114), 0u);
        EXPECT_EQ(image(0) & 0x8000, 0x8000u);
        EXPECT_EQ(g_calls[3].at, kChangeMaskEntry);
    }
}

// Unlike the full start-up, this one leaves kEntryWord as it finds it and makes no call to
// kChangeMaskEntry. The whole order is pinned, with the status list last. The mask argument
// 0xFFFFFFFC has every bit but the lowest two set.
TEST_F(StartupSequence, the_short_start_up_ends_in_the_status_list) {
    put32(kEntryWord, 7);
    run(f_06012674);
    EXPECT_EQ(order(), (std::vector<u32>{kSetInterruptEntry, kSetInterruptEntry, kMaskEntry, kit::kDisplayReset,
                                         kit::kVdp1Setup, kWait, 0x06013078}));
    EXPECT_EQ(g_calls[2].r4, 0xFFFFFFFCu);
    EXPECT_EQ(get32(kEntryWord), 7u);
    EXPECT_EQ(ctx.r[15], kStack);
}

// The status list with a field wait that presses the notice switch after n waits.
inline int g_waits = 0, g_press_after = -1;
// The press appears during the chosen wait, so the code under test can first see it when that wait
// returns. The count starts at 1, so a g_press_after of -1 means no press.
void status_wait(SH2Context& ctx) {
    recorder<kWait>(ctx);
    if (++g_waits == g_press_after) put16(kMenuSwitches + kPressedOffset, 0x0400);
}
inline u32 g_prompt_answer = 0;
// The answer goes back in r0; the status list is expected to show the notice when it is 0.
void prompt_check(SH2Context& ctx) {
    recorder<kPromptCheck>(ctx);
    ctx.r[0] = g_prompt_answer;
}

TEST_F(Startup, the_status_list_shows_the_entries_with_shown_codes) {
    struct Case {
        u32 codes, prompt;
        std::vector<u32> entries; // shown, in order
    };
    // Codes are read one nibble per entry from the low end. 0x0B2F gives entry 0 code 15, which is
    // not listed, and entries 1 to 3 the codes 2, 11 and 0, which are. 0xF3A5 holds 5, 10, 3 and
    // 15, so nothing is listed. 0xD000 lists all four entries, and its prompt answer of 0 brings
    // up the notice.
    const Case cases[] = {{0xF3A5, 1, {}}, {0x0B2F, 1, {1, 2, 3}}, {0xD000, 0, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.codes);
        g_waits = 0;
        g_press_after = -1;
        g_prompt_answer = c.prompt;
        stand_in(kPageSetup, recorder<kPageSetup>);
        stand_in(kWait, status_wait);
        stand_in(kPrinter, cursor_recorder<kPrinter>);
        stand_in(kPromptCheck, prompt_check);
        put16(kSlotStates, c.codes);
        // This is the 16-byte name of entry 1, with a 0 at index 3 and 0x90 at index 4 to show how
        // such bytes are drawn.
        for (u32 k = 0; k < 16; k++)
            put8(kCartridgeSlotNames + 16 + k, k == 3 ? 0 : (k == 4 ? 0x90 : 'A' + k));
        // The first table byte of each code is the code itself, so its message starts at
        // 0x06026FA4 + 114 * code, which for code 11 is 1254 bytes in.
        for (u32 code = 0; code < 16; code++)
            put_bytes(0x0602725F + 2 * code, {u8(code), 0x45});
        put32(kFirmwareStatusWord, 0x0200);
        // Four entries take 30 + 4 * 40 + 120 = 310 pauses, so the press comes in wait 312, after
        // the list has finished.
        if (c.prompt == 0) g_press_after = 30 + 4 * 40 + 120 + 2;
        mark_saved();
        run(f_06013078);
        expect_saved();
        std::vector<u32> labels, messages;
        for (const Call& call : g_calls) {
            if (call.at == kPrinter && call.r5 == 0x0602743C) labels.push_back(call.r7);
            // The message lines carry the palette of the code's table entry.
            if (call.at == kPrinter && call.r4 == 0x5000) messages.push_back(call.r5);
        }
        EXPECT_EQ(labels.size(), c.entries.size());
        EXPECT_EQ(messages.size(), 3 * c.entries.size());
        // The list waits 30 fields in any case, 40 more for each shown entry, and 120 at the end
        // only if something was shown. Three entries make 30 + 120 + 120 = 270.
        const int pauses = 30 + 40 * int(c.entries.size()) + (c.entries.empty() ? 0 : 120);
        const int notice = c.prompt == 0 ? 3 : 0;
        EXPECT_EQ(count(kWait), size_t(pauses + notice + 1));
        EXPECT_EQ(get32(kFirmwareStatusWord), 0x0200u);
        // A shown entry prints one label and three message lines, and the notice adds four prints
        // of its own.
        EXPECT_EQ(count(kPrinter), c.entries.size() * 4 + (c.prompt == 0 ? 4 : 0));
        if (c.codes == 0x0B2F) {
            // Entry 1 (code 2) on row 2 then its message; entry 2 (code 11) from
            // row 4; entry 3 (code 0) from row 6.
            EXPECT_EQ(labels, (std::vector<u32>{2, 4, 6}));
            EXPECT_EQ(messages[0], 0x06026FA4u + 114 * 2);
            EXPECT_EQ(messages[3], 0x06026FA4u + 114 * 11);
            // The number behind the # sign counts from 1, so entry 1 is shown as 2. The name fills
            // 16 cells from column 12, which puts the closing bracket in column 28.
            EXPECT_EQ(cell(8, 2), 0x3023u);
            EXPECT_EQ(cell(9, 2), 0x3032u);
            EXPECT_EQ(cell(11, 2), 0x705Bu);
            EXPECT_EQ(cell(12, 2), 0x5041u);
            EXPECT_EQ(cell(15, 2), 0x7020u);  // a zero name byte
            EXPECT_EQ(cell(16, 2), 0xFF90u);  // sign-extended
            EXPECT_EQ(cell(28, 2), 0x705Du);
            EXPECT_EQ(cell(9, 4), 0x3033u);
        }
        if (c.prompt == 0) {
            EXPECT_EQ(get32(kRunFlag), 0u);
        }
    }
}

TEST_F(Startup, a_notice_page_prints_at_its_layout_rows_and_runs_until_a_task_ends_it) {
    for (u32 layout : {0u, 1u}) {
        SetUp();
        SCOPED_TRACE(layout);
        stand_in(kPageSetup, recorder<kPageSetup>);
        stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
        stand_in(kit::kTaskPoolInit, recorder<kit::kTaskPoolInit>);
        stand_in(kit::kStartTasks, recorder<kit::kStartTasks>);
        stand_in(kPrinter, cursor_recorder<kPrinter>);
        stand_in(0x060184B8, recorder<0x060184B8>);
        stand_in(kit::kFrameCommands, recorder<kit::kFrameCommands>);
        stand_in(0x06013AC4, recorder<0x06013AC4>);
        stand_in(kWait, recorder<kWait>);
        // A lambda without captures can still use a static counter. It is reset here because both
        // layouts pass through this code.
        static int passes;
        passes = 0;
        stand_in(kit::kTaskScheduler, [](SH2Context& c) {
            recorder<kit::kTaskScheduler>(c);
            // Clears the run flag in the third pass, as a task would. The page still waits once
            // more before it returns, so the scheduler and the wait are both counted three times.
            if (++passes == 3) put32(kRunFlag, 0);
        });
        put8(kLayoutByte, layout);
        // The table holds six rows for each layout. With 10 + k in byte k, layout 0 prints on rows
        // 10 to 15 and layout 1 on rows 16 to 21.
        for (u32 k = 0; k < 12; k++)
            put8(0x0602729F + k, 10 + k);
        mark_saved();
        run(f_060129FE);
        expect_saved();
        std::vector<u32> rows;
        for (const Call& c : g_calls)
            if (c.at == kPrinter) {
                EXPECT_EQ(c.r6, 3u);
                rows.push_back(c.r7);
            }
        const u32 first = layout ? 16 : 10;
        EXPECT_EQ(rows, (std::vector<u32>{first, first + 1, first + 2, first + 3, first + 4, first + 5}));
        EXPECT_EQ(count(kit::kTaskScheduler), 3u);
        EXPECT_EQ(count(kWait), 3u);
        EXPECT_EQ(g_calls.back().at, kWait);
        EXPECT_EQ(image(0x114), 0xFF00u);
        EXPECT_EQ(image(0xF6), 0x0606u);
        EXPECT_EQ(get32(kPoolStart + 4), 0x0009E560u);
        for (const Call& c : g_calls)
            if (c.at == kit::kStartTasks) {
                EXPECT_EQ(c.r4, 0x06026F90u);
            }
    }
}

// Task handlers of the picture sequence run pass by pass on one task.
class SequenceTasks : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // The third long points to the work block. The state byte at +16 starts at 0.
        put_longs(kTask, {0, 0, kWork, 0, 0, 0, 0, 0});
        put32(kRotationTable, 0x060386A4);
        for (u32 k = 0; k < 0x1000; k++)
            put16(kSines + 2 * k, k); // a made-up sine table: entry k holds k
    }
    // r4 is loaded for every pass, as task code is free to change it. A failed ASSERT in here
    // leaves only this helper, and the calling test goes on.
    void pass(SH2Fn fn) {
        ctx.r[4] = kTask;
        run(fn);
        ASSERT_EQ(ctx.r[15], kStack);
    }
    u32 state() const { return get8(kTask + 16); }
};

// The checks sit at the passes where the state byte changes: 330 passes of waiting, 60 of spin, 2
// of hold and 32 of flash, then an idle state.
TEST_F(SequenceTasks, the_rotation_screen_waits_spins_holds_and_flashes) {
    stand_in(0x06016B40, recorder<0x06016B40>);
    stand_in(0x060170AC, recorder<0x060170AC>);
    stand_in(0x060170DC, recorder<0x060170DC>);
    stand_in(kPrinter, cursor_recorder<kPrinter>);
    // The handler writes into the child's work block, so the child needs a block address at +8
    // before it is returned in r0.
    stand_in(kit::kChildWithBlock, [](SH2Context& c) {
        recorder<kit::kChildWithBlock>(c);
        put32(0x06033648 + 8, 0x06050200);
        c.r[0] = 0x06033648;
    });
    stand_in(kit::kEndDeeperTasks, recorder<kit::kEndDeeperTasks>);
    for (int k = 0; k < 330; k++)
        pass(f_06011CD8);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(get32(kScreenLists + 4), 15u);
    EXPECT_EQ(count(0x06016B40), 0u);
    pass(f_06011CD8);
    EXPECT_EQ(state(), 3u);
    // Comparing r5 to r7 with themselves leaves only the address and r4 under test.
    EXPECT_EQ(g_calls[0], (Call{0x06016B40, 0x06026E20, g_calls[0].r5, g_calls[0].r6, g_calls[0].r7}));
    EXPECT_EQ(g_calls[2], (Call{0x060170DC, 0, 0x25E40000, 0x25E40000, 0x25E40000}));
    EXPECT_EQ(g_calls[3].r5, 0x0602525Cu);
    EXPECT_EQ(get32(0x06050200 + 28), u32(-6));
    // Each spin pass adds 1092 to the angle. Sixty passes make 65520, which is 16 short of a full
    // turn of 65536.
    EXPECT_EQ(get16(kWork + 8 + 16), 1092u);
    for (int k = 1; k < 60; k++)
        pass(f_06011CD8);
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(get16(kWork + 8 + 16), 65520u);
    EXPECT_EQ(get32(kWork + 8 + 88), 65520u);
    pass(f_06011CD8);
    pass(f_06011CD8);
    EXPECT_EQ(state(), 5u);
    // Angle 0 at the final scale: cosine entry 0x400 (made up as 0x400).
    const u32 k = 65520 >> 8;
    // The scale 65520 >> 8 is 255 and 0x400 >> 7 is 8, so this entry is 8 * 255 = 2040. The sine
    // entry for angle 0 holds 0, which makes the next one 0.
    EXPECT_EQ(get32(0x060386A4 + 0x1C), (0x400u >> 7) * k);
    EXPECT_EQ(get32(0x060386A4 + 0x20), 0u);
    EXPECT_EQ(count(kPrinter), 1u);
    for (const Call& c : g_calls)
        if (c.at == kPrinter) {
            EXPECT_EQ(c, (Call{kPrinter, 0x7000, 0x06026E94, 32, 22}));
        }
    pass(f_06011CD8);
    // The flash starts at the sine of 0x3E00: entry 0x3E0, >> 7.
    EXPECT_EQ(image(0x114), 0x3E0u >> 7);
    // The image word is 992 >> 7 = 7, and 7 >> 3 brings the list value to 0.
    EXPECT_EQ(get32(kScreenLists + 4), (0x3E0u >> 7) >> 3);
    for (int n = 1; n < 32; n++)
        pass(f_06011CD8);
    EXPECT_EQ(state(), 6u);
    EXPECT_EQ(image(0x114), 0u);
    ASSERT_EQ(count(kit::kEndDeeperTasks), 1u);
    EXPECT_EQ(g_calls.back().r4, 8u);
    // State 6 is idle, so one more pass must not end the deeper tasks a second time.
    pass(f_06011CD8);
    EXPECT_EQ(count(kit::kEndDeeperTasks), 1u);
}

// A zoom routine that records its zooms from the stack.
struct Zoom {
    u32 x, y, horizontal, vertical;
};
inline std::vector<Zoom> g_zooms;
void zoom_routine(SH2Context& ctx) {
    // The two zooms are passed on the stack, so they are read from r15 on entry, before the caller
    // drops them.
    g_zooms.push_back({ctx.r[4], ctx.r[5], get32(ctx.r[15]), get32(ctx.r[15] + 4)});
    rts(ctx);
}

TEST_F(SequenceTasks, the_plane_tasks_shrink_their_planes_and_switch_them_off) {
    struct Case {
        SH2Fn fn;
        u32 layout, wait, zoom_fn, list_fn, map_fn, list, floor, end_zoom, x, y, vertical_factor, plane;
    };
    // Both tasks take one set-up pass, their wait and then 90 passes that zoom once each. The
    // third row repeats the second task in layout 1, where y is 176 instead of 112 and the
    // vertical zoom is four times the horizontal: 4 * 78848 = 315392.
    const Case cases[] = {
        {f_06012170, 0, 180, 0x060168E0, 0x0601578C, 0x060164EA, 0x060333F4, 10, 94720, 0, 112, 1, 0},
        {f_0601234A, 0, 240, 0x06016970, 0x06015B1A, 0x0601660C, 0x06033400, 8, 78848, 351, 112, 1, 1},
        {f_0601234A, 1, 240, 0x06016970, 0x06015B1A, 0x0601660C, 0x06033400, 8, 78848, 351, 176, 4, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.wait + c.layout);
        g_zooms.clear();
        put8(kLayoutByte, c.layout);
        put16(kVdp2Image + 0x114, 0xFF00);
        stand_in(c.zoom_fn, zoom_routine);
        stand_in(c.list_fn, recorder<0x0601578C>);
        stand_in(c.map_fn, recorder<0x060164EA>);
        stand_in(0x06016A2C, recorder<0x06016A2C>);
        for (u32 k = 0; k < 1 + c.wait; k++) {
            // No frames run here, so the counter is moved on by hand before each pass.
            put32(kFrameCounter, k);
            pass(c.fn);
        }
        EXPECT_EQ(state(), 2u);
        // The second task clears this word in layout 1 and leaves it at 0xFF00 in layout 0. The
        // first task clears it in the layout tested.
        EXPECT_EQ(image(0x114), c.plane == 0 || c.layout ? 0u : 0xFF00u);
        EXPECT_EQ(get32(c.list), 45u);
        std::vector<u32> keys;
        for (u32 k = 0; k < 90; k++) {
            put32(kFrameCounter, k);
            pass(c.fn);
            keys.push_back(get32(c.list + 4));
        }
        EXPECT_EQ(state(), 4u);
        EXPECT_EQ(get32(kWork + 8 + 80), c.end_zoom);
        // From 45 the list value is down at its floor, 10 or 8, on pass 60 and up at 31 on pass
        // 90.
        EXPECT_EQ(keys[59], c.floor);
        EXPECT_EQ(keys[89], 31u);
        ASSERT_EQ(g_zooms.size(), 90u);
        EXPECT_EQ(g_zooms.back().x, c.x);
        EXPECT_EQ(g_zooms.back().y, c.y);
        EXPECT_EQ(g_zooms.back().horizontal, c.end_zoom);
        EXPECT_EQ(g_zooms.back().vertical, c.vertical_factor * c.end_zoom);
        // The switch-off comes exactly once, as the last call, and carries the number of the
        // plane.
        ASSERT_EQ(count(0x06016A2C), 1u);
        EXPECT_EQ(g_calls.back().r4, c.plane);
    }
}

} // namespace
} // namespace kit_test
