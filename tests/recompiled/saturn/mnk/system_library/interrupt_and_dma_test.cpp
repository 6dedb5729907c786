#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kSetInterruptService = 0x06000A00;
constexpr u32 kMaskService = 0x06000A40;

class InterruptTable : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        // The BIOS services are reached through pointers in memory, so aiming these at the
        // recorders catches the calls.
        put32(kBiosSetInterrupt, kSetInterruptService);
        put32(kBiosChangeMask, kMaskService);
        record<kSetInterruptService>();
        record<kMaskService>();
    }
};

TEST_F(InterruptTable, registration_stores_the_routine_before_handing_the_stub_to_the_bios) {
    struct Case {
        u32 vector, routine;
    };
    for (const Case c :
         {Case{0x47, 0x0606174A}, Case{0x4B, 0}, Case{0x00, 0x06012345}, Case{0x7F, 0x06054321}}) {
        g_calls.clear();
        // Each vector gets its own stub address, so a wrong index shows: vector 0x47 has
        // 0x060574B8 + 6 * 0x47 = 0x06057662.
        put32(kRelayStubTable + 4 * c.vector, 0x060574B8 + 6 * c.vector);
        // Reads the handler table during the call, which proves the order of the two writes. The
        // logged pr is the test's own return address, so the service returns straight to the
        // caller of the registration.
        stand_in(kSetInterruptService, [](SH2Context& x) {
            // The routine is already in the table when the BIOS is told.
            g_calls.push_back(
                {kSetInterruptService, x.r[4], x.r[5], get32(kInterruptHandlerTable + 4 * x.r[4]), x.pr});
            rts(x);
        });
        ctx.r[4] = c.vector;
        ctx.r[5] = c.routine;
        ctx.pr = mnk_test::kReturn;
        f_06062408(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(get32(kInterruptHandlerTable + 4 * c.vector), c.routine);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0], (Call{kSetInterruptService, c.vector, 0x060574B8 + 6 * c.vector, c.routine,
                                    mnk_test::kReturn}));
        ctx.r[4] = c.vector;
        f_06062428(ctx);
        EXPECT_EQ(ctx.r[0], c.routine) << std::hex << c.vector;
    }
}

TEST_F(InterruptTable, registering_again_replaces_the_routine_and_leaves_other_vectors) {
    put32(kInterruptHandlerTable + 4 * 0x40, 0x06005430);
    for (u32 routine : {0x06001111u, 0x06002222u}) {
        ctx.r[4] = 0x41;
        ctx.r[5] = routine;
        f_06062408(ctx);
    }
    ctx.r[4] = 0x41;
    f_06062428(ctx);
    EXPECT_EQ(ctx.r[0], 0x06002222u);
    ctx.r[4] = 0x40;
    f_06062428(ctx);
    EXPECT_EQ(ctx.r[0], 0x06005430u);
}

constexpr u32 kCopyDestination = 0x06040000;

class DmaCopy : public InterruptTable {
  protected:
    void SetUp() override {
        InterruptTable::SetUp();
        // The record is copied during the call, while r4 points to it. The lambda has no captures,
        // which is why record_ and busy_ are static.
        stand_in(callee::kDmaLevelSetUp, [](SH2Context& x) {
            // The parameter record as the level set-up reads it.
            for (u32 i = 0; i < 10; i++)
                record_[i] = get32(x.r[4] + 4 * i);
            recorder<callee::kDmaLevelSetUp>(x);
        });
        record<callee::kDmaLevelStart>();
        stand_in(callee::kDmaLevelBusy, [](SH2Context& x) {
            // The busy answer goes through the pointer in r4, not back in r0.
            put32(x.r[4], busy_);
            recorder<callee::kDmaLevelBusy>(x);
        });
        record<callee::kCachePurge>();
        // A level other than 0 or 15 shows whether start and state put back the interrupt level
        // they found.
        ctx.i = 3;
        mark_saved();
    }
    void start(u32 destination, u32 source, u32 count) {
        ctx.r[4] = destination;
        ctx.r[5] = source;
        ctx.r[6] = count;
        f_0606220E(ctx);
        EXPECT_EQ(ctx.i, 3u);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
    }
    u32 state() {
        f_0606232E(ctx);
        EXPECT_EQ(ctx.i, 3u);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
        return ctx.r[0];
    }
    static inline u32 record_[10];
    static inline u32 busy_ = 0;
};

TEST_F(DmaCopy, low_work_ram_on_either_side_is_copied_by_the_cpu) {
    struct Case {
        u32 destination, source;
        bool cpu;
    };
    // Low work RAM is 0x00200000 to 0x002FFFFF, with its cache-through mirror at 0x20200000. The
    // cases sit on both edges of each range. The start address decides, not the end: 0x001FFFFF
    // with 16 bytes still goes by DMA.
    const Case cases[] = {
        {0x00200000, 0x06050000, true},  {0x002FFFFF, 0x06050000, true},  {0x20200000, 0x06050000, true},
        {0x202FFFFF, 0x06050000, true},  {0x06050000, 0x00200000, true},  {0x06050000, 0x202FFFFF, true},
        {0x001FFFFF, 0x06050000, false}, {0x00300000, 0x06050000, false}, {0x201FFFFF, 0x06050000, false},
        {0x20300000, 0x06050000, false}, {0x06050000, 0x00300000, false}, {0x06050000, 0x201FFFFF, false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        record<0x06056D2C>();
        // Marks that show the CPU path leaves the DMA's destination and count alone.
        put32(dma_copy::kDestination, 0x11111111);
        put32(dma_copy::kCount, 0x22222222);
        start(c.destination, c.source, 16);
        EXPECT_EQ(get8(dma_copy::kPath), c.cpu ? 0u : 1u) << std::hex << c.destination << " " << c.source;
        EXPECT_EQ(get8(dma_copy::kRequested), 1u);
        if (c.cpu) {
            EXPECT_EQ(called(), std::vector<u32>{0x06056D2C});
            EXPECT_EQ(get32(dma_copy::kDestination), 0x11111111u);
            EXPECT_EQ(get32(dma_copy::kCount), 0x22222222u);
        } else {
            EXPECT_EQ(called(), (std::vector<u32>{callee::kDmaLevelSetUp, callee::kDmaLevelStart}));
            EXPECT_EQ(get32(dma_copy::kDestination), c.destination);
            EXPECT_EQ(get32(dma_copy::kCount), 16u);
            EXPECT_EQ(g_calls[0].r5, 0u);
            EXPECT_EQ(g_calls[1].r4, 0u);
        }
    }
}

TEST_F(DmaCopy, the_cpu_path_copies_overlapping_blocks_as_through_a_buffer) {
    for (u32 i = 0; i < 8; i++)
        put_bytes(0x00200100 + i, {u8(i + 1)});
    // Source and destination overlap by four bytes. A plain ascending byte copy would read bytes
    // it had already overwritten and give 1 2 1 2 1 2 1 2. The copy routine at 0x06056D2C has no
    // recorder here, so the bytes really move.
    start(0x00200102, 0x00200100, 6);
    for (u32 i = 0; i < 8; i++)
        EXPECT_EQ(get8(0x00200100 + i), (std::vector<u32>{1, 2, 1, 2, 3, 4, 5, 6}[i]));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DmaCopy, the_parameter_record_programs_level_0_with_the_write_step_of_the_destination) {
    struct Case {
        u32 destination, write_add;
    };
    // The step is 1 from 0x05A00000 up to below 0x05FE0000 and 2 in the cases outside, with both
    // edges tested; bit 29 of the address makes no difference.
    const Case cases[] = {
        {0x25A00000, 1}, {0x25C00000, 1}, {0x25E00000, 1}, {0x05A00000, 1}, {0x05E00000, 1},
        {0x25FDFFFC, 1}, {0x25FE0000, 2}, {0x06000000, 2}, {0x2599FFFC, 2}, {0x0599FFFC, 2},
    };
    for (const Case& c : cases) {
        start(c.destination, 0x06070000, 0x200);
        // The record starts with the source, although the routine takes the destination first.
        const u32 expected[10] = {0x06070000, c.destination, 0x200, 0x100, c.write_add, 0, 0, 0, 7, 3};
        for (u32 i = 0; i < 10; i++)
            EXPECT_EQ(record_[i], expected[i]) << std::hex << c.destination << " +" << 4 * i;
    }
}

TEST_F(DmaCopy, the_state_asks_the_level_only_after_a_dma_request_and_purges_each_time_it_has_ended) {
    EXPECT_EQ(state(), 0u); // nothing since the reset
    EXPECT_TRUE(g_calls.empty());

    start(kCopyDestination, 0x06070000, 0x40);
    g_calls.clear();
    busy_ = 1;
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(called(), std::vector<u32>{callee::kDmaLevelBusy});
    EXPECT_EQ(g_calls[0].r5, 0u);
    busy_ = 0;
    // Seeing the end does not clear the request, so a second query asks the level and purges the
    // destination block again.
    for (int i = 0; i < 2; i++) {
        g_calls.clear();
        EXPECT_EQ(state(), 0u);
        EXPECT_EQ(called(), (std::vector<u32>{callee::kDmaLevelBusy, callee::kCachePurge}));
        EXPECT_EQ(g_calls[1].r4, kCopyDestination);
        EXPECT_EQ(g_calls[1].r5, 0x40u);
    }

    record<0x06056D2C>();
    // A CPU copy also sets the request flag, but its path flag is 0, so the state is 0 without any
    // call.
    start(0x00200000, 0x06070000, 4);
    g_calls.clear();
    EXPECT_EQ(state(), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DmaCopy, the_reset_clears_only_the_request_flag_and_unmasks_the_level_0_end) {
    start(kCopyDestination, 0x06070000, 0x40);
    g_calls.clear();
    f_060621CC(ctx);
    EXPECT_EQ(ctx.i, 3u);
    EXPECT_EQ(ctx.r[15], mnk_test::kStack);
    EXPECT_EQ(called(), std::vector<u32>{kMaskService});
    // The mask has every bit set but bit 11, the level-0 end raised as 11 in the last test;
    // nothing is set through r5.
    EXPECT_EQ(g_calls[0].r4, 0xFFFFF7FFu);
    EXPECT_EQ(g_calls[0].r5, 0u);
    EXPECT_EQ(get8(dma_copy::kRequested), 0u);
    EXPECT_EQ(get8(dma_copy::kPath), 1u);
    EXPECT_EQ(get32(dma_copy::kDestination), kCopyDestination);
    EXPECT_EQ(get32(dma_copy::kCount), 0x40u);
    g_calls.clear();
    // The path flag is still 1 here, so it is the cleared request flag that keeps the level from
    // being asked.
    EXPECT_EQ(state(), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DmaCopy, the_level_is_15_while_the_callees_run) {
    stand_in(callee::kDmaLevelStart, [](SH2Context& x) {
        EXPECT_EQ(x.i, 15u);
        rts(x);
    });
    start(kCopyDestination, 0x06070000, 0x40);
}

TEST_F(DmaCopy, in_a_load_screen_a_pending_dma_end_is_taken_at_the_state_routines_entry) {
    constexpr u32 kHandler = 0x06000B00;
    ctx.vbr = 0x06000000;
    // Vector 0x4B is 0x40 plus SCU interrupt 11.
    put32(0x06000000 + 4 * 0x4B, kHandler);
    stand_in(kHandler, [](SH2Context& x) {
        g_calls.push_back({kHandler, x.i, 0, 0, 0});
        rte(x);
    });
    const u32 mask = scu_mask();
    scu_set_mask(0xFFFFF7FF); // only the level-0 end, whatever else is pending
    // Raised once for the three cases, so it must stay pending through the first two. The third,
    // with mode 0x0601 and a level low enough to let it in, takes it; the handler's rte then
    // brings the level back.
    scu_raise(11);
    struct Case {
        u16 mode;
        u32 level;
        size_t taken;
    };
    for (const Case c : {Case{0x0602, 3, 0}, Case{0x0601, 7, 0}, Case{0x0601, 3, 1}}) {
        g_calls.clear();
        set({.combat = 1, .load_timing = 1, .mode = c.mode});
        ctx.i = c.level;
        f_0606232E(ctx);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(g_calls.size(), c.taken) << std::hex << c.mode << " " << c.level;
        EXPECT_EQ(ctx.i, c.level);
    }
    scu_set_mask(mask);
}

} // namespace
} // namespace syslib_test
