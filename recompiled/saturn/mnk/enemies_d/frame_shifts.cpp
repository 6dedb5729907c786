// Objects riding a frame: shifted each video frame against the frame's own
// movement, and optionally set to its depth plus an offset of their own. The
// surface frame's address is read afresh for every field; nothing tests it.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06045D1A{module, 0x06045D1A, f_06045D1A, 18};
Routine r_06045D3E{module, 0x06045D3E, f_06045D3E, 20};
Routine r_06045D66{module, 0x06045D66, f_06045D66, 11};
Routine r_06045D7C{module, 0x06045D7C, f_06045D7C, 11};

namespace {

void shift(u32 slot, u32 field, u32 frame, u32 movement) {
    st32(slot + field, ld32(slot + field) - ld32(frame + movement));
}

} // namespace

void f_06045D1A(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045D1A);
    const u32 slot = ctx.r[4];
    k.run(0, 0x22, 30);
    st32(slot + kit_slot::kZ, ld32(ld32(kShadowPlane1) + linked_field::kZ) + ld32(slot + kit_slot::kSecondZ));
    shift(slot, kit_slot::kX, ld32(kShadowPlane1), linked_field::kStepX);
    shift(slot, kit_slot::kY, ld32(kShadowPlane1), linked_field::kStepY);
    rts(ctx);
}

void f_06045D3E(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045D3E);
    const u32 slot = ctx.r[4];
    k.run(0, 0x18, 22);
    shift(slot, kit_slot::kX, ld32(kShadowPlane1), linked_field::kStepX);
    shift(slot, kit_slot::kY, ld32(kShadowPlane1), linked_field::kStepY);
    rts(ctx);
}

void f_06045D66(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045D66);
    const u32 slot = ctx.r[4];
    k.run(0, 0x14, 22);
    const u32 frame = ld32(slot + kit_slot::kLink);
    shift(slot, kit_slot::kX, frame, linked_field::kStepX);
    shift(slot, kit_slot::kY, frame, linked_field::kStepY);
    rts(ctx);
}

void f_06045D7C(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045D7C);
    const u32 slot = ctx.r[4];
    k.run(0, 0x14, 22);
    const u32 frame = ld32(slot + kit_slot::kLink);
    shift(slot, kit_slot::kSecondX, frame, linked_field::kStepX);
    shift(slot, kit_slot::kSecondY, frame, linked_field::kStepY);
    rts(ctx);
}

} // namespace p_mnk
