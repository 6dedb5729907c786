// The program's side of the sound driver's mailbox: a batch of 16-byte
// commands written from the first place, then bit 7 of the flag set; the
// driver clears it once it has taken them. Senders that must not wait put
// their commands into the double-buffered queue while the mailbox is busy.
#pragma once
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv::enemies_g::sound {

// sound_effect_slots record.
namespace slot_rec {
constexpr u32 kCode = 0, kEntryByte = 1, kStatus = 2, kStatus2 = 3, kAge = 4, kAddress = 8;
constexpr u32 kBytes = 12;
} // namespace slot_rec
// sound_request_table entry.
namespace request {
constexpr u32 kMask = 0, kStart3 = 1, kStart4 = 2, kPriority = 3, kFollow3 = 4, kFollow4 = 5;
constexpr u32 kFlags = 8, kMinimum = 9, kSlotByte = 10;
constexpr u32 kBytes = 12;
constexpr u32 kMayRestart = 0x01, kKeep = 0x04;
} // namespace request

constexpr u32 kSlots = 8;
constexpr u32 kBusy = 0x80;
constexpr u32 kPlaceBytes = 16, kBufferBytes = 128, kPlaces = 8;
constexpr u32 kWaitUnits = 7; // one pass of the flag wait: load, extend, test, branch

inline u32 effect_slot(u32 s) {
    return kEffectSlots + slot_rec::kBytes * s;
}
inline u32 queue_buffer(u32 b) {
    return kQueueBuffers + kBufferBytes * b;
}
inline u32 queue_count(u32 b) {
    return kQueueCounts + 4 * b;
}
inline u32 filling() {
    return ld32(kQueueFilling) & 0xFF;
}
inline bool mailbox_busy() {
    return (ld8(kMailboxFlag) & kBusy) != 0;
}
inline void raise_flag() {
    st8(kMailboxFlag, ld8(kMailboxFlag) | kBusy);
}
// No limit: each pass charges time, so the devices run and the driver,
// once it has taken the batch, clears the bit.
inline void wait_mailbox(SH2Context& ctx) {
    while (mailbox_busy())
        wait_pass(ctx, kWaitUnits);
}
// A command byte at the next-command place, which is read afresh each time.
inline void put(u32 offset, u32 value) {
    st8(ld32(kNextCommand) + offset, value);
}
inline void next_place() {
    st32(kNextCommand, ld32(kNextCommand) + kPlaceBytes);
}
// Every field of the record but its unused bytes +6 and +7.
inline void clear_effect_slot(u32 s) {
    const u32 r = effect_slot(s);
    st16(r + slot_rec::kAge, 0);
    st8(r + slot_rec::kStatus2, 0);
    st8(r + slot_rec::kStatus, 0);
    st8(r + slot_rec::kEntryByte, 0);
    st8(r + slot_rec::kCode, 0);
    st32(r + slot_rec::kAddress, 0);
}
// Buffer f's n commands copied to the mailbox's first places.
inline void hand_over(SH2Context& ctx, const Timing& tm, u32 f, u32 n, u32 ret) {
    ctx.r[4] = kMailboxCommands;
    ctx.r[5] = queue_buffer(f);
    ctx.r[6] = kPlaceBytes * n;
    enemies_bc::call_fn(ctx, tm, f_0605377C, ret);
}
// Send or queue k commands without waiting: with the mailbox free behind the
// filling buffer's commands in one batch (queued when fewer than k places
// are left behind them), else into the filling buffer, or the other one when
// the sender may spill; false when neither has room and they are lost.
// write() writes the k commands at the next-command place.
template <typename Write>
bool send_or_queue(SH2Context& ctx, const Timing& tm, u32 k, bool may_spill, Write write, u32 move_ret) {
    const u32 f = filling();
    u32 b = f;
    if (!mailbox_busy()) {
        const u32 n = ld32(queue_count(f));
        bool sent = true;
        if (n == 0) {
            st32(kNextCommand, kMailboxCommands);
        } else {
            hand_over(ctx, tm, f, n, move_ret);
            sent = n <= kPlaces - k;
            if (sent)
                st32(kNextCommand, kMailboxCommands + kPlaceBytes * n);
            else
                raise_flag();
            st32(queue_count(f), 0);
            st32(kQueueFilling, f ^ 1);
            b = f ^ 1;
        }
        if (sent) {
            write();
            raise_flag();
            return true;
        }
    }
    for (;;) {
        const u32 n = ld32(queue_count(b));
        if (n <= kPlaces - k) {
            st32(kNextCommand, queue_buffer(b) + kPlaceBytes * n);
            write();
            st32(queue_count(b), ld32(queue_count(b)) + k);
            return true;
        }
        if (!may_spill || b != filling()) break;
        b ^= 1;
        branch_poll(ctx, tm);
    }
    st16(kQueueDropped, ld16(kQueueDropped) + 1);
    return false;
}

// tracked_sounds emptied; the sequence word, the loop's own counter, is
// left at 8.
inline void clear_tracked(SH2Context& ctx, const Timing& tm) {
    st16(kTrackedSequence, 0);
    for (u32 i; (i = ld16(kTrackedSequence)) < kSlots; branch_poll(ctx, tm)) {
        const u32 e = kTrackedEntries + 6 * i;
        st16(e, 0);
        st16(e + 2, 0);
        st16(e + 4, 0);
        st16(kTrackedSequence, ld16(kTrackedSequence) + 1);
    }
}
// One command straight into the mailbox's first place, after the queue is
// drained and the driver has taken what it had; the driver not waited for.
// write() writes the command at the next-command place.
template <typename Write> void send_waiting(SH2Context& ctx, const Timing& tm, Write write, u32 drain_ret) {
    enemies_bc::call_fn(ctx, tm, f_0604B83C, drain_ret);
    wait_mailbox(ctx);
    st32(kNextCommand, kMailboxCommands);
    write();
    next_place();
    raise_flag();
}
constexpr u32 kLost = 0xFFFFFFFF;

} // namespace p_stv::enemies_g::sound
