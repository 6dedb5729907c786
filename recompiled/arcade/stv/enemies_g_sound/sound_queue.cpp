// The command queue handed to the driver: the drain waits for the mailbox
// as often as it must, the flush gives up while the driver is busy; and the
// bank change, which sends the bank to the driver, loads the areas its list
// names from the game image and forgets every effect slot.
#include "recompiled/arcade/stv/enemies_g_sound/sound_driver.h"

namespace p_stv {

Routine r_0604B5CA{module, 0x0604B5CA, f_0604B5CA, 265};
Routine r_0604B7DC{module, 0x0604B7DC, f_0604B7DC, 48};
Routine r_0604B83C{module, 0x0604B83C, f_0604B83C, 59};

namespace {
using namespace enemies_g::sound;

constexpr u32 kListEnd = 0xFF;
constexpr u32 kAreaRecordBytes = 8, kAreaMark = 0x80, kAreaMask = 0xFFFFF;
constexpr u32 kBankSourceBytes = 128;
constexpr u32 kCmdBank = 0x08, kCmdPrepare = 0x10, kCmdBankLoaded = 0x87;

// The filling buffer's commands to the mailbox and the other buffer filling.
void send_buffer(SH2Context& ctx, const Timing& tm, u32 f, u32 n, u32 ret) {
    hand_over(ctx, tm, f, n, ret);
    raise_flag();
    st32(queue_count(f), 0);
    st32(kQueueFilling, f ^ 1);
}
u32 bytes24(u32 a) {
    return ld8(a) << 16 | ld8(a + 1) << 8 | ld8(a + 2);
}
} // namespace

void f_0604B83C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604B83C);
    push(ctx, ctx.pr);
    for (;;) {
        const u32 f = filling();
        const u32 n = ld32(queue_count(f));
        if (n == 0) break;
        wait_mailbox(ctx);
        send_buffer(ctx, tm, f, n, r_0604B83C.address + 0x2E);
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0604B7DC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604B7DC);
    push(ctx, ctx.pr);
    const u32 f = filling();
    const u32 n = ld32(queue_count(f));
    if (n != 0 && !mailbox_busy()) send_buffer(ctx, tm, f, n, r_0604B7DC.address + 0x2A);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The bank is not compared with the current one: the whole change runs again.
void f_0604B5CA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604B5CA);
    const u32 b = ctx.r[4] & 0xFF;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    enemies_bc::call_fn(ctx, tm, f_0604B83C, r_0604B5CA.address + 0x12);
    wait_mailbox(ctx);
    st32(kNextCommand, kMailboxCommands);
    put(0, kCmdPrepare);
    for (u32 k = 2; k <= 6; k++)
        put(k, 1);
    next_place();
    put(0, kCmdBank);
    put(2, b);
    next_place();
    raise_flag();
    wait_mailbox(ctx);

    u32 p = kSoundAreaLists;
    for (u32 i = 0; i < b; i++, branch_poll(ctx, tm)) {
        while (ld8(p) != kListEnd) {
            p += kAreaRecordBytes;
            branch_poll(ctx, tm);
        }
        p += 1;
    }
    u32 source = 0;
    for (u32 k = 0; ld8(p) != kListEnd; k++, p += kAreaRecordBytes, branch_poll(ctx, tm)) {
        const u32 to = kSoundRamBase + (bytes24(p + 1) & kAreaMask);
        const u32 size = bytes24(p + 5) & kAreaMask;
        if (size == 0) continue;
        ctx.r[4] = to;
        ctx.r[5] = ld32(kBankSources + kBankSourceBytes * b + 4 * source++);
        ctx.r[6] = size;
        enemies_bc::call_fn(ctx, tm, f_0605377C, r_0604B5CA.address + 0xEA);
        const u32 mark = kAreaMap + 4 + kAreaRecordBytes * k;
        st8(mark, ld8(mark) | kAreaMark);
    }
    st8(kSoundBankByte, b);
    wait_mailbox(ctx);
    st32(kNextCommand, kMailboxCommands);
    put(0, kCmdBankLoaded);
    put(2, 0);
    put(3, 0);
    next_place();
    raise_flag();
    for (u32 s = 0; s < kSlots; s++)
        clear_effect_slot(s);
    wait_mailbox(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
