// The swinging text line: a task that scrolls a line of text from right to
// left while every character rocks, one rotated sprite per character in depth
// bucket 8 each pass; its start handler, and the routine that does nothing,
// whose address stands wherever a routine is required but none is wanted.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06018508{module, 0x06018508, f_06018508, 2};
Routine r_0601850C{module, 0x0601850C, f_0601850C, 20};
Routine r_06018534{module, 0x06018534, f_06018534, 170};

namespace {
constexpr u32 kBlockSize = 120;
constexpr u32 kSwingStart = 384;
// The work block, from its header A.
constexpr u32 kX = 8, kY = 12, kAngle = 24, kSwingStep = 92, kScrollStepCopy = 96;
constexpr u32 kPhase = 16; // of the task record
constexpr u32 kStartX = 0x00A00000, kLeftmostX = 0xFAA00000;
constexpr i32 kSwingLimit = 8192;
constexpr u32 kLineBucket = 8;
constexpr u32 kCharacterSize = 0x20000;
constexpr u32 kCharacterImages = 0x70000;
} // namespace

void f_06018508(SH2Context& ctx) {
    kit_entry(ctx, r_06018508);
    rts(ctx);
}

void f_0601850C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601850C);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[5] = 1;
    r[6] = kBlockSize;
    polled_call(ctx, tm, f_06025124, 0x0601851C);
    const u32 a = ld32(r[14] + 8);
    st32(a + kSwingStep, kSwingStart);
    st32(a + kScrollStepCopy, ld32(kScrollStep));
    st32(r[14], r_06018534.address);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_06018534(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018534);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4; // the colour index
    r[14] = r[4];
    r[13] = ld32(r[14] + 8);
    r[12] = ld32(kScrollText);
    u32 c = ld8(r[12]);
    const u32 phase = ld8(r[14] + kPhase);
    if (phase == 0) {
        st32(r[13] + kX, kStartX);
        st32(r[13] + kY, 64);
        st16(r[13] + kAngle, 0);
        st8(r[14] + kPhase, 1);
    }
    if (phase == 0 || phase == 1) {
        u32 x = ld32(r[13] + kX) + ld32(r[13] + kScrollStepCopy);
        st32(r[13] + kX, x);
        if (i32(x) < i32(kLeftmostX)) st32(r[13] + kX, kStartX);
        u32 angle = (ld16(r[13] + kAngle) + ld32(r[13] + kSwingStep)) & 0xFFFF;
        st16(r[13] + kAngle, angle);
        if (i32(exts16(angle)) > kSwingLimit || i32(exts16(angle)) < -kSwingLimit) {
            st32(r[13] + kSwingStep, 0 - ld32(r[13] + kSwingStep));
            st16(r[13] + kAngle, ld16(r[13] + kAngle) + ld32(r[13] + kSwingStep));
        }
        r[11] = u32(i32(ld32(r[13] + kX)) >> 16);
        for (;;) {
            if (c >= 0xF0) {
                st32(r[15], c & 15);
                c = ld8(++r[12]);
            }
            const u32 cmd = queue_command(bucket_head(kLineBucket));
            r[10] = cmd;
            r[9] = c;
            const u32 address = exts16(divide_via(ctx, tm, f_06026350, c * 32 + kCharacterImages, 8, 0x060185E0));
            push(ctx, ld32(r[15]));
            push(ctx, address);
            push(ctx, kCharacterSize);
            r[4] = r[10];
            r[5] = exts16(r[11]);
            r[6] = ld32(r[13] + kY);
            r[7] = lds16(r[13] + kAngle);
            polled_call(ctx, tm, f_06013CD8, 0x0601860A);
            r[15] += 12;
            c = ld8(++r[12]);
            r[11] += 16;
            if (c == 0) break;
            branch_poll(ctx, tm);
        }
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
