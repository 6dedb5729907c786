// The entry set-up: the cell format by the screen configuration, the ring
// extents, the attribute pages from the pool, the text plane, the map copies
// into low work RAM, and the fields it leaves alone.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"

namespace stv_test {
namespace {

// Inputs of the set-up, each at its own address in work RAM. SetUp fills in a plain valid set, and
// a test changes just the fields it is about before calling setup().
constexpr u32 kConfig = 0x06071000;
constexpr u32 kDescription = 0x06071100;
constexpr u32 kMapTable = 0x06071200;
constexpr u32 kHeader = 0x06071300;
constexpr u32 kCells = 0x06074000;
constexpr u32 kAttributes = 0x06071400;

class EntrySetup : public StageBackgroundTest {
  protected:
    void SetUp() override {
        StageBackgroundTest::SetUp();
        stand_in(kTakePlaneBuffer, take_buffer_stand_in);
        put32(bg::kMapTablePointer, kMapTable);
        // A record number other than 0 shows that the index is scaled by the record size.
        put16(kDescription + bg::description::kMapRecord, 2);
        const u32 record = kMapTable + 2 * bg::kMapRecordSize;
        put32(record, kHeader);
        put32(record + 4, kCells);
        // The third long of a map record points to the attribute data; 0 means the map has none,
        // so no plane buffers are asked for.
        put32(record + 8, 0);
        // Width 3 and height 2 come first, then the six page numbers, so the page table starts 4
        // bytes into the header.
        put_words(kHeader, {3, 2, 0, 1, 2, 3, 4, 5});
        put16(kDescription + bg::entry::kFlags, 0x8100);
        put16(kDescription + bg::entry::kId, 4);
        put16(kDescription + bg::entry::kPlaneWidth, 2);
        put16(kDescription + bg::entry::kPlaneHeight, 4);
        // Each long holds its own offset, so a field copied to the wrong place shows up. The unit
        // depth is then replaced by 256.0, the value at which the half extents are not scaled
        // down.
        for (u32 o = bg::entry::kScrollX; o <= bg::entry::kUnitDepth; o += 4)
            put32(kDescription + o, 0x01000000 + o);
        put32(kDescription + bg::entry::kUnitDepth, fx(256.0));
        put32(kDescription + bg::description::kDepthRange, 0x777);
        put16(kDescription + bg::description::kGraphicsItem, 9);
        put8(kConfig + bg::config::kPatternNameSize, 1);
    }
    // The arguments are r4 the configuration, r5 the entry, r6 the description and r7 the row
    // script. The saved registers are checked on every call, so each test covers them too.
    void setup(u32 e = kEntry, u32 row_script = 0x06072000) {
        ctx.r[4] = kConfig;
        ctx.r[5] = e;
        ctx.r[6] = kDescription;
        ctx.r[7] = row_script;
        mark_saved();
        run(p_stv::f_06021D6C);
        expect_saved();
    }
};

// The entry starts out dirty, as if used before. The handler addresses, the handler word and the
// last scroll must survive, while both control bytes are cleared, which leaves the kept handlers
// unarmed.
TEST_F(EntrySetup, copies_the_description_and_the_map_and_clears_the_working_fields) {
    // Fields the set-up must leave, and ones it must clear.
    put16(field(bg::entry::kHandlerWord), 5);
    put32(field(bg::entry::kHandlerA), 0x060E0100);
    put32(field(bg::entry::kHandlerB), 0x060E0200);
    put32(field(bg::entry::kLastScrollX), 0x11);
    put8(field(bg::entry::kHandlerAControl), 0x85);
    put8(field(bg::entry::kHandlerBControl), 0x80);
    put32(field(bg::entry::kScrollOffsetX), 1);
    put32(field(bg::entry::kPlacementList), 1);
    put16(field(bg::entry::kRowScriptState), 1);
    put16(field(bg::entry::kSpareWords + 2), 1);
    put16(field(bg::entry::kCharacterOffset), 0x2000);
    setup();
    // The screen is configured before any other logged call, with the id in r4 and the other three
    // arguments passed on. The two stack words are compared with themselves, so they are not
    // checked.
    EXPECT_EQ(g_calls.front(), (Call{bg::kConfigureScreen, 4, kConfig, kDescription, 0x06072000,
                                     g_calls.front().s0, g_calls.front().s1}));
    EXPECT_EQ(get16(field(bg::entry::kFlags)), 0x8100u);
    EXPECT_EQ(get16(field(bg::entry::kId)), 4u);
    EXPECT_EQ(get16(field(bg::entry::kMapWidth)), 3u);
    EXPECT_EQ(get16(field(bg::entry::kMapHeight)), 2u);
    EXPECT_EQ(get32(field(bg::entry::kMapPageTable)), kHeader + 4);
    EXPECT_EQ(get32(field(bg::entry::kMapCells)), kCells);
    for (u32 o = bg::entry::kScrollX; o < bg::entry::kUnitDepth; o += 4)
        EXPECT_EQ(get32(field(o)), 0x01000000 + o) << o;
    EXPECT_EQ(get16(field(bg::entry::kGraphicsItem)), 9u);
    EXPECT_EQ(get32(field(bg::entry::kDepthRange)), 0x777u);
    EXPECT_EQ(get32(field(bg::entry::kRowScript)), 0x06072000u);
    EXPECT_EQ(get32(field(bg::entry::kAttributeTable)), 0u);
    for (u32 o : {bg::entry::kScrollOffsetX, bg::entry::kPlacementList, bg::entry::kCharacterOffsetLong})
        EXPECT_EQ(get32(field(o)), 0u) << o;
    EXPECT_EQ(get16(field(bg::entry::kRowScriptState)), 0u);
    EXPECT_EQ(get16(field(bg::entry::kSpareWords + 2)), 0u);
    EXPECT_EQ(get16(field(bg::entry::kCharacterOffset)), 0u);
    EXPECT_EQ(get8(field(bg::entry::kHandlerAControl)), 0u);
    EXPECT_EQ(get8(field(bg::entry::kHandlerBControl)), 0u);
    EXPECT_EQ(get16(field(bg::entry::kHandlerWord)), 5u);
    EXPECT_EQ(get32(field(bg::entry::kHandlerA)), 0x060E0100u);
    EXPECT_EQ(get32(field(bg::entry::kHandlerB)), 0x060E0200u);
    EXPECT_EQ(get32(field(bg::entry::kLastScrollX)), 0x11u);
    // No map copy without flag bit 3, and no buffer without an attribute table.
    EXPECT_TRUE(calls(bg::kReserveLow).empty());
    EXPECT_TRUE(calls(kTakePlaneBuffer).empty());
}

// Name size 0 gives 4-byte cells and 1 gives 2-byte cells; a non-zero colour code adds 1 to the
// shift. The supplement widens the mask from 0x3FF to 0xFFF for 2-byte cells only. Name size 2
// sets none of the three fields, though the colour code is still copied.
TEST_F(EntrySetup, cell_format_follows_the_name_size_colour_code_and_supplement) {
    struct Case {
        u8 names, colour, supplement;
        u32 cell_size, mask, shift; // 0x5555 and so on: left as they were
    };
    const Case cases[] = {
        {0, 0, 0, 4, 0x7FFC, 2}, {0, 0, 1, 4, 0x7FFC, 2},
        {0, 3, 1, 4, 0x7FF8, 3}, {1, 0, 0, 2, 0x3FF, 0},
        {1, 0, 1, 2, 0xFFF, 0},  {1, 2, 0, 2, 0x3FF, 1},
        {1, 2, 7, 2, 0xFFF, 1},  {2, 0, 0, 0x5555, 0x55555555, 0x55},
    };
    for (const Case& c : cases) {
        put8(kConfig + bg::config::kPatternNameSize, c.names);
        put8(kConfig + bg::config::kColourCode, c.colour);
        put8(kConfig + bg::config::kSupplement, c.supplement);
        // Refilled for each case, since the entry is reused and an earlier result could pass for a
        // fresh one.
        put16(field(bg::entry::kCellSize), 0x5555);
        put32(field(bg::entry::kCharacterMask), 0x55555555);
        put8(field(bg::entry::kCharacterShift), 0x55);
        setup();
        EXPECT_EQ(get16(field(bg::entry::kCellSize)), c.cell_size) << int(c.names) << int(c.colour);
        EXPECT_EQ(get32(field(bg::entry::kCharacterMask)), c.mask) << int(c.names) << int(c.colour);
        EXPECT_EQ(get8(field(bg::entry::kCharacterShift)), c.shift) << int(c.names) << int(c.colour);
        EXPECT_EQ(get8(field(bg::entry::kColourCode)), c.colour);
    }
}

// A page is 512 pixels, so 2 pages are 1024.0 = 0x04000000. Only seven bits of the count remain:
// 128 gives 0 and 129 counts as 1. The half extent is signed, so 64 pages, 0x80000000, halve to
// 0xC0000000. It is then scaled by unit / 256: a unit of 1.0 turns 0x02000000 into 0x00020000. A
// unit of 0xFF gives 0 because its low bits are dropped before the multiplication; the full
// product would leave 0x1FE.
TEST_F(EntrySetup, ring_extents_keep_seven_bits_of_the_page_count_and_scale_by_the_unit_depth) {
    struct Case {
        u16 pages;
        u32 unit, extent, half;
    };
    const Case cases[] = {
        {2, fx(256.0), 0x04000000, 0x02000000},
        {2, fx(1.0), 0x04000000, 0x00020000},
        {2, 0xFF, 0x04000000, 0},
        {64, fx(256.0), 0x80000000, 0xC0000000},
        {128, fx(256.0), 0, 0},
        {129, fx(256.0), 0x02000000, 0x01000000},
    };
    for (const Case& c : cases) {
        put16(kDescription + bg::entry::kPlaneWidth, c.pages);
        put16(kDescription + bg::entry::kPlaneHeight, c.pages);
        put32(kDescription + bg::entry::kUnitDepth, c.unit);
        setup();
        EXPECT_EQ(get32(field(bg::entry::kRingWidth)), c.extent) << c.pages;
        EXPECT_EQ(get32(field(bg::entry::kScaledHalfWidth)), c.half) << c.pages << " " << c.unit;
        EXPECT_EQ(get32(field(bg::entry::kRingHeight)), c.extent) << c.pages;
        EXPECT_EQ(get32(field(bg::entry::kScaledHalfHeight)), c.half) << c.pages;
    }
}

// Four planes have an address and the other twelve are 0. Buffer 1 is already taken, so the four
// get buffers 0, 2, 3 and 4. An unused plane has its page address cleared, but its attribute slot
// keeps the old value.
TEST_F(EntrySetup, attribute_pages_come_from_the_pool_for_each_plane_in_use) {
    put32(kMapTable + 2 * bg::kMapRecordSize + 8, kAttributes);
    for (u32 k = 0; k < 4; k++)
        put32(kConfig + bg::config::kPlanes + 4 * k, 0x25E00000 + 0x2000 * k);
    for (u32 k = 0; k < 16; k++)
        put32(field(bg::entry::kAttributePages + 4 * k), 0xAA00 + k);
    put8(bg::kPlaneBufferUsed + 1, 0xFF); // buffer 1 taken before
    setup();
    // The attribute pointer skips the first 4 bytes of its data, as the page table pointer does in
    // the map header.
    EXPECT_EQ(get32(field(bg::entry::kAttributeTable)), kAttributes + 4);
    const u32 expected[4] = {0, 2, 3, 4};
    for (u32 k = 0; k < 4; k++) {
        EXPECT_EQ(get32(field(bg::entry::kPlanePages + 4 * k)), 0x25E00000 + 0x2000 * k);
        EXPECT_EQ(get32(field(bg::entry::kAttributePages + 4 * k)),
                  bg::kPlaneBufferPool + expected[k] * bg::kPlaneBufferSize);
    }
    for (u32 k = 4; k < 16; k++) {
        EXPECT_EQ(get32(field(bg::entry::kPlanePages + 4 * k)), 0u);
        EXPECT_EQ(get32(field(bg::entry::kAttributePages + 4 * k)), 0xAA00 + k) << "kept";
    }
    // r4 at each take holds the plane's config long; the element's address is on the stack.
    const auto takes = calls(kTakePlaneBuffer);
    ASSERT_EQ(takes.size(), 4u);
    EXPECT_EQ(takes[2].r4, kConfig + bg::config::kPlanes + 8);
    EXPECT_EQ(takes[2].s0, field(bg::entry::kAttributePages + 8));

    // With the pool used up, a second set-up stores 0 in every slot it asks for.
    for (u32 k = 0; k < 16; k++)
        put8(bg::kPlaneBufferUsed + k, 0xFF);
    setup();
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(get32(field(bg::entry::kAttributePages + 4 * k)), 0u);
}

// With id 4 the marker 0x1234 must survive; with id 32 the first plane address replaces it. The id
// is changed in the description, since the set-up copies it from there.
TEST_F(EntrySetup, the_text_plane_follows_only_an_nbg3_entry) {
    put32(p_stv::menu::kTextPlane, 0x1234);
    put32(kConfig + bg::config::kPlanes, 0x25E40000);
    setup();
    EXPECT_EQ(get32(p_stv::menu::kTextPlane), 0x1234u);
    put16(kDescription + bg::entry::kId, 32);
    setup();
    EXPECT_EQ(get32(p_stv::menu::kTextPlane), 0x25E40000u);
    put32(kConfig + bg::config::kPlanes, 0);
    setup();
    EXPECT_EQ(get32(p_stv::menu::kTextPlane), 0u) << "even a plane address of 0";
}

// Flag bit 3 asks for the copies. Cells and page table are reserved separately, so when one
// reservation returns 0 that pointer stays on the source data and the other copy still goes ahead.
TEST_F(EntrySetup, map_copies_go_to_low_work_ram_where_there_is_room) {
    put16(kDescription + bg::entry::kFlags, 0x8008);
    put_bytes(kCells, {1, 2, 3, 4, 5, 6});
    g_cell_bytes = 6;
    g_table_bytes = 12;
    struct Case {
        u32 cells_block, table_block;
    };
    const Case cases[] = {{0x002FF000, 0x002FE000}, {0, 0x002FE000}, {0x002FF000, 0}};
    for (const Case& c : cases) {
        // The set-up runs once per case and the call counts below are exact, so the log starts
        // empty and the two reservation results are supplied again, cells first.
        g_calls.clear();
        g_reserved = {c.cells_block, c.table_block};
        setup();
        EXPECT_EQ(get32(field(bg::entry::kMapCells)), c.cells_block ? c.cells_block : kCells);
        EXPECT_EQ(get32(field(bg::entry::kMapPageTable)), c.table_block ? c.table_block : kHeader + 4);
        const auto reserves = calls(bg::kReserveLow);
        ASSERT_EQ(reserves.size(), 2u);
        EXPECT_EQ(reserves[0].r4, 6u);
        EXPECT_EQ(reserves[1].r4, 12u);
        const auto copies = calls(bg::kBlockCopy);
        ASSERT_EQ(copies.size(), size_t(c.cells_block != 0) + size_t(c.table_block != 0));
        if (c.cells_block) {
            EXPECT_EQ(copies[0], (Call{bg::kBlockCopy, c.cells_block, kCells, 6, copies[0].r7, copies[0].s0,
                                       copies[0].s1}));
            // The last of the six bytes has arrived, so the length was in bytes and the whole
            // block was copied.
            EXPECT_EQ(get8(c.cells_block + 5), 6u);
        }
        if (c.table_block) { EXPECT_EQ(copies.back().r5, kHeader + 4); }
        // The cell count is taken before the page table moves.
        EXPECT_EQ(order()[order().size() - copies.size() - 4], bg::kMapCellBytes);
    }
}

} // namespace
} // namespace stv_test
