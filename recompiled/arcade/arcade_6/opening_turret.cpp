// A turret on linked entry 4 that stays closed until the firing part of its
// part number has been destroyed; then it opens, aims at the nearer player,
// fires volleys of carried parts, turns back to rest and closes, over and
// over. Only an open turret can be hit; the body's signal can blow it up.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Runs one turret per call through a cycle of phases: set up once, then closed, opening, aiming,
// turning back to rest, closing and closed again. Each phase handler returns an End value, and
// f_060E8FA6 turns that into the normal draw, the explosion or nothing. The body's signal word
// steers the cycle from outside, and one countdown word times both the closed wait and the aiming.
// Bit 15 of the part word marks a volley as out and holds the aiming still while it is set.
Routine r_060E8FA6{module, 0x060E8FA6, f_060E8FA6, 413};

namespace {
using p_stv::kEnemiesAppeared;
using p_stv::kGameProgress;
using p_stv::enemies_a::kFlyerDebris;
using p_stv::enemies_bc::kStepClampWord;
constexpr u32 kOpeningHitBlock = 0x060F4D10, kOpeningHitPoints = 0x060F4CE8, kOpeningIntervals = 0x060F4CC8;
constexpr u32 kOpeningVolleyValues = 0x060F4CD8, kOpeningVolleyList = 0x060F4CF8, kOpeningScript = 0x060F1108;
constexpr u32 kOpeningDrawData = 0x060F87AC;
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kFlags = 0x13, kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16, kColour = 0x18, kY = 0x38, kVelocityX = 0x40, kVelocityY = 0x44;
constexpr u32 kVelocityZ = 0x48, kAngle = 0x5E, kScale2 = 0x62, kSavedColour = 0x66, kDrawData = 0x6C;
constexpr u32 kPart = 0x70, kPartWord114 = 0x72, kCountdown = 0x7A, kOpened = 0x7C, kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91, kFireTimer = 0x96, kFireInterval = 0x97, kFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kKindOpening = 0xA0, kEntryId = 4, kLockOn = 0x20, kScore = 0x2710, kDrawBias = 0xFFFE0000;
// kRestAngle and kVolleyOut share only their value: one is an angle, the other is bit 15 of the
// part word.
constexpr u32 kRestAngle = 0x8000, kVolleyOut = 0x8000, kPartsFirst = 0x100, kPartsDown = 0xFFFF8040;
constexpr u32 kExplosionFirst = 0x140;

// Only draw_tail draws after the handler returns. closed() queues its own drawing and so returns
// destroy or none; none also covers set-up and a slot just given up.
enum class End { draw_tail, destroy, none };

struct Opening {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, hit_block;

    u32 rec() const { return obj + kRecord; }
    void place(u32 at) const { c.call(p_stv::f_06013748, at, obj); }
    u32 progress(u32 table) const { return ld16(table + 2 * (ld32(kGameProgress) >> 5)); }
    // Read as signed: below 0 destroys the turret, 0 keeps it closed or sends an aiming one back
    // to rest, and above 0 lets it open.
    i32 signal() const { return i16(ld16(kBodySignal)); }

    End set_up() const {
        st8(obj + kKind, kKindOpening);
        st16(obj + kDrawFlags, 0x80);
        st32(obj + kDrawData, kOpeningDrawData);
        st16(obj + kPattern, 0);
        const u32 colour = lds16(obj + kPart) == 2 ? 0x100 : 0x110;
        st16(obj + kSavedColour, colour);
        st16(obj + kColour, ld16(obj + kSavedColour));
        st8(obj + kHitMask, 2);
        st8(obj + kHitFlags, 0);
        st16(obj + kHitShape, 0);
        st8(obj + kMultiplier, 0);
        st8(obj + kFlash, 0);
        st8(obj + kSize, 32);
        c.call(p_stv::f_06027B5C, 0x62, obj, kOpeningHitPoints);
        st16(obj + kScale2, 0x100);
        st32(obj + kVelocityZ, 0);
        st32(obj + kVelocityY, 0);
        st32(obj + kVelocityX, 0);
        st8(obj + kFireTimer, 0);
        st8(obj + kFireInterval, progress(kOpeningIntervals));
        c.call(p_stv::f_060141CC, 0x94, rec(), kOpeningScript);
        c.call(p_stv::f_0601417A, 0x9C, rec());
        st16(obj + kCountdown, 60);
        // Clears bit 15, which aim() uses as its volley mark; left set, it would stop the turret
        // from ever aiming or counting down there.
        st16(obj + kPart, ld16(obj + kPart) & 0x7FFF);
        c.call(p_stv::f_060136A4, 0xB2, obj, kEntryId);
        place(0xBA);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(obj + kPhase, 1);
        return End::none;
    }
    End closed() const {
        // The Y velocity is borrowed to hold the old Y across the placement and ends up as old
        // minus new: 0x00100000 moving to 0x000FF000 leaves 0x1000. Only a difference of 0, a body
        // at rest vertically, lets the countdown run; movement pauses it without resetting it.
        st32(obj + kVelocityY, ld32(obj + kY));
        place(0xDA);
        st32(obj + kVelocityY, ld32(obj + kVelocityY) - ld32(obj + kY));
        const u32 flag = ld16(kFiringPartFlags + 2 * lds16(obj + kPart));
        if (ld32(obj + kVelocityY) == 0 && flag != 0 && signal() != 0) {
            const u32 left = ld16(obj + kCountdown);
            // From 60, the turret opens on the 60th frame that meets the conditions; a countdown
            // already at 0 opens at once instead of wrapping.
            bool open = left == 0;
            if (!open) {
                st16(obj + kCountdown, left - 1);
                open = left == 1;
            }
            if (open) {
                st8(obj + kHitFlags, kLockOn);
                st8(obj + kPhase, 2);
            }
        }
        st16(obj + kColour, ld16(obj + kSavedColour));
        c.call(p_stv::f_0600E8B8, 0x13A, rec(), kDrawBias);
        return signal() < 0 ? End::destroy : End::none;
    }
    End opening() const {
        place(0x15A);
        c.call(p_stv::f_0601417A, 0x162, rec());
        if (ld8(obj + kFlags) != 0) {
            st8(obj + kFireTimer, 5);
            st16(obj + kOpened, 0);
            // The flag is cleared as it is used, so that it cannot be taken for a new event in a
            // later pass through opening().
            st8(obj + kFlags, 0);
            st16(obj + kAngle, kRestAngle);
            st16(obj + kCountdown, 180);
            st8(obj + kPhase, 3);
        }
        return bounds_hits_draw();
    }
    void aim() const {
        // This return comes before the countdown, so a volley that is out stops the 180-frame
        // limit as well as the turning and the fire timer.
        if ((ld16(obj + kPart) & kVolleyOut) != 0) return;
        const u32 left = ld16(obj + kCountdown) - 1;
        st16(obj + kCountdown, left);
        // The mask is needed because left is 32 bits wide while the stored countdown has 16. The
        // rest of the method still runs after the phase change, so a volley can leave on this last
        // frame.
        if ((left & 0xFFFF) == 0 || signal() == 0) st8(obj + kPhase, 4);
        push(ctx, 0x100);
        const u32 a = c.call(p_stv::f_0602E6AC, 0x1C8, rec());
        const u32 step = pop(ctx);
        st16(obj + kAngle, c.call(p_stv::f_0602E8B2, 0x1DA, lds16(obj + kAngle), a, step));
        const u32 timer = ld8(obj + kFireTimer);
        // A timer of 5 returns on four frames and goes on to fire on the fifth. Once at 0 it stays
        // there, so a refused shot or a missing part is tried again on the next frame.
        if (timer != 0) {
            st8(obj + kFireTimer, timer - 1);
            if (timer != 1) return;
        }
        if (c.call(p_stv::f_0602E77E, 0x1FE, rec()) == 0) return;
        const u32 p = c.call5(p_stv::f_0602EFC0, 0x21A, obj, kOpeningVolleyList, lds16(obj + kAngle),
                              kPartsFirst, kPartsDown);
        if (p == 0) return;
        st16(p + kPartWord114, progress(kOpeningVolleyValues));
        st16(obj + kPart, ld16(obj + kPart) | kVolleyOut);
        st8(obj + kFireTimer, ld8(obj + kFireInterval));
    }
    End pattern() const {
        // Splits the circle into 32 sectors of 0x800, and the added 0x400 centres each on its
        // pattern. Angle 0 gives 17, 0x400 gives 18, and the rest angle, -0x8000 as signed, gives
        // sector -16, masked to 16, so pattern 33. The result stays within 17 to 48.
        st16(obj + kPattern, 17 + ((u32(i32(lds16(obj + kAngle) + 0x400) >> 11)) & 31));
        return bounds_hits_draw();
    }
    End back_to_rest() const {
        place(0x26A);
        // The target is the rest angle in sign-extended form, to match the signed angle beside it.
        // The step is twice the one used for aiming.
        st16(obj + kAngle, c.call(p_stv::f_0602E8B2, 0x27A, lds16(obj + kAngle), 0xFFFF8000, 0x200));
        if (ld16(kStepClampWord) == 0) st8(obj + kPhase, 5);
        return pattern();
    }
    End closing() const {
        place(0x2A2);
        // The hit flags go to 0 before the hit test below runs, so the turret already counts as
        // closed on this frame, though it is still drawn from here.
        if (c.call(p_stv::f_0601417A, 0x2AA, rec()) != 0) {
            st8(obj + kHitFlags, 0);
            st16(obj + kCountdown, 60);
            st8(obj + kPhase, 1);
        }
        return bounds_hits_draw();
    }
    End bounds_hits_draw() const {
        // The order decides what is paid: leaving the bounds drops the slot with no explosion, a
        // negative signal explodes without score, and only a destroying hit adds the score first.
        if (ld32(kBoundsCheck) != 0 && c.call(p_stv::f_0602DF38, 0x2D2, rec()) != 0) {
            st8(obj + kKind, 0);
            return End::none;
        }
        if (signal() < 0) return End::destroy;
        if (c.call(p_stv::f_06024826, 0x2F4, obj, hit_block) == 0xFFFFFFFF) {
            c.call(p_stv::f_06026F26, 0x302, obj, kScore);
            return End::destroy;
        }
        return End::draw_tail;
    }
    End run() const {
        switch (ld8(obj + kPhase)) {
        case 0:
            return set_up();
        case 1:
            return closed();
        case 2:
            return opening();
        case 3:
            place(0x19A);
            aim();
            return pattern();
        case 4:
            return back_to_rest();
        case 5:
            return closing();
        default:
            return End::none;
        }
    }
};

} // namespace

void f_060E8FA6(SH2Context& ctx) {
    enter(ctx, r_060E8FA6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E8FA6.address};
    // Only r10 to r14 are saved here, unlike in saved_frame, so the frame is built by hand; the
    // pops at the end must mirror these pushes.
    for (int i = 14; i >= 10; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    const u32 hit_block = ctx.r[15];
    copy_longs(hit_block, kOpeningHitBlock, 8);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const End end = Opening{ctx, c, obj, hit_block}.run();
    if (end == End::draw_tail) c.call(p_stv::f_0600E8B8, 0x316, obj + kRecord, kDrawBias);
    if (end == End::destroy) {
        c.call(p_stv::f_0602EABA, 0x330, obj + kRecord, kFlyerDebris, kExplosionFirst, kPartsDown);
        c.call(p_stv::f_06005F68, 0x33C, kEndExplosionHandler, obj);
    }
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    for (int i = 10; i <= 14; i++)
        ctx.r[i] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
