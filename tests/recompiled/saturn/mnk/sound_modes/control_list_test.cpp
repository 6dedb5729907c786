// The control-settings edit list: the entry table, the cursor wrap by
// peripheral kind and list, the option captions, and the action edit rules.
#include <vector>

#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;
using namespace p_mnk::modes;

// Pressed-or-repeated pad words of players 0 and 1, ten bytes apart. The cursor test writes the
// one that belongs to the player under test.
constexpr u32 kRepeat0 = 0x0607353C, kRepeat1 = 0x06073546;
constexpr u16 kUp = 0x1000, kDown = 0x2000;
// The seven tests of the extended list, one selector each.
constexpr u16 kSelectors[kEntries] = {50, 58, 74, 90, 106, 122, 140, 50, 50, 58, 74, 90, 106, 122, 140};

// Runs a translated routine on the simulated SH-2 and reads its effects back from memory. Inputs
// go in through lists() and direct writes, run() makes the call, and table() collects the fifteen
// result words.
class ControlList : public MnkTest {
  protected:
    // Setting pr to kReturn first makes a proper return visible as pc == kReturn, and the r15
    // check shows that the stack is balanced. A failed ASSERT leaves only this helper, so the
    // calling test still goes on to its own checks.
    void run(SH2Fn fn) {
        ctx.pr = kReturn;
        fn(ctx);
        ASSERT_EQ(ctx.pc, kReturn);
        ASSERT_EQ(ctx.r[15], kStack);
    }
    // Sets what decides between the short and the extended list, then writes all fifteen
    // selectors. A test that wants a different selector must write it after this call, or it is
    // overwritten.
    void lists(bool variant, u8 lock, u8 locks) {
        put_bytes(kGameVariant, {u8(variant)});
        put_bytes(kLockByte, {lock});
        put_bytes(kPresetLocks, {locks});
        for (u32 k = 0; k < kEntries; k++)
            put16(kEntryTests + 2 * k, kSelectors[k]);
    }
    std::vector<u32> table() const {
        std::vector<u32> out;
        for (u32 k = 0; k < kEntries; k++)
            out.push_back(get16(kEntryTable + 2 * k));
        return out;
    }
};

// Two things are checked for each case: r0, which is 1 for the extended list and 0 for the short
// one, and the complete table that the routine leaves.
TEST_F(ControlList, entry_table_is_short_unless_the_game_variant_is_on_and_unlocked) {
    // A word holds the entry's position in the list, or 0xFF when the entry is not offered. The
    // short list closes the gap, so entries 11 and 12 stand at positions 4 and 5.
    const std::vector<u32> kShort = {0, 1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 4, 5, 0xFF, 0xFF};
    // Bit 0 of lock decides here: 0x01 and 0xFF give the short list even with the variant on,
    // while 0xFE gives the extended one. Extended positions are not packed: with locks 0x08 entry
    // 1 becomes 0xFF, yet entry 2 keeps position 2.
    struct Case {
        bool variant;
        u8 lock, locks;
        u32 r0;
        std::vector<u32> table;
    } cases[] = {
        {false, 0, 0, 0, kShort},
        {true, 0x01, 0, 0, kShort},
        {true, 0xFF, 0x0F, 0, kShort},
        {true, 0xFE, 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {true, 0, 0x0F, 1, {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 7, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {true, 0, 0x08, 1, {0, 0xFF, 2, 3, 4, 5, 6, 7, 8, 0xFF, 10, 11, 12, 13, 14}},
        {true, 0, 0x02, 1, {0, 1, 0xFF, 3, 4, 5, 0xFF, 7, 8, 9, 0xFF, 11, 12, 13, 0xFF}},
        {true, 0, 0x07, 1, {0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 7, 8, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {true, 0, 0x05, 1, {0, 1, 2, 0xFF, 0xFF, 5, 6, 7, 8, 9, 10, 0xFF, 0xFF, 13, 14}},
    };
    for (const Case& c : cases) {
        // googletest calls SetUp once per test, so it is called by hand here to start each case
        // afresh.
        SetUp();
        lists(c.variant, c.lock, c.locks);
        // 0x1234 is neither a position nor 0xFF, so a word that the routine skips would show up in
        // the comparison.
        for (u32 k = 0; k < kEntries; k++)
            put16(kEntryTable + 2 * k, 0x1234);
        run(f_06052784);
        EXPECT_EQ(ctx.r[0], c.r0) << int(c.locks);
        EXPECT_EQ(table(), c.table) << int(c.variant) << " " << int(c.lock) << " " << int(c.locks);
    }
}

TEST_F(ControlList, entry_table_follows_an_unknown_selector_and_keeps_the_rest) {
    // Static so that the lambda can write it without a capture. It outlives the test body, hence
    // the explicit reset on the next line.
    static u32 jumped_to;
    jumped_to = 0;
    // The routine arrives by a jump and not by a call, so this rts returns straight to the
    // routine's own caller. That ends the table early, with entries 3 to 14 still at 0x1234.
    stand_in(kEntryTestBase + 0x200, [](SH2Context& c) {
        jumped_to = kEntryTestBase + 0x200;
        rts(c);
    });
    lists(true, 0, 0);
    put16(kEntryTests + 2 * 3, 0x200);
    for (u32 k = 0; k < kEntries; k++)
        put16(kEntryTable + 2 * k, 0x1234);
    run(f_06052784);
    EXPECT_EQ(jumped_to, kEntryTestBase + 0x200);
    EXPECT_EQ(table(), (std::vector<u32>{0, 1, 2, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234,
                                         0x1234, 0x1234, 0x1234, 0x1234, 0x1234}));
}

// The last position depends on kind and list. Short: 5 for kinds 1 and 2, 4 for kinds 0 and 3.
// Extended: 11 for kind 0, and 13 for kinds 1 and 2, which drops to 12 for kind 2 with lock 0x02
// and for kind 1 only when the three low lock bits are all set, as in 0x07 and 0x0F.
TEST_F(ControlList, cursor_steps_then_wraps_within_the_positions_the_peripheral_reaches) {
    // The step comes before the range check, and the cursor is taken as signed. From 0xFFFFFFFF,
    // Down gives 0, which is in range and stays, while no step leaves -1, which wraps to the last
    // position. 0x80000000 plus one is still negative and also wraps to the last, and a value
    // above the last becomes 0.
    struct Case {
        const char* name;
        bool extended;
        u8 locks;
        u16 kind, pad;
        u32 player, before, after;
    } cases[] = {
        {"short, kind 1, up from 0", false, 0, 1, kUp, 0, 0, 5},
        {"short, kind 1, down from 5", false, 0, 1, kDown, 0, 5, 0},
        {"short, kind 2, down from 4", false, 0, 2, kDown, 1, 4, 5},
        {"short, kind 0, down from 4", false, 0, 0, kDown, 0, 4, 0},
        {"short, kind 3, up from 0", false, 0, 3, kUp, 1, 0, 4},
        {"extended, kind 2 locked, down from 12", true, 0x02, 2, kDown, 0, 12, 0},
        {"extended, kind 2, down from 12", true, 0, 2, kDown, 0, 12, 13},
        {"extended, kind 1, 0x07", true, 0x07, 1, kUp, 0, 0, 12},
        {"extended, kind 1, 0x0F", true, 0x0F, 1, kUp, 0, 0, 12},
        {"extended, kind 1, 0x05", true, 0x05, 1, kUp, 0, 0, 13},
        {"extended, kind 1, 0x03", true, 0x03, 1, kUp, 0, 0, 13},
        {"extended, kind 1, 0x08", true, 0x08, 1, kUp, 1, 0, 13},
        {"extended, kind 0", true, 0, 0, kUp, 0, 0, 11},
        {"outside the list, no step", false, 0, 1, 0, 0, 0xFFFFFFFF, 5},
        {"outside the list, down", false, 0, 1, kDown, 0, 0xFFFFFFFF, 0},
        {"past the end after a kind change", true, 0, 3, 0, 1, 13, 0},
        {"far below", false, 0, 0, kDown, 0, 0x80000000, 4},
        {"inside, no step", true, 0, 2, 0, 0, 7, 7},
        {"Up before Down", false, 0, 1, kUp | kDown, 0, 3, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        lists(c.extended, 0, c.locks);
        put16(kPadDeviceKind + 2 * c.player, c.kind);
        put16(c.player ? kRepeat1 : kRepeat0, c.pad);
        put32(kListCursors + 4 * c.player, c.before);
        // 0x55 is beyond the end of both lists, so a pass over the wrong player's cursor would
        // wrap it to 0 and fail the second check.
        put32(kListCursors + 4 * (1 - c.player), 0x55);
        ctx.r[4] = c.player;
        run(f_060524FC);
        EXPECT_EQ(get32(kListCursors + 4 * c.player), c.after) << c.name;
        EXPECT_EQ(get32(kListCursors + 4 * (1 - c.player)), 0x55u) << c.name;
    }
}

// Mode values 2, 3 and 4 give captions 1, 2 and 3, unless lock bit 0x01, 0x04 or 0x02 respectively
// is set; note that the bits do not follow the order of the values. The switch word gives caption
// 1 only for 4. The whole word counts, so 0x102 and 0x104 match nothing.
TEST_F(ControlList, option_captions_follow_the_mode_and_switch_words_and_the_locks) {
    struct Case {
        u16 mode, switch_word;
        u8 locks;
        u32 mode_caption, switch_caption;
    } cases[] = {
        {2, 0, 0, 1, 0},         {2, 0, 0x01, 0, 0}, {3, 0, 0x03, 2, 0}, {3, 0, 0x04, 0, 0},
        {4, 0, 0x05, 3, 0},      {4, 0, 0x02, 0, 0}, {0, 4, 0, 0, 1},    {1, 5, 0, 0, 0},
        {0x102, 0x104, 0, 0, 0}, {5, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (u32 p = 0; p < 2; p++) {
            SetUp();
            put_bytes(kPresetLocks, {c.locks});
            // Words 13 and 14 of the player's 30-byte settings record, at byte offsets 26 and 28.
            put16(kControlSettings + 30 * p + 26, c.mode);
            put16(kControlSettings + 30 * p + 28, c.switch_word);
            // Mode captions lie two bytes apart per player, but switch captions and mode indices
            // lie four apart. The 7 is no valid caption, so the zeros expected below must have
            // been written by this call.
            put16(kModeCaptions + 2 * (1 - p), 7);
            put16(kSwitchCaptions + 4 * (1 - p), 7);
            // A marker value: working out the captions must leave the mode index alone.
            put16(kModeIndices + 4 * p, 0x99);
            run(f_060526BE);
            EXPECT_EQ(get16(kModeCaptions + 2 * p), c.mode_caption) << c.mode << " " << int(c.locks);
            EXPECT_EQ(get16(kSwitchCaptions + 4 * p), c.switch_caption) << c.switch_word;
            // The other player's words are always written too.
            EXPECT_EQ(get16(kModeCaptions + 2 * (1 - p)), 0u);
            EXPECT_EQ(get16(kSwitchCaptions + 4 * (1 - p)), 0u);
            EXPECT_EQ(get16(kModeIndices + 4 * p), 0x99u);
        }
    }
}

// Adds access to the custom control records: fifteen words each, with button masks for actions 0
// to 11 and options in words 12 to 14. A player has two records, for choices 4 and 5, so player 1
// on choice 5 is at 60 + 30 = 90 bytes from kCustomControls.
class ActionEdit : public ControlList {
  protected:
    // Player p on configuration choice; the record's 15 words.
    u32 record(u32 p, u32 choice) const { return kCustomControls + 60 * p + 30 * (choice - 4); }
    // Writes only as many words as the vector holds, so a short vector leaves the rest of the
    // record as it was.
    void words(u32 at, const std::vector<u16>& w) {
        for (size_t k = 0; k < w.size(); k++)
            put16(at + 2 * u32(k), w[k]);
    }
    std::vector<u16> words(u32 at) const {
        std::vector<u16> out;
        for (u32 k = 0; k < 15; k++)
            out.push_back(u16(get16(at + 2 * k)));
        return out;
    }
    // Passes the action in r4, the newly pressed buttons in r5 and the player in r6. The record
    // itself is not passed; it follows from the player's byte at kControlChoice.
    void edit(u32 action, u32 pressed, u32 player) {
        ctx.r[4] = action;
        ctx.r[5] = pressed;
        ctx.r[6] = player;
        run(f_06052934);
    }
};

TEST_F(ActionEdit, buttons_toggle_and_the_rules_tie_actions_and_options) {
    using W = std::vector<u16>;
    //                     0       1  2  3       4       5  6  7  8  9       10 11 12 13 14
    const W kBase = {0x0400, 0, 0, 0x0100, 0x0300, 0, 0, 0, 0, 0x0010, 0, 0, 2, 2, 4};
    // The pressed buttons are toggled in the action's word first, then the ties are applied: an
    // empty action 0 is refilled from action 3, and action 4 loses the buttons that action 3
    // holds. In the first case 0x0400 ^ 0x0400 = 0, so action 0 becomes 0x0100 and action 4 goes
    // from 0x0300 to 0x0200. R with L ends before these ties, which is why action 4 keeps 0x0300
    // there.
    struct Case {
        const char* name;
        u32 action, pressed;
        // The table word of entry 4: 4 when listed, 0xFF when not. Action 4 is copied from action
        // 0 only when it is unlisted and lock bit 0x08 is set as well.
        u16 listed4;
        u8 locks;
        W before, after;
        // The index starts at 9 and the caption at 1, so those values mean untouched and 0 means
        // that the edit reset them together with their option.
        u32 index_after, caption_after;
    } cases[] = {
        {"A toggles off, refilled from action 3, action 4 loses 3's buttons",
         0,
         0x0400,
         4,
         0,
         kBase,
         {0x0100, 0, 0, 0x0100, 0x0200, 0, 0, 0, 0, 0x0010, 0, 0, 2, 2, 4},
         9,
         1},
        {"R and L together clear the action only",
         9,
         0x0088,
         4,
         0,
         kBase,
         {0x0400, 0, 0, 0x0100, 0x0300, 0, 0, 0, 0, 0, 0, 0, 2, 2, 4},
         9,
         1},
        {"direction bits never count",
         1,
         0xF000,
         4,
         0,
         kBase,
         {0x0400, 0, 0, 0x0100, 0x0200, 0, 0, 0, 0, 0x0010, 0, 0, 2, 2, 4},
         9,
         1},
        {"action 9 held resets the value 2 of both options",
         9,
         0x0020,
         4,
         0,
         kBase,
         {0x0400, 0, 0, 0x0100, 0x0200, 0, 0, 0, 0, 0x0030, 0, 0, 0, 0, 4},
         0,
         1},
        {"action 9 emptied keeps the options",
         9,
         0x0010,
         4,
         0,
         kBase,
         {0x0400, 0, 0, 0x0100, 0x0200, 0, 0, 0, 0, 0, 0, 0, 2, 2, 4},
         9,
         1},
        {"action 5 clears the value 4 of both second options",
         5,
         0x0100,
         4,
         0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4},
         {0, 0, 0, 0, 0, 0x0100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         0,
         0},
        {"action 7 resets only the value 3",
         7,
         0x0100,
         4,
         0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4},
         {0, 0, 0, 0, 0, 0, 0, 0x0100, 0, 0, 0, 0, 0, 4, 4},
         9,
         1},
        {"action 8 resets the value 3",
         8,
         0x0100,
         4,
         0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 4},
         {0, 0, 0, 0, 0, 0, 0, 0, 0x0100, 0, 0, 0, 0, 0, 4},
         0,
         1},
        {"R alone resets the mode option",
         2,
         0x0080,
         4,
         0,
         kBase,
         {0x0400, 0, 0x0080, 0x0100, 0x0200, 0, 0, 0, 0, 0x0010, 0, 0, 2, 0, 4},
         0,
         1},
        {"R switched off with L left still resets it",
         2,
         0x0080,
         4,
         0,
         {0, 0, 0x0088, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0},
         {0, 0, 0x0008, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         0,
         1},
        {"action 4 cannot take a button of action 3",
         4,
         0x0100,
         4,
         0,
         kBase,
         {0x0400, 0, 0, 0x0100, 0x0200, 0, 0, 0, 0, 0x0010, 0, 0, 2, 2, 4},
         9,
         1},
        {"action 3 takes a button from action 4",
         3,
         0x0200,
         4,
         0,
         kBase,
         {0x0400, 0, 0, 0x0300, 0x0000, 0, 0, 0, 0, 0x0010, 0, 0, 2, 2, 4},
         9,
         1},
        {"action 4 unlisted and locked: copied from action 0",
         0,
         0,
         0xFF,
         0x08,
         kBase,
         {0x0400, 0, 0, 0x0100, 0x0400, 0, 0, 0, 0, 0x0010, 0, 0, 2, 2, 4},
         9,
         1},
        {"action 4 unlisted but unlocked: not copied",
         3,
         0,
         0xFF,
         0x07,
         kBase,
         {0x0400, 0, 0, 0x0100, 0x0200, 0, 0, 0, 0, 0x0010, 0, 0, 2, 2, 4},
         9,
         1},
        {"action 12 or more: nothing", 12, 0x0400, 4, 0, kBase, kBase, 9, 1},
        {"only the low 16 bits of the action",
         0x10001,
         0x0020,
         4,
         0,
         kBase,
         {0x0400, 0x0020, 0, 0x0100, 0x0200, 0, 0, 0, 0, 0x0010, 0, 0, 2, 2, 4},
         9,
         1},
    };
    for (const Case& c : cases) {
        for (u32 p = 0; p < 2; p++) {
            // Covers all four records, so a wrong player or choice offset cannot pass by luck.
            for (u32 choice = 4; choice <= 5; choice++) {
                SetUp();
                put_bytes(kControlChoice + p, {u8(choice)});
                put16(kEntryTable + 8, c.listed4);
                put_bytes(kPresetLocks, {c.locks});
                put16(kModeIndices + 4 * p, 9);
                put16(kSwitchCaptions + 4 * p, 1);
                words(record(p, choice), c.before);
                // The record of the other player and the other choice; 9 - choice turns 4 into 5
                // and 5 into 4.
                const u32 other = record(1 - p, 9 - choice);
                // kBase suits as a marker because actions 3 and 4 share button 0x0100 in it. Even
                // an edit that toggles nothing would change action 4 if it ran on this record.
                words(other, kBase);
                edit(c.action, c.pressed, p);
                EXPECT_EQ(words(record(p, choice)), c.after) << c.name << " p" << p << " c" << choice;
                EXPECT_EQ(get16(kModeIndices + 4 * p), c.index_after) << c.name;
                EXPECT_EQ(get16(kSwitchCaptions + 4 * p), c.caption_after) << c.name;
                EXPECT_EQ(words(other), kBase) << c.name;
            }
        }
    }
}

// The R and L shortcut returns before the refill, so action 0 can stand empty between two calls.
// The second call presses nothing and still runs the ties, which copy 0x0100 from action 3.
TEST_F(ActionEdit, r_and_l_on_action_0_clear_it_until_the_next_call_refills_it) {
    put_bytes(kControlChoice, {4});
    put16(kEntryTable + 8, 4);
    words(record(0, 4), {0x0400, 0, 0, 0x0100});
    edit(0, 0x0088, 0);
    EXPECT_EQ(get16(record(0, 4)), 0u);
    edit(0, 0, 0);
    EXPECT_EQ(get16(record(0, 4)), 0x0100u);
}

} // namespace
