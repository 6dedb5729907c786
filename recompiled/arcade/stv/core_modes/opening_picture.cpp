// Mode 3, the first mode after start-up: on area code 4 a still picture that
// fades in, stays 301 frames and fades out; on any other area nothing. Then
// the attract sequence opens with mode 14 or mode 1, alternating from one
// start-up to the next by a count in backup memory. A start request at any
// pass goes to the start screen at once.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

// A loop runs as long as kModeByte holds 3, and kSubModeByte picks the step for each pass: 0
// prepares, 1 holds the picture, 2 waits and then chooses the next mode. The steps share the pass
// count kOpeningTimer, so code that changes the sub-mode must also leave the count at the value
// the next step expects. A write to kModeByte takes effect only at the loop's next test, after the
// rest of the pass has run.
Routine r_0600639C{module, 0x0600639C, f_0600639C, 190};

namespace {
using namespace mode_calls;
constexpr u32 kMode = 3;
constexpr u32 kOpeningTimer = 0x0608DCE0;
constexpr u32 kAreaCode = 0x0608DBBC;
constexpr u32 kPictureArea = 4;
constexpr u32 kStartUpCountEntry = 3;
constexpr u32 kTextPlane = 0x0608DAA8;
constexpr u32 kDemoPlayBit = 0x0080;

constexpr SH2Fn kColourOffsets = f_0605D668;
constexpr u32 kFrameChange = 0x06058600;


void picture_set_up(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0600D78A, 0x060063D4);
    polled_call(ctx, tm, f_06010BA4, 0x060063DA);
    r[4] = 0;
    r[5] = 0xFF3F;
    r[6] = r[7] = 0xFFFFFF01;
    // The fifth argument goes on the stack because r4 to r7 are taken; the last three are all
    // 0xFFFFFF01, which is -255 as a signed long.
    via5(ctx, tm, kColourOffsets, 0xFFFFFF01, 0x060063EA);
    r[4] = 0x0605FB04;
    polled_call(ctx, tm, f_0605B3AC, 0x060063F2);
    r[1] = 0x060D0A54;
    r[2] = 0x0605FABA;
    // This call gets its values in r0, r1 and r2, not in r4 onward.
    r[0] = 72;
    polled_call(ctx, tm, f_0605349C, 0x060063FC);
    r[4] = 0x0605FBA0;
    polled_call(ctx, tm, f_0605C164, 0x06006404);
    r[4] = 40;
    polled_call(ctx, tm, f_0600DB6A, 0x0600640C);
    r[4] = 157;
    polled_call(ctx, tm, f_06011266, 0x06006414);
    r[4] = 158;
    polled_call(ctx, tm, f_06011266, 0x0600641C);
    // Each row holds r4, r5 and the return address of its own call, so the three must stay
    // together.
    const u32 screens[5][3] = {{4, 0x0605FBB0, 0x06006426},
                               {8, 0x0606460C, 0x06006430},
                               {16, 0x0606460C, 0x06006438},
                               {1, 0x0606460C, 0x06006440},
                               {32, 0x0606460C, 0x06006448}};
    for (const auto& s : screens) {
        r[4] = s[0];
        r[5] = s[1];
        polled_call(ctx, tm, f_0605B820, s[2]);
    }
    st32(kTextPlane, kTextCellsAt);
    st16(kGameFlags, ld16(kGameFlags) | kDemoPlayBit);
    r[4] = 4;
    r[5] = 7;
    polled_call(ctx, tm, f_0605B17C, 0x0600645E);
    r[4] = 0x139;
    r[5] = 0;
    polled_call(ctx, tm, f_0605B17C, 0x06006468);
    r[4] = 0x25E6FFFE;
    r[5] = 1;
    r[6] = 0x0605FAA8;
    polled_call(ctx, tm, f_0605D8BC, 0x06006474);
    if (ld8(display_text::kSoundBankByte) != 1) {
        r[4] = 1;
        polled_call(ctx, tm, f_0604B5CA, 0x06006482);
    }
    r[4] = 1;
    polled_call(ctx, tm, f_06058600, 0x0600648A);
    st32(kOpeningTimer, 0);
    st8(kSubModeByte, 1);
    fade(ctx, tm, 30, kOffsetsBlack, kOffsetsZero, 0x060064A0);
}

// Counts the pass; true once the count before it reached limit.
bool timer_done(u32 limit) {
    // From a count of 0 and a limit of 300, the first 300 calls see 0 to 299 and return false; the
    // 301st sees 300 and returns true.
    const u32 t = ld32(kOpeningTimer);
    st32(kOpeningTimer, t + 1);
    return t >= limit;
}
} // namespace

void f_0600639C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0600639C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    while (ld8(kModeByte) == kMode) {
        switch (ld8(kSubModeByte)) {
        case 0:
            if (ld32(kAreaCode) != kPictureArea) {
                // Starting at 30 makes the next pass's timer_done(30) true at once, so without a
                // picture there is no wait for a fade.
                st32(kOpeningTimer, 30);
                st8(kSubModeByte, 2);
            } else {
                picture_set_up(ctx, tm);
            }
            break;
        case 1:
            if (timer_done(300)) {
                fade(ctx, tm, 30, kOffsetsZero, kOffsetsBlack, 0x060064C6);
                st8(kSubModeByte, 2);
                st32(kOpeningTimer, 0);
            }
            break;
        case 2:
            if (timer_done(30)) {
                r[4] = kStartUpCountEntry;
                polled_call(ctx, tm, f_0600582C, 0x060064E6);
                const u32 count = r[0];
                // r0 returned the count's address, not its value. An even count gives mode 14, an
                // odd one mode 1; the byte's wrap from 255 to 0 goes from odd to even, so the
                // alternation holds.
                st8(kModeByte, (ld8(count) & 1) == 0 ? 14 : 1);
                st8(kSubModeByte, 0);
                st8(count, ld8(count) + 1);
            }
            break;
        default:
            break;
        }
        polled_call(ctx, tm, f_0600600C, 0x06006512);
        // This test comes after the switch, so a start request overrides a mode chosen in the same
        // pass; the start-up count has then already moved on.
        if (r[0] == 0) {
            st8(kModeByte, 2);
            st8(kSubModeByte, 0);
        }
        polled_call(ctx, tm, f_0605D9CA, 0x06006528);
        st32(kStageFrameCounter, ld32(kStageFrameCounter) + 1);
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
