// The two-form large enemy: the set-up by its placement word, the first
// form's frame and projected pair, the leave, both destructions, and the
// unhittable return to depth between the forms.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kReserve = 0x06017716, kClear = 0x0604432E, kFill = 0x060448C4, kScript = 0x0601617C,
              kPiece = 0x060488A2, kFixed = 0x0605B2F4, kRandom = 0x0605B91E, kProject = 0x0600C1F4,
              kPair = 0x06044370, kFormation = 0x06044960, kParts = 0x0603242C, kHit = 0x06027D42,
              kScore = 0x0602A246, kPattern = 0x060464A8, kAimed = 0x06032014, kDepthColour = 0x0602AA2A,
              kLeaveTest = 0x0604ED24, kRelease = 0x0601788A, kDepthBits = 0x06044768, kPlace8 = 0x0604439E,
              kPlace9 = 0x06044568, kDraw = 0x0600E9CE, kToward = 0x06045120, kMove = 0x060163C2,
              kAim = 0x06031B90, kChildren = 0x0604E5F8, kExplode = 0x06007EC8;
constexpr u32 kMovement = 0x060EA6EC, kAttack = 0x060EB24A, kShots = 0x060EB034, kSides = 0x060EB79C;
constexpr u32 kRun = 0x060BF44C + 96 * 20;
// Local frame of the routine under test, 332 bytes below the starting stack. The offsets from it
// used below depend on the routine's stack layout.
constexpr u32 kFrame = kStack - 4 * 8 - 300;
constexpr u32 kSprite = kObj + 0x10;
constexpr u32 kEntry = 0x060A1000;
constexpr u32 kShotSlot = slot_at(330);

// Address of record i in the enemy's reserved run; records are 96 bytes long.
constexpr u32 rec(u32 i) {
    return kRun + 96 * i;
}

using Reserve = Answer<kReserve>;
using Random = Answer<kRandom>;
using Hit = Answer<kHit>;
using LeaveTest = Answer<kLeaveTest>;
using Aimed = Answer<kAimed>;
using Toward = Answer<kToward>;
using Aim = Answer<kAim>;

// Answers the integer argument as 16.16 fixed point, so that the offsets stored in the records can
// be checked as real numbers.
void fixed(SH2Context& c) {
    log().push_back({kFixed, c.r[4], 0, 0, 0, 0});
    c.r[0] = c.r[4] << 16;
    rts(c);
}
// The linked-part spawner sees the frame's copy of the part list.
u32& seen_parts() {
    // Holds the first word of the list as it was during the call, since later code may reuse the
    // frame.
    static u32 v;
    return v;
}
void parts(SH2Context& c) {
    seen_parts() = get32(c.r[5]);
    Answer<kParts>::fn(c);
}

class TwoFormEnemyTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (auto [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kReserve, reserve},
                 {kClear, Answer<kClear>::fn},
                 {kFill, Answer<kFill>::fn},
                 {kScript, Answer<kScript>::fn},
                 {kPiece, Answer<kPiece>::fn},
                 {kFixed, fixed},
                 {kRandom, Random::fn},
                 {kProject, Answer<kProject>::fn},
                 {kPair, Answer<kPair>::fn},
                 {kFormation, Answer<kFormation>::fn},
                 {kParts, parts},
                 {kHit, Hit::fn},
                 {kScore, Answer<kScore>::fn},
                 {kPattern, Answer<kPattern>::fn},
                 {kAimed, Aimed::fn},
                 {kDepthColour, Answer<kDepthColour>::fn},
                 {kLeaveTest, LeaveTest::fn},
                 {kRelease, Answer<kRelease>::fn},
                 {kDepthBits, Answer<kDepthBits>::fn},
                 {kPlace8, Answer<kPlace8>::fn},
                 {kPlace9, Answer<kPlace9>::fn},
                 {kDraw, Answer<kDraw>::fn},
                 {kToward, Toward::fn},
                 {kMove, Answer<kMove>::fn},
                 {kAim, Aim::fn},
                 {kChildren, Answer<kChildren>::fn},
                 {kExplode, Answer<kExplode>::fn},
                 {kMovement, Answer<kMovement>::fn},
                 {kAttack, Answer<kAttack>::fn},
                 {kShots, Answer<kShots>::fn},
                 {kSides, Answer<kSides>::fn},
             })
            stand_in(a, fn);
        Reserve::value() = kRun;
        // The low byte 0xCD feeds the set-up's expected value at +0x96: 0xCD & 63 is 13, added to
        // the 0x30 seeded below.
        Random::value() = 0x1234ABCD;
        Hit::value() = 0;
        LeaveTest::value() = 0;
        Aimed::value() = 0;
        Toward::value() = 0;
        Aim::value() = 0x5500;
        put_bytes(kObj, {0, 0, 0});
        put32(p_mnk::kGameProgress, 0x47);
        put_bytes(0x060F6344 + 2, {0x30});
        put16(0x060F6394 + 8, 200);
        put32(0x060F2ADC, 0x060E1234);
        // The word at 0x060C5534 is a pointer, and the depth compared with the enemy's lies 32
        // bytes into what it points to. Here that depth is 100.
        put32(0x060C5534, kEntry);
        put32(kEntry + 32, fx(100));
        put_bytes(0x060C553C, {0xFF});
        // Different starting counts, so that a step on the wrong counter shows.
        put32(p_mnk::kEnemiesAppeared, 3);
        put32(p_mnk::kEnemiesDestroyed, 1);
    }
    // The reservation as the game's: the run's address in +0xBC.
    static void reserve(SH2Context& c) {
        log().push_back({kReserve, c.r[4], c.r[5], c.r[6], c.r[7], 0});
        // A failed reservation leaves the slot untouched and returns 0. On success the slot also
        // keeps the requested argument at +0x9D.
        if (Reserve::value() != 0) {
            put32(c.r[4] + 0xBC, Reserve::value());
            put_bytes(c.r[4] + 0x9D, {u8(c.r[5])});
        }
        c.r[0] = Reserve::value();
        rts(c);
    }
    // Enters a phase without running the set-up, so it must supply what the set-up would leave:
    // the run's address, the projection switch and the state byte, which is 1 in phase 2 and 0xF1
    // otherwise. Depth 150 lies beyond the entry's 100.
    void in_phase(u32 phase) {
        log().clear();
        put_bytes(kObj, {u8(phase == 2 ? 1 : 0xF1), 0, u8(phase)});
        put32(kObj + 0xBC, kRun);
        put16(kObj + 0x78, 1);
        put16(kObj + 0x74, 0);
        put32(kObj + 0x3C, fx(150));
    }
    // Addresses passed to the draw routine, in call order, which is the order the tests pin down.
    std::vector<u32> drawn() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(kDraw))
            out.push_back(c.r4);
        return out;
    }
};

TEST_F(TwoFormEnemyTest, SetUpWithoutRecordsFreesSlotUncounted) {
    Reserve::value() = 0;
    run(p_stg_l::f_060E9F54);
    // The reservation comes first, and its failure ends the set-up before any other call or count.
    EXPECT_EQ(addresses(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 3u);
}

TEST_F(TwoFormEnemyTest, SetUpByPlacementWord) {
    struct Case {
        u16 placement;
        u16 state_after;
        u16 projection;
        u16 hit_points;
    };
    // The low four bits stay as the state and bit 8 switches the projection off: 0x0123 leaves 3
    // with projection 0. A state of 0 gets 240 hit points, the others here the 200 seeded in the
    // table.
    const Case cases[] = {{0x0123, 3, 0, 200}, {0x0010, 0, 1, 240}, {0x0005, 5, 1, 200}, {0x0100, 0, 0, 240}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.placement);
        log().clear();
        put_bytes(kObj, {0, 0, 0});
        put16(kObj + 0x70, k.placement);
        run(p_stg_l::f_060E9F54);
        EXPECT_EQ(get16(kObj + 0x70), k.state_after);
        EXPECT_EQ(get16(kObj + 0x78), k.projection);
        EXPECT_EQ(get16(kObj + 0x92), k.hit_points);
    }
    // The log is cleared for each case, so from here on the checks describe the last one,
    // placement 0x0100.
    EXPECT_EQ(addresses(),
              (std::vector<u32>{kReserve, kClear, kFill,  kScript,    kScript, kScript, kScript, kPiece,
                                kFixed,   kFixed, kFixed, kPiece,     kFixed,  kFixed,  kFixed,  kRandom,
                                kProject, kPair,  kPair,  kFormation, kParts,  kSides}));
    EXPECT_EQ(calls_to(kFill)[0].r4, rec(0));
    EXPECT_EQ(calls_to(kFill)[0].r5, kFrame + 216);
    const std::vector<Call> scripts = calls_to(kScript);
    EXPECT_EQ(scripts[0].r4, rec(0));
    EXPECT_EQ(scripts[1].r5, 0x060F2714u);
    EXPECT_EQ(scripts[3].r4, rec(5));
    EXPECT_EQ(get32(rec(6) + 60), fx(69));
    EXPECT_EQ(get32(rec(7) + 60), fx(-68));
    EXPECT_EQ(get32(rec(7) + 64), fx(-16));
    EXPECT_EQ(get32(rec(7) + 68), 0xFFFC0000u);
    EXPECT_EQ(get16(rec(0) + 76), 128u);
    // The stacked argument is compared with itself, which leaves that field open while the others
    // are checked.
    EXPECT_EQ(calls_to(kParts)[0], (Call{kParts, kObj, kFrame + 12, 208, 48, calls_to(kParts)[0].stacked}));
    // The word seeded at 0x060F2ADC arrived through the pointer into the frame, so the list was
    // copied before the call.
    EXPECT_EQ(seen_parts(), 0x060E1234u);
    EXPECT_EQ(get8(kObj), 0xF1u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get8(kObj + 0x91), 0x85u);
    EXPECT_EQ(get16(kObj + 0x8E), 26u);
    EXPECT_EQ(get32(kObj + 0x6C), 0x060F693Cu);
    EXPECT_EQ(get8(kObj + 0x97), 0x30u);
    EXPECT_EQ(get8(kObj + 0x96), 0x30u + (0xCD & 63));
    EXPECT_EQ(get16(kObj + 0x7A), 2u + 8u);
    EXPECT_EQ(get16(kObj + 0x9E), 0x4000u);
    // The counter is not reset between cases: four set-ups raise it from 3 to 7.
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 7u);
}

TEST_F(TwoFormEnemyTest, FirstFormFrameDrawsProjectedPairOnlyWhenPlayerRidesNearerEntry) {
    struct Case {
        const char* name;
        u16 projection;
        i32 z;
        u8 linked;
        bool placed, shown;
    };
    // Placing depends on the projection switch alone. Drawing also needs the linked byte and a
    // depth strictly beyond the entry's: 150 passes against 100, while 100 against 100 does not.
    const Case cases[] = {
        {"deeper and linked", 1, 150, 0xFF, true, true},
        {"not linked", 1, 150, 0, true, false},
        {"level with entry", 1, 100, 0xFF, true, false},
        {"switched off", 0, 150, 0xFF, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in_phase(1);
        put16(kObj + 0x78, k.projection);
        put32(kObj + 0x3C, fx(k.z));
        put_bytes(0x060C553C, {k.linked});
        run(p_stg_l::f_060E9F54);
        std::vector<u32> order{kHit, kMovement, kDepthColour, kFormation, kAttack, kShots, kDepthBits};
        if (k.placed) order.insert(order.end(), {kPlace8, kPlace9});
        // Six draws with the projected pair, four without it.
        for (u32 i = 0; i < (k.shown ? 6u : 4u); i++)
            order.push_back(kDraw);
        EXPECT_EQ(addresses(), order);
        std::vector<u32> draws{kSprite, rec(4), rec(2), rec(0)};
        // The pair goes in front of the enemy's own parts, so it is drawn before them.
        if (k.shown) draws.insert(draws.begin(), {rec(8), rec(9)});
        EXPECT_EQ(drawn(), draws);
        EXPECT_EQ(calls_to(kHit)[0].r5, 0x060F633Cu);
        if (k.placed) {
            EXPECT_EQ(calls_to(kPlace8)[0].r5, 0x8008u);
            EXPECT_EQ(calls_to(kPlace9)[0], (Call{kPlace9, kObj, 0x8009, 42, 0, 0}));
        }
    }
}

TEST_F(TwoFormEnemyTest, LeavingEnemyOffScreenFreesItselfWithoutScore) {
    for (u32 phase : {1u, 3u}) {
        SCOPED_TRACE(phase);
        in_phase(phase);
        // Bit 15 at +0x74 marks the enemy as leaving; the off-screen test is consulted once it is
        // set.
        put16(kObj + 0x74, 0x8000);
        LeaveTest::value() = 0xFFFFFFFF;
        run(p_stg_l::f_060E9F54);
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(addresses().back(), kRelease);
        EXPECT_TRUE(calls_to(kScore).empty());
        EXPECT_TRUE(calls_to(kDraw).empty());
    }
    // The same answer without the leaving bit: the test must not be called at all, and the enemy
    // stays alive.
    in_phase(1);
    LeaveTest::value() = 0xFFFFFFFF;
    run(p_stg_l::f_060E9F54);
    EXPECT_TRUE(calls_to(kLeaveTest).empty());
    EXPECT_EQ(get8(kObj), 0xF1u);
}

TEST_F(TwoFormEnemyTest, FirstDestructionDropsBackUnhittable) {
    in_phase(1);
    Hit::value() = 0xFFFFFFFF;
    // The two halves differ so that each use can be told apart. The low four bits of 0xA7 are 7,
    // the extra drop in depth expected below, and the low three bits of 0x0D are 5, the expected
    // counter.
    Random::value() = 0x00A7000D;
    put32(kObj + 0x44, fx(1));
    put16(kObj + 0x70, 0x0004);
    put16(kObj + 0x66, 0x0345);
    // Non-zero values, so that the clearing of both bytes can be seen. The end of the transition
    // sets them again.
    put_bytes(kObj + 0x90, {0x21, 0x85});
    run(p_stg_l::f_060E9F54);
    EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kScore, kPattern, kRandom, kAimed, kRandom}));
    EXPECT_EQ(calls_to(kScore)[0].r5, 30000u);
    EXPECT_EQ(calls_to(kPattern)[0].r5, 3u);
    EXPECT_EQ(calls_to(kAimed)[0],
              (Call{kAimed, kSprite, kFrame + 168, 320, 64, calls_to(kAimed)[0].stacked}));
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_EQ(get8(kObj + 0x90), 0u);
    EXPECT_EQ(get8(kObj + 0x91), 0u);
    // The depth before the drop is kept at +0x54, because the transition later moves the enemy
    // back to it.
    EXPECT_EQ(get32(kObj + 0x54), fx(150));
    EXPECT_EQ(get32(kObj + 0x3C), fx(150 - 48 - 7));
    // 0x00048000 is 4.5 in 16.16, so the value falls from 1 to -3.5.
    EXPECT_EQ(get32(kObj + 0x44), fx(1) - 0x00048000);
    EXPECT_EQ(get16(kObj + 0x18), 0x0345u);
    // The low digit 4 survives while 0x0300 is added above it.
    EXPECT_EQ(get16(kObj + 0x70), 0x0304u);
    EXPECT_EQ(get16(kObj + 0x7A), 5u);
    EXPECT_EQ(get16(kObj + 0x92), 15u);
    EXPECT_EQ(get8(kObj + 2), 2u);
}

TEST_F(TwoFormEnemyTest, TransitionFiresEveryEighthFrameWaitsThenReturnsToDepth) {
    // The counter steers the frame. 0 and 8 are multiples of eight and fire; 9 is past the wait
    // and starts the return. 0xFFFF does neither, so it counts as -1 and not as a large number. At
    // 12 the depth is reached, which skips the second approach and the move and enters phase 3.
    struct Case {
        u16 counter;
        u32 shot;
        u32 arrived;
        std::vector<u32> calls;
        u32 phase;
    };
    const Case cases[] = {
        {0, kShotSlot, 0, {kAimed, kRandom, kFormation, kDepthBits, kPlace8, kDraw, kDraw, kDraw}, 2},
        {8, 0, 0, {kAimed, kFormation, kDepthBits, kPlace8, kDraw, kDraw, kDraw}, 2},
        {9, 0, 0, {kToward, kToward, kMove, kFormation, kDepthBits, kPlace8, kDraw, kDraw, kDraw}, 2},
        {0xFFFF, 0, 0, {kFormation, kDepthBits, kPlace8, kDraw, kDraw, kDraw}, 2},
        {12, 0, 1, {kToward, kFormation, kDepthBits, kPlace8, kDraw, kDraw, kDraw}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter);
        in_phase(2);
        put16(kObj + 0x7A, k.counter);
        put32(kObj + 0x54, fx(80));
        // A successful shot is shifted from where it was spawned: 10 + 0x45 - 64 = 15 at +0x34,
        // and 20 + 6 = 26 at +0x3C. A failed one draws no random number.
        put32(kShotSlot + 0x34, fx(10));
        put32(kShotSlot + 0x3C, fx(20));
        Aimed::value() = k.shot;
        Toward::value() = k.arrived;
        Random::value() = 0x00450000;
        run(p_stg_l::f_060E9F54);
        EXPECT_EQ(addresses(), k.calls);
        // The counter is a 16-bit word that steps in each case, so 0xFFFF becomes 0.
        EXPECT_EQ(get16(kObj + 0x7A), (k.counter + 1u) & 0xFFFF);
        EXPECT_EQ(get8(kObj + 2), k.phase);
        // Reaching the depth brings back the state byte 0xF1 that the first destruction had
        // replaced with 1.
        EXPECT_EQ(get8(kObj), k.phase == 3 ? 0xF1u : 1u);
        EXPECT_EQ(drawn(), (std::vector<u32>{rec(8), kSprite, rec(2)}));
        if (k.shot != 0) {
            EXPECT_EQ(calls_to(kAimed)[0].r5, kFrame + 192);
            EXPECT_EQ(get32(kShotSlot + 0x34), fx(10 + 0x45 - 64));
            EXPECT_EQ(get32(kShotSlot + 0x3C), fx(26));
        }
        if (!calls_to(kToward).empty()) {
            // The target is the depth saved at +0x54 and the step is 0x10000, one unit a frame.
            EXPECT_EQ(calls_to(kToward)[0], (Call{kToward, kObj + 0x3C, fx(80), 0x10000,
                                                  calls_to(kToward)[0].r7, calls_to(kToward)[0].stacked}));
        }
        if (calls_to(kToward).size() == 2) {
            EXPECT_EQ(calls_to(kToward)[1].r4, kObj + 0x44);
            EXPECT_EQ(calls_to(kToward)[1].r5, 0u);
            // 0x1999 is about 0.1 in 16.16, the step by which the value at +0x44 returns to zero.
            EXPECT_EQ(calls_to(kToward)[1].r6, 0x1999u);
        }
        if (k.phase == 3) {
            EXPECT_EQ(get8(kObj + 0x91), 0x85u);
            EXPECT_EQ(get8(kObj + 0x90), 0x20u);
        }
    }
}

TEST_F(TwoFormEnemyTest, SecondFormAimsRecordOneBeforeAttacking) {
    in_phase(3);
    run(p_stg_l::f_060E9F54);
    // The aim comes before the attack and the shots, so both can work with this frame's angle in
    // record 1.
    EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kMovement, kAim, kAttack, kShots, kFormation, kDepthBits,
                                             kPlace8, kDraw, kDraw, kDraw}));
    EXPECT_EQ(get16(rec(1) + 78), 0x5500u);
}

TEST_F(TwoFormEnemyTest, SecondDestructionSpawnsChildrenAndBecomesExplosion) {
    in_phase(3);
    Hit::value() = 0xFFFFFFFF;
    // Marks the first word of each of two 48-byte tables, to prove below that both were copied, to
    // +72 and +120 of the frame.
    put32(0x060F2A58, 0x060E4444);
    put32(0x060F2A58 + 48, 0x060E5555);
    run(p_stg_l::f_060E9F54);
    // The records are released before the explosion takes over the slot. Unlike the first
    // destruction, the pattern call precedes the score.
    EXPECT_EQ(addresses(),
              (std::vector<u32>{kHit, kPattern, kScore, kAimed, kChildren, kChildren, kRelease, kExplode}));
    EXPECT_EQ(calls_to(kScore)[0].r5, 50000u);
    const std::vector<Call> children = calls_to(kChildren);
    // The two calls take different lists; the first also passes the frame's start, whose first
    // word is 0x380.
    EXPECT_EQ(children[0], (Call{kChildren, kObj, kFrame + 72, kFrame, 320, 64}));
    EXPECT_EQ(children[1].r5, kFrame + 120);
    EXPECT_EQ(get32(kFrame + 72), 0x060E4444u);
    EXPECT_EQ(get32(kFrame + 120), 0x060E5555u);
    EXPECT_EQ(get32(kFrame), 0x380u);
    EXPECT_EQ(calls_to(kExplode)[0].r4, 0x0602C28Cu);
    // This destruction raises the count from 1 to 2.
    EXPECT_EQ(get32(p_mnk::kEnemiesDestroyed), 2u);
}

TEST_F(TwoFormEnemyTest, OtherPhasesOnlyCopyTables) {
    in_phase(4);
    put32(0x060F29D4, 0xCAFEF00D);
    run(p_stg_l::f_060E9F54);
    EXPECT_TRUE(log().empty());
    // The copy into the frame happens even for a phase with no work of its own, so it does not
    // depend on the phase. The set-up hands this same place, +216, to the fill routine.
    EXPECT_EQ(get32(kFrame + 216), 0xCAFEF00Du);
}

} // namespace
} // namespace stg_l_test
