// The score rows: which player a call serves, the shown score it records, and
// the top score's source in the stage ranking mode.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// Checks the routines that print the players' scores and the top score, using a recorded print and
// the text that reaches the plane. SetUp gives the two players different scores and puts 1 and 2
// in the shown scores, values that match neither, so a recorded score stands out from an untouched
// one. The first test follows r4 to the player served, the second follows mode, ranking and stage
// to the address the top score is read from.
class ScoreRows : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        formatted_print();
        put_text(kPlayerLabels, "PLAYER-1");
        put_text(0x0606D876, "PLAYER-2");
        put_text(kTopCaption, "TOP");
        put32(kPlayerScores, 120);
        put32(kPlayerScores + 4, 340);
        put32(kShownScores, 1);
        put32(kShownScores + 4, 2);
    }
};

TEST_F(ScoreRows, score_and_label_serve_the_low_half_of_r4) {
    struct Case {
        SH2Fn fn;
        u32 r4;
        int player; // -1: nothing
        bool label;
    } cases[] = {
        {f_06022C46, 0, 0, false},      {f_06022C46, 1, 1, false},      {f_06022C46, 0x10000, 0, false},
        {f_06022C46, 2, -1, false},     {f_06022CA8, 0x10001, 1, true}, {f_06022CA8, 0, 0, true},
        {f_06022CA8, 0xFFFF, -1, true},
    };
    // Just the low 16 bits of r4 choose the player: 0x10000 serves player 0 and 0x10001 player 1,
    // while 2 and 0xFFFF print nothing.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r4);
        clear_calls();
        // Plane and shown scores are reset per case, since text or a recorded score from the case
        // before would hide a missing write.
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
        put32(kShownScores, 1);
        put32(kShownScores + 4, 2);
        ctx.r[4] = k.r4;
        run(k.fn);
        const auto prints = g_prints;
        if (k.player < 0) {
            EXPECT_TRUE(prints.empty());
            EXPECT_EQ(get32(kShownScores), 1u);
            EXPECT_EQ(get32(kShownScores + 4), 2u);
            // These are the first cells of the two labels; both must stay empty even for the
            // routine that prints labels.
            EXPECT_EQ(cell(0x04), 0u);
            EXPECT_EQ(cell(0x3C), 0u);
            continue;
        }
        const u32 p = u32(k.player);
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(prints[0].format, kScoreFormat);
        EXPECT_EQ(prints[0].value, p ? 340u : 120u);
        // A score sits 0x80 bytes after its label: 0x04 and 0x84 for player 0, 0x3C and 0xBC for
        // player 1.
        EXPECT_EQ(text_at(p ? 0xBC : 0x84), p ? "340" : "120");
        EXPECT_EQ(get32(kShownScores + 4 * p), get32(kPlayerScores + 4 * p));
        EXPECT_EQ(get32(kShownScores + 4 * (1 - p)), 2 - p) << "the other player's stays";
        if (k.label) {
            EXPECT_EQ(text_at(p ? 0x3C : 0x04), p ? "PLAYER-2" : "PLAYER-1");
        }
    }
}

TEST_F(ScoreRows, top_score_comes_from_the_stage_ranking_in_mode_7) {
    // Stays in place for all cases, so a mode 7 case that read it would print 999 and fail.
    put32(kTopScore, 999);
    struct Case {
        u8 mode;
        u16 ranking, stage;
        u32 from;
    } cases[] = {
        {6, 0, 2, kTopScore},
        {7, 0, 2, kScoresSave + 164},
        {7, 1, 5, kScoresSave + 0x1E0 + 400 + 4},
        {7, 69, 0, kScoresSave - 0x7EA0 + 4}, // 69 x 0x1E0 cut to 16 signed bits
        {7, u16(-1), 1, kScoresSave - 0x1E0 + 84},
    };
    // In mode 7 the address is kScoresSave + ranking * 0x1E0 + stage * 80 + 4, so ranking 0, stage
    // 2 gives 164. The ranking product is kept as a signed 16-bit value: 69 * 0x1E0 = 0x8160
    // becomes -0x7EA0.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ranking);
        clear_calls();
        put_bytes(p_mnk::kModeByte, {k.mode});
        put16(kDifficultyWord, k.ranking);
        put16(kStageIndex, k.stage);
        // The value includes the ranking, so most cases expect different numbers.
        if (k.from != kTopScore) put32(k.from, 0x1234 + k.ranking);
        // The routine must hand macl back as it found it, although the address depends on
        // products.
        ctx.macl = 0xAAAA;
        run(f_06022D54);
        EXPECT_EQ(ctx.macl, 0xAAAAu);
        EXPECT_EQ(text_at(0x20), "TOP");
        const auto prints = g_prints;
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(text_at(0xA0), std::to_string(prints[0].value));
        EXPECT_EQ(prints[0].value, k.from == kTopScore ? 999u : 0x1234u + k.ranking);
        EXPECT_EQ(get32(kShownScores), 1u) << "nothing recorded as shown";
    }
}

} // namespace
