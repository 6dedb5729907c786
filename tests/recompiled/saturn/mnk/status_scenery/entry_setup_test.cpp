// The entry set-up: what it copies, the cell format, the extents, the
// attribute pages it takes, the text layer and the fields it leaves alone.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

constexpr u32 kConfig = 0x06030000;
constexpr u32 kDescription = 0x06030100;
constexpr u32 kMapSets = 0x06034000;
constexpr u32 kPageBlock = 0x06035000;
constexpr u32 kAttributeBlock = 0x06036000;

// The attribute page take, over the pool's in-use bytes.
void take_page(SH2Context& ctx) {
    ctx.r[0] = 0;
    for (u32 i = 0; i < 16; i++)
        if (get8(kAttributePageInUse + i) == 0) {
            put_bytes(kAttributePageInUse + i, {0xFF});
            ctx.r[0] = kAttributePagePool + i * 0x800;
            return;
        }
}

class EntrySetup : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        stub<0x0605EFC4>();
        stub<0x0605B2CC>(fixed_multiply);
        stub<0x0602392E>(take_page);
        e = linked_entry(1);
        put32(0x060B59B4, kMapSets);
        put16(kDescription + 0xA2, 3);
        put32(kMapSets + 48, kPageBlock);
        put32(kMapSets + 52, 0x06200000);
        put_words(kPageBlock, {6, 5});
        description(0x8080, 4, 2, 4, 0x01000000);
    }
    void description(u16 flags, u16 id, u16 rw, u16 rh, u32 ref_depth) {
        put16(kDescription, flags);
        put16(kDescription + 2, id);
        put16(kDescription + 8, rw);
        put16(kDescription + 0x0A, rh);
        for (u32 o = 0x0C; o <= 0x50; o += 4)
            put32(kDescription + o, 0x1000 + o);
        put32(kDescription + 0x54, ref_depth);
        put32(kDescription + 0x58, 0x00400000);
        put16(kDescription + 0xA0, 0x21);
    }
    void config(u8 names, u8 colours, u8 supplement, u32 pages) {
        put_bytes(kConfig, {1, 0, names, 0, 0, colours, 0, 0, supplement});
        for (u32 i = 0; i < 16; i++)
            put32(kConfig + 12 + 4 * i, i < pages ? 0x25E00000 + 0x2000 * i : 0);
    }
    void set_up(u32 program = 0) {
        g_calls.clear();
        ctx.r[4] = kConfig;
        ctx.r[5] = e;
        ctx.r[6] = kDescription;
        ctx.r[7] = program;
        run(f_06024F4C);
    }
    u32 e = 0;
};

TEST_F(EntrySetup, copies_the_description_and_the_map_set) {
    config(1, 0, 0, 4);
    for (u32 o = 0; o < 0x140; o += 4)
        put32(e + o, 0xCCCCCCCC);
    set_up(0x06031000);
    EXPECT_EQ(get16(e + entry::kFlags), 0x8080u);
    EXPECT_EQ(get16(e + entry::kId), 4u);
    EXPECT_EQ(get16(e + entry::kMapWidth), 6u);
    EXPECT_EQ(get16(e + entry::kMapHeight), 5u);
    for (u32 o = 0x0C; o <= 0x50; o += 4)
        EXPECT_EQ(get32(e + o), 0x1000 + o) << o;
    EXPECT_EQ(get32(e + entry::kRefDepth), 0x01000000u);
    EXPECT_EQ(get32(e + entry::kPageMap), kPageBlock + 4);
    EXPECT_EQ(get32(e + entry::kPageData), 0x06200000u);
    EXPECT_EQ(get16(e + entry::kGraphicsItem), 0x21u);
    EXPECT_EQ(get32(e + entry::kEntryProgram), 0x06031000u);
    EXPECT_EQ(get32(e + entry::kEntryLoopCounters), 0u);
    EXPECT_EQ(get32(e + entry::kClearedWords), 0u);
    EXPECT_EQ(get16(e + entry::kCellOffsetWord), 0u);
    EXPECT_EQ(get32(e + entry::kCellOffsetLong), 0u);
    EXPECT_EQ(get32(e + entry::kPlacementList), 0u);
    EXPECT_EQ(get32(e + entry::kAttributeTable), 0u);
    for (u32 o : {entry::kScrollOffsetX, entry::kScrollOffsetY, entry::kScrollOffsetZ})
        EXPECT_EQ(get32(e + o), 0u);
    EXPECT_EQ(get32(e + entry::kDepthRange), 0x00400000u);
    for (u32 i = 0; i < 16; i++) {
        EXPECT_EQ(get32(e + entry::kRingPages + 4 * i), i < 4 ? 0x25E00000 + 0x2000 * i : 0u) << i;
        EXPECT_EQ(get32(e + entry::kAttributePages + 4 * i), 0xCCCCCCCCu) << i; // no attribute table
    }
    // Left alone: hook signal, hooks, hook counter, placed fields; hook flags cleared.
    EXPECT_EQ(get16(e + entry::kHookSignal), 0xCCCCu);
    EXPECT_EQ(get32(e + entry::kHook1), 0xCCCCCCCCu);
    EXPECT_EQ(get32(e + entry::kHook2), 0xCCCCCCCCu);
    EXPECT_EQ(get16(e + entry::kHookCounter), 0xCCCCu);
    EXPECT_EQ(get32(e + entry::kPlacedScrollX), 0xCCCCCCCCu);
    EXPECT_EQ(get32(e + entry::kPlacedDepth), 0xCCCCCCCCu);
    EXPECT_EQ(get8(e + entry::kHook1Flags), 0u);
    EXPECT_EQ(get8(e + entry::kHook2Flags), 0u);
    ASSERT_EQ(called(), (std::vector<u32>{0x0605EFC4, 0x0605B2CC, 0x0605B2CC}));
    EXPECT_EQ(g_calls[0].r4, 4u);
    EXPECT_EQ(g_calls[0].r5, kConfig);
}

TEST_F(EntrySetup, extents_follow_the_ring_and_the_reference_depth) {
    struct Case {
        u16 rw, rh;
        u32 ref_depth, ext_x, ext_y, half_x, half_y;
    };
    const Case kCases[] = {
        {2, 4, 0x01000000, 0x04000000, 0x08000000, 0x02000000, 0x04000000},
        {2, 2, 0x00800000, 0x04000000, 0x04000000, 0x01000000, 0x01000000},
        {0xFFFE, 4, 0x80000000, 0xFC000000, 0x08000000, 0xFE000000u << 0,
         0x04000000}, // ref_depth shifted unsigned
    };
    for (const Case& c : kCases) {
        config(1, 0, 0, 0);
        description(0x8000, 4, c.rw, c.rh, c.ref_depth);
        set_up();
        EXPECT_EQ(get32(e + entry::kRingExtentX), c.ext_x) << c.rw;
        EXPECT_EQ(get32(e + entry::kRingExtentY), c.ext_y);
        EXPECT_EQ(g_calls[1].r5, c.ref_depth >> 8);
        EXPECT_EQ(g_calls[1].r4, u32(i32(c.ext_x) / 2));
        EXPECT_EQ(get32(e + entry::kHalfExtentX),
                  u32(u64(i64(i32(c.ext_x) / 2) * i64(c.ref_depth >> 8)) >> 16));
        EXPECT_EQ(get32(e + entry::kHalfExtentY),
                  u32(u64(i64(i32(c.ext_y) / 2) * i64(c.ref_depth >> 8)) >> 16));
        if (c.ref_depth != 0x80000000) {
            EXPECT_EQ(get32(e + entry::kHalfExtentX), c.half_x);
            EXPECT_EQ(get32(e + entry::kHalfExtentY), c.half_y);
        }
    }
}

TEST_F(EntrySetup, cell_format_from_the_screen_configuration) {
    struct Case {
        u8 names, colours, supplement;
        u16 cell;
        u32 mask;
        u8 shift;
    };
    const Case kCases[] = {
        {1, 0, 0, 2, 0x3FF, 0},
        {1, 0, 1, 2, 0xFFF, 0},
        {1, 1, 0, 2, 0x3FF, 1},
        {1, 1, 1, 2, 0xFFF, 1},
        {0, 0, 9, 4, 0x7FFC, 2},
        {0, 3, 0, 4, 0x7FF8, 3},
        {2, 1, 1, 0x5555, 0x55555555, 0x55}, // other sizes leave the earlier format
    };
    for (const Case& c : kCases) {
        put16(e + entry::kCellSize, 0x5555);
        put32(e + entry::kAttributeMask, 0x55555555);
        put_bytes(e + entry::kAttributeShift, {0x55});
        config(c.names, c.colours, c.supplement, 0);
        set_up();
        EXPECT_EQ(get16(e + entry::kCellSize), c.cell) << int(c.names) << int(c.colours) << int(c.supplement);
        EXPECT_EQ(get32(e + entry::kAttributeMask), c.mask);
        EXPECT_EQ(get8(e + entry::kAttributeShift), c.shift);
        EXPECT_EQ(get8(e + entry::kColourCount), c.colours);
    }
}

TEST_F(EntrySetup, attribute_pages_are_taken_for_the_set_pages_and_never_given_back) {
    put32(kMapSets + 56, kAttributeBlock);
    config(1, 0, 0, 4);
    for (u32 i = 0; i < 16; i++)
        put32(e + entry::kAttributePages + 4 * i, 0xAAAA0000 + i);
    put_bytes(kAttributePageInUse,
              {0xFF, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    set_up();
    EXPECT_EQ(get32(e + entry::kAttributeTable), kAttributeBlock + 4);
    const u32 want[4] = {kAttributePagePool + 0x800, kAttributePagePool + 3 * 0x800,
                         kAttributePagePool + 4 * 0x800, 0};
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(get32(e + entry::kAttributePages + 4 * i), i < 4 ? want[i] : 0xAAAA0000 + i) << i;
    u32 takes = 0;
    for (const Call& c : g_calls)
        takes += c.address == 0x0602392E;
    EXPECT_EQ(takes, 4u);
    // A second set-up takes none back: the pool is already out.
    set_up();
    EXPECT_EQ(get32(e + entry::kAttributePages), 0u);
}

TEST_F(EntrySetup, only_id_32_sets_the_text_plane) {
    struct Case {
        u16 id;
        u32 pages, want;
    };
    const Case kCases[] = {{32, 2, 0x25E00000}, {32, 0, 0}, {8, 2, 0x12345678}};
    for (const Case& c : kCases) {
        put32(kTextPlane, 0x12345678);
        config(1, 0, 0, c.pages);
        description(0x8000, c.id, 2, 2, 0x10000);
        set_up();
        EXPECT_EQ(get32(kTextPlane), c.want) << c.id;
    }
}

} // namespace
