// The firmware's CD block library: the command exchange over the CD block's
// registers, the status reads, and one routine per command. Results are 0,
// or a negative code that every command routine passes on unchanged.
#pragma once
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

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

namespace cdlib {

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
    u32 next_return() { return ret_ += 6; }
    // A BSR to a routine of the library.
    u32 call(SH2Fn fn) {
        library::bsr(ctx, tm, fn, next_return());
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
};

} // namespace cdlib
} // namespace p_firmware
