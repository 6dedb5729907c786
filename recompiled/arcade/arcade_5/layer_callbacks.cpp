// Stage 5's frame callbacks on its background entries: each puts its layer
// at a start depth behind the depth scroll on its first call and then moves
// it by the scroll speed; layer 1 also steps along x every fifth call, and
// layer 2 lowers the RBG0 ratio after its signal and then switches its entry
// off.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_5 {

Routine r_060E0072{module, 0x060E0072, f_060E0072, 93};
Routine r_060E015A{module, 0x060E015A, f_060E015A, 52};
Routine r_060E01C2{module, 0x060E01C2, f_060E01C2, 26};

namespace {
namespace e = layer;
constexpr u32 kFirstDepth = 0, kSecondDepth = 0xFFF00000, kThirdDepth = 0xF8000000;
constexpr u32 kXStep = 0x00400000, kXWrap = 0x03FFFFFF, kStepEvery = 5, kRatioEvery = 30;
constexpr u32 kStartRatio = 17, kSignalBit = 0x8000, kRbg0 = 1;

u32 state_of(u32 en) { return ld8(en + e::kState) & 0x7F; }
void next_state(u32 en) { st8(en + e::kState, ld8(en + e::kState) + 1); }
// The first call's start depth, behind the scroll position.
void start(u32 en, u32 depth) {
    st32(en + e::kZ, depth - ld32(kDepthScrollPosition));
    next_state(en);
}
void follow_scroll(u32 en) {
    const u32 z = ld32(en + e::kZ);
    st32(en + e::kPreviousZ, z);
    st32(en + e::kZ, z + ld32(kDepthScrollSpeed));
}
// The call counter stepped; true when its old value is a multiple of n
// (the signed remainder, so negative counts too).
bool counted(const ObjectCalls& c, u32 en, u32 n, u32 at) {
    const u32 count = lds16(en + e::kCounter);
    st16(en + e::kCounter, count + 1);
    return c.call_r1_r0(p_stv::f_060531F4, at, count, n) == 0;
}
} // namespace

void f_060E01C2(SH2Context& ctx) {
    enter(ctx, r_060E01C2);
    const u32 en = ctx.r[4];
    if (state_of(en) == 0) start(en, kFirstDepth);
    follow_scroll(en);
    rts(ctx);
}

void f_060E015A(SH2Context& ctx) {
    enter(ctx, r_060E015A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E015A.address};
    push(ctx, ctx.pr);
    const u32 en = ctx.r[4];
    if (state_of(en) == 0) start(en, kSecondDepth);
    follow_scroll(en);
    if (counted(c, en, kStepEvery, 0x40)) st32(en + e::kX, (ld32(en + e::kX) + kXStep) & kXWrap);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060E0072(SH2Context& ctx) {
    enter(ctx, r_060E0072);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0072.address};
    save(ctx, {14});
    const u32 en = ctx.r[14] = ctx.r[4];
    switch (state_of(en)) {
    case 0:
        st32(en + e::kZ, kThirdDepth - ld32(kDepthScrollPosition));
        st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | kRbg0RatioGroup);
        st16(kCcrrShadow, kStartRatio);
        st16(en + e::kLevel, kStartRatio);
        next_state(en);
        break;
    case 1:
        if ((ld16(en + e::kSignal) & kSignalBit) != 0) next_state(en);
        break;
    case 2: {
        if (!counted(c, en, kRatioEvery, 0x7E)) break;
        const u32 level = (ld16(en + e::kLevel) - 1) & 0xFFFF;
        st16(en + e::kLevel, level);
        if (level != 0) {
            st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | kRbg0RatioGroup);
            st16(kCcrrShadow, ld16(en + e::kLevel));
            break;
        }
        c.call(p_stv::f_0605B820, 0xB6, kRbg0, p_stv::kClosingScreenConfig);
        st8(en + e::kState, 0);
        st32(en + e::kCallback, 0);
        st16(en + e::kFlags, 0);
        break;
    }
    default: break;
    }
    follow_scroll(en);
    restore(ctx, {14});
    rts(ctx);
}
} // namespace p_arcade_5
