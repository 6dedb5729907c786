// The carrier generator: an invisible object that waits a random number of
// frames, drawn by the players' average weapon level, and then sends one item
// carrier into slots 124-127 when none is there; some game flags and, with
// others, a high weapon level hold it still.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

// The generator's handler arms a timer in its first phase and counts it down in the second, then
// tries to create a carrier and arms the timer again. The delay comes from a chain of calls: the
// average weapon level picks a pair of bounds, and a value drawn from them becomes the timer. The
// handler also calls the averaging routine directly, to hold itself still at high levels under
// certain flags.
Routine r_060159F8{module, 0x060159F8, f_060159F8, 46};
Routine r_06015A54{module, 0x06015A54, f_06015A54, 22};
Routine r_06015A80{module, 0x06015A80, f_06015A80, 100};

namespace {
using namespace ships;
constexpr u32 kHoldStart = 0x40;
constexpr u32 kHoldRun = 0x60;
constexpr u32 kLevelLimitFlags = 0x2300;
constexpr u32 kLevelLimit = 3;
constexpr u32 kNoPlayerLevel = 5;
constexpr u32 kCarrierFirstSlot = 124;
constexpr u32 kCarrierSlots = 4;
constexpr u32 kTimer = slot::kWord122;
} // namespace

void f_060159F8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060159F8);
    u32* r = ctx.r;
    Frame frame(ctx, {13});
    u32 count = 0, sum = 0;
    for (u32 p = 0; p < 2; p++) {
        if (ld8(kPresence + p) != 0) {
            count++;
            sum += ld8(player::kWeaponLevel + p);
        }
    }
    // With nobody present the result is 5, not 0, which avoids a division by zero and also counts
    // as a high level in the handler's test against 3.
    if (count == 0) {
        r[0] = kNoPlayerLevel;
    } else if (count == 1) {
        r[0] = sum;
    } else {
        r[1] = sum;
        r[0] = count;
        direct(ctx, tm, f_0605314C, 0x06015A4C);
    }
    frame.ret();
}

void f_06015A54(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015A54);
    u32* r = ctx.r;
    Frame frame(ctx, {});
    const u32 n = direct(ctx, tm, f_060159F8, 0x06015A5C) & 0xFF;
    // Each level has four bytes holding two signed words, the arguments of the draw; level 2
    // starts at offset 8.
    const u32 entry = kCarrierDelays + 4 * n;
    r[4] = lds16(entry);
    r[5] = lds16(entry + 2);
    polled_call(ctx, tm, f_06027C6E, 0x06015A7A);
    frame.ret();
}

void f_06015A80(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015A80);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 8});
    const u32 generator = r[4];
    const u32 flags = ld16(kGameFlags);
    const auto arm = [&](u32 ret) { st16(generator + kTimer, direct(ctx, tm, f_06015A54, ret)); };
    switch (ld8(generator + object::kPhase)) {
    case 0:
        if (flags & kHoldStart) break;
        arm(0x06015AA8);
        st8(generator + object::kPhase, 1);
        break;
    case 1: {
        // A hold leaves before the timer is touched, so the countdown resumes where it stopped.
        if (flags & kHoldRun) break;
        if ((flags & kLevelLimitFlags) && (direct(ctx, tm, f_060159F8, 0x06015ACA) & 0xFF) >= kLevelLimit)
            break;
        const u32 timer = ld16(generator + kTimer);
        if (timer != 0) {
            st16(generator + kTimer, timer - 1);
            break;
        }
        r[4] = kind::kCarrier;
        r[5] = kCarrierFirstSlot;
        r[6] = kCarrierSlots;
        // With a carrier still in the slots the timer stays at 0, so the search runs again on the
        // next unheld call.
        if (direct(ctx, tm, f_060139F4, 0x06015AF2) != 0) break;
        r[4] = kCarrierHandler;
        r[5] = kCarrierFirstSlot;
        r[6] = kCarrierSlots;
        const u32 carrier = direct(ctx, tm, f_06005CD8, 0x06015B04);
        if (carrier != 0) {
            // Only bits 16 to 23 are used: 0x90 there gives 0x00900000 + 0xFF800000 = 0x00100000,
            // which is 16.0.
            const u32 bits = random(ctx, tm, 0x06015B0E);
            // An integer from -128 to +127; the carrier places itself afresh.
            st32(carrier + slot::kX, (bits & 0x00FF0000) + 0xFF800000);
        }
        // Armed again even when no slot was free, so a failed attempt waits a full new delay.
        arm(0x06015B2A);
        break;
    }
    default:
        break;
    }
    frame.ret();
}

} // namespace p_stv
