// Objects tied to a plane entry: their depth follows the entry's, and each
// frame their x and y lose the entry's shift of that frame. The list fill
// takes one value per band of 16 game-progress values.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_stv {

Routine r_060421E6{module, 0x060421E6, f_060421E6, 18};
Routine r_0604220A{module, 0x0604220A, f_0604220A, 12};
Routine r_06042232{module, 0x06042232, f_06042232, 11};
Routine r_06042248{module, 0x06042248, f_06042248, 13};
Routine r_060422A4{module, 0x060422A4, f_060422A4, 15};

namespace {
using namespace enemies_f;

u32 current_entry() {
    return ld32(kLinkedEntryPointer);
}
u32 own_entry(u32 obj) {
    return ld32(obj + slot::kOwnEntry);
}
// The entry is looked up afresh for each line, as the game does.
void unshift(u32 obj, u32 x_field, u32 y_field, u32 (*entry_of)(u32)) {
    st32(obj + x_field, ld32(obj + x_field) - ld32(entry_of(obj) + entry::kShiftX));
    st32(obj + y_field, ld32(obj + y_field) - ld32(entry_of(obj) + entry::kShiftY));
}
u32 current_of(u32) {
    return current_entry();
}
} // namespace

void f_060421E6(SH2Context& ctx) {
    core_entry(ctx, r_060421E6);
    const u32 obj = ctx.r[4];
    st32(obj + slot::kZ, ld32(current_entry() + entry::kDepth) + ld32(obj + slot::kRelativeDepth));
    unshift(obj, slot::kX, slot::kY, current_of);
    rts(ctx);
}

void f_0604220A(SH2Context& ctx) {
    core_entry(ctx, r_0604220A);
    unshift(ctx.r[4], slot::kX, slot::kY, current_of);
    rts(ctx);
}

void f_06042232(SH2Context& ctx) {
    core_entry(ctx, r_06042232);
    unshift(ctx.r[4], slot::kX, slot::kY, own_entry);
    rts(ctx);
}

void f_06042248(SH2Context& ctx) {
    core_entry(ctx, r_06042248);
    unshift(ctx.r[4], slot::kOffsetX, slot::kOffsetY, own_entry);
    rts(ctx);
}

// Each entry is tested before it is written: a table value of 0 ends the
// list only for later calls.
void f_060422A4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060422A4);
    u32* r = ctx.r;
    for (bool first = true; ld32(r[4]) != 0; first = false) {
        if (!first) branch_poll(ctx, tm);
        st32(r[4], ld32(r[5] + 4 * (ld32(kGameProgress) >> 4)));
        r[4] += 12;
    }
    rts(ctx);
}

} // namespace p_stv
