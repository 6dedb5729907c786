// The ship and stage pictures: the items and areas each index chooses, the
// order clear, stream, copy, and what the backdrop copy and the VRAM clearing
// leave untouched.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kFill = 0x06011528;
constexpr u32 kStream = 0x0601176C;
constexpr u32 kCopy = 0x060115FE;
constexpr u32 kWordFill = 0x06011678;
// This is row 3, column 5 of the map at 0x25E5D800, whose rows are 0x40 bytes: 3 * 0x40 + 2 * 5 =
// 0xCA.
constexpr u32 kShipArea = 0x25E5D8CA;
constexpr u32 kStageArea = 0x25E5E40A;

using PicturesTest = StgETest;

// Streaming an item changes its pair's map address: the copy must read it after.
void stream_then_move_the_map(SH2Context& c) {
    // A stand_in function has to log its own call, or the order check on clear, stream and copy
    // would miss it.
    log().push_back({kStream, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    put32(c.r[4] + 12, get32(c.r[4] + 12) + 0x1000);
    rts(c);
}

TEST_F(PicturesTest, clears_streams_then_copies_the_pair_s_map) {
    record<kFill>();
    stand_in(kStream, stream_then_move_the_map);
    record<kCopy>();
    // Items are 16 bytes apart, from 0x002000A0 for ships and 0x00200020 for stages, so ship 2 is
    // at 0x002000C0. Only the low byte of r4 counts: 0x102 acts as 2, and 0xFFFFFFFF as 255.
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, item, area, width;
    } const cases[] = {
        {"ship 2", p_stg_e::f_060E6CA6, 2, 0x002000C0, kShipArea, 18},
        {"ship 0x102 is ship 2", p_stg_e::f_060E6CA6, 0x102, 0x002000C0, kShipArea, 18},
        {"ship 0", p_stg_e::f_060E6CA6, 0, 0x002000A0, kShipArea, 18},
        {"stage 0", p_stg_e::f_060E6D22, 0, 0x00200020, kStageArea, 16},
        {"stage 5", p_stg_e::f_060E6D22, 5, 0x00200070, kStageArea, 16},
        {"stage 0xFF", p_stg_e::f_060E6D22, 0xFFFFFFFF, 0x00200020 + 16 * 255, kStageArea, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put32(c.item + 12, 0x00230000);
        run(c.fn, c.r4);
        ASSERT_EQ(addresses(), (std::vector<u32>{kFill, kStream, kCopy}));
        EXPECT_EQ(log()[0].r4, c.area);
        EXPECT_EQ(log()[0].r5, 0u);
        EXPECT_EQ(log()[0].r6, c.width);
        EXPECT_EQ(log()[0].r7, 10u);
        EXPECT_EQ(log()[1].r4, c.item);
        // The source is 0x00230000 + 0x1000. A copy that had read the map address before streaming
        // would pass 0x00230000.
        EXPECT_EQ(log()[2], (Call{kCopy, 0x00231000, c.area, c.width, 10, 1}));
    }
}

TEST_F(PicturesTest, the_backdrop_copy_writes_only_the_ship_area) {
    constexpr u32 kBackdrop = 0x00240000;
    put32(0x060EFB20, kBackdrop);
    // Each word holds its own position, so a wrong row length or start shows up. Sixteen rows are
    // enough, because the copy reads no further than row 12.
    for (u32 k = 0; k < 32 * 16; k++)
        put16(kBackdrop + 2 * k, 0x2000 + k);
    for (u32 at = 0x25E5D800; at < 0x25E5E000; at += 2)
        st16(at, 0x7777);
    run(p_stg_e::f_060E6CEA, 0);
    for (u32 row = 0; row < 32; row++)
        for (u32 col = 0; col < 32; col++) {
            // The ship area is 18 by 10 cells from row 3, column 5. Source and target use the same
            // cell position, so the first word copied is 0x2000 + 32 * 3 + 5 = 0x2065.
            const bool inside = row >= 3 && row < 13 && col >= 5 && col < 23;
            ASSERT_EQ(ld16(0x25E5D800 + 0x40 * row + 2 * col), inside ? 0x2000 + 32 * row + col : 0x7777u)
                << row << " " << col;
        }
}

// The lengths are in words: 256 reach 0x25E00200 and 1024 reach 0x25E5E000. As a tail call, the
// second fill returns straight to the routine's caller, and it must still be logged.
TEST_F(PicturesTest, vram_clearing_is_two_fills_the_second_a_tail_call) {
    record<kWordFill>();
    run(p_stg_e::f_060E6D0A, 0);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].r4, 0x25E00000u);
    EXPECT_EQ(log()[0].r5, 256u);
    EXPECT_EQ(log()[0].r6, 0u);
    EXPECT_EQ(log()[1].r4, 0x25E5D800u);
    EXPECT_EQ(log()[1].r5, 1024u);
    EXPECT_EQ(log()[1].r6, 0u);
}

TEST_F(PicturesTest, vram_clearing_leaves_the_rest_of_vram) {
    // These are the words just after the first fill, on both sides of the second, and at the start
    // of the stage area. The fill itself is not replaced here, so real memory is checked.
    const u32 kGuards[] = {0x25E00200, 0x25E5D7FE, 0x25E5E000, 0x25E5E40A};
    for (u32 g : kGuards)
        st16(g, 0xCAFE);
    // The last word of each fill; together with the guards this pins both lengths to the exact
    // word.
    st16(0x25E001FE, 0x1111);
    st16(0x25E5DFFE, 0x2222);
    run(p_stg_e::f_060E6D0A, 0);
    for (u32 g : kGuards)
        EXPECT_EQ(ld16(g), 0xCAFEu) << std::hex << g;
    EXPECT_EQ(ld16(0x25E001FE), 0u);
    EXPECT_EQ(ld16(0x25E5DFFE), 0u);
}

} // namespace
} // namespace stg_e_test
