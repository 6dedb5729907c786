#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

// Every store above the work RAM views: the cache areas and the control register.
inline std::vector<std::pair<u32, u32>> g_stores;

class CacheControl : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        g_stores.clear();
        sh2_set_watch(0x40000000, 0xA0000000);
        g_sh2_watch_report = [](u32 a, u32 v, int, const void*) { g_stores.push_back({a, v}); };
    }
    void run(SH2Fn fn) {
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
    }
    static std::vector<u32> stores_at(u32 lo, u32 hi) {
        std::vector<u32> out;
        for (auto [a, v] : g_stores)
            if (a >= lo && a < hi) out.push_back(a);
        return out;
    }
    static std::vector<u32> control_writes() {
        std::vector<u32> out;
        for (auto [a, v] : g_stores)
            if (a == cache::kControl) out.push_back(v);
        return out;
    }
};

TEST_F(CacheControl, the_range_purge_stores_at_every_line_from_the_first_byte_to_the_last) {
    struct Case {
        u32 start, count;
        std::vector<u32> lines;
    };
    const Case cases[] = {
        {0x06040008, 16, {0x46040000, 0x46040010}}, // half into a line: two lines
        {0x26040008, 16, {0x46040000, 0x46040010}}, // the cache-through twin
        {0x06040000, 32, {0x46040000, 0x46040010}},
        {0x06040000, 33, {0x46040000, 0x46040010, 0x46040020}},
        {0x06040004, 0, {0x46040000}}, // an empty block: the first line
        {0x06040004, 1, {0x46040000}},
        {0x0604000F, 2, {0x46040000, 0x46040010}},
        {0x25C00000, 48, {0x45C00000, 0x45C00010, 0x45C00020}},
    };
    for (const Case& c : cases) {
        g_stores.clear();
        ctx.r[4] = c.start;
        ctx.r[5] = c.count;
        run(f_06064C82);
        EXPECT_EQ(stores_at(0x40000000, 0x60000000), c.lines) << std::hex << c.start << " " << c.count;
        for (auto [a, v] : g_stores)
            EXPECT_EQ(v, 0u);
    }
}

TEST_F(CacheControl, the_range_purge_polls_at_each_further_line) {
    set({.load_timing = 0});
    ctx.r[4] = 0x06040000;
    ctx.r[5] = 64;
    run(f_06064C82);
    EXPECT_EQ(ticks(), 3); // four lines, three back edges
}

TEST_F(CacheControl, initialisation_clears_every_way_and_switches_the_cache_on_in_the_given_mode) {
    struct Case {
        u32 mode, before;
        std::vector<u32> control;
    };
    const Case cases[] = {
        {8, 0x17, {0x16, 0x16, 0x56, 0x96, 0xD6, 0xDE, 0xDC, 0xD8, 0xD9}},
        {0, 0x49, {0x48, 0x08, 0x48, 0x88, 0xC8, 0xC0, 0xC0, 0xC0, 0xC1}},
        {0x108, 0x00, {0x00, 0x00, 0x40, 0x80, 0xC0, 0xC8, 0xC8, 0xC8, 0xC9}}, // only the low byte reaches it
    };
    for (const Case& c : cases) {
        g_sh2_watch_report = nullptr;
        st8(cache::kControl, c.before);
        g_sh2_watch_report = [](u32 a, u32 v, int, const void*) { g_stores.push_back({a, v}); };
        g_stores.clear();
        ctx.r[4] = c.mode;
        run(f_06064BFC);
        EXPECT_EQ(control_writes(), c.control) << c.mode;
        const std::vector<u32> array = stores_at(0x60000000, 0x80000000);
        ASSERT_EQ(array.size(), 256u);
        for (u32 i = 0; i < 256; i++)
            EXPECT_EQ(array[i], 0x60000000 + 16 * (i % 64));
        // Each way's 64 stores come after its selection and before the next.
        std::vector<u32> order;
        for (auto [a, v] : g_stores)
            if (a == cache::kControl || a >= 0x60000000) order.push_back(a);
        ASSERT_EQ(order.size(), 265u);
        for (size_t i : {0, 1, 66, 131, 196, 261, 262, 263, 264})
            EXPECT_EQ(order[i], cache::kControl) << i;
    }
}

TEST_F(CacheControl, purge_all_sets_the_purge_bit_through_its_stack_frame) {
    st8(cache::kControl, 0xC9);
    g_stores.clear();
    sh2_set_watch(0x06001000, 0xFA000000); // the stack as well
    run(f_06064C5A);
    std::vector<std::pair<u32, u32>> expected = {
        {cache::kControl, 0xC8}, {mnk_test::kStack - 4, 0xD8}, {cache::kControl, 0xD8}};
    ASSERT_GE(g_stores.size(), 4u);
    EXPECT_EQ(std::vector(g_stores.begin(), g_stores.begin() + 3), expected);
    EXPECT_EQ(g_stores[3].first, cache::kControl);
    EXPECT_EQ(g_stores[3].second & 0x01, 1u);
    EXPECT_EQ(g_stores.size(), 4u);
}

// In combat the purge charges its entry block, each of the delay's eight
// decrements and tests and its return, the blocks' words read from the image.
TEST_F(CacheControl, purge_all_charges_every_block_in_combat) {
    for (u32 a = 0x06064C5A; a <= 0x06064C80; a += 2)
        put16(a, 0x0009); // NOP: one unit each
    set({.combat = 1});
    run(f_06064C5A);
    EXPECT_EQ(ticks() * 15 + i32(ostrel_timing::pending_issue_units), 16 + 8 * 3 + 2);
}

// A pending level-0 DMA end while the game loads, taken between the
// instructions of the range purge; the number of times the handler ran per case.
TEST_F(CacheControl, in_a_load_screen_a_pending_dma_end_is_taken_during_the_range_purge) {
    constexpr u32 kHandler = 0x06000B00;
    static int taken = 0;
    ctx.vbr = 0x06000000;
    put32(0x06000000 + 4 * 0x4B, kHandler);
    stand_in(kHandler, [](SH2Context& x) {
        taken++;
        rte(x);
    });
    const u32 mask = scu_mask();
    struct Case {
        mnk_test::Flags flags;
        i32 cpu;
        int taken;
    };
    const Case cases[] = {
        {{.load_timing = 1, .mode = 0x0601}, 0, 1},
        {{.combat = 1, .load_timing = 1, .mode = 0x0602}, 0, 0},
        {{.combat = 1, .load_timing = 0, .mode = 0x0601}, 0, 0},
        {{.combat = 1, .load_timing = 1, .mode = 0x0601}, 1, 0},
    };
    for (const Case& c : cases) {
        taken = 0;
        scu_write(0xA4, 0, 4);
        scu_set_mask(0xFFFFF7FF);
        scu_raise(11);
        set(c.flags);
        ctx.cpu = c.cpu;
        ctx.i = 3;
        ctx.r[4] = 0x06040000;
        ctx.r[5] = 32;
        run(f_06064C82);
        ctx.cpu = 0;
        EXPECT_EQ(taken, c.taken) << c.flags.mode << " " << int(c.flags.load_timing) << " " << c.cpu;
    }
    scu_write(0xA4, 0, 4);
    scu_set_mask(mask);
}

} // namespace
} // namespace syslib_test
