// What all remains handlers share: phases out of range change nothing in
// the slot, the behaviour step hands its parameter record over on the stack,
// and the player flag hands every kind over before it moves or draws.
#include "tests/recompiled/saturn/mnk/enemies_e/remains_fixture.h"

namespace {
using namespace remains_test;

// Puts several remains handlers through the same situations, using a table of names and function
// pointers so that one test body serves them all. Each pass rebuilds the object, selects a phase,
// calls the handler once and compares the slot and the log of called routines. The log outlives a
// pass, so it is cleared before any check that counts calls or expects none. The last test uses
// one handler to check how the control word's kind selects a companion routine.
struct Handler {
    const char* name;
    SH2Fn fn;
};

class RemainsCommon : public RemainsTest {};

TEST_F(RemainsCommon, phase_out_of_range_leaves_the_slot_alone) {
    // Bursting and chains already stop at phase 3, the others at 4. The values 0x80 and 0xFF are
    // negative as signed bytes and must be rejected too, not pass as small phases.
    struct Case {
        Handler h;
        u32 phase;
    } const cases[] = {
        {{"falling", f_060494C4}, 4},     {{"falling", f_060494C4}, 0xFF}, {{"bursting", f_06049D24}, 3},
        {{"shedding", f_0604A4D0}, 4},    {{"chains", f_0604B104}, 3},     {{"wobbling", f_0604B5D4}, 4},
        {{"wobbling", f_0604B5D4}, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.h.name) + " " + std::to_string(c.phase));
        log().clear();
        calls().clear();
        make_remains(0x0123, 0x1234, 0x56);
        phase(c.phase);
        // Taken after the phase is written, so the comparison covers the handler's own effect on
        // all 0xC0 bytes.
        const std::vector<u8> before = bytes(kObject, 0xC0);
        handle(c.h.fn);
        EXPECT_EQ(bytes(kObject, 0xC0), before);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(calls()[helper_callee::kRandom], 0);
    }
}

TEST_F(RemainsCommon, behaviour_step_copies_its_parameter_record_onto_the_stack) {
    const Handler handlers[] = {{"falling", f_060494C4}, {"shedding", f_0604A4D0}, {"wobbling", f_0604B5D4}};
    for (const Handler& h : handlers) {
        SCOPED_TRACE(h.name);
        log().clear();
        make_remains(0x0000, 0x0000, 0x00);
        put16(kObject + kAlive, 1);
        put16(kObject + kCountdown, 5);
        phase(3);
        put_bytes(kObject + kBehaviour, {2});
        // Table entries are 4-byte pointers, so behaviour 2 reads the one at +8. The nine longs it
        // points to are all different, so a skipped or swapped long shows.
        put32(data::kBehaviourTable + 8, 0x06033000);
        for (u32 k = 0; k < 9; k++)
            put32(0x06033000 + 4 * k, 0x11110000 + k);
        handle(h.fn);
        const std::vector<Call> steps = calls_to(callee::kBehaviour);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].r4, kObject);
        EXPECT_EQ(steps[0].r5, 0u);
        EXPECT_EQ(steps[0].r6, kObject + kBehaviourCounter);
        for (u32 k = 0; k < 9; k++)
            EXPECT_EQ(steps[0].stack[k], 0x11110000 + k);
        // None while dying.
        log().clear();
        put16(kObject + kAlive, 0);
        // Selected again, so that a missing call can only come from the object not being alive.
        put_bytes(kObject + kBehaviour, {2});
        put32(kObject + 0x68, 0x06032000);
        put_script(0x06032000, {{5, 3, 0}});
        handle(h.fn);
        EXPECT_TRUE(calls_to(callee::kBehaviour).empty());
    }
}

TEST_F(RemainsCommon, player_flag_hands_over_before_any_movement) {
    const Handler handlers[] = {{"falling", f_060494C4},
                                {"bursting", f_06049D24},
                                {"shedding", f_0604A4D0},
                                {"wobbling", f_0604B5D4}};
    for (const Handler& h : handlers) {
        // Both the living and the dying path must check the flag first.
        for (u32 alive : {1u, 0u}) {
            SCOPED_TRACE(std::string(h.name) + (alive ? " alive" : " dying"));
            log().clear();
            make_remains(0x1006, 0x0011, 0x00);
            put16(kObject + kAlive, alive);
            put16(kObject + kCountdown, 5);
            // A velocity of 1 makes a stray move visible: X would become 11 instead of staying at
            // 10.
            put32(kObject + kVelocityX, fx(1));
            put16(kPlayerFlags, 0x0200);
            phase(2);
            handle(h.fn);
            EXPECT_EQ(get32(kObject + 4), handler::kEnding);
            EXPECT_EQ(get32(kObject + kX), fx(10));
            EXPECT_TRUE(calls_to(callee::kLinkCorrection).empty());
        }
    }
}

TEST_F(RemainsCommon, companion_kind_picks_the_routine_and_clears_linked_velocity) {
    // Kinds 6 and 8 store a routine and clear the velocity, while 0, 2 and 5 store one and keep
    // it. Kinds 9 and 15 store nothing, so the value placed beforehand survives.
    struct Case {
        u32 kind, routine; // 0: none stored
        bool cleared;
    } const cases[] = {
        {0, 0x0602C28C, false}, {2, 0x0602C5C0, false}, {5, 0x0602C69E, false}, {6, 0x0604D512, true},
        {8, 0x0604D882, true},  {9, 0, false},          {15, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        reset_memory();
        make_remains(c.kind, 0x0000, 0x00, 0);
        put32(kObject + kCompanion, 0x06077777);
        put_vec(kObject + kVelocityX, 1, 2, 3);
        put32(data::kBurstingSpawnList + 8, 0);
        // Limit 5 and interval 5 put the first burst on the sixth call, so this single call shows
        // the set-up alone.
        put16(kObject + kCountdown, 5);
        put_bytes(kObject + kIndexByte, {0x05});
        phase(1);
        handle(f_06049D24);
        EXPECT_EQ(get32(kObject + kCompanion), c.routine ? c.routine : 0x06077777u);
        // The copy into the spawn list happens even when the kind stored no routine; the list then
        // receives the old companion.
        EXPECT_EQ(get32(data::kBurstingSpawnList), get32(kObject + kCompanion))
            << "written into the spawn list";
        EXPECT_EQ(get32(kObject + kVelocityZ), c.cleared ? 0u : 3u);
        EXPECT_EQ(get32(kObject + kVelocityX), c.cleared ? 0u : 1u);
    }
}

} // namespace
