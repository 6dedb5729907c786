// The item pod and the item carrier.
#include "tests/recompiled/saturn/mnk/object_helpers/items_fixture.h"

namespace {
using namespace items_test;
namespace ic = item_callee;

constexpr u32 kPod = slot_address(210);
constexpr u32 kCarrier = slot_address(125);

class Pod : public ItemTest {
  protected:
    void SetUp() override {
        ItemTest::SetUp();
        record<ic::kHitStep, ic::kDecaySteps, ic::kAnimStart, ic::kAnimStep, ic::kVelocityFromDirection,
               ic::kDecayXY, ic::kMove2, ic::kOffScreenUnlocked, ic::kPerspectiveDraw, ic::kDirection,
               ic::kSound, ic::kSpawnList, ic::kUnsignedRemainder>();
        // These defaults describe an undisturbed frame: no hit, still on the screen, animation
        // still running. Tests queue another answer for the one event they need.
        always(ic::kHitStep, 0);
        always(ic::kOffScreenUnlocked, 0);
        always(ic::kAnimStep, 0);
        // Byte 0 is the object's kind and byte 2 its phase; phase 0 asks for set-up.
        put_bytes(kPod, {1, 0, 0});
    }
};

TEST_F(Pod, first_call_sets_up_and_runs_a_whole_falling_step) {
    call(p_mnk::f_06018342, kPod);
    EXPECT_EQ(get8(kPod), kPodKind);
    EXPECT_EQ(get8(kPod + 2), 1u);
    EXPECT_EQ(get8(kPod + item_slot::kHitMask), 2u);
    EXPECT_EQ(get8(kPod + item_slot::kTargetFlags), 0x20u);
    EXPECT_EQ(get16(kPod + item_slot::kHitPoints), 1u);
    EXPECT_EQ(get16(kPod + item_slot::kHitSize), 20u);
    EXPECT_EQ(get16(kPod + helper_slot::kSpeed), 16u);
    EXPECT_EQ(get16(kPod + helper_slot::kColour), 176u);
    EXPECT_EQ(get32(kPod + helper_slot::kVelocityY), 0x800u);
    EXPECT_EQ(order(),
              (std::vector<u32>{ic::kAnimStart, ic::kVelocityFromDirection, ic::kHitStep, ic::kAnimStep,
                                ic::kMove2, ic::kOffScreenUnlocked, ic::kPerspectiveDraw}));
    EXPECT_EQ(calls_to(ic::kAnimStart)[0].r5, kPodFallScript);
    EXPECT_EQ(calls_to(ic::kVelocityFromDirection)[0].r5, 0xFFFF8000u);
    EXPECT_EQ(helpers_test::calls()[helper_callee::kDoubleMultiply], 1);
}

// The limit 0xC0000 is 12.0 in 16.16. From 0xBF800 one step lands on it exactly, while 0xBFF00 +
// 0x800 = 0xC0700 is cut back to it. The comparison is signed: 0xFFFFF000 is a small upward speed
// and must go to 0xFFFFF800, not to the limit.
TEST_F(Pod, gravity_grows_by_0x800_up_to_12) {
    struct Case {
        u32 before, after;
    };
    for (const Case& c : {Case{0xFFFFF000, 0xFFFFF800}, Case{0xBF000, 0xBF800}, Case{0xBF800, 0xC0000},
                          Case{0xBFF00, 0xC0000}, Case{0xC0000, 0xC0000}}) {
        put_bytes(kPod, {kPodKind, 0, 1});
        put32(kPod + helper_slot::kVelocityY, c.before);
        call(p_mnk::f_06018342, kPod);
        EXPECT_EQ(get32(kPod + helper_slot::kVelocityY), c.after);
    }
}

// A hit step result of -2 moves the pod to phase 2 within the same frame, which still applies
// gravity and draws once. The sound parameter is again direction plus 64, here 10 + 64 = 74.
TEST_F(Pod, a_hit_bursts_the_pod_with_its_drop_and_sound) {
    put_bytes(kPod, {kPodKind, 0, 1});
    put32(kPod + helper_slot::kVelocityY, 0x1000);
    queue(ic::kHitStep, {u32(-2)});
    u32 steps_from = 0;
    // The effect runs inside the recorder, so it samples the velocity at the moment the decay
    // steps are set up. The later 0x1800 is 0x1000 plus one gravity step, which fixes the order of
    // the two.
    effect(ic::kDecaySteps, [&](SH2Context&) { steps_from = get32(kPod + helper_slot::kVelocityY); });
    always(ic::kDirection, 10);
    call(p_mnk::f_06018342, kPod);
    EXPECT_EQ(get8(kPod + 2), 2u);
    EXPECT_EQ(steps_from, 0x1000u); // before the frame's gravity
    EXPECT_EQ(get32(kPod + helper_slot::kVelocityY), 0x1800u);
    EXPECT_EQ(get16(kPod + helper_slot::kColour), 1664u);
    EXPECT_EQ(get32(kPod + item_slot::kDrawing), kLargeExplosionPatterns);
    ASSERT_EQ(calls_to(ic::kSpawnList).size(), 1u);
    EXPECT_EQ(calls_to(ic::kSpawnList)[0].r4, kPod + 16);
    ASSERT_EQ(calls_to(ic::kSound).size(), 1u);
    EXPECT_EQ(calls_to(ic::kSound)[0].r4, 32u);
    EXPECT_EQ(calls_to(ic::kSound)[0].r5, 74u);
    EXPECT_EQ(calls_to(ic::kDecaySteps)[0].r5, 20u);
    EXPECT_EQ(calls_to(ic::kPerspectiveDraw).size(), 1u);
}

TEST_F(Pod, ends_with_its_burst_animation_or_off_the_screen) {
    // The burst ends: removed without moving or drawing.
    put_bytes(kPod, {kPodKind, 0, 2});
    // One child record, marked in use by 0x80, hangs on the pod; removal has to release it as well
    // as the slot.
    put_bytes(kPod + slot::kChildCount, {1});
    put32(kPod + kRecordRun, kShotPool2);
    put_bytes(kShotPool2, {0x80});
    // A result with bit 31 set reports the end of the animation.
    queue(ic::kAnimStep, {0x80000000});
    call(p_mnk::f_06018342, kPod);
    EXPECT_EQ(get8(kPod), 0u);
    EXPECT_EQ(get8(kShotPool2), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{ic::kAnimStep}));
    // Off the screen and free of web locks: removed after the move.
    g_log.clear();
    // The kind has to be written again because the removal above set it to 0.
    put_bytes(kPod, {kPodKind, 0, 2});
    queue(ic::kOffScreenUnlocked, {u32(-1)});
    call(p_mnk::f_06018342, kPod);
    EXPECT_EQ(get8(kPod), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{ic::kAnimStep, ic::kDecayXY, ic::kMove2, ic::kOffScreenUnlocked}));
    // Other phases run the common tail only.
    g_log.clear();
    // Phase 5 has no work of its own: neither hit step nor animation step is logged, just move,
    // screen test and drawing.
    put_bytes(kPod, {kPodKind, 0, 5});
    call(p_mnk::f_06018342, kPod);
    EXPECT_EQ(order(), (std::vector<u32>{ic::kMove2, ic::kOffScreenUnlocked, ic::kPerspectiveDraw}));
}

class Carrier : public ItemTest {
  protected:
    static constexpr u32 kSets = 0x06077000;
    void SetUp() override {
        ItemTest::SetUp();
        record<ic::kBlockCopy, ic::kLoadPattern, ic::kCharacterAddress, ic::kBeyond, ic::kApproach,
               ic::kDecayXYZ, ic::kMove3, ic::kBankStep, ic::kWholeDistance, ic::kClamp, ic::kStepToward,
               ic::kMoveToward, ic::kSpawn, ic::kAnimStart, ic::kAnimStep, ic::kDecayX, ic::kDecayZ,
               ic::kOffScreen, ic::kPerspectiveDraw, ic::kDmaCopy, ic::kDmaWait>();
        effect(ic::kBlockCopy, [](SH2Context& c) {
            for (u32 i = 0; i < c.r[0]; i++)
                put_bytes(c.r[1] + i, {u8(get8(c.r[2] + i))});
        });
        // Returns how far r4 lies outside the band of plus or minus r5, keeping its sign: with a
        // band of 2, 5 gives 3, -5 gives -3 and 1 gives 0. A queued or fixed answer for this
        // address would replace the result, since the recorder applies those after the effect.
        effect(ic::kBeyond, [](SH2Context& c) {
            const i32 v = i32(c.r[4]), m = i32(c.r[5]);
            c.r[0] = u32((v < 0 ? -v : v) <= m ? 0 : v > 0 ? v - m : v + m);
        });
        always(ic::kDmaWait, 0);
        // A chain of pointers for the pattern load: the index leads to the set table, its entry 62
        // to a set, and the word at + 12 of that set to 0x06077200.
        put32(kGraphicsIndex + graphics_index::kSpriteSetTable, kSets);
        put32(kSets + 4 * 62, 0x06077100);
        put32(0x06077100 + 12, 0x06077200);
        put_bytes(kCarrier, {1, 0, 0});
    }
};

// One draw supplies both coordinates. The high half h gives x = 128 + h and a stopping x of h,
// both negated when the value is odd; the low half is added to 48 for y. For 0x0015003E, h is 21,
// so x is 149 (0x95), the stop is 21 (0x15) and y is 48 + 62 = 110 (0x6E).
TEST_F(Carrier, set_up_places_it_from_one_random_value) {
    struct Case {
        u32 rnd;
        u32 x, y, stop_x;
    };
    const Case cases[] = {
        {0x00000000, 0x00800000, 0x00300000, 0},
        {0x003F0001, 0xFF410000, 0x00310000, 0xFFC10000}, // odd: negative x, offset 1
        {0x0015003E, 0x00950000, 0x006E0000, 0x00150000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rnd);
        // SetUp comes before the seed is written, so the seed is the last word on the random
        // state. The factor used for it, 0xCCCCCCCD, is the inverse of 5 modulo 2^32: 5 *
        // 0xCCCCCCCD = 0x400000001, which leaves 1.
        SetUp();
        // The seed whose next value is rnd: 5 s + 0x3573 = rnd (mod 2^32).
        seed(u32((u64(c.rnd - 0x3573) * 0xCCCCCCCDull)));
        call(p_mnk::f_0601851C, kCarrier);
        EXPECT_EQ(get8(kCarrier), 9u);
        EXPECT_EQ(get8(kCarrier + 2), 1u);
        EXPECT_EQ(get32(kCarrier + helper_slot::kX), c.x);
        EXPECT_EQ(get32(kCarrier + helper_slot::kY), c.y);
        EXPECT_EQ(get32(kCarrier + helper_slot::kZ), 0x01000000u);
        EXPECT_EQ(get16(kCarrier + item_slot::kPattern), 1u);
        ASSERT_EQ(calls_to(ic::kLoadPattern).size(), 1u);
        EXPECT_EQ(calls_to(ic::kLoadPattern)[0].r6, 3u);
        const auto approach = calls_to(ic::kApproach);
        ASSERT_EQ(approach.size(), 1u);
        // The log holds just the pointer, so the target's three words are read from memory after
        // the routine has returned.
        EXPECT_EQ(get32(approach[0].r5), c.stop_x);
        EXPECT_EQ(get32(approach[0].r5 + 4), 0x00100000u);
        EXPECT_EQ(get32(approach[0].r5 + 8), 0x00600000u);
        EXPECT_EQ(approach[0].r6, 0x60000u);
        // The set-up frame neither moves nor draws the carrier, unlike the pod's first call.
        EXPECT_TRUE(calls_to(ic::kMove3).empty());
        EXPECT_TRUE(calls_to(ic::kPerspectiveDraw).empty());
    }
}

TEST_F(Carrier, homing_speed_and_the_drop_by_whole_distance) {
    struct Case {
        u32 d;
        bool drops;
        u32 speed;
    };
    for (const Case& c :
         {Case{2, true, 0}, Case{3, false, 0x8000 + 0x4CCCC / 1}, Case{32, false, 0x8000 + 0x33333}}) {
        SCOPED_TRACE(c.d);
        SetUp();
        put_bytes(kCarrier, {9, 0, 2});
        put32(kCarrier + helper_slot::kX, 0x00100000);
        put32(kCarrier + helper_slot::kZ, 0x00500000);
        always(ic::kClamp, c.d);
        // The first spawn answers 0 and the second gives slot 300, whose z must then be the
        // carrier's less 2.0: 0x500000 - 0x20000 = 0x4E0000.
        queue(ic::kSpawn, {0, slot_address(300)});
        call(p_mnk::f_0601851C, kCarrier);
        if (c.drops) {
            const auto spawns = calls_to(ic::kSpawn);
            ASSERT_EQ(spawns.size(), 2u);
            EXPECT_EQ(spawns[0].r5, 208u);
            EXPECT_EQ(spawns[1].r5, 256u);
            EXPECT_EQ(get32(slot_address(300) + helper_slot::kZ), 0x004E0000u);
            EXPECT_EQ(get8(kCarrier + 2), 3u);
            EXPECT_EQ(get16(kCarrier + item_slot::kClimbTimer), 50u);
            EXPECT_EQ(calls_to(ic::kAnimStart)[0].r5, kStack - 24 - 84); // the frame's script copy
            EXPECT_TRUE(calls_to(ic::kMove3).empty());
        } else {
            ASSERT_EQ(calls_to(ic::kStepToward).size(), 1u);
            EXPECT_EQ(calls_to(ic::kStepToward)[0].r6, c.d == 3 ? 0xCCCCu : 0x3B333u);
            EXPECT_EQ(calls_to(ic::kMoveToward)[0].r7, 0x10000u);
            EXPECT_EQ(calls_to(ic::kMove3).size(), 1u);
        }
        EXPECT_EQ(calls_to(ic::kPerspectiveDraw).size(), 1u);
    }
}

TEST_F(Carrier, climbs_52_frames_then_leaves_off_screen) {
    put_bytes(kCarrier, {9, 0, 3});
    put16(kCarrier + item_slot::kClimbTimer, 50);
    int climb = 0;
    // The bound of 60 lets a carrier that stays in phase 3 fail the count below instead of looping
    // for ever.
    while (get8(kCarrier + 2) == 3 && climb < 60) {
        call(p_mnk::f_0601851C, kCarrier);
        climb++;
    }
    EXPECT_EQ(climb, 52);
    EXPECT_EQ(get32(kCarrier + helper_slot::kVelocityY), u32(-52 * 0x800));
    put_bytes(kCarrier + slot::kChildCount, {0});
    // The next call is told the carrier is still visible, the one after that it is gone. The first
    // therefore shows the leaving speeds, 0x1000 more upward and 0x4000 in z, and the second the
    // removal.
    queue(ic::kOffScreen, {0, u32(-1)});
    call(p_mnk::f_0601851C, kCarrier);
    EXPECT_EQ(get32(kCarrier + helper_slot::kVelocityY), u32(-52 * 0x800 - 0x1000));
    EXPECT_EQ(get32(kCarrier + helper_slot::kVelocityZ), 0x4000u);
    g_log.clear();
    call(p_mnk::f_0601851C, kCarrier);
    EXPECT_EQ(get8(kCarrier), 0u);
    EXPECT_TRUE(calls_to(ic::kPerspectiveDraw).empty());
}

// The high byte of the bank, taken modulo 64, selects a table entry, and the pattern is that entry
// plus 1 in eight bits. Bank 0x0800 reads entry 8, 0x48, and gives 0x49; 0xF800 is 248, entry 56,
// where 0xFF + 1 wraps to 0.
TEST_F(Carrier, bank_step_picks_the_pattern_from_the_copied_table) {
    for (u32 i = 0; i < 64; i++)
        put_bytes(kCarrierBankPatterns + i, {u8(0x40 + i)});
    put_bytes(kCarrierBankPatterns + 56, {0xFF}); // entry + 1 wraps to 0
    struct Case {
        u16 bank;
        u32 pattern;
    };
    for (const Case& c :
         {Case{0x0800, 0x49}, Case{0x0000, 0x41}, Case{0xF800, 0x00}, Case{0xFF00, 0x40 + 63 + 1}}) {
        put_bytes(kCarrier, {9, 0, 1});
        // A y of 64.0 keeps the carrier in phase 1, so the pattern choice is tested without the
        // change to homing.
        put32(kCarrier + helper_slot::kY, 0x00400000);
        put16(kCarrier + item_slot::kBank, c.bank);
        call(p_mnk::f_0601851C, kCarrier);
        EXPECT_EQ(get16(kCarrier + item_slot::kPattern), c.pattern);
        EXPECT_EQ(get8(kCarrier + 2), 1u);
    }
    // Below 32.0 the drop point is set and homing begins.
    put32(kCarrier + helper_slot::kY, 0x001F0000);
    put32(kCarrier + helper_slot::kX, 0x000F0000);
    call(p_mnk::f_0601851C, kCarrier);
    EXPECT_EQ(get8(kCarrier + 2), 2u);
    EXPECT_EQ(get32(kCarrier + helper_slot::kOffsetX), 0u);
    // The drop point's y is -80.0 in 16.16.
    EXPECT_EQ(get32(kCarrier + helper_slot::kOffsetY), 0xFFB00000u);
}

} // namespace
