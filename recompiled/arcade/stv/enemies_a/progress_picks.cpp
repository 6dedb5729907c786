// Picks by game progress: table entries for every 32 (or 16) steps of
// progress into an enemy's slot or its placement range, and values
// interpolated from easy to hard.
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

Routine r_06027648{module, 0x06027648, f_06027648, 15};
Routine r_06027666{module, 0x06027666, f_06027666, 15};
Routine r_06027684{module, 0x06027684, f_06027684, 15};
Routine r_060276A2{module, 0x060276A2, f_060276A2, 52};
Routine r_06027B5C{module, 0x06027B5C, f_06027B5C, 12};
Routine r_06027B74{module, 0x06027B74, f_06027B74, 11};
Routine r_06027B8A{module, 0x06027B8A, f_06027B8A, 11};
Routine r_06027BAC{module, 0x06027BAC, f_06027BAC, 17};
Routine r_06027BEC{module, 0x06027BEC, f_06027BEC, 20};
Routine r_06027C14{module, 0x06027C14, f_06027C14, 45};

using namespace enemies_a;

namespace {
// Maps progress 0 to 31 to entry 0, 32 to 63 to entry 1, and so on; progress 100 gives 3. Nothing
// clamps the result, so every table indexed with it must reach as far as progress can go.
u32 step32() {
    return ld32(kGameProgress) >> 5;
}
// The long entry of table r5, then a tail call of the placement.
void long_pick_then(SH2Context& ctx, SH2Fn place) {
    // The entry replaces the table address in r5 because the placement routine takes its range
    // there, while r4 passes through untouched as the record.
    ctx.r[5] = ld32(ctx.r[5] + (step32() << 2));
    jump(ctx, place);
}
void word_pick_to_hit_points(u32 slot, u32 at) {
    const u32 v = ld16(at);
    st16(slot + kHitPointsWord, v);
    st16(slot + kHitPointsCopy, v);
}
} // namespace

void f_06027648(SH2Context& ctx) {
    core_entry(ctx, r_06027648);
    long_pick_then(ctx, f_060274A2);
}

void f_06027666(SH2Context& ctx) {
    core_entry(ctx, r_06027666);
    long_pick_then(ctx, f_0602753C);
}

void f_06027684(SH2Context& ctx) {
    core_entry(ctx, r_06027684);
    long_pick_then(ctx, f_0602753C);
}

void f_060276A2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060276A2);
    u32* r = ctx.r;
    const u32 offset = step32() << 2;
    const u32 kind = r[5];
    // Kinds 1 and 3 place around the camera and kind 2 around 0; any other kind leaves the slot as
    // it was.
    SH2Fn place = kind == 1 || kind == 3 ? f_0602753C : kind == 2 ? f_060274A2 : nullptr;
    if (!place) return rts(ctx);
    push(ctx, ctx.pr);
    // The table pointer must be read before r4 moves on 16 bytes from the slot to the record
    // inside it, which is what the placement expects.
    r[5] = ld32(ld32(r[4] + kPlacementTable) + offset);
    r[4] += 16;
    polled_call(ctx, tm, place, kind == 2 ? 0x060276F2 : 0x060276DA);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06027B5C(SH2Context& ctx) {
    core_entry(ctx, r_06027B5C);
    word_pick_to_hit_points(ctx.r[4], ctx.r[5] + (step32() << 1));
    rts(ctx);
}

void f_06027B74(SH2Context& ctx) {
    core_entry(ctx, r_06027B74);
    // Steps of 16 here: progress 100 picks entry 6, at byte offset 12.
    word_pick_to_hit_points(ctx.r[4], ctx.r[5] + ((ld32(kGameProgress) >> 4) << 1));
    rts(ctx);
}

void f_06027B8A(SH2Context& ctx) {
    core_entry(ctx, r_06027B8A);
    const u32 v = ld8(ctx.r[5] + step32());
    st8(ctx.r[4] + kCountdown, v);
    st8(ctx.r[4] + kCountdownCopy, v);
    rts(ctx);
}

void f_06027BAC(SH2Context& ctx) {
    core_entry(ctx, r_06027BAC);
    st16(ctx.r[4] + kSpeedWord, ld16(ctx.r[5] + (step32() << 1)));
    st8(ctx.r[4] + kParameterByte, ld8(ctx.r[6] + step32()));
    rts(ctx);
}

void f_06027BEC(SH2Context& ctx) {
    core_entry(ctx, r_06027BEC);
    push(ctx, ctx.macl);
    // Progress 0 gives r4 and 256 would give r5. From 100 to 50 at progress 128, the product is
    // -6400, the shift makes it -25 and the result is 75.
    const u32 d = exts16(ctx.r[5]) - exts16(ctx.r[4]);
    const u32 m = d * ld32(kGameProgress);
    ctx.r[0] = ctx.r[4] + u32(i32(m) >> 8);
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_06027C14(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027C14);
    u32* r = ctx.r;
    open_frame(ctx, 13);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = r[5] - r[4];
    const u32 a = absolute(ctx, tm, r[13], 0x06027C24);
    const u32 p = ld32(kGameProgress);
    // A large difference is shifted before the multiplication, giving up its low 8 bits to keep
    // the product within 32 bits. For 0x01000000 at progress 128 this yields 0x00800000, exactly
    // half; multiplying first would reach 0x80000000 and turn negative.
    const u32 s = i32(a) > i32(0x00800000) ? u32(i32(r[13]) >> 8) * p : u32(i32(r[13] * p) >> 8);
    r[0] = r[14] + s;
    ctx.macl = pop(ctx);
    close_frame(ctx, 13);
}

} // namespace p_stv
