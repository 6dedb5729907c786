// The y offsets of an object's four part records: the first stays on the
// object, the other three stand r5 along y, never less than 0.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "runtime/core/frame.h"

namespace p_arcade_6 {

Routine r_060E4284{module, 0x060E4284, f_060E4284, 23};

namespace {
constexpr u32 kChildRecords = 0xBC, kRecordOffsetY = 64, kRecordBytes = 96, kRecords = 4;
} // namespace

void f_060E4284(SH2Context& ctx) {
    enter(ctx, r_060E4284);
    const u32 offset = i32(ctx.r[5]) < 0 ? 0 : ctx.r[5];
    const u32 first = ld32(ctx.r[4] + kChildRecords);
    st32(first + kRecordOffsetY, 0);
    for (u32 i = 1; i < kRecords; i++)
        st32(first + kRecordBytes * i + kRecordOffsetY, offset);
    ctx.r[5] = offset;
    ctx.r[4] = first;
    rts(ctx);
}

} // namespace p_arcade_6
