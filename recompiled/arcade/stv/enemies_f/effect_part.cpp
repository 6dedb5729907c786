// An animated effect part riding on its parent: its look comes from a
// description record (or the defaults), it plays its script through once,
// drifts away from its placed point along its heading and is drawn at 1.5
// times the perspective scale, or by its size word when that is 64 or more.
// Bit 15 of the parent's word +112 marks it while it runs; the first such
// part to end clears it for all, and a part whose parent is gone leaves it.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/parts.h"

namespace p_stv {

Routine r_0604372A{module, 0x0604372A, f_0604372A, 352};

namespace {
using namespace enemies_f;
constexpr u32 kPartKind = 0x92, kDrawFlags = 0x80, kPartColour = 0x670, kPartSize = 8;
constexpr u32 kEffectMark = 0x8000, kOwnAngle = 0x0100, kFollowAttach = 0x0200;
constexpr u32 kShotScale = 0x18000, kNearer = 0x20000;
constexpr i32 kSizedScale = 64;
constexpr u32 kSizeField = 0x82; // signed, 256 = 1.0

void set_up(Calls& c, u32 s, u32 at) {
    u32* r = c.ctx.r;
    st8(s + slot::kKind, kPartKind);
    const u32 d = ld32(s + part::kDescription);
    if (d == 0) {
        st16(s + part::kDrawFlags, kDrawFlags);
        st32(s + part::kFrameTable, kSpritePatternTable);
        st16(s + part::kSavedColour, kPartColour);
        st16(s + part::kColour, kPartColour);
        st16(s + part::kSpeed, 0);
        r[5] = kContactRideScript;
        c.call(f_060141CC, s + part::kRecord, at + 0x3A);
        st16(s + kSizeField, 0);
    } else {
        st16(s + part::kDrawFlags, ld8(d + look::kDrawFlags));
        st32(s + part::kFrameTable, ld32(d + look::kPatternTable));
        st16(s + part::kSavedColour, ld16(d + look::kColour));
        st16(s + part::kColour, ld16(d + look::kColour));
        st16(s + part::kSpeed, ld16(d + look::kSpeed));
        r[5] = ld32(d + look::kScript);
        c.call(f_060141CC, s + part::kRecord, at + 0x6C);
        st16(s + kSizeField, ld16(d + look::kSize));
    }
    st8(s + part::kScoreFlags, 0);
    st8(s + part::kHitMask, 0);
    st16(s + part::kPattern, 0);
    st8(s + part::kSize, kPartSize);
    st16(s + part::kWord114, u32(i32(lds16(s + part::kSpawnWord)) >> 12) & 15);
    st16(s + part::kSpawnWord, ld16(s + part::kSpawnWord) & 0x0FFF);
    set_part_bit(c, s, at + 0xA4);
    st16(s + part::kAngle, (ld16(s + part::kSpawnWord) & kOwnAngle) ? ld16(s + part::kHeading) : 0);
    const u32 parent = ld32(s + part::kParent);
    st16(parent + part::kParentWord112, ld16(parent + part::kParentWord112) | kEffectMark);
    c.call(f_0600BEF8, s + part::kRecord, at + 0xE0);
    r[5] = 16;
    c.call(f_060407FA, s, at + 0xEC);
    st8(s + part::kPhase, 1);
}
} // namespace

void f_0604372A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604372A);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 at = r_0604372A.address;
    enemies_bc::save(ctx, 13);
    r[14] = r[4];
    const u32 s = r[14];
    auto leave = [&] {
        enemies_bc::restore(ctx, 13);
        rts(ctx);
    };
    const u32 phase = ld8(s + part::kPhase);
    if (phase > 1) return leave();
    if (phase == 0) set_up(c, s, at);
    const u32 word = ld16(s + part::kSpawnWord);
    if (parent_gone(c, s, ld16(s + part::kAngle), word & 0x0F, word & 0xF0, at + 0x114)) {
        st8(s + slot::kKind, 0);
        return leave();
    }
    if (ld16(s + part::kSpawnWord) & kFollowAttach) add_attach_point(c, s, at + 0x13A);
    if (i32(c.call(f_0601417A, s + part::kRecord, at + 0x180)) < 0) {
        const u32 parent = ld32(s + part::kParent);
        st16(parent + part::kParentWord112, ld16(parent + part::kParentWord112) & 0x7FFF);
        st8(s + slot::kKind, 0);
        return leave();
    }
    r[5] = lds16(s + part::kHeading);
    r[6] = lds16(s + part::kSpeed);
    c.call(f_06014570, s + part::kVelocityX, at + 0x1A2);
    c.call(f_06014412, s, at + 0x1AA);
    r[5] = ld32(s + part::kZ) + kNearer;
    c.call(f_0600DE3E, s + part::kRecord, at + 0x1BA);
    const u32 depth = ld32(render_queue::kCameraZ) - ld32(s + part::kZ);
    r[4] = kShotScale;
    r[5] = depth;
    st16(s + part::kScale, c.call(f_06057B38, at + 0x1CE));
    if (i32(lds16(s + kSizeField)) >= kSizedScale) {
        r[4] = lds16(s + kSizeField) << 8;
        r[5] = ld32(render_queue::kCameraZ) - ld32(s + part::kZ);
        u32 q = c.call(f_06057B38, at + 0x1F4) & 0xFFFF;
        if (q == 0) q = 1;
        st16(s + part::kScale, q);
        st16(s + part::kSizeWord, q);
    }
    leave();
}

} // namespace p_stv
