/*
 * Runs the turret enemy's frame routine with a chosen state word and checks the movement that
 * state produces. The rows load position, velocity and parameters into the slot, run a frame
 * through the fixture and compare the slot with exact fixed-point results. Many rows sit one unit
 * either side of a limit, so they pin down rounding and whether a bound is inclusive. Results
 * queued for callees must be in place before the frame and are cleared after it, or a leftover
 * would feed the next row.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/turret_enemy_fixture.h"

namespace large_enemies_test {
namespace {

// 1.0 in 16.16 fixed point, the format of the positions and velocities here.
constexpr u32 kOne = 0x10000;

class TurretStatesTest : public TurretEnemyTest {};

// Bit 0x0400 is the go flag and 0x0100 marks that it has been acted on, so 0x0507 is left alone.
// With option 0x0400 the heading becomes 0x6400 or its 16-bit negative 0x9C00. Without it the
// heading stays and depth mode 0x3000 is set in the state word, as 0x0407 becoming 0x3507 shows.
TEST_F(TurretStatesTest, veer_in_acts_once_on_the_go_flag) {
    struct Case {
        u32 state, options, x, heading_after, state_after;
    } cases[] = {
        {0x0007, 0x0400, 0, 0x1111, 0x0007},        {0x0407, 0x0400, u32(-1), 0x6400, 0x0507},
        {0x0408, 0x0400, 0, 0x9C00, 0x0508},        {0x0407, 0x0000, 5 * kOne, 0x1111, 0x3507},
        {0x3408, 0x0000, 5 * kOne, 0x1111, 0x3508}, {0x0507, 0x0400, 0, 0x1111, 0x0507},
    };
    for (const Case& k : cases) {
        alive(k.state);
        set_w(kOptions, k.options);
        set_l(kX, k.x);
        set_l(kVx, 0);
        set_w(kHeading, 0x1111);
        frame();
        EXPECT_EQ(w(kHeading), k.heading_after) << std::hex << k.state << " " << k.options;
        EXPECT_EQ(w(kStateWord), k.state_after) << std::hex << k.state << " " << k.options;
    }
}

// The parameter packs two unsigned bytes. For 0x2814 the high byte gives x = 40, negated when the
// enemy's x is below zero, and the low byte gives y = 20 - 168 = -148. The mode bits in 0x1010
// survive the change to 0x0110.
TEST_F(TurretStatesTest, pick_station_puts_the_station_on_the_enemys_side_and_moves_to_272) {
    struct Case {
        u32 state, parameter, x, station_x, station_y, state_after;
    } cases[] = {
        {0x0010, 0x2814, 0, 40 * kOne, u32(-148 * i32(kOne)), 0x0110},
        {0x1010, 0x2814, u32(-1), u32(-40 * i32(kOne)), u32(-148 * i32(kOne)), 0x1110},
        {0x0010, 0x0000, 3 * kOne, 0, 0xFF580000, 0x0110},
        {0x0010, 0xFFFF, 3 * kOne, 255 * kOne, 87 * kOne, 0x0110},
    };
    for (const Case& k : cases) {
        alive(k.state);
        set_w(kParameter, k.parameter);
        set_l(kX, k.x);
        set_l(kVx, 0);
        set_l(kVy, 0);
        frame();
        EXPECT_EQ(l(kStationX), k.station_x) << k.parameter;
        EXPECT_EQ(l(kStationY), k.station_y) << k.parameter;
        EXPECT_EQ(w(kCountdown), 210u);
        EXPECT_EQ(w(kStateWord), k.state_after);
        EXPECT_EQ(l(kVx), 0u);
    }
}

// Velocity is the gap to the station shifted right by 5, so a gap of 16.0 gives 0.5. A frame
// counts as settled when the speed is under 0.5. The x gap is -1 and its shift stays -1, so x is
// settled in these rows and y decides. A countdown that starts at 0 wraps to 0xFFFF without
// leaving the state; only reaching 0 does that.
TEST_F(TurretStatesTest, glide_to_station_closes_a_32nd_a_frame_and_counts_settled_frames) {
    struct Case {
        u32 station_y, y, countdown;
        u32 vy, countdown_after, state_after;
    } cases[] = {
        {16 * kOne, 0, 5, 0x8000, 5, 0x0110}, // 0.5: not settled
        {16 * kOne, 1, 5, 0x7FFF, 4, 0x0110},
        {0, 16 * kOne, 5, 0xFFFF8000, 5, 0x0110},
        {0, 16 * kOne - 1, 1, 0xFFFF8000, 1, 0x0110}, // the shift rounds down to -0.5
        {0, 0, 0, 0, 0xFFFF, 0x0110},
        {kOne, 0, 1, 0x800, 0, 0x8200},
    };
    for (const Case& k : cases) {
        alive(0x4110);
        set_l(kStationX, u32(-1));
        set_l(kX, 0);
        set_l(kStationY, k.station_y);
        set_l(kY, k.y);
        set_w(kCountdown, k.countdown);
        frame();
        EXPECT_EQ(l(kVx), 0xFFFFFFFFu);
        EXPECT_EQ(l(kVy), k.vy) << k.station_y << " " << k.y;
        EXPECT_EQ(w(kCountdown), k.countdown_after) << k.station_y << " " << k.y;
        // A state_after of 0x0110 in the table means unchanged, and the fire flag 0x4000 is then
        // still set. On leaving, that flag is gone and the exit flag 0x8000 is set.
        EXPECT_EQ(w(kStateWord), k.state_after == 0x0110 ? 0x4110u : k.state_after);
    }
}

TEST_F(TurretStatesTest, fly_off_accelerates_away_from_the_centre_and_up_to_its_limits) {
    alive(0x8200);
    set_l(kX, 0);
    // One step of 0x28F brings vx to 0x27FFF, just under the limit; the second would pass it and
    // is held to 0x28000.
    set_l(kVx, 0x00027FFF - 0x28F);
    set_l(kVy, 0);
    for (u32 k = 1; k <= 16; k++) {
        frame();
        // Fifteen steps of 0x3333 make 0x2FFFD, still inside the limit of 0x30000. The sixteenth
        // would overshoot and is held.
        if (k == 15) {
            EXPECT_EQ(l(kVy), u32(-15 * 0x3333));
        }
    }
    EXPECT_EQ(l(kVy), 0xFFFD0000u);
    EXPECT_EQ(l(kVx), 0x00028000u);
    EXPECT_EQ(w(kStateWord), 0x8200u);

    alive(0x0200);
    set_l(kX, u32(-1));
    set_l(kVx, 0);
    set_l(kVy, 0);
    frame();
    EXPECT_EQ(l(kVx), u32(-0x28F));
}

// A draw of 0 adds 6 to vy, while 1 and 3 take 6 away. The first row starts near the largest
// positive value to show that vy is not held, whereas vx is cut to 1.0 either way.
TEST_F(TurretStatesTest, attached_drift_jitters_y_without_limit_and_holds_x_within_1) {
    struct Case {
        u32 random, vx, vy, vx_after, vy_after;
    } cases[] = {
        {0, 0x20000, 0x7FFFFFF0, 0x10000, 0x7FFFFFF6},
        {1, u32(-0x20000), 0x100, u32(-0x10000), 0xFA},
        {3, 0x8000, 0, 0x8000, u32(-6)},
    };
    for (const Case& k : cases) {
        alive(0x00FF);
        set_l(kVx, k.vx);
        set_l(kVy, k.vy);
        queue(large_callee::kRandom, {k.random});
        frame();
        results().clear();
        EXPECT_EQ(l(kVx), k.vx_after);
        EXPECT_EQ(l(kVy), k.vy_after);
        EXPECT_EQ(calls_to(kFollow)[0].r4, kSlot);
    }
}

// The screen heights are compared as signed words by absolute difference: 10 and -20 are 30 apart.
// A parameter of 30 makes the enemy climb by 0x7AE and 29 makes it sink by 0x28F, so equality
// counts as near.
TEST_F(TurretStatesTest, stand_off_steers_by_distance_and_climbs_or_sinks_by_screen_height) {
    struct Case {
        u32 player;
        u16 screen_y, player_y, parameter;
        u32 vy_after;
    } cases[] = {
        {0, 10, u16(-20), 30, u32(-0x7AE)},
        {0, 10, u16(-20), 29, 0x28F},
        {1, u16(-50), 50, 99, 0x28F},
        {1, u16(-50), 50, 100, u32(-0x7AE)},
    };
    for (const Case& k : cases) {
        alive(0x0100);
        set_w(kParameter, k.parameter);
        set_w(kScreenY, k.screen_y);
        put16(0x060C5544 + 4 * k.player, k.player_y);
        set_l(kVx, 0x30000);
        set_l(kVy, 0);
        queue(large_callee::kAimHeading, {0x4000});
        queue(kNearerPlayerDistance, {0x00500000});
        queue(kChosenPlayer, {k.player});
        frame();
        results().clear();
        const Call hold = calls_to(kHoldDistance)[0];
        EXPECT_EQ(hold.r4, kSlot + kRecord);
        EXPECT_EQ(hold.r5, 0x00500000u);
        EXPECT_EQ(hold.r6, k.parameter);
        EXPECT_EQ(hold.r7, 0x1999u);
        EXPECT_EQ(hold.stack, 0x4000u);
        // The distance holder is a recorder and leaves vx alone, so the cut from 3.0 to 2.0 is the
        // state's own limit.
        EXPECT_EQ(l(kVx), 0x20000u);
        EXPECT_EQ(l(kVy), k.vy_after) << k.parameter;
        EXPECT_EQ(calls_to(kChosenPlayer)[0].r4, kSlot + kRecord);
    }
}

TEST_F(TurretStatesTest, values_without_a_state_and_flag_bits_change_nothing_here) {
    // 0x0107 and 0x0108 are what veer in leaves behind once it has acted, so the enemy must then
    // coast at its present velocity.
    for (u32 state : {0x0107u, 0x0108u, 0x0000u, 0x0011u, 0x03FEu}) {
        alive(state);
        set_l(kVx, 0x1234);
        set_l(kVy, 0x5678);
        frame();
        EXPECT_EQ(w(kStateWord), state);
        EXPECT_EQ(l(kVx), 0x1234u);
        EXPECT_EQ(l(kVy), 0x5678u);
    }
}

} // namespace
} // namespace large_enemies_test
