/*
 * Exercises one flight frame of a member, f_06041A2A, and the knock-back it can receive,
 * f_06041B5C. A frame tests for hits, moves, draws, advances the spin and enters the collision
 * boxes; a destroying hit or leaving the play area ends it early. The callees log their calls and
 * return queued results, so a test chooses the hit, the screen state, the direction and the vector
 * length. Positions and velocities are 16.16 fixed point.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kHitTest = 0x06028D3E;
constexpr u32 kSound = 0x060505D4;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kEnterBoxes = 0x06029840;
constexpr u32 kSetLength = 0x06016476;
constexpr u32 kSquare = 0x06004552;
constexpr u32 kRoot = 0x0605A558;
constexpr u32 kCameraX = 0x060900E0;
constexpr u32 kCameraZ = 0x060900E8;

// The draw writes a queued screen result into the status word.
void draw_with_test(SH2Context& c) {
    record(c, wave_callee::kDrawWithTest);
    // r5 points at the status word at slot + 0x74, so the value queued here is what the next frame
    // sees as the screen flag.
    put16(c.r[5], next_result(wave_callee::kDrawWithTest));
    rts(c);
}

class MemberFlightTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        // The recorder is a template on the address and cannot be picked by a loop variable, so
        // the map supplies the ready instances. An address added here must be added there too,
        // because at() throws on a missing key.
        for (u32 a : {kHitTest, kSound, kEnterBoxes, kSetLength, kSquare, kRoot})
            stand_in(a, here().at(a));
        stand_in(wave_callee::kDrawWithTest, draw_with_test);
        set_w(wave_slot::kPatternBase, 10);
        set_w(wave_slot::kSpinRate, 0x80);
        set_w(large_slot::kHitShape, 3);
    }
    static std::map<u32, SH2Fn>& here() {
        static std::map<u32, SH2Fn> m = {
            {kHitTest, recorder<kHitTest>},       {kSound, recorder<kSound>},
            {kEnterBoxes, recorder<kEnterBoxes>}, {kSetLength, recorder<kSetLength>},
            {kSquare, recorder<kSquare>},         {kRoot, recorder<kRoot>}};
        return m;
    }
    u32 step(u32 pictures = 16) {
        ctx.r[5] = pictures;
        run(f_06041A2A);
        return ctx.r[0];
    }
};

TEST_F(MemberFlightTest, a_tested_member_moves_is_drawn_spins_and_enters_its_boxes) {
    set_l(large_slot::kX, 0x100000);
    set_l(large_slot::kVx, 0x8000);
    set_l(large_slot::kVy, 0xFFFF0000);
    set_w(wave_slot::kSpinPhase, 0x0F80);
    // The picture count is taken from the low half: 0x10010 reaches the phase step as 16.
    EXPECT_EQ(step(0x10010), 0u);
    const auto hit = calls_to(kHitTest);
    ASSERT_EQ(hit.size(), 1u);
    // Shape 3 lands at 24, so a table entry takes 8 bytes.
    EXPECT_EQ(hit[0].r5, kHitShapeTable + 24);
    EXPECT_EQ(hit[0].r6, kMemberHitRule);
    EXPECT_EQ(hit[0].r7, 0u);
    EXPECT_EQ(get8(kSlot + large_slot::kHitFlags), 0x20u);
    EXPECT_EQ(l(large_slot::kX), 0x108000u);
    EXPECT_EQ(l(large_slot::kY), 0xFFFF0000u);
    EXPECT_EQ(w(wave_slot::kSpinPhase), 0x0000u); // 0x1000 wrapped at 16 pictures
    // With the phase back at picture 0 the pattern is the base 10 plus 1.
    EXPECT_EQ(w(large_slot::kPattern), 11u);
    EXPECT_EQ(calls_to(large_callee::kPhaseWord)[0].r6, 16u);
    EXPECT_EQ(calls_to(wave_callee::kDrawWithTest)[0].r5, kSlot + 0x74);
    // The hit test comes before the draw, and the boxes are entered last, once the member has
    // moved.
    EXPECT_EQ(order({large_callee::kPhaseWord}),
              (std::vector<u32>{kHitTest, wave_callee::kDrawWithTest, kEnterBoxes}));
}

TEST_F(MemberFlightTest, a_member_off_the_screen_is_not_tested_nor_pushed) {
    // The flag of the previous draw decides this frame: 0xFFFF skips the hit test, and the impulse
    // at 0xA4 stays pending.
    set_w(wave_slot::kScreenFlag, 0xFFFF);
    put_bytes(kSlot + large_slot::kHitFlags, {0x01});
    set_l(0xA4, 0x20000);
    queue(wave_callee::kDrawWithTest, {0});
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(count(kHitTest), 0u);
    EXPECT_EQ(count(large_callee::kRandom), 0u);
    EXPECT_EQ(get8(kSlot + large_slot::kHitFlags), 0x01u);
    EXPECT_EQ(l(0xA4), 0x20000u);
    EXPECT_EQ(w(wave_slot::kScreenFlag), 0u); // the draw found it again
    EXPECT_EQ(count(kEnterBoxes), 1u);
}

TEST_F(MemberFlightTest, leaving_the_play_area_returns_1_without_drawing) {
    // The edges belong to the play area: x may reach 576.0 and y 336.0 either way. One unit
    // further, as in 0x02400001, returns 1 before the draw and the boxes.
    struct Case {
        u32 x, y, result;
    } cases[] = {
        {0x02400000, 0, 0}, {0x02400001, 0, 1}, {0xFDC00000, 0xFEB00000, 0}, {0xFDBFFFFF, 0, 1},
        {0, 0x01500001, 1}, {0, 0xFEAFFFFF, 1}, {0, 0x01500000, 0},
    };
    for (const Case& k : cases) {
        calls().clear();
        set_l(large_slot::kX, k.x);
        set_l(large_slot::kY, k.y);
        EXPECT_EQ(step(), k.result) << std::hex << k.x << " " << k.y;
        EXPECT_EQ(count(wave_callee::kDrawWithTest), k.result ? 0u : 1u);
        EXPECT_EQ(count(kEnterBoxes), k.result ? 0u : 1u);
    }
}

TEST_F(MemberFlightTest, a_destroying_hit_sounds_clears_in_flight_and_moves_to_the_burst) {
    put_bytes(kSlot, {0xC2, 0, 1});
    set_w(wave_slot::kLimitWord, 1);
    set_l(large_slot::kX, 0x00300000);
    set_l(large_slot::kZ, 0xFF000000);
    put32(kCameraX, 0x00100000);
    put32(kCameraZ, 0xFF800000);
    set_l(large_slot::kVx, 0x10000);
    // All ones is the result that destroys the member.
    queue(kHitTest, {0xFFFFFFFF});
    queue(kDirection, {0x20});
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 2u);
    EXPECT_EQ(w(wave_slot::kLimitWord), 0u);
    // The velocity of 1.0 is not applied, since the frame stops at the hit.
    EXPECT_EQ(l(large_slot::kX), 0x00300000u);
    const auto dir = calls_to(kDirection);
    ASSERT_EQ(dir.size(), 1u);
    // x is relative to the camera: 0x300000 - 0x100000. For z, -0x1000000 less -0x800000 is
    // -0x800000, whose size is negated again.
    EXPECT_EQ(dir[0].r4, 0x00200000u);
    EXPECT_EQ(dir[0].r5, 0xFF800000u); // -|z - camera z|
    const auto sound = calls_to(kSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].r4, 0x43u);
    // The queued direction 0x20 reaches the sound call as 0x60.
    EXPECT_EQ(sound[0].r5, 0x60u);
    EXPECT_EQ(count(wave_callee::kDrawWithTest), 0u);
    EXPECT_EQ(count(kEnterBoxes), 0u);
}

TEST_F(MemberFlightTest, knock_back_nudges_the_spin_and_holds_the_speed) {
    // The size of the draw's remainder works against the spin: 40 - 5 = 35, -40 + 5 = -35, and 5 -
    // 15 = -10 passes through zero. The speed is held between 0x6000 and 0x30000: both ends are
    // kept, while 0x5FFF is lengthened and 0x30001 shortened to the nearer one.
    struct Case {
        u32 spin, draw, ix, iy, length;
        u32 spin_after;
        u32 set_length; // 0: the pushed velocity kept
    } cases[] = {
        {40, 5, 0x6000, 0, 0x6000, 35, 0},
        {u32(-40), u32(-5), 0, 0x30000, 0x30000, u32(-35), 0},
        {30, 15, 0x5FFF, 0, 0x5FFF, 15, 0x6000},
        {5, u32(-15), 0x30001, 0, 0x30001, u32(-10), 0x30000},
        {0, 0x80000000, 0x10000, 0x10000, 0x16A09, 0, 0}, // remainder 0
    };
    for (const Case& k : cases) {
        calls().clear();
        set_w(wave_slot::kSpinRate, k.spin);
        set_l(0xA4, k.ix);
        set_l(0xA8, k.iy);
        for (u32 f : {0xACu, 0xB0u, 0xB4u, 0xB8u})
            set_l(f, 0x1234);
        queue(large_callee::kRandom, {k.draw});
        queue(kDirection, {0xFFFFFFC0});
        // The root's result is queued, so each case sets the speed directly.
        queue(kRoot, {k.length});
        run(f_06041B5C);
        ASSERT_EQ(count(kSquare), 1u);
        EXPECT_EQ(calls_to(kSquare)[0].r4, kSlot + 0x40);
        EXPECT_EQ(count(large_callee::kRandom), 1u);
        EXPECT_EQ(w(wave_slot::kSpinRate), k.spin_after & 0xFFFF) << i32(k.spin) << " " << i32(k.draw);
        // The impulse replaces the velocity: the second case ends with x at 0 though the first
        // left 0x6000 there. The length call is only logged, so the pushed values remain readable.
        EXPECT_EQ(l(large_slot::kVx), k.ix);
        EXPECT_EQ(l(large_slot::kVy), k.iy);
        EXPECT_EQ(w(wave_slot::kHeading), 0xFFC0u);
        const auto set = calls_to(kSetLength);
        EXPECT_EQ(set.size(), k.set_length ? 1u : 0u) << std::hex << k.ix;
        if (!set.empty()) {
            EXPECT_EQ(set[0].r4, kSlot + 0x40);
            // The length call gets the direction at full width, while the slot keeps its low half.
            EXPECT_EQ(set[0].r5, 0xFFFFFFC0u);
            EXPECT_EQ(set[0].r6, k.set_length);
        }
        for (u32 f : {0xA4u, 0xA8u, 0xACu, 0xB0u, 0xB4u, 0xB8u})
            EXPECT_EQ(l(f), 0u);
    }
}

TEST_F(MemberFlightTest, an_impulse_without_x_and_y_changes_nothing) {
    // Only a long other than x and y is set, so the routine returns early and does not even clear
    // it.
    set_l(0xAC, 0x50000);
    set_l(large_slot::kVx, 0x1000);
    set_w(wave_slot::kSpinRate, 20);
    run(f_06041B5C);
    EXPECT_EQ(count(large_callee::kRandom), 0u);
    EXPECT_EQ(l(0xAC), 0x50000u);
    EXPECT_EQ(l(large_slot::kVx), 0x1000u);
    EXPECT_EQ(w(wave_slot::kSpinRate), 20u);
}

} // namespace
} // namespace large_enemies_test
