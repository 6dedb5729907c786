// The view reset and the full screen set-up: the library calls in order with
// their arguments, the screen records as the library reads them, the scroll
// block, the screen size, and the VRAM the set-up clears.
#include <gtest/gtest.h>

#include <array>

#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "tests/recompiled/saturn/mnk/display_list/quads_fixture.h"

namespace {
using namespace quads_test;
using namespace p_mnk;

// Runs the view reset f_06011042 and the full set-up f_060110D4 with the library entries replaced,
// then checks call order, arguments, records, register image and VRAM. SetUp fills memory with
// marks so that untouched bytes can be told from written ones. Most replacements just log the
// call, but the clear also zeroes the record and the configure call also copies it, because the
// set-up changes a record later. The full set-up has the reset's effects too, so both share
// expect_view_reset().
constexpr u32 kImageBlockEnd = kVdp2RegisterImage + 0xB0;

// The screen records as the configure call found them, by selector.
struct Snapshot {
    u32 selector;
    // Twelve bytes of settings, then two groups of sixteen plane longs: 12 + 64 + 64 = 140.
    std::array<u8, 140> bytes;
};
std::vector<Snapshot>& configured() {
    static std::vector<Snapshot> seen;
    return seen;
}
void configure_stand_in(SH2Context& ctx) {
    // Copied at the call because the NBG2 record changes afterwards: its first byte is 1 here and
    // 0 once the set-up ends.
    Snapshot s{ctx.r[4], {}};
    for (u32 i = 0; i < 140; i++)
        s.bytes[i] = u8(get8(ctx.r[5] + i));
    configured().push_back(s);
    recorder<screen_entry::kScreenConfig>(ctx);
}
// The library's clear: bytes +0..+8, the word +10 and the longs +12..+75.
void clear_stand_in(SH2Context& ctx) {
    for (u32 i = 0; i < 76; i++)
        if (i != 9) put_bytes(ctx.r[4] + i, {0});
    recorder<screen_entry::kScreenConfigClear>(ctx);
}

class ScreenSetup : public QuadsTest {
  protected:
    void SetUp() override {
        QuadsTest::SetUp();
        // The list is static and outlives a test, so it has to be emptied before the next one.
        configured().clear();
        stand_in(screen_entry::kSubSettingsReset, recorder<screen_entry::kSubSettingsReset>);
        stand_in(screen_entry::kVramConfigClear, recorder<screen_entry::kVramConfigClear>);
        stand_in(screen_entry::kVramConfig, recorder<screen_entry::kVramConfig>);
        stand_in(screen_entry::kOpenChange, recorder<screen_entry::kOpenChange>);
        stand_in(screen_entry::kScreenConfigClear, clear_stand_in);
        stand_in(screen_entry::kScreenConfig, configure_stand_in);
        stand_in(screen_entry::kCyclePatterns, recorder<screen_entry::kCyclePatterns>);
        stand_in(screen_entry::kCloseChange, recorder<screen_entry::kCloseChange>);
        stand_in(screen_entry::kScrollPosition, recorder<screen_entry::kScrollPosition>);
        stand_in(screen_entry::kZoom, recorder<screen_entry::kZoom>);
        stand_in(screen_entry::kPriority, recorder<screen_entry::kPriority>);
        stand_in(screen_entry::kClearTextLayer, recorder<screen_entry::kClearTextLayer>);
        // Each long carries its own index, so a long copied to the wrong place shows up.
        for (u32 i = 0; i < kScrollBlockLongs; i++)
            put32(kDefaultScrollSettings + 4 * i, 0x11110000 + i);
        // The bytes ahead of the scroll block must still hold this mark after a run, which shows
        // that the copy starts no earlier than kScrollImage.
        for (u32 a = kVdp2RegisterImage; a < kImageBlockEnd; a++)
            put_bytes(a, {0xA5});
        for (u32 a = kVramConfigRecord; a < kRbg0Record + 140; a++)
            put_bytes(a, {0x5A});
        // Differs from the expected 352 by 224 in both longs, so the reset has to write both.
        put32(kScreenWidth, 320);
        put32(kScreenHeight, 448);
    }
    void expect_view_reset() {
        for (u32 a = kVdp2RegisterImage; a < kScrollImage; a++)
            ASSERT_EQ(get8(a), 0xA5u) << std::hex << a;
        // The last two longs are the line colour and back screen addresses. The reset leaves the
        // defaults there but the full set-up replaces them, so the calling tests check them.
        for (u32 i = 0; i < kScrollBlockLongs - 2; i++)
            EXPECT_EQ(get32(kScrollImage + 4 * i), 0x11110000 + i) << i;
        EXPECT_EQ(get32(kScreenWidth), 352u);
        EXPECT_EQ(get32(kScreenHeight), 224u);
    }
};

TEST_F(ScreenSetup, view_reset_restores_sub_settings_scroll_block_and_screen_size_only) {
    run(f_06011042);
    expect_view_reset();
    EXPECT_EQ(get32(kLineColourImage), 0x1111000Eu);
    EXPECT_EQ(get32(kBackScreenImage), 0x1111000Fu);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].address, screen_entry::kSubSettingsReset);
    EXPECT_EQ(get32(kVramConfigRecord), 0x5A5A5A5Au);
}

TEST_F(ScreenSetup, set_up_calls_the_library_in_order_with_its_arguments) {
    using namespace screen_entry;
    using namespace screen_selector;
    run(f_060110D4);
    // The tail call's return is the set-up's.
    struct Want {
        u32 address, r4;
        // An expected value has to be non-negative as an int: one with the top bit set would count
        // as not checked.
        int r5 = -1; // -1: not checked
        int r6 = -1;
    };
    // The reset's call comes first, then the VRAM configuration. Each screen's calls sit between
    // an open and a close, and each record is cleared before it is configured, since a later clear
    // would wipe the settings. The cycle patterns go inside NBG0's bracket, and the scroll
    // position and zoom inside RBG0's. NBG3 is opened and closed without a configure call.
    const Want kWant[] = {
        {kSubSettingsReset, 0},
        {kVramConfigClear, kVramConfigRecord},
        {kVramConfig, kVramConfigRecord},
        {kOpenChange, kNbg0},
        {kScreenConfigClear, kNbg0Record},
        {kScreenConfig, kNbg0, int(kNbg0Record)},
        {kCyclePatterns, kDefaultCyclePatterns},
        {kCloseChange, 0},
        {kOpenChange, kNbg1},
        {kScreenConfigClear, kNbg1Record},
        {kScreenConfig, kNbg1, int(kNbg1Record)},
        {kCloseChange, 0},
        {kOpenChange, kNbg2},
        {kScreenConfigClear, kNbg2Record},
        {kScreenConfig, kNbg2, int(kNbg2Record)},
        {kCloseChange, 0},
        {kClearTextLayer, 0},
        {kOpenChange, kNbg3},
        {kCloseChange, 0},
        {kOpenChange, kRbg0},
        {kScreenConfigClear, kRbg0Record},
        {kScreenConfig, kRbg0, int(kRbg0Record)},
        {kScrollPosition, 0, 0, 0},
        {kZoom, 0x00010000, 0x00010000},
        {kCloseChange, 0},
        {kPriority, 0x0F00, 0},
    };
    ASSERT_EQ(calls().size(), std::size(kWant));
    for (size_t i = 0; i < std::size(kWant); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls()[i].address, kWant[i].address);
        // The r4 of these three entries is not compared, so the 0 in their rows is not an
        // expectation.
        const bool has_arguments = kWant[i].address != kSubSettingsReset &&
                                   kWant[i].address != kCloseChange && kWant[i].address != kClearTextLayer;
        if (has_arguments) {
            EXPECT_EQ(calls()[i].r4, kWant[i].r4);
        }
        if (kWant[i].r5 >= 0) {
            EXPECT_EQ(calls()[i].r5, u32(kWant[i].r5));
        }
        if (kWant[i].r6 >= 0) {
            EXPECT_EQ(calls()[i].r6, u32(kWant[i].r6));
        }
    }
}

// Compares the copies taken at each configure call, not the records as the set-up leaves them. An
// NBG record names one address for its four planes and leaves the other twelve longs zero, while
// RBG0 fills all sixteen.
TEST_F(ScreenSetup, set_up_hands_the_library_each_screens_record) {
    run(f_060110D4);
    struct Want {
        u32 selector;
        u8 bytes[9];
        u16 supplement;
        u32 plane, planes;
    };
    const Want kWant[] = {
        {screen_selector::kNbg0, {0, 1, 1, 0, 0, 1, 0, 0, 1}, 0x0000, 0x25E1C000, 4},
        {screen_selector::kNbg1, {0, 1, 1, 0, 0, 1, 0, 0, 1}, 0x0000, 0x25E1E000, 4},
        {screen_selector::kNbg2, {1, 0, 1, 0, 0, 0, 0, 0, 1}, 0x00CC, 0x25E5E000, 4},
        {screen_selector::kRbg0, {0, 1, 1, 0, 0, 1, 0, 0, 1}, 0x0000, 0x25E60000, 16},
    };
    ASSERT_EQ(configured().size(), std::size(kWant));
    for (size_t n = 0; n < std::size(kWant); n++) {
        const Want& w = kWant[n];
        const std::array<u8, 140>& b = configured()[n].bytes;
        SCOPED_TRACE(w.selector);
        EXPECT_EQ(configured()[n].selector, w.selector);
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(b[i], w.bytes[i]) << "+" << i;
        // Neither the clear nor the set-up writes this byte, so the mark remains.
        EXPECT_EQ(b[9], 0x5A);
        EXPECT_EQ(u32(b[10] << 8 | b[11]), w.supplement);
        for (u32 p = 0; p < 16; p++) {
            const u32 at = 12 + 4 * p;
            // SH-2 memory is big-endian, so the first byte is the highest.
            const u32 v = u32(b[at]) << 24 | u32(b[at + 1]) << 16 | u32(b[at + 2]) << 8 | b[at + 3];
            EXPECT_EQ(v, p < w.planes ? w.plane : 0u) << "plane " << p;
        }
        // Rotation parameter B's planes are neither cleared nor written.
        for (u32 i = 76; i < 140; i++)
            ASSERT_EQ(b[i], 0x5A) << "+" << i;
    }
    // Only the NBG2 record's display byte is cleared afterwards, by the NBG3 bracket.
    EXPECT_EQ(get8(kNbg2Record), 0u);
    // The replaced VRAM configuration clear writes nothing, so these ones and zeros are the
    // set-up's own writes. Byte 15 is past the last one it writes.
    EXPECT_EQ(get8(kVramConfigRecord + 8), 1u);
    EXPECT_EQ(get8(kVramConfigRecord + 9), 1u);
    for (u32 i = 10; i <= 14; i++)
        EXPECT_EQ(get8(kVramConfigRecord + i), 0u) << i;
    EXPECT_EQ(get32(kVramConfigRecord), 0u);
    EXPECT_EQ(get8(kVramConfigRecord + 15), 0x5Au);
}

// The defaults have to be copied before the two table addresses are written, or the copy would put
// 0x1111000E and 0x1111000F back. The VDP2 counts these addresses in words, so 0x00037FFF is byte
// 0x6FFFE of VRAM. The text plane is the same address as NBG2's plane.
TEST_F(ScreenSetup, set_up_overrides_the_table_addresses_and_sets_size_and_text_plane) {
    run(f_060110D4);
    expect_view_reset();
    EXPECT_EQ(get32(kLineColourImage), 0x00037FFEu);
    EXPECT_EQ(get32(kBackScreenImage), 0x00037FFFu);
    EXPECT_EQ(get32(kTextPlane), 0x25E5E000u);
}

TEST_F(ScreenSetup, set_up_clears_the_screens_vram) {
    struct Area {
        u32 from, bytes, value, width;
    };
    // The word at 0x25E6FFFE is the back screen table that the set-up points to. The areas at
    // 0x25E1C000, 0x25E1E000 and 0x25E60000 are the NBG0, NBG1 and RBG0 planes. The text plane at
    // 0x25E5E000 is not listed because its clear is a library call that is just logged here.
    const Area kAreas[] = {
        {0x25E40000, 256, 0, 4},    {0x25E00000, 256, 0, 4}, {0x25E1C000, 0x2000, 0, 2},
        {0x25E1E000, 0x2000, 0, 2}, {0x25E20000, 256, 0, 4}, {0x25E60000, 0x4000, 0x00001000, 4},
        {0x25E6FFFE, 2, 0, 2},
    };
    // Longs just outside the areas, which stay as they were.
    const u32 kGuards[] = {0x25E3FFFC, 0x25E40100, 0x25E00100, 0x25E1BFFC,
                           0x25E20100, 0x25E64000, 0x25E6FFFA};
    // Filled with a nonzero mark first, so that a zero found later must have been written by the
    // set-up.
    for (const Area& a : kAreas)
        for (u32 at = a.from; at < a.from + a.bytes; at += 2)
            st16(at, 0x7777);
    // The areas from 0x25E1C000 to 0x25E20100 adjoin, so guards stand at the two ends of that
    // stretch and not between them.
    for (u32 g : kGuards)
        st32(g, 0xCAFEF00D);
    run(f_060110D4);
    for (const Area& a : kAreas) {
        SCOPED_TRACE(::testing::Message() << std::hex << a.from);
        // Reads in the area's own width, because the RBG0 pattern is a long: word by word it would
        // alternate between 0x0000 and 0x1000.
        for (u32 at = a.from; at < a.from + a.bytes; at += a.width) {
            const u32 got = a.width == 4 ? ld32(at) : ld16(at);
            ASSERT_EQ(got, a.value) << std::hex << at;
        }
    }
    for (u32 g : kGuards)
        EXPECT_EQ(ld32(g), 0xCAFEF00Du) << std::hex << g;
}

TEST_F(ScreenSetup, polls_before_each_call_and_at_each_loop_back) {
    run(f_06011042);
    // One poll before the single library call, and fifteen as the copy loop goes back for the rest
    // of its sixteen longs.
    EXPECT_EQ(ticks(), 1 + 15);
}

} // namespace
