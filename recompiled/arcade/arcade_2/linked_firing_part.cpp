// A firing part riding on a stage 3 parent: it follows the parent, shows the
// parent's hit flashes and, on its countdown, fires a group of parts aimed at
// the nearer player from one of two lists, chosen by the side of its offset.
// Destroyed it fires shot pattern 3, scores 10000 and becomes the small
// explosion, as it does without score when the parent is gone while it is
// in view.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_2 {

// Runs one part per call, taking its slot address in r4, and dispatches on the phase byte: 0
// prepares the slot, 1 is the per-frame step, and other values go straight out. The entry first
// copies both part lists into a 132-byte stack frame, because the firing step passes a list by its
// address inside that frame. The paths end in leave, which drops the frame again, so whatever a
// step pushes must be popped before it gets there. Set-up raises the phase itself, which makes the
// next call the first one that follows the parent.
Routine r_060E7DA8{module, 0x060E7DA8, f_060E7DA8, 268};

namespace {
using namespace part;

// The 132 bytes hold both lists back to back: the first takes 84 bytes and the second the
// remaining 48, so kSecondList is a byte offset within the copy.
constexpr u32 kPartLists = 0x060ED918, kListsBytes = 132, kSecondList = 84, kIntervals = 0x060EF670;
constexpr u32 kLinkedKind = 0xEB, kPartColour = 0x0300, kScore = 10000, kShotPattern = 3, kPartCount = 64;
constexpr u32 kHoldBits = 0x4800, kNear = 0x00020000;
// Part fields.
constexpr u32 kColourFlag = 0x74, kListSelect = 0x76, kInterval = 0x97;

namespace at {
constexpr u32 kCopy = 0x14, kProject = 0x86, kRandom = 0xBA, kPlace = 0xC8, kFollow = 0xDC, kViewTest = 0xEA;
constexpr u32 kLostShots = 0xFC, kLostHandOver = 0x108, kHit = 0x116, kShots = 0x126, kAward = 0x130;
constexpr u32 kHandOver = 0x13C, kAim = 0x174, kFire = 0x18C, kColour = 0x1A6, kDraw = 0x1B6, kDepthMark = 0x1C0;
} // namespace at

// Expects the stack pointer at the frame base, as the saved registers lie directly above the 132
// bytes.
void leave(const StageCode& c) {
    c.run(0x1C4, 0x1D6, 9);
    c.ctx.r[15] += kListsBytes;
    restore(c.ctx, 12);
    rts(c.ctx);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x1A, 0x84, 52);
    st8(s + kKind, kLinkedKind);
    st16(s + kDrawFlags, 0x80);
    st8(s + kSize, 12);
    st32(s + kDrawData, kCarrierPatterns);
    st16(s + kSavedColour, kPartColour);
    st16(s + kColour, kPartColour);
    st16(s + kPattern, 6);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kHitMask, 0x45);
    st8(s + kHitFlags, kLockOn);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kScoreByte, 0);
    // The part gets seven eighths of the table value, with the eighth rounded down: 100 in the
    // table gives 100 - 12 = 88.
    const u32 v = lds16(kCarrierHitPoints + 2 * level16());
    st16(s + kHitPoints, v - u32(i32(v) >> 3));
    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.run(0x8A, 0xB8, 20);
    st16(s + kWord72, 1);
    st16(s + kColourFlag, 0);
    // The list is settled once here from the sign of the Y offset. A negative offset stores 1 and
    // later selects the list at byte 84; zero or more selects the first.
    st16(s + kListSelect, i32(ld32(s + kOffsetY)) < 0 ? 1 : 0);
    st8(s + kInterval, ld8(kIntervals + level()));
    const u32 r = c.random(at::kRandom);
    c.run(0xBE, 0xC6, 4);
    // The first wait is 0 to 31 frames. A 0 counts as already run out, so such a part fires on the
    // first step that passes the other tests.
    st8(s + kCountdown, r & 31);
    c.call(p_stv::f_06013AA2, at::kPlace, s);
    c.run(0xCC, 0xD2, 4);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    leave(c);
}

// Shot pattern 3 from the part, then the slot becomes the small explosion.
void explode(const StageCode& c, u32 s, u32 shots_at, u32 award_at, u32 hand_at) {
    c.call(p_stv::f_06042974, shots_at, s + kRecord, kShotPattern);
    // The award site doubles as a switch: 0 means no score, which is how the lost-parent path
    // calls this.
    if (award_at != 0) {
        c.run(shots_at + 4, award_at - 2, 4);
        c.call(p_stv::f_06026F26, award_at, s, kScore);
    }
    c.run(hand_at - 8, hand_at - 2, 4);
    c.call(p_stv::f_06005F68, hand_at, kExplosionHandler, s);
    leave(c);
}

// The countdown test has to stay last because it also decrements. While the parent holds fire or
// the part is too far in depth, the earlier returns leave the countdown where it stands.
bool may_fire(u32 s) {
    if ((ld16(ld32(s + kParent) + kWord70) & kHoldBits) != 0) return false;
    // The bound is 2.0 in 16.16 fixed point, and a distance of exactly 2.0 is already too far.
    if (i32(p_stv::magnitude(ld32(s + kZ))) >= i32(kNear)) return false;
    return count_down(s + kCountdown);
}

void main_step(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xD4, 0xDA, 4);
    if (c.call(p_stv::f_06013AA2, at::kFollow, s) == kDestroyed) {
        c.run(0xE0, 0xE8, 4);
        // With the parent lost, the view test decides the end: out of view the slot is freed
        // quietly by a zero kind byte, otherwise the part explodes without score.
        if (c.call(p_stv::f_0604AF08, at::kViewTest, s) == kDestroyed) {
            c.run(0xEE, 0xF2, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
        c.run(0xF4, 0xFA, 4);
        return explode(c, s, at::kLostShots, 0, at::kLostHandOver);
    }
    c.run(0x10C, 0x114, 5);
    if (c.call(p_stv::f_06024826, at::kHit, s, kCarrierHitBlock) == kDestroyed) {
        c.run(0x11A, 0x124, 5);
        return explode(c, s, at::kShots, at::kAward, at::kHandOver);
    }
    c.run(0x140, 0x168, 22);
    if (may_fire(s)) {
        c.run(0x16A, 0x172, 5);
        // The count is the fifth argument of the spawn below and travels on the stack; it is
        // popped right after that call.
        push(ctx, kPartCount);
        const u32 a = c.call(p_stv::f_0602E6AC, at::kAim, s + kRecord);
        c.run(0x178, 0x18A, 8);
        // The push has moved r15 four bytes below the frame, hence the + 4. With the frame at F,
        // r15 is F - 4, the first list is at F and the second at F + 84.
        const u32 list = ctx.r[15] + 4 + (ld16(s + kListSelect) != 0 ? kSecondList : 0);
        c.call(p_stv::f_0602EFC0, at::kFire, s, list, a, kShotSlots);
        ctx.r[15] += 4;
        c.run(0x190, 0x19C, 5);
        st8(s + kCountdown, ld8(s + kInterval));
    }
    c.run(0x19E, 0x1A4, 4);
    c.call(p_stv::f_060412A0, at::kColour, s, s + kColourFlag);
    c.run(0x1AA, 0x1B4, 6);
    // Adding 0xFFFE0000 wraps to a subtraction of 2.0, so a part at depth 3.0 is queued at 1.0.
    c.call(p_stv::f_0600E0C0, at::kDraw, s + kRecord, ld32(s + kZ) + 0xFFFE0000);
    c.run(0x1BA, 0x1BE, 2);
    c.call(p_stv::f_0602770A, at::kDepthMark, s + kRecord);
    leave(c);
}
} // namespace

void f_060E7DA8(SH2Context& ctx) {
    const StageCode c(ctx, r_060E7DA8);
    save(ctx, 12);
    ctx.r[15] -= kListsBytes;
    c.run(0x00, 0x12, 10);
    const u32 s = ctx.r[14] = ctx.r[4];
    // The copy call takes its arguments in r0 to r2 (size, destination, source) and not in r4
    // onward, so they are set by hand.
    ctx.r[0] = kListsBytes;
    ctx.r[1] = ctx.r[15];
    ctx.r[2] = kPartLists;
    c.call(p_stv::f_060533DC, at::kCopy);
    c.run(0x18, 0x18, 2);
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1: return main_step(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2
