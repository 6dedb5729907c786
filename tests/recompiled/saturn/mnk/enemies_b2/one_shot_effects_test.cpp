// One-shot effect objects: the start look and its positioned sound, the
// shrinking scales, the drift along the scroll step, the group and the link,
// the end of the script and the phases they do not know.
#include "tests/recompiled/saturn/mnk/enemies_b2/effects_fixture.h"

namespace {
using namespace effects_test;

// Which live scales fall by their step on a run frame: kFirst shrinks kScale alone, kBoth also
// kPerspectiveScale.
enum Shrinks : u8 { kNone, kFirst, kBoth };
// kXY leaves velocity Z alone, which the start and run tests check by expecting Z to keep its
// value.
enum Drifts : u8 { kStill, kXY, kXYZ };

// One row for each effect function. The tests loop over kKinds and work out their expectations
// from these fields, so a changed row shifts the expected values in several tests at once.
struct Kind {
    const char* name;
    SH2Fn fn;
    bool closing;  // the closing look, else the start look
    bool by_scale; // request 36 from base scale 0x400 on, else 34
    Shrinks shrinks;
    Drifts drifts; // by half the scroll step each run frame
    bool zeroes;   // velocity cleared in phase 0
    u32 draw_state;
};
const Kind kKinds[] = {
    {"stationary", f_06032B70, false, true, kFirst, kStill, false, 2},
    {"two scales", f_06032C68, false, true, kBoth, kXYZ, true, 15},
    {"linked", f_06032E28, false, true, kBoth, kStill, false, 15},
    {"drifting", f_06032F98, false, true, kFirst, kXYZ, true, 2},
    {"perspective", f_06033100, false, false, kNone, kXY, true, 1},
    {"slowing", f_060331C2, true, false, kNone, kStill, false, 1},
};

// Takes the start step from both entry phases. Phase 0 prepares a fresh slot, while phase 1 is
// entered by a slot that another object handed over, so the live scales and velocities already in
// it must survive.
TEST_F(EffectTest, start_sets_the_look_the_steps_and_one_sound_from_phase_0_and_1) {
    for (const Kind& k : kKinds) {
        for (u32 phase : {0u, 1u}) {
            SCOPED_TRACE(k.name);
            SCOPED_TRACE(phase);
            // The recorded calls pile up across steps, so they are dropped here; otherwise the
            // check for exactly one request would fail from the second round on.
            seen() = {};
            put16(kCount, 0);
            install(phase, 0x400, 0x1C0);
            step(k.fn);
            EXPECT_EQ(get8(kEffect + slot::kPhase), 2u);
            EXPECT_EQ(get8(kEffect + enemy_slot::kPlayerBits), 0u);
            EXPECT_EQ(get8(kEffect + enemy_slot::kHitClass), 0u);
            EXPECT_EQ(get16(kEffect + enemy_slot::kDrawFlags), 0x80u);
            EXPECT_EQ(get32(kEffect + enemy_slot::kPatternTable), k.closing ? 0x060759D4u : 0x06074F64u);
            EXPECT_EQ(get16(kEffect + 20), 1u);
            EXPECT_EQ(get16(kEffect + kColour), k.closing ? 0x680u : 0x6B0u);
            EXPECT_EQ(get32(kEffect + 104), k.closing ? 0x0606E83Au : 0x0606C340u);
            // The start step only prepares the slot: nothing enters the draw queue until the first
            // run frame.
            EXPECT_EQ(queued(), 0u);
            // Phase 0 copies the start scales; a slot handed over keeps its own.
            const bool copies = phase == 0 && k.shrinks != kNone;
            // The step is a 64th of the live scale, whichever way that scale was obtained: 0x400
            // gives 16 in phase 0, and 0x7777 gives 0x1DD in phase 1.
            const u32 scale = copies ? 0x400 : 0x7777;
            EXPECT_EQ(get16(kEffect + kScale), scale);
            if (k.shrinks != kNone) {
                EXPECT_EQ(get16(kEffect + b2_slot::kScaleStep), scale >> 6);
            }
            if (k.shrinks == kBoth) {
                // The second scale follows the same rule with its own numbers: 0x1C0 gives a step
                // of 7, 0x6666 gives 0x199.
                const u32 second = phase == 0 ? 0x1C0 : 0x6666;
                EXPECT_EQ(get16(kEffect + kPerspectiveScale), second);
                EXPECT_EQ(get16(kEffect + b2_slot::kSecondScaleStep), second >> 6);
            } else if (k.shrinks == kNone) {
                // A kind that does not shrink leaves this start value in place, since it takes
                // neither a copy nor a step from it.
                EXPECT_EQ(get16(kEffect + b2_slot::kStartSecondScale), 0x1C0u);
            }
            const bool zeroed = k.zeroes && phase == 0;
            EXPECT_EQ(get32(kEffect + kVelocityX), zeroed ? 0u : 0x100u);
            EXPECT_EQ(get32(kEffect + kVelocityY), zeroed ? 0u : 0x200u);
            // Z is cleared only by the kinds that drift on all three axes. The perspective kind
            // clears X and Y in phase 0 but keeps 0x300 here.
            EXPECT_EQ(get32(kEffect + kVelocityZ), zeroed && k.drifts == kXYZ ? 0u : 0x300u);
            ASSERT_EQ(seen().requests.size(), 1u);
            // The conditions nest to the right: closing gives 32 first, then by_scale together
            // with a scale of at least 0x400 gives 36, and the rest give 34. Both 0x400 and 0x7777
            // pass the limit, so the linked kind expects 36 from either phase.
            EXPECT_EQ(seen().requests[0].code, k.closing ? 32u : k.by_scale && scale >= 0x400 ? 36u : 34u);
            // Even with a velocity of 0x100 left in the slot, the start step does not move the
            // effect.
            EXPECT_EQ(get32(kEffect + kX), 0x10000u);
        }
    }
}

// Pins both edges of the comparison: 0x3FF is the last value below the limit, and 0x8000 is
// negative as a signed word, so it asks for 34 although it is larger than 0x400 unsigned.
TEST_F(EffectTest, the_request_follows_the_signed_base_scale_at_0x400) {
    struct Case {
        u32 scale, request;
    } const cases[] = {{0x400, 36}, {0x3FF, 34}, {0x7FFF, 36}, {0x8000, 34}, {0xFFC0, 34}, {0, 34}};
    for (const Kind& k : kKinds) {
        if (!k.by_scale) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(k.name);
            SCOPED_TRACE(c.scale);
            seen() = {};
            install(0, c.scale);
            step(k.fn);
            ASSERT_EQ(seen().requests.size(), 1u);
            EXPECT_EQ(seen().requests[0].code, c.request);
            // The shift keeps the sign. 0xFFC0 is -64 and gives -1, stored as 0xFFFF; 0x3FF gives
            // 15; 0x8000 gives -512, stored as 0xFE00.
            EXPECT_EQ(get16(kEffect + b2_slot::kScaleStep), u32(u16(i16(c.scale) >> 6)));
        }
    }
}

TEST_F(EffectTest, the_sound_parameter_follows_the_bearing_from_the_camera) {
    // The rows fit (64 + direction) modulo 128: 32 gives 96, -1 gives 63, and 64 gives 128, which
    // wraps to 0 just as -64 does.
    struct Case {
        u32 direction, parameter;
    } const cases[] = {{0, 64}, {32, 96}, {u32(-32), 32}, {64, 0}, {u32(-64), 0}, {u32(-1), 63}};
    for (const Kind& k : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(k.name);
            SCOPED_TRACE(i32(c.direction));
            seen() = {};
            seen().direction = c.direction;
            install(1);
            step(k.fn);
            ASSERT_EQ(seen().requests.size(), 1u);
            EXPECT_EQ(seen().requests[0].parameter, c.parameter);
            // The bearing is taken from differences, not positions. X is 0x10000 less 0x50000,
            // which wraps to 0xFFFC0000 in unsigned arithmetic.
            EXPECT_EQ(seen().direction_args[0], 0x10000u - 0x50000);
            // The same for Z, written as a negated difference: 0x30000 less 0x2000000, or
            // 0xFE030000.
            EXPECT_EQ(seen().direction_args[1], 0u - (0x2000000 - 0x30000));
        }
    }
}

TEST_F(EffectTest, the_linked_effect_links_to_entry_4_after_its_sound_and_sits_on_it_each_frame) {
    // Entry 2 of the table is the one in use with id 4; entry 0 has the id but is not in use.
    constexpr u32 kTable = 0x060C970C, kEntry = kTable + 2 * 0x140;
    // Has the right id but lacks the 0x8000 mark, so a search that compared ids alone would stop
    // here and link to the wrong entry.
    put_words(kTable, {0x0000, 4});
    put_words(kEntry, {0x8000, 4});
    // The long at +32 becomes the base of the effect's Z: 0x500000 plus the offset 0x7000 gives
    // the 0x507000 expected below.
    put32(kEntry + 32, 0x500000);
    put32(kEntry + 48, 0x100);
    put32(kEntry + 52, 0x200);
    install(0);
    put32(kEffect + kOffsetZ, 0x7000);
    step(f_06032E28);
    EXPECT_EQ(get32(kEffect + kLink), kEntry);
    EXPECT_EQ(seen().order.back(), enemy_callee::kSoundRequest);
    // Two frames tell the axes apart. Z is set afresh from the entry and stays at 0x507000, while
    // X and Y add up, falling by the entry's 0x100 and 0x200 a frame.
    for (u32 n = 1; n <= 2; n++) {
        step(f_06032E28);
        EXPECT_EQ(get32(kEffect + kZ), 0x507000u);
        EXPECT_EQ(get32(kEffect + kX), 0x10000u - 0x100 * n);
        EXPECT_EQ(get32(kEffect + kY), 0x20000u - 0x200 * n);
    }
    EXPECT_EQ(queued(), 2u);
}

TEST_F(EffectTest, the_slowing_effect_spawns_its_group_downward_in_the_effect_slots_before_its_sound) {
    install(0);
    // Three inputs for the division by 60: an exact quotient of 10, a negative value, and 59,
    // whose quotient is 0.
    put_vec(kEffect + kVelocityX, 600, u32(-120), 59);
    step(f_060331C2);
    ASSERT_EQ(seen().spawns.size(), 1u);
    EXPECT_EQ(seen().spawns[0], (Spawn{kEffect + 16, 0x0606FB78, 320, 0xFFFF8040}));
    EXPECT_EQ(seen().order.front(), b2_callee::kGroupSpawn);
    EXPECT_EQ(seen().order.back(), enemy_callee::kSoundRequest);
    // Decay steps over 60 frames, 1 where the quotient is 0.
    EXPECT_EQ(get32(kEffect + kOffsetX), 10u);
    // The step is a magnitude: -120 over 60 is stored as 2, without the sign.
    EXPECT_EQ(get32(kEffect + kOffsetY), 2u);
    // 59 / 60 is 0, which would leave the velocity undiminished, so the step is raised to 1.
    EXPECT_EQ(get32(kEffect + kOffsetZ), 1u);
}

TEST_F(EffectTest, run_frames_shrink_drift_and_draw_until_the_script_ends_undrawn) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        seen() = {};
        // The queue is emptied once per kind and not between frames, so after run frame n it holds
        // n entries and the newest is at index n - 1.
        put16(kCount, 0);
        put_vec(kScrollStep, 0x20, 0x40, 0x60);
        install(1);
        // Gives the linked kind an entry in use with id 4 to sit on during its run frames.
        put_words(0x060C970C, {0x8000, 4});
        put32(kEffect + kLink, 0x060C970C);
        // Written before the start step, which in phase 1 derives the steps from the live scales:
        // 0x100 gives 4 and 0x200 gives 8, the amounts taken off per frame below.
        put16(kEffect + kScale, 0x100);
        put16(kEffect + kPerspectiveScale, 0x200);
        // Phase 1 keeps whatever velocity is in the slot, so it is zeroed here; the motion
        // measured below then comes from the scroll step alone.
        put_vec(kEffect + kVelocityX, 0, 0, 0);
        put_vec(kEffect + kOffsetX, 0, 0, 0);
        step(k.fn);
        // The first entry lasts two frames, the second one, the third ends it.
        for (u32 n = 1; n <= 4; n++) {
            SCOPED_TRACE(n);
            step(k.fn);
            // The script runs out on this frame, which frees the slot before drawing, so the queue
            // stays at the three entries of the frames before.
            if (n == 4) {
                EXPECT_EQ(get8(kEffect), 0u);
                EXPECT_EQ(queued(), 3u);
                break;
            }
            EXPECT_EQ(get8(kEffect), 1u);
            ASSERT_EQ(queued(), n);
            EXPECT_EQ(get32(0x060B59C0 + 4 * (n - 1)), kEffect + 16);
            EXPECT_EQ(get8(kEffect + 17), k.draw_state);
            if (n == 1) {
                EXPECT_EQ(get16(kEffect + 20), k.closing ? 4u : 1u);
            }
            EXPECT_EQ(get16(kEffect + kScale), k.shrinks != kNone ? 0x100 - 4 * n : 0x100u);
            if (k.shrinks == kBoth) {
                EXPECT_EQ(get16(kEffect + kPerspectiveScale), 0x200 - 8 * n);
            }
            if (k.fn == f_06032E28) continue; // placed on its link, as its own test shows
            // Half the scroll step added before each move.
            const u32 vx = k.drifts != kStill ? 0x10 * n : 0;
            EXPECT_EQ(get32(kEffect + kVelocityX), vx);
            EXPECT_EQ(get32(kEffect + kVelocityZ), k.drifts == kXYZ ? 0x30 * n : 0u);
            // Velocity grows before the move, so the distances add up as 1 + 2 + ... + n: with
            // 0x10 a frame, X is ahead by 0x10, 0x30 and 0x60 after frames 1 to 3.
            EXPECT_EQ(get32(kEffect + kX), 0x10000 + 0x10 * (k.drifts != kStill ? n * (n + 1) / 2 : 0));
            // The same sum with half of 0x60: 0x30, 0x90 and 0x120.
            EXPECT_EQ(get32(kEffect + kZ), 0x30000 + (k.drifts == kXYZ ? 0x30 * n * (n + 1) / 2 : 0));
        }
        // The one request dates from the start step; run frames and the freeing frame add none.
        EXPECT_EQ(seen().requests.size(), 1u);
    }
}

// The step is start >> 6 and is not recomputed as the scale falls, so a multiple of 64 reaches 0
// after exactly 64 frames. 0x100 loses 4 a frame and has 256 - 252 = 4 left after 63; 0x3F has a
// step of 0.
TEST_F(EffectTest, a_scale_reaches_0_on_the_64th_run_frame_and_a_step_of_0_never_moves_it) {
    struct Case {
        u32 start, after_63, after_64;
    } const cases[] = {{0x100, 4, 0}, {0x200, 8, 0}, {0x800, 32, 0}, {0x3F, 0x3F, 0x3F}};
    // The first entry outlasts the 65 run frames below, so the script cannot free the slot before
    // the scale reaches 0.
    put_script(kExplosionScript, {{1, 200, 0}, {2, 0, 0x80}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Both scales start equal, so one column of expected values serves for both.
        install(0, c.start, c.start);
        step(f_06032C68);
        for (int n = 1; n <= 63; n++)
            step(f_06032C68);
        EXPECT_EQ(get16(kEffect + kScale), c.after_63);
        EXPECT_EQ(get16(kEffect + kPerspectiveScale), c.after_63);
        step(f_06032C68);
        EXPECT_EQ(get16(kEffect + kScale), c.after_64);
        // One frame past zero: the scale must stay at 0 and not wrap to a large unsigned value.
        step(f_06032C68);
        EXPECT_EQ(get16(kEffect + kScale), c.after_64);
        // A scale of 0 does not end the effect; the slot lives on until its script ends.
        EXPECT_EQ(get8(kEffect), 1u);
    }
}

// Two steps per kind: the first starts the effect, the second is its first run frame and already
// meets the end of the script.
TEST_F(EffectTest, a_script_that_ends_at_once_frees_the_slot_without_a_draw) {
    put_script(kExplosionScript, {{1, 0, 0x80}});
    put_script(kLargeExplosionScript, {{0xFFFF, 0, 1}, {4, 0, 0}});
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        put16(kCount, 0);
        install(1);
        step(k.fn);
        step(k.fn);
        EXPECT_EQ(get8(kEffect), 0u);
        EXPECT_EQ(queued(), 0u);
        // The end is acted on before the move: a phase 1 start leaves 0x100 in velocity X, yet X
        // has not changed.
        EXPECT_EQ(get32(kEffect + kX), 0x10000u);
    }
}

TEST_F(EffectTest, unknown_phases_leave_the_slot_as_it_was) {
    for (const Kind& k : kKinds) {
        // The first value past the known phases, one with the top bit set and the largest byte, so
        // that neither a signed nor a masked comparison can take one of them for a known phase.
        for (u32 phase : {3u, 0x80u, 0xFFu}) {
            SCOPED_TRACE(k.name);
            SCOPED_TRACE(phase);
            install(phase);
            // The whole slot is compared byte by byte, so a stray write to a field that the other
            // tests ignore is caught too.
            std::vector<u8> before(kObjectSlotSize);
            for (u32 i = 0; i < kObjectSlotSize; i++)
                before[i] = u8(get8(kEffect + i));
            step(k.fn);
            for (u32 i = 0; i < kObjectSlotSize; i++)
                ASSERT_EQ(get8(kEffect + i), before[i]) << "offset " << i;
            EXPECT_TRUE(seen().requests.empty());
            EXPECT_EQ(queued(), 0u);
        }
    }
}

TEST_F(EffectTest, frames_charge_block_units_in_combat_and_a_tick_per_call_outside_it) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        set({.combat = 1});
        install(0);
        // Refilled directly before the step, so that what the step uses is measured from a known
        // budget.
        ctx.poll_budget = kBudget;
        step(k.fn);
        EXPECT_GT(units(), 40u);
    }
    // Outside combat only the calls that return tick: script start, magnitude, bearing.
    set({});
    install(0);
    ctx.poll_budget = kBudget;
    step(f_06032B70);
    EXPECT_EQ(ticks(), 3);
    // Block units belong to combat; none may be left pending by a step outside it.
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
}

} // namespace
