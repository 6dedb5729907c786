// The selection screen's block copies: which block of which item goes to
// which place, by language, ship, player and place.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Checks three copy routines by the destination, source and length they pass to the copy callee,
// which is replaced by one that only records them. Set-up builds an item table and offset tables
// with distinct made-up values, so that a wrong index shows as a wrong address. A source is the
// data address of the item picked by language plus an offset picked by ship or player, and a
// destination is a plane's base plus a player's offset. Some tests also read the routines' stack
// frames, which must hold the same words at the same places.
struct Copy {
    u32 to, from, bytes;
    bool operator==(const Copy&) const = default;
};
inline std::vector<Copy> g_copies;
inline void copy_stand_in(SH2Context& ctx) {
    g_copies.push_back({ctx.r[4], ctx.r[5], ctx.r[6]});
    rts(ctx);
}

constexpr u32 kItems = 0x06080000;
constexpr u32 kNbg1 = 0x25E40000;
constexpr u32 kText = 0x25E72000;
// Item n's stored data at 0x06100000 + 0x10000 n (beyond work RAM is fine: only addresses are compared).
constexpr u32 data_of(u32 item) {
    return 0x06100000 + 0x10000 * item;
}

class BlockCopies : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_copies.clear();
        stand_in(0x060599D6, copy_stand_in);
        put32(0x0608DF08, kItems);
        // Table entries are 8 bytes long with the data address in the second word.
        for (u32 n = 0; n < 8; n++)
            put32(kItems + 8 * n + 4, data_of(n));
        put_words(0x06060ED4, {2, 3}); // panel items by language
        put_words(0x06060ED8, {5, 6}); // text items by language
        put32(0x060610C0, kNbg1);
        put32(menu::kTextPlane, kText);
        // Offsets for ships 1 to 3. Ship 0 has no entry here and takes its block from the fixed
        // offset 0x804.
        const u32 panel_offsets[] = {0x1000, 0x2000, 0x3000};
        for (u32 i = 0; i < 3; i++)
            put32(0x06061224 + 4 * i, panel_offsets[i]);
        put32(0x06061230, 0x100);
        put32(0x06061234, 0x900);
        put32(0x06061238, 0x210);
        put32(0x0606123C, 0x250);
        // Three ships for player 0, then three for player 1. Player 1's ship 1 is index 3, so its
        // text starts at 0x4000 + 3 * 0x400 = 0x4C00.
        for (u32 i = 0; i < 6; i++)
            put32(0x06061240 + 4 * i, 0x4000 + 0x400 * i);
        put32(0x06061258, 0x610);
        put32(0x0606125C, 0x650);
        put32(0x06061260, 0x8000);
        put32(0x06061264, 0x8800);
    }
    // One copy routine run in `language` with r4 and r5, keeping the saved registers.
    void copy_in(SH2Fn fn, u32 language, u32 r4, u32 r5) {
        // Emptied on every run, so that a check sees the copies of this call alone.
        g_copies.clear();
        put32(kLanguageWord, language);
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        mark_saved();
        run(fn);
        expect_saved();
    }
};

// The last case repeats the one before it with 0x101 and 0x202, whose high bytes must not matter.
TEST_F(BlockCopies, panel_block_by_place_ship_and_language) {
    struct Case {
        u32 language, place, ship, to, from;
    } cases[] = {
        {0, 0, 0, kNbg1 + 0x100, data_of(2) + 0x804},  {0, 1, 0, kNbg1 + 0x900, data_of(2) + 0x804},
        {0, 0, 1, kNbg1 + 0x100, data_of(2) + 0x1000}, {0, 1, 3, kNbg1 + 0x900, data_of(2) + 0x3000},
        {1, 1, 2, kNbg1 + 0x900, data_of(3) + 0x2000}, {1, 0x101, 0x202, kNbg1 + 0x900, data_of(3) + 0x2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language * 100 + c.place * 10 + c.ship);
        copy_in(f_06009888, c.language, c.place, c.ship);
        EXPECT_EQ(g_copies, (std::vector<Copy>{{c.to, c.from, 0x180}}));
        // The frame below the pushed return address: destination, places, offsets.
        const u32 frame = kStack - 4 - 24;
        EXPECT_EQ(get32(frame), c.to);
        EXPECT_EQ(get32(frame + 4), 0x100u);
        EXPECT_EQ(get32(frame + 8), 0x900u);
        EXPECT_EQ(get32(frame + 12), 0x1000u);
        EXPECT_EQ(get32(frame + 20), 0x3000u);
        // The return address above the frame has to come through the call unchanged.
        EXPECT_EQ(get32(kStack - 4), kReturn);
    }
}

// The ship is masked with 3 before use: 5 acts as ship 1 and copies from 0x4000, while 4 becomes 0
// and copies nothing, just like ship 0.
TEST_F(BlockCopies, ship_text_takes_the_low_two_bits_and_skips_ship_zero) {
    struct Case {
        u32 language, player, ship;
        bool copies;
        u32 to, from;
    } cases[] = {
        {0, 0, 1, true, kText + 0x210, data_of(5) + 0x4000},
        {0, 0, 3, true, kText + 0x210, data_of(5) + 0x4800},
        {0, 1, 1, true, kText + 0x250, data_of(5) + 0x4C00},
        {1, 1, 3, true, kText + 0x250, data_of(6) + 0x5400},
        {0, 0, 5, true, kText + 0x210, data_of(5) + 0x4000},
        {0, 1, 4, false, kText + 0x250, 0},
        {0, 0, 0, false, kText + 0x210, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language * 100 + c.player * 10 + c.ship);
        copy_in(f_060099E4, c.language, c.player, c.ship);
        if (c.copies) {
            EXPECT_EQ(g_copies, (std::vector<Copy>{{c.to, c.from, 0x200}}));
        } else {
            EXPECT_TRUE(g_copies.empty());
        }
        // The destination is worked out and kept even when nothing is copied.
        EXPECT_EQ(get32(kStack - 4 - 36), c.to);
        // The first player's place offset, read from the routine's own copy of the table on its
        // stack.
        EXPECT_EQ(get32(kStack - 4 - 36 + 28), 0x210u);
    }
}

TEST_F(BlockCopies, chosen_text_by_player_and_language) {
    struct Case {
        u32 language, player, to, from;
    } cases[] = {
        {0, 0, kText + 0x610, data_of(5) + 0x8000},
        {0, 1, kText + 0x650, data_of(5) + 0x8800},
        {1, 1, kText + 0x650, data_of(6) + 0x8800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language * 10 + c.player);
        g_copies.clear();
        put32(kLanguageWord, c.language);
        ctx.r[4] = c.player;
        // An arbitrary value: the source and destination follow from player and language alone.
        ctx.r[5] = 0x77;
        run(f_06009A76);
        EXPECT_EQ(g_copies, (std::vector<Copy>{{c.to, c.from, 0x400}}));
        // The source offsets start at the bottom of this frame and the destination offsets lie
        // above them, the second at +12.
        EXPECT_EQ(get32(kStack - 4 - 16), 0x8000u);
        EXPECT_EQ(get32(kStack - 4 - 16 + 12), 0x650u);
    }
}

TEST_F(BlockCopies, each_copy_polls_once_before_its_call) {
    run(f_06009888);
    EXPECT_EQ(ticks(), 1);
}

} // namespace
} // namespace stv_test
