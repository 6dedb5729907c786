// Shared set-up for the large-enemy handler tests: every callee stood in by
// a routine that records its arguments in call order and returns a queued
// result (0 when none is queued); the library routines whose results the
// handlers compute with behave as the game's do.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace large_enemies_test {
using namespace mnk_test;
using namespace p_mnk;

// One recorded call: the routine's address, the four register arguments and the long at the stack
// pointer, where a fifth argument lies. The stack long is read on each recorded call, so it means
// something only when the caller passed an argument there.
struct Call {
    u32 at, r4, r5, r6, r7, stack;
};
inline std::vector<Call>& calls() {
    static std::vector<Call> v;
    return v;
}
inline std::map<u32, std::deque<u32>>& results() {
    static std::map<u32, std::deque<u32>> m;
    return m;
}
inline void record(SH2Context& c, u32 at) {
    calls().push_back({at, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
}
// Results come out in the order they were queued, and looking up an address that has none creates
// an empty queue.
inline u32 next_result(u32 at) {
    auto& q = results()[at];
    if (q.empty()) return 0;
    const u32 v = q.front();
    q.pop_front();
    return v;
}
template <u32 A> void recorder(SH2Context& c) {
    record(c, A);
    c.r[0] = next_result(A);
    rts(c);
}

// The library routines, as the game's behave.
inline void toward_word(SH2Context& c) {
    record(c, large_callee::kTowardWord);
    // The difference is cut to a signed 16-bit value so the turn takes the short way round: from
    // 0xF000 to 0x1000 it is +0x2000, not -0xE000. The stepped result itself is not cut back to 16
    // bits.
    const i32 d = i16(c.r[5] - c.r[4]);
    const i32 step = i32(i16(c.r[6]));
    if (d == 0)
        c.r[0] = c.r[4];
    else if (std::abs(d) <= step)
        c.r[0] = c.r[5];
    else
        c.r[0] = d > 0 ? c.r[4] + u32(step) : c.r[4] - u32(step);
    rts(c);
}
// Moves the long at r4 towards r5 and reports how: -1 when already there, 1 when snapped onto the
// target, 0 after a full step. A distance equal to the step is a full step, so 90 towards 100 by
// 10 stores 100 and returns 0, and the next call returns -1.
inline void step_long(SH2Context& c) {
    record(c, large_callee::kStepLong);
    const i32 v = i32(get32(c.r[4])), target = i32(c.r[5]), step = i32(c.r[6]);
    if (v == target) {
        c.r[0] = 0xFFFFFFFF;
    } else if (std::abs(i64(target) - v) < step) {
        put32(c.r[4], u32(target));
        c.r[0] = 1;
    } else {
        put32(c.r[4], u32(v + (target > v ? step : -step)));
        c.r[0] = 0;
    }
    rts(c);
}
// The divisor is in r0 and the dividend in r1. A zero divisor gives 0 here, which keeps the host
// from dividing by zero.
inline void divide(SH2Context& c) {
    record(c, large_callee::kDivide);
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) / i32(c.r[0]));
    rts(c);
}
// The operands are placed as for divide, and the remainder takes the sign of the dividend: -7 by 3
// gives -1.
inline void signed_remainder(SH2Context& c) {
    record(c, large_callee::kSignedRemainder);
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}
inline void to_fixed(SH2Context& c) {
    record(c, large_callee::kToFixed);
    c.r[0] = c.r[4] << 16;
    rts(c);
}
// Adds r5 to the phase word at r4, wraps it at r6 * 256 and returns the high byte. With r6 = 16,
// 0x0FB8 + 86 is 0x100E, which is stored as 14 and returns 0. The low byte of r6 must not be 0, or
// the remainder has no defined result.
inline void phase_word(SH2Context& c) {
    record(c, large_callee::kPhaseWord);
    u32 w = (get16(c.r[4]) + c.r[5]) & 0xFFFF;
    const u32 limit = (c.r[6] << 8) & 0xFFFF;
    if (w >= limit) w %= limit;
    put16(c.r[4], w);
    c.r[0] = w >> 8;
    rts(c);
}
// Clamps r4 to the range -r5 to r5, which needs r5 to be zero or more.
inline void limit(SH2Context& c) {
    record(c, 0x0602AE54);
    const i32 v = i32(c.r[4]), m = i32(c.r[5]);
    c.r[0] = u32(v > m ? m : v < -m ? -m : v);
    rts(c);
}
// Copies r0 bytes from r2 to r1 in whole longs. It leaves no record, so table copies do not show
// up in calls() or order().
inline void block_copy(SH2Context& c) {
    for (u32 k = 0; k < c.r[0]; k += 4)
        put32(c.r[1] + k, get32(c.r[2] + k));
    rts(c);
}
// Compares two points of three longs and snaps each axis of the first that lies strictly nearer
// than r6. The result has one bit per axis, four bits apart, so all three together give 0x111.
inline void near_axes(SH2Context& c) {
    record(c, large_callee::kNearAxes);
    u32 bits = 0;
    for (u32 axis = 0; axis < 3; axis++) {
        const i64 d = i64(i32(get32(c.r[4] + 4 * axis))) - i32(get32(c.r[5] + 4 * axis));
        if (std::abs(d) < i64(i32(c.r[6]))) {
            put32(c.r[4] + 4 * axis, get32(c.r[5] + 4 * axis));
            bits |= 1u << (4 * axis);
        }
    }
    c.r[0] = bits;
    rts(c);
}

constexpr u32 kSlot = kObjectTable + 210 * kObjectSlotSize;
constexpr u32 kFrameEntry = 0x06051000;
constexpr u32 kRecordAddress = 0x060BF44C;

class LargeEnemyTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        calls().clear();
        results().clear();
        // The lookup uses at(), which throws for an address missing from recorders(), so an
        // address added to these lists needs a LARGE_RECORDER line as well.
        for (u32 a : {large_callee::kClearGroups, large_callee::kMarkRecord, large_callee::kPlaceInView,
                      large_callee::kSidePart, large_callee::kFirePermission, large_callee::kHeadingVelocity,
                      large_callee::kShotPattern, large_callee::kAimedHeading, large_callee::kCarryOnParent,
                      large_callee::kPlaceAhead, large_callee::kPlaceFlat, large_callee::kOffScreen,
                      large_callee::kRecordOffScreen, large_callee::kLinkedChildren,
                      large_callee::kAimHeading, large_callee::kRandom})
            stand_in(a, recorders().at(a));
        for (u32 a : {0x06034380u, 0x060344D4u, 0x0600C1F4u, 0x06017716u, 0x0601788Au, 0x06027A2Eu,
                      0x0602A246u, 0x060214E0u, 0x06007EC8u, 0x060324A4u, 0x0602AA2Au, 0x0600E6E6u,
                      0x0600E454u, 0x0602AFB6u, 0x060355B8u})
            stand_in(a, recorders().at(a));
        stand_in(large_callee::kTowardWord, toward_word);
        stand_in(large_callee::kStepLong, step_long);
        stand_in(large_callee::kDivide, divide);
        stand_in(large_callee::kSignedRemainder, signed_remainder);
        stand_in(large_callee::kToFixed, to_fixed);
        stand_in(large_callee::kPhaseWord, phase_word);
        stand_in(large_callee::kBlockCopy, block_copy);
        stand_in(large_callee::kNearAxes, near_axes);
        stand_in(0x0602AE54, limit);
        put32(kShadowPlane1, kFrameEntry);
    }
    // A template argument must be a compile-time constant, so the macro pairs each address with
    // its own instance of recorder, and the lists in SetUp can then look one up at run time.
    static std::map<u32, SH2Fn>& recorders() {
        static std::map<u32, SH2Fn> m = {
#define LARGE_RECORDER(a) {a, recorder<a>}
            LARGE_RECORDER(0x0604432E), LARGE_RECORDER(0x06044370), LARGE_RECORDER(0x060444D4),
            LARGE_RECORDER(0x060458F0), LARGE_RECORDER(0x06045E40), LARGE_RECORDER(0x06045F14),
            LARGE_RECORDER(0x060464A8), LARGE_RECORDER(0x0604751E), LARGE_RECORDER(0x0604831E),
            LARGE_RECORDER(0x0604E7D4), LARGE_RECORDER(0x0604E930), LARGE_RECORDER(0x0604ED24),
            LARGE_RECORDER(0x0604ED9E), LARGE_RECORDER(0x0603242C), LARGE_RECORDER(0x06031B90),
            LARGE_RECORDER(0x0605B91E), LARGE_RECORDER(0x06034380), LARGE_RECORDER(0x060344D4),
            LARGE_RECORDER(0x0600C1F4), LARGE_RECORDER(0x06017716), LARGE_RECORDER(0x0601788A),
            LARGE_RECORDER(0x06027A2E), LARGE_RECORDER(0x0602A246), LARGE_RECORDER(0x060214E0),
            LARGE_RECORDER(0x06007EC8), LARGE_RECORDER(0x060324A4), LARGE_RECORDER(0x0602AA2A),
            LARGE_RECORDER(0x0600E6E6), LARGE_RECORDER(0x0600E454), LARGE_RECORDER(0x0602AFB6),
            LARGE_RECORDER(0x060355B8), LARGE_RECORDER(0x0603C78C),
#undef LARGE_RECORDER
        };
        return m;
    }
    // Values are added behind those still waiting. A test that loops over cases has to clear
    // results() if a case may leave some unused.
    static void queue(u32 at, std::initializer_list<u32> values) {
        for (u32 v : values)
            results()[at].push_back(v);
    }
    static std::vector<Call> calls_to(u32 at) {
        std::vector<Call> out;
        for (const Call& c : calls())
            if (c.at == at) out.push_back(c);
        return out;
    }
    static size_t count(u32 at) {
        return calls_to(at).size();
    }
    // The addresses called, in order, leaving out the ones named.
    static std::vector<u32> order(std::initializer_list<u32> skip = {}) {
        std::vector<u32> out;
        for (const Call& c : calls())
            if (std::find(skip.begin(), skip.end(), c.at) == skip.end()) out.push_back(c.at);
        return out;
    }
    // Runs the routine as a call from kReturn: the return, the stack and
    // r8-r14 checked.
    void run(SH2Fn f, u32 slot = kSlot) {
        // Each register gets its own value, so a handler that restores two of them in swapped
        // places is caught as well as one that loses a value.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA0000000u + u32(i);
        const u32 sp = ctx.r[15];
        ctx.pr = kReturn;
        ctx.r[4] = slot;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA0000000u + u32(i)) << "r" << i;
    }
    // These four helpers address kSlot whatever slot was passed to run().
    static u32 w(u32 field) {
        return get16(kSlot + field);
    }
    static u32 l(u32 field) {
        return get32(kSlot + field);
    }
    static void set_w(u32 field, u32 v) {
        put16(kSlot + field, v);
    }
    static void set_l(u32 field, u32 v) {
        put32(kSlot + field, v);
    }
};

} // namespace large_enemies_test
