// The large enemy's turrets and their aimed shot.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(232), kRecord = 0x060B799C + 96 * 3;
constexpr u32 kReserve = 0x0601562A, kHitPoints = 0x06027B5C, kLink = 0x060136A4, kFollow = 0x0601378C;
constexpr u32 kProject = 0x0600BEF8, kOffScreen = 0x06014634, kRankOf = 0x06027BEC, kNearest = 0x06027DC8;
constexpr u32 kParts = 0x0602F07E, kHit = 0x06024826, kScore = 0x06026F26, kActivate = 0x06005F68;
constexpr u32 kDraw = 0x0600E8B8, kCommands = 0x060F98D8, kEntry = 0x060C1BB4;

class LargeTurret : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kReserve, kHitPoints, kLink, kFollow, kProject, kOffScreen, kNearest, kHit, kScore, kActivate,
               kDraw>();
        // The shot takes more arguments than r4 to r7 hold, so this recorder also keeps the long
        // passed on the stack.
        record_with_stack_long<kParts>();
        stand_in(kRankOf, rank_at_zero);
        put8(kSlot, 1);
        put16(kSlot + 0x70, 2);
        put32(kSlot + 0xBC, kRecord);
        put32(kSlot + 0xA0, kEntry);
        g_answers[kReserve] = kRecord;
    }
    void frame() { handler(p_arcade_6::f_060E596C, kSlot); }
    // Index 2 has to match the part index that SetUp writes at +0x70.
    void command(u32 v) { put8(kCommands + 2, v); }
};

TEST_F(LargeTurret, the_aimed_shot_needs_the_player_beyond_the_limit) {
    for (u32 d : {120u, 121u, 0x7FFFu}) {
        SCOPED_TRACE(d);
        SetUp();
        // The recorder for kNearest stores nothing through the pointers it gets, so the values put
        // here are what the routine reads back as its result.
        put16(kSlot + 0x76, d);
        put16(kSlot + 0x78, 0x4200);
        ctx.r[4] = kSlot;
        mark_saved();
        run(p_arcade_6::f_060E591E);
        expect_saved();
        EXPECT_EQ(given(*first(kNearest), 3), (Call{kNearest, kSlot + 0x34, kSlot + 0x76, kSlot + 0x78, 0}));
        EXPECT_EQ(count(kParts), d > 120 ? 1u : 0u);
        if (d > 120) {
            EXPECT_EQ(*first(kParts), (Call{kParts, kSlot, 0x060ECDB4, 0x4200, 256}));
            EXPECT_EQ(g_stack_longs[kParts][0], 0x8040u);
        }
        TearDown();
    }
}

TEST_F(LargeTurret, set_up_without_a_record_frees_the_slot_uncounted) {
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kAppeared), 0u);
}

TEST_F(LargeTurret, it_enters_on_its_command_or_once_on_screen) {
    struct Case {
        // Command 0 with an off-screen answer of -1 stays in phase 1. Either a nonzero command or
        // an on-screen answer of 0 moves on to phase 2 within the set-up frame.
        u32 command, off_screen, phase;
    } cases[] = {{0, 0xFFFFFFFF, 1}, {0, 0, 2}, {5, 0xFFFFFFFF, 2}, {0xFF, 0xFFFFFFFF, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        // Six neighbouring values, so a wrong index shows: part index 2 must pick 50 + 2 = 52.
        for (u32 i = 0; i < 6; i++)
            put16(0x060EFA48 + 2 * i, 50 + i);
        command(c.command);
        g_answers[kOffScreen] = c.off_screen;
        g_randoms = {23};
        frame();
        EXPECT_EQ(get8(kSlot), 119u);
        EXPECT_EQ(get16(kRecord + 4), 52u) << "pattern by part index";
        EXPECT_EQ(get32(kSlot + 0x54), 0xFFE00000u);
        EXPECT_EQ(get32(kAppeared), 1u);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(count(kDraw), 0u) << "not drawn while entering";
        if (c.phase == 2) {
            EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
            EXPECT_EQ(get8(kSlot + 0x96), 3u);
        }
        TearDown();
    }
}

TEST_F(LargeTurret, its_command_byte_times_its_shots) {
    struct Case {
        // A command counts down by one a frame and fires on reaching 0: 3 becomes 2 without a
        // shot, 1 becomes 0 with one. 127 is held, and the timer paces it: at 0 it fires and
        // reloads to 36, at 2 it only drops to 1.
        u32 command, timer, shots, command_after, timer_after;
    } cases[] = {
        {1, 9, 1, 0, 9}, {3, 9, 0, 2, 9}, {127, 0, 1, 127, 32 + 4}, {127, 2, 0, 127, 1}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetUp();
        put8(kSlot + 2, 2);
        command(c.command);
        put8(kSlot + 0x96, c.timer);
        // Well beyond the limit of 120, so distance can't suppress a shot that the command allows.
        put16(kSlot + 0x76, 500);
        g_randoms = {14};
        frame();
        EXPECT_EQ(count(kParts), c.shots);
        EXPECT_EQ(get8(kCommands + 2), c.command_after);
        EXPECT_EQ(get8(kSlot + 0x96), c.timer_after);
        EXPECT_EQ(count(kDraw), 1u);
        TearDown();
    }
}

TEST_F(LargeTurret, it_draws_its_record_at_the_entrys_depth_and_takes_its_screen_place) {
    put8(kSlot + 2, 3);
    put32(kSlot + 0x34, 0x111);
    put32(kSlot + 0x38, 0x222);
    put32(kEntry + 32, 0x333);
    g_answers[kDraw] = 0;
    // Replaces the recorder from SetUp, because the handler reads +12 and +14 of the record after
    // the draw and copies them to the slot.
    stand_in(kDraw, [](SH2Context& c) {
        g_calls.push_back({kDraw, c.r[4], c.r[5], 0, 0});
        put16(c.r[4] + 12, 0x0044);
        put16(c.r[4] + 14, 0xFFF0);
        rts(c);
    });
    frame();
    EXPECT_EQ(get32(kRecord + 36), 0x111u);
    EXPECT_EQ(get32(kRecord + 44), 0x333u);
    EXPECT_EQ(*first(kDraw), (Call{kDraw, kRecord, 0xFFDE0000, 0, 0}));
    EXPECT_EQ(get16(kSlot + 0x1C), 0x44u);
    EXPECT_EQ(get16(kSlot + 0x1E), 0xFFF0u);
}

TEST_F(LargeTurret, a_negative_command_breaks_it_up_before_any_hit) {
    put8(kSlot + 2, 2);
    command(0xFF);
    // The hit test would report destruction if it were asked, so a count of 0 proves that the
    // command is handled first.
    g_answers[kHit] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(given(*first(kActivate), 2), (Call{kActivate, 0x0602926C, kSlot, 0, 0}));
    EXPECT_EQ(count(kHit), 0u);
    EXPECT_EQ(count(kScore), 0u);
    // The same hit answer without a command now takes the scored path, which activates a different
    // routine and skips the draw.
    SetUp();
    put8(kSlot + 2, 2);
    g_answers[kHit] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(first(kScore)->r5, 16000u);
    EXPECT_EQ(get32(kDestroyed), 1u);
    EXPECT_EQ(first(kActivate)->r4, 0x06028FECu);
    EXPECT_EQ(count(kDraw), 0u);
}

} // namespace
