// The 3D scene's model task: nothing for 280 passes, then model 1 stretched
// eight times along its x axis narrows to its normal width in 28 passes;
// from then on it holds still for 60 passes and turns half a turn about Y in
// 16, for as long as the task lives.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_000098E2{module, 0x000098E2, f_000098E2, 225};

namespace {
constexpr u32 kX = 8, kY = 12, kZ = 16, kPasses = 20, kDrawA = 22, kDrawB = 23, kAngles = 24, kTurn = 26;
constexpr u32 kModel = 36, kCleared = 42, kCount = 84, kWidth = 92;
constexpr u32 kSoundBit = 0x40;
constexpr u32 kOne = 0x10000;
// Call sites of the drawing and of the firmware routine, not on record: each
// call keeps PR as the caller left it.
constexpr u32 kRetView = library::kCallerPr, kRetPush = library::kCallerPr,
              kRetTranslate = library::kCallerPr, kRetTurn = library::kCallerPr;
constexpr u32 kRetWidth = library::kCallerPr, kRetModel = library::kCallerPr, kRetSound = library::kCallerPr;
} // namespace

void f_000098E2(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_000098E2);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 record = r[4];
    const u32 b = ld32(record + kTaskBlock);
    auto draw = [&](bool width) {
        library::object_matrix(ctx, tm, b, {kRetView, kRetPush, kRetTranslate, kRetTurn});
        if (width) {
            r[4] = ld32(b + kWidth);
            r[5] = kOne;
            r[6] = kOne;
            library::jsr(ctx, tm, kCabScaleColumns, kRetWidth);
        }
        r[4] = b;
        r[5] = 0;
        library::jsr(ctx, tm, kCabDrawModel, kRetModel);
        library::add32(kCabinetMatrixTop, u32(-kMatrixBytes));
    };
    switch (lds8(record + kTaskStep)) {
    case 0:
        st16(b + kPasses, 1);
        st16(b + kModel, 1);
        st8(b + kCleared, 0);
        if (lds8(kCabinetLayout) == 0) {
            st32(b + kX, 0x18E00);
            st32(b + kY, 0x4800);
        } else {
            st32(b + kX, 0x19800);
            st32(b + kY, 0x7000);
        }
        st32(b + kZ, 0x10A00);
        for (u32 k = 0; k < 6; k++)
            st16(b + kAngles + 2 * k, 0);
        st32(b + kWidth, 0x80000);
        st32(b + kCount, 280);
        st8(b + kDrawA, 0);
        st8(b + kDrawB, 0);
        library::add8(record + kTaskStep, 1);
        [[fallthrough]];
    case 1:
        if (library::add32(b + kCount, u32(-1)) == 0) library::add8(record + kTaskStep, 1);
        break;
    case 2:
        if (library::add32(b + kWidth, u32(-0x4000)) == kOne) {
            st8(record + kTaskStep, 4);
            st32(b + kCount, 60);
        }
        draw(true);
        break;
    case 3:
        library::add16(b + kTurn, 0x800);
        draw(false);
        if (library::add32(b + kCount, u32(-1)) != 0) break;
        st32(b + kCount, 60);
        if ((ld32(kFirmwareSettings) & kSoundBit) != 0) {
            const u32 target = ld32(kImageSoundRoutine);
            r[4] = 2;
            r[5] = 0;
            r[6] = 1;
            r[7] = 0;
            library::jsr(ctx, tm, target, kRetSound);
        }
        library::add8(record + kTaskStep, 1);
        break;
    case 4:
        draw(false);
        if (library::add32(b + kCount, u32(-1)) != 0) break;
        st32(b + kCount, 16);
        st8(record + kTaskStep, 3);
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_firmware
