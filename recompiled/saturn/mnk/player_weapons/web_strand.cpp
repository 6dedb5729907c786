// The web strand: a chain of parts from the ship to its locked enemy that
// follows the enemy for up to 60 frames, hits it on every fourth of them
// (staggered by the entry index), and when it lets go hangs from the ship
// while its free end slows to a stop along a frame list. The fourth ship's
// nine-strand web takes its own hit power and start offsets and lets go of a
// target beyond y 384.0.
#include "recompiled/saturn/mnk/display_list/beams.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_0600C1F4(SH2Context& ctx); // the record's position projected into its screen words

// Advances one strand by a step per call, choosing the step from the slot's phase byte: 0 sets up,
// 1 holds, 2 hangs released. Holding copies the target's position into the slot on every call, so
// that the strand still has an end point once the target is lost. The lock entry is given up when
// holding ends, and the released phase therefore frees only the slot. The counter changes its
// meaning on release, from frames left to an index into the frame list.
Routine r_0601F5CA{module, 0x0601F5CA, f_0601F5CA, 290};

namespace {
constexpr u32 kHoldFrames = 60;
constexpr u32 kReleaseSteps = 52;
constexpr u32 kReleaseDrawing = kStrandDrawings + 3 * kStrandDrawingSize;
// Positions are 16.16 fixed point: the upper half 0x0180 is 384.
constexpr i32 kFarTargetY = 0x01800000;

// The owner is read once when the call starts, while the entry pointer is fetched from the slot at
// each use. A zero kind byte is what marks an entry or a slot as free.
struct Strand {
    u32 slot, owner;
    u32 entry() const { return ld32(slot + slot::kEntry); }
    void free_entry() const { st8(entry() + lock_entry::kKind, 0); }
    void free_slot() const { st8(slot + slot::kKind, 0); }
};

// The fourth ship's additions apply to a strand of a nine-entry player.
bool fourth_strand(const Strand& s) {
    // The count is tested per player, so a player with an ordinary entry count stays on the
    // ordinary path even while the lock state exists.
    return ostrel_has_lock_state() &&
           ld16(kEntryCount + 2 * ld16(s.slot + slot::kPlayer)) == kFourthEntryCount;
}

u32 call1(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 a, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = a;
    polled_call(ctx, tm, routine, ret);
    return ctx.r[0];
}
void draw(SH2Context& ctx, const Timing& tm, const Strand& s, u32 end, u32 drawing, u32 ret) {
    block(ctx, tm, 8);
    // The owner is the fifth argument and travels on the stack. The caller drops it after the
    // call, and without that the pops in f_0601F5CA would read the wrong words.
    push(ctx, s.owner);
    ctx.r[4] = s.slot + slot::kSprite;
    ctx.r[5] = s.owner + slot::kPosition;
    ctx.r[6] = end;
    ctx.r[7] = drawing;
    polled_call(ctx, tm, f_06010848, ret);
    ctx.r[15] += 4;
}

void set_up(SH2Context& ctx, const Timing& tm, const Strand& s) {
    block(ctx, tm, 30);
    const u32 a = s.slot;
    st16(a + slot::kSprite + 8, 112);
    st16(a + slot::kCounter, kHoldFrames);
    st16(a + slot::kSprite + 6, 128);
    // Moves to phase 1. Nothing is drawn on this call; the first drawing comes from the next one.
    st8(a + slot::kPhase, ld8(a + slot::kPhase) + 1);
    st8(a + slot::kHitMask, 55);
    st16(a + slot::kStrandWord, 16);
    u32 power = 2;
    // An ordinary strand has power 2. The nine-entry web has 5 in applied state 2 and 3 in its
    // other states.
    if (fourth_strand(s)) power = ld16(kAppliedState + 2 * ld16(a + slot::kPlayer)) == 2 ? 5 : 3;
    st8(a + slot::kPower, power);
    st32(a + slot::kVelocity + 4, 0);
    st32(a + slot::kVelocity, 0);
    // The target is copied out of the lock entry because hold and f_0601F484 read it from the
    // slot.
    st32(a + slot::kTarget, ld32(s.entry() + lock_entry::kTarget));
    block(ctx, tm, 12);
    u32 offsets = kStrandOffsets + 4 * (ld16(a + slot::kIndex) & 7);
    // The mask above would fold index 8 onto offset 0. The remainder by the entry count gives the
    // ninth strand an offset of its own.
    if (fourth_strand(s)) offsets = kWideStrandOffsets + 4 * (ld16(a + slot::kIndex) % kFourthEntryCount);
    st16(a + 0x5A, ld16(offsets));
    st16(a + 0x5C, ld16(offsets + 2));
}

void hold(SH2Context& ctx, const Timing& tm, const Strand& s) {
    u32* r = ctx.r;
    const u32 a = s.slot;
    if (call1(ctx, tm, f_06017412, a, 0x0601F6A6) != 0) {
        block(ctx, tm, 6);
        s.free_entry();
        s.free_slot();
        return;
    }
    block(ctx, tm, 8);
    // Set-up stores 60, so the first call here sees 59 and the strand can hold through 0. The call
    // that reaches -1 counts as lost without testing the target.
    const u32 counter = lds16(a + slot::kCounter) - 1;
    st16(a + slot::kCounter, counter);
    bool lost = true;
    if (i32(exts16(counter)) >= 0) {
        block(ctx, tm, 2);
        r[4] = a;
        polled_call(ctx, tm, f_0601F484, 0x0601F6C6);
        u32 check = r[0];
        if (check == 0 && fourth_strand(s) &&
            i32(ld32(ld32(a + slot::kTarget) + slot::kPosition + 4)) >= kFarTargetY)
            check = 0xFFFFFFFF;
        block(ctx, tm, 3);
        lost = check == 0xFFFFFFFF;
    }
    if (lost) {
        block(ctx, tm, 6);
        // The argument is minus the number of hold calls so far: a counter of 58 gives -2. A
        // result below 3 removes the strand at once, with no released phase.
        const u32 k = call1(ctx, tm, f_06056D1C, lds16(a + slot::kCounter) - kHoldFrames, 0x0601F6E2);
        block(ctx, tm, 3);
        if (i32(k) < 3) {
            block(ctx, tm, 6);
            s.free_entry();
            s.free_slot();
            return;
        }
        block(ctx, tm, 20);
        // Freed at the start of the release, so the allocator can hand the entry out again while
        // this strand is still hanging.
        s.free_entry();
        for (u32 k3 = 0; k3 < 12; k3 += 4)
            st32(a + slot::kPosition + k3, ld32(a + slot::kLaunchPoint + k3));
        r[4] = a;
        r[5] = kReleaseSteps;
        polled_call(ctx, tm, f_06016E34, 0x0601F71A);
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_0605B91E, 0x0601F722);
        block(ctx, tm, 4);
        // The low two bits start the frame list at index 0 to 3, so strands released together need
        // not run in step.
        st16(a + slot::kCounter, r[0] & 3);
        draw(ctx, tm, s, a + slot::kPosition, kReleaseDrawing, 0x0601F73C);
        block(ctx, tm, 4);
        st8(a + slot::kPhase, 2);
        return;
    }
    block(ctx, tm, 36);
    const u32 t = ld32(a + slot::kTarget);
    for (u32 k3 = 0; k3 < 12; k3 += 4) {
        const u32 now = ld32(t + slot::kPosition + k3);
        // The velocity is the target's movement since the previous call, for example 13 - 10 = 3.
        // It has to be taken before the launch point is overwritten below.
        st32(a + slot::kVelocity + k3, now - ld32(a + slot::kLaunchPoint + k3));
        st32(a + slot::kPosition + k3, now);
        st32(a + slot::kLaunchPoint + k3, now);
    }
    block(ctx, tm, 4);
    r[1] = lds16(a + slot::kCounter);
    r[0] = 4;
    polled_call(ctx, tm, f_060566F0, 0x0601F7A2);
    const u32 f = r[0];
    block(ctx, tm, 4);
    r[1] = lds16(a + slot::kEntryIndex);
    r[0] = 4;
    polled_call(ctx, tm, f_060566F0, 0x0601F7B0);
    block(ctx, tm, 3);
    // Counter and entry index went through the same routine with 4, and a hit needs equal results.
    // This spreads the hits of neighbouring entries over different frames. The counter's result
    // also picks the drawing.
    if (r[0] == f) {
        block(ctx, tm, 3);
        r[4] = a;
        r[5] = kStrandHitBox;
        polled_call(ctx, tm, f_060298C0, 0x0601F7C2);
    }
    draw(ctx, tm, s, t + slot::kPosition, kStrandDrawings + ((kStrandDrawingSize * f) & 0xFF), 0x0601F7DA);
}

void released(SH2Context& ctx, const Timing& tm, const Strand& s) {
    const u32 a = s.slot;
    block(ctx, tm, 10);
    const u32 n = lds16(a + slot::kCounter);
    st16(a + slot::kCounter, n + 1);
    // The index is the counter before its increment. The list byte is signed, and a negative one
    // ends the strand.
    const u32 e = lds8(kStrandFrames + n);
    if (call1(ctx, tm, f_06017412, a, 0x0601F7FA) != 0 || i32(e) < 0) {
        block(ctx, tm, 3);
        s.free_slot();
        return;
    }
    call1(ctx, tm, f_0601706A, a + slot::kSprite, 0x0601F80A);
    call1(ctx, tm, f_06016330, a, 0x0601F812);
    call1(ctx, tm, f_0600C1F4, a + slot::kSprite, 0x0601F81A);
    block(ctx, tm, 6);
    // Also ends once the strand's z is level with the camera's or past it. The second test runs
    // only if this one does not already end it.
    if (i32(ld32(a + slot::kPosition + 8)) >= i32(ld32(kCameraPosition + 8)) ||
        call1(ctx, tm, f_060165E4, a, 0x0601F82C) == 0xFFFFFFFF) {
        block(ctx, tm, 3);
        s.free_slot();
        return;
    }
    draw(ctx, tm, s, a + slot::kPosition, kStrandDrawings + ((kStrandDrawingSize * e) & 0xFF), 0x0601F840);
}
} // namespace

void f_0601F5CA(SH2Context& ctx) {
    enter(ctx, r_0601F5CA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 18);
    push_saved(ctx, 10);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const Strand s{r[4], ld32(r[4] + slot::kParent)};
    // The local word reserved above holds the owner. It must be dropped again before the pops at
    // the end.
    st32(r[15], s.owner);
    r[14] = s.slot;
    switch (ld8(s.slot + slot::kPhase)) {
    case 0:
        set_up(ctx, tm, s);
        break;
    case 1:
        hold(ctx, tm, s);
        break;
    case 2:
        released(ctx, tm, s);
        break;
    default:
        // A phase other than 0 to 2 releases both the entry and the slot, so that neither stays
        // occupied.
        block(ctx, tm, 6);
        s.free_entry();
        s.free_slot();
        break;
    }
    block(ctx, tm, 12);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_mnk
