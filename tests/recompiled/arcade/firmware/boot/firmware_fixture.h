// Shared set-up for the firmware routine tests: the arcade board's fixture
// with the FIRMWARE module active, a firmware ROM image the tests write
// into, and stand-ins that record their calls and answer from a queue.
#pragma once
#include <deque>
#include <map>
#include <set>

#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/cd.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace firmware_test {
using namespace stv_test;

struct Call {
    u32 at, r4, r5, r6, r7;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
inline std::map<u32, std::deque<u32>> g_answers; // per address; the last answer repeats
inline std::map<u32, u32> g_count;

inline u32 answer(u32 at) {
    std::deque<u32>& q = g_answers[at];
    if (q.empty()) return 0;
    const u32 v = q.front();
    if (q.size() > 1) q.pop_front();
    return v;
}
template <u32 A>
void recorded(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_count[A]++;
    ctx.r[0] = answer(A);
    rts(ctx);
}
// Counted only: for stand-ins called hundreds of thousands of times.
template <u32 A>
void counted(SH2Context& ctx) {
    g_count[A]++;
    ctx.r[0] = answer(A);
    rts(ctx);
}

// The bit routines of the commands, as their contracts give them: the
// shift-out sends r7 bits of r2 (rotated left, bit 4 of the result on
// data-in), chip select high, one clock pulse per bit.
inline void eeprom_shift_out(SH2Context& ctx) {
    u32* r = ctx.r;
    g_calls.push_back({0x4EE8, r[2], r[7], r[9], r[11]});
    r[0] = (ld8(r[9]) & 0xE7) | 0x04;
    st8(r[11], r[0]);
    for (; r[7] != 0; r[7]--) {
        r[2] = r[2] << 1 | r[2] >> 31;
        r[0] = (r[0] & 0xE7) | (r[2] & 0x10);
        st8(r[11], r[0]);
        r[0] |= 0x08;
        st8(r[11], r[0]);
    }
    st8(r[9], r[0]);
    rts(ctx);
}
inline void eeprom_delay(SH2Context& ctx) {
    ctx.r[1] = 0;
    rts(ctx);
}

class FirmwareTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_firmware::module);
        g_board.firmware.assign(0x80000, 0);
        g_calls.clear();
        g_answers.clear();
        g_count.clear();
    }
    void TearDown() override {
        StvTest::TearDown();
        g_board.firmware.clear();
    }
    void rom32(u32 a, u32 v) {
        for (int k = 0; k < 4; k++)
            g_board.firmware[a + k] = u8(v >> (24 - 8 * k));
    }
    void rom16(u32 a, u32 v) {
        g_board.firmware[a] = u8(v >> 8);
        g_board.firmware[a + 1] = u8(v);
    }
    std::vector<Call> calls_to(u32 at) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.at == at) out.push_back(c);
        return out;
    }
    // Calls the routine as a firmware caller would, r8-r14 and r15 kept.
    void call_routine(SH2Fn fn) {
        mark_saved();
        run(fn);
        expect_saved();
    }
};

} // namespace firmware_test
