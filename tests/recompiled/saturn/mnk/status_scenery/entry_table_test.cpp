// The entry table's search, close and open: which entries count as taken,
// which ones a close reaches, and what open hands to the set-up.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

class EntryTable : public SceneryTest {};

TEST_F(EntryTable, free_search_counts_any_nonzero_flag_word_as_taken) {
    struct Case {
        u16 flags[5];
        u32 want;
    };
    const Case kCases[] = {
        {{0, 0, 0, 0, 0}, 0},      {{0x8000, 0x8000, 0, 0, 0}, 2},
        {{0x0080, 0, 0, 0, 0}, 1}, // open but not active still taken
        {{1, 1, 1, 1, 0}, 4},      {{0x8000, 0x0080, 1, 0xFFFF, 0x8004}, u32(-1)},
    };
    for (const Case& c : kCases) {
        for (u32 i = 0; i < 5; i++)
            open_entry(i, c.flags[i], 4);
        run(f_06024228);
        EXPECT_EQ(ctx.r[0], c.want) << c.flags[0];
    }
}

TEST_F(EntryTable, close_by_id_closes_every_open_entry_with_the_id) {
    struct Case {
        u16 flags[5];
        u16 ids[5];
        u32 id;
        u16 want[5];
    };
    const Case kCases[] = {
        {{0x8000, 0x8000, 0, 0x8000, 0}, {1, 4, 4, 4, 4}, 4, {0x8000, 0, 0, 0, 0}},
        {{0x0080, 0, 0, 0, 0}, {8, 0, 0, 0, 0}, 8, {0, 0, 0, 0, 0}}, // not active: closed all the same
        {{0x8000, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, 0x10004, {0x8000, 0, 0, 0, 0}}, // compared as 32 bits
        {{0x8000, 0x8001, 0, 0, 0}, {0xFFFF, 2, 0, 0, 0}, 0xFFFF, {0, 0x8001, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        for (u32 i = 0; i < 5; i++) {
            open_entry(i, c.flags[i], c.ids[i]);
            put32(at(i, entry::kPosX), 0x1234 + i);
        }
        ctx.r[4] = c.id;
        run(f_06024256);
        for (u32 i = 0; i < 5; i++) {
            EXPECT_EQ(get16(at(i, entry::kFlags)), c.want[i]) << c.id << " entry " << i;
            EXPECT_EQ(get16(at(i, entry::kId)), c.ids[i]);
            EXPECT_EQ(get32(at(i, entry::kPosX)), 0x1234 + i);
        }
    }
}

TEST_F(EntryTable, open_sets_up_the_chosen_entry_and_streams_its_graphics) {
    stub<0x0605EFC4>();
    stub<0x0605B2CC>();
    stub<0x06011822>();
    constexpr u32 kConfig = 0x06030000, kDescription = 0x06030100, kProgram = 0x06030400;
    constexpr u32 kMapSets = 0x06034000;
    put32(0x060B59B4, kMapSets);
    put32(kMapSets, 0x06035000);
    put_bytes(kConfig, {1, 0, 1});
    put16(kDescription, 0x8000);
    put16(kDescription + 2, 16);
    put16(kDescription + 0xA0, 0x8123);
    struct Case {
        u32 r7;
        u32 want_index;
    };
    const Case kCases[] = {{u32(-1), 2}, {2, 2}, {0, 0}, {4, 4}};
    for (const Case& c : kCases) {
        g_calls.clear();
        open_entry(0, 0x8000, 1);
        open_entry(1, 0x0080, 2);
        open_entry(2, 0, 0);
        open_entry(3, 0x8000, 4);
        open_entry(4, 0, 0);
        ctx.r[4] = kConfig;
        ctx.r[5] = kDescription;
        ctx.r[6] = kProgram;
        ctx.r[7] = c.r7;
        run(f_06024EE0);
        const u32 e = linked_entry(c.want_index);
        EXPECT_EQ(ctx.r[0], e);
        EXPECT_EQ(called(), (std::vector<u32>{0x0605EFC4, 0x0605B2CC, 0x0605B2CC, 0x06011822}));
        EXPECT_EQ(g_calls[0].r5, kConfig);
        EXPECT_EQ(g_calls[3].r4, 0xFFFF8123u); // the signed word
        EXPECT_EQ(get16(e + entry::kFlags), 0x8000u);
        EXPECT_EQ(get16(e + entry::kId), 16u);
        EXPECT_EQ(get32(e + entry::kEntryProgram), kProgram);
        for (u32 i = 0; i < 5; i++)
            if (i != c.want_index) {
                EXPECT_NE(get16(linked_entry(i) + entry::kId), 16u) << i;
            }
    }
}

TEST_F(EntryTable, open_with_no_free_entry_returns_zero_and_calls_nothing) {
    stub<0x0605EFC4>();
    stub<0x06011822>();
    for (u32 i = 0; i < 5; i++)
        open_entry(i, 0x8000, u16(1 << i));
    ctx.r[7] = u32(-5);
    run(f_06024EE0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(g_calls.empty());
}

// Outside combat only the loop's backward branches tick; in combat they
// charge nothing and the blocks charge their units, more for a longer walk.
TEST_F(EntryTable, search_charges_its_loop_backs_outside_combat_and_its_blocks_in_combat) {
    for (u32 i = 0; i < 5; i++)
        open_entry(i, 0x8000, 4);
    run(f_06024228);
    EXPECT_EQ(ticks(), 4);
    set({.combat = 1});
    ctx.poll_budget = kBudget;
    run(f_06024228);
    const u32 long_walk = units();
    open_entry(0, 0, 0);
    ctx.poll_budget = kBudget;
    ostrel_timing::pending_issue_units = 0;
    run(f_06024228);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_GT(units(), 0u);
    EXPECT_GT(long_walk, units());
}

} // namespace
