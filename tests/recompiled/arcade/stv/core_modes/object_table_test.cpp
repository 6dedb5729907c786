// The object table: clears, spawns, removals, activation, the child
// allocator, the search by kind and the per-frame runner.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kRelease = 0x06015792;
constexpr u32 kSoundWork = 0x0604B8B2;
constexpr u32 kFlush = 0x0604B7DC;
constexpr u32 kHandlerA = 0x06030000;
constexpr u32 kHandlerB = 0x06030100;
// Serves as the stale handler in old slots, so that a test can tell a slot that was written from
// one that was left alone.
constexpr u32 kOld = 0x06031000;

// Slots are 0xC0 bytes apart. The tests use numbers 0 to 383, and 0x0608D9C0 is the address just
// after the table.
u32 slot(u32 n) {
    return kObjectTable + 0xC0 * n;
}

// Calls the stand-ins saw: the callee's address, r4, and the kind byte of the
// slot r4 names at the moment of the call.
struct Seen {
    u32 address, r4, kind;
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;

template <u32 Address> void recorder(SH2Context& ctx) {
    // The kind is read before anything is changed, which lets a test prove that the release came
    // before the kind byte was cleared. Only the release receives a slot in r4, so for the other
    // callees 0 is logged.
    g_seen.push_back({Address, ctx.r[4], Address == kRelease ? get8(ctx.r[4]) : 0});
    // Plays the part of the release that the tests depend on: afterwards the slot owns no child
    // records.
    if (Address == kRelease) put8(ctx.r[4] + object::kChildCount, 0);
    rts(ctx);
}

class ObjectTable : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_seen.clear();
        stand_in(kRelease, recorder<kRelease>);
        stand_in(kSoundWork, recorder<kSoundWork>);
        stand_in(kFlush, recorder<kFlush>);
    }
    // An object left by an earlier screen: kind, stale handler and body bytes.
    static void occupy(u32 n, u32 kind = 5, u32 handler = kOld) {
        // Every part of the slot gets a recognisable non-zero value, so any byte that a routine
        // clears or keeps can be told apart later.
        const u32 s = slot(n);
        put8(s, kind);
        put_bytes(s + 1, {0x11, 0x22, 0x33});
        put32(s + 4, handler);
        put32(s + 8, 0x0607C000);
        put8(s + 0x10, 0x77);
        put8(s + object::kChildCount, 3);
        put32(s + object::kChildPointer, 0x060B799C);
    }
    // Checks the first eight bytes, which each way of starting an object writes: kind 1, a zero,
    // the phase, a zero and the handler address.
    static void expect_started(u32 n, u32 handler, u32 phase) {
        const u32 s = slot(n);
        EXPECT_EQ(get8(s), 1u) << n;
        EXPECT_EQ(get8(s + 1), 0u) << n;
        EXPECT_EQ(get8(s + 2), phase) << n;
        EXPECT_EQ(get8(s + 3), 0u) << n;
        EXPECT_EQ(get32(s + 4), handler) << n;
    }
};

TEST_F(ObjectTable, range_spawns_take_the_first_free_slot_in_their_direction) {
    struct Case {
        std::vector<u32> active;
        // The low half of range is a slot count in its lower 15 bits, and bit 15 reverses the
        // search. With slots 0-2 taken, 7 finds slot 3, while 0x8007 starts from slot 6 and takes
        // that.
        u32 first, range;
        i32 taken; // -1: none
    };
    const Case cases[] = {
        {{0, 1, 2}, 0, 7, 3},
        {{0, 1, 2}, 0, 0x8007, 6},
        {{0, 1, 2, 3, 4, 5, 6}, 0, 7, -1},
        {{0, 1, 2, 3, 4, 5, 6}, 0, 0x8007, -1},
        {{}, 0, 0, -1},
        {{}, 0, 0x8000, -1},
        {{0, 1, 2}, 0, 0x00010007, 3},
        {{}, 320, 0x8040, 383},
        {{383, 382}, 320, 0x8040, 381},
        {{208, 209}, 0xFFFF00D0, 48, 210}, // only the low half of r5 counts
        {{7}, 0, 7, 0},                    // slot 7 lies past the range
    };
    // Both spawners must search in the same way; the next test covers where they differ.
    for (SH2Fn fn : {f_06005CD8, f_06005D8C}) {
        for (const Case& c : cases) {
            // Clears all of the work RAM, so that objects from the previous case cannot take up
            // slots.
            std::memset(g_wram_h, 0, kWorkRamSize);
            for (u32 n : c.active)
                occupy(n);
            put32(slot(c.taken < 0 ? 0 : c.taken) + 4, kOld); // a stale handler in a free slot
            mark_saved();
            ctx.r[4] = kHandlerA;
            ctx.r[5] = c.first;
            ctx.r[6] = c.range;
            ctx.r[7] = 5;
            run(fn);
            expect_saved();
            const std::string what = std::to_string(c.first) + "/" + std::to_string(c.range);
            if (c.taken < 0) {
                EXPECT_EQ(ctx.r[0], 0u) << what;
                // A failed spawn must write nowhere, so the whole table is searched for the
                // handler and not only the requested range.
                for (u32 n = 0; n < kObjectSlots; n++)
                    EXPECT_NE(get32(slot(n) + 4), kHandlerA) << what << " slot " << n;
                continue;
            }
            EXPECT_EQ(ctx.r[0], slot(c.taken)) << what;
            expect_started(c.taken, kHandlerA, 0);
            for (u32 n : c.active)
                EXPECT_EQ(get8(slot(n)), 5u) << what;
        }
    }
}

TEST_F(ObjectTable, only_the_emptying_spawner_clears_the_previous_child_records) {
    struct Case {
        SH2Fn fn;
        u32 count, r7;
    };
    // f_06005CD8 leaves the child count of 3 and r7 as they were. f_06005D8C sets the count to 0
    // and ends with r7 at 0.
    for (const Case& c : {Case{f_06005CD8, 3, 5}, Case{f_06005D8C, 0, 0}}) {
        occupy(4);
        put8(slot(4), 0); // freed by clearing its kind byte alone
        ctx.r[4] = kHandlerB;
        ctx.r[5] = 4;
        ctx.r[6] = 1;
        ctx.r[7] = 5;
        run(c.fn);
        EXPECT_EQ(ctx.r[0], slot(4));
        expect_started(4, kHandlerB, 0);
        EXPECT_EQ(get8(slot(4) + object::kChildCount), c.count);
        // Even the emptying spawner resets only the count. The old pointer stays, so it means
        // nothing while the count is 0.
        EXPECT_EQ(get32(slot(4) + object::kChildPointer), 0x060B799Cu);
        // Neither spawner clears the body, so a new object must set up its own fields before
        // reading them.
        EXPECT_EQ(get8(slot(4) + 0x10), 0x77u);
        EXPECT_EQ(get32(slot(4) + 8), 0x0607C000u);
        EXPECT_EQ(ctx.r[7], c.r7);
    }
}

TEST_F(ObjectTable, whole_table_spawn_returns_the_end_address_when_full) {
    occupy(0);
    occupy(1);
    mark_saved();
    ctx.r[4] = kHandlerA;
    run(f_06005CA4);
    expect_saved();
    EXPECT_EQ(ctx.r[0], slot(2));
    expect_started(2, kHandlerA, 0);

    for (u32 n = 0; n < kObjectSlots; n++)
        put8(slot(n), 9);
    put32(slot(383) + 4, kOld);
    ctx.r[4] = kHandlerB;
    run(f_06005CA4);
    // A full table is reported with the end address and not with 0 as in the range spawns. A
    // caller that tests for 0 would take it for a slot.
    EXPECT_EQ(ctx.r[0], 0x0608D9C0u);
    EXPECT_EQ(get32(slot(383) + 4), kOld);
    // The end address is only returned, and no header may be written there.
    EXPECT_EQ(get32(0x0608D9C0), 0u);
}

TEST_F(ObjectTable, header_clear_keeps_the_bodies_and_zero_fill_clears_all_of_the_table) {
    for (u32 n : {0u, 200u, 383u})
        occupy(n);
    // Guard values on both sides of the table. The zero fill must stop exactly at its edges.
    put32(kObjectTable - 4, 0xDEADBEEF);
    put32(0x0608D9C0, 0xCAFEF00D);
    // A marker that tells the two clears apart: the header clear returns 0 in r0, and the zero
    // fill leaves r0 unchanged.
    ctx.r[0] = 0x1234;
    run(f_06005C50);
    EXPECT_EQ(ctx.r[0], 0u);
    for (u32 n : {0u, 200u, 383u}) {
        // Kind, the three bytes after it and the handler make up the eight cleared bytes;
        // everything from offset 8 on stays.
        for (u32 k = 0; k < 8; k++)
            EXPECT_EQ(get8(slot(n) + k), 0u) << n << "+" << k;
        EXPECT_EQ(get32(slot(n) + 8), 0x0607C000u);
        EXPECT_EQ(get8(slot(n) + 0x10), 0x77u);
        EXPECT_EQ(get8(slot(n) + object::kChildCount), 3u);
    }
    // A spawn after the header clear finds what the previous object left.
    ctx.r[4] = kHandlerA;
    ctx.r[5] = 200;
    ctx.r[6] = 1;
    run(f_06005CD8);
    EXPECT_EQ(get8(slot(200) + 0x10), 0x77u);
    EXPECT_EQ(get8(slot(200) + object::kChildCount), 3u);

    ctx.r[0] = 0x1234;
    run(f_06005C88);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    for (u32 a = kObjectTable; a < 0x0608D9C0; a += 4)
        ASSERT_EQ(get32(a), 0u) << std::hex << a;
    EXPECT_EQ(get32(kObjectTable - 4), 0xDEADBEEFu);
    EXPECT_EQ(get32(0x0608D9C0), 0xCAFEF00Du);
}

TEST_F(ObjectTable, deactivation_by_handler_clears_only_matching_kind_bytes) {
    occupy(3, 5, kHandlerA);
    occupy(4, 5, kHandlerB);
    occupy(300, 7, kHandlerA);
    occupy(301, 0, kHandlerA); // free, with a stale matching handler
    // Differs from the wanted handler only in its top bit, so it survives only if all 32 bits are
    // compared.
    occupy(302, 7, kHandlerA | 0x80000000);
    mark_saved();
    ctx.r[4] = kHandlerA;
    ctx.r[5] = 0;
    ctx.r[6] = 384;
    run(f_06005E34);
    expect_saved();
    EXPECT_EQ(get8(slot(3)), 0u);
    EXPECT_EQ(get8(slot(300)), 0u);
    EXPECT_EQ(get8(slot(301)), 0u);
    EXPECT_EQ(get8(slot(4)), 5u);
    EXPECT_EQ(get8(slot(302)), 7u);
    EXPECT_EQ(get32(slot(3) + 4), kHandlerA);
    EXPECT_EQ(get8(slot(3) + 1), 0x11u);
    // No release takes place here, so the child records stay attached to a slot that now counts as
    // free. Removal by kind behaves differently.
    EXPECT_EQ(get8(slot(300) + object::kChildCount), 3u);
    EXPECT_TRUE(g_seen.empty());

    // A range past slot 300 leaves it; a count of 0 touches nothing.
    occupy(300, 7, kHandlerA);
    // 0x00010000 has 0 in its low half, which is the part used as the count, so it matches nothing
    // either.
    for (u32 range : {0u, 0x00010000u}) {
        ctx.r[5] = 0;
        ctx.r[6] = range;
        run(f_06005E34);
        EXPECT_EQ(get8(slot(300)), 7u);
    }
    // Slots 301 to 383, the 83 that remain, so slot 300 is just outside.
    ctx.r[5] = 301;
    ctx.r[6] = 83;
    run(f_06005E34);
    EXPECT_EQ(get8(slot(300)), 7u);
}

TEST_F(ObjectTable, removal_by_kind_releases_child_records_before_clearing_the_kind) {
    occupy(320, 0xF3);
    occupy(330, 0xF2);
    occupy(383, 0xF3);
    occupy(319, 0xF3); // outside the range
    mark_saved();
    // The upper byte is ignored, so 0x01F3 removes kind 0xF3.
    ctx.r[4] = 0x01F3; // eight bits compared
    ctx.r[5] = 320;
    ctx.r[6] = 64;
    run(f_06005E78);
    expect_saved();
    // The logged kind is still 0xF3, which proves that each slot was released before its kind byte
    // was cleared.
    const std::vector<Seen> want = {{kRelease, slot(320), 0xF3}, {kRelease, slot(383), 0xF3}};
    EXPECT_EQ(g_seen, want);
    for (u32 n : {320u, 383u}) {
        EXPECT_EQ(get8(slot(n)), 0u);
        EXPECT_EQ(get8(slot(n) + object::kChildCount), 0u);
        // Only the kind byte and the child count change. The handler and the child pointer stay
        // behind as stale values.
        EXPECT_EQ(get32(slot(n) + 4), kOld);
        EXPECT_EQ(get32(slot(n) + object::kChildPointer), 0x060B799Cu);
    }
    EXPECT_EQ(get8(slot(330)), 0xF2u);
    EXPECT_EQ(get8(slot(319)), 0xF3u);
    EXPECT_EQ(get8(slot(330) + object::kChildCount), 3u);
}

TEST_F(ObjectTable, removal_of_kind_zero_releases_every_free_slot_of_the_range) {
    occupy(10, 4);
    // The low byte is 0, the kind of a free slot. Over slots 8 to 11 that matches every one except
    // the occupied slot 10.
    ctx.r[4] = 0x100;
    ctx.r[5] = 8;
    ctx.r[6] = 4;
    run(f_06005E78);
    const std::vector<Seen> want = {{kRelease, slot(8), 0}, {kRelease, slot(9), 0}, {kRelease, slot(11), 0}};
    EXPECT_EQ(g_seen, want);
    EXPECT_EQ(get8(slot(10)), 4u);
}

TEST_F(ObjectTable, a_removal_count_with_bit_15_set_stays_inside_the_table) {
    occupy(0, 0xE2);
    occupy(383, 0xE2);
    ctx.r[4] = 0xE2;
    ctx.r[5] = 0;
    // Taken at face value, 32768 slots of 0xC0 bytes would reach about 6 MB past the start. Both
    // ends of the table must still be served, and nothing after it touched.
    ctx.r[6] = 0x8000;
    run(f_06005E78);
    EXPECT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(get8(slot(383)), 0u);
    EXPECT_EQ(get8(0x0608D9C0), 0u);
}

TEST_F(ObjectTable, activations_take_over_their_slot_and_write_only_the_header) {
    struct Case {
        SH2Fn fn;
        // The first two routines take a slot number in r5 and use only its low half, so 0x0001000E
        // means slot 14. The third takes the address of the slot itself.
        u32 r5, r6;
        // Only f_06005F38 touches more than the header: it zeroes the child count and stores the
        // low half of r6 as the start word, 0x5678 here.
        u32 n, phase, count, start_word, r0;
    };
    const Case cases[] = {
        {f_06005F14, 0x0001000E, 0xFFFF, 14, 0, 3, 0xABCD, slot(14)},
        {f_06005F38, 15, 0x12345678, 15, 0, 0, 0x5678, slot(15)},
        {f_06005F68, slot(16), 0, 16, 1, 3, 0xABCD, 0},
    };
    for (const Case& c : cases) {
        // The slot is in use, and activation takes it over without a search or a check. Choosing a
        // slot that may be overwritten is up to the caller.
        occupy(c.n, 0x42);
        put16(slot(c.n) + object::kStartWord, 0xABCD);
        mark_saved();
        ctx.r[4] = kHandlerB;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        run(c.fn);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.r0) << c.n;
        expect_started(c.n, kHandlerB, c.phase);
        EXPECT_EQ(get8(slot(c.n) + object::kChildCount), c.count) << c.n;
        EXPECT_EQ(get16(slot(c.n) + object::kStartWord), c.start_word) << c.n;
        EXPECT_EQ(get32(slot(c.n) + 8), 0x0607C000u) << c.n;
        EXPECT_EQ(get8(slot(c.n) + 0x10), 0x77u) << c.n;
    }
}

TEST_F(ObjectTable, child_allocator_searches_slots_208_to_255_only) {
    // Leaves 255 as the only free slot that the allocator may use; the many free slots outside 208
    // to 255 must not be considered.
    for (u32 n = 208; n < 255; n++)
        occupy(n);
    occupy(20, 7);
    ctx.r[4] = slot(20);
    ctx.r[5] = kHandlerA;
    run(f_06005ED0);
    EXPECT_EQ(ctx.r[0], slot(255));
    expect_started(255, kHandlerA, 0);
    EXPECT_EQ(get32(slot(255) + object::kParent), slot(20));
    // The parent's kind is stored next to its address. A later change of the parent's kind byte
    // would not alter this copy.
    EXPECT_EQ(get8(slot(255) + object::kParentKind), 7u);
    EXPECT_EQ(get8(slot(255) + object::kChildCount), 0u);

    // Full: slot 256 and the low slots are free, yet the end address comes back.
    ctx.r[5] = kHandlerB;
    run(f_06005ED0);
    // As with the whole-table spawn, failure is the end address and not 0, so both need the same
    // check in a caller.
    EXPECT_EQ(ctx.r[0], 0x0608D9C0u);
    EXPECT_EQ(get8(slot(256)), 0u);
    EXPECT_EQ(get32(slot(255) + 4), kHandlerA);
}

TEST_F(ObjectTable, find_by_kind_returns_the_lowest_match_without_taking_it) {
    occupy(208, 13);
    occupy(209, 13);
    occupy(211, 13);
    struct Case {
        // 0 in r0 means no match. A count of 0xFFFF acts as a negative number and finds nothing,
        // and only the low half of kind counts, so 0x1000D looks for 13.
        u32 kind, first, n, r0;
    };
    const Case cases[] = {
        {13, 208, 48, slot(208)}, {13, 210, 46, slot(211)},
        {0, 208, 48, slot(210)},  {257, 208, 48, 0},
        {13, 208, 0, 0},          {13, 208, 0xFFFF, 0},
        {13, 212, 44, 0},         {0x1000D, 0, 384, slot(208)},
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.kind;
        ctx.r[5] = c.first;
        ctx.r[6] = c.n;
        run(f_06005F7A);
        EXPECT_EQ(ctx.r[0], c.r0) << c.kind << " " << c.first << " " << c.n;
    }
    // Searching for kind 0 is a way to find a free slot, but the search does not reserve it: slot
    // 210 is still free afterwards.
    EXPECT_EQ(get8(slot(210)), 0u);
}

// The runner: a log of handler calls with the registers each one saw.
struct HandlerCall {
    // Besides r4, the registers that the runner loads before a handler call, so that a test can
    // check exactly what a handler may rely on.
    u32 handler, r2, r3, r4, r13, r14, pr;
    bool operator==(const HandlerCall&) const = default;
};
std::vector<HandlerCall> g_handled;
std::vector<u32> g_order; // slot numbers in call order, across passes

void log_handler(SH2Context& ctx, u32 handler) {
    g_handled.push_back({handler, ctx.r[2], ctx.r[3], ctx.r[4], ctx.r[13], ctx.r[14], ctx.pr});
    // Turns the slot address back into its number by undoing the arithmetic of slot().
    g_order.push_back((ctx.r[4] - kObjectTable) / 0xC0);
}

constexpr u32 kPlain = 0x06032000, kSpawner = 0x06032100, kClearer = 0x06032200, kSwitcher = 0x06032300,
              kNext = 0x06032400;
// The slot that the spawner should fill on its next call; 0 means that it spawns nothing.
u32 g_spawn_slot = 0;

void plain(SH2Context& ctx) {
    log_handler(ctx, kPlain);
    ctx.r[5] = 0x5555; // handlers may leave scratch registers as they like
    rts(ctx);
}
// Spawns once into g_spawn_slot, through the routine a handler would call.
void spawner(SH2Context& ctx) {
    log_handler(ctx, kSpawner);
    // The runner keeps the end of the table in r13 and the current slot in r14, and the nested
    // call replaces pr. All three are put back before the return, or the pass could not go on
    // correctly.
    const u32 r13 = ctx.r[13], r14 = ctx.r[14], pr = ctx.pr;
    if (g_spawn_slot) {
        ctx.r[4] = kPlain;
        ctx.r[5] = g_spawn_slot;
        ctx.r[6] = 1;
        call(ctx, f_06005CD8, 0x06032110);
        // Spawns once only, so the second pass shows what happens to the new object without adding
        // another.
        g_spawn_slot = 0;
    }
    ctx.r[13] = r13, ctx.r[14] = r14, ctx.pr = pr;
    rts(ctx);
}
void clearer(SH2Context& ctx) {
    log_handler(ctx, kClearer);
    // Frees a slot that a pass starting at 0 has not reached yet when the clearer sits in slot 5.
    put8(slot(7), 0);
    rts(ctx);
}
void switcher(SH2Context& ctx) {
    log_handler(ctx, kSwitcher);
    const u32 pr = ctx.pr;
    // r4 still holds the handler's own slot and has to be copied before the next line overwrites
    // it with the new handler.
    ctx.r[5] = ctx.r[4];
    ctx.r[4] = kNext;
    call(ctx, f_06005F68, 0x06032310);
    ctx.pr = pr;
    rts(ctx);
}
void next(SH2Context& ctx) {
    log_handler(ctx, kNext);
    rts(ctx);
}

class ObjectRunner : public ObjectTable {
  protected:
    void SetUp() override {
        ObjectTable::SetUp();
        g_handled.clear();
        g_order.clear();
        g_spawn_slot = 0;
        stand_in(kPlain, plain);
        stand_in(kSpawner, spawner);
        stand_in(kClearer, clearer);
        stand_in(kSwitcher, switcher);
        stand_in(kNext, next);
    }
};

TEST_F(ObjectRunner, an_empty_table_runs_only_the_sound_work_and_the_flush) {
    mark_saved();
    run(f_06005FC8);
    expect_saved();
    // The two service calls do not depend on any object being active; they happen on every pass,
    // in this order.
    const std::vector<Seen> want = {{kSoundWork, 0, 0}, {kFlush, 0, 0}};
    EXPECT_EQ(g_seen, want);
    EXPECT_TRUE(g_handled.empty());
}

TEST_F(ObjectRunner, handlers_run_in_slot_order_with_the_runners_registers) {
    occupy(383, 0x90, kPlain);
    occupy(0, 1, kPlain);
    occupy(100, 0, kPlain); // free: never called
    mark_saved();
    run(f_06005FC8);
    expect_saved();
    // r2 is the kind byte sign-extended, so 0x90 is seen as 0xFFFFFF90. The handler is in r3, and
    // the slot address is in both r4 and r14.
    const std::vector<HandlerCall> want = {
        {kPlain, 1, kPlain, slot(0), 0x0608D9C0, slot(0), 0x06005FE8},
        {kPlain, 0xFFFFFF90, kPlain, slot(383), 0x0608D9C0, slot(383), 0x06005FE8},
    };
    EXPECT_EQ(g_handled, want);
    ASSERT_EQ(g_seen.size(), 2u);
    // The sound work comes first and the flush last, with one entry each however many objects ran.
    EXPECT_EQ(g_seen.front().address, kSoundWork);
    EXPECT_EQ(g_seen.back().address, kFlush);
}

TEST_F(ObjectRunner, changes_above_the_cursor_take_effect_in_the_same_pass) {
    struct Case {
        u32 spawn_into;
        std::vector<u32> first_pass, second_pass;
    };
    // The spawner runs in slot 10. An object put into slot 11 is met later in the same pass, while
    // one put into slot 9 is already behind and waits for the next pass.
    const Case cases[] = {{11, {10, 11}, {10, 11}}, {9, {10}, {9, 10}}};
    for (const Case& c : cases) {
        std::memset(g_wram_h, 0, kWorkRamSize);
        occupy(10, 1, kSpawner);
        g_spawn_slot = c.spawn_into;
        g_order.clear();
        run(f_06005FC8);
        EXPECT_EQ(g_order, c.first_pass) << c.spawn_into;
        g_order.clear();
        run(f_06005FC8);
        EXPECT_EQ(g_order, c.second_pass) << c.spawn_into;
    }
}

TEST_F(ObjectRunner, a_slot_freed_above_the_cursor_is_skipped_and_a_switch_runs_next_pass) {
    occupy(5, 1, kClearer);
    occupy(7, 1, kPlain);
    occupy(8, 0x33, kSwitcher);
    run(f_06005FC8);
    ASSERT_EQ(g_handled.size(), 2u);
    EXPECT_EQ(g_handled[0].handler, kClearer);
    // Slot 7 was freed by slot 5 earlier in this pass, so its handler is missing and the switcher
    // in slot 8 comes second.
    EXPECT_EQ(g_handled[1].handler, kSwitcher);
    // The switch writes the new handler at once, but the runner has moved past this slot, so it is
    // first called in the next pass.
    expect_started(8, kNext, 1);
    g_handled.clear();
    run(f_06005FC8);
    ASSERT_EQ(g_handled.size(), 2u);
    EXPECT_EQ(g_handled[1].handler, kNext);
    // Activation replaced the old kind 0x33 with 1, and that is what the new handler finds in r2.
    EXPECT_EQ(g_handled[1].r2, 1u);
}

} // namespace
} // namespace stv_test
