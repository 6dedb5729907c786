// The gunship's volleys, chosen by its script variable: the gun record's
// animation decides when a volley starts, its groups of linked shots follow
// at a wait that shortens with game progress. And its drawing: the gun
// record riding on the body, the shadow, the body and two flame jets whose
// positions the game forms in double precision.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/gunship.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv::enemies_bc {

namespace {
namespace g = gunship;

struct VolleyMode {
    u32 lists, stride, groups;
    bool halve_reload;
    SH2Fn spawner;
};
constexpr VolleyMode kModeA{g::kModeALists, g::kModeAStride, 3, false, f_0602EFC0};
constexpr VolleyMode kModeB{g::kModeBLists, g::kModeBStride, 2, true, f_0602F07E};

void volley(SH2Context& ctx, const Timing& tm, u32 s, const VolleyMode& m) {
    u32* r = ctx.r;
    u32 wait = ld8(s + g::kVolleyWait);
    if (wait != 0) {
        st8(s + g::kVolleyWait, wait = wait - 1);
        if (wait != 0) return;
    }
    const u32 gun = ld32(s + g::kRun);
    u32 counter = ld16(s + g::kCounter);
    if (counter == 0) {
        r[4] = gun;
        if (i32(call_fn(ctx, tm, f_0601417A, 0x060306E4)) < 0) {
            const u32 reload = ld8(s + g::kVolleyReload);
            st8(s + g::kVolleyWait, m.halve_reload ? reload >> 1 : reload);
        }
        if (ld8(gun + 3) != 0) st16(s + g::kCounter, m.groups);
        return;
    }
    push(ctx, kFromTop | 0x40);
    r[1] = exts16(counter);
    r[0] = 2;
    const u32 half = call_fn(ctx, tm, f_060531F4, 0x06030716);
    r[4] = s;
    r[5] = m.lists + m.stride * half;
    r[6] = 0;
    r[7] = 256;
    call_fn(ctx, tm, m.spawner, 0x06030724);
    r[15] += 4;
    counter = (ld16(s + g::kCounter) - 1) & 0xFFFF;
    st16(s + g::kCounter, counter);
    if (counter != 0) st8(s + g::kVolleyWait, 64 - u32(i32(ld32(kGameProgress)) >> 2));
}

// The stacked double arguments of the run-time routines, high word lowest.
void push_double(SH2Context& ctx, u32 high, u32 low) {
    push(ctx, low);
    push(ctx, high);
}
// v + the double whose high word is offset, as the game forms it.
u32 plus_double(SH2Context& ctx, const Timing& tm, u32 v, u32 offset, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 8;
    const u32 sum = r[15];
    push(ctx, sum);
    r[0] = v;
    call_fn(ctx, tm, f_06053BF4, ret);
    push_double(ctx, ld32(sum), ld32(sum + 4));
    push_double(ctx, offset, 0);
    push(ctx, sum);
    call_fn(ctx, tm, f_060538A8, ret + 0x10);
    push_double(ctx, ld32(sum), ld32(sum + 4));
    call_fn(ctx, tm, f_06053B68, ret + 0x20);
    r[15] += 8;
    return r[0];
}

// One flame jet; false when part_pool had no record left.
bool flame(SH2Context& ctx, const Timing& tm, u32 s, u32 offset, u32 ret) {
    u32* r = ctx.r;
    const u32 f = call_fn(ctx, tm, f_0600DB80, ret);
    if (f == 0) return false;
    r[13] = f;
    st16(f + 6, kExplosionDrawMode);
    st32(f + 92, ld32(s + slot::kPatternTable));
    const u32 count = (ld16(s + g::kFlames) + 1) & 0xFFFF;
    st16(s + g::kFlames, count);
    r[1] = count;
    r[0] = 3;
    const u32 phase = call_fn(ctx, tm, f_060531F4, ret + 0x14);
    st16(f + 4, (i32(ld32(s + slot::kVelocityY)) < 0 ? 14 : 17) + phase);
    st32(f + rec::kX, plus_double(ctx, tm, ld32(s + slot::kX), offset, ret + 0x20));
    st32(f + rec::kY, plus_double(ctx, tm, ld32(s + slot::kY), g::kJetDrop, ret + 0x50));
    st32(f + rec::kZ, ld32(s + slot::kZ));
    st16(f + 8, ld16(g::kColours + 2 + 4 * (ld32(kCurrentStage) - 4)));
    r[4] = f;
    call_fn(ctx, tm, f_0600DBAE, ret + 0x80);
    return true;
}

void depth_and_queue(SH2Context& ctx, const Timing& tm, u32 record, u32 ret) {
    ctx.r[4] = record;
    call_fn(ctx, tm, f_0602770A, ret);
    ctx.r[4] = record;
    call_fn(ctx, tm, f_0600E352, ret + 8);
}
} // namespace

void gunship_volley(SH2Context& ctx, const Timing& tm, u32 s) {
    const u32 v = ld16(s + g::kVariable);
    if (v & g::kModeA)
        volley(ctx, tm, s, kModeA);
    else if (v & g::kModeB)
        volley(ctx, tm, s, kModeB);
}

void gunship_draw_hull(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    if (ld32(kCurrentStage) == 5) {
        const u32 shadow = ld32(s + g::kRun) + 96;
        r[4] = s;
        r[5] = shadow + rec::kX;
        call_fn(ctx, tm, f_06013894, 0x060307A0);
        if (ld8(kShadowFlag) != 0) {
            r[4] = shadow;
            call_fn(ctx, tm, f_0600E352, 0x060307B0);
        }
    } else {
        r[4] = s;
        call_fn(ctx, tm, f_0602DE2C, 0x060307BC);
    }
    depth_and_queue(ctx, tm, s + slot::kRecord, 0x060307C8);
}

void gunship_draw_active(SH2Context& ctx, const Timing& tm, u32 s) {
    const u32 gun = ld32(s + g::kRun);
    for (u32 k = 0; k < 12; k += 4)
        st32(gun + rec::kX + k, ld32(s + slot::kX + k));
    st16(gun + 8, ld16(s + slot::kColour));
    gunship_draw_hull(ctx, tm, s);
    depth_and_queue(ctx, tm, gun, 0x060307E0);
    if (flame(ctx, tm, s, g::kLeftJet, 0x06030900)) flame(ctx, tm, s, g::kRightJet, 0x060309A0);
}

} // namespace p_stv::enemies_bc
