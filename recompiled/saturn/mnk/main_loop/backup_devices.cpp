// Backup devices and reading the saves. Every library service is reached
// through the table at bup_table_cell; the answers are those of the library,
// except that a file whose checksum long does not match counts as damaged (8).
#include "recompiled/saturn/mnk/main_loop/backup_devices.h"

#include "recompiled/saturn/mnk/main_loop/backup_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Detects up to two backup devices, reads the two save files into memory with a checksum test, and
// measures free room before a write. Detection has to run first: it counts the devices that answer
// Stat, and the searching readers and the size check for both devices go by that count.
// kBupChosenDevice carries the pick from one step to the next, so a reader or a room check decides
// which device later calls use. Arguments and answers travel in the emulated registers, and each
// routine saves what it changes of r12-r14 and PR on the emulated stack.
Routine r_060056FC{module, 0x060056FC, f_060056FC, 13};
Routine r_06005716{module, 0x06005716, f_06005716, 16};
Routine r_06005736{module, 0x06005736, f_06005736, 16};
Routine r_06005756{module, 0x06005756, f_06005756, 9};
Routine r_06005768{module, 0x06005768, f_06005768, 9};
Routine r_060058C0{module, 0x060058C0, f_060058C0, 71};
Routine r_0600594E{module, 0x0600594E, f_0600594E, 86};
Routine r_06005A5C{module, 0x06005A5C, f_06005A5C, 22};
Routine r_06005A88{module, 0x06005A88, f_06005A88, 86};
Routine r_06005BB6{module, 0x06005BB6, f_06005BB6, 146};
Routine r_06005CDA{module, 0x06005CDA, f_06005CDA, 51};

using namespace saves;

namespace {

// A compare: r0 = 0 when the block's byte sum equals its checksum long.
void compare(SH2Context& ctx, u32 block_at, u32 length, u32 checksum, u32 ret) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 caller = ctx.pr;
    block(ctx, tm, 9);
    push(ctx, caller);
    r[4] = block_at;
    r[5] = length;
    branch_poll(ctx, tm);
    call(ctx, f_060056FC, ret);
    block(ctx, tm, 9);
    ctx.pr = pop(ctx);
    // The failure value must stay exactly 0xFFFFFFFF, since read_first and f_06005A5C test for
    // that value and not for nonzero.
    r[0] = (ld32(checksum) == r[0]) ? 0 : 0xFFFFFFFF;
    rts(ctx);
}

// A refresh: stores the block's byte sum in its checksum long and returns it.
void refresh(SH2Context& ctx, u32 block_at, u32 length, u32 checksum, u32 ret) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    push(ctx, ctx.pr);
    r[4] = block_at;
    r[5] = length;
    branch_poll(ctx, tm);
    call(ctx, f_060056FC, ret);
    block(ctx, tm, 6);
    // r0 still holds the sum from f_060056FC, so the store leaves it as the return value too. A
    // change to the block after this point makes the next compare answer -1.
    st32(checksum, r[0]);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Reads a file from devices 0, 1, ... below bup_device_count; the first that
// answers 0 or 8 is chosen, and a read that answered 0 has its checksum tested.
void read_first(SH2Context& ctx, u32 name, u32 destination, SH2Fn check, u32 base) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // With no device counted the library is not called, and kBupChosenDevice keeps its old value.
    if (ld32(kBupDeviceCount) == 0) {
        block(ctx, tm, 4);
        r[0] = kBupNoDevice;
    } else {
        u32 d = 0;
        bool found = false;
        while (true) {
            block(ctx, tm, 5);
            if (d >= ld32(kBupDeviceCount)) break;
            block(ctx, tm, 11);
            r[14] = d;
            r[4] = d;
            r[5] = name;
            r[6] = destination;
            // Both readers share this body, so return addresses are built from the reader's own
            // entry: 0x0600594E + 0x2A gives 0x06005978.
            bup_service(ctx, tm, bup_slot::kRead, base + 0x2A);
            block(ctx, tm, 8);
            st32(kBupResults + 4 * d, r[0]);
            // A damaged file ends the search as well, so device 1 is not tried when device 0
            // answers 8.
            if (r[0] == 0 || r[0] == kBupDamaged) {
                block(ctx, tm, 7);
                st32(kBupChosenDevice, d);
                // The checksum is tested only after a clean read; an answer of 8 from the library
                // is passed on as it is.
                if (ld32(kBupResults + 4 * d) == 0) {
                    block(ctx, tm, 3);
                    branch_poll(ctx, tm);
                    call(ctx, check, base + 0x58);
                    block(ctx, tm, 5);
                    // A failed checksum takes the library's own code for damage, so callers have
                    // one value to test for both cases.
                    if (r[0] == 0xFFFFFFFF) st32(kBupResults + 4 * d, kBupDamaged);
                }
                block(ctx, tm, 4);
                r[0] = ld32(kBupResults + 4 * d);
                found = true;
                break;
            }
            block(ctx, tm, 3);
            d++;
            branch_poll(ctx, tm);
        }
        if (!found) {
            block(ctx, tm, 9);
            // 2 is neither device number and marks that no file was found. The answer is then that
            // of the last device tried; the count is at least 1 here, so the index cannot go below
            // 0.
            st32(kBupChosenDevice, 2);
            r[0] = ld32(kBupResults + 4 * (ld32(kBupDeviceCount) - 1));
        }
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

inline u32 status_of(u32 device) {
    return kBupStatus + kBupStatusSize * device;
}
inline bool has_room(u32 device, u32 need) {
    // Unsigned compare; a free size exactly equal to the need is enough.
    return ld32(status_of(device) + kStatusFreeSize) >= need;
}

} // namespace

// Adds r5 bytes from r4 into a 32-bit sum, so bytes FF and 02 give 0x101 and a length of 0 gives
// 0. Both arguments are used up: r4 ends just past the block and r5 at 0. Bytes that swap places
// leave the sum unchanged.
void f_060056FC(SH2Context& ctx) {
    enter(ctx, r_060056FC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[0] = 0;
    while (r[5] != 0) {
        block(ctx, tm, 8);
        r[1] = ld8(r[4]);
        r[4]++;
        r[0] += r[1];
        if (--r[5] != 0) branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    rts(ctx);
}

// Serves as the check that read_first runs after a clean read of the settings file.
void f_06005716(SH2Context& ctx) {
    enter(ctx, r_06005716);
    compare(ctx, kDifficultySetting, kSettingsLength, kSettingsChecksum, 0x06005722);
}
void f_06005736(SH2Context& ctx) {
    enter(ctx, r_06005736);
    compare(ctx, kScoresSave, kScoresLength, kScoresChecksum, 0x06005742);
}
void f_06005756(SH2Context& ctx) {
    enter(ctx, r_06005756);
    refresh(ctx, kDifficultySetting, kSettingsLength, kSettingsChecksum, 0x06005760);
}
void f_06005768(SH2Context& ctx) {
    enter(ctx, r_06005768);
    refresh(ctx, kScoresSave, kScoresLength, kScoresChecksum, 0x06005772);
}

// Asks Stat of each configured device, starting from a mask of 3 and a count of 0. The mask and
// the count answer different questions: an answer that is neither 0 nor kBupUnusable leaves the
// device in the mask but out of the count.
void f_060058C0(SH2Context& ctx) {
    enter(ctx, r_060058C0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    st32(kBupDeviceCount, 0);
    r[13] = 3;
    for (u32 d = 0; d < 2; d++) {
        block(ctx, tm, 6);
        r[14] = d;
        // A device whose config word is 0 is passed over: it is not counted, its result cell is
        // not written and its mask bit stays set.
        if (ld16(kBupConfig + 4 * d) == 0) continue;
        block(ctx, tm, 8);
        r[4] = d;
        r[5] = 0;
        r[6] = status_of(d);
        bup_service(ctx, tm, bup_slot::kStat, 0x060058F0);
        block(ctx, tm, 6);
        st32(kBupResults + 4 * d, r[0]);
        if (r[0] == kBupUnusable) {
            block(ctx, tm, 2);
            // d + 1 is the device's mask bit, 1 for device 0 and 2 for device 1. With only device
            // 1 unusable the mask is 3 - 2 = 1; with both it is 0.
            r[13] -= d + 1;
        }
        block(ctx, tm, 5);
        if (ld32(kBupResults + 4 * d) == 0) {
            block(ctx, tm, 9);
            // The last device that answers 0 stays chosen, so two ready devices leave a count of 2
            // and device 1 chosen.
            st32(kBupChosenDevice, d);
            st32(kBupDeviceCount, ld32(kBupDeviceCount) + 1);
        }
        if (d == 0) branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    r[0] = r[13];
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0600594E(SH2Context& ctx) {
    enter(ctx, r_0600594E);
    read_first(ctx, kSettingsFileName, kDifficultySetting, f_06005716, 0x0600594E);
}
void f_06005A88(SH2Context& ctx) {
    enter(ctx, r_06005A88);
    read_first(ctx, kScoresFileName, kScoresSave, f_06005736, 0x06005A88);
}

// Makes one read from the device already chosen, with no search, and writes neither kBupResults
// nor kBupChosenDevice. Library errors come back unchanged; only a clean read goes on to the
// checksum.
void f_06005A5C(SH2Context& ctx) {
    enter(ctx, r_06005A5C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, ctx.pr);
    r[4] = ld32(kBupChosenDevice);
    r[5] = kScoresFileName;
    r[6] = kScoresSave;
    bup_service(ctx, tm, bup_slot::kRead, 0x06005A6C);
    block(ctx, tm, 4);
    if (r[0] == 0) {
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_06005736, 0x06005A76);
        block(ctx, tm, 4);
        r[0] = (r[0] == 0xFFFFFFFF) ? kBupDamaged : 0;
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06005BB6(SH2Context& ctx) {
    enter(ctx, r_06005BB6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    const u32 size = r[4];
    // A margin of 32 bytes on top of the data; a size of 100 needs 132 free.
    const u32 need = size + 32;
    r[12] = size;
    r[13] = 0; // devices with room
    const u32 count = ld32(kBupDeviceCount);
    // A count of 0 is handled like 1: device 0 becomes the chosen device and is the one measured.
    if (count == 0 || count == 1) {
        block(ctx, tm, 10);
        st32(kBupChosenDevice, 0);
        r[4] = 0;
        r[5] = size;
        r[6] = kBupStatus;
        bup_service(ctx, tm, bup_slot::kStat, 0x06005BE8);
        block(ctx, tm, 12);
        const u32 chosen = ld32(kBupChosenDevice);
        r[0] = has_room(chosen, need) ? chosen : 0xFFFFFFFF;
    } else if (count == 2) {
        for (u32 d = 0; d < 2; d++) {
            block(ctx, tm, 9);
            r[14] = d;
            r[4] = d;
            r[5] = size;
            r[6] = status_of(d);
            bup_service(ctx, tm, bup_slot::kStat, 0x06005C2C);
            block(ctx, tm, 3);
            if (r[0] != 0) {
                block(ctx, tm, 5);
                // Clears the free size of a device whose Stat failed, so that its record cannot
                // show room left from an earlier call.
                st32(status_of(d) + kStatusFreeSize, 0);
            } else if (block(ctx, tm, 6), has_room(d, need)) {
                block(ctx, tm, 5);
                // The last device with room stays chosen. For a need of 132 with 200 and 64 bytes
                // free, device 0 is chosen and returned; when both have room the answer is 2 and
                // the cell holds 1 until the caller settles the choice.
                st32(kBupChosenDevice, d);
                r[13]++;
            }
            if (d == 0) branch_poll(ctx, tm);
        }
        block(ctx, tm, 6);
        if (r[13] == 0)
            r[0] = 0xFFFFFFFF;
        else if (block(ctx, tm, 3), r[13] == 1)
            r[0] = ld32(kBupChosenDevice);
        else
            r[0] = 2;
    } else {
        block(ctx, tm, 2);
        r[0] = 0xFFFFFFFF;
    }
    block(ctx, tm, 13);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Measures only the device in kBupChosenDevice and never changes the choice, so a device must have
// been chosen before the call. The margin is the same 32 bytes as in f_06005BB6.
void f_06005CDA(SH2Context& ctx) {
    enter(ctx, r_06005CDA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // r4 is reloaded with the device number for the service, so the size is kept in r14 for the
    // compare after it.
    r[14] = r[4];
    const u32 chosen = ld32(kBupChosenDevice);
    r[5] = r[4];
    r[4] = chosen;
    r[6] = status_of(chosen);
    bup_service(ctx, tm, bup_slot::kStat, 0x06005D00);
    block(ctx, tm, 14);
    const u32 device = ld32(kBupChosenDevice);
    r[0] = has_room(device, r[14] + 32) ? device : 0xFFFFFFFF;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
