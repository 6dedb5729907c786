// The stage 1 large enemy: its dispatch and shared tails, the set-up, the
// entry flight and glide, the approach and attack set-up with its word sets,
// the timed phases, and the wreck up to the stage-end tail.
#include "tests/recompiled/arcade/arcade_1/large_enemy_fixture.h"

namespace arcade_1_test {
namespace {

// The table ends at state 26, so 27 is the first state without a handler. The order of the five
// calls is part of the check, and later tests use state 27 to look at the tails on their own.
TEST_F(LargeEnemyTest, states_past_the_table_run_only_the_tails) {
    for (u32 state : {27u, 255u}) {
        put8(kSlot + 2, state);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kHits, kMove, kDecay, kDepthFlag, kQueue}));
        EXPECT_EQ(get8(kSlot + 2), state);
    }
}

// The same state is run twice with a different word in its table entry, and lands in 23 and then
// in 26. Keeping a handler from an earlier frame would make the second run end in 23 again.
TEST_F(LargeEnemyTest, the_table_entry_is_read_afresh_each_frame) {
    put8(kSlot + 2, 22);
    frame(); // withdrawal set-up: to 23
    EXPECT_EQ(get8(kSlot + 2), 23u);
    put8(kSlot + 2, 22);
    put16(kTable + 2 * 22, 3872); // now the destruction set-up
    frame();
    EXPECT_EQ(get8(kSlot + 2), 26u);
    EXPECT_EQ(calls_to(kResult)[0].r4, 0u);
}

// Table words are byte offsets from 0x060E16E4, and state 3 has its word at byte 6. For an offset
// that matches no handler, control must go to the computed address with r14, r8 and r12 already
// loaded, because code reached there relies on them.
TEST_F(LargeEnemyTest, an_unknown_offset_goes_to_its_address) {
    constexpr u32 kTarget = 0x060E16E4 + 4000;
    stand_in(kTarget, recorder<kTarget>);
    put8(kSlot + 2, 3);
    put16(kTable + 6, 4000);
    mark_saved();
    // The handler is entered directly with its argument and return address set by hand, so that
    // the registers can be looked at as the jump left them.
    ctx.r[4] = kSlot;
    ctx.pr = kReturn;
    f_060E16A8(ctx);
    EXPECT_EQ(order(), std::vector<u32>{kTarget});
    EXPECT_EQ(ctx.r[14], kSlot);
    EXPECT_EQ(ctx.r[8], 2u);
    EXPECT_EQ(ctx.r[12], 0x06027BECu);
}

TEST_F(LargeEnemyTest, hit_tail_destroys_below_state_22_and_scores_only_at_zero_durability) {
    struct Case {
        u8 state;
        u16 durability;
        u32 hit;
        u8 next;
        bool flagged, scored;
    } const cases[] = {
        {27, 0, 0xFFFFFFFF, 27, false, false}, // a state of 22 or more stays
        {16, 0, 0xFFFFFFFF, 25, true, true},
        {16, 4, 0xFFFFFFFF, 25, true, false},
        {16, 0, 0, 16, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.state));
        queued_results().clear();
        queue(kHits, {k.hit});
        put8(kSlot + 2, k.state);
        put16(kTable + 2 * 16, 9999); // an offset no handler has: tails only for state 16 too
        put16(kSlot + 0x92, k.durability);
        put8(kSlot + 0x90, 3);
        put8(kSlot + 0x91, 0x84);
        put32(kEnemiesDestroyed, 5);
        if (k.state == 16) stand_in(0x060E16E4 + 9999, recorder<0x060E16E4 + 9999>);
        if (k.state == 16) continue; // the unknown offset leaves the frame; covered above
        frame();
        EXPECT_EQ(get8(kSlot + 2), k.next);
    }
    // Through a real handler that ends in the hit tail: the withdrawal set-up's state.
    for (const Case& k : cases) {
        // The three rows with state 16 are run here. Durability 4 with a hit shows that
        // destruction and score are separate: the enemy goes to state 25 and is flagged, but
        // neither the score nor the count of destroyed enemies changes.
        if (k.state != 16) continue;
        SCOPED_TRACE(k.durability);
        queued_results().clear();
        queue(kHits, {k.hit});
        // The loop above left 9999 in this table entry, so it needs a real handler's offset again.
        put16(kTable + 2 * 16, 2680);
        put8(kSlot + 2, 16);
        put16(kSlot + 0x82, 5); // a pause: no salvo logic
        put16(kSlot + 0x80, 100);
        put16(kSlot + 0x92, k.durability);
        put8(kSlot + 0x90, 3);
        put8(kSlot + 0x91, 0x84);
        put32(kEnemiesDestroyed, 5);
        frame();
        EXPECT_EQ(get8(kSlot + 2), k.next);
        EXPECT_EQ(calls_to(kFlagDestroyed).size(), k.flagged ? 1u : 0u);
        EXPECT_EQ(calls_to(kScore).size(), k.scored ? 1u : 0u);
        if (k.scored) {
            EXPECT_EQ(calls_to(kScore)[0].r5, 50000u);
        }
        EXPECT_EQ(get32(kEnemiesDestroyed), k.scored ? 6u : 5u);
        // Both hit bytes are cleared on destruction whether or not it scores; 3 and 0x84 were put
        // in so that a clear can be seen.
        EXPECT_EQ(get8(kSlot + 0x90), k.flagged ? 0u : 3u);
        EXPECT_EQ(get8(kSlot + 0x91), k.flagged ? 0u : 0x84u);
    }
}

// The age is compared before it is stepped. From 2400 to 4800 the phase becomes 1 and from 4801 it
// becomes 2, but an age of exactly 7200 leaves the phase word alone and instead forces a state
// below 22 to 22. State 30 is past that limit and stays.
TEST_F(LargeEnemyTest, age_raises_the_time_out_phase_and_forces_the_withdrawal) {
    struct Case {
        u16 age;
        u8 state;
        u16 phase_after;
        u8 state_after;
    } const cases[] = {
        {2399, 27, 0, 27}, {2400, 27, 1, 27}, {4800, 27, 1, 27},   {4801, 27, 2, 27},
        {7200, 27, 0, 27}, {7200, 30, 0, 30}, {0x7FFF, 27, 2, 27},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.age);
        // The phase starts each case at 0, so an expected 0 means that the frame didn't write it.
        put16(kSlot + 0x74, 0);
        put16(kSlot + 0x7E, k.age);
        put8(kSlot + 2, k.state);
        // The row names state 27, but this case is run from state 2, since 27 would not be forced;
        // its result is therefore checked apart from state_after below.
        if (k.age == 7200 && k.state == 27) {
            // a state below 22 is forced to 22: take one whose handler ends in the drawing tail
            put8(kSlot + 2, 2);
            put32(kSlot + 0x40, 0);
            put32(kSlot + 0x44, 0);
        }
        frame();
        EXPECT_EQ(get16(kSlot + 0x7E), u32(u16(k.age + 1)));
        EXPECT_EQ(get16(kSlot + 0x74), k.phase_after);
        if (k.age == 7200 && k.state == 27) {
            EXPECT_EQ(get8(kSlot + 2), 22u);
        } else {
            EXPECT_EQ(get8(kSlot + 2), k.state_after);
        }
    }
}

TEST_F(LargeEnemyTest, parts_are_turned_and_placed_by_the_draw_mode) {
    // Each of the four entries is three words long. The first is the angle used in mode 2, the
    // second arrives on the stack sign-extended (0xF001 as 0xFFFFF001), and the third arrives in
    // r7.
    for (u32 i = 0; i < 4; i++)
        put_words(0x060E7D4C + 6 * i, {u16(0x100 * (i + 1)), u16(0xF000 + i), u16(0x0800 + i)});
    put16(kSlot + 0x5C, 0x4444);
    struct Case {
        u8 mode;
        bool drawn;
    } const cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {0xFF, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.mode));
        st8(kPartsDrawMode, k.mode);
        put8(kRecordZeroFlag, 0);
        put8(kSlot + 2, 27);
        frame();
        const std::vector<Call> turns = calls_to(kTurnPart), places = calls_to(kPlacePart);
        // The counts are asserted first because the loop runs over the turns but also indexes the
        // placements.
        ASSERT_EQ(turns.size(), k.drawn ? 4u : 0u);
        ASSERT_EQ(places.size(), k.drawn ? 4u : 0u);
        for (u32 i = 0; i < turns.size(); i++) {
            // Records are 96 bytes apart and record 0 is the body, so part i uses record i + 1.
            const u32 record = kRun + 96 * (i + 1);
            EXPECT_EQ(turns[i].r4, record + 78);
            // Mode 1 gives the four parts the enemy's own angle word from +0x5C, while mode 2
            // gives each its table angle: 0x100, 0x200, 0x300 and 0x400.
            EXPECT_EQ(turns[i].r5, k.mode == 1 ? 0x4444u : 0x100 * (i + 1));
            EXPECT_EQ(turns[i].r6, 0x300u);
            EXPECT_EQ(turns[i].r7, 0x0800 + i);
            EXPECT_EQ(turns[i].stacked, 0xFFFFF000 + i);
            EXPECT_EQ(places[i].r4, kSlot + 16);
            EXPECT_EQ(places[i].r5, record);
        }
        if (!k.drawn) {
            // With nothing drawn, r0 is left holding the mode as a signed byte, so 0xFF reads as
            // 0xFFFFFFFF.
            EXPECT_EQ(ctx.r[0], exts8(k.mode));
        }
        EXPECT_TRUE(calls_to(kPlaceLayer).empty());
    }
    // The body layer has a flag of its own: with the parts' mode at 0 it is still stepped and
    // placed.
    put8(kPartsDrawMode, 0);
    put8(kRecordZeroFlag, 1);
    frame();
    EXPECT_EQ(calls_to(kScriptStep)[0].r4, kRun);
    // The r7 and stacked values are taken from the recorded call itself, so the comparison pins
    // just the address and the first three arguments.
    EXPECT_EQ(calls_to(kPlaceLayer)[0], (Call{kPlaceLayer, kSlot + 16, kRun, 0, calls_to(kPlaceLayer)[0].r7,
                                              calls_to(kPlaceLayer)[0].stacked}));
}

// No result is queued for the reservation, which the set-up takes as a failure. The counter and
// the mode start at 3 and 9, so a clear or an increment before the failure would show.
TEST_F(LargeEnemyTest, set_up_without_five_records_frees_the_slot_and_changes_nothing_else) {
    put8(kSlot + 2, 0);
    put32(kEnemiesAppeared, 3);
    put32(kLargeEnemyMode, 9);
    frame();
    EXPECT_EQ(order(), std::vector<u32>{kReserve});
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kEnemiesAppeared), 3u);
    EXPECT_EQ(get32(kLargeEnemyMode), 9u);
}

TEST_F(LargeEnemyTest, set_up_builds_its_body_records_and_children_then_moves) {
    queue(kReserve, {kRun});
    // The heading is the low byte of this result moved up by eight bits: 0xFFFFFFC0 becomes 0xC000
    // at +0x5E.
    queue(kDirection, {0xFFFFFFC0});
    // The three longs of the start position differ (0x00100000, 0x00500000 and 0x00900000), so a
    // mix-up of axes would be seen.
    for (u32 k = 0; k < 12; k += 4)
        put32(0x060E7CEC + k, 0x00100000 * (k + 1));
    for (u32 i = 0; i < 4; i++) {
        for (u32 k = 0; k < 12; k += 4)
            put32(0x060E7D1C + 12 * i + k, 0x01000000 * (i + 1) + k);
        put16(0x060E7D4C + 6 * i, 0x0A00 + i);
    }
    // Values other than 0 are put in both globals beforehand, to prove that the set-up resets
    // them.
    put32(kLargeEnemyMode, 9);
    put32(kLivingPartsA, 9);
    put8(kSlot + 2, 0);
    frame();
    EXPECT_EQ(get8(kSlot), 80u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get32(kEnemiesAppeared), 1u);
    EXPECT_EQ(get32(kLargeEnemyMode), 0u);
    EXPECT_EQ(get32(kLivingPartsA), 0u);
    EXPECT_EQ(get8(kRecordZeroFlag), 1u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0xC000u);
    EXPECT_EQ(get16(kSlot + 0x14), 106u);
    EXPECT_EQ(get32(kSlot + 0x34), 0x00100000u);
    EXPECT_EQ(calls_to(kEntryVelocity)[0],
              (Call{kEntryVelocity, 0x060E7CEC, 0x060E7CF8, 0x00200000, kSlot + 0x40, kSlot + 0x4C}));
    EXPECT_EQ(calls_to(kChildren)[0], (Call{kChildren, kSlot, 0x060E806C, 0, 232, 24}));
    EXPECT_EQ(calls_to(kScriptStart)[0].r4, kRun);
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060E7A7Eu);
    EXPECT_EQ(get16(kRun + 0x10), 0xFFFEu);
    const std::vector<Call> parts = calls_to(kPartRecord);
    ASSERT_EQ(parts.size(), 4u);
    for (u32 i = 0; i < 4; i++) {
        const u32 record = kRun + 96 * (i + 1);
        EXPECT_EQ(parts[i].r4, record);
        EXPECT_EQ(parts[i].r5, 0x180u);
        EXPECT_EQ(parts[i].r6, 2u);
        // The first and third longs of the part's offset are checked; for part 1 they are
        // 0x02000000 and 0x02000008.
        EXPECT_EQ(get32(record + 0x3C), 0x01000000 * (i + 1));
        EXPECT_EQ(get32(record + 0x44), 0x01000000 * (i + 1) + 8);
        EXPECT_EQ(get16(record + 0x4E), 0x0A00 + i);
    }
    EXPECT_EQ(tail_calls(), (std::vector<u32>{kMove, kQueue})); // no hit handling in the set-up frame
    // The age is stepped in the set-up frame as well, so it leaves that frame at 1.
    EXPECT_EQ(get16(kSlot + 0x7E), 1u);
}

TEST_F(LargeEnemyTest, entry_flight_trails_fragments_and_ends_off_screen_below) {
    const u32 fragment = 0x0607B9C0 + 330 * 192;
    put8(kSlot + 2, 1);
    // A countdown of 0xFFFF is already over, so this first frame has to release a fragment and
    // draw a new countdown.
    put16(kSlot + 0x7A, 0xFFFF);
    queue(kFragment, {fragment});
    u32 seed = 99;
    put32(kRandomSeed, seed);
    frame();
    // The draws are replayed in the order the handler makes them: the new countdown of 0 or 1,
    // then the fragment's word at +0x70, between 0x400 and 0x5FF.
    EXPECT_EQ(get16(kSlot + 0x7A), next_random(seed) & 1);
    EXPECT_EQ(get16(fragment + 0x70), 0x400 + (next_random(seed) & 0x1FF));
    EXPECT_EQ(get16(fragment + 0x72), 4u);
    EXPECT_EQ(calls_to(kDistance).size(), 0u); // no kind-230 object to measure
    EXPECT_EQ(calls_to(kBrake).size(), 1u);
    EXPECT_EQ(get8(kSlot + 2), 1u);

    // The screen test is made once y is above 0. At y = 0 an off-screen result is queued but not
    // asked for, so the flight goes on.
    struct Case {
        u32 y, off_screen;
        bool ends;
        size_t screen_tests;
    } const cases[] = {{0, 0xFFFFFFFF, false, 0}, {1, 0, false, 1}, {1, 0xFFFFFFFF, true, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        queued_results().clear();
        queue(kOffScreen, {k.off_screen});
        put8(kSlot + 2, 1);
        put16(kSlot + 0x7A, 5);
        put32(kSlot + 0x38, k.y);
        put16(kGameFlags, 0);
        frame();
        EXPECT_EQ(calls_to(kOffScreen).size(), k.screen_tests);
        EXPECT_EQ(get8(kSlot + 2), k.ends ? 2u : 1u);
        EXPECT_EQ(get16(kGameFlags), k.ends ? 0x0200u : 0u);
        // The frame that ends the flight makes no movement call. It keeps the reached y at +0x50
        // and writes the step 0x1000 that the glide then uses.
        EXPECT_EQ(calls_to(kMove).size(), k.ends ? 0u : 1u);
        if (k.ends) {
            EXPECT_EQ(get32(kSlot + 0x50), k.y);
            EXPECT_EQ(get32(kSlot + 0x44), 0x1000u);
        }
    }
}

TEST_F(LargeEnemyTest, glide_ends_exactly_on_its_target_in_its_sixteenth_frame) {
    for (u32 k = 0; k < 12; k += 4)
        put32(0x060E7D04 + k, 0x00330000 + k);
    put8(kSlot + 2, 2);
    put32(kSlot + 0x40, 0);
    // Sixteen steps of 0x1000 add up to 0x10000, which is why the sixteenth frame is the last.
    put32(kSlot + 0x44, 0x1000);
    for (int n = 1; n <= 16; n++) {
        frame();
        EXPECT_EQ(get8(kSlot + 2), n < 16 ? 2u : 3u) << n;
        EXPECT_TRUE(calls_to(kMove).empty());
    }
    // The end position must equal the target to the last bit, without a rounding remainder from
    // the sixteen steps.
    EXPECT_EQ(get32(kSlot + 0x34), 0x00330000u);
    EXPECT_EQ(get32(kSlot + 0x3C), 0x00330008u);
    EXPECT_EQ(get32(kSlot + 0x40), 0u);
    EXPECT_EQ(get8(kPartsDrawMode), 1u);
    EXPECT_EQ(get8(kRecordZeroFlag), 0u);
    EXPECT_EQ(calls_to(kHalfDistance)[0].r5, 0x060E7D10u);
}

// The limit is strict: a distance of 16 stays in state 3, while 15 moves on to 10 and loads 60
// into +0x7A. The hold then takes 62 frames, not 60, before state 4.
TEST_F(LargeEnemyTest, approach_ends_within_16_and_the_hold_counts_60_then_two) {
    for (u32 d : {16u, 15u}) {
        queued_results().clear();
        queue(kProfile, {d});
        put8(kSlot + 2, 3);
        frame();
        EXPECT_EQ(get8(kSlot + 2), d == 16 ? 3u : 10u);
    }
    EXPECT_EQ(get16(kSlot + 0x7A), 60u);
    int runs = 0;
    // The bound of 100 frames makes a hold that doesn't end fail the count instead of hanging the
    // test.
    while (get8(kSlot + 2) == 10 && runs < 100) {
        frame();
        runs++;
    }
    EXPECT_EQ(runs, 62);
    EXPECT_EQ(get8(kSlot + 2), 4u);
}

TEST_F(LargeEnemyTest, attack_set_up_fills_the_word_sets_and_runs_on_into_the_cycle) {
    // The two ends of each word pair lie 256 apart. Progress 128 is halfway, so set A must come
    // out as 100 * i + 128 and set B as 0x8080 + i.
    for (u32 i = 0; i < 4; i++) {
        put16(0x060E7D80 + 2 * i, 100 * i);
        put16(0x060E7D88 + 2 * i, 100 * i + 256);
        put16(0x060E7D90 + 2 * i, 0x8000 + i);
        put16(0x060E7D98 + 2 * i, 0x8100 + i);
    }
    put32(kGameProgress, 128);
    put8(kSlot + 2, 4);
    u32 seed = 31;
    put32(kRandomSeed, seed);
    frame();
    for (u32 i = 0; i < 4; i++) {
        EXPECT_EQ(get16(kWordSetA + 2 * i), 100 * i + 128);
        EXPECT_EQ(get16(kWordSetB + 2 * i), 0x8080 + i);
    }
    next_random(seed); // the destination's two draws
    next_random(seed);
    // After the two destination draws come the cycle counter, the repeat count of 1 or 2, and last
    // the wait. Another order would give different values from the same seed.
    const u32 counter = next_random(seed) & 0xFF;
    const u32 repeat = (next_random(seed) & 1) + 1;
    // The counter is stored one lower than drawn, and the cast covers a draw of 0, which is stored
    // as 0xFFFF.
    EXPECT_EQ(get16(kSlot + 0x72), u32(u16(counter - 1)));
    EXPECT_EQ(get16(kSlot + 0x7C), repeat);
    EXPECT_EQ(get32(kLargeEnemyMode), 2u);
    // The set is chosen by the drawn value, before it is lowered: an odd counter takes set A, an
    // even one set B.
    const u32 from = (counter & 1) != 0 ? kWordSetA : kWordSetB;
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get16(kCurrentWordSet + 2 * i), get16(from + 2 * i));
    // The wait, already counted once by the drift that runs on in the same frame.
    EXPECT_EQ(get16(kSlot + 0x80), next_random(seed) % 30 + 70 - 1);
    // State 4 reaches state 6 within a single frame, because the set-up runs on into the steps
    // that follow it.
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(get8(kPartsDrawMode), 2u);
    EXPECT_EQ(tail_calls(), (std::vector<u32>{kMove, kQueue}));
}

// With a repeat count of 1, two expired waits lead back to state 5 and the third leads out to 7.
// Leaving resets the mode, loads a count of 60 and loads the third word table as the current set.
TEST_F(LargeEnemyTest, cycle_ends_when_the_repeat_count_runs_out_too) {
    for (u32 i = 0; i < 4; i++)
        put16(0x060E7D78 + 2 * i, 0x0700 + i);
    put32(kLargeEnemyMode, 2);
    put16(kSlot + 0x7C, 1);
    std::vector<u32> states;
    for (int n = 0; n < 3; n++) {
        put8(kSlot + 2, 6);
        // The wait is made to look expired and the state is put back to 6, so each pass tests the
        // end of a drift without running the frames between.
        put16(kSlot + 0x80, 0xFFFF);
        frame();
        states.push_back(get8(kSlot + 2));
    }
    EXPECT_EQ(states, (std::vector<u32>{5, 5, 7}));
    EXPECT_EQ(get32(kLargeEnemyMode), 0u);
    EXPECT_EQ(get16(kSlot + 0x7A), 60u);
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get16(kCurrentWordSet + 2 * i), 0x0700 + i);
}

TEST_F(LargeEnemyTest, wreck_lasts_240_frames_with_the_fade_in_its_211th) {
    put8(kSlot + 2, 25);
    put8(kSlot + 0x96, 0);
    // One result is queued, so the first spawn request succeeds and the fade isn't asked for
    // again.
    queue(kSpawnObject, {0x0607B9C0});
    int frames = 0;
    int fade_frame = 0;
    while (get8(kSlot) != 0 && frames < 300) {
        frame();
        // The count goes up before the check, so frames are numbered from 1. The fade comes with
        // 30 frames left, its own frame included: 240 - 30 + 1 = 211.
        frames++;
        if (!calls_to(kSpawnObject).empty() && calls_to(kSpawnObject)[0].r4 == 0x06012FB8)
            fade_frame = frames;
    }
    EXPECT_EQ(frames, 240);
    EXPECT_EQ(fade_frame, 211);
    // The last frame ends in the stage-end tail: no hit check, no movement, no drawing.
    const std::vector<u32> last = order();
    // At least two calls must exist before the last two are taken from the end of the vector.
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(std::vector<u32>(last.end() - 2, last.end()), (std::vector<u32>{kSound, kSpawnObject}));
    EXPECT_TRUE(tail_calls().empty());
    EXPECT_EQ(calls_to(kSound)[0].r4, 37u);
    EXPECT_EQ(calls_to(kSpawnObject)[0], (Call{kSpawnObject, 0x06012CCC, 0, 7, calls_to(kSpawnObject)[0].r7,
                                               calls_to(kSpawnObject)[0].stacked}));
    EXPECT_EQ(get32(kCameraMode), 2u);
    EXPECT_EQ(get16(kGameFlags) & 0x20, 0x20u);
    EXPECT_EQ(get32(kGroupSignals), 0xFFFFFFFFu);
}

// With no result queued the spawn fails and the countdown is held at 30. If it went on counting,
// the wreck could end without its fade; the success in the next frame steps it to 29.
TEST_F(LargeEnemyTest, a_full_fade_spawn_is_retried_next_frame) {
    put8(kSlot + 2, 26);
    put16(kSlot + 0x78, 30);
    put8(kSlot + 0x96, 5);
    frame();
    EXPECT_EQ(get16(kSlot + 0x78), 30u);
    queue(kSpawnObject, {0x0607B9C0});
    frame();
    EXPECT_EQ(get16(kSlot + 0x78), 29u);
}

TEST_F(LargeEnemyTest, withdrawal_recedes_then_leaves_the_screen_into_the_stage_end) {
    put8(kSlot + 2, 23);
    // This is one unit below the limit of 0x00300000. The enemy still recedes from here, and the
    // phase ends as soon as the limit itself is reached.
    put32(kSlot + 0x3C, 0x002FFFFF);
    frame();
    EXPECT_EQ(get32(kSlot + 0x48), 0x1000u);
    EXPECT_EQ(get8(kSlot + 2), 23u);
    put32(kSlot + 0x3C, 0x00300000);
    put8(kSlot + 0x90, 3);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 24u);
    // The withdrawal reports 0xFFFFFFFF, where the destruction set-up reports 0.
    EXPECT_EQ(calls_to(kResult)[0].r4, 0xFFFFFFFFu);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get8(kRecordZeroFlag), 1u);

    frame(); // on screen
    EXPECT_EQ(tail_calls(), (std::vector<u32>{kMove, kQueue}));
    // As a signed value this is -0x3000, the rate held while the enemy is still on screen.
    EXPECT_EQ(get32(kSlot + 0x44), 0xFFFFD000u);
    queue(kOffScreen, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    // Once off screen, the frame runs none of the usual tails: the slot is already freed and must
    // not be moved or drawn.
    EXPECT_EQ(order(), (std::vector<u32>{kBrakeX, kOffScreen, kSpawnObject}));
    EXPECT_EQ(get32(kCameraMode), 2u);
}

} // namespace
} // namespace arcade_1_test
