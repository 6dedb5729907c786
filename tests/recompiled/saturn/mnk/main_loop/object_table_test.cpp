// The object table: which slot a spawn takes and what it writes, the
// activators, the removals and searches, the clears, and the runner's order,
// its same-frame and next-frame rules and its timing flag.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;

// Drives the object-table routines on emulated memory and checks what they answer, what they write
// and which bytes they leave alone. A test lays down a known table, runs a routine and reads the
// slots back. A slot is free when its first byte is 0, so tests mark occupied slots with a kind
// that the spawners don't write. The runner tests start from an all-zero table, because the runner
// calls the handler that a used slot holds, and they watch a global timing flag that outlives a
// single test.
constexpr u32 kHandler = 0x06031234;
constexpr u32 kOldHandler = 0x06035678;
inline u32 slot_at(u32 n) {
    return kObjectTable + n * kObjectSlotSize;
}

class ObjectTable : public ModesTest {
  protected:
    // Every slot's bytes set to a pattern, the listed slots in use.
    void fill_table(std::initializer_list<u32> used = {}) {
        // The pattern goes in before the kind bytes because it covers them too; in the other order
        // every slot would read as in use with kind 0x5A. A byte that still reads 0x5A afterwards
        // was left alone by the routine.
        for (u32 a = kObjectTable; a < kObjectTableEnd; a++)
            put_bytes(a, {0x5A});
        for (u32 n = 0; n < kObjectSlots; n++)
            put_bytes(slot_at(n), {0});
        // 7 means occupied and differs from the 1 that a spawn writes, so an old object can't be
        // mistaken for a new one.
        for (u32 n : used)
            put_bytes(slot_at(n), {7});
    }
    void use_range(u32 first, u32 count) {
        for (u32 n = first; n < first + count; n++)
            put_bytes(slot_at(n), {7});
    }
    // Calls fn as SH-2 code would: arguments in r4 to r7, return address in pr, result in r0. r8
    // to r14 get distinct values beforehand, and the checks afterwards show that fn kept them and
    // the stack pointer and returned to pr.
    u32 run(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        const u32 sp = ctx.r[15];
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i) << "r" << i;
        return ctx.r[0];
    }
    // Kind 1, the handler, bytes +1..+3 as given, everything else the pattern.
    void expect_spawned(u32 n, u32 handler, u32 phase, bool children_cleared) {
        const u32 s = slot_at(n);
        EXPECT_EQ(get8(s + slot::kKind), 1u);
        EXPECT_EQ(get8(s + slot::kOwned1), 0u);
        EXPECT_EQ(get8(s + slot::kPhase), phase);
        EXPECT_EQ(get8(s + slot::kOwned3), 0u);
        EXPECT_EQ(get32(s + slot::kHandler), handler);
        // Some spawners zero the child count and others leave the byte as it was, so the caller
        // says which is expected.
        EXPECT_EQ(get8(s + slot::kChildCount), children_cleared ? 0u : 0x5Au);
        // Offset 12 and the last byte stand for the fields a spawn must not touch; a routine that
        // cleared the whole slot would fail here.
        EXPECT_EQ(get8(s + 12), 0x5Au);
        EXPECT_EQ(get8(s + kObjectSlotSize - 1), 0x5Au);
    }
};

// Bit 15 of the count word picks the direction and the bits below it give the count. 0x8040 from
// slot 320 means the 64 slots 320 to 383, searched from the top; with 382 and 383 in use the spawn
// lands in 381. The first slot is cut to 16 bits as well, so 0xABCD0010 is slot 16.
TEST_F(ObjectTable, spawn_in_range_takes_the_first_free_slot_in_its_direction) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 first, count_word;
        std::vector<std::pair<u32, u32>> used; // ranges in use
        i32 slot;                              // -1: no free slot
    } cases[] = {
        {"upward among the enemies", f_06007C38, 208, 48, {{208, 3}}, 211},
        {"downward from the last shot slot", f_06007C38, 320, 0x8040, {{382, 2}}, 381},
        {"only the low 16 bits count", f_06007CEC, 320, 0xFFFF8040, {{383, 1}}, 382},
        {"first slot from r5's low half", f_06007CEC, 0xABCD0010, 4, {}, 16},
        {"a full range", f_06007C38, 208, 48, {{208, 48}}, -1},
        {"a full range downwards", f_06007CEC, 320, 0x8040, {{320, 64}}, -1},
        {"count 0", f_06007C38, 100, 0, {}, -1},
        {"count 0 downwards", f_06007CEC, 100, 0x8000, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_table();
        for (auto [first, n] : c.used)
            use_range(first, n);
        const u32 got = run(c.fn, kHandler, c.first, c.count_word, 0x12345678);
        if (c.slot < 0) {
            EXPECT_EQ(got, 0u);
            // Used slots hold 7 and free ones 0, so a 1 would be a spawn made despite the answer
            // 0. The count-0 cases depend on this, as their whole table is free.
            for (u32 n = 0; n < kObjectSlots; n++)
                EXPECT_NE(get8(slot_at(n)), 1u) << n;
        } else {
            EXPECT_EQ(got, slot_at(u32(c.slot)));
            expect_spawned(u32(c.slot), kHandler, 0, c.fn == f_06007CEC);
        }
    }
}

// On a full range these answer kObjectTableEnd, where the ranged spawners answer 0, so callers
// can't share one failure test between the two groups.
TEST_F(ObjectTable, spawners_without_callers_answer_the_end_mark_when_full) {
    fill_table({0, 1});
    EXPECT_EQ(run(f_06007C04, kHandler), slot_at(2));
    expect_spawned(2, kHandler, 0, false);
    use_range(0, kObjectSlots);
    EXPECT_EQ(run(f_06007C04, kHandler), kObjectTableEnd);

    fill_table({208});
    // The parent gets a kind of its own so that the copy in the child's parent-kind byte can be
    // recognised.
    put_bytes(slot_at(3), {0xC4});
    EXPECT_EQ(run(allocate_object_slot_06007E30, slot_at(3), kHandler), slot_at(209));
    expect_spawned(209, kHandler, 0, true);
    EXPECT_EQ(get32(slot_at(209) + slot::kParent), slot_at(3));
    EXPECT_EQ(get8(slot_at(209) + slot::kParentKind), 0xC4u);
    // Fills slots 208 to 255. Slot 256 stays free, so the end mark shows that the search stops
    // after 48 slots instead of running on through the table.
    use_range(208, 48);
    EXPECT_EQ(run(allocate_object_slot_06007E30, slot_at(3), kHandler), kObjectTableEnd);
    EXPECT_EQ(get8(slot_at(256)), 0u);
}

// There is no search and no test for use: slots 14, 15 and 30 start occupied and are taken over
// all the same. The first two routines take a slot number and answer the slot's address;
// f_06007EC8 takes the address itself, answers 0 and starts the object in phase 1.
TEST_F(ObjectTable, activators_overwrite_the_slot_they_are_given) {
    fill_table({14, 15, 30});
    put32(slot_at(14) + slot::kHandler, kOldHandler);
    EXPECT_EQ(run(f_06007E74, kHandler, 14), slot_at(14));
    expect_spawned(14, kHandler, 0, false);

    // Only the low halves count: 0x7FFF000F is slot 15, and 0xAAAA1234 stores the start word
    // 0x1234.
    EXPECT_EQ(run(f_06007E98, kHandler, 0x7FFF000F, 0xAAAA1234), slot_at(15));
    expect_spawned(15, kHandler, 0, true);
    EXPECT_EQ(get16(slot_at(15) + slot::kStartWord), 0x1234u);
    EXPECT_EQ(ctx.r[4], 0u);

    EXPECT_EQ(run(f_06007EC8, kHandler, slot_at(30)), 0u);
    expect_spawned(30, kHandler, 1, false);
}

TEST_F(ObjectTable, deactivation_clears_only_the_kind_of_matching_handlers) {
    fill_table({10, 11, 12, 20});
    for (u32 n : {10u, 12u, 20u})
        put32(slot_at(n) + slot::kHandler, kHandler);
    put32(slot_at(11) + slot::kHandler, kOldHandler);
    // The range is slots 10 to 14. Slot 11 stays because its handler differs, and a removed slot
    // keeps its handler word, since zeroing the kind is enough to free it.
    run(f_06007D94, kHandler, 10, 5);
    EXPECT_EQ(get8(slot_at(10)), 0u);
    EXPECT_EQ(get8(slot_at(11)), 7u);
    EXPECT_EQ(get8(slot_at(12)), 0u);
    EXPECT_EQ(get8(slot_at(20)), 7u); // outside the range
    EXPECT_EQ(get32(slot_at(10) + slot::kHandler), kHandler);
    // With count 0 even the first slot must stay, although its handler matches.
    run(f_06007D94, kHandler, 20, 0);
    EXPECT_EQ(get8(slot_at(20)), 7u);
}

TEST_F(ObjectTable, removal_by_kind_releases_children_first_and_compares_eight_bits) {
    fill_table();
    for (u32 n : {40u, 42u})
        put_bytes(slot_at(n), {0xF3});
    put_bytes(slot_at(41), {0xF4});
    put32(slot_at(40) + slot::kHandler, kHandler);
    std::vector<u32> kinds_at_release;
    // Reads the kind at the moment of the call: 0xF3 shows that the slot is still in use while its
    // children are released and is zeroed only afterwards.
    stub<entry::kReleaseChildren>([&](SH2Context& c) { kinds_at_release.push_back(get8(c.r[4])); });
    // The low eight bits of 0xFFFFFFF3 match the byte 0xF3 in slots 40 and 42; slot 41 holds 0xF4
    // and stays.
    run(f_06007DD8, 0xFFFFFFF3, 40, 3);
    ASSERT_EQ(count(entry::kReleaseChildren), 2u);
    EXPECT_EQ(calls_to(entry::kReleaseChildren)[0].r4, slot_at(40));
    EXPECT_EQ(calls_to(entry::kReleaseChildren)[1].r4, slot_at(42));
    EXPECT_EQ(kinds_at_release, (std::vector<u32>{0xF3, 0xF3}));
    EXPECT_EQ(get8(slot_at(40)), 0u);
    EXPECT_EQ(get8(slot_at(41)), 0xF4u);
    EXPECT_EQ(get8(slot_at(42)), 0u);
    EXPECT_EQ(get32(slot_at(40) + slot::kHandler), kHandler);

    g_calls.clear();
    put_bytes(slot_at(40), {0xF3});
    run(f_06007DD8, 0xF3, 40, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(slot_at(40)), 0xF3u);
}

// Slots 50 and 51 hold 7, 52 is free and 53 holds 0xF3. The argument's low 16 bits are compared
// with the zero-extended byte, so 0xFFFFFFF3 becomes 0xFFF3 and fails against 0x00F3, unlike in
// f_06007DD8. The count 0xFFFF is -1 and ends the search at once; read as 65535 it would find slot
// 52.
TEST_F(ObjectTable, find_by_kind_compares_sixteen_bits_and_takes_a_signed_count) {
    fill_table({50, 51});
    put_bytes(slot_at(53), {0xF3});
    struct Case {
        const char* name;
        u32 kind, first, count;
        u32 expect;
    } cases[] = {
        {"the kind", 0xF3, 50, 10, slot_at(53)},
        {"kind 0 is the first free slot", 0, 50, 10, slot_at(52)},
        {"a sign-extended kind never matches", 0xFFFFFFF3, 50, 10, 0},
        {"only r4's low half counts", 0x000100F3, 50, 10, slot_at(53)},
        {"past the range", 0xF3, 50, 3, 0},
        {"count 0", 0, 50, 0, 0},
        {"a negative count", 0, 50, 0xFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(f_06007EDA, c.kind, c.first, c.count), c.expect);
    }
}

TEST_F(ObjectTable, clears_touch_the_headers_or_the_whole_table_and_nothing_beyond) {
    fill_table({0, 383});
    // Guard bytes on both sides catch a clear that starts early or runs over the end.
    put_bytes(kObjectTable - 1, {0x77});
    put_bytes(kObjectTableEnd, {0x77});
    run(f_06007BB0, 0);
    EXPECT_EQ(ctx.r[0], 0u);
    for (u32 n : {0u, 191u, 383u}) {
        // The header clear covers eight bytes of a slot, so byte 8 is the first that must survive.
        for (u32 k = 0; k < 8; k++)
            EXPECT_EQ(get8(slot_at(n) + k), 0u) << n << "+" << k;
        EXPECT_EQ(get8(slot_at(n) + 8), 0x5Au);
        EXPECT_EQ(get8(slot_at(n) + kObjectSlotSize - 1), 0x5Au);
    }
    run(f_06007BE8, 0);
    bool all_zero = true;
    for (u32 a = kObjectTable; a < kObjectTableEnd; a++)
        all_zero &= get8(a) == 0;
    EXPECT_TRUE(all_zero);
    EXPECT_EQ(get8(kObjectTable - 1), 0x77u);
    EXPECT_EQ(get8(kObjectTableEnd), 0x77u);
}

// Handlers for the runner: each records its slot; the spawning ones make a
// new object in a higher and a lower slot on their first call.
std::vector<u32> g_ran;
// Several slots share this handler, so it tells them apart by r4, which holds the slot's address.
// That address is logged where a stub logs its own, which puts handlers and stubs into one ordered
// list.
void spawning_handler(SH2Context& ctx) {
    g_calls.push_back({ctx.r[4], ctx.r[4], 0, 0, 0, 0, 0, 0, ctx.r[15], {}, ctx.pr});
    g_ran.push_back((ctx.r[4] - kObjectTable) / kObjectSlotSize);
    // In the first frame this runs for slot 100, with 200 still ahead of the runner and 5 already
    // behind it. In the second frame slot 5 comes first and writes the same values again, which
    // changes nothing.
    if (g_ran.size() == 1) {
        // The mask turns an address into an offset within the 1 MB of high work RAM.
        wram::put8(g_wram_h, slot_at(200) & 0xFFFFF, 1);
        wram::put32(g_wram_h, (slot_at(200) + slot::kHandler) & 0xFFFFF, 0x06031000);
        wram::put8(g_wram_h, slot_at(5) & 0xFFFFF, 1);
        wram::put32(g_wram_h, (slot_at(5) + slot::kHandler) & 0xFFFFF, 0x06031000);
    }
    EXPECT_EQ(ostrel_timing::issuing_combat_work, 1);
    rts(ctx);
}

TEST_F(ObjectTable, runner_calls_hook_then_handlers_in_slot_order_then_flush) {
    // g_ran outlives a test, and the handler spawns only while the list holds one entry, so it has
    // to be emptied before a frame.
    g_ran.clear();
    std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
    put_bytes(slot_at(100), {1});
    put32(slot_at(100) + slot::kHandler, 0x06031000);
    stand_in(0x06031000, spawning_handler);
    stub<entry::kSoundFrameHook>();
    stub<entry::kSoundFlush>();
    ostrel_timing::issuing_combat_work = 0;
    run(f_06007F28, 0);
    EXPECT_EQ(g_ran, (std::vector<u32>{100, 200})); // slot 5 waits for the next frame
    // The four calls are the hook, slots 100 and 200, and the flush.
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls.front().address, entry::kSoundFrameHook);
    EXPECT_EQ(g_calls.back().address, entry::kSoundFlush);
    EXPECT_EQ(ostrel_timing::issuing_combat_work, 0);

    g_ran.clear();
    run(f_06007F28, 0);
    EXPECT_EQ(g_ran, (std::vector<u32>{5, 100, 200}));
}

TEST_F(ObjectTable, runner_restores_the_timing_flag_also_when_an_exception_passes) {
    std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
    put_bytes(slot_at(7), {1});
    put32(slot_at(7) + slot::kHandler, 0x06031000);
    stub<entry::kSoundFrameHook>();
    stub<entry::kSoundFlush>();
    stub<0x06031000>([](SH2Context&) { throw RunStop{}; });
    // Both values are tried because the runner must put back what it found; one that simply wrote
    // 0 would fail the second round.
    for (u8 before : {0, 1}) {
        ostrel_timing::issuing_combat_work = before;
        EXPECT_THROW(p_mnk::f_06007F28(ctx), RunStop);
        EXPECT_EQ(ostrel_timing::issuing_combat_work, before);
    }
    // The slave leaves it alone.
    put_bytes(slot_at(7), {0});
    ctx.cpu = 1;
    ostrel_timing::issuing_combat_work = 0;
    stub<entry::kSoundFrameHook>([](SH2Context&) { EXPECT_EQ(ostrel_timing::issuing_combat_work, 0); });
    p_mnk::f_06007F28(ctx);
    // One flush in total: the two runs that threw never got that far.
    EXPECT_EQ(count(entry::kSoundFlush), 1u);
}

TEST_F(ObjectTable, charges_by_tier) {
    // Branch tier: a tick per call and per taken backward branch; the middle
    // tier: the blocks' units, no branch ticks during combat.
    std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
    stub<entry::kSoundFrameHook>();
    stub<entry::kSoundFlush>();
    struct Case {
        const char* name;
        Flags flags;
        i32 ticks;
        u32 pending;
    } cases[] = {
        {"branch tier", {}, 384, 0},
        // 12 + 3 + 384 x (5 + 4) + 12 = 3483 units.
        {"middle tier", {0, 1, 0, 0, 0}, 232, 3},
    };
    // 3483 units are 232 ticks of 15 with 3 left over, which stay pending. No slot is in use, so
    // neither charge contains handler work. The branch case runs first and leaves nothing pending,
    // so the second starts from 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.flags);
        ctx.poll_budget = kBudget;
        p_mnk::f_06007F28(ctx);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
    }
}

} // namespace
