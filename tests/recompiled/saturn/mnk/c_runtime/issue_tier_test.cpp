// In stage play with load timing on, the library and the relays report every
// instruction to the pipeline model instead of charging blocks; what they
// compute stays the same.
#include "tests/recompiled/saturn/mnk/c_runtime/double_arithmetic_fixture.h"

namespace runtime_test {
namespace {

// Runs library routines and a relay with the pipeline model switched on and checks that the
// results do not change. The double routines are compared with a first run that has no flags set,
// the shift, string copy and relay with literal values. SetUp writes the shift tables into memory
// before each test.
class IssueTierTest : public DoubleTest {
  protected:
    void SetUp() override {
        DoubleTest::SetUp();
        for (u32 n = 1; n <= 32; n++)
            put32(kShiftMultipliers + 4 * n, u32(u64(1) << (32 - n)));
        // The bytes serve counts 0 to 7: count 3, used below, gives 0x0E - 6 = 8. A larger count
        // would read 0, the same entry as count 7.
        for (u32 n = 0; n < 32; n++)
            put_bytes(shift_table::kLogical + n, {u8(n < 8 ? 0x0E - 2 * n : 0)});
    }
    void issue_tier() { set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602}); }
    void expect_issued() {
        EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
        EXPECT_FALSE(sh2_issue::retiring());
    }
};

TEST_F(IssueTierTest, double_routines_give_the_same_results) {
    const std::pair<u32, std::pair<double, double>> calls[] = {
        {0x06056E58, {1.0, 0.75}}, {0x06056E58, {100.0, 0.1}},  {0x06056DA0, {2.25, 1.5}},
        {0x0605729C, {0.1, 0.7}},  {0x0605729C, {1e-310, 3.0}},
    };
    for (auto [routine, operands] : calls) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << routine << " " << operands.first << " " << operands.second);
        set({});
        const u64 expected = binary(routine, bits(operands.first), bits(operands.second));
        // Clears the issue cycle, so a non-zero value afterwards can come only from the second
        // run.
        sh2_issue::reset();
        issue_tier();
        EXPECT_EQ(binary(routine, bits(operands.first), bits(operands.second)), expected);
        expect_issued();
    }
}

TEST_F(IssueTierTest, shifts_strings_and_relays_give_the_same_results) {
    issue_tier();
    ctx.r[0] = 0x80000000;
    ctx.r[1] = 3;
    run(0x06056C7C);
    EXPECT_EQ(ctx.r[0], 0x10000000u);
    EXPECT_EQ(ctx.r[15], kStack);
    expect_issued();

    put_string(0x06030000, "abcdefg");
    ctx.r[0] = 0x06031000;
    ctx.r[1] = 0x06030000;
    run(0x06056A34);
    EXPECT_EQ(get32(0x06031004), 0x65666700u);
    EXPECT_EQ(ctx.r[15], kStack);

    ctx.pr = 0x06000928;
    run(kRelayStubs + 6 * 64);
    EXPECT_EQ(ctx.pc, 0x06000928u);
    // The relay leaves its vector times four, the table offset, in r0: 64 * 4 = 0x100.
    EXPECT_EQ(ctx.r[0], 0x100u);
    EXPECT_FALSE(sh2_issue::retiring());
}

} // namespace
} // namespace runtime_test
