// Set-up for the VDP1 library tests: VDP1 VRAM cleared, its stores and the
// register writes recorded in order, the VRAM base in place and the game's
// screen-size table holding made-up sizes.
#pragma once
#include <cstring>

#include "runtime/video/vdp1.h"
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace math_test {

constexpr u32 kVramAt = 0x25C00000;
constexpr u32 kTvmrAt = 0x25D00000, kFbcrAt = 0x25D00002, kPtmrAt = 0x25D00004;
constexpr u32 kEwdrAt = 0x25D00006, kEwlrAt = 0x25D00008, kEwrrAt = 0x25D0000A;

// Entry n of the screen-size table: width 320 + 16n, height 224 + 8n.
inline u32 table_width(u32 n) {
    return 320 + 16 * n;
}
inline u32 table_height(u32 n) {
    return 224 + 8 * n;
}

class Vdp1Test : public MathTest {
  protected:
    void SetUp() override {
        MathTest::SetUp();
        std::memset(g_vdp1_vram, 0, sizeof g_vdp1_vram);
        watch_vdp1();
        for (u32 n = 0; n < 8; n++) {
            put16(vdp1::kScreenSizes + 4 * n, table_width(n));
            put16(vdp1::kScreenSizes + 4 * n + 2, table_height(n));
        }
        put32(vdp1::kVramBase, kVramAt);
    }
    static u32 vram16(u32 address) {
        const u32 o = address & 0x7FFFF;
        return u32(g_vdp1_vram[o]) << 8 | g_vdp1_vram[o + 1];
    }
    static u32 vram32(u32 address) { return vram16(address) << 16 | vram16(address + 2); }
    static void put_vram16(u32 address, u32 v) {
        const u32 o = address & 0x7FFFF;
        g_vdp1_vram[o] = u8(v >> 8);
        g_vdp1_vram[o + 1] = u8(v);
    }
    static void put_vram32(u32 address, u32 v) {
        put_vram16(address, v >> 16);
        put_vram16(address + 2, v);
    }
    // Stores to one address, in order.
    static std::vector<u32> stores_to(u32 address) {
        std::vector<u32> out;
        for (const Store& s : g_stores)
            if (s.address == address) out.push_back(s.value);
        return out;
    }
};

} // namespace math_test
