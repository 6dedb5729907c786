// Movement scripts: the start record and the runner's commands.
#include "tests/recompiled/saturn/mnk/enemies_b2/motion_fixture.h"

namespace {
using namespace motion_test;

constexpr u32 kSlot = 0x06087AF8;
constexpr u32 kStart = 0x06040000;
constexpr u32 kScript = 0x06040100;

// The runner's handler places; the test table gives each kind its own.
enum Kind : u32 {
    kTurnAndWait,
    kTurn3dAndWait,
    kJump,
    kTrackPlayer,
    kTrackPlayer3d,
    kFlyToward,
    kSetSpeed,
    kSetFlagBits,
    kClearFlagBits,
    kJumpIfBitsClear,
    kJumpIfBitsSet,
    kSetVelocity,
    kJumpIfFlagsEqual,
    kJumpIfFlagsDiffer,
    kSetFlags,
    kAddFlags,
    kSubtractFlags,
    kRampSpeed,
    kFacePlayer,
    kTrackPlayerAtRate,
    kSetPhase,
    kPlace,
};
// Listed in the order of Kind, and SetUp pairs the two by index, so an entry added to one needs
// its partner at the same position in the other.
constexpr u16 kPlaces[22] = {62,   116,  204,  224,  364,  550,  1180, 1194, 1216, 1240, 1276,
                             1330, 1468, 1504, 1544, 1560, 1582, 1604, 1654, 1692, 1820, 1832};
// Numbered in reverse, so that nothing depends on the order of the table.
u16 kind(Kind k) {
    // kTurnAndWait becomes 21 and kPlace 0. Scripts must write their commands through this
    // function, since it also decides where SetUp puts each handler place in the table.
    return u16(21 - k);
}

// Answers handed to the runner by the functions below, plus a count of how often a player was
// chosen. They are static and outlive a test, so SetUp clears them.
struct Players {
    static u32& index() {
        static u32 v;
        return v;
    }
    static u32& direction() {
        static u32 v;
        return v;
    }
    static u32& pitch() {
        static u32 v;
        return v;
    }
    static int& choices() {
        static int v;
        return v;
    }
};
void choose(SH2Context& c) {
    Players::choices()++;
    c.r[0] = Players::index();
    rts(c);
}
void player_direction(SH2Context& c) {
    c.r[0] = Players::direction();
    rts(c);
}
void player_pitch(SH2Context& c) {
    c.r[0] = Players::pitch();
    rts(c);
}
// Moves r4 toward r5 by at most r6, taking the shorter way round because the difference is read as
// a signed 16-bit number. From 0 to 0xFF00 it is -0x100, so a step of 0x100 lands on the goal by
// turning down.
void approach(SH2Context& c) {
    const i32 d = i16(u16(c.r[5] - c.r[4]));
    // Holds the whole difference when the goal is within reach, and 0 when already on it; the two
    // clipped branches below replace it with plus or minus the step.
    put16(kApproachStep, u32(d));
    const i32 limit = i16(u16(c.r[6]));
    u32 out = c.r[5];
    if (d > 0 && d > limit) {
        put16(kApproachStep, c.r[6]);
        out = c.r[4] + c.r[6];
    } else if (d < 0 && -d > limit) {
        put16(kApproachStep, 0 - c.r[6]);
        out = c.r[4] - c.r[6];
    } else if (d == 0) {
        out = c.r[4];
    }
    c.r[0] = out;
    rts(c);
}
void int_to_fixed(SH2Context& c) {
    c.r[0] = c.r[4] << 16;
    rts(c);
}

// Gives the runner tables with easily computed values. x factor i is simply i, so an expected
// velocity is the heading index times the speed, and the 65 arctangent entries rise from 0 to 32,
// an eighth of a 256-step turn.
class MovementScript : public MotionTest {
  protected:
    void SetUp() override {
        MotionTest::SetUp();
        for (u32 i = 0; i < 22; ++i)
            put16(kMoveHandlerTable + 2 * kind(Kind(i)), kPlaces[i]);
        for (u32 i = 0; i <= 64; ++i)
            put16(kArctangentTable + 2 * i, i / 2);
        // One run of 320 words: y factor i is x factor i + 64.
        for (u32 w = 0; w < 320; ++w)
            put16(kDirectionXTable + 2 * w, w);
        stand_in(motion_callee::kChoosePlayer, choose);
        stand_in(motion_callee::kPlayerDirection, player_direction);
        stand_in(motion_callee::kPlayerPitch, player_pitch);
        stand_in(motion_callee::kApproach, approach);
        stand_in(motion_callee::kIntToFixed, int_to_fixed);
        Players::index() = 0;
        Players::direction() = 0;
        Players::pitch() = 0;
        Players::choices() = 0;
    }
    u32 at(u32 offset) { return get32(kSlot + offset); }
    u32 half(u32 offset) { return get16(kSlot + offset); }
    // A script at kScript, started with its first command due.
    void script(std::initializer_list<u16> words) {
        put_words(kScript, words);
        put32(kSlot + move_slot::kScript, kScript);
        put16(kSlot + move_slot::kWait, 1);
    }
    void run() { call(f_060344D4, kSlot); }
    // Byte offset of the current command from the script's start; each script word takes two
    // bytes.
    u32 script_at() { return at(move_slot::kScript) - kScript; }
};

// The high half of each axis long is a signed whole number and its two lowest bits pick the mode.
// Mode 2 adds it to the low bound and keeps the bound's fraction: 0x00200400 with -1 gives
// 0x001F0400. Mode 3 adds it to the high bound for x and y, but on z it sets the position as mode
// 0 does.
TEST_F(MovementScript, start_places_the_object_by_each_axis_mode) {
    put32(kPlayBounds, 0x00100800);
    put32(kPlayYMin, 0x00200400);
    put32(kPlayXMax, 0x01000200);
    put32(kPlayYMax, 0x02000100);
    put32(kCameraZWhole, 0x00300080);
    struct Case {
        const char* name;
        u32 word, axis, before, after;
    } const cases[] = {
        {"x set, fraction and mode bits dropped", 0x0005FFFC, 0, 0x12345678, 0x00050000},
        {"y added, position's fraction kept", 0x00050001, 1, 0x00011234, 0x00061234},
        {"x from the play area's low end", 0x00050002, 0, 0, 0x00150800},
        {"y from the play area's low end", 0xFFFF0002, 1, 0, 0x001F0400},
        {"z from the camera", 0x00050002, 2, 0, 0x00350080},
        {"x from the play area's high end", 0x00050003, 0, 0, 0x01050200},
        {"y from the play area's high end", 0x00050003, 1, 0, 0x02050100},
        {"z mode 3 as mode 0", 0x0005FFFF, 2, 0x1234, 0x00050000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After the three axis longs come speed, heading, pitch and the script's byte offset from
        // the record; 20 points just behind the record itself.
        put_words(kStart, {0, 0, 0, 0, 0, 0, 0x0100, 0, 0, 20});
        put32(kStart + 4 * c.axis, c.word);
        put32(kSlot + move_slot::kPosX + 4 * c.axis, c.before);
        call(f_06034380, kSlot, kStart);
        EXPECT_EQ(at(move_slot::kPosX + 4 * c.axis), c.after);
    }
}

// Bit 8 makes an angle word relative, and the low byte is the angle in 256ths of a turn. A
// relative pitch that passes a quarter turn is folded back: 0x3000 + 0x2000 = 0x5000 becomes
// 0x8000 - 0x5000 = 0x3000, and the heading gains the half turn 0x8000. An absolute pitch is
// stored as given.
TEST_F(MovementScript, start_sets_or_turns_the_angles_and_rebuilds_the_velocity) {
    struct Case {
        const char* name;
        u32 heading_word, pitch_word, heading_before, pitch_before;
        u32 heading, pitch;
    } const cases[] = {
        {"set", 0x0040, 0x0010, 0x1200, 0x3000, 0x4000, 0x1000},
        {"turned", 0x0140, 0x0110, 0x1200, 0x2000, 0x5200, 0x3000},
        {"bits 9-15 change nothing", 0xFE40, 0xFE10, 0x1200, 0x3000, 0x4000, 0x1000},
        {"absolute pitch past a quarter stays", 0x0000, 0x0060, 0, 0, 0x0000, 0x6000},
        {"relative pitch folds over the top", 0x0000, 0x0120, 0x1000, 0x3000, 0x8000, 0x3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kSlot + move_slot::kHeading, c.heading_before);
        put16(kSlot + move_slot::kPitch, c.pitch_before);
        // The start must keep the flags but clear the state and repeat words, so all three begin
        // non-zero.
        put16(kSlot + move_slot::kFlags, 0x55);
        put16(kSlot + move_slot::kState, 0xC0FF);
        put16(kSlot + move_slot::kRepeat, 7);
        put_words(kStart, {0, 0, 0, 0, 0, 0, 0x0180, u16(c.heading_word), u16(c.pitch_word), 0xFFF0});
        ctx.r[13] = 0x13131313;
        ctx.r[14] = 0x14141414;
        call(f_06034380, kSlot, kStart);
        EXPECT_EQ(half(move_slot::kHeading), c.heading);
        EXPECT_EQ(half(move_slot::kPitch), c.pitch);
        EXPECT_EQ(half(move_slot::kSpeed), 0x0180u);
        // The script offset 0xFFF0 is signed, so a script may lie before its start record.
        EXPECT_EQ(at(move_slot::kScript), kStart - 16);
        EXPECT_EQ(half(move_slot::kWait), 1u);
        EXPECT_EQ(half(move_slot::kState), 0u);
        EXPECT_EQ(half(move_slot::kRepeat), 0u);
        EXPECT_EQ(half(move_slot::kFlags), 0x55u);
        EXPECT_EQ(ctx.r[13], 0x13131313u);
        EXPECT_EQ(ctx.r[14], 0x14141414u);
        // The velocity already matches the new words.
        const u32 expected_z = at(move_slot::kVelX + 8);
        // The motion record that the velocity routines take begins 16 bytes into the slot. Running
        // the rounded spatial form again must not change z, which it would if the start had left
        // an old velocity behind.
        call(f_06034EBC, kSlot + 16);
        EXPECT_EQ(at(move_slot::kVelX + 8), expected_z);
    }
}

TEST_F(MovementScript, continuing_commands_run_in_one_call_until_a_frame_ending_one) {
    put16(kSlot + move_slot::kFlags, 0x00F0);
    // Jump distances are in bytes from the start of the jump command: 16 at +16 leads to +32, and
    // 12 at +68 to +80. Each skipped kTurnAndWait has a wait of 0 and would halt the script, so a
    // jump that goes wrong shows up as missing speed, phase and heading changes.
    script({
        kind(kSetFlagBits),
        0x0003, // +0: 0xF3
        kind(kClearFlagBits),
        0x0030, // +4: 0xC3
        kind(kAddFlags),
        0x0010, // +8: 0xD3
        kind(kSubtractFlags),
        0x0003, // +12: 0xD0
        kind(kJumpIfBitsClear),
        0x0001,
        16,
        0, // +16: taken to +32
        kind(kTurnAndWait),
        0x0000,
        0,
        0, // +24: skipped
        kind(kJumpIfBitsSet),
        0x0010,
        16,
        0, // +32: taken to +48
        kind(kTurnAndWait),
        0x0000,
        0,
        0, // +40: skipped
        kind(kJumpIfFlagsEqual),
        0x00D1,
        100,
        0, // +48: not taken
        kind(kJumpIfFlagsDiffer),
        0x00D0,
        100,
        0, // +56: not taken
        kind(kSetSpeed),
        0x0200, // +64
        kind(kJump),
        12, // +68: to +80
        kind(kTurnAndWait),
        0x0000,
        0,
        0, // +72: skipped
        kind(kSetPhase),
        0x0007, // +80
        kind(kTurnAndWait),
        0x0140,
        3,
        0, // +84: turn a quarter, wait 3
        kind(kSetFlags),
        0x1234,     // +92
        kMoveKinds, // +96: halts
    });
    // The relative turn word 0x0140 adds 0x4000 to this, giving 0x4100.
    put16(kSlot + move_slot::kHeading, 0x0100);
    run();
    EXPECT_EQ(half(move_slot::kFlags), 0xD0u);
    EXPECT_EQ(half(move_slot::kSpeed), 0x200u);
    EXPECT_EQ(get8(kSlot + move_slot::kPhase), 7u);
    EXPECT_EQ(half(move_slot::kHeading), 0x4100u);
    EXPECT_EQ(half(move_slot::kWait), 3u);
    EXPECT_EQ(script_at(), 92u);
    // The velocity of the new speed and heading (index 0x41).
    EXPECT_EQ(at(move_slot::kVelX), 0x41u * 0x200);
    // The next command runs on the third call.
    run();
    run();
    EXPECT_EQ(half(move_slot::kFlags), 0xD0u);
    run();
    EXPECT_EQ(half(move_slot::kFlags), 0x1234u);
}

// The wait is counted down only while it is non-zero, so a stored 0 stops the runner until someone
// sets it again. After a zero wait the script pointer is already past the command, at 8; at an
// unknown kind it stays on that command, at 4.
TEST_F(MovementScript, a_wait_of_zero_or_an_unknown_kind_halts_the_script) {
    script({kind(kTurnAndWait), 0x0010, 0, 0, kind(kSetFlags), 1});
    run();
    EXPECT_EQ(half(move_slot::kWait), 0u);
    for (int i = 0; i < 3; ++i)
        run();
    EXPECT_EQ(half(move_slot::kFlags), 0u);
    EXPECT_EQ(script_at(), 8u);

    // 22 is the first number beyond the kinds in the table, which run from 0 to 21.
    script({kind(kSetFlags), 2, 22, 0});
    run();
    EXPECT_EQ(half(move_slot::kFlags), 2u);
    EXPECT_EQ(script_at(), 4u);
    EXPECT_EQ(half(move_slot::kWait), 0u);
}

// The words after the kind are the turn, the count and the wait. A turn word of 0 stands for a
// step of 0x0100 here. While executions remain, the pointer stays on the command and the state
// carries kRepeating; the last one clears that and moves on by 8 bytes.
TEST_F(MovementScript, track_player_repeats_its_count_then_moves_on) {
    Players::direction() = 0x4000;
    script({kind(kTrackPlayer), 0, 2, 1, kind(kSetFlags), 9, kMoveKinds});
    put16(kSlot + move_slot::kSpeed, 0x100);
    run();
    EXPECT_EQ(half(move_slot::kHeading), 0x0100u);
    EXPECT_EQ(half(move_slot::kState), move_slot::kRepeating);
    EXPECT_EQ(half(move_slot::kRepeat), 1u);
    EXPECT_EQ(script_at(), 0u);
    run();
    EXPECT_EQ(half(move_slot::kHeading), 0x0200u);
    EXPECT_EQ(half(move_slot::kState), 0u);
    EXPECT_EQ(script_at(), 8u);
    // The wait word of 1 delays the next command to the following call, even after the last
    // repetition.
    EXPECT_EQ(half(move_slot::kFlags), 0u);
    run();
    EXPECT_EQ(half(move_slot::kFlags), 9u);
}

TEST_F(MovementScript, track_player_without_a_count_or_with_a_fixed_turn) {
    // A fixed turn word of 0x0100 is non-zero and turns by 0; count 0 never ends.
    script({kind(kTrackPlayer), 0x0100, 0, 1});
    // The player's direction is 0 here, so a turn toward it would move the heading away from
    // 0x3000.
    put16(kSlot + move_slot::kHeading, 0x3000);
    for (int i = 0; i < 5; ++i)
        run();
    EXPECT_EQ(half(move_slot::kHeading), 0x3000u);
    EXPECT_EQ(script_at(), 0u);
    EXPECT_EQ(half(move_slot::kState), move_slot::kRepeating);
}

// The low byte of the rate is a signed turn in 256ths: 0x10 turns up by 0x1000 and 0xF0 down by
// 0x1000. With count 0, the command ends in the execution that finds no turn left to make. From
// 0x3000 that is the third one, after 0x4000 and 0x5000; with a low byte of 0 it is the first.
TEST_F(MovementScript, track_player_at_rate_ends_by_alignment_or_count) {
    struct Case {
        const char* name;
        u16 rate, count;
        u32 heading_before;
        std::vector<u32> headings; // after each call while the command runs
        int calls_to_end;
    } const cases[] = {
        {"toward, ends once aligned", 0x8010, 0, 0x3000, {0x3000 + 0x1000, 0x4000 + 0x1000}, 0},
        {"rate 0xFF00 does not turn, ends at once", 0xFF00, 0, 0x1000, {0x1000}, 1},
        {"away, ends by count", 0x00F0, 3, 0x4000, {0x3000, 0x2000, 0x1000}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Players::direction() = 0x5000;
        // Cleared so that a repetition begun in one case cannot carry over into the next.
        put16(kSlot + move_slot::kState, 0);
        put16(kSlot + move_slot::kHeading, c.heading_before);
        script({kind(kTrackPlayerAtRate), c.rate, c.count, 1, kind(kTurnAndWait), 0, 0, 0});
        int calls = 0;
        for (u32 h : c.headings) {
            run();
            ++calls;
            EXPECT_EQ(half(move_slot::kHeading), h) << calls;
        }
        if (c.calls_to_end == 0) {
            // Aligned at the last call: one more execution ends it.
            EXPECT_EQ(script_at(), 0u);
            run();
            EXPECT_EQ(half(move_slot::kHeading), 0x5000u);
        }
        EXPECT_EQ(script_at(), 8u);
        EXPECT_EQ(half(move_slot::kState) & move_slot::kRepeating, 0u);
    }
}

// Each axis gets a goal and an acceleration. An axis below its goal gains the acceleration word
// times 256, one above it loses that much, and one on its goal keeps its velocity. With a count of
// 2 the command runs in two successive calls and chooses a player in each.
TEST_F(MovementScript, fly_toward_sets_goals_by_mode_and_accelerates_toward_them) {
    put32(kPlayerPositions + 12, 0x00400000);
    put32(kPlayerPositions + 16, 0x00500000);
    put32(kPlayerPositions + 20, 0x00600000);
    // Positions take 12 bytes per player, so index 1 selects the three longs stored at +12.
    Players::index() = 1;
    put32(kSlot + move_slot::kPosX, 0x00100000);
    put32(kSlot + move_slot::kPosX + 4, 0);
    put32(kSlot + move_slot::kPosX + 8, 0x00600000);
    put32(kSlot + move_slot::kGoalX + 8, 0x00700000);
    put32(kSlot + move_slot::kVelX, 0);
    put32(kSlot + move_slot::kVelX + 4, 0x10000);
    put32(kSlot + move_slot::kVelX + 8, 0);
    // Goal x: its word (-16); y: the player's; z: mode 3.
    script({kind(kFlyToward), 0xFFF0, 7, 9, 0x0010, 0x0020, 0x0030, 2, 0x0002, 0x0300, kind(kSetFlags), 5,
            kMoveKinds});
    run();
    EXPECT_EQ(at(move_slot::kGoalX), 0xFFF00000u);
    EXPECT_EQ(at(move_slot::kGoalX + 4), 0x00500000u);
    EXPECT_EQ(at(move_slot::kGoalX + 8), 0x00700000u); // mode 3 keeps it at first
    EXPECT_EQ(at(move_slot::kVelX), 0xFFFFF000u);      // above the goal: minus 0x10 << 8
    EXPECT_EQ(at(move_slot::kVelX + 4), 0x12000u);     // below: plus 0x20 << 8
    EXPECT_EQ(at(move_slot::kVelX + 8), 0x3000u);      // below the kept goal
    EXPECT_EQ(half(move_slot::kWait), 1u);
    EXPECT_EQ(half(move_slot::kRepeat), 1u);
    // Heading from the velocity: mostly +y, a little -x.
    EXPECT_EQ(half(move_slot::kHeading), 0x8100u);
    // Second execution: z follows the player (now on it), and the count ends it.
    run();
    EXPECT_EQ(at(move_slot::kGoalX + 8), 0x00600000u);
    EXPECT_EQ(at(move_slot::kVelX + 8), 0x3000u); // position on the goal: unchanged
    EXPECT_EQ(script_at(), 20u);
    EXPECT_EQ(Players::choices(), 2);
    EXPECT_EQ(half(move_slot::kWait), 1u);
    EXPECT_EQ(get16(kScript + 20), u32(kind(kSetFlags)));
    run();
    EXPECT_EQ(half(move_slot::kFlags), 5u);
}

// The wait word is followed by three longs with the velocity. A y of -0x10000 points along heading
// 0, and its length divided by 256 gives speed 256. Angles and speed have to follow the velocity,
// because later commands rebuild the velocity from them.
TEST_F(MovementScript, set_velocity_works_the_words_back_out) {
    script({kind(kSetVelocity), 2, 0, 0, 0xFFFF, 0, 0, 0});
    run();
    EXPECT_EQ(at(move_slot::kVelX + 4), 0xFFFF0000u);
    EXPECT_EQ(half(move_slot::kHeading), 0u);
    EXPECT_EQ(half(move_slot::kPitch), 0u);
    EXPECT_EQ(half(move_slot::kSpeed), 256u);
    EXPECT_EQ(half(move_slot::kWait), 2u);
    EXPECT_EQ(script_at(), 16u);
}

// The ramp does not hold up the script: the turn behind it runs in the same call, and the speed
// goes on rising during the wait of 10. The velocity is rebuilt from the new heading 0x8000, so
// the first call leaves x = 128 * 16 = 2048.
TEST_F(MovementScript, speed_ramp_steps_by_16_and_keeps_rebuilding_the_planar_velocity) {
    put16(kSlot + move_slot::kHeading, 0x4000);
    put32(kSlot + move_slot::kVelX + 8, 0x777);
    script({kind(kRampSpeed), 0x0300, kind(kTurnAndWait), 0x0140, 10, 0});
    for (u32 expected : {16u, 32u, 48u, 48u}) {
        run();
        EXPECT_EQ(half(move_slot::kSpeed), expected);
        EXPECT_EQ(at(move_slot::kVelX),
                  get16(kDirectionXTable + 2 * (half(move_slot::kHeading) >> 8)) * expected);
    }
    EXPECT_EQ(half(move_slot::kState) & move_slot::kRamping, 0u);
    // The rebuild writes only x and y, so the z velocity survives the ramp.
    EXPECT_EQ(at(move_slot::kVelX + 8), 0x777u);
}

// Bit 0 of each axis long selects adding: 0x00100001 adds 0x10 whole units and keeps the fraction
// 0x1234. Where the bit is clear the position is replaced, and the low half of the long is
// dropped, as with 0x0020FFFE.
TEST_F(MovementScript, place_adds_or_sets_each_axis) {
    put32(kSlot + move_slot::kPosX, 0x00011234);
    put32(kSlot + move_slot::kPosX + 4, 0x00025678);
    put32(kSlot + move_slot::kPosX + 8, 0x00039ABC);
    // Position x must still end at exactly 0x00111234, which shows that the runner does not add
    // the velocity to the position.
    put32(kSlot + move_slot::kVelX, 0x4444);
    script({kind(kPlace), 0, 0x0010, 0x0001, 0x0020, 0xFFFE, 0x0030, 0x0000, kind(kTurnAndWait), 0, 0, 0});
    run();
    EXPECT_EQ(at(move_slot::kPosX), 0x00111234u);
    EXPECT_EQ(at(move_slot::kPosX + 4), 0x00200000u);
    EXPECT_EQ(at(move_slot::kPosX + 8), 0x00300000u);
    EXPECT_EQ(script_at(), 24u); // the turn after it halts
}

// The low byte 0xF0 is added as 0xF000 and wraps: 0x7000 + 0xF000 leaves 0x6000, an eighth... of a
// half turn short of the player's direction.
TEST_F(MovementScript, face_player_offsets_the_players_direction) {
    Players::direction() = 0x7000;
    script({kind(kFacePlayer), 0x00F0, 4, 0});
    run();
    EXPECT_EQ(half(move_slot::kHeading), 0x6000u);
    EXPECT_EQ(half(move_slot::kWait), 4u);
    EXPECT_EQ(script_at(), 8u);
}

// The two turn words are 0, so each angle may move 0x0100 per execution. The heading reaches
// 0xFF00 by turning down through 0, while the pitch gets only from 0x1000 to 0x1100. The count of
// 1 ends the command at once, and the wait of 5 follows.
TEST_F(MovementScript, track_player_3d_approaches_heading_and_pitch) {
    Players::direction() = 0xFF00;
    Players::pitch() = 0x2000;
    script({kind(kTrackPlayer3d), 0, 0, 1, 5, 0});
    put16(kSlot + move_slot::kHeading, 0x0000);
    put16(kSlot + move_slot::kPitch, 0x1000);
    run();
    EXPECT_EQ(half(move_slot::kHeading), 0xFF00u);
    EXPECT_EQ(half(move_slot::kPitch), 0x1100u);
    EXPECT_EQ(half(move_slot::kWait), 5u);
    EXPECT_EQ(script_at(), 12u);
}

} // namespace
