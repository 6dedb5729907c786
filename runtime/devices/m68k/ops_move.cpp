// Data movement: MOVE, MOVEA, MOVEQ, MOVEM, MOVEP, LEA, PEA, EXG, SWAP, EXT,
// LINK, UNLK, MOVE USP and the moves to and from SR and CCR.
#include "runtime/devices/m68k/core.h"

namespace m68k {
namespace {

// MOVE / MOVEA: 4 + source EA + destination EA (-(An) costs as (An) here).
// The PC and the cycles left stay in registers (RegCtx) unless a callback
// serves an access.
template <int S, int MS, int MD> void op_move(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The source is read completely before the destination is touched, which keeps the extension
    // words in stream order and lets MOVEA.L (A0)+,A0 end with the loaded value rather than the
    // stepped address.
    uint32_t v = read_ea<S, MS>(c, op & 7);
    uint32_t dr = (op >> 9) & 7;
    int32_t n;
    if constexpr (MD == AN) {
        // MOVEA fills the whole address register, so the word 0x8000 becomes 0xFFFF8000, and it
        // leaves the flags alone.
        cpu.r[8 + dr] = sext<S>(v);
        n = 4 + EAT<S, MS>;
    } else {
        flags_logic<S>(v);
        write_ea<S, MD>(c, dr, v);
        n = 4 + EAT<S, MS> + (MD == PD ? EAT<S, AI> : EAT<S, MD>);
    }
    M68K_CHARGE(n);
    M68K_END();
}

// The operand is the low byte of the opcode itself, sign-extended to 32 bits: 0x72FE puts
// 0xFFFFFFFE in D1. With no memory access it needs no register context.
void op_moveq(M68K_OP_PARAMS) {
    uint32_t v = (uint32_t)(int32_t)(int8_t)op;
    cpu.r[(op >> 9) & 7] = v;
    flags_logic<4>(v);
    M68K_CHARGE(kMoveqCycles);
    M68K_END();
}

// MOVEM registers to memory (control alterable or -(An)).
template <int S, int M> void op_movem_store(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The register list is the first extension word, so it must be fetched before ea reads any
    // displacement or address.
    uint32_t mask = fetch16(c);
    uint32_t reg = op & 7;
    int n = 0;
    if constexpr (M == PD) {
        // The address runs in a local copy and An is updated after the loop, so an An that is in
        // its own list is stored with its starting value.
        uint32_t a = cpu.r[8 + reg];
        for (int i = 0; i < 16; i++) {
            if (mask & (1u << i)) {
                a -= S;
                // The list is reversed for -(An): bit 0 is A7 and bit 15 is D0. Storing downwards
                // from A7 leaves the registers in the same ascending order in memory, D0 lowest,
                // that the other modes produce and the load expects.
                wr<S>(c, a, cpu.r[15 - i]);
                n++;
            }
        }
        cpu.r[8 + reg] = a;
        // Three longs cost 8 + 3 * 8 = 32; an empty list costs 8 and leaves An as it was.
        M68K_CHARGE(8 + n * (S == 4 ? 8 : 4));
        M68K_END();
    } else {
        uint32_t a = ea<S, M>(c, reg);
        for (int i = 0; i < 16; i++) {
            if (mask & (1u << i)) {
                // Here bit 0 is D0 and bit 15 is A7, with addresses going up.
                wr<S>(c, a, cpu.r[i]);
                a += S;
                n++;
            }
        }
        M68K_CHARGE(4 + kEaBW[M] + n * (S == 4 ? 8 : 4));
        M68K_END();
    }
}

// MOVEM memory to registers (control or (An)+); words are sign-extended.
template <int S, int M> void op_movem_load(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t mask = fetch16(c);
    uint32_t reg = op & 7;
    // (An)+ takes the register as it stands because the loop does the stepping; ea supplies the
    // start for the control modes.
    uint32_t a = M == PI ? cpu.r[8 + reg] : ea<S, M>(c, reg);
    int n = 0;
    for (int i = 0; i < 16; i++) {
        if (mask & (1u << i)) {
            // The full register is written even for words and even for data registers, so 0x8000
            // loads as 0xFFFF8000.
            cpu.r[i] = sext<S>(rd<S>(c, a));
            a += S;
            n++;
        }
    }
    // This comes after the loop on purpose: if An is in the list, the value loaded into it is
    // replaced by the final address, the start plus S for each register moved.
    if constexpr (M == PI) cpu.r[8 + reg] = a;
    M68K_CHARGE(8 + kEaBW[M] + n * (S == 4 ? 8 : 4));
    M68K_END();
}

// MOVEP: bytes at every other address from d16(An).
void op_movep_w_load(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t a = cpu.r[8 + (op & 7)] + (uint32_t)(int32_t)(int16_t)fetch16();
    // The high byte is at the lower address and the next one 2 further on, so 0x12 at a and 0x34
    // at a + 2 give 0x1234. That suits 8-bit devices wired to one half of the bus.
    uint32_t v = rd8(a) << 8;
    v |= rd8(a + 2);
    set_d<2>((op >> 9) & 7, v);
    cpu.remaining -= 16;
    M68K_NEXT();
}
void op_movep_l_load(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t a = cpu.r[8 + (op & 7)] + (uint32_t)(int32_t)(int16_t)fetch16();
    uint32_t v = rd8(a) << 24;
    v |= rd8(a + 2) << 16;
    v |= rd8(a + 4) << 8;
    v |= rd8(a + 6);
    // The four bytes make up the whole register, so it is assigned directly, where the word form
    // goes through set_d<2>. MOVEP changes no flags.
    cpu.r[(op >> 9) & 7] = v;
    cpu.remaining -= 24;
    M68K_NEXT();
}
void op_movep_w_store(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t a = cpu.r[8 + (op & 7)] + (uint32_t)(int32_t)(int16_t)fetch16();
    uint32_t v = cpu.r[(op >> 9) & 7];
    wr8(a, v >> 8);
    wr8(a + 2, v);
    cpu.remaining -= 16;
    M68K_NEXT();
}
void op_movep_l_store(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t a = cpu.r[8 + (op & 7)] + (uint32_t)(int32_t)(int16_t)fetch16();
    uint32_t v = cpu.r[(op >> 9) & 7];
    // 0x11223344 is written as 0x11, 0x22, 0x33 and 0x44 at a, a + 2, a + 4 and a + 6, high byte
    // first; the bytes between are not touched.
    wr8(a, v >> 24);
    wr8(a + 2, v >> 16);
    wr8(a + 4, v >> 8);
    wr8(a + 6, v);
    cpu.remaining -= 24;
    M68K_NEXT();
}

// LEA / PEA (control modes): indexed modes cost 2 more than their EA time.
template <int M> constexpr int kLeaTime = kEaBW[M] + ((M == IX || M == PCIX) ? 2 : 0);
template <int M> void op_lea(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The address itself is the result: nothing is read from it, and the flags stay as they are.
    cpu.r[8 + ((op >> 9) & 7)] = ea<4, M>(c, op & 7);
    M68K_CHARGE(kLeaTime<M>);
    M68K_END();
}
template <int M> void op_pea(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The address is formed before the push moves A7, so PEA (A7) pushes the stack pointer's
    // earlier value.
    uint32_t a = ea<4, M>(c, op & 7);
    push32(c, a);
    M68K_CHARGE(8 + kLeaTime<M>);
    M68K_END();
}

// Full 32-bit exchange without flags. Naming the same register twice leaves it unchanged.
void op_exg_dd(M68K_OP_PARAMS) {
    uint32_t x = (op >> 9) & 7, y = op & 7;
    uint32_t t = cpu.r[x];
    cpu.r[x] = cpu.r[y];
    cpu.r[y] = t;
    M68K_CHARGE(6);
    M68K_END();
}
void op_exg_aa(M68K_OP_PARAMS) {
    uint32_t x = 8 + ((op >> 9) & 7), y = 8 + (op & 7);
    uint32_t t = cpu.r[x];
    cpu.r[x] = cpu.r[y];
    cpu.r[y] = t;
    M68K_CHARGE(6);
    M68K_END();
}
// The mixed form has a fixed order: bits 9-11 name the data register and bits 0-2 the address
// register.
void op_exg_da(M68K_OP_PARAMS) {
    uint32_t x = (op >> 9) & 7, y = 8 + (op & 7);
    uint32_t t = cpu.r[x];
    cpu.r[x] = cpu.r[y];
    cpu.r[y] = t;
    M68K_CHARGE(6);
    M68K_END();
}

void op_swap(M68K_OP_PARAMS) {
    uint32_t reg = op & 7;
    // The halves trade places, 0x12345678 becoming 0x56781234, and N and Z are then taken from all
    // 32 bits.
    uint32_t v = cpu.r[reg] << 16 | cpu.r[reg] >> 16;
    cpu.r[reg] = v;
    flags_logic<4>(v);
    M68K_CHARGE(4);
    M68K_END();
}
void op_ext_w(M68K_OP_PARAMS) {
    uint32_t reg = op & 7;
    // Byte to word: 0x80 becomes 0xFF80. The mask cuts the 32-bit extension back to a word before
    // the register's low half and the flags are set.
    uint32_t v = (uint32_t)(int32_t)(int8_t)cpu.r[reg] & 0xFFFF;
    set_d<2>(reg, v);
    flags_logic<2>(v);
    M68K_CHARGE(4);
    M68K_END();
}
void op_ext_l(M68K_OP_PARAMS) {
    uint32_t reg = op & 7;
    uint32_t v = (uint32_t)(int32_t)(int16_t)cpu.r[reg];
    cpu.r[reg] = v;
    flags_logic<4>(v);
    M68K_CHARGE(4);
    M68K_END();
}

void op_link(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t reg = 8 + (op & 7);
    uint32_t v = cpu.r[reg];
    if (reg == 15) v -= 4; // LINK A7 pushes the decremented stack pointer
    push32(c, v);
    // An takes A7 after the push, so it points at its own saved value. With A7 at 0x1000, LINK
    // A6,#-8 saves A6 at 0xFFC, sets A6 to 0xFFC and leaves A7 at 0xFF4.
    cpu.r[reg] = cpu.r[15];
    cpu.r[15] += (uint32_t)(int32_t)(int16_t)fetch16(c);
    M68K_CHARGE(16);
    M68K_END();
}
void op_unlk(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    uint32_t reg = 8 + (op & 7);
    // Undoes op_link: A7 returns to the frame, dropping the locals, and the saved An is popped. An
    // is written after the pop, so with A7 as the register the popped value stands.
    cpu.r[15] = cpu.r[reg];
    uint32_t v = pop32(c);
    cpu.r[reg] = v;
    M68K_CHARGE(12);
    M68K_END();
}

void op_move_to_usp(M68K_OP_PARAMS) {
    M68K_ENTER();
    // The user stack pointer can be reached from supervisor mode only, and the test precedes any
    // change to it.
    if (!cpu.s) {
        privilege_violation();
        return;
    }
    cpu.usp = cpu.r[8 + (op & 7)];
    cpu.remaining -= 4;
    M68K_NEXT();
}
void op_move_from_usp(M68K_OP_PARAMS) {
    M68K_ENTER();
    if (!cpu.s) {
        privilege_violation();
        return;
    }
    cpu.r[8 + (op & 7)] = cpu.usp;
    cpu.remaining -= 4;
    M68K_NEXT();
}

template <int M> void op_move_to_sr(M68K_OP_PARAMS) {
    M68K_ENTER();
    // Tested before the operand is read, so a refused instruction makes no memory access and steps
    // no address register.
    if (!cpu.s) {
        privilege_violation();
        return;
    }
    set_sr(read_ea<2, M>(op & 7) & 0xA71F);
    cpu.remaining -= 12 + EAT<2, M>;
    // The new mask may let a waiting interrupt in, so the check replaces the usual step to the
    // next instruction.
    check_interrupts();
}
template <int M> void op_move_to_ccr(M68K_OP_PARAMS) {
    M68K_ENTER();
    // The operand is a word, of which the five flag bits are used. User mode may do this, so there
    // is no privilege test.
    set_ccr(read_ea<2, M>(op & 7) & 0x1F);
    cpu.remaining -= 12 + EAT<2, M>;
    M68K_NEXT();
}
template <int M> void op_move_from_sr(M68K_OP_PARAMS) {
    M68K_ENTER();
    // Reading SR is not privileged on the 68000, hence no mode check here.
    write_ea<2, M>(op & 7, get_sr());
    cpu.remaining -= M == DN ? 6 : 8 + EAT<2, M>;
    M68K_NEXT();
}

// One row for each source mode, each row running over the destination modes. The rows must stay in
// the numeric order of the mode constants, as kMove is indexed by them.
#define M68K_MOVE_ROWS(S)                                                                                    \
    {                                                                                                        \
        M68K_MODES(op_move, S, 0), M68K_MODES(op_move, S, 1), M68K_MODES(op_move, S, 2),                     \
            M68K_MODES(op_move, S, 3), M68K_MODES(op_move, S, 4), M68K_MODES(op_move, S, 5),                 \
            M68K_MODES(op_move, S, 6), M68K_MODES(op_move, S, 7), M68K_MODES(op_move, S, 8),                 \
            M68K_MODES(op_move, S, 9), M68K_MODES(op_move, S, 10), M68K_MODES(op_move, S, 11)                \
    }
// kMove[size][source][destination]
constexpr Handler kMove[3][NMODES][NMODES] = {M68K_MOVE_ROWS(1), M68K_MOVE_ROWS(2), M68K_MOVE_ROWS(4)};
// Index 0 is word and 1 is long, as bit 6 of the opcode has it.
constexpr Handler kMovemStore[2][NMODES] = {M68K_MODES(op_movem_store, 2), M68K_MODES(op_movem_store, 4)};
constexpr Handler kMovemLoad[2][NMODES] = {M68K_MODES(op_movem_load, 2), M68K_MODES(op_movem_load, 4)};
constexpr Handler kLea[NMODES] = M68K_MODES(op_lea);
constexpr Handler kPea[NMODES] = M68K_MODES(op_pea);
constexpr Handler kMoveToSr[NMODES] = M68K_MODES(op_move_to_sr);
constexpr Handler kMoveToCcr[NMODES] = M68K_MODES(op_move_to_ccr);
constexpr Handler kMoveFromSr[NMODES] = M68K_MODES(op_move_from_sr);

} // namespace

void build_move(Handler* t) {
    // MOVE: 00ss DDD ddd sss SSS with ss 01 byte, 11 word, 10 long.
    const uint32_t size_bits[3] = {1, 3, 2};
    for (uint32_t sz = 0; sz < 3; sz++) {
        // Address registers have no byte access, so the byte size drops them as source and as
        // destination.
        unsigned src = sz == 0 ? EA_DATA : EA_ALL;
        unsigned dst = sz == 0 ? EA_DATA_ALT : EA_ALT;
        for_ea(dst, [&](uint32_t de, int dm) {
            // The destination field has its register and mode swapped.
            uint32_t dfield = (de & 7) << 3 | de >> 3;
            for_ea(src, [&](uint32_t se, int sm) {
                // For MOVE.W D1,(A3) the destination 0x13 turns into 0x1A, and the opcode is 3 <<
                // 12 | 0x1A << 6 | 1 = 0x3681.
                t[size_bits[sz] << 12 | dfield << 6 | se] = kMove[sz][sm][dm];
            });
        });
    }
    // Bit 8 must be clear in MOVEQ; opcodes with it set are left as they were.
    for (uint32_t op = 0x7000; op < 0x8000; op++)
        if (!(op & 0x100)) t[op] = &op_moveq;

    for (uint32_t l = 0; l < 2; l++) {
        // The mode sets leave out data registers, whose slots in the same patterns are EXT, filled
        // in below.
        for_ea(EA_CTRL_ALT | 1u << PD,
               [&](uint32_t e, int m) { t[0x4880 | l << 6 | e] = kMovemStore[l][m]; });
        for_ea(EA_CTRL | 1u << PI, [&](uint32_t e, int m) { t[0x4C80 | l << 6 | e] = kMovemLoad[l][m]; });
    }
    for (uint32_t rx = 0; rx < 8; rx++) {
        for (uint32_t ry = 0; ry < 8; ry++) {
            uint32_t base = rx << 9 | ry;
            // MOVEP uses the address register mode of the dynamic bit instructions, which those
            // cannot have.
            t[0x0108 | base] = &op_movep_w_load;
            t[0x0148 | base] = &op_movep_l_load;
            t[0x0188 | base] = &op_movep_w_store;
            t[0x01C8 | base] = &op_movep_l_store;
            t[0xC140 | base] = &op_exg_dd;
            t[0xC148 | base] = &op_exg_aa;
            t[0xC188 | base] = &op_exg_da;
        }
        for_ea(EA_CTRL, [&](uint32_t e, int m) { t[0x41C0 | rx << 9 | e] = kLea[m]; });
    }
    for_ea(EA_CTRL, [&](uint32_t e, int m) { t[0x4840 | e] = kPea[m]; });
    for (uint32_t r = 0; r < 8; r++) {
        // SWAP shares its base with PEA and takes the data register mode, which is no control
        // mode.
        t[0x4840 | r] = &op_swap;
        t[0x4880 | r] = &op_ext_w;
        t[0x48C0 | r] = &op_ext_l;
        t[0x4E50 | r] = &op_link;
        t[0x4E58 | r] = &op_unlk;
        t[0x4E60 | r] = &op_move_to_usp;
        t[0x4E68 | r] = &op_move_from_usp;
    }
    for_ea(EA_DATA, [&](uint32_t e, int m) {
        t[0x46C0 | e] = kMoveToSr[m];
        t[0x44C0 | e] = kMoveToCcr[m];
    });
    for_ea(EA_DATA_ALT, [&](uint32_t e, int m) { t[0x40C0 | e] = kMoveFromSr[m]; });
}

} // namespace m68k
