// The disc file library's handle records: the pool's reset at every start of
// the library, with the CD-side operations of the one kind it uses; the take
// of the lowest free record and its release; the set-up of a taken record for
// one file. "Free" is the in-use long alone: nothing else of a record is
// cleared.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

namespace sd = syslib::disc;

constexpr u32 kCdSideOperations[] = {0x06066042, 0x060661A8, 0x0606629E, 0x06066292};
// The copy-source records' longs, in the order the reset clears them.
constexpr u32 kCopySourceClears[] = {0x438, 0x444, 0x440, 0x43C, 0x448, 0x44C, 0x458, 0x454, 0x450, 0x45C};

u32 handle_record(u32 w, u32 k) {
    return w + sd::work::kHandles + k * sd::work::kHandleSize;
}

} // namespace

Routine r_060633BC{module, 0x060633BC, f_060633BC, 32};
Routine r_060633FC{module, 0x060633FC, f_060633FC, 62};
Routine r_060634D8{module, 0x060634D8, f_060634D8, 25};
Routine r_0606350A{module, 0x0606350A, f_0606350A, 3};
Routine r_060636B0{module, 0x060636B0, f_060636B0, 39};

void f_060633BC(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060633BC);
    // One block: the work area's address, the four routines' literals and stores, the return.
    block(ctx, frame.tm, 22);
    const u32 w = sd::work_area();
    for (u32 i = 0; i < 4; i++)
        st32(w + sd::work::kMethods + 4 * i, kCdSideOperations[i]);
    rts(ctx);
}

// Transfers under way are not stopped: only their owners, the request count
// and the in-use longs are cleared.
void f_060633FC(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060633FC);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The entry block's issue units: the saves and the count's store; then the
    // work area's clears; then the copy sources' clears, the restores and the return.
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    st32(sd::work_area() + sd::work::kFiles, r[14]);
    polled_call(ctx, tm, f_060633BC, 0x0606340E);
    block(ctx, tm, 32);
    const u32 w = sd::work_area();
    for (u32 field :
         {sd::work::kRequestCount, sd::work::kMemorySideOwner, sd::work::kCdSideOwner, sd::work::kCdPositionB,
          sd::work::kCdPosition, sd::work::kErrorRoutine, sd::work::kReadiness})
        st32(w + field, 0);
    for (r[13] = 0; i32(r[13]) < i32(r[14]); r[13]++) {
        // The pass: the record's store, the step, the compare and the branch back.
        block(ctx, tm, 7);
        st32(handle_record(w, r[13]), 0);
        if (i32(r[13] + 1) < i32(r[14])) branch_poll(ctx, tm);
    }
    block(ctx, tm, 50);
    for (u32 field : kCopySourceClears)
        st32(w + field, 0);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060634D8(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060634D8);
    u32* r = ctx.r;
    // The work area and the first record; after the search the count's
    // compare, then the record's taking or the zero, and the return.
    block(ctx, frame.tm, 6);
    const u32 w = sd::work_area();
    u32 k = 0, p = handle_record(w, 0);
    while (i32(k) < i32(ld32(w + sd::work::kFiles))) {
        // The pass: the record's word and its test, both steps, the count's test.
        block(ctx, frame.tm, 14);
        if (ld32(p) == 0) break;
        k++;
        p += sd::work::kHandleSize;
        branch_poll(ctx, frame.tm);
    }
    block(ctx, frame.tm, 10);
    if (k == ld32(w + sd::work::kFiles)) {
        r[0] = 0;
    } else {
        st32(p, 1);
        r[0] = p;
    }
    rts(ctx);
}

void f_0606350A(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606350A);
    // One block: the zero, its store and the return.
    block(ctx, frame.tm, 6);
    ctx.r[3] = 0;
    st32(ctx.r[4], ctx.r[3]);
    rts(ctx);
}

// A record whose range cannot be opened stays taken; a 0 handle, the take's
// answer when the pool is full, sets up nothing.
void f_060636B0(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060636B0);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // Each block's issue units: the handle's test; its return; the saves, the
    // frame and the first call's argument; the second call's; the result's
    // test; the records' clears; the frame's release, the restores and the return.
    block(ctx, tm, 3);
    if (r[4] == 0) {
        block(ctx, tm, 4);
        r[0] = 0;
        return rts(ctx);
    }
    block(ctx, tm, 18);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    r[14] = r[4];
    r[4] = r[14] + sd::handle::kTransfer;
    polled_call(ctx, tm, f_0606558C, 0x060636C8);
    block(ctx, tm, 12);
    r[4] = r[14] + sd::handle::kFileRecord;
    r[5] = ld32(r[15]);
    r[6] = ld32(r[15] + 4);
    polled_call(ctx, tm, f_06065EBA, 0x060636D6);
    block(ctx, tm, 3);
    if (r[0] == 0) {
        block(ctx, tm, 1);
        r[0] = 0;
    } else {
        block(ctx, tm, 9);
        st32(r[14] + sd::handle::kKind, 0);
        st32(r[14] + sd::handle::kResult, 0);
        r[0] = r[14];
    }
    block(ctx, tm, 10);
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
