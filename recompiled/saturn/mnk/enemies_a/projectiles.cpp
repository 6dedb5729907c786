// Enemy projectiles that fly straight until they leave the screen or a player
// shot hits them: the launched one (set up and flown in its first call) and
// the charging one, held on its parent until its charge animation loads an
// entry with flag bit 0. A hit frees the slot at once: the hit test has
// already registered it on the shot. The launched projectile's stage flags
// are copied into seven of eight stack bytes, so stage 7 tests the eighth,
// which holds whatever the stack last left there.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

// Drives two kinds of projectile through phases kept in their slots, and both finish each flying
// frame with the same tests in flies_on. The launched one does its setup and first flight in one
// call. The charging one follows its parent first, and gets its speed only on release. In both
// routines r14 is the slot and r13 the record 16 bytes into it, which the animation and drawing
// calls take. Once a slot is freed, the rest of that frame's animation and drawing is skipped.
Routine r_0602B7CC{module, 0x0602B7CC, f_0602B7CC, 191};
Routine r_0602B94A{module, 0x0602B94A, f_0602B94A, 153};

namespace {
using namespace helper_slot;
using namespace enemy_slot;

// The hit fields both projectiles share.
void hit_fields(u32 slot) {
    st8(slot + kPlayerBits, 0);
    st8(slot + kHitClass, 0xC1);
    st8(slot + kPower, 10);
    st16(slot + kWeight, 0x100);
}

// The flight's ending tests: off the screen or hit frees the slot. True when
// the object lives on.
bool flies_on(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 2, 3});
    r[4] = r[14];
    polled_call(ctx, tm, f_060165E4, at + 6);
    block(ctx, tm, {at + 6, at + 8, 3});
    // The two tests answer in opposite senses: nonzero here means off the screen, while zero from
    // f_06027F00 below means hit. An object off the screen is freed before the hit test can see
    // it.
    if (r[0] != 0) {
        block(ctx, tm, {at + 10, at + 14, 5});
        free_slot(r[14]);
        return false;
    }
    block(ctx, tm, {at + 16, at + 18, 3});
    r[4] = r[14];
    polled_call(ctx, tm, f_06027F00, at + 22);
    block(ctx, tm, {at + 22, at + 24, 3});
    if (r[0] == 0) {
        block(ctx, tm, {at + 26, at + 30, 5});
        free_slot(r[14]);
        return false;
    }
    return true;
}
} // namespace

void f_0602B7CC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B7CC);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B7CC, 0x0602B7E4, 22});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    // The copy is made on every call, before the phase is known, although only the setup reads it.
    // It lies at r15, so the setup can index it directly with the stage phase.
    for (u32 k = 0; k < 7; k++)
        st8(r[15] + k, ld8(kStageYAdjustFlags + k));
    r[14] = r[4];
    r[13] = r[14] + 16;
    const u32 phase = ld8(r[14] + slot::kPhase);
    // Phases 0 and 1 both run the whole setup, which then stores 2 outright instead of adding 1.
    // The local phase keeps its old value, so the flight block below still runs in this call.
    if (phase <= 1) {
        block(ctx, tm, {0x0602B7E6, 0x0602B83A, 48});
        st8(r[14] + slot::kKind, 0x81);
        st8(r[14] + kHalfSize, 4);
        st16(r[13] + helper_record::kPattern, 0);
        st16(r[14] + kDrawFlags, 0x80);
        r[1] = ld16(kStageColour);
        st16(r[14] + kColour, r[1]);
        st16(r[14] + kSavedColour, r[1]);
        st16(r[14] + kScale, 0x180);
        st32(r[14] + kPatternTable, kCommonPatternTable);
        st16(r[14] + kHitSize, 1);
        hit_fields(r[14]);
        r[2] = projectile_speed() + lds16(r[14] + kWordB);
        // The signed kWordB adjusts the common speed, with 0x200 as the floor. A sum of 0x1C0 is
        // raised to 0x200, and so is a negative one because the comparison is signed.
        st16(r[14] + kSpeed, i32(r[2]) > 0x200 ? r[2] : 0x200);
        r[4] = r[13];
        // Both projectiles write kSpeed before this call, and here kVelocityY is corrected only
        // after it; keep that order.
        polled_call(ctx, tm, f_06034D68, 0x0602B83E);
        block(ctx, tm, {0x0602B83E, 0x0602B840, 2});
        request_sound(ctx, tm, 46, 0x0602B844);
        block(ctx, tm, {0x0602B844, 0x0602B84C, 9});
        if (ld8(r[15] + ld32(kStagePhase)) != 0) {
            block(ctx, tm, {0x0602B84E, 0x0602B85A, 14});
            // kShadowPlane1 holds a pointer, so it takes two loads to reach the step. The step is
            // subtracted only in stages whose copied flag is nonzero.
            r[1] = ld32(ld32(kShadowPlane1) + linked_field::kStepY);
            st32(r[14] + kVelocityY, ld32(r[14] + kVelocityY) - r[1]);
        }
        block(ctx, tm, {0x0602B85C, 0x0602B85E, 2});
        r[4] = r[13];
        polled_call(ctx, tm, f_0600C1F4, 0x0602B862);
        block(ctx, tm, {0x0602B862, 0x0602B86E, 11});
        // The signed word is scaled by 256: 0x0100 gives 0x00010000 and -1 gives 0xFFFFFF00.
        st32(r[14] + kVelocityZ, lds16(r[14] + kWordA) << 8);
        r[4] = r[13];
        r[5] = kLaunchedScript;
        polled_call(ctx, tm, f_0601617C, 0x0602B872);
        block(ctx, tm, {0x0602B872, 0x0602B876, 4});
        st8(r[14] + slot::kPhase, 2);
    } else {
        block(ctx, tm, {0x0602B878, 0x0602B87C, 5});
    }
    if (phase <= 2) {
        block(ctx, tm, {0x0602B87E, 0x0602B880, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_060163C2, 0x0602B884);
        // Only a surviving projectile is animated and drawn. Both outcomes go on to the common
        // exit, as the 8-byte buffer and the pushes must be undone either way.
        if (flies_on(ctx, tm, 0x0602B884)) {
            block(ctx, tm, {0x0602B8A4, 0x0602B8A6, 2});
            r[4] = r[13];
            polled_call(ctx, tm, f_0601612A, 0x0602B8AA);
            block(ctx, tm, {0x0602B8AA, 0x0602B8AC, 2});
            r[4] = r[13];
            polled_call(ctx, tm, f_0600F03E, 0x0602B8B0);
        }
    }
    block(ctx, tm, {0x0602B8B0, 0x0602B8BC, 13});
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

namespace {
// The charging projectile's ends: restore and return, or restore and jump to
// the queueing routine, which returns to the object runner.
void charging_return(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, {at, at + 8, 7});
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
void charging_draw(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, {0x0602BA6C, 0x0602BA7A, 9});
    // r4 must be loaded before the pops, since they put the caller's value back into r13.
    ctx.r[4] = ctx.r[13];
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    jump(ctx, f_0600F03E);
}
} // namespace

// Phase 0 sets up and falls through to phase 1, which holds the projectile on its parent; phase 2
// flies. Later phases would only draw, whereas the launched projectile returns without drawing
// there.
void f_0602B94A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B94A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B94A, 0x0602B95A, 14});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[14] + 16;
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase == 0) {
        block(ctx, tm, {0x0602B95C, 0x0602B99A, 38});
        st8(r[14] + slot::kKind, 0x92);
        st8(r[14] + kHalfSize, 8);
        st16(r[13] + helper_record::kPattern, 0);
        st16(r[14] + kDrawFlags, 0x80);
        // The colour is fixed here, unlike the launched projectile's, which comes from
        // kStageColour.
        st16(r[14] + kColour, 0x4670);
        st16(r[14] + kSavedColour, 0x4670);
        st16(r[14] + kScale, 0x100);
        st32(r[14] + kPatternTable, kChargingPatterns);
        hit_fields(r[14]);
        r[4] = r[13];
        polled_call(ctx, tm, f_0600C1F4, 0x0602B99E);
        block(ctx, tm, {0x0602B99E, 0x0602B9AA, 11});
        st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
        r[4] = r[13];
        r[5] = kChargingScript;
        polled_call(ctx, tm, f_0601617C, 0x0602B9AE);
    }
    if (phase <= 1) {
        block(ctx, tm, {0x0602B9AE, 0x0602B9B0, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_06032912, 0x0602B9B4);
        block(ctx, tm, {0x0602B9B4, 0x0602B9B6, 2});
        // If the parent goes during the charge, the projectile goes with it and is not released.
        if (r[0] == 0) {
            block(ctx, tm, {0x0602B9B8, 0x0602B9BC, 5});
            free_slot(r[14]);
            return charging_return(ctx, tm, 0x0602BA60);
        }
        block(ctx, tm, {0x0602B9BE, 0x0602B9C0, 2});
        r[4] = r[13];
        polled_call(ctx, tm, f_0601612A, 0x0602B9C4);
        block(ctx, tm, {0x0602B9C4, 0x0602B9C8, 4});
        // While bit 0 is clear the charge goes on: the projectile is drawn and the phase stays at
        // 1.
        if ((r[0] & 1) == 0) return charging_draw(ctx, tm);
        block(ctx, tm, {0x0602B9CA, 0x0602B9DA, 16});
        // The speed is taken at the moment of release, with neither the kWordB adjustment nor the
        // 0x200 floor of the launched projectile.
        st16(r[14] + kSpeed, projectile_speed());
        request_sound(ctx, tm, 40, 0x0602B9DE);
        block(ctx, tm, {0x0602B9DE, 0x0602B9E0, 2});
        r[4] = r[13];
        polled_call(ctx, tm, f_06034D68, 0x0602B9E4);
        block(ctx, tm, {0x0602B9E4, 0x0602B9EC, 8});
        // The byte is 1 by now even if the setup ran in this call, so it becomes 2. This frame
        // only draws, and the flight starts on the next call.
        st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
        return charging_draw(ctx, tm);
    }
    if (phase == 2) {
        // The animation is stepped before the flight and its tests, and its result is not used, so
        // the end of the script does not end the flight.
        block(ctx, tm, {0x0602BA0E, 0x0602BA10, 2});
        r[4] = r[13];
        polled_call(ctx, tm, f_0601612A, 0x0602BA14);
        block(ctx, tm, {0x0602BA14, 0x0602BA16, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_060163C2, 0x0602BA1A);
        if (!flies_on(ctx, tm, 0x0602BA1A)) return charging_return(ctx, tm, 0x0602BA60);
    }
    charging_draw(ctx, tm);
}

} // namespace p_mnk
