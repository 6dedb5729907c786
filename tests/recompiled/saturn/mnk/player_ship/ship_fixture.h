// Shared set-up for the player-ship routine tests: the MNK machine of the
// common fixture, recording stand-ins for the callees reached by address,
// and made-up values for the game image's per-player masks and ranges.
#pragma once
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "runtime/video/roster.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace ship_test {
using namespace mnk_test;
using namespace p_mnk;

struct Call {
    u32 at;
    u32 r4, r5, r6, r7;
    u32 stacked; // the long on top of the stack
};
inline std::vector<Call> g_calls;
inline std::map<u32, std::deque<u32>> g_results;
inline std::map<u32, u32> g_default;
inline std::map<u32, void (*)(SH2Context&)> g_effects;

// Records the call, runs the test's effect for it if any, and returns the
// next queued r0 (or the default) to the caller's return address.
template <u32 A> void recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], get32(ctx.r[15])});
    if (auto e = g_effects.find(A); e != g_effects.end()) e->second(ctx);
    auto& q = g_results[A];
    if (!q.empty()) {
        ctx.r[0] = q.front();
        q.pop_front();
    } else if (auto d = g_default.find(A); d != g_default.end()) {
        ctx.r[0] = d->second;
    }
    ctx.pc = ctx.pr;
}

// Plain forms of the callees whose results the handlers go on with.
namespace fake {
constexpr u32 kRandomSeed = 0x0607AD6C;
inline void random(SH2Context& ctx) {
    const u32 seed = get32(kRandomSeed) * 5 + 0x3573;
    put32(kRandomSeed, seed);
    ctx.r[0] = seed;
}
inline double get_double(u32 at) {
    const u64 bits = u64(get32(at)) << 32 | get32(at + 4);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
inline void put_double(u32 at, double d) {
    u64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    put32(at, u32(bits >> 32));
    put32(at + 4, u32(bits));
}
inline void int_to_double(SH2Context& ctx) {
    put_double(get32(ctx.r[15]), double(i32(ctx.r[0])));
    ctx.r[15] += 4;
}
inline void double_multiply(SH2Context& ctx) {
    const u32 sp = ctx.r[15];
    put_double(get32(sp), get_double(sp + 4) * get_double(sp + 12));
    ctx.r[15] += 20;
}
inline void double_to_int(SH2Context& ctx) {
    ctx.r[0] = u32(i32(get_double(ctx.r[15])));
    ctx.r[15] += 8;
}
inline void fixed_multiply(SH2Context& ctx) {
    ctx.r[0] = u32((i64(i32(ctx.r[4])) * i32(ctx.r[5])) >> 16);
}
inline void move3(SH2Context& ctx) {
    for (u32 k = 0; k < 3; k++)
        put32(ctx.r[4] + 52 + 4 * k, get32(ctx.r[4] + 52 + 4 * k) + get32(ctx.r[4] + 64 + 4 * k));
}
inline void move2(SH2Context& ctx) {
    for (u32 k = 0; k < 2; k++)
        put32(ctx.r[4] + 52 + 4 * k, get32(ctx.r[4] + 52 + 4 * k) + get32(ctx.r[4] + 64 + 4 * k));
}
// r4 the record: each velocity component one stop step nearer 0.
inline void slow(SH2Context& ctx) {
    u32 all = 0;
    for (u32 k = 0; k < 3; k++) {
        const i32 v = i32(get32(ctx.r[4] + 48 + 4 * k)), s = i32(get32(ctx.r[4] + 60 + 4 * k));
        const i32 n = (v < 0 ? -v : v) <= s ? 0 : v < 0 ? v + s : v - s;
        put32(ctx.r[4] + 48 + 4 * k, u32(n));
        all |= u32(n);
    }
    ctx.r[0] = all;
}
} // namespace fake

// Where the tests put the text layer: work RAM, so its cells read back.
constexpr u32 kPlane = 0x060F0000;

class ShipTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        g_results.clear();
        g_default.clear();
        g_effects.clear();
        put32(kTextPlane, kPlane);
        roster::enabled = false;
        roster::fourth[0] = roster::fourth[1] = false;
    }
    template <u32... A> void record() { (stand_in(A, recorder<A>), ...); }
    void returns(u32 at, std::initializer_list<u32> r0s) {
        for (u32 v : r0s)
            g_results[at].push_back(v);
    }
    void returns_always(u32 at, u32 r0) { g_default[at] = r0; }
    void effect(u32 at, void (*fn)(SH2Context&)) { g_effects[at] = fn; }
    std::vector<u32> called() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.at);
        return v;
    }
    std::vector<Call> calls_to(u32 at) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.at == at) v.push_back(c);
        return v;
    }
    // Runs a routine as a call from MNK and checks that it came back there
    // with the stack as it was.
    void run(SH2Fn fn) {
        ctx.pr = kReturn;
        ctx.r[15] = kStack;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    void run(SH2Fn fn, u32 r4) {
        ctx.r[4] = r4;
        run(fn);
    }
    static u32 slot_at(u32 n) { return object_slot(n); }
};

} // namespace ship_test
