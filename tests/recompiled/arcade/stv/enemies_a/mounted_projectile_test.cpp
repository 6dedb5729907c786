// The mounted projectile: set-up running on into the mounted frame, the
// heading snapped from the parent's, the launch that clears the parent's
// mark, the parent's loss, and the flight's removals.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

// Routines the projectile calls; the order of these calls in the log is what tells the cases
// apart.
constexpr u32 kProject = 0x0600BEF8, kStart = entry::kAnimationStart, kSound = 0x06011B44;
constexpr u32 kPlace = 0x0602F5CE, kStep = entry::kAnimationStep, kVelocity = entry::kHeadingVelocity;
constexpr u32 kMove = entry::kMoveXY, kOff = entry::kOffScreen, kContact = 0x06024BDA, kQueue = 0x0600ECAA;
constexpr u32 kParent = 0x0607B9C0 + 120 * 0xC0;

// Records the surrounding routines and runs one frame of the projectile per call of go.
class MountedProjectileTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kProject>();
        record<kStart>();
        record<kSound>();
        record<kPlace>();
        record<kStep>();
        record<kVelocity>();
        record<kMove>();
        record<kOff>();
        record<kContact>();
        record<kQueue>();
        put8(kSlot, 1);
    }
    // Runs one frame in the given phase. Planted results stay in force until a case replaces them.
    void go(u32 phase) {
        g_calls.clear();
        put8(kSlot + object::kPhase, phase);
        ctx.r[4] = kSlot;
        run_kept(f_0602B720);
    }
};

// The heading is the parent's, rounded to the nearest multiple of 0x800: 0x03FF gives 0, 0x0400
// gives 0x0800, 0x7BFF gives 0x7800, and 0xFC00 wraps to 0. Bit 0 of the step result launches, so
// 1 and 3 do and 2 does not. Set-up continues into the mounted frame, which lets it launch in its
// very first frame.
TEST_F(MountedProjectileTest, SetUpAndMountedFrames) {
    struct Case {
        const char* name;
        u32 phase, parent, heading, step, parent_mark;
        u32 want_heading, want_phase, kind, mark_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"set-up, placed and drawn", 0, kParent, 0x03FF, 0, 0x8001, 0x0000, 1, 0x87, 0x8001,
         {kProject, kStart, kSound, kPlace, kStep, kQueue}},
        {"set-up launched at once", 0, kParent, 0x0400, 3, 0x8001, 0x0800, 2, 0x87, 0x0001,
         {kProject, kStart, kSound, kPlace, kStep, kVelocity, kQueue}},
        {"parent gone: freed undrawn", 1, 0, 0x1000, 0, 0x8000, 0x4444, 1, 0, 0x8000, {kPlace}},
        {"near a full turn wraps to 0", 1, kParent, 0xFC00, 2, 0x8000, 0x0000, 1, 0x55, 0x8000,
         {kPlace, kStep, kQueue}},
        {"launch with the mark already clear", 1, kParent, 0x7BFF, 1, 0x1234, 0x7800, 2, 0x55, 0x1234,
         {kPlace, kStep, kVelocity, kQueue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kSlot, 0x55);
        // A heading that none of the cases produces, so the lost-parent case can show that it was
        // not written.
        put16(kSlot + slot::kHeading, 0x4444);
        put8(kSlot + slot::kHitClass, 0);
        put16(kParent + slot::kHeading, c.heading);
        put16(kParent + slot::kWord70, c.parent_mark);
        g_results[kPlace] = {c.parent};
        g_results[kStep] = {c.step};
        go(c.phase);
        EXPECT_EQ(called(), c.calls);
        // Set-up rewrites the first byte to 0x87, mounted frames keep the planted 0x55, and losing
        // the parent frees the slot.
        EXPECT_EQ(get8(kSlot), c.kind);
        EXPECT_EQ(get8(kSlot + object::kPhase), c.want_phase);
        EXPECT_EQ(get16(kSlot + slot::kHeading), c.want_heading);
        // The launch clears bit 0x8000 of the parent's word and nothing else: 0x8001 becomes
        // 0x0001, and 0x1234, where the bit is already clear, stays the same.
        EXPECT_EQ(get16(kParent + slot::kWord70), c.mark_after);
        // The projectile can hit from the launch on; while mounted its hit class stays 0.
        EXPECT_EQ(get8(kSlot + slot::kHitClass), c.want_phase == 2 ? 0x41u : 0u);
        if (c.phase == 0) {
            EXPECT_EQ(g_calls[1].r5, kProjectileScript);
            EXPECT_EQ(g_calls[2].r4, 0x28u);
            EXPECT_EQ(get16(kSlot + slot::kSpeed), 0x500u);
            EXPECT_EQ(get8(kSlot + slot::kHitStrength), 10u);
            EXPECT_EQ(get16(kSlot + slot::kHitSize), 1u);
            EXPECT_EQ(get16(kSlot + slot::kColour), 0x640u);
        }
    }
}

// The off-screen test comes before the contact test, so a projectile that has left is freed
// without hitting anything. Contact returns 0xFFFFFFFF for no hit, and 0 is a valid entry and
// therefore a hit.
TEST_F(MountedProjectileTest, Flight) {
    struct Case {
        const char* name;
        u32 hit_flags, off, contact;
        bool freed;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"flies on", 0x41, 0, 0xFFFFFFFF, false, {kStep, kMove, kOff, kContact, kQueue}},
        {"off screen: freed untested", 0x41, 1, 0, true, {kStep, kMove, kOff}},
        {"hit an entry", 0x41, 0, 0, true, {kStep, kMove, kOff, kContact}},
        {"hit flags cleared: never tested", 0, 0, 0, false, {kStep, kMove, kOff, kQueue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kSlot, 0x87);
        // With the hit class at 0 the contact routine is not called at all, so the hit planted for
        // that case has no effect and the projectile flies on.
        put8(kSlot + slot::kHitClass, c.hit_flags);
        g_results[kOff] = {c.off};
        g_results[kContact] = {c.contact};
        go(2);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(get8(kSlot), c.freed ? 0u : 0x87u);
        // Freeing zeroes the slot's first byte but leaves the phase at 2.
        EXPECT_EQ(get8(kSlot + object::kPhase), 2u);
    }
    // Phase 3 lies past the flight and calls nothing.
    go(3);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace enemies_test
