// The movement-script interpreter: waits, the table-driven dispatch, each
// family of operations, the timed steps and the speed easing.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kSlot = 0x0607C000;
constexpr u32 kRecord = kSlot + slot::kRecord;
constexpr u32 kScript = 0x060F0200;
constexpr u32 kTable = 0x06030DA0;
constexpr u32 kBase = 0x06030D8E;
constexpr u32 kPlanar = 0x060315C4, kSpatial = 0x06031718;
constexpr u32 kAimPitch = 0x0602E6E6, kChoose = 0x0602E804, kDirection = 0x06031E14;

// The operations' places in the routine, in the order of the opcodes this
// test's table gives them: opcode n runs kPlaces[n].
enum Op : u16 {
    SetHeading, SetHeadingPitch, Jump, AimTimed, AimPitchTimed, Approach, SetSpeed, SetBits,
    ClearBits, IfBitsClear, IfBitsSet, SetVelocity, IfEqual, IfNotEqual, SetVariable, AddVariable,
    SubtractVariable, EaseSpeed, FacePlayer, TurnToPlayer, SetPhase, SetPosition,
};
constexpr u16 kPlaces[] = {62,   116,  204,  224,  364,  550,  1180, 1194, 1216, 1240, 1276,
                           1330, 1468, 1504, 1544, 1560, 1582, 1604, 1654, 1692, 1820, 1832};
// The table reversed, so that the dispatch must read it.
u16 opcode(Op op) {
    return u16(21 - op);
}

// The 16-bit step clamp as the game's: r4 toward r5 by at most r6, the
// step taken in the difference word.
void clamp_stand_in(SH2Context& ctx) {
    log_call(enemies_entry::kStepClamp16, ctx);
    const u32 a = ctx.r[4], b = ctx.r[5], limit = exts16(ctx.r[6]);
    const i32 d = i16(b - a);
    u32 r0 = b, word = u32(d);
    if (d > 0 && d > i32(limit)) {
        r0 = a + ctx.r[6];
        word = ctx.r[6];
    } else if (d < 0 && -d > i32(limit)) {
        r0 = a - ctx.r[6];
        word = 0 - ctx.r[6];
    }
    if (d == 0) r0 = a;
    st16(kStepClampWord, word);
    ctx.r[0] = r0;
    rts(ctx);
}

class MovementScript : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        for (u32 op = 0; op < 22; op++)
            put16(kTable + 2 * opcode(Op(op)), kPlaces[op]);
        stand_in(enemies_entry::kStepClamp16, clamp_stand_in);
        stand_in(enemies_entry::kAimWord, answering<enemies_entry::kAimWord>);
        stand_in(kAimPitch, answering<kAimPitch>);
        stand_in(kChoose, answering<kChoose>);
        stand_in(kDirection, answering<kDirection>);
        stand_in(enemies_entry::kSquareRoot, answering<enemies_entry::kSquareRoot>);
        stand_in(enemies_entry::kDotProduct, answering<enemies_entry::kDotProduct>);
        stand_in(kPlanar, logging<kPlanar>);
        stand_in(kSpatial, logging<kSpatial>);
        put32(kSlot + script::kStep, kScript);
        put16(kSlot + script::kWait, 1);
    }
    // Steps of words; the opcode word of each is given as an Op.
    void script(std::initializer_list<std::initializer_list<u16>> steps, u32 at = kScript) {
        for (auto words : steps) {
            std::vector<u16> w(words);
            w[0] = opcode(Op(w[0]));
            for (u16 v : w) {
                put16(at, v);
                at += 2;
            }
        }
    }
    void frame() {
        g_calls.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        run(f_06030D30);
        expect_saved();
    }
    u32 field(u32 offset) const {
        return get16(kSlot + offset);
    }
    u32 step_at() const {
        return get32(kSlot + script::kStep);
    }
    size_t planar_calls() const {
        return calls_of(kPlanar).size();
    }
};

TEST_F(MovementScript, WaitsAndStops) {
    script({{SetHeading, 0x0040, 3, 0}, {SetHeading, 0x0140, 0, 0}});
    // The first call runs the first step, which waits 3.
    frame();
    EXPECT_EQ(field(slot::kHeading), 0x4000u);
    EXPECT_EQ(field(script::kWait), 3u);
    EXPECT_EQ(step_at(), kScript + 8);
    EXPECT_EQ(planar_calls(), 1u);
    frame();
    frame();
    EXPECT_EQ(field(slot::kHeading), 0x4000u);
    EXPECT_EQ(planar_calls(), 0u);
    frame(); // the third call runs the next step: a turn, then wait 0 stops it
    EXPECT_EQ(field(slot::kHeading), 0x8000u);
    EXPECT_EQ(field(script::kWait), 0u);
    // Stopped: nothing changes, no velocity step, no call at all.
    put16(kSlot + slot::kHeading, 0x1234);
    frame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(field(slot::kHeading), 0x1234u);
    // An opcode of 22 or more, or a negative word, runs nothing and stays.
    for (u16 bad : {u16(22), u16(0xFFFF)}) {
        put16(kScript, bad);
        put32(kSlot + script::kStep, kScript);
        put16(kSlot + script::kWait, 1);
        frame();
        EXPECT_EQ(step_at(), kScript);
        EXPECT_EQ(field(script::kWait), 0u);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(MovementScript, ContinuingStepsRunInOneCall) {
    // jump -8 goes back over the first steps; the variable and speed
    // operations continue until set_heading_pitch finishes.
    script({{SetVariable, 0x00F0},
            {Jump, 12},
            {SetHeading, 0, 0, 0}, // skipped
            {SetSpeed, 0x0180},
            {SetBits, 0x0003},
            {ClearBits, 0x0010},
            {AddVariable, 0x0100},
            {SubtractVariable, 0x0001},
            {SetPhase, 0x0007},
            {SetHeadingPitch, 0x0120, 0x00C0, 5}});
    put16(kSlot + slot::kHeading, 0x1000);
    frame();
    EXPECT_EQ(field(script::kVariable), u32((0x00F0 | 3) & ~0x10) + 0x100 - 1);
    EXPECT_EQ(field(slot::kSpeed), 0x0180u);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 7u);
    EXPECT_EQ(field(slot::kHeading), 0x3000u);
    EXPECT_EQ(field(slot::kPitch), 0xC000u);
    EXPECT_EQ(field(script::kWait), 5u);
    EXPECT_EQ(step_at(), kScript + 48);
    EXPECT_EQ(calls_of(kSpatial).size(), 1u);
    EXPECT_EQ(planar_calls(), 0u);
}

TEST_F(MovementScript, ConditionalJumps) {
    struct Case {
        Op op;
        u16 operand, variable;
        bool taken;
    };
    const Case cases[] = {
        {IfBitsClear, 0x0005, 0x0002, true}, {IfBitsClear, 0x0005, 0x0004, false},
        {IfBitsSet, 0x0005, 0x0004, true},   {IfBitsSet, 0x0005, 0x0002, false},
        {IfEqual, 0x0042, 0x0042, true},     {IfEqual, 0x0042, 0x0043, false},
        {IfNotEqual, 0x0042, 0x0043, true},  {IfNotEqual, 0x0042, 0x0042, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // taken: 24 bytes on; not taken: the next step 8 bytes on. Both stop.
        script({{u16(c.op), c.operand, 24, 0xEEEE}, {SetHeading, 0x0010, 0, 0}});
        script({{SetHeading, 0x0020, 0, 0}}, kScript + 24);
        put16(kSlot + script::kVariable, c.variable);
        frame();
        EXPECT_EQ(field(slot::kHeading), c.taken ? 0x2000u : 0x1000u) << c.op << " " << c.variable;
    }
    // A negative offset counts from the jumping step.
    SetUp();
    script({{SetHeading, 0x0030, 0, 0}, {IfEqual, 0, u16(-8), 0}});
    put32(kSlot + script::kStep, kScript + 8);
    frame();
    EXPECT_EQ(field(slot::kHeading), 0x3000u);
}

TEST_F(MovementScript, SetPositionAndFacePlayer) {
    script({{SetPosition, 0, 0x0005, 0x0001, 0x0005, 0x0000, 0xFFFF, 0xFFFF},
            {FacePlayer, 0x0080, 2, 0}});
    put32(kSlot + slot::kX, 0x00020000);
    put32(kSlot + slot::kY, 0x00020000);
    put32(kSlot + slot::kZ, 0x00020000);
    g_answers = {0xFFFFC000}; // the aim: a quarter turn back
    frame();
    EXPECT_EQ(get32(kSlot + slot::kX), 0x00070000u);
    EXPECT_EQ(get32(kSlot + slot::kY), 0x00050000u);
    EXPECT_EQ(get32(kSlot + slot::kZ), 0x00010000u); // -1.0 added
    EXPECT_EQ(field(slot::kHeading), 0x4000u);      // straight away from the player
    EXPECT_EQ(field(script::kWait), 2u);
    EXPECT_EQ(calls_of(enemies_entry::kAimWord)[0].r4, kRecord);
    EXPECT_EQ(planar_calls(), 1u);
}

TEST_F(MovementScript, TimedAimCountsRunsAndWaits) {
    // A fixed turn of 2/256 a run, every second call, three runs.
    script({{AimTimed, 0x0002, 3, 2}, {SetHeading, 0x0080, 0, 0}});
    std::vector<u32> headings;
    for (int i = 0; i < 7; i++) {
        frame();
        headings.push_back(field(slot::kHeading));
    }
    EXPECT_EQ(headings, (std::vector<u32>{0x200, 0x200, 0x400, 0x400, 0x600, 0x600, 0x8000}));
    EXPECT_EQ(field(script::kState) & script::kTimedRunning, 0u);

    // Turn 0 aims by the clamp, 0x100 a run; count 0 never ends. The pitched
    // form does the same on the pitch and calls the 3D velocity.
    SetUp();
    script({{AimPitchTimed, 0, 0, 0, 1, 0}});
    put16(kSlot + slot::kHeading, 0xFF00);
    g_answers = {0x0400, 0xFC00, 0x0400, 0xFC00, 0x0400, 0xFC00};
    for (int i = 0; i < 3; i++)
        frame();
    EXPECT_EQ(field(slot::kHeading), 0x0200u); // the shorter way across 0
    EXPECT_EQ(field(slot::kPitch), 0xFD00u);
    EXPECT_EQ(step_at(), kScript);
    EXPECT_EQ(calls_of(kSpatial).size(), 1u);
    EXPECT_EQ(calls_of(kAimPitch)[0].r4, kRecord);
}

TEST_F(MovementScript, TurnToPlayerEndsOnTheDirection) {
    script({{TurnToPlayer, u16(0x8002), 10, 1}, {SetHeading, 0x0010, 0, 0}});
    put16(kSlot + slot::kHeading, 0x0000);
    g_answer_default = 0x0500;
    std::vector<u32> headings;
    for (int i = 0; i < 5; i++) {
        frame();
        headings.push_back(field(slot::kHeading));
    }
    // 2/256 a run: 0x200, 0x400, 0x500 (reached), then the run that finds it
    // already there ends the step; the next call runs the following step.
    EXPECT_EQ(headings, (std::vector<u32>{0x200, 0x400, 0x500, 0x500, 0x1000}));
    // Without bit 15 the count alone ends it.
    SetUp();
    script({{TurnToPlayer, 0x0002, 2, 1}, {SetHeading, 0x0010, 0, 0}});
    g_answer_default = 0;
    frame();
    frame();
    EXPECT_EQ(step_at(), kScript + 8);
}

TEST_F(MovementScript, ApproachPointTargetsByKind) {
    // x: a fixed target 10.0; y: the current position; z: player 1's z.
    script({{Approach, 10, 0, 0, 0x0002, 0x0003, 0x0004, 1, 0x0001, 0x0200}});
    put32(kSlot + slot::kX, 0x00040000);
    put32(kSlot + slot::kY, 0x00040000);
    put32(kSlot + slot::kZ, 0x00040000);
    put32(p_stv::kPlayerPositions + kPlayerPositionSize + 8, 0x00010000);
    g_answers = {1, 0x2222, 0x10000, 0x3333, 0x4444, 0x12345};
    frame();
    EXPECT_EQ(get32(kSlot + slot::kOffsetX), 0x000A0000u);
    EXPECT_EQ(get32(kSlot + slot::kOffsetY), 0x00040000u);
    EXPECT_EQ(get32(kSlot + slot::kOffsetZ), 0x00010000u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0x200u);      // below the target
    EXPECT_EQ(get32(kSlot + slot::kVelocityY), 0u);          // on it
    EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0xFFFFFC00u); // above it
    EXPECT_EQ(get8(ctx.r[15] - 8 - 32), 1u);                 // the chosen player in the first local
    EXPECT_EQ(field(slot::kHeading), 0x2200u);
    EXPECT_EQ(field(slot::kPitch), 0x3300u);
    EXPECT_EQ(field(slot::kSpeed), 0x123u); // 0x12345 / 256
    EXPECT_EQ(field(script::kWait), 1u);
    EXPECT_EQ(planar_calls(), 0u);
    // Count 1: the first run ended it.
    EXPECT_EQ(step_at(), kScript + 20);

    // Kind 3 follows the player from the second run; on the first it keeps
    // the field's old value.
    SetUp();
    script({{Approach, 0, 0, 0, 1, 1, 1, 0, 0x0303, 0x0300}});
    put32(kSlot + slot::kOffsetX, 0x00050000);
    put32(p_stv::kPlayerPositions, 0xFFF00000);
    g_answer_default = 0;
    frame();
    EXPECT_EQ(get32(kSlot + slot::kOffsetX), 0x00050000u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0x100u);
    frame();
    EXPECT_EQ(get32(kSlot + slot::kOffsetX), 0xFFF00000u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0u);
}

TEST_F(MovementScript, SetVelocityDerivesTheWords) {
    script({{SetVelocity, 4, 0x0001, 0x0000, 0x0000, 0x0000, 0x0000, 0x8000}});
    g_answers = {0x30, 0x10000, 0x10, 0x4000, 0x18000};
    frame();
    EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0x00010000u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0x00008000u);
    EXPECT_EQ(field(slot::kHeading), 0x3000u);
    EXPECT_EQ(field(slot::kPitch), 0x1000u);
    EXPECT_EQ(field(slot::kSpeed), 0x180u);
    EXPECT_EQ(field(script::kWait), 4u);
    EXPECT_EQ(step_at(), kScript + 16);
    const std::vector<Call> directions = calls_of(kDirection);
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_EQ(directions[0].r4, 0x00010000u);
    EXPECT_EQ(directions[1].r4, 0x00008000u);
    EXPECT_EQ(directions[1].r5, 0u - 0x10000u);
    const std::vector<Call> divides = calls_of(enemies_entry::kDivide);
    ASSERT_EQ(divides.size(), 1u);
    EXPECT_EQ(divides[0].r4, 0x18000u);
    EXPECT_EQ(divides[0].r5, 256u);
}

TEST_F(MovementScript, EaseSpeedStepsBy16UntilOnTarget) {
    script({{EaseSpeed, 0x1000}, {SetHeading, 0, 0, 0}});
    put16(kSlot + script::kState, 0x2A00);
    std::vector<u32> speeds;
    for (int i = 0; i < 18; i++) {
        frame();
        speeds.push_back(field(slot::kSpeed));
        EXPECT_EQ(planar_calls(), i < 17 ? 1u + (i == 0) : 0u) << i; // the tail call while easing
    }
    EXPECT_EQ(speeds[0], 16u);
    EXPECT_EQ(speeds[15], 256u);
    EXPECT_EQ(speeds[16], 256u);
    EXPECT_EQ(field(script::kState), 0x2A10u); // bit 14 off, the rest kept
}

TEST_F(MovementScript, UnknownPlaceIsCalledAndEndsTheCall) {
    put16(kTable + 2 * 3, 0x0700);
    stand_in(kBase + 0x700, logging<kBase + 0x700>);
    put16(kScript, 3);
    put16(kSlot + script::kState, script::kEasing | 0x10);
    frame();
    EXPECT_EQ(calls_of(kBase + 0x700).size(), 1u);
    EXPECT_EQ(planar_calls(), 0u); // no finish
}

} // namespace
} // namespace enemies_test
