// Moves: the adders' wrapping sums and untouched fields, velocities and
// pushes from the direction tables, and the screen and play-area tests.
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace {
using namespace helpers_test;
using namespace helper_slot;

class Moves : public HelperTest {};

// x goes past the signed limit, 0x7FFF0000 + 0x20000 = 0x80010000, and must wrap. Two of the
// routines also add the extras, giving y = 3 + 2 + 20 = 25 (0x19), and the last two leave z at
// 4.0. The marker after the extra y must not reach z, which stays at 7.0 where z moves.
TEST_F(Moves, adders_wrap_and_leave_the_other_fields) {
    struct Case {
        SH2Fn fn;
        u32 x, y, z;
    };
    const Case cases[] = {
        {f_06016330, 0x80010000, 0x00050000, 0x00070000},
        {f_06016378, 0x800B0000, 0x00190000, 0x00070000},
        {f_060163C2, 0x80010000, 0x00050000, 0x00040000},
        {f_060163D8, 0x800B0000, 0x00190000, 0x00040000},
    };
    for (const Case& c : cases) {
        put_vec(kSlot + kX, 0x7FFF0000, 0x00030000, 0x00040000);
        put_vec(kSlot + kVelocityX, 0x00020000, 0x00020000, 0x00030000);
        put_vec(kSlot + kExtraX, 0x000A0000, 0x00140000, 0x12345678);
        call(c.fn, kSlot);
        EXPECT_EQ(get32(kSlot + kX), c.x);
        EXPECT_EQ(get32(kSlot + kY), c.y);
        EXPECT_EQ(get32(kSlot + kZ), c.z);
    }
    // The first routine leaves the record's z step at 3, and the second adds 0x30000 to it.
    put_vec(kRecord + helper_record::kStepX, 1, 2, 3);
    call(f_060163FA, kRecord);
    EXPECT_EQ(get32(kRecord + helper_record::kStepZ), 3u);
    call(f_060163A4, kRecord);
    EXPECT_EQ(get32(kRecord + helper_record::kStepZ), 3u + 0x00030000);
    EXPECT_EQ(ctx.r[0], 68u);
}

// The high byte of the direction's low 16 bits selects the table entry, so 0x0100 and 0x01FF both
// use entry 1. The velocity is speed times the entry, with y negated: 2 * 0x30 = 0x60 and -(2 *
// 0x50) = -0xA0. Speed is signed, so 0xFFFF is -1 and reverses both axes.
TEST_F(Moves, velocities_and_pushes_from_the_direction_tables) {
    put_direction(1, 0x0030, 0x0050);
    put_direction(0x80, 0xFF00, 0x0010);
    struct Case {
        u32 direction;
        u32 speed;
        u32 vx, vy;
    };
    const Case cases[] = {
        {0x0100, 2, 0x60, u32(-0xA0)},           {0x01FF, 2, 0x60, u32(-0xA0)},
        {0xFFFF8000, 1, 0xFFFFFF00, u32(-0x10)}, {0x0100, 0, 0, 0},
        {0x0100, 0xFFFF, u32(-0x30), 0x50},
    };
    for (const Case& c : cases) {
        put16(kSlot + kSpeed, c.speed);
        call(f_06016448, kSlot, c.direction);
        EXPECT_EQ(get32(kSlot + kVelocityX), c.vx) << std::hex << c.direction;
        EXPECT_EQ(get32(kSlot + kVelocityY), c.vy);
    }
    // Length / 256 along a byte direction.
    for (auto [length, x, y] :
         {std::tuple{255u, 0u, 0u}, {u32(-1), u32(-0x30), 0x50u}, {0x200u, 0x60u, u32(-0xA0)}}) {
        // The length is shifted right by 8 before it is used: 255 gives 0, 0x200 gives 2, and -1
        // stays -1 because the shift floors.
        call(f_06016476, kVecA, 0x101, length);
        EXPECT_EQ(get32(kVecA), x);
        EXPECT_EQ(get32(kVecA + 4), y);
    }
    // A push by the low 16 bits of r6.
    put_vec(kVecA, 0x1000, 0x1000);
    call(f_06016520, kVecA, 0x0100, 0x00010000);
    EXPECT_EQ(get32(kVecA), 0x1000u);
    // 0xFFFF is taken as -1, so the push runs backwards: x loses 0x30 and y gains 0x50.
    call(f_06016520, kVecA, 0x0100, 0x0000FFFF);
    EXPECT_EQ(get32(kVecA), 0x1000u - 0x30);
    EXPECT_EQ(get32(kVecA + 4), 0x1000u + 0x50);
}

// With sine and cosine both 1 the products are too small to survive the shift. x falls to 0, but y
// is negated first and then shifted, and -1 floors to -1 instead of 0.
TEST_F(Moves, thousand_step_velocity_floors_the_negated_y) {
    // Static, since a lambda without captures can reach nothing of the test's locals otherwise.
    static u32 sine = 1;
    stand_in(helper_callee::kSine1024, [](SH2Context& c) {
        c.r[0] = sine;
        rts(c);
    });
    stand_in(helper_callee::kCosine1024, [](SH2Context& c) {
        c.r[0] = sine;
        rts(c);
    });
    put16(kSlot + kSpeed, 1);
    call(f_060164B2, kSlot);
    EXPECT_EQ(get32(kSlot + kVelocityX), 0u);
    EXPECT_EQ(get32(kSlot + kVelocityY), 0xFFFFFFFFu);
    EXPECT_EQ(ctx.r[14], made_up_register(14));
}

class Bounds : public HelperTest {
  protected:
    void SetUp() override {
        HelperTest::SetUp();
        // Half the screen is 176 by 112, and the play area runs from -16.0 to 16.0 on both axes.
        put32(kScreenWidth, 352);
        put32(kScreenHeight, 224);
        put32(kPlayBounds, u32(-0x100000));
        put32(kPlayYMin, u32(-0x100000));
        put32(kPlayXMax, 0x100000);
        put32(kPlayYMax, 0x100000);
    }
    u32 screen(SH2Fn fn, u32 half, u32 scale, u32 x, u32 y) {
        put_bytes(kSlot + kHalfSize, {u8(half)});
        put16(kSlot + kPerspectiveScale, scale);
        put16(kSlot + kScreenX, x);
        put16(kSlot + kScreenY, y);
        return call(fn, kSlot);
    }
};

// The limit is half the screen plus the half size times the scale, where 0x100 is 1.0, and a point
// on the limit is outside. A half size of 8 at 2.0 gives 176 + 16 = 192, so 191 is in and 192 out.
// A scale of -1.0 narrows the limit to 168.
TEST_F(Bounds, perspective_test_is_outside_at_the_limit) {
    struct Case {
        u32 half, scale, x, y, r0;
    };
    const Case cases[] = {
        {0, 0x100, 175, 0, 0},
        {0, 0x100, 176, 0, 0xFFFFFFFF},
        {0, 0x100, u32(-176), 0, 0xFFFFFFFF},
        {8, 0x200, 191, 0, 0},
        {8, 0x200, 192, 0, 0xFFFFFFFF},
        {8, 0, 175, 0, 0},
        {8, u32(-0x100), 168, 0, 0xFFFFFFFF},
        {0, 0x100, 0, 112, 0xFFFFFFFF},
        {0, 0x100, 0x8000, 0, 0xFFFFFFFF},
    };
    // Five of the nine cases are off in x and need one absolute value, the other four need two: 5
    // + 8 = 13, the count checked below.
    for (const Case& c : cases)
        EXPECT_EQ(screen(f_060165E4, c.half, c.scale, c.x, c.y), c.r0) << c.half << " " << c.x;
    EXPECT_EQ(ctx.macl, 0u);
    // Off in x: y is never looked at.
    EXPECT_EQ(calls()[helper_callee::kAbsolute], 13);
}

// A lock answer of -1 keeps an object beyond the edge; 0 and 1 both let it count as off. The
// fourth call is on the screen and never asks, which leaves three questions.
TEST_F(Bounds, web_lock_keeps_an_off_screen_object_on_screen) {
    static u32 lock;
    static int asked;
    asked = 0;
    stand_in(helper_callee::kWebLock, [](SH2Context& c) {
        asked++;
        EXPECT_EQ(c.r[4], kSlot);
        c.r[0] = lock;
        rts(c);
    });
    lock = 0xFFFFFFFF;
    EXPECT_EQ(screen(f_06016666, 0, 0x100, 300, 0), 0u);
    lock = 0;
    EXPECT_EQ(screen(f_06016666, 0, 0x100, 300, 0), 0xFFFFFFFFu);
    lock = 1;
    EXPECT_EQ(screen(f_06016666, 0, 0x100, 0, 300), 0xFFFFFFFFu);
    EXPECT_EQ(screen(f_06016666, 0, 0x100, 0, 0), 0u);
    EXPECT_EQ(asked, 3);
}

// The limit is 112 + 8 = 120 and the fraction is dropped, so 119 with a fraction of 0xFFFF is
// still inside.
TEST_F(Bounds, plane_screen_test_uses_the_whole_parts) {
    put_bytes(kSlot + kHalfSize, {8});
    for (auto [y, r0] : {std::pair{119, 0u}, {-119, 0u}, {120, 0xFFFFFFFFu}, {-120, 0xFFFFFFFFu}}) {
        put32(kSlot + kX, 0x0000FFFF);
        put32(kSlot + kY, u32(y) << 16 | 0xFFFF);
        EXPECT_EQ(call(f_06016596, kSlot), r0) << y;
    }
}

// A velocity of zero or more is tested against the maximum, a negative one against the minimum. An
// object beyond the far bound but moving back, such as x = 0x200000 with velocity -1, is therefore
// kept. The bound itself counts as inside, unlike the screen limits.
TEST_F(Bounds, play_area_looks_only_at_the_bound_moved_toward) {
    struct Case {
        u32 x, vx, y, vy, r0;
    };
    const Case cases[] = {
        {0x100000, 0, 0, 0, 0},
        {0x100001, 0, 0, 0, 0xFFFFFFFF},
        {u32(-0x200000), 0, 0, 0, 0},
        {u32(-0x100001), u32(-1), 0, 0, 0xFFFFFFFF},
        {0x200000, u32(-1), 0, 0, 0},
        {0, 0, 0x100001, 5, 0xFFFFFFFF},
        {0, 0, u32(-0x100001), u32(-5), 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        put32(kSlot + kX, c.x);
        put32(kSlot + kVelocityX, c.vx);
        put32(kSlot + kY, c.y);
        put32(kSlot + kVelocityY, c.vy);
        EXPECT_EQ(call(f_06016548, kSlot), c.r0) << std::hex << c.x << " " << c.y;
    }
}

} // namespace
