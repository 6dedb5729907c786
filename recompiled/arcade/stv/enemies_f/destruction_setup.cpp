// The first state of a destruction sequence from a destruction_record: its
// words copied into the slot (the timing word's high byte raised by a random
// 0-15, a speed word with bit 15 given a random 0-2), the record kept for
// restarts, and the slot no longer a scoring, lockable or hittable enemy.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/parts.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_060458D8{module, 0x060458D8, f_060458D8, 92};

void f_060458D8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060458D8);
    using namespace enemies_f;
    namespace d = destruction;
    Calls c{ctx, tm};
    u32* r = ctx.r;
    const u32 at = r_060458D8.address;
    const u32 s = r[4], record = r[5];
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st8(r[15], r[6]);
    st16(s + part::kSpawnWord, ld16(record + d::kFlags));
    const u32 r1 = c.random(at + 0x14);
    st16(s + part::kWord114, ld16(record + d::kTiming) + ((r1 & 15) << 8));
    st16(s + part::kAttachIndex, ld16(record + d::kPartRange));
    st16(s + part::kWord122, ld16(record + d::kOffsets));
    const u32 speed = lds16(record + d::kSpeed);
    if (i32(speed) >= 0) {
        st16(s + part::kWord124, speed);
    } else {
        const u32 base = speed & 0x7FFF;
        r[1] = c.random(at + 0x3C);
        r[0] = 3;
        st16(s + part::kWord124, base + c.call(f_060532BC, at + 0x44));
    }
    st8(s + d::kPartByte, ld8(record + d::kParts));
    st32(s + d::kLink, 0);
    st16(s + d::kLayoutFlag, ld32(record + d::kLayout) != 0 ? 1 : 0);
    st8(s + d::kSpawnIndex, ld8(r[15]));
    st16(s + part::kHeading, ld16(s + part::kHeading) & 0xFF00);
    st32(s + d::kRecord, record);
    st16(s + part::kColour, ld16(s + part::kSavedColour));
    st8(s + slot::kKind, 0xFF);
    st8(s + part::kScoreFlags, 0);
    st8(s + part::kHitMask, 0);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
