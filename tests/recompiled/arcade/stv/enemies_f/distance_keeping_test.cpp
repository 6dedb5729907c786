// Distance keeping: the nudges' sense and side tests, and the axis speeds'
// dead zone, side rules, error shaping, limit and sign result, with the
// library's divider, product and limit as the game's.
#include "tests/recompiled/arcade/stv/enemies_f/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kNeg = 0xFFFFFFFF;
constexpr u32 kNearer = p_stv::kit_entry::kNearerDistance;

class DistanceKeeping : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(kNearer, answering<kNearer>);
        stand_in(enemies_entry::kAimWord, answering<enemies_entry::kAimWord>);
        put32(kRecord + rec::kVelocityX, 0x5555);
        put32(kRecord + rec::kVelocityY, 0x6666);
    }
    // The measuring forms: distance, then aim, from the stand-ins.
    u32 measure(SH2Fn fn, u32 d, u32 a, u32 w, u32 g) {
        g_answers = {d, a};
        return run_kit(fn, kRecord, w, g);
    }
    u32 built(u32 v, u32 a, u32 r6, u32 d, u32 g, u32 f) {
        put32(kValue, v);
        return run_kit(f_06041B60, kValue, a, r6, d, {f, g});
    }
    u32 set_form(u32 v, u32 a, u32 r6, u32 d, u32 g) {
        put32(kValue, v);
        return run_kit(f_06041A1E, kValue, a, r6, d, {g});
    }
};

TEST_F(DistanceKeeping, NudgesPickTheirSense) {
    struct Case {
        SH2Fn fn;
        u32 field, d, r6, step, dir, want_delta, want_r0;
    } cases[] = {
        {f_06041CAC, rec::kVelocityX, 0x00500000, 80, 0x1999, 0x2000, 0, 0},
        {f_06041CAC, rec::kVelocityX, 0x004F0000, 80, 0x1999, 0x2000, u32(-0x1999), kNeg},
        {f_06041CAC, rec::kVelocityX, 0x004F0000, 80, 0x1999, 0xFFFFE000, 0x1999, 1},
        {f_06041CAC, rec::kVelocityX, 0x004F0000, 80, 0x1999, 0x8000, 0x1999, 1},   // 0x8000 not positive
        {f_06041CAC, rec::kVelocityX, 0x00510000, 80, 0x1999, 0, u32(-0x1999), kNeg},
        {f_06041CAC, rec::kVelocityX, 0x00510000, 80, u32(-0x1999), 0x1234, u32(-0x1999), 1},
        {f_06041CAC, rec::kVelocityX, 0xFFFF0001, 0x7777FFFF, 1, 0xABCD0001, 1, 1}, // reference -1.0
        {f_06041D3C, rec::kVelocityY, 0x00510000, 80, 0x1999, 0x4000, u32(-0x1999), kNeg},
        {f_06041D3C, rec::kVelocityY, 0x00510000, 80, 0x1999, 0x4001, 0x1999, 1},
        {f_06041D3C, rec::kVelocityY, 0x00510000, 80, 0x1999, 0xC000, u32(-0x1999), kNeg},
    };
    for (const Case& c : cases) {
        const u32 before = get32(kRecord + c.field);
        EXPECT_EQ(run_kit(c.fn, kRecord, c.d, c.r6, c.step, {c.dir}), c.want_r0) << std::hex << c.d << " " << c.dir;
        EXPECT_EQ(get32(kRecord + c.field) - before, c.want_delta) << std::hex << c.d << " " << c.dir;
        EXPECT_EQ(ctx.r[4], c.want_r0);
    }
    // Once made 16.16 when too near, twice otherwise.
    g_calls.clear();
    run_kit(f_06041CAC, kRecord, 0x004F0000, 80, 1, {0});
    EXPECT_EQ(calls_of(enemies_entry::kToFixed).size(), 1u);
    run_kit(f_06041CAC, kRecord, 0x00500000, 80, 1, {0});
    EXPECT_EQ(calls_of(enemies_entry::kToFixed).size(), 3u);
    // The velocity wraps.
    put32(kRecord + rec::kVelocityX, 0x7FFFFFFF);
    run_kit(f_06041CAC, kRecord, 0x00510000, 80, 1, {1});
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 0x80000000u);
}

TEST_F(DistanceKeeping, MeasuredFormsWorkedExamples) {
    EXPECT_EQ(measure(f_0604186E, 0x320000, 0x4000, 40, 0x8000), 1u);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 0x2000u);
    EXPECT_EQ(calls_of(kNearer)[0].r4, kRecord);
    EXPECT_EQ(calls_of(enemies_entry::kAimWord)[0].r4, kRecord);
    EXPECT_EQ(measure(f_0604186E, 0x320000, 0xFFFFC000, 40, 0x8000), kNeg);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), u32(-0x2000));
    EXPECT_EQ(measure(f_0604186E, 0x1E0000, 0x4000, 40, 0x8000), kNeg);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), u32(-0x8000));
    // Inside the dead zone: cleared, result 2.
    EXPECT_EQ(measure(f_0604186E, 0x291000, 0x4000, 40, 0x8000), 2u);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 0u);
    EXPECT_EQ(get32(kRecord + rec::kVelocityY), 0x6666u);
}

TEST_F(DistanceKeeping, MeasuredFormsSides) {
    struct Case {
        SH2Fn fn;
        u32 field, a, want_r0;
    } cases[] = {
        {f_0604186E, rec::kVelocityX, 0x100, 0},
        {f_0604186E, rec::kVelocityX, 0xFFFFFF00, 0},
        {f_0604186E, rec::kVelocityX, 0x200, 1},
        {f_06041960, rec::kVelocityY, 0x3F00, 0},
        {f_06041960, rec::kVelocityY, 0xFFFFBF00, 0},
        {f_06041960, rec::kVelocityY, 0x4100, 0},
        {f_06041960, rec::kVelocityY, 0x3E00, kNeg},
        {f_06041960, rec::kVelocityY, 0x4200, 1},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        EXPECT_EQ(measure(c.fn, 0x320000, c.a, 40, 0x8000), c.want_r0) << std::hex << c.a;
        if (c.want_r0 == 0) {
            EXPECT_EQ(get32(kRecord + c.field), 0u) << std::hex << c.a;
            EXPECT_TRUE(calls_of(enemies_entry::kMultiply).empty()) << std::hex << c.a;
        }
    }
    // The x form divides only for a side; the y form always, and is not limited.
    g_calls.clear();
    measure(f_0604186E, 0x320000, 0x100, 40, 0x8000);
    EXPECT_EQ(calls_of(enemies_entry::kDivide).size(), 1u); // the sign alone
    g_calls.clear();
    measure(f_06041960, 0x320000, 0x4000, 40, 0x8000);
    EXPECT_EQ(calls_of(enemies_entry::kDivide).size(), 2u);
    measure(f_06041960, 0x7FFF0000, 0x4200, 1, 0x10000);
    EXPECT_EQ(get32(kRecord + rec::kVelocityY), 0x7FFE0000u);
    measure(f_0604186E, 0x7FFF0000, 0x4200, 1, 0x10000);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 0x40000u);
    // A negative wanted distance reverses the push.
    measure(f_0604186E, 0x320000, 0x4000, 0xFFD8, 0x8000);
    EXPECT_TRUE(i32(get32(kRecord + rec::kVelocityX)) < 0);
}

TEST_F(DistanceKeeping, SetFormSidesAndFlooredProducts) {
    struct Case {
        u32 a, r6, want_r0;
    } cases[] = {
        {0, 32, 0}, {0xFFFF8000, 32, kNeg}, {0x10, 32, 1},
        {0x4000, 0xFFE0, 0}, {0xC000, 0xFFE0, 0}, {0x4001, 0xFFE0, 1}, {0x3FFF, 0xFFE0, kNeg},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set_form(0x1234, c.a, c.r6, 0x280000, 0x1999), c.want_r0) << std::hex << c.a << " " << c.r6;
    // g = 1.5 and q = -1 (the near error times 4 wraps to -4, over 4): the
    // floored product -2, negated for a negative side.
    EXPECT_EQ(set_form(0, 0x10, 4, 0xC003FFFF, 0x18000), kNeg);
    EXPECT_EQ(get32(kValue), u32(-2));
    EXPECT_EQ(set_form(0, 0xFFF0, 4, 0xC003FFFF, 0x18000), 1u);
    EXPECT_EQ(get32(kValue), 2u);
    // Dead zone: cleared, no decay.
    EXPECT_EQ(set_form(0x10000, 0x10, 32, 0x210000, 0x1999), 2u);
    EXPECT_EQ(get32(kValue), 0u);
}

TEST_F(DistanceKeeping, BuiltOnFormWorkedExamples) {
    constexpr u32 g = 0x1999;
    EXPECT_EQ(built(0xFFFFC000, 0x2000, 32, 0x280000, g, 4), kNeg);
    EXPECT_EQ(get32(kValue), u32(-0x3967));
    EXPECT_EQ(built(0x1000, 0x2000, 32, 0x140000, g, 4), kNeg);
    EXPECT_EQ(get32(kValue), u32(-0x1666));
    EXPECT_EQ(built(0x10000, 0x2000, 32, 0x210000, g, 4), 2u);
    EXPECT_EQ(get32(kValue), 0xE000u);
    EXPECT_EQ(built(0x7FFF, 0x2000, 32, 0x210000, g, 4), 2u);
    EXPECT_EQ(get32(kValue), 0u);
    EXPECT_EQ(built(0, 0x2000, 32, 0x220000, g, 4), 1u); // |E| = H lies outside
    EXPECT_EQ(get32(kValue), 0x199u);
    EXPECT_EQ(built(0, 0x2000, 32, 0x21FFFF, g, 4), 2u);
    // Negative decay.
    for (auto [v, want] : {std::pair{0xFFFF0000u, 0xFFFF2000u}, {0xFFFF8000u, 0xFFFF9000u}, {0xFFFF8001u, 0u}}) {
        built(v, 0x2000, 32, 0x200000, g, 4);
        EXPECT_EQ(get32(kValue), want) << std::hex << v;
    }
    // f = 1 leaves the near error as it is; no zero side on either axis.
    EXPECT_EQ(built(0, 0x2000, 32, 0x140000, 0x10000, 1), kNeg);
    EXPECT_EQ(get32(kValue), u32(-0x6000));
    EXPECT_EQ(built(0, 0, 32, 0x300000, 0x10000, 4), kNeg);
    EXPECT_EQ(built(0, 0x4000, 0xFFE0, 0x300000, 0x10000, 4), kNeg);
    // Limit and a large gain widening the dead zone.
    EXPECT_EQ(built(0x3FFFF, 0x10, 1, 0x100000, 0x10000, 4), 1u);
    EXPECT_EQ(get32(kValue), 0x40000u);
    EXPECT_EQ(built(0x123, 0x10, 32, 0x250000, 0x60000, 4), 2u);
}

TEST_F(DistanceKeeping, BuiltOnFormEdgeArguments) {
    // r6 = 0x8000: the y axis with wanted -32768 and the divisor -32768.
    g_calls.clear();
    built(0, 0x10, 0x8000, 0x100000, 0x10000, 4);
    EXPECT_EQ(calls_of(enemies_entry::kToFixed)[0].r4, 0xFFFF8000u);
    EXPECT_EQ(calls_of(enemies_entry::kDivide)[0].r5, 0xFFFF8000u);
    // A wanted distance of 0: every quotient 0, v kept apart from the limit.
    built(0x50000, 0x10, 0, 0x100000, 0x10000, 4);
    EXPECT_EQ(get32(kValue), 0x40000u);
    // MACL comes back although the factor is multiplied in it.
    ctx.macl = 0x0BADF00D;
    built(0, 0x10, 32, 0x100000, 0x10000, 7);
}

} // namespace
} // namespace kit_test
