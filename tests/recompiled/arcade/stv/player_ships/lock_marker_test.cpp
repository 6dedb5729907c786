// The web bomb's lock markers: set-up with and without a target, homing and
// free flight with their ends, and the explosion.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace pc = p_stv::ships::callee;

// Marker and target are object slots. The lock entry links them: its first byte repeats the
// target's kind and the word at 4 holds the target's address.
constexpr u32 kMarker = slot_at(300);
constexpr u32 kTarget = slot_at(40);
constexpr u32 kEntry = kWebLockEntries + 64 + 16;

// Repeats the step of the random generator so the tests can work out its rolls. From the seed
// 0x0777 the first value is 0x5AC6 and the second 0x1FB51, with low digits 6 and 1.
u32 lcg(u32 s) {
    return s * 5 + 0x3573;
}

// Runs f_060177E6 on one marker, whose byte at 2 is the phase: 0 set-up, 1 homing, 2 free flight,
// 3 and 4 the explosion, 5 and 6 staying on the enemy. The fixture starts in phase 0 with a valid
// entry and target, but the marker is not linked to the entry until a test stores its address.
class LockMarker : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kRandom>(random_behaviour);
        fake<cal::kAnimStart>();
        fake<cal::kAnimStep>();
        fake<cal::kVelocityFromHeading>();
        fake<pc::kStepAmounts>();
        fake<0x060044DE>();
        // r5 only points to the three words, so they are copied while the call runs; the log alone
        // would keep just the address.
        fake<pc::kPull>([this](SH2Context& c) {
            pulled = {get32(c.r[5]), get32(c.r[5] + 4), get32(c.r[5] + 8)};
        });
        fake<cal::kMove>();
        fake<cal::kMovePlanar>();
        // The fake reads the member at call time, so a test steers the flight by setting
        // velocity_left; 0 means the marker has stopped.
        fake<cal::kDecayAll>([this](SH2Context& c) { c.r[0] = velocity_left; });
        fake<cal::kSound>();
        fake<cal::kFollowLink>([this](SH2Context& c) { c.r[0] = link; });
        fake<pc::kScrollVelocity>();
        fake<pc::kHitEntry>();
        fake<0x0600DBAE>();
        fake<0x0600ECAA>();
        put32(kRandomSeed, 0x0777);
        put8(kMarker, 1);
        put8(kMarker + sl::kOwner, 0x82);
        put16(kMarker + sl::kWord114, 15);
        put16(kMarker + sl::kWord116, 1);
        put32(kPlayerPatternData + 4, 0x06073333);
        put8(kTarget, 0x2C);
        put32(kTarget + sl::kX, fx(10.0));
        put32(kTarget + sl::kY, fx(20.0));
        put32(kTarget + sl::kZ, fx(30.0));
        put_bytes(kEntry, {0x2C, 0, 0, 0});
        put32(kEntry + 4, kTarget);
    }
    // Clears the log first, so the call counts and orders in these tests belong to one frame.
    void frame() {
        g_calls.clear();
        call_on(f_060177E6, kMarker);
    }
    u32 velocity_left = 1, link = 0;
    std::vector<u32> pulled;
};

TEST_F(LockMarker, set_up_with_a_target_homes) {
    put32(kMarker + ps::slot::kLockEntry, kEntry);
    frame();
    const u32 a = lcg(0x0777), b = lcg(a);
    EXPECT_EQ(get8(kMarker), 16u);
    EXPECT_EQ(get8(kMarker + 2), 1u);
    EXPECT_EQ(get8(kMarker + sl::kOwner), 0x56u);
    EXPECT_EQ(get8(kMarker + sl::kHitMask), 0x3Eu);
    EXPECT_EQ(get16(kMarker + 94), 248u);
    // The first roll gives the life: 6 + 60 = 66 frames.
    EXPECT_EQ(get16(kMarker + 126), (a & 15) + 60);
    EXPECT_EQ(get32(kMarker + sl::kLockTarget), kTarget);
    // The target's kind is kept as well as its address, so a slot that has changed its kind can be
    // told from the target that was locked.
    EXPECT_EQ(get8(kMarker + 0x97), 0x2Cu);
    EXPECT_EQ(get16(kMarker + sl::kSpeed), 0x0400u);
    // The second roll gives the growth of the pull, 1 + 2 = 3, and the pull itself starts at 0.
    EXPECT_EQ(get32(kMarker + sl::kStepY), (b & 15) + 2);
    EXPECT_EQ(get32(kMarker + sl::kStepZ), 0u);
    EXPECT_EQ(calls_to(cal::kAnimStart)[0].r5(), ps::kPieceScript);
    // The set-up frame ends before the hit entry and the last call that a flight frame makes.
    EXPECT_TRUE(calls_to(pc::kHitEntry).empty());
    EXPECT_TRUE(calls_to(0x0600DBAE).empty());
}

TEST_F(LockMarker, set_up_without_a_target_flies_free) {
    struct Case {
        const char* name;
        u32 entry, entry_kind, target_kind;
    };
    // Each case breaks one link: no entry address, an entry with kind 0, and a target whose kind
    // no longer matches the entry.
    const Case cases[] = {{"no entry", 0, 0x2C, 0x2C},
                          {"empty entry", kEntry, 0, 0x2C},
                          {"target changed", kEntry, 0x2C, 0x2D}};
    for (const Case& c : cases) {
        put8(kMarker + 2, 0);
        put16(kMarker + sl::kWord114, 0);
        put32(kMarker + ps::slot::kLockEntry, c.entry);
        put8(kEntry, c.entry_kind);
        put8(kTarget, c.target_kind);
        // The seed is set again for each case, so the second roll is the same and the step amount
        // is always 1 + 16 = 17.
        put32(kRandomSeed, 0x0777);
        frame();
        const u32 b = lcg(lcg(0x0777));
        EXPECT_EQ(get8(kMarker + 2), 2u) << c.name;
        EXPECT_EQ(get16(kMarker + sl::kSpeed), 0x1000u) << c.name;
        EXPECT_EQ(get16(kMarker + 94), 8u);
        EXPECT_EQ(calls_to(pc::kStepAmounts)[0].r5(), (b & 15) + 16) << c.name;
        EXPECT_EQ(get8(kEntry), c.entry_kind) << "the entry is not written";
    }
}

TEST_F(LockMarker, homing_pulls_toward_the_target_and_lets_go_when_it_is_gone) {
    put8(kMarker + 2, 1);
    put32(kMarker + ps::slot::kLockEntry, kEntry);
    put32(kMarker + sl::kLockTarget, kTarget);
    put8(kMarker + 0x97, 0x2C);
    put32(kMarker + sl::kStepY, 5);
    // The pull grows by the step in Y each frame: 0xFFFE + 5 would be 0x10003 and is held at
    // 0x10000.
    put32(kMarker + sl::kStepZ, 0xFFFE);
    put32(kMarker + sl::kX, fx(4.0));
    put16(kMarker + 126, 10);
    frame();
    EXPECT_EQ(get32(kMarker + sl::kStepZ), 0x10000u); // capped
    EXPECT_EQ(calls_to(pc::kPull)[0].r6(), 0x10000u);
    EXPECT_EQ(calls_to(pc::kPull)[0].r4(), kMarker + sl::kVelocityX);
    // The vector is target minus marker. Only X differs from the target's own position, 10.0 - 4.0
    // = 6.0.
    EXPECT_EQ(pulled, (std::vector<u32>{fx(6.0), fx(20.0), fx(30.0)}));
    EXPECT_EQ(calls_to(0x060044DE)[0].r4(), kTarget + sl::kX);
    EXPECT_EQ(get16(kMarker + 126), 9u);
    const std::vector<u32> want{0x060044DE, pc::kPull, cal::kMove, cal::kAnimStep, pc::kHitEntry, 0x0600DBAE};
    EXPECT_EQ(order(), want);
    EXPECT_EQ(calls_to(pc::kHitEntry)[0].r5(), 0x000A0000u);

    // With the target's kind at 0 the marker frees its entry and changes to free flight, but this
    // frame still uses the homing movement and counts the life.
    put8(kTarget, 0); // gone
    frame();
    EXPECT_EQ(get8(kMarker + 2), 2u);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(calls_to(pc::kStepAmounts).size(), 1u);
    EXPECT_EQ(calls_to(cal::kMove).size(), 1u); // still moves in that frame
    EXPECT_EQ(get16(kMarker + 126), 8u);
}

TEST_F(LockMarker, flight_ends_by_a_hit_or_by_its_life) {
    struct Case {
        const char* name;
        u32 phase, struck, link, life, velocity;
        u32 phase_after, life_after;
        bool moved;
    };
    // A hit leads to phase 5 when the link kind is set and to the explosion when it is not. The
    // life is tested before it is lowered, so 0 flies one more frame and 0xFFFF, which is -1,
    // ends. In free flight the movement comes first, and a marker that has stopped explodes even
    // if it was also hit.
    const Case cases[] = {
        {"homing hit with a link", 1, 0x2C, 0x2C, 10, 1, 5, 10, false},
        {"homing hit without", 1, 0x2C, 0, 10, 1, 3, 10, false},
        {"life 0 flies on", 1, 0, 0, 0, 1, 1, 0xFFFF, true},
        {"life -1 ends", 1, 0, 0, 0xFFFF, 1, 3, 0xFFFE, true},
        {"free hit still moves", 2, 0x2C, 0x2C, 10, 1, 5, 10, true},
        {"stopped before the hit counts", 2, 0x2C, 0x2C, 10, 0, 3, 10, true},
        {"free life ends", 2, 0, 0, 0xFFFF, 1, 3, 0xFFFE, true},
    };
    for (const Case& c : cases) {
        put8(kMarker + 2, c.phase);
        put32(kMarker + ps::slot::kLockEntry, kEntry);
        put8(kEntry, 0x2C);
        put8(kTarget, 0x2C);
        put32(kMarker + sl::kLockTarget, kTarget);
        put8(kMarker + 0x97, 0x2C);
        put8(kMarker + sl::kStruck, c.struck);
        put8(kMarker + sl::kLinkKind, c.link);
        put16(kMarker + 126, c.life);
        velocity_left = c.velocity;
        frame();
        EXPECT_EQ(get8(kMarker + 2), c.phase_after) << c.name;
        EXPECT_EQ(get16(kMarker + 126), c.life_after) << c.name;
        // Homing moves with one routine and free flight with the other, so the phase at the start
        // of the frame decides which to count.
        const size_t moves = calls_to(c.phase == 1 ? cal::kMove : cal::kMovePlanar).size();
        EXPECT_EQ(moves, c.moved ? 1u : 0u) << c.name;
        EXPECT_EQ(calls_to(0x0600DBAE).size(), 1u) << c.name;
        // The entry is freed exactly when homing ends. Free flight leaves it alone, because by
        // then the entry may serve another lock.
        const bool lets_go = c.phase == 1 && c.phase_after != 1;
        EXPECT_EQ(get8(kEntry), lets_go ? 0u : 0x2Cu) << c.name;
    }
}

TEST_F(LockMarker, the_explosion_grows_by_the_size_table_and_ends) {
    // Four sizes and a zero, which ends the explosion: it is drawn in four frames and removed in
    // the fifth.
    put_words(ps::kMarkerSizes, {0x40, 0x80, 0xC0, 0x100, 0});
    put8(kMarker + 2, 3);
    // Chosen so that the step wraps in 16 bits: 0xFF00 + 0x200 becomes 0x0100.
    put16(kMarker + 94, 0xFF00);
    frame();
    // Phase 3 makes the sound and already draws the first size in the same frame, but registers no
    // hit.
    EXPECT_EQ(order(), (std::vector<u32>{cal::kSound, 0x0600ECAA}));
    EXPECT_EQ(g_calls[0].r4(), 0x801Au);
    EXPECT_EQ(get8(kMarker + 2), 4u);
    EXPECT_EQ(get8(kMarker + sl::kDamage), 6u);
    EXPECT_EQ(get8(kMarker + sl::kHitMask), 0x3Fu);
    EXPECT_EQ(get32(kMarker + sl::kPatternData), 0x06073333u);
    EXPECT_EQ(get16(kMarker + sl::kPattern), 1u);
    EXPECT_EQ(get16(kMarker + sl::kWord124), 1u);
    EXPECT_EQ(get16(kMarker + 98), 0x40u);
    EXPECT_EQ(get16(kMarker + 94), 0x0100u);
    for (u32 n = 2; n <= 4; n++) {
        frame();
        EXPECT_EQ(calls_to(pc::kScrollVelocity).size(), 1u);
        // The hit entry is made only at the largest size, in the fourth frame; its argument is
        // that size shifted left by 14.
        EXPECT_EQ(calls_to(pc::kHitEntry).size(), n == 4 ? 1u : 0u) << n;
    }
    EXPECT_EQ(calls_to(pc::kHitEntry)[0].r5(), 0x100u << 14);
    frame();
    EXPECT_EQ(get8(kMarker), 0u);
    EXPECT_TRUE(calls_to(0x0600ECAA).empty());
}

TEST_F(LockMarker, on_the_enemy_until_it_is_gone_and_unknown_phases) {
    // Without a zero among the sizes, the explosion reached below does not remove the marker.
    put_words(ps::kMarkerSizes, {0x40, 0x40, 0x40, 0x40, 0x40});
    put8(kMarker + 2, 5);
    frame();
    EXPECT_EQ(get8(kMarker + 2), 6u);
    link = 0;
    frame();
    EXPECT_EQ(get8(kMarker + 2), 6u);
    EXPECT_EQ(calls_to(cal::kFollowLink)[0].r4(), kMarker);
    // A result of -1 ends the stay on the enemy, and the same frame already draws the explosion.
    link = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kMarker + 2), 4u);
    EXPECT_EQ(calls_to(0x0600ECAA).size(), 1u);

    // A phase without a case of its own does not move the marker; it only runs the three calls
    // that close a flight frame.
    put8(kMarker + 2, 7);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{cal::kAnimStep, pc::kHitEntry, 0x0600DBAE}));
}

} // namespace
} // namespace stv_test
