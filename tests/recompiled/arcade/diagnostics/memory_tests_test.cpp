// The walking-bit tests: the patterns of the first pass, what the area holds
// after a passing run, the callback counts, a mismatch ending the test, and
// the steppers' boundaries and time charge.
#include "recompiled/arcade/diagnostics/diagnostics.h"
#include "tests/recompiled/arcade/board_program_fixture.h"

namespace board_test {
namespace {

using namespace p_diagnostics;

constexpr u32 kDescriptor = 0x060F6800;
constexpr u32 kCallback = 0x06003000;

// The callback: counts its calls, keeps a copy of the area at the first one
// (the first pass written, nothing read yet) and can spoil one element.
inline u32 g_callbacks = 0;
inline std::vector<u32> g_first_pass;
inline u32 g_spoil = 0;
// Set by describe, because the callback is given the descriptor and not the area itself.
inline u32 g_area = 0;
void callback_stand_in(SH2Context& ctx) {
    if (g_callbacks++ == 0) {
        g_first_pass.clear();
        // 0x48 bytes reach two longs past the 64-byte boundary, where the pattern takes a larger
        // step.
        for (u32 k = 0; k < 0x48; k++)
            g_first_pass.push_back(ld8(g_area + k));
        // Flips one bit after the first pass is written and before it is read back, so the first
        // comparison fails.
        if (g_spoil) st8(g_area, ld8(g_area) ^ 1);
    }
    EXPECT_EQ(ctx.r[4], kDescriptor);
    // Overwrites registers a callee may change, so a test that relied on them across the callback
    // would go wrong; r4 in particular must be loaded again before the next call.
    ctx.r[0] = ctx.r[1] = ctx.r[4] = ctx.r[7] = 0x5A5A5A5A;
    rts(ctx);
}

class MemoryTests : public BoardProgramTest {
  protected:
    void SetUp() override {
        BoardProgramTest::SetUp();
        g_callbacks = 0;
        g_spoil = 0;
        stand_in(kCallback, callback_stand_in);
    }
    void describe(u32 start, u32 size) {
        g_area = start;
        put32(kDescriptor + descriptor::kStart, start);
        put32(kDescriptor + descriptor::kSize, size);
        put32(kDescriptor + descriptor::kCallback, kCallback);
    }
    u32 first(u32 k) const { return g_first_pass[k]; }
    // Built from bytes with the high one first, the SH2's order.
    u32 first16(u32 k) const { return first(k) << 8 | first(k + 1); }
    u32 first32(u32 k) const { return first16(k) << 16 | first16(k + 2); }
};

TEST_F(MemoryTests, the_32_bit_test_walks_a_bit_through_both_halves) {
    describe(0x06000000, 0x400);
    ctx.r[4] = kDescriptor;
    ctx.r[2] = 0x22;
    ctx.r[6] = 0x66;
    mark_saved();
    run(f_0002F65E);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[4], kDescriptor);
    EXPECT_EQ(ctx.r[5], 0x400u);
    EXPECT_EQ(ctx.r[2], 0x22u);
    EXPECT_EQ(ctx.r[6], 0x66u);
    // Both halves carry the same bit: element 0 is 0x00010001 and element 15 is 0x80008000. One
    // more place would give 0x00010001 again, but the boundary at 0x40 moves two and gives
    // 0x00020002.
    for (u32 k = 0; k < 16; k++)
        EXPECT_EQ(first32(4 * k), 0x00010001u << k) << k;
    EXPECT_EQ(first32(0x40), 0x00020002u); // two places at the 64-byte boundary
    EXPECT_EQ(first32(0x44), 0x00040004u);
    // Sixteen passes, one for each place the bit can start from, with eight callbacks in each.
    EXPECT_EQ(g_callbacks, 16u * 8);
    // The last pass starts 15 places on from the first, and its pattern is what stays in memory.
    EXPECT_EQ(get32(0x06000000), 0x80008000u);
}

TEST_F(MemoryTests, the_16_and_8_bit_tests_step_their_own_patterns) {
    describe(0x00200000, 0x40);
    ctx.r[4] = kDescriptor;
    run(f_0002F55A);
    EXPECT_EQ(ctx.r[0], 0u);
    for (u32 k = 0; k < 16; k++)
        EXPECT_EQ(first16(2 * k), 1u << k) << k;
    EXPECT_EQ(first16(0x20), 0x0002u);
    EXPECT_EQ(g_callbacks, 16u);
    EXPECT_EQ(get16(0x00200000), 0x8000u);

    // Backup RAM keeps only the odd bytes, and only those are compared.
    g_callbacks = 0;
    describe(0x20180000, 0x40);
    // r4 is not set again: the 16-bit test leaves the descriptor's address in it.
    run(f_0002F440);
    EXPECT_EQ(ctx.r[0], 0u);
    // Byte n of the first eight holds 1 << n, so bytes 1, 3, 5 and 7 give these values. Byte 8
    // moves two places, from 0x80 to 0x02, which brings byte 0x0F round to 0x01.
    const u32 odd[] = {0x02, 0x08, 0x20, 0x80};
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(first(2 * k + 1), odd[k]) << k;
    EXPECT_EQ(first(0x0F), 0x01u);
    EXPECT_EQ(g_callbacks, 8u * 2);
    EXPECT_EQ(ld8(0x20180001), 0x01u);
}

TEST_F(MemoryTests, a_mismatch_ends_the_test_at_once) {
    // The 8-bit test is not in the list, as the spoiled byte is at an even address, which it does
    // not compare.
    for (SH2Fn test : {f_0002F65E, f_0002F55A}) {
        g_callbacks = 0;
        g_spoil = 1;
        describe(0x06000000, 0x400);
        ctx.r[4] = kDescriptor;
        mark_saved();
        run(test);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(g_callbacks, 1u);
    }
}

TEST_F(MemoryTests, an_area_without_a_whole_element_is_left_alone) {
    // Three bytes are less than one 32-bit element, so there is nothing to write or compare and
    // the result is a pass.
    describe(0x06000000, 3);
    put32(0x06000000, 0xCAFEF00D);
    ctx.r[4] = kDescriptor;
    run(f_0002F65E);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(0x06000000), 0xCAFEF00Du);
    EXPECT_EQ(g_callbacks, 0u);
}

TEST_F(BoardProgramTest, the_steppers_rotate_more_at_larger_boundaries) {
    struct Case {
        SH2Fn stepper;
        u32 address, pattern, next;
    };
    // The step depends on the address in r12. For the first routine 0x06040000 moves five places,
    // 0x06004000 four, 0x06000400 three, 0x06000040 two and 0x06000044 one; bits leaving the top
    // come back at the bottom, so 0x8000 moved three places is 0x0004.
    const Case cases[] = {
        {f_0002F722, 0x06040000, 0x0001, 0x0020}, {f_0002F722, 0x06004000, 0x0001, 0x0010},
        {f_0002F722, 0x06000400, 0x8000, 0x0004}, {f_0002F722, 0x06000040, 0x0001, 0x0004},
        {f_0002F722, 0x06000044, 0x8000, 0x0001}, {f_0002F612, 0x00220000, 0x0001, 0x0020},
        {f_0002F612, 0x00200020, 0x0001, 0x0004}, {f_0002F500, 0x20188000, 0x01, 0x40},
        {f_0002F500, 0x20181000, 0x01, 0x20},     {f_0002F500, 0x20180008, 0x80, 0x02},
        {f_0002F500, 0x20180009, 0x80, 0x01},
    };
    for (const Case& c : cases) {
        ctx.r[12] = c.address;
        ctx.r[13] = c.pattern;
        run(c.stepper);
        EXPECT_EQ(ctx.r[13], c.next) << std::hex << c.address;
        EXPECT_EQ(ctx.r[11], 0u);
        EXPECT_EQ(ctx.t, 1u);
    }
}

TEST_F(BoardProgramTest, the_16_and_8_bit_steppers_charge_their_memory_time) {
    struct Case {
        SH2Fn stepper;
        u8 fast;
        u32 cpu;
        u64 remainder_after;
        int ticks;
    };
    const Case cases[] = {
        {f_0002F612, 0, 0, 210, 3 + 1}, // 1410 ns: three ticks, 210 kept; one rotation, one tick
        {f_0002F500, 0, 1, 210, 3 + 1}, {f_0002F500, 1, 0, 0, 1}, // fast combat on the master: no charge
        {f_0002F500, 1, 1, 210, 3 + 1}, {f_0002F722, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Time too short for a whole tick is carried over per processor, so both remainders start
        // at zero to keep the cases independent.
        stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
        set({0, c.fast});
        ctx.cpu = c.cpu;
        // Refilled for each case, since ticks() measures the drop from kBudget.
        ctx.poll_budget = kBudget;
        // An odd address is on no boundary, so the pattern moves one place and the rotation costs
        // a single tick.
        ctx.r[12] = 0x20180001;
        ctx.r[13] = 1;
        run(c.stepper);
        EXPECT_EQ(stv_timing::remainder_ns[c.cpu], c.remainder_after);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

} // namespace
} // namespace board_test
