// The opening gun: parent check, set-up, opening on command, counted and
// open-ended volleys, closing, destruction with and without score, and the
// burst that ends in the explosion object.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

// Runs the gun's per-frame routine, f_060E289A, on one slot and judges it by the slot's fields and
// the recorded calls. The phase byte at slot + 2 decides what a frame does, while the owner
// supplies a command word at + 122 and its own phase at + 2. A test sets the phase, the command
// and the answers, then runs frames. frame() empties the call list first, so a count covers one
// frame and volleys over several frames must be added up.
constexpr u32 kOwner = slot_at(231), kParent = slot_at(232), kSlot = slot_at(241);
constexpr u32 kMuzzles = 0x060E641C, kDirections = 0x060E643C, kShots = 0x060E807C;
constexpr u32 kPlace = 0x06013D98, kScriptStart = 0x060141CC, kScriptStep = 0x0601417A,
              kInterval = 0x0602824C, kAim = 0x06027DC8, kRotate = 0x06013B36, kShotList = 0x0602EBDC,
              kHit = 0x06024826, kScore = 0x06026F26, kFragment = 0x0602826E, kGroup = 0x0602EABA,
              kActivate = 0x06005F68, kDraw = 0x0600ED1C, kPartSetUp = 0x060E210C, kIntervalPick = 0x06027B8A;

class OpeningGun : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kPlace, kScriptStart, kScriptStep, kInterval, kAim, kRotate, kShotList, kHit, kScore,
               kFragment, kGroup, kActivate, kDraw, kPartSetUp>();
        put8(kSlot, 125);
        put32(kSlot + 8, kParent);
        put32(kSlot + 0x84, kOwner);
        put8(kOwner + 2, 4);
    }
    void frame() {
        g_calls.clear();
        routine(p_arcade_3::f_060E289A, kSlot);
    }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    void command(u32 v) { put16(kOwner + 122, v); }
    // Gives 0 for an empty list, because back() on an empty vector is undefined and 0 matches no
    // routine listed here.
    u32 last() const { return g_calls.empty() ? 0 : g_calls.back().at; }
};

TEST_F(OpeningGun, a_lost_parent_frees_the_slot_in_any_phase) {
    for (u32 p : {0u, 1u, 4u, 7u}) {
        SCOPED_TRACE(p);
        // SetUp empties g_answers and rewrites the slot's links, so the phase and the answers have
        // to be set after it.
        SetUp();
        phase(p);
        g_answers[kPlace] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(g_calls.size(), 1u);
    }
}

TEST_F(OpeningGun, set_up_only_then_drawn_shut_and_out_of_reach) {
    // Starts from kind 1 so that the 125 checked below must have been written by the routine.
    put8(kSlot, 1);
    frame();
    EXPECT_EQ(get8(kSlot), 125u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 20), 4u);
    EXPECT_EQ(get16(kSlot + 0x8E), 13u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x1000u);
    EXPECT_EQ(count(kPartSetUp), 1u);
    for (const Call& c : g_calls)
        if (c.at == kPartSetUp) { EXPECT_EQ(c.r5, kParent); }
    EXPECT_EQ(count(kDraw), 0u);
    put8(kOwner + 2, 14);
    frame();
    EXPECT_EQ(phase(), 1u) << "phase 1 does not see the owner's escape";
    EXPECT_EQ(count(kHit), 0u);
    EXPECT_EQ(last(), kDraw);
    EXPECT_EQ(g_calls.back().r4, kParent + 16);
    EXPECT_EQ(g_calls.back().r5, kSlot + 16);
}

TEST_F(OpeningGun, command_opens_it_and_the_end_of_the_opening_picks_the_firing) {
    struct Case {
        u16 command;
        // The command's sign chooses: 0 goes straight to phase 6 with no interval picked, 2 to the
        // counted phase 5, and 0xFFFF, negative as a signed word, to the open-ended phase 4.
        u32 phase, flags;
        bool interval;
    } cases[] = {{0, 6, 0x20, false}, {2, 5, 0x20, true}, {0xFFFF, 4, 0x20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        record<kIntervalPick>();
        phase(1);
        command(1);
        frame();
        EXPECT_EQ(phase(), 3u);
        command(c.command);
        // An answer with the top bit set ends the opening script in this frame.
        g_answers[kScriptStep] = 0x80000000;
        frame();
        EXPECT_EQ(phase(), c.phase);
        EXPECT_EQ(get8(kSlot + 0x90), c.flags);
        EXPECT_EQ(count(kInterval), 0u);
        EXPECT_EQ(count(kIntervalPick), c.interval ? 1u : 0u);
        EXPECT_EQ(count(kHit), 1u);
    }
}

TEST_F(OpeningGun, a_command_of_two_gives_three_volleys_whatever_the_owner_does_then) {
    phase(5);
    put16(kSlot + 122, 2);
    // The word at + 124 selects the table entries: 6 takes muzzle 6 (0x16, 0x26) and direction 0,
    // the next volley at 7 takes direction 1, and three volleys leave it at 9.
    put16(kSlot + 124, 6);
    for (u32 i = 0; i < 8; i++) {
        put16(kMuzzles + 4 * i, 0x10 + i);
        put16(kMuzzles + 4 * i + 2, 0x20 + i);
    }
    put16(kDirections, 0x111);
    put16(kDirections + 2, 0x222);
    // The owner's command is already 0, yet the stored 2 still yields 2 + 1 = 3 volleys, so phase
    // 5 does not depend on it.
    command(0);
    u32 volleys = 0;
    for (int k = 0; k < 3; k++) {
        frame();
        volleys += count(kShotList);
        if (k == 0) {
            EXPECT_EQ(get16(kShots + 4), 0x16u);
            EXPECT_EQ(get16(kShots + 6), 0x26u);
            EXPECT_EQ(get16(kShots + 10), 0x111u);
        }
        if (k == 1) { EXPECT_EQ(get16(kShots + 10), 0x222u); }
    }
    EXPECT_EQ(volleys, 3u);
    EXPECT_EQ(phase(), 6u);
    EXPECT_EQ(get16(kSlot + 124), 9u);
    // An interval answer of -1 holds the fire and 0 lets a volley go; the frames above relied on
    // the default 0.
    g_answers[kInterval] = 0xFFFFFFFF;
    phase(4);
    command(0xFFFF);
    frame();
    EXPECT_EQ(count(kShotList), 0u) << "the interval still runs";
    g_answers[kInterval] = 0;
    frame();
    EXPECT_EQ(phase(), 4u) << "a negative command fires on";
    command(0);
    frame();
    EXPECT_EQ(phase(), 6u);
}

TEST_F(OpeningGun, destruction_scores_only_when_shot_down) {
    // Rows in order: shot down; removed by the owner's phase 14 in phases 4 and 2, without score;
    // hit but surviving; and phase 1, which ignores both causes.
    struct Case {
        u32 phase, hit;
        u8 owner_phase;
        u16 points;
        bool destroyed, scored;
    } cases[] = {{6, 0xFFFFFFFF, 4, 0, true, true},
                 {4, 0, 14, 5, true, false},
                 {2, 0, 14, 5, true, false},
                 {8, 1, 4, 5, false, false},
                 {1, 0xFFFFFFFF, 14, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SetUp();
        phase(c.phase);
        put8(kOwner + 2, c.owner_phase);
        // Destruction sets bit 0x40 and keeps the bits already there: 0x03 becomes 0x43.
        put16(kOwner + 118, 0x0003);
        put16(kSlot + 0x92, c.points);
        put16(kSlot + 102, 0x0321);
        g_answers[kHit] = c.hit;
        g_answers[kInterval] = 0xFFFFFFFF;
        g_answers[kScriptStep] = 0;
        frame();
        EXPECT_EQ(phase(), c.destroyed ? 7u : c.phase);
        EXPECT_EQ(get16(kOwner + 118), c.destroyed ? 0x43u : 0x03u);
        EXPECT_EQ(count(kScore), c.scored ? 1u : 0u);
        if (c.destroyed) {
            EXPECT_EQ(get16(kSlot + 126), 90u);
            EXPECT_EQ(get16(kSlot + 24), 0x0321u);
        }
        EXPECT_EQ(last(), kDraw);
    }
}

TEST_F(OpeningGun, the_burst_throws_fragments_for_90_frames_then_becomes_an_explosion) {
    phase(7);
    put16(kSlot + 126, 90);
    put16(kSlot + 128, 0);
    g_answers[kFragment] = slot_at(330);
    put32(slot_at(330) + 68, 0x1234);
    u32 fragments = 0;
    for (int k = 0; k < 90; k++) {
        // Refilled each frame. The wait of 1 is used up in the frame after a throw, so fragments
        // come in frames 0, 2, up to 88: 45 in all.
        g_randoms = {1};
        frame();
        fragments += count(kFragment);
        EXPECT_EQ(last(), kDraw) << k;
    }
    EXPECT_EQ(fragments, 45u) << "a wait of 1 after every fragment";
    EXPECT_EQ(get32(slot_at(330) + 68), 0u);
    // The 91st frame hands the slot over to the routine at 0x06028FEC, so the gun itself must not
    // draw any more.
    frame();
    EXPECT_EQ(count(kGroup), 1u);
    EXPECT_EQ(last(), kActivate);
    EXPECT_EQ(g_calls.back().r4, 0x06028FECu);
    EXPECT_EQ(g_calls.back().r5, kSlot);
    EXPECT_EQ(count(kDraw), 0u);
}

} // namespace
