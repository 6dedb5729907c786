// Drawing fields of an object's run records: the depth-range flag applied to
// the object and a stretch of its run, records filled from an entry table, and
// one record given the object's own drawing fields. A size byte of 0 becomes
// 4, since 0 would leave a shot_lists record looking free.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

// Writes the words that decide how records look and leaves positions alone. f_06044768 changes one
// flag in colour words already in place, while the other two fill in mode, size, pattern, pattern
// table and both colour words. Record addresses come from run_record, except in f_060448C4, which
// is handed its first record and walks on from there.
Routine r_06044768{module, 0x06044768, f_06044768, 80};
Routine r_060448C4{module, 0x060448C4, f_060448C4, 28};
Routine r_060448FC{module, 0x060448FC, f_060448FC, 44};

namespace {
constexpr u32 kDefaultSize = 4;

u32 size_or_default(u32 size) {
    return size != 0 ? size : kDefaultSize;
}
} // namespace

void f_06044768(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06044768);
    u32* r = ctx.r;
    k.run(0, 0x12, 16);
    push(ctx, r[13]);
    r[15] -= 4;
    const u32 slot = r[4];
    st32(r[15], ld32(slot + kit_slot::kZ));
    const i32 z = i32(ld32(r[15]));
    // Both band limits count as inside. Only the object's z is tested, and the result goes to the
    // whole stretch whatever z the records have.
    const bool outside = z < i32(kBandNear) || z > i32(kBandFar);
    auto apply = [outside](u32 at) {
        const u32 colour = ld16(at);
        // The flag is cleared as well as set, so repeated calls follow an object in and out of the
        // band.
        st16(at, outside ? colour | kDepthRangeFlag : colour & ~kDepthRangeFlag);
    };
    k.run(0x14, 0x26, 14);
    apply(slot + kit_slot::kColour);
    r[13] = exts16(r[5]);
    const u32 end = exts16(r[6]);
    k.run(0x28, 0x2C, 4);
    // The end is exclusive: 2 and 5 give records 2, 3 and 4. A start at or past the end changes
    // the object alone.
    if (i32(r[13]) < i32(end)) {
        for (bool first = true; i32(r[13]) < i32(end); r[13]++, first = false) {
            if (!first) branch_poll(ctx, k.tm);
            k.run(0x2E, 0x4C, 22);
            apply(run_record(slot, r[13]) + kit_record::kColour);
        }
    }
    k.run(0x4E, 0x56, 9);
    r[15] += 4;
    r[13] = pop(ctx);
    rts(ctx);
}

void f_060448C4(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060448C4);
    u32* r = ctx.r;
    k.run(0, 0x02, 3);
    for (;;) {
        k.run(0x2C, 0x32, 8);
        // Only a mode word of 0xFFFF ends the table. It is tested before each entry, so a table
        // starting with it writes nothing.
        if (lds16(r[5]) == 0xFFFFFFFF) break;
        branch_poll(ctx, k.tm);
        k.run(0x04, 0x2A, 38);
        st16(r[4] + kit_record::kMode, ld16(r[5]));
        r[6] = ld8(r[5] + 10);
        st8(r[4] + kit_record::kSize, size_or_default(r[6]));
        st16(r[4] + kit_record::kPattern, ld16(r[5] + 2));
        st32(r[4] + kit_record::kPatternTable, ld32(r[5] + 4));
        r[6] = ld16(r[5] + 8);
        st16(r[4] + kit_record::kBaseColour, r[6]);
        st16(r[4] + kit_record::kColour, r[6]);
        r[5] += 12;
        r[4] += kit_record::kRecordSize;
    }
    k.run(0x34, 0x36, 2);
    rts(ctx);
}

void f_060448FC(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060448FC);
    u32* r = ctx.r;
    k.run(0, 0x3A, 44);
    const u32 slot = r[4];
    r[0] = run_record(slot, r[5]);
    st16(r[0] + kit_record::kPattern, ld16(slot + kit_slot::kPattern));
    st8(r[0] + kit_record::kSize, size_or_default(ld8(slot + kit_slot::kSize)));
    st16(r[0] + kit_record::kMode, ld16(slot + kit_slot::kMode));
    // The pattern table comes from the caller in r6, so the pattern number copied from the object
    // must be valid in that table.
    st32(r[0] + kit_record::kPatternTable, r[6]);
    r[3] = ld16(slot + kit_slot::kColour);
    // The base takes the object's current colour, not its base, so a depth-range flag set at this
    // moment enters the record's base too.
    st16(r[0] + kit_record::kBaseColour, r[3]);
    st16(r[0] + kit_record::kColour, r[3]);
    rts(ctx);
}

} // namespace p_mnk
