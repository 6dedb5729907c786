// The phases that bring a ship into play: the wait for its release, the
// glide, the eased drop with its climb and the hold with its climb.
#include "tests/recompiled/saturn/mnk/player_ship/handler_fixture.h"

namespace {
using namespace ship_test;

constexpr u32 kRunDownDivide = 0x06056594;

class EntryPhases : public HandlerTest {
  protected:
    // Presence 1 stands for a ship still entering; the tests expect 2 once it is in play. The
    // fixed sound result 0x0042 lets them recognise the handle stored in kEntrySounds.
    void SetUp() override {
        HandlerTest::SetUp();
        put_bytes(kModeByte, {6});
        put_bytes(kPlayerPresent, {1, 0});
        // Wide play area limits so that the moves never stop.
        put32(kPlayAreaLimits, 0x80000000);
        put32(kPlayAreaLimits + 4, 0x7FFFFFFF);
        put32(kPlayAreaLimits + 8, 0x80000000);
        put32(kPlayAreaLimits + 12, 0x7FFFFFFF);
        put16(kShipSlot + ship_slot::kSpeed, 0x100);
        returns_always(he::kTrackedSound, 0x0042);
    }
    // Positions and velocities are signed 16.16 fixed point: 10 << 16 is 10 units and -0x8000 is
    // half a unit upward.
    i32 y() const { return i32(get32(kShipSlot + ship_slot::kY)); }
    i32 vy() const { return i32(get32(kShipSlot + ship_slot::kVy)); }
    u32 phase() const { return get8(kShipSlot + slot::kPhase); }
};

TEST_F(EntryPhases, a_waiting_ship_is_released_into_its_stages_entry_phase) {
    struct Case {
        const char* name;
        u32 stage;
        u32 entry;
        u32 phase_after, presence_after;
    };
    // Just the low byte of the stage's entry long reaches the phase, so 0x1207 gives phase 7.
    // Presence becomes 2 at once for entry 3, since no entry movement follows; the other entries
    // leave it at 1.
    const Case cases[] = {
        {"entry 3: straight into play", 2, 3, 3, 2},
        {"entry 4: the drop", 1, 4, 4, 1},
        {"entry 7: the hold", 0, 0x1207, 7, 1},
        {"stage 7 reads the caller's MACL saved above the copy", 7, 3, 0xED, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kStagePhase, c.stage);
        // The table has seven longs, for stages 0 to 6. Stage 7 would index past them, so its case
        // fills entry 0 instead, and the 3 put there must not turn up as the phase.
        put32(kStageEntryPhases + 4 * (c.stage < 7 ? c.stage : 0), c.entry);
        put32(kShipSlot + ship_slot::kCarriedX, 5);
        put32(kShipSlot + ship_slot::kCarriedY, 5);
        put_bytes(kShipSlot + ship_slot::kFlash, {9});
        handle(1); // not released yet
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get8(kShipSlot + ship_slot::kFlash), 0u);
        EXPECT_EQ(get32(kShipSlot + ship_slot::kCarriedX), 5u);
        // A counter of 0 kept the ship waiting in the call above; 1 lets it go. The wait clears
        // the flash but leaves the carried velocity alone, while the release clears both carried
        // components.
        put16(kShipSlot + ship_slot::kCounter, 1);
        handle(1);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get8(kPlayerPresent), c.presence_after);
        // The tail ran after the release and counted the flash down once.
        EXPECT_EQ(get8(kShipSlot + ship_slot::kFlash), 119u);
        EXPECT_EQ(get32(kShipSlot + ship_slot::kCarriedX), 0u);
        EXPECT_EQ(get32(kShipSlot + ship_slot::kCarriedY), 0u);
        EXPECT_EQ(count(ship_entry::kHitBox), 0u);
    }
}

// The move uses the velocity from before the slowing. From y 10.0 at -1.5 with a stop step of 1.0,
// the first call gives y 8.5 and velocity -0.5. The second moves to 8.0, and as 0.5 is within one
// step the velocity becomes exactly 0, which enters play.
TEST_F(EntryPhases, the_glide_moves_first_and_ends_when_the_velocity_is_zero) {
    put32(kShipSlot + ship_slot::kY, 10 << 16);
    put32(kShipSlot + ship_slot::kVy, u32(-0x18000));
    put32(kShipSlot + ship_slot::kSteps + 4, 0x10000);
    put32(kShipSlot + ship_slot::kCarriedX, 0x777);
    handle(2);
    EXPECT_EQ(y(), (10 << 16) - 0x18000);
    EXPECT_EQ(vy(), -0x8000);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get32(kShipSlot + ship_slot::kCarriedX), 0u);
    EXPECT_EQ(count(ship_entry::kHitBox), 1u);
    handle(2);
    EXPECT_EQ(y(), (10 << 16) - 0x20000);
    EXPECT_EQ(vy(), 0);
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get8(kPlayerPresent), 2u);
}

TEST_F(EntryPhases, the_drop_eases_toward_a_point_180_below) {
    put32(kShipSlot + ship_slot::kY, 0);
    handle(4);
    // The drop keeps its target y in the long that the glide uses as its y stop step: 0 + 180 is
    // 0xB4 in the whole part. The bank word gets half the distance, 90. Phase 4 runs on into phase
    // 5 within the same call, so the first move is already made.
    EXPECT_EQ(get32(kShipSlot + ship_slot::kSteps + 4), 0x00B40000u);
    EXPECT_EQ(i16(get16(kShipSlot + ship_slot::kBank)), 90);
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(vy(), 0x4000); // the lowest speed on the first frame
    EXPECT_EQ(y(), 0x4000);
    EXPECT_EQ(count(he::kTrackedSound), 0u);
    // Within 90 units: steering and the entry sound, once.
    put32(kShipSlot + ship_slot::kY, 100 << 16);
    handle(5);
    handle(5);
    EXPECT_EQ(count(he::kTrackedSound), 1u);
    const Call sound = calls_to(he::kTrackedSound)[0];
    EXPECT_EQ(sound.r4, 0x18u);
    EXPECT_EQ(sound.r5, 0x80u);
    EXPECT_EQ(get16(kEntrySounds), 0x0042u);
    EXPECT_NE(get16(kShipSlot + ship_slot::kWeaponFlags) & kEntrySoundBit, 0u);
    EXPECT_EQ(phase(), 5u);
    // Fewer than 5 units left: phase 6, and the frame's move still happens.
    put32(kShipSlot + ship_slot::kY, 176 << 16);
    handle(5);
    EXPECT_EQ(phase(), 6u);
    EXPECT_GT(y(), 176 << 16);
}

TEST_F(EntryPhases, the_climbs_enter_play_below_their_top_speed) {
    struct Case {
        const char* name;
        u32 phase;
        i32 vy;
        u32 phase_after;
    };
    // The speed-up is applied before the test, and up is negative. Phase 6 takes 0x500 off the
    // velocity: -0x20000 + 0x500 lands on exactly -2.0 and stays, while one less lands on -0x20001
    // and enters play. Phase 9 does the same with 0x300 and -1.0.
    const Case cases[] = {
        {"drop climb exactly at -2.0 stays", 6, -0x20000 + 0x500, 6},
        {"drop climb below -2.0 enters play", 6, -0x20000 + 0x4FF, 3},
        {"hold climb exactly at -1.0 stays", 9, -0x10000 + 0x300, 9},
        {"hold climb below -1.0 enters play", 9, -0x10000 + 0x2FF, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kShipSlot + ship_slot::kVy, u32(c.vy));
        put32(kShipSlot + ship_slot::kVx, 0x2800);
        put16(kShipSlot + ship_slot::kWeaponFlags, 0x0F01);
        put16(kEntrySounds, 0x0042);
        handle(c.phase);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(count(ship_entry::kHitBox), 1u);
        // The entry sound has to go on while the climb lasts; it is stopped by the change into
        // play.
        if (c.phase_after != 3) {
            EXPECT_EQ(count(he::kStopTrackedSound), 0u);
            continue;
        }
        EXPECT_EQ(get8(kPlayerPresent), 2u);
        // Entering play clears the bits 0x0700 and keeps the rest: 0x0F01 becomes 0x0801.
        EXPECT_EQ(get16(kShipSlot + ship_slot::kWeaponFlags), 0x0801u);
        EXPECT_EQ(get32(kShipSlot + ship_slot::kCarriedY), u32(vy()));
        EXPECT_EQ(get32(kShipSlot + ship_slot::kCarriedX), 0x2800u);
        // The carried velocity is run down in twentieths: 0x2800 is 10240, so the x step is 512. A
        // step that would come out as 0 is raised to 1, as the z step shows.
        EXPECT_EQ(get32(kShipSlot + ship_slot::kRunDownX), 0x2800u / 20);
        EXPECT_EQ(get32(kShipSlot + 0xB8), 1u); // z: at least 1
        ASSERT_EQ(count(he::kStopTrackedSound), 1u);
    }
}

TEST_F(EntryPhases, the_hold_runs_22_frames_moving_on_each) {
    put32(kShipSlot + ship_slot::kVy, 1);
    handle(7);
    EXPECT_EQ(count(he::kTrackedSound), 1u);
    EXPECT_EQ(get16(kEntrySounds), 0x0042u);
    EXPECT_EQ(phase(), 8u);
    // The phase 7 call above already moved the ship and counts as the first frame. With a velocity
    // of 1 the final y equals the number of frames, so a frame without a move would show as a y
    // below 22.
    u32 frames = 1;
    while (phase() == 8) {
        handle(8);
        frames++;
    }
    EXPECT_EQ(frames, 22u);
    EXPECT_EQ(y(), 22);
    EXPECT_EQ(phase(), 9u);
}

} // namespace
