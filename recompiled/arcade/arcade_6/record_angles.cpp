// Records 6 and 7 of the stage 6 enemy's run lean with its vertical velocity:
// the velocity's distance from 1.0, limited and divided into nine classes,
// picks each record's angle word from its table; both are then placed at the
// enemy and queued.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_6 {

Routine r_060EB680{module, 0x060EB680, f_060EB680, 104};

namespace {
namespace e = enemy_f1;
constexpr u32 kFrameBytes = 44;
constexpr u32 kClassAt = 0, kCopyB = 4, kCopyA = 24, kMiddle = 8;
constexpr u32 kRecord6 = 0x240, kRecord7 = 0x2A0;
constexpr u32 kMinusOne = 0xFFFF0000, kLimit = 0x00028000, kClassWidth = 0x0000A000;
} // namespace

void f_060EB680(SH2Context& ctx) {
    enter(ctx, r_060EB680);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060EB680.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    copy_longs(frame + kCopyA, kSwayAnglesA, 16);
    st16(frame + kCopyA + 16, ld16(kSwayAnglesA + 16));
    for (u32 i = 0; i < 18; i += 2)
        st16(frame + kCopyB + i, ld16(kSwayAnglesB + i));

    const u32 limited = c.call(p_stv::f_06027B34, 0x32, ld32(obj + e::kVelocityY) + kMinusOne, kLimit);
    ctx.r[1] = limited;
    ctx.r[0] = kClassWidth;
    branch_poll(ctx, tm);
    call(ctx, p_stv::f_06053098, c.ret(0x3E));
    const u32 k = u32(i32(i16(ctx.r[0]))) * 2;
    st32(frame + kClassAt, k);

    st16(ld32(obj + e::kRun) + kRecord6 + run_record::kAngle, ld16(frame + kCopyA + kMiddle + k));
    c.call(p_stv::f_06044DA0, 0x66, obj + e::kRecord, ld32(obj + e::kRun) + kRecord6, 0, 0);
    st16(ld32(obj + e::kRun) + kRecord7 + run_record::kAngle,
         ld16(frame + kCopyB + kMiddle + ld32(frame + kClassAt)));
    c.call(p_stv::f_06044DA0, 0x8E, obj + e::kRecord, ld32(obj + e::kRun) + kRecord7, 0, 0);

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
