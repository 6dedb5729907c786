// Message objects of the mode screens: a message spawned at a cursor with a
// colour word and printed at once by its handler's first run, and the
// blinking message redrawn every eighth frame in alternating palettes.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

Routine r_06053D04{module, 0x06053D04, f_06053D04, 60};
Routine r_06053DF2{module, 0x06053DF2, f_06053DF2, 34};

using namespace modes;

namespace {
// The spawn's frame: the script, then the three words.
constexpr u32 kScriptAt = 0, kColumnAt = 4, kRowAt = 6, kColourAt = 8;
constexpr u32 kFrame = 24;
} // namespace

void f_06053D04(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06053D04);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[15];
    st32(r[14] + kScriptAt, r[7]);
    st16(r[14] + kColumnAt, r[4]);
    st16(r[14] + kRowAt, r[5]);
    st16(r[14] + kColourAt, r[6]);
    r[4] = kMessageHandler;
    r[5] = kMessageFirstSlot;
    r[6] = kMessageSlots;
    polled_call(ctx, tm, f_06007CEC, 0x06053D26);
    block(ctx, tm, 3);
    if (r[0] == 0) {
        block(ctx, tm, 5);
        r[15] += kFrame;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    namespace f = message_field;
    const u32 slot = r[0];
    block(ctx, tm, 12);
    st8(slot + f::kKind, kMessageKind);
    const u32 column = ld16(r[14] + kColumnAt);
    st16(slot + f::kLineColumn, column);
    st16(slot + f::kColumn, column);
    const u32 row = ld16(r[14] + kRowAt);
    st16(slot + f::kFirstRow, row);
    st16(slot + f::kRow, row);
    block(ctx, tm, 12);
    st16(slot + f::kFont, kMessageFont);
    st16(slot + f::kPage, 0);
    st16(slot + f::kColour, ld16(r[14] + kColourAt));
    st16(slot + f::kDelay, 0);
    st16(slot + f::kCountdown, 0);
    st16(slot + f::kSound, 0);
    block(ctx, tm, 10);
    st32(slot + f::kScript, ld32(r[14] + kScriptAt));
    st8(slot + f::kClear0, 0);
    st8(slot + f::kClear1, 0);
    const u32 handler = ld32(slot + f::kHandler);
    r[4] = slot;
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    // The handler's first run returns straight to the caller.
    branch_poll(ctx, tm);
    jump_via(ctx, handler);
}

void f_06053DF2(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06053DF2);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, r[13]);
    r[0] = ld32(kFrameCount);
    if ((r[0] & 7) != 0) {
        block(ctx, tm, 3);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    block(ctx, tm, 14);
    st16(kBlinkWord, ld16(kBlinkWord) ^ kBlinkBit);
    r[6] = lds16(kBlinkWord) + 0xFFFF9EC0;
    r[7] = ld32(kBlinkScript);
    r[5] = r[4] == 0 ? 9 : 53;
    r[4] = 23;
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_06053D04);
}

} // namespace p_mnk
