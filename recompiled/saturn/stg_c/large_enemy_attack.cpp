// The large enemy's attack step, which says whether the parts carrying the
// current attack are still at it, and the set-up of its dash phase, which
// arms the parts by how many turrets are left.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_c/large_enemy.h"

namespace p_stg_c {

// Decides when an attack ends and arms the parts for the dash. The first routine counts the action
// timer down and, while time is left, asks the part objects; it returns -1 in r0 to go on and 0
// when the attack is over. The second writes the command words once the dash has reached its
// point.
Routine r_060E3738{module, 0x060E3738, f_060E3738, 107};
Routine r_060E3A24{module, 0x060E3A24, f_060E3A24, 40};

namespace {
using namespace large_enemy;

constexpr u32 kChainArm = 0x060E1264, kScriptedGun = 0x060E268C, kBurstGun = 0x060E29B0;
constexpr u32 kTurretKind = 123;
constexpr u32 kPartSlots = 0x06087AF8, kPartSlotCount = 48, kSlotSize = 192;
constexpr u32 kGoesOn = 0xFFFFFFFF, kOver = 0;

u32 attack_state(const OverlayCode& c, u32 s) {
    switch (lds16(s + kAttack)) {
    case 1:
        return c.call(p_mnk::f_060159E0, 0x42, kChainArm) == 0xFFFFFFFFu ? kOver : kGoesOn;
    case 2: {
        if (c.call(p_mnk::f_060159E0, 0x50, kScriptedGun) == 0xFFFFFFFFu) return kOver;
        // Finding a gun is not enough: one of them has to be in phase 3 or 4. Slots are matched by
        // the routine address at offset 4.
        for (u32 k = 0; k < kPartSlotCount; k++) {
            const u32 slot = kPartSlots + kSlotSize * k;
            const u32 phase = ld8(slot + part::kPhase);
            if (ld32(slot + 4) == kScriptedGun && (phase == 3 || phase == 4)) return kGoesOn;
        }
        return kOver;
    }
    case 3: {
        const u32 p = c.call(p_mnk::f_06015A06, 0xAC, kBurstGun);
        if (p == 0) return kOver;
        const u32 phase = ld8(p + part::kPhase);
        return phase >= 3 && phase <= 5 ? kGoesOn : kOver;
    }
    // Attack 4, set by the chooser, lands here, so the timer alone ends it.
    default:
        return kGoesOn;
    }
}
} // namespace

void f_060E3738(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3738);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 timer = ld16(s + kActionTimer);
    // The old value is tested: a timer of 1 allows one more step, and at 0 the attack ends without
    // asking the parts.
    st16(s + kActionTimer, timer - 1);
    const u32 result = timer == 0 ? kOver : attack_state(c, s);
    ctx.r[0] = result;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_060E3A24(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3A24);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    u32 level = lds16(s + kAgeLevel);
    st16(s + kCommandTurret, 0xFFFF);
    st16(s + kFacingMode, 4);
    // The raised level is local; kAgeLevel stays as it was. Level 1 adds the chain command and 2
    // or more the burst as well, so age level 1 with a count of one arms all three.
    if (c.call(p_mnk::f_06015928, 0x1A, kTurretKind) < 2) level++;
    if (i16(level) != 0) {
        st16(s + kCommandChain, 5);
        if (i16(level) != 1) st16(s + kCommandBurst, 0xFFFF);
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_c
