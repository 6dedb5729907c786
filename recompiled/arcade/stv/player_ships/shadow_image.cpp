// The shadow of a ship-side object: its current pattern drawn through its
// companion record at its position projected along the stage's shadow
// direction onto a reference plane, in the stages that have one.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_06015800{module, 0x06015800, f_06015800, 64};

namespace {
using namespace ships;
// An object no more than this in front of the plane casts no shadow.
constexpr u32 kShadowGap = 0x00020000;
} // namespace

void f_06015800(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06015800);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13});
    const u32 owner = r[4];
    const u32 record = ld32(owner + object::kChildPointer);
    if (record == 0) return frame.ret();
    if (ld8(kShadowFlag) == 0) return frame.ret();
    const u32 stage = ld32(kCurrentStage);
    u32 projection = 0;
    if (stage == 4 || stage == 6)
        projection = callee::kProjectFirst;
    else if (stage == 5)
        projection = callee::kProjectSecond;
    else
        return frame.ret();
    r[4] = owner;
    r[5] = record + render_queue::sprite::kX;
    via(ctx, tm, projection, 0x06015848);
    if (i32(ld32(owner + slot::kZ) - ld32(record + render_queue::sprite::kZ)) <= i32(kShadowGap))
        return frame.ret();
    st16(record + render_queue::sprite::kPattern, ld16(owner + slot::kPattern));
    r[4] = record;
    branch_poll(ctx, tm);
    frame.tail(f_0600E352);
}

} // namespace p_stv
