// A destroyed ship: the sweep of its player's weapon objects and the burst
// thrown out at the end of its sequence.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Tests two routines that work on the shared object slots. The burst f_060158D8 first draws a
// random direction for each of its five list entries and then turns the entries into objects in
// free slots from 256 on. The sweep f_06017684 takes a player number and frees certain kinds in
// that player's range. Both rely on the kind byte at the start of a slot, where 0 means free.
constexpr u32 kShip = 0x0607C000;
constexpr u32 kHandlers[5] = {0x06030000, 0x06030100, 0x06030200, 0x06030300, 0x06030400};

class ShipDestruction : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kRandom>(random_behaviour);
        fake_result<cal::kAimAtPlayer>(0xFFFFFFF0); // -16: a signed byte
        for (u32 i = 0; i < 32; i++)
            put16(ps::kBurstDirections + 2 * i, 0x0100 | i);
        put32(kShip + ps::slot::kX, fx(100.0));
        put32(kShip + ps::slot::kY, fx(-20.0));
        put32(kShip + ps::slot::kZ, fx(40.0));
        for (u32 e = 0; e < 5; e++) {
            const u32 a = ps::kBurstList + 16 * e;
            put32(a, kHandlers[e]);
            // After the handler come the x, y and z offsets in whole units, the direction word,
            // and two words handed on to the object.
            put_words(a + 4, {u16(e), 0xFFF0, 2, 0, u16(0x1200 + e), u16(0x3400 + e)});
        }
        put32(ps::kBurstList + 80, 0);
        put32(kRandomSeed, 0x1234);
    }
    static void fill_burst_slots() {
        for (u32 n = 256; n < 384; n++)
            put8(slot_at(n), 3);
    }
};

// Repeats the generator step so that expected seeds can be computed here: 0x1234 gives 0x9077,
// whose low five bits select direction entry 23.
u32 lcg(u32 s) {
    return s * 5 + 0x3573;
}

TEST_F(ShipDestruction, burst_rewrites_five_directions_and_spawns_the_list_around_the_ship) {
    call_on(f_060158D8, kShip);
    u32 seed = 0x1234;
    for (u32 e = 0; e < 5; e++) {
        seed = lcg(seed);
        EXPECT_EQ(get16(ps::kBurstList + 16 * e + 10), 0x0100u | (seed & 31)) << e;
    }
    EXPECT_EQ(get32(kRandomSeed), seed);
    ASSERT_EQ(calls_to(cal::kAimAtPlayer).size(), 1u);
    EXPECT_EQ(calls_to(cal::kAimAtPlayer)[0].r4(), kShip + 16);
    for (u32 e = 0; e < 5; e++) {
        const u32 s = slot_at(256 + e);
        EXPECT_EQ(get8(s), 1u);
        EXPECT_EQ(get32(s + 4), kHandlers[e]);
        EXPECT_EQ(get32(s + ps::slot::kX), fx(100.0 + e));
        EXPECT_EQ(get32(s + ps::slot::kY), fx(-36.0)); // offset word 0xFFF0
        EXPECT_EQ(get32(s + ps::slot::kZ), fx(42.0));
        const u32 low = get16(ps::kBurstList + 16 * e + 10) & 0xFF;
        // Bit 8 of the direction word adds the aim. For entry 23, 0x1700 + 0xF000 wraps to 0x0700.
        EXPECT_EQ(get16(s + ps::slot::kDirection), ((low << 8) + (0xF0u << 8)) & 0xFFFF) << e;
        EXPECT_EQ(get16(s + ps::slot::kWord112), 0x1200u + e);
        EXPECT_EQ(get16(s + ps::slot::kWord114), 0x3400u + e);
    }
    // After a complete burst r0 holds the last slot filled.
    EXPECT_EQ(ctx.r[0], slot_at(260));
}

TEST_F(ShipDestruction, burst_without_aim_bit_and_with_full_slots) {
    // Direction words without bit 8 ignore the aim.
    for (u32 i = 0; i < 32; i++)
        put16(ps::kBurstDirections + 2 * i, 0x0040);
    call_on(f_060158D8, kShip);
    EXPECT_EQ(get16(slot_at(256) + ps::slot::kDirection), 0x4000u);

    // Two free slots: two objects, then r0 = 0; all full: nothing, seed still moves.
    struct Case {
        std::vector<u32> free;
        u32 spawned;
    };
    const Case cases[] = {{{300, 310}, 2}, {{}, 0}};
    for (const Case& c : cases) {
        fill_burst_slots();
        for (u32 n : c.free)
            put8(slot_at(n), 0);
        put32(kRandomSeed, 7);
        call_on(f_060158D8, kShip);
        EXPECT_EQ(ctx.r[0], 0u);
        // The seed advances five times even with no free slot, as the directions are drawn whether
        // or not anything can be spawned.
        u32 seed = 7;
        for (int k = 0; k < 5; k++)
            seed = lcg(seed);
        EXPECT_EQ(get32(kRandomSeed), seed);
        for (u32 k = 0; k < c.free.size(); k++)
            EXPECT_EQ(get32(slot_at(c.free[k]) + 4), kHandlers[k]);
        EXPECT_EQ(c.spawned, c.free.size());
    }
}

TEST_F(ShipDestruction, sweep_clears_the_four_weapon_kinds_in_the_players_84_slots) {
    put16(ps::kPlayerSlotRanges, 100);
    put16(ps::kPlayerSlotRanges + 2, 200);
    // Kinds 5, 6, 7 and 16 are removed. 0x85 stays, so the whole byte is compared and its top bit
    // is not masked off.
    const u8 kinds[] = {5, 6, 7, 16, 18, 0x85, 0, 4};
    for (u32 k = 0; k < 8; k++)
        put8(slot_at(200 + k), kinds[k]);
    // Slot 283 is the last of the 84 and 284 the first beyond them; slot 100 belongs to the other
    // player and must be left alone.
    put8(slot_at(200 + 83), 5);
    put8(slot_at(200 + 84), 5);
    put8(slot_at(100), 5);
    call_on(f_06017684, 1);
    const u8 left[] = {0, 0, 0, 0, 18, 0x85, 0, 4};
    for (u32 k = 0; k < 8; k++)
        EXPECT_EQ(get8(slot_at(200 + k)), left[k]) << k;
    EXPECT_EQ(get8(slot_at(283)), 0u);
    EXPECT_EQ(get8(slot_at(284)), 5u);
    EXPECT_EQ(get8(slot_at(100)), 5u);
}

} // namespace
} // namespace stv_test
