// A part that lives two frames: the first sets up its sprite, places it on
// its parent and queues it; the second spawns a batch of 30 or 36 parts
// from list A and 8 from list B, each placed where this part stands (the
// first batch shifted by 11.0 in y in variant 1), queues the sprite again
// and hands the slot to the wandering particle.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06052B0E{module, 0x06052B0E, f_06052B0E, 271};

using namespace scene_objects;

namespace {

constexpr u32 kFrame = 48, kListB = 24, kSecondBatch = 8;
constexpr u32 kSpawnFirst = 256, kSpawnSlots = 128;

void set_up(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    st16(s + slot::kDrawFlags, 0x0080);
    st8(s + slot::kSize, 30);
    st16(s + slot::kColour, 0x0680);
    st32(s + slot::kShapes, kParticleShapes);
    st8(s + slot::kCleared, 0);
    st8(s + slot::kCleared + 1, 0);
    st16(s + slot::kPattern, 1);
    r[4] = s + slot::kRecord;
    r[5] = kParticleScript;
    scene_call(ctx, tm, f_060141CC, 0x06052B5E);
    r[4] = s;
    scene_call(ctx, tm, f_0602F42E, 0x06052B66);
    r[4] = s + slot::kRecord;
    scene_call(ctx, tm, f_0600DBAE, 0x06052B6E);
    st16(s + slot::kCounter, 1);
    st16(s + slot::kBatch, ld32(kSceneVariant) == 2 ? 30 : 36);
    st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
}

// One spawner call of a list; the part it returns, or 0.
u32 spawn(SH2Context& ctx, const Timing& tm, u32 s, u32 list, u32 ret) {
    u32* r = ctx.r;
    push(ctx, kSpawnSlots);
    r[4] = s;
    r[5] = list;
    r[6] = lds16(s + slot::kHeading);
    r[7] = kSpawnFirst;
    const u32 part = scene_call(ctx, tm, f_0602EFC0, ret);
    r[15] += 4;
    return part;
}
void place(u32 part, u32 x, u32 y) {
    st32(part + slot::kOffsetX, x);
    st32(part + slot::kX, x);
    st32(part + slot::kOffsetY, y);
    st32(part + slot::kY, y);
}

void spawn_batches(SH2Context& ctx, const Timing& tm, u32 s, u32 frame) {
    u32* r = ctx.r;
    for (i32 i = 0; i < i32(i16(ld16(s + slot::kBatch))); i++) {
        if (i > 0) branch_poll(ctx, tm);
        const u32 part = spawn(ctx, tm, s, frame, 0x06052BB6);
        if (part == 0) continue;
        u32 y = ld32(s + slot::kY);
        if (ld32(kSceneVariant) == 1)
            y += i32(ld32(s + slot::kOffsetY)) > 0x00100000 ? 0xFFF50000 : 0x000B0000;
        place(part, ld32(s + slot::kX), y);
    }
    for (u32 i = 0; i < kSecondBatch; i++) {
        if (i > 0) branch_poll(ctx, tm);
        const u32 part = spawn(ctx, tm, s, frame + kListB, 0x06052C4A);
        if (part != 0) place(part, ld32(s + slot::kX), ld32(s + slot::kY));
    }
    r[4] = s + slot::kRecord;
    scene_call(ctx, tm, f_0600DBAE, 0x06052C7E);
    r[4] = 0x06052D2C;
    r[5] = s;
    scene_call(ctx, tm, f_06005F68, 0x06052C88);
}

} // namespace

void f_06052B0E(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06052B0E);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    const u32 s = r[4], frame = r[15];
    r[14] = s;
    for (u32 k = 0; k < kFrame; k += 4)
        st32(frame + k, ld32(kSpawnerPartLists + k));
    switch (ld8(s + slot::kPhase)) {
    case 0:
        set_up(ctx, tm, s);
        break;
    case 1:
        spawn_batches(ctx, tm, s, frame);
        break;
    default:
        break;
    }
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
