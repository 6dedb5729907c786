// Scroll-screen configuration: where each record field lands per screen, the
// page sizes and map registers computed from plane addresses, the rotation
// parameter cases, and the commit asked for at the end.
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

constexpr u32 kRecord = 0x06049100;
constexpr u32 kRuntimeErrorWord = 0x060D84C4;
constexpr u32 kUseA = 0x060D9470;

u32 image(u32 reg) {
    return kVdp2RegisterImage + reg;
}
// Byte offsets of 16-bit registers in the image. A normal screen has two map words, so NBG1's
// start at kMapNormal + 4, while each rotation parameter has eight: 0x50 + 16 is 0x60, where kMapB
// begins.
constexpr u32 kBgon = 0x20, kChctla = 0x28, kChctlb = 0x2A, kPncn0 = 0x30, kPncr = 0x38, kPlsz = 0x3A;
constexpr u32 kMpofn = 0x3C, kMpofr = 0x3E, kMapNormal = 0x40, kMapA = 0x50, kMapB = 0x60;

// Host-side form of the record, not its memory layout. In memory the nine bytes come first, byte 9
// is left alone, name_control is at 10 and the 32 plane longs start at 12, for 140 bytes in total.
struct Record {
    u8 display = 0, character = 0, name_size = 0, plane_size = 0, bitmap_size = 0, colours = 0, bitmap = 0,
       over = 0, supplement = 0;
    u16 name_control = 0;
    u32 planes = kVram; // every plane of both sets
};

// The run-time shift as its callers rely on it, without the game's table.
std::vector<u32> g_shift_counts;
// Takes the value in r0 and the count in r1 and returns the result in r0. Counts of 32 and more
// are answered with 0 explicitly, because such a shift is undefined in C++.
void shift_left(SH2Context& ctx) {
    g_shift_counts.push_back(ctx.r[1]);
    ctx.r[0] = ctx.r[1] < 32 ? ctx.r[0] << ctx.r[1] : 0;
    ctx.pc = ctx.pr;
}

class ScrollScreenConfig : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_shift_counts.clear();
        stand_in(0x06056AA4, shift_left);
    }
    void record(const Record& r) {
        put_bytes(kRecord, {r.display, r.character, r.name_size, r.plane_size, r.bitmap_size, r.colours,
                            r.bitmap, r.over, r.supplement});
        put16(kRecord + 10, r.name_control);
        // The first sixteen longs are one plane set and the next sixteen the other. Both get the
        // same address here, so a test that needs them to differ must overwrite the second half
        // afterwards.
        for (u32 p = 0; p < 32; p++)
            put32(kRecord + 12 + 4 * p, r.planes);
    }
    void uses(u8 a, u8 b) { put_bytes(kUseA, {a, b}); }
    void configure(u32 selector) {
        ctx.r[4] = selector;
        ctx.r[5] = kRecord;
        mark_saved();
        run(f_0605EFC4);
        expect_saved();
    }
    void clear_image() {
        for (u32 a = kVdp2RegisterImage; a < kVdp2RegisterImage + 0xE0; a += 2)
            put16(a, 0);
    }
};

TEST_F(ScrollScreenConfig, fields_of_each_normal_screen_land_in_its_bits) {
    struct Case {
        u32 selector, bgon, chctla, chctlb, pncn, plsz;
    };
    // Fields filled with ones show how many bits each screen takes. For NBG0, 0x007F is character
    // bit 0, bitmap bit 1, bitmap size in bits 2 and 3, and three colour bits from 4. NBG1 has
    // room for two colour bits and NBG2 and NBG3 for one.
    const Case cases[] = {
        {0x04, 0x0001, 0x007F, 0x0000, kPncn0, 0x0003},
        {0x08, 0x0002, 0x3F00, 0x0000, kPncn0 + 2, 0x000C},
        {0x10, 0x0004, 0x0000, 0x0003, kPncn0 + 4, 0x0030},
        {0x20, 0x0008, 0x0000, 0x0030, kPncn0 + 6, 0x00C0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        clear_image();
        record({.display = 0xFF,
                .character = 1,
                .name_size = 1,
                .plane_size = 0xFF,
                .bitmap_size = 0xFF,
                .colours = 0xFF,
                .bitmap = 0xFF,
                .over = 0xFF,
                .supplement = 0xFF,
                .name_control = 0x0123});
        configure(c.selector);
        EXPECT_EQ(get16(image(kBgon)), c.bgon);
        EXPECT_EQ(get16(image(kChctla)), c.chctla);
        EXPECT_EQ(get16(image(kChctlb)), c.chctlb);
        // 0xC123 is the name size in bit 15, the supplement in bit 14 and name_control below them.
        EXPECT_EQ(get16(image(c.pncn)), 0xC123u);
        EXPECT_EQ(get16(image(kPlsz)), c.plsz);
        EXPECT_EQ(get16(image(kMpofr)), 0u);
    }
}

TEST_F(ScrollScreenConfig, page_sizes_give_the_map_offset_and_registers) {
    struct Case {
        const char* name;
        u32 selector;
        Record record;
        u32 offset_word, offset, maps, map, count;
    };
    // The page number is the VRAM offset divided by the page size: its low six bits go to both
    // halves of a map word, the rest to the map offset. A page is 0x800 bytes for 2x2 cells with
    // one-word names, four times that for 1x1 cells, and double for two words. In the NBG3 case
    // 0x17C000 / 0x4000 is 0x5F, giving map 0x1F and offset 1, which sits in bits 12 and up.
    const Case cases[] = {
        {"NBG0, 2x2 cells, one word",
         0x04,
         {.character = 1, .name_size = 1, .planes = 0x25E1C000},
         kMpofn,
         0,
         kMapNormal,
         0x3838,
         2},
        {"NBG2, 1x1 cells, one word",
         0x10,
         {.name_size = 1, .planes = 0x25E5E000},
         kMpofn,
         0,
         kMapNormal + 8,
         0x2F2F,
         2},
        {"NBG3, 1x1 cells, two words, past VRAM",
         0x20,
         {.name_size = 0, .planes = 0x25F7C000},
         kMpofn,
         0x1000,
         kMapNormal + 12,
         0x1F1F,
         2},
        {"NBG1, size byte 2 counts as 2x2",
         0x08,
         {.character = 2, .name_size = 0, .planes = 0x25E43000},
         kMpofn,
         0x0010,
         kMapNormal + 4,
         0x0303,
         2},
        {"NBG0, name size 3 counts as two words",
         0x04,
         {.character = 0, .name_size = 3, .planes = 0x25E44000},
         kMpofn,
         0,
         kMapNormal,
         0x1111,
         2},
        {"RBG0, parameter A",
         0x01,
         {.character = 1, .name_size = 1, .planes = 0x25E60000},
         kMpofr,
         3,
         kMapA,
         0,
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_image();
        uses(1, 0);
        record(c.record);
        configure(c.selector);
        EXPECT_EQ(get16(image(c.offset_word)), c.offset);
        for (u32 k = 0; k < c.count; k++)
            EXPECT_EQ(get16(image(c.maps + 2 * k)), c.map) << k;
        EXPECT_EQ(get32(kRuntimeErrorWord), 0u);
    }
}

TEST_F(ScrollScreenConfig, character_and_name_bits_are_cut_from_wider_bytes) {
    clear_image();
    record({.character = 2, .name_size = 3});
    configure(0x04);
    EXPECT_EQ(get16(image(kChctla)) & 1, 0u);
    // Name size 3 still sets bit 15 through its low bit, although the page-size calculation counts
    // the same byte as two words.
    EXPECT_EQ(get16(image(kPncn0)), 0x8000u);
    record({.colours = 2});
    configure(0x10);
    EXPECT_EQ(get16(image(kChctlb)) & 2, 0u);
}

TEST_F(ScrollScreenConfig, a_bitmap_screen_divides_by_zero_and_keeps_its_unit) {
    record({.bitmap = 1, .planes = 0x25E40000});
    put16(image(kMapNormal), 0xFFFF);
    put16(image(kMpofn), 0xFFFF);
    configure(0x04);
    // A bitmap's offset is counted in units of 0x20000, so 0x40000 gives 2. Only NBG0's four bits
    // are replaced and the other screens' ones remain.
    EXPECT_EQ(get16(image(kMpofn)), 0xFFF2u);
    // The page size is 0 for a bitmap, so the division yields 0 for both map words and leaves the
    // error word set, which the page cases expect to stay 0.
    EXPECT_EQ(get16(image(kMapNormal)), 0u);
    EXPECT_EQ(get16(image(kMapNormal + 2)), 0u);
    EXPECT_EQ(get32(kRuntimeErrorWord), 0x44Eu);
}

TEST_F(ScrollScreenConfig, rotation_parameter_use_decides_rbg0s_fields) {
    struct Case {
        u8 use_a, use_b;
        u32 plsz, mpofr, map_a, map_b;
    };
    // Planes A at page 0x43 (offset 1), planes B at page 0x05; map part
    // of parameter B only when B is in use.
    const Case cases[] = {
        {1, 1, 0xEEEE, 0x0011, 0x0303, 0x0505},
        {1, 0, 0x0EEE, 0x0001, 0x0303, 0xAAAA},
        {0, 1, 0xE0EE, 0x0010, 0xAAAA, 0x0303},
        {0, 0, 0x00EE, 0x0000, 0xAAAA, 0xAAAA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use_a * 10 + c.use_b);
        clear_image();
        put16(image(kPlsz), 0x00EE);
        for (u32 k = 0; k < 8; k++) {
            // 0xAAAA marks the map words, so an unused parameter can be seen to keep its
            // registers.
            put16(image(kMapA + 2 * k), 0xAAAA);
            put16(image(kMapB + 2 * k), 0xAAAA);
        }
        uses(c.use_a, c.use_b);
        record({.display = 1,
                .character = 1,
                .name_size = 1,
                .plane_size = 2,
                .over = 3,
                .planes = 0x25E00000 + 0x43 * 0x800});
        for (u32 p = 16; p < 32; p++)
            put32(kRecord + 12 + 4 * p, 0x25E00000 + 0x05 * 0x800);
        put16(image(kMpofr), 0x0000);
        configure(0x01);
        EXPECT_EQ(get16(image(kBgon)), 0x0010u);
        EXPECT_EQ(get16(image(kPlsz)), c.plsz);
        EXPECT_EQ(get16(image(kMpofr)), c.mpofr);
        EXPECT_EQ(get16(image(kMapA)), c.map_a);
        EXPECT_EQ(get16(image(kMapA + 14)), c.map_a);
        EXPECT_EQ(get16(image(kMapB)), c.map_b);
        EXPECT_EQ(get16(image(kMapB + 14)), c.map_b);
    }
    // The log runs across all four cases: 0 and 4 for both parameters, 0 for A alone, 4 for B
    // alone and nothing when neither is used. The count is the bit position of the parameter's
    // offset.
    EXPECT_EQ(g_shift_counts, (std::vector<u32>{0, 4, 0, 4}));
}

TEST_F(ScrollScreenConfig, rbg1_needs_parameter_b_for_itself) {
    for (u8 use_b : {u8(1), u8(2)}) {
        SCOPED_TRACE(use_b);
        clear_image();
        // Presets the bitmap bit. With use 1 it must survive, and with use 2 it must be cleared
        // although the record's bitmap byte is 1.
        put16(image(kChctla), 0x0002);
        uses(1, use_b);
        record({.display = 4,
                .character = 1,
                .name_size = 1,
                .plane_size = 1,
                .colours = 5,
                .bitmap = 1,
                .over = 2,
                .name_control = 0x0055,
                .planes = 0x25E00000 + 9 * 0x800});
        put16(kVdp2Dirty, 0);
        configure(0x02);
        // The commit is requested even when the use byte keeps the screen from being configured.
        EXPECT_EQ(get16(kVdp2Dirty), 1u);
        if (use_b == 1) {
            for (u32 a = kVdp2RegisterImage; a < kVdp2RegisterImage + 0xE0; a += 2)
                EXPECT_EQ(get16(a), a == image(kChctla) ? 0x0002u : 0u) << std::hex << a;
            continue;
        }
        // A display byte of 4 has its low bit clear and still turns the screen on, so the byte is
        // tested for nonzero and not masked.
        EXPECT_EQ(get16(image(kBgon)), 0x0020u);
        EXPECT_EQ(get16(image(kChctla)), 0x0051u);
        EXPECT_EQ(get16(image(kPncn0)), 0x8055u);
        EXPECT_EQ(get16(image(kPlsz)), 0x9000u);
        // A bitmap byte of 1 still makes the map part a bitmap's.
        EXPECT_EQ(get16(image(kMpofr)), 0u);
        EXPECT_EQ(get16(image(kMapB)), 0u);
        EXPECT_EQ(get32(kRuntimeErrorWord), 0x44Eu);
    }
}

TEST_F(ScrollScreenConfig, only_the_low_half_of_the_selector_counts) {
    clear_image();
    record({.display = 1});
    configure(0x10004);
    EXPECT_EQ(get16(image(kBgon)), 0x0001u);
    clear_image();
    for (u32 selector : {3u, 0u, 0x40u}) {
        // Only the image is watched, because the commit word can change even for a selector that
        // matches no screen.
        watch(kVdp2RegisterImage, 0xE0);
        g_stores.clear();
        configure(selector);
        EXPECT_TRUE(g_stores.empty());
    }
}

TEST_F(ScrollScreenConfig, the_commit_is_asked_for_only_from_zero) {
    struct Case {
        u16 before, after;
    };
    // A pending value of 2 must not be lowered to 1. Selector 0x03 configures nothing but is held
    // to the same results.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}};
    for (const Case& c : cases) {
        put16(kVdp2Dirty, c.before);
        configure(0x04);
        EXPECT_EQ(get16(kVdp2Dirty), c.after);
        put16(kVdp2Dirty, c.before);
        configure(0x03);
        EXPECT_EQ(get16(kVdp2Dirty), c.after);
    }
}

TEST_F(ScrollScreenConfig, the_clear_leaves_byte_9_and_the_second_planes) {
    for (u32 a = kRecord; a < kRecord + 140; a++)
        put_bytes(a, {0x77});
    ctx.r[4] = kRecord;
    run(f_0605EF90);
    for (u32 a = kRecord; a < kRecord + 140; a++) {
        // Byte 76 is 12 + 16 * 4, the start of the second plane set.
        const bool kept = a == kRecord + 9 || a >= kRecord + 76;
        EXPECT_EQ(get8(a), kept ? 0x77u : 0u) << a - kRecord;
    }
}

} // namespace
