// Mode 11 after a game, run pass by pass with its callees stood in: the
// layout by the ranked players, the entries and the idle count, the closing
// wait and its short cut, the pause, and the save into the ranking.
#include <functional>
#include <map>
#include <utility>

#include "tests/recompiled/arcade/stv/menu_screens/mode_pass_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Runs the whole recompiled mode loop in one call and steers it from inside. The frame wait is
// replaced by a function that clears the presses, runs the test's script and advances the pass
// number, so scripts change memory between passes just as input would. The other callees record
// address, arguments and pass in g_calls, and the tests compare these lists to see what happened
// and when. A run ends when the mode byte changes, either through the save or because a script
// writes it.
constexpr u32 kP1Repeat = 0x0606ED38, kP2Repeat = 0x0606ED3F;
constexpr u32 kPause = 0x060BD9AC;
constexpr u32 kPlane = 0x25E72000;

// Holds the pass as well as the arguments, so comparing two calls also compares their timing.
struct Call {
    u32 to, r4, r5, r6, r7, pass;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
inline u32 g_pass = 1;
inline std::function<void(u32)> g_script;      // at each frame wait, with the pass that ends
inline std::function<u32(u32)> g_entry_result; // the entry's r0 for a player in this pass

// N is how many of r4 to r7 are meaningful for this callee; the rest are stored as 0 so that
// leftover register contents cannot fail a comparison.
template <u32 Address, int N> void record(SH2Context& ctx) {
    const u32* r = ctx.r;
    g_calls.push_back(
        {Address, N > 0 ? r[4] : 0, N > 1 ? r[5] : 0, N > 2 ? r[6] : 0, N > 3 ? r[7] : 0, g_pass});
    rts(ctx);
}
// Clearing comes before the script, so a press set by the script survives into the next pass and
// lasts for that pass only. A press scripted at pass 10 is thus seen in pass 11. The throw ends a
// run that would otherwise loop for ever.
inline void frame_wait(SH2Context& ctx) {
    if (g_pass > 5000) throw std::runtime_error("the mode never ended");
    clear_pressed();
    if (g_script) g_script(g_pass);
    g_pass++;
    rts(ctx);
}
inline void screen_set_up(SH2Context& ctx) {
    record<0x0600B08C, 0>(ctx);
    st32(menu::kTextPlane, kPlane);
}
inline void entry_stand_in(SH2Context& ctx) {
    record<0x0600AD74, 1>(ctx);
    // The result is set after recording; r4 still holds the player at this point, because record
    // only reads the registers.
    ctx.r[0] = g_entry_result ? g_entry_result(ctx.r[4]) : 0;
}

class AfterGame : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_calls.clear();
        g_pass = 1;
        g_script = nullptr;
        g_entry_result = nullptr;
        stand_in(menu::kFrameWait, frame_wait);
        stand_in(0x0600B08C, screen_set_up);
        stand_in(0x0600AD74, entry_stand_in);
        stand_in(0x06011A38, record<0x06011A38, 1>);
        stand_in(0x06020220, record<0x06020220, 3>);
        stand_in(0x06010FDC, record<0x06010FDC, 2>);
        stand_in(0x06020010, record<0x06020010, 2>);
        stand_in(0x06010F9E, record<0x06010F9E, 4>);
        stand_in(0x0605D514, record<0x0605D514, 4>);
        stand_in(0x0600AF9A, record<0x0600AF9A, 0>);
        stand_in(0x0600563C, record<0x0600563C, 1>);
        stand_in(0x06004FDC, record<0x06004FDC, 0>);
        stand_in(0x06005020, record<0x06005020, 0>);
        stand_in(0x060050A0, record<0x060050A0, 0>);
        stand_in(0x0604B8B2, record<0x0604B8B2, 0>);
        stand_in(0x0601352E, record<0x0601352E, 0>);
        stand_in(0x0605DE0C, record<0x0605DE0C, 2>);
        enter_mode(11);
        // One byte per player; the second is negative, so the layout checks can see it arrive
        // sign-extended as 0xFFFFFFFE.
        put_bytes(0x0608DCD7, {3, 0xFE});
        put32(0x060BDA30, 123456);
        put32(0x060BDA34, 654321);
        // Of the four text pointers, the single-player layout uses the first two, by player, and
        // the two-player layout the last two. The pairs below work alike: first value for one
        // player, second for two.
        for (u32 k = 0; k < 4; k++)
            put32(0x0606EE80 + 4 * k, 0x06071000 + 0x100 * k);
        put32(0x0606EE78, 0x06072000);
        put32(0x0606EE7C, 0x06072100);
        put_words(0x06061670, {0x4000, 0x4100});
    }
    void TearDown() override {
        // The callbacks are globals and may capture a test's local variables by reference, so they
        // are dropped before the next test can call them.
        g_script = nullptr;
        g_entry_result = nullptr;
        MenuTest::TearDown();
    }
    // The mode entered afresh, with no calls recorded and the pass count at 1.
    void restart() {
        // Memory other than the mode state is not reset here, so a test looping over cases must
        // clear what an earlier case may have left, such as the entry-done mask.
        g_calls.clear();
        g_pass = 1;
        enter_mode(11);
    }
    void run_mode() {
        mark_saved();
        run(f_0600B2B0);
        expect_saved();
    }
    std::vector<Call> calls_to(u32 to) const { return recorded_to(g_calls, to); }
    // The entry ends for a player (its bit set) at the given pass.
    static void end_entry_at(u32 player, u32 pass) {
        // The earlier script is kept and called first, so two players' endings can be stacked.
        const auto before = g_script;
        g_script = [before, player, pass](u32 p) {
            // The bit is written at the end of the pass before, so that the named pass is the
            // first to see it: 4 for player 0 and 8 for player 1.
            if (before) before(p);
            if (p + 1 == pass) put16(menu::kEntryDoneMask, get16(menu::kEntryDoneMask) | (4u << player));
        };
    }
};

TEST_F(AfterGame, both_players_layout_and_the_save_after_the_closing_wait) {
    // Bits 2 and 3 mark the two ranked players. The upper bits are set as well, to show that the
    // set-up removes them.
    put16(menu::kShipWord, 0x3F0C);
    put32(kLanguageWord, 1);
    put8(kP1Pressed, 0x11);
    put8(kP2Pressed, 0x22);
    end_entry_at(0, 10);
    end_entry_at(1, 20);
    run_mode();
    EXPECT_EQ(get8(kP1Repeat), 0x11u);
    EXPECT_EQ(get8(kP2Repeat), 0x22u);
    EXPECT_EQ(get16(menu::kShipWord), 0x000Cu);
    const u32 P = kPlane;
    EXPECT_EQ(calls_to(0x06020220), (std::vector<Call>{{0x06020220, P + 0x184, 3, 0, 0, 1},
                                                       {0x06020220, P + 0x73C, 0xFFFFFFFE, 3, 0, 1}}));
    EXPECT_EQ(calls_to(0x06010FDC), (std::vector<Call>{{0x06010FDC, P + 0x514, 0x06071200, 0, 0, 1},
                                                       {0x06010FDC, P + 0x7B4, 0x06071300, 0, 0, 1},
                                                       {0x06010FDC, P + 0x3A8, 0x06072100, 0, 0, 1},
                                                       {0x06010FDC, P + 0x924, 0x06072100, 0, 0, 1}}));
    EXPECT_EQ(calls_to(0x06020010), (std::vector<Call>{{0x06020010, P + 0x19C, 123456, 0, 0, 1},
                                                       {0x06020010, P + 0xA82, 654321, 0, 0, 1}}));
    EXPECT_EQ(calls_to(0x06010F9E), (std::vector<Call>{{0x06010F9E, P + 0x1CC, 0x4100, 5, 5, 1},
                                                       {0x06010F9E, P + 0xAB2, 0x4100, 5, 5, 1}}));
    EXPECT_EQ(get32(menu::kEntryTextCells), P + 0x394);
    EXPECT_EQ(get32(menu::kEntryTextCells + 4), P + 0x910);
    EXPECT_EQ(calls_to(0x06011A38), (std::vector<Call>{{0x06011A38, 0x806B, 0, 0, 0, 1}}));
    EXPECT_EQ(calls_to(0x0605D514), (std::vector<Call>{{0x0605D514, 0, 1, 10, 0x06070F76, 1}}));
    // Entries: once each in the set-up, then both players each pass of sub-state 1.
    const auto entries = calls_to(0x0600AD74);
    EXPECT_EQ(entries[0], (Call{0x0600AD74, 0, 0, 0, 0, 1}));
    EXPECT_EQ(entries[1], (Call{0x0600AD74, 1, 0, 0, 0, 1}));
    // Pass 20 sees both done: the timer goes to -1, then 59 passes to -60; pass 80 saves.
    EXPECT_EQ(entries.back().pass, 79u);
    EXPECT_EQ(calls_to(0x0600563C), (std::vector<Call>{{0x0600563C, 0x0608DC10, 0, 0, 0, 80},
                                                       {0x0600563C, 0x0608DC20, 0, 0, 0, 80}}));
    EXPECT_EQ(calls_to(0x06004FDC).size(), 1u);
    EXPECT_EQ(calls_to(0x060050A0).size(), 1u);
    // The pass number has already moved on when the mode returns, so the last pass run is one
    // less.
    EXPECT_EQ(g_pass - 1, 80u);
    EXPECT_EQ(ld8(kModeByte), 7u);
    EXPECT_EQ(ld8(kSubModeByte), 1u);
    EXPECT_EQ(calls_to(0x0600AF9A).size(), 80u - 1u); // the set-up's and one a pass of sub-state 1
    // This call comes after the frame wait, which has already advanced the count, so the one
    // belonging to pass 80 is recorded as 81.
    EXPECT_EQ(calls_to(0x0605DE0C).back(), (Call{0x0605DE0C, 0x0608DB2C, 0x0608DB30, 0, 0, 81}));
    EXPECT_EQ(get32(kStageFrameCounter), 80u);
    EXPECT_EQ(get32(0x060BD9A8), 80u);
}

TEST_F(AfterGame, single_player_layouts) {
    struct Case {
        u32 ships, player;
    } cases[] = {{0x0004, 0}, {0x0008, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ships);
        restart();
        put16(menu::kShipWord, c.ships);
        put16(menu::kEntryDoneMask, 0);
        // Ending the mode after pass 2 leaves just the set-up and one pass of entry, enough to
        // show that only the ranked player's entry is run.
        g_script = [](u32 pass) {
            if (pass == 2) put8(kModeByte, 0);
        };
        run_mode();
        const u32 P = kPlane, p = c.player;
        EXPECT_EQ(calls_to(0x06020220),
                  (std::vector<Call>{{0x06020220, P + 0x784, p ? 0xFFFFFFFE : 3u, 2, 0, 1}}));
        EXPECT_EQ(calls_to(0x06010FDC),
                  (std::vector<Call>{{0x06010FDC, P + 0x794, 0x06071000 + 0x100 * p, 0, 0, 1},
                                     {0x06010FDC, P + 0x9A8, 0x06072000, 0, 0, 1}}));
        EXPECT_EQ(calls_to(0x06020010),
                  (std::vector<Call>{{0x06020010, P + 0xB1C, p ? 654321u : 123456u, 0, 0, 1}}));
        EXPECT_EQ(calls_to(0x06010F9E), (std::vector<Call>{{0x06010F9E, P + 0xB4C, 0x4000, 5, 4, 1}}));
        EXPECT_EQ(get32(menu::kEntryTextCells + 4 * p), P + 0x994);
        EXPECT_EQ(calls_to(0x0600AD74),
                  (std::vector<Call>{{0x0600AD74, p, 0, 0, 0, 1}, {0x0600AD74, p, 0, 0, 0, 2}}));
    }
}

TEST_F(AfterGame, nobody_ranked_saves_only_the_checksums_61_passes_after_the_set_up) {
    // Neither ranked bit is set, so there is no entry to wait for and the closing wait starts in
    // pass 2. The timer reaches -60 in pass 61 and the save follows in pass 62.
    put16(menu::kShipWord, 0x0030);
    g_script = [](u32 pass) {
        if (pass == 30) put8(kP1Pressed, 0x0F); // not ranked: ignored
    };
    run_mode();
    EXPECT_TRUE(calls_to(0x0600AD74).empty());
    EXPECT_TRUE(calls_to(0x06020220).empty());
    EXPECT_TRUE(calls_to(0x0600563C).empty());
    EXPECT_EQ(calls_to(0x06005020).size(), 1u);
    EXPECT_EQ(g_pass - 1, 1u + 61u);
    EXPECT_EQ(get32(menu::kEntryIdleFrames), 0u);
    EXPECT_EQ(ld8(kModeByte), 7u);
}

TEST_F(AfterGame, a_ranked_press_cuts_the_closing_wait_short_and_idle_counts) {
    put16(menu::kShipWord, 0x0004);
    // Player 1's entry is done in pass 5, so the full wait would put the save in pass 65. The
    // unranked press seen in pass 13 changes nothing; the ranked one seen in pass 15 brings the
    // save to pass 16.
    end_entry_at(0, 5);
    std::vector<u32> idle;
    g_entry_result = [&](u32) {
        idle.push_back(get32(menu::kEntryIdleFrames));
        // A non-zero result stands for input and puts the idle count back to 0, which is why the
        // call in pass 4 sees 0 again.
        return g_pass == 3 ? 0x40u : 0u;
    };
    const auto ends = g_script;
    // The script holding the end of the entry has to be called from the new one, or the done bit
    // would never be set.
    g_script = [ends](u32 pass) {
        ends(pass);
        if (pass == 12) put8(kP2Pressed, 0x01); // player 2 is not ranked
        if (pass == 14) put8(kP1Pressed, 0x04);
    };
    run_mode();
    // Set-up, then passes 2, 3 (input), 4, ... : the count before each call.
    EXPECT_EQ((std::vector<u32>(idle.begin(), idle.begin() + 5)), (std::vector<u32>{0, 0, 1, 0, 1}));
    EXPECT_EQ(calls_to(0x0600563C), (std::vector<Call>{{0x0600563C, 0x0608DC10, 0, 0, 0, 16}}));
    EXPECT_EQ(g_pass - 1, 16u);
}

TEST_F(AfterGame, timer_already_past_the_wait_chooses_the_save_at_once) {
    put16(menu::kShipWord, 0x0004);
    // The timer is put below -60 while the entry is still open, which must not save by itself. The
    // done bit is first seen in pass 5, and the save comes in pass 6 without another 60 passes of
    // waiting.
    g_script = [](u32 pass) {
        if (pass == 1) put32(kModeTimer, u32(-70));
        if (pass == 4) put16(menu::kEntryDoneMask, 0x0004);
    };
    run_mode();
    EXPECT_EQ(calls_to(0x0600563C).front().pass, 6u);
}

TEST_F(AfterGame, pause_freezes_timer_entries_and_pan_while_allowed) {
    struct Case {
        u32 setting;
        bool pauses;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        restart();
        put16(menu::kShipWord, 0x0004);
        put16(menu::kEntryDoneMask, 0);
        put32(0x0608DBF4, c.setting);
        g_script = [](u32 pass) {
            // The press at the end of pass 10 pauses from pass 11, and the one at the end of pass
            // 20 resumes from pass 21. With the setting at 0 both are ignored.
            if (pass == 10 || pass == 20) put8(kSystemPressed, 0x80);
            if (pass == 30) put8(kModeByte, 0);
        };
        run_mode();
        const u32 frozen = c.pauses ? 10 : 0; // passes 11 to 20
        // Passes 2 to 30 are 29 passes, each taking 1 from a timer that starts at 1740. Ten frozen
        // passes leave 1721 instead of 1711, and the entry and pan calls drop from 30 to 20.
        EXPECT_EQ(get32(kModeTimer), u32(1740 - 29 + frozen));
        EXPECT_EQ(calls_to(0x0600AD74).size(), 1u + 29u - frozen);
        EXPECT_EQ(calls_to(0x0600AF9A).size(), 1u + 29u - frozen);
        EXPECT_EQ(get8(kPause), 0u);
    }
}

TEST_F(AfterGame, other_sub_states_run_only_the_frame_tail) {
    // Sub-state 3 is neither set-up, entry nor save, so the loop keeps waiting for frames until
    // the script changes the mode, and the ship word stays as it was.
    put8(kSubModeByte, 3);
    put16(menu::kShipWord, 0x0004);
    g_script = [](u32 pass) {
        if (pass == 3) put8(kModeByte, 1);
    };
    run_mode();
    EXPECT_EQ(g_pass - 1, 3u);
    EXPECT_EQ(calls_to(0x0604B8B2).size(), 3u);
    EXPECT_TRUE(calls_to(0x0600AD74).empty());
    EXPECT_EQ(get16(menu::kShipWord), 0x0004u);
}

TEST_F(AfterGame, other_mode_returns_at_once) {
    // The mode byte is tested before anything else is called, so not even a frame wait takes
    // place.
    put8(kModeByte, 10);
    run_mode();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace stv_test
