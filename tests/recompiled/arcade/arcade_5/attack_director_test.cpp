// The attack director: its dispatch through the image's offsets, the choices
// of both stages, the timers, the order writes and the ending.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(208);
constexpr u32 kTable = 0x060E2624;
// One offset for each state from 0 to 10, counted from 0x060E261C, eight bytes before the table.
// State 4, for example, has 618 and continues at 0x060E2886.
constexpr u16 kOffsets[11] = {30, 158, 202, 268, 618, 636, 690, 724, 762, 862, 894};
// These are runs of two-byte records, with the order in the second byte. kA and kB have four
// records each, kD and kE two, as the counts passed to orders() show.
constexpr u32 kA = 0x060F1340, kB = 0x060F1348, kD = 0x060F1354, kE = 0x060F1358;
constexpr u32 kLaunch = 0x060F136E, kStageWord = 0x060F1370, kChoices = 0x060EBC1C;
constexpr u32 kKinds = 0x06013978, kEnd = 0x060E24A4, kDGone = 0x060E2432, kDOne = 0x060E2452;
constexpr u32 kBGone = 0x060E23B6, kBOne = 0x060E23F4, kEOne = 0x060E2472;
constexpr u32 kScale = 0x06027BEC, kPoints = 0x0602712C, kClosing = 0x0602F2C4, kRemainder = 0x060531F4;

// Counts returned for each kind. A kind that a case does not set reads as 0, since the map creates
// it on first use.
std::map<u32, u32> g_kinds;
u32 g_pushed;
void kinds_stand_in(SH2Context& ctx) {
    g_calls.push_back({kKinds, ctx.r[4], 0, 0, 0, ctx.pr});
    ctx.r[0] = g_kinds[ctx.r[4]];
    rts(ctx);
}
// The handler may use just the low half of the result: 0xFFFF0064 has to act as 100 and 0x00010003
// as 3. Adding the whole word would spoil the timers and orders expected below.
void scale_stand_in(SH2Context& ctx) {
    g_calls.push_back({kScale, ctx.r[4], ctx.r[5], 0, 0, ctx.pr});
    ctx.r[0] = ctx.r[4] == 60 ? 0xFFFF0064 : 0x00010003; // junk above the low half
    rts(ctx);
}
// The dividend comes in r1 and the divisor in r0, not in the usual argument registers. They are
// recorded in the r4 and r5 fields, which is where the tests look for them.
void remainder_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRemainder, ctx.r[1], ctx.r[0], 0, 0, ctx.pr});
    ctx.r[0] = ctx.r[1] % ctx.r[0];
    rts(ctx);
}
// The fifth argument is passed on the stack, so it is read at r15 before the recorder runs.
void closing_stand_in(SH2Context& ctx) {
    g_pushed = get32(ctx.r[15]);
    recorder<kClosing>(ctx);
}

class Director : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // SetUp runs again for every table row, and counts left from one row would change the
        // choice in the next.
        g_kinds.clear();
        g_pushed = 0;
        // The handler reads its branch offsets from memory, so they must be in place before any
        // step.
        for (u32 i = 0; i < 11; i++)
            put16(kTable + 2 * i, kOffsets[i]);
        record<kEnd, kDGone, kDOne, kBGone, kBOne, kEOne, kPoints>();
        stand_in(kKinds, kinds_stand_in);
        stand_in(kScale, scale_stand_in);
        stand_in(kRemainder, remainder_stand_in);
        stand_in(kClosing, closing_stand_in);
        put8(kSlot, 112);
        // The default attack table; the second-stage test overwrites the one word that its case
        // will reach.
        put_words(kChoices, {4, 5, 7});
    }
    // Runs one frame. The calls are cleared first, so order() covers this frame alone, while
    // timer, counter and orders stay in memory from one step to the next. The state is rewritten
    // on each call, so a loop has to test state() after the step.
    void step(u32 state) {
        put16(kSlot + 114, state);
        g_calls.clear();
        handler(p_arcade_5::f_060E25E4, kSlot);
    }
    u32 state() const { return get16(kSlot + 114); }
    u32 timer() const { return get16(kSlot + 128); }
    // Reads the second byte of each record; for kB the first two are at 0x060F1349 and 0x060F134B.
    static std::vector<u32> orders(u32 array, u32 n) {
        std::vector<u32> v;
        for (u32 i = 0; i < n; i++)
            v.push_back(get8(array + 2 * i + 1));
        return v;
    }
};

TEST_F(Director, a_state_outside_0_to_10_does_nothing) {
    // 0x8000 and 0xFFFF are negative as signed 16-bit numbers, so the range check must turn them
    // away at the low end as well as 11 at the high end.
    for (u32 s : {11u, 0x7FFFu, 0x8000u, 0xFFFFu}) {
        step(s);
        EXPECT_TRUE(g_calls.empty()) << s;
        EXPECT_EQ(state(), s);
    }
}

TEST_F(Director, first_stage_choice) {
    using V = std::vector<u32>;
    // When both attacks are possible, an even counter gives the pair attack and an odd one the
    // launch, and the counter advances. When only one is possible it is taken and the counter
    // stays. State 3 follows if the stage has ended or neither attack is left.
    struct Case {
        const char* what;
        u32 end, plates, d_gone, counter, random;
        u32 state, timer, launch, counter_after;
        V d_orders;
    } cases[] = {
        {"even counter: pair attack", 0, 2, 0, 0, 0x41, 2, 91, 0, 1, {1, 1}},
        {"odd counter: launch", 0, 2, 1, 5, 0xFF, 1, 183, 1, 6, {0, 0}},
        {"no plates: pair attack", 0, 0, 1, 1, 0, 2, 90, 0, 1, {1, 1}},
        {"pair gone: launch", 0, 1, 2, 0, 0x3F, 1, 183, 1, 0, {0, 0}},
        {"first stage over", 0xFFFFFFFF, 0, 0, 0, 0, 3, 0, 0, 0, {0, 0}},
        {"no plates and pair gone", 0, 0, 2, 0, 0, 3, 0, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_answers[kEnd] = c.end;
        g_kinds[113] = c.plates;
        g_answers[kDGone] = c.d_gone;
        put16(kSlot + 130, c.counter);
        g_randoms = {c.random};
        step(0);
        EXPECT_EQ(state(), c.state);
        // The timer is a base plus the low six bits of the random number: 0x41 gives 90 + 1 = 91
        // for the pair attack, 0xFF gives 120 + 63 = 183 for the launch.
        EXPECT_EQ(timer(), c.timer);
        EXPECT_EQ(get8(kLaunch), c.launch);
        EXPECT_EQ(get16(kSlot + 130), c.counter_after);
        EXPECT_EQ(orders(kD, 2), c.d_orders);
        V expected{kEnd, kKinds, kDGone};
        // A random number is drawn only when an attack starts, because it is needed for the timer
        // alone.
        if (c.state != 3) expected.push_back(kRandom);
        EXPECT_EQ(order(), expected) << "the counts are taken even once the stage is over";
        EXPECT_EQ(g_calls[0].r4, kSlot);
        TearDown();
    }
}

TEST_F(Director, launch_and_pair_attack_end_on_the_stage_end_the_timer_or_their_parts) {
    // The timer is tested before it is decremented and has run out once negative: 0 goes on and
    // becomes 0xFFFF, and 0xFFFF ends the attack. With no parts left the attack ends early but the
    // timer still drops from 5 to 4. A finished stage leaves at once and keeps the timer.
    struct Case {
        const char* what;
        u32 state, end, timer, parts, next, timer_after;
    } cases[] = {
        {"launch: stage over, timer kept", 1, 0xFFFFFFFF, 5, 1, 3, 5},
        {"launch: timer 0 goes on", 1, 0, 0, 1, 1, 0xFFFF},
        {"launch: timer run out", 1, 0, 0xFFFF, 1, 0, 0xFFFE},
        {"launch: no bay left", 1, 0, 5, 0, 0, 4},
        {"pair: stage over", 2, 0xFFFFFFFF, 5, 1, 3, 5},
        {"pair: going on", 2, 0, 90, 2, 2, 89},
        {"pair: timer run out", 2, 0, 0xFFFF, 1, 0, 0xFFFE},
        {"pair: none in state 1", 2, 0, 5, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_answers[kEnd] = c.end;
        // The launch takes its count from kind 116 and the pair attack from kDOne. Setting both
        // lets one table serve the two states.
        g_kinds[116] = c.parts;
        g_answers[kDOne] = c.parts;
        put16(kSlot + 128, c.timer);
        step(c.state);
        EXPECT_EQ(state(), c.next);
        EXPECT_EQ(timer(), c.timer_after);
        TearDown();
    }
}

TEST_F(Director, a_pair_attack_timer_of_90_checks_91_frames) {
    g_answers[kEnd] = 0;
    g_answers[kDOne] = 1;
    put16(kSlot + 128, 90);
    int frames = 0;
    // The frame that sees 90 is the first and the one that sees 0 is the 91st; the 92nd finds
    // 0xFFFF and returns to state 0.
    for (put16(kSlot + 114, 2); state() == 2; frames++)
        step(2);
    EXPECT_EQ(frames, 92);
    EXPECT_EQ(state(), 0u);
}

TEST_F(Director, second_stage_choice_and_entry_actions) {
    using V = std::vector<u32>;
    // The counter is advanced first and the new value decides. With turrets and pair in play it
    // indexes the table modulo 3. With turrets gone, odd gives 4 and even 5; with the pair gone,
    // odd gives 7 and even 5. With both gone the state is 6.
    struct Case {
        const char* what;
        u32 counter, turrets, d_gone, table, random1, random2;
        u32 state, timer;
        V b_orders, d_orders, e_orders;
    } cases[] = {
        {"all in play: table 0", 2, 2, 0, 4, 0, 0, 4, 0, {0, 0, 0, 0}, {1, 1}, {0, 0}},
        {"all in play: table 1", 0, 2, 1, 5, 0x7F, 0, 5, 183, {1, 1, 1, 1}, {0, 0}, {0, 0}},
        {"all in play: table 2, turrets", 1, 2, 0, 7, 0xFFFF, 1, 7, 163, {0, 0, 0, 0}, {0, 0}, {9, 9}},
        {"turrets gone, odd", 0, 0, 0, 0, 0, 0, 4, 0, {0, 0, 0, 0}, {1, 1}, {0, 0}},
        {"turrets gone, even", 1, 0, 1, 0, 0, 0, 5, 120, {1, 1, 1, 1}, {0, 0}, {0, 0}},
        {"pair gone, odd", 2, 1, 2, 0, 0xFFFE, 0, 7, 162, {0, 0, 0, 0}, {0, 0}, {6, 6}},
        {"pair gone, even", 3, 1, 2, 0, 3, 0, 5, 123, {1, 1, 1, 1}, {0, 0}, {0, 0}},
        {"both gone", 0, 0, 2, 0, 0, 0, 6, 0xFFFF, {1, 1, 1, 1}, {0, 0}, {0, 0}},
        {"a table value without entry action", 0, 1, 0, 9, 0, 0, 9, 0, {0, 0, 0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Counter 2 becomes 3 and reads word 0, counter 0 becomes 1 and reads word 1. Rows that
        // choose by parity write 0 here, so a state taken from the table by mistake would show.
        put16(kChoices + 2 * ((c.counter + 1) % 3), c.table);
        put16(kSlot + 130, c.counter);
        g_kinds[118] = c.turrets;
        g_answers[kDGone] = c.d_gone;
        g_randoms = {c.random1, c.random2};
        step(3);
        EXPECT_EQ(get32(kStageWord), 1u);
        EXPECT_EQ(get16(kSlot + 130), c.counter + 1);
        EXPECT_EQ(state(), c.state);
        // State 5 waits 120 frames plus the low six bits of the random number, so 3 gives 123.
        // State 7 adds those bits to the scaled 100, so 0xFFFF gives 163.
        EXPECT_EQ(timer(), c.timer);
        EXPECT_EQ(orders(kB, 4), c.b_orders);
        EXPECT_EQ(orders(kD, 2), c.d_orders);
        // The second random number decides the turrets' order: with the scaled value 3, a 1 leads
        // to 9 and a 0 to 6.
        EXPECT_EQ(orders(kE, 2), c.e_orders);
        if (c.state == 7) {
            // Counted from the end, because the remainder call comes before these four in some
            // rows and not in others. The size check keeps the iterator arithmetic inside the
            // vector.
            const size_t n = g_calls.size();
            ASSERT_GE(n, 4u);
            const V all = order();
            EXPECT_EQ(V(all.end() - 4, all.end()), (V{kRandom, kScale, kRandom, kScale}));
            EXPECT_EQ(g_calls[n - 3].r4, 60u);
            EXPECT_EQ(g_calls[n - 3].r5, 180u);
            EXPECT_EQ(g_calls[n - 1].r4, 1u);
            EXPECT_EQ(g_calls[n - 1].r5, 6u);
        }
        // The remainder is needed only for the table, so it is checked where turrets and pair are
        // both in play. It is the fourth call of the frame.
        if (c.turrets != 0 && c.d_gone < 2) {
            ASSERT_GE(g_calls.size(), 4u);
            EXPECT_EQ(g_calls[3].at, kRemainder);
            EXPECT_EQ(g_calls[3].r4, c.counter + 1) << "the counter in r1";
            EXPECT_EQ(g_calls[3].r5, 3u);
        }
        TearDown();
    }
}

TEST_F(Director, all_kind_119_parts_gone_ends_without_advancing_the_counter) {
    // All four count as gone, which is decided first: no other count is asked for and the choice
    // is never reached, though the stage word is still set.
    g_answers[kBGone] = 4;
    put16(kSlot + 130, 7);
    step(3);
    EXPECT_EQ(state(), 8u);
    EXPECT_EQ(get32(kStageWord), 1u);
    EXPECT_EQ(get16(kSlot + 130), 7u);
    EXPECT_EQ(order(), (std::vector<u32>{kBGone}));
}

TEST_F(Director, attacks_under_way_end_by_their_parts_or_timer_and_withdraw_orders) {
    // An order of 1 is still standing and 0 means withdrawn. Leaving state 5 clears the kB orders
    // and leaving state 7 the kE orders, whereas states 4 and 6 change neither. States 5 and 7
    // also end early, with 50 or 9 frames left, once no part is active.
    struct Case {
        const char* what;
        u32 state, parts, timer, next;
        u32 b_order, e_order;
    } cases[] = {
        {"pair going on", 4, 1, 0, 4, 1, 1},
        {"pair done", 4, 0, 0, 3, 1, 1},
        {"kind 119 with time", 5, 1, 0, 5, 1, 1},
        {"kind 119 timer out", 5, 1, 0xFFFF, 3, 0, 1},
        {"kind 119 none in state 1", 5, 0, 50, 3, 0, 1},
        {"to the end, three gone", 6, 3, 0, 6, 1, 1},
        {"to the end, four gone", 6, 4, 0, 8, 1, 1},
        {"turrets with time", 7, 2, 0, 7, 1, 1},
        {"turrets done", 7, 0, 9, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (u32 a : {kB, kB + 2, kB + 4, kB + 6, kE, kE + 2})
            put8(a + 1, 1);
        for (u32 at : {kDOne, kBOne, kBGone, kEOne})
            g_answers[at] = c.parts;
        put16(kSlot + 128, c.timer);
        step(c.state);
        EXPECT_EQ(state(), c.next);
        EXPECT_EQ(orders(kB, 4), std::vector<u32>(4, c.b_order));
        EXPECT_EQ(orders(kE, 2), std::vector<u32>(2, c.e_order));
        TearDown();
    }
}

TEST_F(Director, ending_pays_a_bonus_after_2700_frames_orders_the_parts_and_spawns_the_closing_group) {
    // The bonus needs more than 2700 frames, so 2700 itself earns nothing.
    for (u32 frames : {2700u, 2701u}) {
        SCOPED_TRACE(frames);
        SetUp();
        put16(kSlot + 126, frames);
        // A standing order in kD, so that the zeros expected afterwards prove that it was
        // withdrawn.
        put8(kD + 1, 1);
        step(8);
        EXPECT_EQ(state(), 9u);
        EXPECT_EQ(get16(kSlot + 112), 0xFF00u);
        EXPECT_EQ(get32(kStageWord), 2u);
        EXPECT_EQ(orders(kE, 2), std::vector<u32>(2, 0xFF));
        EXPECT_EQ(orders(kD, 2), std::vector<u32>(2, 0));
        EXPECT_EQ(orders(kA, 4), std::vector<u32>(4, 3));
        std::vector<u32> expected{kClosing};
        // The points are awarded before the closing group is spawned.
        if (frames > 2700) expected.insert(expected.begin(), kPoints);
        EXPECT_EQ(order(), expected);
        const Call& s = g_calls.back();
        EXPECT_EQ(s.r4, kSlot);
        EXPECT_EQ(s.r5, 0x060ECF34u);
        EXPECT_EQ(s.r6, 0u);
        EXPECT_EQ(s.r7, 232u);
        EXPECT_EQ(g_pushed, 24u);
        if (frames > 2700) { EXPECT_EQ(g_calls[0].r4, 50000u); }
        TearDown();
    }
}

TEST_F(Director, side_pieces_open_in_47_frames_then_idle) {
    put16(kSlot + 112, 0xFF00);
    int frames = 0;
    for (put16(kSlot + 114, 9); state() == 9; frames++)
        step(9);
    EXPECT_EQ(frames, 47);
    // From -0x100 the angle falls by 0x80 a frame, and 47 frames bring it to -0x1880, which is
    // 0xE780 in 16 bits. State 10 then leaves it there.
    EXPECT_EQ(get16(kSlot + 112), 0xE780u);
    step(10);
    EXPECT_EQ(get16(kSlot + 112), 0xE780u);
    EXPECT_EQ(state(), 10u);
}

TEST_F(Director, an_unknown_offset_continues_at_the_table_base_plus_it) {
    // The base lies eight bytes before the table, so offset 40 leads to 0x060E2644. No branch of
    // the handler starts there, and control has to pass to whatever is at that address.
    constexpr u32 kElsewhere = 0x060E261C + 40;
    record<kElsewhere>();
    put16(kTable + 2 * 4, 40);
    put16(kSlot + 114, 4);
    ctx.r[4] = kSlot;
    run(p_arcade_5::f_060E25E4);
    EXPECT_EQ(order(), (std::vector<u32>{kElsewhere}));
}

} // namespace
