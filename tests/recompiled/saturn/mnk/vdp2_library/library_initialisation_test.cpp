// The library's initialisation: the order of its resets, the rotation records
// it clears and those it keeps, the register defaults and the dirty flag.
#include <string>
#include <vector>

#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

std::vector<std::string> g_calls;
u32 g_table_at_reset; // the rotation table address as the second-block reset saw it
void frame_change_reset(SH2Context& ctx) {
    g_calls.push_back("frame change");
    ctx.pc = ctx.pr;
}
void second_block_reset(SH2Context& ctx) {
    g_calls.push_back("second block");
    g_table_at_reset = get32(kRotationTableVram);
    ctx.pc = ctx.pr;
}

// Starts from an image and a rotation table address that are both non-zero, so that a clear is
// visible. The two callees are replaced, which leaves just the initialisation's own stores to be
// checked.
class LibraryInitialisation : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_calls.clear();
        // A value that is neither the address set below nor zero, so a reset that never ran cannot
        // pass for one that saw a cleared address.
        g_table_at_reset = 0xDEADBEEF;
        stand_in(callee::kFrameChangeReset, frame_change_reset);
        stand_in(0x0605D67C, second_block_reset);
        // Each word carries its own offset, so a word that must be kept is recognised by value:
        // offset 0x08 holds 0xA008.
        for (u32 o = 0; o < 0xE0; o += 2)
            put16(kVdp2RegisterImage + o, 0xA000 + o);
        put32(kRotationTableVram, 0x25E70000);
    }
};

TEST_F(LibraryInitialisation, writes_the_register_defaults_and_keeps_the_read_only_words) {
    mark_saved();
    run(f_0605CA7C);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"frame change", "second block"}));
    // SetUp put 0x25E70000 there, so reading zero proves that the rotation records are cleared
    // before the second-block reset is called.
    EXPECT_EQ(g_table_at_reset, 0u);
    EXPECT_EQ(get32(kRegisterBase), 0x25F80000u);
    expect_saved();
    // Walks the complete image. An offset without a branch below must have become zero, so a new
    // default needs its own branch here.
    for (u32 o = 0; o < 0xE0; o += 2) {
        u32 want = 0;
        if (o == 0x00)
            want = 0x8000;
        else if (o == 0x04 || o == 0x08 || o == 0x0A)
            want = 0xA000 + o; // TVSTAT, HCNT, VCNT
        else if (o == 0x0E)
            want = 0x2000;
        else if (o >= 0x10 && o <= 0x1E)
            want = 0xFFFF;
        else if (o == 0x78 || o == 0x7C || o == 0x88 || o == 0x8C)
            want = 0x0001; // reductions of 1.0
        EXPECT_EQ(get16(kVdp2RegisterImage + o), want) << std::hex << "offset " << o;
    }
}

// Splits neighbouring records into those that must be cleared and those that must survive. Both
// angle pairs of tilt and turn go, while the third angles, the coefficient lengths and the screen
// size stay, so clearing one wider block would fail.
TEST_F(LibraryInitialisation, clears_the_rotation_records_and_keeps_the_others) {
    struct Record {
        u32 address;
        int size;
        bool cleared;
    };
    const Record records[] = {
        {kTiltAngles, 4, true},
        {kTiltAngles + 4, 4, true},
        {kTurnAngles, 4, true},
        {kTurnAngles + 4, 4, true},
        {kZPositions, 4, true},
        {kZPositions + 4, 4, true},
        {kCoefficientsPendingA, 2, true},
        {kCoefficientsPendingB, 2, true},
        {kAxisWords, 2, true},
        {kAxisWords + 2, 2, true},
        {kCoefficientsToA, 4, true},
        {kCoefficientsToB, 4, true},
        {kCoefficientOffsets, 4, true},
        {kCoefficientOffsets + 4, 4, true},
        {kRotationTableVram, 4, true},
        {kThirdAngles, 4, false},
        {kThirdAngles + 4, 4, false},
        {kCoefficientWordsA, 4, false},
        {kCoefficientWordsB, 4, false},
        {0x060D9470, 2, false},
        {kSelectedScreen, 4, false},
        {kVdp2ScreenWidth, 2, false},
        {kVdp2ScreenHeight, 2, false},
    };
    // The conditional is used for its stores. Both halves of the long pattern are non-zero, so
    // clearing just one word of a long is also caught.
    for (const Record& rec : records)
        rec.size == 4 ? put32(rec.address, 0x12345678) : put16(rec.address, 0x1234);
    run(f_0605CA7C);
    for (const Record& rec : records) {
        const u32 got = rec.size == 4 ? get32(rec.address) : get16(rec.address);
        const u32 kept = rec.size == 4 ? 0x12345678u : 0x1234u;
        EXPECT_EQ(got, rec.cleared ? 0u : kept) << std::hex << rec.address;
    }
}

// A word that is already non-zero is left as it is. This matters for 2, with which the field
// commit also copies its two tables: replacing it by 1 would lose that request.
TEST_F(LibraryInitialisation, raises_the_dirty_flag_only_from_zero) {
    const struct { u32 before, after; } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {0xFFFF, 0xFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        put16(kVdp2Dirty, c.before);
        run(f_0605CA7C);
        EXPECT_EQ(get16(kVdp2Dirty), c.after);
    }
}

// A loop of n passes has n - 1 back edges, so the sum is 31. Unrolling or merging a loop in the
// routine changes this count even if the stored values stay right.
TEST_F(LibraryInitialisation, polls_at_each_call_and_loop_turn_outside_combat) {
    run(f_0605CA7C);
    // Two calls and the back edges of loops of 8, 8 and 16 words.
    EXPECT_EQ(ticks(), 2 + 7 + 7 + 15);
}

} // namespace
