// The drifting sprite: drawn at a fixed screen column, it creeps along its y
// axis for as long as it lives and never frees its slot.
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

// The state byte splits the sprite's life in two: one call fills in the fields, and each later
// call moves y and passes the sprite record on to the drawing routine. The set-up call returns
// without drawing, so the sprite first shows on the following call. Other state values just
// return.
Routine r_060E06DC{module, 0x060E06DC, f_060E06DC, 56};

namespace {
constexpr u32 kState = 2, kPattern = 20, kDrawWord = 22, kColour = 24, kScreenX = 28, kScreenY = 30;
constexpr u32 kY = 56, kAngle = 94, kScale = 98, kNormalColour = 102, kDrawing = 108;
constexpr u32 kTargetFlags = 0x90, kHitKinds = 0x91, kSpriteRecord = 16;
} // namespace

void f_060E06DC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E06DC);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 6);
    push(ctx, r[14]);
    r[14] = r[4];
    const u32 s = r[14];
    switch (ld8(s + kState)) {
    case 0:
        c.run(0x0C, 0x4A, 32);
        st8(s, drifting_sprite::kKind);
        st16(s + kDrawWord, 0x0080);
        st32(s + kDrawing, drifting_sprite::kDrawing);
        st16(s + kPattern, 1);
        st16(s + kColour, drifting_sprite::kColour);
        st16(s + kNormalColour, drifting_sprite::kColour);
        st16(s + kScreenX, 112);
        st32(s + kY, drifting_sprite::kStartY);
        st16(s + kScale, 0x1000);
        st16(s + kAngle, 0);
        st8(s + kTargetFlags, 0);
        st8(s + kHitKinds, 0);
        st8(s + kState, ld8(s + kState) + 1);
        r[14] = pop(ctx);
        rts(ctx);
        return;
    case 1:
        c.run(0x4C, 0x5E, 10);
        st32(s + kY, ld32(s + kY) + drifting_sprite::kDrift);
        // The Saturn is big-endian, so a 16-bit read at the address of a 16.16 value gives its
        // whole part: 0x00408000 yields 64.
        st16(s + kScreenY, ld16(s + kY));
        r[4] = s + kSpriteRecord;
        r[14] = pop(ctx);
        // The jump replaces a call and return: r14 is restored first, and the drawing routine
        // returns straight to this handler's caller. That is why the return address is not saved
        // here.
        jump(ctx, p_mnk::f_06010790);
        return;
    default:
        r[14] = pop(ctx);
        rts(ctx);
        return;
    }
}

} // namespace p_stg_b
