// The pop-up turret: hidden until an order, its emergence and sweeps, the
// aim direction's pattern and shot, turning home and retracting, and its two
// ends (destroyed, ordered off) handing the slot to the wreck.
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

// Puts the handler f_060E1364 into a chosen phase for one frame and checks what it writes and
// calls. Two turrets share the signal bytes, so bit 0 of the halfword at +112 selects a state byte
// and an order byte, and the tests read and write them through state() and give_order(). Answers
// steer the path: -1 means still turning from kTurn, not yet time from kFireTimer, finished from
// kStep and destroyed from kHit. Nearly all paths begin with the parent check; surviving visible
// frames finish with the draw.
constexpr u32 kSlot = slot_at(220);
constexpr u32 kSignals = 0x060F1358, kDirection = 0x060F138E, kProgress = 0x0608DBA4;
constexpr u32 kParent = 0x06013AA2, kDefaults = 0x060E08D2, kHitPoints = 0x06027B5C, kScript = 0x060141CC;
constexpr u32 kReloads = 0x06027B8A, kStep = 0x0601417A, kTarget = 0x060E1334, kTurn = 0x06028038;
constexpr u32 kFireTimer = 0x0602824C, kSpawn = 0x0602F07E, kHit = 0x06024826, kPoints = 0x06026F26;
constexpr u32 kHandOver = 0x06005F68, kDraw = 0x0600E8B8;
constexpr u32 kShotList = 0x060EEBAC, kMuzzles = 0x060EBC22, kTurnSteps = 0x060EBEB0, kDeaths = 0x060EEC14;

u32 g_pushed;
void spawn_stand_in(SH2Context& ctx) {
    g_pushed = get32(ctx.r[15]);
    recorder<kSpawn>(ctx);
}

class Popup : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kParent, kDefaults, kHitPoints, kScript, kReloads, kStep, kTarget, kTurn, kFireTimer, kHit, kPoints,
               kHandOver, kDraw>();
        stand_in(kSpawn, spawn_stand_in);
        // Holds fire by default, so a shot appears only in the test that sets this answer to 0.
        g_answers[kFireTimer] = 0xFFFFFFFF;
        put8(kSlot, 1);
        put16(kSlot + 112, 0x0F00); // index 0
        // Progress selects the turn step in steps of 32: 0x60 / 32 = 3, and halfword 3 is at byte
        // 6 of kTurnSteps, where 0x0123 is placed below.
        put32(kProgress, 0x60);
        put16(kTurnSteps + 6, 0x0123);
        put32(kDeaths, 0x060F3000);
        put32(kDeaths + 4, 0x060F3100);
    }
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E1364, kSlot);
    }
    // The signals lie in pairs, state then order, two bytes to a turret. Index 0 uses bytes 0 and
    // 1, index 1 uses bytes 2 and 3.
    u32 state() const { return get8(kSignals + 2 * (get16(kSlot + 112) & 1)); }
    void give_order(u32 o) { put8(kSignals + 2 * (get16(kSlot + 112) & 1) + 1, o); }
};

TEST_F(Popup, a_gone_parent_frees_the_slot_and_nothing_else) {
    // The parent check precedes the phase, so the slot is freed while its phase and the state
    // signal keep their old values.
    g_answers[kParent] = 0xFFFFFFFF;
    put8(kSignals, 1);
    frame(4);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kParent}));
    EXPECT_EQ(g_calls[0].r4, kSlot);
}

TEST_F(Popup, set_up_stays_hidden_without_an_order) {
    put16(kSlot + 20, 7);
    frame(0);
    EXPECT_EQ(get8(kSlot), 118u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 20), 0u);
    EXPECT_EQ(get8(kSlot + 145), 2u);
    EXPECT_EQ(get16(kSlot + 142), 4u);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kDefaults, kHitPoints})) << "neither drawn nor hit-tested";
    EXPECT_EQ(g_calls[1].r4, kSlot + 16);
    EXPECT_EQ(g_calls[2].r5, 0x060EC944u);
}

TEST_F(Popup, emergence_by_pattern_and_index) {
    // The order byte is sign-extended. Swings are that value plus the index and sweeps are half of
    // it, rounded down: 4 with index 1 gives 5 and 2, while 0x80 becomes -128 and gives -127 and
    // -64. Adding the index gives the two turrets opposite parity under the same order, and the
    // swing target takes its side from that parity.
    struct Case {
        u32 index, pattern, swings, sweeps;
    } cases[] = {{0, 1, 1, 0}, {1, 4, 5, 2}, {0, 0x7F, 0x7F, 0x3F}, {1, 0x80, 0xFF81, 0xFFC0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        SetUp();
        put16(kSlot + 112, c.index);
        give_order(c.pattern);
        put16(kDirection, 0x9876);
        frame(1);
        EXPECT_EQ(get16(kSlot + 114), c.swings);
        EXPECT_EQ(get16(kSlot + 116), c.sweeps);
        EXPECT_EQ(get16(kSlot + 118), 0x9876u);
        EXPECT_EQ(get16(kSlot + 120), 0x0123u);
        EXPECT_EQ(state(), 1u);
        EXPECT_EQ(get8(kSlot + 2), 2u);
        // The script is started and stepped in one frame. There is no hit step yet, as the turret
        // can be hit only after it has emerged.
        EXPECT_EQ(order(), (std::vector<u32>{kParent, kScript, kReloads, kStep, kDraw}));
        EXPECT_EQ(g_calls[1].r5, 0x060EB524u);
        EXPECT_EQ(g_calls[2].r5, 0x060EBEA8u);
        EXPECT_EQ(g_calls.back().r4, kSlot + 16);
        EXPECT_EQ(g_calls.back().r5, 0xFFEC0000u);
        EXPECT_EQ(g_calls.back().pr, kReturn) << "the draw is the tail call";
        TearDown();
    }
}

TEST_F(Popup, emerged_it_becomes_a_target_and_takes_its_first_target) {
    // Only the sign bit is set, which is enough to report the end of the script.
    g_answers[kStep] = 0x80000000;
    frame(2);
    EXPECT_EQ(get8(kSlot + 144), 0x20u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kStep, kTarget, kDraw}));
}

TEST_F(Popup, hit_step_pattern_by_aim_direction) {
    // The circle is cut into 32 directions of 0x800, each centred on its angle, and the pattern is
    // 141 plus the direction. 0x03FF + 0x400 = 0x7FF is still direction 0, but 0x0400 reaches
    // 0x800 and gives 142. 0xFBFF + 0x400 = 0xFFFF gives 31, so 172, and 0xFC00 wraps round to 0.
    struct Case {
        u32 angle, pattern;
    } cases[] = {{0xFC00, 141}, {0x03FF, 141}, {0x0400, 142}, {0xF000, 171}, {0xFBFF, 172}, {0x8000, 157}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        SetUp();
        put16(kSlot + 94, c.angle);
        g_answers[kTurn] = 0xFFFFFFFF;
        frame(3);
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        EXPECT_EQ(order(), (std::vector<u32>{kParent, kTurn, kHit, kDraw}));
        EXPECT_EQ(g_calls[2].r5, 0x060EC9CCu);
        TearDown();
    }
}

TEST_F(Popup, sweep_targets_and_the_way_home) {
    // Reaching a target takes one off the sweep count. The turret goes home, in phase 5, when the
    // count drops below zero or the order byte is 0; with 2 left it goes to 1 and stays in phase
    // 4.
    struct Case {
        const char* what;
        u32 sweeps, order_byte, phase_after, sweeps_after;
    } cases[] = {
        {"sweeps left", 2, 4, 4, 1},
        {"last sweep", 0, 4, 5, 0xFFFF},
        {"order withdrawn", 3, 0, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put16(kSlot + 116, c.sweeps);
        put16(kSlot + 114, 6);
        put16(kSlot + 130, 0x1000);
        put16(kSlot + 120, 0x0200);
        give_order(c.order_byte);
        put16(kDirection, 0x4444);
        g_answers[kTurn] = 0;
        frame(4);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        EXPECT_EQ(get16(kSlot + 116), c.sweeps_after);
        EXPECT_EQ(get16(kSlot + 114), 7u) << "the next target is set when leaving too";
        EXPECT_EQ(get16(kSlot + 118), 0x4444u);
        EXPECT_EQ(order(), (std::vector<u32>{kParent, kTurn, kTarget, kFireTimer, kHit, kDraw}));
        EXPECT_EQ(g_calls[1].r4, kSlot + 94);
        EXPECT_EQ(g_calls[1].r5, 0x1000u);
        EXPECT_EQ(g_calls[1].r6, 0x0200u);
        TearDown();
    }
}

TEST_F(Popup, fires_from_the_muzzle_of_its_aim_direction) {
    // 0xF000 + 0x400 = 0xF400, and 0xF400 / 0x800 = 30. The muzzle table holds two halfwords for a
    // direction, hence the factor 4 below.
    put16(kSlot + 94, 0xF000); // direction 30
    put16(kMuzzles + 4 * 30, 0xFFF6);
    put16(kMuzzles + 4 * 30 + 2, 0x0014);
    put16(kShotList + 8, 0x0033);
    g_answers[kTurn] = 0xFFFFFFFF;
    g_answers[kFireTimer] = 0;
    frame(4);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kTurn, kFireTimer, kSpawn, kHit, kDraw}));
    const Call& s = g_calls[3];
    EXPECT_EQ(s.r4, kSlot);
    EXPECT_EQ(s.r5, kShotList);
    EXPECT_EQ(s.r6, 0u);
    EXPECT_EQ(s.r7, 256u);
    EXPECT_EQ(g_pushed, 0xFFFF8040u);
    // The muzzle offset is written into the shot list itself before the spawn reads it. The
    // halfword at +8 is left as it was.
    EXPECT_EQ(get16(kShotList + 4), 0xFFF6u);
    EXPECT_EQ(get16(kShotList + 6), 0x0014u);
    EXPECT_EQ(get16(kShotList + 8), 0x0033u);
    EXPECT_EQ(get16(kShotList + 10), 240u);
}

TEST_F(Popup, home_arrival_retracts_without_a_hit_step_and_retraction_hides_it) {
    put16(kSlot + 102, 0x4200);
    put16(kSlot + 24, 0x7FFF);
    g_answers[kTurn] = 0;
    frame(5);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kTurn, kScript, kDraw}));
    EXPECT_EQ(g_calls[1].r5, 0x8000u);
    EXPECT_EQ(g_calls[1].r6, 0x400u);
    EXPECT_EQ(g_calls[2].r5, 0x060EB54Cu);
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);

    put8(kSlot + 144, 0x20);
    // Start from a raised state and a set +144, so that clearing them at the end of the script can
    // be seen. Until then both keep their values.
    put8(kSignals, 1);
    frame(6);
    EXPECT_EQ(get8(kSlot + 2), 6u) << "script still running";
    EXPECT_EQ(get8(kSlot + 144), 0x20u);
    g_answers[kStep] = 0xFFFFFFFF;
    frame(6);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kStep, kDraw})) << "drawn on the last frame too";
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 144), 0u);
    EXPECT_EQ(state(), 0u);
}

TEST_F(Popup, destroyed_or_ordered_off_it_hands_its_slot_to_the_wreck) {
    struct Case {
        const char* what;
        u32 index, phase, order_byte;
        bool points;
    } cases[] = {
        {"shot in phase 4", 1, 4, 3, true},
        {"shot in phase 5", 0, 5, 3, true},
        {"ordered off while hidden", 1, 1, 0xFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put16(kSlot + 112, c.index);
        give_order(c.order_byte);
        // The hit answer is set for the hidden case too. No points there proves that the hit step
        // is not reached.
        g_answers[kHit] = 0xFFFFFFFF;
        g_answers[kTurn] = 0xFFFFFFFF;
        frame(c.phase);
        const std::vector<u32> calls = order();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.back(), kHandOver);
        EXPECT_EQ(calls[calls.size() - 2], kScript);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kPoints), c.points ? 1 : 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kDraw), 0);
        EXPECT_EQ(g_calls[calls.size() - 2].r5, c.index ? 0x060F3100u : 0x060F3000u);
        // The address of the wreck's handler. The death script picked by index is started before
        // the hand-over.
        EXPECT_EQ(g_calls.back().r4, 0x060E16B6u);
        EXPECT_EQ(g_calls.back().r5, kSlot);
        EXPECT_EQ(g_calls.back().pr, kReturn);
        if (c.points) {
            EXPECT_EQ(g_calls[calls.size() - 3].r5, 80000u);
        }
        EXPECT_EQ(state(), 0xFFu);
        TearDown();
    }
}

TEST_F(Popup, phase_7_frees_and_later_phases_only_take_hits) {
    frame(7);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kParent}));
    // Phase 7 has just freed the slot, so its kind is put back before the next frame.
    put8(kSlot, 118);
    frame(9);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kHit, kDraw}));
    EXPECT_EQ(get8(kSlot + 2), 9u);
}

} // namespace
