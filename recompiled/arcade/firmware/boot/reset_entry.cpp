// The reset entry and the start-up road of both CPUs: cache and bus set-up,
// the master's reset-cause check, the work-RAM fills and copies and the
// system vectors from the ROM's lists, and the slave's wait for the master's
// release. The entry runs through the cache-through view of the ROM and
// leaves it for the cached view with its two final jumps.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00000200{module, 0x00000200, f_00000200, 16};
Routine r_000040CE{module, 0x000040CE, f_000040CE, 22};
Routine r_00000D24{module, 0x00000D24, f_00000D24, 20};
Routine r_00000220{module, 0x00000220, f_00000220, 10};
Routine r_00000D00{module, 0x00000D00, f_00000D00, 8};
Routine r_00000D10{module, 0x00000D10, f_00000D10, 10};
Routine r_00000240{module, 0x00000240, f_00000240, 20};
Routine r_000031A0{module, 0x000031A0, f_000031A0, 14};

namespace {
using namespace boot;

constexpr u32 kUncached = 0x20000000;
constexpr u32 kCachedStep = 0xE0000000; // -0x20000000: the two final jumps' displacement
} // namespace

void f_00000200(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000200);
    u32* r = ctx.r;
    r[7] = 0;
    fw_call(ctx, tm, f_000040CE, kUncached + 0x206);
    r[1] = kBcr1;
    r[6] = kCachedStep;
    r[0] = ld32(kBcr1);
    r[7] += r[6];
    r[0] <<= 16;
    ctx.t = r[0] >> 31; // the delay slot's SHLL: T = bit 15 of BCR1
    r[0] <<= 1;
    fw_call(ctx, tm, f_00000D24, kUncached + 0x214);
    if (ctx.t != 0) {
        r[0] = 0;
        return jump_via(ctx, kUncached + 0x240 + r[6]);
    }
    st32(kScuRsel, 1);
    r[2] = 0;
    jump_via(ctx, kUncached + 0x220 + r[7]);
}

void f_000040CE(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000040CE);
    u32* r = ctx.r;
    // Called through either view of the ROM; its own calls return in the same view.
    const u32 view = ctx.pr & 0xE0000000;
    r[1] = kCcr;
    r[0] = 0;
    for (int k = 0; k < 4; k++)
        st8(kCcr, r[0]);
    r[5] = ctx.pr;
    const u32 ways[] = {0x00, 0x40, 0xFFFFFF80, 0xFFFFFFC0};
    for (u32 w = 0; w < 4; w++) {
        r[0] = ways[w];
        fw_call(ctx, tm, f_000040FA, view + 0x40E0 + 4 * w);
    }
    ctx.pr = r[5];
    r[0] = 1;
    for (int k = 0; k < 4; k++)
        st8(kCcr, r[0]);
    rts(ctx);
}

void f_00000D24(SH2Context& ctx) {
    entry(ctx, r_00000D24);
    ctx.gbr = kOnChipBase;
    st32(kBcr1, 0xA55A03F1);
    st32(kBcr2, 0xA55A00FC);
    st32(kWcr, 0xA55A5555);
    if (ctx.t != 0) {
        st32(kMcr, 0xA55A0070);
        return rts(ctx);
    }
    st32(kMcr, 0xA55A0078);
    st16(kSdramMode, 0);
    st32(kRtcsr, 0xA55A0008);
    st32(kRtcor, 0xA55A0036);
    rts(ctx);
}

void f_00000220(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000220);
    u32* r = ctx.r;
    r[1] = kSmpcOreg31;
    r[3] = kSmpcComreg;
    r[0] = lds8(kSmpcOreg31);
    r[7] = 0;
    if (r[0] != exts8(smpc::kIntbackDone) && r[0] != smpc::kSysres) {
        st8(kSmpcComreg, smpc::kSysres);
        return jump(ctx, f_00000234);
    }
    r[5] = 0;
    r[1] = smpc::kResdisa;
    r[4] = kSegaWord;
    r[0] = kFillRecords;
    st8(kSmpcComreg, r[1]); // the delay slot of the first fill's call
    fw_call(ctx, tm, f_00000D00, 0x23E + 0x10);
    fw_call(ctx, tm, f_00000D00, 0x252);
    ctx.t = r[5] == 0;
    fw_call(ctx, tm, f_00000D00, 0x258);
    r[0] = kZeroFillRecord;
    r[4] = 0;
    fw_call(ctx, tm, f_00000D00, 0x25E);
    r[0] = kCopyRecords;
    for (u32 k = 0; k < 4; k++)
        fw_call(ctx, tm, f_00000D10, 0x262 + 4 * k);
    r[6] = 0x31C4;
    r[1] = kSystemVectors;
    r[2] = kVectorOffsets;
    r[3] = kVectorValues;
    for (;;) {
        r[0] = lds16(r[2]);
        r[2] += 2;
        if (i32(r[0]) < 0) break;
        r[4] = ld32(r[3]);
        r[3] += 4;
        st32(r[1] + r[0], r[4]);
        branch_poll(ctx, tm);
    }
    r[15] = ld32(kFirstStack);
    r[3] = kCdWaitFlag;
    st32(kCdWaitFlag, r[7]);
    jump(ctx, f_000031C4);
}

void f_00000D00(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000D00);
    u32* r = ctx.r;
    r[6] = ld32(r[0]);
    r[0] += 4;
    r[3] = ld32(r[0]);
    r[0] += 4;
    for (;;) {
        st32(r[3], r[4]);
        r[6] -= 1;
        ctx.t = r[6] == 0;
        r[3] += 4;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_00000D10(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000D10);
    u32* r = ctx.r;
    r[6] = ld32(r[0]);
    r[3] = ld32(r[0] + 4);
    r[1] = ld32(r[0] + 8);
    r[0] += 12;
    for (;;) {
        r[4] = ld32(r[1]);
        r[1] += 4;
        r[6] -= 1;
        ctx.t = r[6] == 0;
        st32(r[3], r[4]);
        r[3] += 4;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_00000240(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000240);
    u32* r = ctx.r;
    r[1] = kSlaveReleaseWord;
    r[3] = 0x46000240; // the associative purge of the line that holds the word
    r[6] = kSlaveRelease;
    for (;;) {
        st32(r[3], r[0]);
        r[4] = ld32(r[1]);
        if (r[4] == r[6]) break;
        for (r[0] = 255; r[0] != 0;) {
            r[0] -= 1;
            if (r[0] != 0) branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    r[5] = 0x31A0;
    r[15] = ld32(kSlaveStackVector);
    if (r[15] == 0) r[15] = kDefaultSlaveStack;
    jump(ctx, f_000031A0);
}

void f_000031A0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000031A0);
    push(ctx, ctx.pr);
    fw_call(ctx, tm, f_00003170, 0x31A6);
    ctx.i = 0;
    ctx.r[3] = ld32(kSlaveEntryVector);
    ctx.pr = pop(ctx);
    jump_via(ctx, ctx.r[3]);
}

} // namespace p_firmware
