// What the three fighters share: the set-up fields and the shot delay by game
// progress, and the end of frame that hands the slot over on the stage flag
// or a destroying hit.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

constexpr u32 kFighter = slot_at(212);

struct Fighter {
    const char* name;
    SH2Fn fn;
};
// One entry point for each fighter. The tests below run the same checks on all three, so a change
// to the shared behaviour has to hold for each of them.
const Fighter kFighters[] = {
    {"pursuit fighter", f_0602D5E8},
    {"overtaking climber", f_0602E19E},
    {"camera enemy", f_0602E6E0},
};

class FighterTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        // The pursuit fighter's phase table names its bodies in order.
        const u32 bodies[12] = {0x0030, 0x0290, 0x0364, 0x04B0, 0x076A, 0x07B6,
                                0x083C, 0x0890, 0x08E6, 0x09A6, 0x0A24, 0x0B58};
        for (u32 k = 0; k < 12; k++)
            put16(0x0602D648 + 2 * k, bodies[k]);
        // Progress 0x35 is 53: 53 / 32 = 1 and 53 / 16 = 3. That is why the hit points and power
        // bytes below are set at entry 1, and the delays and intervals at entry 3.
        put32(kGameProgress, 0x35); // band 1 of 32, entry 3 of 16
        put16(kEnemyHitPoints + 2, 0x77);
        put_bytes(kEnemyPowerBytes + 1, {0x0C});
        put16(kFirstShotDelays + 6, 9);
        // Only the low byte reaches the fighter, so byte 0x97 is expected to be 0x07.
        put16(kShotIntervals + 6, 0x1207);
        for (u32 k = 0; k < 8; k++)
            put32(kFollowUpHandlers + 4 * k, 0x06040000 + k);
        reference(0xFF000000, 0);
        put32(kRandomSeed, 0x2468);
    }
    // Byte 0x91 gets 0x44 because the set-up has to leave it as the spawner wrote it. The score
    // and random counts are not reset here except through the log; tests that need fresh call
    // counts clear them themselves.
    void install(u32 phase, u32 x = 0x00050000) {
        std::memset(g_wram_h + (kFighter & 0xFFFFF), 0, kObjectSlotSize);
        put_bytes(kFighter, {1, 0, u8(phase), 0});
        put_vec(kFighter + kX, x, 0x00100000, 0x00200000);
        put_bytes(kFighter + 0x91, {0x44});
        put16(kDisplayListCount, 0);
        clear_slots(256, 128);
        log().clear();
    }
};

// The set-up call draws neither image, even with the second view on. Longword 0xA4 starts with a
// leftover value because the set-up has to clear it.
TEST_F(FighterTest, set_up_fills_the_common_fields_and_counts_the_enemy) {
    for (const Fighter& f : kFighters) {
        SCOPED_TRACE(f.name);
        put32(kEnemiesAppeared, 0);
        install(0);
        put32(kFighter + 0xA4, 0x1234);
        second_view_on();
        step(f.fn, kFighter);
        EXPECT_EQ(get8(kFighter), 0x90u);
        EXPECT_EQ(get16(kFighter + 22), 0xA0u);
        EXPECT_EQ(get32(kFighter + 108), kFighterPatterns);
        EXPECT_EQ(get16(kFighter + 24), 0x200u);
        EXPECT_EQ(get16(kFighter + 102), 0x200u);
        EXPECT_EQ(get8(kFighter + 0x91), 0x44u);
        EXPECT_EQ(get8(kFighter + 0x90), 0x20u);
        EXPECT_EQ(get16(kFighter + 0x8E), 45u);
        EXPECT_EQ(get8(kFighter + 16), 0x22u);
        EXPECT_EQ(get8(kFighter + 0x98), 0x0Cu);
        EXPECT_EQ(get16(kFighter + 98), 0x180u);
        EXPECT_EQ(get32(kFighter + 0xA4), 0u);
        EXPECT_EQ(find(b_callee::kProgressHitPoints)->r5, kEnemyHitPoints);
        EXPECT_EQ(get8(kFighter + 0x97), 0x07u);
        // The first countdown is cut to five bits, hence below 0x20.
        EXPECT_LT(get8(kFighter + 0x96), 0x20u);
        EXPECT_EQ(get32(kFighter + kZ) != 0, true);
        EXPECT_EQ(get32(kEnemiesAppeared), 1u);
        EXPECT_EQ(queued(), 0u);
        EXPECT_EQ(second_views(), 0u);
    }
}

// The second image is a record from the part pool that takes over the fighter's current pattern
// and pattern table; with the second view off, none is queued.
TEST_F(FighterTest, a_flying_fighter_queues_its_second_image_when_the_second_view_is_on) {
    for (const Fighter& f : kFighters) {
        SCOPED_TRACE(f.name);
        for (bool on : {true, false}) {
            install(1);
            put32(kFighter + 108, 0x06076000);
            if (on)
                second_view_on();
            else
                second_view_off();
            step(f.fn, kFighter);
            EXPECT_EQ(second_views(), on ? 1u : 0u);
            if (on) {
                EXPECT_EQ(get16(kPartPool + 6), 0x9080u);
                EXPECT_EQ(get16(kPartPool + 4), get16(kFighter + 20));
                EXPECT_EQ(get32(kPartPool + 92), 0x06076000u);
            }
        }
    }
}

// A delay of 0xFFFF sets bit 0x40 in word 112, the bit that keeps the climber from firing, and
// leaves bytes 0x96 and 0x97 untouched. Any other delay is added to a random number and cut to
// five bits: 30 + 9 = 39 gives a countdown of 7.
TEST_F(FighterTest, a_shot_delay_of_minus_1_forbids_firing_and_draws_no_number_for_it) {
    for (const Fighter& f : kFighters) {
        SCOPED_TRACE(f.name);
        for (u16 delay : {u16(0xFFFF), u16(9)}) {
            install(0);
            put_bytes(kFighter + 0x96, {0x33, 0x44});
            put16(kFirstShotDelays + 6, delay);
            calls().clear();
            step(f.fn, kFighter);
            const bool never = delay == 0xFFFF;
            EXPECT_EQ((get16(kFighter + 112) & 0x40) != 0, never);
            // The seed after the call can stand for the random number because the delay's draw is
            // the last one of the set-up.
            EXPECT_EQ(get8(kFighter + 0x96), never ? 0x33u : (get32(kRandomSeed) + 9) & 0x1F);
            EXPECT_EQ(get8(kFighter + 0x97), never ? 0x44u : 0x07u);
        }
    }
}

// The flag is tested before the hit. Although a destroying hit is waiting, no damage is worked
// out, no score is given and the destroyed count stays at 0; the slot goes straight to the
// explosion handler in phase 1.
TEST_F(FighterTest, the_stage_flag_makes_the_explosion_without_a_hit_test_or_score) {
    for (const Fighter& f : kFighters) {
        SCOPED_TRACE(f.name);
        install(1);
        destroying_hit(kFighter);
        put16(kPlayerFlags, 0x0200);
        put32(kEnemiesDestroyed, 0);
        step(f.fn, kFighter);
        // The flag is shared by all fighters and must not stay set after this call.
        put16(kPlayerFlags, 0);
        EXPECT_EQ(get8(kFighter), 1u);
        EXPECT_EQ(get32(kFighter + 4), 0x0602C69Eu);
        EXPECT_EQ(get8(kFighter + slot::kPhase), 1u);
        EXPECT_EQ(count(hit_callee::kDamage), 0);
        EXPECT_EQ(count(b_callee::kScoreAward), 0);
        EXPECT_EQ(get32(kEnemiesDestroyed), 0u);
    }
}

// The slot is not freed but given a new handler and phase 1. A web-locked fighter gets the
// explosion; otherwise the low three bits of a random number pick one of the eight follow-up
// handlers. The burst is a separate object, 1.0 further in x and 2.0 in y, at the same depth.
TEST_F(FighterTest, a_destroyed_fighter_scores_bursts_and_hands_its_slot_over) {
    for (const Fighter& f : kFighters) {
        for (bool locked : {true, false}) {
            SCOPED_TRACE(f.name);
            SCOPED_TRACE(locked);
            install(1);
            put16(kFighter + kHeading, 0x4000);
            destroying_hit(kFighter);
            if (locked) {
                web_lock(kFighter);
            } else {
                no_web_lock();
            }
            put32(kEnemiesDestroyed, 0);
            put32(kRandomSeed, 0x1357);
            // Cleared after the set-up so that the random count covers just the frame of the
            // destruction.
            calls().clear();
            step(f.fn, kFighter);
            EXPECT_EQ(find(b_callee::kScoreAward)->r5, 1000u);
            // The burst list's object, from the top of the effect slots.
            EXPECT_EQ(get32(kTopEffect + 4), kBurstHandler);
            EXPECT_EQ(get32(kTopEffect + kX), get32(kFighter + kX) + 0x10000);
            EXPECT_EQ(get32(kTopEffect + kY), get32(kFighter + kY) + 0x20000);
            EXPECT_EQ(get32(kTopEffect + kZ), get32(kFighter + kZ));
            EXPECT_EQ(get16(kFighter + kHeading), 0u);
            EXPECT_EQ(get32(kEnemiesDestroyed), 1u);
            EXPECT_EQ(get8(kFighter), 1u);
            EXPECT_EQ(get8(kFighter + slot::kPhase), 1u);
            const u32 drawn = calls()[helper_callee::kRandom];
            if (locked) {
                EXPECT_EQ(get32(kFighter + 4), 0x0602C69Eu);
            } else {
                EXPECT_GE(drawn, 1);
                // The follow-up's number is the last one drawn in the frame, so the final seed
                // gives the index.
                EXPECT_EQ(get32(kFighter + 4), 0x06040000u + (get32(kRandomSeed) & 7));
            }
        }
    }
}

} // namespace
