// The cartridge windows' sizing, the cabinet's own memory test, the cleared
// allocation and the signed remainder.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// A probe that answers for the addresses below a window's size.
u32 g_window_bytes[4];
// Keeps the addresses in the order they were tried, so the test can check the search path as well
// as the sizes it arrives at.
std::vector<u32> g_probes;
void probe(SH2Context& ctx) {
    const u32 a = ctx.r[4];
    g_probes.push_back(a);
    // Windows start at 0x22000000 and lie 0x00800000 apart: 0x23A00000 is window 3 at offset
    // 0x00200000. An address outside the four windows would index past g_window_bytes.
    const u32 n = (a - 0x22000000) / 0x00800000, offset = (a - 0x22000000) % 0x00800000;
    ctx.r[0] = offset < g_window_bytes[n] ? 1 : 0;
    rts(ctx);
}

TEST_F(KitTest, window_sizes_by_the_first_offset_that_answers) {
    // Window 0 fails at its base and gets 0xFF. Window 2, with 0x00300000 bytes, fails at offset
    // 0x00400000 and answers at 0x00200000, which is code 2. Window 3 answers at its base but
    // fails at 0x00080000, the first byte past its size, and gets 4.
    const u32 sizes[4] = {0, 0x00800000, 0x00300000, 0x00080000};
    std::memcpy(g_window_bytes, sizes, sizeof sizes);
    g_probes.clear();
    stand_in(0x0601F442, probe);
    mark_saved();
    run(f_0601F480);
    expect_saved();
    EXPECT_EQ(get8(kCartridgeWindowSizes + 0), 0xFFu);
    EXPECT_EQ(get8(kCartridgeWindowSizes + 1), 3u);
    EXPECT_EQ(get8(kCartridgeWindowSizes + 2), 2u);
    EXPECT_EQ(get8(kCartridgeWindowSizes + 3), 4u);
    EXPECT_EQ(g_probes,
              (std::vector<u32>{0x22000000, 0x22800000, 0x22C00000, 0x23000000, 0x23400000, 0x23200000,
                                0x23800000, 0x23C00000, 0x23A00000, 0x23900000, 0x23880000}));
}

// The cabinet memory test over work RAM, with a progress routine that can
// spoil one halfword after a given call.
constexpr u32 kArea = 0x06050000, kBlock = 0x06040000;
// A g_spoil_after of 0 turns spoiling off, because the counter is raised before the comparison and
// so starts at 1.
u32 g_progress_calls, g_spoil_after, g_spoil_at;
void progress(SH2Context& ctx) {
    EXPECT_EQ(ctx.r[4], kBlock);
    st32(kBlock + 8, ld32(kBlock + 8) + 1);
    if (++g_progress_calls == g_spoil_after) st16(g_spoil_at, 0x1111);
    rts(ctx);
}

TEST_F(KitTest, own_memory_test_passes_and_stops_after_a_bad_group) {
    struct Case {
        const char* name;
        u32 length, spoil_after, spoil_at, r0, calls;
    };
    // A length of 0x100 holds 16 groups of 16 bytes, and four passes make 0x40 calls. Offset 0x36
    // lies in group 3, so pass 2 stops after 4 calls, yet another full pass of 16 follows. Offset
    // 0x02 lies in group 0, so pass 4 stops after one call.
    const Case cases[] = {
        {"passing run: length / 4 calls", 0x100, 0, 0, 0, 0x40},
        {"shorter than a group", 8, 0, 0, 0, 0},
        {"pass 2 finds group 3 bad", 0x100, 16, kArea + 0x36, 1, 16 + 4 + 16},
        {"pass 4 finds group 0 bad", 0x100, 48, kArea + 0x02, 1, 48 + 1},
    };
    stand_in(0x06018BA0, progress);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_progress_calls = 0;
        g_spoil_after = c.spoil_after;
        g_spoil_at = c.spoil_at;
        put_longs(kBlock, {kArea, c.length, 0x77});
        mark_saved();
        ctx.r[4] = kBlock;
        run(f_0601F550);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(g_progress_calls, c.calls);
        // The long at offset 36 ends as the index of the area's last long, even after a failure or
        // with no group tested: 0x3F for 0x100 bytes, 1 for 8 bytes.
        EXPECT_EQ(get32(kBlock + 36), c.length / 4 - 1);
        if (c.r0 == 0 && c.length >= 16) {
            EXPECT_EQ(get16(kArea), 0x5AA5u); // the last patterns stay
            EXPECT_EQ(get16(kArea + 2), 0xA55Au);
        }
    }
}

// Cleared allocation over a stand-in for the heap's allocation.
u32 g_asked;
// The byte count arrives in r5. A count of zero is answered with a null pointer, which the second
// call in the test relies on.
void raw_allocate(SH2Context& ctx) {
    g_asked = ctx.r[5];
    ctx.r[0] = ctx.r[5] == 0 ? 0 : 0x06050008;
    rts(ctx);
}

TEST_F(KitTest, cleared_allocation_clears_whole_longs_of_the_product) {
    stand_in(0x060250D8, raw_allocate);
    // Filling with ones beforehand makes both a long left uncleared and a long cleared too many
    // visible.
    for (u32 k = 0; k < 16; k++)
        put32(0x06050008 + 4 * k, 0xFFFFFFFF);
    ctx.r[4] = 0x06033608;
    ctx.r[5] = 3;
    ctx.r[6] = 3; // 9 bytes: three longs
    ctx.macl = 0x1234;
    mark_saved();
    run(f_06025124);
    expect_saved();
    EXPECT_EQ(g_asked, 9u);
    EXPECT_EQ(ctx.r[0], 0x06050008u);
    EXPECT_EQ(ctx.macl, 0x1234u);
    // Nine bytes reach one byte into the third long, so the long at offset 8 is cleared whole and
    // the one at 12 must keep its ones.
    EXPECT_EQ(get32(0x06050008 + 8), 0u);
    EXPECT_EQ(get32(0x06050008 + 12), 0xFFFFFFFFu);
    // r6 need not be set again: with r5 zero the product is zero whatever r6 holds.
    ctx.r[5] = 0;
    run(f_06025124);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(0x06050008 + 12), 0xFFFFFFFFu);
}

TEST_F(KitTest, signed_remainder_follows_the_dividend) {
    struct Case {
        u32 n, d, r0, error;
    };
    // The dividend goes in r1 and the divisor in r0. Here -13 by 7 leaves -6, while 13 by -7
    // leaves +6. The smallest integer by -1, whose quotient does not fit in 32 bits, must still
    // give 0 without an error.
    const Case cases[] = {{13, 7, 6, 0},
                          {u32(-13), 7, u32(-6), 0},
                          {13, u32(-7), 6, 0},
                          {0x80000000, 0xFFFFFFFF, 0, 0},
                          {5, 0, 0, 0x44E}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // A successful division leaves the error word alone, so it has to be zeroed before each
        // case.
        put32(0x06039A90, 0);
        ctx.r[1] = c.n;
        ctx.r[0] = c.d;
        run(f_060264AC);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(get32(0x06039A90), c.error);
    }
}

} // namespace
} // namespace kit_test
