// The trail rings of trailing enemies: a ring taken for an object, its
// position or a break recorded, every point up to the first break shifted;
// and the stage values and game-flag switches that sit beside them.
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

Routine r_06027274{module, 0x06027274, f_06027274, 35};
Routine r_060272BA{module, 0x060272BA, f_060272BA, 50};
Routine r_0602731E{module, 0x0602731E, f_0602731E, 40};
Routine r_0602736E{module, 0x0602736E, f_0602736E, 50};
Routine r_060273D2{module, 0x060273D2, f_060273D2, 13};
Routine r_06027410{module, 0x06027410, f_06027410, 6};
Routine r_0602741C{module, 0x0602741C, f_0602741C, 6};

using namespace enemies_a;

namespace {
// The point at the write index of the object's ring; step_ring then moves on.
u32 write_point(u32 object) {
    const u32 s = lds16(object + kLockSlotWord);
    const u32 w = lds16(kTrailWriteIndex + 2 * s);
    const u32 point = ring_of(s) + kLockPointSize * w;
    return point;
}
void step_ring(u32 object) {
    const u32 s = lds16(object + kLockSlotWord);
    const u32 filled = lds16(kLockFilled + 2 * s);
    if (i32(filled) < i32(kLockSlots)) st16(kLockFilled + 2 * s, filled + 1);
    u32 w = lds16(kTrailWriteIndex + 2 * s) + 1;
    if (i32(w) >= i32(kLockSlots)) w = 0;
    st16(kTrailWriteIndex + 2 * s, w);
}
void set_flag(u32 bit) {
    st16(kGameFlags, ld16(kGameFlags) | bit);
}
} // namespace

void f_06027274(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027274);
    for (u32 s = 0; s < kLockSlots; s++) {
        if (s > 0) branch_poll(ctx, tm);
        if (ld8(kEnemyRingInUse + s) != 0) continue;
        st8(kEnemyRingInUse + s, kLockTaken);
        st16(ctx.r[4] + kLockSlotWord, s);
        st16(kTrailWriteIndex + 2 * s, 0);
        st16(kLockFilled + 2 * s, 0);
        ctx.r[0] = 0;
        return rts(ctx);
    }
    ctx.r[0] = 0xFFFFFFFF;
    rts(ctx);
}

void f_060272BA(SH2Context& ctx) {
    core_entry(ctx, r_060272BA);
    const u32 o = ctx.r[4];
    const u32 point = write_point(o);
    for (u32 k = 0; k < 3; k++)
        st32(point + 4 * k, ld32(o + 52 + 4 * k));
    step_ring(o);
    rts(ctx);
}

void f_0602736E(SH2Context& ctx) {
    core_entry(ctx, r_0602736E);
    st32(write_point(ctx.r[4]), kBreakMark);
    step_ring(ctx.r[4]);
    rts(ctx);
}

void f_0602731E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602731E);
    const u32 v = ctx.r[4], s = exts16(ctx.r[5]);
    u32 p = ring_of(s);
    for (u32 i = 0; i32(i) < i32(lds16(kLockFilled + 2 * s)); i++) {
        if (i > 0) branch_poll(ctx, tm);
        if (ld32(p) == kBreakMark) continue; // the walk stays on the mark
        for (u32 k = 0; k < 3; k++)
            st32(p + 4 * k, ld32(p + 4 * k) + ld32(v + 4 * k));
        p += kLockPointSize;
    }
    rts(ctx);
}

void f_060273D2(SH2Context& ctx) {
    core_entry(ctx, r_060273D2);
    st16(kStageColour, ld16(kStageColourTable + 2 * ld32(kCurrentStage)));
    st32(kEnemiesDestroyed, 0);
    st32(kEnemiesAppeared, 0);
    rts(ctx);
}

void f_06027410(SH2Context& ctx) {
    core_entry(ctx, r_06027410);
    set_flag(kFlagBit8);
    rts(ctx);
}

void f_0602741C(SH2Context& ctx) {
    core_entry(ctx, r_0602741C);
    set_flag(kFlagBit9);
    rts(ctx);
}

} // namespace p_stv
