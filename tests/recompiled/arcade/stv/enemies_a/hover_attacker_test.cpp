// The hover attacker: its phase table, its set-up's route choice, its
// approach, the hover's manoeuvres, firing and departure choices, the pose,
// the departures' ends, and the frame tail's four entries.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

// Addresses of the routines the handler calls, taken by the tests both as keys for planted results
// and as the expected entries of the call log.
constexpr u32 kFill = entry::kProgressHitPoints, kPlace = entry::kSpawnPlacement, kFind = entry::kFindEntry;
constexpr u32 kStart = entry::kAnimationStart, kProject = 0x0600BEF8, kStep = entry::kAnimationStep;
constexpr u32 kToZero = 0x0602E928, kApproach = entry::kDepthApproach, kMove = entry::kMoveWithExtra;
constexpr u32 kMoveXY = entry::kMoveXYExtra, kDecay = entry::kExtraDecay, kRange = entry::kDepthRangeFlag;
constexpr u32 kSprite = 0x0600E352, kShadow = 0x0602DE2C, kHits = 0x06024826, kTrail = 0x0602826E;
constexpr u32 kCap = entry::kSpeedCap, kNearer = 0x0602E804, kBearing = 0x0602E5F8, kWindow = 0x0602DEFC;
constexpr u32 kAngles = entry::kAnglesFromVelocity, kSteerX = entry::kSteerX, kSteerY = entry::kSteerY;
constexpr u32 kSteerZ = entry::kSteerZ, kDistance = 0x06027F88, kShots = 0x0602EB30, kView = 0x0602E23A;
constexpr u32 kPitchVelocity = entry::kPitchVelocity, kRamp = entry::kLimitedStep, kHandOver = 0x06005F68;
// kEntry is what the linked entry pointer holds: its word at 0xB0 selects the mode and its long at
// 32 is the reference depth. kEntry8 is a second block, which the find routine hands back in one
// set-up case.
constexpr u32 kEntry = 0x060C1000, kEntry8 = 0x060C1100;
// Start address of each phase's code, indexed by phase number. The handler's table holds 16-bit
// offsets from 0x0602A14C, so phase 0 is stored as 0x0602A17C - 0x0602A14C = 0x30.
constexpr u32 kStarts[12] = {0x0602A17C, 0x0602A3DC, 0x0602A4B0, 0x0602A5FC, 0x0602A8B6, 0x0602A902,
                             0x0602A988, 0x0602A9DC, 0x0602AA32, 0x0602AAF2, 0x0602AB70, 0x0602ACA4};

// Replaces the routines around the handler with recorders, so that a case runs one frame of the
// handler's own code and then checks the call log, the planted results' effects and the slot's
// fields.
class HoverAttackerTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kFill>();
        record<kPlace>();
        record<kFind>();
        record<kStart>();
        record<kProject>();
        record<kStep>();
        record<kToZero>();
        record<kApproach>();
        record<kMove>();
        record<kMoveXY>();
        record<kDecay>();
        record<kRange>();
        record<kSprite>();
        record<kShadow>();
        record<kHits>();
        record<kTrail>();
        record<kCap>();
        record<kNearer>();
        record<kBearing>();
        record<kWindow>();
        record<kAngles>();
        record<kSteerX>();
        record<kSteerY>();
        record<kSteerZ>();
        record<kDistance>();
        record<kShots>();
        record<kView>();
        record<kPitchVelocity>();
        record<kRamp>();
        record<kHandOver>();
        // Rebuilds the handler's phase table in test memory. Without it the dispatch would read
        // offsets that lead to no phase start.
        for (u32 k = 0; k < 12; k++)
            put16(kHoverPhaseTable + 2 * k, kStarts[k] - 0x0602A14C);
        put8(kSlot, 0x90);
        put32(kLinkedEntryPointer, kEntry);
        put16(kSlot + slot::kWord70, 0x40); // never fires unless a case clears it
    }
    // Runs one frame in the given phase. The call and random logs are emptied first, but planted
    // results and slot fields stay from the case before, so a case has to set every field its
    // outcome depends on.
    void go(u32 phase) {
        g_calls.clear();
        g_log.random.clear();
        put8(kSlot + object::kPhase, phase);
        ctx.r[4] = kSlot;
        run_kept(f_0602A104);
    }
    u32 phase() const { return get8(kSlot + object::kPhase); }
};

// Checks the dispatch at its edges: phase 12 is one past the last table entry and has to leave the
// phase alone and call nothing, while phase 11 goes wherever its table entry points.
TEST_F(HoverAttackerTest, PhaseTable) {
    go(12);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(phase(), 12u);
    // An offset that matches no phase start goes to that address.
    put16(kHoverPhaseTable + 2 * 11, 0x0602B000 - 0x0602A14C);
    stand_in(0x0602B000, [](SH2Context& c) {
        g_calls.push_back({0x0602B000, c.r[4], 0, 0, 0});
        c.r[15] += 12 + 4 + 7 * 4; // what the routine's own exit would undo
        c.r[8] = 0xA5A50008, c.r[9] = 0xA5A50009, c.r[10] = 0xA5A5000A, c.r[11] = 0xA5A5000B;
        c.r[12] = 0xA5A5000C, c.r[13] = 0xA5A5000D, c.r[14] = 0xA5A5000E;
        c.pc = kReturn;
    });
    go(11);
    EXPECT_EQ(called(), std::vector<u32>{0x0602B000});
    EXPECT_EQ(get8(kSlot), 0x90u) << "the release did not run";
    put16(kHoverPhaseTable + 2 * 11, kStarts[11] - 0x0602A14C);
    // With the real offset back in the table, phase 11 is the release: it zeroes the slot's first
    // byte and calls no other routine.
    go(11);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(HoverAttackerTest, SetUpRoutes) {
    struct Case {
        const char* name;
        // word70 carries its choices in bits and, in its high byte, a placement number: 0x0346 has
        // bits 1, 2 and 6 set and number 3.
        u32 word70, mode, depth, found, x;
        u32 phase_after, z;
        std::vector<u32> calls;
        size_t draws;
    };
    const Case cases[] = {
        {"deep reference, mode 1: depth route", 0x0040, 1, 0xFFBF0000, 0, 5, 1, 0xFF9F0000, {kFill, kProject}, 0},
        {"reference at -64.0: side route", 0x0040, 1, 0xFFC00000, 0, 5, 2, 0x003F0000, {kFill, kStart, kProject}, 0},
        {"bit 1 needs bit 2", 0x0042, 1, 0xFF000000, 0, 5, 2, 0x003F0000, {kFill, kStart, kProject}, 0},
        {"bit 2 with entry 8", 0x0346, 0, 0, kEntry8, 5, 1, 0x00500000 - 0x00200000, {kFill, kPlace, kFind, kProject}, 0},
        {"bit 2, no entry 8", 0x0044, 0, 0x00300000, 0, 5, 1, 0x00100000, {kFill, kFind, kProject}, 0},
        {"side route, x 0: a draw", 0x0040, 0, 0, 0, 0, 2, 0x003F0000, {kFill, kStart, kProject}, 1},
    };
    // The side route's expected z comes from this value less 1.0: 0x00400000 - 0x00010000 =
    // 0x003F0000. The next two longs are -256.0 and 256.0, and an enemy with positive x is put at
    // the second.
    put32(0x0608DB60, 0x00400000);
    put32(0x0608DA98, 0xFF000000);
    put32(0x0608DAA0, 0x01000000);
    // Depth of entry 8. When the find routine returns that entry, its 80.0 replaces the linked
    // entry's depth, and 80.0 - 32.0 gives the expected start of 48.0.
    put32(kEntry8 + 32, 0x00500000);
    put16(kDiverFireDelays, 0xFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bit 0x80 is set on purpose before the frame, so that the later check can tell clearing
        // it from never having touched it.
        put16(kSlot + slot::kWord70, c.word70 | 0x80);
        put16(kEntry + 0xB0, c.mode);
        put32(kEntry + 32, c.depth);
        put32(kSlot + slot::kX, c.x);
        g_results[kFind] = {c.found};
        go(0);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get32(kSlot + slot::kZ), c.z);
        // A random number is drawn just in the case with x at 0, where the position gives no side
        // to prefer.
        EXPECT_EQ(g_log.random.size(), c.draws);
        EXPECT_EQ(get16(kSlot + slot::kWord70) & 0x80, 0u) << "the manoeuvre mark cleared";
        // With a placement number in the high byte, the placement call comes second, right after
        // the hit points, and gets that number in r5.
        if (c.word70 >> 8) {
            EXPECT_EQ(g_calls[1].r5, c.word70 >> 8);
            EXPECT_EQ(get32(kSlot + 0xA0), kHoverPlacement);
        }
        // The case with x at 0 is left out because its side hangs on the random draw. On the side
        // route without a placement, call 1 is the animation start, so its r5 is the script.
        if (c.phase_after == 2 && c.x != 0) {
            EXPECT_EQ(get32(kSlot + slot::kX), 0x01000000u);
            EXPECT_EQ(g_calls[1].r5, kRearRightScript);
        }
    }
}

// The two cases change both inputs at once. Bit 0 of word70 goes with colour 0x0240 instead of
// 0x0200, and a zero word at 0x72 gives the default stay of 180 where 77 is taken as it is.
TEST_F(HoverAttackerTest, SetUpFields) {
    struct Case {
        u32 word70, stay_override;
        u32 colour, stay;
    };
    for (const Case& c : {Case{0x0041, 0, 0x0240, 180}, Case{0x0040, 77, 0x0200, 77}}) {
        SCOPED_TRACE(c.stay);
        put16(kSlot + slot::kWord70, c.word70);
        put16(kSlot + 0x72, c.stay_override);
        put16(kDiverFireDelays, 0xFFFF);
        // Zeroed for each case so that the count of 1 proves a single increment by this set-up.
        put32(kEnemiesAppeared, 0);
        go(0);
        EXPECT_EQ(get16(kSlot + slot::kColour), c.colour);
        // The colour is stored twice, and the second copy has to agree with the first from the
        // start.
        EXPECT_EQ(get16(kSlot + slot::kColourRestore), c.colour);
        EXPECT_EQ(get16(kSlot + 0x7C), c.stay);
        EXPECT_EQ(get32(kEnemiesAppeared), 1u);
        EXPECT_EQ(get8(kSlot), 0x90u);
    }
}

// Phase 1 ends when |z| drops below 2.0. The limit is strict: 0x00020000 stays, while 0xFFFE0001
// has a magnitude of 0x1FFFF and goes on to the hover. An enemy deeper than the linked entry's
// reference skips its sprite calls but still runs the shadow and hit routines.
TEST_F(HoverAttackerTest, DepthApproach) {
    struct Case {
        const char* name;
        u32 z, reference;
        u32 phase_after;
        std::vector<u32> middle;
    };
    const Case cases[] = {
        {"z exactly 2.0 stays", 0x00020000, 0x80000000, 1, {kRange, kSprite}},
        {"|z| below 2.0: hover next", 0xFFFE0001, 0x80000000, 3, {kRange, kSprite}},
        {"below the reference: undrawn", 0xFF000000, 0xFF000001, 1, {}},
        {"at the reference: drawn and trailed", 0xFF000000, 0xFF000000, 1, {kRange, kSprite, kTrail}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kSlot + slot::kZ, c.z);
        put32(kSlot + slot::kY, 0x00050000);
        put32(kSlot + slot::kOffsetY, 0);
        // 0x80000000 is the lowest signed value, so with it no z can be below the reference and
        // the enemy is drawn.
        put32(kEntry + 32, c.reference);
        g_results[kToZero] = {0x1234};
        go(1);
        // The order matters as well as the set: steering and movement come first, then the drawing
        // calls that vary by case, then the shadow and the hit test.
        std::vector<u32> want{kToZero, kApproach, kMove, kDecay};
        want.insert(want.end(), c.middle.begin(), c.middle.end());
        want.push_back(kShadow);
        want.push_back(kHits);
        EXPECT_EQ(called(), want);
        EXPECT_EQ(phase(), c.phase_after);
        // On entering the hover the target height is set 16.0 beyond the current y: 0x00050000 +
        // 0x00100000 = 0x00150000. Otherwise the field is left at 0.
        EXPECT_EQ(get32(kSlot + slot::kOffsetY), c.phase_after == 3 ? 0x00150000u : 0u);
        // The planted return of the first call has to arrive as the sideways velocity.
        EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0x1234u);
        EXPECT_EQ(g_calls[1].r5, 0x003E0000u);
        EXPECT_EQ(g_calls[1].r6, kHoverApproachSpeeds);
    }
}

// One hover frame weighs the stay timer, the shot and the manoeuvre. A surge needs a vertical
// velocity strictly between -2.0 and -1.0, such as 0xFFFE8000 (-1.5); both end values lead to a
// turn. Bit 0x80 of word70 says a manoeuvre was already made and keeps the enemy hovering.
TEST_F(HoverAttackerTest, HoverChoices) {
    struct Case {
        const char* name;
        u32 window, word70, vy, stay, distance, count;
        u32 phase_after;
        u32 script; // the script started, or 0
    };
    const Case cases[] = {
        {"surge between -2.0 and -1.0", 1, 0x40, 0xFFFE8000, 5, 0, 0, 5, kHoverSurgeScript},
        {"-1.0 exactly turns", 1, 0x40, 0xFFFF0000, 5, 0, 0, 4, kRearLeftScript},
        {"-2.0 exactly turns", 1, 0x40, 0xFFFE0000, 5, 0, 0, 4, kRearLeftScript},
        {"manoeuvre already made", 1, 0xC0, 0xFFFE8000, 5, 0, 0, 3, 0},
        {"fire moment with bit 0: the pose", 0, 0x01, 0, 5, 0x200, 0, 6, kHoverPoseScript},
        {"pose wins over a turn in the same frame", 1, 0x01, 0, 5, 0x200, 0, 6, kHoverPoseScript},
        {"player too near: no shot", 0, 0x01, 0, 5, 0x100, 0, 3, 0},
        {"stay over: exit flight", 0, 0x40, 0, 0, 0, 0, 7, 0},
    };
    // Least distance for a shot. The comparison is strict: a player at 0x200 allows the pose, one
    // at exactly 0x100 does not.
    put32(kDiverFireDistances, 0x100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kSlot + slot::kWord70, c.word70);
        put32(kSlot + slot::kVelocityY, c.vy);
        put32(kSlot + slot::kVelocityX, 0);
        put16(kSlot + 0x7C, c.stay);
        put8(kSlot + slot::kIntervalCounter, c.count);
        put8(kSlot + slot::kIntervalReload, 9);
        put16(kEntry + 0xB0, 0);
        put32(kSlot + slot::kX, 0x00100000);
        place_player(0, 1, 0x00100000, 0, 0);
        // The nearer player is reported as player 0, the one placed at the enemy's own x, so that
        // the tie in the sideways target is what gets tested.
        g_results[kNearer] = {0};
        g_results[kWindow] = {c.window ? 0xFFFFFFFFu : 0};
        g_results[kDistance] = {c.distance};
        go(3);
        EXPECT_EQ(phase(), c.phase_after);
        std::vector<u32> starts;
        for (const Call& k : g_calls)
            if (k.address == kStart) starts.push_back(k.r5);
        if (c.script == 0) {
            // A case with the window result set may log a start without a phase change, so an
            // empty list is demanded just from the others.
            EXPECT_TRUE(starts.empty() || c.window);
        } else {
            // The last start decides. When the pose wins over a turn in the same frame, the turn's
            // script may have been started before it.
            EXPECT_EQ(starts.back(), c.script);
        }
        // The timer drops by one per frame, 5 to 4, and stops at 0 instead of wrapping to 0xFFFF.
        EXPECT_EQ(get16(kSlot + 0x7C), c.stay ? c.stay - 1 : 0u) << "stay timer counted in the tail";
        if (c.phase_after != 7) {
            EXPECT_EQ(get32(kSlot + slot::kOffsetX), 0x00100000u + 0x00200000) << "equal x: target + 32.0";
        }
        // Taking the shot refills the interval counter from its reload value, here 9.
        if (c.phase_after == 6) {
            EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), 9u);
        }
        // The exit flight heads for 512.0 in both axes; x is positive here, hence the positive
        // sideways target.
        if (c.phase_after == 7) {
            EXPECT_EQ(get32(kSlot + slot::kOffsetY), 0x02000000u);
            EXPECT_EQ(get32(kSlot + slot::kOffsetX), 0x02000000u) << "right of the middle";
        }
    }
}

// With the stay at 0 the enemy leaves, and mode 1 lets random numbers pick how. Bit 0 of the first
// number chooses between the exit flight and a second draw, whose bit 1 then chooses climb or turn
// away: {1, 2} climbs, {1, 0} turns away, {0} flies out. Mode 0 draws nothing.
TEST_F(HoverAttackerTest, DepartureChoice) {
    struct Case {
        const char* name;
        u32 mode;
        std::vector<u32> numbers; // what the random stand-in hands out
        u32 x;
        u32 phase_after, target_x;
    };
    const Case cases[] = {
        {"mode 1, odd, bit 1: climb", 1, {1, 2}, 0, 10, 0},
        {"mode 1, odd, no bit 1: turn away", 1, {1, 0}, 0, 8, 0},
        {"mode 1, even: exit flight", 1, {0}, 0x00100000, 7, 0x02000000},
        {"mode 0 at the middle: to -512.0", 0, {}, 0, 7, 0xFE000000},
    };
    put32(0x0608DA98, 0xFF000000);
    put32(0x0608DAA0, 0x01000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static std::deque<u32> numbers;
        numbers.assign(c.numbers.begin(), c.numbers.end());
        stand_in(entry::kRandom, [](SH2Context& k) {
            // An empty queue yields 0 but the draw is still logged, so one draw too many shows up
            // in the size check below.
            k.r[0] = numbers.empty() ? 0 : numbers.front();
            if (!numbers.empty()) numbers.pop_front();
            g_log.random.push_back(k.r[0]);
            rts(k);
        });
        put16(kEntry + 0xB0, c.mode);
        put32(kSlot + slot::kX, c.x);
        put16(kSlot + 0x7C, 0);
        put32(kSlot + slot::kVelocityY, 0);
        go(3);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(g_log.random.size(), c.numbers.size());
        if (c.phase_after == 7) {
            // An x of 16.0 leads to +512.0 and an x of exactly 0 to -512.0 (0xFE000000), so the
            // middle counts as left.
            EXPECT_EQ(get32(kSlot + slot::kOffsetX), c.target_x);
        }
        if (c.phase_after == 10) {
            // The climb starts at -4.0 in 16.16, which is upward motion given to an enemy whose
            // vertical velocity was 0.
            EXPECT_EQ(get32(kSlot + slot::kVelocityY), 0xFFFC0000u);
            EXPECT_EQ(get16(kSlot + slot::kSpeed), 0x400u);
        }
    }
}

// Covers the pose and the ways out. In the pose, bits 0 to 4 of the step result ask for shots:
// 0x21 has bit 0 set, 0x20 has none of them. The end value 0xFFFFFFFF has them all set and still
// fires nothing, so the end has to be tested before the bits.
TEST_F(HoverAttackerTest, PoseAndDepartures) {
    struct Case {
        const char* name;
        u32 phase, step, view, pattern, z, reference;
        u32 phase_after;
        bool shots, tail;
    };
    const Case cases[] = {
        {"pose frame with bits 0-4: shots", 6, 0x21, 0, 0, 0, 0x80000000, 6, true, true},
        {"pose frame without them", 6, 0x20, 0, 0, 0, 0x80000000, 6, false, true},
        {"pose script ends", 6, 0xFFFFFFFF, 0, 0, 0, 0x80000000, 3, false, true},
        {"exit flight out of view", 7, 0, 1, 0, 0, 0x80000000, 11, false, false},
        {"turn away reaches pattern 25", 8, 0, 0, 25, 0, 0x80000000, 9, false, true},
        {"pitched flight below the reference", 9, 0, 0, 0, 0xFF000000, 0xFF000001, 11, false, false},
        {"pitched flight at the reference: trail", 10, 0, 0, 0, 0xFF000000, 0xFF000000, 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kSlot + slot::kPattern, c.pattern);
        put32(kSlot + slot::kZ, c.z);
        put32(kEntry + 32, c.reference);
        // A stay of 4 leaves room to see a countdown: the pose brings it to 3, and the departure
        // phases have to leave it at 4.
        put16(kSlot + 0x7C, 4);
        g_results[kStep] = {c.step};
        g_results[kView] = {c.view};
        go(c.phase);
        EXPECT_EQ(phase(), c.phase_after);
        const std::vector<u32> got = called();
        const auto has = [&](u32 a) { return std::find(got.begin(), got.end(), a) != got.end(); };
        EXPECT_EQ(has(kShots), c.shots);
        // The hit routine stands for the whole frame tail. The two cases that move on to the
        // release skip it, so a departing enemy is not tested again in that frame.
        EXPECT_EQ(has(kHits), c.tail);
        EXPECT_EQ(has(kTrail), c.phase == 10);
        EXPECT_EQ(get16(kSlot + 0x7C), c.phase == 6 ? 3u : 4u) << "only phases 3-6 count the stay";
    }
}

} // namespace
} // namespace enemies_test
