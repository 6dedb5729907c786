// The large enemy's second body: re-arming, the opening part's firing cycle,
// the last burst, the countdown, the destruction and the drawing tail.
#include "tests/recompiled/saturn/stg_b/large_enemy_fixture.h"

namespace stg_b_test {
namespace {
using namespace large;

class SecondBodyTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        put8(kSlot, 222);
        // The low byte 0x10 is the hover mode; a low byte of 0xF0 would freeze the attack.
        put16(kSlot + 112, 0x3010);
        put16(kSlot + 118, 1);
        put16(kSlot + 146, 100);
        // Progress picks the table words: word 1, at offset 2, for the reload and word 2, at
        // offset 4, for the level.
        put32(kProgress, 0x20); // >> 5 = 1, >> 4 = 2
        put16(0x060ECDD0 + 4, 60);
    }
    // The cycle's step lives in the opening part's own memory, not in the enemy's slot.
    u32 cycle_step() const { return get16(child(4) + 76); }
    void set_cycle_step(u32 v) { put16(child(4) + 76, v); }
};

// The level is halved towards zero, so -5 gives -2. The low byte of the reload word goes to both +
// 150 and + 151, so 0x0105 gives 5. The countdown is 32 plus the low four bits of the draw, so
// 0x2B gives 32 + 11 = 43.
TEST_F(SecondBodyTest, re_arming_takes_the_tables_halves_the_level_and_starts_the_countdown) {
    struct Case {
        u16 level, reload;
        u32 random;
        i32 hit_points;
        u32 reload_byte, final_count;
    } cases[] = {{u16(-5), 0x0105, 0xFFFFFFFF, -2, 5, 47},
                 {5, 0x00FF, 0x10, 2, 0xFF, 32},
                 {400, 0x0010, 0x2B, 200, 16, 43}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        put16(0x060ECDD0 + 4, k.level);
        put16(0x060ECDA8 + 2, k.reload);
        // Leftovers of an earlier cycle, planted so that the zeros checked below prove a reset.
        set_cycle_step(12);
        put16(kSlot + 122, 0x300);
        answers()[kRandom] = k.random;
        answers()[kPlayArea] = 0;
        handle(5);
        EXPECT_EQ(cycle_step(), 0u);
        EXPECT_EQ(get8(kSlot + 151), k.reload_byte);
        EXPECT_EQ(get8(kSlot + 150), k.reload_byte);
        EXPECT_EQ(get16(kSlot + 122), 0u);
        EXPECT_EQ(word(kSlot + 146), k.hit_points);
        EXPECT_EQ(get16(kSlot + 130), k.final_count);
        EXPECT_EQ(get8(kSlot + 2), 6u);
        // Re-arming skips the hit test, and the order below has no aim either, but movement and
        // drawing still run in the same frame.
        EXPECT_FALSE(called(kHit));
        EXPECT_EQ(order(), (std::vector<u32>{kRandom, kMove, kVelocity, kWithColour, kWithoutColour,
                                             kWithColour, kSideParts, kQueue, kDepthFlag, kQueue, kDepthFlag,
                                             kQueue, kDepthFlag, kPlayArea}));
    }
}

TEST_F(SecondBodyTest, the_tail_draws_the_opener_only_while_attacking_and_always_tests_removal) {
    for (u16 attack : {1, 0}) {
        SCOPED_TRACE(attack);
        // The removal at the end of a pass clears this byte, so the next pass has to set it again.
        put8(kSlot, 222);
        put16(kSlot + 118, attack);
        put16(kSlot + 112, 0x0010);
        put16(kSlot + 146, 100);
        // Nine is neither a multiple of eight nor the last count, so no effect and no destruction
        // disturbs the tail.
        put16(kSlot + 130, 9); // counting down
        answers()[kPlayArea] = 0xFFFFFFFF;
        handle(6);
        const auto queued_records = calls_to(kQueue);
        ASSERT_EQ(queued_records.size(), attack ? 3u : 2u);
        // The opener is queued last, so leaving it out does not shift the other two.
        EXPECT_EQ(queued_records[0].r4, child(2));
        EXPECT_EQ(queued_records[1].r4, kSlot + 16);
        if (attack) {
            EXPECT_EQ(queued_records[2].r4, child(4));
        }
        EXPECT_EQ(registers(kWithoutColour).r5, 3u);
        EXPECT_TRUE(called(kRelease));
        // The release is only recorded here, so this zero has to be written by the handler itself.
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

// Step 0 waits for the range test, 1 opens, 25 closes, and the steps tried in between move on by
// one a frame, with shots at 9. While moving, the picture is 93 plus the phase step's answer: 3
// gives 96, 2 gives 95. At the wrap that answer is ignored and the end is written: picture 97 with
// 0x400 when open, picture 93 with 0 when closed.
TEST_F(SecondBodyTest, the_firing_cycle_steps_open_fire_and_close) {
    struct Case {
        const char* name;
        u32 step;
        u32 range, whole, wrapped;
        u32 step_after, pattern, anim_after;
        u8 fire_count_after;
    } cases[] = {
        {"waits out of range", 0, 0xFFFFFFFF, 0, 0, 0, 0x4444, 0x0123, 0},
        {"starts in range", 0, 1, 0, 0, 1, 0x4444, 0x0123, 0},
        {"opening", 1, 0, 3, 0, 1, 96, 0x0123, 0},
        {"open at the wrap", 1, 0, 0, 0xFF, 2, 97, 0x400, 0},
        {"waits open", 5, 0, 0, 0, 6, 0x4444, 0x0123, 0},
        {"fires", 9, 0, 0, 0, 10, 0x4444, 0x0123, 0},
        {"closing", 25, 0, 2, 0, 25, 95, 0x0123, 0},
        {"closed at the wrap", 25, 0, 4, 0xFF, 0, 93, 0, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        set_cycle_step(k.step);
        // 0x4444 marks a picture the handler did not write.
        put16(child(4) + 4, 0x4444);
        put16(kSlot + 122, 0x0123);
        put8(kSlot + 150, 0);
        // Closing copies this byte into the fire count at + 150, which is cleared above so that it
        // does not hold the cycle.
        put8(kSlot + 151, 7);
        put_bytes(kWrapFlag, {u8(k.wrapped)});
        answers()[kRangeTest] = k.range;
        answers()[kPhaseStep] = k.whole;
        answers()[kAim] = 0x4300;
        handle(6);
        EXPECT_EQ(cycle_step(), k.step_after);
        EXPECT_EQ(get16(child(4) + 4), k.pattern);
        EXPECT_EQ(get16(kSlot + 122), k.anim_after);
        EXPECT_EQ(get8(kSlot + 150), k.fire_count_after);
        if (k.step == 0) {
            EXPECT_EQ(given(registers(kRangeTest), 3), (Call{kRangeTest, kSlot + 16, 0x600000, 0, 0, 0}));
        }
        if (k.step == 1 || k.step == 25) {
            EXPECT_EQ(registers(kPhaseStep).r4, kSlot + 122);
            // 0xFFAA is -86 in 16 bits, so closing steps back at the rate at which opening steps
            // forward.
            EXPECT_EQ(registers(kPhaseStep).r5, k.step == 1 ? 86u : 0xFFAAu);
            EXPECT_EQ(registers(kPhaseStep).r6, 5u);
        }
        EXPECT_EQ(count(kParts), k.step == 9 ? 1u : 0u);
        if (k.step == 9) {
            // The aim's answer, 0x4300, is handed on as the third argument.
            EXPECT_EQ(calls_to(kParts)[0], (Call{kParts, kSlot, kFrame + 252, 0x4300, 256, 64}));
            EXPECT_EQ(calls_to(kAim)[0].extra, 64u); // pushed before the aim
        }
    }
}

// The count is lowered before it is tested, so a 1 reaches 0 and lets the cycle move in the same
// frame. A 0 stays 0 and does not wrap to 255.
TEST_F(SecondBodyTest, the_fire_count_holds_the_cycle_but_not_the_low_health_test) {
    struct Case {
        u8 fire_count;
        bool cycles;
        u8 after;
    } cases[] = {{3, false, 2}, {1, true, 0}, {0, true, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.fire_count));
        set_cycle_step(4);
        put8(kSlot + 150, k.fire_count);
        handle(6);
        EXPECT_EQ(cycle_step(), k.cycles ? 5u : 4u);
        EXPECT_EQ(get8(kSlot + 150), k.after);
        // Movement is stood in here and cannot add its own division, so the single one logged
        // belongs to the low health test.
        EXPECT_EQ(calls_to(p_stg_b::stg_b_callee::kDivide).size(), 1u);
    }
}

// A sixth of level 60 is 10, and the limit itself counts: 11 holds and 10 fires. Firing at -4
// shows that the comparison is signed, since unsigned it would be 65532.
TEST_F(SecondBodyTest, the_last_burst_fires_at_a_sixth_of_the_level_and_ends_the_attack) {
    for (i16 hit_points : {11, 10, -4}) {
        SCOPED_TRACE(hit_points);
        // A burst clears this word, so each pass has to start the attack again.
        put16(kSlot + 118, 1);
        put16(kSlot + 146, u16(hit_points));
        set_cycle_step(4);
        handle(6);
        const auto division = calls_to(p_stg_b::stg_b_callee::kDivide);
        ASSERT_EQ(division.size(), 1u);
        EXPECT_EQ(division[0].r4, 60u);
        EXPECT_EQ(division[0].r5, 6u);
        const bool bursts = hit_points <= 10;
        EXPECT_EQ(get16(kSlot + 118), bursts ? 0u : 1u);
        ASSERT_EQ(count(kShotList), bursts ? 1u : 0u);
        if (!bursts) continue;
        EXPECT_EQ(registers(kShotPattern).r4, kSlot + 16);
        EXPECT_EQ(registers(kShotPattern).r5, 2u);
        EXPECT_EQ(registers(kShotList), (Call{kShotList, kSlot + 16, kFrame + 188, 320, 64, 0}));
        EXPECT_EQ(calls_to(kQueue).size(), 2u); // the opener is no longer drawn
    }
}

// The count is tested for a multiple of eight before it is lowered, so 8 spawns on its way to 7,
// and 7 does not. A 1 reaches 0 and brings the destruction in the same frame.
TEST_F(SecondBodyTest, the_countdown_spawns_an_effect_every_eighth_count_and_ends_in_the_destruction) {
    struct Case {
        u16 count;
        u32 child_slot;
        bool spawns, ends;
    } cases[] = {
        {16, 0x06084000, true, false}, {8, 0, true, false}, {7, 0, false, false}, {1, 0, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        put8(kSlot, 222);
        put16(kSlot + 118, 0);
        put16(kSlot + 130, k.count);
        put16(kSlot + 94, 0x1280);
        put32(kSlot + 52, 0x11);
        put32(kSlot + 56, 0x22);
        put32(kSlot + 60, 0x33);
        // Cleared so that the 256 written after a successful spawn shows. When the answer is 0
        // there is no child, and this word must stay 0.
        put16(0x06084000 + 88, 0);
        answers()[kChild] = k.child_slot;
        handle(6);
        EXPECT_EQ(get16(kSlot + 130), k.count - 1u);
        ASSERT_EQ(count(kChild), k.spawns ? 1u : 0u);
        if (k.spawns) {
            EXPECT_EQ(registers(kChild), (Call{kChild, 0x0602EE38, 0x11, 0x22, 0x33, 0}));
            // The long on the stack comes from the word at + 94: 0x1280 without its low byte is
            // 0x1200, plus 0x8000 is 0x9200, which is then sign-extended.
            EXPECT_EQ(calls_to(kChild)[0].extra, 0xFFFF9200u);
            EXPECT_EQ(get16(0x06084000 + 88), k.child_slot ? 256u : 0u);
        }
        EXPECT_EQ(called(kActivate), k.ends);
        EXPECT_FALSE(called(kScore));
        // The destruction ends the frame before an aim is taken.
        EXPECT_EQ(called(kAim), !k.ends);
    }
}

// Hits and the countdown lead to the same sequence, but only hits score, and leaving does not
// protect the enemy from them. Neither movement nor drawing appears in the order, so the frame
// stops at the hand-over.
TEST_F(SecondBodyTest, the_destruction_fires_throws_debris_and_hands_the_slot_over) {
    struct Case {
        const char* name;
        u32 hit;
        u16 attack, count, flags;
        bool scored;
    } cases[] = {
        {"by hits", 0xFFFFFFFF, 1, 20, 0x0010, true},
        {"by hits while leaving", 0xFFFFFFFF, 0, 20, 0x00F0, true},
        {"by the countdown", 0, 0, 1, 0x0010, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put8(kSlot, 222);
        put16(kSlot + 118, k.attack);
        put16(kSlot + 130, k.count);
        put16(kSlot + 112, k.flags);
        put32(kDestroyed, 41);
        answers()[kHit] = k.hit;
        handle(6);
        std::vector<u32> expected = {kHit};
        if (k.scored) expected.push_back(kScore);
        expected.insert(expected.end(), {kAimedShots, kDebris, kDebris, kRelease, kActivate});
        EXPECT_EQ(order(), expected);
        if (k.scored) {
            EXPECT_EQ(registers(kScore).r5, 10000u);
        }
        EXPECT_EQ(registers(kAimedShots), (Call{kAimedShots, kSlot + 16, kFrame + 132, 320, 64, 0}));
        const auto debris = calls_to(kDebris);
        // The two throws differ only in their second argument; both are given the same three longs
        // at frame + 8.
        EXPECT_EQ(debris[0], (Call{kDebris, kSlot, kFrame + 36, kFrame + 8, 320, 64}));
        EXPECT_EQ(debris[1], (Call{kDebris, kSlot, kFrame + 84, kFrame + 8, 320, 64}));
        // Read after the handler has returned, which works because nothing has written over that
        // part of the stack since.
        EXPECT_EQ(get32(kFrame + 8), 896u);
        EXPECT_EQ(get32(kFrame + 12), 0u);
        EXPECT_EQ(get32(kFrame + 16), 0u);
        EXPECT_EQ(registers(kActivate).r4, 0x0602C28Cu);
        EXPECT_EQ(registers(kActivate).r5, kSlot);
        EXPECT_EQ(get32(kDestroyed), 42u);
        EXPECT_EQ(get8(kSlot), 222u); // the new handler's activation, stood in, owns it now
    }
}

// Each value planted here would act outside the leave: a countdown of 8 would spawn an effect, a
// fire count of 3 would drop to 2, and 1 hit point would set off the last burst.
TEST_F(SecondBodyTest, leaving_freezes_the_attack_and_the_countdown_but_keeps_the_aim) {
    for (u16 attack : {1, 0}) {
        SCOPED_TRACE(attack);
        put16(kSlot + 112, 0x00F0);
        put16(kSlot + 118, attack);
        put16(kSlot + 130, 8);
        put8(kSlot + 150, 3);
        set_cycle_step(4);
        put16(kSlot + 146, 1);
        // The answer has to arrive in the word at + 94, which shows that the aim is still taken
        // while the rest stands still.
        answers()[kAim] = 0x2100;
        handle(6);
        EXPECT_EQ(get16(kSlot + 130), 8u);
        EXPECT_EQ(get8(kSlot + 150), 3u);
        EXPECT_EQ(cycle_step(), 4u);
        EXPECT_EQ(get16(kSlot + 118), attack);
        EXPECT_FALSE(called(kChild));
        EXPECT_EQ(get16(kSlot + 94), 0x2100u);
    }
}

} // namespace
} // namespace stg_b_test
