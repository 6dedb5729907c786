// The homing missile and its lock target, and the lock-attack controller.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kMissile = 0x0607C000;
constexpr u32 kTarget = slot_at(210);
constexpr u32 kFlat = 0x0600ECAA, kPerspective = 0x0600DBAE, kLockTarget = 0x060172AE;

// Sets up a missile already flying, kind 10 at depth 50.0, and a kind 0x21 target at 49.0. The
// helpers that feed the speed and depth sums compute real results; most others return what a test
// sets.
class HomingMissile : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<kFlat>();
        fake<kPerspective>();
        fake<cal::kAnimStart>(anim_start_behaviour);
        fake<cal::kAnimStep>();
        fake<cal::kMove>();
        fake<cal::kRegisterHit>();
        fake<cal::kPlayArea>();
        fake<cal::kVelocityFromDirection>();
        fake<cal::kLockScan>();
        fake<cal::kFollowLink>();
        fake<cal::kDirectionOf>();
        fake<cal::kTurnToward>();
        fake<cal::kAbsolute>([](SH2Context& c) { c.r[0] = i32(c.r[4]) < 0 ? 0 - c.r[4] : c.r[4]; });
        // Pulls a signed value toward zero by r5 without crossing it: 5 by 2 gives 3, -5 gives -3,
        // and 1 gives 0.
        fake<cal::kTowardZero>([](SH2Context& c) {
            const i32 v = i32(c.r[4]), d = i32(c.r[5]);
            c.r[0] = u32((v > d) ? v - d : (v < -d) ? v + d : 0);
        });
        fake<cal::kSignedRemainder>(signed_remainder_behaviour);
        put8(kMissile, 10);
        put32(kMissile + sl::kZ, fx(50.0));
        put8(kTarget, 0x21);
        put32(kTarget + sl::kZ, fx(49.0));
    }
    void state(u32 s) { put8(kMissile + object::kPhase, s); }
    void frame() { call_on(f_060172F4, kMissile); }
};

TEST_F(HomingMissile, set_up_takes_its_entry_and_one_random_number) {
    put8(kMissile, 1);
    state(0);
    put16(kMissile + sl::kWord112, 2);
    // Entry 2, chosen by kWord112; an entry is 13 words, so it starts 2 * 26 = 52 bytes into the
    // table.
    const u32 e = 0x06063B02 + 52;
    // Offsets and velocities are stored with 8 fraction bits and widened by 8 more: 0x0100 becomes
    // 1.0 and is added to x, 0x0030 becomes a velocity of 0x3000. The starting speed 30 is also
    // kept as the lower bound in kWord116, and 0x0109 leaves damage 9.
    put_words(e, {0x0100, u16(-0x0200), 0x0030, u16(-0x0040), 0x4000, 5, 0x0109, 0x300, 20, 90, 30, 4, 6});
    put32(kMissile + sl::kX, fx(10.0));
    put32(kMissile + sl::kY, fx(20.0));
    put32(kMissile + sl::kLockTarget, 0x1234);
    // One draw serves two fields. Its low three bits add 7 to the timer of 5, and the part 0x2F,
    // which is 47, gives 208 + 47 = 255. A remainder of the whole number, 303 % 48, would be 15
    // instead.
    fake_result<cal::kRandom>(0x0000012F);
    frame();
    EXPECT_EQ(get8(kMissile), 10u);
    EXPECT_EQ(get8(kMissile + object::kPhase), 1u);
    EXPECT_EQ(get32(kMissile + sl::kX), fx(11.0));
    EXPECT_EQ(get32(kMissile + sl::kY), fx(18.0));
    EXPECT_EQ(get32(kMissile + sl::kZ), fx(46.0));
    EXPECT_EQ(get32(kMissile + sl::kVelocityX), 0x3000u);
    EXPECT_EQ(get32(kMissile + sl::kVelocityY), u32(-0x4000));
    EXPECT_EQ(get16(kMissile + sl::kDirection), 0x4000u);
    EXPECT_EQ(get16(kMissile + sl::kWord124), 5u + 7);
    EXPECT_EQ(get8(kMissile + sl::kDamage), 9u);
    EXPECT_EQ(get16(kMissile + sl::kWord128), 0x300u);
    EXPECT_EQ(get16(kMissile + sl::kWord122), 20u);
    EXPECT_EQ(get16(kMissile + sl::kWord114), 90u);
    EXPECT_EQ(get16(kMissile + sl::kSpeed), 30u);
    EXPECT_EQ(get16(kMissile + sl::kWord116), 30u);
    EXPECT_EQ(get16(kMissile + sl::kWord118), 4u);
    EXPECT_EQ(get16(kMissile + sl::kWord120), 6u);
    EXPECT_EQ(get32(kMissile + sl::kLockTarget), 0u);
    EXPECT_EQ(get16(kMissile + sl::kWord126), 208u + 0x2F % 48);
    EXPECT_EQ(get8(kMissile + sl::kHitMask), 0x3Eu);
    EXPECT_EQ(get16(kMissile + sl::kColour), 0x10u);
    // The set-up frame ends without moving or drawing, so flight begins with the next frame.
    EXPECT_TRUE(calls_to(kFlat).empty());
    EXPECT_TRUE(calls_to(cal::kMove).empty());
    EXPECT_EQ(calls_to(cal::kRandom).size(), 1u);
}

TEST_F(HomingMissile, lock_target_is_kept_while_its_kind_and_depth_hold) {
    struct Case {
        u32 target;
        u8 kind, link_kind;
        u32 z;
        u32 r0, kept;
        bool scanned;
    };
    // The result in r0 and the stored target are checked apart. A lock is dropped when the kinds
    // differ or the depth gap reaches 16.0: from 50.0, a target at 34.0 is lost and one at 65.5
    // holds. A dropped lock gives 0 without a scan in that call. With no lock the scan's find is
    // returned, but the field stays 0.
    const Case cases[] = {
        {kTarget, 0x21, 0x21, fx(40.0), kTarget, kTarget, false},
        {kTarget, 0x21, 0x22, fx(40.0), 0, 0, false},
        {kTarget, 0x21, 0x21, fx(34.0), 0, 0, false}, // exactly 16.0: dropped
        {kTarget, 0x21, 0x21, fx(65.5), kTarget, kTarget, false},
        {0, 0, 0, 0, 0x0607E000, 0, true},
    };
    fake_result<cal::kLockScan>(0x0607E000);
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kMissile + sl::kLockTarget, c.target);
        put8(kTarget, c.kind);
        put8(kMissile + sl::kLinkKind, c.link_kind);
        put32(kTarget + sl::kZ, c.z);
        put16(kMissile + sl::kWord126, 222);
        call_on(f_060172AE, kMissile);
        EXPECT_EQ(ctx.r[0], c.r0) << c.z;
        EXPECT_EQ(get32(kMissile + sl::kLockTarget), c.kept);
        EXPECT_EQ(calls_to(cal::kLockScan).size(), c.scanned ? 1u : 0u);
        if (c.scanned) {
            EXPECT_EQ(calls_to(cal::kLockScan)[0].r5(), 222u);
        }
    }
}

TEST_F(HomingMissile, launch_timer_gives_n_plus_2_launch_frames) {
    for (const u16 timer : {u16(0), u16(3), u16(-1)}) {
        state(1);
        put16(kMissile + sl::kWord124, timer);
        u32 frames = 0;
        while (get8(kMissile + object::kPhase) == 1) {
            frame();
            frames++;
        }
        // The counts fit a signed timer that is tested before it is lowered: 0 passes once and
        // leaves on -1, two frames, and 3 takes five. A timer of -1 leaves on its first frame.
        EXPECT_EQ(frames, i16(timer) < 0 ? 1u : u32(timer) + 2);
    }
}

TEST_F(HomingMissile, homing_slows_while_turning_and_climbs_toward_the_target_once_aimed) {
    put32(kMissile + sl::kLockTarget, kTarget);
    put8(kMissile + sl::kLinkKind, 0x21);
    put16(kMissile + sl::kWord114, 50); // top
    put16(kMissile + sl::kWord116, 10); // bottom
    put16(kMissile + sl::kWord118, 4);  // acceleration
    put16(kMissile + sl::kWord120, 6);  // deceleration
    put16(kMissile + sl::kWord122, 100);
    struct Case {
        u32 turn;
        u32 speed, speed_after;
        u32 z, vz, vz_after;
    };
    // A nonzero turn result means still turning: speed falls by 6, not below 10, and the depth
    // velocity stays. At zero the speed rises by 4, not above 50, and depth is corrected: one unit
    // off gives half a unit, with the sign of missile minus target. At 0.4 off the velocity
    // shrinks by 0x4000 instead: 0x4CCC becomes 0x0CCC, and 0x3333 stops at 0.
    const Case cases[] = {
        {u32(-1), 20, 14, fx(50.0), 0x1234, 0x1234},
        {u32(-1), 12, 10, fx(50.0), 0x1234, 0x1234},
        {0, 20, 24, fx(50.0), 0, 0x8000}, // 1.0 above: +0.5
        {0, 48, 50, fx(48.0), 0, u32(-0x8000)},
        {0, 20, 24, fx(49.0) - 0x6666, 0x4CCC, 0x0CCC},
        {0, 20, 24, fx(49.0) - 0x6666, 0x3333, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        state(2);
        fake_result<cal::kTurnToward>(c.turn);
        put16(kMissile + sl::kSpeed, c.speed);
        put32(kMissile + sl::kZ, c.z);
        put32(kMissile + sl::kVelocityZ, c.vz);
        frame();
        EXPECT_EQ(get16(kMissile + sl::kSpeed), c.speed_after) << c.turn << " " << c.speed;
        EXPECT_EQ(get32(kMissile + sl::kVelocityZ), c.vz_after);
        EXPECT_EQ(calls_to(cal::kVelocityFromDirection).size(), 1u);
        EXPECT_EQ(calls_to(cal::kTurnToward)[0].r4(), kMissile + sl::kDirection);
        EXPECT_EQ(order().back(), kFlat);
    }
}

TEST_F(HomingMissile, a_hit_sticks_or_stays_and_the_impact_plays_out) {
    struct Case {
        u8 link_kind;
        u32 state_after;
    };
    // The struck object has kind 0x21. When the missile's link kind agrees it sticks, in state 4;
    // with 0 it goes straight to state 5.
    for (const Case& c : {Case{0x21, 4}, Case{0, 5}}) {
        g_calls.clear();
        state(3);
        put8(kMissile, 10);
        put8(kMissile + sl::kStruck, 0x21);
        put8(kMissile + sl::kLinkKind, c.link_kind);
        put16(kMissile + sl::kDrawFlags, 0x0080);
        frame();
        EXPECT_EQ(get8(kMissile + object::kPhase), c.state_after);
        EXPECT_EQ(get16(kMissile + sl::kColour), 0x06B0u);
        EXPECT_EQ(get16(kMissile + sl::kDrawFlags), 0x1080u);
        EXPECT_EQ(get32(kMissile + sl::kPatternData), 0x0606F6D0u);
        // That frame still moves, registers and draws flat.
        EXPECT_EQ(order(), (std::vector<u32>{cal::kVelocityFromDirection, cal::kAnimStart, cal::kMove,
                                             cal::kAnimStep, cal::kRegisterHit, cal::kPlayArea, kFlat}));
    }
    // Stuck, with the struck object gone: state 5, then the animation in place.
    g_calls.clear();
    state(4);
    // A follow result of -1 means the object is gone. The same frame still animates and draws in
    // perspective, with no move and no hit registered.
    fake_result<cal::kFollowLink>(u32(-1));
    frame();
    EXPECT_EQ(get8(kMissile + object::kPhase), 5u);
    EXPECT_EQ(order(), (std::vector<u32>{cal::kFollowLink, cal::kAnimStep, cal::kPlayArea, kPerspective}));
    g_calls.clear();
    // The end of the impact script frees the slot at once, before the play area check and the
    // draw.
    fake_result<cal::kAnimStep>(0x80000000);
    frame();
    EXPECT_EQ(get8(kMissile), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{cal::kAnimStep}));
}

TEST_F(HomingMissile, a_state_above_5_runs_only_the_flight_tail) {
    state(9);
    frame();
    EXPECT_EQ(order(),
              (std::vector<u32>{cal::kMove, cal::kAnimStep, cal::kRegisterHit, cal::kPlayArea, kFlat}));
    EXPECT_EQ(calls_to(cal::kRegisterHit)[0].r5(), 0x0606277Cu);
    EXPECT_EQ(calls_to(kFlat)[0].r4(), kMissile + 16);
}

// Fills entry 1 of five parallel tables, since kWord116 is 1: word tables at + 2, long tables at +
// 4. The kind counter gives a real count, so the objects placed in the slots decide whether the
// controller goes on.
class LockController : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kAnimStart>(anim_start_behaviour);
        fake<cal::kAnimStep>();
        fake<cal::kGraphicsLoad>();
        fake<cal::kGraphicsCopy>();
        fake<cal::kCountKind>(count_kind_behaviour);
        // The first slot of this controller's range; with 24 slots the last is 323.
        put16(0x06062062 + 2, 300);
        put16(0x0606206A + 2, 0x0020);
        put32(0x0606F5E0 + 4, 0x06071234);
        put32(0x0606F5E8 + 4, 0x06075678);
        put16(0x060627A0 + 2, 44);
        put16(kController + ps::slot::kWord116, 1);
        put8(kController, 1);
    }
    static constexpr u32 kController = slot_at(8);
};

TEST_F(LockController, runs_while_a_kind_16_object_is_left_in_its_range) {
    call_on(f_06017738, kController);
    EXPECT_EQ(get8(kController), 7u);
    EXPECT_EQ(get8(kController + object::kPhase), 1u);
    EXPECT_EQ(get32(kController + sl::kPatternData), 0x06071234u);
    EXPECT_EQ(calls_to(cal::kAnimStart)[0].r5(), 0x06075678u);
    EXPECT_EQ(calls_to(cal::kGraphicsLoad)[0].r5(), 2u);
    EXPECT_EQ(calls_to(cal::kGraphicsLoad)[0].r6(), 44u);

    put8(slot_at(323), 16);
    put8(slot_at(324), 16); // outside the 24 slots
    g_calls.clear();
    call_on(f_06017738, kController);
    EXPECT_EQ(order(), (std::vector<u32>{cal::kCountKind, cal::kAnimStep, cal::kGraphicsCopy}));
    EXPECT_EQ(calls_to(cal::kGraphicsCopy)[0].r4(), kController);

    // Slot 324 still holds a kind 16 object, which must not keep the controller alive.
    put8(slot_at(323), 1);
    // The table's mask 0x0020 is taken out of the ship word and the other bits stay, so 0x1234
    // becomes 0x1214.
    put16(ps::player::kShipWord, 0x1234 | 0x0020);
    g_calls.clear();
    call_on(f_06017738, kController);
    EXPECT_EQ(get16(ps::player::kShipWord), 0x1214u);
    EXPECT_EQ(get8(kController), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{cal::kCountKind}));
}

} // namespace
} // namespace stv_test
