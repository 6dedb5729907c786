// The walker enemy's stride rate: changed by the mode in its parameter's low
// four bits (a random walk, or a ramp down and back once it is on screen),
// stopped when the enemy has passed its vertical bounds, and its sign kept for
// the step's vertical velocity.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_5 {

// Advances the stride rate of the object in r4 by one call, using a direction passed in r5.
// f_060E67D4 parks the direction in a stack slot, runs random_rate or ramp by the mode, and then
// runs bounds_and_sign whatever the mode was. The rate is a signed halfword in the object and
// carries over between calls, as do the ramp's state and call counter.
Routine r_060E67D4{module, 0x060E67D4, f_060E67D4, 304};

namespace {
namespace f = walker;
constexpr u32 kStep = 64, kWideLimit = 192, kNarrowLimit = 128;
constexpr i32 kSlowest = -64, kRampBottom = -192;
constexpr i32 kThresholdMode1 = -45, kThresholdMode3 = -30;
constexpr u32 kQuarterTurn = 0x4000;

// Return offsets of the calls within the routine.
constexpr u32 kAtFirstRandom = 0x1E, kAtSecondRandom = 0x3A, kAtFirstLimit = 0x86, kAtSecondLimit = 0xCA;
constexpr u32 kAtSign = 0x1FC;

struct Stride {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, local;

    i32 rate() const { return i32(lds16(obj + f::kPhaseRate)); }
    void set_rate(u32 v) const { st16(obj + f::kPhaseRate, v); }

    void limit(u32 bound) const {
        // The slot that held the direction now takes the address of the rate, so random_rate has
        // to read the direction before it calls this.
        st32(local, obj + f::kPhaseRate);
        set_rate(c.call(p_stv::f_06027B02, bound == kWideLimit ? kAtFirstLimit : kAtSecondLimit,
                        u32(rate()), bound));
    }
    void random_rate() const {
        const u32 a = c.random(kAtFirstRandom);
        const i32 direction = i32(lds16(local));
        const u32 magnitude = u32(direction < 0 ? -direction : direction);
        // The second number is drawn only when the direction is a quarter turn or more from zero:
        // -0x5000 draws it, 0x3000 does not. The number of draws per call therefore varies.
        const bool second = magnitude >= kQuarterTurn && c.random(kAtSecondRandom) >= 0x80000000u;
        if (!second) {
            if (a > 0xAAAAAAAAu)
                set_rate(u32(rate()) + kStep);
            else if (a > 0x44444444u)
                set_rate(u32(rate()) - kStep);
            // The rate leaves this test at -64 or below. From 0, a draw of 0xB0000000 gives 64,
            // which is then put back to -64.
            if (rate() > kSlowest) set_rate(u32(kSlowest));
            limit(kWideLimit);
        } else {
            if (a > 0xD0000000u)
                set_rate(u32(rate()) - kStep);
            else if (a > 0x70000000u)
                set_rate(u32(rate()) + kStep);
            // Without the ceiling of the other branch, the rate can pass through zero and become
            // positive here.
            limit(kNarrowLimit);
        }
    }
    // Only every second call moves the ramp.
    bool even_count() const {
        const u32 n = ld16(obj + f::kRampCount) + 1;
        st16(obj + f::kRampCount, n);
        return (n & 1) == 0;
    }
    void ramp(i32 threshold) const {
        switch (lds16(obj + f::kRateState)) {
        case 0:
            if (i32(lds16(obj + f::kScreenY)) > threshold) st16(obj + f::kRateState, 1);
            break;
        case 1:
            if (!even_count()) break;
            set_rate(u32(rate()) - kStep);
            // The test is for equality, so the rate has to arrive in whole steps of 64: from 0 it
            // takes -64, -128, -192.
            if (rate() == kRampBottom) {
                set_rate(u32(kRampBottom));
                st16(obj + f::kRateState, 2);
            }
            break;
        case 2:
            if (!even_count()) break;
            set_rate(u32(rate()) + kStep);
            if (rate() == 0) {
                // State 0 tests the threshold again, so the ramp repeats while the enemy is still
                // beyond it.
                st16(obj + f::kRateState, 0);
                set_rate(0);
            }
            break;
        default: break;
        }
    }
    void bounds_and_sign() const {
        const i32 r = rate();
        const i32 y = i32(ld32(obj + f::kY)), home = i32(ld32(obj + f::kYHome));
        const i32 top = i32(u32(home) - ld32(obj + f::kYRange));
        // Only motion that leads further out is stopped, so an enemy past a bound can still come
        // back. Clearing the state as well makes a ramp start over from rate 0.
        if ((r > 0 && y > home) || (r < 0 && top > y)) {
            st16(obj + f::kRateState, 0);
            set_rate(0);
        }
        ctx.r[1] = u32(rate());
        ctx.r[0] = u32(rate() < 0 ? -rate() : rate());
        st16(obj + f::kPhaseRateSign, c.bare(p_stv::f_06053098, kAtSign));
    }
};
} // namespace

void f_060E67D4(SH2Context& ctx) {
    enter(ctx, r_060E67D4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E67D4.address};
    save(ctx, {14, 13, 12, 11, 8});
    ctx.r[15] -= 4;
    const Stride s{ctx, c, ctx.r[14] = ctx.r[4], ctx.r[15]};
    st16(s.local, ctx.r[5]);
    switch (ld16(s.obj + f::kParameter) & 0x0F) {
    case 0: s.random_rate(); break;
    case 1: s.ramp(kThresholdMode1); break;
    case 3: s.ramp(kThresholdMode3); break;
    default: break;
    }
    s.bounds_and_sign();
    ctx.r[15] += 4;
    restore(ctx, {14, 13, 12, 11, 8});
    rts(ctx);
}
} // namespace p_arcade_5
