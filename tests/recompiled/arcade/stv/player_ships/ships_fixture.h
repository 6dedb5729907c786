// Set-up shared by the player side's tests: callees stood in at their
// addresses by a recorder that logs each call with r0-r7 and then runs the
// test's behaviour for that address (r0 = 0 when it has none), and small
// helpers for slots, records and the runtime's doubles.
#pragma once
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stv_test {

namespace ps = p_stv::ships;
namespace cal = p_stv::ships::callee;
namespace sl = p_stv::ships::slot;
namespace pl = p_stv::ships::player;

struct Call {
    u32 address;
    u32 r[8];
    u32 r4() const { return r[4]; }
    u32 r5() const { return r[5]; }
    u32 r6() const { return r[6]; }
    u32 r7() const { return r[7]; }
};
inline std::vector<Call> g_calls;
inline std::map<u32, std::function<void(SH2Context&)>> g_behaviour;

template <u32 Address> void recorder(SH2Context& ctx) {
    Call c{Address, {}};
    std::memcpy(c.r, ctx.r, sizeof c.r);
    g_calls.push_back(c);
    const auto it = g_behaviour.find(Address);
    if (it != g_behaviour.end() && it->second)
        it->second(ctx);
    else
        ctx.r[0] = 0;
    rts(ctx);
}

constexpr u32 kRandomSeed = 0x06078834;

constexpr u32 slot_at(u32 n) {
    return p_stv::kObjectTable + p_stv::kObjectSlotSize * n;
}
constexpr u32 fx(double v) {
    return u32(i32(v * 65536.0));
}
inline void put_double(u32 a, double v) {
    u64 bits;
    std::memcpy(&bits, &v, 8);
    put32(a, u32(bits >> 32));
    put32(a + 4, u32(bits));
}
inline double get_double(u32 a) {
    const u64 bits = u64(get32(a)) << 32 | get32(a + 4);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

// What the run-time helpers do, for the tests that need their results.
inline void random_behaviour(SH2Context& ctx) {
    const u32 s = get32(kRandomSeed) * 5 + 0x3573;
    put32(kRandomSeed, s);
    ctx.r[0] = s;
}
inline void unsigned_remainder_behaviour(SH2Context& ctx) {
    ctx.r[0] = ctx.r[0] == 0 ? 0 : ctx.r[1] % ctx.r[0];
}
inline void signed_remainder_behaviour(SH2Context& ctx) {
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) % i32(ctx.r[0]));
}
// The doubles on the stack: the result pointer at r15, operands above it.
inline void int_to_double_behaviour(SH2Context& ctx) {
    const u32 at = get32(ctx.r[15]);
    ctx.r[15] += 4;
    put_double(at, double(i32(ctx.r[0])));
}
inline void double_multiply_behaviour(SH2Context& ctx) {
    const u32 at = get32(ctx.r[15]);
    put_double(at, get_double(ctx.r[15] + 4) * get_double(ctx.r[15] + 12));
    ctx.r[15] += 20;
}
inline void double_to_int_behaviour(SH2Context& ctx) {
    ctx.r[0] = u32(i32(std::trunc(get_double(ctx.r[15]))));
    ctx.r[15] += 8;
}
inline void fixed_multiply_behaviour(SH2Context& ctx) {
    ctx.r[0] = u32((i64(i32(ctx.r[4])) * i64(i32(ctx.r[5]))) >> 16);
}
// Kind count of p_stv::f_060139F4: kind r4 in slots r5 to r5 + r6 - 1.
inline void count_kind_behaviour(SH2Context& ctx) {
    u32 n = 0;
    for (i32 k = 0; k < i32(i16(ctx.r[6])); k++)
        n += get8(slot_at(u32(i32(i16(ctx.r[5])) + k))) == (ctx.r[4] & 0xFF);
    ctx.r[0] = n;
}
inline void anim_start_behaviour(SH2Context& ctx) {
    put32(ctx.r[4] + 88, ctx.r[5]);
    put8(ctx.r[4] + 2, 0);
    put8(ctx.r[4] + 3, 0);
}

class ShipsTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        g_calls.clear();
        g_behaviour.clear();
    }
    void TearDown() override {
        StvTest::TearDown();
        g_behaviour.clear();
    }
    // A recorder at Address for this test, running behaviour when given.
    template <u32 Address> void fake(std::function<void(SH2Context&)> behaviour = {}) {
        g_behaviour[Address] = std::move(behaviour);
        if (!faked_[Address]) stand_in(Address, recorder<Address>);
        faked_[Address] = true;
    }
    template <u32 Address> void fake_result(u32 r0) {
        fake<Address>([r0](SH2Context& c) { c.r[0] = r0; });
    }
    // The run-time's doubles and the fixed-point multiply, doing what they do.
    void fake_doubles() {
        fake<cal::kIntToDouble>(int_to_double_behaviour);
        fake<cal::kDoubleMultiply>(double_multiply_behaviour);
        fake<cal::kDoubleToInt>(double_to_int_behaviour);
        fake<cal::kFixedMultiply>(fixed_multiply_behaviour);
    }
    static std::vector<Call> calls_to(u32 address) {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.address == address) out.push_back(c);
        return out;
    }
    static std::vector<u32> order() {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.address);
        return out;
    }
    // Runs fn on r4 = a and checks that it kept the saved registers and the stack.
    void call_on(SH2Fn fn, u32 a) {
        ctx.r[4] = a;
        mark_saved();
        run(fn);
        expect_saved();
    }

  private:
    std::map<u32, bool> faked_;
};

} // namespace stv_test
