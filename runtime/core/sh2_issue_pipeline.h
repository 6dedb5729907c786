// The issue model's memory stage, cache and bus, in SH-2 cycles. Inline,
// because step runs for every instruction of the timed code.
//
// Bus costs by area (address & 0x07FFFFFF), read / write:
//   06000000-07FFFFFF high work RAM  7 / 2, both after the SDRAM recovery W; a write sets W 2 later
//   00000000-000FFFFF BIOS ROM       8 per unit (8 units a line, 2 a long, 1 less)
//   00100000-001FFFFF SMPC, backup   8 / 8
//   00200000-003FFFFF low work RAM   56 line, 14 long, 7 less / 14 long, 7 less
//   02000000-04FFFFFF cartridge      64 line, 16 / 8 per unit
//   05A00000-05BFFFFF sound          48, 192 line / 4 long, 2 less
//   05C00000-05DFFFFF VDP1           28, 112 line / 4 long, 2 less
//   05E00000-05FBFFFF VDP2           40, 160 line / 4 long, 2 less
//   05FE0000-05FEFFFF SCU            8 / 4
//   anything else                    4 / 4
#pragma once
#include <algorithm>
#include "runtime/core/sh2_issue.h"

namespace sh2_issue {

struct Pipeline {
    static void access(u32 address, u32 size, bool write, u32 destination);
    static void transfer(u32 address, u32 size, bool write, bool line_fill);
};

namespace cache {
// The way holding tag in the set, or -1.
inline int find(const u32* ways, u32 tag) {
    for (int w = 0; w < 4; w++)
        if (ways[w] == tag) return w;
    return -1;
}
inline void to_front(u32* ways, int w) {
    u32 tag = ways[w];
    for (; w > 0; w--) ways[w] = ways[w - 1];
    ways[0] = tag;
}
}  // namespace cache

inline void Pipeline::transfer(u32 a, u32 size, bool write, bool fill) {
    TimingState& s = master;
    const u32 A = a & 0x07FFFFFF;
    const u64 units = fill ? 8 : size == 4 ? 2 : 1;
    u64 start = std::max(s.bus_cycle, s.issue_cycle);
    u64 cost;
    if (start == s.last_bus_cycle) {
        // Turnaround on a bus that was busy right up to now.
        if (write ? s.last_bus_read : ((A ^ s.last_bus_address) & 0x06000000) != 0) start++;
    }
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

inline void Pipeline::access(u32 a, u32 size, bool write, u32 dest) {
    TimingState& s = master;
    s.execute_cycle = std::max(s.execute_cycle, s.issue_cycle + 1);
    if (a >= 0x40000000) {
        if (a >= 0xE0000000) {
            if (a >= 0xFFFFFF00 && a <= 0xFFFFFF3F) {
                // The divider: reading or writing it waits for the running division.
                s.execute_cycle = std::max(s.execute_cycle, s.divider_cycle);
                if (write && (a & 0xF) == 4) s.divider_cycle = s.execute_cycle + 40;
            } else {
                s.execute_cycle += 1;
            }
        }
    } else if (write) {
        s.execute_cycle = std::max(s.execute_cycle, s.write_cycle + 1);
        if ((a >> 29) == 0) {
            u32* ways = s.cache_tags[(a >> 4) & 63];
            int w = cache::find(ways, (a >> 10) + 1);
            if (w > 0) cache::to_front(ways, w);
        }
        transfer(a, size, true, false);
        s.write_cycle = s.bus_cycle;
    } else if ((a >> 29) == 1) {
        transfer(a, size, false, false);
        s.execute_cycle = std::max(s.execute_cycle, s.bus_cycle + 1);
    } else {
        u32* ways = s.cache_tags[(a >> 4) & 63];
        const u32 tag = (a >> 10) + 1;
        int w = cache::find(ways, tag);
        if (w >= 0) {
            if (w > 0) cache::to_front(ways, w);
        } else {
            ways[3] = tag;
            cache::to_front(ways, 3);
            transfer(a, size, false, true);
            s.execute_cycle = std::max(s.execute_cycle, s.bus_cycle + 1);
        }
    }
    if (!write && dest < 16) s.register_ready[dest] = s.execute_cycle + 1;
}

}  // namespace sh2_issue
