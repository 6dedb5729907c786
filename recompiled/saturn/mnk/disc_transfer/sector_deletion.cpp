// The sector-deletion request (a whole partition emptied by a selector reset,
// or a run of sectors deleted) and the partition release, which empties a
// partition through it before it marks the partition free.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Runs one deletion at a time as a small state machine in the CD work record: 0 idle, 1 requested,
// 2 delete to be issued, 3 and 4 waiting for the end of a delete or of a selector reset.
// f_06067250 records a request and makes the first pass through f_06067C84; later passes pick up
// from the stored state. f_060672C0 tells whether a partition's deletion is over. f_06066EAA joins
// them: it asks for a whole partition, waits on that test, then clears the in-use byte.
Routine r_06066EAA{module, 0x06066EAA, f_06066EAA, 64};
Routine r_06067250{module, 0x06067250, f_06067250, 42};
Routine r_060672C0{module, 0x060672C0, f_060672C0, 15};
Routine r_06067C84{module, 0x06067C84, f_06067C84, 100};

using namespace disc;

namespace {
// As a count this asks for the whole partition, but only together with position 0; with another
// position it goes to the sector delete as it stands.
constexpr u32 kAll = 0xFFFFFFFF;
// Answers of f_060676FC that end the wait in f_06066EAA.
constexpr u32 kTimedOut = 3, kLayerFault = 2;
} // namespace

// Takes the partition in r4, the position in r5 and the count in r6. An answer of 0 means only
// that the request was taken: the first pass's own answer is dropped, so the end has to be asked
// for through f_060672C0.
void f_06067250(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067250);
    u32* r = ctx.r;
    // A block gives its first and last instruction address and the number of two-byte
    // instructions: 0x06067250 to 0x0606725C is 12 / 2 + 1 = 7.
    block(ctx, tm, {0x06067250, 0x0606725C, 7});
    push(ctx, ctx.pr);
    r[15] -= 4;
    // One record serves every partition, so a request made during a pending deletion must be
    // turned away before the fields are overwritten.
    if (ld32(cd_work_record() + cd_delete::kState) != 0) {
        block(ctx, tm, {0x0606725E, 0x06067260, 2});
        r[0] = cd_error::kPending;
    } else if (ld32(cd_work_record() + cd_work::kTransferPartition) == r[4]) {
        block(ctx, tm, {0x06067262, 0x06067268, 4});
        r[0] = cd_error::kBusy;
    } else {
        block(ctx, tm, {0x0606726A, 0x06067286, 15});
        st32(cd_work_record() + cd_delete::kState, 1);
        st32(cd_work_record() + cd_delete::kPartition, r[4]);
        st32(cd_work_record() + cd_delete::kPosition, r[5]);
        st32(cd_work_record() + cd_delete::kCount, r[6]);
        // The pass adds its command count to the long reserved on the stack, which is then
        // dropped.
        r[4] = r[15];
        polled_call(ctx, tm, f_06067C84, 0x06067288);
        r[0] = 0;
    }
    block(ctx, tm, {0x06067288, 0x0606728E, 4});
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// A failed delete is counted on every attempt, a failed selector reset not.
void f_06067C84(SH2Context& ctx) {
    // One pass; r4 points at a long that counts commands. The answer is 0 once the deletion has
    // ended and 1 otherwise, which includes a call made in state 0. Each test reads the state
    // afresh, so one pass can go from 1 through 2 to 3 and already find the delete ended.
    const Timing tm = cd_entry(ctx, r_06067C84);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067C84, 0x06067C90, 7});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = 1; // pending
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06067D86, 0x06067D90, 6});
        r[0] = result;
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    auto state = [&] { return ld32(cd_work_record() + cd_delete::kState); };
    auto count_one = [&] { st32(r[14], ld32(r[14]) + 1); };

    block(ctx, tm, {0x06067C92, 0x06067C98, 4});
    if (state() == 1) {
        block(ctx, tm, {0x06067C9A, 0x06067CA8, 8});
        const u32 position = ld32(cd_work_record() + cd_delete::kPosition);
        const u32 count = ld32(cd_work_record() + cd_delete::kCount);
        if (position == 0 && count == kAll) {
            block(ctx, tm, {0x06067CAA, 0x06067CB0, 4});
            r[4] = 0;
            r[5] = ld32(cd_work_record() + cd_delete::kPartition);
            polled_call(ctx, tm, f_060688CE, 0x06067CB2);
            block(ctx, tm, {0x06067CB2, 0x06067CB4, 2});
            // State 1 is kept, so the next pass tries the reset again.
            if (r[0] != 0) return leave(1);
            polled_call(ctx, tm, f_060682B0, 0x06067CB8);
            block(ctx, tm, {0x06067CB8, 0x06067CC4, 7});
            count_one();
            // States 2 and 3 belong to the sector delete; the reset skips them, and the last test
            // of this same pass already sees the 4.
            st32(cd_work_record() + cd_delete::kState, 4);
        } else if (count == 0) {
            block(ctx, tm, {0x06067CC6, 0x06067CC8, 2});
            // No sectors, no command: the state is still 1, none of the later tests match, and the
            // pass ends as a finished one.
            r[13] = 0;
        } else {
            block(ctx, tm, {0x06067CCA, 0x06067CD0, 4});
            st32(cd_work_record() + cd_delete::kState, 2);
        }
    }

    block(ctx, tm, {0x06067CD2, 0x06067CD8, 4});
    if (state() == 2) {
        block(ctx, tm, {0x06067CDA, 0x06067CE8, 8});
        r[4] = ld32(cd_work_record() + cd_delete::kPartition);
        r[5] = ld32(cd_work_record() + cd_delete::kPosition);
        r[6] = ld32(cd_work_record() + cd_delete::kCount);
        polled_call(ctx, tm, f_06068B60, 0x06067CEA);
        block(ctx, tm, {0x06067CEA, 0x06067CF2, 5});
        const u32 result = r[0];
        count_one();
        // On a failure the state stays 2, and the next pass issues the same delete from the
        // recorded fields.
        if (result == 0) {
            block(ctx, tm, {0x06067CF4, 0x06067CFA, 4});
            st32(cd_work_record() + cd_delete::kState, 3);
            polled_call(ctx, tm, f_060682B0, 0x06067CFE);
        }
    }

    block(ctx, tm, {0x06067D00, 0x06067D06, 4});
    if (state() == 3) {
        block(ctx, tm, {0x06067D08, 0x06067D0C, 3});
        r[4] = cd_reg::kTransferEnd;
        polled_call(ctx, tm, f_06068212, 0x06067D0E);
        block(ctx, tm, {0x06067D0E, 0x06067D10, 2});
        // Any answer but 1 leaves r13 at 1 and the state at 3, so the next pass only asks again
        // and does not reissue the delete.
        if (r[0] == 1) r[13] = 0;
    }

    block(ctx, tm, {0x06067D12, 0x06067D18, 4});
    if (state() == 4) {
        block(ctx, tm, {0x06067D1A, 0x06067D1E, 3});
        r[4] = cd_reg::kSelectorEnd;
        polled_call(ctx, tm, f_06068212, 0x06067D20);
        block(ctx, tm, {0x06067D20, 0x06067D22, 2});
        if (r[0] == 1) r[13] = 0;
    }

    block(ctx, tm, {0x06067D24, 0x06067D26, 2});
    if (r[13] == 1) return leave(1);
    block(ctx, tm, {0x06067D28, 0x06067D2C, 3});
    r[4] = cd_delete::kClearBufferFull;
    polled_call(ctx, tm, f_06064056, 0x06067D2E);
    block(ctx, tm, {0x06067D2E, 0x06067D34, 4});
    // From here f_060672C0 answers 1 and f_06067250 can take the next request.
    st32(cd_work_record() + cd_delete::kState, 0);
    leave(0);
}

// Answers 0 while a deletion of partition r4 is pending and 1 otherwise; a deletion pending for
// another partition therefore also gives 1.
void f_060672C0(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060672C0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060672C0, 0x060672C8, 5});
    r[0] = 1;
    if (ld32(cd_work_record() + cd_delete::kState) != 0) {
        block(ctx, tm, {0x060672CA, 0x060672D2, 5});
        if (ld32(cd_work_record() + cd_delete::kPartition) == r[4]) r[0] = 0;
    }
    block(ctx, tm, {0x060672D4, 0x060672D6, 2});
    rts(ctx);
}

// A refused start (another partition's deletion pending, or this partition's
// data at the data port) leaves the deletion test true after the first pass:
// the partition is marked free with its sectors still held, as the game does.
void f_06066EAA(SH2Context& ctx) {
    // The partition number comes in r4 and 0 means released. The error answers leave the in-use
    // byte as it was.
    const DiscFrame frame(ctx, r_06066EAA);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066EAA, 0x06066EBA, 9});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06066F16, 0x06066F1C, 4});
        r[0] = result;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    if (ld32(kCdLayerError) == cd_error::kFatal) st32(kCdLayerError, 0);
    block(ctx, tm, {0x06066EBC, 0x06066EC2, 4});
    // Both comparisons are signed, so 0xFFFFFFFF is refused as -1 before it can index the in-use
    // bytes.
    if (i32(r[14]) < 0 || i32(r[14]) >= i32(cd_work::kInUseEntries)) return leave(cd_error::kOutOfRange);
    block(ctx, tm, {0x06066EC4, 0x06066ECA, 4});
    if (lds8(cd_work_record() + layer::kPartitionInUse + r[14]) != 1) return leave(cd_error::kNotTaken);

    block(ctx, tm, {0x06066ECC, 0x06066ED0, 3});
    r[4] = r[14];
    r[5] = 0;
    r[6] = kAll;
    polled_call(ctx, tm, f_06067250, 0x06066ED2);
    block(ctx, tm, {0x06066ED2, 0x06066ED4, 2});
    r[4] = cd_request::kTimeout;
    polled_call(ctx, tm, f_0606789E, 0x06066ED6);
    // f_060672C0 only reads the record, so the loop ends only when the state is moved on between
    // two tests or on one of the two failures.
    while (true) {
        polled_call(ctx, tm, f_060676FC, 0x06066EDA);
        block(ctx, tm, {0x06066EDA, 0x06066EDE, 3});
        // The in-use byte is still 1, so the release can be asked for again; if the deletion is
        // still pending, the new start is refused and the loop waits for the old one.
        if (r[0] == kTimedOut) return leave(cd_error::kReleaseTimedOut);
        block(ctx, tm, {0x06066EE0, 0x06066EE2, 2});
        if (r[0] == kLayerFault) return leave(cd_error::kFatal);
        block(ctx, tm, {0x06066EE4, 0x06066EE6, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_060672C0, 0x06066EE8);
        block(ctx, tm, {0x06066EE8, 0x06066EEA, 2});
        if (r[0] == 1) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06066EEC, 0x06066EEE, 2});
    r[4] = 0;
    polled_call(ctx, tm, f_0606789E, 0x06066EF0);
    block(ctx, tm, {0x06066EF0, 0x06066EF6, 4});
    // Cleared only after the wait, so the partition is not marked free while its own deletion is
    // pending.
    st8(cd_work_record() + layer::kPartitionInUse + r[14], 0);
    leave(0);
}

} // namespace p_mnk
