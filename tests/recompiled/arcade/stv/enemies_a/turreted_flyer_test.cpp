// The turreted flyer: set-up and its failure, leaving the view, the volley
// countdown, the destruction and the dying calls, and the part rig's
// placement, flap and thrusters.
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kReserve = entry::kReserveRecords, kRelease = entry::kReleaseRecords;
constexpr u32 kScriptStart = entry::kScriptStart, kScriptFrame = entry::kScriptFrame;
constexpr u32 kMove = entry::kMoveXY, kLeave = entry::kLeaveTest, kParts = entry::kPartList;
constexpr u32 kHits = entry::kHitHandling, kScore = entry::kScoreAward, kSpawns = entry::kEntrySpawns;
constexpr u32 kAim = entry::kAimDirection, kStep = entry::kLimitedStep, kThrust = entry::kThrusters;
constexpr u32 kAnimStart = entry::kAnimationStart, kAnimStep = entry::kAnimationStep;
constexpr u32 kPerspective = 0x0600E352, kQueue = 0x0600ECAA, kConvert = 0x06005F68;
constexpr u32 kRecords = 0x060C2000; // R0; R1, R2, R3 follow every 96 bytes
constexpr u32 kR1 = kRecords + 96, kR2 = kRecords + 192, kR3 = kRecords + 288;
// Slot 319 of the 0xC0-byte slots, used as the part that a successful volley spawn returns.
constexpr u32 kVolleyPart = 0x0607B9C0 + 319 * 0xC0;

// The limited step as the game's routine does it.
void limited_step_stand_in(SH2Context& ctx) {
    g_calls.push_back({kStep, ctx.r[4], ctx.r[5], ctx.r[6], 0});
    const u32 cur = ctx.r[4], target = ctx.r[5];
    // The 16-bit difference picks the shorter way round: from 0x1000 to 0xF000 it is -0x2000, so
    // the angle turns down through 0. Within the limit the result is the target itself, which
    // prevents overshooting.
    const i32 d = i16(target - cur), limit = i32(ctx.r[6]);
    ctx.r[0] = d == 0 ? cur : std::abs(d) <= limit ? target : d > 0 ? cur + limit : cur - limit;
    rts(ctx);
}
// A plain recorder would not do, because the caller finds its records through the slot: on success
// the address is also stored there. The default answer is kRecords; a queued 0 plays a failed
// reservation and leaves the field alone.
void reserve_stand_in(SH2Context& ctx) {
    g_calls.push_back({kReserve, ctx.r[4], ctx.r[5], 0, 0});
    std::deque<u32>& q = g_results[kReserve];
    ctx.r[0] = q.empty() ? kRecords : q.front();
    if (!q.empty()) q.pop_front();
    if (ctx.r[0] != 0) put32(ctx.r[4] + slot::kPartRecords, ctx.r[0]);
    rts(ctx);
}

class FlyerTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(kReserve, reserve_stand_in);
        stand_in(kStep, limited_step_stand_in);
        record<kRelease>();
        record<kScriptStart>();
        record<kScriptFrame>();
        record<kMove>();
        record<kLeave>();
        record<kParts>();
        record<kHits>();
        record<kScore>();
        record<kSpawns>();
        record<kAim>();
        record<kThrust>();
        record<kAnimStart>();
        record<kAnimStep>();
        record<kPerspective>();
        record<kQueue>();
        record<kConvert>();
        put8(kSlot, 1);
        // Lets a test start directly in flight or dying without running the set-up phase first.
        put32(kSlot + slot::kPartRecords, kRecords);
    }
    // Runs one call in the given phase. Besides the saved registers it checks that MACL survives,
    // seeding it with a recognisable value because the handler may multiply on the way.
    void go(u32 phase) {
        put8(kSlot + object::kPhase, phase);
        g_calls.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        ctx.macl = 0x1234ABCD;
        run(f_06029580);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x1234ABCDu);
    }
    size_t count(u32 address) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.address == address;
        return n;
    }
    // Returns the earliest call to an address, or an all-zero Call if there was none, so a missing
    // call fails the comparison with a nonzero value. That fallback is static so the returned
    // reference stays valid.
    const Call& first(u32 address) const {
        for (const Call& c : g_calls)
            if (c.address == address) return c;
        static const Call none{};
        return none;
    }
    // A flight call that is not hit and does not leave.
    void fly() {
        g_results[kHits] = {0};
        go(1);
    }
};

TEST_F(FlyerTest, SetUp) {
    struct Case {
        u32 progress, entry;
    };
    // The table entry is the progress divided by 32: 255 and 224 give 7, 31 gives 0 and 32 gives
    // 1, which covers both sides of a boundary.
    for (const Case& c : {Case{255, 7}, Case{224, 7}, Case{31, 0}, Case{32, 1}}) {
        SCOPED_TRACE(c.progress);
        // Only the second byte of each pair is the interval. The first is filled with 0xEE, so
        // reading the wrong byte cannot pass for a value from 10 to 17.
        for (u32 i = 0; i < 8; i++)
            put_bytes(kFlyerIntervals + 2 * i, {0xEE, u8(10 + i)});
        put32(kGameProgress, c.progress);
        put32(kFlyerScripts + 4 * 2, 0x06071300);
        // On entry this word selects the script, here entry 2. Set-up must clear it afterwards,
        // because in flight the same word carries the mark for a volley part that is out.
        put16(kSlot + slot::kWord70, 2);
        put32(kEnemiesAppeared, 5);
        put32(kSlot + slot::kVelocityY, 9);
        go(0);
        EXPECT_EQ(get8(kSlot), 0x96u);
        EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
        EXPECT_EQ(get8(kSlot + slot::kIntervalReload), 10 + c.entry);
        EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), 0u);
        EXPECT_EQ(get16(kSlot + slot::kHitPoints), 80u);
        EXPECT_EQ(get8(kSlot + slot::kHitClass), 0xC4u);
        EXPECT_EQ(get16(kSlot + slot::kHeading), 0x8000u);
        EXPECT_EQ(get32(kSlot + slot::kVelocityY), 0u);
        EXPECT_EQ(get16(kSlot + slot::kWord70), 0u);
        EXPECT_EQ(get32(kEnemiesAppeared), 6u);
        EXPECT_EQ(first(kScriptStart).r5, 0x06071300u);
        EXPECT_EQ(first(kReserve).r5, 4u);
        // The set-up call draws nothing; drawing begins with the first flight call.
        EXPECT_EQ(count(kPerspective) + count(kQueue), 0u);
    }
    // The rig's records.
    EXPECT_EQ(get16(kRecords + 4), 4u);
    EXPECT_EQ(get16(kR1 + 4), 5u);
    EXPECT_EQ(get16(kR3 + 4), 1u);
    EXPECT_EQ(get16(kRecords + 8), 0x0140u);
    EXPECT_EQ(get16(kR2 + 78), 0x8000u);
    EXPECT_EQ(get16(kR3 + 82), 0x0180u);
    // Two links in a row: the word at 92 points to offset 48 of the same record, and the word
    // there points on to offset 52.
    EXPECT_EQ(get32(kR3 + 92), kR3 + 48);
    EXPECT_EQ(get32(kR3 + 48), kR3 + 52);
    EXPECT_EQ(first(kAnimStart),
              (Call{kAnimStart, kR1, kFlyerGunScript, first(kAnimStart).r6, first(kAnimStart).r7}));
}

// The reservation comes before the other set-up work. When it fails the slot is freed, and the
// flyer is not counted among the enemies that appeared.
TEST_F(FlyerTest, SetUpWithoutPartRecords) {
    g_results[kReserve] = {0};
    put32(kEnemiesAppeared, 5);
    go(0);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kEnemiesAppeared), 5u);
    EXPECT_EQ(called(), std::vector<u32>{kReserve});
}

TEST_F(FlyerTest, OtherPhasesOnlyCopyTheirTables) {
    for (u32 phase : {2u, 3u, 4u, 6u, 255u}) {
        go(phase);
        EXPECT_TRUE(g_calls.empty()) << phase;
    }
}

TEST_F(FlyerTest, LeavingTheView) {
    struct Case {
        u32 flags, leave;
        bool leaves;
    };
    // Leaving takes both bit 0 of the move flags and an answer of -1 from the leave test; either
    // one alone keeps the flyer in flight.
    for (const Case& c : {Case{1, u32(-1), true}, Case{1, 0, false}, Case{0, u32(-1), false}}) {
        // The first case frees the slot, so the kind is restored before each run.
        put8(kSlot, 0x96);
        put16(kSlot + slot::kMoveFlags, c.flags);
        g_results[kLeave] = {c.leave};
        fly();
        EXPECT_EQ(get8(kSlot) == 0, c.leaves);
        // A flyer that leaves gives its part records back exactly once and is not drawn in that
        // frame.
        EXPECT_EQ(count(kRelease), c.leaves ? 1u : 0u);
        EXPECT_EQ(count(kPerspective) != 0, !c.leaves);
    }
}

TEST_F(FlyerTest, VolleyCountdown) {
    // Bit 1 lets the countdown run. With the counter already at 0 the volley is due on the first
    // flight call.
    put16(kSlot + slot::kMoveFlags, 2);
    put8(kSlot + slot::kIntervalReload, 3);
    put8(kSlot + slot::kIntervalCounter, 0);
    g_results[kParts] = {kVolleyPart};
    fly();
    ASSERT_EQ(count(kParts), 1u);
    EXPECT_EQ(first(kParts).r5, kFlyerVolley);
    EXPECT_EQ(first(kParts).r7, 256u);
    EXPECT_EQ(first(kParts).r6, 0x000Cu); // the low half of the caller's r12 (0xA5A5000C)
    // The mark 0x8000 records that a volley part is out, and the counter is reloaded only because
    // the spawn succeeded. The new part's y offset is -0x200000.
    EXPECT_EQ(get16(kSlot + slot::kWord70), 0x8000u);
    EXPECT_EQ(get32(kVolleyPart + slot::kOffsetY), 0xFFE00000u);
    EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), 3u);
    // While the part is out nothing counts.
    fly();
    EXPECT_EQ(count(kParts), 0u);
    EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), 3u);
    // Clearing the mark by hand stands for the part having gone, so counting can resume.
    put16(kSlot + slot::kWord70, 0);
    std::vector<size_t> volleys;
    // The counter goes 3, 2, 1, 0 over these calls, and only the third attempts a volley.
    for (int k = 0; k < 3; k++) {
        g_results[kParts] = {0}; // a failed spawn leaves the countdown at 0
        fly();
        volleys.push_back(count(kParts));
    }
    EXPECT_EQ(volleys, (std::vector<size_t>{0, 0, 1}));
    // A failed spawn neither reloads the counter nor sets the mark, so the next flight call tries
    // again at once.
    EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), 0u);
    fly();
    EXPECT_EQ(count(kParts), 1u);
    // Bit 1 clear freezes the countdown.
    put8(kSlot + slot::kIntervalCounter, 2);
    put16(kSlot + slot::kMoveFlags, 0);
    fly();
    EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), 2u);
}

TEST_F(FlyerTest, DestructionAndDying) {
    // The current colour differs from the stored one so that the restore on destruction is
    // visible, both in the slot and in the record R3 that takes the slot's colour.
    put16(kSlot + slot::kColourRestore, 0x0180);
    put16(kSlot + slot::kColour, 0x7FFF);
    put32(kEnemiesDestroyed, 3);
    // An answer of -1 from the hit handling means destroyed; fly() queues 0 for a flyer that lives
    // on.
    g_results[kHits] = {u32(-1)};
    go(1);
    EXPECT_EQ(first(kScore).r5, 10000u);
    EXPECT_EQ(first(kSpawns), (Call{kSpawns, kSlot + 0x10, kFlyerDebris, 320, 0x8040}));
    EXPECT_EQ(get8(kSlot), 0xFFu);
    // Phase 5 holds the dying calls. The slot stays in use with kind 0xFF until they have
    // finished.
    EXPECT_EQ(get8(kSlot + object::kPhase), 5u);
    EXPECT_EQ(get8(kSlot + slot::kHitFlags), 0u);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x0180u);
    EXPECT_EQ(get16(kR3 + 8), 0x0180u);
    EXPECT_EQ(get16(kR1 + 8), 0x0160u);
    EXPECT_EQ(get32(kEnemiesDestroyed), 4u);
    // The guns no longer aim in the frame of destruction, but the rig is still drawn, as the last
    // recorded call shows.
    EXPECT_EQ(count(kAim), 0u);
    EXPECT_EQ(called().back(), kQueue);

    put_point(kSlot + slot::kX, 0x01000000, 0x02000000, 0x03000000);
    size_t blasts = 0, drawn = 0;
    // Sixty dying calls draw the flyer; the 61st ends the sequence and draws nothing.
    for (int k = 1; k <= 61; k++) {
        // Cleared on each pass so that the two logged numbers belong to the blast made by this
        // call.
        g_log.random.clear();
        go(5);
        // Finds blasts among slots 320 to 383 by a nonzero kind together with the handler address
        // stored at offset 4.
        for (u32 i = 320; i < 384; i++) {
            if (get8(slot_address(i)) != 0 && get32(slot_address(i) + 4) == 0x0602F9AC) {
                const u32 b = slot_address(i);
                blasts++;
                ASSERT_EQ(g_log.random.size(), 2u);
                // The mask keeps 22 bits and half the range is subtracted, so x varies from
                // -0x200000 to +0x1FFFFF about the flyer. The y range is twice as wide, and z is
                // copied unchanged.
                EXPECT_EQ(get32(b + slot::kX), 0x01000000 + (g_log.random[0] & 0x003FFFFF) - 0x00200000);
                EXPECT_EQ(get32(b + slot::kY), 0x02000000 + (g_log.random[1] & 0x007FFFFF) - 0x00400000);
                EXPECT_EQ(get32(b + slot::kZ), 0x03000000u);
                EXPECT_EQ(get16(b + slot::kWord70), 0x0100u);
                // Frees the slot so that the same blast is not counted again on the next pass.
                put8(b, 0);
            }
        }
        drawn += count(kPerspective) != 0;
    }
    EXPECT_EQ(blasts, 16u);
    EXPECT_EQ(drawn, 60u);
    // called() covers only the last go(), which gives the part records back and then converts the
    // slot itself to the handler its blasts use.
    EXPECT_EQ(called(), (std::vector<u32>{kRelease, kConvert}));
    EXPECT_EQ(g_calls[1].r4, 0x0602F9ACu);
    EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x0300u);
    EXPECT_EQ(get16(kSlot + slot::kHeading), 0u);
}

TEST_F(FlyerTest, RigPlacement) {
    put_point(kSlot + slot::kX, 0x00100000, 0x00200000, 0x00300000);
    // The y table starts a quarter turn into the x table: X[i] = i, Y[i] = i + 64.
    for (u32 j = 0; j < 320; j++)
        put16(kDirectionXTable + 2 * j, j);
    // The two roundings differ: (0x12FF + 0x80) >> 8 is 0x13, while 0x12FF >> 8 is 0x12. An angle
    // this close to the next step tells them apart.
    put16(kRecords + 78, 0x12FF); // the turret rounds to 0x13
    put16(kR1 + 78, 0x12FF);      // the guns truncate to 0x12 (no turn: aim is the same)
    // The aim equals the current angles, so the limited step returns them unchanged and the
    // positions depend on rounding alone.
    g_results[kAim] = {0x12FF};
    fly();
    // The turret reads X = 0x13 and Y = 0x13 + 0x40 = 0x53, both scaled by a shift of 11. Y is
    // subtracted, and a fixed 0x40000 is then added to the height.
    EXPECT_EQ(get32(kRecords + 36), 0x00100000u + (0x13u << 11));
    EXPECT_EQ(get32(kRecords + 40), 0x00200000u - (0x53u << 11) + 0x00040000);
    // The guns use step 0x12, so the tables give 0x12 for x and 0x12 + 0x40 = 0x52 for y.
    const u32 gx = 0x12, gy = 0x52;
    // Each gun's offset turns with its angle. The sideways parts are 0x1200 for R1 and -0x1300 for
    // R2, so the pair is not symmetrical; the part along the barrel, 0x0B00, is common to both.
    EXPECT_EQ(get32(kR1 + 36), 0x00100000 + 0x1200 * gy + 0x0B00 * gx);
    EXPECT_EQ(get32(kR1 + 40), 0x00200000 + 0x1200 * gx - 0x0B00 * gy);
    EXPECT_EQ(get32(kR1 + 44), 0x00300000u - 0x00040000);
    EXPECT_EQ(get32(kR2 + 36), 0x00100000 - 0x1300 * gy + 0x0B00 * gx);
    EXPECT_EQ(get32(kR2 + 40), 0x00200000 - 0x1300 * gx - 0x0B00 * gy);
    EXPECT_EQ(get16(kR1 + 8), 0x0160u);
    EXPECT_EQ(get16(kR1 + 4), 5u);
    // The draw order: flap, guns, body, turret.
    std::vector<Call> draws;
    for (const Call& c : g_calls)
        if (c.address == kPerspective || c.address == kQueue) draws.push_back(c);
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0].r4, kR3);
    EXPECT_EQ(draws[1].r4, kR1);
    EXPECT_EQ(draws[2].r4, kR2);
    EXPECT_EQ(draws[3].r4, kSlot + 0x10);
    EXPECT_EQ(draws[4].r4, kRecords);
}

TEST_F(FlyerTest, GunsWhileAVolleyPartIsOut) {
    put16(kSlot + slot::kWord70, 0x8000);
    // Progress 64 selects entry 64 / 32 = 2. The limits are two bytes each, hence the offset of 4
    // below.
    put32(kGameProgress, 64);
    put16(kFlyerTurnLimits + 4, 0); // entry 2: the guns hold still
    put16(kR1 + 78, 0x1000);
    // A distant aim, so that guns with any turn limit above 0 would visibly move.
    g_results[kAim] = {0x5000};
    fly();
    EXPECT_EQ(get16(kR1 + 78), 0x1000u);
    // While a volley part is out the guns take colour 0x0150 instead of 0x0160, and their
    // animation is stepped.
    EXPECT_EQ(get16(kR1 + 8), 0x0150u);
    EXPECT_EQ(count(kAnimStep), 1u);
    // The turret has its own limit: starting from 0 it covers 0x400 of the way to 0x5000, even
    // though the guns' limit is 0.
    EXPECT_EQ(get16(kRecords + 78), 0x0400u + 0); // the turret still turns by 0x400
}

TEST_F(FlyerTest, FlapAndThrusters) {
    // Entry 8 is set to -3 to test the rounding of a negative value; the rest hold a plain
    // positive 0x10.
    for (u32 i = 0; i < 256; i++)
        put16(kDirectionYTable + 2 * i, i == 8 ? 0xFFFD : 0x10);
    struct Case {
        const char* name;
        u32 flap, last_vx, last_vy, vx, vy;
        u32 flap_after;
        bool thrust;
        u32 table;
    };
    // The flap moves by 8 per call and is held between 0 and 128: 16 becomes 8, and 124 stops at
    // 128 instead of reaching 132. The row table is picked after that move, so 124 already uses
    // the level rows. A change in x velocity alone fires the thrusters without moving the flap.
    const Case cases[] = {
        {"steady: nothing moves", 64, 5, 7, 5, 7, 64, false, 0},
        {"rising y velocity opens toward 0", 16, 0, 0, 0, 0x100, 8, true, kFlyerThrustRows},
        {"at 0 with dy > 0 uses the level rows", 0, 0, 0, 0, 0x100, 0, true, kFlyerThrustRowsLevel},
        {"falling toward 128", 124, 0, 0x100, 0, 0, 128, true, kFlyerThrustRowsLevel},
        {"sideways only", 40, 0, 0, 3, 0, 40, true, kFlyerThrustRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kSlot + slot::kFlapAngle, c.flap);
        // R0 keeps the velocity of the previous call at offsets 60 and 64. The difference from the
        // slot's present velocity drives both the flap and the thrusters.
        put32(kRecords + 60, c.last_vx);
        put32(kRecords + 64, c.last_vy);
        put32(kSlot + slot::kVelocityX, c.vx);
        put32(kSlot + slot::kVelocityY, c.vy);
        g_log.direction = 0xC0;
        fly();
        EXPECT_EQ(get16(kSlot + slot::kFlapAngle), c.flap_after);
        EXPECT_EQ(count(kThrust), c.thrust ? 1u : 0u);
        if (c.thrust) {
            EXPECT_EQ(first(kThrust),
                      (Call{kThrust, kSlot + 0x10, c.table, kFlyerThrustParts, kSlot + 0x7E}));
        }
        // The present velocity is stored for the next call's comparison, including when nothing
        // changed.
        EXPECT_EQ(get32(kRecords + 60), c.vx);
        EXPECT_EQ(get32(kRecords + 64), c.vy);
    }
    // Flap angle 8 reads Y = -3: a quarter rounded down is -1.
    put16(kSlot + slot::kFlapAngle, 8);
    put16(kSlot + slot::kColour, 0x0345);
    put32(kSlot + slot::kY, 0x00200000);
    // The last case left the stored velocity equal to the present one, so the flap stays at 8
    // during this call.
    fly();
    // An arithmetic shift gives -3 >> 2 = -1, stored as 0xFFFF; division truncating toward zero
    // would give 0.
    EXPECT_EQ(get16(kR3 + 60), 0xFFFFu);
    EXPECT_EQ(get16(kR3 + 54), 0x0282u);
    // The height uses the full table value, not the quarter: subtracting -3 << 13 raises y by
    // 0x6000.
    EXPECT_EQ(get32(kR3 + 40), 0x00200000u + (3u << 13));
    EXPECT_EQ(get16(kR3 + 8), 0x0345u);
}

} // namespace
} // namespace enemies_test
