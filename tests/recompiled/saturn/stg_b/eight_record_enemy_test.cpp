// The eight-record enemy: set-up, the active frame's hold of depth, its
// volley ticks and leaving, the kill, the wreck's aimed shot and the
// break-up into an explosion object.
#include "tests/recompiled/saturn/stg_b/large_enemy_fixture.h"

namespace stg_b_test {
namespace {
using large::answers;
using large::queued;
using large::recorder;

// The routine's working area starts 172 bytes below kStack. Lists that it builds there are passed
// by address, so the tests name them as offsets from this base.
constexpr u32 kFrame = kStack - 32 - 140;
constexpr u32 kReserve = 0x06017716, kProject = 0x0600C1F4, kClear = 0x0604432E, kLook = 0x060448FC,
              kStartScript = 0x0601617C, kEffectSetUp = 0x060488A2, kMoveStart = 0x06034380,
              kLinkedParts = 0x0603242C, kHit = 0x06027A2E, kShots = 0x060464A8, kScore = 0x0602A246,
              kMoveScript = 0x060344D4, kMove = 0x060163C2, kStep = 0x0601612A, kVolley = 0x060324A4,
              kAttach = 0x06015A52, kOutside = 0x0604ED24, kRelease = 0x0601788A, kPlace = 0x06044B90,
              kPlaceSeat = 0x06044C00, kDraw = 0x0600E1D2, kDrawOwn = 0x0600DF42, kScaleDivide = 0x0605B2E0,
              kFragment = 0x0602B58E, kLimit = 0x0602AE54, kAimed = 0x06032014, kMove3 = 0x06016330,
              kActivate = 0x06007EC8;
constexpr u32 kCallees[] = {kReserve,   kProject,     kClear,  kLook,    kStartScript, kEffectSetUp,
                            kMoveStart, kLinkedParts, kHit,    kShots,   kScore,       kMoveScript,
                            kMove,      kStep,        kVolley, kAttach,  kOutside,     kRelease,
                            kPlace,     kPlaceSeat,   kDraw,   kDrawOwn, kScaleDivide, kFragment,
                            kLimit,     kAimed,       kMove3,  kActivate};

class EightRecordTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        queued().clear();
        answers().clear();
        // The recorder takes its address as a template argument, which must be known at compile
        // time. The index sequence therefore expands to one stand_in call per array entry, which
        // an ordinary loop could not do.
        stand_all(std::make_index_sequence<std::size(kCallees)>{});
        // Reservation succeeds unless a test says otherwise, and the non-zero kind byte set next
        // makes a freed slot recognisable by its zero.
        answers()[kReserve] = kRun;
        put_bytes(kSlot, {0xE8});
    }
    template <size_t... I> void stand_all(std::index_sequence<I...>) {
        (stand_in(kCallees[I], &recorder<kCallees[I]>), ...);
    }
    void handle(u32 phase) {
        // The phase is written before every call, so repeated calls with the same number force
        // that phase again even if the previous frame moved on. Everything else in the slot
        // carries over.
        put_bytes(kSlot + 2, {u8(phase)});
        log().clear();
        run(p_stg_b::f_060E52B4);
    }
    bool called(u32 address) const { return !calls_to(address).empty(); }
    u32 phase() const { return get8(kSlot + 2); }
};

TEST_F(EightRecordTest, phases_past_three_change_nothing_and_a_failed_set_up_frees_the_slot) {
    handle(4);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kSlot), 0xE8u);
    answers()[kReserve] = 0;
    put32(0x060D3DBC, 3);
    handle(0);
    // Only the reservation may be logged: a refusal has to leave before any other routine is
    // called and before the counter, preset to 3, is touched.
    EXPECT_EQ(log().size(), 1u);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(get32(0x060D3DBC), 3u);
}

TEST_F(EightRecordTest, set_up_fills_the_body_and_effect_records_and_starts_the_script) {
    put32(0x06090120, 0x2F);
    put16(0x060ECE90 + 4, 90);
    // One word packs two signed halves that become 16.16 positions: 0xFFF0 turns into 0xFFF00000,
    // or -16.0, and 3 turns into 3.0.
    put32(0x060EA848, 0xFFF00003);
    // Byte offset 6 is the fourth halfword, which goes to the fourth record of the group from
    // child 4 to child 7.
    put16(0x060EA858 + 6, 0x4567);
    put16(kSlot + 112, 0x0102);
    put32(kSlot + 60, fx(-7));
    handle(0);
    EXPECT_EQ(get8(kSlot), 0xE8u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 0x92), 90u);
    EXPECT_EQ(get16(kSlot + 116), 2u);
    EXPECT_EQ(get16(kSlot + 122), 60u);
    // The starting depth is also kept at +84, where the active frame later compares it with the
    // position.
    EXPECT_EQ(get32(kSlot + 84), fx(-7));
    const u32 patterns[4] = {1, 21, 4, 2};
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(get16(child(k) + 4), patterns[k]) << k;
    EXPECT_EQ(get16(child(3) + 8), 0x02A0u);
    EXPECT_EQ(calls_to(kStartScript)[0].r5, 0x060E9DA8u);
    EXPECT_EQ(calls_to(kStartScript)[1].r5, 0x060E9E30u);
    EXPECT_EQ(get32(child(4) + 60), 0xFFF00000u);
    EXPECT_EQ(get32(child(4) + 64), fx(3));
    EXPECT_EQ(get32(child(4) + 68), 0xFFFA0000u);
    EXPECT_EQ(get16(child(7) + 78), 0x4567u);
    // The last field is expected to equal the word at kStack - 172, which is the very start of
    // kFrame (32 + 140 = 172).
    EXPECT_EQ(calls_to(kLinkedParts)[0],
              (Call{kLinkedParts, kSlot, kFrame + 12, 208, 48, get32(kStack - 172)}));
    EXPECT_EQ(get32(0x060D3DBC), 1u);
}

TEST_F(EightRecordTest, the_active_frame_holds_its_depth_and_tests_hits_four_units_nearer) {
    struct Case {
        u32 z, depth, after;
    } cases[] = {{fx(10), fx(10), fx(10)}, {fx(12), fx(10), fx(16)}};
    // If the position and the held depth agree at 10, both stay there. If they differ, 12 against
    // 10, both end at 16, four above the position, and the old held depth is dropped.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        put16(kSlot + 116, 0);
        put32(kSlot + 60, k.z);
        put32(kSlot + 84, k.depth);
        handle(1);
        EXPECT_EQ(get32(kSlot + 60), k.after);
        EXPECT_EQ(get32(kSlot + 84), k.after);
        EXPECT_TRUE(called(kMoveScript));
        EXPECT_EQ(calls_to(kDrawOwn).size(), 2u);
        EXPECT_EQ(calls_to(kScaleDivide).size(), 5u);
    }
}

TEST_F(EightRecordTest, the_kill_scores_counts_and_draws_nothing) {
    answers()[kHit] = 0xFFFFFFFF;
    // Position and held depth differ on purpose: the kill must put the held 9 back into the
    // position.
    put32(kSlot + 60, fx(10));
    put32(kSlot + 84, fx(9));
    put16(kSlot + 102, 0x0456);
    put32(0x060D3DC0, 4);
    handle(1);
    EXPECT_EQ(calls_to(kScore)[0].r5, 20000u);
    // The slot is not freed by the kill. It changes its kind to 0xFF and goes on as a wreck in
    // phase 2, with +114 at 1 ready for the aimed shot.
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kSlot + 124), 64u);
    EXPECT_EQ(get16(kSlot + 114), 1u);
    EXPECT_EQ(get16(kSlot + 24), 0x0456u);
    EXPECT_EQ(get32(kSlot + 60), fx(9));
    EXPECT_EQ(get32(0x060D3DC0), 5u);
    // Neither drawing nor the movement script is reached, so the frame of the kill ends early.
    EXPECT_FALSE(called(kDraw));
    EXPECT_FALSE(called(kMoveScript));
}

TEST_F(EightRecordTest, volley_ticks_fire_on_the_sides_ticks_with_their_indexes) {
    struct Case {
        u16 side, state, counter;
        u32 list;
        u16 index;
    } cases[] = {{1, 0, 0, 44, 0}, {1, 0, 2, 44, 1}, {1, 0, 4, 44, 2}, {1, 1, 3, 0, 0},
                 {0, 1, 3, 68, 1}, {0, 1, 5, 68, 2}, {0, 0, 4, 0, 0},  {2, 0, 4, 0, 0}};
    constexpr u32 kShot = 0x06085000;
    // Side 1 fires when +114 reads 0 and side 0 when it reads 1; side 2 does not fire. The index
    // is half the counter rounded down, so counters 3 and 5 give 1 and 2.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side * 100 + k.counter);
        put16(kSlot + 116, 2);
        put16(kSlot + 112, k.side);
        put16(kSlot + 114, k.state);
        put16(kSlot + 124, k.counter);
        // A timer of 1 runs out in this frame, so each case is a tick. The timer reloads to 60,
        // +114 flips and the counter grows whether or not a volley is fired.
        put16(kSlot + 122, 1);
        // The planted 0x7777 shows that an index of 0 is really written and not just left over.
        put16(kShot + 124, 0x7777);
        answers()[kVolley] = kShot;
        handle(1);
        EXPECT_EQ(get16(kSlot + 122), 60u);
        EXPECT_EQ(get16(kSlot + 114), k.state ^ 1u);
        EXPECT_EQ(get16(kSlot + 124), k.counter + 1u);
        ASSERT_EQ(called(kVolley), k.list != 0);
        if (k.list == 0) continue;
        EXPECT_EQ(calls_to(kVolley)[0], (Call{kVolley, kSlot, kFrame + k.list, 0, 208, 48}));
        EXPECT_EQ(calls_to(kAttach)[0].r4, kShot);
        EXPECT_EQ(get16(kShot + 124), k.index);
    }
}

TEST_F(EightRecordTest, the_tenth_tick_starts_the_wait_and_leaving_frees_the_records_and_slot) {
    put16(kSlot + 116, 2);
    put16(kSlot + 112, 5);
    // The counter goes from 9 to 10 here, which ends the volleys: +116 moves to 3 and the timer
    // takes the longer wait of 90. Side 5 keeps any volley out of the test.
    put16(kSlot + 124, 9);
    put16(kSlot + 122, 1);
    handle(1);
    EXPECT_EQ(get16(kSlot + 116), 3u);
    EXPECT_EQ(get16(kSlot + 122), 90u);

    // In this state the enemy is still drawn while the outside test answers 0. An answer of -1
    // releases the records and clears the kind byte, and drawing is skipped because the records
    // are gone.
    put16(kSlot + 116, 5);
    answers()[kOutside] = 0;
    handle(1);
    EXPECT_EQ(get8(kSlot), 0xE8u);
    EXPECT_TRUE(called(kDraw));
    answers()[kOutside] = 0xFFFFFFFF;
    handle(1);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_TRUE(called(kRelease));
    EXPECT_FALSE(called(kDraw));
}

TEST_F(EightRecordTest, the_wreck_tries_its_aimed_shot_three_times_then_breaks_up) {
    put16(kSlot + 114, 1);
    // A counter of 1 runs out in this first frame, so the first attempt at the aimed shot falls
    // here and not a frame later.
    put16(kSlot + 124, 1);
    put16(kSlot + 122, 7);
    put32(kSlot + 52, 0);
    put32(kSlot + 64, 0);
    answers()[kLimit] = 0x1234;
    answers()[kAimed] = 0;
    handle(2);
    EXPECT_EQ(calls_to(kFragment).size(), 3u); // the timer reached 8
    EXPECT_EQ(get32(0x060F2028), 0x0602C5C0u);
    // With position and speed both zero, the value offered to the limiter is -1966; whatever the
    // limiter returns becomes the new speed at +64.
    EXPECT_EQ(calls_to(kLimit)[0].r4, u32(-1966));
    EXPECT_EQ(get32(kSlot + 64), 0x1234u);
    EXPECT_EQ(get16(kSlot + 114), 2u);
    EXPECT_TRUE(called(kMove3));
    // Each refused shot moves +114 on, from 1 to 2 to 3 and then to -1. Only the frame after that
    // sees -1 and sets phase 3, so the wreck has one more frame of movement after its last try.
    handle(2);
    EXPECT_EQ(get16(kSlot + 114), 3u);
    handle(2);
    EXPECT_EQ(i16(get16(kSlot + 114)), -1);
    EXPECT_EQ(phase(), 2u);
    handle(2);
    EXPECT_EQ(phase(), 3u);
    EXPECT_FALSE(called(kMove3));
    EXPECT_EQ(calls_to(kDrawOwn).size(), 2u); // record 3 drawn on the frame that set phase 3
}

TEST_F(EightRecordTest, a_placed_aimed_shot_ends_the_wreck_when_its_word_reads_zero) {
    constexpr u32 kShot = 0x06086000;
    put16(kSlot + 114, 1);
    put16(kSlot + 124, 0);
    answers()[kAimed] = kShot;
    handle(2);
    // A placed shot is remembered at +12 and +114 drops to 0, which ends the attempts. From then
    // on the wreck watches the shot's own word at +114: 3 keeps it waiting and 0 moves it to phase
    // 3.
    EXPECT_EQ(get32(kSlot + 12), kShot);
    EXPECT_EQ(get16(kSlot + 114), 0u);
    put16(kShot + 114, 3);
    handle(2);
    EXPECT_EQ(phase(), 2u);
    put16(kShot + 114, 0);
    handle(2);
    EXPECT_EQ(phase(), 3u);
}

TEST_F(EightRecordTest, the_break_up_throws_eight_explosions_then_hands_the_slot_over) {
    put16(kSlot + 124, 0);
    // The counter at +124 carries over from call to call, so eight passes throw one explosion each
    // and the ninth throws none and hands the slot over.
    for (u32 frame = 0; frame < 8; frame++) {
        handle(3);
        EXPECT_EQ(calls_to(kFragment).size(), 1u);
        EXPECT_FALSE(called(kActivate));
    }
    EXPECT_EQ(get32(0x060F2028), 0x0602C28Cu);
    EXPECT_EQ(get32(0x060F201C), 0x00780000u);
    handle(3);
    EXPECT_FALSE(called(kFragment));
    EXPECT_EQ(calls_to(kActivate)[0].r4, 0x0602C28Cu);
    EXPECT_FALSE(called(kDraw));
}

} // namespace
} // namespace stg_b_test
