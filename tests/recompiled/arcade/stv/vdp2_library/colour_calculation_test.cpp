// Colour calculation by screen mask: the CCCTL enable bits, the ratio fields
// and the change bits, for ratios below 32 (on) and from 32 up (off).
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

// Fills the colour-calculation images with a known pattern, runs f_06059F2E for a screen mask and
// a ratio, and compares the words left behind. The fixture's fill and calculate are used in that
// order, because the routine merges its result into the existing enable bits, ratio bytes and
// change bits. One test walks a table of single calls, and the other gives eight sprite codes at
// once.
constexpr u32 kCcctl = kColourCalculationImage;

class ColourCalculation : public Vdp2Test {
  protected:
    // Passes the mask in r4 and the ratio in r5, with the register check wrapped around the run.
    void calculate(u32 mask, u32 ratio) {
        ctx.r[4] = mask;
        ctx.r[5] = ratio;
        mark_saved();
        run(f_06059F2E);
        expect_saved();
    }
    void fill(u32 ccctl, u32 ratios) {
        put16(kCcctl, ccctl);
        // Seven words starting at kCcrsaImage get the same pattern, so a write to the wrong byte
        // of a checked word shows up against it.
        for (u32 k = 0; k < 14; k += 2)
            put16(kCcrsaImage + k, ratios);
        put16(kCcrlbImage, ratios);
        // Cleared so that the change bits read later come from the call alone.
        put8(kRegisterChanges, 0);
    }
};

TEST_F(ColourCalculation, switches_screens_on_at_the_ratio_or_off) {
    struct Case {
        const char* name;
        u32 mask, ratio, ccctl, ratios;
        u32 ccctl_after, changes_after;
        u32 word, word_after; // one ratio word to check
    };
    // Only the low byte of r5 counts: 0x100 acts as ratio 0 and switches on, while all ones act as
    // 255 and switch off. Switching on replaces one byte of a shared word, as 0x1F1F becomes
    // 0x1F09 for ratio 9, but switching off leaves the ratio alone. Change bit 0x80 comes with
    // every call, 0x08 is added for a screen's ratio and 0x10 for a sprite's.
    const Case cases[] = {
        {"an empty mask clears the two mode bits", 0, 5, 0xFFFF, 0x1F1F, 0xFCFF, 0x80, kCcrnaImage, 0x1F1F},
        {"ratio 31 switches NBG0 on", 0x0004, 31, 0x0000, 0x1F1F, 0x0001, 0x88, kCcrnaImage, 0x1F1F},
        {"ratio 32 switches it off", 0x0004, 32, 0x0001, 0x1F1F, 0x0000, 0x80, kCcrnaImage, 0x1F1F},
        {"ratio 255 switches off", 0x0008, 255, 0x0002, 0x0505, 0x0000, 0x80, kCcrnaImage, 0x0505},
        {"r5 of 256 is ratio 0", 0x0008, 0x100, 0x0000, 0x0505, 0x0002, 0x88, kCcrnaImage, 0x0005},
        {"r5 of all ones switches off", 0x0010, 0xFFFFFFFF, 0x0004, 0x0505, 0x0000, 0x80, kCcrnaImage + 2,
         0x0505},
        {"RBG1 takes NBG0's fields", 0x0002, 9, 0x0000, 0x1F1F, 0x0001, 0x88, kCcrnaImage, 0x1F09},
        {"RBG1 and NBG0 write them once", 0x0006, 9, 0x0000, 0x1F1F, 0x0001, 0x88, kCcrnaImage, 0x1F09},
        {"0x80 takes NBG1's fields", 0x0080, 9, 0x0000, 0x1F1F, 0x0002, 0x88, kCcrnaImage, 0x091F},
        {"NBG3", 0x0020, 7, 0x0000, 0x1F1F, 0x0008, 0x88, kCcrnaImage + 2, 0x071F},
        {"RBG0's word is the ratio alone", 0x0001, 5, 0x0000, 0x1F1F, 0x0010, 0x88, kCcrrImage, 0x0005},
        {"sprite ratio 1 is CCRSA's high byte", 0x0200, 7, 0x0000, 0x1F03, 0x0040, 0x90, kCcrsaImage, 0x0703},
        {"sprite ratio 0 is CCRSA's low byte", 0x0100, 7, 0x0000, 0x1F03, 0x0040, 0x90, kCcrsaImage, 0x1F07},
        {"a sprite switched off keeps its ratios", 0x4000, 40, 0x0040, 0x1F03, 0x0000, 0x80, kCcrsaImage + 6,
         0x1F03},
        {"0x40 and the back screen do nothing more", 0x80040, 3, 0x00FF, 0x1F1F, 0x00FF, 0x80, kCcrlbImage,
         0x1F1F},
        {"line colour and gradation bits stay", 0x0004, 3, 0xFCA0, 0x0000, 0xFCA1 & 0xFCFF, 0x88, kCcrnaImage,
         0x0003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.ccctl, c.ratios);
        calculate(c.mask, c.ratio);
        EXPECT_EQ(get16(kCcctl), c.ccctl_after);
        EXPECT_EQ(get8(kRegisterChanges), c.changes_after);
        EXPECT_EQ(get16(c.word), c.word_after);
        EXPECT_TRUE(g_stores.empty());
    }
}

TEST_F(ColourCalculation, several_sprite_codes_take_the_same_ratio) {
    fill(0x0000, 0x0000);
    // Starts with two unrelated bits set to show that changes are added: 0x03 | 0x80 | 0x10 =
    // 0x93.
    put8(kRegisterChanges, 0x03);
    // Eight codes fill the two bytes of four words with 12, hence 0x0C0C in each.
    calculate(0xFF00, 12);
    for (u32 k = 0; k < 8; k += 2)
        EXPECT_EQ(get16(kCcrsaImage + k), 0x0C0Cu);
    EXPECT_EQ(get16(kCcctl), 0x0040u);
    EXPECT_EQ(get8(kRegisterChanges), 0x93u);
}

} // namespace
