// Coverage checkpoints and the progress file, both checked once per VBlank
// from the device slice.
#include "runtime/core/progress.h"

#include <cstdio>

#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/online/online_sync.h"

namespace {
PollOptions g_options;
// All ones stands for no VBlank handled yet, so VBlank 0 is not taken for a repeat. The two
// outputs keep separate marks because each returns early on its own conditions.
u64 g_checkpoint_vblank = ~0ull;
u64 g_progress_vblank = ~0ull;
u64 g_checkpoint_due;  // host steady-clock ns, 0 until the first check
// Last sampled bytes of the first kept range. Empty means no baseline yet, which works because a
// range is never 0 bytes long.
std::vector<u8> g_snapshot;

u64 host_ns() {
    using namespace std::chrono;
    return u64(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

std::vector<u8> read_range(const PollOptions::Range& r) {
    std::vector<u8> bytes(r.bytes);
    for (u32 j = 0; j < r.bytes; j++) bytes[j] = u8(rt::ld8(r.address + j));
    return bytes;
}
}  // namespace

void sat_set_poll_options(const PollOptions& options) {
    g_options = options;
    g_checkpoint_vblank = ~0ull;
    g_progress_vblank = ~0ull;
    g_checkpoint_due = 0;
    g_snapshot.clear();
}

const PollOptions& sat_poll_options() { return g_options; }

void poll_checkpoint(u64 vblank) {
    if (!g_options.checkpoint || vblank == g_checkpoint_vblank) return;
    g_checkpoint_vblank = vblank;
    u64 h = host_ns(), every = u64(g_options.checkpoint) * 1000000000ull;
    // The first check only starts the timer: with checkpoint = 60 the first file comes 60 host
    // seconds later. Later deadlines count from the current time, so a long stall yields one file,
    // not a burst.
    if (!g_checkpoint_due) g_checkpoint_due = h + every;
    if (h < g_checkpoint_due) return;
    g_checkpoint_due = h + every;
    write_coverage(g_options.coverage);
    sat_note("checkpoint at VBlank %llu", (unsigned long long)vblank);
}

void poll_progress(u64 vblank) {
    if (g_options.progress.empty() || g_options.progress_keep.empty() || vblank == g_progress_vblank) return;
    // Frames run again after a lockstep go-back were sampled the first time.
    if (online_sync_again()) return;
    g_progress_vblank = vblank;
    std::vector<u8> first = read_range(g_options.progress_keep[0]);
    // Only a change in the first range produces a line; the other ranges are just written along
    // with it.
    if (first == g_snapshot) return;
    bool baseline = g_snapshot.empty();
    g_snapshot = std::move(first);
    if (baseline) return;
    // The snapshot is already updated here, so a change before the resume VBlank is absorbed and
    // not reported afterwards.
    if (g_options.resume && vblank < g_options.resume) return;
    // At VBlank 1200, ranges holding 01 0A and FF give the line "1200 010A FF".
    std::string line = std::to_string(vblank);
    for (size_t i = 0; i < g_options.progress_keep.size(); i++) {
        std::vector<u8> bytes = i == 0 ? g_snapshot : read_range(g_options.progress_keep[i]);
        line += ' ';
        for (u8 b : bytes) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", b);
            line += hex;
        }
    }
    std::FILE* f = std::fopen(g_options.progress.c_str(), "a");
    if (!f) {
        sat_note("progress: cannot write %s", g_options.progress.c_str());
        return;
    }
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
    sat_note("progress at VBlank %llu", (unsigned long long)vblank);
}
