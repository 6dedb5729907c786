// The issue model's bus: area costs, turnaround and the SDRAM's recovery.
#include <algorithm>

#include "runtime/core/sh2_issue_pipeline.h"

namespace sh2_issue {

void Pipeline::access(u32 a, u32 size, bool write, u32 dest) { detail::access(master, a, size, write, dest); }

void Pipeline::transfer(u32 a, u32 size, bool write, bool fill) {
    TimingState& s = master;
    const u32 A = a & 0x07FFFFFF;
    const u64 units = fill ? 8 : size == 4 ? 2 : 1;
    u64 start = std::max(s.bus_cycle, s.issue_cycle);
    // Turnaround on a bus that was busy right up to now.
    if (start == s.last_bus_cycle && (write ? s.last_bus_read != 0 : ((A ^ s.last_bus_address) & 0x06000000) != 0))
        start++;
    u64 cost;
    if (A >= 0x06000000) {
        // Writes wait for the recovery too: a store right after a store stalls.
        start = std::max(start, s.sdram_cycle);
        cost = write ? 2 : 7;
        if (write) s.sdram_cycle = start + cost + 2;
    } else if (A < 0x00100000) {
        cost = 8 * units;
    } else if (A < 0x00200000) {
        cost = 8;
    } else if (A < 0x00400000) {
        cost = (!write && fill) ? 56 : size == 4 ? 14 : 7;
    } else if (A >= 0x02000000 && A < 0x05000000) {
        cost = write ? 8 * units : fill ? 64 : 16;
    } else if (A >= 0x05A00000 && A < 0x05C00000) {
        cost = write ? (size == 4 ? 4 : 2) : fill ? 192 : 48;
    } else if (A >= 0x05C00000 && A < 0x05E00000) {
        cost = write ? (size == 4 ? 4 : 2) : fill ? 112 : 28;
    } else if (A >= 0x05E00000 && A < 0x05FC0000) {
        cost = write ? (size == 4 ? 4 : 2) : fill ? 160 : 40;
    } else if (A >= 0x05FE0000 && A < 0x05FF0000) {
        cost = write ? 4 : 8;
    } else {
        cost = 4;
    }
    s.bus_cycle = s.last_bus_cycle = start + cost;
    s.last_bus_address = A;
    s.last_bus_read = !write;
}

}  // namespace sh2_issue
