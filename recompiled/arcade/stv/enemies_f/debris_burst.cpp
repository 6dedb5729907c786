// A debris piece thrown out at a random speed, heading and pitch: its x and
// y motion slows to a stop over about 90 frames while its z velocity falls
// by a fixed amount a frame. After 16 frames a contact with the hit list
// bursts it, as does a solid background cell at any time (a hit wins when
// both come in one frame); out of sight it vanishes without a burst.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/parts.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_06043002{module, 0x06043002, f_06043002, 314};

namespace {
using namespace enemies_f;
constexpr u32 kDebrisKind = 0xD0, kDrawFlags = 0x0080, kDebrisSize = 4, kHitKinds = 2;
constexpr u32 kFall = 0x1F5C, kSlowdown = 90, kHitDelay = 16, kFirstPattern = 101, kFrames = 8;
constexpr i32 kHittableDepth = 0x00200000;
constexpr u32 kSetsBytes = 16, kHitBlockBytes = 8, kLocals = 4 + kSetsBytes + kHitBlockBytes;
constexpr u32 kBurstHandler = 0x0602B954;
constexpr u32 kAfterHit = 0, kAfterBackground = 0x100;
// The piece's animation fields.
constexpr u32 kSet = 114, kRate = 122, kFramePhase = 124, kHitCountdown = 126;

void set_up(Calls& c, u32 s, u32 sp, u32 at) {
    u32* r = c.ctx.r;
    st8(s + slot::kKind, kDebrisKind);
    st16(s + part::kDrawFlags, kDrawFlags);
    st32(s + part::kFrameTable, kSpritePatternTable);
    st16(s + part::kPattern, 0);
    st8(s + part::kHitMask, kHitKinds);
    st16(s + part::kHitShape, 1);
    st8(s + part::kFlash, 0);
    st8(s + part::kByte9C, 0);
    st8(s + part::kScoreFlags, 0);
    st8(s + part::kSize, kDebrisSize);
    st16(s + part::kSpeed, (c.random(at + 0x6A) & 0x3FF) + 0x200);
    st16(s + part::kHeading, c.random(at + 0x76) & 0xFFFFFF00);
    st16(s + part::kAngle, (c.random(at + 0x82) & 0x7F) - 63);
    c.call(f_0603162C, s + part::kRecord, at + 0x8E);
    r[5] = lds16(s + part::kHeading);
    r[6] = lds16(s + part::kSpeed) + 0x100;
    c.call(f_060423E0, s + part::kVelocityX, at + 0x9E);
    r[5] = kSlowdown;
    c.call(f_06014E84, s, at + 0xA8);
    c.call(f_0600BEF8, s + part::kRecord, at + 0xB0);
    st16(s + kSet, ld16(sp + 4 + 2 * (c.random(at + 0xB8) & 7)));
    st16(s + kRate, c.random(at + 0xC6) & 0x49);
    st16(s + kFramePhase, 0);
    st16(s + kHitCountdown, kHitDelay);
    st8(s + part::kPhase, ld8(s + part::kPhase) + 1);
}

void burst(Calls& c, u32 s, u32 child_word, u32 at) {
    const u32 variant = c.random(at + 0x1C2) & 1;
    const u32 heading = (lds16(s + part::kHeading) + 0xFFFF8000) & 0xFFFFFF00;
    const u32 child = spawn_at(c, kBurstHandler, ld32(s + part::kX), ld32(s + part::kY), ld32(s + part::kZ), heading,
                               variant, at + 0x1EA);
    if (child != 0) st16(child + part::kSpeed, child_word);
    st8(s + slot::kKind, 0);
}

void fly(Calls& c, u32 s, u32 sp, u32 at) {
    u32* r = c.ctx.r;
    c.call(f_06014FFA, s + part::kRecord, at + 0xDE);
    c.call(f_0601502E, s + part::kRecord, at + 0xE6);
    st32(s + part::kVelocityZ, ld32(s + part::kVelocityZ) - kFall);
    c.call(f_06014380, s, at + 0xF6);
    const u32 countdown = ld16(s + kHitCountdown);
    if (countdown != 0) {
        st16(s + kHitCountdown, countdown - 1);
    } else {
        const i32 z = i32(ld32(s + part::kZ));
        if ((z < 0 ? -i64(z) : i64(z)) > kHittableDepth) {
            r[5] = sp + 4 + kSetsBytes;
            r[6] = 1;
            if (c.call(f_0602535C, s, at + 0x12A) == 1) return burst(c, s, kAfterHit, at);
        }
    }
    if (c.call(f_06026BD0, s, at + 0x13A) == 0) return burst(c, s, kAfterBackground, at);
    if (c.call(f_0604AEE4, s + part::kRecord, at + 0x146) != 0) {
        st8(s + slot::kKind, 0);
        return;
    }
    r[5] = lds16(s + kRate);
    r[6] = kFrames;
    const u32 frame = c.call(f_0602E5AE, s + kFramePhase, at + 0x15C);
    st16(s + part::kPattern, frame + 8 * ld16(s + kSet) + kFirstPattern);
    c.call(f_0600DBAE, s + part::kRecord, at + 0x174);
}
} // namespace

void f_06043002(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06043002);
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 at = r_06043002.address;
    push_saved(ctx, 10); // r14 down to r10, then r8: r9 is not saved
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    const u32 sp = r[15];
    for (u32 i = 0; i < kHitBlockBytes; i += 4)
        st32(sp + 4 + kSetsBytes + i, ld32(kDebrisHitBlock + i));
    for (u32 i = 0; i < kSetsBytes; i += 4)
        st32(sp + 4 + i, ld32(kDebrisSets + i));
    r[14] = r[4];
    const u32 s = r[14];
    const u32 phase = ld8(s + part::kPhase);
    if (phase == 0) set_up(c, s, sp, at);
    if (phase <= 1) fly(c, s, sp, at);
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stv
