// The multi-variant enemy's break-away enemy (19, then pushing away from x = 0
// as 0x113 and braking as 0x213, with random vertical drift), the kind that
// only animates by side (20) and the kind that turns to 72/256 of a turn either
// side of heading 0 and speeds up (0x10A).
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/large_enemies_c/multi_variant.h"

namespace p_mnk::multi_variant {

namespace {
using namespace large_slot;
using namespace variant;

// Gives the multi-variant enemy's break-away, side-animating and turning kinds their step for one
// pass. variant_step picks the behaviour from the value it is handed and tells its caller through
// entry and the return value whether the kind was one of these. The break-away enemy keeps its
// state in the kind word: break_away adds the bits for pushing, then pushing and braking hand over
// to each other by adding or taking 0x100. The drift word is shared by all three steps, with one
// bit for drift being on and one for its direction.
constexpr u32 kPush = 0xCCC;
// Speeds are 16.16 fixed point: 0x28000 is 2.5 and kPush is about 0.05, so from rest the 51st push
// is the first to exceed the limit.
constexpr u32 kPushLimit = 0x28000;
constexpr u32 kChanceBelow = 0x4B0000; // 75.0
constexpr u32 kBreakAway = 0x5100;
constexpr u32 kDriftOn = 1;
constexpr u32 kDriftUp = 0x10;
constexpr u32 kTopSpeed = 0x800;

// The random number is drawn on each call, but vy changes only for 0 to 5 out of 16. A set
// kDriftUp bit makes the change negative.
void drift(const HandlerCode& c, u32 s, u32 jsr) {
    const u32 r = c.random(jsr) & 15;
    c.run(jsr + 4, jsr + 16, 8);
    if (r < 6) {
        const u32 vy = ld32(s + kVy);
        st32(s + kVy, (ld16(s + kDriftWord) & kDriftUp) ? vy - kPush : vy + kPush);
    }
}

void break_away(const HandlerCode& c, u32 s) {
    c.run(0x710, 0x71C, 7);
    const i32 y = i32(ld32(s + kY));
    bool away = y < 0, chance = false;
    // Below zero the enemy leaves at once; from 0 up to 75.0 it has 2 chances in 32 on each pass,
    // and from 75.0 on no number is drawn.
    if (!away && y < i32(kChanceBelow)) {
        away = chance = (c.random(0x71E) & 31) < 2;
    }
    if (away) {
        c.run(0x730, 0x748, 12);
        st16(s + kStepTimer, 1);
        // 19 is 0x13, so the OR gives 0x5113, whose low twelve bits are the 0x113 of the pushing
        // step.
        st16(s + kKindWord, ld16(s + kKindWord) | kBreakAway);
        if (chance) {
            const u32 r = c.random(0x74A);
            // Only the direction bit is kept, which also clears kDriftOn. On the y < 0 route the
            // drift word stays as it was.
            st16(s + kDriftWord, r & kDriftUp);
        }
    }
    side_animation(c, s, 0x76A);
}

void pushing(const HandlerCode& c, u32 s) {
    c.run(0x792, 0x7A6, 12);
    // Zero counts as the positive side, so an enemy exactly at x = 0 is pushed towards positive x.
    const u32 vx = i32(ld32(s + kX)) >= 0 ? ld32(s + kVx) + kPush : ld32(s + kVx) - kPush;
    st32(s + kVx, vx);
    if (i32(long_magnitude(vx)) > i32(kPushLimit)) {
        c.run(0x7A8, 0x7BC, 12);
        st16(s + kKindWord, ld16(s + kKindWord) + 0x100);
        st16(s + kDriftWord, ld16(s + kDriftWord) ^ kDriftUp);
    }
    c.run(0x7BE, 0x7C6, 5);
    // Drift waits until vy is zero; the pass that finds it so only sets the bit, and drifting
    // starts on the next.
    if (ld16(s + kDriftWord) & kDriftOn)
        drift(c, s, 0x7C8);
    else if (ld32(s + kVy) == 0)
        st16(s + kDriftWord, ld16(s + kDriftWord) | kDriftOn);
    speed_animation(c, s, 0x810);
}

void braking(const HandlerCode& c, u32 s) {
    c.run(0x832, 0x83C, 6);
    const u32 result = c.call(f_06045120, 0x83E, s + kVx, 0, kPush);
    c.run(0x842, 0x84C, 6);
    // Either of these two answers goes back to pushing, with an even chance of flipping the drift
    // direction. Other answers keep the enemy braking.
    if (result == 0xFFFFFFFF || result == 1) {
        st16(s + kKindWord, ld16(s + kKindWord) - 0x100);
        if ((c.random(0x84E) & 15) < 8) {
            c.run(0x852, 0x85C, 6);
            st16(s + kDriftWord, ld16(s + kDriftWord) ^ kDriftUp);
        }
    }
    drift(c, s, 0x860);
    speed_animation(c, s, 0x890);
}

void turning(const HandlerCode& c, u32 s) {
    c.run(0x8CA, 0x8D8, 8);
    // 0x4800 is 72 * 256, and 0xFFFFB800 is the same angle negated.
    const u32 target = i32(ld32(s + kX)) >= 0 ? 0x4800 : 0xFFFFB800;
    st16(s + kHeading, c.call(f_06031D96, 0x8DA, lds16(s + kHeading), target, 0x100));
    c.run(0x8DE, 0x8F0, 10);
    // Speed grows by 32 on every fourth frame count, so going from 0 to 0x800 takes 64 increases,
    // or 256 frames.
    if ((ld32(kFrameCounter) & 3) == 0 && i32(lds16(s + kSpeed)) < i32(kTopSpeed))
        st16(s + kSpeed, ld16(s + kSpeed) + 32);
    c.run(0x8F2, 0x8FE, 7);
    c.call(f_06045F14, 0x900, s + kVx, ld16(s + kHeading),
               long_magnitude(lds16(s + kSpeed)));
}

} // namespace

// All code offsets here are worked out from jsr, so a caller passes only the offset of its own
// call. The helper takes its operands in r1 and r0 and leaves in r0 the result that animate
// receives.
void speed_animation(const HandlerCode& c, u32 s, u32 jsr) {
    SH2Context& ctx = c.ctx;
    c.run(jsr - 10, jsr - 2, 5);
    ctx.r[1] = ld32(s + kVx);
    ctx.r[0] = 640;
    polled_call(ctx, c.tm, f_06056594, c.base + jsr + 4);
    animate(c, s, ctx.r[0], jsr + 16);
}

bool variant_step(const HandlerCode& c, u32 s, u32 value, Entry& entry) {
    entry = Entry::b;
    switch (value) {
    case 19:
        break_away(c, s);
        return true;
    case 0x113:
        pushing(c, s);
        return true;
    case 0x213:
        braking(c, s);
        return true;
    case 20:
        side_animation(c, s, 0x8B6);
        return true;
    case 0x10A:
        turning(c, s);
        entry = Entry::a;
        return true;
    default:
        // An unknown value still sets entry, so the caller can read it even when the return is
        // false.
        entry = Entry::a;
        return false;
    }
}

} // namespace p_mnk::multi_variant
