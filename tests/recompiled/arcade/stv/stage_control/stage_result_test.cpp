// The stage result message start: the destroyed share and its clamps, the
// script chosen by stage, outcome and language, the blanked rows, the
// streaming object of the Japanese last stage and the handler entered in
// place of a return; and the removal of the briefing and message kinds.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kEnglish = 0x06037A74, kJapanese = 0x0603566E;
constexpr u32 kCounted = 0x060CC264, kDestroyed = 0x060CC268, kLanguage = 0x0608DBC0, kStage = 0x0608DB9C;
constexpr u32 kKept = 0x060C1B8A;

// r4 must be the new slot; the stack and return address tell a jump to the handler from a call.
struct Entered {
    u32 slot, r15, pr;
};
inline std::vector<Entered> g_entered;
// The start arrives here with its caller's pr in place, so this rts goes straight back to kReturn,
// which run() checks through pc.
void handler_stand_in(SH2Context& ctx) {
    g_entered.push_back({ctx.r[4], ctx.r[15], ctx.pr});
    rts(ctx);
}

class StageResult : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        g_entered.clear();
        stand_in(kEnglish, handler_stand_in);
        stand_in(kJapanese, handler_stand_in);
    }
    // English needs only the top byte of the language word. macl is marked besides r8-r14 because
    // the start multiplies the destroyed count by 100 and has to give macl back unchanged.
    void start(bool english, u32 stage, u32 counted, u32 destroyed, u32 flag) {
        put32(kLanguage, english ? 0x01000000 : 0);
        put32(kStage, stage);
        put32(kCounted, counted);
        put32(kDestroyed, destroyed);
        ctx.r[4] = flag;
        ctx.macl = 0x5566;
        mark_saved();
        run(f_0603764A);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x5566u);
    }
};

TEST_F(StageResult, share_of_destroyed_enemies_picks_the_script) {
    struct Case {
        u32 counted, destroyed, flag;
        // 100 less the whole percentage destroyed: 3 of 10 leaves 70, and 2 of 3 leaves 100 - 66 =
        // 34. 1 of 300 truncates to 0 percent but still leaves 99, 5 of 3 would be 166 percent and
        // stops at 0 left, and a count of 0 leaves 100.
        u32 left;    // +0x34
        // 1 when nothing is left, whatever the flag; otherwise 2 for a flag of 0 and 3 for another
        // value, as 5 and -1 both show.
        u32 outcome; // 1, 2 or 3
    };
    const Case cases[] = {
        {10, 10, 0, 0, 1},  {10, 10, u32(-1), 0, 1}, {10, 3, 0, 70, 2}, {10, 3, u32(-1), 70, 3},
        {300, 1, 0, 99, 2}, {300, 0, 0, 100, 2},     {0, 5, 0, 100, 2}, {3, 5, u32(-1), 0, 1},
        {3, 2, 0, 34, 2},   {3, 2, 5, 34, 3},
    };
    // Both tables hold the scripts of stage 2 alone, indexed by outcome - 1.
    const u32 english_stage2[] = {0x060E8B7C, 0x060E8BF0, 0x060E8C64};
    const u32 japanese_stage2[] = {0x0606871C, 0x06068778, 0x060687F8};
    for (bool english : {true, false})
        for (const Case& c : cases) {
            for (u32 n = 0; n < 8; n++)
                put8(slot_at(n), 0);
            g_entered.clear();
            g_divisions.clear();
            start(english, 2, c.counted, c.destroyed, c.flag);
            const u32 s = slot_at(0);
            EXPECT_EQ(get8(s), 0xF3u);
            EXPECT_EQ(get32(s + 4), english ? kEnglish : kJapanese);
            EXPECT_EQ(get32(s + 0x34), c.left) << c.counted << "/" << c.destroyed;
            EXPECT_EQ(get32(s + 0xA0), (english ? english_stage2 : japanese_stage2)[c.outcome - 1]);
            EXPECT_EQ(get16(s + 0x70), english ? 0u : c.outcome);
            EXPECT_EQ(get16(s + 0x58), english ? 0u : 8u);
            EXPECT_EQ(get16(s + 0x18), english ? 0xEC00u : 50u);
            if (english) {
                EXPECT_EQ(get16(s + 0x14), 129u);
            }
            // A counted total of 0 skips the division instead of dividing by 0.
            EXPECT_EQ(g_divisions.size(), c.counted == 0 ? 0u : 1u);
            if (!g_divisions.empty()) {
                EXPECT_EQ(g_divisions[0], (Division{100 * c.destroyed, c.counted, 0x060376A2}));
            }
            // The handler starts with the caller's stack and return address.
            ASSERT_EQ(g_entered.size(), 1u);
            EXPECT_EQ(g_entered[0].slot, s);
            EXPECT_EQ(g_entered[0].r15, kStack);
            EXPECT_EQ(g_entered[0].pr, kReturn);
        }
}

TEST_F(StageResult, blanks_rows_4_to_25_of_the_first_44_columns) {
    // A row is 64 cells of 2 bytes, hence 128 bytes. The fill differs from the blank word 0xEC00,
    // so a write outside the window shows.
    for (i32 row = 0; row < 32; row++)
        for (i32 column = 0; column < 64; column++)
            put16(kPlane + u32(2 * column + 128 * row), 0x1111);
    start(true, 1, 10, 5, 0);
    for (i32 row = 0; row < 32; row++)
        for (i32 column = 0; column < 64; column++) {
            const bool inside = row >= 4 && row <= 25 && column < 44;
            ASSERT_EQ(cell(column, row), inside ? 0xEC00u : 0x1111u) << column << "," << row;
        }
}

TEST_F(StageResult, takes_the_first_free_of_slots_0_to_6_and_gives_up_when_none) {
    put8(slot_at(0), 5);
    start(true, 3, 10, 5, 0);
    EXPECT_EQ(get8(slot_at(1)), 0xF3u);
    // 5 of 10 leaves 50 and the flag is 0, so this is the stage 3 script for outcome 2.
    EXPECT_EQ(get32(slot_at(1) + 0xA0), 0x060EEEECu);

    for (u32 n = 0; n < 7; n++)
        put8(slot_at(n), 5);
    g_entered.clear();
    g_divisions.clear();
    // The first start blanked this cell; marking it again shows that a start without a slot leaves
    // the plane alone.
    put16(kPlane + 128 * 4, 0x1111);
    start(true, 3, 10, 5, 0);
    EXPECT_TRUE(g_entered.empty());
    EXPECT_TRUE(g_divisions.empty());
    EXPECT_EQ(cell(0, 4), 0x1111u);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(StageResult, english_stage_outside_1_to_6_frees_the_slot_without_running_it) {
    start(true, 7, 10, 5, 0);
    EXPECT_EQ(get8(slot_at(0)), 0u);
    EXPECT_TRUE(g_entered.empty());
    // The rows are blanked even though no script is found for the stage.
    EXPECT_EQ(cell(0, 4), 0xEC00u);
    EXPECT_EQ(ctx.r[0], 7u);
}

TEST_F(StageResult, japanese_last_stage_streams_its_pictures_when_a_slot_is_free) {
    start(false, 6, 10, 5, 0);
    // The stream's slot is searched for in 7 to 13, apart from the message's 0 to 6, so the two do
    // not compete.
    const u32 t = slot_at(7);
    EXPECT_EQ(get8(t), 1u);
    EXPECT_EQ(get32(t + 4), 0x060240B8u);
    EXPECT_EQ(get16(t + 0x18), 65u);
    EXPECT_EQ(get32(t + 0x2C), 0x800u);
    EXPECT_EQ(get16(kKept), 65u);
    const u32 s = slot_at(0);
    EXPECT_EQ(get16(s + 0x18), 66u);
    EXPECT_EQ(get16(s + 0x70), 2u);
    EXPECT_EQ(get32(s + 0xA0), 0x06071C90u);
    EXPECT_EQ(get16(s + 0x58), 8u);

    // Slots 7-13 taken: no stream and no kept item, the message runs.
    for (u32 n = 0; n < 14; n++)
        put8(slot_at(n), n < 7 ? 0 : 5);
    // A start that still claimed the item would replace this 3 with 65.
    put16(kKept, 3);
    g_entered.clear();
    start(false, 6, 10, 5, 0);
    EXPECT_EQ(get16(kKept), 3u);
    EXPECT_EQ(get16(slot_at(0) + 0x18), 66u);
    EXPECT_EQ(g_entered.size(), 1u);
}

TEST_F(StageResult, removal_frees_the_five_kinds_anywhere_and_nothing_else) {
    const u32 kinds[] = {0xE2, 0xE3, 0xE4, 0xE5, 0xF3, 0xE1, 0xE6, 0xF2, 0x01, 0xEE};
    // Each spared kind sits next to a removed one, and the slots reach from 0 to 383 so that a
    // scan that stops short is noticed.
    const u32 slots[] = {0, 14, 100, 200, 383, 1, 15, 101, 201, 382};
    for (u32 k = 0; k < 10; k++) {
        put8(slot_at(slots[k]), kinds[k]);
        // The mark shows that freeing clears the kind byte and leaves the handler word as it was.
        put32(slot_at(slots[k]) + 4, 0x06001000 + k);
    }
    mark_saved();
    run(f_06037A3A);
    expect_saved();
    for (u32 k = 0; k < 10; k++) {
        EXPECT_EQ(get8(slot_at(slots[k])), k < 5 ? 0u : kinds[k]) << std::hex << kinds[k];
        EXPECT_EQ(get32(slot_at(slots[k]) + 4), 0x06001000 + k);
    }
}

} // namespace
} // namespace stv_test
