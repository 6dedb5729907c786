// The lock-on homing laser, frame by frame, with the real point rings and
// the movement, homing, hit and drawing callees stood in.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

// Slots are 0xC0 bytes and lock entries 8. The laser, its parent ship and its target sit at
// different indices, so a wrong index shows up as a wrong address.
constexpr u32 kShip = 0x0607B9C0 + 0xC0 * 2;
constexpr u32 kLaser = 0x0607B9C0 + 0xC0 * 41;
constexpr u32 kEnemy = 0x060855C0 + 0xC0 * 5;
constexpr u32 kEntry = 0x060C10AC + 8 * 3;
constexpr u32 kHoming = 0x0601C85C;
constexpr u32 kLockTest = 0x0601C3F0;
constexpr u32 kFlash = 0x0601D484;
constexpr u32 kFirstSegment = 0x0600FE68;
constexpr u32 kJoinedSegment = 0x0601003C;

inline u32 g_segment_answer = 1;
template <u32 A> void segment(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = g_segment_answer ? ctx.r[4] + 24 : 0;
    rts(ctx);
}

// SetUp() leaves a laser in phase 0, ready to launch, with a parent, a lock entry and a target.
// flying() then overwrites it with one already in flight. frame() clears the log and runs one
// step, so call counts refer to a single frame.
class Laser : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        stand_in(kMove, logged<kMove>);
        stand_in(kAxisSteps, logged<kAxisSteps>);
        stand_in(kHitEntry, logged<kHitEntry>);
        stand_in(kDirection, logged<kDirection>);
        stand_in(kHoming, logged<kHoming>);
        stand_in(kLockTest, logged<kLockTest>);
        stand_in(kFlash, logged<kFlash>);
        stand_in(kFirstSegment, segment<kFirstSegment>);
        stand_in(kJoinedSegment, segment<kJoinedSegment>);
        stand_in(kUnsignedRemainder, signed_remainder);
        // What the game's homing step calls when the fourth ship's hook runs it.
        for (u32 a : {kVectorToward, kStepToward, kMoveToward, kToFixed})
            stand_in(a, logged<kVectorToward>);
        g_segment_answer = 1;
        put8(kShip, 0x11);
        put8(kLaser, 1);
        put32(kLaser + object::kParent, kShip);
        put32(kLaser + slot::kEntry, kEntry);
        put16(kLaser + slot::kLaunchIndex, 0x0102);
        put16(kLaser + slot::kShotKind, 1);
        put16(kLaser + slot::kRangeIndex, 5); // the spawner's slot position
        put_point(kLaser + slot::kPosition, 0x00100000, 0x00200000, 0x00300000);
        put8(kEntry, 9);
        put32(kEntry + entry::kTarget, kEnemy);
        put_point(kEnemy + slot::kPosition, 0, 0x01000000, 0);
        put_point(kLaserOffsets + 24, 0x10000, 0x20000, 0x30000);
        // Variant 1 takes the second element of each table: a byte at +1 here and a word at +2 for
        // the start age.
        put8(kLaserStrengths + 1, 0xFE);
        put16(kLaserStartAges + 2, 20);
        for (u32 i = 0; i < 16; i++)
            put16(kLaserRows + 2 * i, 0x100 + i);
        for (u32 i = 0; i < 8; i++)
            put32(kLaserWidths + 4 * i, 0x10000 * (i + 1));
        put32(render_queue::kScreenWidth, 352);
        put32(render_queue::kScreenHeight, 224);
    }
    void TearDown() override {
        // This state lies outside the emulated memory, so it is cleared here to keep locks from
        // reaching the next test.
        std::memset(ostrel_lock_state(), 0, 16);
        WeaponsTest::TearDown();
    }
    void frame() {
        g_calls.clear();
        mark_saved();
        ctx.r[4] = kLaser;
        run(f_0601D4FC);
        expect_saved();
    }
    // A laser in flight on ring 6 holding n points, the newest written last.
    void flying(u32 phase, u32 n, u32 cut = 0) {
        put8(kLaser + object::kPhase, phase);
        put16(kLaser + slot::kCount, 6);
        put8(kTrailInUse + 6, 0xFF);
        for (u32 i = 0; i < 32; i++)
            put_point(trail_point(6, i), 0x10000 * (i + 1), 0, 0);
        put16(kTrailWrite + 12, n % 32);
        put16(kTrailFill + 12, n);
        put16(kLaser + slot::kHitPhase, 8);
        put16(kLaser + slot::kReference, 8);
        put16(kLaser + slot::kCut, cut);
        put32(kLaser + slot::kTarget, kEnemy);
        put16(kLaser + slot::kAge, 30);
    }
};

// With all 32 rings taken the launch gives up at once and frees the laser and its lock entry. The
// release goes by the ring number in the slot, so ring 12 is freed and its neighbour 11 is not.
TEST_F(Laser, launch_without_a_free_ring_ends_the_laser) {
    for (u32 k = 0; k < 32; k++)
        put8(kTrailInUse + k, 0xFF);
    put16(kLaser + slot::kCount, 12); // an earlier use's ring
    frame();
    EXPECT_EQ(get8(kLaser), 0u);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get8(kTrailInUse + 12), 0u);
    EXPECT_EQ(get8(kTrailInUse + 11), 0xFFu);
}

TEST_F(Laser, launch_sets_up_by_variant_and_records_the_launch_point) {
    struct Case {
        bool fourth;
        u32 variant, kind, strength, age;
    };
    // The fourth ship replaces the table values for variant 2 only: a start age of 7, and a
    // strength of 6 or 8 by weapon kind. Its variant 1 still reads 0xFE and 20 from the tables.
    for (const Case c : {Case{false, 1, 0, 0xFE, 20}, Case{true, 1, 1, 0xFE, 20}, Case{true, 2, 1, 6, 7},
                         Case{true, 2, 0, 8, 7}}) {
        std::memset(g_wram_h + (kTrailInUse & 0xFFFFF), 0, 32);
        // With ring 0 taken the search must settle on ring 1, which the checks below use.
        put8(kTrailInUse, 0xFF);
        put8(kLaser + object::kPhase, 0);
        put16(kLaser + slot::kShotKind, c.variant);
        put16(kLaser + slot::kPlayer, 1);
        put16(kWeaponKind + 2, c.kind);
        roster::fourth[0] = c.fourth;
        frame();
        EXPECT_EQ(get8(kLaser + object::kPhase), 1u);
        EXPECT_EQ(get16(kLaser + slot::kCount), 1u);
        EXPECT_EQ(get8(kLaser + slot::kHitStrength), c.strength) << c.fourth << c.variant;
        EXPECT_EQ(get16(kLaser + slot::kAge), c.age);
        EXPECT_EQ(get16(kLaser + slot::kHitPhase), 8u);
        EXPECT_EQ(get16(kLaser + slot::kReference), 8u);
        EXPECT_EQ(get8(kLaser + slot::kHitClass), 0x37u);
        EXPECT_EQ(get16(kLaser + slot::kColour), 48u);
        EXPECT_EQ(get32(kLaser + slot::kTarget), kEnemy);
        if (!c.fourth || c.variant != 2) {
            // The parent's offset is added to the position: 0x00200000 + 0x20000. The ring,
            // checked below, gets the point without it.
            EXPECT_EQ(get32(kLaser + slot::kSaved + 4), 0x00220000u);
        }
        EXPECT_EQ(get32(trail_point(1, 0)), 0x00100000u); // the launch point
        EXPECT_EQ(get16(kTrailWrite + 2), 1u);
        EXPECT_TRUE(g_calls.empty()); // nothing drawn, no hit entry
    }
}

TEST_F(Laser, homing_frame_counts_hits_and_registers_near_hits) {
    struct Case {
        u32 distance, budget, mark;
        u32 budget_after;
        bool hit_entry;
    };
    // A hit entry needs a distance below 16 and budget left after this frame's hit. A non-zero
    // report costs one: 8 becomes 7 and still registers, 1 becomes 0 and does not, and 0 stays 0
    // instead of wrapping.
    for (const Case c : {Case{15, 8, 0, 8, true}, Case{16, 8, 0, 8, false}, Case{0x44DE, 8, 0, 8, false},
                         Case{3, 8, 0x21, 7, true}, Case{3, 1, 0x21, 0, false}, Case{3, 0, 0x21, 0, false}}) {
        flying(1, 10);
        put16(kLaser + slot::kHitPhase, c.budget);
        put16(kLaser + slot::kReference, c.budget);
        put8(kLaser + slot::kHitReport, c.mark);
        g_answers[kHoming] = c.distance;
        frame();
        EXPECT_EQ(calls_to(kHoming), 1u);
        // Call 0 is the lock test, which has to come before homing because a lost lock skips it.
        EXPECT_EQ(g_calls[1].address, kHoming); // after the lock test
        EXPECT_EQ(g_calls[1].r4, kLaser);
        EXPECT_EQ(g_calls[1].r5, kEnemy);
        EXPECT_EQ(get16(kLaser + slot::kRangeIndex), c.distance);
        EXPECT_EQ(get16(kLaser + slot::kHitPhase), c.budget_after) << c.distance << " " << c.budget;
        EXPECT_EQ(get8(kLaser + slot::kHitReport), 0u);
        EXPECT_EQ(calls_to(kHitEntry), c.hit_entry ? 1u : 0u) << c.distance << " " << c.budget;
        EXPECT_EQ(get16(kTrailFill + 12), 11u); // position recorded
        EXPECT_EQ(get8(kLaser), 1u);
    }
}

// The usual ships lose the lock when the lock test answers 0xFFFFFFFF. The fourth ship also loses
// it once the target's y reaches 0x01800000; one unit less keeps it.
TEST_F(Laser, a_lost_lock_coasts_in_the_same_frame) {
    struct Case {
        bool fourth;
        u32 test, target_y;
        bool lost;
    };
    for (const Case c : {Case{false, 0xFFFFFFFF, 0, true}, Case{false, 0, 0x01800000, false},
                         Case{true, 0, 0x01800000, true}, Case{true, 0, 0x017FFFFF, false}}) {
        flying(1, 10);
        put16(kLaser + slot::kShotKind, 2);
        // A lost lock clears the entry byte and the pointer to it, so both are set again for each
        // case.
        put8(kEntry, 9);
        put32(kLaser + slot::kEntry, kEntry);
        put32(kEnemy + slot::kPosition + 4, c.target_y);
        roster::fourth[1] = c.fourth;
        g_answers[kLockTest] = c.test;
        g_answers[kHoming] = 100;
        frame();
        // The fourth ship's hook runs the game's homing step itself.
        if (!c.fourth) {
            EXPECT_EQ(calls_to(kHoming), c.lost ? 0u : 1u) << c.target_y;
        }
        EXPECT_EQ(get8(kLaser + object::kPhase), c.lost ? 3u : 1u);
        if (c.lost) {
            EXPECT_EQ(calls_to(kAxisSteps), 1u);
            // Losing the lock lowers kHitPhase from 8 to 7. It then differs from kReference, and
            // that starts the burn-out in the same frame.
            EXPECT_EQ(get16(kLaser + slot::kHitPhase), 7u);
            EXPECT_EQ(get8(kEntry), 0u);
            EXPECT_EQ(get32(kLaser + slot::kEntry), 0u);
            EXPECT_EQ(get16(kLaser + slot::kAge), 31u);
            // The ring held 10 points, so this frame writes slot 10, and it writes an absent point
            // rather than the position.
            EXPECT_EQ(get32(trail_point(6, 10)), kAbsentX);
            EXPECT_EQ(get16(kLaser + slot::kCut), 2u); // burning out from this frame on
        }
    }
    // A lock byte already 0 keeps the entry pointer; coasting on absent
    // points only ends the laser.
    flying(2, 1);
    put8(kEntry, 0);
    put32(kLaser + slot::kEntry, kEntry);
    put32(trail_point(6, 0), kAbsentX);
    frame();
    EXPECT_EQ(get32(kLaser + slot::kEntry), kEntry);
    EXPECT_EQ(get8(kLaser), 0u);
    EXPECT_EQ(get8(kTrailInUse + 6), 0u);
}

TEST_F(Laser, beam_segments_by_visible_points) {
    struct Case {
        u32 n, cut, first, joined;
    };
    for (const Case c : {Case{3, 0, 1, 0}, Case{4, 2, 1, 0}, Case{6, 0, 1, 1}, Case{7, 0, 1, 1}, Case{8, 0, 1, 1},
                         Case{15, 0, 1, 2}, Case{32, 0, 1, 7}, Case{32, 3, 1, 6}}) {
        flying(4, c.n); // a phase of 4 runs the common tail only
        put16(kLaser + slot::kReference, c.cut == 0 ? 8 : 7);
        // A burning frame adds 2 to the cut before it draws, so the case's cut is stored less 2.
        // For {4, 2} the stored 0 becomes 2, which leaves two of four points and a single segment.
        put16(kLaser + slot::kCut, c.cut == 0 ? 0 : c.cut - 2);
        frame();
        EXPECT_EQ(calls_to(kFirstSegment), c.first) << c.n << " " << c.cut;
        EXPECT_EQ(calls_to(kJoinedSegment), c.joined) << c.n << " " << c.cut;
        // Entry 8 of the row table, the first of the second group of eight.
        EXPECT_EQ(get16(kLaser + slot::kColour), 0x108u); // variant 1's row
        EXPECT_EQ(calls_to(kHoming), 0u);
    }
    // At 32 points the eighth segment ends 31 entries back.
    flying(4, 32);
    frame();
    // Entries are counted back from the write index, here 0 after the wrap: 31 back is slot 1.
    EXPECT_EQ(g_calls.back().r6, trail_point(6, (32 - 31) % 32));
}

// The ring has 8 points and a cut of 4. The first frame raises it to 6 and the laser lives on; the
// second reaches 8, nothing is left to draw, and laser, entry and ring are released together.
TEST_F(Laser, burn_out_eats_the_ring_and_ends_the_laser) {
    flying(4, 8, 4);
    put16(kLaser + slot::kReference, 7);
    put16(kTailPatterns + 16, 0x55); // a flash word, unused once burning
    frame();
    EXPECT_EQ(get8(kLaser), 1u);
    EXPECT_EQ(get16(kLaser + slot::kCut), 6u);
    EXPECT_EQ(get16(render_queue::kPartPoolCount), 1u);    // the burn sprite
    EXPECT_EQ(calls_to(kFlash), 0u);
    frame();
    EXPECT_EQ(get8(kLaser), 0u);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get8(kTrailInUse + 6), 0u);
}

} // namespace
} // namespace stv_test
