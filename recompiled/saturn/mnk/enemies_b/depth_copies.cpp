// The copy of an object's sprite at player 1's depth, for the frame, while
// the copy switch is on: a part_pool record moved along the copy direction
// and drawn with the mode word that only sets the top bit of the pixels,
// queued the way its caller queues its own record.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_060312C6{module, 0x060312C6, f_060312C6, 37};
Routine r_06031386{module, 0x06031386, f_06031386, 45};

namespace {
void depth_copy(const HandlerCode& c, SH2Fn queue, bool turned) {
    SH2Context& ctx = c.ctx;
    u32* r = ctx.r;
    c.run(0x00, 0x10, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = 0;
    if (ld8(kShadowPlaneFlag) != 0) {
        c.run(0x12, 0x14, 2);
        r[13] = c.call(f_0600DF14, 0x14);
        c.run(0x18, 0x1A, 3);
        if (r[13] != 0) {
            c.run(0x1C, 0x20, 3);
            c.call(f_060157DA, 0x20, r[14], r[13] + helper_record::kX);
            c.run(0x24, 0x3A, 14);
            st16(r[13] + 6, kit::kCopyDrawFlags);
            st32(r[13] + 92, ld32(r[14] + enemy_slot::kPatternTable));
            st16(r[13] + helper_record::kPattern, ld16(r[14] + 16 + helper_record::kPattern));
            u32 at = 0x3A;
            if (turned) {
                c.run(0x3C, 0x4A, 8);
                st16(r[13] + 82, ld16(r[14] + helper_slot::kScale));
                st16(r[13] + helper_record::kHeading, ld16(r[14] + helper_slot::kHeading));
                at = 0x4A;
            }
            c.call(queue, at, r[13]);
        }
    }
    const u32 tail = turned ? 0x4E : 0x3E;
    c.run(tail, tail + 0x0A, 9);
    r[0] = r[13];
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060312C6(SH2Context& ctx) {
    depth_copy(HandlerCode(ctx, r_060312C6), f_0600DF42, false);
}

void f_06031386(SH2Context& ctx) {
    depth_copy(HandlerCode(ctx, r_06031386), f_0600F03E, true);
}

} // namespace p_mnk
