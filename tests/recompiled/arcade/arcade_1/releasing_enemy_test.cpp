// The part-releasing large enemy: its set-up, the release ticks of its
// variants, the sub-states to its removal, and its destruction through the
// fall, the delayed spawn and the large explosions to the hand-over.
#include "tests/recompiled/arcade/arcade_1/large_flyer_fixture.h"

namespace arcade_1_test {
namespace {

constexpr u32 kPartHit = 0x06024826, kScriptStep = 0x06030D30, kStepScript = 0x0601417A;
constexpr u32 kStartScript = 0x060141CC, kSmallSetUp = 0x06044D6E, kSmallPlace = 0x06044DA0;
constexpr u32 kFixed = 0x0602EF48, kReleaseParts = 0x0602EFC0, kOnParent = 0x06013AA2, kBody = 0x0604105C;
constexpr u32 kBodyOnly = 0x060410CC, kDepthQueue = 0x0600DE3E, kFlatQueue = 0x0600DBAE, kEmitOne = 0x0602826E;
constexpr u32 kDelayed = 0x0602EB30, kMoveXYZ = 0x06014380, kFreeRecords = 0x06015792;
// Slots are 192 bytes apart, so slot 100 lies at 0x060804C0. The three are far enough apart that
// no field of one overlaps another.
constexpr u32 kEnemy = 0x0607B9C0 + 100 * 192, kPartSlot = 0x0607B9C0 + 210 * 192;
constexpr u32 kOther = 0x0607B9C0 + 330 * 192;

// Drives one enemy slot through f_060E51F0. Tests either begin at set-up or write a later phase
// straight into the slot, and queued results decide hits, releases and spawns.
class ReleasingEnemyTest : public LargeFlyerTest {
  protected:
    void SetUp() override {
        LargeFlyerTest::SetUp();
        record<kPartHit>();
        record<0x06030BDC>(); // the movement script start
        record<kScriptStep>();
        record<kStepScript>();
        record<kStartScript>();
        record<kSmallSetUp>();
        record<kSmallPlace>();
        record<kFixed>();
        record<kReleaseParts>();
        record<kOnParent>();
        record<kBody>();
        record<kBodyOnly>();
        record<kDepthQueue>();
        record<kFlatQueue>();
        record<kEmitOne>();
        record<kDelayed>();
        record<kMoveXYZ>();
        record<kFreeRecords>();
        // Really converts, because set-up stores its result in a record and the test compares it.
        stand_in(0x06057B4C, to_fixed);
        // Tests that skip set-up still need the address of the record run, which set-up would
        // otherwise have reserved.
        put32(kEnemy + 0xBC, kRun);
    }
    void frame() {
        log().clear();
        run_frame(f_060E51F0, kEnemy);
    }
    // Puts the enemy in phase 1 as if set-up had run, with 60 frames on the timer at +0x7A and no
    // release ticks counted at +0x7C.
    void alive(u32 variant, u32 sub_state) {
        put8(kEnemy, 0xE8);
        put8(kEnemy + 2, 1);
        put16(kEnemy + 0x70, variant);
        put16(kEnemy + 0x74, sub_state);
        put16(kEnemy + 0x7A, 60);
        put16(kEnemy + 0x7C, 0);
        put16(kEnemy + 0x72, 0);
    }
};

TEST_F(ReleasingEnemyTest, set_up_reserves_its_records_or_frees_the_slot) {
    put16(kEnemy + 0x70, 0x1201);
    put32(0x060CC264, 5);
    // A reservation that returns 0 frees the slot, and the enemy count must stay at 5.
    queue(kReserve, {0});
    frame();
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(get32(0x060CC264), 5u);

    // The failed attempt cleared this byte, so the slot has to be occupied again before the second
    // try.
    put8(kEnemy, 1);
    queue(kReserve, {kRun});
    put32(kEnemy + 0x3C, fx(-300));
    put16(0x060EA744, 3); // record 4's x offset, whole units
    frame();
    EXPECT_EQ(get8(kEnemy), 0xE8u);
    EXPECT_EQ(get8(kEnemy + 2), 1u);
    EXPECT_EQ(get16(kEnemy + 0x74), 1u);
    EXPECT_EQ(get16(kEnemy + 0x7A), 60u);
    EXPECT_EQ(get32(kEnemy + 0x3C), fx(-300));
    // The starting z is also kept at +0x54 as the base that later frames work from.
    EXPECT_EQ(get32(kEnemy + 0x54), fx(-300));
    EXPECT_EQ(get32(0x060CC264), 6u);
    EXPECT_EQ(get16(record_at(3) + 8), 0x2A0u);
    EXPECT_EQ(get16(record_at(2) + 4), 4u);
    EXPECT_EQ(get32(record_at(4) + 60), fx(3));
    // This is -6.0 in 16.16 fixed point.
    EXPECT_EQ(get32(record_at(7) + 68), 0xFFFA0000u);
    EXPECT_EQ(calls_to(kSmallSetUp).size(), 4u);
    const Call fixed = calls_to(kFixed)[0];
    EXPECT_EQ(fixed.r6, 208u);
    EXPECT_EQ(fixed.r7, 48u);
    EXPECT_TRUE(calls_to(kFlatQueue).empty());
}

// The timer gives a tick every 60 frames, so 600 frames make ten ticks, and five of them release a
// part. After the tenth the enemy moves to sub-state 3 with 90 on the timer.
TEST_F(ReleasingEnemyTest, variant_1_releases_five_parts_on_alternate_ticks_then_waits) {
    alive(1, 2);
    std::vector<u32> part_ticks;
    for (int f = 1; f <= 600; f++) {
        // A result is queued every frame because the loop does not know beforehand which frame
        // will release. Unused ones simply remain.
        queued_results()[kReleaseParts].push_back(kPartSlot);
        // A marker outside the expected values, so that a release which failed to write this
        // halfword could not pass as 0.
        put16(kPartSlot + 124, 0x55);
        frame();
        if (!calls_to(kReleaseParts).empty()) {
            const Call r = calls_to(kReleaseParts)[0];
            EXPECT_EQ(r.stacked, 48u);
            EXPECT_EQ(r.r7, 208u);
            EXPECT_EQ(f % 60, 0) << f;
            part_ticks.push_back(get16(kPartSlot + 124));
        }
    }
    EXPECT_EQ(part_ticks, (std::vector<u32>{0, 1, 2, 0, 0}));
    EXPECT_EQ(get16(kEnemy + 0x7C), 10u);
    EXPECT_EQ(get16(kEnemy + 0x74), 3u);
    EXPECT_EQ(get16(kEnemy + 0x7A), 90u);
}

TEST_F(ReleasingEnemyTest, the_hit_test_sees_four_more_in_depth_and_a_moved_z_becomes_the_base) {
    alive(0, 0);
    put32(kEnemy + 0x3C, fx(10));
    put32(kEnemy + 0x54, fx(10));
    frame();
    // The 4 added for the hit test is taken off again when z has not moved from its base.
    EXPECT_EQ(get32(kEnemy + 0x3C), fx(10));
    // Here z has moved: 12 + 4 = 16 is kept, and becomes both the position and the new base.
    put32(kEnemy + 0x3C, fx(12));
    frame();
    EXPECT_EQ(get32(kEnemy + 0x54), fx(16));
    EXPECT_EQ(get32(kEnemy + 0x3C), fx(16));
    EXPECT_EQ(calls_to(kSmallPlace).size(), 4u);
    EXPECT_EQ(calls_to(kFlatQueue).size(), 2u);
}

TEST_F(ReleasingEnemyTest, sub_state_5_leaves_once_off_screen) {
    alive(0, 5);
    // One result per frame: 0 keeps the enemy, and -1 frees its slot and its records without
    // drawing.
    queue(kOutOfView, {0, 0xFFFFFFFF});
    frame();
    EXPECT_EQ(get8(kEnemy), 0xE8u);
    frame();
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(calls_to(kFreeRecords).size(), 1u);
    EXPECT_TRUE(calls_to(kFlatQueue).empty());
}

TEST_F(ReleasingEnemyTest, destruction_falls_tries_its_spawn_three_times_and_hands_over) {
    alive(1, 2);
    put32(kEnemy + 0x34, fx(100));
    put32(kEnemy + 0x40, 0);
    put32(kEnemy + 0x54, fx(20));
    put16(kEnemy + 0x18, 0x1234);
    put16(kEnemy + 0x66, 0x0180);
    put32(0x060CC268, 0);
    // The destroying hit starts phase 2 in the same frame: z returns to its base of 20, the
    // halfword at +0x66 is copied to +0x18, and nothing is drawn.
    queue(kPartHit, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(get8(kEnemy), 0xFFu);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    EXPECT_EQ(get32(kEnemy + 0x3C), fx(20));
    EXPECT_EQ(get16(kEnemy + 0x18), 0x0180u);
    EXPECT_EQ(get32(0x060CC268), 1u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 20000u);
    EXPECT_TRUE(calls_to(kFlatQueue).empty());

    int third_phase = 0;
    // No spawn result is queued, so the attempts, none before frame 64, all fail and phase 3 comes
    // at frame 67. The limit of 70 ends the loop if it never comes.
    for (int f = 1; f <= 70 && third_phase == 0; f++) {
        frame();
        if (!calls_to(kDelayed).empty()) { EXPECT_GE(f, 64); }
        if (get8(kEnemy + 2) == 3) third_phase = f;
    }
    EXPECT_EQ(third_phase, 67);
    EXPECT_EQ(get16(kEnemy + 0x72), 0xFFFFu);
    EXPECT_EQ(get32(kEnemy + 0x40), 0xFFFF0000u); // held at -1.0
    // Phase 3 emits one explosion in each of eight frames; the ninth passes the slot to the next
    // handler.
    for (int f = 1; f <= 8; f++) {
        frame();
        EXPECT_EQ(calls_to(kEmitOne).size(), 1u);
    }
    EXPECT_EQ(get32(0x060F1F28), 0x06028F6Cu);
    frame();
    EXPECT_EQ(calls_to(kActivate)[0], (Call{kActivate, 0x06028F6C, kEnemy, calls_to(kActivate)[0].r6,
                                            calls_to(kActivate)[0].r7, calls_to(kActivate)[0].stacked}));
}

TEST_F(ReleasingEnemyTest, a_made_spawn_ends_the_fall_once_its_word_reads_zero) {
    put8(kEnemy, 0xFF);
    put8(kEnemy + 2, 2);
    // With both halfwords at 1, the first frame already reaches the spawn attempt, with no need to
    // play out the fall.
    put16(kEnemy + 0x72, 1);
    put16(kEnemy + 0x7C, 1);
    put16(kOther + 0x72, 7);
    queue(kDelayed, {kOther});
    frame();
    // The spawned slot is remembered here, and later frames watch its +0x72. While that reads 7
    // the enemy stays in phase 2.
    EXPECT_EQ(get32(kEnemy + 0x0C), kOther);
    EXPECT_EQ(get16(kEnemy + 0x72), 0u);
    frame();
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    put16(kOther + 0x72, 0);
    frame();
    EXPECT_EQ(get8(kEnemy + 2), 3u);
    EXPECT_EQ(calls_to(kFlatQueue).size(), 2u); // record 3 too, in the frame that sets phase 3
}

} // namespace
} // namespace arcade_1_test
