// The memory behind the 68000's callbacks in the tests: a 16 MiB big-endian
// array covering the whole 24-bit bus, with an optional log of written bytes.
#pragma once
#include <cstdint>
#include <vector>

namespace m68k_test {

constexpr uint32_t kMemSize = 1u << 24;
extern uint8_t* mem; // kMemSize bytes, zeroed at start

// While true, every byte address written through the callbacks is appended to `writes`.
extern bool log_writes;
extern std::vector<uint32_t> writes;

// Called after every write through the callbacks (address, value, size), when set.
extern void (*on_write)(uint32_t address, uint32_t value, int size);

// Counts of callback accesses (fast-path accesses do not reach them).
extern uint64_t callback_reads, callback_writes;
// The last address handed to a read callback.
extern uint32_t last_read_address;

} // namespace m68k_test
