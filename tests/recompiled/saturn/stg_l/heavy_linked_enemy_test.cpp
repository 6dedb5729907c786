// The heavy linked enemy: set-up and its failure, the table dispatch, the
// arrival, the attack cycle's steps, the withdrawal and lifetime, the
// anchors worked in doubles, and the kill with its destruction countdown.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/queued_stand_ins.h"

namespace stg_l_test {
namespace {

constexpr u32 kHitPoints = 0x0602AE7C, kLink = 0x06015654, kScriptStart = 0x0601617C, kReserve = 0x06017716,
              kPlace = 0x060156F8, kRandom = 0x0605B91E, kSoftHit = 0x06027C02, kHit = 0x06027D42,
              kBurst = 0x06032562, kLinked = 0x060324A4, kStep = 0x0601612A, kOffScreen = 0x0603141C,
              kRelease = 0x0601788A, kDraw = 0x0600EC4C, kAward = 0x0602A246, kParting = 0x060320C0,
              kSpawn = 0x06007CEC, kFlat = 0x0600F1BC;
constexpr u32 kSignal = 0x060F6E28, kWithdraw = 0x060F6D70, kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
// Twelve 16-bit offsets, one for each phase from 0 to 11, counted from 0x060E85A8, which lies 12
// bytes before the table.
constexpr u32 kStepTable = 0x060E85B4;
constexpr u32 kCore = 0x060BF44C; // the first run of the pool
constexpr u32 kBlast = slot_at(330);

using Randoms = Queued<kRandom>;
// Placing moves the object down by a set amount.
u32& drop() {
    static u32 d;
    return d;
}
// Adds drop() to y at +56 with 32-bit wrap, so 0xFFFF0000 moves it by -1.0. The handler can tell
// whether the object is still moving only by comparing y before and after this call.
void place_fn(SH2Context& c) {
    log().push_back({kPlace, c.r[4], 0, 0, 0, 0});
    put32(c.r[4] + 56, get32(c.r[4] + 56) + drop());
    rts(c);
}

using Reserve = Answer<kReserve>;
using Hit = Answer<kHit>;
using Step = Answer<kStep>;
using OffScreen = Answer<kOffScreen>;
using Spawn = Answer<kSpawn>;

class HeavyLinkedEnemyTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kHitPoints, Answer<kHitPoints>::fn);
        stand_in(kLink, Answer<kLink>::fn);
        stand_in(kScriptStart, Answer<kScriptStart>::fn);
        stand_in(kReserve, Reserve::fn);
        stand_in(kPlace, place_fn);
        stand_in(kRandom, Randoms::fn);
        stand_in(kSoftHit, Answer<kSoftHit>::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kBurst, Answer<kBurst>::fn);
        stand_in(kLinked, Answer<kLinked>::fn);
        stand_in(kStep, Step::fn);
        stand_in(kOffScreen, OffScreen::fn);
        stand_in(kRelease, Answer<kRelease>::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        stand_in(kAward, Answer<kAward>::fn);
        stand_in(kParting, Answer<kParting>::fn);
        stand_in(kSpawn, Spawn::fn);
        stand_in(kFlat, Answer<kFlat>::fn);
        Reserve::value() = kCore;
        Hit::value() = Step::value() = OffScreen::value() = 0;
        Spawn::value() = kBlast;
        drop() = 0;
        Randoms::next().clear();
        const u16 offsets[] = {36, 208, 280, 482, 524, 578, 1370, 0x7FF0, 1540, 1664, 1806, 2054};
        for (u32 i = 0; i < 12; i++)
            put16(kStepTable + 2 * i, offsets[i]);
        // The table needs 256 + 64 entries because the cosine is read 64 places beyond the sine,
        // up to index 255 + 64 = 319. The values are no real sine: 5 * i + 3 differs at each
        // index, so a lookup one place off gives a wrong result.
        for (u32 i = 0; i < 320; i++)
            put16(p_mnk::kDirectionXTable + 2 * i, 5 * i + 3);
        // The double add aligns its operands through this table of the image.
        for (u32 n = 1; n <= 32; n++)
            put32(0x06057094 + 4 * n, u32(u64(1) << (32 - n)));
        put_bytes(kObj, {1, 0, 0});
        put32(kObj + 0xBC, kCore);
        put32(kObj + 52, fx(40));
        put32(kObj + 56, fx(-60));
        put32(kObj + 60, fx(300));
        put32(p_mnk::kGameProgress, 0x40); // entry 2 of the progress tables
    }
    // Resets just the log, the kind and the phase. Timers, angles and the shared signal words keep
    // what the previous case left, so a test has to set those it depends on.
    void in_phase(u8 phase) {
        log().clear();
        put_bytes(kObj, {157, 0, phase});
    }
    std::vector<u32> in_between(u32 first, u32 last) const {
        std::vector<u32> out;
        bool on = false;
        for (const u32 a : addresses()) {
            if (a == first) on = true;
            if (on) out.push_back(a);
            if (a == last) break;
        }
        return out;
    }
};

TEST_F(HeavyLinkedEnemyTest, SetUpReservesTheCoreAndAnchorsOrFreesTheSlot) {
    // Both outcomes run from the same start: 1 in the signal word and 7 appeared, so clearing and
    // counting can be told from leaving alone.
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room);
        log().clear();
        put_bytes(kObj, {1, 0, 0});
        put16(kSignal, 0x0001);
        put32(kAppeared, 7);
        Reserve::value() = room ? kCore : 0;
        run(p_stg_l::f_060E8564);
        // Reserving comes last, so by the time it can fail the object has already been filled in.
        // That is why the object's own fields are expected in both passes, while the signal, the
        // count and the phase change only with room.
        EXPECT_EQ(addresses(), (std::vector<u32>{kHitPoints, kLink, kScriptStart, kReserve}));
        EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060F22A8u);
        EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
        EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060F0CA0u);
        EXPECT_EQ(calls_to(kReserve)[0].r5, 3u);
        EXPECT_EQ(get8(kObj), room ? 157u : 0u);
        EXPECT_EQ(get8(kObj + 2), room ? 1u : 0u);
        EXPECT_EQ(get16(kSignal), room ? 0u : 1u);
        EXPECT_EQ(get32(kAppeared), room ? 8u : 7u);
        EXPECT_EQ(get8(kObj + 16), 64u);
        EXPECT_EQ(get16(kObj + 0x8E), 52u);
        EXPECT_EQ(get8(kObj + 0x91), 0x84u);
        EXPECT_EQ(get8(kObj + 0x90), 0x20u);
        EXPECT_EQ(get32(kObj + 108), 0x060F5EC0u);
        if (room) {
            EXPECT_EQ(get16(kCore + 4), 18u);
            EXPECT_EQ(get16(kCore + 6), 0x0080u);
            EXPECT_EQ(get16(kCore + 82), 0x0180u);
            EXPECT_EQ(get32(kCore + 92), 0x060F5EC0u);
        }
    }
}

TEST_F(HeavyLinkedEnemyTest, LatePhasesOnlyCopyTheHitDescription) {
    put32(0x060F25A8, 0x01020304);
    put32(0x060F25AC, 0x05060708);
    // 12 is the first phase past the table and 0xFF the largest byte. Neither may be used as an
    // index, as that would jump through whatever follows the table.
    for (const u8 phase : {u8(12), u8(0xFF)}) {
        in_phase(phase);
        run(p_stg_l::f_060E8564);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kObj + 2), phase);
        // The handler's frame is 52 bytes deep and the two words are copied to +8 in it. The copy
        // happens even for a phase that does nothing.
        EXPECT_EQ(get32(kStack - 52 + 8), 0x01020304u);
        EXPECT_EQ(get32(kStack - 52 + 12), 0x05060708u);
    }
}

TEST_F(HeavyLinkedEnemyTest, ArrivalWaitsUntilTheEntryStopsMovingAndCannotBeDestroyed) {
    // The smallest possible movement, a movement of -1.0 and none at all: only an exact zero ends
    // the arrival.
    for (const u32 moved : {0x00000001u, 0xFFFF0000u, 0u}) {
        SCOPED_TRACE(moved);
        in_phase(1);
        drop() = moved;
        Randoms::next() = {0xFFFFFFFF};
        // This answer would mean a kill wherever kHit is asked. Arrival goes through kSoftHit
        // instead, so the kind must stay 157.
        Hit::value() = 0xFFFFFFFF;
        run(p_stg_l::f_060E8564);
        EXPECT_EQ(get32(kObj + 68), 0u - moved);
        EXPECT_EQ(get8(kObj + 2), moved == 0 ? 2u : 1u);
        if (moved == 0) {
            EXPECT_EQ(get16(kObj + 128), 307u);
        }
        EXPECT_EQ(calls_to(kSoftHit).size(), 1u);
        EXPECT_TRUE(calls_to(kHit).empty());
        EXPECT_EQ(calls_to(kDraw).size(), 2u);
        EXPECT_EQ(get8(kObj), 157u);
    }
}

TEST_F(HeavyLinkedEnemyTest, AttackPeriodPicksVolleyOrStreamUntilItRunsOut) {
    // With progress at entry 2 the words lie 4 bytes in, and only their low bytes are used: 0x1207
    // gives 7 for the volley and 0x3409 gives 9 for the stream.
    put16(0x060F22E8 + 4, 0x1207);
    put16(0x060F2308 + 4, 0x3409);
    struct Case {
        u16 timer;
        u32 random;
        u8 phase;
        u16 signal;
        u32 script;
    };
    // The timer is counted before it is tested, so 1 has run out in this call and 0 has too,
    // without wrapping to 0xFFFF. While time is left, a draw of 0 starts the volley and 1 the
    // stream. The order of rows matters: the third finds the signal still at 1 from the second and
    // must clear it.
    const Case cases[] = {
        {2, 0, 9, 1, 0x060F0CE8}, {100, 1, 10, 1, 0x060F0D2C}, {1, 0, 3, 0, 0}, {0, 0, 3, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timer);
        in_phase(2);
        put16(kObj + 128, k.timer);
        // Filler that shows whether the countdown at +0x96 and the count at +0x97 were really
        // written, including where 0 is expected.
        put_bytes(kObj + 0x96, {0x55, 0x66});
        Randoms::next() = {k.random};
        run(p_stg_l::f_060E8564);
        EXPECT_EQ(get8(kObj + 2), k.phase);
        EXPECT_EQ(get16(kSignal), k.signal);
        EXPECT_EQ(calls_to(kScriptStart).size(), k.script != 0 ? 1u : 0u);
        if (k.phase == 9) {
            EXPECT_EQ(get8(kObj + 0x96), 0x07u);
        }
        if (k.phase == 10) {
            EXPECT_EQ(get8(kObj + 0x96), 0u);
            EXPECT_EQ(get8(kObj + 0x97), 0x09u);
        }
        if (k.script != 0) {
            EXPECT_EQ(calls_to(kScriptStart)[0].r4, kCore);
            EXPECT_EQ(calls_to(kScriptStart)[0].r5, k.script);
        }
        if (k.phase == 3) {
            EXPECT_EQ(get16(kObj + 128), 30u);
        }
        EXPECT_EQ(calls_to(kHit).size(), 1u);
    }
}

TEST_F(HeavyLinkedEnemyTest, OpeningApproachesTheProgressTargetAndThenSprays) {
    struct Case {
        u32 progress;
        u16 angle, after;
        u8 phase;
    };
    // The expected target is 0x3E00 + 8 * progress, held at 0x4000: progress 63 gives 0x3FF8 and
    // 64 gives 0x4000. One call adds up to 0x00C0 and stops at the target, so 0x3FF0 ends at
    // 0x3FF8 and not 0x40B0. Phase 6 begins only if the angle was already at its target when the
    // call began.
    const Case cases[] = {{0, 0, 0x00C0, 5},
                          {0, 0x3E00, 0x3E00, 6},
                          {63, 0x3FF0, 0x3FF8, 5},
                          {64, 0x3FC0, 0x4000, 5},
                          {0x1000, 0x4000, 0x4000, 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.progress << " " << k.angle);
        in_phase(5);
        put32(p_mnk::kGameProgress, k.progress);
        put16(kObj + 114, k.angle);
        // A countdown of 1 reaches 0 within the call and so lets the angle move, whereas 2 does
        // not.
        put_bytes(kObj + 0x96, {1});
        run(p_stg_l::f_060E8564);
        EXPECT_EQ(get16(kObj + 114), k.after);
        EXPECT_EQ(get8(kObj + 2), k.phase);
        // Picture number from the angle, rounded to the nearest 0x400: 0x3E00 + 0x200 = 0x4000,
        // shifted by 10 is 16, plus 1 is 17.
        EXPECT_EQ(get16(kObj + 20), ((k.after + 0x200u) >> 10 & 31) + 1);
        if (k.phase == 6) {
            EXPECT_EQ(get16(kObj + 116), 30u);
        }
    }
    // A countdown still running leaves the angle alone.
    in_phase(5);
    put16(kObj + 114, 0x1000);
    put_bytes(kObj + 0x96, {2});
    run(p_stg_l::f_060E8564);
    EXPECT_EQ(get16(kObj + 114), 0x1000u);
    EXPECT_EQ(get8(kObj + 0x96), 1u);
}

TEST_F(HeavyLinkedEnemyTest, SprayFiresEverySecondCallWhileHoldingThenCloses) {
    in_phase(6);
    put16(kObj + 114, 0x0100);
    // A hold of two calls, so the second call already starts closing.
    put16(kObj + 116, 2);
    // A countdown of 0 fires at once, and the 7 is the shot count, which must go down to 6.
    put_bytes(kObj + 0x96, {0, 7});
    Randoms::next() = {0x0000FFFF};
    run(p_stg_l::f_060E8564);
    const Call shot{kLinked, kObj, 0x060F24C8 + 24 * 1, 0x9FFF, 256, 0xFFFF8040};
    EXPECT_EQ(calls_to(kLinked)[0], shot);
    EXPECT_EQ(get8(kObj + 0x97), 6u);
    EXPECT_EQ(get8(kObj + 0x96), 2u);
    EXPECT_EQ(get16(kObj + 116), 1u);
    EXPECT_EQ(get16(kObj + 114), 0x0100u);
    // The object is kept as the first call left it. Just the log is emptied, so the next check
    // speaks of the second call alone.
    log().clear();
    run(p_stg_l::f_060E8564); // hold runs out: closing starts
    EXPECT_TRUE(calls_to(kLinked).empty());
    // Closing stops at 0 and does not go below it. Leaving the phase takes one more call, made
    // with the angle already at 0.
    EXPECT_EQ(get16(kObj + 114), 0u);
    EXPECT_EQ(get8(kObj + 2), 6u);
    run(p_stg_l::f_060E8564); // already closed: on to the choice
    EXPECT_EQ(get8(kObj + 2), 8u);
    EXPECT_EQ(get16(kObj + 128), 0u);
}

TEST_F(HeavyLinkedEnemyTest, ChoiceBurstsAgainOrTakesALongTimer) {
    struct Case {
        u16 timer;
        std::vector<u32> random;
        u8 phase;
        u16 after;
    };
    // A running timer just counts down and draws nothing. At 0 an odd draw goes to phase 4, and an
    // even one to phase 7 with a second draw for its timer: 300 plus the low byte, so 0xFF gives
    // 555 and 0x100 gives 300.
    const Case cases[] = {{5, {}, 8, 4}, {0, {1}, 4, 0}, {0, {0, 0xFF}, 7, 555}, {0, {2, 0x100}, 7, 300}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timer);
        in_phase(8);
        put16(kObj + 128, k.timer);
        Randoms::next() = k.random;
        run(p_stg_l::f_060E8564);
        EXPECT_EQ(get8(kObj + 2), k.phase);
        EXPECT_EQ(get16(kObj + 128), k.after);
        // A stray extra draw would shift all later random results, so the number of draws is
        // pinned too.
        EXPECT_EQ(calls_to(kRandom).size(), k.random.size());
    }
    // Phase 7 goes through its table entry to whatever code it names.
    constexpr u32 kElsewhere = 0x060E85A8 + 0x7FF0;
    stand_in(kElsewhere, Answer<kElsewhere>::fn);
    in_phase(7);
    run(p_stg_l::f_060E8564);
    // No placement, hit test or draw surrounds the jump, so the code at the target has to do all
    // of the work for that phase.
    EXPECT_EQ(addresses(), (std::vector<u32>{kElsewhere}));
    EXPECT_EQ(calls_to(kElsewhere)[0].r4, kObj);
}

TEST_F(HeavyLinkedEnemyTest, VolleyFiresGroupsDownToZeroWhileTheCoreHolds) {
    put16(0x060F22E8 + 4, 0x0000); // every call
    in_phase(9);
    // The core's byte at +3 is the number of groups still to fire. The handler takes it down
    // itself, which makes the group index run 2, 1, 0.
    put_bytes(kCore + 3, {3});
    // The attack period's timer goes on during the volley. From 1 it reaches 0 in the first call
    // and must rest there through the others.
    put16(kObj + 128, 1);
    std::vector<u32> groups;
    for (int call = 0; call < 3; call++) {
        log().clear();
        run(p_stg_l::f_060E8564);
        ASSERT_EQ(calls_to(kLinked).size(), 1u);
        groups.push_back((calls_to(kLinked)[0].r5 - 0x060F2318) / 36);
        EXPECT_EQ(calls_to(kLinked)[0].r6, 0u);
        // The core's script is not stepped while groups remain, as stepping could replace the
        // count that is being worked off.
        EXPECT_TRUE(calls_to(kStep).empty());
    }
    EXPECT_EQ(groups, (std::vector<u32>{2, 1, 0}));
    EXPECT_EQ(get16(kObj + 128), 0u);
    log().clear();
    // A negative answer marks the end of the script and sends the object back to the attack
    // period.
    Step::value() = 0x80000000;
    run(p_stg_l::f_060E8564);
    EXPECT_EQ(calls_to(kStep)[0].r4, kCore);
    EXPECT_EQ(get8(kObj + 2), 2u);
}

TEST_F(HeavyLinkedEnemyTest, StreamOfZeroCountFiresTwoHundredFiftySixShots) {
    in_phase(10);
    put_bytes(kCore + 3, {1});
    // Countdown 0 and shot count 0. The count is a byte taken down before it is tested, so 0 wraps
    // to 255 and 256 shots follow.
    put_bytes(kObj + 0x96, {0, 0});
    int shots = 0, calls = 0;
    // The handler clears this byte after the last shot, which ends the loop. The limit of 2000
    // calls keeps a broken handler from hanging the test.
    while (get8(kCore + 3) != 0 && calls < 2000) {
        log().clear();
        Randoms::next() = {0x00001FFF};
        run(p_stg_l::f_060E8564);
        if (!calls_to(kLinked).empty()) {
            const Call shot = calls_to(kLinked)[0];
            EXPECT_EQ(shot.r6, 0x0FFFu);
            // The aim record is the count before the shot, modulo 3: count 0 gives 0, then 255
            // gives 0 and 254 gives 2.
            EXPECT_EQ((shot.r5 - 0x060F245C) / 36, u32((256 - shots) % 256 % 3));
            shots++;
        }
        calls++;
    }
    EXPECT_EQ(shots, 256);
    // The first call fires at once, and the other 255 shots come 4 calls apart: 1021 calls in all.
    EXPECT_EQ(calls, 1 + 255 * 4);
}

TEST_F(HeavyLinkedEnemyTest, WithdrawalRemovesOffScreenAndTheLifetimeSetsIt) {
    struct Case {
        u32 withdraw;
        u16 lifetime;
        u32 off;
        bool removed;
        u16 lifetime_after;
        u32 withdraw_after;
    };
    // The lifetime counts only while no withdrawal is in force, and sets it on passing 7200: 7199
    // becomes 7200 with nothing set, 7200 becomes 7201 and sets it. Being off screen removes the
    // object only if withdrawal holds. From 0xFFFF the count wraps to 0, which is not above the
    // limit, so nothing is set.
    const Case cases[] = {
        {0, 7199, 0xFFFFFFFF, false, 7200, 0}, {0, 7200, 0, false, 7201, 0xFFFFFFFF},
        {1, 7201, 0, false, 7201, 1},          {0xFFFFFFFF, 3, 0xFFFFFFFF, true, 3, 0xFFFFFFFF},
        {0, 0xFFFF, 0, false, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.withdraw << " " << k.lifetime);
        in_phase(3);
        // Ten calls left, so phase 3 does not end during the check.
        put16(kObj + 128, 10);
        put32(kWithdraw, k.withdraw);
        put16(kObj + 130, k.lifetime);
        OffScreen::value() = k.off;
        run(p_stg_l::f_060E8564);
        EXPECT_EQ(get8(kObj), k.removed ? 0u : 157u);
        EXPECT_EQ(calls_to(kRelease).size(), k.removed ? 1u : 0u);
        EXPECT_EQ(calls_to(kDraw).size(), k.removed ? 0u : 2u);
        EXPECT_EQ(get16(kObj + 130), k.lifetime_after);
        EXPECT_EQ(get32(kWithdraw), k.withdraw_after);
    }
}

TEST_F(HeavyLinkedEnemyTest, AnchorsSwingWithTheOpeningAngle) {
    for (const u16 opening : {u16(0), u16(0x1234), u16(0xF000)}) {
        SCOPED_TRACE(opening);
        in_phase(3);
        put16(kObj + 128, 10);
        put16(kObj + 114, opening);
        put16(kObj + 24, 0x0345);
        run(p_stg_l::f_060E8564);
        EXPECT_EQ(get16(kCore + 8), 0x0345u);
        EXPECT_EQ(get32(kCore + 36), fx(40));
        EXPECT_EQ(get32(kCore + 44), fx(300));
        // The two angles are negatives of each other on 16 bits, so the parts swing as mirror
        // images: opening 0 gives 0x4000 and 0xC000.
        const u32 a2 = (opening + 0x4000u) & 0xFFFF, a3 = (0u - opening - 0x4000u) & 0xFFFF;
        const struct {
            u32 record, angle, base_x;
        } anchors[] = {{kCore + 96, a2, fx(40) + 0x001B0000}, {kCore + 192, a3, fx(40) + 0xFFE68000}};
        // The anchors are records 1 and 2 of the core's run, 96 bytes apart. Their x bases are not
        // symmetrical: +27.0 and -25.5 from the object.
        for (const auto& a : anchors) {
            // The high byte of the angle is the table index and 64 more is a quarter turn. Opening
            // 0 gives index 64 for the first anchor, so s = 5 * 64 + 3 = 323 and c = 5 * 128 + 3 =
            // 643.
            const i32 s = i32(5 * (a.angle >> 8) + 3), c = i32(5 * ((a.angle >> 8) + 64) + 3);
            EXPECT_EQ(get16(a.record + 78), a.angle);
            // The 3 / 2 is applied last in whole numbers. 6912 is even, so the halving is exact
            // and must agree with the handler's work in doubles.
            EXPECT_EQ(get32(a.record + 36), u32(i32(a.base_x) + s * 6912 * 3 / 2));
            EXPECT_EQ(get32(a.record + 40), u32(i32(fx(-60) + 0xFFEB0000) - c * 8192 * 3 / 2));
            EXPECT_EQ(get32(a.record + 44), fx(300));
        }
        const auto draws_made = calls_to(kDraw);
        ASSERT_EQ(draws_made.size(), 2u);
        // The object's own record at +16 is drawn before the core.
        EXPECT_EQ(draws_made[0].r4, kObj + 16);
        EXPECT_EQ(draws_made[1].r4, kCore);
        EXPECT_EQ(draws_made[0].r5, 0xFFFE0000u);
    }
}

TEST_F(HeavyLinkedEnemyTest, KillAwardsSignalsAndStartsTheDestruction) {
    for (const u32 off : {0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(off);
        in_phase(4);
        put16(kObj + 102, 0x0111);
        put_bytes(kObj + 0x90, {0x21});
        put16(kSignal, 1);
        // Withdrawal starts unset, so the removal expected in the off-screen pass can come only
        // from the kill having set it earlier in the same call.
        put32(kWithdraw, 0);
        put32(kDestroyed, 2);
        Hit::value() = 0xFFFFFFFF;
        OffScreen::value() = off;
        run(p_stg_l::f_060E8564);
        EXPECT_EQ(calls_to(kAward)[0].r5, 200000u);
        EXPECT_EQ(get16(kObj + 24), 0x0111u);
        EXPECT_EQ(get8(kObj + 0x90), 0u);
        EXPECT_EQ(get16(kObj + 122), 240u);
        EXPECT_EQ(get8(kObj + 2), 11u);
        EXPECT_EQ(get16(kSignal), 0u);
        EXPECT_EQ(get32(kWithdraw), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kDestroyed), 3u);
        // On screen the slot turns to kind 0xFF for the countdown. Off screen it is freed at once
        // and never drawn.
        EXPECT_EQ(get8(kObj), off ? 0u : 0xFFu);
        EXPECT_EQ(calls_to(kDraw).size(), off ? 0u : 2u);
    }
}

TEST_F(HeavyLinkedEnemyTest, DestructionCountsDownWithBurstsAndPartingShots) {
    struct Case {
        u16 countdown;
        u32 parting;
        u32 burst;
        u16 signal;
    };
    // Effects follow the countdown after it is lowered. Parting shots fall on 24, 19 and 14, five
    // apart, and 24 also sets the signal to 0xFFFF. Bursts fall on 238, 236, 24 and 16, and those
    // at 15 and 14 have stopped. The first call, reaching 239, does neither.
    const Case cases[] = {{240, 0, 0, 7}, {239, 0, 0x0200, 7}, {237, 0, 0x0100, 7}, {25, 1, 0x0100, 0xFFFF},
                          {20, 1, 0, 7},  {15, 1, 0, 7},       {17, 0, 0x0100, 7},  {16, 0, 0, 7}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.countdown);
        in_phase(11);
        put_bytes(kObj, {0xFF});
        put16(kObj + 122, k.countdown);
        // The index of the next parting shot: 1 selects the entry 32 bytes in, and it rises by one
        // when a shot is made.
        put16(kObj + 124, 1);
        put16(kSignal, 7);
        Randoms::next() = {0x00600000, 0x00000000}; // bit 21 is masked out of x
        run(p_stg_l::f_060E8564);
        EXPECT_EQ(get16(kObj + 122), k.countdown - 1u);
        EXPECT_EQ(get16(kSignal), k.signal);
        EXPECT_EQ(calls_to(kParting).size(), k.parting);
        if (k.parting != 0) {
            const Call shot{kParting, kObj + 16, 0x060F2548 + 32, 320, 64, calls_to(kParting)[0].stacked};
            EXPECT_EQ(calls_to(kParting)[0], shot);
        }
        EXPECT_EQ(get16(kObj + 124), 1u + k.parting);
        EXPECT_EQ(calls_to(kSpawn).size(), k.burst != 0 ? 1u : 0u);
        if (k.burst != 0) {
            // The masked draw leaves 0x00400000, which is 64.0, and 48 is taken off to centre the
            // spread: 40 + 64 - 48 = 56.
            EXPECT_EQ(get32(kBlast + 52), fx(40 + 64 - 48));
            EXPECT_EQ(get32(kBlast + 56), fx(-60) - 0x00200000);
            EXPECT_EQ(get16(kBlast + 112), k.burst);
        }
        // During destruction the flat routine draws the object's own record and the two usual
        // draws are absent. It can no longer be hit either.
        EXPECT_EQ(calls_to(kFlat)[0].r4, kObj + 16);
        EXPECT_TRUE(calls_to(kDraw).empty());
        EXPECT_TRUE(calls_to(kHit).empty());
    }
    in_phase(11);
    // Counting from 1 to 0 ends the object in this call: the records are released and the slot
    // freed without a last picture.
    put16(kObj + 122, 1);
    run(p_stg_l::f_060E8564);
    EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kRelease}));
    EXPECT_EQ(get8(kObj), 0u);
}

} // namespace
} // namespace stg_l_test
