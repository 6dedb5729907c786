// Mode 10, the ship selection, run pass by pass with its callees stood in:
// the selection time and its sounds, the decisions, the window after it with
// the start into play or mode 4, joins, the pause, and the centre strip.
#include <functional>
#include <map>
#include <utility>

#include "tests/recompiled/arcade/stv/menu_screens/mode_pass_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kFlagsWord = 0x060BD9A0;
constexpr u32 kStripPosition = 0x0608DE4C, kStripSpeed = 0x0608DE50;
constexpr u32 kPause = 0x060BD9AC;

struct Call {
    u32 to, r4, r5, pass;
    i32 timer;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
inline u32 g_pass = 1;                    // the handler's pass that is running
inline std::function<void(u32)> g_script; // run at each frame wait with the pass that ends
inline std::vector<u32> g_strip;          // the strip position at each frame wait

template <u32 Address> void record(SH2Context& ctx) {
    g_calls.push_back({Address, ctx.r[4], ctx.r[5], g_pass, i32(ld32(kModeTimer))});
    ctx.r[0] = 0;
    rts(ctx);
}
inline void frame_wait(SH2Context& ctx) {
    if (g_pass > 5000) throw std::runtime_error("the mode never ended");
    g_strip.push_back(ld32(kStripPosition));
    clear_pressed();
    if (g_script) g_script(g_pass);
    g_pass++;
    rts(ctx);
}
// The decision: the player's choosing bit cleared.
inline void decision(SH2Context& ctx) {
    record<0x06009FEC>(ctx);
    st16(menu::kShipWord, ld16(menu::kShipWord) & ~(0x1000u << ctx.r[4]));
}
// The join, always admitted: the player enters, choosing, with the time reset.
inline void join(SH2Context& ctx) {
    record<0x06009F72>(ctx);
    const u32 p = ctx.r[4];
    st16(menu::kShipWord, (ld16(menu::kShipWord) & ~(0x10u << p)) | 0x1000u << p);
    st32(kModeTimer, 600);
}
// The cursor: up one ship on any direction bit.
inline void cursor(SH2Context& ctx) {
    record<0x06009DD0>(ctx);
    ctx.r[0] = (ctx.r[6] & 0xC0) ? ctx.r[5] % 3 + 1 : ctx.r[5];
    rts(ctx);
}
inline void remainder(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}

class SelectionMode : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_calls.clear();
        g_strip.clear();
        g_pass = 1;
        g_script = nullptr;
        stand_in(menu::kFrameWait, frame_wait);
        stand_in(0x060531F4, remainder);
        stand_in(0x06009FEC, decision);
        stand_in(0x06009F72, join);
        stand_in(0x06009DD0, cursor);
        for (u32 a : kRecorded)
            stand_in(a, recorders_.at(a));
        enter_mode(10);
        put32(0x0608DA88, 352);
        put32(0x0608DA8C, 224);
        put8(0x06075FD1, 1);
        put16(kFlagsWord, 0x0081);
    }
    void TearDown() override {
        g_script = nullptr;
        MenuTest::TearDown();
    }
    // The mode entered afresh, with no calls recorded and the pass count at 1.
    void restart() {
        g_calls.clear();
        g_pass = 1;
        enter_mode(10);
    }
    void run_mode() {
        mark_saved();
        run(f_0600A0F2);
        expect_saved();
    }
    std::vector<Call> calls_to(u32 to) const { return recorded_to(g_calls, to); }
    static constexpr u32 kRecorded[] = {
        0x0605840C, 0x060585FA, 0x0605831A, 0x06058608, 0x06005C50, 0x0602212A, 0x060155F4, 0x06009AFC,
        0x06009E3A, 0x06009D44, 0x0604B5CA, 0x06011A38, 0x0605D514, 0x06058600, 0x060588AC, 0x06058AF4,
        0x06058AB8, 0x0600DB78, 0x06005FC8, 0x060099E4, 0x06011B44, 0x0605D668, 0x0601147C, 0x06010460,
        0x06058954, 0x060097D2, 0x060599D6, 0x0605DE0C, 0x0601352E};
    template <size_t... I> static std::map<u32, SH2Fn> make(std::index_sequence<I...>) {
        return {{kRecorded[I], record<kRecorded[I]>}...};
    }
    std::map<u32, SH2Fn> recorders_ = make(std::make_index_sequence<std::size(kRecorded)>{});
};

TEST_F(SelectionMode, full_selection_without_input_ends_in_mode_4_after_661_passes) {
    put16(menu::kShipWord, 0xC000 | 0x3000 | 0x0040 | 0x0004);
    run_mode();
    EXPECT_EQ(g_pass - 1, 661u);
    EXPECT_EQ(ld8(kModeByte), 4u);
    EXPECT_EQ(ld8(kSubModeByte), 0u);
    EXPECT_EQ(get16(kFlagsWord), 0x0001u);
    EXPECT_EQ(get16(menu::kShipWord), 0x0040u);
    EXPECT_EQ(get32(kModeTimer), u32(-61));
    EXPECT_EQ(get32(kStageFrameCounter), 661u);
    // Set-up: the players' objects on ships 1 and 2, the time shown from 600.
    EXPECT_EQ(calls_to(0x06009D44),
              (std::vector<Call>{{0x06009D44, 0, 1, 1, 600}, {0x06009D44, 1, 2, 1, 600}}));
    EXPECT_EQ(calls_to(0x06009E3A).front().r4, 600u);
    EXPECT_EQ(calls_to(0x06009E3A).front().pass, 1u);
    EXPECT_TRUE(calls_to(0x0604B5CA).empty());
    std::vector<i32> sounds;
    for (const Call& c : calls_to(0x06011B44))
        sounds.push_back(c.timer);
    EXPECT_EQ(sounds, (std::vector<i32>{540, 480, 420, 360, 300, 240, 180, 120, 60, 0}));
    EXPECT_EQ(calls_to(0x06009FEC),
              (std::vector<Call>{{0x06009FEC, 0, 0, 601, 0}, {0x06009FEC, 1, 0, 601, 0}}));
    // The time display runs in every selection and window pass, not in the last.
    EXPECT_EQ(calls_to(0x06009E3A).size(), 1u + 660u);
    EXPECT_EQ(calls_to(0x06009E3A).back().r4, u32(-60));
    EXPECT_EQ(calls_to(0x06005FC8).size(), 661u);
    EXPECT_EQ(calls_to(0x06058954).size(), 660u);
    EXPECT_EQ(calls_to(0x060097D2).size(), 661u);
    const Call strip = calls_to(0x060097D2).front();
    EXPECT_EQ(strip.r4, 12u);
    EXPECT_EQ(strip.r5, 4u);
    EXPECT_EQ(calls_to(0x060599D6).front().r4, 0x25E6FC00u);
    EXPECT_EQ(calls_to(0x0605D514).size(), 1u);
}

TEST_F(SelectionMode, strip_speeds_up_to_four_and_slows_in_the_window) {
    put16(menu::kShipWord, 0x1020 | 0x40);
    put32(kLanguageWord, 0);
    run_mode();
    // After 16 selection frames the speed is 4.0; the position wraps at 576.0.
    EXPECT_EQ(g_strip[15] - g_strip[14], 0x40000u);
    bool wrapped = false;
    for (size_t i = 0; i < g_strip.size(); i++) {
        ASSERT_LT(g_strip[i], 0x02400000u) << i;
        if (i > 0 && g_strip[i] < g_strip[i - 1]) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    // The last pass keeps 0.25 a frame after 60 window frames (4.0 - 60/16).
    EXPECT_EQ(get32(kStripSpeed), 0x4000u);
}

TEST_F(SelectionMode, english_strip_wraps_by_masking) {
    put16(menu::kShipWord, 0x1020 | 0x40);
    put32(kLanguageWord, 1);
    run_mode();
    bool wrapped = false;
    for (size_t i = 1; i < g_strip.size(); i++) {
        ASSERT_LE(g_strip[i], 0x03FFFFFFu);
        if (g_strip[i] < g_strip[i - 1]) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(SelectionMode, early_decisions_open_the_window_and_start_leads_into_play) {
    struct Case {
        u32 language, item;
    } cases[] = {{0, 43}, {1, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        restart();
        put32(kLanguageWord, c.language);
        put16(menu::kShipWord, 0x3000);
        put16(kFlagsWord, 0);
        g_script = [](u32 pass) {
            if (pass == 3) put8(kP1Pressed, 0x08); // start decides
            if (pass == 4) put8(kP2Pressed, 0x02);
            if (pass == 7) put8(kP2Pressed, 0x08);
        };
        run_mode();
        EXPECT_EQ(calls_to(0x06009FEC),
                  (std::vector<Call>{{0x06009FEC, 0, 0x08, 4, 597}, {0x06009FEC, 1, 0x02, 5, 596}}));
        // Pass 5 sets the time to 0; passes 6 and 7 are the window; pass 8 starts play.
        EXPECT_EQ(g_pass - 1, 8u);
        EXPECT_EQ(ld8(kModeByte), 6u);
        EXPECT_EQ(ld8(kSubModeByte), 0u);
        EXPECT_EQ(get16(kFlagsWord), 0x0800u);
        EXPECT_EQ(get32(kModeTimer), u32(-3));
        EXPECT_EQ(calls_to(0x0605D668), (std::vector<Call>{{0x0605D668, 0, 0xFF3F, 8, -3}}));
        EXPECT_EQ(calls_to(0x0601147C), (std::vector<Call>{{0x0601147C, c.item, 0xFF3F, 8, -3}}));
        EXPECT_EQ(calls_to(0x06009E3A).back().pass, 7u);
        EXPECT_EQ(calls_to(0x06058954).back().pass, 7u);
        EXPECT_EQ(calls_to(0x060599D6).back().pass, 8u);
        EXPECT_EQ(calls_to(0x06011B44).size(), 0u);
    }
}

TEST_F(SelectionMode, no_one_choosing_starts_the_window_at_once) {
    put16(menu::kShipWord, 0x0000);
    run_mode();
    EXPECT_EQ(g_pass - 1, 62u); // pass 1 sets the time to 0; 60 window passes; then mode 4
    EXPECT_EQ(ld8(kModeByte), 4u);
    EXPECT_TRUE(calls_to(0x06009FEC).empty());
}

TEST_F(SelectionMode, absent_player_start_in_the_window_is_a_join) {
    put16(menu::kShipWord, 0x0020 | 0x0040);
    g_script = [](u32 pass) {
        if (pass == 10) put8(kP2Pressed, 0x08);
    };
    run_mode();
    const auto joins = calls_to(0x06009F72);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].r4, 1u);
    EXPECT_EQ(joins[0].pass, 11u);
    EXPECT_EQ(joins[0].timer, -9);
    EXPECT_EQ(get8(kShipBytes + 1), 2u);
    EXPECT_EQ(ld8(kModeByte), 4u);
    // The join restarts 600 frames; the decision comes when they have run out.
    EXPECT_EQ(calls_to(0x06009FEC).size(), 1u);
    EXPECT_EQ(calls_to(0x06009FEC)[0].pass, 11u + 600u);
}

TEST_F(SelectionMode, cursor_moves_the_ship_and_shows_its_text) {
    put16(menu::kShipWord, 0x1020 | 0x40);
    g_script = [](u32 pass) {
        put8(0x0606ED38, pass == 2 ? 0x40 : 0);
        if (pass == 5) put8(kP1Pressed, 0x01);
    };
    run_mode();
    const auto moves = calls_to(0x06009DD0);
    ASSERT_EQ(moves.size(), 5u); // passes 1 to 5; the decision in pass 6
    EXPECT_EQ(moves[0].r4, 0u);
    EXPECT_EQ(moves[2].r5, 1u);
    EXPECT_EQ(moves[3].r5, 2u);
    EXPECT_EQ(calls_to(0x060099E4), (std::vector<Call>{{0x060099E4, 0, 2, 3, 598}}));
    EXPECT_EQ(get8(kShipBytes), 2u);
}

TEST_F(SelectionMode, pause_freezes_time_and_strip_while_allowed) {
    struct Case {
        u32 setting;
        bool pauses;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        g_strip.clear();
        restart();
        put32(0x0608DBF4, c.setting);
        put16(menu::kShipWord, 0x1020 | 0x40);
        g_script = [](u32 pass) {
            if (pass == 20 || pass == 40) put8(kSystemPressed, 0x80);
            if (pass == 45) put8(kModeByte, 0); // enough seen
        };
        run_mode();
        if (c.pauses) {
            // Paused from pass 21 to pass 40; the press at 40 ends it.
            EXPECT_EQ(get32(kModeTimer), u32(600 - 45 + 20));
            EXPECT_EQ(g_strip[20], g_strip[39]);
            EXPECT_EQ(calls_to(0x06005FC8).size(), 45u - 20u);
        } else {
            EXPECT_EQ(get32(kModeTimer), u32(600 - 45));
            EXPECT_EQ(calls_to(0x06005FC8).size(), 45u);
        }
        EXPECT_EQ(calls_to(0x06058954).size(), 45u);
        EXPECT_EQ(calls_to(0x060599D6).size(), 45u);
        EXPECT_EQ(get32(kStageFrameCounter), 45u * (c.setting ? 1 : 2)); // it runs on across the cases
    }
}

} // namespace
} // namespace stv_test
