// The large enemy's four side parts: each frame their angles follow the
// body's vertical speed band and they hang from child record 3, lower the
// faster the body climbs.
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

Routine r_060E39F4{module, 0x060E39F4, f_060E39F4, 190};

namespace {
constexpr u32 kFrameBytes = 56;
constexpr u32 kRearCopy = 16; // frame offsets of the two table copies
constexpr u32 kFrontCopy = 36;
constexpr u32 kBandDivisor = 40960; // 0.625 a frame per band
constexpr u32 kDropDivisor = 32707; // the y offset's step
constexpr u32 kLeader = 3;
constexpr u32 kFirstPart = 5;
constexpr u32 kParts = 4;
// Where the routine's calls stand, from its entry.
constexpr u32 kBandCall = 0x3A;
constexpr u32 kDropCall = 0x48;
constexpr u32 kPlaceCalls[kParts] = {0x7A, 0xA6, 0xD2, 0xFE};
} // namespace

void f_060E39F4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E39F4);
    const u32 s = ctx.r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];

    copy_table(frame + kFrontCopy, kFrontPartAngles, kBandTableBytes);
    copy_table_words(frame + kRearCopy, kRearPartAngles, kBandTableBytes);

    const u32 band = c.divide(kBandCall, ld32(s + large_slot::kVelocityY), kBandDivisor);
    const u32 drop = c.divide(kDropCall, ld32(s + large_slot::kVelocityY), kDropDivisor);
    const u32 y_offset = exts16(1 - drop);

    for (u32 k = 0; k < kParts; k++) {
        const u32 run = ld32(s + large_slot::kRecordRun);
        const u32 part = run + kChildRecordSize * (kFirstPart + k);
        const u32 table = frame + (k < 2 ? kFrontCopy : kRearCopy);
        st16(part + child_record::kAngle, band_entry(table, band));
        c.call(p_mnk::f_060488D4, kPlaceCalls[k], run + kChildRecordSize * kLeader, part, 0, y_offset);
    }

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_b
