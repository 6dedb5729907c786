// The ship-choice cursor: the order of the ships over three and, through the
// runtime's roster, four ships, the skip over the other player's ship, and
// what a step stores and plays.
#include "runtime/video/roster.h"
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

inline std::vector<u32> g_sounds;
inline std::vector<u32> g_step_ship_bytes; // player 1's ship byte at each game step
// The game's step within 1-3 and its normalisation, as the player code does them.
inline void step_stand_in(SH2Context& ctx) {
    g_step_ship_bytes.push_back(ld8(kShipBytes));
    // Only 0x40 without 0x80 steps up; 0xC0 goes down like 0x80. The ends wrap, 3 to 1 and 1 to 3.
    u32 v = (ctx.r[5] & 0xC0) == 0x40 ? ctx.r[4] + 1 : ctx.r[4] - 1;
    if ((ctx.r[5] & 0xC0) == 0x40 && i32(exts8(v)) > 3) v = 1;
    if ((ctx.r[5] & 0xC0) != 0x40 && i32(exts8(v)) < 1) v = 3;
    ctx.r[0] = v;
    rts(ctx);
}
// Keeps the low two bits and turns 0 into 1, so the result lies in 1-3.
inline void normalise_stand_in(SH2Context& ctx) {
    const u32 v = ctx.r[4] & 3;
    ctx.r[0] = v == 0 ? 1 : v;
    rts(ctx);
}
inline void sound_stand_in(SH2Context& ctx) {
    g_sounds.push_back(ctx.r[4]);
    ctx.r[0] = 0;
    rts(ctx);
}

class ShipCursor : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_sounds.clear();
        g_step_ship_bytes.clear();
        stand_in(0x06018B68, step_stand_in);
        stand_in(0x06018B2C, normalise_stand_in);
        stand_in(0x06011B44, sound_stand_in);
        // The roster switches are globals that outlive a test, so the arcade flag is kept here and
        // put back in TearDown.
        saved_arcade_ = roster::arcade;
        roster::arcade = true;
        roster::enabled = false;
        roster::fourth[0] = roster::fourth[1] = false;
    }
    void TearDown() override {
        roster::enabled = false;
        roster::fourth[0] = roster::fourth[1] = false;
        roster::arcade = saved_arcade_;
        MenuTest::TearDown();
    }
    bool saved_arcade_ = false;
};

// When three ships are on offer, a skip returns the second step but leaves the first in the ship
// byte: from 1 up over the other's 2, the result is 3 and the byte is 2. The fourth ship is choice
// 2 with the flag set and comes after 3, so going up from 3 gives 2 with the flag, and the next
// step gives 1 without it.
TEST_F(ShipCursor, steps_over_the_ships_and_skips_the_other_players) {
    struct Case {
        const char* name;
        bool offered, both_play;
        u32 player, own, own_fourth, other, other_fourth, input;
        u32 result, stored;
        bool fourth_after;
    } cases[] = {
        {"one player wraps up", false, false, 0, 3, 0, 1, 0, 0x40, 1, 1, false},
        {"one player wraps down", false, false, 0, 1, 0, 3, 0, 0x80, 3, 3, false},
        {"both bits step down", false, false, 1, 2, 0, 0, 0, 0xC0, 1, 1, false},
        {"skip up over the other", false, true, 0, 1, 0, 2, 0, 0x40, 3, 2, false},
        {"skip after the wrap", false, true, 0, 3, 0, 1, 0, 0x40, 2, 1, false},
        {"skip down", false, true, 0, 1, 0, 3, 0, 0x80, 2, 3, false},
        {"no skip with one player", false, false, 1, 1, 0, 2, 0, 0x40, 2, 2, false},
        {"not offered clears the fourth", false, false, 0, 2, 1, 1, 0, 0x40, 3, 3, false},
        {"fourth ship up from 3", true, false, 0, 3, 0, 1, 0, 0x40, 2, 2, true},
        {"fourth ship wraps to 1", true, false, 1, 2, 1, 1, 0, 0x40, 1, 1, false},
        {"down from 1 to the fourth", true, false, 0, 1, 0, 2, 0, 0x80, 2, 2, true},
        {"fourth skips the other's 1", true, true, 0, 2, 1, 1, 0, 0x40, 2, 2, false},
        {"the other's fourth is skipped", true, true, 0, 3, 0, 2, 1, 0x40, 1, 1, false},
        {"fourth beside the other's 2", true, true, 0, 3, 0, 2, 0, 0x40, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_sounds.clear();
        g_step_ship_bytes.clear();
        roster::enabled = c.offered;
        roster::fourth[c.player] = c.own_fourth;
        roster::fourth[c.player ^ 1] = c.other_fourth;
        // With one player the word is 0x1020 or 0x2010, by player; the other's ship is then not
        // skipped even when it is the next one.
        put16(menu::kShipWord, c.both_play ? 0x3000 : (c.player == 0 ? 0x1020 : 0x2010));
        put8(kShipBytes + c.player, c.own);
        put8(kShipBytes + (c.player ^ 1), c.other);
        ctx.r[4] = c.player;
        ctx.r[5] = c.own;
        ctx.r[6] = c.input;
        mark_saved();
        run(f_06009DD0);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get8(kShipBytes + c.player), c.stored);
        EXPECT_EQ(get8(kShipBytes + (c.player ^ 1)), c.other);
        EXPECT_EQ(roster::fourth[c.player], c.fourth_after);
        // The other player's byte and flag are only read for the comparison and must come back
        // unchanged.
        EXPECT_EQ(roster::fourth[c.player ^ 1], bool(c.other_fourth));
        // One press plays sound 7 once, even when a skip makes it two steps.
        EXPECT_EQ(g_sounds, std::vector<u32>{7});
    }
}

// The log shows byte 1 at the first step and 2 at the second, so the first result must be stored
// before the step routine is called again.
TEST_F(ShipCursor, second_step_sees_the_first_stored) {
    put16(menu::kShipWord, 0x3000);
    put8(kShipBytes, 1);
    put8(kShipBytes + 1, 2);
    ctx.r[4] = 0;
    ctx.r[5] = 1;
    ctx.r[6] = 0x40;
    run(f_06009DD0);
    EXPECT_EQ(g_step_ship_bytes, (std::vector<u32>{1, 2}));
    EXPECT_EQ(ctx.r[0], 3u);
}

TEST_F(ShipCursor, no_direction_returns_the_choice_untouched) {
    // None of these inputs has 0x40 or 0x80: 0x3F holds only the bits below them and 0x100 lies
    // above.
    for (u32 input : {0x00u, 0x3Fu, 0x100u}) {
        SCOPED_TRACE(input);
        roster::fourth[0] = true;
        put8(kShipBytes, 2);
        ctx.r[4] = 0;
        // The high bits show that the choice is returned whole, without being normalised or cut to
        // a byte.
        ctx.r[5] = 0xFFFFFFF2;
        ctx.r[6] = input;
        run(f_06009DD0);
        EXPECT_EQ(ctx.r[0], 0xFFFFFFF2u);
        EXPECT_EQ(get8(kShipBytes), 2u);
        EXPECT_TRUE(roster::fourth[0]);
        EXPECT_TRUE(g_sounds.empty());
        EXPECT_EQ(ticks(), 0);
    }
}

} // namespace
} // namespace stv_test
