// The issue tier's estimate for routines whose words are not on record: the
// pricing of a routine's words into an entry share and a poll share, and the
// table of routines timed exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/frame.h"
#include "runtime/core/timing_estimate.h"

namespace {

constexpr u32 kAt = 0x06004000;
constexpr u16 kNop = 0x0009, kRts = 0x000B;

timing_estimate::Cost cost(const std::vector<u16>& words) {
    std::memset(g_wram_h, 0, kWorkRamSize);
    for (size_t i = 0; i < words.size(); i++)
        wram::put16(g_wram_h, (kAt & 0xFFFFF) + 2 * u32(i), words[i]);
    return timing_estimate::cost_of(kAt, u32(words.size()));
}

TEST(TimingEstimate, straight_code_is_charged_at_entry_and_loops_at_their_branch_back) {
    struct Case {
        const char* name;
        std::vector<u16> words;
        timing_estimate::Cost cost;
    };
    const Case cases[] = {
        {"nothing", {}, {0, 0}},
        // 1 + 1, RTS 2 and its slot 1.
        {"straight", {kNop, kNop, kRts, kNop}, {5, 0}},
        // A load (3), two plain words and BF back to the load (2): a body of
        // 7, charged once at entry with the rest and again at each branch back.
        {"loop", {0x6042, 0x7401, 0x4510, 0x8BFB, kRts, kNop}, {10, 7}},
        // The run up to a BSR and its slot is the call's share, not the entry's.
        {"call", {kNop, 0xB000, kNop, kNop, kRts, kNop}, {4, 4}},
        // A loop that calls: the call's run and the rest of the body (DT and
        // BF) share the polls, 4 and 3.
        {"loop with a call", {kNop, 0xB000, kNop, 0x4510, 0x8BFA, kRts, kNop}, {6, 4}},
        // A forward branch is no poll point.
        {"forward branch", {0x8B01, kNop, kNop, kRts, kNop}, {7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cost(c.words), c.cost);
    }
}

TEST(TimingEstimate, the_table_names_the_routines_timed_by_the_estimate) {
    struct Case {
        const char* module;
        u32 address;
        bool exact;
    };
    const Case cases[] = {
        {"ARCADE_1", 0x060E0000, true},   // the whole stage 1 overlay reports its words
        {"ARCADE_6", 0x060E4284, false},  // the stage overlays after it do not
        {"ARCADE_3", 0x060E0F6E, false},
        {"STV", 0x06004776, true},        // the stream decoder's start
        {"STV", 0x06004790, false},       // its window fill
        {"FIRMWARE", 0x0000A9FE, false},  // a page whose call sites are not on record
        {"FIRMWARE", 0x0000D278, true},   // one whose are
    };
    for (const Case& c : cases)
        EXPECT_EQ(timing_estimate::timed_exactly(c.module, c.address), c.exact)
            << c.module << " " << std::hex << c.address;
}

} // namespace
