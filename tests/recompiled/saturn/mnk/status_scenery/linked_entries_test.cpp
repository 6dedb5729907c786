// The entry table's lookup by id, the page pool, the map size and the reset.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

class LinkedEntries : public StatusTest {};

// An entry is in use when bit 15 of its flags is set. The other bits do not count: 0x7FFF is free
// and 0x8421 is taken. Free entries are passed over even if their id matches, and among duplicates
// the lowest index wins.
TEST_F(LinkedEntries, lookup_finds_the_first_entry_in_use_with_the_16_bit_id) {
    struct Case {
        u16 flags[5];
        u16 ids[5];
        u32 id;
        int want; // entry index, or -1 for 0
    } cases[] = {
        {{0x8000, 0x8000, 0, 0, 0}, {5, 5, 0, 0, 0}, 5, 0},
        {{0x0400, 0x8421, 0, 0, 0}, {5, 5, 0, 0, 0}, 0x00010005, 1},
        {{0x7FFF, 0, 0, 0, 0}, {9, 0, 0, 0, 0}, 9, -1},
        {{0, 0, 0, 0, 0x8000}, {0, 0, 0, 0, 0xFFFF}, 0xFFFF, 4},
        {{0x8000, 0x8000, 0x8000, 0x8000, 0x8000}, {1, 2, 3, 4, 6}, 5, -1},
    };
    for (const Case& k : cases) {
        // All five entries are rewritten for each case, so no entry in use is left over from the
        // case before.
        for (u32 i = 0; i < 5; i++)
            open_entry(i, k.flags[i], k.ids[i]);
        ctx.r[4] = k.id;
        run(f_060238F0);
        EXPECT_EQ(ctx.r[0], k.want < 0 ? 0u : linked_entry(u32(k.want))) << k.id;
    }
}

// The pool is 16 pages of 0x800 bytes, and behind it lies one in-use byte per page. The reset
// clears both, and each allocation takes the lowest page whose byte is zero, sets that byte to
// 0xFF and returns the page address in r0.
TEST_F(LinkedEntries, reset_frees_every_page_and_pages_come_out_in_order) {
    for (u32 i = 0; i < 5; i++) {
        open_entry(i, 0x8123, 7);
        put32(at(i, entry::kPosX), 0x55);
    }
    for (u32 a = kAttributePagePool; a < kAttributePageInUse + 16; a += 4)
        put32(a, 0xFFFFFFFF);
    // A guard word just behind the sixteen in-use bytes, to show that the clearing stops there.
    put32(kAttributePageInUse + 16, 0x12345678);
    run(f_060252AC);
    for (u32 i = 0; i < 5; i++) {
        EXPECT_EQ(get16(at(i, entry::kFlags)), 0u);
        EXPECT_EQ(get16(at(i, entry::kId)), 7u) << "only the flags are cleared";
        EXPECT_EQ(get32(at(i, entry::kPosX)), 0x55u);
    }
    for (u32 a = kAttributePagePool; a < kAttributePageInUse + 16; a += 4)
        ASSERT_EQ(get32(a), 0u) << std::hex << a;
    EXPECT_EQ(get32(kAttributePageInUse + 16), 0x12345678u);
    // A marker in the first page after the reset. It must outlive all sixteen allocations, so
    // whoever takes a page finds its old content in it.
    put32(kAttributePagePool, 0xABCD);
    for (u32 n = 0; n < 16; n++) {
        run(f_0602392E);
        EXPECT_EQ(ctx.r[0], kAttributePagePool + 0x800 * n);
        EXPECT_EQ(get8(kAttributePageInUse + n), 0xFFu);
    }
    EXPECT_EQ(get32(kAttributePagePool), 0xABCDu) << "a taken page is not cleared";
    // With all sixteen bytes set, the allocation reports a full pool by returning 0.
    run(f_0602392E);
    EXPECT_EQ(ctx.r[0], 0u);
    // Bytes 2 to 6 still hold 0xFF from the loop, so page 7 is the first free one. The values 1
    // and 0x80 stand for taken bytes other than 0xFF.
    put_bytes(kAttributePageInUse, {1, 0x80});
    put_bytes(kAttributePageInUse + 7, {0});
    run(f_0602392E);
    EXPECT_EQ(ctx.r[0], kAttributePagePool + 0x800 * 7) << "any non-zero byte counts as taken";
}

// The words compare unsigned, so 0x8000 is the largest of its case. A row or column count of zero
// or less reads no word and leaves the largest at 0, which gives (0 + 1) * 3 * 1024 for factor 3.
// The sum is wider than 16 bits: 0xFFFF + 1 times 4 times 1024 is 0x10000000.
TEST_F(LinkedEntries, map_size_is_the_largest_word_plus_one_times_factor_times_1024) {
    constexpr u32 kMap = 0x06050000;
    struct Case {
        i16 rows, columns;
        std::vector<u16> words;
        u16 factor;
        u32 want;
    } cases[] = {
        {2, 3, {1, 0x10, 3, 4, 5, 6}, 2, 0x11 * 2 * 1024},
        {1, 2, {0xFFFF, 0}, 4, 0x10000000},
        {2, 2, {0x8000, 1, 2, 3}, 1, 0x8001 * 1024},
        {0, 5, {0x7777}, 3, 3 * 1024},
        {3, -1, {0x7777}, 3, 3 * 1024},
        {1, 2, {2, 5, 0x7777}, 1, 6 * 1024}, // only rows x columns words are read
    };
    const u32 e = linked_entry(2);
    for (const Case& k : cases) {
        put16(e + 4, u16(k.rows));
        put16(e + 6, u16(k.columns));
        put32(e + 88, kMap);
        put16(e + 0xA2, k.factor);
        for (size_t i = 0; i < k.words.size(); i++)
            put16(kMap + 2 * u32(i), k.words[i]);
        ctx.r[4] = e;
        // A marker: the caller's MACL must come back unchanged, although the size is a product.
        ctx.macl = 0x9999;
        run(f_06023964);
        EXPECT_EQ(ctx.r[0], k.want) << k.rows << "x" << k.columns;
        EXPECT_EQ(ctx.macl, 0x9999u);
    }
}

} // namespace
