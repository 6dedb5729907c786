// Set-up shared by the enemy helpers' tests: stand-ins at the run-time and
// random-number routines the helpers reach (doing what those routines do and
// recording their calls), and a call that checks the return and r8-r14.
#pragma once
#include <cmath>
#include <vector>

#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {

using namespace p_stv::enemies_a;

constexpr u32 kSeed = 0x06078834;
constexpr u32 kErrorWord = 0x060D0924;
constexpr u32 kHelperSlot = p_stv::kObjectTable + 30 * p_stv::kObjectSlotSize;

struct HelperCall {
    u32 address, r4, r5, r6, r0, r1;
};
inline std::vector<HelperCall> g_helper_calls;

namespace helper_stand_ins {
inline void log(u32 a, const SH2Context& c) {
    g_helper_calls.push_back({a, c.r[4], c.r[5], c.r[6], c.r[0], c.r[1]});
}
inline void random(SH2Context& c) {
    log(kRandom, c);
    const u32 v = get32(kSeed) * 5 + 0x3573;
    put32(kSeed, v);
    c.r[0] = v;
    c.r[4] = kSeed;
    rts(c);
}
inline void remainder(SH2Context& c) {
    log(kUnsignedRemainder, c);
    if (c.r[0] == 0) {
        put32(kErrorWord, 0x44E);
    } else {
        c.r[0] = c.r[1] % c.r[0];
    }
    rts(c);
}
inline void absolute(SH2Context& c) {
    log(kAbsoluteValue, c);
    c.r[0] = i32(c.r[4]) > 0 ? c.r[4] : 0 - c.r[4];
    c.t = i32(c.r[4]) > 0;
    rts(c);
}
// The C run time's doubles, kept in emulated memory high word first (the
// hit routines' fixture reads and writes them).
using stand_ins::get_double;
using stand_ins::put_double;
template <u32 A, bool Signed> inline void to_double(SH2Context& c) {
    log(A, c);
    put_double(get32(c.r[15]), Signed ? double(i32(c.r[0])) : double(c.r[0]));
    c.r[15] += 4;
    rts(c);
}
inline void product(SH2Context& c) {
    log(kDoubleProduct, c);
    put_double(get32(c.r[15]), get_double(c.r[15] + 4) * get_double(c.r[15] + 12));
    c.r[15] += 20;
    rts(c);
}
inline void to_integer(SH2Context& c) {
    log(kDoubleToInteger, c);
    const double d = get_double(c.r[15]);
    const double m = std::fmod(d < 0 ? -d : d, 4294967296.0);
    c.r[0] = d < 0 ? 0 - u32(m) : u32(m);
    c.r[15] += 8;
    rts(c);
}
} // namespace helper_stand_ins

class HelperTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_helper_calls.clear();
        stand_in(kRandom, helper_stand_ins::random);
        stand_in(kUnsignedRemainder, helper_stand_ins::remainder);
        stand_in(kAbsoluteValue, helper_stand_ins::absolute);
        stand_in(kIntToDouble, helper_stand_ins::to_double<kIntToDouble, true>);
        stand_in(kUintToDouble, helper_stand_ins::to_double<kUintToDouble, false>);
        stand_in(kDoubleProduct, helper_stand_ins::product);
        stand_in(kDoubleToInteger, helper_stand_ins::to_integer);
    }
    static int count(u32 address) {
        int n = 0;
        for (const HelperCall& c : g_helper_calls)
            n += c.address == address;
        return n;
    }
    // r4-r7 as a caller at kReturn would pass them; checks the return, the
    // stack and r8-r14.
    u32 call(SH2Fn f, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.r[15] = kStack;
        mark_saved();
        ctx.pr = kReturn;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        return ctx.r[0];
    }
};

} // namespace stv_test
