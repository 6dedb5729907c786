// The extended-number routines run against each other: only the C run-time
// routines they reach by address are stood in for, so a division, product or
// power exercises the real shifts, digit additions, sticky fold and rounding.
#pragma once
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace extended_test {
using namespace library_test;

using u128 = unsigned __int128;

inline void fill_bytes(SH2Context& c) {
    calls()[lc::kFillBytes]++;
    for (u32 i = 0; i < c.r[6]; i++)
        put_bytes(c.r[4] + i, {u8(c.r[5])});
    c.r[0] = c.r[4];
    rts(c);
}

inline std::vector<u8> bytes_at(u32 a, int n) {
    std::vector<u8> v;
    for (int i = 0; i < n; i++)
        v.push_back(u8(get8(a + u32(i))));
    return v;
}

// An extended number as the routines leave it.
struct Extended {
    i32 exponent;
    u64 mantissa;
    u8 guard;
    bool operator==(const Extended&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Extended& e) {
    return os << "e=" << e.exponent << " m=" << std::hex << e.mantissa << " g=" << u32(e.guard) << std::dec;
}

class ExtendedTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        calls().clear();
        namespace s = library_stand_ins;
        stand_in(lc::kDivide, s::divide);
        stand_in(lc::kRemainder, s::remainder);
        stand_in(lc::kShiftRight, s::shift_right);
        stand_in(lc::kShiftLeft, s::shift_left);
        stand_in(lc::kCopyBytes, s::copy_bytes);
        stand_in(lc::kFillBytes, fill_bytes);
    }
    u32 run(SH2Fn f, std::initializer_list<std::pair<int, u32>> regs) {
        for (const auto& [i, v] : regs)
            ctx.r[i] = v;
        ctx.pr = kReturn;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        return ctx.r[0];
    }
    void mark_registers() {
        for (int i = 0; i < 15; i++)
            ctx.r[i] = 0xA5A50000u + i;
    }
    // Issue units charged, whole ticks included.
    u32 charged() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
    void start_timing() {
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
    }
    Extended extended_at(u32 exponent, u32 mantissa) const {
        return {i32(i16(get16(exponent))), get64(mantissa), u8(get8(mantissa + 8))};
    }
};

} // namespace extended_test
