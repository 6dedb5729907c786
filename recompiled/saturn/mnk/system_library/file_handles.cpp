// Opening a file by its id, closing one and closing them all. A handle is the
// address of its file_handle record in the work area's pool.
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

using namespace syslib::disc;

Routine r_06062748{module, 0x06062748, f_06062748, 38};
Routine r_06062796{module, 0x06062796, f_06062796, 72};
Routine r_06062840{module, 0x06062840, f_06062840, 14};

void f_06062748(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062748);
    Calls& c = f.calls;
    const u32 records = work_area() + work::kHandles;
    for (u32 i = 0; i < work_long(work::kFiles); i++) {
        if (i != 0) branch_poll(ctx, c.tm);
        const u32 h = records + i * work::kHandleSize;
        if (ld32(h + handle::kState) != 1) continue;
        // The caller's mode-4 routine must not be reached during the close.
        if (ld32(h + handle::kTransferMode) == 4)
            c.direct(f_06065E1C, 0x06062770, {h, lower::kDoNothing, h});
        c.direct(f_06062840, 0x06062778, {h});
    }
    f.leave(ctx.r[0]);
}

void f_06062796(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062796);
    Calls& c = f.calls;
    const u32 id = ctx.r[4];
    const u32 w = work_area();
    const u32 form = ld32(w + work::kTableForm), entries = ld32(w + work::kTableEntries);
    if (entries != 0 && (i32(id) < 0 || i32(id) >= i32(ld32(w + work::kTableInUse)))) {
        c.record(kBadId, 0x060627B6);
        return f.leave(0);
    }
    const u32 h = c.direct(f_060634D8, 0x060627BE);
    if (h == 0) {
        c.record(kNoHandle, 0x060627C8);
        return f.leave(0);
    }
    u32 entry = 0;
    if (entries != 0) entry = c.direct(form == 0 ? f_06064D6A : f_06064D78, 0x060627DA, {id, entries});
    if (c.direct(f_060636B0, 0x060627E6, {h, entry, id}) == 0) {
        // A record that could not be filled goes back to the pool, so that no
        // later close acts on the resources an earlier use left in it.
        st32(h + handle::kState, 0);
        c.record(kBadId, 0x060627F0);
        return f.leave(0);
    }
    f.leave(i32(c.record(0, 0x060627FA)) < 0 ? 0 : h);
}

void f_06062840(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062840);
    Calls& c = f.calls;
    const u32 h = ctx.r[4];
    // Only an open record is stopped and released: a second close must not act
    // on partition and filter numbers that another handle may hold by then.
    if (h != 0 && ld32(h + handle::kState) == 1) {
        c.direct(f_06063528, 0x0606284C, {h, 1});
        c.direct(f_06063B14, 0x06062852, {h});
    }
    f.leave(0);
    ctx.r[4] = 0;
    jump(ctx, f_0606359C);
}

} // namespace p_mnk
