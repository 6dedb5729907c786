// The large enemy body: its signal reset, set-up, settling, attack choice,
// anchor records, destruction and lifetime.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

// The body owns three neighbouring records of 96 bytes: its own first, then the two anchors.
constexpr u32 kSlot = slot_at(226), kRecords = 0x060B799C + 96 * 30;
constexpr u32 kHitPoints = 0x06027B5C, kLink = 0x060136A4, kScript = 0x060141CC, kStep = 0x0601417A;
constexpr u32 kReserve = 0x0601562A, kRelease = 0x06015792, kPlace = 0x06013748, kShielded = 0x06024998;
constexpr u32 kHit = 0x06024A90, kScore = 0x06026F26, kBounds = 0x0602DF38, kTurn = 0x0602E8B2;
constexpr u32 kParts = 0x0602F07E, kVolley = 0x0602EFC0, kAimed = 0x0602EBDC, kSpawn = 0x06005D8C;
constexpr u32 kSigned = 0x060531F4, kBiasDraw = 0x0600E8B8, kListDraw = 0x0600EE28;
constexpr u32 kSignal = 0x060F994C, kBoundsFlag = 0x060F9894;

class Body : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kHitPoints, kLink, kScript, kStep, kReserve, kRelease, kPlace, kShielded, kHit, kScore,
               kBounds, kTurn, kSigned, kBiasDraw, kListDraw>();
        record_with_stack_long<kParts, kVolley, kAimed, kSpawn>();
        for (u16 i = 0; i < 12; i++) {
            // Phases 3 and 7 share the offset 482 and so run the same pause code, which the test
            // of the pauses relies on.
            static const u16 blocks[12] = {36, 208, 280, 482, 524, 578, 1370, 482, 1540, 1664, 1806, 2054};
            put16(0x060E83DC + 2 * i, blocks[i]);
        }
        put8(kSlot, 1);
        put32(kSlot + 0xBC, kRecords);
        g_answers[kReserve] = kRecords;
    }
    void frame() { handler(p_arcade_6::f_060E838C, kSlot); }
    // 0x9D is the value the set-up leaves in a running body's slot. Without it the slot would
    // still hold the 1 of a body not yet set up.
    void at(u32 phase) {
        put8(kSlot, 0x9D);
        put8(kSlot + 2, phase);
    }
};

TEST_F(Body, the_stage_set_up_clears_its_signal) {
    put16(kSignal, 0xFFFF);
    run(p_arcade_6::f_060E8368);
    // The signal is a word; the checks on r1 and r3 below also hold the routine to the registers
    // it leaves behind.
    EXPECT_EQ(get16(kSignal), 0u);
    EXPECT_EQ(ctx.r[1], kSignal);
    EXPECT_EQ(ctx.r[3], 0u);
}

TEST_F(Body, set_up_reserves_three_records_or_frees_the_slot) {
    g_answers[kReserve] = 0;
    put16(kSignal, 1);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kAppeared), 0u);
    // A failed set-up must not touch the shared signal; only the successful one below clears it.
    EXPECT_EQ(get16(kSignal), 1u);
    SetUp();
    put16(kSignal, 1);
    frame();
    EXPECT_EQ(get8(kSlot), 0x9Du);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kRecords + 4), 18u);
    EXPECT_EQ(get32(kRecords + 92), 0x060F860Cu);
    EXPECT_EQ(get16(kSignal), 0u);
    EXPECT_EQ(get32(kAppeared), 1u);
    EXPECT_EQ(count(kBiasDraw), 0u);
    EXPECT_EQ(first(kScript)->r5, 0x060F0B28u);
}

TEST_F(Body, it_settles_before_its_attack_time_starts) {
    at(1);
    put32(kSlot + 0x38, 0x100);
    stand_in(kPlace, [](SH2Context& c) {
        put32(c.r[4] + 0x38, get32(c.r[4] + 0x38) + 0x10);
        rts(c);
    });
    frame();
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(count(kShielded), 1u);
    // While settling the body goes through the shielded test; the ordinary hit test begins with
    // phase 2.
    EXPECT_EQ(count(kHit), 0u);
    // The plain recorder leaves the position as it is. A frame without movement is what ends the
    // settling.
    stand_in(kPlace, recorder<kPlace>);
    g_randoms = {0xFF};
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 0x80), 307u);
}

TEST_F(Body, the_attack_choice_runs_down_the_attack_time) {
    // The time is lowered first and then judged. 1 becomes 0 and leads to the pause in phase 3; 5
    // becomes 4, and the random number picks attack 9 or 10. 0x8001 becomes 0x8000, which is
    // negative, and ends the attacks as 0 does.
    struct Case {
        u32 timer, random, phase, signal;
    } cases[] = {{1, 0, 3, 0}, {5, 0, 9, 1}, {5, 1, 10, 1}, {0x8000, 0, 9, 1}, {0x8001, 0, 3, 0}};
    // The time is a signed word, judged by the word stored: 0x8000 lowers to 0x7FFF.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.random << " " << std::hex << c.timer);
        SetUp();
        at(2);
        put16(kSlot + 0x80, c.timer);
        g_randoms = {c.random};
        frame();
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get16(kSignal), c.signal);
        // On entering the pause the same word is loaded with 30, the length of the pause, so the
        // lowered attack time is no longer there.
        EXPECT_EQ(get16(kSlot + 0x80), c.phase == 3 ? 30u : c.timer - 1);
        if (c.phase == 9) {
            EXPECT_EQ(first(kScript)->r5, 0x060F0B70u);
        }
        if (c.phase == 10) {
            EXPECT_EQ(first(kScript)->r5, 0x060F0BB4u);
        }
        EXPECT_EQ(count(kHit), 1u);
        TearDown();
    }
}

TEST_F(Body, a_pause_ends_by_the_time_it_stores) {
    // The pause lasts while the stored word is above zero, and the next phase is one higher.
    // 0x8000 is lowered to 0x7FFF and waits on; 0x8001 is lowered to 0x8000 and goes on at once.
    struct Case {
        u32 phase, timer, stored, next;
    } cases[] = {{3, 2, 1, 3}, {3, 1, 0, 4}, {7, 1, 0, 8}, {3, 0x8000, 0x7FFF, 3}, {7, 0x8001, 0x8000, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << std::hex << c.timer);
        SetUp();
        at(c.phase);
        put16(kSlot + 0x80, c.timer);
        frame();
        EXPECT_EQ(get16(kSlot + 0x80), c.stored);
        EXPECT_EQ(get8(kSlot + 2), c.next);
        TearDown();
    }
}

TEST_F(Body, the_anchor_records_sit_on_the_bodys_ellipse) {
    at(3);
    // Any time above 1 keeps the body in the pause, so nothing but the placing of the records
    // changes.
    put16(kSlot + 0x80, 10);
    put32(kSlot + 0x34, 0x00100000);
    put32(kSlot + 0x38, 0x00200000);
    put32(kSlot + 0x3C, 0x00300000);
    put16(kSlot + 0x72, 0);
    put16(0x0604C550 + 2 * 0x40, 0x0100); // x factor for record 1 (angle 0x4000)
    put16(0x0604C5D0 + 2 * 0x40, 0xFF00); // y factor for record 1
    put16(0x0604C550 + 2 * 0xC0, 0xFF80); // record 2 (angle 0xC000)
    put16(0x0604C5D0 + 2 * 0xC0, 0x0040);
    frame();
    const u32 r1 = kRecords + 96, r2 = kRecords + 192;
    EXPECT_EQ(get16(r1 + 78), 0x4000u);
    EXPECT_EQ(get16(r2 + 78), 0xC000u);
    // With the high half as whole units, x is 16 + 27 + 40.5 = 83.5 and, on the next line, y is 32
    // - 21 + 48 = 59. The y factor is subtracted, so -0x100 adds to y.
    EXPECT_EQ(get32(r1 + 36), 0x00100000u + 0x001B0000u + 10368u * 0x100);
    EXPECT_EQ(get32(r1 + 40), 0x00200000u - 0x150000u + 12288u * 0x100);
    // The second anchor has an x offset of its own, -25.5 instead of 27: 16 - 25.5 - 20.25 =
    // -29.75. Its y is 32 - 21 - 12 = -1.
    EXPECT_EQ(get32(r2 + 36), 0x00100000u + 0xFFE68000u - 10368u * 0x80);
    EXPECT_EQ(get32(r2 + 40), 0x00200000u - 0x150000u - 12288u * 0x40);
    EXPECT_EQ(get32(r1 + 44), 0x00300000u);
    EXPECT_EQ(get32(kRecords + 36), 0x00100000u);
    // The routine must hand the stack pointer back as it found it.
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(calls_to(kBiasDraw).size(), 2u);
}

TEST_F(Body, destroyed_it_sets_the_bounds_flag_and_may_leave_at_once) {
    // The answer of the bounds routine decides whether the body stays for its countdown of 240 or
    // gives back its records and its slot in the very frame of the hit.
    for (u32 outside : {0u, 1u}) {
        SCOPED_TRACE(outside);
        SetUp();
        at(3);
        put16(kSlot + 0x80, 10);
        put16(kSignal, 1);
        g_answers[kHit] = 0xFFFFFFFF;
        g_answers[kBounds] = outside;
        frame();
        EXPECT_EQ(first(kScore)->r5, 200000u);
        EXPECT_EQ(get16(kSignal), 0u);
        EXPECT_EQ(get32(kBoundsFlag), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kDestroyed), 1u);
        EXPECT_EQ(get8(kSlot + 2), 11u);
        EXPECT_EQ(get16(kSlot + 0x7A), 240u);
        EXPECT_EQ(get8(kSlot), outside ? 0u : 0xFFu);
        EXPECT_EQ(count(kRelease), outside);
        EXPECT_EQ(count(kBiasDraw), outside ? 0u : 2u);
        TearDown();
    }
}

TEST_F(Body, the_destruction_countdown_signals_fires_its_last_shots_and_frees_the_slot) {
    put8(kSlot, 0xFF);
    put8(kSlot + 2, 11);
    // Beginning at 26 skips most of the 240 frames and still covers every event checked here; 26
    // frames bring the counter to 0.
    put16(kSlot + 0x7A, 26);
    std::vector<u32> shot_lists;
    int explosions = 0;
    const u32 explosion = slot_at(330);
    g_answers[kSpawn] = explosion;
    for (int k = 0; k < 26 && get8(kSlot) != 0; k++) {
        g_calls.clear();
        // Taken before the frame, so the counter the body works with is one lower: 25 here means
        // 24 there.
        const u32 before = get16(kSlot + 0x7A);
        frame();
        for (const Call& c : calls_to(kAimed))
            shot_lists.push_back((c.r5 - 0x060F4C60) / 32);
        explosions += int(count(kSpawn));
        if (before == 25) {
            EXPECT_EQ(get16(kSignal), 0xFFFFu);
        }
        if (before == 24) {
            EXPECT_EQ(count(kSpawn), 0u) << "23 is odd";
        }
    }
    EXPECT_EQ(shot_lists, (std::vector<u32>{0, 1, 2}));
    // An explosion needs an even counter, so those from 24 down to 16 come every second frame.
    EXPECT_EQ(explosions, 5) << "new values 24, 22, 20, 18, 16";
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_EQ(count(kListDraw), 0u) << "nothing drawn on the freeing frame";
}

TEST_F(Body, its_lifetime_sets_the_bounds_flag_after_7200_frames) {
    at(3);
    put16(kSlot + 0x80, 10);
    // The frame raises this to 7201, past the limit, and sets the flag.
    put16(kSlot + 0x82, 7200);
    frame();
    EXPECT_EQ(get32(kBoundsFlag), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kSlot + 0x82), 7201u);
    frame();
    EXPECT_EQ(get16(kSlot + 0x82), 7201u) << "the counter stops once the flag is set";
    // The calls of both frames are counted together here, since frame() does not clear them.
    EXPECT_EQ(count(kBounds), 1u);
}

} // namespace
