// The frame commit: the image write by the request word, the fade step at
// every commit, and the marked groups of the upper block in register order.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

// Runs the frame commit (f_0605992A) and checks the stores it makes. The request word decides
// whether block copies and the image write happen, then the fade step runs, and last the groups
// marked in the change byte are sent and their bits cleared. Because the fade step comes before
// the groups, its marks go out in the same commit. Most tests stand in a recorder for the fade
// step, so that only bits planted by the test are seen.
constexpr u32 kFadeStep = 0x0605A2B0, kImageWrite = 0x06059860, kCopy = 0x060599D6;

// The fade step stood in: it marks the colour-offset group, as a step of a
// colour-offset fade does.
void fade_marking(SH2Context& ctx) {
    g_calls.push_back({kFadeStep, 0, 0, 0, 0, ctx.pr});
    st8(kRegisterChanges, ld8(kRegisterChanges) | kColourOffsetBit);
    rts(ctx);
}

class Commit : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in(kFadeStep, recorder<kFadeStep>);
    }
};

// Request 1 sends the image, and 2 sends both block copies and then the image; both end at 0.
// Values such as 3 and 0x8001 send nothing and stay in the word, while the fade step still runs
// once.
TEST_F(Commit, writes_the_image_by_the_request_word) {
    constexpr u32 kBlock1 = 0x25E10000, kBlock2 = 0x25E20000;
    struct Case {
        u32 dirty;
        bool blocks, image;
        u32 dirty_after;
    };
    const Case cases[] = {
        {0, false, false, 0},           {1, false, true, 0}, {2, true, true, 0}, {3, false, false, 3},
        {0x8001, false, false, 0x8001},
    };
    // With the image write stood in, g_stores holds the block copies alone.
    stand_in(kImageWrite, recorder<kImageWrite>);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirty);
        g_stores.clear();
        g_calls.clear();
        put16(kVdp2Dirty, c.dirty);
        put_words(0x060C2000, {0x0A01, 0x0A02, 0x0A03, 0x0A04});
        put_words(0x060C3000, {0x0B01, 0x0B02, 0x0B03, 0x0B04});
        // Each block copy is a pair of longs, target then source, and its length stands in a
        // separate table of half-words counted in longs. Count 1 therefore sends two words and
        // count 2 sends four.
        put32(kVdp2BlockCopies, kBlock1);
        put32(kVdp2BlockCopies + 4, 0x060C2000);
        put16(kVdp2BlockCounts, 1); // one long: two words
        put32(kVdp2BlockCopies + 8, kBlock2);
        put32(kVdp2BlockCopies + 12, 0x060C3000);
        put16(kVdp2BlockCounts + 2, 2);
        ctx.r[14] = 0xA5A5000E;
        run(f_0605992A);
        EXPECT_EQ(ctx.r[14], 0xA5A5000Eu);
        EXPECT_EQ(calls_to(kImageWrite).size(), c.image ? 1u : 0u);
        // The return address tells the two call sites apart: one follows the block copies, the
        // other serves the plain image request.
        if (c.image) { EXPECT_EQ(calls_to(kImageWrite)[0].pr, c.blocks ? 0x060599CCu : 0x060599A0u); }
        ASSERT_EQ(calls_to(kFadeStep).size(), 1u);
        EXPECT_EQ(calls_to(kFadeStep)[0].pr, 0x06059A66u);
        EXPECT_EQ(get16(kVdp2Dirty), c.dirty_after);
        const std::vector<Store> blocks = {{kBlock1, 0x0A01, 2},     {kBlock1 + 2, 0x0A02, 2},
                                           {kBlock2, 0x0B01, 2},     {kBlock2 + 2, 0x0B02, 2},
                                           {kBlock2 + 4, 0x0B03, 2}, {kBlock2 + 6, 0x0B04, 2}};
        EXPECT_EQ(g_stores, c.blocks ? blocks : std::vector<Store>{});
    }
}

// The counts are left at 0 here, so the targets and sources alone must not cause a store.
TEST_F(Commit, block_copies_of_no_length_send_nothing_before_the_image) {
    put16(kVdp2Dirty, 2);
    put32(kVdp2BlockCopies, 0x25E10000);
    put32(kVdp2BlockCopies + 4, 0x060C2000);
    put32(kVdp2BlockCopies + 8, 0x25E20000);
    put32(kVdp2BlockCopies + 12, 0x060C3000);
    run(f_0605992A);
    EXPECT_EQ(g_stores.size(), 108u); // the image write alone
    EXPECT_EQ(get16(kVdp2Dirty), 0u);
}

TEST_F(Commit, copies_every_marked_group_in_register_order) {
    for (u32 k = 0; k < 62; k += 2)
        put16(kSpctlImage + k, 0x7000 + k);
    put8(kRegisterChanges, 0xFF);
    put16(0x060D193A, 0xEEEE); // the two bytes between block and change byte
    run(f_0605992A);
    std::vector<u32> want;
    // The registers have a hole at 0xFE, after the six-byte third group, which the packed block in
    // memory does not have.
    for (u32 n = 0xE0; n < 0x120; n += 2)
        if (n != 0xFE) want.push_back(n);
    EXPECT_EQ(registers_written(), want); // 16, 8, 6, 8, 8 and 16 bytes
    // Store 15 opens the fourth group: 8 + 4 + 3 words precede it, so it comes from block offset
    // 0x1E although its register is 0x100.
    EXPECT_EQ(g_stores[15], (Store{kVdp2 + 0x100, 0x7000 + 0x1E, 2}));
    // Bits 0 and 1 belong to no group, so they survive the commit.
    EXPECT_EQ(get8(kRegisterChanges), 0x03u);
    EXPECT_EQ(get16(0x060D193A), 0xEEEEu);
}

TEST_F(Commit, sends_the_groups_whose_bits_are_set_and_clears_each) {
    struct Case {
        u32 changes;
        std::vector<u32> first_registers;
        u32 after;
    };
    const Case cases[] = {
        {0x00, {}, 0x00},
        {0x03, {}, 0x03},
        {0x40 | 0x08, {0xF0, 0x108}, 0x00},
        {0x21, {0xF8}, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changes);
        g_stores.clear();
        put8(kRegisterChanges, c.changes);
        run(f_0605992A);
        std::vector<u32> firsts;
        const std::vector<u32> regs = registers_written();
        // Keeping only registers that open a group reduces the list of stores to the groups sent,
        // still in order.
        for (u32 reg : regs)
            for (u32 g : kGroupRegisters)
                if (reg == g) firsts.push_back(reg);
        EXPECT_EQ(firsts, c.first_registers);
        EXPECT_EQ(get8(kRegisterChanges), c.after);
    }
}

TEST_F(Commit, a_group_without_destination_sends_nothing_and_is_cleared) {
    // The second target belongs to the group of bit 0x40. Its bit is cleared even though nothing
    // was copied, so the group is not tried again at the next commit.
    put32(kVdp2GroupTargets + 4, 0);
    put8(kRegisterChanges, 0x40);
    run(f_0605992A);
    EXPECT_TRUE(g_stores.empty());
    EXPECT_EQ(get8(kRegisterChanges), 0x00u);
}

TEST_F(Commit, what_the_fade_step_marks_goes_out_in_the_same_commit) {
    stand_in(kFadeStep, fade_marking);
    run(f_0605992A);
    // Eight words from 0x110 are the colour-offset group, which was unmarked when the commit
    // began.
    EXPECT_EQ(registers_written().size(), 8u);
    EXPECT_EQ(registers_written().front(), 0x110u);
    EXPECT_EQ(get8(kRegisterChanges), 0x00u);
}

TEST_F(Commit, the_first_commit_after_the_defaults_sends_the_unit_increments) {
    stand_in(kFadeStep, fade_marking);
    // An increment is a long with the whole part in its upper half, so 0x00010000 is 1.0 and must
    // arrive as the word 1 followed by the word 0.
    for (u32 increment : {kNbg0IncrementX, kNbg0IncrementY, kNbg1IncrementX, kNbg1IncrementY})
        put32(increment, 0x00010000);
    put16(kVdp2Dirty, 1);
    run(f_0605992A);
    for (u32 reg : {0x78u, 0x7Cu, 0x88u, 0x8Cu}) {
        std::vector<Store> at;
        for (const Store& s : g_stores)
            if (s.address == kVdp2 + reg || s.address == kVdp2 + reg + 2) at.push_back(s);
        EXPECT_EQ(at, (std::vector<Store>{{kVdp2 + reg, 1, 2}, {kVdp2 + reg + 2, 0, 2}})) << std::hex << reg;
    }
}

// With no request and no marked group, no copy loop runs that could add ticks.
TEST_F(Commit, ticks_once_per_call_outside_combat) {
    const i32 before = ticks();
    run(f_0605992A);
    EXPECT_EQ(ticks() - before, 1); // the fade step's call
}

} // namespace
