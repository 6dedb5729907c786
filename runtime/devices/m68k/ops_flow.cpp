// Program flow: Bcc, BRA, BSR, DBcc, JMP, JSR, RTS, RTE, RTR, TRAP, TRAPV,
// NOP, STOP and RESET.
#include "runtime/devices/m68k/core.h"

namespace m68k {
namespace {

// Each handler computes the next program counter, moves return addresses or status through the
// stack where needed, and charges its cycles. Short paths work on pc_in_ and the cycle count
// passed between handlers, while those starting with M68K_ENTER work on cpu.pc and cpu.remaining.
// Word branches and DBcc read their displacement straight from fast memory and otherwise switch to
// a PLAIN variant that uses rd16. Instructions that load SR finish by checking for interrupts, and
// build_flow enters everything into the decode table.
template <int CC> void op_bcc8(M68K_OP_PARAMS) {
    bool taken = cond<CC>();
    // The displacement is the opcode's low byte, signed and counted from the address after the
    // opcode: 0x60FE adds -2 and branches to itself.
    if (taken) pc_add(pc_in_, (uint32_t)(int32_t)(int8_t)op);
    M68K_CHARGE(taken ? kBranchTakenCycles : 8);
    M68K_END();
}
// BRA.S back: the end of a loop, which may be a counting loop to run to the
// end of the slice at once (worth it when a few iterations are left).
void op_bra8_back(M68K_OP_PARAMS) {
    // Saved before the jump, so that pc_in_ and end enclose the loop, from the branch target to
    // just after the branch.
    uint32_t end = pc_in_;
    pc_add(pc_in_, (uint32_t)(int32_t)(int8_t)op);
    M68K_CHARGE(kBranchTakenCycles);
    if (rem_in_ > 4 * kBranchTakenCycles) {
        // run_counting_loop gets its state through cpu, so both values are stored first. When it
        // returns true it has finished the work, and the local copies must not be used any more.
        cpu.pc = pc_in_;
        cpu.remaining = rem_in_;
        if (run_counting_loop(pc_in_, end)) return;
    }
    M68K_END();
}
template <int CC, bool PLAIN = false> void op_bcc16(M68K_OP_PARAMS) {
    if constexpr (!PLAIN) {
        // This test comes before any change of state, because the PLAIN variant executes the
        // instruction from its start.
        if (pc_in_ >= fast_lim16) return out_of_line<&op_bcc16<CC, true>>(M68K_OP_ARGS);
        bool taken = cond<CC>();
        // The displacement counts from its own address, not from the end of the instruction. A
        // branch not taken just skips the word.
        pc_in_ += taken ? (uint32_t)(int32_t)(int16_t)load_be16(fast_base + pc_in_) : 2;
        M68K_CHARGE(taken ? 10 : 12);
        M68K_END();
        return;
    }
    M68K_ENTER();
    uint32_t base = cpu.pc;
    if (cond<CC>()) {
        cpu.pc = base + (uint32_t)(int32_t)(int16_t)rd16(base);
        cpu.remaining -= 10;
        M68K_NEXT();
    } else {
        cpu.pc = base + 2;
        cpu.remaining -= 12;
        M68K_NEXT();
    }
}
void op_bsr8(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    push32(c, pc_in_);
    pc_in_ += (uint32_t)(int32_t)(int8_t)op;
    M68K_CHARGE(18);
    M68K_END();
}
void op_bsr16(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The target counts from the displacement word but the return address lies after it. A BSR at
    // 0x1000 with displacement 0x10 goes to 0x1012 and pushes 0x1004.
    uint32_t base = pc_in_;
    uint32_t disp = (uint32_t)(int32_t)(int16_t)fetch16(c);
    push32(c, pc_in_);
    pc_in_ = base + disp;
    M68K_CHARGE(18);
    M68K_END();
}

template <int CC, bool PLAIN = false> void op_dbcc(M68K_OP_PARAMS) {
    if constexpr (!PLAIN) {
        // Leaving after the decrement would count twice, since the PLAIN variant decrements the
        // register itself.
        if (pc_in_ >= fast_lim16) return out_of_line<&op_dbcc<CC, true>>(M68K_OP_ARGS);
        int32_t cycles;
        if (cond<CC>()) {
            pc_in_ += 2;
            cycles = 12;
        } else {
            uint32_t reg = op & 7;
            // Only the low word counts, and the loop ends when it passes zero to 0xFFFF. A start
            // value of 2 thus runs the body three times.
            uint32_t n = (cpu.r[reg] - 1) & 0xFFFF;
            set_d<2>(reg, n);
            if (n != 0xFFFF) {
                pc_in_ += (uint32_t)(int32_t)(int16_t)load_be16(fast_base + pc_in_);
                cycles = 10;
            } else {
                pc_in_ += 2;
                cycles = 14;
            }
        }
        M68K_CHARGE(cycles);
        M68K_END();
        return;
    }
    M68K_ENTER();
    if (cond<CC>()) {
        cpu.pc += 2;
        cpu.remaining -= 12;
        return;
    }
    uint32_t reg = op & 7;
    uint32_t n = (cpu.r[reg] - 1) & 0xFFFF;
    set_d<2>(reg, n);
    if (n != 0xFFFF) {
        uint32_t base = cpu.pc;
        cpu.pc = base + (uint32_t)(int32_t)(int16_t)rd16(base);
        cpu.remaining -= 10;
        M68K_NEXT();
    } else {
        cpu.pc += 2;
        cpu.remaining -= 14;
        M68K_NEXT();
    }
}

template <int M> constexpr int kJmpTime = M == AI ? 8 : (M == IX || M == PCIX) ? 14 : M == AL ? 12 : 10;
template <int M> void op_jmp(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // Only the address is formed and nothing is read from it, so the time comes from kJmpTime
    // instead of EAT.
    pc_in_ = ea<4, M>(c, op & 7);
    M68K_CHARGE(kJmpTime<M>);
    M68K_END();
}
template <int M> void op_jsr(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    // The target is formed before the push, so a mode based on A7 sees the old stack pointer, and
    // pc_in_ has passed the extension words to become the return address.
    uint32_t a = ea<4, M>(c, op & 7);
    push32(c, pc_in_);
    pc_in_ = a;
    M68K_CHARGE(8 + kJmpTime<M>);
    M68K_END();
}

void op_rts(M68K_OP_PARAMS) {
    M68K_BEGIN_CTX();
    pc_in_ = pop32(c);
    M68K_CHARGE(16);
    M68K_END();
}
void op_rte(M68K_OP_PARAMS) {
    M68K_ENTER();
    if (!cpu.s) {
        privilege_violation();
        return;
    }
    // SR and PC are both popped before set_sr, which may switch A7 to the user stack.
    uint32_t sr = pop16();
    cpu.pc = pop32();
    // The mask keeps T, S, the interrupt mask and the five condition codes.
    set_sr(sr & 0xA71F);
    cpu.remaining -= 20;
    // The restored mask may admit a pending interrupt; PC is already loaded, so that is the
    // address it saves.
    check_interrupts();
}
void op_rtr(M68K_OP_PARAMS) {
    M68K_ENTER();
    uint32_t ccr = pop16();
    cpu.pc = pop32();
    // Only the condition codes are restored, so mode and interrupt mask stay and no interrupt
    // check is needed.
    set_ccr(ccr & 0x1F);
    cpu.remaining -= 20;
    M68K_NEXT();
}
void op_trap(M68K_OP_PARAMS) {
    M68K_ENTER();
    exception(VEC_TRAP + (op & 15), cpu.pc, 34);
}
void op_trapv(M68K_OP_PARAMS) {
    M68K_ENTER();
    if (cpu.fv >> 31) {
        exception(VEC_TRAPV, cpu.pc, 34);
        return;
    }
    cpu.remaining -= 4;
    M68K_NEXT();
}
void op_nop(M68K_OP_PARAMS) {
    M68K_CHARGE(kNopCycles);
    M68K_END();
}
void op_stop(M68K_OP_PARAMS) {
    M68K_ENTER();
    if (!cpu.s) {
        privilege_violation();
        return;
    }
    uint32_t sr = fetch16();
    set_sr(sr & 0xA71F);
    // Set before check_interrupts, so that an interrupt taken at once can end the stop; the test
    // below relies on this.
    cpu.stopped = 1;
    cpu.remaining -= 4;
    check_interrupts();
    // Stopped: the rest of the slice passes without instructions.
    if (cpu.stopped && cpu.remaining > 0) cpu.remaining = 0;
}
void op_reset(M68K_OP_PARAMS) {
    M68K_ENTER();
    if (!cpu.s) {
        privilege_violation();
        return;
    }
    if (reset_instr_callback) reset_instr_callback();
    cpu.remaining -= 132;
    M68K_NEXT();
}

#define M68K_CC16(F)                                                                                         \
    {                                                                                                        \
        &F<0>, &F<1>, &F<2>, &F<3>, &F<4>, &F<5>, &F<6>, &F<7>, &F<8>, &F<9>, &F<10>, &F<11>, &F<12>,        \
            &F<13>, &F<14>, &F<15>                                                                           \
    }
constexpr Handler kBcc8[16] = M68K_CC16(op_bcc8);
constexpr Handler kBcc16[16] = M68K_CC16(op_bcc16);
constexpr Handler kDbcc[16] = M68K_CC16(op_dbcc);
constexpr Handler kJmp[NMODES] = M68K_MODES(op_jmp);
constexpr Handler kJsr[NMODES] = M68K_MODES(op_jsr);

} // namespace

void build_flow(Handler* t) {
    for (uint32_t op = 0x6000; op < 0x7000; op++) {
        uint32_t cc = (op >> 8) & 15;
        // A low byte of 0 says that a 16-bit displacement follows.
        bool word = (op & 0xFF) == 0;
        // Condition 1 encodes BSR among the branches, whereas in DBcc below it is the false
        // condition, which makes a plain counting loop.
        if (cc == 1)
            t[op] = word ? &op_bsr16 : &op_bsr8;
        else if (cc == 0 && (int8_t)op < 0)
            t[op] = &op_bra8_back;
        else
            t[op] = word ? kBcc16[cc] : kBcc8[cc];
    }
    for (uint32_t cc = 0; cc < 16; cc++)
        for (uint32_t r = 0; r < 8; r++)
            t[0x50C8 | cc << 8 | r] = kDbcc[cc];
    for_ea(EA_CTRL, [&](uint32_t e, int m) {
        t[0x4EC0 | e] = kJmp[m];
        t[0x4E80 | e] = kJsr[m];
    });
    for (uint32_t v = 0; v < 16; v++)
        t[0x4E40 | v] = &op_trap;
    t[0x4E70] = &op_reset;
    t[0x4E71] = &op_nop;
    t[0x4E72] = &op_stop;
    t[0x4E73] = &op_rte;
    t[0x4E75] = &op_rts;
    t[0x4E76] = &op_trapv;
    t[0x4E77] = &op_rtr;
}

} // namespace m68k
