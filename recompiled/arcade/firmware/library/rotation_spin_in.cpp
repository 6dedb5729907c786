// The task that brings in the rotation background: after a wait it spins the
// picture one turn while its zoom grows, holds it upright for the layout,
// prints a line, fades colour offset A to 0 and ends the page's deeper tasks.
#include "recompiled/arcade/firmware/library/library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

Routine r_00009CD8{module, 0x00009CD8, f_00009CD8, 536};

namespace {
constexpr u32 kSpin = 24, kFade = 26, kByte43 = 43, kCount = 84, kLong88 = 88, kLong92 = 92, kZoom = 96;
// The fader's step in its own work block.
constexpr u32 kFaderStep = 28;
// The cabinet image's register list of the picture and the line printed.
constexpr u32 kPictureList = 0x06026E20;
constexpr u32 kLineText = 0x06026E94;
constexpr u32 kQuarter = 0x4000;
constexpr u32 kSpinStep = 0x444;
// Call sites, not on record: each call keeps PR as the caller left it.
constexpr u32 kRetPictureList = library::kCallerPr, kRetReset = library::kCallerPr,
              kRetPlanes = library::kCallerPr, kRetFader = library::kCallerPr;
constexpr u32 kRetFirstLevel = library::kCallerPr, kRetPrint = library::kCallerPr,
              kRetLevel = library::kCallerPr;
// The rotation parameters A, B, D, E and the screen start.
constexpr u32 kXst = 0, kYst = 4, kA = 28, kB = 32, kD = 40, kE = 44;
} // namespace

void f_00009CD8(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00009CD8);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 record = r[4];
    auto leave = [&] {
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    const u32 w = ld32(record + kTaskBlock);
    auto rotation = [](u32 field, u32 v) { st32(ld32(kCabinetRotationTable) + field, v); };
    auto matrix = [&](u32 angle, u32 zoom) {
        const u32 sc = library::sar(library::cosine(angle), 7);
        const u32 ss = library::sar(library::sine(angle), 7);
        const u32 zz = library::sar(zoom, 8);
        rotation(kA, sc * zz);
        rotation(kB, ss * zz);
        rotation(kD, 0 - ss * zz);
        rotation(kE, sc * zz);
    };
    auto apply_level = [&](u32 ret) {
        r[4] = kSpinLevelList;
        library::jsr(ctx, tm, kCabRotationList, ret);
    };
    switch (lds8(record + kTaskStep)) {
    case 0:
        st8(record + kTaskStep, 1);
        st32(w + kLong88, 0x10000);
        st32(w + kLong92, 30);
        st32(w + kCount, 330);
        st8(w + kByte43, 30);
        st32(kSpinLevelList, kLevelEntry);
        st32(kSpinLevelList + 4, 15);
        st32(kSpinLevelList + 8, 0);
        [[fallthrough]];
    case 1:
        if (library::add32(w + kCount, u32(-1)) == 0) st8(record + kTaskStep, 2);
        break;
    case 2: {
        library::rotation_picture(ctx, tm, kPictureList, kBackgroundMap,
                                  {kRetPictureList, kRetReset, kRetPlanes});
        r[4] = record;
        r[5] = kCabColourFader;
        library::jsr(ctx, tm, kCabMakeTask, kRetFader);
        st32(ld32(r[0] + kTaskBlock) + kFaderStep, u32(-6));
        st32(w + kCount, 60);
        st32(kSpinLevelList + 4, 10);
        apply_level(kRetFirstLevel);
        if (lds8(kCabinetLayout) == 0) {
            st16(w + kSpin, 0);
            st32(w + kZoom, 0);
            rotation(kXst, 0);
            rotation(kYst, 0);
        } else {
            st16(w + kSpin, kQuarter);
            st32(w + kZoom, 0x4400);
            rotation(kXst, 0xFFDC0000);
            rotation(kYst, 0);
        }
        st8(record + kTaskStep, 3);
        [[fallthrough]];
    }
    case 3:
        library::add32(w + kZoom, kSpinStep);
        library::add16(w + kSpin, kSpinStep);
        matrix(ld16(w + kSpin), ld32(w + kZoom));
        if (library::add32(w + kCount, u32(-1)) != 0) break;
        st8(record + kTaskStep, 4);
        st32(w + kCount, 2);
        break;
    case 4:
        matrix(lds8(kCabinetLayout) == 0 ? 0 : kQuarter, ld32(w + kZoom));
        if (library::add32(w + kCount, u32(-1)) != 0) break;
        st32(kCabinetColumn, 32);
        st32(kCabinetRow, lds8(kCabinetLayout) == 0 ? 22 : 36);
        r[4] = 0x7000;
        r[5] = kLineText;
        library::jsr(ctx, tm, p_cabinet::kit::kStringPrinter, kRetPrint);
        st8(record + kTaskStep, 5);
        st32(w + kCount, 32);
        st16(w + kFade, kQuarter);
        break;
    case 5: {
        const u32 angle = library::add16(w + kFade, u32(-0x200));
        const u32 v = library::sar(library::sine(angle), 7);
        library::colour_offsets(v);
        st32(kSpinLevelList + 4, library::sar(v, 3));
        apply_level(kRetLevel);
        if (library::add32(w + kCount, u32(-1)) != 0) break;
        st8(record + kTaskStep, 6);
        library::colour_offsets(0);
        st32(w + kCount, 32);
        st16(w + kFade, 0x8000);
        leave();
        r[4] = 8;
        return jump_via(ctx, kCabEndDeeperTasks);
    }
    default:
        break;
    }
    leave();
    rts(ctx);
}

} // namespace p_firmware
