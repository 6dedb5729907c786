// Shared set-up for the weapon routines' tests: the run time's arithmetic
// and the object library's helpers stood in at their addresses by small
// routines that do what the game's do (doubles through the host), and a log
// of the calls that the routines make through the stand-ins.
#pragma once
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stv_test {

using namespace p_stv;
using namespace p_stv::weapons;

struct Call {
    u32 address, r4, r5, r6, r7;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
// What a logging stand-in answers in r0, by address.
inline std::map<u32, u32> g_answers;

template <u32 Address> void logged(SH2Context& ctx) {
    g_calls.push_back({Address, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = g_answers.count(Address) ? g_answers[Address] : 0;
    rts(ctx);
}

inline double load_double(u32 at) {
    // The emulated memory is big-endian, so the high long of the double comes first.
    const u64 bits = u64(get32(at)) << 32 | get32(at + 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
inline void store_double(u32 at, double d) {
    u64 bits;
    std::memcpy(&bits, &d, 8);
    put32(at, u32(bits >> 32));
    put32(at + 4, u32(bits));
}
inline void int_to_double(SH2Context& ctx) {
    // The caller pushes the destination address and this pop removes it; the integer itself comes
    // in r0.
    const u32 at = pop(ctx);
    store_double(at, double(i32(ctx.r[0])));
    rts(ctx);
}
inline void double_multiply(SH2Context& ctx) {
    // The stack holds the result address, then two doubles at + 4 and + 12. These 4 + 8 + 8 = 20
    // bytes are removed here, not by the caller.
    const u32 at = get32(ctx.r[15]);
    store_double(at, load_double(ctx.r[15] + 4) * load_double(ctx.r[15] + 12));
    ctx.r[15] += 20;
    rts(ctx);
}
inline void double_to_int(SH2Context& ctx) {
    // Rounds toward zero, so -2.7 becomes -2.
    ctx.r[0] = u32(i32(std::trunc(load_double(ctx.r[15]))));
    ctx.r[15] += 8;
    rts(ctx);
}
inline void signed_divide(SH2Context& ctx) {
    // The dividend is in r1 and the divisor in r0, which also takes the result.
    const i32 a = i32(ctx.r[1]), b = i32(ctx.r[0]);
    if (b == 0) {
        put32(p_stv::kRuntimeErrorWord, 0x44E);
        ctx.r[0] = 0;
    } else {
        // Dividing in 64 bits keeps 0x80000000 / -1 from overflowing on the host.
        ctx.r[0] = u32(i32(i64(a) / b));
    }
    rts(ctx);
}
inline void signed_remainder(SH2Context& ctx) {
    const i32 a = i32(ctx.r[1]), b = i32(ctx.r[0]);
    ctx.r[0] = b == 0 ? 0 : u32(i32(i64(a) % b));
    rts(ctx);
}
inline void absolute(SH2Context& ctx) {
    ctx.r[0] = i32(ctx.r[4]) < 0 ? 0u - ctx.r[4] : ctx.r[4];
    rts(ctx);
}
inline void byte_copy(SH2Context& ctx) {
    // r0 is the byte count, r1 the destination and r2 the source. Afterwards r1 points past the
    // copy, r0 is 0 and r2 is unchanged.
    for (u32 k = 0; k < ctx.r[0]; k++)
        put8(ctx.r[1] + k, get8(ctx.r[2] + k));
    ctx.r[1] += ctx.r[0];
    ctx.r[0] = 0;
    rts(ctx);
}
inline void fixed_multiply(SH2Context& ctx) {
    // The 64-bit product of two 16.16 values has 32 fraction bits, so 16 are dropped: 0x8000 x
    // 0x8000, half times half, gives 0x4000.
    ctx.r[0] = u32((i64(i32(ctx.r[4])) * i32(ctx.r[5])) >> 16);
    rts(ctx);
}
inline void fixed_divide(SH2Context& ctx) {
    // A zero divisor gives 0 here and leaves the error word alone, unlike signed_divide.
    ctx.r[0] = ctx.r[5] == 0 ? 0 : u32(i32((i64(i32(ctx.r[4])) * 65536) / i32(ctx.r[5])));
    rts(ctx);
}
inline void to_fixed(SH2Context& ctx) {
    ctx.r[0] = ctx.r[4] << 16;
    rts(ctx);
}
// The cosine of 16.16 degrees in 16.16, from the host.
inline void cosine(SH2Context& ctx) {
    const double degrees = double(i32(ctx.r[4])) / 65536.0;
    ctx.r[0] = u32(i32(std::lround(std::cos(degrees * M_PI / 180.0) * 65536.0)));
    rts(ctx);
}

class WeaponsTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        g_calls.clear();
        g_answers.clear();
        // The flags are global and change which entries and capacities the routines use, so they
        // are cleared before a test and again after it.
        roster::fourth[0] = roster::fourth[1] = false;
        stand_in(kIntToDouble, int_to_double);
        stand_in(kDoubleMultiply, double_multiply);
        stand_in(kDoubleToInt, double_to_int);
        stand_in(kSignedDivide, signed_divide);
        stand_in(kSignedRemainder, signed_remainder);
        stand_in(kAbsolute, absolute);
        stand_in(kByteCopy, byte_copy);
        stand_in(kFixedMultiply, fixed_multiply);
        stand_in(kFixedDivide, fixed_divide);
        stand_in(kToFixed, to_fixed);
        stand_in(kCosine, cosine);
    }
    void TearDown() override {
        roster::fourth[0] = roster::fourth[1] = false;
        StvTest::TearDown();
    }
    static u32 enemy(u32 i) {
        return kEnemySlots + kObjectSlotSize * i;
    }
    static void put_point(u32 at, u32 x, u32 y, u32 z) {
        put32(at, x);
        put32(at + 4, y);
        put32(at + 8, z);
    }
    // An enemy that the scans may lock: kind, phase and the lockable bit.
    static void make_lockable(u32 s, u8 kind = 7) {
        put8(s + object::kKind, kind);
        put8(s + object::kPhase, 1);
        put8(s + slot::kFlags, slot::kLockable);
    }
    // Gives the entry's place in work RAM without regard to capacity. The fourth ship's ninth
    // entry is not there; tests reach it through ostrel_lock_state().
    static u32 entry_at(u32 p, u32 i) {
        return kWebLockEntries + kEntryStride * p + kEntrySize * i;
    }
    size_t calls_to(u32 address) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.address == address;
        return n;
    }
};

} // namespace stv_test
