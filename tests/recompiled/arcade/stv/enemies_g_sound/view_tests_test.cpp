// The screen and view-volume tests.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kWebLock = 0x0601E420;
// The tests answer 0 for in view and -1 for out of view.
constexpr u32 kOut = 0xFFFFFFFF;
constexpr u32 kCamera = 0x0608DB60;
inline std::deque<u32> g_lock;

// Two kinds of test are checked here. The screen tests compare 16-bit projected coordinates with
// half a screen of 176 x 112; the volume tests compare 16.16 positions with limits that widen with
// depth. The forms that take a slot first ask the web lock, whose answers come from g_lock.
class ViewTests : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        g_lock.clear();
        stand_in(kWebLock, answer<kWebLock, &g_lock, 0>);
    }
    // MACL must survive the call along with the saved registers, and the verdict is what the
    // routine leaves in r0.
    u32 ask(SH2Fn fn, u32 r4, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.macl = 0x600DCAFE;
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x600DCAFEu);
        return ctx.r[0];
    }
    // Fills the fields the screen tests read; x and y are stored as half-words, so negative
    // positions rely on being read back signed.
    void screen(u32 size, u32 scale, i32 x, i32 y) {
        put8(kRecord, size);
        put16(kRecord + 80, scale);
        put16(kRecord + 12, u32(x));
        put16(kRecord + 14, u32(y));
    }
    void place(u32 size, u32 x, u32 y, u32 z) {
        put8(kRecord, size);
        put32(kRecord + 36, x);
        put32(kRecord + 40, y);
        put32(kRecord + 44, z);
    }
};

TEST_F(ViewTests, ScreenTestWidenedByTheProjectedSize) {
    struct Case {
        u32 size, scale;
        i32 x, y;
        u32 answer;
    };
    // The limits are 176 and 112 plus size x scale / 256, and a magnitude must stay below them: 32
    // x 0x100 / 256 = 32 moves them to 208 and 144. The scale is signed, so 0xFFFF with size 1
    // takes one off and 175 is already out.
    const Case cases[] = {
        {0, 0, 175, 0, 0},         {0, 0, 176, 0, kOut},     {0, 0, -176, 0, kOut},
        {0, 0x7FFF, 0, -111, 0},   {32, 0x100, 207, 143, 0}, {32, 0x100, 208, 0, kOut},
        {32, 0x100, 0, 144, kOut}, {1, 0xFFFF, 174, 110, 0}, {1, 0xFFFF, 175, 0, kOut},
    };
    for (const Case& c : cases) {
        screen(c.size, c.scale, c.x, c.y);
        g_calls.clear();
        EXPECT_EQ(ask(f_0604ADD2, kRecord), c.answer) << c.size << " " << c.x << " " << c.y;
        // The y magnitude is asked only once x is inside.
        EXPECT_EQ(count(enemies_entry::kAbsolute), c.answer == 0 || c.y != 0 ? 2u : 1u);
    }
    // In front of the camera only.
    screen(0, 0, 0, 0);
    for (const auto& [camera, z, answer] :
         {std::tuple{0x00100000u, 0x00100000u, 0u}, std::tuple{0x40000000u, 0xC0000000u, kOut}}) {
        put32(kCamera, camera);
        put32(kRecord + 44, z);
        EXPECT_EQ(ask(f_0604ADB4, kRecord), answer);
    }
}

TEST_F(ViewTests, ScreenTestWithAMarginFromTheLowHalfOfR5) {
    struct Case {
        u32 r5;
        i32 x, y;
        u32 answer;
    };
    // The margin is signed: 0x10 gives limits of 192 and 128, and 0xFFF0 gives 160 and 96. 0xFF90
    // is -112, which leaves a height of 0 that even y = 0 is not below.
    const Case cases[] = {{0xABCD0010, 191, 127, 0}, {0x10, 192, 0, kOut},       {0x10, 0, 128, kOut},
                          {0x0000FFF0, 159, 95, 0},  {0x0000FFF0, 160, 0, kOut}, {0xFF90, 0, 0, kOut}};
    for (const Case& c : cases) {
        screen(200, 0x100, c.x, c.y); // the size plays no part here
        EXPECT_EQ(ask(f_0604AE64, kRecord, c.r5), c.answer) << std::hex << c.r5;
        // Its frame: r4 and the margin's half-word below the three saves.
        EXPECT_EQ(get32(stv_test::kStack - 20), kRecord);
        EXPECT_EQ(get16(stv_test::kStack - 16), c.r5 & 0xFFFF);
    }
}

TEST_F(ViewTests, ViewVolumeGrowsWithDepth) {
    struct Case {
        u32 size, margin, x, y, z;
        u32 answer;
    };
    // The limits are (176 or 112 + size + margin) x F and are inclusive, with F = 2.0 minus z's
    // whole part / 256. A z of -0.5 rounds down to -1, hence F = 0x20100. At the deepest z F is
    // 130.0, and (255 + 112) x 130 = 47710 no longer fits a signed 16.16 number.
    const Case cases[] = {
        {0, 0, 0, 0x00E00000, 0, 0},
        {0, 0, 0, 0x00E00001, 0, kOut},
        {0, 0, 0xFEA00000, 0, 0, 0}, // |x| = 352.0
        {0, 0, 0x01600001, 0, 0, kOut},
        {0, 0, 0, 0x01500000, 0xFF000000, 0}, // F = 3.0: 336.0
        {0, 0, 0, 0x01500001, 0xFF000000, kOut},
        {0, 0, 0x02100000, 0, 0xFF000000, 0}, // 528.0
        {0, 0, 0, 0x00E07000, 0xFFFF8000, 0}, // F = 0x20100
        {0, 0, 0, 0x00E07001, 0xFFFF8000, kOut},
        {255, 0, 0, 1, 0x80000000, kOut},     // the limit wraps negative
        {0, 0, 0, 0x36C0000, 0x80000000, 0},  // 112 x 130.0 stays below 2^31
        {0, 0, 0x80000000, 0x80000000, 0, 0}, // -2^31 passes both axes
        {0, 0xFF8F, 0, 0, 0, kOut},           // a margin past the size and 112
        {16, 0x10, 0, 0x01000000, 0, 0},      // (16 + 16 + 112) x 2.0 = 288.0
    };
    for (const Case& c : cases) {
        place(c.size, c.x, c.y, c.z);
        EXPECT_EQ(ask(f_0604AF96, kRecord, c.margin), c.answer)
            << std::hex << c.x << " " << c.y << " " << c.z;
        // The sum of size and sign-extended margin is left on the stack, which shows that the
        // half-word is widened as signed.
        EXPECT_EQ(get32(stv_test::kStack - 8), c.size + exts16(c.margin));
    }
}

TEST_F(ViewTests, DepthRejectionBeyondFiveHundredAndTwelve) {
    struct Case {
        u32 z, answer;
    };
    // 512.0 itself is still accepted on both sides. 0x80000000 has no positive counterpart, so its
    // magnitude stays negative and passes.
    const Case cases[] = {
        {0x02000000, 0}, {0xFE000000, 0}, {0x02000001, kOut}, {0xFDFFFFFF, kOut}, {0x80000000, 0}};
    for (const Case& c : cases) {
        place(0, 0, 0, c.z);
        EXPECT_EQ(ask(f_0604AEE4, kRecord, 0x1234), c.answer) << std::hex << c.z;
        // The record is cleared and the depth moved to the slot, so the second answer rests on the
        // slot's own position. X and Y must be 0, because at z = 512.0 F is 2.0 - 2.0 and the
        // volume has shrunk to nothing.
        place(0, 0, 0, 0);
        put32(kEnemy + field::kZ, c.z);
        put32(kEnemy + field::kX, 0);
        put32(kEnemy + field::kY, 0);
        EXPECT_EQ(ask(f_0604AEAA, kEnemy), c.answer) << std::hex << c.z;
    }
}

TEST_F(ViewTests, AWebLockedSlotIsAlwaysInView) {
    put8(kEnemy + 16, 0);
    // Far outside on X and far beyond 512.0 in depth, so only the lock can make the answer 0.
    put32(kEnemy + field::kX, 0x40000000);
    put32(kEnemy + field::kZ, 0x7F000000);
    for (SH2Fn fn : {f_0604AF08, f_0604AEAA}) {
        g_calls.clear();
        g_lock = {kOut};
        EXPECT_EQ(ask(fn, kEnemy), 0u);
        // Only the slot in r4 is pinned; r5 and r6 are compared with their own logged values.
        EXPECT_EQ(calls_of(kWebLock), (std::vector<Call>{{kWebLock, kEnemy, calls_of(kWebLock)[0].r5,
                                                          calls_of(kWebLock)[0].r6}}));
    }
    // Not locked: the slot's own record decides, the lock searched twice by the depth form.
    put32(kEnemy + field::kZ, 0);
    put8(kEnemy + 16, 0);
    // Exactly the width limit at depth 0, 176 x 2.0 = 352.0. One more in the last bit, further
    // down, is out.
    put32(kEnemy + field::kX, 0x01600000);
    g_calls.clear();
    EXPECT_EQ(ask(f_0604AEAA, kEnemy), 0u);
    EXPECT_EQ(count(kWebLock), 2u);
    put32(kEnemy + field::kX, 0x01600001);
    EXPECT_EQ(ask(f_0604AF08, kEnemy), kOut);
}

} // namespace
} // namespace family_test
