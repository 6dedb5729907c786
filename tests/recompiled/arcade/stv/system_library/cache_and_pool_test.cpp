// The cache control's CCR results and its address-array and purge writes,
// and the memory pool's placement, exact fits and failures.
#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

// Each test loads the SH-2 registers, runs a library routine and then checks registers, emulated
// memory and recorded stores. The cache tests judge a routine by the writes that watch collects.
// The pool tests read the free list back from memory, where a block begins with the address of the
// next free block and its size in units of 8 bytes.
constexpr u32 kCcr = 0xFFFFFE92;

class Cache : public LibraryTest {
  protected:
    // Runs the purge and returns the addresses it stored to in the 0x40000000 area. Each call to
    // watch starts a fresh list, so a test can call this repeatedly. r0 must come back unchanged.
    std::vector<u32> purge(u32 start, u32 count) {
        watch(0x40000000, 0x20000000);
        ctx.r[0] = 0x5A5A;
        ctx.r[4] = start;
        ctx.r[5] = count;
        run_saved(f_0605F860);
        EXPECT_EQ(ctx.r[0], 0x5A5Au);
        std::vector<u32> out;
        for (const Store& s : g_stores)
            out.push_back(s.address);
        return out;
    }
};

TEST_F(Cache, a_purge_writes_one_long_per_line_of_the_range) {
    using V = std::vector<u32>;
    EXPECT_EQ(purge(0x06001000, 0x20), (V{0x46001000, 0x46001010}));
    // 0x10 bytes from 0x06001008 run to 0x06001017 and so touch two 16-byte lines, though the
    // count alone would fit in one.
    EXPECT_EQ(purge(0x06001008, 0x10), (V{0x46001000, 0x46001010}));
    // A count of 0 still purges the line that holds the start.
    EXPECT_EQ(purge(0x06001000, 0), (V{0x46001000}));
    // The upper address bits and the offset within the line are dropped, so the cache-through
    // address 0x26001004 purges the line at 0x46001000.
    EXPECT_EQ(purge(0x26001004, 1), (V{0x46001000}));
    EXPECT_EQ(purge(0x25C00000, 0x40), (V{0x45C00000, 0x45C00010, 0x45C00020, 0x45C00030}));
    EXPECT_EQ(purge(0x06001000, 0x31).size(), 4u);
}

TEST_F(Cache, the_invalidation_clears_every_way_and_switches_the_cache_on) {
    struct Case {
        SH2Fn fn;
        u32 r4, ccr, after;
    };
    // Both routines leave 0xC0 in the way bits, the last of the four ways. f_0605F81A keeps the
    // low bits, 0x0F giving 0xCF. f_0605F7BC does not: 0x0F with argument 0 ends as 0xC1, argument
    // 0x08 comes through in 0xC9, and bits 1 and 2 of 0x37 are left out.
    const Case cases[] = {{f_0605F81A, 0, 0x09, 0xC9},
                          {f_0605F81A, 0, 0x0F, 0xCF},
                          {f_0605F7BC, 0, 0x0F, 0xC1},
                          {f_0605F7BC, 0x08, 0x00, 0xC9},
                          {f_0605F7BC, 0x37, 0x30, 0xF1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ccr);
        st8(kCcr, c.ccr);
        watch(0x60000000, 0x400);
        ctx.r[4] = c.r4;
        run_saved(c.fn);
        EXPECT_EQ(ld8(kCcr), c.after);
        EXPECT_EQ(ctx.r[4], c.r4);
        ASSERT_EQ(g_stores.size(), 256u);
        // The way is chosen by the top bits of CCR and not by the address, so the same 64
        // addresses come round four times: store 64 is at 0x60000000 again.
        for (u32 k = 0; k < 256; k++)
            EXPECT_EQ(g_stores[k], (Store{0x60000000 + 16 * (k % 64), 0, 4})) << k;
    }
}

class Pool : public LibraryTest {
  protected:
    void set_up(u32 start, u32 length) {
        ctx.r[0] = 0x77;
        ctx.r[4] = start;
        ctx.r[5] = length;
        run_saved(f_0605EE08);
        EXPECT_EQ(ctx.r[0], 0x77u);
    }
    u32 allocate(u32 bytes) {
        ctx.r[4] = bytes;
        run_saved(f_0605F890);
        return ctx.r[0];
    }
    u32 cleared(u32 count, u32 size) {
        ctx.r[4] = count;
        ctx.r[5] = size;
        run_saved(f_0605EDC8);
        return ctx.r[0];
    }
};

TEST_F(Pool, the_game_takes_twelve_tables_from_the_end_of_its_pool) {
    // With 0xEE everywhere, the zeros found in the tables later can only come from the allocation.
    for (u32 a = 0x00240000; a < 0x0024D000; a++)
        put8(a, 0xEE); // the pool's old contents
    set_up(0x00240000, 0xD000);
    EXPECT_EQ(get32(kMemoryPool), 0x00240000u);
    EXPECT_EQ(get32(0x00240000), 0x00240000u);
    EXPECT_EQ(get32(0x00240004), 0x1A00u);
    // Each table takes 0x1000 / 8 + 1 = 0x201 units, or 0x1008 bytes, cut from the end of the free
    // block. The first header thus lies at 0x0024D000 - 0x1008 = 0x0024BFF8 and its data 8 bytes
    // later.
    const u32 expected[12] = {0x0024C000, 0x0024AFF8, 0x00249FF0, 0x00248FE8, 0x00247FE0, 0x00246FD8,
                              0x00245FD0, 0x00244FC8, 0x00243FC0, 0x00242FB8, 0x00241FB0, 0x00240FA8};
    for (u32 k = 0; k < 12; k++) {
        const u32 block = cleared(0x400, 4);
        EXPECT_EQ(block, expected[k]) << k;
        EXPECT_EQ(get32(block - 8), 0u);
        EXPECT_EQ(get32(block - 4), 0x201u);
        for (u32 b = 0; b < 4096; b++)
            ASSERT_EQ(get8(block + b), 0u) << k;
    }
    EXPECT_EQ(get32(0x00240000), 0x00240000u);
    // Twelve tables use 0x180C of the 0x1A00 units. The 0x1F4 left are fewer than the 0x201 that a
    // thirteenth needs, so that request returns 0 and must leave the free block as it is, down to
    // its last byte.
    EXPECT_EQ(get32(0x00240004), 0x1F4u);
    EXPECT_EQ(get32(kMemoryPool), 0x00240000u);
    put8(0x00240FA8 - 9, 0xAB);
    EXPECT_EQ(cleared(0x400, 4), 0u);
    EXPECT_EQ(get32(0x00240004), 0x1F4u);
    EXPECT_EQ(get8(0x00240FA8 - 9), 0xABu);
}

TEST_F(Pool, requests_take_whole_units_with_a_header) {
    struct Case {
        u32 bytes, units;
    };
    // The units are the bytes rounded up to eights, plus one for the header: 9 bytes give 2 + 1.
    // For 0xFFFFFFF9 the 7 added in rounding wraps the sum to 0, which leaves the header alone.
    const Case cases[] = {{0, 1}, {1, 2}, {8, 2}, {9, 3}, {16, 3}, {0xFFFFFFF9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        set_up(0x06040000, 0x1004); // 512 units: the last 4 bytes are cut
        EXPECT_EQ(get32(0x06040004), 512u);
        EXPECT_EQ(allocate(c.bytes), 0x06040000 + 8 * (512 - c.units) + 8);
        EXPECT_EQ(get32(0x06040004), 512 - c.units);
    }
}

TEST_F(Pool, an_exact_fit_takes_a_block_out_of_the_list) {
    // The lone block: the pool becomes empty for good.
    set_up(0x06040000, 0x100);
    // 0xF8 bytes are 31 units, which with the header make up all 32 of the pool.
    EXPECT_EQ(allocate(0xF8), 0x06040008u);
    EXPECT_EQ(get32(kMemoryPool), 0u);
    EXPECT_EQ(get32(0x06040000), 0u);
    EXPECT_EQ(allocate(0), 0u);
    EXPECT_EQ(cleared(0, 0), 0u);

    // Three free blocks A -> B -> C -> A, the search from A's successor.
    constexpr u32 a = 0x06050000, b = 0x06051000, c = 0x06052000;
    // The sizes are 2, 3 and 10 units. The first request, 16 bytes, needs 3: A would be too small,
    // and B fits to the unit.
    put32(a, b), put32(a + 4, 2);
    put32(b, c), put32(b + 4, 3);
    put32(c, a), put32(c + 4, 10);
    put32(kMemoryPool, a);
    EXPECT_EQ(allocate(16), b + 8); // B fits exactly: A now leads to C
    EXPECT_EQ(get32(a), c);
    EXPECT_EQ(get32(b), 0u);
    EXPECT_EQ(get32(kMemoryPool), a);
    EXPECT_EQ(allocate(24), c + 8 * 6 + 8); // C too is the search's first from A
    EXPECT_EQ(get32(c + 4), 6u);
    EXPECT_EQ(get32(kMemoryPool), a);
    // The ring now holds only A with 2 units and C with 6. The search ends after going round it
    // and leaves the pointer and the links alone.
    EXPECT_EQ(allocate(100), 0u); // 14 units: nothing holds them
    EXPECT_EQ(get32(kMemoryPool), a);
    EXPECT_EQ(get32(a), c);
}

TEST_F(Pool, a_cleared_allocation_clears_only_the_bytes_asked_for) {
    set_up(0x06040000, 0x100);
    for (u32 k = 0; k < 0x100; k++)
        put8(0x06040000 + k, 0xEE);
    // The fill wiped the header, so it is built again: one block of 0x20 units that leads to
    // itself.
    put32(0x06040000, 0x06040000);
    put32(0x06040004, 0x20);
    // 9 bytes round up to 16, so the last 7 bytes of the block keep their old 0xEE.
    const u32 block = cleared(3, 3);
    EXPECT_EQ(block, 0x06040000 + 8 * (0x20 - 3) + 8);
    for (u32 k = 0; k < 9; k++)
        EXPECT_EQ(get8(block + k), 0u);
    for (u32 k = 9; k < 16; k++)
        EXPECT_EQ(get8(block + k), 0xEEu);
    // A product of 0 takes the header alone and clears nothing.
    const u32 empty = cleared(0, 5);
    EXPECT_EQ(empty, block - 8);
    EXPECT_EQ(get32(empty), 0u); // the header of the block above, as it was
    EXPECT_EQ(get32(empty + 4), 3u);
}

} // namespace
} // namespace syslib_test

namespace syslib_test {
namespace {

// Outside combat each call and each taken branch back charges one tick; in
// combat the branch points charge nothing on the master, only the estimate of
// the words is charged.
TEST_F(Cache, calls_and_loop_passes_charge_a_tick_each_outside_combat) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5, r6;
        i32 ticks;
    };
    // A loop of n passes branches back n - 1 times: four purged lines give 3 ticks and three words
    // give 2. The invalidation has 63 for each of its four ways and 3 more between the ways, 255
    // in all.
    const Case cases[] = {
        {"invalidation: 3 ways, 63 entries each after the first", f_0605F81A, 0, 0, 0, 3 + 4 * 63},
        {"purge of four lines", f_0605F860, 0x06001000, 0x40, 0, 3},
        {"three words copied", f_0605EF72, 0x06071000, 0x06070000, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Flags& f : {Flags{0, 0}, Flags{1, 0}}) {
            ctx.poll_budget = kBudget;
            ctx.r[4] = c.r4;
            ctx.r[5] = c.r5;
            ctx.r[6] = c.r6;
            set(f);
            run(c.fn);
            const u32 charged = units(), estimate = estimated();
            set({});
            if (f.combat)
                EXPECT_TRUE(only_estimate(charged, estimate));
            else
                EXPECT_EQ(ticks(), c.ticks);
        }
    }
}

} // namespace
} // namespace syslib_test
