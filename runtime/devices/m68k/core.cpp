// The 68000's run loop, reset, interrupts, exceptions, registers and save state.
#include "runtime/devices/m68k/core.h"

namespace m68k {

Cpu cpu;
Handler table[65536];
uint8_t* fast_base = nullptr;
uint32_t fast_size = 0;
uint32_t fast_lim8 = 0, fast_lim16 = 0, fast_lim32 = 0;
void (*reset_instr_callback)() = nullptr;
void (*int_ack_callback)(unsigned int level) = nullptr;

namespace {
constexpr uint32_t kLayout = 0x6800'0002; // bump when Cpu changes
constexpr int kResetCycles = 40;
constexpr int kInterruptCycles = 44;
bool built = false;

void build_table() {
    for (uint32_t op = 0; op < 65536; op++)
        table[op] = &op_illegal;
    for (uint32_t op = 0xA000; op < 0xB000; op++)
        table[op] = &op_line_a;
    for (uint32_t op = 0xF000; op < 0x10000; op++)
        table[op] = &op_line_f;
    build_move(table);
    build_arith(table);
    build_logic(table);
    build_shift(table);
    build_flow(table);
    built = true;
}
} // namespace

bool cond_rt(uint32_t cc) {
    switch (cc & 15) {
    case 0:
        return cond<0>();
    case 1:
        return cond<1>();
    case 2:
        return cond<2>();
    case 3:
        return cond<3>();
    case 4:
        return cond<4>();
    case 5:
        return cond<5>();
    case 6:
        return cond<6>();
    case 7:
        return cond<7>();
    case 8:
        return cond<8>();
    case 9:
        return cond<9>();
    case 10:
        return cond<10>();
    case 11:
        return cond<11>();
    case 12:
        return cond<12>();
    case 13:
        return cond<13>();
    case 14:
        return cond<14>();
    default:
        return cond<15>();
    }
}

void exception(uint32_t vector, uint32_t pushed_pc, int cycles) {
    uint32_t sr = get_sr();
    if (!cpu.s) {
        cpu.usp = cpu.r[15];
        cpu.r[15] = cpu.ssp;
        cpu.s = 1;
    }
    cpu.t = 0;
    // The frame: SR at the new SP, the PC above it (the 68000 writes the PC's
    // low word, then SR, then the PC's high word).
    uint32_t sp = cpu.r[15] - 6;
    cpu.r[15] = sp;
    wr16(sp + 4, pushed_pc & 0xFFFF);
    wr16(sp, sr);
    wr16(sp + 2, pushed_pc >> 16);
    cpu.pc = rd32(vector * 4);
    cpu.remaining -= cycles;
}

void privilege_violation() {
    exception(VEC_PRIVILEGE, cpu.pc - 2, 34);
}

void op_illegal(M68K_OP_PARAMS) {
    M68K_ENTER();
    exception(VEC_ILLEGAL, cpu.pc - 2, 34);
}
void op_line_a(M68K_OP_PARAMS) {
    M68K_ENTER();
    exception(VEC_LINE_A, cpu.pc - 2, 34);
}
void op_line_f(M68K_OP_PARAMS) {
    M68K_ENTER();
    exception(VEC_LINE_F, cpu.pc - 2, 34);
}

void take_interrupt() {
    uint32_t level = cpu.nmi_pending ? 7 : cpu.int_level;
    cpu.nmi_pending = 0;
    cpu.int_level = 0; // the pending level is cleared when the interrupt is taken
    cpu.stopped = 0;
    uint32_t sr = get_sr();
    if (!cpu.s) {
        cpu.usp = cpu.r[15];
        cpu.r[15] = cpu.ssp;
        cpu.s = 1;
    }
    cpu.t = 0;
    cpu.imask = level;
    uint32_t sp = cpu.r[15] - 6;
    cpu.r[15] = sp;
    wr16(sp + 4, cpu.pc & 0xFFFF);
    wr16(sp, sr);
    wr16(sp + 2, cpu.pc >> 16);
    cpu.pc = rd32((VEC_AUTOVECTOR + level) * 4);
    cpu.remaining -= kInterruptCycles;
    if (int_ack_callback) int_ack_callback(level);
}

} // namespace m68k

using namespace m68k;

void m68k_init() {
    if (!built) build_table();
    std::memset(&cpu, 0, sizeof cpu);
    cpu.layout = kLayout;
    cpu.cpu_type = M68K_CPU_TYPE_68000;
    cpu.s = 1;
    cpu.imask = 7;
    cpu.fz = 1;
}

void m68k_set_cpu_type(unsigned int cpu_type) {
    // Only the 68000 exists here; the type number 1 and the name 68000 both select it.
    (void)cpu_type;
    cpu.cpu_type = M68K_CPU_TYPE_68000;
}

void m68k_pulse_reset() {
    if (!built) m68k_init();
    cpu.stopped = 0;
    cpu.nmi_pending = 0;
    cpu.t = 0;
    if (!cpu.s) {
        cpu.usp = cpu.r[15];
        cpu.s = 1;
    }
    cpu.imask = 7;
    // The vectors are read through the callbacks (the fast block may not be registered yet).
    cpu.r[15] = m68k_read_memory_32(0);
    cpu.ssp = cpu.r[15];
    cpu.pc = m68k_read_memory_32(4);
    cpu.reset_cycles = kResetCycles;
}

namespace {
// Runs handlers from cpu.pc until the slice's cycles are used (cpu.remaining
// > 0 on entry), keeping the PC and the cycles left in locals between them
// (a handler leaves both in the record when it returns).
M68K_INLINE void run_handlers() {
    uint32_t pc = cpu.pc;
    int32_t rem = cpu.remaining;
    do {
        if (pc < fast_lim16) {
            uint64_t after = pc_after_opcode(pc);
            uint64_t op = next_opcode_before(after);
            table[op]((uint32_t)op, (uint32_t)after, rem);
        } else {
            RegCtx c{pc, rem};
            uint32_t op = fetch16(c);
            table[op](op, pc, rem);
        }
        pc = cpu.pc;
        rem = cpu.remaining;
    } while (rem > 0);
}
// The cycles the slice used; the record is left showing no slice running, so
// that m68k_cycles_run() and m68k_cycles_remaining() read 0 between calls.
M68K_INLINE int end_slice() {
    int run = cpu.slice - cpu.remaining;
    cpu.slice = 0;
    cpu.remaining = 0;
    return run;
}

// A slice with something pending first: a reset's cycles, an interrupt, STOP.
[[gnu::noinline]] int execute_pending(int num_cycles) {
    int used = 0;
    if (cpu.reset_cycles) {
        used = cpu.reset_cycles;
        cpu.reset_cycles = 0;
        if (used >= num_cycles) return used;
    }
    cpu.slice = num_cycles - used;
    cpu.remaining = cpu.slice;
    check_interrupts();
    if (cpu.stopped) {
        if (cpu.remaining > 0) cpu.remaining = 0;
    } else if (cpu.remaining > 0) {
        run_handlers();
    }
    return used + end_slice();
}
} // namespace

int m68k_execute(int num_cycles) {
    if (num_cycles <= 0) return 0;
    if ((cpu.reset_cycles | cpu.nmi_pending | cpu.stopped) || cpu.int_level > cpu.imask)
        return execute_pending(num_cycles);
    // Nothing pending, the common case: the rarer work stays out of line in
    // execute_pending, so that this path is the one test above and the handlers.
    cpu.slice = num_cycles;
    cpu.remaining = num_cycles;
    if (cpu.pc - loop_target < loop_bytes) {
        enter_counting_loop();
        if (cpu.remaining <= 0) return end_slice();
    }
    run_handlers();
    return end_slice();
}

void m68k_set_irq(unsigned int int_level) {
    int_level &= 7;
    if (int_level == 7 && cpu.int_level != 7) cpu.nmi_pending = 1;
    cpu.int_level = int_level;
}

int m68k_cycles_run() {
    return cpu.slice - cpu.remaining;
}
int m68k_cycles_remaining() {
    return cpu.remaining;
}
void m68k_end_timeslice() {
    cpu.slice -= cpu.remaining;
    cpu.remaining = 0;
}

// D0-D7 and A0-A7 are numbered in the order of the register file.
bool data_or_address(m68k_register_t reg) { return reg >= M68K_REG_D0 && reg <= M68K_REG_A7; }

unsigned int m68k_get_reg(void*, m68k_register_t reg) {
    if (data_or_address(reg)) return cpu.r[reg - M68K_REG_D0];
    switch (reg) {
    case M68K_REG_PC:
        return cpu.pc;
    case M68K_REG_SR:
        return get_sr();
    case M68K_REG_SP:
        return cpu.r[15];
    case M68K_REG_USP:
        return cpu.s ? cpu.usp : cpu.r[15];
    case M68K_REG_ISP:
    case M68K_REG_MSP:
        return cpu.s ? cpu.r[15] : cpu.ssp;
    case M68K_REG_CPU_TYPE:
        return cpu.cpu_type;
    default:
        break;  // D0-A7 above
    }
    return 0;
}

void m68k_set_reg(m68k_register_t reg, unsigned int value) {
    if (data_or_address(reg)) {
        cpu.r[reg - M68K_REG_D0] = value;
        return;
    }
    switch (reg) {
    case M68K_REG_PC:
        cpu.pc = value;
        break;
    case M68K_REG_SR:
        set_sr(value);
        break;
    case M68K_REG_SP:
        cpu.r[15] = value;
        break;
    case M68K_REG_USP:
        if (cpu.s)
            cpu.usp = value;
        else
            cpu.r[15] = value;
        break;
    case M68K_REG_ISP:
    case M68K_REG_MSP:
        if (cpu.s)
            cpu.r[15] = value;
        else
            cpu.ssp = value;
        break;
    case M68K_REG_CPU_TYPE:
    default:
        break;  // the type is fixed; D0-A7 above
    }
}

size_t m68k_state_size() {
    return sizeof(Cpu);
}
void m68k_state_get(void* dst) {
    std::memcpy(dst, &cpu, sizeof cpu);
}
void m68k_state_set(const void* src) {
    std::memcpy(&cpu, src, sizeof cpu);
    // C and X as SR shows them: their writers may store the low byte alone
    // and their readers may read it alone, which holds while both are 0 or 1.
    cpu.fx &= 1;
    cpu.fc &= 1;
    cpu.slice = 0;
    cpu.remaining = 0;
}

void m68k_set_fast_memory(uint8_t* base, uint32_t size) {
    if (!base) size = 0;
    if (size > kAddrMask + 1) size = kAddrMask + 1;
    fast_base = base;
    fast_size = size;
    fast_lim8 = size;
    fast_lim16 = size >= 2 ? size - 1 : 0;
    fast_lim32 = size >= 4 ? size - 3 : 0;
}

void m68k_set_reset_instr_callback(void (*callback)()) {
    reset_instr_callback = callback;
}

void m68k_set_int_ack_callback(void (*callback)(unsigned int level)) {
    int_ack_callback = callback;
}

int m68k_is_valid_instruction(unsigned int instruction, unsigned int) {
    if (!built) build_table();
    Handler h = table[instruction & 0xFFFF];
    return h != &op_illegal && h != &op_line_a && h != &op_line_f;
}
