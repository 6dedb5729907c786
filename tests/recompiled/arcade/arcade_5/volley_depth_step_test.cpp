// The volley enemy's frame movement: the depth ratio and its register image,
// the step machine's codes and the order of its calls, ending in the move.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(210);
// Every callee is replaced by a recorder, so the step machine's own decisions are the only thing
// that changes the step code.
constexpr u32 kScript = 0x06030D30, kPull = 0x060415EC, kShift = 0x0604220A, kMove = 0x06014412;
constexpr u32 kCcrsb = 0x060D191C, kChanged = 0x060D193C;
constexpr u32 kEntry = 0x060BA000;

class VolleyStep : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kScript, kPull, kShift, kMove>();
        put8(kSlot, 1);
        // The handler follows this pointer and reads a 16.16 value 32 bytes into the entry, so the
        // slot needs a valid address here even in tests that never look at it.
        put32(kSlot + 160, kEntry);
        put32(kEntry + 32, 0x00500000); // 80.0
        put32(kSlot + 60, 0x00050000);
        put16(kSlot + 88, 1);
    }
    // The step code sits in the low byte. The 0x43 above it is there to show that changing the
    // code leaves the high byte alone.
    void frame(u32 code, i32 y = 0) {
        put16(kSlot + 112, 0x4300 | code);
        put32(kSlot + 56, u32(y));
        handler(p_arcade_5::f_060E6FA4, kSlot);
    }
    // Addresses of the recorded calls in the order they were made, for comparison with a whole
    // expected list.
    std::vector<u32> order() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.at);
        return v;
    }
};

TEST_F(VolleyStep, depth_ratio_from_the_integer_part_of_z_into_the_low_byte_of_ccrsb) {
    // The ratios fit 31 minus a tenth of the depth's size, fractions dropped and never below 0:
    // 100 gives 31 - 10 = 21, and plus or minus 310 gives 0. Depth 0x0009FD70 is about 9.99 and
    // still gives 31, so only its integer part counts.
    struct Case {
        u32 z, ratio;
    } cases[] = {{0x0009FD70, 31}, {0xFFF60000, 30}, {0xFFFF8000, 31}, {0x00000000, 31},
                 {0x01360000, 0}, {0xFECA0000, 0}, {0x7FFF0000, 0}, {0x00640000, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SetUp();
        // The high byte 0xA5 must survive, since only the low byte of the register image belongs
        // to the ratio.
        put16(kCcrsb, 0xA5FF);
        // The change byte goes from 0x81 to 0x91: bit 0x10 is set and the others are kept.
        put8(kChanged, 0x81);
        put32(kSlot + 60, c.z);
        frame(0x50);
        EXPECT_EQ(get16(kSlot + 122), c.ratio);
        EXPECT_EQ(get16(kCcrsb), 0xA500 | c.ratio);
        EXPECT_EQ(get8(kChanged), 0x91u);
        EXPECT_EQ(order(), (std::vector<u32>{kScript, kMove})) << "an unlisted code still moves";
        EXPECT_EQ(g_calls.back().r4, kSlot);
        EXPECT_EQ(g_calls.back().pr, kReturn) << "the move returns to the caller";
        TearDown();
    }
}

TEST_F(VolleyStep, step_codes_by_height_speed_and_pull) {
    // A finished step adds 16 to the code and keeps its low digit, giving chains such as 0, 16,
    // 32, 48 and 2, 18, 34, 50. Each limit is tested at its exact value and one unit past it. Any
    // nonzero pull result counts as arrival. Code 18 moves on whatever the height, and below -99.0
    // it passes through 34 to 50 in the same frame.
    struct Case {
        const char* what;
        u32 code;
        i32 y;
        u32 speed, pulled;
        u32 code_after, flags, timer;
        std::vector<u32> calls;
    } cases[] = {
        {"0 at -40.0 waits", 0, i32(0xFFD80000), 1, 0, 0, 0, 0, {kScript, kMove}},
        {"0 above -40.0 releases", 0, i32(0xFFD80001), 1, 0, 16, 0, 1, {kScript, kMove}},
        {"16 still moving", 16, 0, 1, 0, 16, 0, 0, {kScript, kMove}},
        {"16 stopped", 16, 0, 0, 0, 32, 0, 1, {kScript, kMove}},
        {"32 not there", 32, 0, 1, 0, 32, 0, 0, {kScript, kPull, kMove}},
        {"32 arrived", 32, 0, 1, 1, 48, 0, 0, {kScript, kPull, kMove}},
        {"48 at -117.0", 48, i32(0xFF8B0000), 1, 0, 48, 0, 0, {kScript, kMove}},
        {"48 below -117.0", 48, i32(0xFF8AFFFF), 1, 0, 48, 0x1000, 0, {kScript, kMove}},
        {"1 not there", 1, 0, 1, 0, 1, 0, 0, {kScript, kPull, kShift, kMove}},
        {"1 already there", 1, 0, 1, 0xFFFFFFFF, 17, 0x1000, 0, {kScript, kPull, kShift, kMove}},
        {"17", 17, 0, 1, 0, 17, 0, 0, {kScript, kShift, kMove}},
        {"2 arrived", 2, 0, 1, 1, 18, 0, 0, {kScript, kPull, kMove}},
        {"18 high", 18, 0, 1, 0, 34, 0, 0, {kScript, kMove}},
        {"18 low: on to 50 at once", 18, i32(0xFF9CFFFF), 1, 0, 50, 0x0800, 0, {kScript, kMove}},
        {"34 at -99.0", 34, i32(0xFF9D0000), 1, 0, 34, 0, 0, {kScript, kMove}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put16(kSlot + 88, c.speed);
        // A bit set beforehand shows that the step machine adds its flags instead of overwriting
        // the word.
        put16(kSlot + 116, 0x0002);
        g_answers[kPull] = c.pulled;
        frame(c.code, c.y);
        EXPECT_EQ(get16(kSlot + 112), 0x4300 | c.code_after);
        EXPECT_EQ(get16(kSlot + 116), 0x0002 | c.flags);
        EXPECT_EQ(get16(kSlot + 140), c.timer);
        EXPECT_EQ(order(), c.calls);
        // Both fields are written on leaving step 18 only; a frame that starts in step 34 leaves
        // them at 0.
        const bool near = c.code == 18;
        EXPECT_EQ(get16(kSlot + 24), near ? 0x3F80u : 0u);
        EXPECT_EQ(get16(kSlot + 102), near ? 0x3F80u : 0u);
        TearDown();
    }
}

TEST_F(VolleyStep, a_pull_steps_a_sixty_fourth_of_z_toward_its_target) {
    // The step comes from the depth alone, not from the distance to the target: 0x00400000 / 64 =
    // 0x00010000. The last row is -63, which still gives 1, as an arithmetic shift by six rounds
    // it down to -1 before the sign is dropped.
    struct Case {
        u32 code, z, target, step;
    } cases[] = {{32, 0x00400000, 0x00100000, 0x00010000},
                 {1, 0xFFC00000, 0x00100000, 0x00010000},
                 {2, 0x00000000, 0xFF800000, 0},
                 {2, 0xFFFFFFC1, 0xFF800000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        put32(kSlot + 60, c.z);
        frame(c.code);
        // The checks below index the second call directly, so it has to exist.
        ASSERT_GE(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[1].at, kPull);
        EXPECT_EQ(g_calls[1].r4, kSlot + 60);
        EXPECT_EQ(g_calls[1].r5, c.target);
        EXPECT_EQ(g_calls[1].r6, c.step);
        EXPECT_EQ(g_calls[0].r4, kSlot) << "the script runs first";
        TearDown();
    }
}

} // namespace
