// Whether the stage 6 boss's current attack is over: r0 = 0 once its time
// limit has run out or, before that, once the volleys or objects its attack
// kind stands for are gone; -1 while it goes on. The limit is counted down
// on every call, and the searches stop at the first that settles the answer.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E4FBC{module, 0x060E4FBC, f_060E4FBC, 90};

namespace {
constexpr u32 kAttackKind = 0x70; // signed halfword
constexpr u32 kTimeLimit = 0x8C;  // halfword
constexpr u32 kGoesOn = 0xFFFFFFFF;
constexpr u32 kOrbitLeadTime = 300;

// The handlers whose objects stand for an attack.
constexpr u32 kMainEnemy = 0x0602F5B8;
constexpr u32 kTurret = 0x060E5B44;
constexpr u32 kOrbitingPart = 0x060E40F8;
constexpr u32 kRingPart = 0x060E3EBA;
constexpr u32 kLauncher = 0x060E6006;
constexpr u32 kFlyer = 0x060E6126;

namespace at {
constexpr u32 kKind1Enemy = 0x34;
constexpr u32 kKind2Turret = 0x44;
constexpr u32 kKind4Orbit = 0x54;
constexpr u32 kKind4Launcher = 0x6A;
constexpr u32 kKind4Flyer = 0x78;
constexpr u32 kKind5Ring = 0x86;
constexpr u32 kKind6Enemy = 0x96;
constexpr u32 kKind6Ring = 0xA2;
} // namespace at

void answer(const OverlayCode& c, u32 result) {
    SH2Context& ctx = c.ctx;
    c.run(0xAA, 0xB2, 5);
    ctx.r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

} // namespace

void f_060E4FBC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4FBC);
    u32* r = ctx.r;
    c.run(0x00, 0x14, 11);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    const u32 t = ld16(s + kTimeLimit);
    st16(s + kTimeLimit, t - 1);
    if (t == 0) return answer(c, 0);
    c.run(0x16, 0x20, 6);
    const i32 kind = lds16(s + kAttackKind);
    const auto volleys = [] { return ld32(boss_command::kVolleys) != 0; };
    switch (kind) {
    case 1:
        c.run(0x22, 0x2C, 5);
        if (volleys()) return answer(c, kGoesOn);
        c.run(0x2E, 0x34, 3);
        if (c.call(p_mnk::f_06015A2C, at::kKind1Enemy, kMainEnemy) == 0) return answer(c, kGoesOn);
        return answer(c, 0);
    case 2:
        c.run(0x3C, 0x44, 4);
        if (c.call(p_mnk::f_060159E0, at::kKind2Turret, kTurret) == 0) return answer(c, kGoesOn);
        return answer(c, 0);
    case 4: {
        c.run(0x4C, 0x54, 4);
        if (c.call(p_mnk::f_06015A06, at::kKind4Orbit, kOrbitingPart) == 0) return answer(c, 0);
        c.run(0x58, 0x62, 6);
        if (ld16(s + kTimeLimit) >= kOrbitLeadTime) return answer(c, kGoesOn);
        c.run(0x64, 0x6A, 3);
        if (c.call(p_mnk::f_06015A2C, at::kKind4Launcher, kLauncher) == 0) return answer(c, kGoesOn);
        c.run(0x6E, 0x78, 5);
        if (c.call(p_mnk::f_06015A2C, at::kKind4Flyer, kFlyer) == 0) return answer(c, kGoesOn);
        return answer(c, 0);
    }
    case 5:
        c.run(0x80, 0x86, 3);
        if (c.call(p_mnk::f_060159E0, at::kKind5Ring, kRingPart) == 0) return answer(c, kGoesOn);
        return answer(c, 0);
    case 6:
        c.run(0x8E, 0x96, 5);
        if (volleys()) return answer(c, kGoesOn);
        if (c.call(p_mnk::f_06015A2C, at::kKind6Enemy, kMainEnemy) == 0) return answer(c, kGoesOn);
        c.run(0x9A, 0xA2, 4);
        if (c.call(p_mnk::f_060159E0, at::kKind6Ring, kRingPart) == 0) return answer(c, kGoesOn);
        return answer(c, 0);
    default:
        c.run(0xA6, 0xA8, 2);
        return answer(c, kGoesOn);
    }
}

} // namespace p_stg_l
