// The ranking name entry: the cursor over the alphabet, entering, rubbing
// out, the end mark, start and the time-outs, the name handed through the
// filter into the play record, and the glyphs drawn and blinked.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kAlphabet = 0x06061680;
constexpr u32 kBlink = 0x060BD9A8;
// Both fields are on row 10, at columns 8 and 40; each name slot is three cells, 6 bytes, wide.
constexpr u32 kCells[2] = {0x25E72000 + 0x80 * 10 + 2 * 8, 0x25E72000 + 0x80 * 10 + 2 * 40};
constexpr u32 kPressed[2] = {0x0606ED35, 0x0606ED3A}, kRepeat[2] = {0x0606ED38, 0x0606ED3F};

inline std::vector<u32> g_sounds;
inline void sound_stand_in(SH2Context& ctx) {
    g_sounds.push_back(ctx.r[4]);
    ctx.r[0] = 0;
    rts(ctx);
}
// The block fill as the display code does it.
inline u32 g_blocks = 0;
// g_blocks also counts the calls, so that a test can tell a frame that drew nothing from one that
// drew the same glyph again.
inline void block_stand_in(SH2Context& ctx) {
    g_blocks++;
    for (u32 row = 0; row < (ctx.r[7] & 0xFFFF); row++)
        for (u32 c = 0; c < (ctx.r[6] & 0xFFFF); c++)
            st16(ctx.r[4] + 0x80 * row + 2 * c, ctx.r[5] + (ctx.r[6] & 0xFFFF) * row + c);
    rts(ctx);
}

class NameEntry : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_sounds.clear();
        g_blocks = 0;
        stand_in(0x06011B44, sound_stand_in);
        stand_in(0x06010F9E, block_stand_in);
        // A made-up alphabet: 'A' to 'Z', '0' to '9', then '.', '-', space-like 60, end 61, rub-out 62, '!'.
        u32 k = 0;
        // The 42 codes put letters at indexes 0 to 25 and digits at 26 to 35. The end mark is then
        // at 39, the rub-out mark at 40 and '!' at 41, the index where the cursor wraps.
        for (u32 c = 'A'; c <= 'Z'; c++)
            put8(kAlphabet + k++, c);
        for (u32 c = '0'; c <= '9'; c++)
            put8(kAlphabet + k++, c);
        for (u32 c : {0x2Eu, 0x2Du, 60u, 61u, 62u, 0x21u})
            put8(kAlphabet + k++, c);
        // The bit that each player's finished entry sets in the done mask.
        put_words(0x060616AC, {0x0004, 0x0008});
        put32(menu::kEntryTextCells, kCells[0]);
        put32(menu::kEntryTextCells + 4, kCells[1]);
        for (u32 i = 0; i < 24; i++)
            put8(0x060612CC + i, 'Z'); // no pattern matches the names of these tests
        // Far from running out, so that only the time-out cases, which set the timer themselves,
        // can end an entry this way.
        put32(kModeTimer, 1000);
        put8(kSubModeByte, 1);
    }
    // Runs one frame for a player with the given pressed and repeat bytes and returns r0. The
    // blink counter is advanced by hand afterwards, so a value put there before the call is the
    // one that the frame sees.
    u32 step(u32 player, u32 pressed = 0, u32 repeat = 0) {
        put8(kPressed[player], pressed);
        put8(kRepeat[player], repeat);
        ctx.r[4] = player;
        mark_saved();
        run(f_0600AD74);
        expect_saved();
        put32(kBlink, get32(kBlink) + 1);
        return ctx.r[0];
    }
    // Sub-mode 0 runs the reset, sub-mode 1 the entry itself. The reset must come first, because
    // the cursor and name in memory carry over between the cases of a test.
    void set_up(u32 player) {
        put8(kSubModeByte, 0);
        step(player);
        put8(kSubModeByte, 1);
        g_blocks = 0;
    }
    // Each player has two longs: the name slot, then the alphabet index. Player 1's index is
    // therefore at kEntryCursor + 12, where tests write it directly.
    static u32 slot(u32 p) { return get32(menu::kEntryCursor + 8 * p); }
    static u32 index(u32 p) { return get32(menu::kEntryCursor + 8 * p + 4); }
    static std::vector<u32> name(u32 p) {
        return {get8(menu::kEntryName + 4 * p), get8(menu::kEntryName + 4 * p + 1),
                get8(menu::kEntryName + 4 * p + 2)};
    }
    // Play records are 16 bytes with the name at 10, apart from the working name at kEntryName,
    // which is what the entry edits.
    static std::vector<u32> record_name(u32 p) {
        const u32 r = 0x0608DC10 + 16 * p + 10;
        return {get8(r), get8(r + 1), get8(r + 2)};
    }
    // The first cell word of the glyph at slot s of player p's field.
    static u32 glyph_at(u32 p, u32 s) { return ld16(kCells[p] + 6 * s); }
    static u32 glyph_of(u32 code, u32 added = 0) { return (9 * (code - 47) + added) & 0xFFFF; }
};

// Every button is held in the reset frame to show that none is read there. Code 64 fills the slots
// not yet entered. Sub-mode 2 ignores input as well, and in both r0 is the repeat byte.
TEST_F(NameEntry, set_up_resets_cursor_and_name_and_draws_nothing) {
    put32(menu::kEntryCursor, 2);
    put32(menu::kEntryCursor + 4, 17);
    put8(kSubModeByte, 0);
    EXPECT_EQ(step(0, 0x0F, 0xF0), 0xF0u);
    EXPECT_EQ(slot(0), 0u);
    EXPECT_EQ(index(0), 0u);
    EXPECT_EQ(name(0), (std::vector<u32>{64, 64, 64}));
    EXPECT_EQ(g_blocks, 0u);
    EXPECT_TRUE(g_sounds.empty());
    put8(kSubModeByte, 2);
    EXPECT_EQ(step(0, 0x01, 0x40), 0x40u);
    EXPECT_EQ(index(0), 0u);
    EXPECT_EQ(g_blocks, 0u);
}

// Repeat bit 0x40 moves on and 0x80 moves back; both together cancel out without a sound, and
// other bits are ignored, so 0x41 still moves from 5 to 6.
TEST_F(NameEntry, cursor_wraps_and_blinks_the_selected_character) {
    struct Case {
        u32 index, repeat, after;
        bool sound;
    } cases[] = {{41, 0x40, 0, true}, {0, 0x80, 41, true}, {5, 0xC0, 5, false},
                 {5, 0x20, 5, false}, {5, 0x10, 5, false}, {5, 0x41, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index * 1000 + c.repeat);
        set_up(1);
        g_sounds.clear();
        put32(menu::kEntryCursor + 12, c.index);
        // Bit 3 of the counter selects the plain glyph. The next step sees 9, where the bit is
        // still set; a counter of 0 gives the glyph with 0xA000 added.
        put32(kBlink, 8);
        EXPECT_EQ(step(1, 0, c.repeat), c.repeat);
        EXPECT_EQ(index(1), c.after);
        EXPECT_EQ(g_sounds, c.sound ? std::vector<u32>{7} : std::vector<u32>{});
        EXPECT_EQ(glyph_at(1, 0), glyph_of(get8(kAlphabet + c.after))); // plain with bit 3 set
        step(1, 0, 0);
        EXPECT_EQ(glyph_at(1, 0), glyph_of(get8(kAlphabet + c.after))); // still bit 3
    }
    put32(kBlink, 0);
    step(1);
    const u32 selected = get8(kAlphabet + index(1));
    EXPECT_EQ(glyph_at(1, 0), glyph_of(selected, 0xA000));
    EXPECT_EQ(ld16(kCells[1] + 0x80 * 2 + 4), glyph_of(selected, 0xA000) + 8u);
}

// The move is applied before the button is read, so one frame can go from 'A' to 'B' and enter it:
// sound 7, then 9. The third character ends the entry, with 0x8008 in place of 9, and copies the
// name to the record.
TEST_F(NameEntry, move_comes_before_the_button_and_three_characters_end_the_entry) {
    set_up(0);
    step(0, 0x01, 0x40); // 'B'
    EXPECT_EQ(g_sounds, (std::vector<u32>{7, 9}));
    EXPECT_EQ(slot(0), 1u);
    EXPECT_EQ(glyph_at(0, 0), glyph_of('B'));
    step(0, 0x04); // 'B' again: the index stays
    g_sounds.clear();
    step(0, 0x01, 0x40); // 'C' ends it
    EXPECT_EQ(g_sounds, (std::vector<u32>{7, 0x8008}));
    EXPECT_EQ(name(0), (std::vector<u32>{'B', 'B', 'C'}));
    EXPECT_EQ(record_name(0), (std::vector<u32>{'B', 'B', 'C'}));
    EXPECT_EQ(get16(menu::kEntryDoneMask), 0x0004u);
    // Ended: the stored name blinks one slot a frame, none when the counter's low bits are 3.
    g_sounds.clear();
    put8(kSubModeByte, 1);
    struct Blink {
        u32 counter, slot, added;
    } blinks[] = {{0, 0, 0xA000}, {1, 1, 0xA000}, {6, 2, 0}, {4, 0, 0}};
    for (const Blink& b : blinks) {
        SCOPED_TRACE(b.counter);
        put32(kBlink, b.counter);
        EXPECT_EQ(step(0, 0x0F, 0x40), 0x40u);
        EXPECT_EQ(glyph_at(0, b.slot), glyph_of(name(0)[b.slot], b.added));
    }
    g_blocks = 0;
    put32(kBlink, 3);
    step(0, 0x0F, 0x40);
    EXPECT_EQ(g_blocks, 0u);
    EXPECT_TRUE(g_sounds.empty());
    // Still 'C': the cursor no longer moves once the entry has ended.
    EXPECT_EQ(index(0), 2u);
}

TEST_F(NameEntry, rub_out_steps_back_and_end_mark_erases) {
    set_up(0);
    step(0, 0x01);       // 'A' at slot 0
    step(0, 0x01, 0x40); // 'B' at slot 1
    g_sounds.clear();
    // Stepping back erases the glyph of the slot being left, but the code stored in the slot
    // returned to stays: 'B' is still in the name.
    step(0, 0x02); // rub out: back to slot 1
    EXPECT_EQ(slot(0), 1u);
    EXPECT_EQ(glyph_at(0, 2), 0u); // the slot left is erased
    EXPECT_EQ(glyph_at(0, 1), glyph_of('B'));
    EXPECT_EQ(name(0), (std::vector<u32>{'A', 'B', 64}));
    EXPECT_TRUE(g_sounds.empty());
    // The end mark erases the glyph at slot 1 on the screen only, so the stored 'B' still goes
    // into the record.
    put32(menu::kEntryCursor + 4, 39); // the end mark
    step(0, 0x01);
    EXPECT_EQ(glyph_at(0, 1), 0u);
    EXPECT_EQ(record_name(0), (std::vector<u32>{'A', 'B', 64}));
    EXPECT_EQ(g_sounds, std::vector<u32>{0x8008});
}

// There is no slot before the first, so both the rub-out mark and button 0x02 skip the frame's
// drawing too. The move in the same frame still takes effect and sounds.
TEST_F(NameEntry, rub_out_at_the_first_slot_does_nothing_but_the_move) {
    set_up(0);
    put32(menu::kEntryCursor + 4, 40); // the rub-out mark
    g_blocks = 0;
    step(0, 0x01);
    EXPECT_EQ(g_blocks, 0u);
    EXPECT_EQ(slot(0), 0u);
    EXPECT_TRUE(g_sounds.empty());
    step(0, 0x02, 0x40);
    EXPECT_EQ(index(0), 41u);
    EXPECT_EQ(g_blocks, 0u);
    EXPECT_EQ(g_sounds, std::vector<u32>{7});
}

// Start and the time-outs store the selected code without acting on it: the rub-out mark goes in
// as 62. The end mark is the exception and leaves the slot at 64. The timer ends the entry at -1,
// and an idle count of 361 does so where 360 does not.
TEST_F(NameEntry, start_and_time_outs_store_the_selection_and_end) {
    struct Case {
        const char* name;
        u32 index, pressed;
        i32 timer;
        u32 idle;
        std::vector<u32> stored;
    } cases[] = {
        {"start stores", 2, 0x08, 100, 0, {'C', 64, 64}},
        {"start stores the rub-out mark", 40, 0x08, 100, 0, {62, 64, 64}},
        {"start on the end mark", 39, 0x08, 100, 0, {64, 64, 64}},
        {"time out", 3, 0, -1, 0, {'D', 64, 64}},
        {"idle", 4, 0, 100, 361, {'E', 64, 64}},
        {"idle at the limit goes on", 4, 0, 100, 360, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the bit left by the case before, so that the last case can show that its entry is
        // still open.
        put16(menu::kEntryDoneMask, 0);
        set_up(1);
        g_sounds.clear();
        put32(menu::kEntryCursor + 12, c.index);
        put32(kModeTimer, u32(c.timer));
        put32(menu::kEntryIdleFrames, c.idle);
        step(1, c.pressed);
        if (c.stored.empty()) {
            EXPECT_EQ(get16(menu::kEntryDoneMask), 0u);
            EXPECT_TRUE(g_sounds.empty());
            continue;
        }
        EXPECT_EQ(get16(menu::kEntryDoneMask), 0x0008u);
        EXPECT_EQ(record_name(1), c.stored);
        EXPECT_EQ(g_sounds, std::vector<u32>{0x8008});
    }
}

// The second step moves back to 'A' and presses start, giving 'B', 'A', 64. The wildcard covers
// the unused slot, and the replacement must reach both the working name, which goes on blinking,
// and the record.
TEST_F(NameEntry, filtered_name_goes_into_the_record_and_the_blink) {
    put_bytes(0x060612CC, {'B', 'A', '*'});
    put_bytes(0x060612E4, {'X', 'Y', 'Z'});
    set_up(0);
    step(0, 0x01, 0x40);
    step(0, 0x08, 0x80);
    EXPECT_EQ(name(0), (std::vector<u32>{'X', 'Y', 'Z'}));
    EXPECT_EQ(record_name(0), (std::vector<u32>{'X', 'Y', 'Z'}));
}

// The code is cut to a byte and the sum to 16 bits: 0x141 draws as 65, and code 0 gives 9 * -47 =
// -423, or 0xFE59. The second check reads the middle cell, one row down and one column across,
// hence + 4.
TEST_F(NameEntry, glyph_routines_address_and_words) {
    struct Case {
        u32 player, slot, code, added, first;
    } cases[] = {{0, 0, 48, 0, 9},
                 {1, 2, 65, 0, 162},
                 {0, 1, 0x141, 0xA000, 162 + 0xA000},
                 {1, 0, 47, 0x1A000, 0xA000},
                 {0, 2, 0, 0, (9u * u32(-47)) & 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ctx.r[4] = c.player;
        ctx.r[5] = c.slot;
        ctx.r[6] = c.code;
        ctx.r[7] = c.added;
        run(f_0600AC26);
        EXPECT_EQ(glyph_at(c.player, c.slot), c.first);
        EXPECT_EQ(ld16(kCells[c.player] + 6 * c.slot + 0x80 + 2), (c.first + 4) & 0xFFFF);
    }
}

} // namespace
} // namespace stv_test
