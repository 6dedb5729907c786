// The cell fill object: batches with pauses, the whole rectangle without a
// pause, the leaving of the briefing child list and the other phases.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kHead = slot_at(320);
constexpr u32 kFirst = slot_at(321);
constexpr u32 kFill = slot_at(322);

class CellFill : public StageControlTest {
  protected:
    // The head, one child before the fill and the fill as the last child.
    void take_over(i32 last_column, i32 last_row, i32 batch, i32 word8, u32 head_kind = 0xE2) {
        put8(kHead, head_kind);
        put32(kHead + 12, kFirst);
        put32(kHead + 8, kFill);
        put8(kFirst, 0xE3);
        put32(kFirst + 8, kHead);
        put32(kFirst + 12, kFill);
        put32(kFirst + 188, kHead);
        put8(kFill, 1);
        put8(kFill + 2, 1);
        put32(kFill + 8, kFirst);
        put32(kFill + 12, 0);
        put32(kFill + 188, kHead);
        put16(kFill + 24, 0xEC41);
        put_words(kFill + 28, {10, 5});
        put16(kFill + 88, u32(word8 - 1));
        put16(kFill + 96, u32(last_row));
        put16(kFill + 98, u32(last_column));
        put16(kFill + 112, u32(batch));
    }
    // Cells written by one call, in row-major order of the rectangle.
    u32 step() {
        ctx.r[4] = kFill;
        mark_saved();
        run(f_06036324);
        expect_saved();
        u32 n = 0;
        for (i32 r = 0; r < 64; r++)
            for (i32 c = 0; c < 64; c++)
                n += cell(c, r) == 0xEC41;
        const u32 fresh = n - written_;
        written_ = n;
        return fresh;
    }
    u32 written_ = 0;
};

TEST_F(CellFill, batches_and_pauses) {
    struct Case {
        const char* what;
        i32 last_column, last_row, batch, word8;
        std::vector<u32> per_call; // cells written by each call until freed
    };
    const Case cases[] = {
        {"one cell", 0, 0, 3, 1, {1}},
        {"batches of 3, no pause", 3, 1, 3, 1, {3, 3, 2}},
        {"batches of 3, pause 2", 3, 1, 3, 3, {3, 0, 0, 3, 0, 0, 2}},
        {"pause -1: all at once", 3, 1, 3, 0, {8}},
        {"pause -5 acts as 0", 3, 1, 3, -4, {3, 3, 2}},
        {"batch larger than the rectangle", 1, 1, 50, 1, {4}},
    };
    for (const Case& c : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        written_ = 0;
        take_over(c.last_column, c.last_row, c.batch, c.word8);
        std::vector<u32> got;
        for (size_t k = 0; k < 20 && get8(kFill) != 0; k++)
            got.push_back(step());
        EXPECT_EQ(got, c.per_call) << c.what;
        for (i32 r = 0; r <= c.last_row; r++)
            for (i32 col = 0; col <= c.last_column; col++)
                EXPECT_EQ(cell(10 + col, 5 + r), 0xEC41u) << c.what;
        EXPECT_EQ(cell(11 + c.last_column, 5), 0u) << c.what;
    }
    // The first batch of 3 goes along the first row.
    std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
    written_ = 0;
    take_over(3, 1, 3, 1);
    step();
    EXPECT_EQ(cell(12, 5), 0xEC41u);
    EXPECT_EQ(cell(13, 5), 0u);
}

TEST_F(CellFill, the_last_child_leaves_the_list_and_the_head_takes_its_predecessor) {
    take_over(0, 0, 1, 1);
    step();
    EXPECT_EQ(get32(kFirst + 12), 0u);
    EXPECT_EQ(get32(kHead + 8), kFirst);
    EXPECT_EQ(get8(kFill), 0u);

    // A middle child: its neighbours are joined, the head's last stays.
    take_over(0, 0, 1, 1);
    const u32 after = slot_at(323);
    put32(kFill + 12, after);
    put32(after + 8, kFill);
    put32(kHead + 8, after);
    step();
    EXPECT_EQ(get32(kFirst + 12), after);
    EXPECT_EQ(get32(after + 8), kFirst);
    EXPECT_EQ(get32(kHead + 8), after);

    // A head whose kind byte is 0: no link is written.
    take_over(0, 0, 1, 1, 0);
    step();
    EXPECT_EQ(get32(kFirst + 12), kFill);
    EXPECT_EQ(get32(kHead + 8), kFill);
    EXPECT_EQ(cell(10, 5), 0xEC41u);
}

TEST_F(CellFill, phase_3_frees_and_other_phases_idle) {
    struct Case {
        u32 phase, kind_after;
    };
    const Case cases[] = {{3, 0}, {4, 1}, {0xFF, 1}};
    for (const Case& c : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        written_ = 0;
        take_over(3, 1, 3, 1);
        put8(kFill + 2, c.phase);
        EXPECT_EQ(step(), 0u);
        EXPECT_EQ(get8(kFill), c.kind_after) << c.phase;
        EXPECT_EQ(get32(kHead + 8), kFill) << c.phase;
    }
}

TEST_F(CellFill, a_batch_below_one_without_a_pause_returns) {
    take_over(3, 1, 0, 0);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(get8(kFill), 1u);
}

} // namespace
} // namespace stv_test
