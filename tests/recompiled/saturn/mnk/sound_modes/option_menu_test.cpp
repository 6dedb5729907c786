// The mode 16 option menu run frame by frame: the frame service's stand-in
// sets each frame's pads from a script and ends the run by changing the mode
// once the script is done.
#include <cstring>
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "runtime/devices/sound.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::modes;

constexpr u16 kStart = 0x0800, kLeft = 0x4000, kRight = 0x8000, kUp = 0x1000, kDown = 0x2000;

// The newly pressed and pressed-or-repeated words of the first pad that the
// frame service leaves for the next pass.
struct Pads {
    // Both words default to 0, so a script entry may name just the one it needs.
    u16 pressed = 0, repeat = 0;
};
inline std::vector<Pads> g_menu_script;
inline size_t g_menu_frame;

// The menu routine loops until the mode byte is no longer 16, and its frame service call closes a
// pass. A script of n entries therefore gives n + 1 passes: the first runs on the pads as they
// were before the script, and entry k feeds pass k + 2, counting k from 0.
class OptionMenu : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        g_menu_script.clear();
        g_menu_frame = 0;
        // The driver's mailbox free, so the output mode's wait ends at once.
        std::memset(g_sound_ram, 0, sizeof g_sound_ram);
        stubs<callee::kFrameDraw, callee::kPrompt, callee::kScreensOff, callee::kScreensOn,
              callee::kScreenClose, callee::kMapFill, callee::kDmaPrepare, callee::kDmaCopy,
              callee::kFrameWait, callee::kMenuDrawing, callee::kSoundTestLine, callee::kRecords,
              entry::kSoundRequestRaw>();
        stub<callee::kDmaStatus>([](SH2Context& c) { c.r[0] = 0; });
        stub<callee::kRandom>([](SH2Context& c) { c.r[0] = 0x12345678; });
        // The dividend comes in r1 and the divisor in r0, and the result replaces the divisor.
        stub<callee::kRemainder>([](SH2Context& c) { c.r[0] = c.r[1] % c.r[0]; });
        stub<callee::kFrameService>([](SH2Context&) {
            if (g_menu_frame >= g_menu_script.size()) {
                // Any mode but 16 would end the loop; without this change run_menu would not
                // return.
                put_bytes(kModeByte, {3});
                return;
            }
            const Pads p = g_menu_script[g_menu_frame++];
            put16(kPadState + 2, p.pressed);
            put16(kPadState + 8, p.repeat);
        });
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, 0x06040000);
    }
    // r8 to r14 get distinct values, 0x408 to 0x40E, so that a register not restored, or two
    // swapped, shows on return. The stack pointer must be back at its starting level too.
    void run_menu() {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x400 + u32(i);
        ctx.pr = kReturn;
        f_06051148(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x400u + u32(i));
    }
    std::vector<u32> sounds() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(entry::kSoundRequestRaw))
            out.push_back(c.r4);
        return out;
    }
};

TEST_F(OptionMenu, another_mode_returns_at_once) {
    // The mode is tested before any work, so not even the frame service is called.
    set_mode(2, 0);
    run_menu();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(OptionMenu, set_up_resets_the_menu_and_draws_a_background_variant) {
    // Sub mode 0 is the set-up step. The script is empty, so the frame service ends the run right
    // after it and the values checked are those the set-up left.
    set_mode(16, 0);
    put_bytes(kOutputOption, {0x25});
    put_bytes(p_mnk::kSoundLevel, {6});
    put32(kMenuCursor, 3);
    run_menu();
    EXPECT_EQ(get8(kSubModeByte), 1u);
    EXPECT_EQ(get32(kMenuCursor), 0u);
    EXPECT_EQ(get32(kMenuPrevious), 5u);
    EXPECT_EQ(get8(kBackgroundVariant), 0x12345678u % 3);
    // Only bit 0x20 of the option 0x25 reaches the mirror.
    EXPECT_EQ(get8(kOutputMirror), 0x20u);
    EXPECT_EQ(get8(kMenuBank), 15u);
    // The level test starts at the level plus one, 6 + 1.
    EXPECT_EQ(get8(kLevelTest), 7u);
    EXPECT_EQ(calls_to(callee::kScreensOff)[0].r4, 31u);
    EXPECT_EQ(count(callee::kMenuDrawing), 1u);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(calls_to(callee::kFrameService)[0].r4, 1u);
}

// The choice and the level follow the repeat word, the output mode the pressed word. A choice step
// requests sound 10 and a cursor move sound 7, while level and output steps request none. The
// cursor step's 0xFFFFFFFF is folded to 5 and its 6 to 0 before the next pass, as the Right after
// the up shows by raising the level from 6 to 7.
TEST_F(OptionMenu, items_step_their_values_and_the_cursor_folds) {
    struct Case {
        const char* name;
        u32 cursor;
        std::vector<Pads> script;
        u32 cursor_after, choice_after, level_after, output_after;
        std::vector<u32> sounds;
    } cases[] = {
        {"choice up", 0, {{0, kRight}, {0, kRight}}, 0, 4, 6, 0, {10, 10}},
        {"choice stays at 7", 0, {{0, kRight}}, 0, 7, 6, 0, {}},
        {"up on item 0 folds to the level", 0, {{0, kUp}, {0, kRight}}, 5, 2, 7, 0, {7}},
        {"down on item 5 folds to the choice", 5, {{0, kDown}}, 0, 2, 6, 0, {7}},
        {"level down", 5, {{0, kLeft}, {0, kLeft}}, 5, 2, 4, 0, {}},
        {"output mono, R and L aside", 2, {{kRight, 0}}, 2, 2, 6, 0x20, {}},
        {"output stereo", 2, {{kLeft, 0}}, 2, 2, 6, 0, {}},
    };
    for (const Case& c : cases) {
        // SetUp also empties the script, which the insert below would otherwise lengthen from case
        // to case.
        SetUp();
        set_mode(16, 1);
        put32(kMenuCursor, c.cursor);
        // The starting choice hangs on the case's name, so renaming that case here or in the table
        // changes what it tests.
        put32(kDifficultySetting, std::string(c.name) == "choice stays at 7" ? 7 : 2);
        put_bytes(p_mnk::kSoundLevel, {6});
        put_bytes(kOutputOption, {0x00});
        put_bytes(kLevelTest, {6});
        // The first pass runs on no input.
        g_menu_script.insert(g_menu_script.end(), c.script.begin(), c.script.end());
        run_menu();
        EXPECT_EQ(get32(kMenuCursor), c.cursor_after) << c.name;
        EXPECT_EQ(get32(kDifficultySetting), c.choice_after) << c.name;
        EXPECT_EQ(get8(p_mnk::kSoundLevel), c.level_after) << c.name;
        EXPECT_EQ(get8(kOutputOption) & 0x20, c.output_after) << c.name;
        EXPECT_EQ(get8(kOutputMirror), c.output_after) << c.name;
        EXPECT_EQ(sounds(), c.sounds) << c.name;
    }
}

TEST_F(OptionMenu, start_sets_the_leave_state_without_an_item) {
    set_mode(16, 1);
    put32(kMenuCursor, 0);
    put32(kDifficultySetting, 2);
    // Right comes in the same pass as Start on item 0, where alone it would raise the choice from
    // 2 to 3; the 2 checked below shows that Start skips the item's step.
    g_menu_script = {{kStart, kRight}};
    // After Start the next pass would leave; the script's end changes the
    // mode first.
    run_menu();
    EXPECT_EQ(get32(kMenuCursor), 7u);
    EXPECT_EQ(get8(kSubModeByte), 2u);
    EXPECT_EQ(get32(kDifficultySetting), 2u);
}

// Entries run from 0 to 93, and a step off either end comes in at the other. A value beyond the
// end, such as 200, is set to 93 even without a move.
TEST_F(OptionMenu, sound_test_cursor_wraps_over_94_entries) {
    struct Case {
        u8 before;
        u16 repeat;
        u32 after;
    } cases[] = {{0, kLeft, 93}, {93, kRight, 0}, {40, kRight, 41}, {40, 0, 40}, {200, 0, 93}};
    for (const Case& c : cases) {
        SetUp();
        set_mode(16, 1);
        put32(kMenuCursor, 4);
        put32(kMenuPrevious, 4);
        put_bytes(kSoundTestCursor, {c.before});
        g_menu_script = {{0, c.repeat}};
        run_menu();
        EXPECT_EQ(get8(kSoundTestCursor), c.after) << int(c.before);
        // The line is drawn every pass, after the step.
        EXPECT_EQ(count(callee::kSoundTestLine), 2u);
    }
}

} // namespace
