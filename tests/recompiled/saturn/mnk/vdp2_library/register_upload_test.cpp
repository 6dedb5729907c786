// The word copy and the vertical-blank upload: what reaches VRAM and the VDP2
// registers, in which order, and what the pending words become.
#include <algorithm>

#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

class WordCopy : public Vdp2Test {};

// Takes the destination in r4, the source in r5 and a length in bytes in r6, which is halved to
// words: 5 bytes give 2 words. r1 ends with the last word sign-extended, so 0x8003 reads
// 0xFFFF8003. With a null address the routine leaves before halving, so r6, r7 and r1 keep their
// entry values.
TEST_F(WordCopy, copies_words_upward_and_leaves_the_counts) {
    constexpr u32 kFrom = 0x060C1000, kTo = 0x25E01000;
    struct Case {
        const char* name;
        u32 to, from, bytes;
        u32 words;      // words written
        u32 r6, r7, r1; // at exit
    };
    const Case cases[] = {
        {"three words", kTo, kFrom, 6, 3, 3, 3, 0xFFFF8003},
        {"odd count drops its last byte", kTo, kFrom, 5, 2, 2, 2, 0x00007002},
        {"one byte copies nothing", kTo, kFrom, 1, 0, 0, 0, 0xAAAA},
        {"no destination", 0, kFrom, 6, 0, 6, 0xBBBB, 0xAAAA},
        {"no source", kTo, 0, 6, 0, 6, 0xBBBB, 0xAAAA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_stores.clear();
        // The fourth word lies beyond the longest copy, so there is real data to be caught if the
        // loop runs once too often.
        put_words(kFrom, {0x1001, 0x7002, 0x8003, 0x4004});
        ctx.r[4] = c.to;
        ctx.r[5] = c.from;
        ctx.r[6] = c.bytes;
        ctx.r[7] = 0xBBBB;
        ctx.r[1] = 0xAAAA;
        ctx.r[0] = 0x1234;
        ctx.r[2] = 0x5678;
        // Cleared first, because T must end as 1 on each path, including the early exits.
        ctx.t = 0;
        run(f_0605D17E);
        ASSERT_EQ(g_stores.size(), c.words);
        for (u32 k = 0; k < c.words; k++)
            EXPECT_EQ(g_stores[k], (Store{kTo + 2 * k, get16(kFrom + 2 * k), 2}));
        EXPECT_EQ(ctx.r[6], c.r6);
        EXPECT_EQ(ctx.r[7], c.r7);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.r[0], 0x1234u);
        EXPECT_EQ(ctx.r[2], 0x5678u);
        // The pointers advance by two for each copied word. One byte gives no words, so they stay
        // in place even though both addresses are valid.
        if (c.to != 0 && c.from != 0) {
            EXPECT_EQ(ctx.r[4], c.to + 2 * c.words);
            EXPECT_EQ(ctx.r[5], c.from + 2 * c.words);
        } else {
            EXPECT_EQ(ctx.r[4], c.to);
            EXPECT_EQ(ctx.r[5], c.from);
        }
    }
}

// Ten bytes are five words, and the fifth pass does not branch back, which leaves four polls.
TEST_F(WordCopy, polls_at_each_pass_but_the_last) {
    ctx.r[4] = 0x060C2000;
    ctx.r[5] = 0x060C1000;
    ctx.r[6] = 10;
    run(f_0605D17E);
    EXPECT_EQ(ticks(), 4);
}

// Fills the register image with 0x1000 plus the offset, so each stored value tells which image
// word it came from. Table requests are left to the individual tests.
class Upload : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        for (u32 o = 0; o < 0xE0; o += 2)
            put16(kVdp2RegisterImage + o, 0x1000 + o);
    }
    std::vector<Store> stores_in(u32 lo, u32 hi) const {
        std::vector<Store> v;
        for (const Store& s : g_stores)
            if (s.address >= lo && s.address < hi) v.push_back(s);
        return v;
    }
};

// Offsets 0x00, 0x02 and 0x06 go out singly, then 0x0E to 0xDE in one run: 3 + 105 = 108 words.
// Offsets 0x04, 0x08, 0x0A and 0x0C must not be written.
TEST_F(Upload, sends_the_register_image_in_order_without_the_status_words) {
    run(f_0605D008);
    const auto regs = stores_in(kVdp2, kVdp2 + 0x200);
    std::vector<Store> want;
    for (u32 o : {0x00u, 0x02u, 0x06u})
        want.push_back({kVdp2 + o, 0x1000 + o, 2});
    for (u32 o = 0x0E; o < 0xE0; o += 2)
        want.push_back({kVdp2 + o, 0x1000 + o, 2});
    EXPECT_EQ(regs, want);
    EXPECT_EQ(regs.size(), 108u);
    EXPECT_EQ(g_stores.size(), 108u); // no table pending, no table address
    EXPECT_EQ(ctx.r[0], 0x1006u);
    EXPECT_EQ(ctx.r[2], kVdp2 + 2);
    // r4 and r5 stop just past the last word, at the ends of the register block and of its image,
    // and r1 holds the last word sent, from offset 0xDE.
    EXPECT_EQ(ctx.r[4], kVdp2 + 0xE0);
    EXPECT_EQ(ctx.r[5], 0x060D86ACu);
    EXPECT_EQ(ctx.r[1], 0x10DEu);
    EXPECT_EQ(ctx.r[3], 0u);
}

// The long at the bottom of the frame receives the address of the second parameter table, 0x80
// above the first. It is computed before the null check, so with no table it still holds 0x80.
TEST_F(Upload, keeps_the_callers_registers_and_fills_its_scratch_long) {
    ctx.r[13] = 0x13131313;
    ctx.r[14] = 0x14141414;
    for (u32 table : {0u, 0x25E40000u}) {
        SCOPED_TRACE(table);
        put32(kRotationTableVram, table);
        run(f_0605D008);
        EXPECT_EQ(ctx.r[13], 0x13131313u);
        EXPECT_EQ(ctx.r[14], 0x14141414u);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(get32(kStack - 16), table + 0x80);
        EXPECT_EQ(get32(kStack - 12), kReturn);
    }
}

// A pending word is cleared when its table has a destination, even if the length is 0 and nothing
// is sent. Without a destination it keeps its value, 5 in the last row, and so waits for a later
// upload. The lengths count words, and A and B are decided independently.
TEST_F(Upload, sends_pending_coefficient_tables_that_have_a_destination) {
    constexpr u32 kToA = 0x25E20000, kToB = 0x25E60100;
    struct Case {
        const char* name;
        u16 pending_a, pending_b;
        u32 to_a, to_b, words_a, words_b;
        u32 sent_a, sent_b;   // words that reach each destination
        u16 after_a, after_b; // pending words afterwards
    };
    const Case cases[] = {
        {"A without destination stays pending", 1, 0, 0, kToB, 3, 3, 0, 0, 1, 0},
        {"any non-zero pending word sends", 0x8000, 1, kToA, kToB, 3, 2, 3, 2, 0, 0},
        {"length 0 sends nothing but clears", 1, 1, kToA, kToB, 0, 0, 0, 0, 0, 0},
        {"not pending", 0, 0, kToA, kToB, 3, 3, 0, 0, 0, 0},
        {"B without destination stays pending", 0, 5, kToA, 0, 3, 3, 0, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_stores.clear();
        // Four words are prepared but at most three are requested, so an overrun would change the
        // counted stores.
        for (u32 k = 0; k < 4; k++) {
            put16(kCoefficientsA + 2 * k, 0xA000 + k);
            put16(kCoefficientsB + 2 * k, 0xB000 + k);
        }
        put16(kCoefficientsPendingA, c.pending_a);
        put16(kCoefficientsPendingB, c.pending_b);
        put32(kCoefficientsToA, c.to_a);
        put32(kCoefficientsToB, c.to_b);
        put32(kCoefficientWordsA, c.words_a);
        put32(kCoefficientWordsB, c.words_b);
        run(f_0605D008);
        const auto a = stores_in(kToA, kToA + 0x1000);
        const auto b = stores_in(kToB, kToB + 0x1000);
        ASSERT_EQ(a.size(), c.sent_a);
        ASSERT_EQ(b.size(), c.sent_b);
        for (u32 k = 0; k < c.sent_a; k++)
            EXPECT_EQ(a[k], (Store{kToA + 2 * k, 0xA000 + k, 2}));
        for (u32 k = 0; k < c.sent_b; k++)
            EXPECT_EQ(b[k], (Store{kToB + 2 * k, 0xB000 + k, 2}));
        EXPECT_EQ(get16(kCoefficientsPendingA), c.after_a);
        EXPECT_EQ(get16(kCoefficientsPendingB), c.after_b);
        // Tables go out before the registers, A before B.
        if (!g_stores.empty() && (c.sent_a || c.sent_b)) {
            EXPECT_LT(g_stores.front().address, kVdp2);
        }
        // The register upload does not depend on the tables and is complete in each case.
        EXPECT_EQ(stores_in(kVdp2, kVdp2 + 0x200).size(), 108u);
    }
}

// The sets are 104 bytes apart in work RAM but 0x80 apart in VRAM, and 48 words, 96 bytes, of each
// are sent. The last 8 bytes of a set stay behind, and 32 bytes between the two VRAM tables are
// not written. The second table therefore starts with 0x5000 + 104 = 0x5068 at 0x25E7FF80.
TEST_F(Upload, sends_both_rotation_parameter_tables_with_the_gap_untouched) {
    constexpr u32 kTable = 0x25E7FF00;
    for (u32 k = 0; k < 2 * 104; k += 2)
        put16(kRotationSetsAt + k, 0x5000 + k);
    put32(kRotationTableVram, kTable);
    run(f_0605D008);
    const auto vram = stores_in(kVram, kVdp2);
    // The exact count proves that the gap is skipped, and it also guards the indexing up to
    // vram[95] below.
    ASSERT_EQ(vram.size(), 96u);
    for (u32 k = 0; k < 48; k++) {
        EXPECT_EQ(vram[k], (Store{kTable + 2 * k, 0x5000 + 2 * k, 2}));
        EXPECT_EQ(vram[48 + k], (Store{kTable + 0x80 + 2 * k, 0x5000 + 104 + 2 * k, 2}));
    }
    EXPECT_EQ(g_stores.size(), 96u + 108u);
    EXPECT_TRUE(
        std::all_of(g_stores.begin(), g_stores.begin() + 96, [](const Store& s) { return s.size == 2; }));
}

} // namespace
