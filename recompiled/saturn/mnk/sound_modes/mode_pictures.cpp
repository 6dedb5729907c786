// The mode screens' pictures: the three scroll screens off behind the
// mode-screen close, the screen's own map and items, a background of item and
// block by selector, and the screens on again.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring names that clash with this file's.
void f_06044318(SH2Context& ctx);
void f_0605645C(SH2Context& ctx);
void f_060564D0(SH2Context& ctx);
void f_0606220E(SH2Context& ctx);

// Declared here: their subsystem's header brings memory names that clash with
// this file's.
void f_06044304(SH2Context& ctx);

Routine r_060516C8{module, 0x060516C8, f_060516C8, 76};
Routine r_0605159E{module, 0x0605159E, f_0605159E, 34};
Routine r_060515E2{module, 0x060515E2, f_060515E2, 46};
Routine r_06051698{module, 0x06051698, f_06051698, 24};
Routine r_060517B4{module, 0x060517B4, f_060517B4, 44};

using namespace modes;

namespace {

struct Background {
    u32 item, block;
};
// The rotation that selectors 0-2 share, by selector + variant.
constexpr Background kRotation[6] = {{38, 0x002A6800}, {164, 0x002A7000}, {165, 0x002A7800},
                                     {38, 0x002A6800}, {164, 0x002A7000}, {165, 0x002A7800}};
constexpr Background kSelector3 = {194, 0x0024B000};
constexpr Background kOther = {205, 0x0024F800};
constexpr u32 kBackgroundChunk = 0x10000;

void stream(SH2Context& ctx, const Timing& tm, u32 item, u32 chunk, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = item;
    ctx.r[5] = chunk;
    polled_call(ctx, tm, f_0601190A, ret);
}
void copy_map(SH2Context& ctx, const Timing& tm, u32 source, u32 ret) {
    block(ctx, tm, 4);
    ctx.r[4] = kScreenMap;
    ctx.r[5] = source;
    ctx.r[6] = kScreenMapBytes;
    polled_call(ctx, tm, f_0606220E, ret);
}
// The blank cell over a rectangle of the screen map; the fifth and sixth
// arguments go on the stack.
void fill_map(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 width, u32 height, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 9);
    push(ctx, kScreenMap);
    push(ctx, kBlankCell);
    r[4] = column;
    r[5] = row;
    r[6] = width;
    r[7] = height;
    polled_call(ctx, tm, f_0605645C, ret);
    block(ctx, tm, 1);
    r[15] += 8;
}

void open(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 4);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    ctx.r[4] = kPictureScreens;
    polled_call(ctx, tm, f_06044318, ret);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_060564D0, ret + 4);
}
// The background, then the screens on by a jump: its return is the caller's.
void close(SH2Context& ctx, const Timing& tm, u32 selector, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = selector;
    polled_call(ctx, tm, f_060516C8, ret);
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    ctx.r[4] = kPictureScreens;
    branch_poll(ctx, tm);
    jump(ctx, f_06044304);
}

} // namespace

void f_060516C8(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060516C8);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    Background b;
    if (r[4] <= 2) {
        block(ctx, tm, 6);
        const u32 k = r[4] + ld8(kBackgroundVariant);
        if (k >= 6) {
            block(ctx, tm, 5);
            ctx.pr = pop(ctx);
            pop_saved(ctx, 14);
            return rts(ctx);
        }
        b = kRotation[k];
    } else {
        block(ctx, tm, 3);
        b = r[4] == 3 ? kSelector3 : kOther;
    }
    r[14] = b.block;
    stream(ctx, tm, b.item, kBackgroundChunk, 0x06051770);
    block(ctx, tm, 4);
    r[4] = kBackgroundBlock;
    r[5] = r[14];
    r[6] = kBackgroundBlockBytes;
    polled_call(ctx, tm, f_0606220E, 0x0605177C);
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

void f_0605159E(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_0605159E);
    open(ctx, tm, 0x060515A8);
    stream(ctx, tm, 200, 0x5800, 0x060515B2);
    copy_map(ctx, tm, 0x002AC000, 0x060515BA);
    stream(ctx, tm, 200, 0x5800, 0x060515C2);
    stream(ctx, tm, 208, 0x2000, 0x060515CA);
    close(ctx, tm, 0, 0x060515D0);
}

void f_060515E2(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060515E2);
    u32* r = ctx.r;
    block(ctx, tm, 2);
    const u32 argument = r[4];
    open(ctx, tm, 0x060515F0);
    r[14] = argument;
    block(ctx, tm, 8);
    const bool extended = ld8(kGameVariant) != 0 && (ld8(kLockByte) & 1) == 0;
    copy_map(ctx, tm, extended ? 0x002F6F00 : 0x002F4F00, 0x06051614);
    block(ctx, tm, 3);
    close(ctx, tm, r[14] == 0 ? 1 : 4, 0x06051628);
}

void f_06051698(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06051698);
    open(ctx, tm, 0x060516A2);
    copy_map(ctx, tm, 0x002A8000, 0x060516AA);
    stream(ctx, tm, 199, 0x5800, 0x060516B2);
    close(ctx, tm, 2, 0x060516B8);
}

void f_060517B4(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060517B4);
    open(ctx, tm, 0x060517BE);
    stream(ctx, tm, 204, 0x3000, 0x060517C8);
    fill_map(ctx, tm, 0, 0, 44, 56, 0x060517DA);
    block(ctx, tm, 3);
    if (ld8(kGameVariant) == 0) fill_map(ctx, tm, 8, 10, 25, 36, 0x060517F0);
    close(ctx, tm, 3, 0x060517F6);
}

} // namespace p_mnk
