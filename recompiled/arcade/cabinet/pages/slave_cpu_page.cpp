// The slave CPU test page: the slave is started with a routine that counts
// once in a shared long, the page waits up to 60 frames for the count, shows
// whether it came, waits for a switch and switches the slave off again.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_060224E4{module, 0x060224E4, f_060224E4, 232};
Routine r_060226B4{module, 0x060226B4, f_060226B4, 22};

namespace {
constexpr u32 kSlaveOn = 0x02, kSlaveOff = 0x03;
constexpr u32 kSlaveVector = 0x94, kSlaveStart = 0x060226B4;
constexpr u32 kSlaveTitle = 0x06032940, kSlaveLabel = 0x06032950;
constexpr u32 kSlaveAnswered = 0x06032960, kSlaveSilent = 0x06032968;
constexpr u32 kSlaveWaitFrames = 60;
} // namespace

// Frame: +0 the frames left, +4 the switch word's address, +8 waiting.
void f_060224E4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060224E4);
    u32* r = ctx.r;
    open_frame(ctx, 0);
    r[14] = 1;
    r[13] = 0;
    r[15] -= 12;
    r[8] = kCursorColumn;
    r[10] = kCursorRow;
    r[11] = kit::kFieldWait;
    r[12] = 0x20100063;
    st32(r[15] + 4, kSwitchWord);
    r[9] = 0;
    polled_call(ctx, tm, f_06017F2A, 0x06022506);
    polled_call(ctx, tm, f_06013A34, 0x0602250C);
    display_on();
    clear_text_rows(ctx, tm);
    set_cursor(15, 1);
    kit_print(ctx, tm, 0x7000, kSlaveTitle, 0x06022552);
    set_cursor(10, 10);
    kit_print(ctx, tm, 0x7000, kSlaveLabel, 0x06022564);
    held_call(ctx, tm, r[11], kit::kFieldWait, f_0601547E, 0x06022568);
    st32(kSlaveWorkWord, r[13]);
    st32(kSlaveCounter, r[13]);
    kit_service(ctx, tm, kSystemVectorService, kSlaveVector, kSlaveStart, 0x0602257E);
    smpc_command(ctx, tm, kSlaveOn);
    st32(r[15] + 8, r[14]);
    st32(r[15], kSlaveWaitFrames);
    while (i32(ld32(r[15])) > 0 && ld32(r[15] + 8) == 1) {
        branch_poll(ctx, tm);
        if (ld32(kSlaveCounter | kCacheThrough) == 1) {
            r[9] = 1;
            st32(r[15] + 8, r[13]);
        }
        held_call(ctx, tm, r[11], kit::kFieldWait, f_0601547E, 0x060225D2);
        st32(r[15], ld32(r[15]) - 1);
    }
    set_cursor(30, 10);
    if (r[9] == 1)
        kit_print(ctx, tm, 0x1000, kSlaveAnswered, 0x0602260A);
    else
        kit_print(ctx, tm, 0x2000, kSlaveSilent, 0x06022616);
    polled_call(ctx, tm, f_060183D8, 0x0602261C);
    bool leave;
    do {
        branch_poll(ctx, tm);
        leave = (ld16(ld32(r[15] + 4)) & kSelectBits) != 0;
        held_call(ctx, tm, r[11], kit::kFieldWait, f_0601547E, 0x06022632);
    } while (!leave);
    smpc_command(ctx, tm, kSlaveOff);
    close_frame(ctx, 12);
    rts(ctx);
}

// Runs on the slave: interrupts masked for good, the counter's cache line
// purged, one count, then an endless loop until the slave is switched off.
void f_060226B4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060226B4);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    sh2_set_sr(ctx, sh2_sr(ctx) | 0xF0);
    r[4] = kSlaveCounter;
    r[5] = 16;
    polled_call(ctx, tm, f_06024D78, 0x060226C6);
    st32(kSlaveCounter, ld32(kSlaveCounter) + 1);
    for (;;)
        branch_poll(ctx, tm);
}

} // namespace p_cabinet
