/*
 * Keeps dumps of recent frames, oldest at the front and in rising VBlank order, and takes the run
 * back to one of them on request. state_go_back notes the wish; the next state_point that may act
 * drops the newer frames, points state_source at the wanted one and throws StateRewind for
 * state_rewind to load. That same safe point also keeps new frames and starts a wanted write.
 */
#include "runtime/tools/state_keep.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "runtime/core/control.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/time.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/state_dump.h"
#include "runtime/tools/state_internal.h"
#include "runtime/video/video.h"

using namespace state_ctl;

namespace {

struct KeptFrame {
    u64 vblank;
    u64 samples;
    std::vector<u8> state;
};

// Frames leave from both ends and give their storage to spare_buffers, which
// the next kept frame takes back, so steady keeping allocates nothing.
std::deque<KeptFrame> kept_frames;
std::vector<std::vector<u8>> spare_buffers;
bool keeping_frames;
u64 go_back_to = kNever;

void drop_front() {
    spare_buffers.push_back(std::move(kept_frames.front().state));
    kept_frames.pop_front();
}

void drop_back() {
    spare_buffers.push_back(std::move(kept_frames.back().state));
    kept_frames.pop_back();
}

// The "--rewind FROM:AT" test hook: keeps a state once, goes back to it once.
void rewind_hook() {
    u64 now = sat_vblanks();
    if (rewind_hook_state.empty()) {
        if (now < rewind_from) return;
        dump(rewind_hook_state);
        sat_note("state: VBlank %llu kept to go back to", (unsigned long long)now);
    } else if (now >= rewind_at) {
        // Cleared before the throw, as the run will pass this VBlank again and must not go back
        // twice.
        rewind_at = kNever;
        state_source = &rewind_hook_state;
        source_read_whole = true;
        throw StateRewind{};
    }
}

void go_back() {
    if (go_back_to == kNever) return;
    while (!kept_frames.empty() && kept_frames.back().vblank > go_back_to)
        drop_back();
    if (kept_frames.empty() || kept_frames.back().vblank != go_back_to)
        sat_fatal("state: no frame kept at VBlank %llu", (unsigned long long)go_back_to);
    go_back_to = kNever;
    // The frame stays in the queue, because state_source points into it until the load is done.
    state_source = &kept_frames.back().state;
    source_read_whole = true;
    throw StateRewind{};
}

void keep() {
    if (!keeping_frames) return;
    u64 now = sat_vblanks();
    // One frame per VBlank; after going back, the frame gone back to is still the last one and is
    // not kept again.
    if (!kept_frames.empty() && kept_frames.back().vblank >= now) return;
    KeptFrame f{now, sound_samples(), {}};
    if (!spare_buffers.empty()) {
        f.state = std::move(spare_buffers.back());
        spare_buffers.pop_back();
    }
    dump(f.state);
    kept_frames.push_back(std::move(f));
    if (kept_frames.size() > kKeptFrames) drop_front();
}

} // namespace

size_t state_ctl::kept_count() {
    return kept_frames.size();
}

void state_keep_frames(bool on) {
    keeping_frames = on;
    if (on) return;
    kept_frames.clear();
    spare_buffers.clear();
    spare_buffers.shrink_to_fit();
    go_back_to = kNever;
}

std::optional<std::pair<u64, u64>> state_kept_before(u64 vblank) {
    for (auto it = kept_frames.rbegin(); it != kept_frames.rend(); ++it)
        if (it->vblank < vblank) return std::make_pair(it->vblank, it->samples);
    return std::nullopt;
}

void state_forget_before(u64 vblank) {
    // Keeps the newest frame older than vblank: of 10, 11 and 12, forgetting before 12 drops 10,
    // so state_kept_before(12) still finds 11.
    while (kept_frames.size() >= 2 && kept_frames[1].vblank < vblank)
        drop_front();
}

void state_go_back(u64 vblank) {
    // Of several wishes the earliest VBlank wins.
    go_back_to = std::min(go_back_to, vblank);
}

void state_point(SH2Context& ctx) {
    // Never inside an interrupt handler or a slave computation: a state taken
    // or restored there would cut through it.
    if (ctx.cpu != 0 || sat_in_interrupt() || state_slave_busy()) return;
    rewind_hook();
    // Comes before keep, so that a frame about to be given up is not dumped first.
    go_back();
    keep();
    if (write_wanted && !writer_busy.load(std::memory_order_acquire)) start_write();
}
