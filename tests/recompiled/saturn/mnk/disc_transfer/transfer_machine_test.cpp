// The transfer record set-up, the source entries and the state machine of a
// read request, with the state routines and the source stood in for by a
// small model of a chunk in the CD block's buffer.
#include <algorithm>

#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

constexpr u32 kT = kHandle + handle::kTransfer;
constexpr u32 kChunk = kWorkArea + work::kSectorChunk;
constexpr u32 kJob = kWorkArea + work::kTransferJob;
// A step stores 1 here when it finished a copy and 0 otherwise, so tests plant 0x55 to see the 0
// being written.
constexpr u32 kLong = 0x0604D000;
// Where the source kind table's rows point: the operations of kinds 0 and 1.
constexpr u32 kOperations = 0x06070000;

// The defaults let each state succeed at once: a 4096-byte chunk of two sectors, ample room, and a
// poll of 0, which means that the copy has ended. A test changes one field to hold the machine at
// one state, and the counters show which routines it reached.
struct Model {
    bool ready = true, job_free = true;
    u32 start = 1, launch = 1;
    i32 poll = 0;
    u32 bytes = 4096, sectors = 2, room = 0x100000;
    int takes = 0, jobs = 0, starts = 0, launches = 0, polls = 0, frees = 0, releases = 0;
    u32 released_chunk = 0, released_pass = 0;
    u32 regs[8] = {}; // r4-r7 the operation saw
    int operation = -1;
};
Model g_model;

// A chunk is handed out only when none is held, and the bytes taken from it restart at 0. Finding
// none ready is reported solely by leaving the record's chunk field at 0.
void take(SH2Context& ctx) {
    g_model.takes++;
    const u32 t = ctx.r[4] + handle::kTransfer;
    if (g_model.ready && get32(t + transfer::kChunk) == 0) {
        put32(kChunk + chunk::kBytes, g_model.bytes);
        put32(kChunk + chunk::kSectors, g_model.sectors);
        put32(t + transfer::kChunk, kChunk);
        put32(t + transfer::kTaken, 0);
    }
    rts(ctx);
}
// The job is cut to the smaller of what is left in the chunk and the room after what is written.
// With 4096 bytes and a room of 3000 it is 3000 long. When no job is free the job field stays 0,
// which is how the machine learns of it.
void make_job(SH2Context& ctx) {
    g_model.jobs++;
    const u32 t = ctx.r[4];
    if (g_model.job_free) {
        const u32 left = get32(kChunk + chunk::kBytes) - get32(t + transfer::kTaken);
        put32(kJob + job::kLength, std::min(left, g_model.room - get32(t + transfer::kWritten)));
        put32(t + transfer::kJob, kJob);
    }
    rts(ctx);
}
void start(SH2Context& ctx) {
    g_model.starts++;
    ctx.r[0] = g_model.start;
    rts(ctx);
}
// The taken count grows at the launch, while the written count grows when the job is freed. A
// refused launch must leave the taken count alone, since the same job is launched again at the
// next step.
void launch(SH2Context& ctx) {
    g_model.launches++;
    const u32 t = ctx.r[4] + handle::kTransfer;
    if (g_model.launch) put32(t + transfer::kTaken, get32(t + transfer::kTaken) + get32(kJob + job::kLength));
    ctx.r[0] = g_model.launch;
    rts(ctx);
}
void poll(SH2Context& ctx) {
    g_model.polls++;
    ctx.r[0] = u32(g_model.poll);
    rts(ctx);
}
// Mode 4 leaves the written position where it is. The record's job field is not cleared here: the
// machine has to do that, and the tests check it.
void free_job(SH2Context& ctx) {
    g_model.frees++;
    const u32 t = ctx.r[4];
    EXPECT_EQ(ctx.r[5], kJob);
    if (get32(t + transfer::kMode) != 4)
        put32(t + transfer::kWritten, get32(t + transfer::kWritten) + get32(ctx.r[5] + job::kLength));
    rts(ctx);
}
// The source operations: the slot and registers they were reached with.
template <int Slot> void operation(SH2Context& ctx) {
    g_model.operation = Slot;
    // The slot is 16 times the kind plus the operation's number, so 18 is operation 2 of kind 1.
    // Operation 3 is the release, whose r5 and r6 carry the chunk and the caller's value.
    for (int i = 0; i < 4; i++)
        g_model.regs[i] = ctx.r[4 + i];
    if (Slot % 16 == 3) {
        g_model.releases++;
        g_model.released_chunk = ctx.r[5];
        g_model.released_pass = ctx.r[6];
    }
    ctx.r[0] = 0x100 + Slot;
    rts(ctx);
}
void divide(SH2Context& ctx) {
    ctx.r[0] = ctx.r[1] / ctx.r[0];
    ctx.r[1] = ctx.r[0];
    rts(ctx);
}

class TransferTest : public DiscTest {
  protected:
    void SetUp() override {
        DiscTest::SetUp();
        g_model = Model{};
        stand_in(state_routine::kTakeChunk, take);
        stand_in(state_routine::kMakeJob, make_job);
        stand_in(state_routine::kStart, start);
        stand_in(state_routine::kLaunch, launch);
        stand_in(state_routine::kPoll, poll);
        stand_in(state_routine::kFreeJob, free_job);
        stand_in(kUnsignedDivide, divide);
        const SH2Fn ops[8] = {operation<0>,  operation<1>,  operation<2>,  operation<3>,
                              operation<16>, operation<17>, operation<18>, operation<19>};
        // The table has four rows for each kind, so rows 0 to 3 belong to kind 0 and rows 4 to 7
        // to kind 1.
        for (u32 i = 0; i < 8; i++) {
            put32(kSourceKindTable + 4 * i, kOperations + 0x100 * i);
            stand_in(kOperations + 0x100 * i, ops[i]);
        }
        // A fresh record on the handle, one request of 4 sectors set.
        ctx.r[4] = kT;
        run(0x0606558C);
        // Both values are needed: a count of 0 or a cleared flag makes a step return without
        // working.
        put32(kT + transfer::kCount, 4);
        put32(kT + transfer::kRequestFlag, 1);
    }
    // Runs an entry on the handle and checks that it returns to its caller with the stack pointer
    // and saved registers intact. The second argument is the address for the finished mark, except
    // in the finish routine, where it is the value passed to the release.
    u32 call(u32 address, u32 r5 = kLong) {
        ctx.r[4] = kHandle;
        ctx.r[5] = r5;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        mark_saved();
        run(address);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
    u32 field(u32 offset) { return get32(kT + offset); }
};

TEST_F(TransferTest, initialisation_clears_the_record_and_keeps_the_request_flag) {
    // Each of the 15 longs gets its own non-zero pattern, so one that is skipped shows, and its
    // value tells which it was.
    for (u32 i = 0; i < 15; i++)
        put32(kT + 4 * i, 0x5A5A0000 + i);
    put32(kT + transfer::kRequestFlag, 1);
    ctx.r[4] = kT;
    run(0x0606558C);
    EXPECT_EQ(ctx.r[0], kT);
    for (u32 i = 0; i < 15; i++) {
        const u32 offset = 4 * i;
        // Units start at 1 and the mode at 3; the flag was set to 1 just above, and the rest must
        // be 0.
        const u32 want =
            offset == transfer::kReadUnit || offset == transfer::kUnit || offset == transfer::kRequestFlag ? 1
            : offset == transfer::kMode                                                                    ? 3
                                        : 0;
        EXPECT_EQ(field(offset), want) << offset;
    }
}

TEST_F(TransferTest, setters_return_what_they_replace) {
    // r4 is loaded once for all the setters below, so the test also depends on them leaving it
    // alone.
    ctx.r[4] = kT;
    ctx.r[5] = 4;
    run(0x060655C2);
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(field(transfer::kMode), 4u);
    EXPECT_EQ(field(transfer::kCompletionArgument) | field(transfer::kCompletionRoutine), 0u);
    ctx.r[5] = 8;
    run(0x0606561C);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(field(transfer::kReadUnit), 8u);
    ctx.r[5] = 2048;
    run(0x060655CE);
    EXPECT_EQ(field(transfer::kUnit), 2048u);
    put32(kT + transfer::kRequestFlag, 0);
    run(0x06065622);
    // r5 still holds 2048 from the call before, so the 1 is the routine's own constant and not an
    // argument.
    EXPECT_EQ(field(transfer::kRequestFlag), 1u);
}

TEST_F(TransferTest, a_read_request_restarts_a_complete_record_and_aligns_copying_modes) {
    struct Case {
        u32 state, mode, written_after, state_after;
    };
    // A complete record, state 6, goes back to state 0, and modes 1 to 3 round the written
    // position up to a multiple of four: 4093 becomes 4096. Modes 0 and 4 keep 4093, and so does a
    // record that was not complete, which also keeps its state.
    const Case cases[] = {
        {6, 1, 4096, 0}, {6, 2, 4096, 0}, {6, 3, 4096, 0}, {6, 0, 4093, 0},
        {6, 4, 4093, 0}, {0, 1, 4093, 0}, {4, 3, 4093, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.mode);
        put32(kT + transfer::kState, c.state);
        put32(kT + transfer::kMode, c.mode);
        put32(kT + transfer::kWritten, 4093);
        put32(kT + transfer::kDone, 3);
        ctx.r[4] = kT;
        ctx.r[5] = 20;
        run(0x060655D2);
        EXPECT_EQ(field(transfer::kCount), 20u);
        // The sectors done restart at 0 even when the state is kept.
        EXPECT_EQ(field(transfer::kDone), 0u);
        EXPECT_EQ(field(transfer::kWritten), c.written_after);
        EXPECT_EQ(field(transfer::kState), c.state_after);
    }
}

TEST_F(TransferTest, source_entries_jump_to_the_kinds_operation) {
    struct Case {
        u32 address, kind;
        int slot;
        u32 r4, r5, r6;
    };
    // The first entry puts in its own arguments, 0xFFFF and 0, whatever the caller passed. The
    // others hand theirs on, except that the third is given the chunk and the source and turns the
    // source into the address at handle + 40.
    const Case cases[] = {
        {0x06065502, 0, 0, kHandle + 12, 0xFFFF, 0}, {0x06065502, 1, 16, kHandle + 12, 0xFFFF, 0},
        {0x0606551C, 0, 1, kHandle + 12, 7, 9},      {0x0606553A, 1, 18, kChunk, kHandle + 40, 9},
        {0x06065556, 0, 3, kHandle + 12, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << " " << c.kind);
        put32(kHandle + handle::kSourceKind, c.kind);
        ctx.r[4] = c.address == 0x0606553A ? kChunk : kHandle;
        ctx.r[5] = c.address == 0x0606553A ? kHandle + handle::kSource : 7;
        ctx.r[6] = 9;
        ctx.r[7] = 0x77;
        ctx.pr = kReturn;
        run(c.address);
        EXPECT_EQ(g_model.operation, c.slot);
        EXPECT_EQ(g_model.regs[0], c.r4);
        EXPECT_EQ(g_model.regs[1], c.r5);
        EXPECT_EQ(g_model.regs[2], c.r6);
        EXPECT_EQ(g_model.regs[3], 0x77u);
        EXPECT_EQ(ctx.r[0], 0x100u + u32(c.slot));
        // The operation returns straight to the entry's caller, with its own result still in r0.
        EXPECT_EQ(ctx.pc, kReturn);
    }
}

TEST_F(TransferTest, a_step_without_a_request_does_nothing) {
    put32(kT + transfer::kState, 3);
    put32(kLong, 0x55);
    put32(kT + transfer::kCount, 0);
    // A count of 0 answers as complete, 6, without touching the state, which stays 3.
    EXPECT_EQ(call(0x060657A8), 6u);
    EXPECT_EQ(get32(kLong), 0u);
    EXPECT_EQ(field(transfer::kState), 3u);
    EXPECT_EQ(call(0x0606573A), 6u);

    put32(kT + transfer::kCount, 4);
    put32(kT + transfer::kRequestFlag, 0);
    put32(kLong, 0x55);
    // With the flag cleared the answer is the current state instead, and the launch that state 3
    // would make does not happen.
    EXPECT_EQ(call(0x060657A8), 3u);
    EXPECT_EQ(get32(kLong), 0u);
    EXPECT_EQ(g_model.launches, 0);
}

TEST_F(TransferTest, one_step_carries_a_chunk_through_a_finished_copy) {
    // 2 sectors a chunk, 4 asked for: the first copy leaves the request open.
    EXPECT_EQ(call(0x060657A8), 0u);
    EXPECT_EQ(get32(kLong), 1u);
    EXPECT_EQ(field(transfer::kWritten), 4096u);
    EXPECT_EQ(field(transfer::kDone), 2u);
    // Chunk and job must be cleared together with the release, or the next step would go on with a
    // chunk that has been given back.
    EXPECT_EQ(field(transfer::kChunk) | field(transfer::kJob), 0u);
    EXPECT_EQ(g_model.releases, 1);
    EXPECT_EQ(g_model.released_chunk, kChunk);
    // The normal step releases with -1; the finish routine passes its caller's value instead.
    EXPECT_EQ(g_model.released_pass, u32(-1));
    EXPECT_EQ(call(0x060657A8), 6u);
    EXPECT_EQ(field(transfer::kDone), 4u);
    EXPECT_EQ(field(transfer::kWritten), 8192u);
}

TEST_F(TransferTest, a_state_that_cannot_go_on_is_kept_for_the_next_step) {
    struct Case {
        void (*refuse)();
        u32 state;
    };
    // The states in order wait for the chunk, the job, the start, the launch and the end of the
    // copy. Each refusal must leave the record at that state's number.
    const Case cases[] = {
        {[] { g_model.ready = false; }, 0}, {[] { g_model.job_free = false; }, 1},
        {[] { g_model.start = 0; }, 2},     {[] { g_model.launch = 0; }, 3},
        {[] { g_model.poll = 1; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetUp();
        c.refuse();
        put32(kLong, 0x55);
        EXPECT_EQ(call(0x060657A8), c.state);
        EXPECT_EQ(get32(kLong), 0u);
        EXPECT_EQ(g_model.frees, 0);
        // Once the routine agrees, the next step goes on from there.
        g_model = Model{};
        EXPECT_EQ(call(0x060657A8), 0u);
        EXPECT_EQ(get32(kLong), 1u);
        // The counters were reset with the model, so they cover the second call alone: a chunk is
        // taken again only if the first call never got one.
        EXPECT_EQ(g_model.takes, c.state == 0 ? 1 : 0);
        EXPECT_EQ(field(transfer::kDone), 2u);
    }
}

TEST_F(TransferTest, a_chunk_not_used_up_stays_held_until_it_is_dropped) {
    g_model.room = 3000;
    EXPECT_EQ(call(0x060657A8), 0u);
    // The job was limited to 3000 of the 4096 bytes, so 1096 remain in the chunk. Its sectors are
    // not counted as done until it is released.
    EXPECT_EQ(field(transfer::kTaken), 3000u);
    EXPECT_EQ(field(transfer::kChunk), kChunk);
    EXPECT_EQ(field(transfer::kDone), 0u);
    EXPECT_EQ(field(transfer::kWritten), 3000u);
    EXPECT_EQ(g_model.releases, 0);
    // No room left: the serve without copying releases it, counting its sectors.
    EXPECT_EQ(call(0x0606573A), 0u);
    EXPECT_EQ(g_model.releases, 1);
    EXPECT_EQ(field(transfer::kDone), 2u);
    EXPECT_EQ(field(transfer::kChunk), 0u);
    EXPECT_EQ(field(transfer::kWritten), 3000u);
    // The next chunk is taken and dropped in the same call, completing the request.
    EXPECT_EQ(call(0x0606573A), 6u);
    EXPECT_EQ(field(transfer::kDone), 4u);
    // The one job is from the first call; dropping chunks makes none and leaves the written count
    // alone.
    EXPECT_EQ(g_model.jobs, 1);
    g_model.ready = false;
    put32(kT + transfer::kState, 0);
    // With no chunk held and none ready there is nothing to drop, so the call waits in state 0.
    EXPECT_EQ(call(0x0606573A), 0u);
}

TEST_F(TransferTest, the_dma_modes_may_serve_two_steps) {
    struct Case {
        u32 mode, state;
        int polls;
    };
    // A copy under way whose poll reports its end: the DMA modes go on to the next chunk.
    const Case cases[] = {{1, 4, 2}, {0, 4, 2}, {2, 4, 2}, {3, 4, 1}, {4, 4, 1}, {1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.state);
        SetUp();
        put32(kT + transfer::kMode, c.mode);
        // Two chunks make 4 sectors, so a count of 8 keeps the request open beyond both steps.
        put32(kT + transfer::kCount, 8);
        if (c.state == 4) {
            put32(kT + transfer::kChunk, kChunk);
            put32(kChunk + chunk::kBytes, 4096);
            put32(kChunk + chunk::kSectors, 2);
            // The chunk is fully taken, so the poll's end releases it and makes way for the next.
            put32(kT + transfer::kTaken, 4096);
            put32(kJob + job::kLength, 4096);
            put32(kT + transfer::kJob, kJob);
            put32(kT + transfer::kState, 4);
        }
        g_model.poll = c.state == 4 ? 0 : 1;
        call(0x060656C8);
        EXPECT_EQ(g_model.polls, c.polls);
    }
}

TEST_F(TransferTest, the_finish_gives_back_what_is_held_and_completes) {
    // State 0 with a partly copied chunk: no step, the chunk back with the caller's value.
    put32(kT + transfer::kChunk, kChunk);
    put32(kChunk + chunk::kSectors, 2);
    put32(kT + transfer::kTaken, 1000);
    call(0x0606562E, 0x1234);
    EXPECT_EQ(g_model.polls + g_model.takes, 0);
    EXPECT_EQ(g_model.released_pass, 0x1234u);
    // Both sectors count as done although only 1000 bytes were taken, because a released chunk is
    // not offered again.
    EXPECT_EQ(field(transfer::kDone), 2u);
    EXPECT_EQ(field(transfer::kChunk), 0u);
    EXPECT_EQ(field(transfer::kState), 6u);
    EXPECT_EQ(get32(kWorkArea + work::kFinishStepCount), 0u);
}

TEST_F(TransferTest, a_copy_that_never_ends_is_stopped_after_the_step_limit) {
    g_model.poll = 1;
    // The old 77 must not be added to: the finish starts its count from 0.
    put32(kWorkArea + work::kFinishStepCount, 77);
    EXPECT_EQ(call(0x060657A8), 4u);
    call(0x0606562E, u32(-1));
    EXPECT_EQ(get32(kWorkArea + work::kFinishStepCount), 0x600001u);
    // One poll comes from the step above and the rest from the finish, which gives up once its
    // count has passed 0x600000.
    EXPECT_EQ(g_model.polls, 1 + 0x600001);
    EXPECT_EQ(g_model.releases, 1);
    EXPECT_EQ(g_model.frees, 1);
    EXPECT_EQ(field(transfer::kJob) | field(transfer::kChunk), 0u);
    // Freeing the job by force still adds its whole length to the written count, although the poll
    // never reported an end.
    EXPECT_EQ(field(transfer::kWritten), 4096u);
    EXPECT_EQ(field(transfer::kState), 6u);
}

} // namespace
} // namespace disc_test
