// The graphics index file: the five table pointers, always the same values,
// and the file itself loaded below them. The pointers are stored before the
// load so that they stand whatever the load gives.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600DA86{module, 0x0600DA86, f_0600DA86, 16};

namespace {
constexpr u32 kLoadFile = 0x060121FC;
}

void f_0600DA86(SH2Context& ctx) {
    enter(ctx, r_0600DA86);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600DA86, 0x0600DA9C, 22});
    r[1] = kGraphicsIndex;
    st32(r[1] + graphics_index::kPaletteTable, kPaletteTable);
    st32(r[1] + graphics_index::kSpriteSetTable, kSpriteSetTable);
    st32(r[1] + graphics_index::kPaletteSetTable, kPaletteSetTable);
    st32(r[1] + graphics_index::kObjectGraphicsTable, kObjectGraphicsTable);
    r[4] = kGraphicsIndexName;
    r[5] = kGraphicsFile;
    st32(r[1] + graphics_index::kVdp2ItemTable, kVdp2ItemTable);
    jump(ctx, f_060121FC);
}

} // namespace p_mnk
