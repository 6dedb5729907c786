// The lock area by state: the side test of states 0 and 5, the strict range,
// the candidate's half-scale depth, the variable cone held to 178 degrees and
// the fixed 88-degree cone of states 2 and 4.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Record 210 of the 192-byte records that start at this address.
constexpr u32 kCandidate = 0x0607DEF8 + 192 * 210;
constexpr u32 kUnit = 0x10000;
constexpr u32 kShipY = 100 * kUnit, kShipZ = 16 * kUnit;

// Puts the ship at y 100, z 16 with the web aimed toward smaller y, then asks the acceptance
// routine about one candidate at a time. Arithmetic and cosine give real results, so the verdicts
// follow from actual geometry.
class LockAcceptance : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        // Takes degrees in 16.16 and returns the cosine in 16.16: 60 << 16 gives 0x8000. The casts
        // through i32 keep the sign, which cones wider than 90 degrees need.
        stub<weapon_entry::kCosine>([](SH2Context& c) {
            c.r[0] = u32(i32(std::lround(std::cos(double(i32(c.r[4])) / 65536.0 * M_PI / 180.0) * 65536.0)));
        });
        object(kShip, 3, 0, kShipY, kShipZ);
        // web_direction toward smaller y, 256 units long.
        put32(kWebDirection, 0);
        put32(kWebDirection + 4, u32(-0x01000000));
        put32(kWebDirection + 8, 0);
    }
    // The candidate dx, dy whole units from the ship, its z twice the ship's.
    u32 test(u32 state, u32 cone, u32 range, i32 dx, i32 dy, u32 dz2 = 0) {
        // A candidate's z is stored at twice the ship's scale, so 2 * kShipZ means equal depth.
        // dz2 is in that doubled scale too: 6 units here are 3 units of real depth.
        object(kCandidate, 9, u32(dx * i32(kUnit)), kShipY + u32(dy * i32(kUnit)), 2 * kShipZ + dz2);
        g_calls.clear();
        ctx.r[4] = kShip;
        ctx.r[5] = kCandidate;
        ctx.r[6] = state;
        ctx.r[7] = cone;
        // The range is the fifth argument and goes on the stack. The routine leaves it there, so
        // r15 comes back as kStack - 4 and the caller drops the word afterwards.
        push(ctx, range);
        // r8 to r14 belong to the caller in the SH calling convention, so each gets its own marker
        // and must come back unchanged.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        f_0601E672(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i) << "r" << i;
        ctx.r[15] += 4;
        return ctx.r[0];
    }
    std::vector<u32> cosine_angles() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(weapon_entry::kCosine))
            out.push_back(c.r4);
        return out;
    }
};

constexpr u32 kIn = 0, kOut = 0xFFFFFFFF;

// The angle is measured from the web's direction. At (10, -3) it is about 73 degrees, outside a
// cone of 30; at (10, -2) about 79, inside the fixed 88. Straight behind is 180, which even a cone
// of 178 rejects in state 3. State 1 has no cone and looks only at distance, which must be less
// than the range: 10 against 10 is out, 10 against 11 is in.
TEST_F(LockAcceptance, shapes_by_state) {
    struct Case {
        const char* name;
        u32 state, cone, range;
        i32 dx, dy;
        u32 result;
    } cases[] = {
        {"state 0 ahead inside", 0, 30, 20, 0, -10, kIn},
        {"state 0 level with the ship", 0, 30, 20, 5, 0, kOut},
        {"state 0 behind", 0, 170, 20, 0, 10, kOut},
        {"state 5 ahead inside", 5, 30, 20, 2, -10, kIn},
        {"state 0 outside the cone", 0, 30, 20, 10, -3, kOut},
        {"state 3 needs no side", 3, 178, 20, 0, 10, kOut},
        {"state 3 wide cone takes the side", 3, 178, 20, 10, 0, kIn},
        {"state 1 behind the ship", 1, 0, 20, 0, 10, kIn},
        {"state 1 out of range", 1, 0, 20, 0, 25, kOut},
        {"state 2 at 80 degrees", 2, 0, 20, 10, -2, kIn},
        {"state 4 behind", 4, 0, 20, 3, 10, kOut},
        {"state 6", 6, 30, 20, 0, -10, kOut},
        {"range 0", 1, 0, 0, 0, 0, kOut},
        {"distance equal to the range", 1, 0, 10, 0, -10, kOut},
        {"only the low half of the range", 1, 0, 0x10000 + 11, 0, -10, kIn},
        {"only the low half of the state", 0x10001, 0, 11, 0, 10, kIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test(c.state, c.cone, c.range, c.dx, c.dy), c.result);
    }
}

// Each call of test() clears the call log first, so the angles seen belong to the latest call
// alone. 0x1FF is 511 degrees and comes out as 178; 0x00580000 is 88 in 16.16.
TEST_F(LockAcceptance, cone_limits_reach_the_cosine_as_16_16_degrees) {
    test(0, 30, 20, 0, -10);
    EXPECT_EQ(cosine_angles(), std::vector<u32>{30u << 16});
    test(3, 178, 20, 0, -10);
    EXPECT_EQ(cosine_angles(), std::vector<u32>{178u << 16});
    test(3, 0x1FF, 20, 0, -10);
    EXPECT_EQ(cosine_angles(), std::vector<u32>{178u << 16}) << "held to 178";
    test(2, 30, 20, 0, -10);
    EXPECT_EQ(cosine_angles(), std::vector<u32>{0x00580000u}) << "states 2 and 4 use 88";
    test(1, 30, 20, 0, -10);
    EXPECT_TRUE(cosine_angles().empty());
    test(0, 30, 20, 0, 0);
    EXPECT_TRUE(cosine_angles().empty()) << "rejected before any measure";
    // An unknown state is turned away before any routine is called, not just before the cosine.
    test(7, 30, 20, 0, -10);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LockAcceptance, depth_counts_at_half_scale_and_whole_units_round_down) {
    // z twice the ship's is the ship's depth: the distance is the x offset.
    EXPECT_EQ(test(1, 0, 6, 5, 0), kIn);
    // The distance is 5 and the comparison strict, so range 6 accepts and range 5 does not.
    EXPECT_EQ(test(1, 0, 5, 5, 0), kOut);
    // Twice 3 more units of z is 3 units deeper.
    EXPECT_EQ(test(1, 0, 6, 4, 0, 6 * kUnit), kIn);
    // 4 units sideways and 3 deeper make a distance of 5, so the same two ranges split the result
    // again.
    EXPECT_EQ(test(1, 0, 5, 4, 0, 6 * kUnit), kOut);
    // Half a unit left is distance 1, half a unit right distance 0.
    EXPECT_EQ(test(1, 0, 1, 0, 0), kIn) << "on the ship's point";
    // test() only takes whole units, so this sets the raw x itself, with a range of 1. -0.5 rounds
    // down to -1, a distance of 1 and out of range; +0.5 rounds down to 0 and is in.
    const auto half = [&](u32 x) {
        object(kCandidate, 9, x, kShipY, 2 * kShipZ);
        ctx.r[4] = kShip;
        ctx.r[5] = kCandidate;
        ctx.r[6] = 1;
        ctx.r[7] = 0;
        push(ctx, 1);
        f_0601E672(ctx);
        ctx.r[15] += 4;
        return ctx.r[0];
    };
    EXPECT_EQ(half(u32(-0x8000)), kOut);
    EXPECT_EQ(half(0x8000), kIn);
}

} // namespace
