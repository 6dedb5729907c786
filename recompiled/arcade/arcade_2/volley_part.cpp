// A firing part riding on a large enemy: it waits for bit 4 of the parent's
// command word, animates up to an entry flagged 1 and then fires volleys of
// shots 12 frames apart, with a pause between volleys, for as long as the bit
// stays set. It can be hit from its first frame on; destroyed it scores
// 10000, and it explodes without score when the parent is spent or orders it.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Runs one step of a state machine per call, its state kept in the slot's phase byte: 0 set-up, 1
// waiting, 2 animating, 3 firing. Phases 1 to 3 first follow the parent through link, then do
// their own work and finish in common_tail, which tests for hits and draws. Phase 2 serves both
// directions: waiting and firing both switch to it, and the animation's flag decides which of them
// comes next. Whichever path is taken must undo the stack frame exactly once, through leave.
Routine r_060E2CBC{module, 0x060E2CBC, f_060E2CBC, 295};

namespace {
using namespace part;

// kPauses and kVolleys lie 16 bytes apart and are read as words by level(), so each has room for
// levels 0 to 7.
constexpr u32 kScript = 0x060EBD92, kPauses = 0x060ECF90, kVolleys = 0x060ECFA0, kShotList = 0x060ECFB0;
constexpr u32 kHitBlock = 0x060ECFD4;
constexpr u32 kShotsLeft = 0x7C;
constexpr u32 kFire = 0x0010, kExplode = 0x1000, kShotGap = 12, kScore = 10000;

namespace fr {
constexpr u32 kParent = 0, kHitBlock = 4, kBytes = 12;
} // namespace fr

namespace at {
// Offsets of the calls from the routine's start; the spans given to run stop before a call and
// resume four bytes on, as with 0x8A, kLevel at 0x8C, then 0x90.
constexpr u32 kLevel = 0x8C, kStart = 0xA2, kStep = 0xAA, kFollow1 = 0xB6, kFollow2 = 0x132, kStep2 = 0x152;
constexpr u32 kHit = 0x178, kAward = 0x184, kGroup = 0x190, kHandOver = 0x198, kDraw = 0x1A4;
constexpr u32 kFollow3 = 0x1AE, kReleaseGroup = 0x1DA, kReleaseHandOver = 0x1E2, kMayFire = 0x222;
constexpr u32 kShots = 0x236;
} // namespace at

void leave(const StageCode& c) {
    c.run(0x290, 0x2AA, 12);
    c.ctx.r[15] += fr::kBytes;
    restore(c.ctx, 8);
    rts(c.ctx);
}

// Storing phase 1 makes this run once; the frame ends without parent check, hit test or draw.
void set_up(const StageCode& c, u32 s) {
    c.run(0x3E, 0x8A, 40);
    mark_part(s, 1, 0x100, 0x84, kLockOn);
    clear_flash(s);
    st16(s + kMass, 0x1000);
    c.call(p_stv::f_06027B5C, at::kLevel, s, kPartHitPoints);
    c.run(0x90, 0xA0, 8);
    st16(s + kScale2, 0x100);
    st16(s + kDrawWord, 0xFFE0);
    c.call(p_stv::f_060141CC, at::kStart, s + kRecord, kScript);
    c.run(0xA6, 0xA8, 2);
    c.call(p_stv::f_0601417A, at::kStep, s + kRecord);
    c.run(0xAE, 0xB0, 2);
    st8(s + kPhase, 1);
    leave(c);
}

// The parent follow of phases 1 to 3: the parent, or 0 once the call has
// ended (slot freed, or the release exit).
u32 link(const StageCode& c, u32 s, u32 jsr) {
    const u32 parent = c.call(p_stv::f_0602F518, jsr, s);
    const auto release = [&] {
        c.run(0x1CC, 0x1D8, 6);
        death_group(c, s, at::kReleaseGroup, at::kReleaseHandOver);
        leave(c);
    };
    // On 0 the frame is already undone, so the caller must return without calling leave again.
    return keeps_parent(c, s, parent, jsr, 0x1E6, kExplode, leave, release) ? parent : 0;
}

void common_tail(const StageCode& c, u32 s) {
    c.run(0x16C, 0x176, 5);
    // Only this path awards kScore; the release in link goes straight to death_group.
    if (c.call(p_stv::f_06024A90, at::kHit, s, c.ctx.r[15] + fr::kHitBlock) == kDestroyed) {
        c.run(0x17C, 0x182, 4);
        c.call(p_stv::f_06026F26, at::kAward, s, kScore);
        c.run(0x188, 0x18E, 4);
        death_group(c, s, at::kGroup, at::kHandOver);
        return leave(c);
    }
    c.run(0x19C, 0x1A2, 3);
    c.call(p_stv::f_0600EE28, at::kDraw, s + kRecord);
    leave(c);
}

void waiting(const StageCode& c, u32 s, u32 parent) {
    c.run(0xC8, 0xD4, 6);
    if ((ld16(parent + kCommand) & kFire) != 0) {
        c.run(0xD6, 0xDE, 4);
        st8(s + kCountdown, 0);
        st8(s + kPhase, 2);
    }
    common_tail(c, s);
}

// The fire bit is not tested here, so a change during the animation takes effect only in the next
// phase.
void animating(const StageCode& c, u32 s) {
    c.run(0x144, 0x150, 6);
    if (c.call(p_stv::f_0601417A, at::kStep2, s + kRecord) != 0) {
        c.run(0x156, 0x160, 5);
        if (ld8(s + kAnimFlags) == 1) {
            st16(s + kShotsLeft, 0);
            // Cleared so that the next time the step returns nonzero, a 1 can only come from the
            // script setting it anew; without one the part goes back to waiting.
            st8(s + kAnimFlags, 0);
            st8(s + kPhase, 3);
        } else {
            st8(s + kPhase, 1);
        }
    }
    common_tail(c, s);
}

void firing(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x200, 0x20E, 7);
    if (count_down(s + kCountdown)) {
        c.run(0x210, 0x220, 7);
        if (c.call(p_stv::f_0602E77E, at::kMayFire, s + kRecord) != 0) {
            c.run(0x226, 0x234, 7);
            // Fifth argument, passed on the stack; it must be dropped again, because kParent and
            // kHitBlock are addressed from r15.
            push(ctx, kSlotsDown);
            c.call(p_stv::f_0602ECDE, at::kShots, s + kRecord, kShotList, 0, kShotSlots);
            ctx.r[15] += 4;
        }
        c.run(0x23A, 0x26A, 22);
        // Zero shots left means a new volley. A table value of 3 counts 2, 1, 0, giving two
        // 12-frame gaps and then the pause. The count drops even when f_0602E77E refused the shot.
        if (ld16(s + kShotsLeft) == 0) st16(s + kShotsLeft, ld16(kVolleys + 2 * level()));
        const u32 left = u16(ld16(s + kShotsLeft) - 1);
        st16(s + kShotsLeft, left);
        st8(s + kCountdown, left != 0 ? kShotGap : ld16(kPauses + 2 * level()));
    }
    c.run(0x26C, 0x27A, 7);
    if ((ld16(ld32(ctx.r[15] + fr::kParent) + kCommand) & kFire) == 0) {
        st16(s + kShotsLeft, 0);
        st8(s + kPhase, 2);
    }
    common_tail(c, s);
}
} // namespace

void f_060E2CBC(SH2Context& ctx) {
    const StageCode c(ctx, r_060E2CBC);
    save(ctx, 8);
    ctx.r[15] -= fr::kBytes;
    c.run(0x00, 0x3C, 30);
    ctx.r[8] = kExplosionHandler;
    ctx.r[9] = p_stv::enemies_a::kFlyerDebris;
    ctx.r[10] = kHighSlots;
    ctx.r[11] = 0x0602EABA;
    ctx.r[12] = kSlotsDown;
    ctx.r[13] = 0;
    const u32 s = ctx.r[14] = ctx.r[4];
    copy_hit_block(ctx.r[15] + fr::kHitBlock, kHitBlock);
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return set_up(c, s);
    if (phase > 3) return leave(c);
    // Entry 0 is filler: phase 0 and phases above 3 have returned before the index is used.
    const u32 follow[] = {0, at::kFollow1, at::kFollow2, at::kFollow3};
    const u32 parent = link(c, s, follow[phase]);
    if (parent == 0) return;
    if (phase == 1) return waiting(c, s, parent);
    if (phase == 2) return animating(c, s);
    st32(ctx.r[15] + fr::kParent, parent);
    firing(c, s);
}

} // namespace p_arcade_2
