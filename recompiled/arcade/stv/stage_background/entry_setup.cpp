// Setting an entry up from a screen configuration and a background
// description: the screen configured first, then the entry filled, its map
// taken from the map table and, on request, copied into low work RAM. The
// handler addresses, handler word and work and the last scroll values are left
// as the record held them; both handler control bytes are cleared, so old
// handlers stay off until an opener arms them again.
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

Routine r_06021D6C{module, 0x06021D6C, f_06021D6C, 440};

using namespace stage_background;

namespace {

// The ring's extent in pixels from its page count, and half of it scaled by
// the unit depth / 256.
void ring_extent(SH2Context& ctx, const Timing& tm, u32 e, u32 pages, u32 extent_field, u32 half_field,
                 u32 ret) {
    const u32 extent = lds16(e + pages) << 25;
    st32(e + extent_field, extent);
    const u32 half = u32(i32(extent + (extent >> 31)) >> 1);
    st32(e + half_field, fixed_call(ctx, tm, f_06057B24, half, ld32(e + entry::kUnitDepth) >> 8, ret));
}

// A map part copied into a block reserved from the top of low work RAM; the
// entry keeps pointing at the game data when there is no room.
void copy_low(SH2Context& ctx, const Timing& tm, u32 e, u32 field, SH2Fn bytes_routine, u32 ret) {
    u32* r = ctx.r;
    r[4] = e;
    polled_call(ctx, tm, bytes_routine, ret);
    const u32 n = r[0];
    r[8] = n;
    r[4] = n;
    polled_call(ctx, tm, f_06011E8C, ret + 0x0A);
    if (r[0] == 0) return;
    const u32 d = r[0];
    r[9] = d;
    r[4] = d;
    r[5] = ld32(e + field);
    r[6] = n;
    polled_call(ctx, tm, f_0605EBCE, ret + 0x16);
    st32(e + field, d);
}

} // namespace

void f_06021D6C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06021D6C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, r[7]);
    r[12] = r[4]; // scroll_screen_config
    r[14] = r[5]; // entry
    r[13] = r[6]; // background_description
    const u32 cfg = r[12], e = r[14], d = r[13];
    r[4] = lds16(d + entry::kId);
    r[5] = cfg;
    polled_call(ctx, tm, f_0605B820, 0x06021D84);

    r[11] = ld32(kMapTablePointer) + kMapRecordSize * ld16(d + description::kMapRecord);
    const u32 record = r[11];
    st16(e + entry::kCharacterOffset, 0);
    st32(e + entry::kCharacterOffsetLong, 0);
    for (u32 o : {entry::kFlags, entry::kId, entry::kPlaneWidth, entry::kPlaneHeight})
        st16(e + o, ld16(d + o));
    for (u32 o = entry::kScrollX; o <= entry::kUnitDepth; o += 4) {
        st32(e + o, ld32(d + o));
        if (o < entry::kUnitDepth) branch_poll(ctx, tm);
    }
    const u32 header = ld32(record);
    st16(e + entry::kMapWidth, ld16(header));
    st16(e + entry::kMapHeight, ld16(header + 2));
    st32(e + entry::kMapPageTable, header + 4);
    st32(e + entry::kMapCells, ld32(record + 4));
    st16(e + entry::kGraphicsItem, ld16(d + description::kGraphicsItem));
    st8(e + entry::kColourCode, ld8(cfg + config::kColourCode));

    const u32 names = ld8(cfg + config::kPatternNameSize);
    if (names == 0) {
        const bool sixteen = ld8(cfg + config::kColourCode) == 0;
        st16(e + entry::kCellSize, 4);
        st32(e + entry::kCharacterMask, sixteen ? 0x7FFC : 0x7FF8);
        st8(e + entry::kCharacterShift, sixteen ? 2 : 3);
    } else if (names == 1) {
        st16(e + entry::kCellSize, 2);
        st8(e + entry::kCharacterShift, ld8(cfg + config::kColourCode) == 0 ? 0 : 1);
        st32(e + entry::kCharacterMask, ld8(cfg + config::kSupplement) == 0 ? 0x3FF : 0xFFF);
    }

    ring_extent(ctx, tm, e, entry::kPlaneWidth, entry::kRingWidth, entry::kScaledHalfWidth, 0x06021E5A);
    ring_extent(ctx, tm, e, entry::kPlaneHeight, entry::kRingHeight, entry::kScaledHalfHeight, 0x06021E7A);

    st32(e + entry::kDepthRange, ld32(d + description::kDepthRange));
    st32(e + entry::kRowScript, ld32(r[15]));
    st32(e + entry::kPlacementList, 0);
    st32(e + entry::kScrollOffsetZ, 0);
    st32(e + entry::kScrollOffsetY, 0);
    st32(e + entry::kScrollOffsetX, 0);
    for (u32 i = 0; i < 2; i++) {
        st16(e + entry::kRowScriptState + 2 * i, 0);
        st16(e + entry::kSpareWords + 2 * i, 0);
    }
    const u32 attributes = ld32(record + 8);
    st32(e + entry::kAttributeTable, attributes != 0 ? attributes + 4 : 0);
    st32(r[15], ld32(e + entry::kAttributeTable) != 0 ? 1 : 0);

    for (u32 k = 0; k < 16; k++) {
        r[4] = cfg + config::kPlanes + 4 * k;
        const u32 plane = ld32(r[4]);
        st32(e + entry::kPlanePages + 4 * k, plane);
        if (ld32(r[15]) != 0 && plane != 0) {
            push(ctx, e + entry::kAttributePages + 4 * k);
            polled_call(ctx, tm, f_0602097E, 0x06021F4C);
            st32(pop(ctx), r[0]);
        }
        if (k < 15) branch_poll(ctx, tm);
    }

    if (ld16(d + entry::kId) == kNbg3) st32(menu::kTextPlane, ld32(cfg + config::kPlanes));
    st8(e + entry::kHandlerBControl, 0);
    st8(e + entry::kHandlerAControl, 0);

    if ((ld16(e + entry::kFlags) & flag::kMapCopy) != 0) {
        copy_low(ctx, tm, e, entry::kMapCells, f_060209B4, 0x06021FA0);
        copy_low(ctx, tm, e, entry::kMapPageTable, f_060209FE, 0x06021FD0);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
