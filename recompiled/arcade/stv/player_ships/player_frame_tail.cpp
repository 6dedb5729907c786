// The end of every frame in which a player's ship flies: its graphics
// uploaded, the blink, the ship and its barrier queued, the position
// published for the camera and the enemies, the shadow (and splashes) over
// the surfaces of stages 4 to 6, and the ring effect of the entries.
#include "recompiled/arcade/stv/player_ships/player_handler.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv::ships::handler {
namespace {
// Finishes a flying player's frame, with the ship's slot address in r14. The colour for the blink
// is settled before the ship's record is queued, and the barrier follows while the flash count
// lasts. The position is then published, and on stages 4 to 6 a shadow is projected on the
// surface, with splashes on stages 4 and 5. The barrier, shadow and ring use numbered records of
// the slot's part block. A shadow's point has to be computed before the shadow is drawn, because
// both work on record 0.
constexpr u32 kFlashColour = 0x500;
constexpr u32 kBarrierRecord = 6, kRingRecord = 1;
// The heights are 2.0 and 16.0 in 16.16.
constexpr u32 kShadowHeight = 0x20000, kSplashHeight = 0x100000;
constexpr u32 kSplashLow = 0xFFFA0000; // -6.0
constexpr u32 kSplashSlots = 320, kSplashSlotCount = 64;
constexpr u32 kSurfaceDepth = 0x20, kSurfaceLevel = 0x34, kSplashKind = 0xB0;

u32 record(u32 s, u32 n) {
    return ld32(s + slot::kPartBlock) + control::kPartRecordSize * n;
}

// The shadow point on a surface; d, the height over it, in r0's place.
u32 shadow_point(SH2Context& ctx, const Timing& tm, SH2Fn project, u32 ret) {
    u32* r = ctx.r;
    const u32 s = r[14], shadow = record(s, 0);
    r[4] = s;
    r[5] = shadow + 0x24;
    direct(ctx, tm, project, ret);
    // The projection writes a three-long point at 0x24, so its z lies at 0x2C. The difference is
    // compared as a signed value by the callers.
    return ld32(s + slot::kZ) - ld32(shadow + 0x2C);
}
void draw_shadow(SH2Context& ctx, const Timing& tm, u32 ret) {
    const u32 s = ctx.r[14], shadow = record(s, 0);
    // The shadow takes the ship's present pattern, so it follows the ship's shape.
    st16(shadow + 4, ld16(s + slot::kPattern));
    ctx.r[4] = shadow;
    direct(ctx, tm, f_0600E352, ret);
}
// The splash countdown: true when a splash is due, with the next delay set.
bool splash_due(SH2Context& ctx, const Timing& tm, u32 ret) {
    const u32 s = ctx.r[14];
    const u32 c = lds16(s + field::kEffectCountdown);
    st16(s + field::kEffectCountdown, c - 1);
    // The old count is tested, so a delay of 3 gives a splash on the fifth call.
    if (i32(c) >= 0) return false;
    const u32 n = random(ctx, tm, ret);
    // The remainder is 0 to 4, so the delay is 3 to 7: a random 13 gives 3 + 3 = 6.
    st16(s + field::kEffectCountdown, unsigned_remainder(ctx, tm, n, 5, ret + 0x0A) + 3);
    return true;
}
u32 splash(SH2Context& ctx, const Timing& tm, u32 description, u32 ret) {
    u32* r = ctx.r;
    r[4] = r[14] + slot::kRecord;
    r[5] = description;
    r[6] = kSplashSlots;
    r[7] = kSplashSlotCount;
    return direct(ctx, tm, f_0602826E, ret);
}

void stage_four(SH2Context& ctx, const Timing& tm) {
    const u32 d = shadow_point(ctx, tm, f_0601382A, 0x0601A0F6);
    // At 2.0 or less there is neither shadow nor splash. From 16.0 up the shadow stays, but the
    // splash countdown stands still.
    if (i32(d) <= i32(kShadowHeight)) return;
    draw_shadow(ctx, tm, 0x0601A10C);
    if (i32(d) >= i32(kSplashHeight)) return;
    if (!splash_due(ctx, tm, 0x0601A126)) return;
    const u32 kind = ld16(ld32(kLinkedEntryPointer) + kSplashKind);
    // The table is used for kinds 0 and 1; for others the delay has already been renewed and
    // nothing appears.
    if (kind > 1) return;
    const u32 q = splash(ctx, tm, control::kStageFourSplashes[kind], 0x0601A15A);
    // Zero means there is no splash object to write to.
    if (q == 0) return;
    st16(q + slot::kDirection, 0x8000);
    st16(q + slot::kSpeed, 0x300);
    st16(q + slot::kWord112, 0x100);
}

void stage_five(SH2Context& ctx, const Timing& tm) {
    const u32 s = ctx.r[14];
    if (on_slot(ctx, tm, f_06026D5C, 0x0601A192) == 0) return;
    const u32 d = shadow_point(ctx, tm, f_06013894, 0x0601A1A2);
    // Unlike stage four, a low ship loses just its shadow here and can still raise splashes.
    if (i32(d) > i32(kShadowHeight)) draw_shadow(ctx, tm, 0x0601A1BA);
    const u32 surface = ld32(kSecondFrameEntry);
    if (i32(ld32(surface + kSurfaceLevel) + ld32(s + slot::kVelocityY)) >= i32(kSplashLow)) return;
    const u32 gap = ld32(surface + kSurfaceDepth) - ld32(s + slot::kZ);
    if (i32(direct_on(ctx, tm, f_0605376C, gap, 0x0601A1EA)) >= i32(kSplashHeight)) return;
    if (!splash_due(ctx, tm, 0x0601A204)) return;
    splash(ctx, tm, control::kStageFiveSplash, 0x0601A230);
}
} // namespace

void frame_tail(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 s = r[14];
    on_slot(ctx, tm, f_060155A8, 0x06019F52);

    const u32 n = ld8(s + slot::kFlash);
    if (n != 0) {
        st8(s + slot::kFlash, n - 1);
        // Odd counts show the flash colour and even ones the saved colour, so the blink changes
        // each frame. A count of 1 gives a last flash, and the next frame returns to the saved
        // colour.
        st16(s + slot::kColour, (n & 1) ? kFlashColour : ld16(s + slot::kSavedColour));
    } else {
        st16(s + slot::kColour, ld16(s + slot::kSavedColour));
    }
    r[4] = s + slot::kRecord;
    direct(ctx, tm, f_0600E352, 0x06019F8A);

    const u32 p = player();
    // The count is read after it was lowered, so the barrier is already gone on the last flash
    // frame.
    if (ld8(s + slot::kFlash) != 0 && ld16(s + slot::kPattern) != 0) {
        const u32 barrier = record(s, kBarrierRecord);
        const u32 side = i32(ld32(s + slot::kX)) > 0 ? 0 : 1;
        st16(barrier + 8, 0);
        // The table holds a halfword per player for each side: player 2 at x of 0 or less reads
        // offset 6.
        st16(barrier + 4, ld16(control::kBarrierPatterns + 4 * side + 2 * p));
        st32(barrier + 0x24, ld32(s + slot::kX));
        st32(barrier + 0x28, ld32(s + slot::kY));
        st32(barrier + 0x2C, ld32(s + slot::kZ));
        st16(barrier + 12, ld16(s + slot::kScreenX));
        st16(barrier + 14, ld16(s + slot::kScreenY));
        r[4] = barrier;
        direct(ctx, tm, f_060103CA, 0x06019FFA);
    }
    branch_poll(ctx, tm);
    // The upper halfword of a 16.16 value is its whole part: 0x00128000 is published as 0x0012.
    // The full x, y and z follow below, 12 bytes per player.
    st16(camera::kPlayerWords + 4 * p, ld16(s + slot::kX));
    st16(camera::kPlayerWords + 4 * p + 2, ld16(s + slot::kY));
    for (u32 a = 0; a < 12; a += 4)
        st32(kPlayerPositions + 12 * p + a, ld32(s + slot::kX + a));

    if (ld8(kShadowFlag) != 0) {
        switch (ld32(kCurrentStage)) {
        case 4:
            stage_four(ctx, tm);
            break;
        case 5:
            stage_five(ctx, tm);
            break;
        case 6: {
            // Stage 6 uses the same projection as stage 4, without the splashes.
            const u32 d = shadow_point(ctx, tm, f_0601382A, 0x0601A25E);
            if (i32(d) > i32(kShadowHeight)) draw_shadow(ctx, tm, 0x0601A274);
            break;
        }
        default:
            break;
        }
    }
    branch_poll(ctx, tm);
    if (ld16(s + field::kFlags) & kRingFlags) {
        r[4] = s;
        r[5] = record(s, kRingRecord);
        // Ship numbers start at 1 and each parameter block is 32 bytes long, so ship 3 reads from
        // offset 64.
        r[6] = control::kRingParameters + 32 * (ld32(kCurrentShip) - 1);
        r[7] = 0;
        direct5(ctx, tm, f_060278D6, 2, 0x0601A2B4);
    }
}

} // namespace p_stv::ships::handler
