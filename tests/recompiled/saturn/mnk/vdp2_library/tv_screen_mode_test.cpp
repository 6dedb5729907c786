// The TV screen mode: the TVMD image, the recorded size, the clock change
// through the BIOS vector and the pending word.
#include <vector>

#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

// Calls f_0605D4C0 with the interlace selector in r4, the line selector in r5 and the horizontal
// mode in r6, and checks the TVMD image, the recorded screen size and the pending word. The clock
// service is reached through a vector cell, which SetUp points at this address, where
// record_clock_change logs each call. The tests also fix the registers left at return.
constexpr u32 kClockService = 0x06000C00; // where the tests' vector points

// The return address tells which call site was used, and the image value shows that TVMD had been
// stored before the clock changed.
struct ClockCall {
    u32 clock, ret;
    u16 tvmd; // the image when the call came
    bool operator==(const ClockCall&) const = default;
};
std::vector<ClockCall> g_clock_calls;
void record_clock_change(SH2Context& ctx) {
    g_clock_calls.push_back({ctx.r[4], ctx.pr, u16(get16(kVdp2RegisterImage))});
    put32(kBiosClock, ctx.r[4]);
    ctx.pc = ctx.pr;
}

class TvScreenMode : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_clock_calls.clear();
        put32(kBiosChangeClockCell, kClockService);
        stand_in(kClockService, record_clock_change);
    }
};

TEST_F(TvScreenMode, sets_mode_size_and_clock) {
    struct Case {
        const char* name;
        u32 r4, r5, r6;
        u16 tvmd, height_before;
        u32 clock;
        u16 tvmd_after, width, height;
        std::vector<ClockCall> calls;
    };
    // The mode goes to bits 0 to 2, the lines to bits 4 and 5 and the interlace to bits 6 and 7,
    // with the upper byte kept: 3, 1 and 7 over 0x8100 give 0x81D7. Interlace 3 doubles the
    // height, even one left from before, as 200 becomes 400, but modes 5 to 7 record 480 outright.
    // Odd modes want clock 1 and even ones clock 0, and the service is called only when the clock
    // word differs.
    const Case cases[] = {
        {"the game's usual call", 0, 0, 1, 0x81FF, 0, 1, 0x8101, 352, 224, {}},
        {"double-density interlace", 3, 0, 1, 0x0000, 0, 1, 0x00C1, 352, 448, {}},
        {"clock changed after the store", 0, 0, 1, 0x0000, 0, 0, 0x0001, 352, 224, {{1, 0x0605D5BA, 0x0001}}},
        {"704 by 480 from 240 doubled", 3, 1, 7, 0x8100, 0, 1, 0x81D7, 704, 480, {}},
        {"480 lines win over doubling", 3, 0, 5, 0x0000, 0, 1, 0x00C5, 352, 480, {}},
        {"256 lines doubled", 3, 2, 1, 0x0000, 0, 1, 0x00E1, 352, 512, {}},
        {"selector 1 is no interlace", 1, 0, 1, 0x00C0, 0, 1, 0x0001, 352, 224, {}},
        {"no lines selected keeps the height", 3, 3, 1, 0x0000, 200, 1, 0x00C1, 352, 400, {}},
        {"mode 8 keeps size and clock", 0, 0, 8, 0x0007, 123, 0, 0x0000, 77, 224, {}},
        {"only the low byte counts", 0x100, 0x101, 0x101, 0x0000, 0, 1, 0x0011, 352, 240, {}},
        {"single-density interlace", 2, 0, 0, 0x0000, 0, 0, 0x0080, 320, 224, {}},
        {"clock word 2, even mode", 0, 0, 0, 0x0000, 0, 2, 0x0000, 320, 224, {{0, 0x0605D574, 0x0000}}},
        {"clock word 2, odd mode", 0, 0, 1, 0x0000, 0, 2, 0x0001, 352, 224, {{1, 0x0605D5BA, 0x0001}}},
        {"640 dots need clock 0", 0, 1, 6, 0x0000, 0, 1, 0x0016, 640, 480, {{0, 0x0605D63C, 0x0016}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_clock_calls.clear();
        put16(kVdp2RegisterImage, c.tvmd);
        // The neighbouring word proves that the TVMD store is 16 bits wide.
        put16(kVdp2RegisterImage + 2, 0x1234);
        put16(kVdp2ScreenHeight, c.height_before);
        // 77 is no width the routine records, so it stays visible in the mode 8 case, where the
        // height is still set to 224.
        put16(kVdp2ScreenWidth, 77);
        put32(kBiosClock, c.clock);
        put16(kVdp2Dirty, 0);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x0C0C0000u + i;
        run(f_0605D4C0);
        EXPECT_EQ(get16(kVdp2RegisterImage), c.tvmd_after);
        EXPECT_EQ(get16(kVdp2RegisterImage + 2), 0x1234u);
        EXPECT_EQ(get16(kVdp2ScreenWidth), c.width);
        EXPECT_EQ(get16(kVdp2ScreenHeight), c.height);
        EXPECT_EQ(g_clock_calls, c.calls);
        EXPECT_EQ(get16(kVdp2Dirty), 1u);
        EXPECT_EQ(ctx.r[4], kVdp2Dirty);
        EXPECT_EQ(ctx.r[5], 480u);
        EXPECT_EQ(ctx.r[6], c.r6);
        EXPECT_EQ(ctx.r[7], kVdp2RegisterImage);
        EXPECT_EQ(ctx.r[3], 1u);
        // T is 1 when the pending word was 0 and has been raised. The last test expects 0 when
        // another value was waiting.
        EXPECT_EQ(ctx.t, 1u);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x0C0C0000u + i);
        EXPECT_EQ(ctx.pr, kReturn);
    }
}

TEST_F(TvScreenMode, result_register_by_horizontal_mode) {
    struct Case {
        u32 r6, r0;
    };
    // Clock word 1: odd modes compare it, even modes call and leave the TVMD word.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0x0002}, {5, 1}, {6, 0x0006}, {0x80, 0x80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r6);
        put16(kVdp2RegisterImage, 0);
        put32(kBiosClock, 1);
        ctx.r[4] = ctx.r[5] = 0;
        ctx.r[6] = c.r6;
        run(f_0605D4C0);
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

TEST_F(TvScreenMode, leaves_a_pending_value_in_place) {
    // With 2 already pending, the routine must not replace it with its own 1.
    put16(kVdp2Dirty, 2);
    put32(kBiosClock, 1);
    ctx.r[6] = 1;
    run(f_0605D4C0);
    EXPECT_EQ(get16(kVdp2Dirty), 2u);
    EXPECT_EQ(ctx.r[2], 2u);
    EXPECT_EQ(ctx.r[3], 0xFFF0u);
    EXPECT_EQ(ctx.t, 0u);
}

} // namespace
