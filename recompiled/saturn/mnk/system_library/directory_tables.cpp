// Directory tables: reading a directory into a table, making a table current,
// and the lookups by name and by id that the current table answers. Without a
// current table the CD block's own file system names the files.
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

using namespace syslib::disc;

// Keeps a copy of a 12-byte table description and a count of usable ids in the work area, which
// the lookups consult before touching an entry. A directory is read into a table first, the table
// is then made current, and a name search yields the id that leads to an entry. Outcomes mostly
// pass through the error recorder, whose drive condition can turn a successful lookup into a
// failure.
Routine r_06062528{module, 0x06062528, f_06062528, 70};
Routine r_060625B4{module, 0x060625B4, f_060625B4, 30};
Routine r_060625F8{module, 0x060625F8, f_060625F8, 50};
Routine r_06062670{module, 0x06062670, f_06062670, 46};
Routine r_060626D8{module, 0x060626D8, f_060626D8, 52};

namespace {
bool table_current() {
    return work_long(work::kTableEntries) != 0;
}
// The signed test rejects negative ids: with 10 in use, 0 to 9 pass and 10 fails.
bool id_in_use(u32 id) {
    return i32(id) >= 0 && i32(id) < i32(work_long(work::kTableInUse));
}
} // namespace

void f_06062528(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062528, 1);
    Calls& c = f.calls;
    const u32 id = ctx.r[4], record = ctx.r[5];
    if (record == 0) {
        if (table_current()) return f.leave(c.record(kTableSet, 0x06062544));
        const u32 r = c.direct(f_06064DB2, 0x0606254E, {id});
        return f.leave(i32(r) >= 0 ? r : c.record(r, 0x06062558));
    }
    const u32 h = c.direct(f_06062796, 0x06062566, {id});
    // A failed open yields only 0, so the error code is fetched from the work area.
    if (h == 0) return f.leave(work_long(work::kLastError));
    c.direct(f_060629E2, 0x06062578, {h, 0, f.slot(0), 0});
    const u32 entries = c.direct(f_06064CB0, 0x06062586, {h, record, ld32(f.slot(0))});
    // The handle is closed whatever the reader returned, and that result, even a negative one,
    // goes back unchanged.
    c.direct(f_06062840, 0x0606258E, {h});
    f.leave(entries);
}

void f_060625B4(SH2Context& ctx) {
    DiscFrame f(ctx, r_060625B4);
    Calls& c = f.calls;
    const u32 record = ctx.r[4];
    const u32 w = work_area();
    if (record != 0) {
        // This copy takes its arguments in r0 to r2, so they are set by hand; the call helper
        // fills r4 onwards.
        ctx.r[0] = 12;
        ctx.r[1] = w + work::kTableForm;
        ctx.r[2] = record;
        polled_call(ctx, c.tm, f_06057B50, 0x060625C6);
        // The count is taken once, here, so the table must be filled before it is made current.
        st32(w + work::kTableInUse, c.direct(f_06063478, 0x060625CE, {w + work::kTableForm}));
        return f.leave(c.record(0, 0x060625D6));
    }
    if (ld32(w + work::kTableEntries) != 0) return f.leave(c.record(kTableSet, 0x060625E0));
    st32(w + work::kTableEntries, 0);
    st32(w + work::kTableInUse, 0);
    st32(w + work::kTableCapacity, 0);
    f.leave(c.record(0, 0x060625F0));
}

void f_060625F8(SH2Context& ctx) {
    DiscFrame f(ctx, r_060625F8);
    Calls& c = f.calls;
    const u32 name = ctx.r[4];
    if (!table_current() || work_long(work::kTableForm) != 1) return f.leave(c.record(kNoNames, 0x06062612));
    const u32 id = c.direct(f_06064D16, 0x06062626,
                         {work_long(work::kTableEntries), name, work_long(work::kTableCapacity)});
    if (i32(id) < 0) return f.leave(c.record(kNotFound, 0x06062632));
    // The id is returned only if recording success gives no negative code.
    f.leave(c.final(id, 0x0606263C));
}

// Failures return address 0; the reason stays in the error record.
void f_06062670(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062670);
    Calls& c = f.calls;
    const u32 id = ctx.r[4];
    if (!table_current() || work_long(work::kTableForm) != 1) {
        c.record(kNoNames, 0x0606268A);
        return f.leave(0);
    }
    if (!id_in_use(id)) {
        c.record(kNotFound, 0x060626A2);
        return f.leave(0);
    }
    if (i32(c.record(0, 0x060626AC)) < 0) return f.leave(0);
    // The name follows the 12-byte fixed part: id 3 gives 3 * 24 + 12 = 84 bytes into the table.
    f.leave(work_long(work::kTableEntries) + id * 24 + 12);
}

void f_060626D8(SH2Context& ctx) {
    DiscFrame f(ctx, r_060626D8);
    Calls& c = f.calls;
    const u32 id = ctx.r[4], buffer = ctx.r[5];
    if (!table_current() || !id_in_use(id)) return f.leave(c.record(kBadId, 0x060626FC));
    // The form sets the stride, so id 5 lies at 120 or 60, but 12 bytes are copied either way.
    const u32 size = work_long(work::kTableForm) == 1 ? 24 : 12;
    c.direct(copy_bytes_06056D2C, 0x0606271A, {buffer, work_long(work::kTableEntries) + id * size, 12});
    f.leave(c.record(0, 0x06062722));
}

} // namespace p_mnk
