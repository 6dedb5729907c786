// The effect slots given back: the per-frame hook copies the driver's status
// of each slot, ages every record and frees a slot once the driver reports it
// silent and it is old enough; the stop of one slot and stop all empty the
// records at once.
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

Routine r_0604F6DE{module, 0x0604F6DE, f_0604F6DE, 165};
Routine r_0604FD5C{module, 0x0604FD5C, f_0604FD5C, 208};
Routine r_0604FEFC{module, 0x0604FEFC, f_0604FEFC, 57};

using namespace sound;

namespace {
// A start counts as seen playing from this age on, and after this age
// without being seen; a silent slot is freed only past the third.
constexpr u32 kSeenAge = 1;
constexpr u32 kUnseenAge = 60;
constexpr u32 kFreeAge = 7;

u32 record_of(u32 slot) {
    return kEffectSlotRecords + kEffectSlotSize * slot;
}

// The record's fields in the order both stops clear them.
void clear_record(u32 slot) {
    const u32 rec = record_of(slot);
    st8(kEffectSlotPhases + slot, phase::kFree);
    st8(rec + effect_slot::kDriverDetail, 0);
    st8(rec + effect_slot::kDriverState, 0);
    st16(rec + effect_slot::kAge, 0);
    st8(rec + effect_slot::kTag, 0);
    st8(rec + effect_slot::kRequest, 0);
    st32(rec + effect_slot::kParamSource, 0);
}
} // namespace

void f_0604F6DE(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0604F6DE);
    block(ctx, tm, 4);
    if (ld32(kSoundReady) == 0) return rts(ctx);
    block(ctx, tm, 8);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0604F5DC, 0x0604F6F2);
    for (u32 n = 0; n < kEffectSlots; n++) {
        block(ctx, tm, 16);
        const u32 rec = record_of(n);
        const u32 at_phase = kEffectSlotPhases + n;
        const u32 age = ld16(rec + effect_slot::kAge);
        st8(rec + effect_slot::kDriverState, ld8(kDriverSlotStatus + 2 * n));
        st8(rec + effect_slot::kDriverDetail, ld8(kDriverSlotStatus + 2 * n + 1));
        const u32 request_number = ld8(rec + effect_slot::kRequest);
        if (request_number != 0) {
            block(ctx, tm, 6);
            const u32 p = ld8(at_phase);
            if (ld8(rec + effect_slot::kDriverState) != 0) {
                block(ctx, tm, 5);
                if (age > kSeenAge && p == phase::kStarted) st8(at_phase, phase::kSeen);
            } else if (p == phase::kSeen) {
                block(ctx, tm, 12);
                const u32 e = ld32(kRequestTable) + kRequestEntrySize * request_number;
                if (age > kFreeAge && age >= ld8(e + request::kMinAge)) {
                    st8(at_phase, phase::kFree);
                    st8(rec + effect_slot::kRequest, 0);
                }
            } else if (p == phase::kStarted) {
                block(ctx, tm, 5);
                if (age > kUnseenAge) st8(at_phase, phase::kSeen);
            }
        }
        block(ctx, tm, 6);
        st16(rec + effect_slot::kAge, age + 1);
        if (n + 1 < kEffectSlots) branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0604FD5C(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0604FD5C);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4] & 0xFF;
    send_or_queue(ctx, tm, {command::kStopSlot, {{2, u8(r[14])}, {3, 0}}}, 0x0604FDA6);
    if (r[0] == 0) {
        // The slot is free at once, whether the stop went out or was queued.
        block(ctx, tm, 18);
        clear_record(r[14]);
    }
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0604FEFC(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0604FEFC);
    u32* r = ctx.r;
    send_direct(ctx, tm, {{command::kStopAll, {}}}, 0x0604FF06);
    for (u32 n = 0; n < kEffectSlots; n++) {
        block(ctx, tm, 14);
        clear_record(n);
        if (n + 1 < kEffectSlots) branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    r[0] = 0;
    rts(ctx);
}

} // namespace p_mnk
