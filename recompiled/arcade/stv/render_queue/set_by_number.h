// The entries that take a set by number: r4 becomes the address that the
// set table holds for r4's low word, and the routine that takes a set's address
// goes on from there.
#pragma once
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv::render_queue {

// `table` is the address of the long that points to the set table.
inline void set_by_number(SH2Context& ctx, const Routine& self, u32 entry, u32 table, SH2Fn by_address) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, entry, entry + 12);
    r[4] = ld32(ld32(table) + 4 * (r[4] & 0xFFFF));
    jump(ctx, by_address);
}

} // namespace p_stv::render_queue
