// Setting a background entry up from a layer description, a screen
// configuration and the layer's map set. Its hook addresses, hook signal and
// placed fields are left alone; the hook flags are cleared so old hooks stop.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Fills one entry from three inputs. The description's id and the screen configuration go to
// f_0605EFC4 first, then the description is copied field by field and its map set record is
// resolved into map, page and attribute addresses. Cell format follows from the configuration, and
// ring extents from the copied ring sizes and reference depth, so those copies must come before
// the two calls of extents. The last loop copies sixteen ring pages and takes an attribute page
// for the nonzero ones if the map set has an attribute table.
Routine r_06024F4C{module, 0x06024F4C, f_06024F4C, 210};

namespace {

constexpr u32 kConfigureScreen = 0x0605EFC4;
constexpr u32 kFixedMultiply = 0x0605B2CC;
constexpr u32 kTakeAttributePage = 0x0602392E;
constexpr u32 kTextLayerId = 32;

namespace config {
constexpr u32 kPatternNameSize = 2;
constexpr u32 kColourCount = 5;
constexpr u32 kSupplement = 8;
constexpr u32 kPages = 12;
} // namespace config

// ring_extent from the ring size, and half of it at the reference depth.
void extents(SH2Context& ctx, const Timing& tm, u32 e, u32 size_field, u32 extent_field, u32 half_field,
             u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    // One unit of ring size is 512 in 16.16, so a size of 2 gives 0x04000000, which is 1024.0.
    // Sizes must stay below 64, where the shift reaches the sign bit and the halving below would
    // see a negative extent.
    const u32 extent = lds16(e + size_field) << 25;
    st32(e + extent_field, extent);
    r[4] = u32(i32(extent) / 2);
    // The depth goes into the multiply divided by 256: a reference depth of 0x01000000 becomes
    // 0x00010000, or 1.0, and leaves the half extent unscaled.
    r[5] = ld32(e + entry::kRefDepth) >> 8;
    branch_poll(ctx, tm);
    call(ctx, f_0605B2CC, ret);
    block(ctx, tm, 2);
    st32(e + half_field, r[0]);
}

} // namespace

void f_06024F4C(SH2Context& ctx) {
    enter(ctx, r_06024F4C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    // The arguments move to r11 to r14 because r4 to r7 are loaded again for the calls below.
    r[12] = r[4]; // screen_config
    r[14] = r[5]; // entry
    r[13] = r[6]; // description
    r[11] = r[7]; // entry program
    r[4] = lds16(r[13] + entry::kId);
    r[5] = r[12];
    branch_poll(ctx, tm);
    call(ctx, f_0605EFC4, 0x06024F6A);

    const u32 e = r[14], d = r[13], cfg = r[12];
    block(ctx, tm, 18);
    // Map set records are 16 bytes, so index 3 lies 48 bytes into the table. The first three longs
    // are used here: map block, page data and attribute block.
    r[10] = ld32(kSetTablePointer) + ld16(d + 0xA2) * 16; // map_set
    st16(e + entry::kCellOffsetWord, 0);
    st32(e + entry::kCellOffsetLong, 0);
    // This copy is what marks the entry as taken. The free-entry search looks for a zero flag
    // word, so a description with zero flags would leave the entry open to reuse.
    st16(e + entry::kFlags, ld16(d + entry::kFlags));
    st16(e + entry::kId, ld16(d + entry::kId));
    st16(e + entry::kRingWidth, ld16(d + entry::kRingWidth));
    st16(e + entry::kRingHeight, ld16(d + entry::kRingHeight));
    // One offset serves both sides, so the description and the entry must keep the same layout
    // from kScrollX through kVelZ.
    for (u32 o = entry::kScrollX; o <= entry::kVelZ; o += 4) {
        block(ctx, tm, 5);
        st32(e + o, ld32(d + o));
        if (o < entry::kVelZ) branch_poll(ctx, tm);
    }
    // The target velocity and the steps each go over as one 12-byte block.
    for (u32 base : {entry::kTargetVelX, entry::kVelStepX}) {
        block(ctx, tm, 12);
        r[1] = ld32(d + base);
        r[2] = ld32(d + base + 4);
        r[3] = ld32(d + base + 8);
        st32(e + base, r[1]);
        st32(e + base + 4, r[2]);
        st32(e + base + 8, r[3]);
    }
    block(ctx, tm, 24);
    st32(e + entry::kRefDepth, ld32(d + entry::kRefDepth));
    // The map block starts with two words, width and height; the page map follows at +4.
    const u32 block_address = ld32(r[10]);
    st16(e + entry::kMapWidth, ld16(block_address));
    st16(e + entry::kMapHeight, ld16(block_address + 2));
    st32(e + entry::kPageMap, block_address + 4);
    st32(e + entry::kPageData, ld32(r[10] + 4));
    st16(e + entry::kGraphicsItem, ld16(d + 0xA0));
    st8(e + entry::kColourCount, ld8(cfg + config::kColourCount));

    block(ctx, tm, 8);
    // A value other than 0 or 1 matches neither branch, and the entry then keeps the cell size,
    // mask and shift it already had.
    const u32 names = ld8(cfg + config::kPatternNameSize);
    if (names == 1) {
        block(ctx, tm, 14);
        st16(e + entry::kCellSize, 2);
        st8(e + entry::kAttributeShift, ld8(cfg + config::kColourCount) == 0 ? 0 : 1);
        st32(e + entry::kAttributeMask, ld8(cfg + config::kSupplement) == 0 ? 0x3FF : 0xFFF);
    } else if (names == 0) {
        block(ctx, tm, 12);
        st16(e + entry::kCellSize, 4);
        const bool sixteen = ld8(cfg + config::kColourCount) == 0;
        // Mask and shift must agree: the lowest set bit of the mask sits at the shift, 0x7FFC with
        // 2 and 0x7FF8 with 3, so shifting loses none of the masked bits.
        st32(e + entry::kAttributeMask, sixteen ? 0x7FFC : 0x7FF8);
        st8(e + entry::kAttributeShift, sixteen ? 2 : 3);
    }

    extents(ctx, tm, e, entry::kRingWidth, entry::kRingExtentX, entry::kHalfExtentX, 0x06025080);
    extents(ctx, tm, e, entry::kRingHeight, entry::kRingExtentY, entry::kHalfExtentY, 0x060250A2);

    block(ctx, tm, 26);
    st32(e + entry::kDepthRange, ld32(d + 0x58));
    st32(e + entry::kEntryProgram, r[11]);
    st32(e + entry::kPlacementList, 0);
    st32(e + entry::kScrollOffsetZ, 0);
    st32(e + entry::kScrollOffsetY, 0);
    st32(e + entry::kScrollOffsetX, 0);
    for (u32 i = 0; i < 2; i++) {
        st16(e + entry::kEntryLoopCounters + 2 * i, 0);
        st16(e + entry::kClearedWords + 2 * i, 0);
    }
    const u32 attributes = ld32(r[10] + 8);
    // A zero address must stay zero, because the next line tests this field for the presence of a
    // table; adding 4 regardless would turn "none" into a nonzero address.
    st32(e + entry::kAttributeTable, attributes != 0 ? attributes + 4 : 0);
    r[9] = ld32(e + entry::kAttributeTable) != 0;

    for (u32 i = 0; i < 16; i++) {
        block(ctx, tm, 9);
        const u32 page = ld32(cfg + config::kPages + 4 * i);
        st32(e + entry::kRingPages + 4 * i, page);
        // When no attribute page is taken, the slot in kAttributePages is not written and keeps
        // its earlier content.
        if (r[9] != 0 && page != 0) {
            branch_poll(ctx, tm);
            call(ctx, f_0602392E, 0x06025130);
            block(ctx, tm, 3);
            st32(e + entry::kAttributePages + 4 * i, r[0]);
        }
        if (i < 15) branch_poll(ctx, tm);
    }

    block(ctx, tm, 14);
    // The entry with the text layer's id also publishes its first page in kTextPlane.
    if (ld16(d + entry::kId) == kTextLayerId) st32(kTextPlane, ld32(cfg + config::kPages));
    st8(e + entry::kHook2Flags, 0);
    st8(e + entry::kHook1Flags, 0);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_mnk
