// Weapon objects in a player's block of 24 slots, and the trail ring's step
// back from its head.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Creates weapon objects through the spawner and checks the slot it picks and the fields it
// writes. Each player owns 24 consecutive slots from a first-slot number, and a slot whose first
// byte is 0 is free. The last test covers a separate helper that turns a head and a number of
// steps into a trail ring index.
constexpr u32 kBlock1 = 150;
constexpr u32 kEntry = 0x060C8C48;

class WeaponSpawner : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        put16(kMarkerFirstSlot, 100);
        put16(kMarkerFirstSlot + 2, kBlock1);
        object(kShip, 0x33, 0x00010000, 0x00020000, 0x00030000);
        put_bytes(kUnclaimedLocks, {5});
    }
    static u32 slot_at(u32 n) { return kObjectTable + 192 * n; }
    u32 spawn(u32 p, u32 handler, u32 data, u32 index) {
        // The index is the fifth argument and goes on the stack. The callee leaves it there, so
        // r15 must come back as kStack - 4 and this caller removes it.
        push(ctx, index);
        ctx.r[4] = p;
        ctx.r[5] = kShip;
        ctx.r[6] = handler;
        ctx.r[7] = data;
        // r8 to r14 belong to the caller; distinct values reveal a register that is not restored
        // or is swapped with another.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        f_0601F848(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i);
        ctx.r[15] += 4;
        return ctx.r[0];
    }
};

TEST_F(WeaponSpawner, first_free_slot_of_the_block_is_linked_and_placed) {
    // Slots 150 and 152 are taken, so 151 must be chosen. Its old contents are non-zero to show
    // which fields the spawner resets and which it leaves.
    put_bytes(slot_at(kBlock1), {1});
    put_bytes(slot_at(kBlock1 + 2), {1});
    const u32 obj = slot_at(kBlock1 + 1);
    put_bytes(obj, {0, 9, 9, 9});
    put32(obj + slot::kVelocity, 0x1234);
    put32(obj + 0x4C, 0xABCD);
    put16(obj + slot::kCounter, 0x77);
    put_bytes(obj + slot::kClear9B, {9});
    EXPECT_EQ(spawn(1, kStrandHandler, kEntry, 0x10003), obj);
    EXPECT_EQ(get8(obj), 1u);
    EXPECT_EQ(get8(obj + 1), 0u);
    EXPECT_EQ(get8(obj + 2), 0u) << "the handler starts in its set-up";
    EXPECT_EQ(get8(obj + 3), 0u);
    EXPECT_EQ(get32(obj + slot::kHandler), kStrandHandler);
    EXPECT_EQ(get32(obj + slot::kParent), kShip);
    EXPECT_EQ(get8(obj + slot::kParentKind), 0x33u);
    EXPECT_EQ(get32(obj + slot::kEntry), kEntry);
    EXPECT_EQ(get32(obj + slot::kPosition), 0x00010000u);
    EXPECT_EQ(get32(obj + slot::kPosition + 4), 0x00020000u);
    EXPECT_EQ(get32(obj + slot::kPosition + 8), 0x00030000u);
    for (u32 k = 0; k < 12; k += 4)
        EXPECT_EQ(get32(obj + slot::kVelocity + k), 0u);
    EXPECT_EQ(get16(obj + slot::kStartWord), 1u);
    // Only the low 16 bits of the index are stored: 0x10003 becomes 3.
    EXPECT_EQ(get16(obj + slot::kIndex), 3u);
    EXPECT_EQ(get16(obj + slot::kPlayer), 1u);
    EXPECT_EQ(get8(obj + slot::kClear9B), 0u);
    EXPECT_EQ(get8(obj + slot::kVolley), 5u);
    EXPECT_EQ(get32(obj + 0x4C), 0xABCDu) << "left as the last user had it";
    EXPECT_EQ(get16(obj + slot::kCounter), 0x77u);
}

TEST_F(WeaponSpawner, full_block_returns_zero_and_writes_nothing) {
    // The second byte, 7, makes a partial write visible as a change of the word 0x0207.
    for (u32 i = 0; i < 24; i++)
        put_bytes(slot_at(100 + i), {2, 7});
    EXPECT_EQ(spawn(0, kStrandHandler, kEntry, 0), 0u);
    for (u32 i = 0; i < 24; i++)
        EXPECT_EQ(get16(slot_at(100 + i)), 0x0207u);
    EXPECT_EQ(get8(slot_at(124)), 0u) << "the slot after the block is not the player's";
}

TEST_F(WeaponSpawner, trail_ring_steps_back_from_the_head) {
    struct Case {
        u32 head, steps, index;
    } cases[] = {
        {0, 1, 31}, {5, 5, 0},    {5, 6, 31},      {7, 0, 7},      {7, 0xFFFFFFFF, 7},
        {7, 32, 8}, {7, 1000, 8}, {4, 0x10001, 3}, {4, 0x8000, 4}, {40, 3, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.head << " back " << c.steps);
        ctx.r[4] = c.head;
        ctx.r[5] = c.steps;
        run(f_0601F8E2);
        EXPECT_EQ(ctx.r[0], c.index);
    }
}

} // namespace
