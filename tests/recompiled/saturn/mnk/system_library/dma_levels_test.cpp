#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kSetRelayService = 0x06000A00; // SYS_SETUINT
constexpr u32 kGetVectorService = 0x06000A10;
constexpr u32 kSetVectorService = 0x06000A20;
constexpr u32 kVectorWord = 0x06100000; // what SYS_GETSINT answers, plus the vector

// The SCU as a register file whose writes are logged; writing the start value
// to a level's enable register ends an ordinary transfer at once, raising the
// level's end status.
inline std::vector<std::pair<u32, u32>> g_scu_writes;
u32 fake_scu_read(u32, int) {
    return 0;
}
void fake_scu_write(u32 offset, u32 value, int) {
    g_scu_writes.push_back({offset, value});
    // Enable registers sit 0x20 apart, so offset >> 5 is the level: 0x10 gives 0 and status bit
    // 11, 0x30 gives 1 and bit 10, 0x50 gives 2 and bit 9. These pair with vectors 0x4B, 0x4A and
    // 0x49 in the tests below.
    if (value == 0x101 && (offset == 0x10 || offset == 0x30 || offset == 0x50))
        scu_raise(11 - int(offset >> 5));
}

// The SCU handlers and mask are global and outlive a test, so whatever SetUp replaces TearDown has
// to put back. The write log is global too and must start empty.
class DmaLevels : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        mmio_attach(MmioDevice::Scu, fake_scu_read, fake_scu_write);
        g_scu_writes.clear();
        // Read before it is overwritten, because TearDown restores it. The all-ones mask then
        // holds back an end raised by the fake, so it cannot run inside a start.
        mask_ = scu_mask();
        scu_set_mask(0xFFFFFFFF);
        put32(kBiosSetInterrupt, kSetRelayService);
        put32(kBiosGetVector, kGetVectorService);
        put32(kBiosSetVector, kSetVectorService);
        record<kSetRelayService>();
        record<kSetVectorService>();
        // Logs the call, then answers with a word that carries the vector number: vector 0x4B
        // gives 0x0610004B, so a saved word shows which vector was asked for.
        stand_in(kGetVectorService, [](SH2Context& x) {
            recorder<kGetVectorService>(x);
            x.r[0] = kVectorWord + x.r[4];
        });
        // A level that is neither 0 nor 15 exposes a routine that changes the interrupt level and
        // does not put the caller's back.
        ctx.i = 3;
        mark_saved();
    }
    void TearDown() override {
        scu_write(0xA4, 0, 4); // no end left pending for the next test
        scu_set_mask(mask_);
        mmio_attach(MmioDevice::Scu, scu_read, scu_write);
        SysLibTest::TearDown();
    }
    // Calls the start routine with the level in r4 and the return address in pr, then checks that
    // it came back there with interrupt level and stack pointer unchanged.
    void start(u32 level) {
        ctx.r[4] = level;
        ctx.pr = mnk_test::kReturn;
        f_060649B0(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.i, 3u);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
    }
    u32 busy(u32 level) {
        // The filler exposes a store narrower than a longword, since part of 0xDEADBEEF would
        // survive it.
        put32(0x06040000, 0xDEADBEEF);
        ctx.r[4] = 0x06040000;
        ctx.r[5] = level;
        f_06064A5C(ctx);
        EXPECT_EQ(ctx.i, 3u);
        return get32(0x06040000);
    }
    // The services the start and the end reach, as (service, r4, r5); the
    // vector read takes r4 alone, so its r5 is whatever the caller left.
    std::vector<Call> services() const {
        std::vector<Call> out;
        for (Call c : g_calls)
            out.push_back({c.address, c.r4, c.address == kGetVectorService ? 0 : c.r5, 0, 0});
        return out;
    }

  private:
    u32 mask_ = 0;
};

// The record's longwords are read address, write address, count, two add values, mode, two update
// flags, factor and select. Select bit 0 admits the read address and bit 1 the write address, so
// 0xFC writes neither. Each level's registers start 0x20 above the last: level 2 has its count at
// 0x48.
TEST_F(DmaLevels, programming_writes_the_selected_registers_from_the_record_in_order) {
    struct Case {
        u32 level, select, read_add, write_add, mode, read_update, write_update, factor;
        std::vector<std::pair<u32, u32>> writes;
    };
    // In the first case the adds combine as 0x100 | 2 = 0x102, and the last register as 1 << 16 |
    // 1 << 8 | 7 = 0x00010107. In the stray-bit case 3 << 16 | 0x101 << 8 | 0x10 | 0xF gives
    // 0x0003011F.
    const Case cases[] = {
        {0,
         3,
         0x100,
         2,
         0,
         1,
         1,
         7,
         {{0x00, 0x06070000}, {0x04, 0x25A00000}, {0x08, 0x400}, {0x0C, 0x102}, {0x14, 0x00010107}}},
        {0, 0, 0x100, 1, 0, 0, 0, 7, {{0x08, 0x400}, {0x0C, 0x101}, {0x14, 7}}},
        {0, 1, 0, 0, 0x01000000, 0, 0, 3, {{0x00, 0x06070000}, {0x08, 0x400}, {0x0C, 0}, {0x14, 0x01000003}}},
        {0, 2, 0x100, 2, 0, 0, 1, 7, {{0x04, 0x25A00000}, {0x08, 0x400}, {0x0C, 0x102}, {0x14, 0x107}}},
        {1,
         3,
         0x100,
         2,
         0,
         0,
         0,
         7,
         {{0x20, 0x06070000}, {0x24, 0x25A00000}, {0x28, 0x400}, {0x2C, 0x102}, {0x34, 7}}},
        {2, 0xFC, 0x100, 1, 0, 0, 0, 7, {{0x48, 0x400}, {0x4C, 0x101}, {0x54, 7}}},
        // Fields are ORed unmasked: stray bits land in the neighbouring ones.
        {0,
         3,
         0x104,
         0x200,
         0x10,
         3,
         0x101,
         0xF,
         {{0x00, 0x06070000}, {0x04, 0x25A00000}, {0x08, 0x400}, {0x0C, 0x304}, {0x14, 0x0003011F}}},
        // No fourth level: nothing is written.
        {3, 3, 0x100, 2, 0, 0, 0, 7, {}},
    };
    constexpr u32 kRecord = 0x06050000;
    for (const Case& c : cases) {
        g_scu_writes.clear();
        const u32 words[10] = {0x06070000, 0x25A00000,    0x400,          c.read_add, c.write_add,
                               c.mode,     c.read_update, c.write_update, c.factor,   c.select};
        for (u32 i = 0; i < 10; i++)
            put32(kRecord + 4 * i, words[i]);
        ctx.r[4] = kRecord;
        ctx.r[5] = c.level;
        ctx.pr = mnk_test::kReturn;
        f_0606495C(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(g_scu_writes, c.writes) << "level " << c.level << " select " << c.select;
        // The record is input only and must come back unchanged.
        for (u32 i = 0; i < 10; i++)
            EXPECT_EQ(get32(kRecord + 4 * i), words[i]);
    }
}

TEST_F(DmaLevels, the_start_saves_the_registrations_installs_the_end_routine_and_starts_the_level) {
    struct Case {
        u32 level, vector, end_routine;
    };
    for (const Case c : {Case{0, 0x4B, 0x06064ACC}, Case{1, 0x4A, 0x06064B22}, Case{2, 0x49, 0x06064B78}}) {
        g_calls.clear();
        g_scu_writes.clear();
        put32(kInterruptHandlerTable + 4 * c.vector, 0x06012340 + c.level);
        put32(kRelayStubTable + 4 * c.vector, 0x06057400 + c.vector);
        start(c.level);
        EXPECT_EQ(get32(dma_level::kSavedHandlers + 4 * c.level), 0x06012340 + c.level);
        EXPECT_EQ(get32(dma_level::kSavedVectors + 4 * c.level), kVectorWord + c.vector);
        EXPECT_EQ(get8(dma_level::kBusy + c.level), 1u);
        EXPECT_EQ(get32(kInterruptHandlerTable + 4 * c.vector), c.end_routine);
        // The old vector has to be read before it is replaced with 0, or the word kept for the end
        // routine would be lost. The relay is set to the stub found in the table entry of the same
        // vector.
        EXPECT_EQ(services(), (std::vector<Call>{{kGetVectorService, c.vector, 0, 0, 0},
                                                 {kSetRelayService, c.vector, 0x06057400 + c.vector, 0, 0},
                                                 {kSetVectorService, c.vector, 0, 0, 0}}));
        EXPECT_EQ(g_scu_writes, (std::vector<std::pair<u32, u32>>{{0x10 + 0x20 * c.level, 0x101}}));
        // No end runs between the cases, so busy flags pile up: after level 1 starts, level 0
        // still reads 1 and level 2 reads 0.
        for (u32 other = 0; other < 3; other++) {
            if (other == c.level) continue;
            EXPECT_EQ(get8(dma_level::kBusy + other), other < c.level ? 1u : 0u);
        }
    }
}

// The saved slots are seeded directly instead of through a start, so each end routine is tested
// alone. Level 1, for example, must put 0x06020001 back in the handler table and pass 0x06030001
// to the vector service.
TEST_F(DmaLevels, the_end_routine_gives_back_what_the_start_saved_and_clears_busy) {
    struct Case {
        SH2Fn end;
        u32 level, vector;
        u8 busy_before;
    };
    const Case cases[] = {
        {f_06064ACC, 0, 0x4B, 1},
        {f_06064B22, 1, 0x4A, 1},
        {f_06064B78, 2, 0x49, 1},
        {f_06064ACC, 0, 0x4B, 0}, // an end without a start still hands back
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(dma_level::kSavedHandlers + 4 * c.level, 0x06020000 + c.level);
        put32(dma_level::kSavedVectors + 4 * c.level, 0x06030000 + c.level);
        put32(kRelayStubTable + 4 * c.vector, 0x06057400 + c.vector);
        put_bytes(dma_level::kBusy + c.level, {c.busy_before});
        ctx.pr = mnk_test::kReturn;
        c.end(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.i, 3u);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
        EXPECT_EQ(get8(dma_level::kBusy + c.level), 0u);
        EXPECT_EQ(get32(kInterruptHandlerTable + 4 * c.vector), 0x06020000 + c.level);
        EXPECT_EQ(services(), (std::vector<Call>{{kSetRelayService, c.vector, 0x06057400 + c.vector, 0, 0},
                                                 {kSetVectorService, c.vector, 0x06030000 + c.level, 0, 0}}));
    }
}

// SH-2 byte loads sign-extend, so without a further zero extension the 0xFF would be stored as
// 0xFFFFFFFF.
TEST_F(DmaLevels, the_busy_query_stores_the_byte_zero_extended) {
    put_bytes(dma_level::kBusy, {1, 0, 0xFF});
    EXPECT_EQ(busy(0), 1u);
    EXPECT_EQ(busy(1), 0u);
    EXPECT_EQ(busy(2), 0xFFu);
}

// Each level has a single slot for the old handler. The first start saves 0x06012340 there; the
// second finds the end routine in the table and saves that over it. The end then hands back its
// own address, though it still clears busy.
TEST_F(DmaLevels, starting_again_before_the_end_leaves_the_end_routine_registered) {
    put32(kInterruptHandlerTable + 4 * 0x4B, 0x06012340);
    start(0);
    start(0);
    EXPECT_EQ(get32(dma_level::kSavedHandlers), 0x06064ACCu);
    f_06064ACC(ctx);
    EXPECT_EQ(get32(kInterruptHandlerTable + 4 * 0x4B), 0x06064ACCu);
    EXPECT_EQ(busy(0), 0u);
}

// The interrupt as the BIOS dispatcher and the relay deliver it: the vector's
// routine called as a subroutine.
constexpr u32 kDispatcher = 0x06000B00;
void dispatch_level_0_end(SH2Context& x) {
    // Logs the busy byte on entry, so the test can tell that the end routine had not yet cleared
    // it when the interrupt arrived.
    g_calls.push_back({kDispatcher, get8(dma_level::kBusy), 0, 0, 0});
    x.pr = kDispatcher + 4;
    f_06064ACC(x);
    // The return pops the interrupted address and status from the stack, so the end routine has to
    // leave r15 as it found it.
    rte(x);
}

// Delivery inside the start needs the load timing flag, mode 0x0601 and a caller level that lets
// the end through. Clearing the combat flag does not prevent it.
TEST_F(DmaLevels, in_a_load_screen_the_level_0_end_runs_inside_the_start_once_the_mask_is_down) {
    struct Case {
        mnk_test::Flags flags;
        u32 caller_level;
        bool inside;
    };
    const Case cases[] = {
        {{.combat = 1, .load_timing = 1, .mode = 0x0601}, 3, true},
        {{.load_timing = 1, .mode = 0x0601}, 3, true}, // the frame's switch turns combat timing on
        {{.combat = 1, .load_timing = 1, .mode = 0x0602}, 3, false},
        {{.combat = 1, .load_timing = 0, .mode = 0x0601}, 3, false},
        {{.combat = 1, .load_timing = 1, .mode = 0x0601}, 7, false}, // the caller masks the end itself
    };
    ctx.vbr = 0x06000000;
    put32(0x06000000 + 4 * 0x4B, kDispatcher);
    stand_in(kDispatcher, dispatch_level_0_end);
    for (const Case& c : cases) {
        g_calls.clear();
        // A case that delivers nothing leaves its end pending, so it is dropped before the new
        // mask opens bit 11, the level 0 end.
        scu_write(0xA4, 0, 4);
        scu_set_mask(0xFFFFF7FF);
        set(c.flags);
        put32(kInterruptHandlerTable + 4 * 0x4B, 0x06012340);
        ctx.i = c.caller_level;
        ctx.r[4] = 0;
        f_060649B0(ctx);
        EXPECT_EQ(ctx.i, c.caller_level);
        // Outside the check the transfer has ended but its end waits for a poll.
        EXPECT_EQ(get8(dma_level::kBusy), c.inside ? 0u : 1u)
            << c.flags.mode << " " << int(c.flags.load_timing);
        if (c.inside) {
            // Three services from the start, the dispatcher itself, and the two calls with which
            // the end routine gives back relay and vector.
            ASSERT_EQ(g_calls.size(), 6u);
            EXPECT_EQ(g_calls[3], (Call{kDispatcher, 1, 0, 0, 0})); // after the start's own services
            EXPECT_EQ(get32(kInterruptHandlerTable + 4 * 0x4B), 0x06012340u);
        } else {
            EXPECT_EQ(g_calls.size(), 3u);
            EXPECT_EQ(get32(kInterruptHandlerTable + 4 * 0x4B), 0x06064ACCu);
        }
    }
}

// Combat starts at 0 and fast at 1, so a switch that left both at the same value would be caught.
TEST_F(DmaLevels, the_flags_come_back_after_the_load_timing_switch) {
    set({.fast = 1, .load_timing = 1, .mode = 0x0606});
    put_bytes(dma_level::kBusy, {1});
    EXPECT_EQ(busy(0), 1u);
    EXPECT_EQ(ostrel_timing::combat_active, 0);
    EXPECT_EQ(ostrel_timing::fast_combat, 1);
    EXPECT_EQ(ostrel_cd::timed_access, 0);
}

} // namespace
} // namespace syslib_test
