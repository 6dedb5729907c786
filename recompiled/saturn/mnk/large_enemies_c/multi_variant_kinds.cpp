// The multi-variant enemy's kind steps 4 to 18: the shot triggers, which only
// decide when the shot-pending bit goes up with the second form, and the
// kinds with a motion of their own: the crossing flight and its fall, the
// random drift, the swing and the late fall.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/large_enemies_c/multi_variant.h"

namespace p_mnk::multi_variant {

namespace {
using namespace large_slot;
using namespace variant;

// About 0.1 in 16.16, added to or taken from a velocity once a frame.
constexpr u32 kNudge = 0x1999;
constexpr u32 kCrossingY = 0xFF700000; // -144.0
constexpr u32 kLateFallY = 0xFF900000; // -112.0
constexpr u32 kSwingStep = 0x2666;
// Bit 0x100 moves the kind on to its second form, and 0x800 asks for a shot. Kind 4 becomes 0x904,
// which the next frame reads as 0x104.
constexpr u32 kTriggered = 0x900;
constexpr u32 kCrossed = 0x8100;

void raise(u32 s, u32 bits) {
    st16(s + kKindWord, ld16(s + kKindWord) | bits);
}

// Flies along the heading fixed at set-up until the enemy is past the far screen edge and y is
// above -144.0. Raising kCrossed turns kind 7 into value 0x107, so the fall starts on the next
// frame. A spawn word still reading 7 means a flight towards positive x.
void crossing(const HandlerCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x400, 0x414, 12);
    const u32 speed = lds16(s + kSpeed);
    st32(ctx.r[15] + kFrameScratch, speed);
    c.call(f_06045F14, 0x416, s + kVx, ld16(s + kHeading), long_magnitude(speed));
    c.run(0x41A, 0x42C, 10);
    const i32 screen_x = i32(lds16(s + kScreenX));
    const bool below = i32(ld32(s + kY)) > i32(kCrossingY);
    const bool forward = (ld16(s + kSpawnWord) & 0xFF) == 7;
    if (forward ? screen_x > 160 && below : screen_x < -160 && below) {
        c.run(0x42E, 0x436, 5);
        raise(s, kCrossed);
    }
    animate(c, s, forward ? 0x100 : 0xFF00, 0x43A);
}

} // namespace

// The three sections around the call lie at fixed distances from it, so one body serves each call
// site, told apart by jsr.
void animate(const HandlerCode& c, u32 s, u32 step, u32 jsr) {
    c.run(jsr - 8, jsr - 2, 4);
    const u32 frame = c.call(f_06031A92, jsr, s + kAnimPhase, step, 32);
    c.run(jsr + 4, jsr + 8, 3);
    st16(s + kPattern, frame + 1);
}

void side_animation(const HandlerCode& c, u32 s, u32 jsr) {
    // 0xFF00 is -0x100 as a word, one frame back.
    animate(c, s, i32(ld32(s + kX)) >= 0 ? 0x100 : 0xFF00, jsr);
}

bool kind_step(const HandlerCode& c, u32 s, u32 value, Entry& entry) {
    SH2Context& ctx = c.ctx;
    switch (value) {
    case 4:
    case 5:
        c.run(0x3B0, 0x3BC, 7);
        // Once raised, the value is 0x104 or 0x105 and no longer comes here, so the trigger works
        // once.
        if (ld16(s + kSpawnWord) & kFireAtOnce) raise(s, kTriggered);
        entry = Entry::a;
        return true;
    case 7:
        crossing(c, s);
        entry = Entry::b;
        return true;
    case 0x107:
        c.run(0x460, 0x474, 12);
        st32(s + kVx, 0);
        st32(s + kVy, ld32(s + kVy) + kNudge);
        side_animation(c, s, 0x480);
        entry = Entry::b;
        return true;
    case 8:
    case 9: {
        c.run(0x4A0, 0x4A8, 5);
        entry = Entry::a;
        if (ld16(s + kKindWord) & kShotPending) return true;
        const u32 r = c.random(0x4AA) & 63;
        c.run(0x4AE, 0x4BC, 8);
        // Fires on one draw in 64, or at once when y is positive.
        if (r == 0 || i32(ld32(s + kY)) > 0) raise(s, kTriggered);
        return true;
    }
    case 10: {
        const u32 r = c.random(0x4D0) & 31;
        c.run(0x4D4, 0x4E8, 12);
        if (r < 8) {
            const u32 vx = ld32(s + kVx);
            // Happens on 8 draws of 32, so the drift builds up unevenly.
            st32(s + kVx, ld16(s + kDriftWord) != 0 ? vx - kNudge : vx + kNudge);
        }
        // Entry B skips the tail's x limit of 6.0, so this kind sets its own of 1.0.
        st32(s + kVx, c.call(f_0602AE54, 0x4EA, ld32(s + kVx), 0x10000));
        side_animation(c, s, 0x4FA);
        entry = Entry::b;
        return true;
    }
    case 15: {
        c.run(0x520, 0x534, 12);
        const u32 vx = ld32(s + kVx);
        // The velocity is pushed towards x = 0 from either side, which makes the enemy swing about
        // the centre.
        const u32 next = i32(ld32(s + kX)) < 0 ? vx + kNudge : vx - kNudge;
        st32(s + kVx, next);
        ctx.r[1] = next;
        ctx.r[0] = kSwingStep;
        polled_call(ctx, c.tm, f_06056594, c.base + 0x53A);
        c.run(0x53A, 0x542, 5);
        // Depth follows the x velocity: 0x10000 divided by 0x2666 gives 6, and the shift makes
        // that 12.0. It is taken before the tail limits the velocity.
        st32(s + kZ, ctx.r[0] << 17);
        entry = Entry::a;
        return true;
    }
    case 18:
        c.run(0x560, 0x570, 9);
        if (i32(ld32(s + kY)) > i32(kLateFallY)) {
            // An enemy at depth exactly zero gets no nudge and flies on as it was.
            if (ld32(s + kZ) != 0) st32(s + kVy, ld32(s + kVy) + kNudge);
            st16(s + kKindWord, ld16(s + kKindWord) & 0xBFFF);
        }
        side_animation(c, s, 0x584);
        entry = Entry::b;
        return true;
    default:
        return false;
    }
}

} // namespace p_mnk::multi_variant
