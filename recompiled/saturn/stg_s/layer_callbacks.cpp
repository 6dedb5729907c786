// The layer callbacks of the stage's three scenery layers. Each keeps its
// layer at a fixed distance along the travel axis: placed once against the
// travel position, then moved by the stage speed that the speed controller
// takes off the travel position. Entry 1 also scrolls sideways; entry 2 holds
// the RBG0 ratio at 17 until the scenery scripts signal it, then counts it
// down and releases the entry.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E0072{module, 0x060E0072, f_060E0072, 93};
Routine r_060E015A{module, 0x060E015A, f_060E015A, 52};
Routine r_060E01C2{module, 0x060E01C2, f_060E01C2, 26};

namespace {
using namespace linked_entry;

constexpr u32 kEntry1Depth = 0xFFF00000; // -16.0
constexpr u32 kEntry2Depth = 0xF8000000; // -2048.0
constexpr u32 kScrollStepX = 0x00400000; // 64.0
constexpr u32 kScrollWrap = 0x03FFFFFF;  // under 1024.0
constexpr u32 kScrollPeriod = 5;
constexpr u32 kRatioPeriod = 30;
constexpr u32 kStartRatio = 17;

// Where the calls stand, from each routine's entry.
constexpr u32 kScrollRemainderCall = 0x36;
constexpr u32 kRatioRemainderCall = 0x5C;
constexpr u32 kRbg0Call = 0x7A;

u32 phase_of(u32 e) {
    return ld8(e + kCallbackPhase) & 0x7F;
}
void advance_phase(u32 e) {
    st8(e + kCallbackPhase, ld8(e + kCallbackPhase) + 1);
}
void place(u32 e, u32 depth) {
    st32(e + kDepth, depth - ld32(kTravelPosition));
    advance_phase(e);
}
void keep_depth(u32 e) {
    const u32 previous = ld32(e + kDepth);
    st32(e + kPreviousDepth, previous);
    st32(e + kDepth, previous + ld32(kStageSpeed));
}
// The frame counter's value before its step, and whether it was a multiple
// of the period (the remainder keeps the dividend's sign).
bool counter_step(const OverlayCode& c, u32 e, u32 period, u32 jsr) {
    const u32 before = lds16(e + kCounter);
    st16(e + kCounter, before + 1);
    c.ctx.r[1] = before;
    c.ctx.r[0] = period;
    return c.call(p_mnk::f_060566F0, jsr) == 0;
}
void set_ratio(u32 ratio) {
    st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | kChangedScreenRatio);
    st16(kCcrrImage, ratio);
}
void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060E01C2(SH2Context& ctx) {
    enter(ctx, r_060E01C2);
    const u32 e = ctx.r[4];
    if (phase_of(e) == 0) place(e, 0);
    keep_depth(e);
    rts(ctx);
}

void f_060E015A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E015A);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 e = ctx.r[14] = ctx.r[4];
    if (phase_of(e) == 0) place(e, kEntry1Depth);
    keep_depth(e);
    if (counter_step(c, e, kScrollPeriod, kScrollRemainderCall))
        st32(e + kScrollX, (ld32(e + kScrollX) + kScrollStepX) & kScrollWrap);
    leave(ctx);
}

void f_060E0072(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0072);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 e = ctx.r[14] = ctx.r[4];
    switch (phase_of(e)) {
    case 0:
        st32(e + kDepth, kEntry2Depth - ld32(kTravelPosition));
        set_ratio(kStartRatio);
        st16(e + kCountdown, kStartRatio);
        advance_phase(e);
        break;
    case 1:
        if (ld16(e + kSignal) & 0x8000) advance_phase(e);
        break;
    case 2:
        if (counter_step(c, e, kRatioPeriod, kRatioRemainderCall)) {
            const u32 left = u16(ld16(e + kCountdown) - 1);
            st16(e + kCountdown, left);
            if (left == 0) {
                c.call(p_mnk::f_0605EFC4, kRbg0Call, 1, kDefaultScreenRecord);
                st8(e + kCallbackPhase, 0);
                st32(e + kCallback, 0);
                st16(e + kFlags, 0);
            } else {
                set_ratio(left);
            }
        }
        break;
    default:
        break;
    }
    keep_depth(e);
    leave(ctx);
}

} // namespace p_stg_s
