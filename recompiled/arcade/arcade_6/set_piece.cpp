// The set piece shown on the rotation screen: it steers its world position
// toward a target point, throwing off fragments, and every frame turns that
// position and the camera's into the screen's shift and zoom. On arrival it
// flashes the screen, keeps the stage's large enemy present for 52 frames,
// then raises a stage message, bursts into fragments and gives the screen
// back to its normal configuration. Also its fragment spawner.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_6 {

// Each call runs one frame of a state machine kept in the object's phase byte. f_060E6314 picks a
// SetPiece method by phase, and unless that method returns false, common() then derives the
// screen's shift and zoom from the object and the camera. What must survive between frames sits in
// the object and its record, so a shift worked out in one frame is sent to the screen in the next.
// Flight and the ending call f_060E6290 once for each fragment, with the object's address in r4.
Routine r_060E6290{module, 0x060E6290, f_060E6290, 66};
Routine r_060E6314{module, 0x060E6314, f_060E6314, 388};

namespace {
using p_stv::kClosingScreenConfig;
using p_stv::kCameraX;
constexpr u32 kSetPieceFragment = 0x060ED61C;
constexpr u32 kFragmentFirst = 320, kFragmentSlots = 64;
} // namespace

void f_060E6290(SH2Context& ctx) {
    enter(ctx, r_060E6290);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E6290.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    // A result of 0 means no fragment was created, and the set piece simply goes without it.
    const u32 g =
        c.call(p_stv::f_0602826E, 0x16, ctx.r[4] + 0x10, kSetPieceFragment, kFragmentFirst, kFragmentSlots);
    if (g != 0) {
        // Two random bits choose the variant: 0 keeps the handler the spawn gave, 1 to 3 replace
        // it. Variant 1 also keeps the three longs at 0x40, where the set piece has its velocity;
        // the others clear them.
        const u32 k = (c.random(0x22) >> 5) & 3;
        if (k == 1) {
            st32(g + 4, kStageDebrisHandler);
        } else {
            if (k == 2) {
                st32(g + 4, kGrowingExplosionHandler);
                // The masked draw is 0 to 0x1F0 in steps of 0x10, so a draw of 0x123 gives 0x120 +
                // 0x200 = 0x320.
                st16(g + 0x70, (c.random(0x4A) & 0x1F0) + 0x200);
                st16(g + 0x72, 0);
                st16(g + 0x5E, 1);
            } else if (k == 3) {
                st32(g + 4, kPlainExplosionHandler);
            }
            st32(g + 0x40, 0);
            st32(g + 0x44, 0);
            st32(g + 0x48, 0);
        }
    }
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

namespace {
constexpr u32 kSetPieceVram = 0x060ED830, kSetPieceScreen = 0x060EDDB8, kSetPieceTarget = 0x060EF9BC;
// The enemy's handler is the stage 6 boss routine f_060E6660.
constexpr u32 kFlashHandler = 0x06013272, kStageEnemyHandler = 0x060E6660, kMessageHandler = 0x06033B10;
constexpr u32 kKind = 0x00, kPhase = 0x02, kSize = 0x10, kX = 0x34, kY = 0x38, kZ = 0x3C, kVelocity = 0x40;
constexpr u32 kCountdown = 0x7A, kFragmentTimer = 0x96, kOwnRecord = 0xBC;
// Offsets into the record claimed by start(), not into the object, where 0x3C and 0x40 are Z and
// the velocity.
constexpr u32 kShiftX = 0x3C, kShiftY = 0x40, kDepth = 0x44;
constexpr u32 kKindSetPiece = 115, kRbg0 = 1, kPriority = 3, kMusic = 0x8068, kWaitFrames = 50, kBurst = 20;
constexpr u32 kStartShiftY = 0x02000000, kScreenDepth = 0x02000000, kNear = 0x000A0000;
constexpr u32 kScreenX = 0x004F0000, kScreenY = 0x001D0000, kFrameBytes = 16;

struct SetPiece {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, locals;

    void fragment(u32 at) const {
        ctx.r[4] = obj;
        c.bare(f_060E6290, at);
    }
    u32 fixed(SH2Fn fn, u32 a, u32 b, u32 at) const {
        ctx.r[4] = a;
        ctx.r[5] = b;
        c.bare(fn, at);
        return ctx.r[0];
    }
    // False when the call ends without the common step.
    bool start() const {
        st8(obj + kKind, kKindSetPiece);
        const u32 rec = c.call(p_stv::f_0601562A, 0x3C, obj, 1);
        // The phase is left as it was, so the next frame tries again. common() must be skipped
        // because it works through the record.
        if (rec == 0) return false;
        st32(rec + kShiftX, 0);
        st32(rec + kShiftY, kStartShiftY);
        // Coordinates are 16.16 fixed point: X and Z start at -256.0, Y at 380.0.
        st32(obj + kX, 0xFF000000);
        st32(obj + kY, 0x017C0000);
        st32(obj + kZ, 0xFF000000);
        st8(obj + kSize, 240);
        st8(obj + kPhase, 2);
        return true;
    }
    void vdp2_set_up() const {
        c.call(p_stv::f_0605B3AC, 0x80, kSetPieceVram);
        c.call(p_stv::f_0605B820, 0x8A, kRbg0, kSetPieceScreen);
        c.call(p_stv::f_0605B17C, 0x94, kRbg0, kPriority);
        st8(obj + kPhase, 4);
    }
    // A timer of 0 throws a fragment and is reloaded with 0 or 1, so the next one comes one or two
    // frames later.
    void flight() const {
        const u32 t = ld8(obj + kFragmentTimer);
        if (t != 0) {
            st8(obj + kFragmentTimer, t - 1);
        } else {
            fragment(0xD4);
            st8(obj + kFragmentTimer, c.random(0xDC) & 1);
        }
        // A fresh speed every frame, from 1.0 to just under 3.0.
        const u32 speed = 0x00010000 + (c.random(0xE8) & 0x0001FF00);
        c.call(p_stv::f_06014974, 0xFA, obj + kX, kSetPieceTarget, speed, obj + kVelocity);
        // Flight ends as soon as either Y or Z is no more than 10.0 above the target; X is not
        // tested. The comparison is signed because coordinates go below zero.
        const bool flying = i32(ld32(obj + kY)) > i32(ld32(kSetPieceTarget + 4) + kNear) &&
                            i32(ld32(obj + kZ)) > i32(ld32(kSetPieceTarget + 8) + kNear);
        if (flying) return;
        c.call(p_stv::f_06005CD8, 0x130, kFlashHandler, 0, 7);
        st16(obj + kCountdown, kWaitFrames);
        st8(obj + kPhase, 6);
    }
    // The countdown is tested before its decrement: the values 50 to 0 give 51 waiting frames with
    // a fragment each, and the -1 found in the 52nd ends the piece. The signed load is what makes
    // that -1 show as negative.
    bool wait_and_end() const {
        if (c.call(p_stv::f_06013A30, 0x14C, kStageEnemyHandler) == 0xFFFFFFFF)
            c.call(p_stv::f_06005D8C, 0x15A, kStageEnemyHandler, 208, 48);
        const u32 left = lds16(obj + kCountdown);
        st16(obj + kCountdown, left - 1);
        if (i32(left) >= 0) {
            fragment(0x174);
            return true;
        }
        const u32 message = c.call(p_stv::f_06005D8C, 0x186, kMessageHandler, 7, 7);
        if (message != 0) st16(message + 0x70, 4);
        for (u32 i = 0; i < kBurst; i++) {
            fragment(0x1A0);
            branch_poll(ctx, c.tm);
        }
        c.call(p_stv::f_0605B820, 0x1B2, kRbg0, kClosingScreenConfig);
        st8(obj + kKind, 0);
        return false;
    }
    void common() const {
        c.call(p_stv::f_06014380, 0x1CA, obj);
        const u32 rec = ld32(obj + kOwnRecord);
        c.call(p_stv::f_06059470, 0x1D4, kRbg0);
        // These shifts were stored by the previous frame, or by start() as 0 and 512.0; the new
        // ones are written further down.
        c.call(p_stv::f_060594C8, 0x1E2, ld32(rec + kShiftX), ld32(rec + kShiftY), ld32(rec + kDepth));
        const u32 d = ld32(kCameraX + 8) - ld32(obj + kZ);
        st32(rec + kDepth, d);
        // k and m come from one routine with the operands swapped, so they are not
        // interchangeable: m goes to both zoom axes, k is applied to the projected offsets below.
        const u32 k = fixed(p_stv::f_06057B38, d, kScreenDepth, 0x1FC);
        const u32 m = fixed(p_stv::f_06057B38, kScreenDepth, d, 0x206);
        c.call(p_stv::f_0605972E, 0x210, m, m);
        // The input vector sits at +4 in the locals; the call leaves two signed halfwords at +0
        // and +2.
        st32(locals + 4, 0u - ld32(kCameraX));
        st32(locals + 8, 0u - ld32(kCameraX + 4));
        st32(locals + 12, d);
        c.call(p_stv::f_06004120, 0x236, locals + 4, locals);
        const u32 sx = p_stv::stage_background::times_65536(ctx, c.tm, lds16(locals), true, c.ret(0x240));
        const u32 px = fixed(p_stv::f_06057B24, sx, k, 0x268);
        // kScreenX is 79.0, so an X of -256.0 gives 335.0 - px. Y works the same way from 29.0.
        st32(rec + kShiftX, kScreenX - ld32(obj + kX) - px);
        const u32 sy = p_stv::stage_background::times_65536(ctx, c.tm, lds16(locals + 2), true, c.ret(0x27A));
        const u32 py = fixed(p_stv::f_06057B24, sy, k, 0x2A2);
        st32(rec + kShiftY, kScreenY - ld32(obj + kY) - py);
        c.call(p_stv::f_06059484, 0x2B4);
    }
};

} // namespace

void f_060E6314(SH2Context& ctx) {
    enter(ctx, r_060E6314);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E6314.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[10]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    // Room for common()'s locals; it must be given back before the pops, which mirror the pushes.
    ctx.r[15] -= kFrameBytes;
    const u32 obj = ctx.r[14] = ctx.r[4];
    const SetPiece s{ctx, c, obj, ctx.r[15]};
    bool common = true;
    switch (ld8(obj + kPhase)) {
    case 0:
    case 1:
        common = s.start();
        break;
    case 2:
        s.vdp2_set_up();
        break;
    case 3:
        st8(obj + kPhase, 4);
        break;
    case 4:
        // Below a height of 10.0 fragments pause for ten frames. Phase 5 is stored before flight()
        // so that this runs once and an arrival in the same frame can still replace it with 6.
        if (i32(ld32(obj + kY)) < i32(kNear)) {
            c.call(p_stv::f_06011A48, 0xB8, kMusic);
            st8(obj + kFragmentTimer, 10);
            st8(obj + kPhase, 5);
        }
        s.flight();
        break;
    case 5:
        s.flight();
        break;
    case 6:
        common = s.wait_and_end();
        break;
    default:
        break;
    }
    if (common) s.common();
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[10] = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
