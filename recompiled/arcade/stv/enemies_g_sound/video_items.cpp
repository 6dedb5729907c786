// VDP1 characters of an object's own whose pixels follow its animation, and
// the VDP2 side of a screen: a palette into colour RAM, a graphics item into
// VDP2 memory, and the colour offset switched off per screen.
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0604A170{module, 0x0604A170, f_0604A170, 114};
Routine r_0604A254{module, 0x0604A254, f_0604A254, 50};
Routine r_0604A2B8{module, 0x0604A2B8, f_0604A2B8, 19};
Routine r_0604A2DE{module, 0x0604A2DE, f_0604A2DE, 53};
Routine r_0604A348{module, 0x0604A348, f_0604A348, 74};

namespace {
using namespace enemies_g;

constexpr u32 kCharacterWord = 26, kFrameBytes = 50, kItemList = 0x84;
constexpr u32 kDmaRunning = 2;
constexpr u32 kOffsetChanged = 4;

// Bytes per frame of pixels by the first item's tag: 8-dot units x lines x
// bytes per 8 dots (0: the tag names no byte count).
u32 frame_scale(u32 tag) {
    switch (tag) {
    case 0x4346:
        return 4; // CF
    case 0x434B:  // CK
    case 0x434E:  // CN
    case 0x4350:
        return 8; // CP
    case 0x4443:
        return 16; // DC
    case 0x5046:
        return 4; // PF
    case 0x504B:  // PK
    case 0x504E:  // PN
    case 0x5050:
        return 8; // PP
    default:
        return 0;
    }
}

// Screen codes and their colour-offset enable bits, in the routine's order.
struct OffsetBit {
    u32 code, enable;
};
constexpr OffsetBit kOffsetBits[] = {{0x100, 6}, {4, 0}, {8, 1}, {16, 2}, {32, 3}, {1, 4}, {0x80000, 5}};

// Polls the DMA helper while its answer is `busy` (2) or until it answers 0.
void wait_dma(SH2Context& ctx, const Timing& tm, bool until_zero, u32 ret) {
    for (bool again = false;; again = true) {
        if (again) branch_poll(ctx, tm);
        const u32 state = enemies_bc::call_fn(ctx, tm, f_0605ECEE, ret);
        if (until_zero ? state == 0 : state != kDmaRunning) return;
    }
}
} // namespace

void f_0604A170(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A170);
    u32* r = ctx.r;
    const u32 obj = r[4], set = r[5] & 0xFFFF;
    enemies_bc::save(ctx, 12);
    push(ctx, ctx.macl);
    r[15] -= 4;
    st16(r[15], r[6]);
    const u32 list = ld32(ld32(ld32(kSpriteSetTablePointer) + 4 * set) + 12);
    st32(obj + kItemList, list);
    r[4] = list;
    r[5] = 0;
    r[6] = lds16(r[15]);
    r[7] = 0;
    enemies_bc::call_fn(ctx, tm, f_0600D7F8, 0x0604A1A6);
    r[4] = lds16(r[15]);
    st16(obj + kCharacterWord, enemies_bc::call_fn(ctx, tm, f_060587E4, 0x0604A1B4));
    if (const u32 scale = frame_scale(ld16(list)); scale != 0)
        st16(obj + kFrameBytes, ld8(list + 3) * ld8(list + 2) * scale);
    r[15] += 4;
    ctx.macl = pop(ctx);
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}

void f_0604A254(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A254);
    u32* r = ctx.r;
    const u32 obj = r[4];
    enemies_bc::save(ctx, 13);
    r[15] -= 12;
    const u32 pattern = ld16(obj + slot::kPattern);
    if (pattern == 0) {
        r[15] += 12;
        enemies_bc::restore(ctx, 13);
        return rts(ctx);
    }
    const u32 item = ld32(obj + kItemList) + 8 * pattern - 8;
    st32(r[15] + 4, item);
    const u32 destination = kVdp1Memory + 8 * ld16(obj + kCharacterWord);
    st32(r[15], destination);
    r[4] = kDecodeBuffer;
    r[5] = ld32(item + 4);
    enemies_bc::call_fn(ctx, tm, f_0600472C, 0x0604A284);
    wait_dma(ctx, tm, false, 0x0604A28C);
    r[6] = lds16(obj + kFrameBytes);
    r[5] = kDecodeBuffer;
    r[4] = ld32(r[15]);
    r[15] += 12;
    enemies_bc::restore(ctx, 13);
    branch_poll(ctx, tm);
    jump(ctx, f_0605EBCE);
}

void f_0604A2B8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A2B8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[15] -= 8;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    const u32 entry = ld32(kPaletteDirectoryPointer) + 8 * (r[4] & 0xFFFF);
    r[6] = ld16(entry);
    r[7] = ld32(entry + 4);
    r[4] = ld32(r[15]);
    r[5] = ld32(r[15] + 4);
    r[15] += 8;
    r[14] = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_0605AFAC);
}

void f_0604A2DE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A2DE);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[5]);
    const u32 entry = ld32(kVdp2ItemTablePointer) + 8 * (r[4] & 0xFFFF);
    enemies_bc::call_fn(ctx, tm, f_0605EB8C, 0x0604A2FA);
    r[4] = kVdp2Vram + 16 * ld16(entry + 2);
    r[5] = ld32(entry + 4);
    r[6] = ld32(r[15]);
    enemies_bc::call_fn(ctx, tm, f_0605EBCE, 0x0604A314);
    wait_dma(ctx, tm, true, 0x0604A320);
    r[0] = 0;
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0604A348(SH2Context& ctx) {
    core_entry(ctx, r_0604A348);
    const u32 mask = ctx.r[4];
    for (const OffsetBit& b : kOffsetBits) {
        if ((mask & b.code) == 0) continue;
        st8(kRegisterChanges, ld8(kRegisterChanges) | kOffsetChanged);
        st16(kColourOffsetEnable, ld16(kColourOffsetEnable) & ~(1u << b.enable) & 0xFFFF);
    }
    rts(ctx);
}

} // namespace p_stv
