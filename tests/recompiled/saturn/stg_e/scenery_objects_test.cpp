// The large screen's scenery objects: the set-up that falls into the first
// move and draw, the per-frame motion of each kind, the pattern stepper's
// delay and climb, the wave, the removal at the bottom and the idle phases.
#include "recompiled/saturn/stg_e/scene_objects.h"
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kSlot = 0x0607DEF8 + 210 * 192;
constexpr u32 kTop = 0x0601075E;
constexpr u32 kPerspective = 0x0600DF42;
constexpr u32 kNearer = 0x0600E1D2;
constexpr u32 kFlat = 0x0600F03E;
constexpr u32 kDirectionX = 0x060509C8;
constexpr u32 kNbg0StepY = 0x060EFAFC;
constexpr u32 kNbg2X = 0x060EFB08;
constexpr u32 kNbg2Y = 0x060EFB0C;

// Positions are 16.16 fixed point: 16.0, 32.0 and 768.0.
constexpr u32 kX0 = 0x00100000, kY0 = 0x00200000, kZ0 = 0x03000000;

class SceneryTest : public StgETest {
  protected:
    // The steps and the table are chosen so that sign and scale show. Entry i of the table is
    // 0x0100 + 3i, which makes a wrong index visible, and entry 0 is then replaced by 0xFFF0
    // (-16), so a word read without sign extension gives a wrong height.
    void SetUp() override {
        StgETest::SetUp();
        record<kTop>();
        record<kPerspective>();
        record<kNearer>();
        record<kFlat>();
        put32(kNbg0StepY, 0x00012345);
        put32(kNbg2X, 3);
        put32(kNbg2Y, 0xFFFFFFFE);
        for (u32 i = 0; i < 256; i++)
            put16(kDirectionX + 2 * i, 0x0100 + 3 * i);
        put16(kDirectionX, 0xFFF0);
    }
    // The 0x5A filling marks fields a handler leaves alone, which later tests rely on. The angle
    // 0x00FE goes to 0x0100 in one step of 2, so its low byte selects entry 0, the negative word.
    void spawn(u8 phase) {
        for (u32 i = 0; i < 192; i += 4)
            put32(kSlot + i, 0x5A5A5A5A);
        put_bytes(kSlot, {1, 0, phase, 0});
        put32(kSlot + 52, kX0);
        put32(kSlot + 56, kY0);
        put32(kSlot + 60, kZ0);
        put16(kSlot + 114, 0x00FE);
    }
    // The log is emptied first, so the calls seen afterwards belong to this one step.
    void step(SH2Fn fn) {
        log().clear();
        run(fn, kSlot);
    }
};

struct Kind {
    const char* name;
    SH2Fn fn;
    u16 draw_mode;
    u32 patterns;
    u16 pattern, colour, size;
    u32 draw;
    // Expected motion as unsigned longs that wrap, so 0xFFFFC000 is -0.25. For the falling kind, x
    // gains 3 << 16, and y gains 0x11000 and loses 2 << 16, which is -0xF000 in total.
    u32 dx, dy, dz; // one frame's motion from the test's steps
};
// With NBG2 steps (3, -2), NBG0's y step 0x12345 and the wave's word -16.
const Kind kKinds[] = {
    {"fixed on screen", p_stg_e::f_060E52F4, 0x00A0, 0x060EF8F8, 1, 0x2300, 0x0100, kTop, 0, 0, 0},
    {"pattern stepper", p_stg_e::f_060E5342, 0x00A0, 0x060EF91C, 1, 0x0200, 0x0100, kPerspective, 0, 0, 0},
    {"wave", p_stg_e::f_060E5400, 0x0090, 0x060EF8FC, 1, 0x0600, 0x0100, kPerspective, 0, 0x00012345u - 1024u,
     0},
    {"drift in x, y, z", p_stg_e::f_060E546C, 0x0080, 0x060EF8FC, 2, 0x2640, 0x0100, kNearer, 0x00038000,
     0xFFFFC000, 0xFFFD0000},
    {"still", p_stg_e::f_060E54C6, 0x00A0, 0x060EF8FC, 3, 0x2500, 0x0100, kPerspective, 0, 0, 0},
    {"drift in y", p_stg_e::f_060E5538, 0x00A0, 0x060EF918, 1, 0x0500, 0x0100, kPerspective, 0, 0x1000, 0},
    {"drift in z", p_stg_e::f_060E5580, 0x00A0, 0x060EF908, 1, 0x0200, 0x0100, kPerspective, 0, 0,
     0xFFFE0000},
    {"falling with NBG2", p_stg_e::f_060E55C8, 0x00A0, 0x060EF908, 2, 0x0300, 0x0100, kPerspective,
     0x00030000, 0x00011000u - 0x00020000u, 0},
    {"drifting with NBG2", p_stg_e::f_060E5B9C, 0x00A0, 0x060EF908, 3, 0x0400, 0x0040, kFlat,
     0x00030000u - 0x8000u, 0x0000C000u - 0x00020000u, 0},
};

// One call in phase 0 must do the set-up and a full running frame: the phase ends at 1, the
// position has already moved by one step, and one draw is queued. A set-up that returned early
// would fail on the position and the log.
TEST_F(SceneryTest, set_up_call_sets_the_look_moves_once_and_queues_the_record) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        spawn(0);
        step(k.fn);
        EXPECT_EQ(get8(kSlot), 1u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 22), k.draw_mode);
        EXPECT_EQ(get32(kSlot + 108), k.patterns);
        EXPECT_EQ(get16(kSlot + 20), k.pattern);
        EXPECT_EQ(get16(kSlot + 24), k.colour);
        EXPECT_EQ(get16(kSlot + 98), k.size);
        EXPECT_EQ(get32(kSlot + 52), kX0 + k.dx);
        EXPECT_EQ(get32(kSlot + 56), kY0 + k.dy);
        EXPECT_EQ(get32(kSlot + 60), kZ0 + k.dz);
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].address, k.draw);
        // The draw routine is given the record inside the slot, 16 bytes in, not the slot itself.
        EXPECT_EQ(log()[0].r4, kSlot + 16);
        // This routine takes a second argument, 2.0 in 16.16, so r5 is checked for it alone.
        if (k.draw == kNearer) {
            EXPECT_EQ(log()[0].r5, 0x00020000u);
        }
    }
}

// Starting in phase 1, the look fields must keep the 0x5A5A filling, which shows that the set-up
// isn't repeated, while motion and draw match those of the set-up call.
TEST_F(SceneryTest, running_call_moves_and_queues_without_touching_the_look) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        spawn(1);
        put16(kSlot + 114, 0xFFFE); // the wave's angle wraps to 0: the same word as 0x00FE
        put16(kSlot + 122, 5);      // the stepper still counting down
        step(k.fn);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 22), 0x5A5Au);
        EXPECT_EQ(get32(kSlot + 108), 0x5A5A5A5Au);
        EXPECT_EQ(get16(kSlot + 20), 0x5A5Au);
        EXPECT_EQ(get32(kSlot + 52), kX0 + k.dx);
        EXPECT_EQ(get32(kSlot + 56), kY0 + k.dy);
        EXPECT_EQ(get32(kSlot + 60), kZ0 + k.dz);
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].address, k.draw);
        // 0xFFFE + 2 wraps to 0 in the 16-bit field.
        if (k.fn == p_stg_e::f_060E5400) {
            EXPECT_EQ(get16(kSlot + 114), 0u);
        }
    }
}

// 0x80 and 0xFF are negative as signed bytes, so a handler that compared the phase as signed would
// take them for values below 2 and run. The whole slot is compared, so a stray write to any field
// is caught.
TEST_F(SceneryTest, phases_above_one_leave_the_slot_and_the_list_alone) {
    for (const Kind& k : kKinds)
        for (u8 phase : {u8(2), u8(0x80), u8(0xFF)}) {
            SCOPED_TRACE(k.name);
            spawn(phase);
            std::vector<u32> before;
            for (u32 i = 0; i < 192; i += 4)
                before.push_back(get32(kSlot + i));
            step(k.fn);
            for (u32 i = 0; i < 192; i += 4)
                ASSERT_EQ(get32(kSlot + i), before[i / 4]) << i;
            EXPECT_TRUE(log().empty());
        }
}

// The words start as 0x5A5A, so the zeros must be stored by the handler. 0xFFFC is -4 as a signed
// halfword.
TEST_F(SceneryTest, fixed_object_is_queued_at_minus_4_0_with_word_32_cleared) {
    spawn(0);
    step(p_stg_e::f_060E52F4);
    EXPECT_EQ(get16(kSlot + 28), 0xFFFCu);
    EXPECT_EQ(get16(kSlot + 30), 0u);
    EXPECT_EQ(get16(kSlot + 32), 0u);
}

// From the tenth call on, a value starting at 0x100 gains 64 per call, and its high byte is the
// pattern, so a pattern lasts four calls. Call 12 gives 0x1C0, pattern 1; call 13 gives 0x200,
// pattern 2; call 93 gives 0x1600, pattern 22, where it stays.
TEST_F(SceneryTest, pattern_stepper_waits_nine_calls_then_climbs_to_22_and_holds) {
    spawn(0);
    for (int call = 1; call <= 100; call++) {
        SCOPED_TRACE(call);
        step(p_stg_e::f_060E5342);
        const u32 expected = call <= 12 ? 1 : call >= 93 ? 22 : u32((0x100 + 64 * (call - 9)) >> 8);
        ASSERT_EQ(get16(kSlot + 20), expected);
        if (call >= 10) {
            ASSERT_EQ(get16(kSlot + 122), 0u);
        }
        // The limit is checked on each call, so overshooting and being pulled back later would
        // also fail.
        ASSERT_LE(get16(kSlot + 124), 0x1600u);
        ASSERT_EQ(calls_to(kPerspective).size(), 1u);
    }
    EXPECT_EQ(get16(kSlot + 124), 0x1600u);
}

// Rows sit on the first and last calls of patterns, where an error of one call in the delay shows.
// Call 92 gives 0x15C0, still 21.
TEST_F(SceneryTest, pattern_stepper_checkpoints) {
    struct Case {
        int call;
        u16 pattern;
    } const cases[] = {{1, 1}, {12, 1}, {13, 2}, {16, 2}, {17, 3}, {20, 3}, {89, 21}, {92, 21}, {93, 22}};
    spawn(0);
    int call = 0;
    for (const Case& c : cases) {
        // The slot is not spawned again between rows, so call numbers must rise down the table.
        while (call < c.call) {
            step(p_stg_e::f_060E5342);
            call++;
        }
        EXPECT_EQ(get16(kSlot + 20), c.pattern) << c.call;
    }
}

// The angle is advanced by 2 and stored before use, and its high byte does not affect the index.
// For 0x017F the stored angle is 0x0181 and the index 0x81, whose word is 0x0283; shifted left by
// 6 that adds 0xA0C0 to y, besides NBG0's step.
TEST_F(SceneryTest, wave_index_is_the_low_byte_of_the_stored_angle) {
    struct Case {
        u16 angle, stored;
        u32 index;
    } const cases[] = {{0x00FE, 0x0100, 0}, {0xFFFE, 0x0000, 0}, {0x017F, 0x0181, 0x81}, {0x7FFE, 0x8000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        spawn(1);
        put16(kSlot + 114, c.angle);
        step(p_stg_e::f_060E5400);
        EXPECT_EQ(get16(kSlot + 114), c.stored);
        // Sign extension must come before the shift: entry 0 is -16, which gives -1024, not a
        // large positive step.
        const u32 w = u32(i32(i16(get16(kDirectionX + 2 * c.index))));
        EXPECT_EQ(get32(kSlot + 56), kY0 + (w << 6) + 0x00012345);
    }
}

// The limit is tested on y after the motion, and as a signed value: 0x80000000 is far above the
// screen, not below it, so that object stays.
TEST_F(SceneryTest, falling_object_is_removed_once_y_reaches_192_signed) {
    struct Case {
        const char* name;
        u32 y_after; // y after the frame's three additions
        bool removed;
    } const cases[] = {
        {"exactly 192.0", 0x00C00000, true},
        {"just below", 0x00BFFFFF, false},
        {"far beyond", 0x7FF00000, true},
        {"wrapped negative", 0x80000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawn(1);
        // Takes the frame's motion off in advance. For 192.0 the slot starts at 0x00C0F000, and
        // adding 0x11000 and -0x20000 lands on 0x00C00000.
        put32(kSlot + 56, c.y_after - 0x00011000 + 0x00020000);
        step(p_stg_e::f_060E55C8);
        EXPECT_EQ(get32(kSlot + 56), c.y_after);
        // Removal clears the slot's first byte and skips the draw; the phase byte keeps its value.
        EXPECT_EQ(get8(kSlot), c.removed ? 0u : 1u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(log().size(), c.removed ? 0u : 1u);
    }
}

// The two step longs are whole units, shifted up by 16 before the object's own drift is added.
// With x step 1 that gives 0x10000 - 0x8000 = 0x8000 a frame. Two frames are run, so the motion
// must add up.
TEST_F(SceneryTest, nbg2_riders_follow_the_step_longs_read_each_frame) {
    struct Case {
        u32 step_x, step_y;
        u32 dx, dy;
    } const cases[] = {{0, 0, 0xFFFF8000, 0x0000C000},
                       {1, 0, 0x00008000, 0x0000C000},
                       {0xFFFFFFFF, 2, 0xFFFE8000, 0x0002C000}};
    for (const Case& c : cases) {
        spawn(1);
        put32(kNbg2X, c.step_x);
        put32(kNbg2Y, c.step_y);
        step(p_stg_e::f_060E5B9C);
        step(p_stg_e::f_060E5B9C);
        EXPECT_EQ(get32(kSlot + 52), kX0 + 2 * c.dx);
        EXPECT_EQ(get32(kSlot + 56), kY0 + 2 * c.dy);
        // The reserved long below the saved registers held the steps' address.
        EXPECT_EQ(get32(kStack - 12), 0x060EFB08u);
    }
}

// The handler expecting 0 does nothing but jump to its draw routine, and that jump must not poll.
// The other two poll twice before theirs.
TEST_F(SceneryTest, polls_at_its_calls_but_not_at_the_closing_jump) {
    struct Case {
        SH2Fn fn;
        i32 ticks;
    } const cases[] = {{p_stg_e::f_060E54C6, 0}, {p_stg_e::f_060E55C8, 2}, {p_stg_e::f_060E5B9C, 2}};
    for (const Case& c : cases) {
        spawn(1);
        // Refilled per case, so polls from the previous handler are not counted.
        ctx.poll_budget = kBudget;
        step(c.fn);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

} // namespace
} // namespace stg_e_test
