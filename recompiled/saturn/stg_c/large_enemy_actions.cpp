// The large enemy's action set-ups: each writes the next phase, its action
// timer, the movement and facing modes and the command words its part
// objects read. One computes the command of the scripted gun parts, one
// clears every command.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/large_enemy.h"

namespace p_stg_c {

// Prepares the large enemy's actions by writing words into its slot and two shared globals, for
// the combat blocks and part objects to act on. The chooser calls the clearing routine first and
// then at most one of the others; the reverse order would wipe the commands just written. The gun
// command routine fills in a single word and leaves phase and timer to its caller.
Routine r_060E382E{module, 0x060E382E, f_060E382E, 50};
Routine r_060E38F0{module, 0x060E38F0, f_060E38F0, 30};
Routine r_060E392C{module, 0x060E392C, f_060E392C, 65};
Routine r_060E39AE{module, 0x060E39AE, f_060E39AE, 39};
Routine r_060E3A74{module, 0x060E3A74, f_060E3A74, 11};

namespace {
using namespace large_enemy;

constexpr u32 kGunCommandHigh = 0x060E63FA; // eight signed bytes a row
constexpr u32 kGunCommandLow = 0x060E5B98;
constexpr u32 kTimedBase = 0x060E5C08;
constexpr u32 kGunPartsLost = 12;

void enter_frame(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
}
void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
// A non-zero lock drops the change silently; the rest of the set-up goes ahead.
void ship_area(u32 v) {
    if (ld32(kShipAreaLock) == 0) st32(kShipAreaIndex, v);
}
} // namespace

void f_060E3A74(SH2Context& ctx) {
    enter(ctx, r_060E3A74);
    const u32 s = ctx.r[4];
    st16(kCoreFireMode, 0);
    for (u32 f : {kCommandChain, kCommandGun, kCommandTurret, kCommandBurst})
        st16(s + f, 0);
    rts(ctx);
}

void f_060E382E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E382E);
    enter_frame(ctx);
    push(ctx, ctx.r[4]);
    const u32 row = progress_row();
    const u32 draw = c.call(p_mnk::f_0605B91E, 0x1A);
    const u32 s = pop(ctx);
    const u32 hi = lds8(kGunCommandHigh + 8 * row + (draw & 7));
    u32 lo = ld8(kGunCommandLow + row);
    // Losing either gun halves the low byte, but not below 1: 9 becomes 4, and 1 stays 1. With
    // that 4 and a high byte of -3 the stored word is 0xFD04.
    if ((ld16(s + kPartLoss) & kGunPartsLost) != 0) {
        lo >>= 1;
        if (lo == 0) lo = 1;
    }
    st16(s + kCommandGun, (hi << 8) | lo);
    leave(ctx);
}

void f_060E38F0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E38F0);
    enter_frame(ctx);
    const u32 s = ctx.r[14];
    ship_area(0);
    st16(s + kFacingMode, 0);
    st16(s + kMovementMode, 2);
    st16(s + kCommandTurret, 3);
    st8(s + part::kPhase, 6);
    st16(s + kActionTimer, c.call(p_mnk::f_0602AF0C, 0x2C, 90, 45));
    leave(ctx);
}

void f_060E392C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E392C);
    enter_frame(ctx);
    const u32 s = ctx.r[14];
    ship_area(2);
    st16(s + kFacingMode, 4);
    st16(s + kMovementMode, 2);
    st16(kCoreFireMode, 0xFFFF);
    struct Level {
        u32 jsr, timer, command;
    };
    constexpr Level kLevels[] = {{0x3E, 180, 1}, {0x56, 120, 2}, {0x60, 240, 2}};
    const u32 level = lds16(s + kAgeLevel);
    // Age level 0 gives a timer of 180 to 243, level 1 gives 120 to 183 and level 2 gives 240 to
    // 303. At another level the timer and turret command keep their values, yet the phase still
    // changes.
    if (level < 3) {
        const Level& l = kLevels[level];
        st16(s + kActionTimer, (c.call(p_mnk::f_0605B91E, l.jsr) & 63) + l.timer);
        st16(s + kCommandTurret, l.command);
    }
    st8(s + part::kPhase, 4);
    leave(ctx);
}

void f_060E39AE(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E39AE);
    enter_frame(ctx);
    const u32 s = ctx.r[14];
    ship_area(2);
    st16(s + kFacingMode, 0);
    st16(s + kMovementMode, 2);
    const u32 base = lds16(kTimedBase + 2 * progress_row());
    ctx.r[1] = c.call(p_mnk::f_0605B91E, 0x30);
    // The routine takes its operands in r0 and r1, so r0 is loaded after the random call, which
    // could overwrite it.
    ctx.r[0] = 60;
    st16(s + kActionTimer, base + c.call(p_mnk::f_060567B8, 0x38));
    st8(s + part::kPhase, 5);
    leave(ctx);
}

} // namespace p_stg_c
