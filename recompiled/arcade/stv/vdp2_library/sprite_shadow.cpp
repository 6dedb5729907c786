// Sprite control and sprite shadows in the SPCTL and SDCTL images. Neither
// routine clamps an argument: surplus bits of the sprite-control bytes are
// ORed into the neighbouring fields and stay there.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605ADF4{module, 0x0605ADF4, f_0605ADF4, 149};
Routine r_0605AF4C{module, 0x0605AF4C, f_0605AF4C, 37};

namespace {

using namespace vdp2;

// One marked update of an image word, each access after its own
// instruction's report (the images are the vertical-blank commit's); r0
// keeps the word as stored.
void update(SH2Context& ctx, SteppedRun& run, u32 word, u32 keep, u32 value) {
    marked_field(run, kSpriteControlBit, word, keep, value);
    ctx.r[0] = ld16(word);
}

// The screens in the order they are tested, each with its SDCTL bit.
struct Shadow {
    u32 mask, bit, first, last;
};
constexpr Shadow kShadows[] = {
    {0x00000004, 0x0001, 0x0605AE76, 0x0605AE86}, {0x00000002, 0x0001, 0x0605AE88, 0x0605AE9A},
    {0x00000008, 0x0002, 0x0605AE9C, 0x0605AEAC}, {0x00000080, 0x0002, 0x0605AEAE, 0x0605AEC2},
    {0x00000010, 0x0004, 0x0605AEC4, 0x0605AED6}, {0x00000020, 0x0008, 0x0605AED8, 0x0605AEEC},
    {0x00000001, 0x0010, 0x0605AEEE, 0x0605AF02}, {0x00080000, 0x0020, 0x0605AF04, 0x0605AF18},
};

} // namespace

void f_0605ADF4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605ADF4);
    u32* r = ctx.r;
    // The last clear's store sits in the delay slot of the branch taken for
    // an empty mask.
    stepped_span(ctx, tm, 0x0605ADF4, 0x0605AE5E, [&](SteppedRun& run) {
        run.access();
        push(ctx, r[14]);
        r[14] = kSdctlImage;
        r[5] = kRegisterChanges;
        // TPSDSL first, then the six enables from bit 0 up.
        for (u32 bit : {0x0100u, 0x0001u, 0x0002u, 0x0004u, 0x0008u, 0x0010u, 0x0020u})
            update(ctx, run, kSdctlImage, ~bit & 0xFFFF, 0);
    });
    ctx.t = r[4] == 0;
    if (!ctx.t) {
        stepped_span(ctx, tm, 0x0605AE60, 0x0605AE74,
                     [&](SteppedRun& run) { update(ctx, run, kSdctlImage, 0xFEFF, 0x0100); });
        for (const Shadow& s : kShadows) {
            ctx.t = (r[4] & s.mask) == 0;
            if (ctx.t) {
                span(ctx, tm, s.first, s.first + 4);
                continue;
            }
            stepped_span(ctx, tm, s.first, s.last,
                         [&](SteppedRun& run) { update(ctx, run, kSdctlImage, ~s.bit & 0xFFFF, s.bit); });
        }
    }
    span(ctx, tm, 0x0605AF1A, 0x0605AF1A);
    rts(ctx);
    r[14] = pop(ctx);
}

void f_0605AF4C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605AF4C);
    u32* r = ctx.r;
    stepped_span(ctx, tm, 0x0605AF4C, 0x0605AF6C, [&](SteppedRun& run) {
        run.access();
        push(ctx, r[14]);
        r[14] = kSpctlImage;
        r[4] &= 0xFF;
        r[5] = (r[5] & 0xFF) << 5;
        r[6] &= 0xFF;
        update(ctx, run, kSpctlImage, 0xFFF0, r[4]);
    });
    stepped_span(ctx, tm, 0x0605AF6E, 0x0605AF7C,
                 [&](SteppedRun& run) { update(ctx, run, kSpctlImage, 0xFFDF, r[5]); });
    stepped_span(ctx, tm, 0x0605AF7E, 0x0605AF94, [&](SteppedRun& run) {
        r[6] <<= 4;
        update(ctx, run, kSpctlImage, 0xFFEF, r[6]);
        ctx.t = 0;
    });
    rts(ctx);
    r[14] = pop(ctx);
}

} // namespace p_stv
