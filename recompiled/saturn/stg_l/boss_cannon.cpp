// The stage 6 boss's cannon cycle and ring barrage. The cannon winds up on
// the boss's fourth part, fires at the nearest player, plays out and pauses
// by battle level. The barrage fires bursts from points on a circle below the
// boss, each shot aimed with a random spread, the point stepping round the
// circle in a sense that reverses after every burst. The two share a timer.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// The entry routine reads the cannon mode on each call: 0 clears the timer and both step counters,
// 1 and 2 both run the cannon, and 3 runs the barrage. Each pattern is a small state machine whose
// step lives in fixed memory, so a call does one step's work and returns. Shots go through aim,
// which fills the aim word, and then spawn, which reads it. Changing pattern without passing
// through mode 0 carries over the shared timer and the old step.
Routine r_060E48F8{module, 0x060E48F8, f_060E48F8, 400};

namespace {
constexpr u32 kTimer = 0x060F6E06; // signed
constexpr u32 kCannonStep = 0x060F6E08;
constexpr u32 kDistance = 0x060F6E0A;
constexpr u32 kAim = 0x060F6E0C;
constexpr u32 kBarrageStep = 0x060F6E0E;
constexpr u32 kShotsLeft = 0x060F6E10; // signed
constexpr u32 kBarrageAngle = 0x060F6E12;
constexpr u32 kBarrageRadius = 0x060F6E14;
constexpr u32 kAngleStep = 0x060F6E16;
constexpr u32 kStoreWord = 0x76;      // signed
constexpr u32 kSecondFormTime = 0x7C; // signed
constexpr u32 kCannonPart = 3 * kPieceBytes;
constexpr u32 kWindUp = 0x060EF70E;
constexpr u32 kPlayOut = 0x060EF726;
constexpr u32 kCannonList = 0x060F2FE8;
constexpr u32 kSine = 0x060509C8;
// The cosine table starts 0x80 bytes, or 64 halfwords, after the sine table. That is a quarter of
// the 256-step circle, so both read one run of values at a quarter-turn offset.
constexpr u32 kCosine = 0x06050A48;
constexpr i32 kCentreY = -79;
constexpr i32 kStoreLimit = 384;
constexpr i32 kLateForm = 900;
constexpr u32 kShotSlots = 256;
constexpr u32 kUpward64 = 64;
constexpr u32 kDownward64 = 0x8040;

namespace at {
constexpr u32 kWindUpStart = 0x3E;
constexpr u32 kWindUpStep = 0x4E;
constexpr u32 kCannonAim = 0x62;
constexpr u32 kCannonSpawn = 0x76;
constexpr u32 kPlayOutStart = 0x82;
constexpr u32 kPlayOutStep = 0x92;
constexpr u32 kPauseBlend = 0xAC;
constexpr u32 kPauseRandom = 0xB2;
constexpr u32 kPauseRemainder = 0xBA;
constexpr u32 kBurstLength = 0x11C;
constexpr u32 kStepRandom = 0x126;
constexpr u32 kAngleRandom = 0x13A;
constexpr u32 kFirstDelay = 0x14C;
constexpr u32 kBarrageAim = 0x17A;
constexpr u32 kRadiusRandom = 0x182;
constexpr u32 kWordRandom = 0x1DA;
constexpr u32 kSpreadRandom = 0x1FC;
constexpr u32 kBarrageSpawn = 0x222;
constexpr u32 kNextBurst = 0x25C;
constexpr u32 kLatePause = 0x274;
constexpr u32 kShortestPause = 0x28A;
constexpr u32 kPause = 0x2A6;
constexpr u32 kPauseDraw = 0x2AC;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x2D0, 0x2D6, 4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

u32 blend(const OverlayCode& c, u32 jsr, u32 a, u32 b) {
    return c.call(p_mnk::f_0602AF0C, jsr, a, b);
}

// The value before the decrement.
i32 decrement(u32 at) {
    const i32 v = lds16(at);
    st16(at, u32(v) - 1);
    return v;
}

// Both result addresses are passed in, and spawn takes its direction from kAim, so this has to
// come first for each shot.
void aim(const OverlayCode& c, u32 jsr, u32 boss) {
    c.call(p_mnk::f_0602B0E8, jsr, boss + l_slot::kX, kDistance, kAim);
}

// The fifth argument travels on the stack and the caller removes it.
void spawn(const OverlayCode& c, u32 jsr, u32 boss, u32 list, u32 count) {
    SH2Context& ctx = c.ctx;
    push(ctx, count);
    c.call(p_mnk::f_06032562, jsr, boss, list, lds16(kAim), kShotSlots);
    ctx.r[15] += 4;
}

void cannon(const OverlayCode& c, u32 boss) {
    SH2Context& ctx = c.ctx;
    c.run(0x28, 0x34, 6);
    const u32 part = ld32(boss + l_slot::kPieces) + kCannonPart;
    ctx.r[13] = part;
    switch (ld16(kCannonStep)) {
    case 0:
        c.run(0x36, 0x3E, 4);
        c.call(p_mnk::f_0601617C, at::kWindUpStart, part, kWindUp);
        c.run(0x42, 0x46, 3);
        st16(kCannonStep, 1);
        // Starting the wind-up and taking its first step belong to the same call.
        [[fallthrough]];
    case 1:
        c.run(0x48, 0x4E, 3);
        // A negative result means the animation has finished; until then each call just advances
        // it. Firing happens once, because the step moves to 2 in the same call.
        if (i32(c.call(p_mnk::f_0601612A, at::kWindUpStep, part)) >= 0) return;
        c.run(0x52, 0x62, 7);
        aim(c, at::kCannonAim, boss);
        c.run(0x66, 0x76, 7);
        spawn(c, at::kCannonSpawn, boss, kCannonList, kUpward64);
        c.run(0x7A, 0x82, 4);
        c.call(p_mnk::f_0601617C, at::kPlayOutStart, part, kPlayOut);
        c.run(0x86, 0x8A, 3);
        st16(kCannonStep, 2);
        return;
    case 2: {
        c.run(0x8C, 0x92, 3);
        if (i32(c.call(p_mnk::f_0601612A, at::kPlayOutStep, part)) >= 0) return;
        c.run(0x96, 0xA4, 6);
        const u32 level = ld32(kBattleState);
        u32 pause;
        if (level == 2) {
            ctx.r[12] = blend(c, at::kPauseBlend, 12, 4);
            // The dividend goes in r1 and the divisor 5 in r0, as the callee takes its operands
            // from registers. r12 holds the blended part of the pause meanwhile.
            ctx.r[1] = c.random(at::kPauseRandom);
            ctx.r[0] = 5;
            pause = ctx.r[12] + c.call(p_mnk::f_060567B8, at::kPauseRemainder);
        } else if (level == 3) {
            ctx.r[12] = blend(c, at::kPauseBlend, 10, 1);
            pause = ctx.r[12] + (c.random(at::kPauseRandom) & 3);
        } else {
            ctx.r[12] = blend(c, at::kPauseBlend, 14, 7);
            pause = ctx.r[12] + (c.random(at::kPauseRandom) & 7);
        }
        c.run(0xBE, 0xCA, 6);
        st16(kTimer, pause);
        st16(kCannonStep, 3);
        return;
    }
    case 3:
        c.run(0xCC, 0xDA, 7);
        // The pause ends when the timer was already below zero. A pause of 4 is seen as 4, 3, 2,
        // 1, 0 and -1, so the sixth call resets the step and the wind-up starts on the one after.
        if (decrement(kTimer) < 0) {
            c.run(0xDC, 0xE0, 3);
            st16(kCannonStep, 0);
        }
        return;
    default:
        return;
    }
}

void barrage_start(const OverlayCode& c) {
    c.run(0x112, 0x11C, 4);
    st16(kShotsLeft, blend(c, at::kBurstLength, 8, 23));
    c.run(0x120, 0x126, 3);
    // The step lies between 0x0C00 and 0x13FF. The upper byte of the angle indexes the circle, so
    // a shot advances by 12 to just under 20 of its 256 positions, and the low byte carries the
    // fraction.
    st16(kAngleStep, 0x0C00 + (c.random(at::kStepRandom) & 0x07FF));
    c.run(0x12A, 0x13A, 6);
    st16(kBarrageAngle, c.random(at::kAngleRandom) & 0xFF00);
    c.run(0x13E, 0x14C, 5);
    st16(kTimer, blend(c, at::kFirstDelay, 20, 10));
    c.run(0x150, 0x156, 4);
    st16(kBarrageStep, 1);
}

void barrage_shot(const OverlayCode& c, u32 boss) {
    SH2Context& ctx = c.ctx;
    c.run(0x158, 0x164, 7);
    // A shot needs the timer to have been exactly 0. It then stands at -1, so each path below must
    // load it again, or the next shot would wait for the halfword to wrap.
    if (decrement(kTimer) != 0) return;
    c.run(0x166, 0x17A, 8);
    aim(c, at::kBarrageAim, boss);
    const u32 radius = 0x1000 + (c.random(at::kRadiusRandom) & 0x03FF);
    c.run(0x186, 0x1DA, 38);
    st16(kBarrageRadius, radius);
    const u32 i = ld16(kBarrageAngle) >> 8;
    const i32 r = lds16(kBarrageRadius);
    const i32 s = lds16(kSine + 2 * i);
    const i32 k = lds16(kCosine + 2 * i);
    // The upper half of the product is the offset, and storing a halfword keeps its sign. A radius
    // of 0x1000 with a table value of 256 gives 16; with -256 the product is 0xFFF00000 and 0xFFF0
    // is stored, which is -16.
    st16(kSprayList + 4, (u32(r) * u32(s)) >> 16);
    st16(kSprayList + 6, u32(kCentreY) - ((u32(r) * u32(k)) >> 16));
    const u32 low = c.random(at::kWordRandom) & 0xFF;
    c.run(0x1DE, 0x1FC, 14);
    const i32 stored = lds16(boss + kStoreWord);
    // The boss's word is capped at 384 before doubling, so the sum is at most 255 + 768 = 1023. A
    // stored 100 gives 200 plus the random byte. There is no lower cap.
    const i32 m = stored < kStoreLimit ? stored : kStoreLimit;
    st16(kSprayList + 14, low + 2 * u32(m));
    // The spread runs from -511 to 512 and is added to the fresh aim, with the halfword store
    // wrapping the angle.
    const u32 spread = (c.random(at::kSpreadRandom) & 0x03FF) - 511;
    c.run(0x200, 0x222, 16);
    st16(kAim, ld16(kAim) + spread);
    spawn(c, at::kBarrageSpawn, boss, kSprayList, kDownward64);
    c.run(0x226, 0x23A, 9);
    st16(kBarrageAngle, ld16(kBarrageAngle) + ld16(kAngleStep));
    // The test uses the old count, so a count of 8 gives nine shots. The reload of 1 makes the
    // shots of a burst fall on every second call.
    if (decrement(kShotsLeft) > 0) {
        c.run(0x23C, 0x242, 3);
        st16(kTimer, 1);
        return;
    }
    c.run(0x244, 0x25C, 10);
    // Negating the step reverses the sense while keeping its size; the angle carries on from where
    // the burst ended.
    st16(kAngleStep, 0u - ld16(kAngleStep));
    st16(kShotsLeft, blend(c, at::kNextBurst, 8, 23));
    c.run(0x260, 0x26A, 6);
    const i32 time = lds16(boss + kSecondFormTime);
    if (time > kLateForm) {
        c.run(0x26C, 0x274, 4);
        ctx.r[12] = blend(c, at::kLatePause, 20, 10);
        c.run(0x278, 0x28A, 8);
        // Past 900 the pause shrinks by one for each 32 counts, down to a floor. If the blends
        // give 20 and 10, a time of 1060 takes off 160 >> 5 = 5 and leaves 15, while 1540 takes
        // off 20 and the floor of 10 applies.
        const i32 late = i32(exts16(ctx.r[12])) - ((time - kLateForm) >> 5);
        const i32 shortest = i32(exts16(blend(c, at::kShortestPause, 10, 5)));
        c.run(0x28E, 0x298, 6);
        st16(kTimer, u32(late > shortest ? late : shortest));
        return;
    }
    c.run(0x29A, 0x2A6, 5);
    ctx.r[12] = blend(c, at::kPause, 20, 10);
    const u32 extra = c.random(at::kPauseDraw) & 0x0F;
    c.run(0x2B0, 0x2B6, 3);
    st16(kTimer, ctx.r[12] + extra);
}
} // namespace

void f_060E48F8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E48F8);
    c.run(0x00, 0x14, 11);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    // The slot is read from r14 after the saves, and all modes, including unknown ones, leave
    // through the same exit, which undoes those saves in reverse order.
    const u32 boss = ctx.r[14];
    const u32 mode = ld32(boss_command::kCannonMode);
    switch (mode) {
    case 0:
        c.run(0x16, 0x24, 8);
        st16(kTimer, 0);
        st16(kCannonStep, 0);
        st16(kBarrageStep, 0);
        break;
    case 1:
    case 2:
        cannon(c, boss);
        break;
    case 3:
        c.run(0xE2, 0xEE, 6);
        switch (ld16(kBarrageStep)) {
        case 0:
            barrage_start(c);
            break;
        case 1:
            barrage_shot(c, boss);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    leave(c);
}

} // namespace p_stg_l
