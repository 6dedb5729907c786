// The message wipe: its pacing, the order and bounds of the cells it fills,
// its end, and the unlink from the head's list on its first run.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;
using namespace message_record;

u32 slot(u32 i) {
    return kObjectTable + i * kObjectSlotSize;
}
constexpr u32 kCell = 0xEC00;

class WipeTest : public TextLayerTest {
  protected:
    u32 head = slot(100);
    u32 rec = slot(330);
    void SetUp() override {
        TextLayerTest::SetUp();
        put_bytes(head, {0xE2});
        put32(head + kHeadNewest, head);
        put32(head + kHeadOldest, 0);
    }
    // Links the records as the head's children, oldest first.
    void link(std::initializer_list<u32> children) {
        for (u32 c : children) {
            put32(get32(head + kHeadNewest) + kHeadOldest, c);
            put32(c + kOlderLink, get32(head + kHeadNewest));
            put32(head + kHeadNewest, c);
            put32(c + kNewerLink, 0);
            put32(c + kParent, head);
            put_bytes(c, {0xE3});
        }
    }
    void wipe(u32 at, i32 column, i32 row, i32 last_column, i32 last_row, i32 delay, i32 per_step) {
        put_bytes(at, {1, 0, 1, 0});
        put32(at + kParent, head);
        put16(at + kCellBase, kCell);
        put16(at + kCursorColumn, u32(column));
        put16(at + kCursorRow, u32(row));
        put16(at + kColumns, u32(last_column));
        put16(at + kRows, u32(last_row));
        put16(at + kDelay, u32(delay));
        put16(at + kId, u32(per_step));
        put16(at + kWait, 0x77);
    }
    u32 step(u32 at) {
        const u32 before = written();
        ctx.r[4] = at;
        run(f_06039D50);
        return written() - before;
    }
};

TEST_F(WipeTest, steps_are_paced_by_the_delay_and_the_last_cell_frees_the_slot) {
    link({rec});
    wipe(rec, 10, 5, 3, 2, 2, 5);
    const u32 want[] = {5, 0, 0, 5, 0, 0, 2};
    for (u32 call = 0; call < 7; call++) {
        SCOPED_TRACE(call);
        EXPECT_EQ(get8(rec), 1u);
        EXPECT_EQ(step(rec), want[call]);
    }
    EXPECT_EQ(get8(rec), 0u);
    for (i32 y = 0; y < 64; y++)
        for (i32 x = 0; x < 64; x++) {
            const bool inside = x >= 10 && x <= 13 && y >= 5 && y <= 7;
            ASSERT_EQ(cell(x, y), inside ? kCell : kMarker) << x << "," << y;
        }
}

TEST_F(WipeTest, rectangle_shapes_and_unpaced_wipes) {
    struct Case {
        i32 last_column, last_row, delay, per_step;
        u32 cells_first_call;
        bool freed;
    } const cases[] = {
        {0, 0, 5, 1, 1, true},                             // one cell, freed at once
        {3, 2, -1, 1, 12, true},                           // unpaced: the whole rectangle in one call
        {3, 2, -1, 50, 12, true}, {3, 2, 0, 50, 12, true}, // more cells a step than are left
        {-2, 2, -1, 1, 3, true},                           // a negative width acts as one column
        {3, -1, -1, 1, 4, true},                           // a negative height ends after one row
        {3, 2, -1, 0, 0, false},                           // no cell a step: yields instead of hanging
        {3, 2, 4, -3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_column);
        SCOPED_TRACE(c.per_step);
        SetUp();
        link({rec});
        wipe(rec, 2, 2, c.last_column, c.last_row, c.delay, c.per_step);
        EXPECT_EQ(step(rec), c.cells_first_call);
        EXPECT_EQ(get8(rec), c.freed ? 0u : 1u);
        if (c.cells_first_call) {
            EXPECT_EQ(cell(2, 2), kCell);
        }
    }
}

TEST_F(WipeTest, stop_phase_frees_and_other_phases_do_nothing) {
    for (u32 phase : {3u, 4u, 0xFFu}) {
        SCOPED_TRACE(phase);
        SetUp();
        wipe(rec, 2, 2, 3, 3, -1, 4);
        put_bytes(rec + 2, {u8(phase)});
        EXPECT_EQ(step(rec), 0u);
        EXPECT_EQ(get8(rec), phase == 3 ? 0u : 1u);
        EXPECT_EQ(get16(rec + kWait), 0x77u);
    }
}

TEST_F(WipeTest, first_run_unlinks_the_record_from_the_head_s_list) {
    const u32 a = slot(320), b = slot(321), c = slot(322);
    struct Case {
        u32 wiped;
        u32 head_newest, head_oldest;
        u32 a_newer, b_older, b_newer, c_older;
    } const cases[] = {
        {a, c, b, b, head, c, b}, // oldest: the head's oldest moves on
        {b, c, a, c, a, c, a},    // middle: its neighbours are joined
        {c, b, a, b, a, 0, b},    // newest: the head's newest moves back
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.wiped);
        SetUp();
        link({a, b, c});
        wipe(k.wiped, 0, 0, 0, 0, -1, 1);
        step(k.wiped);
        EXPECT_EQ(get32(head + kHeadNewest), k.head_newest);
        EXPECT_EQ(get32(head + kHeadOldest), k.head_oldest);
        if (k.wiped != a) {
            EXPECT_EQ(get32(a + kNewerLink), k.a_newer);
        }
        if (k.wiped != b) {
            EXPECT_EQ(get32(b + kOlderLink), k.b_older);
            EXPECT_EQ(get32(b + kNewerLink), k.b_newer);
        }
        if (k.wiped != c) {
            EXPECT_EQ(get32(c + kOlderLink), k.c_older);
        }
    }
    // The only child: the head's list is empty again.
    SetUp();
    link({a});
    wipe(a, 0, 0, 0, 0, -1, 1);
    step(a);
    EXPECT_EQ(get32(head + kHeadOldest), 0u);
    EXPECT_EQ(get32(head + kHeadNewest), head);
    EXPECT_EQ(get32(a + kOlderLink), head);
}

TEST_F(WipeTest, a_freed_head_s_list_is_left_alone) {
    const u32 a = slot(320), b = slot(321);
    link({a, b});
    put_bytes(head, {0});
    wipe(a, 0, 0, 0, 0, -1, 1);
    step(a);
    EXPECT_EQ(get32(head + kHeadOldest), a);
    EXPECT_EQ(get32(head + kHeadNewest), b);
    EXPECT_EQ(get32(b + kOlderLink), a);
    EXPECT_EQ(get8(a), 0u);
}

} // namespace
