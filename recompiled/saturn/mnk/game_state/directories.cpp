// Directory changes before a load: back to the root, to a directory named by
// a path, to a numbered file group's directory, or to the fixed directory.
// current_directory_name remembers the directory made current, so asking for
// it again costs no disc access.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/disc_calls.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Makes a disc directory current and remembers its name. f_0601250E turns a file group number into
// a path and jumps to f_060124A8, which goes to the root, looks the name up there and has
// f_060123D8 read the directory with retries. f_0601252C takes the same steps for the fixed
// directory, but through the single attempt of f_06012466. Both compare the wanted name with
// kCurrentDirectoryName first, and store the new name only once the directory has been read and
// set.
Routine r_060121E6{module, 0x060121E6, f_060121E6, 11};
Routine r_060123D8{module, 0x060123D8, f_060123D8, 71};
Routine r_06012466{module, 0x06012466, f_06012466, 33};
Routine r_060124A8{module, 0x060124A8, f_060124A8, 51};
Routine r_0601250E{module, 0x0601250E, f_0601250E, 15};
Routine r_0601252C{module, 0x0601252C, f_0601252C, 51};

namespace {
constexpr u32 kPathSeparator = 0x2F;
constexpr u32 kStagePhaseSix = 6;

// After a failed lookup the root is current; its name goes back byte by byte.
void name_root(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 6);
    // The root was made current before the lookup, so the old name no longer holds. If it stayed,
    // a later request for that directory would compare equal and be skipped.
    st8(kCurrentDirectoryName, ld8(kRootDirectoryName));
    st8(kCurrentDirectoryName + 1, ld8(kRootDirectoryName + 1));
}

// One attempt of a directory read into the record r14 (entries r13, capacity
// r12, directory id r11): r0 = 0, or the failing step's negative answer.
void read_directory_once(SH2Context& ctx, const Timing& tm, u32 ret_read, u32 ret_set) {
    u32* r = ctx.r;
    block(ctx, tm, 9);
    // The record is filled in again on each attempt, before the read that is handed it in r5.
    st32(r[14] + directory_record::kType, directory_record::kNamed);
    st32(r[14] + directory_record::kEntries, r[13]);
    st32(r[14] + directory_record::kCapacity, r[12]);
    r[4] = r[11];
    r[5] = r[14];
    polled_call(ctx, tm, f_06062528, ret_read);
    block(ctx, tm, 3);
    // A failed read returns before the set call, so a directory that was not read is never made
    // current here.
    if (i32(r[0]) < 0) return;
    r[4] = r[14];
    polled_call(ctx, tm, f_060625B4, ret_set);
    block(ctx, tm, 3);
    // Answers of 0 and above become 0, which lets the callers test for success with a plain
    // comparison to 0.
    if (i32(r[0]) >= 0) r[0] = 0;
}
} // namespace

void f_060121E6(SH2Context& ctx) {
    enter(ctx, r_060121E6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    r[4] = kRootRecord;
    polled_call(ctx, tm, f_060625B4, 0x060121EE);
    block(ctx, tm, 8);
    // Name and following byte go over as one 16-bit store, where name_root copies the same two
    // bytes singly.
    st16(kCurrentDirectoryName, ld16(kRootDirectoryName));
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060123D8(SH2Context& ctx) {
    enter(ctx, r_060123D8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    // This routine returns to its caller only on success, with r0 = 0. A failure leads to a pause
    // and another attempt, or to the exit.
    for (r[10] = 0; r[10] < kFileAttempts; r[10]++) {
        read_directory_once(ctx, tm, 0x060123F4, 0x060123FC);
        if (r[0] == 0) {
            block(ctx, tm, 12);
            ctx.pr = pop(ctx);
            pop_saved(ctx, 10);
            return rts(ctx);
        }
        block(ctx, tm, 3);
        r[4] = r[0];
        // f_060121C0 leaves for the system on the tray-open and no-disc codes, so the pause below
        // is reached only for other errors.
        polled_call(ctx, tm, f_060121C0, 0x06012408);
        polled_call(ctx, tm, f_06012194, 0x0601240E);
        block(ctx, tm, 3);
        if (i32(r[0]) < 0) call_system_exit(ctx, tm, 0x06012418);
        block(ctx, tm, 3);
        // The poll point belongs to the jump back for another attempt, so the last failure passes
        // it by and falls through to the exit.
        if (r[10] + 1 < kFileAttempts) branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    // The frame is taken down before the jump, so the exit runs with this routine's own caller as
    // its return address.
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    r[3] = ld32(kBiosExitVector);
    jump_via(ctx, r[3]);
}

void f_06012466(SH2Context& ctx) {
    enter(ctx, r_06012466);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    read_directory_once(ctx, tm, 0x0601247E, 0x06012486);
    // There is no second attempt here: an error other than the two exit codes comes back from
    // f_060121C0 unchanged and is returned to the caller.
    if (r[0] != 0) {
        block(ctx, tm, 3);
        r[4] = r[0];
        polled_call(ctx, tm, f_060121C0, 0x06012492);
    }
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_060124A8(SH2Context& ctx) {
    enter(ctx, r_060124A8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    // A path must start with '/'. Without it the answer is -1 and the current directory stays as
    // it was.
    if (ld8(r[4]) != kPathSeparator) {
        r[0] = u32(-1);
    } else {
        // The name after the '/', compared as a whole with the current one.
        block(ctx, tm, 5);
        r[14] = r[4] + 1;
        r[0] = kCurrentDirectoryName;
        r[1] = r[14];
        polled_call(ctx, tm, f_060569D0, 0x060124C4);
        block(ctx, tm, 3);
        if (r[0] != 0) {
            block(ctx, tm, 3);
            // The lookup below searches the current directory, so the root has to be made current
            // first; otherwise the name would be sought inside the directory of the last load.
            r[4] = kRootRecord;
            polled_call(ctx, tm, f_060625B4, 0x060124CE);
            block(ctx, tm, 3);
            r[4] = r[14];
            polled_call(ctx, tm, f_060625F8, 0x060124D4);
            block(ctx, tm, 3);
            if (i32(r[0]) < 0) {
                // r13 holds the lookup's negative answer across name_root, and the caller receives
                // it as the result.
                r[13] = r[0];
                name_root(ctx, tm);
                r[0] = r[13];
            } else {
                block(ctx, tm, 6);
                r[4] = kGroupRecord;
                r[5] = kGroupEntries;
                r[6] = kGroupCapacity;
                // The lookup's answer is the directory id that f_060123D8 expects in r7.
                r[7] = r[0];
                polled_call(ctx, tm, f_060123D8, 0x060124E6);
                block(ctx, tm, 4);
                // No test is needed before the name is stored, since f_060123D8 comes back only
                // after the directory has been set.
                r[0] = kCurrentDirectoryName;
                r[1] = r[14];
                polled_call(ctx, tm, f_06056A34, 0x060124EE);
            }
        }
    }
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0601250E(SH2Context& ctx) {
    enter(ctx, r_0601250E);
    // The stage start's change to the directory of stage phase 6 is timed as
    // combat work; every call gives both switches back as it found them.
    FlagScope<u8> combat(ostrel_timing::combat_active);
    FlagScope<u8> fast(ostrel_timing::fast_combat);
    // The switches change only for this one combination: load timing 1, CPU 0, the stage start's
    // return address, and group 6 in the low byte of r4.
    if (p_mnk::saturn_load_timing == 1 && ctx.cpu == 0 && ctx.pr == kStageStartGroupReturn &&
        (ctx.r[4] & 0xFF) == kStagePhaseSix) {
        ostrel_timing::combat_active = 1;
        ostrel_timing::fast_combat = 0;
    }
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    // Only the low byte counts as the group number, so 0x0106 is group 6.
    r[4] &= 0xFF;
    if (r[4] > kLastFileGroupWithPath) {
        r[4] = kDefaultGroupPath;
    } else {
        block(ctx, tm, 3);
        // Groups with a path of their own are numbered from 1: group 1 reads offset 0 of the table
        // and group 3 reads offset 8.
        r[4] = ld32(kFileGroupPaths + 4 * (r[4] - 1));
    }
    jump(ctx, f_060124A8);
}

void f_0601252C(SH2Context& ctx) {
    enter(ctx, r_0601252C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[14] = kFixedDirectoryName;
    r[0] = kCurrentDirectoryName;
    r[1] = r[14];
    polled_call(ctx, tm, f_060569D0, 0x0601253A);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        block(ctx, tm, 3);
        r[4] = kRootRecord;
        polled_call(ctx, tm, f_060625B4, 0x06012544);
        block(ctx, tm, 3);
        r[4] = r[14];
        polled_call(ctx, tm, f_060625F8, 0x0601254A);
        block(ctx, tm, 3);
        if (i32(r[0]) < 0) {
            // The negative answer is kept on the emulated stack, and must come off again before
            // the saved pr is popped below.
            push(ctx, r[0]);
            name_root(ctx, tm);
            r[0] = pop(ctx);
        } else {
            block(ctx, tm, 6);
            r[4] = kFixedRecord;
            r[5] = kFixedEntries;
            r[6] = kFixedCapacity;
            r[7] = r[0];
            polled_call(ctx, tm, f_06012466, 0x0601255C);
            block(ctx, tm, 3);
            if (i32(r[0]) >= 0) {
                block(ctx, tm, 4);
                r[0] = kCurrentDirectoryName;
                r[1] = r[14];
                polled_call(ctx, tm, f_06056A34, 0x06012566);
                // Success answers 0 whatever the copy left in r0, the same as when the directory
                // was already current.
                r[0] = 0;
            }
        }
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

} // namespace p_mnk
