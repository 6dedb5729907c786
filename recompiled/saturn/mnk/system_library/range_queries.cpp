// Read-outs of a handle's file range part and of a file's directory entry,
// and the CD-side window a non-blocking read request opens.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

// File range part offsets.
constexpr u32 kId = 0, kFirstFrame = 4, kFileNumber = 14, kAttribute = 15, kSectorBytes = 16, kSectors = 20,
              kUnusedBytes = 24, kCdSideKind = 28, kCdState = 80, kRequested = 84, kDelivered = 88,
              kReadMode = 76;

// A read-out's two blocks: the destination's test, then the value's load and store.
void put_if_wanted(SH2Context& ctx, const Timing& tm, u32 to, u32 v) {
    block(ctx, tm, 5);
    if (to == 0) return;
    block(ctx, tm, 7);
    st32(to, v);
}

} // namespace

Routine r_06063A16{module, 0x06063A16, f_06063A16, 49};
Routine r_06063A78{module, 0x06063A78, f_06063A78, 36};
Routine r_06063AC0{module, 0x06063AC0, f_06063AC0, 42};
Routine r_06063B46{module, 0x06063B46, f_06063B46, 4};

void f_06063AC0(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063AC0);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    const u32 range = r[4], sp = r[15];
    put_if_wanted(ctx, tm, r[5], ld32(range + kId));
    put_if_wanted(ctx, tm, r[6], ld32(range + kFirstFrame));
    put_if_wanted(ctx, tm, r[7], ld32(range + kSectorBytes));
    put_if_wanted(ctx, tm, ld32(sp + 0), ld32(range + kSectors));
    put_if_wanted(ctx, tm, ld32(sp + 4), ld32(range + kSectorBytes) - ld32(range + kUnusedBytes));
    put_if_wanted(ctx, tm, ld32(sp + 8), ld8(range + kFileNumber));
    put_if_wanted(ctx, tm, ld32(sp + 12), ld8(range + kAttribute));
    block(ctx, tm, 3);
    rts(ctx);
}

void f_06063B46(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063B46);
    // One block: the step, the load and the return.
    block(ctx, frame.tm, 7);
    ctx.r[4] += sd::handle::kFileRecord;
    ctx.r[0] = ld32(ctx.r[4] + kReadMode);
    rts(ctx);
}

// An interleaved file answers the first frame of the unit that holds the
// sector; the offset is not checked against the file.
void f_06063A16(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063A16);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 sp = r[15], entry = sp + 4;
    st32(sp, r[5]);
    r[5] = entry;
    polled_call(ctx, tm, f_060626D8, 0x06063A26);
    block(ctx, tm, 4);
    if (i32(r[0]) >= 0) {
        block(ctx, tm, 7);
        const u32 unit = ld8(entry + 8);
        if (unit == 0) {
            block(ctx, tm, 9);
            r[0] = ld32(entry) + ld32(sp);
        } else {
            block(ctx, tm, 7);
            r[1] = ld32(sp);
            r[0] = unit;
            polled_call(ctx, tm, f_06057AD8, 0x06063A50);
            // The entry's frame, the interleave's sum and the multiply.
            block(ctx, tm, 14);
            r[0] = ld32(entry) + r[0] * (unit + ld8(entry + 9));
        }
    }
    block(ctx, tm, 7);
    r[15] += 16;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Of kind 0, the sectors the CD layer already holds count as delivered.
void f_06063A78(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063A78);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if (ld32(r[14] + kCdSideKind) == 0) {
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_06065FA2, 0x06063A8C);
    } else {
        block(ctx, tm, 9);
        st32(r[14] + kRequested, r[5]);
        st32(r[14] + kDelivered, 0);
    }
    block(ctx, tm, 13);
    r[0] = kCdState;
    st32(r[14] + r[0], 0);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
