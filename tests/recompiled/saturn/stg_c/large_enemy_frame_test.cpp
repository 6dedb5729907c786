// The large enemy's handler: the dispatch through the image's phase table,
// its set-up, the tail's banking and fragments, some combat blocks and both
// exits with the removal.
#include <deque>

#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kReserve = 0x06017716, kProgressPair = 0x0602AE7C, kClearSteps = 0x0602AD64, kLink = 0x06015654;
constexpr u32 kNearTarget = 0x060E33C2, kSpawnParts = 0x060327A8, kCopy = 0x060568D8, kClear = 0x060E3A74;
constexpr u32 kMagnitude = 0x06056D1C, kLimit = 0x0602AE22, kTurn = 0x0602B358, kMove = 0x060163D8;
constexpr u32 kDepth = 0x060156A0, kQueue = 0x0600F03E, kFragment = 0x0602B58E, kRandom = 0x0605B91E;
constexpr u32 kSeek = 0x060173B4, kRetarget = 0x060E360E, kInterpolate = 0x0602AF0C, kSettle = 0x06016E34;
constexpr u32 kFace = 0x060E3130, kAttackStep = 0x060E3738, kMessage = 0x0603B0F2, kSlowX = 0x06016FAA;
constexpr u32 kSeekY = 0x06017238, kSpawn = 0x06007C38, kLinkShip = 0x0601D9A0;
constexpr u32 kPhaseTable = 0x060E3DC8;
// One offset for each of the phases 0 to 16. Phases 11 and 12 share a block, and the block of
// phase 15 lies before that of phase 14, so the offsets are not in ascending order.
constexpr u16 kOffsets[17] = {42,   356,  426,  500,  558,  660,  810,  862, 994,
                              1080, 1264, 1306, 1306, 1396, 1524, 1430, 1586};
constexpr u32 kState = 0x060EB4C4, kAreaIndex = 0x060900F8, kAreaLock = 0x060900FC, kFlags = 0x060C5524;

std::deque<u32>& draws() {
    static std::deque<u32> d;
    return d;
}
// Hands out the queued numbers in order and answers 0 once the queue is empty.
void drawn(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = draws().empty() ? 0 : draws().front();
    if (!draws().empty()) draws().pop_front();
    rts(c);
}

// Runs the large enemy's handler for one chosen phase at a time, with its callees recorded and the
// phase table written into memory for the dispatch to read.
class LargeEnemyFrameTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kRandom, drawn);
        draws().clear();
        for (u32 a :
             {kReserve,  kProgressPair, kClearSteps, kLink,        kNearTarget, kSpawnParts, kCopy,
              kClear,    kMagnitude,    kLimit,      kTurn,        kMove,       kDepth,      kQueue,
              kFragment, kSeek,         kRetarget,   kInterpolate, kSettle,     kFace,       kAttackStep,
              kMessage,  kSlowX,        kSeekY,      kSpawn,       kLinkShip})
            stand_in(a, recorder_for(a));
        for (u32 p = 0; p < 17; p++)
            put16(kPhaseTable + 2 * p, kOffsets[p]);
        put8(kSlot + 150, 5); // no fragment unless a test wants one
    }
    // recorder takes the address as a template argument, which must be a compile-time constant, so
    // the switch turns a run-time address into the matching instance. An address added to the list
    // in SetUp needs a case here too, or it gets a null function.
    static SH2Fn recorder_for(u32 a) {
        switch (a) {
#define R(x)                                                                                                 \
    case x:                                                                                                  \
        return recorder<x>;
            R(kReserve)
            R(kProgressPair)
            R(kClearSteps) R(kLink) R(kNearTarget) R(kSpawnParts) R(kCopy) R(kClear) R(kMagnitude) R(kLimit)
                R(kTurn) R(kMove) R(kDepth) R(kQueue) R(kFragment) R(kSeek) R(kRetarget) R(kInterpolate)
                    R(kSettle) R(kFace) R(kAttackStep) R(kMessage) R(kSlowX) R(kSeekY) R(kSpawn) R(kLinkShip)
#undef R
        }
        return nullptr;
    }
    // Writes the phase every time, so consecutive calls repeat the same block even when the
    // handler has moved on.
    void frame(u32 phase) {
        log().clear();
        put8(kSlot + 2, phase);
        run(p_stg_c::f_060E3D88);
    }
    // The tail's calls while the magnitude is below 0x1000; above that the limit routine joins in
    // after the first one.
    static constexpr std::initializer_list<u32> kTail = {kMagnitude, kTurn, kMove, kDepth, kQueue};
    std::vector<u32> with_tail(std::vector<u32> v) const {
        v.insert(v.end(), kTail);
        return v;
    }
};

TEST_F(LargeEnemyFrameTest, set_up_spawns_its_parts_and_runs_the_tail) {
    answers()[kReserve] = 1;
    // Points the slot at entry 3 of a table of 96-byte entries, whose word at +6 the set-up must
    // mark with 0x8080.
    put32(kSlot + 188, 0x060BF44C + 3 * 96);
    put16(kSlot + 126, 0x55);
    frame(0);
    EXPECT_EQ(order(), with_tail({kReserve, kProgressPair, kClearSteps, kLink, kNearTarget, kSpawnParts,
                                  kCopy, kClear}));
    const Call& parts = log()[5];
    EXPECT_EQ(parts, (Call{kSpawnParts, kSlot, 0x060E619C, 0, 232, 24}));
    EXPECT_EQ(get8(kSlot), 127u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 126), 1u) << "aged in the same frame";
    EXPECT_EQ(get8(kSlot + 150), 9u);
    // -400 in 16.16 fixed point: 0xFE70 is -0x190.
    EXPECT_EQ(get32(kSlot + 56), 0xFE700000u);
    EXPECT_EQ(get16(kSlot + 88), 0x180u);
    EXPECT_EQ(get16(kSlot + 120), 120u);
    EXPECT_EQ(get16(0x060BF44C + 3 * 96 + 6), 0x8080u);

    // A refused reservation frees the slot and returns before anything else; the 77 shows that the
    // countdown at +150 is not touched.
    answers()[kReserve] = 0;
    put8(kSlot + 150, 77);
    frame(0);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 150), 77u);
}

TEST_F(LargeEnemyFrameTest, phase_beyond_the_table_runs_the_tail_and_banks_by_speed) {
    struct Case {
        u32 magnitude;
        // From 0x1000 upwards the enemy banks towards the limit routine's answer in steps of 48;
        // below that it levels out to 0 in steps of 128.
        bool follows;
    } const cases[] = {{0x1000, true}, {0x0FFF, false}};
    for (const Case& c : cases) {
        answers()[kMagnitude] = c.magnitude;
        answers()[kLimit] = 0x321;
        put32(kSlot + 64, 0xFFFF0000);
        // Phase 17 is the first one past the 17 table entries, so only the tail runs.
        frame(17);
        const std::vector<u32> following{kMagnitude, kLimit, kTurn, kMove, kDepth, kQueue};
        const std::vector<u32> returning{kMagnitude, kTurn, kMove, kDepth, kQueue};
        EXPECT_EQ(order(), c.follows ? following : returning);
        const Call& turn = log()[c.follows ? 2 : 1];
        EXPECT_EQ(turn.r4, kSlot + 94);
        EXPECT_EQ(turn.r5, c.follows ? 0x321u : 0u);
        EXPECT_EQ(turn.r6, c.follows ? 48u : 128u);
        if (c.follows) {
            // A 32nd of the speed at +64, with its sign kept: -0x10000 becomes -0x800.
            EXPECT_EQ(log()[1].r4, 0xFFFFF800u);
        }
    }
}

TEST_F(LargeEnemyFrameTest, fragments_come_four_to_eight_frames_apart) {
    answers()[kFragment] = 0x0607DEF8 + 330 * 192;
    put8(kSlot + 150, 0);
    draws() = {7};
    frame(255);
    EXPECT_EQ(order().back(), kRandom);
    // The draw modulo 5 plus 3 gives a countdown of 3 to 7; here 7 gives 5.
    EXPECT_EQ(get8(kSlot + 150), 7 % 5 + 3u);
    EXPECT_EQ(get16(answers()[kFragment] + 94), 0x8000u);
    EXPECT_EQ(get16(answers()[kFragment] + 88), 0x300u);
    EXPECT_EQ(get16(answers()[kFragment] + 112), 0x100u);
    // With no slot to be had for the fragment, the countdown is still reloaded: 4 % 5 + 3 = 7.
    answers()[kFragment] = 0;
    put8(kSlot + 150, 0);
    draws() = {4};
    frame(255);
    EXPECT_EQ(get8(kSlot + 150), 7u);
}

TEST_F(LargeEnemyFrameTest, combat_blocks_ramp_seek_and_thresholds) {
    // Ramp: the rate rises by 2 and the driven word passes 0x2000.
    put16(kSlot + 42, 0x100);
    // The rate becomes 0x102 and 0x1F00 + 0x102 = 0x2002, which is held at 0x2000 and ends the
    // phase.
    put16(kSlot + 48, 0x1F00);
    answers()[kInterpolate] = 44;
    frame(2);
    EXPECT_EQ(get16(kSlot + 48), 0x2000u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 140), 44u);

    // Part attack going on: seeking, re-targeting only when the timeout ran out.
    answers()[kAttackStep] = 0xFFFFFFFF;
    answers()[kSeek] = 0xFFFFFFFF;
    // The first frame counts 1 down to 0 without re-targeting; the second finds 0, re-targets and
    // leaves 0xFFFF.
    put16(kSlot + 120, 1);
    frame(4);
    EXPECT_EQ(order(), with_tail({kFace, kAttackStep, kSeek}));
    EXPECT_EQ(get16(kSlot + 120), 0u);
    frame(4);
    EXPECT_EQ(order(), with_tail({kFace, kAttackStep, kSeek, kRetarget}));
    EXPECT_EQ(get16(kSlot + 120), 0xFFFFu);
    // A seek answer of 0 re-targets at once and leaves the countdown of 5 as it is.
    answers()[kSeek] = 0;
    put16(kSlot + 120, 5);
    frame(4);
    EXPECT_EQ(order(), with_tail({kFace, kAttackStep, kSeek, kRetarget}));
    EXPECT_EQ(get16(kSlot + 120), 5u);

    // Timed attack: chain command by the timer against the progress thresholds.
    put32(0x06090120, 0x40);
    // Progress 0x40 selects row 2 of both threshold tables, at byte offset 4.
    put16(0x060E5C18 + 4, 100);
    put16(0x060E5C28 + 4, 50);
    // The chain command changes from 3 to 4 once the timer is down to 100. The burst runs only
    // between the thresholds, above 50 and up to 100, so both 101 and 50 give 0.
    for (const auto& [timer, chain, burst] : {std::tuple{101u, 3u, 0u}, std::tuple{100u, 4u, 0xFFFFu},
                                              std::tuple{51u, 4u, 0xFFFFu}, std::tuple{50u, 4u, 0u}}) {
        put16(kSlot + 140, timer);
        put16(kSlot + 122, 0);
        frame(5);
        EXPECT_EQ(get16(kSlot + 130), chain) << timer;
        EXPECT_EQ(get16(kSlot + 122), burst) << timer;
    }

    // Final attack: the core fires 300 of every 400 frames of age.
    answers()[kAttackStep] = 0xFFFFFFFF;
    // Age 99 is still silent and 100 fires; 400 starts the next cycle, which is silent again.
    for (const auto& [age, signal] : {std::pair{99u, 0u}, std::pair{100u, 0xFFFEu}, std::pair{400u, 0u}}) {
        put16(kSlot + 126, age);
        frame(11);
        EXPECT_EQ(get16(0x060EB4C6), signal) << age;
    }
    // An attack step answer of 0 means the attack is over, and the enemy moves on to the exit in
    // phase 13.
    answers()[kAttackStep] = 0;
    frame(11);
    EXPECT_EQ(get8(kSlot + 2), 13u);
    EXPECT_EQ(get16(0x060EB4C6), 1u);
    EXPECT_EQ(get16(0x060EB4C8), 3u);
}

TEST_F(LargeEnemyFrameTest, short_exit_leaves_past_500_units_and_starts_the_stage_end) {
    put8(kSlot, 127);
    // 0x01F40000 is exactly 500 in 16.16 fixed point and does not yet remove the enemy; the
    // smallest step beyond it does.
    for (const auto& [magnitude, removed] : {std::pair{0x01F40000u, false}, std::pair{0x01F40001u, true}}) {
        answers()[kMagnitude] = magnitude;
        put16(kFlags, 0x0001);
        frame(13);
        EXPECT_EQ(get16(kState), 1u);
        EXPECT_EQ(get8(kSlot + 2), 16u);
        if (!removed) {
            // The magnitude is asked for twice, once for the exit's distance and once by the tail,
            // where the large answer also brings in the limit routine.
            EXPECT_EQ(order(), (std::vector<u32>{kMagnitude, kSlowX, kSeekY, kMagnitude, kLimit, kTurn, kMove,
                                                 kDepth, kQueue}));
            continue;
        }
        EXPECT_EQ(order(), (std::vector<u32>{kMagnitude, kMessage, kSpawn}));
        EXPECT_EQ(log()[1].r4, 0xFFFFFFFFu);
        EXPECT_EQ(log()[2].r4, 0x06014CC4u);
        EXPECT_EQ(get8(kSlot), 0u);
        // Bit 0x20 is added and the bit that was already set stays.
        EXPECT_EQ(get16(kFlags), 0x0021u);
        EXPECT_EQ(get32(kAreaIndex), 2u);
    }
}

TEST_F(LargeEnemyFrameTest, timed_exit_counts_down_to_the_window_effect_and_removal) {
    put32(kAreaLock, 0);
    answers()[kMagnitude] = 0;
    frame(14);
    EXPECT_EQ(order(), with_tail({kLinkShip, kMessage, kMagnitude, kSlowX, kSeekY}));
    EXPECT_EQ(get16(kState), 0xFFFFu);
    EXPECT_EQ(get16(kSlot + 120), 239u);
    EXPECT_EQ(get8(kSlot + 2), 14u);

    put16(kSlot + 120, 100);
    frame(16);
    EXPECT_EQ(get32(kAreaIndex), 1u);
    // A spawn answer of 0 stops the countdown at 30, so the effect is tried again until it
    // succeeds and cannot be skipped.
    answers()[kSpawn] = 0;
    put16(kSlot + 120, 30);
    frame(16);
    EXPECT_EQ(get16(kSlot + 120), 30u) << "tried again next frame";
    answers()[kSpawn] = 0x0607DEF8;
    frame(16);
    EXPECT_EQ(get16(kSlot + 120), 29u);

    put16(kSlot + 48, 5);
    put16(kSlot + 42, 3);
    frame(16);
    EXPECT_EQ(get16(kSlot + 48), 0u);

    // With the lock set, removal leaves the area index alone, so the 7 must still be there
    // afterwards.
    put32(kAreaLock, 1);
    put32(kAreaIndex, 7);
    // The last count removes the enemy in the same frame, before the tail can move or draw it.
    put16(kSlot + 120, 1);
    frame(16);
    EXPECT_EQ(order(), (std::vector<u32>{kSpawn}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kAreaIndex), 7u);
}

} // namespace
} // namespace stg_c_test
