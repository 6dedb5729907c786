// The carrier flyer: its start frame takes its tables and draws nothing; the
// level-off, the turn to the player, the part release and the leave each end
// in the common tail, which destroys, frees by the leave test, or draws flat
// or in perspective by the pattern.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

constexpr u32 kSlot = slot_at(270), kPart = slot_at(319);
constexpr u32 kHitPoints = 0x06027B5C, kProgram = 0x06030BDC, kRandom = 0x06058176, kProject = 0x0600BEF8;
constexpr u32 kProgramStep = 0x06030D30, kVelocity = 0x06031718, kOffScreen = 0x06014634, kAim = 0x0602E6AC;
constexpr u32 kStep = 0x0602E8B2, kClear = 0x0602E77E, kRelease = 0x0602EF48, kVector = 0x0602E3D8;
constexpr u32 kLimit = 0x0602E540, kReact = 0x06024A90, kScore = 0x06026F26, kLocked = 0x0601E420;
constexpr u32 kHandOver = 0x06005F68, kDebris = 0x0602EABA, kMove = 0x06014380, kLeave = 0x0602E0E4;
constexpr u32 kDepth = 0x0602770A, kFlat = 0x0600ECAA, kPerspective = 0x0600E352;
constexpr u32 kProgress = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyed = 0x060CC268;
constexpr u32 kStepDifference = 0x060CF312, kWorkVector = 0x060CF318;

// The step moves all the way to its target and reports the change it made.
void step(SH2Context& ctx) {
    // This function replaces plain logging for the step, so it has to log the call itself or
    // order() and first(kStep) would miss it.
    g_calls.push_back({kStep, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    put16(kStepDifference, ctx.r[5] - ctx.r[4]);
    ctx.r[0] = ctx.r[5];
    rts(ctx);
}

// The default answers describe a favourable frame: an aim of 0x1000, a granted clearance and a
// part that spawns. Each test overrides just the answer it is about.
class CarrierFlyer : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kHitPoints, kProgram, kRandom, kProject, kProgramStep, kVelocity, kOffScreen, kAim, kClear, kRelease,
               kVector, kLimit, kReact, kScore, kLocked, kHandOver, kDebris, kMove, kLeave, kDepth, kFlat,
               kPerspective>();
        stand_in(kStep, step);
        g_answers[kAim] = 0x1000;
        g_answers[kClear] = 0xFFFFFFFF;
        g_answers[kRelease] = kPart;
        // The index selects 16-bit entries, hence the + 6 in the two tables below. The low byte of
        // 0x1205 ends up at offset 0x97, and the 4 becomes the count of release chances at offset
        // 124.
        put32(kProgress, 0x60); // progress index 3
        put16(0x060E799C + 6, 0x1205);
        put16(0x060E79AC + 6, 4);
        // Program pointers are four bytes apart and chosen by the start parameter, here for
        // parameters 2 and 0.
        put32(0x060E907C + 4 * 2, 0x060E9600);
        put32(0x060E907C, 0x060E9700);
    }
    // Puts the slot in the state the start frame leaves, with 0x8C in its first byte, so that
    // frame() runs the chosen phase and not the start.
    void in_phase(u32 phase) {
        put8(kSlot + 0, 0x8C);
        put8(kSlot + 2, phase);
    }
    void frame() { handler(p_arcade_4::f_060E4574, kSlot); }
    // Appends the calls of a surviving frame's tail. It reads the phase from the slot, so it must
    // be called after frame(): a phase that has just become 3 already includes the leave test.
    std::vector<u32> with_tail(std::vector<u32> v, u32 draw) const {
        v.insert(v.end(), {kReact, kMove});
        if (get8(kSlot + 2) >= 3) v.push_back(kLeave);
        v.insert(v.end(), {kDepth, draw});
        return v;
    }
};

TEST_F(CarrierFlyer, start_takes_its_tables_and_a_random_x_for_parameter_0) {
    struct Case {
        u32 param, program;
        bool random_x;
    } cases[] = {{2, 0x060E9600, false}, {0, 0x060E9700, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        SetUp();
        put16(kSlot + 112, c.param);
        put32(kSlot + 52, 0x00050000);
        put32(kAppeared, 2);
        // All bits set shows the mask on the random x: 0x00FFFFFF remains, just under 256 units.
        g_answers[kRandom] = 0xFFFFFFFF;
        frame();
        std::vector<u32> want{kHitPoints, kProgram};
        if (c.random_x) want.push_back(kRandom);
        want.push_back(kProject);
        EXPECT_EQ(order(), want);
        EXPECT_EQ(g_calls[0].r5, 0x060E798Cu);
        EXPECT_EQ(g_calls[1].r5, c.program);
        EXPECT_EQ(get32(kSlot + 52), c.random_x ? 0x00FFFFFFu : 0x00050000u);
        EXPECT_EQ(get8(kSlot + 0), 0x8Cu);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get8(kSlot + 16), 24u);
        EXPECT_EQ(get16(kSlot + 24), 0x0780u);
        EXPECT_EQ(get8(kSlot + 0x91), 0x44u);
        EXPECT_EQ(get8(kSlot + 0x96), 1u);
        EXPECT_EQ(get8(kSlot + 0x97), 0x05u);
        EXPECT_EQ(get16(kSlot + 122), 30u);
        EXPECT_EQ(get16(kSlot + 124), 4u);
        EXPECT_EQ(get16(kSlot + 0x9E), 0x0180u);
        // The start parameter is used up and cleared because the release phase keeps its flags in
        // this same word.
        EXPECT_EQ(get16(kSlot + 112), 0u);
        EXPECT_EQ(get32(kAppeared), 3u);
    }
}

// The pitch lowers the pattern by one per 0x0800: 0x7FFF holds 15 whole steps, and 16 - 15 = 1.
// Patterns 1 and 16 are drawn flat, 17 and 19 in perspective. 0xFFFF also goes to perspective, so
// it is not treated as a small negative number.
TEST_F(CarrierFlyer, patterns_follow_pitch_then_heading_and_pick_the_draw) {
    struct Case {
        u32 phase, pitch, heading, pattern, draw;
    } cases[] = {{1, 0x0000, 0, 16, kFlat},          {1, 0xF800, 0, 17, kPerspective},
                 {1, 0x7FFF, 0, 1, kFlat},           {1, 0x8800, 0, 0xFFFF, kPerspective},
                 {5, 0, 0xFC00, 17, kPerspective},   {5, 0, 0x0C00, 19, kPerspective}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << std::hex << c.pitch << " " << c.heading);
        SetUp();
        in_phase(c.phase);
        put16(kSlot + 92, c.pitch);
        put16(kSlot + 94, c.heading);
        // The target heading equals the current one, so the step in phase 5 changes nothing and
        // the pattern depends on the given heading alone.
        put16(kSlot + 90, c.heading);
        frame();
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        EXPECT_EQ(g_calls.back().at, c.draw);
    }
}

TEST_F(CarrierFlyer, level_off_waits_for_the_depth_threshold) {
    // Pitch 0x0300 reads factor entry 3; speed 2 x factor -0x20 gives a threshold z of 64 (raw).
    struct Case {
        u32 z, pitch_after, phase_after;
    } cases[] = {{0x40, 0x0300, 2}, {0x41, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SetUp();
        in_phase(2);
        // The table holds 16-bit factors picked by the high byte of the pitch. At exactly 0x40 the
        // flyer keeps its dive; from 0x41 it levels its pitch to 0, takes a new velocity and
        // enters phase 3.
        put16(0x060E76BA + 2 * 3, 0xFFE0);
        put16(kSlot + 88, 2);
        put16(kSlot + 92, 0x0300);
        put32(kSlot + 60, c.z);
        frame();
        EXPECT_EQ(get16(kSlot + 92), c.pitch_after);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        EXPECT_EQ(first(kVelocity) != nullptr, c.phase_after == 3);
    }
}

// The step always lands on the aim here, so arrival is judged by the size of the change it
// reports: 0x1000 means still turning, while 1, from 0x0FFF, ends the phase. A counter that
// reaches 0 ends it too.
TEST_F(CarrierFlyer, turn_to_the_player_counts_on_screen_frames_only) {
    struct Case {
        const char* name;
        u32 off_screen, counter, heading, counter_after, phase_after;
    } cases[] = {{"turning", 0, 30, 0x0000, 29, 3},
                 {"counter runs out", 0, 1, 0x0000, 0, 4},
                 {"aim reached", 0, 30, 0x0FFF, 29, 4},
                 {"off screen", 0xFFFFFFFF, 30, 0x0000, 30, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        in_phase(3);
        put16(kSlot + 122, c.counter);
        put16(kSlot + 94, c.heading);
        put16(kSlot + 88, 20);
        g_answers[kOffScreen] = c.off_screen;
        frame();
        EXPECT_EQ(get16(kSlot + 122), c.counter_after);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        // An on-screen frame adds 12 to the speed, 20 to 32. Off screen both the speed and the
        // counter stand still.
        EXPECT_EQ(get16(kSlot + 88), c.off_screen ? 20u : 32u);
    }
}

// In the flag word, bit 15 records that a part was released and bit 0 picks the next list. A
// failed spawn still toggles bit 0 but leaves bit 15 clear; a refused clearance changes neither.
// All of these use up one chance.
TEST_F(CarrierFlyer, release_alternates_lists_and_uses_up_refused_chances) {
    struct Case {
        const char* name;
        u32 flags, clear, part, flags_after;
        u32 list;
    } cases[] = {{"first release", 0, 0xFFFFFFFF, kPart, 0x8001, 0x060E796C},
                 {"second list", 0x0001, 0xFFFFFFFF, kPart, 0x8000, 0x060E797C},
                 {"failed spawn toggles", 0, 0xFFFFFFFF, 0, 0x0001, 0x060E796C},
                 {"refused clearance", 0, 0, kPart, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        in_phase(4);
        put16(kSlot + 112, c.flags);
        put16(kSlot + 124, 3);
        // A timer of 1 runs out in this frame and is reloaded with the 9 at offset 0x97.
        put8(kSlot + 0x96, 1);
        put8(kSlot + 0x97, 9);
        g_answers[kClear] = c.clear;
        g_answers[kRelease] = c.part;
        frame();
        EXPECT_EQ(get16(kSlot + 112), c.flags_after);
        EXPECT_EQ(get16(kSlot + 124), 2u);
        EXPECT_EQ(get8(kSlot + 0x96), 9u);
        // A list of 0 in the table means that no release call is expected, so the pointer is null
        // in that case and its arguments are checked only when it is set.
        const Call* r = first(kRelease);
        EXPECT_EQ(r != nullptr, c.list != 0);
        if (r) {
            EXPECT_EQ(r->r5, c.list);
            EXPECT_EQ(r->r6, 0x100u);
            EXPECT_EQ(r->r7, 0xFFFF8040u);
        }
        EXPECT_EQ(first(kStep)->r5, 0x1000u) << "turns while nothing was released before";
    }

    // With bit 15 set and the timer still above 1, the frame only counts the timer down: no chance
    // is used and the heading is left alone.
    SetUp();
    in_phase(4);
    put16(kSlot + 112, 0x8000);
    put16(kSlot + 124, 3);
    put8(kSlot + 0x96, 3);
    frame();
    EXPECT_EQ(first(kAim), nullptr) << "no turn once a part was released";
    EXPECT_EQ(get8(kSlot + 0x96), 2u);
    EXPECT_EQ(get16(kSlot + 124), 3u);
}

// The leave heading is the aim plus or minus 0x4800, a little over a quarter turn. The sign comes
// from comparing heading and aim as signed 16-bit numbers: 0x7000 is above 0x9000, which is
// negative, so 0x9000 + 0x4800 = 0xD800. With 0 below 0x1000 it is 0x1000 - 0x4800 = 0xC800.
TEST_F(CarrierFlyer, last_part_picks_the_leave_heading_away_from_the_player) {
    struct Case {
        u32 heading, aim, leave;
    } cases[] = {{0x7000, 0x9000, 0xD800}, {0x0000, 0x1000, 0xC800}, {0x2000, 0x1000, 0x5800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        SetUp();
        in_phase(4);
        put16(kSlot + 112, 0x8000);
        put16(kSlot + 94, c.heading);
        g_answers[kAim] = c.aim;
        frame();
        EXPECT_EQ(get16(kSlot + 90), c.leave);
        EXPECT_EQ(get8(kSlot + 2), 5u);
    }
}

TEST_F(CarrierFlyer, leave_accelerates_along_the_work_vector_within_the_limit) {
    in_phase(5);
    put16(kSlot + 94, 0x2000);
    put16(kSlot + 92, 0x0100);
    put16(kSlot + 90, 0x3000);
    put32(kSlot + 64, 0x00010000);
    // The vector routine is only logged and computes nothing, so its result is written here by
    // hand. The flyer adds it to its velocity: 0x10000 + 0x2000 = 0x12000 in the first component.
    put32(kWorkVector + 0, 0x00002000);
    put32(kWorkVector + 4, 0xFFFFF000);
    put32(kWorkVector + 8, 0x00000010);
    frame();
    EXPECT_EQ(order(), with_tail({kStep, kVector, kLimit}, kPerspective));
    EXPECT_EQ(first(kVector)->r4, 0x3000u);
    EXPECT_EQ(first(kVector)->r5, 0x0100u);
    EXPECT_EQ(first(kVector)->r6, 12u);
    // The speed limit of 0x00048000 is 4.5 in 16.16 fixed point.
    EXPECT_EQ(first(kLimit)->r5, 0x00048000u);
    EXPECT_EQ(get32(kSlot + 64), 0x00012000u);
    EXPECT_EQ(get32(kSlot + 68), 0xFFFFF000u);
    EXPECT_EQ(get32(kSlot + 72), 0x10u);
}

// A nonzero answer from the react call means destroyed. The frame then ends with the hand-over and
// the debris, without the move, the depth or a draw. The locked case skips the random number and
// keeps its heading; the other ends with heading 0.
TEST_F(CarrierFlyer, destruction_hands_the_slot_to_an_explosion) {
    struct Case {
        const char* name;
        u32 locked, pattern_pitch, handler, heading;
    } cases[] = {{"web locked", 0xFFFFFFFF, 0x0000, 0x060291EC, 0x1234},
                 {"random follow-up", 0, 0xF800, 0x06040006, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        in_phase(1);
        put16(kSlot + 92, c.pattern_pitch);
        put16(kSlot + 94, 0x1234);
        // The random 0x0E must select entry 6 of this pointer table, which fits keeping its low
        // three bits.
        put32(0x06071484 + 4 * 6, 0x06040006);
        put32(kDestroyed, 1);
        g_answers[kReact] = 0xFFFFFFFF;
        g_answers[kLocked] = c.locked;
        g_answers[kRandom] = 0x0E;
        frame();
        std::vector<u32> want{kProgramStep, kVelocity, kReact, kScore, kLocked};
        if (!c.locked) want.push_back(kRandom);
        want.insert(want.end(), {kHandOver, kDebris});
        EXPECT_EQ(order(), want);
        EXPECT_EQ(first(kScore)->r5, 800u);
        EXPECT_EQ(first(kHandOver)->r4, c.handler);
        EXPECT_EQ(first(kHandOver)->r5, kSlot);
        EXPECT_EQ(first(kDebris)->r5, 0x060667F8u);
        EXPECT_EQ(get16(kSlot + 94), c.heading);
        EXPECT_EQ(get32(kDestroyed), 2u);
    }
}

// In phase 6 nothing runs before the tail, and a nonzero leave answer frees the slot ahead of the
// depth and draw calls.
TEST_F(CarrierFlyer, leave_test_from_phase_3_and_phase_limits) {
    in_phase(6);
    put16(kSlot + 20, 5);
    g_answers[kLeave] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kReact, kMove, kLeave}));
    EXPECT_EQ(get8(kSlot + 0), 0u);

    SetUp();
    in_phase(1);
    g_answers[kLeave] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(first(kLeave), nullptr) << "no leave test before phase 3";

    // Phase 7 is beyond the last one handled, so not even the tail runs.
    SetUp();
    in_phase(7);
    frame();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
