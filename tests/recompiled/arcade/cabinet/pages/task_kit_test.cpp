// The task records, the heap and the task constructors, run together on a
// pool and a heap set up as a page driver leaves them.
#include <array>

#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// Records 1 and 2 lie one and two record sizes past the root record, which sits at kTaskRecords
// itself. They are the first two records a fresh pool hands out, so the tests below can name them
// without taking them from a return value.
constexpr u32 kRecord1 = kTaskRecords + 32, kRecord2 = kTaskRecords + 64;

// The pool as the page drivers set it up: an empty live chain and records
// 1-127 free in address order.
void set_up_pool() {
    // The root's first three longs are its handler, its link and its block chain. The zero link at
    // +4 is what makes the live chain empty.
    put_longs(kTaskRecords, {0, 0, 0});
    put32(kFreeRecords, kRecord1);
    // Record 0 is the root and stays off the free list, so the loop starts at 1.
    for (u32 k = 1; k < kTaskRecordCount; k++) {
        const u32 record = kTaskRecords + kTaskRecordSize * k;
        // The free list and the live chain share the link at +4, so a record can be on one of them
        // at a time. Record 127 gets zero, which ends the list. The other fields keep what an
        // earlier use left there.
        put32(record + 4, k + 1 < kTaskRecordCount ? record + kTaskRecordSize : 0);
    }
    // New records are linked behind one of these two cursors. With both on the root, the first
    // record made becomes the head of the live chain whichever routine makes it.
    put32(kCurrentTask, kTaskRecords);
    put32(kPreviousRecord, kTaskRecords);
}

// The live chain from the root's link.
std::vector<u32> live_chain() {
    std::vector<u32> chain;
    // The root is left out of the result; the walk starts at the record it links to and stops at a
    // zero link. An empty chain gives an empty vector.
    for (u32 r = get32(kTaskRecords + 4); r != 0; r = get32(r + 4))
        chain.push_back(r);
    return chain;
}

// The free-block list as (address, size) pairs.
std::vector<std::pair<u32, u32>> free_blocks() {
    std::vector<std::pair<u32, u32>> list;
    // A free block starts with a header of two longs, the link at +0 and the size at +4. The size
    // counts the 8 header bytes, so a block of 16 holds 8 bytes of data.
    for (u32 b = get32(kFreeBlocks); b != 0; b = get32(b))
        list.push_back({b, get32(b + 4)});
    return list;
}

// Each test starts from an empty live chain, 127 free records and a reset heap. The helpers load
// the argument registers r4 to r6, run the routine and hand back r0, so a test reads like a plain
// function call.
class TaskKit : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        set_up_pool();
        reset_heap();
    }
    // Serves both record makers, which take the same arguments: f_06024DCE links the record behind
    // the current task and f_06024E24 in front of it. The result is the new record, or the root's
    // address when no record is free.
    u32 make(SH2Fn fn, u32 parent, u32 handler) {
        ctx.r[4] = parent;
        ctx.r[5] = handler;
        run(fn);
        return ctx.r[0];
    }
    // The result is the address of the data, 8 bytes past the block's header, or 0 on failure. The
    // block goes to the front of the record's block chain at +8.
    u32 allocate(u32 record, u32 bytes) {
        ctx.r[4] = record;
        ctx.r[5] = bytes;
        run(f_060250D8);
        return ctx.r[0];
    }
    // Takes the data address as allocate returned it, and the record whose chain holds the block.
    void release(u32 record, u32 data) {
        ctx.r[4] = record;
        ctx.r[5] = data;
        run(f_060251E8);
    }
    // The result is the data address after the change, which may differ from the one passed in, or
    // 0 if the block could not grow.
    u32 resize(u32 record, u32 data, u32 bytes) {
        ctx.r[4] = record;
        ctx.r[5] = data;
        ctx.r[6] = bytes;
        mark_saved();
        run(f_0602516A);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(TaskKit, a_fresh_pool_gives_127_records_in_address_order_then_the_root) {
    for (u32 k = 1; k < kTaskRecordCount; k++) {
        put8(kTaskRecords + kTaskRecordSize * k + 20, 0x77); // cleared when taken
        ASSERT_EQ(make(f_06024DCE, kTaskRecords, 0x06011111), kTaskRecords + kTaskRecordSize * k);
    }
    // A record is 32 bytes, which is 8 longs, so 127 records cost 1016 ticks.
    EXPECT_EQ(ticks(), 127 * 8); // a tick for each long cleared
    EXPECT_EQ(get32(kFreeRecords), 0u);
    // The parent is kept at +20 and the depth at +14. A child of the root gets depth 1, because
    // the root's own depth is 0 here.
    EXPECT_EQ(get32(kRecord1 + 20), kTaskRecords);
    EXPECT_EQ(get8(kRecord1 + 14), 1u);
    EXPECT_EQ(live_chain().size(), 127u);
    // Copies the whole work RAM so that the two failing calls below can be shown to change no byte
    // of it, cursors and free list included.
    const std::vector<u8> before(g_wram_h, g_wram_h + kWorkRamSize);
    mark_saved();
    // An empty pool is answered with the root's address and not with 0, so a caller that tests the
    // result for zero would take it for a real record.
    EXPECT_EQ(make(f_06024DCE, kRecord1, 0x06011111), kTaskRecords);
    expect_saved();
    EXPECT_EQ(make(f_06024E24, kRecord1, 0x06011111), kTaskRecords);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), g_wram_h));
}

// f_06024DCE links behind kCurrentTask and then moves that cursor to the new record, so a run of
// calls keeps its order: t, a, b. f_06024E24 does the same with kPreviousRecord, which puts f and
// then g between p and t.
TEST_F(TaskKit, records_go_behind_the_running_task_or_in_front_of_it) {
    // T runs; P ran before it; Q follows it.
    const u32 p = make(f_06024DCE, kTaskRecords, 0x06010001);
    const u32 t = make(f_06024DCE, kTaskRecords, 0x06010002);
    const u32 q = make(f_06024DCE, kTaskRecords, 0x06010003);
    // Places the cursors as they stand while t runs. Making q had left kCurrentTask on q, and
    // without this step a and b would land behind it.
    put32(kPreviousRecord, p);
    put32(kCurrentTask, t);
    const u32 a = make(f_06024DCE, t, 0x06010004);
    const u32 b = make(f_06024DCE, t, 0x06010005);
    const u32 f = make(f_06024E24, t, 0x06010006);
    const u32 g = make(f_06024E24, t, 0x06010007);
    EXPECT_EQ(live_chain(), (std::vector<u32>{p, f, g, t, a, b, q}));
    // Both cursors have followed the newest records, b behind t and g in front of it.
    EXPECT_EQ(get32(kCurrentTask), b);
    EXPECT_EQ(get32(kPreviousRecord), g);
    EXPECT_EQ(get32(a), 0x06010004u);
    EXPECT_EQ(get32(a + 20), t);
    // A fresh record owns no heap blocks.
    EXPECT_EQ(get32(a + 8), 0u);
    // A reclaimed record pushed on the free list is the next one handed out.
    const u32 next_free = get32(kFreeRecords);
    // Pushes p by hand: its link takes the old head and the head becomes p. The list works last
    // in, first out, so the next call must return p and put the old head back.
    put32(p + 4, next_free);
    put32(kFreeRecords, p);
    EXPECT_EQ(make(f_06024DCE, t, 0x06010008), p);
    EXPECT_EQ(get32(kFreeRecords), next_free);
}

// The parent need not be a pool record; the routine reads the byte at +14 of whatever address it
// gets. Depth 255 plus one is 256, which wraps to 0 in the byte.
TEST_F(TaskKit, the_child_depth_is_the_parents_plus_one_in_a_byte) {
    constexpr u32 kParent = 0x06050000;
    for (u32 depth : {0u, 7u, 255u}) {
        SCOPED_TRACE(depth);
        put8(kParent + 14, depth);
        const u32 child = make(f_06024DCE, kParent, 0x06010001);
        EXPECT_EQ(get8(child + 14), (depth + 1) & 0xFF);
    }
}

// f_06024E74 takes the parent, the handler and the number wanted in r4 to r6 and returns the
// number made. Wanting five with three free gives 3, and the shortage shows in the count alone.
TEST_F(TaskKit, batches_stop_at_their_end_or_when_the_pool_runs_out) {
    struct Case {
        const char* name;
        u32 free_records, wanted;
        u32 made;
    };
    const Case cases[] = {{"none wanted", 127, 0, 0}, {"five of three", 3, 5, 3}, {"two of 127", 127, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_pool();
        // Cuts the free list after the given number of records. With 3, record 3 gets a zero link
        // and records 4 to 127 can no longer be reached.
        put32(kTaskRecords + kTaskRecordSize * c.free_records + 4, 0);
        ctx.r[4] = kTaskRecords;
        ctx.r[5] = 0x06012345;
        ctx.r[6] = c.wanted;
        mark_saved();
        run(f_06024E74);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.made);
        const std::vector<u32> chain = live_chain();
        ASSERT_EQ(chain.size(), c.made);
        for (u32 i = 0; i < c.made; i++) {
            // A batch numbers its records from 0 at +13, in chain order, so handlers that share
            // one routine can tell themselves apart.
            EXPECT_EQ(get8(chain[i] + 13), i);
            EXPECT_EQ(get32(chain[i]), 0x06012345u);
        }
    }
}

TEST_F(TaskKit, a_handler_list_makes_one_record_per_handler_up_to_its_zero) {
    constexpr u32 kList = 0x06050000;
    // A list that starts with its zero makes nothing and leaves the live chain empty.
    put_longs(kList, {0});
    ctx.r[4] = kTaskRecords;
    ctx.r[5] = kList;
    run(f_06024EB6);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(live_chain().empty());

    put_longs(kList, {0x06010010, 0x06010020, 0x06010030, 0});
    // Record 2 becomes the end of the free list, so the third handler finds no record and the
    // result is 2, not 3.
    put32(kRecord2 + 4, 0); // two free records
    ctx.r[4] = kTaskRecords;
    ctx.r[5] = kList;
    mark_saved();
    run(f_06024EB6);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(live_chain(), (std::vector<u32>{kRecord1, kRecord2}));
    EXPECT_EQ(get32(kRecord2), 0x06010020u);
    // Unlike a batch, a handler list leaves the number at +13 zero, even for its second record.
    EXPECT_EQ(get8(kRecord2 + 13), 0u);
}

// f_06024EF4 ends a record by zeroing its handler when its depth is greater than the limit in r4.
// The record stays linked, and its blocks and its place in the pool are reclaimed by a later pass
// of the runner.
TEST_F(TaskKit, ending_by_depth_marks_every_deeper_record_and_keeps_the_rest) {
    const u32 depths[] = {0, 1, 2, 0, 3};
    std::vector<u32> records;
    for (u32 d : depths) {
        records.push_back(make(f_06024DCE, kTaskRecords, 0x06010001));
        // Every record made under the root gets depth 1, so the depth the test wants is written
        // over it.
        put8(records.back() + 14, d);
    }
    // The low byte of 0x100 is 0, so depths 1, 2 and 3 end and the two records of depth 0 stay. If
    // the whole value counted, none of them would end.
    ctx.r[4] = 0x00000100; // only the low byte counts
    run(f_06024EF4);
    for (size_t i = 0; i < records.size(); i++)
        EXPECT_EQ(get32(records[i]), depths[i] == 0 ? 0x06010001u : 0u) << i;
    EXPECT_EQ(live_chain(), records);
    EXPECT_EQ(get32(kTaskRecords), 0u);
}

// Handlers for the runner: each records its record; some make records or
// end themselves.
std::vector<u32> g_ran;
// These addresses stand for handlers in the guest program. A record stores such an address, and
// TaskRunner ties each one to the C++ function that runs for it.
constexpr u32 kPlain = 0x06027000, kMaker = 0x06027010, kFrontMaker = 0x06027020, kEnder = 0x06027030;
void plain(SH2Context& ctx) {
    g_ran.push_back(ctx.r[4]);
    rts(ctx);
}
// Makes two plain tasks behind itself. The record and the return address are copied to locals
// first, because the calls below reuse r4 and pr.
void maker(SH2Context& ctx) {
    const u32 self = ctx.r[4], ret = ctx.pr;
    g_ran.push_back(self);
    // From the next pass on this record runs as a plain task. Without the change each pass would
    // add two more records.
    put32(self, kPlain); // once
    for (int k = 0; k < 2; k++) {
        // Both arguments are loaded anew on each turn, as the routine called may leave other
        // values in these registers.
        ctx.r[4] = self;
        ctx.r[5] = kPlain;
        call(ctx, f_06024DCE, 0x06027014);
    }
    // The nested call used pr for its own return address, so the runner's has to be put back
    // before the return.
    ctx.pr = ret;
    rts(ctx);
}
// Makes one plain task in front of itself. r4 still holds its own record when the call is made, so
// only r5 has to be loaded.
void front_maker(SH2Context& ctx) {
    const u32 self = ctx.r[4], ret = ctx.pr;
    g_ran.push_back(self);
    put32(self, kPlain);
    ctx.r[5] = kPlain;
    call(ctx, f_06024E24, 0x06027024);
    ctx.pr = ret;
    rts(ctx);
}
// Ends its own task by zeroing the handler. The record stays on the chain for the rest of this
// pass, and the next pass reclaims it.
void ender(SH2Context& ctx) {
    g_ran.push_back(ctx.r[4]);
    put32(ctx.r[4], 0);
    rts(ctx);
}

// Adds the four handlers to the pool and heap of TaskKit. g_ran is global and outlives a test, so
// it is cleared here.
class TaskRunner : public TaskKit {
  protected:
    void SetUp() override {
        TaskKit::SetUp();
        g_ran.clear();
        stand_in(kPlain, plain);
        stand_in(kMaker, maker);
        stand_in(kFrontMaker, front_maker);
        stand_in(kEnder, ender);
    }
    // Records for the handlers, in chain order behind the root.
    std::vector<u32> tasks(std::initializer_list<u32> handlers) {
        std::vector<u32> made;
        for (u32 h : handlers)
            made.push_back(make(f_06024DCE, kTaskRecords, h));
        return made;
    }
    // One pass of f_06024F12 over the live chain, starting from the root's link.
    void pass() {
        mark_saved();
        run(f_06024F12);
        expect_saved();
    }
};

TEST_F(TaskRunner, a_pass_runs_every_live_task_and_reclaims_the_ended_ones) {
    const std::vector<u32> t = tasks({kPlain, 0, kPlain});
    put32(t[1], 0); // ended, with two blocks
    // 8 and 40 bytes take blocks of 16 and 48, side by side at the start of the arena. b came
    // last, so it heads the record's block chain and a follows it.
    const u32 a = allocate(t[1], 8), b = allocate(t[1], 40);
    const u32 free_head = get32(kFreeRecords);
    ctx.poll_budget = kBudget;
    pass();
    EXPECT_EQ(g_ran, (std::vector<u32>{t[0], t[2]}));
    // The long at 0x060345E8 counts the tasks run in the pass. The ended record is visited but not
    // counted.
    EXPECT_EQ(get32(0x060345E8), 2u);
    EXPECT_EQ(live_chain(), (std::vector<u32>{t[0], t[2]}));
    // The reclaimed record goes to the front of the free list and links to the old head.
    EXPECT_EQ(get32(kFreeRecords), t[1]);
    EXPECT_EQ(get32(t[1] + 4), free_head);
    EXPECT_EQ(get32(t[1] + 8), b - 8); // left for the next taker to clear
    // Both blocks went back to the heap and merged with the rest, so the arena is one block again.
    EXPECT_EQ(free_blocks(), (std::vector<std::pair<u32, u32>>{{kPoolStart, kPoolSize}}));
    EXPECT_EQ(a, kPoolStart + 8);
    EXPECT_EQ(get32(kPreviousRecord), t[2]);
    EXPECT_EQ(get32(kCurrentTask), t[2]);
    // The next record handed out is the one reclaimed.
    EXPECT_EQ(make(f_06024DCE, kTaskRecords, kPlain), t[1]);
}

// The pass follows the links as it finds them. maker adds a and b behind itself, where the pass
// has still to come, so they run at once. front_maker adds f behind the record already passed, so
// f waits for the next pass. The counts are 6 and then 7 tasks.
TEST_F(TaskRunner, records_made_behind_run_in_the_pass_those_in_front_in_the_next) {
    const std::vector<u32> t = tasks({kPlain, kMaker, kFrontMaker, kPlain});
    // Reads the next three free records before the pass, in the order the handlers will take them.
    const u32 a = get32(kFreeRecords), b = get32(a + 4), f = get32(b + 4);
    pass();
    EXPECT_EQ(g_ran, (std::vector<u32>{t[0], t[1], a, b, t[2], t[3]}));
    EXPECT_EQ(live_chain(), (std::vector<u32>{t[0], t[1], a, b, f, t[2], t[3]}));
    EXPECT_EQ(get32(0x060345E8), 6u);
    g_ran.clear();
    pass();
    EXPECT_EQ(g_ran, (std::vector<u32>{t[0], t[1], a, b, f, t[2], t[3]}));
}

TEST_F(TaskRunner, a_task_that_ends_itself_runs_once_more_never) {
    const std::vector<u32> t = tasks({kEnder, kPlain});
    ctx.poll_budget = kBudget;
    pass();
    // Two records at two ticks each make 4. The record that ended itself costs the same, since its
    // handler was still set when the pass reached it.
    EXPECT_EQ(ticks(), 2 + 2); // a visit and a call for each
    EXPECT_EQ(g_ran, (std::vector<u32>{t[0], t[1]}));
    // The ended record is still linked after its last run; the second pass below takes it off.
    EXPECT_EQ(live_chain(), t);
    g_ran.clear();
    pass();
    EXPECT_EQ(g_ran, (std::vector<u32>{t[1]}));
    EXPECT_EQ(live_chain(), (std::vector<u32>{t[1]}));
    EXPECT_EQ(get32(0x060345E8), 1u);
    // An empty chain: nothing runs, the previous cursor names the root.
    put32(kTaskRecords + 4, 0);
    pass();
    EXPECT_EQ(get32(0x060345E8), 0u);
    EXPECT_EQ(get32(kPreviousRecord), kTaskRecords);
}

// The block size is the bytes asked for plus the 8-byte header, rounded up to a multiple of 16. 8
// bytes give 16, 9 give 17 and so 32, and 0x2C gives 52 and so 64.
TEST_F(TaskKit, allocation_takes_the_first_block_that_fits_and_splits_its_front) {
    struct Case {
        u32 bytes, block;
    };
    const Case cases[] = {{1, 16}, {8, 16}, {9, 32}, {24, 32}, {0x2C, 0x40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        reset_heap();
        // The new block must link to the older one and take its place at the head of the chain.
        put32(kRecord1 + 8, 0x06041000); // an older block on the chain
        EXPECT_EQ(allocate(kRecord1, c.bytes), kPoolStart + 8);
        EXPECT_EQ(ctx.r[4], kRecord1);
        EXPECT_EQ(get32(kRecord1 + 8), kPoolStart);
        EXPECT_EQ(get32(kPoolStart), 0x06041000u);
        EXPECT_EQ(get32(kPoolStart + 4), c.block);
        // The block is cut from the low end. What is left moves up by the block's size and stays
        // the single free block.
        EXPECT_EQ(free_blocks(),
                  (std::vector<std::pair<u32, u32>>{{kPoolStart + c.block, kPoolSize - c.block}}));
    }
}

// A request for 0 bytes returns 0, and so does one that no free block can hold. A failed request
// leaves the record's chain as it was.
TEST_F(TaskKit, allocation_refuses_nothing_and_what_no_block_holds) {
    // Two free blocks of 32 and 64 bytes.
    constexpr u32 kA = 0x06050000, kB = 0x06050100;
    put_longs(kFreeBlocks, {kA, 0});
    put_longs(kA, {kB, 32});
    put_longs(kB, {0, 64});
    EXPECT_EQ(allocate(kRecord1, 0), 0u);
    EXPECT_EQ(allocate(kRecord1, 0x40), 0u);       // needs 80
    // 0xFFFFFFF0 plus 8, rounded up to 16, is 0x100000000. Cut to 32 bits that would be 0, a size
    // any block could hold, so the request has to be refused.
    EXPECT_EQ(allocate(kRecord1, 0xFFFFFFF0), 0u); // its block size passes 32 bits
    EXPECT_EQ(get32(kRecord1 + 8), 0u);
    // 41 bytes need a block of 64: the second block, taken whole, after a
    // tick for each block looked at.
    ctx.poll_budget = kBudget;
    // 41 and 8 make 49, rounded up to 64. The block of 32 is passed over and the one of 64 fits
    // exactly, so no rest is left to put back.
    EXPECT_EQ(allocate(kRecord1, 41), kB + 8);
    EXPECT_EQ(ticks(), 2);
    EXPECT_EQ(free_blocks(), (std::vector<std::pair<u32, u32>>{{kA, 32}}));
    EXPECT_EQ(get32(kB + 4), 64u);
    // 24 bytes take the first one whole and leave the list empty.
    EXPECT_EQ(allocate(kRecord1, 24), kA + 8);
    EXPECT_EQ(get32(kFreeBlocks), 0u);
    // The word that linked kA to kB in the free list now links them in the record's chain, because
    // kB was taken first.
    EXPECT_EQ(get32(kA), kB);
    EXPECT_EQ(allocate(kRecord1, 1), 0u);
}

// f_0602520C keeps the free list in address order and joins blocks that touch. The three orders
// try each kind of join: with the block below, with the one above and with both. In the last order
// block 1 stands alone, 3 joins the rest of the arena, 0 joins 1 and block 2 closes the gap.
TEST_F(TaskKit, returned_blocks_merge_back_into_the_whole_arena_in_any_order) {
    const std::array<std::array<int, 4>, 3> orders = {{{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}}};
    for (const auto& order : orders) {
        reset_heap();
        // f_0602520C takes a block and no record, so the blocks stay linked from the record. The
        // chain is emptied by hand before the next order.
        put32(kRecord1 + 8, 0);
        u32 data[4];
        for (u32 k = 0; k < 4; k++)
            data[k] = allocate(kRecord1, 8 + 16 * k);
        for (int k : order) {
            // The routine wants the header's address, 8 bytes below the data.
            ctx.r[4] = data[k] - 8;
            run(f_0602520C);
        }
        EXPECT_EQ(free_blocks(), (std::vector<std::pair<u32, u32>>{{kPoolStart, kPoolSize}}));
    }
    // A block between two free blocks that it touches joins them into one.
    put_longs(kFreeBlocks, {0x06050000, 0});
    put_longs(0x06050000, {0x06050030, 0x10});
    // The block runs from 0x06050010 to 0x06050030 and touches a free block at both ends, so the
    // sizes add up: 0x10 + 0x20 + 0x40 = 0x70. Its first long is a leftover link that must not be
    // followed.
    put_longs(0x06050010, {0x12345678, 0x20});
    put_longs(0x06050030, {0, 0x40});
    ctx.r[4] = 0x06050010;
    ctx.poll_budget = kBudget;
    run(f_0602520C);
    EXPECT_EQ(ticks(), 1); // one step past the free block below
    EXPECT_EQ(free_blocks(), (std::vector<std::pair<u32, u32>>{{0x06050000, 0x70}}));
    EXPECT_EQ(ctx.r[4], 0x06050010u);
}

// The chain runs c, b, a, newest first. Releasing b from the middle makes c link to a, and the
// head stays c.
TEST_F(TaskKit, releasing_a_data_block_unlinks_it_from_the_chain) {
    const u32 a = allocate(kRecord1, 8), b = allocate(kRecord1, 8), c = allocate(kRecord1, 8);
    release(kRecord1, 0); // nothing
    EXPECT_EQ(get32(kRecord1 + 8), c - 8);
    mark_saved();
    release(kRecord1, b);
    expect_saved();
    EXPECT_EQ(get32(kRecord1 + 8), c - 8);
    EXPECT_EQ(get32(c - 8), a - 8);
    // The block of b stays apart in the free list, because the block of c still lies between it
    // and the rest of the arena.
    EXPECT_EQ(free_blocks(), (std::vector<std::pair<u32, u32>>{{b - 8, 16}, {c + 8, kPoolSize - 48}}));
    // A block not on the chain: the walk ends at the chain's end.
    release(kRecord1, b);
    EXPECT_EQ(get32(kRecord1 + 8), c - 8);
    EXPECT_EQ(get32(c - 8), a - 8);
}

// With room, a new block is taken before the old one is returned, so the data lands behind the old
// block even when it shrinks. The bytes copied are the smaller of the old block's 8 data bytes and
// the new size, rounded up to an even number because the copy works in 16-bit units: 5 bytes
// become 6.
TEST_F(TaskKit, resizing_moves_the_data_when_the_heap_has_room) {
    struct Case {
        u32 bytes, copied, block;
    };
    const Case cases[] = {{20, 8, 32}, {5, 6, 16}, {100, 8, 112}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        reset_heap();
        put32(kRecord1 + 8, 0);
        const u32 old_data = allocate(kRecord1, 8);
        for (u32 k = 0; k < 8; k++)
            put8(old_data + k, 0x11 * (k + 1));
        g_calls.clear();
        const u32 moved = resize(kRecord1, old_data, c.bytes);
        EXPECT_EQ(moved, kPoolStart + 16 + 8);
        EXPECT_EQ(get32(moved - 8 + 4), c.block);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(given(g_calls[0], 3), (Call{kit::kHalfCopy, moved, old_data, c.copied / 2, 0}));
        // The last byte copied tells whether the copy went far enough: 0x88 for 8 bytes, 0x66 for
        // 6.
        EXPECT_EQ(get8(moved + c.copied - 1), 0x11 * c.copied);
        // The new block alone is on the chain; the old one is free again.
        EXPECT_EQ(get32(kRecord1 + 8), moved - 8);
        EXPECT_EQ(get32(moved - 8), 0u);
        EXPECT_EQ(free_blocks().front(), (std::pair<u32, u32>{kPoolStart, 16}));
    }
}

// With nothing free the block can stay or shrink where it is. A new size of 10 needs 32 of its 64
// bytes, and the upper 32 become a free block. 100 bytes would need 112, so the result is 0 and
// the block stays as it was.
TEST_F(TaskKit, resizing_with_a_full_heap_shrinks_in_place_or_fails) {
    struct Case {
        const char* name;
        u32 bytes, result_offset, size_after;
        std::vector<std::pair<u32, u32>> free_after;
    };
    const u32 h = kPoolStart;
    const Case cases[] = {
        {"shrink to 32 bytes", 10, 8, 32, {{h + 32, 32}}},
        {"same block", 41, 8, 64, {}},
        {"no room", 100, 0, 64, {}},
        {"to 0 bytes: a 16-byte block", 0, 8, 16, {{h + 16, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One 64-byte block for the record and nothing free.
        put_longs(kFreeBlocks, {0, 0});
        put_longs(h, {0, 64});
        put32(kRecord1 + 8, h);
        g_calls.clear();
        const u32 result = resize(kRecord1, h + 8, c.bytes);
        // An offset of 0 in the table stands for the failure result 0, not for an address in the
        // arena.
        EXPECT_EQ(result, c.result_offset == 0 ? 0 : h + c.result_offset);
        EXPECT_EQ(get32(h + 4), c.size_after);
        EXPECT_EQ(free_blocks(), c.free_after);
        EXPECT_EQ(get32(kRecord1 + 8), h);
        EXPECT_TRUE(g_calls.empty());
    }
}

// Each constructor makes a record, allocates a block of its own fixed size for it and clears the
// data. 188 bytes and the header make 196, rounded up to a block of 208.
TEST_F(TaskKit, constructors_make_a_record_with_a_cleared_data_block) {
    struct Case {
        SH2Fn fn;
        u32 data, block;
    };
    const Case cases[] = {{f_06024FE0, 44, 64}, {f_06024FFE, 120, 128}, {f_0602501C, 120, 128},
                          {f_06025044, 48, 64}, {f_06025062, 188, 208}, {f_06025080, 232, 240},
                          {f_060250B0, 44, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        set_up_pool();
        reset_heap();
        // Fills more than the largest block's 232 data bytes, so that the clearing can be told
        // from memory that was zero before.
        for (u32 k = 0; k < 256; k++)
            put8(kPoolStart + 8 + k, 0xEE);
        ctx.r[4] = kTaskRecords;
        ctx.r[5] = 0x0602525C;
        // A marker value, to show that the constructor leaves macl as it found it.
        ctx.macl = 0x5151;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x5151u);
        EXPECT_EQ(ctx.r[0], kRecord1);
        EXPECT_EQ(get32(kRecord1), 0x0602525Cu);
        EXPECT_EQ(get32(kRecord1 + 8), kPoolStart);
        EXPECT_EQ(get32(kPoolStart + 4), c.block);
        // Clearing stops at the data size, not at the block's end. With 44 bytes in a block of 64,
        // bytes 44 to 55 keep their 0xEE.
        for (u32 k = 0; k < c.block - 8; k++)
            ASSERT_EQ(get8(kPoolStart + 8 + k), k < c.data ? 0u : 0xEEu) << k;
    }
}

// The constructor goes on with whatever record it is given. An empty pool gives it the root, so
// the block is allocated and put on the root's chain, while the root's handler stays zero.
TEST_F(TaskKit, a_constructor_without_free_records_hangs_the_block_on_the_root) {
    put32(kFreeRecords, 0);
    ctx.r[4] = kRecord1;
    ctx.r[5] = 0x0602525C;
    run(f_06024FE0);
    EXPECT_EQ(ctx.r[0], kTaskRecords);
    EXPECT_EQ(get32(kTaskRecords + 8), kPoolStart);
    EXPECT_EQ(get32(kPoolStart + 4), 64u);
    EXPECT_EQ(get32(kTaskRecords), 0u);

    // With the heap used up, the record is made with an empty block chain.
    set_up_pool();
    // With no free block the allocation fails, but the record is still returned. A caller has to
    // look at the chain at +8 to learn that there is no data.
    put32(kFreeBlocks, 0);
    ctx.r[4] = kTaskRecords;
    run(f_06024FE0);
    EXPECT_EQ(ctx.r[0], kRecord1);
    EXPECT_EQ(get32(kRecord1 + 8), 0u);
}

// f_060250B0 links its record behind kPreviousRecord, here the root, and so in front of t.
// f_06024FE0 links behind kCurrentTask, which is t.
TEST_F(TaskKit, the_in_front_constructor_uses_the_previous_cursor) {
    const u32 t = make(f_06024DCE, kTaskRecords, 0x06010001);
    put32(kCurrentTask, t);
    put32(kPreviousRecord, kTaskRecords);
    ctx.r[4] = t;
    ctx.r[5] = 0x06010002;
    run(f_060250B0);
    const u32 front = ctx.r[0];
    ctx.r[4] = t;
    ctx.r[5] = 0x06010003;
    run(f_06024FE0);
    EXPECT_EQ(live_chain(), (std::vector<u32>{front, t, ctx.r[0]}));
    run(f_060250AC);
}

} // namespace
} // namespace kit_test
