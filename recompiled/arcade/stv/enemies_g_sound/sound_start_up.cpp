// The sound system brought up: the sound CPU held through SMPC port 2 while
// sound RAM is cleared and the driver and its area lists are copied in from
// the cartridge, then let go, which resets it onto the new program; the
// driver's first commands, the queue emptied unsent, the current bank loaded
// again and the tracked sounds forgotten.
#include "recompiled/arcade/stv/enemies_g_sound/sound_driver.h"

namespace p_stv {

Routine r_0604B508{module, 0x0604B508, f_0604B508, 97};
Routine r_0604BD1C{module, 0x0604BD1C, f_0604BD1C, 47};

namespace {
using namespace enemies_g::sound;

constexpr u32 kHoldSoundCpu = 0x10;
constexpr u32 kScspMemory = 0x02;
constexpr u32 kDriverGo = 0x80;
constexpr u32 kCmdSettings = 0x82, kCmdPrepare = 0x10, kCmdChannel = 0x0E;
constexpr u32 kChannel = 7, kChannelMode = 0x80;

void set_port(u32 shadow) {
    st8(kSoundPortShadow, shadow);
    st8(kSmpcPort2, ld8(kSoundPortShadow));
}
void library_call(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 r4, u32 r5, u32 r6, u32 ret) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    ctx.r[6] = r6;
    enemies_bc::call_fn(ctx, tm, target, ret);
}
} // namespace

void f_0604BD1C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604BD1C);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    st32(kDriverRunning, 0);
    set_port(ld8(kSoundPortShadow) | kHoldSoundCpu);
    st8(kScspCommonHigh, kScspMemory);
    const u32 at = r_0604BD1C.address;
    library_call(ctx, tm, f_060537C0, kSoundRamBase, 0, kClearedBytes, at + 0x20);
    library_call(ctx, tm, f_0605377C, kSoundRamBase, kDriverImage, kDriverBytes, at + 0x2C);
    library_call(ctx, tm, f_0605377C, kSoundAreaLists, kAreaListImage, kAreaListBytes, at + 0x38);
    st8(kDriverStartByte, kDriverGo);
    set_port(ld8(kSoundPortShadow) & ~kHoldSoundCpu);
    st32(kDriverRunning, 1);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_0604B508(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604B508);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    st32(kRequestTablePointer, ctx.r[4]);
    enemies_bc::call_fn(ctx, tm, f_0604BD1C, r_0604B508.address + 0x10);
    wait_mailbox(ctx);
    st32(kNextCommand, kMailboxCommands);
    put(0, kCmdSettings);
    put(2, 0);
    next_place();
    put(0, kCmdPrepare);
    for (u32 k = 2; k <= 6; k++)
        put(k, 1);
    next_place();
    raise_flag();
    st32(kQueueFilling, 0);
    st32(queue_count(1), 0);
    st32(queue_count(0), 0);
    ctx.r[4] = lds8(kSoundBankByte);
    enemies_bc::call_fn(ctx, tm, f_0604B5CA, r_0604B508.address + 0x6A);
    wait_mailbox(ctx);
    st32(kNextCommand, kMailboxCommands);
    put(0, kCmdSettings);
    put(2, ld8(kStartupParameter));
    next_place();
    put(0, kCmdChannel);
    put(2, kChannel);
    put(3, kChannelMode);
    next_place();
    raise_flag();
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    clear_tracked(ctx, tm);
    rts(ctx);
}

} // namespace p_stv
