// The text modes' VDP2 screens: library calls in order, the records as they
// are handed over, the register images and VRAM areas written, and the tail
// jump into the priority routine.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// The priority routine sees the caller's r8-r14 and returns for the routine.
u32 g_priority_r8 = 0;
// Logs the call as the recorders do and also keeps r8. In a tail jump the routine has already
// restored the caller's registers, so r8 must hold the test's marker here; in an ordinary call it
// could still hold a working value.
void priority_stand_in(SH2Context& ctx) {
    g_calls.push_back({de::kPriorities, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_priority_r8 = ctx.r[8];
    rts(ctx);
}

// Replaces the library with recorders, so a run yields an ordered call log while the routine's own
// writes to records, images and VRAM stay visible. The clears are recorders too and wipe nothing,
// which the record test relies on.
class TextScreenSetup : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        record<de::kLibraryReset>();
        record<de::kVramConfigClear>();
        record<de::kVramConfigApply>();
        record<de::kChangeOpen>();
        record<de::kScreenConfigClear>();
        record<de::kScreenConfigure>();
        record<de::kCyclePatterns>();
        record<de::kChangeClose>();
        record<de::kScreenPosition>();
        record<de::kScreenZoom>();
        record<de::kTextLayerClear>();
        stand_in(de::kPriorities, priority_stand_in);
    }
};

TEST_F(TextScreenSetup, calls_the_library_in_order_and_ends_in_the_priorities) {
    // Starts the text plane at another address, so the final check proves that the routine sets it
    // to kTextCells.
    put32(dt::kTextPlane, 0x25E72000);
    mark_saved();
    run(f_06010C18);
    expect_saved();
    EXPECT_EQ(g_priority_r8, 0xA5A50008u);
    // Each screen goes through open, clear, configure and close, in the order 4, 8, 16 and 1. The
    // cycle patterns are set while the first screen is open, the text layer is cleared between the
    // third and the fourth, and position and zoom are set before the last close. The priorities
    // come last, as the tail jump.
    const std::vector<Call> want = {
        {de::kLibraryReset, 0, 0, 0, 0},
        {de::kVramConfigClear, dt::kTextVramConfig, 0, 0, 0},
        {de::kVramConfigApply, dt::kTextVramConfig, 0, 0, 0},
        {de::kChangeOpen, 4, 0, 0, 0},
        {de::kScreenConfigClear, dt::kTextNbg0Config, 0, 0, 0},
        {de::kScreenConfigure, 4, dt::kTextNbg0Config, 0, 0},
        {de::kCyclePatterns, dt::kTextCyclePatterns, dt::kTextNbg0Config, 0, 0},
        {de::kChangeClose, dt::kTextCyclePatterns, dt::kTextNbg0Config, 0, 0},
        {de::kChangeOpen, 8, dt::kTextNbg0Config, 0, 0},
        {de::kScreenConfigClear, dt::kTextNbg1Config, dt::kTextNbg0Config, 0, 0},
        {de::kScreenConfigure, 8, dt::kTextNbg1Config, 0, 0},
        {de::kChangeClose, 8, dt::kTextNbg1Config, 0, 0},
        {de::kChangeOpen, 16, dt::kTextNbg1Config, 0, 0},
        {de::kScreenConfigClear, dt::kTextNbg2Config, dt::kTextNbg1Config, 0, 0},
        {de::kScreenConfigure, 16, dt::kTextNbg2Config, 0, 0},
        {de::kChangeClose, 16, dt::kTextNbg2Config, 0, 0},
        {de::kTextLayerClear, 16, dt::kTextNbg2Config, 0, 0},
        {de::kChangeOpen, 1, dt::kTextNbg2Config, 0, 0},
        {de::kScreenConfigClear, dt::kTextRbg0Config, dt::kTextNbg2Config, 0, 0},
        {de::kScreenConfigure, 1, dt::kTextRbg0Config, 0, 0},
        {de::kScreenPosition, 0, 0, 0, 0},
        {de::kScreenZoom, 0x10000, 0x10000, 0, 0},
        {de::kChangeClose, 0x10000, 0x10000, 0, 0},
        {de::kPriorities, 0x0F00, 0, 0, 0},
    };
    // Order is compared on entries alone, so a missing or extra call fails here even though the
    // loop below stops at the shorter list.
    EXPECT_EQ(entries_of(g_calls), entries_of(want));
    // The library reset takes no argument.
    for (size_t k = 1; k < want.size() && k < g_calls.size(); k++) {
        EXPECT_EQ(g_calls[k].r4, want[k].r4) << k;
        // r5 is checked just for these two calls, the record for a configure and the second factor
        // for a zoom; r5 in the other rows is not compared.
        if (want[k].entry == de::kScreenConfigure || want[k].entry == de::kScreenZoom) {
            EXPECT_EQ(g_calls[k].r5, want[k].r5) << k;
        }
    }
    EXPECT_EQ(get32(dt::kTextPlane), kTextCells);
}

TEST_F(TextScreenSetup, fills_the_records_and_leaves_the_fields_it_does_not_write) {
    // Paints the records with 0xEE from the VRAM configuration to the end of the last screen's.
    // Since the recorded clears change nothing, a byte still 0xEE afterwards was not written by
    // the routine itself.
    for (u32 a = dt::kTextVramConfig; a < dt::kTextRbg0Config + 140; a++)
        put8(a, 0xEE);
    run(f_06010C18);
    namespace sc = dt::screen_config;
    struct Row {
        u32 record;
        u32 bytes[9];
        u32 control;
        u32 plane, planes;
    };
    // The first two screens have 0xEEEE as control bits, so that field must be left alone; the
    // third gets 0x00CC and the last gets 0. The last also leaves byte +4 alone and fills 16
    // planes instead of 4.
    const Row rows[] = {
        {dt::kTextNbg0Config, {0, 1, 1, 0, 0, 1, 0, 0, 1}, 0xEEEE, 0x25E1C000, 4},
        {dt::kTextNbg1Config, {0, 1, 1, 0, 0, 1, 0, 0, 1}, 0xEEEE, 0x25E1E000, 4},
        {dt::kTextNbg2Config, {1, 0, 1, 0, 0, 0, 0, 0, 1}, 0x00CC, 0x25E5E000, 4},
        {dt::kTextRbg0Config, {0, 1, 1, 0, 0xEE, 1, 0, 0, 1}, 0x0000, 0x25E60000, 16},
    };
    for (const Row& row : rows) {
        for (u32 k = 0; k < 9; k++)
            EXPECT_EQ(get8(row.record + k), row.bytes[k]) << std::hex << row.record << " +" << k;
        EXPECT_EQ(get16(row.record + sc::kControlBits), row.control) << std::hex << row.record;
        for (u32 k = 0; k < row.planes; k++)
            EXPECT_EQ(get32(row.record + sc::kPlanes + 4 * k), row.plane) << std::hex << row.record;
        // The byte just past the last plane must keep its paint, which catches a loop that runs
        // one plane too far.
        EXPECT_EQ(get8(row.record + sc::kPlanes + 4 * row.planes), 0xEEu) << std::hex << row.record;
    }
    // The long +4 is left to the library's clear.
    const u32 vram[] = {0, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, 1, 1, 0, 0, 0, 0, 0};
    for (u32 k = 0; k < 15; k++)
        EXPECT_EQ(get8(dt::kTextVramConfig + k), vram[k]) << k;
}

TEST_F(TextScreenSetup, writes_images_screen_size_and_vram_areas_the_same_on_every_call) {
    // Each default holds its own index, so a long copied to the wrong place is noticed.
    for (u32 k = 0; k < 16; k++)
        put32(kScreenRegisterDefaults + 4 * k, 0x01000000 + k);
    put32(dt::kScreenWidth, 320);
    put32(dt::kScreenHeight, 240);
    // Memory is dirtied again before the second pass, so that pass must do the whole work anew and
    // cannot succeed on what the first one left.
    for (int pass = 0; pass < 2; pass++) {
        for (u32 a : {0x25E00000u, 0x25E1C000u, 0x25E1E000u, 0x25E20000u, 0x25E40000u, 0x25E60000u})
            for (u32 k = 0; k < 0x2000; k += 4)
                st32(a + k, 0x77777777);
        st16(0x25E6FFFE, 0x7777);
        run(f_06010C18);
        // The last two defaults are the table images that set-up replaces.
        for (u32 k = 0; k < 14; k++)
            EXPECT_EQ(get32(kScrollBlock + 4 * k), 0x01000000 + k);
        EXPECT_EQ(get32(dt::kScreenWidth), 352u);
        EXPECT_EQ(get32(dt::kScreenHeight), 224u);
        EXPECT_EQ(get32(dt::kLineColourImage), 0x00037FFEu);
        // The image counts in units of two bytes: 0x37FFF * 2 = 0x6FFFE, the offset of the word at
        // 0x25E6FFFE that must be cleared. The line colour image is one unit lower.
        EXPECT_EQ(get32(p_stv::kBackScreenImage), 0x00037FFFu);
        EXPECT_EQ(ld16(0x25E6FFFE), 0u);
        struct Area {
            u32 from, bytes, value;
        };
        // Three areas get 0x100 bytes of zeros and three get 0x2000 bytes. The last is filled with
        // the long 0x00001000, so its words alternate between 0 and 0x1000.
        const Area areas[] = {
            {0x25E00000, 0x100, 0}, {0x25E1C000, 0x2000, 0}, {0x25E1E000, 0x2000, 0},
            {0x25E20000, 0x100, 0}, {0x25E40000, 0x100, 0},  {0x25E60000, 0x2000, 0x00001000},
        };
        for (const Area& a : areas) {
            bool same = true;
            for (u32 k = 0; k < a.bytes; k += 4)
                same = same && ld32(a.from + k) == a.value;
            EXPECT_TRUE(same) << std::hex << a.from;
            // For the short areas the next long must still hold the filler, which proves that the
            // clear stops at 0x100. The filler covers just 0x2000 bytes, so the long areas have
            // none left beyond them to test.
            if (a.bytes == 0x100) { EXPECT_EQ(ld32(a.from + 0x100), 0x77777777u) << std::hex << a.from; }
        }
        EXPECT_EQ(ld16(0x25E60000), 0u);
        EXPECT_EQ(ld16(0x25E60002), 0x1000u);
    }
}

} // namespace
} // namespace stv_test
