// The control-settings screen run frame by frame: the pads of each frame are
// set by the frame service's stand-in from a script, and the screen's calls
// and memory are checked once it has closed.
#include <vector>

#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::modes;

constexpr u16 kA = 0x0400, kB = 0x0100, kStart = 0x0800, kLeft = 0x4000, kRight = 0x8000, kDown = 0x2000;

// The newly pressed and pressed-or-repeated words of both pads that the
// frame service leaves for the next pass; the first entry is for the pass
// that follows the set-up.
struct Pads {
    u16 pressed0 = 0, repeat0 = 0, pressed1 = 0, repeat1 = 0;
};
inline std::vector<Pads> g_script;
inline size_t g_frame;

class ControlScreen : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        g_script.clear();
        g_frame = 0;
        stubs<callee::kFrameDraw, callee::kPrompt, callee::kMessage, callee::kButtonMarks, callee::kPanelFill,
              callee::kPanel, callee::kScreensOff, callee::kScreensOn, callee::kScreenClose, callee::kMapFill,
              callee::kDmaPrepare, callee::kDmaCopy, callee::kFrameWait, entry::kSoundRequestRaw>();
        answer_status();
        stub<callee::kFrameService>([](SH2Context&) {
            if (g_frame >= 40) throw StopRun{};
            const Pads p = g_frame < g_script.size() ? g_script[g_frame] : Pads{};
            g_frame++;
            put16(kPadState + 2, p.pressed0);
            put16(kPadState + 8, p.repeat0);
            put16(kPadState + 12, p.pressed1);
            put16(kPadState + 18, p.repeat1);
        });
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, 0x06040000);
    }
    void answer_status() {
        stub<callee::kDmaStatus>([](SH2Context& c) { c.r[0] = 0; });
    }
    void run_screen(u32 selector) {
        ctx.r[4] = selector;
        ctx.pr = kReturn;
        f_06051D40(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    std::vector<u32> sounds() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(entry::kSoundRequestRaw))
            out.push_back(c.r4);
        return out;
    }
};

TEST_F(ControlScreen, rows_wrap_and_start_closes_back_to_the_option_menu) {
    put_bytes(kControlChoice, {0, 0});
    g_script = {
        {},                    // the set-up's own pass
        {0, kLeft, 0, kRight}, // row 0 -> 5, row 0 -> 1
        {0, kRight, 0, 0},     // row 5 -> 0
        {0, kLeft, 0, 0},      // row 0 -> 5
        {0, 0, kStart, 0},     // close
    };
    run_screen(0);
    EXPECT_EQ(sounds(), (std::vector<u32>{0x8033, 10, 10, 10, 10, 0x8031}));
    EXPECT_EQ(get8(kControlChoice), 5u);
    EXPECT_EQ(get8(kControlChoice + 1), 1u);
    EXPECT_EQ(get8(kRowBytes), 5u);
    EXPECT_EQ(get16(kControlState), 2u);
    EXPECT_EQ(get32(kMenuPrevious), 5u);
    // The entry's frame end, one per pass, and the closing's frame service,
    // which is the screen's tail.
    EXPECT_EQ(g_frame, g_script.size() + 2);
    EXPECT_EQ(count(callee::kFrameDraw), g_script.size() + 1);
    EXPECT_EQ(g_calls.back().address, callee::kFrameService);
    EXPECT_EQ(g_calls.back().pr, kReturn);
    // The fixed line, at column 2, row 13.
    const Call fixed = calls_to(callee::kMessage)[0];
    EXPECT_EQ((std::vector<u32>{fixed.r4, fixed.r5, fixed.r6}), (std::vector<u32>{2, 13, 0x5EC0}));
    // Mode values 2 and 3 appended with no lock bits set.
    EXPECT_EQ(get32(kModeValueCount), 2u);
    EXPECT_EQ(get16(kModeValues + 2), 2u);
    EXPECT_EQ(get16(kModeValues + 4), 3u);
}

TEST_F(ControlScreen, editing_a_custom_configuration_holds_the_screen_open_until_the_list_is_left) {
    put_bytes(kControlChoice, {4, 0});
    put_bytes(kPresetLocks, {0x05});
    const u32 record = kCustomControls; // player 0, configuration 4
    put16(record, 0x0400);
    g_script = {
        {},
        {kA, 0, 0, 0},          // open the list on row 4
        {kB, 0, 0, 0},          // entry 0 takes B
        {0, 0, kStart, 0},      // the other player's Start: the screen stays
        {kStart, 0, 0, kRight}, // leave the list; player 1's step is skipped
        {kStart, 0, 0, 0},      // close
    };
    put32(kSecondPrevious, 0x77);
    put32(kMenuPrevious, 0x77);
    run_screen(1);
    EXPECT_EQ(get32(kSecondPrevious), 0u);
    EXPECT_EQ(get32(kMenuPrevious), 0x77u);
    EXPECT_EQ(get16(record), 0x0500u);
    EXPECT_EQ(get8(kControlChoice), 4u);
    EXPECT_EQ(get8(kRowBytes), 4u);
    EXPECT_EQ(get8(kControlChoice + 1), 0u);
    EXPECT_EQ(get32(kListCursors), 0xFFFFFFFFu);
    EXPECT_EQ(count(callee::kPanel), 2u);
    const std::vector<Call> fills = calls_to(callee::kPanelFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ((std::vector<u32>{fills[0].r4, fills[0].r5, fills[0].r6, fills[0].r7, fills[0].stack[0]}),
              (std::vector<u32>{2, 48, 20, 4, 0x0A00}));
    EXPECT_EQ(g_frame, g_script.size() + 2);
    EXPECT_EQ(get32(kModeValueCount), 0u);
    EXPECT_EQ(sounds(), (std::vector<u32>{0x8033, 0x8031}));
}

TEST_F(ControlScreen, option_entries_step_the_first_option_and_the_mode) {
    constexpr u16 kUp = 0x1000;
    struct Case {
        const char* name;
        u16 kind;
        bool variant;
        std::vector<Pads> script;
        u16 first, mode;
    } cases[] = {
        // Short list: Up from position 0 reaches the first option (position 5).
        {"two values, A toggles", 2, false, {{kA}, {0, kUp}, {kA}, {kStart}, {kStart}}, 0, 0},
        {"two values, a stored 2 becomes 1", 2, false, {{kA}, {0, kUp}, {kStart}, {kStart}}, 1, 0},
        // Extended list, kind 1: the first option is entry 12, the mode 13.
        {"three values, Left from 0 gives 2",
         1,
         true,
         {{kA}, {0, kUp}, {0, kUp}, {0, kLeft}, {kStart}, {kStart}},
         2,
         0},
        {"mode by A: index 0 to 1", 1, true, {{kA}, {0, kUp}, {kA}, {kStart}, {kStart}}, 0, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        put_bytes(kControlChoice, {5, 0});
        put_bytes(kGameVariant, {u8(c.variant)});
        put16(kPadDeviceKind, c.kind);
        put16(kPreviousKinds, c.kind);
        put16(kModeIndices, 0);
        put16(kModeValues, 0);
        for (u32 k = 0; k < kEntries; k++)
            put16(kEntryTests + 2 * k, 50);
        const u32 record = kCustomControls + 30; // player 0, configuration 5
        put16(record + 24, c.variant ? 0 : 2);
        g_script = {{}};
        g_script.insert(g_script.end(), c.script.begin(), c.script.end());
        run_screen(0);
        EXPECT_EQ(get16(record + 24), c.first) << c.name;
        EXPECT_EQ(get16(record + 26), c.mode) << c.name;
        EXPECT_EQ(get8(kControlChoice), 5u) << c.name;
    }
}

} // namespace
