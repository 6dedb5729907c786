// The lives and bomb fields: the gauge's first cell and direction per field,
// the counter form above five, and the signed reading of the counts.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

constexpr u32 B = 0xCA00; // blank
constexpr u32 X = 0xCA78; // the multiplication sign
constexpr u32 kBomb = 0xDAC6;

// Each field is five cells wide. Player 0's lives and player 1's bombs fill it from the left,
// player 1's lives and player 0's bombs from the right. The counter form has the same layout in
// all four: icon, blank, sign, blank, digit.
class LivesBombs : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        // Four different words, so the icon found in a cell tells which ship number picked it.
        put_words(kLivesIcons, {0xE100, 0xE101, 0xE102, 0xE103});
    }
    static std::vector<u32> field(u32 first) {
        std::vector<u32> v;
        for (u32 k = 0; k < 5; k++)
            v.push_back(cell(first + 2 * k));
        return v;
    }
};

// The digit cell is 0xCA30 plus the count, and a count of 12 shows as 9 (0xCA39). The count is a
// signed byte, so 0x80 is -128 and leaves the field blank just as 0 does. Only the low 16 bits of
// the player number matter: 0x10001 acts as player 1.
TEST_F(LivesBombs, fields_show_icons_up_to_five_and_a_counter_above) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 player;
        u8 count, ship;
        u32 field; // leftmost cell
        std::vector<u32> want;
    } cases[] = {
        {"p0 3 lives ship 2", f_060232FA, 0, 3, 2, 0x108, {0xE102, 0xE102, 0xE102, B, B}},
        {"p1 2 lives", f_060232FA, 1, 2, 0, 0x146, {B, B, B, 0xE100, 0xE100}},
        {"p0 2 bombs", f_060233CC, 0, 2, 0, 0x112, {B, B, B, kBomb, kBomb}},
        {"p1 2 bombs", f_060233CC, 0x10001, 2, 0, 0x13C, {kBomb, kBomb, B, B, B}},
        {"5 lives", f_060232FA, 0, 5, 1, 0x108, {0xE101, 0xE101, 0xE101, 0xE101, 0xE101}},
        {"6 lives", f_060232FA, 0, 6, 3, 0x108, {0xE103, B, X, B, 0xCA36}},
        {"p1 7 bombs", f_060233CC, 1, 7, 0, 0x13C, {kBomb, B, X, B, 0xCA37}},
        {"12 lives", f_060232FA, 1, 12, 0, 0x146, {0xE100, B, X, B, 0xCA39}},
        {"0 lives", f_060232FA, 0, 0, 0, 0x108, {B, B, B, B, B}},
        {"negative bombs", f_060233CC, 1, 0x80, 0, 0x13C, {B, B, B, B, B}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Fills the whole plane row with a marker that is no icon, blank or digit, so the checks
        // on both neighbours show that exactly five cells were written.
        for (u32 o = 0x100; o < 0x180; o += 2)
            put16(kPlane + o, 0x1111);
        const u32 p = k.player & 1;
        // The same count goes into both tables, so one loop can serve the lives and the bomb
        // routine.
        put_bytes(kLives + p, {k.count});
        put_bytes(kBombs + p, {k.count});
        put_bytes(kShipChoice + p, {k.ship});
        ctx.r[4] = k.player;
        run(k.fn);
        EXPECT_EQ(field(k.field), k.want);
        EXPECT_EQ(cell(k.field - 2), 0x1111u);
        EXPECT_EQ(cell(k.field + 10), 0x1111u);
    }
}

// Going from 6 to 5 turns the counter into icons, so all five cells must be rewritten or the
// blanks and the sign would stay between them. Going from 5 to 1 needs the four cells behind the
// icon blanked.
TEST_F(LivesBombs, a_smaller_value_replaces_the_whole_field_and_bad_players_write_nothing) {
    put_bytes(kLives, {6});
    ctx.r[4] = 0;
    run(f_060232FA);
    put_bytes(kLives, {5});
    ctx.r[4] = 0;
    run(f_060232FA);
    EXPECT_EQ(field(0x108), (std::vector<u32>{0xE100, 0xE100, 0xE100, 0xE100, 0xE100}));
    put_bytes(kShipChoice, {1});
    put_bytes(kLives, {1});
    ctx.r[4] = 0;
    run(f_060232FA);
    EXPECT_EQ(field(0x108), (std::vector<u32>{0xE101, B, B, B, B})) << "the new ship's icon";
    std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
    for (SH2Fn fn : {f_060232FA, f_060233CC}) {
        // Player 2 is the first number past the two players. Both routines must return without
        // touching the plane, which was zeroed just before.
        ctx.r[4] = 2;
        run(fn);
    }
    for (u32 o = 0; o < kPlaneBytes; o += 2)
        ASSERT_EQ(cell(o), 0u);
}

} // namespace
