// The per-stage fragment switch and the tumbling debris piece.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kStageHandlers = 0x060675BC;
constexpr u32 kStageHandler = 0x06031100; // stood in: entry n - 1 at + 2 (n - 1)
constexpr u32 kVelocity3D = 0x0603162C, kSteps = 0x06014E84, kSlow = 0x060150BA;
constexpr u32 kMove3D = 0x06014380, kPlayVolume = 0x0602DFAC, kDraw = 0x0600DBAE;

// Returns a value built from its own address, so the test can tell which handler ran and that its
// r0 reached the caller unchanged.
template <u32 Target> void handler_stand_in(SH2Context& ctx) {
    log_call(Target, ctx);
    ctx.r[0] = 0x600D0000 + Target;
    rts(ctx);
}

class StagePieceSwitch : public EnemiesTest {};

TEST_F(StagePieceSwitch, TheStagesHandlerTakesOverAndRunsAtOnce) {
    // One pointer for each of the stages 1 to 7. The handlers for stages 1, 6 and 7 are the ones
    // replaced below, at + 0, + 10 and + 12, which covers both ends of the table.
    for (u32 i = 0; i < 7; i++)
        put32(kStageHandlers + 4 * i, kStageHandler + 2 * i);
    stand_in(kStageHandler, handler_stand_in<kStageHandler>);
    stand_in(kStageHandler + 10, handler_stand_in<kStageHandler + 10>);
    stand_in(kStageHandler + 12, handler_stand_in<kStageHandler + 12>);
    const u32 s = slot(330);
    for (u32 stage : {1u, 6u, 7u}) {
        g_calls.clear();
        put32(kCurrentStage, stage);
        put16(s + slot::kColour, 0x1234);
        put16(s + slot::kBaseColour, 0x5678);
        // Any phase but 0 would do: the handler has to receive the phase as it was, since the
        // switch changes just the routine and the colours.
        put8(s + slot::kPhase, 3);
        ctx.r[4] = s;
        mark_saved();
        run(f_0602D3BC);
        expect_saved();
        const u32 h = kStageHandler + 2 * (stage - 1);
        EXPECT_EQ(get32(s + 4), h);
        EXPECT_EQ(get16(s + slot::kColour), 0x00E0u);
        EXPECT_EQ(get16(s + slot::kBaseColour), 0x00E0u);
        EXPECT_EQ(get8(s + slot::kPhase), 3u);
        // Stops here on a wrong count, because the next lines index the first call.
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].target, h);
        EXPECT_EQ(g_calls[0].r4, s);
        EXPECT_EQ(ctx.r[0], 0x600D0000 + h); // the handler's r0
    }
}

// Random numbers and the play-volume test are answered from the test's values. The motion routines
// are just logged, so the position does not change and the order of calls is what is checked.
class DebrisPiece : public EnemiesTest {
  protected:
    const u32 s = slot(340);
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kRandom, answering<enemies_entry::kRandom>);
        stand_in(kVelocity3D, logging<kVelocity3D>);
        stand_in(kSteps, logging<kSteps>);
        stand_in(kSlow, logging<kSlow>);
        stand_in(kMove3D, logging<kMove3D>);
        stand_in(kPlayVolume, answering<kPlayVolume>);
        stand_in(kDraw, logging<kDraw>);
        stand_in(enemies_entry::kRemainder, remainder_stand_in);
        // Entry i holds i - 3, from -3 to 4, so the stored group reveals which entry was drawn and
        // includes negative ones.
        for (u32 i = 0; i < 8; i++)
            put16(debris::kPatternGroups + 2 * i, u16(i32(i) - 3));
        // A stage other than 6, so the flags come from the slot's own word unless a case changes
        // the stage.
        put32(kCurrentStage, 2);
    }
    void run_piece() {
        ctx.r[4] = s;
        mark_saved();
        run(f_0602D40C);
        expect_saved();
    }
    // Leaves out the random draws, which are counted on their own, so that the order of the motion
    // and drawing calls can be compared.
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            if (c.target != enemies_entry::kRandom) out.push_back(c.target);
        return out;
    }
};

TEST_F(DebrisPiece, SetUpDrawsSixRandomNumbersAndFliesAtOnce) {
    struct Case {
        u32 stage;
        u16 flags, stage6_word, life_before;
        u32 c;
        u16 pitch, life;
        bool slows;
    };
    // Bit 0 of the flags chooses the pitch: clear gives (c & 0x7F) - 63, so 0xFF gives 64 and 0
    // gives -63; set gives c & 0x3F, so 0x7F gives 63. Bit 1 adds the slowing calls. Life is the
    // old word's low seven bits plus 60: 0xFFFF gives 127 + 60 = 187.
    const Case cases[] = {
        {2, 0, 3, 0x0000, 0x0000003F, 0, 60, false},          // two-sided: 63 gives 0
        {2, 1, 3, 0x007F, 0x000000C0, 0, 187, false},         // one-sided: low six bits 0
        {2, 0, 3, 0xFFFF, 0x000000FF, 64, 187, false},
        {2, 0, 3, 0x0080, 0x00000000, u16(-63), 60, false},   // only the low seven bits count
        {6, 1, 2, 0x0005, 0x0000007F, 64, 65, true},          // the overlay's word: two-sided, slowing
        {6, 0, 3, 0x0005, 0x0000007F, 0x3F, 65, true},
        {6, 3, 1, 0x0005, 0x0000007F, 0x3F, 65, false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kCurrentStage, c.stage);
        // Written in every case but used in stage 6 alone, where it replaces the slot's flags:
        // word 2 with slot flags 1 still gives a two-sided pitch.
        put16(debris::kStage6Flags, c.stage6_word);
        put8(s + slot::kPhase, 0);
        put16(s + slot::kWord112, c.flags);
        put16(s + debris::kLife, c.life_before);
        put16(s + slot::kScreenX, 0x1111);
        put16(s + slot::kScreenY, 0x2222);
        // The order matters, as each draw feeds a different field: the low bits of the first go on
        // top of a speed of 0x200, the low byte of the second is the heading, the third is the
        // pitch, and 0x0D & 7 = 5 picks the pattern group.
        g_answers = {0xFFFFFC01, 0x1234, c.c, 0x0D, 0xFFC1, 0x81};
        // Once the six answers are used up, the play-volume call receives this one.
        g_answer_default = 0; // inside the play volume
        run_piece();
        EXPECT_EQ(get8(s + slot::kKind), 0x82u);
        EXPECT_EQ(get8(s + slot::kPhase), 1u);
        EXPECT_EQ(get8(s + slot::kSize), 4u);
        EXPECT_EQ(get16(s + slot::kDrawMode), 0x80u);
        EXPECT_EQ(get32(s + slot::kPatternTable), 0x06070768u);
        EXPECT_EQ(get16(s + slot::kSpeed), 0x201u);
        EXPECT_EQ(get16(s + slot::kHeading), 0x34u);
        EXPECT_EQ(get16(s + slot::kPitch), c.pitch) << c.stage << " " << c.flags;
        // One less than the life set up, because the first frame of flight runs in the same call.
        EXPECT_EQ(get16(s + debris::kLife), c.life - 1u) << std::hex << c.life_before;
        EXPECT_EQ(get16(s + slot::kWord114), 2u); // entry 5
        EXPECT_EQ(get16(s + debris::kAnimationStep), 1u);
        EXPECT_EQ(get16(s + debris::kAnimationPhase), 32u); // 31 + 1: still frame 0
        // Pattern is animation frame plus 8 times the group plus 101, here 0 + 16 + 101 = 117.
        EXPECT_EQ(get16(s + slot::kPattern), 0u + 8 * 2 + 101);
        EXPECT_EQ(get16(s + slot::kScreenX), 0u);
        EXPECT_EQ(get16(s + slot::kScreenY), 0u);
        EXPECT_EQ(calls_of(enemies_entry::kRandom).size(), 6u);
        const std::vector<u32> with_steps{kVelocity3D, kSteps, kSlow, kMove3D, kPlayVolume, kDraw};
        const std::vector<u32> without{kVelocity3D, kMove3D, kPlayVolume, kDraw};
        EXPECT_EQ(targets(), c.slows ? with_steps : without) << c.stage << " " << c.flags;
        if (c.slows) {
            EXPECT_EQ(calls_of(kSteps)[0].r4, s);
            // The step routine receives the life before its first countdown.
            EXPECT_EQ(calls_of(kSteps)[0].r5, c.life);
        }
        EXPECT_EQ(calls_of(kDraw)[0].r4, s + slot::kRecord);
    }
}

TEST_F(DebrisPiece, FlightEndsWithTheLifeOrOutsideTheVolume) {
    struct Case {
        u8 phase;
        u16 life;
        u32 outside;
        u16 phase_word, step;
        i16 group;
        bool kept, drawn;
        u16 pattern;
    };
    // The frame is the high byte of the phase word after the step: 220 + 63 = 283, or 0x11B, gives
    // 1, and 1 - 24 + 101 = 78. 0x07F0 + 0x20 = 0x0810 wraps at 0x0800 to 0x10, frame 0.
    const Case cases[] = {
        {1, 5, 0, 157, 63, -3, true, true, u16(1 + 8 * -3 + 101)}, // 220, then 283: frame 1
        {1, 5, 0, 0x07F0, 0x20, 4, true, true, u16(0 + 32 + 101)},  // wraps below 8.0
        {1, 0, 0, 157, 63, 0, false, false, 0x7777},                // life out: not moved
        {1, 5, kYes, 157, 63, 0, false, false, 0x7777},             // outside: not drawn
        {2, 5, 0, 157, 63, 0, true, false, 0x7777},                 // other phases: nothing
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(s + slot::kKind, 0x82);
        put8(s + slot::kPhase, c.phase);
        // With flags 0 in stage 2 the piece does not slow down, so these cases see plain flight.
        put16(s + slot::kWord112, 0);
        put16(s + debris::kLife, c.life);
        // A phase_word of 157 in the table stands for a start of 220; other values are used as
        // they are.
        put16(s + debris::kAnimationPhase, c.phase_word == 157 ? 220 : c.phase_word);
        put16(s + debris::kAnimationStep, c.step);
        put16(s + slot::kWord114, u16(c.group));
        put16(s + slot::kPattern, 0x7777);
        g_answer_default = c.outside;
        run_piece();
        EXPECT_EQ(get8(s + slot::kKind), c.kept ? 0x82u : 0u) << int(c.phase) << " " << c.life;
        // A piece that ends keeps 0x7777, so the pattern is chosen after the life and volume tests
        // have passed.
        EXPECT_EQ(get16(s + slot::kPattern), c.pattern) << int(c.phase) << " " << c.life;
        EXPECT_EQ(calls_of(kDraw).size(), c.drawn ? 1u : 0u);
        // The move comes before the volume test, so a piece found outside has already been moved,
        // while one whose life is out has not.
        EXPECT_EQ(calls_of(kMove3D).size(), c.phase == 1 && c.life != 0 ? 1u : 0u);
        // The life is counted down even from 0, which leaves 0xFFFF in the freed slot.
        EXPECT_EQ(get16(s + debris::kLife), c.phase == 1 ? u16(c.life - 1) : c.life);
    }
}

} // namespace
} // namespace enemies_test
