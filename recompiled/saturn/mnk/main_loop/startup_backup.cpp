// The start-up backup sequence, run once by the program's initialisation.
// The reset button is disabled only while BUP_Init runs.
#include "recompiled/saturn/mnk/main_loop/startup_backup.h"

#include "recompiled/saturn/mnk/main_loop/backup_calls.h"
#include "recompiled/saturn/mnk/main_loop/backup_devices.h"
#include "recompiled/saturn/mnk/main_loop/backup_prompts.h"
#include "recompiled/saturn/mnk/main_loop/message_screen.h"
#include "recompiled/saturn/mnk/main_loop/play_options.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Starts the backup library, checks the device and then reads the settings file and the scores
// file. A result of 0 from a file routine means success, and any other value is handed to that
// file's prompt. The settings prompt can end the sequence before the scores are read. r0 carries
// the final result to the caller, so nothing may change it on the way out.
Routine r_060061C8{module, 0x060061C8, f_060061C8, 94};

using namespace saves;

void f_060061C8(SH2Context& ctx) {
    enter(ctx, r_060061C8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);

    // 1-3. BUP_Init with the reset button off.
    smpc_reset_button(ctx, tm, kResDisa);
    block(ctx, tm, 10);
    r[4] = kBupLibraryArea;
    r[5] = kBupLibraryWork;
    r[6] = kBupConfig;
    // The address of BUP_Init is read from its cell at run time, since the library is entered
    // through a pointer.
    const u32 init = ld32(kBupInitCell);
    branch_poll(ctx, tm);
    call_via(ctx, init, 0x060061F4);
    smpc_reset_button(ctx, tm, kResEnab);

    // 4-5. The message screen armed; an unusable device ends the program.
    block(ctx, tm, 6);
    st32(kMessageScreenFirstUse, 1);
    branch_poll(ctx, tm);
    call(ctx, f_060058C0, 0x06006222);
    block(ctx, tm, 3);
    // The comparison is signed, so negative results count as unusable too; 3 and above carry on.
    if (i32(r[0]) < 3) {
        block(ctx, tm, 3);
        r[4] = 4;
        branch_poll(ctx, tm);
        call(ctx, f_0600742C, 0x0600622C);
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_060070C4, 0x06006232);
    }

    // 6. Both saves allowed.
    block(ctx, tm, 6);
    st8(kSaveEnableSettings, 1);
    st8(kSaveEnableScores, 1);

    // 7. The settings file.
    branch_poll(ctx, tm);
    call(ctx, f_0600594E, 0x06006240);
    block(ctx, tm, 3);
    if (r[0] == 0) {
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_0600704A, 0x0600624A);
        block(ctx, tm, 10);
        // The offset is the signed 16-bit difficulty times the table size, so difficulty 2 skips
        // two tables. The top score shown is then the score in that table's first record.
        ctx.macl = u32(i32(i16(ld16(kDifficultyWord)))) * kTopTenTableSize;
        st32(kTopScore, ld32(kTopTenTables + record::kScore + ctx.macl));
    } else {
        block(ctx, tm, 3);
        r[4] = r[0];
        branch_poll(ctx, tm);
        call(ctx, f_06007116, 0x06006266);
        block(ctx, tm, 2);
        // A non-zero answer from the settings prompt returns at once with the scores file unread.
        // Zero falls through to the scores.
        if (r[0] != 0) {
            block(ctx, tm, 5);
            ctx.pr = pop(ctx);
            r[14] = pop(ctx);
            rts(ctx);
            return;
        }
    }

    // 8. The scores file.
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    call(ctx, f_06005A5C, 0x06006274);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        block(ctx, tm, 3);
        r[4] = r[0];
        branch_poll(ctx, tm);
        call(ctx, f_060072B0, 0x0600627C);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
