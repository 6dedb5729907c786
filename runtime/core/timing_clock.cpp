// The graphics decoders' cycle clock (load timing in the mode-0x0601 screens).
// Its bus is coarser than the issue model's: high work RAM, low work RAM, and
// 16 cycles a long or 8 less for everything else.
#include <algorithm>

#include "runtime/core/timing.h"

namespace ostrel_timing {
namespace {
int find(const u32* ways, u32 tag) {
    for (int w = 0; w < 4; w++)
        if (ways[w] == tag) return w;
    return -1;
}
void to_front(u32* ways, int w) {
    u32 tag = ways[w];
    for (; w > 0; w--) ways[w] = ways[w - 1];
    ways[0] = tag;
}
}  // namespace

void SpriteDecodeClock::access(u32 a, u32 size, bool write, u32 slot) {
    execute_cycle = std::max(execute_cycle, issue_cycle + 1);
    if (a < 0x40000000) {
        if (write) execute_cycle = std::max(execute_cycle, write_cycle + 1);
        bool bus = true, fill = false;
        if ((a >> 29) == 0) {
            u32* ways = cache_tags[(a >> 4) & 63];
            const u32 tag = (a >> 10) + 1;
            int w = find(ways, tag);
            if (w >= 0) {
                to_front(ways, w);
                bus = write;  // a read hit stays off the bus; writes go through
            } else if (!write) {
                ways[3] = tag;
                to_front(ways, 3);
                fill = true;
            }
        }
        if (bus) {
            const u32 A = a & 0x07FFFFFF;
            u32 start = std::max(bus_cycle, issue_cycle);
            if (start == last_bus_cycle && (write ? last_bus_read : ((A ^ last_bus_address) & 0x06000000) != 0))
                start++;
            if (A >= 0x06000000) {
                start = std::max(start, sdram_cycle);
                start += write ? 2 : 7;
                bus_cycle = last_bus_cycle = start;
                last_bus_address = A;
                if (write) {
                    sdram_cycle = start + 2;
                    write_cycle = start;
                    last_bus_read = 0;
                } else {
                    last_bus_read = 1;
                    execute_cycle = std::max(execute_cycle, start + 1);
                }
            } else {
                u32 cost;
                if (A >= 0x00200000 && A < 0x00400000) cost = fill ? 56 : size == 4 ? 14 : 7;
                else cost = size == 4 ? 16 : 8;
                bus_cycle = last_bus_cycle = start + cost;
                last_bus_address = A;
                last_bus_read = !write;
                if (write) write_cycle = bus_cycle;
                else execute_cycle = std::max(execute_cycle, bus_cycle + 1);
            }
        }
    }
    if (slot < 16) register_ready[slot] = execute_cycle + 1;
}

}  // namespace ostrel_timing
