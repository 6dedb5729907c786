// The hook on stage 3's second background plane: a scripted run of states
// that wait for the plane to pass given positions, change its target
// velocities and steps, hold for a while, end the ship holders, load the
// later graphics and finally set the plane up anew, which ends the hook.
// The state's action is picked through the overlay's own jump table.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Steps a background plane's linked entry through a short script, at most one state per call. The
// low seven bits of the state byte index a table of jump offsets, and the resulting address
// selects the action, so the order of actions lies in that table and not in the switch. An action
// either finishes, to be tried again on the next call, or does its work once and advances the
// state. Actions set target velocities and steps in the entry rather than moving the plane
// themselves.
Routine r_060E0004{module, 0x060E0004, f_060E0004, 0x146};

namespace {
constexpr u32 kBase = 0x060E0004;
constexpr u32 kJumpBase = 0x060E0030;
constexpr u32 kJumpTable = 0x060E0038;
constexpr u32 kStates = 11;

// Fields of the plane's linked entry.
namespace e {
constexpr u32 kX = 24;
constexpr u32 kY = 28;
constexpr u32 kVelocityY = 52;
constexpr u32 kVelocityZ = 56;
constexpr u32 kTargetX = 60;
constexpr u32 kTargetY = 64;
constexpr u32 kTargetZ = 68;
constexpr u32 kStepX = 72;
constexpr u32 kStepY = 76;
constexpr u32 kStepZ = 80;
constexpr u32 kState = 0xBD; // bit 7 the hook active
// Signed, because hold_then_back leaves it at -1 when the wait is over.
constexpr u32 kHold = 0xC8;  // signed halfword
constexpr u32 kPlacements = 0xE4;
} // namespace e

constexpr i32 kTurnX = 0x01C00000; // 448.0
constexpr i32 kSlowY = 0x05000000; // 1280.0
constexpr i32 kStopY = 0x07800000; // 1920.0
constexpr u32 kHoldFrames = 270;
constexpr u32 kStepSmall = 0x300;
constexpr u32 kStepLarge = 0x1000;

constexpr u32 kShipHolder = 0x060E0BD0;
constexpr u32 kHolderSlots = 208;
constexpr u32 kHolderCount = 48;
constexpr u32 kLaterSet = 14;
constexpr u32 kStreamPiece = 0x800;
constexpr u32 kClearArea = 0x060E8D00; // long: the area's address
constexpr u32 kClearLongs = 0x1000;
constexpr u32 kLaterScreen = 0x060E8D80;
constexpr u32 kLaterPlane = 0x060EE638;
constexpr u32 kLaterPlacements = 0x060EE2A0;

void finish(const OverlayCode& c) {
    c.run(0x13E, 0x144, 4);
    c.ctx.pr = pop(c.ctx);
    rts(c.ctx);
}
// Adds 1 to the whole byte; since the state is below 11 here, the carry cannot reach bit 7, as in
// 0x83 becoming 0x84. The offset argument only names which copy of this code is being run.
void advance(const OverlayCode& c, u32 entry, u32 at) {
    c.run(at, at + 2, 3);
    st8(entry + e::kState, ld8(entry + e::kState) + 1);
    finish(c);
}

// Waits until X is below 448.0, then asks for a Y velocity of 4.0 and an X velocity of 0. At 0x800
// a step, going from 0 to 4.0 takes 0x40000 / 0x800 = 128 steps.
void turn_at_x(const OverlayCode& c, u32 entry) {
    c.run(0x4E, 0x56, 5);
    if (i32(ld32(entry + e::kX)) >= kTurnX) return finish(c);
    c.run(0x58, 0x70, 13);
    st32(entry + e::kTargetX, 0);
    st32(entry + e::kTargetY, 0x00040000);
    st32(entry + e::kStepX, kStepSmall);
    st32(entry + e::kStepY, 0x800);
    advance(c, entry, 0x4A);
}

// Once Y is above 1280.0 the Y velocity is to fall to 0, and the hold is loaded here for
// hold_then_back to count.
void slow_at_y(const OverlayCode& c, u32 entry) {
    c.run(0x72, 0x7A, 5);
    if (i32(ld32(entry + e::kY)) <= kSlowY) return finish(c);
    c.run(0x7C, 0x90, 10);
    st32(entry + e::kTargetY, 0);
    st32(entry + e::kStepY, kStepLarge);
    st16(entry + e::kHold, kHoldFrames);
    advance(c, entry, 0x4A);
}

void hold_then_back(const OverlayCode& c, u32 entry) {
    c.run(0x92, 0x9C, 6);
    const u32 before = ld16(entry + e::kHold);
    st16(entry + e::kHold, before - 1);
    // Tests the value from before the decrement, so a hold of 270 waits for 270 calls and the
    // 271st goes on.
    if (exts16(before) != 0) return finish(c);
    c.run(0x9E, 0xC4, 19);
    st32(entry + e::kTargetX, 0x8000);
    st32(entry + e::kTargetY, 0xFFFC0000);
    st32(entry + e::kTargetZ, 0);
    st32(entry + e::kStepX, kStepSmall);
    st32(entry + e::kStepY, kStepLarge);
    st32(entry + e::kStepZ, 0);
    advance(c, entry, 0x4A);
}

void stop_at_y(const OverlayCode& c, u32 entry) {
    c.run(0xCA, 0xD2, 5);
    if (i32(ld32(entry + e::kY)) <= kStopY) return finish(c);
    c.run(0xD4, 0xEE, 13);
    // Clears the current velocities along with targets and steps, so Y and Z stop at once instead
    // of easing out. The X fields are left alone, and any sideways motion goes on.
    st32(entry + e::kStepY, 0);
    st32(entry + e::kVelocityY, 0);
    st32(entry + e::kTargetY, 0);
    st32(entry + e::kStepZ, 0);
    st32(entry + e::kVelocityZ, 0);
    st32(entry + e::kTargetZ, 0);
    advance(c, entry, 0x4A);
}

// Names set 14 to f_06011C92 before the state advances; stream_later_graphics then has to ask for
// the same set.
void end_holders(const OverlayCode& c, u32 entry) {
    c.run(0xF0, 0xFC, 7);
    c.call(p_mnk::f_06007D94, 0xFA, kShipHolder, kHolderSlots, kHolderCount);
    c.run(0xFE, 0x106, 5);
    c.call(p_mnk::f_06011C92, 0x104, kLaterSet);
    advance(c, entry, 0x108);
}

// Loads in pieces of 0x800 spread over several calls. A result other than 0 means more is to come
// and keeps the state where it is.
void stream_later_graphics(const OverlayCode& c, u32 entry) {
    c.run(0x10A, 0x114, 6);
    const u32 busy = c.call(p_mnk::f_060273D2, 0x112, kLaterSet, kStreamPiece);
    c.run(0x116, 0x11E, 5);
    if (busy != 0) return finish(c);
    advance(c, entry, 0x11C);
}

void set_up_anew(const OverlayCode& c, u32 entry) {
    c.run(0x120, 0x128, 5);
    // kClearArea holds the area's address, so it is read first and not passed itself. The length
    // is in longs: 0x1000 of them are 16384 bytes.
    c.call(p_mnk::f_06011666, 0x126, ld32(kClearArea), kClearLongs, 0);
    c.run(0x12A, 0x134, 6);
    c.call(p_mnk::f_06024F4C, 0x132, kLaterScreen, entry, kLaterPlane, 0);
    c.run(0x136, 0x13C, 4);
    // Written after the set-up call, so this pointer stands whatever that call leaves in the
    // field. The state byte is not advanced here.
    st32(entry + e::kPlacements, kLaterPlacements);
    finish(c);
}
} // namespace

void f_060E0004(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0004);
    c.run(0x00, 0x14, 11);
    push(ctx, ctx.pr);
    const u32 entry = ctx.r[4];
    const u32 state = ld8(entry + e::kState) & 0x7F;
    // Keeps the index inside the table's 11 entries; a higher state does nothing.
    if (state >= kStates) return finish(c);
    c.run(0x16, 0x2A, 10);
    // Entries are signed halfword distances from kJumpBase. An entry of 0x1E would give
    // 0x060E004E, which is offset 0x4A from kBase and so selects a plain advance.
    const u32 target = kJumpBase + u32(i32(exts16(ld16(kJumpTable + 2 * state))));
    switch (target - kBase) {
    case 0x4A:
        return advance(c, entry, 0x4A);
    case 0x4E:
        return turn_at_x(c, entry);
    case 0x72:
        return slow_at_y(c, entry);
    case 0x92:
        return hold_then_back(c, entry);
    case 0xC6:
        return advance(c, entry, 0xC6);
    case 0xCA:
        return stop_at_y(c, entry);
    case 0xF0:
        return end_holders(c, entry);
    case 0x10A:
        return stream_later_graphics(c, entry);
    case 0x120:
        return set_up_anew(c, entry);
    case 0x13E:
        return finish(c);
    default:
        // An address that matches no known action is still followed, with the return address left
        // on the stack for the code found there.
        return jump_via(ctx, target);
    }
}

} // namespace p_stg_o
