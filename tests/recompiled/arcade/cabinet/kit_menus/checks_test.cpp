// The memory and ROM checks: the ROM sums, the check family's test blocks and
// results, the list, and the way into the low-work-RAM copy and back.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// Runs the recompiled ROM-sum, memory-check, list and low-copy routines on a prepared register
// context and compares registers, test blocks and table states with fixed values. sum() feeds the
// two CRC routines. The check tests put memory_test() in place of the diagnostic routine: it
// answers with g_test_result and leaves the block it was handed in g_block. These globals and the
// call log outlive a single run, so a result has to be chosen, and a log emptied, before the run
// that depends on it.
constexpr u32 kBlock = 0x06050000;
constexpr u32 kArea = 0x06052000;
constexpr u32 kProgressStandIn = 0x06030000;

class ChecksTest : public KitTest {
  protected:
    // Fills a block with start, length and progress routine, passes it in r4 and returns the sum
    // from r0. The routine must hand r4 back unchanged, which is checked on each call.
    u32 sum(SH2Fn fn, u32 start, std::initializer_list<u8> bytes) {
        put_bytes(start, bytes);
        put32(kBlock + test_block::kStart, start);
        put32(kBlock + test_block::kLength, u32(bytes.size()));
        put32(kBlock + test_block::kRoutine, kProgressStandIn);
        ctx.r[4] = kBlock;
        run(fn);
        EXPECT_EQ(ctx.r[4], kBlock);
        return ctx.r[0];
    }
};

TEST_F(ChecksTest, RomSumIsTheDelayedCrc) {
    struct Case {
        const char* why;
        SH2Fn fn;
        u32 start;
        std::initializer_list<u8> bytes;
        u32 want;
    };
    const Case cases[] = {
        {"abc", f_0601CD84, kArea, {0x61, 0x62, 0x63}, 0x645B},
        {"one zero byte", f_0601CD84, kArea, {0x00}, 0xAB5E},
        {"one 0xFF byte", f_0601CD84, kArea, {0xFF}, 0xABA1},
        {"odd lane from an even start", f_0601CDFC, kArea, {0x61, 0x62, 0x63}, 0x06B0},
        {"odd lane from an odd start", f_0601CDFC, kArea + 1, {0x61, 0x62, 0x63}, 0xF95B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        mark_saved();
        EXPECT_EQ(sum(c.fn, c.start, c.bytes), c.want);
        expect_saved();
    }
}

std::vector<u32> g_progress_left;
TEST_F(ChecksTest, RomSumCallsItsProgressEvery8192BytesButNotAtTheEnd) {
    // The progress routine may change r0-r8 without disturbing the sum.
    stand_in(kProgressStandIn, [](SH2Context& c) {
        g_progress_left.push_back(c.r[4]);
        for (int i = 0; i <= 8; i++)
            c.r[i] = 0xBAD0000u + i;
        rts(c);
    });
    // The expected number of calls is (length - 1) / 8192: none for 8192, one for 8193 and three
    // for 24581. A length that ends exactly on a boundary therefore gets no call for its last
    // chunk.
    for (u32 length : {8192u, 8193u, 3 * 8192u + 5u}) {
        SCOPED_TRACE(length);
        g_progress_left.clear();
        for (u32 k = 0; k < length; k++)
            put8(kArea + k, k * 7);
        put32(kBlock + test_block::kStart, kArea);
        put32(kBlock + test_block::kLength, length);
        put32(kBlock + test_block::kRoutine, kProgressStandIn);
        ctx.r[4] = kBlock;
        run(f_0601CD84);
        EXPECT_EQ(g_progress_left, std::vector<u32>((length - 1) / 8192, kBlock));
        const u32 with_calls = ctx.r[0];
        // The same sum with a routine that changes nothing.
        stand_in(kProgressStandIn, [](SH2Context& c) { rts(c); });
        // r4 is not loaded again, so this run also relies on the first one having left the block's
        // address there.
        run(f_0601CD84);
        EXPECT_EQ(ctx.r[0], with_calls);
        // The recording routine goes back in for the next length, which again expects its calls to
        // be logged.
        stand_in(kProgressStandIn, [](SH2Context& c) {
            g_progress_left.push_back(c.r[4]);
            for (int i = 0; i <= 8; i++)
                c.r[i] = 0xBAD0000u + i;
            rts(c);
        });
    }
}

// A memory test that records its block and answers with a chosen r0.
u32 g_test_result;
std::vector<u32> g_block;
// Copies ten longwords, so g_block[9] is the one at offset 36. The list is emptied first and holds
// only the block of the latest call.
void memory_test(SH2Context& ctx) {
    g_block.clear();
    for (u32 k = 0; k < 40; k += 4)
        g_block.push_back(get32(ctx.r[4] + k));
    ctx.r[0] = g_test_result;
    rts(ctx);
}

// The status is sampled inside the test routine as well as after the run. Result 0 ends as 2 and
// result 1 as 3; during the test it is 1, except for the routine without a percentage, where it is
// still 0.
TEST_F(ChecksTest, CheckFamilyBuildsItsBlockAndMarksTheEntry) {
    struct Case {
        const char* why;
        SH2Fn fn;
        u32 test, progress, length, result;
        u32 status_during, status_after;
    };
    const Case cases[] = {
        {"half-words, good", f_0601C91C, diag::kHalfTest, 0x06018BA0, 0x80000, 0, 1, 2},
        {"bytes, bad", f_0601C9A4, diag::kByteTest, 0x06018BA0, 0x4000, 1, 1, 3},
        {"without a percentage", f_0601CA2C, diag::kHalfTest, 0x06018508, 0x40000, 0, 0, 2},
    };
    static u32 status_seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        g_calls.clear();
        stand_in(c.test, [](SH2Context& x) {
            status_seen = get8(check::status(6));
            memory_test(x);
        });
        stand_in(0x06018C7A, half_copy); // keeps the fixture's order of stand-ins
        stand_in(kit::kFieldWait, recorder<kit::kFieldWait>);
        // Entries are four bytes long, so offset 24 is entry 6, here at column 4, row 9.
        put_bytes(kCheckTable + 24, {4, 9, 6, 0});
        g_test_result = c.result;
        mark_saved();
        ctx.r[4] = 6;
        ctx.r[5] = 0x25C00000;
        ctx.r[6] = c.length;
        run(c.fn);
        expect_saved();
        EXPECT_EQ(status_seen, c.status_during);
        EXPECT_EQ(get8(check::status(6)), c.status_after);
        // The last word holds a text-map offset in its upper half: 9 rows of 128 bytes, 4 cells of
        // 2 bytes and 10 bytes more make 1170, or 0x0492, giving 0x0492FFFF.
        const std::vector<u32> want = {0x25C00000, c.length, 0, c.progress, (9 * 128 + 4 * 2 + 10) << 16 | 0xFFFF};
        EXPECT_EQ(std::vector<u32>(g_block.begin(), g_block.begin() + 5), want);
        // This is the index of the last longword: a length of 0x4000 bytes gives 0xFFF.
        EXPECT_EQ(g_block[9], c.length / 4 - 1);
        // The list is drawn again, ending in one field wait.
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), Call{kit::kFieldWait, g_calls.back().r4,
                                                                    g_calls.back().r5, g_calls.back().r6,
                                                                    g_calls.back().r7}),
                  1);
    }
}

// r4 carries the first half's result. With 1 the test routine is not called and both entries turn
// bad; with 0 the second half is tested and its result decides.
TEST_F(ChecksTest, SecondFrameBufferCheckRunsOnlyAfterAGoodFirst) {
    static u32 tests_run;
    tests_run = 0;
    stand_in(diag::kHalfTest, [](SH2Context& x) {
        tests_run++;
        memory_test(x);
    });
    g_test_result = 0;
    ctx.r[4] = 1;
    run(f_0601CB50);
    EXPECT_EQ(tests_run, 0u);
    EXPECT_EQ(get8(check::status(7)), check::kBad);
    EXPECT_EQ(get8(check::status(8)), check::kBad);
    ctx.r[4] = 0;
    run(f_0601CB50);
    EXPECT_EQ(tests_run, 1u);
    // The two halves share one count of 0x20000 longwords, so the second starts at 0x10000 and
    // ends at 0x1FFFF.
    EXPECT_EQ(g_block[2], 0x10000u); // the count runs on from half-way
    EXPECT_EQ(g_block[9], 0x1FFFFu);
    EXPECT_EQ(get8(check::status(7)), check::kGood);
    EXPECT_EQ(get8(check::status(8)), check::kGood);
}

TEST_F(ChecksTest, FixedLengthCheckGivesItsStatusInR0) {
    stand_in(diag::kHalfTest, memory_test);
    g_test_result = 1;
    ctx.r[4] = 6;
    ctx.r[5] = 0x25C00000;
    // This length must have no effect: the block still gets 0x80000 bytes, and its last index is
    // 0x80000 / 4 - 1 = 0x1FFFF.
    ctx.r[6] = 0x1234;
    run(f_0601C7A0);
    EXPECT_EQ(ctx.r[0], check::kBad);
    EXPECT_EQ(get8(check::status(6)), check::kBad);
    EXPECT_EQ(g_block[1], 0x80000u);
    EXPECT_EQ(g_block[9], 0x1FFFFu);
}

// The firmware's block copy: r0 = records of count, destination, source.
void block_copy(SH2Context& ctx) {
    u32* r = ctx.r;
    r[6] = get32(r[0]);
    r[3] = get32(r[0] + 4);
    r[1] = get32(r[0] + 8);
    // r0 is left on the next record, so a second call without reloading r0 copies the following
    // one.
    r[0] += 12;
    // The count is tested after the copy, so it must be at least 1; a count of 0 would wrap round
    // instead of copying nothing.
    do {
        r[4] = get32(r[1]);
        r[1] += 4;
        put32(r[3], r[4]);
        r[3] += 4;
    } while (--r[6] != 0);
    rts(ctx);
}
constexpr u32 kBlockCopyAt = 0x06030100;

TEST_F(ChecksTest, HighWorkRamCheckRunsFromTheLowCopyAndKeepsItsResult) {
    // The copy routine's records: all of the tested stack's page, and the
    // firmware words; the way back is the restore routine's own business.
    put32(service::kBlockCopy, kBlockCopyAt);
    // Two records of 12 bytes each: 0x400 longwords are the 0x1000 bytes below the stack top, and
    // 0x100 longwords are the first 0x400 bytes of high work RAM.
    put_longs(0x0601CD04, {0x400, kStack - 0x1000 - kLowCopyDistance, kStack - 0x1000, 0x100,
                           0x06000000 - kLowCopyDistance, 0x06000000});
    stand_in(kBlockCopyAt, block_copy);
    static u32 test_sp, test_mask;
    stand_in(diag::kLongTest, [](SH2Context& c) {
        test_sp = c.r[15];
        test_mask = c.i;
        memory_test(c);
    });
    stand_in(kLowCopyRestore, [](SH2Context& c) {
        // Back into high work RAM with what the copy's frame holds now.
        for (u32 k = 0; k < 0x1000; k += 4)
            put32(kStack - 0x1000 + k, get32(kStack - 0x1000 - kLowCopyDistance + k));
        // Stack pointer and return address both move up by the same distance, so the caller goes
        // on in high work RAM with the frame just copied back.
        c.r[15] += kLowCopyDistance;
        c.pc = c.pr + kLowCopyDistance;
    });
    put32(service::kPatternProgressRom, 0); // read from the firmware image, absent here
    g_test_result = 1;
    mark_saved();
    run(f_0601C824);
    expect_saved();
    // The test routine runs on the lowered stack, 52 bytes deep, which is inside the copied page.
    EXPECT_EQ(test_sp, kStack - 8 - 44 - kLowCopyDistance);
    EXPECT_EQ(test_mask, 15u);
    EXPECT_EQ(ctx.i, 0u);
    EXPECT_EQ(g_block[0], 0x06000000u);
    EXPECT_EQ(g_block[1], 0x100000u);
    EXPECT_EQ(get8(check::status(4)), check::kBad);
    EXPECT_EQ(get8(check::status(5)), check::kBad);
}

TEST_F(ChecksTest, IntoTheLowCopyReturnsBelowWithTheStackLowered) {
    put32(service::kBlockCopy, kBlockCopyAt);
    static std::vector<u32> copies;
    copies.clear();
    stand_in(kBlockCopyAt, [](SH2Context& c) {
        copies.push_back(c.r[0]);
        // The second call finds its record through this step: 0x0601CD04 + 12 = 0x0601CD10.
        c.r[0] += 12;
        rts(c);
    });
    ctx.pr = 0x0601C8B4;
    // Called directly with pr set by hand, because it comes back at another address than pr:
    // 0x0601C8B4 - 0x05E00000 = 0x0021C8B4. r1 holds that distance negated, 0xFA200000.
    f_0601CCDC(ctx);
    EXPECT_EQ(ctx.pc, 0x0021C8B4u);
    EXPECT_EQ(ctx.pr, 0x0021C8B4u);
    EXPECT_EQ(ctx.r[0], 0x0021C8B4u);
    EXPECT_EQ(ctx.r[1], 0xFA200000u);
    EXPECT_EQ(ctx.r[5], kBlockCopyAt);
    EXPECT_EQ(ctx.r[15], kStack - kLowCopyDistance);
    EXPECT_EQ(copies, (std::vector<u32>{0x0601CD04, 0x0601CD10}));
}

TEST_F(ChecksTest, ListShowsLabelNumbersAndStates) {
    stand_in(0x06017DF4, cursor_recorder<0x06017DF4>);
    stand_in(0x0601765A, cursor_recorder<0x0601765A>);
    stand_in(kit::kFieldWait, recorder<kit::kFieldWait>);
    // Each entry is column, row, number and state. Entry 0 has the one-digit number 7 and entry 1
    // the state 5, the two special cases; the others print 12 and go through states 0 to 4.
    for (u32 k = 0; k < 12; k++)
        put_bytes(kCheckTable + 4 * k, {2, u8(10 + k), u8(k == 0 ? 7 : 12), u8(k == 1 ? 5 : k % 5)});
    mark_saved();
    run(f_0601C5B0);
    expect_saved();
    // Entry 0: label at 2; the single digit at 4 (the stand-in moved 2), then
    // the state text 3 cells on.
    EXPECT_EQ(g_calls[0], (Call{0x06017DF4, 0x7000, 0x06027BD4, 2, 10}));
    EXPECT_EQ(cell(4, 10), 0x7037u);
    EXPECT_EQ(g_calls[1], (Call{0x06017DF4, 0x6000, 0x06027BD8, 7, 10}));
    // Entry 1: two characters by the printer, and no state text for 5.
    EXPECT_EQ(g_calls[3], (Call{0x0601765A, 0x7000, 12, 4, 11}));
    EXPECT_EQ(g_calls[4], (Call{0x06017DF4, 0x7000, 0x06027BD4, 2, 12}));
    // State texts lie four bytes apart, so state 2 is at 0x06027BD8 + 8. The index is 6 because
    // entry 0 logs two calls, entry 1 two, and entry 2 its label and number first.
    EXPECT_EQ(g_calls[6].r5, 0x06027BE0u); // entry 2: good
    ASSERT_EQ(g_calls.back().at, kit::kFieldWait);
    EXPECT_EQ(std::count_if(g_calls.begin(), g_calls.end(), [](const Call& c) { return c.at == kit::kFieldWait; }),
              1);
}

TEST_F(ChecksTest, SizeCodesUnpackMostSignificantPairFirst) {
    // 0x1B is the pairs 0, 1, 2, 3. The last byte, 0x7F, starts with pair 1, the thirteenth code;
    // its other three pairs are all 3, so storing one code too many would show.
    put32(kArea, 0x1B000000 | 0x40 | 0x3F);
    ctx.r[4] = kArea;
    ctx.r[5] = kArea + 16;
    run(f_0601CD6C);
    const std::vector<u32> want = {0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (u32 k = 0; k < 13; k++)
        EXPECT_EQ(get8(kArea + 16 + k), want[k]) << k;
    EXPECT_EQ(get8(kArea + 29), 0u);
}

} // namespace
} // namespace kit_test
