// The kit's steering words: the heading toward the nearer player, a 16-bit
// value moved toward a target by a limited step (the change left for the
// caller), a vector cut to a length, and an 8.8 phase word wrapped at a limit.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

// Four helpers that work on the emulated SH-2 registers: arguments come in r4 to r6 and results
// leave in r0, or in the record for the vector cut. None calls another, but a homing enemy chains
// three of them in a frame: aim, limited turn, then the cut of its velocity. The step and the
// phase helper also leave a side result in a fixed work location, which the next call overwrites.
Routine r_0602E6AC{module, 0x0602E6AC, f_0602E6AC, 29};
Routine r_0602E8B2{module, 0x0602E8B2, f_0602E8B2, 33};
Routine r_0602E540{module, 0x0602E540, f_0602E540, 55};
Routine r_0602E5AE{module, 0x0602E5AE, f_0602E5AE, 37};

namespace {
using namespace enemies_bc;
constexpr u32 kOne = 0x00010000;
} // namespace

void f_0602E6AC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602E6AC);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[4] = r[14];
    call_fn(ctx, tm, f_0602E804, 0x0602E6B8);
    st8(r[15] + 4, r[0]);
    const u32 player = kPlayerPositions + kPlayerPositionSize * lds8(r[15] + 4);
    st32(r[15], player);
    // Player minus object, so the angle points from the object to the player. The result is
    // shifted up a byte for callers that store a word: 0xC0 becomes heading 0xC000.
    r[5] = ld32(player + 4) - ld32(r[14] + rec::kY);
    r[4] = ld32(player) - ld32(r[14] + rec::kX);
    call_fn(ctx, tm, f_06031E14, 0x0602E6D8);
    r[0] = exts16(r[0]) << 8;
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0602E8B2(SH2Context& ctx) {
    core_entry(ctx, r_0602E8B2);
    u32* r = ctx.r;
    r[7] = kStepClampWord;
    // The sign is judged on the low 16 bits, which turns an angle the short way round: 0x7000 to
    // 0x9000 gives +0x2000, not a long turn back. Exactly half a turn, 0x8000, reads as negative
    // and steps down.
    r[3] = r[5] - r[4];
    // The full difference is stored first and replaced by plus or minus the step when that limits
    // the move, so the word ends as the change made.
    st16(r[7], r[3]);
    r[3] = exts16(r[3]);
    const u32 step = exts16(r[6]);
    if (r[3] == 0) {
        r[0] = r[4];
    } else if (i32(r[3]) > 0) {
        if (i32(r[3]) > i32(step)) {
            st16(r[7], r[6]);
            r[0] = r[4] + r[6];
        } else {
            r[0] = r[5];
        }
    } else if (i32(0u - r[3]) > i32(step)) {
        st16(r[7], 0u - r[6]);
        r[0] = r[4] - r[6];
    } else {
        r[0] = r[5];
    }
    rts(ctx);
}

void f_0602E540(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602E540);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    // The limit waits in the frame because r5 is needed for the squares.
    st32(r[15], r[5]);
    // Each component is copied to the frame, then squared.
    auto square = [&](u32 field, u32 copy, u32 ret) {
        st32(r[15] + copy, ld32(r[14] + field));
        r[4] = r[5] = ld32(r[15] + copy);
        return call_fn(ctx, tm, f_06057B24, ret);
    };
    r[8] = square(rec::kVelocityX, 12, 0x0602E556);
    r[8] += square(rec::kVelocityY, 4, 0x0602E562);
    r[4] = r[8] + square(rec::kVelocityZ, 8, 0x0602E56E);
    r[5] = call_fn(ctx, tm, f_06056DB0, 0x0602E574);
    r[4] = ld32(r[15]);
    r[13] = call_fn(ctx, tm, f_06057B38, 0x0602E57C);
    // r13 is limit over length in 16.16. A limit of 0x30000 against a length of 0x60000 gives
    // 0x8000 and halves the components; at 1.0 or more the vector stays as it is, so a slow one is
    // not sped up.
    if (i32(r[13]) < i32(kOne)) {
        for (u32 field : {rec::kVelocityX, rec::kVelocityY, rec::kVelocityZ}) {
            r[4] = ld32(r[14] + field);
            r[5] = r[13];
            st32(r[14] + field, call_fn(ctx, tm, f_06057B24, 0x0602E586 + 8 * (field - rec::kVelocityX) / 4));
        }
    }
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0602E5AE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602E5AE);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[7] = kPhaseWrapFlag;
    st8(r[7], 0);
    st16(r[4], lds16(r[4]) + r[5]);
    // The limit comes as a whole count and is compared in 8.8: 8 becomes 0x0800. With a step of
    // 0x20, phase 0x07F0 reaches 0x0810 and wraps to 0x0010, frame 0, keeping the fraction.
    r[6] = (r[6] << 8) & 0xFFFF;
    if (ld16(r[4]) >= r[6]) {
        // The run-time remainder keeps r4.
        r[1] = ld16(r[4]);
        r[0] = r[6];
        call_fn(ctx, tm, f_060531F4, 0x0602E5DA);
        st16(r[4], r[0]);
        st8(kPhaseWrapFlag, 0xFF);
    }
    r[0] = ld16(r[4]) >> 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
