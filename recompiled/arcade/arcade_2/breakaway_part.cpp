// A part riding on a stage 3 parent: shot down (1000 points), or left behind
// by its parent while in view, it fires shot pattern 3 and an aimed burst,
// jolts the parent 8.0 along y and flies off as spinning debris with the
// parent's velocity and a random push, shedding fragments and pulling the
// parent back; then it bursts into two objects facing opposite ways and
// lingers for six frames.
#include "recompiled/arcade/arcade_2/breakaway.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Runs one frame of the part whose record address arrives in r4, choosing the step by its phase
// byte. Phase 0 prepares the record, 1 rides on the parent, 2 flies as debris, 3 spawns the two
// closing objects and goes straight on into 4, the linger. The data lists are first copied into
// the stack frame, where the later phases find them by offset from r15. The parent is moved
// through the pointer in the record, and once the part is loose its y offset holds the recoil
// applied to that parent.
Routine r_060E8010{module, 0x060E8010, f_060E8010, 352};

namespace {
using namespace part;

constexpr u32 kPartKind2 = 0xEC, kBrokenKind = 0xFF, kPartColour = 0x0300;
constexpr u32 kScore = 1000, kShotPattern = 3, kJolt = 0x00080000, kLingerEnd = 7, kEffectSlots = 64;
// Part fields.
constexpr u32 kTurnStep = 0x70, kTimer = 0x7A, kHitByte = 0x98, kWeight = 0x9E;

namespace fr {
// Byte offsets into the stack frame, laid end to end: 36 bytes of fragment data, 32 for the
// children, 48 for the aimed list and 16 for the pushes, which makes 36 + 32 + 48 + 16 = 132. A
// change of one length moves the offsets after it and the total.
constexpr u32 kFragment = 0, kChildren = 36, kAimedList = 68, kPushes = 116, kBytes = 132;
} // namespace fr

namespace at {
// Offsets of the calls from the start of the routine, on the same scale as the ranges given to
// run.
constexpr u32 kProject = 0x8A, kPlace = 0xA0, kFollow = 0xC4, kViewTest = 0xD2, kHit = 0xE8, kAward = 0xF6;
constexpr u32 kColour = 0x104, kDraw = 0x114, kDepthMark = 0x120, kShots = 0x13A, kPushX = 0x150;
constexpr u32 kPushY = 0x16A, kTimerRandom = 0x184, kAimed = 0x19A, kArrive = 0x1D6, kMove = 0x226;
constexpr u32 kFragment = 0x23C, kFlightDraw = 0x246, kFirstChild = 0x256, kSecondChild = 0x278;
constexpr u32 kLingerDraw = 0x2BC;
} // namespace at

// Must run exactly once on each path: it adds back the frame size the entry subtracted and
// restores the same register list in the same order.
void leave(const StageCode& c) {
    c.run(0x2C4, 0x2D8, 10);
    c.ctx.r[15] += fr::kBytes;
    restore(c.ctx, {14, 13, 12, 11, 10, 8});
    rts(c.ctx);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x3A, 0x88, 44);
    st8(s + kKind, kPartKind2);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, 5);
    st8(s + kSize, 0x30);
    st32(s + kDrawData, kCarrierPatterns);
    st16(s + kSavedColour, kPartColour);
    st16(s + kColour, kPartColour);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kHitMask, 0x85);
    st8(s + kHitFlags, kLockOn);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kScoreByte, 0);
    // A quarter of the table's word for the level plus 5, so a word of 40 gives 15 hit points.
    const i32 w = i32(lds16(kCarrierHitPoints + 2 * level16()));
    st16(s + kHitPoints, u32(w / 4 + 5));
    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.run(0x8E, 0x9E, 6);
    st16(s + kColourFlag, 0);
    st16(s + kTimer, 0);
    c.call(p_stv::f_06013AA2, at::kPlace, s);
    c.run(0xA4, 0xB4, 8);
    st8(s + kHitByte, 1);
    st16(s + kWeight, 0x1000);
    st8(s + kPhase, 1);
    leave(c);
}

void break_away(const StageCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x12A, 0x138, 8);
    st8(s + kKind, kBrokenKind);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    c.call(p_stv::f_06042974, at::kShots, s + kRecord, kShotPattern);
    c.run(0x13E, 0x14E, 8);
    st16(s + kColour, ld16(s + kSavedColour));
    st16(s + kScale2, 0x0180);
    st16(s + kHeading, 0);
    const u32 parent = ld32(s + kParent);
    const u32 r1 = c.random(at::kPushX);
    c.run(0x154, 0x168, 10);
    // The low two random bits pick one of the four longs in the push table, which is added to the
    // parent's x velocity.
    st32(s + kVelocityX, ld32(parent + kVelocityX) + ld32(frame + fr::kPushes + 4 * (r1 & 3)));
    const u32 r2 = c.random(at::kPushY);
    c.run(0x16E, 0x182, 10);
    // Speeds are 16.16 fixed point: the parent's y velocity plus 0.5 and a random 0, 0.0625, 0.125
    // or 0.1875.
    st32(s + kVelocityY, (r2 & 0x3000) + ld32(parent + kVelocityY) + 0x8000);
    st32(s + kVelocityZ, 0x1999);
    // Taken from the x velocity just stored, so the spin follows the drift: 0x00010000 gives a
    // step of 0x100, and a negative velocity turns the other way.
    st16(s + kTurnStep, u32(i32(ld32(s + kVelocityX)) >> 8));
    const u32 r3 = c.random(at::kTimerRandom);
    c.run(0x188, 0x198, 8);
    // Gives 32 to 47. The flight counts down before it tests, so it ends on that numbered call.
    st16(s + kTimer, (r3 & 15) + 32);
    c.call(p_stv::f_0602EB30, at::kAimed, s + kRecord, frame + fr::kAimedList, kHighSlots, kEffectSlots);
    c.run(0x19E, 0x1BE, 16);
    const u32 p = ld32(s + kParent);
    // The parent's y drops by 8.0 and the same amount goes into the part's offset, from which
    // flying feeds the movement back.
    st32(p + kY, ld32(p + kY) - kJolt);
    st32(s + kOffsetY, kJolt);
    st8(s + kPhase, 2);
    leave(c);
}

void attached(const StageCode& c, u32 s) {
    // The callback ends in leave, so nothing may unwind the frame after it has run.
    attached_frame(c, s, {at::kFollow, at::kViewTest, at::kHit, at::kAward, at::kColour, at::kDraw, at::kDepthMark}, kScore, 0xFFFE0000, leave,
                   [&] { break_away(c, s); });
}

void flying(const StageCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x1C0, 0x1D4, 10);
    // On reaching 0 the part is not moved again; the timer stays at 0, which is where the linger's
    // count then starts.
    const u32 t = u16(ld16(s + kTimer) - 1);
    st16(s + kTimer, t);
    if (t == 0) {
        st8(s + kPhase, 3);
        c.call(p_stv::f_0600ECAA, at::kArrive, s + kRecord);
        return leave(c);
    }
    c.run(0x1DA, 0x224, 34);
    if ((t & 3) == 0) st16(s + kHeading, ld16(s + kHeading) + ld16(s + kTurnStep));
    const u32 recoil = ld32(s + kOffsetY);
    const u32 p = ld32(s + kParent);
    // One thirty-second of the recoil goes to the parent per frame, at first 0x80000 >> 5 =
    // 0x4000, or 0.25.
    st32(p + kY, ld32(p + kY) + u32(i32(recoil) >> 5));
    // The recoil shrinks by the share just given until it is 3.0 or less; from then on it is
    // constant and the parent keeps moving by the same small amount.
    if (i32(p_stv::magnitude(recoil)) > 0x30000) st32(s + kOffsetY, recoil - u32(i32(recoil) >> 5));
    c.call(p_stv::f_06014380, at::kMove, s);
    c.run(0x22A, 0x232, 4);
    // Tests the count after the decrement, so fragments come at multiples of 8, such as 32, 24, 16
    // and 8.
    if ((ld16(s + kTimer) & 7) == 0) {
        c.run(0x234, 0x23A, 4);
        c.call(p_stv::f_0602826E, at::kFragment, s + kRecord, frame + fr::kFragment, kHighSlots, kEffectSlots);
    }
    c.run(0x240, 0x244, 3);
    c.call(p_stv::f_0600ECAA, at::kFlightDraw, s + kRecord);
    leave(c);
}

void linger(const StageCode& c, u32 s) {
    linger_frame(c, s, kTimer, kLingerEnd, at::kLingerDraw, leave);
}

void burst(const StageCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x24A, 0x254, 6);
    opposite_children(c, s, frame + fr::kChildren, at::kFirstChild, at::kSecondChild);
    // Set before the linger runs, so this call already counts as its first frame and the next one
    // enters phase 4 directly.
    st8(s + kPhase, ld8(s + kPhase) + 1);
    linger(c, s);
}
} // namespace

void f_060E8010(SH2Context& ctx) {
    const StageCode c(ctx, r_060E8010);
    save(ctx, {14, 13, 12, 11, 10, 8});
    ctx.r[15] -= fr::kBytes;
    c.run(0x00, 0x38, 28);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    copy_longs(frame + fr::kPushes, 0x060ED99C, 16);
    copy_longs(frame + fr::kAimedList, 0x060ED9AC, 48);
    copy_longs(frame + fr::kChildren, 0x060ED9DC, 32);
    copy_longs(frame + fr::kFragment, 0x060ED9FC, 36);
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1: return attached(c, s);
    case 2: return flying(c, s);
    case 3: return burst(c, s);
    case 4: return linger(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2
