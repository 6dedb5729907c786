// The trailing projectile and its trail puffs, one handler told apart by the
// spawner's word +112: the projectile flies straight, can be shot down and
// drops a puff every eighth frame; a puff drifts at half its speed and ends
// when its animation wraps.
#include "recompiled/saturn/stg_a/stg_a.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a {

// Runs both the projectile and the puffs it spawns, using the slot's variant word to choose at
// set-up and again each frame. Every live frame moves the object, drops it if it is off screen,
// and then takes the variant's own path to animation and drawing. The projectile passes heading,
// half its speed and a nonzero variant to a new puff, whose own set-up turns them into motion.
// Puffs never reach the spawning code, so a trail cannot multiply.
Routine r_060E3C18{module, 0x060E3C18, f_060E3C18, 160};

namespace {
using namespace obj;

constexpr u32 kTrailKind = 138;
constexpr u32 kSizeByte = 16;
constexpr u32 kSpeed = 88;
constexpr u32 kVariant = kWord112;
constexpr u32 kAnimPhase = 122;
constexpr u32 kTrailCounter = 124;
constexpr u32 kByte152 = 152;
constexpr u32 kFrameBytes = 16;
constexpr u32 kPuffFirstSlot = 320;
// Has the form of the shot spawners' count: the low byte 0x40 asks for 64 slots, downward from
// 320.
constexpr u32 kPuffSlotsDown = 0xFFFF8040;
constexpr u32 kPuffDepth = 0xFFFE0000; // -2.0
constexpr u32 kPuffVariant = 0xFFFF;

namespace at {
constexpr u32 kVelocity = 0x6A;
constexpr u32 kFirstMove = 0x70;
constexpr u32 kProject = 0x76;
constexpr u32 kMove = 0x82;
constexpr u32 kOffScreen = 0x88;
constexpr u32 kHitTest = 0x9A;
constexpr u32 kShotPhase = 0xAC;
constexpr u32 kPuff = 0xC6;
constexpr u32 kShotDraw = 0xF0;
constexpr u32 kPuffPhase = 0xFE;
constexpr u32 kPuffDraw = 0x112;
} // namespace at

void set_up(const OverlayCode& c, u32 s) {
    st8(s + kKind, kTrailKind);
    st16(s + kDrawMode, 128);
    st32(s + kPatternTable, kTrailPatterns);
    st16(s + kPattern, 0);
    st16(s + kBaseColour, 0x4E0);
    st16(s + kColour, 0x4E0);
    st8(s + kHitFlags, 0);
    st8(s + kSizeByte, 8);
    // Only the projectile loads a speed here; a puff keeps the one its projectile wrote into the
    // slot.
    if (ld16(s + kVariant) == 0) {
        st8(s + kHitMask, 65);
        st16(s + kHitShape, 1);
        st16(s + kSpeed, ld16(p_mnk::progress_entry(kTrailSpeeds, 4, 2)));
        st8(s + kByte152, 20);
    } else {
        st8(s + kHitMask, 0);
        st16(s + kAnimPhase, 0x300);
    }
    // The order matters: the velocity needs the speed chosen above, the move needs the velocity,
    // and the projection needs the moved position.
    c.call(p_mnk::f_06034D68, at::kVelocity, s + kRecord);
    c.call(p_mnk::f_060163C2, at::kFirstMove, s);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

void projectile(const OverlayCode& c, u32 s) {
    // A result of 0 means the projectile was shot down; it ends without a puff or a drawing in
    // that frame.
    if (c.call(p_mnk::f_06027F00, at::kHitTest, s) == 0) {
        st8(s + kKind, 0);
        return;
    }
    st16(s + kPattern, c.call(p_mnk::f_06031A92, at::kShotPhase, s + kAnimPhase, 128, 4) + 1);
    st16(s + kTrailCounter, ld16(s + kTrailCounter) + 1);
    // A count going from 7 to 8 drops a puff, and so does every later multiple of 8.
    if ((ld16(s + kTrailCounter) & 7) == 0) {
        const u32 puff =
            c.call(p_mnk::f_06031F9E, at::kPuff, s + kRecord, c.ctx.r[15], kPuffFirstSlot, kPuffSlotsDown);
        // The spawn can fail, in which case this puff is left out and the next try comes eight
        // frames later.
        if (puff != 0) {
            st32(puff + kZ, kPuffDepth);
            st16(puff + kHeading, ld16(s + kHeading));
            const i32 speed = i32(lds16(s + kSpeed));
            // The division is signed and rounds toward zero: 257 gives 128 and -5 gives -2, where
            // a shift would give -3.
            st16(puff + kSpeed, u32(speed / 2));
            st16(puff + kVariant, kPuffVariant);
        }
    }
    c.call(p_mnk::f_0600E822, at::kShotDraw, s + kRecord);
}

void puff(const OverlayCode& c, u32 s) {
    st16(s + kPattern, c.call(p_mnk::f_06031A92, at::kPuffPhase, s + kAnimPhase, 64, 12) + 1);
    // The flag is a global left by the animation step just above, so it must be read before
    // another step can change it.
    if (ld8(p_mnk::kPhaseWrapFlag) != 0) {
        st8(s + kKind, 0);
        return;
    }
    c.call(p_mnk::f_0600E6E6, at::kPuffDraw, s + kRecord);
}

void run(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_060163C2, at::kMove, s);
    // Tested after the move, so the new position decides.
    if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) != 0) {
        st8(s + kKind, 0);
        return;
    }
    if (ld16(s + kVariant) == 0)
        projectile(c, s);
    else
        puff(c, s);
}
} // namespace

void f_060E3C18(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3C18);
    const u32 s = ctx.r[4];
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // The projectile passes r15 itself as the spawn list address, so the stack must be back at
    // this level whenever it spawns.
    copy_table(ctx.r[15], kTrailSpawnList, kFrameBytes);

    const u32 phase = ld8(s + kPhase);
    if (phase == 0) set_up(c, s);
    // Uses the phase read before set-up, so a new object also runs in its first frame and moves
    // twice in it. Phases above 1 do nothing.
    if (phase <= 1) run(c, s);

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stg_a
