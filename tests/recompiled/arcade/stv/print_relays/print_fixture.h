// Shared set-up for the relay and print run-time tests: the routines' code
// words in the image (the issue tier reads them from there) and a record of
// the instruction boundaries the pipeline model was told about, one per
// commit.
#pragma once
#include <vector>

#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace print_test {
using namespace stv_test;

inline std::vector<u32>& boundaries() {
    static std::vector<u32> b;
    return b;
}
inline void record_boundary(SH2Context&) {
    boundaries().push_back(sh2_issue::master.resume_pc);
}

// The variable shifts by their rules: counts of 32 or more give the fill,
// negative counts leave r0 alone.
struct ShiftCall {
    u32 callee, r0, r1, pr;
    bool operator==(const ShiftCall&) const = default;
};
inline std::vector<ShiftCall> g_shifts;
template <u32 kCallee> void shift_stand_in(SH2Context& c) {
    u32& v = c.r[0];
    const i32 n = i32(c.r[1]);
    g_shifts.push_back({kCallee, v, c.r[1], c.pr});
    if (n >= 0) {
        if (kCallee == 0x060534F4) v = n >= 32 ? 0 : v << n;
        if (kCallee == 0x060536CC) v = n >= 32 ? 0 : v >> n;
        if (kCallee == 0x060535B4) v = u32(i32(v) >> (n >= 32 ? 31 : n));
    }
    c.r[1] = 0x0BADBEEF;
    rts(c);
}

// The memory move: r6 bytes from r5 to r4, overlap-safe; r0 the destination.
struct MoveCall {
    u32 to, from, count;
    bool operator==(const MoveCall&) const = default;
};
inline std::vector<MoveCall> g_moves;
inline void move_stand_in(SH2Context& c) {
    const u32 to = c.r[4], from = c.r[5], n = c.r[6];
    g_moves.push_back({to, from, n});
    if (to > from)
        for (u32 k = n; k-- > 0;)
            st8(to + k, ld8(from + k));
    else
        for (u32 k = 0; k < n; k++)
            st8(to + k, ld8(from + k));
    c.r[0] = to;
    rts(c);
}

class PrintTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        boundaries().clear();
        saved_check_ = sh2_issue::interrupt_check;
        sh2_issue::interrupt_check = record_boundary;
        put_code();
    }
    void TearDown() override {
        sh2_issue::interrupt_check = saved_check_;
        StvTest::TearDown();
    }
    // The pending units and the ticks start from a clean count.
    void start(const Flags& f, u32 cpu = 0, u32 pending = 0) {
        set(f);
        ctx.cpu = cpu;
        ostrel_timing::pending_issue_units = pending;
        ctx.poll_budget = kBudget;
        sh2_issue::reset();
        boundaries().clear();
    }

    // In the issue tier every unit comes from the model's cycles (55 per
    // 42): no block charge and no tick of a branch poll on top.
    void expect_only_model_time() const {
        const sh2_issue::TimingState& s = sh2_issue::master;
        EXPECT_GT(s.committed_cycle, 0u);
        const u64 units = u64(ticks()) * 15 + ostrel_timing::pending_issue_units;
        EXPECT_EQ(units * 42 + s.unit_remainder, 55 * s.committed_cycle);
    }

  private:
    static void put_code() {
        for (u32 k = 0; k < 256; k++)
            put_words(0x06055860 + 6 * k, {u16(0xE000 + (k & 0xFF)), u16(0xA000 + (0x2FD - 3 * k)), 0x4008});
        put_words(0x06055E60, {0xD106, 0x021E, 0x2228, 0x8907, 0x4F12, 0x4F02, 0x4F22, 0x420B, 0x0009, 0x4F26,
                               0x4F06, 0x4F16, 0x000B, 0x0009});
        put32(0x06055E7C, p_stv::kInterruptHandlerTable);
        // String length and memory compare.
        put_words(0x06055850, {0xA001, 0xE500, 0x7501, 0x6344, 0x2338, 0x8BFB, 0x000B, 0x6053});
        put_words(0x0605640C, {0x2668, 0x8F02, 0x6743, 0x000B, 0xE000, 0xE400, 0x6343, 0x3362, 0x8906,
                               0x6374, 0x6254, 0x3320, 0x8B02, 0x7401, 0x3462, 0x8BF8, 0x6073, 0x70FF,
                               0x6000, 0x75FF, 0x6350, 0x600C, 0x633C, 0x3038, 0x000B, 0x0009});
        // Byte-array shift and digit-array subtraction with their literals.
        put_words(0x06056300, {0x2FE6, 0xE708, 0x2FD6, 0x3768, 0x2FC6, 0x6E7F, 0x2FB6, 0x2EE8, 0x2FA6, 0x4F22,
                               0x8924, 0x902A, 0xD315, 0x430B, 0x61E3, 0x6A03, 0xE700, 0x6D73, 0x3753, 0x8D15,
                               0x6C73, 0x6743, 0x6B40, 0x616F, 0xD310, 0x2BA9, 0x6070, 0x430B, 0x600C, 0x2700,
                               0x6270, 0x60BC, 0xD30D, 0x22DB, 0x2720, 0x430B, 0x61E3, 0x6D03, 0x7C01, 0x3C53,
                               0x8FEB, 0x7401, 0x6DDC, 0x2DD8, 0x8901, 0xA001, 0xE001, 0xE000, 0x4F26, 0x6AF6,
                               0x6BF6, 0x6CF6, 0x6DF6, 0x000B, 0x6EF6, 0x00FF});
        put32(0x06056370, 0x060535B4);
        put32(0x06056374, 0x060536CC);
        put32(0x06056378, 0x060534F4);
        put_words(0x0605637C, {0x2FE6, 0x6E53, 0x2FD6, 0xED00, 0x2FC6, 0x63D3, 0x2FA6, 0xEC01, 0x7FFC, 0x6A63,
                               0x3377, 0x373E, 0x4721, 0x6573, 0x75FF, 0x6753, 0x4700, 0x6573, 0x35EC, 0x35E2,
                               0x8F1C, 0x66D3, 0x6173, 0x60E3, 0x037D, 0x60A3, 0x021D, 0x633D, 0x622D, 0x3328,
                               0x3368, 0x4311, 0x2F32, 0x8904, 0xD611, 0x363C, 0x2F62, 0xA001, 0xE601, 0xE600,
                               0x60F2, 0x2008, 0x8900, 0x6CD3, 0x63F2, 0x2531, 0x75FE, 0x35E2, 0x8DE4, 0x77FE,
                               0x6063, 0x8801, 0x8B03, 0x2448, 0x8B01, 0xA006, 0xE0FF, 0x60C3, 0x8801, 0x8B01,
                               0xA001, 0xE000, 0xE001, 0x7F04, 0x6AF6, 0x6CF6, 0x6DF6, 0x000B, 0x6EF6});
        put32(0x06056408, 0x00010000);
        // Double equality with its literals.
        put_words(0x060557BC,
                  {0x2F46, 0x2F56, 0x2F66, 0x2F76, 0x54F6, 0x55F7, 0x56F4, 0x57F5, 0x2F86, 0x2F96,
                   0x2FA6, 0x2FB6, 0xD01C, 0x6A43, 0x6B63, 0x6843, 0x2809, 0x6963, 0x2909, 0xD01A,
                   0x2409, 0x2609, 0xD017, 0x3800, 0x8914, 0x3900, 0x8918, 0x2888, 0x891C, 0x3BA0,
                   0x8B03, 0x3750, 0x8B01, 0xA001, 0xE001, 0xE000, 0x6BF6, 0x6AF6, 0x69F6, 0x68F6,
                   0x67F6, 0x66F6, 0x65F6, 0x64F6, 0x000B, 0x7F10, 0x2448, 0x8BF2, 0x2558, 0x8BF0,
                   0xAFE5, 0x0009, 0x2668, 0x8BEC, 0x2778, 0x8BEA, 0xAFE1, 0x0009, 0x2998, 0x8BE6,
                   0x2448, 0x8BDE, 0x2558, 0x8BDC, 0x2668, 0x8BE0, 0x2778, 0x8BDE, 0xAFDE, 0xE001});
        put32(0x06055848, 0x7FF00000);
        put32(0x0605584C, 0x000FFFFF);
    }
    sh2_issue::InterruptCheck saved_check_ = nullptr;
};

} // namespace print_test
