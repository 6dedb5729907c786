// The pages: the six-line text page, the cartridge check result page and the
// picture page.
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

// SetUp stores this address in kCabinetVdp2Image, and the pages' register values are looked up
// from it at the VDP2's own register offsets.
constexpr u32 kImage = 0x06033480;

class Page : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(kCabinetVdp2Image, kImage);
    }
    // The page loop's callees; the task runner clears the flag on pass passes.
    void loop_stand_ins(u32 passes) {
        stand_in<kCabFrameCommands>();
        stand_in<kCabRunTasks>([this, passes](SH2Context&) {
            if (++passes_ == passes) put32(kCabinetPageActive, 0);
        });
        stand_in<kCabStatusStep>();
        stand_in<kCabDrawSprites>();
        stand_in<kCabWaitVblank>(
            [](SH2Context&) { put32(kCabinetFrameCounter, get32(kCabinetFrameCounter) + 1); });
    }
    // Use this for pages that must return 0 in r0; the result page's tests call run directly and
    // do not check r0.
    void run_page(SH2Fn fn) {
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 0u);
    }
    u32 image16(u32 offset) const { return get16(kImage + offset); }
    // The pages' call sites are not on record: every callee finds PR as the
    // page's caller left it, not an address made up for the call.
    static void expect_caller_pr() {
        for (const Call& c : g_calls)
            EXPECT_EQ(c.pr, kReturn) << std::hex << c.address;
    }
    u32 passes_ = 0;
};

// Six-line text page.

TEST_F(Page, text_page_prints_six_lines_and_loops_until_ended) {
    for (u32 layout : {0u, 1u}) {
        SetUp();
        // Page::SetUp does not reset the counter. Left at 1 from the first layout, it would step
        // to 2 and miss the stop at 1, and the loop would not end.
        passes_ = 0;
        loop_stand_ins(1);
        stand_in<kCabPageSetUp>();
        stand_in<kCabSpriteQueueSetUp>();
        stand_in<kCabEmptyTasks>();
        stand_in<kCabStartTasks>();
        std::vector<std::pair<u32, u32>> cursor;
        // The cursor is taken at the moment of each print, since the page moves it between lines.
        stand_in<p_cabinet::kit::kStringPrinter>([&](SH2Context&) {
            cursor.push_back({get32(kCabinetColumn), get32(kCabinetRow)});
        });
        stand_in<kCabFirstFrame>();
        put8(kCabinetLayout, layout);
        // The row table has six bytes for layout 0 followed by six for the other layout. The
        // second half holds 0xF6 to 0xFB to show that the bytes are sign-extended: 0xF6 becomes
        // row -10.
        for (u32 k = 0; k < 12; k++)
            put8(0x0602729F + k, k < 6 ? 10 + k : 0xF0 + k);
        // A column other than the expected 3 shows that the page sets it itself.
        put32(kCabinetColumn, 40);
        run_page(f_0000A9FE);
        expect_caller_pr();
        ASSERT_EQ(cursor.size(), 6u);
        for (u32 k = 0; k < 6; k++) {
            EXPECT_EQ(cursor[k].first, 3u);
            EXPECT_EQ(cursor[k].second, layout == 0 ? 10 + k : exts8(0xF6 + k)) << k;
        }
        // Four set-up calls come before the first print, so call 4 is line one, with its attribute
        // in r4 and its text in r5.
        EXPECT_EQ(g_calls[4].r4, 0x7000u);
        EXPECT_EQ(g_calls[4].r5, 0x060271DEu);
        EXPECT_EQ(g_calls[3].r4, 0x06026F90u);
        // The three words from 0x114 are the VDP2's colour offset A for red, green and blue.
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(image16(0x114 + 2 * k), 0xFF00u);
        // The four words from 0xF0 hold the VDP2's sprite priorities, two to a word, so 0x0606
        // gives priority 6 to both.
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(image16(0xF0 + 2 * k), 0x0606u);
        // The heap starts again as a single block: the head plus the long stored at its offset 4
        // comes to 0x060E0000.
        EXPECT_EQ(get32(kCabinetHeapHead), 0x06041AA0u);
        EXPECT_EQ(get32(0x06041AA4), 0x0009E560u);
        // One pass: the pass in which the flag was cleared still completes.
        EXPECT_EQ(calls_of(kCabDrawSprites), 1u);
        EXPECT_EQ(calls_of(kCabWaitVblank), 1u);
        // This page leaves the status step out, so a pass makes four calls, where the picture page
        // also makes a status call.
        EXPECT_EQ(calls_of(kCabStatusStep), 0u);
        EXPECT_EQ(called().back(), kCabWaitVblank);
    }
}

TEST_F(Page, text_page_ticks_at_each_call_and_each_further_pass) {
    // Three passes mean two branches back, as the third falls out of the loop: 11 + 12 + 2 = 25
    // ticks.
    loop_stand_ins(3);
    stand_in<kCabPageSetUp>();
    stand_in<kCabSpriteQueueSetUp>();
    stand_in<kCabEmptyTasks>();
    stand_in<kCabStartTasks>();
    stand_in<p_cabinet::kit::kStringPrinter>();
    stand_in<kCabFirstFrame>();
    run_page(f_0000A9FE);
    EXPECT_EQ(calls_of(kCabWaitVblank), 3u);
    // Eleven calls of the set-up, four a pass, and the two branches back.
    EXPECT_EQ(ticks(), 11 + 3 * 4 + 2);
}

// Cartridge check result page.

class ResultPage : public Page {
  protected:
    static constexpr u32 kCheck = 0x00004000;
    void SetUp() override {
        Page::SetUp();
        put_rom32(kImageCheckRoutine, kCheck);
        stand_in<kCabPageSetUp>();
        stand_in<kCabWaitVblank>([this](SH2Context&) {
            waits_++;
            // The switch goes down during wait number stop_at_. With 0 it is not pressed, because
            // the count is at least 1 by then.
            if (waits_ == stop_at_) put16(kSwitchesPressed, 0x0008);
        });
        // This one has to compute its result, since the page uses it to take each slot's four-bit
        // code out of the error word. The shift keeps the sign.
        stand_in<p_cabinet::kit::kShiftRight>([](SH2Context& c) { c.r[0] = u32(i32(c.r[0]) >> c.r[1]); });
        stand_in<p_cabinet::kit::kStringPrinter>([this](SH2Context& c) {
            prints_.push_back({c.r[4], c.r[5], get32(kCabinetColumn), get32(kCabinetRow)});
        });
        stand_in<kCabCursorToEntry>();
        // The default answer of 1 makes the page skip its message and the wait for a switch; an
        // answer of 0 brings both.
        stand_in<kCheck>([this](SH2Context& c) { c.r[0] = check_result_; });
        // The code table: code c shows block c with palette 2.
        for (u32 c = 0; c < 16; c++) {
            // The code table has two bytes a code, the text block and then the palette.
            put8(0x0602725F + 2 * c, c);
            put8(0x0602725F + 2 * c + 1, 2);
        }
        // Four slots have 16 name bytes each, and no two bytes are alike, so a cell shows which
        // slot's name was used.
        for (u32 k = 0; k < 64; k++)
            put8(kCartridgeSlotNames + k, 0x41 + k);
        put32(kFirmwareControlFlags, 0x10);
        prints_.clear();
        waits_ = 0;
        stop_at_ = 0;
        check_result_ = 1;
    }
    struct Print {
        u32 attribute, text, column, row;
    };
    std::vector<Print> prints_;
    u32 waits_ = 0, stop_at_ = 0, check_result_ = 1;
};

TEST_F(ResultPage, slots_shown_by_code_with_their_pauses) {
    // Slot 0 has the lowest four bits. Code 15 shows nothing; in 0xFF05 and 0xFF0A slot 0 has a
    // code that is skipped, so slot 1 is the first shown, with digit 0x32. A page takes 31 waits,
    // 40 more for each shown slot and 120 once if there was one: four slots give 31 + 160 + 120 =
    // 311.
    struct Case {
        u32 errors, shown, waits;
        u32 first_digit, first_name; // of the first shown slot
    } cases[] = {
        {0xFFFF, 0, 31, 0, 0},
        {0xFFF0, 1, 31 + 40 + 120, 0x31, kCartridgeSlotNames},
        {0xFF05, 1, 31 + 40 + 120, 0x32, kCartridgeSlotNames},      // slot 0's field not passed over
        {0xFF0A, 1, 31 + 40 + 120, 0x32, kCartridgeSlotNames + 16}, // passed over
        {0xDCB2, 4, 31 + 160 + 120, 0x31, kCartridgeSlotNames},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kCartridgeSlotErrors, c.errors);
        mark_saved();
        run(f_0000B078);
        expect_saved();
        EXPECT_EQ(waits_, c.waits) << std::hex << c.errors;
        // A shown slot prints four times: its label and three text lines.
        EXPECT_EQ(prints_.size(), 4 * c.shown) << std::hex << c.errors;
        // Bit 0x200 is set by the end, and the 0x10 put there by SetUp is kept.
        EXPECT_EQ(get32(kFirmwareControlFlags), 0x210u);
        if (c.shown == 0) continue;
        // The slot line: label at column 6 of row 2, then the routine's own cells.
        EXPECT_EQ(prints_[0].text, 0x0602743Cu);
        EXPECT_EQ(prints_[0].column, 6u);
        EXPECT_EQ(prints_[0].row, 2u);
        // Cells from column 6 are a 0x23 mark, the slot's digit, a bracket at column 9, the 16
        // name bytes from column 10 and the closing bracket at 26. Each has its own palette in the
        // top four bits.
        EXPECT_EQ(get16(kCabinetTextMap + 2 * 128 + 2 * 6), 0x3023u);
        EXPECT_EQ(get16(kCabinetTextMap + 2 * 128 + 2 * 7), 0x3000u | c.first_digit);
        EXPECT_EQ(get16(kCabinetTextMap + 2 * 128 + 2 * 9), 0x705Bu);
        EXPECT_EQ(get16(kCabinetTextMap + 2 * 128 + 2 * 10), 0x5000u | get8(c.first_name));
        EXPECT_EQ(get16(kCabinetTextMap + 2 * 128 + 2 * 26), 0x705Du);
        // Its three text lines at column 4 one row below, with the code's palette.
        EXPECT_EQ(prints_[1].column, 4u);
        EXPECT_EQ(prints_[1].row, 3u);
        // Palette 2 is shifted up by 12 bits to give 0x2000.
        EXPECT_EQ(prints_[1].attribute, 0x2000u);
        // Text lines are 38 bytes apart, which makes a block 3 * 38 = 114 bytes.
        EXPECT_EQ(prints_[2].text, prints_[1].text + 38);
        EXPECT_EQ(prints_[3].text, prints_[1].text + 76);
    }
}

TEST_F(ResultPage, name_cells_and_text_block_of_the_code) {
    put16(kCartridgeSlotErrors, 0xFFFD); // slot 0 code 13
    put8(kCartridgeSlotNames + 0, 0x41);
    put8(kCartridgeSlotNames + 1, 0);
    put8(kCartridgeSlotNames + 2, 0xC1);
    // Code 13 has its pair at bytes 26 and 27. The block number is signed, so 0xFF is -1 and the
    // text lies 114 bytes below block 0.
    put8(0x0602725F + 26, 0xFF); // block -1
    put8(0x0602725F + 27, 0x0C); // palette 12: the attribute is negative
    run(f_0000B078);
    const u32 row = kCabinetTextMap + 2 * 128;
    EXPECT_EQ(get16(row + 2 * 10), 0x5041u);
    // A 0 byte in the name becomes a blank in palette 7 and does not end it, as the cell for byte
    // 15 shows. A byte from 0x80 up is sign-extended, so 0xC1 overrides the palette.
    EXPECT_EQ(get16(row + 2 * 11), 0x7020u);
    EXPECT_EQ(get16(row + 2 * 12), 0xFFC1u);
    EXPECT_EQ(get16(row + 2 * 25), 0x5000u | (0x41 + 15));
    ASSERT_EQ(prints_.size(), 4u);
    EXPECT_EQ(prints_[1].text, 0x06026FA4u - 114);
    // 12 << 12 is 0xC000, which has bit 15 set and reaches the printer sign-extended.
    EXPECT_EQ(prints_[1].attribute, 0xFFFFC000u);
}

TEST_F(ResultPage, vertical_layout_places_cells_down_a_map_column) {
    put8(kCabinetLayout, 1);
    put16(kCartridgeSlotErrors, 0xFFF0);
    run(f_0000B078);
    // In this layout column 6 picks the map row and row 2 gives 2 * (43 - 2) = 82, so the next
    // cell along the line is 128 bytes further on.
    EXPECT_EQ(get16(kCabinetTextMap + 128 * 6 + 82), 0x3023u);
    EXPECT_EQ(get16(kCabinetTextMap + 128 * 7 + 82), 0x3031u);
}

TEST_F(ResultPage, message_and_switch_wait_when_the_check_answers_0) {
    put16(kCartridgeSlotErrors, 0xFFFF);
    check_result_ = 0;
    // With no slot shown, 31 waits come before the message, so 34 is the third wait of the switch
    // loop.
    stop_at_ = 31 + 3; // the third pass of the wait sees the switch
    bool bit_clear_in_wait = false;
    // The flag bit is sampled here because it is set again by the time the page returns, so the
    // end value alone would not show that it was clear.
    stand_in<kCabCursorToEntry>(
        [&](SH2Context&) { bit_clear_in_wait = (get32(kFirmwareControlFlags) & 0x200) == 0; });
    put32(kCabinetPageActive, 0);
    run(f_0000B078);
    EXPECT_TRUE(bit_clear_in_wait);
    ASSERT_EQ(prints_.size(), 4u);
    const u32 texts[4] = {0x06027444, 0x06027458, 0x06027460, 0x0602746C};
    const u32 attributes[4] = {0x2000, 0x7000, 0x2000, 0x7000};
    for (u32 k = 0; k < 4; k++) {
        EXPECT_EQ(prints_[k].text, texts[k]);
        EXPECT_EQ(prints_[k].attribute, attributes[k]);
    }
    // The switch seen after wait 34: one more pass' wait, then the last wait.
    EXPECT_EQ(waits_, 31u + 4u + 1u);
    EXPECT_EQ(get32(kCabinetPageActive), 0u);
    EXPECT_EQ(get32(kFirmwareControlFlags), 0x210u);
}

TEST_F(ResultPage, other_switch_bits_do_not_end_the_wait) {
    put16(kCartridgeSlotErrors, 0xFFFF);
    check_result_ = 0;
    stand_in<kCabWaitVblank>([this](SH2Context&) {
        waits_++;
        // 0xFBF7 has each bit set except 0x0400 and 0x0008, so those two are the ones that end the
        // wait. The press at wait 40 is followed by one more pass and the last wait, giving 42,
        // although the word has changed again by then.
        put16(kSwitchesPressed, waits_ == 40 ? 0x0400 : 0xFBF7);
    });
    run(f_0000B078);
    EXPECT_EQ(waits_, 42u);
}

// Picture page.

class PicturePage : public Page {
  protected:
    // The first three are service routines for interrupt set-up and the fourth is called once by
    // the page. The page finds them through pointers in work RAM, which SetUp fills in.
    static constexpr u32 kRegister = 0x00004100, kSetMask = 0x00004200, kChangeMask = 0x00004300,
                         kAfter = 0x00004400;
    static constexpr u32 kPatterns = 0x06050000;
    void SetUp() override {
        Page::SetUp();
        // Reset here so that a test may call SetUp again and still have loop_stand_ins stop at the
        // right pass.
        passes_ = 0;
        put32(kServiceRegisterHandler, kRegister);
        put32(kServiceSetMask, kSetMask);
        put32(kServiceChangeMask, kChangeMask);
        put32(kServiceAfterFirstFrame, kAfter);
        // Unlike the service pointers, the pointer to the patterns is read from the firmware. It
        // is aimed at work RAM here so that tests can write patterns with put8.
        put_rom32(0x00063464, kPatterns);
        stand_in<kRegister>();
        stand_in<kSetMask>();
        stand_in<kChangeMask>();
        stand_in<kAfter>();
        // The blink depends on the frame count, so the reset has to act on the counter.
        stand_in<kCabFrameReset>([](SH2Context&) { put32(kCabinetFrameCounter, 0); });
        stand_in<kCabDisplayReset>();
        stand_in<kCabSpriteQueueSetUp>();
        stand_in<kCabPictureSetUp>();
        stand_in<kCabLoadSpriteSets>();
        stand_in<kCabLoadPalettes>();
        stand_in<kCabUnpack>();
        stand_in<kCabCopyWords>();
        stand_in<kCabMapBlock>();
        stand_in<kCabRotationList>();
        stand_in<kCabRotationReset>();
        stand_in<kCabRotationPlanes>();
        stand_in<kCabMatrixReset>();
        stand_in<kCabEmptyTasks>();
        stand_in<kCabStartTasks>();
        stand_in<kCabFirstFrame>();
        stand_in<p_cabinet::kit::kStringPrinter>([this](SH2Context& c) {
            prints_.push_back({c.r[5], get32(kCabinetColumn), get32(kCabinetRow)});
        });
        prints_.clear();
        // Interrupts start fully masked. The page has to lower the level to 0 for its vertical
        // blank handlers to run, and a test checks that.
        ctx.i = 15;
    }
    struct Print {
        u32 text, column, row;
    };
    std::vector<Print> prints_;
};

TEST_F(PicturePage, sets_up_interrupts_loads_and_blinks) {
    loop_stand_ins(34);
    // The block is 0x2800 longs, or 0xA000 bytes, and each long has its own value. Checking the
    // last one at 0x060F0000 + 0x9FFC shows that the copy ran to its end.
    for (u32 k = 0; k < 0x2800; k++)
        put_rom32(0x66000 + 4 * k, 0x01000000 + k);
    run_page(f_0000B57C);
    expect_caller_pr();
    EXPECT_EQ(ctx.i, 0u);
    EXPECT_EQ(get32(0x060F0000 + 4 * 0x27FF), 0x010027FFu);
    EXPECT_EQ(get32(kCabinetDisplayState), 1u);
    const Call& vblank_in = g_calls[1];
    EXPECT_EQ(vblank_in.address, kRegister);
    // 0x40 and 0x41 are the SCU's vectors for the start and end of vertical blank.
    EXPECT_EQ(vblank_in.r4, 0x40u);
    EXPECT_EQ(vblank_in.r5, kCabVblankIn);
    EXPECT_EQ(g_calls[2].r4, 0x41u);
    EXPECT_EQ(g_calls[3].r4, 0xFFFFFFFFu);
    // This value has bits 0, 1 and 15 clear; in the SCU's interrupt mask, bits 0 and 1 are the
    // start and end of vertical blank.
    EXPECT_EQ(g_calls[4].r4, 0xFFFF7FFCu);
    // The map four times, each with its cell column and row.
    std::vector<std::pair<u32, u32>> maps;
    // The column comes in r7 and the row is the fifth argument, so it is read from the top of the
    // stack. The four calls cover a grid of two by two blocks, 32 cells wide and 24 high.
    for (const Call& c : g_calls)
        if (c.address == kCabMapBlock) maps.push_back({c.r7, c.stack[0]});
    const std::vector<std::pair<u32, u32>> expected = {{0, 0}, {32, 0}, {0, 24}, {32, 24}};
    EXPECT_EQ(maps, expected);
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(image16(0xF0 + 2 * k), 0x0606u);
    EXPECT_EQ(calls_of(kAfter), 1u);
    // Frames 1 to 31 of the loop (bit 5 clear): the blank text; from 32 the message.
    ASSERT_EQ(prints_.size(), 68u);
    EXPECT_EQ(prints_[0].text, 0x06033274u);
    EXPECT_EQ(prints_[0].column, 10u);
    EXPECT_EQ(prints_[0].row, 13u);
    EXPECT_EQ(prints_[1].row, 14u);
    const Print& on = prints_[2 * 33];
    EXPECT_EQ(on.text, 0x0602747Cu);
    EXPECT_EQ(prints_[2 * 33 + 1].text, 0x06027494u);
    EXPECT_EQ(calls_of(kCabStatusStep), 34u);
    EXPECT_EQ(called().back(), kCabWaitVblank);
}

TEST_F(PicturePage, patterns_copied_or_turned_by_layout) {
    // Pattern 0: only its top-left pixel set; pattern 1: bottom-left; pattern 2: top-right.
    for (u32 layout : {0u, 1u}) {
        SetUp();
        put8(kPatterns + 0, 0x50);
        put8(kPatterns + 32 + 28, 0x60);
        put8(kPatterns + 64 + 3, 0x07);
        // The last byte of the last pattern: 46 patterns of 32 bytes are 0x5C0 bytes, so this is
        // byte 31 of pattern 45.
        put8(kPatterns + 0x5BF, 0x99);
        loop_stand_ins(1);
        put8(kCabinetLayout, layout);
        run_page(f_0000B57C);
        // A pattern is 8 by 8 pixels of four bits, four bytes to a row, with the left pixel in the
        // high half of a byte.
        auto at = [](u32 n, u32 k) { return ld8(0x25E61A00 + 32 * n + k); };
        if (layout == 0) {
            EXPECT_EQ(at(0, 0), 0x50u);
            EXPECT_EQ(at(1, 28), 0x60u);
            EXPECT_EQ(at(45, 31), 0x99u);
        } else {
            // A quarter turn clockwise moves pixel (x, y) to (7 - y, x). The top left pixel goes
            // to (7, 0), the low half of byte 3, so 0x50 becomes 0x05.
            EXPECT_EQ(at(0, 3), 0x05u); // top left to top right
            EXPECT_EQ(at(0, 0), 0x00u);
            EXPECT_EQ(at(1, 0), 0x60u);  // bottom left to top left
            EXPECT_EQ(at(2, 31), 0x07u); // top right to bottom right
        }
    }
}

} // namespace
