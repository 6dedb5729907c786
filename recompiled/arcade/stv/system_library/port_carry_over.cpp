// The carry-over of one port of an unfinished collection: what did not arrive
// is taken from the previous read's buffers, and rows that they lack too
// become marker rows, so the game always gets a whole set.
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv {

Routine r_0605E956{module, 0x0605E956, f_0605E956, 283};

namespace {
using namespace syslib;

// port_completion_record fields.
constexpr u32 kDestRows = 0, kSourceRows = 4, kDestHeader = 8, kSourceHeader = 12, kFreshRows = 16,
              kFreshHeaders = 20;

// The row count after a written row; true once it has reached the capacity.
bool count_row() {
    const u32 count = ld32(periph::kRecordCount) + 1;
    st32(periph::kRecordCount, count);
    return i32(count) >= i32(ld16(periph::kRecordLimit));
}
} // namespace

void f_0605E956(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605E956);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.macl);
    r[15] -= 12;
    const u32 rec = r[4];
    const auto leave = [&](u32 result) {
        r[0] = result;
        r[15] += 12;
        ctx.macl = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };

    const u32 dest_header = ld32(rec + kDestHeader), source_header = ld32(rec + kSourceHeader);
    const u32 fresh_headers = ld32(rec + kFreshHeaders);
    if (i32(fresh_headers) > 0) {
        st32(rec + kFreshHeaders, fresh_headers - 1);
    } else {
        st8(dest_header, ld8(source_header));
        st8(dest_header + 1, ld8(source_header + 1));
    }

    const i32 d = i32(ld8(dest_header + 1)), s = i32(ld8(source_header + 1));
    const i32 f = i32(ld32(rec + kFreshRows));
    // Rows f..copy_end-1 are copied, copy_end..d-1 become markers.
    i32 copy_end = f, marker_end = f;
    if (d <= f) {
        st32(rec + kFreshRows, u32(f - d));
    } else {
        st32(rec + kFreshRows, 0);
        copy_end = s <= f ? f : (s < d ? s : d);
        marker_end = d;
    }

    const u32 stride = ld8(periph::kRecordDataSize) + 2;
    const u32 dest_rows = ld32(rec + kDestRows), source_rows = ld32(rec + kSourceRows);
    bool again = false;
    for (i32 i = f; i < copy_end; i++, again = true) {
        if (again) branch_poll(ctx, tm);
        const u32 to = dest_rows + u32(i) * stride, from = source_rows + u32(i) * stride;
        st8(to, ld8(from));
        st8(to + 1, ld8(from + 1));
        for (u32 k = 0; k < ld8(periph::kRecordDataSize); k++)
            st8(to + 2 + k, ld8(from + 2 + k));
        if (count_row()) return leave(0);
    }
    for (i32 i = copy_end; i < marker_end; i++, again = true) {
        if (again) branch_poll(ctx, tm);
        const u32 to = dest_rows + u32(i) * stride;
        st8(to, 0xF0);
        st8(to + 1, 0x0F);
        if (count_row()) return leave(0);
    }

    st32(rec + kDestRows, ld32(rec + kDestRows) + (ld8(periph::kRecordDataSize) + 2) * ld8(dest_header + 1));
    st32(rec + kSourceRows,
         ld32(rec + kSourceRows) + (ld8(periph::kRecordDataSize) + 2) * ld8(source_header + 1));
    st32(rec + kDestHeader, dest_header + 2);
    st32(rec + kSourceHeader, source_header + 2);
    leave(1);
}

} // namespace p_stv
