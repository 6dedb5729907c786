// The screen-effect tasks: colour-offset fades and the mosaic transition,
// each a child task that changes the register image once a pass and, when it
// ends, clears its bit in the flags of the task that started it. They test
// nothing: the parent must still own its flags block at the end.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0602525C{module, 0x0602525C, f_0602525C, 100};
Routine r_06025340{module, 0x06025340, f_06025340, 110};
Routine r_06025440{module, 0x06025440, f_06025440, 110};
Routine r_06025536{module, 0x06025536, f_06025536, 120};

namespace {
constexpr u32 kBlocks = 8, kStepByte = 16, kParent = 20, kData = 8;
constexpr u32 kFadeStep = kData + 20;
constexpr u32 kColourOffsetA = 0x114, kMosaicControl = 0x022;
constexpr u32 kFadeBit = 2, kMosaicBit = 4;

// The flags long of the parent of task r4: its newest block's first data long.
u32 parent_flags(u32 task) {
    return ld32(ld32(task + kParent) + kBlocks) + kData;
}
void end_task(u32 task, u32 bit) {
    const u32 flags = parent_flags(task);
    st32(flags, ld32(flags) & ~bit);
    st32(task, 0);
}

// A fade's rules: how many words it moves, whether it brings them back to 0
// (else to black or white), and whether its end values go in from the top
// word down. State 1 is the dark side for all three: the fade back to 0 takes
// it for a rising step, the other two for a falling one.
struct Fade {
    u32 words;
    bool to_zero;
    bool end_from_top;
};
constexpr i32 kBlack = -256, kWhite = 255;

bool goes_on(const Fade& f, u32 state, i32 c) {
    if (f.to_zero) return state == 1 ? c < 0 : c > 0;
    return state == 1 ? c > kBlack : c < kWhite;
}
u32 end_value(const Fade& f, u32 state) {
    if (f.to_zero) return 0;
    return u32(state == 1 ? kBlack : kWhite) & 0xFFFF;
}

void fade(SH2Context& ctx, const Fade& f) {
    u32* r = ctx.r;
    const u32 task = r[4];
    r[5] = ld32(ld32(task + kBlocks) + kFadeStep);
    r[6] = ld32(kVdp2Base);
    r[0] = lds8(task + kStepByte);
    if (r[0] == 0) {
        const bool dark = f.to_zero ? i32(r[5]) > 0 : i32(r[5]) < 0;
        st8(task + kStepByte, dark ? 1 : 2);
        return rts(ctx);
    }
    if (r[0] != 1 && r[0] != 2) return rts(ctx);
    const u32 state = r[0];
    r[1] = (ld16(r[6] + kColourOffsetA) + r[5]) & 0xFFFF;
    st16(r[6] + kColourOffsetA, r[1]);
    if (goes_on(f, state, i32(i16(r[1])))) {
        for (u32 k = 1; k < f.words; k++) {
            const u32 a = r[6] + kColourOffsetA + 2 * k;
            st16(a, ld16(a) + r[5]);
        }
        return rts(ctx);
    }
    r[2] = end_value(f, state);
    for (u32 k = 0; k < f.words; k++) {
        const u32 word = f.end_from_top ? f.words - 1 - k : k;
        st16(r[6] + kColourOffsetA + 2 * word, r[2]);
    }
    end_task(task, kFadeBit);
    rts(ctx);
}

// The level as (step / 256) x (count x 256), the count the low half of the
// frame count: about count x step, a little under it when N does not divide
// 3840.
u32 mosaic_level(SH2Context& ctx, u32 data) {
    const u32 count = lds16(data + 22);
    ctx.macl = (count << 8) * u32(i32(ld32(data + 4)) >> 8);
    return ctx.macl;
}
} // namespace

void f_0602525C(SH2Context& ctx) {
    kit_entry(ctx, r_0602525C);
    fade(ctx, {3, true, true});
}

void f_06025340(SH2Context& ctx) {
    kit_entry(ctx, r_06025340);
    fade(ctx, {3, false, true});
}

void f_06025440(SH2Context& ctx) {
    kit_entry(ctx, r_06025440);
    fade(ctx, {6, false, false});
}

// The size shown is the level of the call before, so the first two calls
// show the same size and the last one 15 less a step.
void f_06025536(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06025536);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    const u32 data = ld32(r[14] + kBlocks) + kData;
    r[0] = lds8(r[14] + kStepByte);
    if (r[0] == 0) {
        const u32 flags = parent_flags(r[14]);
        st32(flags, ld32(flags) | kMosaicBit);
        ctx.macl = lds16(data + 22) << 8;
        r[0] = ctx.macl;
        r[1] = 0x000F0000;
        polled_call(ctx, tm, f_06026350, 0x06025574);
        st32(data + 4, r[0] << 8);
        st32(data + 8, mosaic_level(ctx, data));
        st8(r[14] + kStepByte, ld8(r[14] + kStepByte) + 1);
        r[0] = 1;
    }
    if (r[0] == 1) {
        const u32 size = 15 - u32(i32(ld32(data + 8)) >> 16);
        const u32 a = ld32(kVdp2Base) + kMosaicControl;
        st16(a, size << 12 | size << 8 | (ld16(a) & 0x00FF));
        st32(data + 8, mosaic_level(ctx, data));
        if (i32(ld32(data + 8)) < 0x10000) st8(r[14] + kStepByte, ld8(r[14] + kStepByte) + 1);
        st32(data + 20, ld32(data + 20) - 1);
    } else if (r[0] == 2) {
        end_task(r[14], kMosaicBit);
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

} // namespace p_cabinet
