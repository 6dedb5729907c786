// Giving a filter back, and number 23 of the filters and partitions (the CD
// block's own file-system channel) reserved or freed. The takes belong with
// the partition release.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"

namespace p_mnk {

Routine r_06066BE0{module, 0x06066BE0, f_06066BE0, 20};
Routine r_06066E50{module, 0x06066E50, f_06066E50, 24};

using namespace disc;

void f_06066BE0(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06066BE0);
    block(ctx, tm, {0x06066BE0, 0x06066BE4, 3});
    const u32 taken = ctx.r[4] != 0 ? 1 : 0;
    block(ctx, tm, {0x06066BE6, 0x06066C06, 12});
    st8(cd_work_record() + layer::kPartitionInUse + cd_work::kReservedEntry, taken);
    st8(cd_work_record() + layer::kFilterInUse + cd_work::kReservedEntry, taken);
    rts(ctx);
}

// Only a byte of exactly 1 counts as taken here, though a take skips any
// non-zero byte.
void f_06066E50(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06066E50);
    u32* r = ctx.r;
    block(ctx, tm, {0x06066E50, 0x06066E58, 5});
    if (i32(r[4]) < 0 || i32(r[4]) >= i32(cd_work::kInUseEntries)) {
        block(ctx, tm, {0x06066E5A, 0x06066E5C, 2});
        r[0] = cd_error::kOutOfRange;
        return rts(ctx);
    }
    block(ctx, tm, {0x06066E5E, 0x06066E66, 5});
    const u32 at = cd_work_record() + layer::kFilterInUse + r[4];
    if (lds8(at) != 1) {
        block(ctx, tm, {0x06066E68, 0x06066E6A, 2});
        r[0] = cd_error::kNotTaken;
        return rts(ctx);
    }
    block(ctx, tm, {0x06066E6C, 0x06066E74, 5});
    st8(at, 0);
    r[0] = 0;
    rts(ctx);
}

} // namespace p_mnk
