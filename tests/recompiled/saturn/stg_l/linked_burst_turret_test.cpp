// The linked burst turret: its entry chosen by the parameter, the set-up's
// three draws, the hit rule by pattern, the bursts and pauses, the
// destruction's order, and the off-screen tail.
#include <deque>

#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kLink = 0x06015654, kStartScript = 0x0601617C, kStep = 0x0601612A, kPlace = 0x060156F8,
              kClear = 0x0604432E, kProject = 0x0604EEA6, kOnScreen = 0x0604EBFC, kQueue = 0x0600E454,
              kDistance = 0x0604E228, kAim = 0x0604751E, kSpawnLinked = 0x060324A4, kHit = 0x06027A2E,
              kPattern = 0x060464A8, kScore = 0x0602A246, kParting = 0x06032014, kRandom = 0x0605B91E;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0, kProgress = 0x06090120;
constexpr u32 kShot = slot_at(256);
// Lowest address of the turret's stack frame. The checks on kFrame, kFrame + 4 and kFrame + 28
// depend on the frame keeping this size.
constexpr u32 kFrame = kStack - 32 - 68;

// A static inside a function, since random is a plain function with no fixture to hold the queue.
// SetUp empties it, so draws left over from one test do not reach the next.
std::deque<u32>& draws() {
    static std::deque<u32> d;
    return d;
}
// Hands out the draws in order and answers 0 once the queue is empty, so a test lists just the
// draws whose values matter to it.
void random(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = draws().empty() ? 0 : draws().front();
    if (!draws().empty()) draws().pop_front();
    rts(c);
}
// The step that shows pattern 32 when asked to.
u32& next_pattern() {
    static u32 p;
    return p;
}
// With a pattern set, this writes it to r4 + 4, which is the pattern halfword at kObj + 20 when r4
// is kObj + 16. The pattern thus changes in the middle of the turret's call, as a script step
// would do it.
void step(SH2Context& c) {
    log().push_back({kStep, c.r[4], 0, 0, 0, 0});
    if (next_pattern() != 0) put16(c.r[4] + 4, next_pattern());
    rts(c);
}

class LinkedBurstTurretTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kLink, Answer<kLink>::fn);
        stand_in(kStartScript, Answer<kStartScript>::fn);
        stand_in(kStep, step);
        stand_in(kPlace, Answer<kPlace>::fn);
        stand_in(kClear, Answer<kClear>::fn);
        stand_in(kProject, Answer<kProject>::fn);
        stand_in(kOnScreen, Answer<kOnScreen>::fn);
        stand_in(kQueue, Answer<kQueue>::fn);
        stand_in(kDistance, Answer<kDistance>::fn);
        stand_in(kAim, Answer<kAim>::fn);
        stand_in(kSpawnLinked, Answer<kSpawnLinked>::fn);
        stand_in(kHit, Answer<kHit>::fn);
        stand_in(kPattern, Answer<kPattern>::fn);
        stand_in(kScore, Answer<kScore>::fn);
        stand_in(kParting, Answer<kParting>::fn);
        stand_in(kRandom, random);
        // These answers differ from test to test and outlive the fixture, so they are set back
        // here.
        for (u32 a : {kLink, kOnScreen, kDistance, kAim, kSpawnLinked, kHit})
            answer(a, 0);
        draws().clear();
        next_pattern() = 0;
        // The byte at + 2 is the phase: 0 is the set-up, 1 the running turret, 2 the wreck. Tests
        // start in phase 1 unless they write it again, with pattern 20, which is above 10 and so
        // open to hits.
        put_bytes(kObj + 2, {1});
        put16(kObj + 20, 20);
    }
    // Covers the six answers the tests change; another address falls through without effect.
    static void answer(u32 a, u32 v) {
        switch (a) {
        case kLink:
            Answer<kLink>::value() = v;
            break;
        case kOnScreen:
            Answer<kOnScreen>::value() = v;
            break;
        case kDistance:
            Answer<kDistance>::value() = v;
            break;
        case kAim:
            Answer<kAim>::value() = v;
            break;
        case kSpawnLinked:
            Answer<kSpawnLinked>::value() = v;
            break;
        case kHit:
            Answer<kHit>::value() = v;
            break;
        }
    }
};

// Bits 8 to 11 of the parameter choose the entry id: 0 to 3 give 4, 8, 16 and 32, then 4 and 5
// give 1 and 2, and from 6 on it is 4. An answer of all ones means no entry, and the slot is freed
// before anything else is called or counted.
TEST_F(LinkedBurstTurretTest, EntryIdFromParameterAndNoEntryRemovesAtOnce) {
    const u32 ids[16] = {4, 8, 16, 32, 1, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    answer(kLink, 0xFFFFFFFF);
    for (u32 bits = 0; bits < 16; bits++) {
        SCOPED_TRACE(bits);
        log().clear();
        put_bytes(kObj, {1, 0, 0});
        // The other bits are all ones, so an id that depended on them would come out wrong: 0xF3FF
        // must still give 32.
        put16(kObj + 112, bits << 8 | 0xF0FF);
        put32(kAppeared, 7);
        run(p_stg_l::f_060EB946);
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].r4, kObj);
        EXPECT_EQ(log()[0].r5, ids[bits]);
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(get8(kObj + 2), 0u);
        EXPECT_EQ(get32(kAppeared), 7u);
    }
}

// The entry answer is 0 here, which is a valid one. The set-up call ends without queueing the
// turret for drawing.
TEST_F(LinkedBurstTurretTest, SetUpDrawsThreeTimesAndCountsTheTurret) {
    put_bytes(kObj + 2, {0});
    // 0x25 >> 5 is 1 and 0x25 >> 4 is 2, which fits the two indices.
    put32(kProgress, 0x25); // bytes index 1, words index 2
    put_bytes(0x060F634C, {0x11, 0xF6});
    put16(0x060F6374 + 4, 0x0123);
    put16(0x060F6354 + 4, 7);
    put32(kAppeared, 4);
    // The first draw keeps its low five bits, a delay of 0x1F. The second gives the burst length,
    // 100 % 7 + 3 = 5, with the 7 from the table. The third leaves 5 and one is added, so the
    // starting count is 6 and cannot be 0.
    draws() = {0x1234567F, 100, 0xFFFFFFE5};
    run(p_stg_l::f_060EB946);
    EXPECT_EQ(addresses(),
              (std::vector<u32>{kLink, kStartScript, kClear, kPlace, kProject, kRandom, kRandom, kRandom}));
    EXPECT_EQ(calls_to(kClear)[0].r5, 16u);
    EXPECT_EQ(calls_to(kStartScript)[0].r5, 0x060F27ECu);
    EXPECT_EQ(get8(kObj), 0xF2u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 22), 0x0080u);
    EXPECT_EQ(get8(kObj + 16), 24u);
    EXPECT_EQ(get16(kObj + 20), 1u);
    EXPECT_EQ(get32(kObj + 108), 0x060F6C74u);
    EXPECT_EQ(get16(kObj + 24), 0x0770u);
    EXPECT_EQ(get8(kObj + 0x91), 2u);
    EXPECT_EQ(get16(kObj + 0x8E), 1u);
    EXPECT_EQ(get8(kObj + 0x98), 1u);
    EXPECT_EQ(get8(kObj + 0x97), 0xF6u);
    EXPECT_EQ(get8(kObj + 0x96), 0x1Fu);
    // The health is stored twice; the copy at + 116 is what a hit on the closed turret is undone
    // with.
    EXPECT_EQ(get16(kObj + 0x92), 0x0123u);
    EXPECT_EQ(get16(kObj + 116), 0x0123u);
    EXPECT_EQ(get16(kObj + 122), 100u % 7 + 3);
    EXPECT_EQ(get16(kObj + 124), 0x5u + 1);
    EXPECT_EQ(get32(kAppeared), 5u);
    EXPECT_TRUE(calls_to(kQueue).empty());
}

// No divisor is written to the table here. The remainder then counts as 0, so the draw of 12345
// has no effect and the burst gets 0 + 3.
TEST_F(LinkedBurstTurretTest, ZeroDivisorGivesABurstOfThree) {
    put_bytes(kObj + 2, {0});
    draws() = {0, 12345, 0};
    run(p_stg_l::f_060EB946);
    EXPECT_EQ(get16(kObj + 122), 3u);
}

// Patterns above 10 are open. At 11 the health left by the hit test is kept and copied to + 116.
// At 0 and 10 the test still runs, with another descriptor, but the health goes back from 0x40 to
// the 0x50 saved at + 116. Pattern 1 skips the test and takes the colour from + 102.
TEST_F(LinkedBurstTurretTest, HitRuleFollowsThePattern) {
    struct Case {
        u32 pattern, descriptor, health_after, colour_after;
        u8 flags;
    } const cases[] = {
        {11, 0x060F632C, 0x40, 0x1111, 0x20}, // open: the health is saved
        {1, 0, 0x40, 0x0770, 0},              // closed at 1: the colour reset, no test
        {0, 0x060F6334, 0x50, 0x1111, 0},     // closed: the damage undone
        {10, 0x060F6334, 0x50, 0x1111, 0},
    };
    answer(kOnScreen, 1);
    answer(kHit, 0xFFFFFFFF); // even "used up" is undone while closed
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pattern);
        log().clear();
        put16(kObj + 20, k.pattern);
        put16(kObj + 0x92, 0x40);
        put16(kObj + 116, 0x50);
        put16(kObj + 24, 0x1111);
        put16(kObj + 102, 0x0770);
        put16(kObj + 114, 4);
        // An open turret told "used up" would go into its destruction, so this case answers 0; the
        // end of the loop sets the answer back.
        if (k.pattern > 10) answer(kHit, 0);
        run(p_stg_l::f_060EB946);
        const std::vector<Call> hits = calls_to(kHit);
        ASSERT_EQ(hits.size(), k.descriptor ? 1u : 0u);
        if (k.descriptor) {
            EXPECT_EQ(hits[0].r5, k.descriptor);
        }
        EXPECT_EQ(get16(kObj + 0x92), k.health_after);
        EXPECT_EQ(get16(kObj + (k.pattern > 10 ? 116 : 0x92)), k.health_after);
        EXPECT_EQ(get16(kObj + 24), k.colour_after);
        EXPECT_EQ(get8(kObj + 0x90), k.flags);
        answer(kHit, 0xFFFFFFFF);
    }
}

TEST_F(LinkedBurstTurretTest, DestructionFiresScoresCountsAndLeavesAWreck) {
    answer(kHit, 0xFFFFFFFF);
    put16(kObj + 20, 32);
    put16(kObj + 102, 0x0456);
    put32(kDestroyed, 2);
    draws() = {0x7E};
    run(p_stg_l::f_060EB946);
    EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kPattern, kScore, kParting, kRandom}));
    EXPECT_EQ(calls_to(kPattern)[0].r4, kObj + 16);
    EXPECT_EQ(calls_to(kPattern)[0].r5, 3u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
    // The stacked argument is copied from the logged call itself, so it is not checked.
    EXPECT_EQ(calls_to(kParting)[0],
              (Call{kParting, kObj + 16, kFrame + 4, 0x140, 64, calls_to(kParting)[0].stacked}));
    EXPECT_EQ(get32(kDestroyed), 3u);
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_EQ(get16(kObj + 20), 35u);
    EXPECT_EQ(get16(kObj + 24), 0x0456u);
    EXPECT_EQ(get8(kObj + 0x90), 0u);
    EXPECT_EQ(get8(kObj + 0x91), 0u);

    // The hit test would still answer "used up", but the wreck does not ask it, so this call
    // neither scores nor counts again. The wreck is queued even though the on-screen answer is 0.
    log().clear();
    answer(kOnScreen, 0);
    run(p_stg_l::f_060EB946);
    EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kOnScreen, kQueue}));
    EXPECT_EQ(calls_to(kQueue)[0].r5, 0xFFFE0000u);
}

// At -112 on the screen the hit test, the placing and the projection run, but neither the script
// step nor the state work. The slot is freed once y is above 0x01000000; the limit itself still
// stays.
TEST_F(LinkedBurstTurretTest, HighOnScreenOnlyProjectsAndFallsAway) {
    struct Case {
        u32 y;
        u8 kind;
    } const cases[] = {{0x01000000, 0xF2}, {0x01000001, 0}};
    for (const Case& k : cases) {
        log().clear();
        put_bytes(kObj, {0xF2});
        put16(kObj + 30, u32(-112));
        put16(kObj + 114, 0);
        put16(kObj + 124, 1);
        put32(kObj + 56, k.y);
        run(p_stg_l::f_060EB946);
        EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kPlace, kProject}));
        EXPECT_EQ(get16(kObj + 124), 1u) << "no state work";
        EXPECT_EQ(get8(kObj), k.kind);
    }
}

TEST_F(LinkedBurstTurretTest, BurstShotsSpreadRoundTheAimUntilTheBurstIsDone) {
    answer(kOnScreen, 1);
    answer(kDistance, 0x600000);
    answer(kAim, 0x00004000);
    answer(kSpawnLinked, kShot);
    next_pattern() = 32;
    put16(kObj + 114, 1);
    put16(kObj + 122, 1);
    put16(kObj + 124, 0);
    put_bytes(kObj + 0x96, {0, 0x7F});
    // The first draw turns the shot away from the aim by 0x0500, taken from 0xE5FF without its low
    // byte. The second makes the shot's halfword at + 114 -(256 + 0x12) = -274, or 0xFEEE. The
    // third leaves 0x1D, and the turret's own 0x7F is added for the next delay, 0x9C.
    draws() = {0xFFFFE5FF, 0x12, 0x9D};
    run(p_stg_l::f_060EB946);
    const std::vector<Call> spawns = calls_to(kSpawnLinked);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0], (Call{kSpawnLinked, kObj, kFrame + 28, 0x4000 + 0x0500, 0x100, 64}));
    EXPECT_EQ(get16(kShot + 114), (0u - 256 - 0x12) & 0xFFFF);
    EXPECT_EQ(get8(kObj + 0x96), (0x1D + 0x7F) & 0xFF) << "the byte wraps";
    EXPECT_EQ(get16(kObj + 124), 1u);
    EXPECT_EQ(get16(kObj + 114), 1u);
    EXPECT_EQ(get32(kFrame), kShot);

    // The delay counts down first; the shot after it ends the burst.
    put_bytes(kObj + 0x96, {1});
    // A delay that reaches 0 in this call lets the shot go in the next one, not at once.
    run(p_stg_l::f_060EB946);
    EXPECT_EQ(get8(kObj + 0x96), 0u);
    EXPECT_EQ(get16(kObj + 114), 1u);
    // The length of 1 is compared with the count before the shot: 0 went on, 1 ends the burst. A
    // length of 1 therefore means two shots.
    draws() = {0, 0, 0};
    run(p_stg_l::f_060EB946);
    EXPECT_EQ(get16(kObj + 124), 2u);
    EXPECT_EQ(get16(kObj + 114), 2u);
}

// Three things stop a burst before its shot: a distance below 0x600000, a near word already at 2,
// or a screen y of 36 or more. The first two leave the near word at 1, which state 3 takes as its
// sign to end; the last leaves it at 0.
TEST_F(LinkedBurstTurretTest, NearPlayerOrLowTurretEndsTheBurst) {
    struct Case {
        u32 distance, near, screen_y, state_after, near_after;
        bool fires;
    } const cases[] = {
        {0x5FFFFF, 0, 0, 2, 1, false},
        {0x600000, 2, 0, 2, 1, false},
        {0x600000, 0, 36, 2, 0, false},
        {0x600000, 0, 35, 1, 0, true},
    };
    answer(kOnScreen, 1);
    next_pattern() = 32;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.distance);
        log().clear();
        answer(kDistance, k.distance);
        put16(kObj + 114, 1);
        put16(kObj + 118, k.near);
        put16(kObj + 30, k.screen_y);
        // A length of 5 with a count of 0 cannot end the burst, so a state of 2 must come from the
        // rule under test.
        put16(kObj + 122, 5);
        put16(kObj + 124, 0);
        put_bytes(kObj + 0x96, {0});
        run(p_stg_l::f_060EB946);
        EXPECT_EQ(get16(kObj + 114), k.state_after);
        EXPECT_EQ(get16(kObj + 118), k.near_after);
        // The spawn call answers 0 here, so this counts the tries; the state stays 1 all the same.
        EXPECT_EQ(calls_to(kSpawnLinked).size(), k.fires ? 1u : 0u);
    }
}

// State 2 draws the pause and passes to state 3, which counts it down. A new burst starts when the
// count runs out; a near word of 1 or a screen y of 46 or more leads to state 4 instead. A
// distance below 0x400000 during the wait sets the near word to 2, which state 1 turns into 1.
TEST_F(LinkedBurstTurretTest, PauseThenANewBurstOrTheEnd) {
    answer(kOnScreen, 1);
    put16(kObj + 114, 2);
    draws() = {0xFFFFFFFF};
    run(p_stg_l::f_060EB946);
    EXPECT_EQ(calls_to(kStartScript)[0].r5, 0x060F28F4u);
    EXPECT_EQ(get16(kObj + 124), 91u);
    EXPECT_EQ(get16(kObj + 114), 3u);

    // A count of 1 runs out in this call, while 5 does not. The pairs 45 and 46, 0x3FFFFF and
    // 0x400000 lie on either side of their limits. A script of 0 means that none is started.
    struct Case {
        u32 count, screen_y, near, distance, state_after, near_after, script;
    } const cases[] = {
        {1, 0, 0, 0x400000, 1, 0, 0x060F2910}, {5, 46, 0, 0x400000, 4, 0, 0x060F2870},
        {5, 0, 1, 0x400000, 4, 1, 0x060F2870}, {5, 45, 0, 0x3FFFFF, 3, 2, 0},
        {5, 0, 0, 0x400000, 3, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        log().clear();
        answer(kDistance, k.distance);
        put16(kObj + 114, 3);
        put16(kObj + 124, k.count);
        put16(kObj + 30, k.screen_y);
        put16(kObj + 118, k.near);
        run(p_stg_l::f_060EB946);
        EXPECT_EQ(get16(kObj + 114), k.state_after);
        EXPECT_EQ(get16(kObj + 118), k.near_after);
        const std::vector<Call> scripts = calls_to(kStartScript);
        EXPECT_EQ(scripts.size(), k.script ? 1u : 0u);
        if (k.script) {
            EXPECT_EQ(scripts[0].r5, k.script);
        }
    }
}

} // namespace
} // namespace stg_l_test
