// The splitting carrier through its phases: the set-up's fields, draws and
// calls, no free record run, the ends of flight (destroyed with and without
// the burst-on-kill flag, arrival, timer), shadow and firing, the hover, the
// burst's fragments and the fragment phase's timeline to the final shots.
#include "tests/recompiled/arcade/stv/enemies_f/parts_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kReserve = 0x0601562A, kRelease = 0x06015792, kAimedList = 0x0602EB30, kTurnedList = 0x0602ECDE;
constexpr u32 kFill = 0x06040D90, kShadowRecord = 0x0604083C, kSound = 0x06011B44, kProject = 0x0600BEF8;
constexpr u32 kHeadingVelocity = 0x060315C4, kHits = 0x06024826, kPhaseStep = 0x0602E5AE, kMove = 0x06014412;
constexpr u32 kFire = 0x06045506, kDirection = 0x06031E14, kStep = 0x0601417A, kDraw = 0x0600DBAE;
constexpr u32 kDivide = 0x06057B38, kPolar = 0x06014570, kRandom = 0x06058176, kScriptStart = 0x060141CC;
constexpr u32 kPlaceAround = p_stv::kit_entry::kPlaceAround, kOnPlane = p_stv::kit_entry::kOnEntryPlane;
constexpr u32 kBreakUp = p_stv::kit_entry::kBreakUp;
const u32 kShot = enemies_test::slot(330);
// Carrier fields.
constexpr u32 kTimer = 124, kBurstDelay = 130, kBurstCounter = 118, kKillFlag = 120;

class Carrier : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        g_by_target.clear();
        for (auto [target, fn] :
             std::initializer_list<std::pair<u32, SH2Fn>>{{kRandom, per_target<kRandom>},
                                                          {kAimedList, per_target<kAimedList>},
                                                          {kFill, per_target<kFill>},
                                                          {kShadowRecord, per_target<kShadowRecord>},
                                                          {kSound, per_target<kSound>},
                                                          {kProject, per_target<kProject>},
                                                          {kHeadingVelocity, per_target<kHeadingVelocity>},
                                                          {kHits, per_target<kHits>},
                                                          {kPhaseStep, per_target<kPhaseStep>},
                                                          {kMove, per_target<kMove>},
                                                          {kOutOfView, per_target<kOutOfView>},
                                                          {kOnPlane, per_target<kOnPlane>},
                                                          {kFire, per_target<kFire>},
                                                          {kDirection, per_target<kDirection>},
                                                          {kRelease, per_target<kRelease>},
                                                          {kPlaceAround, per_target<kPlaceAround>},
                                                          {kBreakUp, per_target<kBreakUp>},
                                                          {kStep, per_target<kStep>},
                                                          {kDraw, per_target<kDraw>},
                                                          {kDivide, per_target<kDivide>},
                                                          {kPolar, per_target<kPolar>},
                                                          {kTurnedList, per_target<kTurnedList>},
                                                          {kScriptStart, per_target<kScriptStart>}})
            stand_in(target, fn);
        put32(kPart + part::kParent, kParent);
        // One foreign bit is set beforehand, so the tests can see that the carrier adds and
        // removes its own bit without disturbing others.
        put16(kParent + part::kPartMask, 0x0001);
        put32(kPart + part::kZ, 0x00400000);
        put16(kPart + part::kHeading, 0x3000);
        // 0x40 / 0x20 = 2 is the index for all four tables below: offset 4 for words, 8 for longs
        // and 2 for bytes.
        put32(0x0608DBA4, 0x40);           // level 2
        put16(0x06068BF4 + 4, 0x0123);     // flight timer
        put32(0x06068C04 + 8, 0x00050000); // z speed base
        put16(0x06066CE4 + 4, 0x0033);     // hit points
        put8(0x06066CF4 + 2, 0x44);
        g_fire_default();
    }
    // Leaves the queue empty, so the fire routine answers 0 until a test or set_up() queues
    // something else.
    static void g_fire_default() { g_by_target[kFire] = {}; }
    void frame() {
        g_calls.clear();
        run_kit(f_06043F98, kPart);
    }
    // The address is read from the carrier on each use because the set-up chooses the run; before
    // a successful set-up it points at no record.
    static u32 record(u32 k) { return get32(kPart + part::kRecordRun) + run::kBytes * k; }
    // Runs the set-up and the first flight frame in one call. Rewinding the phase lets a test
    // repeat it with another spawn word, but the parent's mask keeps whatever earlier calls did to
    // it.
    void set_up(u32 word) {
        put8(kPart + part::kPhase, 0);
        put16(kPart + part::kSpawnWord, word);
        // Taken in this order by the set-up; the third value, 0x1234, is what gets subtracted from
        // the z speed base.
        g_by_target[kRandom] = {0x0000000D, 0x0000003F, 0x00001234};
        // 0xFFFFFFFF says that no shot was made, and 0 from the hit routine that the carrier was
        // not destroyed, so the first flight frame ends nothing.
        g_by_target[kFire] = {0xFFFFFFFF};
        g_by_target[kHits] = {0};
        frame();
    }
};

TEST_F(Carrier, SetUpFieldsAndFirstFlight) {
    g_by_target[kAimedList] = {kShot};
    g_by_target[kPhaseStep] = {1};
    // The shot is filled with junk first, to prove that the carrier clears these fields in each
    // shot the list returns.
    put32(kShot + part::kVelocityX, 9);
    put16(kShot + part::kSpawnWord, 9);
    set_up(0x310F);
    EXPECT_EQ(get8(kPart), 0xDBu);
    EXPECT_EQ(get8(kPart + part::kPhase), 1u);
    EXPECT_EQ(get8(kPart + part::kRecordCount), 5u);
    EXPECT_EQ(get32(kPart + part::kFrameTable), 0x06075700u);
    EXPECT_EQ(get16(kPart + part::kColour), 0x2720u);
    EXPECT_EQ(get8(kPart + part::kHitMask), 0x45u);
    EXPECT_EQ(get8(kPart + part::kScoreFlags), 0x20u);
    EXPECT_EQ(get16(kPart + kTimer), 0x0123u - 1); // the first flight frame counted it
    EXPECT_EQ(get16(kPart + kKillFlag), 0u);
    EXPECT_EQ(get16(kPart + part::kSpawnWord), 0x010Fu);
    EXPECT_EQ(get16(kPart + part::kWord114), 5u);
    EXPECT_EQ(get16(kPart + kBurstCounter), 0xFFFFu);
    // The low nibble of the spawn word is the bit number: 0xF gives 1 << 15, and the parent's mask
    // goes from 0x0001 to 0x8001.
    EXPECT_EQ(get16(kPart + part::kPartBit), 0x8000u);
    EXPECT_EQ(get16(kPart + part::kPartClear), 0x7FFFu);
    EXPECT_EQ(get16(kPart + kBurstDelay), 32u);
    EXPECT_EQ(get16(kPart + part::kAngle), 0x3000u);
    EXPECT_EQ(get16(kParent + part::kPartMask), 0x8001u);
    EXPECT_EQ(get16(kPart + part::kSpeed), 0x80u);
    EXPECT_EQ(get16(kPart + part::kHitPoints), 0x33u);
    EXPECT_EQ(get8(kPart + part::kByte98), 0x44u);
    EXPECT_EQ(get32(kPart + part::kStepZ), 0x00050000u - 0x1234);
    EXPECT_EQ(get32(kShot + part::kVelocityX), 0u);
    EXPECT_EQ(get16(kShot + part::kSpawnWord), 0u);
    // The size is written to all five records as well as to the carrier: records 0 to 3 become the
    // fragments and record 4 is the shadow.
    for (u32 k = 0; k < 5; k++)
        EXPECT_EQ(get16(record(k) + run::kSizeWord), 0x180u);
    EXPECT_EQ(get16(kPart + part::kSizeWord), 0x180u);
    EXPECT_EQ(calls_of(kRandom).size(), 3u);
    ASSERT_EQ(calls_of(kSound).size(), 1u);
    EXPECT_EQ(calls_of(kSound)[0].r4, 43u);
    ASSERT_EQ(calls_of(kShadowRecord).size(), 1u);
    EXPECT_EQ(calls_of(kShadowRecord)[0].r5, 4u);
    ASSERT_EQ(calls_of(kAimedList).size(), 1u);
    EXPECT_EQ(calls_of(kAimedList)[0].r5, 0x06068A94u);
    EXPECT_EQ(calls_of(kAimedList)[0].r6, 0x140u);
    // The work area's copies: the fill reads the description list, the hit
    // handling the hit block, both on the stack.
    EXPECT_EQ(calls_of(kFill)[0].r5, calls_of(kHits)[0].r5 - 128);
    // The first flight frame: pattern 9, moved, drawn.
    EXPECT_EQ(get16(kPart + part::kPattern), 9u);
    EXPECT_EQ(calls_of(kMove).size(), 1u);
    // The body is entered in the display list last, after the shadow.
    EXPECT_EQ(listed_at(listed() - 1), kPart + 16);
}

TEST_F(Carrier, SpawnWordBits) {
    // Bit 15 sets the burst-on-kill flag and swaps the level's flight timer for 0x7FFF, seen here
    // after one frame as 0x7FFE.
    set_up(0x8000);
    EXPECT_EQ(get16(kPart + kKillFlag), 1u);
    EXPECT_EQ(get16(kPart + kTimer), 0x7FFEu);
    EXPECT_EQ(get16(kPart + part::kSpawnWord), 0u);
    EXPECT_EQ(get16(kPart + part::kAngle), 0u);
    EXPECT_EQ(get16(kPart + part::kPartBit), 1u);
    set_up(0x0600); // no firing, no shadow
    // Without firing the colour lacks bit 0x2000, the same bit that a carrier loses once it has
    // fired.
    EXPECT_EQ(get16(kPart + part::kColour), 0x0720u);
    EXPECT_TRUE(calls_of(kShadowRecord).empty());
    EXPECT_TRUE(calls_of(kOnPlane).empty());
    EXPECT_TRUE(calls_of(kFire).empty());
}

TEST_F(Carrier, NoRecordRunFreesTheSlot) {
    // Every fourth record is marked as in use, so no free stretch is longer than three and the
    // five needed in a row cannot be found.
    for (u32 k = 0; k < 128; k += 4)
        put8(kRun + run::kBytes * k, 0x80);
    set_up(0);
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_TRUE(calls_of(kSound).empty());
    // The search for records comes before the parent is marked, so a failed set-up leaves no bit
    // behind.
    EXPECT_EQ(get16(kParent + part::kPartMask), 1u);
}

TEST_F(Carrier, FlightEnds) {
    // Low nibble 3 gives bit 0x0008, which joins the foreign bit to make 0x0009.
    set_up(0x0003);
    const u32 flying = get16(kParent + part::kPartMask);
    ASSERT_EQ(flying, 0x0009u);
    // Destroyed with the burst-on-kill flag: hover, bit cleared, nothing drawn.
    put16(kPart + kKillFlag, 1);
    // 0xFFFFFFFF from the hit routine means destroyed. With the flag set the carrier is not
    // removed but goes on to the hover, and gives up its bit at that moment.
    g_by_target[kHits] = {0xFFFFFFFF};
    put16(p_stv::render_queue::kDisplayListCount, 0);
    frame();
    EXPECT_EQ(get8(kPart + part::kPhase), 2u);
    EXPECT_EQ(get16(kParent + part::kPartMask), 0x0001u);
    EXPECT_EQ(listed(), 0u);
    // Without it: the records released, the slot handed to the explosion.
    put8(kPart + part::kPhase, 1);
    put16(kPart + kKillFlag, 0);
    put16(kParent + part::kPartMask, 0x0009);
    g_by_target[kHits] = {0xFFFFFFFF};
    frame();
    EXPECT_EQ(calls_of(kRelease).size(), 1u);
    // The slot is reused rather than freed: its routine address is replaced and its kind becomes
    // 1. The parent's bit stays set on this path.
    EXPECT_EQ(get32(kPart + 4), 0x06028FECu);
    EXPECT_EQ(get8(kPart), 1u);
    EXPECT_EQ(get16(kParent + part::kPartMask), 0x0009u);
}

TEST_F(Carrier, ArrivalShadowAndFiring) {
    set_up(0x0000);
    // The step is subtracted from z, so 0x00040000 - 0x00100000 passes zero and counts as arrival.
    // In the last case both are negative: z climbs from -16.0 to -15.0 without crossing zero and
    // stays below the plane at -8.0, so the shadow is left out.
    struct Case {
        u32 z, step;
        u16 timer;
        u32 out_of_view, fire, phase, colour;
        bool shadow;
    } cases[] = {
        {0x00040000, 0x00100000, 50, 0, 0xFFFFFFFF, 2, 0x2720, true}, // reaches 0: arrives
        {0x00400000, 0x00010000, 1, 0, 0, 2, 0x0720, true},           // timer runs out; a shot
        {0x00400000, 0x00010000, 9, 0, 0xFFFFFFFF, 1, 0x2720, true},
        {0xFFF00000, 0xFFFF0000, 9, 0, 0xFFFFFFFF, 1, 0x2720, false}, // below the first plane
    };
    put32(kLinkedEntryPointer, kEntries);
    put32(kEntries + entry::kDepth, 0xFFF80000);
    for (const Case& c : cases) {
        // Kind, phase, mask and colour are restored for every case, since an arrival or a shot in
        // the case before has changed them.
        put8(kPart, 0xDB);
        put8(kPart + part::kPhase, 1);
        put32(kPart + part::kZ, c.z);
        put32(kPart + part::kStepZ, c.step);
        put16(kPart + kTimer, c.timer);
        put16(kPart + part::kColour, 0x2720);
        put16(kParent + part::kPartMask, 1);
        g_by_target[kFire] = {c.fire};
        put16(p_stv::render_queue::kDisplayListCount, 0);
        put16(record(4) + run::kPattern, 1);
        put16(kPart + part::kPattern, 1);
        frame();
        EXPECT_EQ(get8(kPart + part::kPhase), c.phase) << std::hex << c.z;
        EXPECT_EQ(get16(kPart + part::kColour), c.colour) << std::hex << c.z;
        // Two entries are shadow and body. The plane routine is still called when the shadow is
        // dropped.
        EXPECT_EQ(listed(), c.shadow ? 2u : 1u) << std::hex << c.z;
        ASSERT_EQ(calls_of(kOnPlane).size(), 1u);
        EXPECT_EQ(calls_of(kOnPlane)[0].r5, 0x4004u);
    }
    // Out of view: released and freed, the bit kept.
    put8(kPart + part::kPhase, 1);
    put16(kParent + part::kPartMask, 1);
    g_by_target[kOutOfView] = {0xFFFFFFFF};
    frame();
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(calls_of(kRelease).size(), 1u);
    EXPECT_EQ(get16(kParent + part::kPartMask), 1u);
}

TEST_F(Carrier, HoverBurstAndFragments) {
    set_up(0x0000);
    put8(kPart + part::kPhase, 2);
    // A delay of 1 runs out in this frame. The direction answer 0x20 then becomes the high byte of
    // the heading, 0x2000, which the payload uses later.
    put16(kPart + kBurstDelay, 1);
    g_by_target[kDirection] = {0x20};
    frame();
    EXPECT_EQ(get8(kPart + part::kPhase), 3u);
    EXPECT_EQ(get16(kPart + part::kHeading), 0x2000u);
    // The burst: fragments a quarter turn apart about the random base.
    g_by_target[kRandom] = {0xFFFF12FF, 0x7F, 0, 0x10, 0x20};
    // Only fragment 0 flies along direction 0x12, so the velocity check below is limited to that
    // record.
    factors(0x12, 1, 2);
    put16(p_stv::render_queue::kDisplayListCount, 0);
    frame();
    EXPECT_EQ(get8(kPart + part::kPhase), 4u);
    EXPECT_EQ(listed(), 0u);
    EXPECT_EQ(calls_of(kBreakUp).size(), 1u);
    EXPECT_EQ(calls_of(kRandom).size(), 5u); // the base and four speeds (the stand-in break-up draws none)
    for (u32 k = 0; k < 4; k++) {
        EXPECT_EQ(get16(record(k) + run::kHeading), (k * 0x4000 + 0x1200) & 0xFFFF);
        EXPECT_EQ(get32(record(k) + run::kVelocityZ), 0x00028000u);
    }
    // Fragment 0's speed (0x7F & 0x7F) + 0xC0 along direction 0x12.
    EXPECT_EQ(get32(record(0) + run::kVelocityX), 0x13Fu);
    EXPECT_EQ(get32(record(0) + run::kVelocityY), u32(-2 * 0x13F));
    auto pushes = calls_of(kPolar);
    ASSERT_EQ(pushes.size(), 4u);
    EXPECT_EQ(pushes[3].r6, 0x400u);

    // First fragment frame: the payload around the last heading, once.
    put32(kPart + part::kDescription, 0x060F6000);
    for (u32 k = 0; k < 4; k++)
        put16(record(k) + run::kPattern, 1);
    // The four fragments take the first four answers and the carrier's own explosion the fifth.
    g_by_target[kStep] = {0, 0, 0, 0, 0};
    g_by_target[kDivide] = {0x00012222};
    put16(p_stv::render_queue::kDisplayListCount, 0);
    frame();
    EXPECT_EQ(get32(0x060D0704), 0x060F6000u);
    auto payload = calls_of(kTurnedList);
    ASSERT_EQ(payload.size(), 1u);
    EXPECT_EQ(payload[0].r5, 0x060F6000u);
    EXPECT_EQ(payload[0].r6, 0x2000u);
    // The set-up left the counter at 0xFFFF, that is -1, which marks the first fragment frame.
    // Counting it to 0 is what keeps the payload from being fired again.
    EXPECT_EQ(get16(kPart + kBurstCounter), 0u);
    EXPECT_EQ(get16(kPart + part::kScale), 0x2222u);
    EXPECT_EQ(get16(kPart + part::kSizeWord), 0x2222u);
    // Each frame takes 0x1999, about a tenth, off a fragment's z velocity of 2.5.
    EXPECT_EQ(get32(record(0) + run::kVelocityZ), 0x00028000u - 0x1999);
    EXPECT_EQ(listed(), 4u);
    EXPECT_EQ(calls_of(kDraw).size(), 1u);

    // The explosion ends: counter 1 then 2, the body not drawn.
    g_by_target[kStep] = {0, 0, 0, 0, 0x80000000};
    frame();
    EXPECT_TRUE(calls_of(kTurnedList).empty());
    EXPECT_TRUE(calls_of(kDraw).empty());
    EXPECT_EQ(get16(kPart + kBurstCounter), 2u);
    // The counter stands at 2 and rises by one per frame, so 23 frames bring it to 25. The carrier
    // must still be there, because the shots wait for a frame that begins with 25.
    for (int n = 0; n < 23; n++)
        frame();
    EXPECT_EQ(get16(kPart + kBurstCounter), 25u);
    EXPECT_EQ(get8(kPart), 0xDBu);
    // The frame starting at 25: each fragment's shots, the carrier gone.
    g_by_target[kAimedList] = {kShot, 0, kShot, kShot};
    put32(kShot + part::kZ, 5);
    put16(p_stv::render_queue::kDisplayListCount, 0);
    frame();
    EXPECT_EQ(calls_of(kAimedList).size(), 4u);
    // Each list starts from the fragment's own record, not from the carrier, so the shots leave
    // from where the pieces have flown.
    EXPECT_EQ(calls_of(kAimedList)[1].r4, record(1));
    EXPECT_EQ(calls_of(kAimedList)[1].r5, 0x060758F0u);
    EXPECT_EQ(get32(kShot + part::kZ), 0u);
    EXPECT_EQ(get16(kShot + part::kSpawnWord), 0xC0u);
    EXPECT_EQ(get16(kShot + part::kExtraX), 0xFFu);
    // The five records go back in a single release before the slot is freed, and nothing is listed
    // in this last frame.
    EXPECT_EQ(calls_of(kRelease).size(), 1u);
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(listed(), 0u);
}

} // namespace
} // namespace kit_test
