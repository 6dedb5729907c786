// The change-over step with which the mode screens' picture set-ups begin
// (text layer blanked, colour offsets off, NBG0 and NBG3 dark through offset
// A and its fade toward the screen's colours started, then the next frame),
// and the shoulder-button switch of the sound output between mono and stereo.
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring names that clash with this file's.
void f_0604E0F4(SH2Context& ctx);

Routine r_060564D0{module, 0x060564D0, f_060564D0, 31};
Routine r_06056516{module, 0x06056516, f_06056516, 38};

using namespace modes;

namespace {
namespace change_over {
constexpr u32 kBlankColumns = 44;
constexpr u32 kBlankRows = 56;
constexpr u32 kOffsetScreens = 0x13F; // sprite, NBG0-NBG3, RBG0
constexpr u32 kDarkScreens = 36;      // NBG0, NBG3
constexpr u32 kDark = 0xFFFFFF01;     // -255
constexpr u32 kFadeFrames = 40;
} // namespace change_over
constexpr u32 kMono = 0x20;
} // namespace

void f_060564D0(SH2Context& ctx) {
    using namespace change_over;
    const Timing tm = sound::routine_entry(ctx, r_060564D0);
    u32* r = ctx.r;
    block(ctx, tm, 13);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    push(ctx, kBlankCell);
    r[4] = 0;
    r[5] = 0;
    r[6] = kBlankColumns;
    r[7] = kBlankRows;
    polled_call(ctx, tm, f_0603AC5C, 0x060564E4);
    block(ctx, tm, 3);
    r[4] = kOffsetScreens;
    polled_call(ctx, tm, f_0604E0F4, 0x060564EC);
    block(ctx, tm, 9);
    push(ctx, kDark);
    r[4] = 0;
    r[5] = kDarkScreens;
    r[6] = kDark;
    r[7] = kDark;
    polled_call(ctx, tm, f_06060E0C, 0x060564FC);
    block(ctx, tm, 9);
    push(ctx, kNormalColour);
    r[4] = 0;
    r[5] = 1;
    r[6] = kFadeFrames;
    r[7] = kColourOffsetDark;
    polled_call(ctx, tm, f_06060CB8, 0x0605650A);
    block(ctx, tm, 11);
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_0606116E);
}

void f_06056516(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06056516);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = kOutputMirror;
    polled_call(ctx, tm, f_06051CEA, 0x06056522);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        const bool mono = r[0] == 1;
        block(ctx, tm, mono ? 5 : 8);
        if (mono || r[0] == 0xFFFFFFFF) {
            r[4] = mono ? 1 : 0;
            polled_call(ctx, tm, f_06050800, mono ? 0x06056532 : 0x06056546);
            block(ctx, tm, 4);
            st8(r[14], mono ? kMono : 0);
            block(ctx, tm, 15);
            r[1] = kOutputOption;
            r[0] = ld8(r[1]) & 0xDF;
            st8(r[1], r[0]);
            r[0] = ld8(r[1]) | ld8(r[14]);
            st8(r[1], r[0]);
        }
    }
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
