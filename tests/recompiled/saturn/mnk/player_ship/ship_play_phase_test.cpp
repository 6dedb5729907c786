// The ship in play: the manoeuvre states, the weapons' order, and death or
// protection on a hit.
#include "tests/recompiled/saturn/mnk/player_ship/handler_fixture.h"

namespace {
using namespace ship_test;

// Puts the ship in play with marker values in its tables. A test sets the manoeuvre words with
// state(), runs one handler frame with handle(3), and reads from the slot which table entry that
// frame used.
class PlayPhase : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        put_bytes(kModeByte, {6});
        put_bytes(kPlayerPresent, {2, 0});
        // The four limits are opened to the signed 32-bit extremes, so the play area does not
        // restrict the ship and a test's result depends on the state alone.
        put32(kPlayAreaLimits, 0x80000000);
        put32(kPlayAreaLimits + 4, 0x7FFFFFFF);
        put32(kPlayAreaLimits + 8, 0x80000000);
        put32(kPlayAreaLimits + 12, 0x7FFFFFFF);
        put_bytes(kShipSlot, {0x11});
        // Entry i holds 0x20 + i, so a pattern read back from the slot names the bank index it
        // came from.
        for (u32 i = 0; i < 64; i++)
            put_bytes(0x0606CE50 + i, {u8(0x20 + i)}); // bank patterns
        // The bound is inclusive because a roll still reads entry 44 on its last frame. The
        // identity values make the bank index equal to the frame number.
        for (u32 i = 0; i <= 44; i++)
            put_bytes(kRollBanks + i, {u8(i)});
    }
    void state(u16 manoeuvre, u16 counter, u16 flags = 0) {
        put16(kShipSlot + ship_slot::kManoeuvre, manoeuvre);
        put16(kShipSlot + ship_slot::kCounter, counter);
        put16(kShipSlot + ship_slot::kWeaponFlags, flags);
    }
    u32 manoeuvre() const { return get16(kShipSlot + ship_slot::kManoeuvre); }
    u32 counter() const { return get16(kShipSlot + ship_slot::kCounter); }
    u32 flags() const { return get16(kShipSlot + ship_slot::kWeaponFlags); }
    u32 pattern() const { return get16(kShipSlot + ship_slot::kPattern); }
    void hit() { put16(kShipSlot + ship_slot::kHits, 1); }
};

TEST_F(PlayPhase, rolls_run_44_frames_from_the_roll_table) {
    struct Case {
        const char* name;
        u16 manoeuvre, counter;
        u32 manoeuvre_after, counter_after, index_after;
    };
    // The counter steps first and then indexes the roll table. On the second side, counter 9
    // becomes 10 and the index is stored as 0x40 - 10 = 54, the same bank on the other side of a
    // 64-step circle.
    const Case cases[] = {
        {"first side, frame 1", 1, 0, 1, 1, 1},
        {"second side mirrors", 2, 9, 2, 10, 0x40 - 10},
        {"frame 44 still reads the table", 1, 43, 1, 44, 44},
        {"the 45th frame ends the roll", 2, 44, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state(c.manoeuvre, c.counter);
        // A bank other than zero makes the clearing at the end of the roll visible.
        put16(kShipSlot + ship_slot::kBank, 0x300);
        handle(3);
        EXPECT_EQ(manoeuvre(), c.manoeuvre_after);
        EXPECT_EQ(counter(), c.counter_after);
        EXPECT_EQ(get16(kShipSlot + ship_slot::kBankIndex), c.index_after);
        // The slot keeps the table value plus one: index 54 reads 0x56 and stores 0x57.
        EXPECT_EQ(pattern(), 0x20 + (c.index_after & 63) + 1);
        if (c.manoeuvre_after == 0) {
            EXPECT_EQ(get16(kShipSlot + ship_slot::kBank), 0u);
        }
    }
}

TEST_F(PlayPhase, normal_flight_banks_and_enters_the_pose_when_level) {
    // A bank of 0x1FF gives index 1: no pose yet.
    state(0, 0, kPoseRequest | kPoseReady);
    // The added 0x40 is used up by the ship's return towards level within the frame, leaving
    // 0x1FF. The index is the high byte, here 1, and the pose waits until it is 0.
    put16(kShipSlot + ship_slot::kBank, 0x1FF + 0x40);
    handle(3);
    EXPECT_EQ(get16(kShipSlot + ship_slot::kBankIndex), 1u);
    EXPECT_EQ(manoeuvre(), 0u);
    EXPECT_EQ(pattern(), 0x22u);
    // Level: the pose begins, the lock-mode mask leaves the new-press word.
    put16(kShipSlot + ship_slot::kBank, 0x40);
    // Mask 0x0030 is taken out of the presses 0x0071, so of the bits checked below just 0x0001 is
    // left.
    put16(kControlSettings + 4, 0x0030);
    put16(kInputPressed, 0x0071);
    handle(3);
    EXPECT_EQ(manoeuvre(), 4u);
    EXPECT_EQ(counter(), 0u);
    // Starting the pose drops the old ready bit, which has to be earned again by the pose counter.
    EXPECT_EQ(flags() & (kPoseActive | kPoseReady), kPoseActive);
    EXPECT_EQ(get16(kPressedButtons) & 0x0031, 0x0001u);
    // In the demonstration play only bit 0x0200 is left.
    state(0, 0, kPoseRequest);
    put16(kShipSlot + ship_slot::kBank, 0);
    put_bytes(kModeByte, {14});
    put16(kInputCurrent, 0);
    // With every press bit set, a bit that wrongly passed the demonstration's filter would show up
    // in the check.
    put16(kInputPressed, 0xFFFF);
    handle(3);
    EXPECT_EQ(manoeuvre(), 4u);
    EXPECT_EQ(get16(kPressedButtons) & ~0x0200u, 0u);
}

TEST_F(PlayPhase, pose_and_pose_ending_steps) {
    struct Case {
        const char* name;
        u16 manoeuvre, counter, flags;
        u32 manoeuvre_after, counter_after;
        u16 flags_mask, flags_after;
        u32 pose_pattern; // the ship pattern the parts routine set, 0: not run
    };
    // Counting up, the pattern comes from the counter before the step: 3 becomes 4 and entry 3
    // gives 0x53. Counting down, it comes from the counter after the step: 5 becomes 4 and entry 4
    // gives 0x54. A flags mask of 0 leaves the flags unchecked in that row.
    const Case cases[] = {
        {"pose frame counts up", 4, 3, kPoseActive, 4, 4, kPoseReady, 0, 0x53},
        {"ready from the 12th frame", 4, 11, kPoseActive, 4, 12, kPoseReady, kPoseReady, 0x5B},
        {"an end request turns to the ending, no parts call", 4, 7, kPoseActive | kPoseEnd, 3, 7, 0, 0, 0},
        {"ending counts down and still draws", 3, 5, kPoseActive, 3, 4, kPoseActive, kPoseActive, 0x54},
        {"ending at 0 returns to flight", 3, 0, kPoseActive, 0, 0, kPoseActive, 0, 0x50},
        {"an unknown state runs no step", 5, 9, 0, 5, 9, 0, 0, 0},
    };
    // These 17 pose patterns start directly after the 64 bank patterns, so the ranges 0x20 and
    // 0x50 tell the two tables apart.
    for (u32 i = 0; i < 17; i++)
        put_bytes(0x0606CE90 + i, {u8(0x50 + i)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state(c.manoeuvre, c.counter, c.flags);
        // The marker 0x77 lies outside the pose values, so finding it afterwards proves that the
        // parts routine did not write a pattern.
        put16(kShipSlot + ship_slot::kPattern, 0x77);
        g_calls.clear();
        handle(3);
        EXPECT_EQ(manoeuvre(), c.manoeuvre_after);
        EXPECT_EQ(counter(), c.counter_after);
        EXPECT_EQ(flags() & c.flags_mask, c.flags_after);
        EXPECT_EQ(pattern(), c.pose_pattern ? c.pose_pattern : 0x77u);
        // The weapons and the hit check run in every state.
        EXPECT_EQ(count(he::kMainShot), 1u);
        EXPECT_EQ(count(he::kShipWeapon), 1u);
        EXPECT_EQ(count(ship_entry::kHitBox), 1u);
    }
}

// Calls to other routines are filtered out, so this fixes the relative order of these four and
// leaves room for more calls between them.
TEST_F(PlayPhase, weapons_run_in_order_after_the_movement) {
    handle(3);
    std::vector<u32> order;
    for (u32 at : called())
        if (at == he::kMainShot || at == he::kShipWeapon || at == ship_entry::kHitBox ||
            at == he::kCopyPattern)
            order.push_back(at);
    EXPECT_EQ(order,
              (std::vector<u32>{he::kMainShot, he::kShipWeapon, ship_entry::kHitBox, he::kCopyPattern}));
}

TEST_F(PlayPhase, a_hit_kills_unless_protected_outside_the_demonstration) {
    struct Case {
        const char* name;
        u8 mode;
        u32 camera_mode, no_loss;
        u16 ship_word, player_flags;
        bool dies;
    };
    // Each protection is tried alone, so one that stopped working could not hide behind another.
    // Camera mode 2 does not protect while 3 does. The last row turns them all on in mode 14 and
    // the ship still dies.
    const Case cases[] = {
        {"unprotected", 6, 2, 0, 0, 0, true},
        {"camera following", 6, 3, 0, 0, 0, false},
        {"no-loss option", 6, 0, 1, 0, 0, false},
        {"ship word protection", 6, 0, 0, 0x4000, 0, false},
        {"player flag protection", 6, 0, 0, 0, 0x0020, false},
        {"the demonstration play ignores every protection", 14, 4, 1, 0xC000, 0x0020, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A dying frame changes the slot's first byte and its phase, so each row needs a fresh
        // ship.
        SetUp();
        put_bytes(kModeByte, {c.mode});
        put32(kCameraMode, c.camera_mode);
        put32(kNoLossOption, c.no_loss);
        put16(kShipWord, c.ship_word);
        put16(kPlayerFlags, c.player_flags);
        // The drawing address and character are recognisable values, which the dying frame must
        // carry into the slot and into the sprite load.
        put32(kExplosionDrawing, 0x06077000);
        put16(kExplosionCharacter, 0x0123);
        put_bytes(kWeaponBonusChain, {5});
        hit();
        handle(3);
        EXPECT_EQ(get8(kShipSlot + slot::kPhase), c.dies ? 10u : 3u);
        EXPECT_EQ(get8(kShipSlot), c.dies ? 0x12u : 0x11u);
        // The dying frame skips the tail: no pattern copy.
        EXPECT_EQ(count(he::kCopyPattern), c.dies ? 0u : 1u);
        // What follows is the work of the dying frame alone.
        if (!c.dies) continue;
        EXPECT_EQ(get32(kShipSlot + ship_handler::kPatternTable), 0x06077000u);
        EXPECT_EQ(get16(kShipSlot + ship_slot::kDrawFlags), 0x0080u);
        EXPECT_EQ(get16(kShipSlot + ship_slot::kColour), 0x00A0u);
        EXPECT_EQ(get8(kWeaponBonusChain), 0u);
        const Call load = calls_to(ship_entry::kLoadSpriteSet)[0];
        EXPECT_EQ(load.r5, 0x15u);
        EXPECT_EQ(load.r6, 0x0123u);
        // Just the last request is compared, so earlier sounds in the same frame do not matter.
        // The emptiness check has to stop the test first, because back() on an empty vector is
        // undefined.
        const auto sounds = calls_to(entry::kSoundRequestRaw);
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back().r4, 0x801Bu);
    }
}

} // namespace
