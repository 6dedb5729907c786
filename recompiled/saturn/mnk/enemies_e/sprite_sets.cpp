// An animated enemy drawn from one VDP1 character whose contents follow its
// pattern: the set-up loads the set's first pattern into the character and
// keeps the set's pattern array, the character's VRAM word and the byte size
// of one pattern (by the set's format tag) in the slot; the transfer
// decompresses the current pattern, waits for the DMA service's last copy
// and starts its own. The transfer ends in a jump, so its return is the copy
// routine's.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/startup/sprite_decoder.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_0604DEF0{module, 0x0604DEF0, f_0604DEF0, 120};
Routine r_0604DFE0{module, 0x0604DFE0, f_0604DFE0, 64};

namespace {
using remains_steps::Walk;
constexpr u32 kPattern = 0x14;
constexpr u32 kCharacterWord = 0x1A;
constexpr u32 kPatternSize = 0x32;
constexpr u32 kPatternArray = 0x84;
constexpr u32 kArrayOfSetRecord = 12;
constexpr u32 kEntrySize = 8;
constexpr u32 kTransferRunning = 2;

struct Format {
    u32 tag, shift; // size = w x h x 8, shifted left by `shift` - 1 (0: halved)
};
constexpr Format kFormats[] = {
    {0x4346, 0}, {0x434B, 1}, {0x434E, 1}, {0x4350, 1}, {0x4443, 2},
    {0x5046, 0}, {0x504B, 1}, {0x504E, 1}, {0x5050, 1},
};
} // namespace

void f_0604DEF0(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604DEF0);
    Walk w{c, 0};
    w.run(9);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= 4;
    const u32 slot = ctx.r[14] = ctx.r[4];
    st16(ctx.r[15] + 2, ctx.r[6]);
    const u32 set = ld32(ld32(kGraphicsIndex + graphics_index::kSpriteSetTable) + 4 * (ctx.r[5] & 0xFFFF));
    const u32 array = ctx.r[13] = ld32(set + kArrayOfSetRecord);
    w.run(4);
    st32(slot + kPatternArray, array);
    w.call(f_0600DAE8, array, 0u, lds16(ctx.r[15] + 2), 0u);
    const u32 vram = w.call(f_0605BF8C, lds16(ctx.r[15] + 2));
    w.run(3);
    st16(slot + kCharacterWord, vram);
    const u32 tag = ld16(array);
    u32 size = 0;
    bool known = false;
    for (const Format& f : kFormats) {
        w.run(3);
        if (tag != f.tag) continue;
        known = true;
        w.run(8);
        ctx.macl = ld8(array + 2) * ld8(array + 3);
        const u32 pixels = ctx.macl << 3;
        size = f.shift == 0 ? u32(i32(pixels) / 2) : pixels << (f.shift - 1);
        break;
    }
    w.run(4);
    st16(slot + kPatternSize, size);
    if (!known) st16(slot + kPattern, 0);
    w.run(7);
    ctx.r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_0604DFE0(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604DFE0);
    Walk w{c, 0};
    w.run(6);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 12;
    const u32 slot = ctx.r[14] = ctx.r[4];
    const u32 pattern = ld16(slot + kPattern);
    auto undo = [&] {
        ctx.r[15] += 12;
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    if (pattern == 0) {
        w.at = 2 * (r_0604DFE0.size - 6);
        w.run(6);
        undo();
        return rts(ctx);
    }
    w.run(10);
    const u32 entry = ld32(slot + kPatternArray) + kEntrySize * pattern - kEntrySize;
    st32(ctx.r[15], entry);
    const u32 destination = kVdp1Memory + 8 * ld16(slot + kCharacterWord);
    st32(ctx.r[15] + 4, destination);
    w.call(decode_sprite_graphics_06004704, kGraphicsDecodeBuffer, ld32(ld32(ctx.r[15]) + 4));
    const u32 loop = w.at;
    for (;;) {
        w.at = loop;
        if (w.call(f_0606232E) != kTransferRunning) break;
        w.run(2);
        w.loop_back();
    }
    w.run(8);
    ctx.r[4] = ld32(ctx.r[15] + 4);
    ctx.r[5] = kGraphicsDecodeBuffer;
    ctx.r[6] = lds16(slot + kPatternSize);
    undo();
    jump(ctx, f_0606220E);
}

} // namespace p_mnk
