// The large enemy with two turrets and a marker: the set-up's settings from
// the spawn word, the special start, the tables by game progress, the run's
// order of calls, the marker's depth condition, leaving off screen, and the
// hand-over on destruction.
#include <deque>

#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kReserve = 0x06017716, kClear = 0x0604432E, kMarkerFlags = 0x06044370, kFill = 0x060448C4,
              kHeight = 0x0602A748, kScriptStart = 0x06034380, kProjectOnly = 0x0600C1F4, kParts = 0x0603242C,
              kPlaceRecords = 0x06044960, kRandom = 0x0605B91E, kHit = 0x06027D42, kScore = 0x0602A246,
              kReset = 0x0604940C, kActivate = 0x06007EC8, kScript = 0x060344D4, kBehaviour = 0x0603F0B4,
              kMove = 0x060163C2, kOffScreen = 0x0604ED24, kRelease = 0x0601788A, kView = 0x0604439E,
              kTurrets = 0x060EC830, kQueue = 0x0600E6E6, kDepthFlag = 0x06044768;
// Three records of 96 bytes: the turrets at kRun and kRun + 96, the marker at kRun + 192.
constexpr u32 kRun = 0x06053000;
constexpr u32 kEntry = 0x060C970C;
constexpr u32 kProgress = 0x06090120, kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kResetRecord = 0x060F6D5C, kHandlers = 0x06079E34;
// The 60 bytes hold two copied tables, 24 bytes at kFrame and 36 at kFrame + 24.
constexpr u32 kFrame = kStack - 32 - 60;

std::deque<u32>& draws() {
    static std::deque<u32> d;
    return d;
}
// Logs itself even when the queue is empty and the answer is 0, so the number and place of the
// draws can be checked without listing their values.
void random(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = draws().empty() ? 0 : draws().front();
    if (!draws().empty()) draws().pop_front();
    rts(c);
}
void reserve(SH2Context& c) {
    log().push_back({kReserve, c.r[4], c.r[5], 0, 0, 0});
    c.r[0] = Answer<kReserve>::value();
    if (c.r[0] != 0) put32(c.r[4] + 0xBC, c.r[0]);
    rts(c);
}

class MarkerLargeEnemyTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kReserve, reserve);
        Answer<kReserve>::value() = kRun;
        stand_in(kRandom, random);
        stand_in(kClear, Answer<kClear>::fn);
        stand_in(kMarkerFlags, Answer<kMarkerFlags>::fn);
        stand_in(kFill, Answer<kFill>::fn);
        stand_in(kHeight, Answer<kHeight>::fn);
        stand_in(kScriptStart, Answer<kScriptStart>::fn);
        stand_in(kProjectOnly, Answer<kProjectOnly>::fn);
        stand_in(kParts, Answer<kParts>::fn);
        stand_in(kPlaceRecords, Answer<kPlaceRecords>::fn);
        stand_in(kHit, Answer<kHit>::fn);
        stand_in(kScore, Answer<kScore>::fn);
        stand_in(kReset, Answer<kReset>::fn);
        stand_in(kActivate, Answer<kActivate>::fn);
        stand_in(kScript, Answer<kScript>::fn);
        stand_in(kBehaviour, Answer<kBehaviour>::fn);
        stand_in(kMove, Answer<kMove>::fn);
        stand_in(kOffScreen, Answer<kOffScreen>::fn);
        stand_in(kRelease, Answer<kRelease>::fn);
        stand_in(kView, Answer<kView>::fn);
        stand_in(kTurrets, Answer<kTurrets>::fn);
        stand_in(kQueue, Answer<kQueue>::fn);
        stand_in(kDepthFlag, Answer<kDepthFlag>::fn);
        Answer<kHit>::value() = 0;
        Answer<kOffScreen>::value() = 0;
        draws().clear();
        put32(0x060C5534, kEntry);
        // Tests that start in phase 1 do not reach the reservation, so the records' address is put
        // in place for them.
        put32(kObj + 0xBC, kRun);
    }
};

// The low four bits of the word times five are the drift, and 0x10 makes it negative: 0x0015 gives
// -25, 0x0305 gives 25, 0x00CF gives 15 * 5 = 75. These bits are gone from the stored word
// afterwards. 0x0305 also loses 0x0200 and keeps 0x0100, while 0x00CF keeps 0x00C0.
TEST_F(MarkerLargeEnemyTest, SetUpTurnsTheSpawnWordIntoItsSettings) {
    struct Case {
        u32 parameter, drift, parameter_after, turret_mode, marker, colour;
    } const cases[] = {
        {0x0015, u32(-25) & 0xFFFF, 0x0000, 0, 1, 0x01C0},
        {0x0305, 25, 0x0100, 1, 0, 0x0240},
        {0x00CF, 75, 0x00C0, 0, 1, 0x01C0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameter);
        log().clear();
        // The pass before left the slot set up, so phase 0 has to be written again.
        put_bytes(kObj, {1, 0, 0});
        put16(kObj + 112, k.parameter);
        // The drift takes the place of this halfword, so the 3 it comes in with has to move to +
        // 116 first.
        put16(kObj + 114, 3);
        // A progress of 0x40 picks word 4 and byte 2, in line with 0x40 >> 4 and 0x40 >> 5, hence
        // the + 8 and + 2 below.
        put32(kProgress, 0x40);
        put16(0x060F26D8 + 8, 0x0321);
        put_bytes(0x060F26D0 + 2, {0x2A});
        put32(kAppeared, 0);
        // The turrets keep the low five bits of one draw each: 0x25 leaves 5 for the first, 0x3E
        // leaves 0x1E for the second.
        draws() = {0x25, 0x3E};
        run(p_stg_l::f_060EC3B2);
        EXPECT_EQ(addresses(), (std::vector<u32>{kReserve, kClear, kMarkerFlags, kFill, kScriptStart,
                                                 kProjectOnly, kParts, kPlaceRecords, kRandom, kRandom}));
        EXPECT_EQ(calls_to(kReserve)[0].r5, 3u);
        EXPECT_EQ(calls_to(kFill)[0].r5, kFrame + 24);
        EXPECT_EQ(calls_to(kParts)[0], (Call{kParts, kObj, kFrame, 0xD0, 48, calls_to(kParts)[0].stacked}));
        EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x06042604u);
        // r7 and the stacked argument are taken from the logged call itself and so are not
        // checked.
        EXPECT_EQ(calls_to(kPlaceRecords)[0],
                  (Call{kPlaceRecords, kRun, kObj + 16, 0x060F6D50, calls_to(kPlaceRecords)[0].r7,
                        calls_to(kPlaceRecords)[0].stacked}));
        EXPECT_EQ(get8(kObj), 0xCBu);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get16(kObj + 114), k.drift);
        EXPECT_EQ(get16(kObj + 116), 3u);
        EXPECT_EQ(get16(kObj + 112), k.parameter_after);
        EXPECT_EQ(get16(kObj + 120), k.turret_mode);
        EXPECT_EQ(get16(kObj + 122), k.marker);
        EXPECT_EQ(get16(kObj + 24), k.colour);
        EXPECT_EQ(get16(kObj + 102), k.colour);
        EXPECT_EQ(get16(kObj + 0x92), 0x0321u);
        EXPECT_EQ(get8(kObj + 0x97), 0x2Au);
        EXPECT_EQ(get8(kObj + 0x91), 0xC5u);
        EXPECT_EQ(get8(kObj + 0x90), 0x20u);
        EXPECT_EQ(get16(kObj + 20), 5u);
        EXPECT_EQ(get8(kObj + 16), 0x42u);
        EXPECT_EQ(get32(kObj + 108), 0x060779A8u);
        EXPECT_EQ(get16(kObj + 0x8E), 14u);
        EXPECT_EQ(get16(kObj + 0x9E), 16u);
        EXPECT_EQ(get16(kRun + 74), 5u);
        EXPECT_EQ(get16(kRun + 96 + 74), 0x1Eu);
        EXPECT_EQ(get16(kRun + 6), 0x0080u);
        EXPECT_EQ(get16(kRun + 96 + 6), 0x0080u);
        EXPECT_EQ(get32(kAppeared), 1u);
    }
}

// The reservation comes before the other set-up calls, so when it fails the slot can be freed with
// none of them made and the enemy not counted.
TEST_F(MarkerLargeEnemyTest, NoRecordsFreesTheSlotAtOnce) {
    Answer<kReserve>::value() = 0;
    put_bytes(kObj, {1, 0, 0});
    run(p_stg_l::f_060EC3B2);
    EXPECT_EQ(addresses(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get32(kAppeared), 0u);
}

// A 16 at + 114 asks for the special start. If the entry's word at + 0xB0 is 1, the depth becomes
// 0x00500000 - 0x00200000 = 0x00300000, and the bytes at + 0x90 and + 0x91 are 0 in place of the
// usual 0x20 and 0xC5. If it is 0, the depth is 0, the height call is made, and the stored 16
// gains 0x0100.
TEST_F(MarkerLargeEnemyTest, SpecialStartAtTheEntryOrOnTheFloor) {
    for (u32 word : {1u, 0u}) {
        SCOPED_TRACE(word);
        log().clear();
        put_bytes(kObj, {1, 0, 0});
        put16(kObj + 114, 16);
        put16(kEntry + 0xB0, word);
        put32(kEntry + 32, 0x00500000);
        // A depth that neither start produces, so both have to write their own.
        put32(kObj + 60, 0x12345678);
        run(p_stg_l::f_060EC3B2);
        if (word == 1) {
            EXPECT_EQ(get32(kObj + 60), 0x00300000u);
            EXPECT_EQ(get8(kObj + 0x90), 0u);
            EXPECT_EQ(get8(kObj + 0x91), 0u);
            EXPECT_EQ(get16(kObj + 116), 16u);
            EXPECT_TRUE(calls_to(kHeight).empty());
        } else {
            EXPECT_EQ(get32(kObj + 60), 0u);
            ASSERT_EQ(calls_to(kHeight).size(), 1u);
            EXPECT_EQ(calls_to(kHeight)[0].r4, kObj + 16);
            EXPECT_EQ(calls_to(kHeight)[0].r5, 0u);
            EXPECT_EQ(get16(kObj + 116), 0x0110u);
        }
    }
}

// The marker is drawn when the entry's depth less the enemy's is below -0x00100000. 0x00100000 -
// 0x00200000 is exactly that and not enough; 0x000FFFFF is one less and is. 0x80000000 -
// 0x00200000 comes out as 0x7FE00000, a positive number, so there is no marker.
TEST_F(MarkerLargeEnemyTest, RunOrderAndTheMarkerDepthCondition) {
    struct Case {
        u32 entry_depth, marker;
        bool drawn;
    } const cases[] = {{0x00100000, 1, false},
                       {0x000FFFFF, 1, true},
                       {0x000FFFFF, 0, false},
                       {0x80000000, 1, false}}; // the last difference wraps positive
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry_depth);
        log().clear();
        put_bytes(kObj + 2, {1});
        put32(kObj + 60, 0x00200000);
        put32(kEntry + 32, k.entry_depth);
        put16(kObj + 122, k.marker);
        run(p_stg_l::f_060EC3B2);
        // The marker is queued ahead of the projection, which is why its call stands apart from
        // the other three.
        std::vector<u32> want{kHit, kScript, kBehaviour, kMove, kView, kPlaceRecords, kTurrets};
        if (k.drawn) want.push_back(kQueue);
        for (u32 a : {kProjectOnly, kQueue, kQueue, kQueue, kDepthFlag})
            want.push_back(a);
        EXPECT_EQ(addresses(), want);
        const std::vector<Call> queued = calls_to(kQueue);
        const std::vector<u32> records = k.drawn ? std::vector<u32>{kRun + 192, kObj + 16, kRun, kRun + 96}
                                                 : std::vector<u32>{kObj + 16, kRun, kRun + 96};
        // An ASSERT, since with fewer calls the indexing below would run past the end.
        ASSERT_EQ(queued.size(), records.size());
        for (size_t i = 0; i < records.size(); i++)
            EXPECT_EQ(queued[i].r4, records[i]) << i;
        EXPECT_EQ(calls_to(kView)[0].r5, 0xFFFF8002u);
        EXPECT_EQ(calls_to(kHit)[0].r5, 0x060715CCu);
        EXPECT_EQ(calls_to(kDepthFlag)[0].r5, 0u);
        EXPECT_EQ(calls_to(kDepthFlag)[0].r6, 2u);
    }
}

// Bit 7 of the stored word decides whether the off-screen question is asked at all. Without it the
// enemy stays, although the answer would be yes. With it the release follows and the slot is
// freed, and the view, placing and drawing calls are left out.
TEST_F(MarkerLargeEnemyTest, LeavesOffScreenOnlyWithBitSeven) {
    put_bytes(kObj, {0xCB, 0, 1});
    Answer<kOffScreen>::value() = 0xFFFFFFFF;
    put16(kObj + 112, 0);
    run(p_stg_l::f_060EC3B2);
    EXPECT_TRUE(calls_to(kOffScreen).empty());
    EXPECT_EQ(get8(kObj), 0xCBu);
    log().clear();
    put16(kObj + 112, 0x80);
    run(p_stg_l::f_060EC3B2);
    EXPECT_EQ(addresses(), (std::vector<u32>{kHit, kScript, kBehaviour, kMove, kOffScreen, kRelease}));
    EXPECT_EQ(get8(kObj), 0u);
}

// A parameter of 0x0200 puts a reset with 0xFF before the one with 2 that both cases make, and
// sets bit 15 of the reset record. Without it the bit is cleared.
TEST_F(MarkerLargeEnemyTest, DestructionScoresResetsAndHandsTheSlotOver) {
    struct Case {
        u32 parameter, resets;
        u16 record_after;
    } const cases[] = {{0x0200, 2, 0x9234}, {0x0000, 1, 0x1234}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameter);
        log().clear();
        Answer<kHit>::value() = 0xFFFFFFFF;
        put_bytes(kObj + 2, {1});
        put16(kObj + 112, k.parameter);
        put16(kObj + 94, 0x4000);
        // Bit 15 starts as the opposite of what is expected, so a record left untouched fails:
        // 0x1234 must become 0x9234, and 0x9234 must become 0x1234.
        put16(kResetRecord, 0x1234 | (k.parameter ? 0 : 0x8000));
        // The draw of 0xFFFFFFF7 is cut to its low bits and picks handler 7, at four bytes an
        // address. That handler is then activated with the enemy's own slot.
        put32(kHandlers + 4 * 7, 0x06123456);
        put32(kDestroyed, 3);
        draws() = {0xFFFFFFF7};
        run(p_stg_l::f_060EC3B2);
        std::vector<u32> want{kHit, kScore};
        for (u32 i = 0; i < k.resets; i++)
            want.push_back(kReset);
        want.push_back(kRandom);
        want.push_back(kActivate);
        EXPECT_EQ(addresses(), want);
        EXPECT_EQ(calls_to(kScore)[0].r5, 10000u);
        const std::vector<Call> resets = calls_to(kReset);
        EXPECT_EQ(resets.back().r6, 2u);
        if (k.resets == 2) {
            EXPECT_EQ(resets[0].r6, 0xFFu);
        }
        EXPECT_EQ(resets.back().r5, kResetRecord);
        EXPECT_EQ(get16(kResetRecord), k.record_after);
        EXPECT_EQ(get16(kObj + 94), 0u);
        EXPECT_EQ(get32(kDestroyed), 4u);
        EXPECT_EQ(calls_to(kActivate)[0].r4, 0x06123456u);
        EXPECT_EQ(calls_to(kActivate)[0].r5, kObj);
    }
}

// The tables are copied to the stack in phase 2 as well, where no call is made. The copies can
// still be read after the return, since giving up the frame does not erase it.
TEST_F(MarkerLargeEnemyTest, OtherPhasesOnlyCopyTheTables) {
    // The tables lie end to end, 0x060F2E24 + 36 being 0x060F2E48, but land the other way round in
    // the frame. The high digits E and D show which is which if they are swapped.
    for (u32 i = 0; i < 36; i += 4)
        put32(0x060F2E24 + i, 0xE0000000 + i);
    for (u32 i = 0; i < 24; i += 4)
        put32(0x060F2E48 + i, 0xD0000000 + i);
    put_bytes(kObj + 2, {2});
    run(p_stg_l::f_060EC3B2);
    EXPECT_TRUE(log().empty());
    for (u32 i = 0; i < 36; i += 4)
        EXPECT_EQ(get32(kFrame + 24 + i), 0xE0000000 + i);
    for (u32 i = 0; i < 24; i += 4)
        EXPECT_EQ(get32(kFrame + i), 0xD0000000 + i);
}

} // namespace
} // namespace stg_l_test
