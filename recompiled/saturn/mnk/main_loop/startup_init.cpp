// Start-up initialisation, once per power-on before the first mode: clock,
// interrupt mask, disc, sound, the vertical-blank handlers, the SMPC library
// and the area code, the graphics index, reset enable, the pads, the CD block,
// the saved settings and the VDP2 screen; it ends in the text language and
// option reset, whose return goes back to the main loop.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/screen_frame.h"
#include "recompiled/saturn/mnk/main_loop/startup_backup.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "runtime/core/call_arguments.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600784C{module, 0x0600784C, f_0600784C, 220};

namespace {
constexpr u32 kVblankInHandler = 0x06005430;
constexpr u32 kVblankOutHandler = 0x06005458;
constexpr u32 kVblankFile = 0x060696F0;
constexpr u32 kVblankFileDestination = 0x25E74000;
constexpr u32 kIstVblankOut = 0x2;

// The SMPC takes a command while SF is set and clears it when done.
void wait_smpc(SH2Context& ctx, const Timing& tm) {
    for (;;) {
        block(ctx, tm, 6);
        if ((ld8(kSmpcSf) & 1) == 0) return;
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_0600784C(SH2Context& ctx) {
    enter(ctx, r_0600784C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // 1-2. Save, and the clock of the 352-dot modes.
    block(ctx, tm, 18);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    r[0] = ld32(kBiosChangeClockCell);
    r[4] = 1;
    polled_via(ctx, tm, r[0], 0x0600785C);

    // 3-6. Interrupt level 0, the transfer queue, disc and sound.
    block(ctx, tm, 8);
    sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
    polled_call(ctx, tm, f_06011BA8, 0x0600786A);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060122CA, 0x06007870);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060120F8, 0x06007876);

    // 7. Sound bank 1 unless it is the one in place.
    block(ctx, tm, 6);
    if (ld8(kCurrentSoundBank) != 1) {
        block(ctx, tm, 4);
        r[4] = 1;
        polled_call(ctx, tm, f_0604F438, 0x06007884);
    }

    // 8. Both vertical-blank interrupts masked while their handlers change.
    block(ctx, tm, 7);
    r[3] = ld32(kBiosChangeMask);
    r[4] = 0xFFFFFFFF;
    r[5] = 3;
    polled_via(ctx, tm, r[3], 0x0600788E);

    // 9. Their pending bits cleared, then a vertical blank out awaited.
    block(ctx, tm, 16);
    st32(kScuIst, ld32(kScuIst) & 0xFFFFFFFC);
    st32(kScuIst, ld32(kScuIst) & 0xFFFFFFFC);
    for (;;) {
        block(ctx, tm, 6);
        if (ld32(kScuIst) & kIstVblankOut) break;
        branch_poll(ctx, tm);
    }

    // 10-11. The handlers, then both interrupts unmasked.
    block(ctx, tm, 6);
    set_arguments(ctx, 64, kVblankInHandler);
    polled_call(ctx, tm, f_06062408, 0x060078B4);
    block(ctx, tm, 5);
    set_arguments(ctx, 65, kVblankOutHandler);
    polled_call(ctx, tm, f_06062408, 0x060078BC);
    block(ctx, tm, 7);
    r[3] = ld32(kBiosChangeMask);
    r[4] = 0xFFFFFFFC;
    r[5] = 0;
    polled_via(ctx, tm, r[3], 0x060078C6);

    // 12-13. The SMPC library in mode 0 reads the system status.
    block(ctx, tm, 10);
    r[11] = kSmpcStatusReady;
    r[14] = 1;
    r[13] = entry::kFrameWait;
    st8(r[11], r[14]);
    polled_call(ctx, tm, f_0606116E, 0x060078D2);
    block(ctx, tm, 12);
    r[12] = kPeripheralData;
    set_arguments(ctx, 0, 0, 0, r[12]);
    sub_call5(ctx, tm, f_0606136C, 0x060078E0, 0);

    // 14. The peripheral data area filled with 0xFF, two bytes a turn.
    block(ctx, tm, 4);
    r[2] = 0xFF;
    for (u32 i = 0; i < kPeripheralDataSize; i += 2) {
        block(ctx, tm, 9);
        st8(r[12] + i, r[2]);
        st8(r[12] + i + 1, r[2]);
        if (i + 2 < kPeripheralDataSize) branch_poll(ctx, tm);
    }

    // 15-16. One frame later: the status if it came, and the area code.
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0606116E, 0x060078FA);
    block(ctx, tm, 20);
    r[1] = ld8(r[11]) != 0 ? kSmpcStatusRecord : 0;
    st32(kSmpcStatusPointer, r[1]);
    st8(r[11], 0);
    r[2] = ld8(ld32(kSmpcStatusPointer) + 1);
    st32(kAreaCode, r[2]);

    // 17. The graphics index.
    polled_call(ctx, tm, f_0600DA86, 0x06007916);

    // 18. The reset button enabled.
    wait_smpc(ctx, tm);
    block(ctx, tm, 8);
    st8(kSmpcSf, 1);
    st8(kSmpcComreg, kSmpcResetEnable);
    wait_smpc(ctx, tm);

    // 19-20. The SMPC library in mode 2 reading the pads, and two reads.
    block(ctx, tm, 12);
    set_arguments(ctx, 2, 12, 6, r[12]);
    push(ctx, 0);
    polled_call(ctx, tm, f_0606136C, 0x0600793C);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0606116E, 0x06007940);
    r[15] += 4;
    block(ctx, tm, 10);
    st32(kPeripheralDataPointer, r[12]);
    r[4] = kPeripheralDataPointer;
    r[5] = kPortStatusPointer;
    polled_call(ctx, tm, f_06061530, 0x0600794E);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0606116E, 0x06007952);
    block(ctx, tm, 5);
    r[4] = kPeripheralDataPointer;
    r[5] = kPortStatusPointer;
    polled_call(ctx, tm, f_06061530, 0x0600795C);

    // 21-22.
    block(ctx, tm, 8);
    st32(kClockReading, ld32(kSmpcClockReading));
    polled_call(ctx, tm, f_06021F4E, 0x06007968);

    // 23-25. Interrupt level 0 again, the CD system, one file into VDP2 VRAM.
    block(ctx, tm, 11);
    sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
    set_arguments(ctx, 0, 0, 5, 15);
    polled_call(ctx, tm, f_06063E02, 0x0600797A);
    block(ctx, tm, 5);
    set_arguments(ctx, kVblankFile, kVblankFileDestination);
    polled_call(ctx, tm, f_060121FC, 0x06007984);

    // 26-30. Saved settings, the VDP2 library, 352 x 224, colour RAM mode 1.
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060061C8, 0x0600798A);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0605CA7C, 0x06007990);
    block(ctx, tm, 6);
    set_arguments(ctx, 0, 0, 1);
    polled_call(ctx, tm, f_0605D4C0, 0x0600799A);
    block(ctx, tm, 14);
    st32(kScreenWidth, 352);
    st32(kScreenHeight, 224);
    r[4] = 1;
    polled_call(ctx, tm, f_0605D1A2, 0x060079AA);

    // 31. Restore, and on into the language and option reset.
    block(ctx, tm, 16);
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_06007824);
}

} // namespace p_mnk
