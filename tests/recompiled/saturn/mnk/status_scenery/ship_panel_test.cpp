// The ship choice panel: block layout, icon or marker, the label with the
// three icons in order, and the message line.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// Checks the routines that draw the ship panel by running them on planted tables and reading the
// text layer back. SetUp writes the places, first cells, label and messages that the routines look
// up; a test then puts player, ship and form in registers 4 to 6 and runs a routine. A drawn ship
// is a block of two by two cells with consecutive values.
class ShipPanel : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        // Places count cells, so they double into byte offsets: ship 3 at 0x82 stands 0x104 bytes
        // past the player's base.
        put_words(kShipIconPlaces, {0, 3, 0x82});
        put_words(kShipIconCells, {0xD000, 0xD010, 0xD020});
        put_text(kPanelLabel, "SELECT SHIP!");
        for (u32 n = 0; n < 3; n++)
            pointer_text(kShipMessages, n, kTexts + 0x10 * n, "SHIP" + std::to_string(n + 1));
    }
    static bool block_at(u32 at, u32 first) {
        return cell(at) == first && cell(at + 2) == first + 1 && cell(at + 0x80) == first + 2 &&
               cell(at + 0x82) == first + 3;
    }
    bool blank() const {
        for (u32 o = 0; o < kPlaneBytes; o += 2)
            if (cell(o) != 0) return false;
        return true;
    }
};

TEST_F(ShipPanel, ship_blocks_show_the_icon_or_the_marker_at_their_place) {
    ctx.r[4] = kPlane + 0x300;
    ctx.r[5] = 0xCB80;
    run(f_060234CE);
    EXPECT_TRUE(block_at(0x300, 0xCB80));
    struct Case {
        u32 player, ship, form;
        u32 at, first;
    } cases[] = {
        {0, 2, 0, 0x84 + 6, 0xCB80},
        {1, 3, 1, 0xC4 + 0x104, 0xD020},
        {0x100, 0x101, 0x100, 0x84, 0xCB80}, // low bytes only: player 0, ship 1, marker
    };
    // The base is 0x84 for player 0 and 0xC4 for player 1, and form 0 draws the marker instead of
    // the icon. Player 1 with ship 3 is therefore expected at 0xC4 + 0x104.
    for (const Case& k : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
        ctx.r[4] = k.player;
        ctx.r[5] = k.ship;
        ctx.r[6] = k.form;
        run(f_06023550);
        EXPECT_TRUE(block_at(k.at, k.first)) << k.player << " " << k.ship;
    }
}

TEST_F(ShipPanel, label_and_icons_then_message_for_a_player) {
    ctx.r[4] = 1;
    run(f_060234E4);
    EXPECT_EQ(text_at(0x3C), "SELECT SHIP!");
    EXPECT_TRUE(block_at(0xC4, 0xD000));
    EXPECT_TRUE(block_at(0xC4 + 6, 0xD010));
    EXPECT_TRUE(block_at(0xC4 + 0x104, 0xD020));
    ctx.r[4] = 1;
    ctx.r[5] = 1;
    run(f_060235EC);
    EXPECT_EQ(text_at(0x1BC), "SHIP1");
    // Low bytes count here too: player 0 and ship 3, whose message is entry 2.
    ctx.r[4] = 0x100;
    ctx.r[5] = 0x303;
    run(f_060235EC);
    EXPECT_EQ(text_at(0x184), "SHIP3");
}

TEST_F(ShipPanel, other_players_leave_the_layer_unchanged) {
    for (SH2Fn fn : {f_06023550, f_060234E4, f_060235EC}) {
        ctx.r[4] = 2;
        ctx.r[5] = 1;
        ctx.r[6] = 1;
        run(fn);
        EXPECT_TRUE(blank());
    }
}

} // namespace
