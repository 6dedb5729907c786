// The core part: its parent check, set-up, waiting, volleys on the firing
// command, the damage step at half, destruction by shots or by command, and
// the wreck's fragments with their draws.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

// The core part and its parent. The part reads its parent's phase, stage and angles directly, and
// it also writes the parent's phase when it is destroyed.
constexpr u32 kParent = slot_at(231), kSlot = slot_at(240);
constexpr u32 kCoreFire = 0x060EB366, kCycle = 0x060EB368, kRank = 0x0608DBA4;
constexpr u32 kAppeared = 0x060CC264, kDestroyed = 0x060CC268, kGameFlags = 0x060BD9A0;
constexpr u32 kIntervals = 0x060E5A20, kOffsets = 0x060E6110, kDirLow = 0x060E6134, kDirHigh = 0x060E6146;
constexpr u32 kVolleyList = 0x060E7EE0;
constexpr u32 kPlace = 0x06014082, kHit = 0x06024A90, kSoftHit = 0x0602535C, kVolley = 0x0602F07E,
              kDamageList = 0x0602ECDE, kScore = 0x06026F26, kFragment = 0x0602826E, kQueue = 0x0600ECAA,
              kRotate = 0x06013B36;

// Each test can start in any phase, because SetUp leaves a valid part and parent pair and the
// phase helper writes the byte at +2.
class CorePart : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kPlace, kHit, kSoftHit, kVolley, kDamageList, kScore, kFragment, kQueue, kRotate>();
        put8(kParent, 127);
        put8(kSlot, 126);
        put32(kSlot + 8, kParent);
        // The part remembers its parent's type byte here. The parent still counts as the same
        // object only while its first byte matches, so both hold 127.
        put8(kSlot + 0x99, 127);
        put32(kRank, 0);
    }
    // Calls are not cleared here, so counts run on over several frames unless a test empties
    // g_calls itself.
    void frame() { routine(p_arcade_3::f_060E2C28, kSlot); }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
};

// The parent check comes before the phase is looked at. Even in phase 0 the set-up does not run,
// so the appeared count must stay at 5.
TEST_F(CorePart, a_changed_parent_frees_the_slot_and_does_nothing_else) {
    for (u32 p : {0u, 1u, 3u, 4u}) {
        SCOPED_TRACE(p);
        SetUp();
        phase(p);
        put8(kParent, 0);
        put32(kAppeared, 5);
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(phase(), p);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kAppeared), 5u);
    }
}

TEST_F(CorePart, set_up_counts_the_enemy_and_does_not_draw) {
    put8(kSlot, 1);
    // The first countdown comes from the first byte of the interval table, as stage and rank are
    // both 0 here.
    put8(kIntervals, 33);
    put32(kAppeared, 5);
    frame();
    EXPECT_EQ(get8(kSlot), 126u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get32(kAppeared), 6u);
    EXPECT_EQ(get16(kSlot + 20), 2u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x40u);
    EXPECT_EQ(get16(kSlot + 88), 0x3A00u);
    EXPECT_EQ(get8(kSlot + 0x96), 33u);
    EXPECT_EQ(count(kQueue), 0u);
    EXPECT_EQ(count(kPlace), 0u);
}

// In this phase the part copies the parent's two angles and adds 20 in 16.16 to the height, so
// 0x00010000 becomes 0x00150000. The placing routine is recorded and changes nothing, which leaves
// just that addition to be seen.
TEST_F(CorePart, waiting_follows_the_parent_and_starts_firing_at_its_phase_2) {
    phase(1);
    put16(kParent + 48, 0x1111);
    put16(kParent + 50, 0x2222);
    put32(kSlot + 60, 0x00010000);
    frame();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 92), 0x1111u);
    EXPECT_EQ(get16(kSlot + 94), 0x2222u);
    EXPECT_EQ(get32(kSlot + 60), 0x00150000u);
    EXPECT_EQ(count(kSoftHit), 1u);
    EXPECT_EQ(g_calls.back().at, kQueue);
    put8(kParent + 2, 2);
    // A command of 1 would destroy the part in phases 2, 3 and 5, so going on to phase 3 shows
    // that the command was not read.
    put16(kCoreFire, 1); // phase 1 does not look at the command
    frame();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(count(kHit), 0u);
}

// Reaching 0 and firing are separate frames: a countdown of 1 drops to 0 without a shot, and the
// next frame under a negative command fires and reloads. Under a command of 0 even a countdown of
// 0 stays as it is.
TEST_F(CorePart, firing_counts_only_under_a_negative_command_and_reloads_by_command) {
    struct Case {
        u16 fire;
        u32 countdown, after, volleys;
    } cases[] = {
        {0, 0, 0, 0},       // hold: no countdown
        {0xFFFF, 1, 0, 0},  // counting
        {0xFFFF, 0, 44, 1}, // table row of the fight stage 1, rank column 0
        {0xFFFE, 0, 20, 1}, // quick fire: interp(20, 10) at rank 0
        {0x8000, 0, 44, 1}, // another negative value: the table row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fire);
        SetUp();
        phase(3);
        put16(kParent + 116, 1);
        // Rows are eight bytes long, so stage 1 at rank 0 reads the byte at +8.
        put8(kIntervals + 8, 44);
        put16(kCoreFire, c.fire);
        put8(kSlot + 0x96, c.countdown);
        frame();
        EXPECT_EQ(count(kVolley), c.volleys);
        EXPECT_EQ(get8(kSlot + 0x96), c.after);
        EXPECT_EQ(count(kHit), 1u) << "hits are taken whether or not it fires";
        EXPECT_EQ(phase(), 3u);
    }
}

// At rank 0 the directions come from the first table alone, with 0x100 set: entry 2 holds 0x132
// and the 0x70 of the second table leaves no trace. The parent's angle is not mixed into the
// entries but passed in r6 for the whole volley.
TEST_F(CorePart, a_volley_rewrites_the_nine_entries_from_offsets_and_directions) {
    phase(3);
    put16(kParent + 50, 0x4000);
    put16(kCoreFire, 0xFFFF);
    for (u32 i = 0; i < 9; i++) {
        put16(kOffsets + 4 * i, 10 + i);
        put16(kOffsets + 4 * i + 2, 20 + i);
        put16(kDirLow + 2 * i, 0x30 + i);
        put16(kDirHigh + 2 * i, 0x70);
    }
    frame();
    for (u32 i = 0; i < 9; i++) {
        EXPECT_EQ(get16(kVolleyList + 16 * i + 4), 10 + i) << "rotation stood in";
        EXPECT_EQ(get16(kVolleyList + 16 * i + 10), 0x130 + i);
    }
    EXPECT_EQ(count(kRotate), 9u);
    for (const Call& c : g_calls)
        if (c.at == kVolley) {
            EXPECT_EQ(c.r4, kSlot);
            EXPECT_EQ(c.r5, kVolleyList);
            EXPECT_EQ(c.r6, 0x4000u);
            EXPECT_EQ(c.r7, 0x100u);
        }
}

// Half is rounded down and the points must be below it: with 99 the limit is 49, so 49 changes
// nothing and 48 does. The step moves the pattern from 2 to 3, and that pattern is what stops it
// from happening again.
TEST_F(CorePart, damage_step_comes_once_below_half) {
    struct Case {
        u16 full, points;
        bool damaged;
    } cases[] = {{100, 50, false}, {100, 49, true}, {99, 49, false}, {99, 48, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.full << " " << c.points);
        SetUp();
        phase(3);
        put16(kSlot + 20, 2);
        put16(kSlot + 0x94, c.full);
        put16(kSlot + 0x92, c.points);
        put16(kCycle, 0);
        frame();
        EXPECT_EQ(get16(kSlot + 20), c.damaged ? 3u : 2u);
        EXPECT_EQ(count(kDamageList), c.damaged ? 1u : 0u);
        EXPECT_EQ(get16(kCycle), c.damaged ? 1u : 0u);
        if (c.damaged) {
            frame();
            EXPECT_EQ(count(kDamageList), 1u) << "only once";
        }
    }
    // The part still has 48 of 99 points, so putting the pattern back makes the step due again. A
    // cycle that is already 2 must not be set back to 1.
    put16(kSlot + 20, 2);
    put16(kCycle, 2);
    frame();
    EXPECT_EQ(get16(kCycle), 2u);
}

// A negative hit result and a command of 1 lead to the same end. The command counts in phases 2, 3
// and 5, but not while waiting in phase 1 or once the wreck exists in phase 4, which keeps the
// score and the destroyed count from being given twice.
TEST_F(CorePart, destruction_by_shots_or_command_scores_and_ends_the_fight) {
    struct Case {
        u32 hit;
        u16 fire;
        u32 phase;
        bool destroyed;
    } cases[] = {{0xFFFFFFFF, 0, 3, true}, {0, 1, 3, true},  {0, 1, 5, true}, {0, 1, 2, true},
                 {1, 0, 3, false},         {0, 1, 1, false}, {0, 1, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hit << " " << c.fire << " " << c.phase);
        SetUp();
        phase(c.phase);
        put8(kParent + 2, 14);
        put16(kSlot + 20, 2);
        put16(kSlot + 0x94, 100);
        put16(kSlot + 0x92, 10); // below half as well: destruction wins
        put8(kSlot + 0x96, 5);
        put16(kCoreFire, c.fire);
        put16(kCycle, 0);
        put32(kDestroyed, 7);
        put16(kGameFlags, 0);
        put8(kSlot + 0x90, 0x21);
        g_answers[kHit] = c.hit;
        frame();
        EXPECT_EQ(phase(), c.destroyed ? 4u : c.phase == 1 ? 1u : c.phase);
        // Destruction also puts the parent into phase 13. Starting it at 14 makes that write
        // visible and shows that it is left alone otherwise.
        EXPECT_EQ(get8(kParent + 2), c.destroyed ? 13u : 14u);
        EXPECT_EQ(get32(kDestroyed), c.destroyed ? 8u : 7u);
        EXPECT_EQ(get16(kGameFlags), c.destroyed ? 0x20u : 0u);
        EXPECT_EQ(count(kScore), c.destroyed ? 1u : 0u);
        if (c.destroyed) {
            EXPECT_EQ(get8(kSlot + 0x90), 0u);
            EXPECT_EQ(get16(kSlot + 20), 3u);
            EXPECT_EQ(count(kDamageList), 0u);
            EXPECT_EQ(get16(kCycle), 0u);
            for (const Call& k : g_calls)
                if (k.at == kScore) { EXPECT_EQ(k.r5, 100000u); }
        }
    }
}

// The first draw picks the fragment's handler: 0 keeps the one it came with, 1 and 2 replace it,
// and 7 ends up like 2. The handler used for 2 also needs the fragment at rest, so its rate is
// cleared. The second draw gives the next countdown from its low bit, 3 giving 1.
TEST_F(CorePart, wreck_throws_fragments_with_their_handler_draws) {
    struct Case {
        u32 choice;
        u32 handler;
        bool still;
    } cases[] = {
        {0, 0x11111111, false}, {1, 0x0602D3BC, false}, {2, 0x06028FEC, true}, {7, 0x06028FEC, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        SetUp();
        phase(4);
        put8(kSlot + 0x96, 0);
        put8(kSlot + 0x97, 4);
        const u32 f = slot_at(330);
        g_answers[kFragment] = f;
        put32(f + 4, 0x11111111);
        put32(f + 64, 0x5555);
        g_randoms = {c.choice, 3};
        frame();
        EXPECT_EQ(get32(f + 4), c.handler);
        EXPECT_EQ(get32(f + 64), c.still ? 0u : 0x5555u);
        EXPECT_EQ(get8(kSlot + 0x96), 1u);
        EXPECT_EQ(get8(kSlot + 0x97), 5u);
        EXPECT_EQ(count(kRandom), 2u);
        EXPECT_EQ(count(kSoftHit), 1u);
    }
    // The wreck of the last row is used again. With no fragment the handler draw is skipped, so
    // the single value 2 goes to the countdown and gives 0; drawing in another order would shift
    // every later random value.
    g_answers[kFragment] = 0;
    g_randoms = {2};
    put8(kSlot + 0x96, 0);
    g_calls.clear();
    frame();
    EXPECT_EQ(count(kRandom), 1u) << "no fragment: only the countdown's draw";
    EXPECT_EQ(get8(kSlot + 0x96), 0u);
    g_calls.clear();
    frame();
    EXPECT_EQ(count(kFragment), 1u) << "a countdown of 0 throws in the next frame";
}

} // namespace
