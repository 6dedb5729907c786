// The revolving part of a side weapon unit: joining the unit's pool, the ring
// position with its patterns and its hittable window, the attack from
// position 0 and its burst, and the shared pool's end.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

// Ownership is a chain through the long at +8: the part points to the unit, and the unit to the
// large enemy, whose word at +0x74 carries the state bits.
constexpr u32 kUnit = kParentSlot, kLarge = slot_at(20);
constexpr u32 kFrame = kStack - 24 - 8;

class RevolvingPart : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        in_phase(1);
        put32(kUnit + 8, kLarge);
        put16(kUnit + 0x92, 30);
        put16(kLarge + 0x74, 0x0001);
        // Both tables get a different value in each of their 32 words, so the drawn pattern shows
        // which ring position was looked up.
        for (u32 i = 0; i < 32; i++) {
            put16(0x060EBE0E + 2 * i, 0x100 + i);
            put16(0x060EBE4E + 2 * i, 0x200 + i);
        }
        // Level 5 selects word 5 of the level tables, which is why the tests plant their values at
        // byte offset 10.
        put32(kProgress, 0xA0); // level 5
    }
    void call() { PartsTest::call(p_arcade_2::f_060E35A0); }
};

TEST_F(RevolvingPart, set_up_adds_its_hit_points_to_the_units_pool_unless_the_unit_is_gone) {
    for (bool gone : {false, true}) {
        SetUp();
        put8(kPart + 2, 0);
        put16(kPart + 0x92, 12);
        put16(kUnit + 0x72, 2);
        // Just the low byte of 0x0107 is kept, so both byte counters become 7. They are filled
        // before the parent check, and so also when the unit is gone.
        put16(0x060ED190 + 10, 0x0107);
        if (gone) parent_gone();
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kLevelPick, kParentCheck}));
        EXPECT_EQ(the(kLevelPick).r5, 0x060ECD48u);
        EXPECT_EQ(get8(kPart + 0x96), 7u);
        EXPECT_EQ(get8(kPart + 0x97), 7u);
        EXPECT_EQ(get8(kPart), gone ? 0u : 0x99u);
        EXPECT_EQ(get16(kUnit + 0x72), gone ? 2u : 3u);
        // The part's 12 points join the unit's 30 to make 42.
        EXPECT_EQ(get16(kUnit + 0x92), gone ? 30u : 42u);
        EXPECT_EQ(get16(kLarge + 0x74), gone ? 0x0001u : 0x0801u);
        EXPECT_EQ(get8(kPart + 2), gone ? 0u : 1u);
        TearDown();
    }
}

TEST_F(RevolvingPart, the_ring_position_picks_the_pattern_and_only_the_eight_around_0_are_hit) {
    // The position is the place plus the high byte of the ring word, modulo 32: 0x1B80 adds 27 and
    // drops the fraction, 31 + 2 wraps to 1, and 0xFF00 acts as -1. The window runs from 28
    // through 0 to 3, so 27 and 4 are the first misses on either side.
    const struct {
        u32 place, ring, position;
        bool hit;
    } cases[] = {
        {5, 0x0000, 5, false}, {1, 0x0200, 3, true},  {30, 0x0100, 31, true},
        {3, 0x0100, 4, false}, {0, 0x1B80, 27, false}, {20, 0x0800, 28, true},
        {2, 0xFF00, 1, true},  {31, 0x0200, 1, true},
    };
    for (const auto& c : cases) {
        SetUp();
        put16(kPart + 0x70, c.place);
        put16(kUnit + 0x80, c.ring);
        put16(kPart + 0x66, 0x0321);
        put16(kPart + 0x18, 0x0999);
        put16(kPart + 0x92, 1);
        call();
        EXPECT_EQ(get16(kPart + 0x7A), c.position) << c.place << " " << c.ring;
        EXPECT_EQ(get16(kPart + 0x14), 0x100 + c.position);
        EXPECT_EQ(get16(kPart + 0x20), 0x200 + c.position);
        EXPECT_EQ(count(kHitFlashing), c.hit ? 1u : 0u) << c.position;
        EXPECT_EQ(get16(kPart + 0x18), c.hit ? 0x0999u : 0x0321u) << c.position;
        EXPECT_EQ(get16(kPart + 0x92), 30u) << "the pool's working copy";
        EXPECT_EQ(get16(kLarge + 0x74), 0x0801u);
        EXPECT_EQ(count(kFlatDraw), 1u);
        TearDown();
    }
}

TEST_F(RevolvingPart, an_attack_from_position_0_holds_the_ring_and_a_burst_of_two_fires_both_lists) {
    put16(kLarge + 0x74, 0x0008);
    put16(0x060ED1A0 + 10, 2);
    put8(kPart + 0x97, 3);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kAnimStart, kHitFlashing, kFlatDraw}));
    EXPECT_EQ(the(kAnimStart).r5, 0x060EBE8Eu);
    EXPECT_EQ(the(kHitFlashing).r5, kFrame);
    EXPECT_EQ(get8(kPart + 2), 2u);
    EXPECT_EQ(get8(kPart + 0x90), 0x20u);
    // 0xFFFF in the unit's word holds the ring during the attack; it goes back to 0 when the
    // attack ends.
    EXPECT_EQ(get16(kUnit + 0x70), 0xFFFFu);

    // Mark 1 from the animation starts the burst: the handler clears the mark and loads the count
    // of 2 from the level table.
    put8(kPart + 0x13, 1);
    g_answers[kAnimStep] = 1;
    call();
    EXPECT_EQ(get8(kPart + 2), 3u);
    EXPECT_EQ(get16(kPart + 0x7C), 2u);
    EXPECT_EQ(get8(kPart + 0x13), 0u);
    std::vector<std::pair<int, u32>> volleys;
    // The limit of 8 frames keeps a burst that does not finish from looping forever. Clearing the
    // log in each frame ties a volley to its frame number.
    for (int f = 1; f <= 8 && get8(kPart + 2) == 3; f++) {
        g_calls.clear();
        call();
        if (count(kLinked)) volleys.push_back({f, the(kLinked).r5});
    }
    const std::vector<std::pair<int, u32>> expected = {{5, 0x060ED1B0}, {8, 0x060ED1E0}};
    EXPECT_EQ(volleys, expected);
    EXPECT_EQ(get16(kUnit + 0x7C), 1u) << "the burst reports to the unit";
    EXPECT_EQ(get8(kPart + 2), 2u);

    put8(kPart + 0x13, 2);
    put16(kUnit + 0x80, 0x1F40);
    call();
    EXPECT_EQ(get8(kPart + 2), 1u);
    EXPECT_EQ(get8(kPart + 0x90), 0u);
    EXPECT_EQ(get16(kUnit + 0x70), 0u);
    // 0x1F40 + 0x100 gives 0x2040: the ring word itself is not wrapped, since the modulo is
    // applied when a position is worked out.
    EXPECT_EQ(get16(kUnit + 0x80), 0x2040u) << "one ring step on";
}

TEST_F(RevolvingPart, a_killing_hit_empties_the_pool_and_an_empty_pool_frees_every_part) {
    put16(kUnit + 0x80, 0x0000);
    g_answers[kHitFlashing] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kHitFlashing}));
    // Emptying the shared pool is how one part's death reaches the others: each finds 0 on its own
    // next frame and frees itself, as the second half shows.
    EXPECT_EQ(get16(kUnit + 0x92), 0u);
    EXPECT_EQ(get8(kPart), 0u);

    SetUp();
    put16(kUnit + 0x92, 0);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow}));
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(get16(kLarge + 0x74), 0x0001u) << "no alive bit when freed";
}

} // namespace
