// The burst turret: the set-up, the shielded emerging phase, the aim and
// bursts under the fire order, the removals, and the wreck it becomes.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/frame_group_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kHitPoints = 0x0602AE7C, kLink = 0x06015654, kShield = 0x06027C02, kAim = 0x06031B90,
              kTurn = 0x06031D96, kShot = 0x060324A4, kBand = 0x0603141C, kHit = 0x06027A2E,
              kScore = 0x0602A246, kBreakUp = 0x06031F9E, kRandom = 0x0605B91E, kStart = 0x0601617C,
              kStep = 0x0601612A, kDraw = 0x0600E312;
// The word at 0x060F631E, inside the shot list whose address the turret passes in r5. The turret
// rewrites it between shots.
constexpr u32 kListWord = 0x060F6314 + 0x0A;

using Aim = Answer<kAim>;
using Band = Answer<kBand>;
using Hit = Answer<kHit>;
using Random = Answer<kRandom>;

// The turn as the game's, within the step: enough to follow the heading.
void turn(SH2Context& c) {
    // Returns the wanted heading from r5, cut to 16 bits, so the turret reaches its target in one
    // frame and the tests need not follow a gradual turn.
    log().push_back({kTurn, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    c.r[0] = c.r[5] & 0xFFFF;
    rts(c);
}
// What the shot spawner found in the list's first entry.
std::vector<u16>& shot_words() {
    // Kept apart from the call log because the burst test clears that log on each frame but needs
    // the words of all the shots.
    static std::vector<u16> v;
    return v;
}
void shot(SH2Context& c) {
    // The word has to be read during the call: a later frame changes it, so a look after the run
    // would show just the last value.
    shot_words().push_back(u16(get16(kListWord)));
    Answer<kShot>::fn(c);
}

class BurstTurretTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (auto [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{{kHitPoints, Answer<kHitPoints>::fn},
                                                                         {kLink, Answer<kLink>::fn},
                                                                         {kPlace, place},
                                                                         {kShield, Answer<kShield>::fn},
                                                                         {kAim, Aim::fn},
                                                                         {kTurn, turn},
                                                                         {kShot, shot},
                                                                         {kBand, Band::fn},
                                                                         {kHit, Hit::fn},
                                                                         {kScore, Answer<kScore>::fn},
                                                                         {kBreakUp, Answer<kBreakUp>::fn},
                                                                         {kRandom, Random::fn},
                                                                         {kStart, Answer<kStart>::fn},
                                                                         {kStep, Answer<kStep>::fn},
                                                                         {kDraw, Answer<kDraw>::fn}})
            stand_in(a, fn);
        Aim::value() = 0x4000;
        Band::value() = 0;
        Hit::value() = 0;
        // The low two bits are 2, which matches the long at offset 8 of the table at 0x060F5EB0
        // filled below; its value is what kStart is expected to receive in r5.
        Random::value() = 0x12345666;
        placed_y() = fx(20);
        shot_words().clear();
        put_bytes(kObj, {0, 0, 0});
        put16(kFireOrder, 1);
        put32(kSectionEnd, 0);
        put32(p_mnk::kGameProgress, 0x40);
        // In these three words the low byte is the number that takes effect. The high bytes 1, 2
        // and 3 differ from it, so that reading the wrong half would change the burst timing.
        put16(0x060F2678 + 4, 0x0110); // pause 16
        put16(0x060F2688 + 4, 0x0203); // spacing 3
        put16(0x060F2698 + 4, 0x0302); // two shots a burst
        put32(0x060F5EB0 + 8, 0x06070000);
        put32(p_mnk::kEnemiesAppeared, 1);
    }
    // Puts the turret straight into a phase without running the earlier ones. It also clears the
    // log, so set up anything else after it and read the calls before the next use.
    void in_phase(u32 phase) {
        log().clear();
        put_bytes(kObj, {0xA2, 0, u8(phase)});
        // The same height as the default of placed_y(), so the turret counts as standing still
        // unless a test moves it.
        put32(kObj + 0x38, fx(20));
        put16(kObj + 0x5E, 0x8000);
        put16(kObj + 0x70, 0);
        put16(kObj + 0x72, 0);
    }
};

TEST_F(BurstTurretTest, SetUpLinksWithoutDrawOrHitTest) {
    // Leftover data in the wait counter, which the set-up has to clear to 0.
    put_bytes(kObj + 0x96, {0x93});
    run(p_stg_l::f_060E9978);
    // The set-up frame ends after placing: the lists of the later phases add the hit test and the
    // draw.
    EXPECT_EQ(addresses(), (std::vector<u32>{kHitPoints, kLink, kPlace}));
    EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060F2668u);
    EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
    EXPECT_EQ(get8(kObj), 0xA2u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get8(kObj + 0x96), 0u);
    // The burst counter is loaded with the two shots from the progress table, so the first burst
    // has its full length.
    EXPECT_EQ(get8(kObj + 0x97), 2u);
    EXPECT_EQ(get16(kObj + 0x5E), 0x8000u);
    EXPECT_EQ(get16(kObj + 0x62), 0x0140u);
    EXPECT_EQ(get16(kObj + 0x18), 0x0280u);
    EXPECT_EQ(get8(kObj + 0x90), 0x20u);
    EXPECT_EQ(get8(kObj + 0x10), 38u);
    EXPECT_EQ(get32(kObj + 0x6C), 0x060F5E18u);
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 2u);
}

TEST_F(BurstTurretTest, EmergingIsShieldedAndActivatesOnceFrameHoldsStill) {
    // The stored height is 20. Placed at 20 again, the frame has stopped moving and the turret
    // goes to phase 2; at 25 it is still moving and stays in phase 1.
    for (i32 y : {20, 25}) {
        SCOPED_TRACE(y);
        in_phase(1);
        // Both the break-up order and the end of the section are set, and neither removes the
        // turret in this phase.
        put16(kFireOrder, 0xFFFF);
        put32(kSectionEnd, 1);
        placed_y() = fx(y);
        run(p_stg_l::f_060E9978);
        // The shield call stands where the active phase has its hit test, so the turret cannot be
        // shot down while it emerges.
        EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kShield, kDraw}));
        EXPECT_EQ(calls_to(kDraw)[0].r5, 0xFFFE0000u);
        EXPECT_EQ(get8(kObj + 2), y == 20 ? 2u : 1u);
        EXPECT_EQ(get16(kObj + 0x14), 1u);
        EXPECT_EQ(get8(kObj), 0xA2u);
    }
}

TEST_F(BurstTurretTest, HoldFireAimsStraightAndResetsBurstWithoutShooting) {
    in_phase(2);
    put16(kFireOrder, 0);
    // A wait of 5 frames and one shot left, as if the order to hold came in the middle of a burst.
    put_bytes(kObj + 0x96, {5, 1});
    Aim::value() = 0x4000;
    run(p_stg_l::f_060E9978);
    EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kAim, kTurn, kHit, kDraw}));
    // The current heading 0x8000 is passed on as a signed word, hence the upper half of ones.
    EXPECT_EQ(calls_to(kTurn)[0].r4, 0xFFFF8000u);
    EXPECT_EQ(calls_to(kTurn)[0].r5, 0x4000u);
    EXPECT_EQ(calls_to(kTurn)[0].r6, 0x200u);
    // The wait stands still while fire is held, but the burst counter goes back from 1 to its full
    // 2.
    EXPECT_EQ(get8(kObj + 0x96), 5u);
    EXPECT_EQ(get8(kObj + 0x97), 2u);
    EXPECT_EQ(get16(kObj + 0x14), 25u);
}

TEST_F(BurstTurretTest, FireOrderGivesBurstsSpacedAndPausedByProgressTablesWithTogglingWord) {
    struct Case {
        u16 side;
        // Under the fire order the turret aims beside the target: the aim answers 0x4000, side 0
        // takes 0x400 off and side 1 adds 0x400. With fire held there is no such offset.
        u32 target;
    };
    for (const Case& k : {Case{0, 0x3C00}, Case{1, 0x4400}}) {
        SCOPED_TRACE(k.side);
        in_phase(2);
        put16(kObj + 0x70, k.side);
        // Neither 0 nor 1, so the first shot shows the word as it was stored, before the first
        // toggle.
        put16(kObj + 0x72, 7);
        put_bytes(kObj + 0x96, {0, 2});
        shot_words().clear();
        std::vector<u32> fired_on;
        std::vector<Call> shots;
        // Frames 0 to 23 hold two whole bursts; the next shot would be due at frame 22 + 16 = 38.
        for (u32 frame = 0; frame < 24; frame++) {
            log().clear();
            run(p_stg_l::f_060E9978);
            if (!calls_to(kShot).empty()) {
                fired_on.push_back(frame);
                shots.push_back(calls_to(kShot)[0]);
            }
            EXPECT_EQ(calls_to(kTurn)[0].r5, k.target);
        }
        // Two shots three frames apart, a pause of sixteen, the next burst.
        EXPECT_EQ(fired_on, (std::vector<u32>{0, 3, 19, 22}));
        // The first shot carries the 7; after that a nonzero word turns to 0 and 0 turns to 1.
        EXPECT_EQ(shot_words(), (std::vector<u16>{7, 0, 1, 0}));
        // Stops the test here if nothing was fired, since the next line reads the first element.
        ASSERT_FALSE(shots.empty());
        const Call first = shots[0];
        EXPECT_EQ(first.r5, 0x060F6314u);
        EXPECT_EQ(first.r6, exts16(k.target));
        EXPECT_EQ(first.r7, 256u);
        EXPECT_EQ(first.stacked, 0xFFFF8040u);
    }
}

TEST_F(BurstTurretTest, ZeroBurstLengthWrapsToLongBurst) {
    in_phase(2);
    // No wait and no shots left. The shot is fired before the counter is tested, and 0 - 1 wraps
    // to 255 in a byte, so the burst goes on with the spacing of 3 instead of the pause of 16.
    put_bytes(kObj + 0x96, {0, 0});
    run(p_stg_l::f_060E9978);
    EXPECT_EQ(calls_to(kShot).size(), 1u);
    EXPECT_EQ(get8(kObj + 0x97), 255u);
    EXPECT_EQ(get8(kObj + 0x96), 3u);
}

TEST_F(BurstTurretTest, RemovalsAndWreckTransitions) {
    struct Case {
        const char* name;
        u16 order;
        // y is compared with 0x01000000: that height itself is kept, and one unit more removes the
        // turret before it aims. The answer in outside matters just when section_end is set,
        // because kBand is not called otherwise.
        u32 y, section_end, outside, hit;
        std::vector<u32> calls;
        u32 kind, phase;
    };
    // A break-up by order skips the hit test and the score, whereas a turret shot down scores
    // first. Both then run the wreck's first frame in the same call, which is why kPlace, kStep
    // and kDraw end their lists, with kPlace twice when shot down.
    const Case cases[] = {
        {"past bottom", 0, 0x01000001, 0, 0, 0, {kPlace}, 0, 2},
        {"at bottom", 0, 0x01000000, 0, 0, 0, {kPlace, kAim, kTurn, kHit, kDraw}, 0xA2, 2},
        {"section over, outside", 0, fx(20), 1, 1, 0, {kPlace, kAim, kTurn, kBand}, 0, 2},
        {"section over, inside", 0, fx(20), 1, 0, 0, {kPlace, kAim, kTurn, kBand, kHit, kDraw}, 0xA2, 2},
        {"broken up",
         0xFFFF,
         fx(20),
         0,
         0,
         0xFFFFFFFF,
         {kBreakUp, kRandom, kStart, kPlace, kStep, kDraw},
         0xA2,
         3},
        {"shot down",
         0,
         fx(20),
         0,
         0,
         0xFFFFFFFF,
         {kPlace, kAim, kTurn, kHit, kScore, kBreakUp, kRandom, kStart, kPlace, kStep, kDraw},
         0xA2,
         3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in_phase(2);
        put16(kFireOrder, k.order);
        placed_y() = k.y;
        put32(kSectionEnd, k.section_end);
        Band::value() = k.outside;
        Hit::value() = k.hit;
        // Nonzero, so that the 0 expected for the wreck shows a real clear.
        put_bytes(kObj + 0x90, {0x21});
        run(p_stg_l::f_060E9978);
        EXPECT_EQ(addresses(), k.calls);
        EXPECT_EQ(get8(kObj), k.kind);
        EXPECT_EQ(get8(kObj + 2), k.phase);
        if (k.phase == 3) {
            EXPECT_EQ(get8(kObj + 0x90), 0u);
            EXPECT_EQ(get16(kObj + 0x18), 0x0270u);
            EXPECT_EQ(get16(kObj + 0x62), 0x0100u);
            EXPECT_EQ(calls_to(kStart)[0].r5, 0x06070000u);
            // The stacked word is taken from the call itself, so this comparison checks the
            // address and the four registers and leaves the stack argument open.
            EXPECT_EQ(calls_to(kBreakUp)[0], (Call{kBreakUp, kObj + 0x10, 0x0606FBB8, 320, 0xFFFF8040,
                                                   calls_to(kBreakUp)[0].stacked}));
        }
        if (!calls_to(kScore).empty()) {
            EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
        }
    }
}

TEST_F(BurstTurretTest, WreckIgnoresOrdersAndHitsUntilPastBottom) {
    // One height inside the screen and one just past the bottom. The order and the section end set
    // below would remove or break up an active turret, but the wreck reacts to the height alone.
    for (u32 y : {fx(20), 0x01000001u}) {
        SCOPED_TRACE(y);
        in_phase(3);
        put16(kFireOrder, 0xFFFF);
        put32(kSectionEnd, 1);
        placed_y() = y;
        run(p_stg_l::f_060E9978);
        EXPECT_EQ(addresses(),
                  y == fx(20) ? (std::vector<u32>{kPlace, kStep, kDraw}) : (std::vector<u32>{kPlace}));
        EXPECT_EQ(get8(kObj), y == fx(20) ? 0xA2u : 0u);
    }
    // Phase 4 has no handler: the routine returns without a single call.
    in_phase(4);
    run(p_stg_l::f_060E9978);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_l_test
