// The ship selection's parts: line-scroll bands and ship blocks, the picture
// change, the panels and message, the countdown names, the cursor step with
// and without the fourth ship, the side set-up, joining and confirmation.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "runtime/video/roster.h"
#include "tests/recompiled/saturn/mnk/main_loop/select_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;

constexpr u32 kRight = 0x8000, kLeft = 0x4000;
// A record is 12 bytes holding three 32-bit words: horizontal scroll, vertical scroll and zoom, in
// 16.16 fixed point. Field 2 of record 27 lies at 27 * 12 + 8 = 0x14C, the last word of the
// 0x150-byte table of 28 records.
u32 record(u32 i, u32 field) {
    return kLineScrollTable + 12 * i + 4 * field;
}

class SelectParts : public SelectTest {
  protected:
    // The roster flags are C++ variables outside the emulated memory, so they are reset both here
    // and in TearDown. A flag left set would change how the cursor behaves in whichever test ran
    // next.
    void SetUp() override {
        SelectTest::SetUp();
        roster::enabled = false;
        roster::fourth[0] = roster::fourth[1] = false;
        // Player 0's area is records 2-5, player 1's records 16-19.
        put32(kPlayerBandStart, 2);
        put32(kPlayerBandStart + 4, 16);
        put32(kPlayerBandCount, 4);
        put32(kPlayerBandCount + 4, 4);
        // The game's own ship step and normalisation.
        stub<entry::kShipStep>([](SH2Context& c) {
            // The ship number is the signed low byte of r4 and wraps within 1 to 3: 3 + 1 gives 1,
            // and 1 - 1 gives 3. A pad with neither direction bit would also step back, so the
            // routine under test has to filter that case itself.
            const i32 v = i8(c.r[4]);
            c.r[0] =
                (c.r[5] & 0xC000) == 0x8000 ? (v + 1 > 3 ? 1 : u32(v + 1)) : (v - 1 < 1 ? 3 : u32(v - 1));
        });
        // Keeps the low two bits and turns 0 into 1, so 4 becomes 1 and 3 stays 3. The answer is
        // always a ship from 1 to 3.
        stub<entry::kShipNormalise>([](SH2Context& c) { c.r[0] = (c.r[4] & 3) ? (c.r[4] & 3) : 1; });
        stubs<entry::kJoin>();
    }
    void TearDown() override {
        roster::enabled = false;
        roster::fourth[0] = roster::fourth[1] = false;
        SelectTest::TearDown();
    }
    // Fills one word more than the 0x150-byte table. That extra word belongs to other data and
    // serves as a sentinel for a loop that runs too far.
    void fill_table(u32 value) {
        for (u32 a = kLineScrollTable; a < kLineScrollTable + 0x150 + 4; a += 4)
            put32(a, value);
    }
};

TEST_F(SelectParts, plain_table_shows_every_band_unmoved_and_stops_at_its_end) {
    fill_table(0x5A5A5A5A);
    call_routine(f_06009948);
    EXPECT_EQ(get32(record(0, 0)), 0u);
    EXPECT_EQ(get32(record(0, 1)), 0u);
    EXPECT_EQ(get32(record(0, 2)), 0x10000u);
    // Each band lies 8 lines below the one before, 0x80000 in 16.16, so record 27 scrolls to 27 *
    // 8 = 216 = 0xD8.
    EXPECT_EQ(get32(record(27, 1)), 0x00D80000u);
    EXPECT_EQ(get32(record(27, 2)), 0x10000u);
    EXPECT_EQ(get32(kLineScrollTable + 0x150), 0x5A5A5A5Au) << "frontend_state untouched";
}

TEST_F(SelectParts, record_run_writes_count_records_with_growing_vertical_scroll) {
    struct Case {
        u32 count;
        u32 written;
    } cases[] = {{0, 0}, {0xFFFFFFFF, 0}, {0x80000000, 0}, {4, 4}, {1, 1}};
    // The count is taken as signed: 0xFFFFFFFF and 0x80000000 are negative and, like 0, write
    // nothing. A loop with an unsigned test would run far past the table.
    for (const Case& c : cases) {
        fill_table(0x5A5A5A5A);
        // The first four arguments travel in r4 to r7 and the fifth, the zoom, on the stack. The
        // caller makes room for it and takes it back afterwards, because call_routine expects r15
        // to return unchanged.
        ctx.r[15] -= 4;
        put32(ctx.r[15], 0x00010000);
        call_routine(f_060099A2, 12, c.count, 0x123456, 0x03E00000);
        ctx.r[15] += 4;
        for (u32 k = 0; k < 4; k++) {
            const bool w = k < c.written;
            EXPECT_EQ(get32(record(12 + k, 0)), w ? 0x123456u : 0x5A5A5A5Au) << c.count << " " << k;
            // The fourth argument is the vertical scroll of the first record written, and it grows
            // by 8 lines per record. The steps count from the start of the run, not from the start
            // of the table.
            EXPECT_EQ(get32(record(12 + k, 1)), w ? 0x03E00000u + k * 0x80000 : 0x5A5A5A5Au);
            EXPECT_EQ(get32(record(12 + k, 2)), w ? 0x10000u : 0x5A5A5A5Au);
        }
        // Records 11 and 16 sit directly on either side of the longest run, 12 to 15, so they
        // reveal a start or an end that is off by one.
        EXPECT_EQ(get32(record(11, 0)), 0x5A5A5A5Au);
        EXPECT_EQ(get32(record(16, 0)), 0x5A5A5A5Au);
    }
}

TEST_F(SelectParts, player_area_reset_touches_only_that_players_records) {
    fill_table(0x5A5A5A5A);
    call_routine(f_06009A04, 0x101); // the low byte is the player
    for (u32 i = 0; i < 28; i++) {
        const bool mine = i >= 16 && i < 20;
        // Here the scroll follows the absolute record index, so the player's area lines up with
        // the plain table: record 16 gets 16 * 8 = 128 lines, not 0.
        EXPECT_EQ(get32(record(i, 1)), mine ? 0x80000 * i : 0x5A5A5A5Au) << i;
        EXPECT_EQ(get32(record(i, 0)), mine ? 0u : 0x5A5A5A5Au) << i;
    }
    put32(kPlayerBandCount, 0);
    call_routine(f_06009A04, 0);
    EXPECT_EQ(get32(record(2, 0)), 0x5A5A5A5Au) << "a count of 0 writes nothing";
}

TEST_F(SelectParts, ship_block_comes_from_the_language_item_and_block_table) {
    constexpr u32 kData = 0x060B0000, kPlane = 0x060C0000;
    put32(kNbg1FirstPlane, kPlane);
    put32(kShipBlockTarget, 0x100);
    put32(kShipBlockTarget + 4, 0x800);
    put32(kShipBlockSource, 0x1000);
    put32(kShipBlockSource + 4, 0x2000);
    put32(kShipBlockSource + 8, 0x3000);
    struct Case {
        u32 language, area, block, source_offset, target;
    } cases[] = {{0, 0, 0, 0x804, kPlane + 0x100},
                 {1, 1, 3, 0x3000, kPlane + 0x800},
                 {0, 1, 2, 0x2000, kPlane + 0x800}};
    // Blocks 1 to 3 take their source offset from entry block - 1 of the block table, so block 3
    // reads 0x3000. Block 0 has the fixed offset 0x804. The area alone picks the target, and the
    // language picks the item whose data the offset is added to.
    for (const Case& c : cases) {
        g_calls.clear();
        item_at(kSelectItemTable + 8, c.language, 7 + c.language, kData);
        call_routine(f_06009A58, c.area, c.block);
        auto copies = calls_to(entry::kWordCopy);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].r4, c.target);
        EXPECT_EQ(copies[0].r5, kData + c.source_offset);
        EXPECT_EQ(copies[0].r6, 0x180u);
    }
}

TEST_F(SelectParts, picture_step_places_bands_by_progress_and_side) {
    struct Case {
        u32 player, ship, t;
        u32 x, y, k;
    } cases[] = {
        {0, 2, 0x1000, 0x014A0000, 0x02600000, 0x1F000},
        {1, 2, 0x1000, 0xFD6C0000, 0x02600000, 0x1F000},
        {0, 1, 0x8000, 0x00B00000, 0x01A00000, 0x18000},
        {1, 3, 0x8000, 0xFEA00000, 0x03200000, 0x18000},
    };
    // Progress t runs from 0 to 0x10000. The zoom is 0x20000 - t, and the horizontal scroll
    // shrinks towards 0 from 352 for player 0 and from -704 for player 1. At t = 0x1000 that is
    // 352 * 15/16 = 330 = 0x14A and -704 * 15/16 = -660. The vertical start depends on the ship
    // only: 224 + 192 * ship, so 608 = 0x260 for ship 2.
    for (const Case& c : cases) {
        fill_table(0x5A5A5A5A);
        call_routine(f_06009AD6, c.player, c.ship, c.t);
        const u32 first = c.player == 0 ? 2 : 16;
        for (u32 i = 0; i < 4; i++) {
            EXPECT_EQ(get32(record(first + i, 0)), c.x) << c.player << " " << c.t;
            // While the picture moves, the 8-line steps count from the first record of the
            // player's own area, unlike the absolute rows of the resting state.
            EXPECT_EQ(get32(record(first + i, 1)), c.y + 0x80000 * i);
            EXPECT_EQ(get32(record(first + i, 2)), c.k);
        }
        EXPECT_EQ(get32(record(first == 2 ? 16 : 2, 0)), 0x5A5A5A5Au) << "the other side untouched";
    }
}

TEST_F(SelectParts, picture_step_at_the_ends_gives_plain_rows_and_the_block_only_at_full) {
    struct Case {
        u32 t;
        size_t copies;
    } cases[] = {{0, 0}, {0xFFFF0000, 0}, {0x10000, 1}, {0x20000, 1}};
    // Progress is signed and both ends are closed ranges: 0 or less and 0x10000 or more restore
    // plain rows, so record 3 is back at 3 * 8 = 24 lines. Only the upper end copies the ship
    // block, which happens once the picture has arrived.
    for (const Case& c : cases) {
        g_calls.clear();
        fill_table(0x5A5A5A5A);
        call_routine(f_06009AD6, 0, 2, c.t);
        EXPECT_EQ(get32(record(2, 0)), 0u);
        EXPECT_EQ(get32(record(3, 1)), 0x180000u);
        EXPECT_EQ(count(entry::kWordCopy), c.copies) << c.t;
    }
}

TEST_F(SelectParts, picture_change_notices_then_plays_sixteen_steps_and_ends_when_the_side_fills) {
    // The picture change is a small state machine kept in its object slot. Phase 0 notes the ship
    // shown and moves to phase 1, phase 1 waits for the choice to differ, and phase 2 plays the
    // change and returns to phase 1.
    const u32 slot = kObjectTable + kObjectSlotSize * 16;
    put16(kShipWord, 0x0060);
    put_bytes(slot, {1, 0, 0});
    put16(slot + select_slot::kPlayer, 0);
    put_bytes(kShipChoice, {1});
    fill_table(0x5A5A5A5A);
    call_routine(f_0600ABA4, slot);
    EXPECT_EQ(get8(slot + select_slot::kPhase), 1u);
    EXPECT_EQ(get16(slot + select_slot::kShownShip), 1u);
    EXPECT_EQ(get32(record(2, 0)), 0x5A5A5A5Au) << "the first frame draws nothing";
    put_bytes(kShipChoice, {2});
    call_routine(f_0600ABA4, slot);
    EXPECT_EQ(get8(slot + select_slot::kPhase), 2u);
    EXPECT_EQ(get32(record(2, 0)), 0x5A5A5A5Au) << "noticing draws nothing";
    put_bytes(kShipChoice, {1}); // moved back during the change: not looked at
    for (int step = 1; step <= 16; step++) {
        call_routine(f_0600ABA4, slot);
        if (step == 1) {
            // The first step draws with t = 0x1000, which gives the same 330 as in the picture
            // step test. Sixteen such steps reach exactly 0x10000, so the last one restores plain
            // rows and copies the block.
            EXPECT_EQ(get32(record(2, 0)), 0x014A0000u);
        }
        if (step < 16) {
            EXPECT_EQ(count(entry::kWordCopy), 0u) << step;
        }
    }
    EXPECT_EQ(count(entry::kWordCopy), 1u);
    EXPECT_EQ(get32(record(2, 0)), 0u);
    EXPECT_EQ(get16(slot + select_slot::kShownShip), 2u);
    EXPECT_EQ(get8(slot + select_slot::kPhase), 1u);
    // The shown ship is now 2 while the choice still says 1, so the move ignored during the change
    // is noticed here and nothing is lost.
    call_routine(f_0600ABA4, slot);
    EXPECT_EQ(get8(slot + select_slot::kPhase), 2u) << "the next change starts back to ship 1";
    call_routine(f_0600ABA4, slot);
    // Clearing the ship word while a change is running ends it: the slot is freed by zeroing its
    // first byte, and the rows are made plain so that no half-zoomed picture stays behind.
    put16(kShipWord, 0x0000);
    call_routine(f_0600ABA4, slot);
    EXPECT_EQ(get8(slot), 0u);
    EXPECT_EQ(get32(record(2, 0)), 0u);
    EXPECT_EQ(count(entry::kWordCopy), 1u) << "a dropped change copies no block";
}

TEST_F(SelectParts, ship_panel_uses_the_low_two_bits_and_the_players_place) {
    constexpr u32 kData = 0x060B0000, kPlane = 0x060C0000;
    put32(kTextPlane, kPlane);
    put32(0x0606A07C, 0x100);
    put32(0x0606A080, 0x300);
    for (u32 k = 0; k < 6; k++)
        put32(0x0606A084 + 4 * k, 0x1000 * (k + 1));
    item_at(kSelectItemTable + 12, 1, 9, kData);
    struct Case {
        u32 player, ship;
        bool writes;
        u32 source, target;
    } cases[] = {{0, 0, false, 0, 0},
                 {0, 4, false, 0, 0},
                 {0, 5, true, kData + 0x1000, kPlane + 0x100},
                 {1, 3, true, kData + 0x6000, kPlane + 0x300}};
    // Only the low two bits of the ship count. Ships 0 and 4 both come out as 0 and draw nothing,
    // while 5 is drawn as ship 1. The two drawing cases use the first and the last of the six
    // source offsets.
    for (const Case& c : cases) {
        g_calls.clear();
        call_routine(f_06009BB4, c.player, c.ship);
        auto copies = calls_to(entry::kWordCopy);
        ASSERT_EQ(copies.size(), c.writes ? 1u : 0u) << c.ship;
        if (!c.writes) continue;
        EXPECT_EQ(copies[0].r5, c.source);
        EXPECT_EQ(copies[0].r4, c.target);
        EXPECT_EQ(copies[0].r6, 0x200u);
    }
}

TEST_F(SelectParts, confirmation_panel_and_message_land_at_the_players_place) {
    constexpr u32 kData = 0x060B0000, kPlane = 0x060C0000;
    put32(kTextPlane, kPlane);
    put32(0x0606A0A0, 0x500);
    put32(0x0606A0A8, 0x4400);
    item_at(kSelectItemTable + 12, 0, 3, kData);
    call_routine(f_06009C46, 1);
    auto copies = calls_to(entry::kWordCopy);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].r4, kPlane + 0x500);
    EXPECT_EQ(copies[0].r5, kData + 0x4400);
    EXPECT_EQ(copies[0].r6, 0x400u);

    // Messages are numbered from 1, so message 2 uses the second pointer of the table. With 0x80
    // bytes to a row, 0x708 is row 14, column 4, and player 1's text starts 0x3C bytes, or 30
    // cells, further right.
    put32(0x060757D8 + 4, 0x06071000);
    call_routine(f_06009EFA, 0, 2);
    call_routine(f_06009EFA, 1, 2);
    auto prints = calls_to(entry::kPrintString);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].r4, kPlane + 0x708);
    EXPECT_EQ(prints[1].r4 - prints[0].r4, 0x3Cu);
    EXPECT_EQ(prints[0].r5, 0x06071000u);
    g_calls.clear();
    call_routine(f_06009EF6);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(SelectParts, countdown_shows_seconds_and_part_second_in_the_languages_names) {
    // The part second is looked up by frames modulo 60 in this 60-byte table. Only the first and
    // last entries get telling values; an index that is wrong in between shows up as 50.
    for (u32 k = 0; k < 60; k++)
        put_bytes(0x06071D70 + k, {u8(k == 0 ? 7 : k == 59 ? 98 : 50)});
    struct Case {
        i32 frames;
        u32 seconds, fraction;
    } cases[] = {{1200, 20, 7}, {1199, 19, 98}, {60, 1, 7},    {59, 0, 98},
                 {-5, 0, 7},    {5940, 99, 7},  {7199, 99, 98}};
    // Negative times show as 0 seconds with entry 0. Seconds stop at 99 but the part second is not
    // clamped with them: 7199 frames are 119 seconds and 59 frames, shown as 99 and 98.
    for (const Case& c : cases) {
        put32(kTextLanguage, 0);
        call_routine(f_0600A024, u32(c.frames));
        // A seconds digit is two characters tall and takes four names per value; a part-second
        // digit takes two. For 1199 frames the 1 of 19 gives 0x3402 + 4 = 0x3406 above 0x3408, and
        // the 9 of 98 gives 0x342A + 18 = 0x343C.
        const u32 s1 = c.seconds / 10 * 4, s0 = c.seconds % 10 * 4, f1 = c.fraction / 10 * 2,
                  f0 = c.fraction % 10 * 2;
        EXPECT_EQ(rt::ld16(0x25E717BA), 0x3402 + s1) << c.frames;
        EXPECT_EQ(rt::ld16(0x25E717FA), 0x3404 + s1);
        EXPECT_EQ(rt::ld16(0x25E717BC), 0x3402 + s0);
        EXPECT_EQ(rt::ld16(0x25E717FC), 0x3404 + s0);
        EXPECT_EQ(rt::ld16(0x25E717FE), 0x342A + f1);
        // A row is 0x40 bytes and a page 0x800, so 0x25E717FE is the last column of its page. The
        // next digit therefore continues in the first column of the same row one page on, not at
        // the next address.
        EXPECT_EQ(rt::ld16(0x25E71FC0), 0x342A + f0);
        put32(kTextLanguage, 1);
        // Marks a cell of the first layout, so the check after the loop can tell that language 1
        // leaves it alone. That language draws the countdown twice, 0x28 bytes or 20 cells apart.
        st16(0x25E717BA, 0x1111);
        call_routine(f_0600A024, u32(c.frames));
        for (u32 copy : {0u, 0x28u}) {
            EXPECT_EQ(rt::ld16(0x25E71F88 + copy), 0x0402 + s1) << c.frames;
            EXPECT_EQ(rt::ld16(0x25E71FC8 + copy), 0x0404 + s1);
            EXPECT_EQ(rt::ld16(0x25E71F8A + copy), 0x0402 + s0);
            EXPECT_EQ(rt::ld16(0x25E71FCA + copy), 0x0404 + s0);
            EXPECT_EQ(rt::ld16(0x25E71FCC + copy), 0x042A + f1);
            EXPECT_EQ(rt::ld16(0x25E71FCE + copy), 0x042A + f0);
        }
        EXPECT_EQ(rt::ld16(0x25E717BA), 0x1111u) << "the other layout keeps its names";
    }
}

// The fourth ship has no number of its own: it is ship byte 2 together with the player's roster
// flag. A case therefore needs the flags before and after as well as the bytes to tell it from the
// real ship 2.
struct CursorCase {
    const char* what;
    bool fourth_offered;
    u16 ship_word;
    u8 ship0, ship1;
    bool fourth0, fourth1;
    u32 pad;
    u32 result;
    u8 stored0;
    bool fourth_after;
    bool sound;
};

TEST_F(SelectParts, cursor_step_moves_over_the_ships_and_skips_the_other_player) {
    // With the fourth ship offered, the order is 1, 2, 3, fourth, then 1 again. A taken ship is
    // skipped only while bit 0x2000 marks player 1 as present. Ship 2 is not taken when player 1's
    // byte 2 stands for the fourth ship.
    const CursorCase cases[] = {
        {"no direction", false, 0x1020, 2, 2, false, false, 0x0F00, 2, 2, false, false},
        {"right wraps", false, 0x1020, 3, 1, false, false, kRight, 1, 1, false, true},
        {"left wraps", false, 0x1020, 1, 1, false, false, kLeft, 3, 3, false, true},
        {"both back", false, 0x1020, 2, 1, false, false, kRight | kLeft, 1, 1, false, true},
        {"skip right", false, 0x3000, 2, 3, false, false, kRight, 1, 3, false, true},
        {"skip left", false, 0x3000, 1, 3, false, false, kLeft, 2, 3, false, true},
        {"stale flag cleared", false, 0x1020, 1, 1, true, false, kRight, 2, 2, false, true},
        {"fourth after 3", true, 0x1020, 3, 1, false, false, kRight, 2, 2, true, true},
        {"fourth to 1", true, 0x1020, 2, 1, true, false, kRight, 1, 1, false, true},
        {"1 back to fourth", true, 0x1020, 1, 1, false, false, kLeft, 2, 2, true, true},
        {"fourth skips", true, 0x3000, 2, 3, false, false, kRight, 2, 2, true, true},
        {"onto 2 beside fourth", true, 0x3000, 1, 2, false, true, kRight, 2, 2, false, true},
        {"absent other not skipped", true, 0x1020, 2, 3, false, false, kRight, 3, 3, false, true},
    };
    for (const CursorCase& c : cases) {
        g_calls.clear();
        roster::enabled = c.fourth_offered;
        roster::fourth[0] = c.fourth0;
        roster::fourth[1] = c.fourth1;
        put16(kShipWord, c.ship_word);
        put_bytes(kShipChoice, {c.ship0, c.ship1});
        call_routine(f_06009FB8, 0, c.ship0, c.pad);
        // The returned ship and the stored byte are checked apart because they can differ after a
        // skip. From 2 to the right with 3 taken, the byte keeps the 3 first stepped to while r0
        // returns 1, so a caller has to go by r0.
        EXPECT_EQ(ctx.r[0], c.result) << c.what;
        EXPECT_EQ(get8(kShipChoice), c.stored0) << c.what;
        EXPECT_EQ(roster::fourth[0], c.fourth_after) << c.what;
        EXPECT_EQ(roster::fourth[1], c.fourth1) << c.what;
        EXPECT_EQ(sounds(), c.sound ? std::vector<u32>{7} : std::vector<u32>{}) << c.what;
    }
}

TEST_F(SelectParts, side_set_up_spawns_the_picture_change_only_with_an_empty_side) {
    put_bytes(0x0606B0AC, {1, 0xFF});
    put32(kNbg1FirstPlane, 0x060C0000);
    item_at(kSelectItemTable + 8, 0, 1, 0x060B0000);
    for (u16 ship_word : {0x0000, 0x0050}) {
        g_calls.clear();
        // Clears every object slot between the two passes, so that a slot found in use was spawned
        // by the call under test.
        std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
        put16(kShipWord, ship_word);
        call_routine(f_06009F2A, 1, 3);
        // Each player has fixed slots: 14 plus the player for the carousel and 16 plus the player
        // for the picture change. The word at offset 4 of a slot is the address of the routine
        // that runs it.
        const u32 carousel = kObjectTable + kObjectSlotSize * 15,
                  picture = kObjectTable + kObjectSlotSize * 17;
        EXPECT_EQ(get8(carousel), 1u);
        EXPECT_EQ(get32(carousel + 4), 0x0600A7F6u);
        EXPECT_EQ(get16(carousel + select_slot::kPlayer), 1u);
        const bool empty_side = ship_word & 0x40;
        EXPECT_EQ(get8(picture), empty_side ? 1u : 0u);
        if (empty_side) {
            EXPECT_EQ(get32(picture + 4), 0x0600ABA4u);
            EXPECT_EQ(get16(picture + select_slot::kPlayer), 1u);
        }
        std::vector<Call> copies;
        // Ship blocks are told from the ship panel by length, 0x180 against 0x200 bytes. With an
        // empty side, ship 3's block is copied first, and the block 0 copy comes last in both
        // cases.
        for (const Call& k : calls_to(entry::kWordCopy))
            if (k.r6 == 0x180) copies.push_back(k);
        ASSERT_EQ(copies.size(), empty_side ? 2u : 1u);
        EXPECT_EQ(count(entry::kWordCopy), copies.size() + 1) << "and the ship panel";
        if (empty_side) {
            EXPECT_EQ(copies[0].r5, 0x060B0000 + get32(kShipBlockSource + 8));
        }
        EXPECT_EQ(copies.back().r5, 0x060B0804u) << "block 0 for the side's area";
    }
}

TEST_F(SelectParts, join_moves_off_the_other_players_ship_and_restarts_the_countdown) {
    struct Case {
        u32 player;
        u16 word_after_join;
        u8 ship0, ship1;
        u8 expected;
    } cases[] = {{1, 0x3000, 2, 2, 3},
                 {0, 0x3000, 1, 1, 2},
                 {1, 0x3000, 3, 3, 1},
                 {1, 0x3000, 1, 2, 2},
                 {1, 0x2050, 2, 2, 2}};
    // The joining player moves one ship on only if the other player is present and holds the same
    // one: 2 becomes 3, and 3 wraps to 1. In the last case the word lacks player 0's bit 0x1000,
    // so both bytes may stay at 2.
    for (const Case& c : cases) {
        g_calls.clear();
        roster::fourth[0] = roster::fourth[1] = true;
        put32(kScreenTimer, 0xFFFFFFF0);
        put_bytes(kShipChoice, {c.ship0, c.ship1});
        put_bytes(0x06075414, {9, 9});
        stub<entry::kJoin>([&c](SH2Context&) { put16(kShipWord, c.word_after_join); });
        call_routine(f_0600A15E, c.player);
        EXPECT_EQ(get8(kShipChoice + c.player), c.expected) << c.player << " " << int(c.ship0);
        // 1200 frames are 20 seconds at 60 frames a second. The timer started negative, so a
        // countdown that had already run out is restarted too.
        EXPECT_EQ(get32(kScreenTimer), 1200u);
        EXPECT_FALSE(roster::fourth[c.player]);
        EXPECT_TRUE(roster::fourth[c.player ^ 1]);
        EXPECT_EQ(get8(0x06075414 + c.player), 0u);
        EXPECT_EQ(get8(0x06075414 + (c.player ^ 1)), 9u);
        EXPECT_EQ(get8(0x060C96E0), 1u);
        EXPECT_EQ(get16(kObjectTable + kObjectSlotSize * (14 + c.player) + select_slot::kPlayer), c.player);
    }
}

TEST_F(SelectParts, confirmation_sets_modifier_flags_only_with_time_start_option_and_japanese) {
    put_words(0x0606B0B0, {0x1000, 0x2000});
    put_words(0x0606B0D4, {0x0001, 0x0010});
    put_words(0x0606B0D8, {0x0002, 0x0020});
    put_words(0x0606B0E0, {0x0004, 0x0040});
    struct Case {
        u32 player, pad;
        i32 timer;
        u32 option, language;
        u16 flags;
        u32 sound;
    } cases[] = {
        {0, 0x0E00, 100, 1, 0, 0x0005, 21}, {1, 0x0900, 100, 1, 0, 0x0020, 21},
        {0, 0x1800, 100, 1, 0, 0, 21},      {0, 0x0800, 100, 1, 0, 0, 0x8008},
        {0, 0x0400, 100, 1, 0, 0, 0x8008},  {0, 0x0E00, 0, 1, 0, 0, 0x8008},
        {0, 0x0E00, 100, 0, 0, 0, 0x8008},  {0, 0x0E00, 100, 1, 1, 0, 0x8008},
    };
    // Scatters varied bytes over the summed area so that the checksum tested at the end is not
    // trivially 0.
    for (u32 k = 0; k < 0xF04; k += 97)
        put_bytes(0x060907CC + k, {u8(k)});
    for (const Case& c : cases) {
        g_calls.clear();
        put16(kShipWord, 0x3000);
        put16(kPlayerFlagWord, 0);
        put32(kScreenTimer, u32(c.timer));
        put32(0x06090148, c.option);
        put32(kTextLanguage, c.language);
        put_bytes(kShipChoice, {3, 2});
        put32(0x060916D0, 0);
        set_mode(11, 1);
        put_bytes(kPlayRecords + 16 * c.player, {0x40});
        put_words(0x06090728, {0, 0, 0});
        // The upper half of the pad argument is filled with ones to show that only its low 16 bits
        // count.
        call_routine(f_0600A1C4, c.player, 0xFFFF0000 | c.pad);
        EXPECT_EQ(get16(kPlayerFlagWord), c.flags) << c.pad << " " << c.timer;
        EXPECT_EQ(sounds(), std::vector<u32>{c.sound}) << c.pad;
        // Confirming takes the player's own bit out of the ship word, 0x1000 or 0x2000, and leaves
        // the other player's bit set.
        EXPECT_EQ(get16(kShipWord), c.player == 0 ? 0x2000u : 0x1000u);
        // The ship goes into the low bits of the record byte and the 0x40 already there survives:
        // 0x40 with ship 3 is 0x43.
        EXPECT_EQ(get8(kPlayRecords + 16 * c.player), c.player == 0 ? 0x43u : 0x42u)
            << "the ship into the record";
        // The counters are indexed by ship - 1, so ship 3 counts in the third word and ship 2 in
        // the second.
        EXPECT_EQ(get16(0x06090728 + 2 * (c.player == 0 ? 2 : 1)), 1u) << "and counted";
        EXPECT_EQ(position(entry::kWordCopy), 1) << "the confirmation panel after the sound";
        // The sum is a plain byte total over 0xF04 bytes, stored in the word directly behind them.
        // It is recomputed from memory after the call, so the routine must store its sum after its
        // last change to that area.
        u32 sum = 0;
        for (u32 k = 0; k < 0xF04; k++)
            sum += get8(0x060907CC + k);
        EXPECT_EQ(get32(0x060916D0), sum);
    }
}

} // namespace

namespace {
using namespace modes_test;
using namespace p_mnk;

TEST_F(SelectParts, plain_table_polls_at_each_call_and_loop_back_and_charges_blocks_only_in_combat) {
    call_routine(f_06009948);
    // The loop makes 28 passes with a call in each, but the last pass does not branch back, which
    // leaves 27 backward branches and 55 ticks in all.
    EXPECT_EQ(ticks(), 28 + 27) << "outside combat every call and backward branch ticks";
    // The tick count keeps running across calls, so each later measurement is a difference from a
    // value taken just before.
    const i32 before = ticks();
    set({.combat = 1});
    call_routine(f_06009948);
    const i32 combat = ticks() - before;
    EXPECT_GT(combat, 0);
    EXPECT_LT(combat, 28 + 27) << "in combat the branches do not tick, the blocks' units do";
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    const i32 issue_before = ticks();
    call_routine(f_06009948);
    // The caller's next step settles the routine left waiting.
    timing_estimate::settle_pending(ctx);
    EXPECT_GE(ticks() - issue_before, combat)
        << "the issue tier's estimate charges no less than the blocks' units, words of zeros and all";
}

} // namespace
