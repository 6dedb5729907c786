// The gathering particle: its set-up fixes the point from the placed
// position, the flight gets a fresh speed with the spread on the stack every
// frame, arrival frees the slot, and an unknown phase does nothing.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kRandom = 0x0605B91E, kPlace = 0x0604831E, kFlight = 0x06048414;

using Random = Answer<kRandom>;
using Flight = Answer<kFlight>;

class GatheringParticleTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kRandom, Random::fn);
        stand_in(kPlace, Answer<kPlace>::fn);
        stand_in(kFlight, Flight::fn);
        Random::value() = 0x12345677; // pattern 4, speed 0x200 + 0x277
        Flight::value() = 0;
        put_bytes(kObj, {1, 0, 0});
        // As a signed halfword this is negative, so the placement call must receive it
        // sign-extended as 0xFFFF9000.
        put16(kObj + 0x5E, 0x9000);
        // Position and offset are chosen so that they add up to 7 on each axis: 10 - 3, 11 - 4 and
        // 12 - 5.
        for (u32 k = 0; k < 3; k++) {
            put32(kObj + 0x34 + 4 * k, fx(10 + i32(k)));
            put32(kObj + 0x4C + 4 * k, fx(-3 - i32(k)));
        }
    }
};

TEST_F(GatheringParticleTest, SetUpFixesPointThenFliesInTheSameCall) {
    run(p_stg_l::f_060EB86C);
    // The first draw serves the set-up, the second the speed of the flight that follows in the
    // same call.
    EXPECT_EQ(addresses(), (std::vector<u32>{kRandom, kPlace, kRandom, kFlight}));
    EXPECT_EQ(calls_to(kPlace)[0].r4, kObj);
    EXPECT_EQ(calls_to(kPlace)[0].r5, 0xFFFF9000u);
    const Call flight{kFlight, kObj + 0x10, kObj + 0x4C, 0x477, 0x4000, 0x3C00};
    EXPECT_EQ(calls_to(kFlight)[0], flight);
    EXPECT_EQ(get16(kObj + 0x14), 4u);
    EXPECT_EQ(get16(kObj + 0x16), 0x0080u);
    EXPECT_EQ(get8(kObj + 0x10), 1u);
    EXPECT_EQ(get32(kObj + 0x6C), 0x06078F28u);
    EXPECT_EQ(get8(kObj + 0x02), 1u);
    EXPECT_EQ(get8(kObj), 1u);
    for (u32 k = 0; k < 3; k++) {
        EXPECT_EQ(get32(kObj + 0x34 + 4 * k), fx(7));
        EXPECT_EQ(get32(kObj + 0x4C + 4 * k), fx(7));
    }
}

// Only an answer of 2 frees the slot; 0 and 1 let it fly on. Phases 2 and 0xFF make no call, so
// the waiting answer of 2 has no effect on them.
TEST_F(GatheringParticleTest, FlightResultDecidesWhetherTheSlotIsFreed) {
    struct Case {
        u32 phase, result, kind, calls;
    };
    const Case cases[] = {{1, 1, 1, 2}, {1, 2, 0, 2}, {1, 0, 1, 2}, {2, 2, 1, 0}, {0xFF, 2, 1, 0}};
    for (const Case& k : cases) {
        // Packing phase and result into one number gives each case its own label, such as 18 for
        // phase 1 with result 2.
        SCOPED_TRACE(k.phase * 16 + k.result);
        log().clear();
        put_bytes(kObj, {1, 0, u8(k.phase)});
        Flight::value() = k.result;
        run(p_stg_l::f_060EB86C);
        EXPECT_EQ(log().size(), k.calls);
        EXPECT_EQ(get8(kObj), k.kind);
        EXPECT_EQ(get8(kObj + 0x02), k.phase);
    }
}

} // namespace
} // namespace stg_l_test
