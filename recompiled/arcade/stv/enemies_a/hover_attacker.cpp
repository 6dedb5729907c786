// The hover attacker: it arrives by a depth route or a side route, hovers at
// the depth plane beside the nearer player firing on a timer, makes at most
// one turn or surge toward the player, and leaves by one of three flights
// after its stay. Its phases reach a common frame tail at one of four
// entries (stay timer, depth flag, draw, shadow and hits).
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_stv {

// Runs one enemy object for one frame as a state machine. The entry routine maps the phase byte
// through a table of code offsets to a handler, then gives the handler's Tail value to a shared
// frame end. Set-up picks phase 1 or 2; phase 2 leads into 1, and 1 into the hover in phase 3.
// Phases 4 to 6 return to 3, while 7, 8 and 10 begin the departures that end in release. State
// stays in the object between frames, so a phase written now takes effect on the next call.
Routine r_0602A104{module, 0x0602A104, f_0602A104, 2998};

namespace {
using namespace enemies_a;
constexpr u32 kPhaseBase = 0x0602A14C;
// The entry routine adds a signed table offset to kPhaseBase and looks the sum up here. The
// position found selects the case in run_phase, so this order must match that switch: offset 0x30
// gives 0x0602A17C, position 0, the set-up.
constexpr u32 kPhaseStarts[12] = {0x0602A17C, 0x0602A3DC, 0x0602A4B0, 0x0602A5FC, 0x0602A8B6, 0x0602A902,
                                  0x0602A988, 0x0602A9DC, 0x0602AA32, 0x0602AAF2, 0x0602AB70, 0x0602ACA4};
constexpr u32 kPhases = 12;
constexpr u32 kRelease = 11;
constexpr u32 kFlags = 0x13;
constexpr u32 kStay = 0x7C, kStayOverride = 0x72;
constexpr u32 kEntryMode = 0xB0;
constexpr u32 kManoeuvreDone = 0x0080;
constexpr u32 kLeaveFlag = 0x0100;
constexpr u32 kBankPattern = 25;
constexpr u32 kFrameBytes = 12;

// After None, an entry also runs the ones listed behind it. None is for a frame in which the
// object was set up or released. A handler that has made the depth or draw call itself must return
// a later entry, or that call happens twice.
enum class Tail { None, StayTimer, DepthFlag, Draw, Shadow };

u32 reference() {
    return ld32(kLinkedEntryPointer);
}
i32 reference_depth() {
    return i32(ld32(reference() + 32));
}
// The signed byte counts in 1/128 of a circle; doubling and masking it gives one of 256 word
// entries. For -1 that is entry 254, at byte offset 508.
u32 direction_x(u32 b) {
    return u32(lds16(kDirectionXTable + 2 * ((2 * u32(exts8(b))) & 0xFF)));
}
void set_phase(u32 self, u32 phase) {
    st8(self + object::kPhase, phase);
}
u32 toward_zero(SH2Context& ctx, const Timing& tm, u32 value, u32 step, u32 ret) {
    ctx.r[4] = value;
    ctx.r[5] = 0;
    ctx.r[6] = step;
    polled_call(ctx, tm, f_0602E928, ret);
    return ctx.r[0];
}
void record_call(SH2Context& ctx, const Timing& tm, u32 self, SH2Fn target, u32 arg, u32 ret) {
    ctx.r[4] = self + slot::kRecord;
    ctx.r[5] = arg;
    via(ctx, tm, target, ret);
}
void move_and_decay(SH2Context& ctx, const Timing& tm, u32 self, SH2Fn move, u32 at) {
    via_r4(ctx, tm, move, self, at);
    via_r4(ctx, tm, f_060151AC, self, at + 8);
}
void trail(SH2Context& ctx, const Timing& tm, u32 self, u32 descriptor, u32 ret) {
    ctx.r[4] = self + slot::kRecord;
    ctx.r[5] = descriptor;
    ctx.r[6] = 0x140;
    ctx.r[7] = 64;
    polled_call(ctx, tm, f_0602826E, ret);
}
// Takes the whole part of the 16.16 x velocity as a signed number and adds 16, so that -16 picks
// the first entry. A velocity of -1.5 has the whole part -2 and picks entry 14.
void bank(u32 self) {
    const u32 whole = u32(exts16(ld32(self + slot::kVelocityX) >> 16));
    st16(self + slot::kPattern, ld16(kRearBanking + 2 * (whole + 16)));
}
// On true the phase is already kRelease, and the caller must return Tail::None so that the leaving
// object skips the frame tail; it is freed on the next call.
bool out_of_view(SH2Context& ctx, const Timing& tm, u32 self, u32 ret) {
    ctx.r[4] = self;
    polled_call(ctx, tm, f_0602E23A, ret);
    if (ctx.r[0] == 0) return false;
    set_phase(self, kRelease);
    return true;
}
// The facing script by the side the player is on.
u32 facing_script(u32 self, u32 player) {
    const i32 px = i32(ld32(kPlayerPositions + kPlayerPositionSize * player));
    return i32(ld32(self + slot::kX)) > px ? kRearRightScript : kRearLeftScript;
}

void set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    const u32 word = ld16(self + slot::kWord70);
    diver_set_up(ctx, tm, self, (word & 1) != 0 ? 0x0240 : 0x0200, true, 0x0602A1E0);
    const u32 bits = ld16(self + slot::kWord70);
    const u32 entry = reference();
    // Bit value 4 forces the depth route and outranks bit value 2, which otherwise forces the side
    // route. With neither set, the depth route needs entry mode 1 and an entry depth below -64.0
    // in 16.16.
    const bool deep = (bits & 2) == 0 && ld16(entry + kEntryMode) == 1 && i32(ld32(entry + 32)) < i32(0xFFC00000);
    if (deep || (bits & 4) != 0) {
        set_phase(self, 1);
        const u32 kind = bits >> 8;
        if (kind != 0) {
            st32(self + 0xA0, kHoverPlacement);
            r[4] = self;
            r[5] = kind;
            polled_call(ctx, tm, f_060276A2, 0x0602A27A);
        }
        // The lookup made for bit value 4 may answer 0, and then the linked entry serves instead.
        // The object starts 32.0 below the depth of whichever was found.
        u32 start = 0;
        if ((bits & 4) != 0) start = via_r4(ctx, tm, f_06020940, 8, 0x0602A28E);
        if (start == 0) start = reference();
        st32(self + slot::kZ, ld32(start + 32) + 0xFFE00000);
    } else {
        // The sign of x chooses the side, so 0 would always mean right. An odd random number makes
        // it the smallest negative value; the real x comes from the play limits below.
        if (ld32(self + slot::kX) == 0 && (random_number(ctx, tm, 0x0602A2C2) & 1) != 0)
            st32(self + slot::kX, 0xFFFFFFFF);
        const bool left = i32(ld32(self + slot::kX)) < 0;
        animation_start(ctx, tm, self + slot::kRecord, left ? kRearLeftScript : kRearRightScript,
                        left ? 0x0602A2E4 : 0x0602A2FC);
        st32(self + slot::kX, ld32(left ? kPlayXMin : enemies_bc::kPlayXMax));
        st32(self + slot::kZ, ld32(render_queue::kCameraZ) + 0xFFFF0000);
        set_phase(self, 2);
    }
    project(ctx, tm, self, 0x0602A322);
    diver_fire_set_up(ctx, tm, self, 0x0602A34E);
    // A zero override means 180 frames. The count drops only in phases that return
    // Tail::StayTimer, so the approach does not use it up.
    const u32 stay = ld16(self + kStayOverride);
    st16(self + kStay, stay != 0 ? stay : 180);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
}

Tail depth_approach(SH2Context& ctx, const Timing& tm, u32 self) {
    const u32 z = ld32(self + slot::kZ);
    if (i32(z) < 0x00020000 && i32(z) > -0x00020000) {
        st32(self + slot::kOffsetY, ld32(self + slot::kY) + 0x00100000);
        set_phase(self, 3);
    }
    st32(self + slot::kVelocityX, toward_zero(ctx, tm, ld32(self + slot::kVelocityX), 0x800, 0x0602A40A));
    ctx.r[4] = self + slot::kRecord;
    ctx.r[5] = 0x003E0000;
    ctx.r[6] = kHoverApproachSpeeds;
    polled_call(ctx, tm, f_0602778E, 0x0602A41A);
    move_and_decay(ctx, tm, self, f_060143C8, 0x0602A422);
    const u32 now = ld32(self + slot::kZ);
    // Below the reference depth the object is not drawn and gets just the shadow step. Otherwise
    // the depth and draw calls are made right here, which is why both paths enter the tail at
    // Shadow.
    if (reference_depth() > i32(now)) return Tail::Shadow;
    via_r4(ctx, tm, f_0602770A, self + slot::kRecord, 0x0602A452);
    ctx.r[4] = self + slot::kRecord;
    polled_call(ctx, tm, f_0600E352, 0x0602A45A);
    // Trails only within 16.0 above the reference: with the reference at -40.0, a depth of -30.0
    // gives -46.0 and trails, while -20.0 gives -36.0 and does not.
    if (reference_depth() > i32(now + 0xFFF00000)) trail(ctx, tm, self, kDiverFragment, 0x0602A47A);
    return Tail::Shadow;
}

Tail side_entry(SH2Context& ctx, const Timing& tm, u32 self) {
    const u32 record = self + slot::kRecord;
    const i32 z = i32(ld32(self + slot::kZ));
    // Holding the bank pattern stops the script, and with it the change to phase 1, while the
    // depth is above 96.0, or above 120.0 if the entry mode is 0. At 100.0, mode 0 lets the script
    // run on.
    const bool held = ld16(self + slot::kPattern) == kBankPattern && z > 0x00600000 &&
                      (ld16(reference() + kEntryMode) != 0 || z > 0x00780000);
    if (!held && i32(animation_step(ctx, tm, record, 0x0602A4EE)) < 0) set_phase(self, 1);
    const u32 i = (2 * u32(exts8(ld8(self + kFlags)))) & 0xFF;
    const u32 sx = u32(lds16(kDirectionXTable + 2 * i));
    const u32 sy = u32(lds16(kDirectionYTable + 2 * i));
    st32(self + slot::kVelocityX, ld32(self + slot::kVelocityX) + sx * 32);
    st32(self + slot::kVelocityY, sy * 2);
    st32(self + slot::kVelocityZ, ld32(self + slot::kVelocityZ) + sy * 32);
    record_call(ctx, tm, self, f_0602E540, 0x00040000, 0x0602A546);
    move_and_decay(ctx, tm, self, f_060143C8, 0x0602A54E);
    const u32 now = ld32(self + slot::kZ);
    const u32 entry = reference();
    if (reference_depth() <= i32(now)) {
        via_r4(ctx, tm, f_0602770A, record, 0x0602A57A);
        // Draw rather than DepthFlag, because f_0602770A has just been called for this frame.
        return Tail::Draw;
    }
    if (reference_depth() > i32(now + 0x00100000)) return Tail::Shadow;
    if (ld16(entry + kEntryMode) == 1) {
        trail(ctx, tm, self, kDiverFragment, 0x0602A5A6);
    } else {
        trail(ctx, tm, self, kRearFragment, 0x0602A5C2);
        const u32 child = ctx.r[0];
        // This is r0 as the trail call left it, so nothing that changes r0 may come between; 0
        // means no child to adjust.
        if (child != 0) {
            st16(child + slot::kHeading, 0x8000);
            st16(child + slot::kSpeed, 0x0300);
            st16(child + slot::kWord70, 0x0100);
        }
    }
    return Tail::Shadow;
}

void depart(SH2Context& ctx, const Timing& tm, u32 self, u32 player) {
    // With evenly spread random bits, mode 1 sends half the departures to phase 7, a quarter to
    // the climb and a quarter to the turn. Other modes draw no random number, so reordering the
    // tests would change the random sequence.
    if (ld16(reference() + kEntryMode) == 1 && (random_number(ctx, tm, 0x0602A78A) & 1) != 0) {
        if ((random_number(ctx, tm, 0x0602A79A) & 2) != 0) {
            st32(self + slot::kVelocityY, 0xFFFC0000);
            via_r4(ctx, tm, f_06031B6C, self + slot::kRecord, 0x0602A7B2);
            st16(self + slot::kSpeed, 0x0400);
            st16(self + slot::kPitch, 0);
            animation_start(ctx, tm, self + slot::kRecord, kHoverClimbScript, 0x0602A7CA);
            set_phase(self, 10);
        } else {
            animation_start(ctx, tm, self + slot::kRecord, facing_script(self, player), 0x0602A7F2);
            set_phase(self, 8);
        }
        return;
    }
    const i32 lo = i32(ld32(kPlayXMin)), hi = i32(ld32(enemies_bc::kPlayXMax));
    // Limits of -100.0 and 60.0 give a midpoint of -20.0. An object at or left of it gets the goal
    // -512.0, others 512.0, so the goal lies on its own side.
    const i32 mid = i32(u32(lo) + u32((i32(u32(hi) - u32(lo))) / 2));
    st32(self + slot::kOffsetX, mid >= i32(ld32(self + slot::kX)) ? 0xFE000000 : 0x02000000);
    st32(self + slot::kOffsetY, 0x02000000);
    st32(self + slot::kOffsetZ, 0x02000000);
    set_phase(self, 7);
}

Tail hover(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    const u32 record = self + slot::kRecord;
    r[4] = record;
    polled_call(ctx, tm, f_0602E804, 0x0602A60A);
    const u32 player = r[0];
    r[4] = record;
    polled_call(ctx, tm, f_0602E5F8, 0x0602A616);
    r[4] = u32(-128);
    r[5] = 8;
    r[6] = r[0];
    polled_call(ctx, tm, f_0602DEFC, 0x0602A626);
    // The done flag is set when a turn or surge finishes and keeps another from starting, whatever
    // the check answers.
    if (r[0] != 0 && (ld16(self + slot::kWord70) & kManoeuvreDone) == 0) {
        const i32 vy = i32(ld32(self + slot::kVelocityY));
        // A y velocity strictly between -2.0 and -1.0 picks the surge: -1.5 does, while -1.0 and 0
        // pick the turn.
        if (vy > i32(0xFFFE0000) && vy < i32(0xFFFF0000)) {
            via_r4(ctx, tm, f_06031B6C, record, 0x0602A65A);
            st16(self + slot::kSpeed, ld16(self + slot::kSpeed) + 0x0280);
            st16(self + slot::kPitch, 0);
            animation_start(ctx, tm, record, kHoverSurgeScript, 0x0602A676);
            set_phase(self, 5);
        } else {
            animation_start(ctx, tm, record, facing_script(self, player), 0x0602A69A);
            set_phase(self, 4);
        }
    }
    const u32 x = ld32(self + slot::kX);
    const i32 dx = i32(ld32(kPlayerPositions + kPlayerPositionSize * player) - x);
    const u32 h = u32(dx / 2);
    // The goal is halfway to the player, shifted 32.0 away from them. From x 0, a player at 100.0
    // gives 18.0, one at 40.0 gives -12.0, and one at 64.0 gives 0, the object's own x. With dx 0
    // the shift is toward higher x.
    st32(self + slot::kOffsetX, x + h + (dx > 0 ? 0xFFE00000 : 0x00200000));
    record_call(ctx, tm, self, f_06031BEE, 0x800, 0x0602A6E2);
    record_call(ctx, tm, self, f_06031C10, 0x800, 0x0602A6EE);
    record_call(ctx, tm, self, f_0602E540, 0x00030000, 0x0602A6FA);
    st32(self + slot::kVelocityZ, 0);
    move_and_decay(ctx, tm, self, f_06014428, 0x0602A706);
    bank(self);
    // The stay is tested before the tail counts it down, so a stay of 1 still fires now and
    // departs on the next hover frame. A stay that ends in another phase waits for the return to
    // 3. The phase depart writes replaces a turn or surge chosen above.
    if (ld16(self + kStay) != 0 && (ld16(kGameFlags) & kLeaveFlag) == 0)
        diver_fire(ctx, tm, self, 0x0602A73A, kHoverPoseScript);
    else
        depart(ctx, tm, self, player);
    return Tail::StayTimer;
}

Tail turn(SH2Context& ctx, const Timing& tm, u32 self) {
    if (i32(animation_step(ctx, tm, self + slot::kRecord, 0x0602A8BE)) < 0) {
        st16(self + slot::kWord70, ld16(self + slot::kWord70) | kManoeuvreDone);
        set_phase(self, 3);
    }
    st32(self + slot::kVelocityX, ld32(self + slot::kVelocityX) + direction_x(ld8(self + kFlags)) * 32);
    st32(self + slot::kVelocityY, ld32(self + slot::kVelocityY) + 0x400);
    move_and_decay(ctx, tm, self, f_06014428, 0x0602A8EE);
    return Tail::StayTimer;
}

Tail surge(SH2Context& ctx, const Timing& tm, u32 self) {
    if (i32(animation_step(ctx, tm, self + slot::kRecord, 0x0602A90A)) < 0) {
        st16(self + slot::kWord70, ld16(self + slot::kWord70) | kManoeuvreDone);
        // Takes back the 0x0280 that hover added when it started the surge; the two amounts must
        // stay equal or the speed drifts.
        st16(self + slot::kSpeed, ld16(self + slot::kSpeed) - 0x0280);
        set_phase(self, 3);
    }
    // Uses the same unit as direction_x: 64 becomes 0x8000, half a circle, and -1 is stored as
    // 0xFE00.
    st16(self + slot::kPitch, u32(exts8(ld8(self + kFlags))) << 9);
    via_r4(ctx, tm, f_06031718, self + slot::kRecord, 0x0602A94A);
    st32(self + slot::kY, ld32(self + slot::kY) + 0x00028000);
    move_and_decay(ctx, tm, self, f_060143C8, 0x0602A966);
    return Tail::StayTimer;
}

Tail pose(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    const u32 step = animation_step(ctx, tm, self + slot::kRecord, 0x0602A990);
    if (i32(step) < 0) {
        set_phase(self, 3);
    } else if (step != 0 && (step & 31) != 0) {
        // Reached only when one of the low five bits is set: a step of 33 fires, 32 does not.
        r[4] = self + slot::kRecord;
        r[5] = kHoverShots;
        r[6] = 0x100;
        r[7] = 0xFFFF8040;
        polled_call(ctx, tm, f_0602EB30, 0x0602A9B2);
    }
    st32(self + slot::kVelocityX, toward_zero(ctx, tm, ld32(self + slot::kVelocityX), 0x200, 0x0602A9C0));
    record_call(ctx, tm, self, f_06031C10, 0x400, 0x0602A9CA);
    move_and_decay(ctx, tm, self, f_06014428, 0x0602A9D2);
    return Tail::StayTimer;
}

Tail exit_flight(SH2Context& ctx, const Timing& tm, u32 self) {
    record_call(ctx, tm, self, f_06031BEE, 0x800, 0x0602A9E6);
    record_call(ctx, tm, self, f_06031C10, 0x800, 0x0602A9F2);
    record_call(ctx, tm, self, f_06031C36, 0x800, 0x0602A9FE);
    record_call(ctx, tm, self, f_0602E540, 0x00040000, 0x0602AA0A);
    move_and_decay(ctx, tm, self, f_060143C8, 0x0602AA12);
    if (out_of_view(ctx, tm, self, 0x0602AA22)) return Tail::None;
    bank(self);
    return Tail::DepthFlag;
}

Tail turn_away(SH2Context& ctx, const Timing& tm, u32 self) {
    animation_step(ctx, tm, self + slot::kRecord, 0x0602AA3A);
    st32(self + slot::kVelocityX, ld32(self + slot::kVelocityX) + direction_x(ld8(self + kFlags)) * 32);
    st32(self + slot::kVelocityY, toward_zero(ctx, tm, ld32(self + slot::kVelocityY), 0x400, 0x0602AA6A));
    move_and_decay(ctx, tm, self, f_06014428, 0x0602AA76);
    if (out_of_view(ctx, tm, self, 0x0602AA8A)) return Tail::None;
    if (ld16(self + slot::kPattern) == kBankPattern) {
        st32(self + slot::kVelocityY, ld32(self + slot::kVelocityY) - 0x00040000);
        via_r4(ctx, tm, f_06031B6C, self + slot::kRecord, 0x0602AAB6);
        animation_start(ctx, tm, self + slot::kRecord, kHoverPitchedScript, 0x0602AAC2);
        // Moves phase 8 on to 9, so these two flights must keep neighbouring numbers.
        next_phase(self);
    }
    return Tail::DepthFlag;
}

// Phases 9 (with the speed ramp, y += 4.0) and 10 (y += 2.0).
Tail pitched_flight(SH2Context& ctx, const Timing& tm, u32 self, bool ramp, u32 at) {
    u32* r = ctx.r;
    animation_step(ctx, tm, self + slot::kRecord, at + 0x08);
    // Phase 9 arrives with whatever speed the object had, so it is ramped toward 0x0400; phase 10
    // starts with 0x0400 already stored by depart.
    if (ramp) {
        r[4] = u32(lds16(self + slot::kSpeed));
        r[5] = 0x400;
        r[6] = 16;
        polled_call(ctx, tm, f_0602E8B2, at + 0x18);
        st16(self + slot::kSpeed, r[0]);
    }
    st16(self + slot::kPitch, u32(exts8(ld8(self + kFlags))) << 9);
    via_r4(ctx, tm, f_06031718, self + slot::kRecord, at + 0x30);
    st32(self + slot::kY, ld32(self + slot::kY) + (ramp ? 0x00040000 : 0x00020000));
    move_and_decay(ctx, tm, self, f_060143C8, at + 0x44);
    if (out_of_view(ctx, tm, self, at + 0x58)) return Tail::None;
    const u32 z = ld32(self + slot::kZ);
    if (reference_depth() > i32(z)) {
        set_phase(self, kRelease);
        return Tail::None;
    }
    if (reference_depth() > i32(z + 0xFFF00000)) trail(ctx, tm, self, kDiverFragment, at + 0x7A);
    return Tail::DepthFlag;
}

void frame_tail(SH2Context& ctx, const Timing& tm, u32 self, u32 hit_copy, Tail from) {
    u32* r = ctx.r;
    const u32 record = self + slot::kRecord;
    switch (from) {
    case Tail::None:
        return;
    case Tail::StayTimer: {
        const u32 stay = ld16(self + kStay);
        // Stops at 0; without the test the 16-bit count would wrap to 65535 and the stay would
        // begin again.
        if (stay != 0) st16(self + kStay, stay - 1);
        [[fallthrough]];
    }
    case Tail::DepthFlag:
        via_r4(ctx, tm, f_0602770A, record, 0x0602AC16);
        [[fallthrough]];
    case Tail::Draw:
        r[4] = record;
        polled_call(ctx, tm, f_0600E352, 0x0602AC1E);
        [[fallthrough]];
    case Tail::Shadow:
        r[4] = self;
        polled_call(ctx, tm, f_0602DE2C, 0x0602AC26);
        diver_frame_end(ctx, tm, self, hit_copy, 0x0602AC3A);
        return;
    }
}

Tail run_phase(SH2Context& ctx, const Timing& tm, u32 self, u32 which) {
    switch (which) {
    case 0:
        set_up(ctx, tm, self);
        return Tail::None;
    case 1: return depth_approach(ctx, tm, self);
    case 2: return side_entry(ctx, tm, self);
    case 3: return hover(ctx, tm, self);
    case 4: return turn(ctx, tm, self);
    case 5: return surge(ctx, tm, self);
    case 6: return pose(ctx, tm, self);
    case 7: return exit_flight(ctx, tm, self);
    case 8: return turn_away(ctx, tm, self);
    case 9: return pitched_flight(ctx, tm, self, true, 0x0602AAF2);
    case 10: return pitched_flight(ctx, tm, self, false, 0x0602AB70);
    default:
        free_object(self);
        return Tail::None;
    }
}
} // namespace

void f_0602A104(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602A104);
    u32* r = ctx.r;
    const u32 self = r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 hit_copy = r[15] + 4;
    st32(hit_copy, ld32(kHoverHitRecord));
    st32(hit_copy + 4, ld32(kHoverHitRecord + 4));
    const u32 phase = ld8(self + object::kPhase);
    if (phase < kPhases) {
        const u32 target = kPhaseBase + u32(lds16(kHoverPhaseTable + 2 * phase));
        u32 which = 0;
        while (which < kPhases && kPhaseStarts[which] != target)
            which++;
        if (which == kPhases) {
            // An address not listed in kPhaseStarts is jumped to directly. The frame and saved
            // registers are still on the stack, so the code reached there has to unwind them.
            jump_via(ctx, target);
            return;
        }
        frame_tail(ctx, tm, self, hit_copy, run_phase(ctx, tm, self, which));
    }
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
