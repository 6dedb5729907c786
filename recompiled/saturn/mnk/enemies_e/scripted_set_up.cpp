// The scripted set-up that turns a destroyed enemy's slot into a remains
// object: the set-up record's words go into the slot, the countdown's high
// byte gets a random 0-15, and a negative parameter word B its low 15 bits
// plus a random 0-2. The slot is left marked 0xFF until a handler is
// installed in it.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_0604940C{module, 0x0604940C, f_0604940C, 92};

void f_0604940C(SH2Context& ctx) {
    using namespace remains;
    namespace rec = set_up_record;
    const HandlerCode c(ctx, r_0604940C);
    remains_steps::Walk w{c, 0};
    u32* r = ctx.r;
    w.run(8);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    st16(r[14] + kControl, ld16(r[13] + rec::kControl));
    const u32 n = w.random();
    w.run(8);
    st16(r[14] + kCountdown, ld16(r[13] + rec::kCountdown) + ((n & 15) << 8));
    st16(r[14] + kGroupWord, ld16(r[13] + rec::kGroups));
    st16(r[14] + kGroupAFirst, ld16(r[13] + rec::kParameterA));
    w.run(4);
    const u32 b = ld16(r[13] + rec::kParameterB);
    if (b & 0x8000) {
        const u32 m = w.random();
        w.run(3);
        r[1] = m;
        r[0] = 3;
        const u32 extra = w.call(f_060567B8);
        w.run(4);
        st16(r[14] + kGroupAEnd, (b & 0x7FFF) + extra);
    } else {
        w.at += 28;
        w.run(2);
        st16(r[14] + kGroupAEnd, b);
    }
    w.run(12);
    st8(r[14] + kIndexByte, ld8(r[13] + rec::kIndexByte));
    st32(r[14] + kChainLink, 0);
    st16(r[14] + kHasOffsets, ld32(r[13] + rec::kOffsetList) != 0 ? 1 : 0);
    st8(r[14] + kBehaviour, r[12] & 0xFF);
    w.run(12);
    st16(r[14] + kHeading, ld16(r[14] + kHeading) & 0xFF00);
    st32(r[14] + kSetUpRecord, r[13]);
    st16(r[14] + kAttribute, ld16(r[14] + kAttributeSource));
    st8(r[14] + slot::kKind, 0xFF);
    st8(r[14] + kLockFlags, 0);
    st8(r[14] + kLockFlags + 1, 0);
    w.run(6);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
