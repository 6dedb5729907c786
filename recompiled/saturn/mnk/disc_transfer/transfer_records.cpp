// A handle's transfer_record set up and given its read requests, and the
// entries that reach a file source's operations through the source kind
// table of the game image.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

Routine r_06065502{module, 0x06065502, f_06065502, 13};
Routine r_0606551C{module, 0x0606551C, f_0606551C, 15};
Routine r_0606553A{module, 0x0606553A, f_0606553A, 14};
Routine r_06065556{module, 0x06065556, f_06065556, 16};
Routine r_0606558C{module, 0x0606558C, f_0606558C, 27};
Routine r_060655C2{module, 0x060655C2, f_060655C2, 6};
Routine r_060655CE{module, 0x060655CE, f_060655CE, 2};
Routine r_060655D2{module, 0x060655D2, f_060655D2, 36};
Routine r_0606561C{module, 0x0606561C, f_0606561C, 3};
Routine r_06065622{module, 0x06065622, f_06065622, 6};

using namespace disc;

// Puts the transfer_record at r4 into its starting state and returns its address in r0. The unit
// and the mode go in through f_060655CE and f_060655C2, and the second of these also clears the
// completion routine and its argument.
void f_0606558C(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606558C);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x0606558C, 0x060655AC, 17});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    for (u32 field :
         {transfer::kDestination, transfer::kCapacity, transfer::kWritten, transfer::kChunk, transfer::kJob})
        st32(r[14] + field, 0);
    st32(r[14] + transfer::kReadUnit, 1);
    for (u32 field : {transfer::kCount, transfer::kDone, transfer::kTaken})
        st32(r[14] + field, 0);
    // r4 still holds the record from entry, so only the unit needs loading.
    r[5] = 1;
    polled_call(ctx, tm, f_060655CE, 0x060655AE);
    block(ctx, tm, {0x060655AE, 0x060655B6, 5});
    st32(r[14] + transfer::kState, transfer::kIdle);
    r[4] = r[14];
    r[5] = transfer::kCpuMode;
    polled_call(ctx, tm, f_060655C2, 0x060655B8);
    block(ctx, tm, {0x060655B8, 0x060655C0, 5});
    // Replaces the earlier mode that f_060655C2 left in r0.
    r[0] = r[14];
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Swaps in the mode from r5 and returns the old one in r0. Each call drops the completion routine
// and its argument, even when the mode stays the same, so a routine has to be set after the mode.
void f_060655C2(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060655C2);
    u32* r = ctx.r;
    block(ctx, frame.tm, {0x060655C2, 0x060655CC, 6});
    r[0] = ld32(r[4] + transfer::kMode);
    st32(r[4] + transfer::kMode, r[5]);
    st32(r[4] + transfer::kCompletionArgument, 0);
    st32(r[4] + transfer::kCompletionRoutine, 0);
    rts(ctx);
}

// f_06065882 and f_060658FE test this unit against 1: above it a copy takes the whole chunk,
// otherwise what is left of the chunk, cut to the room.
void f_060655CE(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060655CE);
    block(ctx, frame.tm, {0x060655CE, 0x060655D0, 3});
    st32(ctx.r[4] + transfer::kUnit, ctx.r[5]);
    rts(ctx);
}

// A new request after a complete one starts the state machine again; the
// copying modes then put the next copy on a long boundary.
void f_060655D2(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060655D2);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x060655D2, 0x060655E2, 10});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    st32(r[14] + transfer::kCount, r[5]);
    // f_06065882 works out what is left as count minus done, so clearing done makes the whole new
    // count outstanding.
    st32(r[14] + transfer::kDone, 0);
    // In any other state a request changes only the count and done; the state and the written
    // total stay.
    if (ld32(r[14] + transfer::kState) == transfer::kComplete) {
        block(ctx, tm, {0x060655E4, 0x060655EE, 6});
        st32(r[14] + transfer::kState, transfer::kIdle);
        const u32 mode = ld32(r[14] + transfer::kMode);
        if (mode == 1 || mode == 2 || mode == 3) {
            block(ctx, tm, {0x060655F0, 0x060655FE, 8});
            // Rounds up to a multiple of 4: 5 becomes 8, divides to 2 and is stored as 8, while 8
            // becomes 11 and comes back to 8. The field holds the raised sum until the call has
            // returned.
            st32(r[14] + transfer::kWritten, ld32(r[14] + transfer::kWritten) + 3);
            r[1] = ld32(r[14] + transfer::kWritten);
            r[0] = 4;
            polled_call(ctx, tm, f_06056648, 0x06065600);
            block(ctx, tm, {0x06065600, 0x06065604, 3});
            st32(r[14] + transfer::kWritten, r[0] * 4);
        }
    }
    block(ctx, tm, {0x06065610, 0x06065618, 5});
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Returns the previous read unit in r0. f_06065882 uses the value as a cap on one read: with 10
// sectors left and a read unit of 4 it asks for at most 4.
void f_0606561C(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606561C);
    u32* r = ctx.r;
    block(ctx, frame.tm, {0x0606561C, 0x06065620, 4});
    r[0] = ld32(r[4] + transfer::kReadUnit);
    st32(r[4] + transfer::kReadUnit, r[5]);
    rts(ctx);
}

void f_06065622(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065622);
    block(ctx, frame.tm, {0x06065622, 0x0606562C, 4});
    st32(ctx.r[4] + transfer::kRequestFlag, 1);
    rts(ctx);
}

namespace {
// The operation in slot of the handle's source kind, reached by a jump: its
// result and its return are the entry's.
void to_operation(SH2Context& ctx, const Timing& tm, u32 first, u32 kind, u32 slot) {
    block(ctx, tm, {first, first + 20, 11});
    // slot is a byte offset into the row, so kind 2 with slot 8 reads the long at two rows plus 8.
    // The kind is used as it stands and must name an existing row.
    jump_via(ctx, ld32(kSourceKindTable + kSourceKindRow * kind + slot));
}
} // namespace

void f_06065502(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065502);
    u32* r = ctx.r;
    // Read before r4 moves on to the source, because the offset counts from the handle.
    const u32 kind = ld32(r[4] + handle::kSourceKind);
    r[4] += handle::kSource;
    r[5] = 0xFFFF;
    r[6] = 0;
    to_operation(ctx, frame.tm, 0x06065502, kind, 0);
}

// The caller's r5 passes through untouched: f_06065882 puts the sector count there and keeps the
// r0 that comes back as the held chunk.
void f_0606551C(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606551C);
    u32* r = ctx.r;
    const u32 kind = ld32(r[4] + handle::kSourceKind);
    r[4] += handle::kSource;
    to_operation(ctx, frame.tm, 0x0606551C, kind, 4);
}

void f_0606553A(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606553A);
    u32* r = ctx.r;
    // Here r5 points at the source, not the handle, so the kind is reached by the distance between
    // the two fields. The operation is entered with r5 on the kind field and r4 as the caller set
    // it.
    r[5] += handle::kSourceKind - handle::kSource;
    to_operation(ctx, frame.tm, 0x0606553A, ld32(r[5]), 8);
}

// Takes the handle in r4 like f_0606551C, but jumps through the row's fourth long.
void f_06065556(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065556);
    u32* r = ctx.r;
    const u32 kind = ld32(r[4] + handle::kSourceKind);
    r[4] += handle::kSource;
    to_operation(ctx, frame.tm, 0x06065556, kind, 12);
}

} // namespace p_mnk
