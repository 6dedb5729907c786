// The plane target: set-up with its three children, the wake with its sound
// and delay, opening with its parts, the return to waiting, hits only while
// bit 1 is set, the destruction frame, the fragments with their random
// handlers, the final spawn and the last frames' cell patches.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kReserve = 0x06017716, kByProgress = 0x0602AE7C, kLink = 0x06015654, kScriptStart = 0x0601617C;
constexpr u32 kSound = 0x060120EC, kRandom = 0x0605B91E, kSpawn = 0x06032562, kStop = 0x0604FD5C;
constexpr u32 kFragment = 0x0602B58E, kSpawnAt = 0x060320C0, kPatch = 0x06027450, kRelease = 0x0601788A;
constexpr u32 kPlace = 0x0601573C, kStep = 0x0601612A, kChildPlace = 0x0600F1F8, kHitTest = 0x06027A2E;
constexpr u32 kScore = 0x0602A246, kDraw = 0x0600F1BC;
// The reserved run begins at record 8 of a table of 96-byte records. The three children use the
// records at +0, +96 and +192.
constexpr u32 kRun = 0x060BF44C + 8 * 96;
// The control long and the state byte of the target whose index at +112 is 1, which SetUp stores
// there.
constexpr u32 kControl = 0x060F6D7C, kState = 0x060F6D99; // index 1
constexpr u32 kTimer = 122, kEffect = 120, kFragmentCountdown = 0x96;
constexpr u32 kFragmentSlot = 0x0607DEF8 + 330 * 192;

using Sound = Answer<kSound>;
using Random = Answer<kRandom>;
using Fragment = Answer<kFragment>;
using HitTest = Answer<kHitTest>;

// The reservation as the game makes it when a run is free.
void reserve(SH2Context& c) {
    log().push_back({kReserve, c.r[4], c.r[5], 0, 0, 0});
    // Besides answering the run's address, it leaves the count and the address in the object at
    // +0x9D and +0xBC. The later phases find the children there, so an answer that only returned
    // the address would not be enough.
    put_bytes(c.r[4] + 0x9D, {u8(c.r[5])});
    put32(c.r[4] + 0xBC, kRun);
    c.r[0] = kRun;
    rts(c);
}

class TargetTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (auto [a, f] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kReserve, reserve},
                 {kByProgress, Answer<kByProgress>::fn},
                 {kLink, Answer<kLink>::fn},
                 {kScriptStart, Answer<kScriptStart>::fn},
                 {kSound, Sound::fn},
                 {kRandom, Random::fn},
                 {kSpawn, Answer<kSpawn>::fn},
                 {kStop, Answer<kStop>::fn},
                 {kFragment, Fragment::fn},
                 {kSpawnAt, Answer<kSpawnAt>::fn},
                 {kPatch, Answer<kPatch>::fn},
                 {kRelease, Answer<kRelease>::fn},
                 {kPlace, Answer<kPlace>::fn},
                 {kStep, Answer<kStep>::fn},
                 {kChildPlace, Answer<kChildPlace>::fn},
                 {kHitTest, HitTest::fn},
                 {kScore, Answer<kScore>::fn},
                 {kDraw, Answer<kDraw>::fn},
             })
            stand_in(a, f);
        // The upper byte is 0xFF on purpose: the object must keep 5, the low byte alone, and not
        // the whole 0xFF05.
        Sound::value() = 0x0000FF05;
        Random::value() = 0x1FD;
        Fragment::value() = 0;
        HitTest::value() = 0;
        put16(kObj + 112, 1);
        put32(kObj + 0xA0, 0x060A00C0);
        // Nine different longs, three for each child, so that a wrong child or a wrong order shows
        // in the values.
        for (u32 i = 0; i < 9; i++)
            put32(0x060EFB70 + 4 * i, 0x100 * (i + 1));
    }
    // Enters a phase without the set-up, so a test that needs the children or a timer must write
    // them itself.
    void in_phase(u32 phase) { put_bytes(kObj, {122, 0, u8(phase), 0}); }
    u32 phase() const { return get8(kObj + kPhase); }
    void step() { run(p_stg_l::f_060E2268); }
};

const std::vector<u32> kEndingB = {kPlace, kDraw};
// Takes the first list by value, so appending changes only the copy.
std::vector<u32> then(std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TargetTest, set_up_reserves_its_children_and_a_set_wake_bit_sounds_in_the_first_frame) {
    put_bytes(kObj, {1, 0, 0, 0});
    // Bit 0 is already set at the set-up, so the target passes through waiting and reaches the
    // delay, phase 2, in its first frame.
    put32(kControl, 1);
    step();
    EXPECT_EQ(get8(kObj), 122u);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kObj + 32), 0xFFEEu);
    EXPECT_EQ(get16(kObj + kPattern), 4u);
    EXPECT_EQ(get16(kObj + 0x8E), 53u);
    EXPECT_EQ(get16(kObj + kEffect), 5u); // the low byte, sign-extended
    // 0x1FD & 7 = 5, the delay in frames before the opening.
    EXPECT_EQ(get16(kObj + kTimer), 0x1FDu & 7);
    for (u32 i = 0; i < 3; i++) {
        const u32 r = kRun + 96 * i;
        EXPECT_EQ(get16(r + 16), 0xFFF0u);
        EXPECT_EQ(get32(r + 92), p_stg_l::kPatternTable);
        // Child i takes three longs in a row from the table. For i = 1 and k = 2 that is 0x100 *
        // (3 + 2 + 1) = 0x600.
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get32(r + 60 + 4 * k), 0x100 * (3 * i + k + 1));
    }
    EXPECT_EQ(addresses(),
              then({kReserve, kByProgress, kLink, kScriptStart, kScriptStart, kScriptStart, kSound, kRandom},
                   kEndingB));
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x804Bu);
    EXPECT_EQ(calls_to(kScriptStart)[2].r4, kRun + 192);
}

TEST_F(TargetTest, the_delay_opening_and_return_follow_the_control_long) {
    in_phase(2);
    // A timer of 0 still lasts one frame: the first step stays in phase 2 and the next one moves
    // on.
    put16(kObj + kTimer, 0);
    put32(kControl, 1);
    step();
    EXPECT_EQ(phase(), 2u);
    step();
    EXPECT_EQ(phase(), 3u);

    log().clear();
    // The child count and the run's address that the reservation would have left. Without them the
    // loop over the children would have nothing to follow.
    put_bytes(kObj + 0x9D, {3});
    put32(kObj + 0xBC, kRun);
    step();
    EXPECT_EQ(phase(), 3u); // bit 1 clear: children and body drawn, no hit test
    EXPECT_EQ(addresses(),
              (std::vector<u32>{kPlace, kStep, kChildPlace, kStep, kChildPlace, kStep, kChildPlace, kDraw}));

    log().clear();
    // Bit 1 opens the target. It spawns its parts and is tested for hits in the same frame that
    // reaches phase 4.
    put32(kControl, 3);
    step();
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    const Call parts = calls_to(kSpawn)[0];
    EXPECT_EQ(parts, (Call{kSpawn, kObj, 0x060ED3EC, 0, 208, 48}));
    EXPECT_EQ(calls_to(kHitTest).size(), 1u);

    // With the control long cleared, the open target goes back to waiting, phase 1, where it can
    // be woken again.
    put32(kControl, 0);
    step();
    EXPECT_EQ(phase(), 1u);
}

TEST_F(TargetTest, the_destroying_hit_reports_scores_and_draws_nothing) {
    // The hit is taken while waiting as well as while open. Bit 1 of the control long decides, and
    // bit 0 is clear here.
    for (u32 p : {1u, 4u}) {
        SCOPED_TRACE(p);
        log().clear();
        in_phase(p);
        put32(kControl, 2);
        // A negative answer from the hit test means that the target is destroyed.
        HitTest::value() = 0xFFFFFFFE;
        put16(kObj + kColour, 0x999);
        put16(kObj + 102, 0x123);
        step();
        EXPECT_EQ(get8(kObj), 0xFFu);
        EXPECT_EQ(phase(), 5u);
        EXPECT_EQ(get32(kControl), 0xFFFFFFFFu);
        // The value kept at +102 goes back into the colour word. The two are set apart so that the
        // copy can be seen.
        EXPECT_EQ(get16(kObj + kColour), 0x123u);
        EXPECT_EQ(calls_to(kScore)[0].r5, 100000u);
        EXPECT_TRUE(calls_to(kDraw).empty());
    }
}

TEST_F(TargetTest, the_destruction_stops_the_sound_and_sheds_fragments_with_random_handlers) {
    struct Case {
        u32 random;
        u32 handler;
        bool stopped_velocity;
    } const cases[] = {{0x000, 0x06031234, false},
                       {0x080, 0x060308A0, false},
                       {0x100, 0x0602C330, true},
                       {0x180, 0x0602C330, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        log().clear();
        put_bytes(kObj, {0xFF, 0, 5, 0});
        put16(kObj + kEffect, 6);
        put_bytes(kState, {2});
        put16(kObj + 114, 0x55);
        Fragment::value() = kFragmentSlot;
        // A handler and a velocity that no choice writes, so that a fragment left alone can be
        // told from a changed one.
        put32(kFragmentSlot + kHandler, 0x06031234);
        put32(kFragmentSlot + kVelocityX, 0x777);
        Random::value() = c.random;
        step();
        EXPECT_EQ(phase(), 6u);
        EXPECT_EQ(get8(kState), 0u);
        EXPECT_EQ(get16(kObj + 114), 0u);
        // 60 to 123 frames, less the one that already counts, since the fragment phase begins in
        // this same run. All four random numbers have their low six bits clear, so the timer reads
        // 59 and the countdown below reads 1.
        EXPECT_EQ(get16(kObj + kTimer), (c.random & 63) + 60 - 1);
        EXPECT_EQ(get8(kObj + kFragmentCountdown), (c.random & 1) + 1);
        // Three random numbers are drawn: for the timer, for the fragment's handler and for the
        // next countdown. The target is still placed but no longer drawn.
        EXPECT_EQ(addresses(), (std::vector<u32>{kStop, kRandom, kFragment, kRandom, kRandom, kPlace}));
        EXPECT_EQ(calls_to(kStop)[0].r4, 6u);
        EXPECT_EQ(get32(kFragmentSlot + kHandler), c.handler);
        EXPECT_EQ(get32(kFragmentSlot + kVelocityX), c.stopped_velocity ? 0u : 0x777u);
    }
    // No effect slot: nothing stopped; no fragment slot: no choice drawn.
    log().clear();
    put_bytes(kObj, {0xFF, 0, 5, 0});
    // -1 stands for no sound slot, so the stop call is left out.
    put16(kObj + kEffect, 0xFFFF);
    Fragment::value() = 0;
    step();
    EXPECT_EQ(addresses(), (std::vector<u32>{kRandom, kFragment, kRandom, kPlace}));
}

TEST_F(TargetTest, the_fragment_phase_ends_with_the_final_spawn_and_the_last_frames_patch_the_plane) {
    in_phase(6);
    // The timer is already below zero, so this frame makes the final spawn instead of shedding
    // another fragment. The new timer of 5 is not counted down until the next run.
    put16(kObj + kTimer, 0xFFFF);
    step();
    EXPECT_EQ(phase(), 7u);
    EXPECT_EQ(get8(kState), 0xFFu);
    EXPECT_EQ(get16(kObj + kTimer), 5u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kSpawnAt, kPlace}));
    // The stacked argument is taken from the logged call itself, so only the registers are pinned.
    EXPECT_EQ(calls_to(kSpawnAt)[0],
              (Call{kSpawnAt, kObj + kRecord, 0x060ED714, 256, 128, calls_to(kSpawnAt)[0].stacked}));

    for (u16 index : {0, 1}) {
        SCOPED_TRACE(index);
        log().clear();
        in_phase(7);
        put16(kObj + 112, index);
        // As with the delay, a timer of 0 lasts one more frame. The first step only places the
        // target, and the second patches, releases and frees it.
        put16(kObj + kTimer, 0);
        step();
        EXPECT_EQ(addresses(), (std::vector<u32>{kPlace}));
        log().clear();
        step();
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kPatch, kPatch, kRelease}));
        // Each index owns two 12-byte entries, 24 bytes in all, starting at +96: index 1 begins at
        // 96 + 24 = 120. The second patch call takes the entry that follows.
        const u32 first = 0x060F5228 + (index == 0 ? 96 : 120);
        EXPECT_EQ(calls_to(kPatch)[0].r4, first);
        EXPECT_EQ(calls_to(kPatch)[1].r4, first + 12);
        EXPECT_EQ(calls_to(kPatch)[1].r5, 0x060A00C0u);
    }
}

} // namespace
} // namespace stg_l_test
