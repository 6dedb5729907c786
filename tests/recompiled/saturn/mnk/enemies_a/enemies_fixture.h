// Shared set-up for the tests of the short-lived enemy parts and effects: the
// object helpers' library stand-ins plus the unsigned remainder, and calls
// that check the return and the stack.
#pragma once
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace enemies_test {
using namespace helpers_test;
using namespace p_mnk;

constexpr u32 kRandomSeed = 0x0607AD6C;
constexpr u32 kRuntimeError = 0x060D84C4;

constexpr u32 slot_at(u32 index) {
    return kObjectTable + index * kObjectSlotSize;
}
// The game's generator, for the expected values.
inline u32 next_random(u32 seed) {
    return seed * 5 + 0x3573;
}

namespace enemy_stand_ins {
inline void remainder(SH2Context& c) {
    calls()[enemy_callee::kRemainder]++;
    if (c.r[0] == 0) {
        put32(kRuntimeError, 0x44E);
        c.r[0] = 0;
    } else {
        c.r[0] = c.r[1] % c.r[0];
    }
    c.r[1] = 0;
    rts(c);
}
} // namespace enemy_stand_ins

class EnemyTest : public HelperTest {
  protected:
    void SetUp() override {
        HelperTest::SetUp();
        stand_in(enemy_callee::kRemainder, enemy_stand_ins::remainder);
    }
    // Calls with a fifth argument pushed on the caller's stack.
    u32 call5(SH2Fn f, u32 r4, u32 r5, u32 r6, u32 r7, u32 fifth) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.pr = kReturn;
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, fifth);
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        return ctx.r[0];
    }
    // r8-r14 set to marks before a call and checked after it.
    void mark_saved() {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
    }
    void expect_saved() {
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
    }
};

} // namespace enemies_test
