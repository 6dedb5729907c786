// The MPEG unit's commands 0x90-0x99: their own issue path, which sends
// nothing while HIRQ 0x1000 is clear (the initialise command alone goes
// without that gate) and keeps the last MPEG answer in mpeg_status_report.
#include "recompiled/arcade/firmware/library/cd_library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

// Builds 8-byte command records in a frame on the emulated stack, sends them through a short chain
// of issuers and files what comes back. Parameter commands have the full answer unpacked into the
// saved report, while readings update only its status byte and pick their values out of the raw
// answer themselves. Filing happens only after a send that returned 0, and the saved report can
// later be copied out without sending anything. Arguments arrive in r4 to r7 and the result leaves
// in r0.
Routine r_000061A4{module, 0x000061A4, f_000061A4, 30};
Routine r_000061E0{module, 0x000061E0, f_000061E0, 7};
Routine r_00006200{module, 0x00006200, f_00006200, 33};
Routine r_00006242{module, 0x00006242, f_00006242, 24};
Routine r_00006288{module, 0x00006288, f_00006288, 25};
Routine r_000062BA{module, 0x000062BA, f_000062BA, 44};
Routine r_00006324{module, 0x00006324, f_00006324, 44};
Routine r_00006388{module, 0x00006388, f_00006388, 38};
Routine r_000063D4{module, 0x000063D4, f_000063D4, 25};
Routine r_00006414{module, 0x00006414, f_00006414, 66};
Routine r_000064A4{module, 0x000064A4, f_000064A4, 28};
Routine r_000065E8{module, 0x000065E8, f_000065E8, 2};
Routine r_000065EC{module, 0x000065EC, f_000065EC, 9};
Routine r_000065FE{module, 0x000065FE, f_000065FE, 39};
Routine r_0000664C{module, 0x0000664C, f_0000664C, 17};
Routine r_0000666E{module, 0x0000666E, f_0000666E, 41};
Routine r_000066C0{module, 0x000066C0, f_000066C0, 28};
Routine r_000066F8{module, 0x000066F8, f_000066F8, 13};

namespace {
using namespace cdlib;
constexpr u32 kUnitReady = 0x1000;
constexpr u32 kNoUnit = u32(-20);
constexpr u32 kReportBytes = 10;

// The gated issue of 0x65FE, which 0x65E8 runs as its own.
void gated_issue(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    // The arguments are parked in the frame because the calls below may change r4 to r7, and r6,
    // the answer's address, is needed again after the send.
    st32(r[15] + 8, r[4]);
    st32(r[15] + 12, r[5]);
    st32(r[15] + 0, r[6]);
    st32(r[15] + 4, r[7]);
    cdlib::bsr(ctx, tm, f_00005C26, 0x660C);
    if ((r[0] & 0xFFFF & kUnitReady) == 0) {
        r[0] = kNoUnit;
    } else {
        r[4] = ld32(r[15] + 8);
        r[5] = ld32(r[15] + 12);
        r[6] = ld32(r[15] + 0);
        cdlib::bsr(ctx, tm, f_00005CF6, 0x6634);
        r[14] = r[0];
        // A failed send skips the filing, so the report keeps what the last successful command
        // left there.
        if (r[14] == 0) {
            r[4] = ld32(r[15] + 0);
            r[5] = ld32(r[15] + 4);
            cdlib::bsr(ctx, tm, f_0000666E, 0x6640);
        }
        r[0] = r[14];
    }
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// A command with parameters only, sent with the whole answer kept.
void parameter_command(SH2Context& ctx, const Timing& tm, const Routine& self, u32 bytes, u32 code,
                       std::initializer_list<Saved> saved, std::initializer_list<Field> fields) {
    cdlib::parameter_command(ctx, tm, self, bytes, code, 0, f_000065EC, saved, fields);
}
// A reading command: the answer kept in the frame, the status byte saved.
u32 read_command(cdlib::Command& c, u32 code, u32 answer, u32 record) {
    c.fill(record);
    st8(c.at(record), code);
    c.ctx.r[4] = 0;
    c.ctx.r[5] = c.at(record);
    c.ctx.r[6] = c.at(answer);
    return c.call(f_000065E8);
}
} // namespace

void f_000065E8(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000065E8);
    // A reading's answer carries its values where a report has its other fields, so only the
    // status byte may reach the saved report.
    ctx.r[7] = 0;
    gated_issue(ctx, tm);
}

void f_000065FE(SH2Context& ctx) { gated_issue(ctx, cdlib::entry(ctx, r_000065FE)); }

void f_000065EC(SH2Context& ctx) {
    issue_keeping_answer(ctx, cdlib::entry(ctx, r_000065EC), f_000065FE, 0x65F8);
}

// Sends without testing kUnitReady. The caller supplies no answer buffer, so the answer lands in 8
// bytes of this frame, and r5 = 1 then has all of it unpacked.
void f_0000664C(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_0000664C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[6] = r[15];
    cdlib::bsr(ctx, tm, f_00005CF6, 0x6658);
    r[14] = r[0];
    if (r[14] == 0) {
        r[4] = r[15];
        r[5] = 1;
        cdlib::bsr(ctx, tm, f_0000666E, 0x6664);
    }
    r[0] = r[14];
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// r4 is the answer and r5 the choice between the full report and its first byte. Interrupts stay
// blocked while the report changes, so a handler cannot see it half written, and the earlier level
// is put back rather than a fixed one.
void f_0000666E(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_0000666E);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], block_interrupts(ctx, tm));
    if (r[5] != 0) {
        r[5] = kMpegStatusReport;
        cdlib::bsr(ctx, tm, f_000066F8, 0x66A8);
    } else {
        st8(kMpegStatusReport, ld8(r[4]));
    }
    restore_level(ctx, tm, ld32(r[15]));
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Spreads the 8 answer bytes over the 10-byte report: bytes 0, 1, 4 and 5 go to 0, 2, 3 and 4, the
// word at 2 goes to 8 and the word at 6 stays at 6. Report bytes 1 and 5 are not written.
void f_000066F8(SH2Context& ctx) {
    cdlib::entry(ctx, r_000066F8);
    const u32 answer = ctx.r[4], report = ctx.r[5];
    st8(report + 0, ld8(answer + 0));
    st8(report + 2, ld8(answer + 1));
    st16(report + 8, ld16(answer + 2));
    st8(report + 3, ld8(answer + 4));
    st8(report + 4, ld8(answer + 5));
    st16(report + 6, ld16(answer + 6));
    rts(ctx);
}

void f_000066C0(SH2Context& ctx) {
    copy_report(ctx, cdlib::entry(ctx, r_000066C0), f_00002EE4, kReportBytes, kMpegStatusReport, 0x66E0);
}

void f_000061E0(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000061E0);
    push(ctx, ctx.pr);
    cdlib::bsr(ctx, tm, f_000066C0, 0x61E8);
    ctx.pr = pop(ctx);
    ctx.r[0] = 0;
    rts(ctx);
}

void f_000061A4(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000061A4);
    cdlib::status_command(ctx, tm, r_000061A4, 0x90, {f_000065FE, f_000066F8});
}

// The frame holds the destination at 0, the answer at 4 and the record at 12. The destination is
// written whatever the result, so the caller must check r0 before using the value.
void f_00006200(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00006200);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00006200, 20);
    st32(c.at(0), r[4]);
    r[4] = read_command(c, 0x91, 4, 12);
    const u32 to = ld32(c.at(0));
    st32(to, ld32(c.at(4)));
    // The answer's first byte is the status, so it is masked off: 0x01123456 leaves 0x00123456.
    st32(to, ld32(to) & 0x00FFFFFF);
    c.done(r[4]);
}

void f_00006242(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00006242);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00006242, 12);
    st32(c.at(0), r[4]);
    c.fill(4);
    st32(c.at(4), ld32(c.at(0)));
    // The code replaces the top byte of the long just stored, so this order matters: r4 =
    // 0x00123456 gives 92 12 34 56, and only the low 24 bits of r4 are sent.
    st8(c.at(4), 0x92);
    r[4] = 0;
    r[5] = c.at(4);
    c.done(c.call(f_000065EC));
}

// Names f_0000664C as its issuer, which is what takes this command past the ready gate, and passes
// kMpeg where the other parameter commands here pass 0.
void f_00006288(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00006288);
    cdlib::parameter_command(ctx, tm, r_00006288, 12, 0x93, kMpeg, f_0000664C, {{4, 0}}, {{0, 3, 1}});
}

// Each saved pair is a register and its frame slot; each field is a slot, a record byte and a
// width. So r4, r5, r6 and r7 end up in record bytes 1, 2, 3 and 4.
void f_000062BA(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000062BA);
    parameter_command(ctx, tm, r_000062BA, 24, 0x94, {{5, 0}, {7, 4}, {6, 8}, {4, 12}},
                      {{12, 1, 1}, {0, 2, 1}, {8, 3, 1}, {4, 4, 1}});
}

// Differs from command 0x94 only in the code and in r7, which goes to record byte 7 instead of 4.
void f_00006324(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00006324);
    parameter_command(ctx, tm, r_00006324, 24, 0x95, {{5, 0}, {7, 4}, {6, 8}, {4, 12}},
                      {{12, 1, 1}, {0, 2, 1}, {8, 3, 1}, {4, 7, 1}});
}

// r4 fills record byte 1, while r5 and r6 are sent as words at bytes 2 and 6.
void f_00006388(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00006388);
    parameter_command(ctx, tm, r_00006388, 20, 0x96, {{5, 0}, {6, 4}, {4, 8}}, {{8, 1, 1}, {0, 2, 2}, {4, 6, 2}});
}

void f_000063D4(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000063D4);
    parameter_command(ctx, tm, r_000063D4, 12, 0x97, {{4, 0}}, {{0, 3, 1}});
}

void f_00006414(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00006414);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00006414, 28, 14);
    // The fourth destination lives in r14 because f_000065E8 clears r7.
    r[14] = r[7];
    st32(c.at(8), r[4]);
    st32(c.at(0), r[5]);
    st32(c.at(4), r[6]);
    r[4] = read_command(c, 0x98, 12, 20);
    const u32 answer = c.at(12);
    // Answer bytes 1 to 3 are each widened to a long at the addresses given in r4, r5 and r6;
    // bytes 4 to 7 are copied singly to the fourth address.
    st32(ld32(c.at(8)), ld8(answer + 1));
    st32(ld32(c.at(0)), ld8(answer + 2));
    st32(ld32(c.at(4)), ld8(answer + 3));
    for (u32 k = 0; k < 4; k++)
        st8(r[14] + k, ld8(answer + 4 + k));
    c.done(r[4]);
}

void f_000064A4(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000064A4);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_000064A4, 20);
    st32(c.at(0), r[4]);
    r[4] = read_command(c, 0x99, 4, 12);
    // The answer starts at 4, so offset 8 is its second long, which has no status byte to mask.
    st32(ld32(c.at(0)), ld32(c.at(8)));
    c.done(r[4]);
}

} // namespace p_firmware
