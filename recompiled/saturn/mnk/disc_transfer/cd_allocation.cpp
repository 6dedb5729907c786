// Taking a filter or a buffer partition, giving a filter back, and number 23
// of both (the CD block's own file-system channel) reserved or freed. Giving
// a partition back empties it, so that belongs with the partition release.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"

namespace p_mnk {

Routine r_06066BE0{module, 0x06066BE0, f_06066BE0, 20};
Routine r_06066E1E{module, 0x06066E1E, f_06066E1E, 24};
Routine r_06066E50{module, 0x06066E50, f_06066E50, 24};
Routine r_06066E80{module, 0x06066E80, f_06066E80, 20};

using namespace disc;

namespace {
// The lowest-numbered entry whose byte is 0 becomes taken and its number goes
// to the long at r4; any non-zero byte counts as taken. -1 there when none is free.
void take(SH2Context& ctx, const Timing& tm, u32 first, u32 table, u32 none_free) {
    u32* r = ctx.r;
    block(ctx, tm, {first, first + 6, 4});
    for (u32 n = 0; n < cd_work::kInUseEntries; n++) {
        block(ctx, tm, {first + 8, first + 16, 5});
        const u32 at = cd_work_record() + table + n;
        if (lds8(at) == 0) {
            block(ctx, tm, {first + 18, first + 26, 5});
            st8(at, 1);
            st32(r[4], n);
            r[0] = 0;
            return rts(ctx);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {first + 28, first + 34, 4});
    st32(r[4], 0xFFFFFFFF);
    r[0] = none_free;
    rts(ctx);
}
constexpr u32 kNoPartitionFree = u32(-4), kNoFilterFree = u32(-3);
} // namespace

void f_06066E80(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066E80);
    take(ctx, frame.tm, 0x06066E80, layer::kPartitionInUse, kNoPartitionFree);
}

void f_06066E1E(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066E1E);
    take(ctx, frame.tm, 0x06066E1E, layer::kFilterInUse, kNoFilterFree);
}

void f_06066BE0(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066BE0);
    const Timing& tm = frame.tm;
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
    const DiscFrame frame(ctx, r_06066E50);
    const Timing& tm = frame.tm;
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
