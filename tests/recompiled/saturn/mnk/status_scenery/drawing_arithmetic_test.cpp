// The position step by step mode, the velocity approach and the hooks.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

// 0x80000000 has no positive counterpart and comes back unchanged, still negative, which the
// velocity test relies on. Subtracting as unsigned keeps that case defined in C++.
void absolute(SH2Context& ctx) {
    ctx.r[0] = i32(ctx.r[4]) > 0 ? ctx.r[4] : u32(0) - ctx.r[4];
}

class Arithmetic : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        fixed_point();
        stub<0x06056D1C>(absolute);
        e = linked_entry(3);
    }
    // Address of the entry under test, set anew for each test by SetUp.
    u32 e = 0;
};

TEST_F(Arithmetic, position_step_by_step_mode) {
    struct Case {
        u16 mode;
        u32 ref_depth, vel, want_step;
    };
    // Values are 16.16 fixed point. Mode 0x20 scales the velocity by depth / 512: at depth 256.0,
    // 2.0 becomes 1.0. Mode 0x40 gives velocity * 256 / depth, so 2.0 at depth 512.0 is 1.0 too;
    // it rounds toward zero, and depth 0 yields the largest positive value.
    const Case kCases[] = {
        {0x00, 0x01000000, 0x00020000, 0x00020000},
        {0x20, 0x01000000, 0x00020000, 0x00010000},
        {0x20, 0x01000000, 0x00000001, 0},
        {0x20, 0x01000000, 0xFFFFFFFF, 0xFFFFFFFF}, // toward minus infinity
        {0x20, 0x80000000, 0x00010000, 0x00400000}, // the shift is logical
        {0x40, 0x02000000, 0x00020000, 0x00010000},
        {0x40, 0x02000000, 0x00000001, 0},
        {0x40, 0x02000000, 0xFFFFFFFF, 0},
        {0x40, 0x01000000, 0x00800000, 0xFF800000}, // top bits lost: 128.0 moves as -128.0
        {0x40, 0, 0x00010000, 0x7FFFFFFF},
        {0x60, 0x01000000, 0x00020000, 0},
    };
    for (const Case& c : kCases) {
        put16(e + entry::kFlags, 0x9000 | c.mode);
        put32(e + entry::kRefDepth, c.ref_depth);
        put32(e + entry::kPosX, 0x00100000);
        // Starting at the largest positive value makes a positive step wrap: 0x7FFFFFFF +
        // 0x00020000 is 0x8001FFFF, with no clamping.
        put32(e + entry::kPosY, 0x7FFFFFFF);
        put32(e + entry::kPosZ, 0x00300000);
        put32(e + entry::kVelX, c.vel);
        put32(e + entry::kVelY, c.vel);
        put32(e + entry::kVelZ, 0xFFFF0000);
        ctx.r[4] = e;
        run(f_060244DA);
        EXPECT_EQ(get32(e + entry::kPosX), 0x00100000 + c.want_step) << c.mode << " " << c.vel;
        EXPECT_EQ(get32(e + entry::kPosY), 0x7FFFFFFF + c.want_step);
        // Z ignores the mode and moves by its own velocity of -1.0, even in mode 0x60 where X and
        // Y stand still.
        EXPECT_EQ(get32(e + entry::kPosZ), 0x002F0000u);
        // The previous position is the one from before this step.
        EXPECT_EQ(get32(e + entry::kPrevX), 0x00100000u);
        EXPECT_EQ(get32(e + entry::kPrevY), 0x7FFFFFFFu);
        EXPECT_EQ(get32(e + entry::kPrevZ), 0x00300000u);
    }
}

TEST_F(Arithmetic, velocity_approaches_its_target_by_its_step) {
    struct Case {
        u32 v, t, s, want;
    };
    // The distance is compared with the step as a signed number. From 0x00010001 one step of
    // 0x8000 leaves 0x00008001; from 1 the distance is smaller than the step, so the target is
    // taken directly instead of being overshot.
    const Case kCases[] = {
        {0x00010001, 0, 0x8000, 0x00008001},
        {0x00000001, 0, 0x8000, 0},              // below a step: lands on the target
        {0x00008000, 0, 0x8000, 0},              // exactly a step: one more step
        {0, 0x00030000, 0x10000, 0x00010000},    // upward
        {0x00050000, 0x00010000, 0, 0x00050000}, // no step: left alone
        {0x80000000, 0, 0x10000, 0},             // |d| stays negative: jumps to the target
        {0x12345678, 0x12345678, 0x10000, 0x12345678},
    };
    for (const Case& c : kCases) {
        for (u32 axis = 0; axis < 3; axis++) {
            put32(e + entry::kVelX + 4 * axis, c.v);
            put32(e + entry::kTargetVelX + 4 * axis, c.t);
            // Y gets no step, so it must keep its velocity whatever its target, while X and Z
            // move. This shows that the axes use separate steps.
            put32(e + entry::kVelStepX + 4 * axis, axis == 1 ? 0 : c.s);
        }
        ctx.r[4] = e;
        run(f_060245D4);
        EXPECT_EQ(get32(e + entry::kVelX), c.want) << std::hex << c.v << " " << c.t << " " << c.s;
        EXPECT_EQ(get32(e + entry::kVelY), c.v);
        EXPECT_EQ(get32(e + entry::kVelZ), c.want);
    }
}

TEST_F(Arithmetic, hooks_run_by_their_flag_bits_and_hook1_can_stop_hook2) {
    // The first hook overwrites the second hook's flags with the byte at 0x1FF, which the case
    // chooses. The result depends on those flags being read only after the first hook returns.
    stub<0x06040000>(
        [](SH2Context& ctx) { put_bytes(ctx.r[4] + entry::kHook2Flags, {u8(get8(ctx.r[4] + 0x1FF))}); });
    stub<0x06040100>([](SH2Context& ctx) { ctx.r[0] = 0x99; });
    put32(e + entry::kHook1, 0x06040000);
    put32(e + entry::kHook2, 0x06040100);
    struct Case {
        u8 flags1, flags2, hook1_leaves;
        std::vector<u32> want;
    };
    const Case kCases[] = {
        {0x7F, 0x7F, 0, {}},
        {0x80, 0x00, 0, {0x06040000}},
        {0x00, 0x80, 0, {0x06040100}},
        {0x80, 0x80, 0x80, {0x06040000, 0x06040100}},
        {0x80, 0x80, 0x00, {0x06040000}}, // hook1 clears hook2's bit
    };
    for (const Case& c : kCases) {
        g_calls.clear();
        // The two flag bytes are adjacent, so one write sets both.
        put_bytes(e + entry::kHook1Flags, {c.flags1, c.flags2});
        put_bytes(e + 0x1FF, {c.hook1_leaves});
        ctx.r[4] = e;
        run(f_060246B2);
        EXPECT_EQ(called(), c.want) << int(c.flags1) << " " << int(c.flags2);
        for (const Call& k : g_calls)
            EXPECT_EQ(k.r4, e);
        // The empty check must come first, because back() on an empty vector is undefined. When
        // the second hook ran last, its r0 is still there on return.
        if (!c.want.empty() && c.want.back() == 0x06040100) {
            EXPECT_EQ(ctx.r[0], 0x99u);
        }
    }
}

} // namespace
