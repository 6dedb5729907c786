// The two text screens of the page set-up, with their eight palette copies,
// and the start-up set-up's image words by layout.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kTextScreen = 0x0601572C, kParameterList = 0x0601578C, kMapPlanes = 0x060164EA;
constexpr u32 kExpandFont = 0x06016A4C, kHalfWordCopy = 0x06018C7A;
constexpr u32 kPageSetup = 0x06017F2A, kVdp1Setup = 0x06013A34;
constexpr u32 kFont = 0x00055D5C, kTextPlaneVram = 0x25E62000;

// A call and the register arguments it gives, r4 on.
struct Given {
    u32 at;
    // May hold fewer than four values; registers beyond its length are not compared, since the
    // called routine takes no argument there.
    std::vector<u32> args;
};

// The same eight copies from either screen: the first palette block to the
// first two colour blocks, then the six others in order.
std::vector<Given> palette_copies() {
    std::vector<Given> copies;
    // Blocks are 32 bytes, or 16 half-words, apart. Copies 0 and 1 both read 0x060332E0, copy 2
    // reads 0x06033300, and copy 7 reads 0x060333A0 into 0x25F008E0.
    for (u32 k = 0; k < 8; k++)
        copies.push_back(
            {kHalfWordCopy, {0x25F00800 + 32 * k, k < 2 ? 0x060332E0 : 0x060332E0 + 32 * (k - 1), 16}});
    return copies;
}

class PageSetup : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(kTextScreen, recorder<kTextScreen>);
        stand_in(kParameterList, recorder<kParameterList>);
        stand_in(kMapPlanes, recorder<kMapPlanes>);
        stand_in(kExpandFont, recorder<kExpandFont>);
    }
};

void expect_calls(const std::vector<Call>& seen, const std::vector<Given>& want) {
    // The sizes must agree before the loop indexes both lists; a mismatch returns from here and
    // the calling test carries on.
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].at, want[i].at);
        // At most four arguments can be given, as the array has no place for more.
        const u32 registers[4] = {seen[i].r4, seen[i].r5, seen[i].r6, seen[i].r7};
        for (size_t k = 0; k < want[i].args.size(); k++)
            EXPECT_EQ(registers[k], want[i].args[k]) << "r" << 4 + k;
    }
}

TEST_F(PageSetup, each_text_screen_sets_its_layer_up_and_copies_the_palettes) {
    struct Case {
        const char* name;
        SH2Fn fn;
        std::vector<Given> before_palettes;
    };
    const Case cases[] = {
        {"horizontal", f_06018158, {{kTextScreen, {3, kFont}}}},
        {"vertical",
         f_060181FC,
         {{kParameterList, {0x060275C4}},
          {kMapPlanes, {kTextPlaneVram, kTextPlaneVram, kTextPlaneVram, kTextPlaneVram}},
          {kExpandFont, {0x90, kFont, 0x25E60000}}}},
    };
    stand_in(kHalfWordCopy, recorder<kHalfWordCopy>);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        mark_saved();
        run(c.fn);
        expect_saved();
        // The screens differ in how they set up their layer, but the same eight copies must follow
        // in the same order, so the shared list is appended to each case's own calls.
        std::vector<Given> want = c.before_palettes;
        for (const Given& copy : palette_copies())
            want.push_back(copy);
        expect_calls(g_calls, want);
        // The routine has returned, so this word lies below the restored stack pointer and still
        // holds what the routine's frame kept there.
        EXPECT_EQ(get32(kStack - 12), 0x060332E0u) << "the first block kept in the reserved word";
    }
}

// The page set-up leaves RAMCTL's high byte for the start-up set-up to keep.
void page_setup_stand_in(SH2Context& ctx) {
    // A known start value for the word: 0x5A11 must end as 0x5B23, with bit 0x0100 added to the
    // high byte and the low byte replaced. That also proves the word is changed after the page
    // set-up has run.
    put16(kVdp2Image + 0x00E, 0x5A11);
    g_calls.push_back({kPageSetup, 0, 0, 0, 0});
    rts(ctx);
}

TEST_F(PageSetup, the_start_up_set_up_writes_its_image_words_by_layout) {
    struct Case {
        u32 layout;
        u32 cyca1, cycb1, prina, prinb;
    };
    // Two of the four cycle-pattern longs and two priority words depend on the layout; the other
    // words checked below are the same for both.
    const Case cases[] = {{0, 0x4455FFFF, 0x00311FF7, 0x0204, 0x0703},
                          {1, 0xFF55FFFF, 0x04F11FFF, 0x0207, 0x0003}};
    stand_in(kPageSetup, page_setup_stand_in);
    stand_in(kVdp1Setup, recorder<kVdp1Setup>);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        g_calls.clear();
        put8(kLayoutByte, c.layout);
        // A marker in a word that the start-up set-up must leave alone; it is read back unchanged
        // at the end.
        put16(kVdp2Image + 0x0F0, 0x7777);
        run(f_06018078);
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[0].at, kPageSetup);
        EXPECT_EQ(g_calls[1].at, kVdp1Setup);
        EXPECT_EQ(image(0x00E), 0x5B23u);
        // A cycle-pattern nibble of F means no access, so this bank and the one at 0x018 get no
        // fetches in either layout.
        EXPECT_EQ(get32(kVdp2Image + 0x010), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kVdp2Image + 0x014), c.cyca1);
        EXPECT_EQ(get32(kVdp2Image + 0x018), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kVdp2Image + 0x01C), c.cycb1);
        EXPECT_EQ(image(0x0F8), c.prina);
        EXPECT_EQ(image(0x0FA), c.prinb);
        EXPECT_EQ(image(0x0FC), 0x0005u);
        EXPECT_EQ(image(0x0F0), 0x7777u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

} // namespace
} // namespace kit_test
