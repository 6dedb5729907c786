// Random command lists over random VRAM, shared by the fuzz and checksum
// tests: mostly ordinary commands on screen, now and then anything at all.
#pragma once
#include <random>

#include "tests/video/vdp1/vdp1_builder.h"

namespace vdp1_test {

struct RandomList {
    std::mt19937 rng;
    explicit RandomList(u32 seed) : rng(seed) {}

    u32 below(u32 n) { return u32(rng() % n); }
    bool chance(u32 percent) { return below(100) < percent; }
    i16 coordinate() {
        // Mostly on screen, sometimes anywhere in 13 bits or beyond.
        if (chance(1)) return i16(u16(rng()));
        if (chance(1)) return i16(int(below(8192)) - 4096);
        return i16(int(below(400)) - 50);
    }

    void fill(u32 commands) {
        for (u32 i = 0x10000; i < kVdp1VramSize; i++) g_vdp1_vram[i] = u8(rng());
        for (u32 i = 0; i < commands; i++) {
            Entry e;
            u16 code = u16(chance(80) ? below(8) : below(16));
            u16 jump = chance(85) ? 0 : u16(below(4) << 12);
            u16 skip = chance(5) ? kSkip : 0;
            e.ctrl = u16(code | jump | skip | (rng() & 0x0F30));
            e.link = u16(below(commands + 1) * 4);
            e.pmod = u16(rng());
            if (chance(70)) e.pmod &= ~u16(kMsbOn | kPreclipOff);
            e.colr = u16(rng());
            e.srca = u16(0x10000 / 8 + below((kVdp1VramSize - 0x10000) / 8));
            e.size = u16((below(9) << 8) | below(40));
            e.xa = coordinate(), e.ya = coordinate(), e.xb = coordinate(), e.yb = coordinate();
            e.xc = coordinate(), e.yc = coordinate(), e.xd = coordinate(), e.yd = coordinate();
            if (code == kScaled) e.xb = i16(below(64)), e.yb = i16(below(64));
            if (code == kLocal) e.xa = i16(int(below(200)) - 100), e.ya = i16(int(below(200)) - 100);
            e.grda = u16(rng());
            write_entry(32 * i, e);
        }
        write_entry(32 * commands, Entry{kEnd});
    }
};

}  // namespace vdp1_test
