// The map objects of a rectangle: every record of the entry's list whose map
// point lies in the rectangle starts an object in the slots of its kind. The
// records are not marked, so a record starts again whenever a later rectangle
// covers it; an empty or reversed rectangle holds none.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06024308{module, 0x06024308, f_06024308, 150};

namespace {

constexpr u32 kEndOfList = 0xFFFF;
constexpr u32 kTakesPart = 0x8000;

struct SlotRange {
    u32 first, count;
};
// Enemies; enemies and their parts; parts and effects; the loaders' slots.
constexpr SlotRange kKindSlots[] = {{208, 48}, {208, 112}, {256, 128}, {7, 7}};

bool inside(u32 v, u32 from, u32 to) {
    return i16(v) >= i16(from) && i16(v) < i16(to);
}

} // namespace

void f_06024308(SH2Context& ctx) {
    enter(ctx, r_06024308);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = ld16(r[15] + 32 + 2);
    r[9] = r[4];
    r[10] = r[5];
    r[11] = r[6];
    r[12] = r[7];
    r[14] = ld32(r[9] + entry::kPlacementList);
    if (r[14] != 0) {
        for (;;) {
            block(ctx, tm, 5);
            r[13] = ld16(r[14] + map_object::kKind);
            if (r[13] == kEndOfList) break;
            block(ctx, tm, 18);
            const u32 x = ld16(r[14] + map_object::kX), y = ld16(r[14] + map_object::kY);
            const u32 kind = r[13] & 0xF;
            if ((r[13] & kTakesPart) != 0 && inside(x, r[10], r[11]) && inside(y, r[12], r[8]) && kind < 4) {
                block(ctx, tm, 6);
                r[4] = ld32(r[14] + map_object::kHandler);
                r[5] = kKindSlots[kind].first;
                r[6] = kKindSlots[kind].count;
                branch_poll(ctx, tm);
                call(ctx, f_06007CEC, 0x060243D2);
                block(ctx, tm, 3);
                if (r[0] != 0) {
                    block(ctx, tm, 24);
                    st32(r[0] + placed_object::kX, lds16(r[14] + map_object::kX) << 16);
                    st32(r[0] + placed_object::kY, lds16(r[14] + map_object::kY) << 16);
                    st32(r[0] + placed_object::kZ, lds16(r[14] + map_object::kZ) << 16);
                    st16(r[0] + placed_object::kWord94, ld16(r[14] + map_object::kWord12));
                    st16(r[0] + placed_object::kWord112, ld16(r[14] + map_object::kWord14));
                }
            }
            block(ctx, tm, 2);
            r[14] += map_object::kSize;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
