// The sound driver interface: the command link to the driver's mailbox, the
// sound system start, sound requests and effect slots, banks, tracked sounds,
// disc audio and the output mode, and the ways a command travels that they
// share.
#pragma once
#include <initializer_list>

#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void copy_bytes_06056D2C(SH2Context& ctx);

void f_0604F668(SH2Context& ctx); // drain the command queue, waiting for the mailbox
void f_0604F5DC(SH2Context& ctx); // flush the filling buffer if the mailbox is free
void f_06050392(SH2Context& ctx); // command 0x81 (r4, r5), sent or queued
void f_060504E4(SH2Context& ctx); // command 0x05 (8, 0, r4), direct
void f_06050540(SH2Context& ctx); // command 0x03 (r4), direct: pause
void f_06050594(SH2Context& ctx); // command 0x04 (r4), direct: resume

void f_0604F314(SH2Context& ctx); // driver set-up with request table r4
void f_0604FC98(SH2Context& ctx); // sound system start
void f_06050636(SH2Context& ctx); // tracked sounds reset

void f_0604F828(SH2Context& ctx); // sound request body: code r4, pan r5; slot or -1
void f_060505D4(SH2Context& ctx); // sound request, pan r5
void f_060505D0(SH2Context& ctx); // sound request, centre pan
void f_060505D8(SH2Context& ctx); // sound request, pan byte at r5

void f_0604F6DE(SH2Context& ctx); // per-frame sound hook
void f_0604FD5C(SH2Context& ctx); // stop effect slot r4
void f_0604FEFC(SH2Context& ctx); // stop all

void f_0604F438(SH2Context& ctx); // select sound bank r4

void f_0605068C(SH2Context& ctx); // tracked sound request; its number or 0
void f_060507A6(SH2Context& ctx); // stop the tracked sound numbered r4

void f_060500D8(SH2Context& ctx); // command 0x82 (r4), sent or queued
void f_06050608(SH2Context& ctx); // slot r4's tag cleared, level 0 with r5
// The level command (slot r4, level r5, byte r6), sent or queued; the tail of
// f_06050608, with no entry in the routine table.
void f_0604FF6E(SH2Context& ctx, const Timing& tm);

void f_06050218(SH2Context& ctx); // command 0x80: disc-audio levels r4, r5
void f_06050836(SH2Context& ctx); // play tracks r4..r5 with mode r6
void f_060508B2(SH2Context& ctx); // continue playing from track r4 (0: where it stands)
void f_0605091C(SH2Context& ctx); // seek to track r4
void f_06050946(SH2Context& ctx); // drive state << 8 | track, after a periodic status
void f_06050986(SH2Context& ctx); // disc audio silent and paused

void f_06050800(SH2Context& ctx); // output mode: r4 0 stereo, else mono

namespace sound {

// A routine's entry: its coverage flag and its timing tier for the call.
inline Timing routine_entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::SaturnMain);
}

inline u32 queue_count_at(u32 buffer) {
    return kQueueCounts + 4 * buffer;
}
inline u32 queue_buffer_at(u32 buffer) {
    return kQueueBuffers + kQueueBufferSize * buffer;
}
inline bool mailbox_busy() {
    return (ld8(kMailboxFlag) & kMailboxBusy) != 0;
}
// The last store of every load: the flag's other bits go back as read.
inline void mark_mailbox_busy() {
    st8(kMailboxFlag, ld8(kMailboxFlag) | kMailboxBusy);
}

// Spins in emulated time until the driver has taken the last load: each pass
// charges its block and ticks at the back edge, so the sound CPU runs.
inline void wait_mailbox(SH2Context& ctx, const Timing& tm, u32 units = 7) {
    for (;;) {
        block(ctx, tm, units);
        if (!mailbox_busy()) return;
        branch_poll(ctx, tm);
    }
}

// One driver command: its code and the parameter bytes it names, written in
// this order; every other byte of the slot keeps what it held.
struct Command {
    struct Byte {
        u8 offset, value;
    };
    Command(u32 code_byte, std::initializer_list<Byte> list) : code(u8(code_byte)) {
        for (const Byte& b : list)
            if (count < kMaxBytes) bytes[count++] = b;
    }
    static constexpr u32 kMaxBytes = 5;
    u8 code;
    u8 count = 0;
    Byte bytes[kMaxBytes] = {};
};
inline void write_command(u32 at, const Command& c) {
    st8(at, c.code);
    for (u32 k = 0; k < c.count; k++)
        st8(at + c.bytes[k].offset, c.bytes[k].value);
}
// Through the slot pointer, which then moves on to the next slot.
inline void write_at_next(const Command& c) {
    const u32 at = ld32(kNextSlot);
    write_command(at, c);
    st32(kNextSlot, at + kCommandSize);
}
// The filling buffer's n commands copied into the command slots; the copy
// runs from the last byte down since the slots lie above the buffers.
inline void copy_queue_to_mailbox(SH2Context& ctx, const Timing& tm, u32 buffer, u32 n, u32 ret) {
    ctx.r[4] = kMailboxCommands;
    ctx.r[5] = queue_buffer_at(buffer);
    ctx.r[6] = kCommandSize * n;
    polled_call(ctx, tm, copy_bytes_06056D2C, ret);
}
// The filling buffer was handed over: the other one fills next.
inline void switch_fill_buffer(u32 buffer) {
    st32(queue_count_at(buffer), 0);
    st32(kFillIndex, ld32(kFillIndex) ^ 1);
}

// Sends one command without ever waiting: into the mailbox behind the
// filling buffer's commands when the driver is free, else queued, overflowing
// once into the other buffer; dropped when both hold eight. r0 = 0, or -1
// when dropped. `copy_ret` is the return address of the copy's call.
void send_or_queue(SH2Context& ctx, const Timing& tm, const Command& c, u32 copy_ret);

// Drains the queue, waits for the mailbox and writes the commands from slot
// 0 as one load. `drain_ret` is the return address of the drain's call.
void send_direct(SH2Context& ctx, const Timing& tm, std::initializer_list<Command> commands, u32 drain_ret);

} // namespace sound
} // namespace p_mnk
