// Kept frames: the ring of recent VBlanks, going back to one of them, and the
// safe point's conditions.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/frame.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/time.h"
#include "runtime/tools/state_control.h"
#include "runtime/tools/state_internal.h"
#include "runtime/tools/state_keep.h"
#include "tests/devices/cdrom/disc_fixture.h"
#include "tests/tools/state/state_machine.h"

using namespace statetest;

namespace {

using Kept = std::optional<std::pair<u64, u64>>;

// Reduces state_kept_before to the VBlank number alone. All ones stands for "no such frame", so
// kept_vblank(9) gives ~0 when the oldest kept frame is 9. The bound itself is excluded: asking
// for 10 can give 9 at most.
u64 kept_vblank(u64 before) {
    Kept k = state_kept_before(before);
    return k ? k->first : ~u64(0);
}

class KeptFrames : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    void TearDown() override { state_ctl::reset(); }
    // The VBlanks the program saw, in order (a go-back shows as a repeat).
    std::vector<u64> seen;
    // Installs the per-frame callback. The VBlank goes into seen before also runs, so inside also,
    // seen.size() already counts the current frame. The lambda holds its own copy of also because
    // it runs long after record has returned.
    void record(std::function<void(u64)> also = nullptr) {
        each_frame = [this, also](u64 v) {
            seen.push_back(v);
            if (also) also(v);
        };
    }
};

TEST_F(KeptFrames, forty_vblanks_of_keeping_leave_the_last_32_with_their_sample_counts) {
    state_keep_frames(true);
    run(kEntry, 41); // safe points at VBlanks 0 to 40; the run stops at 41 before its safe point
    EXPECT_EQ(state_ctl::kept_count(), kKeptFrames);
    // 41 safe points into a ring of 32 push out the 9 oldest, VBlanks 0 to 8, and leave 9 to 40.
    // The next three checks pin both ends: 40 is the newest, 9 the oldest, and nothing lies below
    // 9.
    EXPECT_EQ(kept_vblank(~u64(0)), 40u);
    EXPECT_EQ(kept_vblank(10), 9u);
    EXPECT_EQ(kept_vblank(9), ~u64(0)) << "VBlank 8 left the ring";
    EXPECT_LT(state_kept_before(20)->second, state_kept_before(30)->second) << "samples grow with time";
}

TEST_F(KeptFrames, two_safe_points_in_one_vblank_keep_one_frame) {
    state_keep_frames(true);
    // No program code runs between the two calls, so the VBlank count does not move and the second
    // call must not add a frame of its own.
    state_point(g_master);
    state_point(g_master);
    EXPECT_EQ(state_ctl::kept_count(), 1u);
}

TEST_F(KeptFrames, questions_and_forgetting_at_the_edges) {
    record([](u64 v) {
        if (v == 2) state_keep_frames(true); // kept from the safe point of VBlank 2 on
    });
    run(kEntry, 9);
    ASSERT_EQ(state_ctl::kept_count(), 7u); // VBlanks 2 to 8
    struct Ask {
        u64 before, kept;
    };
    // The bound is strict. Asking before 2 finds nothing although VBlank 2 is kept, and asking
    // before 3 finds it. An all-ones bound asks for the newest frame, 8.
    const Ask asks[] = {{0, ~u64(0)}, {2, ~u64(0)}, {3, 2}, {5, 4}, {9, 8}, {~u64(0), 8}};
    for (const Ask& a : asks)
        EXPECT_EQ(kept_vblank(a.before), a.kept) << a.before;

    struct Forget {
        u64 before;
        size_t left;
        u64 oldest;
    };
    // The rows share one ring, so each starts from what the row above left. A frame goes when the
    // frame after it is also below the bound. For 5, frames 2 and 3 go because 3 and 4 are below
    // 5; frame 4 stays because the next is 5, leaving 4 to 8.
    const Forget forgets[] = {
        {2, 7, 2},       // nothing is older
        {3, 7, 2},       // the second-oldest (3) is not below 3: 2 is still needed
        {5, 5, 4},       // the newest frame before 5 stays
        {~u64(0), 1, 8}, // one frame always stays
    };
    for (const Forget& f : forgets) {
        state_forget_before(f.before);
        EXPECT_EQ(state_ctl::kept_count(), f.left) << f.before;
        // These two checks together fix the oldest frame: a bound just above it finds it, and a
        // bound equal to it finds nothing.
        EXPECT_EQ(kept_vblank(f.oldest + 1), f.oldest) << f.before;
        EXPECT_EQ(kept_vblank(f.oldest), ~u64(0)) << f.before;
    }
}

TEST_F(KeptFrames, going_back_restores_memory_and_time_and_the_earliest_asked_wins) {
    u32 counter_at[16] = {};
    u64 now_at[16] = {};
    std::vector<u32> counter_after;
    std::vector<u64> now_after;
    state_keep_frames(true);
    record([&](u64 v) {
        // VBlanks are seen from 1 on, one entry each, so size and number agree until the run goes
        // back. After that seen is longer: the repeated VBlank 4 is the seventh entry.
        if (seen.size() == v) { // the first time through
            counter_at[v] = ld32(kCounter);
            now_at[v] = g_now;
        } else {
            counter_after.push_back(ld32(kCounter));
            now_after.push_back(g_now);
        }
        // The size test limits this to the first visit. VBlank 6 comes round again as the ninth
        // entry, and asking again there would send the run back without end.
        if (v == 6 && seen.size() == 6) {
            state_go_back(5);
            state_go_back(3);
            state_go_back(4);
        }
    });
    run(kEntry, 8);
    // The earliest request, 3, wins. The run resumes from the frame kept at VBlank 3, so the next
    // VBlank the program sees is 4.
    EXPECT_EQ(seen, (std::vector<u64>{1, 2, 3, 4, 5, 6, 4, 5, 6, 7, 8}));
    // The five later entries are VBlanks 4, 5, 6, 7 and 8. The first three alone have a value from
    // an earlier pass to compare with; 7 and 8 were reached for the first time after going back.
    ASSERT_EQ(counter_after.size(), 5u);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(counter_after[i], counter_at[4 + i]) << "work RAM as it was at VBlank " << 4 + i;
        EXPECT_EQ(now_after[i], now_at[4 + i]) << "emulated time as it was at VBlank " << 4 + i;
    }
    EXPECT_EQ(kept_vblank(4), 3u) << "the frame gone back to stays kept";
}

TEST_F(KeptFrames, turning_keeping_off_cancels_a_pending_go_back) {
    state_keep_frames(true);
    record([](u64 v) {
        if (v != 5) return;
        // The request is still waiting for the safe point when keeping is turned off. It must go
        // together with the frames, or the run would look for a frame that is no longer there.
        state_go_back(3);
        state_keep_frames(false);
    });
    run(kEntry, 8);
    EXPECT_EQ(seen, (std::vector<u64>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(state_ctl::kept_count(), 0u);
}

TEST_F(KeptFrames, going_back_to_a_vblank_without_a_frame_stops_the_run) {
    struct Case {
        const char* name;
        u64 back_to;
    };
    // Keeping starts at VBlank 3, and VBlank 5's frame spends a whole VBlank
    // more, so 4 and 6 are kept but 5 is not.
    const Case cases[] = {{"between two kept frames", 5}, {"older than every kept frame", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each case, so that the VBlank numbers in the callback count from the
        // start again.
        start();
        u64 back_to = c.back_to;
        each_frame = [back_to](u64 v) {
            if (v == 3) state_keep_frames(true);
            // Ticks until the count leaves 5, so this frame reaches its safe point in VBlank 6 and
            // none is reached in 5.
            if (v == 5)
                while (sat_vblanks() == 5)
                    tick(g_master);
            if (v == 8) state_go_back(back_to);
        };
        // The run happens in the death test's child process. Its exit ends the child alone, and
        // the loop goes on to the next case. The expected text is matched against the child's
        // stderr.
        EXPECT_EXIT(run(kEntry, 10), testing::ExitedWithCode(1),
                    "state: no frame kept at VBlank " + std::to_string(c.back_to) + "\n");
    }
}

TEST_F(KeptFrames, a_safe_point_on_the_slave_in_an_interrupt_or_with_the_slave_on_does_nothing) {
    disc::TempDir dir;
    g_cfg.state_out = dir / "run.state";
    struct Case {
        const char* name;
        std::function<void()> set, clear;
        int cpu;
    };
    const Case cases[] = {
        {"on the slave", [] {}, [] {}, 1},
        {"inside an interrupt handler", [] { sat_set_interrupt_depth(1); },
         [] { sat_set_interrupt_depth(0); }, 0},
        {"with the slave switched on", [] { g_slave_on = true; }, [] { g_slave_on = false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three things are asked for at once: a kept frame, a state file and a rewind point. A
        // safe point that does not count must leave all three undone, and the file request must
        // stay set for a later one.
        state_keep_frames(true);
        state_ctl::write_wanted = true;
        state_ctl::rewind_from = 0;
        // The safe point gets a copy of the master's context, so changing cpu to 1 leaves g_master
        // as it was for the real safe point below.
        SH2Context ctx = g_master;
        ctx.cpu = c.cpu;
        c.set();
        state_point(ctx);
        c.clear();
        EXPECT_EQ(state_ctl::kept_count(), 0u);
        EXPECT_TRUE(state_ctl::write_wanted);
        EXPECT_TRUE(state_ctl::rewind_hook_state.empty());
    }
    testing::internal::CaptureStderr();
    // The counter-check: the requests from the last case are still open, and an ordinary safe
    // point on the master serves all of them. Without it, the loop above would also pass if
    // state_point did nothing at all.
    state_point(g_master);
    state_finish();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(state_ctl::kept_count(), 1u);
    EXPECT_FALSE(state_ctl::write_wanted);
    EXPECT_FALSE(state_ctl::rewind_hook_state.empty());
    EXPECT_NE(log.find("state: VBlank 0 to " + g_cfg.state_out), std::string::npos) << log;
}

} // namespace
