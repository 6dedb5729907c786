// The TV screen mode: the TVMD image's mode fields, the kept screen size, the
// firmware's clock change when the width needs the other clock, and the
// request for the commit.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 kClockService = 0x000043B8;
// Indexed by the low byte of the horizontal code: each code calls the service from its own place,
// so the return address tells which branch ran. A row that expects a call needs a code below 8.
constexpr u32 kExpectedReturns[] = {0x06059DCC, 0x06059E12, 0x06059E2A, 0x06059E44,
                                    0x06059E5E, 0x06059E7A, 0x06059E94, 0x06059EB0};

u32 g_dirty_at_call = 0;
void clock_change(SH2Context& ctx) {
    g_calls.push_back({kClockService, ctx.r[4], 0, 0, 0, ctx.pr});
    // Sampled during the call, because by the time the routine returns the request has been
    // written and the order can no longer be seen.
    g_dirty_at_call = ld16(kVdp2Dirty);
    rts(ctx);
}

class TvScreenMode : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        put32(service::kClockChange, kClockService);
        stand_in(kClockService, clock_change);
    }
    void mode(u32 interlace, u32 vertical, u32 horizontal) {
        g_calls.clear();
        ctx.r[4] = interlace;
        ctx.r[5] = vertical;
        ctx.r[6] = horizontal;
        mark_saved();
        run(f_06059D18);
        expect_saved();
    }
};

TEST_F(TvScreenMode, sets_the_fields_the_size_and_the_clock) {
    struct Case {
        const char* name;
        u32 interlace, vertical, horizontal, clock;
        u32 low_byte, width, height;
        int clock_call; // -1: none
    };
    // The low byte is interlace << 6 | vertical << 4 | horizontal, so 3, 2, 2 gives 0xC0 | 0x20 |
    // 0x02 = 0xE2. Height comes from the vertical code, doubled for interlace 3, unless an
    // exclusive horizontal code such as 4, 6 or 7 fixes it at 480. The service is called when the
    // clock setting differs from the horizontal code's low bit, which it receives in r4; a setting
    // of 2 matches neither value.
    const Case cases[] = {
        {"the game's mode", 0, 0, 1, 1, 0x01, 352, 224, -1},
        {"the game's mode from the other clock", 0, 0, 1, 0, 0x01, 352, 224, 1},
        {"double density doubles 240", 3, 1, 0, 0, 0xD0, 320, 480, -1},
        {"double density doubles 256", 3, 2, 2, 0, 0xE2, 640, 512, -1},
        {"exclusive lines win over 256", 2, 2, 6, 0, 0xA6, 640, 480, -1},
        {"interlace code 1 is none", 1, 1, 3, 1, 0x13, 704, 240, -1},
        {"only the low bytes count", 0x100, 0x101, 0x100, 0, 0x10, 320, 240, -1},
        {"a clock setting of 2 changes for an even code", 0, 0, 4, 2, 0x04, 320, 480, 0},
        {"a clock setting of 2 changes for an odd code", 0, 0, 7, 2, 0x07, 704, 480, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kVdp2RegisterImage, 0x81FF); // DISP and BDCLMD kept, bits 7-0 rebuilt
        put16(kVdp2Dirty, 0);
        put32(kClockSetting, c.clock);
        mode(c.interlace, c.vertical, c.horizontal);
        EXPECT_EQ(get16(kVdp2RegisterImage), 0x8100 | c.low_byte);
        EXPECT_EQ(get16(kVdp2ScreenWidth), c.width);
        EXPECT_EQ(get16(kVdp2ScreenHeight), c.height);
        EXPECT_EQ(get16(kVdp2Dirty), 1u);
        if (c.clock_call < 0) {
            EXPECT_TRUE(g_calls.empty());
        } else {
            ASSERT_EQ(g_calls.size(), 1u);
            EXPECT_EQ(g_calls[0].r4, u32(c.clock_call));
            EXPECT_EQ(g_calls[0].pr, kExpectedReturns[c.horizontal & 0xFF]);
            EXPECT_EQ(g_dirty_at_call, 0u); // the request comes after the change
        }
        // The fixture's watch spans VRAM, colour RAM and the VDP2 registers, so the mode must stay
        // in the memory image until a commit.
        EXPECT_TRUE(g_stores.empty());
    }
}

TEST_F(TvScreenMode, codes_outside_their_tables_keep_what_is_there) {
    put32(kClockSetting, 0);
    put16(kVdp2ScreenWidth, 640);
    put16(kVdp2ScreenHeight, 240);
    put16(kVdp2RegisterImage, 0x00FF);
    mode(0, 3, 8);
    // The mode bits are cleared even when no table entry supplies new ones, and the commit is
    // still requested.
    EXPECT_EQ(get16(kVdp2RegisterImage), 0x0000u);
    EXPECT_EQ(get16(kVdp2ScreenWidth), 640u);
    EXPECT_EQ(get16(kVdp2ScreenHeight), 240u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kVdp2Dirty), 1u);

    // Doubling works on the kept height, so the outcome depends on the call before: 240 becomes
    // 480.
    mode(3, 3, 255); // the earlier height doubled
    EXPECT_EQ(get16(kVdp2ScreenHeight), 480u);
    EXPECT_EQ(get16(kVdp2RegisterImage), 0x00C0u);
}

TEST_F(TvScreenMode, leaves_a_pending_request_of_another_value) {
    put32(kClockSetting, 1);
    // A request of 1 is stored over zero in the other tests; here a nonzero word must survive, or
    // the pending request would be lost.
    put16(kVdp2Dirty, 3);
    mode(0, 0, 1);
    EXPECT_EQ(get16(kVdp2Dirty), 3u);
}

} // namespace
