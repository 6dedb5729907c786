// The firmware's text output in both layouts, the two-character number and
// the progress figure.
#include <cstring>

#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

constexpr u32 kPlane = 0x25E62000;

class TextOutput : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x2A40, f_00002A40);
        // Marks all 0x1000 cells with a value the tests never print, so an untouched cell can be
        // told from one written as 0. Tests that loop over cases call SetUp again to get this
        // back.
        for (u32 k = 0; k < 0x2000; k += 2)
            st16(kPlane + k, 0xEEEE);
    }
    void cursor(u32 layout, u32 column, u32 row) {
        put8(0x00202CC8, layout);
        put32(0x00202CCC, column);
        put32(0x00202CD0, row);
    }
    // The bytes must carry their own closing 0, since nothing is added here.
    void text(u32 attribute, std::vector<u8> bytes) {
        for (u32 k = 0; k < bytes.size(); k++)
            put8(0x06030000 + k, bytes[k]);
        ctx.r[4] = attribute;
        ctx.r[5] = 0x06030000;
        call_routine(f_00003B8C);
    }
};

TEST_F(TextOutput, a_text_follows_the_layout_and_its_line_breaks) {
    struct Case {
        u32 layout;
        std::vector<u32> cells;
    };
    // Offsets are in bytes, with 128 to a row. Layout 0 puts column 5 of row 2 at 2 * 128 + 10.
    // Layout 1 is turned: the text column picks the plane's row and text row 2 lands in plane
    // column 43 - 2 = 41, so characters run downwards and a line break moves one plane column to
    // the left.
    const Case cases[] = {{0, {2 * 128 + 10, 2 * 128 + 12, 3 * 128}}, {1, {41 * 2 + 5 * 128, 41 * 2 + 6 * 128, 40 * 2}}};
    for (const Case& c : cases) {
        SetUp();
        cursor(c.layout, 5, 2);
        text(0x1000, {0x41, 0x42, 10, 0x43, 0});
        EXPECT_EQ(ld16(kPlane + c.cells[0]), 0x1041u);
        EXPECT_EQ(ld16(kPlane + c.cells[1]), 0x1042u);
        EXPECT_EQ(ld16(kPlane + c.cells[2]), 0x1043u);
        EXPECT_EQ(get32(0x00202CCC), 1u);
        EXPECT_EQ(get32(0x00202CD0), 3u);
        EXPECT_EQ(ctx.r[4], 0x1000u);
    }
    cursor(0, 0, 0);
    // A leading 0 is printed as a cell and does not end the text; the second 0 does. r5 ends one
    // past that terminator, three bytes on.
    text(0x2000, {0, 0x41, 0});
    EXPECT_EQ(ld16(kPlane), 0x2000u) << "the first byte before any test";
    EXPECT_EQ(ld16(kPlane + 2), 0x2041u);
    EXPECT_EQ(ctx.r[5], 0x06030003u);
}

TEST_F(TextOutput, a_number_as_two_characters) {
    // A tens digit of 0 leaves a bare 0 cell without the attribute. Tens above 9 run on into
    // letters: 100 prints A0 and 127 prints C7. For 0x1FF the low byte taken as -1 explains the
    // second character, 0x30 - 1 = 0x2F.
    const std::tuple<u32, u32, u32> cases[] = {
        {7, 0, 0x5037}, {42, 0x5034, 0x5032}, {100, 0x5041, 0x5030}, {127, 0x5043, 0x5037}, {0x1FF, 0, 0x502F}};
    for (auto [value, first, second] : cases) {
        cursor(0, 4, 1);
        ctx.r[4] = 0x5000;
        ctx.r[5] = value;
        call_routine(f_00003CB2);
        EXPECT_EQ(ld16(kPlane + 128 + 8), first) << value;
        EXPECT_EQ(ld16(kPlane + 128 + 10), second) << value;
        EXPECT_EQ(get32(0x00202CCC), 6u);
    }
}

TEST_F(TextOutput, the_progress_figure_prints_at_each_position_and_counts) {
    const char* texts[3] = {"OK", " ", "P"};
    const u32 rec = 0x06031000;
    struct Case {
        u32 done, total;
        // Byte offsets into the plane, as the checks at 0x104 and 0x204 show; the list in the
        // record ends with 0xFFFF.
        std::vector<u16> positions;
        std::vector<u16> at_first; // the cells from the first position on
    };
    // 3 of 4 prints P, 75 and a space, while a finished count prints OK in place of the figure. A
    // total of 0 yields 0 rather than a division, and an empty list prints nothing but still
    // counts one step.
    const Case cases[] = {
        {3, 4, {0x0104, 0x0204}, {0x5050, 0x5037, 0x5035, 0x2020}},
        {4, 4, {0x0104}, {0x504F, 0x504B, 0x2020, 0xEEEE}},
        {1, 0, {0x0104}, {0x5050, 0x0000, 0x5030, 0x2020}},
        {3, 4, {0xFFFF}, {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Each text takes a four-byte slot in the image, filled up with zeros so that it is
        // terminated.
        for (u32 k = 0; k < 3; k++)
            for (u32 n = 0; n < 4; n++)
                g_board.firmware[0x6720 + 4 * k + n] = n < std::strlen(texts[k]) ? u8(texts[k][n]) : 0;
        cursor(0, 0, 0);
        put32(rec + 8, c.done);
        put32(rec + 36, c.total);
        for (u32 k = 0; k < c.positions.size(); k++)
            put16(rec + 16 + 2 * k, c.positions[k]);
        put16(rec + 16 + 2 * c.positions.size(), 0xFFFF);
        ctx.r[4] = rec;
        ctx.macl = 0x1234;
        call_routine(f_00003D8C);
        // The step is counted after printing: a count of 3 shows 75 and only then becomes 4.
        EXPECT_EQ(get32(rec + 8), c.done + 1);
        EXPECT_EQ(ctx.macl, 0x1234u);
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(ld16(kPlane + 0x104 + 2 * k), c.at_first[k]) << c.done << "/" << c.total << " " << k;
        if (c.positions.size() == 2) { EXPECT_EQ(ld16(kPlane + 0x204), 0x5050u) << "the second position"; }
    }
}

} // namespace
} // namespace firmware_test
