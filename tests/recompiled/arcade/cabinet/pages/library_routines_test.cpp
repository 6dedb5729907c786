// The library routines under the pages: the unsigned division and the right
// shifts by a variable count, the cache purge, the unpacker, the task list's
// start, the display-state reset and the view task with its transform.
#include "runtime/board/io_ports.h"
#include "tests/recompiled/arcade/cabinet/pages/board_pages_fixture.h"

namespace kit_test {
namespace {

using LibraryTest = BoardPageTest;

// The return address goes into pr before the direct call, so the tests can check through pc that
// the routine came back to it. The quotient is read from r0.
u32 divide(SH2Context& ctx, u32 dividend, u32 divisor) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    ctx.pr = kReturn;
    f_06026404(ctx);
    return ctx.r[0];
}

TEST_F(LibraryTest, unsigned_division_is_exact_and_keeps_r2) {
    struct Case {
        u32 dividend, divisor, quotient;
    };
    // A divisor of 0x80000000 would be negative in a signed division. 0x80000000 / 3 is
    // 715,827,882 with 2 left over, so the remainder must be dropped, not rounded.
    const Case cases[] = {{0xFFFFFFFF, 1, 0xFFFFFFFF}, {0xFFFFFFFF, 0xFFFFFFFF, 1}, {7, 0x80000000, 0},
                          {100, 7, 14},               {0x80000000, 3, 0x2AAAAAAA}, {5, 6, 0}};
    for (const Case& c : cases) {
        ctx.r[2] = 0x12345678;
        EXPECT_EQ(divide(ctx, c.dividend, c.divisor), c.quotient) << c.dividend << " / " << c.divisor;
        EXPECT_EQ(ctx.r[1], c.quotient);
        EXPECT_EQ(ctx.r[2], 0x12345678u);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    // The step division against the host's over a spread of operands.
    u32 seed = 1;
    for (int k = 0; k < 2000; k++) {
        seed = seed * 1103515245 + 12345;
        const u32 n = seed;
        seed = seed * 1103515245 + 12345;
        // Shifting by 0 to 31 places spreads the divisors from full width down to one bit, and the
        // or with 1 keeps out 0, for which the host's n / d is undefined.
        const u32 d = (seed >> (seed & 31)) | 1;
        ASSERT_EQ(divide(ctx, n, d), n / d) << n << " / " << d;
    }
    EXPECT_EQ(get32(kRuntimeError), 0u);
    EXPECT_EQ(ticks_used(), 0);
}

TEST_F(LibraryTest, division_by_zero_gives_zero_and_sets_the_error_word) {
    ctx.r[2] = 0xCAFE;
    // T starts at the opposite of the expected 1, so the check below passes only if the routine
    // sets it.
    ctx.t = 0;
    EXPECT_EQ(divide(ctx, 1234, 0), 0u);
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
    // On this path r1 carries the error code, where a normal division leaves a second copy of the
    // quotient.
    EXPECT_EQ(ctx.r[1], 0x44Eu);
    EXPECT_EQ(ctx.t, 1u); // the divisor's test
    EXPECT_EQ(ctx.r[2], 0xCAFEu);
}

TEST_F(LibraryTest, right_shifts_by_a_variable_count) {
    struct Case {
        SH2Fn fn;
        u32 value, count, result;
        i32 ticks;
    };
    // The first routine fills with the sign bit, the second with zeros, and a count past 31 leaves
    // just the fill. A negative count leaves the value alone, as 0x1234 by -5 shows. For the sign
    // fill, 0x80000000 by 25 is -2^31 / 2^25 = -64, or 0xFFFFFFC0.
    const Case cases[] = {
        {f_0602670C, 0x80000000, 31, 0xFFFFFFFF, 0}, {f_0602670C, 0xFFFFFFFF, 100, 0xFFFFFFFF, 0},
        {f_0602670C, 0x7FFFFFFF, 100, 0, 0},          {f_0602670C, u32(-256), 4, u32(-16), 0},
        {f_0602670C, 0x40000000, 30, 1, 0},           {f_0602670C, 0x1234, u32(-5), 0x1234, 0},
        {f_0602670C, 0x1234, 8, 0x12, 1},             {f_0602670C, 0x1234, 0, 0x1234, 1},
        {f_0602670C, 0x12340000, 9, 0x91A00, 0},       {f_0602670C, 0x80000000, 25, 0xFFFFFFC0, 0},
        {f_06026824, 0x80000000, 31, 1, 0},           {f_06026824, 0xFFFFFFFF, 16, 0xFFFF, 0},
        {f_06026824, 0xFFFFFFFF, 32, 0, 0},           {f_06026824, 0xFFFFFFFF, u32(-1), 0xFFFFFFFF, 0},
        {f_06026824, 0x1234, 0, 0x1234, 0},
    };
    for (const Case& c : cases) {
        // The budget falls by one a tick, so the difference across the run is the cost of this
        // case alone.
        const i32 before = ctx.poll_budget;
        ctx.r[0] = c.value;
        ctx.r[1] = c.count;
        ctx.r[2] = 0x5A5A;
        run(c.fn);
        EXPECT_EQ(ctx.r[0], c.result) << std::hex << c.value << " by " << c.count;
        EXPECT_EQ(before - ctx.poll_budget, c.ticks) << std::hex << c.value << " by " << c.count;
        EXPECT_EQ(ctx.r[2], 0x5A5Au);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

std::vector<u32> g_stores;
void store_seen(u32 address, u32, int, const void*) { g_stores.push_back(address); }

TEST_F(LibraryTest, cache_purge_stores_once_a_line_and_ticks_between) {
    struct Case {
        u32 start, length;
        std::vector<u32> stores;
        i32 ticks;
    };
    // Each store goes to the start of a 16-byte line with 0x40000000 added: 0x0603347C becomes
    // 0x46033470. The number of stores follows the length, 48 / 16 = 3, and the ticks fall between
    // them, so 2.
    const std::vector<Case> cases = {
        {0x0603347C, 0, {}, 0},
        {0x0603347C, 16, {0x46033470}, 0},
        {0x06033470, 48, {0x46033470, 0x46033480, 0x46033490}, 2},
    };
    g_sh2_watch_report = store_seen;
    sh2_set_watch(0x46033400, 0x100);
    for (const Case& c : cases) {
        g_stores.clear();
        const i32 before = ctx.poll_budget;
        ctx.r[4] = c.start;
        ctx.r[5] = c.length;
        run(f_06024D78);
        EXPECT_EQ(g_stores, c.stores) << std::hex << c.start << " " << c.length;
        EXPECT_EQ(before - ctx.poll_budget, c.ticks);
    }
}

// The unpacker from a stream placed in work RAM.
constexpr u32 kStream = 0x06050000, kOut = 0x06060000;
// The output area is not cleared here, so bytes from an earlier call stay behind the end of a
// shorter result.
u32 unpack(SH2Context& ctx, const std::vector<u8>& stream) {
    for (u32 k = 0; k < stream.size(); k++)
        put8(kStream + k, stream[k]);
    ctx.r[4] = kStream;
    ctx.r[5] = kOut;
    ctx.pr = kReturn;
    f_0602570C(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    return ctx.r[0];
}
std::vector<u32> output(u32 n) {
    std::vector<u32> v;
    for (u32 k = 0; k < n; k++)
        v.push_back(get8(kOut + k));
    return v;
}

TEST_F(LibraryTest, unpacker_literals_short_and_long_copies) {
    struct Case {
        const char* name;
        std::vector<u8> stream;
        std::vector<u32> bytes;
        u32 stream_length;
    };
    // Flag bits are taken from bit 0 upwards: 1 is a literal, 0 0 a short copy with two length
    // bits after it, 0 1 a long copy. 0x51 gives 1, then 0 0 0 1, then 0 1: the literal 0x41, a
    // copy from one byte back (0xFF) of 0 * 2 + 1 + 2 = 3 bytes, and a long token whose two zero
    // bytes are the end mark. The source overlaps the output, so the copy must go byte by byte to
    // repeat 0x41.
    const std::vector<Case> cases = {
        {"literal and short copy", {0x51, 0x41, 0xFF, 0x00, 0x00}, {0x41, 0x41, 0x41, 0x41}, 5},
        {"long copy", {0x2B, 0x41, 0x42, 0xF4, 0xFF, 0x00, 0x00}, {0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x41, 0x42}, 7},
        {"end at once", {0x02, 0x00, 0x00}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 0xEE filling lets the comparison take in one byte past the unpacked data, which an
        // unpacker writing too far would change.
        std::memset(g_wram_h + (kOut & 0xFFFFF), 0xEE, 64);
        EXPECT_EQ(unpack(ctx, c.stream), c.bytes.size());
        EXPECT_EQ(output(u32(c.bytes.size()) + 1),
                  [&] {
                      auto v = c.bytes;
                      v.push_back(0xEE);
                      return v;
                  }());
        // Both pointers come back just past what was used: the input behind the end mark, the
        // output behind the last byte written.
        EXPECT_EQ(ctx.r[4], kStream + c.stream_length);
        EXPECT_EQ(ctx.r[5], kOut + c.bytes.size());
        EXPECT_EQ(ctx.r[3], kOut);
    }
}

TEST_F(LibraryTest, unpacker_long_copy_with_a_length_byte_and_its_time) {
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    // 0x15 gives the flags 1, 0 1, 0 1: the literal, a long copy and the end mark. The copy's
    // length comes from the extra byte: 0xC6 is 198, plus 1 makes 199 bytes, and the literal makes
    // it 200.
    EXPECT_EQ(unpack(ctx, {0x15, 0x41, 0xF8, 0xFF, 0xC6, 0x00, 0x00}), 200u);
    EXPECT_EQ(output(200), std::vector<u32>(200, 0x41));
    // One tick for the literal, one before the copy and one per copied byte,
    // and 1230 ns for each of the 200 bytes.
    EXPECT_EQ(ticks_used(), 1 + 1 + 199 + 246000 / 400);
    // 246,000 ns are exactly 615 ticks of 400 ns, so nothing is carried over.
    EXPECT_EQ(stv_timing::remainder_ns[0], 246000u % 400);
    // Without the byte charges in fast combat on the master.
    ostrel_timing::fast_combat = 1;
    ctx.poll_budget = 1 << 30;
    unpack(ctx, {0x15, 0x41, 0xF8, 0xFF, 0xC6, 0x00, 0x00});
    EXPECT_EQ(ticks_used(), 201);
}

TEST_F(LibraryTest, unpacker_reads_the_next_flag_byte_when_the_ninth_bit_is_needed) {
    // Eight literals take the first flag byte's eight bits; the ninth token's
    // flag comes from the byte right after the eighth literal's data. The
    // second flag byte 0x01 gives a literal, then flags 0, 1 (long) and the
    // end mark.
    const std::vector<u8> first = {0xFF, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<u8> stream = first;
    for (u8 b : {0x05, 9, 0x00, 0x00})
        stream.push_back(b);
    // An unpacker that fetched new flags as soon as the eighth bit was used up would take the
    // literal 8 for a flag byte and misread all that follows.
    EXPECT_EQ(unpack(ctx, stream), 9u);
    EXPECT_EQ(output(9), (std::vector<u32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ctx.r[4], kStream + stream.size());
    // A short copy whose length bits straddle the two flag bytes: seven
    // literals, then flags 0 (from the first byte), 0, a=1, b=0 from the second.
    EXPECT_EQ(unpack(ctx, {0x7F, 1, 2, 3, 4, 5, 6, 7, 0x12, 0xFE, 0x00, 0x00}), 11u);
    EXPECT_EQ(output(11), (std::vector<u32>{1, 2, 3, 4, 5, 6, 7, 6, 7, 6, 7}));
}

// Task records: record k at 0x060335E8 + 32k.
u32 record(u32 k) { return kTaskRecords + 32 * k; }

TEST_F(LibraryTest, task_list_initialisation_chains_the_unused_records) {
    put32(record(0), 0x1111);
    put32(record(5) + 16, 0xABCD); // left alone: a record is cleared when taken
    run(f_06024DA8);
    EXPECT_EQ(get32(record(0)), 0u);
    EXPECT_EQ(get32(record(0) + 4), 0u);
    EXPECT_EQ(get32(record(0) + 8), 0u);
    // Record 0 heads the running list, so the free chain starts at record 1. It is linked through
    // offset 4 and closed by a 0 in record 127.
    EXPECT_EQ(get32(kFreeRecords), record(1));
    for (u32 k = 1; k < 127; k++)
        ASSERT_EQ(get32(record(k) + 4), record(k + 1)) << k;
    EXPECT_EQ(get32(record(127) + 4), 0u);
    EXPECT_EQ(get32(record(5) + 16), 0xABCDu);
    EXPECT_EQ(ticks_used(), 127);
}

TEST_F(LibraryTest, tasks_start_from_a_table_at_the_front_of_the_list) {
    constexpr u32 kTable = 0x06050000;
    run(f_06024DA8);
    // An empty table starts nothing.
    put32(kTable, 0);
    ctx.r[4] = kTable;
    ctx.poll_budget = 1 << 30;
    mark_saved();
    run(f_06024F84);
    expect_saved();
    EXPECT_EQ(get32(kFreeRecords), record(1));
    EXPECT_EQ(get32(record(0) + 4), 0u);
    EXPECT_EQ(ticks_used(), 0);
    // Three handlers, with a task already in the list behind them.
    put32(record(0) + 4, record(100));
    put32(record(100) + 4, 0);
    // The junk covers the links at offset 4 too, which is why they are written again after this
    // loop.
    for (u32 k = 1; k <= 3; k++)
        for (u32 w = 0; w < 8; w++)
            put32(record(k) + 4 * w, 0xDEAD0000 | w);
    put32(record(3) + 4, record(4)); // the chain's links survive the clearing
    put32(record(1) + 4, record(2));
    put32(record(2) + 4, record(3));
    put_longs(kTable, {0x06070000, 0x06070010, 0x06070020, 0});
    ctx.r[4] = kTable;
    run(f_06024F84);
    EXPECT_EQ(get32(kFreeRecords), record(4));
    // The new tasks stand in the table's order, ahead of the one that was already there: head, 1,
    // 2, 3, 100.
    EXPECT_EQ(get32(record(0) + 4), record(1));
    EXPECT_EQ(get32(record(1) + 4), record(2));
    EXPECT_EQ(get32(record(2) + 4), record(3));
    EXPECT_EQ(get32(record(3) + 4), record(100));
    for (u32 k = 1; k <= 3; k++) {
        EXPECT_EQ(get32(record(k)), 0x06070000 + 16 * (k - 1));
        EXPECT_EQ(get32(record(k) + 8), 0u);
        EXPECT_EQ(get8(record(k) + 14), 0u);
        for (u32 w = 3; w < 8; w++)
            EXPECT_EQ(get32(record(k) + 4 * w), 0u) << k << " " << w;
    }
    EXPECT_EQ(ctx.r[4], kTable + 16);
    // A tick per task and one per cleared long.
    EXPECT_EQ(ticks_used(), 3 * 9);
}

TEST_F(LibraryTest, display_reset_blanks_the_image_and_video_memory) {
    stand_in(pages::kRotationReset, seen<pages::kRotationReset>);
    // Both values are tried because the routine must leave this word as it found it. One value
    // alone could not tell that from storing a constant.
    for (u32 previous : {1u, 0u}) {
        SCOPED_TRACE(previous);
        put32(kVdp2Commit, previous);
        put32(kTextCommit, 0);
        put32(kVdp2Base, 0);
        // 72 longs reach from offset 0x00 to 0x11C. The pattern ensures that a 0 found there later
        // was written by the routine.
        for (u32 k = 0; k < 72; k++)
            put32(kVdp2Image + 4 * k, 0x77777777);
        st32(0x25E00000, 0x11111111);
        st32(0x25E7FFFC, 0x22222222);
        st32(0x25F00FFC, 0x33333333);
        g_seen.clear();
        // Otherwise the 320 ns left by the first pass would join the 320 of the second and make
        // one more tick.
        stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
        ctx.poll_budget = 1 << 30;
        mark_saved();
        run(f_06024860);
        expect_saved();
        EXPECT_EQ(get32(kVdp2Commit), previous);
        EXPECT_EQ(get32(kTextCommit), 1u);
        EXPECT_EQ(get32(kVdp2Base), kVdp2Image);
        EXPECT_EQ(get32(kVdp2Image), 0u);
        EXPECT_EQ(get32(kVdp2Image + 0x0C), 0x1000u);
        EXPECT_EQ(get32(kVdp2Image + 0x1C), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kVdp2Image + 0x8C), 0x10000u);
        EXPECT_EQ(get32(kVdp2Image + 0xBC), 0x12F10000u);
        EXPECT_EQ(get32(kVdp2Image + 0xE0), 0x00200000u);
        EXPECT_EQ(get32(kVdp2Image + 0x11C), 0u);
        EXPECT_EQ(ctx.gbr, kVdp2Image);
        EXPECT_EQ(ld32(0x25E00000), 0u);
        EXPECT_EQ(ld32(0x25E7FFFC), 0u);
        EXPECT_EQ(ld32(0x25F00FFC), 0u);
        EXPECT_EQ(g_seen.size(), 1u);
        // Four calls, the VRAM's 65,535 ticks with 65,536 x 45 ns, the colour
        // RAM's 511.
        EXPECT_EQ(ticks_used(), 4 + 65535 + 7372 + 511);
        // 65,536 x 45 = 2,949,120 ns, which is 7,372 ticks of 400 ns and 320 ns over.
        EXPECT_EQ(stv_timing::remainder_ns[0], 320u);
    }
    // Fast combat on the master skips the nanosecond charge.
    ostrel_timing::fast_combat = 1;
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    ctx.poll_budget = 1 << 30;
    run(f_06024860);
    EXPECT_EQ(ticks_used(), 4 + 65535 + 511);
    EXPECT_EQ(stv_timing::remainder_ns[0], 0u);
}

// The pool's allocation: the whole block from the pool's start, pushed on
// the task's block list.
void allocate_from_start(SH2Context& ctx) {
    const u32 block = kPoolStart;
    put32(block, get32(ctx.r[4] + 8));
    // The 8 header bytes and the request are rounded up to a multiple of 16: a request of 100
    // gives 123 & ~15 = 112.
    put32(block + 4, (ctx.r[5] + 23) & ~15u);
    put32(ctx.r[4] + 8, block);
    ctx.r[0] = block + 8;
    rts(ctx);
}

TEST_F(LibraryTest, view_task_first_step_takes_its_block_and_goes_idle) {
    stand_in(0x060250D8, allocate_from_start);
    const u32 task = record(1);
    put32(task + 8, 0);
    ctx.r[4] = task;
    mark_saved();
    run(f_060245E0);
    expect_saved();
    EXPECT_EQ(get32(kCamera), task);
    EXPECT_EQ(get32(task), 0x060245DCu);
    EXPECT_EQ(get32(task + 8), kPoolStart);
    EXPECT_EQ(ctx.r[0], kPoolStart + 8);
}

// The transform from a made-up sine table: entry k holds k - 2048 + 0x100,
// so every angle gives a distinct value.
i32 table_entry(u32 index) { return i32(index) - 2048 + 0x100; }
i32 s(u32 angle) { return table_entry((angle >> 4) & 0xFFF); }
// The cosine is read 1024 entries, a quarter turn, further on without wrapping, so the table needs
// 4096 + 1024 = 5120 entries.
i32 c(u32 angle) { return table_entry(((angle >> 4) & 0xFFF) + 1024); }

TEST_F(LibraryTest, view_transform_from_angles_and_position) {
    for (u32 k = 0; k < 5120; k++)
        put16(kSines + 2 * k, u32(table_entry(k)));
    constexpr u32 kTask = 0x06050000, kBlock = 0x06050100;
    put32(kCamera, kTask);
    put32(kTask + 8, kBlock);
    struct Case {
        u32 a1, a2;
        i32 x, y, z;
    };
    // In the second case the sum 0x14000 wraps to 0x4000, and the position checks the cut of small
    // values: 255, -1 and -256 become 0, -1 and -1 after the shift by 8.
    const Case cases[] = {{0, 0, 0x1234, -0x5678, 0x9ABC}, {0xC000, 0x8000, 255, -1, -256}, {0x1230, 0x0450, 0, 0, 0}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << cs.a1 << " " << cs.a2);
        put16(kBlock + 24, cs.a1);
        put16(kBlock + 26, cs.a2);
        put32(kBlock + 8, u32(cs.x));
        put32(kBlock + 12, u32(cs.y));
        put32(kBlock + 16, u32(cs.z));
        // The check below expects 0 in row 0, column 1, and finds it whether or not the routine
        // writes that cell.
        put32(kBlock + 120, 0);
        ctx.macl = 0x13579BDF;
        ctx.r[12] = 0x2468;
        ctx.poll_budget = 1 << 30;
        run(f_0602460C);
        EXPECT_EQ(ctx.macl, 0x13579BDFu);
        EXPECT_EQ(ctx.r[12], 0x2468u);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ticks_used(), 0);
        const u32 sum = (cs.a1 + cs.a2) & 0xFFFF, diff = (cs.a1 - cs.a2) & 0xFFFF;
        const i32 sp = 2 * s(sum), sm = 2 * s(diff), cp = 2 * c(sum), cm = 2 * c(diff);
        // The products of two angles come from sums: sin a1 * sin a2 is (cos(a1 - a2) - cos(a1 +
        // a2)) / 2, and likewise for the others. The made-up table does not obey these identities,
        // so a routine that multiplied the sines directly would give other numbers.
        const i32 m[3][3] = {{2 * c(cs.a2), 0, 2 * s(cs.a2)},
                             {(cm - cp) >> 1, 2 * c(cs.a1), (-sp - sm) >> 1},
                             {(sm - sp) >> 1, 2 * s(cs.a1), (cm + cp) >> 1}};
        const i32 p[3] = {cs.x >> 8, cs.y >> 8, cs.z >> 8};
        for (u32 row = 0; row < 3; row++) {
            i32 t = 0;
            for (u32 col = 0; col < 3; col++) {
                EXPECT_EQ(i32(get32(kBlock + 116 + 16 * row + 4 * col)), m[row][col]) << row << col;
                // Both factors lose their low 8 bits before the multiplication. Row 0 of the first
                // case: -(-1536 >> 8) * 18 - (-3584 >> 8) * 154 = 108 + 2156 = 2264. The skipped
                // product is 0 in any case.
                if (row != 0 || col != 1) t -= (m[row][col] >> 8) * p[col];
            }
            EXPECT_EQ(i32(get32(kBlock + 128 + 16 * row)), t) << row;
        }
    }
}

} // namespace
} // namespace kit_test
