// Parameters scaled with the game progress (0-255): table picks of hit
// points, an interval, speed and power by progress >> 5 or >> 4, unbounded,
// and interpolations a + (b - a) * progress / 256 taken toward minus
// infinity. The long form drops the difference's low byte first where the
// product would pass 32 bits.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"

namespace p_mnk {

// Turns the progress value into enemy parameters in two ways. The pick routines index a caller's
// table with the shifted progress and write the entry into the slot in r4. The two interpolators
// touch no slot: they take the ends in r4 and r5 and leave the result in both r0 and r4. All of
// them read kGameProgress afresh on each call.
Routine r_0602AE7C{module, 0x0602AE7C, f_0602AE7C, 12};
Routine r_0602AE94{module, 0x0602AE94, f_0602AE94, 11};
Routine r_0602AEAA{module, 0x0602AEAA, f_0602AEAA, 11};
Routine r_0602AECC{module, 0x0602AECC, f_0602AECC, 17};
Routine r_0602AF0C{module, 0x0602AF0C, f_0602AF0C, 20};
Routine r_0602AF34{module, 0x0602AF34, f_0602AF34, 45};

namespace {
// The largest difference multiplied whole: 0x800000 * 255 is 0x7F800000, which still fits a signed
// 32-bit word.
constexpr u32 kWideDifference = 0x800000;

void hit_points_pick(SH2Context& ctx, const Routine& self, int shift, u32 units) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {self.address, self.address + 2 * (self.size - 1), units});
    r[3] = kGameProgress;
    // The index is doubled for halfword entries. Progress 200 reads entry 6 at byte 12 with shift
    // 5, or entry 12 at byte 24 with shift 4, so progress up to 255 needs 8 or 16 entries.
    r[2] = lds16(r[5] + ((ld32(r[3]) >> shift) << 1));
    st16(r[4] + enemy_slot::kHitPoints, r[2]);
    r[0] = enemy_slot::kHitPointsCopy;
    st16(r[4] + r[0], r[2]);
    rts(ctx);
}
} // namespace

void f_0602AE7C(SH2Context& ctx) {
    hit_points_pick(ctx, r_0602AE7C, 5, 21);
}
void f_0602AE94(SH2Context& ctx) {
    hit_points_pick(ctx, r_0602AE94, 4, 20);
}

void f_0602AEAA(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AEAA);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AEAA, 0x0602AEBE, 20});
    r[3] = kGameProgress;
    r[2] = lds8(r[5] + (ld32(r[3]) >> 5));
    // Countdown and reload start equal, so the first expiry in f_0602B56C takes as long as later
    // ones: a value of 3 expires on the fourth call.
    st8(r[4] + enemy_slot::kCountdown, r[2]);
    r[0] = enemy_slot::kReload;
    st8(r[4] + r[0], r[2]);
    rts(ctx);
}

void f_0602AECC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AECC);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AECC, 0x0602AEEC, 30});
    r[7] = kGameProgress;
    st16(r[4] + enemy_slot::kSpeedWord, ld16(r[5] + ((ld32(r[7]) >> 5) << 1)));
    r[3] = lds8(r[6] + (ld32(r[7]) >> 5));
    r[0] = enemy_slot::kPower;
    st8(r[4] + r[0], r[3]);
    rts(ctx);
}

// The difference uses the sign-extended low halves of both ends. From 100 to 50 at progress 128 it
// is -50, and -6400 >> 8 is -25, giving 75.
void f_0602AF0C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AF0C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AF0C, 0x0602AF32, 28});
    push(ctx, ctx.macl);
    const u32 d = exts16(r[5]) - exts16(r[4]);
    ctx.macl = d * ld32(kGameProgress);
    r[0] = r[4] + sar(ctx.macl, 8);
    r[4] = r[0];
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_0602AF34(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AF34);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AF34, 0x0602AF44, 20});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = r[5] - r[4];
    r[4] = r[13];
    polled_call(ctx, tm, f_06056D1C, 0x0602AF48);
    block(ctx, tm, {0x0602AF48, 0x0602AF4C, 5});
    if (i32(r[0]) > i32(kWideDifference)) {
        block(ctx, tm, {0x0602AF4E, 0x0602AF62, 22});
        // Shifting first keeps the product in range: 0x1000000 at progress 128 becomes 0x10000 *
        // 128 = 0x800000, where the whole product would be 0x80000000 and turn negative.
        ctx.macl = sar(r[13], 8) * ld32(kGameProgress);
        r[1] = ctx.macl;
    } else {
        block(ctx, tm, {0x0602AF64, 0x0602AF76, 22});
        ctx.macl = r[13] * ld32(kGameProgress);
        r[1] = sar(ctx.macl, 8);
    }
    block(ctx, tm, {0x0602AF78, 0x0602AF8A, 20});
    r[0] = r[14] + r[1];
    r[4] = r[0];
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_mnk
