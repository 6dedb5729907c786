// The twin-turret gunship: its set-up and failed reservation, the flight with
// its leave gate, the turrets placed, turned and fired under the script's
// flags and the shared countdown, their pictures, the destruction and the 61
// burning frames before it becomes a large explosion.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kCountdowns = 0x060ED480, kReloads = 0x060ED492, kShotWords = 0x060ED4A2;
constexpr u32 kLeftShots = 0x060ED4B4, kRightShots = 0x060ED4CC, kHitBlock = 0x060ED4E4;
constexpr u32 kScripts = 0x060EF6BC;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kReserve = 0x06017716, kRelease = 0x0601788A;
constexpr u32 kScriptStart = 0x06034380, kScriptFrame = 0x060344D4, kOffView = 0x0603171E;
constexpr u32 kHit = 0x06027A2E, kScore = 0x0602A246, kDebris = 0x06031F9E;
constexpr u32 kAim = 0x06031B90, kMayFire = 0x06031C62, kShots = 0x060324A4, kThrust = 0x06030D94;
// Two neighbouring records, number 12 for the left turret and 13 for the right. The ship stores
// only the address of the first, so the second is found by adding 96.
constexpr u32 kTurret = 0x060BF44C + 96 * 12;
constexpr u32 kTurret2 = kTurret + 96;
constexpr u32 kFlags = 116, kBurning = 122, kReload = 151;
constexpr u32 kAngle = 78;
using ScriptStart = Answer<kScriptStart>;
using ScriptFrame = Answer<kScriptFrame>;
using OffView = Answer<kOffView>;
using Hit = Answer<kHit>;
using Score = Answer<kScore>;
using Debris = Answer<kDebris>;
using Release = Answer<kRelease>;
using Thrust = Answer<kThrust>;
using MayFire = Answer<kMayFire>;

// The reservation: gives the made-up pair of records, or none.
u32& reserved() {
    static u32 r;
    return r;
}
// Besides the link at +188, a success writes the number of records to +157. A failure writes
// neither.
void reserve(SH2Context& c) {
    log().push_back({kReserve, c.r[4], c.r[5], 0, 0, 0});
    if (reserved() != 0) {
        put32(c.r[4] + 188, reserved());
        put_bytes(c.r[4] + 157, {u8(c.r[5])});
    }
    c.r[0] = reserved();
    rts(c);
}
// The aim: a set angle for each turret record.
u32& aim_at(u32 record) {
    static u32 left, right;
    return record == kTurret ? left : right;
}
void aim(SH2Context& c) {
    log().push_back({kAim, c.r[4], 0, 0, 0, 0});
    c.r[0] = aim_at(c.r[4]);
    rts(c);
}
// The linked shots: records the call, answers a shot slot or none.
u32& shot_slot() {
    static u32 s;
    return s;
}
// The fifth argument is passed on the stack, so it is read through r15 at the moment of the call.
void shots(SH2Context& c) {
    log().push_back({kShots, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    c.r[0] = shot_slot();
    rts(c);
}

class TwinGunshipTest : public StgOTest {
  protected:
    // By default the ship is in view and unhurt, both turrets may fire, and both aims equal the
    // starting angle, so nothing turns unless a test asks for it.
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kReserve, reserve);
        stand_in(kRelease, Release::fn);
        stand_in(kScriptStart, ScriptStart::fn);
        stand_in(kScriptFrame, ScriptFrame::fn);
        stand_in(kOffView, OffView::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kScore, Score::fn);
        stand_in(kDebris, Debris::fn);
        stand_in(kAim, aim);
        stand_in(kMayFire, MayFire::fn);
        stand_in(kShots, shots);
        stand_in(kThrust, Thrust::fn);
        reserved() = kTurret;
        OffView::value() = 0;
        Hit::value() = 0;
        MayFire::value() = 0xFFFFFFFF;
        shot_slot() = slot_at(300);
        aim_at(kTurret) = 0x8000;
        aim_at(kTurret2) = 0x8000;
        put32(kGameProgress, 0x60); // level 3
        // Entry 3 of the halfword tables is at +6, and of the script pointers at +12. The upper
        // bytes 1 and 2 are there to be dropped: the slot must receive 5 and 9.
        put16(kCountdowns + 6, 0x0105);
        put16(kReloads + 6, 0x0209);
        put16(kShotWords + 6, 0x4321);
        put32(kLeftShots, 0x06011110);
        put32(kRightShots, 0x06022220);
        put32(kHitBlock, 0x0A0B0C0D);
        put32(kScripts + 12, 0x060EE100);
        put32(kAppeared, 7);
        put32(kDestroyed, 3);
    }
    void step() { run_handler(p_stg_o::f_060E48D4); }
    // Skips the set-up and builds a ship at (40, 90) with velocity (1, -2), so one call of flight
    // takes it to (41, 88). Both turrets point at 0x8000 with their pictures ready.
    void in_phase(u32 phase, u16 flags = 0) {
        put_bytes(kObj, {0x94, 0, u8(phase), 0});
        put16(kObj + kPattern, 1);
        put16(kObj + kFlags, flags);
        put32(kObj + 188, kTurret);
        put_vec(kObj + kX, fx(40), fx(90), fx(-3));
        put_vec(kObj + kVelocityX, fx(1), fx(-2), 0);
        put_vec(kObj + kOffsetX, 0u - fx(1), fx(2), 0);
        put16(kObj + kColour, 0x0123);
        for (u32 t : {kTurret, kTurret2}) {
            put_bytes(t, {20});
            put16(t + 6, 0x80);
            put16(t + kAngle, 0x8000);
            put32(t + 92, 0x060EF638);
        }
        // The countdown is at zero and its reload byte holds 9, so a ship with the aim bit set
        // fires on its first call.
        put_bytes(kObj + kCountdown, {0, 9});
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

TEST_F(TwinGunshipTest, sets_up_both_turrets_and_counts_itself_without_a_draw) {
    put_bytes(kObj, {1, 0, 0, 0});
    put16(kObj + 112, 3);
    // These fields start out non-zero so that the zeros expected below prove that the set-up
    // cleared them and did not merely find them empty.
    put_vec(kObj + kOffsetX, 1, 2, 3);
    put32(kObj + 164, 9);
    put32(kObj + 184, 9);
    put16(kObj + 124, 9);
    step();
    EXPECT_EQ(get8(kObj), 0x94u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kColour), 0x0100u);
    EXPECT_EQ(get16(kObj + kSavedColour), 0x0100u);
    EXPECT_EQ(get32(kObj + kPatternTable), 0x060EF638u);
    EXPECT_EQ(get8(kObj + kHitClass), 0xC4u);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    EXPECT_EQ(get16(kObj + kHitShape), 42u);
    EXPECT_EQ(get8(kObj + kSize), 44u);
    EXPECT_EQ(get16(kObj + kDurability), 60u);
    EXPECT_EQ(get16(kObj + 158), 0x500u);
    EXPECT_EQ(get32(kObj + kOffsetX), 0u);
    EXPECT_EQ(get32(kObj + kOffsetZ), 0u);
    EXPECT_EQ(get32(kObj + 164), 0u);
    EXPECT_EQ(get32(kObj + 184), 0u);
    EXPECT_EQ(get16(kObj + 124), 0u);
    EXPECT_EQ(get8(kObj + kCountdown), 0x05u);
    EXPECT_EQ(get8(kObj + kReload), 0x09u);
    EXPECT_EQ(get16(kObj + kFlags), 0u);
    // Both records must come out alike, the second just as complete as the first.
    for (u32 t : {kTurret, kTurret2}) {
        EXPECT_EQ(get8(t), 20u);
        EXPECT_EQ(get16(t + 6), 0x80u);
        EXPECT_EQ(get16(t + 82), 0x180u);
        EXPECT_EQ(get16(t + kAngle), 0x8000u);
        EXPECT_EQ(get32(t + 92), 0x060EF638u);
    }
    ASSERT_EQ(calls_to(kReserve).size(), 1u);
    // The pair is requested in a single call, so the ship gets two turrets or none.
    EXPECT_EQ(calls_to(kReserve)[0].r5, 2u);
    ASSERT_EQ(calls_to(kScriptStart).size(), 1u);
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060EE100u);
    EXPECT_EQ(get32(kAppeared), 8u);
    EXPECT_EQ(queued(), 0u);
}

// A failed reservation frees the slot before the script is started and before the ship is counted.
TEST_F(TwinGunshipTest, without_two_records_it_frees_its_slot_uncounted) {
    reserved() = 0;
    put_bytes(kObj, {1, 0, 0, 0});
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(get32(kAppeared), 7u);
    EXPECT_TRUE(calls_to(kScriptStart).empty());
}

// Flag bit 1 allows the ship to leave, and without it the view is not even tested. A ship that
// leaves releases its turrets and ends the call there, with no hit test and no picture.
TEST_F(TwinGunshipTest, places_its_turrets_and_leaves_only_with_its_leave_bit) {
    struct Case {
        const char* name;
        u16 flags;
        u32 off_view;
        bool removed;
        size_t view_tests;
    } const cases[] = {
        {"no leave bit: not even tested", 0, 0xFFFFFFFF, false, 0},
        {"leave bit, in view", 1, 0, false, 1},
        {"leave bit, out of view", 1, 0xFFFFFFFF, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(1, c.flags);
        OffView::value() = c.off_view;
        const u32 drawn = queued();
        step();
        EXPECT_EQ(get8(kObj), c.removed ? 0u : 0x94u);
        EXPECT_EQ(calls_to(kOffView).size(), c.view_tests);
        EXPECT_EQ(calls_to(kRelease).size(), c.removed ? 1u : 0u);
        EXPECT_EQ(calls_to(kHit).size(), c.removed ? 0u : 1u);
        // Three pictures for a ship that stays: the hull and its two turrets.
        EXPECT_EQ(queued(), drawn + (c.removed ? 0u : 3u));
        if (c.removed) continue;
        EXPECT_EQ(get32(kObj + kX), fx(41));
        // The turrets are placed from the position after the move: x 41 gives 23 and 59, 18 to
        // either side, and y 88 gives 43. Working from the old position would leave them a call
        // behind the hull.
        EXPECT_EQ(get32(kTurret + 36), fx(41 - 18));
        EXPECT_EQ(get32(kTurret2 + 36), fx(41 + 18));
        EXPECT_EQ(get32(kTurret + 40), fx(88 - 45));
        EXPECT_EQ(get32(kTurret2 + 40), fx(88 - 45));
        EXPECT_EQ(get32(kTurret2 + 44), fx(-3));
        EXPECT_EQ(get16(kTurret + 8), 0x0123u);
        EXPECT_EQ(get16(kTurret2 + 8), 0x0123u);
    }
}

// Without flag bit 2 the turrets neither aim nor fire, although the aim answer of 0x7000 differs
// from their angle. The countdown stays at 3, so no waiting time passes while the bit is off.
TEST_F(TwinGunshipTest, turrets_hold_still_and_the_countdown_waits_without_the_aim_bit) {
    in_phase(1, 0);
    put_bytes(kObj + kCountdown, {3});
    aim_at(kTurret) = 0x7000;
    step();
    EXPECT_EQ(get16(kTurret + kAngle), 0x8000u);
    EXPECT_EQ(get16(kTurret + 4), 18u);
    EXPECT_EQ(get16(kTurret2 + 4), 18u);
    EXPECT_EQ(get8(kObj + kCountdown), 3u);
    EXPECT_TRUE(calls_to(kAim).empty());
    EXPECT_TRUE(calls_to(kShots).empty());
}

// The limit is 0x200 a call. A gap of 0x100 is closed exactly, without overshooting, and one of
// 0x1000 gives a full step to 0x8200. An exact half turn goes downwards, from 0 through the wrap
// to 0xFE00.
TEST_F(TwinGunshipTest, turrets_turn_the_shorter_way_at_a_limited_rate) {
    struct Case {
        u16 from, aim, to;
    } const cases[] = {{0x8000, 0x7F00, 0x7F00},
                       {0x8000, 0x9000, 0x8200},
                       {0x0000, 0x8000, 0xFE00},
                       {0x1000, 0x0F80, 0x0F80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        in_phase(1, 2);
        // A running countdown keeps the shots out of this test.
        put_bytes(kObj + kCountdown, {5});
        put16(kTurret + kAngle, c.from);
        aim_at(kTurret) = c.aim;
        aim_at(kTurret2) = 0x8000;
        step();
        EXPECT_EQ(get16(kTurret + kAngle), c.to);
        EXPECT_EQ(get16(kTurret2 + kAngle), 0x8000u);
    }
}

// The countdown is judged once for both turrets. A value of 1 reaches 0 and fires in the same
// call, and the reload from one turret's shot must not silence the other. If no shot spawns, it
// stays at 0, so the next call tries again.
TEST_F(TwinGunshipTest, the_shared_countdown_gates_both_turrets_and_a_shot_reloads_it) {
    struct Case {
        const char* name;
        u8 countdown;
        u32 left_may, right_may;
        u32 shot;
        size_t shots;
        u8 countdown_after;
    } const cases[] = {
        {"countdown runs", 3, ~0u, ~0u, slot_at(300), 0, 2},
        {"countdown ends: both fire", 1, ~0u, ~0u, slot_at(300), 2, 9},
        {"at zero: both fire", 0, ~0u, ~0u, slot_at(300), 2, 9},
        {"no free shot slot: no reload", 0, ~0u, ~0u, 0, 2, 0},
        {"neither may fire", 0, 0, 0, slot_at(300), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(1, 2);
        put_bytes(kObj + kCountdown, {c.countdown, 9});
        MayFire::value() = c.left_may;
        shot_slot() = c.shot;
        // The shot slot outlives a case, so it is cleared here. Otherwise an earlier 0x4321 would
        // hide a missing write.
        put16(slot_at(300) + 114, 0);
        step();
        EXPECT_EQ(get8(kObj + kCountdown), c.countdown_after);
        const std::vector<Call> fired = calls_to(kShots);
        ASSERT_EQ(fired.size(), c.shots);
        EXPECT_EQ(calls_to(kMayFire).size(), c.countdown > 1 ? 0u : 2u);
        if (fired.empty()) continue;
        EXPECT_EQ(fired[0].r4, kObj);
        EXPECT_EQ(get32(fired[0].r5), 0x06011110u); // the frame's copy of the left list
        // The two lists are read after both shots, so they must sit at different places in the
        // frame. One shared buffer would show the right list twice.
        EXPECT_EQ(get32(fired[1].r5), 0x06022220u);
        // The turret's angle of 0x8000 arrives sign-extended to 32 bits.
        EXPECT_EQ(fired[0].r6, 0xFFFF8000u);
        EXPECT_EQ(fired[0].r7, 256u);
        EXPECT_EQ(fired[0].stacked, 0xFFFF8040u);
        // The word for the level is written into the new shot itself, so with no shot there is
        // nothing to write to.
        EXPECT_EQ(get16(slot_at(300) + 114), c.shot ? 0x4321u : 0u);
    }
}

// Thirty-two pictures, 2 to 33: add 0x40 to the angle, wrap at 16 bits, shift right by 11, add 2.
// So 0x07BF becomes 0x07FF and gives 2, 0x07C0 becomes 0x0800 and gives 3, and 0xFFC0 wraps round
// to 2 again.
TEST_F(TwinGunshipTest, turret_pictures_step_every_2048_less_64) {
    struct Case {
        u16 angle;
        u16 pattern;
    } const cases[] = {{0x0000, 2}, {0x4000, 10}, {0x8000, 18}, {0xC000, 26},
                       {0xFFC0, 2}, {0xFFBF, 33}, {0x07BF, 2},  {0x07C0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        in_phase(1, 0);
        put16(kTurret + kAngle, c.angle);
        step();
        EXPECT_EQ(get16(kTurret + 4), c.pattern);
    }
}

// The hit changes status and phase but does not end the call: both turrets still fire and all
// three pictures are queued. Credit and hit class are cleared.
TEST_F(TwinGunshipTest, destroyed_it_scores_and_still_aims_and_fires_that_frame) {
    in_phase(1, 2);
    put16(kObj + kSavedColour, 0x0100);
    put16(kObj + kColour, 0x7FFF);
    Hit::value() = 0xFFFFFFFF;
    step();
    EXPECT_EQ(get8(kObj), 0xFFu);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kObj + kBurning), 0u);
    EXPECT_EQ(get8(kObj + kCredit), 0u);
    EXPECT_EQ(get8(kObj + kHitClass), 0u);
    // The turrets get the saved colour, not the 0x7FFF the hull had when it was hit, so the colour
    // is restored before it is copied to them.
    EXPECT_EQ(get16(kTurret + 8), 0x0100u);
    EXPECT_EQ(get32(kDestroyed), 4u);
    ASSERT_EQ(calls_to(kScore).size(), 1u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
    ASSERT_EQ(calls_to(kDebris).size(), 1u);
    EXPECT_EQ(calls_to(kDebris)[0],
              (Call{kDebris, kObj + 16, 0x0606FB40, 0x140, 0xFFFF8040, calls_to(kDebris)[0].stacked}));
    EXPECT_EQ(calls_to(kShots).size(), 2u);
    EXPECT_EQ(queued(), 3u);
}

// Runs the burning phase until the slot's handler changes. Explosions and pictures add up over the
// whole run and are counted at the end.
TEST_F(TwinGunshipTest, burns_61_frames_with_sixteen_explosions_then_becomes_one) {
    in_phase(2);
    put_bytes(kObj, {0xFF});
    put_vec(kObj + kX, fx(100), fx(50), fx(-20));
    put32(kRandomSeed, 0x1357);
    int calls = 0;
    while (get32(kObj + kHandler) != 0x06032F98 && calls < 100) {
        calls++;
        step();
    }
    EXPECT_EQ(calls, 61);
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kSecondScale), 0x300u);
    EXPECT_EQ(get16(kObj + kHeading), 0u);
    // The turret pair is given back once, although the slot itself lives on as the explosion.
    EXPECT_EQ(calls_to(kRelease).size(), 1u);
    u32 explosions = 0;
    // Nothing runs the explosions here, so none of their slots is freed and each new one takes the
    // next higher slot. The first empty slot ends the run, and a gap would fail the index check.
    for (u32 k = 320; k < 384; k++) {
        const u32 e = slot_at(k);
        if (get8(e) == 0) continue;
        explosions++;
        EXPECT_EQ(k, 320 + explosions - 1); // searched upwards
        EXPECT_EQ(get16(e + 112), 0x100u);
        EXPECT_EQ(get32(e + kZ), fx(-20));
        const i32 dx = i32(get32(e + kX) - fx(100)), dy = i32(get32(e + kY) - fx(50));
        // A 22-bit draw spans 64 units. Less 32 it gives x from -32 up to just under 32, and less
        // 48 it gives y from -48 to just under 16. Both are measured from the starting position,
        // although the slot has a velocity.
        EXPECT_TRUE(dx >= -32 * 65536 && dx < 32 * 65536) << dx;
        EXPECT_TRUE(dy >= -48 * 65536 && dy < 16 * 65536) << dy;
    }
    EXPECT_EQ(explosions, 16u);
    // A burning ship is neither tested for hits nor moved by its script.
    EXPECT_TRUE(calls_to(kHit).empty());
    EXPECT_TRUE(calls_to(kScriptFrame).empty());
    // Only 60 of the 61 calls draw: the last one turns the slot into the explosion and queues
    // nothing.
    EXPECT_EQ(queued(), 3u * 60);
}

// The first burning call already makes an explosion. Swapping the two draws would still land
// within the ranges, so the exact values are checked here. 0xFFE00000 is -32 and 0xFFD00000 is
// -48.
TEST_F(TwinGunshipTest, an_explosion_draws_x_then_y_from_the_shared_sequence) {
    in_phase(2);
    put_bytes(kObj, {0xFF});
    const u32 seed = 0x2468;
    put32(kRandomSeed, seed);
    step();
    const u32 rx = next_random(seed), ry = next_random(rx);
    const u32 e = slot_at(320);
    EXPECT_EQ(get32(e + kX), (rx & 0x3FFFFF) + fx(40) + 0xFFE00000);
    EXPECT_EQ(get32(e + kY), (ry & 0x3FFFFF) + fx(90) + 0xFFD00000);
    // The stored seed is the second draw, so an explosion costs exactly two.
    EXPECT_EQ(get32(kRandomSeed), ry);
}

// Phases above 2 must leave the slot alone. The log and the queue are checked once, after all
// three values.
TEST_F(TwinGunshipTest, other_phases_do_nothing) {
    for (u8 p : {3, 4, 0xFF}) {
        in_phase(p);
        step();
        EXPECT_EQ(phase(), p);
    }
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(queued(), 0u);
}

} // namespace
} // namespace stg_o_test
