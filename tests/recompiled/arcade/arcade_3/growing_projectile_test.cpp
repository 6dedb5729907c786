// The growing projectile: the set-up of both variants, the growth that stops
// at 544 with its hit radius, the collapse on a hit, and the shrinking that
// frees the slot without a last drawing.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(280), kParent = slot_at(230);
constexpr u32 kScriptStart = 0x060141CC, kPlace = 0x06013CFA, kInterp = 0x06027BEC, kSound = 0x06011B44,
              kVelocity = 0x060315C4, kScrollPull = 0x06027824, kDepthPull = 0x0602772A, kMove = 0x06014380,
              kHitTest = 0x06024D50, kDrift = 0x060277D4, kMoveXY = 0x06014412, kScriptStep = 0x0601417A,
              kQueue = 0x0600ECAA, kOffScreen = 0x06014634;

// L(lo, hi) at a fixed progress of 128.
void interp_stand_in(SH2Context& ctx) {
    g_calls.push_back({kInterp, ctx.r[4], ctx.r[5], 0, 0});
    // A progress of 128 out of 256 lands halfway: limits of 0x40 and 0x80 give 0x60. The tests
    // thus get one fixed value for each pair of limits.
    ctx.r[0] = ctx.r[4] + ((ctx.r[5] - ctx.r[4]) * 128 >> 8);
    rts(ctx);
}

class Projectile : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kScriptStart, kPlace, kSound, kVelocity, kScrollPull, kDepthPull, kMove, kHitTest, kDrift, kMoveXY,
               kScriptStep, kQueue, kOffScreen>();
        stand_in(kInterp, interp_stand_in);
        stand_in_doubles();
        // A nonzero first byte marks the slot as taken, and the tests recognise a freed slot by a
        // 0 there.
        put8(kSlot, 1);
        put32(kSlot + 8, kParent);
        put16(kSlot + 0x5E, 0x0100);
        put16(kParent + 0x5A, 0x2000);
    }
    void frame() {
        g_calls.clear();
        routine(p_arcade_3::f_060E1F10, kSlot);
    }
    u32 phase() const { return get8(kSlot + 2); }
};

TEST_F(Projectile, set_up_by_variant) {
    // Variant 1 skips the growing phase and starts in phase 2, silent, with a mask of 0 and the
    // damage byte it was given. The others start in phase 1 with damage 13 and a sound, and 0xFFFF
    // is handled like 2.
    struct Case {
        u16 variant;
        u32 phase, mask, speed, damage;
        bool sound;
    } cases[] = {{1, 2, 0, 0x0100, 0x55, false}, {0, 1, 0x41, 0x0800, 13, true},
                 {2, 1, 0x41, 0x0B00, 13, true},  {0xFFFF, 1, 0x41, 0x0B00, 13, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        SetUp();
        put16(kSlot + 0x70, c.variant);
        // The 0x55 must survive for variant 1 and be overwritten with 13 for the rest.
        put8(kSlot + 0x98, 0x55);
        g_randoms = {0x12345678};
        frame();
        EXPECT_EQ(get8(kSlot), 121u);
        EXPECT_EQ(phase(), c.phase);
        EXPECT_EQ(get8(kSlot + 0x91), c.mask);
        EXPECT_EQ(get16(kSlot + 0x58), c.speed);
        EXPECT_EQ(get8(kSlot + 0x98), c.damage);
        EXPECT_EQ(count(kSound), c.sound ? 1u : 0u);
        EXPECT_EQ(get16(kSlot + 0x62), 64u);
        // The low word of the random value is 0x5678, and dropping its low byte leaves 0x5600. The
        // heading of 0x0100 from SetUp() must be gone by the end of the frame.
        EXPECT_EQ(get16(kSlot + 0x5E), 0x5600u) << "a random multiple of 0x100 after the launch";
        EXPECT_EQ(get16(kSlot + 0x6C + 2), 0x7EC8u);
        EXPECT_EQ(g_calls.back().at, kOffScreen);
    }
}

TEST_F(Projectile, a_lost_parent_clears_the_kind_but_finishes_the_frame) {
    // Even with the parent lost, the sound and the drawing of this frame still happen. That
    // differs from the end of the shrinking, where the freeing frame makes no call.
    g_answers[kPlace] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kSound), 1u);
    EXPECT_EQ(count(kQueue), 1u);
}

TEST_F(Projectile, growth_stops_at_544_with_the_radius_growing_along) {
    put8(kSlot + 2, 1);
    put16(kSlot + 0x62, 64);
    std::vector<u32> radii;
    for (int i = 0; i < 12; i++) {
        frame();
        // The radius is handed to the hit test in the upper half of r5, so the shift leaves its
        // whole units. It reaches 12 in the tenth frame and holds there with the scale.
        for (const Call& c : g_calls)
            if (c.at == kHitTest) radii.push_back(c.r5 >> 16);
    }
    EXPECT_EQ(get16(kSlot + 0x62), 544u);
    EXPECT_EQ(radii, (std::vector<u32>{2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 12, 12}));
    EXPECT_EQ(phase(), 1u);
    // Any of these nonzero answers starts the collapse, so the test is not limited to -1. Phase 1
    // goes straight to 3, since phase 2 belongs to variant 1.
    for (u32 hit : {0xFFFFFFFFu, 3u}) {
        put8(kSlot + 2, 1);
        g_answers[kHitTest] = hit;
        frame();
        EXPECT_EQ(phase(), 3u);
    }
}

TEST_F(Projectile, shrinking_frees_the_slot_without_drawing_it) {
    // The two phases shrink at different rates: phase 2 takes 32 drawn frames from scale 64, while
    // phase 3 takes only 17 from the full 544.
    struct Case {
        u32 phase, scale, frames;
    } cases[] = {{2, 64, 32}, {3, 544, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SetUp();
        put8(kSlot, 121);
        put8(kSlot + 2, c.phase);
        put16(kSlot + 0x62, c.scale);
        u32 drawn = 0;
        while (get8(kSlot) != 0 && drawn < 100) {
            frame();
            drawn += u32(count(kQueue));
        }
        EXPECT_EQ(drawn, c.frames);
        // frame() clears the record of calls first, so an empty list here describes the last frame
        // alone, the one that freed the slot.
        EXPECT_EQ(g_calls.size(), 0u) << "the freeing frame calls nothing";
        EXPECT_EQ(count(kHitTest), 0u);
    }
}

} // namespace
