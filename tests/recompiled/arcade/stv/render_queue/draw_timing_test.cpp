// The draw routines' poll points outside combat: one before every call and
// one at every loop's backward branch; blocks charge nothing there.
#include "tests/recompiled/arcade/stv/render_queue/draw_calls.h"

namespace stv_test {
namespace {

void divide_by_256(SH2Context& ctx) {
    ctx.r[0] = ctx.r[1] = u32(i32(ctx.r[1]) / 256);
    rts(ctx);
}

class DrawTiming : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        stand_in(rq::kRuntimeDivide, divide_by_256);
    }
    i32 ticks_of(SH2Fn fn) {
        ctx.poll_budget = kBudget;
        draw(fn);
        return ticks();
    }
};

TEST_F(DrawTiming, a_tick_per_call_and_per_loop_pass) {
    constexpr u32 kList = 0x06072000;
    struct Case {
        SH2Fn fn;
        std::initializer_list<u16> list;
        i32 ticks;
        const char* name;
    };
    // The sprite lists start with a part count, followed by six words for each part. Two parts
    // give 2 calls and 2 loop branches, so 4 ticks; a count of 0 gives none.
    const Case cases[] = {
        {p_stv::f_0600BEF8, {}, 1, "projection"},
        {p_stv::f_0600CFD2, {}, 1, "line"},
        {p_stv::f_0600D022, {}, 1, "polygon"},
        {p_stv::f_0600D0B0, {}, 1, "distorted sprite"},
        {p_stv::f_0600D33A, {}, 1, "corner sprite"},
        {p_stv::f_0600BF2C, {2, 1, 0, 2, 2, 0, 0, 1, 0, 2, 2, 0, 0}, 4, "normal sprites"},
        {p_stv::f_0600BF2C, {0}, 0, "no normal sprites"},
        {p_stv::f_0600BFD2, {2, 1, 0, 2, 2, 0, 0, 1, 0, 2, 2, 0, 0}, 4, "scaled sprites"},
        {p_stv::f_0600D398, {1, 1, 0, 2, 2, 0, 0}, 2, "turned sprites"},
        {p_stv::f_0600D14A, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}, 18, "outline"},
    };
    for (const Case& c : cases) {
        // An empty list means that the case sets no part list, while {0} has one word and is
        // stored as a list with no parts.
        if (c.list.size() != 0) parts(kList, c.list);
        EXPECT_EQ(ticks_of(c.fn), c.ticks) << c.name;
    }
}

TEST_F(DrawTiming, the_renderer_polls_around_each_record) {
    put32(rq::kDrawRoutineTable, 0x0600D01A);
    put32(rq::kDisplayList, kRecord);
    put32(rq::kDisplayList + 4, kRecord);
    put16(rq::kDisplayListCount, 2);
    ctx.poll_budget = kBudget;
    mark_saved();
    run(p_stv::f_06010460);
    expect_saved();
    // Two records give one call and one backward branch each, so 4 ticks even though the draw
    // routine is the empty one.
    EXPECT_EQ(ticks(), 4);
}

} // namespace
} // namespace stv_test
