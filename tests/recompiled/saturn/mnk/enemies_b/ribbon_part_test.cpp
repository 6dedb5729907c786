// The linked part with a trailing ribbon: its reserved history records, the
// eight calls that fill them, the four chained quads and the part's end.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kPart = slot_at(270);
constexpr u32 kParent = slot_at(210);

// The placement as the parent moves: call t puts the part at Q(t).
u32& placements() {
    static u32 t;
    return t;
}
// Each call has its own x, 16.0 plus 1.0 per call, so a stored point tells which call it came
// from.
u32 q_x(u32 t) {
    return 0x100000 + 0x10000 * t;
}
// The position is written before the answer is looked at, so it moves even when the answer is 0
// for a lost parent.
void place_on_parent(SH2Context& c) {
    const u32 t = ++placements();
    put_vec(c.r[4] + 52, q_x(t), 0x80000, 0);
    c.r[0] = answers()[shot_callee::kKeepTurned];
    rts(c);
}

class RibbonPartTest : public ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        stand_in(shot_callee::kKeepTurned, place_on_parent);
        answers()[shot_callee::kKeepTurned] = kParent;
        placements() = 0;
        for (u32 k = 0; k < 5; k++)
            put32(kRibbonHalfWidths + 4 * k, 0x10000 + 0x4000 * k);
        spawned(kPart, 0);
        put32(kPart + slot::kParent, kParent);
    }
    static u32 record(u32 i) { return kShotPool1 + kShotRecordSize * i; }
    void frame() { step(f_0602EFC4, kPart); }
};

TEST_F(RibbonPartTest, set_up_reserves_four_records_and_draws_nothing) {
    // With record 0 taken, the run has to start at record 1, which shows that the search skips
    // used records.
    put_bytes(record(0), {0x80});
    frame();
    expect_fields(kPart, {{0, 1, 0x86},
                          {2, 1, 1},
                          {0x9D, 1, 4},
                          {0xBC, 4, record(1)},
                          {22, 2, 0xC0},
                          {20, 2, 17},
                          {24, 2, 0x0501},
                          {122, 2, 0},
                          {0x8E, 2, 0}});
    for (u32 i = 1; i <= 4; i++)
        expect_fields(record(i), {{0, 1, 0x80}, {4, 2, 17}, {6, 2, 0xC0}, {8, 2, 0x0501}});
    // The set-up call returns before the placement, so the first position recorded is that of the
    // next call.
    EXPECT_EQ(placements(), 0u);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(RibbonPartTest, no_run_of_four_records_frees_the_slot_at_once) {
    // Every third record is taken, which leaves gaps of two. Many records are free, but no four in
    // a row.
    for (u32 n = 0; n < kShotRecords; n += 3)
        put_bytes(record(n), {0x80});
    frame();
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(get16(kPart + 22), 0u);
}

TEST_F(RibbonPartTest, the_ribbon_appears_on_the_ninth_running_call_through_every_second_position) {
    frame();
    for (u32 t = 1; t <= 8; t++) {
        frame();
        EXPECT_EQ(get16(kPart + 122), t);
        EXPECT_EQ(queued(), 0u);
    }
    frame();
    ASSERT_EQ(queued(), 4u);
    // At t = 9, quad 0 takes A from Q(7) and B from Q(8), and quad 3 takes A from Q(1) and B from
    // Q(2). The corner at offset 12 must equal the previous quad's corner at 30, or the ribbon
    // would show a gap.
    for (u32 k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(queued_record(k), record(k));
        EXPECT_EQ(get8(record(k) + 1), 7u);
        EXPECT_EQ(get32(record(k) + 36), q_x(9 - 2 - 2 * k)) << "point A";
        EXPECT_EQ(get32(record(k) + 48), q_x(9 - 1 - 2 * k)) << "point B";
        if (k > 0) {
            EXPECT_EQ(get32(record(k) + 12), get32(record(k - 1) + 30)) << "chained";
        }
    }
    // The counter stops at 8 once the history is full, so later calls keep drawing.
    EXPECT_EQ(get16(kPart + 122), 8u);
    frame();
    EXPECT_EQ(queued(), 8u) << "drawn on every call from then on";
}

TEST_F(RibbonPartTest, a_quad_that_is_not_queued_ends_the_ribbon_for_the_frame) {
    // One set-up call and eight filling calls: the next is the first to draw.
    for (int n = 0; n < 9; n++)
        frame();
    // Two entries stay free, so quads 0 and 1 fit. The 0x5A marks show which records were written
    // afterwards.
    put16(kDisplayListCount, kDisplayListEntries - 2);
    for (u32 i = 0; i < 4; i++)
        put_bytes(record(i) + 1, {0x5A});
    frame();
    EXPECT_EQ(queued(), kDisplayListEntries);
    EXPECT_EQ(get8(record(2) + 1), 0x5Au) << "quad 2 found the list full";
    EXPECT_EQ(get8(record(3) + 1), 0x5Au) << "quad 3 was not tried";
    EXPECT_EQ(get8(record(1) + 1), 7u);
}

TEST_F(RibbonPartTest, a_parent_gone_gives_the_records_back_and_frees_the_slot) {
    frame();
    // Ten running calls take the part past the ninth, so it is already drawing when its parent
    // goes.
    for (int n = 0; n < 10; n++)
        frame();
    put16(kDisplayListCount, 0);
    answers()[shot_callee::kKeepTurned] = 0;
    frame();
    EXPECT_EQ(get8(kPart), 0u);
    // The record count is cleared along with the slot, so the freed slot no longer claims records
    // that others may take.
    EXPECT_EQ(get8(kPart + 0x9D), 0u);
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get8(record(i)), 0u);
    EXPECT_EQ(queued(), 0u);
}

} // namespace
