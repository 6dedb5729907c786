// The frame close: which half each CPU links, how the halves join, where the
// run starts and ends in the table, the copies of the areas and the areas
// emptied; with commands appended by the real writers.
#include "tests/recompiled/arcade/stv/math_vdp1/append_fixture.h"

namespace {
using namespace math_test;

// Builds chains of commands in work memory, runs the frame close and follows the links from the
// slot before the run to the skip slot after it. Commands are identified by the order in which
// they were appended, and command n goes to slot kSlot + n whatever its chain, so only the links
// express drawing order. SetUp leaves the table as a frame open would, and the tests that close
// more than one frame put kCommandCount back before appending. A link is an address divided by 8:
// 0x1000 gives 0x200, and a 32-byte slot is 4 further on.
constexpr u32 kTable = kVramAt + 0x1000;
constexpr u32 kTableLinkValue = 0x200; // slot k: 0x200 + 4k
constexpr u32 kSlot = 5;               // the first slot after a frame open

u32 link_of(u32 slot) {
    return kTableLinkValue + 4 * slot;
}

class FrameCloseTest : public AppendTest {
  protected:
    void SetUp() override {
        AppendTest::SetUp();
        put32(kTableAddress, kTable);
        put16(kTableLink, kTableLinkValue);
        put32(kCommandCount, kSlot);
        put32(kChainTableB, kChainsB);
        // The slot before the first free one starts as a skip; the close turns it into a jump to
        // the run, so it must exist even when nothing is drawn.
        put_vram16(kTable + 32 * (kSlot - 1), 0x4000);
        put_words(kArgs, {1, 2});
    }
    void append(std::initializer_list<u32> chains) {
        for (u32 c : chains)
            call(f_06058B2C, {{4, c}, {5, kArgs}});
    }
    void close() {
        mark_saved();
        call(f_06058A6A);
        expect_saved();
    }
    // Reads the command in the work area, since the links are filled in there before the copy to
    // the table is started.
    u32 link(u32 n) { return get16(command_at(n) + command::kLink); }
    u32 jump_control() { return vram16(kTable + 32 * (kSlot - 1)); }
    u32 jump_link() { return vram16(kTable + 32 * (kSlot - 1) + 2); }
    // Counts go to 0, write pointers return to the start of their areas and all eight chains
    // become empty, so the next frame can append at once.
    void expect_emptied() {
        EXPECT_EQ(get32(kStreamCount), 0u);
        EXPECT_EQ(get32(kStreamCountB), 0u);
        EXPECT_EQ(get32(kStreamWrite), kArea);
        EXPECT_EQ(get32(kStreamWriteB), get32(kStreamBufferB));
        for (u32 c = 0; c < 8; c++)
            EXPECT_EQ(first_of(c), kEmpty) << c;
    }
};

TEST_F(FrameCloseTest, halves_join_lower_first_and_the_run_ends_at_the_skip_slot) {
    const struct {
        const char* name;
        std::vector<u32> chains; // the chain of commands 0, 1, ...
        std::vector<u32> order;  // the commands in the run's order
    } cases[] = {
        {"lower half only", {1, 1, 3}, {0, 1, 2}},
        {"upper half only", {6, 4}, {1, 0}},
        {"both halves", {7, 0, 4, 3, 0}, {1, 4, 3, 2, 0}},
        {"one chain's 2, 7, 9", {5, 5, 2, 5, 5, 5, 5, 2, 5, 2}, {2, 7, 9, 0, 1, 3, 4, 5, 6, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_frame();
        put32(kCommandCount, kSlot);
        // A stray value here shows that the second area's write pointer is reset even when that
        // area was not used.
        put32(kStreamWriteB, 0x1234);
        put_vram16(kTable + 32 * (kSlot - 1), 0x4000);
        for (u32 chain : c.chains)
            append({chain});
        g_calls.clear();
        close();
        // With five commands the run takes slots 5 to 9, the skip slot is 10 and the count becomes
        // 11, because the skip slot is counted too.
        const u32 n = u32(c.chains.size()), end = kSlot + n;
        EXPECT_EQ(jump_control(), 0x5000u);
        EXPECT_EQ(jump_link(), link_of(kSlot + c.order[0]));
        for (size_t k = 0; k + 1 < c.order.size(); k++)
            EXPECT_EQ(link(c.order[k]), link_of(kSlot + c.order[k + 1])) << c.order[k];
        EXPECT_EQ(link(c.order.back()), link_of(end));
        EXPECT_EQ(vram16(kTable + 32 * end), 0x4000u);
        EXPECT_EQ(get32(kCommandCount), end + 1);
        EXPECT_EQ(calls_of(kStartCopy), (std::vector<Call>{{kStartCopy, kTable + 32 * kSlot, kArea, 32 * n}}));
        EXPECT_EQ(calls_of(kCheckCopy).size(), 1u);
        expect_emptied();
    }
}

TEST_F(FrameCloseTest, the_slave_links_the_lower_chains_and_the_master_the_upper) {
    const struct {
        u32 levels, slave_chains, master_first, master_chains;
    } cases[] = {{8, 4, 4, 4}, {7, 3, 3, 4}, {1, 0, 0, 1}};
    // The slave gets half the levels rounded down and the master the rest, starting where the
    // slave's end: 7 levels split into chains 0 to 2 and 3 to 6. With one level the slave has
    // none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        open_frame();
        put32(kCommandCount, kSlot);
        put32(kLevelCount, c.levels);
        // The mark must be overwritten even when the slave has no chains, in which case the tail
        // is 0.
        put32(kSlaveTail, 0x5A5A5A5A);
        append({0});
        g_calls.clear();
        close();
        // The last field is copied from the logged call itself, so the comparison covers only the
        // address, r4 and r5.
        EXPECT_EQ(calls_of(kPostSlaveJob), (std::vector<Call>{{kPostSlaveJob, 0x0605929C, 0, calls_of(kPostSlaveJob)[0].r6}}));
        // The master's walk first, then the slave's in the wait.
        EXPECT_EQ(calls_of(kLinkChains),
                  (std::vector<Call>{{kLinkChains, c.master_chains, kChains + 4 * c.master_first, kChainsB + 4 * c.master_first},
                                     {kLinkChains, c.slave_chains, kChains, kChainsB}}));
        EXPECT_EQ(get32(kSlaveTail), c.slave_chains > 0 ? command_at(0) : 0u);
        EXPECT_EQ(get16(kSlaveHead), c.slave_chains > 0 ? link_of(kSlot) : 0u);
        // Command 0 is in chain 0, which the slave links for 8 and 7 levels and the master for 1;
        // the finished run must look the same.
        EXPECT_EQ(jump_link(), link_of(kSlot));
        EXPECT_EQ(link(0), link_of(kSlot + 1));
    }
}

TEST_F(FrameCloseTest, the_second_area_follows_the_first_in_the_table) {
    put32(kStreamBufferB, kAreaB);
    put32(kStreamWriteB, kAreaB + 0x40);
    // Commands 0 and 1 of the second area in its chain 2; the first area empty.
    put32(kChainsB + 8, 0x00000001);
    // Until the close, a link is the index of the next command in its area; the close replaces it
    // with a table link.
    put16(kAreaB + command::kLink, 1);
    put32(kStreamCountB, 2);
    close();
    EXPECT_EQ(jump_link(), link_of(kSlot));
    EXPECT_EQ(get16(kAreaB + command::kLink), link_of(kSlot + 1));
    EXPECT_EQ(get16(kAreaB + 32 + command::kLink), link_of(kSlot + 2));
    EXPECT_EQ(vram16(kTable + 32 * (kSlot + 2)), 0x4000u);
    // Two commands and the skip slot take 5, 6 and 7, so the next free slot is 8.
    EXPECT_EQ(get32(kCommandCount), kSlot + 3);
    EXPECT_EQ(calls_of(kStartCopy), (std::vector<Call>{{kStartCopy, kTable + 32 * kSlot, kAreaB, 64}}));
    EXPECT_EQ(calls_of(kCheckCopy).size(), 1u);
    EXPECT_EQ(get16(kChainsB + 8), kEmpty);
    expect_emptied();

    // Configured but empty: only the first area is sent.
    g_calls.clear();
    // The previous close moved the count on to 8; it is put back so that the run starts at the
    // same slot again.
    put32(kCommandCount, kSlot);
    append({3, 3});
    close();
    EXPECT_EQ(calls_of(kStartCopy), (std::vector<Call>{{kStartCopy, kTable + 32 * kSlot, kArea, 64}}));
    EXPECT_EQ(link(1), link_of(kSlot + 2));
}

TEST_F(FrameCloseTest, nothing_linked_writes_nothing_and_still_empties_the_areas) {
    // Commands built but in no chain are dropped.
    put32(kStreamCount, 3);
    put32(kStreamWrite, kArea + 96);
    g_stores.clear();
    close();
    EXPECT_EQ(jump_control(), 0x4000u);
    EXPECT_TRUE(g_stores.empty());
    // No skip slot is used up either, so the table is left ready exactly as the frame open made
    // it.
    EXPECT_EQ(get32(kCommandCount), kSlot);
    EXPECT_TRUE(calls_of(kStartCopy).empty());
    EXPECT_TRUE(calls_of(kCheckCopy).empty());
    expect_emptied();
}

} // namespace
