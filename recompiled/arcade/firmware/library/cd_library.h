// The firmware's CD block library: the command exchange over the CD block's
// registers, the status reads, and one routine per command. Results are 0,
// or a negative code that every command routine passes on unchanged.
#pragma once
#include <array>
#include <initializer_list>

#include "recompiled/arcade/firmware/module.h"
#include "runtime/core/frame.h"

namespace p_firmware {

// The run-time library's copies that the library uses.
void f_00002EE4(SH2Context& ctx); // r0 bytes from r2 to r1
void f_00002F58(SH2Context& ctx); // r0 / 4 longs from r2 to r1

void f_00005C20(SH2Context& ctx); // r0 = the data port's address
void f_00005C26(SH2Context& ctx); // r0 = HIRQ
void f_00005C2C(SH2Context& ctx); // HIRQ recorded, then written with r4 | 1
void f_00005C40(SH2Context& ctx); // HIRQ = r4
void f_00005C54(SH2Context& ctx); // HIRQ = 0x0BE1, no flags pending
void f_00005C66(SH2Context& ctx); // flags r4 marked pending
void f_00005C84(SH2Context& ctx); // HIRQ mask = r4
void f_00005CF6(SH2Context& ctx); // exchange with interrupts blocked
void f_00005D34(SH2Context& ctx); // exchange: flags r4, record r5, answer r6
void f_00005DDC(SH2Context& ctx); // wait for HIRQ flags r4, the word seen to r5
void f_00005E0E(SH2Context& ctx); // record r4 to CR1-CR4
void f_00005E3C(SH2Context& ctx); // CR1-CR4 to record r4
void f_000064E8(SH2Context& ctx); // record r4 from the command template
void f_000064FA(SH2Context& ctx); // issue, answer to r6, status byte kept
void f_000064FE(SH2Context& ctx); // issue, the whole answer kept
void f_00006510(SH2Context& ctx); // issue, answer to r6, report mode r7
void f_000065C4(SH2Context& ctx); // answer r4 decoded into report r5

void f_000056B0(SH2Context& ctx); // saved report to r4 (r0 = 0)
void f_000056BE(SH2Context& ctx); // periodic report to r4
void f_00005716(SH2Context& ctx); // stable read of CR1-CR4 into r4
void f_00006580(SH2Context& ctx); // saved report to r4

void f_00005674(SH2Context& ctx); // 0x00 get status into report r4
void f_000057A4(SH2Context& ctx); // 0x01 hardware information to r4
void f_000057F4(SH2Context& ctx); // 0x02 table of contents to r4
void f_0000584C(SH2Context& ctx); // 0x03 session r4's information to r5
void f_000058A0(SH2Context& ctx); // 0x04 initialise: flags r4, standby r5, ECC r6, retries r7
void f_0000594C(SH2Context& ctx); // 0x05 open tray
void f_0000596C(SH2Context& ctx); // wait for data ready (r4 = 1: or the end of a transfer)
void f_000059CC(SH2Context& ctx); // 0x06 end data transfer, words to r4
void f_00005C90(SH2Context& ctx); // r4 words of the data port to r5

void f_00005AEC(SH2Context& ctx); // 0x10 play the record at r4
void f_00005B2A(SH2Context& ctx); // position record r4 coded into the 3 bytes at r5
void f_00005BAA(SH2Context& ctx); // 0x11 seek to position record r4
void f_00005BE4(SH2Context& ctx); // 0x12 scan in direction r4

void f_00005A2C(SH2Context& ctx); // 0x30 CD device connection = filter r4
void f_00005A5E(SH2Context& ctx); // 0x31 CD device connection to r4
void f_00005AA8(SH2Context& ctx); // 0x32 last buffer destination to r4
void f_00005E60(SH2Context& ctx); // 0x40 filter r4 range: start r5, count r6
void f_00005EB0(SH2Context& ctx); // 0x41 filter r4 range to r5, r6
void f_00005F20(SH2Context& ctx); // 0x42 filter r4 subheader conditions from r5
void f_00005F90(SH2Context& ctx); // 0x43 filter r4 subheader conditions to r5
void f_00006002(SH2Context& ctx); // 0x44 filter r4 mode = r5
void f_00006050(SH2Context& ctx); // 0x45 filter r4 mode to r5
void f_000060A0(SH2Context& ctx); // 0x46 filter r4 connections: flags r5, true r6, false r7
void f_00006100(SH2Context& ctx); // 0x47 filter r4 connections to r5, r6
void f_00006158(SH2Context& ctx); // 0x48 selector reset: flags r4, partition r5

void f_000065E8(SH2Context& ctx); // MPEG issue, answer to r6, status byte kept
void f_000065EC(SH2Context& ctx); // MPEG issue, the whole answer kept
void f_000065FE(SH2Context& ctx); // MPEG issue: flags r4, record r5, answer r6, report mode r7
void f_0000664C(SH2Context& ctx); // MPEG issue without the unit's gate
void f_0000666E(SH2Context& ctx); // answer r4 kept in the MPEG report (r5: whole)
void f_000066C0(SH2Context& ctx); // MPEG report to r4
void f_000066F8(SH2Context& ctx); // answer r4 decoded into MPEG report r5
void f_000061E0(SH2Context& ctx); // MPEG report to r4 (r0 = 0)
void f_000061A4(SH2Context& ctx); // 0x90 MPEG status into r4
void f_00006200(SH2Context& ctx); // 0x91 into the long at r4
void f_00006242(SH2Context& ctx); // 0x92 with the 24 bits of r4
void f_00006288(SH2Context& ctx); // 0x93 initialise the MPEG unit, mode r4
void f_000062BA(SH2Context& ctx); // 0x94 with the bytes r4-r7
void f_00006324(SH2Context& ctx); // 0x95 with the bytes r4-r7
void f_00006388(SH2Context& ctx); // 0x96 byte r4, words r5 and r6
void f_000063D4(SH2Context& ctx); // 0x97 byte r4
void f_00006414(SH2Context& ctx); // 0x98 into the longs at r4-r6 and the bytes at r7
void f_000064A4(SH2Context& ctx); // 0x99 into the long at r4

void f_00005444(SH2Context& ctx); // 0x67 copy error into the long at r4
void f_00005490(SH2Context& ctx); // 0x70 change directory: filter r4, file r5
void f_000054CC(SH2Context& ctx); // 0x71 read directory: filter r4, file r5
void f_00005514(SH2Context& ctx); // 0x72 scope: first file to r4, files to r5, flag to r6
void f_00005576(SH2Context& ctx); // 0x73 information of file r4 to r5
void f_000055E4(SH2Context& ctx); // 0x74 read file r5 into filter r4 from sector r6
void f_0000563C(SH2Context& ctx); // 0x75 abort file

namespace cdlib {

inline Timing entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::Firmware);
}
// A call of a library routine: the call and its slot (the two words before
// the return address) in the timed path, the poll tick off it, the call.
inline void bsr(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    issue(ctx, tm, ret - 4);
    branch_poll(ctx, tm);
    call(ctx, fn, ret);
}

// HIRQ flags that the library names.
constexpr u32 kCmok = 0x0001, kDrdy = 0x0002, kEsel = 0x0040, kEhst = 0x0080, kEcpy = 0x0100, kEfls = 0x0200;
constexpr u32 kMpeg = 0x0800;
constexpr u32 kDataReadyClear = 0xFFFD;

// The interrupt level raised to 15 and put back (LDC to SR: a poll tick
// after each off the timed path); T, S, Q and M stay.
inline u32 block_interrupts(SH2Context& ctx, const Timing& tm) {
    const u32 level = ctx.i & 15;
    ctx.i = 15;
    branch_poll(ctx, tm);
    return level;
}
inline void restore_level(SH2Context& ctx, const Timing& tm, u32 level) {
    ctx.i = level & 15;
    branch_poll(ctx, tm);
}

// An issue entry with an answer record of its own: report mode 1, the
// answer in 8 bytes of its frame, the issue proper called as `send`.
void issue_keeping_answer(SH2Context& ctx, const Timing& tm, SH2Fn send, u32 ret);

// A command routine's frame for its whole call: r14 down to r[lowest]
// pushed (none for 15), PR, then the reserved bytes. Its calls return at
// successive points inside the routine, in call order.
class Command {
  public:
    Command(SH2Context& c, const Timing& t, const Routine& self, u32 bytes, int lowest = 15)
        : ctx(c), tm(t), bytes_(bytes), lowest_(lowest), ret_(self.address + 6) {
        if (lowest_ <= 14) push_saved(ctx, lowest_);
        push(ctx, ctx.pr);
        ctx.r[15] -= bytes_;
        base_ = ctx.r[15];
    }
    u32 at(u32 offset) const { return base_ + offset; }
    // The calls' own sites where they are on record: each returns to its
    // call's address + 4.
    void calls_at(std::initializer_list<u32> sites) {
        count_ = 0;
        for (u32 s : sites)
            if (count_ < sites_.size()) sites_[count_++] = s;
    }
    // A BSR to a routine of the library. Without its site on record the
    // call returns to the next point of the routine's own, and no words are
    // reported for it in the timed path: none are known.
    u32 call(SH2Fn fn) {
        if (next_site_ < count_) {
            cdlib::bsr(ctx, tm, fn, sites_[next_site_++] + 4);
        } else {
            polled_call(ctx, tm, fn, ret_ += 6);
        }
        return ctx.r[0];
    }
    // The record at offset filled from the template.
    void fill(u32 record) {
        ctx.r[4] = at(record);
        call(f_000064E8);
    }
    // Sent with the answer kept at answer (status byte saved), or with the
    // answer kept by the issue (whole report saved).
    u32 send(u32 flags, u32 record, u32 answer) {
        ctx.r[4] = flags;
        ctx.r[5] = at(record);
        ctx.r[6] = at(answer);
        return call(f_000064FA);
    }
    u32 send(u32 flags, u32 record) {
        ctx.r[4] = flags;
        ctx.r[5] = at(record);
        return call(f_000064FE);
    }
    void done(u32 code) {
        ctx.r[0] = code;
        ctx.r[15] += bytes_;
        ctx.pr = pop(ctx);
        if (lowest_ <= 14) pop_saved(ctx, lowest_);
        rts(ctx);
    }
    SH2Context& ctx;
    const Timing& tm;

  private:
    u32 bytes_;
    int lowest_;
    u32 ret_;
    u32 base_ = 0;
    std::array<u32, 4> sites_{};
    size_t count_ = 0, next_site_ = 0;
};

// A status command (no parameters): issued with its answer kept in the
// frame and the whole report saved, the answer then decoded into the
// caller's report at r4; the issue's code returned.
struct StatusCalls {
    SH2Fn send, decode;
};
void status_command(SH2Context& ctx, const Timing& tm, const Routine& self, u32 code, StatusCalls calls);
// A saved report copied to r4 with interrupts blocked (the level kept in
// r5, which the copy leaves alone).
void copy_report(SH2Context& ctx, const Timing& tm, SH2Fn copy, u32 bytes, u32 report, u32 ret);

// A command that sends parameters only: the argument registers saved at
// their frame slots (in the order given), the record (the frame's last 8
// bytes) filled from the template, the code stored, then each field taken
// from its slot and cut to its width (1 or 2 bytes), and the record issued
// through `send` with the completion flags; its calls return at sites + 4
// where they are on record.
struct Saved {
    int reg;
    u32 slot;
};
struct Field {
    u32 slot, offset, width;
};
void parameter_command(SH2Context& ctx, const Timing& tm, const Routine& self, u32 bytes, u32 code, u32 flags,
                       SH2Fn send, std::initializer_list<Saved> saved, std::initializer_list<Field> fields,
                       std::initializer_list<u32> sites = {});

} // namespace cdlib
} // namespace p_firmware
