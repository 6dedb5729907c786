// Children from spawn entries: place, heading, parameters and the marking.
#include "tests/recompiled/saturn/mnk/enemies_b2/spawner_fixture.h"

namespace {
using namespace spawner_test;

constexpr u32 kEntry = 0x06046000;
constexpr u32 kBase = kSpawner + spawner_slot::kBaseX;

class ChildSpawning : public SpawnerTest {};

// Entry offsets are whole units that land in the high half of 16.16 positions, so x -1 becomes
// 0xFFFF0000. f_06036AE0 also adds the base: 0x00100000 + 0xFFFF0000 = 0x000F0000. The low byte of
// the direction becomes the high byte of the heading, and bit 8 adds the bearing to it, so 0x0140
// with a bearing of 0x7000 gives 0xB000.
TEST_F(ChildSpawning, places_and_heads_the_child) {
    struct Case {
        const char* name;
        SH2Fn fn;
        i16 x;
        u16 direction;
        u32 pos_x, heading;
    } const cases[] = {
        {"own offsets", f_060369B0, -1, 0x0040, 0xFFFF0000, 0x4000},
        {"about the base", f_06036AE0, -1, 0x0040, 0x000F0000, 0x4000},
        {"aimed, a quarter further", f_060369B0, 3, 0x0140, 0x00030000, 0xB000},
        {"bit 9 ignored", f_060369B0, 3, 0x0200, 0x00030000, 0x0000},
    };
    put32(kBase, 0x00100000);
    put32(kBase + 4, 0x00200000);
    put32(kBase + 8, 0xFFF00000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-zero first byte marks the slot as taken, so it is freed before each case.
        put_bytes(child(0), {0});
        Draws::aimed_from_x() = 0;
        entry(kEntry, c.x, 2, -3, c.direction, 0x0012, 0xBEEF);
        put16(kSpawner + spawner_slot::kMode, 0x0A0C);
        call(c.fn, kSpawner, kEntry, kBase);
        const bool based = c.fn == f_06036AE0;
        EXPECT_EQ(get32(child(0) + 4), kChildHandler);
        EXPECT_EQ(get32(child(0) + 52), c.pos_x);
        EXPECT_EQ(get32(child(0) + 56), based ? 0x00220000u : 0x00020000u);
        EXPECT_EQ(get32(child(0) + 60), based ? 0xFFED0000u : 0xFFFD0000u);
        EXPECT_EQ(get16(child(0) + 94), c.heading);
        // The high byte of the mode word, 0x0A, joins the entry's 0x0012; its low byte 0x0C does
        // not reach the child.
        EXPECT_EQ(get16(child(0) + 112), 0x0A12u);
        EXPECT_EQ(get16(child(0) + 114), 0xBEEFu);
        // The bearing is taken from the child's final position, so the place must be worked out
        // before the heading.
        if (c.direction & 0x100) { EXPECT_EQ(Draws::aimed_from_x(), c.pos_x); }
        EXPECT_EQ(Draws::made(), 0);
    }
}

// Within a group of 3, spawns draw until one hits (3 hits, 1 misses); after a hit the rest of the
// group neither draws nor is marked. If the first two miss, the third is marked without a draw,
// which is why six spawns with failing draws use only 4 numbers.
TEST_F(ChildSpawning, marks_one_spawn_of_every_group) {
    struct Case {
        const char* name;
        u32 group;
        std::vector<u32> draws;   // random numbers, in order
        std::vector<bool> marked; // per spawn
        int draws_made;
    } const cases[] = {
        {"draws failing: the last of each group",
         3,
         {1, 1, 1, 1},
         {false, false, true, false, false, true},
         4},
        {"first draw hits", 3, {3}, {true, false, false, false}, 2},
        {"group of one", 1, {}, {true, true, true}, 0},
        {"group size 0: every draw marks", 0, {5}, {true, false, false}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kSpawner + spawner_slot::kMarkCount, {0, 0});
        put16(kSpawner + spawner_slot::kMode, 0x000A);
        put16(kSpawner + spawner_slot::kConditionValue, 0x8000);
        put16(kSpawner + spawner_slot::kConditionLimit, c.group);
        // With a single slot, each spawn has to land in child(0), which is freed again before the
        // next one.
        put16(kSpawner + spawner_slot::kChildSlotCount, 1);
        Draws::next().assign(c.draws.begin(), c.draws.end());
        Draws::made() = 0;
        for (size_t i = 0; i < c.marked.size(); ++i) {
            put_bytes(child(0), {0});
            entry(kEntry, 0, 0, 0, 0, 0x0001, 0);
            call(f_060369B0, kSpawner, kEntry);
            EXPECT_EQ(get16(child(0) + 112), c.marked[i] ? 0x8001u : 0x0001u) << i;
        }
        EXPECT_EQ(Draws::made(), c.draws_made);
    }
}

// The only slot is taken and the draw of 3 hits, so the count and the given mark advance although
// no child receives the value.
TEST_F(ChildSpawning, a_full_range_still_counts_the_spawn) {
    put16(kSpawner + spawner_slot::kMode, 0x000A);
    put16(kSpawner + spawner_slot::kConditionLimit, 3);
    put16(kSpawner + spawner_slot::kChildSlotCount, 1);
    put_bytes(child(0), {1});
    entry(kEntry, 0, 0, 0, 0, 0x0001, 0);
    Draws::next().assign({3});
    call(f_060369B0, kSpawner, kEntry);
    EXPECT_EQ(get8(kSpawner + spawner_slot::kMarkCount), 1u);
    EXPECT_EQ(get8(kSpawner + spawner_slot::kMarkGiven), 1u); // the mark is lost
    EXPECT_EQ(get16(child(0) + 112), 0u);
}

} // namespace
