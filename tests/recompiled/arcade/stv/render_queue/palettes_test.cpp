// Palette items, lists and sets, with the colour load stood in.
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

// Runs the three palette routines against a table of eight palettes and records what reaches the
// stood-in colour load. SetUp points the table and set pointers at test memory. A test then puts a
// palette number, a list address or a set number in r4, runs a routine and compares g_loads, in
// call order, with the loads it expects.
constexpr u32 kPalettes = 0x06074000;
constexpr u32 kList = 0x06075000;
constexpr u32 kSets = 0x06076000;

struct Load {
    u32 screen, first, count, data;
    bool operator==(const Load&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Load& l) {
    return os << std::hex << "screen " << l.screen << " first " << l.first << " count " << l.count << " data "
              << l.data;
}
std::vector<Load> g_loads;
void load_colours_stand_in(SH2Context& ctx) {
    g_loads.push_back({ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    rts(ctx);
}

class Palettes : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        g_loads.clear();
        stand_in(rq::kLoadColours, load_colours_stand_in);
        put32(p_stv::kPaletteTablePointer, kPalettes);
        put32(p_stv::kGraphicsSetPointer, kSets);
        for (u32 n = 0; n < 8; n++) {
            // A table entry is 8 bytes, with the count in its first word and the data address at
            // +4.
            put16(kPalettes + 8 * n, 0xFFF0 + n); // counts read unsigned
            put32(kPalettes + 8 * n + 4, 0x06078000 + 0x100 * n);
        }
    }
};

TEST_F(Palettes, an_item_goes_to_the_given_screen_from_the_given_colour) {
    // The upper half of r4 is dropped: 0x10003 picks palette 3, so count 0xFFF3 and data
    // 0x06078300.
    ctx.r[4] = 0x10003;
    ctx.r[5] = 0x20;
    ctx.r[6] = 16;
    mark_saved();
    run(p_stv::f_0600DAF8);
    expect_saved();
    EXPECT_EQ(g_loads, (std::vector<Load>{{0x20, 16, 0xFFF3, 0x06078300}}));
}

TEST_F(Palettes, a_list_loads_every_entry_into_the_sprite_layer_and_a_set_by_number) {
    // An entry is four words, led by palette number and first colour. 0xFFFF ends the list in the
    // number's place but is an ordinary value as a first colour.
    put_words(kList, {3, 16, 0, 0, 0, 0xFFFF, 0, 0, 5, 0x8000, 0, 0, 0xFFFF});
    ctx.r[4] = kList;
    mark_saved();
    run(p_stv::f_0600DB3C);
    expect_saved();
    const std::vector<Load> want = {
        {0x100, 16, 0xFFF3, 0x06078300}, {0x100, 0xFFFF, 0xFFF0, 0x06078000}, {0x100, 0x8000, 0xFFF5, 0x06078500}};
    EXPECT_EQ(g_loads, want);

    g_loads.clear();
    put32(kSets + 4 * 3, kList);
    ctx.r[4] = 0x10003;
    run(p_stv::f_0600DB6A);
    EXPECT_EQ(g_loads, want);

    g_loads.clear();
    put16(kList, 0xFFFF);
    ctx.r[4] = kList;
    run(p_stv::f_0600DB3C);
    EXPECT_TRUE(g_loads.empty());
}

} // namespace
} // namespace stv_test
