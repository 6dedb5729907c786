// A closed handle given back: off the request list, its record freed, then
// its filter and buffer partition back to the CD layer, whose answer for the
// partition is the release's. The transfer was stopped before this.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

constexpr u32 kCdRange = 0x28;              // the handle's CD-layer range record
constexpr u32 kFilter = 4, kPartition = 12; // in it

} // namespace

Routine r_06063B14{module, 0x06063B14, f_06063B14, 25};

// The CD layer's release of the range record runs here as the jump lands on
// it, ending in its own jump to the partition's release.
void f_06063B14(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06063B14);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: the handle's test; the saves and the range's
    // address; the pool's release call; the restores; in the CD layer's body
    // its saves and the filter's release, then the partition's tail jump.
    block(ctx, tm, 3);
    if (r[4] == 0) {
        block(ctx, tm, 2);
        return rts(ctx);
    }
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    st32(r[15], r[14] + kCdRange);
    polled_call(ctx, tm, f_06063664, 0x06063B28);
    block(ctx, tm, 3);
    r[4] = r[14];
    polled_call(ctx, tm, f_0606350A, 0x06063B30);
    block(ctx, tm, 16);
    r[4] = ld32(r[15]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);

    block(ctx, tm, 11);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[4] = ld32(r[14] + kFilter);
    polled_call(ctx, tm, f_06066EAA, 0x06066768);
    block(ctx, tm, 14);
    r[4] = ld32(r[14] + kPartition);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_06066E50);
}

} // namespace p_mnk
