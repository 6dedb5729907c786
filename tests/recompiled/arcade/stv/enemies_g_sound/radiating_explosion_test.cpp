// The radiating explosion of a destroyed enemy: its set-up, the ray walk and
// the countdown.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kBlastList = 0x0607595C;
constexpr u32 kDirectionSteps = 0x06068CC0, kDistanceSteps = 0x06068CC8;
const u32 kFirst = enemies_test::slot(320);

// The enemy runs through phase 0x01 of its byte at +2 (set-up) and then phase 2 (the ray walk).
// Rays form a linked chain of their newest blasts, starting at the enemy's kLink. Each ray's clock
// is held one link earlier: the enemy holds the first ray's, the first blast the second's, and so
// on.
class Radiating : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        put32(kEnemy + 4, 0x060475D0);
        put8(kEnemy + 2, 1);
        put32(kEnemy + field::kX, 0x00100000);
        put32(kEnemy + field::kY, 0x00200000);
        put32(kEnemy + field::kZ, 0x00300000);
        // The list's offsets (1, 2 whole units) and its end.
        put_words(kBlastList + 4, {1, 2});
        put32(kBlastList + 8, 0);
        // Distinct steps, so that a changed heading or distance tells which entry was used. 0xFF00
        // turns back by 0x0100, as headings wrap at 16 bits.
        put_words(kDirectionSteps, {0x0100, 0xFF00, 0x0001, 0x0300});
        put_words(kDistanceSteps, {10, 20, 30});
    }
    // Rays of blasts in slots 320 on, the enemy holding the first link.
    u32 blast(u32 k) const { return enemies_test::slot(320 + k); }
    // Starts directly in the ray walk with a chosen ray count and lost count, leaving link, clock
    // and kept handler for the test to fill in.
    void running(u32 rays, u32 lost = 0) {
        put8(kEnemy + 2, 2);
        put16(kEnemy + field::kWord114, rays);
        put16(kEnemy + field::kWord124, lost);
        put8(kEnemy + field::kByte97, 5);
    }
};

TEST_F(Radiating, SetUpSpawnsAChainOfRaysWithTheirClocks) {
    put16(kEnemy + field::kControl, 0x0001); // kind 1, no shot pattern
    // N is half the low byte plus one, the high byte being ignored: 3 / 2 + 1 = 2.
    put16(kEnemy + field::kWord114, 0xAB03); // N = 2
    put8(kEnemy + field::kByte97, 0x53);
    // The first draw belongs to the break-up. Each ray then draws a heading, a distance and a
    // clock, in that order, so inserting or moving a draw shifts every value after it.
    g_random = {0, 0x12345600, 0x00000407, 0x0000000D, 0x0000A0FF, 0x00000001, 0x00000006};
    frame(f_060475D0);
    const u32 b1 = kFirst, b2 = blast(1);
    EXPECT_EQ(get32(kEnemy + field::kLink), b1);
    EXPECT_EQ(get32(b1 + field::kLink), b2);
    // The last ray's link is zero, which ends the later walks.
    EXPECT_EQ(get32(b2 + field::kLink), 0u);
    EXPECT_EQ(get16(kEnemy + field::kWord122), 5u); // 0x0D & 7
    EXPECT_EQ(get16(b1 + field::kWord122), 6u);
    // The heading keeps only the high byte of the draw's low word, as 0xA0FF giving 0xA000 shows
    // for the second ray.
    EXPECT_EQ(get16(b1 + field::kHeading), 0x5600u);
    // The draw 0x0407 adds 7 to the least distance of 20.
    EXPECT_EQ(get16(b1 + field::kWord88), 7u + 20);
    EXPECT_EQ(get16(b2 + field::kHeading), 0xA000u);
    EXPECT_EQ(get16(b2 + field::kWord88), 1u + 20);
    for (u32 b : {b1, b2}) {
        EXPECT_EQ(get8(b), 1u);
        EXPECT_EQ(get8(b + 2), 0u);
        EXPECT_EQ(handler(b), kExplosionKindTable[1]);
        EXPECT_EQ(get32(b + field::kEntry), kEntry);
    }
    // Out along the heading by the distance; depth by the low byte's factor.
    const i32 d = 27;
    // The base is the enemy's x plus the list's offset of 1.0. The factor 0x100 + 0x56 follows
    // from the heading's high byte, and y below uses the offset of 2.0 in the same way.
    EXPECT_EQ(get32(b1 + field::kX), u32(0x00110000 + (0x100 + 0x56) * d));
    EXPECT_EQ(get32(b1 + field::kY), u32(0x00220000 - (0x140 + 0x56) * d));
    EXPECT_EQ(get32(b1 + field::kZ), u32(0x00300000 + 0x100 * d));
    EXPECT_EQ(get32(kEnemy + field::kWorkX), u32(0x100 * 21)); // the last placement's
    EXPECT_EQ(get16(kEnemy + field::kWord114), 2u);
    EXPECT_EQ(get16(kEnemy + field::kWord124), 0u);
    EXPECT_EQ(get16(kEnemy + field::kWord126), 2u);
    // The low nibble of 0x53 is 3, which is raised to the minimum of 8.
    EXPECT_EQ(get8(kEnemy + field::kByte97), 8u);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    EXPECT_EQ(get32(kEnemy + field::kKept), kExplosionKindTable[1]);
    // The handler is also written to the head of the blast list, where the spawning of blasts
    // takes it from.
    EXPECT_EQ(get32(kBlastList), kExplosionKindTable[1]);
    // The set-up frame does not move the enemy.
    EXPECT_EQ(get32(kEnemy + field::kX), 0x00100000u);
    EXPECT_EQ(targets({kShots, kSound}), (std::vector<u32>{kShots, kSound}));
}

TEST_F(Radiating, RayCountFromTheLowByteAndRaysLostWhenNoSlotIsFree) {
    struct Case {
        u32 word114, rays;
    };
    // The low byte's half plus one runs from 1 to 128: 0x00 and 0x01 both give 1, 0xFE and 0xFF
    // both 128, and 0x07 gives 3 + 1 = 4.
    const Case cases[] = {{0x0000, 1}, {0x0001, 1}, {0x13FE, 128}, {0x00FF, 128}, {0xFF07, 4}};
    for (const Case& c : cases) {
        SetUp();
        only_free(0, 0);
        // A kind without a handler leaves kKept as it was, so the value put here must reach the
        // blast list.
        put16(kEnemy + field::kControl, 0x000C); // no handler for kind 12
        put32(kEnemy + field::kKept, 0x06031234);
        put16(kEnemy + field::kWord114, c.word114);
        g_calls.clear();
        frame(f_060475D0);
        EXPECT_EQ(get16(kEnemy + field::kWord114), c.rays) << std::hex << c.word114;
        EXPECT_EQ(get16(kEnemy + field::kWord124), c.rays);
        EXPECT_EQ(get32(kEnemy + field::kLink), 0u);
        // A ray without a slot draws nothing, so only the draw made before the rays is counted.
        EXPECT_EQ(count(kRandom), 1u); // the break-up's own
        EXPECT_EQ(get32(kEnemy + field::kKept), 0x06031234u);
        EXPECT_EQ(get32(kBlastList), 0x06031234u);
    }
}

TEST_F(Radiating, CountdownNibbleGivesTheNumberOfRadiatingFrames) {
    struct Case {
        u32 byte97, frames;
    };
    // The low nibble, at least 8, plus one frame: 0x00 to 0x08 give 9, 0x0F gives 16, and 0xF9
    // gives 9 + 1 = 10.
    const Case cases[] = {{0x00, 9}, {0x07, 9}, {0x08, 9}, {0x0F, 16}, {0xF9, 10}};
    for (const Case& c : cases) {
        SetUp();
        // With no free slot every ray is lost at set-up, yet the enemy still lives out its full
        // countdown.
        only_free(0, 0);
        put8(kEnemy + field::kByte97, c.byte97);
        frame(f_060475D0);
        u32 frames = 0;
        // The limit of 40 turns a countdown that does not end into a failed comparison instead of
        // a hang.
        while (get8(kEnemy) != 0 && frames < 40) {
            frame(f_060475D0);
            frames++;
        }
        EXPECT_EQ(frames, c.frames) << std::hex << c.byte97;
        // The slot is given up through its state byte alone; the handler stays in place.
        EXPECT_EQ(handler(kEnemy), 0x060475D0u);
    }
}

TEST_F(Radiating, ARayGrowsWhenItsClockIsAMultipleOfNPlusOneAndDriftsOtherwise) {
    // One ray (N = 1) with its newest blast in slot 330, the enemy moving.
    const u32 newest = enemies_test::slot(330);
    struct Case {
        u32 clock;
        bool grows;
    };
    // With N = 1 a ray grows on even clocks. The clock is tested before it is advanced, so 0 grows
    // and becomes 1, while 0xFFFF drifts and wraps to 0.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{0xFFFF, false}, Case{0, true}}) {
        SetUp();
        running(1);
        put16(kEnemy + field::kControl, 0x0002); // kind 2: style 2, stays put
        put32(kEnemy + field::kVelocityX, 0x00010000);
        put32(kEnemy + field::kKept, 0x06031000);
        put32(kEnemy + field::kLink, newest);
        put16(kEnemy + field::kWord122, c.clock);
        put8(newest, 1);
        put16(newest + field::kHeading, 0x4000);
        put16(newest + field::kWord88, 0xFF00); // -256
        put16(newest + field::kWord122, 0x0033);
        put32(newest + field::kLink, 0);
        // Draw 3 picks the direction step 0x0300. The distance step comes from style 2 and is 30,
        // so -256 becomes -226, or 0xFF1E.
        g_random = {0x00000003, 0x00000400}; // direction step 3, no random distance
        frame(f_060475D0);
        EXPECT_EQ(get16(kEnemy + field::kWord122), (c.clock + 1) & 0xFFFF);
        EXPECT_EQ(get32(kBlastList), 0x06031000u);
        if (!c.grows) {
            // A drifting ray has its steps written into its newest blast, and no new slot is
            // taken.
            EXPECT_EQ(get16(newest + field::kHeading), 0x4300u);
            EXPECT_EQ(get16(newest + field::kWord88), 0xFF00u + 30);
            EXPECT_EQ(get32(kEnemy + field::kLink), newest);
            EXPECT_EQ(get8(kFirst), 0u);
            continue;
        }
        // A growing ray puts a new blast in the old one's place in the chain. It must take over
        // the old one's link and its word 122, because that word is the following ray's clock.
        EXPECT_EQ(get32(kEnemy + field::kLink), kFirst);
        EXPECT_EQ(handler(kFirst), 0x06031000u);
        EXPECT_EQ(get16(kFirst + field::kHeading), 0x4300u);
        EXPECT_EQ(get16(kFirst + field::kWord88), 0xFF1Eu); // keeps its sign
        EXPECT_EQ(get16(kFirst + field::kWord122), 0x0033u);
        // The enemy moves before the walk: 0x00100000 plus its velocity 0x00010000 plus the list's
        // offset 0x00010000 gives 0x00120000.
        EXPECT_EQ(get32(kFirst + field::kLink), 0u);
        // From the enemy's moved position, out by |distance| = 226.
        EXPECT_EQ(get32(kFirst + field::kX), u32(0x00120000 + (0x100 + 0x43) * 226));
        EXPECT_EQ(get32(kFirst + field::kY), u32(0x00220000 - (0x140 + 0x43) * 226));
        EXPECT_EQ(get32(kFirst + field::kZ), u32(0x00300000 + 0x100 * 226));
        // The old blast runs on untouched.
        EXPECT_EQ(get16(newest + field::kHeading), 0x4000u);
    }
}

TEST_F(Radiating, ALostRayHandsTheFollowingRayTheClockOfTheRayAfterIt) {
    // Rays 1 and 2 (N = 8): the enemy's clock 0 asks ray 1 to grow, no slot is
    // free, and ray 2 is walked next on the clock that its own blast holds.
    const u32 ray1 = enemies_test::slot(300), ray2 = enemies_test::slot(301);
    running(8);
    only_free(0, 0);
    put32(kEnemy + field::kKept, 0x06031000);
    put32(kEnemy + field::kLink, ray1);
    put16(kEnemy + field::kWord122, 0);
    put32(ray1 + field::kLink, ray2);
    put16(ray1 + field::kWord122, 4);
    put32(ray2 + field::kLink, 0);
    // 0x0100 is 256, and 256 mod 9 is 4, so ray 2 drifts. The 4 held in ray 1's blast is dropped
    // together with that ray.
    put16(ray2 + field::kWord122, 0x0100);
    put16(ray2 + field::kHeading, 0x2000);
    g_random = {0x00000001, 0x00000005};
    frame(f_060475D0);
    // The lost ray is cut out of the chain: the enemy's link now skips ray 1 and the lost count
    // rises by one.
    EXPECT_EQ(get32(kEnemy + field::kLink), ray2);
    EXPECT_EQ(get16(kEnemy + field::kWord124), 1u);
    // The copy of the clock held in ray 2's blast (the third ray's), walked once.
    EXPECT_EQ(get16(kEnemy + field::kWord122), 0x0101u);
    EXPECT_EQ(get16(ray2 + field::kHeading), 0x1F00u); // ray 2 drifted
    // Both draws are ray 2's, one for direction and one for distance; the lost ray uses none.
    EXPECT_EQ(count(kRandom), 2u);
    EXPECT_EQ(get16(kEnemy + field::kWord126), 8u);
}

TEST_F(Radiating, TheEnemyMovesByItsKind) {
    struct Case {
        u32 kind;
        u32 x;
    };
    put32(kScrollStepXYZ, 0x00000100);
    put32(kEntry + 48, 0x00001000);
    // Each kind here adds the velocity. Kind 4 also adds the scroll step of 0x100, and kind 7 adds
    // that step and takes off the entry's long at +48: 0x00110000 + 0x100 - 0x1000 = 0x0010F100.
    const Case cases[] = {
        {0, 0x00110000}, {2, 0x00110000}, {4, 0x00110100}, {7, 0x0010F100}, {12, 0x00110000}};
    for (const Case& c : cases) {
        put32(kScrollStepXYZ, 0x00000100);
        put32(kEntry + 48, 0x00001000);
        put32(kEnemy + field::kX, 0x00100000);
        put32(kEnemy + field::kVelocityX, 0x00010000);
        put16(kEnemy + field::kControl, c.kind);
        running(1);
        frame(f_060475D0);
        EXPECT_EQ(get32(kEnemy + field::kX), c.x) << c.kind;
    }
}

TEST_F(Radiating, KindsSixToEightStopTheEnemyAtSetUp) {
    put16(kEnemy + field::kControl, 0x0007);
    put32(kEnemy + field::kVelocityX, 1);
    put32(kEnemy + field::kVelocityY, 2);
    put32(kEnemy + field::kVelocityZ, 3);
    // Without free slots no blast is spawned, so the test sees just the enemy's own set-up.
    only_free(0, 0);
    frame(f_060475D0);
    EXPECT_EQ(get32(kEnemy + field::kVelocityX), 0u);
    EXPECT_EQ(get32(kEnemy + field::kVelocityY), 0u);
    EXPECT_EQ(get32(kEnemy + field::kVelocityZ), 0u);
    EXPECT_EQ(get32(kEnemy + field::kKept), kExplosionKindTable[7]);
}

TEST_F(Radiating, PhaseThreeOrMoreLeavesEverythingAlone) {
    put32(kBlastList, 0x06031111);
    // Such a phase must return before the kept handler is copied to the blast list, so the marker
    // there survives.
    for (u32 phase : {3u, 200u}) {
        put8(kEnemy + 2, phase);
        g_calls.clear();
        frame(f_060475D0);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kBlastList), 0x06031111u);
        EXPECT_EQ(get8(kEnemy), 0xFFu);
    }
}

} // namespace
} // namespace family_test

namespace family_test {
namespace {

TEST_F(Radiating, NoHandlerKeptLosesEveryRay) {
    // Slots are free here, so it is the zero handler that loses the rays. Kind 13 supplies none,
    // and the kept value is already zero.
    put16(kEnemy + field::kControl, 0x000D);
    put16(kEnemy + field::kWord114, 0x0005); // N = 3
    put32(kEnemy + field::kKept, 0);
    frame(f_060475D0);
    EXPECT_EQ(get16(kEnemy + field::kWord124), 3u);
    EXPECT_EQ(get32(kEnemy + field::kLink), 0u);
    EXPECT_EQ(count(kRandom), 1u);
}

} // namespace
} // namespace family_test
