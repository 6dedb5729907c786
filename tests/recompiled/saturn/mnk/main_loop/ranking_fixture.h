// The ranking screen and its camera under test: stand-ins for the camera's
// callees that keep their stack and register contracts (the double-precision
// run time works on real doubles, the fixed-point routines compute), so that
// the real camera runs inside the screen's tests too.
#pragma once
#include <bit>
#include <cmath>
#include <deque>

#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/ranking.h"
#include "tests/recompiled/saturn/mnk/main_loop/screens_fixture.h"

namespace modes_test {

inline double get_double(u32 at) {
    return std::bit_cast<double>(u64(get32(at)) << 32 | get32(at + 4));
}
inline void put_double(u32 at, double d) {
    const u64 bits = std::bit_cast<u64>(d);
    put32(at, u32(bits >> 32));
    put32(at + 4, u32(bits));
}

class RankingTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        distances_.clear();
        using namespace p_mnk::entry;
        stubs<kHalfDistance, kScrollOpen, kScrollPosition, kScrollClose, kFillCellRows, kItemTransfer>();
        // The flight sets a velocity that shows it ran, and answers the next
        // queued distance (100 once the queue is empty).
        stub<kFlyToward>([this](SH2Context& c) {
            for (u32 k = 0; k < 3; k++)
                put32(c.r[4] + p_mnk::ranking_camera::kVx + 4 * k, kFlightVelocity + k);
            c.r[0] = 100;
            if (!distances_.empty()) {
                c.r[0] = distances_.front();
                distances_.pop_front();
            }
        });
        stub<kFixedDivide>([](SH2Context& c) {
            c.r[0] = c.r[5] == 0 ? 0x7FFFFFFF : u32(i32((i64(i32(c.r[4])) * 65536) / i32(c.r[5])));
        });
        stub<kFixedMultiply>([](SH2Context& c) { c.r[0] = u32((i64(i32(c.r[4])) * i32(c.r[5])) >> 16); });
        stub<kUnsignedToDouble>([](SH2Context& c) {
            put_double(get32(c.r[15]), double(c.r[0]));
            c.r[15] += 4;
        });
        stub<kDoubleMultiply>([](SH2Context& c) {
            const u32 sp = c.r[15];
            put_double(get32(sp), get_double(sp + 4) * get_double(sp + 12));
            c.r[15] += 20;
        });
        stub<kDoubleToInt>([](SH2Context& c) {
            c.r[0] = u32(i32(std::trunc(get_double(c.r[15]))));
            c.r[15] += 8;
        });
        put32(p_mnk::kScreenWidth, 352);
        put32(p_mnk::kScreenHeight, 224);
    }
    // Camera calls, counted by the NBG1 change that each one opens.
    size_t camera_steps() const { return calls_with(p_mnk::entry::kScrollOpen, 8).size(); }

    static constexpr u32 kFlightVelocity = 0x00031000;
    std::deque<u32> distances_;
};

} // namespace modes_test
