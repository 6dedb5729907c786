// The drive's state without a command: the periodic report that the CD
// block keeps in CR1-CR4, read twice per attempt until both reads agree, and
// the copy of the last saved report.
#include "recompiled/arcade/firmware/library/cd_library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

// Offers two ways to learn the drive's state: f_000056BE takes a fresh report through the double
// read in f_00005716 and checks that it is a periodic one, while f_000056B0 only copies the saved
// report and returns 0.
Routine r_000056B0{module, 0x000056B0, f_000056B0, 7};
Routine r_000056BE{module, 0x000056BE, f_000056BE, 44};
Routine r_00005716{module, 0x00005716, f_00005716, 65};
Routine r_00006580{module, 0x00006580, f_00006580, 28};

namespace {
using namespace cdlib;
constexpr u32 kAttempts = 100;
constexpr u32 kPeriodic = 0x20, kRejected = 0xFF;
constexpr u32 kUnstable = u32(-3), kNoReport = u32(-8);
constexpr u32 kReportBytes = 12;
} // namespace

// Fills the 8 bytes at r4 and returns 0 once two reads match, or kUnstable after 100 attempts,
// when the buffer still holds the last unmatched read.
void f_00005716(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005716);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[8] = kAttempts;
    r[12] = 0;
    r[14] = 0x5E3C;
    r[11] = r[4];
    r[10] = kUnstable;
    for (r[13] = 0;;) {
        // Both reads sit in one blocked stretch so that no interrupt can widen the gap between
        // them. The level is restored before the compare, letting interrupts in between attempts.
        r[9] = block_interrupts(ctx, tm);
        r[4] = r[11];
        cdlib::bsr(ctx, tm, f_00005E3C, 0x5740);
        r[4] = r[15];
        cdlib::bsr(ctx, tm, f_00005E3C, 0x5746);
        restore_level(ctx, tm, r[9]);
        if (ld32(r[11]) == ld32(r[15]) && ld32(r[11] + 4) == ld32(r[15] + 4)) {
            r[10] = 0;
            break;
        }
        if (i32(++r[13]) >= i32(r[8])) break;
        branch_poll(ctx, tm);
    }
    r[0] = r[10];
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The raw words go to the frame first, so an unstable read leaves the caller's report untouched.
// With kNoReport, however, the report has already been written.
void f_000056BE(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000056BE);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    st32(r[15], r[4]);
    r[4] = r[15] + 4;
    cdlib::bsr(ctx, tm, f_00005716, 0x56CE);
    r[14] = r[0];
    if (r[14] == 0) {
        r[4] = r[15] + 4;
        r[5] = ld32(r[15]);
        r[3] = 0x65C4;
        cdlib::bsr(ctx, tm, f_000065C4, 0x56F6);
        const u32 status = ld8(ld32(r[15]));
        // 0xFF needs its own test because it has the periodic bit set as well. A status of 0x21
        // passes, 0x01 does not.
        if (status == kRejected || (status & kPeriodic) == 0) r[14] = kNoReport;
    }
    r[0] = r[14];
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_000056B0(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000056B0);
    push(ctx, ctx.pr);
    ctx.r[3] = 0x6580;
    cdlib::bsr(ctx, tm, f_00006580, 0x56B8);
    ctx.pr = pop(ctx);
    ctx.r[0] = 0;
    rts(ctx);
}

void f_00006580(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00006580);
    ctx.r[3] = 0x2F58;
    copy_report(ctx, tm, f_00002F58, kReportBytes, kCdStatusReport, 0x65A4);
}

} // namespace p_firmware
