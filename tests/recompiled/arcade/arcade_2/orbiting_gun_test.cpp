// The stage 3 boss's orbiting gun part: its set-up running the whole step in
// the same frame, its three ends (parent gone, break-up, shot down), the
// circling on the parent's ring with its pattern and depth bias, and the
// bursts while the parent permits.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kSlot = slot_at(215), kParent = slot_at(210);
constexpr u32 kHitPoints = 0x06027B5C, kAttach = 0x0602F462, kHit = 0x06024826, kAward = 0x06026F26;
constexpr u32 kExplode = 0x0602EABA, kHandOver = 0x06005F68, kFire = 0x0602EFC0, kDraw = 0x0600E778;
constexpr u32 kRank = 0x0608DBA4;

class OrbitingGun : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kHitPoints, kAttach, kHit, kAward, kExplode, kHandOver, kFire, kDraw>();
        put8(kSlot, 1);
        put8(kSlot + 2, 2);
        // The break-up path is also taken when this is 0, so the ordinary tests need a live
        // parent.
        put16(kParent + 0x92, 10);
        g_answers[kAttach] = kParent;
    }
    void call() { handler(p_arcade_2::f_060E1A84, kSlot); }
};

TEST_F(OrbitingGun, the_set_up_frame_runs_the_whole_step) {
    put8(kSlot + 2, 0);
    // The spawned heading becomes the gun's lasting offset at +0x5A. With the ring at the same
    // 0x1234 the resulting angle is 0.
    put16(kSlot + 0x5E, 0x1234);
    put16(kParent + 0x5A, 0x1234);
    put8(kSlot + 0x96, 9);
    put16(kSlot + 0x58, 0x777);
    put32(0x060ECE28, 0xA1A2A3A4);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kHitPoints, kAttach, kHit, kDraw}));
    EXPECT_EQ(first(kHitPoints)->r5, 0x060ECD48u);
    // The hit data is copied to the stack and the copy's address is passed on, so the argument is
    // a stack address and not the table's.
    const u32 copy = kStack - 28 - 8;
    EXPECT_EQ(first(kHit)->r5, copy);
    EXPECT_EQ(get32(copy), 0xA1A2A3A4u);
    EXPECT_EQ(get8(kSlot), 0x99u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 0x5A), 0x1234u) << "the angle offset";
    EXPECT_EQ(get16(kSlot + 0x5E), 0u) << "ring angle minus the offset";
    EXPECT_EQ(get8(kSlot + 0x96), 0u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x44u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 0x10), 16u);
    // The mark is set in the same frame, as the set-up continues into the ordinary step.
    EXPECT_EQ(get16(kParent + 0x74), 0x2000u);
}

// Bit 0x4000 of the parent's word orders the break-up. Scoring and the parent's count of 3 going
// to 4 belong to being shot down alone. A gun that ends leaves the parent's word as it was, while
// a surviving one adds 0x2000. A hit answer of 1 does not destroy it.
TEST_F(OrbitingGun, it_ends_with_its_parent_by_break_up_or_shot_down) {
    struct Case {
        const char* what;
        u32 parent, command, points, hit;
        std::vector<u32> calls;
        u32 kind, down, command_after;
    } cases[] = {
        {"parent gone", 0, 0, 10, 0, {kAttach}, 0, 3, 0},
        {"break-up order", kParent, 0x4020, 10, 0, {kAttach, kExplode, kHandOver}, 1, 3, 0x4020},
        {"parent out of hit points", kParent, 0x0020, 0, 0, {kAttach, kExplode, kHandOver}, 1, 3, 0x0020},
        {"shot down", kParent, 0x0020, 10, 0xFFFFFFFF, {kAttach, kHit, kAward, kExplode, kHandOver}, 1, 4, 0x0020},
        {"a hit that leaves it", kParent, 0x0000, 10, 1, {kAttach, kHit, kDraw}, 1, 3, 0x2000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        g_answers[kAttach] = k.parent;
        g_answers[kHit] = k.hit;
        put16(kParent + 0x74, k.command);
        put16(kParent + 0x92, k.points);
        put16(kParent + 0x7E, 3);
        call();
        EXPECT_EQ(order(), k.calls);
        EXPECT_EQ(get8(kSlot), k.kind);
        EXPECT_EQ(get16(kParent + 0x7E), k.down);
        EXPECT_EQ(get16(kParent + 0x74), k.command_after);
        if (const Call* e = first(kExplode)) { EXPECT_EQ(*e, (Call{kExplode, kSlot + 0x10, 0x060667F8, 0x140, 0xFFFF8040})); }
        if (const Call* h = first(kHandOver)) { EXPECT_EQ(*h, (Call{kHandOver, 0x060291EC, kSlot, h->r6, h->r7})); }
        if (const Call* a = first(kAward)) { EXPECT_EQ(a->r5, 5000u); }
        TearDown();
    }
}

// The radius moves towards the goal by at most 0x100 a frame and stops on it: 0x2FF0 goes to
// 0x3000, 0x3300 to 0x3200. The pattern is 126 + (angle >> 11), so 0x4000 gives 126 + 8 = 134. The
// depth bias index is one further on and wraps at 32: 8 gives 9, 31 gives 0.
TEST_F(OrbitingGun, it_circles_at_a_radius_following_the_goal_with_pattern_and_depth_bias_by_angle) {
    struct Case {
        u32 angle, radius, goal, radius_after, pattern, bias_index;
    } cases[] = {
        {0x0000, 0x0000, 0x3000, 0x0100, 126, 1}, {0x07FF, 0x2FF0, 0x3000, 0x3000, 126, 1},
        {0xF800, 0x3100, 0x3000, 0x3000, 157, 0}, {0xFFFF, 0x3300, 0x3000, 0x3200, 157, 0},
        {0x4000, 0x0000, 0x0000, 0x0000, 134, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        SetUp();
        // The ring is set 0x0100 ahead of the wanted angle because the routine subtracts the gun's
        // offset; for 0xFFFF the sum wraps as a word.
        put16(kParent + 0x5A, k.angle + 0x0100);
        put16(kSlot + 0x5A, 0x0100);
        put16(kSlot + 0x58, k.radius);
        put16(kParent + 0x72, k.goal);
        // Rounded to the nearest 1/256 turn, and the mask matters: 0xFFFF + 0x80 would otherwise
        // give index 0x100 and not 0.
        const u32 i = ((k.angle + 0x80) >> 8) & 0xFF;
        put16(0x0604C550 + 2 * i, 0x0002);
        // This base lies 64 words into the first table, a quarter turn, so the two writes of a
        // case land on different words.
        put16(0x0604C5D0 + 2 * i, 0xFFFD);
        put32(kSlot + 0x34, 0x00100000);
        put32(kSlot + 0x38, 0x00200000);
        put32(kSlot + 0x3C, 0x00400000);
        put32(0x060ECDA8 + 4 * k.bias_index, 0x00010000);
        call();
        EXPECT_EQ(get16(kSlot + 0x5E), k.angle);
        EXPECT_EQ(get16(kSlot + 0x58), k.radius_after);
        // The radius used is the one already moved this frame. The x term is added and the y term
        // subtracted, so -3 moves y up.
        EXPECT_EQ(get32(kSlot + 0x34), 0x00100000u + 2 * k.radius_after);
        EXPECT_EQ(get32(kSlot + 0x38), 0x00200000u + 3 * k.radius_after);
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        EXPECT_EQ(*first(kDraw), (Call{kDraw, kSlot + 0x10, 0x00410000, first(kDraw)->r6, first(kDraw)->r7}));
        TearDown();
    }
}

// The first shot comes at once, then two more at 3-frame intervals, then a pause of 10 counted
// from the last shot: 1, 4, 7, then 7 + 10 = 17. Bit 0x0020 in the parent's word is the
// permission.
TEST_F(OrbitingGun, bursts_fire_n_plus_one_shots_at_the_interval_then_pause_while_permitted) {
    put32(kRank, 0x40); // >> 5 = 2
    put16(0x060ECD70 + 4, 2);     // two more shots after the first
    // Taken as a whole word this would be 259 frames, and no second shot would fall within the 40.
    put16(0x060ECD80 + 4, 0x103); // interval: low byte 3
    put16(0x060ECD60 + 4, 10);    // pause
    put16(kParent + 0x74, 0x0020);
    std::vector<int> shots;
    for (int f = 1; f <= 40; f++) {
        g_calls.clear();
        // The permission is withdrawn before the frame runs. The pause left by the shot at 23
        // freezes at 4, so the shot due on frame 33 does not come.
        if (f == 30) put16(kParent + 0x74, 0x0000);
        call();
        if (const Call* s = first(kFire)) {
            shots.push_back(f);
            EXPECT_EQ(*s, (Call{kFire, kSlot, 0x060ECD90, 0, 0x100}));
        }
    }
    EXPECT_EQ(shots, (std::vector<int>{1, 4, 7, 17, 20, 23}));
    EXPECT_EQ(get8(kSlot + 0x96), 10u - 6) << "the pause counted in frames 24-29 only";
}

} // namespace
