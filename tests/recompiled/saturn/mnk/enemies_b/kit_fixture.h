// Shared set-up for the tests of the enemy kit: the library stand-ins of the
// enemy tests, the vector direction stood in for by a recorder that answers
// what the test sets, free slot ranges and calls that pass longs on the
// caller's stack.
#pragma once
#include <initializer_list>

#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace kit_test {
using namespace handler_test;

constexpr u32 kDirection = enemy_callee::kVectorDirection;
constexpr u32 kHandlerA = 0x06045000;
constexpr u32 kHandlerB = 0x06045100;
constexpr u32 kHandlerC = 0x06045200;
constexpr u32 kList = 0x06033000;
constexpr u32 kParentSlot = slot_at(200);

// The run-time library's signed remainder: r1 % r0 with the dividend's sign.
inline void signed_remainder(SH2Context& c) {
    calls()[shot_callee::kSignedRemainder]++;
    if (c.r[0] == 0) {
        put32(kRuntimeError, 0x44E);
        c.r[0] = 0;
    } else {
        c.r[0] = u32(i32(c.r[1]) % i32(c.r[0]));
    }
    rts(c);
}

class KitTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        log().clear();
        answers().clear();
        stand_in(kDirection, recorder<kDirection>);
        stand_in(shot_callee::kSignedRemainder, signed_remainder);
    }
    // A call with r4-r7 and longs on the caller's stack (the first lowest):
    // the routine must come back to the caller with the stack as it was.
    u32 call_stacked(SH2Fn f, std::initializer_list<u32> regs, std::initializer_list<u32> stacked) {
        int n = 4;
        for (u32 v : regs)
            ctx.r[n++] = v;
        const u32 sp = kStack - 4 * u32(stacked.size());
        u32 at = sp;
        for (u32 v : stacked) {
            put32(at, v);
            at += 4;
        }
        ctx.r[15] = sp;
        ctx.pr = kReturn;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        return ctx.r[0];
    }
    // Slots first .. first + n - 1 freed, or all taken.
    static void clear_slots(u32 first, u32 n) {
        std::memset(g_wram_h + (slot_at(first) & 0xFFFFF), 0, n * kObjectSlotSize);
    }
    static void fill_slots(u32 first, u32 n) {
        for (u32 s = first; s < first + n; s++)
            put_bytes(slot_at(s), {1});
    }
    // A spawn-list entry: the handler long and then its words.
    static u32 put_entry(u32 at, u32 handler, std::initializer_list<u16> words) {
        put32(at, handler);
        put_words(at + 4, words);
        return at + 4 + 2 * u32(words.size());
    }
    int direction_calls() const {
        int n = 0;
        for (const Call& c : log())
            n += c.at == kDirection;
        return n;
    }
};

} // namespace kit_test
