// The homing missile: its spawn frame on the parent, the release along its
// heading, the straight, braking and cruising phases with their turn
// windows, and its removal by a lost parent, the screen edge or a hit.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kStart = 0x0601617C;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kPlace = 0x06032912;
constexpr u32 kStep = 0x0601612A;
constexpr u32 kVelocity = 0x06045F14;
constexpr u32 kDraw = 0x0600F03E;
constexpr u32 kAim = 0x0604751E;
constexpr u32 kTurn = 0x06031D96;
constexpr u32 kLimit = 0x0602AE22;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kSink = 0x06045120;
constexpr u32 kScreen = 0x0604ED9E;
constexpr u32 kHit = 0x06027F00;
constexpr u32 kProgress = 0x06090120;
// Eight words indexed by the progress value divided by 32. With the test's contents 10 to 17,
// progress 0x40 picks entry 2, a slowdown of 12, and both 0xE0 and 0xFF pick entry 7, a slowdown
// of 17.
constexpr u32 kSlowdown = 0x060EE490;

class MissileTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kProject>();
        record<kStart>();
        record<kSound>();
        // Nonzero means the parent is still there. The lost-parent test returns 0 instead, and the
        // missile then frees its slot.
        record<kPlace>(1);
        record<kStep>();
        record<kVelocity>();
        record<kDraw>();
        record<kAim>();
        record<kTurn>();
        record<kLimit>();
        record<kMove>();
        record<kSink>();
        record<kScreen>();
        // Nonzero lets the missile fly on, while 0 counts as a hit and removes it, so the default
        // result keeps it alive in tests that don't care about collisions.
        record<kHit>(1);
        put32(kSlot + 8, kParentSlot);
        put_bytes(kSlot, {1});
    }
    void frame(u8 state) {
        // The log is emptied first, so addresses() and calls_to() describe just this one frame.
        // The state byte is rewritten as well, so a state left by the frame before doesn't carry
        // over.
        log().clear();
        put_bytes(kSlot + 2, {state});
        run(p_stg_s::f_060E8874);
    }
    // A flight frame in the given phase.
    void flight(u16 mode) {
        put16(kSlot + 0x74, mode);
        frame(2);
    }
};

// State 0 doesn't end the frame after its set-up. It goes on into the work of state 1, so placing
// on the parent, the script step and the draw are expected in the same call.
TEST_F(MissileTest, spawn_frame_sets_up_rides_on_the_parent_and_is_drawn) {
    put16(kParentSlot + 0x70, 0x0012);
    put16(kSlot + 0x5E, 0x9000);
    frame(0);
    EXPECT_EQ(addresses(), (std::vector<u32>{kProject, kStart, kSound, kPlace, kStep, kDraw}));
    EXPECT_EQ(calls_to(kStart)[0].r4, kSlot + 16);
    EXPECT_EQ(calls_to(kStart)[0].r5, 0x060EDDF0u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 46u);
    EXPECT_EQ(calls_to(kPlace)[0].r4, kSlot);
    EXPECT_EQ(get8(kSlot), 0x92u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    // The missile marks its hold on the parent by setting the top bit alone: 0x0012 becomes
    // 0x8012, and the low bits must survive.
    EXPECT_EQ(get16(kParentSlot + 0x70), 0x8012u);
    // Width is in bytes and picks the reader below, so a wrong width would compare neighbouring
    // fields too.
    struct Field {
        u32 offset, width, value;
    } const fields[] = {{0x16, 2, 0x0080}, {0x6C, 4, 0x060F1304}, {0x66, 2, 0x03A0}, {0x18, 2, 0x03A0},
                        {0x90, 1, 0},      {0x91, 1, 0},          {0x14, 2, 1},      {0x8E, 2, 1},
                        {0x10, 1, 8},      {0x58, 2, 0x0400},     {0x62, 2, 0x0180}, {0x7A, 2, 5},
                        {0x74, 2, 0}};
    for (const Field& f : fields) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(f.width == 1   ? get8(kSlot + f.offset)
                  : f.width == 2 ? get16(kSlot + f.offset)
                                 : get32(kSlot + f.offset),
                  f.value);
    }
}

TEST_F(MissileTest, negative_launch_step_releases_along_the_heading) {
    // A result of -1 from the script step ends the ride and triggers the release within the same
    // frame.
    returns(kStep, u32(-1));
    for (u8 state : {0, 1}) {
        SCOPED_TRACE(int(state));
        // The hold bit is set beforehand because state 1 skips the set-up that would set it. The
        // release must clear it and leave 0x0034.
        put16(kParentSlot + 0x70, 0x8034);
        put16(kSlot + 0x5E, 0x9000);
        frame(state);
        const std::vector<u32> launch{kPlace, kStep, kVelocity, kStart, kDraw};
        // From state 0 the three set-up calls come before the release calls. From state 1 the
        // release calls stand alone.
        std::vector<u32> expected =
            state == 0 ? std::vector<u32>{kProject, kStart, kSound} : std::vector<u32>{};
        expected.insert(expected.end(), launch.begin(), launch.end());
        EXPECT_EQ(addresses(), expected);
        const Call v = calls_to(kVelocity)[0];
        EXPECT_EQ(v.r4, kSlot + 0x40);
        // The heading is a signed 16-bit angle, so 0x9000 reaches the velocity routine
        // sign-extended as 0xFFFF9000.
        EXPECT_EQ(v.r5, 0xFFFF9000u);
        EXPECT_EQ(v.r6, 0x0400u);
        // The last start call is the one to check, because from state 0 the set-up has already
        // started another script.
        EXPECT_EQ(calls_to(kStart).back().r5, 0x060EDE0Cu);
        EXPECT_EQ(get16(kParentSlot + 0x70), 0x0034u);
        EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
        EXPECT_EQ(get8(kSlot + 2), 2u);
        // The speed is put back for the next round, since state 1 has no set-up to write it.
        put16(kSlot + 0x58, 0x0400);
    }
}

// Placement fails before anything else happens: no step, no draw, and the slot is freed. The
// parent's top bit stays set, because clearing it belongs to the release path.
TEST_F(MissileTest, lost_parent_removes_the_missile_and_keeps_its_hold) {
    returns(kPlace, 0);
    put16(kParentSlot + 0x70, 0x8000);
    frame(1);
    EXPECT_EQ(addresses(), (std::vector<u32>{kPlace}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kParentSlot + 0x70), 0x8000u);
}

// The counter drops before it is tested, so the fifth frame brings it to 0 and moves the mode to
// 1. Neither aim nor velocity is called, which leaves the missile on its release course.
TEST_F(MissileTest, straight_phase_counts_five_frames_without_steering) {
    put16(kSlot + 0x7A, 5);
    put16(kSlot + 0x74, 0);
    for (int n = 1; n <= 5; n++) {
        SCOPED_TRACE(n);
        // Uses frame() and not flight(), which would overwrite the mode that this test expects to
        // change by itself.
        frame(2);
        EXPECT_EQ(addresses(), (std::vector<u32>{kStep, kMove, kScreen, kHit, kDraw}));
        EXPECT_EQ(get16(kSlot + 0x7A), u32(5 - n));
        EXPECT_EQ(get16(kSlot + 0x74), n == 5 ? 1u : 0u);
    }
}

// Turning needs a distance between aim and heading strictly below the window, 0x2800 when braking
// and 0x1000 when cruising. For example, 0x3000 - 0x0801 = 0x27FF turns, while a distance of
// exactly 0x2800 doesn't. Braking subtracts the slowdown and stops at 256: 273 - 17 = 256 and 260
// - 17 = 243, raised to 256, both move on to mode 2.
TEST_F(MissileTest, braking_and_cruising_turn_only_inside_their_windows) {
    for (u32 k = 0; k < 8; k++)
        put16(kSlowdown + 2 * k, 10 + k);
    struct Case {
        const char* name;
        u16 mode;
        u32 progress;
        i16 speed;
        u16 heading;
        u32 aim;
        bool turns;
        u32 limit;
        i16 speed_after;
        u16 mode_after;
    } const cases[] = {
        {"braking, aim close", 1, 0x40, 600, 0x1000, 0x2000, true, 0x0300, 588, 1},
        {"braking, just inside", 1, 0, 600, 0x1000, 0x1000 + 0x27FF, true, 0x0300, 590, 1},
        {"braking, exactly the window", 1, 0, 600, 0x1000, 0x1000 + 0x2800, false, 0, 590, 1},
        {"braking, below the heading", 1, 0, 600, 0x3000, 0x0801, true, 0x0300, 590, 1},
        {"braking across the half turn", 1, 0, 600, 0x7F00, 0xFFFF8100, false, 0, 590, 1},
        {"braking to exactly 256", 1, 0xE0, 273, 0x1000, 0x1000, true, 0x0300, 256, 2},
        {"braking past 256", 1, 0xFF, 260, 0x1000, 0x1000, true, 0x0300, 256, 2},
        {"cruising, aim close", 2, 0, 256, 0x1000, 0x1FFF, true, 256, 0x0555, 2},
        {"cruising, exactly the window", 2, 0, 256, 0x1000, 0x2000, false, 0, 0x0555, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kProgress, c.progress);
        put16(kSlot + 0x58, u16(c.speed));
        put16(kSlot + 0x5E, c.heading);
        returns(kAim, c.aim);
        // The upper half is junk on purpose: just the low word, 0x1234, may be stored as the new
        // heading.
        returns(kTurn, 0xABCD1234);
        returns(kLimit, 0x0555);
        flight(c.mode);
        std::vector<u32> expected{kAim};
        if (c.mode == 2) expected.push_back(kLimit);
        if (c.turns) expected.push_back(kTurn);
        for (u32 a : {kVelocity, kStep, kMove, kScreen, kHit, kDraw})
            expected.push_back(a);
        EXPECT_EQ(addresses(), expected);
        const u16 heading = c.turns ? 0x1234 : c.heading;
        EXPECT_EQ(get16(kSlot + 0x5E), heading);
        if (c.turns) {
            const Call t = calls_to(kTurn)[0];
            EXPECT_EQ(t.r4, u32(i32(i16(c.heading))));
            EXPECT_EQ(t.r5, c.aim);
            EXPECT_EQ(t.r6, c.limit);
        }
        if (c.mode == 2) {
            // Cruising asks for 16 more than the current speed with 0x0600 as the second argument,
            // and stores whatever comes back, here 0x0555.
            EXPECT_EQ(calls_to(kLimit)[0].r4, u32(c.speed + 16));
            EXPECT_EQ(calls_to(kLimit)[0].r5, 0x0600u);
        }
        EXPECT_EQ(i16(get16(kSlot + 0x58)), c.speed_after);
        EXPECT_EQ(get16(kSlot + 0x74), c.mode_after);
        const Call v = calls_to(kVelocity)[0];
        EXPECT_EQ(v.r4, kSlot + 0x40);
        // Velocity is computed from the heading after the turn and the speed after the change, so
        // both updates have to come before this call.
        EXPECT_EQ(v.r5, u32(i32(i16(heading))));
        EXPECT_EQ(v.r6, u32(i32(c.speed_after)));
        EXPECT_EQ(calls_to(kAim)[0].r4, kSlot + 16);
    }
}

// Mode 7 is none of the three flight phases, so neither aim nor velocity runs and the common tail
// is seen alone. Sinking depends on bit 0x80 of the word at 0x70: 0xFF7F has every other bit set
// and still doesn't sink. Leaving the screen ends the frame before the hit test, and a hit ends it
// before the draw.
TEST_F(MissileTest, flight_tail_sinks_and_removes_off_screen_or_hit) {
    struct Case {
        const char* name;
        u16 spawn_word;
        u32 screen, hit;
        std::vector<u32> calls;
        u8 kind_after;
    } const cases[] = {
        {"in view", 0x0000, 0, 1, {kStep, kMove, kScreen, kHit, kDraw}, 0x92},
        {"sinking", 0x0080, 0, 1, {kStep, kMove, kSink, kScreen, kHit, kDraw}, 0x92},
        {"off screen", 0xFF7F, u32(-1), 1, {kStep, kMove, kScreen}, 0},
        {"edge value 1 is still on screen", 0, 1, 1, {kStep, kMove, kScreen, kHit, kDraw}, 0x92},
        {"hit", 0x0080, 0, 0, {kStep, kMove, kSink, kScreen, kHit}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that remove the missile clear this byte, so it is set again for each row.
        put_bytes(kSlot, {0x92});
        put16(kSlot + 0x70, c.spawn_word);
        returns(kScreen, c.screen);
        returns(kHit, c.hit);
        flight(7);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(get8(kSlot), c.kind_after);
        EXPECT_EQ(calls_to(kScreen)[0].r4, kSlot + 16);
        EXPECT_EQ(calls_to(kScreen)[0].r5, 0u);
        if (c.spawn_word & 0x80) {
            const Call z = calls_to(kSink)[0];
            EXPECT_EQ(z.r4, kSlot + 0x3C);
            EXPECT_EQ(z.r5, 0u);
            EXPECT_EQ(z.r6, 0x00010000u);
        }
    }
}

TEST_F(MissileTest, other_states_only_copy_the_frame_table) {
    for (u8 state : {3, 0x80, 0xFF}) {
        SCOPED_TRACE(int(state));
        put32(kSlowdown, 0x11223344);
        frame(state);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kSlot), 1u);
        // The table is copied to the stack even when the state does nothing with it. Its first
        // four bytes are looked for 40 bytes below the starting stack pointer.
        EXPECT_EQ(get32(kStack - 24 - 16), 0x11223344u);
    }
}

} // namespace
} // namespace stg_s_test
