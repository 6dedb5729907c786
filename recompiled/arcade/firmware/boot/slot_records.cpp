// The selected slot's record in the EEPROM image: its eight data bytes
// stored and loaded. The slot number is not checked; the callers select one
// first.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00004D90{module, 0x00004D90, f_00004D90, 24};
Routine r_00004DC0{module, 0x00004DC0, f_00004DC0, 24};

namespace {
using namespace boot;
constexpr u32 kRecordBytes = 8, kRecordData = 2;

// The record's first data byte: ten times the signed slot number, taken to
// its low byte as a signed offset.
void record_address(SH2Context& ctx) {
    u32* r = ctx.r;
    r[6] = lds8(kTailSelector);
    r[3] = r[6];
    r[6] <<= 1;
    r[3] <<= 2;
    ctx.t = r[3] >> 31;
    r[3] <<= 1;
    r[6] = exts8(r[6] + r[3]);
    r[2] = kSlotEntries;
    r[6] += r[2] + kRecordData;
    r[5] = kRecordBytes;
}

// Two bytes a pass from `from` to `to` (registers), r3 the second store's
// address.
void copy_pairs(SH2Context& ctx, const Timing& tm, int from, int to) {
    u32* r = ctx.r;
    for (;;) {
        r[1] = lds8(r[from]++);
        r[5] -= 2;
        st8(r[to]++, r[1]);
        r[1] = lds8(r[from]++);
        r[3] = r[to]++;
        ctx.t = r[5] == 0;
        st8(r[3], r[1]);
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}
} // namespace

void f_00004D90(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004D90);
    record_address(ctx);
    copy_pairs(ctx, tm, 4, 6);
}

void f_00004DC0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004DC0);
    record_address(ctx);
    copy_pairs(ctx, tm, 6, 4);
}

} // namespace p_firmware
