// Perspective draws of a sprite record: placed relative to the camera,
// dropped when no further than 16.0 in front of it, given a draw-priority
// level by depth bands and a zoom, projected and queued with draw state 1.
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600DF42{module, 0x0600DF42, f_0600DF42, 92};
Routine r_0600E6E6{module, 0x0600E6E6, f_0600E6E6, 92};
Routine r_0600E822{module, 0x0600E822, f_0600E822, 60};

void depth_bands(SH2Context& ctx, const Timing& tm, u32 at, u32 v, u32 rec) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 6, 5});
    r[4] = v;
    if (i32(v) > 0x02800000) {
        block(ctx, tm, {at + 8, at + 12, 4});
        if (i32(v) >= 0x04800000) {
            // The game compares v with 1920 raw units here, which v always
            // exceeds by now: everything from 1152.0 on is level 0.
            block(ctx, tm, {at + 14, at + 18, 4});
            ctx.t = i32(v) > 0x00000780;
            block(ctx, tm, {at + 20, at + 22, 4});
            st16(rec + record::kPriorityWord, 0);
            return;
        }
        block(ctx, tm, {at + 24, at + 28, 5});
        branch_poll(ctx, tm);
        call_via(ctx, kIntegerPart, at + 30);
        block(ctx, tm, {at + 30, at + 40, 10});
        r[0] = 224 - u32(i32(r[0] - 640) >> 2);
    } else if (i32(v) >= 0x00800000) {
        block(ctx, tm, {at + 42, at + 46, 5});
        branch_poll(ctx, tm);
        call_via(ctx, kIntegerPart, at + 48);
        block(ctx, tm, {at + 48, at + 58, 10});
        r[0] = 480 - u32(i32(r[0] - 128) >> 1);
    } else {
        block(ctx, tm, {at + 60, at + 62, 4});
        branch_poll(ctx, tm);
        call_via(ctx, kIntegerPart, at + 64);
        block(ctx, tm, {at + 64, at + 72, 8});
        r[0] = 512 - u32(i32(r[0]) >> 2);
    }
    st16(rec + record::kPriorityWord, r[0]);
}

namespace {

struct Draw {
    const Routine& self;
    u32 numerator;
    bool bands; // false: the fixed front level
};

void perspective(SH2Context& ctx, const Draw& d) {
    enter(ctx, d.self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 a = d.self.address;

    block(ctx, tm, {a, a + 10, d.bands ? 12u : 8u});
    push(ctx, r[14]);
    if (d.bands) {
        push(ctx, r[13]);
        push(ctx, r[12]);
    }
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[14] = r[4];

    const auto leave = [&] {
        block(ctx, tm, {a + 170, a + 182, d.bands ? 16u : 10u});
        r[15] += 12;
        ctx.pr = pop(ctx);
        if (d.bands) {
            r[12] = pop(ctx);
            r[13] = pop(ctx);
        }
        r[14] = pop(ctx);
        rts(ctx);
    };

    block(ctx, tm, {a + 12, a + 16, 6});
    r[0] = ld16(r[14] + record::kPattern);
    if ((r[0] & 0xFFFF) == 0) return leave();
    block(ctx, tm, {a + 18, a + 26, 9});
    r[1] = ld16(kDisplayListCount);
    if (r[1] >= kDisplayListEntries) return leave();

    block(ctx, tm, {a + 28, a + 38, 12});
    r[2] = ld32(kCameraZ) - ld32(r[14] + record::kPositionZ);
    st32(r[15] + 8, r[2]);
    if (!(i32(r[2]) > i32(kNearCut))) return leave();

    if (d.bands) {
        r[13] = r[2];
        depth_bands(ctx, tm, a + 40, r[13], r[14]);
    } else {
        block(ctx, tm, {a + 40, a + 44, 4});
        st16(r[14] + record::kPriorityWord, 0x01FE);
    }

    block(ctx, tm, {a + 114, a + 142, 28});
    st32(r[15], ld32(r[14] + record::kPositionX) - ld32(kCameraX));
    st32(r[15] + 4, ld32(r[14] + record::kPositionY) - ld32(kCameraY));
    st8(r[14] + record::kDrawState, 1);
    r[4] = d.numerator;
    r[5] = ld32(r[15] + 8);
    branch_poll(ctx, tm);
    call_via(ctx, kFixedDivide, a + 146);

    block(ctx, tm, {a + 146, a + 154, 8});
    st16(r[14] + record::kZoomWord, r[0]);
    r[4] = r[15];
    r[5] = r[14] + record::kScreenX;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, a + 158);

    block(ctx, tm, {a + 158, a + 168, 16});
    queue_record(r[14]);
    leave();
}

} // namespace

void f_0600E6E6(SH2Context& ctx) {
    perspective(ctx, {r_0600E6E6, 0x00018000, true});
}
void f_0600DF42(SH2Context& ctx) {
    perspective(ctx, {r_0600DF42, 0x00010000, true});
}
void f_0600E822(SH2Context& ctx) {
    perspective(ctx, {r_0600E822, 0x00018000, false});
}

} // namespace p_mnk
