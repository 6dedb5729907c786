// The program entry and the C start-up: the stack, the two cleared and two
// copied areas with bounds read at run time, the error word before the main
// loop, the idle tails, the charges of each tier, and the pad packet reader.
#include <gtest/gtest.h>

#include <vector>

#include "recompiled/saturn/mnk/startup/pad_packet.h"
#include "recompiled/saturn/mnk/startup/program_start.h"
#include "runtime/core/progress.h"
#include "runtime/devices/smpc.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;

constexpr u32 kErrorWord = 0x060D84C4;
constexpr u32 kMainLoop = 0x06007A84;

// What the main loop saw when it was entered.
struct Entry {
    u32 r[16];
    u32 pr;
    u32 error_word;
};
std::vector<Entry> g_entries;

void main_loop_returns(SH2Context& ctx) {
    Entry e{};
    for (int k = 0; k < 16; k++)
        e.r[k] = ctx.r[k];
    e.pr = ctx.pr;
    e.error_word = get32(kErrorWord);
    g_entries.push_back(e);
    rts(ctx);
}
void main_loop_stops(SH2Context& ctx) {
    main_loop_returns(ctx);
    throw RunStop{};
}

class ProgramStart : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_entries.clear();
        put32(kErrorWord, 0xDEADBEEF);
    }
    struct Area {
        u32 start, end; // the bound longs' values
    };
    void zero_areas(Area a, Area b) {
        put32(0x06073494, a.start);
        put32(0x06073498, a.end);
        put32(0x06068E70, b.start);
        put32(0x06068E74, b.end);
    }
    void copy_areas(u32 source_a, Area a, u32 source_b, Area b) {
        put32(0x06073484, source_a);
        put32(0x06073488, a.start);
        put32(0x0607348C, a.end);
        put32(0x06068E60, source_b);
        put32(0x06068E64, b.start);
        put32(0x06068E68, b.end);
    }
    void start_up() {
        ctx.pr = kReturn;
        p_mnk::f_06004058(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
    }
};

TEST_F(ProgramStart, clears_and_copies_the_four_areas_in_order) {
    // The areas overlap so that the order shows: B's clear undoes part of A's
    // fill, and copy B reads what copy A wrote.
    for (u32 k = 0; k < 0x40; k++)
        put_bytes(0x06020000 + k, {u8(0xA0 + k)});
    put_bytes(0x06030000, {1, 2, 3, 4, 0x85, 0x86});
    zero_areas({0x06020000, 0x06020010}, {0x06020008, 0x06020020});
    copy_areas(0x06030000, {0x06020004, 0x0602000A}, 0x06020004, {0x06020030, 0x06020034});
    start_up();
    std::vector<u8> got;
    for (u32 k = 0; k < 0x40; k++)
        got.push_back(u8(get8(0x06020000 + k)));
    std::vector<u8> want(0x40);
    for (u32 k = 0x20; k < 0x40; k++)
        want[k] = u8(0xA0 + k);
    const u8 copied[] = {1, 2, 3, 4, 0x85, 0x86};
    for (u32 k = 0; k < 6; k++)
        want[4 + k] = copied[k];
    for (u32 k = 0; k < 4; k++)
        want[0x30 + k] = copied[k];
    EXPECT_EQ(got, want);
    // What the copy of area B left: r3 the last byte, sign-extended.
    EXPECT_EQ(ctx.r[3], 4u);
    EXPECT_EQ(ctx.r[4], 0x06020034u);
    EXPECT_EQ(ctx.r[5], 0x06020008u);
    EXPECT_EQ(ctx.r[2], 0x06020034u);
    EXPECT_EQ(ctx.r[6], 0x06068E68u);
    EXPECT_EQ(ctx.r[1], 0x06068E64u);
}

TEST_F(ProgramStart, area_bounds_edge_cases) {
    struct Case {
        const char* name;
        Area zero_a;
        u32 source;
        Area copy_a;
        std::vector<u8> want; // bytes from 0x06020000
        u32 body_a;           // bodies of zero area A
    };
    const Case cases[] = {
        {"start equal to end writes nothing",
         {0x06020000, 0x06020000},
         0,
         {0, 0},
         {0xA0, 0xA1, 0xA2, 0xA3},
         0},
        {"wrapping bounds write nothing", {0xFFFFFFFE, 0x00000002}, 0, {0, 0}, {0xA0, 0xA1, 0xA2, 0xA3}, 0},
        {"upward overlap by one repeats the first byte",
         {0, 0},
         0x06020000,
         {0x06020001, 0x06020004},
         {0xA0, 0xA0, 0xA0, 0xA0},
         0},
        {"end below start writes nothing", {0x06020003, 0x06020001}, 0, {0, 0}, {0xA0, 0xA1, 0xA2, 0xA3}, 0},
        {"end overwritten by the loop stops there",
         {0x06073496, 0x060734A0},
         0,
         {0, 0},
         {0xA0, 0xA1, 0xA2, 0xA3},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(0x06020000, {0xA0, 0xA1, 0xA2, 0xA3});
        zero_areas(c.zero_a, {0, 0});
        copy_areas(c.source, c.copy_a, 0, {0, 0});
        set({0, 1, 0, 0, 0});
        start_up();
        std::vector<u8> got;
        for (u32 k = 0; k < 4; k++)
            got.push_back(u8(get8(0x06020000 + k)));
        EXPECT_EQ(got, c.want);
        // Middle tier: 8 + 6 (tests) + 10 per body of A, and the fixed rest
        // (7 + 6, 11 + 6, 11 + 6, 3) with the other areas empty, plus
        // copy A's bodies (6 + 8 each).
        const u32 copy_bodies = c.copy_a.end > c.copy_a.start ? c.copy_a.end - c.copy_a.start : 0;
        const u32 units = 14 + 10 * c.body_a + 13 + 17 + 14 * copy_bodies + 17 + 3;
        EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, units);
    }
    // The last case: clearing the end long's top byte moved the end below the
    // position, after the start long's low half was cleared.
    EXPECT_EQ(get32(0x06073494), 0x06070000u);
    EXPECT_EQ(get32(0x06073498), 0x000734A0u);
}

TEST_F(ProgramStart, every_store_is_offered_to_the_watch_in_order) {
    static std::vector<std::pair<u32, u32>> stores;
    stores.clear();
    g_sh2_watch_report = [](u32 a, u32 v, int, const void*) { stores.push_back({a, v}); };
    sh2_set_watch(0x06020000, 0x10);
    put_bytes(0x06030000, {0xFF, 0x7F});
    zero_areas({0x06020000, 0x06020002}, {0, 0});
    copy_areas(0x06030000, {0x06020008, 0x0602000A}, 0, {0, 0});
    start_up();
    const std::vector<std::pair<u32, u32>> want = {
        {0x06020000, 0}, {0x06020001, 0}, {0x06020008, 0xFFFFFFFF}, {0x06020009, 0x7F}};
    EXPECT_EQ(stores, want);
}

TEST_F(ProgramStart, branch_tier_polls_at_calls_and_continuing_loop_tests) {
    zero_areas({0x06020000, 0x06020003}, {0x06020010, 0x06020011});
    copy_areas(0x06030000, {0x06020020, 0x06020022}, 0x06030000, {0x06020030, 0x06020030});
    start_up();
    EXPECT_EQ(ticks(), 3 + 1 + 2); // one per body
}

TEST_F(ProgramStart, entry_sets_the_stack_and_enters_the_main_loop_with_the_error_word_clear) {
    struct Case {
        const char* name;
        SH2Fn routine;
        u32 pr;
        std::vector<std::pair<int, u32>> regs;
    };
    const Case cases[] = {
        {"program entry",
         p_mnk::f_06004000,
         0x0600403E,
         {{1, kMainLoop}, {2, 0}, {3, kErrorWord}, {15, 0x06100000}}},
        {"first tail",
         p_mnk::f_06004030,
         0x0600403E,
         {{1, kMainLoop}, {2, 0}, {3, kErrorWord}, {15, kStack}}},
        {"second tail",
         p_mnk::f_06004042,
         0x06004050,
         {{0, 0}, {1, kErrorWord}, {3, kMainLoop}, {15, kStack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stand_in(kMainLoop, main_loop_stops);
        EXPECT_THROW(c.routine(ctx), RunStop);
        ASSERT_EQ(g_entries.size(), 1u);
        EXPECT_EQ(g_entries[0].error_word, 0u);
        EXPECT_EQ(g_entries[0].pr, c.pr);
        for (auto [reg, v] : c.regs)
            EXPECT_EQ(g_entries[0].r[reg], v) << "r" << reg;
        TearDown();
    }
}

TEST_F(ProgramStart, returning_main_loop_idles_with_time_running) {
    // The idle loop keeps polling until the run stops at its VBlank limit.
    for (SH2Fn routine : {p_mnk::f_06004030, p_mnk::f_06004042}) {
        SetUp();
        stand_in(kMainLoop, main_loop_returns);
        PollOptions o;
        o.vblanks = sat_vblanks() + 2;
        sat_set_poll_options(o);
        g_now = 0;
        const u32 polls = g_poll_count;
        ctx.poll_budget = 10;
        EXPECT_THROW(routine(ctx), RunStop);
        EXPECT_EQ(g_entries.size(), 1u);
        EXPECT_GT(g_poll_count - polls, 10u);
        EXPECT_GT(g_now, 10000000u); // more than a field of emulated time
        sat_set_poll_options(PollOptions{});
        TearDown();
    }
}

TEST_F(ProgramStart, empty_routine_returns_charging_its_block) {
    set({0, 1, 0, 0, 0});
    ctx.pr = 0x06012344;
    p_mnk::f_06004054(ctx);
    EXPECT_EQ(ctx.pc, 0x06012344u);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 3u);
}

TEST_F(ProgramStart, issue_tier_reports_each_instruction) {
    // Stand-in words: register moves and adds, with the four loops' branches.
    for (u32 a = 0x06004058; a < 0x060040B4; a += 2)
        put16(a, 0x6033);
    for (u32 a : {0x0600405Eu, 0x06004070u, 0x06004086u, 0x060040A0u})
        put16(a, 0xA000); // BRA
    for (u32 a : {0x0600406Au, 0x0600407Cu, 0x06004096u, 0x060040B0u})
        put16(a, 0x8B00);      // BF
    put16(0x060040B2, 0x000B); // RTS
    zero_areas({0x06020000, 0x06020002}, {0, 0});
    set({1, 1, 0, 1, 0x0602});
    start_up();
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
    EXPECT_EQ(get8(0x06020000), 0u);
}

TEST_F(ProgramStart, pad_packet_takes_the_live_word_only_for_a_digital_pad_on_ports_0_and_1) {
    const SmpcLinks saved = smpc_links();
    SmpcLinks links = saved;
    links.low_lag_combat = [] { return true; };
    smpc_set_links(links);
    static std::vector<u32> stores;
    g_sh2_watch_report = [](u32 a, u32, int, const void*) { stores.push_back(a); };
    sh2_set_watch(0x06040000, 0x100);
    struct Case {
        const char* name;
        u32 port;
        u16 kind, stored;
        u16 result;
        bool written;
    };
    // The live pads hold nothing: the live word is 0xFFFF.
    const Case cases[] = {
        {"port 2 keeps the stored word", 2, 2, 0xFFF7, 0xFFF7, false},
        {"kind 1 keeps the stored word", 0, 1, 0xFFF7, 0xFFF7, false},
        {"equal live word writes nothing", 0, 2, 0xFFFF, 0xFFFF, false},
        {"different live word replaces the record's", 1, 2, 0xFFF7, 0xFFFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stores.clear();
        put16(0x06040000, c.kind);
        put16(0x06040002, c.stored);
        EXPECT_EQ(p_mnk::read_pad_packet(0x06040000, c.port), c.result);
        EXPECT_EQ(get16(0x06040002), c.result);
        EXPECT_EQ(stores.size(), c.written ? 1u : 0u);
    }
    smpc_set_links(saved);
}

} // namespace
