// The large enemy's destructible parts: each rides on the large enemy, takes
// hits and can be locked on to; shot down, ordered to die by its parent or
// by the part gate, it throws off fragments in bursts, tells the parent which
// part it was, and carries on in its slot as the standard explosion.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

Routine r_060E0CD4{module, 0x060E0CD4, f_060E0CD4, 280};

using namespace destructible;

namespace {
constexpr u32 kPhase = 2, kParent = 8, kSize = 16, kPattern = 20, kDrawMode = 22, kColour = 24, kWord32 = 32;
constexpr u32 kVelocityX = 64, kVelocityY = 68, kVelocityZ = 72;
constexpr u32 kScale = 98, kNormalColour = 102, kDrawingPointer = 108, kPartNumber = 112;
constexpr u32 kBurstTimer = 122, kBursts = 124, kHitShape = 142, kTargetFlags = 144, kHitMask = 145;
constexpr u32 kHitPointsWord = 146, kHitParameter = 158, kRecord = 16;
constexpr u32 kSpawnFirst = 320, kSpawnSlots = 64;

enum class Next { draw, end };

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    pop_saved(ctx, 13);
}

// The first dying frame: the flash ends on the normal colour, the burst count
// is drawn, and a part that was shot down scores.
void start_dying(const OverlayCode& c, u32 s) {
    c.run(0x8C, 0x9A, 8);
    st16(s + kColour, ld16(s + kNormalColour));
    st8(s + kPhase, kDying);
    st16(s + kBurstTimer, 0);
    const u32 v = c.random(0x9C);
    c.ctx.r[1] = v;
    c.ctx.r[0] = 7;
    const u32 rest = c.call(p_mnk::f_060567B8, 0xA6);
    c.run(0xAA, 0xB2, 5);
    st16(s + kBursts, rest + 18);
    if (ld16(s + kHitPointsWord) == 0) c.call(p_mnk::f_0602A246, 0xB8, s, kScore);
    c.run(0xBC, 0xC0, 3);
    st8(s + kTargetFlags, 0);
}

// The alive step from its hit reaction on; true when the part starts dying.
bool hit_reaction(const OverlayCode& c, u32 s) {
    const u32 r = c.call(p_mnk::f_06027D42, 0x70, s, kHitRecord);
    c.run(0x74, 0x86, 8);
    return i32(r) < 0 || i32(ld32(kAttackMode)) < 0;
}

Next dying_frame(const OverlayCode& c, u32 s) {
    c.run(0xC2, 0xCE, 7);
    const u32 t = ld16(s + kBurstTimer);
    st16(s + kBurstTimer, t - 1);
    if (t != 0) return Next::draw;
    st16(s + kBurstTimer, c.random(0xD0) & 3);
    const u32 f = c.call(p_mnk::f_0602B58E, 0xE6, s + kRecord, kFragments, kSpawnFirst, kSpawnSlots);
    c.run(0xEA, 0xEE, 3);
    if (f != 0) {
        c.run(0xF0, 0xF8, 5);
        st32(f + kVelocityZ, 0);
        st32(f + kVelocityY, 0);
        st32(f + kVelocityX, 0);
    }
    c.run(0xFA, 0x106, 7);
    const u32 n = ld16(s + kBursts);
    st16(s + kBursts, n - 1);
    if (n != 0) return Next::draw;
    c.run(0x108, 0x114, 7);
    const u32 parent = ld32(s + kParent);
    if (ld8(parent + kParentPhase) < kParentLate) {
        c.run(0x116, 0x120, 6);
        st8(parent + kParentPhase, kParentDeadPhase);
        st16(parent + kParentReport, ld16(s + kPartNumber));
    }
    c.call(p_mnk::f_06031F9E, 0x12A, s + kRecord, kExplosionList, kSpawnFirst, kSpawnSlots);
    return Next::end;
}
} // namespace

void f_060E0CD4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0CD4);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 6);
    push_saved(ctx, 13);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = 0;
    const u32 s = r[14];
    if (c.call(p_mnk::f_06015E5E, 0x0C, s) == u32(-1)) {
        c.run(0x10, 0x16, 4);
        st8(s, 0);
        leave(ctx);
        rts(ctx);
        return;
    }
    c.run(0x18, 0x24, 7);
    const u32 phase = ld8(s + kPhase);
    bool dies = false;
    if (phase >= 2 && phase <= kDying) {
        if (dying_frame(c, s) == Next::end) {
            r[4] = kExplosionHandler;
            r[5] = s;
            leave(ctx);
            jump(ctx, p_mnk::f_06007EC8);
            return;
        }
    } else {
        if (phase == 0) {
            c.run(0x26, 0x32, 7);
            st8(s, kKind);
            st8(s + kSize, 120);
            st16(s + kDrawMode, 0x0080);
            c.call(p_mnk::f_0602AE7C, 0x34, s, kHitPointTable);
            c.call(p_mnk::f_0602AD64, 0x3C, s);
            c.run(0x40, 0x6A, 40);
            st32(s + kVelocityZ, r[13]);
            st32(s + kVelocityY, r[13]);
            st32(s + kVelocityX, r[13]);
            st16(s + kColour, r[13]);
            st16(s + kNormalColour, r[13]);
            st16(s + kScale, 384);
            st32(s + kDrawingPointer, destructible::kDrawing);
            st16(s + kWord32, 0xFFFE);
            st16(s + kHitShape, 30);
            st8(s + kTargetFlags, 0x20);
            st8(s + kHitMask, 0x84);
            st16(s + kPattern, ld16(kPatternTable + 2 * lds16(s + kPartNumber)));
            st16(s + kHitParameter, 0x4000);
            st8(s + kPhase, ld8(s + kPhase) + 1);
        }
        if (phase <= 1) {
            c.run(0x6C, 0x6E, 2);
            dies = ld16(ld32(s + kParent) + kParentOrder) != 0;
        }
        if (!dies) dies = hit_reaction(c, s);
        if (dies) start_dying(c, s);
    }
    c.call(p_mnk::f_0602AA2A, 0x1F0, s + kRecord);
    r[4] = s + kRecord;
    leave(ctx);
    jump(ctx, p_mnk::f_0600F2C6);
}

} // namespace p_stg_b
