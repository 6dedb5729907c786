// One of three whole picture files put on NBG0, NBG1 and NBG3 behind the
// mode-screen close, and the entry that hands its arguments to the copy
// routine unchanged.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Loads the picture file chosen by r4 to the start of VDP2 VRAM, then calls the copy routine with
// the background block and an address that belongs to that picture. The calls before and after
// this work get the same screen mask, so the two must stay paired. The second routine is a bare
// jump to the same copy routine.
Routine r_0605180C{module, 0x0605180C, f_0605180C, 48};
Routine r_0605187A{module, 0x0605187A, f_0605187A, 2};

using namespace modes;

namespace {
struct Picture {
    u32 file_name, block;
};
constexpr Picture kPictures[3] = {
    {0x060724F6, 0x00246000}, {0x06072500, 0x00246800}, {0x0607250A, 0x00245800}};
} // namespace

void f_0605180C(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_0605180C);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[4] = kPictureScreens;
    polled_call(ctx, tm, f_06044318, 0x0605181C);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_060564D0, 0x06051820);
    block(ctx, tm, 4);
    // Any selector other than 1 or 2 falls back to the first picture.
    const Picture& p = r[14] == 1 ? kPictures[1] : r[14] == 2 ? kPictures[2] : kPictures[0];
    // r14 stops being the selector here and carries the block address across the file load.
    r[14] = p.block;
    block(ctx, tm, 4);
    r[4] = p.file_name;
    r[5] = kVdp2Vram;
    polled_call(ctx, tm, f_060121FC, 0x06051844);
    block(ctx, tm, 5);
    r[4] = kBackgroundBlock;
    r[5] = r[14];
    r[6] = kBackgroundBlockBytes;
    polled_call(ctx, tm, f_0606220E, 0x06051852);
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    // Set after the pops as the argument of the closing jump, which returns to this routine's
    // caller.
    r[4] = kPictureScreens;
    branch_poll(ctx, tm);
    jump(ctx, f_06044304);
}

void f_0605187A(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_0605187A);
    block(ctx, tm, 3);
    branch_poll(ctx, tm);
    // r4 to r6 and PR are untouched, so the copy returns directly to the caller.
    jump(ctx, f_0606220E);
}

} // namespace p_mnk
