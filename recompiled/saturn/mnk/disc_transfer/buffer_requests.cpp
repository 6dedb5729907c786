// The partition size request (how many sectors lie at and after a position,
// and what the CD block reckons they hold in bytes), the sector transfer
// request that has the CD block present a run of sectors at its data port,
// and the two buffer queries sent outside the request server. The steps run
// through as many states as the CD block allows in one call.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Serves two requests that may take several passes and two queries answered at once. A request
// routine refuses while its own state word in the CD work record is not 0; otherwise it stores its
// arguments there, sets the state to 1 and runs its step once. The step sends the command for the
// current state and moves the state word on only when that succeeds, so a later call resumes at
// the same point. Both requests contend for one transfer slot in that record: the size step frees
// it once the size has arrived, while the transfer step leaves it held.
Routine r_0606716A{module, 0x0606716A, f_0606716A, 46};
Routine r_060671C4{module, 0x060671C4, f_060671C4, 40};
Routine r_06067446{module, 0x06067446, f_06067446, 32};
Routine r_060676CC{module, 0x060676CC, f_060676CC, 24};
Routine r_06067AA2{module, 0x06067AA2, f_06067AA2, 150};
Routine r_06067BF6{module, 0x06067BF6, f_06067BF6, 60};

using namespace disc;

namespace {
// Marks the transfer slot as free; 0 could not serve, being a valid partition number.
constexpr u32 kNone = 0xFFFFFFFF;
} // namespace

// Takes the partition in r4, the position in r5, the limit in r6, the address for the count in r7
// and the address for the bytes on the stack. Both addresses are kept in the work record and
// written by later passes too, so they must stay valid until the state word is back at 0.
void f_0606716A(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_0606716A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0606716A, 0x06067176, 7});
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The fifth argument lies above the saved PR and the local long: with r15 at 0x1000 on entry,
    // PR goes to 0xFFC, the local to 0xFF8, and 0xFF8 + 8 is 0x1000 again.
    const u32 bytes_at = ld32(r[15] + 8);
    if (ld32(cd_work_record() + cd_size::kState) != 0) {
        block(ctx, tm, {0x06067178, 0x0606717A, 2});
        r[0] = cd_error::kPending;
    } else {
        block(ctx, tm, {0x0606717C, 0x060671A4, 21});
        const u32 w = cd_work_record();
        st32(w + cd_size::kState, 1);
        st32(cd_work_record() + cd_size::kPartition, r[4]);
        st32(cd_work_record() + cd_size::kPosition, r[5]);
        st32(cd_work_record() + cd_size::kLimit, r[6]);
        st32(cd_work_record() + cd_size::kSpare, 0);
        st32(cd_work_record() + cd_size::kCountAt, r[7]);
        st32(cd_work_record() + cd_size::kBytesAt, bytes_at);
        r[4] = r[15];
        polled_call(ctx, tm, f_06067AA2, 0x060671A6);
        // The step's own result is dropped: 0 means the request was accepted, not that the count
        // or size is ready.
        r[0] = 0;
    }
    block(ctx, tm, {0x060671A6, 0x060671AC, 4});
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The count comes from the wrapper's long whatever the exchange answered.
// A refused size calculation keeps transfer_partition, as the game does, so
// the request waits in state 2 until the transfer end or a reset frees it.
void f_06067AA2(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067AA2);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067AA2, 0x06067AAE, 7});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8; // +0 the count, +4 the size in words
    r[14] = r[4];
    // The one way out for every state; it undoes the 8 local bytes before popping PR and r14 in
    // the reverse of their push order.
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06067BE4, 0x06067BEE, 6});
        r[0] = result;
        r[15] += 8;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    // Follows each command that goes through and adds one to the caller's long at r14: a run from
    // state 1 to the end adds 3, a count-only request adds 1.
    auto counted = [&](u32 ret) {
        polled_call(ctx, tm, f_060682B0, ret);
        block(ctx, tm, {ret, ret + 4, 3});
        st32(r[14], ld32(r[14]) + 1);
    };

    block(ctx, tm, {0x06067AB0, 0x06067AB6, 4});
    if (ld32(cd_work_record() + cd_size::kState) == 1) {
        block(ctx, tm, {0x06067AB8, 0x06067ABE, 4});
        r[4] = ld32(cd_work_record() + cd_size::kPartition);
        r[5] = r[15];
        polled_call(ctx, tm, f_06068952, 0x06067AC0);
        counted(0x06067AC4);
        block(ctx, tm, {0x06067AC8, 0x06067AE0, 13});
        u32 count = ld32(r[15]) - ld32(cd_work_record() + cd_size::kPosition);
        st32(r[15], count);
        const u32 limit = ld32(cd_work_record() + cd_size::kLimit);
        // The comparison is signed. With 50 sectors, position 10 and limit 20, the 40 left are cut
        // to 20; with 5 sectors and position 8, the count is -3 and a limit of 20 leaves it so.
        if (i32(count) >= i32(limit)) st32(r[15], limit);
        count = ld32(r[15]);
        st32(ld32(cd_work_record() + cd_size::kCountAt), count);
        // A zero address for the bytes asks for the count alone, so the request ends here without
        // touching the transfer slot.
        if (ld32(cd_work_record() + cd_size::kBytesAt) == 0) {
            block(ctx, tm, {0x06067AE2, 0x06067AE8, 4});
            st32(cd_work_record() + cd_size::kState, 0);
            return leave(0);
        }
        // Nothing to measure: the size is set to 0 and no calculation is sent. The caller's count
        // keeps its zero or negative value.
        if (i32(count) <= 0) {
            block(ctx, tm, {0x06067AEA, 0x06067AF6, 7});
            st32(cd_work_record() + cd_size::kState, 0);
            st32(ld32(cd_work_record() + cd_size::kBytesAt), 0);
            return leave(0);
        }
        block(ctx, tm, {0x06067AF8, 0x06067AFE, 4});
        st32(cd_work_record() + cd_size::kState, 2);
    }

    block(ctx, tm, {0x06067B00, 0x06067B06, 4});
    if (ld32(cd_work_record() + cd_size::kState) == 2) {
        block(ctx, tm, {0x06067B08, 0x06067B0E, 4});
        // Another holder has the slot, so the state remains 2 and the next pass tests again.
        if (ld32(cd_work_record() + cd_work::kTransferPartition) != kNone) return leave(2);
        block(ctx, tm, {0x06067B10, 0x06067B26, 12});
        st32(cd_work_record() + cd_work::kTransferPartition, ld32(cd_work_record() + cd_size::kPartition));
        r[4] = ld32(cd_work_record() + cd_size::kPartition);
        r[5] = ld32(cd_work_record() + cd_size::kPosition);
        // The count is read back through the caller's address, possibly passes after it was
        // stored, so the caller must not change that long while the request runs.
        r[6] = ld32(ld32(cd_work_record() + cd_size::kCountAt));
        polled_call(ctx, tm, f_06068996, 0x06067B28);
        block(ctx, tm, {0x06067B28, 0x06067B2A, 2});
        if (r[0] != 0) return leave(2);
        counted(0x06067B2E);
        block(ctx, tm, {0x06067B32, 0x06067B38, 4});
        st32(cd_work_record() + cd_size::kState, 3);
    }

    block(ctx, tm, {0x06067B3A, 0x06067B40, 4});
    if (ld32(cd_work_record() + cd_size::kState) == 3) {
        block(ctx, tm, {0x06067B42, 0x06067B44, 2});
        r[4] = r[15] + 4;
        polled_call(ctx, tm, f_060689C4, 0x06067B46);
        block(ctx, tm, {0x06067B46, 0x06067B48, 2});
        // f_060689C4 gives -1 until HIRQ shows the selector end; the state stays 3 and only the
        // fetch is repeated, not the calculation.
        if (r[0] != 0) return leave(1);
        counted(0x06067B4C);
        block(ctx, tm, {0x06067B50, 0x06067B68, 13});
        st32(cd_work_record() + cd_size::kState, 0);
        // The CD block answers in 16-bit words: 3072 words become 6144 bytes.
        st32(ld32(cd_work_record() + cd_size::kBytesAt), ld32(r[15] + 4) << 1);
        st32(cd_work_record() + cd_work::kTransferPartition, kNone);
        return leave(0);
    }
    // Reached when the state word was none of 1 to 3, as with no request open.
    leave(1);
}

// The state word is tested before the transfer slot.
void f_060671C4(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060671C4);
    u32* r = ctx.r;
    block(ctx, tm, {0x060671C4, 0x060671D0, 7});
    push(ctx, ctx.pr);
    r[15] -= 4;
    if (ld32(cd_work_record() + cd_transfer::kState) != 0) {
        block(ctx, tm, {0x060671D2, 0x060671D4, 2});
        r[0] = cd_error::kPending;
    } else if (ld32(cd_work_record() + cd_work::kTransferPartition) != kNone) {
        block(ctx, tm, {0x060671D6, 0x060671DC, 4});
        r[0] = cd_error::kBusy;
    } else {
        block(ctx, tm, {0x060671DE, 0x060671FE, 17});
        st32(cd_work_record() + cd_work::kTransferPartition, r[4]);
        st32(cd_work_record() + cd_transfer::kState, 1);
        st32(cd_work_record() + cd_transfer::kPartition, r[4]);
        st32(cd_work_record() + cd_transfer::kPosition, r[5]);
        st32(cd_work_record() + cd_transfer::kCount, r[6]);
        r[4] = r[15];
        polled_call(ctx, tm, f_06067BF6, 0x06067200);
        r[0] = 0;
    }
    block(ctx, tm, {0x06067200, 0x06067206, 4});
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// A data wait that ran out has already ended the CD block's transfer; the
// step stays in state 2 and waits again at the next pass, as the game does.
void f_06067BF6(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067BF6);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067BF6, 0x06067C00, 6});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[0] = 1;
    if (ld32(cd_work_record() + cd_transfer::kState) == 1) {
        block(ctx, tm, {0x06067C02, 0x06067C10, 8});
        r[4] = ld32(cd_work_record() + cd_transfer::kPartition);
        r[5] = ld32(cd_work_record() + cd_transfer::kPosition);
        r[6] = ld32(cd_work_record() + cd_transfer::kCount);
        polled_call(ctx, tm, f_06068B32, 0x06067C12);
        block(ctx, tm, {0x06067C12, 0x06067C14, 2});
        if (r[0] != 0) {
            r[0] = 1;
        } else {
            polled_call(ctx, tm, f_060682B0, 0x06067C18);
            block(ctx, tm, {0x06067C18, 0x06067C24, 7});
            st32(r[14], ld32(r[14]) + 1);
            st32(cd_work_record() + cd_transfer::kState, 2);
            r[0] = 1;
        }
    }
    // r0 is 1 on every path to this test, so the state word alone decides; a command accepted just
    // above goes on to the data wait in the same call.
    if (r[0] == 1 && ld32(cd_work_record() + cd_transfer::kState) == 2) {
        block(ctx, tm, {0x06067C26, 0x06067C2E, 5});
        r[4] = 0;
        polled_call(ctx, tm, f_06063EAC, 0x06067C30);
        block(ctx, tm, {0x06067C30, 0x06067C32, 2});
        if (r[0] == 0) {
            block(ctx, tm, {0x06067C34, 0x06067C3A, 4});
            // Only the state word is cleared. The slot still names the partition, so a new
            // transfer request gets kBusy and a size request waits in state 2 until the slot is
            // freed.
            st32(cd_work_record() + cd_transfer::kState, 0);
            r[0] = 0;
        } else {
            r[0] = 1;
        }
    } else {
        r[0] = 1;
    }
    block(ctx, tm, {0x06067C3C, 0x06067C44, 5});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Fetches one sector's frame address and subheader: r4 to r6 pass unchanged to f_06068A28, which
// writes 8 bytes at r6 before the result is tested here, so that area changes even when
// kCommandFailed is returned.
void f_06067446(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067446);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067446, 0x06067450, 6});
    push(ctx, ctx.pr);
    // Partitions 0 to 23 pass and 24 is refused; the check must come first because r4 then indexes
    // the in-use table.
    if (i32(r[4]) < 0 || i32(r[4]) > 23) {
        block(ctx, tm, {0x06067452, 0x06067454, 2});
        r[0] = cd_error::kOutOfRange;
    } else if (ld8(cd_work_record() + layer::kPartitionInUse + r[4]) == 0) {
        block(ctx, tm, {0x06067456, 0x0606745E, 5});
        r[0] = cd_error::kNotTaken;
    } else {
        polled_call(ctx, tm, f_06068A28, 0x06067462);
        block(ctx, tm, {0x06067462, 0x06067464, 2});
        if (r[0] != 0) {
            r[0] = cd_error::kCommandFailed;
        } else {
            polled_call(ctx, tm, f_060682B0, 0x06067468);
            r[0] = 0;
        }
    }
    block(ctx, tm, {0x06067468, 0x0606746E, 4});
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Returns the number of free blocks in r0, or kCommandFailed. f_06068904 needs three addresses, so
// the total and the filter count land in stack longs at +4 and +8 and are dropped with the frame.
void f_060676CC(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060676CC);
    u32* r = ctx.r;
    block(ctx, tm, {0x060676CC, 0x060676DA, 8});
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[6] = r[15];
    r[4] = r[15] + 4;
    r[5] = r[15] + 8;
    polled_call(ctx, tm, f_06068904, 0x060676DC);
    block(ctx, tm, {0x060676DC, 0x060676DE, 2});
    if (r[0] != 0) {
        r[0] = cd_error::kCommandFailed;
    } else {
        polled_call(ctx, tm, f_060682B0, 0x060676E2);
        r[0] = ld32(r[15]);
    }
    block(ctx, tm, {0x060676E2, 0x060676EA, 5});
    r[15] += 12;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
