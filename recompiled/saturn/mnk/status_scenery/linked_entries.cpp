// Small services of the background entry table: the entry in use with an id,
// a page taken from the attribute page pool, the size of an entry map's
// character data, and the reset that closes every entry and frees every page.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Two fixed tables hold the state: entries, which count as live while their active flag is set,
// and attribute pages, each paired with an in-use byte. Lookup and page allocation scan from index
// 0, take the first match and return its address in r0, or 0 when there is none. Sizing just reads
// an entry's page map. The reset returns both tables to the state in which lookup finds nothing
// and each page can be taken again.
Routine r_060238F0{module, 0x060238F0, f_060238F0, 31};
Routine r_0602392E{module, 0x0602392E, f_0602392E, 27};
Routine r_06023964{module, 0x06023964, f_06023964, 44};
Routine r_060252AC{module, 0x060252AC, f_060252AC, 40};

// The low 16 bits of r4 are the id sought. The active flag is tested first, so an id left behind
// in a closed entry does not match.
void f_060238F0(SH2Context& ctx) {
    enter(ctx, r_060238F0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    const u32 id = r[4] & 0xFFFF;
    for (u32 i = 0; i < kLinkedEntries; i++) {
        block(ctx, tm, 7);
        const u32 e = linked_entry(i);
        if ((ld16(e + entry::kFlags) & entry_flag::kActive) != 0) {
            block(ctx, tm, 4);
            if (ld16(e + entry::kId) == id) {
                r[0] = e;
                return rts(ctx);
            }
        }
        if (i + 1 < kLinkedEntries) branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    r[0] = 0;
    rts(ctx);
}

void f_0602392E(SH2Context& ctx) {
    enter(ctx, r_0602392E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    for (u32 i = 0; i < kAttributePages; i++) {
        block(ctx, tm, 6);
        const u32 at = kAttributePageInUse + i;
        const u32 used = ld8(at);
        if (used == 0) {
            block(ctx, tm, 6);
            // The byte is 0 here, so 0 - 1 stores 0xFF and claims the page. The page's contents
            // are not cleared at this point.
            st8(at, used - 1);
            r[0] = kAttributePagePool + kAttributePageSize * i;
            return rts(ctx);
        }
        if (i + 1 < kAttributePages) branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    r[0] = 0;
    rts(ctx);
}

void f_06023964(SH2Context& ctx) {
    enter(ctx, r_06023964);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    const u32 e = r[4];
    u32 at = ld32(e + entry::kPageMap);
    const i32 rows = i32(lds16(e + entry::kMapWidth));
    const i32 columns = i32(lds16(e + entry::kMapHeight));
    u32 largest = 0;
    // The map is read as one run of words, so which dimension is the outer count does not change
    // the words visited. A dimension of zero or less reads none and yields the size of one block.
    for (i32 y = 0; y < rows; y++) {
        block(ctx, tm, 4);
        for (i32 x = 0; x < columns; x++) {
            block(ctx, tm, 7);
            const u32 w = ld16(at);
            at += 2;
            if (w > largest) largest = w;
            if (x + 1 < columns) branch_poll(ctx, tm);
        }
        block(ctx, tm, 3);
        if (y + 1 < rows) branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    push(ctx, ctx.macl);
    // Block numbers start at 0, hence the + 1, and the shift by 10 stands for 1024 cells a block:
    // largest 5 with cell size 2 gives 6 * 2 * 1024 = 12288 bytes. MACL is borrowed for the
    // product and restored for the caller.
    ctx.macl = (largest + 1) * ld16(e + entry::kCellSize);
    r[0] = ctx.macl << 10;
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_060252AC(SH2Context& ctx) {
    enter(ctx, r_060252AC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 4);
    for (u32 i = 0; i < kLinkedEntries; i++) {
        block(ctx, tm, 4);
        // Clearing the flag word is enough to close an entry; its other fields keep their old
        // values.
        st16(linked_entry(i) + entry::kFlags, 0);
        if (i + 1 < kLinkedEntries) branch_poll(ctx, tm);
    }
    for (u32 page = 0; page < kAttributePages; page++) {
        block(ctx, tm, 4);
        const u32 at = kAttributePagePool + kAttributePageSize * page;
        for (u32 k = 0; k < kAttributePageSize; k += 4) {
            block(ctx, tm, 4);
            st32(at + k, 0);
            if (k + 4 < kAttributePageSize) branch_poll(ctx, tm);
        }
        block(ctx, tm, 4);
        st8(kAttributePageInUse + page, 0);
        if (page + 1 < kAttributePages) branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_mnk
