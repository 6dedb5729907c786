// The VDP2 library's screen selectors turned into register-image fields: the
// colour-RAM offset of one screen, the offsets and transparency bits of the
// screens of a mask, and a window-control bit of each screen of a mask. RBG1
// has no fields of its own and shares NBG0's; selector 0x80 shares NBG1's.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

using namespace syslib::screen_fields;

// An offset field of a mask's screen: its register, the bits it clears (the
// field and the reserved bit above it), its shift and its transparency bit.
struct OffsetField {
    u32 selectors, image, keep, shift, transparency;
};
constexpr OffsetField kOffsetFields[] = {
    {kSprite, kCraofb, 0xFF0F, 4, 0},
    {kNbg0 | kRbg1, kCraofa, 0xFFF0, 0, 0x0100},
    {kNbg1 | kNbg1Too, kCraofa, 0xFF0F, 4, 0x0200},
    {kNbg2, kCraofa, 0xF0FF, 8, 0x0400},
    {kNbg3, kCraofa, 0x0FFF, 12, 0x0800},
    {kRbg0, kCraofb, 0xFFF0, 0, 0x1000},
};

// A screen's window-control byte within the block.
struct WindowByte {
    u32 selectors, offset;
};
constexpr WindowByte kWindowBytes[] = {
    {kNbg0 | kRbg1, 1}, {kNbg1 | kNbg1Too, 0}, {kNbg2, 3},           {kNbg3, 2},
    {kRbg0, 5},         {kSprite, 4},          {kRotationWindow, 7}, {kColourWindow, 6},
};

} // namespace

Routine r_060645E0{module, 0x060645E0, f_060645E0, 90};
Routine r_06064698{module, 0x06064698, f_06064698, 212};
Routine r_06064840{module, 0x06064840, f_06064840, 142};

void f_060645E0(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060645E0);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // PR's save and both registers' images; each selector's field and its
    // shift; the restore and the return.
    block(ctx, tm, 12);
    push(ctx, ctx.pr);
    const u32 a = ld16(kCraofa), b = ld16(kCraofb), s = r[4];
    block(ctx, tm, 6);
    if (s == kRbg0) {
        r[0] = b & 7;
    } else if (s == kRbg1 || s == kNbg0) {
        r[0] = a & 7;
    } else if (s == kNbg1) {
        r[0] = (a & 0x70) >> 4;
    } else if (s == kNbg2) {
        r[0] = a & 0x700;
        polled_call(ctx, tm, f_06057DC2, 0x0606464C);
    } else if (s == kNbg3) {
        r[0] = a & 0x7000;
        polled_call(ctx, tm, f_06057DBA, 0x0606465C);
    } else if (s == kNbg1Too) {
        r[0] = (a & 0x70) >> 4;
    } else if (s == kSprite) {
        r[0] = (b & 0x70) >> 4;
    } else if (s == kOutside) {
        r[0] = ld32(kOutsideOffset);
    } else {
        r[0] = s;
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The changed mark comes before each register write; the transparency bits
// wait for the next copy of the main image, which other routines ask for.
void f_06064698(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064698);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The saves and the arguments; each screen's test, then its mark, field and
    // transparency bit; the restores and the return.
    block(ctx, tm, 12);
    push_saved(ctx, 12);
    const u32 mask = r[4], offset = r[5], opaque = r[6] & 0xFF;
    for (const OffsetField& f : kOffsetFields) {
        block(ctx, tm, 4);
        if ((mask & f.selectors) == 0) continue;
        block(ctx, tm, 28);
        st8(kVdp2ChangedGroups, ld8(kVdp2ChangedGroups) | kBlockChanged);
        st16(f.image, (ld16(f.image) & f.keep) | offset << f.shift);
        if (f.transparency == 0) continue;
        if (opaque != 0)
            st16(kBgonImage, ld16(kBgonImage) | f.transparency);
        else
            st16(kBgonImage, ld16(kBgonImage) & ~f.transparency);
    }
    if ((mask & kOutside) != 0) st32(kOutsideOffset, offset);
    block(ctx, tm, 14);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_06064840(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064840);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The stacked byte, the saves and the arguments; each screen's test, then
    // its byte's update; the restores and the return.
    block(ctx, tm, 12);
    const u32 clear = ld8(r[15] + 3);
    push(ctx, r[14]);
    push(ctx, r[13]);
    const u32 set = r[4], touch = r[5], block = r[6], bits = r[7];
    for (const WindowByte& w : kWindowBytes) {
        ::block(ctx, tm, 4);
        if ((touch & w.selectors) == 0) continue;
        ::block(ctx, tm, 12);
        const u32 at = block + w.offset;
        st8(at, (set & w.selectors) != 0 ? ld8(at) | bits : ld8(at) & clear);
    }
    ::block(ctx, tm, 8);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
