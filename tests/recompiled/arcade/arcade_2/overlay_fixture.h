// Shared set-up for the stage 3 overlay's routines: the stage 6 handlers'
// recording stand-ins with this overlay active instead, and a queue of
// answers for the aim service, which the routines ask twice in a row, and a
// phase step that wraps as the main program's does.
#pragma once
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace arcade_2_test {
using namespace arcade_6_test;

constexpr u32 kAim = 0x0602E6AC;
inline std::deque<u32> g_aims;

inline void aim_stand_in(SH2Context& ctx) {
    g_calls.push_back({kAim, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = 0;
    if (!g_aims.empty()) {
        ctx.r[0] = g_aims.front();
        g_aims.pop_front();
    }
    rts(ctx);
}

// The main program's phase step: the phase word at r4 stepped by r5 and
// wrapped at r6 patterns, the wrap flag set, r0 its whole part.
constexpr u32 kPhaseStep = 0x0602E5AE, kWrapFlag = 0x060CF310;
inline void phase_step_stand_in(SH2Context& ctx) {
    g_calls.push_back({kPhaseStep, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    u32 p = (get16(ctx.r[4]) + ctx.r[5]) & 0xFFFF;
    const bool wrapped = (p >> 8) >= ctx.r[6];
    if (wrapped) p -= ctx.r[6] << 8;
    put16(ctx.r[4], p);
    put8(kWrapFlag, wrapped ? 0xFF : 0);
    ctx.r[0] = p >> 8;
    rts(ctx);
}

class OverlayTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        sh2_deactivate_all();
        sh2_activate(&p_stv::module);
        sh2_activate(&p_arcade_2::module);
        g_aims.clear();
        stand_in(kAim, aim_stand_in);
    }
};

} // namespace arcade_2_test
