// Logic: AND, OR, EOR, NOT, CLR, the immediate forms (also to CCR and SR),
// the bit instructions, Scc and TAS.
#include "runtime/devices/m68k/core.h"

namespace m68k {
namespace {

// Each handler takes its operand through the effective-address helpers, computes a result masked
// to the operand size, sets the lazily kept flags from it and charges its cycles. The operator is
// a template argument, so AND, OR and EOR share the same bodies and differ in the struct whose f
// they call. The constexpr tables hold the instances by size or operation and then by addressing
// mode, and build_logic copies them into the opcode table at the encodings the 68000 gives them.
// The SR forms stand apart: they need supervisor mode and finish by looking for interrupts.
constexpr bool dn_or_imm(int m) {
    return m == DN || m == IMM;
}

struct And {
    static uint32_t f(uint32_t a, uint32_t b) { return a & b; }
};
struct Or {
    static uint32_t f(uint32_t a, uint32_t b) { return a | b; }
};
struct Eor {
    static uint32_t f(uint32_t a, uint32_t b) { return a ^ b; }
};

// <ea>,Dn
template <class L, int S, int M> void op_logic_to_d(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = read_ea<S, M>(c, op & 7);
    uint32_t dr = (op >> 9) & 7;
    // The mask drops whatever lies above the operand, so a byte AND judges N and Z on 8 bits even
    // when Dn holds more.
    uint32_t r = L::f(s, cpu.r[dr]) & MASK<S>;
    set_d<S>(dr, r);
    flags_logic<S>(r);
    // A long operation from a register or an immediate costs 8 and one from memory 6, before the
    // operand's own time; bytes and words cost 4 either way.
    M68K_CHARGE((S == 4 ? (dn_or_imm(M) ? 8 : 6) : 4) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_and_to_d(M68K_OP_PARAMS) {
    op_logic_to_d<And, S, M>(M68K_OP_ARGS);
}
template <int S, int M> void op_or_to_d(M68K_OP_PARAMS) {
    op_logic_to_d<Or, S, M>(M68K_OP_ARGS);
}

// Dn,<ea>
template <class L, int S, int M> void op_logic_to_ea(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t s = cpu.r[(op >> 9) & 7] & MASK<S>;
    // The callback gets the old destination and returns the new one, so the address is worked out
    // once for both accesses and -(An) or (An)+ steps a single time.
    rmw_ea<S, M>(c, op & 7, [s](uint32_t d) {
        uint32_t r = L::f(s, d) & MASK<S>;
        flags_logic<S>(r);
        return r;
    });
    // The operand's time belongs to the memory branch alone, as + binds tighter than the
    // conditional. The DN branch serves EOR, since build_logic gives AND and OR memory
    // destinations here.
    M68K_CHARGE(M == DN ? (S == 4 ? 8 : 4) : (S == 4 ? 12 : 8) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_and_to_ea(M68K_OP_PARAMS) {
    op_logic_to_ea<And, S, M>(M68K_OP_ARGS);
}
template <int S, int M> void op_or_to_ea(M68K_OP_PARAMS) {
    op_logic_to_ea<Or, S, M>(M68K_OP_ARGS);
}
template <int S, int M> void op_eor_to_ea(M68K_OP_PARAMS) {
    op_logic_to_ea<Eor, S, M>(M68K_OP_ARGS);
}

// #imm,<ea>
template <class L, int S, int M> void op_logic_imm(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The immediate has to be read before the destination is resolved, because its words come
    // first in the instruction stream. In ANDI.W #$00FF,4(A0) the word $00FF precedes the
    // displacement 4, and the other order would swap them.
    uint32_t s = read_ea<S, IMM>(c, 0);
    rmw_ea<S, M>(c, op & 7, [s](uint32_t d) {
        uint32_t r = L::f(s, d) & MASK<S>;
        flags_logic<S>(r);
        return r;
    });
    M68K_CHARGE(M == DN ? (S == 4 ? 16 : 8) : (S == 4 ? 20 : 12) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_andi(M68K_OP_PARAMS) {
    op_logic_imm<And, S, M>(M68K_OP_ARGS);
}
template <int S, int M> void op_ori(M68K_OP_PARAMS) {
    op_logic_imm<Or, S, M>(M68K_OP_ARGS);
}
template <int S, int M> void op_eori(M68K_OP_PARAMS) {
    op_logic_imm<Eor, S, M>(M68K_OP_ARGS);
}

template <class L> void op_logic_ccr(M68K_OP_PARAMS) {
    M68K_ENTER();
    // The immediate takes a whole word of the stream though its low byte is what counts. The
    // result is cut to the five flag bits, so AND with $FE clears C and leaves the other four as
    // they were.
    uint32_t s = fetch16() & 0xFF;
    set_ccr(L::f(s, get_ccr()) & 0x1F);
    cpu.remaining -= 20;
    M68K_NEXT();
}
template <class L> void op_logic_sr(M68K_OP_PARAMS) {
    M68K_ENTER();
    // The mode is tested before the immediate is fetched, so a refused instruction has consumed no
    // extension word and SR is still unchanged.
    if (!cpu.s) {
        privilege_violation();
        return;
    }
    uint32_t s = fetch16();
    // 0xA71F keeps bits 15, 13, 10-8 and 4-0, the ones the 68000 implements: trace, supervisor,
    // interrupt mask and the five flags.
    set_sr(L::f(s, get_sr()) & 0xA71F);
    cpu.remaining -= 20;
    // The new interrupt mask may admit a request that was held back, so this ends in the interrupt
    // check where other handlers go straight to the next instruction.
    check_interrupts();
}

template <int S, int M> void op_not(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    rmw_ea<S, M>(c, op & 7, [](uint32_t d) {
        uint32_t r = ~d & MASK<S>;
        flags_logic<S>(r);
        return r;
    });
    M68K_CHARGE(M == DN ? (S == 4 ? 6 : 4) : (S == 4 ? 12 : 8) + EAT<S, M>);
    M68K_END();
}
template <int S, int M> void op_clr(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The old value plays no part in the result, so this is a plain write, and the flags follow
    // from the constant 0.
    write_ea<S, M>(c, op & 7, 0);
    flags_logic<S>(0);
    M68K_CHARGE(M == DN ? (S == 4 ? 6 : 4) : (S == 4 ? 12 : 8) + EAT<S, M>);
    M68K_END();
}

// ---- Bit instructions. K: 0 BTST, 1 BCHG, 2 BCLR, 3 BSET. The bit number
// comes from a data register (DYN) or an immediate word.
template <int K> M68K_INLINE uint32_t bit_apply(uint32_t v, uint32_t mask) {
    // The zero flag is kept as a value that is 0 when Z is set. It takes the bit as it was before
    // the change: BSET of bit 3 in 0 leaves fz at 0, so Z is set, and returns 8. No other flag is
    // touched.
    cpu.fz = v & mask;
    if constexpr (K == 1)
        return v ^ mask;
    else if constexpr (K == 2)
        return v & ~mask;
    else if constexpr (K == 3)
        return v | mask;
    else
        return v;
}
template <int K, bool DYN, int M> void op_bit(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // An immediate bit number is an extension word ahead of those of the operand, so it must be
    // fetched before the address is formed.
    uint32_t bit = DYN ? cpu.r[(op >> 9) & 7] : fetch16(c);
    if constexpr (M == DN) {
        // A register operand is 32 bits wide and the number wraps at 32, so 35 means bit 3.
        bit &= 31;
        uint32_t reg = op & 7;
        uint32_t r = bit_apply<K>(cpu.r[reg], 1u << bit);
        if constexpr (K != 0) cpu.r[reg] = r;
        int cycles;
        // Changing a bit in the upper half of a register takes 2 cycles more, and BCLR 2 more
        // again than BCHG and BSET. BCLR #20,D0 is 12 + 2 = 14, while BSET D1,D0 on bit 4 is 6.
        if constexpr (K == 0)
            cycles = DYN ? 6 : 10;
        else if constexpr (K == 2)
            cycles = (DYN ? 8 : 12) + (bit >= 16 ? 2 : 0);
        else
            cycles = (DYN ? 6 : 10) + (bit >= 16 ? 2 : 0);
        M68K_CHARGE(cycles);
        M68K_END();
    } else {
        // Memory operands are single bytes, so the number wraps at 8 and 11 means bit 3.
        uint32_t mask = 1u << (bit & 7);
        if constexpr (K == 0) {
            // BTST goes through read_ea because it also accepts operands that cannot be written,
            // such as an immediate in the register form.
            bit_apply<0>(read_ea<1, M>(c, op & 7), mask);
            M68K_CHARGE((DYN ? (M == IMM ? 6 : 4) : 8) + EAT<1, M>);
            M68K_END();
        } else {
            // One address serves both the read and the write; forming it twice would step (An)+ or
            // -(An) twice.
            uint32_t a = ea<1, M>(c, op & 7);
            wr<1>(c, a, bit_apply<K>(rd<1>(c, a), mask));
            M68K_CHARGE((DYN ? 8 : 12) + EAT<1, M>);
            M68K_END();
        }
    }
}
template <int K, int M> void op_bit_dyn(M68K_OP_PARAMS) {
    op_bit<K, true, M>(M68K_OP_ARGS);
}
template <int K, int M> void op_bit_imm(M68K_OP_PARAMS) {
    op_bit<K, false, M>(M68K_OP_ARGS);
}

// ---- Scc, TAS
template <int CC, int M> void op_scc(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    bool set = cond<CC>();
    write_ea<1, M>(c, op & 7, set ? 0xFF : 0);
    // A data register costs 6 when the condition holds and 4 when it does not, while memory costs
    // the same in both cases. The flags are read and left alone.
    M68K_CHARGE(M == DN ? (set ? 6 : 4) : 8 + EAT<1, M>);
    M68K_END();
}
template <int M> void op_tas(M68K_OP_PARAMS) {
    M68K_ENTER();
    rmw_ea<1, M>(op & 7, [](uint32_t d) {
        // The flags describe the byte before bit 7 is set: an operand of 0 sets Z and becomes
        // 0x80.
        flags_logic<1>(d);
        return d | 0x80;
    });
    cpu.remaining -= M == DN ? 4 : 10 + EAT<1, M>;
    M68K_NEXT();
}

// The first index is the size field of the opcode, 0 byte, 1 word, 2 long, and the second is the
// addressing mode that for_ea passes as m.
constexpr Handler kAndToD[3][NMODES] = M68K_SIZED_MODES(op_and_to_d);
constexpr Handler kOrToD[3][NMODES] = M68K_SIZED_MODES(op_or_to_d);
constexpr Handler kAndToEa[3][NMODES] = M68K_SIZED_MODES(op_and_to_ea);
constexpr Handler kOrToEa[3][NMODES] = M68K_SIZED_MODES(op_or_to_ea);
constexpr Handler kEorToEa[3][NMODES] = M68K_SIZED_MODES(op_eor_to_ea);
constexpr Handler kAndi[3][NMODES] = M68K_SIZED_MODES(op_andi);
constexpr Handler kOri[3][NMODES] = M68K_SIZED_MODES(op_ori);
constexpr Handler kEori[3][NMODES] = M68K_SIZED_MODES(op_eori);
constexpr Handler kNot[3][NMODES] = M68K_SIZED_MODES(op_not);
constexpr Handler kClr[3][NMODES] = M68K_SIZED_MODES(op_clr);
constexpr Handler kBitDyn[4][NMODES] = {M68K_MODES(op_bit_dyn, 0), M68K_MODES(op_bit_dyn, 1),
                                        M68K_MODES(op_bit_dyn, 2), M68K_MODES(op_bit_dyn, 3)};
constexpr Handler kBitImm[4][NMODES] = {M68K_MODES(op_bit_imm, 0), M68K_MODES(op_bit_imm, 1),
                                        M68K_MODES(op_bit_imm, 2), M68K_MODES(op_bit_imm, 3)};
constexpr Handler kScc[16][NMODES] = {
    M68K_MODES(op_scc, 0),  M68K_MODES(op_scc, 1),  M68K_MODES(op_scc, 2),  M68K_MODES(op_scc, 3),
    M68K_MODES(op_scc, 4),  M68K_MODES(op_scc, 5),  M68K_MODES(op_scc, 6),  M68K_MODES(op_scc, 7),
    M68K_MODES(op_scc, 8),  M68K_MODES(op_scc, 9),  M68K_MODES(op_scc, 10), M68K_MODES(op_scc, 11),
    M68K_MODES(op_scc, 12), M68K_MODES(op_scc, 13), M68K_MODES(op_scc, 14), M68K_MODES(op_scc, 15)};
constexpr Handler kTas[NMODES] = M68K_MODES(op_tas);

} // namespace

// The table is indexed by the whole 16-bit opcode. The loops fill it by legal addressing modes, so
// encodings that belong to other instructions are left for their own builders.
void build_logic(Handler* t) {
    // Size 3 is skipped since it encodes something else: 0x4600 with size 3 is 0x46C0, MOVE to SR.
    for (uint32_t sz = 0; sz < 3; sz++) {
        for (uint32_t rx = 0; rx < 8; rx++) {
            uint32_t x = rx << 9;
            for_ea(EA_DATA, [&](uint32_t e, int m) {
                // AND.W D1,D2 lands at 0xC000 | 2 << 9 | 1 << 6 | 1 = 0xC441.
                t[0xC000 | x | sz << 6 | e] = kAndToD[sz][m];
                t[0x8000 | x | sz << 6 | e] = kOrToD[sz][m];
            });
            // Register modes must stay out of these patterns, as 0xC140, 0xC148 and 0xC188 are the
            // EXG forms that build_move installs.
            for_ea(EA_MEM_ALT, [&](uint32_t e, int m) {
                t[0xC100 | x | sz << 6 | e] = kAndToEa[sz][m];
                t[0x8100 | x | sz << 6 | e] = kOrToEa[sz][m];
            });
            for_ea(EA_DATA_ALT, [&](uint32_t e, int m) { t[0xB100 | x | sz << 6 | e] = kEorToEa[sz][m]; });
        }
        for_ea(EA_DATA_ALT, [&](uint32_t e, int m) {
            t[0x0200 | sz << 6 | e] = kAndi[sz][m];
            t[0x0000 | sz << 6 | e] = kOri[sz][m];
            t[0x0A00 | sz << 6 | e] = kEori[sz][m];
            t[0x4600 | sz << 6 | e] = kNot[sz][m];
            t[0x4200 | sz << 6 | e] = kClr[sz][m];
        });
    }
    // These six sit where the immediate forms would have an immediate as destination, such as
    // 0x003C for mode 7, register 4. That mode is not data alterable, so the loop above leaves the
    // slots free.
    t[0x003C] = &op_logic_ccr<Or>;
    t[0x023C] = &op_logic_ccr<And>;
    t[0x0A3C] = &op_logic_ccr<Eor>;
    t[0x007C] = &op_logic_sr<Or>;
    t[0x027C] = &op_logic_sr<And>;
    t[0x0A7C] = &op_logic_sr<Eor>;

    for (uint32_t k = 0; k < 4; k++) {
        // BTST just reads, so it takes wider modes than the three that write back. Its immediate
        // form still excludes an immediate operand.
        unsigned dyn = k == 0 ? EA_DATA : EA_DATA_ALT;
        unsigned imm = k == 0 ? (EA_DATA & ~(1u << IMM)) : EA_DATA_ALT;
        for (uint32_t rx = 0; rx < 8; rx++)
            for_ea(dyn, [&](uint32_t e, int m) { t[0x0100 | rx << 9 | k << 6 | e] = kBitDyn[k][m]; });
        for_ea(imm, [&](uint32_t e, int m) { t[0x0800 | k << 6 | e] = kBitImm[k][m]; });
    }
    // The condition is bits 8-11. Address register mode is left out because the 68000 encodes DBcc
    // there.
    for (uint32_t cc = 0; cc < 16; cc++)
        for_ea(EA_DATA_ALT, [&](uint32_t e, int m) { t[0x50C0 | cc << 8 | e] = kScc[cc][m]; });
    for_ea(EA_DATA_ALT, [&](uint32_t e, int m) { t[0x4AC0 | e] = kTas[m]; });
}

} // namespace m68k
