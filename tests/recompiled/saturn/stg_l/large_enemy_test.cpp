// The large enemy in the scenery: set-up and its failed reservation, the
// go word and the opening, the cycle's start values, a spray shot and the
// end of the bursts, the second weapon, the kill and the wreck's patches,
// fragments and end, and a phase table word that names no phase.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kReserve = 0x06017716, kByProgress = 0x0602AE7C, kLink = 0x06015654, kScriptStart = 0x0601617C;
constexpr u32 kStep = 0x0601612A, kItem = 0x06011822, kSound = 0x060120EC, kStop = 0x0604FD5C;
constexpr u32 kEase = 0x0602B3C8, kBlend = 0x06016744, kPlace = 0x0601573C, kQueueBody = 0x0600EC4C;
constexpr u32 kQueuePiece = 0x0600F1F8, kOffScreen = 0x060165E4, kRelease = 0x0601788A, kScaled = 0x0602AF0C;
constexpr u32 kRandom = 0x0605B91E, kGate = 0x0602B56C, kNearest = 0x0602B0E8, kSpawn = 0x06032562;
constexpr u32 kHitTest = 0x06027A2E, kScore = 0x0602A246, kPatch = 0x06027450, kSpawnAt = 0x060320C0;
constexpr u32 kFragment = 0x0602B58E;
// Four 96-byte records past the base, at 0x060BF5CC. The object works on two neighbouring records,
// this one and the one at kRun + 96.
constexpr u32 kRun = 0x060BF44C + 4 * 96;
constexpr u32 kPhaseTable = 0x060E2BE0;
constexpr u32 kSprayList = 0x060F2F78;
// All five are offsets from kObj; kRate is a byte, the others are 16-bit words. The word at 120
// has two uses: it is the blend factor during the opening and the r6 argument of a spray shot in
// the fight.
constexpr u32 kOpening = 120, kCountdown = 122, kFight = 126, kSecond = 114, kRate = 0x96;

using Reserve = Answer<kReserve>;
using Step = Answer<kStep>;
using Ease = Answer<kEase>;
using Random = Answer<kRandom>;
using Gate = Answer<kGate>;
using HitTest = Answer<kHitTest>;
using OffScreen = Answer<kOffScreen>;
using Fragment = Answer<kFragment>;
using Sound = Answer<kSound>;

// Hands back its first argument unchanged, so a start value that goes through the scaling reaches
// the object as the number the game passed in, while the log still shows each call.
void scaled(SH2Context& c) {
    log().push_back({kScaled, c.r[4], c.r[5], 0, 0, 0});
    c.r[0] = c.r[4];
    rts(c);
}
// Logs the address it is registered at and returns at once, which proves where the phase jump
// landed.
void elsewhere(SH2Context& c) {
    log().push_back({0x060E2BCA + 100, 0, 0, 0, 0, 0});
    rts(c);
}

class LargeTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (auto [a, f] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kReserve, Reserve::fn},
                 {kByProgress, Answer<kByProgress>::fn},
                 {kLink, Answer<kLink>::fn},
                 {kScriptStart, Answer<kScriptStart>::fn},
                 {kStep, Step::fn},
                 {kItem, Answer<kItem>::fn},
                 {kSound, Sound::fn},
                 {kStop, Answer<kStop>::fn},
                 {kEase, Ease::fn},
                 {kBlend, Answer<kBlend>::fn},
                 {kPlace, Answer<kPlace>::fn},
                 {kQueueBody, Answer<kQueueBody>::fn},
                 {kQueuePiece, Answer<kQueuePiece>::fn},
                 {kOffScreen, OffScreen::fn},
                 {kRelease, Answer<kRelease>::fn},
                 {kScaled, scaled},
                 {kRandom, Random::fn},
                 {kGate, Gate::fn},
                 {kNearest, Answer<kNearest>::fn},
                 {kSpawn, Answer<kSpawn>::fn},
                 {kHitTest, HitTest::fn},
                 {kScore, Answer<kScore>::fn},
                 {kPatch, Answer<kPatch>::fn},
                 {kSpawnAt, Answer<kSpawnAt>::fn},
                 {kFragment, Fragment::fn},
             })
            stand_in(a, f);
        // A nonzero reservation is a successful one, and the set-up test answers 0 to make it
        // fail. The gate starts at 0xFFFFFFFF; tests that want a burst to go on change it to 0.
        Reserve::value() = kRun;
        Step::value() = 0;
        Ease::value() = 0xFFFFFFFF;
        Random::value() = 0x12345;
        Gate::value() = 0xFFFFFFFF;
        HitTest::value() = 0;
        OffScreen::value() = 0;
        Fragment::value() = 0;
        Sound::value() = 3;
        // One word per phase, 0 to 12, each an offset from 0x060E2BCA. Phase 0 has 48, which gives
        // 0x060E2BFA, the first address after these 13 words (0x060E2BE0 + 26).
        put_words(kPhaseTable, {48, 282, 322, 470, 594, 1110, 1186, 1274, 1326, 1358, 1426, 1466, 1742});
        // Set-up normally stores this pointer. Writing it here lets a test begin in a later phase
        // with its two records in place.
        put32(kObj + 0xBC, kRun);
        put32(kObj + 0xA0, 0x060A0100);
        // Stores 0x11, 0x22 and 0x33, so that a copy of the first word can be recognised in the
        // record and in the blend's source.
        for (u32 i = 0; i < 3; i++)
            put32(0x060EFB94 + 4 * i, 0x11 * (i + 1));
    }
    // Writes the first four bytes alone, with 125 as the state byte that set-up leaves behind.
    // Counters and other fields keep their values from the previous step, so a test has to set
    // each one it depends on.
    void in_phase(u32 phase) { put_bytes(kObj, {125, 0, u8(phase), 0}); }
    u32 phase() const { return get8(kObj + kPhase); }
    void step() { run(p_stg_l::f_060E2B7C); }
};

// The first list is taken by value, so the shared tails below are never changed by building an
// expected call order from them.
std::vector<u32> then(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Each phase does its own work and then runs a common tail. This one belongs to set-up and the
// wait for the go word: one piece is queued and no hit test is made, so the enemy cannot be hit
// yet.
const std::vector<u32> kTailB = {kPlace, kQueuePiece};
// The opening's tail blends the offset before placing, and queues both pieces. It has no hit test
// either.
const std::vector<u32> kTailC = {kBlend, kPlace, kStep, kQueuePiece, kQueuePiece};
// The fight's tail. The hit test comes after placing, and the body is queued as well as the two
// pieces.
const std::vector<u32> kTailA = {kPlace, kHitTest, kQueueBody, kStep, kQueuePiece, kQueuePiece};

// When the reservation returns 0 the slot is freed and no further call is made, so nothing is
// linked or drawn without records.
TEST_F(LargeTest, set_up_builds_the_body_and_pieces_or_frees_the_slot_without_records) {
    put_bytes(kObj, {1, 0, 0, 0});
    Reserve::value() = 0;
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kReserve}));

    log().clear();
    put_bytes(kObj, {1, 0, 0, 0});
    Reserve::value() = kRun;
    // Stale value, to show that set-up clears the fight counter and does not rely on a zeroed
    // slot.
    put16(kObj + kFight, 77);
    put32(p_mnk::kEnemiesAppeared, 2);
    step();
    EXPECT_EQ(get8(kObj), 125u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kObj + 16), 128u);
    EXPECT_EQ(get16(kObj + kFight), 0u);
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 3u);
    EXPECT_EQ(get32(kRun + 60), 0x11u);
    EXPECT_EQ(get16(kRun + 4), 0x98u);
    // Signed 16-bit words: 0xFFE8 is -24 for the body and 0xFFEC is -20 for the piece.
    EXPECT_EQ(get16(kRun + 16), 0xFFE8u);
    EXPECT_EQ(get16(kRun + 96 + 16), 0xFFECu);
    // Set-up continues into the waiting phase's tail, so the enemy is already placed and queued in
    // its first frame.
    EXPECT_EQ(addresses(), then({kReserve, kByProgress, kLink, kScriptStart, kStep, kItem, kItem}, kTailB));
    EXPECT_EQ(calls_to(kItem)[0].r4, 80u);
    EXPECT_EQ(calls_to(kItem)[1].r4, 84u);
    EXPECT_EQ(calls_to(kQueuePiece)[0].r5, kRun + 96);
}

// Without the go word the phase stays 1 and the fight counter stays 0. Once the word is set, the
// counter starts in that same frame, so later time limits do not include the wait.
TEST_F(LargeTest, the_go_word_starts_the_opening_and_the_fight_counts_from_then) {
    in_phase(1);
    step();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kFight), 0u);

    log().clear();
    put32(p_stg_l::kLargeEnemyGo, 1);
    // The sound's answer is kept as a sign-extended byte: the low byte of 0x1FF is 0xFF, so the
    // word at 116 becomes 0xFFFF. The end of the opening passes that word to kStop.
    Sound::value() = 0x1FF;
    step();
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kObj + 116), 0xFFFFu);
    EXPECT_EQ(get16(kObj + kOpening), 0x100u);
    EXPECT_EQ(get16(kObj + kFight), 1u);
    EXPECT_EQ(addresses(), then({kSound}, kTailB));

    // The factor picks the body's pattern at two borders: above 0xC0 it is 0x98, from 97 to 0xC0
    // it is 0x97, and at 96 or below it is 0x70. Each border is tested from both sides.
    struct Case {
        u16 factor;
        u32 pattern;
    } const cases[] = {{0x100, 0x98}, {0xC1, 0x98}, {0xC0, 0x97}, {97, 0x97}, {96, 0x70}, {1, 0x70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        log().clear();
        // The recorded ease routine does not move the factor, so the value written here is the one
        // that the pattern choice and the blend see in this frame.
        put16(kObj + kOpening, c.factor);
        step();
        EXPECT_EQ(get16(kRun + 4), c.pattern);
        EXPECT_EQ(addresses(), then({kEase}, kTailC));
        const Call blend = calls_to(kBlend)[0];
        EXPECT_EQ(blend.r4, 0x060EFB40u);
        EXPECT_EQ(get32(blend.r5), 0x11u); // the frame's copy of the closed offset
        EXPECT_EQ(blend.r6, kRun + 60);
        // The blend takes the factor as a 16.16 fraction: 0x100 shifted left by 8 is 0x10000, or
        // 1.0.
        EXPECT_EQ(blend.r7, u32(c.factor) << 8);
    }

    // A factor of 0 ends the opening before any ease or blend call. The opening's sound is stopped
    // through the handle 4 in the word at 116, then the next sound and script start.
    log().clear();
    put16(kObj + kOpening, 0);
    put16(kObj + 116, 4);
    step();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    EXPECT_EQ(get16(kRun + 4), 0x71u);
    EXPECT_EQ(get16(kRun + 96 + 4), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kStop, kSound, kScriptStart, kPlace, kQueuePiece, kQueuePiece}));
    EXPECT_EQ(calls_to(kStop)[0].r4, 4u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x8031u);
}

// Phase 3 moves on when the script step answers with a negative value. The new values are drawn
// and the fight's tail runs within the same frame.
TEST_F(LargeTest, the_cycle_starts_with_its_progress_values_and_random_draws) {
    in_phase(3);
    Step::value() = 0xFFFFFFFF;
    Random::value() = 0x0000ABCD;
    step();
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get32(p_stg_l::kAttackState), 1u);
    EXPECT_EQ(get16(kObj + kCountdown), 8u);
    EXPECT_EQ(get16(kObj + 112), 8u);
    EXPECT_EQ(get16(kObj + 124), 3u + 1);
    // The high byte of the draw is kept: 0xABCD gives 0xAB00.
    EXPECT_EQ(get16(kObj + 90), 0xAB00u);
    // The low 11 bits are 0x3CD, and adding 0xC00 gives 0xFCD. The possible range is 0xC00 to
    // 0x13FF.
    EXPECT_EQ(get16(kObj + 128), (0xABCDu & 0x7FF) + 0xC00);
    EXPECT_EQ(get16(kObj + 116), 30u);
    EXPECT_EQ(get8(kObj + kRate), 1u);
    EXPECT_EQ(get8(kObj + 0x97), 1u);
    EXPECT_EQ(addresses(), then({kStep, kScaled, kScaled, kRandom, kRandom, kRandom, kScaled}, kTailA));
}

TEST_F(LargeTest, a_spray_shot_sits_on_its_circle_and_the_last_burst_starts_the_second_weapon) {
    // The high byte of the angle 0x4010 selects entry 0x40 in both tables. The second table begins
    // 64 words after the first. 0x800 times 0x4000, shifted right by 16, is 0x200; the other entry
    // is negative, yet +0x200 is expected, so one product is negated.
    put16(0x060509C8 + 2 * 0x40, 0x4000);
    put16(0x06050A48 + 2 * 0x40, 0xC000);
    in_phase(4);
    Gate::value() = 0;
    Random::value() = 0x400; // radius 0x800, spread 0
    put16(kObj + 90, 0x4010);
    put16(kObj + 128, 0x0100);
    put16(kObj + 118, 0x0200);
    put16(kObj + kOpening, 0x3300);
    // 0xFFFF is -1, an expired count. With the burst count at 124 expired too, this shot is the
    // last one and the phase moves to 5.
    put16(kObj + kCountdown, 0xFFFF);
    put16(kObj + 124, 0xFFFF);
    step();
    EXPECT_EQ(get16(kSprayList + 4), 0x200u);
    EXPECT_EQ(get16(kSprayList + 6), 0x200u);
    EXPECT_EQ(get16(kSprayList + 14), 0x300u);
    // The angle advances by the word at 128 after the shot: 0x4010 + 0x100.
    EXPECT_EQ(get16(kObj + 90), 0x4110u);
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(get32(p_stg_l::kAttackState), 2u);
    EXPECT_EQ(get8(p_stg_l::kGroupCommands), 1u);
    EXPECT_EQ(get16(kObj + kSecond), 1u);
    EXPECT_EQ(get16(kObj + kCountdown), 120u);
    const Call spray = calls_to(kSpawn)[0];
    EXPECT_EQ(spray.r5, kSprayList);
    EXPECT_EQ(spray.r6, 0x3300u);
    EXPECT_EQ(spray.r7, 0x100u);
    // The second weapon fires in the same frame's tail once its cooldown expires.
    log().clear();
    // The cooldown is expired, so the weapon fires. Its shot number, 1, selects the pointer at
    // 0x060F2F10 + 4 before it goes up to 2, and the cooldown restarts at 20.
    put16(kObj + 130, 0xFFFF);
    put32(0x060F2F10 + 4, 0x060F6000);
    Step::value() = 0;
    step();
    EXPECT_EQ(get16(kObj + kSecond), 2u);
    EXPECT_EQ(get16(kObj + 130), 20u);
    EXPECT_EQ(calls_to(kSpawn)[0].r5, 0x060F6000u);
}

// The fight counter decides the pause stored in the rate byte. At 2400 it is the random 5 plus the
// 30 in the word at 116, so 35; at 2560 it is a fixed 20 and at 4000 a fixed 10.
TEST_F(LargeTest, the_pause_after_a_burst_slows_down_late_in_the_fight) {
    struct Case {
        u16 fight;
        u32 rate;
    } const cases[] = {{2400, 0x5 + 0x1E}, {2400 + 160, 20}, {4000, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fight);
        in_phase(4);
        Gate::value() = 0;
        Random::value() = 0x15; // & 15 = 5
        put16(kObj + 116, 0x001E);
        put16(kObj + kFight, c.fight);
        put16(kObj + kCountdown, 0xFFFF);
        // Bursts remain, so the enemy stays in phase 4 rather than going on to the second weapon.
        put16(kObj + 124, 3);
        put16(kObj + 128, 0x0100);
        step();
        EXPECT_EQ(phase(), 4u);
        EXPECT_EQ(get8(kObj + kRate), c.rate);
        // The turning step changes sign after a burst, 0x0100 to -0x0100, so the next one turns
        // the other way.
        EXPECT_EQ(get16(kObj + 128), 0xFF00u);
    }
    // A counter of 4801 takes the enemy out of phase 4 into phase 7, even with the gate at
    // 0xFFFFFFFF.
    in_phase(4);
    put16(kObj + kFight, 4801);
    Gate::value() = 0xFFFFFFFF;
    step();
    EXPECT_EQ(phase(), 7u);
}

// The kill frame counts, scores and still queues the body once. The wreck's frames that follow
// contain no hit test and no score call, which keeps the kill from being counted twice.
TEST_F(LargeTest, the_kill_scores_once_and_the_wreck_patches_and_ends) {
    in_phase(4);
    HitTest::value() = 0xFFFFFFFE;
    put16(kObj + 102, 0x0321);
    put32(p_mnk::kEnemiesDestroyed, 0);
    step();
    EXPECT_EQ(get8(kObj), 0xFFu);
    EXPECT_EQ(phase(), 10u);
    EXPECT_EQ(get32(p_stg_l::kAttackState), 0xFFFFFFFFu);
    EXPECT_EQ(get32(p_mnk::kEnemiesDestroyed), 1u);
    EXPECT_EQ(get16(kObj + kColour), 0x0321u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 10000u);
    EXPECT_EQ(calls_to(kQueueBody).size(), 1u);

    log().clear();
    Random::value() = 0x40; // countdown 120
    step();
    EXPECT_EQ(phase(), 11u);
    // Phase 10 sets 120 and goes straight on into phase 11, which takes off one in the same frame.
    EXPECT_EQ(get16(kObj + kCountdown), 119u);
    EXPECT_EQ(get8(p_stg_l::kGroupCommands), 0xFFu);
    EXPECT_EQ(addresses(),
              then({kRandom, kFragment, kRandom}, {kPlace, kQueueBody, kStep, kQueuePiece, kQueuePiece}));

    // The counter drops by one within the frame, so 61 and 31 are the values that reach 60 and 30,
    // where a pair of patches is applied. 40 becomes 39 and applies none. The patch records lie 12
    // bytes apart and are used from the highest pair down.
    struct Case {
        u16 before;
        std::vector<u32> patches;
    } const cases[] = {{61, {0x060F5270, 0x060F527C}}, {31, {0x060F5258, 0x060F5264}}, {40, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        log().clear();
        put16(kObj + kCountdown, c.before);
        // Set anew for each case so that nothing depends on what the previous frame left in this
        // byte.
        put_bytes(kObj + kRate, {1});
        step();
        std::vector<u32> got;
        for (const Call& p : calls_to(kPatch))
            got.push_back(p.r4);
        EXPECT_EQ(got, c.patches);
    }

    log().clear();
    // A negative countdown applies the lowest pair of patches, passing the pointer from kObj +
    // 0xA0, and leaves ten more counts for phase 12.
    put16(kObj + kCountdown, 0xFFFF);
    step();
    EXPECT_EQ(phase(), 12u);
    EXPECT_EQ(get16(kObj + kCountdown), 10u);
    EXPECT_EQ(calls_to(kPatch)[0].r4, 0x060F5240u);
    EXPECT_EQ(calls_to(kPatch)[1].r4, 0x060F524Cu);
    EXPECT_EQ(calls_to(kPatch)[1].r5, 0x060A0100u);
    EXPECT_EQ(calls_to(kSpawnAt)[0].r5, 0x060ED6C4u);

    log().clear();
    // When phase 12 runs out the records are released and nothing is queued, because the pieces
    // live in those records. The go word becomes -1 rather than 0.
    put16(kObj + kCountdown, 0xFFFF);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get32(p_stg_l::kLargeEnemyGo), 0xFFFFFFFFu);
    EXPECT_EQ(addresses(), (std::vector<u32>{kRelease}));
}

// Phase 5's word is replaced by 100, so the jump goes to 0x060E2C2E. The code there takes over
// completely: none of the usual tail calls are logged.
TEST_F(LargeTest, a_phase_word_outside_the_table_continues_at_its_address) {
    stand_in(0x060E2BCA + 100, elsewhere);
    put16(kPhaseTable + 2 * 5, 100);
    in_phase(5);
    step();
    EXPECT_EQ(addresses(), (std::vector<u32>{0x060E2BCA + 100}));
}

} // namespace
} // namespace stg_l_test
