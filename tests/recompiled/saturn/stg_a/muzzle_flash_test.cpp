// The muzzle flash: its set-up frame runs a whole frame step, it stands one
// step ahead of its anchor, and each cue releases the bullet and lowers the
// parent's shot flag.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

// Runs frames of the flash through p_stg_a::f_060E3AA0 and checks its calls, its slot, its parent
// and its stack frame. Phase 0 sets the flash up and falls into the running step of phase 1, which
// tests the parent, steps the script, places the flash from its anchor, handles a cue and draws.
// The release routine gets a pointer into the handler's own stack frame, so the tests read that
// frame after the run.
constexpr u32 kStart = 0x0601617C, kSound = 0x060120EC, kStep = 0x0601612A, kRelease = 0x060321C2,
              kDraw = 0x0600F03E;
constexpr u32 kMuzzleList = 0x060E79EC;
constexpr u32 kDirX = 0x060509C8, kDirY = 0x06050A48;
// The frame: r14, r13, r12, PR and MACL, then 28 bytes; the list copy at +4.
constexpr u32 kFrame = kStack - 48;

// The parent at (200, 50) and the offset (10, -4) put the anchor at (210, 46), the base of the
// position checks.
class MuzzleFlashTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kStart>();
        record<kSound>();
        record<kStep>();
        record<kRelease>();
        record<kDraw>();
        // Twelve words that carry their own byte offset, so a shifted or short copy shows.
        for (u32 i = 0; i < 24; i += 2)
            put16(kMuzzleList + i, 0x3100 + i);
        link(kSlot, kParentSlot, 0x88, 10, -4, 0);
        put32(kParentSlot + 52, fx(200));
        put32(kParentSlot + 56, fx(50));
        put32(kParentSlot + 60, fx(30));
        // The top bit is the shot flag; the 4 below it must survive when the flag is lowered.
        put16(kParentSlot + 112, 0x8004);
    }
    // Fills one entry of the two direction tables, which are indexed by the heading's high byte
    // once rounded: 0x8000 reads entry 128.
    void direction(u32 d, i16 x, i16 y) {
        put16(kDirX + 2 * d, u16(x));
        put16(kDirY + 2 * d, u16(y));
    }
};

// The heading goes to the nearest multiple of 0x800, halves upwards: 0x1234 + 0x400 is 0x1634, cut
// to 0x1000. 0xFC00 reaches 0x10000 and wraps to 0.
TEST_F(MuzzleFlashTest, set_up_rounds_the_heading_and_runs_a_frame_step) {
    struct Case {
        u32 heading, rounded;
    } const cases[] = {
        {0x0400, 0x0800}, {0x03FF, 0x0000}, {0x7C00, 0x8000}, {0xFC00, 0x0000}, {0x1234, 0x1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        log().clear();
        put_bytes(kSlot, {0x88, 0, 0});
        put16(kSlot + 94, c.heading);
        put16(kSlot + 112, 0);
        put_bytes(kSlot + 19, {0});
        run(p_stg_a::f_060E3AA0, true);
        EXPECT_EQ(get8(kSlot), 0x89u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 94), c.rounded);
        EXPECT_EQ(get16(kSlot + 22), 0x80u);
        EXPECT_EQ(get32(kSlot + 108), 0x060E8F20u);
        EXPECT_EQ(get16(kSlot + 20), 0u);
        EXPECT_EQ(get16(kSlot + 102), 0x4E0u);
        EXPECT_EQ(get16(kSlot + 24), 0x4E0u);
        EXPECT_EQ(get16(kSlot + 98), 0x180u);
        EXPECT_EQ(order(), (std::vector<u32>{kStart, kSound, kStep, kDraw}));
        EXPECT_EQ(calls_to(kStart).at(0).r4, kSlot + 16);
        EXPECT_EQ(calls_to(kStart).at(0).r5, 0x060E6F76u);
        EXPECT_EQ(calls_to(kSound).at(0).r4, 46u);
        EXPECT_EQ(calls_to(kDraw).at(0).r4, kSlot + 16);
        // Placed on its anchor (no forward step with a zero offset).
        EXPECT_EQ(get32(kSlot + 52), fx(210));
        EXPECT_EQ(get32(kSlot + 56), fx(46));
    }
}

// A negative step result ends the flash. A missing parent is noticed before the step, so kStep is
// absent there, while the set-up's script start and sound have already happened.
TEST_F(MuzzleFlashTest, a_script_end_or_a_lost_parent_frees_it_undrawn) {
    struct Case {
        const char* name;
        u32 phase;
        bool parent_gone;
        std::vector<u32> calls;
    } const cases[] = {
        {"end in the set-up frame", 0, false, {kStart, kSound, kStep}},
        {"end while running", 1, false, {kStep}},
        {"parent gone", 1, true, {}},
        {"parent gone at set-up", 0, true, {kStart, kSound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        results().clear();
        put_bytes(kSlot, {0x89, 0, u8(c.phase)});
        put_bytes(kParentSlot, {u8(c.parent_gone ? 0 : 0x88)});
        put_bytes(kSlot + 19, {0x85}); // a cue that must not release
        queue(kStep, {0xFFFFFF85});
        run(p_stg_a::f_060E3AA0, true);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get16(kParentSlot + 112), 0x8004u) << "shot flag left up";
        // The first word of the frame holds the parent pointer, or 0 when the link is broken.
        EXPECT_EQ(get32(kFrame), c.parent_gone ? 0u : kParentSlot);
    }
}

// The flag is lowered and the cue cleared even when the release returns 0; otherwise a failed
// spawn would leave the parent's shot flag up.
TEST_F(MuzzleFlashTest, cue_releases_the_bullet_and_lowers_the_parent_flag) {
    for (u32 spawned : {kChildSlot, 0u}) {
        SCOPED_TRACE(spawned);
        log().clear();
        results().clear();
        put_bytes(kSlot, {0x89, 0, 1});
        put16(kSlot + 94, 0x8000);
        put16(kSlot + 112, u16(-3));
        direction(128, 0x0100, -0x0200);
        put_bytes(kSlot + 19, {1});
        put16(kParentSlot + 112, 0x8004);
        queue(kStep, {1});
        queue(kRelease, {spawned});
        run(p_stg_a::f_060E3AA0, true);
        EXPECT_EQ(order(), (std::vector<u32>{kStep, kRelease, kDraw}));
        EXPECT_EQ(calls_to(kRelease).at(0),
                  (Call{kRelease, kSlot + 16, kFrame + 4, 0xFFFF8000, 256, 0xFFFF8040}));
        // The words are read from the frame after the handler has returned, which works because
        // nothing has run on that stack since.
        for (u32 i = 0; i < 24; i += 2)
            EXPECT_EQ(get16(kFrame + 4 + i), 0x3100 + i) << "list copy " << i;
        EXPECT_EQ(get8(kSlot + 19), 0u);
        EXPECT_EQ(get16(kParentSlot + 112), 0x0004u);
        // One step ahead of the anchor (210, 46): x += 0x100 * -3, y -= -0x200 * -3.
        EXPECT_EQ(get32(kSlot + 52), fx(210) - 0x300);
        EXPECT_EQ(get32(kSlot + 56), fx(46) - 0x600);
    }
}

// The position is rebuilt from the anchor in each frame, so three frames give the same place: 2 *
// 0x4000 is 0x8000, half a unit. Adding to the old position would drift.
TEST_F(MuzzleFlashTest, the_step_ahead_does_not_accumulate) {
    put_bytes(kSlot, {0x89, 0, 1});
    put16(kSlot + 94, 0x3F80); // rounds to direction 64
    put16(kSlot + 112, 2);
    direction(64, 0x4000, 0);
    for (int frame = 0; frame < 3; frame++) {
        run(p_stg_a::f_060E3AA0, true);
        EXPECT_EQ(get32(kSlot + 52), fx(210) + 0x8000);
        EXPECT_EQ(get32(kSlot + 56), fx(46));
    }
    EXPECT_TRUE(calls_to(kRelease).empty());
}

// Phase 2 has no step, placement or draw, yet the slot stays in use. The copy is there because it
// is made before the phase is looked at.
TEST_F(MuzzleFlashTest, later_phases_only_copy_the_list) {
    put_bytes(kSlot, {0x89, 0, 2});
    run(p_stg_a::f_060E3AA0, true);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kSlot), 0x89u);
    EXPECT_EQ(get16(kFrame + 4), 0x3100u);
    EXPECT_EQ(get32(kSlot + 52), 0u);
}

} // namespace
} // namespace stg_a_test
