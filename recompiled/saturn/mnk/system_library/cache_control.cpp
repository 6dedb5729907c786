// The CPU cache: initialisation, a purge of everything and a purge of the
// lines over a block that SCU DMA has written behind the cache's back.
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

using namespace syslib;

// One read-modify-write of the cache control register.
void update_control(u32 keep, u32 set) {
    st8(cache::kControl, (ld8(cache::kControl) & keep) | set);
}

// While the game loads, a DMA-end interrupt may come in between any two of the
// range purge's stores.
void check_point(SH2Context& ctx) {
    if (ctx.cpu == 0 && ostrel_timing::combat_active == 1 && p_mnk::saturn_load_timing == 1 &&
        ld16(kModeWord) == kLoadScreenMode)
        saturn_check_load_dma(ctx);
}

// The issue units of a pass of each loop; the branch back polls nothing in load
// timing, so each pass charges its own. A way: its control update and the
// count; an address-array entry: the store, the step and the branch back; the
// settling delay: a decrement and the branch; a purged line: the store, the
// compare, the step and the branch back.
constexpr u32 kWayUnits = 12, kEntryUnits = 7, kDelayUnits = 3, kLineUnits = 9;

} // namespace

Routine r_06064BFC{module, 0x06064BFC, f_06064BFC, 47};
Routine r_06064C5A{module, 0x06064C5A, f_06064C5A, 20};
Routine r_06064C82{module, 0x06064C82, f_06064C82, 16};

// The way bits stay at the last way cleared.
void f_06064BFC(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064BFC);
    const Timing& tm = frame.tm;
    update_control(0xFE, 0);
    for (u32 way : {0x00u, 0x40u, 0x80u, 0xC0u}) {
        block(ctx, tm, kWayUnits);
        update_control(0x3F, way);
        for (u32 k = 0; k < cache::kArrayEntries; k++) {
            block(ctx, tm, kEntryUnits);
            st32(cache::kAddressArray + cache::kLineSize * k, 0);
            if (k + 1 < cache::kArrayEntries) branch_poll(ctx, tm);
        }
        if (way != 0xC0) branch_poll(ctx, tm);
    }
    update_control(0xFF & ~cache::kTwoWay, ctx.r[4] & 0xFF);
    update_control(0xFF & ~cache::kNoInstructionFill, 0);
    update_control(0xFF & ~cache::kNoDataFill, 0);
    update_control(0xFF & ~cache::kEnable, cache::kEnable);
    rts(ctx);
}

void f_06064C5A(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064C5A);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The frame, the three control updates and the delay's count; the delay's
    // eight decrements and tests, the last falling through; the return with
    // the frame's release.
    block_at(ctx, tm, 0x06064C5A, 0x06064C78);
    r[15] -= 4;
    update_control(0xFE, 0);
    st8(r[15], (ld8(cache::kControl) & 0xEF) | cache::kPurge);
    st8(cache::kControl, ld8(r[15]));
    update_control(0xFE, cache::kEnable);
    for (u32 n = 8;;) {
        block(ctx, tm, kDelayUnits);
        if (--n == 0) break;
        branch_poll(ctx, tm);
    }
    block_at(ctx, tm, 0x06064C7E, 0x06064C80);
    r[15] += 4;
    rts(ctx);
}

// From the line that holds the first byte to the one that holds the last, and
// always the first line, even for an empty block.
void f_06064C82(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064C82);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    check_point(ctx);
    const u32 start = (r[4] & 0x1FFFFFFF) | cache::kPurgeArea;
    check_point(ctx);
    const u32 end = start + r[5] - cache::kLineSize;
    check_point(ctx);
    u32 p = start & ~(cache::kLineSize - 1);
    for (;;) {
        block(ctx, tm, kLineUnits);
        check_point(ctx);
        st32(p, 0);
        check_point(ctx);
        if (p >= end) break;
        check_point(ctx);
        p += cache::kLineSize;
        branch_poll(ctx, tm);
    }
    check_point(ctx);
    rts(ctx);
    check_point(ctx);
}

} // namespace p_mnk
