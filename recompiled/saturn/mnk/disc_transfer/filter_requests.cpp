// The filter requests: a set-up queued for the server's kind 0, the queue of
// filter connections that kind 6 sends one command each, the sector move of
// kind 5 (the destination filter's mode saved, set to 0 for the move and put
// back), and the direct read of a filter's mode and conditions.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"

namespace p_mnk {

// Three kinds of request are handled through the work record, and each step routine can be called
// again until its request is finished. A routine that takes a request checks it, stores it, moves
// the state word from 0 to 1 and runs the step once itself, so a command that is accepted at once
// goes out within the same call. Whatever is refused stays in the record for a later step. The
// connection step returns the number of entries left and the move step returns its state, so 0
// from either means nothing remains. The direct read uses no stored state and waits for no later
// step.
Routine r_06066FC0{module, 0x06066FC0, f_06066FC0, 60};
Routine r_0606706C{module, 0x0606706C, f_0606706C, 36};
Routine r_060673CE{module, 0x060673CE, f_060673CE, 60};
Routine r_06067506{module, 0x06067506, f_06067506, 120};
Routine r_06067D98{module, 0x06067D98, f_06067D98, 140};
Routine r_06068094{module, 0x06068094, f_06068094, 110};

using namespace disc;

namespace {
// The in-use byte must be exactly 1; any other value counts as not taken. The number is used as an
// index unchecked, so range tests have to come before this one.
bool taken(u32 table, u32 n) {
    return lds8(cd_work_record() + table + n) == 1;
}
// The comparison is signed, so a number such as 0xFFFFFFFF is -1 and fails the lower bound. The
// upper bound is exclusive.
bool in_range(u32 n) {
    return i32(n) >= 0 && i32(n) < i32(cd_work::kInUseEntries);
}
} // namespace

// Takes the filter in r4, its mode in r5, the address of its conditions in r6, the range start in
// r7 and the range count on the stack. A result of 0 means the set-up was queued, not that its
// commands were sent.
void f_06066FC0(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066FC0);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066FC0, 0x06066FD2, 10});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The fifth argument lies above everything pushed here: 4 bytes of scratch, 4 of pr and 8 for
    // r13 and r14 make the offset 16. A change to the frame must change this offset too.
    const u32 range_count = ld32(r[15] + 16);
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x0606709E, 0x060670AA, 7});
        r[0] = result;
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        rts(ctx);
    };
    // The count is also the index of the new entry, since entries 0 to count - 1 are occupied.
    const u32 count = ld32(cd_work_record() + cd_work::kFilterSetupCount);
    if (!taken(layer::kFilterInUse, r[4])) return leave(cd_error::kNotTaken);
    block(ctx, tm, {0x06066FD4, 0x06066FDA, 4});
    if (i32(count) >= i32(cd_filter::kQueueLength)) return leave(cd_error::kQueueFull);
    block(ctx, tm, {0x06066FDC, 0x06066FE2, 4});
    // The state belongs to the entry at the queue's front, which may be between two of its
    // commands. Only an idle 0 is raised; writing 1 regardless would make a half-sent set-up start
    // over with its mode.
    if (ld32(cd_work_record() + cd_work::kFilterSetupState) == 0)
        st32(cd_work_record() + cd_work::kFilterSetupState, 1);
    block(ctx, tm, {0x06066FE4, 0x06067000, 15});
    // Entry layout, as the step reads it: filter in byte 0, mode in byte 1, conditions from byte
    // 2, range start at 8 and range count at 12. Six bytes fit between the conditions' start and
    // the range start.
    r[14] = cd_work_record() + cd_work::kFilterSetupQueue + cd_filter::kSetupEntry * count;
    // r7 need not survive the copy call below, so the range start waits in the saved register r13.
    r[13] = r[7];
    st8(r[14], r[4]);
    st8(r[14] + 1, r[5]);
    // This runtime routine takes its size in r0, its destination in r1 and its source in r2, not
    // in the usual argument registers r4 to r7.
    r[0] = src_state::kConditionBytes;
    r[1] = r[14] + 2;
    r[2] = r[6];
    polled_call(ctx, tm, f_06056998, 0x06067002);
    block(ctx, tm, {0x06067002, 0x06067016, 11});
    st32(r[14] + 8, r[13]);
    st32(r[14] + 12, range_count);
    // The count goes up only after the entry is complete, because the step walks everything below
    // it.
    st32(cd_work_record() + cd_work::kFilterSetupCount,
         ld32(cd_work_record() + cd_work::kFilterSetupCount) + 1);
    // The step adds its accepted commands to the word at this address. Here that is scratch space,
    // and the total is dropped with the frame.
    r[4] = r[15];
    polled_call(ctx, tm, f_060678C6, 0x06067018);
    leave(0);
}

// 0xFF and -2 for the filter pass both tests and are queued as they are, as
// the game does; the CD block ignores such a filter number.
void f_06067506(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067506);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067506, 0x06067514, 8});
    push(ctx, ctx.pr);
    r[15] -= 4;
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x060675DE, 0x060675E4, 4});
        r[0] = result;
        r[15] += 4;
        ctx.pr = pop(ctx);
        rts(ctx);
    };
    // The two special values skip the range and in-use tests for the filter and the fail filter.
    // The partition in r5 has no such exemption and must pass both.
    const u32 count = ld32(cd_work_record() + cd_work::kConnectionCount);
    const bool filter_named = r[4] != cd_filter::kNone && r[4] != cd_filter::kUnchanged;
    const bool fail_named = r[6] != cd_filter::kNone && r[6] != cd_filter::kUnchanged;
    block(ctx, tm, {0x06067516, 0x06067540, 22});
    // Ranges are tested before the in-use tables are read, so an out-of-range number never becomes
    // an index.
    if ((filter_named && !in_range(r[4])) || !in_range(r[5]) || (fail_named && !in_range(r[6])))
        return leave(cd_error::kOutOfRange);
    block(ctx, tm, {0x06067542, 0x06067570, 24});
    if ((filter_named && !taken(layer::kFilterInUse, r[4])) ||
        (fail_named && !taken(layer::kFilterInUse, r[6])) || !taken(layer::kPartitionInUse, r[5]))
        return leave(cd_error::kNotTaken);
    block(ctx, tm, {0x06067572, 0x06067578, 4});
    if (i32(count) >= i32(cd_filter::kQueueLength)) return leave(cd_error::kQueueFull);
    block(ctx, tm, {0x0606757A, 0x060675DA, 49});
    if (ld32(cd_work_record() + cd_work::kConnectionState) == 0)
        st32(cd_work_record() + cd_work::kConnectionState, 1);
    // An entry is three words: the filter, the partition for sectors that pass, and the filter for
    // those that fail.
    const u32 entry = cd_work_record() + cd_work::kConnectionQueue + cd_filter::kConnectionEntry * count;
    st32(entry, r[4]);
    st32(entry + 4, r[5]);
    st32(entry + 8, r[6]);
    st32(cd_work_record() + cd_work::kConnectionCount,
         ld32(cd_work_record() + cd_work::kConnectionCount) + 1);
    r[4] = r[15];
    polled_call(ctx, tm, f_06068094, 0x060675DC);
    leave(0);
}

// Sends entries in order until one is refused, closes the gap at the queue's front and returns how
// many remain. r4 points to a running total that is added to, not reset.
void f_06068094(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068094);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068094, 0x060680A4, 9});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    auto count = [&] { return ld32(cd_work_record() + cd_work::kConnectionCount); };
    // After the loop r13 is both the number of entries accepted and the index of the first unsent
    // one.
    for (r[13] = 0; i32(r[13]) < i32(count()); r[13]++) {
        block(ctx, tm, {0x060680A6, 0x060680D6, 25});
        const u32 entry = cd_work_record() + cd_work::kConnectionQueue + cd_filter::kConnectionEntry * r[13];
        const u32 pass = ld32(entry + 4), fail = ld32(entry + 8);
        u32 flags = 0;
        r[6] = cd_filter::kNone;
        r[7] = cd_filter::kNone;
        // Bit 0 of the flags says the pass partition is to be set and bit 1 the fail filter; a
        // side left unchanged keeps its bit clear and sends kNone. For example, pass 3 with fail
        // kUnchanged gives flags 1, r6 = 3 and r7 = kNone.
        if (pass != cd_filter::kUnchanged) {
            flags = 1;
            r[6] = pass & 0xFF;
        }
        if (fail != cd_filter::kUnchanged) {
            flags |= 2;
            r[7] = fail & 0xFF;
        }
        r[4] = ld32(entry);
        r[5] = flags;
        polled_call(ctx, tm, f_0606884C, 0x060680D8);
        block(ctx, tm, {0x060680D8, 0x060680DA, 2});
        // Leaving before the increment keeps r13 on the refused entry, so it is sent again on the
        // next pass.
        if (r[0] != 0) break;
        polled_call(ctx, tm, f_060682B0, 0x060680DE);
        block(ctx, tm, {0x060680DE, 0x060680E4, 4});
        st32(r[14], ld32(r[14]) + 1);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x060680E6, 0x060680EC, 4});
    const u32 n = count();
    // An empty queue also comes through here, as 0 >= 0.
    if (i32(r[13]) >= i32(n)) {
        st32(cd_work_record() + cd_work::kConnectionCount, 0);
    } else {
        // The target index never passes the source index, so copying upwards cannot overwrite an
        // entry still to be moved. With n = 5 and a refusal at 2, entries 2, 3 and 4 become 0, 1
        // and 2 and the count becomes 3.
        for (u32 from = r[13], to = 0; i32(from) < i32(n); from++, to++) {
            block(ctx, tm, {0x060680EE, 0x0606810A, 15});
            const u32 q = cd_work_record() + cd_work::kConnectionQueue;
            for (u32 k = 0; k < cd_filter::kConnectionEntry; k += 4)
                st32(q + cd_filter::kConnectionEntry * to + k,
                     ld32(q + cd_filter::kConnectionEntry * from + k));
            branch_poll(ctx, tm);
        }
        st32(cd_work_record() + cd_work::kConnectionCount, n - r[13]);
    }
    block(ctx, tm, {0x0606810C, 0x0606810E, 2});
    r[4] = cd_reg::kSelectorEnd;
    polled_call(ctx, tm, f_06068212, 0x06068110);
    block(ctx, tm, {0x06068110, 0x0606811A, 6});
    // An empty queue alone does not make the request idle: the selector's end must be reported as
    // well. Until then the state stays set, and a later pass with no entries repeats this test.
    if (r[0] != 0 && count() == 0) st32(cd_work_record() + cd_work::kConnectionState, 0);
    r[0] = count();
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// The source's in-use byte is read in the filter table, as the game reads it.
void f_060673CE(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060673CE);
    u32* r = ctx.r;
    block(ctx, tm, {0x060673CE, 0x060673DC, 8});
    push(ctx, ctx.pr);
    r[15] -= 4;
    // Any non-zero byte is accepted here, whereas taken() demands exactly 1.
    if (lds8(cd_work_record() + layer::kFilterInUse + r[4]) == 0 ||
        lds8(cd_work_record() + layer::kFilterInUse + r[5]) == 0) {
        block(ctx, tm, {0x060673DE, 0x060673E0, 2});
        r[0] = cd_error::kNotTaken;
    } else if (ld32(cd_work_record() + cd_move::kState) != 0) {
        block(ctx, tm, {0x060673E2, 0x060673E4, 2});
        r[0] = cd_error::kPending;
    } else {
        block(ctx, tm, {0x060673E6, 0x0606740A, 18});
        st32(cd_work_record() + cd_move::kState, 1);
        st32(cd_work_record() + cd_move::kFilter, r[4]);
        st32(cd_work_record() + cd_move::kPartition, r[5]);
        st32(cd_work_record() + cd_move::kPosition, r[6]);
        st32(cd_work_record() + cd_move::kCount, r[7]);
        r[4] = r[15];
        polled_call(ctx, tm, f_06067D98, 0x0606740C);
        r[0] = 0;
    }
    block(ctx, tm, {0x0606740C, 0x06067412, 4});
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Carries the move through states 1 to 5 and back to 0. The tests follow one another without else,
// so a single call can pass through several states. A refused command returns 1 and leaves the
// state alone, and the next call repeats that state.
void f_06067D98(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067D98);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067D98, 0x06067DA4, 7});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06067EAE, 0x06067EB6, 5});
        r[0] = result;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    auto state = [&] { return ld32(cd_work_record() + cd_move::kState); };
    auto set_state = [&](u32 s) { st32(cd_work_record() + cd_move::kState, s); };
    auto count_one = [&] { st32(r[14], ld32(r[14]) + 1); };

    block(ctx, tm, {0x06067DA6, 0x06067DAC, 4});
    if (state() == 1) {
        block(ctx, tm, {0x06067DAE, 0x06067DB4, 4});
        // If the command setting mode 0 is refused, the state remains 1 and the mode is read again
        // next time. That still yields the original, since the filter has not been changed yet.
        r[4] = ld32(cd_work_record() + cd_move::kFilter);
        r[5] = cd_work_record() + cd_move::kMode;
        polled_call(ctx, tm, f_06068808, 0x06067DB6);
        count_one();
        polled_call(ctx, tm, f_060682B0, 0x06067DBE);
        block(ctx, tm, {0x06067DBE, 0x06067DC4, 4});
        r[4] = ld32(cd_work_record() + cd_move::kFilter);
        r[5] = 0;
        polled_call(ctx, tm, f_060687DE, 0x06067DC6);
        block(ctx, tm, {0x06067DC6, 0x06067DC8, 2});
        if (r[0] != 0) return leave(1);
        polled_call(ctx, tm, f_060682B0, 0x06067DCC);
        block(ctx, tm, {0x06067DCC, 0x06067DD6, 6});
        count_one();
        // Once mode 0 is accepted, state 1 must not run again: it would save the 0 over the mode
        // that is to be put back.
        set_state(2);
    }
    block(ctx, tm, {0x06067DD8, 0x06067DDE, 4});
    if (state() == 2) {
        block(ctx, tm, {0x06067DE0, 0x06067DF2, 10});
        r[4] = ld32(cd_work_record() + cd_move::kPartition);
        r[5] = ld32(cd_work_record() + cd_move::kPosition);
        r[6] = ld32(cd_work_record() + cd_move::kCount);
        r[7] = ld32(cd_work_record() + cd_move::kFilter);
        polled_call(ctx, tm, f_06068C1A, 0x06067DF4);
        block(ctx, tm, {0x06067DF4, 0x06067DF6, 2});
        if (r[0] != 0) return leave(1);
        polled_call(ctx, tm, f_060682B0, 0x06067DFA);
        block(ctx, tm, {0x06067DFA, 0x06067E04, 6});
        count_one();
        set_state(3);
    }
    block(ctx, tm, {0x06067E06, 0x06067E0C, 4});
    if (state() == 3) {
        r[4] = cd_reg::kMoveEnd;
        polled_call(ctx, tm, f_06068212, 0x06067E10);
        block(ctx, tm, {0x06067E10, 0x06067E12, 2});
        // Without the end report the state stays 3, the tests below fail and the call returns 3.
        if (r[0] == 1) set_state(4);
    }
    block(ctx, tm, {0x06067E14, 0x06067E1A, 4});
    if (state() == 4) {
        block(ctx, tm, {0x06067E1C, 0x06067E24, 5});
        // The saved mode goes back only after the move has ended, because the filter must keep
        // mode 0 while sectors are moving through it.
        r[4] = ld32(cd_work_record() + cd_move::kFilter);
        r[5] = ld32(cd_work_record() + cd_move::kMode);
        polled_call(ctx, tm, f_060687DE, 0x06067E26);
        block(ctx, tm, {0x06067E26, 0x06067E28, 2});
        if (r[0] != 0) return leave(1);
        block(ctx, tm, {0x06067E2A, 0x06067E34, 6});
        count_one();
        set_state(5);
    }
    block(ctx, tm, {0x06067E36, 0x06067E3C, 4});
    if (state() == 5) {
        r[4] = cd_reg::kSelectorEnd;
        polled_call(ctx, tm, f_06068212, 0x06067E40);
        block(ctx, tm, {0x06067E40, 0x06067E42, 2});
        // Returning to 0 is what lets f_060673CE accept another move.
        if (r[0] == 1) set_state(0);
    }
    leave(state());
}

// Takes the filter in r4, the address for its mode in r5, which goes straight on to the first
// command, and the address for its conditions in r6. r14 and r13 keep the filter and the second
// address across that command. If the second command fails, nothing here undoes the first one's
// result.
void f_0606706C(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_0606706C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0606706C, 0x06067076, 6});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[6];
    polled_call(ctx, tm, f_06068808, 0x06067078);
    block(ctx, tm, {0x06067078, 0x0606707A, 2});
    if (r[0] != 0) {
        r[0] = cd_error::kCommandFailed;
    } else {
        block(ctx, tm, {0x0606707C, 0x06067080, 3});
        r[4] = r[14];
        r[5] = r[13];
        polled_call(ctx, tm, f_06068788, 0x06067082);
        block(ctx, tm, {0x06067082, 0x06067084, 2});
        if (r[0] != 0) {
            r[0] = cd_error::kCommandFailed;
        } else {
            polled_call(ctx, tm, f_060682B0, 0x06067088);
            r[0] = 0;
        }
    }
    block(ctx, tm, {0x06067088, 0x06067092, 6});
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
