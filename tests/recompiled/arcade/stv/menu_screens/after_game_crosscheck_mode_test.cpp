// Mode 11 after a game: the layouts of the set-up by the ranked players, the
// name entries until all have ended, the closing wait and what cuts it short,
// the pause, and the save that leads to mode 7.
#include <functional>
#include <map>

#include "tests/recompiled/arcade/stv/menu_screens/after_game_crosscheck_fixture.h"

namespace stv_test::after_game {
namespace {

using namespace p_stv;

constexpr u32 kSetUp = 0x0600B08C, kPan = 0x0600AF9A, kEntry = 0x0600AD74;
constexpr u32 kFrameWait = 0x0605D9CA;
constexpr u32 kSave = 0x0600563C, kSettingsSum = 0x06004FDC, kBookSum = 0x06005020,
              kRecordsClear = 0x060050A0;
// Callees replaced by one logging template each. The list is constexpr because its addresses serve
// as template arguments.
constexpr u32 kLibrary[] = {kSetUp,     kPan,         0x06011A38, 0x06020220,   0x06010FDC,
                            0x06020010, 0x0605D514,   0x0604B8B2, 0x0601352E,   0x0605DE0C,
                            kSave,      kSettingsSum, kBookSum,   kRecordsClear};
constexpr u32 kPlane = 0x25E72000;
// Well above the 1802 passes of the longest run that ends by itself, so reaching it means that the
// mode is not going to return.
constexpr u32 kMaxPasses = 3000;

// Thrown out of the frame wait, the one way to leave a mode loop that would otherwise run for
// ever.
struct Stop {};
// Counts finished passes; code running inside a pass is therefore in pass g_passes + 1, and the
// sample for pass n is at index n - 1 of g_idle and g_timer.
u32 g_passes = 0;
std::vector<u32> g_pass_of; // the pass of each logged call
std::vector<u32> g_idle;    // entry_idle_frames at the end of each pass
std::vector<i32> g_timer;   // mode_timer at the end of each pass
u32 g_fifth = 0;
// Before the pass: pressed bytes of players 1 and 2 and the system byte.
struct Input {
    u8 p1, p2, system;
};
// Keyed by pass number. Pass 1 cannot be fed from here, because the first lookup happens at its
// end; a test that needs presses there writes the bytes before the run.
std::map<u32, Input> g_input;
// The name entry's answer in a pass, by player; and when it ends each entry.
std::function<u32(u32 pass, u32 player)> g_entry_input;
// Asked only in sub-state 1 and only while the player's done bit is clear, so an answer that stays
// true ends an entry once.
std::function<bool(u32 pass, u32 player)> g_entry_ends;

template <u32 Address> void library(SH2Context& ctx) {
    // One callee takes a fifth argument on the stack, which the four-register log has no room for.
    if (Address == 0x0605D514) g_fifth = ld32(ctx.r[15]);
    g_pass_of.push_back(g_passes + 1);
    logger<Address>(ctx);
}
// The mode calls the frame wait at the end of a pass, which makes it the hook of the whole
// harness: it samples the counters the pass left, then sets up the input of the next one.
void frame_wait(SH2Context& ctx) {
    g_idle.push_back(ld32(kIdleFrames));
    g_timer.push_back(i32(ld32(kModeTimer)));
    // Counting comes before the lookup, so g_passes + 1 already names the pass about to start.
    if (++g_passes > kMaxPasses) throw Stop{};
    const auto in = g_input.find(g_passes + 1);
    // All three bytes are written even without an entry in the map, so a press lasts exactly one
    // pass.
    const Input i = in == g_input.end() ? Input{0, 0, 0} : in->second;
    put8(kPlayer1Pressed, i.p1);
    put8(kPlayer2Pressed, i.p2);
    put8(kSystemPressed, i.system);
    rts(ctx);
}
// Plays the name-entry routine as far as the mode depends on it: it raises done bit 4 for player 1
// or 8 for player 2 and returns the input in r0. The player number has to be read first, since
// clobber overwrites r4.
void name_entry(SH2Context& ctx) {
    const u32 player = ctx.r[4], pass = g_passes + 1;
    log_call(kEntry, ctx);
    g_pass_of.push_back(pass);
    // The log's r5 field carries the sub-state instead of the register, so a set-up call, 0, can
    // be told from an entry call, 1.
    g_logged.back().r5 = ld8(kSubModeByte);
    clobber(ctx);
    ctx.r[0] = 0;
    if (ld8(kSubModeByte) == 1) {
        if ((ld16(kDoneMask) & (4u << player)) == 0 && g_entry_ends(pass, player))
            st16(kDoneMask, ld16(kDoneMask) | (4u << player));
        ctx.r[0] = g_entry_input(pass, player);
    }
    rts(ctx);
}

class AfterGameModeCheck : public AfterGameCheck {
  protected:
    // Some tests call this again for each case, so it has to reset every global that a run leaves
    // behind.
    void SetUp() override {
        AfterGameCheck::SetUp();
        add<0>();
        stand_in(kFrameWait, frame_wait);
        stand_in(kEntry, name_entry);
        g_passes = 0;
        g_pass_of.clear();
        g_idle.clear();
        g_timer.clear();
        g_input.clear();
        g_fifth = 0;
        g_entry_input = [](u32, u32) { return 0u; };
        // By default an entry ends only when the mode's timer has fallen below zero.
        g_entry_ends = [](u32, u32) { return i32(ld32(kModeTimer)) < 0; };
        put8(kModeByte, 11);
        put8(kSubModeByte, 0);
        put32(kTextPlane, kPlane);
        put8(kRankingPlaces, 3);
        // 0xFE is negative as a signed byte; the mode has to extend it, and the two-player layout
        // expects 0xFFFFFFFE.
        put8(kRankingPlaces + 1, 0xFE);
        put32(kPlayerScores, 12345);
        put32(kPlayerScores + 4, 67890);
        put32(0x0606EE80, 0x06071000);
        put32(0x0606EE84, 0x06071100);
        put32(0x0606EE88, 0x06071200);
        put32(0x0606EE8C, 0x06071300);
        put32(0x0606EE78, 0x06072000);
        put32(0x0606EE7C, 0x06072100);
        put_words(0x06061670, {0x5000, 0x6000});
    }
    // Recursion in place of a loop, because each address must be a compile-time constant to select
    // its own library function.
    template <size_t I> void add() {
        if constexpr (I < std::size(kLibrary)) {
            stand_in(kLibrary[I], library<kLibrary[I]>);
            add<I + 1>();
        }
    }
    void run_mode(u32 ship) {
        put16(kShipWord, ship);
        mark_saved();
        run(f_0600B2B0);
        expect_saved();
    }
    static std::vector<u32> passes_of(u32 address) {
        std::vector<u32> out;
        for (size_t i = 0; i < g_logged.size(); i++)
            if (g_logged[i].address == address) out.push_back(g_pass_of[i]);
        return out;
    }
    // The set-up pass's drawing calls and name-entry preparations.
    static std::vector<Logged> layout() {
        std::vector<Logged> out;
        for (size_t i = 0; i < g_logged.size(); i++) {
            const u32 a = g_logged[i].address;
            if (g_pass_of[i] == 1 &&
                (a == 0x06020220 || a == 0x06010FDC || a == 0x06020010 || a == kCellBlock || a == kEntry))
                out.push_back(g_logged[i]);
        }
        return out;
    }
};

// The ship word 0x0073 has bits 4 and 8 clear, so neither player is ranked and their buttons, held
// in each pass, cut nothing short. Pass 1 is the set-up, pass 2 leaves the timer at -1, pass 61
// leaves it at -60, and pass 62 updates the checksums and changes mode.
TEST_F(AfterGameModeCheck, nobody_ranked_waits_60_passes_then_saves_only_the_checksums) {
    for (u32 pass = 2; pass < 70; pass++)
        g_input[pass] = {0x0F, 0x0F, 0};
    run_mode(0x0073);
    EXPECT_EQ(g_passes, 62u);
    EXPECT_EQ(get16(kShipWord), 0u);
    EXPECT_TRUE(layout().empty());
    EXPECT_TRUE(passes_of(kEntry).empty());
    EXPECT_EQ(g_timer[1], -1); // the first entry pass
    EXPECT_EQ(g_timer[60], -60);
    EXPECT_EQ(g_idle[61], 0u);
    EXPECT_TRUE(passes_of(kSave).empty());
    EXPECT_EQ(passes_of(kSettingsSum), std::vector<u32>{62});
    EXPECT_EQ(passes_of(kBookSum), std::vector<u32>{62});
    EXPECT_EQ(passes_of(kRecordsClear), std::vector<u32>{62});
    EXPECT_EQ(get8(kModeByte), 7u);
    EXPECT_EQ(get8(kSubModeByte), 1u);
    EXPECT_EQ(get32(kFrameCounter), 62u);
    EXPECT_EQ(get32(kBlinkCounter), 62u);
    EXPECT_EQ(passes_of(0x0605DE0C).size(), 62u);
    EXPECT_EQ(passes_of(kPan).size(), 61u);
}

// Language 1 selects the second set of texts and the second code word, 0x6000. Values of the form
// 0xBAD0000n in the expected calls are registers the mode did not load, still holding what the
// previous callee left.
TEST_F(AfterGameModeCheck, set_up_of_player_1_alone) {
    put32(kLanguage, 1);
    put8(kPlayer1Pressed, 0x21);
    put8(kPlayer2Pressed, 0x42);
    put8(kPanPhase, 3);
    put8(kFreezeByte, 1);
    put32(0x0608DE64, 99);
    // Old done bits, a set pause and a used pan value go in beforehand; left in place, they would
    // disturb the passes that follow.
    put16(kDoneMask, 0xFFFF);
    g_entry_ends = [](u32, u32) { return true; };
    run_mode(0x0004);
    const std::vector<Logged> want = {
        {0x06020220, kPlane + 0x784, 3, 2, 0xBAD00007},
        {0x06010FDC, kPlane + 0x794, 0x06071200, 0xBAD00006, 0xBAD00007},
        {0x06020010, kPlane + 0xB1C, 12345, 0xBAD00006, 0xBAD00007},
        {kCellBlock, kPlane + 0xB4C, 0x6000, 5, 5},
        {0x06010FDC, kPlane + 0x9A8, 0x06072100, 0xBAD00006, 0xBAD00007},
        {kEntry, 0, 0, 0xBAD00006, 0xBAD00007},
    };
    EXPECT_EQ(layout(), want);
    EXPECT_EQ(get8(0x0606ED38), 0x21u);
    EXPECT_EQ(get8(0x0606ED3F), 0x42u);
    EXPECT_EQ(get32(kFieldCells), kPlane + 0x994);
    EXPECT_EQ(get32(kFieldCells + 4), 0u);
    EXPECT_EQ(get32(0x0608DE64), 0u);
    EXPECT_EQ(calls_to(0x06011A38)[0].r4, 0x806Bu);
    const auto fade = calls_to(0x0605D514);
    ASSERT_EQ(fade.size(), 1u);
    EXPECT_EQ(fade[0], (Logged{0x0605D514, 0, 1, 10, 0x06070F76}));
    EXPECT_EQ(g_fifth, 0x06070F70u);
    EXPECT_EQ(passes_of(kPan).front(), 1u);
    // The set-up cleared the old mask and pause: the entry ended in pass 2.
    EXPECT_EQ(g_timer[1], -1);
    EXPECT_EQ(passes_of(kSave), std::vector<u32>{62});
    EXPECT_EQ(calls_to(kSave)[0].r4, 0x0608DC10u);
}

// With both ranked, each player gets a separate layout and language 0 picks the first texts. The
// cell block is 5 by 4 here, against 5 by 5 for one player. The records saved are 16 bytes apart.
TEST_F(AfterGameModeCheck, set_up_of_both_players) {
    g_entry_ends = [](u32, u32) { return true; };
    run_mode(0x000C);
    const u32 b = 0xBAD00000;
    const std::vector<Logged> want = {
        {0x06020220, kPlane + 0x184, 3, 0, b + 7},
        {0x06020220, kPlane + 0x73C, 0xFFFFFFFE, 3, b + 7},
        {0x06010FDC, kPlane + 0x514, 0x06071000, b + 6, b + 7},
        {0x06010FDC, kPlane + 0x7B4, 0x06071100, b + 6, b + 7},
        {0x06020010, kPlane + 0x19C, 12345, b + 6, b + 7},
        {0x06020010, kPlane + 0xA82, 67890, b + 6, b + 7},
        {kCellBlock, kPlane + 0x1CC, 0x5000, 5, 4},
        {kCellBlock, kPlane + 0xAB2, 0x5000, 5, 4},
        {0x06010FDC, kPlane + 0x3A8, 0x06072000, b + 6, b + 7},
        {0x06010FDC, kPlane + 0x924, 0x06072000, b + 6, b + 7},
        {kEntry, 0, 0, b + 6, b + 7},
        {kEntry, 1, 0, b + 6, b + 7},
    };
    EXPECT_EQ(layout(), want);
    EXPECT_EQ(get32(kFieldCells), kPlane + 0x394);
    EXPECT_EQ(get32(kFieldCells + 4), kPlane + 0x910);
    const auto saves = calls_to(kSave);
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].r4, 0x0608DC10u);
    EXPECT_EQ(saves[1].r4, 0x0608DC20u);
}

// Only player 1 is ranked, so player 2's constant presses must have no effect. The idle count
// climbs to 2, falls to 0 when the entry reports input in pass 4, and climbs again. The end in
// pass 6 replaces the remaining time with -1, so -60 comes in pass 65 and the save in pass 66.
TEST_F(AfterGameModeCheck, player_2s_input_neither_resets_player_1s_idle_count_nor_cuts_the_wait) {
    g_entry_input = [](u32 pass, u32) { return pass == 4 ? 0x10u : 0u; };
    g_entry_ends = [](u32 pass, u32) { return pass == 6; };
    for (u32 pass = 2; pass < 200; pass++)
        g_input[pass] = {0, 0x0F, 0};
    g_input[20] = {0x10, 0x0F, 0}; // not a button
    run_mode(0x0004);
    EXPECT_EQ(g_idle[1], 1u); // pass 2
    EXPECT_EQ(g_idle[2], 2u);
    EXPECT_EQ(g_idle[3], 0u); // pass 4: the entry reported input
    EXPECT_EQ(g_idle[4], 1u);
    EXPECT_EQ(g_timer[5], -1); // pass 6: the entry ended with time left
    EXPECT_EQ(g_timer[64], -60);
    EXPECT_EQ(g_passes, 66u);
    EXPECT_EQ(passes_of(kSave), std::vector<u32>{66});
    // Every entry pass calls the entry, the ended ones too.
    EXPECT_EQ(passes_of(kEntry).size(), 65u);
}

// The entries end in pass 6, so the full wait would last until pass 66. A press in pass 10 lets
// the save follow in pass 11 if it is one of the low four bits and comes from a ranked player;
// 0x80 and 0x40 are directions and do not count.
TEST_F(AfterGameModeCheck, a_ranked_players_button_cuts_the_closing_wait_short) {
    struct Case {
        u32 ship;
        Input press;
        u32 passes;
    } cases[] = {
        {0x0004, {0x01, 0, 0}, 11}, {0x0004, {0, 0x08, 0}, 66},    {0x0008, {0, 0x04, 0}, 11},
        {0x000C, {0, 0x02, 0}, 11}, {0x000C, {0x80, 0x40, 0}, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship * 1000 + c.press.p1 * 16 + c.press.p2);
        SetUp();
        g_entry_ends = [](u32 pass, u32) { return pass == 6; };
        g_input[10] = c.press;
        run_mode(c.ship);
        EXPECT_EQ(g_passes, c.passes);
        EXPECT_EQ(get8(kModeByte), 7u);
    }
}

// Player 1 ends in pass 4 but the timer keeps running, 1740 - 7 after pass 8, until player 2 ends
// in pass 9. Only then does it drop to -1, and 60 more passes follow.
TEST_F(AfterGameModeCheck, both_entries_must_end_and_either_input_resets_the_idle_count) {
    g_entry_input = [](u32 pass, u32 player) { return pass == 5 && player == 1 ? 0x80u : 0u; };
    g_entry_ends = [](u32 pass, u32 player) { return pass == (player == 0 ? 4u : 9u); };
    run_mode(0x000C);
    EXPECT_EQ(g_idle[3], 3u);
    EXPECT_EQ(g_idle[4], 0u);
    EXPECT_EQ(g_timer[7], 1740 - 7); // pass 8: player 2 still entering
    EXPECT_EQ(g_timer[8], -1);       // pass 9: both ended
    EXPECT_EQ(g_passes, 9u + 60u);
}

// The timer starts at 1740 and loses one per entry pass, so the 1741st, which is pass 1742,
// reaches -1 by itself. The closing wait simply carries on from there to -60.
TEST_F(AfterGameModeCheck, entries_that_time_out_end_with_the_timer_and_wait_59_more_passes) {
    run_mode(0x0004);
    EXPECT_EQ(g_timer[1741], -1); // the 1741st entry pass
    EXPECT_EQ(g_timer[1800], -60);
    EXPECT_EQ(g_passes, 1802u);
    EXPECT_EQ(passes_of(kSave), std::vector<u32>{1802});
}

// The key press in pass 3 takes effect after that pass's entry step, and the one in pass 6
// releases the pause too late for pass 6. Passes 4 to 6 are therefore frozen, and the run is 3
// passes longer. With the setting at 0 the key does nothing.
TEST_F(AfterGameModeCheck, pause_freezes_the_entry_step_until_the_key_again) {
    struct Case {
        u32 setting;
        bool pauses;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        SetUp();
        put32(kPauseSetting, c.setting);
        // Ends in the 20th entry pass that runs.
        g_entry_ends = [](u32, u32) { return i32(ld32(kModeTimer)) <= 1740 - 20; };
        g_input[3] = {0, 0, 0x80};
        g_input[6] = {0, 0, 0x80};
        run_mode(0x0004);
        const std::vector<u32> entries = passes_of(kEntry);
        const bool called4 = std::find(entries.begin(), entries.end(), 4u) != entries.end();
        const bool called6 = std::find(entries.begin(), entries.end(), 6u) != entries.end();
        EXPECT_EQ(called4, !c.pauses);
        EXPECT_EQ(called6, !c.pauses);
        EXPECT_EQ(g_timer[5], c.pauses ? 1740 - 2 : 1740 - 5);
        EXPECT_EQ(g_timer[6], c.pauses ? 1740 - 3 : 1740 - 6);
        EXPECT_EQ(g_passes, c.pauses ? 21u + 3u + 60u : 21u + 60u);
        EXPECT_EQ(get8(kFreezeByte), 0u);
    }
}

// The button and the pause key arrive together in pass 10. The button still leads to the save in
// pass 11, and the pause flag raised alongside it is not cleared on the way out.
TEST_F(AfterGameModeCheck, pause_asked_in_the_choosing_pass_stays_set) {
    put32(kPauseSetting, 1);
    g_entry_ends = [](u32 pass, u32) { return pass == 3; };
    g_input[10] = {0x01, 0, 0x80};
    run_mode(0x0004);
    EXPECT_EQ(g_passes, 11u);
    EXPECT_EQ(get8(kFreezeByte), 1u);
}

// In another mode the routine returns before any callee runs. In mode 11 with sub-state 3 it keeps
// looping, with its once-a-pass calls but no entry step, so the frame wait has to break it off by
// throwing after one pass more than the limit.
TEST_F(AfterGameModeCheck, other_modes_and_sub_states_leave_everything_alone) {
    put8(kModeByte, 7);
    run_mode(0x0004);
    EXPECT_TRUE(g_logged.empty());
    EXPECT_EQ(g_passes, 0u);
    EXPECT_EQ(get16(kShipWord), 0x0004u);

    put8(kModeByte, 11);
    put8(kSubModeByte, 3);
    EXPECT_THROW(run_mode(0x0004), Stop);
    EXPECT_EQ(g_passes, kMaxPasses + 1);
    EXPECT_TRUE(passes_of(kEntry).empty());
    EXPECT_EQ(passes_of(0x0604B8B2).size(), kMaxPasses + 1);
    EXPECT_EQ(get16(kShipWord), 0x0004u);
}

} // namespace
} // namespace stv_test::after_game
