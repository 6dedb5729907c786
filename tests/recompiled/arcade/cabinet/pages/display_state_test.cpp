// The display-state upload, the sprite-layer tag list, the cell-block writer
// and the cache reset: what they write where, and in which order.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// Stores the watch saw: address, value and size.
struct Store {
    u32 at, value;
    int size;
    bool operator==(const Store&) const = default;
};
// Global because the watch callback is a plain function pointer and its lambda can capture
// nothing.
std::vector<Store> g_stores;

class DisplayState : public KitTest {
  protected:
    // Empties the log and then arms the watch over len bytes from lo. Call it after the test's own
    // set-up stores, just before the run, so that only the code under test is logged.
    void watch(u32 lo, u32 len) {
        g_stores.clear();
        sh2_set_watch(lo, len);
        g_sh2_watch_report = [](u32 address, u32 value, int size, const void*) {
            g_stores.push_back({address, value, size});
        };
    }
    void TearDown() override {
        // The watch and its callback are global, so they are taken down here before another test
        // can store into the log.
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
        KitTest::TearDown();
    }
};

TEST_F(DisplayState, rotation_table_a_starts_unrotated_and_unscaled) {
    // A filler that is neither 0 nor a wanted value, so a long the code skips cannot pass as
    // written.
    for (u32 k = 0; k < 256; k += 4)
        put32(kRotationParams + k, 0xDDDDDDDD);
    run(f_06024A30);
    EXPECT_EQ(get32(kRotationTable), kRotationParams);
    // All 28 longs from 0x00 to 0x6C must be written; offsets not named in the switch must hold 0,
    // not the filler.
    for (u32 offset = 0; offset <= 0x6C; offset += 4) {
        u32 want = 0;
        switch (offset) {
        case 0x10:
        case 0x14:
        case 0x1C:
        case 0x2C:
        case 0x4C:
        case 0x50:
        case 0x6C:
            // 1.0 in 16.16 fixed point.
            want = 0x00010000;
            break;
        case 0x34:
        case 0x3C:
            // Two 16-bit values in one long: 0xB0 = 176 and 0x70 = 112.
            want = 0x00B00070;
            break;
        case 0x38:
            want = 0x00FB0000;
            break;
        }
        EXPECT_EQ(get32(kRotationParams + offset), want) << std::hex << offset;
    }
    // The rest of the 256 filled bytes must stay as they were.
    for (u32 offset = 0x70; offset < 0x100; offset += 4)
        EXPECT_EQ(get32(kRotationParams + offset), 0xDDDDDDDDu) << std::hex << offset;
    EXPECT_EQ(ctx.r[0], 0x00010000u);
    EXPECT_EQ(ctx.r[3], kRotationTable);
    EXPECT_EQ(ctx.r[4], kRotationParams);
    EXPECT_EQ(ctx.gbr, kRotationParams);
}

TEST_F(DisplayState, the_upload_writes_the_tables_then_the_registers_in_order) {
    for (u32 k = 0; k < 64; k++)
        put32(kRotationParams + 4 * k, 0x01000000 + k);
    // Each word carries its own offset, so a value copied to the wrong register gives itself away.
    for (u32 k = 0; k < 0x120; k += 2)
        put16(kVdp2Image + k, 0x4000 + k);
    // Bit 0 is clear here, since the upload takes that bit from the live register and not from the
    // image.
    put16(kVdp2Image, 0x8000);
    mark_saved();
    // One range from the rotation table in VRAM to the end of the registers, so a single log
    // proves the order of both copies and shows any stray store between them.
    watch(kRotationVram, kVdp2Registers + 0x120 - kRotationVram);
    run(f_06024B18);
    expect_saved();
    std::vector<Store> want;
    for (u32 k = 0; k < 64; k++)
        want.push_back({kRotationVram + 4 * k, 0x01000000 + k, 4});
    want.push_back({kVdp2Registers, 0x8000 | (ld16(kVdp2Registers) & 1), 2});
    // Offsets 0x004, 0x008 and 0x00A are left out: on the VDP2 they are the read-only status and
    // counter registers.
    for (u32 offset : {0x002u, 0x006u, 0x00Cu, 0x00Eu})
        want.push_back({kVdp2Registers + offset, 0x4000 + offset, 2});
    // From 0x010 on, two image words go out as one long, the lower offset in the high half: 0x4010
    // and 0x4012 become 0x40104012.
    for (u32 offset = 0x010; offset < 0x120; offset += 4)
        want.push_back({kVdp2Registers + offset, (0x4000 + offset) << 16 | (0x4000 + offset + 2), 4});
    EXPECT_EQ(g_stores, want);
    EXPECT_EQ(ctx.r[3], 0x06018C88u);
    EXPECT_EQ(ctx.r[5], kVdp2Base);
    EXPECT_EQ(ctx.r[6], 0u);
    EXPECT_EQ(ctx.pr, kReturn);
    // A loop ticks once less than it copies: 64 table longs give 63, and the 68 register longs
    // from 0x010 to 0x11C give 67.
    EXPECT_EQ(ticks(), 1 + 63 + 67); // the inner call and the copies' back-edges
}

TEST_F(DisplayState, the_register_upload_keeps_the_live_resolution_bit) {
    struct Case {
        u32 image, live, written;
    };
    // The written word is the image with bit 0 replaced by the live one: image 0x8001 with live 0
    // gives 0x8000.
    const Case cases[] = {{0x8000, 1, 0x8001}, {0x8001, 0, 0x8000}, {0x8003, 1, 0x8003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        st16(kVdp2Registers, c.live);
        // Makes sure the live bit really took, or the case would prove nothing.
        ASSERT_EQ(ld16(kVdp2Registers) & 1, c.live);
        put16(kVdp2Image, c.image);
        watch(kVdp2Registers, 2);
        run(f_060249E4);
        EXPECT_EQ(g_stores, (std::vector<Store>{{kVdp2Registers, c.written, 2}}));
        EXPECT_EQ(ctx.r[0], c.live);
    }
}

TEST_F(DisplayState, sprite_tags_set_single_bits_of_the_image_through_its_pointer) {
    constexpr u32 kList = 0x06050000, kImage = 0x06060000;
    // A jump table of signed 16-bit distances, counted from the table's own address. Tag 33 uses
    // entry 0 and tag 48 entry 15; the last five entries, tags 44 to 48, share one target.
    const i16 offsets[16] = {-278, -254, -236, -216, -194, -178, -158, -136,
                             -116, -96,  -48,  -26,  -26,  -26,  -26,  -26};
    for (u32 k = 0; k < 16; k++)
        put16(0x06024C60 + 2 * k, u16(offsets[k]));
    struct Case {
        const char* name;
        // Pairs of tag and value, closed by a tag of 0. In {33, 0, 0} the first 0 is therefore a
        // value and the second the end.
        std::vector<u32> list;
        u32 word, before, after;
    };
    // A tag clears its bit and then ors in the value shifted to that bit, without masking it. For
    // tag 34, bit 9, a 3 gives 3 << 9 = 0x0600; for tag 33, bit 15, a 2 shifts out of the word and
    // leaves the bit clear.
    const Case cases[] = {
        {"two window bits", {33, 1, 34, 1, 0}, 0x0D4, 0, 0x8200},
        {"a bit cleared", {33, 0, 0}, 0x0D4, 0xFFFF, 0x7FFF},
        {"tags outside 33-48 skipped with their values", {32, 1, 49, 1, 34, 1, 0}, 0x0D4, 0, 0x0200},
        {"a value of 3 reaches the bit above", {34, 3, 0}, 0x0D4, 0, 0x0600},
        {"-1 fills the word from the bit up", {34, 0xFFFFFFFF, 0}, 0x0D4, 0, 0xFE00},
        {"2 on bit 15 clears it", {33, 2, 0}, 0x0D4, 0x8000, 0},
        {"line colour", {40, 1, 0}, 0x0E8, 0, 0x0020},
        {"colour calculation", {41, 1, 0}, 0x0EC, 0, 0x0040},
        {"colour offset enable", {42, 1, 0}, 0x110, 0, 0x0040},
        {"colour offset select", {43, 1, 0}, 0x112, 0, 0x0040},
        {"a tag that does nothing", {44, 1, 0}, 0x0D4, 0x1234, 0x1234},
        {"an empty list", {0}, 0x0D4, 0x1234, 0x1234},
    };
    // The code must follow this pointer; it leads to a scratch image, away from the fixed one
    // checked at the end of each case.
    put32(kVdp2Base, kImage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 k = 0; k < 0x120; k += 2)
            put16(kImage + k, 0);
        put16(kImage + c.word, c.before);
        u32 a = kList;
        for (u32 v : c.list) {
            put32(a, v);
            a += 4;
        }
        ctx.r[4] = kList;
        mark_saved();
        run(f_06024B24);
        expect_saved();
        // The list pointer ends just past the closing 0.
        EXPECT_EQ(ctx.r[4], a);
        EXPECT_EQ(ctx.r[5], kImage);
        for (u32 k = 0; k < 0x120; k += 2)
            EXPECT_EQ(get16(kImage + k), k == c.word ? c.after : 0u) << std::hex << k;
        EXPECT_EQ(get16(kVdp2Image + 0x0D4), 0u); // the fixed image is not the one in use
    }
}

TEST_F(DisplayState, a_sprite_tag_without_code_goes_on_where_its_entry_points) {
    put16(0x06024C60, u16(-300));
    stand_in(0x06024C60 - 300, recorder<0x06024C60 - 300>);
    put_longs(0x06050000, {33, 1, 0});
    ctx.r[4] = 0x06050000;
    run(f_06024B24);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(ctx.r[0], u32(-300));
    EXPECT_EQ(ctx.r[1], 0u);
    EXPECT_EQ(ctx.r[15], kStack - 24); // its saves stay on the stack
}

TEST_F(DisplayState, cell_blocks_land_row_by_row_with_the_base_added) {
    constexpr u32 kMap = 0x06060000, kRecord = 0x06050000, kCells = 0x06050100;
    struct Case {
        const char* name;
        u8 width, height;
        u16 base;
        u32 column, row;
        std::vector<u16> cells;
        std::vector<std::pair<u32, u16>> written; // map offset, cell
    };
    // A cell goes to row * 128 + column * 2: row 4, column 5 is 512 + 10 = 0x20A. Sums keep 16
    // bits, so 0xFFFF + 0x8000 gives 0x7FFF. Column -1 of row 1 lands at 126, the last cell of row
    // 0. Width and height are signed bytes: 0x80 and 0xFF are negative, and nothing is written.
    const Case cases[] = {
        {"three by two",
         3,
         2,
         0x1000,
         5,
         4,
         {1, 2, 3, 4, 5, 6},
         {{0x20A, 0x1001},
          {0x20C, 0x1002},
          {0x20E, 0x1003},
          {0x28A, 0x1004},
          {0x28C, 0x1005},
          {0x28E, 0x1006}}},
        {"16-bit wrap", 2, 1, 0xFFFF, 0, 0, {1, 0x8000}, {{0, 0x0000}, {2, 0x7FFF}}},
        {"column -1", 1, 1, 0, 0xFFFFFFFF, 1, {7}, {{126, 7}}},
        {"width 0", 0, 2, 0, 0, 0, {7}, {}},
        {"negative width", 0x80, 2, 0, 0, 0, {7}, {}},
        {"negative height", 2, 0xFF, 0, 0, 0, {7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 k = 0; k < 0x400; k += 2)
            put16(kMap + k, 0xEEEE);
        // The record is width and height as bytes, the base as a word, then the address of the
        // cells.
        put_bytes(kRecord, {c.width, c.height});
        put16(kRecord + 2, c.base);
        put32(kRecord + 4, kCells);
        for (size_t k = 0; k < c.cells.size(); k++)
            put16(kCells + 2 * u32(k), c.cells[k]);
        // The row is passed on the stack, at r15 on entry; map, record and column go in r5 to r7.
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, c.row);
        ctx.r[5] = kMap;
        ctx.r[6] = kRecord;
        ctx.r[7] = c.column;
        mark_saved();
        run(f_06024AAA);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        EXPECT_EQ(ctx.r[6], kRecord);
        for (u32 k = 0; k < 0x400; k += 2) {
            // Every word not listed for the case must still hold the filler, which also catches
            // writes past the block's edges.
            u32 want = 0xEEEE;
            for (const auto& [at, cell] : c.written)
                if (at == k) want = cell;
            EXPECT_EQ(get16(kMap + k), want) << std::hex << k;
        }
    }
    // r4 ends on the block's first column one row below it.
    put_bytes(kRecord, {3, 2});
    ctx.r[15] = kStack - 4;
    put32(kStack - 4, 4);
    ctx.r[5] = kMap;
    ctx.r[6] = kRecord;
    ctx.r[7] = 5;
    run(f_06024AAA);
    // Start row 4 plus height 2 is row 6, and column 5 is 10 bytes in.
    EXPECT_EQ(ctx.r[4], kMap + 6 * 128 + 10);
}

TEST_F(DisplayState, the_cache_reset_clears_all_four_ways_and_sets_the_mode) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 ccr, r4;
        // The bytes written to the cache control register, in order.
        std::vector<u32> controls;
    };
    // From 0x11 the enable bit goes first (0x10), then the way bits step through 0x10, 0x50, 0x90
    // and 0xD0. The mode reset then writes once each for TW, ID and OD, and enables last: with r4
    // = 0x08 that is 0xD8 three times and 0xD9. The other routine goes from 0xD0 straight to 0xD1.
    const Case cases[] = {
        {"mode from r4", f_06024C98, 0x11, 0x08, {0x10, 0x10, 0x50, 0x90, 0xD0, 0xD8, 0xD8, 0xD8, 0xD9}},
        {"mode 0 clears TW, ID and OD",
         f_06024C98,
         0x1F,
         0x00,
         {0x1E, 0x1E, 0x5E, 0x9E, 0xDE, 0xD6, 0xD4, 0xD0, 0xD1}},
        {"cache on only", f_06024D1C, 0x11, 0x08, {0x10, 0x10, 0x50, 0x90, 0xD0, 0xD1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st8(kCacheControl, c.ccr);
        ctx.r[4] = c.r4;
        mark_saved();
        watch(kCacheAddressArray, kCacheControl + 1 - kCacheAddressArray);
        run(c.fn);
        expect_saved();
        std::vector<u32> controls;
        u32 array_writes = 0, after_selection = 0;
        for (const Store& s : g_stores) {
            if (s.at == kCacheControl) {
                EXPECT_EQ(s.size, 1);
                controls.push_back(s.value);
                // The second control write selects way 0, so the third to the sixth must each
                // follow the 64 clears of the way selected before.
                if (controls.size() >= 3 && controls.size() <= 6) {
                    EXPECT_EQ(after_selection, 64u);
                }
                after_selection = 0;
            } else {
                // Each way is cleared through the same 64 addresses, 16 bytes apart; the way bits
                // in the control register decide which one is meant.
                EXPECT_EQ(s.at, kCacheAddressArray + 16 * (array_writes % 64));
                EXPECT_EQ(s.value, 0u);
                EXPECT_EQ(s.size, 4);
                array_writes++;
                after_selection++;
            }
        }
        EXPECT_EQ(controls, c.controls);
        // Four ways of 64 lines.
        EXPECT_EQ(array_writes, 256u);
        EXPECT_EQ(ld8(kCacheControl), c.controls.back());
    }
}

} // namespace
} // namespace kit_test
