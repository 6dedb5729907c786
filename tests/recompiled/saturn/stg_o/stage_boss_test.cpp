// The stage 3 boss: its set-up and approach, the first form's attack cycle
// and the switch to the ring, the ring's volleys and waits, the aim clamp,
// the fight time-out, the destruction and death sequence, and the
// departure off the screen.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kBoss = slot_at(200);
constexpr u32 kTable = 0x060E0FD8;
// One word per phase, 0 to 14. Phases 2 to 4 share a handler, and so do 9 to 11, so those handlers
// have to tell their phases apart themselves.
constexpr u16 kHandlers[15] = {0x036, 0x190, 0x222, 0x222, 0x222, 0x42E, 0x4CC, 0x50C,
                               0x568, 0x5A2, 0x5A2, 0x5A2, 0x5CE, 0x6F4, 0xA10};

constexpr u32 kStrength = 0x0602AE7C;
constexpr u32 kStartMove = 0x06034380;
constexpr u32 kRingParts = 0x060324A4;
constexpr u32 kHullParts = 0x0603242C;
constexpr u32 kGunParts = 0x06032562;
constexpr u32 kSpriteType = 0x0605E6F0;
constexpr u32 kWindows = 0x06060FB0;
constexpr u32 kPushDecay = 0x0601715C;
constexpr u32 kSoftHit = 0x06027C02;
constexpr u32 kHit = 0x06027A2E;
constexpr u32 kNearer = 0x06031CE8;
constexpr u32 kDraw = 0x0600F1BC;
constexpr u32 kScore = 0x0602A246;
constexpr u32 kFollow = 0x0601D9A0;
constexpr u32 kPlayerBit = 0x0602AB84;
constexpr u32 kResult = 0x0603B0F2;
constexpr u32 kThrow = 0x060320C0;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kStartLow = 0x06007C38;
constexpr u32 kStartHigh = 0x06007CEC;
template <u32 A> using A_ = Answer<A>;

class StageBossTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        const std::pair<u32, SH2Fn> callees[] = {
            {kStrength, A_<kStrength>::fn},   {kStartMove, A_<kStartMove>::fn},
            {kRingParts, A_<kRingParts>::fn}, {kHullParts, A_<kHullParts>::fn},
            {kGunParts, A_<kGunParts>::fn},   {kSpriteType, A_<kSpriteType>::fn},
            {kWindows, A_<kWindows>::fn},     {kPushDecay, A_<kPushDecay>::fn},
            {kSoftHit, A_<kSoftHit>::fn},     {kHit, A_<kHit>::fn},
            {kNearer, A_<kNearer>::fn},       {kDraw, A_<kDraw>::fn},
            {kScore, A_<kScore>::fn},         {kFollow, A_<kFollow>::fn},
            {kPlayerBit, A_<kPlayerBit>::fn}, {kResult, A_<kResult>::fn},
            {kThrow, A_<kThrow>::fn},         {kSound, A_<kSound>::fn},
            {kStartLow, A_<kStartLow>::fn},   {kStartHigh, A_<kStartHigh>::fn},
        };
        for (auto [address, fn] : callees)
            stand_in(address, fn);
        A_<kHit>::value() = 0;
        A_<kNearer>::value() = 0;
        // Zero from either start routine means that nothing was started; the death test answers
        // with a real slot instead.
        A_<kStartHigh>::value() = 0;
        A_<kStartLow>::value() = 0;
        // The table has to be in emulated memory before the first step, since the phase is
        // dispatched through it.
        for (u32 i = 0; i < 15; i++)
            put16(kTable + 2 * i, kHandlers[i]);
        put_bytes(kBoss, {1, 0, 0, 0});
    }
    void step() { run_handler(p_stg_o::f_060E0F6C, kBoss); }
    u32 phase() const { return get8(kBoss + kPhase); }
    // Puts the boss in the middle of a fight at full strength, 100 of 100, with the fight clock at
    // 0. Position and target are both (0, -32), so it has nowhere to move unless a test changes
    // one of them.
    void fighting(u8 phase, u16 command) {
        put_bytes(kBoss, {0x99, 0, phase, 0});
        put16(kBoss + 0x74, command);
        put16(kBoss + 0x92, 100);
        put16(kBoss + 0x94, 100);
        put16(kBoss + 0x82, 0);
        put_vec(kBoss + kX, 0, 0xFFE00000, 0);
        put_vec(kBoss + 0x4C, 0, 0xFFE00000, 0);
    }
};

TEST_F(StageBossTest, set_up_starts_the_parts_and_approaches_until_in_place) {
    put32(0x060D3DBC, 0);
    step();
    EXPECT_EQ(get8(kBoss), 0x99u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kBoss + 0x8E), 0x2Fu);
    EXPECT_EQ(get8(kBoss + 0x9C), 2u);
    EXPECT_EQ(get16(kBoss + 0x9E), 0x7000u);
    EXPECT_EQ(get32(kBoss + 0x50), 0xFFE00000u);
    // 0xFFE0 read as a signed word is -32, the same height as the 16.16 value 0xFFE00000 in the
    // target.
    EXPECT_EQ(get16(kBoss + 0x20), 0xFFE0u);
    EXPECT_EQ(get32(0x060D3DBC), 1u);
    EXPECT_EQ(calls_to(kRingParts).at(0).stacked, 0x30u);
    EXPECT_EQ(calls_to(kRingParts).at(0).r7, 0xD0u);
    EXPECT_EQ(calls_to(kHullParts).at(0).r5, 0x060ECCE0u);
    EXPECT_EQ(calls_to(kGunParts).at(0).r5, 0x060ECD6Cu);
    EXPECT_EQ(calls_to(kStartMove).at(0).r5, 0x06035F48u);
    EXPECT_TRUE(calls_to(kDraw).empty());

    put_vec(kBoss + kX, 0, 0xFFE00000, fx(2));
    int frames = 0;
    // The cap of 10 stops the loop if the boss never gets into place.
    while (phase() == 1 && frames < 10) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 3); // two frames of z steps, then one in place
    EXPECT_EQ(get16(kBoss + 0x74), 0x48u);
    EXPECT_EQ(get16(kBoss + 0x7A), 120u);
    // On the approach the ordinary hit check, which can destroy the boss, is not used. The softer
    // one ran three times, once per frame of the approach and not in the set-up step.
    EXPECT_TRUE(calls_to(kHit).empty());
    EXPECT_EQ(calls_to(kSoftHit).size(), 3u);
}

// Bit 0x800 of the command has to be set again before each step, because the step clears it.
// Finding it missing sends the boss to the ring. With the bit there and no other bits left the
// attack is over, and the countdown runs to the next of the three attacks.
TEST_F(StageBossTest, first_form_cycles_its_attacks_and_switches_to_the_ring) {
    struct Case {
        const char* name;
        u8 phase;
        u16 command, countdown;
        i16 strength, full;
        u32 phase_after;
        u16 command_after, countdown_after;
    } const cases[] = {
        {"attack running", 2, 0x848, 1, 100, 100, 2, 0x048, 1},
        {"attack over, counting", 2, 0x800, 5, 100, 100, 2, 0x000, 4},
        {"attack over, next", 2, 0x800, 1, 100, 100, 3, 0x41, 120},
        {"second to third", 3, 0x800, 1, 100, 100, 4, 0x58, 120},
        {"third to first", 4, 0x800, 1, 100, 100, 2, 0x48, 120},
        {"key part gone", 2, 0x048, 1, 100, 100, 5, 0x3000, 30},
        {"at half strength", 3, 0x841, 9, 50, 101, 5, 0x3000, 30},
        {"above half strength", 3, 0x841, 9, 51, 101, 3, 0x041, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fighting(c.phase, c.command);
        put16(kBoss + 0x7A, c.countdown);
        put16(kBoss + 0x92, u16(c.strength));
        put16(kBoss + 0x94, u16(c.full));
        step();
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get16(kBoss + 0x74), c.command_after);
        EXPECT_EQ(get16(kBoss + 0x7A), c.countdown_after);
        if (c.phase_after == 5) { EXPECT_EQ(get16(kBoss + 0x72), 0x3000u); }
    }
}

TEST_F(StageBossTest, the_ring_fires_eight_volleys_then_waits_for_its_parts) {
    fighting(5, 0x3000);
    put16(kBoss + 0x7A, 30);
    put16(kBoss + 0x7C, 0);
    put16(kBoss + 0x72, 0x3000);
    int frames = 0;
    while (phase() == 5 && frames < 300) {
        step();
        frames++;
    }
    // The countdown of 30 takes 29 steps before the firing starts; the eight volleys then take 128
    // steps, 16 for each on average.
    EXPECT_EQ(frames, 29 + 128);
    const std::vector<Call> volleys = calls_to(kGunParts);
    ASSERT_EQ(volleys.size(), 8u);
    for (u32 i = 0; i < 8; i++) {
        // The angles go up in steps of 0x2000, so eight volleys cover 0x10000, one full turn.
        EXPECT_EQ(volleys[i].r6, i * 0x2000) << i;
        EXPECT_EQ(volleys[i].stacked, 0xFFFF8030u) << i;
    }
    EXPECT_EQ(get16(kBoss + 0x74), 0x20u);
    EXPECT_EQ(get16(kBoss + 0x80), 60u);
    // Eight pods down, then four hull parts.
    put16(kBoss + 0x7E, 8);
    step();
    EXPECT_EQ(phase(), 7u);
    put16(kBoss + 0x76, 4);
    put16(kBoss + 0x7E, 0x78);
    step();
    EXPECT_EQ(phase(), 8u);
    EXPECT_EQ(get16(kBoss + 0x7E), 0u);
    // Just the three bits of the new command are compared.
    EXPECT_EQ(get16(kBoss + 0x74) & 0x7000, 0x7000u);
    // With the command at exactly 0x7000 the wait in phase 8 is over.
    put16(kBoss + 0x74, 0x7000);
    step();
    EXPECT_EQ(phase(), 9u);
    EXPECT_EQ(get16(kBoss + 0x74), 0x80u);
}

// The target follows the player's x but is held to 96 either side, both ends included. 0x600000 is
// 96 in 16.16 and passes; 0x600001 is cut back to it, and 0xFF9FFFFF, just below -96, is raised to
// 0xFFA00000.
TEST_F(StageBossTest, aims_within_96_and_times_out_after_7200_fight_frames) {
    struct Case {
        u32 player_x, target;
    } const cases[] = {
        {0x600000, 0x600000}, {0x600001, 0x600000}, {0xFFA00000, 0xFFA00000}, {0xFF9FFFFF, 0xFFA00000}};
    for (const Case& c : cases) {
        fighting(2, 0x848);
        put32(kPlayerPosition, c.player_x);
        step();
        EXPECT_EQ(get32(kBoss + 0x4C), c.target);
    }
    fighting(2, 0x848);
    // From 7199 one more step fills the 7200 frames and is still fought as usual. The step after
    // it begins the departure.
    put16(kBoss + 0x82, 7199);
    step();
    EXPECT_EQ(phase(), 2u);
    // The step before cleared bit 0x800. Without writing it again the boss would go to the ring as
    // if its key part were gone, and the time-out would not be what is tested.
    put16(kBoss + 0x74, 0x848);
    step();
    EXPECT_EQ(phase(), 14u);
    EXPECT_EQ(get16(kBoss + 0x74), 0u);
    EXPECT_EQ(get16(kBoss + 0x7A), 180u);
}

TEST_F(StageBossTest, destroyed_it_scores_and_dies_in_240_frames) {
    fighting(2, 0x848);
    A_<kHit>::value() = 0xFFFFFFFF;
    put32(0x060D3DC0, 0);
    // The word at 0x66 is the colour that the destruction puts back in place of the hit flash
    // 0x7FFF.
    put16(kBoss + 0x66, 0x100);
    put16(kBoss + kColour, 0x7FFF);
    step();
    EXPECT_EQ(get8(kBoss), 0xFFu);
    EXPECT_EQ(phase(), 13u);
    EXPECT_EQ(get16(kBoss + kColour), 0x100u);
    EXPECT_EQ(calls_to(kScore).at(0).r5, 10000u);
    EXPECT_EQ(calls_to(kFollow).size(), 1u);
    // The result call gets 0 for a destroyed boss; a boss that departs passes 0xFFFFFFFF.
    EXPECT_EQ(calls_to(kResult).at(0).r4, 0u);
    EXPECT_EQ(get32(0x060D3DC0), 1u);
    EXPECT_EQ(get16(kBoss + 0x7A), 240u);

    // Drops the calls of the destroying step, so the counts below belong to the death sequence.
    log().clear();
    // A usable slot lets the handler fill in what it starts, which the zero from SetUp() would
    // not.
    A_<kStartHigh>::value() = slot_at(330);
    put16(0x060C5524, 0);
    int frames = 0;
    while (get8(kBoss) != 0 && frames < 300) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 240);
    EXPECT_EQ(calls_to(kThrow).size(), 2u);
    EXPECT_EQ(calls_to(kStartLow).size(), 2u); // the window effect, the stage end
    EXPECT_EQ(calls_to(kStartLow)[1].r4, 0x06014CC4u);
    EXPECT_EQ(get32(kBoss + 0xA4), 0x60000u);
    EXPECT_EQ(get16(0x060C5524) & 0x20, 0x20u);
    // Small explosions every other frame from the second on, none at the last.
    EXPECT_EQ(calls_to(kStartHigh).size(), 1u + 119u);
}

TEST_F(StageBossTest, departs_and_ends_once_off_the_screen) {
    fighting(14, 0);
    // With a countdown of 2 the first step just waits; the second ends the wait and sets the
    // movement.
    put16(kBoss + 0x7A, 2);
    put16(kBoss + kSize, 0);
    put16(kBoss + kScreenX, 100);
    step();
    EXPECT_EQ(get32(kBoss + 0x44), 0u);
    step();
    // 0x800 is 1/32 of a unit in 16.16, to the right and, with the sign turned, upward by the same
    // amount.
    EXPECT_EQ(get32(kBoss + 0x44), 0x800u);
    EXPECT_EQ(get32(kBoss + 0x48), 0xFFFFF800u);
    EXPECT_EQ(get8(kBoss), 0x99u);
    // With a size of 0 nothing widens the limit: at 100 the boss is still on the screen and at 177
    // it is past the edge.
    put16(kBoss + kScreenX, 177);
    step();
    EXPECT_EQ(get8(kBoss), 0u);
    EXPECT_EQ(calls_to(kResult).at(0).r4, 0xFFFFFFFFu);
    // The same address is started at the end of the death sequence, so both ways out finish the
    // stage through it.
    EXPECT_EQ(calls_to(kStartLow).at(0).r4, 0x06014CC4u);
}

TEST_F(StageBossTest, phases_past_the_table_do_nothing) {
    // The table has 15 entries, so 15 is the first phase without a handler.
    put_bytes(kBoss, {0x99, 0, 15, 0});
    step();
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_o_test
