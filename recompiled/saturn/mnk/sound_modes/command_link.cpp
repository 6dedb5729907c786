// The link to the sound driver's mailbox: the two ways a command travels
// (sent or queued without waiting, or direct after a drain), the flush and the
// drain of the two-buffer queue, and the commands 0x81, 0x05, 0x03 and 0x04.
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

// Commands reach the driver through one mailbox, backed by two queue buffers of which the fill
// index names the one taking new commands. Handing a buffer over follows one order throughout:
// copy it to the mailbox, mark the mailbox busy, switch the fill index. The mode command goes
// through send_or_queue, which does not wait for the mailbox, while the level, pause and resume
// commands go through send_direct, which drains the queue first so that older commands stay ahead.
// The fill index, the buffer counts and the next-slot pointer are shared memory words, so their
// updates must keep this order.
Routine r_0604F5DC{module, 0x0604F5DC, f_0604F5DC, 58};
Routine r_0604F668{module, 0x0604F668, f_0604F668, 59};
Routine r_06050392{module, 0x06050392, f_06050392, 168};
Routine r_060504E4{module, 0x060504E4, f_060504E4, 46};
Routine r_06050540{module, 0x06050540, f_06050540, 42};
Routine r_06050594{module, 0x06050594, f_06050594, 30};

namespace sound {

// Leaves 0 in r0 when the command was written to the mailbox or a buffer, and 0xFFFFFFFF when it
// was dropped.
void send_or_queue(SH2Context& ctx, const Timing& tm, const Command& c, u32 copy_ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const u32 i = ld32(kFillIndex) & 0xFF;
    u32 j = i;
    if (!mailbox_busy()) {
        block(ctx, tm, 5);
        const u32 n = ld32(queue_count_at(i));
        bool to_mailbox = true;
        if (n == 0) {
            block(ctx, tm, 3);
            st32(kNextSlot, kMailboxCommands);
        } else {
            copy_queue_to_mailbox(ctx, tm, i, n, copy_ret);
            block(ctx, tm, 6);
            if (n > kMailboxSlots - 1) {
                // A full command area goes out alone; the new command waits.
                block(ctx, tm, 10);
                mark_mailbox_busy();
                switch_fill_buffer(i);
                // The index is read again because the switch has just changed it; the waiting
                // command must go to the new fill buffer, not the one just handed over.
                j = ld32(kFillIndex);
                to_mailbox = false;
            } else {
                block(ctx, tm, 9);
                // The new command goes behind the copied ones. With n = 3 it lands at
                // kMailboxCommands + 3 * kCommandSize, so sending order is kept.
                st32(kNextSlot, kMailboxCommands + kCommandSize * n);
                switch_fill_buffer(i);
            }
        }
        if (to_mailbox) {
            block(ctx, tm, 12);
            write_at_next(c);
            mark_mailbox_busy();
            r[0] = 0;
            return;
        }
    }
    // Tries the fill buffer first. If it is full, j flips to the other one; if that is full too, j
    // no longer equals the fill index and the loop ends in the drop count.
    for (;;) {
        block(ctx, tm, 6);
        const u32 count = ld32(queue_count_at(j));
        if (count <= kBufferCommands - 1) {
            block(ctx, tm, 16);
            st32(kNextSlot, queue_buffer_at(j) + kCommandSize * count);
            write_at_next(c);
            st32(queue_count_at(j), count + 1);
            r[0] = 0;
            return;
        }
        block(ctx, tm, 3);
        if (j != ld32(kFillIndex)) break;
        j ^= 1;
    }
    block(ctx, tm, 6);
    st16(kDropped, ld16(kDropped) + 1);
    r[0] = 0xFFFFFFFF;
}

// The list length is not checked here, so a caller must pass no more commands than the mailbox has
// slots.
void send_direct(SH2Context& ctx, const Timing& tm, std::initializer_list<Command> commands, u32 drain_ret) {
    block(ctx, tm, 4);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0604F668, drain_ret);
    ctx.pr = pop(ctx);
    wait_mailbox(ctx, tm);
    block(ctx, tm, 4 + 3 * u32(commands.size()));
    st32(kNextSlot, kMailboxCommands);
    for (const Command& c : commands)
        write_at_next(c);
    // Comes after the last write, so the mailbox is flagged with the whole batch in place.
    mark_mailbox_busy();
}

} // namespace sound

using namespace sound;

// Does nothing when the fill buffer is empty or the mailbox is busy; the queued commands then stay
// for a later call.
void f_0604F5DC(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0604F5DC);
    block(ctx, tm, 8);
    const u32 i = ld32(kFillIndex);
    const u32 n = ld32(queue_count_at(i));
    if (n == 0) return rts(ctx);
    block(ctx, tm, 4);
    if (mailbox_busy()) return rts(ctx);
    block(ctx, tm, 6);
    push(ctx, ctx.pr);
    copy_queue_to_mailbox(ctx, tm, i, n, 0x0604F60E);
    block(ctx, tm, 12);
    mark_mailbox_busy();
    switch_fill_buffer(i);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Unlike f_0604F5DC this waits for the mailbox before each copy, and it repeats until the current
// fill buffer reads empty. Index and count are read anew on each pass because the switch changes
// the buffer.
void f_0604F668(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0604F668);
    block(ctx, tm, 6);
    push(ctx, ctx.pr);
    for (;;) {
        block(ctx, tm, 6);
        const u32 i = ld32(kFillIndex);
        const u32 n = ld32(queue_count_at(i));
        if (n == 0) break;
        wait_mailbox(ctx, tm);
        copy_queue_to_mailbox(ctx, tm, i, n, 0x0604F6A2);
        block(ctx, tm, 12);
        mark_mailbox_busy();
        switch_fill_buffer(i);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Takes the low bytes of r4 and r5 and may end with the command queued or dropped, since it uses
// the path without waiting.
void f_06050392(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050392);
    u32* r = ctx.r;
    block(ctx, tm, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u8 left = u8(r[4]), right = u8(r[5]);
    send_or_queue(ctx, tm, {command::kOutputMode, {{2, left}, {3, right}}}, 0x060503DA);
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_060504E4(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_060504E4);
    const u8 level = u8(ctx.r[4]);
    // Byte 2 names no effect slot here: 8 is the driver's whole output.
    send_direct(ctx, tm, {{command::kLevel, {{2, 8}, {3, 0}, {4, level}}}}, 0x060504F2);
    rts(ctx);
}

void f_06050540(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050540);
    const u8 slot = u8(ctx.r[4]);
    send_direct(ctx, tm, {{command::kPause, {{2, slot}}}}, 0x06050548);
    rts(ctx);
}

void f_06050594(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050594);
    const u8 slot = u8(ctx.r[4]);
    send_direct(ctx, tm, {{command::kResume, {{2, slot}}}}, 0x0605059C);
    rts(ctx);
}

} // namespace p_mnk
