// The item: set-up and its random kinds, the pickup by kind and result, the
// fall and its loss off the screen, and the reward sign's zoom.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// The item under test and the ship that the faked collector check returns are plain addresses in
// the emulated memory.
constexpr u32 kItem = 0x0607C000;
constexpr u32 kShip = 0x0607D000;
// Kinds 0 to 3 of a falling item run these four routines in this order; the pickup cases tell them
// apart by address.
constexpr u32 kWeaponItem = 0x06015CE8, kUpgrade = 0x06015C42, kLife = 0x06015C08, kBomb = 0x06015B48;
constexpr u32 kRelease = 0x06015792, kCompanion = 0x060157C8, kShadow = 0x06015800;
constexpr u32 kPerspective = 0x0600E352, kFlat = 0x0600ECAA;

// Runs f_06015DB8 on a single item with the routines below faked, so a test can read from the call
// log what a frame reached, in what order and with which registers. The phase byte selects the
// part that runs: 0 is the set-up, 1 the fall and 2 the growing reward sign.
class ItemObject : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<kWeaponItem>();
        fake<kUpgrade>();
        fake<kLife>();
        fake<kBomb>();
        fake<kRelease>();
        fake<kCompanion>();
        fake<kShadow>();
        fake<kPerspective>();
        fake<kFlat>();
        fake<cal::kCollector>();
        fake<cal::kAnimStart>(anim_start_behaviour);
        fake<cal::kAnimStep>();
        fake<cal::kDecayX>();
        fake<cal::kOffScreen>();
        fake<cal::kMovePlanar>();
        fake<cal::kVelocityFromDirection>();
        fake<cal::kVelocityFromHeading>();
        // The random value only has to be recognisable: it must arrive as the dividend of the
        // remainder call, whose own result the set-up test fakes separately.
        fake_result<cal::kRandom>(0x5A);
        // Distinct values in both tables let an expected number name the entry that was read, so
        // script 0x06071002 is entry 2 and pattern 305 is score entry 5.
        for (u32 k = 0; k < 4; k++)
            put32(ps::kItemScripts + 4 * k, 0x06071000 + k);
        for (u32 i = 0; i < 19; i++)
            put16(ps::kScorePatterns + 2 * i, 300 + i);
        put8(kItem, 1);
    }
    void frame() { call_on(f_06015DB8, kItem); }
    // Puts the item where set-up leaves it, in phase 1 with 11 in its first byte, so the next
    // frame is one of the fall. It also revives an item that an earlier case removed, since
    // removal zeroes that byte.
    void falling(u32 kind) {
        put8(kItem + object::kPhase, 1);
        put16(kItem + sl::kWord112, kind);
        put8(kItem, 11);
    }
};

TEST_F(ItemObject, set_up_settles_the_random_kinds_on_their_rolls) {
    struct Case {
        u32 kind, roll, settled;
    };
    // Rolls on both sides of each limit. Kind 4 becomes 3 at 19 and 1 at 20; kind 5 becomes 3 up
    // to 8, 0 from 9 to 60 and 1 from 61. Kinds 2 and 9 are not rolled and must stay as they are.
    const Case cases[] = {{4, 19, 3}, {4, 20, 1}, {5, 8, 3}, {5, 9, 0},
                          {5, 60, 0}, {5, 61, 1}, {2, 0, 2}, {9, 0, 9}};
    for (const Case& c : cases) {
        g_calls.clear();
        // The frame below moves the item on to phase 1, so each case has to go back to phase 0 to
        // run set-up again.
        put8(kItem + object::kPhase, 0);
        put16(kItem + sl::kWord112, c.kind);
        put16(kItem + sl::kWord114, 7);
        put16(kItem + sl::kDirection, 0x4321);
        fake_result<cal::kUnsignedRemainder>(c.roll);
        frame();
        EXPECT_EQ(get16(kItem + sl::kWord112), c.settled) << c.kind << " " << c.roll;
        EXPECT_EQ(get8(kItem), 11u);
        EXPECT_EQ(get8(kItem + object::kPhase), 1u);
        EXPECT_EQ(get16(kItem + sl::kSpeed), 0x50u + 7);
        EXPECT_EQ(get16(kItem + sl::kColour), 224u);
        EXPECT_EQ(get16(kItem + sl::kDrawFlags), 128u);
        EXPECT_EQ(get16(kItem + sl::kSecondScale), 384u);
        EXPECT_EQ(get32(kItem + sl::kStepX), 0x100u);
        EXPECT_EQ(get32(kItem + sl::kPatternData), 0x06070768u);
        EXPECT_EQ(calls_to(cal::kVelocityFromDirection)[0].r5(), 0x4321u);
        EXPECT_EQ(calls_to(kCompanion)[0].r4(), kItem);
        EXPECT_EQ(calls_to(cal::kAnimStart)[0].r4(), kItem + 16);
        // The script is chosen by the settled kind, of which only the low two bits count: kind 9
        // starts script 1.
        EXPECT_EQ(calls_to(cal::kAnimStart)[0].r5(), 0x06071000u + (c.settled & 3));
        const bool rolled = c.kind == 4 || c.kind == 5;
        // Set-up draws one random number for every kind here, and the two rolled kinds draw a
        // second one.
        EXPECT_EQ(calls_to(cal::kRandom).size(), rolled ? 2u : 1u);
        if (rolled) {
            // The remainder routine takes its dividend in r1 and its divisor in r0, so the roll is
            // the random number modulo 100.
            EXPECT_EQ(calls_to(cal::kUnsignedRemainder)[0].r[1], 0x5Au);
            EXPECT_EQ(calls_to(cal::kUnsignedRemainder)[0].r[0], 100u);
        }
    }
}

TEST_F(ItemObject, pickup_by_kind_and_result) {
    struct Case {
        u32 kind, routine, result;
        bool removed;
        u32 pattern, data;
    };
    // The result decides what follows for kinds 0 and 1: -1 removes the item, -2 turns it into the
    // sign with pattern 199, and a result from 0 up indexes the score patterns, so 5 gives 300 +
    // 5. Kinds 2 and 3 are removed after their routine, and kind 7 is removed without running one.
    const Case cases[] = {
        {0, kWeaponItem, u32(-1), true, 0, 0},
        {0, kWeaponItem, u32(-2), false, 199, 0x06070768},
        {1, kUpgrade, u32(-2), false, 199, 0x06070768},
        {1, kUpgrade, 5, false, 305, 0x06070B84},
        {2, kLife, 0, true, 0, 0},
        {3, kBomb, 0, true, 0, 0},
        {7, 0, 0, true, 0, 0},
    };
    fake_result<cal::kCollector>(kShip);
    for (const Case& c : cases) {
        g_calls.clear();
        falling(c.kind);
        put32(kItem + sl::kPatternData, 0x06070768);
        put16(kItem + sl::kPattern, 0);
        if (c.routine == kWeaponItem) fake_result<kWeaponItem>(c.result);
        if (c.routine == kUpgrade) fake_result<kUpgrade>(c.result);
        frame();
        EXPECT_EQ(calls_to(cal::kCollector)[0].r4(), kItem);
        EXPECT_EQ(calls_to(cal::kCollector)[0].r5(), 0x00180000u);
        // Kind 7 has no routine to look up, so only its removal can be checked.
        if (c.routine != 0) {
            ASSERT_EQ(calls_to(c.routine).size(), 1u);
            EXPECT_EQ(calls_to(c.routine)[0].r4(), kShip);
        }
        // Never drawn in the frame of the pickup.
        EXPECT_TRUE(calls_to(kPerspective).empty());
        EXPECT_TRUE(calls_to(kFlat).empty());
        if (c.removed) {
            EXPECT_EQ(get8(kItem), 0u) << c.kind;
            ASSERT_EQ(calls_to(kRelease).size(), 1u);
            // The checks below describe the reward sign, which a removed item does not become.
            continue;
        }
        EXPECT_EQ(get8(kItem + object::kPhase), 2u);
        EXPECT_EQ(get16(kItem + sl::kPattern), c.pattern);
        EXPECT_EQ(get32(kItem + sl::kPatternData), c.data);
        EXPECT_EQ(get16(kItem + sl::kSpeed), 48u);
        EXPECT_EQ(get16(kItem + sl::kColour), 0u);
        EXPECT_EQ(calls_to(cal::kVelocityFromHeading)[0].r4(), kItem + 16);
        EXPECT_TRUE(calls_to(kRelease).empty());
    }
}

TEST_F(ItemObject, a_falling_item_is_lost_off_the_screen_only_while_low_and_falling) {
    struct Case {
        u32 kind, y, vy;
        bool tested;
        u32 top_after, step_after;
    };
    // The screen test needs both a positive height value and a downward speed: y of 0 or an upward
    // speed skips it. Losing kind 0 clears the top-level counter, losing kind 3 clears the bomb
    // bonus step, and losing kind 1 clears neither.
    const Case cases[] = {
        {0, fx(10.0), fx(1.0), true, 0, 5},       {3, fx(10.0), fx(1.0), true, 5, 0},
        {1, fx(10.0), fx(1.0), true, 5, 5},       {0, 0, fx(1.0), false, 5, 5},
        {0, fx(10.0), u32(-0x2000), false, 5, 5},
    };
    // The screen check would report every item as lost, so an item that survives shows that the
    // check was not made at all.
    fake_result<cal::kOffScreen>(u32(-1));
    for (const Case& c : cases) {
        g_calls.clear();
        falling(c.kind);
        put8(kBonusCounters, 5);
        put8(ps::player::kBombBonusStep, 5);
        put32(kItem + sl::kY, c.y);
        put32(kItem + sl::kVelocityY, c.vy);
        frame();
        // The fall gains 0xA00 a frame, also in the frame of the loss. The sum is unsigned, so
        // -0x2000 wraps correctly to -0x1600.
        EXPECT_EQ(get32(kItem + sl::kVelocityY), c.vy + 0xA00);
        EXPECT_EQ(calls_to(cal::kOffScreen).size(), c.tested ? 1u : 0u);
        EXPECT_EQ(get8(kBonusCounters), c.top_after);
        EXPECT_EQ(get8(ps::player::kBombBonusStep), c.step_after);
        if (c.tested) {
            EXPECT_EQ(get8(kItem), 0u);
            EXPECT_EQ(calls_to(kRelease).size(), 1u);
        } else {
            // The pickup test comes before the movement, and the drawing and the shadow come last,
            // at the new position.
            EXPECT_EQ(order(), (std::vector<u32>{cal::kCollector, cal::kAnimStep, cal::kDecayX,
                                                 cal::kMovePlanar, kPerspective, kShadow}));
            EXPECT_EQ(calls_to(kPerspective)[0].r4(), kItem + 16);
            EXPECT_EQ(calls_to(kShadow)[0].r4(), kItem);
        }
    }
}

TEST_F(ItemObject, reward_sign_grows_65_frames_shrinks_32_and_goes_in_the_33rd) {
    put8(kItem + object::kPhase, 2);
    put16(kItem + sl::kSecondScale, 0);
    u32 grown = 0, shrunk = 0;
    // The count includes the frame that leaves phase 2. Reaching 1040 from 0 in 65 frames is 16 a
    // frame on average.
    while (get8(kItem + object::kPhase) == 2) {
        frame();
        grown++;
    }
    EXPECT_EQ(grown, 65u);
    EXPECT_EQ(get16(kItem + sl::kSecondScale), 1040u);
    while (get8(kItem) != 0) {
        // Clearing the log each time leaves only the last frame in it after the loop, where the
        // release must stand alone: the sign is not moved or drawn in the frame that removes it.
        g_calls.clear();
        frame();
        shrunk++;
        if (get8(kItem) != 0) {
            EXPECT_EQ(order(), (std::vector<u32>{cal::kMovePlanar, kFlat}));
        }
    }
    EXPECT_EQ(shrunk, 33u);
    EXPECT_EQ(order(), (std::vector<u32>{kRelease}));
    EXPECT_EQ(calls_to(cal::kAnimStep).size(), 0u);
}

} // namespace
} // namespace stv_test
