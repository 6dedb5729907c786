// Hit application: damage, the cap, holding at 1, destruction with its
// credit, the flash absorption and what the result tells the hit tests.
#include "tests/recompiled/saturn/mnk/enemy_common/contact_fixture.h"

namespace contact_test {
namespace {

constexpr u32 kEnemy = kObject;
constexpr u32 kHitter = kOwnerA;

class ApplicationTest : public ContactTest {
  protected:
    // Builds a profile (flags in byte 0, damage cap in byte 4) and one entry owned by kHitter,
    // applies the hit and returns r0. The flags, klass and power must fit in a byte, because they
    // are compared whole with the bytes read back; the hit points are stored as 16 bits.
    u32 apply(u32 flags, u32 cap, u32 klass, u32 power, u32 credit, u32 hp) {
        put_bytes(kProfile, {u8(flags), 0, 0, 0, u8(cap)});
        const u32 e = add_entry(0, klass, hit_entry::kBox, kHitter, power, credit);
        put16(kEnemy + hit_slot::kHitPoints, hp);
        mark_saved();
        const u32 r0 = call(f_060296F0, kEnemy, kProfile, e);
        expect_saved();
        EXPECT_EQ(ctx.r[7], 0u);
        // Neither the entry nor the profile changes.
        EXPECT_EQ(get8(e), klass);
        EXPECT_EQ(get8(e + 2), power);
        EXPECT_EQ(get8(kProfile), flags);
        return r0;
    }
};

// A cap of 0 means no cap; otherwise the smaller of cap and power is taken off, so cap 2 against
// power 4 leaves 10 - 2 = 8. Power 0xC8 with cap 0x10 leaves 0x100 - 0x10 = 0xF0, where a signed
// byte compare would see 0xC8 as negative and below the cap. Class 0x10 lets a hit destroy, while
// class 0x01 stops at 1 and even lifts 0 hit points to 1.
TEST_F(ApplicationTest, damage_cap_hold_and_destruction) {
    struct Case {
        const char* name;
        u32 flags, cap, klass, power, hp;
        u32 result, hp_after;
    } const cases[] = {
        {"plain hit", 0x00, 0, 0x10, 4, 10, 0, 6},
        {"plain hit, one damaging entry", 0x40, 0, 0x10, 4, 10, 1, 6},
        {"cap below power", 0x00, 2, 0x10, 4, 10, 0, 8},
        {"cap equal to power", 0x00, 4, 0x10, 4, 10, 0, 6},
        {"cap above power", 0x00, 9, 0x10, 4, 10, 0, 6},
        {"bytes compare unsigned", 0x00, 0x10, 0x10, 0xC8, 0x100, 0, 0xF0},
        {"damage equal to hp destroys", 0x00, 0, 0x10, 6, 6, 0xFFFFFFFF, 0},
        {"zero on zero destroys", 0x00, 0, 0x10, 0, 0, 0xFFFFFFFF, 0},
        {"zero on zero held", 0x00, 0, 0x01, 0, 0, 0, 1},
        {"negative hp destroys", 0x00, 0, 0x10, 1, 0x8000, 0xFFFFFFFF, 0},
        {"no destroy bit holds at 1", 0x00, 0, 0x01, 5, 3, 0, 1},
        {"held at 1 again", 0x40, 0, 0x01, 5, 1, 0, 1},
        {"flag 0x40 leaves a destruction", 0x40, 0, 0x10, 9, 3, 0xFFFFFFFF, 0},
        {"flash with no flash running", 0x80, 0, 0x10, 4, 10, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(apply(c.flags, c.cap, c.klass, c.power, 0, c.hp), c.result);
        EXPECT_EQ(get16(kEnemy + hit_slot::kHitPoints), c.hp_after);
    }
}

// Profile flag 0x80 and a nonzero flash count together absorb the hit: power 50 would destroy 10
// hit points, yet they stay, and none of the credit bits in 0x1F reach the enemy's flags.
TEST_F(ApplicationTest, a_running_flash_absorbs_even_a_destroying_hit) {
    put8(kEnemy + hit_slot::kFlash, 3);
    put8(kEnemy + hit_slot::kHitFlags, 0x40);
    EXPECT_EQ(apply(0x80, 0, 0x10, 50, 0x1F, 10), 1u);
    EXPECT_EQ(get16(kEnemy + hit_slot::kHitPoints), 10u);
    EXPECT_EQ(get8(kEnemy + hit_slot::kHitFlags), 0x40u);
}

// Credit is merged into the enemy's flags through the mask 0x1B: 0x40 with 0x1F gives 0x5B, and
// 0x40 with 0x05 gives 0x41.
TEST_F(ApplicationTest, destruction_takes_the_credit_bits_and_the_multiplier) {
    struct Case {
        u32 klass, credit, before, after, multiplier;
    } const cases[] = {
        {0x10, 0x1F, 0x40, 0x5B, 0x77}, // bit 0x08 takes the hitter's multiplier
        {0x10, 0x05, 0x40, 0x41, 0x00}, // bit 0x04 is never taken
        {0x01, 0x1F, 0x40, 0x40, 0x00}, // held at 1: no credit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.credit);
        SetUp();
        put8(kEnemy + hit_slot::kHitFlags, c.before);
        put8(kHitter + hit_slot::kMultiplier, 0x77);
        // Power 20 against 5 hit points is enough to destroy, so only the class decides whether
        // credit is given.
        apply(0, 0, c.klass, 20, c.credit, 5);
        EXPECT_EQ(get8(kEnemy + hit_slot::kHitFlags), c.after);
        EXPECT_EQ(get8(kEnemy + hit_slot::kMultiplier), c.multiplier);
        // The multiplier is copied, not moved: the hitter keeps its own.
        EXPECT_EQ(get8(kHitter + hit_slot::kMultiplier), 0x77u);
    }
}

} // namespace
} // namespace contact_test
