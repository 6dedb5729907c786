// Time the library charges outside combat: one poll tick per call and per
// taken backward branch, none for the straight resets; in combat the issue
// tier reports the words instead and the polls charge nothing.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

void answer(SH2Context& ctx) {
    ctx.r[0] = 0x00010000;
    rts(ctx);
}

class Vdp2Timing : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        for (u32 callee : {0x06057B38u, 0x0605C63Au, 0x0605AFACu, 0x06054022u})
            stand_in(callee, answer);
        put32(service::kClockChange, 0x000043B8);
        stand_in(0x000043B8, answer);
    }
    i32 charge(SH2Fn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
        ctx.poll_budget = kBudget;
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        run(fn);
        return ticks();
    }
};

TEST_F(Vdp2Timing, ticks_at_calls_and_loop_backs) {
    for (SH2Fn reset :
         {f_0605A7C8, f_0605AB0C, f_0605AB7C, f_0605ABCE, f_0605AC60, f_060599FA, f_0605A758, f_06059F2E})
        EXPECT_EQ(charge(reset, 0xFFFF, 3), 0);
    EXPECT_EQ(charge(f_06059F10), 1);
    put32(kVdp2SelectedScreen, screen::kNbg0);
    EXPECT_EQ(charge(f_0605972E, 0x00010000, 0x00010000), 2);
    put32(kClockSetting, 1);
    EXPECT_EQ(charge(f_06059D18, 0, 0, 1), 0);
    EXPECT_EQ(charge(f_06059D18, 0, 0, 0), 1);
    // The image write without tables or rotation sets: five row copies, and
    // one loop back less than each row's words.
    EXPECT_EQ(charge(f_06059860), 5 + (13 - 1) + (36 - 1) + (32 - 1) + (8 - 1) + (16 - 1));
    // A value fade over two screens: two calls.
    put8(kFadeMode, kValueFade);
    put32(kFadeSelect, 0x0104);
    put8(kFadeValueTarget, 9);
    put8(kFadeRising, 1);
    EXPECT_EQ(charge(f_0605A2B0), 2);
    // A colour-table fade of two colours: a loop back after each, the mode
    // read and a loader call per colour with its loop back.
    put8(kFadeMode, kTableFade);
    put32(kFadeColourCount, 2);
    EXPECT_EQ(charge(f_0605A2B0), 2 + 2 + 2 * 2); // the getter makes a call of its own
}

TEST_F(Vdp2Timing, in_combat_the_polls_charge_nothing) {
    set({.combat = 1});
    put32(kVdp2SelectedScreen, screen::kNbg0);
    mark_saved();
    ctx.poll_budget = kBudget;
    ctx.r[4] = ctx.r[5] = 0x00010000;
    run(f_0605972E);
    expect_saved();
    put8(kRegisterChanges, 0xFF);
    run(f_0605992A);
    EXPECT_EQ(get8(kRegisterChanges), 0x03u);
    EXPECT_EQ(get32(kNbg0IncrementX), 0x00010000u);
}

} // namespace
