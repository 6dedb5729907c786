// The boot program service's parts: the sector reader's batches and ends,
// the bounded compare, the source dispatcher and the A-bus and driver
// loaders, the CD boot loader's steps and read, the boot file loader's item
// 2, the data-path reset entry, and the cartridge checksum run.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;
namespace lib = p_firmware::cd;

// The status poll stood in: the code stored, an answer per call.
u32 g_code = 1;
// The poll answers in two places: the drive code goes out through the pointer in r5 and the result
// in r0, so a test can set g_code and the 0x2966 queue independently.
void status_poll(SH2Context& ctx) {
    g_count[0x2966]++;
    st32(ctx.r[5], g_code);
    ctx.r[0] = answer(0x2966);
    rts(ctx);
}
// The sector count from a queue, and the batch transfer as called.
void sector_count(SH2Context& ctx) {
    g_count[0x4FA8]++;
    // 0x4FA9 serves only as a queue key for the count stored through r5. The result in r0 has its
    // own queue under 0x4FA8, so a failed command and an empty partition can be set up separately.
    st32(ctx.r[5], answer(0x4FA9));
    ctx.r[0] = answer(0x4FA8);
    rts(ctx);
}

// Runs f_00002292 with the status poll, the sector count, the batch transfer at 0x2396 and the end
// test at 0x234A stood in, so the answer queues alone decide how its loop goes on or ends.
class Reader : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        g_code = 3;
        stand_in(0x2966, status_poll);
        stand_in(0x4FA8, sector_count);
        stand_in(0x2396, recorded<0x2396>);
        stand_in(0x234A, recorded<0x234A>);
    }
    u32 read(u32 flags, u32 bytes) {
        ctx.r[4] = flags;
        ctx.r[5] = bytes;
        ctx.r[6] = 0x06060000;
        call_routine(f_00002292);
        return ctx.r[0];
    }
};

// The byte count is turned into longs before the transfer, and the answer is the rounded count.
// The sectors waiting limit a batch from one side, the longs still wanted from the other.
TEST_F(Reader, batches_round_up_to_longs_and_stop_at_the_count) {
    EXPECT_EQ(read(0x10, 0), 0u);
    EXPECT_EQ(g_count[0x2966], 0u) << "nothing asked for, nothing polled";
    // 5 bytes round up to 2 longs, so the one sector waiting is passed with a length of 2 and the
    // read answers 8.
    g_answers[0x4FA9] = {1};
    EXPECT_EQ(read(0x10, 5), 8u);
    ASSERT_EQ(calls_to(0x2396).size(), 1u);
    EXPECT_EQ(calls_to(0x2396)[0].r4, 1u);
    EXPECT_EQ(calls_to(0x2396)[0].r5, 2u);
    g_calls.clear();
    // 20 sectors hold 40960 bytes but only 0x8000 are wanted: the transfer gets all 20 as its
    // sector count, with the length held to 8192 longs.
    g_answers[0x4FA9] = {20};
    EXPECT_EQ(read(0x10, 0x8000), 0x8000u);
    ASSERT_EQ(calls_to(0x2396).size(), 1u);
    EXPECT_EQ(calls_to(0x2396)[0].r4, 20u);
    EXPECT_EQ(calls_to(0x2396)[0].r5, 8192u);
}

// With no sector waiting, the end test decides: 1 finishes the read with what has been copied so
// far, 0 makes the reader look again until its budget runs out with -61.
TEST_F(Reader, an_empty_partition_ends_the_read_or_gives_up) {
    g_answers[0x4FA9] = {0};
    g_answers[0x234A] = {1};
    EXPECT_EQ(read(0x10, 0x100), 0u) << "over with nothing copied";
    g_answers[0x234A] = {0};
    EXPECT_EQ(read(0x10, 0x100), u32(-61));
    // One call belongs to the finished read above; the other 3002 are the empty looks it takes
    // before the reader gives up.
    EXPECT_EQ(calls_to(0x234A).size(), 1u + 3002u);
    // A failing poll is handed back unchanged and before the sector count is asked for, whereas a
    // failing sector count is replaced by the reader's own -60.
    g_answers[0x2966] = {u32(-2)};
    g_count.clear();
    EXPECT_EQ(read(0x10, 0x100), u32(-2));
    EXPECT_EQ(g_count[0x4FA8], 0u);
    g_answers[0x2966] = {0};
    g_answers[0x4FA8] = {u32(-3)};
    EXPECT_EQ(read(0x10, 0x100), u32(-60));
}

// The budget for empty looks must start afresh after a sector arrives. The 6000 empty counts here
// exceed the 3002 that end a read, yet neither run of 3000 does so alone, and the two sectors make
// up the 4096 bytes.
TEST_F(Reader, a_sector_now_and_then_keeps_the_read_going) {
    std::deque<u32> counts(3000, 0);
    counts.push_back(1);
    counts.insert(counts.end(), 3000, 0);
    counts.push_back(1);
    g_answers[0x4FA9] = counts;
    g_answers[0x234A] = {0};
    EXPECT_EQ(read(0x10, 4096), 4096u);
}

// Codes 1 and 2 end the read only if HIRQ shows the bit passed in r5, code 9 ends it without
// reading HIRQ, and code 3 goes on without reading it. The reads column pins down when the
// register is looked at.
TEST_F(FirmwareTest, end_test_by_status) {
    stand_in(lib::kHirqRead, recorded<lib::kHirqRead>);
    const struct {
        u32 status, hirq, over;
        size_t reads;
    } cases[] = {{1, 0x10, 1, 1}, {2, 0x10, 1, 1}, {1, 0x200, 0, 1}, {9, 0, 1, 0}, {3, 0x10, 0, 0}};
    for (const auto& c : cases) {
        g_calls.clear();
        g_answers[lib::kHirqRead] = {c.hirq};
        ctx.r[4] = c.status;
        ctx.r[5] = 0x10;
        call_routine(f_0000234A);
        EXPECT_EQ(ctx.r[0], c.over) << c.status;
        EXPECT_EQ(g_calls.size(), c.reads);
    }
}

// Follows one transfer through its library calls: get the sector data, wait for it, ask for the
// port address, copy, end the transfer. Each failing call checked here has its own code: -65, -67
// and -68.
TEST_F(FirmwareTest, batch_transfer_copies_its_longs_from_the_data_port) {
    stand_in(0x52F0, recorded<0x52F0>);
    stand_in(lib::kDataReady, recorded<lib::kDataReady>);
    stand_in(lib::kTransferRegister, recorded<lib::kTransferRegister>);
    stand_in(lib::kEndTransfer, recorded<lib::kEndTransfer>);
    // Plain memory plays the data port. Its address must not advance between reads, so both longs
    // copied are the same value; a source that moved on would give something else at 0x06060004.
    put32(0x06061000, 0xDA7A0001);
    g_answers[lib::kTransferRegister] = {0x06061000};
    // A guard just past the two longs: it changes if the copy runs one long too far.
    put32(0x06060008, 0x5555);
    ctx.r[4] = 2;
    ctx.r[5] = 2;
    ctx.r[6] = 0x06060000;
    call_routine(f_00002396);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(0x06060004), 0xDA7A0001u);
    EXPECT_EQ(get32(0x06060008), 0x5555u);
    EXPECT_EQ(calls_to(0x52F0)[0].r6, 2u);
    // Each row fails one step and lets the others succeed, so the result names the step that
    // failed.
    const struct {
        std::deque<u32> get, ready, end;
        u32 result;
    } cases[] = {{{u32(-2)}, {0}, {0}, u32(-65)}, {{0}, {u32(-3)}, {0}, u32(-67)}, {{0}, {0}, {u32(-1)}, u32(-68)}};
    for (const auto& c : cases) {
        g_answers[0x52F0] = c.get;
        g_answers[lib::kDataReady] = c.ready;
        g_answers[lib::kEndTransfer] = c.end;
        call_routine(f_00002396);
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

// The result is the difference of the first unequal bytes taken as unsigned: 0x42 against 0x43
// gives -1, and 0xFF against 0x01 gives 254, not -2. A zero byte in both ends the compare early,
// so the 7 and 9 after it don't count, and a length of 0 gives 0.
TEST_F(FirmwareTest, bounded_compare) {
    const struct {
        std::vector<u8> a, b;
        u32 n, result;
    } cases[] = {
        {{0x41, 0x42}, {0x41, 0x43}, 2, u32(-1)},
        {{0xFF}, {0x01}, 1, 254},
        {{1, 2, 3, 4}, {1, 2, 3, 5}, 3, 0},
        {{0x41, 0, 7}, {0x41, 0, 9}, 3, 0},
        {{9}, {8}, 0, 0},
    };
    for (const auto& c : cases) {
        // One index fills both buffers, so a row's two byte lists must have the same length.
        for (u32 k = 0; k < c.a.size(); k++) {
            put8(0x06060000 + k, c.a[k]);
            put8(0x06060100 + k, c.b[k]);
        }
        ctx.r[4] = 0x06060000;
        ctx.r[5] = 0x06060100;
        ctx.r[6] = c.n;
        call_routine(f_00002CC8);
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

// Runs the dispatcher f_00001D5A over recorded loaders. The first source is not a fixed routine:
// its address is taken from the vector at 0x060003C0, which the set-up points at a recorder.
class Sources : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x06070000, recorded<0x06070000>);
        put32(0x060003C0, 0x06070000);
        stand_in(0x1DC0, recorded<0x1DC0>);
        stand_in(0x1E20, recorded<0x1E20>);
        stand_in(0x1F1E, recorded<0x1F1E>);
    }
    // Returns the routines in the order they were called. The log is cleared first, so after it
    // returns g_calls holds this run alone and a test can still look at the arguments.
    std::vector<u32> tried(u32 flags) {
        g_calls.clear();
        ctx.r[4] = flags;
        ctx.r[5] = 0x06004000;
        call_routine(f_00001D5A);
        std::vector<u32> order;
        for (const Call& c : g_calls)
            order.push_back(c.at);
        return order;
    }
};

// Bit 0x10 adds the vectored routine and the driver loader at 0x1E20; bit 0x20 leaves out the
// built-in loaders. So 0x20 alone tries nothing, 0x30 only the vectored routine, and 0 only 0x1DC0
// and 0x1F1E.
TEST_F(Sources, the_flags_choose_which_sources_are_tried) {
    EXPECT_EQ(tried(0x20), std::vector<u32>{});
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(tried(0x30), std::vector<u32>({0x06070000}));
    EXPECT_EQ(g_calls[0].r4, 0x30u);
    EXPECT_EQ(g_calls[0].r5, 0x06004000u);
    EXPECT_EQ(tried(0), std::vector<u32>({0x1DC0, 0x1F1E}));
    g_answers[0x1F1E] = {u32(-40)};
    EXPECT_EQ(tried(0x10), std::vector<u32>({0x06070000, 0x1DC0, 0x1E20, 0x1F1E}));
    EXPECT_EQ(ctx.r[0], u32(-40)) << "the CD loader's answer, errors included";
    // A source that answers nonzero ends the search: with the A-bus loader answering 1, neither
    // the driver nor the CD loader is tried.
    g_answers[0x1DC0] = {1};
    EXPECT_EQ(tried(0x10), std::vector<u32>({0x06070000, 0x1DC0}));
    EXPECT_EQ(ctx.r[0], 1u);
}

// Gives the A-bus loaders a cartridge image with a record area at 0x04020000. A record as laid out
// here has the offset to the next one at +0x00, its size at +0x14 and its data from +0x20.
class AbusArea : public FirmwareTest {
  protected:
    // An index into the image, whose first byte stands at bus address 0x02000000, so the area
    // starts at 0x02020000 in it.
    static constexpr u32 kArea = 0x04020000 - 0x02000000; // in the cartridge image
    void SetUp() override {
        FirmwareTest::SetUp();
        g_board.cartridge.assign(kArea + 0x20000, 0);
        stand_in(0x2CC8, recorded<0x2CC8>);
    }
    void TearDown() override {
        FirmwareTest::TearDown();
        // The board is shared between tests, so the image is dropped here; otherwise later tests
        // would run with a cartridge present.
        g_board.cartridge.clear();
    }
    // The SH-2 is big-endian, so the highest byte goes first: k = 0 shifts by 24, k = 3 by 0.
    void put_rom32(u32 offset, u32 v) {
        for (int k = 0; k < 4; k++)
            g_board.cartridge[kArea + offset + k] = u8(v >> (24 - 8 * k));
    }
};

// A size of 0x8001 is cut to 0x8000, and the answer is the number of bytes loaded, not the size in
// the record. Success sets the source kind at 0x06000290 to 1, which f_0000243C later goes by.
TEST_F(AbusArea, the_first_record_loads_at_most_0x8000_bytes) {
    for (u32 k = 0; k < 0x8010; k++)
        g_board.cartridge[kArea + 0x20 + k] = u8(k * 7 + 1);
    const struct {
        u32 size, loaded;
    } cases[] = {{0x8000, 0x8000}, {0x8001, 0x8000}, {1, 1}};
    for (const auto& c : cases) {
        // Cleared for each row, since the byte after the loaded part must read 0 and an earlier,
        // longer load would have left data there.
        std::memset(g_wram_h + 0x4000, 0, 0x8010);
        put_rom32(0x14, c.size);
        put32(0x06000290, 0);
        ctx.r[4] = 0x06004000;
        call_routine(f_00001DC0);
        EXPECT_EQ(ctx.r[0], c.loaded);
        EXPECT_EQ(get32(0x06000290), 1u);
        // The last byte loaded carries the pattern: for 0x8000 bytes that is 0x7FFF * 7 + 1, low
        // byte 0xFA. The next pattern byte is nonzero, so a copy one byte too long shows up below.
        EXPECT_EQ(get8(0x06004000 + c.loaded - 1), u8((c.loaded - 1) * 7 + 1));
        EXPECT_EQ(get8(0x06004000 + c.loaded), 0u);
    }
    // The match is made on 12 bytes at +4 of the record, read through the cache-through address
    // 0x24020004, against those in the ROM at 0x67F4.
    const Call compare = calls_to(0x2CC8)[0];
    EXPECT_EQ(compare.r4, 0x24020004u);
    EXPECT_EQ(compare.r5, 0x67F4u);
    EXPECT_EQ(compare.r6, 12u);
    g_answers[0x2CC8] = {1};
    put32(0x06000290, 7);
    call_routine(f_00001DC0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(0x06000290), 7u) << "no match: the kind stays";
}

// Each link is relative to the record that holds it: 0x100 leads from the first record to the
// second, and 0x80 from there to 0x180. Its size is then at 0x194 and its 3 bytes start at 0x1A0.
TEST_F(AbusArea, item_2_is_the_third_record_of_the_chain) {
    put32(0x06000290, 1);
    put_rom32(0x00, 0x100);
    put_rom32(0x100, 0x80);
    put_rom32(0x180 + 0x14, 3);
    g_board.cartridge[kArea + 0x1A0] = 0xAB;
    g_board.cartridge[kArea + 0x1A2] = 0xCD;
    ctx.r[4] = 0x06040001; // raised to the next multiple of 4
    call_routine(f_0000243C);
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(get8(0x06040004), 0xABu);
    EXPECT_EQ(get8(0x06040006), 0xCDu);
    EXPECT_EQ(get8(0x06040001), 0u);
    // A link of 0 in the second record ends the chain, so there is no item 2 and nothing is
    // loaded.
    put_rom32(0x100, 0);
    ctx.r[4] = 0x06040000;
    call_routine(f_0000243C);
    EXPECT_EQ(ctx.r[0], 0u) << "a chain that ends before record 2";
}

// A boot driver behind the vector block: entry sizes, blocks read.
u32 g_entries = 3, g_size = 0x1801;
class Driver : public FirmwareTest {
  protected:
    static void status(SH2Context& ctx) {
        st32(ctx.r[4], g_entries);
        ctx.r[0] = 0;
        rts(ctx);
    }
    static void header(SH2Context& ctx) {
        // Logged under the vector's address rather than the routine's own, with the entry number
        // asked for in r4.
        g_calls.push_back({0x060003C8, ctx.r[4], 0, 0, 0});
        st32(ctx.r[5], g_size);
        ctx.r[0] = 0;
        rts(ctx);
    }
    static void buffer(SH2Context& ctx) {
        ctx.r[0] = 0x06068000;
        rts(ctx);
    }
    void SetUp() override {
        FirmwareTest::SetUp();
        g_entries = 3;
        const u32 at[] = {0x060003C4, 0x060003C8, 0x060003CC, 0x060003D4, 0x060003D8, 0x060003DC};
        for (u32 k = 0; k < 6; k++)
            put32(at[k], 0x06071000 + 0x10 * k);
        stand_in(0x06071000, status);
        stand_in(0x06071010, header);
        stand_in(0x06071020, recorded<0x06071020>);
        stand_in(0x06071030, recorded<0x06071030>);
        stand_in(0x06071040, recorded<0x06071040>);
        stand_in(0x06071050, buffer);
        stand_in(0x2CC8, recorded<0x2CC8>);
        // The block read is only recorded and fills nothing, so the buffer is filled once here and
        // any block copied out of it reads as 0x5A.
        for (u32 k = 0; k < 0x800; k++)
            put8(0x06068000 + k, 0x5A);
    }
    // The block numbers asked for, in order, as the driver's read routine got them in r5.
    std::vector<u32> blocks() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(0x06071020))
            out.push_back(c.r5);
        return out;
    }
};

// Blocks are 0x800 bytes. 0x1801 bytes take three full blocks and one more for the last byte,
// 0x9000 is cut to 0x8000 and so to 16 blocks, and an empty program reads none but still stops the
// driver and sets the kind to 2.
TEST_F(Driver, boot_program_blocks_until_the_size) {
    const struct {
        u32 size, blocks, result;
    } cases[] = {{0x1801, 4, 0x1801}, {0x800, 1, 0x800}, {0x9000, 16, 0x8000}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        g_calls.clear();
        g_size = c.size;
        std::memset(g_wram_h + 0x4000, 0, 0x9000);
        ctx.r[4] = 0x06004000;
        call_routine(f_00001E20);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(blocks().size(), c.blocks);
        EXPECT_EQ(calls_to(0x06071040).size(), 1u) << "stopped";
        EXPECT_EQ(get32(0x06000290), 2u);
        if (c.size == 0x1801) {
            // The last byte wanted comes from the fourth block; the one after it stays 0, so that
            // block is not copied whole.
            EXPECT_EQ(get8(0x06005800), 0x5Au);
            EXPECT_EQ(get8(0x06005801), 0u);
        }
    }
    g_calls.clear();
    // With no entries the loader leaves before anything needs stopping, and the kind keeps its old
    // value.
    g_entries = 0;
    put32(0x06000290, 9);
    call_routine(f_00001E20);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(calls_to(0x06071040).empty());
    EXPECT_EQ(get32(0x06000290), 9u);
}

// Kind 2 sends f_0000243C to the driver, which is asked for entry 2. 5000 bytes need blocks 0 to
// 2, and 0x9000 bytes need 18 blocks, past the 0x8000 at which the boot program is cut.
TEST_F(Driver, item_2_has_no_size_limit_and_needs_two_entries) {
    put32(0x06000290, 2);
    g_size = 5000;
    ctx.r[4] = 0x06040000;
    call_routine(f_0000243C);
    EXPECT_EQ(ctx.r[0], 5000u);
    EXPECT_EQ(blocks(), std::vector<u32>({0, 1, 2}));
    EXPECT_EQ(calls_to(0x060003C8)[0].r4, 2u);
    EXPECT_EQ(get8(0x06040000 + 4999), 0x5Au);
    EXPECT_EQ(get8(0x06040000 + 5000), 0u);
    g_calls.clear();
    g_size = 0x9000;
    call_routine(f_0000243C);
    EXPECT_EQ(ctx.r[0], 0x9000u);
    EXPECT_EQ(blocks().size(), 18u);
    g_calls.clear();
    // One entry is too few for item 2: the answer is 0 and no header is asked for.
    g_entries = 1;
    call_routine(f_0000243C);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(calls_to(0x060003C8).empty());
}

class CdBoot : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        g_code = 1;
        stand_in(0x2966, status_poll);
#define RECORD(a) stand_in(a, recorded<a>)
        RECORD(0x1B12);
        RECORD(0x1FF0);
        RECORD(0x2100);
        RECORD(0x2218);
        RECORD(0x2292);
        RECORD(0x290C);
        RECORD(lib::kInitialise);
        RECORD(lib::kConnect);
        RECORD(lib::kMergeAndClear);
        RECORD(lib::kPlay);
        RECORD(lib::kHirqRead);
        RECORD(lib::kChangeDirectory);
        RECORD(lib::kScope);
        RECORD(lib::kReadFile);
        RECORD(lib::kFileInfo);
        RECORD(lib::kAbortFile);
        RECORD(lib::kGetStatus);
        RECORD(lib::kGetToc);
        RECORD(lib::kSessionInfo);
#undef RECORD
    }
};

// An answer of 0 from the poll at 0x2218 means the read is not finished, so the loader polls
// again; the first nonzero one is its result. The read is started once, and the kind becomes 3
// only on success.
TEST_F(CdBoot, the_loader_steps_until_the_read_answers) {
    g_answers[0x2218] = {0, 0, 0x8000};
    put32(0x06000290, 1);
    ctx.r[4] = 0x06004000;
    call_routine(f_00001F1E);
    EXPECT_EQ(ctx.r[0], 0x8000u);
    EXPECT_EQ(get32(0x06000290), 3u);
    EXPECT_EQ(calls_to(0x2100).size(), 1u);
    EXPECT_EQ(calls_to(0x2218).size(), 3u);
    EXPECT_EQ(get16(0x06002FC0), 0u);
    // A failing read start is not retried.
    SetUp();
    g_answers[0x2100] = {u32(-53)};
    put32(0x06000290, 1);
    ctx.r[4] = 0x06004000;
    call_routine(f_00001F1E);
    EXPECT_EQ(ctx.r[0], u32(-53));
    EXPECT_EQ(get32(0x06000290), 1u);
    // A disc without a data track: the preparation's answer.
    SetUp();
    g_answers[0x1FF0] = {u32(-3)};
    ctx.r[4] = 0x06004000;
    call_routine(f_00001F1E);
    EXPECT_EQ(ctx.r[0], u32(-3));
    EXPECT_TRUE(calls_to(0x2100).empty());
}

// Offsets 0 to 14 are taken. 15 and -1 are refused with -53 before any command goes out.
TEST_F(CdBoot, read_start_checks_the_sector_offset) {
    for (u32 n : {15u, u32(-1)}) {
        ctx.r[4] = n;
        call_routine(f_00002100);
        EXPECT_EQ(ctx.r[0], u32(-53));
    }
    EXPECT_TRUE(g_calls.empty());
    ctx.r[4] = 14;
    call_routine(f_00002100);
    const Call init = calls_to(lib::kInitialise)[0];
    EXPECT_EQ(init.r6, 5u);
    EXPECT_EQ(init.r7, 15u);
    // 0x2150 is not stood in, so its real code runs as far as the connection command, and that one
    // call shows the play start was reached.
    EXPECT_EQ(calls_to(0x2150).size() + calls_to(lib::kConnect).size(), 1u);
}

// The start sector is the last session's address plus the offset passed in r4 plus the 150 frames
// that lie before logical sector 0: 0x1000 + 14 + 150 = 0x10A4.
TEST_F(CdBoot, play_start_builds_its_record_from_the_last_session) {
    stand_in(0x2084, [](SH2Context& ctx) {
        st32(ctx.r[4], 1);
        st32(ctx.r[5], 0x1000);
        ctx.r[0] = 0;
        rts(ctx);
    });
    u32 play = 0;
    static u32* seen = nullptr;
    seen = &play;
    stand_in(lib::kPlay, [](SH2Context& ctx) {
        *seen = ld32(ctx.r[4] + 4) << 8 | ld32(ctx.r[4] + 12);
        // Checks the fixed fields of the play record; a wrong one turns into the answer 99, which
        // would spoil the expected 0.
        ctx.r[0] = ld32(ctx.r[4]) == 1 && ld32(ctx.r[4] + 8) == 1 && ld8(ctx.r[4] + 16) == 0 ? 0 : 99;
        rts(ctx);
    });
    ctx.r[4] = 14;
    call_routine(f_00002150);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(play, (0x1000u + 14 + 150) << 8 | 2u);
    // Clears HIRQ bit 0x10, the bit read_poll_waits_for_the_play_end waits on, so that an old play
    // end is not taken for this one's.
    EXPECT_EQ(calls_to(lib::kMergeAndClear)[0].r4, 0xFFEFu);
    // The connection refused 660,001 times goes on; 660,002 times is -57.
    stand_in(lib::kConnect, counted<lib::kConnect>);
    std::deque<u32> refusals(660001, cd::kRefused);
    refusals.push_back(0);
    g_answers[lib::kConnect] = refusals;
    g_answers[0x290C] = {u32(-1)};
    ctx.r[4] = 0;
    call_routine(f_00002150);
    EXPECT_EQ(ctx.r[0], u32(-58)) << "on to the ESEL wait, which the stand-in fails";
    // Refused on every try, the command runs out of retries with -57. An error other than a
    // refusal, as below, ends it with -56.
    g_answers[lib::kConnect] = {cd::kRefused};
    call_routine(f_00002150);
    EXPECT_EQ(ctx.r[0], u32(-57));
    g_answers[lib::kConnect] = {u32(-2)};
    call_routine(f_00002150);
    EXPECT_EQ(ctx.r[0], u32(-56));
}

// While HIRQ lacks 0x10 the poll answers 0 and leaves the reader alone. Once the bit is set, it
// asks the reader for up to 0x8000 bytes at the loader's destination.
TEST_F(CdBoot, read_poll_waits_for_the_play_end) {
    ctx.r[4] = 0x06004000;
    call_routine(f_00002218);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(calls_to(0x2292).empty());
    g_answers[lib::kHirqRead] = {0x10};
    ctx.r[4] = 0x06004000;
    call_routine(f_00002218);
    // The loader polls again on 0, so a finished read that copied nothing has to be reported as
    // something else.
    EXPECT_EQ(ctx.r[0], 1u) << "a reader answering 0 counts as done";
    const Call reader = calls_to(0x2292)[0];
    EXPECT_EQ(reader.r4, 0x10u);
    EXPECT_EQ(reader.r5, 0x8000u);
    EXPECT_EQ(reader.r6, 0x06004000u);
}

// The top byte of the session entry is the last session's first track, which selects a long in the
// table of contents. Bit 0x40000000 there marks a data track. Track 0x63 is 99, at index 98; 0 and
// 0x64 lie outside 1 to 99 and give -47.
TEST_F(CdBoot, disc_check_and_last_session) {
    stand_in(0x1A46, recorded<0x1A46>);
    // Static, so that the lambda below can read them without a capture while the loop changes them
    // for each row.
    static u32 sessions = 0x01000000, last = 0x01001000;
    stand_in(lib::kSessionInfo, [](SH2Context& ctx) {
        st32(ctx.r[5], ctx.r[4] == 0 ? sessions : last);
        ctx.r[0] = 0;
        rts(ctx);
    });
    stand_in(lib::kGetToc, [](SH2Context& ctx) {
        for (u32 k = 0; k < 102; k++)
            st32(ctx.r[4] + 4 * k, k == 98 ? 0x40000000 : 0x01000000);
        ctx.r[0] = 0;
        rts(ctx);
    });
    const struct {
        u32 sessions, last, result;
    } cases[] = {
        {0x01000000, 0x01001000, u32(-3)}, // track 1: audio
        {0x02000000, 0x63001000, 0},       // track 99: data, the entry at +392
        {0x00000000, 0x00001000, u32(-47)},
        {0x01000000, 0x64001000, u32(-47)},
    };
    for (const auto& c : cases) {
        sessions = c.sessions;
        last = c.last;
        call_routine(f_00001FF0);
        EXPECT_EQ(ctx.r[0], c.result) << std::hex << c.last;
    }
    EXPECT_EQ(calls_to(lib::kMergeAndClear)[0].r4, 0xFFDFu);
}

TEST_F(CdBoot, the_disc_checks_second_entry_ends_as_the_check_does) {
    // The check's frame as its first part leaves it: PR pushed, 0x1A0 bytes below.
    push(ctx, 0x06001234);
    // The second entry expects this frame to be there already: it must release the 0x1A0 bytes,
    // take the return address off the stack and leave r0 alone.
    ctx.r[15] -= 0x1A0;
    ctx.r[0] = u32(-13);
    p_firmware::f_00002000(ctx);
    EXPECT_EQ(ctx.r[0], u32(-13));
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.pc, 0x06001234u);
    EXPECT_TRUE(g_calls.empty());
}

// Kind 3 sends f_0000243C to the CD. With r4 at 0 it changes the directory and starts reading file
// 2; with a destination in r4, as in the rows at the end, it goes on to the reader.
TEST_F(CdBoot, item_2_from_the_cd) {
    put32(0x06000290, 3);
    stand_in(lib::kScope, [](SH2Context& ctx) {
        st32(ctx.r[4], answer(0x5515));
        st32(ctx.r[5], 4);
        ctx.r[0] = 0;
        rts(ctx);
    });
    g_answers[0x5515] = {2};
    ctx.r[4] = 0;
    call_routine(f_0000243C);
    EXPECT_EQ(ctx.r[0], 0u);
    const Call read = calls_to(lib::kReadFile)[0];
    EXPECT_EQ(read.r5, 2u);
    EXPECT_EQ(calls_to(lib::kChangeDirectory)[0].r5, 0xFFFFFFu);
    // The directory in reach now starts at file 3, so file 2 is not in it and the answer is -74.
    g_answers[0x5515] = {3};
    ctx.r[4] = 0;
    call_routine(f_0000243C);
    EXPECT_EQ(ctx.r[0], u32(-74));
    put32(0x06000290, 1);
    g_calls.clear();
    ctx.r[4] = 0;
    call_routine(f_0000243C);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(g_calls.empty()) << "not the CD: no command";

    put32(0x06000290, 3);
    stand_in(lib::kFileInfo, [](SH2Context& ctx) {
        // The file size, 10 bytes. The reader works in longs, so a full read answers 12; 8 is
        // short and becomes -78, while the reader's own error is passed on.
        st32(ctx.r[5] + 4, 10);
        ctx.r[0] = 0;
        rts(ctx);
    });
    const struct {
        u32 read, result;
    } cases[] = {{12, 12}, {8, u32(-78)}, {u32(-61), u32(-61)}};
    for (const auto& c : cases) {
        g_calls.clear();
        g_answers[0x2292] = {c.read};
        ctx.r[4] = 0x06040000;
        call_routine(f_0000243C);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(calls_to(0x2292)[0].r5, 10u);
        EXPECT_EQ(calls_to(lib::kAbortFile).size(), 1u) << "the read always ends with an abort";
    }
}

// A negative argument does nothing and answers 1. With 0 the clean-up at 0x1BBE runs first and the
// disc check at 0x1FF0 only after it succeeds; a clean-up error is the answer as it stands.
TEST_F(FirmwareTest, data_path_reset_entry) {
    stand_in(0x1BBE, recorded<0x1BBE>);
    stand_in(0x1FF0, recorded<0x1FF0>);
    ctx.r[4] = u32(-5);
    call_routine(f_00002720);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_TRUE(g_calls.empty());
    ctx.r[4] = 0;
    call_routine(f_00002720);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(calls_to(0x1BBE).size(), 1u);
    EXPECT_EQ(calls_to(0x1FF0).size(), 1u);
    g_calls.clear();
    g_answers[0x1BBE] = {u32(-25)};
    ctx.r[4] = 0;
    call_routine(f_00002720);
    EXPECT_EQ(ctx.r[0], u32(-25));
    EXPECT_TRUE(calls_to(0x1FF0).empty());
}

} // namespace
} // namespace firmware_test
