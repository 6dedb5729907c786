// The exploding enemy with its secondary explosions and the ring burst.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

// The template and the ring list are filled in by the handlers before use, and kRadii holds one
// release radius per style.
constexpr u32 kTemplate = 0x0607597C, kRingList = 0x060759A0, kRadii = 0x06068CDE;
constexpr u32 kEnded = 0x80000000; // an animation step past the script's end

// Fixture for the handler that keeps exploding in place and throws secondary explosions while its
// animation runs.
class Exploding : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        put32(kEnemy + 4, 0x060485A0);
        put8(kEnemy, 1);
        put8(kEnemy + 2, 1);
        // Position, velocity, scroll step and entry word occupy different hex digits, so a final x
        // shows which of them were applied.
        put32(kEnemy + field::kX, 0x00100000);
        put32(kEnemy + field::kVelocityX, 0x00010000);
        put32(kScrollStepXYZ, 0x00000100);
        put32(kEntry + 48, 0x00001000);
    }
};

// The first frame does set-up, animation, throw and draw. +114 and +122 are unpacked and then
// reused: 0x0A02 is reduced to the count 2, and 0x0305 supplies the template's 3 and 5 in whole
// units before the word becomes the number thrown.
TEST_F(Exploding, StartFrameBreaksUpKeepsTheKindsHandlerAndThrowsTheFirst) {
    put16(kEnemy + field::kControl, 0x0304);
    put16(kEnemy + field::kWord114, 0x0A02);
    put16(kEnemy + field::kWord122, 0x0305);
    put8(kEnemy + field::kChildCount, 1);
    put8(child(0), 1);
    const u32 thrown = enemies_test::slot(320);
    g_fragment = {thrown};
    frame(f_060485A0);
    EXPECT_EQ(get8(child(0)), 0u);
    EXPECT_EQ(calls_of(kShots)[0].r5, 3u);
    EXPECT_EQ(get32(kTemplate + 12), 0x00030000u);
    EXPECT_EQ(get32(kTemplate + 16), 0x00050000u);
    EXPECT_EQ(get32(kTemplate + 24), kExplosionKindTable[4]);
    EXPECT_EQ(get32(kEnemy + field::kKept), kExplosionKindTable[4]);
    EXPECT_EQ(get16(kEnemy + field::kWord114), 2u);
    EXPECT_EQ(get16(kEnemy + field::kWord122), 1u);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    EXPECT_EQ(get32(thrown + field::kEntry), kEntry);
    // The last argument packs the slot range: first slot 320 in the upper half, 64 slots in the
    // lower.
    EXPECT_EQ(calls_of(kFragments)[0], (Call{kFragments, kRecord, kTemplate, 320u << 16 | 64}));
    // Kind 4 drifts: scroll step into the velocity, velocity into the position.
    EXPECT_EQ(get32(kEnemy + field::kX), 0x00110100u);
    // The order matters: the break-up's sound precedes the first animation step, and a throw comes
    // only after that step has shown that the script goes on.
    EXPECT_EQ(targets({kShots, kSound, kStep, kFragments, kDraw}),
              (std::vector<u32>{kShots, kSound, kStep, kFragments, kDraw}));
    EXPECT_EQ(calls_of(kDraw)[0].r4, kRecord);
}

TEST_F(Exploding, OneSecondaryExplosionAFrameUntilTheCountOrTheAnimationEnds) {
    struct Case {
        u32 count;        // low byte of +114
        u32 ending_frame; // the frame whose animation step ends the script
        u32 thrown;
    };
    // Throws happen in the frames before the ending one, up to the count. With a count of 5 and
    // the end in frame 2, frames 0 and 1 throw and the result is 2. An end in frame 0 gives no
    // throw at all.
    const Case cases[] = {{0, 6, 0}, {3, 8, 3}, {5, 2, 2}, {4, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        put16(kEnemy + field::kControl, 0x0001);
        put16(kEnemy + field::kWord114, 0x0700 | c.count);
        // One zero per surviving frame, then the end marker, so the animation stops in exactly the
        // chosen frame.
        for (u32 f = 0; f < c.ending_frame; f++)
            g_step.push_back(0);
        g_step.push_back(kEnded);
        g_calls.clear();
        u32 frames = 0;
        while (get8(kEnemy) != 0 && frames < 20) {
            frame(f_060485A0);
            frames++;
        }
        EXPECT_EQ(frames, c.ending_frame + 1) << c.count;
        EXPECT_EQ(count(kFragments), c.thrown) << c.count;
        // The frame that ends the script frees the slot without drawing it.
        EXPECT_EQ(count(kDraw), c.ending_frame);
        EXPECT_EQ(count(kShots), 1u);
        // Kind 1 stays where it died.
        EXPECT_EQ(get32(kEnemy + field::kX), 0x00100000u);
    }
}

TEST_F(Exploding, TheKindChoosesTheMotionAndTheThrownHandler) {
    struct Case {
        u32 kind, x;
    };
    // Kind 3 adds velocity and scroll, 0x10000 + 0x100; kind 7 also loses the entry's 0x1000;
    // kinds 0 and 12 stay put. Kinds from 9 up have no table entry, so the handler already kept in
    // the slot is thrown.
    const Case cases[] = {{0, 0x00100000}, {3, 0x00110100}, {7, 0x0010F100}, {12, 0x00100000}};
    for (const Case& c : cases) {
        SetUp();
        put16(kEnemy + field::kControl, c.kind);
        put16(kEnemy + field::kWord114, 1);
        put32(kEnemy + field::kKept, 0x06031234);
        frame(f_060485A0);
        EXPECT_EQ(get32(kEnemy + field::kX), c.x) << c.kind;
        EXPECT_EQ(get32(kTemplate + 24), c.kind < 9 ? kExplosionKindTable[c.kind] : 0x06031234u);
    }
}

TEST_F(Exploding, LaterPhasesDoNothing) {
    put8(kEnemy + 2, 3);
    frame(f_060485A0);
    EXPECT_TRUE(g_calls.empty());
}

// Fixture for the ring handler: it breaks up the enemy, waits, releases one object per frame
// around a circle, waits again and frees its slot. +126 counts the releases.
class RingBurst : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        put32(kEnemy + 4, kRing);
        put8(kEnemy, 1);
        put8(kEnemy + 2, 1);
        put32(kEnemy + field::kX, 0x00100000);
        put32(kEnemy + field::kY, 0x00200000);
        put32(kEnemy + field::kZ, 0x00300000);
        put32(kEnemy + field::kVelocityZ, 0x00000777);
        // One radius per style, so an object's distance from the centre reveals the style used.
        put_words(kRadii, {0x10, 0x20, 0x30});
        put32(kRingList + 8, 0);
    }
    // Frames until the slot is freed; the frames in which objects came out.
    std::vector<u32> run_out(u32& freed_in) {
        std::vector<u32> releases;
        u32 f = 0;
        for (; get8(kEnemy) != 0 && f < 40; f++) {
            const u32 before = get16(kEnemy + field::kWord126);
            frame(f_060487AE);
            // The release count is the signal used here, because it also moves when no object
            // could be made.
            if (get16(kEnemy + field::kWord126) != before) releases.push_back(f);
        }
        // f has already passed the freeing frame, hence the step back.
        freed_in = f - 1;
        return releases;
    }
};

// Kind 1 is replaced by kind 4, whose explosion moves. The count of 4 gives a heading step of
// 0x10000 / 4 = 0x4000, and the start heading keeps just the high byte of the random number's low
// half: 0xABCD becomes 0xAB00.
TEST_F(RingBurst, SetUpFinishesTheEnemyAndChoosesAMovingExplosion) {
    put16(kEnemy + field::kControl, 0x0201);
    put16(kEnemy + field::kWord114, 0x0F04);
    put8(kEnemy + field::kByte97, 0x21);
    put8(kEnemy + field::kChildCount, 1);
    put8(child(0), 1);
    g_random = {0, 0x1234ABCD};
    ctx.macl = 0x600DCAFE;
    frame(f_060487AE);
    // The set-up may multiply or divide, yet the multiplier register has to come back as it was.
    EXPECT_EQ(ctx.macl, 0x600DCAFEu);
    EXPECT_EQ(get8(child(0)), 0u);
    EXPECT_EQ(calls_of(kShots)[0].r5, 2u);
    EXPECT_EQ(get32(kEnemy + field::kKept), kExplosionKindTable[4]);
    EXPECT_EQ(get16(kEnemy + field::kWord114), 4u);
    EXPECT_EQ(get16(kEnemy + field::kWord116), 1u);
    EXPECT_EQ(get16(kEnemy + field::kHeading), 0xAB00u);
    EXPECT_EQ(get16(kEnemy + field::kWord90), 0x4000u);
    EXPECT_EQ(get8(kEnemy + field::kByte97), 1u);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    // The delay of one frame ran out in the set-up frame.
    EXPECT_EQ(get16(kEnemy + field::kWord118), 0x0011u);
    EXPECT_EQ(get8(kEnemy + field::kByte96), 1u);
    EXPECT_EQ(count(kDraw), 1u);
}

TEST_F(RingBurst, TheHandlersOfTheReleasedObjects) {
    // Kinds 0 to 2 borrow the handlers three places up, 3 to 8 use their own, and from 9 on the
    // kept handler stays. The style, kind modulo 3, is still set for those.
    const u32 want[] = {kExplosionKindTable[3], kExplosionKindTable[4], kExplosionKindTable[5],
                        kExplosionKindTable[3], kExplosionKindTable[4], kExplosionKindTable[5],
                        kExplosionKindTable[6], kExplosionKindTable[7], kExplosionKindTable[8]};
    for (u32 kind = 0; kind < 16; kind++) {
        SetUp();
        put32(kEnemy + field::kKept, 0x06031234);
        put16(kEnemy + field::kControl, kind);
        frame(f_060487AE);
        EXPECT_EQ(get32(kEnemy + field::kKept), kind < 9 ? want[kind] : 0x06031234u) << kind;
        EXPECT_EQ(get16(kEnemy + field::kWord116), kind % 3);
    }
}

TEST_F(RingBurst, DelayCountAndWaitMakeTheTimeline) {
    struct Case {
        u32 byte97, count;
        u32 first_release, freed;
    };
    // The delay is the low nibble of +97, raised to at least 1 and cut to 10: 0x00 acts as 1, 0x0C
    // and 0x0F as 10, and 0x25 as 5. Releases start at frame delay and take one frame each, then
    // the same delay passes again, so the slot goes at 2 * delay + count: 2 * 5 + 3 = 13.
    const Case cases[] = {
        {0x21, 4, 1, 6}, {0x00, 1, 1, 3}, {0x0F, 0, 0, 20}, {0x0C, 2, 10, 22}, {0x25, 3, 5, 13}};
    for (const Case& c : cases) {
        SetUp();
        put8(kEnemy + field::kByte97, c.byte97);
        put16(kEnemy + field::kWord114, 0x0300 | c.count);
        u32 freed = 0;
        const std::vector<u32> releases = run_out(freed);
        std::vector<u32> want;
        for (u32 k = 0; k < c.count; k++)
            want.push_back(c.first_release + k);
        EXPECT_EQ(releases, want) << std::hex << c.byte97;
        EXPECT_EQ(freed, c.freed) << std::hex << c.byte97;
    }
}

TEST_F(RingBurst, ObjectsGoOutAtEvenHeadingsFromTheirRadius) {
    struct Case {
        u32 count;
        std::vector<u32> headings;
    };
    // Headings step by 0x10000 / count with the fraction dropped, which is why three objects stand
    // at 0x5555 and 0xAAAA and the circle does not quite close.
    const Case cases[] = {
        {1, {0x0000}},
        {3, {0x0000, 0x5555, 0xAAAA}},
        {8, {0x0000, 0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000, 0xE000}},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kEnemy + field::kControl, 0x0005); // style 2: radius 0x30
        put16(kEnemy + field::kWord114, c.count);
        std::vector<u32> headings;
        g_random = {0, 0}; // the break-up's and the start heading 0
        frame(f_060487AE);
        for (u32 k = 0; k < c.count; k++) {
            // One random number per release sets its speed, 0x17 + 128 here. The set-up frame
            // before the loop releases nothing.
            g_random = {0x17};
            frame(f_060487AE);
            headings.push_back(get16(kEnemy + field::kWord92));
            const u32 o = enemies_test::slot(320 + k);
            // The direction factors are 0x100 + h for x and 0x140 + h for y, with h the heading's
            // high byte. At heading 0x2000 x moves by 0x120 * 0x30 = 0x3600, and the x velocity is
            // 0x120 * 0x97 = 0xA9E0.
            const i32 h = i32(headings.back() >> 8);
            EXPECT_EQ(handler(o), kExplosionKindTable[5]);
            EXPECT_EQ(get8(o + 2), 1u);
            EXPECT_EQ(get32(o + field::kEntry), kEntry);
            EXPECT_EQ(get16(kEnemy + field::kWord88), 0x17u + 128);
            EXPECT_EQ(get32(o + field::kX), u32(0x00100000 + (0x100 + h) * 0x30));
            EXPECT_EQ(get32(o + field::kY), u32(0x00200000 - (0x140 + h) * 0x30));
            // Objects start two units below the enemy's z of 0x30 and do not inherit its z
            // velocity of 0x777.
            EXPECT_EQ(get32(o + field::kZ), 0x002E0000u);
            EXPECT_EQ(get32(o + field::kVelocityX), u32((0x100 + h) * (0x17 + 128)));
            EXPECT_EQ(get32(o + field::kVelocityY), u32(-(0x140 + h) * (0x17 + 128)));
            EXPECT_EQ(get32(o + field::kVelocityZ), 0u);
        }
        EXPECT_EQ(headings, c.headings) << c.count;
    }
}

TEST_F(RingBurst, AFullRangeStillCountsTheObjectAndDrawsNoSpeed) {
    put16(kEnemy + field::kControl, 0x000E); // no handler of its own: +0x84 stays
    put16(kEnemy + field::kWord114, 2);
    put32(kEnemy + field::kKept, 0x06031000);
    // With no slot free the release is still counted, so the ring finishes on time with fewer
    // objects. The speed is drawn after a successful spawn, which leaves the random sequence alone
    // here.
    only_free(0, 0);
    frame(f_060487AE);
    g_calls.clear();
    frame(f_060487AE);
    EXPECT_EQ(get16(kEnemy + field::kWord126), 1u);
    EXPECT_EQ(count(kRandom), 0u);
    // The kept handler goes into the list before the request, so it is there even when the request
    // fails.
    EXPECT_EQ(get32(kRingList), 0x06031000u);
}

TEST_F(RingBurst, AnAnimationEndingAtOnceIsNeverDrawnButTheReleaseRuns) {
    put16(kEnemy + field::kWord114, 1);
    put32(kEnemy + field::kKept, 0x06031000);
    // In +118 bit 0 stands for the running animation and bit 4 for the release. Ending the script
    // clears bit 0, so the second frame neither steps nor draws, while the release carries on.
    g_step = {kEnded};
    frame(f_060487AE);
    frame(f_060487AE);
    EXPECT_EQ(count(kDraw), 0u);
    EXPECT_EQ(count(kStep), 1u);
    EXPECT_EQ(get16(kEnemy + field::kWord118), 0x0010u);
    EXPECT_EQ(get16(kEnemy + field::kWord126), 1u);
}

TEST_F(RingBurst, LaterPhasesDoNothing) {
    put8(kEnemy + 2, 3);
    frame(f_060487AE);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace family_test

namespace family_test {
namespace {

// A kind without a handler of its own and nothing kept: nothing is thrown or
// released, and no object is written through the spawner's empty-list answer.
TEST_F(Exploding, NoHandlerKeptThrowsNothing) {
    // Kind 12 leaves the kept word alone, and that word is 0, so the throw is skipped. The number
    // thrown in +122 still advances to 2, which lets the sequence reach its end.
    put16(kEnemy + field::kControl, 0x000C);
    put16(kEnemy + field::kWord114, 3);
    put32(kEnemy + field::kKept, 0);
    frame(f_060485A0);
    frame(f_060485A0);
    EXPECT_EQ(count(kFragments), 0u);
    EXPECT_EQ(get16(kEnemy + field::kWord122), 2u);
}

TEST_F(RingBurst, NoHandlerKeptReleasesNothing) {
    put16(kEnemy + field::kControl, 0x000C);
    put16(kEnemy + field::kWord114, 2);
    // The zero would also end the ring list at its first entry. The count in +126 moves on
    // regardless, and no speed is drawn.
    put32(kEnemy + field::kKept, 0);
    frame(f_060487AE);
    frame(f_060487AE);
    EXPECT_EQ(get16(kEnemy + field::kWord126), 1u);
    EXPECT_EQ(count(kRandom), 2u); // the break-up's and the start heading
}

} // namespace
} // namespace family_test
