// The sound request: an effect slot chosen by the entry's slot mask, its
// priority and the age of a sound of its own, then the start, pan and level
// commands for that slot, straight into the mailbox behind the queued
// commands or into the queue, and the slot's record filled.
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

Routine r_0604F828{module, 0x0604F828, f_0604F828, 568};
Routine r_060505D0{module, 0x060505D0, f_060505D0, 2};
Routine r_060505D4{module, 0x060505D4, f_060505D4, 2};
Routine r_060505D8{module, 0x060505D8, f_060505D8, 24};

using namespace sound;

namespace {
// Returned by choose_slot in place of a slot number, so it must stay outside the range the slot
// loop can produce.
constexpr u32 kNoSlot = 8;
// Priorities rank backwards here: the larger the number, the more readily a sound gives way.
constexpr u32 kFreeSlotPriority = 8;
constexpr u32 kNoSound = 0xFFFFFFFF;

u32 entry_of(u32 number) {
    return ld32(kRequestTable) + kRequestEntrySize * number;
}
u32 record_of(u32 slot) {
    return kEffectSlotRecords + kEffectSlotSize * slot;
}

// The result is set after the call, because the call may leave a value of its own in r0.
void refuse_with_flush(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0604F5DC, 0x0604F8B6);
    block(ctx, tm, 4);
    ctx.r[0] = kNoSound;
}

// The slot for the request, kNoSlot for none; `refused` when a sound of the
// request itself stands in the way (no flush then).
u32 choose_slot(SH2Context& ctx, const Timing& tm, u32 number, u32 e, bool& refused) {
    const u32 flags = ld8(e + request::kFlags);
    const u32 min_age = ld8(e + request::kMinAge);
    const bool retrigger = (flags & request::kRetrigger) != 0;
    u32 chosen = kNoSlot;
    // Starting from the request's own priority keeps it from displacing sounds with a smaller
    // number. With priority 3 against unprotected sounds of 2, 5 and 5, the 2 is passed over, the
    // first 5 is taken, and the second 5 replaces it because ties go to the later slot.
    u32 best = ld8(e + request::kPriority);
    u32 mask = ld8(e + request::kSlotMask);
    for (u32 n = 0; n < kEffectSlots; n++) {
        block(ctx, tm, 5);
        if (mask & 1) {
            const u32 rec = record_of(n);
            const u32 playing = ld8(rec + effect_slot::kRequest);
            if (playing == 0) {
                block(ctx, tm, 6);
                // From here a busy slot wins only with priority 8 or more, while a later free slot
                // still replaces this one.
                best = kFreeSlotPriority;
                chosen = n;
                // Other requests keep scanning even with a free slot in hand, since a later slot
                // may already be playing the same sound and decide the outcome.
                if (retrigger && min_age == 0) return chosen;
            } else if (playing == number) {
                block(ctx, tm, 8);
                if (!retrigger) {
                    refused = true;
                    return kNoSlot;
                }
                // With no minimum age the slot is left alone and the scan goes on, so a second
                // copy can start elsewhere. Otherwise the old copy must be old enough, and is then
                // restarted in its own slot.
                if (min_age != 0) {
                    if (ld16(rec + effect_slot::kAge) < min_age) {
                        refused = true;
                        return kNoSlot;
                    }
                    return n;
                }
            } else {
                block(ctx, tm, 12);
                const u32 o = entry_of(playing);
                // A protected sound is not displaced by a different request, whatever its
                // priority.
                if ((ld8(o + request::kFlags) & request::kProtected) == 0) {
                    const u32 p = ld8(o + request::kPriority);
                    if (p >= best) {
                        chosen = n;
                        best = p;
                    }
                }
            }
        }
        block(ctx, tm, 4);
        mask >>= 1;
        // Stops once no allowed slot remains: mask 0x05 tests slots 0 and 2 and ends after n = 2.
        if (mask == 0) break;
        branch_poll(ctx, tm);
    }
    return chosen;
}

// The volume setting counts twice, as an index into a table of signed offsets and as an addend. A
// level of 120 with offset -5 at setting 15 gives 130, which is clamped to 127.
u32 level_of(u32 number, u32 e) {
    const u32 offsets = number >= kFirstMusic ? kMusicLevelOffsets : kEffectLevelOffsets;
    const u32 setting = ld8(kSoundLevel);
    const i32 level = i32(ld8(e + request::kLevel)) + i32(i8(ld8(offsets + setting))) + i32(setting);
    return level < 0 ? 0 : level > 127 ? 127 : u32(level);
}
} // namespace

void f_0604F828(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0604F828);
    u32* r = ctx.r;
    block(ctx, tm, 24);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const bool keep = (r[4] & kKeepBit) != 0;
    const u32 number = r[4] & kNumberMask;
    const u8 pan = u8(r[5]);
    const u32 e = entry_of(number);
    const u32 mask = ld8(e + request::kSlotMask);
    (void)ld8(e + request::kPriority); // read here, used by the slot choice

    auto finish = [&] {
        block(ctx, tm, 12);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    // Number 0 marks a free slot in the records, so it can't be requested as a sound.
    if (number == 0 || mask == 0) {
        refuse_with_flush(ctx, tm);
        return finish();
    }

    bool refused = false;
    const u32 slot = choose_slot(ctx, tm, number, e, refused);
    if (refused) {
        r[0] = kNoSound;
        return finish();
    }
    if (slot == kNoSlot) {
        refuse_with_flush(ctx, tm);
        return finish();
    }

    block(ctx, tm, 20);
    const u32 level = level_of(number, e);
    const bool effect = number < kFirstMusic;
    // Commands needed when writing straight to the mailbox: start, pan and level for an effect,
    // start and level for music.
    const u32 k = effect ? 3 : 2;
    const Command start{
        command::kStart,
        {{2, u8(slot)}, {3, u8(ld8(e + request::kStartByte3))}, {4, u8(ld8(e + request::kStartByte4))}}};
    const u8 level_param = u8(ld8(e + request::kLevelParam));
    const Command level_command{command::kLevel, {{2, u8(slot)}, {3, u8(level)}, {4, level_param}}};

    const u32 i = ld32(kFillIndex) & 0xFF;
    u32 j = i;
    bool queued = true;
    if (!mailbox_busy()) {
        block(ctx, tm, 6);
        const u32 n = ld32(queue_count_at(i));
        queued = false;
        if (n == 0) {
            st32(kNextSlot, kMailboxCommands);
        } else {
            // Waiting commands go in first so that they keep their place ahead of this request.
            // With n = 2, the start command lands in the third mailbox position.
            copy_queue_to_mailbox(ctx, tm, i, n, 0x0604FAB6);
            block(ctx, tm, 8);
            if (n + k > kMailboxSlots) {
                // The waiting commands go out alone; the request's follow later.
                mark_mailbox_busy();
                switch_fill_buffer(i);
                // Read again after the switch, so the request is queued in the buffer the index
                // names now, not the one just copied.
                j = ld32(kFillIndex);
                queued = true;
            } else {
                st32(kNextSlot, kMailboxCommands + kCommandSize * n);
                switch_fill_buffer(i);
            }
        }
        if (!queued) {
            block(ctx, tm, 30);
            write_at_next(start);
            if (effect) write_at_next({command::kPan, {{2, u8(slot)}, {3, pan}}});
            write_at_next(level_command);
            // Marked busy only after the last command is written, so the batch is complete by
            // then.
            mark_mailbox_busy();
        }
    }
    if (queued) {
        for (;;) {
            block(ctx, tm, 6);
            const u32 count = ld32(queue_count_at(j));
            // Two entries must be free, because the queued form is start and level for effects and
            // music alike; pan is sent only on the direct path.
            if (count < kBufferCommands - 1) {
                block(ctx, tm, 24);
                st32(kNextSlot, queue_buffer_at(j) + kCommandSize * count);
                write_at_next(start);
                write_at_next(level_command);
                st32(queue_count_at(j), count + 2);
                break;
            }
            // The keep bit allows one try in the other buffer. After the flip j no longer matches
            // the fill index, so a second full buffer ends in the drop below.
            if (keep && ld32(kFillIndex) == j) {
                j ^= 1;
                continue;
            }
            block(ctx, tm, 6);
            st16(kDropped, ld16(kDropped) + 1);
            r[0] = kNoSound;
            return finish();
        }
    }

    block(ctx, tm, 16);
    // The record is filled only once the commands are placed, so a dropped request leaves the
    // slot's old record intact.
    const u32 rec = record_of(slot);
    st8(rec + effect_slot::kRequest, number);
    st8(rec + effect_slot::kTag, ld8(e + request::kTag));
    // choose_slot compares this age with the minimum age when the same sound is requested again.
    st16(rec + effect_slot::kAge, 0);
    st8(rec + effect_slot::kDriverState, 0xFF);
    st8(rec + effect_slot::kDriverDetail, 0);
    st32(rec + effect_slot::kParamSource, 0);
    st8(kEffectSlotPhases + slot, phase::kStarted);
    r[0] = slot;
    finish();
}

// Both entries branch back into the body, which returns to their caller.
void f_060505D0(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_060505D0);
    block(ctx, tm, 3);
    ctx.r[5] = kCentrePan;
    branch_poll(ctx, tm);
    jump(ctx, f_0604F828);
}

void f_060505D4(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_060505D4);
    block(ctx, tm, 3);
    branch_poll(ctx, tm);
    jump(ctx, f_0604F828);
}

// r5 points to a parameter block whose first byte is the pan. The pointer waits in r14 during the
// request and is stored afterwards, because a successful request clears that field.
void f_060505D8(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_060505D8);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[5];
    r[5] = lds8(r[14]);
    polled_call(ctx, tm, f_0604F828, 0x060505E8);
    block(ctx, tm, 6);
    // A refusal has low byte 0xFF, which fails this test, so no record is touched and r0 reaches
    // the caller unchanged.
    if ((r[0] & 0xFF) < kEffectSlots) {
        block(ctx, tm, 5);
        st32(record_of(r[0] & 0xFF) + effect_slot::kParamSource, r[14]);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
