// The camera object: its set-up, the target by camera_mode and the players,
// the zoom-in delay, the step toward the target, the field limits and the
// published visible area; and the link that makes it follow an object.
#include <cmath>

#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Runs the camera object's routine frame by frame and checks the target it picks, the step it
// takes, the limits it applies and the view area it publishes. Positions, targets and bounds are
// 16.16 fixed point, while ship positions are whole halfwords. frame() passes the camera slot to
// f_0601D4AC, whose arithmetic helpers are replaced by small working versions. The mode picks both
// the viewing distance and, through a row table, the step lengths; camera position and mode
// persist between frames, so tests reset what they rely on.
constexpr u32 kCamera = 0x0607DEF8 + 192 * 3;
constexpr u32 kFollowedSlot = 0x0607DEF8 + 192 * 220;
constexpr u32 kDot = 0x0605B304, kRoot = 0x0605A558;
constexpr u32 kUnit = 0x10000;

u32 fixed(i32 whole) {
    return u32(whole) << 16;
}

class CameraObject : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        // Works on signed halfwords and returns the limit with the sign of the input: 400 against
        // 304 gives 304, and -400 gives -304.
        stub<weapon_entry::kLimit>([](SH2Context& c) {
            const i32 w = i16(c.r[4]), limit = i16(c.r[5]);
            c.r[0] = std::abs(w) <= limit ? u32(w) : w > 0 ? c.r[5] : 0 - c.r[5];
        });
        stub<weapon_entry::kIntegerPart>([](SH2Context& c) { c.r[0] = exts16(c.r[4] >> 16); });
        // Sums the three 64-bit products before shifting, so no fraction is lost between
        // components.
        stub<kDot>([](SH2Context& c) {
            i64 sum = 0;
            for (u32 k = 0; k < 3; k++)
                sum += i64(i32(get32(c.r[4] + 4 * k))) * i64(i32(get32(c.r[5] + 4 * k)));
            c.r[0] = u32(u64(sum) >> 16);
        });
        // Takes the root of the real value, not of the raw bits: 4.0 (0x40000) gives 2.0
        // (0x20000).
        stub<kRoot>([](SH2Context& c) { c.r[0] = u32(std::sqrt(double(c.r[4]) / 65536.0) * 65536.0); });
        // Step lengths: row 0 1.0 a frame, row 1 2.0; mode 2 uses row 1.
        for (u32 n = 0; n < 17; n++) {
            // A row is 17 halfwords, 34 bytes, indexed by whole distance from 0 to 16, with 16
            // standing for anything farther. 0x100 is a step of 1.0.
            put16(kCameraStepLengths + 2 * n, 0x100);
            put16(kCameraStepLengths + 34 + 2 * n, 0x200);
        }
        put32(kCameraModeRows + 8, 1);
        // The third byte set to 1 marks the set-up as done, so frames go straight to the regular
        // work.
        put_bytes(kCamera, {13, 0, 1});
    }
    void camera_at(i32 x, i32 y, i32 z) {
        put32(kCameraPosition, fixed(x));
        put32(kCameraPosition + 4, fixed(y));
        put32(kCameraPosition + 8, fixed(z));
    }
    void ships(i16 x1, i16 y1, i16 x2, i16 y2) {
        put_words(kShipWholePositions, {u16(x1), u16(y1), u16(x2), u16(y2)});
    }
    void frame() {
        ctx.r[4] = kCamera;
        run(f_0601D4AC);
    }
    i32 target(u32 k) const { return i32(get32(kCameraTarget + 4 * k)); }
    i32 camera(u32 k) const { return i32(get32(kCameraPosition + 4 * k)); }
};

TEST_F(CameraObject, first_call_sets_up_and_runs_the_frame) {
    put_bytes(kCamera, {1, 0, 0});
    put32(kCameraMode, 0);
    put32(kCamera + 8, 0x1234);
    camera_at(0, 0, 256);
    frame();
    EXPECT_EQ(get8(kCamera), 13u);
    EXPECT_EQ(get8(kCamera + 2), 1u);
    EXPECT_EQ(get32(kCameraMode), 1u);
    EXPECT_EQ(get32(kCamera + 8), 0u);
    EXPECT_EQ(get16(kCamera + 0x5E), 1u);
    EXPECT_EQ(get16(kCamera + 0x70), 0u);
    EXPECT_EQ(target(2), i32(fixed(256)));
    // On the target: no move; the visible area of z 256.
    EXPECT_EQ(get32(kViewHalfSize), 256u * 0xB000);
    EXPECT_EQ(get32(kViewHalfSize + 4), 256u * 0x7000);
    EXPECT_EQ(i32(get32(kPlayBounds)), -i32(256 * 0xB000));
    EXPECT_EQ(get32(kPlayBounds + 8), 256u * 0xB000);
    EXPECT_EQ(i32(get32(kPlayBounds + 4)), -i32(256 * 0x7000));
    EXPECT_EQ(get32(kPlayBounds + 12), 256u * 0x7000);
}

TEST_F(CameraObject, target_by_mode_and_players) {
    struct Case {
        const char* name;
        u32 mode;
        u8 present0, present1;
        i16 x1, y1, x2, y2;
        i32 tx, tz;
    };
    // 37941 / 65536 is a little under 176 / 304, so the product falls just short of 176.0.
    // Dropping the fraction gives 175 on the positive side, but -176 on the negative side, because
    // the mask rounds downward.
    const i32 just_below_176 = 304 * 37941;
    // With two ships the target x is the midpoint: 150 and -50 give 50. Their separation sets z,
    // which does not go below the mode's own distance: 200 apart gives 304 in the near view, but
    // the middle view stays at 384. A ship 100 off the centre line also pushes the camera back,
    // here to 400.
    const Case cases[] = {
        {"far view", 0, 2, 2, 100, 0, -100, 0, 0, i32(fixed(512))},
        {"near view, nobody", 1, 0, 0, 0, 0, 0, 0, 0, i32(fixed(256))},
        {"middle view, nobody", 2, 0, 0, 0, 0, 0, 0, 0, i32(fixed(384))},
        {"one ship at 400 is held to 304", 1, 2, 0, 400, 0, 0, 0, just_below_176 & i32(0xFFFF0000),
         i32(fixed(256))},
        {"one ship at -400", 1, 0, 2, 0, 0, -400, 0, -i32(fixed(176)), i32(fixed(256))},
        {"two ships 600 apart", 1, 2, 2, 300, 0, -300, 0, 0, i32(fixed(512))},
        {"two ships 100 apart, near view", 1, 2, 2, 100, 10, 0, -10, i32(fixed(50)), i32(fixed(256))},
        {"two ships 100 apart, middle view", 2, 2, 2, 100, 10, 0, -10, i32(fixed(50)), i32(fixed(384))},
        {"two ships 200 apart, near view", 1, 2, 2, 150, 0, -50, 0, i32(fixed(50)), i32(fixed(304))},
        {"two ships 200 apart, middle view", 2, 2, 2, 150, 0, -50, 0, i32(fixed(50)), i32(fixed(384))},
        {"one ship 100 off the centre line", 1, 2, 2, 10, -100, 0, 0, i32(fixed(5)), i32(fixed(400))},
        {"the midpoint truncates toward zero", 1, 2, 2, -3, 0, 0, 0, -i32(fixed(1)), i32(fixed(256))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kCameraMode, c.mode);
        put_bytes(kPlayerPresent, {c.present0, c.present1});
        ships(c.x1, c.y1, c.x2, c.y2);
        camera_at(0, 0, 256);
        // Clears the last target, so a z left by the previous case can't pass for this one.
        put32(kCameraTarget + 8, 0);
        frame();
        EXPECT_EQ(target(0), c.tx);
        EXPECT_EQ(target(1), 0);
        EXPECT_EQ(target(2), c.tz);
    }
    // The one-ship case writes the held x back and follows that player.
    put32(kCameraMode, 1);
    put_bytes(kPlayerPresent, {0, 2});
    ships(0, 0, -400, 0);
    frame();
    EXPECT_EQ(i16(get16(kShipWholePositions + 4)), -304);
    EXPECT_EQ(get32(kCurrentPlayer), 1u);
}

TEST_F(CameraObject, zoom_in_waits_120_frames_in_two_player_play) {
    put32(kCameraMode, 1);
    put_bytes(kPlayerPresent, {2, 2});
    ships(10, 0, -10, 0);
    // The ships are 20 apart, which asks for z 256, so a camera at 300 wants to move in and the
    // delay applies.
    camera_at(0, 0, 300);
    // A marker that must survive the wait, since the bounds are not published while the camera is
    // held.
    put32(kPlayBounds, 0xDEAD);
    for (u32 f = 0; f < 120; f++)
        frame();
    EXPECT_EQ(get16(kCamera + 0x7A), 120u);
    EXPECT_EQ(camera(2), i32(fixed(300)));
    EXPECT_EQ(get32(kPlayBounds), 0xDEADu);
    frame();
    EXPECT_EQ(get16(kCamera + 0x7A), 120u);
    EXPECT_EQ(camera(2), i32(fixed(299)));
    // Backing off is not delayed and resets the counter.
    ships(300, 0, -300, 0);
    frame();
    EXPECT_EQ(get16(kCamera + 0x7A), 0u);
    EXPECT_EQ(camera(2), i32(fixed(300)));
}

TEST_F(CameraObject, steps_toward_the_target_by_the_modes_row) {
    struct Case {
        const char* name;
        u32 mode;
        u32 z;       // camera z, 16.16
        u32 step4;   // row 0's entry 4
        u32 z_after; // the target is 256.0 in mode 1, 384.0 in mode 2
    };
    const Case cases[] = {
        {"row 0, distance 16 or more", 1, fixed(300), 0x100, fixed(299)},
        {"row 1 in the middle view", 2, fixed(400), 0x100, fixed(398)},
        {"entry 4 at a distance of 4", 1, fixed(260), 0x180, fixed(260) - 0x18000},
        {"a step length of 0 does not move", 1, fixed(260), 0, fixed(260)},
        {"less than 1.0 away: exactly onto the target", 1, fixed(256) + 0x8000, 0x100, fixed(256)},
    };
    // With no ship present the target is x 0, y 0 and the mode's own distance, so z alone moves
    // and the distance is simply the gap in z.
    put_bytes(kPlayerPresent, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kCameraMode, c.mode);
        // Rewritten for each case, because the fourth one sets it to 0. An entry of 0x180 is 1.5,
        // or 0x18000 in 16.16.
        put16(kCameraStepLengths + 2 * 4, c.step4);
        camera_at(0, 0, 0);
        put32(kCameraPosition + 8, c.z);
        frame();
        EXPECT_EQ(get32(kCameraPosition + 8), c.z_after);
    }
}

TEST_F(CameraObject, follows_a_linked_object_until_its_slot_is_freed) {
    put32(kCameraMode, 3);
    put32(kCamera + 8, kFollowedSlot);
    put_bytes(kFollowedSlot, {40});
    put32(kFollowedSlot + 0x34, fixed(20));
    put32(kFollowedSlot + 0x38, fixed(-8));
    put32(kFollowedSlot + 0x3C, fixed(10));
    // The camera starts exactly on the target of mode 3, the object's z 10 plus 256, so this frame
    // does not move it.
    camera_at(20, -8, 266);
    frame();
    EXPECT_EQ(target(0), i32(fixed(20)));
    EXPECT_EQ(target(1), i32(fixed(-8)));
    EXPECT_EQ(target(2), i32(fixed(266)));
    EXPECT_EQ(get32(kCameraMode), 3u);
    // Freed: the target still comes from it this frame, and the mode drops to 2.
    put32(kCameraMode, 4);
    put_bytes(kFollowedSlot, {0});
    frame();
    EXPECT_EQ(target(2), i32(fixed(394)));
    EXPECT_EQ(get32(kCameraMode), 2u);
    EXPECT_EQ(camera(2), i32(fixed(266 + 2))); // the step of mode 2's row
}

TEST_F(CameraObject, field_limits_and_a_camera_beyond_the_field_depth) {
    put32(kCameraMode, 0);
    put32(kCameraPosition, fixed(400));
    put32(kCameraPosition + 4, fixed(-300));
    put32(kCameraPosition + 8, fixed(256));
    put32(kCameraTarget, fixed(400));
    // Held onto the target so that only the limits act.
    put32(kCameraModeRows, 0);
    // Entry 16 serves distances of 16 or more, so a zero there stops the pull toward the distant z
    // 512 target.
    put16(kCameraStepLengths + 2 * 16, 0);
    frame();
    // The limit is (512 - z) times 0.6875 across and 0.4375 down. At z 256 that is 176 and 112, so
    // 400 and -300 are both cut back.
    EXPECT_EQ(camera(0), i32(256 * 0xB000));
    EXPECT_EQ(camera(1), -i32(256 * 0x7000));
    // Deeper than 512: the limits turn negative; x below -xl becomes -xl, any other xl.
    for (const i32 x : {0, 200}) {
        SCOPED_TRACE(x);
        put32(kCameraPosition, fixed(x));
        put32(kCameraPosition + 4, 0);
        put32(kCameraPosition + 8, fixed(600));
        frame();
        // 512 - 600 = -88, so the limit is -60.5. An x of 0 is below +60.5 and becomes +60.5,
        // while 200 is not and becomes -60.5.
        const i32 xl = -88 * 0xB000;
        EXPECT_EQ(camera(0), i32(fixed(x)) < -xl ? -xl : xl);
    }
}

// Tests the routine that ties the camera to an object; it needs no camera frame and so none of the
// other fixture's arithmetic.
class CameraLink : public WeaponsTest {};

TEST_F(CameraLink, links_the_first_camera_in_slots_0_to_6) {
    struct Case {
        const char* name;
        u32 camera_slot;
        u32 argument;
        u32 stage;
        u32 result, mode;
    };
    const Case cases[] = {
        {"stage 2 follows farther", 5, kFollowedSlot, 2, 0, 4},
        {"any other stage", 0, kFollowedSlot, 7, 0, 3},
        {"no argument", 2, 0, 1, 0xFFFFFFFF, 9},
        {"a camera in slot 7 is not found", 7, kFollowedSlot, 1, 0xFFFFFFFF, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties slots 0 to 7, one more than the search covers, so a camera placed by an earlier
        // case is not found again.
        std::memset(g_wram_h + (0x0607DEF8 & 0xFFFFF), 0, 192 * 8);
        const u32 camera = 0x0607DEF8 + 192 * c.camera_slot;
        put_bytes(camera, {13});
        put_bytes(kFollowedSlot, {0x2C});
        // 9 is a marker: finding it afterwards proves that a failed link leaves the mode alone.
        put32(kCameraMode, 9);
        put32(kStagePhase, c.stage);
        ctx.r[4] = c.argument;
        run(f_0601D9A0);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get32(kCameraMode), c.mode);
        if (c.result == 0) {
            EXPECT_EQ(get32(camera + 8), c.argument);
            // The kind byte of the followed object is copied into the camera slot along with its
            // address.
            EXPECT_EQ(get8(camera + 0x99), 0x2Cu);
        } else {
            EXPECT_EQ(get32(camera + 8), 0u);
        }
    }
}

} // namespace
