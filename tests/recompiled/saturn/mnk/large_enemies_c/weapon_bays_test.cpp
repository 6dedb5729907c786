/*
 * Runs the weapon part loop for the two bays of a carrier and follows a bay through resting,
 * opening, releasing its list and closing. Each test writes the state, timer, picture and list
 * index straight into a part record, runs one or more frames, and reads the record and the
 * recorded calls. State 0 rests, opening sets 1, and 7 closes until the script step turns
 * negative, which returns the bay to 0. Both bays share the part mode word, so one part is usually
 * parked in state 7 to keep it out of the result.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/weapon_parts_fixture.h"

namespace large_enemies_test {
namespace {

class WeaponBaysTest : public WeaponPartsTest {
  protected:
    void SetUp() override {
        WeaponPartsTest::SetUp();
        set_w(kPartMode, 1);
        set_w(kPattern, 5);
    }
    // Part `part` resting with its timer at 0; the other one closing quietly.
    void only(u32 part, u32 state = 0) {
        put16((part == 0 ? kPart0 : kPart1) + kBayState, state);
        put16((part == 0 ? kPart1 : kPart0) + kBayState, 7);
    }
};

TEST_F(WeaponBaysTest, every_frame_copies_both_blocks_and_stores_the_script) {
    only(0, 7);
    frame();
    // The frame holds the script pointer at 20, then 216 bytes of launch block from 24 to 239,
    // then 24 bytes of shot block up to 263. Checking the first and last long of both blocks
    // proves the full copy lengths.
    EXPECT_EQ(get32(kPartsFrame + 20), kBayScript);
    EXPECT_EQ(get32(kPartsFrame + 24), 0x0D000000u);
    EXPECT_EQ(get32(kPartsFrame + 24 + 212), 0x0D000000u + 212);
    EXPECT_EQ(get32(kPartsFrame + 240), 0x0F000000u);
    EXPECT_EQ(get32(kPartsFrame + 260), 0x0F000014u);
    EXPECT_EQ(ctx.macl, 0u);
}

TEST_F(WeaponBaysTest, a_resting_bay_counts_down_only_within_1_of_depth_0) {
    // Depth is 16.16 fixed point and the limit is strict on both sides: 0x0000FFFF and 0xFFFF0001
    // are just under 1 away and count, while 0x00010000 and 0xFFFF0000 are exactly 1 away and
    // freeze the timer.
    struct Case {
        u32 z, after;
    } cases[] = {{0x0000FFFF, 2}, {0xFFFF0001, 2}, {0x00010000, 3}, {0xFFFF0000, 3}, {0x00500000, 3}};
    for (const Case& k : cases) {
        only(1);
        put16(kPart1 + kPartTimer, 3);
        set_l(kZ, k.z);
        frame();
        EXPECT_EQ(get16(kPart1 + kPartTimer), k.after) << k.z;
        EXPECT_EQ(count(kRangeTest), 0u);
    }
}

TEST_F(WeaponBaysTest, a_bay_opens_far_from_the_player_on_its_side_at_depth_0) {
    // Opening needs a positive range result, pattern 5 rather than 6, a depth within 1 of 0, and
    // an aim heading on the bay's own side: bit 15 clear for part 0, set for part 1. The hold
    // option stops the bay before the range test is even made.
    struct Case {
        u32 part, options, range, pattern, aim, z;
        bool tested, opens;
    } cases[] = {
        {0, 0, 1, 5, 0x0000, 0, true, true},       {0, 0, 1, 5, 0x7F00, 0x0000FFFF, true, true},
        {1, 0, 1, 5, 0x8000, 0, true, true},       {1, 0, 1, 5, 0xFF00, 0, true, true},
        {0, 0, 1, 5, 0x8000, 0, true, false},      {1, 0, 1, 5, 0x0000, 0, true, false},
        {0, 0, 0xFFFFFFFF, 5, 0, 0, true, false},  {0, 0, 0, 5, 0, 0, true, false},
        {0, 0, 1, 6, 0, 0, true, false},           {0, 0, 1, 5, 0, 0x00010000, true, false},
        {0, kPartsHold, 1, 5, 0, 0, false, false},
    };
    for (const Case& k : cases) {
        const u32 rec = k.part == 0 ? kPart0 : kPart1;
        only(k.part);
        put16(rec + kPartTimer, 0);
        put16(rec + kBayListIndex, 9);
        put16(rec + 4, 5);
        set_w(kOptions, k.options);
        set_w(kPattern, k.pattern);
        set_w(kPartMode, 0x0F31);
        set_l(kZ, k.z);
        queue(kRangeTest, {k.range});
        queue(large_callee::kAimHeading, {k.aim});
        frame();
        // A case that stops early may leave its queued aim heading unused; dropping it keeps it
        // from answering a call in the next case.
        results().clear();
        EXPECT_EQ(count(kRangeTest), k.tested ? 1u : 0u);
        if (k.tested) {
            EXPECT_EQ(calls_to(kRangeTest)[0].r4, rec);
            // The distance is entry 2 of the launch distance words, since the progress value 0x47
            // >> 5 is 2, shifted into 16.16.
            EXPECT_EQ(calls_to(kRangeTest)[0].r5, 150u << 16);
            EXPECT_EQ(calls_to(kRangeTest)[0].r6, 0u);
        }
        EXPECT_EQ(get16(rec + kBayState), k.opens ? 1u : 0u) << k.part << " " << k.aim << " " << k.range;
        EXPECT_EQ(get16(rec + kPartTimer), 0u);
        if (k.opens) {
            EXPECT_EQ(get16(rec + kBayListIndex), 0u);
            EXPECT_EQ(get16(rec + 4), 1u);
            // Opening clears bits 0x30 of the shared mode word and keeps the rest, so 0x0F31
            // becomes 0x0F01.
            EXPECT_EQ(w(kPartMode), 0x0F01u);
            const auto start = calls_to(kScriptStartCall);
            ASSERT_EQ(start.size(), 1u);
            EXPECT_EQ(start[0].r4, rec);
            EXPECT_EQ(start[0].r5, kBayScript);
        } else {
            EXPECT_EQ(w(kPartMode), 0x0F31u);
            EXPECT_EQ(count(kScriptStartCall), 0u);
        }
    }
}

TEST_F(WeaponBaysTest, an_open_bay_releases_its_list_every_6_frames_while_it_shows_15) {
    // A zero first long ends a list. The list start for this progress is 3, so zeroing entry 5
    // leaves entries 3 and 4, and the index returns to 0 after the second release.
    put32(kLaunchBlock + 12 * 5, 0); // the list at entries 3 and 4
    only(0, 1);
    put16(kPart0 + 4, 15);
    put16(kPart0 + kPartTimer, 0);
    put16(kPart0 + kBayListIndex, 0);
    std::vector<u32> released;
    for (u32 k = 1; k <= 7; k++) {
        frame();
        for (const Call& c : calls_to(large_callee::kReleaseChild)) {
            released.push_back(k);
            EXPECT_EQ(c.r4, kPart0);
            EXPECT_EQ(c.r5, kPartsFrame + 24 + 12 * (3 + released.size() - 1));
            EXPECT_EQ(c.r6, 0u);
            EXPECT_EQ(c.r7, kPart0 + kBayListIndex);
            EXPECT_EQ(c.stack, 256u);
            EXPECT_EQ(get32(kPartsFrame - 4), 64u);
            EXPECT_EQ(get32(kPartsFrame), kPart0);
        }
        EXPECT_EQ(calls_to(kScriptStep)[0].r4, kPart0);
    }
    // Frame 1 releases and sets the timer to 5, frames 2 to 6 count it down to 0, and frame 7
    // releases again. That release wraps the index to 0, which sends the bay to state 7.
    EXPECT_EQ(released, (std::vector<u32>{1, 7}));
    EXPECT_EQ(get16(kPart0 + kBayState), 7u);
    EXPECT_EQ(get16(kPart0 + kPartTimer), 5u);

    // Another picture freezes the countdown.
    for (u32 state : {1u, 2u, 6u}) {
        only(0, state);
        put16(kPart0 + 4, 14);
        put16(kPart0 + kPartTimer, 3);
        frame();
        EXPECT_EQ(get16(kPart0 + kPartTimer), 3u);
        EXPECT_EQ(get16(kPart0 + kBayState), state);
    }
}

TEST_F(WeaponBaysTest, a_release_that_finds_no_slot_retries_or_closes_at_the_first_entry) {
    world().spawn_fails = true;
    only(1, 3);
    put16(kPart1 + 4, 15);
    put16(kPart1 + kPartTimer, 0);
    put16(kPart1 + kBayListIndex, 1);
    frame();
    EXPECT_EQ(get16(kPart1 + kBayState), 3u);
    EXPECT_EQ(get16(kPart1 + kPartTimer), 5u);
    put16(kPart1 + kPartTimer, 0);
    put16(kPart1 + kBayListIndex, 0);
    frame();
    EXPECT_EQ(get16(kPart1 + kBayState), 7u);
}

TEST_F(WeaponBaysTest, the_entry_offset_wraps_at_256_bytes_of_the_frame) {
    put16(kListStarts + 8, 20);
    only(0, 1);
    put16(kPart0 + 4, 15);
    put16(kPart0 + kBayListIndex, 2);
    frame();
    // Start 20 plus index 2 is entry 22, at 12 * 22 = 264 bytes. Only the low byte of the offset
    // is used, so the address is 8 bytes into the copied block.
    EXPECT_EQ(calls_to(large_callee::kReleaseChild)[0].r5, kPartsFrame + 24 + ((12 * 22) & 0xFF));
}

TEST_F(WeaponBaysTest, closing_ends_on_a_negative_script_step_and_raises_the_bank_flags) {
    // On closing, bits 8 to 11 of the mode are ORed into bits 4 to 7: 0x0A01 gains 0xA0 and
    // becomes 0x0AA1, while 0x8001 has none of those bits and stays as it is. The step is judged
    // as a signed 32-bit value, so 0x7F does not close. States 0xFFFF and 0x20 are handled as
    // closing too.
    struct Case {
        u32 state, step, mode, mode_after;
        bool closed;
    } cases[] = {
        {7, 0x80000000, 0x0A01, 0x0AA1, true}, {7, 0xFFFFFF80, 0x0301, 0x0331, true},
        {7, 0x7F, 0x0A01, 0x0A01, false},      {0xFFFF, 0x80000001, 0x0501, 0x0551, true},
        {0x20, 0, 0x0501, 0x0501, false},      {7, 0x80000000, 0x8001, 0x8001, true},
    };
    for (const Case& k : cases) {
        put16(kPart0 + kBayState, k.state);
        put16(kPart1 + kBayState, 7);
        put16(kPart0 + kPartTimer, 2);
        set_w(kPartMode, k.mode);
        queue(kScriptStep, {k.step});
        frame();
        results().clear();
        EXPECT_EQ(w(kPartMode), k.mode_after) << k.state << " " << k.mode;
        EXPECT_EQ(get16(kPart0 + kBayState), k.closed ? 0u : k.state);
        // A closed bay reloads its timer from the slot's rest time, 40 in the fixture; while it is
        // still closing the timer does not count.
        EXPECT_EQ(get16(kPart0 + kPartTimer), k.closed ? 40u : 2u);
    }
}

} // namespace
} // namespace large_enemies_test
