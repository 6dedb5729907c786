// Backup device choice: which backup-memory device has room for a save of r4
// bytes, asked of the BIOS backup library's Stat service. The free size must
// reach the data size plus a 64-byte margin.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06007714{module, 0x06007714, f_06007714, 120};

namespace {
inline u32 record_of(u32 device) {
    return kBupStatus + u32(i32(i8(u8(device))) * i32(kBupStatusSize));
}

// Stat(device, size, record) through the library's function table, which is
// looked up afresh for every call.
void stat(SH2Context& ctx, const Timing& tm, u32 device, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    r[4] = device;
    r[5] = r[14];
    r[6] = record_of(device);
    r[3] = ld32(ld32(kBupTableCell) + bup_slot::kStat);
    polled_via(ctx, tm, r[3], ret);
}
} // namespace

void f_06007714(SH2Context& ctx) {
    enter(ctx, r_06007714);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // r8-r14 and PR, then the needed size (+4) and the devices with room (+0).
    block(ctx, tm, 30);
    for (u32 n = 14; n >= 8; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    st32(r[15] + 4, r[4] + 64);
    st32(r[15], 0);
    r[12] = kBupChosenDevice;
    r[0] = ld32(kBupDeviceCount);

    u32 result;
    if (r[0] == 0 || r[0] == 1) {
        block(ctx, tm, 4);
        st32(r[12], 0);
        stat(ctx, tm, 0, 0x0600775C);
        block(ctx, tm, 12);
        r[13] = ld32(r[12]);
        r[1] = ld32(record_of(r[13]) + kStatusFreeSize);
        result = r[1] >= ld32(r[15] + 4) ? ld32(r[12]) : 0xFFFFFFFF;
    } else if (r[0] == 2) {
        for (r[13] = 0; r[13] < 2; r[13]++) {
            stat(ctx, tm, r[13], 0x06007796);
            block(ctx, tm, 6);
            r[11] = record_of(r[13]);
            if (r[0] != 0) {
                block(ctx, tm, 4);
                st32(r[11] + kStatusFreeBlocks, 0);
            } else {
                block(ctx, tm, 9);
                r[1] = ld32(r[11] + kStatusFreeSize);
                if (r[1] >= ld32(r[15] + 4)) {
                    block(ctx, tm, 9);
                    st32(r[12], r[13]);
                    st32(r[15], ld32(r[15]) + 1);
                }
            }
            block(ctx, tm, 4);
            if (r[13] == 0) branch_poll(ctx, tm);
        }
        block(ctx, tm, 8);
        r[1] = ld32(r[15]);
        result = r[1] == 0 ? 0xFFFFFFFF : r[1] == 1 ? ld32(r[12]) : 2;
    } else {
        block(ctx, tm, 2);
        result = 0xFFFFFFFF;
    }

    block(ctx, tm, 38);
    r[0] = result;
    r[15] += 8;
    ctx.pr = pop(ctx);
    for (u32 n = 8; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
