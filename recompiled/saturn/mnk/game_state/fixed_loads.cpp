// Loads of files whose names and destinations stand in the code: the screen
// program with its file group, the stage's fixed file by stage phase, and
// three loads of the screen code. Each ends in the whole-file loader by a
// tail jump, so the loader's result is the routine's.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06012690{module, 0x06012690, f_06012690, 14};
Routine r_06012CA6{module, 0x06012CA6, f_06012CA6, 17};
Routine r_06012CC8{module, 0x06012CC8, f_06012CC8, 46};
Routine r_06012D24{module, 0x06012D24, f_06012D24, 9};
Routine r_06012D36{module, 0x06012D36, f_06012D36, 5};

namespace {
constexpr u32 kPhase17 = 17;
constexpr u32 kPhase17Name = 0x0606AC8A;
constexpr u32 kPhase17Destination = 0x002F8C00;
constexpr u32 kStageOneName = 0x0606AD35;
constexpr u32 kStageOneDestination = 0x002F9060;
constexpr u32 kWindowName = 0x0606ACA4;
constexpr u32 kScreenDataName = 0x0606AC97;
constexpr u32 kScreenDataDestination = 0x002F0BA0;
constexpr u32 kStageFileDestination = 0x002F91E0;

// The stage's fixed file by stage phase; the names are not in phase order.
struct StageFile {
    u32 phase, name, destination;
};
constexpr StageFile kStageFiles[] = {
    {1, 0x0606AD35, 0x002F9060},
    {2, 0x0606AD56, kStageFileDestination},
    {3, 0x0606AD40, kStageFileDestination},
    {4, 0x0606AD4B, kStageFileDestination},
    {5, 0x0606AD61, kStageFileDestination},
    {6, 0x0606AD6C, 0x002F5AC0},
};
} // namespace

void f_06012690(SH2Context& ctx) {
    enter(ctx, r_06012690);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    r[4] = kScreenProgramGroup;
    polled_call(ctx, tm, f_0601250E, 0x06012698);
    block(ctx, tm, 9);
    r[4] = kScreenProgramName;
    r[5] = ld32(kScreenProgramAddress);
    ctx.pr = pop(ctx);
    jump(ctx, f_060121FC);
}

void f_06012CA6(SH2Context& ctx) {
    enter(ctx, r_06012CA6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    r[4] = kPhase17Name;
    if (ld32(kStagePhase) != kPhase17) {
        block(ctx, tm, 4);
        r[0] = ld32(kTextLanguage);
        if (r[0] == 0) return rts(ctx);
    }
    block(ctx, tm, 3);
    r[5] = kPhase17Destination;
    jump(ctx, f_060121FC);
}

void f_06012CC8(SH2Context& ctx) {
    enter(ctx, r_06012CC8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[4] = ld32(kStagePhase);
    polled_call(ctx, tm, f_0601250E, 0x06012CD4);

    block(ctx, tm, 5);
    r[14] = kStageFileDestination;
    r[0] = ld32(kStagePhase);
    for (const StageFile& f : kStageFiles) {
        block(ctx, tm, 2);
        if (r[0] != f.phase) continue;
        block(ctx, tm, 8);
        r[4] = f.name;
        r[5] = f.destination;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        return jump(ctx, f_060121FC);
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06012D24(SH2Context& ctx) {
    enter(ctx, r_06012D24);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    // A failed first load does not stop the second.
    block(ctx, tm, 6);
    push(ctx, ctx.pr);
    r[4] = kStageOneName;
    r[5] = kStageOneDestination;
    polled_call(ctx, tm, f_060121FC, 0x06012D2E);
    block(ctx, tm, 6);
    r[4] = kWindowName;
    r[5] = kCh1Window;
    ctx.pr = pop(ctx);
    jump(ctx, f_060121FC);
}

void f_06012D36(SH2Context& ctx) {
    enter(ctx, r_06012D36);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    r[4] = kScreenDataName;
    r[5] = kScreenDataDestination;
    jump(ctx, f_060121FC);
}

} // namespace p_mnk
