// The item carrier: it comes in from one side at depth 256.0, brakes toward
// a first stop point, homes on a drop point near the centre line, drops one
// item pod there and climbs away until it leaves the screen. Its animation
// script is copied into the handler's stack frame on every call; the frame
// lies at the same address each time because every handler is called from
// the object runner's one loop.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/ship_flight.h"
#include "recompiled/saturn/mnk/startup/distances.h"

namespace p_mnk {

// Runs the carrier as a state machine on the slot's phase byte, one step per call: set-up,
// approach, homing with the drop, climb and exit. Each phase after set-up returns a Next value
// that picks the tail shared by the phases, so motion, animation and graphics calls are made in
// one place. The three offset longs of the slot change meaning along the way: the approach set-up
// passes them to its speed routine, homing reads them as the drop point, and the climb uses x and
// z as slow-down amounts. The phase that changes the meaning must therefore also refill them.
Routine r_060184FC{module, 0x060184FC, f_060184FC, 16};
Routine r_0601851C{module, 0x0601851C, f_0601851C, 421};

namespace {
using namespace helper_slot;
using namespace item_slot;

// 72 bytes for the script copy and 12 for the three scratch longs; the script must not outgrow its
// 72 bytes or it would run into the scratch.
constexpr u32 kFrameSize = 84;
constexpr u32 kScratch = 72; // three longs in the frame, after the script copy
constexpr u32 kCarrierMode = 160;
constexpr u32 kCarrierColour = 192;
constexpr u32 kCarrierSizeByte = 18;
constexpr u32 kCarrierSet = 62;
constexpr u32 kCarrierCharacter = 3;
constexpr u32 kStartDepth = 0x01000000;
constexpr u32 kSideDistance = 0x00800000;
constexpr u32 kStopY = 0x00100000;
constexpr u32 kStopZ = 0x00600000;
constexpr u32 kApproachSpeed = 0x00060000;
constexpr u32 kDropLine = 0x00200000;
constexpr u32 kDropInset = 0x00100000;
// -80.0 in 16.16; y grows downward here, so the drop point lies above the drop line of 32.0.
constexpr u32 kDropY = 0xFFB00000;
constexpr u32 kSteerLimit = 0x00010000;
// 10.0 in 16.16, used as a divisor to take a tenth of the distance.
constexpr u32 kTenth = 0x000A0000;
constexpr u32 kHalf = 0x00008000;
constexpr u32 kPodBelow = 0x00020000;
constexpr u32 kClimbSlowDown = 0x1000;
constexpr u32 kClimbFrames = 50;
constexpr u32 kClimbLift = 0x800;
constexpr u32 kExitLift = 0x1000;
constexpr u32 kExitDepthStep = 0x4000;

u32 random(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_0605B91E, ret);
    return ctx.r[0];
}

// This copy routine takes its arguments in r0 to r2 (size, destination, source), not in r4 to r7
// like the others called here.
void copy_table(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 bytes, u32 ret) {
    ctx.r[0] = bytes;
    ctx.r[1] = to;
    ctx.r[2] = from;
    polled_call(ctx, tm, f_06056998, ret);
}

// Phase 0: fills the slot, draws a random start position and aims the carrier at the first stop
// point. Nothing is drawn on this call, since the handler takes Next::done afterwards.
void set_up(SH2Context& ctx, const Timing& tm, u32 carrier, u32 frame) {
    u32* r = ctx.r;
    const u32 scratch = frame + kScratch;
    block(ctx, tm, 4);
    const u32 rnd = random(ctx, tm, 0x06018554);
    r[13] = rnd;
    block(ctx, tm, 16);
    st8(carrier + slot::kKind, kCarrierKind);
    st16(carrier + kMode, kCarrierMode);
    st16(carrier + kPattern, 1);
    st8(carrier + kSizeByte, kCarrierSizeByte);
    // Bits 16 to 21 add 0 to 63 whole units to 128.0, and bit 0 picks the side. A draw of
    // 0x00050001 gives 133.0, negated to -133.0.
    u32 x = (rnd & 0x3F0000) + kSideDistance;
    if (rnd & 1) x = 0 - x;
    st32(carrier + kX, x);
    // The low six bits give a start y of 48 to 111 whole units, so bit 0 counts here as well as in
    // the side. The same draw of 0x00050001 gives 49.0.
    st32(carrier + kY, whole_units_via_doubles(ctx, tm, f_060571A4, (r[13] & 63) + 48, 0x06018590));
    block(ctx, tm, 14);
    st32(carrier + kZ, kStartDepth);
    st16(carrier + kWord102, kCarrierColour);
    st16(carrier + kColour, kCarrierColour);
    st32(carrier + kDrawing, kCarrierDrawing);
    r[4] = carrier;
    r[5] = kCarrierSet;
    r[6] = kCarrierCharacter;
    polled_call(ctx, tm, f_06017486, 0x060185C6);
    block(ctx, tm, 4);
    r[4] = ld32(carrier + kX);
    r[5] = kSideDistance;
    polled_call(ctx, tm, f_0602ADF6, 0x060185D0);
    block(ctx, tm, 12);
    st32(scratch, r[0]);
    st32(scratch + 4, kStopY);
    st32(scratch + 8, kStopZ);
    r[4] = carrier + kX;
    r[5] = scratch;
    r[6] = kApproachSpeed;
    r[7] = carrier + kVelocityX;
    // The fifth argument travels on the stack, and the caller has to release it after the call;
    // without that the frame address would be off by four for the rest of the handler.
    push(ctx, carrier + kOffsetX);
    polled_call(ctx, tm, f_06016B04, 0x060185F2);
    r[15] += 4;
    block(ctx, tm, 12);
    st16(carrier + 114, 0);
    st16(carrier + 116, 0);
    st16(carrier + 124, 0);
    st16(carrier + kClimbTimer, 0);
    st16(carrier + kDirectionCounter, 0);
    r[4] = carrier;
    polled_call(ctx, tm, f_060178C0, 0x06018612);
    block(ctx, tm, 2);
    st8(carrier + slot::kPhase, 1);
}

// What is left to do after a phase: done skips the tails, bank moves the carrier and picks its
// pattern from the bank angle, coast moves it and steps the animation, and graphics goes straight
// to the drawing calls that bank and coast also end in.
enum class Next { done, bank, coast, graphics };

Next approach(SH2Context& ctx, const Timing& tm, u32 carrier) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = carrier + 16;
    polled_call(ctx, tm, f_0601706A, 0x0601862A);
    block(ctx, tm, 5);
    // Start y is at least 48.0, so this first holds once the carrier has risen past 32.0. The drop
    // point then replaces the values in the offset longs, and homing begins on the next call.
    if (i32(ld32(carrier + kY)) < i32(kDropLine)) {
        r[4] = ld32(carrier + kX);
        r[5] = kDropInset;
        polled_call(ctx, tm, f_0602ADF6, 0x0601863C);
        block(ctx, tm, 10);
        st32(carrier + kOffsetX, r[0]);
        st32(carrier + kOffsetY, kDropY);
        st32(carrier + kOffsetZ, 0);
        st8(carrier + slot::kPhase, 2);
    }
    return Next::bank;
}

// Phase 2: steers toward the drop point with a speed that falls with the distance, then releases
// the pod once close enough and prepares the climb.
Next homing(SH2Context& ctx, const Timing& tm, u32 carrier, u32 frame) {
    u32* r = ctx.r;
    const u32 scratch = frame + kScratch;
    block(ctx, tm, 3);
    r[4] = carrier + kX;
    r[5] = carrier + kOffsetX;
    polled_call(ctx, tm, f_060044B6, 0x0601866A);
    block(ctx, tm, 3);
    r[4] = r[0];
    r[5] = 2;
    r[6] = 32;
    polled_call(ctx, tm, f_0602AD80, 0x06018674);
    block(ctx, tm, 3);
    const u32 d = r[0];
    if (i32(d) >= 3) {
        const u32 whole = whole_units_via_doubles(ctx, tm, f_060571A4, d, 0x0601867E);
        block(ctx, tm, 3);
        // Speed is 0.5 plus a tenth of the distance: 20 units left give 2.5, 5 units give 1.0. The
        // 0.5 keeps the carrier moving near the point.
        const u32 speed = kHalf + fixed_divide(ctx, tm, whole, kTenth, 0x060186A6);
        block(ctx, tm, 5);
        r[4] = carrier + kX;
        r[5] = carrier + kOffsetX;
        r[6] = speed;
        r[7] = scratch;
        // The wanted velocity goes to the scratch longs, not the slot, so the next call can bring
        // the present velocity toward it under a limit of 1.0.
        polled_call(ctx, tm, f_06016924, 0x060186B6);
        block(ctx, tm, 5);
        r[4] = carrier + kVelocityX;
        r[5] = scratch;
        r[6] = carrier + kVelocityX;
        r[7] = kSteerLimit;
        polled_call(ctx, tm, f_060169B6, 0x060186C4);
        return Next::bank;
    }
    // Within two whole units: the drop, in the enemy slots where the lock-on
    // scan sees it, else among the spawn-list slots.
    block(ctx, tm, 4);
    r[4] = kPodHandler;
    r[5] = kEnemyFirstSlot;
    r[6] = kEnemySlots;
    polled_call(ctx, tm, f_06007C38, 0x060186D6);
    block(ctx, tm, 3);
    // The second slot range is tried only when the first gives no slot. If both fail, no pod
    // appears and the carrier still goes on to climb.
    if (r[0] == 0) {
        r[4] = kPodHandler;
        r[5] = kSpawnFirstSlot;
        r[6] = kSpawnSlots;
        polled_call(ctx, tm, f_06007C38, 0x060186E6);
        block(ctx, tm, 3);
    }
    if (r[0] != 0) {
        block(ctx, tm, 10);
        st32(r[0] + kX, ld32(carrier + kX));
        st32(r[0] + kY, ld32(carrier + kY));
        st32(r[0] + kZ, ld32(carrier + kZ) - kPodBelow);
    }
    block(ctx, tm, 10);
    // The drop point has served its purpose, so its x and z longs now carry the climb's slow-down
    // of 1/16; the y long keeps its drop value.
    st32(carrier + kOffsetX, kClimbSlowDown);
    st32(carrier + kOffsetZ, kClimbSlowDown);
    st16(carrier + kClimbTimer, kClimbFrames);
    r[4] = carrier + 16;
    r[5] = frame;
    polled_call(ctx, tm, f_0601617C, 0x06018718);
    block(ctx, tm, 2);
    r[4] = carrier + 16;
    polled_call(ctx, tm, f_0601612A, 0x06018720);
    block(ctx, tm, 6);
    st32(carrier + kVelocityZ, 0);
    st8(carrier + slot::kPhase, 3);
    // Graphics rather than coast, because the animation was already stepped above and coast would
    // step it a second time in this call.
    return Next::graphics;
}

Next climb(SH2Context& ctx, const Timing& tm, u32 carrier) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    const u32 t = lds16(carrier + kClimbTimer);
    st16(carrier + kClimbTimer, t - 1);
    // The test uses the value before the decrement. Starting from 50, the timer reads 0 on the
    // 51st call and -1 on the 52nd, and only that last one moves on to phase 4.
    if (i32(t) < 0) st8(carrier + slot::kPhase, 4);
    st32(carrier + kVelocityY, ld32(carrier + kVelocityY) - kClimbLift);
    r[4] = carrier + 16;
    polled_call(ctx, tm, f_06016FAA, 0x06018766);
    block(ctx, tm, 2);
    r[4] = carrier + 16;
    polled_call(ctx, tm, f_0601701A, 0x0601876E);
    return Next::coast;
}

// Phase 4: speeds upward and into depth until the screen test returns nonzero, then frees the
// slot. It returns done in that case so that no tail works on a freed slot.
Next exit(SH2Context& ctx, const Timing& tm, u32 carrier) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = carrier;
    polled_call(ctx, tm, f_060165E4, 0x0601877E);
    block(ctx, tm, 2);
    if (r[0] != 0) {
        r[4] = carrier;
        polled_call(ctx, tm, f_0601788A, 0x06018788);
        block(ctx, tm, 3);
        st8(carrier + slot::kKind, 0);
        return Next::done;
    }
    block(ctx, tm, 12);
    st32(carrier + kVelocityY, ld32(carrier + kVelocityY) - kExitLift);
    st32(carrier + kVelocityZ, ld32(carrier + kVelocityZ) + kExitDepthStep);
    return Next::coast;
}
} // namespace

// Looks up the drawing pattern for the carrier's bank step and returns it in r0, one higher than
// the table byte. The mask wraps negative steps to the table's end: -1 reads entry 63 and -2 entry
// 62.
void f_060184FC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060184FC);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, ctx.pr);
    r[15] -= kCarrierBankPatternsSize;
    const u32 carrier = r[4];
    copy_table(ctx, tm, r[15], kCarrierBankPatterns, kCarrierBankPatternsSize, 0x0601850A);
    block(ctx, tm, 8);
    r[0] = lds8(r[15] + (ld16(carrier + kBankStep) & 63)) + 1;
    r[15] += kCarrierBankPatternsSize;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The handler called once per step with the slot in r4. The frame address and the slot are held in
// locals, and r15 must be back at the frame whenever a phase returns.
void f_0601851C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0601851C);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    r[14] = r[4];
    const u32 carrier = r[14], frame = r[15];
    // Copied on every call, before the phase is known: a script started in the drop phase is still
    // being stepped during the climb and exit, and it is read from this frame.
    copy_table(ctx, tm, frame, kCarrierScript, kCarrierScriptSize, 0x0601853C);
    block(ctx, tm, 4);
    // A phase above 4 falls through the switch with this value and simply coasts.
    Next next = Next::coast;
    switch (ld8(carrier + slot::kPhase)) {
    case 0:
        set_up(ctx, tm, carrier, frame);
        next = Next::done;
        break;
    case 1:
        next = approach(ctx, tm, carrier);
        break;
    case 2:
        next = homing(ctx, tm, carrier, frame);
        break;
    case 3:
        next = climb(ctx, tm, carrier);
        break;
    case 4:
        next = exit(ctx, tm, carrier);
        break;
    default:
        break;
    }
    if (next == Next::bank) {
        block(ctx, tm, 2);
        r[4] = carrier;
        polled_call(ctx, tm, f_06016330, 0x060187A8);
        block(ctx, tm, 4);
        r[4] = carrier;
        r[5] = ld32(carrier + kVelocityX) << 1;
        polled_call(ctx, tm, f_0601C992, 0x060187B4);
        block(ctx, tm, 6);
        // The arithmetic shift keeps the sign, so a bank of -0x180 becomes step -2. It must be
        // stored before the lookup below, which reads it from the slot.
        st16(carrier + kBankStep, sar(lds16(carrier + kBank), 8));
        r[4] = carrier;
        polled_call(ctx, tm, f_060184FC, 0x060187C4);
        block(ctx, tm, 3);
        st16(carrier + kPattern, r[0] & 0xFF);
        next = Next::graphics;
    } else if (next == Next::coast) {
        block(ctx, tm, 2);
        r[4] = carrier;
        polled_call(ctx, tm, f_06016330, 0x060187D4);
        block(ctx, tm, 2);
        r[4] = carrier + 16;
        polled_call(ctx, tm, f_0601612A, 0x060187DC);
        next = Next::graphics;
    }
    // Tested separately and not as an else, because the bank and coast branches set graphics and
    // must continue here.
    if (next == Next::graphics) {
        block(ctx, tm, 2);
        r[4] = carrier;
        polled_call(ctx, tm, f_06017612, 0x060187E8);
        block(ctx, tm, 2);
        r[4] = carrier + 16;
        polled_call(ctx, tm, f_0600E6E6, 0x060187F0);
        block(ctx, tm, 2);
        r[4] = carrier;
        polled_call(ctx, tm, f_060178F8, 0x060187F8);
    }
    block(ctx, tm, 9);
    r[15] += kFrameSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_mnk
