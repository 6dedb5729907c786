// The software double multiply and the conversion to a 32-bit integer: the
// products and conversions the callers rely on, rounding ties, overflow,
// underflow, the invalid pattern, and the stack and registers on return.
#include <bit>
#include <cstring>

#include "tests/recompiled/arcade/stv/scene_objects/runtime_fixture.h"

namespace runtime_test {
namespace {

// The product is read back from this address as two words, high word first.
constexpr u32 kResult = 0x06032000;

// Both helpers take and return raw bit patterns, so the tests compare patterns and not values.
// This keeps -0.0 apart from 0.0 and lets a NaN be matched, which == on doubles cannot do.
class DoubleTest : public RuntimeTest {
  protected:
    // The callers' pattern: result pointer at r15, then both operands.
    u64 multiply(u64 x, u64 y) {
        mark_registers();
        // Five words are passed, and the routine itself must take them off: r15 starts 20 bytes
        // below kStack and has to be back at kStack on return.
        ctx.r[15] = kStack - 20;
        put32(kStack - 20, kResult);
        put32(kStack - 16, u32(x >> 32));
        put32(kStack - 12, u32(x));
        put32(kStack - 8, u32(y >> 32));
        put32(kStack - 4, u32(y));
        run(p_stv::f_06053CEC);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_kept(0, 14);
        return u64(get32(kResult)) << 32 | get32(kResult + 4);
    }
    u32 convert(u64 x) {
        mark_registers();
        ctx.r[15] = kStack - 8;
        put32(kStack - 8, u32(x >> 32));
        put32(kStack - 4, u32(x));
        run(p_stv::f_06053B68);
        EXPECT_EQ(ctx.r[15], kStack);
        // The kept range starts at r0 because the product comes back through memory. In convert it
        // starts at r1, since r0 carries the result.
        expect_kept(1, 14);
        return ctx.r[0];
    }
};

u64 bits(double d) {
    return std::bit_cast<u64>(d);
}

TEST_F(DoubleTest, products) {
    constexpr u64 kInf = 0x7FF0000000000000, kInvalid = 0x7FF0000000000001;
    struct Case {
        u64 x, y, product;
    };
    // The two 1.5 rows with low bits 1 and 3 are ties: 1.5 units goes up to 2 and 4.5 units goes
    // down to 4, both to the even pattern. 2^-1000 times 2^-50 is 2^-1050, a denormal with
    // 0x1000000 as its fraction, while 2^-1200 is too small and gives 0. A NaN operand is not
    // passed on but replaced by kInvalid.
    const Case cases[] = {
        {0x3FF8000000000000, 0x4000000000000000, 0x4008000000000000},
        {bits(-3.0), bits(0.5), 0xBFF8000000000000},
        {0x40F0000000000000, 0x3FE999999999999A, 0x40E999999999999A},
        {0x40F0000000000000, 0x3FE0F5C28F5C28F6, 0x40E0F5C28F5C28F6},
        {0x3FF8000000000000, 0x3FF0000000000001, 0x3FF8000000000002},
        {0x3FF8000000000000, 0x3FF0000000000003, 0x3FF8000000000004},
        {bits(-2.0), 0, 0x8000000000000000},
        {0x6974E718D7D7625A, 0x6974E718D7D7625A, kInf},
        {0xFFF0000000000000, bits(-3.0), kInf},
        {kInf, 1, kInf},
        {0x0170000000000000, 0x3CD0000000000000, 0x0000000001000000},
        {0x1A70000000000000, 0x1A70000000000000, 0},
        {0, kInf, kInvalid},
        {kInf, 0x8000000000000000, kInvalid},
        {0xFFF8000000000000, bits(1.0), kInvalid},
        {bits(1.0), 0xFFF8000000000000, kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x << " x " << c.y);
        EXPECT_EQ(multiply(c.x, c.y), c.product);
    }
    multiply(bits(-2.0), 0);
    EXPECT_EQ(ctx.t, 1u);
}

TEST_F(DoubleTest, products_match_host_arithmetic) {
    u64 seed = 0x243F6A8885A308D3;
    // The fixed seed makes each run test the same operand pairs.
    auto next = [&] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    for (int i = 0; i < 2000; i++) {
        const u64 x = next(), y = next();
        double a, b;
        std::memcpy(&a, &x, 8);
        std::memcpy(&b, &y, 8);
        // NaN operands are left out because the routine answers with its own invalid pattern,
        // which a host NaN need not match.
        if (a != a || b != b) continue;
        EXPECT_EQ(multiply(x, y), bits(a * b)) << std::hex << x << " x " << y;
    }
}

TEST_F(DoubleTest, conversions) {
    struct Case {
        u64 x;
        u32 r0;
    };
    // Fractions are cut towards zero, and large values keep their low 32 bits: 3000000000 stays
    // 0xB2D05E00, and 4294967301 is 2^32 + 5 and gives 5. 0x4520000000000001 is 2^83 + 2^31, so
    // just bit 31 is left; 2^84 leaves nothing.
    const Case cases[] = {
        {bits(-2.75), 0xFFFFFFFE},
        {bits(0.999), 0},
        {bits(-0.5), 0},
        {0x8000000000000000, 0},
        {1, 0},
        {bits(1.0), 1},
        {0x4130000080000000, 1048576},
        {0x40E999999999999A, 52428},
        {bits(34734.08), 34734},
        {bits(2147483647.9), 2147483647},
        {bits(-2147483648.0), 0x80000000},
        {bits(2147483648.0), 0x80000000},
        {bits(3000000000.0), 0xB2D05E00},
        {bits(-3000000000.0), 0x4D2FA200},
        {bits(4294967301.0), 5},
        {0x4520000000000001, 0x80000000},
        {0x4530000000000000, 0},
        {0x7FF0000000000000, 0},
        {0x7FF8000000000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x);
        EXPECT_EQ(convert(c.x), c.r0);
    }
    // T does not simply follow the sign: it is set for -2.75 and also for the positive 2^84, whose
    // result is 0.
    convert(bits(-2.75));
    EXPECT_EQ(ctx.t, 1u);
    convert(bits(0.5));
    EXPECT_EQ(ctx.t, 0u);
    convert(0x4530000000000000);
    EXPECT_EQ(ctx.t, 1u);
}

TEST_F(DoubleTest, timed_runs_give_the_same_results) {
    issue_tier();
    EXPECT_EQ(multiply(0x40F0000000000000, 0x3FE999999999999A), 0x40E999999999999Au);
    EXPECT_EQ(convert(0x40E999999999999A), 52428u);
    // A cycle count above 0 shows that the timed path really ran, so the equal results above are
    // its own.
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
}

} // namespace
} // namespace runtime_test
