// The ship choice display, the continue screen set-up, the large-digit
// scores, the ranking place picture, the destruction rate and the tiled
// text layer.
#include <cstdio>
#include <string>

#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kPlane = 0x06094000;
constexpr u32 kFormattedPrint = 0x06011102;

// The formatted print of one value as "%08u" into cells, as the number
// format gives it; and a logging form for the rate's texts.
void eight_digits(SH2Context& ctx) {
    char text[16];
    std::snprintf(text, sizeof text, "%08u", get32(ctx.r[15] + 4));
    for (u32 k = 0; text[k] != 0; k++)
        put16(ctx.r[4] + 2 * k, 0xCA00 + u8(text[k]));
    rts(ctx);
}
// Logs the destination as r4, the format as r5 and the value as r6, so a test can compare texts
// without rendering them.
void formatted_print(SH2Context& ctx) {
    g_calls.push_back({kFormattedPrint, ctx.r[4], get32(ctx.r[15]), get32(ctx.r[15] + 4), 0});
    rts(ctx);
}

// The text plane is 64 cells of two bytes per row, so a step of 0x80 is one row down. Text cells
// are 0xCA00 plus the character, and pictures are blocks of consecutive cell numbers.
class Pictures : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        put32(kTextPlane, kPlane);
    }
    // Reads to the first cell whose high byte is not 0xCA, so the cell after the text must hold
    // something else.
    std::string printed(u32 offset) {
        std::string s;
        for (u32 at = kPlane + offset; (get16(at) & 0xFF00) == 0xCA00; at += 2)
            s += char(get16(at) & 0xFF);
        return s;
    }
    // The block of w x h cells at `at` holds first, first + 1, ... row by row.
    void expect_run(u32 at, u32 first, u32 w, u32 h, const char* what) {
        for (u32 y = 0; y < h; y++)
            for (u32 x = 0; x < w; x++)
                ASSERT_EQ(get16(at + 0x80 * y + 2 * x), (first + w * y + x) & 0xFFFF)
                    << what << " " << x << "," << y;
    }
    void expect_fill(u32 at, u32 word, u32 w, u32 h, const char* what) {
        for (u32 y = 0; y < h; y++)
            for (u32 x = 0; x < w; x++)
                ASSERT_EQ(get16(at + 0x80 * y + 2 * x), word) << what << " " << x << "," << y;
    }
};

TEST_F(Pictures, ship_choice_heading_icons_and_texts) {
    put_bytes(kChoiceHeading, {'S', 'H', 'I', 'P', 0});
    put_words(kIconPositions, {0, 4, 8});
    put_words(kIconCells, {0x1100, 0x2200, 0x3300});
    put32(kShipTexts, 0x06098000);
    put32(kShipTexts + 8, 0x06098010);
    put_bytes(0x06098000, {'O', 'N', 'E', 0});
    put_bytes(0x06098010, {'T', 'H', 'R', 0});
    for (u32 p = 0; p < 2; p++) {
        // The set high byte shows that only the low byte selects the player.
        ctx.r[4] = 0x100 + p;
        mark_saved();
        run(f_06020524);
        expect_saved();
        // Row 1, column 2 for player 1 and column 34 for player 2. Icon positions count cells, so
        // 4 and 8 become byte offsets 8 and 16.
        const u32 base = kPlane + (p == 0 ? 0x84 : 0xC4);
        EXPECT_EQ(printed(p == 0 ? 0x04 : 0x3C), "SHIP");
        expect_run(base, 0x1100, 2, 1, "ship 1 top");
        expect_run(base + 0x80, 0x1102, 2, 1, "ship 1 bottom");
        expect_run(base + 8, 0x2200, 2, 1, "ship 2 top");
        expect_run(base + 16 + 0x80, 0x3302, 2, 1, "ship 3 bottom");
    }
    struct Case {
        u32 r4, r5, r6, at, first;
    };
    // Ships count from 1, and each argument is read as a byte. An r6 of 4 draws the ship's own
    // icon, while 0x100 has a low byte of 0 and gives the cells from 0xCB80. Likewise 0x201 is
    // player 2 and 0x101 ship 1.
    for (const Case c : {Case{0, 2, 4, 0x84 + 8, 0x2200}, Case{1, 3, 0x100, 0xC4 + 16, 0xCB80},
                         Case{0x201, 0x101, 0, 0xC4, 0xCB80}}) {
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        mark_saved();
        run(f_06020590);
        expect_saved();
        expect_run(kPlane + c.at, c.first, 2, 1, "icon top");
        expect_run(kPlane + c.at + 0x80, c.first + 2, 2, 1, "icon bottom");
    }
    ctx.r[4] = 0;
    ctx.r[5] = 0x101;
    run(f_0602062C);
    EXPECT_EQ(printed(0x184), "ONE");
    // The print's arguments went on the stack and must have been taken off again.
    EXPECT_EQ(ctx.r[15], kStack);
    ctx.r[4] = 1;
    ctx.r[5] = 3;
    run(f_0602062C);
    EXPECT_EQ(printed(0x1BC), "THR");
}

TEST_F(Pictures, two_by_two_block_writes_four_cells) {
    // The surroundings are filled first, so counting the changed cells catches a write outside the
    // block as well.
    for (u32 a = kPlane; a < kPlane + 0x200; a += 2)
        put16(a, 0xEEEE);
    ctx.r[4] = kPlane + 0x96;
    ctx.r[5] = 0xCBC0 + 4 * 9;
    run(f_0602050E);
    u32 written = 0;
    for (u32 a = kPlane; a < kPlane + 0x200; a += 2)
        written += get16(a) != 0xEEEE;
    EXPECT_EQ(written, 4u);
    expect_run(kPlane + 0x96, 0xCBE4, 2, 1, "top");
    expect_run(kPlane + 0x116, 0xCBE6, 2, 1, "bottom");
    // r4 ends on the last cell written, one row and one column on (0x80 + 2), and r5 on its
    // number: 0xCBE4 + 3.
    EXPECT_EQ(ctx.r[4], kPlane + 0x96 + 0x82);
    EXPECT_EQ(ctx.r[5], 0xCBE7u);
}

// The continue screen's callees, logged in order; the random numbers as the
// game draws them.
void random_draw(SH2Context& ctx) {
    const u32 seed = get32(kRandomSeed) * 5 + 0x3573;
    put32(kRandomSeed, seed);
    g_calls.push_back({kRandom, seed, 0, 0, 0});
    ctx.r[0] = seed;
    rts(ctx);
}
void unsigned_remainder(SH2Context& ctx) {
    ctx.r[0] = ctx.r[0] == 0 ? 0 : ctx.r[1] % ctx.r[0];
    rts(ctx);
}

TEST_F(Pictures, continue_screen_by_language) {
    constexpr u32 kStops = 0x06011AF2, kFill = 0x0601101E, kSet = 0x0600DB6A, kWhole = 0x060112AC,
                  kPart = 0x06011482;
    stand_in(kStops, logged<kStops>);
    stand_in(kRemoveScreenObjects, logged<kRemoveScreenObjects>);
    stand_in(kFill, logged<kFill>);
    stand_in(kSet, logged<kSet>);
    stand_in(kWhole, logged<kWhole>);
    stand_in(kPart, logged<kPart>);
    stand_in(kRandom, random_draw);
    stand_in(kUnsignedRemainder, unsigned_remainder);
    for (u32 s = 0; s < 7; s++) {
        put16(kContinuePictures + 2 * s, 0x40 + s);
        put16(kContinueParts + 2 * s, 0x50 + s);
    }
    put32(kCurrentStage, 3);
    // The common start for both languages. Filling begins at row 4 (0x200) and covers 44 by 22
    // cells, and 0x43 is the picture for stage 3.
    const std::vector<Call> head = {{kStops, 0, 0, 0, 0},
                                    {kRemoveScreenObjects, 0, 0, 0, 0},
                                    {kFill, kPlane + 0x200, 0xCA00, 44, 22},
                                    {kSet, 30, 0, 0, 0},
                                    {kWhole, 0x43, 0, 0, 0}};
    // Compares address and order for each call, but arguments only where they are set on purpose:
    // none for the first two routines, all four for the fill and the parts, and r4 alone for the
    // rest.
    auto expect_calls = [&](const std::vector<Call>& tail) {
        std::vector<Call> want = head;
        want.insert(want.end(), tail.begin(), tail.end());
        ASSERT_EQ(g_calls.size(), want.size());
        for (size_t k = 0; k < want.size(); k++) {
            EXPECT_EQ(g_calls[k].address, want[k].address) << k;
            const bool whole = want[k].address == kFill || want[k].address == kPart;
            if (want[k].address != kStops && want[k].address != kRemoveScreenObjects) {
                EXPECT_EQ(g_calls[k].r4, want[k].r4) << k;
            }
            if (whole) {
                EXPECT_EQ(g_calls[k].r5, want[k].r5) << k;
                EXPECT_EQ(g_calls[k].r6, want[k].r6) << k;
                EXPECT_EQ(g_calls[k].r7, want[k].r7) << k;
            }
        }
    };
    put32(kLanguageWord, 1);
    put32(kRandomSeed, 77);
    mark_saved();
    run(f_060206D8);
    expect_saved();
    expect_calls({{kPart, 0x53, 0x380, 0x580, 0x180}});
    // This branch draws no random number, so the seed must not move.
    EXPECT_EQ(get32(kRandomSeed), 77u);
    // Japanese: two draws; the second's remainder by 6 picks the part.
    for (const u32 seed : {0u, 1u, 2u, 12345u}) {
        // The second draw equals 25 * seed + 6 * 0x3573, so its remainder by 6 is that of the
        // seed. These four seeds give k = 0, 1, 2 and 3, and part offsets 0x500, 0x800, 0xB00 and
        // 0xE00.
        g_calls.clear();
        put32(kLanguageWord, 0);
        put32(kRandomSeed, seed);
        run(f_060206D8);
        const u32 first = seed * 5 + 0x3573, second = first * 5 + 0x3573;
        const u32 k = second % 6;
        expect_calls({{kRandom, first, 0, 0, 0},
                      {kPart, 0x53, 0, 0x200, 0x500},
                      {kRandom, second, 0, 0, 0},
                      {kPart, 0x53, 0x500 + 0x300 * k, 0xA00, 0x300}});
        EXPECT_EQ(get32(kRandomSeed), second);
    }
}

class LargeDigits : public Pictures {
  protected:
    void SetUp() override {
        Pictures::SetUp();
        stand_in(kFormattedPrint, eight_digits);
    }
};

// The width in "%08u" is only a minimum: 100000000 would print nine characters and need a ninth
// block. Larger values are therefore held to 99999999. Zero still shows its last digit.
TEST_F(LargeDigits, leading_zeros_are_blank_and_the_value_is_held_to_eight_digits) {
    struct Case {
        u32 value;
        const char* shown; // '.' a blank block
    };
    for (const Case c :
         {Case{0, ".......0"}, Case{7, ".......7"}, Case{1002, "....1002"}, Case{10000000, "10000000"},
          Case{99999999, "99999999"}, Case{100000000, "99999999"}, Case{0xFFFFFFFF, "99999999"}}) {
        for (const bool results : {false, true}) {
            // The ranking set has blocks of 2 by 3 cells from 0x51C0, the results set 3 by 4 from
            // 0x1200. A digit's first cell is the base plus w * h times the digit.
            const u32 w = results ? 3 : 2, h = results ? 4 : 3, g = results ? 0x1200 : 0x51C0;
            for (u32 a = kPlane; a < kPlane + 0x800; a += 2)
                put16(a, 0xEEEE);
            ctx.r[4] = kPlane + 0x102;
            ctx.r[5] = c.value;
            mark_saved();
            run(results ? f_06020010 : f_0601FDE4);
            expect_saved();
            for (u32 i = 0; i < 8; i++) {
                const u32 at = kPlane + 0x102 + 2 * w * i;
                if (c.shown[i] == '.')
                    expect_fill(at, 0xCA00, w, h, "blank");
                else
                    expect_run(at, g + w * h * u32(c.shown[i] - '0'), w, h, "digit");
            }
            u32 written = 0;
            for (u32 a = kPlane; a < kPlane + 0x800; a += 2)
                written += get16(a) != 0xEEEE;
            // All eight blocks are written, blank ones included, and nothing beside them: 48 cells
            // for ranking, 96 for results.
            EXPECT_EQ(written, 8 * w * h) << c.value;
        }
    }
    // The glyph of 7 in the ranking set.
    ctx.r[4] = kPlane;
    ctx.r[5] = 7;
    run(f_0601FDE4);
    // 0x51C0 + 6 * 7 = 0x51EA, at column 14 because the seven blanks before it take two cells
    // each. The last cell is two rows lower and one column right.
    EXPECT_EQ(get16(kPlane + 28), 0x51EAu);
    EXPECT_EQ(get16(kPlane + 0x100 + 30), 0x51EFu);
}

TEST_F(Pictures, place_picture_and_label) {
    put32(kPlaceLabels + 4 * 0, 0x06098000);
    put32(kPlaceLabels + 4 * 9, 0x06098100);
    // A label starts with its width and height, followed by its cells.
    put_words(0x06098000, {1, 1, 0x7000});
    put_words(0x06098100, {2, 1, 0x7900, 0x7901});
    const u32 r4 = kPlane + 0x784;
    struct Case {
        u32 place, flags, language;
        u32 picture_at, first, width; // picture
        u32 label_at;                 // label's top-left cell
    };
    // Pictures are 11 rows high and 8 cells wide, so place 8 starts at 0x229A + 8 * 88 = 0x255A.
    // Place 9 is 10 wide and moves two cells left, unless flag 1 keeps it at r4 and moves the
    // label right instead. Flag 2 lowers the label by seven rows (0x380). Labels other than the
    // Japanese one sit one row lower. A place of 0xFFFFFFFF is shown as place 9.
    for (const Case c :
         {Case{0, 0, 0, r4, 0x229A, 8, r4 + 0x10}, Case{8, 0, 0, r4, 0x255A, 8, r4 + 0x10},
          Case{9, 0, 0, r4 - 4, 0x25B2, 10, r4 + 0x10}, Case{9, 1, 0, r4, 0x25B2, 10, r4 + 0x14},
          Case{0, 2, 0, r4, 0x229A, 8, r4 + 0x390}, Case{0, 0, 1, r4, 0x229A, 8, r4 + 0x90},
          Case{9, 1, 2, r4, 0x25B2, 10, r4 + 0x94}, Case{0xFFFFFFFF, 3, 1, r4, 0x25B2, 10, r4 + 0x414}}) {
        for (u32 a = kPlane; a < kPlane + 0x2000; a += 2)
            put16(a, 0);
        put32(kLanguageWord, c.language);
        ctx.r[4] = r4;
        ctx.r[5] = c.place;
        ctx.r[6] = c.flags;
        ctx.macl = 0x1234;
        mark_saved();
        run(f_06020220);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x1234u);
        expect_run(c.picture_at, c.first, c.width, 11, "picture");
        if (c.language == 0) {
            expect_run(c.label_at, 0x2620, 4, 4, "Japanese label");
        } else if (c.place == 0) {
            EXPECT_EQ(get16(c.label_at), 0x7000u);
        } else {
            EXPECT_EQ(get16(c.label_at), 0x7900u) << c.place;
            EXPECT_EQ(get16(c.label_at + 2), 0x7901u);
        }
    }
}

// The rate is 100 * destroyed / appeared, cut down rather than rounded: 2 of 3 gives 66. More
// destroyed than appeared prints the other text, even when none appeared, and 0 of 0 prints
// nothing.
TEST_F(Pictures, destruction_rate) {
    stand_in(kFormattedPrint, formatted_print);
    stand_in(kSignedDivide, signed_divide);
    struct Case {
        u32 appeared, destroyed;
        std::vector<Call> calls;
    };
    const u32 at = kPlane + 0x514;
    for (const Case& c : {Case{0, 0, {}}, Case{0, 1, {{kFormattedPrint, at, kRateOverText, 0, 0}}},
                          Case{3, 1, {{kFormattedPrint, at, kRateFormat, 33, 0}}},
                          Case{3, 2, {{kFormattedPrint, at, kRateFormat, 66, 0}}},
                          Case{7, 7, {{kFormattedPrint, at, kRateFormat, 100, 0}}},
                          Case{4, 5, {{kFormattedPrint, at, kRateOverText, 0, 0}}}}) {
        g_calls.clear();
        put32(kEnemiesAppeared, c.appeared);
        put32(kEnemiesDestroyed, c.destroyed);
        ctx.macl = 0x5555;
        mark_saved();
        run(f_0602065E);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x5555u);
        ASSERT_EQ(g_calls.size(), c.calls.size()) << c.appeared << " " << c.destroyed;
        for (size_t k = 0; k < g_calls.size(); k++) {
            EXPECT_EQ(g_calls[k].r4, c.calls[k].r4);
            EXPECT_EQ(g_calls[k].r5, c.calls[k].r5);
            // Only the rate format takes a value; for the other text this stack word has no
            // meaning.
            if (c.calls[k].r5 == kRateFormat) { EXPECT_EQ(g_calls[k].r6, c.calls[k].r6); }
        }
    }
}

TEST_F(Pictures, tiled_fill_covers_the_whole_layer) {
    // Guard words on both sides of the layer, which is 64 rows of 0x80 bytes, or 0x2000.
    put16(kPlane - 2, 0x1111);
    put16(kPlane + 0x2000, 0x2222);
    mark_saved();
    run(f_060204A4);
    expect_saved();
    for (u32 y = 0; y < 64; y++)
        for (u32 x = 0; x < 64; x++)
            ASSERT_EQ(get16(kPlane + 0x80 * y + 2 * x), 0xCA10 + 4 * (y % 4) + x % 4) << x << "," << y;
    EXPECT_EQ(get16(kPlane - 2), 0x1111u);
    EXPECT_EQ(get16(kPlane + 0x2000), 0x2222u);
}

TEST_F(Pictures, tiled_fill_polls_at_each_call_and_loop_back) {
    // 256 tile calls, 128 inner and 16 outer loop backs.
    struct Tile {
        static void logged(SH2Context& ctx) {
            g_calls.push_back({0x06010F9E, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
            rts(ctx);
        }
    };
    stand_in(0x06010F9E, Tile::logged);
    run(f_060204A4);
    ASSERT_EQ(g_calls.size(), 256u);
    EXPECT_EQ(g_calls[0], (Call{0x06010F9E, kPlane, 0xCA10, 4, 4}));
    // Sixteen tiles make a row, so call 17 is the second tile of the second row: four cell rows
    // down (0x200) and four cells right (8).
    EXPECT_EQ(g_calls[17], (Call{0x06010F9E, kPlane + 0x208, 0xCA10, 4, 4}));
    EXPECT_EQ(g_calls[255].r4, kPlane + 0x1E00 + 0x78);
    // 256 + 128 + 16 polls. A change to the loop structure alters this sum even if the picture
    // stays the same.
    EXPECT_EQ(ticks(), 400);
}

} // namespace
} // namespace stv_test
