// Engine flames: one part_pool record a call, filled as a frame of the
// four-pattern flame of common_pattern_table (the pattern by the frame
// counter), placed beside the object and appended to the display list. A part
// lives for the frame only; fields the routines do not write keep what the
// pool record's last user left.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_060458F0{module, 0x060458F0, f_060458F0, 66};
Routine r_06045988{module, 0x06045988, f_06045988, 110};

namespace {

// Steps 1 and 2: the part, or 0 when the pool is used up.
u32 take_flame_part(const HandlerCode& k) {
    const u32 part = k.call(f_0600DF14, 0x12);
    k.run(0x16, 0x18, 3);
    if (part == 0) return 0;
    k.run(0x1A, 0x36, 26);
    st16(part + kit_record::kMode, kFlameMode);
    st32(part + kit_record::kPatternTable, kCommonPatternTable);
    st16(part + kit_record::kColour, 0);
    st16(part + kit_record::kPattern, (ld16(kFrameCounterLow) & 3) + kFlamePattern);
    return part;
}

} // namespace

void f_060458F0(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060458F0);
    u32* r = ctx.r;
    const u32 args = r[15];
    k.run(0, 0x10, 14);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 object = r[4], x = exts16(r[5]), y = exts16(r[6]), size = r[7];
    auto restore = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
    };
    const u32 part = take_flame_part(k);
    if (part == 0) {
        k.run(0x7A, 0x80, 8);
        restore();
        r[0] = 0;
        return rts(ctx);
    }
    r[14] = object;
    r[13] = part;
    const u32 fx = int_to_fixed(k, x, 0x38);
    k.run(0x3C, 0x3E, 3);
    const u32 fy = int_to_fixed(k, y, 0x40);
    k.run(0x44, 0x6C, 36);
    st32(part + kit_record::kX, ld32(object + kit_record::kX) + fx);
    st32(part + kit_record::kY, ld32(object + kit_record::kY) + fy);
    st32(part + kit_record::kZ, ld32(object + kit_record::kZ));
    st16(part + kit_record::kHeading, ld16(args + 2));
    st16(part + kit_record::kSizeWord, size);
    k.run(0x6E, 0x78, 12);
    restore();
    r[4] = part;
    jump(ctx, f_0600F03E);
}

void f_06045988(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045988);
    u32* r = ctx.r;
    const u32 args = r[15];
    k.run(0, 0x14, 18);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 object = r[4], x = exts16(r[5]), y = exts16(r[6]), size = r[7];
    auto finish = [&] {
        k.run(0xC8, 0xD6, 16);
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 10);
        rts(ctx);
    };
    const u32 part = take_flame_part(k);
    if (part == 0) {
        r[0] = 0;
        return finish();
    }
    r[14] = object;
    r[13] = part;
    k.run(0x38, 0x4A, 16);
    const u32 heading = ld16(object + kit_record::kHeading);
    r[12] = direction_x(heading >> 8);
    r[11] = direction_y(heading >> 8);
    const u32 fx = int_to_fixed(k, x, 0x4C);
    k.run(0x50, 0x52, 3);
    const u32 fy = int_to_fixed(k, y, 0x54);
    k.run(0x58, 0xAC, 60);
    const Turned t = turned(heading, fx, fy);
    st32(part + kit_record::kX, ld32(object + kit_record::kX) + t.x);
    st32(part + kit_record::kY, ld32(object + kit_record::kY) + t.y);
    st32(part + kit_record::kZ, ld32(object + kit_record::kZ));
    st16(part + kit_record::kHeading, (ld16(object + kit_record::kHeading) + ld16(args + 2)) & 0xFF00);
    st16(part + kit_record::kSizeWord, size);
    k.call(f_0600F03E, 0xAE, part);
    finish();
}

} // namespace p_mnk
