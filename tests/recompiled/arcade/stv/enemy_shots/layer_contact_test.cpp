// Contact with the background layers, and the direction between two points.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// A page of 32 by 32 two-byte cells takes 0x800 bytes, so the two pages lie side by side without
// overlapping.
constexpr u32 kPage = 0x06036000;
constexpr u32 kPage2 = 0x06036800;

// The dividend is widened to 64 bits before it is scaled: fx(1) by fx(2) gives 0x8000. A divisor
// of 0 gives the largest positive value.
void fixed_divide(SH2Context& c) {
    log_call(rq::kFixedDivide, c);
    c.r[0] = c.r[5] == 0 ? 0x7FFFFFFF : u32((i64(i32(c.r[4])) * 65536) / i32(c.r[5]));
    rts(c);
}
// With a divisor of 0 the error word is written and r0 keeps that 0, which the caller then takes
// as the result. The operands are widened so that the lowest i32 divided by -1 cannot overflow.
template <u32 A, bool Rem> void runtime(SH2Context& c) {
    log_call(A, c);
    if (c.r[0] == 0) {
        put32(p_stv::kRuntimeErrorWord, 0x44E);
    } else {
        const i64 a = i32(c.r[1]), b = i32(c.r[0]);
        c.r[0] = u32(Rem ? a % b : a / b);
    }
    rts(c);
}
void direction(SH2Context& c) {
    log_call(callee::kDirectionOf, c);
    c.r[0] = 0xFFFFFFC0;
    rts(c);
}

class LayerTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        // These must follow HitTest::SetUp, which has already put its own divide at
        // kRuntimeDivide.
        stand_in(rq::kFixedDivide, fixed_divide);
        stand_in(callee::kRemainder, runtime<callee::kRemainder, true>);
        stand_in(rq::kRuntimeDivide, runtime<rq::kRuntimeDivide, false>);
        stand_in(callee::kDirectionOf, direction);
        for (u32 i = 0; i < 2; i++)
            layer_entry(i, i == 0 ? kPage : kPage2);
        // The point (20, 40) falls on row 2, column 1, the cell that several tests fill.
        place(kObject, fx(20), fx(40), 0, 0);
    }
    // A one-page layer mapping object coordinates one to one.
    static u32 entry(u32 i) { return kLinkedEntryTable + layer::kEntrySize * i; }
    void layer_entry(u32 i, u32 page) {
        const u32 e = entry(i);
        put16(e + layer::kFlags, layer::kInUse);
        put16(e + layer::kPagesWide, 1);
        put16(e + layer::kPagesHigh, 1);
        put16(e + layer::kPagesPerRow, 1);
        put_vec(e + layer::kX, 0, 0, 0);
        put32(e + layer::kScale, 0x01000000);
        put32(e + layer::kPages, page);
        put32(e + layer::kHalfWidth, fx(256));
        put32(e + layer::kHalfHeight, fx(256));
        put32(e + layer::kHalfDepth, fx(10));
        put32(e + layer::kWrapWidth, layer::kPageSpan);
        put32(e + layer::kWrapHeight, layer::kPageSpan);
    }
    // Cells run along rows of 32: row 2, column 1 is cell 65, at byte 130 of the page.
    static void cell(u32 page, u32 row, u32 column, u16 v) { put16(page + 2 * (row * 32 + column), v); }
};

// Both routines answer 0 for contact and 0xFFFFFFFF for none. The first passes over a layer not in
// use, while the second asks layer 0 regardless and answers 1 for a negative depth. The limits are
// exclusive: depth 10 against a half depth of 10 is already outside.
TEST_F(LayerTest, contact_by_cell_depth_and_window) {
    struct Case {
        const char* what;
        u16 cell_value;
        u32 flags, half_depth, z, half_width;
        u32 all_layers, layer0;
    } cases[] = {
        {"contact", 1, 0x8000, fx(10), 0, fx(256), 0, 0},
        {"empty cell", 0, 0x8000, fx(10), 0, fx(256), 0xFFFFFFFF, 0xFFFFFFFF},
        {"0x8000 is contact", 0x8000, 0x8000, fx(10), 0, fx(256), 0, 0},
        {"not in use: layer 0 still asked", 1, 0x7FFF, fx(10), 0, fx(256), 0xFFFFFFFF, 0},
        {"half depth 0", 1, 0x8000, 0, 0, fx(256), 0xFFFFFFFF, 0xFFFFFFFF},
        {"depth at the half range", 1, 0x8000, fx(10), fx(10), fx(256), 0xFFFFFFFF, 0xFFFFFFFF},
        {"negative depth", 1, 0x8000, fx(10), u32(fx(-1)), fx(256), 0, 1},
        {"window at its half width", 1, 0x8000, fx(10), 0, fx(20), 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        // Restores the layers and the object, so that a case does not inherit the fields changed
        // by the one before.
        SetUp();
        put16(entry(1) + layer::kFlags, 0); // only layer 0 takes part
        cell(kPage, 2, 1, c.cell_value);
        put16(entry(0) + layer::kFlags, c.flags);
        put32(entry(0) + layer::kHalfDepth, c.half_depth);
        put32(entry(0) + layer::kHalfWidth, c.half_width);
        put32(kObject + slot::kX + 8, c.z);
        EXPECT_EQ(call(f_06026BD0, kObject), c.all_layers) << c.what;
        EXPECT_EQ(call(f_06026D5C, kObject), c.layer0) << c.what;
    }
}

// An empty cell in a layer that covers the object ends the search, even though layer 1 has a
// filled cell there. Once layer 0 is 50 away in depth, beyond its half depth of 10, layer 1 gets
// to answer.
TEST_F(LayerTest, the_first_covering_layer_decides) {
    cell(kPage2, 2, 1, 1);
    EXPECT_EQ(call(f_06026BD0, kObject), 0xFFFFFFFFu); // layer 0 empty there
    put32(entry(0) + layer::kZ, fx(50));
    EXPECT_EQ(call(f_06026BD0, kObject), 0u); // layer 0 does not cover the depth
}

TEST_F(LayerTest, negative_coordinates_climb_by_512_raw_units_a_page) {
    place(kObject, u32(fx(-1)), fx(40), 0, 0);
    cell(kPage, 2, 0, 1);
    EXPECT_EQ(call(f_06026BD0, kObject), 0u);
    // 128 steps of 512 raw units lift -1.0 to 0, each a branch back.
    EXPECT_GE(ticks(), 128);
    // A page count of 0 leaves the coordinate where it is: out of the window.
    put16(entry(0) + layer::kPagesWide, 0);
    // -1.0 is outside a half width of 0.5 while a lifted 0 would be inside, so the missing contact
    // shows that the coordinate stayed negative.
    put32(entry(0) + layer::kHalfWidth, fx(0.5));
    EXPECT_EQ(call(f_06026BD0, kObject), 0xFFFFFFFFu);
}

TEST_F(LayerTest, a_zero_wrap_width_records_the_division_error) {
    put32(entry(0) + layer::kWrapWidth, 0);
    // Cleared first, so that the value checked below can come from nothing but this call.
    put32(p_stv::kRuntimeErrorWord, 0);
    cell(kPage, 2, 0, 1); // the coordinate goes on as the remainder's 0
    EXPECT_EQ(call(f_06026BD0, kObject), 0u);
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0x44Eu);
}

// Both points lie on the stack, the first on top and the second 12 bytes above it. The direction
// routine gets second minus first: x is 4 - 1 = 3 and y is -6 - 2 = -8.
TEST_F(LayerTest, point_direction_from_the_stack) {
    const u32 sp = kStack - 24;
    put_vec(sp, fx(1), fx(2), fx(3));
    put_vec(sp + 12, fx(4), fx(-6), fx(3));
    ctx.r[15] = sp;
    ctx.pr = kReturn;
    mark_saved();
    f_06026B8C(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[15], sp);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFC0u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r4, fx(3));
    EXPECT_EQ(g_calls[0].r5, fx(-8));
}

} // namespace
} // namespace stv_test
