// The stage 6 enemy's bursts, chance groups and salvos: which lists it spawns
// on which calls, the draws it makes and the part words it writes.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(60), kPart = slot_at(260), kPart2 = slot_at(270);
constexpr u32 kSpawn = 0x0602EFC0, kPlayerTest = 0x0604230C;
constexpr u32 kLists = 0x060F520C, kProgress = 0x0608DBA4;

std::deque<u32> g_parts;
u32 g_fifth, g_copy_r0, g_copy_r2;
std::vector<u32> g_lists; // each spawn's list, as its offset into the frame copy
u32 g_frame;
// This helper takes its arguments in r0 (byte count), r1 (target) and r2 (source). The target lies
// 4 bytes into the caller's frame, so a list at offset 48 in the table is at 52 in the frame.
void copy_stand_in(SH2Context& ctx) {
    g_copy_r0 = ctx.r[0];
    g_copy_r2 = ctx.r[2];
    g_frame = ctx.r[1] - 4;
    for (u32 i = 0; i < ctx.r[0]; i += 4)
        st32(ctx.r[1] + i, ld32(ctx.r[2] + i));
    rts(ctx);
}
// The list is logged relative to g_frame, so the copy must already have run in the same call. The
// offset identifies a list wherever the stack happens to be.
void spawn_stand_in(SH2Context& ctx) {
    g_calls.push_back({kSpawn, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_lists.push_back(ctx.r[5] - g_frame);
    g_fifth = ld32(ctx.r[15]);
    ctx.r[0] = 0;
    if (!g_parts.empty()) {
        ctx.r[0] = g_parts.front();
        g_parts.pop_front();
    }
    rts(ctx);
}

class EnemyBursts : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        g_parts.clear();
        g_lists.clear();
        stand_in(0x060533DC, copy_stand_in);
        stand_in(kSpawn, spawn_stand_in);
        record<kPlayerTest>();
        // The player test passes by default, which leaves depth and the draw to decide a chance
        // spawn.
        g_answers[kPlayerTest] = 1;
        put8(kSlot, 0xF1);
        put8(kSlot + 0x96, 5);
        put16(kSlot + 0x7A, 3);
    }
    // The two values differ in bit 0x1000, which switches the salvo on; the other bits stay alike.
    void salvo(bool on) { put16(kSlot + 0x74, on ? 0x1234 : 0x0234); }
    // The logs are emptied first, so counts cover a single call. Queued parts and random values
    // carry over to the next.
    void frame() {
        g_calls.clear();
        g_lists.clear();
        handler(p_arcade_6::f_060EAEFC, kSlot);
    }
};

// Bit 0x1000 of +0x70 raises the burst. The list pointer must point into the frame copy, not at
// the table itself.
TEST_F(EnemyBursts, copies_its_part_lists_and_spawns_with_sixty_four_slots_from_256) {
    put32(kLists + 48, 0x060E1234);
    put16(kSlot + 0x70, 0x1000);
    frame();
    EXPECT_EQ(g_copy_r0, 108u);
    EXPECT_EQ(g_copy_r2, kLists);
    ASSERT_EQ(order(), (std::vector<u32>{kSpawn}));
    EXPECT_EQ(g_lists, (std::vector<u32>{52}));
    EXPECT_EQ(g_calls[0], (Call{kSpawn, kSlot, g_frame + 52, 0xFFFF8000, 0x100}));
    EXPECT_EQ(g_fifth, 64u);
    EXPECT_EQ(get32(g_frame + 52), 0x060E1234u);
    EXPECT_EQ(get16(kSlot + 0x7E), 1u);
}

// The counter is tested before it is raised, so values 0, 4, 8 and 12 spawn on calls 1, 5, 9 and
// 13. From 16 on it counts without spawning, stops at 24, and returns to 0 once the flag drops.
TEST_F(EnemyBursts, burst_counter_spawns_on_multiples_of_four_holds_at_24_and_resets) {
    put32(kSlot + 0x3C, 0x00020000); // out of range: no chance draws
    put16(kSlot + 0x70, 0x1000);
    std::vector<int> spawned;
    for (int call = 1; call <= 24; call++) {
        frame();
        if (count(kSpawn)) spawned.push_back(call);
    }
    EXPECT_EQ(spawned, (std::vector<int>{1, 5, 9, 13}));
    EXPECT_EQ(get16(kSlot + 0x7E), 24u);
    frame();
    EXPECT_EQ(get16(kSlot + 0x7E), 24u) << "held while the flag stays up";
    put16(kSlot + 0x70, 0);
    frame();
    EXPECT_EQ(get16(kSlot + 0x7E), 0u);
    EXPECT_EQ(count(kRandom), 0u);
}

// With the flag down, a counter below 16 freezes, 16 to 23 runs on towards 24, and 24 resets. The
// word is signed, so 0x8000 is below 16 and stays as it is.
TEST_F(EnemyBursts, sequence_flag_cleared_mid_burst) {
    struct Case {
        u16 counter, after;
    } cases[] = {{1, 1}, {15, 15}, {16, 17}, {23, 24}, {24, 0}, {0x8000, 0x8000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        SetUp();
        put32(kSlot + 0x3C, 0x00020000);
        put16(kSlot + 0x7E, c.counter);
        frame();
        EXPECT_EQ(get16(kSlot + 0x7E), c.after);
        EXPECT_EQ(count(kSpawn), 0u);
        TearDown();
    }
}

// Depth must lie strictly within 0x20000 either way. 0x80000000 passes because negating it
// overflows back to a negative number, which is below the limit. Bit 6 of the draw is ignored, so
// 0x40 counts as 0 and 0x41 as 1, while 2 fails. The player test must answer with a positive
// value: -1 is refused like 0. A counter of 20 prevents the draw altogether.
TEST_F(EnemyBursts, chance_spawn_needs_depth_range_a_low_draw_and_the_player_test) {
    struct Case {
        u32 z, draw, player, counter;
        bool drawn, tested, spawned;
    } cases[] = {
        {0x0001FFFF, 0x40, 1, 0, true, true, true},   {0xFFFE0001, 0x41, 1, 24, true, true, true},
        {0x00020000, 0, 1, 0, false, false, false},   {0xFFFE0000, 0, 1, 0, false, false, false},
        {0x80000000, 0, 1, 0, true, true, true},      {0, 2, 1, 0, true, false, false},
        {0, 0, 0, 0, true, true, false},              {0, 0, 0xFFFFFFFF, 0, true, true, false},
        {0, 0, 1, 20, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SCOPED_TRACE(c.counter);
        SetUp();
        put32(kSlot + 0x3C, c.z);
        put16(kSlot + 0x7E, c.counter);
        g_answers[kPlayerTest] = c.player;
        g_randoms = {c.draw};
        g_parts = {kPart};
        frame();
        EXPECT_EQ(count(kRandom), c.drawn ? 1u : 0u);
        EXPECT_EQ(count(kPlayerTest), c.tested ? 1u : 0u);
        EXPECT_EQ(count(kSpawn), c.spawned ? 1u : 0u);
        EXPECT_EQ(get16(kPart + 0x72), c.spawned ? 0xFFC0u : 0u);
        if (c.tested) {
            EXPECT_EQ(given(*first(kPlayerTest), 3), (Call{kPlayerTest, kSlot + 16, 0x00600000, 0, 0}));
        }
        if (c.spawned) {
            EXPECT_EQ(g_lists, (std::vector<u32>{88}));
        }
        TearDown();
    }
}

// Each spawn draws an angle first, masked with 0x3F00, and then, if it got a slot, a word of
// -(0x100 + low byte): 0xFF gives 0xFE01 and 0 gives 0xFF00. Two good spawns therefore use four
// draws and two failed ones use two.
TEST_F(EnemyBursts, salvo_counts_its_pause_reloads_and_fires_volleys_eight_calls_apart) {
    put32(kSlot + 0x3C, 0x00020000);
    salvo(true);
    frame();
    EXPECT_EQ(get8(kSlot + 0x96), 5u) << "stands still out of depth range";
    put32(kSlot + 0x3C, 0);
    put16(kSlot + 0x7E, 5); // no chance draws
    put8(kSlot + 0x96, 1);
    g_parts = {kPart, kPart2};
    g_randoms = {0x1234FFFF, 0x000000FF, 0x00003F00, 0};
    frame();
    EXPECT_EQ(count(kRandom), 4u);
    EXPECT_EQ(g_lists, (std::vector<u32>{4, 28}));
    EXPECT_EQ(g_calls[1].r6, 0x3F00u);
    EXPECT_EQ(g_calls[4].r6, 0x3F00u);
    EXPECT_EQ(get16(kPart + 0x72), 0xFE01u);
    EXPECT_EQ(get16(kPart2 + 0x72), 0xFF00u);
    EXPECT_EQ(get16(kSlot + 0x7A), 2u);
    EXPECT_EQ(get16(kSlot + 0x7C), 8u);
    int calls = 0;
    // The part queue is empty by now, so the next volley's spawns fail. The limit of 20 ends the
    // loop if no volley comes.
    do {
        frame();
        calls++;
    } while (count(kSpawn) == 0 && calls < 20);
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(count(kRandom), 2u) << "both spawns failed: no word draws";
    EXPECT_EQ(get16(kSlot + 0x7A), 1u) << "a failed volley still counts";
}

// The pause is the base plus the draw, kept as an unsigned byte: 0x7F + 0x1F = 0x9E. Volleys are 8
// plus progress shifted down by 5 with its sign: 255 gives 8 + 7 = 15, 0x20 gives 9, and
// 0xFFFFFFFF is -1 and gives 7.
TEST_F(EnemyBursts, reload_takes_pause_base_plus_draw_and_volleys_by_progress) {
    struct Case {
        u32 base, draw, progress, pause, volleys;
    } cases[] = {{10, 0x1F, 0, 41, 8}, {0xF0, 0x0F, 255, 0xFF, 15}, {0x7F, 0x1F, 0x20, 0x9E, 9},
                 {0xFF, 0, 0xFFFFFFFF, 0xFF, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        SetUp();
        salvo(true);
        put16(kSlot + 0x7E, 5);
        // Pause and volley count both at 0 bring on the reload, and that call fires nothing.
        put8(kSlot + 0x96, 0);
        put16(kSlot + 0x7A, 0);
        put8(kSlot + 0x97, c.base);
        put32(kProgress, c.progress);
        g_randoms = {c.draw};
        frame();
        EXPECT_EQ(get8(kSlot + 0x96), c.pause);
        EXPECT_EQ(get16(kSlot + 0x7A), c.volleys);
        EXPECT_EQ(count(kSpawn), 0u);
        TearDown();
    }
}

} // namespace
