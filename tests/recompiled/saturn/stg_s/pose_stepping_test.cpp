// Pose stepping: the countdown, the class lookup (out-of-range poses take the
// last class), the case table and the twelve step behaviours.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kClasses = 0x060EDB5C;
constexpr u32 kCases = 0x060EDBEC;
constexpr u32 kOffsets = 0x060E42FC;
constexpr u32 kBehaviours[12] = {24, 28, 30, 64, 90, 100, 110, 114, 118, 130, 134, 150};

class PoseSteppingTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        for (u32 p = 0; p < 36; p++)
            put32(kClasses + 4 * p, p % 9); // made-up classes
        for (u32 i = 0; i < 81; i++)
            put_bytes(kCases + i, {0xEE});
        for (u32 c = 0; c < 12; c++)
            put16(kOffsets + 2 * c, kBehaviours[c]);
    }
    // Makes the pair (class of cur, class of tgt) choose case c.
    void choose(i32 cur, i32 tgt, u8 c) {
        const auto cls = [](i32 p) { return (u32(p) & 0xFFFF) >= 35 ? 35 % 9 : (u32(p) & 0xFFFF) % 9; };
        put_bytes(kCases + cls(cur) * 9 + cls(tgt), {c});
    }
    u32 step(i32 cur, i32 tgt, i32 countdown = 0, i32 delay = 0) {
        put16(kSlot + 0x74, u32(cur));
        put16(kSlot + 0x76, u32(tgt));
        put16(kSlot + 0x7E, u32(countdown));
        put16(kSlot + 0x80, u32(delay));
        run(p_stg_s::f_060E4270);
        return ctx.r[0];
    }
    i32 pose() const { return i16(get16(kSlot + 0x74)); }
};

TEST_F(PoseSteppingTest, behaviours_move_the_pose_as_their_case_says) {
    struct Case {
        u32 behaviour;
        i32 cur, tgt;
        i32 next;
        u32 result;
    } const cases[] = {
        {24, 24, 0, 23, u32(-1)},  {24, 10, 0, 11, u32(-1)},  {28, 8, 0, 8, 0},
        {28, 9, 0, 8, u32(-1)},    {30, 13, 13, 13, 0},       {30, 13, 20, 14, u32(-1)},
        {64, 33, 0, 32, u32(-1)},  {64, 32, 0, 8, u32(-1)},   {64, 34, 0, 35, u32(-1)},
        {64, 35, 0, 24, u32(-1)},  {90, 33, 0, 32, u32(-1)},  {100, 35, 0, 24, u32(-1)},
        {110, 3, 0, 35, u32(-1)},  {114, 3, 0, 32, u32(-1)},  {118, 31, 0, 0, u32(-1)},
        {118, 5, 0, 6, u32(-1)},   {130, 3, 0, 31, u32(-1)},  {134, 0, 0, -1, u32(-1)},
        {134, 20, 0, 19, u32(-1)}, {134, 28, 0, 29, u32(-1)}, {134, 31, 0, 0, u32(-1)},
        {134, 24, 0, 23, u32(-1)}, {134, 22, 0, 23, u32(-1)}, {150, 0, 0, -1, u32(-1)},
        {150, 31, 0, 32, u32(-1)}, {150, 8, 0, 7, u32(-1)},   {150, 5, 0, 6, u32(-1)},
        {150, 12, 0, 13, u32(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.behaviour << " at " << c.cur);
        u8 which = 0;
        while (kBehaviours[which] != c.behaviour)
            which++;
        choose(c.cur, c.tgt, which);
        put16(kSlot + 0x74, 0);
        EXPECT_EQ(step(c.cur, c.tgt, 0, 3), c.result);
        EXPECT_EQ(pose(), c.next);
        EXPECT_EQ(get16(kSlot + 0x78), which);
        EXPECT_EQ(get16(kSlot + 0x7E), 3u); // reloaded from the delay
        choose(c.cur, c.tgt, 0xEE);
    }
}

TEST_F(PoseSteppingTest, countdown_holds_the_pose_until_it_runs_out) {
    for (u32 i = 0; i < 81; i++)
        put_bytes(kCases + i, {8}); // behaviour 118 everywhere
    struct Case {
        i32 countdown;
        u32 result;
        u32 after;
        i32 next;
    } const cases[] = {{1, 265, 0, 5}, {2, 265, 1, 5}, {0, u32(-1), 2, 6}, {-4, u32(-1), 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        EXPECT_EQ(step(5, 6, c.countdown, 2), c.result);
        EXPECT_EQ(get16(kSlot + 0x7E), c.after);
        EXPECT_EQ(pose(), c.next);
    }
    // Delay D steps on every (D + 1)-th call; a negative delay acts like 0.
    for (const auto& [delay, steps] : {std::pair{0, 6}, {2, 2}, {-3, 6}}) {
        put16(kSlot + 0x74, 5);
        put16(kSlot + 0x7E, u32(delay));
        put16(kSlot + 0x80, u32(delay));
        for (int k = 0; k < 6; k++)
            run(p_stg_s::f_060E4270);
        EXPECT_EQ(pose(), 5 + steps) << delay;
    }
}

TEST_F(PoseSteppingTest, out_of_range_poses_and_cases) {
    // Negative and large poses are classed as pose 35, yet compared signed.
    put32(kClasses + 4 * 35, 8);
    put_bytes(kCases + 8 * 9 + 8, {0}); // (8, 8): step toward 24
    EXPECT_EQ(step(-2, 40, 0, 0), u32(-1));
    EXPECT_EQ(pose(), -1);
    EXPECT_EQ(step(400, -9, 0, 0), u32(-1));
    EXPECT_EQ(pose(), 399);
    // A case byte outside 0..11 keeps the pose and leaves the byte sign-extended.
    for (const u8 bad : {u8(12), u8(0x80), u8(0xFF)}) {
        put_bytes(kCases + 1 * 9 + 2, {bad});
        EXPECT_EQ(step(1, 2), u32(-1));
        EXPECT_EQ(pose(), 1);
        EXPECT_EQ(get16(kSlot + 0x78), exts8(bad) & 0xFFFF);
    }
    // The lookup copies the class table to its stack on every call.
    ctx.r[15] = kStack;
    for (const auto& [p, expected] :
         {std::pair{3u, 3u}, {35u, 35u % 9}, {0xFFFFu, 35u % 9}, {0x10003u, 3u}}) {
        ctx.r[4] = p;
        p_stg_s::f_060E4212(ctx);
        EXPECT_EQ(ctx.r[0], expected) << p;
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(get32(kStack - 8 - 144 + 4 * 7), 7u % 9);
    }
}

} // namespace
} // namespace stg_s_test
