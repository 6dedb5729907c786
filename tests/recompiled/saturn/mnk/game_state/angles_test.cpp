// Sines and cosines of 10-bit angles, directions of vectors, and the corners
// of a rotated rectangle.
#include "tests/recompiled/saturn/mnk/game_state/game_state_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;

// Each index gives a different value that fits in 16 bits, so a result shows which entry was read.
// The tests check indexing and sign, not real sines.
i32 table_word(u32 i) {
    return i32(i) * 37 - 9000;
} // made-up table contents
i32 arctangent(u32 i) {
    return i32(i / 8) + 3;
}

class AnglesTest : public GameStateTest {
  protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // Sines use entries 0 to 511, and cosines read 128 further on, so angle 0x1FF needs entry
        // 639, the last one filled.
        for (u32 i = 0; i < 640; i++)
            put16(kFineSineTable + 2 * i, u32(table_word(i)));
        for (u32 i = 0; i < 256; i++)
            put_bytes(kOctantArctangentTable + i, {u8(arctangent(i))});
        // Equal magnitudes give the ratio 7 * 256 / 7 = 256, one past the 256 table entries, so
        // this byte needs a known value.
        put_bytes(kOctantArctangentTable + 256, {0x21});
        // The run-time library's signed division: r1 / r0.
        stub<entry::kDivide>([](SH2Context& c) { c.r[0] = u32(i32(c.r[1]) / i32(c.r[0])); });
    }
    i32 call(SH2Fn fn, u32 r4, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        run(fn);
        return i32(ctx.r[0]);
    }
};

// The low nine bits index the table and bit 9 negates the value. For 0x5323 the low ten bits are
// 0x323: bit 9 is set, the index is 0x123, and the cosine adds 128 to it.
TEST_F(AnglesTest, sine_and_cosine_take_ten_bits_and_negate_the_upper_half) {
    struct Case {
        SH2Fn fn;
        u32 angle;
        i32 expected;
    };
    const Case cases[] = {
        {f_06011D68, 0, table_word(0)},
        {f_06011D68, 0x200, -table_word(0)},
        {f_06011D68, 0x3FF, -table_word(511)},
        {f_06011D68, 0x400, table_word(0)},
        {f_06011D68, 0xFFFFFFFF, -table_word(511)},
        {f_06011D68, 0x1FF, table_word(511)},
        {f_06011D8A, 0, table_word(128)},
        {f_06011D8A, 0x200, -table_word(128)},
        {f_06011D8A, 0x1FF, table_word(639)},
        {f_06011D8A, 0x5323, -table_word(0x123 + 128)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(c.fn, c.angle), c.expected) << std::hex << c.angle;
}

// A full turn is 256 steps. For (100, 50) the ratio is 50 * 256 / 100 = 128 and the table gives
// 19. Swapping the two magnitudes mirrors that about 32, to 64 - 19 = 45, and the signs then
// choose the half and direction: (-100, -50) gives 128 + 19 = 147.
TEST_F(AnglesTest, direction_folds_the_octant_by_the_signs) {
    const i32 t0 = arctangent(0);
    struct Case {
        u32 a, b;
        i32 expected;
    };
    const Case cases[] = {
        {0, 0, 64},
        {0x10000, 0, 64}, // only the low 16 bits count
        {0, 5, 64 + t0},
        {0, u32(-5), 192 - t0},
        {5, 0, 256 - t0},
        {u32(-5), 0, 128 + t0},
        {u32(-32768), 1, 128 - t0},
        {100, 50, arctangent(128)},
        {50, 100, 64 - arctangent(128)},
        {u32(-100), u32(-50), 256 - (128 - arctangent(128))},
        {7, 7, 0x21}, // equal magnitudes read the byte after the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(f_06011DAC, c.a, c.b), c.expected) << i32(c.a) << "," << i32(c.b);
    EXPECT_EQ(count(entry::kDivide), std::size(cases) - 2); // never for the zero vector
}

// The smaller magnitude is scaled by 256 before dividing, which keeps the ratio within 0 to 256:
// here 2560 / 40 = 64. Signs are removed first.
TEST_F(AnglesTest, direction_divides_the_smaller_magnitude_by_the_larger) {
    call(f_06011DAC, u32(-40), 10);
    ASSERT_EQ(count(entry::kDivide), 1u);
    const Call d = calls_to(entry::kDivide)[0];
    EXPECT_EQ(d.r1, 10u * 256);
    EXPECT_EQ(d.r0, 40u);
}

class CornersTest : public AnglesTest {
  protected:
    static constexpr u32 kOut = 0x06020000;
    // The first four arguments go in registers and the other five in 20 bytes of stack, which the
    // caller releases. The result is four x, y pairs of signed halfwords.
    std::vector<i16> corners(u32 px, u32 py, u32 s, u32 c, u32 cu, u32 cv, u32 hu, u32 hv) {
        ctx.r[4] = px;
        ctx.r[5] = py;
        ctx.r[6] = s;
        ctx.r[7] = c;
        ctx.r[15] -= 20;
        const u32 args[] = {cu, cv, hu, hv, kOut};
        for (u32 k = 0; k < 5; k++)
            put32(ctx.r[15] + 4 * k, args[k]);
        run(f_06011F48);
        ctx.r[15] += 20;
        std::vector<i16> out;
        for (u16 w : words_at(kOut, 8))
            out.push_back(i16(w));
        return out;
    }
};

// Corners come out in the order (-hu, -hv), (+hu, -hv), (+hu, +hv), (-hu, +hv). The centre offset
// is added before turning: 100 + 3 - 8 = 95 and 50 - 2 - 4 = 44.
TEST_F(CornersTest, unrotated_rectangle_is_its_centre_plus_and_minus_the_half_sizes) {
    EXPECT_EQ(corners(100, 50, 0, 0x10000, 0, 0, 8, 4), (std::vector<i16>{92, 46, 108, 46, 108, 54, 92, 54}));
    EXPECT_EQ(corners(100, 50, 0, 0x10000, 3, u32(-2), 8, 4),
              (std::vector<i16>{95, 44, 111, 44, 111, 52, 95, 52}));
}

// The first corner has u = -8 and v = -4, so the quarter turn puts it at x = 4, y = -8.
TEST_F(CornersTest, quarter_turn_and_rounding_toward_minus_infinity) {
    // s = 1, c = 0: x = px - v, y = py + u.
    EXPECT_EQ(corners(0, 0, 0x10000, 0, 0, 0, 8, 4), (std::vector<i16>{4, -8, 4, 8, -4, 8, -4, -8}));
    // Half scale: -0.5 lands one unit left of the pivot, +0.5 on it.
    EXPECT_EQ(corners(10, 10, 0, 0x8000, 0, 0, 1, 1), (std::vector<i16>{9, 9, 10, 9, 10, 10, 9, 10}));
}

} // namespace
