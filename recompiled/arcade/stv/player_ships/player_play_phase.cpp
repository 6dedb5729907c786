// The play phase: the move from the lever, the attitude (bank, rolls, the
// attached parts), the weapons, bomb and hit intake, and on a fatal hit the
// turn into the destruction; then the destruction phase itself.
#include "recompiled/arcade/stv/player_ships/player_handler.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv::ships::handler {
namespace {
// Bits of the slot's kFlags. The masks used with flags_and are their complements: 0xCFFF drops
// kPartsOut and kPartsReady together, 0xEFFF kPartsOut alone, 0xDFFF kPartsReady alone.
constexpr u32 kMustClose = 0x0800, kPartsOut = 0x1000, kPartsReady = 0x2000, kOpenRequest = 0x4000;
constexpr u32 kWeaponSwitchBit = 0x0004;
constexpr i32 kRollFrames = 45;
constexpr u32 kEveryHitFatal = 12;
constexpr u32 kProtectingShipBits = 0xC000;
constexpr u32 kNoFatalHits = 0x20;
constexpr u32 kWreckItem = 21;
constexpr u32 kDestructionSound = 0x801B;
constexpr u32 kLossFlags[2] = {0x08, 0x10};

void flags_or(u32 s, u32 bits) {
    st16(s + field::kFlags, ld16(s + field::kFlags) | bits);
}
void flags_and(u32 s, u32 mask) {
    st16(s + field::kFlags, ld16(s + field::kFlags) & mask);
}
void pattern_pick(SH2Context& ctx, const Timing& tm, u32 ret) {
    st16(ctx.r[14] + slot::kPattern, on_slot(ctx, tm, f_0601A4D6, ret) & 0xFF);
}

// Attitude 0. A bank step result of -1 starts the mirrored roll (attitude 2) and 1 the plain one
// (attitude 1), both with the frame counter at 0. Otherwise the bank index is the signed high byte
// of the bank, so 0x0300 gives 3 and 0xFF00 gives -1.
void level_flight(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    r[5] = ld32(s + slot::kVelocityX);
    const u32 roll = exts8(on_slot(ctx, tm, f_0601A3A2, 0x06019D02));
    if (roll == 0xFFFFFFFF) {
        st16(s + field::kPartsFrame, 0);
        st16(s + field::kAttitude, 2);
    } else if (roll == 1) {
        st16(s + field::kPartsFrame, 0);
        st16(s + field::kAttitude, 1);
    } else {
        st16(s + slot::kBankIndex, u32(i32(lds16(s + slot::kBank)) >> 8));
    }
    pattern_pick(ctx, tm, 0x06019D3A);
    // The parts open only with the bank index at 0 and a request pending.
    if (ld16(s + slot::kBankIndex) != 0 || (ld16(s + field::kFlags) & kOpenRequest) == 0) return;
    flags_and(s, 0xCFFF);
    on_slot(ctx, tm, f_0601C430, 0x06019D5C);
    // play_phase calls f_0601C430 again right after the attitude step, so the switch press is
    // taken out in between and later readers of the word this frame no longer see it.
    st16(kPressedButtons, ld16(kPressedButtons) & ~kWeaponSwitchBit);
    flags_or(s, kPartsOut);
    st16(s + field::kAttitude, 4);
    st16(s + field::kPartsFrame, 0);
}

// Attitudes 1 and 2. The counter is raised before use, so a roll begun at 0 reads table entries 1
// to 44 and ends on frame 45, back in attitude 0 with bank and counter cleared. The mirrored roll
// takes the angle from 64: an angle of 16 becomes 48.
void roll(SH2Context& ctx, const Timing& tm, bool mirrored) {
    const u32 s = ctx.r[14];
    const u32 frame = lds16(s + field::kPartsFrame) + 1;
    st16(s + field::kPartsFrame, frame);
    if (i32(lds16(s + field::kPartsFrame)) >= kRollFrames) {
        st16(s + field::kAttitude, 0);
        st16(s + slot::kBank, 0);
        st16(s + slot::kBankIndex, 0);
        st16(s + field::kPartsFrame, 0);
    } else {
        const u32 angle = ld8(control::kRollAngles + ld16(s + field::kPartsFrame));
        st16(s + slot::kBankIndex, mirrored ? 64 - angle : angle);
    }
    pattern_pick(ctx, tm, 0x06019DB6);
}

void attitude(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    branch_poll(ctx, tm);
    switch (lds16(s + field::kAttitude)) {
    case 0:
        return level_flight(ctx, tm);
    case 1:
        return roll(ctx, tm, false);
    case 2:
        return roll(ctx, tm, true);
    case 3:
        // Closing runs the counter back down from where attitude 4 left it. If f_0601A534 leaves
        // the counter alone, a count of 2 goes to 1, then 0, and the third frame returns to
        // attitude 0.
        if (ld16(s + field::kPartsFrame) == 0) {
            st16(s + field::kAttitude, 0);
            flags_and(s, 0xEFFF);
        } else {
            st16(s + field::kPartsFrame, ld16(s + field::kPartsFrame) - 1);
        }
        on_slot(ctx, tm, f_0601A534, 0x06019E2A);
        return;
    case 4:
        // Tested before the parts are stepped, so the frame that turns to closing neither moves
        // the parts nor counts.
        if (ld16(s + field::kFlags) & kMustClose) {
            st16(s + field::kAttitude, 3);
            return;
        }
        // Only the low byte counts: 0xFFFF extends to a nonzero value and sets kPartsReady, 0
        // clears it. The bit is thus renewed on every frame spent here.
        if (exts8(on_slot(ctx, tm, f_0601A534, 0x06019E4E)) != 0)
            flags_or(s, kPartsReady);
        else
            flags_and(s, 0xDFFF);
        st16(s + field::kPartsFrame, ld16(s + field::kPartsFrame) + 1);
        return;
    default:
        return;
    }
}

// The order matters: mode kEveryHitFatal is tested first and overrides all the exemptions below
// it. In other modes a single exemption is enough to spare the ship.
bool hit_is_fatal() {
    if (ld8(kModeByte) == kEveryHitFatal) return true;
    if (ld32(kCameraMode) >= 3) return false;
    if (ld32(kTestSetting) != 0) return false;
    if (ld16(player::kShipWord) & kProtectingShipBits) return false;
    if (ld16(kGameFlags) & kNoFatalHits) return false;
    return true;
}

// Turns the slot over to destroyed_phase, which takes over on the next frame through the phase
// byte. The destruction frame must be zeroed here because that phase uses it as its table index,
// and the animation record is started before its first step.
void destruction_starts(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    const u32 p = player();
    st32(s + slot::kPatternData, ld32(kPlayerPatternData + 4 * p));
    st16(s + slot::kDrawFlags, 0x80);
    st16(s + slot::kColour, 160);
    r[4] = s + slot::kRecord;
    r[5] = control::kDestructionScript;
    polled_call(ctx, tm, f_060141CC, 0x06019EF0);
    direct_on(ctx, tm, f_0601417A, s + slot::kRecord, 0x06019EF8);
    r[4] = s;
    r[5] = kWreckItem;
    r[6] = ld16(kPlayerItems + 2 * player());
    polled_call(ctx, tm, f_060154D6, 0x06019F0C);
    r[4] = player();
    direct(ctx, tm, f_06017684, 0x06019F14);
    on_slot(ctx, tm, f_06017BD4, 0x06019F1A);
    st16(s + field::kDestructionFrame, 0);
    st8(s + field::kPhase, kDestroyedPhase);
    st8(s + object::kKind, kDestroyedKind);
    st8(kBonusCounters, 0);
    r[4] = kDestructionSound;
    direct(ctx, tm, f_06011B44, 0x06019F40);
}
} // namespace

// The order carries the data: the lever sets the velocity, the move uses it, and the attitude step
// then banks by the same velocity. Hit intake comes last, and anything but -1 from it, or a hit
// that is not fatal, ends in the normal tail. The frame that starts the destruction skips the
// tail.
Next play_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    r[5] = lds16(kHeldButtons);
    on_slot(ctx, tm, f_0601A668, 0x06019CDC);
    on_slot(ctx, tm, f_0601A9B2, 0x06019CE0);
    on_slot(ctx, tm, f_060151AC, 0x06019CE6);
    attitude(ctx, tm);
    on_slot(ctx, tm, f_0601C430, 0x06019E86);
    on_slot(ctx, tm, f_0601B070, 0x06019E8E);
    on_slot(ctx, tm, f_060167D8, 0x06019E96);
    on_slot(ctx, tm, f_060169AC, 0x06019E9E);
    on_slot(ctx, tm, f_0601870C, 0x06019EA6);
    if (on_slot(ctx, tm, f_0601AF42, 0x06019EBA) != 0xFFFFFFFF) return Next::tail;
    branch_poll(ctx, tm);
    if (!hit_is_fatal()) return Next::tail;
    destruction_starts(ctx, tm);
    return Next::exit;
}

Next destroyed_phase(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    direct_on(ctx, tm, f_0601417A, s + slot::kRecord, 0x0601A2C8);
    // One table word is used per frame, read at the index from before the increment, and a zero
    // word ends the sequence. Words of 5, 4, 0 would give two drawn frames and finish on the
    // third.
    const u32 n = lds16(s + field::kDestructionFrame);
    st16(s + field::kDestructionFrame, n + 1);
    st16(s + field::kDestructionValue, ld16(control::kDestructionFrames + 2 * n));
    if (ld16(s + field::kDestructionValue) != 0) {
        on_slot(ctx, tm, f_060155A8, 0x0601A2E6);
        r[4] = s + slot::kRecord;
        direct(ctx, tm, f_0600ECAA, 0x0601A2EE);
        return Next::exit;
    }
    direct(ctx, tm, f_06011E0A, 0x0601A2F6);
    const u32 p = player();
    if (ld8(kLives + p) != 0) {
        on_slot(ctx, tm, f_060158D8, 0x0601A308);
    } else {
        // With no lives left the ship bursts three times instead of once. The return addresses lie
        // 6 bytes apart, 0x0601A318, 0x0601A31E and 0x0601A324, so each call keeps its own.
        for (u32 k = 0; k < 3; k++)
            on_slot(ctx, tm, f_060158D8, 0x0601A318 + 6 * k);
        st8(kPresence + player(), 0);
        r[4] = player();
        direct(ctx, tm, f_060053E8, 0x0601A33A);
    }
    // The loss bit is set whether or not lives remain: 0x08 for player 0, 0x10 for player 1. Kind
    // 0 then frees the slot, so it must come after the last call that works on it.
    st16(kGameFlags, ld16(kGameFlags) | kLossFlags[player() & 1]);
    st8(s + object::kKind, 0);
    return Next::exit;
}

} // namespace p_stv::ships::handler
