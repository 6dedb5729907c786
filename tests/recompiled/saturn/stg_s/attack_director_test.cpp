// The first boss's attack director: the opening test, the choices of states
// 0 and 3, the waits with their timer rule, the finish and the closing
// movement, with the random draws each state takes.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// The offsets count from 0x060E2640, eight bytes before this table, with one halfword for each
// state from 0 to 10.
constexpr u32 kJumpTable = 0x060E2648;
constexpr u16 kOffsets[] = {30, 158, 202, 268, 618, 636, 690, 724, 762, 862, 894};
constexpr u32 kRotation = 0x060EBCFC;
constexpr u32 kAward = 0x0602A44C;
constexpr u32 kChain = 0x060327A8;
// These are two-byte records, status then command: four in each group, two in each pair. The tests
// reset the 28 bytes from kGroupA to the end of kPairE as one block.
constexpr u32 kGroupA = 0x060F1480, kGroupB = 0x060F1488, kPairD = 0x060F1494, kPairE = 0x060F1498;
constexpr u32 kSignal = 0x060F14AE;
constexpr u32 kPhase = 0x060F14B0;

u32 enemy_slot(u32 n) {
    return 0x0607DEF8 + n * 192;
}

// Drives the director through its slot: state at +114, signed frame counter at +126, timer at +128
// and alternation counter at +130.
class DirectorTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        for (u32 k = 0; k < 11; k++)
            put16(kJumpTable + 2 * k, kOffsets[k]);
        put_words(kRotation, {4, 5, 6});
        record<kAward>();
        record<kChain>();
    }
    // Fills consecutive enemy slots starting again at 210 on each call, so a second call
    // overwrites the first. Kinds left by an earlier case stay until the test clears them.
    void kinds(std::initializer_list<u8> present) {
        u32 n = 210;
        for (u8 k : present)
            put_bytes(enemy_slot(n++), {k});
    }
    // Touches just the status bytes of the first count records; the command bytes beside them keep
    // their values.
    void destroyed(u32 table, u32 count) {
        for (u32 k = 0; k < count; k++)
            put_bytes(table + 2 * k, {0xFF});
    }
    void busy(u32 table) { put_bytes(table, {1}); }
    u32 state() const { return get16(kSlot + 114); }
    u32 timer() const { return get16(kSlot + 128); }
    // Sets all four slot fields before the run, so nothing in them carries over from an earlier
    // case. The call log is not cleared here; a test that reads calls in a loop has to do it.
    void frame(u32 state, i32 frames = 100, u32 alternation = 0, u32 timer = 50) {
        put16(kSlot + 114, state);
        put16(kSlot + 126, u32(frames));
        put16(kSlot + 130, alternation);
        put16(kSlot + 128, timer);
        run(p_stg_s::f_060E2608);
    }
};

// The opening is over, with result -1, once the counter passes 900, or when no kind-113 enemy is
// left and both records of pair D read 0xFF. One destroyed record is not enough. The counter is
// signed: -5 is stored as 0xFFFB and still does not count as past 900.
TEST_F(DirectorTest, opening_ends_by_time_or_when_neither_attack_is_possible) {
    struct Case {
        const char* name;
        bool signal_kind;
        u32 pair_destroyed;
        i32 frames;
        u32 expected;
    } const cases[] = {
        {"900 frames is not over", true, 0, 900, 0},
        {"901 frames", true, 0, 901, u32(-1)},
        {"wrapped counter", true, 0, -5, 0},
        {"no signal kind, pair standing", false, 1, 10, 0},
        {"no signal kind, pair destroyed", false, 2, 10, u32(-1)},
        {"pair destroyed but signal kind left", true, 2, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(enemy_slot(210), {0});
        if (c.signal_kind) kinds({113});
        put32(kPairD, 0);
        destroyed(kPairD, c.pair_destroyed);
        put16(kSlot + 126, u32(c.frames));
        run(p_stg_s::f_060E24C8);
        EXPECT_EQ(ctx.r[0], c.expected);
    }
}

// With both attacks possible, the counter is raised and its new value decides: 0 becomes 1, odd,
// so the pair attacks; 1 becomes 2, even, so the signal goes out. With one attack possible, that
// one is taken and the counter stays as it was.
TEST_F(DirectorTest, opening_choice_alternates_the_two_attacks) {
    struct Case {
        const char* name;
        bool signal_kind;
        u32 pair_destroyed, alternation;
        u32 state, alternation_after;
    } const cases[] = {
        {"first alternation: pair", true, 0, 0, 2, 1}, {"second alternation: signal", true, 0, 1, 1, 2},
        {"no signal kind: pair", false, 0, 1, 2, 1},   {"pair destroyed: signal", true, 2, 0, 1, 0},
        {"neither: main phase", false, 2, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 n = 208; n < 256; n++)
            put_bytes(enemy_slot(n), {0});
        if (c.signal_kind) kinds({113});
        for (u32 i = 0; i < 28; i++)
            put_bytes(kGroupA + i, {0});
        destroyed(kPairD, c.pair_destroyed);
        const u32 seed = 0x31415926;
        put32(kRandomSeed, seed);
        frame(0, 100, c.alternation, 0x5555);
        u32 s = seed;
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(get16(kSlot + 130), c.alternation_after);
        if (c.state == 2) {
            // next_random advances s, so each expected draw must be taken once and in the
            // director's order. The seed comparison after the branches then catches an extra or
            // missing draw.
            EXPECT_EQ(timer(), (next_random(s) & 63) + 90);
            EXPECT_EQ(get8(kPairD + 1), 1u);
            EXPECT_EQ(get8(kPairD + 3), 1u);
        } else if (c.state == 1) {
            EXPECT_EQ(timer(), (next_random(s) & 63) + 120);
            EXPECT_EQ(get8(kSignal), 1u);
        } else {
            EXPECT_EQ(timer(), 0x5555u);
        }
        EXPECT_EQ(get32(kRandomSeed), s);
    }
}

// The timer is judged before it is lowered: 0 becomes 0xFFFF and the wait goes on, while 0xFFFF,
// already negative, ends it. 0x8000 shows the same, since the lowered value 0x7FFF would count as
// positive. The opening test comes first, so at 901 frames the state moves to 3 with the timer
// still at 5.
TEST_F(DirectorTest, opening_attacks_wait_for_their_end_or_time_limit) {
    struct Case {
        const char* name;
        u32 state;
        bool answering; // kind-116 objects, or a busy pair record
        i32 frames;
        u32 timer, next, timer_after;
    } const cases[] = {
        {"signal: waiting", 1, true, 10, 0, 1, 0xFFFF},
        {"signal: time out", 1, true, 10, 0xFFFF, 0, 0xFFFE},
        {"signal: none left", 1, false, 10, 5, 0, 4},
        {"signal: opening over", 1, true, 901, 5, 3, 5},
        {"pair: waiting", 2, true, 10, 5, 2, 4},
        {"pair: ended", 2, false, 10, 5, 0, 4},
        {"pair: time out", 2, true, 10, 0x8000, 0, 0x7FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 n = 208; n < 256; n++)
            put_bytes(enemy_slot(n), {0});
        kinds({113});
        if (c.answering && c.state == 1) kinds({113, 116});
        put32(kPairD, 0);
        // One busy record, here the second, is enough to keep the pair wait going.
        if (c.answering && c.state == 2) busy(kPairD + 2);
        frame(c.state, c.frames, 0, c.timer);
        EXPECT_EQ(state(), c.next);
        EXPECT_EQ(timer(), c.timer_after);
    }
}

// The raised counter selects among what is left. With everything possible, 1, 2 and 0 pick the
// rotation entries 5, 6 and 4. Without the pattern kind, odd gives 4 and even 5; without the pair,
// odd gives 7 and even 5; without both, the choice is 6. One surviving record keeps group B in
// play; with none left the choice is 8 and the counter is not raised.
TEST_F(DirectorTest, main_phase_choice_by_the_parts_left) {
    put32(0x06090120, 0); // game progress: I(60, 180) = 60, I(1, 6) = 1
    struct Case {
        const char* name;
        bool pattern_kind;
        u32 pair_destroyed, b_destroyed, alternation;
        u32 next, alternation_after;
    } const cases[] = {
        {"all possible: rotation 1", true, 0, 0, 0, 5, 1},
        {"all possible: rotation 2", true, 0, 0, 1, 6, 2},
        {"all possible: wraps to 0", true, 0, 0, 0xFFFF, 4, 0},
        {"no pattern kind, odd", false, 0, 0, 0, 4, 1},
        {"no pattern kind, even", false, 0, 3, 1, 5, 2},
        {"pair destroyed, odd", true, 2, 0, 2, 7, 3},
        {"pair destroyed, even", true, 2, 0, 3, 5, 4},
        {"last stand", false, 2, 0, 0, 6, 1},
        {"group B gone", true, 0, 4, 7, 8, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 n = 208; n < 256; n++)
            put_bytes(enemy_slot(n), {0});
        if (c.pattern_kind) kinds({118});
        for (u32 i = 0; i < 28; i++)
            put_bytes(kGroupA + i, {0});
        destroyed(kPairD, c.pair_destroyed);
        destroyed(kGroupB, c.b_destroyed);
        put32(kPhase, 0);
        const u32 seed = 0x27182818;
        put32(kRandomSeed, seed);
        frame(3, 100, c.alternation, 0x4444);
        u32 s = seed;
        EXPECT_EQ(get32(kPhase), 1u);
        EXPECT_EQ(state(), c.next);
        EXPECT_EQ(get16(kSlot + 130), c.alternation_after);
        // States 5 and 6 command the whole of group B: the four command bytes are set even in the
        // case where three of the records are destroyed.
        const u32 b_command = c.next == 5 || c.next == 6 ? 1 : 0;
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(get8(kGroupB + 2 * k + 1), b_command) << k;
        EXPECT_EQ(get8(kPairD + 1), c.next == 4 ? 1u : 0u);
        if (c.next == 5) {
            EXPECT_EQ(timer(), (next_random(s) & 63) + 120);
        }
        if (c.next == 6) {
            EXPECT_EQ(timer(), 0xFFFFu);
        }
        if (c.next == 7) {
            const u32 t = next_random(s) & (60 + 63);
            EXPECT_EQ(timer(), t);
            // The low bit of the timer becomes the low bit of the pattern, so the timer draw has
            // to come first. The pattern runs from 2 to 5: a second draw ending in a 1 bit with an
            // odd t gives 2 * 2 + 1 = 5.
            const u32 pattern = 2 * ((next_random(s) & 1) + 1) + (t & 1);
            EXPECT_EQ(get8(kPairE + 1), pattern);
            EXPECT_EQ(get8(kPairE + 3), pattern);
        }
        if (c.next == 4 || c.next == 8) {
            EXPECT_EQ(timer(), 0x4444u);
        }
        EXPECT_EQ(get32(kRandomSeed), s);
    }
}

// State 4 ends when pair D is no longer busy, 5 and 7 also end on a negative timer, and 6 ends
// when group B is destroyed.
TEST_F(DirectorTest, main_phase_attacks_end_and_clear_their_commands) {
    struct Case {
        const char* name;
        u32 state;
        bool busy_part;
        u32 timer, next;
    } const cases[] = {
        {"pair busy", 4, true, 0, 4},
        {"pair done", 4, false, 0, 3},
        {"group B busy", 5, true, 0, 5},
        {"group B time out", 5, true, 0xFFFF, 3},
        {"group B done", 5, false, 9, 3},
        {"pattern busy", 7, true, 3, 7},
        {"pattern time out", 7, true, 0x8000, 3},
        {"last stand goes on", 6, true, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Value 1 in both bytes makes each record busy with a command set, so a command that gets
        // cleared shows up as 0.
        for (u32 i = 0; i < 28; i++)
            put_bytes(kGroupA + i, {0x01});
        if (!c.busy_part) {
            for (u32 t : {kPairD, kPairD + 2, kGroupB, kGroupB + 2, kGroupB + 4, kGroupB + 6})
                put_bytes(t, {0});
        }
        frame(c.state, 100, 0, c.timer);
        EXPECT_EQ(state(), c.next);
        const bool cleared = c.next == 3 && c.state != 4;
        // State 5 drives group B and state 7 pair E, and leaving either resets its commands. For
        // state 4 the same checks show that pair E's commands are left at 1.
        const u32 table = c.state == 5 ? kGroupB : kPairE;
        EXPECT_EQ(get8(table + 1), cleared ? 0u : 1u);
        EXPECT_EQ(get8(table + 3), cleared ? 0u : 1u);
    }
    for (u32 i = 0; i < 28; i++)
        put_bytes(kGroupA + i, {0});
    destroyed(kGroupB, 4);
    frame(6);
    EXPECT_EQ(state(), 8u);
}

// The award needs more than 2700 frames on a signed counter, so 2701 earns it and -3 does not.
// When it is given, it comes before the chain call.
TEST_F(DirectorTest, finish_scores_after_2700_frames_commands_and_spawns_the_chain) {
    for (const auto& [frames, scored] : {std::pair{2700, false}, {2701, true}, {-3, false}}) {
        SCOPED_TRACE(frames);
        log().clear();
        // 0x11 is none of the commands the finish writes, so finding it in group B afterwards
        // shows that this group was left alone.
        for (u32 i = 0; i < 28; i++)
            put_bytes(kGroupA + i, {0x11});
        put32(kPhase, 1);
        frame(8, frames);
        std::vector<u32> expected;
        if (scored) expected.push_back(kAward);
        expected.push_back(kChain);
        EXPECT_EQ(addresses(), expected);
        if (scored) {
            EXPECT_EQ(log()[0].r4, 50000u);
        }
        const Call chain = calls_to(kChain)[0];
        EXPECT_EQ(chain.r4, kSlot);
        EXPECT_EQ(chain.r5, 0x060ED014u);
        EXPECT_EQ(chain.r6, 0u);
        EXPECT_EQ(chain.r7, 232u);
        EXPECT_EQ(chain.extra, 24u);
        EXPECT_EQ(get8(kPairE + 1), 0xFFu);
        EXPECT_EQ(get8(kPairE + 3), 0xFFu);
        EXPECT_EQ(get32(kPhase), 2u);
        EXPECT_EQ(get8(kPairD + 1), 0u);
        EXPECT_EQ(get8(kPairD + 3), 0u);
        for (u32 k = 0; k < 4; k++) {
            EXPECT_EQ(get8(kGroupA + 2 * k + 1), 3u);
            EXPECT_EQ(get8(kGroupB + 2 * k + 1), 0x11u);
        }
        EXPECT_EQ(state(), 9u);
        EXPECT_EQ(get16(kSlot + 112), 0xFF00u);
    }
}

// The value at +112 goes from -256 (0xFF00) to -6272, a change of 6016, which is 128 for each of
// the 47 frames.
TEST_F(DirectorTest, closing_movement_lasts_47_frames_then_nothing) {
    put16(kSlot + 112, 0xFF00);
    put16(kSlot + 114, 9);
    u32 frames = 0;
    while (get16(kSlot + 114) == 9 && frames < 100) {
        // Calling frame() here would rewrite the state before each pass, so the function is run
        // directly and the slot carries over.
        run(p_stg_s::f_060E2608);
        frames++;
    }
    EXPECT_EQ(frames, 47u);
    EXPECT_EQ(get16(kSlot + 112), u32(-6272) & 0xFFFF);
    EXPECT_EQ(state(), 10u);
    // State 10 and the numbers past the table, 11 and 0xFFFF, behave alike: no call, no random
    // draw, no change to the state.
    for (u32 st : {10u, 11u, 0xFFFFu}) {
        log().clear();
        put16(kSlot + 114, st);
        put32(kRandomSeed, 77);
        run(p_stg_s::f_060E2608);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get32(kRandomSeed), 77u);
        EXPECT_EQ(state(), st);
        EXPECT_EQ(get16(kSlot + 112), u32(-6272) & 0xFFFF);
    }
}

// Replaces the offset of state 4 with 40, which is not in kOffsets, and expects the jump to use it
// as it stands.
TEST_F(DirectorTest, unknown_state_offset_goes_to_its_address) {
    put16(kJumpTable + 2 * 4, 40);
    record<0x060E2640 + 40>();
    put16(kSlot + 114, 4);
    // The function is called directly with r4 set by hand, because on return the stack pointer is
    // expected to be still lowered.
    ctx.r[4] = kSlot;
    p_stg_s::f_060E2608(ctx);
    EXPECT_EQ(addresses(), std::vector<u32>{0x060E2640 + 40});
    // The code there runs in the director's frame: r8-r14 and PR still pushed.
    EXPECT_EQ(calls_to(0x060E2640 + 40)[0].r4, kSlot);
    // The seven registers r8 to r14 plus PR make eight pushes of 4 bytes, hence 32.
    EXPECT_EQ(ctx.r[15], kStack - 32);
}

} // namespace
} // namespace stg_s_test
