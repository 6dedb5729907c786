// Arithmetic: ADD, SUB, CMP and their A/I/Q/X/M forms, NEG, NEGX, TST, MULU,
// MULS, DIVU, DIVS, CHK and the BCD instructions.
#include "runtime/devices/m68k/core.h"
#include <utility>

namespace m68k {
namespace {

// Each handler runs one opcode: it reads operands through the effective-address helpers, computes
// with a shared helper that also sets the flags, stores the result and charges cycles. The
// templates fix operand size S (in bytes) and addressing mode M at compile time, so the masks and
// most cycle costs are constants. The constexpr tables list the handlers by size and mode, and
// build_arith copies them into the decode table, which is indexed by the opcode word. All handlers
// share cpu: N and V live in bit 31 of fn and fv, and Z is set when fz is zero.
constexpr bool reg_or_imm(int m) {
    return m == DN || m == AN || m == IMM;
}

// ---- ADD / SUB / CMP <ea>,Dn
template <int S, int M> void op_add_to_d(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = read_ea<S, M>(c, op & 7);
    uint32_t dr = (op >> 9) & 7;
    set_d<S>(dr, op_add<S>(s, cpu.r[dr] & MASK<S>));
    // A long result in Dn costs 8 when the source is a register or immediate but 6 when it comes
    // from memory, where EAT adds the operand fetch.
    M68K_CHARGE((S == 4 ? (reg_or_imm(M) ? 8 : 6) : 4) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_sub_to_d(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = read_ea<S, M>(c, op & 7);
    uint32_t dr = (op >> 9) & 7;
    // op_sub takes the subtrahend first: op_sub<S>(s, d) yields d - s. Swapping the arguments
    // would still compile but would negate the result.
    set_d<S>(dr, op_sub<S>(s, cpu.r[dr] & MASK<S>));
    M68K_CHARGE((S == 4 ? (reg_or_imm(M) ? 8 : 6) : 4) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_cmp_d(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = read_ea<S, M>(c, op & 7);
    // The result of the subtraction is dropped, so Dn keeps its value and only the flags change.
    op_cmp<S>(s, cpu.r[(op >> 9) & 7] & MASK<S>);
    M68K_CHARGE((S == 4 ? 6 : 4) + EAT<S, M>);
    M68K_END();
}

// ---- ADD / SUB Dn,<ea>
template <int S, int M> void op_add_to_ea(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = cpu.r[(op >> 9) & 7] & MASK<S>;
    // The register operand is captured before the memory access, and rmw_ea passes the old memory
    // value to the lambda and stores what it returns. A single call covers read and write, so a
    // postincrement or predecrement is applied once.
    rmw_ea<S, M>(c, op & 7, [s](uint32_t d) { return op_add<S>(s, d); });
    M68K_CHARGE((S == 4 ? 12 : 8) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_sub_to_ea(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = cpu.r[(op >> 9) & 7] & MASK<S>;
    rmw_ea<S, M>(c, op & 7, [s](uint32_t d) { return op_sub<S>(s, d); });
    M68K_CHARGE((S == 4 ? 12 : 8) + EAT<S, M>);
    M68K_END();
}

// ---- ADDA / SUBA / CMPA (S = 2 or 4)
template <int S, int M> void op_adda(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The source is read before the address register is used, so ADDA.W (A0)+,A0 adds to the
    // already incremented A0. A word source is sign-extended: 0x8000 adds 0xFFFF8000.
    uint32_t s = sext<S>(read_ea<S, M>(c, op & 7));
    // The whole 32-bit register changes even for a word source, and the flags are left alone, so
    // this bypasses op_add.
    cpu.r[8 + ((op >> 9) & 7)] += s;
    M68K_CHARGE((S == 2 ? 8 : (reg_or_imm(M) ? 8 : 6)) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_suba(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = sext<S>(read_ea<S, M>(c, op & 7));
    cpu.r[8 + ((op >> 9) & 7)] -= s;
    M68K_CHARGE((S == 2 ? 8 : (reg_or_imm(M) ? 8 : 6)) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_cmpa(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = sext<S>(read_ea<S, M>(c, op & 7));
    // The comparison covers all 32 bits whatever S is: a word source of 0xFFFF equals an address
    // register holding 0xFFFFFFFF, not one holding 0x0000FFFF.
    op_cmp<4>(s, cpu.r[8 + ((op >> 9) & 7)]);
    M68K_CHARGE(6 + EAT<S, M>);
    M68K_END();
}

// ---- ADDI / SUBI / CMPI
template <int S, int M> void op_addi(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The immediate follows the opcode directly, ahead of any extension words of the destination,
    // so it has to be fetched before rmw_ea decodes the address.
    uint32_t s = read_ea<S, IMM>(c, 0);
    rmw_ea<S, M>(c, op & 7, [s](uint32_t d) { return op_add<S>(s, d); });
    // The conditional operator binds more loosely than +, so EAT is added in the memory case
    // alone; the Dn costs are complete as they stand.
    M68K_CHARGE(M == DN ? (S == 4 ? 16 : 8) : (S == 4 ? 20 : 12) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_subi(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = read_ea<S, IMM>(c, 0);
    rmw_ea<S, M>(c, op & 7, [s](uint32_t d) { return op_sub<S>(s, d); });
    M68K_CHARGE(M == DN ? (S == 4 ? 16 : 8) : (S == 4 ? 20 : 12) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_cmpi(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = read_ea<S, IMM>(c, 0);
    // The immediate is the subtrahend and the destination operand the minuend. Nothing is written
    // back, so a plain read is enough.
    op_cmp<S>(s, read_ea<S, M>(c, op & 7));
    M68K_CHARGE(M == DN ? (S == 4 ? 14 : 8) : (S == 4 ? 12 : 8) + EAT<S, M>);
    M68K_END();
}

// ---- ADDQ / SUBQ
// Q is the quick data (1-8) and R the register where the table gives them
// (to a register: then both are constants of the handler), Q 0 where they
// are decoded.
template <int S, int M, int Q = 0, int R = 0> void op_addq(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // Subtracting 1, masking and adding 1 maps the data field 0 to 8 and leaves 1-7 unchanged: 0
    // becomes 7 and then 8, while 3 becomes 2 and then 3. The mask also removes the opcode bits
    // above the field.
    uint32_t s = Q ? (uint32_t)Q : (((op >> 9) - 1) & 7) + 1;
    uint32_t reg = Q ? (uint32_t)R : op & 7;
    if constexpr (M == AN) {
        // An address register is changed over its full 32 bits even for word size, and no flags
        // are touched, so a loop can step a pointer between a compare and its branch.
        cpu.r[8 + reg] += s;
        M68K_CHARGE(quick_to_register_cycles(S, true));
        M68K_END();
    } else {
        rmw_ea<S, M>(c, reg, [s](uint32_t d) { return op_add<S>(s, d); });
        M68K_CHARGE(M == DN ? quick_to_register_cycles(S, false) : (S == 4 ? 12 : 8) + EAT<S, M>);
        M68K_END();
    }
}
template <int S, int M, int Q = 0, int R = 0> void op_subq(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = Q ? (uint32_t)Q : (((op >> 9) - 1) & 7) + 1;
    uint32_t reg = Q ? (uint32_t)R : op & 7;
    if constexpr (M == AN) {
        // As in op_addq, the full address register changes and the flags survive.
        cpu.r[8 + reg] -= s;
        M68K_CHARGE(quick_to_register_cycles(S, true));
        M68K_END();
    } else {
        rmw_ea<S, M>(c, reg, [s](uint32_t d) { return op_sub<S>(s, d); });
        M68K_CHARGE(M == DN ? quick_to_register_cycles(S, false) : (S == 4 ? 12 : 8) + EAT<S, M>);
        M68K_END();
    }
}

// ---- ADDX / SUBX / CMPM
template <int S> void op_addx_d(M68K_OP_PARAMS) {
    uint32_t rx = (op >> 9) & 7;
    // Ry is the source and Rx the destination; for op_subx the order matters, since it computes Rx
    // - Ry - X.
    set_d<S>(rx, op_addx<S>(cpu.r[op & 7] & MASK<S>, cpu.r[rx] & MASK<S>));
    M68K_CHARGE(S == 4 ? 8 : 4);
    M68K_END();
}
template <int S> void op_subx_d(M68K_OP_PARAMS) {
    uint32_t rx = (op >> 9) & 7;
    set_d<S>(rx, op_subx<S>(cpu.r[op & 7] & MASK<S>, cpu.r[rx] & MASK<S>));
    M68K_CHARGE(S == 4 ? 8 : 4);
    M68K_END();
}
template <int S> void op_addx_m(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The source is decremented and read before the destination address is formed. With the same
    // register in both fields, the two operands are therefore neighbouring elements.
    uint32_t s = rd<S>(c, ea<S, PD>(c, op & 7));
    // The address is kept because the read and the write must hit the same place; a second ea<S,
    // PD> call would decrement the register again.
    uint32_t a = ea<S, PD>(c, (op >> 9) & 7);
    wr<S>(c, a, op_addx<S>(s, rd<S>(c, a)));
    M68K_CHARGE(S == 4 ? 30 : 18);
    M68K_END();
}
template <int S> void op_subx_m(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = rd<S>(c, ea<S, PD>(c, op & 7));
    uint32_t a = ea<S, PD>(c, (op >> 9) & 7);
    wr<S>(c, a, op_subx<S>(s, rd<S>(c, a)));
    M68K_CHARGE(S == 4 ? 30 : 18);
    M68K_END();
}
template <int S> void op_cmpm(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // Source first, then destination: CMPM (A0)+,(A0)+ compares an element with the one after it.
    // Separate statements fix the order, which function arguments would not.
    uint32_t s = rd<S>(c, ea<S, PI>(c, op & 7));
    uint32_t d = rd<S>(c, ea<S, PI>(c, (op >> 9) & 7));
    op_cmp<S>(s, d);
    M68K_CHARGE(S == 4 ? 20 : 12);
    M68K_END();
}

// ---- NEG / NEGX / TST
template <int S, int M> void op_neg(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The operand is passed as the subtrahend with 0 as the minuend, giving 0 - d with the flags
    // of a real subtraction.
    rmw_ea<S, M>(c, op & 7, [](uint32_t d) { return op_sub<S>(d, 0); });
    M68K_CHARGE(M == DN ? (S == 4 ? 6 : 4) : (S == 4 ? 12 : 8) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_negx(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    rmw_ea<S, M>(c, op & 7, [](uint32_t d) { return op_subx<S>(d, 0); });
    M68K_CHARGE(M == DN ? (S == 4 ? 6 : 4) : (S == 4 ? 12 : 8) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_tst(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    flags_logic<S>(read_ea<S, M>(c, op & 7));
    M68K_CHARGE(4 + EAT<S, M>);
    M68K_END();
}

// ---- MULU / MULS: 38 + 2 per one bit (MULU) or per 01/10 pair (MULS) of the source
template <int M> void op_mulu(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = read_ea<2, M>(c, op & 7);
    uint32_t dr = (op >> 9) & 7;
    // Both factors are at most 0xFFFF, so the product is at most 0xFFFE0001 and fits in 32 bits.
    // It replaces the whole register, not just its low word.
    uint32_t r = (cpu.r[dr] & 0xFFFF) * s;
    cpu.r[dr] = r;
    flags_logic<4>(r);
    // A source of 0xFFFF has 16 one bits and costs 38 + 32 = 70 cycles before EAT.
    M68K_CHARGE(38 + 2 * __builtin_popcount(s) + EAT<2, M>);
    M68K_END();
}
template <int M> void op_muls(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = read_ea<2, M>(c, op & 7);
    uint32_t dr = (op >> 9) & 7;
    uint32_t r = (uint32_t)((int32_t)(int16_t)cpu.r[dr] * (int32_t)(int16_t)s);
    cpu.r[dr] = r;
    flags_logic<4>(r);
    // XOR with the source shifted left marks each bit that differs from the one below it, with a 0
    // assumed below bit 0. For 0xFFFF one bit remains, giving 40 cycles; for 0x5555 all 16 do,
    // giving 70.
    M68K_CHARGE(38 + 2 * __builtin_popcount((s ^ (s << 1)) & 0xFFFF) + EAT<2, M>);
    M68K_END();
}

// ---- DIVU / DIVS
// The cycles of the 68000's shift-and-subtract division (register operand).
int divu_cycles(uint32_t dividend, uint32_t divisor) {
    // A high word not below the divisor means the quotient needs more than 16 bits, so the
    // division stops early. Past this test the high part stays below the divisor, which is why one
    // subtraction per step is enough.
    if ((dividend >> 16) >= divisor) return 10;
    int mc = 38;
    uint32_t hd = divisor << 16;
    for (int i = 0; i < 15; i++) {
        uint32_t t = dividend;
        dividend <<= 1;
        // The bit shifted out makes the partial remainder a 33-bit value that surely exceeds hd,
        // so the subtraction needs no compare and adds nothing. Otherwise a step adds 1 when it
        // subtracts and 2 when it does not: a dividend of 0 costs (38 + 15 * 2) * 2 = 136.
        if ((int32_t)t < 0) {
            dividend -= hd;
        } else {
            mc += 2;
            if (dividend >= hd) {
                dividend -= hd;
                mc--;
            }
        }
    }
    return mc * 2;
}
int divs_cycles(int32_t dividend, int16_t divisor, bool* overflow) {
    int mc = dividend < 0 ? 7 : 6;
    // Negating in unsigned arithmetic keeps the most negative dividend defined: 0x80000000 maps to
    // itself, its correct magnitude.
    uint32_t ad = dividend < 0 ? 0u - (uint32_t)dividend : (uint32_t)dividend;
    uint32_t as = divisor < 0 ? (uint32_t)(-(int32_t)divisor) : (uint32_t)divisor;
    if ((ad >> 15) >= as) {
        *overflow = true;
        return (mc + 2) * 2;
    }
    *overflow = false;
    uint32_t q = ad / as;
    mc += 55;
    if (divisor >= 0) mc += dividend >= 0 ? -1 : 1;
    // Each zero among bits 15 to 1 of the quotient's magnitude adds one. For 100 / 7 the quotient
    // is 14, with 12 such zeros, so mc is 6 + 55 - 1 + 12 = 72 and the result 144 cycles.
    for (int i = 0; i < 15; i++) {
        if (!(q & 0x8000)) mc++;
        q <<= 1;
    }
    return mc * 2;
}

template <int M> void op_divu(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t s = read_ea<2, M>(op & 7);
    uint32_t dr = (op >> 9) & 7;
    if (s == 0) {
        cpu.fv = 0;
        cpu.fc = 0;
        // cpu.pc is already past the operand's extension words, so the handler returns to the
        // instruction after the division. Dn, N and Z keep their values.
        exception(VEC_ZERO_DIVIDE, cpu.pc, 38 + EAT<2, M>);
        return;
    }
    uint32_t d = cpu.r[dr];
    // The cycles are charged before the overflow test, so the early exit pays too; divu_cycles
    // returns its short time for exactly those operands.
    cpu.remaining -= divu_cycles(d, s) + EAT<2, M>;
    uint32_t q = d / s;
    if (q > 0xFFFF) {
        // On overflow Dn keeps the dividend and only V and C are written.
        cpu.fv = 1u << 31;
        cpu.fc = 0;
        return;
    }
    uint32_t rem = d % s;
    // The remainder goes to the high word and the quotient to the low: 100000 / 7 is 14285
    // remainder 5, stored as 0x000537CD. The flags describe the quotient alone.
    cpu.r[dr] = rem << 16 | q;
    flags_logic<2>(q);
}
template <int M> void op_divs(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t s = read_ea<2, M>(op & 7);
    uint32_t dr = (op >> 9) & 7;
    if (s == 0) {
        cpu.fv = 0;
        cpu.fc = 0;
        exception(VEC_ZERO_DIVIDE, cpu.pc, 38 + EAT<2, M>);
        return;
    }
    int32_t d = (int32_t)cpu.r[dr];
    int16_t v = (int16_t)s;
    bool overflow;
    // This call yields both the time and the overflow verdict, so it must come before the division
    // below. The divisor has to be nonzero here, since divs_cycles divides by it.
    cpu.remaining -= divs_cycles(d, v, &overflow) + EAT<2, M>;
    if (overflow) {
        cpu.fv = 1u << 31;
        cpu.fc = 0;
        return;
    }
    int32_t q = (int32_t)((int64_t)d / v);
    // The remainder takes the sign of the dividend, as in C++: -100 / 7 gives -14 and -2, stored
    // as 0xFFFEFFF2.
    int32_t rem = (int32_t)((int64_t)d % v);
    cpu.r[dr] = ((uint32_t)rem & 0xFFFF) << 16 | ((uint32_t)q & 0xFFFF);
    flags_logic<2>((uint32_t)q & 0xFFFF);
}

// ---- CHK <ea>,Dn (word): traps when Dn < 0 or Dn > bound.
template <int M> void op_chk(M68K_OP_PARAMS) {
    M68K_ENTER();
    int32_t bound = (int16_t)read_ea<2, M>(op & 7);
    int32_t v = (int16_t)cpu.r[(op >> 9) & 7];
    cpu.fz = v & 0xFFFF;
    cpu.fv = 0;
    cpu.fc = 0;
    // Both can hold when the bound is negative: v = -1 with bound = -5 is over and under. The
    // under case then sets N last, while the trap and its 38 cycles follow the over case. Without
    // a trap N is unchanged.
    bool over = v > bound, under = v < 0;
    if (over) cpu.fn = 0;
    if (under) cpu.fn = 1u << 31;
    if (over) {
        exception(VEC_CHK, cpu.pc, 38 + EAT<2, M>);
        return;
    }
    if (under) {
        exception(VEC_CHK, cpu.pc, 40 + EAT<2, M>);
        return;
    }
    cpu.remaining -= 10 + EAT<2, M>;
    M68K_NEXT();
}

// ---- ABCD / SBCD / NBCD (with the 68000's flags for invalid BCD operands)
M68K_INLINE uint32_t bcd_add(uint32_t s, uint32_t d) {
    uint32_t ss = d + s + carry_bit(cpu.fx);
    // Bits 3 and 7 of bc mark a binary carry out of the low and high digit, found from the
    // operands and the sum.
    uint32_t bc = ((d & s) | (~ss & d) | (~ss & s)) & 0x88;
    // dc marks a digit above 9 by checking whether adding 6 to it would carry into the next one.
    uint32_t dc = (((ss + 0x66) ^ ss) & 0x110) >> 1;
    // Each marked digit turns 8 into 8 - 2 = 6, its decimal correction. For 0x45 + 0x38 the sum is
    // 0x7D, dc is 0x08 and the correction 6 gives 0x83.
    uint32_t corf = (bc | dc) - ((bc | dc) >> 2);
    uint32_t rr = ss + corf;
    // The carry comes from the binary sum or from the correction clearing bit 7: 0x99 + 0x01 gives
    // 0x9A, then 0x100, so C and X are set and the byte is 0.
    cpu.fc = cpu.fx = ((bc | (ss & ~rr)) >> 7) & 1;
    cpu.fv = ((~ss & rr) & 0x80) << 24;
    // Z can only be cleared here, never set, so after a chain of bytes it tells whether the whole
    // number was zero. A program sets Z before the first byte.
    cpu.fz |= rr & 0xFF;
    cpu.fn = (rr & 0x80) << 24;
    return rr & 0xFF;
}
M68K_INLINE uint32_t bcd_sub(uint32_t s, uint32_t d) {
    uint32_t dd = d - s - carry_bit(cpu.fx);
    // bc marks the digits that borrowed, and only those lose 6: 0x42 - 0x15 gives 0x2D, the low
    // digit borrowed, and the result is 0x27.
    uint32_t bc = ((~d & s) | (dd & ~d) | (dd & s)) & 0x88;
    uint32_t corf = bc - (bc >> 2);
    uint32_t rr = dd - corf;
    cpu.fc = cpu.fx = ((bc | (~dd & rr)) >> 7) & 1;
    cpu.fv = ((dd & ~rr) & 0x80) << 24;
    cpu.fz |= rr & 0xFF;
    cpu.fn = (rr & 0x80) << 24;
    return rr & 0xFF;
}
void op_abcd_d(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t rx = (op >> 9) & 7;
    set_d<1>(rx, bcd_add(cpu.r[op & 7] & 0xFF, cpu.r[rx] & 0xFF));
    cpu.remaining -= 6;
    M68K_NEXT();
}
void op_sbcd_d(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t rx = (op >> 9) & 7;
    set_d<1>(rx, bcd_sub(cpu.r[op & 7] & 0xFF, cpu.r[rx] & 0xFF));
    cpu.remaining -= 6;
    M68K_NEXT();
}
void op_abcd_m(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t s = rd8(ea<1, PD>(op & 7));
    // As in op_addx_m, the source access comes first and the destination address is formed once
    // for both its read and its write.
    uint32_t a = ea<1, PD>((op >> 9) & 7);
    wr8(a, bcd_add(s, rd8(a)));
    cpu.remaining -= 18;
    M68K_NEXT();
}
void op_sbcd_m(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t s = rd8(ea<1, PD>(op & 7));
    uint32_t a = ea<1, PD>((op >> 9) & 7);
    wr8(a, bcd_sub(s, rd8(a)));
    cpu.remaining -= 18;
    M68K_NEXT();
}
template <int M> void op_nbcd(M68K_OP_PARAMS) {
    M68K_ENTER();
    // Zero minus the operand minus X is the ten's complement: 0x25 with X clear gives 0x75 and
    // sets C and X.
    rmw_ea<1, M>(op & 7, [](uint32_t d) { return bcd_sub(d, 0); });
    cpu.remaining -= M == DN ? 6 : 8 + EAT<1, M>;
    M68K_NEXT();
}

constexpr Handler kAddToD[3][NMODES] = M68K_SIZED_MODES(op_add_to_d);
constexpr Handler kSubToD[3][NMODES] = M68K_SIZED_MODES(op_sub_to_d);
constexpr Handler kCmpD[3][NMODES] = M68K_SIZED_MODES(op_cmp_d);
constexpr Handler kAddToEa[3][NMODES] = M68K_SIZED_MODES(op_add_to_ea);
constexpr Handler kSubToEa[3][NMODES] = M68K_SIZED_MODES(op_sub_to_ea);
// The address-register forms have no byte size, so index 0 is word and 1 is long, matching opcode
// bit 8.
constexpr Handler kAdda[2][NMODES] = {M68K_MODES(op_adda, 2), M68K_MODES(op_adda, 4)};
constexpr Handler kSuba[2][NMODES] = {M68K_MODES(op_suba, 2), M68K_MODES(op_suba, 4)};
constexpr Handler kCmpa[2][NMODES] = {M68K_MODES(op_cmpa, 2), M68K_MODES(op_cmpa, 4)};
constexpr Handler kAddi[3][NMODES] = M68K_SIZED_MODES(op_addi);
constexpr Handler kSubi[3][NMODES] = M68K_SIZED_MODES(op_subi);
constexpr Handler kCmpi[3][NMODES] = M68K_SIZED_MODES(op_cmpi);
// With Q left at 0 these handlers decode the data and register from the opcode; build_arith uses
// them for memory destinations.
constexpr Handler kAddq[3][NMODES] = M68K_SIZED_MODES(op_addq);
constexpr Handler kSubq[3][NMODES] = M68K_SIZED_MODES(op_subq);
// ADDQ and SUBQ to a register, by size, Dn/An, quick data (the data field's
// 0 means 8) and register.
struct QuickTable {
    // The third index is the raw data field, so 0 selects the handler for 8.
    Handler h[3][2][8][8];
};
// Entry I = size index * 128 + mode * 64 + data field * 8 + register. Byte
// size to an address register is no instruction (build_arith leaves it out),
// so its entries stay empty and their handlers are never built.
template <bool SUB, int I> constexpr Handler quick_at() {
    constexpr int S = 1 << (I >> 7);
    constexpr int M = ((I >> 6) & 1) ? AN : DN;
    constexpr int Q = ((I >> 3) & 7) ? ((I >> 3) & 7) : 8;
    if constexpr (S == 1 && M == AN)
        return nullptr;
    else if constexpr (SUB)
        return &op_subq<S, M, Q, I & 7>;
    else
        return &op_addq<S, M, Q, I & 7>;
}
template <bool SUB, int... I> constexpr QuickTable quick_table(std::integer_sequence<int, I...>) {
    // A list rather than a fold over the 384 entries, which clang's nesting
    // limit refuses.
    const Handler at[] = {quick_at<SUB, I>()...};
    QuickTable t{};
    for (int i = 0; i < int(sizeof...(I)); ++i) t.h[i >> 7][(i >> 6) & 1][(i >> 3) & 7][i & 7] = at[i];
    return t;
}
constexpr auto kAddqReg = quick_table<false>(std::make_integer_sequence<int, 384>());
constexpr auto kSubqReg = quick_table<true>(std::make_integer_sequence<int, 384>());
constexpr Handler kNeg[3][NMODES] = M68K_SIZED_MODES(op_neg);
constexpr Handler kNegx[3][NMODES] = M68K_SIZED_MODES(op_negx);
constexpr Handler kTst[3][NMODES] = M68K_SIZED_MODES(op_tst);
constexpr Handler kMulu[NMODES] = M68K_MODES(op_mulu);
constexpr Handler kMuls[NMODES] = M68K_MODES(op_muls);
constexpr Handler kDivu[NMODES] = M68K_MODES(op_divu);
constexpr Handler kDivs[NMODES] = M68K_MODES(op_divs);
constexpr Handler kChk[NMODES] = M68K_MODES(op_chk);
constexpr Handler kNbcd[NMODES] = M68K_MODES(op_nbcd);
constexpr Handler kAddxD[3] = {&op_addx_d<1>, &op_addx_d<2>, &op_addx_d<4>};
constexpr Handler kSubxD[3] = {&op_subx_d<1>, &op_subx_d<2>, &op_subx_d<4>};
constexpr Handler kAddxM[3] = {&op_addx_m<1>, &op_addx_m<2>, &op_addx_m<4>};
constexpr Handler kSubxM[3] = {&op_subx_m<1>, &op_subx_m<2>, &op_subx_m<4>};
constexpr Handler kCmpm[3] = {&op_cmpm<1>, &op_cmpm<2>, &op_cmpm<4>};

} // namespace

void build_arith(Handler* t) {
    for (uint32_t rx = 0; rx < 8; rx++) {
        uint32_t x = rx << 9;
        for (uint32_t sz = 0; sz < 3; sz++) {
            unsigned src = sz == 0 ? EA_DATA : EA_ALL; // no byte access to An
            for_ea(src, [&](uint32_t e, int m) {
                t[0xD000 | x | sz << 6 | e] = kAddToD[sz][m];
                t[0x9000 | x | sz << 6 | e] = kSubToD[sz][m];
                t[0xB000 | x | sz << 6 | e] = kCmpD[sz][m];
            });
            // Register destinations are left out of this form; their encodings belong to ADDX and
            // SUBX below.
            for_ea(EA_MEM_ALT, [&](uint32_t e, int m) {
                t[0xD100 | x | sz << 6 | e] = kAddToEa[sz][m];
                t[0x9100 | x | sz << 6 | e] = kSubToEa[sz][m];
            });
            for (uint32_t ry = 0; ry < 8; ry++) {
                t[0xD100 | x | sz << 6 | ry] = kAddxD[sz];
                t[0x9100 | x | sz << 6 | ry] = kSubxD[sz];
                t[0xD108 | x | sz << 6 | ry] = kAddxM[sz];
                t[0x9108 | x | sz << 6 | ry] = kSubxM[sz];
                t[0xB108 | x | sz << 6 | ry] = kCmpm[sz];
            }
            // ADDQ / SUBQ (x is the quick data here)
            for_ea(sz == 0 ? EA_DATA_ALT : EA_ALT, [&](uint32_t e, int m) {
                bool reg = m == DN || m == AN;
                // The mode number indexes the table's second dimension directly, which relies on
                // DN being 0 and AN being 1, the order quick_at uses.
                t[0x5000 | x | sz << 6 | e] = reg ? kAddqReg.h[sz][m][rx][e & 7] : kAddq[sz][m];
                t[0x5100 | x | sz << 6 | e] = reg ? kSubqReg.h[sz][m][rx][e & 7] : kSubq[sz][m];
            });
        }
        for (uint32_t l = 0; l < 2; l++) {
            // These use size field 3, which the loop over sz never reaches, so they do not collide
            // with the sized forms.
            for_ea(EA_ALL, [&](uint32_t e, int m) {
                t[0xD0C0 | x | l << 8 | e] = kAdda[l][m];
                t[0x90C0 | x | l << 8 | e] = kSuba[l][m];
                t[0xB0C0 | x | l << 8 | e] = kCmpa[l][m];
            });
        }
        for_ea(EA_DATA, [&](uint32_t e, int m) {
            t[0xC0C0 | x | e] = kMulu[m];
            t[0xC1C0 | x | e] = kMuls[m];
            t[0x80C0 | x | e] = kDivu[m];
            t[0x81C0 | x | e] = kDivs[m];
            t[0x4180 | x | e] = kChk[m];
        });
        for (uint32_t ry = 0; ry < 8; ry++) {
            t[0xC100 | x | ry] = &op_abcd_d;
            t[0xC108 | x | ry] = &op_abcd_m;
            t[0x8100 | x | ry] = &op_sbcd_d;
            t[0x8108 | x | ry] = &op_sbcd_m;
        }
    }
    // These opcodes carry no second register, so they are filled once, outside the loop over rx.
    for (uint32_t sz = 0; sz < 3; sz++) {
        for_ea(EA_DATA_ALT, [&](uint32_t e, int m) {
            t[0x0600 | sz << 6 | e] = kAddi[sz][m];
            t[0x0400 | sz << 6 | e] = kSubi[sz][m];
            t[0x0C00 | sz << 6 | e] = kCmpi[sz][m];
            t[0x4400 | sz << 6 | e] = kNeg[sz][m];
            t[0x4000 | sz << 6 | e] = kNegx[sz][m];
            t[0x4A00 | sz << 6 | e] = kTst[sz][m];
        });
    }
    for_ea(EA_DATA_ALT, [&](uint32_t e, int m) { t[0x4800 | e] = kNbcd[m]; });
}

} // namespace m68k
