// Colour calculation set-up: the enable bits, ratio fields and changed-group
// bits that each screen mask and ratio leave in the second register block.
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

// Runs the colour-calculation set-up at 0605D6D2 on planted register images and compares the CCCTL
// word, the eight ratio words and the changed-group byte it leaves. A case passes a screen mask in
// r4 and a ratio in r5. In the cases that name a screen, a low ratio byte up to 31 sets the enable
// bit and writes the ratio, while 32 and above clears the bit and leaves the ratio words alone.
// The set-up edits the images in place, so they have to be planted again before each table case.
// The later tests fix the order of the stores and show that successive calls accumulate.
class ColourCalculation : public Vdp2Test {
  protected:
    // Images before every case: CCCTL with the ratio mode bits and the
    // neighbouring bits set, ratio words with made-up values.
    static constexpr u16 kCcctl = 0xF7A4; // BOKEN/BOKN, EXCCEN, CCRTMD, CCMD, LCCCEN, N2CCEN
    // Eight different words, so a ratio landing in the wrong register shows up, and so does a lost
    // neighbouring byte. The cases that switch a screen off expect exactly these values back.
    static constexpr u16 kRatios[] = {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA};
    void put_images() {
        put16(kCcctlImage, kCcctl);
        for (u32 k = 0; k < 8; k++)
            put16(kCcrsaImage + 2 * k, kRatios[k]);
        // Bit 0 is already raised before the call and has to survive it, which is why the expected
        // bytes are 0x81, 0x89 or 0x91 and never a bare 0x80, 0x88 or 0x90.
        put8(kVdp2ChangedGroups, 0x01);
    }
    static void put8(u32 a, u32 v) { put_bytes(a, {u8(v)}); }
};

TEST_F(ColourCalculation, sets_or_clears_the_selected_screens) {
    // 0xF7A4 with bits 8 and 9 cleared is 0xF4A4. NBG2's enable bit 0x0004 is already set in it,
    // so clearing shows best on NBG2, where 0x120 gives 0xF4A0. The bits of NBG3, RBG0 and the
    // sprites start clear, so setting shows best there.
    constexpr u16 kBase = kCcctl & 0xFCFF; // the ratio mode bits go on every call
    struct Case {
        const char* name;
        u32 mask, ratio;
        u16 ccctl;
        u16 ratios[8]; // CCRSA..CCRSD, CCRNA, CCRNB, CCRR, CCRLB
        u8 changed;
        // Value r4 holds on return. It equals the mask in most cases, but naming RBG0 leaves
        // 0xFFEF, whether the screen goes on or off.
        u32 r4;
    };
    // The changed byte separates the outcomes: 0x80 goes up on every call, even for mask 0, 0x08
    // joins it when a scroll screen's ratio is written, and 0x10 when a sprite ratio is. Ratio
    // 0x11E counts as 0x1E, so NBG2 turns 0x5566 into 0x551E, while 0x120 counts as 0x20, which is
    // 32 and means off.
    const Case cases[] = {
        {"no screen", 0, 5, kBase, {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA}, 0x81, 0},
        {"unused mask bit",
         0x0040,
         5,
         kBase,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA},
         0x81,
         0x0040},
        {"NBG3 on",
         0x0020,
         31,
         kBase | 0x0008,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x1F66, 0x7788, 0x99AA},
         0x89,
         0x0020},
        {"NBG3 off at 32",
         0x0020,
         32,
         kBase & 0xFFF7,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA},
         0x81,
         0x0020},
        {"NBG3 off at -1",
         0x0020,
         0xFFFFFFFF,
         kBase & 0xFFF7,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA},
         0x81,
         0x0020},
        {"only the low byte of the ratio counts",
         0x0010,
         0x11E,
         kBase | 0x0004,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x551E, 0x7788, 0x99AA},
         0x89,
         0x0010},
        {"0x120 switches off",
         0x0010,
         0x120,
         kBase & 0xFFFB,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA},
         0x81,
         0x0010},
        {"NBG0 and RBG1 share one field",
         0x0006,
         9,
         kBase | 0x0001,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF09, 0x5566, 0x7788, 0x99AA},
         0x89,
         0x0006},
        {"NBG1 replaces its whole byte",
         0x0008,
         2,
         kBase | 0x0002,
         {0x1111, 0x2222, 0x3333, 0x4444, 0x0203, 0x5566, 0x7788, 0x99AA},
         0x89,
         0x0008},
        {"mask bit 0x80 is NBG1's",
         0x0088,
         2,
         kBase | 0x0002,
         {0x1111, 0x2222, 0x3333, 0x4444, 0x0203, 0x5566, 0x7788, 0x99AA},
         0x89,
         0x0088},
        {"RBG0 writes its whole word",
         0x0001,
         5,
         kBase | 0x0010,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x0005, 0x99AA},
         0x89,
         0xFFEF},
        {"RBG0 off",
         0x0001,
         40,
         kBase & 0xFFEF,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA},
         0x81,
         0xFFEF},
        {"all sprite ratios",
         0xFF00,
         7,
         kBase | 0x0040,
         {0x0707, 0x0707, 0x0707, 0x0707, 0xFF03, 0x5566, 0x7788, 0x99AA},
         0x91,
         0xFF00},
        {"sprite ratio 1 only",
         0x0200,
         3,
         kBase | 0x0040,
         {0x0311, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA},
         0x91,
         0x0200},
        {"sprites off",
         0x8000,
         32,
         kBase & 0xFFBF,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA},
         0x81,
         0x8000},
        {"upper mask bits ignored",
         0xFFFF0000,
         3,
         kBase,
         {0x1111, 0x2222, 0x3333, 0x4444, 0xFF03, 0x5566, 0x7788, 0x99AA},
         0x81,
         0xFFFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_images();
        ctx.r[4] = c.mask;
        ctx.r[5] = c.ratio;
        // Gives r8 to r14 distinct values, so that a register restored from the wrong stack slot
        // is noticed as well as one not restored at all.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x0F0F0000u + i;
        run(f_0605D6D2);
        EXPECT_EQ(get16(kCcctlImage), c.ccctl);
        for (u32 k = 0; k < 8; k++)
            EXPECT_EQ(get16(kCcrsaImage + 2 * k), c.ratios[k]) << k;
        EXPECT_EQ(get8(kVdp2ChangedGroups), c.changed);
        EXPECT_EQ(ctx.r[4], c.r4);
        // The scratch registers are compared too: the set-up has to leave the same constants and
        // image addresses in r1, r3 and r5 to r7 whichever screens were named.
        EXPECT_EQ(ctx.r[1], 0x100u);
        EXPECT_EQ(ctx.r[3], 1u);
        EXPECT_EQ(ctx.r[5], kCcrnaImage);
        EXPECT_EQ(ctx.r[6], kSpctlImage);
        EXPECT_EQ(ctx.r[7], kVdp2ChangedGroups);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x0F0F0000u + i);
        // The pushes are checked in memory as well. r14 lies first below the stack top and r9 lies
        // 24 bytes down, which puts five more long words under r14.
        EXPECT_EQ(get32(kStack - 4), 0x0F0F000Eu);
        EXPECT_EQ(get32(kStack - 24), 0x0F0F0009u);
    }
}

TEST_F(ColourCalculation, stores_changed_bit_then_enable_then_group_then_ratio) {
    put_images();
    watch(kCcctlImage, kVdp2ChangedGroups + 1 - kCcctlImage);
    ctx.r[4] = 0x0020;
    ctx.r[5] = 31;
    run(f_0605D6D2);
    // CCCTL is built up in three stores, each preceded by a store of the changed byte: 0xF7A4
    // becomes 0xF5A4, then 0xF4A4, then 0xF4AC with NBG3's bit. The ratio word follows last, after
    // its own group bit 0x08 has turned 0x81 into 0x89.
    const std::vector<Store> want = {
        {kVdp2ChangedGroups, 0x81, 1}, {kCcctlImage, kCcctl & 0xFDFF, 2},
        {kVdp2ChangedGroups, 0x81, 1}, {kCcctlImage, kCcctl & 0xFCFF, 2},
        {kVdp2ChangedGroups, 0x81, 1}, {kCcctlImage, (kCcctl & 0xFCFF) | 0x0008, 2},
        {kVdp2ChangedGroups, 0x89, 1}, {kCcrnbImage, 0x1F66, 2},
    };
    EXPECT_EQ(g_stores, want);
}

TEST_F(ColourCalculation, calls_add_up_over_screens_they_do_not_name) {
    put_images();
    put16(kCcctlImage, 0);
    ctx.r[4] = 0x0010;
    ctx.r[5] = 12;
    run(f_0605D6D2);
    ctx.r[4] = 0x0020;
    ctx.r[5] = 13;
    run(f_0605D6D2);
    // Bit 0x0004 from the first call survives the second, which adds 0x0008. The two ratios are
    // halves of one word, 12 in the low byte and 13 in the high byte, giving 0x0D0C.
    EXPECT_EQ(get16(kCcctlImage), 0x000Cu);
    EXPECT_EQ(get16(kCcrnbImage), 0x0D0Cu);
}

} // namespace
