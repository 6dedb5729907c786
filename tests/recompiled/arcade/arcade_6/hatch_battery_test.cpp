// The hatch battery: its phase table, start, spiral shots, bursts, the end of
// the bursts and its destruction and burning.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

// Records are 96 bytes long. The battery uses two neighbours: the cover at kRecords and the hatch
// at kRecords + 96.
constexpr u32 kSlot = slot_at(215), kRecords = 0x060B799C + 96 * 10;
constexpr u32 kReserve = 0x0601562A, kHitPoints = 0x06027B5C, kLink = 0x060136A4, kScript = 0x060141CC;
constexpr u32 kStep = 0x0601417A, kItem = 0x06011266, kSound = 0x06011B44, kStop = 0x0604BD7A;
constexpr u32 kRankOf = 0x06027BEC, kTimer = 0x0602824C, kNearest = 0x06027DC8, kParts = 0x0602F07E;
constexpr u32 kTurn = 0x060280A8, kBlend = 0x06014794, kFollow = 0x0601378C, kHit = 0x06024826;
constexpr u32 kScore = 0x06026F26, kBiasDraw = 0x0600E8B8, kPlace = 0x0600EE64, kOffScreen = 0x06014634;
constexpr u32 kRelease = 0x06015792, kStamp = 0x06024280, kFinal = 0x0602EBDC, kFragment = 0x0602826E;
// kBatteryPhase is the address that the gun turret test calls kState. What the battery writes
// there drives the turrets: 2 makes them fire, and a negative value destroys them without points.
constexpr u32 kCases = 0x060E2A68, kSpiral = 0x060F5690, kSignal = 0x060F98A4, kBatteryPhase = 0x060F98A8;
constexpr u32 kModes = 0x060F98AC, kPatches = 0x060F7954, kEntry = 0x060C1BB4;
// Offsets of the code for phases 0 to 12, counted from 0x060E2A52.
constexpr u16 kOffsets[13] = {48, 280, 320, 464, 588, 1102, 1178, 1266, 1318, 1350, 1418, 1458, 1738};

class HatchBattery : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kReserve, kHitPoints, kLink, kScript, kStep, kItem, kSound, kStop, kTimer, kNearest, kTurn,
               kBlend, kFollow, kHit, kScore, kBiasDraw, kPlace, kOffScreen, kRelease, kStamp, kFinal,
               kFragment>();
        record_with_stack_long<kParts>();
        stand_in(kRankOf, rank_at_zero);
        for (u32 i = 0; i < 13; i++)
            put16(kCases + 2 * i, kOffsets[i]);
        put8(kSlot, 1);
        // The start would store this pointer. Setting it here lets a test enter a later phase
        // directly, without running the start first.
        put32(kSlot + 0xBC, kRecords);
        put32(kSlot + 0xA0, kEntry);
        g_answers[kReserve] = kRecords;
        // With this answer no shot is due; the tests that want one answer 0 instead.
        g_answers[kTimer] = 0xFFFFFFFF;
    }
    // Unlike the turret's helper this does not clear g_calls, so calls add up over frames until a
    // test clears them.
    void frame() { handler(p_arcade_6::f_060E2A04, kSlot); }
    void at(u32 phase) { put8(kSlot + 2, phase); }
};

TEST_F(HatchBattery, start_fails_quietly_without_two_records) {
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get32(kAppeared), 0u);
}

TEST_F(HatchBattery, start_sets_up_cover_and_hatch_and_ends_with_the_short_tail) {
    // Each long carries its own index, so the 0x11110001 found later in the cover record shows
    // that entry 1 was read.
    for (u32 i = 0; i < 3; i++)
        put32(0x060EFA1C + 4 * i, 0x11110000 + i);
    frame();
    EXPECT_EQ(get8(kSlot), 125u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x10), 128u);
    EXPECT_EQ(get16(kRecords + 4), 152u);
    EXPECT_EQ(get16(kRecords + 16), 0xFFE8u);
    EXPECT_EQ(get32(kRecords + 64), 0x11110001u) << "the cover starts closed";
    EXPECT_EQ(get16(kRecords + 96 + 16), 0xFFECu);
    EXPECT_EQ(calls_to(kItem).size(), 2u);
    EXPECT_EQ(calls_to(kItem)[1].r4, 84u);
    EXPECT_EQ(get32(kAppeared), 1u);
    EXPECT_EQ(given(g_calls.back(), 3), (Call{kPlace, kSlot + 0x10, kRecords + 96, 0, 0}));
    EXPECT_EQ(get16(kSlot + 0x7E), 0u) << "the start call is not counted in the age";
}

TEST_F(HatchBattery, the_phase_table_of_the_game_data_chooses_the_case) {
    // Phase 9's entry naming the code of phase 1: the battery waits instead.
    put16(kCases + 2 * 9, kOffsets[1]);
    at(9);
    put32(kSignal, 1);
    frame();
    // Phase 1 goes on to 2 because the signal is set. The result is 2 and not 10, since the code
    // that was reached decides the next phase, not the number 9.
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(first(kSound)->r4, 0x8030u);
    EXPECT_EQ(count(kOffScreen), 0u);
    // An offset naming no case: the jump goes to that address.
    record<0x060E2A52 + 100>();
    put16(kCases + 2 * 9, 100);
    at(9);
    g_calls.clear();
    frame();
    // Nothing follows the jump, neither placing nor drawing: the routine at the target address
    // takes over the rest of the call.
    EXPECT_EQ(order(), (std::vector<u32>{0x060E2A52 + 100}));
}

TEST_F(HatchBattery, a_spiral_shot_places_the_list_on_the_turning_circle) {
    // The radius is 0x800 plus random_r, and a coordinate is the high half of radius times factor:
    // 0x800 * 0x4000 gives 0x200. With 0x3FF the radius is 0xBFF, so x is 0x2FF, while the
    // negative product for y floors to -0x300. The value is twice the distance plus random_v, at
    // most 1023: 200 + 5 = 205, but 1000 + 255 is cut to 1023.
    struct Case {
        u32 angle, distance, random_r, random_v, x, y, value;
    } cases[] = {{0x4000, 100, 0x000, 0x05, 0x200, 0x200, 205},
                 {0x0000, 500, 0x3FF, 0xFF, 0x2FF, 0x300, 1023}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // A fresh fixture for each case keeps the angle, the shot count and the recorded calls of
        // the last one out.
        SetUp();
        at(4);
        put16(kSlot + 0x5A, c.angle);
        put16(kSlot + 0x80, 0x0C00);
        put16(kSlot + 0x76, c.distance);
        put16(kSlot + 0x7A, 5);
        put16(kSlot + 0x78, 0x4400);
        // The high byte of the angle picks the table entry. The two tables start 64 words apart,
        // so the y factor of one angle is the x factor of the angle a quarter turn further on.
        const u32 h = c.angle >> 8;
        put16(0x0604C550 + 2 * h, 0x4000); // x factor
        put16(0x0604C5D0 + 2 * h, 0xC000); // y factor, negative
        g_answers[kTimer] = 0;
        g_randoms = {c.random_r, c.random_v};
        frame();
        EXPECT_EQ(get16(kSpiral + 4), c.x);
        EXPECT_EQ(get16(kSpiral + 6), c.y) << "minus the floored high half of a negative product";
        EXPECT_EQ(get16(kSpiral + 14), c.value);
        EXPECT_EQ(*first(kParts), (Call{kParts, kSlot, kSpiral, 0x4400, 256}));
        EXPECT_EQ(g_stack_longs[kParts][0], 0xFFFF8040u);
        // The angle moves on by slot + 0x80 after the shot, so the shot itself is placed with the
        // old angle. The sum wraps at 16 bits.
        EXPECT_EQ(get16(kSlot + 0x5A), (c.angle + 0x0C00) & 0xFFFF);
        EXPECT_EQ(get16(kSlot + 0x7A), 4u);
        TearDown();
    }
}

TEST_F(HatchBattery, the_last_burst_hands_over_to_the_side_volleys) {
    at(4);
    // Both counters stand at -1, which means that no shot and no further burst is left.
    put16(kSlot + 0x7A, 0xFFFF);
    put16(kSlot + 0x7C, 0xFFFF);
    g_answers[kTimer] = 0;
    frame();
    EXPECT_EQ(get8(kSlot + 2), 5u);
    // The turrets read this 2 as their signal for a volley.
    EXPECT_EQ(get32(kBatteryPhase), 2u);
    EXPECT_EQ(get16(kSlot + 0x7A), 120u);
    EXPECT_EQ(get8(kModes), 1u);
    EXPECT_EQ(get16(kSlot + 0x72), 1u);
    EXPECT_EQ(calls_to(kScript).back().r5, 0x060EF71Au);
}

TEST_F(HatchBattery, past_its_age_limit_a_burst_gives_way_to_closing) {
    at(4);
    put16(kSlot + 0x7E, 4801);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 7u);
    // The age is still counted in the frame that gives up the burst.
    EXPECT_EQ(get16(kSlot + 0x7E), 4802u);
}

TEST_F(HatchBattery, destroyed_it_burns_patches_the_map_and_spawns_its_final_list) {
    at(5);
    put16(kSlot + 0x7A, 9);
    put16(kSlot + 0x66, 0x0444);
    g_answers[kHit] = 0xFFFFFFFF;
    g_answers[kStep] = 0;
    frame();
    EXPECT_EQ(first(kScore)->r5, 10000u);
    EXPECT_EQ(get32(kDestroyed), 1u);
    // The same write brings down the turrets that are still standing, without points for them.
    EXPECT_EQ(get32(kBatteryPhase), 0xFFFFFFFFu);
    EXPECT_EQ(get8(kSlot), 255u);
    EXPECT_EQ(get8(kSlot + 2), 10u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0444u);
    EXPECT_EQ(count(kBiasDraw), 1u) << "the frame of the hit still draws";
    std::vector<u32> stamped;
    g_randoms = {0x3F};
    for (int k = 0; k < 300 && get8(kSlot) != 0; k++) {
        // Since the calls are cleared each time round, the counts after the loop speak of the last
        // frame run, the one that frees the slot.
        g_calls.clear();
        frame();
        for (const Call& c : calls_to(kStamp))
            stamped.push_back((c.r4 - kPatches) / 12);
        if (count(kFinal) != 0) {
            EXPECT_EQ(get8(kSlot + 2), 12u);
        }
    }
    // Patches are 12 bytes each. They are stamped in pairs, from the highest pair down.
    EXPECT_EQ(stamped, (std::vector<u32>{6, 7, 4, 5, 2, 3}));
    EXPECT_EQ(get8(kModes), 0xFFu);
    EXPECT_EQ(get32(kSignal), 0xFFFFFFFFu) << "released";
    EXPECT_EQ(count(kRelease), 1u);
}

} // namespace
