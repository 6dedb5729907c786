// Set-up for the enemy kit's tests: the library routines the kit reaches by
// address stood in by small routines that do what the game's do (or answer
// what the test asks) and log each call, and helpers for slots and lists.
#pragma once
#include <deque>
#include <vector>

#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace enemies_test {

using namespace p_stv;
using namespace p_stv::enemies_bc;
using stv_test::get16;
using stv_test::get32;
using stv_test::get8;
using stv_test::put16;
using stv_test::put32;
using stv_test::put8;
using stv_test::put_words;

// One call a stand-in saw: its address and r4-r6.
struct Call {
    u32 target, r4, r5, r6;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
inline std::deque<u32> g_answers; // results of the answering stand-ins, in turn
inline u32 g_answer_default = 0;

inline void log_call(u32 target, const SH2Context& ctx) {
    g_calls.push_back({target, ctx.r[4], ctx.r[5], ctx.r[6]});
}
inline u32 next_answer() {
    if (g_answers.empty()) return g_answer_default;
    const u32 v = g_answers.front();
    g_answers.pop_front();
    return v;
}

// The integer-to-16.16 shift, the 16.16 product and the divider as the game's.
inline void to_fixed_stand_in(SH2Context& ctx) {
    log_call(enemies_entry::kToFixed, ctx);
    ctx.r[0] = ctx.r[4] << 16;
    rts(ctx);
}
inline void multiply_stand_in(SH2Context& ctx) {
    log_call(enemies_entry::kMultiply, ctx);
    ctx.r[0] = u32(u64(i64(i32(ctx.r[4])) * i32(ctx.r[5])) >> 16);
    rts(ctx);
}
inline void divide_stand_in(SH2Context& ctx) {
    g_calls.push_back({enemies_entry::kDivide, ctx.r[1], ctx.r[0], 0});
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
inline void absolute_stand_in(SH2Context& ctx) {
    log_call(enemies_entry::kAbsolute, ctx);
    ctx.r[0] = i32(ctx.r[4]) > 0 ? ctx.r[4] : 0u - ctx.r[4];
    rts(ctx);
}
// The run-time remainder as the game's: a zero divisor sets the error word.
inline void remainder_stand_in(SH2Context& ctx) {
    g_calls.push_back({enemies_entry::kRemainder, ctx.r[1], ctx.r[0], 0});
    if (ctx.r[0] == 0) {
        st32(p_stv::kRuntimeErrorWord, 0x44E);
    } else {
        ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    }
    rts(ctx);
}

// Routines whose answer the test chooses (random numbers, the web-lock
// search, the square root, the direction of a vector, the aim, the script step).
template <u32 Target> void answering(SH2Context& ctx) {
    log_call(Target, ctx);
    ctx.r[0] = next_answer();
    rts(ctx);
}
// Routines whose effect the tests check only by their call.
template <u32 Target> void logging(SH2Context& ctx) {
    log_call(Target, ctx);
    rts(ctx);
}

inline u32 slot(u32 n) {
    return kObjectTable + kObjectSlotSize * n;
}

// Where the spawner tests keep their lists, the handlers of the entries
// (one more for each entry) and what the slots held before a spawn.
constexpr u32 kList = 0x060F0000;
constexpr u32 kHandler = 0x06031000;
constexpr u32 kOld = 0x5A5A5A5A;

class EnemiesTest : public stv_test::StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        g_calls.clear();
        g_answers.clear();
        g_answer_default = 0;
        stand_in(enemies_entry::kToFixed, to_fixed_stand_in);
        stand_in(enemies_entry::kMultiply, multiply_stand_in);
        stand_in(enemies_entry::kDivide, divide_stand_in);
        stand_in(enemies_entry::kAbsolute, absolute_stand_in);
    }
    // Calls of one target, in order.
    std::vector<Call> calls_of(u32 target) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.target == target) out.push_back(c);
        return out;
    }
    // Slots first..first + n - 1 taken, except those listed.
    void occupy(u32 first, u32 n, std::initializer_list<u32> free = {}) {
        for (u32 i = first; i < first + n; i++)
            put8(slot(i), 1);
        for (u32 i : free)
            put8(slot(i), 0);
    }
    // Entries of words after the handler long; a 0 long ends the list.
    void list(u32 size, std::initializer_list<std::initializer_list<u16>> entries) {
        u32 at = kList;
        u32 n = 0;
        for (auto words : entries) {
            put32(at, kHandler + n++);
            put_words(at + 4, words);
            at += size;
        }
        put32(at, 0);
    }
    // Slots first..last hold kOld past their header.
    void fill_old(u32 first, u32 last) {
        for (u32 n = first; n <= last; n++)
            for (u32 a = 4; a < kObjectSlotSize; a += 4)
                put32(slot(n) + a, kOld);
    }
    // A call with r4-r7 as given and longs pushed in order before it; r8-r14,
    // r15 and MACL must come back, and the pushed longs are removed after.
    void call_pushed(SH2Fn fn, u32 r4, u32 r5, u32 r6, u32 r7, std::initializer_list<u32> pushed) {
        for (u32 v : pushed)
            push(ctx, v);
        const u32 sp = ctx.r[15];
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.macl = 0x0BADF00D;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
        ctx.pr = stv_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, stv_test::kReturn);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(ctx.macl, 0x0BADF00Du);
        ctx.r[15] += 4 * u32(pushed.size());
    }
    // Every slot outside [first, first + n) taken, so spawns land only there.
    void only_free(u32 first, u32 n) {
        for (u32 i = 0; i < kObjectSlots; i++)
            put8(slot(i), i >= first && i < first + n ? 0 : 1);
    }
};

} // namespace enemies_test
