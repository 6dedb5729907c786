// The group leader emplacement: dormant until its signal wakes it, attached
// sprites and parts in battle, and the explosion with its fragments, final
// group and wreck after its destruction.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

// The records are 96 bytes apart, and the run starts at the sixth one rather than at the base of
// the pool.
constexpr u32 kSlot = slot_at(210), kRecords = 0x060B799C + 96 * 5;
constexpr u32 kReserve = 0x0601562A, kHitPoints = 0x06027B5C, kLink = 0x060136A4, kScript = 0x060141CC;
constexpr u32 kSound = 0x06011B44, kParts = 0x0602F07E, kStop = 0x0604BD7A, kFragment = 0x0602826E;
constexpr u32 kFinal = 0x0602EBDC, kStamp = 0x06024280, kRelease = 0x06015792, kFollow = 0x0601378C;
constexpr u32 kStep = 0x0601417A, kPlace = 0x0600EE64, kHit = 0x06024826, kScore = 0x06026F26;
constexpr u32 kDraw = 0x0600EE28;
constexpr u32 kSignal = 0x060F989C, kCommand = 0x060F98BC, kEntry = 0x060C1BB4;

// The reservation stand-in hands out three records as the main program would.
void reserve(SH2Context& ctx) {
    // The count goes to +0x9D and the pointer to +0xBC as well as into r0, so the code may take
    // the records from the slot or from the return value.
    g_calls.push_back({kReserve, ctx.r[4], ctx.r[5], 0, 0});
    put8(ctx.r[4] + 0x9D, 3);
    put32(ctx.r[4] + 0xBC, kRecords);
    ctx.r[0] = kRecords;
    rts(ctx);
}

// Byte +2 is the phase. The tests meet 1 dormant, 2 waking, 3 battle, 5 exploding and 7 the final
// wait before the wreck.
class GroupLeader : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kHitPoints, kLink, kScript, kSound, kStop, kFragment, kFinal, kStamp, kRelease, kFollow, kStep,
               kPlace, kHit, kScore, kDraw>();
        record_with_stack_long<kParts>();
        stand_in(kReserve, reserve);
        put8(kSlot, 1);
        put32(kSlot + 0xA0, kEntry);
        // Nine different values, three per record, make a mixed-up record or component show.
        // Record 1 takes entries 3 to 5, and its +64 must hold entry 4, which is 5.0.
        for (u32 i = 0; i < 9; i++)
            put32(0x060EF9F8 + 4 * i, 0x10000 * (i + 1));
    }
    void frame() { handler(p_arcade_6::f_060E20F0, kSlot); }
    void group(u32 g) { put16(kSlot + 0x70, g); }
};

// After set-up, a zero signal leaves just the follow and the draw in each frame. A random draw
// here would shift the number sequence for the rest of the stage code.
TEST_F(GroupLeader, stays_dormant_and_unhittable_while_its_signal_is_zero) {
    frame();
    EXPECT_EQ(get8(kSlot), 0x7Au);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x14), 4u);
    EXPECT_EQ(get16(kSlot + 0x20), 0xFFEEu);
    EXPECT_EQ(get16(kSlot + 0x78), 0xFFFFu);
    EXPECT_EQ(get16(kSlot + 0x8E), 0x35u);
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(get16(kRecords + 96 * i + 16), 0xFFF0u);
        EXPECT_EQ(get32(kRecords + 96 * i + 64), 0x10000 * (3 * i + 2)) << "offsets by record";
    }
    EXPECT_EQ(count(kPrepare), 4u);
    EXPECT_EQ(count(kScript), 3u);
    for (int k = 0; k < 3; k++) {
        g_calls.clear();
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kDraw})) << "no random, no sprites, no hit test";
    }
}

// The sound's low byte is kept at +0x78, so that the effect can be stopped later; 0xFFFF there
// means none. The loop checks the phase before each call, which pins the change to the last one:
// two calls after waking for a delay of 0, nine for 7.
TEST_F(GroupLeader, a_wake_delay_t_reaches_battle_at_the_t_plus_2nd_call) {
    for (u32 t : {0u, 7u}) {
        SCOPED_TRACE(t);
        SetUp();
        frame();
        put32(kSignal, 1);
        g_answers[kSound] = 0x1203; // low byte: effect slot 3
        g_randoms = {t};
        frame();
        EXPECT_EQ(get16(kSlot + 0x78), 3u);
        EXPECT_EQ(get8(kSlot + 2), 2u);
        for (u32 k = 1; k <= t + 2; k++) {
            EXPECT_EQ(get8(kSlot + 2), 2u) << k;
            frame();
        }
        EXPECT_EQ(get8(kSlot + 2), 3u);
        TearDown();
    }
}

// Starting in phase 3 skips the reservation, so the record count and pointer are written by hand.
// The order is carried out before the hit is handled, so the parts still appear in the frame that
// destroys the leader. The signal is then cleared, the order becomes -1 and the colour at +0x18 is
// restored from +0x66.
TEST_F(GroupLeader, a_battle_order_and_a_destroying_hit_in_one_call) {
    put8(kSlot + 2, 3);
    put8(kSlot + 0x9D, 3);
    put32(kSlot + 0xBC, kRecords);
    put32(kSignal + 4, 3);
    group(1);
    put16(kSlot + 0x66, 0x123);
    put16(kSlot + 0x18, 0x777);
    g_answers[kHit] = 0xFFFFFFFF;
    frame();
    ASSERT_EQ(count(kParts), 1u);
    EXPECT_EQ(*first(kParts), (Call{kParts, kSlot, 0x060ED2A4, 0, 208}));
    EXPECT_EQ(g_stack_longs[kParts][0], 48u);
    EXPECT_EQ(count(kPlace), 3u) << "the open ending places the sprites";
    EXPECT_EQ(first(kScore)->r5, 100000u);
    EXPECT_EQ(count(kDraw), 0u);
    EXPECT_EQ(get32(kSignal + 4), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kSignal), 0u);
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x123u);
}

// The group's command byte stays 0 while fragments fly and turns 0xFF together with the final
// group. That is the order under which the group-ordered emplacements destroy themselves.
TEST_F(GroupLeader, the_explosion_throws_fragments_then_orders_the_end) {
    put8(kSlot + 2, 5);
    group(0);
    put16(kSlot + 0x78, 0xFFFF);
    const u32 fragment = slot_at(330);
    g_answers[kFragment] = fragment;
    // Start: timer 60; fragment (choice 2: still explosion), reload 1.
    g_randoms = {0, 0x100, 0};
    frame();
    EXPECT_EQ(count(kStop), 0u) << "no sound to stop";
    EXPECT_EQ(get8(kCommand), 0u);
    EXPECT_EQ(get32(fragment + 4), 0x06028FECu);
    EXPECT_EQ(get8(kSlot + 0x96), 1u);
    size_t calls = 1;
    // The limit of 200 keeps a timer that does not run out from hanging the test. Fresh random
    // numbers are supplied per call, so leftovers do not pile up.
    while (count(kFinal) == 0 && calls < 200) {
        g_randoms = {0x80, 1};
        frame();
        calls++;
    }
    // The timer of 60 puts the end at call 62, two more than its value, as with the wake delay.
    EXPECT_EQ(calls, 62u);
    EXPECT_EQ(get8(kCommand), 0xFFu);
    EXPECT_EQ(*first(kFinal), (Call{kFinal, kSlot + 0x10, 0x060ED5CC, 256, 128}));
    EXPECT_EQ(get32(fragment + 4), 0x0602D3BCu) << "choice 1: the stage's debris";
}

// A count of 5 at +0x7A lasts six calls that still follow the base, and the seventh stamps. The
// wreck entries are 12 bytes apart, two per group, so group 1 starts 24 bytes after group 0. The
// records are released in the call that frees the slot.
TEST_F(GroupLeader, the_seventh_final_call_stamps_the_groups_wreck_and_frees_the_slot) {
    struct Case {
        u32 group, first, second;
    } cases[] = {{0, 0x060F79B4, 0x060F79C0}, {1, 0x060F79CC, 0x060F79D8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        SetUp();
        put8(kSlot + 2, 7);
        put16(kSlot + 0x7A, 5);
        group(c.group);
        for (int k = 0; k < 6; k++)
            frame();
        EXPECT_EQ(count(kStamp), 0u);
        EXPECT_EQ(count(kFollow), 6u);
        g_calls.clear();
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kStamp, kStamp, kRelease}));
        EXPECT_EQ(given(g_calls[0], 2), (Call{kStamp, c.first, kEntry, 0, 0}));
        EXPECT_EQ(g_calls[1].r4, c.second);
        EXPECT_EQ(get8(kSlot), 0u);
        TearDown();
    }
}

} // namespace
