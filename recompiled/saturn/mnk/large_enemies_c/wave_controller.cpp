// The wave controller: an undrawn object that launches wave members in
// volleys from the wave table's records and ends, resetting the table, when
// every record has closed. Its position is scratch that each launch fills
// with a fresh random placement for the new member to copy.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Runs one controller slot through a set-up phase and a running phase, the first running step
// falling in the same frame as a successful set-up. The record count, records and timers live in
// the shared wave table, while the slot holds the number of records still open. Each frame
// record_step handles the volley timer first and the lifetime second, and launch turns one volley
// entry into a member. Once the open count is 0 the table is reset and the slot is given up.
Routine r_06041142{module, 0x06041142, f_06041142, 240};

namespace {

constexpr u32 kLastSlotsFirst = 320;
constexpr u32 kLastSlotsCount = 64;
constexpr u32 kEndless = 0xFFFF;
constexpr u32 kMembers = 4;
constexpr u32 kLastMember = 3;

u32 record_address(u32 i) {
    return wave_work::kRecords + i * kByValueRecordBytes;
}
u32 timer_address(u32 i) {
    return wave_work::kVolleyTimers + 2 * i;
}

// The member index of one launch: the record's lowest index plus a random
// share of the indices above it, held to 0-3 as a signed word.
u32 member_index(const HandlerCode& c, u32 rec) {
    u32* r = c.ctx.r;
    c.run(0x9A, 0x9E, 3);
    const u32 lowest = ld16(rec + wave_record::kFlags) & wave_record::kLowestMember;
    r[1] = c.random(0xA0);
    c.run(0xA4, 0xAC, 5);
    // The operands of this runtime routine go in r0 and r1 instead of the usual argument
    // registers. A lowest index of 1 puts 3 in r0.
    r[0] = kMembers - lowest;
    const u32 share = c.call(f_060567B8, 0xAE);
    c.run(0xB2, 0xBA, 5);
    // Narrowing to a signed word comes before the clamp, so a share of -2 on a lowest index of 1
    // gives -1 and is held to 0.
    const i32 m = i16(lowest + share);
    if (m < 0) return 0;
    if (m > i32(kLastMember)) return kLastMember;
    return u32(m);
}

void launch(const HandlerCode& c, u32 s, u32 i, u32 rec) {
    u32* r = c.ctx.r;
    const u32 m = member_index(c, rec);
    c.run(0xBC, 0xC4, 5);
    // The placement block is passed by value on the emulated stack, and r15 is raised again by the
    // same amount after the call.
    r[15] -= kPlacementBytes;
    for (u32 k = 0; k < kPlacementBytes; k += 4)
        st32(r[15] + k, ld32(rec + wave_record::kPlacement + k));
    c.call(f_0604EA7C, 0xD6, s + large_slot::kX);
    c.run(0xDA, 0xE0, 4);
    r[15] += kPlacementBytes;
    const u32 member = c.call(f_06041F48, 0xE2, s, m);
    c.run(0xE6, 0xEA, 3);
    // No member was made. Nothing retries it, as the record's timer has already been reloaded.
    if (member == 0) return;
    c.run(0xEC, 0xF2, 4);
    // Ties the member to the record that launched it.
    st16(member + wave_slot::kRecordWord, i);
    c.call(f_0604EEA6, 0xF4, member + large_slot::kRecord);
}

void record_step(const HandlerCode& c, u32 s, u32 i) {
    const u32 rec = record_address(i);
    c.run(0x70, 0x7C, 7);
    // A timer of 0 fires. An interval of 10 takes ten frames to count down and fires on the next,
    // so volleys come 11 frames apart; an interval of 0 fires on each step.
    const u32 timer = ld16(timer_address(i));
    if (timer != 0) {
        c.run(0x7E, 0x84, 4);
        st16(timer_address(i), timer - 1);
    } else {
        c.run(0x86, 0x96, 9);
        // A first delay of 0 marks the record as started, which the closing test below relies on.
        st16(rec + wave_record::kFirstDelay, 0);
        st16(timer_address(i), ld16(rec + wave_record::kInterval));
        // The group size is read again on each pass. A closed record has size 0, so its timer
        // keeps running but launches nothing.
        for (u32 n = 0; i32(n) < i32(lds16(rec + wave_record::kGroupSize)); n++) {
            launch(c, s, i, rec);
            branch_poll(c.ctx, c.tm);
        }
    }
    c.run(0x100, 0x10A, 6);
    const u32 life = ld16(rec + wave_record::kLifetime);
    // A lifetime of 0 is not caught here: the decrement wraps it to 0xFFFF, and from the next
    // frame it counts as endless.
    if (life == kEndless) return;
    c.run(0x10C, 0x114, 5);
    st16(rec + wave_record::kLifetime, life - 1);
    if (((life - 1) & 0xFFFF) != 0) return;
    c.run(0x116, 0x11E, 5);
    // A record with no group, or one still waiting for its first volley, is not closed, so the
    // open count drops once per closing.
    if (ld16(rec + wave_record::kGroupSize) == 0 || ld16(rec + wave_record::kFirstDelay) != 0) return;
    c.run(0x120, 0x12C, 7);
    st16(rec + wave_record::kGroupSize, 0);
    st16(s + wave_slot::kOpenRecords, ld16(s + wave_slot::kOpenRecords) - 1);
}

} // namespace

void f_06041142(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041142);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    const u32 phase = ld8(s + slot::kPhase);
    bool running = phase == 1;
    if (phase == 0) {
        c.run(0x0E, 0x16, 5);
        const u32 others = c.call(f_0604EE18, 0x18, wave_kind::kController, kLastSlotsFirst,
                                      kLastSlotsCount);
        c.run(0x1C, 0x24, 6);
        // The slot's own kind is written only after this count has been taken.
        if (others != 0 || lds16(wave_work::kCount) == 0) {
            c.run(0x26, 0x28, 2);
            st8(s + slot::kKind, 0);
        } else {
            c.run(0x2A, 0x4E, 18);
            st8(s + slot::kKind, wave_kind::kController);
            st8(s + large_slot::kHitFlags, 0);
            st8(s + large_slot::kHitMask, 0);
            st16(s + wave_slot::kScreenFlag, 0xFFFF);
            st16(s + wave_slot::kSecondGroup, 0);
            st16(s + wave_slot::kLimitWord, 1);
            st16(s + wave_slot::kControllerWord, 0);
            st16(s + wave_slot::kOpenRecords, ld16(wave_work::kCount));
            st16(s + wave_slot::kCounted, 0);
            for (u32 i = 0; i32(i) < i32(lds16(wave_work::kCount)); i++) {
                c.run(0x50, 0x5C, 7);
                // The first delay becomes the first timer value: 3 means three frames of counting
                // and a launch on the fourth.
                st16(timer_address(i), ld16(record_address(i) + wave_record::kFirstDelay));
                branch_poll(ctx, c.tm);
            }
            c.run(0x5E, 0x64, 4);
            st8(s + slot::kPhase, phase + 1);
            running = true;
        }
    }
    if (running) {
        c.run(0x66, 0x6E, 4);
        for (u32 i = 0; i32(i) < i32(lds16(wave_work::kCount)); i++) {
            record_step(c, s, i);
            branch_poll(ctx, c.tm);
        }
        c.run(0x130, 0x136, 4);
        if (ld16(s + wave_slot::kOpenRecords) == 0) {
            c.call(f_06042422, 0x138);
            c.run(0x13C, 0x13E, 2);
            st8(s + slot::kKind, 0);
        }
    }
    c.run(0x140, 0x14A, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
