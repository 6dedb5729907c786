// The gun part: the set-up with its reserved record, the frame-moving phase
// that shrugs off hits, the armed phase's fire at a player on the +y side,
// and the ends that raise or keep the unit flag.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/frame_group_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kHitPoints = 0x0602AE7C, kLink = 0x06015654, kReserve = 0x06017716, kShrug = 0x06027C02,
              kHit = 0x06027A2E, kScore = 0x0602A246, kBand = 0x0603141C, kRelease = 0x0601788A,
              kProject = 0x0600C1F4, kDraw = 0x0600E454, kAim = 0x06031B90, kShots = 0x06032562,
              kDebris = 0x06031F9E, kExplode = 0x06007EC8;
// Record 3 of the pool, counted from 0 in steps of 96 bytes: 0x060BF44C + 0x120 = 0x060BF56C.
constexpr u32 kShown = 0x060BF44C + 96 * 3;

using Reserve = Answer<kReserve>;
using Hit = Answer<kHit>;
using Band = Answer<kBand>;
using Aim = Answer<kAim>;

class GunPartTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        // kPlace writes placed_y() into the object, and the two reactions note the hit record they
        // are given. The rest just log and answer.
        for (auto [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{{kHitPoints, Answer<kHitPoints>::fn},
                                                                         {kLink, Answer<kLink>::fn},
                                                                         {kPlace, place},
                                                                         {kReserve, Reserve::fn},
                                                                         {kShrug, reaction<kShrug>},
                                                                         {kHit, reaction<kHit>},
                                                                         {kScore, Answer<kScore>::fn},
                                                                         {kBand, Band::fn},
                                                                         {kRelease, Answer<kRelease>::fn},
                                                                         {kProject, Answer<kProject>::fn},
                                                                         {kDraw, Answer<kDraw>::fn},
                                                                         {kAim, Aim::fn},
                                                                         {kShots, Answer<kShots>::fn},
                                                                         {kDebris, Answer<kDebris>::fn},
                                                                         {kExplode, Answer<kExplode>::fn}})
            stand_in(a, fn);
        // The defaults describe a quiet call: a record is free, the hit routine answers 0 (still
        // alive) and the band routine answers 0 (still inside).
        Reserve::value() = kShown;
        Hit::value() = 0;
        Band::value() = 0;
        Aim::value() = 0x8000;
        // Equal to the y that in_phase stores, so by default placement changes nothing and phase 1
        // would end at once.
        placed_y() = fx(-30);
        put_bytes(kObj, {0, 0, 0});
        // Order 1 permits firing and 0 withholds it. A value with bit 15 set breaks the part up.
        put16(kFireOrder, 1);
        // Non-zero filler lets a flag cleared by set-up be told from one never touched.
        put_words(kUnitFlags, {0x1111, 0x1111, 0x1111, 0x1111, 0x1111});
        put32(kSectionEnd, 0);
        put32(p_mnk::kGameProgress, 0x65);
        // The armed phase reloads its countdown from the low byte of this word, so 0x3309 must
        // give 0x09.
        put16(0x060F2610 + 6, 0x3309);
        put32(0x060F2640, 0x01020304);
        put32(0x060F2640 + 4, 0x0A0B0C0D);
        put32(p_mnk::kEnemiesAppeared, 4);
    }
    // The flag cleared here is that of unit 3, at 2 * 3 = 6 bytes, which matches the default unit.
    // A case using another unit would have to clear its own word.
    void in_phase(u32 phase, u16 unit = 3) {
        log().clear();
        put_bytes(kObj, {0x9E, 0, u8(phase)});
        put16(kObj + 0x70, unit);
        put32(kObj + 0x38, fx(-30));
        put32(kObj + 0x34, fx(12));
        put16(kObj + 0x18, 0x0207);
        put32(kObj + 0xBC, kShown);
        put_words(kUnitFlags + 6, {0});
    }
};

TEST_F(GunPartTest, SetUpReservesItsRecordAndDrawsNothing) {
    put16(kObj + 0x70, 3);
    // Bit 7 is set on purpose: set-up must drop it and keep the rest, 0x85 becoming 0x05.
    put_bytes(kObj + 0x96, {0x85});
    // A stale value in the record, which set-up has to clear.
    put32(kShown + 0x2C, 0x1234);
    run(p_stg_l::f_060E95A0);
    // The list is exact, so a projection or draw in the set-up call would fail here.
    EXPECT_EQ(addresses(), (std::vector<u32>{kHitPoints, kLink, kPlace, kReserve}));
    EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060F2600u);
    EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
    EXPECT_EQ(calls_to(kReserve)[0].r5, 1u);
    EXPECT_EQ(get8(kObj), 0x9Eu);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get16(kObj + 0x14), 68u);
    EXPECT_EQ(get8(kObj + 0x90), 0x20u);
    EXPECT_EQ(get8(kObj + 0x96), 0x05u);
    EXPECT_EQ(get16(kObj + 0x18), 0x0200u);
    EXPECT_EQ(get16(kUnitFlags + 6), 0u);
    EXPECT_EQ(get16(kShown + 0x04), 68u);
    EXPECT_EQ(get16(kShown + 0x06), 0x0080u);
    EXPECT_EQ(get32(kShown + 0x2C), 0u);
    EXPECT_EQ(get32(kShown + 0x5C), 0x060F5EC0u);
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 5u);
}

// With no record to be had the slot goes back to kind 0 and the appeared count stays at 4, yet the
// flag of unit 1 has already been cleared.
TEST_F(GunPartTest, SetUpWithoutFreeRecordFreesSlotUncounted) {
    Reserve::value() = 0;
    put16(kObj + 0x70, 1);
    run(p_stg_l::f_060E95A0);
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get16(kUnitFlags + 2), 0u);
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 4u);
}

TEST_F(GunPartTest, FrameMovingShrugsOffHitsUntilPlacementLeavesYUnchanged) {
    // At -30 the placement leaves y as it was and the phase moves on to 2. At -31 the part has
    // moved by one, so it stays in phase 1.
    for (i32 y : {-30, -31}) {
        SCOPED_TRACE(y);
        in_phase(1);
        placed_y() = fx(y);
        // Cleared so that the value seen in the previous pass cannot satisfy the check below.
        seen_record() = 0;
        run(p_stg_l::f_060E95A0);
        EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kShrug, kProject, kDraw}));
        // The reaction keeps the exclusive or of the two words it was shown, 0x0B090F09 here, so a
        // wrong copy of either word shows up.
        EXPECT_EQ(seen_record(), 0x01020304u ^ 0x0A0B0C0Du);
        EXPECT_EQ(get8(kObj + 2), y == -30 ? 2u : 1u);
        // The step is old y minus new y: -30 - (-31) = 1.0 for the second pass.
        EXPECT_EQ(get32(kObj + 0x44), fx(-30) - fx(y));
        EXPECT_EQ(calls_to(kDraw)[0].r4, kShown);
        EXPECT_EQ(calls_to(kDraw)[0].r5, 0xFFE00000u);
        EXPECT_EQ(get16(kShown + 0x08), 0x0207u);
        EXPECT_EQ(get32(kShown + 0x24), fx(12));
        EXPECT_EQ(get32(kShown + 0x28), fx(y));
    }
}

TEST_F(GunPartTest, ArmedFiresOnlyAtPlayerOnPlusYSideAndReloads) {
    struct Case {
        u32 direction;
        u8 countdown;
        u16 order;
        bool aimed, fired;
        u8 countdown_after;
    };
    // The player is fired at when the low 16 bits of the direction lie in 0x4000 to 0xC000, both
    // ends included. A countdown of 0 or 1 is due in this call, while 4 just drops to 3. Once
    // aimed, the countdown reloads to 9 even if no shot follows, and with the order withheld it
    // rests at 0 instead of wrapping.
    const Case cases[] = {
        {0x4000, 0, 1, true, true, 0x09},  {0xC000, 1, 1, true, true, 0x09},
        {0xFFFF8000, 0, 1, true, true, 9}, {0x3F00, 0, 1, true, false, 0x09},
        {0xC100, 0, 1, true, false, 0x09}, {0, 0, 1, true, false, 0x09},
        {0x8000, 4, 1, false, false, 3},   {0x8000, 0, 0, false, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.direction);
        in_phase(2);
        put_bytes(kObj + 0x96, {k.countdown});
        put16(kFireOrder, k.order);
        Aim::value() = k.direction;
        run(p_stg_l::f_060E95A0);
        EXPECT_EQ(calls_to(kAim).size(), k.aimed ? 1u : 0u);
        ASSERT_EQ(calls_to(kShots).size(), k.fired ? 1u : 0u);
        if (k.fired) {
            // The direction is passed on whole: 0xFFFF8000 is tested on 16 bits but reaches the
            // shot routine with its upper half intact.
            EXPECT_EQ(calls_to(kShots)[0], (Call{kShots, kObj, 0x060F2620, k.direction, 0x100, 0xFFFF8040}));
        }
        EXPECT_EQ(get8(kObj + 0x96), k.countdown_after);
        EXPECT_EQ(addresses().back(), kDraw);
        EXPECT_EQ(calls_to(kHit).size(), 1u);
        EXPECT_EQ(get8(kObj + 2), 2u);
    }
}

TEST_F(GunPartTest, EndsRaiseUnitFlagExceptSectionEndRemoval) {
    struct Case {
        const char* name;
        u32 phase;
        u16 order;
        u32 hit, section_end, outside;
        std::vector<u32> calls;
        u32 kind;
        u16 flag;
    };
    const Case cases[] = {
        {"broken up moving", 1, 0xFFFF, 0, 0, 0, {kDebris, kExplode}, 0x9E, 0xFFFF},
        {"broken up armed", 2, 0x8000, 0xFFFFFFFF, 0, 0, {kDebris, kExplode}, 0x9E, 0xFFFF},
        {"destroyed", 2, 0, 0xFFFFFFFF, 0, 0, {kPlace, kHit, kScore, kDebris, kExplode}, 0x9E, 0xFFFF},
        {"section over, outside", 2, 0, 0, 1, 1, {kPlace, kHit, kBand, kRelease}, 0, 0},
        {"section over, inside", 2, 0, 0, 1, 0, {kPlace, kHit, kBand, kProject, kDraw}, 0x9E, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in_phase(k.phase);
        put16(kFireOrder, k.order);
        Hit::value() = k.hit;
        put32(kSectionEnd, k.section_end);
        Band::value() = k.outside;
        run(p_stg_l::f_060E95A0);
        EXPECT_EQ(addresses(), k.calls);
        EXPECT_EQ(get8(kObj), k.kind);
        EXPECT_EQ(get16(kUnitFlags + 6), k.flag);
        // The score is given for a kill by hits and not for a break-up by order, so it is checked
        // just where it was called.
        if (!calls_to(kScore).empty()) {
            EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
        }
        if (!calls_to(kDebris).empty()) {
            EXPECT_EQ(calls_to(kDebris)[0].r5, 0x0606FB40u);
            EXPECT_EQ(calls_to(kExplode)[0].r4, 0x0602C5C0u);
        }
    }
}

TEST_F(GunPartTest, OtherPhasesDoNothing) {
    // Phase 3 is the first value past the handled ones, and not even placement may run.
    in_phase(3);
    run(p_stg_l::f_060E95A0);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_l_test
