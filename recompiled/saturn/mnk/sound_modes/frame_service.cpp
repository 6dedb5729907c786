// The mode screens' frame end: the frame's sound commands posted, the sound
// output switch on offer, the drive status sampled, the frame change waited
// for, the pads read with their repeat words, the frame counted and the soft
// reset caught, which shuts the background streams down.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/game_state/stream_calls.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_06053BDA{module, 0x06053BDA, f_06053BDA, 50};


void modes::frame_service_body(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    push(ctx, r[4]);
    polled_call(ctx, tm, f_0604F668, 0x06053BE4);
    block(ctx, tm, 5);
    if ((ld32(r[15]) & 1) != 0) polled_call(ctx, tm, f_06056516, 0x06053BF0);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06050946, 0x06053BF6);
    block(ctx, tm, 4);
    // The status is stored in the wait's delay slot.
    st32(modes::kDriveStatus, r[0]);
    polled_call(ctx, tm, f_0606116E, 0x06053BFE);
    block(ctx, tm, 5);
    r[4] = kPeripheralDataPointer;
    r[5] = kPortStatusPointer;
    polled_call(ctx, tm, f_06061530, 0x06053C08);
    block(ctx, tm, 3);
    polled_call(ctx, tm, sample_controller_edges_0600562A, 0x06053C0E);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0604F6DE, 0x06053C14);
    block(ctx, tm, 8);
    r[4] = modes::kFrameCount;
    st32(modes::kFrameCount, ld32(modes::kFrameCount) + 1);
    polled_call(ctx, tm, f_060154E6, 0x06053C22);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0602231C, 0x06053C28);
    block(ctx, tm, 6);
    r[15] += 4;
    ctx.pr = pop(ctx);
    if (r[0] == 0) return rts(ctx);
    // A soft reset passes into the background streams' shutdown, carried out
    // here so that it returns to the frame service's caller.
    stream_shutdown(ctx, tm, true);
}

void f_06053BDA(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06053BDA);
    modes::frame_service_body(ctx, tm);
}

} // namespace p_mnk
