// What the background stream routines share beyond their own calls.
#pragma once
#include "runtime/core/frame.h"

namespace p_mnk {

// How a settling wait on a channel ended.
enum class Settle : u8 {
    settled, // the channel's transfer state is not the read-ahead
    failed,  // a poll reported failure
    stalled, // the stall detector fired on the amount read ahead
};
// The settling wait on channel 0 (r4 0) or 1: one status read, then while the
// library reads ahead, a poll and the stall detector. ret is the return
// address of the first call; the others follow at ret + 8 and ret + 16.
Settle settle_wait(SH2Context& ctx, const Timing& tm, u32 channel, u32 ret);

// A channel given up: reset (channel 1) or stopped (channel 0), and its file
// loaded whole where the stream was to put it.
void load_channel_whole(SH2Context& ctx, const Timing& tm, u32 channel, u32 ret);

// Runs a channel's step until it answers non-zero.
void run_step_to_end(SH2Context& ctx, const Timing& tm, SH2Fn step, u32 ret);

// The bodies of the channel 1 reset and of the background streams' shutdown,
// for code that carries them out in place of a call. With copied set the
// shutdown carries the channel 1 reset out too, instead of jumping to it.
void channel1_reset(SH2Context& ctx, const Timing& tm);
void stream_shutdown(SH2Context& ctx, const Timing& tm, bool copied);

} // namespace p_mnk
