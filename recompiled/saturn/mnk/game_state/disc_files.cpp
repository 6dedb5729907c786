// The layer above the disc file library: its start with the root directory,
// the whole-file loads, and the recovery every load shares. A failed read is
// followed by a pause of the drive and another attempt, three in all; the
// tray-open and no-disc codes, a failed pause and a third failure end the run
// through the BIOS's exit to the system.
#include "recompiled/saturn/mnk/game_state/disc_calls.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Starts the disc library and loads files, with one recovery scheme for failures. An answer passes
// through f_060121C0, which exits on the two codes that are not retried; f_06012194 then pauses
// the drive, waiting through f_06012140, before the next attempt. f_060122CA must run before the
// loads and the streams, because it fills the root record, starts the library and marks both
// stream channels idle. f_060122A2 and f_0601236E are thin calls that make a single attempt and
// leave failures to their callers.
Routine r_06012140{module, 0x06012140, f_06012140, 42};
Routine r_06012194{module, 0x06012194, f_06012194, 22};
Routine r_060121C0{module, 0x060121C0, f_060121C0, 19};
Routine r_060121FC{module, 0x060121FC, f_060121FC, 83};
Routine r_060122A2{module, 0x060122A2, f_060122A2, 20};
Routine r_060122CA{module, 0x060122CA, f_060122CA, 106};
Routine r_0601236E{module, 0x0601236E, f_0601236E, 12};

namespace {
constexpr u32 kStatusRejected = u32(-8);
constexpr u32 kWholeFile = u32(-1);
constexpr u32 kStandbyTime = 0x12C;
constexpr u32 kEccCount = 5;
constexpr u32 kRetryCount = 15;

bool is_exit_code(u32 code) {
    return code == disc_code::kTrayOpened || code == disc_code::kNoDisc;
}
} // namespace

// Calls the BIOS's exit to the system; in this system it does not come back.
void call_system_exit(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 4);
    ctx.r[3] = ld32(kBiosExitVector);
    polled_via(ctx, tm, ctx.r[3], ret);
}

void f_06012140(SH2Context& ctx) {
    enter(ctx, r_06012140);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 14);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 16;
    // The wanted state lies at the bottom of the 16-byte frame and the status record starts 4
    // bytes above it.
    st32(r[15], r[4]);
    r[14] = 0;
    r[13] = kDriveStateTries;
    r[12] = 0x0F;
    r[11] = gs_entry::kDriveStatus;
    for (;;) {
        block(ctx, tm, 4);
        // The limit is tested before each status read. When the tries run out the answer is also
        // 0, so 0 does not prove that the drive reached the wanted state.
        const bool done = i32(r[14]) >= i32(r[13]);
        r[14] += 1;
        if (done) {
            r[0] = 0;
            break;
        }
        block(ctx, tm, 3);
        r[4] = r[15] + 4;
        polled_call(ctx, tm, f_06063C54, 0x06012166);
        block(ctx, tm, 4);
        // A rejected status request is asked again and uses up one of the tries; other nonzero
        // answers end the wait with -1.
        if (r[0] == kStatusRejected) {
            branch_poll(ctx, tm);
            continue;
        }
        if (r[0] != 0) {
            block(ctx, tm, 2);
            r[0] = u32(-1);
            break;
        }
        block(ctx, tm, 7);
        // Only the low four bits of the status byte are the state: a byte of 0x21 is compared as
        // 1.
        if ((ld8(r[15] + 4) & r[12]) == ld32(r[15])) {
            r[0] = 0;
            break;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 14);
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_06012194(SH2Context& ctx) {
    enter(ctx, r_06012194);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // A Seek Disc to the pause position, from a position record on the stack.
    block(ctx, tm, 10);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], kSeekPause);
    r[4] = r[15];
    polled_call(ctx, tm, f_06063FEA, 0x060121A4);
    block(ctx, tm, 3);
    // A seek that is not accepted answers -1 without waiting. Otherwise the answer is that of
    // f_06012140, and callers treat a negative one as a reason to exit.
    if (r[0] != 0) {
        block(ctx, tm, 2);
        r[0] = u32(-1);
    } else {
        block(ctx, tm, 3);
        r[4] = kDrivePaused;
        polled_call(ctx, tm, f_06012140, 0x060121B0);
    }
    block(ctx, tm, 6);
    r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060121C0(SH2Context& ctx) {
    enter(ctx, r_060121C0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // The code is held in r14 and handed back in r0 unchanged, so callers can still test its sign
    // after the check.
    r[14] = r[4];
    if (is_exit_code(r[14])) call_system_exit(ctx, tm, 0x060121D6);
    block(ctx, tm, 6);
    r[0] = r[14];
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060121FC(SH2Context& ctx) {
    enter(ctx, r_060121FC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[5]; // destination
    // r4 still holds the caller's file name here. A failed lookup is not retried: its negative
    // answer is returned and nothing is loaded.
    polled_call(ctx, tm, f_060625F8, 0x0601220C);
    block(ctx, tm, 3);
    if (i32(r[0]) >= 0) {
        r[13] = r[0]; // file id
        for (r[12] = 0; r[12] < kFileAttempts; r[12]++) {
            block(ctx, tm, 8);
            r[4] = r[13];
            r[5] = 0;
            r[6] = r[14];
            r[7] = kWholeFile;
            // The read starts at offset 0 and takes the whole file, and no buffer size goes with
            // it, so the destination must have room for all of it.
            polled_call(ctx, tm, f_06062AC6, 0x06012222);
            block(ctx, tm, 3);
            r[4] = r[0];
            polled_call(ctx, tm, f_060121C0, 0x06012228);
            block(ctx, tm, 3);
            // Leaving by this break keeps r12 below the attempt count, which is how the test after
            // the loop tells success from a last failure.
            if (i32(r[0]) >= 0) break;
            // The pause follows the last failed attempt as well, before the loop runs out and the
            // exit is taken.
            polled_call(ctx, tm, f_06012194, 0x0601222E);
            block(ctx, tm, 3);
            if (i32(r[0]) < 0) call_system_exit(ctx, tm, 0x06012238);
            block(ctx, tm, 3);
            if (r[12] + 1 < kFileAttempts) branch_poll(ctx, tm);
        }
        if (r[12] == kFileAttempts) {
            // The exit sees the return address of the loader's own caller.
            block(ctx, tm, 12);
            ctx.pr = pop(ctx);
            pop_saved(ctx, 12);
            r[3] = ld32(kBiosExitVector);
            return jump_via(ctx, r[3]);
        }
    }
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060122A2(SH2Context& ctx) {
    enter(ctx, r_060122A2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 3);
    // A negative file id, as a failed lookup gives, comes straight back, and kLastReadResult keeps
    // its earlier value.
    if (i32(r[4]) < 0) {
        r[0] = r[4];
        return rts(ctx);
    }
    block(ctx, tm, 8);
    push(ctx, ctx.pr);
    // The buffer address has to move from r5 to r6 before r5 is cleared for the start offset.
    r[6] = r[5];
    r[5] = 0;
    r[7] = kWholeFile;
    polled_call(ctx, tm, f_06062AC6, 0x060122BC);
    block(ctx, tm, 6);
    st32(kLastReadResult, r[0]);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060122CA(SH2Context& ctx) {
    enter(ctx, r_060122CA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // 1. Initialize CD System; its answer is not looked at.
    block(ctx, tm, 12);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[4] = 0;
    r[5] = kStandbyTime;
    r[6] = kEccCount;
    r[7] = kRetryCount;
    polled_call(ctx, tm, f_06063E02, 0x060122E2);

    // 2-3. The work-area neighbour and the root's directory record.
    block(ctx, tm, 12);
    st32(kDiscWorkNeighbour, kDiscWorkNeighbourValue);
    // The record must be complete before the library start below, which receives it in r6. The
    // directory changes use the same record later to get back to the root.
    st32(kRootRecord + directory_record::kType, directory_record::kNamed);
    st32(kRootRecord + directory_record::kEntries, kRootEntries);
    st32(kRootRecord + directory_record::kCapacity, kRootCapacity);

    // 4. Up to three starts of the library, the drive paused after each failure.
    for (r[14] = 0; r[14] < kFileAttempts; r[14]++) {
        block(ctx, tm, 8);
        r[4] = kFilesOpenAtOnce;
        r[5] = kLibraryWork;
        r[6] = kRootRecord;
        polled_call(ctx, tm, f_06062440, 0x06012306);
        block(ctx, tm, 5);
        // The answer is stored because r0 and r4 are reused by the recovery calls; it is read back
        // as this routine's result at the end.
        st32(kStartResult, r[0]);
        r[4] = r[0];
        polled_call(ctx, tm, f_060121C0, 0x0601230E);
        block(ctx, tm, 3);
        if (i32(r[0]) >= 0) break;
        polled_call(ctx, tm, f_06012194, 0x06012314);
        block(ctx, tm, 3);
        if (i32(r[0]) < 0) call_system_exit(ctx, tm, 0x0601231E);
        block(ctx, tm, 3);
        if (r[14] + 1 < kFileAttempts) branch_poll(ctx, tm);
    }
    // Reached with r14 at the limit only when no attempt succeeded, since success breaks out of
    // the loop earlier.
    if (r[14] == kFileAttempts) call_system_exit(ctx, tm, 0x0601232A);

    // 5-6. The root's name, and both stream channels idle.
    block(ctx, tm, 22);
    st16(kCurrentDirectoryName, ld16(kRootDirectoryName));
    st32(kCh0Phase, u32(-1));
    st32(kCh1Phase, u32(-1));
    st32(kCh1Sector, kStreamIdle);
    // f_06012D9C refuses to start a stream unless this holds the idle mark.
    st32(kCh0Unit, kStreamIdle);
    st32(kCh1Open, 0);
    // With 0 here the first buffer stream does not try to close a file left open by an earlier
    // one.
    st32(kCh0Rewind, 0);
    r[0] = ld32(kStartResult);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0601236E(SH2Context& ctx) {
    enter(ctx, r_0601236E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_060625F8, 0x06012376);
    block(ctx, tm, 3);
    // The lookup's answer goes on to the open call as it is, negative or not, and the caller gets
    // the answer of the open.
    r[4] = r[0];
    polled_call(ctx, tm, f_06062796, 0x0601237C);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
