// Transfer states 2-4 through the transfer mode table or the completion
// routine, and the job, room and destination routines.
#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

// The transfer record lies inside the handle. Some routines below take kHandle and others kT, so
// the two must not be swapped.
constexpr u32 kT = kHandle + handle::kTransfer;
constexpr u32 kChunk = kWorkArea + work::kSectorChunk;
constexpr u32 kJob = kWorkArea + work::kTransferJob;
constexpr u32 kRows = 0x06071000; // where the mode table's routines are stood in
constexpr u32 kCompletion = 0x06071800, kPrepare = 0x06071900;

struct Seen {
    int row = -1, column = -1;
    u32 regs[4] = {};
    // The word at r15 on entry, which is the fifth argument where the routine has one.
    u32 stack = 0;
    u32 answer = 1;
    u32 completion_answer = 0;
    u32 completion_regs[2] = {};
    u32 prepare_answer = 1;
    int prepares = 0;
};
Seen g_seen;

// Each cell of the table gets its own function, so the call itself records which row and column
// were picked.
template <int Row, int Column> void row_routine(SH2Context& ctx) {
    g_seen.row = Row;
    g_seen.column = Column;
    for (int i = 0; i < 4; i++)
        g_seen.regs[i] = ctx.r[4 + i];
    g_seen.stack = get32(ctx.r[15]);
    ctx.r[0] = g_seen.answer;
    rts(ctx);
}
void completion(SH2Context& ctx) {
    g_seen.completion_regs[0] = ctx.r[4];
    g_seen.completion_regs[1] = ctx.r[5];
    ctx.r[0] = g_seen.completion_answer;
    rts(ctx);
}
void prepare(SH2Context& ctx) {
    g_seen.prepares++;
    ctx.r[0] = g_seen.prepare_answer;
    rts(ctx);
}

class JobTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        g_seen = Seen{};
        // Listed row by row, three columns each, to match the table: row 2, column 1 is entry 7.
        const SH2Fn fns[12] = {row_routine<0, 0>, row_routine<0, 1>, row_routine<0, 2>, row_routine<1, 0>,
                               row_routine<1, 1>, row_routine<1, 2>, row_routine<2, 0>, row_routine<2, 1>,
                               row_routine<2, 2>, row_routine<3, 0>, row_routine<3, 1>, row_routine<3, 2>};
        for (u32 i = 0; i < 12; i++) {
            put32(kTransferModeTable + 4 * i, kRows + 0x10 * i);
            stand_in(kRows + 0x10 * i, fns[i]);
        }
        // The routine that makes the source ready is reached through this word of the table.
        put32(kSourceKindTable + 8, kPrepare);
        stand_in(kPrepare, prepare);
        stand_in(kCompletion, completion);
        put32(kT + transfer::kChunk, kChunk);
        put32(kT + transfer::kJob, kJob);
        put32(kT + transfer::kUnit, 1);
        put32(kChunk + chunk::kSource, 0x25818000);
        put32(kChunk + chunk::kBytes, 4096);
        put32(kChunk + chunk::kSectors, 2);
        put32(kJob + job::kDestination, 0x06040000);
        put32(kJob + job::kDestinationStep, 1);
        put32(kJob + job::kLength, 1000);
    }
    // Sets only r4, so a test puts further arguments in r5 to r7 beforehand. It also checks that
    // the routine keeps the saved registers and the stack pointer.
    u32 call(u32 address, u32 r4) {
        ctx.r[4] = r4;
        mark_saved();
        run(address);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
};

TEST_F(JobTest, the_mode_picks_the_row_and_mode_zero_avoids_what_the_scu_cannot_write) {
    struct Case {
        u32 mode, destination;
        int row;
    };
    // Mode 0 moves to row 3 for 0x00250000, for the same address through the uncached area at
    // 0x20000000, and for 0x02000000 and 0x05800000. The neighbours 0x001FFFFF, 0x00300000 and
    // 0x05900000 stay in row 0. Other modes ignore the destination.
    const Case cases[] = {
        {0, 0x06040000, 0}, {0, 0x00250000, 3}, {0, 0x20250000, 3}, {0, 0x05800000, 3},
        {0, 0x02000000, 3}, {0, 0x05900000, 0}, {0, 0x00300000, 0}, {0, 0x001FFFFF, 0},
        {1, 0x00250000, 1}, {2, 0x06040000, 2}, {3, 0x06040000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << std::hex << c.destination);
        put32(kT + transfer::kMode, c.mode);
        put32(kJob + job::kDestination, c.destination);
        // A count other than 0 means the copy has begun, so the source is not made ready again.
        put32(kT + transfer::kTaken, 8);
        EXPECT_EQ(call(0x06065BF4, kT), 1u);
        EXPECT_EQ(g_seen.row, c.row);
        EXPECT_EQ(g_seen.column, 0);
        // Column 0 is handed the job, while column 2 below is handed the transfer record.
        EXPECT_EQ(g_seen.regs[0], kJob);
        EXPECT_EQ(g_seen.regs[1], c.destination);
        EXPECT_EQ(call(0x06065C46, kHandle), 1u);
        EXPECT_EQ(g_seen.row, c.row);
        EXPECT_EQ(g_seen.column, 1);
        // An answer other than 1 shows that the routine's own value is passed back unchanged.
        g_seen.answer = 5;
        EXPECT_EQ(call(0x06065D08, kT), 5u);
        EXPECT_EQ(g_seen.row, c.row);
        EXPECT_EQ(g_seen.column, 2);
        EXPECT_EQ(g_seen.regs[0], kT);
        EXPECT_EQ(g_seen.regs[1], c.destination);
        // g_seen is not reset between the cases, so the answer the first two calls expect is put
        // back.
        g_seen.answer = 1;
    }
}

TEST_F(JobTest, a_copy_goes_on_from_what_the_chunk_has_handed_out) {
    struct Case {
        u32 taken, step, prepare_answer;
        u32 result, source;
        int prepares;
    };
    // The source is the chunk's address plus bytes taken times the step: 4096 at step 1 gives
    // 0x25819000, at step 0 the address stays. The source is made ready only when nothing has been
    // taken, so an answer of 0 does no harm in the last two cases.
    const Case cases[] = {
        {0, 1, 1, 1, 0x25818000, 1},
        {0, 1, 0, 0, 0, 1}, // the source is not ready: no copy
        {4096, 0, 0, 1, 0x25818000, 0},
        {4096, 1, 0, 1, 0x25818000 + 4096, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taken << " " << c.step << " " << c.prepare_answer);
        g_seen = Seen{};
        g_seen.prepare_answer = c.prepare_answer;
        put32(kT + transfer::kMode, 3);
        put32(kT + transfer::kTaken, c.taken);
        put32(kChunk + chunk::kSourceStep, c.step);
        EXPECT_EQ(call(0x06065C46, kHandle), c.result);
        EXPECT_EQ(g_seen.prepares, c.prepares);
        if (c.result == 0) {
            // With the source not ready, no routine runs and the count of bytes taken stays, so
            // the same call can be made again.
            EXPECT_EQ(g_seen.row, -1);
            EXPECT_EQ(get32(kT + transfer::kTaken), c.taken);
            continue;
        }
        // The copy gets the destination and its step, the source and its step, and the length on
        // the stack.
        EXPECT_EQ(g_seen.regs[0], 0x06040000u);
        EXPECT_EQ(g_seen.regs[1], 1u);
        EXPECT_EQ(g_seen.regs[2], c.source);
        EXPECT_EQ(g_seen.regs[3], c.step);
        EXPECT_EQ(g_seen.stack, 1000u);
        EXPECT_EQ(get32(kT + transfer::kTaken), c.taken + 1000);
    }
}

TEST_F(JobTest, mode_four_lets_the_completion_routine_take_whole_sectors) {
    put32(kT + transfer::kMode, 4);
    put32(kT + transfer::kUnit, 2048);
    put32(kT + transfer::kCompletionRoutine, kCompletion);
    put32(kT + transfer::kCompletionArgument, kHandle);
    // Mode 4 has no row in the table, so the start answers 1 by itself.
    EXPECT_EQ(call(0x06065BF4, kT), 1u);
    struct Case {
        u32 answer, result, sectors, bytes, taken;
    };
    // Three sectors become 3 * 2048 = 6144 bytes, even though the chunk offered two. A negative
    // answer gives 0 and spoils only the chunk's byte count, leaving job and transfer alone. Zero
    // sectors is a success that takes nothing.
    const Case cases[] = {{3, 1, 3, 6144, 6144}, {u32(-1), 0, 2, u32(-1), 77}, {0, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(i32(c.answer));
        put32(kChunk + chunk::kSectors, 2);
        put32(kChunk + chunk::kBytes, 4096);
        put32(kJob + job::kLength, 1000);
        put32(kJob + job::kSectorsTaken, 9);
        put32(kT + transfer::kTaken, 77);
        g_seen.completion_answer = c.answer;
        EXPECT_EQ(call(0x06065C46, kHandle), c.result);
        EXPECT_EQ(g_seen.completion_regs[0], kHandle);
        EXPECT_EQ(g_seen.completion_regs[1], 2u);
        EXPECT_EQ(get32(kChunk + chunk::kSectors), c.sectors);
        EXPECT_EQ(get32(kChunk + chunk::kBytes), c.bytes);
        // The bytes taken are replaced, not added to: 77 becomes 6144, where the copying modes
        // would add.
        EXPECT_EQ(get32(kT + transfer::kTaken), c.taken);
        EXPECT_EQ(get32(kJob + job::kLength), c.result ? c.bytes : 1000u);
        EXPECT_EQ(get32(kJob + job::kSectorsTaken), c.result ? c.sectors : 9u);
    }
    // In mode 4 the last routine answers from this word of the job: 0 gives 0, and -1 gives 1.
    put32(kJob + job::kSectorsTaken, 0);
    EXPECT_EQ(call(0x06065D08, kT), 0u);
    put32(kJob + job::kSectorsTaken, u32(-1));
    EXPECT_EQ(call(0x06065D08, kT), 1u);
    EXPECT_EQ(g_seen.row, -1); // no row of the table was used
}

// A job is lent with its busy mark set and given back through a second routine. While it is out,
// another request gets 0.
TEST_F(JobTest, the_job_is_lent_once_and_counted_into_written_by_mode) {
    put32(kT + transfer::kDestination, 0x06040000);
    put32(kT + transfer::kWritten, 300);
    put32(kJob + job::kBusy, 0);
    // A marker value: lending the job must not touch this word.
    put32(kJob + job::kSectorsTaken, 0x1234);
    ctx.r[5] = 700;
    EXPECT_EQ(call(0x06065DC4, kT), kJob);
    // The job starts where the earlier ones ended, 300 bytes into the destination.
    EXPECT_EQ(get32(kJob + job::kDestination), 0x06040000u + 300);
    EXPECT_EQ(get32(kJob + job::kDestinationStep), 1u);
    EXPECT_EQ(get32(kJob + job::kLength), 700u);
    EXPECT_EQ(get32(kJob + job::kBusy), 1u);
    EXPECT_EQ(get32(kJob + job::kSectorsTaken), 0x1234u);
    ctx.r[5] = 99;
    // The refused request must not overwrite the length of the job that is out.
    EXPECT_EQ(call(0x06065DC4, kT), 0u);
    EXPECT_EQ(get32(kJob + job::kLength), 700u);

    for (u32 mode : {3u, 4u}) {
        put32(kT + transfer::kMode, mode);
        put32(kT + transfer::kWritten, 300);
        put32(kJob + job::kBusy, 1);
        ctx.r[5] = kJob;
        call(0x06065DEC, kT);
        // The job's 700 bytes join the 300 already written, except in mode 4, which leaves the
        // count alone.
        EXPECT_EQ(get32(kT + transfer::kWritten), mode == 4 ? 300u : 1000u);
        EXPECT_EQ(get32(kJob + job::kBusy), 0u);
    }
}

TEST_F(JobTest, room_destination_and_completion_set_up) {
    struct Case {
        u32 capacity, unit, written, room;
    };
    // Room is capacity times unit less what is written: 4 * 2048 - 4096 = 4096. It is not held at
    // zero, so 1 - 5 gives -4. The largest case is 0x7FFFF800, which still fits a signed word.
    const Case cases[] = {
        {0xFFFFF, 2048, 0, 0xFFFFFu * 2048}, {0, 1, 0, 0}, {4, 2048, 4096, 4096}, {1, 1, 5, u32(-4)}};
    for (const Case& c : cases) {
        put32(kT + transfer::kCapacity, c.capacity);
        put32(kT + transfer::kUnit, c.unit);
        put32(kT + transfer::kWritten, c.written);
        EXPECT_EQ(call(0x06065D92, kT), c.room);
    }
    // Every word gets its own marker, so a write to a field the routine should leave alone shows
    // up below.
    for (u32 i = 0; i < 15; i++)
        put32(kT + 4 * i, 0x100 + i);
    ctx.r[5] = 0x06040000;
    ctx.r[6] = 64;
    ctx.r[7] = 1;
    call(0x06065E10, kT);
    // Besides storing its three arguments, the routine sets the bytes written back to 0.
    for (u32 i = 0; i < 15; i++) {
        const u32 o = 4 * i;
        const u32 want = o == transfer::kDestination ? 0x06040000
                         : o == transfer::kCapacity  ? 64
                         : o == transfer::kUnit      ? 1
                         : o == transfer::kWritten   ? 0
                                                     : 0x100 + i;
        EXPECT_EQ(get32(kT + o), want) << o;
    }
    for (u32 i = 0; i < 15; i++)
        put32(kT + 4 * i, 0x100 + i);
    ctx.r[5] = kCompletion;
    ctx.r[6] = kHandle;
    // Takes the handle, not the transfer record, and switches the transfer to mode 4 as it stores
    // the routine and its argument.
    call(0x06065E1C, kHandle);
    for (u32 i = 0; i < 15; i++) {
        const u32 o = 4 * i;
        const u32 want = o == transfer::kCompletionArgument  ? kHandle
                         : o == transfer::kCompletionRoutine ? kCompletion
                         : o == transfer::kMode              ? 4
                                                             : 0x100 + i;
        EXPECT_EQ(get32(kT + o), want) << o;
    }
}

} // namespace
} // namespace disc_test
