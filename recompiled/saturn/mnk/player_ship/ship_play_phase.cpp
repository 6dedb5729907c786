// The ship in play: movement, the manoeuvre state (bank, rolls, weapon pose),
// the weapons and the hit check, and on an unprotected hit the dying ship's
// set-up, which leaves without the frame tail.
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk::ship_handler {

namespace {
// Runs one frame of a ship under the player's control. play_phase makes the movement calls, hands
// the manoeuvre state to one of four helpers, then makes the weapon calls, the last of which
// reports a hit in r[0]. The helpers keep their progress in the slot's kManoeuvre and kCounter, so
// a state set in one frame is acted on in the next. A hit that protected_ship does not excuse goes
// to death, which switches the object to the destruction phase.
constexpr i32 kRollFrames = 44;
constexpr u32 kQuarterTurn = 0x40;
constexpr u32 kModeLockMask = 0x0200;
constexpr u32 kLockModeButtonWord = 4;
constexpr u32 kProtectedShip = 0xC000;
constexpr u32 kProtectedPlayer = 0x0020;
constexpr u32 kFollowingCamera = 3;
constexpr u32 kDeathItem = 0x15;
constexpr u32 kDeathSound = 0x801B;
constexpr u32 kDyingDrawFlags = 0x0080;
constexpr u32 kDyingColour = 0x00A0;

enum Manoeuvre : u32 { kFlight = 0, kRollFirst = 1, kRollSecond = 2, kPoseEnding = 3, kPose = 4 };

// Stores the low byte of the helper's result as the pattern. Callers set the bank index first, so
// the helper runs with this frame's value in the slot.
void pattern(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601CAC2, ret);
    block(ctx, tm, 3);
    st16(ctx.r[14] + ship_slot::kPattern, ctx.r[0] & 0xFF);
}

void normal_flight(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 3);
    r[5] = ld32(s + ship_slot::kVx);
    call_slot(ctx, tm, f_0601C992, 0x0601C2D2);
    block(ctx, tm, 6);
    // The result is a signed byte: 0xFF becomes -1 and starts the second roll, while 1 starts the
    // first.
    const i32 roll = i32(exts8(r[0]));
    if (roll == -1 || roll == 1) {
        block(ctx, tm, 4);
        st16(s + ship_slot::kCounter, 0);
        // The state for this frame has already been dispatched, so roll first runs next frame, and
        // the zeroed counter makes that its frame 1.
        st16(s + ship_slot::kManoeuvre, roll == 1 ? kRollFirst : kRollSecond);
    } else {
        block(ctx, tm, 4);
        // The high byte of the bank, with its sign kept: 0x0300 gives 3 and 0xFE00 gives -2.
        st16(s + ship_slot::kBankIndex, u32(i32(lds16(s + ship_slot::kBank)) >> 8));
    }
    pattern(ctx, tm, 0x0601C302);
    block(ctx, tm, 8);
    // A pose starts only from a level ship; while the bank index is nonzero the request bits stay
    // set and are tested again next frame.
    if (ld16(s + ship_slot::kBankIndex) != 0 || (ld16(s + ship_slot::kWeaponFlags) & kPoseRequest) == 0)
        return;
    // The weapon pose begins.
    block(ctx, tm, 4);
    st16(s + ship_slot::kWeaponFlags, ld16(s + ship_slot::kWeaponFlags) & 0xCFFF);
    // This helper runs a second time this frame, in step 3 of play_phase. The pressed buttons are
    // masked in between, so the second call sees a different button word.
    call_slot(ctx, tm, f_0601F4B2, 0x0601C322);
    block(ctx, tm, 10);
    if (ld8(kModeByte) == kDemonstrationMode) {
        st16(kPressedButtons, ld16(kPressedButtons) & kModeLockMask);
    } else {
        block(ctx, tm, 6);
        const u32 settings = kControlSettings + exts8(kControlRecordSize * player());
        st16(kPressedButtons, ld16(kPressedButtons) & ~ld16(settings + kLockModeButtonWord));
    }
    block(ctx, tm, 8);
    st16(s + ship_slot::kWeaponFlags, ld16(s + ship_slot::kWeaponFlags) | kPoseActive);
    st16(s + ship_slot::kManoeuvre, kPose);
    st16(s + ship_slot::kCounter, 0);
}

void roll(SH2Context& ctx, const Timing& tm, u32 state) {
    const u32 s = ctx.r[14];
    block(ctx, tm, 8);
    st16(s + ship_slot::kCounter, ld16(s + ship_slot::kCounter) + 1);
    const i32 frame = i32(lds16(s + ship_slot::kCounter));
    // Frames 1 to 44 read the bank table. Frame 45 clears the state, bank, index and counter
    // together, so normal flight resumes level.
    if (frame > kRollFrames) {
        block(ctx, tm, 6);
        st16(s + ship_slot::kManoeuvre, 0);
        st16(s + ship_slot::kBank, 0);
        st16(s + ship_slot::kBankIndex, 0);
        st16(s + ship_slot::kCounter, 0);
    } else {
        block(ctx, tm, 6);
        const u32 bank = ld8(kRollBanks + u32(frame));
        // The second roll mirrors the first within a quarter turn: a table bank of 0x10 becomes
        // 0x40 - 0x10 = 0x30.
        st16(s + ship_slot::kBankIndex, state == kRollSecond ? kQuarterTurn - bank : bank);
    }
    pattern(ctx, tm, 0x0601C3A0);
}

// The counter measures how long the pose has been held, and pose_ending counts the same value back
// down.
void pose(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    block(ctx, tm, 5);
    if (ld16(s + ship_slot::kWeaponFlags) & kPoseEnd) {
        // Leaves the counter as it is, because pose_ending needs it as its length.
        block(ctx, tm, 2);
        st16(s + ship_slot::kManoeuvre, kPoseEnding);
        return;
    }
    call_slot(ctx, tm, f_0601CB20, 0x0601C3CA);
    block(ctx, tm, 8);
    const u32 flags = ld16(s + ship_slot::kWeaponFlags);
    st16(s + ship_slot::kWeaponFlags, exts8(ctx.r[0]) != 0 ? flags | kPoseReady : flags & ~kPoseReady);
    st16(s + ship_slot::kCounter, ld16(s + ship_slot::kCounter) + 1);
}

void pose_ending(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    block(ctx, tm, 5);
    // A pose that counted to 10 takes ten calls to come down to 0, and the eleventh returns to
    // flight and clears bit 0x1000 of the weapon flags.
    if (ld16(s + ship_slot::kCounter) == 0) {
        block(ctx, tm, 6);
        st16(s + ship_slot::kManoeuvre, kFlight);
        st16(s + ship_slot::kWeaponFlags, ld16(s + ship_slot::kWeaponFlags) & 0xEFFF);
    } else {
        block(ctx, tm, 3);
        st16(s + ship_slot::kCounter, ld16(s + ship_slot::kCounter) - 1);
    }
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601CB20, 0x0601C41A);
}

// Outside the demonstration play a hit spares the ship while the camera
// follows a linked object, with the no-loss option, or by the protection bits.
bool protected_ship() {
    if (ld8(kModeByte) == kDemonstrationMode) return false;
    return ld32(kCameraMode) >= kFollowingCamera || ld32(kNoLossOption) != 0 ||
           (ld16(kShipWord) & kProtectedShip) != 0 || (ld16(kPlayerFlags) & kProtectedPlayer) != 0;
}

// Turns the ship object into its own explosion, in the same slot. The drawing and character tables
// are indexed by player, with 4-byte and 2-byte entries.
void death(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 12);
    st32(s + kPatternTable, ld32(kExplosionDrawing + 4 * player()));
    st16(s + ship_slot::kDrawFlags, kDyingDrawFlags);
    st16(s + ship_slot::kColour, kDyingColour);
    r[4] = s + ship_slot::kRecord;
    r[5] = kDeathScript;
    polled_call(ctx, tm, f_0601617C, 0x0601C4C6);
    block(ctx, tm, 2);
    r[4] = s + ship_slot::kRecord;
    polled_call(ctx, tm, f_0601612A, 0x0601C4CE);
    block(ctx, tm, 6);
    r[5] = kDeathItem;
    r[6] = lds16(kExplosionCharacter + 2 * player());
    call_slot(ctx, tm, f_0601755E, 0x0601C4E0);
    block(ctx, tm, 2);
    r[4] = player();
    polled_call(ctx, tm, f_06019A34, 0x0601C4EA);
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_06019FB2, 0x0601C4F2);
    block(ctx, tm, 12);
    st16(s + ship_slot::kBoost, 0);
    // The handler reads the phase byte afresh at each call, so destruction_phase takes over at the
    // next one.
    st8(s + slot::kPhase, kDestructionPhase);
    st8(s + slot::kKind, kDyingShip);
    st8(kWeaponBonusChain, 0);
    r[4] = kDeathSound;
    polled_call(ctx, tm, f_060120EC, 0x0601C514);
}
} // namespace

Next play_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    // 1. Movement.
    block(ctx, tm, 2);
    r[5] = lds16(kPadButtonWord);
    call_slot(ctx, tm, f_0601CC54, 0x0601C2A2);
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601D462, 0x0601C2A8);
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601715C, 0x0601C2AE);

    // 2. The manoeuvre state.
    block(ctx, tm, 6);
    // Read once, before the helpers run; a helper that changes the field does not cause a second
    // dispatch this frame.
    const u32 state = lds16(s + ship_slot::kManoeuvre);
    switch (state) {
    case kFlight:
        normal_flight(ctx, tm);
        break;
    case kRollFirst:
    case kRollSecond:
        roll(ctx, tm, state);
        break;
    case kPose:
        pose(ctx, tm);
        break;
    case kPoseEnding:
        pose_ending(ctx, tm);
        break;
    default:
        break;
    }

    // 3. Weapons and the hit check.
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601F4B2, 0x0601C424);
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601DB38, 0x0601C42A);
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_06018ACC, 0x0601C430);
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_06018D48, 0x0601C436);
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601AB2A, 0x0601C43C);
    block(ctx, tm, 1);
    call_slot(ctx, tm, f_0601D9F2, 0x0601C442);

    // 4-5. An unprotected hit kills the ship.
    block(ctx, tm, 4);
    // The value comes from the f_0601D9F2 call just above, so that has to stay the last call
    // before this test. Results other than -1 count as no hit.
    if (r[0] != 0xFFFFFFFF) return Next::tail;
    block(ctx, tm, 16);
    if (protected_ship()) return Next::tail;
    death(ctx, tm);
    // Skipping the frame tail matters: it would put the normal or blink colour over the dying
    // colour that death has just stored.
    return Next::exit;
}

} // namespace p_mnk::ship_handler
