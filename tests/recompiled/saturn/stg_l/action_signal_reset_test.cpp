// The stage's action signal is put back at rest by a halfword store that
// leaves its neighbour alone.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

// Runs p_stg_l::f_060E8540 over different leftover values and checks the halfword it clears, the
// one next to it, the registers and the time charged.
constexpr u32 kSignal = 0x060F6E28;
constexpr u32 kNeighbour = 0x060F6E2A;

class ActionSignalResetTest : public StgLTest {};

TEST_F(ActionSignalResetTest, a_leftover_signal_reads_rest_and_the_neighbour_keeps_its_value) {
    for (const u16 left : {u16(0xFFFF), u16(1), u16(0x7FFF), u16(0)}) {
        SCOPED_TRACE(left);
        put_bytes(kSignal, {u8(left >> 8), u8(left), 0xA5, 0x5A});
        // A marker to show that r0 is left alone, while r1 ends with the signal's address and r3
        // with the zero stored.
        ctx.r[0] = 0x12345678;
        run(p_stg_l::f_060E8540);
        EXPECT_EQ(get16(kSignal), 0u);
        EXPECT_EQ(get16(kNeighbour), 0xA55Au);
        EXPECT_EQ(ctx.r[1], kSignal);
        EXPECT_EQ(ctx.r[3], 0u);
        EXPECT_EQ(ctx.r[0], 0x12345678u);
    }
}

TEST_F(ActionSignalResetTest, charges_its_four_instructions_by_the_tier_in_force) {
    set({});
    run(p_stg_l::f_060E8540);
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

    set({.combat = 1});
    run(p_stg_l::f_060E8540);
    // Fifteen units make a tick, so this sum is the whole charge however it is split: 8 units for
    // the four instructions.
    EXPECT_EQ(ticks() * 15 + i32(ostrel_timing::pending_issue_units), 8);
}

} // namespace
} // namespace stg_l_test
