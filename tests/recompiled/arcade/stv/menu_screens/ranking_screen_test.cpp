// The ranking screen's frame loop: its set-up and contents, the time-out back
// to mode 3 in black, players joining towards mode 10, the hold toggle, the
// firmware request towards mode 2, and the two ways in.
#include <functional>
#include <stdexcept>

#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kModeByte = 0x0608DA80, kSubModeByte = 0x0608DA81, kModeTimer = 0x0608DA84;
constexpr u32 kCountdown = 0x0608DE64, kHoldFlag = 0x060BD9AC, kHoldSetting = 0x0608DBF4;
constexpr u32 kShipWord = 0x060BD9A2, kRequest = 0x060BDF98, kRedraw = 0x060C1B88;
constexpr u32 kP1Pressed = 0x0606ED35, kP2Pressed = 0x0606ED3A, kSystemPressed = 0x0606ED43;
constexpr u32 kStatusBuffer = 0x06070C18;
constexpr u32 kStatusEntry = 0x06003200, kStartEntry = 0x06003300;

constexpr u32 kSetUp = 0x0600B08C, kMusic = 0x06011A48, kFade = 0x0605D514, kCamera = 0x0600B928;
constexpr u32 kFill = 0x0601101E, kTransfer = 0x06011482, kList = 0x0600B8B4, kEndMusic = 0x06011ACA;
constexpr u32 kOffsets = 0x0605D668, kPrepare = 0x06012BF2, kJoin = 0x06012E2A, kPrompts = 0x0601FCAA;
constexpr u32 kScroll = 0x0600AF9A, kSound = 0x0604B8B2, kWait = 0x0605D9CA, kRead = 0x0605DE0C;
constexpr u32 kRecordsCleared = 0x060050A0;

struct Call {
    // stack is the word at the top of the stack at the call, which is where a fifth argument lies.
    // For calls that pass none it is whatever was there, so tests compare it with itself.
    u32 target, r4, r5, r6, r7, stack;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;
u32 g_frames = 0;
// The answer the start entry gives for each player, 1 for granted and 0 for refused.
bool g_grant[2] = {true, true};
std::function<void(u32)> g_each_frame; // after the wait of frame n (from 1)

// The address is a template argument so that each target gets its own function, which can log
// where it stands and add its own side effect.
template <u32 Target> void logged(SH2Context& ctx) {
    const u32* r = ctx.r;
    g_calls.push_back({Target, r[4], r[5], r[6], r[7], ld32(r[15])});
    if constexpr (Target == kStartEntry) ctx.r[0] = g_grant[r[4] & 1] ? 1 : 0;
    // For player 0 a ship word of 0x70 becomes 0x1060; for player 1 it becomes 0x2050. Without
    // this the screen would see no change after a join.
    if constexpr (Target == kJoin) // the player's may-join bit gives way to its playing bit
        st16(kShipWord, (ld16(kShipWord) & ~(0x10u << r[4])) | 0x1000u << r[4]);
    if constexpr (Target == kWait) {
        // Stops a loop that fails to leave. The longest run expected here is 753 frames, well
        // under the limit.
        if (++g_frames > 3000) throw std::runtime_error("the screen never ended");
        // Cleared before the hook runs, so a press set by the hook lasts exactly one frame.
        put8(kP1Pressed, 0);
        put8(kP2Pressed, 0);
        put8(kSystemPressed, 0);
        if (g_each_frame) g_each_frame(g_frames);
    }
    rts(ctx);
}

class RankingScreen : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_frames = 0;
        g_grant[0] = g_grant[1] = true;
        g_each_frame = nullptr;
        put32(0x0600066C, kStatusEntry);
        put32(0x06000664, kStartEntry);
        stand_in(kStatusEntry, logged<kStatusEntry>);
        stand_in(kStartEntry, logged<kStartEntry>);
        stand_in(kSetUp, logged<kSetUp>);
        stand_in(kMusic, logged<kMusic>);
        stand_in(kFade, logged<kFade>);
        stand_in(kCamera, logged<kCamera>);
        stand_in(kFill, logged<kFill>);
        stand_in(kTransfer, logged<kTransfer>);
        stand_in(kList, logged<kList>);
        stand_in(kEndMusic, logged<kEndMusic>);
        stand_in(kOffsets, logged<kOffsets>);
        stand_in(kPrepare, logged<kPrepare>);
        stand_in(kJoin, logged<kJoin>);
        stand_in(kPrompts, logged<kPrompts>);
        stand_in(kScroll, logged<kScroll>);
        stand_in(kSound, logged<kSound>);
        stand_in(kWait, logged<kWait>);
        stand_in(kRead, logged<kRead>);
        stand_in(kRecordsCleared, logged<kRecordsCleared>);
        put8(kModeByte, 7);
        put32(0x0608DAA8, 0x25E50000); // text_plane
        put32(0x0608DBC0, 1);          // language_word
        // The top bit is set so that the sign extension shows: the transfer calls receive
        // 0xFFFF8023.
        put16(0x06061678 + 2, 0x8023); // the picture item of language 1
    }
    void screen() {
        mark_saved();
        run(p_stv::f_0600BB52);
        expect_saved();
    }
    size_t calls_to(u32 target) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.target == target;
        return n;
    }
    std::vector<Call> only(u32 target) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.target == target) out.push_back(c);
        return out;
    }
    // Presses start for player p in sub-state-2 frame n (the first being frame 2).
    static void press_at(u32 frame, u32 address, u32 bits) {
        // The earlier hook is kept and called first, so several presses can be stacked in one
        // test.
        auto previous = g_each_frame;
        g_each_frame = [=](u32 f) {
            if (previous) previous(f);
            // A press meant for frame 100 is written in the wait that ends frame 99. The OR keeps
            // bits that another hook has already set in the same byte.
            if (f + 1 == frame) put8(address, get8(address) | bits);
        };
    }
};

TEST_F(RankingScreen, another_mode_returns_without_a_frame) {
    put8(kModeByte, 3);
    screen();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(RankingScreen, nobody_joins_the_time_out_leads_back_to_mode_3_in_black) {
    // A value unlike the expected 0x70, which shows that the set-up replaces the word and that no
    // join alters it later.
    put16(kShipWord, 0x1234);
    screen();
    EXPECT_EQ(get8(kModeByte), 3u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    // Frame 1 sets up; the 722nd waiting frame times out; 30 frames later it ends.
    EXPECT_EQ(g_frames, 1u + 722 + 30);
    EXPECT_EQ(get16(kShipWord), 0x70u);
    // The time-out makes one colour offset call, which the path through a join does not make.
    EXPECT_EQ(only(kOffsets), (std::vector<Call>{{kOffsets, 0, 0xFF3F, 0xFF01, 0xFF01, 0xFF01}}));
    // The opening fade passes the two addresses in one order with 10, the closing one in the
    // reverse order with 26.
    EXPECT_EQ(only(kFade), (std::vector<Call>{{kFade, 0, 1, 10, 0x06070F76, 0x06070F70},
                                              {kFade, 0, 1, 26, 0x06070F70, 0x06070F76}}));
    EXPECT_EQ(calls_to(kEndMusic), 1u);
    // The waiting frames are 722 + 30 = 752. The camera count below adds the one call made in the
    // set-up frame.
    EXPECT_EQ(calls_to(kPrompts), 752u - 1) << "every waiting frame but the last";
    EXPECT_EQ(calls_to(kCamera), 1u + 751);
    // The frame tail in every frame, the last included.
    EXPECT_EQ(calls_to(kSound), g_frames);
    EXPECT_EQ(calls_to(kScroll), g_frames);
    EXPECT_EQ(only(kRead)[0], (Call{kRead, 0x0608DB2C, 0x0608DB30, only(kRead)[0].r6, only(kRead)[0].r7,
                                    only(kRead)[0].stack}));
    // Both counters advance once in each frame, so they match the number of waits.
    EXPECT_EQ(get32(0x0608DB90), g_frames);
    EXPECT_EQ(get32(0x060BD9A8), g_frames);
}

TEST_F(RankingScreen, the_first_frame_sets_up_and_draws_the_contents_in_order) {
    // Changing the mode in the first wait ends the loop after one frame, which leaves only the
    // set-up calls and the frame tail.
    g_each_frame = [](u32) { put8(kModeByte, 5); };
    // Non-zero beforehand, so the zeros checked below prove that the first frame clears both
    // fields.
    put8(0x0608DE54, 9);
    put16(0x0608DE96, 0x4444);
    screen();
    std::vector<u32> order;
    for (const Call& c : g_calls)
        order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kSetUp, kMusic, kFade, kRecordsCleared, kCamera, kFill, kFill,
                                       kTransfer, kTransfer, kList, kScroll, kSound, kWait, kRead}));
    EXPECT_EQ(g_calls[1].r4, 0x806Bu);
    EXPECT_EQ(g_calls[4].r4, 0x0608DE90u);
    EXPECT_EQ(g_calls[5], (Call{kFill, 0x25E50000, 0xCA00, 64, 64, g_calls[5].stack}));
    EXPECT_EQ(g_calls[6].r4, 0x25E5C000u);
    EXPECT_EQ(g_calls[7], (Call{kTransfer, 0xFFFF8023, 0, 0x32000, 0x300, g_calls[7].stack}));
    EXPECT_EQ(g_calls[8], (Call{kTransfer, 0xFFFF8023, 0x380, 0x1E380, 0x1880, g_calls[8].stack}));
    EXPECT_EQ(get8(0x0608DE54), 0u);
    EXPECT_EQ(get16(0x0608DE96), 0u);
    EXPECT_EQ(get8(kSubModeByte), 2u);
    // The loop leaves a mode set from elsewhere as it finds it.
    EXPECT_EQ(get8(kModeByte), 5u);
}

TEST_F(RankingScreen, entering_in_sub_state_1_skips_the_set_up) {
    // Sub-state 1 still draws the contents, hence one list call, but none of the four set-up
    // routines may run.
    put8(kSubModeByte, 1);
    g_each_frame = [](u32) { put8(kModeByte, 5); };
    screen();
    EXPECT_EQ(calls_to(kSetUp) + calls_to(kMusic) + calls_to(kFade) + calls_to(kRecordsCleared), 0u);
    EXPECT_EQ(calls_to(kList), 1u);
}

TEST_F(RankingScreen, a_join_leads_to_mode_10_ten_frames_later) {
    press_at(100, kP1Pressed, 0x08);
    // Filled so that the clearing of the player's status byte can be seen.
    put8(kStatusBuffer, 0x55);
    screen();
    EXPECT_EQ(get8(kModeByte), 10u);
    // The join starts a 10-frame countdown in frame 100, so the loop ends with frame 110.
    EXPECT_EQ(g_frames, 100u + 10);
    EXPECT_EQ(get8(kStatusBuffer), 0u);
    EXPECT_EQ(get8(kRedraw), 1u);
    EXPECT_EQ(only(kStatusEntry).at(0).r4, kStatusBuffer);
    EXPECT_EQ(only(kStartEntry).at(0).r4, 0u);
    EXPECT_EQ(only(kJoin).at(0).r4, 0u);
    EXPECT_EQ(calls_to(kPrepare), 1u);
    // The same address order as the closing fade of the time-out, but with 10 instead of 26 to
    // match the shorter countdown.
    EXPECT_EQ(only(kFade).back(), (Call{kFade, 0, 1, 10, 0x06070F70, 0x06070F76}));
    EXPECT_TRUE(only(kOffsets).empty());
}

TEST_F(RankingScreen, both_players_join_in_one_frame_with_one_fade) {
    press_at(50, kP1Pressed, 0x08);
    press_at(50, kP2Pressed, 0x08);
    // Player 2's own byte is the second one. It is cleared although the status call is given the
    // buffer's start.
    put8(kStatusBuffer + 1, 0x55);
    screen();
    EXPECT_EQ(get8(kModeByte), 10u);
    EXPECT_EQ(g_frames, 50u + 10);
    ASSERT_EQ(only(kJoin).size(), 2u);
    EXPECT_EQ(only(kJoin)[1].r4, 1u);
    EXPECT_EQ(only(kStatusEntry)[1].r4, kStatusBuffer) << "the buffer's start for both";
    EXPECT_EQ(get8(kStatusBuffer + 1), 0u);
    EXPECT_EQ(calls_to(kFade), 2u) << "the opening fade and one join fade";
}

TEST_F(RankingScreen, a_join_during_the_time_out_keeps_its_countdown) {
    // The time-out falls in frame 723 and this press in frame 728. The end stays at frame 753
    // instead of moving to 738; only the mode it leads to changes from 3 to 10.
    press_at(1 + 722 + 5, kP2Pressed, 0x08);
    screen();
    EXPECT_EQ(get8(kModeByte), 10u);
    EXPECT_EQ(g_frames, 1u + 722 + 30);
    // The opening and the closing fade only: a join while the countdown runs starts no fade of its
    // own.
    EXPECT_EQ(calls_to(kFade), 2u);
}

TEST_F(RankingScreen, a_refused_or_barred_start_does_nothing) {
    g_grant[0] = false;
    press_at(20, kP1Pressed, 0x08);
    // The capture copies the hook made by press_at() before the new one replaces it, so the press
    // of frame 20 still happens.
    g_each_frame = [prev = g_each_frame](u32 f) {
        prev(f);
        if (f == 20) // player 2 may no longer join
            put16(kShipWord, get16(kShipWord) & ~0x20u);
        if (f + 1 == 30) put8(kP2Pressed, 0x08);
        if (f == 40) put8(kModeByte, 5);
    };
    screen();
    // Player 1 asks and is refused. Player 2 has lost bit 0x20 and never gets as far as asking, so
    // there is one call and not two.
    EXPECT_EQ(calls_to(kStartEntry), 1u);
    EXPECT_EQ(calls_to(kJoin), 0u);
    EXPECT_EQ(get8(kRedraw), 0u);
    EXPECT_EQ(get32(kCountdown), 0u);
}

TEST_F(RankingScreen, the_hold_toggle_freezes_the_screen_where_allowed) {
    put32(kHoldSetting, 1);
    // A press takes effect from the next frame: this one holds frames 11 on, and the one in frame
    // 20 releases frame 21.
    press_at(10, kSystemPressed, 0x80);
    press_at(20, kSystemPressed, 0x80);
    g_each_frame = [prev = g_each_frame](u32 f) {
        prev(f);
        if (f == 30) put8(kModeByte, 5);
    };
    screen();
    // Frames 11-20 held: no timer, camera, prompts or scroll; the tail goes on.
    EXPECT_EQ(get32(kModeTimer), 30u - 1 - 10);
    EXPECT_EQ(calls_to(kCamera), 1u + 29 - 10);
    EXPECT_EQ(calls_to(kScroll), 30u - 10);
    EXPECT_EQ(calls_to(kSound), 30u);
    EXPECT_EQ(get8(kHoldFlag), 0u) << "the release press does not set it again";
    EXPECT_EQ(get32(0x0608DB90), 30u);
}

TEST_F(RankingScreen, without_the_setting_the_hold_toggle_does_nothing) {
    press_at(10, kSystemPressed, 0x80);
    g_each_frame = [prev = g_each_frame](u32 f) {
        prev(f);
        if (f == 20) put8(kModeByte, 5);
    };
    screen();
    // 20 frames less the set-up frame: the press cost none of them.
    EXPECT_EQ(get32(kModeTimer), 19u);
    EXPECT_EQ(get8(kHoldFlag), 0u);
}

TEST_F(RankingScreen, a_firmware_request_leads_to_mode_2_without_the_prompt) {
    g_each_frame = [](u32 f) {
        // Set in the wait of frame 5, so the screen sees it in frame 6, the same frame as the
        // press below.
        if (f == 5) put8(kRequest, 1);
    };
    press_at(6, kP1Pressed, 0x08);
    screen();
    // The request wins over the join made in the same frame, which would have led to mode 10, and
    // it ends the loop at once with no countdown.
    EXPECT_EQ(get8(kModeByte), 2u);
    EXPECT_EQ(g_frames, 6u);
    // Prompts are drawn in frames 2 to 5 only.
    EXPECT_EQ(calls_to(kPrompts), 4u);
    EXPECT_EQ(calls_to(kCamera), 1u + 5) << "that frame still steps the camera";
    EXPECT_EQ(calls_to(kJoin), 1u) << "and runs the joins";
}

TEST_F(RankingScreen, an_unknown_sub_state_runs_only_the_frame_tail) {
    put8(kSubModeByte, 3);
    g_each_frame = [](u32 f) {
        if (f == 4) put8(kModeByte, 0);
    };
    screen();
    EXPECT_EQ(g_frames, 4u);
    // Four tail calls in each of four frames: scroll, sound, wait and read.
    EXPECT_EQ(g_calls.size(), 4u * 4);
}

} // namespace
} // namespace stv_test
