// One frame of the opening gun enemy's cycle, shown through its pattern: it
// opens slowing down, holds open, fires (a fan of groups turning a little at
// each pattern, or one group aimed once its depth is near the players') and
// closes speeding up; then it idles again, or leaves after a fan.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/memory_map.h"

namespace p_arcade_2 {

// Advances the gun's open, fire and close cycle by one frame; the gun's main routine calls it
// while its phase is 2. A two-bit stage in the spawn flags (mask 0x0300) selects the step, and
// each finished step adds 0x0100 to reach the next. The drawing pattern is both the picture and
// the clock: a phase word yields it, and the speed and fan angle are computed back from it.
// Closing clears the stage bits and sets the gun's phase to 1 or 3, which ends the cycle.
Routine r_060E6998{module, 0x060E6998, f_060E6998, 290};

namespace {
using namespace gun;

// The first four bytes of the frame are step's scratch long, and the fan list is copied in behind
// them.
constexpr u32 kFrameBytes = 52, kFanCopy = 4;
constexpr u32 kPartSlots = 64, kFirstPartSlot = 0x100;
constexpr u32 kFanMode = 0x0400, kStage = 0x0300, kNextStage = 0x0100, kFiring = 0x0200;
constexpr u32 kDepthBand = 0x00020000; // 2.0
constexpr u32 kFirstFan = 0x00FF;      // no fan angle: the first group always fires
constexpr u32 kLeaving = 0xC000;

// Call sites (offsets of the JSR from the entry).
namespace at {
constexpr u32 kOpenStep = 0x7C, kHoldStep = 0xE8, kFan = 0x15A, kAim = 0x1B2, kAimed = 0x1C0;
constexpr u32 kCloseStep = 0x200;
} // namespace at

// One step of the phase word; true when it wrapped.
bool step(const StageCode& c, u32 s, u32 jsr, u32 limit, u32 base) {
    SH2Context& ctx = c.ctx;
    st32(ctx.r[15], s + kScratch);
    // The address works out as the slot's phase word: the scratch field's address plus the
    // distance between the two fields.
    const u32 whole = c.call(p_stv::f_0602E5AE, jsr, ld32(ctx.r[15]) + (kPhaseWord - kScratch),
                             lds16(s + kStep), limit);
    c.run(jsr + 4, jsr + 0x12, 7);
    // The whole part counts from 0, so the base sets the pattern range: limit 16 with base 1
    // covers 1 to 16, limit 8 with base 17 covers 17 to 24, and base 25 covers 25 to 32.
    st16(s + kPattern, whole + base);
    return ld8(p_stv::kPhaseWrapFlag) != 0;
}

// Must not be called in the closing stage: adding 0x0100 to 0x0300 would carry into the fan mode
// bit 0x0400.
void next_stage(u32 s) {
    st16(s + kSpawnFlags, ld16(s + kSpawnFlags) + kNextStage);
}

void opening(const StageCode& c, u32 s) {
    c.run(0x4A, 0x70, 18);
    // The further open, the slower: pattern 8 gives 128 and pattern 14 gives 56, while pattern 15
    // would give 44 and is held at 48.
    st16(s + kStep, 224 - 12 * lds16(s + kPattern));
    if (i32(lds16(s + kStep)) < 48) st16(s + kStep, 48);
    c.run(0x72, 0x7E, 6);
    if (!step(c, s, at::kOpenStep, 16, 1)) return;
    c.run(0x92, 0xB6, 16);
    // On the wrap the step has already put the pattern back near 1, so the fully open pattern is
    // written over it.
    st16(s + kPattern, 16);
    st16(s + kFanAngle, 0);
    if ((ld16(s + kSpawnFlags) & kFanMode) != 0) st16(s + kLastFan, kFirstFan);
    st16(s + kPhaseWord, 0);
    next_stage(s);
}

void open(const StageCode& c, u32 s) {
    c.run(0xD6, 0xDE, 4);
    // A nonzero hold word freezes the pattern, and with it the stage.
    if (ld16(s + kHold) != 0) return;
    c.run(0xE0, 0xEA, 5);
    if (!step(c, s, at::kHoldStep, 8, 17)) return;
    c.run(0xFE, 0x108, 5);
    // Shared by two stages. In the holding stage a wrap just moves on to firing; in the firing
    // stage it also sets up the first closing pattern.
    if ((ld16(s + kSpawnFlags) & kStage) == kFiring) {
        c.run(0x10A, 0x112, 4);
        st16(s + kPattern, 25);
        st16(s + kPhaseWord, 0);
    }
    c.run(0x114, 0x11C, 4);
    next_stage(s);
}

void fan(const StageCode& c, u32 s, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.run(0x11E, 0x13A, 12);
    // Each pattern past 17 turns the fan by -10 steps of 256 to the circle: 17 gives 0, 18 gives
    // 0xF600 and 24 gives 0xBA00. The low byte stays zero, so 0x00FF can never match.
    st16(s + kFanAngle, ((ld16(s + kPattern) - 17) * u32(-10)) << 8);
    // A pattern lasts several frames, so the last angle fired is remembered and each pattern fires
    // one group.
    if (lds16(s + kFanAngle) == lds16(s + kLastFan)) return open(c, s);
    c.run(0x13C, 0x15C, 14);
    push(ctx, kPartSlots);
    c.call(p_stv::f_0602EFC0, at::kFan, s, frame + kFanCopy, lds16(s + kFanAngle), kFirstPartSlot);
    ctx.r[15] += 4;
    c.run(0x15E, 0x168, 5);
    st16(s + kLastFan, ld16(s + kFanAngle));
    open(c, s);
}

void aimed(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x16A, 0x182, 11);
    u32 z = ld32(s + kZ);
    if (i32(z) < 0) z = 0 - z;
    // Too far in depth, the gun keeps running its open animation. If that wraps before the depth
    // comes within 2.0, the gun closes without having fired.
    if (i32(z) >= i32(kDepthBand)) return open(c, s);
    c.run(0x184, 0x1B4, 18);
    push(ctx, kPartSlots);
    // The first slot number is parked on the stack across the aim call and popped after it, which
    // leaves the count on top as the spawn's fifth argument.
    push(ctx, kFirstPartSlot);
    ctx.r[7] = kFirstPartSlot;
    const u32 heading = c.call(p_stv::f_0602E6AC, at::kAim, s + kRecord);
    c.run(0x1B6, 0x1C2, 6);
    const u32 first = pop(ctx);
    c.call(p_stv::f_0602EFC0, at::kAimed, s, kGunAimedList, heading, first);
    c.run(0x1C4, 0x1DE, 12);
    st16(s + kPattern, 25);
    st16(s + kPhaseWord, 0);
    next_stage(s);
    ctx.r[15] += 4;
}

void closing(const StageCode& c, u32 s) {
    c.run(0x1E0, 0x1F6, 10);
    // Closing speeds up with the pattern: 25 gives a step of 32 and 32 gives 116.
    st16(s + kStep, 12 * lds16(s + kPattern) - 268);
    c.run(0x1F8, 0x202, 4);
    if (!step(c, s, at::kCloseStep, 8, 25)) return;
    c.run(0x216, 0x238, 16);
    st16(s + kPattern, 32);
    // Clears both stage bits so that the next cycle begins with opening, but keeps the fan mode
    // bit, which is tested just below.
    st16(s + kSpawnFlags, ld16(s + kSpawnFlags) & 0xFCFF);
    st16(s + kStep, 0x80);
    st16(s + kPhaseWord, 0);
    if ((ld16(s + kSpawnFlags) & kFanMode) != 0) {
        c.run(0x23A, 0x244, 5);
        // Phase 3 skips both the idle loop and this cycle, so a fan gun does not open again.
        st16(s + kBehaviour, kLeaving);
        st8(s + kPhase, 3);
    } else {
        c.run(0x246, 0x24A, 3);
        st8(s + kPhase, 1);
    }
}
} // namespace

void f_060E6998(SH2Context& ctx) {
    const StageCode c(ctx, r_060E6998);
    save(ctx, {14, 13, 12, 11, 10, 9}, true);
    ctx.r[15] -= kFrameBytes;
    c.run(0x00, 0x48, 30);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 frame = ctx.r[15];
    copy_longs(frame + kFanCopy, kGunFanList, kGunFanListBytes);
    switch (ld16(s + kSpawnFlags) & kStage) {
    case 0x0000: opening(c, s); break;
    case 0x0100: open(c, s); break;
    case 0x0200:
        if ((ld16(s + kSpawnFlags) & kFanMode) != 0)
            fan(c, s, frame);
        else
            aimed(c, s);
        break;
    default: closing(c, s); break;
    }
    c.run(0x24C, 0x258, 10);
    ctx.r[15] += kFrameBytes;
    restore(ctx, {14, 13, 12, 11, 10, 9}, true);
    rts(ctx);
}

} // namespace p_arcade_2
