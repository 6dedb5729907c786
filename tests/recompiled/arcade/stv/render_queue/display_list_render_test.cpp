// The display-list renderer: list order, the routine by draw state, records
// appended during the pass, and an empty list.
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

// Fills the display list with records, runs the renderer over it and compares the (routine,
// record) pairs that two recording draw routines leave in g_drawn. A record's draw state picks its
// routine from the table, so SetUp must fill the slots before a render. One of the routines also
// writes to the list while it is being walked, which tests that the renderer looks at the count
// again during the pass.
constexpr u32 kFirstDraw = 0x06003000, kSecondDraw = 0x06003100;
constexpr u32 kLateRecord = 0x06070400;

std::vector<std::pair<u32, u32>> g_drawn; // (routine, record)
void first_draw(SH2Context& ctx) {
    g_drawn.push_back({kFirstDraw, ctx.r[4]});
    // The renderer's own registers as the routine finds them.
    EXPECT_EQ(ctx.pr, 0x06010484u);
    EXPECT_EQ(ctx.r[12], ctx.r[4]);
    EXPECT_EQ(ctx.r[3], kFirstDraw);
    EXPECT_EQ(ctx.r[0], 3u * 4);
    // Spoils r0 so that a renderer relying on its table offset after the call would go wrong.
    ctx.r[0] = 0xDEAD;
    rts(ctx);
}
// Appends kLateRecord the first time it draws.
void second_draw(SH2Context& ctx) {
    g_drawn.push_back({kSecondDraw, ctx.r[4]});
    const u32 n = ld16(rq::kDisplayListCount);
    // The late record has this same draw state, so without the check it would append itself again
    // on every draw and the pass would not end.
    if (ctx.r[4] != kLateRecord) {
        st32(rq::kDisplayList + 4 * n, kLateRecord);
        st16(rq::kDisplayListCount, n + 1);
    }
    rts(ctx);
}

class DisplayListRender : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        g_drawn.clear();
        stand_in(kFirstDraw, first_draw);
        stand_in(kSecondDraw, second_draw);
        put32(rq::kDrawRoutineTable + 4 * 3, kFirstDraw);
        put32(rq::kDrawRoutineTable + 4 * 19, kSecondDraw);
        // This routine records nothing, so a record in state 4 is missing from g_drawn although
        // its entry is walked.
        put32(rq::kDrawRoutineTable + 4 * 4, 0x0600D01A); // the program's empty draw
    }
    void list(std::initializer_list<std::pair<u32, u8>> records) {
        u32 n = 0;
        for (auto [record, state] : records) {
            put8(record + rq::sprite::kDrawState, state);
            put32(rq::kDisplayList + 4 * n++, record);
        }
        put16(rq::kDisplayListCount, n);
    }
    void render() {
        mark_saved();
        run(p_stv::f_06010460);
        expect_saved();
    }
};

TEST_F(DisplayListRender, records_are_drawn_in_list_order_by_their_state) {
    // The same record is listed twice and must be drawn twice. Four entries give three pairs, as
    // the one in state 4 leaves none.
    list({{kRecord, 3}, {kRecord + 0x60, 4}, {kRecord + 0xC0, 3}, {kRecord, 3}});
    render();
    EXPECT_EQ(g_drawn, (std::vector<std::pair<u32, u32>>{
                           {kFirstDraw, kRecord}, {kFirstDraw, kRecord + 0xC0}, {kFirstDraw, kRecord}}));
    EXPECT_EQ(count(), 4u) << "the renderer leaves the count";
    render();
    EXPECT_EQ(g_drawn.size(), 6u) << "a second render without a clear draws them again";
}

TEST_F(DisplayListRender, a_record_appended_while_drawing_is_drawn_in_the_same_pass) {
    // The state has to be set beforehand, since second_draw appends only the record's address.
    put8(kLateRecord + rq::sprite::kDrawState, 19);
    list({{kRecord, 19}, {kRecord + 0x60, 3}});
    render();
    EXPECT_EQ(g_drawn,
              (std::vector<std::pair<u32, u32>>{
                  {kSecondDraw, kRecord}, {kFirstDraw, kRecord + 0x60}, {kSecondDraw, kLateRecord}}));
    EXPECT_EQ(count(), 3u);
}

TEST_F(DisplayListRender, an_empty_list_calls_nothing) {
    list({});
    // Leaves a drawable record in entry 0, so a renderer that ignored the count of 0 would be
    // caught drawing it.
    put32(rq::kDisplayList, kRecord);
    put8(kRecord + rq::sprite::kDrawState, 3);
    render();
    EXPECT_TRUE(g_drawn.empty());
}

} // namespace
} // namespace stv_test
