// The output mode: the driver's mode byte switched between stereo and mono,
// the mailbox marked busy, and command 0x81 with the mode's pair handed on,
// so that it normally waits in the queue for the next flush.
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"

namespace p_mnk {

Routine r_06050800{module, 0x06050800, f_06050800, 27};

using namespace sound;

void f_06050800(SH2Context& ctx) {
    const Timing tm = routine_entry(ctx, r_06050800);
    u32* r = ctx.r;
    block(ctx, tm, 2);
    wait_mailbox(ctx, tm, 7);
    block(ctx, tm, 14);
    const bool mono = r[4] != 0;
    const u32 mode = ld8(kOutputModeByte);
    st8(kOutputModeByte, mono ? mode | kMonoBit : mode & ~kMonoBit);
    mark_mailbox_busy();
    r[4] = mono ? 0 : kStereoLeft;
    r[5] = mono ? 0 : kStereoRight;
    // A branch back into the command's body; its return is this routine's.
    branch_poll(ctx, tm);
    jump(ctx, f_06050392);
}

} // namespace p_mnk
