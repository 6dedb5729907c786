// The ranking name entry, one player's step at a time: the set-up, cursor
// moves with their wrap, entering, rubbing out, the ways an entry ends, and
// the finished name's blinking.
#include <string>

#include "tests/recompiled/arcade/stv/menu_screens/after_game_crosscheck_fixture.h"

namespace stv_test::after_game {
namespace {

using namespace p_stv;

// Text cells where each player's three characters begin; SetUp hands them to the routine through
// kFieldCells.
constexpr u32 kField[2] = {0x25E72394, 0x25E72910};
constexpr u32 kRecords = 0x0608DC10;
constexpr u32 kPressed[2] = {0x0606ED35, 0x0606ED3A};
constexpr u32 kRepeats[2] = {kPlayer1Repeat, kPlayer2Repeat};

std::vector<u32> g_sounds;
// Leaves 0x5A in r0, so a step that returned the sound routine's result instead of the repeat byte
// would fail its check.
void sound_request(SH2Context& ctx) {
    g_sounds.push_back(ctx.r[4]);
    ctx.r[0] = 0x5A;
    rts(ctx);
}
// Replaces the name "BAD" as the game's filter replaces a listed name.
std::vector<u32> g_filtered;
// Works in place on the name at r4. Clobbering afterwards means the caller cannot count on r4
// still pointing at the name.
void name_filter(SH2Context& ctx) {
    g_filtered.push_back(ctx.r[4]);
    const u32 a = ctx.r[4];
    if (ld8(a) == 'B' && ld8(a + 1) == 'A' && ld8(a + 2) == 'D')
        for (u32 i = 0; i < 3; i++)
            st8(a + i, 'X');
    clobber(ctx);
    rts(ctx);
}

class NameEntryCheck : public AfterGameCheck {
  protected:
    // The set-up step of each player runs through the real routine in sub-state 0, so the tests
    // begin from the state that the game itself would leave. The logs are cleared last, so they
    // hold the tested steps alone.
    void SetUp() override {
        AfterGameCheck::SetUp();
        g_sounds.clear();
        g_filtered.clear();
        stand_in(kSoundRequest, sound_request);
        stand_in(kNameFilter, name_filter);
        // 'A' to 'Z', then the digits, then the rub-out and end marks.
        for (u32 i = 0; i < 26; i++)
            put8(kAlphabet + i, 'A' + i);
        // Fourteen places follow the letters, so the digits repeat after 9; the marks then land at
        // 40 and 41, the last index before the wrap.
        for (u32 i = 0; i < 14; i++)
            put8(kAlphabet + 26 + i, '0' + (i % 10));
        put8(kAlphabet + 40, kRubOutMark);
        put8(kAlphabet + 41, kEndMark);
        put_words(kPlayerBits, {0x0004, 0x0008});
        put32(kFieldCells, kField[0]);
        put32(kFieldCells + 4, kField[1]);
        put32(kModeTimer, 1000);
        put8(kSubModeByte, 0);
        for (u32 p = 0; p < 2; p++)
            step(p);
        put8(kSubModeByte, 1);
        g_logged.clear();
        g_sounds.clear();
    }
    // One step of player p with the given new presses and repeat byte.
    u32 step(u32 p, u8 pressed = 0, u8 repeat = 0) {
        put8(kPressed[p], pressed);
        put8(kRepeats[p], repeat);
        ctx.r[4] = p;
        mark_saved();
        run(f_0600AD74);
        expect_saved();
        return ctx.r[0];
    }
    // A player's cursor is 8 bytes: the slot being filled, 0 to 3, then the index into the
    // alphabet.
    static u32 index(u32 p) { return get32(kCursor + 8 * p + 4); }
    static u32 slot(u32 p) { return get32(kCursor + 8 * p); }
    static std::string name(u32 p) {
        std::string s;
        for (u32 i = 0; i < 3; i++)
            s += char(get8(kName + 4 * p + i));
        return s;
    }
    // Saved records are 16 bytes apart with the name at offset 10. They differ from name(p) until
    // the entry ends, which is how the tests tell a finished entry.
    static std::string record_name(u32 p) {
        std::string s;
        for (u32 i = 0; i < 3; i++)
            s += char(get8(kRecords + 16 * p + 10 + i));
        return s;
    }
    // Moves player p's cursor to alphabet index i without entering anything.
    static void select(u32 p, u32 i) { put32(kCursor + 8 * p + 4, i); }
    // Nine codes make up a character, counted from code 47: 'A' is 65, so its first cell is 9 * 18
    // = 162. The value added on top selects the highlighted look, 0xA000, or the plain one, 0.
    static u32 glyph(u32 c, u32 added = 0) { return (9 * (c - 47) + added) & 0xFFFF; }
    // A slot is three cells of 2 bytes wide, hence the step of 6.
    static Logged fill(u32 p, u32 slot, u32 first) { return {kCellBlock, kField[p] + 6 * slot, first, 3, 3}; }
};

// Player 2's cursor and name are dirtied first, so the clearing is visible. Pressed buttons are
// ignored in sub-state 0, but the repeat byte is still returned.
TEST_F(NameEntryCheck, set_up_clears_cursor_and_name_and_draws_nothing) {
    put32(kCursor + 8, 2);
    put32(kCursor + 12, 17);
    put_bytes(kName + 4, {'Q', 'Q', 'Q'});
    put8(kSubModeByte, 0);
    EXPECT_EQ(step(1, 0x0F, 0xC3), 0xC3u);
    EXPECT_EQ(slot(1), 0u);
    EXPECT_EQ(index(1), 0u);
    EXPECT_EQ(name(1), "@@@");
    EXPECT_TRUE(g_logged.empty());
    EXPECT_TRUE(g_sounds.empty());
}

// Bit 3 of the counter clear means highlighted, set means plain, so the look changes every 8
// frames. 0x1F checks that the higher bits have no say.
TEST_F(NameEntryCheck, idle_frame_blinks_the_selected_character_by_bit_3) {
    struct Case {
        u32 blink, first;
    } cases[] = {{0, glyph('A', 0xA000)}, {7, glyph('A', 0xA000)}, {8, glyph('A')}, {0x1F, glyph('A')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blink);
        g_logged.clear();
        put32(kBlinkCounter, c.blink);
        EXPECT_EQ(step(0), 0u);
        ASSERT_EQ(g_logged.size(), 1u);
        EXPECT_EQ(g_logged[0], fill(0, 0, c.first));
    }
}

// 0x40 steps forward and 0x80 back over 42 entries, so 41 goes to 0 and 0 to 41. With both held
// the moves cancel out, and no sound is asked for.
TEST_F(NameEntryCheck, joystick_moves_and_wraps_the_index_with_a_sound) {
    struct Case {
        u32 from;
        u8 repeat;
        u32 to;
        bool sound;
    } cases[] = {{5, 0x40, 6, true},  {41, 0x40, 0, true}, {0, 0x80, 41, true}, {5, 0x80, 4, true},
                 {5, 0xC0, 5, false}, {5, 0x20, 5, false}, {5, 0x10, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 1000 + c.repeat);
        g_sounds.clear();
        select(0, c.from);
        EXPECT_EQ(step(0, 0, c.repeat), c.repeat); // up and down count as input
        EXPECT_EQ(index(0), c.to);
        EXPECT_EQ(g_sounds, c.sound ? std::vector<u32>{7} : std::vector<u32>{});
    }
}

// The move is applied before the button: from index 4, 'E', the step goes to 5 and stores 'F'. The
// counter is 8 so that the cursor drawn at the next slot is plain too.
TEST_F(NameEntryCheck, a_move_and_a_button_in_one_frame_enter_the_new_character) {
    select(0, 4);
    put32(kBlinkCounter, 8);
    step(0, 0x01, 0x40);
    EXPECT_EQ(name(0), "F@@");
    EXPECT_EQ(slot(0), 1u);
    EXPECT_EQ(index(0), 5u);
    EXPECT_EQ(g_sounds, (std::vector<u32>{7, 9}));
    // Drawn plain at the slot it went to, then the cursor at the next slot.
    EXPECT_EQ(g_logged, (std::vector<Logged>{fill(0, 0, glyph('F')), fill(0, 1, glyph('F'))}));
}

// There are two ways to rub out: button 0x02 on any selection, or an entering button on the mark
// at index 40. At slot 0 neither may take the slot below zero, and even the usual cursor drawing
// is skipped.
TEST_F(NameEntryCheck, rub_out_at_slot_0_changes_nothing_and_draws_nothing) {
    for (u32 selected : {3u, 40u}) {
        SCOPED_TRACE(selected);
        g_logged.clear();
        g_sounds.clear();
        select(0, selected);
        step(0, selected == 40 ? 0x01 : 0x02);
        EXPECT_EQ(slot(0), 0u);
        EXPECT_EQ(name(0), "@@@");
        EXPECT_TRUE(g_logged.empty());
        EXPECT_TRUE(g_sounds.empty());
    }
}

// Rubbing out moves the slot back and redraws, but leaves the stored character alone. Ending at
// slot 1 with the end mark stores nothing there, so the 'E' that was erased on screen is still in
// the saved name.
TEST_F(NameEntryCheck, two_characters_rubbed_out_once_then_the_end_mark_keep_both) {
    select(0, 1);
    step(0, 0x04); // B
    select(0, 4);
    step(0, 0x01); // E
    g_logged.clear();
    g_sounds.clear();
    step(0, 0x02); // rub out: slot 2 erased, slot 1 redrawn plain
    EXPECT_EQ(slot(0), 1u);
    EXPECT_EQ(name(0), "BE@");
    EXPECT_EQ(g_logged, (std::vector<Logged>{fill(0, 2, 0), fill(0, 1, glyph('E'))}));
    EXPECT_TRUE(g_sounds.empty());
    g_logged.clear();
    select(0, 41);
    step(0, 0x01);
    EXPECT_EQ(g_logged, (std::vector<Logged>{fill(0, 1, 0)}));
    EXPECT_EQ(name(0), "BE@");
    EXPECT_EQ(record_name(0), "BE@");
    EXPECT_EQ(get16(kDoneMask), 0x0004u);
    EXPECT_EQ(g_sounds, (std::vector<u32>{0x8008}));
    EXPECT_EQ(g_filtered, (std::vector<u32>{kName}));
}

// Start, time over and too long an idle count all store the current selection and end at once,
// without advancing the slot. The end mark is the exception and stores nothing, while the rub-out
// mark is stored as its own code 62, '>'. The idle limit is exclusive: 360 goes on, 361 ends.
TEST_F(NameEntryCheck, entry_ends_on_start_time_and_idle_storing_the_selection) {
    struct Case {
        const char* what;
        u32 selected;
        u8 pressed;
        u32 timer, idle;
        const char* name;
    } cases[] = {
        {"start with a letter", 2, 0x08, 1000, 0, "C@@"},
        {"start with the rub-out mark", 40, 0x08, 1000, 0, ">@@"},
        {"start with the end mark", 41, 0x08, 1000, 0, "@@@"},
        {"time over", 3, 0, 0xFFFFFFFF, 0, "D@@"},
        {"idle over 360", 3, 0, 1000, 361, "D@@"},
        {"idle at 360 only blinks", 3, 0, 1000, 360, "@@@"},
    };
    for (u32 p = 0; p < 2; p++)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " player " + std::to_string(p));
            SetUp();
            select(p, c.selected);
            put32(kModeTimer, c.timer);
            put32(kIdleFrames, c.idle);
            step(p, c.pressed);
            // The case at exactly 360 is the one that must leave the entry open.
            const bool ended = c.idle != 360;
            EXPECT_EQ(name(p), c.name);
            EXPECT_EQ(get16(kDoneMask), ended ? 0x0004u << p : 0u);
            EXPECT_EQ(record_name(p), ended ? c.name : std::string(3, '\0'));
            EXPECT_EQ(g_sounds, ended ? std::vector<u32>{0x8008} : std::vector<u32>{});
            EXPECT_EQ(slot(p), 0u);
        }
}

// The last character asks for the ending sound 0x8008 instead of the usual 9. Both the name and
// the record read "XXX", so the filter has to run before the name is copied to the record.
TEST_F(NameEntryCheck, third_character_ends_the_entry_through_the_filter) {
    const char* letters = "BAD";
    for (u32 i = 0; i < 3; i++) {
        select(1, u32(letters[i] - 'A'));
        step(1, 0x01);
    }
    EXPECT_EQ(g_sounds, (std::vector<u32>{9, 9, 0x8008}));
    EXPECT_EQ(slot(1), 3u);
    EXPECT_EQ(name(1), "XXX");
    EXPECT_EQ(record_name(1), "XXX");
    EXPECT_EQ(record_name(0), std::string(3, '\0'));
    EXPECT_EQ(get16(kDoneMask), 0x0008u);
    // Ended: input is returned but no longer acted on.
    g_sounds.clear();
    // At 3 the finished name has no slot to redraw, so an empty log here shows that the input drew
    // nothing either.
    put32(kBlinkCounter, 3);
    g_logged.clear();
    EXPECT_EQ(step(1, 0x0F, 0x40), 0x40u);
    EXPECT_TRUE(g_sounds.empty());
    EXPECT_TRUE(g_logged.empty());
}

// The counter's low two bits choose the slot, with 3 drawing nothing, and bit 2 chooses the look:
// 2 draws slot 2 highlighted and 6 draws it plain. The direction and button sent along must not
// move the index.
TEST_F(NameEntryCheck, ended_name_redraws_one_slot_a_frame_blinking_by_bit_2) {
    put_bytes(kName, {'K', 'L', 'M'});
    put16(kDoneMask, 0x0004);
    struct Case {
        u32 blink;
        bool drawn;
        u32 slot;
        char c;
        u32 added;
    } cases[] = {{0, true, 0, 'K', 0xA000}, {1, true, 1, 'L', 0xA000}, {2, true, 2, 'M', 0xA000},
                 {3, false, 0, 0, 0},       {4, true, 0, 'K', 0},      {6, true, 2, 'M', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blink);
        g_logged.clear();
        put32(kBlinkCounter, c.blink);
        step(0, 0x01, 0x40);
        if (!c.drawn) {
            EXPECT_TRUE(g_logged.empty());
            continue;
        }
        ASSERT_EQ(g_logged.size(), 1u);
        EXPECT_EQ(g_logged[0], fill(0, c.slot, glyph(u32(c.c), c.added)));
    }
    EXPECT_EQ(index(0), 0u);
}

TEST_F(NameEntryCheck, other_sub_states_only_return_the_repeat_byte) {
    put8(kSubModeByte, 2);
    EXPECT_EQ(step(0, 0x0F, 0xFF), 0xFFu);
    EXPECT_TRUE(g_logged.empty());
    EXPECT_EQ(get16(kDoneMask), 0u);
    EXPECT_EQ(index(0), 0u);
}

// Each argument has junk above the part that counts: the player is 1, the character 0x41 and the
// added value 0xA000. The last check looks at the block's bottom right cell, two rows of 0x80 and
// two cells on, which holds the ninth code, first + 8.
TEST_F(NameEntryCheck, glyph_routine_takes_low_parts_of_its_arguments) {
    ctx.r[4] = 0x10001;
    ctx.r[5] = 2;
    ctx.r[6] = 0x1241; // 'A'
    ctx.r[7] = 0x3A000;
    run(f_0600AC26);
    ASSERT_EQ(g_logged.size(), 1u);
    EXPECT_EQ(g_logged[0], fill(1, 2, glyph('A', 0xA000)));
    EXPECT_EQ(ld16(kField[1] + 12 + 0x100 + 4), glyph('A', 0xA000) + 8);
}

} // namespace
} // namespace stv_test::after_game
