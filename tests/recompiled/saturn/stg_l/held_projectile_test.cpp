// The held projectile: set-up and the first held frame, the release turned
// at the nearer player with the progress speed, and the flight's ends.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kStart = 0x0601617C, kParent = 0x06032912, kStep = 0x0601612A, kAim = 0x06031B90,
              kVelocity = 0x06034D68, kSound = 0x060120EC, kMove = 0x060163C2, kOffScreen = 0x060165E4,
              kShotHit = 0x06027F00, kDraw = 0x0600E9CE;

using Parent = Answer<kParent>;
using Step = Answer<kStep>;
using Aim = Answer<kAim>;
using OffScreen = Answer<kOffScreen>;
using ShotHit = Answer<kShotHit>;

class HeldProjectileTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kStart, Answer<kStart>::fn);
        stand_in(kParent, Parent::fn);
        stand_in(kStep, Step::fn);
        stand_in(kAim, Aim::fn);
        stand_in(kVelocity, Answer<kVelocity>::fn);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kMove, Answer<kMove>::fn);
        stand_in(kOffScreen, OffScreen::fn);
        stand_in(kShotHit, ShotHit::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        Parent::value() = kParentSlot;
        Step::value() = 0;
        // The upper half is there to show that just the low 16 bits, 0xC000, are kept as the
        // heading.
        Aim::value() = 0x1234C000;
        OffScreen::value() = 0;
        // The sense is the reverse of what one might expect: 1 means the projectile survives and 0
        // ends it.
        ShotHit::value() = 1;
        put_bytes(kObj, {0, 0, 0});
        // Bit 15 marks the parent as holding. Release clears it and must keep the 5 below it.
        put16(kParentSlot + 0x70, 0x8005);
        put32(p_mnk::kGameProgress, 0xF0);
        // Progress 0xF0 selects word 15 of the speed table, at 2 * 15 = 30 bytes.
        put16(0x060F2648 + 30, 0x0456);
    }
};

TEST_F(HeldProjectileTest, SetUpHoldsOnParentAndIsDrawnInItsFirstFrame) {
    run(p_stg_l::f_060E97EC);
    EXPECT_EQ(addresses(), (std::vector<u32>{kStart, kParent, kStep, kDraw}));
    EXPECT_EQ(calls_to(kStart)[0].r5, 0x060F0DE4u);
    EXPECT_EQ(calls_to(kDraw)[0].r4, kObj + 0x10);
    EXPECT_EQ(get8(kObj), 0xA1u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 0x18), 0x0100u);
    EXPECT_EQ(get32(kObj + 0x6C), 0x060F5EC0u);
    EXPECT_EQ(get16(kParentSlot + 0x70), 0x8005u);
}

TEST_F(HeldProjectileTest, FirstEntryReleaseTurnsAtPlayerWithProgressSpeed) {
    // A non-zero answer from the script step is the release. As it comes in the very first call,
    // one run passes through set-up, hold and release.
    Step::value() = 0x00000003;
    run(p_stg_l::f_060E97EC);
    // Neither kMove nor the shot test is called yet: the flight proper begins with the next call,
    // though this frame is already drawn.
    EXPECT_EQ(addresses(), (std::vector<u32>{kStart, kParent, kStep, kAim, kVelocity, kSound, kDraw}));
    EXPECT_EQ(get16(kParentSlot + 0x70), 0x0005u);
    EXPECT_EQ(get8(kObj + 0x91), 0x41u);
    EXPECT_EQ(get16(kObj + 0x8E), 1u);
    EXPECT_EQ(get16(kObj + 0x58), 0x0456u);
    EXPECT_EQ(get16(kObj + 0x5E), 0xC000u);
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 40u);
}

TEST_F(HeldProjectileTest, EndsWithoutDrawWhenParentGoneOffScreenOrShot) {
    struct Case {
        u32 phase, parent, off, hit, kind;
        bool drawn;
    };
    // A missing parent matters in phase 1, leaving the screen or being shot in phase 2. Phase 3 is
    // unhandled, so the kind stays but nothing is drawn.
    const Case cases[] = {
        {1, 0, 0, 1, 0, false},
        {2, kParentSlot, 1, 1, 0, false},
        {2, kParentSlot, 0, 0, 0, false},
        {2, kParentSlot, 0, 1, 0xA1, true},
        {3, kParentSlot, 0, 1, 0xA1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase * 16 + k.off + 2 * k.hit);
        log().clear();
        put_bytes(kObj, {0xA1, 0, u8(k.phase)});
        Parent::value() = k.parent;
        OffScreen::value() = k.off;
        ShotHit::value() = k.hit;
        run(p_stg_l::f_060E97EC);
        EXPECT_EQ(get8(kObj), k.kind);
        EXPECT_EQ(calls_to(kDraw).size(), k.drawn ? 1u : 0u);
        // Ending the object clears its kind alone. The phase byte keeps its old value.
        EXPECT_EQ(get8(kObj + 2), k.phase);
    }
}

} // namespace
} // namespace stg_l_test
