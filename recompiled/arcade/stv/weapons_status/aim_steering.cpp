// The lock-on aim steered by the stick while the weapon charges: the aim's
// target moved in the manner of the weapon kind (held within a limit and
// drawn back to the centre, or turned toward the stick's direction), then
// the aim eased toward it.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601C0C4{module, 0x0601C0C4, f_0601C0C4, 155};

using namespace weapons;

namespace {
struct Steering {
    u32 limit, step_back;
};
constexpr Steering kNarrow{4096, 256};
constexpr Steering kWide{6144, 192};
constexpr u32 kTurnStep = 20480;
constexpr u32 kEaseScale = 256;
constexpr u32 kTurnEaseScale = 640;

// A steering entry moves the target within the limit; a stick position
// without one draws it back toward the centre.
void steer_target(SH2Context& ctx, const Timing& tm, u32 target, u32 stick, const Steering& s) {
    u32* r = ctx.r;
    const u32 step = lds16(kSteering + 2 * stick);
    if (step != 0)
        call2(ctx, tm, f_06027B02, (step << 8) + lds16(target), s.limit, 0x0601C126);
    else
        call2(ctx, tm, f_06027AA0, lds16(target), s.step_back, 0x0601C13A);
    st16(target, r[0]);
}
} // namespace

void f_0601C0C4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C0C4);
    u32* r = ctx.r;
    open_saved_frame(ctx, 8, 8);
    const u32 f = r[15];
    const u32 stick = (ld16(kHeldButtons) >> 4) & 15;
    r[0] = stick;
    if (stick != 0) {
        st16(f, 2 * stick);
        st32(f + 4, kLockAimTarget);
        const u32 p = ld32(kCurrentPlayer);
        st16(f, 2 * p);
        const u32 kind = ld16(kWeaponKind + 2 * p);
        const u32 target = kLockAimTarget + 2 * p;
        r[0] = kind;
        u32 scale = kEaseScale;
        bool ease = true;
        switch (kind) {
        case 0:
        case 5:
            steer_target(ctx, tm, target, stick, kNarrow);
            break;
        case 2:
        case 4:
            steer_target(ctx, tm, target, stick, kWide);
            break;
        case 3:
            r[6] = kTurnStep;
            call2(ctx, tm, f_06028038, target, lds16(kStickAngles + 2 * stick), 0x0601C17A);
            scale = kTurnEaseScale;
            break;
        case 1:
            break;
        default:
            ease = false;
            break;
        }
        if (ease) {
            const u32 q = ld32(kCurrentPlayer);
            r[6] = scale;
            call2(ctx, tm, f_060280A8, kAimAngle + 2 * q, lds16(kLockAimTarget + 2 * q), 0x0601C1E4);
        }
    }
    close_saved_frame(ctx, 8, 8);
}

} // namespace p_stv
