// The twin-drive enemy's handler: set-up, the combat frame with its gun and
// volleys, the end-of-frame tail, and the wreck until its hand-over.
#include "tests/recompiled/saturn/stg_b/large_enemy_fixture.h"

namespace stg_b_test {
namespace {
using large::answers;
using large::queued;
using large::recorder;

// Bottom of the handler's stack frame: 32 bytes and then 68 bytes below the starting stack
// pointer. The tests look here for locals: the copied table at +44 and the spawn list at +28.
constexpr u32 kFrame = kStack - 32 - 68;
constexpr u32 kReserve = 0x06017716, kLink = 0x06015654, kLook = 0x060448FC, kRandom = 0x0605B91E,
              kClear = 0x0604432E, kDirection = 0x060355B8, kVelocity = 0x06045F14, kScript = 0x06034380,
              kProject = 0x0600C1F4, kPart = 0x060488A2, kHit = 0x06027D42, kShotPattern = 0x060464A8,
              kScore = 0x0602A246, kSpawnList = 0x06031F9E, kAim = 0x06031B90, kTurn = 0x06031D96,
              kRange = 0x06045E40, kVolley = 0x060324A4, kMove = 0x060163C2, kPlace = 0x06044C4E,
              kQueue = 0x0600F03E, kGunQueue = 0x0600E6E6, kDepthColour = 0x06044768, kOutside = 0x0604ED24,
              kRelease = 0x0601788A, kTrail = 0x0603217A, kScripted = 0x0604940C, kActivate = 0x06007EC8,
              kDrive = 0x060E4C56, kParts = 0x060E4A5C;
// SetUp gives a recorder to the addresses listed here. A constant added above but not here gets
// none from stand_all.
constexpr u32 kCallees[] = {kReserve,  kLink,      kLook,     kRandom,   kClear,       kDirection,
                            kVelocity, kScript,    kProject,  kPart,     kHit,         kShotPattern,
                            kScore,    kSpawnList, kAim,      kTurn,     kRange,       kVolley,
                            kMove,     kPlace,     kQueue,    kGunQueue, kDepthColour, kOutside,
                            kRelease,  kTrail,     kScripted, kActivate, kDrive,       kParts};

class TwinDriveTest : public StgBTest {
  protected:
    // The answers are reached through free functions rather than fixture members, so they are
    // emptied before each test. Reserve then answers kRun so that set-up can go on, and the slot's
    // first byte is made nonzero so that freeing it shows as 0.
    void SetUp() override {
        StgBTest::SetUp();
        queued().clear();
        answers().clear();
        stand_all(std::make_index_sequence<std::size(kCallees)>{});
        answers()[kReserve] = kRun;
        put_bytes(kSlot, {0xE0});
    }
    // recorder takes the address as a template argument, so a run-time loop could not name it. The
    // index pack makes one recorder per table entry at compile time.
    template <size_t... I> void stand_all(std::index_sequence<I...>) {
        (stand_in(kCallees[I], &recorder<kCallees[I]>), ...);
    }
    // Clears the log just before the run, so called, first and order describe the latest frame
    // alone. Slot fields and answers carry over from one call to the next, which is why the
    // looping tests write them again.
    void handle(u32 phase) {
        put_bytes(kSlot + 2, {u8(phase)});
        log().clear();
        run(p_stg_b::f_060E4238);
    }
    bool called(u32 address) const { return !calls_to(address).empty(); }
    // Throws when the address was not called, so a missing call fails the test instead of reading
    // a stale record.
    Call first(u32 address) const { return calls_to(address).at(0); }
    u32 phase() const { return get8(kSlot + 2); }
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
};

// 0x80 and 0xFF also cover phase bytes that would be negative if read as signed. The word planted
// at the table's source is found in the frame after the return, which shows that the copy comes
// before the choice by phase.
TEST_F(TwinDriveTest, phases_past_three_only_copy_the_tables) {
    put32(0x060EA7A0, 0x11112222);
    for (u32 p : {4u, 0x80u, 0xFFu}) {
        handle(p);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(phase(), p);
        EXPECT_EQ(get32(kFrame + 44), 0x11112222u);
    }
}

// Covers the two ways set-up can fail: reserve answers 0, or reserve succeeds and link answers -1.
// In both, the slot's first byte becomes 0 without a call to kRelease, and the counter at
// 0x060D3DBC stays at 5, where a finished set-up would make it 6.
TEST_F(TwinDriveTest, a_failed_set_up_frees_the_slot_without_drawing_a_number) {
    struct Case {
        u32 run, link;
    } cases[] = {{0, 0}, {kRun, 0xFFFFFFFF}};
    for (const Case& k : cases) {
        // The previous case left this byte at 0, so it has to be set again for the clearing to be
        // seen.
        put_bytes(kSlot, {0xE0});
        put32(0x060D3DBC, 5);
        answers()[kReserve] = k.run;
        answers()[kLink] = k.link;
        handle(0);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_FALSE(called(kRandom));
        EXPECT_FALSE(called(kRelease));
        EXPECT_EQ(get32(0x060D3DBC), 5u);
    }
}

// The sign of y picks the far side to head for: y of 0 or 5 aims at -112.0, and y of -1 aims at
// +112.0. Bits 8 to 11 of the parameter give the speed: 15 gives 1024, which is 16 * 64, and 0
// gives 64. The low byte becomes the drive mode, and 0x40 there sets the flag bytes that 0xC0
// leaves at 0.
TEST_F(TwinDriveTest, the_straight_start_heads_across_the_axis_at_its_spawned_speed) {
    struct Case {
        u16 parameter;
        i32 y;
        u32 target;
        u32 speed, flags, mask;
    } cases[] = {{0x0F40, 0, 0xFF900000, 1024, 0x20, 0x85},
                 {0x0040, -1, 0x00700000, 64, 0x20, 0x85},
                 {0x00C0, 5, 0xFF900000, 64, 0, 0}};
    // With 0x40 here, set-up takes byte 2 of the table at 0x060ECDC8 and halfword 4 (offset 8) of
    // the one at 0x060ECE10.
    put32(0x06090120, 0x40);
    put_bytes(0x060ECDC8 + 2, {9});
    put16(0x060ECE10 + 8, 33);
    // Two signed halfwords, 3 and -2, which reach child 3 as the 16.16 values 3.0 and -2.0.
    put32(0x060EA7C8, 0x0003FFFE);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameter);
        put16(kSlot + 0x70, k.parameter);
        put32(kSlot + 0x34, fx(10));
        put32(kSlot + 0x38, u32(k.y));
        put32(kSlot + 0x3C, fx(3));
        put32(0x060D3DBC, 5);
        // The first draw keeps its low four bits over a base of 32, so 0x1F gives 32 + 15 = 47 at
        // +0x7E. The second ends as 32 + 5 = 37 at +0x96.
        queued()[kRandom] = {0x1F, 0x25};
        // The direction is asked for twice, and each answer is moved up eight bits. The first,
        // 0x4000, goes to the velocity call; the second, 0x4100, is stored as the heading at +0x5E
        // and +0x72. Different answers show which one is used where.
        queued()[kDirection] = {0x40, 0x41};
        handle(0);
        EXPECT_EQ(get8(kSlot), 0xE0u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kSlot + 0x74), k.parameter & 0xFFu);
        EXPECT_EQ(get16(kSlot + 0x58), k.speed);
        EXPECT_EQ(first(kDirection).r4, u32(-i32(fx(10))));
        // The argument is the distance still to go. For y of -1 it is 0x00700000 + 1.
        EXPECT_EQ(first(kDirection).r5, k.target - u32(k.y));
        EXPECT_EQ(first(kVelocity).r5, 0x4000u);
        EXPECT_EQ(get16(kSlot + 0x5E), 0x4100u);
        EXPECT_EQ(get16(kSlot + 0x72), 0x4100u);
        EXPECT_EQ(get16(kSlot + 0x7E), 32u + 15);
        EXPECT_EQ(get8(kSlot + 0x96), 32u + 5);
        EXPECT_EQ(get8(kSlot + 0x97), 9u);
        EXPECT_EQ(get16(kSlot + 0x92), 33u);
        EXPECT_EQ(get32(kSlot + 0x3C), 0u);
        EXPECT_EQ(get8(kSlot + 0x90), k.flags);
        EXPECT_EQ(get8(kSlot + 0x91), k.mask);
        EXPECT_EQ(get16(child(2) + 4), 51u);
        // Half a turn from the heading: 0x4100 + 0x8000.
        EXPECT_EQ(get16(child(0) + 78), 0xC100u);
        EXPECT_EQ(get16(child(1) + 72), k.speed);
        EXPECT_EQ(get32(child(3) + 60), fx(3));
        EXPECT_EQ(get32(child(3) + 64), fx(-2));
        EXPECT_EQ(calls_to(kPart).size(), 4u);
        EXPECT_FALSE(called(kScript));
        EXPECT_EQ(get32(0x060D3DBC), 6u);
    }
}

// A hit answer of -1 is the kill. The exact call list proves that the frame stops there, with no
// drive step, move or drawing after the spawn.
TEST_F(TwinDriveTest, the_kill_scores_spawns_and_ends_the_frame_in_phase_2) {
    answers()[kHit] = 0xFFFFFFFF;
    // Stands for the spawned record, so the test can check what the handler writes into it, such
    // as the longword at +0xA0 copied from the slot.
    answers()[kSpawnList] = 0x06083000;
    put32(kSlot + 0xA0, 0x060A0040);
    put16(kSlot + 0x66, 0x0321);
    handle(1);
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kShotPattern, kScore, kSpawnList}));
    EXPECT_EQ(first(kScore).r5, 3000u);
    EXPECT_EQ(first(kSpawnList).r5, kFrame + 28);
    EXPECT_EQ(get16(0x06083000 + 0x18), 0x2100u);
    EXPECT_EQ(get32(0x06083000 + 0xA0), 0x060A0040u);
    EXPECT_EQ(get16(kSlot + 0x14), 51u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0321u);
    EXPECT_EQ(phase(), 2u);
}

// Each pattern covers 0x800 of heading centred on its direction, so 0x400 is added before
// dividing. Heading 0 gives 26 and holds up to 0x03FF, 0x0400 gives 27, and 0x7C00 wraps round to
// 10, the same as 0x8000.
TEST_F(TwinDriveTest, the_gun_shows_one_of_32_directions) {
    struct Case {
        u16 heading;
        u32 pattern;
    } cases[] = {{0x8000, 10}, {0, 26}, {0x03FF, 26}, {0x0400, 27}, {0x7BFF, 41}, {0x7C00, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        put16(kSlot + 0x5A, 1); // held: the heading stays
        put16(kSlot + 0x5C, k.heading);
        handle(1);
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        EXPECT_FALSE(called(kTurn));
    }
}

// The hold bit 0x4000 and the depth are tested before the timer, so those cases leave it at 1.
// Otherwise it counts down and stays at 0 while a later test fails, so the volley is only delayed.
// Firing reloads it from +0x97, here 6. The limits are exact: depth 0x1FFFF passes and 0x20000
// does not; height -30.0 passes and one raw unit more does not.
TEST_F(TwinDriveTest, a_volley_needs_every_fire_test) {
    struct Case {
        const char* name;
        u16 parameter;
        u32 z, y;
        u8 timer;
        u32 aim, range;
        bool fires;
        u8 timer_after;
    } cases[] = {
        {"fires", 0, 0x1FFFF, 0xFFE20000, 1, 0x0100, 1, true, 6},
        {"held fire", 0x4000, 0, 0xFFE20000, 1, 0x0100, 1, false, 1},
        {"away in depth", 0, 0x20000, 0xFFE20000, 1, 0x0100, 1, false, 1},
        {"counting", 0, 0, 0xFFE20000, 3, 0x0100, 1, false, 2},
        {"not lined up", 0, 0, 0xFFE20000, 0, 0x2000, 1, false, 0},
        {"the wrap is not lined up", 0, 0, 0xFFE20000, 0, 0xFFFF8000, 1, false, 0},
        {"too near", 0, 0, 0xFFE20000, 0, 0x0100, 0, false, 0},
        {"too low", 0, 0, 0xFFE20001, 0, 0x0100, 1, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put16(kSlot + 0x70, k.parameter);
        put32(kSlot + 0x3C, k.z);
        put32(kSlot + 0x38, k.y);
        put_bytes(kSlot + 0x96, {k.timer});
        put_bytes(kSlot + 0x97, {6});
        put16(kSlot + 0x5A, 1);
        // For the wrap case the heading is 0x7F00 and the aim -0x8000. They are 0x100 apart on a
        // 16-bit circle, as in the firing case, but 0xFF00 apart as plain numbers, and the enemy
        // does not fire.
        put16(kSlot + 0x5C, k.aim == 0xFFFF8000 ? 0x7F00 : 0);
        answers()[kAim] = k.aim;
        answers()[kRange] = k.range;
        handle(1);
        EXPECT_EQ(called(kVolley), k.fires);
        EXPECT_EQ(get8(kSlot + 0x96), k.timer_after);
        if (k.fires) {
            EXPECT_EQ(first(kVolley), (Call{kVolley, kSlot, kFrame + 44, 0, 256, 64}));
        }
        // The drive step runs whether or not a volley was fired.
        EXPECT_TRUE(called(kDrive));
    }
}

// Mode bit 7 marks the carried enemy, for which the move and the parts are skipped while the three
// placements and queue calls still happen. An off-screen answer frees it only with bit 12 also
// set, as 0x1080 against 0x0080 shows. In mode 64 a height of exactly 256.0 is kept and one raw
// unit more frees it, even with an outside answer of 0.
TEST_F(TwinDriveTest, the_carried_mode_skips_the_move_and_the_parts_and_the_tail_ends_a_fallen_enemy) {
    struct Case {
        u16 mode;
        u32 y, outside;
        bool moves, freed;
    } cases[] = {
        {0x1080, 0, 0xFFFFFFFF, false, true},
        {0x0080, 0, 0xFFFFFFFF, false, false},
        {64, 0x01000000, 0, true, false},
        {64, 0x01000001, 0, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode * 10 + k.freed);
        put_bytes(kSlot, {0xE0});
        // Holds fire, so that no volley takes part in these frames.
        put16(kSlot + 0x70, 0x4000);
        put16(kSlot + 0x74, k.mode);
        put32(kSlot + 0x38, k.y);
        answers()[kOutside] = k.outside;
        handle(1);
        EXPECT_EQ(called(kMove), k.moves);
        EXPECT_EQ(called(kParts), k.moves);
        EXPECT_EQ(calls_to(kPlace).size(), 3u);
        EXPECT_EQ(calls_to(kQueue).size(), 3u);
        // Unlike a failed set-up, leaving through the tail does go through kRelease.
        EXPECT_EQ(called(kRelease), k.freed);
        EXPECT_EQ(get8(kSlot), k.freed ? 0u : 0xE0u);
    }
}

// 0xFF000000 is exactly -256.0 and keeps the bit; one raw unit nearer turns 0x2100 into 0x0100.
// The enemy's own word and child 1's must change together.
TEST_F(TwinDriveTest, the_depth_clears_bit_13_only_nearer_than_minus_256) {
    for (u32 z : {0xFF000000u, 0xFF000001u}) {
        put16(kSlot + 0x70, 0x4000);
        put32(kSlot + 0x3C, z);
        put16(kSlot + 0x18, 0x2100);
        put16(child(1) + 86, 0x2100);
        handle(1);
        EXPECT_EQ(get16(kSlot + 0x18), z == 0xFF000000u ? 0x2100u : 0x0100u);
        EXPECT_EQ(get16(child(1) + 86), z == 0xFF000000u ? 0x2100u : 0x0100u);
    }
}

// Timer 1 runs out and hands over before any hit test. Timer 8 leaves a trail and lives on. Timer
// 9 leaves none, but is hit, scores and hands over at once. Each hand-over adds one to the counter
// at 0x060D3DC0.
TEST_F(TwinDriveTest, the_wreck_leaves_trails_and_hands_over_when_its_timer_runs_out_or_it_is_hit) {
    for (u32 i = 0; i < 16; i++)
        put32(0x06079E74 + 4 * i, 0x06020000 + i);
    struct Case {
        u16 timer;
        u32 hit;
        bool trail, tested, handed, scored;
    } cases[] = {
        {1, 0, false, false, true, false},
        {8, 0, true, true, false, false},
        {9, 0xFFFFFFFF, false, true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timer);
        put16(kSlot + 0x7E, k.timer);
        put16(kSlot + 0x5E, 0x12FF);
        put32(0x060D3DC0, 2);
        answers()[kHit] = k.hit;
        // The low four bits pick one of the 16 table entries: 0x33 gives entry 3, hence 0x06020003
        // below.
        answers()[kRandom] = 0x33;
        answers()[kTrail] = 0x06084000;
        handle(3);
        EXPECT_EQ(called(kTrail), k.trail);
        if (k.trail) {
            // The trail heads half a turn from the wreck: 0x12FF + 0x8000 is 0x92FF, the low byte
            // is dropped, and the result is sign-extended.
            EXPECT_EQ(calls_to(kTrail)[0].extra, 0xFFFF9200u);
            EXPECT_EQ(get16(0x06084000 + 0x58), 256u);
        }
        EXPECT_EQ(called(kHit), k.tested);
        EXPECT_EQ(called(kScore), k.scored);
        EXPECT_EQ(called(kActivate), k.handed);
        EXPECT_EQ(get32(0x060D3DC0), k.handed ? 3u : 2u);
        if (k.handed) {
            EXPECT_EQ(first(kActivate).r4, 0x06020003u);
            EXPECT_FALSE(called(kDrive));
            // The slot is passed on rather than freed, so the frame ends without a release.
            EXPECT_FALSE(called(kRelease));
        } else {
            EXPECT_TRUE(called(kDrive));
            EXPECT_FALSE(called(kGunQueue)); // the wreck's gun is not drawn
        }
    }
}

// The upper digit of 0x35 picks halfword 3, at offset 6. Phase 2 sets up the wreck, moves to phase
// 3 and still draws the parts in the same call; hit tests and trails wait for the next frame.
TEST_F(TwinDriveTest, the_wreck_start_takes_new_hit_points_for_one_frame) {
    put32(0x06090120, 0x35);
    put16(0x060ECE30 + 6, 444);
    handle(2);
    EXPECT_EQ(get16(kSlot + 0x92), 444u);
    EXPECT_EQ(phase(), 3u);
    EXPECT_FALSE(called(kHit));
    EXPECT_FALSE(called(kTrail));
    EXPECT_TRUE(called(kParts));
}

} // namespace
} // namespace stg_b_test
