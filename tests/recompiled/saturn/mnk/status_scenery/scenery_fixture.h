// Set-up for the background routine tests: entries and object slots in work
// RAM, stand-ins that record their calls in order, and stand-ins for the
// run-time double routines that keep their stack contract.
#pragma once
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace scenery_test {
using namespace mnk_test;
using namespace p_mnk;

// One call a stand-in took: where, its argument registers and the top stack longs.
struct Call {
    u32 address;
    u32 r4, r5, r6, r7;
    u32 sp;
    u32 stack[2];
};

inline std::vector<Call> g_calls;
inline std::map<u32, std::function<void(SH2Context&)>> g_behaviour;

// The address is a template argument because a plain function has no other way to know which
// routine it replaces. The call is logged before the behaviour runs, so the log shows registers
// and stack as the caller left them.
template <u32 A> void recording(SH2Context& ctx) {
    Call c{A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.r[15], {}};
    for (u32 k = 0; k < 2; k++)
        c.stack[k] = get32(ctx.r[15] + 4 * k);
    g_calls.push_back(c);
    auto it = g_behaviour.find(A);
    if (it != g_behaviour.end() && it->second) it->second(ctx);
    rts(ctx);
}

inline u64 get64(u32 a) {
    // High long at the lower address, the big-endian order of the SH-2.
    return u64(get32(a)) << 32 | get32(a + 4);
}
inline void put64(u32 a, u64 v) {
    put32(a, u32(v >> 32));
    put32(a + 4, u32(v));
}
inline double as_double(u64 v) {
    double d;
    std::memcpy(&d, &v, 8);
    return d;
}
inline u64 bits(double d) {
    u64 v;
    std::memcpy(&v, &d, 8);
    return v;
}

// The run-time double routines, each removing what its contract says.
inline void signed_to_double(SH2Context& ctx) {
    // The top of the stack holds the address for the result; popping it is part of the routine's
    // contract.
    const u32 at = pop(ctx);
    put64(at, bits(double(i32(ctx.r[0]))));
}
inline void unsigned_to_double(SH2Context& ctx) {
    const u32 at = pop(ctx);
    put64(at, bits(double(ctx.r[0])));
}
inline void double_multiply(SH2Context& ctx) {
    // Below the result address lie the second factor and then the first. The routine removes all
    // 20 bytes itself.
    const u32 at = pop(ctx);
    const double b = as_double(get64(ctx.r[15]));
    const double a = as_double(get64(ctx.r[15] + 8));
    ctx.r[15] += 16;
    put64(at, bits(a * b));
}
inline void double_to_integer(SH2Context& ctx) {
    const double d = as_double(get64(ctx.r[15]));
    ctx.r[15] += 8;
    // The result is cut to 32 bits without overflowing the cast: fmod brings the value into range
    // first. For example, 4294967297.0 gives 1 and -2.5 gives 0xFFFFFFFE.
    ctx.r[0] = std::fabs(d) < 1.0 ? 0u : u32(u64(i64(std::trunc(std::fmod(d, 4294967296.0)))));
}

// The run-time integer division routines: dividend r1, divisor r0.
inline void divide(SH2Context& ctx) {
    const i32 a = i32(ctx.r[1]), b = i32(ctx.r[0]);
    // A divisor of -1 is negated in unsigned arithmetic, because 0x80000000 / -1 overflows in C++;
    // here it stays 0x80000000. Division by zero gives 0.
    ctx.r[0] = b == 0 ? 0u : (b == -1 ? u32(0) - u32(a) : u32(a / b));
}
inline void remainder32(SH2Context& ctx) {
    const i32 a = i32(ctx.r[1]), b = i32(ctx.r[0]);
    ctx.r[0] = b == 0 || b == -1 ? 0u : u32(a % b);
}
inline void remainder16(SH2Context& ctx) {
    // Only the low halves count. Widened to 32 bits, -32768 % -1 cannot overflow, so -1 needs no
    // case of its own.
    const i32 a = i16(ctx.r[1]), b = i16(ctx.r[0]);
    ctx.r[0] = b == 0 ? 0u : u32(a % b);
}

// The 16.16 library routines: product bits 16-47, quotient (a << 16) / b.
inline void fixed_multiply(SH2Context& ctx) {
    // 1.5 * 2.0 is 0x18000 * 0x20000 = 0x300000000, and shifted right by 16 that is 0x30000.
    ctx.r[0] = u32(u64(i64(i32(ctx.r[4])) * i64(i32(ctx.r[5]))) >> 16);
}
inline void fixed_divide(SH2Context& ctx) {
    const i64 a = i64(i32(ctx.r[4])) * 65536, b = i32(ctx.r[5]);
    // Picks the limit for a zero divisor or an overflowing quotient. Zero counts as positive, so 0
    // / 0 gives 0x7FFFFFFF.
    const bool same = (i32(ctx.r[4]) < 0) == (b < 0);
    if (b == 0) {
        ctx.r[0] = same ? 0x7FFFFFFFu : 0x80000000u;
        return;
    }
    const i64 q = a / b;
    ctx.r[0] = q > INT32_MAX || q < INT32_MIN ? (same ? 0x7FFFFFFFu : 0x80000000u) : u32(q);
}

class SceneryTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        g_behaviour.clear();
    }
    void TearDown() override {
        g_behaviour.clear();
        MnkTest::TearDown();
    }
    template <u32 A> void stub(std::function<void(SH2Context&)> f = {}) {
        g_behaviour[A] = std::move(f);
        stand_in(A, recording<A>);
    }
    void doubles() {
        stub<0x060571A4>(signed_to_double);
        stub<0x0605740C>(unsigned_to_double);
        stub<0x0605729C>(double_multiply);
        stub<0x06057118>(double_to_integer);
    }
    void fixed_point() {
        stub<0x0605B2CC>(fixed_multiply);
        stub<0x0605B2E0>(fixed_divide);
    }
    void divisions() {
        stub<0x06056594>(divide);
        stub<0x060566F0>(remainder32);
        stub<0x06056870>(remainder16);
    }
    // Calls fn with callee-saved registers marked; checks the return and the stack.
    void run(SH2Fn fn) {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        // The routine's final rts has to bring pc here, which the check below uses to see that it
        // returned properly.
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i) << "r" << i;
    }
    std::vector<u32> called() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.address);
        return v;
    }
    static u32 slot(u32 n) { return kObjectTable + n * kObjectSlotSize; }
    static u32 at(u32 index, u32 field) { return linked_entry(index) + field; }
    // Sets nothing but flags and id; flags of 0 give a closed entry that can still be found by id.
    void open_entry(u32 index, u16 flags, u16 id) {
        put16(at(index, entry::kFlags), flags);
        // A tick is worth 15 units; the units not yet turned into a tick are added so that none
        // are lost.
        put16(at(index, entry::kId), id);
    }
    // Middle-tier units charged (combat on the master).
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

} // namespace scenery_test
