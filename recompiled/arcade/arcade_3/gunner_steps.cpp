// The hopping gunner's steps: the draw step with its shadow and trail, the
// pose step with its sweep, hop and slide, and the wreck's roll, tumble and
// bounce.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/arcade_3/hopping_gunner.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_3 {

// Holds three steps that the gunner's handler calls on its slot. The pose step turns the script
// flags into a pattern and a velocity, and the draw step then picks its form by hop height and
// phase. Once the gunner is shot down, the wreck step replaces the pose step and reads the enemy
// flags with meanings of its own. In the script flags, bits 8 to 11 pick the rule, bits 4 to 6 an
// action within rule 0, and bit 7 a direction or a hop stage.
Routine r_060E52E0{module, 0x060E52E0, f_060E52E0, 84};
Routine r_060E5388{module, 0x060E5388, f_060E5388, 477};
Routine r_060E5742{module, 0x060E5742, f_060E5742, 275};

namespace {
namespace g = gunner;

constexpr u32 kTrailRecord = 0x060EAF18, kWreckFragment = 0x060E7D88, kSpawnRecordBytes = 36;
// The limits are whole multiples of the step: 0x2998A is 26 steps and 0x2E655 is 29. After
// touching its limit a sweep therefore comes back to exactly zero, which action() tests by
// equality, so a changed step needs matching limits.
constexpr u32 kStep = 0x1999, kSweepLimit = 0x2998A, kSlideLimit = 0x2E655;

// A signed division through the main program's r1 / r0.
u32 divide(const Calls& c, u32 at, u32 dividend, u32 divisor) {
    c.ctx.r[1] = dividend;
    c.ctx.r[0] = divisor;
    c.bare(p_stv::f_06053098, at);
    return c.ctx.r[0];
}
u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}
// Velocity x stepped by the sign of bit 7 and held to the limit.
u32 step_velocity(const Calls& c, u32 s, u32 limit, u32 at) {
    const u32 vx = ld32(s + g::kVelocityX);
    const u32 moved = (ld16(s + g::kScriptFlags) & 0x80) ? vx - kStep : vx + kStep;
    st32(s + g::kVelocityX, moved);
    const u32 held = c.call(p_stv::f_06027B34, at, moved, limit);
    st32(s + g::kVelocityX, held);
    return held;
}
// Clearing bits 4 to 7 drops the action together with its direction or stage bit, so a later
// action does not inherit a stale one.
void end_action(u32 s) {
    st16(s + g::kScriptWait, 1);
    st16(s + g::kScriptFlags, ld16(s + g::kScriptFlags) & 0xFF0F);
}
// Cuts the heading's signed high byte into steps of 8 and wraps the result to 1 to 32: 0x4000
// gives 64 / 8 + 1 = 9, 0xC000 gives (-8 & 31) + 1 = 25. Division rounds toward zero, so unturned
// pattern 1 covers high bytes -7 to 7.
u32 facing_pattern(u32 s, bool turned) {
    const i32 d = i32(lds16(s + g::kHeading)) >> 8;
    const i32 q = d / 8 + (turned ? 16 : 0);
    return (u32(q) & 31) + 1;
}

void action(const Calls& c, u32 s) {
    const u32 f = ld16(s + g::kScriptFlags);
    const u32 a = f & 0x70;
    if (a == 0) {
        st16(s + g::kPattern, 1);
    } else if (a == 0x10) {
        // Bit 7 flips at the limit, so from rest the speed moves away for 26 frames and returns
        // for 26, and the action ends at zero. At the positive limit 170378 / 57344 gives 2, hence
        // pattern 38.
        const u32 vx = step_velocity(c, s, kSweepLimit, 0x3E);
        st16(s + g::kPattern, 36 + divide(c, 0x4E, vx, 0xE000));
        if (magnitude(vx) == kSweepLimit)
            st16(s + g::kScriptFlags, ld16(s + g::kScriptFlags) ^ 0x80);
        else if (vx == 0)
            end_action(s);
    } else if (a <= 0x30) {
        const u32 height = a == 0x20 ? 0x00200000 : 0x00400000;
        // In a hop, bit 7 means airborne. While it is clear the wind-up plays until the wrap flag
        // is set; that byte is shared and not part of the slot, so it is read straight after the
        // phase call.
        if ((f & 0x80) == 0) {
            st16(s + g::kPattern, 39 + c.call(p_stv::f_0602E5AE, 0xA8, s + g::kAnimPhase, 80, 4));
            if (ld8(kPhaseWrapFlag) == 0) return;
            const u32 speed = c.call(p_stv::f_06040CE2, 0xC0, height);
            st32(s + g::kHopSpeed, speed);
            st32(s + g::kHopDrift, u32(i32(speed) >> 3));
            st16(s + g::kScriptFlags, ld16(s + g::kScriptFlags) | 0x80);
            return;
        }
        if (c.call(p_stv::f_06040D34, 0xE8, s + g::kHopSpeed, s + g::kHopHeight) != 0) {
            end_action(s);
            st32(s + g::kVelocityX, 0);
        } else {
            st32(s + g::kY, ld32(s + g::kY) - ld32(s + g::kHopDrift));
        }
        // A height of 0x00300000 is 48 units, and 48 / 32 = 1 gives pattern 44.
        st16(s + g::kPattern, u32(43 + i16(ld32(s + g::kHopHeight) >> 16) / 32));
    } else {
        st32(s + g::kVelocityX, 0);
    }
}
} // namespace

void f_060E52E0(SH2Context& ctx) {
    slot_frame(ctx, r_060E52E0, [](const Calls& c, u32 s) {
        // A wreck, in phase 2, takes the second form whatever its hop height.
        if (ld32(s + g::kHopHeight) != 0 && ld8(s + g::kPhase) != 2)
            c.call5(p_stv::f_06040A34, 0x1E, s, 0, 46, 4, 3);
        else
            c.call(p_stv::f_06040904, 0x2E, s, 0, 2, 2);
        if (c.call(p_stv::f_0604ADD2, 0x3A, s + g::kRecord) == 0) {
            const u32 speed = i16(ld16(s + g::kScriptFlags)) >= 0x300 ? 0xFFFFFC00 : 0x0400;
            c.call(p_stv::f_06044F86, 0x56, s, speed, s + g::kTrailCounter, kTrailRecord);
        }
        // Bit 15 marks the drifting gunner, which skips the run record and draws its own alone.
        if ((ld16(s + g::kEnemyFlags) & 0x8000) == 0) c.call(p_stv::f_0600E352, 0x6A, ld32(s + g::kRun));
        c.ctx.r[4] = s + g::kRecord;
        return Tail{p_stv::f_0600E352};
    });
}

void f_060E5388(SH2Context& ctx) {
    enter(ctx, r_060E5388);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E5388.address};
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 f = ld16(s + g::kScriptFlags);
    bool moves = false;
    switch (f & 0x0F00) {
    case 0x000:
        action(c, s);
        break;
    case 0x100:
    case 0x300:
        st16(s + g::kPattern, facing_pattern(s, (f & 0x0F00) == 0x300));
        break;
    case 0x200:
    case 0x400:
        st16(s + g::kPattern, facing_pattern(s, (f & 0x0F00) == 0x400));
        moves = true;
        break;
    case 0xE00:
        st16(s + g::kPattern, 17);
        break;
    case 0xF00:
        if ((f & 0xFF) != 0xFF) {
            const u32 vx = step_velocity(c, s, kSlideLimit, 0x2FA);
            // Adding 0xFFFF to a negative speed makes the shift round toward zero: -0x2E655 gives
            // -2 and pattern 34, mirroring 38 on the other side, where a plain shift would give
            // -3.
            st16(s + g::kPattern, 36 + u32(i32(i32(vx) < 0 ? vx + 0xFFFF : vx) >> 16));
        }
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    if (!moves) return rts(ctx);
    // The frame is already undone, so the jump returns to this step's caller. The angle's low half
    // is 0x8000 minus the heading: 0x2000 gives 0x6000.
    ctx.r[4] = s + g::kVelocityX;
    ctx.r[5] = 0 - lds16(s + g::kHeading) - 0x8000;
    ctx.r[6] = lds16(s + g::kMoveSpeed);
    jump(ctx, p_stv::f_060423E0);
}

// In the wreck's flags the top four bits hold the kind, 0x100 means airborne, 0x10 gives the
// direction, and the low two bits make a grounded kind 0 wreck tumble. Kind 2 neither rolls nor
// tumbles until a landing turns it into kind 1. The stack copy of the fragment record must last
// until the spawn call.
void f_060E5742(SH2Context& ctx) {
    enter(ctx, r_060E5742);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E5742.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kSpawnRecordBytes;
    const u32 record = ctx.r[15];
    const u32 s = ctx.r[14] = ctx.r[4];
    copy_longs(record, kWreckFragment, kSpawnRecordBytes);
    auto flags = [s] { return ld16(s + g::kEnemyFlags); };
    const i32 x = i16(ld16(s + g::kScreenX));
    u32 tumble = 0;
    const u32 kind = flags() & 0xF000;
    if (kind < 0x2000) {
        const bool positive = (flags() & 0x10) != 0;
        // The roll goes on until screen x reaches 100 on the wreck's own side; a timer of 1 then
        // makes the handler end it on the next frame.
        if (positive ? x < 100 : x > -100) {
            if (flags() & 0x100) {
                tumble = positive ? 1 : 2;
            } else {
                const u32 vx = ld32(s + g::kVelocityX);
                st32(s + g::kVelocityX, positive ? vx + kStep : vx - kStep);
                if ((flags() & 0xF000) != 0 || (flags() & 3) != 0)
                    tumble = positive ? 1 : 2;
                else
                    st16(s + g::kPattern, positive ? 38 : 34);
            }
        } else {
            st16(s + g::kWreckTimer, 1);
        }
    }
    if (tumble != 0) {
        const bool forwards = tumble == 1;
        const u32 w = c.call(p_stv::f_0602E5AE, 0xA6, s + g::kAnimPhase, forwards ? 0x100 : 0xFF00, 29);
        st16(s + g::kPattern, w + 3);
        const u32 shown = ld16(s + g::kPattern);
        // Patterns 16 to 19 are jumped over from either side, and the phase is reset to (pattern -
        // 1) << 8: 20 gives 0x1300, 15 gives 0x0E00.
        if (forwards && shown == 16) {
            st16(s + g::kPattern, 20);
            st16(s + g::kAnimPhase, 0x1300);
        } else if (!forwards && shown == 19) {
            st16(s + g::kPattern, 15);
            st16(s + g::kAnimPhase, 0x0E00);
        }
    }
    if ((flags() & 0x100) == 0) {
        c.call(p_stv::f_0601502E, 0x14E, s + g::kRecord);
        if (c.random(0x154) < 0x08000000) {
            st16(s + g::kEnemyFlags, flags() | 0x100);
            // The mask 0x2F lacks bit 4, so bounce heights are 16 to 31 or 48 to 63 whole units.
            const u32 height = 0x00100000 + (c.random(0x168) & 0x002F0000);
            st32(s + g::kHopSpeed, c.call(p_stv::f_06040CE2, 0x176, height));
            c.call(p_stv::f_0602826E, 0x188, s + g::kRecord, record, 0x140, 64);
        }
    } else if (c.call(p_stv::f_06040D34, 0x1A0, s + g::kHopSpeed, s + g::kHopHeight) != 0) {
        c.call(p_stv::f_06014FFA, 0x1AE, s + g::kRecord);
        const u32 third = divide(c, 0x1BE, ld32(ld32(kLinkedEntryPointer) + 52), 3);
        st32(s + g::kVelocityY, ld32(s + g::kVelocityY) - third);
        c.call(p_stv::f_06013728, 0x1CC, s);
        st16(s + g::kEnemyFlags, (flags() & 0x0EFF) | 0x1000);
    }
    ctx.r[15] += kSpawnRecordBytes;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_3
