// Setters of the upper register block: display priorities, sprite control,
// sprite shadows and the colour-offset reset. Each marks its group before
// every store; out-of-range arguments reach neighbouring bits as the game's
// code lets them.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

// Plants image words and the change byte, runs one setter, then reads the same memory back, so a
// table row is the before and after of a single call. Where the number or order of writes matters,
// the test also switches on the store log and counts entries by address, since final values alone
// cannot show a repeated store or a missing mark.
class ShadowSettings : public Vdp2Test {
  protected:
    // Counts the stores into the block and the change byte's writes.
    void count_stores() { watch(kSpctlImage, 0x41); }
    size_t stores_to(u32 a) const {
        size_t n = 0;
        for (const Store& s : g_stores)
            n += s.address == a;
        return n;
    }
};

TEST_F(ShadowSettings, priorities_by_mask) {
    struct Case {
        u32 mask, p;
        u32 before;
        u32 after[7]; // PRISA-PRISD, PRINA, PRINB, PRIR
        u32 changes;
    };
    // Mask bits 8 and 9 pick the low and high byte of PRISA, and bits 8-15 together cover all four
    // sprite words; bits 1 and 2 share PRINA's low byte, bits 3 and 7 its high one. A sprite byte
    // loses only its low three bits before the OR (0x77 with 5 gives 0x75), while PRINA and PRINB
    // bytes and the whole of PRIR are replaced. Sprite words mark 0x40, the others 0x20.
    const Case cases[] = {
        {0, 5, 0x7777, {0x7777, 0x7777, 0x7777, 0x7777, 0x7777, 0x7777, 0x7777}, 0},
        {0x40, 5, 0x7777, {0x7777, 0x7777, 0x7777, 0x7777, 0x7777, 0x7777, 0x7777}, 0},
        {0xFFFF0000, 5, 0x7777, {0x7777, 0x7777, 0x7777, 0x7777, 0x7777, 0x7777, 0x7777}, 0},
        {0xFF00, 5, 0x7777, {0x7575, 0x7575, 0x7575, 0x7575, 0x7777, 0x7777, 0x7777}, 0x40},
        {0x0D, 0, 0x7777, {0x7777, 0x7777, 0x7777, 0x7777, 0x0000, 0x7777, 0x0000}, 0x20},
        {0x11D, 0, 0x7777, {0x7770, 0x7777, 0x7777, 0x7777, 0x0000, 0x7700, 0x0000}, 0x60},
        {0x02, 3, 0x7777, {0x7777, 0x7777, 0x7777, 0x7777, 0x7703, 0x7777, 0x7777}, 0x20},
        {0x80, 3, 0x7777, {0x7777, 0x7777, 0x7777, 0x7777, 0x0377, 0x7777, 0x7777}, 0x20},
        {0x01, 0x102, 0x0703, {0x0703, 0x0703, 0x0703, 0x0703, 0x0703, 0x0703, 0x0002}, 0x20},
        {0x100, 0x1F, 0x0000, {0x001F, 0, 0, 0, 0, 0, 0}, 0x40},
        {0x200, 0x1F, 0x0000, {0x1F00, 0, 0, 0, 0, 0, 0}, 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // The same word in all seven places makes a store to a register the mask did not select
        // show up.
        for (u32 k = 0; k < 7; k++)
            put16(kPrisaImage + 2 * k, c.before);
        put8(kRegisterChanges, 0);
        call(f_0605B17C, c.mask, c.p);
        for (u32 k = 0; k < 7; k++)
            EXPECT_EQ(get16(kPrisaImage + 2 * k), c.after[k]) << k;
        EXPECT_EQ(get8(kRegisterChanges), c.changes);
        EXPECT_EQ(ctx.r[4], c.mask);
    }
    // Two bits of one field write it twice, each after its own mark.
    count_stores();
    call(f_0605B17C, 0x06, 1);
    EXPECT_EQ(stores_to(kPrinaImage), 2u);
    EXPECT_EQ(stores_to(kRegisterChanges), 2u);
}

TEST_F(ShadowSettings, sprite_control_keeps_surplus_bits) {
    struct Case {
        u32 type, colour_mode, window, before, after;
    };
    // Bits 0-5 are rebuilt and the rest kept, with the type at bit 0, window at bit 4 and colour
    // mode at bit 5, each cut to a byte but not to its field. Thus 0x103, 1, 1 gives 0x03 | 0x10 |
    // 0x20 = 0x33. A window of 2 lands on bit 5 and survives, so it must be merged after the
    // colour-mode bit is cleared.
    const Case cases[] = {
        {3, 0, 0, 0xFFFF, 0xFFC3},   {7, 1, 0, 0x0700, 0x0727},   {0x13, 0, 0, 0, 0x0003},
        {0x43, 0, 0, 0, 0x0043},     {0, 2, 0, 0, 0x0040},        {0, 0, 2, 0, 0x0020},
        {0x103, 1, 1, 0, 0x0033},    {0xFF, 0xFF, 0xFF, 0, 0x1FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        put16(kSpctlImage, c.before);
        // A bit of another group is already set, so 0x84 afterwards proves the mark is ORed in.
        put8(kRegisterChanges, 0x04);
        call(f_0605AF4C, c.type, c.colour_mode, c.window);
        EXPECT_EQ(get16(kSpctlImage), c.after);
        EXPECT_EQ(ctx.r[0], c.after);
        EXPECT_EQ(get8(kRegisterChanges), 0x84u);
    }
}

TEST_F(ShadowSettings, shadow_selection_replaces_the_last) {
    struct Case {
        u32 mask, before, after;
        size_t sdctl_stores;
    };
    // Seven stores clear bits 0-5 and 8 one at a time; then each recognised screen bit costs one
    // store, and a final one sets bit 8. Mask 0x06 names bit 0 twice: 7 + 2 + 1 = 10. Masks 0x40
    // and 0x100 set bit 8 alone, hence 8.
    const Case cases[] = {
        {0, 0xFFFF, 0xFEC0, 7},
        {0x40, 0xFFFF, 0xFFC0, 8},
        {0x100, 0x1234, (0x1234 & 0xFEC0) | 0x0100, 8},
        {0x02, 0, 0x0101, 9},
        {0x04, 0, 0x0101, 9},
        {0x06, 0, 0x0101, 10},
        {0x88, 0, 0x0102, 10},
        {0x00080000, 0, 0x0120, 9},
        {0x3D, 0x00C0, 0x01DF, 13},
        {0xFFFFFFFF, 0xFFFF, 0xFFFF, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        put16(kSdctlImage, c.before);
        put8(kRegisterChanges, 0);
        // Entries of the previous case would otherwise add to this one's counts.
        g_stores.clear();
        count_stores();
        call(f_0605ADF4, c.mask);
        EXPECT_EQ(get16(kSdctlImage), c.after);
        EXPECT_EQ(ctx.r[0], c.after);
        EXPECT_EQ(get8(kRegisterChanges), 0x80u);
        EXPECT_EQ(stores_to(kSdctlImage), c.sdctl_stores);
        EXPECT_EQ(stores_to(kRegisterChanges), c.sdctl_stores);
    }
    put16(kSdctlImage, 0);
    call(f_0605ADF4, 0x04);
    call(f_0605ADF4, 0x10);
    EXPECT_EQ(get16(kSdctlImage), 0x0104u);
}

TEST_F(ShadowSettings, colour_offset_reset_clears_the_group_and_marks_it_last) {
    struct Case {
        u32 enable, select, changes, changes_after;
        u32 enable_after;
    };
    // The first row starts without the group's bit 0x04, the second with it; both must end with it
    // set. Only the low seven bits of the enable and select words are cleared.
    for (const Case& c : {Case{0xFFFF, 0xFFFF, 0x80, 0x84, 0xFF80}, Case{0x007F, 0x0015, 0x04, 0x04, 0}}) {
        put16(kColourOffsetEnable, c.enable);
        put16(kColourOffsetEnable + 2, c.select);
        put_words(kCoarImage, {0x10, 0x1F0, 0x80, 1, 2, 3});
        put16(kCoarImage + 12, 0x5555); // the word after the group
        put8(kRegisterChanges, c.changes);
        g_stores.clear();
        count_stores();
        call(f_0605ACC4, 0);
        EXPECT_EQ(get16(kColourOffsetEnable), c.enable_after);
        EXPECT_EQ(get16(kColourOffsetEnable + 2), c.enable_after);
        for (u32 k = 0; k < 6; k++)
            EXPECT_EQ(get16(kCoarImage + 2 * k), 0u) << k;
        EXPECT_EQ(get16(kCoarImage + 12), 0x5555u);
        EXPECT_EQ(get8(kRegisterChanges), c.changes_after);
        EXPECT_EQ(stores_to(kRegisterChanges), 21u);
        EXPECT_EQ(g_stores.back().address, kRegisterChanges);
        // The 20 stores besides the 21 marks equal seven bits in each of two words plus six offset
        // words; the extra mark is the closing one.
        EXPECT_EQ(g_stores.size(), 41u);
    }
}

} // namespace
