// Mode 2, the start screen: set-up, joins granted or refused, the countdown
// to the ship selection, the time-out to the demonstration play, the hidden
// combination and the entry code's option bits.
#include <algorithm>
#include <map>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kFrameWait = 0x0605D9CA;
constexpr u32 kFade = 0x0605D514, kColourOffsets = 0x0605D668;
constexpr u32 kPrintString = 0x06010F5C, kCellBlock = 0x06010F9E;
constexpr u32 kEntryCodeCheck = 0x0601EE08;
constexpr u32 kSoundRequest = 0x0604C320;
constexpr u32 kPlayerJoins = 0x06012E2A;
constexpr u32 kCopyBytes = 0x0605349C;
constexpr u32 kServiceBufferEntry = 0x00003800, kGrantEntry = 0x00003810;
constexpr u32 kStartCountdown = 0x0608DCE4;
constexpr u32 kPlayerFlagsWord = 0x060BD9A4;
constexpr u32 kPlane = 0x25E72000;

// Thrown from the frame wait to leave a mode that would otherwise keep looping; only run_mode
// catches it.
struct Stop {};

struct Call {
    u32 address, r4, r5, r6, r7, fifth;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;
// Counts frame waits reached, so while a pass is running its own number is g_passes + 1.
u32 g_passes = 0;
u32 g_stop_after = 0;
// Tests fill this by position, so the order of the fields matters: press before hold, player 1
// before player 2.
struct Input {
    u8 pressed1, held1, pressed2, held2;
};
std::map<u32, Input> g_input;    // by pass: what the pass sees
std::map<u32, u32> g_entry_code; // by pass: the check's result, -1 otherwise
// Result of the grant service in r0; 0 refuses the start.
u32 g_grant = 1;

// The address is a template parameter because the function receives nothing but the context and
// could not otherwise tell which routine it stands for.
template <u32 Address> void library(SH2Context& ctx) {
    const u32* r = ctx.r;
    // These two take a fifth argument on the stack. For the others the word at r15 is not an
    // argument, so 0 is logged instead.
    const bool fifth = Address == kFade || Address == kColourOffsets;
    g_calls.push_back({Address, r[4], r[5], r[6], r[7], fifth ? ld32(r[15]) : 0});
    // This routine takes its arguments in r1, r2 and r0, so the entry just pushed is replaced.
    if (Address == kCopyBytes) g_calls.back() = {Address, r[1], r[2], r[0], 0, 0};
    if (Address == kEntryCodeCheck) {
        // A pass with no entry gets -1, meaning that no player completed the code; 0 and 1 name
        // the completing player.
        const auto e = g_entry_code.find(g_passes + 1);
        ctx.r[0] = e == g_entry_code.end() ? 0xFFFFFFFF : e->second;
    }
    rts(ctx);
}
// Logs the byte at r4 as it is during the call, which lets a test prove that it was cleared
// beforehand and not afterwards.
void service_buffer(SH2Context& ctx) {
    g_calls.push_back({kServiceBufferEntry, ctx.r[4], ld8(ctx.r[4]), 0, 0, 0});
    rts(ctx);
}
// The logged r4 is the player asking: 0 for player 1, 1 for player 2.
void grant(SH2Context& ctx) {
    g_calls.push_back({kGrantEntry, ctx.r[4], 0, 0, 0, 0});
    ctx.r[0] = g_grant;
    rts(ctx);
}
// A pass without an entry writes zeros, so a press lasts exactly one pass unless a test lists it
// again.
void set_input(u32 pass) {
    const auto in = g_input.find(pass);
    const Input v = in == g_input.end() ? Input{} : in->second;
    put8(0x0606ED35, v.pressed1);
    put8(0x0606ED34, v.held1);
    put8(0x0606ED3A, v.pressed2);
    put8(0x0606ED39, v.held2);
}
void frame_wait(SH2Context& ctx) {
    g_calls.push_back({kFrameWait, 0, 0, 0, 0, 0});
    // The count goes up before the test, so a limit of 2 ends the run inside the second wait.
    // Nothing the mode does after that wait happens, which is why its counters then lag one behind
    // g_passes.
    if (++g_passes >= g_stop_after) throw Stop{};
    set_input(g_passes + 1);
    rts(ctx);
}

constexpr u32 kLibrary[] = {
    0x0600D78A,   0x06010BA4, 0x060110EC, kColourOffsets, 0x0605B3AC,      kCopyBytes,    0x0605C164,
    0x0600DB6A,   0x06011266, 0x0605B820, 0x060585FA,     0x0605B17C,      0x0605D8BC,    0x0601F334,
    kPrintString, kCellBlock, 0x0605840C, 0x0601F498,     0x0601FDB8,      0x06011ACA,    0x060155F4,
    0x06058600,   kFade,      0x060110CE, 0x0601ED74,     kEntryCodeCheck, kSoundRequest, 0x06012BF2,
    kPlayerJoins, 0x0600DB78, 0x060588AC, 0x06058AF4,     0x06058AB8,      0x0601FCAA,    0x06010460,
    0x06058954,   0x0605DE0C, 0x0604B8B2, 0x0604B7DC};

class StartScreen : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_input.clear();
        g_entry_code.clear();
        g_passes = 0;
        g_stop_after = 1000;
        g_grant = 1;
        add<0>();
        stand_in(kFrameWait, frame_wait);
        put32(0x0600066C, kServiceBufferEntry);
        put32(0x06000664, kGrantEntry);
        stand_in(kServiceBufferEntry, service_buffer);
        stand_in(kGrantEntry, grant);
        // Sub-mode 0 makes the first pass the set-up pass.
        put8(kModeByte, 2);
        put8(kSubModeByte, 0);
        // screen_size as the screen start-up leaves it.
        put32(0x0608DA88, 352);
        put32(0x0608DA8C, 224);
        put32(0x0608DBC0, 1); // language_word
        // Two pairs indexed by language: language 1 takes the second word of each, 0x12 and
        // 0xFF80. The latter has its top bit set to show the sign extension.
        put_words(0x0605FF34, {0x11, 0x12, 0x21, 0xFF80});
        put32(0x0608DBE0, 1); // extend_setting
        // Each setting owns two pointers, 8 bytes in all, so setting 1 finds its text lines at +8
        // and +12.
        put32(0x0606ED48 + 8, 0x06061000);
        put32(0x0606ED48 + 12, 0x06061010);
        // Only player 1's block may start. The entry code cases rely on this difference between
        // the two blocks.
        put8(kCreditRecord + credit::kPlayer1Start, credit::kMayStart);
        put8(kCreditRecord + credit::kPlayer2Start, 0);
        // Not zero, so that the set-up test can see the reset.
        put16(kPlayerFlagsWord, 0x0001);
    }
    // Recursion in place of a loop, because each address must be a compile-time template argument.
    // The if constexpr ends it before kLibrary is indexed past its end.
    template <size_t I> void add() {
        if constexpr (I < std::size(kLibrary)) {
            stand_in(kLibrary[I], library<kLibrary[I]>);
            add<I + 1>();
        }
    }
    // Runs the mode until it returns, or until pass `stop` ends its frame wait.
    bool run_mode(u32 stop = 1000) {
        g_stop_after = stop;
        // No frame wait comes before the first pass of a run, so its input is loaded here. Using
        // g_passes + 1 lets a second call continue the pass numbers of an earlier one.
        set_input(g_passes + 1);
        // A run ended by Stop never unwinds its emulated stack, so the pointer is set afresh each
        // time.
        ctx.r[15] = kStack;
        mark_saved();
        try {
            run(f_06006614);
        } catch (const Stop&) {
            // The routine did not reach its exit, so its saved registers cannot be checked.
            return false;
        }
        expect_saved();
        return true;
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.address == address) v.push_back(c);
        return v;
    }
    size_t count(u32 address) const { return calls_to(address).size(); }
};

TEST_F(StartScreen, set_up_builds_the_screen_and_fades_in) {
    EXPECT_FALSE(run_mode(2));
    EXPECT_EQ(get8(kSubModeByte), 1u);
    EXPECT_EQ(get16(kShipWord), 0x0070u);
    EXPECT_EQ(get32(0x0608DAA8), kPlane);
    EXPECT_EQ(get32(0x060D0AD4), 0x25E6FFFCu);
    EXPECT_EQ(calls_to(kCopyBytes), (std::vector<Call>{{kCopyBytes, 0x060D0A54, 0x0605FCAA, 72, 0, 0}}));
    // Item 31, then the two items of language 1, sign-extended.
    std::vector<u32> items;
    for (const Call& c : calls_to(0x06011266))
        items.push_back(c.r4);
    EXPECT_EQ(items, (std::vector<u32>{31, 0x12, 0xFFFFFF80}));
    std::vector<std::pair<u32, u32>> screens;
    for (const Call& c : calls_to(0x0605B820))
        screens.push_back({c.r4, c.r5});
    EXPECT_EQ(screens, (std::vector<std::pair<u32, u32>>{
                           {4, 0x0605FD04}, {8, 0x0605FD90}, {16, 0x0605FE1C}, {32, 0x0605FEA8}}));
    EXPECT_EQ(calls_to(kColourOffsets),
              (std::vector<Call>{{kColourOffsets, 0, 0xFF3F, 0xFFFFFF01, 0xFFFFFF01, 0xFFFFFF01}}));
    // The same two addresses appear in the opposite order in the fade-out that follows a join.
    EXPECT_EQ(calls_to(kFade), (std::vector<Call>{{kFade, 0, 1, 10, 0x06070F76, 0x06070F70}}));
    // Text rows: the extend setting's two lines, two fixed strings, two glyphs
    // and the two picture blocks.
    std::vector<std::pair<u32, u32>> prints;
    for (const Call& c : calls_to(kPrintString))
        prints.push_back({c.r4, c.r5});
    EXPECT_EQ(prints, (std::vector<std::pair<u32, u32>>{{kPlane + 0x0A8E, 0x06061000},
                                                        {kPlane + 0x0B0E, 0x06061010},
                                                        {kPlane + 0x0C2C, 0x0605FC8A},
                                                        {kPlane + 0x0CAC, 0x0605FC93}}));
    EXPECT_EQ(ld16(kPlane + 0x0C06), 0xCB6Cu);
    EXPECT_EQ(ld16(kPlane + 0x0C14), 0xCB6Cu);
    EXPECT_EQ(calls_to(kCellBlock), (std::vector<Call>{{kCellBlock, kPlane + 0x0B96, 0x6A80, 10, 3, 0},
                                                       {kCellBlock, kPlane + 0x0B88, 0x6A9E, 5, 3, 0}}));
    // The play records were reset; the frame tail ran once.
    EXPECT_EQ(get16(kPlayerFlagsWord), 0u);
    // One read for two frame waits: it belongs to the frame tail, and the second wait threw before
    // its tail.
    const std::vector<Call> reads = calls_to(0x0605DE0C);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].r4, 0x0608DB2Cu);
    EXPECT_EQ(reads[0].r5, 0x0608DB30u);
    EXPECT_EQ(get32(0x0608DB90), 1u);
    EXPECT_EQ(get32(0x060BD9A8), 1u);
    EXPECT_EQ(count(kEntryCodeCheck), 1u); // the second pass began the per-frame work
}

TEST_F(StartScreen, without_a_join_the_demonstration_play_follows_on_the_602nd_frame) {
    EXPECT_TRUE(run_mode());
    // The set-up pass, then 602 passes of the per-frame work.
    EXPECT_EQ(g_passes, 603u);
    EXPECT_EQ(get8(kModeByte), 12u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    EXPECT_EQ(get8(0x060C1AF4), 2u);
    EXPECT_EQ(get32(0x0608DA84), 602u);
    // One call from the set-up and one from the time-out. After a join the count stays at 1.
    EXPECT_EQ(count(kColourOffsets), 2u);
    EXPECT_EQ(count(0x06058954), 601u); // the last pass draws nothing
    // The last pass completes its tail here, so the frame counter equals the pass count.
    EXPECT_EQ(get32(0x0608DB90), 603u);
}

TEST_F(StartScreen, joins_lead_to_the_ship_selection_ten_frames_after_the_first) {
    struct Case {
        const char* what;
        u32 join_pass;    // player 1 presses start
        u32 second_pass;  // player 2 presses start, 0 for never
        u32 last_pass;    // the pass that sets mode 10
        u32 player_joins; // calls of the join routine
    };
    // The first join sets a countdown of ten: a join in pass 5 ends in pass 15, and one in pass
    // 602 ends in pass 612, although pass 603 would have timed out. A second player does not
    // restart it, so joins in passes 5 and 9 still end in pass 15.
    const Case cases[] = {
        {"early join", 5, 0, 15, 1},
        {"join on the 601st frame still served", 602, 0, 612, 1},
        {"both in one frame", 5, 5, 15, 2},
        {"second player within the countdown", 5, 9, 15, 2},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_input.clear();
        g_passes = 0;
        put8(kModeByte, 2);
        put8(kSubModeByte, 0);
        g_input[c.join_pass] = {0x08, 0x08, 0, 0};
        if (c.second_pass != 0) {
            // Sets single fields rather than the whole entry, because with both joins in pass 5 a
            // new entry would wipe out player 1's press.
            g_input[c.second_pass].pressed2 = 0x08;
            g_input[c.second_pass].held2 = 0x08;
        }
        EXPECT_TRUE(run_mode()) << c.what;
        EXPECT_EQ(g_passes, c.last_pass) << c.what;
        EXPECT_EQ(get8(kModeByte), 10u) << c.what;
        EXPECT_EQ(get8(kSubModeByte), 0u) << c.what;
        EXPECT_EQ(count(kPlayerJoins), c.player_joins) << c.what;
        EXPECT_EQ(get8(0x060C1B88), 1u) << c.what;
        // One fade-out only, from the shown offsets to black.
        const std::vector<Call> fades = calls_to(kFade);
        // Must stop the test on failure, since the next check indexes the second fade.
        ASSERT_EQ(fades.size(), 2u) << c.what;
        EXPECT_EQ(fades[1], (Call{kFade, 0, 1, 10, 0x06070F70, 0x06070F76})) << c.what;
        EXPECT_EQ(count(kColourOffsets), 1u) << c.what;
        EXPECT_EQ(i32(get32(kStartCountdown)), 0) << c.what;
    }
}

TEST_F(StartScreen, a_refused_start_still_clears_the_buffer_byte_and_asks_again_later) {
    g_grant = 0;
    // The logged 0 at this address below shows that the byte was cleared before the service call.
    put8(0x06070C19, 0x77);
    g_input[3] = {0, 0, 0x08, 0x08};
    // Passes 4 to 6 carry no press, so exactly one request is expected.
    EXPECT_FALSE(run_mode(6));
    EXPECT_EQ(calls_to(kServiceBufferEntry),
              (std::vector<Call>{{kServiceBufferEntry, 0x06070C19, 0, 0, 0, 0}}));
    EXPECT_EQ(calls_to(kGrantEntry), (std::vector<Call>{{kGrantEntry, 1, 0, 0, 0, 0}}));
    EXPECT_EQ(count(kPlayerJoins), 0u);
    EXPECT_EQ(get32(kStartCountdown), 0u);
    EXPECT_EQ(get8(0x060C1B88), 0u);
    // The set-up value is still there: a refused start takes nothing from the ship word.
    EXPECT_EQ(get16(kShipWord), 0x0070u);
}

TEST_F(StartScreen, a_player_who_may_not_join_is_ignored_without_a_service_call) {
    g_input[2] = {0x08, 0x08, 0, 0};
    // Stops right after the set-up, which writes 0x0070 to the ship word. Only then can the test
    // put in a value that bars player 1. The next run continues at pass 2, where the press is
    // waiting.
    EXPECT_FALSE(run_mode(1));
    put16(kShipWord, 0x0020);
    EXPECT_FALSE(run_mode(3));
    EXPECT_EQ(count(kPlayerJoins), 0u);
    EXPECT_EQ(count(kServiceBufferEntry), 0u);
    EXPECT_EQ(count(kGrantEntry), 0u);
}

TEST_F(StartScreen, the_hidden_combination_wins_over_the_countdown_and_a_start_in_its_frame) {
    put32(0x060BDFA4, 1);
    g_input[3] = {0x08, 0x08, 0, 0};
    // The combination needs player 1 pressing 0x05 while holding 0xA5 and player 2 holding exactly
    // 0x12. Player 2's start therefore appears in the pressed byte alone.
    g_input[6] = {0x05, 0xA5, 0x08, 0x12}; // player 2 presses start as well
    EXPECT_TRUE(run_mode());
    EXPECT_EQ(g_passes, 6u);
    EXPECT_EQ(get8(kModeByte), 8u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    // Set to 10 by the join in pass 3, then 9 and 8. Pass 6 leaves the mode before counting again.
    EXPECT_EQ(get32(kStartCountdown), 8u); // passes 4 and 5 counted it down
    // The single request is player 1's from pass 3; player 2's start in pass 6 never reaches the
    // service.
    EXPECT_EQ(calls_to(kGrantEntry), (std::vector<Call>{{kGrantEntry, 0, 0, 0, 0, 0}}));
}

TEST_F(StartScreen, the_hidden_combination_opens_the_option_screen_only_when_enabled) {
    struct Case {
        const char* what;
        u32 setting;
        Input input;
        u32 mode;
    };
    // Each case after the first changes one condition, so each condition is shown to be needed.
    const Case cases[] = {
        {"combination on", 1, {0x05, 0xA5, 0, 0x12}, 8},
        {"setting off", 0, {0x05, 0xA5, 0, 0x12}, 2},
        {"player 2 holds another", 1, {0x05, 0xA5, 0, 0x13}, 2},
        {"player 1 presses another", 1, {0x01, 0xA5, 0, 0x12}, 2},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_input.clear();
        g_passes = 0;
        put8(kModeByte, 2);
        put8(kSubModeByte, 0);
        put32(0x060BDFA4, c.setting);
        g_input[4] = c.input;
        // The result is not checked because it differs by case: the combination makes the mode
        // return in pass 4, while the others run into the stop at pass 5. Passes 2 and 3 draw in
        // the first case, passes 2 to 5 in the rest.
        run_mode(5);
        EXPECT_EQ(get8(kModeByte), c.mode) << c.what;
        // The pass that recognises it draws nothing.
        EXPECT_EQ(count(0x06058954), c.mode == 8 ? 2u : 4u) << c.what;
    }
}

TEST_F(StartScreen, a_confirmed_entry_code_marks_every_later_joining_player) {
    struct Case {
        const char* what;
        u32 setting;
        u32 coin_mode; // credit_record byte +16
        u32 result;    // completing player
        u32 sounds;    // 0x8019 requests
        u32 flags;     // player_flags_word after both join
    };
    // In coin mode 0 both players are judged by player 1's block, so either may complete the code.
    // In coin mode 4 each has their own block, and player 2's may not start, so the code is
    // ignored.
    const Case cases[] = {
        {"player 1 completes, shared block may start", 1, 0, 0, 1, 0xC0},
        {"player 2 completes, shared block may start", 1, 0, 1, 1, 0xC0},
        {"player 2 completes, own block may not start", 1, 4, 1, 0, 0},
        {"player 1 completes, own block may start", 1, 4, 0, 1, 0xC0},
        {"setting off", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_input.clear();
        g_entry_code.clear();
        g_passes = 0;
        put8(kModeByte, 2);
        put8(kSubModeByte, 0);
        put32(0x0608DBE4, c.setting);
        put8(kCreditRecord + credit::kCoinMode, c.coin_mode);
        // Completed on pass 3 and still matching on pass 4, when player 1 joins
        // (the code is handled first); player 2 joins on pass 6.
        g_entry_code[3] = c.result;
        g_entry_code[4] = c.result;
        g_input[4] = {0x08, 0x08, 0, 0};
        g_input[6] = {0, 0, 0x08, 0x08};
        EXPECT_TRUE(run_mode()) << c.what;
        size_t sounds = 0;
        // Other sounds go through the same routine, so only requests for 0x8019 are counted.
        for (const Call& k : calls_to(kSoundRequest))
            sounds += k.r4 == 0x8019;
        EXPECT_EQ(sounds, c.sounds) << c.what;
        EXPECT_EQ(get16(kPlayerFlagsWord), c.flags) << c.what;
        // The test does not clear this word between cases, so the 0 expected after an accepted
        // code also shows that a new run resets it.
        EXPECT_EQ(get32(0x0608DCE8), c.sounds != 0 ? 0xFFFFFFFFu : 0u) << c.what;
        EXPECT_EQ(get8(kModeByte), 10u) << c.what;
    }
}

// The fifth wait throws before its tail, hence five waits but four counts and four peripheral
// reads.
TEST_F(StartScreen, other_sub_states_only_count_frames) {
    put8(kSubModeByte, 2);
    EXPECT_FALSE(run_mode(5));
    EXPECT_EQ(get32(0x0608DB90), 4u);
    EXPECT_EQ(get32(0x060BD9A8), 4u);
    EXPECT_EQ(g_calls.size(), 5u + 4u); // frame waits and peripheral reads
}

} // namespace
} // namespace stv_test
