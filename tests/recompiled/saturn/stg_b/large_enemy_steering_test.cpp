// The large enemy's target setters and its search for a nearby object of
// kind 230: the draws in the order x, y, speed, and the first unmarked one in
// slot order.
#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

using namespace p_stg_b;

constexpr u32 kShip = 0x0607DEF8 + 14 * 192;

u32 slot(u32 n) {
    return 0x0607DEF8 + 192 * n;
}

class SteeringTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        // A known seed lets each test replay the routine's draws with next_random on a local copy
        // and work out the exact target.
        put32(kRandomSeed, 0x1234567);
        // The distance is the examined slot's x, so each test chooses it.
        stand_in(stg_b_callee::kDistance, [](SH2Context& c) {
            log().push_back({stg_b_callee::kDistance, c.r[4], c.r[5], 0, 0, 0});
            c.r[0] = get32(c.r[5]);
            rts(c);
        });
        stand_in(stg_b_callee::kNearestShip, [](SH2Context& c) {
            log().push_back({stg_b_callee::kNearestShip, c.r[4], 0, 0, 0, 0});
            c.r[0] = ship_present ? kShip : 0;
            rts(c);
        });
        // Clamps to both sides as signed values, so with a limit of 160 an x of 200 becomes 160
        // while -30 passes through.
        stand_in(stg_b_callee::kLimit, [](SH2Context& c) {
            log().push_back({stg_b_callee::kLimit, c.r[4], c.r[5], 0, 0, 0});
            const i32 v = i32(c.r[4]), lim = i32(c.r[5]);
            c.r[0] = u32(v > lim ? lim : v < -lim ? -lim : v);
            rts(c);
        });
        ship_present = false;
        // A marker that no draw can produce, so a setter that leaves the speed alone can be told
        // from one that writes it.
        put16(kSlot + steering::kSpeed, 0xBEEF);
    }
    struct Target {
        u32 x, y, z, speed;
        bool operator==(const Target&) const = default;
    };
    static Target target() {
        return {get32(kSlot + 76), get32(kSlot + 80), get32(kSlot + 84), get16(kSlot + 88)};
    }
    static inline bool ship_present;
};

TEST_F(SteeringTest, setters_draw_x_then_y_then_speed_and_aim_away_from_the_object_side) {
    for (u32 x : {0u, 1u, u32(-1)}) {
        SCOPED_TRACE(testing::Message() << std::hex << x);
        put32(kSlot + 52, x);
        put32(kSlot + 60, 0x00123456);
        put16(kSlot + steering::kSpeed, 0xBEEF);
        // Zero counts with the negative side: x = 1 aims at a negative target, x = 0 and x = -1 at
        // a positive one.
        const i32 side = i32(x) > 0 ? -1 : 1;

        u32 seed = get32(kRandomSeed);
        // The mask keeps whole units of 16.16 fixed point, 0 to 127, so the target lies 64 to 191
        // units across. The height below starts at -48 and goes up to 31 units further negative.
        // Both draws must be made in this order, since each one advances the seed.
        const u32 across = (next_random(seed) & 0x7F0000) + 0x400000;
        const u32 high = 0xFFD00000 - (next_random(seed) & 0x1F0000);
        run(f_060E15CA);
        EXPECT_EQ(target(), (Target{u32(side * i32(across)), high, 0x00123456, 0xBEEF}));

        // The second setter carries on from the seed the first one left, so the local copy is not
        // reloaded. Its x spans 32 to 159 units, and its speed 64 to 191.
        const u32 ahead = (next_random(seed) & 0x7F0000) + 0x200000;
        const u32 high2 = 0xFFD00000 - (next_random(seed) & 0x1F0000);
        const u32 speed = (next_random(seed) & 0x7F) + 64;
        run(f_060E1612);
        EXPECT_EQ(target(), (Target{u32(side * i32(ahead)), high2, 0, speed}));
        // Equal seeds show that the two runs together made exactly these five draws.
        EXPECT_EQ(get32(kRandomSeed), seed);
    }
}

TEST_F(SteeringTest, without_a_ship_the_ship_setter_gives_the_random_target) {
    put32(kSlot + 52, 0x10000);
    const u32 seed = get32(kRandomSeed);
    run(f_060E1612);
    const Target plain = target();
    // Restoring the seed makes the second routine draw the same numbers, and clearing the target x
    // keeps the first run's result from passing for the second's.
    put32(kRandomSeed, seed);
    put32(kSlot + 76, 0);
    run(f_060E168C);
    EXPECT_EQ(target(), plain);
    EXPECT_EQ(calls_to(stg_b_callee::kNearestShip),
              (std::vector<Call>{{stg_b_callee::kNearestShip, kSlot, 0, 0, 0, 0}}));
    EXPECT_TRUE(calls_to(stg_b_callee::kLimit).empty());
}

TEST_F(SteeringTest, the_ship_setter_aims_over_the_ship_limited_to_160) {
    ship_present = true;
    for (const auto& [ship_x, limited] : {std::pair<u32, u32>{fx(200), fx(160)}, {fx(-30), fx(-30)}}) {
        log().clear();
        put32(kShip + 52, ship_x);
        u32 seed = get32(kRandomSeed);
        // The spread of -32 to 31 is added to the raw fixed-point word, so it moves x by far less
        // than one whole unit. It comes after the limit, as the logged kLimit call takes the
        // ship's own x.
        const u32 x = limited + (next_random(seed) & 0x3F) - 32;
        const u32 high = 0xFFD00000 - (next_random(seed) & 0x1F0000);
        const u32 speed = (next_random(seed) & 0x3F) + 0x80;
        run(f_060E168C);
        EXPECT_EQ(target(), (Target{x, high, 0, speed}));
        EXPECT_EQ(calls_to(stg_b_callee::kLimit),
                  (std::vector<Call>{{stg_b_callee::kLimit, ship_x, fx(160), 0, 0, 0}}));
    }
}

TEST_F(SteeringTest, the_search_marks_the_first_unmarked_kind_230_in_range_in_slot_order) {
    struct Prey {
        // Slot 208 is already marked and 210 is of another kind. Slot 212 lies just inside a limit
        // of 256, 215 is nearer but later in the table, and 255 lies exactly on the limit.
        u32 n, kind, mark, distance;
    } const prey[] = {
        {208, 230, 1, 0}, {210, 229, 0, 0}, {212, 230, 0, 255}, {215, 230, 0, 10}, {255, 230, 0, 256},
    };
    for (const Prey& p : prey) {
        put_bytes(slot(p.n), {u8(p.kind)});
        put16(slot(p.n) + 114, p.mark);
        put32(slot(p.n) + 52, p.distance);
    }
    ctx.r[5] = 0x10100; // 256 in the low half
    run(f_060E1558);
    EXPECT_EQ(ctx.r[0], slot(212));
    EXPECT_EQ(get16(slot(212) + 114), 1u);
    // The first distance measured is that of slot 212, so kind and mark are checked before any
    // distance is asked for.
    EXPECT_EQ(calls_to(stg_b_callee::kDistance)[0],
              (Call{stg_b_callee::kDistance, kSlot + 52, slot(212) + 52, 0, 0, 0}));

    // Slot 212 now carries its mark, so the same search moves on to 215, and the third one is left
    // with only slot 255.
    ctx.r[5] = 256;
    run(f_060E1558);
    EXPECT_EQ(ctx.r[0], slot(215));
    ctx.r[5] = 256;
    run(f_060E1558);
    EXPECT_EQ(ctx.r[0], 0u); // 256 away is out of range
    EXPECT_EQ(get16(slot(255) + 114), 0u);
    // Only the low half of r5 is the limit, here 0. Slot 212 is unmarked again at distance 0, and
    // 0 is not below 0.
    ctx.r[5] = 0x10000;
    put16(slot(212) + 114, 0);
    put32(slot(212) + 52, 0);
    run(f_060E1558);
    EXPECT_EQ(ctx.r[0], 0u); // a limit of 0 finds nothing
}

} // namespace
} // namespace stg_b_test
