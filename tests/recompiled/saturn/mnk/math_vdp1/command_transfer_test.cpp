// The close's transfer: the halves of the chain merge on the two CPUs, joined
// by the master, slot 4 and the closing slot linked, and one copy per staging
// area. The merge, the slave job post and the wait are stood in for: the wait
// runs the slave's job, as the slave CPU would while the master waits.
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

// The link is the buffer's offset in VRAM in units of 8 bytes: 0x2080 / 8 = 0x0410. A command slot
// of 32 bytes adds 4.
constexpr u32 kBuffer = 0x25C02080, kLink = 0x0410;
constexpr u32 kAreaA = 0x060C7000, kAreaB = 0x060C8000, kChainsA = 0x060C6000, kChainsB = 0x060C6800;

struct Half {
    // The first command is given as a link into VRAM, the last as its address in the staging area,
    // where its own link can still be written. Zeros mean an empty half.
    u32 first, last; // what the merge answers for its levels
};
Half g_lower, g_upper;
struct Call {
    u32 target, r4, r5, r6, r7, pr;
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;

class CommandTransfer : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        g_calls.clear();
        stand_in(kPostSlaveJob, [](SH2Context& c) {
            g_calls.push_back({kPostSlaveJob, c.r[4], c.r[5], 0, 0, c.pr});
            c.pc = c.pr;
        });
        stand_in(kMergeChains, [](SH2Context& c) {
            g_calls.push_back({kMergeChains, c.r[4], c.r[5], c.r[6], c.r[7], c.pr});
            // The address for the last command tells the halves apart: the slave's job passes the
            // shared word kSlaveLast, the master a word on its own stack.
            const Half& half = c.r[7] == kSlaveLast ? g_lower : g_upper;
            put32(c.r[7], half.last);
            c.r[0] = half.first;
            c.pc = c.pr;
        });
        stand_in(kWaitSlaveJob, [](SH2Context& c) {
            g_calls.push_back({kWaitSlaveJob, 0, 0, 0, 0, c.pr});
            // The slave runs on a copy of the registers with its own CPU number, stack and return
            // address, so it shares memory with the master but cannot disturb its registers.
            SH2Context slave = c;
            slave.cpu = 1;
            slave.r[15] = 0x06002F00;
            slave.pr = 0x06064300;
            f_0605CA44(slave);
            // The job must return to its caller before the master's wait may end.
            EXPECT_EQ(slave.pc, 0x06064300u);
            c.pc = c.pr;
        });
        stand_in(0x0606220E, [](SH2Context& c) {
            g_calls.push_back({0x0606220E, c.r[4], c.r[5], c.r[6], 0, c.pr});
            c.pc = c.pr;
        });
        stand_in(0x0606232E, [](SH2Context& c) {
            g_calls.push_back({0x0606232E, 0, 0, 0, 0, c.pr});
            c.pc = c.pr;
        });
        reset();
    }
    void reset() {
        g_calls.clear();
        put32(kLevelCount, 5);
        put32(kSlotCount, 5);
        put32(kBufferCommands, kBuffer);
        put16(kBufferCommandsLink, kLink);
        put32(kChainTable, kChainsA);
        put32(kChainTableB, kChainsB);
        put32(kCommandArea, kAreaA);
        put32(kCommandAreaB, kAreaB);
        // Values that no area has, so the rewinding of both write pointers at the end can be seen.
        put32(kCommandWrite, 0x12345678);
        put32(kCommandWriteB, 0x12345678);
        // Slot 4 starts with a control word that skips it without following a link; joining the
        // chain turns it into 0x5000.
        st16(kBuffer + 128, 0x4000);
        for (u32 i = 0; i < 8; i++)
            put16(kAreaA + 32 * i + 2, 0xEEEE);
    }
};

TEST_F(CommandTransfer, joins_the_halves_and_closes_the_list) {
    // The first three commands of area A, used as chain ends.
    const u32 c0 = kAreaA, c1 = kAreaA + 32, c2 = kAreaA + 64;
    struct Case {
        const char* name;
        u32 levels, count_a, count_b;
        Half lower, upper;
        u32 slot4_link; // F after the join
        u32 last;       // T
        u32 lower_link; // what the slave's last command links to (0: not linked here)
    };
    // With both halves present, slot 4 leads to the lower half, whose last command links to the
    // first of the upper. If one half is empty, slot 4 leads straight to the other.
    const Case cases[] = {
        {"both halves", 5, 3, 0, {0x0418, c1}, {0x0414, c2}, 0x0418, c2, 0x0414},
        {"lower half only", 5, 2, 0, {0x0414, c1}, {0, 0}, 0x0414, c1, 0},
        {"upper half only", 5, 2, 0, {0, 0}, {0x0414, c0}, 0x0414, c0, 0},
        {"one level: the slave has none", 1, 1, 0, {0, 0}, {0x0414, c0}, 0x0414, c0, 0},
        {"area B behind area A", 4, 2, 2, {0x0414, c0}, {0x041C, kAreaB + 32}, 0x0414, kAreaB + 32, 0x041C},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each run moves the slot count, pointers and links, so the cases start from the same
        // state.
        reset();
        put32(kLevelCount, k.levels);
        put32(kCommandCount, k.count_a);
        put32(kCommandCountB, k.count_b);
        g_lower = k.lower;
        g_upper = k.upper;
        mark_saved();
        run(f_0605C212);
        expect_saved();
        // The slave takes the lower half rounded down: of 5 levels it merges 2 and the master 3,
        // starting 8 bytes into both chain tables. With one level the slave gets 0.
        const u32 h = k.levels >> 1;
        // Five slots are in use beforehand, and the commands of both areas follow them. Three
        // commands make 8, which is also the number of the closing slot.
        const u32 slots = 5 + k.count_a + k.count_b;
        // The order matters: the job is posted before the master merges its own half, and copying
        // starts only after the wait, when both halves are linked.
        std::vector<Call> want = {
            {kPostSlaveJob, 0x0605CA44, 0, 0, 0, 0x0605C8DA},
            {kMergeChains, k.levels - h, kChainsA + 4 * h, kChainsB + 4 * h, kStack - 16 - 4, 0x0605C902},
            {kWaitSlaveJob, 0, 0, 0, 0, 0x0605C908},
            {kMergeChains, h, kChainsA, kChainsB, kSlaveLast, 0x0605CA5A},
        };
        want.push_back({0x0606220E, kBuffer + 32 * 5, kAreaA, 32 * k.count_a, 0, 0x0605C9A0});
        want.push_back({0x0606232E, 0, 0, 0, 0, 0x0605C9A6});
        // Area B lands behind the commands of area A, at slot 5 + count_a, and gets neither a copy
        // nor a state query when it is empty.
        if (k.count_b != 0) {
            want.push_back(
                {0x0606220E, kBuffer + 32 * (5 + k.count_a), kAreaB, 32 * k.count_b, 0, 0x0605C9C8});
            want.push_back({0x0606232E, 0, 0, 0, 0, 0x0605C9CE});
        }
        EXPECT_EQ(g_calls, want);
        EXPECT_EQ(ld16(kBuffer + 128), 0x5000u);
        EXPECT_EQ(ld16(kBuffer + 130), k.slot4_link);
        // The last command links to the closing slot: for 8 slots that is 0x0410 + 4 * 8 = 0x0430.
        // The link is written in the staging area, so it travels with the copy.
        EXPECT_EQ(get16(k.last + 2), kLink + 4 * slots);
        if (k.lower_link != 0) {
            EXPECT_EQ(get16(k.lower.last + 2), k.lower_link);
        }
        EXPECT_EQ(ld16(kBuffer + 32 * slots), 0x4000u);
        // The closing slot is counted as well.
        EXPECT_EQ(get32(kSlotCount), slots + 1);
        EXPECT_EQ(get32(kSlaveLast), k.lower.last);
        EXPECT_EQ(get16(kSlaveFirst), k.lower.first);
        // Both areas are rewound and their counts cleared, ready for the next frame.
        EXPECT_EQ(get32(kCommandWrite), kAreaA);
        EXPECT_EQ(get32(kCommandWriteB), kAreaB);
        EXPECT_EQ(get32(kCommandCount), 0u);
        EXPECT_EQ(get32(kCommandCountB), 0u);
    }
}

TEST_F(CommandTransfer, a_frame_without_commands_links_and_copies_nothing) {
    g_lower = g_upper = {0, 0};
    put32(kCommandCount, 0);
    put32(kCommandCountB, 0);
    // Stores recorded during set-up are dropped, so that those left belong to the run.
    g_stores.clear();
    run(f_0605C212);
    // The post, the two merges and the wait still take place; no copy or state query follows them.
    EXPECT_EQ(g_calls.size(), 4u);
    EXPECT_TRUE(g_stores.empty());
    EXPECT_EQ(ld16(kBuffer + 128), 0x4000u);
    // No closing slot is added, and slot 4 keeps its old control word.
    EXPECT_EQ(get32(kSlotCount), 5u);
    // The write pointer is rewound even though nothing was sent.
    EXPECT_EQ(get32(kCommandWrite), kAreaA);
    EXPECT_EQ(get32(kCommandCount), 0u);
}

} // namespace
