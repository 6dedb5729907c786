// The tracking beam: the start and the switch from its parent, the aim and
// reach toward a player, the catch window and length, the burst and its
// pause, the aim switches, the fold-back, and the cone it is drawn as.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

// Runs the beam routine one frame at a time on an object slot filled by hand, then reads back the
// slot, the point buffer and the log of calls. The routines it calls are replaced by stubs that
// log their arguments and return set answers, so distance, direction, random number and parent are
// all inputs of a case. The fixture's SetUp puts the slot in phase 0, and on_beam moves it to
// phase 2 for the cases that need a running beam. The log and the answer table outlive a single
// run, so looped cases clear or refill them before running again.
constexpr u32 kFollow = 0x06032912, kPalette = 0x0605E750, kDistance = 0x060044B6, kDirection = 0x060355B8,
              kSpawn = 0x0603242C, kRandom = 0x0605B91E, kRing = 0x06021476, kTurn = 0x06021D0C,
              kShift = 0x06021554, kCone = 0x0600F46C;
constexpr u32 kPoints = 0x060F6E34;
constexpr u32 kPlayer1 = 0x060C554C, kPlayer2 = 0x060C5558;
constexpr u32 kChild = slot_at(210);

// Answers by player: the stand-in tells the players apart by their position.
u32& answer(u32 address, u32 k) {
    // The first index is the question (0 distance, 1 direction), the second the player. The table
    // is static and keeps its values between tests, which is why SetUp zeroes it.
    static u32 v[2][2];
    return v[address == kDistance ? 0 : 1][k];
}
template <u32 Address> void by_player_fn(SH2Context& c) {
    log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    u32 k = 0;
    if (Address == kDistance) k = c.r[4] == kPlayer2 ? 1 : 0;
    // The direction routine gets coordinate differences, not a pointer, so player 2 is known by
    // its x minus the beam's x: -40 - 10 = -50 with the places from SetUp. A test that gives both
    // players the same x would always get player 1's answer here.
    if (Address == kDirection) k = c.r[4] == get32(kPlayer2) - get32(kObj + 52) ? 1 : 0;
    c.r[0] = answer(Address, k);
    rts(c);
}
// The ring's stand-in also records the stacked count and output.
u32& ring_output() {
    static u32 o;
    return o;
}
void ring_fn(SH2Context& c) {
    log().push_back({kRing, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    // The log entry has room for one stacked word only, so the second one, the output address, is
    // kept aside for the cone test.
    ring_output() = get32(c.r[15] + 4);
    rts(c);
}

using Follow = Answer<kFollow>;
using Spawn = Answer<kSpawn>;
using Random = Answer<kRandom>;

class TrackingBeamTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kFollow, Follow::fn);
        stand_in(kPalette, Answer<kPalette>::fn);
        stand_in(kDistance, by_player_fn<kDistance>);
        stand_in(kDirection, by_player_fn<kDirection>);
        stand_in(kSpawn, Spawn::fn);
        stand_in(kRandom, Random::fn);
        stand_in(kRing, ring_fn);
        stand_in(kTurn, Answer<kTurn>::fn);
        stand_in(kShift, Answer<kShift>::fn);
        stand_in(kCone, Answer<kCone>::fn);
        Follow::value() = kParentSlot;
        Spawn::value() = kChild;
        Random::value() = 0;
        for (u32 k = 0; k < 2; k++)
            answer(kDistance, k) = answer(kDirection, k) = 0;
        put_bytes(kObj, {0x50, 0, 0});
        put32(kObj + 52, fx(10));
        put32(kObj + 56, fx(20));
        put32(kObj + 60, fx(30));
        put32(kPlayer1, fx(40));
        put32(kPlayer1 + 4, fx(70));
        put32(kPlayer2, fx(-40));
        put32(kPlayer2 + 4, fx(90));
        put32(p_mnk::kFrameCounter, 0x101);
    }
    // The two values differ in every bit that could mislead: 0x8001 has bit 0 set and 0xFFFE has
    // every bit but bit 0 set. Only a test of the low bit reads both correctly.
    void switch_on(bool on) { put16(kParentSlot + 116, on ? 0x8001 : 0xFFFE); }
    void players(bool one, bool two) { put_bytes(p_mnk::kPlayerPresent, {u8(one), u8(two)}); }
    // A beam in phase 2, aimed at player aim, pointing dir with length len.
    void on_beam(u16 aim, u16 dir, u16 len, u16 burst = 5, u16 pause = 0) {
        log().clear();
        put_bytes(kObj, {0x50, 0, 2});
        switch_on(true);
        put16(kObj + 114, aim);
        put16(kObj + 90, dir);
        put16(kObj + 124, len);
        put16(kObj + 126, burst);
        put16(kObj + 128, pause);
    }
    // The colour table address is the visible sign of a catch: 0x060F2194 normally, 30 bytes
    // further on while a player is caught.
    u32 cone_colours() const { return calls_to(kCone).at(0).r6; }
};

TEST_F(TrackingBeamTest, FirstFrameStartsAndWaitsOrSwitchesOnWithoutDrawing) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        log().clear();
        put_bytes(kObj, {0x50, 0, 0});
        // An aim of 9 is put in first so that the 0 expected below proves the start writes the
        // field.
        put16(kObj + 114, 9);
        switch_on(on);
        run(p_stg_l::f_060E7202);
        EXPECT_EQ(get8(kObj + 2), on ? 2u : 1u);
        EXPECT_EQ(get16(kObj + 90), 0x8000u);
        EXPECT_EQ(get16(kObj + 114), 0u);
        EXPECT_EQ(get16(kObj + 124), 0u);
        EXPECT_EQ(get16(kObj + 126), 5u);
        EXPECT_EQ(get16(kObj + 128), 0u);
        EXPECT_EQ(get16(kObj + 24), 0x0210u);
        EXPECT_EQ(get16(kObj + 102), 0x0210u);
        EXPECT_TRUE(calls_to(kCone).empty());
        if (on) {
            EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kPalette}));
            // The stacked word is compared with what the stack memory holds after the run, not
            // with a fixed value. The other four arguments are fixed.
            const Call palette{kPalette, 0x100, 0x230, 32, 0x060EFBCC, get32(kStack - 52)};
            EXPECT_EQ(calls_to(kPalette)[0], palette);
        } else {
            EXPECT_EQ(addresses(), (std::vector<u32>{kFollow}));
        }
    }
}

TEST_F(TrackingBeamTest, ParentGoneFreesTheSlotWithoutDrawing) {
    // A 0 from the follow routine means there is no parent. It is the first call of the frame and
    // the only one made here, so a beam without a parent stops before it aims or draws.
    Follow::value() = 0;
    for (const u8 phase : {u8(1), u8(2), u8(3)}) {
        log().clear();
        put_bytes(kObj, {0x50, 0, phase});
        run(p_stg_l::f_060E7202);
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kFollow}));
    }
}

TEST_F(TrackingBeamTest, TurnsAndReachesTowardTheAimedPlayerOnly) {
    // The direction moves at most 0x200 a frame by the shorter way round and stops on the target:
    // 0x3F00 ends at 0x4000, not 0x4100. From 0x3000 to 0xC000 the way down is 0x7000 and the way
    // up 0x9000, so it goes to 0x2E00. The length moves by 8 toward the distance plus 32: with 100
    // away, 130 stops at 132 and 200 falls to 192.
    struct Case {
        u16 aim, dir, len;
        u16 dir_after, len_after;
    };
    // Player 1 at direction 0x40 (0x4000), 100 away; player 2 at 0xC0, 50 away.
    const Case cases[] = {
        {1, 0x3000, 0, 0x3200, 8}, {1, 0x3F00, 130, 0x4000, 132}, {1, 0x4000, 200, 0x4000, 192},
        {2, 0x3000, 0, 0x2E00, 8}, {2, 0xC100, 79, 0xC000, 82},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.aim << " " << k.dir << " " << k.len);
        players(true, true);
        answer(kDistance, 0) = 100;
        answer(kDistance, 1) = 50;
        answer(kDirection, 0) = 0x40;
        // The direction comes back as a signed byte. Shifted up by 8 and cut to 16 bits,
        // 0xFFFFFFC0 becomes 0xC000.
        answer(kDirection, 1) = 0xFFFFFFC0;
        on_beam(k.aim, k.dir, k.len);
        put32(p_mnk::kFrameCounter, 0x11); // no spawn, no aim switch
        run(p_stg_l::f_060E7202);
        EXPECT_EQ(get16(kObj + 90), k.dir_after);
        EXPECT_EQ(get16(kObj + 124), k.len_after);
        const auto distances = calls_to(kDistance);
        // Both players are measured each frame, although only the aimed one steers the beam,
        // because the catch is judged for each of them.
        ASSERT_EQ(distances.size(), 2u);
        EXPECT_EQ(distances[0].r4, kPlayer1);
        EXPECT_EQ(distances[1].r4, kPlayer2);
        EXPECT_EQ(distances[0].r5, kObj + 52);
        const auto directions = calls_to(kDirection);
        // The arguments are player minus beam: 40 - 10 = 30 and 70 - 20 = 50 for player 1, -40 -
        // 10 = -50 and 90 - 20 = 70 for player 2.
        EXPECT_EQ(directions[0].r4, fx(30));
        EXPECT_EQ(directions[0].r5, fx(50));
        EXPECT_EQ(directions[1].r4, fx(-50));
        EXPECT_EQ(directions[1].r5, fx(70));
    }
}

TEST_F(TrackingBeamTest, CatchNeedsTheLengthPastThePlayerAndTheDirectionInTheWindow) {
    // The length must be greater than the distance, so 100 misses and 101 catches. The window is
    // 0x1000 to either side with both edges included: 0x3000 and 0x5000 catch, 0x2FFF and 0x5001
    // do not. The length is compared as a signed number, so 0xFFFF is -1 and catches nothing.
    struct Case {
        u16 len, dir;
        bool caught;
    };
    // Player 1 at direction 0x4000, 100 away; aim at player 2 so player 1's
    // numbers stay put.
    const Case cases[] = {
        {100, 0x4000, false}, {101, 0x4000, true},  {101, 0x3000, true},     {101, 0x5000, true},
        {101, 0x2FFF, false}, {101, 0x5001, false}, {0xFFFF, 0x4000, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.len << " " << k.dir);
        players(true, false);
        answer(kDistance, 0) = 100;
        answer(kDirection, 0) = 0x40;
        // Player 2 is absent, so the beam neither turns nor changes length this frame and the
        // catch is judged on exactly the numbers given.
        on_beam(2, k.dir, k.len);
        put32(p_mnk::kFrameCounter, 0x20);
        run(p_stg_l::f_060E7202);
        EXPECT_EQ(cone_colours(), k.caught ? 0x060F2194u + 30 : 0x060F2194u);
        EXPECT_EQ(calls_to(kSpawn).size(), k.caught ? 1u : 0u);
    }
}

TEST_F(TrackingBeamTest, BurstSpawnsAtTheCaughtPlayerThenPauses) {
    players(true, false);
    answer(kDistance, 0) = 10;
    answer(kDirection, 0) = 0x40;
    struct Case {
        u32 frame, child;
        u16 burst, pause, burst_after, pause_after;
        bool spawned;
    };
    // A spawn uses up one shot of the burst, and the last one starts the pause, which stands at 44
    // when the frame ends. If no slot is free the spawn is tried but the burst stays at 3. The
    // pause falls by one a frame; when it reaches 0 the burst is refilled to 5, with no spawn in
    // that frame. A burst of 0xFFFF counts as negative and neither spawns nor changes.
    const Case cases[] = {
        {0x20, kChild, 5, 0, 4, 0, true},
        {0x20, kChild, 1, 0, 0, 44, true},
        {0x21, kChild, 5, 0, 5, 0, false},
        {0x20, 0, 3, 0, 3, 0, true},
        {0x20, kChild, 0, 10, 0, 9, false},
        {0x20, kChild, 0, 1, 5, 0, false},
        {0x30, kChild, 0xFFFF, 0, 0xFFFF, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.frame << " " << k.burst << " " << k.pause);
        on_beam(1, 0x4000, 100, k.burst, k.pause);
        // The same child slot serves every case, so a marker is written over the x left by the
        // case before.
        put32(kChild + 52, 0x11111111);
        put32(p_mnk::kFrameCounter, k.frame);
        Spawn::value() = k.child;
        run(p_stg_l::f_060E7202);
        EXPECT_EQ(get16(kObj + 126), k.burst_after);
        EXPECT_EQ(get16(kObj + 128), k.pause_after);
        EXPECT_EQ(calls_to(kSpawn).size(), k.spawned ? 1u : 0u);
        if (k.spawned) {
            // The stacked word is copied from the logged call itself, so it is not checked; the
            // four register arguments are.
            const Call spawn{kSpawn, kObj, 0x060F21D0, 208, 48, calls_to(kSpawn)[0].stacked};
            EXPECT_EQ(calls_to(kSpawn)[0], spawn);
        }
        if (k.spawned && k.child != 0) {
            EXPECT_EQ(get32(kChild + 52), fx(40));
            EXPECT_EQ(get32(kChild + 56), fx(70));
            EXPECT_EQ(get32(kChild + 60), 0u);
        }
        EXPECT_EQ(cone_colours(), 0x060F2194u + 30);
    }
}

TEST_F(TrackingBeamTest, BothCaughtServesPlayerOneFirst) {
    players(true, true);
    answer(kDistance, 0) = answer(kDistance, 1) = 10;
    answer(kDirection, 0) = answer(kDirection, 1) = 0x40;
    // Both spawns land in the same child slot, so the place left there tells which came last. With
    // one shot left only player 1 is served and y is 70; with two, player 2's 91 overwrites it.
    put32(kPlayer2 + 4, fx(91));
    for (const u16 burst : {u16(1), u16(2)}) {
        SCOPED_TRACE(burst);
        on_beam(1, 0x4000, 100, burst);
        put32(p_mnk::kFrameCounter, 0x40);
        run(p_stg_l::f_060E7202);
        EXPECT_EQ(calls_to(kSpawn).size(), burst);
        EXPECT_EQ(get32(kChild + 56), burst == 1 ? fx(70) : fx(91));
    }
}

TEST_F(TrackingBeamTest, AimSwitchesByPresenceCatchAndPeriod) {
    struct Case {
        u16 aim;
        bool one, two;
        u32 frame;
        bool catch_other;
        u32 random;
        u16 after;
    };
    // An aim of 1 or 2 changes when that player is absent, or when the other one is caught on a
    // frame such as 0x20 or 0x40; at 0x30 it holds. Any other aim is replaced by the low bit of a
    // random number plus 1, so 6 gives 1 and 7 gives 2. Presence plays no part in that draw: the
    // row with aim 3 picks player 2 with nobody present.
    const Case cases[] = {
        {1, true, true, 0x21, false, 0, 1},   {1, false, true, 0x21, false, 0, 2},
        {1, true, true, 0x20, true, 0, 2},    {1, true, true, 0x30, true, 0, 1},
        {2, true, false, 0x21, false, 0, 1},  {2, true, true, 0x40, true, 0, 1},
        {0, true, true, 0x21, false, 6, 1},   {0, true, true, 0x21, false, 7, 2},
        {3, false, false, 0x21, false, 1, 2}, {0xFFFF, false, false, 0x21, false, 0xFFFFFFFE, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.aim << " " << k.one << k.two << " " << k.frame);
        players(k.one, k.two);
        // The player not aimed at is caught when asked for, the aimed one never.
        answer(kDistance, 0) = answer(kDistance, 1) = 1000;
        answer(kDirection, 0) = answer(kDirection, 1) = 0x40;
        if (k.catch_other) answer(kDistance, k.aim == 1 ? 1 : 0) = 10;
        // An empty burst with a running pause keeps spawns out of the way, while the catch itself
        // still counts for the aim.
        on_beam(k.aim, 0x4000, 100, 0, 5);
        put32(p_mnk::kFrameCounter, k.frame);
        Random::value() = k.random;
        run(p_stg_l::f_060E7202);
        EXPECT_EQ(get16(kObj + 114), k.after);
        EXPECT_EQ(calls_to(kRandom).size(), (k.aim == 1 || k.aim == 2) ? 0u : 1u);
    }
}

TEST_F(TrackingBeamTest, SwitchedOffFoldsBackAndSwitchedOnAgainRestarts) {
    players(false, false);
    struct Case {
        bool on;
        u16 dir, len, dir_after, len_after;
        u8 phase_after;
    };
    // Each frame takes 0x80 off the angle to 0 by the shorter way and 16 off the length, both
    // stopping at 0; a length of 0xFFF8 is negative and ends at 0 too. The last row shows that a
    // restart still folds once in the same frame: the direction is reset to 0x8000 and leaves as
    // 0x7F80. The restart refills the burst and clears the pause but keeps the aim.
    const Case cases[] = {
        {false, 0x4000, 100, 0x3F80, 84, 3},
        {false, 0x0040, 10, 0, 0, 3},
        {false, 0xFF00, 0xFFF8, 0xFF80, 0, 3},
        {true, 0x4000, 100, 0x7F80, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.on << " " << k.dir);
        on_beam(2, k.dir, k.len, 1, 30);
        put_bytes(kObj + 2, {3});
        switch_on(k.on);
        run(p_stg_l::f_060E7202);
        EXPECT_EQ(get16(kObj + 90), k.dir_after);
        EXPECT_EQ(get16(kObj + 124), k.len_after);
        EXPECT_EQ(get8(kObj + 2), k.phase_after);
        EXPECT_EQ(get16(kObj + 126), k.on ? 5u : 1u);
        EXPECT_EQ(get16(kObj + 128), k.on ? 0u : 30u);
        EXPECT_EQ(get16(kObj + 114), 2u);
        EXPECT_EQ(cone_colours(), 0x060F2194u);
    }
    // Switched off while on: the phase turns to 3 but the frame runs as on.
    on_beam(2, 0x4000, 100);
    // This has to follow on_beam, which switches the parent on.
    switch_on(false);
    run(p_stg_l::f_060E7202);
    EXPECT_EQ(get8(kObj + 2), 3u);
    EXPECT_EQ(calls_to(kRandom).size(), 0u);
    EXPECT_EQ(calls_to(kCone).size(), 1u);
}

TEST_F(TrackingBeamTest, ConeIsDrawnAboutTheTipWithTheCappedAmplitude) {
    players(false, false);
    struct Case {
        u16 len;
        u32 amplitude;
    };
    // The amplitude is the signed length times 128, capped only from above: 511 gives 65408, while
    // 512 would give 65536 and is held at 0xFFFF. A length of -1 passes through as -128.
    const Case cases[] = {{0, 0}, {511, 65408}, {512, 0xFFFF}, {0x7FFF, 0xFFFF}, {0xFFFF, 0xFFFFFF80}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.len);
        on_beam(1, 0xC512, k.len);
        // Only the low byte of the frame counter, 0xAB, may reach the ring routine.
        put32(p_mnk::kFrameCounter, 0x123456AB);
        run(p_stg_l::f_060E7202);
        // The order matters as well as the set: the ring is laid, turned, shifted to the beam's
        // place and only then drawn, each step working on the points of the one before.
        EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kRing, kTurn, kShift, kCone}));
        EXPECT_EQ(get16(kObj + 124), k.len);
        for (u32 i = 0; i < 3; i++)
            EXPECT_EQ(get32(kPoints + 4 * i), fx(10 + 10 * i32(i)));
        EXPECT_EQ(get32(kPoints + 228), 0u);
        // The ring's centre lies the beam's length along negative y, in 16.16 fixed point, before
        // the turn gives it its direction.
        EXPECT_EQ(get32(kPoints + 232), 0u - (u32(i32(i16(k.len))) << 16));
        EXPECT_EQ(get32(kPoints + 236), 0u);
        const Call ring{kRing, kPoints + 228, k.amplitude, 0xAB, 16, 17};
        EXPECT_EQ(calls_to(kRing)[0], ring);
        EXPECT_EQ(ring_output(), kPoints + 12);
        // The turn gets the high byte of the direction, sign-extended: 0xC512 becomes 0xFFFFFFC5
        // and the low byte is dropped.
        EXPECT_EQ(calls_to(kTurn)[0].r4, 0xFFFFFFC5u);
        EXPECT_EQ(calls_to(kTurn)[0].r5, 17u);
        EXPECT_EQ(calls_to(kTurn)[0].r6, kPoints + 12);
        const Call shift{
            kShift, kObj + 52, 17, kPoints + 12, calls_to(kShift)[0].r7, calls_to(kShift)[0].stacked};
        EXPECT_EQ(calls_to(kShift)[0], shift);
        const Call cone{kCone, kPoints, 16, 0x060F2194, 1, 0x00C00000};
        EXPECT_EQ(calls_to(kCone)[0], cone);
    }
}

TEST_F(TrackingBeamTest, LaterPhasesDoNothing) {
    for (const u8 phase : {u8(4), u8(0xFF)}) {
        log().clear();
        put_bytes(kObj, {0x50, 0, phase});
        run(p_stg_l::f_060E7202);
        // Not even the follow routine is called, so a slot in these phases outlives its parent.
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kObj), 0x50u);
        EXPECT_EQ(get8(kObj + 2), phase);
    }
}

} // namespace
} // namespace stg_l_test
