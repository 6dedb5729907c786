// The carrier dispatcher: a stage-long object that sends one item carrier at
// a time into slots 124-127 after a random interval, the interval's range
// chosen by the players' average weapon level.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

// Drives a two-phase countdown kept in the object whose address arrives in r4. Phase 0 waits for a
// flag bit to clear and loads the timer; phase 1 counts it down, tries to create a carrier and
// loads it again. f_06017B78 is the step to call repeatedly, f_06017B4C supplies each new
// interval, and f_06017AF0 supplies the level that selects its range. Holds return before the
// timer is touched, so they freeze the countdown.
Routine r_06017AF0{module, 0x06017AF0, f_06017AF0, 42};
Routine r_06017B4C{module, 0x06017B4C, f_06017B4C, 22};
Routine r_06017B78{module, 0x06017B78, f_06017B78, 100};

namespace {
// Also an index into the interval table, which therefore needs a row 5. Being at least kHighLevel,
// it obeys the high-level hold too.
constexpr u32 kNoPlayerLevel = 5;
constexpr u32 kWaitBit = 0x0040;
// Includes kWaitBit, so phase 1 stops on either of two bits while phase 0 stops on one.
constexpr u32 kHoldBits = 0x0060;
constexpr u32 kHighLevelHoldBits = 0x2300;
constexpr u32 kHighLevel = 3;
constexpr u32 kCentredX = 0x00800000;
} // namespace

void f_06017AF0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017AF0);
    u32* r = ctx.r;
    u32 count = 0, sum = 0;
    block(ctx, tm, 6);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 8);
        if (ld8(kPlayerPresent + p) != 0) {
            count++;
            sum += ld8(kWeaponLevels + p);
        }
    }
    block(ctx, tm, 4);
    if (count == 0) {
        r[0] = kNoPlayerLevel;
    } else if (count == 1) {
        r[0] = sum;
    } else {
        // Only this path makes a call, so only here must pr be saved. r1 carries the sum and r0
        // the divisor, which is 2.
        push(ctx, ctx.pr);
        r[1] = sum;
        r[0] = count;
        polled_call(ctx, tm, f_06056648, 0x06017B3A);
        ctx.pr = pop(ctx);
    }
    rts(ctx);
}

void f_06017B4C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017B4C);
    u32* r = ctx.r;
    block(ctx, tm, 3);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06017AF0, 0x06017B54);
    block(ctx, tm, 12);
    // Each row is two signed halfwords, the range's two ends: level 2 reads them at table + 8 and
    // table + 10.
    const u32 entry = kSpawnIntervalTable + 4 * (r[0] & 0xFF);
    r[4] = lds16(entry);
    r[5] = lds16(entry + 2);
    polled_call(ctx, tm, f_0602AF8E, 0x06017B6C);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06017B78(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017B78);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    auto leave = [&] {
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    r[14] = r[4];
    r[13] = ld16(kPlayerFlags);
    auto arm = [&](u32 ret) {
        polled_call(ctx, tm, f_06017B4C, ret);
        block(ctx, tm, 2);
        st16(r[14] + kSpawnTimer, r[0]);
    };
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase == 0) {
        block(ctx, tm, 4);
        if (r[13] & kWaitBit) return leave();
        arm(0x06017BA0);
        st8(r[14] + slot::kPhase, 1);
        return leave();
    }
    if (phase != 1) return leave();
    block(ctx, tm, 4);
    if (r[13] & kHoldBits) return leave();
    block(ctx, tm, 4);
    if (r[13] & kHighLevelHoldBits) {
        polled_call(ctx, tm, f_06017AF0, 0x06017BC2);
        block(ctx, tm, 4);
        if ((r[0] & 0xFF) >= kHighLevel) return leave();
    }
    block(ctx, tm, 5);
    // A timer of 3 is decremented on three calls, and the fourth goes on to the spawn attempt.
    const u32 timer = ld16(r[14] + kSpawnTimer);
    if (timer != 0) {
        st16(r[14] + kSpawnTimer, timer - 1);
        return leave();
    }
    block(ctx, tm, 4);
    r[4] = kCarrierKind;
    r[5] = kCarrierFirstSlot;
    r[6] = kCarrierSlots;
    polled_call(ctx, tm, f_060159A4, 0x06017BE4);
    block(ctx, tm, 3);
    // The timer stays at zero here, so the check repeats on the next call that is not held.
    if (r[0] != 0) return leave();
    block(ctx, tm, 4);
    r[4] = kCarrierHandler;
    r[5] = kCarrierFirstSlot;
    r[6] = kCarrierSlots;
    polled_call(ctx, tm, f_06007C38, 0x06017BF4);
    block(ctx, tm, 3);
    // With no object returned the placement is skipped, but the timer is still loaded, so the next
    // attempt waits a full interval.
    if (r[0] != 0) {
        r[13] = r[0];
        polled_call(ctx, tm, f_0605B91E, 0x06017BFE);
        block(ctx, tm, 6);
        // Keeps one byte of whole units and centres it, giving -128 to 127 in 16.16: 0x00C01234
        // becomes 0x00400000, or +64.
        st32(r[13] + helper_slot::kX, (r[0] & 0x00FF0000) - kCentredX);
    }
    arm(0x06017C10);
    leave();
}

} // namespace p_mnk
