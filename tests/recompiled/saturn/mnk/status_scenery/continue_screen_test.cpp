// The continue screen's set-up, large digit and removal, and the attract
// demo's stage caption.
#include <algorithm>
#include <array>

#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

constexpr u32 kSoundStop = 0x0604FD5C;
constexpr u32 kMusicHandle = 0x060C544C;
constexpr u32 kRemoveEffects = 0x0603B4CE;
constexpr u32 kCopyPalette = 0x0605E750;
constexpr u32 kDmaPrepare = 0x060621CC;
constexpr u32 kDmaCopy = 0x0606220E;
constexpr u32 kDmaStatus = 0x0606232E;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kUnsignedRemainder = 0x060567B8;
constexpr u32 kItemTable = 0x06068000;
constexpr u32 kItemSources = 0x06069000;
constexpr u32 kPaletteTable = 0x0606A000;
constexpr u32 kSetTable = 0x0606B000;

// The plane is drawn for real, while sound, palette and DMA routines are stubs that record their
// arguments. The tests therefore check which source would go to which address, not the bytes
// copied.
class ContinueScreen : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        put_bytes(kMusicHandle, {0xFF});
        stub<kSoundStop>();
        stub<kRemoveEffects>();
        stub<kCopyPalette>();
        stub<kDmaPrepare>();
        stub<kDmaCopy>();
        stub<kDmaStatus>([](SH2Context& c) { c.r[0] = 0; });
        // The divisor comes in r0 and the dividend in r1, and the remainder goes back in r0: 6 and
        // 0x2B give 1.
        stub<kUnsignedRemainder>([](SH2Context& c) { c.r[0] = c.r[1] % c.r[0]; });
        // VDP2 items 1-7 (whole) and 10-16 (in parts), raw, 0x40 bytes each.
        put32(p_mnk::kGraphicsIndex + 16, kItemTable);
        // The second word of an item is its destination in units of 16 bytes: item 12 gets 0xC0,
        // so its copies are based at 0x25E00C00. The long at the start of the source is the
        // length, and a whole-item copy begins after it, at source + 4.
        for (u32 n = 1; n <= 16; n++) {
            put_words(kItemTable + 8 * n, {0x4244, u16(n * 0x10)});
            put32(kItemTable + 8 * n + 4, source(n));
            put32(source(n), 0x40);
        }
        // Both tables share the index p, so p = 2 pairs whole item 3 with part item 12.
        for (u32 p = 0; p < 7; p++) {
            put16(kContinueItems + 2 * p, 1 + p);
            put16(kContinuePartItems + 2 * p, 10 + p);
        }
        // Graphics sets 29 and 30: one palette item each, told apart by its source.
        put32(p_mnk::kGraphicsIndex + 0, kPaletteTable);
        put32(p_mnk::kGraphicsIndex + 8, kSetTable);
        // The set table points to a list, the list names palette item s, and that item's source
        // 0x1000 + s arrives in r7 of the palette copy: 0x101D for set 29, 0x101E for set 30. The
        // 0xFFFF ends the list.
        for (u32 s : {29u, 30u}) {
            const u32 list = kSetTable + 0x200 + 0x10 * s;
            put32(kSetTable + 4 * s, list);
            put_words(list, {u16(s), 0, 0, 0, 0xFFFF});
            put16(kPaletteTable + 8 * s, 16);
            put32(kPaletteTable + 8 * s + 4, 0x1000 + s);
        }
        put32(p_mnk::kStagePhase, 2);
        // A cell that still holds 0x1111 after a run counts as not written.
        for (u32 a = kPlane; a < kPlane + kPlaneBytes; a += 2)
            put16(a, 0x1111);
    }
    static u32 source(u32 n) { return kItemSources + 0x100 * n; }
    // Rows 4 to 25 and columns 0 to 43, 22 * 44 = 968 cells, must be blank and the rest untouched.
    // A row is 64 cells of two bytes, hence the 0x80. A failed ASSERT leaves this helper only; the
    // calling test goes on.
    static void area_cleared_only() {
        for (u32 y = 0; y < 64; y++)
            for (u32 x = 0; x < 64; x++) {
                const bool inside = y >= 4 && y <= 25 && x <= 43;
                ASSERT_EQ(cell(0x80 * y + 2 * x), inside ? 0xCA00u : 0x1111u) << y << "," << x;
            }
    }
    // The DMA copies as (to, from, count).
    std::vector<std::array<u32, 3>> copies() const {
        std::vector<std::array<u32, 3>> v;
        for (const Call& c : calls_to(kDmaCopy))
            v.push_back({c.r4, c.r5, c.r6});
        return v;
    }
};

TEST_F(ContinueScreen, set_up_draws_one_of_six_variants_with_the_second_random_value) {
    u32 draws = 0;
    // The first draw, 0x11, would leave remainder 5, so the copies below show which of the two
    // draws was used.
    stub<kRandom>([&draws](SH2Context& c) { c.r[0] = ++draws == 1 ? 0x11 : 0x2B; }); // 0x2B mod 6 = 1
    put32(p_mnk::kTextLanguage, 0);
    run(f_06023698);
    area_cleared_only();
    EXPECT_EQ(draws, 2u);
    const auto order = called();
    EXPECT_EQ(std::count(order.begin(), order.end(), kSoundStop), 8);
    EXPECT_EQ(calls_to(kRemoveEffects).size(), 1u);
    ASSERT_EQ(calls_to(kCopyPalette).size(), 1u);
    EXPECT_EQ(calls_to(kCopyPalette)[0].r7, 0x1000u + 30) << "graphics set 30";
    const u32 whole = 0x25E00000 + 16 * 0x30, part = 0x25E00000 + 16 * 0xC0;
    // Both part copies land 0x200 further on than their source offset: 0 goes to 0x200 and 0x800
    // to 0xA00. Source bytes 0x500 to 0x7FF are skipped. The ranges exceed the 0x100 bytes between
    // two sources, which does not matter while the copy is a stub.
    EXPECT_EQ(copies(), (std::vector<std::array<u32, 3>>{
                            {whole, source(3) + 4, 0x40},
                            {part + 0x200, source(12), 0x500},
                            {part + 0xA00, source(12) + 0x800, 0x300},
                        }));
    // The counts checked above ensure that both calls exist, so neither search ends at
    // order.end().
    EXPECT_LT(std::find(order.begin(), order.end(), kRemoveEffects) - order.begin(),
              std::find(order.begin(), order.end(), kCopyPalette) - order.begin());
}

TEST_F(ContinueScreen, set_up_with_another_screen_value_draws_the_single_part_without_random) {
    u32 draws = 0;
    stub<kRandom>([&draws](SH2Context&) { ++draws; });
    put32(p_mnk::kTextLanguage, 1);
    put32(p_mnk::kStagePhase, 6);
    run(f_06023698);
    EXPECT_EQ(draws, 0u);
    // Here the index is 6: whole item 7 and part item 16, whose destination word is 16 * 0x10 =
    // 0x100. The part copy keeps the 0x200 distance, 0x380 + 0x200 = 0x580.
    const u32 part = 0x25E00000 + 16 * 0x100;
    EXPECT_EQ(copies(), (std::vector<std::array<u32, 3>>{
                            {0x25E00000 + 16 * 0x70, source(7) + 4, 0x40},
                            {part + 0x580, source(16) + 0x380, 0x180},
                        }));
}

TEST_F(ContinueScreen, large_digit_draws_0_to_8_as_themselves_and_the_rest_as_9) {
    for (u32 d = 0; d < 10; d++)
        put16(kLargeDigitCells + 2 * d, 0x0100 + 0x20 * d);
    // The last two cases fix how the argument is read: 0xFFFF is a large number, not -1, and
    // 0x10003 draws a 3 because only the low 16 bits count.
    struct Case {
        u32 n, digit;
    } cases[] = {{0, 0}, {1, 1}, {5, 5}, {8, 8}, {9, 9}, {10, 9}, {0xFFFF, 9}, {0x10003, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        // Offset 0x7AC is row 15, column 22, the third column of a wide digit. The marker shows
        // whether a narrow 1 really overwrites that column.
        put16(kPlane + 0x7AC, 0x2222);
        ctx.r[4] = k.n;
        run(f_06023774);
        // Cells are numbered row by row from the table's value. Digit 5 starts at 0xEC00 | 0x1A0 =
        // 0xEDA0 and its second row at 0xEDA3; digit 1 is two cells wide, so its rows advance by
        // 2.
        const u32 first = 0xEC00 | (0x0100 + 0x20 * k.digit);
        const u32 width = k.digit == 1 ? 2 : 3;
        for (u32 y = 0; y < 4; y++) {
            for (u32 x = 0; x < width; x++)
                EXPECT_EQ(cell(0x7A8 + 0x80 * y + 2 * x), first + width * y + x);
            if (k.digit == 1) {
                EXPECT_EQ(cell(0x7AC + 0x80 * y), 0xEC00u) << "column 22 blanked";
            }
        }
        EXPECT_EQ(cell(0x7AE), 0x1111u);
    }
}

TEST_F(ContinueScreen, removal_clears_the_area_loads_set_29_and_restarts_the_stream) {
    put32(0x06073664 + 4, kTexts);
    put_text(kTexts, "X"); // no directory path: the group load gives up at once
    put32(0x060C54F0, u32(-1));
    run(f_06023846);
    area_cleared_only();
    ASSERT_EQ(calls_to(kCopyPalette).size(), 1u);
    EXPECT_EQ(calls_to(kCopyPalette)[0].r7, 0x1000u + 29);
    // Only palettes are loaded on removal, with no DMA copy of graphics.
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(ctx.r[0], u32(-1)) << "the group loader's result";
}

TEST_F(ContinueScreen, demo_caption_only_in_mode_14_in_one_of_two_layouts) {
    struct Case {
        u8 mode;
        u32 area;
        // Offset 0x238 is row 4, column 28, and 0x23C is row 4, column 30, so both layouts end at
        // column 41. The first uses 14 * 5 = 70 consecutive cells, 0xEF01 to 0xEF46.
        u32 at, first, width, rows;
    } cases[] = {{14, 0, 0x238, 0xEF01, 14, 5}, {14, 3, 0x23C, 0xFF47, 12, 7}, {6, 0, 0, 0, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.area);
        g_calls.clear();
        for (u32 a = kPlane; a < kPlane + kPlaneBytes; a += 2)
            put16(a, 0x1111);
        put_bytes(p_mnk::kModeByte, {k.mode});
        put32(p_mnk::kTextLanguage, k.area);
        // A list that opens with 0xFFFF is empty, so these cases look at the drawn cells alone.
        put32(kCaptionPalettes, 0xFFFF0000);
        run(f_0602386C);
        // Counting the changed cells of the whole plane also catches writes outside the caption,
        // which the corner checks below would miss.
        u32 written = 0;
        for (u32 o = 0; o < kPlaneBytes; o += 2)
            written += cell(o) != 0x1111;
        EXPECT_EQ(written, k.width * k.rows);
        // With a width of 0, width - 1 would wrap and the corner offsets would be meaningless.
        if (k.mode != 14) continue;
        EXPECT_EQ(cell(k.at), k.first);
        EXPECT_EQ(cell(k.at + 2 * (k.width - 1)), k.first + k.width - 1);
        EXPECT_EQ(cell(k.at + 0x80 * (k.rows - 1) + 2 * (k.width - 1)), k.first + k.width * k.rows - 1);
    }
    put_words(kCaptionPalettes, {30, 5, 0, 0, 0xFFFF});
    put_bytes(p_mnk::kModeByte, {14});
    run(f_0602386C);
    ASSERT_EQ(calls_to(kCopyPalette).size(), 1u) << "the caption's palettes";
    EXPECT_EQ(calls_to(kCopyPalette)[0].r7, 0x1000u + 30);
    g_calls.clear();
    // The palette list is still filled in here, so the absence of calls comes from the mode and
    // not from an empty list.
    put_bytes(p_mnk::kModeByte, {6});
    run(f_0602386C);
    EXPECT_TRUE(g_calls.empty()) << "nothing loaded outside mode 14";
}

} // namespace
