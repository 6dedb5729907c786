// Set-up shared by the tests of the stage's structure objects: the record
// set-up of the overlay stood in for, the random generator answering a
// queue, and stand-ins that also keep the long on top of the SH-2 stack.
#pragma once
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace arcade_6_test {

constexpr u32 kPrepare = 0x060E1ABA;
constexpr u32 kRank = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyed = 0x060CC268;

inline std::map<u32, std::vector<u32>> g_stack_longs;

// Records the call and the stack long a caller pushed for it.
template <u32 A> void pushed_long(SH2Context& ctx) {
    g_stack_longs[A].push_back(get32(ctx.r[15]));
    recorder<A>(ctx);
}

// The main program's unsigned remainder, recorded with the dividend as r4
// and the divisor as r5.
constexpr u32 kRemainder = 0x060532BC;
inline void remainder_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRemainder, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = ctx.r[0] == 0 ? 0 : ctx.r[1] % ctx.r[0];
    rts(ctx);
}

// The main program's rank interpolation at rank 0: r0 = a.
constexpr u32 kRankInterpolation = 0x06027BEC;
inline void rank_at_zero(SH2Context& ctx) {
    g_calls.push_back({kRankInterpolation, ctx.r[4], ctx.r[5], 0, 0});
    ctx.r[0] = ctx.r[4];
    rts(ctx);
}

class StructureTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        g_stack_longs.clear();
        record<kPrepare>();
        stand_in(kRemainder, remainder_stand_in);
    }
    template <u32... A> void record_with_stack_long() { (stand_in(A, pushed_long<A>), ...); }
    std::vector<Call> calls_to(u32 at) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.at == at) v.push_back(c);
        return v;
    }
};

} // namespace arcade_6_test
