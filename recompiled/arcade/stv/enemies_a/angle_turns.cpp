// Angle words turned toward a target by a fixed step, by a step eased by the
// remaining angle, or by a fixed step within an arc. Differences are signed
// 16-bit, so a turn goes the shorter way and half a turn counts as negative;
// the distances to an arc's ends are plain differences of the sign-extended
// words, with no wrap, so an arc across the half turn can send an angle to
// the far end.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06028038{module, 0x06028038, f_06028038, 56};
Routine r_060280A8{module, 0x060280A8, f_060280A8, 89};
Routine r_0602815A{module, 0x0602815A, f_0602815A, 41};
Routine r_060281AC{module, 0x060281AC, f_060281AC, 80};

namespace {
using namespace enemies_a;

// The angle at `word` a step toward `target` once |d| is known: the target
// itself within a step (r0 = 0), else one step further (r0 = -1).
void step_toward(SH2Context& ctx, u32 word, u32 target, u32 d, u32 magnitude, u32 step) {
    const u32 angle = ld16(word);
    if (i32(magnitude) <= i32(exts16(step))) {
        st16(word, target);
        ctx.r[0] = 0;
    } else {
        st16(word, i32(d) > 0 ? angle + step : angle - step);
        ctx.r[0] = u32(-1);
    }
}

u32 difference(u32 word, u32 target) {
    return exts16(target - ld16(word));
}
} // namespace

void f_06028038(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06028038);
    u32* r = ctx.r;
    const u32 word = r[4], target = r[5], step = r[6];
    push(ctx, ctx.pr);
    const u32 d = difference(word, target);
    if (d == 0) {
        r[0] = 0;
    } else {
        const u32 magnitude = absolute(ctx, tm, d, 0x06028056);
        step_toward(ctx, word, target, d, magnitude, step);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060280A8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060280A8);
    u32* r = ctx.r;
    const u32 word = r[4], target = r[5], rate = r[6];
    push(ctx, ctx.pr);
    r[15] -= kTurnStepBytes;
    const u32 table = r[15];
    r[0] = kTurnStepBytes;
    r[1] = table;
    r[2] = kTurnStepTable;
    polled_call(ctx, tm, f_0605349C, 0x060280C6);
    const u32 d = difference(word, target);
    if (d == 0) {
        r[0] = 0;
    } else {
        const u32 magnitude = absolute(ctx, tm, d, 0x060280DC);
        const u32 i = std::min(magnitude >> 8, kTurnStepLast);
        const u32 product = u32(i32(i16(ld16(table + 2 * i))) * i32(i16(rate)));
        const u32 step = exts16(u32(i32(product) >> 8));
        step_toward(ctx, word, target, d, magnitude, step);
    }
    r[15] += kTurnStepBytes;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0602815A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602815A);
    u32* r = ctx.r;
    const u32 word = r[4], end = r[5], start = r[6];
    const u32 angle = ld16(word);
    if (((angle - start) & 0xFFFF) <= ((end - start) & 0xFFFF)) {
        r[0] = 0;
        return rts(ctx);
    }
    push(ctx, ctx.pr);
    const u32 to_start = absolute(ctx, tm, exts16(angle) - exts16(start), 0x06028186);
    const u32 to_end = absolute(ctx, tm, exts16(angle) - exts16(end), 0x06028190);
    st16(word, i32(to_start) >= i32(to_end) ? end : start);
    r[0] = u32(-1);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060281AC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060281AC);
    u32* r = ctx.r;
    const u32 word = r[4], target = r[5], step = r[6], end = r[7];
    const u32 start = ld16(r[15] + 2);
    push(ctx, ctx.pr);
    r[5] = end;
    r[6] = start;
    polled_call(ctx, tm, f_0602815A, 0x060281C8);
    if (r[0] != u32(-1)) {
        const u32 d = difference(word, target);
        const u32 magnitude = absolute(ctx, tm, d, 0x060281DC);
        const u32 angle = ld16(word);
        if (i32(magnitude) <= i32(exts16(step))) {
            st16(word, target);
        } else if (i32(d) > 0) {
            const u32 left = absolute(ctx, tm, exts16(angle) - exts16(end), 0x060281F6);
            st16(word, i32(left) <= i32(exts16(step)) ? end : angle + step);
        } else {
            const u32 left = absolute(ctx, tm, exts16(angle) - exts16(start), 0x06028216);
            st16(word, i32(left) <= i32(exts16(step)) ? start : angle - step);
        }
        r[0] = u32(-1);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
