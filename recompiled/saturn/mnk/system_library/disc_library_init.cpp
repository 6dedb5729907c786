// The disc file library's initialisation: argument checks, the level-0 DMA
// end unmasked, the handle pool reset, the CD layer started and the first
// directory set up.
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

using namespace syslib::disc;

Routine r_06062440{module, 0x06062440, f_06062440, 110};

void f_06062440(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062440);
    Calls& c = f.calls;
    const u32 files = ctx.r[4], work = ctx.r[5], table = ctx.r[6];
    st32(kDiscDmaBusy, 0);
    // The checks come before anything is stored, and record nothing.
    if (i32(files) < 1 || i32(files) > 24) return f.leave(kBadFileCount);
    if (work & 3) return f.leave(kMisaligned);
    if (table != 0) {
        const u32 form = ld32(table), capacity = ld32(table + 4), entries = ld32(table + 8);
        if ((form != 0 && form != 1) || i32(capacity) < 2 || entries == 0) return f.leave(kNoTable);
    }
    c.via(ld32(p_mnk::kBiosChangeMask), 0x06062496, {syslib::kUnmaskDma0End, 0});
    st32(kFileWork, work);
    c.direct(f_060633FC, 0x060624A4, {files});
    const u32 started = c.direct(f_06065E30, 0x060624B2, {table == 0 ? 1u : 0u});
    if (started != 0) return f.leave(c.record(started, 0x060624BC));
    const u32 directory = c.direct(f_0606331C, 0x060624C6, {table});
    if (i32(directory) < 0) return f.leave(c.record(directory, 0x060624D0));
    f.leave(c.final(directory, 0x060624DA));
}

} // namespace p_mnk
