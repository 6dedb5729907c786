// Boss part B: volley runs on a standing order, the fire flag's groups,
// damage gating, the shut-down order, and going down to a wreck.
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(216), kBody = slot_at(209);
// With +112 set to 1 the part uses the second 2-byte entry of pair B: state at +2, order at +3.
constexpr u32 kPairB = 0x060F1364, kLevel = 0x060F1370;
constexpr u32 kPlace = 0x06013B9E, kDefaults = 0x060E08F6, kHitPoints = 0x06027B5C, kStart = 0x060141CC;
constexpr u32 kStep = 0x0601417A, kGroup = 0x0602EDEC, kDamage = 0x06024826, kNoDamage = 0x06024998;
constexpr u32 kPoints = 0x06026F26, kFragment = 0x0602826E, kFinal = 0x0602EBDC, kQueue = 0x0600EE28;

u32 g_pushed;
// The fifth argument of the group call is on the stack, where the recorder's register fields do
// not show it. It is read at entry, while r15 still points at it, and the recorder then logs the
// call as usual.
void group_stand_in(SH2Context& ctx) {
    g_pushed = get32(ctx.r[15]);
    recorder<kGroup>(ctx);
}

class PartB : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kPlace, kDefaults, kHitPoints, kStart, kStep, kDamage, kNoDamage, kPoints, kFragment, kFinal, kQueue>();
        stand_in(kGroup, group_stand_in);
        put8(kSlot, 1);
        put32(kSlot + 8, kBody);
        put16(kSlot + 112, 1);
        put32(kLevel, 3);
        // Both tables hold one pointer per side, so side 1 is 4 bytes in. The first pointer goes
        // to kStart and the second to kGroup.
        put32(0x060EEC7C + 4, 0x060FA000);
        put32(0x060EEC84 + 4, 0x060FA100);
    }
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E3DF0, kSlot);
    }
    u32 state() const { return get8(kPairB + 2); }
    void give(u32 n) { put8(kPairB + 3, n); }
    size_t count(u32 at) const {
        const std::vector<u32> v = order();
        return size_t(std::count(v.begin(), v.end(), at));
    }
};

TEST_F(PartB, set_up_then_a_run_of_volleys_on_a_standing_order) {
    put8(kPairB + 2, 0x55);
    frame(0);
    EXPECT_EQ(get8(kSlot), 124u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kDefaults, kHitPoints})) << "ready and undrawn";

    // The order byte is the number of volleys. It is copied to +128 as the run begins, and the
    // first volley starts on that same frame.
    give(2);
    frame(1);
    EXPECT_EQ(get16(kSlot + 128), 2u);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(get8(kSlot + 144), 0x20u);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kStart}));
    EXPECT_EQ(g_calls[1].r5, 0x060FA000u);

    // A step answer of 1 is the fire flag: a group is sent, and +32 is set to the body's +32 plus
    // 1, 0x41 to 0x42.
    g_answers[kStep] = 1;
    put16(kBody + 32, 0x41);
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kStep, kGroup, kDamage, kQueue}));
    EXPECT_EQ(g_calls[2].r5, 0x060FA100u);
    EXPECT_EQ(g_calls[2].r7, 256u);
    EXPECT_EQ(g_pushed, 64u);
    EXPECT_EQ(get16(kSlot + 32), 0x42u);

    // 0x80000000 means the volley is over. The first time the count goes from 2 to 1 and kStart
    // runs again; the second time nothing is left, so the part returns to phase 1 and clears its
    // state, +20 and +144.
    g_answers[kStep] = 0x80000000;
    frame(2);
    EXPECT_EQ(count(kStart), 1u) << "one volley left: again";
    put16(kSlot + 20, 9);
    frame(2);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(get16(kSlot + 20), 0u);
    EXPECT_EQ(get8(kSlot + 144), 0u);
}

TEST_F(PartB, an_order_of_0_ends_the_run_after_the_volley) {
    give(1);
    put16(kSlot + 128, 5);
    g_answers[kStep] = 0;
    // The order is withdrawn with 5 volleys still counted. The one in progress is played out,
    // since a step answer of 0 leaves phase 2 alone, and the run stops when it ends.
    give(0);
    frame(2);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    g_answers[kStep] = 0x80000000;
    frame(2);
    EXPECT_EQ(get8(kSlot + 2), 1u);
}

TEST_F(PartB, damage_gating_and_the_shut_down_order) {
    // Damage needs level 3 and a body phase other than 17; 16 still allows it. Order 0xFF shuts
    // the part down only where damage is on, and without a score.
    struct Case {
        u32 level, body_phase, order_byte;
        bool damage;
        u32 phase_after;
    } cases[] = {{2, 0, 0xFF, false, 2}, {3, 17, 0xFF, false, 2}, {3, 16, 0xFF, true, 3}, {3, 0, 1, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.body_phase);
        SetUp();
        put32(kLevel, c.level);
        put8(kBody + 2, c.body_phase);
        give(c.order_byte);
        put16(kSlot + 128, 3);
        frame(2);
        EXPECT_EQ(count(kDamage), c.damage ? 1u : 0u);
        EXPECT_EQ(count(kNoDamage), c.damage ? 0u : 1u);
        EXPECT_EQ(count(kPoints), 0u);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        TearDown();
    }
}

TEST_F(PartB, shot_down_it_scores_bursts_and_becomes_a_wreck) {
    give(1);
    put16(kSlot + 128, 3);
    g_answers[kDamage] = 0xFFFFFFFF;
    frame(2);
    EXPECT_EQ(count(kPoints), 1u);
    // Call 3 is the score, after placing, stepping and the damage check.
    EXPECT_EQ(g_calls[3].r5, 20000u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(order().back(), kQueue) << "still drawn on that frame";
    put16(kSlot + 102, 0x4200);
    put16(0x060EBFA0 + 2, 0x0123);
    put16(0x060EBFA4 + 2, 0x4567);
    put32(kSlot + 80, 7);
    g_randoms = {0, 0, 0, 0};
    u32 fragments = 0;
    // Runs the phases as the handler sets them until 5, at most 20 frames. Neither damage routine
    // may run in that time, and each frame must end with a draw, the wreck's first one included.
    for (int i = 0; i < 20 && get8(kSlot + 2) != 5; i++) {
        frame(get8(kSlot + 2));
        fragments += u32(count(kFragment));
        EXPECT_EQ(count(kDamage) + count(kNoDamage), 0u);
        EXPECT_EQ(order().back(), kQueue);
    }
    EXPECT_EQ(fragments, 3u);
    EXPECT_EQ(state(), 0xFFu);
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);
    EXPECT_EQ(get16(kSlot + 20), 0x0123u);
    EXPECT_EQ(get32(kSlot + 80), 0u);
    // The body is sent to phase 11, with +120 taken from side 1's entry of a 2-byte table.
    EXPECT_EQ(get8(kBody + 2), 11u);
    EXPECT_EQ(get16(kBody + 120), 0x4567u);
    EXPECT_EQ(count(kFinal), 1u);
}

TEST_F(PartB, a_gone_parent_frees_it) {
    // 0xFFFFFFFF from kPlace means the parent is gone. The slot is then freed by clearing its
    // first byte, and nothing else is called, even in the middle of going down.
    g_answers[kPlace] = 0xFFFFFFFF;
    frame(4);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace}));
}

} // namespace
