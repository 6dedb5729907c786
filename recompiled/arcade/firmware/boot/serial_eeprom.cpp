// The serial EEPROM over the SMPC port pins: the instruction shift-out and
// the two calibrated delays between pin changes, erase/write enable and
// disable, one word read, one word written, and the whole image read into
// work RAM, written back and saved with a fresh counter, check word and
// second copy.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Drives a serial EEPROM bit by bit through the SMPC port registers. Every instruction goes out
// through f_00004EE8, and f_00004F2E holds each pin level long enough. Register r0 carries the
// present pin levels from step to step, r11 points at the output port and r9 at its shadow in
// memory. The word routines build on these, and the image routines loop over 64 words; writes must
// stand between the enable and the disable.
Routine r_00004DF8{module, 0x00004DF8, f_00004DF8, 3};
Routine r_00004DFE{module, 0x00004DFE, f_00004DFE, 22};
Routine r_00004E2A{module, 0x00004E2A, f_00004E2A, 52};
Routine r_00004E92{module, 0x00004E92, f_00004E92, 43};
Routine r_00004EE8{module, 0x00004EE8, f_00004EE8, 25};
Routine r_00004F1A{module, 0x00004F1A, f_00004F1A, 5};
Routine r_00004F2E{module, 0x00004F2E, f_00004F2E, 5};
Routine r_000047AC{module, 0x000047AC, f_000047AC, 31};
Routine r_000047EA{module, 0x000047EA, f_000047EA, 75};
Routine r_00004880{module, 0x00004880, f_00004880, 28};

namespace {
using namespace boot;

// The low masks clear two pins each: kClockLow drops clock and data in, kDeselect drops select and
// clock.
constexpr u32 kClockLow = 0xFFFFFFE7, kDeselect = 0xFFFFFFF3, kSelect = 0x04, kClockHigh = 0x08, kDataIn = 0x10;
constexpr u32 kDelayBranchNs = 125;

// The pin helpers share r0 as the current level, so code between two calls must not disturb it.
// load() has to run first, because the others write through r9 and r11.
struct Pins {
    SH2Context& ctx;
    const Timing& tm;

    void load() const {
        ctx.r[9] = kSmpcPortShadow;
        ctx.r[11] = kSmpcPdr1;
    }
    void shift_out(u32 word, u32 bits, u32 ret) const {
        ctx.r[2] = word;
        ctx.r[7] = bits;
        fw_call(ctx, tm, f_00004EE8, ret);
    }
    void drive(u32 value, u32 ret) const {
        ctx.r[0] = value;
        st8(ctx.r[11], ctx.r[0]);
        fw_call(ctx, tm, f_00004F2E, ret);
    }
    // The next shift-out starts from the shadow, so the final levels have to be stored there.
    void keep() const { st8(ctx.r[9], ctx.r[0]); }
};

// The body of the disable behind its pattern, which the enable runs too.
void enable_command(SH2Context& ctx, const Timing& tm, u32 pattern) {
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, r[9]);
    push(ctx, r[11]);
    const Pins p{ctx, tm};
    p.load();
    p.shift_out(pattern, 10, 0x4E0C);
    p.drive(r[0] & kClockLow, 0x4E16);
    p.drive(r[0] & kDeselect, 0x4E20);
    p.keep();
    r[11] = pop(ctx);
    r[9] = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Writes all 64 words of the image, enabled by the caller, then disables.
void write_words(SH2Context& ctx, const Timing& tm, u32 first_ret) {
    u32* r = ctx.r;
    r[13] = kEepromImage;
    for (r[14] = 0; r[14] < 64; r[14]++) {
        r[4] = r[14];
        r[5] = ld16(r[13] + 2 * r[14]);
        fw_call(ctx, tm, f_00004E92, first_ret + 8 * (r[14] & 1));
        if ((r[14] & 1) != 0 && r[14] < 63) branch_poll(ctx, tm);
    }
}
// The calibrated delays: r1 counted down from its start, each taken branch
// back held as 125 ns of the CPU's time instead of a poll tick; not charged
// on the master while combat runs fast.
void delay_loop(SH2Context& ctx, const Timing& tm, u32 count) {
    const bool charged = bus_wait_charged(ctx, tm);
    // Each branch back: the bus wait off the timed path, the estimate's
    // share on it.
    for (ctx.r[1] = count; --ctx.r[1] != 0;) {
        if (charged) board_bus::wait(ctx, kDelayBranchNs);
        if (tm.estimate) timing_estimate::at_poll(ctx, *tm.estimate);
    }
    ctx.t = 1;
    rts(ctx);
}
} // namespace

// Sends the top r7 bits of the prepared word in r2, data changing while the clock is low and the
// device taking it on the rise. It leaves select and clock high, so a read can go on clocking.
void f_00004EE8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004EE8);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[3] = kClockLow;
    r[0] = (lds8(r[9]) & r[3]) | kSelect;
    st8(r[11], r[0]);
    r[4] = kDataIn;
    r[5] = ~kDataIn;
    r[6] = kSelect;
    for (;;) {
        // The rotated word is tapped at bit 4, so the original bits 3, 2, 1, 0 go out first and
        // then 31, 30 and downward. That is why callers put the start bit and opcode in the low
        // four bits and the address at the top.
        r[2] = r[2] << 1 | r[2] >> 31;
        r[0] = (r[0] & r[3]) | (r[2] & r[4]);
        st8(r[11], r[0]);
        fw_call(ctx, tm, f_00004F2E, 0x4F06);
        r[0] |= kClockHigh;
        st8(r[11], r[0]);
        fw_call(ctx, tm, f_00004F2E, 0x4F0E);
        ctx.t = --r[7] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    st8(r[9], r[0]);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_00004F1A(SH2Context& ctx) { delay_loop(ctx, entry(ctx, r_00004F1A), 4); }
void f_00004F2E(SH2Context& ctx) { delay_loop(ctx, entry(ctx, r_00004F2E), 15); }

// The low 4 sends 0, 1, 0, 0; the top bits then send 110000 to enable erase and write, or 000000
// to disable them.
void f_00004DF8(SH2Context& ctx) { enable_command(ctx, entry(ctx, r_00004DF8), 0xC0000004); }
void f_00004DFE(SH2Context& ctx) { enable_command(ctx, entry(ctx, r_00004DFE), 0x00000004); }

// Reads the word whose address is in r4 and returns it in r0, high bit first.
void f_00004E2A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004E2A);
    u32* r = ctx.r;
    push(ctx, r[9]);
    push(ctx, r[11]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    const Pins p{ctx, tm};
    p.load();
    // The 6 sends 0, 1, 1, 0, the start bit and the read opcode, followed by six address bits.
    // Address 5 goes out as 000101.
    p.shift_out(6 | r[4] << 26, 10, 0x4E3E);
    r[2] = 0;
    r[12] = kSmpcPdr2;
    for (u32 bit = 0; bit < 16; bit++) {
        p.drive(r[0] & kClockLow, 0x4E4A);
        p.drive(r[0] | kClockHigh, 0x4E52);
        // The data-out pin is sampled after the clock has risen and its delay has passed.
        r[2] = r[2] << 1 | (ld8(r[12]) & 1);
        if (bit < 15) branch_poll(ctx, tm);
    }
    p.drive(r[0] & kClockLow, 0x4E66);
    p.drive(r[0] | kClockHigh, 0x4E6E);
    p.drive(r[0] & kClockLow, 0x4E76);
    r[0] &= kDeselect;
    st8(r[11], r[0]);
    p.keep();
    fw_call(ctx, tm, f_00004F2E, 0x4E82);
    r[0] = r[2];
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[11] = pop(ctx);
    r[9] = pop(ctx);
    rts(ctx);
}

void f_00004E92(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004E92);
    u32* r = ctx.r;
    push(ctx, r[9]);
    push(ctx, r[11]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    const Pins p{ctx, tm};
    p.load();
    // Higher bits would run into the address field, which begins at bit 26.
    r[5] &= 0xFFFF;
    // Opcode in the low bits, address in 31 to 26, data in 25 to 10. Address 3 with data 0x1234
    // makes 0x0C48D005, sent as 0101, 000011 and the 16 data bits.
    p.shift_out(5 | r[4] << 26 | r[5] << 10, 26, 0x4EAA);
    p.drive(r[0] & kClockLow, 0x4EB4);
    p.drive(r[0] & kDeselect, 0x4EBE);
    // Dropping select started the internal write; raising it again makes the data-out pin show
    // ready or busy.
    r[0] |= kSelect;
    st8(r[11], r[0]);
    fw_call(ctx, tm, f_00004F1A, 0x4EC6);
    p.keep();
    r[12] = kSmpcPdr2;
    // Low means the write is still running, so the next instruction must wait for a 1.
    while ((ld8(r[12]) & 1) == 0)
        branch_poll(ctx, tm);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[11] = pop(ctx);
    r[9] = pop(ctx);
    rts(ctx);
}

// Fills the 64-word image in work RAM from the device, word 0 first; no enable is needed for
// reading.
void f_000047AC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000047AC);
    u32* r = ctx.r;
    push(ctx, r[8]);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[13] = kEepromImage;
    for (r[14] = 0; r[14] < 64; r[14]++) {
        r[4] = r[14];
        fw_call(ctx, tm, f_00004E2A, 0x47BC + 8 * (r[14] & 1));
        st16(r[13] + 2 * r[14], r[0]);
        if ((r[14] & 1) != 0 && r[14] < 63) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    r[8] = pop(ctx);
    rts(ctx);
}

void f_00004880(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004880);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    fw_call(ctx, tm, f_00004DF8, 0x488A);
    write_words(ctx, tm, 0x4898);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    // The saved return address is already back in pr, so the disable returns straight to this
    // routine's caller.
    jump(ctx, f_00004DFE);
}

void f_000047EA(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000047EA);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    fw_call(ctx, tm, f_00004DF8, 0x47F4);
    r[10] = kEepromSettings;
    // The counter lies inside the checked bytes, so it must be raised before the check word is
    // computed.
    st32(r[10] + 4, ld32(r[10] + 4) + 1);
    push(ctx, kEepromSettingsCopy);
    r[4] = r[10] + 4;
    r[5] = kSettingsCheckedBytes;
    fw_call_at(ctx, tm, ld32(kChecksumVector), 0x4808);
    st16(r[10], r[0]);
    // The copy is made after the check word is stored, so both records carry the same counter and
    // check word when the image is written.
    r[4] = pop(ctx);
    r[5] = r[10];
    r[6] = kSettingsHalves;
    fw_call(ctx, tm, f_00003680, 0x4816);
    write_words(ctx, tm, 0x4824);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    jump(ctx, f_00004DFE);
}

} // namespace p_firmware
