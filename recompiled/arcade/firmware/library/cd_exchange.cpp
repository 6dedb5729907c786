// The CD block command exchange: a command sent only while its completion
// flags and the command-ready flag are pending, the answer read back once
// the CD block raises command ready, its status byte turned into a code, and
// the answer of an accepted command kept in cd_status_report. Around it the
// register routines the library and the start-up code share.
#include "recompiled/arcade/firmware/library/cd_library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

Routine r_00005C20{module, 0x00005C20, f_00005C20, 3};
Routine r_00005C26{module, 0x00005C26, f_00005C26, 3};
Routine r_00005C2C{module, 0x00005C2C, f_00005C2C, 10};
Routine r_00005C40{module, 0x00005C40, f_00005C40, 3};
Routine r_00005C54{module, 0x00005C54, f_00005C54, 9};
Routine r_00005C66{module, 0x00005C66, f_00005C66, 6};
Routine r_00005C84{module, 0x00005C84, f_00005C84, 3};
Routine r_00005CF6{module, 0x00005CF6, f_00005CF6, 28};
Routine r_00005D34{module, 0x00005D34, f_00005D34, 84};
Routine r_00005DDC{module, 0x00005DDC, f_00005DDC, 25};
Routine r_00005E0E{module, 0x00005E0E, f_00005E0E, 17};
Routine r_00005E3C{module, 0x00005E3C, f_00005E3C, 12};
Routine r_000064E8{module, 0x000064E8, f_000064E8, 9};
Routine r_000064FA{module, 0x000064FA, f_000064FA, 2};
Routine r_000064FE{module, 0x000064FE, f_000064FE, 9};
Routine r_00006510{module, 0x00006510, f_00006510, 56};
Routine r_000065C4{module, 0x000065C4, f_000065C4, 15};

namespace {
using namespace cdlib;
// 0x240000 is 2,359,296 reads of HIRQ; the time-out is a count of reads, not a time.
constexpr u32 kWaitReads = 0x240000;
constexpr u32 kRefused = 0xFF, kRefusal = 0x80;
constexpr u32 kResetKeeps = 0x0BE1;
constexpr u32 kCodeFlags = u32(-1), kCodeReady = u32(-2), kCodeTimeOut = u32(-3);
constexpr u32 kCodeRejected = u32(-5), kCodeRefused = u32(-6);

// The issue with status saving of 0x6510, which 0x64FA runs as its own.
void issue_saving(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[14] = r[6];
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    // The report mode is kept in the frame across the exchange, the code in r13 across the
    // report's update.
    st32(r[15], r[7]);
    r[3] = r_00005CF6.address;
    r[6] = r[14];
    cdlib::bsr(ctx, tm, f_00005CF6, 0x6522);
    r[13] = r[0];
    // A failed exchange leaves the saved report as it was.
    if (r[13] == 0) {
        // With interrupts blocked, an interrupt handler can't read a half-written report.
        st32(r[15] + 4, block_interrupts(ctx, tm));
        // Mode 0 refreshes just the status byte and leaves the rest from an earlier command; any
        // other mode decodes the whole answer.
        if (ld32(r[15]) == 0) {
            st8(kCdStatusReport, ld8(r[14]));
        } else {
            r[4] = r[14];
            r[5] = kCdStatusReport;
            cdlib::bsr(ctx, tm, f_000065C4, 0x6560);
        }
        restore_level(ctx, tm, ld32(r[15] + 4));
        r[0] = r[13];
    } else {
        r[0] = r[13];
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_00005C20(SH2Context& ctx) {
    cdlib::entry(ctx, r_00005C20);
    ctx.r[0] = kCdPortAddress;
    rts(ctx);
}

void f_00005C26(SH2Context& ctx) {
    cdlib::entry(ctx, r_00005C26);
    // The read is sign-extended, so 0x8001 arrives as 0xFFFF8001; a caller that compares the whole
    // register must mask it first.
    ctx.r[0] = lds16(kCdHirqRegister);
    rts(ctx);
}

void f_00005C2C(SH2Context& ctx) {
    cdlib::entry(ctx, r_00005C2C);
    u32* r = ctx.r;
    // A write to HIRQ clears the flags whose bits are 0, so the current flags are recorded first;
    // otherwise those cleared here would be lost to the exchange's pending test.
    r[1] = ld16(kCdHirqRegister);
    st16(kCdPendingFlags, ld16(kCdPendingFlags) | r[1]);
    // Bit 0 is forced on so that this write can't clear command ready: 0xFDFE becomes 0xFDFF and
    // clears just 0x0200.
    r[4] |= kCmok;
    // A jump, not a call: the routine it enters returns straight to this one's caller.
    jump(ctx, f_00005C40);
}

void f_00005C40(SH2Context& ctx) {
    cdlib::entry(ctx, r_00005C40);
    st16(kCdHirqRegister, ctx.r[4]);
    rts(ctx);
}

void f_00005C54(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005C54);
    push(ctx, ctx.pr);
    ctx.r[4] = kResetKeeps;
    // The register is written before the pending copy is emptied. 0x0BE1 has bits 0, 5-9 and 11
    // set, so those flags survive in the register and can be collected again by the next exchange.
    cdlib::bsr(ctx, tm, f_00005C40, 0x5C5C);
    st16(kCdPendingFlags, 0);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_00005C66(SH2Context& ctx) {
    cdlib::entry(ctx, r_00005C66);
    ctx.r[4] &= 0xFFFF;
    st16(kCdPendingFlags, ld16(kCdPendingFlags) | ctx.r[4]);
    rts(ctx);
}

void f_00005C84(SH2Context& ctx) {
    cdlib::entry(ctx, r_00005C84);
    st16(kCdMaskRegister, ctx.r[4]);
    rts(ctx);
}

void f_00005CF6(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005CF6);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The four command registers serve both command and answer, so the whole exchange runs at
    // level 15; an interrupt that issued a command midway would mix the two.
    st32(r[15], block_interrupts(ctx, tm));
    cdlib::bsr(ctx, tm, f_00005D34, 0x5D12);
    r[4] = r[0];
    restore_level(ctx, tm, ld32(r[15]));
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[0] = r[4];
    rts(ctx);
}

void f_00005D34(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005D34);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    r[12] = r[4];
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[14] = kCdPendingFlags;
    st32(r[15] + 12, r[5]);
    st32(r[15] + 4, r[6]);
    const u32 flags = r[12];
    // Flags gather in memory as well as in HIRQ, so one that was seen and then cleared in the
    // register still counts.
    st16(r[14], ld16(r[14]) | ld16(kCdHirqRegister));
    const u32 pending = ld16(r[14]);
    // Every named flag must be pending; with flags 0 this test passes and command ready alone
    // decides. Both early failures leave the command registers unwritten.
    if ((pending & flags) != flags) {
        r[13] = kCodeFlags;
    } else if ((ld16(r[14]) & kCmok) == 0) {
        r[13] = kCodeReady;
    } else {
        // Command ready and the completion flags are cleared before the command goes out, so the
        // wait below sees the new answer's flag and not an old one. For flags 0x0200 the value
        // written is 0xFDFE.
        r[4] = ~(flags | kCmok) & 0xFFFF;
        cdlib::bsr(ctx, tm, f_00005C40, 0x5D6C);
        // Command ready is dropped from the pending copy at once, so the next exchange needs it
        // raised again.
        st16(r[14], ld16(r[14]) & 0xFFFE);
        r[4] = ld32(r[15] + 12);
        cdlib::bsr(ctx, tm, f_00005E0E, 0x5D7A);
        r[4] = kCmok;
        r[5] = r[15] + 8;
        cdlib::bsr(ctx, tm, f_00005DDC, 0x5D84);
        r[13] = r[0];
        // On a time-out the answer record is left unwritten.
        if (r[13] != kCodeTimeOut) {
            r[4] = ld32(r[15] + 4);
            cdlib::bsr(ctx, tm, f_00005E3C, 0x5D92);
            st8(r[15], ld8(ld32(r[15] + 4)));
            const u32 status = ld8(r[15]);
            // 0xFF also has bit 7 set, so it must be tested first: 0xFF gives -5, 0x81 gives -6
            // and 0x01 gives 0.
            r[13] = status == kRefused ? kCodeRejected : (status & kRefusal) != 0 ? kCodeRefused : 0;
            // The completion flags are used up by an accepted command alone. After a refusal they
            // stay pending, so the same command can pass the flag test again.
            if (r[13] == 0) st16(r[14], ld16(r[14]) & ~flags);
        }
    }
    r[0] = r[13];
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_00005DDC(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005DDC);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[11]);
    r[11] = kCdHirqRegister;
    r[13] = kWaitReads;
    r[14] = 0;
    // The time-out code is set in advance and replaced when a flag is seen.
    r[1] = kCodeTimeOut;
    for (r[7] = 0;;) {
        r[6] = lds16(r[11]);
        // Any one of the flags in r4 ends the wait. The mask drops the sign extension of the read.
        if ((r[6] & r[4] & 0xFFFF) != 0) {
            r[1] = 0;
            st16(r[5], r[6]);
            break;
        }
        if (i32(++r[7]) >= i32(r[13])) break;
        branch_poll(ctx, tm);
    }
    r[0] = r[1];
    r[11] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_00005E0E(SH2Context& ctx) {
    cdlib::entry(ctx, r_00005E0E);
    // Record words lie 2 bytes apart but the registers 4 apart, so the words at 0, 2, 4 and 6 go
    // to offsets 0, 4, 8 and 12.
    const u32 record = ctx.r[4];
    for (u32 k = 0; k < 4; k++)
        st16(kCdCommandRegisters + 4 * k, ld16(record + 2 * k));
    rts(ctx);
}

void f_00005E3C(SH2Context& ctx) {
    cdlib::entry(ctx, r_00005E3C);
    const u32 record = ctx.r[4];
    for (u32 k = 0; k < 4; k++)
        st16(record + 2 * k, ld16(kCdCommandRegisters + 4 * k));
    rts(ctx);
}

void f_000064E8(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000064E8);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    // The copy takes its arguments in r0-r2, and 8 bytes make two longs, a whole command record.
    r[0] = 8;
    r[1] = r[4];
    r[2] = kCdCommandTemplate;
    r[3] = 0x2F58;
    cdlib::bsr(ctx, tm, f_00002F58, 0x64F4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_000064FA(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000064FA);
    // Mode 0 is set after entry, then the shared body runs and returns to this routine's caller.
    ctx.r[7] = 0;
    issue_saving(ctx, tm);
}

void f_00006510(SH2Context& ctx) { issue_saving(ctx, cdlib::entry(ctx, r_00006510)); }

void f_000064FE(SH2Context& ctx) {
    issue_keeping_answer(ctx, cdlib::entry(ctx, r_000064FE), f_00006510, 0x650A);
}

void f_000065C4(SH2Context& ctx) {
    cdlib::entry(ctx, r_000065C4);
    // Answer bytes 1-4 go to report bytes 4-7, and report bytes 1-3 are not written. The answer 01
    // 41 01 02 01 00 09 6C gives 01 at 0, 41 01 02 01 at 4 and the long 0x0000096C at 8.
    const u32 answer = ctx.r[4], report = ctx.r[5];
    st8(report + 0, ld8(answer + 0));
    for (u32 k = 1; k <= 4; k++)
        st8(report + 3 + k, ld8(answer + k));
    st32(report + 8, ld32(answer + 4) & 0x00FFFFFF);
    rts(ctx);
}

} // namespace p_firmware
