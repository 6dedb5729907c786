// The aimed burst gun part: set-up, arming on the controller's burst word,
// counted and open bursts from the muzzle cycle, burning and the explosion.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Exercises a gun part whose phase byte carries over from frame to frame, so a test can seed one
// phase and follow the chain. Phase 0 sets up, 1 and 2 wait, 3 opens, 4 and 5 fire, 6 closes back
// to 2, and 7 burns until the explosion. The controller's burst word drives the waiting, opening
// and open-ended firing, while a counted burst keeps its own copy in the slot. Callees are
// recorders steered through answers(); the one for the shot also captures the shared list entry.
constexpr u32 kPlace = 0x06015D48, kHitPoints = 0x0602AE7C, kClear = 0x0602AD64, kStart = 0x0601617C,
              kStep = 0x0601612A, kInterval = 0x0602AEAA, kFireTimer = 0x0602B56C, kAim = 0x0602B0E8,
              kTurn = 0x06015AE6, kShot = 0x060320C0, kHit = 0x06027A2E, kScore = 0x0602A246,
              kFragment = 0x0602B58E, kPieces = 0x06031F9E, kExplode = 0x06007EC8, kDraw = 0x0600F0B0;
constexpr u32 kShotList = 0x060E81D4, kMuzzles = 0x060E655C, kHeadings = 0x060E657C;
constexpr u32 kFragmentSlot = 0x0607DEF8 + 330 * 192;

// The shot's list entry as the spawner saw it.
void shot(SH2Context& c) {
    // Packs the halfwords at list + 4 and list + 10 into the extra field at the moment of the
    // call, because the gun rewrites this one entry for each shot. 0x01060111 reads as muzzle
    // value 0x0106 with heading 0x0111.
    log().push_back(
        {kShot, c.r[4], c.r[5], c.r[6], c.r[7], get16(kShotList + 4) << 16 | get16(kShotList + 10)});
    rts(c);
}

class BurstGunTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kPlace, recorder<kPlace>);
        stand_in(kHitPoints, recorder<kHitPoints>);
        stand_in(kClear, recorder<kClear>);
        stand_in(kStart, recorder<kStart>);
        stand_in(kStep, recorder<kStep>);
        stand_in(kInterval, recorder<kInterval>);
        stand_in(kFireTimer, recorder<kFireTimer>);
        stand_in(kAim, recorder<kAim>);
        stand_in(kTurn, recorder<kTurn>);
        stand_in(kShot, shot);
        stand_in(kHit, recorder<kHit>);
        stand_in(kScore, recorder<kScore>);
        stand_in(kFragment, recorder<kFragment>);
        stand_in(kPieces, recorder<kPieces>);
        stand_in(kExplode, recorder<kExplode>);
        stand_in(kDraw, recorder<kDraw>);
        // Eight muzzles of two halfwords with the index in the low digit, and below them two
        // headings, so a logged shot tells which of each was used.
        for (u32 k = 0; k < 8; k++) {
            put16(kMuzzles + 4 * k, 0x0100 + k);
            put16(kMuzzles + 4 * k + 2, 0x0200 + k);
        }
        put16(kHeadings, 0x0111);
        put16(kHeadings + 2, 0x0122);
        put8(kSlot, 125);
        put32(kSlot + 132, kControllerSlot);
        put16(kSlot + 102, 0x0200);
        put16(kSlot + 146, 5);
        // Any controller phase other than 14 would do here; 14 is the one that breaks the gun.
        put8(kControllerSlot + 2, 3);
        put16(kParentSlot + 94, 0x4000);
    }
    // Unlike the phase, which stays as the last frame left it, the log starts empty each time.
    void frame() {
        log().clear();
        run(p_stg_c::f_060E29B0);
    }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    // The word is signed: 0 means no burst, a positive value is a count and a negative one an open
    // burst.
    void burst(i16 w) { put16(kControllerSlot + 122, u16(w)); }
    // Returns copies, so the result stays usable after the next frame() clears the log.
    std::vector<Call> calls(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
};

// The frame that sets up ends there, without the hit test and drawing of later phases. The slot
// byte is seeded with 1 so that the 125 found afterwards must have been written by the routine.
TEST_F(BurstGunTest, set_up_neither_tests_hits_nor_draws) {
    phase(0);
    put8(kSlot, 1);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kHitPoints, kClear}));
    EXPECT_EQ(log()[1].r5, 0x060E5B40u);
    EXPECT_EQ(get8(kSlot), 125u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 20), 4u);
    EXPECT_EQ(get16(kSlot + 24), 0x200u);
    EXPECT_EQ(get16(kSlot + 102), 0x200u);
    EXPECT_EQ(get16(kSlot + 142), 13u);
    EXPECT_EQ(get16(kSlot + 158), 0x1000u);
    EXPECT_EQ(get32(kSlot + 132), kControllerSlot); // the common set-up ran
    EXPECT_EQ(get8(kSlot + 145), 0x84u);
}

// A placing call that answers -1 ends the part in whatever tested phase it is, set-up and burning
// included, with no score, fragments or explosion.
TEST_F(BurstGunTest, parent_gone_frees_the_slot_silently) {
    for (u32 p : {0u, 2u, 5u, 7u}) {
        // The pass before cleared this byte, so it has to be made live again.
        put8(kSlot, 125);
        phase(p);
        answers()[kPlace] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kPlace})) << p;
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

// Any nonzero word arms the gun, so 2 and -1 both lead to phase 3. The two waiting phases differ
// in the hit test: phase 1, straight after set-up, has none, while phase 2, where a closed gun
// returns, does.
TEST_F(BurstGunTest, waiting_phases_arm_on_the_burst_word) {
    struct Case {
        u32 phase;
        i16 burst;
        u32 after;
        bool hit_test, started;
    } const cases[] = {
        {1, 0, 1, false, false}, {1, 2, 3, false, true}, {1, -1, 3, false, true},
        {2, 0, 2, true, false},  {2, 5, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.burst);
        phase(c.phase);
        burst(c.burst);
        frame();
        EXPECT_EQ(phase(), c.after);
        EXPECT_EQ(calls(kHit).size(), c.hit_test ? 1u : 0u);
        ASSERT_EQ(calls(kStart).size(), c.started ? 1u : 0u);
        if (c.started) {
            EXPECT_EQ(calls(kStart)[0].r5, 0x060E67FCu);
        }
        ASSERT_EQ(calls(kDraw).size(), 1u);
        EXPECT_EQ(calls(kDraw)[0],
                  (Call{kDraw, kParentSlot + 16, kSlot + 16, 0, calls(kDraw)[0].r7, calls(kDraw)[0].extra}));
    }
}

// The word is copied to slot + 122 on opening and tested after a shot, before it is lowered, so 3
// yields four shots.
TEST_F(BurstGunTest, counted_burst_fires_the_word_plus_one_shots) {
    phase(3);
    burst(3);
    answers()[kStep] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(get8(kSlot + 144), 32u);
    EXPECT_EQ(get16(kSlot + 122), 3u);
    EXPECT_EQ(calls(kInterval).size(), 1u);
    // The animation step must stop reporting its end, which it did above to get from opening to
    // firing.
    answers()[kStep] = 0;
    // The muzzle counter is not reset for a new burst. From 6 it runs through 6, 7, 8 and 9; the
    // low three bits pick muzzles 6, 7, 0 and 1, and the low bit alternates the two headings.
    put16(kSlot + 124, 6); // left over in the slot
    std::vector<u32> seen;
    // The frame limit stops the loop if the burst does not end by itself.
    for (int f = 0; f < 10 && phase() == 5; f++) {
        frame();
        for (const Call& c : calls(kShot))
            seen.push_back(c.extra);
    }
    EXPECT_EQ(phase(), 6u);
    EXPECT_EQ(seen, (std::vector<u32>{0x01060111, 0x01070122, 0x01000111, 0x01010122}));
    EXPECT_EQ(get16(kSlot + 124), 10u);
    EXPECT_EQ(calls(kStart).back().r5, 0x060E6818u);
}

// The word is looked at just after a shot. While the timer holds the fire, a word of 0 changes
// nothing; once the timer lets go, one more shot leaves before the gun closes.
TEST_F(BurstGunTest, open_burst_fires_until_the_word_is_zero_after_a_shot) {
    phase(4);
    burst(-1);
    for (int f = 0; f < 3; f++) {
        frame();
        EXPECT_EQ(calls(kShot).size(), 1u);
        EXPECT_EQ(phase(), 4u);
    }
    burst(7); // a positive word meanwhile keeps it firing
    frame();
    EXPECT_EQ(phase(), 4u);
    answers()[kFireTimer] = 1;
    burst(0);
    frame();
    EXPECT_TRUE(calls(kShot).empty());
    EXPECT_EQ(phase(), 4u);
    answers()[kFireTimer] = 0;
    frame();
    EXPECT_EQ(calls(kShot).size(), 1u);
    EXPECT_EQ(phase(), 6u);
}

// The order matters: aiming is handed the addresses slot + 118 and slot + 120, the turn works on
// the list at + 4 with the parent's angle 0x4000, and the spawner then reads that list. The hit
// test and drawing follow in the same frame.
TEST_F(BurstGunTest, shot_aims_turns_and_spawns) {
    phase(5);
    put16(kSlot + 122, 2);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kFireTimer, kAim, kTurn, kShot, kHit, kDraw}));
    EXPECT_EQ(calls(kAim)[0],
              (Call{kAim, kSlot + 52, kSlot + 118, kSlot + 120, calls(kAim)[0].r7, calls(kAim)[0].extra}));
    EXPECT_EQ(calls(kTurn)[0].r4, 0x060E81D8u);
    EXPECT_EQ(calls(kTurn)[0].r5, 0x4000u);
    const Call s = calls(kShot)[0];
    EXPECT_EQ(s.r4, kSlot + 16);
    EXPECT_EQ(s.r5, kShotList);
    EXPECT_EQ(s.r6, 0x100u);
    EXPECT_EQ(s.r7, 0x80u);
}

// The word is read when the opening animation ends. A burst cancelled by then goes straight to
// closing, without an interval being set. Byte slot + 144 is still raised to 32 and drops to 0
// when the closing is done.
TEST_F(BurstGunTest, burst_word_zero_at_opening_closes_at_once_as_a_target) {
    phase(3);
    burst(0);
    answers()[kStep] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(phase(), 6u);
    EXPECT_EQ(get8(kSlot + 144), 32u);
    EXPECT_TRUE(calls(kInterval).empty());
    frame(); // the end animation over
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get8(kSlot + 144), 0u);
}

// The score depends on the hit points left, not on the cause: a break by controller phase 14 pays
// at 0 points and pays nothing at 5. Phase 1 skips this whole part, so neither a hit of -1 nor the
// controller touches it, whereas the unlisted phase 9 does go through it.
TEST_F(BurstGunTest, destruction_and_the_controllers_break) {
    struct Case {
        const char* name;
        u32 phase;
        u32 hit;
        u32 controller_phase;
        u16 hit_points;
        bool burns, scores;
    } const cases[] = {
        {"shot down", 2, 0xFFFFFFFF, 3, 0, true, true},
        {"broken with points left", 6, 0, 14, 5, true, false},
        {"broken with none left", 4, 0, 14, 0, true, true},
        {"phase 1 has no hit tail", 1, 0xFFFFFFFF, 14, 0, false, false},
        {"unknown phase", 9, 0xFFFFFFFF, 3, 3, true, false},
        {"hit survived", 3, 1, 3, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phase(c.phase);
        burst(0);
        answers()[kHit] = c.hit;
        // Holds the fire, so that the case in phase 4 stays there and does not shoot and close.
        answers()[kFireTimer] = 1;
        put8(kControllerSlot + 2, c.controller_phase);
        put16(kControllerSlot + 118, 0x0003);
        put16(kSlot + 146, c.hit_points);
        put16(kSlot + 24, 0x0777);
        frame();
        EXPECT_EQ(phase(), c.burns ? 7u : (c.phase == 3 ? 3u : c.phase));
        // Bit 0x40 is added to the controller's word and the bits already there are kept: 3
        // becomes 0x43.
        EXPECT_EQ(get16(kControllerSlot + 118), c.burns ? 0x0043u : 0x0003u);
        EXPECT_EQ(calls(kScore).size(), c.scores ? 1u : 0u);
        if (c.scores) {
            EXPECT_EQ(calls(kScore)[0].r5, 30000u);
        }
        if (c.burns) {
            EXPECT_EQ(get16(kSlot + 126), 90u);
            EXPECT_EQ(get16(kSlot + 128), 0u);
            // The draw word 0x0777 seeded above is replaced by the 0x200 that the fixture keeps at
            // slot + 102.
            EXPECT_EQ(get16(kSlot + 24), 0x200u);
        }
        EXPECT_EQ(calls(kDraw).size(), 1u);
    }
}

// The timer of 90 is used up by 90 drawn frames, and the next one explodes. The gap counter at
// slot + 128 starts at 0, so the first fragment comes at once.
TEST_F(BurstGunTest, burning_throws_fragments_then_explodes_on_the_91st_frame) {
    phase(7);
    put16(kSlot + 126, 90);
    put16(kSlot + 128, 0);
    // A fixed seed makes the random gaps the same in every run.
    put32(kRandomSeed, 0x2468ACE0);
    answers()[kFragment] = kFragmentSlot;
    // Nonzero beforehand, so that the check in the first frame proves the three words of the new
    // fragment were cleared.
    put32(kFragmentSlot + 64, 1);
    put32(kFragmentSlot + 68, 2);
    put32(kFragmentSlot + 72, 3);
    u32 fragments = 0, first = 0;
    for (u32 f = 1; f <= 91; f++) {
        SCOPED_TRACE(f);
        frame();
        EXPECT_TRUE(calls(kHit).empty());
        fragments += u32(calls(kFragment).size());
        if (f == 1) {
            first = u32(calls(kFragment).size());
            EXPECT_EQ(get32(kFragmentSlot + 64) | get32(kFragmentSlot + 68) | get32(kFragmentSlot + 72), 0u);
        }
        if (f < 91) {
            EXPECT_EQ(calls(kDraw).size(), 1u);
            EXPECT_LE(get16(kSlot + 128), 7u);
        }
    }
    EXPECT_EQ(first, 1u);
    // The gap left after a frame is at most 7, so fragments are no more than 8 frames apart,
    // giving at least 90 / 8 = 11 of them.
    EXPECT_GE(fragments, 90u / 8);
    // In the last frame the pieces are thrown before the slot changes into the explosion, and the
    // gun itself is no longer drawn.
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kPieces, kExplode}));
    EXPECT_EQ(log()[1], (Call{kPieces, kSlot + 16, 0x0606FB18, 0x140, 64, log()[1].extra}));
    EXPECT_EQ(log()[2].r4, 0x0602C330u);
    EXPECT_EQ(log()[2].r5, kSlot);
}

} // namespace
} // namespace stg_c_test
