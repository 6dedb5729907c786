// The steps the swarm's four member handlers share: the common set-up, the
// hit, bounce and move step of the flying phase, the death steps (count
// release, burst mark with the on-screen test, debris) and the burst that
// ends the two smaller members.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

// A member's life runs through these routines, with its state held in the slot. f_0603E512 gives
// it random looks and motion, and f_0603DF26 flies it for one frame, calling f_0603E028 to apply a
// bounce. A hit that destroys it raises the phase, while leaving the area is reported by a result
// of 1, so a caller must check both. The count, mark and debris routines are separate steps for
// the death. f_0603E196 then resets the slot for the burst, and f_0603E14C plays it frame by frame
// until it returns 1.
Routine r_0603DF26{module, 0x0603DF26, f_0603DF26, 129};
Routine r_0603E028{module, 0x0603E028, f_0603E028, 101};
Routine r_0603E0F2{module, 0x0603E0F2, f_0603E0F2, 45};
Routine r_0603E14C{module, 0x0603E14C, f_0603E14C, 37};
Routine r_0603E196{module, 0x0603E196, f_0603E196, 30};
Routine r_0603E512{module, 0x0603E512, f_0603E512, 142};
Routine r_0603E62E{module, 0x0603E62E, f_0603E62E, 40};
Routine r_0603E67E{module, 0x0603E67E, f_0603E67E, 39};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kProject = 0x0604B0A2, kProjectAndQueue = 0x0604B1C0, kOnScreen = 0x0604AE64;
constexpr u32 kDrawFlags = 0x0080, kHitClass = 0x95, kHitFlags = 0x20;
constexpr u32 kDestroyedSound = 67;
constexpr i32 kAreaX = 0x02400000, kAreaY = 0x01500000; // 576.0, 336.0, bounds inside
constexpr u32 kSlowest = 0x6000, kFastest = 0x30000, kStepLimit = 40;
constexpr u32 kDebrisFirstSlot = 0x140, kDebrisSlots = 64;
constexpr u32 kBurstStep = 85, kBurstFrames = 8, kBurstLast = 7;
constexpr u32 kGone = 0xFFFFFFFF;

// Offset of a member's spawn entry: the index times 56 cut to a signed byte.
u32 entry_offset(u32 obj) {
    // Indexes 0, 1 and 2 give offsets 0, 56 and 112. The product for 3 is 168, which no longer
    // fits a signed byte and turns into -88.
    return exts8(exts8(ld8(obj + member::kEntryByte)) * kSpawnEntryBytes);
}
u32 random(SH2Context& ctx, const Timing& tm, u32 ret) { return call_fn(ctx, tm, f_06058176, ret); }
u32 unsigned_remainder(SH2Context& ctx, const Timing& tm, u32 v, u32 d, u32 ret) {
    ctx.r[1] = v;
    ctx.r[0] = d;
    return call_fn(ctx, tm, f_060532BC, ret);
}
} // namespace

void f_0603E512(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E512);
    u32* r = ctx.r;
    const u32 at = r_0603E512.address;
    enemies_bc::save(ctx, 13);
    r[14] = r[4];
    const u32 obj = r[14];
    st16(obj + slot::kDrawMode, kDrawFlags);
    st8(obj + slot::kHit, kHitClass);
    st8(obj + slot::kCredit, 0);
    st8(obj + member::kFlash, 0);
    // One member in four gets damage 1, the others 0. The speed below falls between 96 and 607.
    st8(obj + member::kDamage, (random(ctx, tm, at + 0x22) & 3) == 0 ? 1 : 0);
    st16(obj + member::kSpeed, (random(ctx, tm, at + 0x36) & 0x1FF) + 96);
    r[13] = entry_offset(obj);
    st32(obj + slot::kPatternTable, ld32(kSpawnEntries + spawn_entry::kPatternTable + r[13]));
    // Gives a pattern from 1 to 14. The animation phase set further down is one less, 0 to 13,
    // because the flying step adds the one back when it turns a frame into a pattern.
    const u32 pattern = unsigned_remainder(ctx, tm, random(ctx, tm, at + 0x5A), 14, at + 0x64) + 1;
    st16(obj + slot::kPattern, pattern);
    const u32 colour = ld16(kSpawnEntries + spawn_entry::kColour + r[13]);
    st16(obj + slot::kBaseColour, colour);
    st16(obj + slot::kColour, colour);
    for (u32 off : {0x54u, 0x50u, 0x4Cu, 0x48u, 0x3Cu, 0xACu, 0xA8u, 0xA4u, 0xB8u, 0xB4u, 0xB0u})
        st32(obj + off, 0);
    // The size of the animation step is 16 to 40, and the next draw makes it negative half the
    // time. The top value equals kStepLimit, so a new member already obeys the limit kept by
    // f_0603E028.
    u32 step = unsigned_remainder(ctx, tm, random(ctx, tm, at + 0xB8), 25, at + 0xC2) + 16;
    if (random(ctx, tm, at + 0xCC) > 0x7FFFFFFF) step = 0u - step;
    st16(obj + member::kLaunch, step);
    st16(obj + member::kAnimPhase, ld16(obj + slot::kPattern) - 1);
    r[4] = obj + slot::kRecord;
    call_fn(ctx, tm, f_0603157E, at + 0xEC);
    r[4] = obj + slot::kRecord;
    enemies_bc::restore(ctx, 13);
    // This is a jump and not a call, so f_0604B0A2 returns straight to this routine's caller. The
    // saved registers and return address must therefore be back in place first.
    jump(ctx, f_0604B0A2);
}

void f_0603DF26(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603DF26);
    u32* r = ctx.r;
    const u32 at = r_0603DF26.address;
    enemies_bc::save(ctx, 13);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    const u32 obj = r[14];
    auto finish = [&](u32 result) {
        r[0] = result;
        enemies_bc::restore(ctx, 13);
        rts(ctx);
    };
    // A member marked off screen skips both the hit test and the bounce, but still moves and can
    // still leave the area.
    if (ld16(obj + member::kOffScreen) == 0) {
        st8(obj + slot::kCredit, kHitFlags);
        r[4] = obj;
        r[5] = kHitShapeTable + 8 * ld16(obj + member::kHitBox);
        r[6] = kMemberHitParameters;
        r[7] = 0;
        // Only the low byte of the result is compared, as a signed value. On -1 the member stays
        // where it is for this frame and the raised phase hands it to the next step; the result is
        // still 0.
        if (i8(call_fn(ctx, tm, f_06025A1E, at + 0x2A)) == -1) {
            r[4] = kDestroyedSound;
            call_fn(ctx, tm, f_06011B44, at + 0x36);
            st16(obj + member::kCrowd, 0);
            st8(obj + object::kPhase, ld8(obj + object::kPhase) + 1);
            return finish(0);
        }
        r[4] = obj;
        call_fn(ctx, tm, f_0603E028, at + 0x4C);
    }
    const i32 x = i32(ld32(obj + slot::kX) + ld32(obj + slot::kVelocityX));
    st32(obj + slot::kX, u32(x));
    const i32 y = i32(ld32(obj + slot::kY) + ld32(obj + slot::kVelocityY));
    st32(obj + slot::kY, u32(y));
    // The new position is already stored when this is tested. A member exactly on a bound stays
    // in; one beyond it returns 1 without being queued or animated.
    if (y > kAreaY || y < -kAreaY || x > kAreaX || x < -kAreaX) return finish(1);
    r[4] = obj + slot::kRecord;
    // The call receives the address of the off-screen word, the same word that decides at the top
    // of the next call whether the member can be hit.
    r[5] = obj + member::kOffScreen;
    call_fn(ctx, tm, f_0604B1C0, at + 0xA6);
    r[4] = obj + member::kAnimPhase;
    // The step is sign-extended because it may be negative. r6 carries the caller's frame count,
    // which came in as r5.
    r[5] = exts16(ld16(obj + member::kLaunch));
    r[6] = r[13];
    const u32 frame = call_fn(ctx, tm, f_0602E5AE, at + 0xB6);
    st16(obj + slot::kPattern, frame + ld16(obj + member::kPatternBase) + 1);
    r[4] = obj;
    call_fn(ctx, tm, f_06026520, at + 0xCA);
    finish(0);
}

// The bounce the hit reactions left: the animation step random-walks within
// -40 .. 40, and the new velocity is held between 0.375 and 3.0.
void f_0603E028(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E028);
    u32* r = ctx.r;
    const u32 at = r_0603E028.address;
    enemies_bc::save(ctx, 13);
    r[14] = r[4];
    const u32 obj = r[14];
    if (ld32(obj + member::kBounceX) != 0 || ld32(obj + member::kBounceY) != 0) {
        r[1] = random(ctx, tm, at + 0x18);
        r[0] = 16;
        r[13] = call_fn(ctx, tm, f_060531F4, at + 0x22);
        const u32 step = exts16(ld16(obj + member::kLaunch));
        r[4] = step + r[13];
        // A change that would pass the limit is applied the other way instead: step 38 with a
        // change of 5 would reach 43, so it becomes 33.
        const bool over = i32(call_fn(ctx, tm, f_0605376C, at + 0x32)) > i32(kStepLimit);
        st16(obj + member::kLaunch, over ? step - r[13] : step + r[13]);
        st32(obj + slot::kVelocityX, ld32(obj + member::kBounceX));
        st32(obj + slot::kVelocityY, ld32(obj + member::kBounceY));
        r[4] = ld32(obj + slot::kVelocityX);
        r[5] = ld32(obj + slot::kVelocityY);
        // The heading is taken from the new velocity before any limiting, so that a velocity
        // rebuilt below keeps its direction.
        st16(obj + member::kHeading, exts8(call_fn(ctx, tm, f_06031E14, at + 0x5E)));
        r[4] = obj + slot::kVelocityX;
        r[4] = call_fn(ctx, tm, f_0600457A, at + 0x68);
        const i32 speed = i32(call_fn(ctx, tm, f_06056DB0, at + 0x6E));
        // Zero means the speed is within bounds and the velocity stays untouched. Otherwise it is
        // rebuilt from the heading with the length of the bound it crossed.
        const u32 length = speed < i32(kSlowest) ? kSlowest : speed > i32(kFastest) ? kFastest : 0;
        if (length != 0) {
            r[4] = obj + slot::kVelocityX;
            r[5] = ld16(obj + member::kHeading);
            r[6] = length;
            call_fn(ctx, tm, f_060144C6, length == kSlowest ? at + 0x84 : at + 0x98);
        }
        // These are the same six words f_0603E512 clears at set-up.
        for (u32 off : {0xACu, 0xA8u, 0xA4u, 0xB8u, 0xB4u, 0xB0u})
            st32(obj + off, 0);
    }
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

// Lowers the live count chosen by r5, but only for a member that was marked as counted. The mark
// stays set, so a second call for the same member would lower the count again. The result is -1
// for an off-screen word of 0xFFFF and 0 otherwise.
void f_0603E0F2(SH2Context& ctx) {
    core_entry(ctx, r_0603E0F2);
    const u32 obj = ctx.r[4];
    if (exts16(ld16(obj + member::kCountMark)) == member::kCounted) {
        const u32 count = kLiveCounts + 2 * exts16(ctx.r[5]);
        st16(count, ld16(count) - 1);
    }
    ctx.r[0] = ld16(obj + member::kOffScreen) == 0xFFFF ? kGone : 0;
    rts(ctx);
}

// Nothing touches r0 after the call, so the on-screen test's result goes back to the caller as
// this routine's own.
void f_0603E67E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E67E);
    push(ctx, ctx.pr);
    st16(ctx.r[4] + member::kBurst, 1);
    ctx.r[4] += slot::kRecord;
    ctx.r[5] = 0;
    call_fn(ctx, tm, f_0604AE64, r_0603E67E.address + 0x14);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Every try draws one random number, whether or not it scatters.
void f_0603E62E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E62E);
    u32* r = ctx.r;
    const u32 at = r_0603E62E.address;
    enemies_bc::save(ctx, 12);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    r[12] = r[6];
    for (bool first = true; i32(r[13]) > 0; first = false) {
        if (!first) branch_poll(ctx, tm);
        // r6 is an unsigned threshold, and higher values scatter less: 0x7FFFFFFF lets about half
        // the tries through, 0xFFFFFFFF none. A try count of zero or less skips the loop.
        if (random(ctx, tm, at + 0x1A) > r[12]) {
            r[4] = r[14] + slot::kRecord;
            r[5] = kDebrisList;
            r[6] = kDebrisFirstSlot;
            r[7] = kDebrisSlots;
            call_fn(ctx, tm, f_0602EABA, at + 0x30);
        }
        r[13] -= 1;
    }
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}

// Puts the spawn entry's colour back and clears the hit class. The base pattern from r5 is kept in
// the slot because f_0603E14C adds its frame number to it, starting from phase 0.
void f_0603E196(SH2Context& ctx) {
    core_entry(ctx, r_0603E196);
    const u32 obj = ctx.r[4], base = ctx.r[5];
    const u32 colour = ld16(kSpawnEntries + spawn_entry::kColour + entry_offset(obj));
    st16(obj + slot::kBaseColour, colour);
    st16(obj + slot::kColour, colour);
    st16(obj + slot::kPattern, base);
    st8(obj + slot::kHit, 0);
    st8(obj + slot::kCredit, 0);
    st16(obj + member::kPatternBase, base);
    st16(obj + member::kAnimPhase, 0);
    st8(obj + object::kPhase, ld8(obj + object::kPhase) + 1);
    rts(ctx);
}

void f_0603E14C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603E14C);
    u32* r = ctx.r;
    const u32 at = r_0603E14C.address;
    enemies_bc::save(ctx, 14);
    r[14] = r[4];
    const u32 obj = r[14];
    call_fn(ctx, tm, f_06014380, at + 0x0C);
    r[4] = obj + slot::kRecord;
    call_fn(ctx, tm, f_0600DBAE, at + 0x14);
    r[4] = obj + member::kAnimPhase;
    r[5] = kBurstStep;
    r[6] = kBurstFrames;
    const u32 frame = call_fn(ctx, tm, f_0602E5AE, at + 0x22);
    st16(obj + slot::kPattern, ld16(obj + member::kPatternBase) + frame);
    r[0] = 0;
    // The flag is a global, read directly after the animation call. Once it is set, the last
    // picture is held, so with a base of 20 the burst ends on 27 and not on its first picture, and
    // the result 1 tells the caller it is over.
    if (ld8(kPhaseWrapFlag) != 0) {
        st16(obj + slot::kPattern, ld16(obj + member::kPatternBase) + kBurstLast);
        r[0] = 1;
    }
    enemies_bc::restore(ctx, 14);
    rts(ctx);
}

} // namespace p_stv
