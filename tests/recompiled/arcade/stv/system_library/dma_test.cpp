// The SCU DMA memory copy (paths, add values, the poll's states), the DMA
// level driver's register stores and routing, and the interrupt handler
// table that the routing goes through.
#include "runtime/core/scu.h"
#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

// These addresses stand for system services. The fixture writes them into the pointer cells
// through which the library calls and puts a recorder behind each, so a test sees the arguments,
// the order and the interrupt level of the calls. The copy tests also replace the level driver, to
// see which path was taken and with what record. The DmaLevels tests run the driver itself and
// watch its SCU register writes.
constexpr u32 kMaskService = 0x06000C0A, kInstallService = 0x060014A8;
constexpr u32 kSetVectorService = 0x06001494, kGetVectorService = 0x06001478;
constexpr u32 kMemoryMove = 0x0605377C;

// One service call as it arrived. The level is the interrupt mask in force at that moment, which
// shows whether the caller had shut interrupts out.
struct Seen {
    u32 entry, r4, r5, level;
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;
template <u32 Entry> void service(SH2Context& c) {
    g_seen.push_back({Entry, c.r[4], c.r[5], c.i});
    if (Entry == kGetVectorService) c.r[0] = 0xC0DE0000 + c.r[4];
    rts(c);
}

class Dma : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        g_seen.clear();
        put32(service::kInterruptMask, kMaskService);
        put32(service::kInterruptInstall, kInstallService);
        put32(kVectorSetService, kSetVectorService);
        put32(kVectorGetService, kGetVectorService);
        stand_in(kMaskService, service<kMaskService>);
        stand_in(kInstallService, service<kInstallService>);
        stand_in(kSetVectorService, service<kSetVectorService>);
        stand_in(kGetVectorService, service<kGetVectorService>);
        // Each vector gets its own relay stub address, 6 bytes after the one before, so a wrong
        // index shows up: vector 0x4B has 0x06055860 + 0x1C2 = 0x06055A22.
        for (u32 n = 0; n < 256; n++)
            put32(kInterruptRelayTable + 4 * n, 0x06055860 + 6 * n);
    }
    // Checks that the routine leaves the interrupt mask at the level it was entered with, whatever
    // it raises it to meanwhile.
    void run_at(SH2Fn fn, u32 level) {
        ctx.i = level;
        run_saved(fn);
        EXPECT_EQ(ctx.i, level);
    }
};

TEST_F(Dma, the_start_copies_by_cpu_when_an_end_lies_in_low_work_ram) {
    record<kMemoryMove>();
    record<0x0605F51C>();
    record<0x0605F570>();
    struct Case {
        u32 destination, source;
        bool cpu;
    };
    // Low work RAM is 0x00200000 to 0x002FFFFF, with a cache-through mirror at 0x20200000. Cases
    // on the first and last byte and one byte outside pin the bounds. One end inside, destination
    // or source, is enough for the CPU copy.
    const Case cases[] = {
        {0x00200000, 0x06000000, true},  {0x002FFFFF, 0x06000000, true},  {0x20200000, 0x06000000, true},
        {0x202FFFFF, 0x06000000, true},  {0x06000000, 0x00200000, true},  {0x25C00000, 0x202FFFFF, true},
        {0x001FFFFF, 0x06000000, false}, {0x00300000, 0x06000000, false}, {0x201FFFFF, 0x06000000, false},
        {0x20300000, 0x06000000, false}, {0x06000000, 0x00300000, false}, {0x25E00000, 0x22000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        g_calls.clear();
        // Marker values: the CPU path must leave the stored destination and count alone. They
        // serve the purge at the end of a DMA copy.
        put32(dma::kDestination, 0x11111111);
        put32(dma::kCount, 0x22222222);
        put8(dma::kStarted, 0);
        ctx.r[4] = c.destination;
        ctx.r[5] = c.source;
        ctx.r[6] = 0x40;
        run_at(f_0605EBCE, 3);
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(get8(dma::kStarted), 1u);
        EXPECT_EQ(get8(dma::kPath), c.cpu ? 0u : 1u);
        if (c.cpu) {
            EXPECT_EQ(called(), std::vector<u32>{kMemoryMove});
            EXPECT_EQ(g_calls[0].r4, c.destination);
            EXPECT_EQ(g_calls[0].r5, c.source);
            EXPECT_EQ(g_calls[0].r6, 0x40u);
            EXPECT_EQ(get32(dma::kDestination), 0x11111111u);
            EXPECT_EQ(get32(dma::kCount), 0x22222222u);
        } else {
            // The level is programmed from the record before it is started. r5 of the first call
            // and r4 of the second are the level, 0 in both.
            EXPECT_EQ(called(), (std::vector<u32>{0x0605F51C, 0x0605F570}));
            EXPECT_EQ(g_calls[0].r5, 0u);
            EXPECT_EQ(g_calls[1].r4, 0u);
            EXPECT_EQ(get32(dma::kDestination), c.destination);
            EXPECT_EQ(get32(dma::kCount), 0x40u);
        }
    }
}

TEST_F(Dma, the_record_steps_the_write_address_by_words_only_into_video_memory) {
    u32 record_at = 0;
    record<0x0605F51C>();
    record<0x0605F570>();
    // The write address steps by 1 from 0x05A00000 to 0x05FDFFFF and in the mirror at 0x20000000
    // above, and by 2 on either side of that range.
    const std::pair<u32, u32> cases[] = {{0x25A00000, 1}, {0x25FDFFFF, 1}, {0x05A00000, 1},
                                         {0x05FDFFFF, 1}, {0x259FFFFF, 2}, {0x059FFFFF, 2},
                                         {0x25FE0000, 2}, {0x05FE0000, 2}, {0x06000000, 2}};
    for (const auto& [destination, add] : cases) {
        SCOPED_TRACE(destination);
        g_calls.clear();
        ctx.r[4] = destination;
        ctx.r[5] = 0x25C00000; // the source never counts
        ctx.r[6] = 0;
        run_at(f_0605EBCE, 0);
        record_at = g_calls.at(0).r4;
        // The record's ten longs lie on the routine's stack. Reading them after the return relies
        // on the recorders, which run in place of the driver, leaving that memory alone.
        EXPECT_EQ(record_at, kStack - 12 - 40);
        // The order is source, destination, count, 0x100, write add, mode, read update, write
        // update, 7 and the update flags, as in DmaLevels::program. Flags of 3 have both addresses
        // written to the level.
        const u32 expected[10] = {0x25C00000, destination, 0, 0x100, add, 0, 0, 0, 7, 3};
        for (u32 k = 0; k < 10; k++)
            EXPECT_EQ(get32(record_at + 4 * k), expected[k]) << k;
    }
}

TEST_F(Dma, the_poll_follows_the_started_flag_path_and_busy_byte) {
    record<0x0605F860>();
    struct Case {
        const char* name;
        u32 started, path, busy, result;
        bool purge;
    };
    // Only a started flag of exactly 1 with a path other than 0 gets as far as the busy byte. A
    // set busy byte gives 2; a clear one gives 0 after the purge.
    const Case cases[] = {
        {"idle", 0, 1, 1, 0, false},     {"started flag 2", 2, 1, 1, 0, false},
        {"cpu copy", 1, 0, 1, 0, false}, {"running", 1, 1, 1, 2, false},
        {"ended", 1, 1, 0, 0, true},     {"path 5 counts as DMA", 1, 5, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        put8(dma::kStarted, c.started);
        put8(dma::kPath, c.path);
        put8(dma::kBusy, c.busy);
        put32(dma::kDestination, 0x25C01000);
        put32(dma::kCount, 0x300);
        run_at(f_0605ECEE, 6);
        EXPECT_EQ(ctx.r[0], c.result);
        // The poll does not clear the flag, even when it finds the copy ended.
        EXPECT_EQ(get8(dma::kStarted), c.started);
        // DMA writes memory without updating the cache, so old lines of the destination must go
        // before the CPU reads it. The purge gets the destination and count stored at the start.
        if (c.purge) {
            ASSERT_EQ(called(), std::vector<u32>{0x0605F860});
            EXPECT_EQ(g_calls[0].r4, 0x25C01000u);
            EXPECT_EQ(g_calls[0].r5, 0x300u);
        } else {
            EXPECT_TRUE(g_calls.empty());
        }
    }
    // The busy read of another level.
    put8(dma::kBusy + 2, 0x81);
    ctx.r[4] = 0x06070000;
    ctx.r[5] = 2;
    run_at(f_0605F61C, 9);
    // The busy byte is widened without its sign: 0x81 arrives as 0x00000081 and not as 0xFFFFFF81.
    EXPECT_EQ(get32(0x06070000), 0x81u);
}

// A reset while a copy still runs: the polls answer 0 at once, no purge.
TEST_F(Dma, the_reset_unmasks_level_0_and_clears_the_started_flag) {
    record<0x0605F860>();
    put8(dma::kStarted, 1);
    put8(dma::kPath, 1);
    put8(dma::kBusy, 1);
    run_at(f_0605EB8C, 4);
    // The first argument has every bit set but bit 11, the SCU's level 0 DMA end, and the second
    // sets nothing. The service is called at level 15 although the reset was entered at 4.
    EXPECT_EQ(g_seen, (std::vector<Seen>{{kMaskService, 0xFFFFF7FF, 0, 15}}));
    EXPECT_EQ(get8(dma::kStarted), 0u);
    EXPECT_EQ(get8(dma::kPath), 1u);
    // The path and busy bytes still describe a running copy, so this 0 comes from the started flag
    // alone.
    run_at(f_0605ECEE, 4);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(g_calls.empty());
}

// A recorder for the SCU's DMA registers.
class DmaLevels : public Dma {
  protected:
    // No level may start from what an earlier test left in a mode register.
    static void quiet_levels() {
        for (u32 level = 0; level < 3; level++)
            scu_write(0x20 * level + 0x14, 0, 4);
    }
    void SetUp() override {
        Dma::SetUp();
        quiet_levels();
    }
    void TearDown() override {
        quiet_levels();
        Dma::TearDown();
    }
    // Fills a ten-long record, runs the level driver on it and returns the register stores in
    // order. The watched 0x60 bytes span three levels of 0x20 each, so a store to the wrong level
    // would show as well.
    std::vector<Store> program(u32 level, u32 flags, u32 mode, u32 read_update, u32 write_update,
                               u32 write_add) {
        constexpr u32 kRecord = 0x06070000;
        const u32 fields[10] = {0x06010000, 0x25C00000,  0x80,         0x100, write_add,
                                mode,       read_update, write_update, 7,     flags};
        for (u32 k = 0; k < 10; k++)
            put32(kRecord + 4 * k, fields[k]);
        watch(0x25FE0000, 0x60);
        ctx.r[4] = kRecord;
        ctx.r[5] = level;
        run_saved(f_0605F51C);
        EXPECT_EQ(ctx.r[4], kRecord);
        return g_stores;
    }
};

// Bit 0 of the flags has the source address written and bit 1 the destination; flags 5 act like
// bit 0 alone. Count, add value and mode are written in each case. The add register gets 0x100 |
// write add. The mode register joins the mode, the two update values in bits 16 and 8, and the 7:
// mode 0x01000000 with both updates at 1 gives 0x01010107.
TEST_F(DmaLevels, a_level_is_programmed_by_the_update_flags) {
    constexpr u32 b = 0x25FE0000;
    EXPECT_EQ(program(0, 3, 0, 0, 0, 2), (std::vector<Store>{{b + 0x00, 0x06010000, 4},
                                                             {b + 0x04, 0x25C00000, 4},
                                                             {b + 0x08, 0x80, 4},
                                                             {b + 0x0C, 0x102, 4},
                                                             {b + 0x14, 0x7, 4}}));
    EXPECT_EQ(program(0, 0, 0, 1, 1, 1),
              (std::vector<Store>{{b + 0x08, 0x80, 4}, {b + 0x0C, 0x101, 4}, {b + 0x14, 0x10107, 4}}));
    EXPECT_EQ(program(1, 2, 0x01000000, 1, 1, 1), (std::vector<Store>{{b + 0x24, 0x25C00000, 4},
                                                                      {b + 0x28, 0x80, 4},
                                                                      {b + 0x2C, 0x101, 4},
                                                                      {b + 0x34, 0x01010107, 4}}));
    EXPECT_EQ(program(2, 5, 0, 0, 0, 2),
              (std::vector<Store>{
                  {b + 0x40, 0x06010000, 4}, {b + 0x48, 0x80, 4}, {b + 0x4C, 0x102, 4}, {b + 0x54, 0x7, 4}}));
}

TEST_F(DmaLevels, a_start_routes_the_end_and_the_end_handler_puts_it_back) {
    struct Level {
        u32 level, vector, handler;
        SH2Fn end;
    };
    const Level levels[] = {{0, 0x4B, 0x0605F68C, f_0605F68C},
                            {1, 0x4A, 0x0605F6E2, f_0605F6E2},
                            {2, 0x49, 0x0605F738, f_0605F738}};
    for (const Level& l : levels) {
        SCOPED_TRACE(l.level);
        g_seen.clear();
        const u32 entry = kInterruptHandlerTable + 4 * l.vector;
        put32(entry, 0x06031234);
        put8(dma::kBusy + l.level, 0);
        watch(0x25FE0000 + 0x20 * l.level + 0x10, 4);
        // Two starts without an end between them, entered at level 0 and at 15, show that the mask
        // goes back to the caller's value and not to a fixed one.
        for (u32 level : {0u, 15u}) {
            ctx.i = level;
            ctx.t = 1;
            ctx.r[4] = l.level;
            run_saved(f_0605F570);
            EXPECT_EQ(ctx.i, level);
        }
        // The second start saved what the first installed.
        ASSERT_EQ(g_seen.size(), 6u);
        // Each start reads the old vector, installs the relay stub and then sets the vector with
        // 0. All of it runs at level 15, so no maskable interrupt can come in halfway.
        EXPECT_EQ(g_seen[0].entry, kGetVectorService);
        EXPECT_EQ(g_seen[0].r4, l.vector);
        EXPECT_EQ(g_seen[0].level, 15u);
        EXPECT_EQ(g_seen[1], (Seen{kInstallService, l.vector, 0x06055860 + 6 * l.vector, 15}));
        EXPECT_EQ(g_seen[2], (Seen{kSetVectorService, l.vector, 0, 15}));
        EXPECT_EQ(get32(entry), l.handler);
        EXPECT_EQ(get8(dma::kBusy + l.level), 1u);
        // The first start saved 0x06031234; the second replaced it with the end handler that the
        // first had put in the table. That is why the saved cells are filled by hand below, before
        // the end handler runs.
        EXPECT_EQ(get32(dma::kSavedEntries + 4 * l.level), l.handler);
        EXPECT_EQ(get32(dma::kSavedVectors + 4 * l.level), 0xC0DE0000 + l.vector);
        // One store to the register at offset 0x10 of the level for each start.
        EXPECT_EQ(g_stores.size(), 2u);
        EXPECT_EQ(g_stores.at(0).value, 0x101u);

        // The end handler after a single start.
        put32(dma::kSavedEntries + 4 * l.level, 0x06031234);
        put32(dma::kSavedVectors + 4 * l.level, 0x06005550);
        g_seen.clear();
        ctx.i = 10;
        // The end handler clears the busy byte, which is what lets the poll report the end. It
        // puts the saved entry back into the table, installs the relay stub and sets the saved
        // vector, again at level 15, and then returns to level 10.
        run_saved(l.end);
        EXPECT_EQ(ctx.i, 10u);
        EXPECT_EQ(get8(dma::kBusy + l.level), 0u);
        EXPECT_EQ(get32(entry), 0x06031234u);
        EXPECT_EQ(g_seen, (std::vector<Seen>{{kInstallService, l.vector, 0x06055860 + 6 * l.vector, 15},
                                             {kSetVectorService, l.vector, 0x06005550, 15}}));
    }
}

TEST_F(Dma, the_handler_table_sets_then_registers_the_stub_and_gets_the_entry) {
    const std::pair<u32, u32> cases[] = {
        {0x4B, 0x0605F68C}, {0x4A, 0x0605F6E2}, {0x49, 0}, {0, 0x06001000}, {255, 0x06002000}};
    for (const auto& [vector, routine] : cases) {
        SCOPED_TRACE(vector);
        g_seen.clear();
        // The entry is in place when the service runs.
        static u32 entry_seen;
        static u32 entry_address;
        entry_address = kInterruptHandlerTable + 4 * vector;
        RoutineOverride check(kInstallService, [](SH2Context& c) {
            entry_seen = ld32(entry_address);
            service<kInstallService>(c);
        });
        // A fresh marker shows that the vector found here afterwards was stored by this run and
        // not left by the pass before.
        put32(kStack - 8, 0xAAAAAAAA);
        ctx.r[4] = vector;
        ctx.r[5] = routine;
        run_saved(f_0605F900);
        EXPECT_EQ(entry_seen, routine);
        EXPECT_EQ(get32(kStack - 8), vector);
        EXPECT_EQ(get32(kStack - 4), 4 * vector);
        // The service is reached at the caller's own level: unlike the DMA start, the table's
        // setter does not raise the mask around the call.
        EXPECT_EQ(g_seen, (std::vector<Seen>{{kInstallService, vector, 0x06055860 + 6 * vector, ctx.i}}));
        ctx.r[4] = vector;
        run_saved(f_0605F920);
        EXPECT_EQ(ctx.r[0], routine);
        EXPECT_EQ(ctx.r[1], kInterruptHandlerTable);
    }
    // Pins both tables to their addresses through the entry of vector 0x4B, 0x12C bytes in.
    EXPECT_EQ(kInterruptHandlerTable + 4 * 0x4B, 0x060D21E8u);
    EXPECT_EQ(kInterruptRelayTable + 4 * 0x4B, 0x06078A24u);
}

} // namespace
} // namespace syslib_test
