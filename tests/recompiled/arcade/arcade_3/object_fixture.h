// Shared set-up for the stage 4 routines: the overlay active, a slot to run
// in, and stand-ins for the main program's routines that record each call
// (address and r4-r7) and answer a chosen r0; the random generator answers a
// queue of chosen values.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace arcade_3_test {
using namespace stv_test;

constexpr u32 kTable = 0x0607B9C0;
inline constexpr u32 slot_at(u32 i) {
    return kTable + 0xC0 * i;
}
constexpr u32 kRandom = 0x06058176;

struct Call {
    u32 at, r4, r5, r6, r7;
    bool operator==(const Call&) const = default;
};

// The call with its first n register arguments only: the registers past them
// are as the caller left them, which a test does not pin.
inline Call given(Call c, int n) {
    u32* r[4] = {&c.r4, &c.r5, &c.r6, &c.r7};
    for (int i = n; i < 4; i++)
        *r[i] = 0;
    return c;
}

inline std::vector<Call> g_calls;
inline std::map<u32, u32> g_answers;
inline std::deque<u32> g_randoms;

template <u32 A> void recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = g_answers[A];
    rts(ctx);
}
// The main program's absolute value.
constexpr u32 kAbs = 0x0605376C;
inline void abs_stand_in(SH2Context& ctx) {
    g_calls.push_back({kAbs, ctx.r[4], 0, 0, 0});
    ctx.r[0] = i32(ctx.r[4]) < 0 ? 0 - ctx.r[4] : ctx.r[4];
    rts(ctx);
}
// The run-time doubles as one product w x 65536: w in, w << 16 out, the
// stack taken off as the three routines take it.
inline u32 g_double_whole;
inline void to_double_stand_in(SH2Context& ctx) {
    g_double_whole = ctx.r[0];
    ctx.r[15] += 4;
    rts(ctx);
}
inline void multiply_stand_in(SH2Context& ctx) {
    ctx.r[15] += 20;
    rts(ctx);
}
inline void to_int_stand_in(SH2Context& ctx) {
    ctx.r[0] = g_double_whole << 16;
    ctx.r[15] += 8;
    rts(ctx);
}
// The long a caller pushed as a fifth argument, by callee, call by call.
inline std::map<u32, std::vector<u32>> g_fifths;
template <u32 A> void fifth_recorder(SH2Context& ctx) {
    g_fifths[A].push_back(stv_test::get32(ctx.r[15]));
    recorder<A>(ctx);
}
inline void random_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRandom, 0, 0, 0, 0});
    ctx.r[0] = 0;
    if (!g_randoms.empty()) {
        ctx.r[0] = g_randoms.front();
        g_randoms.pop_front();
    }
    rts(ctx);
}

class ObjectTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_arcade_3::module);
        g_calls.clear();
        g_answers.clear();
        g_randoms.clear();
        g_fifths.clear();
        stand_in(kRandom, random_stand_in);
    }
    template <u32... A> void record() { (stand_in(A, recorder<A>), ...); }
    // Stand-ins for callees that take a fifth argument from the stack.
    template <u32... A> void record_fifth() { (stand_in(A, fifth_recorder<A>), ...); }
    void stand_in_doubles() {
        stand_in(0x06053BF4, to_double_stand_in);
        stand_in(0x06053CEC, multiply_stand_in);
        stand_in(0x06053B68, to_int_stand_in);
    }
    std::vector<Call> only(u32 at) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.at == at) v.push_back(c);
        return v;
    }
    void routine(SH2Fn fn, u32 slot) {
        mark_saved();
        ctx.r[4] = slot;
        run(fn);
        expect_saved();
    }
    size_t count(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
};

} // namespace arcade_3_test
