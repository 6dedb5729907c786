// Parts placed around an anchor record: the part's offset turned by the
// anchor's direction through the game's sine and cosine tables and added to
// the anchor's position (depth unturned), or the anchor's position alone; the
// part's angle word follows the anchor's. Appended as placed, unprojected.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_0600ED1C{module, 0x0600ED1C, f_0600ED1C, 50};
Routine r_0600EDEA{module, 0x0600EDEA, f_0600EDEA, 26};
Routine r_0600EE64{module, 0x0600EE64, f_0600EE64, 50};
Routine r_0600EF70{module, 0x0600EF70, f_0600EF70, 50};

namespace {
using namespace render_queue;

// The last two steps of every member: the angle, then the entry and count.
void angle_and_append(SH2Context& ctx, const Timing& tm, u32 a) {
    u32* r = ctx.r;
    block_issue_at(ctx, tm, a, a + 0x14);
    const u32 anchor = r[4], part = r[5];
    st16(part + sprite::kAngle, ld16(anchor + sprite::kAngle) + r[6]);
    r[3] = ld16(kDisplayListCount);
    st32(kDisplayList + (r[3] << 2), part);
    r[3] = ld16(kDisplayListCount) + 1;
    st16(kDisplayListCount, r[3]);
}

// The room and pattern tests and the draw state; false when refused.
bool admit(SH2Context& ctx, const Timing& tm, u32 a, u32 state) {
    u32* r = ctx.r;
    block_issue_at(ctx, tm, a, a + 0x08);
    r[0] = ld16(kDisplayListCount);
    ctx.t = r[0] >= kDisplayListEntries;
    if (ctx.t)
        return false;
    block_issue_at(ctx, tm, a + 0x0A, a + 0x0E);
    r[0] = ld16(r[5] + sprite::kPattern);
    ctx.t = r[0] == 0;
    if (ctx.t)
        return false;
    block_issue_at(ctx, tm, a + 0x10, a + 0x12);
    st8(r[5] + sprite::kDrawState, state);
    return true;
}

void turned(SH2Context& ctx, const Routine& self, u32 state) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    const u32 a = self.address;
    block_issue_at(ctx, tm, a, a + 0x06);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.macl);
    r[15] -= 4;
    if (admit(ctx, tm, a + 0x08, state)) {
        block_issue_at(ctx, tm, a + 0x1C, a + 0x6E);
        const u32 anchor = r[4], part = r[5];
        const u32 dir = ld16(anchor + sprite::kAngle) >> 8;
        st32(r[15], dir << 1);
        const u32 s = lds16(kDirectionXTable + 2 * dir);
        const u32 c = lds16(kDirectionYTable + 2 * dir);
        const u32 u = u32(i32(ld32(part + sprite::kOffsetX)) >> 8);
        const u32 v = u32(i32(ld32(part + sprite::kOffsetY)) >> 8);
        st32(part + sprite::kX, c * u + ld32(anchor + sprite::kX) - s * v);
        st32(part + sprite::kY, s * u + ld32(anchor + sprite::kY) + c * v);
        st32(part + sprite::kZ, ld32(anchor + sprite::kZ) + ld32(part + sprite::kOffsetZ));
        r[0] = c;
        r[1] = s;
        angle_and_append(ctx, tm, a + 0x70);
    }
    block_issue_at(ctx, tm, a + 0x86, a + 0x90);
    r[15] += 4;
    ctx.macl = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0600ED1C(SH2Context& ctx) {
    turned(ctx, r_0600ED1C, 2);
}
void f_0600EE64(SH2Context& ctx) {
    turned(ctx, r_0600EE64, 11);
}
void f_0600EF70(SH2Context& ctx) {
    turned(ctx, r_0600EF70, 14);
}

void f_0600EDEA(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_0600EDEA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    if (admit(ctx, tm, 0x0600EDEA, 2)) {
        block_issue_at(ctx, tm, 0x0600EDFE, 0x0600EE0E);
        const u32 anchor = r[4], part = r[5];
        for (u32 field : {sprite::kX, sprite::kY, sprite::kZ})
            st32(part + field, ld32(anchor + field));
        angle_and_append(ctx, tm, 0x0600EE10);
    }
    rts(ctx);
}

} // namespace p_stv
