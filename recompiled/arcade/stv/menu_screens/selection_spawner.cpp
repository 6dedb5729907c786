// A player's part of the selection screen put in place: the panel blocks, the
// ship text, the ship carousel and, for a lone player, the panel slide.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

// Places one player's pieces through f_06009888 and f_060099E4, then starts the object that keeps
// the carousel moving. A lone player also gets an extra f_06009888 call and the slide object
// first.
Routine r_06009D44{module, 0x06009D44, f_06009D44, 70};

namespace {
constexpr u32 kShipZeroPlaces = 0x06061FC4;
constexpr u32 kCarouselHandler = 0x0600A640;
constexpr u32 kSlideHandler = 0x0600A9AC;
constexpr u32 kCarouselSlot = 14;
constexpr u32 kSlideSlot = 16;
constexpr u32 kPlayerWord = 0x70;
constexpr u32 kLonePlayer = 0x0040;
} // namespace

void f_06009D44(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009D44);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 local = r[15];
    // The second argument is kept on the stack because r5 is reused for each call; lds8 later
    // reads its low byte back with its sign.
    st8(local, r[5]);
    r[14] = r[4];
    r[13] = r[4] & 0xFF;
    // Each player has an own slot, 14 or 15 for the carousel and 16 or 17 for the slide. The
    // player number written to the object returned in r0 is what the carousel handler reads at
    // 0x70.
    auto start = [&](u32 handler, u32 slot, u32 ret) {
        r[4] = handler;
        r[5] = r[13] + slot;
        branch_poll(ctx, tm);
        call(ctx, f_06005F14, ret);
        st16(r[0] + kPlayerWord, r[13]);
    };
    if ((ld16(menu::kShipWord) & kLonePlayer) != 0) {
        r[4] = r[14];
        r[5] = lds8(local);
        branch_poll(ctx, tm);
        call(ctx, f_06009888, 0x06009D64);
        start(kSlideHandler, kSlideSlot, 0x06009D6E);
    }
    r[4] = lds8(kShipZeroPlaces + r[13]);
    r[5] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_06009888, 0x06009D7E);
    r[4] = r[14];
    r[5] = lds8(local);
    branch_poll(ctx, tm);
    call(ctx, f_060099E4, 0x06009D88);
    start(kCarouselHandler, kCarouselSlot, 0x06009D92);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
