// Colour tables: a Gouraud table written in work RAM by the run-time copy,
// and a lookup table handed to the DMA copy with the copy's state returned.
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

// The return address is kept as well, to show from which place in the routine the copy was called.
struct Copy {
    u32 to, from, bytes, pr;
    bool operator==(const Copy&) const = default;
};
std::vector<Copy> g_copies;
u32 g_state_pr;
void dma_copy(SH2Context& ctx) {
    g_copies.push_back({ctx.r[4], ctx.r[5], ctx.r[6], ctx.pr});
    ctx.pc = ctx.pr;
}
void dma_state(SH2Context& ctx) {
    g_state_pr = ctx.pr;
    // An arbitrary state that the lookup-table routine is expected to hand on unchanged in r0.
    ctx.r[0] = 2;
    ctx.pc = ctx.pr;
}

class ColourTables : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        g_copies.clear();
        g_state_pr = 0;
        put32(kGouraudTables, 0x06010000);
        // Numbers above this count are still written in the tests below, and the count stays 2.
        put32(kGouraudCount, 2);
        put32(kClutArea, 0x25C40000);
    }
};

TEST_F(ColourTables, gouraud_table_lands_at_its_number_and_returns_its_address) {
    struct Case {
        u32 number, at;
    };
    // A table takes 8 bytes and its number counts by its low 16 bits, so 3 and 0x10003 both land
    // at 0x18 behind the base. 0xFFFF shows that the number is not read as negative.
    const Case cases[] = {
        {0, 0x06010000}, {3, 0x06010018}, {0x10003, 0x06010018}, {0xFFFF, 0x06010000 + 8 * 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        put_words(0x060C0800, {0x1111, 0x2222, 0x3333, 0x4444});
        // A mark right behind the table catches a copy of more than four words.
        put_words(c.at + 8, {0xEEEE});
        ctx.r[4] = c.number;
        ctx.r[5] = 0x060C0800;
        run(f_0605BDE2);
        EXPECT_EQ(ctx.r[0], c.at);
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(get16(c.at + 2 * k), 0x1111u * (k + 1));
        EXPECT_EQ(get16(c.at + 8), 0xEEEEu);
        EXPECT_EQ(get32(kGouraudCount), 2u);
    }
}

TEST_F(ColourTables, gouraud_table_over_its_own_source_moves_exactly) {
    // Destination above the source: the copy must run backwards.
    put_words(0x06010000, {0x0102, 0x0304, 0x0506, 0x0708, 0x090A});
    ctx.r[4] = 0;
    // The source starts one word below the destination, so three of the four words overlap. Copied
    // forwards, the first word would overwrite the second before it was read and 0xA0A0 would fill
    // the table.
    ctx.r[5] = 0x0600FFFE;
    put_words(0x0600FFFE, {0xA0A0});
    run(f_0605BDE2);
    const u16 want[] = {0xA0A0, 0x0102, 0x0304, 0x0506, 0x090A};
    for (u32 k = 0; k < 5; k++)
        EXPECT_EQ(get16(0x06010000 + 2 * k), want[k]) << k;
}

TEST_F(ColourTables, lookup_table_goes_by_dma_to_its_vram_slot) {
    stand_in(0x0606220E, dma_copy);
    stand_in(0x0606232E, dma_state);
    struct Case {
        u32 number, to;
    };
    // A lookup table takes 32 bytes: number 3 lies at 0x60 and number 0x500 at 0xA000 behind the
    // area's start.
    const Case cases[] = {{0, 0x25C40000}, {0x10003, 0x25C40060}, {0x500, 0x25C4A000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        g_copies.clear();
        ctx.poll_budget = kBudget;
        mark_saved();
        ctx.r[4] = c.number;
        ctx.r[5] = 0x060C2000;
        run(f_0605BDFC);
        EXPECT_EQ(g_copies, (std::vector<Copy>{{c.to, 0x060C2000, 32, 0x0605BE16}}));
        // The state query already sees the caller's return address: the routine ends by jumping to
        // it, which is why its answer in r0 becomes the routine's own.
        EXPECT_EQ(g_state_pr, kReturn);
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(ctx.pr, kReturn);
        // The destination kept in the stack word below the saved PR.
        EXPECT_EQ(get32(kStack - 8), c.to);
        EXPECT_EQ(ticks(), 1);
        expect_saved();
    }
}

} // namespace
