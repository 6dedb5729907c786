// The two wobbling handlers: their set-up and its random successor, the
// phase-2 countdown, the wobble, the drawing by visibility, and the ends of
// their parts mode (the release of parts, the hand-over to the bursting
// handler).
#include "tests/recompiled/saturn/mnk/enemies_e/remains_fixture.h"

namespace {
using namespace remains_test;

// Pairs a handler with the two tables its set-up and wobble read, so one test body can run on both
// handlers. heading_steps is the address the fixture fills with turn amounts. The tests zero the
// long at spawn_list + 8 before a set-up call.
struct Handler {
    const char* name;
    SH2Fn fn;
    u32 heading_steps, spawn_list;
};
const Handler kHandlers[] = {
    {"shedding", f_0604A4D0, data::kSheddingHeadingSteps, data::kSheddingSpawnList},
    {"wobbling", f_0604B5D4, data::kWobblingHeadingSteps, data::kWobblingSpawnList},
};

class TurningRemains : public RemainsTest {
  protected:
    // Alive after its set-up: group A records 0-1, group B 2-3, core 5.
    void turning(u32 control, u32 countdown) {
        // Order matters from here on: make_remains() builds the object first, and the writes below
        // then put it in the state a finished set-up would leave.
        make_remains(control, 2, 0);
        // Each pair is a first record and the record after the last, so {0, 2} covers records 0
        // and 1 and {2, 4} covers 2 and 3. Record 4 belongs to neither group.
        put_words(kObject + kGroupAFirst, {0, 2, 2, 4});
        put16(kObject + kCoreIndex, 5);
        put16(kObject + kAlive, 1);
        put16(kObject + kCountdown, countdown);
        put32(kObject + kChainTail, kObject);
        // Flag 1 makes a group B record visible. Tests that want one hidden overwrite this after
        // calling turning().
        put16(record(2) + 0x4A, 1);
        put16(record(3) + 0x4A, 1);
        put32(kObject + kCompanion, 0x0602C28C);
        phase(2);
    }
    void heading_steps(u32 table) {
        // Four positive steps and then the same four negated, as 16-bit words. step() holds the
        // same values for the expectations, so the two lists must change together.
        put_words(table, {0x0010, 0x0020, 0x0030, 0x0040, 0xFFF0, 0xFFE0, 0xFFD0, 0xFFC0});
    }
    // Gives the heading change expected for one random number. The low three bits pick the entry
    // and a negative step comes back sign-extended, so callers must mask the sum to 16 bits:
    // random 5 gives -0x20, and 0x4000 becomes 0x3FE0.
    static u32 step(u32 random) {
        const i16 steps[] = {0x10, 0x20, 0x30, 0x40, -0x10, -0x20, -0x30, -0x40};
        return u32(i32(steps[random & 7]));
    }
};

// The z speed alone diverts the object here. The set-up still does its other work first (shot
// pattern, companion, indices, visible flags), and only the step into phase 2 is replaced by the
// random successor.
TEST_F(TurningRemains, positive_z_speed_at_set_up_goes_to_a_random_successor) {
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(h.name);
        log().clear();
        make_remains(0x0300, 0x0122, 0x51);
        put16(kObject + kCountdown, 0x0400);
        // One unit, 1/65536, is the smallest positive speed, so this pins the comparison at zero.
        put32(kObject + kVelocityZ, 1);
        put32(h.spawn_list + 8, 0);
        phase(1);
        handle(h.fn);
        EXPECT_EQ(get32(kObject + 4), picked_successor());
        EXPECT_EQ(get8(kObject + 2), 1u) << "never phase 2";
        EXPECT_EQ(calls_to(callee::kShotPattern).size(), 1u);
        EXPECT_EQ(get32(kFirstFree + 4), 0x0602C28Cu) << "the companion is out";
        // The core index 5 here and the index count 1 in the next test match the two hex digits of
        // the 0x51 given to make_remains().
        EXPECT_EQ(get16(kObject + kCoreIndex), 5u);
        EXPECT_EQ(get16(kObject + kBehaviourCounter), 0xFFFFu);
        EXPECT_EQ(get16(record(2) + 0x4A), 1u);
        EXPECT_EQ(get16(record(3) + 0x4A), 1u);
        // Wipes what this handler wrote, the companion's slot included, so the second handler
        // starts from the same state.
        reset_memory();
    }
}

// Three draws are made in a fixed order: the body, then record 2, then record 3. Each keeps just
// the low bit as its direction, so swapping two draws in the handler would change the results for
// the same seed.
TEST_F(TurningRemains, set_up_draws_the_turn_directions_in_order) {
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(h.name);
        make_remains(0x0000, 0x0022, 0x51, 0);
        // The high byte holds 4. The set-up call itself takes one off, which gives the 3 expected
        // below.
        put16(kObject + kCountdown, 0x0400);
        put32(h.spawn_list + 8, 0);
        put32(kFrameCounter, 0);
        phase(1);
        // The numbers must be worked out before the handler runs, because its draws move the seed
        // on. Each number is the input of the next.
        const u32 r1 = next_random(get32(kRandomSeed)), r2 = next_random(r1), r3 = next_random(r2);
        handle(h.fn);
        EXPECT_EQ(get16(kObject + kTurn), r1 & 1);
        EXPECT_EQ(get16(record(2) + 0x4C), r2 & 1);
        EXPECT_EQ(get16(record(3) + 0x4C), r3 & 1);
        EXPECT_EQ(get16(kObject + kCountdown), 3u) << "the set-up call counts once without a run";
        EXPECT_EQ(get16(kObject + kGroupWord), 2u);
        EXPECT_EQ(get8(kObject + kIndexCount), 1u);
        EXPECT_EQ(get8(kObject + 2), 2u);
        // The handlers differ here: the shedding one leaves the object as its own chain tail,
        // while the wobbling one leaves zero.
        EXPECT_EQ(get32(kObject + kChainTail), h.fn == f_0604A4D0 ? kObject : 0u);
        reset_memory();
    }
}

// Both handlers end at a random successor, but only the shedding one fires a shot pattern on the
// way, which is what the shots column separates.
TEST_F(TurningRemains, countdown_end_without_a_run_sends_the_object_on) {
    struct Case {
        Handler h;
        size_t shots;
    } const cases[] = {{kHandlers[0], 1}, {kHandlers[1], 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h.name);
        log().clear();
        // The countdown is already zero, so the first call meets its end.
        turning(0x0300, 0);
        // This must follow turning(), which leaves a run count behind. With a run the wobbling
        // handler would go on to kBursting instead of a successor.
        put_bytes(kObject + kRunCount, {0});
        handle(c.h.fn);
        EXPECT_EQ(calls_to(callee::kShotPattern).size(), c.shots);
        EXPECT_EQ(get32(kObject + 4), picked_successor());
    }
}

// The countdown is still 3, so the depth entry of 30.0 is what ends the phase. The shedding
// handler then has a fixed next handler and the wobbling one picks at random.
TEST_F(TurningRemains, depth_limit_sends_each_to_its_next_handler) {
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(h.name);
        turning(0x0000, 3);
        put32(kDepthEntry + data::kEntryDepth, fx(30));
        handle(h.fn);
        const u32 want = h.fn == f_0604A4D0 ? handler::kPassed : picked_successor();
        EXPECT_EQ(get32(kObject + 4), want);
    }
}

// Bit 12 of the control word turns the wobble on. Bit 5 makes the parts take the body's new
// heading, in which case their own direction words have no effect.
TEST_F(TurningRemains, wobble_turns_the_body_and_the_parts) {
    struct Case {
        const char* name;
        u32 control, turn;
    } const cases[] = {
        {"turning up", 0x1000, 1},
        {"turning down", 0x1000, 0},
        {"parts copy the body", 0x1020, 1},
    };
    for (const Handler& h : kHandlers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(h.name) + ", " + c.name);
            heading_steps(h.heading_steps);
            turning(c.control, 3);
            put16(kObject + kHeading, 0x4000);
            put16(kObject + kTurn, c.turn);
            put16(record(2) + 0x4E, 0x1000);
            // Record 2 turns up and record 3 turns down, so one call covers both signs for the
            // parts.
            put16(record(2) + 0x4C, 1);
            put16(record(3) + 0x4E, 0x2000);
            put16(record(3) + 0x4C, 0);
            // The body uses the first draw and the two parts the next ones, in record order. In
            // the copying case just the first number matters.
            const u32 r1 = next_random(get32(kRandomSeed)), r2 = next_random(r1), r3 = next_random(r2);
            handle(h.fn);
            // Direction 1 adds the step and 0 subtracts it. If the draw picks -0x10, turning down
            // gives 0x4010, so the direction does not by itself fix the sign of the change.
            const u32 body = (c.turn ? 0x4000 + step(r1) : 0x4000 - step(r1)) & 0xFFFF;
            EXPECT_EQ(get16(kObject + kHeading), body);
            if (c.control & 0x20) {
                EXPECT_EQ(get16(record(2) + 0x4E), body);
                EXPECT_EQ(get16(record(3) + 0x4E), body);
            } else {
                EXPECT_EQ(get16(record(2) + 0x4E), (0x1000 + step(r2)) & 0xFFFF);
                EXPECT_EQ(get16(record(3) + 0x4E), (0x2000 - step(r3)) & 0xFFFF);
            }
        }
    }
}

TEST_F(TurningRemains, no_wobble_once_the_countdown_is_out_or_without_bit_12) {
    for (const Handler& h : kHandlers) {
        // The two values test separate conditions: 0x1000 asks for the wobble but comes with a
        // countdown of 0, while 0 leaves the bit clear with 3 calls still to run.
        for (u32 control : {0x1000u, 0x0000u}) {
            SCOPED_TRACE(h.name);
            calls().clear();
            turning(control, control ? 0 : 3);
            put_bytes(kObject + kIndexCount, {5});
            put16(kObject + kHeading, 0x4000);
            handle(h.fn);
            EXPECT_EQ(get16(kObject + kHeading), 0x4000u);
            // The wobbling handler's countdown end sets the object up again, with one draw.
            const bool handed_on = h.fn == f_0604B5D4 && control != 0;
            // Counting draws shows that the wobble is skipped before it touches the random
            // sequence, which an unchanged heading alone would not prove.
            EXPECT_EQ(calls()[helper_callee::kRandom], handed_on ? 1 : 0);
        }
    }
}

TEST_F(TurningRemains, parts_are_drawn_by_their_visible_flags) {
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(h.name);
        log().clear();
        // The list count is put back for each handler, otherwise the second would add to the
        // entries of the first.
        put16(kDisplayListCount, 0);
        turning(0x1000, 3);
        for (u32 i = 0; i < 6; i++)
            put16(record(i) + 4, 1 + i);
        put16(kObject + kPattern, 9);
        // Flag 2 keeps record 3 out of the list, so a non-zero flag is not enough to be drawn.
        put16(record(3) + 0x4A, 2);
        handle(h.fn);
        // The order is checked as well as the membership: record 0, the core's record 5, the
        // object's own record at +16, then record 2.
        EXPECT_EQ(drawn(), (std::vector<u32>{record(0), record(5), kObject + 16, record(2)}));
        const std::vector<Call> core = calls_to(callee::kPlaceViewCore);
        ASSERT_EQ(core.size(), 1u);
        // This is 0x8005 sign-extended to 32 bits, with the core index 5 from turning() in its low
        // digits.
        EXPECT_EQ(core[0].r5, 0xFFFF8005u);
    }
}

TEST_F(TurningRemains, offset_list_places_both_groups_along_it) {
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(h.name);
        log().clear();
        // 0x5000 sets bit 14 beside the wobble's bit 12. Bit 14 alone is what reaches the view
        // call below as 0x4000.
        turning(0x5000, 3);
        put16(kObject + kHasOffsets, 1);
        put32(kSetUp + 12, kOffsets);
        handle(h.fn);
        // One call serves the whole group: it gets the group's first record, the object's record
        // to start from and the offset list.
        const std::vector<Call> along = calls_to(callee::kPlaceAlongTurned);
        ASSERT_EQ(along.size(), 1u);
        EXPECT_EQ(along[0].r4, record(2));
        EXPECT_EQ(along[0].r5, kObject + 16);
        EXPECT_EQ(along[0].r6, kOffsets);
        const std::vector<Call> view = calls_to(callee::kPlaceViewRun);
        ASSERT_EQ(view.size(), 1u);
        EXPECT_EQ(view[0].r5, 0x4000u) << "player 2's view";
        EXPECT_EQ(view[0].r6, 2u);
        EXPECT_EQ(view[0].r7, kOffsets);
    }
}

// A countdown of 1 lasts two calls. The first lowers it to 0 and changes nothing else about the
// handler; the second finds it at 0 and hands over, starting the new handler in phase 1.
TEST_F(TurningRemains, wobbling_object_becomes_a_bursting_one_after_its_countdown) {
    turning(0x0000, 1);
    handle(f_0604B5D4);
    EXPECT_EQ(get16(kObject + kCountdown), 0u);
    EXPECT_EQ(get32(kObject + 4), 0u);
    handle(f_0604B5D4);
    EXPECT_EQ(get32(kObject + 4), handler::kBursting);
    EXPECT_EQ(get8(kObject + 2), 1u);
    EXPECT_EQ(get8(kObject + kRunCount), 10u) << "the run is kept";
    EXPECT_EQ(calls_to(callee::kPlaceViewCore).size(), 2u) << "placed and drawn in both frames";
}

TEST_F(TurningRemains, dead_object_frees_its_slot_at_the_script_end) {
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(h.name);
        log().clear();
        turning(0x0000, 3);
        put16(kObject + kAlive, 0);
        put32(kObject + 0x68, 0x06032000);
        // A script of a single step, so the first call already reaches its end.
        put_script(0x06032000, {{5, 0, 0x80}});
        put_bytes(kObject + kBehaviour, {0});
        handle(h.fn);
        // A zero first byte marks the slot as free. The run count must go to zero in the same
        // call, and nothing may be placed for an object that has just gone.
        EXPECT_EQ(get8(kObject + 0), 0u);
        EXPECT_EQ(get8(kObject + kRunCount), 0u);
        EXPECT_TRUE(calls_to(callee::kPlaceOne).empty());
    }
}

} // namespace
