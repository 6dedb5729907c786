// The end of the ship's frame in play and in the entry phases: the pattern
// copied to VDP1, the blink and the flashing copy while the flash counter
// runs, the sprite queued, the position published, the surface effects of
// stages 4, 5 and 6, and the ring's two orbiting sprites.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"

namespace p_mnk::ship_handler {

namespace {
// Finishes a ship's frame once its phase block returns Next::tail. frame_tail works on the slot in
// r[14]: it sets the colour, queues the sprite, then publishes the position, and after that runs
// surface_effects when kShadowPlaneFlag is set. The order matters because ship_z and depth_gap
// read the published position back instead of the slot. surface_effects branches on kStagePhase
// and shares the slot's effect countdown between phases 4 and 5.
constexpr u32 kBlinkColour = 0x0500;
constexpr u32 kFlashCopy = 6 * 0x60;
constexpr u32 kNearGap = 0x20000;   // 2.0
constexpr u32 kSpawnGap = 0x100000; // 16.0
// As a signed 16.16 value this is -6.0, so it has to be compared through i32.
constexpr u32 kRisingLimit = 0xFFFA0000;
constexpr u32 kEffectSlots = 0x0140, kEffectSlotCount = 0x40;
constexpr u32 kRingSpriteCount = 2;
constexpr u32 kRingOffsetsSize = 32;
// Linked entry fields.
constexpr u32 kEntryDepth = 0x20, kEntryRise = 0x34, kEntryEffect = 0xB0;
// sprite_record fields.
constexpr u32 kRecordPattern = 4, kRecordColour = 8, kRecordScreen = 0x0C, kRecordPosition = 0x24;
// Fields of a spawned effect object.
constexpr u32 kEffectHeading = 0x5E, kEffectSpeed = 0x58, kEffectWord = 0x70;

// Player 1's entry starts at byte 12, and the z long is 8 further on, at 20.
u32 ship_z() {
    return ld32(kPlayerPositions + exts8(12 * player()) + 8);
}
// Positive when the ship's z is greater than the copy's.
u32 depth_gap(u32 copy) {
    return ship_z() - ld32(copy + kRecordPosition + 8);
}

// The ship's pattern on its projected copy, queued.
void projected_copy(SH2Context& ctx, const Timing& tm, u32 copy, u32 ret) {
    block(ctx, tm, 4);
    st16(copy + kRecordPattern, ld16(ctx.r[14] + ship_slot::kPattern));
    ctx.r[4] = copy;
    polled_call(ctx, tm, f_0600E6E6, ret);
}

// Counts down to the next effect; true when one is due, with the countdown
// restarted at 3 to 7.
bool effect_due(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 6);
    const u32 n = lds16(s + kEffectCountdown);
    // The test uses the value from before the decrement: a countdown of 3 returns false for 3, 2,
    // 1 and 0, and the fifth call, which finds -1, is due.
    st16(s + kEffectCountdown, n - 1);
    if (i32(n) >= 0) return false;
    polled_call(ctx, tm, f_0605B91E, ret);
    block(ctx, tm, 3);
    r[1] = r[0];
    r[0] = 5;
    polled_call(ctx, tm, f_060567B8, ret + 8);
    block(ctx, tm, 3);
    st16(s + kEffectCountdown, r[0] + 3);
    return true;
}

// Returns the helper's r[0]; the phase 4 caller takes zero to mean that no object was made.
u32 spawn_effect(SH2Context& ctx, const Timing& tm, u32 descriptor, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 5);
    r[4] = r[14] + ship_slot::kRecord;
    r[5] = descriptor;
    r[6] = kEffectSlots;
    r[7] = kEffectSlotCount;
    polled_call(ctx, tm, f_0602B58E, ret);
    return r[0];
}

void surface_effects(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    block(ctx, tm, 8);
    const u32 copy = ld32(s + ship_slot::kParts);
    switch (ld32(kStagePhase)) {
    case 4: {
        block(ctx, tm, 3);
        r[4] = s;
        r[5] = copy + kRecordPosition;
        polled_call(ctx, tm, f_060157DA, 0x0601C66C);
        block(ctx, tm, 8);
        // Signed and inclusive: a gap of exactly 2.0 ends the phase 4 work, with no copy queued
        // and no countdown step.
        if (i32(depth_gap(copy)) <= i32(kNearGap)) return;
        projected_copy(ctx, tm, copy, 0x0601C684);
        block(ctx, tm, 8);
        // The countdown moves only while the gap lies between 2.0 and 16.0; outside that range it
        // keeps its value.
        if (i32(depth_gap(copy)) >= i32(kSpawnGap)) return;
        if (!effect_due(ctx, tm, 0x0601C6A4)) return;
        block(ctx, tm, 6);
        const u32 kind = ld16(ld32(kShadowPlane1) + kEntryEffect);
        // Kinds other than 0 and 1 spawn nothing, though effect_due has already restarted the
        // countdown by now.
        if (kind != 0 && kind != 1) return;
        const u32 o = spawn_effect(ctx, tm, kind == 0 ? kSurfaceEffect0 : kSurfaceEffect1, 0x0601C6E6);
        block(ctx, tm, 3);
        if (o == 0) return;
        block(ctx, tm, 8);
        st16(o + kEffectHeading, 0x8000);
        st16(o + kEffectSpeed, 0x0300);
        st16(o + kEffectWord, 0x0100);
        return;
    }
    case 5: {
        block(ctx, tm, 1);
        call_slot(ctx, tm, f_0602A07C, 0x0601C71A);
        block(ctx, tm, 2);
        if (r[0] == 0) return;
        block(ctx, tm, 3);
        r[4] = s;
        r[5] = copy + kRecordPosition;
        polled_call(ctx, tm, f_06015844, 0x0601C728);
        block(ctx, tm, 8);
        // Unlike phase 4, a near copy is merely left undrawn here, and the effect tests below
        // still run.
        if (i32(depth_gap(copy)) > i32(kNearGap)) projected_copy(ctx, tm, copy, 0x0601C740);
        block(ctx, tm, 8);
        const u32 e = ld32(kShadowPlane2);
        // The sum has to be below -6.0: -4.0 and -3.0 give -7.0 and go on, while -5.0 and -1.0
        // give exactly -6.0 and return.
        if (i32(ld32(e + kEntryRise) + ld32(s + ship_slot::kVy)) >= i32(kRisingLimit)) return;
        block(ctx, tm, 5);
        r[4] = ld32(e + kEntryDepth) - ld32(s + ship_slot::kZ);
        polled_call(ctx, tm, f_06056D1C, 0x0601C766);
        block(ctx, tm, 3);
        if (i32(r[0]) >= i32(kSpawnGap)) return;
        if (!effect_due(ctx, tm, 0x0601C77A)) return;
        spawn_effect(ctx, tm, kSurfaceEffect2, 0x0601C79A);
        return;
    }
    case 6:
        block(ctx, tm, 3);
        r[4] = s;
        r[5] = copy + kRecordPosition;
        polled_call(ctx, tm, f_060157DA, 0x0601C7AC);
        block(ctx, tm, 8);
        if (i32(depth_gap(copy)) > i32(kNearGap)) projected_copy(ctx, tm, copy, 0x0601C7C4);
        return;
    default:
        return;
    }
}
} // namespace

// Expects the ship's slot in r[14] and a frame built by the handler. r8 to r12 are overwritten
// freely because the handler saved them at entry and restores them in common_exit.
void frame_tail(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    // 1. The pattern's graphics.
    block(ctx, tm, 6);
    r[8] = 0x0600E6E6;
    r[10] = 0x0602B58E;
    r[11] = kEffectSlots;
    r[12] = ld32(s + ship_slot::kParts);
    call_slot(ctx, tm, f_06017612, 0x0601C548);

    // 2. The blink while the flash counter runs.
    block(ctx, tm, 6);
    const u32 flash = ld8(s + ship_slot::kFlash);
    if (flash != 0) {
        block(ctx, tm, 6);
        st8(s + ship_slot::kFlash, flash - 1);
        // Odd counts show the blink colour: a counter of 4 gives normal, blink, normal, blink over
        // four frames, then the normal colour stays.
        st16(s + ship_slot::kColour, (flash & 1) ? kBlinkColour : ld16(s + kNormalColour));
    } else {
        block(ctx, tm, 3);
        st16(s + ship_slot::kColour, ld16(s + kNormalColour));
    }

    // 3. The ship's sprite.
    block(ctx, tm, 2);
    r[4] = s + ship_slot::kRecord;
    polled_call(ctx, tm, f_0600E6E6, 0x0601C582);

    // 4. The flashing copy.
    block(ctx, tm, 8);
    // This reads the counter after its decrement, so the last blink frame, which went from 1 to 0,
    // draws no copy.
    if (ld8(s + ship_slot::kFlash) != 0 && ld16(s + ship_slot::kPattern) != 0) {
        block(ctx, tm, 30);
        const u32 copy = ld32(s + ship_slot::kParts) + kFlashCopy;
        st16(copy + kRecordColour, 0);
        const u32 row = i32(ld32(s + ship_slot::kX)) > 0 ? 0 : 1;
        // Rows are 4 bytes and players 2 bytes apart: player 1 with x at or below zero reads
        // offset 4 + 2 = 6.
        st16(copy + kRecordPattern, lds16(kFlashPatterns + 4 * row + 2 * player()));
        for (u32 k = 0; k < 3; k++)
            st32(copy + kRecordPosition + 4 * k, ld32(s + ship_slot::kX + 4 * k));
        st16(copy + kRecordScreen, ld16(s + ship_slot::kRecord + kRecordScreen));
        st16(copy + kRecordScreen + 2, ld16(s + ship_slot::kRecord + kRecordScreen + 2));
        r[4] = copy;
        polled_call(ctx, tm, f_0601075E, 0x0601C5E0);
    }

    // 5. The published position.
    block(ctx, tm, 24);
    const u32 p = player();
    // A 16-bit read at the start of a big-endian 16.16 long takes its whole part: 0x00123456 gives
    // 0x0012.
    st16(kShipWholePositions + 4 * p, ld16(s + ship_slot::kX));
    st16(kShipWholePositions + 4 * p + 2, ld16(s + ship_slot::kY));
    // The full x, y and z have to be stored before step 6, or depth_gap would measure from last
    // frame's position.
    const u32 at = kPlayerPositions + exts8(12 * p);
    for (u32 k = 0; k < 3; k++)
        st32(at + 4 * k, ld32(s + ship_slot::kX + 4 * k));

    // 6. Surface effects.
    block(ctx, tm, 4);
    if (ld8(kShadowPlaneFlag) != 0) surface_effects(ctx, tm);

    // 7. The ring.
    block(ctx, tm, 6);
    if (ld16(s + ship_slot::kWeaponFlags) & kRingBits) {
        block(ctx, tm, 12);
        // The sprite count is passed on the stack, and the addition to r[15] after the call
        // removes it again.
        push(ctx, kRingSpriteCount);
        r[5] = ld32(s + ship_slot::kParts) + kPartRecordSize;
        // Ship types count from 1 here: type 2 uses the offsets at byte 32.
        r[6] = kRingOffsets + kRingOffsetsSize * (ld32(kShipType) - 1);
        r[7] = 0;
        call_slot(ctx, tm, f_0602ABF6, 0x0601C82E);
        block(ctx, tm, 1);
        r[15] += 4;
    }
}

} // namespace p_mnk::ship_handler
