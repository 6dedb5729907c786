// The percentage bonus tallies: the band and fine step of each percentage,
// the halving of negative values, the unbounded stage lookup, and the bonus
// drawn before it is awarded.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;

constexpr u32 kItemTable = 0x06052000;
constexpr u32 kSheet = 0x06054000;

constexpr u32 kScores = 0x060C55B4;     // long per player
constexpr u32 kThresholds = 0x060C55C8; // long per player; 0 = no extra lives
constexpr u32 kFlagsWord = 0x060C5524;
constexpr u32 kShipWord = 0x060C5526;

// Signed remainder of r1 by r0, returned in r0. A zero divisor gives 0, because the division would
// be undefined on the host.
void remainder(SH2Context& c) {
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}

// Base word k and stage word s - 1 of both members' tables.
i32 base_word(u32 k) {
    // Each word has its own value, so the amount awarded tells which word was read. The stage
    // words start at 310000, well above the base words the tests expect.
    return i32(20100 + 1000 * k);
}
i32 stage_word(u32 s) {
    return i32(300000 + 10000 * s);
}

class TallyTest : public TextLayerTest {
  protected:
    // Both members get tables with the same contents, so one list of expected amounts serves for
    // both. The digits are one cell each in either printer, which lets tally() compare the cells
    // written with the length of the number.
    void SetUp() override {
        TextLayerTest::SetUp();
        stand_in(text_callee::kRemainder, remainder);
        for (u32 k = 0; k < kBonusBaseWords; k++) {
            put32(kBlockBonusBase + 4 * k, u32(base_word(k)));
            put32(kFontBonusBase + 4 * k, u32(base_word(k)));
        }
        for (u32 s = 1; s <= kBonusStageWords; s++) {
            put32(kBlockBonusStages + 4 * (s - 1), u32(stage_word(s)));
            put32(kFontBonusStages + 4 * (s - 1), u32(stage_word(s)));
        }
        // Stage 3 is the default for the top band, which is why the cases from 98 up expect
        // stage_word(3).
        put32(kStagePhase, 3);
        // Block digits 1 x 1, index 1 + d; font digits codes 0x30 + d, 1 x 1.
        for (u32 d = 0; d < 10; d++)
            put_size(kDigitSizes + 4 * d, 1, 1);
        // What the font printer needs to find a digit: the sheet through the item table, the
        // character code of the digit, and a glyph record whose index leads to the sheet word d.
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, kItemTable);
        put32(kItemTable + 8 * kTextFontItem + 4, kSheet);
        for (u32 d = 0; d < 10; d++) {
            put_bytes(kDigitGlyphCodes + d, {u8(0x30 + d)});
            glyphs()[0x30 + d] = {1, 1, i32(d), 0};
            put16(kSheet + 2 * d, d);
        }
    }
    // Runs a member with player 1 alone in play and returns the amount
    // awarded, after checking that it was drawn.
    i32 tally(SH2Fn f, i32 value) {
        put_cursor(4, 10);
        for (u32 i = 0; i < 64 * 64; i++)
            put16(kPlane + 2 * i, kMarker);
        lookups().clear();
        put32(kScores, 0);
        put32(kScores + 4, 0);
        put32(kThresholds, 0);
        put32(kThresholds + 4, 0);
        put16(kFlagsWord, 0);
        put16(kShipWord, 0x20);
        // The upper half of r7 is filled on purpose: the font lookup still has to see font 1.
        ctx.r[4] = kCursor, ctx.r[5] = u32(value), ctx.r[6] = 0x1000, ctx.r[7] = 0xFFFF0001;
        // Neither member may change MACL, although each works out products or remainders on the
        // way to the amount.
        const u32 macl = ctx.macl = 0x13572468;
        run(f);
        EXPECT_EQ(ctx.macl, macl);
        EXPECT_EQ(get32(kScores + 4), 0u);
        const i32 points = i32(get32(kScores));
        // The digits drawn are those of the amount without its sign, so a negative award is
        // measured by its absolute value.
        const std::string digits = std::to_string(points < 0 ? -points : points);
        EXPECT_EQ(written(), digits.size());
        EXPECT_EQ(cursor_column(), 4 + i32(digits.size()));
        return points;
    }
};

TEST_F(TallyTest, bonus_by_band_and_fine_step_in_both_members) {
    // From 1 to 9 the bonus is word 1 plus 10000 for each step short of 9, so 5 gives 40000 extra.
    // From 10 to 59 it is word tens + 1 plus 1000 for each unit short of 9, so 14 gives word 2 and
    // 5000. From 60 to 97 there is no fine step, and 80 to 97 share word 9. INT32_MIN has no
    // positive counterpart and is paid as band 0, halved: 20100 / 2 - 500 = 9550.
    struct Case {
        i32 value, bonus;
    } const cases[] = {
        {0, base_word(0)},
        {1, base_word(1) + 80000},
        {5, base_word(1) + 40000},
        {9, base_word(1)},
        {10, base_word(2) + 9000},
        {14, base_word(2) + 5000},
        {19, base_word(2)},
        {20, base_word(3) + 9000},
        {55, base_word(6) + 4000},
        {59, base_word(6)},
        {60, base_word(7)},
        {69, base_word(7)},
        {70, base_word(8)},
        {79, base_word(8)},
        {80, base_word(9)},
        {97, base_word(9)},
        {98, stage_word(3)},
        {100, stage_word(3)},
        {1000, stage_word(3)},
        {-40, (base_word(5) + 9000) / 2 - 500}, // 15050 is no whole hundred
        {-2147483647 - 1, base_word(0) / 2 - 500},
    };
    for (SH2Fn f : {f_0603AE7A, f_0603AFAE})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value);
            EXPECT_EQ(tally(f, c.value), c.bonus);
        }
}

// The value -40 is paid as 40, word 5 plus 9000, and then halved. 21000 gives 30000 and 15000, a
// whole hundred that is kept; 21100 gives 30100 and 15050, which drops to 14550. -9001 gives -1,
// and as the halving rounds down it stays -1 and ends at -501.
TEST_F(TallyTest, halving_loses_500_unless_a_whole_hundred) {
    struct Case {
        i32 base5, bonus;
    } const cases[] = {{21000, 15000}, {21100, 14550}, {-9001, -501}}; // -1 halves to -1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base5);
        put32(kBlockBonusBase + 4 * 5, u32(c.base5));
        put32(kFontBonusBase + 4 * 5, u32(c.base5));
        EXPECT_EQ(tally(f_0603AE7A, -40), c.bonus);
        EXPECT_EQ(tally(f_0603AFAE, -40), c.bonus);
    }
}

// Stage s reads word s - 1 with no upper limit. The six stage words are followed directly in
// memory by the base words, so stage 7 reads base word 0 and stage 17 base word 10.
TEST_F(TallyTest, top_band_stage_lookup_runs_on_into_the_base_words) {
    struct Case {
        u32 stage;
        i32 bonus;
    } const cases[] = {
        {1, stage_word(1)}, {6, stage_word(6)}, {7, base_word(0)}, {16, base_word(9)}, {17, base_word(10)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        put32(kStagePhase, c.stage);
        EXPECT_EQ(tally(f_0603AE7A, 99), c.bonus);
        EXPECT_EQ(tally(f_0603AFAE, 99), c.bonus);
    }
}

TEST_F(TallyTest, members_draw_the_bonus_with_their_own_printer) {
    put32(kBlockBonusBase, 0);
    put32(kFontBonusBase, 0);
    // A bonus of 0 is one zero digit.
    EXPECT_EQ(tally(f_0603AE7A, 0), 0);
    // The block digits start at index 1, so a zero is the attribute plus 1. The font's zero is
    // sheet word 0 and leaves the bare attribute, one row above the cursor.
    EXPECT_EQ(cell(4, 10), 0x1000u + 1);
    EXPECT_TRUE(lookups().empty());
    EXPECT_EQ(tally(f_0603AFAE, 0), 0);
    EXPECT_EQ(cell(4, 9), 0x1000u);
    ASSERT_EQ(lookups().size(), 1u);
    EXPECT_EQ(lookups()[0].font, 1u);
    // Block digits on the digits' top row, glyphs above the baseline.
    EXPECT_EQ(tally(f_0603AE7A, 70), base_word(8));
    const std::string s = std::to_string(base_word(8));
    for (size_t i = 0; i < s.size(); i++)
        EXPECT_EQ(cell(4 + i32(i), 10), 0x1000u + 1 + u32(s[i] - '0'));
}

TEST_F(TallyTest, bonus_is_drawn_when_no_player_is_served) {
    // Does not go through tally(), which sets the words for one player in play. Here the flags
    // word holds 0x80: the score must stay at 5 while the digits still appear.
    put_cursor(4, 10);
    put32(kScores, 5);
    put16(kFlagsWord, 0x80);
    ctx.r[4] = kCursor, ctx.r[5] = 70, ctx.r[6] = 0x1000, ctx.r[7] = 1;
    run(f_0603AE7A);
    EXPECT_EQ(get32(kScores), 5u);
    EXPECT_EQ(written(), std::to_string(base_word(8)).size());
}

} // namespace
