/*
 * Backs the core's memory callbacks with one shared byte array, building words and longs high byte
 * first from single-byte helpers. Reads and writes count each callback once whatever its size, and
 * writes can also feed the log and the hook. The disassembler reads see the same bytes but leave
 * the counters and the last address alone.
 */
#include "tests/devices/m68k/test_memory.h"
#include "runtime/devices/m68k/m68k.h"

namespace m68k_test {

uint8_t* mem = new uint8_t[kMemSize]();
bool log_writes = false;
std::vector<uint32_t> writes;
uint64_t callback_reads = 0, callback_writes = 0;
uint32_t last_read_address = 0;
void (*on_write)(uint32_t, uint32_t, int) = nullptr;

namespace {
// The mask works because the size is a power of two. It applies per byte, so a long at 0xFFFFFE
// takes its last two bytes from addresses 0 and 1.
inline uint32_t get(uint32_t a) {
    return mem[a & (kMemSize - 1)];
}
inline void put(uint32_t a, uint32_t v) {
    a &= kMemSize - 1;
    mem[a] = (uint8_t)v;
    if (log_writes) writes.push_back(a);
}
} // namespace

} // namespace m68k_test

using namespace m68k_test;

unsigned int m68k_read_memory_8(unsigned int a) {
    callback_reads++;
    last_read_address = a;
    return get(a);
}
unsigned int m68k_read_memory_16(unsigned int a) {
    callback_reads++;
    last_read_address = a;
    return get(a) << 8 | get(a + 1);
}
unsigned int m68k_read_memory_32(unsigned int a) {
    callback_reads++;
    last_read_address = a;
    return get(a) << 24 | get(a + 1) << 16 | get(a + 2) << 8 | get(a + 3);
}
void m68k_write_memory_8(unsigned int a, unsigned int v) {
    callback_writes++;
    put(a, v);
    if (on_write) on_write(a, v, 1);
}
void m68k_write_memory_16(unsigned int a, unsigned int v) {
    callback_writes++;
    put(a, v >> 8);
    put(a + 1, v);
    if (on_write) on_write(a, v, 2);
}
void m68k_write_memory_32(unsigned int a, unsigned int v) {
    callback_writes++;
    put(a, v >> 24);
    put(a + 1, v >> 16);
    put(a + 2, v >> 8);
    put(a + 3, v);
    // Runs after all four bytes are stored, so the hook sees the finished write, with the address
    // unmasked.
    if (on_write) on_write(a, v, 4);
}
unsigned int m68k_read_disassembler_8(unsigned int a) {
    return get(a);
}
unsigned int m68k_read_disassembler_16(unsigned int a) {
    return get(a) << 8 | get(a + 1);
}
unsigned int m68k_read_disassembler_32(unsigned int a) {
    return get(a) << 24 | get(a + 1) << 16 | get(a + 2) << 8 | get(a + 3);
}
