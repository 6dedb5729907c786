// Straight beams laid out from a script of (pattern, width factor, length
// factor) entries: each entry takes a scratch record and queues a stretched
// segment from the previous end point to the next one along the owner's
// direction, at a running length; the chain stops at the script's end, when
// the pool is used up, or right after a segment whose far edge lies wholly
// off screen. The flat beam stays at the start's depth and follows jumps back
// in its script; the tilted one climbs by the owner's elevation.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/sprite_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06010854{module, 0x06010854, f_06010854, 140};
Routine r_06010990{module, 0x06010990, f_06010990, 220};

namespace {
using namespace render_queue;

// |the signed word at w| against the halved screen size at size, which is
// pushed around the call; true when it is no larger.
bool within(SH2Context& ctx, const Timing& tm, u32 w, u32 size, u32 ret) {
    u32* r = ctx.r;
    block_issue_at(ctx, tm, ret - 0x0E, ret - 0x06);
    push(ctx, ld32(size) >> 1);
    r[4] = lds16(w);
    branch_poll(ctx, tm);
    call(ctx, f_0605376C, ret);
    block_issue_at(ctx, tm, ret, ret + 0x04);
    r[1] = pop(ctx);
    ctx.t = r[0] <= r[1];
    return ctx.t;
}

// The far edge at q (two corners 6 bytes apart), read whatever q is: the
// first corner's y only when its x passed.
bool off_screen(SH2Context& ctx, const Timing& tm, u32 q, u32 at) {
    if (within(ctx, tm, q, kScreenWidth, at + 0x10) && within(ctx, tm, q + 2, kScreenHeight, at + 0x26))
        return false;
    return !within(ctx, tm, q + 6, kScreenWidth, at + 0x3C) || !within(ctx, tm, q + 8, kScreenHeight, at + 0x52);
}

u32 direction(u32 table, u32 angle) {
    return lds16(table + 2 * (angle >> 8));
}

// r14 owner, r13 start, r11 running length; the current point and above it
// the previous one. The flat beam keeps its script position in r12; the
// tilted one in a long below the current point, advanced past each word.
void beam(SH2Context& ctx, const Routine& self, bool tilted) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    const u32 a = self.address;
    // Code offsets of the tilted beam's later blocks.
    const u32 late = tilted ? 0x2C : 0;
    const u32 frame = tilted ? 28 : 24;
    issue(ctx, tm, a, a + 0x12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= frame;
    const u32 at = r[15], cur = r[15] + frame - 24, prev = cur + 12;
    r[14] = r[4];
    r[13] = r[5];
    if (tilted)
        st32(at, r[6]);
    else
        r[12] = r[6];
    block_issue_at(ctx, tm, a + 0x14, a + 0x2A);
    copy_point(prev, r[13]);
    st32(cur + 8, ld32(r[13] + 8));
    r[11] = 0;
    // The next script word, sign-extended.
    const auto next_word = [&](u32 offset) {
        if (!tilted) return lds16(r[12] + offset);
        const u32 p = ld32(at);
        st32(at, p + 2);
        return lds16(p);
    };
    for (bool again = false;; again = true) {
        if (again) branch_poll(ctx, tm);
        block_issue_at(ctx, tm, a + 0x2C, a + 0x30);
        r[10] = next_word(0);
        if (r[10] == 0) break;
        if (!tilted && i32(r[10]) < 0) {
            block_issue_at(ctx, tm, a + 0x32, a + 0x3A);
            r[12] -= (0 - r[10]) * 6;
            r[10] = lds16(r[12]);
        }
        block_issue_at(ctx, tm, a + 0x3C, a + 0x3E);
        branch_poll(ctx, tm);
        call(ctx, f_0600DB80, a + 0x42);
        block_issue_at(ctx, tm, a + 0x42, a + 0x46);
        r[9] = r[0];
        if (r[9] == 0) break;
        block_issue_at(ctx, tm, a + 0x48, a + 0x8C + late);
        fill_part(r[9], r[14], r[10]);
        r[7] = (next_word(2) * lds16(r[14] + sprite::kSizeWord)) << 7;
        r[11] += next_word(4) * lds16(r[14] + sprite::kScale);
        if (!tilted) r[12] += 6;
        r[8] = ld16(r[14] + sprite::kAngle);
        u32 h = direction(kDirectionXTable, r[8]), v = direction(kDirectionYTable, r[8]);
        const u32 tilt = tilted ? ld16(r[14] + sprite::kElevation) : 0;
        if (tilted) {
            const u32 climb = direction(kDirectionYTable, tilt);
            h = u32(i32(h * climb) >> 8);
            v = u32(i32(v * climb) >> 8);
        }
        st32(cur, ld32(r[13]) + h * r[11]);
        st32(cur + 4, ld32(r[13] + 4) - v * r[11]);
        if (tilted) st32(cur + 8, ld32(r[13] + 8) + direction(kDirectionXTable, tilt) * r[11]);
        r[4] = r[9];
        r[5] = prev;
        r[6] = cur;
        branch_poll(ctx, tm);
        const u32 ret = a + 0x90 + late;
        call(ctx, tilted ? f_0600F594 : f_0600F778, ret);
        if (off_screen(ctx, tm, r[0], ret)) break;
        block_issue_at(ctx, tm, ret + 0x60, ret + 0x70);
        copy_point(prev, cur);
    }
    block_issue_at(ctx, tm, a + 0x102 + late, a + 0x114 + late);
    r[15] += frame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_06010854(SH2Context& ctx) {
    beam(ctx, r_06010854, false);
}
void f_06010990(SH2Context& ctx) {
    beam(ctx, r_06010990, true);
}

} // namespace p_stv
