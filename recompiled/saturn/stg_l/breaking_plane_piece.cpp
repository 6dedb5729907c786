// A piece of the scroll plane that breaks off after the last turret of its
// group: hidden on the plane while it sheds fragments, then it patches the
// plane's cells, shows as a sprite and flies off, straight at first, then
// spinning and pulled down, until it leaves the screen. No hit test, no score.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Steps one object slot through the phases kept in its phase byte. Phase 0 fills the slot and runs
// straight on into phase 1, which follows the plane, sheds fragments and returns without drawing
// until its timer runs out. The call that breaks the piece loose also picks its random speed and
// spin and draws it for the first time. Phases 2 and 3 then adjust the flight before the shared
// move and draw. Every path ends in exactly one leave, which undoes the pushes made on entry.
Routine r_060E39B8{module, 0x060E39B8, f_060E39B8, 334};

namespace {
using namespace l_slot;

constexpr u32 kPieceKind = 0xFF;
constexpr u32 kSizeByte = 16;
constexpr u32 kDepthWord = 32;
constexpr u32 kPlaceX = 76; // the place on the plane, and a depth offset
constexpr u32 kNormalColour = 102;
constexpr u32 kVariant = 112;
// The low byte of the big-endian word at 112, so it equals the variant for values from 0 to 255.
constexpr u32 kVariantByte = 113;
constexpr u32 kSpin = 116;
constexpr u32 kTimer = 122; // the break timer, then the straight flight's counter
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFragmentCountdown = 0x96;
constexpr u32 kPlane = 0xA0;
constexpr u32 kPatterns = 0x060EFBA0;
constexpr u32 kHeadings = 0x060EFBA4;
constexpr u32 kPlaces = 0x060EFBA8;
constexpr u32 kFragmentDescriptors = 0x060F3150;
constexpr u32 kCellPatches = 0x060F5228;
constexpr u32 kPlaneEntry = 4;
constexpr u32 kBreakSound = 78;
constexpr u32 kLateBit = 0x2000;
constexpr u32 kFragmentSlots = 320;
constexpr u32 kFragmentCount = 64;
constexpr u32 kStraightFrames = 10;

namespace at {
constexpr u32 kReset = 0x3C;
constexpr u32 kLink = 0x6E;
constexpr u32 kTimerRandom = 0xA8;
constexpr u32 kPlace = 0xC8;
constexpr u32 kFragment = 0xE8;
constexpr u32 kReloadRandom = 0x10E;
constexpr u32 kReloadRemainder = 0x118;
constexpr u32 kPatch = 0x148;
constexpr u32 kSpeedRandom = 0x150;
constexpr u32 kVelocity = 0x164;
constexpr u32 kSound = 0x16C;
constexpr u32 kSpinRandom = 0x178;
constexpr u32 kOffScreen = 0x1E0;
constexpr u32 kMove = 0x21A;
constexpr u32 kDraw = 0x222;
} // namespace at

// Pops in the reverse order of the entry's pushes, the return address first, so a path that called
// this must return without touching the stack again.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x224, 0x22C, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void move_and_draw(const OverlayCode& c, u32 s) {
    c.run(0x212, 0x21C, 4);
    c.call(p_mnk::f_06016330, at::kMove, s);
    c.run(0x21E, 0x222, 3);
    c.call(p_mnk::f_0600F1BC, at::kDraw, s + kRecord);
    leave(c);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x30, 0x3E, 6);
    st8(s + kKind, kPieceKind);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x40, 0x70, 26);
    st8(s + kSizeByte, 127);
    // Each place is three longwords, so variant 2 reads from 24 bytes into the table.
    const u32 place = kPlaces + 12 * ld8(s + kVariantByte);
    for (u32 i = 0; i < 12; i += 4)
        st32(s + kPlaceX + i, ld32(place + i));
    c.call(p_mnk::f_06015654, at::kLink, s, kPlaneEntry);
    c.run(0x72, 0xAA, 26);
    st8(s + kCredit, 0);
    st16(s + kHitShape, 0);
    st8(s + kHitMask, 0);
    const u32 variant = lds16(s + kVariant);
    st16(s + kPattern, ld16(kPatterns + 2 * variant));
    st16(s + kHeading, ld16(kHeadings + 2 * variant));
    st16(s + kDepthWord, 0xFFF9);
    const u32 r = c.random(at::kTimerRandom);
    c.run(0xAC, 0xBA, 8);
    // Gives 45 to 76. The timer is tested before it is decremented and the break needs a negative
    // value, so 45 breaks on the 47th call, counting this one.
    st16(s + kTimer, (r & 31) + 45);
    // Zero makes the first fragment come out in this same call, since phase 1 follows at once.
    st8(s + kFragmentCountdown, 0);
    st8(s + kPhase, 1);
}

void shed(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xD0, 0xEA, 14);
    const u32 descriptor = ld32(kFragmentDescriptors + 4 * lds16(s + kVariant));
    const u32 fragment =
        c.call(p_mnk::f_0602B58E, at::kFragment, s + kRecord, descriptor, kFragmentSlots, kFragmentCount);
    c.run(0xEC, 0xF0, 3);
    // A zero result means that no fragment was made, so there is no velocity to overwrite; the
    // countdown is reloaded either way.
    if (fragment != 0) {
        c.run(0xF2, 0x104, 12);
        for (u32 i = 0; i < 12; i += 4)
            st32(fragment + kVelocityX + i, ld32(kRestVector + i));
    }
    c.run(0x106, 0x110, 4);
    const u32 r = c.random(at::kReloadRandom);
    ctx.r[1] = r;
    ctx.r[0] = 3;
    const u32 left = c.call(p_mnk::f_060567B8, at::kReloadRemainder);
    c.run(0x11A, 0x11E, 3);
    // A reload of 2 is seen as 2, 1 and 0 on the next calls, so the next fragment comes on the
    // third.
    st8(s + kFragmentCountdown, left + 2);
}

void attached(const OverlayCode& c, u32 s) {
    c.run(0xBC, 0xCA, 5);
    c.call(p_mnk::f_0601573C, at::kPlace, s);
    c.run(0xCC, 0xCE, 5);
    const u32 countdown = ld8(s + kFragmentCountdown);
    // At zero this stores 255 for a moment, and shed then replaces it with the new countdown.
    st8(s + kFragmentCountdown, countdown - 1);
    if (countdown == 0) shed(c, s);
    c.run(0x120, 0x12C, 7);
    const u32 timer = ld16(s + kTimer);
    st16(s + kTimer, timer - 1);
    // The signed test lets the timer pass through 0, and the piece breaks on the call that reads
    // -1. That call stores -2, which is where the straight flight's counter starts.
    if (i16(timer) >= 0) return leave(c);
    c.run(0x12E, 0x14A, 12);
    c.call(p_mnk::f_06027450, at::kPatch, kCellPatches + 12 * lds16(s + kVariant), ld32(s + kPlane));
    const u32 speed = c.random(at::kSpeedRandom);
    c.run(0x154, 0x166, 9);
    st16(s + kSpeed, (speed & 255) + 112);
    // Must come after the speed is stored and before the heading is cleared below, while the slot
    // still holds the variant's heading from the table.
    c.call(p_mnk::f_06034D68, at::kVelocity, s + kRecord);
    c.run(0x168, 0x16E, 3);
    c.call(p_mnk::f_060120EC, at::kSound, kBreakSound);
    c.run(0x170, 0x17A, 5);
    st16(s + kHeading, 0);
    const u32 r = c.random(at::kSpinRandom);
    c.run(0x17C, 0x196, 14);
    // Gives 16 to 79. Bit 1 also picks the direction: 16 stays positive, while 18 has the bit set
    // and becomes -18.
    const u32 spin = (r & 63) + 16;
    st16(s + kSpin, spin);
    if ((ld16(s + kSpin) & 2) != 0) st16(s + kSpin, 0u - spin);
    st8(s + kPhase, 2);
    move_and_draw(c, s);
}

void straight(const OverlayCode& c, u32 s) {
    c.run(0x198, 0x1A6, 8);
    const u32 count = ld16(s + kTimer);
    st16(s + kTimer, count + 1);
    // The counter enters at -2 and the change needs a value above 10, so the phase moves on at the
    // 14th call, the one that reads 11.
    if (i16(count) > i16(kStraightFrames)) {
        c.run(0x1A8, 0x1CA, 18);
        st16(s + kColour, ld16(s + kColour) | kLateBit);
        st16(s + kNormalColour, ld16(s + kNormalColour) | kLateBit);
        st16(s + kHitPoints, 10);
        st8(s + kPhase, 3);
    }
    move_and_draw(c, s);
}

void falling(const OverlayCode& c, u32 s) {
    c.run(0x1CC, 0x1E2, 4);
    // Tested before the movement, so a piece that has left the screen is released without another
    // move or draw.
    if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0xFFFFFFFF) {
        c.run(0x1E4, 0x1E8, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x1EA, 0x210, 20);
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kSpin));
    // These steps add up on each call, so the pull grows steadily while the heading turns at a
    // constant rate.
    st32(s + kVelocityZ, ld32(s + kVelocityZ) - 0x1000);
    st32(s + kVelocityY, ld32(s + kVelocityY) + 0x800);
    move_and_draw(c, s);
}
} // namespace

void f_060E39B8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E39B8);
    c.run(0x00, 0x10, 8);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    c.run(0x12, 0x2E, 14);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        [[fallthrough]];
    case 1:
        return attached(c, s);
    case 2:
        return straight(c, s);
    case 3:
        return falling(c, s);
    default:
        return move_and_draw(c, s);
    }
}

} // namespace p_stg_l
