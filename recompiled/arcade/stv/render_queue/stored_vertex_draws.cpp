// Records whose screen vertices are already stored in them, each drawn as one
// command: a line through the first two, a polygon, or a distorted sprite over
// all four. The vertices are copied into the frame as the library's array.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_0600CFD2{module, 0x0600CFD2, f_0600CFD2, 36};
Routine r_0600D022{module, 0x0600D022, f_0600D022, 56};
Routine r_0600D0B0{module, 0x0600D0B0, f_0600D0B0, 77};
Routine r_0600D33A{module, 0x0600D33A, f_0600D33A, 47};

namespace {
using namespace render_queue;

constexpr u32 kNoGouraud = 0x0000FFFF;
// Byte +0 of a record whose distorted sprite takes its character from the
// first part of its part list.
constexpr u32 kCharacterFromList = 0xFF;

// The record's vertices 0..count-1, 6 bytes apart from +12, copied word for
// word into the array at `to`; the scratch long at `scratch` gets the address
// of each later vertex before it is stored, when given.
void copy_vertices(u32 record, u32 to, u32 count, u32 scratch) {
    for (u32 k = 0; k < count; k++) {
        if (k > 0 && scratch != 0) st32(scratch, to + 4 * k);
        st16(to + 4 * k, ld16(record + sprite::kScreenX + 6 * k));
        st16(to + 4 * k + 2, ld16(record + sprite::kScreenY + 6 * k));
    }
}

// A line or polygon command from r14's vertices in the frame at +4.
void outline_call(SH2Context& ctx, const Timing& tm, SH2Fn writer, u32 frame_size, u32 ret) {
    u32* r = ctx.r;
    r[5] = lds16(r[14] + sprite::kDrawMode);
    r[6] = lds16(r[14] + sprite::kColour);
    r[7] = r[15] + 4;
    push(ctx, kNoGouraud);
    r[4] = ld16(r[14] + sprite::kPriority);
    branch_poll(ctx, tm);
    call(ctx, writer, ret);
    r[15] += frame_size + 4;
}

// A whole line or polygon routine: `count` vertices copied into a frame of
// 4 * count + 4 bytes, then one writer call returning 4 bytes after `copied`.
void stored_outline(SH2Context& ctx, const Routine& routine, u32 entry, u32 count, SH2Fn writer, u32 copied) {
    enter(ctx, routine);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    const u32 frame_size = 4 * count + 4;
    block_issue_at(ctx, tm, entry, copied);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[15] -= frame_size;
    copy_vertices(r[14], r[15] + 4, count, r[15]);
    outline_call(ctx, tm, writer, frame_size, copied + 4);
    block_issue_at(ctx, tm, copied + 4, copied + 10);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0600CFD2(SH2Context& ctx) {
    stored_outline(ctx, r_0600CFD2, 0x0600CFD2, 2, f_06058B64, 0x0600D008);
}

void f_0600D022(SH2Context& ctx) {
    stored_outline(ctx, r_0600D022, 0x0600D022, 4, f_06058C84, 0x0600D088);
}

void f_0600D0B0(SH2Context& ctx) {
    enter(ctx, r_0600D0B0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600D0B0, 0x0600D0C0);
    push(ctx, r[14]);
    r[14] = r[4];
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 20;
    if (ld8(r[14]) == kCharacterFromList) {
        block_issue_at(ctx, tm, 0x0600D0C2, 0x0600D0D4);
        const u32 list = ld32(ld32(r[14] + sprite::kPatternTable) + 4 * (ld16(r[14] + sprite::kPattern) - 1));
        r[13] = lds16(list + 2);
    } else {
        block_issue_at(ctx, tm, 0x0600D0D6, 0x0600D0D8);
        r[13] = lds16(r[14] + sprite::kPattern);
    }
    block_issue_at(ctx, tm, 0x0600D0DA, 0x0600D126);
    copy_vertices(r[14], r[15] + 4, 4, r[15]);
    r[5] = 0;
    r[6] = lds16(r[14] + sprite::kDrawMode);
    r[7] = r[15] + 4;
    push(ctx, r[7]);
    push(ctx, r[13]);
    r[7] = lds16(r[14] + sprite::kColour);
    r[4] = ld16(r[14] + sprite::kPriority);
    branch_poll(ctx, tm);
    call(ctx, f_06058EB0, 0x0600D12A);
    block_issue_at(ctx, tm, 0x0600D12A, 0x0600D132);
    r[15] += 28;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0600D33A(SH2Context& ctx) {
    enter(ctx, r_0600D33A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600D33A, 0x0600D37C);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[15] -= 16;
    copy_vertices(r[14], r[15], 4, 0);
    push(ctx, r[15]);
    push(ctx, lds16(r[14] + sprite::kPattern));
    r[5] = 0;
    r[7] = lds16(r[14] + sprite::kColour);
    r[6] = lds16(r[14] + sprite::kDrawMode);
    r[4] = ld16(r[14] + sprite::kPriority);
    branch_poll(ctx, tm);
    call(ctx, f_06058EB0, 0x0600D380);
    block_issue_at(ctx, tm, 0x0600D380, 0x0600D386);
    r[15] += 24;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
