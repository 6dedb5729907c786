// The selection screen's fixed-size block copies: a ship's panel into one of
// NBG1's two panel places, and a player's ship text or chosen-ship text into
// the text layer, each block taken from a graphics item's stored data in the
// current language.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

// Copies a ship's stored cells into fixed places on the selection screen. The three routines share
// one pattern: fixed tables go into the stack frame, the current language picks an item's entry,
// and the data address in that entry plus a table offset gives the source of one block copy. The
// first argument chooses the place and must be 0 or 1, as each table of places has two entries.
Routine r_06009888{module, 0x06009888, f_06009888, 44};
Routine r_060099E4{module, 0x060099E4, f_060099E4, 50};
Routine r_06009A76{module, 0x06009A76, f_06009A76, 38};

namespace {
constexpr u32 kPanelItemNumbers = 0x06060ED4;
constexpr u32 kTextItemNumbers = 0x06060ED8;
constexpr u32 kNbg1Plane = 0x060610C0;
constexpr u32 kPanelBlockOffsets = 0x06061224;
constexpr u32 kPanelPlaces = 0x06061230;
constexpr u32 kShipTextPlaces = 0x06061238;
constexpr u32 kShipTextOffsets = 0x06061240;
constexpr u32 kChosenTextPlaces = 0x06061258;
constexpr u32 kChosenTextOffsets = 0x06061260;
constexpr u32 kShipZeroPanel = 0x804;
constexpr u32 kPanelBytes = 0x180;
constexpr u32 kShipTextBytes = 0x200;
constexpr u32 kChosenTextBytes = 0x400;

void copy_longs(u32 to, u32 from, u32 n) {
    for (u32 i = 0; i < n; i++)
        st32(to + 4 * i, ld32(from + 4 * i));
}
// The entry of the item whose number the language pair at pair holds.
u32 item_entry(u32 pair) {
    // An entry takes 8 bytes, and the callers read the data's address from its second word, at +4.
    return ld32(kVdp2ItemTablePointer) + 8 * ld16(pair + 2 * ld32(kLanguageWord));
}
void copy_block(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 bytes, u32 ret) {
    ctx.r[4] = to;
    ctx.r[5] = from;
    ctx.r[6] = bytes;
    polled_call(ctx, tm, f_060599D6, ret);
}
} // namespace

void f_06009888(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009888);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 24;
    // The 24 bytes hold the target at +0, the two places from +4 and the three offsets from +12.
    const u32 frame = r[15];
    copy_longs(frame + 12, kPanelBlockOffsets, 3);
    copy_longs(frame + 4, kPanelPlaces, 2);
    const u32 entry = item_entry(kPanelItemNumbers);
    const u32 to = ld32(frame + 4 + 4 * exts8(r[4])) + ld32(kNbg1Plane);
    st32(frame, to);
    const u32 ship = exts8(r[5]);
    // The table begins with ship 1, so ship 0 needs an offset of its own; ship 3 reads the word at
    // frame + 20.
    const u32 offset = ship == 0 ? kShipZeroPanel : ld32(frame + 12 + 4 * (ship - 1));
    copy_block(ctx, tm, ld32(frame), ld32(entry + 4) + offset, kPanelBytes, 0x060098D0);
    r[15] += 24;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060099E4(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_060099E4);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 36;
    const u32 frame = r[15];
    copy_longs(frame + 28, kShipTextPlaces, 2);
    copy_longs(frame + 4, kShipTextOffsets, 6);
    const u32 entry = item_entry(kTextItemNumbers);
    const u32 player = exts8(r[4]);
    st32(frame, ld32(menu::kTextPlane) + ld32(frame + 28 + 4 * player));
    // Only the low two bits count, and 0 copies nothing, so the text already on screen stays.
    const u32 s = r[5] & 3;
    if (s != 0) {
        // Each player has three offsets in a row: player 1 with ship 2 reads frame + 20, the fifth
        // of the six.
        const u32 offset = ld32(frame + 4 + 12 * player + 4 * (s - 1));
        copy_block(ctx, tm, ld32(frame), ld32(entry + 4) + offset, kShipTextBytes, 0x06009A40);
    }
    r[15] += 36;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06009A76(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009A76);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 frame = r[15];
    // There is one offset for each player, so this text does not depend on a ship argument.
    copy_longs(frame, kChosenTextOffsets, 2);
    copy_longs(frame + 8, kChosenTextPlaces, 2);
    const u32 entry = item_entry(kTextItemNumbers);
    const u32 player = exts8(r[4]);
    const u32 to = ld32(menu::kTextPlane) + ld32(frame + 8 + 4 * player);
    copy_block(ctx, tm, to, ld32(entry + 4) + ld32(frame + 4 * player), kChosenTextBytes, 0x06009AD2);
    r[15] += 16;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
