// An explosion that waits a short random time unseen (none when its word
// +0x5E is set), grows to its target size in steps of an eighth of the way,
// then plays its script while it shrinks back toward 0x100. It stays put or
// rides on a linked entry.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"

namespace p_stv {

// Steps one explosion through setup, waiting, growth and shrinking, with its size, steps and delay
// kept in the slot between calls. Setup derives both size steps from the target size, which the
// slot must already hold. The first two phases return without moving or queueing the record, so
// nothing is drawn until growth begins. The phase is read once per call, so a change takes effect
// on the next one.
Routine r_060293BE{module, 0x060293BE, f_060293BE, 225};

namespace {
using namespace enemies_a;
constexpr u32 kNaturalSize = 0x100;
constexpr u32 kSoundBase = 36;
} // namespace

void f_060293BE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060293BE);
    u32* r = ctx.r;
    const u32 self = r[4];
    const u32 record = self + slot::kRecord;
    push(ctx, ctx.pr);
    const u32 phase = ld8(self + object::kPhase);
    switch (phase) {
    case 0: {
        st8(self + slot::kHitFlags, 0);
        st8(self + slot::kHitClass, 0);
        st16(self + slot::kDrawMode, 0x1080);
        st32(self + slot::kPatternTable, kSpritePatternTable);
        st16(self + slot::kColour, 0x06B0);
        st16(self + slot::kSizeWord, kNaturalSize);
        // The shift is signed and rounds down. A target of 0x300 gives a growth step of 0x40,
        // reached in 8 steps, and a shrink step of 0x10. A target of 0x30C gives 0x41, which
        // stands at 0x308 after 8 steps and passes the target on the ninth.
        const u32 growth = exts16(u32(i32(lds16(self + slot::kTargetSize) - kNaturalSize) >> 3));
        st16(self + slot::kGrowthStep, growth);
        st16(self + slot::kShrinkStep, u32(i32(growth) >> 2));
        animation_start(ctx, tm, record, kExplosionScript, 0x06029414);
        // This single step is the last until phase 3, so the script does not advance during the
        // wait or the growth.
        animation_step(ctx, tm, record, 0x0602941C);
        const u32 v = random_number(ctx, tm, 0x06029424);
        // The sound, 36 or 37, starts here, before the random delay has run.
        sound_effect(ctx, tm, kSoundBase + (v & 1), 0x06029430);
        const u32 id = ld16(self + slot::kEntryId);
        if (id != 0) {
            r[4] = self;
            r[5] = lds16(self + slot::kEntryId);
            polled_call(ctx, tm, f_060136A4, 0x06029442);
        } else {
            st32(self + slot::kVelocityZ, 0);
            st32(self + slot::kVelocityY, 0);
            st32(self + slot::kVelocityX, 0);
        }
        if (ld16(self + slot::kHeading) != 0)
            st16(self + slot::kStartDelay, 0);
        else
            st16(self + slot::kStartDelay, random_number(ctx, tm, 0x06029466) & 31);
        st8(self + object::kPhase, 1);
        break;
    }
    case 1: {
        const u32 delay = lds16(self + slot::kStartDelay) - 1;
        st16(self + slot::kStartDelay, delay);
        // The wait ends when the count drops below zero, so a delay of 0 still takes one call and
        // 31 takes 32.
        if (i32(exts16(delay)) < 0) st8(self + object::kPhase, 2);
        break;
    }
    case 2:
    case 3: {
        if (phase == 2) {
            const u32 size = ld16(self + slot::kSizeWord) + ld16(self + slot::kGrowthStep);
            st16(self + slot::kSizeWord, size);
            if (i32(exts16(size)) >= i32(lds16(self + slot::kTargetSize))) st8(self + object::kPhase, 3);
        } else {
            const u32 size = lds16(self + slot::kSizeWord);
            // The size is tested before the subtraction, so the last step may land slightly below
            // 0x100.
            if (i32(size) > i32(kNaturalSize))
                st16(self + slot::kSizeWord, size - ld16(self + slot::kShrinkStep));
            if (i32(animation_step(ctx, tm, record, 0x060294F6)) < 0) {
                free_object(self);
                // Leaves the switch before the move and the queueing, so a freed slot is not
                // touched again.
                break;
            }
        }
        const bool linked = ld16(self + slot::kEntryId) != 0;
        via_r4(ctx, tm, linked ? f_06013728 : f_06014380, self,
               linked ? 0x0602951A : 0x06029526);
        ctx.pr = pop(ctx);
        return queue_tail(ctx, tm, f_0600ECAA, record);
    }
    default:
        break;
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
