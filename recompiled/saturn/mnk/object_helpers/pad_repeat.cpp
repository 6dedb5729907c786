// Pad auto-repeat: a held set of buttons reports again as a whole 16 frames
// after it was first held and every second frame after that; any change of
// the set starts the delay afresh.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

Routine r_060154E6{module, 0x060154E6, f_060154E6, 71};

namespace {
constexpr u32 kFirstDelay = 16;
constexpr u32 kRepeatDelay = 2;

void repeat_one(SH2Context& ctx, const Timing& tm, u32 pad, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 8, 11});
    r[2] = ld16(pad + pad_word::kHeld);
    r[3] = ld16(pad + pad_word::kPrevious);
    ctx.t = r[2] == 0;
    if (!ctx.t) {
        block(ctx, tm, {at + 10, at + 12, 3});
        ctx.t = r[2] == r[3];
    }
    if (r[2] != 0 && ctx.t) {
        block(ctx, tm, {at + 14, at + 22, 10});
        r[1] = (ld16(pad + pad_word::kRepeatCounter) - 1) & 0xFFFF;
        st16(pad + pad_word::kRepeatCounter, r[1]);
        ctx.t = r[1] == 0;
        if (!ctx.t) {
            block(ctx, tm, {at + 24, at + 26, 4});
            st16(pad + pad_word::kPrevious, r[2]);
            return;
        }
        block(ctx, tm, {at + 28, at + 34, 8});
        st16(pad + pad_word::kRepeat, r[2]);
        r[1] = kRepeatDelay;
        st16(pad + pad_word::kRepeatCounter, r[1]);
        return;
    }
    block(ctx, tm, {at + 36, at + 40, 7});
    r[1] = kFirstDelay;
    st16(pad + pad_word::kRepeatCounter, r[1]);
    st16(pad + pad_word::kPrevious, r[2]);
}
} // namespace

void f_060154E6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060154E6);
    u32* r = ctx.r;
    constexpr u32 first = kPadState, second = kPadState + kPadStateSize;
    // Both copies of the newly pressed words come before any countdown.
    block(ctx, tm, {0x060154E6, 0x06015502, 22});
    r[15] -= 4;
    st16(first + pad_word::kRepeat, ld16(first + pad_word::kPressed));
    st16(second + pad_word::kRepeat, ld16(second + pad_word::kPressed));
    st32(r[15], ld16(second + pad_word::kHeld));
    repeat_one(ctx, tm, first, 0x06015504);
    repeat_one(ctx, tm, second, 0x06015532);
    block(ctx, tm, {0x0601556E, 0x06015570, 3});
    r[15] += 4;
    rts(ctx);
}

} // namespace p_mnk
