// The start-up backup prompts. A prompt that reports a problem ends by
// branching into the acknowledge wait, whose r0 = 1 becomes its own result;
// the start-up sequence reads the scores file only after a settings prompt
// that answered 0.
#include "recompiled/saturn/mnk/main_loop/backup_prompts.h"

#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/main_loop/backup_calls.h"
#include "recompiled/saturn/mnk/main_loop/backup_devices.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/message_screen.h"
#include "recompiled/saturn/mnk/main_loop/save_defaults.h"
#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Turns a failed read of a save file into a playable state: defaults in memory, a new file if one
// can be written, and cleared write flags if not. The settings prompt and the scores prompt each
// take the read result in r4 and branch on no device, damaged file or anything else, which leads
// to creating the file. Either they return their own result or they drop their stack frame and
// jump to the wait in f_06007318, passing a mode that selects the flags to clear. kBupChosenDevice
// links the steps, set by the scores search, the room checks or the player's pick.
Routine r_06007116{module, 0x06007116, f_06007116, 202};
Routine r_060072B0{module, 0x060072B0, f_060072B0, 52};
Routine r_06007318{module, 0x06007318, f_06007318, 82};
Routine r_060073BC{module, 0x060073BC, f_060073BC, 56};

using namespace saves;

namespace {
constexpr u32 kFrameService = 0x06053BDA;
constexpr u32 kButtonTest = 0x06051D20;
constexpr u32 kSoundRequest = 0x060505D0;
constexpr u32 kScrollScreensOff = 0x06044318;
constexpr u32 kStartButton = 0x0800;
constexpr u32 kButtonsAcb = 0x0700;
constexpr u32 kButtonsXyz = 0x0070;
// The same 32-byte margin that f_06005BB6 and f_06005CDA add to a file size.
constexpr u32 kSettingsNeed = kSettingsFileSize + 32;

void message(SH2Context& ctx, const Timing& tm, u32 number, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = number;
    branch_poll(ctx, tm);
    call(ctx, f_0600742C, ret);
}

// The prompts' end: registers and PR back, then into the acknowledge wait.
void end_in_wait(SH2Context& ctx, const Timing& tm, u32 mode) {
    // The pops mirror the prompt's two pushes, r14 and then PR, and must come before the jump: the
    // wait then returns straight to the prompt's caller. A routine with another frame layout
    // cannot end this way.
    block(ctx, tm, 6);
    ctx.r[4] = mode;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    jump(ctx, f_06007318);
}
void end_with(SH2Context& ctx, const Timing& tm, u32 result) {
    block(ctx, tm, 6);
    ctx.r[0] = result;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// Sixty frames in twenty passes of three frame services.
void sixty_frames(SH2Context& ctx, const Timing& tm, u32 ret) {
    // r14 is the counter here, so a caller must have saved it and cannot keep a value in it;
    // f_06007318 holds its mode in r13 for that reason.
    u32* r = ctx.r;
    block(ctx, tm, 2);
    for (r[14] = 60; i32(r[14]) > 0; r[14] -= 3) {
        for (u32 k = 0; k < 3; k++) {
            block(ctx, tm, 3);
            r[4] = 0;
            branch_poll(ctx, tm);
            // The three calls of a pass have return addresses 6 bytes apart, such as 0x0600732A,
            // 0x06007330 and 0x06007336.
            call(ctx, f_06053BDA, ret + 6 * k);
        }
        block(ctx, tm, 4);
        branch_poll(ctx, tm);
    }
}

bool pressed(SH2Context& ctx, const Timing& tm, u32 mask, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = mask;
    branch_poll(ctx, tm);
    call(ctx, f_06051D20, ret);
    block(ctx, tm, 2);
    return ctx.r[0] != 0;
}

void one_frame(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_06053BDA, ret);
    branch_poll(ctx, tm);
}

// Message 0 and the player's pick between the two devices.
void choose_device(SH2Context& ctx, const Timing& tm, u32 ret) {
    message(ctx, tm, 0, ret);
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    call(ctx, f_060073BC, ret + 6);
    block(ctx, tm, 6);
    // Replaces the device that the room check left chosen; any nonzero pick becomes device 1.
    st32(kBupChosenDevice, ctx.r[0] != 0 ? 1 : 0);
}

bool write_settings(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    call(ctx, f_060059FC, ret);
    block(ctx, tm, 2);
    return ctx.r[0] == 0;
}
} // namespace

// Handles a settings file that could not be used. The defaults are loaded before any branch, so
// every way out leaves settings in memory. After that the scores file decides the device: if one
// is found, the settings go beside it, otherwise a device with room is looked for.
void f_06007116(SH2Context& ctx) {
    enter(ctx, r_06007116);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // Keeps the read result across the defaults call, which leaves its own value in r0.
    r[14] = r[4];
    branch_poll(ctx, tm);
    call(ctx, f_06005E3C, 0x06007124);
    const u32 read = r[14];

    block(ctx, tm, 3);
    if (read == kBupNoDevice) {
        message(ctx, tm, 4, 0x0600712E);
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_060070C4, 0x06007134);
        end_with(ctx, tm, r[0]);
        return;
    }
    block(ctx, tm, 3);
    if (read == kBupDamaged) {
        message(ctx, tm, 1, 0x06007140);
        // Mode 0 stops writes of both files, and the scores file is not looked for at all.
        end_in_wait(ctx, tm, 0);
        return;
    }

    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    // The search also sets kBupChosenDevice to the device holding the scores file, which the Stat
    // below then measures.
    call(ctx, f_06005A88, 0x0600714E);
    const u32 scores = r[0];
    block(ctx, tm, 4);
    if (scores == 0 || scores == kBupDamaged) {
        // A scores file exists on the device now chosen.
        if (scores == kBupDamaged) {
            message(ctx, tm, 1, 0x0600715E);
            block(ctx, tm, 3);
            r[4] = 1;
            branch_poll(ctx, tm);
            // An ordinary call, not the closing jump: the wait clears the scores flag and comes
            // back, and the settings file is still created. Its r0 of 1 is not used.
            call(ctx, f_06007318, 0x06007166);
        }
        block(ctx, tm, 18);
        const u32 d = ld32(kBupChosenDevice);
        r[4] = d;
        r[5] = kSettingsFileSize;
        r[6] = kBupStatus + kBupStatusSize * d;
        bup_service(ctx, tm, bup_slot::kStat, 0x06007184);
        block(ctx, tm, 12);
        const u32 device = ld32(kBupChosenDevice);
        if (ld32(kBupStatus + kBupStatusSize * device + kStatusFreeSize) < kSettingsNeed) {
            message(ctx, tm, 6, 0x0600719C);
            // Mode 2 clears the settings flag alone. If the scores were damaged, the earlier wait
            // has already cleared theirs, so both are then off.
            end_in_wait(ctx, tm, 2);
            return;
        }
        if (write_settings(ctx, tm, 0x060071A6)) {
            // Answers 1 although the write worked, because the scores file has already been read
            // here and must not be read again by the start-up sequence.
            end_with(ctx, tm, 1);
            return;
        }
        message(ctx, tm, 3, 0x060071B2);
        end_in_wait(ctx, tm, 2);
        return;
    }

    // No scores file either: a device with room for both files.
    block(ctx, tm, 4);
    r[4] = kBothFilesSize;
    branch_poll(ctx, tm);
    // Asks for both files together; this check adds 64 bytes, twice the margin used for a single
    // file. It also stores the device it finds in kBupChosenDevice.
    call(ctx, f_06007714, 0x060071C6);
    u32 answer = r[0];
    block(ctx, tm, 3);
    if (answer == 2) choose_device(ctx, tm, 0x060071D2);
    block(ctx, tm, 4);
    // The compare is unsigned, so the answer for no room, 0xFFFFFFFF, fails it while 0, 1 and 2
    // pass. `answer` stays 2 after the player's pick, which is held in kBupChosenDevice.
    if (answer <= 2) {
        if (write_settings(ctx, tm, 0x060071EA)) {
            end_with(ctx, tm, 0);
            return;
        }
        message(ctx, tm, 3, 0x060071F6);
        end_in_wait(ctx, tm, 0);
        return;
    }

    // Room for the settings file alone at best: the scores run on defaults.
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    call(ctx, f_060060C2, 0x06007204);
    block(ctx, tm, 4);
    r[4] = kSettingsFileSize;
    branch_poll(ctx, tm);
    // The second try, for the settings file alone, with its smaller size and 32-byte margin.
    call(ctx, f_06005BB6, 0x0600720E);
    answer = r[0];
    block(ctx, tm, 3);
    if (answer == 2) choose_device(ctx, tm, 0x0600721A);
    block(ctx, tm, 4);
    if (answer <= 2) {
        if (write_settings(ctx, tm, 0x06007232)) {
            message(ctx, tm, 5, 0x0600723E);
            // The settings were written, so mode 1 clears only the scores flag.
            end_in_wait(ctx, tm, 1);
            return;
        }
        message(ctx, tm, 3, 0x0600724A);
        end_in_wait(ctx, tm, 0);
        return;
    }
    message(ctx, tm, 2, 0x06007256);
    end_in_wait(ctx, tm, 0);
}

// Handles a scores file that could not be used, again with the defaults loaded first. It does not
// look for another device: the new file goes on the chosen one or is not written. Its waits use
// mode 1, which leaves the settings flag as it was.
void f_060072B0(SH2Context& ctx) {
    enter(ctx, r_060072B0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    branch_poll(ctx, tm);
    call(ctx, f_060060C2, 0x060072BE);
    const u32 read = r[14];

    block(ctx, tm, 3);
    if (read == kBupNoDevice) {
        message(ctx, tm, 4, 0x060072C8);
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_060070C4, 0x060072CE);
        end_with(ctx, tm, r[0]);
        return;
    }
    block(ctx, tm, 3);
    if (read == kBupDamaged) {
        message(ctx, tm, 1, 0x060072DA);
        end_in_wait(ctx, tm, 1);
        return;
    }
    block(ctx, tm, 4);
    r[4] = kScoresFileSize;
    branch_poll(ctx, tm);
    call(ctx, f_06005CDA, 0x060072E6);
    block(ctx, tm, 4);
    // Only device numbers 0 and 1 pass; the unsigned compare turns away 0xFFFFFFFF for no room.
    if (r[0] <= 1) {
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_06005B50, 0x060072F2);
        block(ctx, tm, 2);
        if (r[0] == 0) {
            end_with(ctx, tm, 0);
            return;
        }
        message(ctx, tm, 3, 0x060072FE);
        end_in_wait(ctx, tm, 1);
        return;
    }
    message(ctx, tm, 5, 0x0600730A);
    end_in_wait(ctx, tm, 1);
}

// Holds the message until START is pressed, then clears write flags by mode. It is both called and
// jumped to, and in either case returns through the PR it finds on entry. Flags are only cleared
// here, never set, so the effects of several waits in one run add up.
void f_06007318(SH2Context& ctx) {
    enter(ctx, r_06007318);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[13] = r[4];

    // 1-2. Sixty frames, then a new START press.
    sixty_frames(ctx, tm, 0x0600732A);
    // One frame service runs between two tests of the button, and there is no time limit.
    while (!pressed(ctx, tm, kStartButton, 0x06007344))
        one_frame(ctx, tm, 0x0600734E);

    // 3-4. The sound, and a pause of a counted-down register.
    block(ctx, tm, 3);
    r[4] = 0x8033;
    branch_poll(ctx, tm);
    call(ctx, f_060505D0, 0x0600735C);
    block(ctx, tm, 2);
    // Counts down by 2, which makes 0x280000 (2,621,440) passes. The loop ends on exactly 0, so
    // the start value must stay even.
    for (r[0] = 0x500000; r[0] != 0;) {
        block(ctx, tm, 3);
        r[0] -= 2;
        if (r[0] != 0) branch_poll(ctx, tm);
    }

    // 5. The flags of the files that must not be written this run.
    block(ctx, tm, 4);
    if (r[13] == 0) {
        block(ctx, tm, 7);
        st8(kSaveEnableSettings, 0);
        st8(kSaveEnableScores, 0);
    } else if (block(ctx, tm, 3), r[13] == 2) {
        block(ctx, tm, 4);
        st8(kSaveEnableSettings, 0);
    } else {
        // Takes mode 1 and every other value that is not 0 or 2.
        block(ctx, tm, 4);
        st8(kSaveEnableScores, 0);
    }

    // 6. All scroll screens off.
    block(ctx, tm, 3);
    r[4] = 63;
    branch_poll(ctx, tm);
    call(ctx, f_06044318, 0x060073A6);
    block(ctx, tm, 9);
    r[0] = 1;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060073BC(SH2Context& ctx) {
    enter(ctx, r_060073BC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // No button is tested until sixty frame services have run.
    sixty_frames(ctx, tm, 0x060073CA);
    while (true) {
        // A, B and C are tested first, so if both groups are pressed at once the answer is 0,
        // which choose_device stores as device 0.
        if (pressed(ctx, tm, kButtonsAcb, 0x060073E4)) {
            r[0] = 0;
            break;
        }
        if (pressed(ctx, tm, kButtonsXyz, 0x060073F2)) {
            r[0] = 1;
            break;
        }
        one_frame(ctx, tm, 0x060073FC);
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
