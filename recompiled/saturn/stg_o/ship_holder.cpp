// The stage 3 holder of a player's ship: it rides the NBG0 plane and carries
// the ship on its arm, a second drawable record. Once the plane has stopped
// it hums, waits for its cue, swings the arm along a path of offsets, lets
// the ship go at the arm's cue frame and stays. A side whose player is not in
// play gets the holder alone, frozen. It ends one frame after its plane.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Runs two routines: f_060E0B6C fills a drawable record with defaults, and f_060E0BD0 runs one
// frame of the holder by phase. Each handler but the last ends in a tail: tail_a steps the
// holder's own animation and goes on into tail_b, which places and draws holder, arm and ship,
// while going straight to tail_b leaves the animation still. tail_b also watches the linked entry
// and can replace whatever phase the handler chose with kEnd, on which the next call frees the
// slot. The arm record, the hold word and the path counter carry the state between frames.
Routine r_060E0B6C{module, 0x060E0B6C, f_060E0B6C, 0x20};
Routine r_060E0BD0{module, 0x060E0BD0, f_060E0BD0, 0x36E};

namespace {
using namespace o_slot;

constexpr u32 kHolderKind = 0x3F;
constexpr u32 kShip = 12;          // long: the held ship's slot
constexpr u32 kAnimFlags = 19;     // byte: bit 0 the holder's cue
constexpr u32 kAnimTimer = 18;     // byte
constexpr u32 kSide = 112;         // signed halfword: 0 player 1, 1 player 2
constexpr u32 kHold = 114;         // signed halfword: -1 while the ship is held
constexpr u32 kHum = 116;          // halfword: the tracked sound's sequence number
constexpr u32 kPathCounter = 124;  // signed halfword
constexpr u32 kLinkedEntry = 0xA0; // long
constexpr u32 kArm = 0xBC;         // long: the arm record
constexpr u32 kShipRelease = 122;  // of the ship's slot

// Of a drawable record (the arm).
namespace rec {
constexpr u32 kFlags = 3;
constexpr u32 kPattern = 4;
constexpr u32 kX = 36;
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kOffsetX = 60;
constexpr u32 kOffsetY = 64;
constexpr u32 kOffsetZ = 68;
constexpr u32 kPatternTable = 92;
} // namespace rec

constexpr u32 kEntryShiftY = 52;
constexpr u32 kShipSlot1 = p_mnk::kObjectTable + 0xA80;
constexpr u32 kShipSlot2 = p_mnk::kObjectTable + 0xB40;
constexpr u32 kShipWord = 0x060C5526;
constexpr u32 kCameraZ = p_mnk::kCameraPosition + 8;

constexpr u32 kHolderPatterns = 0x060EDD40;
constexpr u32 kArmScripts = 0x060EDD48;
constexpr u32 kHolderScripts = 0x060EDD50;
constexpr u32 kArmStartX = 0x060EA930;
constexpr u32 kArmPath = 0x060EA938;
constexpr u32 kHoldOffsets = 0x060EA99C;
constexpr u32 kArmPatterns = 0x060EDC90;
constexpr u32 kHumSound = 0x8030;
constexpr u32 kSwingSound = 0x8031;
constexpr u32 kPathReach = 48;
constexpr u32 kDoubleHigh65536 = 0x40F00000;
constexpr u32 kFrameBytes = 4;

// The order matters: swing leaves its phase by adding 1, so kRelease must follow kSwingOut and
// kStay must follow kSwingBack. kStay has no case of its own and takes the default, tail_a.
enum Phase : u32 { kSetUp, kWaitStop, kWaitCue, kSwingOut, kRelease, kSwingBack, kStay, kAlone, kEnd };

namespace at {
constexpr u32 kLink = 0x2A, kReserve = 0x34, kArmDefaults = 0x40, kArmScript = 0x4E, kArmStep = 0x66,
              kOwnDefaults = 0x6E, kOwnScript = 0x80, kOwnStep = 0x88, kRandom = 0xAE;
constexpr u32 kDistance = 0xF0, kDirection = 0xFE, kHum = 0x10E;
constexpr u32 kStopHum = 0x12E, kSwing = 0x136;
constexpr u32 kPathDouble = 0x17E, kPathMultiply = 0x198, kPathInteger = 0x1A0;
constexpr u32 kArmAnimate = 0x1BA;
constexpr u32 kFree = 0x1F6;
constexpr u32 kTailStep = 0x20A;
constexpr u32 kPlace = 0x212, kDrawOwn = 0x21A, kArmPlace = 0x22C, kDrawArm = 0x234;
constexpr u32 kHoldXDouble = 0x256, kHoldXMultiply = 0x270, kHoldXInteger = 0x278;
constexpr u32 kHoldYDouble = 0x28E, kHoldYMultiply = 0x2A8, kHoldYInteger = 0x2B0;
} // namespace at

struct Library {
    // Call-site offsets of the three library calls. The conversion appears three times in the
    // routine, for the path and for the ship's X and Y, each with its own set.
    u32 to_double, multiply, to_integer;
};

// n x 65536 through the run-time library's doubles, as the game forms it,
// with the operands on the SH-2 stack.
u32 times_65536(const OverlayCode& c, u32 n, const Library& at) {
    SH2Context& ctx = c.ctx;
    ctx.r[15] -= 8;
    const u32 n_double = ctx.r[15];
    push(ctx, n_double);
    ctx.r[0] = n;
    c.call(p_mnk::f_060571A4, at.to_double);
    ctx.r[15] -= 8;
    const u32 product = ctx.r[15];
    push(ctx, 0);
    // 0x40F00000 over a zero low long is the double 65536.0. The low long is pushed first, so the
    // high one ends at the lower address, as the big-endian SH-2 stores a double.
    push(ctx, kDoubleHigh65536);
    push(ctx, ld32(n_double + 4));
    push(ctx, ld32(n_double));
    push(ctx, product);
    c.call(p_mnk::f_0605729C, at.multiply);
    const u32 value = c.call(p_mnk::f_06057118, at.to_integer);
    // Gives back only the 8 bytes of n_double. The stack balances because the library calls remove
    // the pushed pointers and operands and the product themselves; leave depends on that balance
    // to find the saved registers.
    ctx.r[15] += 8;
    return value;
}

// A holder whose side word named neither player has no ship of its own: it
// writes to no slot through the word it never set.
bool holds_a_ship(u32 s) {
    const u32 ship = ld32(s + kShip);
    return ship == kShipSlot1 || ship == kShipSlot2;
}

void leave(SH2Context& ctx) {
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void tail_b(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x20C, 0x214, 5);
    // The order is holder, arm, ship: the arm is placed with the holder's record as an argument,
    // and the ship's position is read from the arm, so each needs the one before it to be current.
    c.call(p_mnk::f_060156F8, at::kPlace, s);
    c.run(0x216, 0x21C, 4);
    c.call(p_mnk::f_0600F3D2, at::kDrawOwn, s + kRecord);
    c.run(0x21E, 0x224, 4);
    // A set-up still waiting for its arm record has no arm to place.
    const u32 phase = ld8(s + kPhase);
    if (phase != kAlone && phase != kSetUp) {
        c.run(0x226, 0x22E, 6);
        const u32 arm = ld32(s + kArm);
        c.call(p_mnk::f_06015A86, at::kArmPlace, arm, s + kRecord);
        c.run(0x230, 0x236, 5);
        c.call(p_mnk::f_0600F3D2, at::kDrawArm, ld32(s + kArm));
        c.run(0x238, 0x23E, 5);
        // A negative hold word keeps the ship on the arm. release clears it before its tail runs,
        // so the ship is no longer moved from the very frame it is let go.
        if (i32(exts16(ld16(s + kHold))) < 0 && holds_a_ship(s)) {
            c.run(0x240, 0x258, 14);
            const u32 a = ld32(s + kArm);
            // Each arm picture has a pair of signed halfwords, X then Y, in whole units: picture 3
            // reads them at bytes 12 and 14. They are scaled to 16.16 before being added to the
            // arm's position.
            const u32 offsets = kHoldOffsets + 4 * ld16(a + rec::kPattern);
            const u32 dx =
                times_65536(c, lds16(offsets), {at::kHoldXDouble, at::kHoldXMultiply, at::kHoldXInteger});
            c.run(0x27A, 0x290, 12);
            const u32 ship = ld32(s + kShip);
            const u32 arm_now = ld32(s + kArm);
            st32(ship + kX, ld32(arm_now + rec::kX) + dx);
            const u32 dy =
                times_65536(c, lds16(offsets + 2), {at::kHoldYDouble, at::kHoldYMultiply, at::kHoldYInteger});
            c.run(0x2B2, 0x2C4, 10);
            st32(ship + kY, ld32(arm_now + rec::kY) + dy);
            st32(ship + kZ, ld32(arm_now + rec::kZ));
        }
    }
    c.run(0x2C6, 0x2D2, 7);
    // Bit 15 of the entry's first halfword is tested in every phase that reaches this tail, set-up
    // included, so kLinkedEntry must be valid by then.
    if ((ld16(ld32(s + kLinkedEntry)) & 0x8000) == 0) {
        c.run(0x2D4, 0x2D8, 3);
        st8(s + kPhase, kEnd);
    }
    c.run(0x2DA, 0x2E4, 6);
    leave(ctx);
}

void tail_a(const OverlayCode& c, u32 s) {
    c.run(0x202, 0x20C, 5);
    c.call(p_mnk::f_0601612A, at::kTailStep, s + kRecord);
    tail_b(c, s);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1A, 0x2C, 14);
    st8(s + kKind, kHolderKind);
    // Only the low bit picks the table entries, while the switch below tests the whole word. A
    // side word of 2 takes the pictures and scripts of entry 0 but gets no ship.
    const u32 side = lds16(s + kSide) & 1;
    st32(s + kOffsetX, ld32(s + kX));
    st32(s + kOffsetY, ld32(s + kY));
    st32(s + kOffsetZ, 0);
    c.call(p_mnk::f_06015654, at::kLink, s, 4);
    c.run(0x2E, 0x36, 5);
    const u32 arm = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    c.run(0x38, 0x3A, 2);
    // The phase is still kSetUp here, so the whole set-up is tried again at the next call until a
    // record is granted.
    if (arm == 0) return tail_a(c, s);
    ctx.r[13] = arm;
    c.run(0x3C, 0x42, 4);
    // The defaults go in first; the picture table, the script and the offsets are set afterwards.
    // The same order is kept for the holder's own record below.
    c.call(f_060E0B6C, at::kArmDefaults, arm);
    c.run(0x44, 0x50, 8);
    st32(arm + rec::kPatternTable, kArmPatterns);
    c.call(p_mnk::f_0601617C, at::kArmScript, arm, ld32(kArmScripts + 4 * side));
    c.run(0x52, 0x68, 12);
    st32(arm + rec::kOffsetZ, 0);
    st32(arm + rec::kOffsetY, 0);
    st32(arm + rec::kOffsetX, ld32(kArmStartX + 4 * side));
    c.call(p_mnk::f_0601612A, at::kArmStep, arm);
    c.run(0x6A, 0x70, 4);
    c.call(f_060E0B6C, at::kOwnDefaults, s + kRecord);
    c.run(0x72, 0x82, 9);
    st32(s + kPatternTable, ld32(kHolderPatterns + 4 * side));
    c.call(p_mnk::f_0601617C, at::kOwnScript, s + kRecord, ld32(kHolderScripts + 4 * side));
    c.run(0x84, 0x8A, 4);
    c.call(p_mnk::f_0601612A, at::kOwnStep, s + kRecord);
    c.run(0x8C, 0x9C, 9);
    st8(s + kPhase, kWaitStop);
    u32 ship, bit;
    switch (ld16(s + kSide)) {
    case 0:
        ship = kShipSlot1;
        bit = 0x10;
        break;
    case 1:
        c.run(0x9E, 0xA2, 3);
        ship = kShipSlot2;
        bit = 0x20;
        break;
    default:
        c.run(0x9E, 0xA2, 3);
        return tail_a(c, s);
    }
    c.run(0xA4, 0xB0, 7);
    st32(s + kShip, ship);
    const u32 r = c.random(at::kRandom);
    c.run(0xB2, 0xC0, 8);
    // A random timer of 0 to 15 replaces the one left by the first animation step, so two holders
    // need not animate in time with each other.
    st8(s + kAnimTimer, r & 15);
    // The bit, 0x10 for player 1 and 0x20 for player 2, means no ship to carry. tail_b reads the
    // phase again, so the arm is already left out on this frame.
    if ((ld16(kShipWord) & bit) != 0) {
        c.run(0xC2, 0xC6, 3);
        st8(s + kPhase, kAlone);
    } else {
        c.run(0xC8, 0xCC, 3);
        st16(s + kHold, 0xFFFF);
    }
    tail_a(c, s);
}

void wait_stop(const OverlayCode& c, u32 s) {
    c.run(0xCE, 0xD6, 5);
    const u32 entry = ld32(s + kLinkedEntry);
    // While the entry's vertical shift is not zero the plane is still moving. Going to tail_b
    // keeps the animation, and with it the cue, from advancing.
    if (ld32(entry + kEntryShiftY) != 0) return tail_b(c, s);
    c.run(0xD8, 0xF2, 12);
    const u32 d = c.call(p_mnk::f_06056D1C, at::kDistance, ld32(s + kZ) - ld32(kCameraZ));
    c.run(0xF4, 0x100, 7);
    const u32 a =
        c.call(p_mnk::f_060355B8, at::kDirection, ld32(s + kX) - ld32(p_mnk::kCameraPosition), 0 - d);
    c.run(0x102, 0x110, 8);
    // Adding 64 turns the direction by half of its 128 steps and the mask wraps it: 100 becomes
    // 36. The returned number is kept so that wait_cue can stop this very sound.
    const u32 q = c.call(p_mnk::f_0605068C, at::kHum, kHumSound, (a + 64) & 127);
    c.run(0x112, 0x118, 4);
    st16(s + kHum, q);
    st8(s + kPhase, kWaitCue);
    tail_b(c, s);
}

void wait_cue(const OverlayCode& c, u32 s) {
    c.run(0x11A, 0x122, 5);
    // The flag is raised by the animation step in tail_a, which comes after this test, so a cue is
    // acted on one frame after it appears.
    if ((ld8(s + kAnimFlags) & 1) == 0) return tail_a(c, s);
    c.run(0x124, 0x130, 6);
    c.call(p_mnk::f_060507A6, at::kStopHum, lds16(s + kHum));
    c.run(0x132, 0x138, 4);
    c.call(p_mnk::f_060120EC, at::kSwing, kSwingSound);
    c.run(0x13A, 0x144, 6);
    st8(s + kPhase, kSwingOut);
    // The counter starts at 1, so entry 0 of the path is not used.
    st16(s + kPathCounter, 1);
    tail_a(c, s);
}

void swing(const OverlayCode& c, u32 s) {
    c.run(0x146, 0x15A, 11);
    const u32 n = ld16(s + kPathCounter);
    // Advanced before the entry is tested, so the counter is already past an end mark when the
    // phase changes. The swing back then goes on with the next entry, and one table serves both
    // swings.
    st16(s + kPathCounter, n + 1);
    const i32 v = i32(exts16(ld16(kArmPath + 2 * i32(exts16(n)))));
    // Any negative entry is an end mark; the arm keeps its last offset on that frame.
    if (v < 0) {
        c.run(0x15C, 0x164, 5);
        st8(s + kPhase, ld8(s + kPhase) + 1);
        return tail_a(c, s);
    }
    c.run(0x166, 0x170, 6);
    // The path value is added to a reach of 48 and mirrored for player 1: entry 20 gives 68 for
    // player 2, stored as 0x00440000, and -68 for player 1, stored as 0xFFBC0000.
    u32 u = u32(v) + kPathReach;
    if (ld16(s + kSide) == 0) u = 0 - u;
    const u32 offset = times_65536(c, exts16(u), {at::kPathDouble, at::kPathMultiply, at::kPathInteger});
    c.run(0x1A2, 0x1A8, 4);
    st32(ld32(s + kArm) + rec::kOffsetX, offset);
    tail_a(c, s);
}

void release(const OverlayCode& c, u32 s) {
    c.run(0x1AA, 0x1BC, 9);
    const u32 r = c.call(p_mnk::f_0601612A, at::kArmAnimate, ld32(s + kArm));
    c.run(0x1BE, 0x1C2, 3);
    // A negative step means the arm's script has ended. The cue below is still tested on the same
    // frame, so a cue on the last step is not lost.
    if (i32(r) < 0) {
        c.run(0x1C4, 0x1C6, 2);
        st8(s + kPhase, kSwingBack);
    }
    c.run(0x1C8, 0x1D0, 5);
    const u32 arm = ld32(s + kArm);
    if ((ld8(arm + rec::kFlags) & 1) != 0) {
        c.run(0x1D2, 0x1E4, 10);
        // Cleared so that one cue lets the ship go only once.
        st8(arm + rec::kFlags, 0);
        if (holds_a_ship(s)) st16(ld32(s + kShip) + kShipRelease, 0xFFFF);
        st16(s + kHold, 0);
    }
    tail_a(c, s);
}

void end(const OverlayCode& c, u32 s) {
    c.run(0x1E6, 0x1F8, 9);
    // Nothing is drawn on this frame, since no tail runs; the slot's kind is cleared only after
    // the call.
    c.call(p_mnk::f_0601788A, at::kFree, s);
    c.run(0x1FA, 0x200, 4);
    st8(s + kKind, 0);
    leave(c.ctx);
}
} // namespace

void f_060E0B6C(SH2Context& ctx) {
    enter(ctx, r_060E0B6C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnOverlay);
    block(ctx, tm, {0x060E0B6C, 0x060E0B8A, 24});
    // Leaves the picture table at +92 and the offsets at +60 to +68 alone, so the caller has to
    // set those itself.
    const u32 r = ctx.r[4];
    st16(r + 6, 0x0080);
    st16(r + 8, 0x0100);
    st32(r + 48, 0);
    st32(r + 52, 0);
    st32(r + 56, 0);
    st16(r + 78, 0);
    st16(r + 82, 0x0100);
    st16(r + 86, 0x0100);
    rts(ctx);
}

void f_060E0BD0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0BD0);
    c.run(0x00, 0x18, 16);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case kSetUp:
        return set_up(c, s);
    case kWaitStop:
        return wait_stop(c, s);
    case kWaitCue:
        return wait_cue(c, s);
    case kSwingOut:
    case kSwingBack:
        return swing(c, s);
    case kRelease:
        return release(c, s);
    case kAlone:
        return tail_b(c, s);
    case kEnd:
        return end(c, s);
    default:
        return tail_a(c, s);
    }
}

} // namespace p_stg_o
