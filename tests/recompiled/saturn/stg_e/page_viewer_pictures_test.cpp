// The page viewers' pictures: the item each streams or skips, the map
// rectangle it copies and where, by viewer and layout, in the order clear,
// stream, copy.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kFill64 = 0x060114DA;
constexpr u32 kStream = 0x0601176C;
constexpr u32 kCopy32 = 0x060115FE;
constexpr u32 kCopy64 = 0x0601159E;
constexpr u32 kMap = 0x00260000;

// Streaming moves the pair's map address: the copy must read it afterwards.
void stream_then_move_the_map(SH2Context& c) {
    log().push_back({kStream, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // A copy that fetched its source too early would show kMap instead of kMap + 0x100.
    put32(c.r[4] + 12, get32(c.r[4] + 12) + 0x100);
    rts(c);
}

class PagePicturesTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kFill64>();
        stand_in(kStream, stream_then_move_the_map);
        record<kCopy32>();
        record<kCopy64>();
    }
    // Entries are 8 bytes apart, but the map address sits 12 bytes past the pointer handed to
    // streaming: item 18 has the pointer 0x00200090 and its address at 0x0020009C.
    void pair(u32 n) { put32(0x00200000 + 8 * n + 12, kMap); }
};

TEST_F(PagePicturesTest, fixed_picture_by_viewer) {
    for (u32 viewer : {0u, 1u, 2u, 0x80000000u}) {
        SCOPED_TRACE(viewer);
        log().clear();
        pair(18);
        run(p_stg_e::f_060E7854, viewer);
        ASSERT_EQ(addresses(), (std::vector<u32>{kStream, kCopy32}));
        EXPECT_EQ(log()[0].r4, 0x00200090u);
        EXPECT_EQ(log()[1],
                  (Call{kCopy32, kMap + 0x100, viewer == 0 ? 0x25E5E900u : 0x25E5F014u, 12, 19, 1}));
    }
}

// Bit 7 of the layout skips streaming, and the other low bits choose the picture: 0 and 1 are the
// 8 by 17 ones, and the higher values tried are 22 by 28. Layout 1 reads 0x10 bytes further on,
// which is 8 cells. Bits above the low byte don't count, so 0x101 acts as 1 and 0x181 as 0x81.
TEST_F(PagePicturesTest, page_picture_layouts) {
    struct Case {
        u32 item, layout;
        bool streamed;
        u32 from, to, width, rows;
    } const cases[] = {
        {5, 0x00, true, 0x100, 0x25E5D982, 8, 17},    {5, 0x80, false, 0, 0x25E5D982, 8, 17},
        {7, 0x01, true, 0x110, 0x25E5D982, 8, 17},    {7, 0x02, true, 0x100, 0x25E5D800, 22, 28},
        {0, 0x03, true, 0x100, 0x25E5D800, 22, 28},   {9, 0x7F, true, 0x100, 0x25E5D800, 22, 28},
        {9, 0x83, false, 0, 0x25E5D800, 22, 28},      {255, 0x101, true, 0x110, 0x25E5D982, 8, 17},
        {255, 0x181, false, 0x10, 0x25E5D982, 8, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " " << c.layout);
        log().clear();
        pair(c.item);
        ctx.r[5] = c.layout;
        run(p_stg_e::f_060E79FC, c.item);
        std::vector<u32> order;
        if (c.streamed) order.push_back(kStream);
        order.push_back(kCopy32);
        ASSERT_EQ(addresses(), order);
        if (c.streamed) {
            EXPECT_EQ(log()[0].r4, 0x00200000 + 8 * c.item);
        }
        EXPECT_EQ(log().back(), (Call{kCopy32, kMap + c.from, c.to, c.width, c.rows, 1}));
    }
}

// Flags 1 starts the source 46 bytes on, 23 cells to the right. Flags 2 splits the panel into two
// copies of 19 rows, both read from 0x1300 bytes down, which is 38 rows of 0x80. Flags 0x84 skips
// streaming and moves the target up one row of 0x80 bytes.
TEST_F(PagePicturesTest, panel_clears_streams_and_copies_by_layout) {
    struct Case {
        u32 viewer, flags;
        u32 origin;
        bool streamed;
        std::vector<Call> copies; // r4 relative to the map as streamed
    } const cases[] = {
        {0, 0x00, 0x25E7A400, true, {{kCopy64, 0x100, 0x25E7A400, 23, 38, 1}}},
        {0, 0x03, 0x25E7A400, true, {{kCopy64, 0x100, 0x25E7A400, 23, 38, 1}}},
        {1, 0x01, 0x25E7C028, true, {{kCopy64, 0x100 + 46, 0x25E7C028, 23, 38, 1}}},
        {0, 0x84, 0x25E7A380, false, {{kCopy64, 0, 0x25E7A380, 23, 38, 1}}},
        {2,
         0x02,
         0x25E7C028,
         true,
         {{kCopy64, 0x100 + 0x1300, 0x25E7C028, 23, 19, 1},
          {kCopy64, 0x100 + 0x1300 + 46, 0x25E7C028 + 0x1300, 23, 19, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.viewer << " " << c.flags);
        log().clear();
        pair(12);
        ctx.r[5] = 12;
        ctx.r[6] = c.flags;
        run(p_stg_e::f_060E78D0, c.viewer);
        // The clearing must come first, since it covers the same area that the copies then draw
        // into.
        std::vector<u32> order{kFill64};
        if (c.streamed) order.push_back(kStream);
        for (size_t k = 0; k < c.copies.size(); k++)
            order.push_back(kCopy64);
        ASSERT_EQ(addresses(), order);
        EXPECT_EQ(log()[0].r4, c.origin);
        EXPECT_EQ(log()[0].r6, 23u);
        EXPECT_EQ(log()[0].r7, 38u);
        if (c.streamed) {
            EXPECT_EQ(log()[1].r4, 0x00200060u);
        }
        const std::vector<Call> copies = calls_to(kCopy64);
        for (size_t k = 0; k < copies.size(); k++) {
            Call want = c.copies[k];
            // The table leaves the map base out; the 0x100 that streaming adds is already in its
            // rows.
            want.r4 += kMap;
            EXPECT_EQ(copies[k], want) << k;
        }
    }
}

} // namespace
} // namespace stg_e_test
