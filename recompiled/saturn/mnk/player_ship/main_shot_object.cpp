// One shot of the main weapon: a launch pattern for a frame, then a straight
// flight at the ship's depth, offered to the enemies each frame; it bursts
// with one debris object on a hit or a solid scenery block and vanishes
// without a burst at the play-area edge.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"

namespace p_mnk {

// Steps one shot slot through four phases, from set-up through flight to the burst animation.
// Phase 0 relies on the position, heading, speed and both pattern words that the volley routine
// has already stored in the slot. Phase 1 only switches the pattern and runs into phase 2, which
// tests, moves, offers and draws the shot. A hit moves it on to phase 3, which runs the burst
// script to its end. Writing 0 to the kind gives the slot back.
Routine r_060192A8{module, 0x060192A8, f_060192A8, 160};

namespace {
constexpr u32 kShotMode = 0x0080;
constexpr u32 kLaunchPattern = 10;
constexpr u32 kPlayerShotKind = 54;
constexpr u32 kShotSize = 384;
constexpr u32 kShotWord9E = 4;
constexpr u32 kShotSizeByte = 4;
constexpr u32 kDetailDepth = 0x40000;
// A slot offset, not a pattern number like kLaunchPattern: 0x7A is 122, the same word the volley
// routine fills through shot::kLaterPattern.
constexpr u32 kFlightPattern = 0x7A;
} // namespace

void f_060192A8(SH2Context& ctx) {
    enter(ctx, r_060192A8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 shot = r[14];
    auto leave = [&] {
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    auto plain_draw = [&](u32 ret) {
        r[4] = shot + obj::kRecord;
        polled_call(ctx, tm, f_0600F03E, ret);
    };
    u32 phase = ld8(shot + slot::kPhase);
    if (phase == 0) {
        block(ctx, tm, 30);
        st16(shot + obj::kDrawFlags, kShotMode);
        st32(shot + obj::kDrawing, kCommonPatternTable);
        // The volley routine leaves random bits in this word, and only the lowest counts: an odd
        // value gives pattern 11, an even one 10.
        st16(shot + obj::kPattern, kLaunchPattern + (ld16(shot + obj::kPattern) & 1));
        st16(shot + obj::kColour, 0);
        st8(shot + obj::kTargetMask, kPlayerShotKind);
        st8(shot + obj::kHitFlag, 0);
        st16(shot + obj::kScale2, kShotSize);
        st16(shot + obj::kWeight, kShotWord9E);
        st8(shot + obj::kSizeByte, kShotSizeByte);
        r[4] = shot;
        r[5] = lds16(shot + obj::kHeading);
        polled_call(ctx, tm, f_06016448, 0x06019300);
        block(ctx, tm, 4);
        st8(shot + slot::kPhase, 1);
        plain_draw(0x0601930A);
        return leave();
    }
    if (phase == 1) {
        block(ctx, tm, 6);
        st16(shot + obj::kPattern, ld16(shot + kFlightPattern));
        st8(shot + slot::kPhase, 2);
        // The local copy changes too, so the first flight step happens in this same call.
        phase = 2;
    }
    if (phase == 2) {
        // Hit flag and scenery are tested at the position of the previous frame, before the move,
        // so a shot that bursts does not advance any further. The scenery call answers 0 for a
        // solid block.
        block(ctx, tm, 4);
        bool bursts = ld8(shot + obj::kHitFlag) != 0;
        if (!bursts) {
            r[4] = shot;
            polled_call(ctx, tm, f_06029EF0, 0x06019330);
            block(ctx, tm, 3);
            bursts = r[0] == 0;
        }
        if (!bursts) {
            r[4] = shot;
            polled_call(ctx, tm, f_060163C2, 0x0601933A);
            block(ctx, tm, 2);
            r[4] = shot;
            polled_call(ctx, tm, f_06016548, 0x06019342);
            block(ctx, tm, 3);
            if (r[0] != 0) {
                // Leaves before the hit entry and the draw, so a shot past the edge can no longer
                // hit in this frame.
                st8(shot + slot::kKind, 0);
                return leave();
            }
            r[4] = shot;
            r[5] = kShotHitBox;
            polled_call(ctx, tm, f_060298C0, 0x06019354);
        } else {
            block(ctx, tm, 4);
            r[4] = shot + obj::kRecord;
            r[5] = kMainShotBurstScript;
            polled_call(ctx, tm, f_0601617C, 0x06019364);
            block(ctx, tm, 2);
            r[4] = shot + obj::kPosition;
            polled_call(ctx, tm, f_0602BFEC, 0x0601936C);
            block(ctx, tm, 2);
            st8(shot + slot::kPhase, 3);
        }
        block(ctx, tm, 6);
        r[4] = shot + obj::kRecord;
        // The offset goes only into the argument: a z of 0x100000 is passed as 0x140000 while the
        // slot keeps its own z.
        r[5] = ld32(shot + obj::kZ) + kDetailDepth;
        polled_call(ctx, tm, f_0600E454, 0x06019382);
        return leave();
    }
    if (phase == 3) {
        block(ctx, tm, 3);
        r[4] = shot + obj::kRecord;
        polled_call(ctx, tm, f_0601612A, 0x06019394);
        block(ctx, tm, 3);
        // A negative result marks the end of the script. The record is still drawn once more after
        // the slot is given up.
        if (i32(r[0]) < 0) st8(shot + slot::kKind, 0);
        plain_draw(0x060193A2);
    }
    leave();
}

} // namespace p_mnk
