// The field commit: which pending word values upload the first block and its
// tables, that the fade step always runs, and the second-block groups copied
// to the VDP2 by their bits.
#include <vector>

#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

// The address the commit calls on each pass, replaced here by record_fade so that the tests can
// count the calls and see what was stored before them.
constexpr u32 kFadeStep = 0x0605DA54;
constexpr u32 kGroupDestinations = 0x0607ADDC; // six longs
// One count unit stands for two words: in the table test below a count of 2 copies four words and
// a count of 1 copies two.
constexpr u32 kCountA = 0x0607ADA4, kCountB = 0x0607ADA6;
constexpr u32 kTableA = 0x060D85B8; // destination, source; then B's
constexpr u32 kGroupRegisters[] = {0xE0, 0xF0, 0xF8, 0x100, 0x108, 0x110};
constexpr u32 kGroupImages[] = {0x060D949C, 0x060D94AC, 0x060D94B4, 0x060D94BA, 0x060D94C2, 0x060D94CA};
// The groups lie end to end in the image, so each length also gives the step to the next
// kGroupImages entry: 8 words from 0x060D949C end at 0x060D94AC, and 3 words from 0x060D94B4 end
// at 0x060D94BA.
constexpr u32 kGroupWords[] = {8, 4, 3, 4, 4, 8};

int g_fades;
u32 g_raise_on_fade;
size_t g_stores_before_fade;
// Replaces the fade step. It notes how many stores came before it, then ORs extra bits into the
// changed byte, which lets a test tell whether the commit reads that byte before or after the
// fade. Setting pc to pr is the return to the caller.
void record_fade(SH2Context& ctx) {
    g_fades++;
    g_stores_before_fade = g_stores.size();
    put_bytes(kVdp2ChangedGroups, {u8(get8(kVdp2ChangedGroups) | g_raise_on_fade)});
    ctx.pc = ctx.pr;
}

// Gives the commit six valid group destinations and a recognisable second-block image. Each test
// then chooses the pending word and the changed byte, the two inputs that decide what is copied.
class FrameCommit : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_fades = 0;
        g_raise_on_fade = 0;
        stand_in(kFadeStep, record_fade);
        for (u32 k = 0; k < 6; k++)
            put32(kGroupDestinations + 4 * k, kVdp2 + kGroupRegisters[k]);
        // The 31 words are the sum of kGroupWords, so each group has distinct data and a copy from
        // the wrong offset shows up in the compared values.
        for (u32 k = 0; k < 31; k++)
            put16(kSpctlImage + 2 * k, 0x0E00 + k);
    }
    // The range is half open and the stores keep their order, so a result can be compared as a
    // sequence as well as counted.
    static std::vector<Store> stores_in(u32 lo, u32 hi) {
        std::vector<Store> v;
        for (const Store& s : g_stores)
            if (s.address >= lo && s.address < hi) v.push_back(s);
        return v;
    }
};

// The whole 16-bit word is compared: 0x0101 has a low byte of 1 but uploads nothing. A value other
// than 1 or 2 stays pending unchanged, while the fade runs in each case.
TEST_F(FrameCommit, uploads_the_first_block_only_for_pending_values_1_and_2) {
    struct Case {
        u16 dirty;
        bool upload;
        u16 after;
    };
    const Case cases[] = {{0, false, 0},           {1, true, 0},           {2, true, 0},
                          {3, false, 3},           {7, false, 7},          {8, false, 8},
                          {0x0101, false, 0x0101}, {0xFFFF, false, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirty);
        g_fades = 0;
        g_stores.clear();
        put16(kVdp2Dirty, c.dirty);
        ctx.r[14] = 0x14141414;
        run(f_0605D0D2);
        // The 0xE0 bytes are 112 words, of which the upload skips four, leaving 108.
        EXPECT_EQ(stores_in(kVdp2, kVdp2 + 0xE0).size(), c.upload ? 108u : 0u);
        EXPECT_EQ(g_fades, 1);
        // This equality holds because no second-block group is marked here; a marked group would
        // add stores after the fade.
        EXPECT_EQ(g_stores_before_fade, g_stores.size()); // the upload comes before the fade
        EXPECT_EQ(get16(kVdp2Dirty), c.after);
        EXPECT_EQ(ctx.r[14], 0x14141414u);
        // The caller's r14 is pushed first and the return address below it, so both the restored
        // register and the stack layout are checked.
        EXPECT_EQ(get32(kStack - 4), 0x14141414u);
        EXPECT_EQ(get32(kStack - 8), kReturn);
    }
}

// The sources hold one word more than the counts ask for, 0xA5 and 0xB3, so a copy running one
// word too far would displace the expected entries.
TEST_F(FrameCommit, value_2_copies_both_tables_by_their_counts_before_the_upload) {
    put16(kVdp2Dirty, 2);
    put16(kCountA, 2);
    put16(kCountB, 1);
    put32(kTableA, 0x25E10000);
    put32(kTableA + 4, 0x060C4000);
    put32(kTableA + 8, 0x25E30000);
    put32(kTableA + 12, 0x060C5000);
    put_words(0x060C4000, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
    put_words(0x060C5000, {0xB1, 0xB2, 0xB3});
    run(f_0605D0D2);
    // This must stop the test on failure, because taking begin() + 6 from a shorter list is
    // undefined.
    ASSERT_GE(g_stores.size(), 6u);
    const std::vector<Store> tables(g_stores.begin(), g_stores.begin() + 6);
    EXPECT_EQ(tables, (std::vector<Store>{{0x25E10000, 0xA1, 2},
                                          {0x25E10002, 0xA2, 2},
                                          {0x25E10004, 0xA3, 2},
                                          {0x25E10006, 0xA4, 2},
                                          {0x25E30000, 0xB1, 2},
                                          {0x25E30002, 0xB2, 2}}));
    EXPECT_EQ(stores_in(kVdp2, kVdp2 + 0xE0).size(), 108u);
    EXPECT_EQ(get16(kVdp2Dirty), 0u);
}

// The counts are non-zero but the test sets no table addresses. The missing copies must not hold
// back the register upload or leave the word pending.
TEST_F(FrameCommit, value_2_without_tables_still_uploads_and_clears) {
    put16(kVdp2Dirty, 2);
    put16(kCountA, 4);
    put16(kCountB, 4);
    run(f_0605D0D2);
    EXPECT_EQ(stores_in(kVram, kVdp2).size(), 0u);
    EXPECT_EQ(stores_in(kVdp2, kVdp2 + 0xE0).size(), 108u);
    EXPECT_EQ(get16(kVdp2Dirty), 0u);
}

// Group k answers to bit 0x80 >> k, so 0x84 selects groups 0 and 5. The two lowest bits belong to
// no group and survive: 0x13 copies group 3 and leaves 0x03. In the last row the fade raises 0x08
// and group 4 still goes out in the same commit, so the byte is read after the fade.
TEST_F(FrameCommit, copies_the_marked_groups_in_order_and_clears_their_bits) {
    struct Case {
        u8 changed, raised_by_fade;
        std::vector<u32> groups; // in upload order
        u8 after;
    };
    const Case cases[] = {
        {0xFC, 0, {0, 1, 2, 3, 4, 5}, 0x00},
        {0x84, 0, {0, 5}, 0x00},
        {0x03, 0, {}, 0x03},
        {0x13, 0, {3}, 0x03},
        {0x00, 0x08, {4}, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.changed));
        g_stores.clear();
        g_raise_on_fade = c.raised_by_fade;
        put_bytes(kVdp2ChangedGroups, {c.changed});
        run(f_0605D0D2);
        std::vector<Store> want;
        for (u32 g : c.groups)
            for (u32 k = 0; k < kGroupWords[g]; k++)
                want.push_back({kVdp2 + kGroupRegisters[g] + 2 * k, get16(kGroupImages[g] + 2 * k), 2});
        // Comparing the entire list also rules out first-block stores and words from unmarked
        // groups.
        EXPECT_EQ(g_stores, want);
        EXPECT_EQ(get8(kVdp2ChangedGroups), c.after);
    }
}

// 0xC0 marks groups 0 and 1, and group 0 has a null destination. Its copy is skipped but its bit
// is still cleared, so the request is dropped and not retried at the next commit.
TEST_F(FrameCommit, clears_a_groups_bit_even_without_destination) {
    put32(kGroupDestinations, 0);
    put_bytes(kVdp2ChangedGroups, {0xC0});
    run(f_0605D0D2);
    EXPECT_EQ(g_stores.size(), 4u); // the PRISA group only
    EXPECT_EQ(get8(kVdp2ChangedGroups), 0u);
}

} // namespace
