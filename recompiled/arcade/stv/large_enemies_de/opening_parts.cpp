// The attack step of the large enemy with two opening parts: each part waits
// for a player in its window, opens, releases its volley one entry every 8
// frames, pauses and closes, a limited number of times; the radial burst
// spawns its list 16 times about the enemy from a random angle.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

// Drives two independent part state machines and one burst timer, all kept in the enemy's slot.
// Each call advances a part by at most one state, so the state number doubles as a frame counter
// between the named states. kParts holds what differs between the parts, letting one set of
// methods serve both. The flag word gates parts and burst separately, and a part whose gate is
// closed stays frozen in its state.
Routine r_0603AC48{module, 0x0603AC48, f_0603AC48, 380};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

// States without a name are plain delays that step on by one per call: 2 and 3 pass before the
// volley at 4, and 5 to 13 give nine calls of pause before closing at 14.
constexpr u32 kWaiting = 0, kOpening = 1, kVolley = 4, kClosing = 14, kAtRest = 0x80;
constexpr u32 kOpenPattern = 10, kOpenStep = 128, kCloseStep = 86, kPhaseLimit = 16;
constexpr u32 kVolleyGap = 7, kBurstDistance = 64, kBursts = 16, kBurstTurn = 0x1000;

struct PartForm {
    u32 record, state, countdown, phase;
    i32 window_low, window_high;
    u32 counter_mask, counter_step, limits, list;
    u32 at; // the part's code within the routine
};
// The windows cover the two outer ranges of a signed 16-bit value; -0x4000 to 0x4000 belongs to
// neither part. Both opening counts share one word, part 0 in the high byte and part 1 in the low
// byte.
const PartForm kParts[] = {
    {0, attack::kState0, attack::kCountdown0, attack::kPhase0, -0x8000, -0x4001, 0xFF00, 0x100, kPart0Openings,
     kPart0Volley, 0x20},
    {1, attack::kState1, attack::kCountdown1, attack::kPhase1, 0x4001, 0x7FFF, 0x00FF, 1, kPart1Openings,
     kPart1Volley, 0x140},
};

// One signed word per 32 steps of progress: progress 70 reads entry 2, at byte offset 4.
u32 progress_word(u32 table) {
    return lds16(table + 2 * (ld32(kGameProgress) >> 5));
}

struct Attack {
    SH2Context& ctx;
    const Timing& tm;
    u32 obj;

    u32 flags() const { return ld16(obj + attack::kFlags); }
    bool off_screen(u32 record, u32 ret) {
        ctx.r[4] = record;
        return call_fn(ctx, tm, f_0604ADD2, ret) != 0;
    }
    bool may_fire(u32 record, u32 distance, u32 ret) {
        ctx.r[4] = distance;
        const u32 least = call_fn(ctx, tm, f_06057B4C, ret);
        ctx.r[4] = record;
        ctx.r[5] = least;
        ctx.r[6] = 0;
        return call_fn(ctx, tm, f_0604230C, ret + 0x0C) == 1;
    }
    // Adding 1 makes the result a pattern number counted from 1, so closing is finished when the
    // call returns 0.
    u32 advanced_phase(const PartForm& p, u32 by, u32 ret) {
        ctx.r[4] = obj + p.phase;
        ctx.r[5] = by;
        ctx.r[6] = kPhaseLimit;
        return call_fn(ctx, tm, f_0602E5AE, ret) + 1;
    }
    // Refills both lists whichever part has opened, part 1's first.
    void refill_volleys(u32 ret) {
        for (u32 list : {kPart1Volley, kPart0Volley}) {
            ctx.r[4] = list;
            ctx.r[5] = kVolleyHandlers;
            call_fn(ctx, tm, f_060422A4, ret);
            ret += 0x0A;
        }
    }

    // Off screen, the countdown stands still. A failed may_fire leaves it at 0, so the test
    // repeats on the next call, whereas a missed window or a used-up limit costs a whole attack
    // period.
    void wait(const PartForm& p, u32 record) {
        const u32 at = r_0603AC48.address + p.at;
        if (off_screen(record, at + 0x0A)) return;
        if ((flags() & attack::kPartsRest) != 0) {
            st8(obj + p.state, kAtRest);
            return;
        }
        const u32 left = ld16(obj + p.countdown);
        if (left != 0) {
            st16(obj + p.countdown, left - 1);
            return;
        }
        if (!may_fire(record, progress_word(kOpeningDistances), at + 0x30)) return;
        ctx.r[4] = obj + slot::kRecord;
        const i32 d = i32(exts16(call_fn(ctx, tm, f_0602E6AC, at + 0x4C)));
        const u32 openings = ld16(obj + attack::kOpenings);
        // The count is compared without shifting, so part 0's limits are in units of 0x100. With
        // openings 0x0203 and a limit of 0x0300, part 0 may open a third time; the word becomes
        // 0x0303 and then blocks it.
        if (d >= p.window_low && d <= p.window_high &&
            i32(openings & p.counter_mask) < i32(progress_word(p.limits))) {
            st8(obj + p.state, kOpening);
            st16(obj + attack::kOpenings, openings + p.counter_step);
        }
        st16(obj + p.countdown, progress_word(kAttackPeriods));
    }

    void release(const PartForm& p, u32 record) {
        const u32 at = r_0603AC48.address + p.at;
        const u32 left = ld16(record + volley::kCountdown);
        if (left != 0) {
            st16(record + volley::kCountdown, left - 1);
            return;
        }
        ctx.r[4] = record;
        // Entries are 12 bytes long, so index 2 gives offset 24. The offset is sign-extended from
        // 8 bits: index 10 gives 120, but 11 would give -124.
        ctx.r[5] = p.list + exts8(12 * ld8(record + volley::kIndexByte));
        ctx.r[6] = 0;
        ctx.r[7] = record + volley::kIndex;
        push(ctx, kChildSlots);
        late::polled5(ctx, tm, f_0604A5C0, kChildFirstSlot, at + 0xB0);
        ctx.r[15] += 4;
        // The call gets the address of the index; finding 0 there afterwards marks the end of the
        // volley.
        if (ld16(record + volley::kIndex) == 0) st8(obj + p.state, kVolley + 1);
        st16(record + volley::kCountdown, kVolleyGap);
    }

    void part(const PartForm& p) {
        const u32 at = r_0603AC48.address + p.at;
        const u32 record = ld32(obj + slot::kRun) + kRunRecordSize * p.record;
        const u32 state = ld8(obj + p.state);
        switch (state) {
        case kWaiting: wait(p, record); break;
        case kOpening:
            // Looks at the pattern stored by an earlier call, so pattern 10 is held for one more
            // call before the state moves on.
            if (ld16(record + rec::kPattern) == kOpenPattern) {
                st8(obj + p.state, state + 1);
                refill_volleys(at + 0x7A);
            } else {
                st16(record + rec::kPattern, advanced_phase(p, kOpenStep, at + 0x90));
            }
            break;
        case kVolley: release(p, record); break;
        case kClosing: {
            const u32 pattern = advanced_phase(p, kCloseStep, at + 0xCA);
            st16(record + rec::kPattern, pattern);
            if ((pattern & 0xFFFF) == 1) st8(obj + p.state, kWaiting);
            // Comes after the waiting test so that rest wins, even halfway through closing; the
            // next call then sets pattern 1 directly.
            if ((flags() & attack::kPartsRest) != 0) st8(obj + p.state, kAtRest);
            break;
        }
        case kAtRest: st16(record + rec::kPattern, 1); break;
        default: st8(obj + p.state, state + 1); break;
        }
    }

    void burst() {
        const u32 at = r_0603AC48.address + 0x260;
        const u32 own = obj + slot::kRecord;
        if (off_screen(own, at + 0x0A)) return;
        const u32 left = ld16(obj + attack::kBurstCountdown);
        if (left != 0) {
            st16(obj + attack::kBurstCountdown, left - 1);
            return;
        }
        if (!may_fire(own, kBurstDistance, at + 0x20)) return;
        // Sixteen turns of 0x1000 make one full circle. From a start of 0xF300 the second angle is
        // 0x10300, which the mask wraps to 0x0300.
        const u32 start = call_fn(ctx, tm, f_06058176, at + 0x3A) & 0xFF00;
        for (u32 k = 0; k < kBursts; k++) {
            if (k > 0) branch_poll(ctx, tm);
            ctx.r[4] = obj;
            ctx.r[5] = kBurstList;
            ctx.r[6] = (start + k * kBurstTurn) & 0xFFFF;
            ctx.r[7] = kChildFirstSlot;
            push(ctx, kChildSlots);
            polled_call(ctx, tm, f_0602EFC0, at + 0x56);
            ctx.r[15] += 4;
        }
        // On the one stage the period grows by 0 to 15 calls.
        u32 reload = progress_word(kAttackPeriods);
        if (ld32(kCurrentStage) == kRandomBurstStage)
            reload += call_fn(ctx, tm, f_06058176, at + 0x7C) & 15;
        st16(obj + attack::kBurstCountdown, reload);
    }
};
} // namespace

// Part 0 then part 1, a branch poll at the step back to the second part.
void f_0603AC48(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603AC48);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[14] = r[4];
    Attack step{ctx, tm, r[14]};
    if ((step.flags() & attack::kPartsRun) != 0) {
        for (const PartForm& p : kParts) {
            if (&p != kParts) branch_poll(ctx, tm);
            step.part(p);
        }
    }
    // The flags are read again here, after the parts have run.
    if ((step.flags() & attack::kBurstRuns) != 0) step.burst();
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
