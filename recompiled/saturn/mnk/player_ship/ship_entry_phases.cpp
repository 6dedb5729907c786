// The phases that bring a ship into play: the wait for its release, the
// glide after the set-up, the eased drop of 180 units with its climb, and the
// hold of 22 frames with its climb. Each ends in the frame tail; the climbs
// hand their velocity over as carried velocity when play begins.
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk::ship_handler {

namespace {
// Brings the ship in r14 from waiting into play by rewriting its phase byte. Once the counter is
// set, wait_phase takes the next phase from a table on the stack. drop_phase and hold_phase
// prepare their path and run its next phase in the same frame; both paths end in a climb that goes
// through enter_play, while the glide enters play by itself. Fields change meaning between phases:
// kBankIndex is the remaining distance in the approach and a countdown in the hold, and kSteps
// holds the drop's target point.
constexpr u32 kReleaseFlash = 120;
constexpr u32 kDropDepth = 0x00B40000; // 180.0
constexpr u32 kTopSpeed = 0x00040000, kLowestSpeed = 0x00004000;
constexpr i32 kSoundDistance = 90, kArrivalDistance = 5;
constexpr u32 kEntrySound = 0x18, kEntrySoundParameter = 0x80;
// The count is tested before it is lowered and must be negative, so 20 down to -1 makes the 22
// frames.
constexpr u32 kHoldFrames = 20;
constexpr u32 kRunDownSteps = 20;
// Speed gained per frame. From a kVy of 0, the drop's climb takes 103 frames to pass -0x20000 and
// the hold's takes 86 to pass -0x10000.
constexpr u32 kDropClimbStep = 0x500, kHoldClimbStep = 0x300;
constexpr i32 kDropClimbTop = -0x20000, kHoldClimbTop = -0x10000;
constexpr u32 kDropPhase = 5, kHoldPhase = 8, kHoldClimbPhase = 9;

void hit_check(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601D9F2, ret);
}
void move(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601D462, ret);
}
void steer(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[5] = lds16(kPadButtonWord);
    call_slot(ctx, tm, f_0601D208, ret);
}
void entry_sound(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = kEntrySound;
    ctx.r[5] = kEntrySoundParameter;
    polled_call(ctx, tm, f_0605068C, ret);
    block(ctx, tm, 4);
    st16(kEntrySounds + 2 * player(), ctx.r[0]);
}

// The entry into play at the end of a climb.
Next enter_play(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 12);
    // The climb's velocity is copied before f_06016F30 runs with its 20 steps.
    for (u32 k = 0; k < 3; k++)
        st32(s + ship_slot::kCarried + 4 * k, ld32(s + ship_slot::kVx + 4 * k));
    r[5] = kRunDownSteps;
    call_slot(ctx, tm, f_06016F30, ret);
    block(ctx, tm, 12);
    st8(kPlayerPresent + player(), kInPlay);
    st8(s + slot::kPhase, kPlayPhase);
    st16(s + ship_slot::kWeaponFlags, ld16(s + ship_slot::kWeaponFlags) & 0xF8FF);
    // The stop takes whatever r4 the run-down routine left.
    polled_call(ctx, tm, f_060507A6, ret + 0x1A);
    return Next::tail;
}

// Lowers kVy after the move, so the change first counts in the next frame's move. Reaching top
// exactly is not enough; kVy must go below it.
Next climb(SH2Context& ctx, const Timing& tm, u32 step, i32 top, u32 ret) {
    const u32 s = ctx.r[14];
    steer(ctx, tm, ret);
    hit_check(ctx, tm, ret + 6);
    move(ctx, tm, ret + 12);
    block(ctx, tm, 8);
    const u32 vy = ld32(s + ship_slot::kVy) - step;
    st32(s + ship_slot::kVy, vy);
    if (i32(vy) >= top) return Next::tail;
    return enter_play(ctx, tm, ret + 28);
}
} // namespace

Next wait_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 5);
    // A zero counter keeps the ship waiting with its flash off, and the phase stays as it is.
    if (ld16(s + ship_slot::kCounter) == 0) {
        block(ctx, tm, 2);
        st8(s + ship_slot::kFlash, 0);
        return Next::tail;
    }
    block(ctx, tm, 14);
    st8(s + ship_slot::kFlash, kReleaseFlash);
    // No range check: stage 7 reads the caller's MACL saved above the copy.
    st8(s + slot::kPhase, ld8(r[15] + kFramePhases + 4 * ld32(kStagePhase) + 3));
    // The table may name the play phase itself. No glide or climb follows then, so the player is
    // marked in play here.
    if (ld8(s + slot::kPhase) == kPlayPhase) {
        block(ctx, tm, 3);
        st8(kPlayerPresent + player(), kInPlay);
    }
    block(ctx, tm, 4);
    st32(s + ship_slot::kCarriedY, 0);
    st32(s + ship_slot::kCarriedX, 0);
    return Next::tail;
}

Next glide_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    hit_check(ctx, tm, 0x0601C056);
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601D484, 0x0601C05C);
    block(ctx, tm, 3);
    r[4] = s + ship_slot::kVx;
    r[5] = s + ship_slot::kSteps;
    polled_call(ctx, tm, f_06004320, 0x0601C066);
    block(ctx, tm, 2);
    // A zero from f_06004320 ends the glide. Unlike enter_play, this leaves the carried velocity
    // and kWeaponFlags as they are.
    if (r[0] == 0) {
        block(ctx, tm, 6);
        st8(kPlayerPresent + player(), kInPlay);
        st8(s + slot::kPhase, kPlayPhase);
    }
    return Next::tail;
}

Next drop_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 12);
    // The target is the ship's own X and Z with 180.0 added to Y. It is fixed once here, and
    // approach_phase then passes its address each frame.
    st32(s + ship_slot::kSteps, ld32(s + ship_slot::kX));
    st32(s + ship_slot::kSteps + 4, ld32(s + ship_slot::kY) + kDropDepth);
    st32(s + ship_slot::kSteps + 8, ld32(s + ship_slot::kZ));
    r[4] = s + ship_slot::kRecord;
    r[5] = s + ship_slot::kSteps;
    polled_call(ctx, tm, f_06016BD4, 0x0601C17C);
    block(ctx, tm, 2);
    // This must be set before the call, because approach_phase adds 1 to the phase on arrival,
    // turning 5 into 6.
    st8(s + slot::kPhase, kDropPhase);
    return approach_phase(ctx, tm);
}

Next approach_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 6);
    r[4] = s + ship_slot::kRecord;
    r[5] = s + ship_slot::kSteps;
    r[6] = kTopSpeed;
    r[7] = kLowestSpeed;
    polled_call(ctx, tm, f_06016C30, 0x0601C192);
    block(ctx, tm, 1);
    st16(s + ship_slot::kBankIndex, r[0]);
    hit_check(ctx, tm, 0x0601C19A);
    block(ctx, tm, 4);
    // Steering is open only within 90 of the target. The flag bit makes the entry sound start
    // once, although this branch can run on many frames.
    if (i32(lds16(s + ship_slot::kBankIndex)) < kSoundDistance) {
        steer(ctx, tm, 0x0601C1AC);
        block(ctx, tm, 5);
        if ((ld16(s + ship_slot::kWeaponFlags) & kEntrySoundBit) == 0) {
            block(ctx, tm, 3);
            st16(s + ship_slot::kWeaponFlags, ld16(s + ship_slot::kWeaponFlags) | kEntrySoundBit);
            entry_sound(ctx, tm, 0x0601C1C6);
        }
        block(ctx, tm, 4);
        if (i32(lds16(s + ship_slot::kBankIndex)) < kArrivalDistance) {
            block(ctx, tm, 3);
            st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
        }
    }
    move(ctx, tm, 0x0601C1EE);
    return Next::tail;
}

Next drop_climb_phase(SH2Context& ctx, const Timing& tm) {
    return climb(ctx, tm, kDropClimbStep, kDropClimbTop, 0x0601C1FE);
}

Next hold_phase(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    block(ctx, tm, 8);
    st16(s + ship_slot::kBankIndex, kHoldFrames);
    st16(s + ship_slot::kWeaponFlags, ld16(s + ship_slot::kWeaponFlags) | kEntrySoundBit);
    entry_sound(ctx, tm, 0x0601C096);
    block(ctx, tm, 2);
    st8(s + slot::kPhase, kHoldPhase);
    return hold_count_phase(ctx, tm);
}

Next hold_count_phase(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    block(ctx, tm, 6);
    const u32 w = lds16(s + ship_slot::kBankIndex);
    st16(s + ship_slot::kBankIndex, w - 1);
    // The move below still runs on the frame that switches to the climb.
    if (i32(w) < 0) {
        block(ctx, tm, 2);
        st8(s + slot::kPhase, kHoldClimbPhase);
    }
    move(ctx, tm, 0x0601C0BA);
    return Next::tail;
}

Next hold_climb_phase(SH2Context& ctx, const Timing& tm) {
    return climb(ctx, tm, kHoldClimbStep, kHoldClimbTop, 0x0601C0C8);
}

} // namespace p_mnk::ship_handler
