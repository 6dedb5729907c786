// The scripted gunship: its start and tally, the cruise with its leave and
// fire gates, the shot lists its firing animation names, the thrust sprites,
// its destruction and the 61 dying frames.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kFiringScript = 0x060ECB14;
constexpr u32 kShotLists = 0x060ECBD0;
constexpr u32 kIntervals = 0x060ED310;
constexpr u32 kHitBlock = 0x060ED478;
constexpr u32 kScripts = 0x060EF6BC;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kDebris = 0x0606FB40;
constexpr u32 kScriptStart = 0x06034380, kScriptFrame = 0x060344D4, kOffView = 0x0603171E;
constexpr u32 kHit = 0x06027A2E, kScore = 0x0602A246, kShots = 0x06032014, kThrust = 0x06030D94;
// Byte offsets from kObj. The word at 116 holds the gate bits, 1 to leave and 2 to fire; the word
// at 122 counts the frames of dying.
constexpr u32 kFlags = 116, kDying = 122;
using ScriptStart = Answer<kScriptStart>;
using ScriptFrame = Answer<kScriptFrame>;
using OffView = Answer<kOffView>;
using Hit = Answer<kHit>;
using Score = Answer<kScore>;
using Shots = Answer<kShots>;

// The thrust sprites: records the change of velocity they were shown.
void thrust(SH2Context& c) {
    // One call leaves two log entries under the same address, so a test of a single thrust call
    // must expect two from calls_to(kThrust). This first entry keeps the arguments.
    log().push_back({kThrust, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // The two longs are read while the call is running, because the log would otherwise keep just
    // a pointer to a record the handler may change before the test looks.
    log().push_back({kThrust, get32(c.r[4] + 60), get32(c.r[4] + 64), 0, 0, 0});
    rts(c);
}

class GunshipTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kScriptStart, ScriptStart::fn);
        stand_in(kScriptFrame, ScriptFrame::fn);
        stand_in(kOffView, OffView::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kScore, Score::fn);
        stand_in(kShots, Shots::fn);
        stand_in(kThrust, thrust);
        // Zero here means still in view, and zero from the hit check means not destroyed, so the
        // ship lives on unless a test sets another answer.
        OffView::value() = 0;
        Hit::value() = 0;
        put32(kGameProgress, 0x40);
        // The start test puts 2 at offset 112, which picks word 2 of this table (byte 4) and long
        // 2 of kScripts (byte 8).
        put16(kIntervals + 4, 0x0177);
        put32(kScripts + 8, 0x060EE000);
        put32(kHitBlock, 0x12345678);
        put32(kDebris, 0x06012380);
        put32(kDebris + 8, 0);
        // Nonzero starting tallies tell an increment from a plain store of 1: 7 must become 8, and
        // 3 must become 4.
        put32(kAppeared, 7);
        put32(kDestroyed, 3);
    }
    void step() { run_handler(p_stg_o::f_060E4548); }
    // Puts the ship straight into a phase without running its start. The velocity is (1, -2) and
    // the offset fields hold its negation (-1, 2), which is how the handler remembers the last
    // call's velocity, so the two sum to no change.
    void in_phase(u32 phase, u16 flags = 0) {
        put_bytes(kObj, {0x94, 0, u8(phase), 0});
        put16(kObj + kPattern, 1);
        put16(kObj + kFlags, flags);
        put_vec(kObj + kVelocityX, fx(1), fx(-2), 0);
        put_vec(kObj + kOffsetX, 0u - fx(1), fx(2), 0);
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

TEST_F(GunshipTest, starts_its_script_and_counts_itself_without_a_move_or_draw) {
    put_bytes(kObj, {1, 0, 0, 0});
    put16(kObj + 112, 2);
    put_vec(kObj + kOffsetX, 1, 2, 3);
    // The nines at 164 and 184, like the 3 in the z offset, are there so that the clearing by the
    // start can be seen.
    put32(kObj + 164, 9);
    put32(kObj + 184, 9);
    step();
    EXPECT_EQ(get8(kObj), 0x94u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kColour), 0x2100u);
    EXPECT_EQ(get8(kObj + kHitClass), 0xC4u);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    EXPECT_EQ(get16(kObj + kHitShape), 41u);
    EXPECT_EQ(get8(kObj + kSize), 60u);
    EXPECT_EQ(get16(kObj + kDurability), 60u);
    EXPECT_EQ(get16(kObj + 158), 0x500u);
    EXPECT_EQ(get32(kObj + kOffsetZ), 0u);
    EXPECT_EQ(get32(kObj + 164), 0u);
    EXPECT_EQ(get32(kObj + 184), 0u);
    EXPECT_EQ(get32(kObj + 104), kFiringScript);
    // Just the low byte of the interval word 0x0177 is kept.
    EXPECT_EQ(get8(kObj + 151), 0x77u);
    EXPECT_EQ(get32(kAppeared), 8u);
    ASSERT_EQ(calls_to(kScriptStart).size(), 1u);
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060EE000u);
    EXPECT_EQ(queued(), 0u);
}

// The countdown holds back the fire bit. It drops by one per step while the bit is set, and the
// phase changes in the same step that it reaches zero. A countdown already at zero enters firing
// at once and stays zero instead of wrapping to 255.
TEST_F(GunshipTest, cruises_and_enters_firing_on_the_fire_bit) {
    struct Case {
        const char* name;
        u16 flags;
        u8 countdown;
        u32 phase_after;
        u8 countdown_after;
    } const cases[] = {
        {"no bits", 0, 0, 1, 0},
        {"fire bit, no countdown", 2, 0, 2, 0},
        {"fire bit, countdown runs", 2, 3, 1, 2},
        {"fire bit, countdown ends", 2, 1, 2, 0},
        {"countdown only runs with the bit", 0, 3, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(1, c.flags);
        put_vec(kObj + kX, fx(5), fx(6), fx(7));
        put_bytes(kObj + kCountdown, {c.countdown});
        step();
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get8(kObj + kCountdown), c.countdown_after);
        // One step adds the velocity (1, -2) to the position: x goes from 5 to 6 and y from 6 to
        // 4.
        EXPECT_EQ(get32(kObj + kX), fx(6));
        EXPECT_EQ(get32(kObj + kY), fx(4));
        EXPECT_EQ(calls_to(kScriptFrame).size(), 1u);
        // None of these cases has flag bit 1, so the view check must not even be called.
        EXPECT_TRUE(calls_to(kOffView).empty());
        EXPECT_EQ(calls_to(kHit).size(), 1u);
    }
}

TEST_F(GunshipTest, leaves_out_of_view_only_with_its_leave_bit) {
    for (u32 off : {0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(off);
        log().clear();
        in_phase(1, 1);
        OffView::value() = off;
        // The queue is counted just before the step, so the comparison covers what this step alone
        // draws.
        const u32 drawn = queued();
        step();
        // Leaving frees the slot by zeroing its first byte, and it happens before the hit check
        // and the draw, so neither takes place in that step.
        EXPECT_EQ(get8(kObj), off ? 0u : 0x94u);
        EXPECT_EQ(calls_to(kHit).size(), off ? 0u : 1u);
        EXPECT_EQ(queued(), drawn + (off ? 0u : 1u));
    }
}

// The script's flag byte names a list from 1 up, and the lists are 12 bytes apart: list 3 is at (3
// - 1) * 12 = 24 and list 22 at 252. List 23 would be at 264, but the offset is held in a byte and
// becomes 8. A flag of 0 fires nothing.
TEST_F(GunshipTest, fires_the_lists_its_animation_names) {
    struct Case {
        const char* name;
        u8 flags;
        // 0xFFFF can stand for no call because a byte offset never reaches it, while 0 would be a
        // valid offset.
        u32 list_offset; // 0xFFFF: none
        u32 phase_after;
    } const cases[] = {
        {"list 3", 0x03, 24, 2},
        {"no list", 0x00, 0xFFFF, 2},
        {"end flag without firing", 0x83, 0xFFFF, 1},
        {"list 23 wraps in the byte", 23, 8, 2},
        {"list 22", 22, 252, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(2, 2);
        put_script(kFiringScript, {{4, 0, c.flags}});
        put32(kObj + 104, kFiringScript);
        put_bytes(kObj + 18, {0, 0});
        step();
        EXPECT_EQ(phase(), c.phase_after);
        const std::vector<Call> shots = calls_to(kShots);
        ASSERT_EQ(shots.size(), c.list_offset == 0xFFFF ? 0u : 1u);
        if (!shots.empty()) {
            // The stacked value is copied from the call itself, which leaves it out of the
            // comparison.
            EXPECT_EQ(shots[0], (Call{kShots, kObj + 16, kShotLists + c.list_offset, 256, 0xFFFF8040,
                                      shots[0].stacked}));
        }
    }
}

TEST_F(GunshipTest, shows_thrust_for_the_change_of_its_velocity) {
    in_phase(1);
    put_vec(kObj + kOffsetX, 0u - fx(1), fx(1), 0); // last call's velocity: (1, -1)
    step();
    const std::vector<Call> t = calls_to(kThrust);
    // Two entries, but one call: see thrust().
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], (Call{kThrust, kObj + 16, 0x060ED458, 0x060ED408, kObj + 126, 0}));
    // The change is the velocity plus the stored negation: 1 + -1 = 0 for x and -2 + 1 = -1 for y.
    EXPECT_EQ(t[1].r4, 0u);         // x unchanged
    EXPECT_EQ(t[1].r5, 0u - fx(1)); // y from -1 to -2
    // After the call the fields hold the negation of the present velocity (1, -2), ready for the
    // next step's difference.
    EXPECT_EQ(get32(kObj + kOffsetX), 0u - fx(1));
    EXPECT_EQ(get32(kObj + kOffsetY), fx(2));
}

// The limit is exclusive. 0xFFF00000 is -16 in 16.16 fixed point and keeps 0xF123; one unit above
// it, the top four bits go and 0x0123 is left. The z velocity is zero, so the step tests the very
// z that was put in.
TEST_F(GunshipTest, clears_the_colour_top_bits_only_above_minus_16) {
    struct Case {
        u32 z;
        u16 colour_after;
    } const cases[] = {{0xFFF00000, 0xF123}, {0xFFF00001, 0x0123}};
    for (const Case& c : cases) {
        in_phase(1);
        put32(kObj + kZ, c.z);
        put16(kObj + kColour, 0xF123);
        step();
        EXPECT_EQ(get16(kObj + kColour), c.colour_after);
    }
}

TEST_F(GunshipTest, destroyed_it_scores_counts_and_starts_dying) {
    in_phase(2, 2);
    put16(kObj + kSavedColour, 0x2100);
    put16(kObj + kColour, 0x7FFF);
    // At z = -100 the ship is below the -16 limit, so the top bits of the restored colour 0x2100
    // are not cleared and can be checked.
    put32(kObj + kZ, fx(-100));
    put_script(kFiringScript, {{4, 0, 3}});
    put32(kObj + 104, kFiringScript);
    Hit::value() = 0xFFFFFFFF;
    step();
    EXPECT_EQ(get8(kObj), 0xFFu);
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get16(kObj + kDying), 0u);
    EXPECT_EQ(get8(kObj + kCredit), 0u);
    EXPECT_EQ(get8(kObj + kHitClass), 0u);
    EXPECT_EQ(get16(kObj + kColour), 0x2100u);
    EXPECT_EQ(get32(kDestroyed), 4u);
    ASSERT_EQ(calls_to(kScore).size(), 1u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
    EXPECT_EQ(get32(slot_at(383) + kHandler), 0x06012380u);
    EXPECT_EQ(queued(), 1u); // drawn in the call it is destroyed
}

TEST_F(GunshipTest, dies_in_61_frames_of_sixteen_explosions_then_becomes_one) {
    in_phase(4);
    put_bytes(kObj, {0xFF});
    put_vec(kObj + kX, fx(100), fx(50), fx(-20));
    put32(kRandomSeed, 0x1357);
    int calls = 0;
    // The loop ends when the ship's own handler has become the explosion's. The cap of 100 keeps a
    // ship that never gets there from hanging the test.
    while (get32(kObj + kHandler) != 0x06032F98 && calls < 100) {
        calls++;
        step();
    }
    EXPECT_EQ(calls, 61);
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kSecondScale), 0x300u);
    EXPECT_EQ(get16(kObj + kHeading), 0u);
    u32 explosions = 0;
    for (u32 k = 320; k < 384; k++) {
        const u32 e = slot_at(k);
        // A zero first byte marks a free slot.
        if (get8(e) == 0) continue;
        explosions++;
        EXPECT_EQ(get32(e + kHandler), 0x06032F98u);
        EXPECT_EQ(get16(e + 112), 0x100u);
        EXPECT_EQ(get32(e + kZ), fx(-20));
        // The subtraction wraps in unsigned arithmetic and is then read as signed, so offsets to
        // either side of the ship at (100, 50) come out right.
        const i32 dx = i32(get32(e + kX) - fx(100)), dy = i32(get32(e + kY) - fx(50));
        // Both ranges leave out their upper end: x spreads over 64 units centred on the ship, y
        // over 128 units from -80 up to 48.
        EXPECT_TRUE(dx >= -32 * 65536 && dx < 32 * 65536) << dx;
        EXPECT_TRUE(dy >= -80 * 65536 && dy < 48 * 65536) << dy;
    }
    EXPECT_EQ(explosions, 16u);
    EXPECT_TRUE(calls_to(kHit).empty());
    // One draw fewer than the 61 steps.
    EXPECT_EQ(queued(), 60u);
}

TEST_F(GunshipTest, a_full_explosion_range_skips_the_explosion_and_its_draws_of_random_numbers) {
    in_phase(4);
    // With the slots from 320 to 383 taken, an explosion has nowhere to go. The dying count must
    // still advance, and the unchanged seed shows that no random number was used up.
    for (u32 k = 320; k < 384; k++)
        put_bytes(slot_at(k), {1});
    const u32 seed = 0x2468;
    put32(kRandomSeed, seed);
    step();
    EXPECT_EQ(get16(kObj + kDying), 1u);
    EXPECT_EQ(get32(kRandomSeed), seed);
}

TEST_F(GunshipTest, other_phases_do_nothing) {
    for (u8 p : {3, 5}) {
        in_phase(p);
        step();
        EXPECT_EQ(phase(), p);
    }
    // The log is not cleared between the two phases, so this covers both.
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_o_test
