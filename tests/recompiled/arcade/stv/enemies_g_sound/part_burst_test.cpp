// The part-burst wreck: its set-up, the bursts of its parts one at a time,
// the chain of their explosions, and its endings.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

// Checks, frame by frame, a wreck handler that blows its attached parts off one at a time and
// strings the resulting explosions into a linked chain. A test prepares the enemy slot in emulated
// memory, may queue random answers, runs f_0604699C through frame(), then reads back the slots,
// the child records and the logged calls. Phase 1 in byte 2 makes the handler do its own set-up,
// while flying() writes the state of phase 3 by hand. SetUp() must come before flying(), and
// flying() before a test's own changes, because the later writes replace fields of the earlier
// ones.
constexpr u32 kWreck = 0x0604699C;
constexpr u32 kList = 0x0607594C;
constexpr u32 kExploding = 0x060485A0;
constexpr u32 kRandomEnds = 0x06075580;
constexpr u32 kFlags = 0x060BD9A0;
constexpr u32 kPlayer1Entry = 0x060C1CF4;
constexpr u32 kExplosion = 0x06032100; // a made-up explosion handler
// The slot a spawn takes first while 320 to 383 are free, so a test can name the new explosion
// without searching for it.
const u32 kFirst = enemies_test::slot(320);

class PartBurst : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        put32(kEnemy + 4, kWreck);
        put8(kEnemy + 2, 1);
        put32(kEnemy + field::kZ, 0x00400000);
        put32(kList + 8, 0);
        // The ends are 0x10 apart, so the handler address tells which roll picked it: a 3 gives
        // 0x06032030.
        for (u32 i = 0; i < 8; i++)
            put32(kRandomEnds + 4 * i, 0x06032000 + 0x10 * i);
        put32(kLinkedEntryPointer, kPlayer1Entry);
        // This depth keeps the depth ending quiet; TheEndings uses 0x00400000, equal to the
        // wreck's own z, to set it off.
        put32(kPlayer1Entry + 32, 0x80000000);
        put8(kEnemy + field::kAnimationTimer, 0xFF);
        put8(kEnemy + field::kChildCount, 11);
    }
    // Flying in phase 3 with parts 5-7 attached, no views, delay and interval
    // out, bursts left, and an empty chain; the explosions are made by a
    // handler of kind 9-15's keeping.
    void flying(u32 bursts = 3, u32 interval = 2) {
        put8(kEnemy + 2, 3);
        // Bit 15 is set here, so a test of the depth ending has to rewrite this word after
        // flying().
        put16(kEnemy + field::kControl, 0x8309);
        put16(kEnemy + field::kWord114, 0);
        put16(kEnemy + field::kWord116, bursts);
        put16(kEnemy + field::kWord118, 1);
        // Word 126 is the first part and word 128 one past the last.
        put16(kEnemy + field::kWord126, 5);
        put16(kEnemy + field::kWord128, 8);
        // Byte 96 counts the frames to the next burst and is reloaded from byte 97 after one.
        put8(kEnemy + field::kByte96, 0);
        put8(kEnemy + field::kByte97, interval);
        put32(kEnemy + field::kKept, kExplosion);
        // The tail at +8 points at the wreck itself and the head at +12 is null. Appending links
        // through the tail, so the first explosion lands in the wreck's own +12 with no special
        // case.
        put32(kEnemy + 8, kEnemy);
        put32(kEnemy + 12, 0);
        put8(kEnemy + 16, 0xFF);
        put32(kEnemy + field::kVelocityX, 0x00010000);
        put32(kEnemy + field::kVelocityY, 0x00020000);
        for (u32 k = 5; k < 8; k++) {
            put16(child(k) + rec::kLive, 1);
            // Each part gets its own x, so an explosion's position shows which part it came from.
            put32(child(k) + 36, 0x00100000 * k);
        }
    }
};

TEST_F(PartBurst, SetUpStartsAnEmptyChainAndSpawnsTheFirstExplosion) {
    put16(kEnemy + field::kControl, 0x0201);
    put16(kEnemy + field::kWord114, 0x0400);
    // 0x0052 comes out as a run of two parts from 5, kept as first 5 and end 7.
    put16(kEnemy + field::kWord116, 0x0052);
    put8(kEnemy + field::kByte97, 0xA3);
    g_random = {1, 0, 1};
    frame(f_0604699C);
    EXPECT_EQ(get32(kEnemy + 8), kEnemy);
    EXPECT_EQ(get32(kEnemy + 12), 0u);
    EXPECT_EQ(get16(kEnemy + field::kWord126), 5u);
    EXPECT_EQ(get16(kEnemy + field::kWord128), 7u);
    EXPECT_EQ(get16(kEnemy + field::kWord116), 2u);
    EXPECT_EQ(get16(kEnemy + field::kWord114), 3u); // 4, one frame flown
    EXPECT_EQ(get8(kEnemy + field::kByte96), 3u);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    // The low digit 1 of the control word picks the table entry.
    EXPECT_EQ(get32(kList), kExplosionKindTable[1]);
    EXPECT_EQ(handler(kFirst), kExplosionKindTable[1]);
    // The explosion sits 0x00020000 beyond the wreck's z of 0x00400000.
    EXPECT_EQ(get32(kFirst + field::kZ), 0x00420000u);
    EXPECT_EQ(get32(kFirst + field::kEntry), kEntry);
    EXPECT_EQ(get8(kFirst + 16), 0u); // not in the chain
    EXPECT_EQ(calls_of(kShots).size(), 1u);
    EXPECT_EQ(handler(kEnemy), kWreck);
}

TEST_F(PartBurst, APartBurstsIntoAnExplosionAppendedToTheChain) {
    flying();
    put16(child(6) + rec::kLive, 0);
    // Candidates 5 + r mod 3: 6 (already burst), then 7.
    g_random = {4, 5};
    frame(f_0604699C);
    EXPECT_EQ(count(kRandom), 2u);
    EXPECT_EQ(get16(child(7) + rec::kLive), 0u);
    EXPECT_EQ(get16(child(5) + rec::kLive), 1u);
    ASSERT_EQ(calls_of(kShots).size(), 1u);
    EXPECT_EQ(calls_of(kShots)[0].r4, child(7));
    EXPECT_EQ(calls_of(kShots)[0].r5, 3u);
    EXPECT_EQ(handler(kFirst), kExplosion);
    EXPECT_EQ(get8(kFirst), 0xFFu);
    EXPECT_EQ(get8(kFirst + 16), 0xFFu);
    // The position is part 7's, 7 * 0x00100000, while the velocity and the linked entry are the
    // wreck's.
    EXPECT_EQ(get32(kFirst + field::kX), 0x00700000u);
    EXPECT_EQ(get32(kFirst + field::kVelocityX), 0x00010000u);
    EXPECT_EQ(get32(kFirst + field::kVelocityY), 0x00020000u);
    EXPECT_EQ(get32(kFirst + field::kEntry), kEntry);
    EXPECT_EQ(get16(kFirst + field::kWord122), 7u);
    EXPECT_EQ(get32(kEnemy + 12), kFirst);
    EXPECT_EQ(get32(kEnemy + 8), kFirst);
    EXPECT_EQ(get16(kEnemy + field::kWord116), 2u);
    EXPECT_EQ(get8(kEnemy + field::kByte96), 2u);
    // The next burst waits out the interval, then appends behind the first.
    g_calls.clear();
    // Byte 96 goes from 2 to 0 over these two frames without a draw; the burst comes in the frame
    // that finds it at 0.
    frame(f_0604699C);
    frame(f_0604699C);
    EXPECT_EQ(count(kRandom), 0u);
    EXPECT_EQ(get8(kEnemy + field::kByte96), 0u);
    g_random = {0};
    frame(f_0604699C);
    const u32 second = enemies_test::slot(321);
    EXPECT_EQ(get16(second + field::kWord122), 5u);
    // The old tail's link receives the new slot before the wreck's tail moves on to it.
    EXPECT_EQ(get32(kFirst + 12), second);
    EXPECT_EQ(get32(kEnemy + 8), second);
    EXPECT_EQ(get16(kEnemy + field::kWord116), 1u);
}

TEST_F(PartBurst, AFailedSpawnStillCountsTheBurst) {
    flying();
    // A non-zero first byte marks a slot as taken, so this leaves the spawn nowhere to go.
    for (u32 s = 320; s < 384; s++)
        put8(enemies_test::slot(s), 1);
    g_random = {1};
    frame(f_0604699C);
    // A roll of 1 picks part 6, which stays live because no explosion replaced it; the shot, the
    // burst and the interval are spent all the same.
    EXPECT_EQ(get16(child(6) + rec::kLive), 1u);
    EXPECT_EQ(count(kShots), 1u);
    EXPECT_EQ(get16(kEnemy + field::kWord116), 2u);
    EXPECT_EQ(get8(kEnemy + field::kByte96), 2u);
    EXPECT_EQ(get32(kEnemy + 8), kEnemy);
    EXPECT_EQ(get32(kEnemy + 12), 0u);
}

TEST_F(PartBurst, TheEndings) {
    struct Case {
        const char* name;
        u32 bursts;
        bool parts_attached;
        u32 flags, depth;
        u32 handler;
        u32 shots;   // patterns fired
        u32 randoms; // numbers drawn
    };
    // With no live part the search gives up after 599 draws, which bounds the work of one frame;
    // the empty queue answers 0, so each draw tries part 5 again. The flag and depth endings come
    // before any pattern is fired.
    const Case cases[] = {
        {"last burst", 0, true, 0, 0x80000000, kExit, 1, 0},
        {"no part found", 2, false, 0, 0x80000000, kExit, 1, 599},
        {"flag", 2, true, 0x0200, 0x80000000, kExit, 0, 0},
        {"depth", 2, true, 0, 0x00400000, kExploding, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        flying(c.bursts);
        put16(kEnemy + field::kControl, 0x0309); // the depth ending on
        for (u32 k = 5; k < 8; k++)
            put16(child(k) + rec::kLive, c.parts_attached ? 1 : 0);
        put16(kFlags, c.flags);
        put32(kPlayer1Entry + 32, c.depth);
        frame(f_0604699C);
        EXPECT_EQ(handler(kEnemy), c.handler) << c.name;
        EXPECT_EQ(count(kShots), c.shots) << c.name;
        EXPECT_EQ(count(kRandom), c.randoms) << c.name;
        // Fatal on failure, since the next line indexes the first logged call.
        ASSERT_EQ(count(kSetUp), 1u) << c.name;
        EXPECT_EQ(calls_of(kSetUp)[0], (Call{kSetUp, kEnemy, kSetupRecord, 0})) << c.name;
    }
    // Bit 15 turns the depth ending off.
    SetUp();
    flying();
    put32(kPlayer1Entry + 32, 0x00400000);
    g_random = {0};
    frame(f_0604699C);
    EXPECT_EQ(handler(kEnemy), kWreck);
}

TEST_F(PartBurst, TheChainWalkCutsAtALostExplosionAndRestartsLargePatterns) {
    const u32 a = enemies_test::slot(330), b = enemies_test::slot(331), c = enemies_test::slot(332);
    auto chain = [&](u32 mark) {
        SetUp();
        flying();
        put16(kEnemy + field::kWord114, 5); // no burst this frame
        put8(kEnemy + 16, mark);
        put32(kEnemy + 12, a);
        put32(kEnemy + 8, c);
        // Patterns 9 and 8 sit on either side of the limit: 9 sends the explosion from phase 3
        // back to 1, 8 leaves it running.
        put8(a, 0xFF), put8(a + 16, 0xFF), put16(a + field::kPattern, 9), put8(a + 2, 3);
        put32(a + 12, b);
        put8(b, 0xFF), put8(b + 16, 0xFF), put16(b + field::kPattern, 8), put8(b + 2, 3);
        put32(b + 12, c);
        put8(c, 1); // no explosion any more
        frame(f_0604699C);
    };
    chain(0xFF);
    EXPECT_EQ(get8(a + 2), 1u);
    EXPECT_EQ(get8(b + 2), 3u);
    // b is the last link still alive, so its next pointer is cleared and c drops out, while a
    // keeps leading to b.
    EXPECT_EQ(get32(b + 12), 0u);
    EXPECT_EQ(get32(a + 12), b);
    // A wreck whose own mark is not 0xFF never walks it.
    chain(0x00);
    EXPECT_EQ(get8(a + 2), 3u);
    EXPECT_EQ(get32(b + 12), c);
}

TEST_F(PartBurst, ARecordLessWreckCountsItsDelayThenFiresAndReRolls) {
    put8(kEnemy + field::kChildCount, 0);
    put16(kEnemy + field::kControl, 0x0100);
    put16(kEnemy + field::kWord114, 0x0200);
    u32 frames = 0;
    // The cap ends the loop if the handler never changes.
    while (handler(kEnemy) == kWreck && frames < 10) {
        // Refilled each frame, because the set-up uses up an answer in the first frame and the
        // final roll must still find a 3.
        g_random = {3};
        frame(f_0604699C);
        frames++;
    }
    // The delay of 2 is spent in the first two frames, the first of which also does the set-up;
    // the third fires and rolls the end.
    EXPECT_EQ(frames, 3u);
    EXPECT_EQ(handler(kEnemy), 0x06032030u);
    EXPECT_EQ(targets({kShots, kSetUp, kRandom}),
              (std::vector<u32>{kRandom, kShots, kShots, kSetUp, kRandom}));
}

} // namespace
} // namespace family_test
