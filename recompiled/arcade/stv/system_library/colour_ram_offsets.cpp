// The colour-RAM offsets of the VDP2 screens in the register images, with the
// screens' transparency-display bits in BGON; RBG1 shares NBG0's field and
// EXBG NBG1's. Each image word is stored before its group is marked, so a
// commit from the vertical blank in between sends either the new word or
// nothing yet.
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0605F1A0{module, 0x0605F1A0, f_0605F1A0, 92};
Routine r_0605F258{module, 0x0605F258, f_0605F258, 212};

namespace {
using namespace syslib;

constexpr u32 kShiftRight8 = 0x0605402A;
constexpr u32 kShiftRight12 = 0x06054022;
constexpr u32 kBgonImage = kVdp2RegisterImage + 0x20;
constexpr u32 kUpperGroup = 0x80; // registers 0xE0-0xEF

struct OffsetField {
    u32 codes, image, shift, transparency; // transparency 0: no BGON bit
};
// In the order the set handles them.
constexpr OffsetField kFields[] = {
    {0x100, vdp2::kCraofbImage, 4, 0},      {0x06, vdp2::kCraofaImage, 0, 0x0100},
    {0x88, vdp2::kCraofaImage, 4, 0x0200},  {0x10, vdp2::kCraofaImage, 8, 0x0400},
    {0x20, vdp2::kCraofaImage, 12, 0x0800}, {0x01, vdp2::kCraofbImage, 0, 0x1000},
};
constexpr u32 kUnregistered = 0x40000;
} // namespace

void f_0605F1A0(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605F1A0);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 b = ld16(vdp2::kCraofbImage);
    const u32 a = ld16(vdp2::kCraofaImage);
    switch (r[4]) {
    case 0x1:
        r[0] = b & 7;
        break;
    case 0x2:
    case 0x4:
        r[0] = a & 7;
        break;
    case 0x8:
    case 0x80:
        r[0] = (a & 0x70) >> 4;
        break;
    case 0x10:
        r[0] = a & 0x700;
        r[3] = kShiftRight8;
        polled_call(ctx, tm, f_0605402A, call_site(0x0605F1A0, 0));
        break;
    case 0x20:
        r[0] = a & 0x7000;
        r[3] = kShiftRight12;
        polled_call(ctx, tm, f_06054022, call_site(0x0605F1A0, 1));
        break;
    case 0x100:
        r[0] = (b & 0x70) >> 4;
        break;
    case kUnregistered:
        r[0] = ld32(kUnregisteredOffset);
        break;
    default:
        r[0] = r[4];
        break;
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The offset is ORed in unmasked: callers pass 0-7.
void f_0605F258(SH2Context& ctx) {
    library_entry(ctx, r_0605F258);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    const u32 v = r[5], shown = r[6] & 0xFF;
    for (const OffsetField& field : kFields) {
        if ((r[4] & field.codes) == 0) continue;
        if (field.codes == 0x01) r[6] = shown;
        st16(field.image, (ld16(field.image) & ~(0xFu << field.shift)) | v << field.shift);
        st8(kRegisterChanges, ld8(kRegisterChanges) | kUpperGroup);
        if (field.transparency == 0) continue;
        const u32 bgon = ld16(kBgonImage);
        st16(kBgonImage, shown != 0 ? bgon | field.transparency : bgon & ~field.transparency);
    }
    if ((r[4] & kUnregistered) != 0) st32(kUnregisteredOffset, v);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
