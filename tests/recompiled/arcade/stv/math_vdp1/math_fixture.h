// Set-up for the math and VDP1 library tests: register arguments in, r0 out;
// the neighbouring library routines stood in at their addresses by small
// routines that do what those do and log each call; and stores to VDP1 VRAM
// and registers recorded in order through the store watch.
#pragma once
#include <utility>
#include <vector>

#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace math_test {
using namespace stv_test;
using namespace p_stv;
using namespace p_stv::math_vdp1;

// The library's frame close, which the frame-end tests stand in.
constexpr u32 kFrameClose = 0x06058A6A;

// One call of a stand-in as it saw it.
struct Call {
    u32 address, r4, r5, r6;
    bool operator==(const Call&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << std::hex << c.address << "(" << c.r4 << ", " << c.r5 << ", " << c.r6 << ")" << std::dec;
}
inline std::vector<Call> g_calls;

struct Store {
    u32 address, value;
    int size;
    bool operator==(const Store&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Store& s) {
    return os << std::hex << s.address << "=" << s.value << "/" << s.size << std::dec;
}
inline std::vector<Store> g_stores;

// The routines of other subsystems, as their descriptions give them.
template <u32 A> void logged(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6]});
}
inline void move_bytes(SH2Context& ctx) {
    logged<kMoveBytes>(ctx);
    u32* r = ctx.r;
    const u32 to = r[4], from = r[5], n = r[6];
    if (to > from)
        for (u32 k = n; k-- > 0;)
            st8(to + k, ld8(from + k));
    else if (to < from)
        for (u32 k = 0; k < n; k++)
            st8(to + k, ld8(from + k));
    r[0] = to;
    rts(ctx);
}
inline void fill_bytes(SH2Context& ctx) {
    logged<kFillBytes>(ctx);
    for (u32 k = 0; k < ctx.r[6]; k++)
        st8(ctx.r[4] + k, ctx.r[5]);
    ctx.r[0] = ctx.r[4];
    rts(ctx);
}
inline void runtime_divide(SH2Context& ctx) {
    logged<kRuntimeDivide>(ctx);
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
inline void onchip_divide(SH2Context& ctx) {
    logged<kOnChipDivide>(ctx);
    ctx.r[0] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
inline void power_entry(SH2Context& ctx) {
    logged<kPowerEntry>(ctx);
    const u32 from = kDecimalPowerTable + 8 * ctx.r[4];
    for (u32 k = 0; k < 8; k++)
        st8(ctx.r[5] + k, ld8(from + k));
    ctx.r[0] = ctx.r[5];
    rts(ctx);
}
inline void shift_bytes_left(SH2Context& ctx) {
    logged<kShiftBytesLeft>(ctx);
    const u32 a = ctx.r[4], n = ctx.r[5], s = ctx.r[6];
    if (s == 8) return rts(ctx);
    std::vector<u32> b;
    for (u32 k = 0; k < n; k++)
        b.push_back(ld8(a + k));
    for (u32 k = 0; k < n; k++)
        st8(a + k, b[k] << s | (k + 1 < n ? b[k + 1] >> (8 - s) : 0));
    ctx.r[0] = n > 0 && (b[0] << s) > 0xFF;
    rts(ctx);
}
template <u32 A> void logged_return(SH2Context& ctx) {
    logged<A>(ctx);
    ctx.r[0] = 0;
    rts(ctx);
}

class MathTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        g_calls.clear();
        g_stores.clear();
        stand_in(kMoveBytes, move_bytes);
        stand_in(kFillBytes, fill_bytes);
        stand_in(kRuntimeDivide, runtime_divide);
        stand_in(kOnChipDivide, onchip_divide);
        stand_in(kPowerEntry, power_entry);
        stand_in(kShiftBytesLeft, shift_bytes_left);
        stand_in(kSlaveReady, logged_return<kSlaveReady>);
        stand_in(kFrameClose, logged_return<kFrameClose>);
        stand_in(kStartCopy, logged_return<kStartCopy>);
        stand_in(kCheckCopy, logged_return<kCheckCopy>);
    }
    // The registers set, the routine run as a caller at kReturn would; r0.
    u32 call(SH2Fn fn, std::initializer_list<std::pair<int, u32>> regs = {}) {
        for (const auto& [n, v] : regs)
            ctx.r[n] = v;
        run(fn);
        return ctx.r[0];
    }
    // The calls that one stand-in saw.
    static std::vector<Call> calls_of(u32 address) {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.address == address) out.push_back(c);
        return out;
    }
    // Words the caller pushes, the first at r15 + 0.
    void stack_arguments(std::initializer_list<u32> words) {
        u32 at = kStack;
        for (u32 w : words) {
            put32(at, w);
            at += 4;
        }
    }
    static void watch_vdp1() {
        sh2_set_watch(0x25C00000 & 0xDFFFFFFF, 0x00100020);
        g_sh2_watch_report = [](u32 a, u32 v, int size, const void*) {
            g_stores.push_back({a, size == 4 ? v : v & ((1u << 8 * size) - 1), size});
        };
    }
    // The last value stored at a VDP1 address, or ~0 when none was.
    static u32 stored_at(u32 address) {
        u32 v = ~0u;
        for (const Store& s : g_stores)
            if (s.address == address) v = s.value;
        return v;
    }
    void put_longs(u32 address, std::initializer_list<u32> longs) {
        for (u32 v : longs) {
            put32(address, v);
            address += 4;
        }
    }
    std::vector<u32> longs(u32 address, u32 n) {
        std::vector<u32> out;
        for (u32 k = 0; k < n; k++)
            out.push_back(get32(address + 4 * k));
        return out;
    }
};

} // namespace math_test
