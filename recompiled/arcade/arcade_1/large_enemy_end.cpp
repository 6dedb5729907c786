// The large enemy's two ways out of the stage: the withdrawal after its time
// limit, receding in depth and climbing off screen, and the destruction, a
// wreck drifting for 240 frames while it throws out fragments; both start
// the stage's result display and end in the stage-end tail.
#include "recompiled/arcade/arcade_1/large_enemy.h"

namespace p_arcade_1 {

namespace {
using namespace enemy;

constexpr u32 kRecedeUntil = 0x300000, kRecedeStep = 0x1000, kClimbStep = 0x3000;
constexpr u32 kWithdrawBrake = 0x2000, kWreckBrake = 0x400, kWreckSink = 0x200, kWreckFrames = 240;
constexpr u32 kWreckFragment = 0x060E8600, kFragmentFirstSlot = 320, kFragmentSlots = 64;
constexpr u32 kStillExplosion = 0x06028FEC, kDriftingExplosion = 0x0602D3BC;
constexpr u32 kFadeObject = 0x06012FB8, kEndSound = 37, kFadeAt = 30;

// The fragments keep their velocity at the same offsets as the enemy's slot.
void stop(u32 object) {
    st32(object + kVelocityZ, 0);
    st32(object + kVelocityY, 0);
    st32(object + kVelocityX, 0);
}
} // namespace

Tail LargeEnemy::withdrawal_set_up() const {
    constexpr u32 h = handler_at(3696);
    c.run(h, h + 0x12, 10);
    st8(kPartsDrawMode, c.ctx.r[8]);
    // In this phase the step fields hold braking amounts, not the destination that the attack
    // states keep there.
    st32(s + kStepY, kWithdrawBrake);
    st32(s + kSteps, kWithdrawBrake);
    set_state(23);
    return Tail::hit;
}

Tail LargeEnemy::receding() const {
    constexpr u32 h = handler_at(3716);
    c.call(p_stv::f_060150DE, h, rec());
    c.run(h + 0x04, h + 0x0C, 5);
    // The depth is compared as signed. Until it reaches the limit the depth velocity grows by
    // 0x1000 a frame, so the enemy recedes faster and faster: 16 frames add 0x10000.
    if (i32(ld32(s + kZ)) < i32(kRecedeUntil)) {
        st32(s + kVelocityZ, ld32(s + kVelocityZ) + kRecedeStep);
        return Tail::hit;
    }
    c.run(h + 0x0E, h + 0x1C, 8);
    st8(kPartsDrawMode, c.ctx.r[9]);
    set_word(kAim, 0);
    st8(kRecordZeroFlag, 1);
    // The withdrawal passes -1 where destruction_set_up() passes 0, which tells the two results
    // apart.
    c.call(p_stv::f_0603764A, h + 0x1E, 0xFFFFFFFF);
    // The hit flags are cleared before the climb, which ends through the movement tail and so
    // skips hit handling.
    st8(s + kHitFlags, 0);
    set_state(24);
    return Tail::hit;
}

Tail LargeEnemy::leaving() const {
    constexpr u32 h = handler_at(3836);
    c.call(p_stv::f_06014FFA, h, rec());
    c.run(h + 0x04, h + 0x0C, 5);
    st32(s + kVelocityY, ld32(s + kVelocityY) - kClimbStep);
    // The result -1 ends the climb. The kind is cleared and the stage-end tail runs in place of
    // the shared tails, so the slot is not moved or drawn again this frame.
    if (c.call(p_stv::f_06014634, h + 0x0E, s) == 0xFFFFFFFF) {
        st8(s + kKind, 0);
        return Tail::stage_end;
    }
    return Tail::movement;
}

Tail LargeEnemy::destruction_set_up() const {
    constexpr u32 h = handler_at(3872);
    c.call(p_stv::f_0603764A, h, 0);
    c.run(h + 0x04, h + 0x38, 26);
    st32(kGroupSignals + 8, 0xFFFFFFFF);
    st32(kGroupSignals + 4, 0xFFFFFFFF);
    st32(kGroupSignals, 0xFFFFFFFF);
    st8(kPartsDrawMode, 0);
    // kAngle serves as the wreck's frame counter from here on; wreck() runs at once and takes the
    // first count.
    set_word(kAngle, kWreckFrames);
    set_word(kColour, word(kSavedColour));
    st32(s + kSteps, kWreckBrake);
    st32(s + kStepY, kWreckBrake);
    st32(s + kStepZ, kWreckSink);
    set_state(26);
    return wreck();
}

Tail LargeEnemy::wreck() const {
    constexpr u32 h = handler_at(3930);
    c.run(h, h + 0x08, 5);
    st32(s + kVelocityZ, ld32(s + kVelocityZ) - ld32(s + kStepZ));
    c.call(p_stv::f_0601502E, h + 0x0A, rec());
    c.call(p_stv::f_06014FFA, h + 0x12, rec());
    c.run(h + 0x16, h + 0x1E, 5);
    const u32 v = ld8(s + kFireCountdown);
    st8(s + kFireCountdown, v - 1);
    // The byte is tested before its decrement. The reset below is 0 or 1, so after the first
    // attempt another follows one or two frames later.
    if (v == 0) {
        const u32 f =
            c.call(p_stv::f_0602826E, h + 0x28, rec(), kWreckFragment, kFragmentFirstSlot, kFragmentSlots);
        // Zero means no fragment was made. The set-up and its random draw are skipped, but the
        // countdown is still reset.
        if (f != 0) {
            // One fragment in four becomes a still explosion and one in four a drifting one that
            // keeps its velocity. The other half keep their own handler and are stopped.
            const u32 k = random(h + 0x32) & 3;
            if (k == 0) {
                st32(f + 0x04, kStillExplosion);
                stop(f);
            } else if (k == 1) {
                st32(f + 0x04, kDriftingExplosion);
            } else {
                stop(f);
            }
        }
        st8(s + kFireCountdown, random(h + 0x5C) & 1);
        st8(s + kFireReload, ld8(s + kFireReload) + 1);
    }
    c.run(h + 0x6A, h + 0x72, 5);
    const u32 left = word(kAngle);
    set_word(kAngle, left - 1);
    // Starting from 240, the value 1 is met on the 240th pass unless the count was held at
    // kFadeAt.
    if (i16(left) == 1) {
        st8(s + kKind, 0);
        c.call(p_stv::f_06011B44, h + 0x7A, kEndSound);
        return Tail::stage_end;
    }
    // If the call returns 0, the count is put back from 29 to 30, so the next frame tries again.
    // The wreck therefore cannot end before the fade object has been accepted.
    if (i16(left) == i16(kFadeAt) && c.call(p_stv::f_06005CD8, h + 0x8A, kFadeObject, 0, 7) == 0)
        set_word(kAngle, word(kAngle) + 1);
    return Tail::hit;
}

} // namespace p_arcade_1
