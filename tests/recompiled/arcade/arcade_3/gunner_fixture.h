// Stand-ins with behaviour for the hopping gunner's tests: the limit, the
// signed division, the phase step and the gravity step of the main program,
// each recording its call.
#pragma once
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace arcade_3_test {

constexpr u32 kLimit = 0x06027B34, kDivide = 0x06053098, kPhaseStep = 0x0602E5AE, kGravity = 0x06040D34;
constexpr u32 kWrapFlag = 0x060CF310;

inline void limit_stand_in(SH2Context& ctx) {
    g_calls.push_back({kLimit, ctx.r[4], ctx.r[5], 0, 0});
    const i32 v = i32(ctx.r[4]), l = i32(ctx.r[5]);
    ctx.r[0] = u32(v > l ? l : v < -l ? -l : v);
    rts(ctx);
}
inline void divide_stand_in(SH2Context& ctx) {
    g_calls.push_back({kDivide, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
// The 8.8 phase word at r4 moved by r5 and folded into r6 whole units.
inline void phase_stand_in(SH2Context& ctx) {
    g_calls.push_back({kPhaseStep, ctx.r[4], ctx.r[5], ctx.r[6], 0});
    const u32 period = ctx.r[6] << 8;
    u32 p = (stv_test::get16(ctx.r[4]) + ctx.r[5]) & 0xFFFF;
    stv_test::put8(kWrapFlag, p >= period ? 0xFF : 0);
    p %= period;
    stv_test::put16(ctx.r[4], p);
    ctx.r[0] = p >> 8;
    rts(ctx);
}
// Height r5 raised by speed r4; at or below 0 both are 0 and r0 = 1.
inline void gravity_stand_in(SH2Context& ctx) {
    g_calls.push_back({kGravity, ctx.r[4], ctx.r[5], 0, 0});
    const u32 h = stv_test::get32(ctx.r[5]) + stv_test::get32(ctx.r[4]);
    ctx.r[0] = 0;
    if (i32(h) <= 0) {
        stv_test::put32(ctx.r[5], 0);
        stv_test::put32(ctx.r[4], 0);
        ctx.r[0] = 1;
    } else {
        stv_test::put32(ctx.r[5], h);
        stv_test::put32(ctx.r[4], stv_test::get32(ctx.r[4]) - 0x3EB8);
    }
    rts(ctx);
}

class GunnerTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stand_in(kLimit, limit_stand_in);
        stand_in(kDivide, divide_stand_in);
        stand_in(kPhaseStep, phase_stand_in);
        stand_in(kGravity, gravity_stand_in);
    }
};

} // namespace arcade_3_test
