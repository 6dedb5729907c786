#include "recompiled/arcade/firmware/library/screen_setup.h"
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kImage = 0x06033480;
constexpr u32 kText = 0x25E62000; // VRAM offset 0x62000
enum : u32 { BGON = 0x20, CHCTLA = 0x28, CHCTLB = 0x2A, MPOFN = 0x3C };

// The cabinet's shifts as the setters rely on them: r0 shifted by r1, the
// other registers kept. A count of 32 or more leaves 0 (left) or the sign
// (right); a negative count leaves r0 as it was.
void shift_right(SH2Context& c) {
    const i32 n = i32(c.r[1]);
    if (n >= 0) c.r[0] = u32(i32(c.r[0]) >> std::min(n, 31));
}
void shift_left(SH2Context& c) {
    const i32 n = i32(c.r[1]);
    if (n >= 0) c.r[0] = n >= 32 ? 0 : c.r[0] << n;
}

// One screen's setter: its routine, where its size bits are, its map words,
// the position of its map offset in MPOFN and its five shift calls.
struct Member {
    const char* name;
    SH2Fn fn;
    u32 size_word, size_bit, name_word, map_words, offset_shift;
    u32 jsr[5];
};
const Member kMembers[] = {
    {"NBG0", f_0000E4EA, CHCTLA, 0x0001, 0x30, 0x40, 0, {0xE548, 0xE56A, 0xE578, 0xE58C, 0xE59C}},
    {"NBG1", f_0000E60C, CHCTLA, 0x0100, 0x32, 0x44, 4, {0xE674, 0xE69A, 0xE6A8, 0xE6BC, 0xE6CC}},
    {"NBG2", f_0000E6E6, CHCTLB, 0x0001, 0x34, 0x48, 8, {0xE750, 0xE774, 0xE782, 0xE796, 0xE7A6}},
    {"NBG3", f_0000E7C0, CHCTLB, 0x0010, 0x36, 0x4C, 12, {0xE828, 0xE850, 0xE85E, 0xE872, 0xE882}},
};

class PlaneMaps : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(kCabinetVdp2Image, kImage);
        stand_in<p_cabinet::kit::kShiftRight>(shift_right);
        stand_in<p_cabinet::kit::kShiftLeft>(shift_left);
    }
    // The screen's size bits: 1-word names, 2 x 2 cells.
    void sizes(const Member& m, bool one_word, bool two_by_two) {
        put16(kImage + m.size_word, two_by_two ? m.size_bit : 0);
        put16(kImage + m.name_word, one_word ? 0x8000 : 0);
    }
    void set(const Member& m, u32 a, u32 b, u32 c, u32 d) {
        ctx.r[4] = a;
        ctx.r[5] = b;
        ctx.r[6] = c;
        ctx.r[7] = d;
        mark_saved();
        run(m.fn);
        expect_saved();
    }
    u32 word(u32 offset) { return get16(kImage + offset); }
};

TEST_F(PlaneMaps, one_plane_address_maps_by_the_page_size) {
    struct Case {
        bool one_word, two_by_two;
        u32 offset, maps;
    } cases[] = {
        {true, false, 0, 0x3131},  // 0x2000-byte pages
        {false, true, 1, 0x2222},  // 0x1000
        {true, true, 3, 0x0404},   // 0x800
        {false, false, 0, 0x1818}, // 0x4000
    };
    const Member& m = kMembers[0];
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.maps);
        sizes(m, c.one_word, c.two_by_two);
        set(m, kText, kText, kText, kText);
        EXPECT_EQ(word(MPOFN), c.offset);
        EXPECT_EQ(word(0x40), c.maps);
        EXPECT_EQ(word(0x42), c.maps);
        EXPECT_EQ(ticks(), 5);
    }
}

TEST_F(PlaneMaps, each_screen_writes_its_own_fields_and_calls_in_plane_order) {
    // 2-word names and 2 x 2 cells (pages of 0x1000 bytes): A at map 0x22 in
    // offset region 1; B, C and D elsewhere, their regions ignored.
    const u32 a = kText, b = 0x25E05000, c = 0x25E7F000, d = 0x25E43000;
    for (const Member& m : kMembers) {
        SetUp();
        SCOPED_TRACE(m.name);
        sizes(m, false, true);
        put16(kImage + MPOFN, 0xFFFF);
        for (u32 k = 0x40; k < 0x50; k += 2)
            put16(kImage + k, 0xEEEE);
        set(m, a, b, c, d);
        EXPECT_EQ(word(MPOFN), (0xFFFFu & ~(0xFu << m.offset_shift)) | 1u << m.offset_shift);
        EXPECT_EQ(word(m.map_words), 0x0522u);
        EXPECT_EQ(word(m.map_words + 2), 0x033Fu);
        for (u32 k = 0x40; k < 0x50; k += 2)
            if (k != m.map_words && k != m.map_words + 2) { EXPECT_EQ(word(k), 0xEEEEu); }
        // Plane A by 18, then B, A, D and C by 12, each with its return.
        const u32 in[] = {a, b, a, d, c};
        ASSERT_EQ(g_calls.size(), 5u);
        for (u32 k = 0; k < 5; k++) {
            EXPECT_EQ(g_calls[k].address, p_cabinet::kit::kShiftRight);
            EXPECT_EQ(g_calls[k].r0, in[k] - 0x25E00000) << k;
            EXPECT_EQ(g_calls[k].r1, k == 0 ? 18u : 12u) << k;
            EXPECT_EQ(g_calls[k].pr, m.jsr[k] + 4) << k;
        }
        // The frame: r14, r13, r11, r8 and PR from the top, then the local.
        EXPECT_EQ(g_calls[0].stack[0], a - 0x25E00000);
        EXPECT_EQ(g_calls[0].stack[1], kReturn);
        EXPECT_EQ(g_calls[0].stack[2], 0xA5A50008u);
        EXPECT_EQ(ctx.r[0], m.map_words + 2);
        EXPECT_EQ(ctx.r[2], p_cabinet::kit::kShiftRight);
        EXPECT_EQ(ctx.r[3], kImage);
        EXPECT_EQ(ctx.r[4], 63u);
        EXPECT_EQ(ctx.r[5], b);
        EXPECT_EQ(ctx.r[6], c);
        EXPECT_EQ(ctx.r[7], d);
    }
}

TEST_F(PlaneMaps, plane_a_below_vram_wraps_to_the_top_map) {
    const Member& m = kMembers[0];
    sizes(m, true, false);
    set(m, 0x25DFF000, kText, kText, kText);
    EXPECT_EQ(word(MPOFN), 7u);
    EXPECT_EQ(word(0x40), 0x313Fu);
    EXPECT_EQ(word(0x42), 0x3131u);
}

TEST_F(PlaneMaps, display_bit_is_ored_into_bgon) {
    struct Case {
        u32 bit, before, after;
    } cases[] = {
        {0, 0x0000, 0x0001},  {5, 0x0010, 0x0030},  {15, 0x0001, 0x8001},
        {3, 0x0008, 0x0008},  {16, 0x1234, 0x1234}, {31, 0x1234, 0x1234},
        {32, 0x1234, 0x1234}, {40, 0x8000, 0x8000}, {0xFFFFFFFF, 0x0100, 0x0101},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.bit);
        put16(kImage + BGON, c.before);
        ctx.r[4] = c.bit;
        mark_saved();
        run(f_0000E9F4);
        expect_saved();
        EXPECT_EQ(word(BGON), c.after);
        EXPECT_EQ(word(BGON + 2), 0u);
        ASSERT_EQ(called(), std::vector<u32>{p_cabinet::kit::kShiftLeft});
        EXPECT_EQ(g_calls[0].r0, 1u);
        EXPECT_EQ(g_calls[0].r1, c.bit);
        EXPECT_EQ(g_calls[0].pr, 0x0000EA08u);
        const u32 mask = c.bit == 0xFFFFFFFF ? 1 : c.bit >= 32 ? 0 : 1u << c.bit;
        EXPECT_EQ(ctx.r[0], 32u);
        EXPECT_EQ(ctx.r[2], p_cabinet::kit::kShiftLeft);
        EXPECT_EQ(ctx.r[3], kImage);
        EXPECT_EQ(ctx.r[4], c.bit);
        EXPECT_EQ(ctx.r[5], kCabinetVdp2Image);
        EXPECT_EQ(ctx.r[6], mask);
        EXPECT_EQ(ctx.r[7], exts16(c.before) | mask);
        EXPECT_EQ(ticks(), 1);
    }
}

TEST_F(PlaneMaps, timed_path_gives_the_same_fields) {
    const Member& m = kMembers[1];
    for (int timed = 1; timed >= 0; timed--) {
        SetUp();
        SCOPED_TRACE(timed);
        sizes(m, true, true);
        ostrel_timing::combat_active = u8(timed);
        set(m, kText, kText, kText, kText);
        ostrel_timing::combat_active = 0;
        EXPECT_EQ(word(MPOFN), 0x30u);
        EXPECT_EQ(word(0x44), 0x0404u);
        EXPECT_EQ(sh2_issue::master.committed_cycle > 0, timed == 1);
    }
}

} // namespace
