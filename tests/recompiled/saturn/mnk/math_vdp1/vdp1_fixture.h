// Set-up for the VDP1 library tests: stores to VDP1 VRAM and registers are
// recorded in order through the store watch, and the game's size table holds
// made-up sizes.
#pragma once
#include <vector>

#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace vdp1_test {
using namespace mnk_test;

struct Store {
    u32 address, value;
    int size;
    bool operator==(const Store&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Store& s) {
    return os << std::hex << s.address << "=" << s.value << "/" << s.size << std::dec;
}
inline std::vector<Store> g_stores;

// Entry n of the size table: width 320 + 16n, height 224 + 8n.
inline u32 table_width(u32 n) {
    return 320 + 16 * n;
}
inline u32 table_height(u32 n) {
    return 224 + 8 * n;
}

class Vdp1Test : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_stores.clear();
        watch(0x25C00000, 0x00100020);
        for (u32 n = 0; n < 8; n++) {
            put16(p_mnk::vdp1::kTvSizeTable + 4 * n, table_width(n));
            put16(p_mnk::vdp1::kTvSizeTable + 4 * n + 2, table_height(n));
        }
    }
    static void watch(u32 lo, u32 len) {
        sh2_set_watch(lo & 0xDFFFFFFF, len);
        g_sh2_watch_report = [](u32 a, u32 v, int size, const void*) {
            g_stores.push_back({a, size == 4 ? v : v & ((1u << 8 * size) - 1), size});
        };
    }
    void run(SH2Fn fn) {
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

} // namespace vdp1_test
