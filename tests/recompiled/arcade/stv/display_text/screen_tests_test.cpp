// The play-area test and the three screen tests, with the web-lock query
// stood in.
#include "tests/recompiled/arcade/stv/display_text/library_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace dtm = p_stv::display_text;

// The tests answer -1 for an object that is out and 0 for one that is in.
constexpr u32 kOut = 0xFFFFFFFF;

// Sets a play area of 100 by 80 units around the centre and a screen of 352 by 224, so half the
// screen is 176 by 112. Limits and positions are 16.16 fixed point, with the whole part in the
// upper half.
class ScreenTests : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(kPlayXMin, 0xFF9C0000); // -100.0
        put32(kPlayYMin, 0xFFB00000); // -80.0
        put32(dtm::kPlayXMax, 0x00640000); // 100.0
        put32(dtm::kPlayYMax, 0x00500000); // 80.0
        put32(dtm::kScreenWidth, 352);
        put32(dtm::kScreenHeight, 224);
        record<le::kWebLock>();
    }
    // Runs one test routine on the fixture's slot and hands back its answer from r0.
    u32 test(SH2Fn fn) {
        call_on(fn, kSlot);
        return ctx.r[0];
    }
};

// The sign of the velocity picks one limit per axis: negative tests the minimum, zero or positive
// the maximum. An object at x = -256 with velocity 1 therefore still counts as in, which lets
// objects enter from outside. The limit itself is in, and one fraction unit beyond it is out.
TEST_F(ScreenTests, the_play_area_is_tested_on_the_side_moved_toward) {
    struct Case {
        const char* what;
        u32 x, vx, y, vy, result;
    };
    const Case cases[] = {
        {"on x max at rest", 0x640000, 0, 0, 0, 0},
        {"just past x max", 0x640001, 0, 0, 0, kOut},
        {"below x min moving back", 0xFF000000, 1, 0, 0, 0},
        {"below x min moving away", 0xFF000000, 0xFFFFFFFF, 0, 0, kOut},
        {"past y max", 0, 0, 0x500001, 0, kOut},
        {"below y min moving down", 0, 0, 0xFFAFFFFF, 0xFFFFFFFF, kOut},
        {"below y min moving up", 0, 0, 0xFFAFFFFF, 1, 0},
    };
    for (const Case& c : cases) {
        put32(kSlot + ls::kX, c.x);
        put32(kSlot + ls::kVelocityX, c.vx);
        put32(kSlot + ls::kY, c.y);
        put32(kSlot + ls::kVelocityY, c.vy);
        EXPECT_EQ(test(f_06014598), c.result) << c.what;
    }
}

// The limit is half the screen plus size * scale / 256, and the distance must be below it: 176 +
// 16 * 256 / 256 = 192, so 191 is in and 192 is out. Scale 0xFC00 is -1024, which makes the x
// limit 176 - 1020 = -844; such an object counts as in even at -32768.
TEST_F(ScreenTests, the_projected_test_widens_half_the_screen_by_the_scaled_size) {
    struct Case {
        const char* what;
        u32 size, scale, sx, sy, result;
    };
    const Case cases[] = {
        {"191 in", 16, 256, 191, 0, 0},
        {"-191 in", 16, 256, 0xFF41, 0, 0},
        {"192 out", 16, 256, 192, 0, kOut},
        {"-192 out", 16, 256, 0xFF40, 0, kOut},
        {"no size: 175 in", 0, 256, 175, 111, 0},
        {"no size: 176 out", 0, 256, 176, 0, kOut},
        {"no scale: y 112 out", 16, 0, 0, 112, kOut},
        {"negative limit counts in", 255, 0xFC00, 0x8000, 0x8000, 0},
        {"-32768 is 32768 away", 16, 256, 0x8000, 0, kOut},
    };
    for (const Case& c : cases) {
        put8(kSlot + ls::kSize, c.size);
        put16(kSlot + ls::kDrawingScale, c.scale);
        put16(kSlot + ls::kScreenX, c.sx);
        put16(kSlot + ls::kScreenY, c.sy);
        EXPECT_EQ(test(f_06014634), c.result) << c.what;
        // Without a lock the second routine must give the same answer as the plain screen test.
        EXPECT_EQ(test(f_060146B6), c.result) << c.what << " (no lock held)";
    }
}

// The size is added unscaled here and only the upper half of the position is read. That rounds
// down, so -0.5 reads as -1 and lies at distance 1. At y the limit is 123: 122 is in and 123 is
// out.
TEST_F(ScreenTests, the_world_position_test_reads_the_whole_part) {
    struct Case {
        u32 x, y, result;
    };
    const Case cases[] = {
        // Limits 112 + 11 for y and 176 + 11 for x.
        {0, 0xFFFF8000, 0},    // -0.5: d = 1
        {0, 0x007A0000, 0},    // 122
        {0, 0x007B0000, kOut}, // 123
        {0x00BA0000, 0, 0},    // 186
        {0xFF450000, 0, kOut}, // -187
    };
    put8(kSlot + ls::kSize, 11);
    for (const Case& c : cases) {
        put32(kSlot + ls::kX, c.x);
        put32(kSlot + ls::kY, c.y);
        EXPECT_EQ(test(f_060145E6), c.result) << std::hex << c.x << " " << c.y;
    }
}

// At x = 400 with no size the object is well past 176, so the lock query decides. Only the answer
// -1 keeps it in; 0 and 1 both leave it out.
TEST_F(ScreenTests, a_web_locked_object_out_of_the_screen_counts_in) {
    put8(kSlot + ls::kSize, 0);
    put16(kSlot + ls::kScreenX, 400);
    for (u32 answer : {0xFFFFFFFFu, 0u, 1u}) {
        g_calls.clear();
        // The loop variable hides the fixture's method of the same name, so the call needs this.
        this->answer(le::kWebLock, {answer});
        EXPECT_EQ(test(f_060146B6), answer == 0xFFFFFFFF ? 0u : kOut) << answer;
        // The query is made once per test and is given the slot as its argument.
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].r4, kSlot);
    }
}

} // namespace
} // namespace stv_test
