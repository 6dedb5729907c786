// The game-settings page: its cursor, the rows' changes, the editor from the
// switch row, and the save and hand-over on leaving.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
using namespace p_stv::menu;

constexpr u32 kSettingsOutEntry = 0x00003780;
std::vector<u32> g_events; // 1 display, 2 editor, 3 save, 4 hand-over
u32 g_handed = 0;
template <u32 event> void note(SH2Context& ctx) {
    g_events.push_back(event);
    if (event == 4) g_handed = ctx.r[4];
    rts(ctx);
}

class GameSettings : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_events.clear();
        stand_in(0x06007EB4, note<1>);
        stand_in(0x0600820A, note<2>);
        stand_in(0x06004D20, note<3>);
        put32(0x06000630, kSettingsOutEntry);
        stand_in(kSettingsOutEntry, note<4>);
        const u16 offsets[] = {0x1C, 0x24, 0x2C, 0x34, 0x50, 0x68, 0x70, 0x78, 0x80, 0x88, 0xA8};
        for (u32 i = 0; i < 11; i++)
            put16(0x06007DC8 + 2 * i, offsets[i]);
    }
    // Moves the cursor `moves` rows on from the leave row, presses confirm
    // (or the given keys) there, then walks on to the leave row and leaves.
    void visit(u32 row, Edges keys = {0x10, 0}, u32 cursor_after = 0xFF) {
        if (cursor_after == 0xFF) cursor_after = row;
        g_edge_script.clear();
        const u32 moves = (row + 1) % 11;
        for (u32 i = 0; i < moves; i++) {
            g_edge_script.push_back({0x08, 0});
            g_edge_script.push_back({0, 0}); // the redraw turn
        }
        g_edge_script.push_back(keys);
        g_edge_script.push_back({0, 0});
        for (u32 i = cursor_after + 1; i <= 10; i++) {
            g_edge_script.push_back({0x08, 0});
            g_edge_script.push_back({0, 0});
        }
        g_events.clear();
        g_waits = 0;
        put8(kSystemPressed, 0x14);
        mark_saved();
        run(f_06007BEC);
        expect_saved();
    }
};

TEST_F(GameSettings, confirm_on_entry_leaves_and_still_saves_and_hands_over) {
    put8(kSystemPressed, 0x14);
    g_edge_script = {{0x10, 0}};
    put_bytes(0x0608DBE8, {1, 2, 3});
    mark_saved();
    run(f_06007BEC);
    expect_saved();
    EXPECT_EQ(g_events, (std::vector<u32>{1, 3, 4}));
    EXPECT_EQ(g_handed, 0x0608DBE8u);
    EXPECT_EQ(g_waits, 2u); // the leave takes effect in the next turn
    EXPECT_EQ(g_prints.back(), (PrintCall{cell(23, 1), kCursorMark, g_prints.back().arg}));
    EXPECT_EQ(get8(0x0608DBE8), 1u);
}

TEST_F(GameSettings, each_row_changes_only_its_field) {
    struct Case {
        u32 row;
        u8 before[3], after[3];
    } cases[] = {
        {0, {0xFF, 0, 0}, {0x1F, 0, 0}},
        {0, {0x4A, 0, 0}, {0x6A, 0, 0}},
        {1, {0x00, 0, 0}, {0x10, 0, 0}},
        {2, {0, 0xFF, 0}, {0, 0x1F, 0}},
        {3, {0, 0xFF, 0}, {0, 0xE3, 0}},
        {3, {0, 0x03, 0}, {0, 0x07, 0}},
        {4, {0, 0, 0xFF}, {0, 0, 0xF8}},
        {4, {0, 0, 0xF2}, {0, 0, 0xF3}},
        {5, {0x00, 0, 0}, {0x01, 0, 0}},
        {6, {0x04, 0, 0}, {0x00, 0, 0}},
        {7, {0, 0, 0x00}, {0, 0, 0x10}},
        {8, {0x00, 0, 0}, {0x02, 0, 0}},
        {9, {0xFF, 0xFF, 0xFF}, {0x60, 0x4C, 0x14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " from " << u32(c.before[0]) << "/"
                                        << u32(c.before[1]) << "/" << u32(c.before[2]));
        put_bytes(0x0608DBE8, {c.before[0], c.before[1], c.before[2]});
        put_bytes(0x0608DCD0, {1, 2, 3, 4, 5, 6});
        visit(c.row);
        EXPECT_EQ(get8(0x0608DBE8), c.after[0]);
        EXPECT_EQ(get8(0x0608DBE9), c.after[1]);
        EXPECT_EQ(get8(0x0608DBEA), c.after[2]);
        EXPECT_EQ(get8(0x0608DCD0 + 5), c.row == 9 ? 0u : 6u);
        EXPECT_EQ(g_events.back(), 4u);
    }
}

TEST_F(GameSettings, switch_row_opens_the_editor_only_while_the_switch_is_set) {
    struct Case {
        u8 settings0;
        Edges keys;
        u8 directions;
        bool editor;
    } cases[] = {
        {0x10, {0x08, 0}, 0, true},  // move key
        {0x10, {0, 0}, 0x40, true},  // a direction of player 1
        {0x00, {0x08, 0}, 0, false}, // switch clear: the cursor just moves on
        {0x00, {0, 0}, 0x40, false}, // switch clear: directions do nothing
        {0x10, {0x10, 0}, 0, false}, // confirm toggles the switch instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << u32(c.settings0) << " " << u32(c.directions));
        put8(0x0608DBE8, c.settings0);
        put8(0x0606ED35, c.directions);
        const bool moves = c.editor || c.keys.system == 0x08;
        visit(1, c.keys, moves ? 2 : 1);
        const bool opened = std::find(g_events.begin(), g_events.end(), 2u) != g_events.end();
        EXPECT_EQ(opened, c.editor);
        put8(0x0606ED35, 0);
    }
}

} // namespace
} // namespace stv_test
