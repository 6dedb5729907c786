// Two moves of the complex's controller: the next waypoint, drawn at random
// in a band of heights set by the stage of the fight, and a fragment thrown
// off at its position.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_arcade_5 {

// Picks a random target point for the object, or throws one fragment from its position, each in a
// routine of its own. The first writes the target into the slot and also returns Y in r0; its Y
// band depends on the stage word, then the director state, then two counts. The second returns the
// fragment's slot, or 0.
Routine r_060E24DC{module, 0x060E24DC, f_060E24DC, 86};
Routine r_060E2588{module, 0x060E2588, f_060E2588, 46};

namespace {
namespace k = controller;
constexpr u32 kOffsetsFrame = 16;
constexpr i32 kEndingState = 9;
constexpr u32 kAtXRandom = 0x1E, kAtLowRandom = 0x36, kAtEndRandom = 0x4E, kAtBGone = 0x5C, kAtAGone = 0x62;
constexpr u32 kAtBAgain = 0x72, kAtAAgain = 0x7A, kAtYRandom = 0x8A;

constexpr u32 kFirstFragmentSlot = 320, kFragmentSlots = 64, kFragmentWord = 0x100;
constexpr u32 kFragmentA = 112, kFragmentB = 114;
constexpr u32 kAtFragmentRandom = 0x0C, kAtFragmentSpawn = 0x24;
} // namespace

void f_060E24DC(SH2Context& ctx) {
    enter(ctx, r_060E24DC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E24DC.address};
    save(ctx, {14, 13, 8});
    ctx.r[15] -= kOffsetsFrame;
    const u32 frame = ctx.r[15];
    const u32 obj = ctx.r[14] = ctx.r[4];
    // The copy has to fit the 16-byte frame, which is eight words, and the index used below has to
    // stay within it.
    for (u32 i = 0; i < kWaypointYOffsetsBytes; i += 2)
        st16(frame + i, ld16(kWaypointYOffsets + i));
    const u32 stage = ctx.r[13] = ld32(kComplexStageWord);
    st16(obj + k::kTargetX, (c.random(kAtXRandom) & 0xFF) - 128);
    u32 y;
    if (stage == 0) {
        // Gives Y from -128 to -65; the ending band below is 0 to 127.
        y = (c.random(kAtLowRandom) & 0x3F) - 128;
    } else if (i32(lds16(obj + k::kDirectorState)) >= kEndingState) {
        y = c.random(kAtEndRandom) & 0x7F;
    } else {
        const u32 b = ctx.r[8] = c.bare(f_060E23B6, kAtBGone);
        const u32 a = c.bare(f_060E2378, kAtAGone);
        // The larger count picks the offset, a tie going to the second, and the chosen one is
        // asked for again. An offset of 64 and a draw of 10 give Y = -54.
        const u32 index = i32(b) > i32(a) ? c.bare(f_060E23B6, kAtBAgain) : c.bare(f_060E2378, kAtAAgain);
        const u32 d = lds16(frame + 2 * index);
        y = (c.random(kAtYRandom) & 0x7F) - d;
    }
    st16(obj + k::kTargetY, y);
    ctx.r[0] = y;
    ctx.r[15] += kOffsetsFrame;
    restore(ctx, {14, 13, 8});
    rts(ctx);
}

void f_060E2588(SH2Context& ctx) {
    enter(ctx, r_060E2588);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E2588.address};
    push(ctx, ctx.pr);
    push(ctx, ctx.r[4]);
    const u32 pick = c.random(kAtFragmentRandom) & 3;
    const u32 record = ld32(kFragmentRecordTable + 4 * pick);
    // The object's address is read back from the stack because r4 need not survive the random
    // call.
    const u32 slot = c.call(p_stv::f_0602826E, kAtFragmentSpawn, ld32(ctx.r[15]) + k::kRecord, record,
                            kFirstFragmentSlot, kFragmentSlots);
    // Without this test a result of 0 would send the two writes to addresses 112 and 114.
    if (slot != 0) {
        st16(slot + kFragmentA, kFragmentWord);
        st16(slot + kFragmentB, 0);
    }
    ctx.r[0] = slot;
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace p_arcade_5
