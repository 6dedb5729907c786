// Display priority numbers of a set of screens in the PRISA-PRIR images.
// The sprite fields are cleared four bits wide but take the whole byte, so a
// number above 15 reaches the next field; PRIR is replaced whole.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605B17C{module, 0x0605B17C, f_0605B17C, 199};

namespace {

using namespace vdp2;

enum class Place : u8 { low, high, whole };
// The mask bits in the order they are tested.
struct Priority {
    u32 mask, word;
    Place place;
    u32 group;
    u32 first, last;
};
constexpr Priority kPriorities[] = {
    {0x0100, kPrisaImage, Place::low, kSpritePriorityBit, 0x0605B18A, 0x0605B19A},
    {0x0200, kPrisaImage, Place::high, kSpritePriorityBit, 0x0605B19C, 0x0605B1B4},
    {0x0400, kPrisaImage + 2, Place::low, kSpritePriorityBit, 0x0605B1B6, 0x0605B1C8},
    {0x0800, kPrisaImage + 2, Place::high, kSpritePriorityBit, 0x0605B1CA, 0x0605B1E0},
    {0x1000, kPrisaImage + 4, Place::low, kSpritePriorityBit, 0x0605B1E2, 0x0605B1F4},
    {0x2000, kPrisaImage + 4, Place::high, kSpritePriorityBit, 0x0605B1F6, 0x0605B20C},
    {0x4000, kPrisaImage + 6, Place::low, kSpritePriorityBit, 0x0605B20E, 0x0605B220},
    {0x8000, kPrisaImage + 6, Place::high, kSpritePriorityBit, 0x0605B222, 0x0605B238},
    {0x0004, kPrinaImage, Place::low, kScreenPriorityBit, 0x0605B23A, 0x0605B252},
    {0x0002, kPrinaImage, Place::low, kScreenPriorityBit, 0x0605B254, 0x0605B266},
    {0x0008, kPrinaImage, Place::high, kScreenPriorityBit, 0x0605B268, 0x0605B27C},
    {0x0080, kPrinaImage, Place::high, kScreenPriorityBit, 0x0605B27E, 0x0605B296},
    {0x0010, kPrinaImage + 2, Place::low, kScreenPriorityBit, 0x0605B2C8, 0x0605B2DA},
    {0x0020, kPrinaImage + 2, Place::high, kScreenPriorityBit, 0x0605B2DC, 0x0605B2F4},
    {0x0001, kPrinaImage + 4, Place::whole, kScreenPriorityBit, 0x0605B2F6, 0x0605B302},
};

} // namespace

void f_0605B17C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605B17C);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605B17C, 0x0605B188);
    push(ctx, r[14]);
    const u32 p = r[5] & 0xFF;
    r[5] = p;
    r[14] = kRegisterChanges;
    r[6] = 0xFFF0;
    r[7] = kPrisaImage;
    push(ctx, r[13]);
    for (const Priority& f : kPriorities) {
        if (f.mask == 0x0004) r[6] = 0xFF00, r[7] = kPrinaImage;
        ctx.t = (r[4] & f.mask) == 0;
        if (ctx.t) {
            span(ctx, tm, f.first, f.first + 4);
            continue;
        }
        // The images are the vertical-blank commit's: each access after its
        // own instruction's report. EXBG's field runs on past the literal
        // pool, so its words are all reported before its accesses.
        stepped_span(ctx, tm, f.first, f.last, [&](SteppedRun& run) {
            if (f.mask == 0x0080) {
                run.finish();
                span(ctx, tm, 0x0605B2C4, 0x0605B2C6);
            }
            mark_group(run, f.group);
            const bool sprite = f.group == kSpritePriorityBit;
            r[0] = p;
            if (f.place != Place::whole) {
                run.access();
                const u32 old = ld16(f.word);
                if (f.place == Place::low)
                    r[0] = (old & (sprite ? 0xFFF0 : 0xFF00)) | p;
                else
                    r[0] = (old & (sprite ? 0xF0FF : 0x00FF)) | p << 8;
            }
            run.access();
            st16(f.word, r[0]);
        });
    }
    span(ctx, tm, 0x0605B304, 0x0605B308);
    r[13] = pop(ctx);
    rts(ctx);
    r[14] = pop(ctx);
}

} // namespace p_stv
