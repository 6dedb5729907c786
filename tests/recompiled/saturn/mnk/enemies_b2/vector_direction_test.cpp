// The byte direction of a vector by octant.
#include "tests/recompiled/saturn/mnk/enemies_b2/motion_fixture.h"

namespace {
using namespace motion_test;

class VectorDirection : public MotionTest {
  protected:
    void SetUp() override {
        MotionTest::SetUp();
        // Low byte i / 2; a high byte that must not matter.
        for (u32 i = 0; i <= 64; ++i)
            put16(kArctangentTable + 2 * i, 0xA500 | (i / 2));
    }
    u32 direction(u32 x, u32 y) { return call(f_060355B8, x, y); }
};

// Directions run clockwise from 0 at negative y, 256 to the circle, returned as a sign-extended
// byte. The smaller size times 64 over the larger picks the entry: (3, 4) gives 48, whose low byte
// is 24, and the octant makes it 128 - 24 = 104.
TEST_F(VectorDirection, picks_the_octant_and_the_table_entry) {
    constexpr u32 k = 65536;
    struct Case {
        const char* name;
        i32 x, y;
        i32 result;
    } const cases[] = {
        {"negative y", 0, -5, 0},
        {"positive x", 5, 0, 64},
        {"positive y", 0, 5, -128},
        {"negative x", -5, 0, -64},
        {"diagonal up right", 5, -5, 64 - 32},
        {"diagonal down right", 5, 5, 64 + 32},
        {"diagonal down left", -5, 5, -64 - 32},
        {"diagonal up left", -5, -5, -64 + 32},
        {"almost straight up", 1, -1000, 0},
        {"almost straight right", 1000, 1, 64},
        {"x smaller, down right", 3, 4, 128 - 24},
        {"scaled by a whole factor", 3 * k, 4 * k, 128 - 24},
        {"y smaller, up right", 4, -3, 64 - 24},
        {"x smaller, up right", 3, -4, 24},
        {"x smaller, down left", -3, 4, -128 + 24},
        {"y smaller, down left", -4, 3, -64 - 24},
        {"y smaller, up left", -4, -3, -64 + 24},
        {"x smaller, up left", -3, -4, -24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(direction(u32(c.x), u32(c.y)), u32(c.result));
        EXPECT_EQ(get32(kRuntimeError), 0u);
    }
}

// The failed division does not stop the routine: it still returns 64, the value for straight along
// positive x, so callers get a usable direction.
TEST_F(VectorDirection, zero_vector_points_along_positive_x_and_records_the_division_error) {
    EXPECT_EQ(direction(0, 0), 64u);
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
}

// The 65 words take 130 bytes from kStack - 144, below the three saved longs at -12, -8 and -4.
TEST_F(VectorDirection, leaves_the_table_copy_on_the_stack_and_restores_the_saved_registers) {
    ctx.r[13] = 0x13131313;
    ctx.r[14] = 0x14141414;
    direction(7, -9);
    EXPECT_EQ(ctx.r[13], 0x13131313u);
    EXPECT_EQ(ctx.r[14], 0x14141414u);
    for (u32 i = 0; i <= 64; ++i)
        EXPECT_EQ(get16(kStack - 144 + 2 * i), 0xA500 | (i / 2)) << i;
    EXPECT_EQ(get32(kStack - 4), 0x14141414u);
    EXPECT_EQ(get32(kStack - 8), 0x13131313u);
    EXPECT_EQ(get32(kStack - 12), kReturn);
}

TEST_F(VectorDirection, mirrored_form_uses_only_the_entrys_low_byte) {
    // A low byte with its top bit set: the plain form adds the whole entry,
    // the mirrored form subtracts the sign-extended byte; both keep 8 bits.
    put16(kArctangentTable + 2 * 64, 0x0190);
    // Plain: 64 + 0x90 is 0xD0, or -48; the entry's high byte only adds 0x100, which is cut off.
    // Mirrored: 0x90 is -112, and 64 + 112 = 176 comes back as -80.
    EXPECT_EQ(direction(5, 5), exts8(64 + 0x90));
    EXPECT_EQ(direction(5, -5), exts8(64 - exts8(0x90)));
}

TEST_F(VectorDirection, polls_before_both_calls_outside_combat) {
    direction(3, 4);
    EXPECT_EQ(ticks(), 2);
}

} // namespace
