// The homing pod: the set-up frame running through the launch and common
// steps, the 30-frame launch, the x steering toward the chosen player, the
// fall limit, and its three ends (edge, destroyed, alive and drawn).
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

// Runs the homing pod's handler one frame at a time and checks its speeds, its timer and the order
// of its calls. A frame passes through the launch or steering step, then the shared steps of
// falling, moving, the off-screen test and hit handling, and ends with drawing or a hand-over to
// the explosion. The phase chooses where it enters, and set-up runs through to the end in one
// call. Queued replies name the chosen player and decide which of the ends is reached.
constexpr u32 kVelocity = entry::kHeadingVelocity, kProject = 0x0600BEF8, kSound = 0x06011B44;
constexpr u32 kNearer = 0x0602E804, kDepth = entry::kDepthToZero, kMove = entry::kMoveXY;
constexpr u32 kOff = entry::kOffScreen, kHits = 0x06024826, kHandOver = 0x06005F68, kQueue = 0x0600ECAA;

class HomingPodTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kVelocity>();
        record<kProject>();
        record<kSound>();
        record<kNearer>();
        record<kDepth>();
        record<kMove>();
        record<kOff>();
        record<kHits>();
        record<kHandOver>();
        record<kQueue>();
        put8(kSlot, 1);
        // A recognisable pattern, so the set-up test can follow these eight bytes to wherever the
        // hit handling receives them.
        put32(kPodHitBlock, 0x11223344);
        put32(kPodHitBlock + 4, 0x55667788);
    }
    void go(u32 phase) {
        g_calls.clear();
        put8(kSlot + object::kPhase, phase);
        ctx.r[4] = kSlot;
        run_kept(f_0602BCD0);
    }
};

TEST_F(HomingPodTest, SetUpFrame) {
    // One unit below the limit of 3.0, or 0x30000. It still counts as below, so the full step of
    // 0x800 is added, giving 0x307FF.
    put32(kSlot + slot::kVelocityY, 0x2FFFF);
    // Replaces the plain recorder so the block can be read while the handler's stack frame still
    // exists; it then calls the recorder to keep the entry in g_calls.
    stand_in(kHits, [](SH2Context& c) {
        // The hit block reaches the hit handling as a copy on the stack.
        EXPECT_NE(c.r[5], kPodHitBlock);
        EXPECT_EQ(get32(c.r[5]), 0x11223344u);
        EXPECT_EQ(get32(c.r[5] + 4), 0x55667788u);
        recorder<kHits>(c);
    });
    go(0);
    // No player is chosen in this frame, because the launch step does not steer.
    EXPECT_EQ(called(), (std::vector<u32>{kVelocity, kProject, kSound, kDepth, kMove, kOff, kHits, kQueue}));
    EXPECT_EQ(g_calls[2].r4, 0x2Bu);
    EXPECT_EQ(g_calls[3].r5, 0x10000u);
    EXPECT_EQ(get8(kSlot), 0x83u);
    EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
    // The timer starts at 30 and this same run already counts one frame of the launch.
    EXPECT_EQ(get16(kSlot + 0x7A), 29u);
    EXPECT_EQ(get16(kSlot + 0x7C), 45u);
    EXPECT_EQ(get16(kSlot + slot::kHitPoints), 10u);
    EXPECT_EQ(get8(kSlot + slot::kHitClass), 0xC5u);
    EXPECT_EQ(get16(kSlot + slot::kSpeed), 0x100u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityY), 0x307FFu) << "raised past 3.0 by less than one step";
}

TEST_F(HomingPodTest, LaunchSteeringAndFall) {
    struct Case {
        const char* name;
        u32 phase, timer, player, player_x, x, vx, vy;
        u32 want_phase, want_vx, want_vy;
    };
    // Steering changes the x velocity by 0x800 toward the player: 0x100 becomes 0x900 to the right
    // or 0xFFFFF900 to the left, and an equal x counts as left. The y velocity gains 0x800 while
    // it is below 0x30000 and stays put from there on. Coordinates and speeds compare as signed
    // numbers.
    const Case cases[] = {
        {"30th call ends the launch, unsteered", 1, 1, 0, 0, 0, 0x100, 0x30000, 2, 0x100, 0x30000},
        {"launch goes on", 1, 5, 0, 0, 0, 0x100, 0x10000, 1, 0x100, 0x10800},
        {"player 2 to the right", 2, 0, 1, 0x50000, 0x40000, 0x100, 0xFFFF0000, 2, 0x900, 0xFFFF0800},
        {"player 1 at the same x: lowered", 2, 0, 0, 0x40000, 0x40000, 0, 0x40000, 2, 0xFFFFF800, 0x40000},
        {"player to the left, negative x", 2, 0, 0, 0xFFF00000, 0x10, 0x100, 0, 2, 0xFFFFF900, 0x800},
        {"phase 3: no timer, no steering", 3, 1, 0, 0x50000, 0, 0x100, 0, 3, 0x100, 0x800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kSlot + 0x7A, c.timer);
        // The player not chosen is put far to the right, so reading the wrong one would turn a
        // leftward case around.
        place_player(0, 1, c.player == 0 ? c.player_x : 0x7FFFFFFF, 0, 0);
        place_player(1, 1, c.player == 1 ? c.player_x : 0x7FFFFFFF, 0, 0);
        g_results[kNearer] = {c.player};
        put32(kSlot + slot::kX, c.x);
        put32(kSlot + slot::kVelocityX, c.vx);
        put32(kSlot + slot::kVelocityY, c.vy);
        go(c.phase);
        EXPECT_EQ(get8(kSlot + object::kPhase), c.want_phase);
        EXPECT_EQ(get32(kSlot + slot::kVelocityX), c.want_vx);
        EXPECT_EQ(get32(kSlot + slot::kVelocityY), c.want_vy);
        // The choice of player must come before the shared steps, and only in phase 2.
        EXPECT_EQ(called().front(), c.phase == 2 ? kNearer : kDepth);
        if (c.phase != 3) {
            EXPECT_EQ(get16(kSlot + 0x7A), c.phase == 1 ? c.timer - 1 : c.timer);
        }
    }
}

TEST_F(HomingPodTest, Ends) {
    struct Case {
        const char* name;
        // A non-zero off-screen reply frees the pod before hits are looked at, so it wins even
        // when the queued hit reply means destroyed.
        u32 phase, off, hits;
        u32 kind;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"off screen: freed untested", 1, 1, 0xFFFFFFFF, 0, {kDepth, kMove, kOff}},
        {"destroyed: becomes the explosion", 1, 0, 0xFFFFFFFF, 0x83, {kDepth, kMove, kOff, kHits, kHandOver}},
        {"survives and is drawn", 1, 0, 0, 0x83, {kDepth, kMove, kOff, kHits, kQueue}},
        {"unknown phase", 4, 0, 0, 0x83, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case frees the slot, so the byte is restored for each one.
        put8(kSlot, 0x83);
        // Well above 1, so the launch does not end during these runs.
        put16(kSlot + 0x7A, 9);
        g_results[kOff] = {c.off};
        g_results[kHits] = {c.hits};
        go(c.phase);
        EXPECT_EQ(called(), c.calls);
        // After the hand-over the byte is still 0x83, because the recorder stands in for the
        // routine that would change the slot.
        EXPECT_EQ(get8(kSlot), c.kind);
        if (c.calls.size() == 5 && c.calls[4] == kHandOver) {
            // The hand-over gets the explosion's handler address first and the pod's own slot
            // second.
            EXPECT_EQ(g_calls[4].r4, 0x0602FB9Au);
            EXPECT_EQ(g_calls[4].r5, kSlot);
        }
    }
}

} // namespace
} // namespace enemies_test
