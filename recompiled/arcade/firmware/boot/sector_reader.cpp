// The sector reader: sector data that the CD block holds in buffer
// partition 0 moved into SH-2 memory in batches through the data transfer
// register, until the count is reached or the drive has stopped reading.
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

// Reads sector data in a loop until the requested length has arrived. Each pass polls the drive
// status, asks how many sectors partition 0 holds, and hands a batch to f_00002396, which requests
// the sectors, drains the data port and ends the transfer. When nothing is buffered, f_0000234A
// decides from the status whether more can come. The result is the number of bytes moved or a
// negative code.
Routine r_00002292{module, 0x00002292, f_00002292, 92};
Routine r_0000234A{module, 0x0000234A, f_0000234A, 38};
Routine r_00002396{module, 0x00002396, f_00002396, 83};
Routine r_00004FA8{module, 0x00004FA8, f_00004FA8, 36};
Routine r_000052F0{module, 0x000052F0, f_000052F0, 38};

namespace {
using namespace boot;
constexpr u32 kLongsPerSector = 512;
// Counts empty passes in a row; a pass that finds sectors sets the count back to 0.
constexpr u32 kIdlePasses = 3000;
constexpr u32 kPaused = 1, kStandby = 2, kError = 9;
} // namespace

void f_00002292(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002292);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 8, 10);
    const u32 frame = f.base; // +0 the status code, +4 the sector count
    r[10] = r[4];
    r[11] = r[6];
    // The length in bytes becomes longs, rounded up: 2049 bytes need 513 longs. From here r12 is
    // the longs left, r13 the longs moved and r11 the write address.
    r[12] = (r[5] + 3) >> 2;
    r[13] = 0;
    r[14] = 0;
    while (i32(r[12]) > 0) {
        // The status is taken before the sector count. A sector that arrives between the two calls
        // then still shows in the count, and the stop test below is not reached too early.
        r[4] = 0;
        r[5] = frame;
        const u32 poll = fw_call(ctx, tm, f_00002966, 0x22B6);
        if (poll != 0) return f.done(poll);
        r[4] = 0;
        r[5] = frame + 4;
        if (fw_call(ctx, tm, f_00004FA8, 0x22C2) != 0) return f.done(u32(-60));
        const u32 sectors = ld32(frame + 4);
        if (sectors == 0) {
            r[4] = ld32(frame);
            r[5] = r[10];
            // The drive has stopped with nothing buffered, so the result may be less than the
            // length asked for.
            if (fw_call(ctx, tm, f_0000234A, 0x22D4) == 1) return f.done(r[13] * 4);
            // The counter is tested before it is raised, so the error comes on the 3002nd empty
            // pass in a row.
            if (i32(r[14]) > i32(kIdlePasses)) return f.done(u32(-61));
            r[14]++;
            continue;
        }
        r[14] = 0;
        u32 batch = sectors * kLongsPerSector;
        // The last batch is cut to what is still wanted: 3 sectors hold 1536 longs, but with 513
        // left only 513 are read. The sector count passed on stays 3.
        if (i32(batch) >= i32(r[12])) batch = r[12];
        r[4] = sectors;
        r[5] = batch;
        r[6] = r[11];
        const u32 moved = fw_call(ctx, tm, f_00002396, 0x2302);
        if (moved != 0) return f.done(moved);
        r[11] += batch * 4;
        r[13] += batch;
        r[12] -= batch;
    }
    f.done(r[13] * 4);
}

void f_00002396(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002396);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 8, 12);
    const u32 frame = f.base;
    r[12] = r[4];
    r[13] = r[5];
    r[14] = r[6];
    // Only a refused command is sent again, up to the limit; another nonzero answer ends at once
    // with -65.
    for (u32 refusals = 0;;) {
        r[4] = 0;
        r[5] = 0;
        r[6] = r[12];
        const u32 answer = fw_call(ctx, tm, f_000052F0, 0x23AE);
        if (answer == 0) break;
        if (answer != cd::kRefused) return f.done(u32(-65));
        if (i32(refusals) > i32(cd::kRefusals)) return f.done(u32(-66));
        refusals++;
    }
    r[4] = 0;
    if (fw_call(ctx, tm, f_0000596C, 0x23D0) != 0) return f.done(u32(-67));
    const u32 port = fw_call(ctx, tm, f_00005C20, 0x23DA);
    for (i32 k = 0; k < i32(r[13]); k++) {
        // The port address stays the same while the target advances, because each read of the
        // register delivers the next long.
        st32(r[14], ld32(port));
        r[14] += 4;
        if (k + 1 < i32(r[13])) branch_poll(ctx, tm);
    }
    r[4] = frame;
    // The transfer must be closed after the data is drained, and a failure here gives -68 although
    // the longs are already in memory.
    if (fw_call(ctx, tm, f_000059CC, 0x2400) != 0) return f.done(u32(-68));
    f.done(0);
}

// Answers 1 when the drive is finished. Paused and standby count only if the low 16 bits from
// f_00005C26 share a bit with the caller's mask in r5; the error status counts without that test,
// and other states give 0.
void f_0000234A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000234A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, r[14]);
    r[14] = r[5];
    u32 over = 0;
    if (r[4] == kPaused || r[4] == kStandby)
        over = (fw_call(ctx, tm, f_00005C26, 0x2366) & 0xFFFF & r[14]) != 0 ? 1 : 0;
    else if (r[4] == kError)
        over = 1;
    r[0] = over;
    r[14] = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The two command builders: the record from the library's template, then
// their own fields.
void f_000052F0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000052F0);
    u32* r = ctx.r;
    cd::open(ctx, 8, 12);
    const u32 record = r[15];
    r[12] = r[4];
    r[13] = r[5];
    r[14] = r[6];
    r[4] = record;
    // The template fill comes first, since it would overwrite the fields stored below.
    fw_call(ctx, tm, f_000064E8, 0x5300);
    st8(record + 0, 0x63);
    st16(record + 2, r[13]);
    st8(record + 4, r[12]);
    st16(record + 6, r[14]);
    r[4] = cd::kEhst;
    r[5] = record;
    fw_call(ctx, tm, f_000064FE, 0x531C);
    cd::leave(ctx, 8, 12);
}

void f_00004FA8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004FA8);
    u32* r = ctx.r;
    cd::open(ctx, 16, 13);
    const u32 record = r[15], answer = r[15] + 8;
    r[13] = r[4];
    r[14] = r[5];
    r[4] = record;
    fw_call(ctx, tm, f_000064E8, 0x4FB6);
    st8(record + 0, 0x51);
    st8(record + 4, r[13]);
    r[4] = 0;
    r[5] = record;
    r[6] = answer;
    const u32 issue = fw_call(ctx, tm, f_000064FA, 0x4FCA);
    // The count is the last halfword of the 8-byte answer, widened to a long. It is stored
    // whatever the issue result was, so the caller tests r0 before using it.
    st32(r[14], ld16(answer + 6));
    r[0] = issue;
    cd::leave(ctx, 16, 13);
}

} // namespace p_firmware
