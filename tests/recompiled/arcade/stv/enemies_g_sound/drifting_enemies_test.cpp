// The two drifting enemies: the hit-tested one that can burst into a ring,
// and the one handed on at player 2's frame entry depth.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

// The hit test's r5 must lead to these two words; recognisable contents let the test check them
// through the pointer.
constexpr u32 kHitRecord = 0x06068CE4;
constexpr u32 kFrameEntry2 = 0x060C1CF4; // the entry 0x060BD9B8 points to
// As a signed number this is the lowest possible value, so an enemy's z stays above it unless a
// test sets a real depth.
constexpr u32 kFar = 0x80000000;         // a depth no enemy reaches

// One row per handler. tested marks the one with a hit test and a ring burst, and list is the
// spawn list into which that handler writes the explosion's address.
struct Form {
    SH2Fn fn;
    bool tested;
    u32 list;
};
const Form kForms[] = {{f_06048AAC, true, 0x060759B0}, {f_06049040, false, 0x060759C0}};

// Fixture for both drifting handlers. Most tests loop over kForms, since the two share their
// set-up, flight, trail and rest stages and differ in what ends the flight: a hit or burst for
// one, a depth for the other. The phase byte at +2 starts at 1, becomes 2 after set-up, and
// handlers still work in 3.
class Drifting : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        for (const Form& f : kForms)
            put32(f.list + 8, 0);
        put32(kSecondFrameEntry, kFrameEntry2);
        put32(kFrameEntry2 + 32, kFar);
        put32(kHitRecord, 0x11223344);
        put32(kHitRecord + 4, 0x55667788);
        put8(kEnemy + 2, 1);
        put32(kEnemy + field::kZ, 0x00400000);
        put16(kEnemy + field::kColour, 0x4321);
        put16(kEnemy + field::kHeading, 0x1200);
        // The high byte is the flight countdown, here 20 frames.
        put16(kEnemy + field::kWord114, 0x1400);
        // Two packed nibbles: the high one is the first carried part and the low one the number of
        // parts.
        put16(kEnemy + field::kWord116, 0x0023);
        put8(kEnemy + field::kChildCount, 5);
    }
    // GoogleTest runs SetUp once per test, so loops over forms and cases have to restore the
    // starting state themselves. The slot also gets the address of the form under test, since a
    // frame that changes nothing should leave it there.
    void reset(const Form& f) {
        SetUp();
        put32(kEnemy + 4, f.fn == f_06048AAC ? 0x06048AAC : 0x06049040);
    }
    // A flying enemy past its set-up and grace.
    void flying(u32 phase = 3) {
        // Phase 3 skips the start frame. +118 nonzero means in flight, +122 is the grace before
        // hit tests, and equal values in +126 and +128 mean that no part is carried.
        put8(kEnemy + 2, phase);
        put16(kEnemy + field::kWord118, 1);
        put16(kEnemy + field::kWord122, 0);
        put16(kEnemy + field::kWord126, 0);
        put16(kEnemy + field::kWord128, 0);
    }
    u32 puffs() const {
        u32 n = 0;
        for (u32 s = 320; s < 384; s++)
            n += get8(enemies_test::slot(s)) != 0 && handler(enemies_test::slot(s)) == kPuff;
        return n;
    }
};

// Set-up and the first flight step happen in the same frame, so several values are already one
// step on. The countdown of 20 reads 19, and a grace of 16 reads 15 in the hit-tested form, while
// the other leaves it at 16.
TEST_F(Drifting, TheStartFrameSetsUpSpawnsTheExplosionAndFlies) {
    for (const Form& f : kForms) {
        reset(f);
        put16(kEnemy + field::kControl, 0x0302);
        put16(kEnemy + field::kWord124, 0xFFFE);
        // The first number is used by set-up and the other two by the drift: 0x1234 gives -0x234
        // in y, from its low 12 bits, and 0x0FFF gives 0x7FF in x.
        g_random = {1, 0x1234, 0x0FFF};
        frame(f.fn);
        const u32 e = enemies_test::slot(320);
        // Control 0x0302 packs the shot pattern in its high byte, 3, and the explosion kind in its
        // low part, 2.
        EXPECT_EQ(handler(e), kExplosionKindTable[2]);
        EXPECT_EQ(get32(f.list), kExplosionKindTable[2]);
        EXPECT_EQ(get16(e + field::kColour), 0x4321u);
        // The explosion appears two whole units beyond the enemy's own z of 0x40.
        EXPECT_EQ(get32(e + field::kZ), 0x00420000u);
        EXPECT_EQ(get32(e + field::kEntry), kEntry);
        EXPECT_EQ(get32(kEnemy + field::kKept), kExplosionKindTable[2]);
        EXPECT_EQ(get16(kEnemy + field::kDrawFlags), 0x0080u);
        EXPECT_EQ(calls_of(kShots).size(), 1u);
        EXPECT_EQ(calls_of(kShots)[0].r5, 3u);
        EXPECT_EQ(get16(kEnemy + field::kWord88), 0xFFFFu);
        EXPECT_EQ(get16(kEnemy + field::kWord114), 19u);
        EXPECT_EQ(get16(kEnemy + field::kWord122), f.tested ? 15u : 16u);
        // 0x0023 unpacks to first part 2 and end 2 + 3 = 5. The end is exclusive: parts 2, 3 and 4
        // get the draw flags and scale, and part 5 stays untouched.
        EXPECT_EQ(get16(kEnemy + field::kWord126), 2u);
        EXPECT_EQ(get16(kEnemy + field::kWord128), 5u);
        EXPECT_EQ(get16(kEnemy + field::kWord116), 1u);
        EXPECT_EQ(get16(kEnemy + field::kWord118), 1u);
        EXPECT_EQ(get16(kEnemy + field::kScaleY), 0x0180u);
        EXPECT_EQ(get8(kEnemy + field::kHitClass), 2u);
        EXPECT_EQ(get8(kEnemy + 2), 2u);
        for (u32 k = 2; k < 5; k++) {
            EXPECT_EQ(get16(child(k) + 6), 0x0080u);
            EXPECT_EQ(get16(child(k) + 82), 0x0180u);
        }
        EXPECT_EQ(get16(child(5) + 6), 0u);
        // Drift, pull of a carrier and the move.
        EXPECT_EQ(get32(kEnemy + field::kVelocityY), u32(-0x234));
        EXPECT_EQ(get32(kEnemy + field::kVelocityX), 0x07FFu);
        // +124 holds -2, which becomes 0xFFFE0000 as the starting z velocity. The pull of the
        // carried parts is then subtracted, and the move uses the result in the same frame.
        EXPECT_EQ(get32(kEnemy + field::kVelocityZ), 0xFFFE0000u - 0x1F5C);
        EXPECT_EQ(get32(kEnemy + field::kZ), 0x00400000u + 0xFFFE0000u - 0x1F5C);
        EXPECT_EQ(calls_of(kPartAt), (std::vector<Call>{{kPartAt, kEnemy, 2, 0}}));
        // Carried parts are drawn in rising order, ahead of the enemy's own record.
        EXPECT_EQ(drawn(kDraw), (std::vector<u32>{child(2), child(3), child(4), kRecord}));
        EXPECT_EQ(count(kSetUp), 0u);
    }
}

TEST_F(Drifting, CountdownTrailsAndTheExitHandOver) {
    struct Case {
        u32 countdown;
        u32 exit_frame;
        std::vector<u32> trail_frames;
    };
    // A puff comes out when the countdown, after its decrement, is a multiple of 8 other than 0.
    // From 20 it reads 16 in frame 3 and 8 in frame 11. From 1 it reaches 0 in frame 0, which is
    // the exit, so no puff appears.
    const Case cases[] = {{20, 19, {3, 11}}, {1, 0, {}}, {9, 8, {0}}};
    for (const Form& f : kForms) {
        for (const Case& c : cases) {
            reset(f);
            put16(kEnemy + field::kWord114, c.countdown << 8);
            put8(kEnemy + field::kChildCount, 0);
            std::vector<u32> trails;
            u32 frames = 0;
            // The limit of 40 frames keeps a handler that never exits from hanging the test.
            while (handler(kEnemy) != kExit && frames < 40) {
                // Trails are detected by a rise in the number of live puffs between two frames,
                // not by a logged call.
                const u32 before = puffs();
                frame(f.fn);
                if (puffs() != before) trails.push_back(frames);
                frames++;
            }
            EXPECT_EQ(frames - 1, c.exit_frame) << c.countdown;
            EXPECT_EQ(trails, c.trail_frames) << c.countdown;
            // One volley belongs to the start frame and one to the exit.
            EXPECT_EQ(count(kShots), 2u);
            EXPECT_EQ(calls_of(kSetUp), (std::vector<Call>{{kSetUp, kEnemy, kSetupRecord, 0}}));
            EXPECT_EQ(get8(kEnemy + 2), 1u);
            EXPECT_EQ(get8(kEnemy), 1u);
        }
    }
    // A trail puff faces backwards with its low byte cleared.
    const u32 puff = enemies_test::slot(321);
    EXPECT_EQ(handler(puff), kPuff);
    EXPECT_EQ(get16(puff + field::kHeading), 0x9200u);
    EXPECT_EQ(get16(puff + field::kWord88), 0x0100u);
}

TEST_F(Drifting, TheHitTestAfterTheGraceAndBeyondThirtyTwo) {
    struct Case {
        u32 z, grace, hit;
        bool tested, exits;
    };
    // The test needs a grace of 0 and |z| above 32 units. 0x00200000 is exactly 32 and fails, one
    // more passes, and -40 passes by its absolute value. 0x80000000 has no positive counterpart,
    // stays negative when negated and so fails. An answer of 1 ends the flight; 0 and -1 do not.
    const Case cases[] = {
        {0x00200000, 0, 1, false, false},         {0x00200001, 0, 1, true, true},
        {0xFFD80000, 0, 1, true, true},           {0x80000000, 0, 1, false, false},
        {0x00280000, 3, 1, false, false},         {0x00280000, 0, 0, true, false},
        {0x00280000, 0, 0xFFFFFFFF, true, false},
    };
    for (const Case& c : cases) {
        reset(kForms[0]);
        flying();
        put32(kEnemy + field::kZ, c.z);
        put16(kEnemy + field::kWord122, c.grace);
        g_hit = {c.hit};
        g_calls.clear();
        frame(f_06048AAC);
        ASSERT_EQ(count(kHit), c.tested ? 1u : 0u) << std::hex << c.z;
        if (c.tested) {
            const Call hit = calls_of(kHit)[0];
            EXPECT_EQ(hit.r4, kEnemy);
            EXPECT_EQ(hit.r6, 1u);
            EXPECT_EQ(get32(hit.r5), 0x11223344u);
            EXPECT_EQ(get32(hit.r5 + 4), 0x55667788u);
        }
        EXPECT_EQ(handler(kEnemy), c.exits ? kExit : 0x06048AACu);
        EXPECT_EQ(count(kSetUp), c.exits ? 1u : 0u);
        // The grace counts down by one per frame and stops at 0.
        EXPECT_EQ(get16(kEnemy + field::kWord122), c.grace ? c.grace - 1 : 0u);
        // A hit leaves the frame before the background is looked up, so no burst can follow it in
        // that frame.
        EXPECT_EQ(count(kBackground), c.exits ? 0u : 1u);
    }
}

TEST_F(Drifting, AFilledCellOrOneChanceInSixtyFourBurstsIntoARing) {
    struct Case {
        u32 background, chance;
        bool bursts;
    };
    // A background answer of 0 bursts at once, while other answers leave it to the low six bits of
    // a random number. 0x3F and 0xFFFFFFBF have them set, 0x3E and 0x40 do not.
    const Case cases[] = {{0, 0, true},
                          {0xFFFFFFFF, 0x3F, true},
                          {0xFFFFFFFF, 0xFFFFFFBF, true},
                          {0xFFFFFFFF, 0x3E, false},
                          {1, 0x40, false}};
    for (const Case& c : cases) {
        reset(kForms[0]);
        flying();
        g_background = {c.background};
        g_random = {0, 0, c.chance};
        frame(f_06048AAC);
        EXPECT_EQ(handler(kEnemy), c.bursts ? kRing : 0x06048AACu);
        // Two random numbers go to the drift. The third is drawn only if the background has not
        // already decided, so random use depends on the outcome.
        EXPECT_EQ(count(kRandom), c.background == 0 ? 2u : 3u);
        EXPECT_EQ(count(kDraw), c.bursts ? 0u : 1u);
    }
}

// The flight ends when the enemy's z is no longer above the depth at +32 of the second frame
// entry, with equality included. It leaves a second explosion and a sound, passes the slot to the
// landing handler in phase 1 and, unlike the exit, makes no set-up call.
TEST_F(Drifting, TheDepthHandOverAtPlayerTwosEntry) {
    reset(kForms[1]);
    put32(kFrameEntry2 + 32, 0x00400000); // at the enemy's z on its start frame
    put16(kEnemy + field::kControl, 0x0001);
    frame(f_06049040);
    // Both explosions are in the pool because set-up and hand-over fall in one frame: 320 is from
    // the start, 321 from the landing.
    EXPECT_EQ(handler(enemies_test::slot(320)), kExplosionKindTable[1]);
    EXPECT_EQ(handler(enemies_test::slot(321)), kExplosionKindTable[1]);
    ASSERT_EQ(count(kSound), 1u);
    EXPECT_EQ(calls_of(kSound)[0].r4, 71u);
    EXPECT_EQ(get16(kEnemy + field::kWord118), 0u);
    EXPECT_EQ(get16(kEnemy + field::kWord114), 0u);
    EXPECT_EQ(handler(kEnemy), kLanding);
    EXPECT_EQ(get8(kEnemy + 2), 1u);
    EXPECT_EQ(count(kSetUp), 0u);
    EXPECT_EQ(count(kDraw), 0u);
    EXPECT_EQ(get32(kEnemy + field::kZ), 0x00400000u);
    // One entry farther: the flight goes on.
    reset(kForms[1]);
    put32(kFrameEntry2 + 32, 0x003FFFFF);
    frame(f_06049040);
    EXPECT_EQ(handler(kEnemy), 0x06049040u);
}

TEST_F(Drifting, AtRestItAnimatesFollowsTheScrollByKindAndEndsWithTheScript) {
    struct Case {
        u32 kind, step;
        u32 x; // 0: freed
    };
    // Kind 1 moves by velocity less the entry's word: 0x100000 + 0x10000 - 0x1000 = 0x10F000. Kind
    // 4 adds the scroll step of 0x100, and kind 7 subtracts 0x1000 once more. The last case ends
    // the animation script, so the slot and its children are freed with nothing drawn.
    const Case cases[] = {{1, 0, 0x0010F000}, {4, 0, 0x0010F100}, {7, 0, 0x0010E100}, {2, 0x80000000, 0}};
    for (const Form& f : kForms) {
        for (const Case& c : cases) {
            reset(f);
            flying();
            put16(kEnemy + field::kWord118, 0);
            put16(kEnemy + field::kControl, c.kind);
            put32(kEnemy + field::kX, 0x00100000);
            put32(kEnemy + field::kVelocityX, 0x00010000);
            put32(kScrollStepXYZ, 0x00000100);
            put32(kEntry + 48, 0x00001000);
            put8(child(0), 1);
            g_step = {c.step};
            frame(f.fn);
            // An enemy at rest takes no drift, so it must leave the random sequence untouched.
            EXPECT_EQ(count(kRandom), 0u);
            if (c.x == 0) {
                EXPECT_EQ(get8(kEnemy), 0u);
                EXPECT_EQ(get8(child(0)), 0u);
                EXPECT_EQ(get8(kEnemy + field::kChildCount), 0u);
                EXPECT_EQ(count(kDraw), 0u);
                continue;
            }
            EXPECT_EQ(get32(kEnemy + field::kX), c.x) << c.kind;
            EXPECT_EQ(drawn(kDraw), (std::vector<u32>{kRecord}));
        }
    }
}

TEST_F(Drifting, TheControlWordChoosesTheDrawAndThePlacement) {
    struct Case {
        u32 control, draw, placement;
    };
    // Bit 12 selects the flat draw and the turned placement and wins over bit 4, which on its own
    // selects the variant draw with normal placement.
    const Case cases[] = {{0x0000, kDraw, kParts},
                          {0x0010, kDrawVariant, kParts},
                          {0x1000, kDrawFlat, kTurnedParts},
                          {0x1010, kDrawFlat, kTurnedParts}};
    put32(kSetupRecord + 12, kOffsetList);
    for (const Form& f : kForms) {
        for (const Case& c : cases) {
            reset(f);
            put32(kSetupRecord + 12, kOffsetList);
            flying();
            put16(kEnemy + field::kControl, c.control);
            put16(kEnemy + field::kHasOffsets, 1);
            put16(kEnemy + field::kWord126, 1);
            put16(kEnemy + field::kWord128, 3);
            frame(f.fn);
            // One placement call covers the carried parts, starting at part 1, the first one named
            // by +126.
            EXPECT_EQ(calls_of(c.placement),
                      (std::vector<Call>{{c.placement, child(1), kRecord, kOffsetList}}));
            // Three draws are expected, for parts 1 and 2 and the enemy itself, and they share one
            // routine.
            EXPECT_EQ(targets({kDraw, kDrawVariant, kDrawFlat}), (std::vector<u32>(3, c.draw)));
        }
    }
}

TEST_F(Drifting, WithoutChildRecordsThereIsNoPullNoPlacementNoPart) {
    for (const Form& f : kForms) {
        reset(f);
        flying();
        put8(kEnemy + field::kChildCount, 0);
        // The range 0 to 3 still names parts. The child count of 0 has to override it, or records
        // the enemy does not own would be moved and drawn.
        put16(kEnemy + field::kWord128, 3);
        put32(kEnemy + field::kVelocityZ, 0x00010000);
        frame(f.fn);
        EXPECT_EQ(get32(kEnemy + field::kVelocityZ), 0x00010000u);
        EXPECT_EQ(count(kPartAt), 0u);
        EXPECT_EQ(drawn(kDraw), (std::vector<u32>{kRecord}));
    }
}

TEST_F(Drifting, LaterPhasesDoNothing) {
    for (const Form& f : kForms) {
        reset(f);
        put8(kEnemy + 2, 4);
        g_calls.clear();
        frame(f.fn);
        EXPECT_TRUE(g_calls.empty());
    }
}

} // namespace
} // namespace family_test
