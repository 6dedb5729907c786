// Time the setters charge outside combat: a poll tick per call and per taken
// loop back, none for the straight ones; in combat the same work in the
// issue tier.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 kRecord = 0x060C2000;

void shift_right_12(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[0]) >> 12);
    rts(ctx);
}
void answer(SH2Context& ctx) {
    rts(ctx);
}

class SetterTiming : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in_runtime();
        stand_in(0x06054022, shift_right_12);
        stand_in(callee::kSetColourRamOffset, answer);
        stand_in(callee::kColourRamOffset, answer);
        for (u32 k = 0; k < 76; k += 4)
            put32(kRecord + k, 0x25E40000);
        put8(kRecord + 6, 0);
        put16(kVdp2ScreenWidth, 320);
    }
    i32 charge(SH2Fn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.poll_budget = kBudget;
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        mark_saved();
        run(fn);
        expect_saved();
        return ticks();
    }
};

TEST_F(SetterTiming, ticks_at_calls_and_loop_backs) {
    for (SH2Fn straight : {f_0605ACC4, f_0605ADF4, f_0605AF4C, f_0605B17C})
        EXPECT_EQ(charge(straight, 0xFFFFFFFF, 3, 1), 0);
    EXPECT_EQ(charge(f_0605B394, kRecord), 0);
    EXPECT_EQ(charge(f_0605B7EC, kRecord), 15);
    for (u32 k = 0; k < 76; k += 4)
        put32(kRecord + k, 0x25E40000);
    EXPECT_EQ(charge(f_0605B050, 4), 7);
    // The layout in mode 1: the release and its loop, the mode and its
    // shift, the offset setter.
    put16(kVdp2RegisterImage + 0x0E, 0x1000);
    EXPECT_EQ(charge(f_0605B072, 4, 16), 1 + 7 + 2 + 1);
    // NBG0: two calls for the map offset, four divisions and a loop back.
    EXPECT_EQ(charge(f_0605B820, 4, kRecord), 2 + 4 + 1);
    // RBG0 with both sets: twice eight registers.
    put8(kRotationUseA, 1);
    put8(kRotationUseB, 1);
    EXPECT_EQ(charge(f_0605B820, 1, kRecord), 2 + 16 + 7 + 1 + 16 + 7);
    EXPECT_EQ(charge(f_0605C190, 0x00100000), 2);
    EXPECT_EQ(charge(f_0605C200, 0), 1);
    // Six double-precision calls, then twelve angle and multiply calls, of
    // which the eight angle calls make two each.
    EXPECT_EQ(charge(f_0605C2A4, 0x25E6FF00, 1, 1, 0), 6 + 12 + 4 * 1 + 4 * 2);
}

TEST_F(SetterTiming, in_combat_the_work_is_the_same) {
    set({.combat = 1});
    put8(kRotationUseA, 1);
    put8(kRotationUseB, 1);
    charge(f_0605B820, 1, kRecord);
    EXPECT_EQ(get16(kVdp2RegisterImage + 0x3E), 0x0011u); // 2x2 two-word names: page 0x40
    charge(f_0605C2A4, 0x25E6FF00, 2, 1, 1);
    EXPECT_EQ(get32(kRotationCentreX), 0x00A00000u);
    EXPECT_EQ(get32(kRotationSetsAt + kRotationSetSize + 16), 0x00010000u);
    charge(f_0605C200, 0x00B40000);
    EXPECT_EQ(ctx.r[0], 0xFFFF0000u);
}

} // namespace
