// Shifts and rotates: ASL, ASR, LSL, LSR, ROXL, ROXR, ROL, ROR on registers
// (count 1-8 or from a register, modulo 64) and on memory words (by one).
#include "runtime/devices/m68k/core.h"

namespace m68k {
namespace {

// One template, shift, does the arithmetic and the flags for all eight shifts and rotates, and the
// handlers around it supply the operand, the count and the cycles. Type, direction and count
// source are packed into a small number K, which is both the table index and the template
// argument. build_shift computes the same number from the opcode bits, so the packing, the tables
// and that function must change together. The type values equal the opcode's type field for the
// same reason.
enum : int { AS = 0, LS = 1, ROX = 2, RO = 3 };

// Shifts the S-byte value v (masked) by n (0-63) and sets the flags.
template <int S, int T, bool LEFT> M68K_INLINE uint32_t shift(uint32_t v, uint32_t n) {
    constexpr uint32_t B = 8 * S;
    uint32_t r, c;
    // A register count can be 0. The value then stays, X is left alone and C is cleared, except
    // that the rotates through X copy X into C.
    if (n == 0) {
        r = v;
        c = T == ROX ? carry_bit(cpu.fx) : 0;
        cpu.fv = 0;
    } else if constexpr (T == AS && LEFT) {
        // 64 bits keep counts up to 63 defined in C++, where a 32-bit shift by 32 or more is not.
        uint64_t w = v;
        r = (uint32_t)(w << n) & MASK<S>;
        // The last bit pushed out is bit B - n of the operand; beyond the width it is one of the
        // zeros shifted in.
        c = n <= B ? (uint32_t)(w >> (B - n)) & 1 : 0;
        if (n < B) {
            // V means the sign changed at some step, so the top n + 1 bits must be all alike to
            // keep it clear. For byte 0x40 by 1, top is 0xC0 and bits is 0x40, a mix, so V is set.
            uint32_t top = (MASK<S> << (B - 1 - n)) & MASK<S>;
            uint32_t bits = v & top;
            cpu.fv = (uint32_t)(bits != 0 && bits != top) << 31;
        } else {
            // By now every bit has passed through the sign and zeros have followed, so any nonzero
            // operand changed it.
            cpu.fv = (uint32_t)(v != 0) << 31;
        }
        cpu.fx = c;
    } else if constexpr (T == AS) {
        int64_t w = (int32_t)sext<S>(v);
        r = (uint32_t)(w >> n) & MASK<S>;
        // Past the operand's width the reference clears C and X (the sign fills the result).
        c = n <= B ? (uint32_t)(w >> (n - 1)) & 1 : 0;
        cpu.fv = 0;
        cpu.fx = c;
    } else if constexpr (T == LS && LEFT) {
        uint64_t w = v;
        r = (uint32_t)(w << n) & MASK<S>;
        c = n <= B ? (uint32_t)(w >> (B - n)) & 1 : 0;
        cpu.fv = 0;
        cpu.fx = c;
    } else if constexpr (T == LS) {
        uint64_t w = v;
        r = (uint32_t)(w >> n);
        // No width test is needed: the operand is zero-extended, so positions past it read as 0.
        c = (uint32_t)(w >> (n - 1)) & 1;
        cpu.fv = 0;
        cpu.fx = c;
    } else if constexpr (T == RO) {
        // A full turn gives k = 0, which must skip the shifts by B. The carry is still taken from
        // the result: ROL.B of 0x81 by 8 returns 0x81 with C set. X is not affected.
        uint32_t k = n & (B - 1);
        if (LEFT) {
            r = k ? ((v << k) | (v >> (B - k))) & MASK<S> : v;
            c = r & 1;
        } else {
            r = k ? ((v >> k) | (v << (B - k))) & MASK<S> : v;
            c = (r >> (B - 1)) & 1;
        }
        cpu.fv = 0;
    } else { // ROX: rotate through X over B + 1 bits
        uint32_t k = n % (B + 1);
        constexpr uint64_t m = (1ull << (B + 1)) - 1;
        // X sits just above the operand as bit B. ROXL.B of 0x80 by 1 with X clear turns 0x080
        // into 0x100: result 0, and X and C set.
        uint64_t w = (uint64_t)carry_bit(cpu.fx) << B | v;
        if (k) {
            if (LEFT)
                w = ((w << k) | (w >> (B + 1 - k))) & m;
            else
                w = ((w >> k) | (w << (B + 1 - k))) & m;
        }
        r = (uint32_t)w & MASK<S>;
        c = cpu.fx = (uint32_t)(w >> B) & 1;
        cpu.fv = 0;
    }
    cpu.fc = c;
    // N is kept in bit 31, so the operand's sign bit is moved up there, and Z is the result being
    // 0.
    cpu.fn = r << SH<S>;
    cpu.fz = r;
    return r;
}

template <int S, int T, bool LEFT, bool REG> M68K_INLINE void op_shift_reg(M68K_OP_PARAMS) {
    // The immediate field holds 1-7 as itself and 0 for 8: subtracting 1, wrapping at 8 and adding
    // 1 maps 3 to 3 and 0 to 8.
    uint32_t n = REG ? cpu.r[(op >> 9) & 7] & 63 : (((op >> 9) - 1) & 7) + 1;
    uint32_t reg = op & 7;
    set_d<S>(reg, shift<S, T, LEFT>(cpu.r[reg] & MASK<S>, n));
    // Time follows the full count, even past the width: a long shifted by 40 costs 8 + 80 = 88.
    M68K_CHARGE((S == 4 ? 8 : 6) + 2 * (int)n);
    M68K_END();
}

template <int T, bool LEFT, int M> void op_shift_mem(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    rmw_ea<2, M>(c, op & 7, [](uint32_t v) { return shift<2, T, LEFT>(v, 1); });
    M68K_CHARGE(8 + EAT<2, M>);
    M68K_END();
}
// Bit 0 of K is the direction and the rest the type, matching the index build_shift uses.
template <int K, int M> void op_shift_mem_k(M68K_OP_PARAMS) {
    op_shift_mem<K / 2, (K & 1) != 0, M>(M68K_OP_ARGS);
}

template <int S, int K> void op_shift_reg_k(M68K_OP_PARAMS) {
    // K: bit 0 REG, bit 1 LEFT, bits 2-3 type
    op_shift_reg<S, K / 4, ((K >> 1) & 1) != 0, (K & 1) != 0>(M68K_OP_ARGS);
}

// The entries must run in order of K, since position 6 has to be the instance for K = 6.
#define M68K_SHIFT16(S)                                                                                      \
    {                                                                                                        \
        &op_shift_reg_k<S, 0>, &op_shift_reg_k<S, 1>, &op_shift_reg_k<S, 2>, &op_shift_reg_k<S, 3>,          \
            &op_shift_reg_k<S, 4>, &op_shift_reg_k<S, 5>, &op_shift_reg_k<S, 6>, &op_shift_reg_k<S, 7>,      \
            &op_shift_reg_k<S, 8>, &op_shift_reg_k<S, 9>, &op_shift_reg_k<S, 10>, &op_shift_reg_k<S, 11>,    \
            &op_shift_reg_k<S, 12>, &op_shift_reg_k<S, 13>, &op_shift_reg_k<S, 14>, &op_shift_reg_k<S, 15>   \
    }
constexpr Handler kShiftReg[3][16] = {M68K_SHIFT16(1), M68K_SHIFT16(2), M68K_SHIFT16(4)};
constexpr Handler kShiftMem[8][NMODES] = {M68K_MODES(op_shift_mem_k, 0), M68K_MODES(op_shift_mem_k, 1),
                                          M68K_MODES(op_shift_mem_k, 2), M68K_MODES(op_shift_mem_k, 3),
                                          M68K_MODES(op_shift_mem_k, 4), M68K_MODES(op_shift_mem_k, 5),
                                          M68K_MODES(op_shift_mem_k, 6), M68K_MODES(op_shift_mem_k, 7)};

} // namespace

void build_shift(Handler* t) {
    // 1110 ccc d ss i tt rrr
    for (uint32_t op = 0xE000; op < 0xF000; op++) {
        uint32_t sz = (op >> 6) & 3;
        // Size 3 marks the memory forms, installed by the loop below.
        if (sz == 3) continue;
        uint32_t left = (op >> 8) & 1, reg = (op >> 5) & 1, type = (op >> 3) & 3;
        // 0xE348, LSL.W #1,D0, has size 1, type 1, left 1 and reg 0, so it takes entry [1][6].
        t[op] = kShiftReg[sz][type * 4 + left * 2 + reg];
    }
    // 1110 0tt d 11 eee
    for (uint32_t type = 0; type < 4; type++)
        for (uint32_t left = 0; left < 2; left++)
            for_ea(EA_MEM_ALT, [&](uint32_t e, int m) {
                // LSR.W (A0) is 0xE0C0 | 1 << 9 | 0x10 = 0xE2D0 and takes row 2.
                t[0xE0C0 | type << 9 | left << 8 | e] = kShiftMem[type * 2 + left][m];
            });
}

} // namespace m68k
