// The decompressor of the firmware image's streams: a back-reference code
// whose control bits come from control bytes read between the data at the
// moment the next bit is needed. Unpacking into sound RAM charges its bus
// wait on the plain path.
#include "recompiled/arcade/firmware/boot/boot.h"

namespace p_firmware {

// One routine unpacks a single stream and returns the bytes written; the other runs it over a
// table and returns the sum. Control bits choose between a literal, a short copy and a long copy.
// The stream object holds the unspent control bits, while the read and write positions stay in r4
// and r5.
Routine r_00001760{module, 0x00001760, f_00001760, 72};
Routine r_000016A0{module, 0x000016A0, f_000016A0, 30};

namespace {
using namespace boot;
constexpr u32 kLiteralNs = 370, kCopiedNs = 2150;

struct Stream {
    SH2Context& ctx;
    const Timing& tm;
    bool charged;
    u32 control = 0, left = 0;

    u32 byte() {
        const u32 b = ld8(ctx.r[4]);
        ctx.r[4] += 1;
        return b;
    }
    // Bits leave lowest first: 0x05 yields 1, 0, 1 and then zeros.
    u32 bit() {
        if (left == 0) {
            control = byte();
            left = 8;
        }
        const u32 b = control & 1;
        control >>= 1;
        left -= 1;
        return b;
    }
    void wait(u32 ns) {
        if (charged && sound_ram(ctx.r[5])) board_bus::wait(ctx, ns);
    }
    // The distance is negative, wrapped in unsigned arithmetic. Copying must go byte by byte
    // because the source may run into bytes just written: a distance of -1 repeats the last byte n
    // times.
    void copy(u32 distance, u32 n) {
        for (u32 k = 0; k < n; k++) {
            wait(kCopiedNs);
            st8(ctx.r[5], ld8(ctx.r[5] + distance));
            ctx.r[5] += 1;
            if (k + 1 < n) branch_poll(ctx, tm);
        }
    }
};
} // namespace

void f_00001760(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001760);
    u32* r = ctx.r;
    Stream s{ctx, tm, bus_wait_charged(ctx, tm)};
    s.control = s.byte();
    s.left = 8;
    r[3] = r[5];
    for (;;) {
        branch_poll(ctx, tm);
        if (s.bit() != 0) {
            s.wait(kLiteralNs);
            st8(r[5], s.byte());
            r[5] += 1;
            continue;
        }
        if (s.bit() == 0) {
            const u32 a = s.bit(), b = s.bit();
            const u32 d = s.byte();
            // With bits 1 and 0 and a data byte of 0xFE, this copies 4 bytes from 2 back.
            s.copy(d - 256, 2 + 2 * a + b);
            continue;
        }
        const u32 lo = s.byte(), hi = s.byte();
        const u32 w = lo + 256 * hi;
        // A zero word ends the stream, so a distance of -8192 cannot be coded with its low three
        // bits clear.
        if (w == 0) break;
        const u32 distance = (w >> 3) - 8192;
        // Bytes 0xFB, 0xFF make 0xFFFB: distance 8191 - 8192 = -1 and length 3 + 2 = 5. Low bits
        // of zero take the length from one more byte, giving 1 to 256.
        const u32 n = (lo & 7) != 0 ? (lo & 7) + 2 : s.byte() + 1;
        s.copy(distance, n);
    }
    r[0] = r[5] - r[3];
    rts(ctx);
}

void f_000016A0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000016A0);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[13] = 0;
    // Entries are a source and a destination word; a zero source ends the table before its
    // destination is read.
    for (r[14] = r[4];; r[14] += 8) {
        r[12] = ld32(r[14]);
        if (r[12] == 0) break;
        r[4] = r[12];
        r[5] = ld32(r[14] + 4);
        r[13] += fw_call(ctx, tm, f_00001760, 0x16C2);
    }
    r[0] = r[13];
    r[4] = 0;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
