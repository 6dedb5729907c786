// One flying piece of the 3D scene: launched from a random point at depth
// -16.0, it flies to its grid place in 64 passes, spinning about its own X
// axis, and is drawn at rest there from then on.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

// Steps a task through three phases held in the task record's step byte. The first call picks the
// start, derives per-pass steps and falls straight into the flight code, which moves, turns and
// queues the piece until its count runs out. Later calls only queue it again. Position, steps and
// count persist in the task's work block, where the spawner must have put number and target before
// the first call.
Routine r_00009AEA{module, 0x00009AEA, f_00009AEA, 217};

namespace {
constexpr u32 kX = 8, kY = 12, kZ = 16, kFlags = 20, kColourHigh = 22, kColourLow = 23;
constexpr u32 kAimUp = 24, kAimAcross = 26, kRoll = 28, kSpin = 30, kSprite = 36, kPalette = 38,
              kCleared = 42;
constexpr u32 kStepX = 48, kStepY = 52, kStepZ = 56, kCount = 84, kNumber = 88, kTargetX = 104,
              kTargetY = 108;
// Must stay 2 to the power 6, because the steps are made with a shift by 6.
constexpr u32 kFlights = 64;
constexpr u32 kScaleTwo = 0x20000;
// Call sites, not on record: each call keeps PR as the caller left it.
constexpr u32 kRetRandomX = library::kCallerPr, kRetRandomY = library::kCallerPr,
              kRetAim = library::kCallerPr;
constexpr u32 kRetView = library::kCallerPr, kRetPush = library::kCallerPr,
              kRetTranslate = library::kCallerPr, kRetTurn = library::kCallerPr;
constexpr u32 kRetSpin = library::kCallerPr, kRetQueue = library::kCallerPr;
} // namespace

void f_00009AEA(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00009AEA);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    const u32 record = r[4];
    const u32 b = ld32(record + kTaskBlock);
    auto leave = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
    };
    auto set_sprite = [&] {
        st16(b + kSprite, ld32(b + kNumber));
        st16(b + kPalette, 8);
    };
    const u32 phase = lds8(record + kTaskStep);
    // At rest the saved registers and PR are restored before the jump, so the queue routine
    // returns straight to this task's caller.
    if (phase == 2) {
        leave();
        r[4] = b;
        r[5] = kScaleTwo;
        r[6] = kScaleTwo;
        r[7] = 1;
        return jump_via(ctx, kCabQueueDistorted);
    }
    // The byte is sign-extended into an unsigned value, so 0x80 and above end here too.
    if (phase > 1) {
        leave();
        return rts(ctx);
    }
    if (phase == 0) {
        st16(b + kFlags, 0x48);
        st8(b + kColourHigh, 1);
        st8(b + kColourLow, 0);
        set_sprite();
        library::jsr(ctx, tm, kCabRandom, kRetRandomX);
        // Keeps 17 random bits, giving -1.0 up to just under 1.0 in 16.16.
        st32(b + kX, (r[0] & 0x1FFFF) - 0x10000);
        library::jsr(ctx, tm, kCabRandom, kRetRandomY);
        st32(b + kY, (r[0] & 0x1FFFF) - 0x10000);
        st32(b + kZ, 0xFFF00000);
        st16(b + kRoll, 0);
        // Start minus target, hence the subtraction in flight. From 0 to -0x24000 the step is
        // 0x900, and 64 of them land exactly; otherwise the shift rounds down and the piece stops
        // up to 63/65536 above its target.
        st32(b + kStepX, library::sar(ld32(b + kX) - ld32(b + kTargetX), 6));
        st32(b + kStepY, library::sar(ld32(b + kY) - ld32(b + kTargetY), 6));
        st32(b + kStepZ, library::sar(ld32(b + kZ), 6));
        st8(b + kCleared, 0);
        push(ctx, b + kAimAcross);
        push(ctx, b + kAimUp);
        push(ctx, ld32(b + kStepZ));
        push(ctx, ld32(b + kStepY));
        r[4] = 0;
        r[5] = 0;
        r[6] = 0;
        r[7] = ld32(b + kStepX);
        library::jsr(ctx, tm, kCabAim, kRetAim);
        // Drops the four stacked arguments.
        r[15] += 16;
        library::add16(b + kAimUp, 0x4000);
        st32(b + kCount, kFlights);
        library::add8(record + kTaskStep, 1);
    }
    st32(b + kX, ld32(b + kX) - ld32(b + kStepX));
    st32(b + kY, ld32(b + kY) - ld32(b + kStepY));
    st32(b + kZ, ld32(b + kZ) - ld32(b + kStepZ));
    library::add16(b + kSpin, 0x1000);
    library::object_matrix(ctx, tm, b, {kRetView, kRetPush, kRetTranslate, kRetTurn});
    r[4] = lds16(b + kSpin);
    r[5] = 0;
    r[6] = 0;
    library::jsr(ctx, tm, kCabTurnBy, kRetSpin);
    r[4] = b;
    r[5] = kScaleTwo;
    r[6] = kScaleTwo;
    r[7] = 2;
    library::jsr(ctx, tm, kCabQueueDistorted, kRetQueue);
    // Takes back the matrix that object_matrix pushed; without this the stack would climb 48 bytes
    // every pass.
    library::add32(kCabinetMatrixTop, u32(-kMatrixBytes));
    if (library::add32(b + kCount, u32(-1)) == 0) {
        set_sprite();
        // Clears both aim angles and the roll.
        for (u32 k = 0; k < 3; k++)
            st16(b + kAimUp + 2 * k, 0);
        st16(b + kSpin, 0x0A50);
        st16(b + 32, 0);
        st16(b + 34, 0);
        library::add8(record + kTaskStep, 1);
    }
    leave();
    rts(ctx);
}

} // namespace p_firmware
