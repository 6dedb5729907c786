// The enemy flown out of the camera: its start, its scripted pitch, the
// removal behind depth 0 and the firing while the flags byte is 0x40.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

constexpr u32 kEnemy = slot_at(214);
constexpr u32 kScript = 0x0606F9B8;
constexpr u32 kNearHandler = 0x06041110;

// Phase 0 places the enemy and starts its script, phase 1 flies and fires, and phase 2 frees the
// slot. install() can enter any of them directly, with a script of the test's own.
class CameraEnemyTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        put32(kPlayYMin, 0xFF900000);
        put32(kNearFragment + 24, kNearHandler);
        put32(kGameProgress, 0x35);
        // The nearest player, at 200, is beyond this distance of 100, and firing is allowed in
        // that state.
        put32(kFiringDistances + 12, 100);
        answers()[b_callee::kNearestPlayer] = 200;
        reference(0xFF000000, 0);
    }
    void install(u32 phase, u32 z, u32 flags = 0) {
        // The slot is wiped so that nothing carries over from the case before, such as a countdown
        // or a pattern.
        std::memset(g_wram_h + (kEnemy & 0xFFFFF), 0, kObjectSlotSize);
        put_bytes(kEnemy, {0x90, 0, u8(phase), 0});
        put_vec(kEnemy + kX, 0x00050000, 0x00100000, z);
        put_script(0x06031000, {{9, 50, u8(flags)}});
        put32(kEnemy + 104, 0x06031000);
        put16(kDisplayListCount, 0);
        clear_slots(256, 128);
        log().clear();
    }
};

TEST_F(CameraEnemyTest, starts_one_unit_before_the_camera_at_a_random_whole_offset) {
    put32(kRandomSeed, 0x99);
    install(0, 0);
    step(f_0602E6E0, kEnemy);
    const u32 r = next_random(0x99);
    // The mask keeps whole units from 0 to 31 and 0xFFF00000 subtracts 16, so the offset runs from
    // -16 to 15.
    EXPECT_EQ(get32(kEnemy + kX), 0x00050000 + (r & 0x001F0000) + 0xFFF00000);
    EXPECT_EQ(get32(kEnemy + kY), 0x00100000u + 0xFF900000);
    EXPECT_EQ(get32(kEnemy + kZ), kCameraDepth - 0x10000);
    EXPECT_EQ(get32(kEnemy + 104), kScript);
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 1u);
}

TEST_F(CameraEnemyTest, flies_at_half_a_turn_pitched_by_the_flags_byte) {
    for (u32 flags : {0x00u, 0x13u, 0x40u, 0xC0u}) {
        SCOPED_TRACE(flags);
        install(1, 0x00100000, flags);
        step(f_0602E6E0, kEnemy);
        EXPECT_EQ(get16(kEnemy + kHeading), 0x8000u);
        // The shift drops the top bit of the flags: 0x13 gives 0x2600, while 0x40 and 0xC0 both
        // give 0x8000. Firing compares the whole byte, so 0xC0 shares the pitch but does not
        // shoot.
        EXPECT_EQ(get16(kEnemy + 92), (flags << 9) & 0xFFFF);
        EXPECT_EQ(get16(kEnemy + 88), 0x300u);
        EXPECT_EQ(shots(), flags == 0x40 ? 1u : 0u);
        if (flags == 0x40) {
            EXPECT_EQ(get32(kTopShot + 4), kShotHandler);
            EXPECT_EQ(get32(kTopShot + 8), kEnemy);
        }
        EXPECT_EQ(queued(), 1u);
    }
}

// Both removal tests wait until Z is negative. Depths compare as signed values, so 0x80000000 is
// below any Z and leaves the view test to decide alone. Equality with the reference depth keeps
// the enemy and spawns the fragment.
TEST_F(CameraEnemyTest, behind_depth_0_it_goes_out_of_view_or_behind_the_reference_depth) {
    struct Case {
        const char* name;
        u32 z, depth, out;
        bool removed;
        bool fragment;
    } const cases[] = {
        {"at depth 0 nothing is tested", 0, 0x00100000, 0xFFFFFFFF, false, false},
        {"out of view", 0xFFF00000, 0x80000000, 0xFFFFFFFF, true, false},
        {"behind the reference depth", 0xFFF00000, 0xFFF00001, 0, true, false},
        {"at the reference depth", 0xFFF00000, 0xFFF00000, 0, false, true},
        {"16 above it", 0xFFF00000, 0xFFE00000, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(1, c.z);
        reference(c.depth, 0);
        if (c.out) off_screen(kEnemy);
        second_view_on();
        step(f_0602E6E0, kEnemy);
        // Removal just moves to phase 2 and skips the drawing; the slot is freed by the following
        // call, as the last steps show.
        EXPECT_EQ(get8(kEnemy + slot::kPhase), c.removed ? 2u : 1u);
        EXPECT_EQ(second_views(), c.removed ? 0u : 1u);
        EXPECT_EQ(get32(slot_at(320) + 4), c.fragment ? kNearHandler : 0u);
    }
    second_view_off();
    step(f_0602E6E0, kEnemy);
    EXPECT_EQ(get8(kEnemy), 0x90u);
    install(2, 0);
    step(f_0602E6E0, kEnemy);
    EXPECT_EQ(get8(kEnemy), 0u);
}

// The limit is exclusive: at exactly 28.0 the script runs and puts in its pattern 9, and one step
// of the fraction higher 64 stays.
TEST_F(CameraEnemyTest, pattern_64_holds_the_script_only_above_28) {
    for (u32 z : {0x001C0000u, 0x001C0001u}) {
        SCOPED_TRACE(z);
        install(1, z);
        put16(kEnemy + 20, 64);
        step(f_0602E6E0, kEnemy);
        EXPECT_EQ(get16(kEnemy + 20), z > 0x001C0000 ? 64u : 9u);
    }
}

TEST_F(CameraEnemyTest, the_countdown_runs_only_on_firing_frames) {
    install(1, 0x00100000, 0);
    // The first byte is the running countdown and the second the value it is reloaded with.
    put_bytes(kEnemy + 0x96, {2, 4});
    step(f_0602E6E0, kEnemy);
    EXPECT_EQ(get8(kEnemy + 0x96), 2u);
    put_script(0x06031000, {{9, 50, 0x40}});
    put32(kEnemy + 104, 0x06031000);
    // The old entry still has most of its 50 frames to wait; clearing the wait lets the new script
    // take effect on the next step.
    put_bytes(kEnemy + 18, {0});
    step(f_0602E6E0, kEnemy);
    EXPECT_EQ(get8(kEnemy + 0x96), 1u);
    step(f_0602E6E0, kEnemy);
    EXPECT_EQ(shots(), 1u);
    // The countdown goes from 1 to 0, the shot is fired and the 4 is loaded in the same frame.
    EXPECT_EQ(get8(kEnemy + 0x96), 4u);
}

} // namespace
