// The half-word copy and the image write: what reaches VRAM and the VDP2
// registers, in which order, and what the waiting words become.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

// Runs the half-word copy (f_060599D6) and the image write (f_06059860) and compares each store
// with its source. The copy takes target, source and byte count in R4 to R6 and moves whole words
// only. The image write sends waiting coefficient tables ahead of the registers, and the rotation
// sets whenever they have a target. Tables need a pending flag, which is cleared once they are
// sent; rotation sets have none and go out again at every write.
class HalfWordCopy : public Vdp2Test {};

TEST_F(HalfWordCopy, copies_whole_words_upward_and_leaves_the_counts) {
    constexpr u32 kFrom = 0x060C1000, kTo = 0x25E01000;
    struct Case {
        const char* name;
        u32 to, from, bytes;
        u32 words;      // words written
        u32 r6, r7, r1; // at the return
    };
    // The byte count is halved, so 7 bytes give 3 words. R1 keeps the last word loaded,
    // sign-extended: 0x8003 becomes 0xFFFF8003. A zero target or source returns before the
    // halving, which is why R6 is still 6 and R7 still holds its marker.
    const Case cases[] = {
        {"three words", kTo, kFrom, 6, 3, 3, 3, 0xFFFF8003},
        {"an odd last byte is dropped", kTo, kFrom, 7, 3, 3, 3, 0xFFFF8003},
        {"one byte copies nothing", kTo, kFrom, 1, 0, 0, 0, 0xAAAA},
        {"no bytes", kTo, kFrom, 0, 0, 0, 0, 0xAAAA},
        {"no destination", 0, kFrom, 6, 0, 6, 0xBBBB, 0xAAAA},
        {"no source", kTo, 0, 6, 0, 6, 0xBBBB, 0xAAAA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_stores.clear();
        put_words(kFrom, {0x1001, 0x7002, 0x8003, 0x4004});
        ctx.r[4] = c.to;
        ctx.r[5] = c.from;
        ctx.r[6] = c.bytes;
        // The markers in R7 and R1 show whether the routine got as far as its count and its first
        // load.
        ctx.r[7] = 0xBBBB;
        ctx.r[1] = 0xAAAA;
        ctx.r[0] = 0x1234;
        ctx.r[2] = 0x5678;
        const i32 before = ticks();
        run(f_060599D6);
        ASSERT_EQ(g_stores.size(), c.words);
        for (u32 k = 0; k < c.words; k++)
            EXPECT_EQ(g_stores[k], (Store{kTo + 2 * k, get16(kFrom + 2 * k), 2}));
        EXPECT_EQ(ctx.r[6], c.r6);
        EXPECT_EQ(ctx.r[7], c.r7);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.r[0], 0x1234u);
        EXPECT_EQ(ctx.r[2], 0x5678u);
        // One tick at each taken backward branch of the loop.
        EXPECT_EQ(ticks() - before, c.words > 0 ? i32(c.words) - 1 : 0);
        // These registers are checked only when the loop ran; R4 and R5 then point just past the
        // last word copied, so an odd last byte does not move them.
        if (c.words > 0) {
            EXPECT_EQ(ctx.r[3], 0u);
            EXPECT_EQ(ctx.r[4], c.to + 2 * c.words);
            EXPECT_EQ(ctx.r[5], c.from + 2 * c.words);
        }
    }
}

class ImageWrite : public Vdp2Test {
  protected:
    // Each image word holds 0x4000 plus its own register offset, so a word sent to the wrong
    // register shows in its value.
    void SetUp() override {
        Vdp2Test::SetUp();
        for (u32 n = 0; n < 0xE0; n += 2)
            put16(kVdp2RegisterImage + n, 0x4000 + n);
    }
    // The range excludes hi, and the stores keep the order in which they were made.
    std::vector<Store> in(u32 lo, u32 hi) const {
        std::vector<Store> out;
        for (const Store& s : g_stores)
            if (s.address >= lo && s.address < hi) out.push_back(s);
        return out;
    }
};

// The image has 0xE0 / 2 = 112 words, and leaving out 0x04, 0x08, 0x0A and 0x0C makes 108.
TEST_F(ImageWrite, writes_registers_0x00_to_0xDF_but_the_four_read_only_ones) {
    mark_saved();
    run(f_06059860);
    std::vector<u32> want;
    for (u32 n = 0; n < 0xE0; n += 2)
        if (n != 0x04 && n != 0x08 && n != 0x0A && n != 0x0C) want.push_back(n);
    ASSERT_EQ(want.size(), 108u);
    EXPECT_EQ(registers_written(), want);
    for (const Store& s : g_stores)
        EXPECT_EQ(s.value, 0x4000 + (s.address - kVdp2)) << std::hex << s.address;
    EXPECT_EQ(g_stores.size(), 108u); // no table, no rotation set
    expect_saved();
}

TEST_F(ImageWrite, sends_a_waiting_coefficient_table_once_it_has_a_place) {
    constexpr u32 kTargetA = 0x25E40000, kTargetB = 0x25E60100;
    struct Case {
        const char* name;
        u32 pending_a, target_a, count_a;
        u32 words_a; // copied to the target
        u32 pending_after_a;
    };
    // The pending flag is cleared as soon as a target exists, even with a count of 0. Without a
    // target it stays set, so a later write can still send the table.
    const Case cases[] = {
        {"no place: it waits", 1, 0, 819, 0, 1},
        {"a place: 819 words go", 1, kTargetA, 819, 819, 0},
        {"a place and no words: cleared all the same", 1, kTargetA, 0, 0, 0},
        {"not waiting", 0, kTargetA, 819, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_stores.clear();
        put16(kCoefficientPending, c.pending_a);
        put32(kCoefficientTargets, c.target_a);
        put32(kCoefficientCounts, c.count_a);
        // Word 818 is the last of 819, so its value shows that the copy reached the end of the
        // table.
        put16(kCoefficientTableA + 2 * 818, 0x1357);
        // Table B is made ready again for each case, because a write clears its flag; it must go
        // out whatever state table A is in.
        put16(kCoefficientPending + 2, 1);
        put32(kCoefficientTargets + 4, kTargetB);
        put32(kCoefficientCounts + 4, 2);
        put_words(kCoefficientTableB, {0x0B01, 0x0B02});
        run(f_06059860);
        const auto a = in(kTargetA, kTargetA + 0x1000);
        // This has to stop the case on a mismatch, since a.back() below needs a store to look at.
        ASSERT_EQ(a.size(), c.words_a);
        if (c.words_a == 819) { EXPECT_EQ(a.back(), (Store{kTargetA + 2 * 818, 0x1357, 2})); }
        EXPECT_EQ(get16(kCoefficientPending), c.pending_after_a);
        EXPECT_EQ(in(kTargetB, kTargetB + 0x100),
                  (std::vector<Store>{{kTargetB, 0x0B01, 2}, {kTargetB + 2, 0x0B02, 2}}));
        EXPECT_EQ(get16(kCoefficientPending + 2), 0u);
        // The tables go before the registers.
        EXPECT_EQ(g_stores.back().address, kVdp2 + 0xDE);
    }
}

TEST_F(ImageWrite, sends_both_rotation_sets_at_every_write) {
    // The two sets land 0x80 bytes apart and each fills only 0x60, or 48 words; the 0x20 bytes
    // between them must stay unwritten.
    constexpr u32 kTable = 0x25E7FF00;
    for (u32 k = 0; k < 2 * kRotationSetSize; k += 2)
        put16(kRotationSetsAt + k, 0x9000 + k);
    put32(kRotationTarget, kTable);
    // Nothing is armed again between the passes, so equal results show that no flag holds the sets
    // back.
    for (int pass = 0; pass < 2; pass++) {
        g_stores.clear();
        run(f_06059860);
        const auto a = in(kTable, kTable + 0x60), gap = in(kTable + 0x60, kTable + 0x80),
                   b = in(kTable + 0x80, kTable + 0xE0);
        ASSERT_EQ(a.size(), 48u);
        ASSERT_EQ(b.size(), 48u);
        EXPECT_TRUE(gap.empty());
        EXPECT_EQ(a.front(), (Store{kTable, 0x9000, 2}));
        EXPECT_EQ(b.front(), (Store{kTable + 0x80, 0x9000 + kRotationSetSize, 2}));
        // The last word is at byte 94 of the second set, and 0x80 + 94 = 0xDE in the target table.
        EXPECT_EQ(b.back(), (Store{kTable + 0xDE, 0x9000 + kRotationSetSize + 94, 2}));
        EXPECT_EQ(g_stores.size(), 108u + 96u);
    }
}

} // namespace
