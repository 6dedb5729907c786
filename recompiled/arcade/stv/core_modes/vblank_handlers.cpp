// The two vertical-blank handlers, plain subroutines that the firmware's
// interrupt entry calls: VBlank-in gives the firmware its per-field work, the
// frame-change step, the field count, the transfer queue, one event code and
// the player events; VBlank-out samples the cabinet inputs into pad_state
// (1 = active, the ports are active low) with their new presses.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Does the per-field work that the mode loops rely on. The first handler turns firmware events
// into the start event byte that a start request reads. The second turns raw ports into held and
// newly pressed bytes, which the start screen and the test menu consume. New presses are found by
// comparing two successive samples, so they last for one sample.
Routine r_06004894{module, 0x06004894, f_06004894, 79};
Routine r_06004932{module, 0x06004932, f_06004932, 78};

namespace {
using namespace mode_calls;
constexpr u32 kVBlankIoService = 0x06000610;
constexpr u32 kEventCodeService = 0x06000668;
constexpr u32 kPlayerEventService = 0x06000670;

namespace pad {
constexpr u32 kPort2Previous = 0x0606ED3D, kSystemPrevious = 0x0606ED3E;
constexpr u32 kPort2Data = 0x0606ED40;
constexpr u32 kSystemHeld = 0x0606ED42;
} // namespace pad

constexpr u32 kPlayerPort1 = 0x20400001, kPlayerPort2 = 0x20400003, kSystemPort = 0x20400005;
constexpr u32 kSmpcPort2Data = 0x20100077;

// Keeps the bits set now but not before: previous 0x05 and current 0x06 differ in 0x03, which
// leaves 0x02. Releases drop out.
void pressed(u32 current, u32 previous, u32 to) {
    const u32 c = ld8(current);
    st8(to, (c ^ ld8(previous)) & c);
}
} // namespace

void f_06004894(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004894);
    for (int i = 14; i >= 11; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    service_call(ctx, tm, kVBlankIoService, 0x060048A2);
    polled_call(ctx, tm, f_0605DA48, 0x060048A8);
    st32(weapons::kVBlankCounter, ld32(weapons::kVBlankCounter) + 1);
    polled_call(ctx, tm, f_06011630, 0x060048B4);
    const u32 code = service_call(ctx, tm, kEventCodeService, 0x060048BC);
    // Codes 1 and 2 become 0x8001 and 0x8002 and bring their own redraw, so the redraw flag is
    // consulted only for other codes.
    if (code == 1 || code == 2) {
        ctx.r[4] = 0x8000 | code;
        polled_call(ctx, tm, f_0604C320, 0x060048CC);
        polled_call(ctx, tm, f_0601F498, 0x060048D2);
    } else if (ld8(kCounterRedraw) != 0) {
        polled_call(ctx, tm, f_0601F498, 0x060048E2);
    }
    // Cleared first, so an event is visible for one field only.
    st8(kStartEventByte, 0);
    // Drains the queue until the service answers -1. Other numbers are skipped, and the last known
    // player wins: 0 followed by 1 leaves 2.
    for (;;) {
        const u32 player = service_call(ctx, tm, kPlayerEventService, 0x060048F2);
        if (player == 0xFFFFFFFF) break;
        if (player == 0) st8(kStartEventByte, 1);
        if (player == 1) st8(kStartEventByte, 2);
    }
    ctx.pr = pop(ctx);
    for (int i = 11; i <= 14; i++)
        ctx.r[i] = pop(ctx);
    rts(ctx);
}

void f_06004932(SH2Context& ctx) {
    core_entry(ctx, r_06004932);
    ctx.r[15] -= 4;
    // The old samples must be saved before the held bytes are overwritten, or no press would be
    // detected.
    st8(kPadPrevious, ld8(kPadHeld));
    st8(ships::pad::kPrevious2, ld8(kPlayer2Held));
    st8(pad::kSystemPrevious, ld8(pad::kSystemHeld));
    st8(pad::kPort2Previous, ld8(pad::kPort2Data));
    const u32 system = ~ld8(kSystemPort) & 0xFF;
    st8(pad::kSystemHeld, system);
    st32(ctx.r[15], system);
    st8(pad::kPort2Data, ld8(kSmpcPort2Data));
    // Bit 3 of each pad comes from the system port: its bit 4 goes to player 1, its bit 5 to
    // player 2. With system 0x30 both pads get 0x08.
    st8(kPadHeld, ~ld8(kPlayerPort1) | (system >> 1 & 0x08));
    st8(kPlayer2Held, ~ld8(kPlayerPort2) | (system >> 2 & 0x08));
    pressed(kPadHeld, kPadPrevious, kPlayer1Pressed);
    pressed(kPlayer2Held, ships::pad::kPrevious2, kPlayer2Pressed);
    pressed(pad::kPort2Data, pad::kPort2Previous, menu::kPort2Pressed);
    pressed(pad::kSystemHeld, pad::kSystemPrevious, kSystemPressed);
    ctx.r[15] += 4;
    // A jump, not a call: the target returns straight to this handler's caller, so the stack slot
    // is released first.
    jump(ctx, f_0605DA76);
}

} // namespace p_stv
