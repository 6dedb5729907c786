// Per-opcode facts for the issue model, one 16-byte descriptor for each of the
// 65536 instruction words, derived from the SH-2 instruction set when the
// program is compiled.
#pragma once
#include <array>
#include "runtime/core/types.h"

namespace sh2_issue {

enum Kind : u8 {
    kPlain = 0,
    kBranch = 1,             // BRA, BSR, BRAF, BSRF, JMP, JSR, RTS
    kConditional = 2,        // BT, BF
    kDelayedConditional = 3, // BT/S, BF/S
    kMultiply32 = 4,         // MUL.L, DMULS.L, DMULU.L
    kMultiply16 = 5,         // MULS.W, MULU.W
    kSystemMemory = 6,       // STC.L/STS.L to @-Rn, LDC.L/LDS.L from @Rm+
};

constexpr u8 kNoRegister = 16;  // base, index or destination: none
constexpr u8 kGbr = 17;         // base: GBR

struct Descriptor {
    u8 kind;
    u8 reserved0;
    u16 registers;  // bit r: waits for Rr (register-only instructions)
    u8 base;
    u8 index;
    u8 destination;  // Rn that receives loaded data
    u8 reserved1;
    i16 displacement;  // bytes; -size for pre-decrement stores
    u8 size;           // 0 no data access, 1, 2, 4
    u8 write;
    u8 pc_relative;  // MOV.W and MOV.L @(disp,PC)
    u8 reserved2;
    u16 reserved3;  // a power-of-two row: the step finds it with one shift
};
static_assert(sizeof(Descriptor) == 16);

constexpr Descriptor describe(u16 op) {
    Descriptor d{};
    d.base = d.index = d.destination = kNoRegister;
    const u32 n = (op >> 8) & 15, m = (op >> 4) & 15, lo = op & 15, lo8 = op & 0xFF;
    const u16 rn = u16(1u << n), rm = u16(1u << m), r0 = 1;
    auto mem = [&](u8 base, u8 index, u8 dest, i32 disp, u8 size, bool write) {
        d.base = base;
        d.index = index;
        d.destination = dest;
        d.displacement = i16(disp);
        d.size = size;
        d.write = write;
    };
    constexpr u8 kSizes[3] = {1, 2, 4};
    switch (op >> 12) {
    case 0x0:
        if (lo >= 4 && lo <= 6) {  // MOV.x Rm,@(R0,Rn)
            mem(u8(n), 0, kNoRegister, 0, kSizes[lo - 4], true);
        } else if (lo >= 0xC && lo <= 0xE) {  // MOV.x @(R0,Rm),Rn
            mem(u8(m), 0, u8(n), 0, kSizes[lo - 0xC], false);
        } else if (lo == 7) {
            d.kind = kMultiply32;  // MUL.L
        } else if (lo8 == 0x03 || lo8 == 0x23 || op == 0x000B) {
            d.kind = kBranch;  // BSRF, BRAF, RTS
        } else if (lo8 == 0x29) {
            d.registers = rn;  // MOVT
        }
        break;
    case 0x1:  // MOV.L Rm,@(disp,Rn)
        mem(u8(n), kNoRegister, kNoRegister, i32(lo) * 4, 4, true);
        break;
    case 0x2:
        if (lo <= 2) {
            mem(u8(n), kNoRegister, kNoRegister, 0, kSizes[lo], true);
        } else if (lo >= 4 && lo <= 6) {
            u8 size = kSizes[lo - 4];
            mem(u8(n), kNoRegister, kNoRegister, -i32(size), size, true);
        } else if (lo >= 7 && lo <= 0xD) {
            d.registers = rn | rm;  // DIV0S, TST, AND, XOR, OR, CMP/STR, XTRCT
        } else if (lo >= 0xE) {
            d.kind = kMultiply16;
        }
        break;
    case 0x3:
        if (lo == 5 || lo == 0xD) d.kind = kMultiply32;  // DMULU.L, DMULS.L
        else if (lo != 1 && lo != 9) d.registers = rn | rm;
        break;
    case 0x4:
        switch (lo8) {
        case 0x00: case 0x01: case 0x04: case 0x05: case 0x08: case 0x09: case 0x10: case 0x11:
        case 0x15: case 0x18: case 0x19: case 0x20: case 0x21: case 0x24: case 0x25: case 0x28:
        case 0x29:
            d.registers = rn;  // shifts, rotates, DT, CMP/PZ, CMP/PL
            break;
        case 0x02: case 0x03: case 0x12: case 0x13: case 0x22: case 0x23:
            d.kind = kSystemMemory;
            mem(u8(n), kNoRegister, kNoRegister, -4, 4, true);
            break;
        case 0x06: case 0x07: case 0x16: case 0x17: case 0x26: case 0x27:
            d.kind = kSystemMemory;
            mem(u8(n), kNoRegister, kNoRegister, 0, 4, false);
            break;
        case 0x0B: case 0x2B:
            d.kind = kBranch;  // JSR, JMP
            break;
        default:
            break;
        }
        break;
    case 0x5:  // MOV.L @(disp,Rm),Rn
        mem(u8(m), kNoRegister, u8(n), i32(lo) * 4, 4, false);
        break;
    case 0x6:
        if (lo <= 2) mem(u8(m), kNoRegister, u8(n), 0, kSizes[lo], false);
        else if (lo >= 4 && lo <= 6) mem(u8(m), kNoRegister, u8(n), 0, kSizes[lo - 4], false);
        else d.registers = rn | rm;
        break;
    case 0x7:
        d.registers = rn;  // ADD #imm,Rn
        break;
    case 0x8:
        switch (n) {
        case 0x0: mem(u8(m), kNoRegister, kNoRegister, i32(lo), 1, true); break;
        case 0x1: mem(u8(m), kNoRegister, kNoRegister, i32(lo) * 2, 2, true); break;
        case 0x4: mem(u8(m), kNoRegister, 0, i32(lo), 1, false); break;
        case 0x5: mem(u8(m), kNoRegister, 0, i32(lo) * 2, 2, false); break;
        case 0x8: d.registers = r0; break;  // CMP/EQ #imm,R0
        case 0x9: case 0xB: d.kind = kConditional; break;
        case 0xD: case 0xF: d.kind = kDelayedConditional; break;
        default: break;
        }
        break;
    case 0x9:  // MOV.W @(disp,PC),Rn
        mem(kNoRegister, kNoRegister, u8(n), i32(lo8) * 2, 2, false);
        d.pc_relative = 1;
        break;
    case 0xA:
    case 0xB:
        d.kind = kBranch;  // BRA, BSR
        break;
    case 0xC:
        switch (n) {
        case 0x0: case 0x1: case 0x2:
            mem(kGbr, kNoRegister, kNoRegister, i32(lo8) << n, kSizes[n], true);
            break;
        case 0x4: case 0x5: case 0x6:
            mem(kGbr, kNoRegister, 0, i32(lo8) << (n - 4), kSizes[n - 4], false);
            break;
        case 0x7: case 0x8: case 0x9: case 0xA: case 0xB:
            d.registers = r0;  // MOVA, TST/AND/XOR/OR #imm,R0
            break;
        default:
            break;
        }
        break;
    case 0xD:  // MOV.L @(disp,PC),Rn
        mem(kNoRegister, kNoRegister, u8(n), i32(lo8) * 4, 4, false);
        d.pc_relative = 1;
        break;
    case 0xE:
        d.registers = rn;  // MOV #imm,Rn
        break;
    default:
        break;
    }
    return d;
}

extern const std::array<Descriptor, 65536> instructions;

// Data memory accesses the instruction makes, PC-relative literal loads not
// counted: what the default block charge prices at 2 units each.
constexpr u32 data_accesses(u16 op) {
    const Descriptor d = describe(op);
    if (d.size && !d.pc_relative) return 1;
    if ((op & 0xB00F) == 0x000F) return 2;        // MAC.L, MAC.W
    if ((op & 0xF0FF) == 0x401B) return 2;        // TAS.B
    if ((op & 0xFF00) == 0xCC00) return 1;        // TST.B #imm,@(R0,GBR)
    if ((op & 0xFC00) == 0xCC00) return 2;        // AND.B, XOR.B, OR.B #imm,@(R0,GBR)
    if (op == 0x002B) return 2;                   // RTE: PC and SR
    if ((op & 0xFF00) == 0xC300) return 3;        // TRAPA: SR, PC, vector
    return 0;
}

}  // namespace sh2_issue
