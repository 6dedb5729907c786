// The scroll-screen record and its configuration: the clear's store order,
// the fields and map registers of the normal and rotation screens, the
// rotation screens' dependence on the parameter sets in use, and the
// selectors that configure nothing but still ask for the commit.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 kRecord = 0x060C2000;
constexpr u32 image(u32 offset) {
    return kVdp2RegisterImage + offset;
}
constexpr u32 kBgon = image(0x20), kChctla = image(0x28), kChctlb = image(0x2A), kPlsz = image(0x3A);
constexpr u32 kMpofn = image(0x3C), kMpofr = image(0x3E);

class ScrollScreen : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in_runtime();
    }
    struct Bytes {
        u8 b[9] = {};
        u16 w10 = 0;
    };
    void record(const Bytes& f, u32 planes, u32 plane_count = 16) {
        for (u32 k = 0; k < 9; k++)
            put8(kRecord + k, f.b[k]);
        put16(kRecord + 10, f.w10);
        for (u32 i = 0; i < plane_count; i++)
            put32(kRecord + 12 + 4 * i, planes);
    }
    void configure(u32 selector) {
        ctx.r[4] = selector;
        ctx.r[5] = kRecord;
        mark_saved();
        run(f_0605B820);
        expect_saved();
        EXPECT_EQ(ctx.r[5], kRecord);
    }
    void uses(u32 a, u32 b) {
        put8(kRotationUseA, a);
        put8(kRotationUseB, b);
    }
};

TEST_F(ScrollScreen, clear_stores_in_its_order_and_keeps_byte_9_and_the_second_set) {
    for (u32 k = 0; k < 140; k++)
        put8(kRecord + k, 0xA0 + (k & 15));
    watch(kRecord, 140);
    ctx.r[4] = kRecord;
    run(f_0605B7EC);
    std::vector<u32> order;
    for (const Store& s : g_stores)
        order.push_back(s.address - kRecord);
    std::vector<u32> expected = {0, 1, 2, 3, 4, 5, 6, 8, 7, 10};
    for (u32 k = 12; k <= 72; k += 4)
        expected.push_back(k);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(get8(kRecord + 9), 0xA9u);
    for (u32 k = 76; k < 140; k++)
        EXPECT_EQ(get8(kRecord + k), 0xA0 + (k & 15)) << k;
    EXPECT_EQ(ctx.r[3], kRecord + 72);
    EXPECT_EQ(ctx.r[6], 64u);
    EXPECT_EQ(ctx.r[7], 16u);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ctx.r[4], kRecord);
    // A cleared record for NBG0: plane 0 counts as offset 0xDA200000.
    put16(kBgon, 0xFFFF);
    configure(4);
    EXPECT_EQ(get16(kBgon), 0xFFFEu);
    EXPECT_EQ(get16(image(0x40)), 0u);
    EXPECT_EQ(get16(image(0x42)), 0u);
    EXPECT_EQ(get16(kMpofn) & 0xF, 2u);
    EXPECT_EQ(get16(kVdp2Dirty), 1u);
}

TEST_F(ScrollScreen, normal_screens_fill_their_fields_and_maps) {
    struct Case {
        const char* what;
        u32 selector;
        Bytes f;
        u32 planes;
        u32 map_register, map_value; // both words of the screen
        u32 mpofn_after;
        u32 word, mask, value; // one more field to check
        u32 bgon_after;
    };
    const Case cases[] = {
        {"NBG0, one-word names of 2x2 cells", 4, {{0, 1, 1, 0, 0, 1, 0, 0, 1}, 0}, 0x25E1C000, 0x40, 0x3838, 0xFFF0,
         kChctla, 0x7F, 0x11, 0xFFFE},
        {"NBG2 at the text page", 16, {{1, 0, 1, 0, 0, 0, 0, 0, 1}, 0x00CC}, 0x25E5E000, 0x48, 0x2F2F, 0xF0FF,
         image(0x34), 0xFFFF, 0xC0CC, 0xFFFF},
        {"NBG1 past 128 pages", 8, {{0, 1, 1}, 0}, 0x25E40000, 0x44, 0x0000, 0xFF2F, kChctla, 0x0100, 0x0100,
         0xFFFD},
        {"NBG0 with b0 = 2: only bit 0 counts", 4, {{2}, 0}, 0x25E00000, 0x40, 0, 0xFFF0, image(0x30), 0xFFFF, 0,
         0xFFFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 off = 0x20; off < 0x70; off += 2)
            put16(image(off), 0xFFFF);
        record(c.f, c.planes, 4);
        configure(c.selector);
        EXPECT_EQ(get16(image(c.map_register)), c.map_value);
        EXPECT_EQ(get16(image(c.map_register + 2)), c.map_value);
        EXPECT_EQ(get16(kMpofn), c.mpofn_after);
        EXPECT_EQ(get16(c.word) & c.mask, c.value);
        EXPECT_EQ(get16(kBgon), c.bgon_after);
    }
    // NBG2's character bits in CHCTLB both cleared by b1 = b5 = 0.
    EXPECT_EQ(get16(kChctlb) & 3, 3u); // the last case, NBG0, left CHCTLB alone
}

TEST_F(ScrollScreen, bitmap_rule_divides_by_zero_for_every_map) {
    put16(kMpofn, 0);
    put16(image(0x40), 0xFFFF);
    put16(image(0x42), 0xFFFF);
    record({{0, 0, 0, 0, 0, 0, 1}}, 0x25E40000, 4);
    configure(4);
    EXPECT_EQ(get16(kMpofn), 2u);
    EXPECT_EQ(get16(image(0x40)), 0u);
    EXPECT_EQ(get16(image(0x42)), 0u);
    EXPECT_EQ(get32(kRuntimeErrorWord), 1102u);
    EXPECT_EQ(get16(kChctla) & 2, 2u); // bitmap enable
}

TEST_F(ScrollScreen, selectors_that_name_no_screen_change_nothing_but_the_request) {
    for (u32 selector : {0u, 3u, 5u, 0x40u}) {
        SCOPED_TRACE(selector);
        for (u32 off = 0x20; off < 0x70; off += 2)
            put16(image(off), 0x1234);
        put16(kVdp2Dirty, 0);
        record({{1, 1, 1, 3, 3, 7, 0, 3, 1}, 0x5555}, 0x25E40000);
        g_stores.clear();
        configure(selector);
        for (u32 off = 0x20; off < 0x70; off += 2)
            EXPECT_EQ(get16(image(off)), 0x1234u) << off;
        EXPECT_EQ(get16(kVdp2Dirty), 1u);
    }
    // The high half of the selector is not looked at; a request of 2 stays.
    put16(kVdp2Dirty, 2);
    put16(kBgon, 0);
    record({{1}}, 0x25E00000);
    configure(0x00010004);
    EXPECT_EQ(get16(kBgon), 1u);
    EXPECT_EQ(get16(kVdp2Dirty), 2u);
}

TEST_F(ScrollScreen, rbg0_follows_the_parameter_sets_in_use) {
    // One-word names of 2x2 cells: unit 0x800. Set A's planes at page 0x80,
    // set B's at 0x25E40000 + k * 0x800 so every register is told apart.
    const auto fill = [&](u32 b3) {
        record({{1, 1, 1, u8(b3), 0, 0, 0, 1, 0}}, 0x25E40000);
        for (u32 i = 0; i < 16; i++)
            put32(kRecord + 76 + 4 * i, 0x25E40000 + 0x800 * (i + 1));
    };
    // Both sets.
    uses(1, 1);
    fill(2);
    put16(kPlsz, 0x1000);
    put16(kMpofr, 0xFFFF);
    configure(1);
    EXPECT_EQ(get16(kMpofr), 0x0022u);
    EXPECT_EQ(get16(kPlsz), 0x6600u); // plane size 2 and over-process 1 for both sets
    for (u32 k = 0; k < 8; k++) {
        EXPECT_EQ(get16(image(0x50 + 2 * k)), 0x0000u) << k; // page 0x80: map number 0
        const u32 even = (0x80 + 2 * k + 1) & 63, odd = (0x80 + 2 * k + 2) & 63;
        EXPECT_EQ(get16(image(0x60 + 2 * k)), even | odd << 8) << k;
    }
    EXPECT_EQ(get16(kBgon) & 0x10, 0x10u);
    // Set B alone: set A's maps and MPOFR's low nibble stay.
    uses(0, 1);
    fill(1);
    for (u32 k = 0; k < 16; k++)
        put16(image(0x50 + 2 * k), 0x7777);
    put16(kMpofr, 0x0007);
    put16(kPlsz, 0);
    configure(1);
    EXPECT_EQ(get16(kMpofr), 0x0027u);
    EXPECT_EQ(get16(kPlsz), 0x5000u);
    EXPECT_EQ(get16(image(0x50)), 0x7777u);
    EXPECT_EQ(get16(image(0x60)), 0x0000u);
    // Neither set: the screen's own fields only; the maps go nowhere.
    uses(0, 0);
    fill(3);
    put16(kPlsz, 0);
    put16(kMpofr, 0x0007);
    put16(image(0x60), 0x7777);
    configure(1);
    EXPECT_EQ(get16(kPlsz), 0u);
    EXPECT_EQ(get16(kMpofr), 0x0007u);
    EXPECT_EQ(get16(image(0x60)), 0x7777u);
}

TEST_F(ScrollScreen, rbg1_only_with_set_a_and_switched_set_b) {
    record({{2, 1, 1, 1, 1, 2, 1, 1, 0}, 0x0033}, 0x25E40000);
    for (u32 b : {1u, 0u}) {
        SCOPED_TRACE(b);
        uses(1, b);
        put16(kBgon, 0);
        put16(kChctla, 0);
        put16(image(0x60), 0x7777);
        configure(2);
        EXPECT_EQ(get16(kBgon), 0u);
        EXPECT_EQ(get16(kChctla), 0u);
        EXPECT_EQ(get16(image(0x60)), 0x7777u);
    }
    uses(1, 2);
    put16(kChctla, 0xFFFF);
    put16(kMpofr, 0xFFFF);
    configure(2);
    EXPECT_EQ(get16(kBgon), 0x20u); // any non-zero b0 switches RBG1 on
    EXPECT_EQ(get16(kChctla), 0xFFADu); // b1 1, b5 2; bitmap off whatever b4 and b6
    EXPECT_EQ(get16(image(0x30)), 0x8033u);
    EXPECT_EQ(get16(kMpofr) & 0xFF, 0x2Fu); // bitmap rule: bank 2 into set B's nibble
    EXPECT_EQ(get16(image(0x60)), 0u);
}

} // namespace
