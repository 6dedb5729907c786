// Charging shot parts: they ride on their parent (on the parent or one of its
// records, the offset turned by the angle fixed at set-up, optionally at an
// attach point of the parent's pattern), are drawn at the enemy-shot scale
// and hold their bit in the parent's part mask until the charging animation
// signals; then they leave the mask, may turn toward the target player and
// hand their slot to the enemy-shot handler. The two handlers differ only in
// the signal: a negative step result, or any non-zero one. A part whose
// parent is gone frees its slot and leaves its bit in the old parent's mask.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/parts.h"

namespace p_stv {

Routine r_06043276{module, 0x06043276, f_06043276, 298};
Routine r_060434CA{module, 0x060434CA, f_060434CA, 304};
Routine r_060439EA{module, 0x060439EA, f_060439EA, 47};

namespace {
using namespace enemies_f;
constexpr u32 kPartKind = 0x92, kDrawFlags = 0x0080, kPartColour = 0x0670, kPartSize = 8;
constexpr u32 kShotScale = 0x00018000, kNearer = 0x00020000;
constexpr u32 kShotHandler = 0x0602D046;
constexpr u32 kOwnAngle = 0x0100, kFollowAttach = 0x0200, kParentAngle = 0x0400, kAimAtFire = 0x0800;

void set_up(Calls& c, u32 s, u32 at) {
    st8(s + slot::kKind, kPartKind);
    st16(s + part::kDrawFlags, kDrawFlags);
    st32(s + part::kFrameTable, kSpritePatternTable);
    st16(s + part::kSavedColour, kPartColour);
    st16(s + part::kColour, kPartColour);
    st8(s + part::kScoreFlags, 0);
    st8(s + part::kHitMask, 0);
    st16(s + part::kPattern, 0);
    st8(s + part::kSize, kPartSize);
    st16(s + part::kExtraX, i32(lds16(s + part::kSpawnWord)) < 0 ? 1 : 0);
    st16(s + part::kSpawnWord, ld16(s + part::kSpawnWord) & 0x0FFF);
    set_part_bit(c, s, at + 0x76);
    const u32 word = ld16(s + part::kSpawnWord);
    st16(s + part::kAngle, (word & kOwnAngle) ? ld16(s + part::kHeading) : 0);
    const u32 parent = ld32(s + part::kParent);
    if (word & kParentAngle) st16(s + part::kAngle, ld16(parent + part::kHeading));
    st16(parent + part::kPartMask, ld16(parent + part::kPartMask) | ld16(s + part::kPartBit));
    c.call(f_0600BEF8, s + part::kRecord, at + 0xC8);
    c.ctx.r[5] = kContactRideScript;
    c.call(f_060141CC, s + part::kRecord, at + 0xD4);
    c.ctx.r[5] = 0x0010;
    c.call(f_060407FA, s, at + 0xE0);
    st8(s + part::kPhase, ld8(s + part::kPhase) + 1);
}

void charging(SH2Context& ctx, const Routine& self, bool (*fires)(u32)) {
    const Timing tm = core_entry(ctx, self);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 at = self.address;
    enemies_bc::save(ctx, 13);
    r[14] = r[4];
    const u32 s = r[14];
    const u32 phase = ld8(s + part::kPhase);
    auto leave = [&] {
        enemies_bc::restore(ctx, 13);
        rts(ctx);
    };
    if (phase > 1) return leave();
    if (phase == 0) set_up(c, s, at);
    const u32 word = ld16(s + part::kSpawnWord);
    if (parent_gone(c, s, ld16(s + part::kAngle), word & 0x0F, word & 0xF0, at + 0x10E)) {
        st8(s + slot::kKind, 0);
        return leave();
    }
    if (ld16(s + part::kSpawnWord) & kFollowAttach) add_attach_point(c, s, at + 0x130);
    r[5] = ld32(s + part::kZ) + kNearer;
    c.call(f_0600DE3E, s + part::kRecord, at + 0x176);
    r[4] = kShotScale;
    r[5] = ld32(render_queue::kCameraZ) - ld32(s + part::kZ);
    st16(s + part::kScale, c.call(f_06057B38, at + 0x18A));
    if (!fires(c.call(f_0601417A, s + part::kRecord, at + 0x196))) return leave();
    const u32 parent = ld32(s + part::kParent);
    st16(parent + part::kPartMask, ld16(parent + part::kPartMask) & ld16(s + part::kPartClear));
    if (ld16(s + part::kSpawnWord) & kAimAtFire)
        st16(s + part::kHeading,
             ld16(s + part::kHeading) + c.call(f_060439EA, s + part::kRecord, at + 0x1C4));
    st16(s + part::kSpawnWord, ld16(s + part::kExtraX));
    enemies_bc::restore(ctx, 13);
    r[4] = kShotHandler;
    r[5] = s;
    jump(ctx, f_06005F68);
}
} // namespace

void f_06043276(SH2Context& ctx) {
    charging(ctx, r_06043276, [](u32 step) { return i32(step) < 0; });
}

void f_060434CA(SH2Context& ctx) {
    charging(ctx, r_060434CA, [](u32 step) { return step != 0; });
}

// The direction to the target player moved one step further from direction
// 0 on either side; 0 and 1 stay, so the two sides are not alike.
void f_060439EA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060439EA);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 record = r[4];
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = record;
    st8(r[15], c.call(f_0602E804, record, 0x060439FA));
    const u32 player = kPlayerPositions + 12 * lds8(r[15]);
    st32(r[15] + 4, player);
    r[4] = ld32(player) - ld32(record + rec::kX);
    r[5] = ld32(player + 4) - ld32(record + rec::kY);
    const i32 a = i32(c.call(f_06031E14, 0x06043A1E));
    u32 h = u32(a) << 8;
    if (a >= 2) {
        h += 0x100;
    } else if (a < 0) {
        h -= 0x100;
    }
    r[0] = h;
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
