/*
 * Tests f_0603E714, the handler of a carrier with two launch bays and a ring of shots, by running
 * it frame by frame. Each bay has a state byte, a phase word and a cooldown in the slot, and a
 * record holding its pattern number, launch timer and launch index. A bay goes from idle through
 * opening, launching and closing back to idle, with the states in between stepping by one a frame.
 * Bits in the slot's state word turn the bays and the ring on and ask the bays to shut. State
 * carries over from frame to frame, while the call list starts empty each time.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {
using namespace large_slot;
using namespace bay_carrier;

constexpr u32 kRangeTest = 0x06045E40;
constexpr u32 kRefresh = 0x06045DD8;
constexpr u32 kRingSpawn = 0x060324A4;
constexpr u32 kBay0 = kRecordAddress;
// The two bay records lie 96 bytes apart.
constexpr u32 kBay1 = kRecordAddress + 96;
constexpr u32 kProgress = 0x45; // word tables at 2, the handler table at 4

bool g_spawn_fails = false;

// The child release as the game's: the index advances, back to 0 after the
// last entry, only when the child could be spawned.
void release_child(SH2Context& c) {
    record(c, large_callee::kReleaseChild);
    c.r[0] = 0;
    if (get32(c.r[5]) != 0 && !g_spawn_fails) {
        const u32 index = get16(c.r[7]) + 1;
        // Entries are 12 bytes long and a zero first long ends the list, so the entry after the
        // current one decides whether the index goes on or returns to 0.
        put16(c.r[7], get32(c.r[5] + 12) == 0 ? 0 : index);
        c.r[0] = kObjectTable + 260 * kObjectSlotSize;
    }
    rts(c);
}

class LaunchBaysTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        g_spawn_fails = false;
        stand_in(large_callee::kScaledOnScreen, recorder<large_callee::kScaledOnScreen>);
        stand_in(kRefresh, recorder<kRefresh>);
        stand_in(large_callee::kReleaseChild, release_child);
        put32(kGameProgress, kProgress);
        // Each entry gets a different value, so a test can tell which one the handler copied.
        for (u32 i = 0; i < 16; i++)
            put32(kChildHandlers + 4 * i, 0x06020000 + i);
        for (u32 i = 0; i < 6; i++)
            put32(kRingShots + 4 * i, 0x0A0B0000 + i);
        put16(kDelays + 4, 30);
        // Both limits are checked against the one openings word: bay 1 counts in its low byte and
        // bay 0 in its high byte, hence 2 and 0x200.
        put16(kBay1Limits + 4, 2);
        put16(kBay0Limits + 4, 0x200);
        put16(kBayRanges + 4, 100);
        put_bytes(kSlot, {kKind, 0, 1});
        set_l(kFirstRecord, kRecordAddress);
        set_w(kStateWord, kBaysOn);
        put16(kBay0 + 4, 1);
        put16(kBay1 + 4, 1);
    }
    static void bay_state(u32 bay, u32 state) { put8(kSlot + kBayState + bay, state); }
    static u32 bay_state(u32 bay) { return get8(kSlot + kBayState + bay); }
    static void put8(u32 address, u32 v) { put_bytes(address, {u8(v)}); }
    // Only the recorded calls are cleared. Queued results stay, so one queued before several
    // frames is used by the first call that asks for it.
    void frame() {
        calls().clear();
        run(f_0603E714);
    }
};

TEST_F(LaunchBaysTest, opening_runs_the_pattern_to_10_then_refreshes_both_lists) {
    bay_state(0, kOpening);
    bay_state(1, kShut);
    // The phase grows by 0x80 a frame and the pattern is its high byte plus 1, so the pattern
    // changes every second frame. Eighteen frames give 0x900, which is pattern 10.
    const u32 expected[] = {1, 2, 2, 3, 3, 4};
    for (u32 k = 0; k < 18; k++) {
        frame();
        if (k < 6) {
            EXPECT_EQ(get16(kBay0 + 4), expected[k]) << "frame " << k + 1;
        }
    }
    EXPECT_EQ(get16(kBay0 + 4), 10u);
    EXPECT_EQ(get16(kSlot + kBayPhase), 0x900u);
    EXPECT_EQ(bay_state(0), kOpening);
    EXPECT_EQ(count(kRefresh), 0u);
    // Reaching pattern 10 does not end the opening by itself. The frame after it refreshes the
    // lists, bay 1's first, and moves the bay on.
    frame();
    EXPECT_EQ(bay_state(0), 2u);
    const auto refresh = calls_to(kRefresh);
    ASSERT_EQ(refresh.size(), 2u);
    EXPECT_EQ(refresh[0].r4, kBay1List);
    EXPECT_EQ(refresh[1].r4, kBay0List);
    EXPECT_EQ(refresh[0].r5, refresh[1].r5);
    EXPECT_EQ(get32(refresh[0].r5 + 4 * 4), 0x06020004u); // the frame's copy of the handler table
    EXPECT_EQ(get16(kBay1 + 4), 1u);                      // the shut bay's pattern held
}

TEST_F(LaunchBaysTest, closing_shows_10_to_16_and_wraps_to_idle_on_the_21st_frame) {
    bay_state(0, kShut);
    bay_state(1, kClosing);
    put16(kSlot + kBayPhase + 2, 0x900);
    for (u32 k = 1; k <= 20; k++) {
        frame();
        // Closing adds 86 a frame from 0x900. Frame 1 gives 0x956, pattern 10, and frame 20 gives
        // 0x0FB8, pattern 16. Frame 21 reaches 0x100E, which wraps at 0x1000 to 14 and shows
        // pattern 1.
        EXPECT_EQ(get16(kBay1 + 4), ((0x900 + 86 * k) >> 8) + 1) << "frame " << k;
        EXPECT_EQ(bay_state(1), kClosing);
    }
    frame();
    EXPECT_EQ(get16(kBay1 + 4), 1u);
    EXPECT_EQ(get16(kSlot + kBayPhase + 2), 14u);
    EXPECT_EQ(bay_state(1), kIdle);
}

// The shut bit does not cut short a bay that is launching or still stepping towards closing. Once
// in the closing state the bay shows that frame's pattern, 10, and becomes shut, and the frame
// after puts the pattern back to 1.
TEST_F(LaunchBaysTest, the_shut_bit_waits_for_the_first_closing_frame) {
    set_w(kStateWord, kBaysOn | kBaysShut);
    bay_state(0, 13);
    bay_state(1, kLaunching);
    put16(kBay1 + kLaunchTimer, 5);
    frame();
    EXPECT_EQ(bay_state(0), kClosing);
    EXPECT_EQ(bay_state(1), kLaunching);
    put16(kSlot + kBayPhase, 0x900);
    frame();
    EXPECT_EQ(bay_state(0), kShut);
    EXPECT_EQ(get16(kBay0 + 4), 10u);
    frame();
    EXPECT_EQ(get16(kBay0 + 4), 1u);
    EXPECT_EQ(bay_state(0), kShut);
}

TEST_F(LaunchBaysTest, launching_releases_an_entry_every_8_frames_until_the_list_ends) {
    for (u32 i = 0; i < 3; i++)
        put32(kBay0List + 12 * i, 0x06030000 + i);
    bay_state(0, kLaunching);
    bay_state(1, kShut);
    // A timer of 7 counts down over seven frames and the launch comes on the eighth, which reloads
    // 7. That gives frames 8, 16 and 24.
    put16(kBay0 + kLaunchTimer, 7);
    std::vector<u32> frames_launched;
    for (u32 k = 1; k <= 24; k++) {
        frame();
        for (const Call& c : calls_to(large_callee::kReleaseChild)) {
            frames_launched.push_back(k);
            EXPECT_EQ(c.r4, kBay0);
            // The size is taken after the push, so the first launch is compared with entry 0.
            EXPECT_EQ(c.r5, kBay0List + 12 * (frames_launched.size() - 1));
            EXPECT_EQ(c.r6, 0u);
            EXPECT_EQ(c.r7, kBay0 + kLaunchIndex);
            EXPECT_EQ(c.stack, 256u);
            // The address rests on the handler's stack use below kStack, 32 and 88 bytes, so a
            // change in its frame size moves this argument.
            EXPECT_EQ(get32(kStack - 32 - 88 - 4), 64u); // the slot count above it
        }
        EXPECT_EQ(bay_state(0), k < 24 ? kLaunching : 5u) << "frame " << k;
    }
    EXPECT_EQ(frames_launched, (std::vector<u32>{8, 16, 24}));
    EXPECT_EQ(get16(kBay0 + kLaunchTimer), 7u);
    EXPECT_EQ(get16(kBay0 + kLaunchIndex), 0u);
}

// A failed spawn leaves the launch index unchanged. At index 0 that looks the same as a finished
// list and the bay moves on to state 5; at index 1 the bay stays launching and tries the same
// entry again when the timer has run down.
TEST_F(LaunchBaysTest, a_first_launch_that_finds_no_slot_ends_the_cycle_a_later_one_is_retried) {
    put32(kBay1List, 0x06030000);
    put32(kBay1List + 12, 0x06030001);
    bay_state(0, kShut);
    bay_state(1, kLaunching);
    g_spawn_fails = true;
    frame();
    EXPECT_EQ(count(large_callee::kReleaseChild), 1u);
    EXPECT_EQ(bay_state(1), 5u);

    bay_state(1, kLaunching);
    put16(kBay1 + kLaunchIndex, 1);
    put16(kBay1 + kLaunchTimer, 0);
    frame();
    EXPECT_EQ(bay_state(1), kLaunching);
    ASSERT_EQ(count(large_callee::kReleaseChild), 1u);
    EXPECT_EQ(calls_to(large_callee::kReleaseChild)[0].r5, kBay1List + 12);
    EXPECT_EQ(get16(kBay1 + kLaunchTimer), 7u);
}

// Headings count 0x10000 to the turn. Bay 1 opens above 0x4000 on its side, and bay 0 opens from
// 0x8000 up to just below 0xC000 on the other. The exact quarter turns 0x4000 and 0xC000 do not
// open a bay.
TEST_F(LaunchBaysTest, an_idle_bay_opens_only_on_its_side_beyond_a_quarter_turn) {
    struct Case {
        u32 bay, aim;
        bool opens;
    } cases[] = {
        {1, 0x4000, false}, {1, 0x4100, true}, {1, 0xBF00, false}, {0, 0xC000, false},
        {0, 0xBF00, true},  {0, 0x8000, true}, {0, 0x4100, false},
    };
    for (const Case& k : cases) {
        bay_state(k.bay, kIdle);
        // The other bay is shut so that it makes no range test of its own, which the count of one
        // below relies on.
        bay_state(1 - k.bay, kShut);
        set_w(kBayOpenings, 0x0101);
        put16(kSlot + kBayCooldown + 2 * k.bay, 0);
        queue(kRangeTest, {1});
        queue(large_callee::kAimHeading, {k.aim});
        frame();
        const auto range = calls_to(kRangeTest);
        ASSERT_EQ(range.size(), 1u);
        EXPECT_EQ(range[0].r4, k.bay == 0 ? kBay0 : kBay1);
        EXPECT_EQ(range[0].r5, 100u << 16);
        EXPECT_EQ(range[0].r6, 0u);
        EXPECT_EQ(calls_to(large_callee::kAimHeading)[0].r4, kSlot + kRecord);
        EXPECT_EQ(bay_state(k.bay), k.opens ? kOpening : kIdle) << k.bay << " " << k.aim;
        EXPECT_EQ(w(kBayOpenings), k.opens ? (k.bay == 0 ? 0x0201u : 0x0102u) : 0x0101u);
        EXPECT_EQ(get16(kSlot + kBayCooldown + 2 * k.bay), 30u); // reloaded either way
    }
}

// The row 0xFF01 shows that bay 1 ignores bay 0's count in the high byte. For bay 0, 0x01FF is
// still under the limit of 0x200 although its low byte is full.
TEST_F(LaunchBaysTest, the_opening_limits_count_bay_1_in_units_and_bay_0_in_256s) {
    struct Case {
        u32 bay, aim, openings;
        bool opens;
    } cases[] = {
        {1, 0x4100, 0x0001, true}, {1, 0x4100, 0x0002, false}, {1, 0x4100, 0xFF01, true},
        {0, 0x8000, 0x01FF, true}, {0, 0x8000, 0x0200, false},
    };
    for (const Case& k : cases) {
        bay_state(k.bay, kIdle);
        bay_state(1 - k.bay, kShut);
        set_w(kBayOpenings, k.openings);
        put16(kSlot + kBayCooldown + 2 * k.bay, 0);
        queue(kRangeTest, {1});
        queue(large_callee::kAimHeading, {k.aim});
        frame();
        EXPECT_EQ(bay_state(k.bay), k.opens ? kOpening : kIdle) << k.openings;
    }
}

TEST_F(LaunchBaysTest, an_idle_bay_waits_off_screen_counts_down_and_retests_out_of_range) {
    bay_state(0, kIdle);
    bay_state(1, kShut);
    // Off screen: nothing runs, not even the shut bit.
    set_w(kStateWord, kBaysOn | kBaysShut);
    put16(kSlot + kBayCooldown, 3);
    // One result is queued, so this frame is off screen and the next gets the default 0, which
    // means on screen.
    queue(large_callee::kScaledOnScreen, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(bay_state(0), kIdle);
    EXPECT_EQ(get16(kSlot + kBayCooldown), 3u);
    // On screen the shut bit takes it.
    frame();
    EXPECT_EQ(bay_state(0), kShut);
    // Counting down, then a failed range test leaves the cooldown at 0.
    set_w(kStateWord, kBaysOn);
    bay_state(0, kIdle);
    frame();
    EXPECT_EQ(get16(kSlot + kBayCooldown), 2u);
    EXPECT_EQ(count(kRangeTest), 0u);
    put16(kSlot + kBayCooldown, 0);
    // Both 0 and -1 count as out of range. The cooldown is not reloaded then, so the test is
    // repeated on the next frame.
    for (u32 result : {0u, 0xFFFFFFFFu}) {
        queue(kRangeTest, {result});
        frame();
        EXPECT_EQ(get16(kSlot + kBayCooldown), 0u);
        EXPECT_EQ(count(large_callee::kAimHeading), 0u);
    }
}

// The state is a byte, so 0xFF steps to 0. With the bays bit clear the handler makes no recorded
// call, even with one bay opening and the other launching.
TEST_F(LaunchBaysTest, other_states_step_by_one_and_cleared_bays_bit_leaves_everything) {
    for (u32 state : {2u, 3u, 5u, 13u, 0x7Fu, 0xFFu}) {
        bay_state(0, state);
        bay_state(1, kShut);
        frame();
        EXPECT_EQ(bay_state(0), (state + 1) & 0xFF);
    }
    set_w(kStateWord, 0);
    bay_state(0, kOpening);
    bay_state(1, kLaunching);
    frame();
    EXPECT_EQ(bay_state(0), kOpening);
    EXPECT_EQ(bay_state(1), kLaunching);
    EXPECT_TRUE(calls().empty());
}

TEST_F(LaunchBaysTest, the_ring_fires_16_shots_a_sixteenth_apart_and_reloads_its_timer) {
    set_w(kStateWord, kRing);
    queue(kRangeTest, {1});
    queue(large_callee::kRandom, {0x1234ABCD});
    put32(kStagePhase, 5);
    frame();
    EXPECT_EQ(calls_to(kRangeTest)[0].r4, kSlot + kRecord);
    EXPECT_EQ(calls_to(kRangeTest)[0].r5, 64u << 16);
    const auto shots = calls_to(kRingSpawn);
    ASSERT_EQ(shots.size(), 16u);
    for (u32 k = 0; k < 16; k++) {
        EXPECT_EQ(shots[k].r4, kSlot);
        // The first heading is the low word of the draw with its low byte cleared: 0x1234ABCD
        // gives 0xAB00. Headings wrap at 16 bits, so shot 6 is at 0x0B00.
        EXPECT_EQ(shots[k].r6, (0xAB00 + 0x1000 * k) & 0xFFFF);
        EXPECT_EQ(shots[k].r7, 256u);
        EXPECT_EQ(shots[k].stack, 64u);
        EXPECT_EQ(get32(shots[k].r5 + 8), 0x0A0B0002u); // the frame's copy of the shot list
    }
    EXPECT_EQ(w(kRingTimer), 30u);
    EXPECT_EQ(count(large_callee::kRandom), 1u);
}

TEST_F(LaunchBaysTest, stage_6_draws_an_extra_delay_after_the_ring) {
    set_w(kStateWord, kRing);
    put32(kStagePhase, 6);
    queue(kRangeTest, {1});
    // The first draw sets the ring's heading and the second the extra delay, where 0xFFFFFFF7 adds
    // 7 to the 30.
    queue(large_callee::kRandom, {0, 0xFFFFFFF7});
    frame();
    EXPECT_EQ(w(kRingTimer), 30u + 7u);
    // The extra draw must come after the sixteen spawns, which keeps the order in which random
    // numbers are used.
    EXPECT_EQ(order({large_callee::kScaledOnScreen, kRangeTest}).back(), large_callee::kRandom);
}

// Off screen the timer stands still. At 0 a failed range test leaves it at 0, so the ring is tried
// again on the next frame instead of waiting out a new delay.
TEST_F(LaunchBaysTest, the_ring_waits_off_screen_counts_down_and_needs_the_range) {
    set_w(kStateWord, kRing);
    set_w(kRingTimer, 2);
    queue(large_callee::kScaledOnScreen, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(w(kRingTimer), 2u);
    frame();
    EXPECT_EQ(w(kRingTimer), 1u);
    EXPECT_EQ(count(kRangeTest), 0u);
    set_w(kRingTimer, 0);
    queue(kRangeTest, {0});
    frame();
    EXPECT_EQ(w(kRingTimer), 0u);
    EXPECT_EQ(count(kRingSpawn), 0u);
}

} // namespace
} // namespace large_enemies_test
