// Boss part C: hidden until cued, moving into place in 22 steps, firing the
// ordered cycles, damage only late in the fight, going down to a wreck that
// starts the body's recoil; and the body's random barrel directions.
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

// Slot 215 holds part C and slot 209 the body it hangs on. SetUp stores the body's address at + 8,
// the link to the parent.
constexpr u32 kSlot = slot_at(215), kBody = slot_at(209);
constexpr u32 kPivot = 0x060B799C + 96 * 30;
constexpr u32 kPairC = 0x060F1368, kLevel = 0x060F1370, kTable = 0x060E39BC;
// One 16-bit jump offset for each phase from 0 to 11. SetUp writes them into the table through
// which the handler finds its phase's code, so a changed entry would send that phase somewhere
// else.
constexpr u16 kOffsets[12] = {32, 74, 110, 144, 168, 214, 400, 434, 474, 534, 580, 774};
constexpr u32 kPlace = 0x06013B9E, kDefaults = 0x060E08F6, kHitPoints = 0x06027B5C, kReserve = 0x0601562A;
constexpr u32 kStart = 0x060141CC, kStep = 0x0601417A, kAtParent = 0x06013AD6, kBurst = 0x0602F07E;
constexpr u32 kFragment = 0x0602826E, kFinal = 0x0602EBDC, kRelease = 0x06015792, kNearest = 0x06027DC8;
constexpr u32 kTurn = 0x060280A8, kStandOff = 0x06014130, kDamage = 0x06024826, kNoDamage = 0x06024998;
constexpr u32 kPoints = 0x06026F26, kQueue = 0x0600EE28;

// The defaults describe a part C that may take damage: level 3 with the body in phase 8. The tests
// change what their case needs and drive the handler one phase at a time through frame.
class PartC : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kPlace, kDefaults, kHitPoints, kReserve, kStart, kStep, kAtParent, kBurst, kFragment, kFinal, kRelease,
               kNearest, kTurn, kStandOff, kDamage, kNoDamage, kPoints, kQueue>();
        for (u32 i = 0; i < 12; i++)
            put16(kTable + 2 * i, kOffsets[i]);
        g_answers[kReserve] = kPivot;
        put8(kSlot, 1);
        put32(kSlot + 8, kBody);
        put32(kSlot + 188, kPivot);
        put16(kSlot + 112, 1);
        put8(kBody + 2, 8);
        put32(kLevel, 3);
    }
    // Forces the phase and drops the calls of the frame before, so order and count see a single
    // frame. A test that follows the handler's own phase changes passes get8(kSlot + 2) back in.
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E394C, kSlot);
    }
    // Part C uses the second of two three-byte entries at kPairC, hence the + 3. Byte 0 is the
    // state it reports, byte 1 the order or aim it is given and byte 2 the cycles left to fire.
    u32 entry(u32 i) const { return get8(kPairC + 3 + i); }
    void set(u32 i, u32 v) { put8(kPairC + 3 + i, v); }
    size_t count(u32 at) const {
        const std::vector<u32> v = order();
        return size_t(std::count(v.begin(), v.end(), at));
    }
};

TEST_F(PartC, set_up_reserves_its_pivot_and_waits_hidden_for_its_cue) {
    frame(0);
    EXPECT_EQ(get8(kSlot), 125u);
    EXPECT_EQ(get16(kSlot + 142), 6u);
    EXPECT_EQ(get8(kSlot + 145), 2u);
    EXPECT_EQ(get16(kPivot + 4), 454u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kDefaults, kHitPoints, kReserve, kDefaults}));
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace})) << "aim 0: hidden";
    // Aim 1 picks the second 32-bit pointer, at + 4, and that pointer must reach kStart in r5.
    put32(0x060EEC8C + 4, 0x060F9000);
    set(1, 1);
    frame(2);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kStart}));
    EXPECT_EQ(g_calls[1].r5, 0x060F9000u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
}

TEST_F(PartC, a_gone_parent_frees_it_and_keeps_its_pivot) {
    // An answer of -1 from kPlace means the parent is gone. The frame must stop right there, even
    // in phase 7, which otherwise belongs to firing.
    g_answers[kPlace] = 0xFFFFFFFF;
    put8(kPivot, 0x80);
    frame(7);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kPivot), 0x80u);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace}));
}

TEST_F(PartC, moves_into_place_over_22_frames_then_aims) {
    for (u32 i = 0; i < 22; i++)
        put8(0x060EC068 + i, i + 1);
    set(1, 2);
    put32(kSlot + 80, 0x11110000);
    frame(4);
    EXPECT_EQ(get32(kSlot + 80), 0xFFE80000u);
    EXPECT_EQ(get16(kSlot + 20), 466u);
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(g_calls[1].r5, kBody + 16);
    EXPECT_EQ(g_calls.back().at, kQueue);
    for (u32 n = 0; n < 22; n++) {
        // Put back to 64.0 before each frame, so the result holds one table step and not the sum
        // of those before: 0x003F0000 for n = 0 and 0x002A0000 for n = 21.
        put32(kSlot + 56, 0x00400000);
        frame(5);
        ASSERT_EQ(get32(kSlot + 56), 0x00400000u - ((n + 1) << 16)) << n;
    }
    put16(kBody + 94, 0x1000);
    frame(5);
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(get32(kSlot + 80), 0xFFEC0000u);
    EXPECT_EQ(entry(0), 1u);
    EXPECT_EQ(get16(kSlot + 20), 462u);
    EXPECT_EQ(get8(kSlot + 144), 0x20u);
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kNearest, kTurn, kTurn, kQueue, kStandOff, kDamage, kQueue}));
    EXPECT_EQ(g_calls[3].r5, 0x200u) << "aim 2 x 256";
    EXPECT_EQ(g_calls[4].r4, kPivot);
    EXPECT_EQ(g_calls[5].r7, 0x4800u);
    // The two half turns add up to 0x10000, which a 16-bit field drops, so the body's 0x1000 comes
    // through unchanged.
    EXPECT_EQ(get16(kSlot + 94), (0x1000u + 0x8000 + 0x8000) & 0xFFFF);
}

TEST_F(PartC, fires_the_ordered_cycles) {
    set(1, 5);
    set(2, 2);
    frame(6);
    EXPECT_EQ(entry(0), 2u);
    EXPECT_EQ(get8(kSlot + 2), 7u);
    u32 bursts = 0;
    g_answers[kStep] = 0x80000000;
    // Follows the phases the handler picks until it is back in 6. The limit of 10 keeps a handler
    // that never gets there from hanging the test.
    for (int i = 0; i < 10 && get8(kSlot + 2) != 6; i++) {
        frame(get8(kSlot + 2));
        bursts += u32(count(kBurst));
    }
    EXPECT_EQ(bursts, 2u);
    EXPECT_EQ(entry(2), 0u);
    EXPECT_EQ(entry(0), 1u);
}

TEST_F(PartC, damage_only_at_level_3_before_the_body_leaves) {
    struct Case {
        u32 level, body_phase;
        bool damage;
    } cases[] = {{2, 8, false}, {3, 16, true}, {3, 17, false}, {0x7FFFFFFF, 0, true}};
    // Level 3 is a lower bound, as 0x7FFFFFFF still allows damage, and a body phase of 16 passes
    // where 17 does not. The two counts are checked as opposites, so exactly one of the routines
    // has to run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        put32(kLevel, c.level);
        put8(kBody + 2, c.body_phase);
        set(1, 5);
        frame(6);
        EXPECT_EQ(count(kDamage), c.damage ? 1u : 0u);
        EXPECT_EQ(count(kNoDamage), c.damage ? 0u : 1u);
        TearDown();
    }
}

TEST_F(PartC, shot_down_or_shut_down_it_goes_down_to_a_wreck) {
    for (bool shot : {true, false}) {
        SCOPED_TRACE(shot);
        // Order 5 with a damage answer of -1 is the shot-down way, which also awards points. Order
        // 127 is the shut-down way, with no points and one turn call fewer.
        SetUp();
        set(1, shot ? 5 : 127);
        g_answers[kDamage] = 0xFFFFFFFF;
        frame(6);
        EXPECT_EQ(get8(kSlot + 2), 9u);
        EXPECT_EQ(count(kPoints), shot ? 1u : 0u);
        EXPECT_EQ(count(kTurn), shot ? 2u : 1u);
        set(1, 5);
        put16(kSlot + 102, 0x4200);
        g_randoms = {3, 0, 0, 0, 0, 0, 0};
        // Entry 1 of both tables gets a value that can be recognised later: 0x01E0 must end up in
        // the slot's + 20 and 0x3333 in the body's + 120.
        put16(0x060EC07E + 2, 0x01E0);
        put16(0x060EC082 + 2, 0x3333);
        put32(kSlot + 76, 5);
        u32 fragments = 0;
        for (int i = 0; i < 40 && get8(kSlot + 2) != 11; i++) {
            frame(get8(kSlot + 2));
            fragments += u32(count(kFragment));
            EXPECT_EQ(count(kDamage) + count(kNoDamage), 0u);
        }
        EXPECT_EQ(fragments, 6u);
        EXPECT_EQ(entry(0), 0xFFu);
        EXPECT_EQ(get16(kSlot + 24), 0x4200u);
        EXPECT_EQ(get16(kSlot + 20), 0x01E0u);
        EXPECT_EQ(get32(kSlot + 76), 0u);
        EXPECT_EQ(get8(kBody + 2), 11u);
        EXPECT_EQ(get16(kBody + 120), 0x3333u);
        // g_calls still holds the frame that reached phase 11, so both kFinal and kRelease must
        // fall in that frame.
        EXPECT_EQ(count(kFinal), 1u);
        EXPECT_EQ(count(kRelease), 1u);
        frame(11);
        EXPECT_EQ(order(), (std::vector<u32>{kPlace, kQueue}));
        TearDown();
    }
}

TEST_F(PartC, random_barrel_directions_for_both_parts) {
    put_bytes(kPairC, {0xFF, 9, 9, 0xFF, 9, 9});
    // The draw of 0xFFFFFFFF gives +6 to the first entry and the draw of 0 gives -6 to the second,
    // stored as the byte 0xFA. The 9 in byte 2 must survive.
    g_randoms = {0xFFFFFFFF, 0};
    ctx.r[4] = 0;
    mark_saved();
    run(p_arcade_5::f_060E391C);
    expect_saved();
    EXPECT_EQ(get8(kPairC + 1), 6u);
    EXPECT_EQ(get8(kPairC + 4), u32(-6) & 0xFF);
    EXPECT_EQ(get8(kPairC + 2), 9u);
}

} // namespace
