// The settings screen of mode 17, run frame by frame against scripted pad
// answers, seen through its settings memory and the calls it makes.
#include <map>

#include "tests/recompiled/saturn/mnk/sound_modes/screen_fixture.h"

namespace {
using namespace screen_test;
using namespace p_mnk;

// Runs the mode 17 settings routine with the calls around it stubbed, then checks what it leaves
// in memory, which stubs it called and with which registers. Input comes from a script keyed by
// frame_: the frame service stub raises that counter, and the cursor, step and button stubs answer
// from the entry for its present value. Entry 1 is therefore first seen after one service call. A
// test fills memory and script, then enters through call_screen or run_rows, and a Start entry or
// a mode change has to end the call.
constexpr u32 kSound = 0x060120EC, kScreensOff = 0x06044318, kPath = 0x060124A8, kWait = 0x0606116E,
              kRandom = 0x0605B91E, kRemainder = 0x060567B8, kAvailability = 0x0605577C,
              kBackground = 0x060517B4, kDisplayOn = 0x0601168A, kHighlight = 0x06055DDC, kRows = 0x060558D0,
              kCursor = 0x0605582E, kNewStep = 0x06051CB4, kRepeatStep = 0x06051C60, kAOrC = 0x06051C20,
              kControls = 0x0600704A, kMapFill = 0x0605645C, kControlScreen = 0x06051D40, kItem = 0x0601190A,
              kDma = 0x0606220E, kCdPlayer = 0x06054E08, kColourOffset = 0x0604E0F4, kNewPlay = 0x06006284,
              kSave = 0x06005A44, kSprites = 0x06053C3C, kService = 0x06053BDA, kBlink = 0x06053DF2;

// A default Frame is an idle one. Steps are 32-bit words added with wrap-around, so 1 means down
// or right and 0xFFFFFFFF means up or left.
struct Frame {
    u32 move = 0; // added to the cursor by the cursor step
    bool start = false;
    u32 new_step = 0, repeat_step = 0;
    bool a_or_c = false;
};

class SettingsScreen : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        stubs<kSound, kScreensOff, kPath, kWait, kAvailability, kBackground, kDisplayOn, kHighlight, kRows,
              kControls, kMapFill, kControlScreen, kItem, kDma, kCdPlayer, kColourOffset, kNewPlay, kSave,
              kSprites, kBlink>();
        // A fixed answer keeps whatever is derived from it the same on every run.
        stub<kRandom>([](SH2Context& c) { c.r[0] = 7; });
        // The divisor arrives in r0 and the dividend in r1, and the remainder replaces the divisor
        // in r0.
        stub<kRemainder>([](SH2Context& c) { c.r[0] = c.r[1] % c.r[0]; });
        // Raising frame_ here is what moves the script on. The throw stops a call that would
        // otherwise loop for ever when its script holds no Start entry.
        stub<kService>([this](SH2Context&) {
            if (++frame_ > 100) throw StopRun{};
        });
        stub<kCursor>([this](SH2Context&) {
            // Start is passed on as cursor value 9, and the early return leaves the previous
            // cursor and the frame's move untouched.
            if (now().start) return put32(kSettingsCursor, 9);
            put32(kSecondPrevious, get32(kSettingsCursor));
            put32(kSettingsCursor, get32(kSettingsCursor) + now().move);
        });
        stub<kNewStep>([this](SH2Context& c) { c.r[0] = now().new_step; });
        stub<kRepeatStep>([this](SH2Context& c) { c.r[0] = now().repeat_step; });
        stub<kAOrC>([this](SH2Context& c) { c.r[0] = now().a_or_c; });
        // Ten entries cover cursor values 0 to 9: rows 0 to 7, the 8 reached by stepping down from
        // row 7, and the 9 stored for Start.
        put_words(kSettingsJumpTable, {36, 218, 256, 388, 432, 476, 560, 612, 30, 678});
        // Any non-zero word unlocks a row. The entries begin with row 1, so row r is found at
        // index r - 1.
        for (u32 i = 0; i < 7; i++)
            put16(kRowAvailable + 2 * i, i + 1);
        set_mode(17, 0);
    }
    // Frames missing from the script share one idle entry. It is static because the function
    // returns a reference.
    const Frame& now() const {
        static const Frame none;
        auto it = script_.find(frame_);
        return it == script_.end() ? none : it->second;
    }
    // One call as the main loop makes it: until Start or a mode change.
    void call_screen() { run(f_060548D6); }
    // The set-up frame and then running frames until the call returns.
    void run_rows(u32 cursor, u8 switch_on) {
        put_bytes(kGameVariant, {switch_on});
        call_screen_after_set_up(cursor);
    }
    void call_screen_after_set_up(u32 cursor) {
        // Sub-mode 1 enters past the set-up, so values a test has stored are not replaced by
        // unpacking the packed settings.
        set_mode(17, 1);
        put32(kSettingsCursor, cursor);
        // Both cursor words start equal, so the first frame does not look like a move from another
        // row.
        put32(kSecondPrevious, cursor);
        call_screen();
    }
    std::vector<u32> sounds() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(kSound))
            out.push_back(c.r4);
        return out;
    }
    std::map<u32, Frame> script_;
    u32 frame_ = 0;
};

// 0xB7 is 101 101 11 in binary: the low two bits give row 2 its 3 and the two groups of three bits
// give 5 each. The low three bits of 0x2E give row 6 its 6, and its bit 5 is what reaches the
// mirror as 0x20. With the switch at 0 no rows are drawn.
TEST_F(SettingsScreen, set_up_unpacks_the_stored_values_and_draws_the_title_when_switched_off) {
    put_bytes(kPackedSettings, {0xB7, 0x2E}); // rows: 2 = 3, 4 = 5, 3 = 5; row 6 = 6
    put_bytes(kGameVariant, {0});
    script_[1].start = true;
    call_screen();
    EXPECT_EQ(get8(kSettingsValue2), 3u);
    EXPECT_EQ(get8(kSettingsValue3), 5u);
    EXPECT_EQ(get8(kSettingsValue4), 5u);
    EXPECT_EQ(get8(kSettingsValue6), 6u);
    EXPECT_EQ(get8(kBackgroundVariant), 1u);
    EXPECT_EQ(get8(kOutputMirror), 0x20u);
    EXPECT_EQ(calls_to(kScreensOff).at(0).r4, 31u);
    EXPECT_EQ(calls_to(kPath).at(0).r4, kSettingsPath);
    EXPECT_EQ(count(kRows), 0u);
    EXPECT_EQ(draws(), (std::vector<Draw>{copy(2, 3, 0, 2, 3, 12, 6, kScreenMap, kSettingsPicture)}));
    EXPECT_LT(position(kBackground), position(kHighlight));
    // The Start frame returns without its frame end.
    EXPECT_EQ(count(kService), 1u);
    EXPECT_EQ(sub_mode(), 2u);
}

// Each step moves towards a fixed state rather than toggling: left on a switch that is already on,
// or right on one already off, must draw nothing and play nothing. A value of 2 is left alone as
// well.
TEST_F(SettingsScreen, the_master_switch_turns_on_with_left_and_off_with_right) {
    struct Case {
        u8 before;
        u32 step;
        u8 after;
        std::vector<Draw> want;
    } cases[] = {
        {0, 0xFFFFFFFF, 1, {fill(15, 5, 5, 4), copy(15, 5, 0x1000, 0, 4, 4, 4)}},
        {1, 1, 0, {fill(9, 11, 33, 34), copy(15, 5, 0x1000, 4, 4, 5, 4)}},
        {0, 1, 0, {}},
        {1, 0xFFFFFFFF, 1, {}},
        {2, 1, 2, {}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // The script is looked up by frame_, so without this reset the second case would start
        // beyond its entries.
        frame_ = 0;
        script_.clear();
        script_[1].new_step = c.step;
        script_[2].start = true;
        run_rows(0, c.before);
        EXPECT_EQ(get8(kGameVariant), c.after);
        // kRows is a stub, so the rows' own drawing does not show up in this list; what remains is
        // the switch picture and the blanking.
        EXPECT_EQ(draws(), c.want) << int(c.before);
        const bool changed = c.before != c.after;
        EXPECT_EQ(count(kControls), changed ? 1u : 0u);
        EXPECT_EQ(sounds(), (changed ? std::vector<u32>{10} : std::vector<u32>{}));
        if (c.before == 1 && c.after == 0) {
            const Call f = calls_to(kMapFill).at(0);
            EXPECT_EQ((std::vector<u32>{f.r4, f.r5, f.r6, f.r7, f.stack[0], f.stack[1]}),
                      (std::vector<u32>{8, 10, 25, 36, modes::kBlankCell, kScreenMap}));
        }
    }
}

// Row 2 stops at its ends, 0 and 2, yet a stored 3 can still step down to 2. Rows 3, 4 and 6 wrap
// within 0 to 7, so 7 + 1 gives 0. Row 5 wraps within 0 to 9 and brings a stored 10 back into
// range either way; its wrap upwards expects two sounds where the other changes expect one.
TEST_F(SettingsScreen, value_rows_step_within_their_ranges) {
    struct Case {
        u32 row;
        u32 value_at;
        u32 before, step, after;
        u32 sound_count;
    } cases[] = {
        {2, kSettingsValue2, 2, 1, 2, 0},           {2, kSettingsValue2, 0, 0xFFFFFFFF, 0, 0},
        {2, kSettingsValue2, 3, 1, 3, 0},           {2, kSettingsValue2, 3, 0xFFFFFFFF, 2, 1},
        {3, kSettingsValue3, 7, 1, 0, 1},           {4, kSettingsValue4, 0, 0xFFFFFFFF, 7, 1},
        {6, kSettingsValue6, 7, 1, 0, 1},           {5, kCreditSetting, 9, 1, 0, 2},
        {5, kCreditSetting, 0, 0xFFFFFFFF, 9, 1},  {5, kCreditSetting, 10, 1, 0, 2},
        {5, kCreditSetting, 10, 0xFFFFFFFF, 9, 1},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        frame_ = 0;
        script_.clear();
        script_[1].repeat_step = c.step;
        script_[2].start = true;
        // Row 5 keeps its value in a 16-bit word, the other rows in a byte, so both the write and
        // the read back must match the row.
        if (c.row == 5)
            put16(c.value_at, c.before);
        else
            put_bytes(c.value_at, {u8(c.before)});
        run_rows(c.row, 1);
        const u32 got = c.row == 5 ? get16(c.value_at) : get8(c.value_at);
        EXPECT_EQ(got, c.after) << "row " << c.row << " from " << c.before;
        EXPECT_EQ(sounds(), std::vector<u32>(c.sound_count, 10)) << "row " << c.row;
        // The common end redraws the row's value.
        EXPECT_EQ(calls_to(kRows).at(0).r4, 0u);
    }
}

TEST_F(SettingsScreen, a_locked_row_does_nothing) {
    // Index 2 belongs to row 3. Unlocked, the step would have turned the 4 into 5 and played a
    // sound.
    put16(kRowAvailable + 2 * 2, 0);
    put_bytes(kSettingsValue3, {4});
    script_[1].repeat_step = 1;
    script_[2].start = true;
    run_rows(3, 1);
    EXPECT_EQ(get8(kSettingsValue3), 4u);
    EXPECT_TRUE(sounds().empty());
}

// The cursor stub leaves 0 - 1 = 0xFFFFFFFF, which the routine must turn into row 7 before it
// looks at the button in that same frame. The final 9 comes from the Start entry of frame 2.
TEST_F(SettingsScreen, up_on_row_0_lands_on_row_7_and_opens_the_cd_player_at_once) {
    script_[1].move = 0xFFFFFFFF;
    script_[1].a_or_c = true;
    script_[2].start = true;
    run_rows(0, 1);
    EXPECT_EQ(get32(kSettingsCursor), 9u);
    // An ASSERT, because the lines below index the call list by the position of this call.
    ASSERT_EQ(count(kCdPlayer), 1u);
    EXPECT_EQ(addresses()[size_t(position(kCdPlayer)) - 1], kItem);
    const std::vector<Call> items = calls_to(kItem);
    EXPECT_EQ((std::vector<u32>{items[0].r4, items[0].r5, items[1].r4, items[1].r5}),
              (std::vector<u32>{201, 0x4000, 202, 0x6000}));
    const Call dma = calls_to(kDma).at(0);
    EXPECT_EQ((std::vector<u32>{dma.r4, dma.r5, dma.r6}),
              (std::vector<u32>{kScreenMap, kCdPlayerPicture, 0x2000}));
    const Call& after = g_calls.at(size_t(position(kCdPlayer)) + 1);
    EXPECT_EQ(after.address, kRows);
    EXPECT_EQ(after.r4, 1u);
}

// The wrap has to be stored back in the cursor: had it stayed at 8, the second step would give 9
// instead of row 1.
TEST_F(SettingsScreen, down_on_row_7_wraps_to_row_0_and_row_1_opens_the_control_settings) {
    script_[1].move = 1; // 7 -> 8 -> 0
    script_[2].move = 1;
    script_[2].a_or_c = true;
    script_[3].start = true;
    put_bytes(kGameVariant, {1});
    run_rows(7, 1);
    EXPECT_EQ(count(kCdPlayer), 0u);
    ASSERT_EQ(count(kControlScreen), 1u);
    EXPECT_EQ(calls_to(kControlScreen)[0].r4, 1u);
}

TEST_F(SettingsScreen, leaving_packs_the_values_back_and_returns_to_the_front_end) {
    // All bits start set, so bits that packing must preserve can be told from bits it writes.
    put_bytes(kPackedSettings, {0xFF, 0xFF});
    put_bytes(kSettingsValue2, {3, 5, 2, 1});
    set_mode(17, 2);
    call_screen();
    // The bytes 3, 5 and 2 pack as 3 + (2 << 2) + (5 << 5) = 0xAB. In the next byte the 1 replaces
    // the low three bits of 0xFF and the upper five stay, giving 0xF9.
    EXPECT_EQ(get8(kPackedSettings), 0xABu);
    EXPECT_EQ(get8(kOutputOption), 0xF9u);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(sub_mode(), 1u);
    EXPECT_EQ(sounds(), std::vector<u32>{0x8031});
    EXPECT_EQ(calls_to(kColourOffset).at(0).r4, 0x013Fu);
    EXPECT_LT(position(kNewPlay), position(kSave));
    EXPECT_EQ(count(kService), 1u);
}

TEST_F(SettingsScreen, a_mode_change_ends_the_loop_without_writing_back) {
    put_bytes(kPackedSettings, {0x12, 0x34});
    // Takes the place of the counting stub, so it has to raise frame_ itself. No Start is
    // scripted, which leaves the mode change as the reason for the loop to end.
    g_behaviour[kService] = [this](SH2Context&) {
        if (++frame_ == 2) set_mode(2, 0);
    };
    run_rows(1, 1);
    EXPECT_EQ(count(kService), 2u);
    EXPECT_EQ(get8(kPackedSettings), 0x12u);
    EXPECT_EQ(get8(kOutputOption), 0x34u);
}

} // namespace
