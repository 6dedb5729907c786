// Tracked sounds: a request started for one owner under a number, recorded
// per request code with the slot that plays it, so that the owner can stop it
// while that number still names the code's latest start.
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

// Keeps a small table with one entry per request code, holding the latest start's number and slot.
// f_0605068C starts a sound, files it and returns its number, or 0 when nothing was started;
// f_060507A6 takes that number back, stops the slot and frees the entry. A restart of the same
// code replaces the number, so an older owner's stop no longer matches.
Routine r_0605068C{module, 0x0605068C, f_0605068C, 141};
Routine r_060507A6{module, 0x060507A6, f_060507A6, 45};

using namespace sound;

namespace {
// Marks that no free entry was seen; it can't be a table index.
constexpr u32 kNone = 0xFFFFFFFF;
u32 tracked_entry(u32 i) {
    return kTrackedEntries + kTrackedEntrySize * i;
}
} // namespace

void f_0605068C(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_0605068C);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    // A refusal comes before the counter moves, so it uses up no number.
    if ((ld16(kPlayerFlags) & kTrackedRefusedBit) != 0 && ld32(kPlayFlag) != 0) {
        block(ctx, tm, 3);
        r[0] = 0;
    } else {
        block(ctx, tm, 10);
        r[14] = r[4]; // the code
        u32 n = (ld16(kTrackedCounter) + 1) & 0xFFFF;
        st16(kTrackedCounter, n);
        // Number 0 means no sound, so a counter that wraps from 0xFFFF to 0 is stepped once more,
        // to 1.
        if (n == 0) {
            n = (ld16(kTrackedCounter) + 1) & 0xFFFF;
            st16(kTrackedCounter, n);
        }
        r[13] = n;
        polled_call(ctx, tm, f_0604F828, 0x060506C6);
        block(ctx, tm, 4);
        r[12] = r[0] & 0xFF; // the slot
        // A slot out of range means the start failed: 0 is returned and the table is left alone,
        // though the number is spent.
        if (r[12] >= kEffectSlots) {
            r[0] = 0;
        } else {
            r[11] = kNone; // the free entry with the highest index
            bool found = false;
            for (r[10] = 0; r[10] < kTrackedSounds; r[10]++) {
                block(ctx, tm, 8);
                const u32 e = tracked_entry(r[10]);
                const u32 code = ld16(e + tracked::kCode);
                if (code == r[14]) {
                    block(ctx, tm, 10);
                    st16(e + tracked::kNumber, r[13]);
                    const u32 old_slot = ld16(e + tracked::kSlot);
                    // The old slot is stopped only if it differs; with the same slot, the stop
                    // would hit the sound just started.
                    if (old_slot != r[12]) {
                        r[4] = exts16(old_slot);
                        polled_call(ctx, tm, f_0604FD5C, 0x06050730);
                    }
                    block(ctx, tm, 4);
                    st16(e + tracked::kSlot, r[12]);
                    found = true;
                    break;
                }
                // Code 0 marks a free entry. The scan goes on, as a later entry may hold the code;
                // with 2 and 5 free, 5 is kept.
                if (code == 0) r[11] = r[10];
                if (r[10] + 1 < kTrackedSounds) branch_poll(ctx, tm);
            }
            // With no match and no free entry the number is still returned, but a later stop will
            // not find it.
            if (!found && r[11] != kNone) {
                block(ctx, tm, 10);
                const u32 e = tracked_entry(r[11]);
                st16(e + tracked::kCode, r[14]);
                st16(e + tracked::kNumber, r[13]);
                st16(e + tracked::kSlot, r[12]);
            }
            block(ctx, tm, 2);
            // Sign-extended, so 0x8000 returns as 0xFFFF8000; f_060507A6 masks its argument back
            // to 16 bits.
            r[0] = exts16(r[13]);
        }
    }
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

void f_060507A6(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_060507A6);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const u32 m = r[4] & 0xFFFF;
    // Free entries hold number 0, so 0 must leave before the search or it would match one.
    if (m == 0) return rts(ctx);
    block(ctx, tm, 6);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    for (r[14] = 0; r[14] < kTrackedSounds; r[14]++) {
        block(ctx, tm, 8);
        const u32 e = tracked_entry(r[14]);
        if (ld16(e + tracked::kNumber) == m) {
            block(ctx, tm, 10);
            r[13] = e;
            r[4] = lds16(e + tracked::kSlot);
            polled_call(ctx, tm, f_0604FD5C, 0x060507DA);
            block(ctx, tm, 6);
            // Clearing the code frees the entry, and clearing the number makes a second stop with
            // it do nothing.
            st16(r[13] + tracked::kCode, 0);
            st16(r[13] + tracked::kNumber, 0);
            st16(r[13] + tracked::kSlot, 0);
            break;
        }
        if (r[14] + 1 < kTrackedSounds) branch_poll(ctx, tm);
    }
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_mnk
