// A handle's data handed block by block to a routine of the game instead of
// copied into memory: the switch into that mode, the query of where the
// current block comes from, and the routine that takes nothing.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

constexpr u32 kAnySize = 0xFFFFF;
constexpr u32 kSectorBytes = 0x800;
constexpr u32 kCallerMode = 4;
constexpr u32 kCurrentBlock = 0x78; // handle: the transfer block record being served
constexpr u32 kCdSideKind = 0x28;

} // namespace

Routine r_060631CE{module, 0x060631CE, f_060631CE, 39};
Routine r_0606321C{module, 0x0606321C, f_0606321C, 33};
Routine r_060633B8{module, 0x060633B8, f_060633B8, 2};

// No report on success, and the file's attribute is not looked at.
void f_060631CE(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060631CE);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: the handle's test; the report's tail jump; the
    // saves and the first call's arguments; the second's; the tail jump's.
    block(ctx, tm, 3);
    if (r[4] == 0) {
        block(ctx, tm, 4);
        r[4] = sd::kNullHandle;
        return jump(ctx, f_0606359C);
    }
    block(ctx, tm, 20);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[4] = r[14] + sd::handle::kTransfer;
    r[5] = 0;
    r[6] = kAnySize;
    r[7] = kSectorBytes;
    polled_call(ctx, tm, f_06065E10, 0x060631F0);
    block(ctx, tm, 6);
    r[4] = r[14] + sd::handle::kTransfer;
    r[5] = kCallerMode;
    polled_call(ctx, tm, f_060655C2, 0x060631FA);
    block(ctx, tm, 17);
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[14];
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_06065E1C);
}

// A null handle answers address 0 and leaves r5's long alone.
void f_0606321C(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606321C);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: the saves and the handle's test; the report's
    // call and the zero; the kind's test; the refresh's call; the block
    // record's read-out; the restores and the return.
    block(ctx, tm, 15);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (r[14] == 0) {
        block(ctx, tm, 4);
        r[4] = sd::kNullHandle;
        polled_call(ctx, tm, f_0606359C, 0x06063234);
        block(ctx, tm, 2);
        r[0] = 0;
    } else {
        block(ctx, tm, 6);
        if (ld32(r[14] + kCdSideKind) == 0) {
            block(ctx, tm, 8);
            r[4] = ld32(r[14] + kCurrentBlock);
            r[5] = r[14] + kCdSideKind;
            polled_call(ctx, tm, f_06066AA0, 0x0606324A);
        }
        ::block(ctx, tm, 12);
        const u32 block = ld32(r[14] + kCurrentBlock);
        st32(r[13], ld32(block + 4));
        r[0] = ld32(block);
    }
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060633B8(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060633B8);
    // One block: the return and the zero in its slot.
    block(ctx, frame.tm, 3);
    ctx.r[0] = 0;
    rts(ctx);
}

} // namespace p_mnk
