// The mounted projectile: the attachment point by side and parent pattern
// (a floored quarter added), the release bookkeeping, and the flight's ends.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

// Entry addresses of the routines that f_060E9D16 calls. SetUp puts a logging answer at each of
// them, so a test reads the order and arguments of the calls from the log and decides the results
// through value().
constexpr u32 kStart = 0x0601617C, kParent = 0x06032912, kStep = 0x0601612A, kVelocity = 0x06034D68,
              kSound = 0x060120EC, kMove = 0x060163C2, kOffScreen = 0x060165E4, kShotHit = 0x06027F00,
              kDraw = 0x0600F03E;

using Parent = Answer<kParent>;
using Step = Answer<kStep>;
using OffScreen = Answer<kOffScreen>;
using ShotHit = Answer<kShotHit>;

class MountedProjectileTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kStart, Answer<kStart>::fn);
        stand_in(kParent, Parent::fn);
        stand_in(kStep, Step::fn);
        stand_in(kVelocity, Answer<kVelocity>::fn);
        stand_in(kSound, Answer<kSound>::fn);
        stand_in(kMove, Answer<kMove>::fn);
        stand_in(kOffScreen, OffScreen::fn);
        stand_in(kShotHit, ShotHit::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        // The defaults describe a flight that goes on: the parent is there, the step gives no
        // signal, the object is on screen, and a hit answer of 1 means not shot. Each test changes
        // only the answer it is about.
        Parent::value() = kParentSlot;
        Step::value() = 0;
        OffScreen::value() = 0;
        ShotHit::value() = 1;
        put_bytes(kObj, {0, 0, 0});
        put16(kObj + 0x70, 0);
        // Parent pattern 3 selects the entry at byte 12 of both offset tables below, since an
        // entry is two 16-bit words: 3 * 4 = 12.
        put16(kParentSlot + 0x14, 3);
        put16(kParentSlot + 0x5E, 0x4321);
        // Bit 15 is the mark that the release must clear. The 5 below it shows that the other bits
        // survive.
        put16(kParentSlot + 0x70, 0x8005);
        put_words(0x060EFE64 + 12, {5, 0xFFFB});
        put_words(0x060EFEE8 + 12, {0xFFFB, 4});
        put32(kObj + 0x34, fx(100));
        put32(kObj + 0x38, fx(50));
        // Progress 0x25 goes with the third 16-bit speed, at offset 4: 0x25 / 16 = 2, and 2 * 2 =
        // 4. Changing one of these two lines means changing the other.
        put32(p_mnk::kGameProgress, 0x25);
        put16(0x060F26B0 + 4, 0x0345);
    }
};

TEST_F(MountedProjectileTest, SetUpMountsBySideAndIsDrawnInItsFirstFrame) {
    struct Case {
        u32 side;
        i32 dx, dy;
    };
    // Each offset is the table word plus its quarter rounded down. The first table gives 5 + 1 = 6
    // and -5 - 2 = -7, the second -5 - 2 = -7 and 4 + 1 = 5. Sides 1 and 0x8000 give the same
    // result, so any bit of the word counts, not just the lowest or the sign.
    const Case cases[] = {{1, 6, -7}, {0x8000, 6, -7}, {0, -7, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side);
        log().clear();
        put_bytes(kObj, {0, 0, 0});
        put16(kObj + 0x70, k.side);
        // The mounting adds its offset to the position already in the object, so the position must
        // be put back for each case or the offsets would pile up.
        put32(kObj + 0x34, fx(100));
        put32(kObj + 0x38, fx(50));
        run(p_stg_l::f_060E9D16);
        // The parent, step and draw calls follow the set-up in the same run, which is why the
        // phase is already 1 afterwards.
        EXPECT_EQ(addresses(), (std::vector<u32>{kStart, kParent, kStep, kDraw}));
        EXPECT_EQ(calls_to(kStart)[0].r5, 0x0606C19Cu);
        EXPECT_EQ(calls_to(kDraw)[0].r4, kObj + 0x10);
        EXPECT_EQ(get8(kObj), 0xA3u);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get16(kObj + 0x5E), 0x4321u);
        EXPECT_EQ(get32(kObj + 0x34), fx(100 + k.dx));
        EXPECT_EQ(get32(kObj + 0x38), fx(50 + k.dy));
        EXPECT_EQ(get16(kObj + 0x62), 0x0140u);
        EXPECT_EQ(get32(kObj + 0x6C), 0x06074F64u);
    }
}

TEST_F(MountedProjectileTest, ReleaseFrameClearsParentBitAndSetsOffWithProgressSpeed) {
    put_bytes(kObj, {0xA3, 0, 1});
    // This answer has both the sign bit and bit 0 set, so the case does not tell which of the two
    // releases the projectile.
    Step::value() = 0xFFFFFF81;
    run(p_stg_l::f_060E9D16);
    EXPECT_EQ(addresses(), (std::vector<u32>{kParent, kStep, kVelocity, kStart, kSound, kDraw}));
    EXPECT_EQ(get16(kParentSlot + 0x70), 0x0005u);
    EXPECT_EQ(get8(kObj + 0x91), 0x41u);
    EXPECT_EQ(get16(kObj + 0x8E), 1u);
    EXPECT_EQ(get16(kObj + 0x58), 0x0345u);
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_EQ(calls_to(kStart)[0].r5, 0x0606C4F8u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 40u);
}

TEST_F(MountedProjectileTest, EndsWithoutDrawWhenParentGoneOffScreenOrShot) {
    struct Case {
        u32 phase, parent, off, hit, kind;
        bool drawn;
    };
    // Each of the first three rows has one reason to end: no parent while mounted, off screen in
    // flight, or a hit answer of 0. The fourth row is the flight that goes on. The last, in phase
    // 3, neither ends nor draws.
    const Case cases[] = {
        {1, 0, 0, 1, 0, false},
        {2, kParentSlot, 1, 1, 0, false},
        {2, kParentSlot, 0, 0, 0, false},
        {2, kParentSlot, 0, 1, 0xA3, true},
        {3, kParentSlot, 0, 1, 0xA3, false},
    };
    for (const Case& k : cases) {
        // Packs the case into one number that differs for every row, for example 2 * 16 + 1 + 2 =
        // 35 for the off-screen one.
        SCOPED_TRACE(k.phase * 16 + k.off + 2 * k.hit);
        log().clear();
        put_bytes(kObj, {0xA3, 0, u8(k.phase)});
        Parent::value() = k.parent;
        OffScreen::value() = k.off;
        ShotHit::value() = k.hit;
        run(p_stg_l::f_060E9D16);
        EXPECT_EQ(get8(kObj), k.kind);
        EXPECT_EQ(calls_to(kDraw).size(), k.drawn ? 1u : 0u);
        // An end clears only the kind byte. The phase stays as it was.
        EXPECT_EQ(get8(kObj + 2), k.phase);
    }
}

} // namespace
} // namespace stg_l_test
