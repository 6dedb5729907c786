// The mounted gun turret: its set-up frame draws nothing; each running frame
// rides the parent, wears its colour and draws; the fire gate, the firing
// entry on screen and the random reload decide when a group is fired.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

// Three separate slots: the turret under test, the parent it rides, and the slot the spawn routine
// pretends to have filled.
constexpr u32 kSlot = slot_at(280), kParent = slot_at(120), kPart = slot_at(319);
constexpr u32 kRandom = 0x06058176, kStart = 0x060141CC, kLink = 0x0602F42E, kStep = 0x0601417A;
constexpr u32 kOffScreen = 0x06014634, kAim = 0x0602E6AC, kSpawn = 0x0602EFC0, kDepth = 0x0602770A;
constexpr u32 kDraw = 0x0600E352;
constexpr u32 kProgress = 0x0608DBA4, kBias = 0x060E77EC, kShotParam = 0x060E77FC;

// By default a frame finds a living parent with hit points, an aim direction and a free slot for
// the shot. A test overrides just the answer that should fail.
class GunTurret : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kRandom, kStart, kLink, kStep, kOffScreen, kAim, kSpawn, kDepth, kDraw>();
        g_answers[kLink] = kParent;
        g_answers[kAim] = 0x1234;
        g_answers[kSpawn] = kPart;
        // The index is the progress value divided by 32, so 0x47 gives 2 and its low bits do not
        // matter. Both tables hold halfwords, which puts entry 2 at +4.
        put32(kProgress, 0x47); // progress index 2
        // The turret keeps the low byte, 0xF0, which is -16 as a signed bias. The 0x12 above it is
        // there to show up if the wrong byte were read.
        put16(kBias + 4, 0x12F0);
        put16(kShotParam + 4, 0xBEEF);
        put16(kParent + 0x92, 5);
        put16(kParent + 24, 0x8311);
    }
    // Starts in phase 1 without a set-up frame. The wait is the byte at +0x96 and its bias the
    // byte at +0x97. Bit 15 of the halfword at +112 marks a shot as pending.
    void running(u32 wait, u32 param = 0) {
        put8(kSlot + 0, 0x88);
        put8(kSlot + 2, 1);
        put8(kSlot + 0x96, wait);
        put8(kSlot + 0x97, 0xF0);
        put16(kSlot + 112, param);
    }
    void frame() { handler(p_arcade_4::f_060E330C, kSlot); }
};

TEST_F(GunTurret, set_up_frame_takes_its_variant_and_draws_nothing) {
    struct Case {
        u32 param, data;
    } cases[] = {{0, 0x060E8DB4}, {3, 0x060E8DF4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        SetUp();
        put16(kSlot + 112, c.param);
        // Filled with 9 here so that the later checks for 0 prove the set-up clears these fields.
        put8(kSlot + 0x9A, 9);
        put16(kSlot + 0x8E, 9);
        g_answers[kRandom] = 0xFFFFFFC5;
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kRandom, kStart}));
        EXPECT_EQ(g_calls[1].r4, kSlot + 16);
        EXPECT_EQ(g_calls[1].r5, 0x060E6D52u);
        EXPECT_EQ(get8(kSlot + 0), 0x88u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 20), 1u);
        EXPECT_EQ(get16(kSlot + 22), 0x0098u);
        EXPECT_EQ(get16(kSlot + 24), 0x0200u);
        EXPECT_EQ(get16(kSlot + 102), 0x0200u);
        EXPECT_EQ(get8(kSlot + 0x9A), 0u);
        EXPECT_EQ(get16(kSlot + 0x8E), 0u);
        // The wait is the low six bits of the random number: 0xC5 leaves 5. The bias is not added
        // at set-up, only at a later reload.
        EXPECT_EQ(get8(kSlot + 0x96), 0x05u);
        EXPECT_EQ(get8(kSlot + 0x97), 0xF0u) << "low byte of the progress entry";
        // The variant moves from +112 to +114 and +112 is cleared. From then on +112 carries the
        // pending flag, so a variant left there could be mistaken for it.
        EXPECT_EQ(get16(kSlot + 114), c.param);
        EXPECT_EQ(get16(kSlot + 112), 0u);
        EXPECT_EQ(get32(kSlot + 108), c.data);
    }
}

TEST_F(GunTurret, gate_decides_whether_the_script_advances) {
    struct Case {
        const char* name;
        // A wait of 2 drops to 1 and holds the script back. A wait of 1 drops to 0 and the script
        // steps in that same frame. At 0 it stays 0 and does not wrap to 255.
        u32 hit_points, param, wait, wait_after;
        bool steps;
    } cases[] = {{"no hit points", 0, 0, 0, 0, false},   {"shot pending", 5, 0x8000, 0, 0, false},
                 {"still waiting", 5, 0, 2, 1, false},    {"wait runs out", 5, 0, 1, 0, true},
                 {"wait already over", 5, 0, 0, 0, true}, {"pending flag only bit 15", 5, 0x7FFF, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        running(c.wait, c.param);
        put16(kParent + 0x92, c.hit_points);
        frame();
        std::vector<u32> want{kLink};
        // The step answers 0 here, which neither fires nor reloads, so no random number is drawn
        // and the wait stays as the gate left it. Depth and draw follow even when the gate is
        // closed.
        if (c.steps) want.push_back(kStep);
        want.insert(want.end(), {kDepth, kDraw});
        EXPECT_EQ(order(), want);
        EXPECT_EQ(get8(kSlot + 0x96), c.wait_after);
        EXPECT_EQ(get16(kSlot + 24), 0x8311u) << "the parent's colour";
        EXPECT_EQ(g_calls.back().r4, kSlot + 16);
    }
}

TEST_F(GunTurret, firing_entry_on_screen_fires_the_variants_group) {
    struct Case {
        u32 variant, list;
    } cases[] = {{0, 0x060E77BC}, {1, 0x060E77D4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        SetUp();
        running(0);
        put16(kSlot + 114, c.variant);
        // Bit 0 of the answer asks for a shot. 0x81 has it set along with bit 7, which makes no
        // difference here, while an answer of 2 does not fire.
        g_answers[kStep] = 0x81;
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kLink, kStep, kOffScreen, kAim, kSpawn, kDepth, kDraw}));
        EXPECT_EQ(first(kAim)->top, 0xFFFF8040u) << "the spawn's stack long is pushed before the aim";
        const Call& s = *first(kSpawn);
        EXPECT_EQ(s.r4, kSlot);
        EXPECT_EQ(s.r5, c.list);
        EXPECT_EQ(s.r6, 0x1234u);
        EXPECT_EQ(s.r7, 0x100u);
        EXPECT_EQ(s.top, 0xFFFF8040u);
        // The shot parameter of progress index 2 goes into the slot that the spawn returned, so
        // that answer has to be a real slot address.
        EXPECT_EQ(get16(kPart + 114), 0xBEEFu);
        // With bit 15 set the gate stays shut in later frames until something clears it, which is
        // why no reload is needed after a shot.
        EXPECT_EQ(get16(kSlot + 112), 0x8000u);
        EXPECT_EQ(get8(kSlot + 0x96), 0u) << "no reload after a shot";
    }
}

// The spawn answers 0 when no slot is free. Nothing may be written through that answer, and no
// shot is marked pending. As the wait is still 0, the gate is open again in the next frame.
TEST_F(GunTurret, no_free_slot_sets_nothing_and_keeps_the_wait) {
    running(0);
    g_answers[kStep] = 1;
    g_answers[kSpawn] = 0;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kStep, kOffScreen, kAim, kSpawn, kDepth, kDraw}));
    EXPECT_EQ(get16(kSlot + 112), 0u);
    EXPECT_EQ(get8(kSlot + 0x96), 0u);
}

TEST_F(GunTurret, other_results_reload_the_wait_with_the_signed_bias) {
    // The reload is the low six bits of the random number plus the bias, kept as a byte. With 0x3F
    // and a bias of 0xF0 that is 63 - 16 = 47, or 0x2F. With a bias of 0x7F it is 63 + 127 = 190,
    // stored as 0xBE. A firing entry reloads too when the turret is off screen.
    struct Case {
        const char* name;
        u32 step, off_screen, random, bias, wait;
        std::vector<u32> calls;
    } cases[] = {
        {"entry without the flag", 2, 0, 0x3F, 0xF0, 0x2F, {kLink, kStep, kRandom, kDepth, kDraw}},
        {"control entry", 0x80000002, 0, 0xC1, 0x10, 0x11, {kLink, kStep, kRandom, kDepth, kDraw}},
        {"firing entry off screen", 1, 0xFFFFFFFF, 0x3F, 0x7F, 0xBE, {kLink, kStep, kOffScreen, kRandom, kDepth, kDraw}},
        {"bias of 0x80 wraps", 2, 0, 0, 0x80, 0x80, {kLink, kStep, kRandom, kDepth, kDraw}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        running(0);
        put8(kSlot + 0x97, c.bias);
        g_answers[kStep] = c.step;
        g_answers[kOffScreen] = c.off_screen;
        g_answers[kRandom] = c.random;
        frame();
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get8(kSlot + 0x96), c.wait);
        EXPECT_EQ(get16(kSlot + 112), 0u);
    }
}

TEST_F(GunTurret, lost_parent_frees_the_slot_and_other_phases_do_nothing) {
    running(0);
    // 0 is the answer for a parent that is gone. The frame ends right there: the slot's first byte
    // is cleared, and neither the script nor the draw runs.
    g_answers[kLink] = 0;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kLink}));
    EXPECT_EQ(get8(kSlot + 0), 0u);

    for (u32 phase : {2u, 0xFFu}) {
        SCOPED_TRACE(phase);
        // Needed to drop the answer of 0 for the parent and the earlier log, so an empty log
        // afterwards means that these phases call nothing.
        SetUp();
        put8(kSlot + 0, 0x88);
        put8(kSlot + 2, phase);
        frame();
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get8(kSlot + 0), 0x88u);
    }
}

} // namespace
