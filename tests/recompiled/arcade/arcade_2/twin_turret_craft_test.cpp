// The twin-turret craft: set-up with its reservation, the flight frame's
// turret placement, aim and fire, the destruction frame and the wreck.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

// The two turrets are neighbouring records of 96 bytes, reserved together, so the second is found
// from the first by its offset.
constexpr u32 kSlot = slot_at(70), kTurret = 0x060A3000, kTurret1 = kTurret + 96;
constexpr u32 kReserve = 0x0601562A, kPlace = 0x06030BDC, kMovement = 0x06030D30, kMove = 0x06014412;
constexpr u32 kOffView = 0x0602E23A, kRelease = 0x06015792, kHit = 0x06024826, kAward = 0x06026F26;
constexpr u32 kDebris = 0x0602EABA, kTurn = 0x0602E8B2, kMayFire = 0x0602E77E, kSpawn = 0x0602EFC0;
constexpr u32 kQueue = 0x0600E352, kParts = 0x0602D8B0, kExplode = 0x06005D8C, kHandOver = 0x06005F68;
constexpr u32 kProgress = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyedCount = 0x060CC268;
// Base of the handler's local frame. The spawn lists, the stacked argument and the explosion
// pointer are all checked relative to it.
constexpr u32 kFrame = kStack - 32 - 112;
constexpr u32 kPart = 0x060B0000;

class TwinTurretCraft : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kReserve, kPlace, kMovement, kMove, kOffView, kRelease, kHit, kAward, kDebris, kTurn, kMayFire,
               kSpawn, kQueue, kParts, kExplode, kHandOver>();
        put8(kSlot, 1);
        g_answers[kReserve] = kTurret;
    }
    void call() { handler(p_arcade_2::f_060E481C, kSlot); }
    // Enters the flight phase without set-up, so the turret pointer has to be supplied. In the
    // flags, bit 0 lets the craft be dropped out of view and bit 1 makes the turrets work.
    void flying(u32 flags) {
        put8(kSlot + 2, 1);
        put32(kSlot + 0xBC, kTurret);
        put16(kSlot + 0x74, flags);
    }
};

TEST_F(TwinTurretCraft, set_up_reserves_the_turrets_reads_the_tables_and_counts_the_craft) {
    put32(kProgress, 0xFF);
    // Progress 0xFF >> 5 = 7 selects the entry at byte offset 14. The table holds halfwords but
    // the slot keeps bytes, so 0x1234 is stored as 0x34 and the interval 0x5678 as 0x78.
    put16(0x060ED37C + 14, 0x1234); // first delays [7]
    put16(0x060ED38E + 14, 0x5678); // intervals [7]
    put16(kSlot + 0x70, 0xFFFF);
    // Argument 0xFFFF must count as -1 and read the longword before the table base; taken as
    // unsigned it would index far past it.
    put32(0x060EF5AC - 4, 0x0603F000);
    put32(kAppeared, 3);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kPlace}));
    EXPECT_EQ(given(g_calls[0], 2), (Call{kReserve, kSlot, 2, 0, 0}));
    EXPECT_EQ(g_calls[1].r5, 0x0603F000u) << "the spawn argument is signed";
    EXPECT_EQ(get8(kSlot), 0x94u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x96), 0x34u);
    EXPECT_EQ(get8(kSlot + 0x97), 0x78u);
    EXPECT_EQ(get16(kSlot + 0x92), 60u);
    EXPECT_EQ(get16(kSlot + 0x8E), 42u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x500u);
    EXPECT_EQ(get32(kAppeared), 4u);
    for (u32 t : {kTurret, kTurret1}) {
        EXPECT_EQ(get8(t), 20u);
        EXPECT_EQ(get16(t + 6), 0x80u);
        // Both turrets begin at half a turn, which the flight test below maps to pattern 18.
        EXPECT_EQ(get16(t + 78), 0x8000u);
        EXPECT_EQ(get16(t + 82), 0x180u);
        EXPECT_EQ(get32(t + 92), 0x060EF528u);
    }
}

// The reservation comes before any count or table read, so a failure only has to clear the slot.
// The phase stays 0.
TEST_F(TwinTurretCraft, set_up_without_two_records_frees_the_slot_and_counts_nothing) {
    g_answers[kReserve] = 0;
    call();
    EXPECT_EQ(order(), std::vector<u32>{kReserve});
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(get32(kAppeared), 0u);
}

TEST_F(TwinTurretCraft, flight_places_the_turrets_and_patterns_follow_their_angles) {
    struct Case {
        u32 angle, pattern;
    } cases[] = {{0x0000, 2}, {0xFFC0, 2}, {0x07BF, 2}, {0x07C0, 3}, {0xFFBF, 33}, {0x7FC0, 18}, {0x8000, 18}};
    // Adding 0x40 to the angle before taking its top five bits, then 2, gives the pattern. 0x07BF
    // becomes 0x07FF, sector 0, pattern 2; 0x07C0 becomes 0x0800, sector 1, pattern 3; 0xFFC0
    // wraps to sector 0, while 0xFFBF stays in sector 31, pattern 33.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        SetUp();
        flying(0);
        put32(kSlot + 0x34, 0x00100000);
        put32(kSlot + 0x38, 0x00500000);
        put32(kSlot + 0x3C, 0x00030000);
        put32(kSlot + 0x40, 0x00008000);
        put32(kSlot + 0x44, 0xFFFF0000);
        put16(kSlot + 0x18, 0x0123);
        put16(kTurret + 78, k.angle);
        put16(kTurret1 + 78, k.angle);
        put8(kSlot + 0x96, 5);
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kMovement, kMove, kHit, kQueue, kQueue, kQueue, kParts}));
        EXPECT_EQ(g_calls[2].r5, kFrame + 4);
        EXPECT_EQ(g_calls[6], (Call{kParts, kSlot + 0x10, 0x060ED354, 0x060ED304, kSlot + 0x7E}));
        // With the craft at x 16 and y 80, the turrets sit 18 to either side and 45 less in y: -2
        // and 34, both at 35. kMove is only recorded, so the position is still the one set above.
        EXPECT_EQ(get32(kTurret + 36), 0xFFFE0000u);
        EXPECT_EQ(get32(kTurret1 + 36), 0x00220000u);
        for (u32 t : {kTurret, kTurret1}) {
            EXPECT_EQ(get32(t + 40), 0x00230000u);
            EXPECT_EQ(get32(t + 44), 0x00030000u);
            EXPECT_EQ(get16(t + 8), 0x0123u);
            EXPECT_EQ(get16(t + 4), k.pattern);
        }
        EXPECT_EQ(get8(kSlot + 0x96), 5u) << "no countdown while the turrets are idle";
        EXPECT_EQ(get32(kSlot + 0x4C), 0xFFFF8000u) << "minus the velocity between frames";
        EXPECT_EQ(get32(kSlot + 0x50), 0x00010000u);
        TearDown();
    }
}

// The delay at +0x96 is shared by both turrets, yet the reload by the first does not hold back the
// second, so both fire in one frame. The delay is reloaded only when a spawn returns a part: with
// none, both try and it stays 0 for the next frame.
TEST_F(TwinTurretCraft, turrets_aim_count_down_and_fire_each_on_its_own) {
    struct Case {
        const char* what;
        u32 delay, may_fire, spawned, delay_after;
        size_t spawns;
    } cases[] = {
        {"delay 0: both fire", 0, 1, kPart, 7, 2},
        {"delay 1 runs out and fires", 1, 1, kPart, 7, 2},
        {"delay 2 waits", 2, 1, kPart, 1, 0},
        {"may not fire: no reload", 0, 0, kPart, 0, 0},
        {"no part: no reload", 0, 1, 0, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        flying(2);
        put32(kProgress, 0x40);
        // Progress 0x40 >> 5 = 2 selects this entry, which a spawned part receives at +0x72.
        put16(0x060ED39E + 4, 0x0AB0); // shot values [2]
        put8(kSlot + 0x96, k.delay);
        put8(kSlot + 0x97, 7);
        put16(kTurret + 78, 0x9000);
        put16(kTurret1 + 78, 0x1000);
        g_aims = {0x2000, 0x3000};
        g_answers[kTurn] = 0x4444;
        g_answers[kMayFire] = k.may_fire;
        g_answers[kSpawn] = k.spawned;
        call();
        EXPECT_EQ(get8(kSlot + 0x96), k.delay_after);
        EXPECT_EQ(count(kSpawn), k.spawns);
        EXPECT_EQ(get16(kTurret + 78), 0x4444u);
        EXPECT_EQ(get16(kTurret1 + 78), 0x4444u);
        const std::vector<u32> o = order();
        // Skips the three calls that come before the turrets: movement, move and hit test.
        EXPECT_EQ(std::vector<u32>(o.begin() + 3, o.begin() + 7), (std::vector<u32>{kAim, kTurn, kAim, kTurn}));
        // The current angle is passed sign-extended, 0x9000 as 0xFFFF9000, and may change by 0x200
        // at most.
        EXPECT_EQ(g_calls[4], (Call{kTurn, 0xFFFF9000, 0x2000, 0x200, g_calls[4].r7}));
        if (k.spawns == 2) {
            std::vector<Call> spawns;
            for (const Call& c : g_calls)
                if (c.at == kSpawn) spawns.push_back(c);
            // The shots leave at the angle returned by the turn, not at the raw aim, each turret
            // with its own list in the local frame.
            EXPECT_EQ(spawns[0], (Call{kSpawn, kSlot, kFrame + 36, 0x4444, 0x100}));
            EXPECT_EQ(spawns[1], (Call{kSpawn, kSlot, kFrame + 12, 0x4444, 0x100}));
            EXPECT_EQ(get32(kFrame - 4), 0xFFFF8040u);
            if (k.spawned) { EXPECT_EQ(get16(kPart + 0x72), 0x0AB0u); }
        }
        TearDown();
    }
}

TEST_F(TwinTurretCraft, drops_out_of_view_only_when_the_program_allows) {
    // The craft is out of view in both rounds. Without bit 0 it stays and is still hit tested;
    // with it the turret records are released and the slot freed before the hit test.
    for (u32 flags : {0u, 1u}) {
        SCOPED_TRACE(flags);
        SetUp();
        flying(flags);
        g_answers[kOffView] = 1;
        call();
        EXPECT_EQ(get8(kSlot), flags ? 0u : 1u);
        EXPECT_EQ(count(kRelease), flags ? 1u : 0u);
        EXPECT_EQ(count(kHit), flags ? 0u : 1u);
        TearDown();
    }
}

TEST_F(TwinTurretCraft, destruction_still_draws_and_the_wreck_burns_61_frames) {
    flying(0);
    put16(kSlot + 0x66, 0x0777);
    put32(kDestroyedCount, 1);
    g_answers[kHit] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kMovement, kMove, kHit, kAward, kDebris, kQueue, kQueue, kQueue, kParts}));
    EXPECT_EQ(g_calls[3].r5, 5000u);
    EXPECT_EQ(g_calls[4], (Call{kDebris, kSlot + 0x10, 0x060667F8, 0x140, 0xFFFF8040}));
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0777u);
    EXPECT_EQ(get32(kDestroyedCount), 2u);

    const u32 e = slot_at(330);
    g_answers[kExplode] = e;
    put32(kSlot + 0x34, 0x01000000);
    put32(kSlot + 0x38, 0x02000000);
    int frames = 0;
    size_t explosions = 0, randoms = 0;
    while (get8(kSlot + 2) == 2 && frames < 100) {
        g_calls.clear();
        // Each explosion takes two draws, x first: all ones and then zero give the top of the x
        // range and the bottom of the y range.
        g_randoms = {0xFFFFFFFF, 0x00000000};
        call();
        frames++;
        explosions += count(kExplode);
        randoms += count(kRandom);
        if (frames == 1) {
            // The x draw is cut to 22 bits and moved down by 32 units, so it spans -32 to just
            // under 32. The zero draw for y leaves its bare offset of -48.
            EXPECT_EQ(get32(e + 0x34), 0x01000000u + 0x003FFFFF + 0xFFE00000);
            EXPECT_EQ(get32(e + 0x38), 0x02000000u + 0xFFD00000);
            EXPECT_EQ(get16(e + 0x70), 0x100u);
            EXPECT_EQ(get32(kFrame), e);
        }
        // Stops on the frame that sets +0x62 to 0x300, so g_calls still holds the hand-over frame
        // for the checks below.
        if (get16(kSlot + 0x62) == 0x300) break;
    }
    EXPECT_EQ(frames, 61);
    // 16 explosions in 61 frames fit one on frame 1 and another every fourth frame up to the last,
    // with two draws each.
    EXPECT_EQ(explosions, 16u);
    EXPECT_EQ(randoms, 32u);
    EXPECT_EQ(order().back(), kHandOver);
    EXPECT_EQ(*first(kHandOver), (Call{kHandOver, 0x0602F9AC, kSlot, first(kHandOver)->r6, first(kHandOver)->r7}));
    EXPECT_EQ(count(kQueue), 0u) << "the converting frame draws nothing";
    EXPECT_EQ(count(kRelease), 1u);
}

TEST_F(TwinTurretCraft, a_wreck_explosion_without_a_slot_draws_no_number) {
    flying(0);
    put8(kSlot + 2, 2);
    g_answers[kExplode] = 0;
    call();
    // The draws come only after a slot was obtained, so a full table leaves the random sequence
    // untouched. The wreck's counter at +0x7A still advances and the craft is still queued.
    EXPECT_EQ(count(kRandom), 0u);
    EXPECT_EQ(get32(kFrame), 0u);
    EXPECT_EQ(get16(kSlot + 0x7A), 1u);
    EXPECT_EQ(count(kQueue), 3u);
}

} // namespace
