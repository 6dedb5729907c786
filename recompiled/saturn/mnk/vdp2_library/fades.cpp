// The library's one fade at a time: a value fade of colour-calculation ratios
// or a colour-offset fade, advanced one step per vertical blank by the field
// commit. A start is refused while a fade runs; only the target or the
// library reset ends one.
#include <iterator>

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605DA54{module, 0x0605DA54, f_0605DA54, 250};
Routine r_0605DEFC{module, 0x0605DEFC, f_0605DEFC, 48};
Routine r_0605EAB0{module, 0x0605EAB0, f_0605EAB0, 60};
Routine r_06060CB8{module, 0x06060CB8, f_06060CB8, 170};

namespace {

using namespace vdp2;

// fade_state fields.
constexpr u32 kSelector = 0x060D9508;
constexpr u32 kInterval = 0x060D950C;
constexpr u32 kCounter = 0x060D9510;
constexpr u32 kDeltas = 0x060D951C;    // red, green, blue
constexpr u32 kRemaining = 0x060D9522; // red, green, blue
constexpr u32 kTargets = 0x060D9528;   // red, green, blue
constexpr u32 kValue = 0x060D952E;
constexpr u32 kValueTarget = 0x060D952F;
constexpr u32 kDirection = 0x060D9531;
constexpr u32 kValueFade = 2, kOffsetFade = 3;

// The value fade's targets in the order of its calls; 0x02 and 0x80 come
// last and land on NBG0's and NBG1's ratios again.
constexpr u32 kValueBits[] = {0x0100, 0x0200, 0x0400, 0x0800, 0x1000, 0x2000, 0x4000, 0x8000,
                              0x0004, 0x0008, 0x0010, 0x0020, 0x0001, 0x0002, 0x0080};
constexpr u32 kValueCalls = 0x0605DAC0; // 8 words per target: test, then the call
constexpr u32 kStepEpilogue = 0x0605DEE8;

u32 offset_words(u32 selector) {
    return selector == 0 ? kCoarImage : kCobrImage;
}

void value_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    span(ctx, tm, 0x0605DA90, 0x0605DABE);
    u32 value = ld8(kValue);
    const u32 target = ld8(kValueTarget);
    bool done;
    if (ld8(kDirection) == 1) {
        value = (value + 1) & 0xFF;
        st8(kValue, value);
        done = value >= target;
    } else {
        value = (value - 1) & 0xFF;
        st8(kValue, value);
        done = value <= target;
    }
    if (done) {
        st8(kValue, target);
        st8(kFadeState, 0);
    }
    const u32 selector = ld32(kSelector);
    for (size_t i = 0; i < std::size(kValueBits); i++) {
        const u32 at = kValueCalls + 16 * u32(i);
        span(ctx, tm, at, at + 4);
        ctx.t = (selector & kValueBits[i]) == 0;
        if (ctx.t) continue;
        span(ctx, tm, at + 6, at + 14);
        r[4] = kValueBits[i];
        r[5] = ld8(kValue);
        polled_call(ctx, tm, f_0605D6D2, at + 16);
    }
}

void offset_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    span(ctx, tm, 0x0605DBC0, 0x0605DBE2);
    for (u32 c = 0; c < 3; c++)
        st16(kRemaining + 2 * c, ld16(kRemaining + 2 * c) - ld16(kDeltas + 2 * c));
    for (u32 c = 0; c < 3; c++) {
        span(ctx, tm, 0x0605DBE4 + 24 * c, 0x0605DBFA + 24 * c);
        const i32 delta = i16(ld16(kDeltas + 2 * c)), remaining = i16(ld16(kRemaining + 2 * c));
        if ((delta > 0 && remaining <= 0) || (delta <= 0 && remaining >= 0)) st16(kDeltas + 2 * c, 0);
    }
    span(ctx, tm, 0x0605DC2C, 0x0605DC3A);
    const u32 selector = ld32(kSelector);
    r[4] = selector;
    r[5] = lds16(kDeltas);
    r[6] = lds16(kDeltas + 2);
    r[7] = lds16(kDeltas + 4);
    polled_call(ctx, tm, f_0605DEFC, 0x0605DC3C);
    span(ctx, tm, 0x0605DC3C, 0x0605DC46);
    ctx.t = ld16(kDeltas) == 0 && ld16(kDeltas + 2) == 0 && ld16(kDeltas + 4) == 0;
    if (!ctx.t) return;
    // The last step lands on the targets, whatever the deltas fell short by.
    span(ctx, tm, 0x0605DC48, 0x0605DC82);
    st8(kFadeState, 0);
    const u32 words = offset_words(ld32(kSelector));
    for (u32 c = 0; c < 3; c++) {
        mark_group(group::kColourOffset);
        st16(words + 2 * c, ld16(kTargets + 2 * c));
    }
}

} // namespace

void f_0605DA54(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605DA54);
    span(ctx, tm, 0x0605DA54, 0x0605DA6A);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 state = ld8(kFadeState);
    span(ctx, tm, 0x0605DA6C, 0x0605DA76);
    if (state == kValueFade || state == kOffsetFade) {
        span(ctx, tm, 0x0605DA78, 0x0605DA86);
        const u32 counter = ld32(kCounter);
        if (ld32(kInterval) > counter) {
            span(ctx, tm, 0x0605DA88, 0x0605DA8C);
            st32(kCounter, counter + 1);
        } else {
            if (state == kValueFade)
                value_step(ctx, tm);
            else
                offset_step(ctx, tm);
            span(ctx, tm, 0x0605DBB0, 0x0605DBB6);
            st32(kCounter, 0);
        }
    }
    span(ctx, tm, kStepEpilogue, kStepEpilogue + 2 * 9);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The word is masked to the VDP2's nine bits before the add but not after,
// so the offset moves modulo 512 and the stored word may carry high bits.
void f_0605DEFC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605DEFC);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605DEFC, 0x0605DF06);
    const u32 words = offset_words(r[4]);
    const u32 deltas[3] = {r[5], r[6], r[7]};
    for (u32 c = 0; c < 3; c++) {
        span(ctx, tm, 0x0605DF08 + 24 * c, 0x0605DF1E + 24 * c);
        mark_group(group::kColourOffset);
        const u32 word = words + 2 * c;
        st16(word, (ld16(word) & 0x01FF) + deltas[c]);
    }
    span(ctx, tm, 0x0605DF50, 0x0605DF52);
    rts(ctx);
}

void f_0605EAB0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605EAB0);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605EAB0, 0x0605EABE);
    const u32 target = ld32(r[15]) & 0xFF;
    push(ctx, ctx.pr);
    const u32 start = r[7] & 0xFF;
    ctx.t = ld8(kFadeState) != 0 || start == target;
    if (!ctx.t) {
        span(ctx, tm, 0x0605EAC0, 0x0605EAE2);
        st8(kFadeState, kValueFade);
        st32(kSelector, r[4]);
        st32(kInterval, r[5]);
        const bool upward = target > start;
        st8(kDirection, upward ? 1 : 0);
        if (r[6] != 0) {
            span(ctx, tm, 0x0605EAE4, 0x0605EAF0);
            r[1] = r[6];
            r[0] = upward ? target - start : start - target;
            polled_call(ctx, tm, f_06056648, 0x0605EAF2);
            span(ctx, tm, 0x0605EAF2, 0x0605EAF4);
            st32(kInterval, r[0]);
        }
        span(ctx, tm, 0x0605EAF6, 0x0605EB08);
        st8(kValue, start);
        st8(kValueTarget, target);
        st32(kCounter, ld32(kInterval));
    }
    span(ctx, tm, 0x0605EB0A, 0x0605EB10);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The start colour only gives the differences: the words move from what they
// hold and the last step stores the targets. Each step is at least one unit,
// so a channel without a difference still takes one (of -1) to stop.
void f_06060CB8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06060CB8);
    u32* r = ctx.r;
    span(ctx, tm, 0x06060CB8, 0x06060CC8);
    const u32 to = ld32(r[15]);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 from = r[7], frames = r[6];
    const auto finish = [&] {
        span(ctx, tm, 0x06060DE8, 0x06060DF4);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    span(ctx, tm, 0x06060CCA, 0x06060CD4);
    if (ld8(kFadeState) != 0) return finish();
    span(ctx, tm, 0x06060CD6, 0x06060CDC);
    if (r[5] == 0 && frames == 0) return finish();
    span(ctx, tm, 0x06060CDE, 0x06060D16);
    st8(kFadeState, kOffsetFade);
    st32(kSelector, r[4]);
    st32(kInterval, r[5]);
    for (u32 c = 0; c < 3; c++)
        st16(kDeltas + 2 * c, lds16(to + 2 * c) - lds16(from + 2 * c));
    for (u32 c = 0; c < 3; c++)
        st16(kRemaining + 2 * c, ld16(kDeltas + 2 * c));
    for (u32 c = 0; c < 3; c++)
        st16(kTargets + 2 * c, ld16(to + 2 * c));
    for (u32 c = 0; c < 3; c++) {
        const u32 at = 0x06060D18 + 0x28 * c;
        span(ctx, tm, at, at + 0x0C);
        const u32 d = lds16(kDeltas + 2 * c);
        const u32 size = i32(d) < 0 ? 0 - d : d;
        u32 step;
        if (frames != 0 && size > frames) {
            span(ctx, tm, at + 0x0E, at + 0x16);
            r[1] = d;
            r[0] = frames;
            polled_call(ctx, tm, f_06057AF4, at + 0x18);
            step = r[0];
        } else {
            span(ctx, tm, at + 0x1A, at + 0x24);
            step = i32(d) > 0 ? 1 : 0xFFFFFFFF;
        }
        st16(kDeltas + 2 * c, step);
    }
    span(ctx, tm, 0x06060DA0, 0x06060DA6);
    if (frames != 0) st32(kInterval, 0);
    span(ctx, tm, 0x06060DA8, 0x06060DAE);
    st32(kCounter, ld32(kInterval));
    finish();
}

} // namespace p_mnk
