// The mode-4 flag-word setters: sign extension of the mask, the register
// results, the store that always happens; and the handler that frees its
// object only in phase 0.
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kEvents = 0x060D08AC, kControl = 0x060D08B0;

// The watch callback captures nothing, so it counts into a global.
inline u32 g_stores = 0;

class SceneFlagsTest : public StvTest {
  protected:
    // The watch and its callback are global and would outlive the test, so they are removed before
    // the fixture is taken down.
    void TearDown() override {
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
        StvTest::TearDown();
    }
};

TEST_F(SceneFlagsTest, SettersBySignExtendedMask) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 word, before, mask;
        u32 after, r4;
    };
    // The mask's low 16 bits are sign-extended: 0x8000 becomes 0xFFFF8000, and with 3 already set
    // gives 0xFFFF8003. The clearing routine leaves the complement in r4: 0x0C01 becomes
    // 0xFFFFF3FE, and 0x3F13 keeps 0x3312.
    const Case cases[] = {
        {"event set", f_0604DE52, kEvents, 0x00000010, 0x00000101, 0x00000111, 0x00000101},
        {"upper half ignored", f_0604DE52, kEvents, 0, 0x00010001, 0x00000001, 0x00000001},
        {"bit 15 sets the top", f_0604DE6C, kControl, 0x00000003, 0x8000, 0xFFFF8003, 0xFFFF8000},
        {"zero mask", f_0604DE6C, kControl, 0x12345678, 0, 0x12345678, 0},
        {"clear", f_0604DE78, kControl, 0x00003F13, 0x0C01, 0x00003312, 0xFFFFF3FE},
        {"clear all", f_0604DE78, kControl, 0xDEADBEEF, 0xFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Both words get a pattern before the tested one is overwritten, so a store to the wrong
        // word shows in the other.
        put32(kEvents, 0xA5A5A5A5);
        put32(kControl, 0x5A5A5A5A);
        put32(c.word, c.before);
        ctx.r[0] = 0x11111111;
        ctx.r[4] = c.mask;
        for (int i = 6; i <= 14; i++)
            ctx.r[i] = 0xC0DE0000u + u32(i);
        const u32 sp = ctx.r[15], pr = ctx.pr;
        g_stores = 0;
        g_sh2_watch_report = [](u32, u32, int, const void*) { g_stores++; };
        // Armed after the test's own writes, so that the count holds the setter's store alone.
        sh2_set_watch(c.word, 4);
        run(c.fn);
        EXPECT_EQ(get32(c.word), c.after);
        EXPECT_EQ(get32(c.word == kEvents ? kControl : kEvents),
                  c.word == kEvents ? 0x5A5A5A5Au : 0xA5A5A5A5u);
        // r3, r4 and r5 are left with the new word, the extended mask and the word's address; the
        // other registers checked must keep their markers.
        EXPECT_EQ(ctx.r[3], c.after);
        EXPECT_EQ(ctx.r[4], c.r4);
        EXPECT_EQ(ctx.r[5], c.word);
        EXPECT_EQ(ctx.r[0], 0x11111111u);
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(ctx.pr, pr);
        for (int i = 6; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xC0DE0000u + u32(i));
        EXPECT_EQ(g_stores, 1u) << "the store happens also when nothing changes";
        sh2_set_watch(0, 0);
    }
}

TEST_F(SceneFlagsTest, SelfClearingObjectFreesOnlyInPhaseZero) {
    constexpr u32 kSlot = 0x060A0000;
    for (u32 phase : {0u, 1u, 2u, 255u}) {
        SCOPED_TRACE(phase);
        SetUp();
        put8(kSlot, 1);
        put8(kSlot + 2, phase);
        put32(kSlot + 4, 0x0604E68C);
        ctx.r[4] = kSlot;
        // The second call shows that a repeat changes nothing: a freed slot stays free and a later
        // phase still keeps its object.
        for (int frame = 0; frame < 2; frame++)
            run(f_0604E68C);
        EXPECT_EQ(get8(kSlot), phase == 0 ? 0u : 1u);
        EXPECT_EQ(get8(kSlot + 2), phase);
        // Freeing clears only the first byte here; the phase and the handler address stay in the
        // slot.
        EXPECT_EQ(get32(kSlot + 4), 0x0604E68Cu);
    }
}

} // namespace
} // namespace stv_test
