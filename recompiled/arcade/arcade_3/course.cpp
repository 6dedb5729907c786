// Stage 4's course controller: it moves the course speed toward its target
// by the step every frame, subtracts it from the course position, and picks
// new targets at fixed course points; two of its phases wait for the boss,
// first for it to run and then for its report that it is beaten.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_3 {

Routine r_060E07B8{module, 0x060E07B8, f_060E07B8, 206};

namespace {
constexpr u32 kPhase = 2, kSpeedGap = 84;
constexpr u32 kBossHandler = 0x060E3CA4;

void set_course(u32 target, u32 step) {
    st32(kScrollSpeedTarget, target);
    st32(kScrollSpeedStep, step);
}
void stop_course() {
    st32(kScrollSpeedStep, 0);
    st32(kScrollSpeedTarget, 0);
    st32(kScrollSpeed, 0);
}
// The phase's condition on the course position read at entry, or the boss.
bool phase_met(const Calls& c, u32 phase, i32 at) {
    switch (phase) {
    case 0: return true;
    case 1: return at < 0x00600000;
    case 2: return at <= 0x00100000;
    case 3: return c.call(p_stv::f_06013A30, 0x62, kBossHandler) == 0;
    case 4: return at >= 0x003C0000;
    case 5: return i16(ld16(kLargeReport)) < 0;
    case 6: return at >= 0x04000000;
    default: return false;
    }
}
} // namespace

void f_060E07B8(SH2Context& ctx) {
    slot_frame(ctx, r_060E07B8, [](const Calls& c, u32 s) {
        const i32 at = i32(ld32(kCoursePosition));
        const u32 phase = ld8(s + kPhase);
        if (phase_met(c, phase, at)) {
            switch (phase) {
            case 0:
                stop_course();
                st32(kCoursePosition, 0x11800000);
                break;
            case 1: set_course(0x1000, 0x100); break;
            case 2: stop_course(); break;
            case 3: set_course(0xFFFF8000, 0x200); break;
            case 4: set_course(0, 0x800); break;
            case 5: set_course(0xFFFF0000, 0x800); break;
            case 6: set_course(0, 0x800); break;
            }
            st8(s + kPhase, phase + 1);
        }
        const u32 speed = ld32(kScrollSpeed);
        const u32 d = speed - ld32(kScrollSpeedTarget);
        st32(s + kSpeedGap, d);
        const u32 step = ld32(kScrollSpeedStep);
        if (d != 0 && step != 0) {
            const u32 a = c.call(p_stv::f_0605376C, 0xE4, d);
            if (i32(a) >= i32(step))
                st32(kScrollSpeed, i32(d) > 0 ? speed - step : speed + step);
            else
                st32(kScrollSpeed, ld32(kScrollSpeedTarget));
        }
        st32(kScrollStepXYZ + 8, u32(i32(ld32(kScrollSpeed)) >> 2));
        st32(kCoursePosition, ld32(kCoursePosition) - ld32(kScrollSpeed));
    });
}

} // namespace p_arcade_3
