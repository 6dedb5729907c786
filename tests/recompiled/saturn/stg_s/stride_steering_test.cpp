// The stepping turret's stride steering: the random step and its bands, the
// timed dip, the travel band stop and the sign (0 through the division's
// zero-divisor path).
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kErrorWord = 0x060D84C4;

class StrideTest : public StgSTest {
  protected:
    void turret(u16 mode, i16 steering, u16 dip_state = 0, u16 clock = 0) {
        put16(kSlot + 112, mode);
        put16(kSlot + 126, u16(steering));
        put16(kSlot + 116, dip_state);
        put16(kSlot + 92, clock);
        put32(kSlot + 56, fx(0));
        put32(kSlot + 80, fx(100));
        put32(kSlot + 76, fx(200));
    }
    i32 steering() const { return i16(get16(kSlot + 126)); }
    i32 sign() const { return i16(get16(kSlot + 128)); }
};

TEST_F(StrideTest, random_steps_by_band) {
    // Seeds whose first draw lands in each range: found by the generator.
    const auto seed_for = [](auto pick) {
        for (u32 seed = 1;; seed += 0x01010101) {
            u32 s = seed;
            if (pick(next_random(s))) return seed;
        }
    };
    struct Case {
        const char* name;
        u16 direction;
        i16 steering;
        bool (*pick)(u32);
        i32 after;
    } const cases[] = {
        {"ahead, up step floored", 0x1000, 0, [](u32 r) { return r > 0xAAAAAAAAu; }, -64},
        {"ahead, down step", 0x1000, -64, [](u32 r) { return r > 0x44444444u && r <= 0xAAAAAAAAu; }, -128},
        {"ahead, limited", 0x1000, -192, [](u32 r) { return r > 0x44444444u && r <= 0xAAAAAAAAu; }, -192},
        {"ahead, unchanged", 0x3FFF, -128, [](u32 r) { return r <= 0x44444444u; }, -128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 seed = seed_for(c.pick);
        put32(kRandomSeed, seed);
        turret(0x0010, c.steering);
        ctx.r[5] = c.direction;
        run(p_stg_s::f_060E68B0);
        u32 s = seed;
        next_random(s);
        EXPECT_EQ(get32(kRandomSeed), s); // one draw only
        EXPECT_EQ(steering(), c.after);
        EXPECT_EQ(sign(), -1);
        EXPECT_EQ(ctx.r[0], u32(-1));
    }
    // Behind (|direction| >= a quarter turn): a second draw picks band B.
    for (const u16 direction : {u16(0x4000), u16(0x8000), u16(0xC000)}) {
        u32 seed = 1;
        for (;; seed += 0x01010101) {
            u32 s = seed;
            const u32 r1 = next_random(s), r2 = next_random(s);
            if (r2 >= 0x80000000u && r1 > 0x70000000u && r1 <= 0xD0000000u) break;
        }
        put32(kRandomSeed, seed);
        turret(0, 128);
        ctx.r[5] = direction;
        run(p_stg_s::f_060E68B0);
        EXPECT_EQ(steering(), 128) << direction; // 192 limited back
        EXPECT_EQ(sign(), 1);
    }
}

TEST_F(StrideTest, dip_goes_down_and_back_every_second_call) {
    turret(1, 0);
    put16(kSlot + 30, u16(-45));
    put32(kRandomSeed, 5);
    run(p_stg_s::f_060E68B0);
    EXPECT_EQ(get16(kSlot + 116), 0u); // -45 is not above the threshold
    put16(kSlot + 30, u16(-44));
    std::vector<i32> signs;
    for (int k = 0; k < 13; k++) {
        run(p_stg_s::f_060E68B0);
        signs.push_back(sign());
        put16(kSlot + 30, u16(-100));
    }
    // The start, then -1 on the 2nd to the 11th call after it.
    const std::vector<i32> expected{0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
    EXPECT_EQ(signs, expected);
    EXPECT_EQ(get32(kRandomSeed), 5u);
    EXPECT_EQ(get16(kSlot + 116), 0u);
    // Mode 3's threshold is -30; other modes leave the value alone.
    turret(3, 0);
    put16(kSlot + 30, u16(-30));
    run(p_stg_s::f_060E68B0);
    EXPECT_EQ(get16(kSlot + 116), 0u);
    turret(0x0F, -100, 1, 1);
    run(p_stg_s::f_060E68B0);
    EXPECT_EQ(steering(), -100);
    EXPECT_EQ(get16(kSlot + 92), 1u);
    // A value off the 64 grid falls past the floor.
    turret(1, -100, 1, 1);
    for (int k = 0; k < 4; k++)
        run(p_stg_s::f_060E68B0);
    EXPECT_EQ(steering(), -228);
    EXPECT_EQ(get16(kSlot + 116), 1u);
}

TEST_F(StrideTest, travel_band_stops_and_zero_sign) {
    struct Case {
        const char* name;
        i16 steering;
        i32 y;
        i32 after, sign;
    } const cases[] = {
        {"at the top, going up", 64, 100, 64, 1},
        {"past the top", 64, 101, 0, 0},
        {"at the bottom, going down", -64, -100, -64, -1},
        {"past the bottom", -64, -101, 0, 0},
        {"standing", 0, 500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        turret(2, c.steering, 2, 0);
        put32(kSlot + 56, fx(c.y));
        put32(kErrorWord, 0);
        run(p_stg_s::f_060E68B0);
        EXPECT_EQ(steering(), c.after);
        EXPECT_EQ(sign(), c.sign);
        EXPECT_EQ(ctx.r[0], u32(c.sign));
        EXPECT_EQ(get16(kSlot + 116), c.steering != 0 && c.after == 0 ? 0u : 2u); // 0 is never stopped
        EXPECT_EQ(get32(kErrorWord), c.after == 0 ? 0x44Eu : 0u);
    }
}

} // namespace
} // namespace stg_s_test
