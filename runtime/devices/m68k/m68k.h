// The project's own Motorola 68000 interpreter (the sound CPU), with the
// interface and names that the sound CPU's Parts give the 68000 core: init,
// reset, execute in cycle slices, an autovectored interrupt line, register
// access, save states, and memory callbacks that the embedding program defines.
//
// Only the original 68000 is implemented (no 68010+ instructions, no FPU or
// MMU). Address errors and trace are not raised: odd word and long accesses
// reach the memory callbacks as they are, and the T bit is only stored.
//
// Interrupts are autovectored (vector 24 + level). A level above the SR mask
// (or a rising edge to level 7) is taken when m68k_execute starts and after
// every instruction that writes SR (MOVE to SR, ANDI/ORI/EORI to SR, RTE,
// STOP); taking it clears the pending level, so the device raises it again
// with m68k_set_irq for another interrupt. STOP uses the rest of the slice and
// every later slice until an interrupt is taken.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
    M68K_CPU_TYPE_INVALID = 0,
    M68K_CPU_TYPE_68000 = 1,
};

// Register numbers for m68k_get_reg / m68k_set_reg.
enum m68k_register_t {
    M68K_REG_D0 = 0,
    M68K_REG_D1,
    M68K_REG_D2,
    M68K_REG_D3,
    M68K_REG_D4,
    M68K_REG_D5,
    M68K_REG_D6,
    M68K_REG_D7,
    M68K_REG_A0,
    M68K_REG_A1,
    M68K_REG_A2,
    M68K_REG_A3,
    M68K_REG_A4,
    M68K_REG_A5,
    M68K_REG_A6,
    M68K_REG_A7,
    M68K_REG_PC,  // the address of the next instruction
    M68K_REG_SR,  // status register
    M68K_REG_SP,  // the active stack pointer (A7)
    M68K_REG_USP, // user stack pointer
    M68K_REG_ISP, // supervisor stack pointer
    M68K_REG_MSP, // the 68000 has one supervisor stack: the same as ISP
    M68K_REG_CPU_TYPE,
};

// Lifecycle and execution.
void m68k_init(); // builds the decode table once; clears the CPU (not the fast block)
void m68k_set_cpu_type(unsigned int cpu_type); // M68K_CPU_TYPE_68000 (68000 is also accepted)
// Supervisor mode, mask 7, SSP and PC read through m68k_read_memory_32 at 0
// and 4; the reset's 40 cycles are charged to the next m68k_execute.
void m68k_pulse_reset();
// Runs whole instructions until at least num_cycles are used; returns the
// cycles used (which can exceed the request; 0 when num_cycles <= 0). A
// stopped CPU uses the whole slice.
int m68k_execute(int num_cycles);
void m68k_set_irq(unsigned int int_level); // autovectored level 0-7; 7 is edge-triggered
int m68k_cycles_run();                     // inside m68k_execute: cycles used so far
int m68k_cycles_remaining();
void m68k_end_timeslice(); // ends m68k_execute after the current instruction

// Registers.
unsigned int m68k_get_reg(void* context, m68k_register_t reg); // context: null (the one CPU)
void m68k_set_reg(m68k_register_t reg, unsigned int value);

// Save states: the core's plain-data register record, copied raw (its size is
// this core's own; a record of another size is not this core's).
size_t m68k_state_size();
void m68k_state_get(void* dst);
void m68k_state_set(const void* src);

// Optional fast path: a big-endian RAM block at 68000 address 0 of `size`
// bytes. Instruction fetches and data accesses that lie wholly inside it are
// served from it directly; everything else goes through the callbacks.
// m68k_set_fast_memory(nullptr, 0) turns it off.
void m68k_set_fast_memory(uint8_t* base, uint32_t size);

// Called by the RESET instruction (optional).
void m68k_set_reset_instr_callback(void (*callback)());
// Called when an interrupt is taken (optional), after the pending level was
// cleared and the handler's PC loaded: a device whose line stays asserted
// raises it again here with m68k_set_irq.
void m68k_set_int_ack_callback(void (*callback)(unsigned int level));

// Disassembly through m68k_read_disassembler_*: writes one line of text to buf
// (at least 100 bytes) and returns the instruction's size in bytes.
unsigned int m68k_disassemble(char* buf, unsigned int pc, unsigned int cpu_type);
// 1 when the opcode is an instruction of the 68000, 0 for illegal, line A and line F.
int m68k_is_valid_instruction(unsigned int instruction, unsigned int cpu_type);

// Memory callbacks, defined by the embedding program (24-bit addresses).
unsigned int m68k_read_memory_8(unsigned int address);
unsigned int m68k_read_memory_16(unsigned int address);
unsigned int m68k_read_memory_32(unsigned int address);
void m68k_write_memory_8(unsigned int address, unsigned int value);
void m68k_write_memory_16(unsigned int address, unsigned int value);
void m68k_write_memory_32(unsigned int address, unsigned int value);
unsigned int m68k_read_disassembler_8(unsigned int address);
unsigned int m68k_read_disassembler_16(unsigned int address);
unsigned int m68k_read_disassembler_32(unsigned int address);
