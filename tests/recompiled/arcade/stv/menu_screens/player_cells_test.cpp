// The player's middle-row message and the player's cell block by language:
// which address each hands on to its drawing routine.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// What the drawing routine finds on entry. The stack pointer is kept to show that the caller hands
// on with its own stack already given back.
struct Handed {
    u32 r4, r5, sp;
};
inline std::vector<Handed> g_handed;
inline void record_stand_in(SH2Context& ctx) {
    g_handed.push_back({ctx.r[4], ctx.r[5], ctx.r[15]});
    rts(ctx);
}

class PlayerCells : public MenuTest {};

// Row 14 starts at 14 * 0x80 = 0x700; player 0 gets column 4 (+8) and player 1 column 34 (+0x44).
// Only the low byte of each argument counts: 0x201 is player 1 and 0x101 message 1. Messages count
// from 1, so message 3 takes the third pointer. For player 5 no cell is chosen and r4 goes on as
// it came.
TEST_F(PlayerCells, message_goes_to_the_players_cell_of_row_14) {
    struct Case {
        u32 player, message, at, text;
    } cases[] = {
        {0, 1, 0x25E5E000 + 0x708, 0x06071000},     {1, 1, 0x25E5E000 + 0x744, 0x06071000},
        {0, 3, 0x25E5E000 + 0x708, 0x06071200},     {0x100, 0x101, 0x25E5E000 + 0x708, 0x06071000},
        {0x201, 2, 0x25E5E000 + 0x744, 0x06071100}, {0x5, 2, 0x5, 0x06071100},
    };
    st32(menu::kTextPlane, 0x25E5E000);
    st32(0x06070F50, 0x06071000);
    st32(0x06070F54, 0x06071100);
    st32(0x06070F58, 0x06071200);
    stand_in(0x06010F5C, record_stand_in);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player * 1000 + c.message);
        g_handed.clear();
        ctx.r[4] = c.player;
        ctx.r[5] = c.message;
        const u32 sp = ctx.r[15];
        run(f_06009D14);
        ASSERT_EQ(g_handed.size(), 1u);
        EXPECT_EQ(g_handed[0].r4, c.at);
        EXPECT_EQ(g_handed[0].r5, c.text);
        EXPECT_EQ(g_handed[0].sp, sp);
    }
}

// The table has two pointers for each language, so the entry is 2 * language + index: language 1,
// index 0 takes the third. The upper half of the index is ignored, as 0x00010001 shows.
TEST_F(PlayerCells, cell_block_is_taken_from_the_language_row) {
    struct Case {
        u32 language, index, block;
    } cases[] = {{0, 0, 0x06072000},
                 {0, 1, 0x06072100},
                 {1, 0, 0x06072200},
                 {1, 1, 0x06072300},
                 {0, 0x00010001, 0x06072100}};
    for (u32 k = 0; k < 4; k++)
        st32(0x0606EE80 + 4 * k, 0x06072000 + 0x100 * k);
    stand_in(0x06010FDC, record_stand_in);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language * 100 + c.index);
        g_handed.clear();
        st32(0x0608DBC0, c.language);
        // An odd address that is no cell, to show that r4 is handed on untouched.
        ctx.r[4] = 0x25E5E123;
        ctx.r[5] = c.index;
        const u32 sp = ctx.r[15];
        run(f_0600AB6C);
        ASSERT_EQ(g_handed.size(), 1u);
        EXPECT_EQ(g_handed[0].r4, 0x25E5E123u);
        EXPECT_EQ(g_handed[0].r5, c.block);
        EXPECT_EQ(g_handed[0].sp, sp);
    }
}

} // namespace
} // namespace stv_test
