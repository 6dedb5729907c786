// The layer lock: one read channel at a time owns the drive, named by a
// serial that every take renews, so a channel whose lock was taken since can
// neither use nor release it. Beside it, the channel wrappers, the start of a
// device connection, and the end of a sector data transfer.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Keeps a held flag and a serial in the CD work record and builds the channel calls on them. A
// channel takes the lock through f_06066B82, which copies the new serial into the channel;
// f_06066BAA, f_06066BB6 and f_06066B46 then load that copy and have it compared with the
// record's. f_06066B46 goes on to store a connection request through f_060670B2 and runs the
// request server on it. f_06066B82, f_06066BAA and f_06066B46 answer 1 or 0, whereas f_06066BB6
// passes on 0 or an error code.
Routine r_06066B46{module, 0x06066B46, f_06066B46, 30};
Routine r_06066B82{module, 0x06066B82, f_06066B82, 20};
Routine r_06066BAA{module, 0x06066BAA, f_06066BAA, 6};
Routine r_06066BB6{module, 0x06066BB6, f_06066BB6, 6};
Routine r_06066F50{module, 0x06066F50, f_06066F50, 24};
Routine r_06066F80{module, 0x06066F80, f_06066F80, 17};
Routine r_06066FA2{module, 0x06066FA2, f_06066FA2, 15};
Routine r_060670B2{module, 0x060670B2, f_060670B2, 38};
Routine r_06067216{module, 0x06067216, f_06067216, 29};
Routine r_06066B00{module, 0x06066B00, f_06066B00, 26};

using namespace disc;

// Past 0x7FFFFFFF the serial starts again at 0.
void f_06066F50(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066F50);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The braces give the first and last address of a run of two-byte SH-2 instructions and their
    // number: here (0x58 - 0x50) / 2 + 1 = 5. They must follow the path taken, so each branch has
    // its own.
    block(ctx, tm, {0x06066F50, 0x06066F58, 5});
    if (ld32(cd_work_record() + cd_work::kLockHeld) == 1) {
        block(ctx, tm, {0x06066F5A, 0x06066F5C, 2});
        r[0] = cd_error::kBusy;
        return rts(ctx);
    }
    block(ctx, tm, {0x06066F5E, 0x06066F6E, 11});
    st32(cd_work_record() + cd_work::kLockHeld, 1);
    st32(cd_work_record() + cd_work::kLockSerial, ld32(cd_work_record() + cd_work::kLockSerial) + 1);
    // The answer is either a serial or an error code, and f_06066B82 tells them apart by sign, so
    // a serial may not be negative. From 0x7FFFFFFF the sum is 0x80000000, which reads as negative
    // and becomes 0.
    if (i32(ld32(cd_work_record() + cd_work::kLockSerial)) < 0) {
        block(ctx, tm, {0x06066F70, 0x06066F74, 3});
        st32(cd_work_record() + cd_work::kLockSerial, 0);
    }
    block(ctx, tm, {0x06066F76, 0x06066F7C, 4});
    r[0] = ld32(cd_work_record() + cd_work::kLockSerial);
    rts(ctx);
}

// Releases the lock for the serial in r4 and answers 0. The held flag is tested first, because the
// serial stays in the record after a release: a second release with the same serial still matches
// it and has to be told kNotTaken.
void f_06066F80(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066F80);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066F80, 0x06066F86, 4});
    if (ld32(cd_work_record() + cd_work::kLockHeld) == 0) {
        r[0] = cd_error::kNotTaken;
    } else if (ld32(cd_work_record() + cd_work::kLockSerial) != r[4]) {
        block(ctx, tm, {0x06066F88, 0x06066F8E, 4});
        r[0] = cd_error::kWrongSerial;
    } else {
        block(ctx, tm, {0x06066F90, 0x06066F98, 5});
        st32(cd_work_record() + cd_work::kLockHeld, 0);
        r[0] = 0;
    }
    block(ctx, tm, {0x06066F9A, 0x06066F9C, 2});
    rts(ctx);
}

// Answers 1 only if the lock is held and r4 is the current serial. With serial 7 in the record, 7
// gives 1 while held and 0 after the release, and 6 gives 0 in both cases.
void f_06066FA2(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066FA2);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066FA2, 0x06066FA8, 4});
    if (ld32(cd_work_record() + cd_work::kLockHeld) == 0) {
        r[0] = 0;
    } else {
        block(ctx, tm, {0x06066FAA, 0x06066FB4, 6});
        r[0] = ld32(cd_work_record() + cd_work::kLockSerial) == r[4] ? 1 : 0;
    }
    block(ctx, tm, {0x06066FB6, 0x06066FB8, 2});
    rts(ctx);
}

// Takes the lock for the channel in r4 and answers 1, or 0 if it is refused. The channel's serial
// is written only on success, so a refused channel keeps the one it had.
void f_06066B82(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066B82);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066B82, 0x06066B88, 4});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // The channel address moves to r14 because r4 is not relied on across the call; r14 was pushed
    // above and is restored before the return.
    r[14] = r[4];
    polled_call(ctx, tm, f_06066F50, 0x06066B8A);
    block(ctx, tm, {0x06066B8A, 0x06066B8C, 2});
    if (i32(r[0]) < 0) {
        r[0] = 0;
    } else {
        block(ctx, tm, {0x06066B8E, 0x06066B90, 2});
        st32(r[14] + cd_channel::kSerial, r[0]);
        r[0] = 1;
    }
    block(ctx, tm, {0x06066B92, 0x06066B98, 4});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Swaps the channel in r4 for its serial and jumps to f_06066FA2, whose 1 or 0 goes straight to
// this routine's caller. Nothing is pushed, so the return address is still the caller's.
void f_06066BAA(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066BAA);
    const Timing& tm = frame.tm;
    block(ctx, tm, {0x06066BAA, 0x06066BAE, 3});
    ctx.r[4] = ld32(ctx.r[4] + cd_channel::kSerial);
    jump(ctx, f_06066FA2);
}

// The channel keeps its old serial: it no longer names the lock.
void f_06066BB6(SH2Context& ctx) {
    // The jump hands f_06066F80's answer to the caller unchanged: 0 when released, otherwise
    // kNotTaken or kWrongSerial.
    const DiscFrame frame(ctx, r_06066BB6);
    const Timing& tm = frame.tm;
    block(ctx, tm, {0x06066BB6, 0x06066BBA, 3});
    ctx.r[4] = ld32(ctx.r[4] + cd_channel::kSerial);
    jump(ctx, f_06066F80);
}

// Connects the CD device to the channel's filter and waits for the outcome. Answers 1 only when
// the request was accepted and the server run ended with 0; a refusal, a time-out, a layer fault
// or a failing step all come back as 0.
void f_06066B46(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066B46);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066B46, 0x06066B50, 6});
    push(ctx, ctx.pr);
    // The channel address is kept aside because r4 is overwritten with the filter before the
    // serial is read.
    const u32 channel = r[4];
    r[4] = ld32(channel + cd_channel::kFilter);
    r[5] = ld32(channel + cd_channel::kSerial);
    polled_call(ctx, tm, f_060670B2, 0x06066B52);
    block(ctx, tm, {0x06066B52, 0x06066B54, 2});
    if (r[0] != 0) {
        r[0] = 0;
    } else {
        // The request was only started by the call above. This run repeats server passes until no
        // work remains, and it serves every other pending kind as well, so an error there also
        // makes this answer 0.
        polled_call(ctx, tm, f_060678A6, 0x06066B58);
        block(ctx, tm, {0x06066B58, 0x06066B5E, 4});
        r[0] = r[0] == 0 ? 1 : 0;
    }
    block(ctx, tm, {0x06066B60, 0x06066B64, 3});
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Only the serial is compared; whether the lock is held is not asked. A new
// request replaces one still under way.
void f_060670B2(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060670B2);
    u32* r = ctx.r;
    block(ctx, tm, {0x060670B2, 0x060670BE, 7});
    push(ctx, ctx.pr);
    r[15] -= 4;
    // kNoFilter skips the look-up, as it is no index into the in-use bytes. Any other filter must
    // have its byte equal to 1.
    if (r[4] != cd_device::kNoFilter && lds8(cd_work_record() + layer::kFilterInUse + r[4]) != 1) {
        block(ctx, tm, {0x060670C0, 0x060670C2, 2});
        r[0] = cd_error::kNotTaken;
    } else if (ld32(cd_work_record() + cd_work::kLockSerial) != r[5]) {
        block(ctx, tm, {0x060670C4, 0x060670CA, 4});
        r[0] = cd_error::kWrongSerial;
    } else {
        block(ctx, tm, {0x060670CC, 0x060670DC, 9});
        // A state other than 0 is what the request server takes as pending, so from here its
        // passes run f_06067A40 for this request until the state is 0 again.
        st32(cd_work_record() + cd_work::kDeviceState, 1);
        st32(cd_work_record() + cd_work::kDeviceFilter, r[4]);
        // The step expects the address of a command counter, which a server pass keeps on its own
        // stack. The long reserved here takes that place and is not read afterwards.
        r[4] = r[15];
        polled_call(ctx, tm, f_06067A40, 0x060670DE);
        // The first step's answer is dropped: 0 means the request was accepted, not that the
        // device is connected. The caller learns the outcome from the request server.
        r[0] = 0;
    }
    block(ctx, tm, {0x060670DE, 0x060670E4, 4});
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The slot is given back whatever the command answered.
void f_06067216(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067216);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067216, 0x06067222, 7});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // 0xFFFFFFFF marks that no transfer is open. A second call after a finished one therefore
    // stops here with kNotTaken and sends no command.
    if (ld32(cd_work_record() + cd_work::kTransferPartition) == 0xFFFFFFFF) {
        block(ctx, tm, {0x06067224, 0x06067226, 2});
        r[0] = cd_error::kNotTaken;
    } else {
        // r4 still holds the caller's address for the result and goes on to the command unchanged.
        polled_call(ctx, tm, f_06063EF6, 0x0606722A);
        block(ctx, tm, {0x0606722A, 0x06067232, 5});
        // The command's answer is saved in r14 so that the slot can be freed before the answer is
        // judged.
        r[14] = r[0];
        st32(cd_work_record() + cd_work::kTransferPartition, 0xFFFFFFFF);
        if (r[14] != 0) {
            r[0] = cd_error::kCommandFailed;
        } else {
            polled_call(ctx, tm, f_060682B0, 0x06067236);
            r[0] = 0;
        }
    }
    block(ctx, tm, {0x06067238, 0x0606723E, 4});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// The data transfer ended (its count and answer unused), then the read
// position moved on by r6 sectors, or by the chunk's own count for -1, and
// the chunk given back.
void f_06066B00(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066B00);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066B00, 0x06066B0E, 8});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The three arguments move to saved registers because both calls below load r4 anew and the
    // chunk is needed after the last one.
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[4] = r[15];
    polled_call(ctx, tm, f_06067216, 0x06066B10);
    block(ctx, tm, {0x06066B10, 0x06066B1A, 6});
    r[4] = r[14];
    // With 5 sectors in the chunk, r6 = -1 moves the position by 5 and r6 = 3 moves it by 3.
    r[5] = r[12] == 0xFFFFFFFF ? ld32(r[13] + chunk::kSectors) : r[12];
    r[6] = 1;
    polled_call(ctx, tm, f_060668DC, 0x06066B1C);
    block(ctx, tm, {0x06066B1C, 0x06066B2E, 10});
    // Cleared last, so the chunk stays marked busy until the transfer has been ended and the
    // position moved.
    st32(r[13] + chunk::kBusy, 0);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
