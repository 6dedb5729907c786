// The launcher part: its set-up, the one launch at the marked script entry,
// the parent's flag and the ends of its life.
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace {
using namespace enemies_test;
using namespace helper_slot;
using namespace enemy_slot;

constexpr u32 kLauncher = slot_at(270);
// With its range free, the launch takes slot 256; the full-range test has to fill 256 to 319 to
// make it fail.
constexpr u32 kProjectile = slot_at(256);

class LauncherTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        put_vec(kCameraPosition, 0, 0, 0x1000000);
        put16(kStageColour, 0x2345);
        // An entry whose second value is n lasts n + 1 frames: {1, 1, 0} covers steps 1 and 2, the
        // marked {2, 0, 1} step 3, {3, 0, 0} step 4, and the 0x80 entry ends the script in step 5.
        // The other script is marked on its first entry.
        put_script(kLauncherScript, {{1, 1, 0}, {2, 0, 1}, {3, 0, 0}, {4, 0, 0x80}});
        put_script(kLauncherOtherScript, {{7, 0, 1}, {8, 3, 0}});
    }
    void spawned(u32 word_b) {
        put_bytes(kLauncher, {1, 0, 0, 0});
        put_vec(kLauncher + kX, 0x1000, 0x2000, 0x3000);
        put16(kLauncher + kHeading, 0x4321);
        put16(kLauncher + kWordB, word_b);
        // All bits start set, so a cleared bit 15 shows as 0x7FFF and damage to any other bit
        // would show as well.
        put16(kParentSlot + kWordA, 0xFFFF);
    }
    void step() {
        ctx.r[4] = kLauncher;
        mark_saved();
        run(f_0602B67E);
        expect_saved();
    }
};

TEST_F(LauncherTest, sets_up_and_launches_one_projectile_at_the_marked_entry) {
    spawned(0);
    step();
    EXPECT_EQ(get8(kLauncher), 0x92u);
    EXPECT_EQ(get8(kLauncher + kHalfSize), 8u);
    EXPECT_EQ(get16(kLauncher + kDrawFlags), 0x80u);
    EXPECT_EQ(get16(kLauncher + kColour), 0x2345u);
    EXPECT_EQ(get16(kLauncher + kSavedColour), 0x2345u);
    EXPECT_EQ(get16(kLauncher + kScale), 0x180u);
    EXPECT_EQ(get32(kLauncher + kPatternTable), kCommonPatternTable);
    EXPECT_EQ(get8(kLauncher + slot::kPhase), 1u);
    EXPECT_EQ(queued(), 1u);
    step(); // the first entry's second frame
    EXPECT_EQ(get8(kProjectile), 0u);
    step(); // the marked entry
    EXPECT_EQ(get8(kLauncher + slot::kPhase), 2u);
    EXPECT_EQ(get8(kProjectile), 1u);
    EXPECT_EQ(get32(kProjectile + slot::kHandler), kLaunchedHandler);
    EXPECT_EQ(get32(kProjectile + kZ), 0x3000u);
    EXPECT_EQ(get16(kProjectile + kHeading), 0x4321u);
    EXPECT_EQ(get16(kProjectile + kWordB), 0u);
    EXPECT_EQ(get16(kParentSlot + kWordA), 0x7FFFu);
    // One queue entry per step: the new projectile adds none in the frame that launches it.
    EXPECT_EQ(queued(), 3u);
    step(); // phase 2: drawn on
    EXPECT_EQ(queued(), 4u);
    EXPECT_EQ(get8(kLauncher), 0x92u);
    step(); // the script's end frees it
    EXPECT_EQ(get8(kLauncher), 0u);
    EXPECT_EQ(queued(), 4u);
    // A second launch would have taken the next slot, so 257 staying empty proves there was just
    // one.
    EXPECT_EQ(get8(slot_at(257)), 0u);
}

TEST_F(LauncherTest, a_marked_first_entry_launches_in_the_set_up_frame) {
    spawned(0xFF80);
    put16(kParentSlot + kWordA, 0x1234);
    step();
    // The script pointer stands 4 bytes on, past the first entry, which is already loaded and
    // acted on.
    EXPECT_EQ(get32(kLauncher + 104), kLauncherOtherScript + 4);
    EXPECT_EQ(get8(kLauncher + slot::kPhase), 2u);
    EXPECT_EQ(get16(kProjectile + kWordB), 0xFF80u);
    // Bit 15 of 0x1234 is clear beforehand, so clearing it leaves the word as it was.
    EXPECT_EQ(get16(kParentSlot + kWordA), 0x1234u);
    EXPECT_EQ(queued(), 1u);
}

TEST_F(LauncherTest, a_full_projectile_range_frees_the_launcher_after_clearing_the_flag) {
    for (u32 k = 256; k < 320; k++)
        put_bytes(slot_at(k), {0x81});
    // A word B of 1 leads to the other script, so the failing launch falls in the set-up frame.
    // The parent's word still loses bit 15, and the launcher goes without being drawn.
    spawned(1);
    step();
    EXPECT_EQ(get8(kLauncher), 0u);
    EXPECT_EQ(get16(kParentSlot + kWordA), 0x7FFFu);
    EXPECT_EQ(queued(), 0u);
}

// Phases 1 and 2 both end when the parent is gone, but only phase 2 ends on a script loop. The 1
// in the loop entry launches nothing, as the empty projectile slot confirms in each case.
TEST_F(LauncherTest, loses_its_parent_or_its_script_by_phase) {
    struct Case {
        const char* name;
        u32 phase, parent;
        std::vector<std::array<u32, 3>> script;
        bool lives;
    } const cases[] = {
        {"phase 1, parent gone", 1, 0, {{1, 5, 0}}, false},
        {"phase 1, a loop does not end it", 1, kParentSlot, {{0xFFFF, 0, 1}, {5, 3, 0}}, true},
        {"phase 2, a loop ends it", 2, kParentSlot, {{0xFFFF, 0, 1}, {5, 3, 0}}, false},
        {"phase 2, entry running", 2, kParentSlot, {{5, 3, 0}}, true},
        {"phase 2, parent gone", 2, 0, {{5, 3, 0}}, false},
        {"phase 9 only draws", 9, 0, {{0xFFFF, 0, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp does not run between cases, so the queue count is zeroed here and the slot rebuilt
        // in mid-life; otherwise queued() would add up over the cases.
        put16(0x060B59BE, 0);
        put_bytes(kLauncher, {0x92, 0, u8(c.phase), 0});
        put16(kLauncher + 20, 1);
        put_script(kLauncherScript, c.script);
        put32(kLauncher + 104, kLauncherScript);
        put_bytes(kLauncher + 18, {0, 0});
        enemy_stand_ins::parent_answer() = c.parent;
        step();
        EXPECT_EQ(get8(kLauncher) != 0, c.lives);
        EXPECT_EQ(queued(), c.lives ? 1u : 0u);
        EXPECT_EQ(get8(kProjectile), 0u);
    }
}

} // namespace
