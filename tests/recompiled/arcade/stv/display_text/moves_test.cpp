// Moves by velocity and the vectors made from directions.
#include "tests/recompiled/arcade/stv/display_text/library_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

class Moves : public LibraryTest {
  protected:
    // The x position starts at the largest positive long, so adding the velocity of 1 gives
    // 0x80000000 and shows that the sum wraps without clamping.
    void SetUp() override {
        LibraryTest::SetUp();
        put3(kSlot + ls::kX, 0x7FFFFFFF, 0x100000, 0x200000);
        put3(kSlot + ls::kVelocityX, 1, 0x10000, 0x30000);
        put3(kSlot + ls::kOffsetX, 0x1000, 0x2000, 0x3000);
        // No expected z includes 0x12345678. A move that added a third extra value would miss
        // 0x230000, which is 0x200000 plus the velocity 0x30000 alone.
        put3(kSlot + ls::kExtraX, 0x10000, 0x20000, 0x12345678);
    }
};

TEST_F(Moves, each_move_adds_its_fields_and_no_other) {
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 on;
        std::array<u32, 3> position, offset;
    };
    const std::array<u32, 3> start{0x7FFFFFFF, 0x100000, 0x200000}, offset{0x1000, 0x2000, 0x3000};
    // With both velocities y becomes 0x100000 + 0x10000 + 0x20000 = 0x130000. The two offset moves
    // are called on kRecord, but their result is read in kSlot, where the position must stay at
    // start.
    const Case cases[] = {
        {"velocity", f_06014380, kSlot, {0x80000000, 0x110000, 0x230000}, offset},
        {"velocity and extra velocity", f_060143C8, kSlot, {0x80010000, 0x130000, 0x230000}, offset},
        {"offsets by velocity", f_060143F4, kRecord, start, {0x1001, 0x12000, 0x33000}},
        {"x and y by velocity", f_06014412, kSlot, {0x80000000, 0x110000, 0x200000}, offset},
        {"x and y with extra velocity", f_06014428, kSlot, {0x80010000, 0x130000, 0x200000}, offset},
        {"offsets x and y", f_0601444A, kRecord, start, {0x1001, 0x12000, 0x3000}},
    };
    for (const Case& c : cases) {
        // The moves add in place, so the fields are set again for each case; otherwise the sums
        // would pile up from row to row.
        SetUp();
        call_on(c.fn, c.on);
        EXPECT_EQ(get3(kSlot + ls::kX), c.position) << c.what;
        EXPECT_EQ(get3(kSlot + ls::kOffsetX), c.offset) << c.what;
        EXPECT_EQ(get3(kSlot + ls::kVelocityX), (std::array<u32, 3>{1, 0x10000, 0x30000})) << c.what;
        EXPECT_EQ(get32(kSlot + ls::kExtraX), 0x10000u) << c.what;
    }
}

TEST_F(Moves, a_heading_selects_its_high_byte) {
    put_direction(0x12, 0x0003, 0x0002);
    put_direction(0x80, 0xFFFF, 0x0005);
    struct Case {
        u32 heading, speed;
        u32 x, y;
    };
    // x is the table x times the speed and y the negated table y times the speed: 3 * 0x100 =
    // 0x300 and -(2 * 0x100) = 0xFFFFFE00. The speed word is signed: 0xFF00 is -0x100 and turns
    // both results round.
    const Case cases[] = {
        {0x1200, 0x100, 0x300, 0xFFFFFE00},
        {0x12FF, 0x100, 0x300, 0xFFFFFE00},
        {0xFFFF12FF, 0x100, 0x300, 0xFFFFFE00},
        {0x8000, 0x10, 0xFFFFFFF0, 0xFFFFFFB0},
        {0x1200, 0, 0, 0},
        {0x1200, 0xFF00, 0xFFFFFD00, 0x200},
    };
    for (const Case& c : cases) {
        put16(kSlot + ls::kSpeed, c.speed);
        ctx.r[5] = c.heading;
        call_on(f_06014498, kSlot);
        EXPECT_EQ(get32(kSlot + ls::kVelocityX), c.x) << std::hex << c.heading;
        EXPECT_EQ(get32(kSlot + ls::kVelocityY), c.y) << std::hex << c.heading;
    }
}

TEST_F(Moves, a_length_vector_cuts_the_length_to_whole_256ths) {
    put_direction(0x40, 0x0007, 0xFFFD);
    constexpr u32 kVector = 0x06072000;
    struct Case {
        u32 length;
        u32 x, y;
    };
    // The cut rounds down, not towards zero: 0xFFFFFFFF becomes -1, so x = 7 * -1 and y = -(-3 *
    // -1) = -3. For 0x30000 the factor is 0x300, giving 7 * 0x300 = 0x1500.
    const Case cases[] = {
        {0, 0, 0},
        {0xFF, 0, 0},
        {0xFFFFFFFF, 0xFFFFFFF9, 0xFFFFFFFD},
        {0xFFFFFF00, 0xFFFFFFF9, 0xFFFFFFFD},
        {0x30000, 0x1500, 0x900},
    };
    for (const Case& c : cases) {
        // Here the low byte 0x40 picks the direction and the 1 above it is ignored, unlike the
        // headings, which use their high byte.
        ctx.r[5] = 0x0140;
        ctx.r[6] = c.length;
        call_on(f_060144C6, kVector);
        EXPECT_EQ(get32(kVector), c.x) << std::hex << c.length;
        EXPECT_EQ(get32(kVector + 4), c.y) << std::hex << c.length;
    }
}

template <u32 Value> void angle_value(SH2Context& ctx) {
    g_calls.push_back({0x060117AC, ctx.r[4], 0, 0, 0});
    ctx.r[0] = Value;
    rts(ctx);
}

TEST_F(Moves, the_angle_velocity_rounds_the_negated_product_down) {
    struct Case {
        u32 sine, cosine, speed;
        u32 x, y;
    };
    // Products are divided by 64, rounding down: 0x40 * 0x10 = 0x400 gives 0x10. For y the sign
    // changes first, so 1 * 1 becomes -1 and rounds to -1; dividing before negating would give 0.
    const Case cases[] = {
        {1, 1, 1, 0, 0xFFFFFFFF},
        {0xFFFF, 0xFFFF, 1, 0xFFFFFFFF, 0},
        {0x40, 0x80, 0x10, 0x10, 0xFFFFFFE0},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kSlot + ls::kHeading, 0x0123);
        put16(kSlot + ls::kSpeed, c.speed);
        // The lambdas capture nothing, so the case's values reach them through guest memory at
        // 0x06073000 and 0x06073004. They ignore the angle, so the heading has no effect on the
        // result.
        stand_in(0x060117AC, [](SH2Context& x) {
            x.r[0] = ld32(0x06073000);
            rts(x);
        });
        stand_in(0x060117CE, [](SH2Context& x) {
            x.r[0] = ld32(0x06073004);
            rts(x);
        });
        put32(0x06073000, u32(i32(i16(c.sine))));
        put32(0x06073004, u32(i32(i16(c.cosine))));
        call_on(f_06014502, kSlot);
        EXPECT_EQ(get32(kSlot + ls::kVelocityX), c.x) << c.sine;
        EXPECT_EQ(get32(kSlot + ls::kVelocityY), c.y) << c.sine;
    }
}

TEST_F(Moves, a_step_along_a_heading_takes_the_low_half_of_the_length) {
    put_direction(0x12, 0x0003, 0x0002);
    constexpr u32 kPoint = 0x06072000;
    struct Case {
        u32 length;
        u32 x, y;
    };
    // Only the low word counts, and it is signed: 0x00010002 steps by 2, to 0x1000 + 3 * 2 and
    // 0x2000 - 2 * 2, while 0xFFFF steps by -1.
    const Case cases[] = {{0x00010002, 0x1006, 0x1FFC}, {0x0000FFFF, 0xFFD, 0x2002}};
    for (const Case& c : cases) {
        put32(kPoint, 0x1000);
        put32(kPoint + 4, 0x2000);
        ctx.r[5] = 0x12AB;
        ctx.r[6] = c.length;
        call_on(f_06014570, kPoint);
        EXPECT_EQ(get32(kPoint), c.x);
        EXPECT_EQ(get32(kPoint + 4), c.y);
    }
}

} // namespace
} // namespace stv_test
