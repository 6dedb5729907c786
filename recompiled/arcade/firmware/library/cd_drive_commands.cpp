// The CD block's drive and status commands 0x00-0x06, the wait for data
// ready and the counted read of the data port that ends its transfer.
#include "recompiled/arcade/firmware/library/cd_library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

Routine r_00005674{module, 0x00005674, f_00005674, 30};
Routine r_000057A4{module, 0x000057A4, f_000057A4, 40};
Routine r_000057F4{module, 0x000057F4, f_000057F4, 44};
Routine r_0000584C{module, 0x0000584C, f_0000584C, 34};
Routine r_000058A0{module, 0x000058A0, f_000058A0, 77};
Routine r_0000594C{module, 0x0000594C, f_0000594C, 16};
Routine r_0000596C{module, 0x0000596C, f_0000596C, 37};
Routine r_000059CC{module, 0x000059CC, f_000059CC, 38};
Routine r_00005C90{module, 0x00005C90, f_00005C90, 51};

namespace {
using namespace cdlib;
// A number of loop passes, not a time.
constexpr u32 kResetDelay = 10500;
constexpr u32 kResetBits = 0x81, kSoftwareReset = 0x01;
// This is kCmok | kEsel, the two flags the exchange looks for when the reset command names kEsel
// as its completion flag.
constexpr u32 kResetPending = 0x41;
// These values stand apart from the exchange's -1, -2, -3, -5 and -6, so a caller can tell which
// step failed.
constexpr u32 kEndedEarly = u32(-4), kCountDiffers = u32(-7);
} // namespace

void f_00005674(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005674);
    cdlib::status_command(ctx, tm, r_00005674, 0x00, {f_00006510, f_000065C4});
}

void f_000057A4(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000057A4);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_000057A4, 16, 14);
    // r14 holds the destination across the calls, which load r4 with arguments of their own.
    r[14] = r[4];
    c.fill(8);
    st8(c.at(8), 0x01);
    r[4] = c.send(0, 8, 0);
    const u32 answer = c.at(0);
    // Answer bytes 2, 3, 5, 6 and 7 are packed into five bytes; byte 4 is passed over. The copy
    // doesn't depend on the code, so a caller must check for 0 before using them.
    st8(r[14] + 0, ld8(answer + 2));
    st8(r[14] + 1, ld8(answer + 3));
    st8(r[14] + 2, ld8(answer + 5));
    st8(r[14] + 3, ld8(answer + 6));
    st8(r[14] + 4, ld8(answer + 7));
    c.done(r[4]);
}

void f_000057F4(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000057F4);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_000057F4, 24);
    st32(c.at(4), r[4]);
    c.fill(16);
    st8(c.at(16), 0x02);
    r[4] = c.send(0, 16, 8);
    // A failed command returns before the port is read and leaves the caller's buffer untouched.
    if (r[4] != 0) return c.done(r[4]);
    // The first byte of the answer is the status, the other three the number of words waiting:
    // 0x010000CC gives 0xCC = 204 words, or 408 bytes.
    st32(c.at(0), ld32(c.at(8)) & 0x00FFFFFF);
    r[4] = ld32(c.at(0));
    r[5] = ld32(c.at(4));
    c.done(c.call(f_00005C90));
}

void f_0000584C(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_0000584C);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_0000584C, 24);
    st32(c.at(4), r[4]);
    st32(c.at(0), r[5]);
    c.fill(16);
    st8(c.at(16), 0x03);
    st8(c.at(17), ld32(c.at(4)));
    r[4] = c.send(0, 16, 8);
    // The answer starts at frame offset 8, so offset 12 is its second long; it is stored whole,
    // whatever the code.
    st32(ld32(c.at(0)), ld32(c.at(12)));
    c.done(r[4]);
}

void f_000058A0(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000058A0);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_000058A0, 28, 14);
    st32(c.at(4), r[4]);
    st32(c.at(8), r[7]);
    st32(c.at(12), r[5]);
    st32(c.at(16), r[6]);
    c.fill(20);
    st8(c.at(20), 0x04);
    st8(c.at(21), ld32(c.at(4)));
    st16(c.at(22), ld32(c.at(12)));
    st8(c.at(26), ld32(c.at(16)));
    st8(c.at(27), ld32(c.at(8)));
    // True when bit 0 is set and bit 7 clear: 0x01 takes the reset path, 0x81 and 0x80 the plain
    // one.
    if ((ld32(c.at(4)) & kResetBits) == kSoftwareReset) {
        st32(c.at(0), kResetDelay);
        while (i32(ld32(c.at(0))) > 0) {
            st32(c.at(0), ld32(c.at(0)) - 1);
            branch_poll(ctx, tm);
        }
        // Marking the flags pending lets the exchange pass its opening test even if the CD block
        // has not raised them.
        r[4] = kResetPending;
        c.call(f_00005C66);
        r[14] = c.send(kEsel, 20);
        // After an accepted reset the pending flags are emptied, so none from before it can
        // satisfy a later command. After a failure they stay.
        if (r[14] == 0) c.call(f_00005C54);
    } else {
        r[14] = c.send(0, 20);
    }
    c.done(r[14]);
}

void f_0000594C(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_0000594C);
    cdlib::Command c(ctx, tm, r_0000594C, 8);
    c.fill(0);
    st8(c.at(0), 0x05);
    c.done(c.send(0, 0));
}

void f_0000596C(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_0000596C);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_0000596C, 12, 14);
    st32(c.at(4), r[4]);
    const bool either = ld32(c.at(4)) == 1;
    r[4] = either ? (kDrdy | kEhst) : kDrdy;
    r[5] = c.at(0);
    r[14] = c.call(f_00005DDC);
    // The flag word is written only when the wait succeeds, hence the test of r14 first. A word of
    // 0x0082 has both flags up and still counts as ended early.
    if (either && r[14] == 0 && (ld16(c.at(0)) & kEhst) != 0) r[14] = kEndedEarly;
    // The transfer is closed on failure too. Its word count and code are dropped, so the first
    // failure is the one returned.
    if (r[14] != 0) {
        r[4] = c.at(8);
        c.call(f_000059CC);
    }
    r[4] = kDataReadyClear;
    c.call(f_00005C40);
    c.done(r[14]);
}

void f_000059CC(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000059CC);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_000059CC, 24);
    st32(c.at(0), r[4]);
    c.fill(16);
    st8(c.at(16), 0x06);
    // The code goes to the frame because the later call overwrites r0.
    st32(c.at(4), c.send(0, 16, 8));
    const u32 to = ld32(c.at(0));
    // The long is masked in place: the status byte in its top eight bits is removed and the 24-bit
    // word count remains.
    st32(to, ld32(c.at(8)));
    st32(to, ld32(to) & 0x00FFFFFF);
    r[4] = kDataReadyClear;
    c.call(f_00005C40);
    c.done(ld32(c.at(4)));
}

void f_00005C90(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005C90);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005C90, 8, 13);
    r[13] = r[4];
    r[14] = kCdPortRead;
    st32(c.at(4), r[5]);
    r[4] = 0;
    // A failed wait has already ended the transfer, so the code is returned without a second end
    // command.
    u32 code = c.call(f_0000596C);
    if (code == 0) {
        r[5] = ld32(c.at(4));
        // The count is compared as signed. With 0 no word is read, but the transfer is still ended
        // below.
        for (i32 i = 0; i < i32(r[13]); i++) {
            st16(r[5], ld16(r[14]));
            r[5] += 2;
            branch_poll(ctx, tm);
        }
        r[4] = c.at(0);
        code = c.call(f_000059CC);
        // The CD block's own count must match: 200 words asked for and 204 reported gives -7,
        // although the 200 are already in the buffer.
        if (code == 0 && ld32(c.at(0)) != r[13]) code = kCountDiffers;
    }
    c.done(code);
}

} // namespace p_firmware
