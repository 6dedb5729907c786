// Burst shards and the ship's destruction burst: what each placed object
// starts with, the random draws per object, the shard's lifetime and its
// hit cube once in sixteen passes.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;

// Both tests of single shards and the destruction tests below build on this fixture. The moving,
// slowing and random callees get working fakes, so positions, velocities and the seed change as a
// test expects; the other callees are only recorded.
class Shards : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kMove3, se::kSlow, se::kScrollRecord, se::kRandom, se::kVelocity3, se::kStopSteps>();
        effect(se::kMove3, fake::move3);
        effect(se::kSlow, fake::slow);
        effect(se::kRandom, fake::random);
        // One word per owner: a spawner whose kWord70 is 0 fills the range from slot 200, one with
        // 1 the range from slot 290.
        put_words(kShardFirstSlot, {200, 290});
        put32(fake::kRandomSeed, 0x12345678);
    }
    // The seeds the next n draws leave.
    static std::vector<u32> seeds(u32 seed, int n) {
        // Each value is stored after the step, so v[0] is the seed the first draw leaves, not the
        // starting seed, and back() is the generator's state after n draws. Callers must ask for
        // at least one draw before using back().
        std::vector<u32> v;
        for (int i = 0; i < n; i++)
            v.push_back(seed = seed * 5 + 0x3573);
        return v;
    }
    u32 list_count(u32 list) const { return get32(kHitCounts + 4 * list); }
};

TEST_F(Shards, a_shard_lives_until_every_velocity_component_rests) {
    struct Case {
        const char* name;
        i32 v[3];
        u32 step[3];
        int passes;
    };
    // The component that needs the most passes decides. In the last row x is done after just over
    // 1615 / 40 = 40 passes, but y needs 100 / 2 = 50, so the shard lives 50. A shard already at
    // rest still takes the one pass that frees it.
    const Case cases[] = {
        {"at rest from the start", {0, 0, 0}, {1, 1, 1}, 1},
        {"79 units at step 1", {79, 0, -3}, {1, 1, 1}, 79},
        {"1600 units at step 40", {1600, -1600, 0}, {40, 40, 1}, 40},
        {"a remainder takes one pass more", {-1615, 100, 0}, {40, 2, 1}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set-up for each row is needed because the checks below count recorded calls from
        // zero.
        SetUp();
        const u32 at = slot_at(200);
        put_bytes(at, {6});
        // The phase is compared with a value of 0 to 15, so 99 never matches and no pass scrolls.
        put16(at + obj::kWord7A, 99); // no phase pass
        for (u32 k = 0; k < 3; k++) {
            put32(at + obj::kVelocity + 4 * k, u32(c.v[k]));
            put32(at + obj::kStep + 4 * k, c.step[k]);
        }
        int passes = 0;
        // The limit of 200 ends the loop even if the shard is never freed; the count check then
        // fails instead of the test hanging.
        while (get8(at) != 0 && passes < 200) {
            run(f_06019F18, at);
            passes++;
        }
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(calls_to(se::kMove3).size(), size_t(c.passes));
        EXPECT_TRUE(calls_to(se::kScrollRecord).empty());
    }
}

TEST_F(Shards, only_the_phase_pass_scrolls_and_registers_the_cube) {
    struct Case {
        const char* name;
        u32 counter;
        u16 phase;
        u32 list, count;
        bool scrolls, registers;
    };
    // A pass matches when the counter's low four bits equal the whole phase word: 0x123 gives 3
    // and 0x7F gives 15. The phase is not masked, so 16 does not match a counter of 0x10, nor
    // 0xFFFF one of 0x1F. A count of 128 is full because 128 entries of 32 bytes fill the 0x1000
    // bytes of one list.
    const Case cases[] = {
        {"phase pass", 0x123, 3, 0, 5, true, true},
        {"phase pass in the second list", 0x7F, 15, 1, 0, true, true},
        {"another pass", 0x124, 3, 0, 5, false, false},
        {"full list: scrolled, not registered", 0x10, 0, 1, 128, true, false},
        {"phase word outside 0-15", 0x10, 16, 0, 5, false, false},
        {"negative phase word", 0x1F, 0xFFFF, 0, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const u32 at = slot_at(201);
        put_bytes(at, {6});
        // With step 1 this velocity is far from rest after one pass, so the shard survives to
        // reach the phase test.
        put32(at + obj::kVx, 0x1000);
        put32(at + obj::kStep, 1);
        put32(at + obj::kX, 0x00100000);
        put32(at + obj::kY, 0x00200000);
        put32(at + obj::kZ, 0x00300000);
        // Two different bytes show where each lands in the hit entry: 0x37 in byte 0 and 0x15 in
        // byte 3.
        put_bytes(at + obj::kCredit, {0x15, 0x37});
        put_bytes(at + obj::kDamage, {4});
        put16(at + obj::kWord7A, c.phase);
        put32(kSecondPassCounter, c.counter);
        put32(kHitFillIndex, c.list);
        put32(kHitCounts + 4 * c.list, c.count);
        run(f_06019F18, at);
        EXPECT_EQ(calls_to(se::kScrollRecord).size(), c.scrolls ? 1u : 0u);
        EXPECT_EQ(list_count(c.list), c.count + (c.registers ? 1 : 0));
        // Without a registration there is no entry to read, and the full list would put the
        // address past its end.
        if (!c.registers) continue;
        EXPECT_EQ(calls_to(se::kScrollRecord)[0].r4, at + 16);
        // For list 0 with 5 entries this is 160 bytes into the first list; for list 1 with none it
        // is the start of the second.
        const u32 e = kHitLists + 0x1000 * c.list + 32 * c.count;
        EXPECT_EQ(get8(e), 0x37u);
        EXPECT_EQ(get8(e + 1), 0xC0u);
        EXPECT_EQ(get8(e + 2), 4u);
        EXPECT_EQ(get8(e + 3), 0x15u);
        EXPECT_EQ(get32(e + 4), at);
        // The entry holds the position after the move: 0x00100000 + 0x1000. The full 0x1000 shows
        // that the move used the velocity before it was slowed.
        EXPECT_EQ(get32(e + 8), 0x00101000u);
        EXPECT_EQ(get32(e + 12), 0x00200000u);
        EXPECT_EQ(get32(e + 16), 0x00300000u);
        EXPECT_EQ(get32(e + 20), 0x000A0000u);
        EXPECT_EQ(get8(at), 6u);
    }
}

TEST_F(Shards, the_last_pass_moves_but_neither_draws_nor_registers) {
    const u32 at = slot_at(202);
    put_bytes(at, {6});
    put32(at + obj::kVx, 1);
    put32(at + obj::kStep, 1);
    // Phase 0 and counter 0 would make this a phase pass, so the empty list and missing scroll
    // below come from the shard's end alone.
    put16(at + obj::kWord7A, 0);
    put32(kSecondPassCounter, 0);
    run(f_06019F18, at);
    EXPECT_EQ(get8(at), 0u);
    EXPECT_EQ(get32(at + obj::kX), 1u);
    EXPECT_EQ(list_count(0), 0u);
    EXPECT_TRUE(calls_to(se::kScrollRecord).empty());
}

TEST_F(Shards, a_burst_fills_the_free_slots_of_the_owners_range) {
    const u32 bomb = slot_at(20);
    put16(bomb + obj::kWord70, 1);
    put32(bomb + obj::kX, 0x11110000);
    put32(bomb + obj::kY, 0x22220000);
    put32(bomb + obj::kZ, 0x33330000);
    put_bytes(bomb + obj::kCredit, {0x55});
    // The whole range is taken first and three slots are then freed: the first, one in the middle
    // and the last, which catches a scan that stops one slot short.
    for (u32 i = 0; i < kShardRange; i++)
        put_bytes(slot_at(290 + i), {1});
    const u32 free_at[] = {0, 37, 83};
    for (u32 i : free_at) {
        put_bytes(slot_at(290 + i), {0});
        put_bytes(slot_at(290 + i) + 1, {0x77});
    }
    run(f_0601A430, bomb);
    // Two draws for each of the three shards; occupied slots draw nothing.
    const auto s = seeds(0x12345678, 6);
    EXPECT_EQ(get32(fake::kRandomSeed), s.back());
    for (u32 n = 0; n < 3; n++) {
        SCOPED_TRACE(free_at[n]);
        const u32 at = slot_at(290 + free_at[n]);
        EXPECT_EQ(get8(at), 6u);
        EXPECT_EQ(get8(at + 1), 0x77u); // not the spawner's
        EXPECT_EQ(get32(at + slot::kHandler), kShardHandler);
        EXPECT_EQ(get32(at + obj::kX), 0x11110000u);
        EXPECT_EQ(get32(at + obj::kZ), 0x33330000u);
        EXPECT_EQ(get16(at + obj::kHeading), s[2 * n] & 0xFF);
        // The low seven bits less 63 give a pitch from -63 to 64, kept as a 16-bit word, so -1
        // reads back as 0xFFFF.
        EXPECT_EQ(get16(at + obj::kPitch), ((s[2 * n + 1] & 0x7F) - 63) & 0xFFFF);
        EXPECT_EQ(get16(at + obj::kSpeed), 0x1000u);
        EXPECT_EQ(get16(at + obj::kDrawFlags), 0x1080u);
        EXPECT_EQ(get32(at + obj::kDrawing), kShardDrawing);
        EXPECT_EQ(get16(at + obj::kPattern), 2u);
        EXPECT_EQ(get16(at + obj::kColour), 0x00A0u);
        // The spawner's 0x55 is not copied whole: the bit worth 0x40 is gone.
        EXPECT_EQ(get8(at + obj::kCredit), 0x15u);
        EXPECT_EQ(get8(at + obj::kDamage), 4u);
        EXPECT_EQ(get8(at + obj::kTargetMask), 0x37u);
        // The phase follows the place in the range, here 0, 37 & 15 = 5 and 83 & 15 = 3, so
        // neighbouring shards register their cubes on different passes.
        EXPECT_EQ(get16(at + obj::kWord7A), free_at[n] & 15);
    }
    EXPECT_EQ(called(), (std::vector<u32>{se::kRandom, se::kRandom, se::kVelocity3, se::kStopSteps,
                                          se::kRandom, se::kRandom, se::kVelocity3, se::kStopSteps,
                                          se::kRandom, se::kRandom, se::kVelocity3, se::kStopSteps}));
    // The velocity callee gets the record 16 bytes into the slot, while the step callee gets the
    // slot itself and the number 40.
    EXPECT_EQ(calls_to(se::kVelocity3)[1].r4, slot_at(290 + 37) + 16);
    EXPECT_EQ(calls_to(se::kStopSteps)[1].r4, slot_at(290 + 37));
    EXPECT_EQ(calls_to(se::kStopSteps)[1].r5, 40u);
}

TEST_F(Shards, a_full_range_draws_no_random_number) {
    for (u32 i = 0; i < kShardRange; i++)
        put_bytes(slot_at(200 + i), {3});
    run(f_0601A430, slot_at(20));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(fake::kRandomSeed), 0x12345678u);
}

class Destruction : public Shards {
  protected:
    void SetUp() override {
        Shards::SetUp();
        put32(kCurrentPlayer, 0);
        // Four pairs of words; the first word of a pair is the pattern that a shard takes in the
        // test below.
        put_words(kSeekerScript, {0x11, 0, 0x22, 0, 0x33, 0, 0x44, 0});
        put32(kShip + obj::kX, 0x01000000);
        put_bytes(kShip + obj::kCredit, {0xFF});
    }
    // The address is slot 14 of the object table at 0x0607DEF8, with 192 bytes a slot.
    static constexpr u32 kShip = 0x0607E978;
};

TEST_F(Destruction, every_free_slot_gets_a_sprite_or_a_shard) {
    run(f_06019FB2, kShip);
    // Three draws for each of the 84 slots, in the order speed, heading, pitch.
    const auto s = seeds(0x12345678, 252);
    EXPECT_EQ(get32(fake::kRandomSeed), s.back());
    // Every fourth slot takes a sprite, 21 of 84, and a sprite asks for no stop steps.
    EXPECT_EQ(calls_to(se::kStopSteps).size(), 63u);
    for (u32 i = 0; i < kShardRange; i++) {
        SCOPED_TRACE(i);
        const u32 at = slot_at(200 + i);
        const bool sprite = (i & 3) == 0;
        const u32 k = i / 4;
        // A shard's phase is its index halved, so slots 5, 6 and 7 get 2, 3 and 3. A sprite
        // repeats the phase of the shard before it, so slot 8 gets 3 again. Slot 0 has no shard
        // before it and gets 10.
        const u32 want_phase = i == 0 ? 10 : sprite ? 2 * k - 1 : (i & 3) == 1 ? 2 * k : 2 * k + 1;
        EXPECT_EQ(get16(at + obj::kWord7A), want_phase & 15);
        EXPECT_EQ(get8(at), sprite ? 1u : 6u);
        EXPECT_EQ(get32(at + slot::kHandler), sprite ? kExplosionSpriteHandler : kShardHandler);
        EXPECT_EQ(get32(at + obj::kX), 0x01000000u);
        // The draw adds 0, 0x100, 0x200 or 0x300 to the base, so a sprite's top speed of 0xB00
        // stays below a shard's least, 0xE00.
        EXPECT_EQ(get16(at + obj::kSpeed), (s[3 * i] & 0x300) + (sprite ? 0x800u : 0xE00u));
        EXPECT_EQ(get16(at + obj::kHeading), s[3 * i + 1] & 0xFF);
        EXPECT_EQ(get16(at + obj::kPitch), s[3 * i + 2] & 0x3F);
        EXPECT_EQ(get8(at + obj::kCredit), 7u);
        EXPECT_EQ(get8(at + obj::kDamage), 4u);
        EXPECT_EQ(get8(at + obj::kTargetMask), 0x37u);
        if (!sprite) {
            // Two neighbouring indices share a pattern and the four repeat: slot 1 gets 0x11,
            // slots 2 and 3 get 0x22, and slot 9 is back at 0x11.
            const u32 j = i >> 1;
            EXPECT_EQ(get16(at + obj::kPattern), 0x11u * ((j & 3) + 1));
            EXPECT_EQ(get32(at + obj::kDrawing), kCommonPatternTable);
            EXPECT_EQ(get16(at + obj::kDrawFlags), 0x1080u);
        }
    }
    EXPECT_EQ(calls_to(se::kStopSteps)[0].r5, 30u);
}

TEST_F(Destruction, a_sprite_takes_the_last_shards_phase) {
    struct Case {
        std::vector<u32> free;
        u32 want_phase_at_4;
    };
    // Slot 4 takes a sprite in each row. The value is carried over from the last shard really
    // placed, not worked out from the index: slot 3 leaves 3 >> 1 = 1, slot 1 leaves 0, and with
    // slot 0 alone before it, itself a sprite, the starting 10 remains.
    const Case cases[] = {{{4}, 10}, {{0, 4}, 10}, {{3, 4}, 1}, {{1, 4}, 0}};
    for (const Case& c : cases) {
        SetUp();
        for (u32 i = 0; i < kShardRange; i++)
            put_bytes(slot_at(200 + i), {9});
        for (u32 i : c.free) {
            put_bytes(slot_at(200 + i), {0});
            // A non-zero marker tells a slot that is cleared from one left alone: the sprite sets
            // its child count to 0, the shard does not touch it.
            put_bytes(slot_at(200 + i) + slot::kChildCount, {5});
        }
        run(f_06019FB2, kShip);
        EXPECT_EQ(get16(slot_at(204) + obj::kWord7A), c.want_phase_at_4);
        EXPECT_EQ(get8(slot_at(204) + slot::kChildCount), 0u);
        EXPECT_EQ(get32(fake::kRandomSeed), seeds(0x12345678, int(3 * c.free.size())).back());
        for (u32 i : c.free)
            if (i & 3) {
                EXPECT_EQ(get8(slot_at(200 + i) + slot::kChildCount), 5u); // a shard keeps it
            }
    }
}

} // namespace
