// The colour-RAM offsets in the CRAOFA and CRAOFB images with the screens'
// BGON transparency bits, and the window-control bytes per screen.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library_memory.h"
#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kCraofa = vdp2::kCraofaImage, kCraofb = vdp2::kCraofbImage;
constexpr u32 kBgon = kVdp2RegisterImage + 0x20;
constexpr u32 kShift8 = 0x0605402A, kShift12 = 0x06054022;

// The shift routines as they work: r0 arithmetically right by 8 or 12.
template <int Bits> void shift_stand_in(SH2Context& c) {
    // Logged under the address of the routine it replaces, so called() shows which of the two
    // shifts ran.
    g_calls.push_back({Bits == 8 ? kShift8 : kShift12, c.r[4], c.r[5], c.r[6], c.r[7], c.pr});
    // The cast to i32 makes the shift copy the sign bit: 0x80000000 by 8 gives 0xFF800000, where
    // an unsigned shift would bring in zeros.
    c.r[0] = u32(i32(c.r[0]) >> Bits);
    rts(c);
}

class ColourOffsets : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        stand_in(kShift8, shift_stand_in<8>);
        stand_in(kShift12, shift_stand_in<12>);
    }
    // The code goes in through r4 and the answer comes back in r0. r4 must still hold the code
    // afterwards.
    u32 get(u32 code) {
        ctx.r[4] = code;
        run_saved(f_0605F1A0);
        EXPECT_EQ(ctx.r[4], code);
        return ctx.r[0];
    }
    // The flag travels in r6, and only its low byte decides: the table below passes 0x100 and
    // expects the same as for zero.
    void set(u32 mask, u32 offset, u32 flag) {
        ctx.r[4] = mask;
        ctx.r[5] = offset;
        ctx.r[6] = flag;
        run_saved(f_0605F258);
        EXPECT_EQ(ctx.r[4], mask);
        EXPECT_EQ(ctx.r[5], offset);
    }
};

TEST_F(ColourOffsets, each_screen_reads_its_field) {
    put16(kCraofa, 0x6543);
    put16(kCraofb, 0x0052);
    put32(kUnregisteredOffset, 0x12345678);
    // The digits of 0x6543 differ, so an answer shows which nibble was read: 3 for 0x4, 4 for 0x8,
    // 5 for 0x10 and 6 for 0x20. The 0x40000 code returns a whole long instead of a field. A value
    // that is not one known code, such as 0x0C or 0x200, comes back unchanged.
    const std::pair<u32, u32> cases[] = {{0x1, 2},     {0x2, 3},   {0x4, 3},
                                         {0x8, 4},     {0x80, 4},  {0x10, 5},
                                         {0x20, 6},    {0x100, 5}, {0x40000, 0x12345678},
                                         {0x0C, 0x0C}, {0, 0},     {0x200, 0x200}};
    for (const auto& [code, offset] : cases)
        EXPECT_EQ(get(code), offset) << code;
    // Twelve reads make just two shift calls: by 8 for code 0x10 and by 12 for code 0x20, whose
    // fields lie higher in the word.
    EXPECT_EQ(called(), (std::vector<u32>{kShift8, kShift12}));
}

TEST_F(ColourOffsets, a_set_writes_each_field_of_the_mask_once) {
    struct Case {
        const char* name;
        u32 mask, offset, flag;
        // For mask 0x0C with offset 3, both low nibbles of 0xFFFF become 3, giving 0xFF33, and
        // BGON gains bits 8 and 9: 0x0800 | 0x0300 = 0x0B00. The sprite has no BGON bit to change,
        // and the unregistered long raises no change bit.
        u32 craofa, craofb, bgon, dirty, unregistered;
    };
    // Fields start at all ones, BGON with bits 8-12 clear except 0x0800.
    const Case cases[] = {
        {"NBG0 and NBG1, shown", 0x0C, 3, 1, 0xFF33, 0xFFFF, 0x0B00, 0x80, 0},
        {"NBG0 and RBG1", 0x06, 5, 1, 0xFFF5, 0xFFFF, 0x0900, 0x80, 0},
        {"sprite", 0x100, 2, 1, 0xFFFF, 0xFF2F, 0x0800, 0x80, 0},
        {"NBG3 hidden by a zero low byte", 0x20, 1, 0x100, 0x1FFF, 0xFFFF, 0x0000, 0x80, 0},
        {"RBG0 and EXBG", 0x81, 4, 2, 0xFF4F, 0xFFF4, 0x1A00, 0x80, 0},
        {"NBG2", 0x10, 7, 1, 0xF7FF, 0xFFFF, 0x0C00, 0x80, 0},
        {"unregistered", 0x40000, 0x99, 1, 0xFFFF, 0xFFFF, 0x0800, 0x00, 0x99},
        {"nothing", 0, 3, 1, 0xFFFF, 0xFFFF, 0x0800, 0x00, 0},
        {"unknown bits", 0x200, 3, 1, 0xFFFF, 0xFFFF, 0x0800, 0x00, 0},
    };
    // All five places are reset for each case, because a set keeps the fields outside its mask and
    // would carry them into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kCraofa, 0xFFFF);
        put16(kCraofb, 0xFFFF);
        put16(kBgon, 0x0800);
        put8(kRegisterChanges, 0);
        put32(kUnregisteredOffset, 0);
        set(c.mask, c.offset, c.flag);
        EXPECT_EQ(get16(kCraofa), c.craofa);
        EXPECT_EQ(get16(kCraofb), c.craofb);
        EXPECT_EQ(get16(kBgon), c.bgon);
        EXPECT_EQ(get8(kRegisterChanges), c.dirty);
        EXPECT_EQ(get32(kUnregisteredOffset), c.unregistered);
    }
}

TEST_F(ColourOffsets, an_offset_set_reads_back_for_every_screen_of_the_mask) {
    // 0x1FF also contains 0x40, which the loop leaves out of the read-back.
    const u32 mask = 0x1FF | 0x40000;
    set(mask, 5, 0);
    for (u32 code : {0x1u, 0x2u, 0x4u, 0x8u, 0x10u, 0x20u, 0x80u, 0x100u, 0x40000u})
        EXPECT_EQ(get(code), 5u) << code;
}

// The image word is in place before its group is marked.
TEST_F(ColourOffsets, the_image_word_is_stored_before_the_change_bit) {
    watch(0x060D1900, 0x3D);
    set(0x04, 6, 1);
    // An assertion that ends the test here, since the next lines index the first two stores.
    ASSERT_GE(g_stores.size(), 2u);
    EXPECT_EQ(g_stores[0].address, kCraofa);
    EXPECT_EQ(g_stores[1].address, kRegisterChanges);
}

class WindowControl : public LibraryTest {
  protected:
    static constexpr u32 kBlock = 0x060D0AFC;
    // Fills the block from before, runs the routine and returns the eight bytes as they stand
    // afterwards. before needs at least eight elements.
    std::vector<u32> apply(u32 set_mask, u32 touch, u32 bits, u32 clearing_long, std::vector<u32> before) {
        for (u32 k = 0; k < 8; k++)
            put8(kBlock + k, before[k]);
        // The fifth argument goes on the stack, so r15 points at it on entry. It must have the
        // same value on return: the caller removes the long.
        ctx.r[15] = kStack - 4;
        put32(ctx.r[15], clearing_long);
        ctx.r[4] = set_mask;
        ctx.r[5] = touch;
        ctx.r[6] = kBlock;
        ctx.r[7] = bits;
        mark_saved();
        ctx.pr = kReturn;
        f_0605F400(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        EXPECT_EQ((std::vector<u32>{ctx.r[4], ctx.r[6], ctx.r[7]}),
                  (std::vector<u32>{set_mask, kBlock, bits}));
        std::vector<u32> out;
        for (u32 k = 0; k < 8; k++)
            out.push_back(get8(kBlock + k));
        return out;
    }
};

TEST_F(WindowControl, the_touched_entries_get_the_bits_or_the_clearing_mask) {
    using V = std::vector<u32>;
    const V ones(8, 0xFF), zeros(8, 0);
    EXPECT_EQ(apply(0x1FF, 0, 0x80, 0x7F, zeros), zeros);
    EXPECT_EQ(apply(0, 0x6, 0x80, 0x7F, ones), (V{0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Codes 0x2 and 0x4 share entry 1. Touching it by one and setting it by the other still stores
    // the bits, so the choice is made per entry and not per code.
    EXPECT_EQ(apply(0x2, 0x4, 0x80, 0x7F, zeros), (V{0, 0x80, 0, 0, 0, 0, 0, 0}));
    // Bit 0x10000 is the one missing from the touch mask, so entry 7 alone keeps 0xFF.
    EXPECT_EQ(apply(0, 0xFFFEFFFF, 0x20, 0xDF, ones), (V{0xDF, 0xDF, 0xDF, 0xDF, 0xDF, 0xDF, 0xDF, 0xFF}));
    EXPECT_EQ(apply(0x8, 0x8, 0x20, 0xDF, zeros), (V{0x20, 0, 0, 0, 0, 0, 0, 0}));
    const V mixed = {1, 2, 3, 4, 5, 6, 7, 8};
    // A clearing mask of 0xFF keeps every bit, so even a touch of all entries leaves the block as
    // it was.
    EXPECT_EQ(apply(0, 0xFFFFFFFF, 0, 0xFF, mixed), mixed);
    // Only the low byte of the pushed long clears.
    EXPECT_EQ(apply(0, 0x10, 0x20, 0xABCDEF7F, ones), (V{0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Set bits per entry: EXBG for NBG1's byte, the two function entries.
    EXPECT_EQ(apply(0x80 | 0x30000 | 0x100 | 0x1, 0x301A9, 0x10, 0, zeros),
              (V{0x10, 0, 0, 0, 0x10, 0x10, 0x10, 0x10}));
}

} // namespace
} // namespace syslib_test
