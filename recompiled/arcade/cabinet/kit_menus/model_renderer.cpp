// The small 3D models of the cabinet pages: every vertex projected into the
// vertex cache, then every face built in the face work, tested, keyed and
// handed to its command builder, in a normal pass, a second pass or both.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06014CDC{module, 0x06014CDC, f_06014CDC, 98};
Routine r_06014DA0{module, 0x06014DA0, f_06014DA0, 154};
Routine r_06014ED4{module, 0x06014ED4, f_06014ED4, 156};

namespace {
constexpr u32 kFlatKind = 0, kTexturedKind = 3;
constexpr u32 kRecordBytes = 16;

// A renderer's run: r14 the object, r13 the model, r12 the pass, r11 the
// index, r10 the vertex or face record, r9 the draw-mode bits.
void render(SH2Context& ctx, const Timing& tm, bool textured, u32 self) {
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[10] = ld32(r[13] + 4);
    for (r[11] = 0;; r[11]++, r[10] += kRecordBytes) {
        for (u32 k = 0; k < 4; k++)
            st32(kTransformIn + 4 * k, ld32(r[10] + 4 * k));
        polled_call(ctx, tm, f_06025FE6, self + 0x30);
        const u32 entry = kVertexCache + kRecordBytes * r[11];
        for (u32 k = 0; k < 3; k++)
            st32(entry + 4 * k, ld32(kTransformOut + 4 * k));
        if (r[11] + 1 >= ld8(r[13] + 0)) break;
        branch_poll(ctx, tm);
    }
    r[9] = ld16(r[14] + 20) & 0x1FC0;
    r[10] = ld32(r[13] + 8);
    for (r[11] = 0;; r[11]++, r[10] += kRecordBytes) {
        const u32 face = r[10];
        for (u32 k = 0; k < 4; k++) {
            const u32 cached = kVertexCache + kRecordBytes * ld8(face + k);
            st16(kFaceWork + 4 + 4 * k, ld32(cached));
            st16(kFaceWork + 6 + 4 * k, 0 - ld32(cached + 4));
            st32(kFaceWork + 20 + 4 * k, ld32(cached + 8));
        }
        r[4] = lds8(face + 5);
        polled_call(ctx, tm, f_0601500C, self + 0x80);
        if (r[0] != 0) {
            st16(face + 12, r[9]);
            r[4] = textured ? ld8(face + 4) & 7 : lds8(face + 4);
            polled_call(ctx, tm, f_060151FA, self + 0x94);
            st32(kFaceWork + 36, r[0]);
            st8(kFaceWork + 42, ld8(r[14] + 22));
            st8(kFaceWork + 43, ld8(r[14] + 23));
            r[4] = face;
            r[5] = r[12];
            polled_call(ctx, tm, textured ? f_060149B2 : f_06014B1C, self + 0xB0);
        }
        if (r[11] + 1 >= ld8(r[13] + 1)) break;
        branch_poll(ctx, tm);
    }
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The renderer for the model's kind plus the kind offset, or none.
SH2Fn renderer(u32 model, u32 offset_byte) {
    const u32 key = lds8(model + 16) + exts8(offset_byte);
    if (key == kFlatKind) return f_06014ED4;
    if (key == kTexturedKind) return f_06014DA0;
    return nullptr;
}
} // namespace

void f_06014CDC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06014CDC);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[15] -= 4;
    st8(r[15], r[5]);
    r[14] = r[4];
    r[13] = kModelTable + 20 * lds16(r[14] + 36);
    if ((ld16(r[14] + 20) & 3) == 1) {
        if (SH2Fn fn = renderer(r[13], ld8(r[15]))) {
            r[4] = r[14];
            r[5] = r[13];
            r[6] = 0;
            polled_call(ctx, tm, fn == f_06014ED4 ? f_06014ED4 : f_06014DA0, 0x06014D2A);
        }
    }
    SH2Fn second = (ld16(r[14] + 20) & 0x18) == 0x08 ? renderer(r[13], ld8(r[15])) : nullptr;
    r[4] = r[14];
    r[5] = r[13];
    r[6] = 1;
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    if (!second) return rts(ctx);
    // The second pass is a tail call: the renderer returns to our caller.
    jump(ctx, second == f_06014ED4 ? f_06014ED4 : f_06014DA0);
}

void f_06014ED4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06014ED4);
    render(ctx, tm, false, r_06014ED4.address);
}

void f_06014DA0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06014DA0);
    render(ctx, tm, true, r_06014DA0.address);
}

} // namespace p_cabinet
