// The board's check and settings pages: the byte probe, the EEPROM pattern
// check, the format printer, the port pin page, the slave CPU's start
// routine, the clock-change page with its task and the board settings page.
#include "runtime/board/io_ports.h"
#include "runtime/core/progress.h"
#include "tests/recompiled/arcade/cabinet/pages/board_pages_fixture.h"

namespace kit_test {
namespace {

using BoardChecksTest = BoardPageTest;

// Each row gives the probed address, the result expected in r0 and the byte the address reads
// afterwards. Work RAM passes and is left holding 0x55, so the probe does not put the old byte
// back. The other two rows fail because the address keeps reading 0x00 or 0xFF whatever is stored
// there.
TEST_F(BoardChecksTest, byte_probe_passes_only_memory_that_holds_both_values) {
    struct Case {
        const char* name;
        u32 address, r0, left;
    };
    const Case cases[] = {
        {"work RAM", 0x06050001, 1, 0x55},
        {"output port 3 reads 0", 0x20400007, 0, 0x00},
        {"cartridge ROM drops stores", 0x22000000, 0, 0xFF},
    };
    // The port row depends on the state of the I/O chip, so that state is reset before the first
    // probe.
    stv_reset_io();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.r[4] = c.address;
        run(f_0601F442);
        EXPECT_EQ(ctx.r[0], c.r0);
        // The scratch registers are pinned along with the result: r5 repeats r0, r6 ends at 0 and
        // r7 still holds 0xAA, on a pass and on a failure alike.
        EXPECT_EQ(ctx.r[5], c.r0);
        EXPECT_EQ(ctx.r[6], 0u);
        EXPECT_EQ(ctx.r[7], 0xAAu);
        EXPECT_EQ(ld8(c.address), c.left);
    }
    EXPECT_EQ(ticks_used(), 0);
}

// The firmware's two EEPROM services: the store records the image it was
// given, the reload writes back what the "EEPROM" holds.
constexpr u32 kStoreService = 0x06070000, kReloadService = 0x06070010;
// The image handed to the store service, one entry per 16-bit word. g_stuck is the index of the
// word that reloads wrongly, and -1 matches no index, so the reload is then faithful.
std::vector<u32> g_stored;
int g_stuck = -1;
void eeprom_store(SH2Context& ctx) {
    g_stored.clear();
    for (u32 k = 0; k < 64; k++)
        g_stored.push_back(get16(kEepromWorkArea + 2 * k));
    rts(ctx);
}
// A store must have run first, because this indexes 64 entries of g_stored. The stuck word comes
// back as 0x0F0F, which differs from both patterns used below, so it is a mismatch in either case.
void eeprom_reload(SH2Context& ctx) {
    for (u32 k = 0; k < 64; k++)
        put16(kEepromWorkArea + 2 * k, int(k) == g_stuck ? 0x0F0F : g_stored[k]);
    rts(ctx);
}

TEST_F(BoardChecksTest, eeprom_check_of_one_pattern) {
    put32(service::kEepromStore, kStoreService);
    put32(service::kEepromReload, kReloadService);
    stand_in(kStoreService, eeprom_store);
    stand_in(kReloadService, eeprom_reload);
    struct Case {
        u32 r4;
        int stuck;
        u32 r0;
    };
    // 0x1234AAAA must behave like 0xAAAA, which shows that the upper half of r4 is dropped. The
    // failing rows put the bad word at index 63 and at index 0, so a compare loop that misses
    // either end of the 64 words is caught.
    const Case cases[] = {{0xAAAA, -1, 1}, {0x1234AAAA, -1, 1}, {0x5555, 63, 0}, {0x5555, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.r4 << " " << c.stuck);
        g_stuck = c.stuck;
        ctx.r[4] = c.r4;
        // The cursor starts away from the (0, 2) expected below, so the check shows that the
        // routine places it itself.
        set_cursor(7, 7);
        // The budget is refilled for each case so that the tick count below covers this run alone.
        ctx.poll_budget = 1 << 30;
        mark_saved();
        run(f_06020C80);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(g_stored, std::vector<u32>(64, c.r4 & 0xFFFF));
        EXPECT_EQ(get32(kCursorColumn), 0u);
        EXPECT_EQ(get32(kCursorRow), 2u);
        // The total is 96 ticks in every case. A mismatch at word 0 costs as much as one at word
        // 63 or none, so a bad word must not shorten the loops that tick.
        EXPECT_EQ(ticks_used(), 31 + 2 + 63);
    }
}

constexpr u32 kFormat = 0x06050000;
// Writes the format bytes, sets the cursor and calls the printer directly. It therefore has to set
// the return address itself and check that pc came back to it. The byte list must carry its own
// closing 0, since none is added here.
void format(SH2Context& ctx, std::vector<u8> bytes, u32 value, u32 column, u32 row) {
    for (u32 k = 0; k < bytes.size(); k++)
        put8(kFormat + k, bytes[k]);
    set_cursor(column, row);
    put8(kLayoutByte, 1); // not looked at
    ctx.r[4] = kFormat;
    ctx.r[5] = value;
    ctx.pr = kReturn;
    f_06021BFC(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
}

TEST_F(BoardChecksTest, format_printer_places_characters_and_the_value) {
    put8(kLayoutByte, 0);
    mark_saved();
    format(ctx, {0x41, 0x25, 0x78, 0x00}, 0x12AB, 10, 20);
    expect_saved();
    // The character 0x41 becomes cell 0x2041, the attribute 0x2000 joined with the byte. The value
    // 0x12AB then gives the digits 0x31, 0x32, 0x41 and 0x42 in the next four cells, and the
    // cursor ends at 10 + 1 + 4 = 15.
    EXPECT_EQ(cell(10, 20), 0x2041u);
    EXPECT_EQ(cell(11, 20), 0x2031u);
    EXPECT_EQ(cell(12, 20), 0x2032u);
    EXPECT_EQ(cell(13, 20), 0x2041u);
    EXPECT_EQ(cell(14, 20), 0x2042u);
    EXPECT_EQ(get32(kCursorColumn), 15u);
    // Only the low 16 bits, twice; the byte after each percent never shows.
    format(ctx, {0x25, 0x41, 0x25, 0x0A, 0x00}, 0x00012345, 0, 3);
    // 0x00012345 prints as 2345, once from column 0 and once from column 4. The second value
    // starts where the first left the cursor. The 0x0A after the second percent is swallowed as
    // its format letter and so does not break the line.
    EXPECT_EQ(cell(0, 3), 0x2032u);
    EXPECT_EQ(cell(3, 3), 0x2035u);
    EXPECT_EQ(cell(4, 3), 0x2032u);
    EXPECT_EQ(cell(7, 3), 0x2035u);
    EXPECT_EQ(get32(kCursorColumn), 8u);
    // A line break moves the cursor, not the cell pointer; a byte from 0x80
    // loses the attribute to its sign.
    format(ctx, {0x41, 0x0A, 0x42, 0xC1, 0x00}, 0, 5, 30);
    EXPECT_EQ(cell(5, 30), 0x2041u);
    EXPECT_EQ(cell(6, 30), 0x2042u);
    // The byte 0xC1 is sign-extended to 0xFFFFFFC1 before the attribute is joined in, so the
    // 0x2000 bit is already set and the low half comes out as 0xFFC1.
    EXPECT_EQ(cell(7, 30), 0xFFC1u);
    EXPECT_EQ(cell(0, 31), 0u);
    // The break sets the column to 0 and the row to 31, and the two characters after it count the
    // column up to 2, although their cells were written on row 30.
    EXPECT_EQ(get32(kCursorColumn), 2u);
    EXPECT_EQ(get32(kCursorRow), 31u);
    // Characters after a value overwrite its digits from the first on.
    format(ctx, {0x25, 0x78, 0x5A, 0x00}, 0xBEEF, 20, 10);
    // The value is placed by the cursor and moves only the cursor. The cell pointer still stands
    // at column 20, so 0x5A replaces the first digit of BEEF while the second stays at column 21.
    // The cursor counts all five, 20 + 4 + 1 = 25.
    EXPECT_EQ(cell(20, 10), 0x205Au);
    EXPECT_EQ(cell(21, 10), 0x2045u);
    EXPECT_EQ(get32(kCursorColumn), 25u);
}

class PortPinTest : public BoardPageTest {
  protected:
    void SetUp() override {
        BoardPageTest::SetUp();
        // seen takes the address as a template argument, which must be a constant, so the loop
        // variable can only choose between two ready instances.
        for (u32 at : {kPageSetup, kVdp1SetupAt})
            stand_in(at, at == kPageSetup ? seen<kPageSetup> : seen<kVdp1SetupAt>);
        stand_in(kStringPrinter, seen<kStringPrinter>);
        stand_in(kCellPrinter, seen<kCellPrinter>);
        stand_in(kBottomLines, seen<kBottomLines>);
        // The two addresses are the texts for a low and a high pin, indexed by the bit read: 0
        // gives 0x06051000 and 1 gives 0x06051100.
        put_longs(0x06032378, {0x06051000, 0x06051100});
    }
};

TEST_F(PortPinTest, page_shows_bit_6_of_both_ports_until_a_select_switch) {
    struct Case {
        const char* name;
        u32 ddr1, pdr1;
        u32 row9;
    };
    // With direction bit 6 clear the pin is an input and reads 1. With 0x40 in the direction
    // register it is an output and reads back the 0 from the data register, so row 9 changes to
    // the low text.
    const Case cases[] = {{"inputs float high", 0x00, 0x00, 0x06051100}, {"PDR1 bit 6 driven low", 0x40, 0x00, 0x06051000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st8(0x20100079, c.ddr1);
        st8(0x20100075, c.pdr1);
        // The call log and the frame counter are globals that the previous case has filled, and
        // the frame hook counts from 1 again only after this reset.
        g_seen.clear();
        g_frames = 0;
        put16(kVdp2Image, 0x0001);
        // A switch outside 0x0204 does nothing; the select press at frame 3
        // lets one more frame draw.
        g_on_frame = [](int f) { put16(kSwitchWord, f == 1 ? 0x0408 : f == 3 ? 0x0200 : 0); };
        mark_saved();
        run(f_06020AD0);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(g_frames, 4);
        // The image started as 0x0001, so 0x8001 shows that the page sets bit 15 and keeps the
        // other bits.
        EXPECT_EQ(get16(kVdp2Image), 0x8001u);
        // A Seen lists the routine's address, r4, r5, then the cursor's column and row at the
        // call. The fixed texts appear once each, before or outside the frame loop, not once per
        // frame.
        const auto prints = seen_at(kStringPrinter);
        EXPECT_EQ(prints, (std::vector<Seen>{{kStringPrinter, 0x7000, 0x06032734, 14, 1},
                                             {kStringPrinter, 0x6000, 0x06032744, 7, 5},
                                             {kStringPrinter, 0x7000, 0x06032750, 7, 5},
                                             {kStringPrinter, 0x7000, 0x06032710, 8, 9},
                                             {kStringPrinter, 0x7000, 0x06032721, 8, 10}}));
        const auto states = seen_at(kCellPrinter);
        // Two state texts per frame over four frames make eight. Even entries are row 9 and follow
        // the case, odd entries are row 10. The second port is not touched by the test, so its row
        // shows the high text in both cases.
        ASSERT_EQ(states.size(), 8u);
        for (u32 k = 0; k < 8; k += 2) {
            EXPECT_EQ(states[k].r4, c.row9);
            EXPECT_EQ(states[k].column, 32u);
            EXPECT_EQ(states[k].row, 9u);
            EXPECT_EQ(states[k + 1].r4, 0x06051100u);
            EXPECT_EQ(states[k + 1].row, 10u);
        }
        EXPECT_EQ(seen_at(kPageSetup).size(), 1u);
        EXPECT_EQ(seen_at(kBottomLines).size(), 1u);
    }
}

TEST_F(BoardChecksTest, slave_routine_counts_once_then_loops_with_interrupts_masked) {
    stand_in(0x06024D78, seen<0x06024D78>);
    put32(kSlaveCounter, 6);
    PollOptions o;
    // The routine never returns, so the run is limited to one more vertical blank and ends by
    // throwing RunStop. The options outlive the call and are put back to their defaults right
    // after it.
    o.vblanks = sat_vblanks() + 1;
    sat_set_poll_options(o);
    ctx.poll_budget = 10;
    // Starting with an interrupt mask of 0 makes the 15 seen afterwards the routine's own doing.
    sh2_set_sr(ctx, 0x000);
    EXPECT_THROW(run(f_060226B4), RunStop);
    sat_set_poll_options(PollOptions{});
    EXPECT_EQ(get32(kSlaveCounter), 7u);
    EXPECT_EQ(ctx.i, 15u);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].r4, kSlaveCounter);
    EXPECT_EQ(g_seen[0].r5, 16u);
}

// The clock-change page and task.
constexpr u32 kClockService = 0x06070020, kUnpackAt = 0x0602570C, kRedraw = 0x060184B8;
constexpr u32 kFrameCommands = 0x06013FF8, kDrawSprites = 0x06013AC4, kTaskPass = 0x06024F12;
constexpr u32 kSpriteLoad = 0x06014224, kColourLoad = 0x06014300;

// The routines the page and the task call are replaced by recorders, so the tests can compare the
// whole call sequence with order() and then look up arguments by position in g_seen.
class ClockChangeTest : public BoardPageTest {
  protected:
    void SetUp() override {
        BoardPageTest::SetUp();
        put32(service::kClockChangeVector, kClockService);
        stand_in(kClockService, seen<kClockService>);
        stand_in(kPageSetup, seen<kPageSetup>);
        stand_in(kVdp1SetupAt, seen<kVdp1SetupAt>);
        stand_in(kSpriteLoad, seen<kSpriteLoad>);
        stand_in(kColourLoad, seen<kColourLoad>);
        stand_in(kUnpackAt, seen<kUnpackAt>);
        stand_in(kRedraw, seen<kRedraw>);
        stand_in(kStringPrinter, seen<kStringPrinter>);
        stand_in(kBottomLines, seen<kBottomLines>);
        stand_in(kFrameCommands, seen<kFrameCommands>);
        stand_in(kDrawSprites, seen<kDrawSprites>);
        stand_in(kTaskPass, seen<kTaskPass>);
    }
    // Keeps only the addresses, in call order. Arguments are left out because many of them are
    // checked singly.
    std::vector<u32> order() const {
        std::vector<u32> v;
        for (const Seen& s : g_seen)
            v.push_back(s.at);
        return v;
    }
};

TEST_F(ClockChangeTest, page_runs_frames_until_the_switch_and_restores_the_clock) {
    for (int frames : {0, 3}) {
        SCOPED_TRACE(frames);
        g_seen.clear();
        g_frames = 0;
        // All bits start set so that the clearing of bit 4 while the page runs, and its return at
        // the end, are visible against the untouched rest.
        put32(kBoardAreaWord, 0xFFFFFFFF);
        // The page's task table has one entry, and the 0 ends it.
        put_longs(0x06032970, {0x06071000, 0});
        // A switch already down runs no frame.
        put16(kSwitchWord, frames == 0 ? 0x0004 : 0);
        // For three loop frames the press comes at frame 4, and the area word is checked at frames
        // 2, 3 and 4. With frames at 0 the hook leaves the switch alone and the word set above
        // stays down throughout.
        g_on_frame = [frames](int f) {
            if (frames != 0) put16(kSwitchWord, f == frames + 1 ? 0x0200 : 0);
            if (f > 1 && f < frames + 2) { EXPECT_EQ(get32(kBoardAreaWord), 0xFFFFFFEFu); }
        };
        ctx.poll_budget = 256;
        mark_saved();
        run(f_060226E0);
        expect_saved();
        // Setup comes first, then three calls per loop frame in a fixed order, and the clock
        // service comes last. With frames at 0 the three calls must be absent entirely.
        std::vector<u32> want = {kPageSetup, kVdp1SetupAt, kSpriteLoad, kColourLoad, kUnpackAt};
        for (int f = 0; f < frames; f++)
            want.insert(want.end(), {kFrameCommands, kTaskPass, kDrawSprites});
        want.push_back(kClockService);
        EXPECT_EQ(order(), want);
        EXPECT_EQ(g_seen[2].r4, 0x00050000u);
        EXPECT_EQ(g_seen[3].r4, 0x00050008u);
        EXPECT_EQ(g_seen[4].r4, 0x000561DCu);
        EXPECT_EQ(g_seen[4].r5, 0x25C70200u);
        // The page hands 1 to the clock service as its final call, even when no loop frame ran.
        EXPECT_EQ(g_seen.back().r4, 1u);
        // Two frames fall outside the loop, so the totals are 2 and 5.
        EXPECT_EQ(g_frames, frames + 2);
        EXPECT_EQ(get32(kBoardAreaWord), 0xFFFFFFFFu);
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(get16(kVdp2Image + 0xF0 + 2 * k), 0x0606u);
        EXPECT_EQ(get16(kVdp2Image) & 0x8000, 0x8000u);
        EXPECT_EQ(get32(kScrollText), 0x0603297Cu);
        EXPECT_EQ(get32(kScrollStep), 0xFFFE0000u);
        // The free list is a single block that spans the whole pool. The task pass is only
        // recorded, so the task in the table never runs and takes no memory from it.
        EXPECT_EQ(get32(kFreeBlocks), kPoolStart);
        EXPECT_EQ(get32(kPoolStart + 4), kPoolSize);
        // The table's task stands first in the list.
        EXPECT_EQ(get32(get32(kTaskRecords + 4)), 0x06071000u);
    }
}

// A minimal allocator that always gives out the start of the pool. It links the block into the
// task's list at offset 8 and returns the address behind the 8-byte header. Offset 20 of the block
// is filled with 0x99 so that a start routine that fails to clear its counter is noticed.
void allocate_at_pool(SH2Context& ctx) {
    put32(kPoolStart, get32(ctx.r[4] + 8));
    put32(ctx.r[4] + 8, kPoolStart);
    put32(kPoolStart + 8 + 20, 0x99);
    ctx.r[0] = kPoolStart + 8;
    rts(ctx);
}

TEST_F(ClockChangeTest, task_switches_the_clock_every_256_frames) {
    constexpr u32 kTask = 0x06033608;
    stand_in(kit::kAllocate, allocate_at_pool);
    ctx.r[4] = kTask;
    // The start routine allocates the block, clears its counter and stores the address of the
    // per-frame routine in the task's first word, so the next pass would enter 0x0602287C.
    run(f_0602285C);
    EXPECT_EQ(get32(kTask), 0x0602287Cu);
    EXPECT_EQ(get32(kPoolStart + 28), 0u);
    struct Case {
        u32 count;
        bool builds;
        u32 scene, clock, title_column, clock_column, clock_name;
    };
    // A rebuild happens when the low eight bits of the count are 0, and bit 8 then picks the
    // clock: 0 gives clock 0, 256 gives 1 and 512 gives 0 again. Counts 1, 255 and 511 sit just
    // beside these edges and must do nothing but count.
    const Case cases[] = {{0, true, 0x0603297C, 0, 11, 15, 0x06032A50}, {1, false, 0, 0, 0, 0, 0},
                          {255, false, 0, 0, 0, 0, 0},                   {256, true, 0x060329DC, 1, 13, 14, 0x06032A64},
                          {511, false, 0, 0, 0, 0, 0},                   {512, true, 0x0603297C, 0, 11, 15, 0x06032A50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        g_seen.clear();
        // The counter is written straight into the block allocated above, which spares the test
        // hundreds of passes. The scroll text is zeroed as well, so a value from an earlier case
        // cannot pass for a new one.
        put32(kPoolStart + 28, c.count);
        put32(kScrollText, 0);
        put16(kVdp2Image, 0x8001);
        ctx.r[4] = kTask;
        mark_saved();
        run(f_0602287C);
        expect_saved();
        EXPECT_EQ(get32(kPoolStart + 28), c.count + 1);
        if (!c.builds) {
            EXPECT_TRUE(g_seen.empty());
            continue;
        }
        EXPECT_EQ(get32(kScrollText), c.scene);
        EXPECT_EQ(get16(kVdp2Image), 0x0001u); // off; the redraw turns it on
        EXPECT_EQ(order(), (std::vector<u32>{kClockService, kPageSetup, kVdp1SetupAt, kSpriteLoad, kColourLoad,
                                             kUnpackAt, kRedraw, kStringPrinter, kStringPrinter, kStringPrinter,
                                             kStringPrinter, kBottomLines}));
        // The clock service is called before anything is rebuilt, so the setup that follows
        // already runs under the new clock. The fixed indexes below rely on the order just
        // checked, where entries 7 to 10 are the four strings.
        EXPECT_EQ(g_seen[0].r4, c.clock);
        EXPECT_EQ(g_seen[7], (Seen{kStringPrinter, 0x7000, 0x06032A3C, c.title_column, 1}));
        EXPECT_EQ(g_seen[8], (Seen{kStringPrinter, 0x1000, c.clock_name, c.clock_column, 7}));
        EXPECT_EQ(g_seen[9].r5, 0x06032A54u);
        EXPECT_EQ(g_seen[9].r4, 0x5000u);
        EXPECT_EQ(g_seen[10].r5, 0x06032A5Cu);
        EXPECT_EQ(get16(kVdp2Image + 0xF6), 0x0606u);
    }
}

// The board settings page over a table of eight made-up fields.
constexpr u32 kRestoreService = 0x06070030;
struct Field {
    u32 mask, shift;
};
// A field's value is the config word shifted right by shift and then masked. The set covers a
// field at bit 0, one at bit 31 and one whose mask is 0.
constexpr Field kFields[8] = {{3, 0}, {1, 2}, {7, 4}, {1, 7}, {0, 8}, {0xF, 12}, {3, 20}, {1, 31}};
// Gives each pair of field and value its own address, so a printed address identifies both: field
// 5 with value 15 is 0x0605250F.
u32 value_text(u32 i, u32 v) { return 0x06052000 + 0x100 * i + v; }

class BoardSettingsTest : public BoardPageTest {
  protected:
    void SetUp() override {
        BoardPageTest::SetUp();
        stand_in(kStringPrinter, seen<kStringPrinter>);
        stand_in(0x060182F0, seen<0x060182F0>);
        put32(service::kEepromRestore, kRestoreService);
        stand_in(kRestoreService, restore);
        for (u32 i = 0; i < 8; i++) {
            // A record is 12 bytes: the name text, the address of the value texts, then mask and
            // shift as 16-bit words. Each value table has room for 16 addresses, 0x40 bytes,
            // enough for the widest mask of 0xF.
            const u32 record = 0x06032CDC + 12 * i, texts = 0x06053000 + 0x40 * i;
            put32(record, 0x06051000 + i);
            put32(record + 4, texts);
            put16(record + 8, kFields[i].mask);
            put16(record + 10, kFields[i].shift);
            for (u32 v = 0; v < 16; v++)
                put32(texts + 4 * v, value_text(i, v));
        }
        stand_in(kit::kShiftRight, seen<0x0602FFFF>); // the page uses the logical shift only
    }
    static inline int restores;
    static inline u32 mask_at_restore;
    static void restore(SH2Context& ctx) {
        restores++;
        mask_at_restore = ctx.i;
        rts(ctx);
    }
    // A press per frame from the list, counted from frame 1.
    void script(std::vector<u32> presses) {
        // Frame 1 takes the first entry, and frames beyond the list read as no switch pressed, so
        // a script must end with the press that leaves the page.
        g_on_frame = [presses](int f) { put16(kSwitchWord, size_t(f) <= presses.size() ? presses[f - 1] : 0); };
    }
    void run_page() {
        restores = 0;
        g_seen.clear();
        g_frames = 0;
        mark_saved();
        run(f_06022AC8);
        expect_saved();
    }
};

TEST_F(BoardSettingsTest, leaving_at_once_writes_nothing) {
    put32(kBoardConfigWord, 0x80F0F0F5);
    sh2_set_sr(ctx, 0x050);
    script({0x0004});
    run_page();
    EXPECT_EQ(get32(kBoardConfigWord), 0x80F0F0F5u);
    EXPECT_EQ(restores, 0);
    // No write took place, so the interrupt mask is still the 5 it was given.
    EXPECT_EQ(ctx.i, 5u);
    EXPECT_EQ(g_frames, 3);
    // One pass: eight lines of marker, name and value, then the exit line.
    const auto prints = seen_at(kStringPrinter);
    // One title, three strings for each of the eight fields and two for the exit line make 27. The
    // exit line carries the selected marker from the start, which is why a single step press
    // leaves the page.
    ASSERT_EQ(prints.size(), 1u + 8 * 3 + 2);
    for (u32 i = 0; i < 8; i++) {
        // For 0x80F0F0F5 the eight fields read 1, 1, 7, 1, 0, 15, 3 and 1.
        const u32 v = (0x80F0F0F5u >> kFields[i].shift) & kFields[i].mask;
        EXPECT_EQ(prints[1 + 3 * i], (Seen{kStringPrinter, 0x7000, kMarkerOther, 5, 6 + i}));
        EXPECT_EQ(prints[2 + 3 * i], (Seen{kStringPrinter, 0x7000, 0x06051000 + i, 6, 6 + i}));
        EXPECT_EQ(prints[3 + 3 * i], (Seen{kStringPrinter, 0x5000, value_text(i, v), 23, 6 + i}));
    }
    EXPECT_EQ(prints[25], (Seen{kStringPrinter, 0x2000, kMarkerSelected, 5, 21}));
    EXPECT_EQ(prints[26], (Seen{kStringPrinter, 0x2000, 0x06026AF1, 6, 21}));
    EXPECT_EQ(get16(kVdp2Image) & 0x8000, 0u);
}

TEST_F(BoardSettingsTest, stepping_fields_and_writing_back_only_a_change) {
    const u32 move = 0x0008, step = 0x0004, both = 0x000C;
    struct Case {
        const char* name;
        std::vector<u32> presses;
        u32 before, after;
        int restores;
    };
    std::vector<u32> to_exit_from_7 = {move};
    // The cursor starts on the exit line, so the first move reaches field 0 and eight more return
    // to the exit. Stepping wraps at the mask: field 0 goes from 3 to 0, and the round trip goes
    // 2, 3, 0, 1, 2. In the last row, bits 8 to 11 belong to no field and must survive.
    const std::vector<Case> cases = {
        // Cursor to field 0, step it once, eight moves to the exit, leave.
        {"field 0 steps", {move, step, move, move, move, move, move, move, move, move, step}, 0x00000003, 0x00000000, 1},
        // Field 0 round the four values and back: no write.
        {"round trip", {move, step, step, step, step, move, move, move, move, move, move, move, move, step}, 0x2, 0x2, 0},
        // Field 7 (bit 31) stepped with the move in the same frame, which
        // lands on the exit line.
        {"bit 31 and move together", {move, move, move, move, move, move, move, move, both, step}, 0x00000001, 0x80000001, 1},
        // A mask of 0 keeps 0.
        {"mask 0", {move, move, move, move, move, step, move, move, move, move, step}, 0x00000F00, 0x00000F00, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kBoardConfigWord, c.before);
        sh2_set_sr(ctx, 0x070);
        script(c.presses);
        run_page();
        EXPECT_EQ(get32(kBoardConfigWord), c.after);
        EXPECT_EQ(restores, c.restores);
        // The service runs with interrupts masked at 15. Afterwards the mask is 0, not the 7 set
        // before the page, and this is checked only when a write happened.
        if (c.restores != 0) {
            EXPECT_EQ(mask_at_restore, 15u);
            EXPECT_EQ(ctx.i, 0u);
        }
        EXPECT_EQ(g_frames, int(c.presses.size()) + 2);
    }
}

} // namespace
} // namespace kit_test

namespace kit_test {
namespace {

// The slave CPU test page with the board runtime's real slave: the firmware's
// vector service and its slave start-up (which goes to the routine kept for
// vector 0x94) are stood in for.
constexpr u32 kVectorService = 0x06070080, kSlaveStartUp = 0x000031A0;
// Logs the request and, for vector 0x94, keeps the routine at 0x06000000 + 4 * 0x94 = 0x06000250,
// the word slave_start_up reads.
void set_vector(SH2Context& ctx) {
    g_seen.push_back({kVectorService, ctx.r[4], ctx.r[5], 0, 0});
    if (ctx.r[4] == 0x94) put32(0x06000250, ctx.r[5]);
    rts(ctx);
}
// The address is fetched when the slave starts, so the page has to register its routine before it
// starts the slave.
void slave_start_up(SH2Context& ctx) {
    ostrel_call(ctx, get32(0x06000250));
}

class SlavePageTest : public BoardPageTest {
  protected:
    void SetUp() override {
        BoardPageTest::SetUp();
        put32(kSystemVectorService, kVectorService);
        stand_in(kVectorService, set_vector);
        stand_in(kSlaveStartUp, slave_start_up);
        stand_in(kStringPrinter, seen<kStringPrinter>);
        stand_in(kPageSetup, seen<kPageSetup>);
        stand_in(kVdp1SetupAt, seen<kVdp1SetupAt>);
        stand_in(kBottomLines, seen<kBottomLines>);
        ctx.poll_budget = 256;
    }
};

TEST_F(SlavePageTest, the_slave_counts_once_and_the_page_says_so) {
    // Both words begin with stale values. The final count of 1 shows that the page cleared the
    // counter before the slave added to it.
    put32(kSlaveCounter, 5);
    put32(kSlaveWorkWord, 5);
    g_on_frame = [](int f) { put16(kSwitchWord, f == 3 ? 0x0200 : 0); };
    mark_saved();
    run(f_060224E4);
    expect_saved();
    EXPECT_EQ(get32(kSlaveCounter), 1u);
    EXPECT_EQ(get32(kSlaveWorkWord), 0u);
    // The page registers 0x060226B4, the routine tested alone above, so here its count comes from
    // the slave side.
    EXPECT_EQ(seen_at(kVectorService), (std::vector<Seen>{{kVectorService, 0x94, 0x060226B4, 0, 0}}));
    const auto prints = seen_at(kStringPrinter);
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[0], (Seen{kStringPrinter, 0x7000, 0x06032940, 15, 1}));
    EXPECT_EQ(prints[1], (Seen{kStringPrinter, 0x7000, 0x06032950, 10, 10}));
    EXPECT_EQ(prints[2], (Seen{kStringPrinter, 0x1000, 0x06032960, 30, 10}));
    // One frame after the texts, one in the slave wait, two in the switch wait.
    EXPECT_EQ(g_frames, 4);
    EXPECT_EQ(get16(kVdp2Image) & 0x8000, 0x8000u);
}

// The loop has no exit of its own, so it must tick: that call is the only point where the runtime
// can take control back.
void silent_slave(SH2Context& ctx) {
    for (;;)
        tick(ctx);
}

TEST_F(SlavePageTest, a_slave_that_never_counts_fails_after_60_frames) {
    // Replaces the working start-up set in SetUp before the page gets to start the slave.
    RoutineOverride silent(kSlaveStartUp, silent_slave);
    put32(kSlaveCounter, 5);
    // Frame 61 is the last frame of the slave wait, so the switch is already down when the switch
    // wait begins and that wait lasts one frame.
    g_on_frame = [](int f) { put16(kSwitchWord, f == 61 ? 0x0004 : 0); };
    run(f_060224E4);
    // The old 5 is gone and nothing was added, so a leftover count cannot be mistaken for an
    // answer. The result text and its attribute differ from the passing case.
    EXPECT_EQ(get32(kSlaveCounter), 0u);
    const auto prints = seen_at(kStringPrinter);
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[2], (Seen{kStringPrinter, 0x2000, 0x06032968, 30, 10}));
    EXPECT_EQ(g_frames, 1 + 60 + 1);
}

} // namespace
} // namespace kit_test
