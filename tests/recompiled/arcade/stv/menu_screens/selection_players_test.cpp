// A player's part of the ship selection: the objects and blocks the spawner
// puts in place, the join admitted or refused by the firmware, and the ship
// decision with its option entry.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "runtime/video/roster.h"
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// One call of a stood-in callee: which, and its r4 and r5.
struct Call {
    u32 to, r4, r5;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
// The address is a template argument, so a single body can stand in for many callees and still log
// which one was called. It returns 0 in r0.
template <u32 Address> void record(SH2Context& ctx) {
    g_calls.push_back({Address, ctx.r[4], ctx.r[5]});
    ctx.r[0] = 0;
    rts(ctx);
}
// The activation as the core does it, recorded.
inline void activation_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x06005F14, ctx.r[4], ctx.r[5]});
    // The slot number is the low half of r5, sign-extended, and slots are 192 bytes long.
    const u32 slot = 0x0607B9C0 + 192 * exts16(ctx.r[5]);
    st8(slot, 1);
    // The object's routine is kept at +4. The slot address goes back in r0, the register the
    // spawner test later finds holding slot 14's address.
    st32(slot + 4, ctx.r[4]);
    st8(slot + 2, 0);
    st8(slot + 3, 0);
    st8(slot + 1, 0);
    ctx.r[0] = slot;
    rts(ctx);
}
inline u32 g_admit = 1;
// Starts at 0xFF so that a 0 can only come from the service having run and found the byte cleared.
inline u32 g_status_byte_at_service = 0xFF;
inline void status_service(SH2Context& ctx) {
    g_calls.push_back({0x00004000, ctx.r[4], 0});
    // Reads player 2's byte at the moment of the call, which proves that clearing comes before the
    // service and not after it.
    g_status_byte_at_service = ld8(0x06070C18 + 1);
    rts(ctx);
}
inline void join_service(SH2Context& ctx) {
    g_calls.push_back({0x00004100, ctx.r[4], 0});
    // The firmware's answer is returned in r0: 0 refuses the join, 1 admits it.
    ctx.r[0] = g_admit;
    rts(ctx);
}
// The game's join: the player's absent bit cleared and choosing bit set.
inline void game_join_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x06012E2A, ctx.r[4], 0});
    const u32 p = ctx.r[4];
    u32 w = ld16(menu::kShipWord);
    w = (w & ~(0x10u << p)) | (0x1000u << p);
    // Bit 0x40 stays set as long as either player is absent. When player 2 joins on 0x1060, 0x20
    // is cleared and 0x2000 set, and with nobody absent the word ends as 0x3000.
    w = (w & 0x30) ? (w | 0x40) : (w & ~0x40u);
    st16(menu::kShipWord, w);
    rts(ctx);
}
inline u32 slot_address(u32 n) {
    return 0x0607B9C0 + 192 * n;
}

// Keeps the global state of the roster from leaking between tests: the arcade flag is saved and
// put back afterwards, and the fourth-ship flags are cleared at both ends.
class SelectionPlayers : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_calls.clear();
        g_admit = 1;
        g_status_byte_at_service = 0xFF;
        roster::enabled = false;
        roster::fourth[0] = roster::fourth[1] = false;
        saved_arcade_ = roster::arcade;
        roster::arcade = true;
        put_bytes(0x06061FC4, {1, 0});
    }
    void TearDown() override {
        roster::fourth[0] = roster::fourth[1] = false;
        roster::arcade = saved_arcade_;
        MenuTest::TearDown();
    }
    bool saved_arcade_ = false;
};

// Player 0 is alone and asks for ship 0x0103, which counts as 3. Expected in order are the panel,
// the slide object in slot 16, block 0 on the other place, the ship's text, and the ship object in
// slot 14.
TEST_F(SelectionPlayers, spawner_sets_up_a_lone_player_with_the_slide) {
    stand_in(0x06009888, record<0x06009888>);
    stand_in(0x060099E4, record<0x060099E4>);
    stand_in(0x06005F14, activation_stand_in);
    put16(menu::kShipWord, 0x1060);
    // Marks at +0x70 in slots 14 to 17. Only the two activated slots may have theirs replaced by
    // the player number.
    for (u32 i = 0; i < 4; i++)
        put16(slot_address(14 + i) + 0x70, 0x5555);
    ctx.r[4] = 0;
    ctx.r[5] = 0x0103;
    mark_saved();
    run(f_06009D44);
    expect_saved();
    EXPECT_EQ(g_calls, (std::vector<Call>{{0x06009888, 0, 3},
                                          {0x06005F14, 0x0600A9AC, 16},
                                          {0x06009888, 1, 0},
                                          {0x060099E4, 0, 3},
                                          {0x06005F14, 0x0600A640, 14}}));
    EXPECT_EQ(get16(slot_address(16) + 0x70), 0u);
    EXPECT_EQ(get16(slot_address(14) + 0x70), 0u);
    EXPECT_EQ(get16(slot_address(15) + 0x70), 0x5555u);
    EXPECT_EQ(get16(slot_address(17) + 0x70), 0x5555u);
    EXPECT_EQ(ctx.r[0], slot_address(14));
}

// With both players choosing, the player's own panel copy and the slide object drop out. Block 0
// still goes to the other place, and the ship object takes slot 14 + 1 = 15.
TEST_F(SelectionPlayers, spawner_without_the_slide_for_two_players) {
    stand_in(0x06009888, record<0x06009888>);
    stand_in(0x060099E4, record<0x060099E4>);
    stand_in(0x06005F14, activation_stand_in);
    put16(menu::kShipWord, 0x3000);
    put16(slot_address(17) + 0x70, 0x5555);
    ctx.r[4] = 1;
    // The ship byte is sign-extended on its way to the text routine, which therefore receives
    // 0xFFFFFFFF.
    ctx.r[5] = 0xFF;
    run(f_06009D44);
    EXPECT_EQ(g_calls, (std::vector<Call>{
                           {0x06009888, 0, 0}, {0x060099E4, 1, 0xFFFFFFFF}, {0x06005F14, 0x0600A640, 15}}));
    EXPECT_EQ(get16(slot_address(15) + 0x70), 1u);
    EXPECT_EQ(get8(slot_address(17)), 0u);
    EXPECT_EQ(get16(slot_address(17) + 0x70), 0x5555u);
}

// A joining player whose ship equals the other's moves on by one, with 3 wrapping to 1; otherwise
// the ship stays. The comparison uses the ship bytes even when the other player has the fourth
// ship flagged.
TEST_F(SelectionPlayers, join_moves_the_joining_player_off_the_other_ship) {
    struct Case {
        const char* name;
        u32 player, own, other;
        bool other_fourth, own_fourth;
        u32 after;
    } cases[] = {
        {"player 2 on player 1's 2", 1, 2, 2, false, false, 3},
        {"player 2 beside 1", 1, 2, 1, false, false, 2},
        {"player 2 beside 3", 1, 2, 3, false, false, 2},
        {"player 1 on player 2's 1", 0, 1, 1, false, false, 2},
        {"beside the fourth ship", 1, 2, 2, true, false, 3},
        {"own fourth cleared", 0, 1, 3, false, true, 1},
        {"3 wraps to 1", 0, 3, 3, false, false, 1},
    };
    put32(0x0600066C, 0x00004000);
    put32(0x06000664, 0x00004100);
    stand_in(0x00004000, status_service);
    stand_in(0x00004100, join_service);
    stand_in(0x06012E2A, game_join_stand_in);
    stand_in(0x06009D44, record<0x06009D44>);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        const u32 p = c.player, o = p ^ 1;
        // The other player is choosing and the joining one absent. For player 2 this makes 0x1000
        // | 0x20 | 0x40 = 0x1060.
        put16(menu::kShipWord, 0x1000u << o | 0x10u << p | 0x40);
        put8(kShipBytes + p, c.own);
        put8(kShipBytes + o, c.other);
        put8(0x06070C18 + p, 0x77);
        put8(0x060C1B88, 0);
        // A time already run below zero, as in the window after the selection. An admitted join
        // must set it back to 600.
        put32(kModeTimer, u32(-30));
        roster::fourth[p] = c.own_fourth;
        roster::fourth[o] = c.other_fourth;
        ctx.r[4] = p;
        mark_saved();
        run(f_06009F72);
        expect_saved();
        EXPECT_EQ(get8(0x06070C18 + p), 0u);
        EXPECT_EQ(get8(kShipBytes + p), c.after);
        EXPECT_EQ(get8(kShipBytes + o), c.other);
        EXPECT_EQ(get8(0x060C1B88), 1u);
        EXPECT_EQ(get32(kModeTimer), 600u);
        // Joining drops the player's own fourth-ship flag and leaves the other player's as it was.
        EXPECT_FALSE(roster::fourth[p]);
        EXPECT_EQ(roster::fourth[o], c.other_fourth);
        // The spawner comes last and is given the ship after the move, so its picture and text
        // match the stored byte.
        EXPECT_EQ(g_calls, (std::vector<Call>{{0x00004000, 0x06070C18, 0},
                                              {0x00004100, p, 0},
                                              {0x06012E2A, p, 0},
                                              {0x06009D44, p, c.after}}));
    }
}

// Both ship bytes are 2, so an admitted join would have moved player 2 to ship 3. After a refusal
// the ships, time, ship word and fourth-ship flag all keep their values, and neither the game's
// join nor the spawner is called.
TEST_F(SelectionPlayers, refused_join_writes_only_the_status_byte) {
    put32(0x0600066C, 0x00004000);
    put32(0x06000664, 0x00004100);
    stand_in(0x00004000, status_service);
    stand_in(0x00004100, join_service);
    stand_in(0x06012E2A, game_join_stand_in);
    stand_in(0x06009D44, record<0x06009D44>);
    g_admit = 0;
    put16(menu::kShipWord, 0x1020);
    put8(kShipBytes, 2);
    put8(kShipBytes + 1, 2);
    put8(0x06070C18 + 1, 0x77);
    put32(kModeTimer, 45);
    roster::fourth[1] = true;
    ctx.r[4] = 1;
    run(f_06009F72);
    EXPECT_EQ(g_status_byte_at_service, 0u);
    EXPECT_EQ(get8(0x06070C18 + 1), 0u);
    EXPECT_EQ(get8(0x060C1B88), 0u);
    EXPECT_EQ(get16(menu::kShipWord), 0x1020u);
    EXPECT_EQ(get8(kShipBytes + 1), 2u);
    EXPECT_EQ(get32(kModeTimer), 45u);
    EXPECT_TRUE(roster::fourth[1]);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(g_calls, (std::vector<Call>{{0x00004000, 0x06070C18, 0}, {0x00004100, 1, 0}}));
}

// Options need time left, language 0, the setting on and start (0x08) held together with another
// listed button. Any option bit changes the sound from 0x8008 to 0x15. Start alone yields no bits
// and so keeps the plain sound.
TEST_F(SelectionPlayers, decision_takes_options_only_with_start_in_time) {
    struct Case {
        const char* name;
        u32 player;
        i32 timer;
        u32 keys, options_setting, language, options, sound;
    } cases[] = {
        {"time up", 0, 0, 0x0F, 1, 0, 0, 0x8008},
        {"start and button 1", 0, 1, 0x09, 1, 0, 0x0001, 0x15},
        {"start and up", 0, 1, 0x28, 1, 0, 0x0020, 0x15},
        {"start alone", 0, 1, 0x08, 1, 0, 0, 0x8008},
        {"button without start", 0, 1, 0x01, 1, 0, 0, 0x8008},
        {"english", 0, 100, 0x0F, 1, 1, 0, 0x8008},
        {"setting off", 0, 100, 0x0F, 0, 0, 0, 0x8008},
        {"player 2, three buttons", 1, 100, 0x0F, 1, 0, 0x0E00, 0x15},
        {"high bits ignored", 0, 1, 0x10009, 1, 0, 0x0001, 0x15},
    };
    stand_in(0x06011B44, record<0x06011B44>);
    stand_in(0x06009A76, record<0x06009A76>);
    stand_in(0x060052CA, record<0x060052CA>);
    stand_in(0x06005020, record<0x06005020>);
    // Made-up option words: bit-0 table 0x0001/0x0200, bit 1 0x0002/0x0400,
    // bit 5 0x0020/0x4000, bit 2 0x0004/0x0800.
    put_words(0x06061FEC, {0x0001, 0x0200, 0x0002, 0x0400, 0x0020, 0x4000, 0x0004, 0x0800});
    // The choosing bit of each player, which the decision removes from the ship word: 0x3000
    // becomes 0x2000 for player 0 and 0x1000 for player 1.
    put_words(0x06061FC8, {0x1000, 0x2000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        put32(kModeTimer, u32(c.timer));
        put32(0x0608DBE4, c.options_setting);
        put32(kLanguageWord, c.language);
        // Zeroed for each case, so the word afterwards holds the bits of this decision alone.
        // Player 2 with keys 0x0F gets 0x0200 | 0x0400 | 0x0800 = 0x0E00.
        put16(0x060BD9A4, 0);
        put16(menu::kShipWord, 0x3000);
        put8(kShipBytes + c.player, 2);
        ctx.r[4] = c.player;
        ctx.r[5] = c.keys;
        mark_saved();
        run(f_06009FEC);
        expect_saved();
        EXPECT_EQ(get16(0x060BD9A4), c.options);
        EXPECT_EQ(get16(menu::kShipWord), c.player ? 0x1000u : 0x2000u);
        // The order is fixed: sound, chosen text, then the two calls that receive the player and
        // ship 2. The first two entries show the keys in r5, including the high bits of 0x10009.
        EXPECT_EQ(g_calls, (std::vector<Call>{{0x06011B44, c.sound, c.keys},
                                              {0x06009A76, c.player, c.keys},
                                              {0x060052CA, c.player, 2},
                                              {0x06005020, c.player, 2}}));
    }
}

} // namespace
} // namespace stv_test
