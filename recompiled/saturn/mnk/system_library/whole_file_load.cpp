// The whole-file load: open by id, seek to the first sector, read and wait,
// close. The byte count limits the bytes placed, not the sectors read.
#include "recompiled/saturn/mnk/system_library/disc_library.h"

namespace p_mnk {

using namespace syslib::disc;

Routine r_06062AC6{module, 0x06062AC6, f_06062AC6, 86};

void f_06062AC6(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062AC6);
    Calls& c = f.calls;
    const u32 id = ctx.r[4], first = ctx.r[5], destination = ctx.r[6];
    u32 count = ctx.r[7];
    const u32 h = c.direct(f_06062796, 0x06062ADA, {id});
    if (h == 0) return f.leave(work_long(work::kLastError));
    if (i32(c.direct(f_0606285E, 0x06062AE8, {h, first, 0})) < 0) {
        c.direct(f_06062840, 0x06062AF2, {h});
        return f.leave(c.record(kLoadSeek, 0x06062AFA));
    }
    // Sectors of no fixed size are counted at 2324 bytes but divided by 2048.
    const u32 per_sector = ld32(h + handle::kSectorBytes);
    const u32 unit = per_sector != 0 ? per_sector : 2324, divisor = per_sector != 0 ? per_sector : 2048;
    const u32 sectors_total = ld32(h + handle::kSectorCount);
    if (count == 0xFFFFFFFF) count = unit * (sectors_total - first);
    ctx.r[1] = count + unit - 1;
    ctx.r[0] = divisor;
    polled_call(ctx, c.tm, f_06057AD8, 0x06062B28);
    u32 sectors = ctx.r[0];
    const u32 left = sectors_total - first;
    if (i32(left) < i32(sectors)) sectors = left;
    const u32 result = c.direct(f_06062B70, 0x06062B3E, {h, sectors, destination, count});
    c.direct(f_06062840, 0x06062B46, {h});
    if (i32(result) >= 0) c.record(0, 0x06062B52);
    f.leave(result);
}

} // namespace p_mnk
