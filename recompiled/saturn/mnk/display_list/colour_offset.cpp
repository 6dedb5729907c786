// Colour offset reset: every write to the colour-offset group of the VDP2
// register image is preceded by marking the group changed, so a frame commit
// that runs in the middle copies what is written so far and the next one
// copies the finished group.
#include "recompiled/saturn/mnk/display_list/colour_offset.h"

#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06010F38{module, 0x06010F38, f_06010F38, 96};

namespace {

constexpr u32 kEnableWord = 0;  // CLOFEN
constexpr u32 kSelectWord = 2;  // CLOFSL
constexpr u32 kFirstColour = 4; // COAR; COBB at +14

void mark_changed(SH2Context& ctx) {
    u32* r = ctx.r;
    r[0] = lds8(r[5]) | kColourOffsetChanged;
    st8(r[5], r[0]);
}

} // namespace

void f_06010F38(SH2Context& ctx) {
    enter(ctx, r_06010F38);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 8);
    r[4] = kColourOffsetEnable;
    r[5] = kVdp2ChangedGroups;
    r[6] = 0;
    // Bits 0 to 6 of the enable word, then of the select word, one at a time.
    for (u32 word : {kEnableWord, kSelectWord}) {
        for (u32 bit = 0; bit < 7; bit++) {
            block(ctx, tm, 11);
            mark_changed(ctx);
            const u32 mask = ~(1u << bit) & 0xFFFF;
            switch (bit) {
            case 3:
                r[2] = mask;
                break;
            case 4:
                r[1] = mask;
                break;
            case 5:
                r[3] = mask;
                break;
            case 6:
                r[7] = mask;
                break;
            default:
                break;
            }
            st16(r[4] + word, ld16(r[4] + word) & mask);
        }
    }
    for (u32 offset = kFirstColour; offset <= kFirstColour + 10; offset += 2) {
        block(ctx, tm, 6);
        mark_changed(ctx);
        st16(r[4] + offset, r[6]);
    }
    block(ctx, tm, 7);
    mark_changed(ctx);
    rts(ctx);
}

} // namespace p_mnk
