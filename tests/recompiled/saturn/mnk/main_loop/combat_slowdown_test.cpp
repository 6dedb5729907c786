// Stage play's slowdown: in the fully timed tier a frame's combat work (the
// object runner and the handlers it runs) costs emulated time by the objects
// it runs, whatever words the image holds (zeros here), and a frame whose
// work passes its field lets that VBlank go by while it runs.
#include <gtest/gtest.h>

#include <cstring>

#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "runtime/core/progress.h"
#include "runtime/core/time.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;

// The scatter particle and the seeker, handlers of the main program that
// call on several of its helpers.
constexpr u32 kParticle = 0x060424C8, kSeeker = 0x06019B96;

class CombatSlowdown : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        stubs<entry::kSoundFrameHook, entry::kSoundFlush>();
    }
    // A fresh table with n objects in use, spread over it, each run by the handler.
    void objects(u32 n, u32 handler = kParticle) {
        std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
        for (u32 k = 0; k < n; k++) {
            const u32 slot = kObjectTable + (k * kObjectSlots / n) * kObjectSlotSize;
            put_bytes(slot, {1});
            put32(slot + slot::kHandler, handler);
        }
    }
    // Stage play with load timing on: the runner takes the fully timed tier.
    void stage_play() { set({.combat = 1, .load_timing = 1, .mode = 0x0602}); }
    // The issue units that one frame of the runner over n objects charges.
    u64 frame_units(u32 n) {
        objects(n);
        stage_play();
        ctx.poll_budget = kBudget;
        f_06007F28(ctx);
        // The caller's next step settles a routine left waiting.
        timing_estimate::settle_pending(ctx);
        return 15 * u64(ticks()) + ostrel_timing::pending_issue_units;
    }
};

TEST_F(CombatSlowdown, a_frames_work_costs_time_that_grows_with_the_objects_its_handlers_run) {
    const u64 none = frame_units(0), some = frame_units(24), twice = frame_units(48);
    // The runner's own pass over the table, with no handler to run.
    EXPECT_GE(none, u64(kObjectSlots) * 9);
    const u64 each = (some - none) / 24;
    EXPECT_GT(each, 50u) << "one handler's run costs next to nothing";
    // Twice the objects, twice the handlers' time.
    EXPECT_NEAR(double(twice - none), 2.0 * double(some - none), 0.05 * double(some - none));
}

TEST_F(CombatSlowdown, a_frame_whose_work_passes_its_field_lets_that_vblank_go_by) {
    // The seekers' third frame is their heaviest; a few of them keep well
    // inside the field, a full table passes it.
    constexpr u64 kField = 16'683'000; // ns, the NTSC field
    constexpr u32 kFrames = 3;
    PollOptions o;
    o.vblanks = sat_vblanks() + 100;
    sat_set_poll_options(o);
    struct Case {
        u32 objects;
        bool passes;
    } cases[] = {{8, false}, {kObjectSlots, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        objects(c.objects, kSeeker);
        u64 took = 0, vblank = 0;
        for (u32 frame = 0; frame < kFrames; frame++) {
            // From the start of a field.
            set({});
            ctx.poll_budget = 1;
            for (const u64 v = sat_vblanks(); sat_vblanks() == v;)
                tick(ctx);
            stage_play();
            const u64 start = g_now;
            vblank = sat_vblanks();
            f_06007F28(ctx);
            timing_estimate::settle_pending(ctx);
            took = g_now - start;
        }
        if (c.passes) {
            EXPECT_GT(took, kField);
            EXPECT_GT(sat_vblanks(), vblank) << "the frame's VBlank waited for its work";
        } else {
            EXPECT_LT(took, kField);
            EXPECT_EQ(sat_vblanks(), vblank);
        }
    }
    sat_set_poll_options(PollOptions{});
}

} // namespace
