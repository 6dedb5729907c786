// Set-up shared by the enemy routine tests: the routines of other subsystems
// that they reach by address stood in by small routines that do what those
// routines do (the random generator, the run-time library, the direction of
// a vector) and log what they were given.
#pragma once
#include <bit>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <vector>

#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace enemies_test {

using namespace stv_test;
using namespace p_stv::enemies_a;
using p_stv::kRandomSeed;
namespace entry = p_stv::enemy_entry;

constexpr u32 kSlot = 0x0607B9C0 + 300 * 0xC0; // an enemy part slot
constexpr u32 kShip1 = 0x0607C440, kShip2 = 0x0607C500;

inline u32 slot_address(u32 index) {
    return p_stv::kObjectTable + p_stv::kObjectSlotSize * index;
}

struct Log {
    std::vector<u32> random;   // each number drawn
    std::vector<u32> absolute; // each argument
    std::vector<u32> divisors; // each remainder's divisor
    std::vector<std::pair<u32, u32>> directions;
    u32 direction = 0x10; // the byte angle the stand-in answers
    u32 copies = 0;
};
inline Log g_log;

// The seed whose next random number is `value` (5 x 0xCCCCCCCD = 1 mod 2^32).
inline u32 seed_before(u32 value) {
    return (value - 0x3573) * 0xCCCCCCCDu;
}
inline void random_stand_in(SH2Context& ctx) {
    const u32 v = get32(kRandomSeed) * 5 + 0x3573;
    put32(kRandomSeed, v);
    g_log.random.push_back(v);
    ctx.r[0] = v;
    ctx.r[4] = kRandomSeed;
    rts(ctx);
}
inline void absolute_stand_in(SH2Context& ctx) {
    const u32 v = ctx.r[4];
    g_log.absolute.push_back(v);
    ctx.r[0] = i32(v) < 0 ? 0u - v : v;
    rts(ctx);
}
inline void byte_copy_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    g_log.copies++;
    for (; r[0] != 0; r[0]--)
        st8(r[1]++, ld8(r[2]++));
    rts(ctx);
}
inline void remainder_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    g_log.divisors.push_back(r[0]);
    if (r[0] == 0) {
        put32(p_stv::kRuntimeErrorWord, 0x44E);
        r[0] = 0;
    } else {
        r[0] = r[1] % r[0];
    }
    rts(ctx);
}
inline void direction_stand_in(SH2Context& ctx) {
    g_log.directions.push_back({ctx.r[4], ctx.r[5]});
    ctx.r[0] = exts8(g_log.direction);
    rts(ctx);
}
// The double routines on the SH-2 stack, with IEEE doubles high word first.
inline void put_double(u32 address, double d) {
    const u64 bits = std::bit_cast<u64>(d);
    put32(address, u32(bits >> 32));
    put32(address + 4, u32(bits));
}
inline double get_double(u32 address) {
    return std::bit_cast<double>(u64(get32(address)) << 32 | get32(address + 4));
}
inline void int_to_double_stand_in(SH2Context& ctx) {
    put_double(get32(ctx.r[15]), double(i32(ctx.r[0])));
    ctx.r[15] += 4;
    rts(ctx);
}
inline void double_multiply_stand_in(SH2Context& ctx) {
    const u32 sp = ctx.r[15];
    put_double(get32(sp), get_double(sp + 4) * get_double(sp + 12));
    ctx.r[15] += 20;
    rts(ctx);
}
inline void double_to_int_stand_in(SH2Context& ctx) {
    const double d = std::trunc(get_double(ctx.r[15]));
    ctx.r[0] = d <= -2147483648.0 ? 0x80000000u : u32(i32(d));
    ctx.r[15] += 8;
    rts(ctx);
}

// One call of a recorded callee: its address and argument registers.
struct Call {
    u32 address, r4, r5, r6, r7;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
// Results the recorded callees hand back in turn (0 once used up).
inline std::map<u32, std::deque<u32>> g_results;

template <u32 A> void recorder(SH2Context& ctx) {
    u32* r = ctx.r;
    g_calls.push_back({A, r[4], r[5], r[6], r[7]});
    std::deque<u32>& q = g_results[A];
    r[0] = 0;
    if (!q.empty()) {
        r[0] = q.front();
        q.pop_front();
    }
    rts(ctx);
}

class EnemiesTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_log = {};
        stand_in(entry::kRandom, random_stand_in);
        stand_in(entry::kAbsolute, absolute_stand_in);
        stand_in(entry::kByteCopy, byte_copy_stand_in);
        stand_in(entry::kRemainder, remainder_stand_in);
        stand_in(entry::kVectorDirection, direction_stand_in);
        stand_in(entry::kIntToDouble, int_to_double_stand_in);
        stand_in(entry::kDoubleMultiply, double_multiply_stand_in);
        stand_in(entry::kDoubleToInt, double_to_int_stand_in);
        g_calls.clear();
        g_results.clear();
    }
    // The recorded callee at A for this test.
    template <u32 A> void record() { stand_in(A, recorder<A>); }
    // The addresses of the recorded calls, in order.
    static std::vector<u32> called() {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.address);
        return out;
    }
    // Calls the routine and checks the registers a caller keeps.
    void run_kept(SH2Fn fn) {
        mark_saved();
        run(fn);
        expect_saved();
    }
    static void put_point(u32 address, u32 x, u32 y, u32 z) {
        put32(address, x);
        put32(address + 4, y);
        put32(address + 8, z);
    }
    static void place_player(u32 p, u8 present, u32 x, u32 y, u32 z) {
        put8(p_stv::kPresence + p, present);
        put_point(p_stv::kPlayerPositions + 12 * p, x, y, z);
    }
};

} // namespace enemies_test
