// The play statistics of the current slot: timers started and stopped by
// code and folded into the totals, the six-figure readout with its average,
// the reset to the defaults with an immediate seal, and a duration split
// into days, hours, minutes and seconds.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Start codes store a tick count in work RAM; stop codes subtract it from the present one and
// update the slot's block. That block is reached through a service called by address, wrapped with
// the tick and division calls in one helper. The readout and the reset find the same block through
// the slot selector. The duration split uses only the helper's division.
Routine r_000036A0{module, 0x000036A0, f_000036A0, 70};
Routine r_00003842{module, 0x00003842, f_00003842, 150};
Routine r_000039D4{module, 0x000039D4, f_000039D4, 100};
Routine r_00003A9C{module, 0x00003A9C, f_00003A9C, 60};

namespace {
using namespace boot;

constexpr u32 kRunStartTicks = 0x06000840, kPlayStartTicks = 0x06000830;
constexpr u32 kTickCountService = 0x06000640, kBackupCommitService = 0x06000648;
constexpr u32 kRunningTotal = 0x20183D54;
constexpr u32 kBlockCopy2 = 0x20183E80;
namespace block {
constexpr u32 kStarts = 4, kSecondStarts = 12, kLongest = 20, kShortest = 28, kTotal = 36, kRunning = 44;
} // namespace block

// The helpers load r0, r1 and r4 to r6 for their calls, so values needed later are kept in higher
// registers or locals.
struct Stats {
    SH2Context& ctx;
    const Timing& tm;

    // Blocks lie 0x40 bytes apart: selector 3 gives an offset of 0xC0.
    u32 slot_block() const { return kSlotBlocks + 0x40 * ld8(kTailSelector); }
    u32 now(u32 ret) const { return fw_call_at(ctx, tm, ld32(kTickCountService), ret); }
    u32 read(u32 address, u32 ret) const {
        ctx.r[4] = 1;
        ctx.r[5] = address;
        return fw_call_at(ctx, tm, ld32(kServiceOddLane), ret);
    }
    void write(u32 address, u32 value, u32 ret) const {
        ctx.r[4] = 3;
        ctx.r[5] = address;
        ctx.r[6] = value;
        fw_call_at(ctx, tm, ld32(kServiceOddLane), ret);
    }
    // The sum goes through the held add, so a full total stays at 0xFFFFFFFF instead of wrapping
    // to a small one.
    void add(u32 address, u32 d, u32 ret) const {
        ctx.r[4] = read(address, ret);
        ctx.r[5] = d;
        write(address, fw_call(ctx, tm, f_00000ECC, ret + 4), ret + 8);
    }
    u32 divide(u32 dividend, u32 divisor, SH2Fn fn, u32 ret) const {
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        return fw_call(ctx, tm, fn, ret);
    }
};
} // namespace

void f_00003842(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003842);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const Stats s{ctx, tm};
    r[14] = s.slot_block();
    // The upper part is the action and the low four bits the timer: 0x12 starts play timer 2 and
    // 0x22 stops it. Codes 0x00 and 0x01 start and stop the run timer. Unmatched codes change no
    // statistics but still reach the commit.
    r[13] = r[4] >> 4;
    r[12] = r[4] & 15;
    if (r[13] == 0 && r[12] == 0) {
        st32(kRunStartTicks, s.now(0x3870));
    } else if (r[13] == 0 && r[12] == 1) {
        // Unsigned subtraction survives a wrap: from 0xFFFFFFF0 to 0x10 is 0x20 ticks. The start
        // is not cleared, so a repeated stop would count the same stretch again.
        r[11] = s.now(0x3880) - ld32(kRunStartTicks);
        s.add(kRunningTotal, r[11], 0x3890);
        s.add(r[14] + block::kRunning, r[11], 0x38B0);
    } else if (r[13] == 1) {
        st32(kPlayStartTicks + 4 * r[12], s.now(0x38D0));
    } else if (r[13] == 2) {
        r[11] = s.now(0x38E0) - ld32(kPlayStartTicks + 4 * r[12]);
        s.add(r[14] + block::kTotal, r[11], 0x38F0);
        if (s.read(r[14] + block::kLongest, 0x3910) < r[11]) s.write(r[14] + block::kLongest, r[11], 0x391C);
        const u32 shortest = s.read(r[14] + block::kShortest, 0x3928);
        // A stored 0 means no shortest play yet; without that test no duration could ever replace
        // it.
        if (shortest == 0 || shortest > r[11]) s.write(r[14] + block::kShortest, r[11], 0x3934);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    // The commit service is entered by a jump after the registers are restored, so it returns to
    // this routine's caller.
    jump_via(ctx, ld32(kBackupCommitService));
}

void f_000039D4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000039D4);
    u32* r = ctx.r;
    push(ctx, r[8]);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    const Stats s{ctx, tm};
    r[14] = r[4];
    r[13] = s.slot_block();
    // This order fixes the first four output words; the first is also the divisor for the average
    // below.
    const u32 fields[4] = {block::kStarts, block::kSecondStarts, block::kLongest, block::kShortest};
    for (u32 k = 0; k < 4; k++)
        st32(r[14] + 4 * k, s.read(r[13] + fields[k], 0x39F0 + 8 * k));
    const u32 total = s.read(r[13] + block::kTotal, 0x3A20);
    // A total of 7200 over 4 starts gives 1800. With no starts the division returns 0 but sets the
    // library's error word.
    st32(r[14] + 16, s.divide(total, ld32(r[14]), f_00002AF4, 0x3A2C));
    r[0] = s.read(r[13] + block::kRunning, 0x3A3C);
    st32(r[14] + 20, r[0]);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    r[8] = pop(ctx);
    rts(ctx);
}

void f_00003A9C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003A9C);
    u32* r = ctx.r;
    push(ctx, r[8]);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const Stats s{ctx, tm};
    r[4] = ld8(kTailSelector);
    r[5] = s.slot_block();
    fw_call(ctx, tm, f_00004908, 0x3AAE);
    // The checksum skips the block's first 4 bytes, where it is itself stored, and covers the
    // remaining 0x17C. It must follow the reset above, whose new values it has to include.
    r[4] = kBookkeepingBlock + 4;
    r[5] = 0x17C;
    r[6] = fw_call_at(ctx, tm, ld32(kBackupChecksumService), 0x3ABA) & 0xFFFF;
    r[4] = 2;
    r[5] = kBookkeepingBlock;
    fw_call_at(ctx, tm, ld32(kServiceOddLane), 0x3AC6);
    r[4] = kBlockCopy2;
    r[5] = kBookkeepingBlock;
    // 96 longs are 0x180 bytes, the 4 leading bytes plus 0x17C. Copying after the seal gives the
    // second copy the same checksum.
    r[6] = 96;
    fw_call(ctx, tm, f_00003690, 0x3AD2);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    r[8] = pop(ctx);
    rts(ctx);
}

void f_000036A0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000036A0);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const Stats s{ctx, tm};
    r[14] = r[4];
    // The duration comes in r5 as sixtieths of a second, and the fraction is dropped.
    const u32 seconds = s.divide(r[5], 60, f_00002A40, 0x36B2);
    const u32 minutes = s.divide(seconds, 60, f_00002A40, 0x36BC);
    const u32 sec = seconds - 60 * minutes;
    const u32 hours = s.divide(minutes, 60, f_00002A40, 0x36CC);
    const u32 min = minutes - 60 * hours;
    // A zero r4 keeps whole hours in the upper half; otherwise days take the top byte. For 90061
    // seconds the results are 0x00190101, 25 hours, and 0x01010101. A day count above 255 loses
    // its upper bits.
    if (r[14] == 0) {
        r[0] = hours << 16 | min << 8 | sec;
    } else {
        const u32 days = s.divide(hours, 24, f_00002A40, 0x36EC);
        r[0] = days << 24 | (hours - 24 * days) << 16 | min << 8 | sec;
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
