#include "recompiled/arcade/firmware/library/screen_setup.h"
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kImage = 0x06033480, kList = 0x06040000;

// One interpreter as the tests see it: its routine, its displacement table
// and base, the displacements of its fields in handler order (the skip entry
// last), the BGON bit it turns on and the r7 it leaves.
struct Screen {
    const char* name;
    SH2Fn fn;
    u32 base;
    std::vector<u16> displacements;
    u32 on, r7;
};

const Screen kNbg1{"NBG1",
                   f_0000DB1A,
                   0xDE6A,
                   {0xFCEC, 0xFCFC, 0xFD10, 0xFD22, 0xFD32, 0xFD40, 0xFD58, 0xFD8A, 0xFD9A, 0xFDA8,
                    0xFDBC, 0xFDCA, 0xFDD8, 0xFDE8, 0xFDFC, 0xFE0E, 0xFE1C, 0xFE2E, 0xFE44, 0xFE58,
                    0xFE6A, 0xFE7C, 0xFE8C, 0xFEBA, 0xFECC, 0xFEE0, 0xFEF6, 0xFF06, 0xFF18, 0xFF2C,
                    0xFF40, 0xFF4E, 0xFF5E, 0xFF6E, 0xFF7E, 0xFF90, 0xFFA0, 0xFFB0, 0xFFC0, 0xFFD2},
                   0x0002,
                   0xFFFFFFFD};
const Screen kNbg2{"NBG2",
                   f_0000DEEE,
                   0xE14E,
                   {0xFDDE, 0xFDF0, 0xFDFE, 0xFE0A, 0xFE22, 0xFE38, 0xFE4A, 0xFE6E, 0xFE82, 0xFE8E,
                    0xFE9E, 0xFEAC, 0xFEC4, 0xFED4, 0xFEE6, 0xFEFA, 0xFF08, 0xFF18, 0xFF2A, 0xFF3C,
                    0xFF4A, 0xFF5C, 0xFF6C, 0xFF7C, 0xFF9C, 0xFFAE, 0xFFBE, 0xFFCE, 0xFFE0},
                   0x0004,
                   0xFFFFFFFB};
const Screen kNbg3{"NBG3",
                   f_0000E1D2,
                   0xE466,
                   {0xFDAA, 0xFDBC, 0xFDD0, 0xFDE0, 0xFDF6, 0xFE0C, 0xFE1C, 0xFE3A, 0xFE4E, 0xFE5A,
                    0xFE6C, 0xFE7C, 0xFE94, 0xFEA6, 0xFEBA, 0xFED2, 0xFEE2, 0xFEF6, 0xFF0C, 0xFF22,
                    0xFF32, 0xFF46, 0xFF6A, 0xFF7C, 0xFF8E, 0xFFA2, 0xFFB4, 0xFFC6, 0xFFDA},
                   0x0008,
                   0xFFFFFFF7};

// Image offsets of the register words these screens use.
enum : u32 {
    BGON = 0x20,
    MZCTL = 0x22,
    SFSEL = 0x24,
    CHCTLA = 0x28,
    CHCTLB = 0x2A,
    BMPNA = 0x2C,
    PNCN1 = 0x32,
    PNCN2 = 0x34,
    PNCN3 = 0x36,
    PLSZ = 0x3A,
    ZMCTL = 0x98,
    SCRCTL = 0x9A,
    WCTLA = 0xD0,
    WCTLB = 0xD2,
    SDCTL = 0xE2,
    CRAOFA = 0xE4,
    LNCLEN = 0xE8,
    SFPRMD = 0xEA,
    CCCTL = 0xEC,
    SFCCMD = 0xEE,
    CCRNA = 0x108,
    CCRNB = 0x10A,
    CLOFEN = 0x110,
    CLOFSL = 0x112,
};

class ScreenLists : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(kCabinetVdp2Image, kImage);
    }
    // Made-up table: id k + 1 names the k-th field in handler order, the
    // skip entry included; ids past them lead nowhere known.
    void put_table(const Screen& s, u16 stray = 0x0100) {
        for (u32 k = 0; k < 49; k++)
            put_rom16(s.base + 2 + 2 * k, k < s.displacements.size() ? s.displacements[k] : stray);
    }
    void fill_image(u32 v) {
        for (u32 k = 0; k < 0x120; k += 2)
            put16(kImage + k, v);
    }
    void walk(const Screen& s, std::vector<u32> words) {
        for (size_t k = 0; k < words.size(); k++)
            put32(kList + 4 * u32(k), words[k]);
        ctx.r[4] = kList;
        mark_saved();
        run(s.fn);
        expect_saved();
    }
    u32 word(u32 offset) { return get16(kImage + offset); }
    // Every image word but the listed ones as it was filled.
    void expect_rest(u32 fill, std::initializer_list<u32> changed) {
        for (u32 k = 0; k < 0x120; k += 2)
            if (std::find(changed.begin(), changed.end(), k) == changed.end()) {
                EXPECT_EQ(word(k), fill) << "image +" << std::hex << k;
            }
    }
};

TEST_F(ScreenLists, empty_list_turns_only_its_screen_on) {
    for (const Screen* s : {&kNbg1, &kNbg2, &kNbg3}) {
        SetUp();
        SCOPED_TRACE(s->name);
        put_table(*s);
        fill_image(0x1230);
        walk(*s, {0});
        EXPECT_EQ(word(BGON), 0x1230u | s->on);
        expect_rest(0x1230, {BGON});
        EXPECT_EQ(ctx.r[4], kList + 4);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.r[5], kImage);
        EXPECT_EQ(ctx.r[7], s->r7);
        EXPECT_EQ(ticks(), 0);
    }
}

// With every field of NBG1 set to all ones, each word fills from its lowest
// NBG1 bit up: NBG0's bits below stay as they were.
TEST_F(ScreenLists, nbg1_never_reaches_nbg0_bits) {
    put_table(kNbg1);
    std::vector<u32> list;
    for (u32 id = 1; id <= 39; id++)
        list.insert(list.end(), {id, 0xFFFFFFFF});
    list.push_back(0);
    walk(kNbg1, list);
    const struct {
        u32 offset, lowest;
    } words[] = {{BGON, 9},   {CHCTLA, 8}, {PNCN1, 0},  {PLSZ, 2},   {BMPNA, 8},  {MZCTL, 1},  {ZMCTL, 8},
                 {SCRCTL, 8}, {WCTLA, 8},  {CRAOFA, 4}, {SFSEL, 1},  {SFPRMD, 2}, {LNCLEN, 1}, {CCCTL, 1},
                 {CCRNA, 8},  {SFCCMD, 2}, {CLOFEN, 1}, {CLOFSL, 1}, {SDCTL, 1}};
    for (const auto& w : words)
        EXPECT_EQ(word(w.offset), ((0xFFFFu << w.lowest) & 0xFFFF) | (w.offset == BGON ? 2u : 0u))
            << "image +" << std::hex << w.offset;
    // A tick back to read each value and one at each table jump.
    EXPECT_EQ(ticks(), 2 * 39);
}

// With every field of NBG2 or NBG3 given 0 in an image of all ones, exactly
// that screen's bits clear (its BGON bit set instead); the other screen's
// bits in the shared words stay.
TEST_F(ScreenLists, zero_values_clear_only_their_own_screen_bits) {
    struct Case {
        const Screen* s;
        std::vector<std::pair<u32, u32>> words;
    } cases[] = {
        {&kNbg2,
         {{BGON, 0xFBFF},
          {CHCTLB, 0xFFFC},
          {PNCN2, 0x3C00},
          {PLSZ, 0xFFCF},
          {MZCTL, 0xFFFB},
          {WCTLB, 0xFF40},
          {CRAOFA, 0xF8FF},
          {SFSEL, 0xFFFB},
          {SFPRMD, 0xFFCF},
          {LNCLEN, 0xFFFB},
          {CCCTL, 0xFFFB},
          {CCRNB, 0xFFE0},
          {SFCCMD, 0xFFCF},
          {CLOFEN, 0xFFFB},
          {CLOFSL, 0xFFFB},
          {SDCTL, 0xFFFB}}},
        {&kNbg3,
         {{BGON, 0xF7FF},
          {CHCTLB, 0xFFCF},
          {PNCN3, 0x3C00},
          {PLSZ, 0xFF3F},
          {MZCTL, 0xFFF7},
          {WCTLB, 0x40FF},
          {CRAOFA, 0x8FFF},
          {SFSEL, 0xFFF7},
          {SFPRMD, 0xFF3F},
          {LNCLEN, 0xFFF7},
          {CCCTL, 0xFFF7},
          {CCRNB, 0xE0FF},
          {SFCCMD, 0xFF3F},
          {CLOFEN, 0xFFF7},
          {CLOFSL, 0xFFF7},
          {SDCTL, 0xFFF7}}},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.s->name);
        put_table(*c.s);
        fill_image(0xFFFF);
        std::vector<u32> list;
        for (u32 id = 1; id <= 29; id++) // the skip entry too
            list.insert(list.end(), {id, 0});
        list.push_back(0);
        walk(*c.s, list);
        for (const auto& [offset, v] : c.words)
            EXPECT_EQ(word(offset), v) << "image +" << std::hex << offset;
        EXPECT_EQ(word(PNCN1), 0xFFFFu);
        EXPECT_EQ(word(CHCTLA), 0xFFFFu);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(ScreenLists, values_wider_than_their_field_spill_upward_within_the_word) {
    struct Case {
        const char* what;
        const Screen* s;
        u32 field; // position in handler order
        u32 value, offset, before, after;
    } cases[] = {
        {"NBG1 colour count 7 sets bit 14", &kNbg1, 1, 7, CHCTLA, 0x0000, 0x7000},
        {"NBG1 name size takes bit 0 only", &kNbg1, 5, 2, PNCN1, 0x8123, 0x0123},
        {"NBG1 window logic takes bit 0 only", &kNbg1, 22, 3, WCTLA, 0x0000, 0x8000},
        {"NBG2 plane size 4 reaches NBG3's", &kNbg2, 9, 4, PLSZ, 0x0000, 0x0040},
        {"NBG2 window logic 2 reaches NBG3's window 0 area", &kNbg2, 11, 2, WCTLB, 0x0000, 0x0100},
        {"NBG3 colour offset 8 sets bit 15", &kNbg3, 18, 8, CRAOFA, 0x0000, 0x8000},
        {"NBG3 window logic 2 clears its bit", &kNbg3, 11, 2, WCTLB, 0x80FF, 0x00FF},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        put_table(*c.s);
        put16(kImage + c.offset, c.before);
        walk(*c.s, {c.field + 1, c.value, 0});
        EXPECT_EQ(word(c.offset), c.after);
    }
}

TEST_F(ScreenLists, skipped_ids_consume_their_values_and_the_later_pair_wins) {
    for (const Screen* s : {&kNbg1, &kNbg2, &kNbg3}) {
        SetUp();
        SCOPED_TRACE(s->name);
        put_table(*s);
        // Id 3 names a field of CHCTLA (NBG1) or CHCTLB.
        const u32 offset = s == &kNbg1 ? CHCTLA : CHCTLB;
        walk(*s, {50, 3, 0xFFFFFFFF, 3, 3, 1, 3, 0, 0});
        EXPECT_EQ(word(offset), 0u);
        EXPECT_EQ(ctx.r[4], kList + 36);
        // Non-zero ids: a tick each for the value; the two skipped ones a
        // tick back; the two in range a tick at the table jump.
        EXPECT_EQ(ticks(), 8);
    }
}

TEST_F(ScreenLists, the_same_list_reaches_each_screen_through_its_own_table) {
    put_table(kNbg2);
    put_table(kNbg3);
    const std::vector<u32> list{10, 3, 2, 1, 0}; // plane size 3, colour count 1
    walk(kNbg2, list);
    walk(kNbg3, list);
    EXPECT_EQ(word(PLSZ), 0x00F0u);
    EXPECT_EQ(word(CHCTLB), 0x0022u);
    EXPECT_EQ(word(BGON), 0x000Cu);
}

TEST_F(ScreenLists, unknown_displacement_hands_over_and_ends_the_walk) {
    struct Case {
        const Screen* s;
        u32 target; // base + 0x0100
    } cases[] = {{&kNbg1, 0x0000DF6A}, {&kNbg2, 0x0000E24E}, {&kNbg3, 0x0000E566}};
    stand_in<0x0000DF6A>();
    stand_in<0x0000E24E>();
    stand_in<0x0000E566>();
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.s->name);
        put_table(*c.s);
        for (u32 k = 0; k < 5; k++)
            put32(kList + 4 * k, std::vector<u32>{45, 0x77, 3, 1, 0}[k]);
        ctx.r[4] = kList;
        ctx.pr = kReturn;
        c.s->fn(ctx);
        ASSERT_EQ(called(), std::vector<u32>{c.target});
        EXPECT_EQ(g_calls[0].r6, 0x77u);
        EXPECT_EQ(g_calls[0].stack[0], 45u);
        EXPECT_EQ(ctx.r[15], kStack - 32);
        EXPECT_EQ(ctx.r[4], kList + 8);
    }
}

TEST_F(ScreenLists, timed_path_gives_the_same_image) {
    for (const Screen* s : {&kNbg1, &kNbg2, &kNbg3}) {
        SetUp();
        SCOPED_TRACE(s->name);
        put_table(*s);
        ostrel_timing::combat_active = 1;
        walk(*s, {1, 1, 50, 0, 3, 1, 0});
        ostrel_timing::combat_active = 0;
        const u32 timed_bgon = word(BGON), timed_chctl = word(s == &kNbg1 ? CHCTLA : CHCTLB);
        EXPECT_GT(sh2_issue::master.committed_cycle, 0u);
        SetUp();
        put_table(*s);
        walk(*s, {1, 1, 50, 0, 3, 1, 0});
        EXPECT_EQ(word(BGON), timed_bgon);
        EXPECT_EQ(word(s == &kNbg1 ? CHCTLA : CHCTLB), timed_chctl);
        EXPECT_EQ(sh2_issue::master.committed_cycle, 0u);
    }
}

} // namespace
