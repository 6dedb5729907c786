// The retractable turret: the set-up, what opens the closed turret (a still
// frame, its unit's gun part gone, the fire order), the open turret's aim
// and held shot, the way back and the close, and the tail's removal,
// break-up and kill.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/frame_group_fixture.h"

namespace stg_l_test {
namespace {

// Steps f_060E9184 through its phases with its callees replaced: 1 closed, 2 opening, 3 open, 4
// turning back, 5 closing, then 1 again. Most tests force a phase with in_phase(), set the inputs
// that matter, run one frame and check the call log and the object. The frame begins with the
// placing, goes through the phase's own work and ends in a tail that may remove, break up, kill or
// draw the turret. The top bit of the unit word at 0x70 marks a shot still held, which stops the
// open turret's work while it is set.
constexpr u32 kHitPoints = 0x0602AE7C, kStart = 0x0601617C, kStep = 0x0601612A, kLink = 0x06015654,
              kDraw = 0x0600EC4C, kBand = 0x0603141C, kHit = 0x06027A2E, kScore = 0x0602A246,
              kAim = 0x06031B90, kTurn = 0x06031D96, kPermit = 0x06031C62, kShot = 0x060324A4,
              kDebris = 0x06031F9E, kExplode = 0x06007EC8;
constexpr u32 kShotSlot = slot_at(300);
// The turret reads this word after the turn call to learn whether the heading has arrived: 0 means
// it has. The tests write it themselves to choose the outcome.
constexpr u32 kStepWord = 0x060D6E6A;

using Step = Answer<kStep>;
using Band = Answer<kBand>;
using Hit = Answer<kHit>;
using Aim = Answer<kAim>;
using Turn = Answer<kTurn>;
using Permit = Answer<kPermit>;
using Shot = Answer<kShot>;

class RetractableTurretTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (auto [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{{kHitPoints, Answer<kHitPoints>::fn},
                                                                         {kStart, Answer<kStart>::fn},
                                                                         {kStep, Step::fn},
                                                                         {kLink, Answer<kLink>::fn},
                                                                         {kPlace, place},
                                                                         {kDraw, Answer<kDraw>::fn},
                                                                         {kBand, Band::fn},
                                                                         {kHit, reaction<kHit>},
                                                                         {kScore, Answer<kScore>::fn},
                                                                         {kAim, Aim::fn},
                                                                         {kTurn, Turn::fn},
                                                                         {kPermit, Permit::fn},
                                                                         {kShot, Shot::fn},
                                                                         {kDebris, Answer<kDebris>::fn},
                                                                         {kExplode, Answer<kExplode>::fn}})
            stand_in(a, fn);
        Step::value() = 0;
        Band::value() = 0;
        Hit::value() = 0;
        // The aim's answer is the heading wanted, and the turn's is the heading reached this
        // frame. They differ from each other and from 0x8000, so a mix-up shows in the arguments
        // of the turn and the shot.
        Aim::value() = 0x4000;
        Turn::value() = 0x8100;
        Permit::value() = 1;
        Shot::value() = kShotSlot;
        placed_y() = fx(40);
        put_bytes(kObj, {0, 0, 0});
        put16(kFireOrder, 1);
        // The flag is set for unit 2 alone, so by default that unit's gun part counts as gone and
        // unit 1's as standing.
        put_words(kUnitFlags, {0, 0, 0xFFFF, 0, 0});
        put32(kSectionEnd, 0);
        put32(p_mnk::kGameProgress, 0x45);
        // Both tables are seeded 4 bytes in, at the entry the turret reads with the progress
        // above. The first supplies the shot reload, of which just the low byte 0x07 is kept; the
        // second supplies 0x0321, stored in a new shot.
        put16(0x060F25B0 + 4, 0x1207);
        put16(0x060F25C0 + 4, 0x0321);
        put32(0x060F25F8, 0x11223344);
        put32(0x060F25F8 + 4, 0x55667788);
        put32(p_mnk::kEnemiesAppeared, 9);
    }
    // Puts the turret into a phase without running the ones before. The height of 40 equals the
    // default answer of the placing, so the frame counts as still unless a test changes
    // placed_y(). Countdowns, heading and flags are left over from earlier runs and must be set
    // where they matter.
    void in_phase(u32 phase, u16 unit = 2) {
        log().clear();
        put_bytes(kObj, {0xA0, 0, u8(phase)});
        put16(kObj + 0x70, unit);
        put32(kObj + 0x38, fx(40));
        put16(kObj + 0x66, 0x0110);
    }
};

TEST_F(RetractableTurretTest, SetUpLinksAndCountsWithoutDrawing) {
    struct Case {
        u16 unit;
        u16 colour;
    };
    // The colour follows the whole unit word while only its low 15 bits are kept: 0x8002 is stored
    // as 2 yet gets 0x0110, where a plain 2 gets 0x0100.
    for (const Case& k : {Case{2, 0x0100}, Case{0x8002, 0x0110}, Case{1, 0x0110}}) {
        SCOPED_TRACE(k.unit);
        log().clear();
        put_bytes(kObj, {0, 0, 0});
        put16(kObj + 0x70, k.unit);
        run(p_stg_l::f_060E9184);
        EXPECT_EQ(addresses(), (std::vector<u32>{kHitPoints, kStart, kStep, kLink, kPlace}));
        EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060F25D0u);
        EXPECT_EQ(calls_to(kStart)[0].r5, 0x060F1280u);
        EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
        EXPECT_EQ(get8(kObj), 0xA0u);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get16(kObj + 0x18), k.colour);
        EXPECT_EQ(get16(kObj + 0x66), k.colour);
        EXPECT_EQ(get16(kObj + 0x70), k.unit & 0x7FFFu);
        EXPECT_EQ(get16(kObj + 0x7A), 60u);
        EXPECT_EQ(get8(kObj + 0x97), 0x07u);
        EXPECT_EQ(get8(kObj + 0x91), 2u);
        EXPECT_EQ(get8(kObj + 0x10), 32u);
        EXPECT_EQ(get32(kObj + 0x6C), 0x060F6060u);
    }
    // The counter is not reset between the cases, so three set-ups bring it from 9 to 12.
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 12u);
}

TEST_F(RetractableTurretTest, ClosedTurretOpensOnlyAfterStillFramesWithGunGoneAndFireOrder) {
    struct Case {
        const char* name;
        u16 unit;
        u32 new_y;
        u16 fire_order;
        u16 countdown;
        u16 countdown_after;
        u32 phase_after;
    };
    // Any one condition that fails freezes the countdown at 5 instead of restarting it. Opening
    // takes place on the frame the countdown reaches 0, and a countdown already at 0 opens at once
    // without wrapping.
    const Case cases[] = {
        {"counts", 2, fx(40), 1, 5, 4, 1},
        {"opens at one", 2, fx(40), 1, 1, 0, 2},
        {"opens at zero", 2, fx(40), 1, 0, 0, 2},
        {"frame moved", 2, fx(41), 1, 5, 5, 1},
        {"gun part stands", 1, fx(40), 1, 5, 5, 1},
        {"no fire order", 2, fx(40), 0, 5, 5, 1},
        // A held shot makes the index negative: the word read lies in the
        // overlay's code, below the unit flags, though unit 1's flag is 0.
        {"busy reads below", 0x8001, fx(40), 1, 5, 4, 1},
    };
    // Seeds the word that unit 0x8001 reads: as a signed number it is -32767, and two bytes per
    // unit make that 0xFFFE below the table. Being nonzero, it passes for a gun part gone.
    put16(0x060F6E2A - 0xFFFE, 0x1234);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in_phase(1, k.unit);
        put16(kFireOrder, k.fire_order);
        put16(kObj + 0x7A, k.countdown);
        put_bytes(kObj + 0x90, {0});
        placed_y() = k.new_y;
        run(p_stg_l::f_060E9184);
        // The closed turret is drawn without a hit test.
        EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kDraw}));
        EXPECT_EQ(calls_to(kDraw)[0].r5, 0xFFFE0000u);
        // The movement is the old height less the new one, so a frame that moved from 40 to 41
        // leaves -1, and a still frame leaves 0.
        EXPECT_EQ(get32(kObj + 0x44), fx(40) - k.new_y);
        EXPECT_EQ(get16(kObj + 0x7A), k.countdown_after);
        EXPECT_EQ(get8(kObj + 2), k.phase_after);
        EXPECT_EQ(get8(kObj + 0x90), k.phase_after == 2 ? 0x20u : 0u);
        EXPECT_EQ(get16(kObj + 0x18), 0x0110u);
    }
}

TEST_F(RetractableTurretTest, NegativeFireOrderBreaksUpWithoutHitOrScore) {
    for (u32 phase : {1u, 3u, 5u}) {
        SCOPED_TRACE(phase);
        in_phase(phase);
        put16(kFireOrder, 0xFFFF);
        // A kill is offered on purpose: if the hit test ran before the fire order was looked at,
        // it would show up in the log together with a score.
        Hit::value() = 0xFFFFFFFF;
        run(p_stg_l::f_060E9184);
        const std::vector<u32> calls = addresses();
        EXPECT_TRUE(calls_to(kHit).empty());
        EXPECT_TRUE(calls_to(kScore).empty());
        // Guards the index two from the end below, which would underflow on a shorter log.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], kDebris);
        EXPECT_EQ(calls.back(), kExplode);
        // The stacked argument is taken from the log itself, which leaves it out of the
        // comparison.
        EXPECT_EQ(calls_to(kDebris)[0],
                  (Call{kDebris, kObj + 0x10, 0x0606FB40, 0x140, 0x8040, calls_to(kDebris)[0].stacked}));
        EXPECT_EQ(calls_to(kExplode)[0].r4, 0x0602C5C0u);
        EXPECT_EQ(calls_to(kExplode)[0].r5, kObj);
    }
}

TEST_F(RetractableTurretTest, TailRemovesAfterSectionEndAndScoresKill) {
    struct Case {
        const char* name;
        u32 section_end, outside, hit;
        u32 kind;
        std::vector<u32> tail;
    };
    // The band is asked only once the section end is negative, so the first case stays although
    // its answer would be outside. Leaving the band clears the kind and ends the frame before the
    // hit test. A kill scores first, then throws debris and hands over.
    const Case cases[] = {
        {"in section", 0, 1, 0, 0xA0, {kHit, kDraw}},
        {"section over, inside", 0xFFFFFFFF, 0, 0, 0xA0, {kBand, kHit, kDraw}},
        {"section over, outside", 0xFFFFFFFF, 1, 0, 0, {kBand}},
        {"killed", 0, 0, 0xFFFFFFFF, 0xA0, {kHit, kScore, kDebris, kExplode}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in_phase(5);
        put32(kSectionEnd, k.section_end);
        Band::value() = k.outside;
        Hit::value() = k.hit;
        // Cleared for each case, so that an old value can't satisfy the check below.
        seen_record() = 0;
        run(p_stg_l::f_060E9184);
        std::vector<u32> expected{kPlace, kStep};
        expected.insert(expected.end(), k.tail.begin(), k.tail.end());
        EXPECT_EQ(addresses(), expected);
        EXPECT_EQ(get8(kObj), k.kind);
        if (!calls_to(kHit).empty()) {
            EXPECT_EQ(calls_to(kHit)[0].r4, kObj);
            // The value expected mixes both record words: 0x11223344 with 0x55667788 gives
            // 0x444444CC, so a wrong word in either half would change it.
            EXPECT_EQ(seen_record(), 0x11223344u ^ 0x55667788u);
        }
        if (!calls_to(kScore).empty()) {
            EXPECT_EQ(calls_to(kScore)[0].r5, 10000u);
        }
    }
}

TEST_F(RetractableTurretTest, OpeningEndsAtFlaggedEntryPointingDown) {
    // A script entry with a flag at 0x13 ends the opening; without one the turret stays in phase 2
    // and its heading is untouched.
    for (u8 flags : {u8(0), u8(4)}) {
        SCOPED_TRACE(int(flags));
        in_phase(2);
        put_bytes(kObj + 0x13, {flags});
        put16(kObj + 0x5E, 0x1234);
        run(p_stg_l::f_060E9184);
        EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kStep, kHit, kDraw}));
        EXPECT_EQ(get8(kObj + 2), flags != 0 ? 3u : 2u);
        // The open turret starts at half a turn, with 5 frames to its first shot and 180 frames of
        // open time. The flag is used up, so it can't end a later phase.
        EXPECT_EQ(get16(kObj + 0x5E), flags != 0 ? 0x8000u : 0x1234u);
        if (flags != 0) {
            EXPECT_EQ(get8(kObj + 0x96), 5u);
            EXPECT_EQ(get16(kObj + 0x7A), 180u);
            EXPECT_EQ(get8(kObj + 0x13), 0u);
        }
    }
}

TEST_F(RetractableTurretTest, OpenTurretAimsFiresOneHeldShotAndTurnsBackWhenTimeEnds) {
    struct Case {
        const char* name;
        u16 unit;
        u8 fire_countdown;
        u16 countdown;
        u16 fire_order;
        u32 permit, shot;
        u32 phase_after;
        u8 fire_countdown_after;
        u16 unit_after;
        bool fired;
    };
    // A shot needs the fire countdown at 0, the permit and a slot. Only when all three hold is the
    // countdown reloaded, here with 7, and the top bit set in the unit word: 2 becomes 0x8002. If
    // the permit or the slot fails, the countdown stays at 0, so the turret tries again on the
    // next frame. Running out of time or losing the order leads to phase 4, but a held shot blocks
    // that as well.
    const Case cases[] = {
        {"waits", 2, 3, 50, 1, 1, kShotSlot, 3, 2, 2, false},
        {"fires", 2, 1, 50, 1, 1, kShotSlot, 3, 7, 0x8002, true},
        {"refused", 2, 0, 50, 1, 0, kShotSlot, 3, 0, 2, false},
        {"no slot", 2, 0, 50, 1, 1, 0, 3, 0, 2, true},
        {"time up", 2, 3, 1, 1, 1, kShotSlot, 4, 2, 2, false},
        {"order withdrawn", 2, 3, 50, 0, 1, kShotSlot, 4, 2, 2, false},
        {"busy holds", 0x8002, 1, 50, 0, 1, kShotSlot, 3, 1, 0x8002, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in_phase(3, k.unit);
        // The second byte, at 0x97, is the reload the set-up would have stored.
        put_bytes(kObj + 0x96, {k.fire_countdown, 7});
        put16(kObj + 0x7A, k.countdown);
        put16(kObj + 0x5E, 0x8000);
        put16(kFireOrder, k.fire_order);
        put16(kShotSlot + 0x72, 0);
        Permit::value() = k.permit;
        Shot::value() = k.shot;
        run(p_stg_l::f_060E9184);
        const bool busy = (k.unit & 0x8000) != 0;
        EXPECT_EQ(calls_to(kAim).size(), busy ? 0u : 1u);
        EXPECT_EQ(get8(kObj + 2), k.phase_after);
        EXPECT_EQ(get8(kObj + 0x96), k.fire_countdown_after);
        EXPECT_EQ(get16(kObj + 0x70), k.unit_after);
        // A held shot stops the open time too, not just the aim and the fire countdown.
        EXPECT_EQ(get16(kObj + 0x7A), busy ? k.countdown : k.countdown - 1u);
        EXPECT_EQ(calls_to(kShot).size(), k.fired ? 1u : 0u);
        if (!busy) {
            // The heading reaches the turn sign-extended, so 0x8000 becomes 0xFFFF8000. The fourth
            // register and the stacked argument are copied from the log and thus not compared.
            EXPECT_EQ(calls_to(kTurn)[0], (Call{kTurn, 0xFFFF8000, 0x4000, 0x100, calls_to(kTurn)[0].r7,
                                                calls_to(kTurn)[0].stacked}));
            EXPECT_EQ(get16(kObj + 0x5E), 0x8100u);
        }
        if (k.fired) {
            const Call shot = calls_to(kShot)[0];
            // The shot gets 0x8100, the heading after this frame's turn, not the 0x8000 the frame
            // began with.
            EXPECT_EQ(shot, (Call{kShot, kObj, 0x060F25E0, 0xFFFF8100, 0x100, 0xFFFF8040}));
            EXPECT_EQ(get16(kShotSlot + 0x72), k.shot != 0 ? 0x0321u : 0u);
        }
        EXPECT_EQ(addresses().back(), kDraw);
    }
}

TEST_F(RetractableTurretTest, TurnBackClosesAfterHeadingArrivesAndCloseEndsOnStepResult) {
    in_phase(4);
    put16(kObj + 0x5E, 0x8200);
    put16(kStepWord, 0x0100);
    Turn::value() = 0x8000;
    run(p_stg_l::f_060E9184);
    // The way back turns towards 0x8000 in steps of 0x200, twice the aim's 0x100.
    EXPECT_EQ(calls_to(kTurn)[0].r5, 0xFFFF8000u);
    EXPECT_EQ(calls_to(kTurn)[0].r6, 0x200u);
    // The turn's answer is already 0x8000, yet the phase stays: the nonzero step word decides, not
    // the heading.
    EXPECT_EQ(get8(kObj + 2), 4u);
    EXPECT_EQ(get16(kObj + 0x14), 33u);

    in_phase(4);
    put16(kStepWord, 0);
    run(p_stg_l::f_060E9184);
    EXPECT_EQ(get8(kObj + 2), 5u);

    // A negative step result ends the closing. It clears 0x90, which the opening had set to 0x20,
    // and reloads the closed wait with 60; a result of 0 leaves all three fields alone.
    for (u32 result : {0u, 0x80000000u}) {
        in_phase(5);
        put_bytes(kObj + 0x90, {0x20});
        put16(kObj + 0x7A, 9);
        Step::value() = result;
        run(p_stg_l::f_060E9184);
        EXPECT_EQ(get8(kObj + 2), result != 0 ? 1u : 5u);
        EXPECT_EQ(get8(kObj + 0x90), result != 0 ? 0u : 0x20u);
        EXPECT_EQ(get16(kObj + 0x7A), result != 0 ? 60u : 9u);
    }
}

TEST_F(RetractableTurretTest, PatternFollowsHeadingInSixteenthTurns) {
    struct Case {
        u16 heading, pattern;
    };
    // There are 32 patterns, each 0x800 wide and centred on its heading. Adding half a width
    // before dividing gives 0x7BFF + 0x400 = 0x7FFF, step 15, and 17 + 15 = 32; 0x7C00 falls into
    // the next one. 0xFC00 wraps round to 0 and shares pattern 17 with the headings just above 0.
    const Case cases[] = {{0xFC00, 17}, {0x03FF, 17}, {0x0400, 18}, {0x7BFF, 32}, {0x7C00, 33}, {0xFBFF, 48}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        in_phase(4);
        // A nonzero step word keeps the turret in phase 4, where the pattern is set from the
        // turn's answer.
        put16(kStepWord, 1);
        Turn::value() = k.heading;
        run(p_stg_l::f_060E9184);
        EXPECT_EQ(get16(kObj + 0x14), k.pattern);
    }
}

TEST_F(RetractableTurretTest, OtherPhasesDoNothing) {
    in_phase(6);
    run(p_stg_l::f_060E9184);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_l_test
