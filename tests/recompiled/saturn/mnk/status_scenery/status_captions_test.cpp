// The status message and the captions: the table entry each prints, where,
// and on which frames the gated caption prints at all.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// Runs the caption and status message printers and compares the text found in the layer with the
// table entry expected. Each of the four tables gets texts with its own prefix, so a wrong table
// shows up as clearly as a wrong entry. The mode byte and the frame counter are planted before a
// run where they matter, since they decide the place, the entry and whether anything is printed.
class StatusCaptions : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        for (u32 n = 0; n < 4; n++) {
            pointer_text(kStatusMessages, n, kTexts + 0x10 * n, "MSG" + std::to_string(n));
            pointer_text(kCaptionTexts, n, kTexts + 0x100 + 0x10 * n, "CAP" + std::to_string(n));
            pointer_text(kCaptionTableB, n, kTexts + 0x200 + 0x10 * n, "B" + std::to_string(n));
            pointer_text(kCaptionTableC, n, kTexts + 0x300 + 0x10 * n, "C" + std::to_string(n));
        }
    }
    void clear() { std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes); }
    bool blank() const {
        for (u32 o = 0; o < kPlaneBytes; o += 2)
            if (cell(o) != 0) return false;
        return true;
    }
};

TEST_F(StatusCaptions, blinking_captions_choose_by_the_frame_counter_and_move_in_the_demo) {
    // Argument 1 selects entries 2 and 3, and counter bit 0x20 picks between them: 31 gives CAP2,
    // 32 gives CAP3 and 0x40 gives CAP2 again. The gated caption prints only when the counter's
    // low four bits are 5, as in 5, 21 and 37. Mode 14 adds 0x200 bytes, four rows of 0x80.
    struct Case {
        SH2Fn fn;
        u32 counter;
        u8 mode;
        const char* want; // nullptr: nothing printed
        u32 at;
    } cases[] = {
        {f_06022C34, 5, 6, "CAP2", 0x99A},     {f_06022C34, 37, 6, "CAP3", 0x99A},
        {f_06022C34, 21, 14, "CAP2", 0xB9A},   {f_06022C34, 6, 6, nullptr, 0},
        {f_06022C34, 20, 6, nullptr, 0},       {f_06022C34, 0, 6, nullptr, 0},
        {f_06022BDC, 31, 6, "CAP2", 0x99A},    {f_06022BDC, 32, 6, "CAP3", 0x99A},
        {f_06022BDC, 0x40, 14, "CAP2", 0xB9A},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter);
        // Text left by an earlier case would make the blank check fail.
        clear();
        put32(p_mnk::kVblankCounter, k.counter);
        put_bytes(p_mnk::kModeByte, {k.mode});
        ctx.r[4] = 1;
        run(k.fn);
        if (k.want) {
            EXPECT_EQ(text_at(k.at), k.want);
        } else {
            EXPECT_TRUE(blank());
        }
    }
}

TEST_F(StatusCaptions, caption_printers_take_the_low_byte_and_move_four_rows_in_the_demo) {
    struct Case {
        SH2Fn fn;
        u32 entry;
        u8 mode;
        const char* want;
        u32 at;
    } cases[] = {
        {f_06022B98, 0x102, 6, "B2", 0x300},
        {f_06022B98, 1, 14, "B1", 0x500},
        {f_06022BBA, 0xF03, 7, "C3", 0x300},
        {f_06022BBA, 0, 14, "C0", 0x500},
    };
    // The caller gives the place, and the printer adds the 0x200 for mode 14 itself: 0x300 becomes
    // 0x500. Entry 0xF03 is read as 3.
    for (const Case& k : cases) {
        clear();
        put_bytes(p_mnk::kModeByte, {k.mode});
        ctx.r[4] = kPlane + 0x300;
        ctx.r[5] = k.entry;
        run(k.fn);
        EXPECT_EQ(text_at(k.at), k.want);
    }
}

TEST_F(StatusCaptions, status_message_stays_on_row_3_in_every_mode) {
    for (u8 mode : {6, 14}) {
        for (u32 n : {0u, 2u}) {
            clear();
            put_bytes(p_mnk::kModeByte, {mode});
            ctx.r[4] = n;
            run(f_06022B4A);
            // Offset 0x1A4 is row 3, three rows of 0x80 plus 0x24, and mode 14 does not move it.
            EXPECT_EQ(text_at(0x1A4), "MSG" + std::to_string(n));
        }
    }
}

} // namespace
