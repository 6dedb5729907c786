// SCU DSP ports (SCU page offsets):
//   80  PPAF  program control: bit 15 loads PC from bits 0-7, bit 16 starts;
//             reads PC | EX << 16 | E << 18 | V << 19 | C << 20 | Z << 21 | S << 22 (E, V cleared)
//   84  PPD   program RAM data at PC, PC + 1
//   88  PDA   data RAM port address: bits 6-7 bank, bits 0-5 index
//   8C  PDD   data RAM data at the port address, address + 1
// A started program runs to END inside the write that starts it.
#include "runtime/core/scu_dsp.h"

#include "runtime/core/data_stop.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/scu.h"
#include "runtime/core/state.h"

namespace {
// Interprets the DSP's program words against one shared register set, dsp, which the port
// functions, the executor and the save-state code all use. Port writes fill program and data RAM
// and then start run(), which fetches a word, sorts it by its top two bits and passes it to
// operation, move_immediate or transfer, or handles jumps, loops and END itself. Branches go
// through the separate fetch record, so the word behind a branch still runs. pc is both loading
// address and execution address, so loading a program leaves it behind the last word written.
struct ScuDsp {
    u32 program[256];
    u32 data[4][64];
    u8 pc;
    u8 port;    // bits 6-7 bank, bits 0-5 index
    u8 ct[4];   // data-RAM index of each bank (6 bits)
    u8 top;     // loop top / return address
    u16 lop;    // loop count (12 bits)
    u8 ex;      // a program runs
    u8 e;       // end flag (ENDI)
    u8 z, s, c, v;
    u32 rx, ry;
    i64 mul;    // RX x RY
    u64 alu;    // 48 bits used
    i64 p;
    i64 a;
    u32 ra0, wa0;  // DMA addresses in 32-bit words
};
ScuDsp dsp;

constexpr u64 kMask48 = 0xFFFFFFFFFFFFull;
// Bytes the DMA address moves per 32-bit word, picked by bits 15-17 of the transfer. Each is a
// multiple of 4, which keeps the division by 4 at the end of transfer exact.
constexpr u32 kAdd[8] = {0, 4, 4, 16, 16, 64, 128, 256};
constexpr u32 kStepLimit = 10000001;

// Moves bit 47 up to the sign bit and back down, so 0xFFFFFFFFFFFF becomes -1; anything above bit
// 47 drops out.
i64 sext48(u64 v) { return i64(v << 16) >> 16; }
i64 sext32(u32 v) { return i64(i32(v)); }
u32 sext(u32 v, int bits) { return u32(i32(v << (32 - bits)) >> (32 - bits)); }

u32& cell(int bank) { return dsp.data[bank & 3][dsp.ct[bank & 3] & 63]; }
void ct_next(int bank) { dsp.ct[bank & 3] = (dsp.ct[bank & 3] + 1) & 63; }

// The running program's fetch state: after a taken branch the word after the
// branch runs once (its delay slot) before the target.
struct Fetch {
    bool delayed = false;
    u8 slot = 0;
};
Fetch fetch;

// pc holds the target before the slot word has run, so run() must take that word from slot and
// leave pc alone.
void branch(u8 target, u8 after) {
    fetch.delayed = true;
    fetch.slot = after;
    dsp.pc = target;
}

void flags32(u32 r) {
    dsp.z = r == 0;
    dsp.s = r >> 31;
}

void set_alu32(u32 r) { dsp.alu = (dsp.alu & 0xFFFF00000000ull) | r; }

// Reads A and P but writes just dsp.alu and the flags; operation decides whether the result
// reaches A. Operation 0 changes nothing.
void alu_op(u32 op) {
    u32 acl = u32(dsp.a), pl = u32(dsp.p);
    u32 r;
    switch (op) {
        case 0: return;
        case 1: r = acl & pl; dsp.c = 0; break;
        case 2: r = acl | pl; dsp.c = 0; break;
        case 3: r = acl ^ pl; dsp.c = 0; break;
        case 4:
            r = acl + pl;
            // A wrapped sum is smaller than its operand exactly when it carried: 0xFFFFFFFF + 1
            // gives 0 and C = 1. V needs operands of equal sign and a result of the other:
            // 0x7FFFFFFF + 1 gives 0x80000000, so V = 1 and C = 0.
            dsp.c = r < acl;
            dsp.v = ((~(acl ^ pl) & (acl ^ r)) >> 31) & 1;
            break;
        case 5:
            r = acl - pl;
            dsp.c = acl < pl;
            dsp.v = (((acl ^ pl) & (acl ^ r)) >> 31) & 1;
            break;
        case 6: {
            // Both operands are cut to 48 bits so that bit 48 of the sum is the carry. This case
            // returns early because flags32 and set_alu32 would judge the low 32 bits alone.
            u64 x = u64(dsp.a) & kMask48, y = u64(dsp.p) & kMask48, sum = x + y;
            u64 res = sum & kMask48;
            dsp.alu = res;
            dsp.c = (sum >> 48) & 1;
            dsp.v = ((~(x ^ y) & (x ^ res)) >> 47) & 1;
            dsp.z = res == 0;
            dsp.s = (res >> 47) & 1;
            return;
        }
        case 8: r = u32(i32(acl) >> 1); dsp.c = acl & 1; break;
        case 9: r = acl >> 1 | acl << 31; dsp.c = acl & 1; break;
        case 10: r = acl << 1; dsp.c = acl >> 31; break;
        case 11: r = acl << 1 | acl >> 31; dsp.c = acl >> 31; break;
        // Bits 31 to 24 leave at the top in that order, so the last one out, bit 24, is the carry.
        case 15: r = acl << 8 | acl >> 24; dsp.c = (acl >> 24) & 1; break;
        default: sat_data_fatal(nullptr, "SCU DSP: ALU operation %X", op);
    }
    flags32(r);
    set_alu32(r);
}

void store(u32 d, u32 value) {
    switch (d) {
        case 0:
        case 1:
        case 2:
        case 3:
            // The write uses the counter's old value, then the counter steps; 63 wraps to 0.
            cell(int(d)) = value;
            ct_next(int(d));
            break;
        case 4: dsp.rx = value; break;
        case 5: dsp.p = sext32(value); break;
        case 6: dsp.ra0 = value; break;
        case 7: dsp.wa0 = value; break;
        case 10: dsp.lop = u16(value & 0xFFF); break;
        case 11: dsp.top = u8(value); break;
        case 12:
        case 13:
        case 14:
        case 15: dsp.ct[d - 12] = u8(value & 0x3F); break;
        default: sat_data_fatal(nullptr, "SCU DSP: destination %X", d);
    }
}

void operation(u32 w) {
    // The ALU goes first: it must see A and P as the previous word left them, and the A load below
    // can then pick up this word's result.
    alu_op((w >> 26) & 0xF);
    bool inc[4] = {};
    if (w & (1u << 25)) dsp.rx = cell(int((w >> 20) & 3));
    switch ((w >> 23) & 3) {
        case 3: dsp.p = sext32(cell(int((w >> 20) & 3))); break;
        // mul still holds the product from an earlier word, because this word's product is formed
        // at the very end.
        case 2: dsp.p = sext48(u64(dsp.mul)); break;
        default: break;
    }
    if (w & (1u << 22)) inc[(w >> 20) & 3] = true;
    if (w & (1u << 19)) dsp.ry = cell(int((w >> 14) & 3));
    switch ((w >> 17) & 3) {
        case 3: dsp.a = sext32(cell(int((w >> 14) & 3))); break;
        case 2: dsp.a = sext48(dsp.alu); break;
        case 1: dsp.a = 0; break;
        default: break;
    }
    if (w & (1u << 16)) inc[(w >> 14) & 3] = true;
    // Counters step after both buses have read. If both name the same bank at index 5, both read
    // cell 5 and the counter goes to 6, not 7.
    for (int b = 0; b < 4; b++)
        if (inc[b]) ct_next(b);
    u32 d1 = (w >> 12) & 3;
    if (d1 == 3 || d1 == 1) {
        u32 value;
        if (d1 == 1) {
            value = sext(w & 0xFF, 8);
        } else {
            u32 src = w & 0xF;
            if (src < 8) {
                value = cell(int(src & 3));
                if (src & 4) ct_next(int(src & 3));
            } else if (src == 9) {
                value = u32(dsp.alu);
            } else if (src == 10) {
                // Bits 16-47 of the result: with alu = 0x123456789ABC this gives 0x12345678, while
                // source 9 gives 0x56789ABC.
                value = u32(dsp.alu >> 16);
            } else {
                sat_data_fatal(nullptr, "SCU DSP: D1 source %X", src);
            }
        }
        store((w >> 8) & 0xF, value);
    }
    if (w & ((1u << 25) | (1u << 19))) dsp.mul = sext32(dsp.rx) * sext32(dsp.ry);
}

bool condition(u32 w) {
    u32 cond = (w >> 19) & 0x7F;
    bool flag;
    switch (cond & 0xF) {
        case 1: flag = dsp.z; break;
        case 2: flag = dsp.s; break;
        case 3: flag = dsp.z || dsp.s; break;
        case 4: flag = dsp.c; break;
        case 8: flag = false; break;  // T0: DMA is never busy, it completes at once
        default: sat_data_fatal(nullptr, "SCU DSP: condition %02X", cond);
    }
    // Bit 24 picks the sense: set, the condition holds when the flag is set; clear, when it is
    // not. Waiting on T0 with bit 24 set therefore never branches.
    return (w & (1u << 24)) ? flag : !flag;
}

void move_immediate(u32 w, u8 after) {
    u32 value;
    // The conditional form gives bits 19-24 to the condition, which leaves 19 bits for the value
    // instead of 25.
    if (w & (1u << 25)) {
        if (!condition(w)) return;
        value = sext(w & 0x7FFFF, 19);
    } else {
        value = sext(w & 0x1FFFFFF, 25);
    }
    u32 d = (w >> 26) & 0xF;
    // Destination 12 is the program counter here but bank 0's index in store, so it must be caught
    // before the default.
    switch (d) {
        case 12:
            dsp.top = after;
            branch(u8(value), after);
            break;
        case 13:
        case 14:
        case 15: dsp.ct[d - 12] = u8(value & 0x3F); break;
        default: store(d, value); break;
    }
}

void transfer(u32 w) {
    u32 count;
    if (w & (1u << 13)) {
        // A count from data RAM: the DSP's DMA counter holds 8 bits.
        int b = int(w & 3);
        count = cell(b) & 0xFF;
        if (w & 4) ct_next(b);
    } else {
        count = w & 0xFF;
    }
    u32 step = kAdd[(w >> 15) & 7];
    u32 side = (w >> 8) & 7;
    bool out = w & (1u << 12);
    if (!out && side > 4) sat_data_fatal(nullptr, "SCU DSP: DMA to %d", int(side));
    if (out && side > 3) sat_data_fatal(nullptr, "SCU DSP: DMA from %d", int(side));
    // The registers count 32-bit words, so 0x01800000 becomes byte address 0x06000000. A count of
    // 0 moves nothing and leaves the register as it was.
    u32 address = ((out ? dsp.wa0 : dsp.ra0) << 2) & 0x07FFFFFC;
    for (u32 j = 0; j < count; j++) {
        u32 a = address & 0x07FFFFFF;
        if (out) {
            u32 v = dsp.data[side][(dsp.ct[side] + j) & 63];
            // The high half goes to the lower address, matching the order in which the read below
            // joins the halves.
            st16(a, v >> 16);
            st16((a + 2) & 0x07FFFFFF, v & 0xFFFF);
        } else {
            u32 v = rt::ld16(a) << 16 | rt::ld16((a + 2) & 0x07FFFFFF);
            if (side == 4)
                dsp.program[(dsp.pc + j) & 0xFF] = v;
            else
                dsp.data[side][(dsp.ct[side] + j) & 63] = v;
        }
        address += step;
    }
    // Bit 14 holds the address register. Otherwise it advances in words: step 64 with count 2 is
    // 128 bytes, so it grows by 32.
    if (!(w & (1u << 14))) (out ? dsp.wa0 : dsp.ra0) += step * count / 4;
}

void run() {
    dsp.ex = 1;
    fetch = Fetch{};
    for (u32 n = 0; dsp.ex; n++) {
        // The caller waits inside the port write, so a program without END would otherwise hang
        // it.
        if (n == kStepLimit) sat_data_fatal(nullptr, "SCU DSP: the program at %02X does not end", dsp.pc);
        u32 w;
        if (fetch.delayed) {
            w = dsp.program[fetch.slot];
            fetch.delayed = false;
        } else {
            w = dsp.program[dsp.pc];
            dsp.pc = u8(dsp.pc + 1);
        }
        u8 here = u8(dsp.pc - 1);  // the address of this word unless it is a delay slot
        u8 after = dsp.pc;
        switch (w >> 30) {
            case 0: operation(w); break;
            case 1: sat_data_fatal(nullptr, "SCU DSP: undefined word %08X", w);
            case 2: move_immediate(w, after); break;
            default:
                switch ((w >> 28) & 3) {
                    case 0: transfer(w); break;
                    case 1:
                        if ((w & (0x7Fu << 19)) == 0 || condition(w)) branch(u8(w), after);
                        break;
                    case 2:
                        // With LOP = 2, LPS runs the next word twice as its delay slot, then finds
                        // 0 and falls through to it once more: LOP + 1 runs in all.
                        if (dsp.lop == 0) break;
                        dsp.lop = u16(dsp.lop - 1);
                        if (w & (1u << 27))
                            branch(here, after);  // LPS: the next word repeats
                        else
                            branch(dsp.top, after);  // BTM
                        break;
                    default:
                        dsp.ex = 0;
                        if (w & (1u << 27)) {
                            dsp.e = 1;
                            scu_raise(5);
                        }
                        break;
                }
        }
    }
}
}  // namespace

u32 scu_dsp_read(u32 offset) {
    switch (offset & 0xFC) {
        case 0x80: {
            u32 v = u32(dsp.pc) | u32(dsp.ex) << 16 | u32(dsp.e) << 18 | u32(dsp.v) << 19 | u32(dsp.c) << 20 |
                    u32(dsp.z) << 21 | u32(dsp.s) << 22;
            dsp.e = 0;
            dsp.v = 0;
            return v;
        }
        case 0x8C: {
            u32 v = dsp.data[dsp.port >> 6][dsp.port & 63];
            // The 8-bit step carries from index into bank: 0x3F goes on to 0x40, bank 1 index 0,
            // and 0xFF wraps to 0.
            dsp.port = u8(dsp.port + 1);
            return v;
        }
        default: return 0;
    }
}

void scu_dsp_write(u32 offset, u32 value) {
    switch (offset & 0xFC) {
        case 0x80:
            // pc is loaded before the start bit is tested, so one write can do both: 0x18020
            // starts at 0x20.
            if (value & 0x8000) dsp.pc = u8(value);
            if (!(value & 0x10000))
                dsp.ex = 0;
            else if (!dsp.ex)
                run();
            break;
        case 0x84:
            dsp.program[dsp.pc] = value;
            dsp.pc = u8(dsp.pc + 1);
            break;
        case 0x88: dsp.port = u8(value); break;
        case 0x8C:
            dsp.data[dsp.port >> 6][dsp.port & 63] = value;
            dsp.port = u8(dsp.port + 1);
            break;
        default: break;
    }
}

// The order of calls is the saved layout. The pad byte follows seven single bytes, where the
// struct has its own gap before lop. fetch is left out because run() clears it at each start.
void scudsp_state(State& s) {
    u8 pad = 0;
    s(dsp.program);
    s(dsp.data);
    s(dsp.pc);
    s(dsp.port);
    s(dsp.ct);
    s(dsp.top);
    s(pad);
    s(dsp.lop);
    s(dsp.ex);
    s(dsp.e);
    s(dsp.z);
    s(dsp.s);
    s(dsp.c);
    s(dsp.v);
    s(dsp.rx);
    s(dsp.ry);
    s(dsp.mul);
    s(dsp.alu);
    s(dsp.p);
    s(dsp.a);
    s(dsp.ra0);
    s(dsp.wa0);
    // pc, port and top need no mask, since a u8 covers exactly the 256 entries they address.
    if (s.loading()) {
        // Indices and counts from a file stay within what the DSP can address.
        for (u8& c : dsp.ct) c &= 63;
        dsp.lop &= 0xFFF;
        dsp.alu &= kMask48;
    }
}
