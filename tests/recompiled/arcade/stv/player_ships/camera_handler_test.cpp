// The camera handler: its first frame, the target by mode and players, the
// zoom-in hold, the move by distance, the field limits and the area shown.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace cm = p_stv::ships::camera;

// Drives the camera handler one call per frame on its own slot, with the arithmetic helpers
// replaced by small host versions and the distance and step fixed by the fakes. A call picks a
// target from the mode, the players present or a followed object, moves the camera toward it
// unless a zoom-in is being held, limits it to the field and publishes the visible area.
// Positions, target and step are 16.16 fixed point. The handler keeps its state in the slot and in
// global memory, so tests with several cases set the camera, mode and players again for each one.
constexpr u32 kCam = 0x0607B9C0 + 192 * 2;
constexpr u32 kFollowed = 0x0607B9C0 + 192 * 220;

void absolute_behaviour(SH2Context& c) {
    // Negating as unsigned keeps the lowest value, 0x80000000, free of signed overflow; it comes
    // back unchanged.
    c.r[0] = i32(c.r[4]) < 0 ? 0u - c.r[4] : c.r[4];
}

class CameraHandler : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake_doubles();
        fake<cal::kAbsolute>(absolute_behaviour);
        fake<cal::kByteCopy>([](SH2Context& c) {
            // This helper takes its arguments in r0 to r2 (count, destination, source) instead of
            // the usual r4 onward, and the signed divide below likewise uses r0 and r1.
            for (u32 k = 0; k < c.r[0]; k++)
                put8(c.r[1] + k, get8(c.r[2] + k));
        });
        fake<cal::kLimit>([](SH2Context& c) {
            const i32 v = i16(c.r[4]), l = i16(c.r[5]);
            c.r[0] = u32(v > l ? l : v < -l ? -l : v);
        });
        // The dividend is widened to 64 bits before the shift, since a 16.16 value moved up 16
        // more bits would lose its top half.
        fake<cal::kFixedDivide>([](SH2Context& c) { c.r[0] = u32((i64(i32(c.r[4])) << 16) / i32(c.r[5])); });
        fake<ps::callee::kSignedDivide>([](SH2Context& c) { c.r[0] = u32(i32(c.r[1]) / i32(c.r[0])); });
        // The arithmetic shift rounds downward, so -4.25 gives -5 and not -4.
        fake<ps::callee::kIntegerPart>([](SH2Context& c) { c.r[0] = u32(i32(c.r[4]) >> 16); });
        fake_result<ps::callee::kDistance>(fx(100.0));
        // A fixed step of (1, 2, -3) whatever the input, so a test can tell from the camera's
        // position whether a move was made.
        fake<cal::kTowardPoint>([](SH2Context& c) {
            put32(c.r[7], fx(1.0));
            put32(c.r[7] + 4, fx(2.0));
            put32(c.r[7] + 8, fx(-3.0));
        });
        // Speed rows: mode n uses row n & 1; table word = 0x100 * row + column.
        for (u32 m = 0; m < 5; m++)
            put32(cm::kSpeedRows + 4 * m, m & 1);
        // Each word spells out its own place, 0x100 times the row plus the column, so the speed
        // passed on shows which cell was read.
        for (u32 row = 0; row < 2; row++)
            for (u32 col = 0; col < 17; col++)
                put16(cm::kSpeedTable + 34 * row + 2 * col, 0x100 * row + col);
        // These two bytes are the state the first frame leaves behind, so the other tests start
        // directly in the regular per-frame work.
        put8(kCam, 13);
        put8(kCam + 2, 1);
    }
    void camera_at(double x, double y, double z) {
        put32(kCameraX, fx(x));
        put32(kCameraX + 4, fx(y));
        put32(kCameraX + 8, fx(z));
    }
    // The words are stored as x and y of the first player, then x and y of the second. A shorter
    // list leaves the remaining words as they were.
    void players(u8 p1, u8 p2, std::initializer_list<i16> words = {}) {
        put8(kPresence, p1);
        put8(kPresence + 1, p2);
        u32 a = cm::kPlayerWords;
        for (i16 w : words) {
            put16(a, u16(w));
            a += 2;
        }
    }
    u32 target(u32 axis) { return get32(cm::kTarget + 4 * axis); }
    void run_camera() { call_on(f_0601A9FC, kCam); }
};

TEST_F(CameraHandler, first_frame_sets_up_and_aims_in_the_same_call) {
    // State 1 with step 0 selects the first frame. Mode 3 and a followed slot are set beforehand
    // to prove that the setup replaces them with mode 1 and none.
    put8(kCam, 1);
    put8(kCam + 2, 0);
    put32(kCam + 8, kFollowed);
    put32(kCameraMode, 3);
    players(0, 0);
    camera_at(0, 0, 256.0);
    run_camera();
    EXPECT_EQ(get8(kCam), 13u);
    EXPECT_EQ(get8(kCam + 2), 1u);
    EXPECT_EQ(get32(kCameraMode), 1u);
    EXPECT_EQ(get32(kCam + 8), 0u);
    EXPECT_EQ(get16(kCam + 0x5E), 1u);
    EXPECT_EQ(get16(kCam + 0x70), 0u);
    EXPECT_EQ(target(0), 0u);
    EXPECT_EQ(target(2), fx(256.0));
    // Already at the target: no move, then the view is published.
    EXPECT_TRUE(calls_to(ps::callee::kDistance).empty());
    // Half the view is the depth times 0xB000 / 0x10000 = 0.6875 across and 0.4375 down, so depth
    // 256 gives 176.0 and 112.0.
    EXPECT_EQ(get32(cm::kHalfSize), 256u * 0xB000);
    EXPECT_EQ(get32(cm::kHalfSize + 4), 256u * 0x7000);
}

TEST_F(CameraHandler, single_player_leads_toward_its_side) {
    // The absent player's x is the same, so only the stored word tells whose was limited: 400 is
    // cut to 304 in the present player's place. The target is cut downward to whole units, hence
    // 175 on one side and -176 on the other.
    struct Case {
        u8 p1, p2;
        i16 x;
        i16 stored;
        u32 player;
        double tx;
    };
    const Case cases[] = {{0, 1, 400, 304, 1, 175.0}, {1, 0, -304, -304, 0, -176.0}, {1, 0, 0, 0, 0, 0.0}};
    for (const Case& c : cases) {
        put32(kCameraMode, 1);
        camera_at(0, 0, 256.0);
        players(c.p1, c.p2, {c.x, 5, c.x, 7});
        run_camera();
        EXPECT_EQ(get32(kCurrentPlayer), c.player);
        EXPECT_EQ(i16(get16(cm::kPlayerWords + 4 * c.player)), c.stored);
        EXPECT_EQ(target(0), fx(c.tx)) << c.x;
        EXPECT_EQ(target(1), 0u);
        EXPECT_EQ(target(2), fx(256.0));
    }
}

TEST_F(CameraHandler, two_players_widen_by_spread_and_height) {
    // D is the horizontal distance. In mode 1 the depth is 256 + (D - 128) * 2 / 3 in whole units:
    // 200 gives 304 and 320 gives 384, while 700 would give 637 and is held at 512. The midpoint
    // is halved toward zero, so -3 and 0 give -1 here, unlike the downward cut used elsewhere.
    struct Case {
        u32 mode;
        i16 x1, y1, x2, y2;
        double tx, tz;
    };
    const Case cases[] = {
        {1, 100, 0, -100, 0, 0.0, 304.0},    // D = 200
        {1, 320, 0, 0, 0, 160.0, 384.0},     // D = 320
        {1, 129, 0, 0, 0, 64.0, 256.0},      // fraction cleared
        {1, 0, 100, 0, -10, 0.0, 400.0},     // M = 100
        {2, 100, 0, -100, 0, 0.0, 384.0},    // the mode's own depth is nearer
        {1, 350, 10, -350, -20, 0.0, 512.0}, // 700 apart
        {1, 3, 0, -2, 0, 0.0, 256.0},        // midpoint 0.5 truncated to 0
        {1, -3, 0, 0, 0, -1.0, 256.0},
    };
    for (const Case& c : cases) {
        put32(kCameraMode, c.mode);
        camera_at(0, 0, 512.0);
        players(1, 1, {c.x1, c.y1, c.x2, c.y2});
        put16(kCam + 0x7A, 120); // past the hold
        run_camera();
        EXPECT_EQ(get16(kCam + 0x70), 2u);
        EXPECT_EQ(target(0), fx(c.tx)) << c.x1 << " " << c.x2;
        EXPECT_EQ(target(2), fx(c.tz)) << c.x1 << " " << c.y1;
    }
}

TEST_F(CameraHandler, followed_object_and_its_loss) {
    put32(kCam + 8, kFollowed);
    put32(kFollowed + 0x34, fx(10.5));
    put32(kFollowed + 0x38, fx(-4.25));
    put32(kFollowed + 0x3C, fx(20.0));
    // The depth is the object's z plus 256 in mode 3 and plus 384 in mode 4: 20 + 256 = 276 and 20
    // + 384 = 404. A kind of 0 means the object is gone: its position still sets the target in
    // this call, and the mode then falls to 2.
    struct Case {
        u32 mode;
        u8 kind;
        double tz;
        u32 after;
    };
    for (const Case& c : {Case{3, 7, 276.0, 3}, Case{4, 7, 404.0, 4}, Case{3, 0, 276.0, 2}}) {
        put32(kCameraMode, c.mode);
        put8(kFollowed, c.kind);
        players(0, 0);
        camera_at(10, -5, c.tz);
        run_camera();
        EXPECT_EQ(target(0), fx(10.0));
        EXPECT_EQ(target(1), fx(-5.0)); // cut downward to whole units
        EXPECT_EQ(target(2), fx(c.tz));
        EXPECT_EQ(get32(kCameraMode), c.after);
    }
    // Mode 7: the target keeps its value, cut to whole units.
    put32(kCameraMode, 7);
    put32(cm::kTarget, fx(3.75));
    put32(cm::kTarget + 4, fx(-1.5));
    put32(cm::kTarget + 8, fx(300.25));
    camera_at(3, -2, 300);
    run_camera();
    EXPECT_EQ(target(0), fx(3.0));
    EXPECT_EQ(target(1), fx(-2.0));
    EXPECT_EQ(target(2), fx(300.0));
}

TEST_F(CameraHandler, zoom_in_is_held_for_120_frames) {
    put32(kCameraMode, 1);
    players(1, 1, {0, 0, 0, 0});
    camera_at(0, 0, 400.0);
    // A marker value: during the hold the handler must not even publish the visible area.
    put32(kPlayXMin, 0x1234);
    for (int n = 0; n < 120; n++)
        run_camera();
    EXPECT_EQ(get16(kCam + 0x7A), 120u);
    EXPECT_EQ(get32(kCameraX + 8), fx(400.0));
    EXPECT_EQ(get32(kPlayXMin), 0x1234u);
    EXPECT_TRUE(calls_to(ps::callee::kDistance).empty());
    run_camera();
    // Two players at the centre want depth 256, nearer than 400. Call 121 is the first to move, by
    // the fake step of -3.
    EXPECT_EQ(get32(kCameraX + 8), fx(397.0));
    EXPECT_EQ(get16(kCam + 0x7A), 120u);
    // The step: column 16 of row 1 (mode 1), shifted into 16.16.
    ASSERT_EQ(calls_to(cal::kTowardPoint).size(), 1u);
    // The table word 0x110 is shifted up by 8, so it carries 8 fraction bits: the step is 0x11000,
    // or 1.0625 units.
    EXPECT_EQ(calls_to(cal::kTowardPoint)[0].r6(), (0x100u + 16) << 8);
    EXPECT_EQ(calls_to(ps::callee::kIntegerPart)[0].r4(), 0x00100000u);
    // Moving out re-arms the hold.
    camera_at(0, 0, 100.0);
    run_camera();
    EXPECT_EQ(get16(kCam + 0x7A), 0u);
}

TEST_F(CameraHandler, snap_limits_and_visible_area) {
    put32(kCameraMode, 0);
    players(0, 0);
    // Just under 1.0: so close, the camera is put on the target directly and the step helper is
    // not called. At depth 512 the half view is 352 by 224.
    fake_result<ps::callee::kDistance>(0xFFFF);
    camera_at(0.5, 0.5, 511.5);
    run_camera();
    EXPECT_EQ(get32(kCameraX), 0u);
    EXPECT_EQ(get32(kCameraX + 8), fx(512.0));
    EXPECT_TRUE(calls_to(cal::kTowardPoint).empty());

    // At depth 384 the camera x is held within 88.0 and y within 56.0.
    put32(kCameraMode, 7);
    // The half view at depth 384 is 264 by 168. Adding the limits 88 and 56 gives field edges of
    // 352 and 224, so the camera stops where the view touches the edge.
    put32(cm::kTarget, fx(100.0));
    put32(cm::kTarget + 4, fx(-60.0));
    put32(cm::kTarget + 8, fx(384.0));
    camera_at(100.0, -60.0, 384.0);
    run_camera();
    EXPECT_EQ(get32(kCameraX), fx(88.0));
    EXPECT_EQ(get32(kCameraX + 4), fx(-56.0));
    EXPECT_EQ(get32(cm::kHalfSize), 384u * 0xB000);
    // The four words are stored as low x, low y, high x, high y. Here x runs from 88 - 264 = -176
    // to 352, and y from -224 to 112.
    EXPECT_EQ(get32(kPlayXMin), fx(88.0) - 384u * 0xB000);
    EXPECT_EQ(get32(kPlayXMin + 8), fx(88.0) + 384u * 0xB000);
    EXPECT_EQ(get32(kPlayXMin + 4), fx(-56.0) - 384u * 0x7000);
    EXPECT_EQ(get32(kPlayXMin + 12), fx(-56.0) + 384u * 0x7000);
}

} // namespace
} // namespace stv_test
