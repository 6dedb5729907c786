// The trail emitter: an invisible object that walks a path of equal steps,
// turning by a fixed angle before each, and leaves one child at every step
// (count + 2 in all), then frees its slot. Its spawn words pack the z step,
// heading, count, child word, turn, velocity mode and interval; the set-up
// unpacks them in place. In velocity mode 1 a child flies a quarter turn away
// from the side the path turns to.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_060495D2{module, 0x060495D2, f_060495D2, 319};

namespace {
using namespace enemies_g;

constexpr u32 kListBytes = 16;
constexpr u32 kEmitterSize = 32;
constexpr u32 kVelocityModeBit = 0x80;
constexpr u32 kStepFactor = 40;
constexpr u32 kQuarterTurn = 0x4000;
constexpr u32 kFirstJitter = 0x70000, kLaterJitter = 0xF0000;

void child_of(Handler& h, u32 list, u32 jitter, u32 off) {
    SH2Context& ctx = h.ctx;
    const u32 obj = h.obj;
    const u32 child = h.spawn_list(list, off);
    if (child == 0) return;
    st32(child + slot::kX, ld32(child + slot::kX) + (h.random(off + 0x0A) & jitter));
    if (ld16(obj + slot::kWord116) == 0) {
        st32(child + slot::kVelocityX, ld32(obj + slot::kWorkX));
        st32(child + slot::kVelocityY, ld32(obj + slot::kWorkY));
    } else {
        const u32 heading = lds16(obj + slot::kHeading);
        ctx.r[5] = sword(obj + slot::kWord114) >= 0 ? heading - kQuarterTurn : heading + kQuarterTurn;
        ctx.r[6] = ld32(obj + slot::kWorkX);
        h.fn4(f_060423E0, child + slot::kVelocityX, off + 0x2E);
    }
    st32(child + slot::kVelocityZ, 0);
    st16(child + slot::kControl, ld16(obj + slot::kControl));
}
} // namespace

void f_060495D2(SH2Context& ctx) {
    Handler h(ctx, r_060495D2);
    const u32 obj = h.obj;
    enemies_bc::save(ctx, 13);
    ctx.r[15] -= kListBytes;
    const u32 list = ctx.r[15];
    for (u32 k = 0; k < kListBytes; k += 4)
        st32(list + k, ld32(kEmitterList + k));
    const u32 phase = h.phase();
    if (phase <= 1) {
        st8(obj + slot::kSize, kEmitterSize);
        st8(obj + slot::kCredit, 0);
        st8(obj + slot::kHitClass, 0);
        const u32 heading = ld16(obj + slot::kHeading);
        st32(obj + slot::kVelocityZ, (exts16(heading) * 16) & 0xFFFFF000);
        st16(obj + slot::kHeading, heading << 8);
        const u32 packed = ld16(obj + slot::kControl);
        st16(obj + slot::kWord122, packed & 0xFF);
        const u32 timing = ld16(obj + slot::kWord114);
        st16(obj + slot::kWord116, (timing & kVelocityModeBit) ? 1 : 0);
        st16(obj + slot::kWord124, timing & 0x7F);
        st16(obj + slot::kWord126, 0);
        const u32 child_word = u32(i32(exts16(packed)) >> 4) & 0x0FF0;
        st16(obj + slot::kControl, child_word);
        st16(obj + slot::kWord114, timing & 0xFF00);
        st16(obj + slot::kWord88, child_word * kStepFactor);
        child_of(h, list, kFirstJitter, 0x6A);
        st8(obj + slot::kPhase, 2);
    } else if (phase == 2) {
        if (sword(obj + slot::kWord126) != sword(obj + slot::kWord124)) {
            st16(obj + slot::kWord126, ld16(obj + slot::kWord126) + 1);
        } else {
            st16(obj + slot::kHeading, ld16(obj + slot::kHeading) + ld16(obj + slot::kWord114));
            ctx.r[5] = lds16(obj + slot::kHeading);
            ctx.r[6] = lds16(obj + slot::kWord88);
            h.fn4(f_06014570, obj + slot::kX, 0x17A);
            st32(obj + slot::kZ, ld32(obj + slot::kZ) + ld32(obj + slot::kVelocityZ));
            child_of(h, list, kLaterJitter, 0x19C);
            const u32 left = ld16(obj + slot::kWord122);
            if (left == 0) {
                st8(obj + slot::kKind, 0);
            } else {
                st16(obj + slot::kWord122, left - 1);
                st16(obj + slot::kWord126, 0);
            }
        }
    }
    ctx.r[15] += kListBytes;
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
