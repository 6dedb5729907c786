// Set-up for the VDP2 library tests: stores to VRAM, colour RAM and the VDP2
// registers recorded in order through the store watch, the register base and
// the group destinations as the program image holds them, and a recorder that
// logs the calls of a stood-in callee.
#pragma once
#include <bit>
#include <cstring>
#include <vector>

#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace vdp2_test {
using namespace stv_test;

constexpr u32 kVdp2 = 0x25F80000;
constexpr u32 kVram = 0x25E00000;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kRotationSetsAt = 0x060C0000; // where the tests keep the two parameter sets
constexpr u32 kGroupRegisters[] = {0xE0, 0xF0, 0xF8, 0x100, 0x108, 0x110};

struct Store {
    u32 address, value;
    int size;
    bool operator==(const Store&) const = default;
};
inline std::vector<Store> g_stores;

struct Call {
    u32 entry, r4, r5, r6, r7, pr;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
template <u32 Entry> void recorder(SH2Context& ctx) {
    g_calls.push_back({Entry, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.pr});
    rts(ctx);
}
inline std::vector<Call> calls_to(u32 entry) {
    std::vector<Call> out;
    for (const Call& c : g_calls)
        if (c.entry == entry) out.push_back(c);
    return out;
}

// The program's run-time and maths routines that the setters call, done as
// their descriptions say, for the tests that put them in place.
using p_stv::kRuntimeErrorWord;
inline void unsigned_divide(SH2Context& ctx) {
    u32* r = ctx.r;
    if (r[0] == 0) {
        wram::put32(g_wram_h, kRuntimeErrorWord & 0xFFFFF, 1102);
        r[1] = 1102;
    } else {
        r[1] = r[1] / r[0];
        r[0] = r[1];
    }
    rts(ctx);
}
inline void shift_left(SH2Context& ctx) {
    u32* r = ctx.r;
    if (i32(r[1]) >= 32) r[0] = 0;
    else if (i32(r[1]) >= 0) r[0] <<= r[1];
    rts(ctx);
}
// The on-chip divider: zero divisors as the unit answers them.
inline void signed_divide(SH2Context& ctx) {
    u32* r = ctx.r;
    const i32 n = i32(r[1]), d = i32(r[0]);
    r[0] = d == 0 ? (n >= 0 ? 0x7FFFFFFF : 0x80000000) : (n == INT32_MIN && d == -1) ? 0x80000000 : u32(n / d);
    rts(ctx);
}
inline void remainder_of(SH2Context& ctx) {
    u32* r = ctx.r;
    const i32 n = i32(r[1]), d = i32(r[0]);
    r[0] = d == 0 ? u32(n >> 29) : (d == -1) ? 0 : u32(n % d);
    rts(ctx);
}
inline void fixed_multiply(SH2Context& ctx) {
    ctx.r[0] = u32(u64(i64(i32(ctx.r[4])) * i64(i32(ctx.r[5]))) >> 16);
    rts(ctx);
}
// Made-up lookups that show which angle reached them: L(x) = x >> 8, so
// L(90.0) = 0x5A00, and C(x) = L(90.0 - x) with r4 left as the lookup does.
inline void sine_lookup(SH2Context& ctx) {
    ctx.r[0] = ctx.r[4] >> 8;
    rts(ctx);
}
inline void cosine_lookup(SH2Context& ctx) {
    ctx.r[4] = 0x005A0000 - ctx.r[4];
    sine_lookup(ctx);
}
// Doubles on the emulated stack, high word first; each removes its arguments.
inline double stacked_double(u32 a) {
    const u64 bits = u64(ld32(a)) << 32 | ld32(a + 4);
    return std::bit_cast<double>(bits);
}
inline void store_double(u32 a, double v) {
    const u64 bits = std::bit_cast<u64>(v);
    st32(a, u32(bits >> 32));
    st32(a + 4, u32(bits));
}
inline void int_to_double(SH2Context& ctx) {
    store_double(ld32(ctx.r[15]), double(i32(ctx.r[0])));
    ctx.r[15] += 4;
    rts(ctx);
}
inline void double_multiply(SH2Context& ctx) {
    const u32 sp = ctx.r[15];
    store_double(ld32(sp), stacked_double(sp + 4) * stacked_double(sp + 12));
    ctx.r[15] += 20;
    rts(ctx);
}
inline void double_to_int(SH2Context& ctx) {
    ctx.r[0] = u32(i32(stacked_double(ctx.r[15])));
    ctx.r[15] += 8;
    rts(ctx);
}

class Vdp2Test : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        g_stores.clear();
        g_calls.clear();
        watch(kVram, 0x180200);
        put32(p_stv::vdp2::kVdp2RegisterBase, kVdp2);
        put32(p_stv::vdp2::kVdp2RotationTables, kRotationSetsAt);
        for (u32 g = 0; g < 6; g++)
            put32(p_stv::vdp2::kVdp2GroupTargets + 4 * g, kVdp2 + kGroupRegisters[g]);
    }
    // Records the stores in [lo, lo + len) from now on.
    static void watch(u32 lo, u32 len) {
        sh2_set_watch(lo & 0xDFFFFFFF, len);
        // The watch sees the register as stored; the bus takes its low bytes.
        g_sh2_watch_report = [](u32 a, u32 v, int size, const void*) {
            g_stores.push_back({a, size == 4 ? v : v & ((1u << 8 * size) - 1), size});
        };
    }
    // The stores that reached the VDP2 registers, as register offsets.
    static std::vector<u32> registers_written() {
        std::vector<u32> out;
        for (const Store& s : g_stores)
            if (s.address >= kVdp2 && s.address < kVdp2 + 0x120) out.push_back(s.address - kVdp2);
        return out;
    }
    // The run-time and maths routines at their addresses for this test.
    void stand_in_runtime() {
        using namespace p_stv::vdp2::callee;
        stand_in(kUnsignedDivide, unsigned_divide);
        stand_in(kShiftLeft, shift_left);
        stand_in(kSignedDivide, signed_divide);
        stand_in(kRemainder, remainder_of);
        stand_in(kFixedMultiply, fixed_multiply);
        stand_in(kSineLookup, sine_lookup);
        stand_in(kCosineLookup, cosine_lookup);
        stand_in(kIntToDouble, int_to_double);
        stand_in(kDoubleMultiply, double_multiply);
        stand_in(kDoubleToInt, double_to_int);
    }
    // Runs routine fn as called from kReturn; the stack comes back as it was.
    void run(SH2Fn fn) {
        StvTest::run(fn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // The same with arguments r4-r6; the saved registers come back as they were.
    void call(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        mark_saved();
        run(fn);
        expect_saved();
    }
};

} // namespace vdp2_test
