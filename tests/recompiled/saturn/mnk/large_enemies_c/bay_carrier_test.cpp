/*
 * Runs the routine f_0603DFE0 on one object slot in emulated memory and checks the slot's fields,
 * the calls it makes and the arguments it passes. Its callees are replaced by recorders that log
 * each call and hand back queued results, so a result has to be queued before the run that uses
 * it. Set-up is reached by clearing the slot, while later frames start from a live slot written by
 * hand. Cases in one loop share the slot and its memory, so a field that a case depends on is
 * written again for that case.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {
using namespace large_slot;
using namespace bay_carrier;

constexpr u32 kReserve = 0x06017716;
constexpr u32 kLink = 0x06015654;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kPartFill = 0x060448C4;
constexpr u32 kShadowMark = 0x06044366;
constexpr u32 kShadowFromSlot = 0x06044370;
constexpr u32 kClearGroups = 0x0604432E;
constexpr u32 kFollow = 0x060156D8;
constexpr u32 kFollowScaled = 0x060156F8;
constexpr u32 kScriptStart = 0x06034380;
constexpr u32 kScriptStep = 0x060344D4;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kPlaceRecords = 0x06044960;
constexpr u32 kHit = 0x06027D42;
constexpr u32 kScoreAward = 0x0602A246;
constexpr u32 kWreck = 0x0604940C;
constexpr u32 kActivate = 0x06007EC8;
constexpr u32 kLimit = 0x0602AE54;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kShadow = 0x06044568;
constexpr u32 kBays = 0x0603E714;
constexpr u32 kDrawAt = 0x0600E454;
constexpr u32 kDraw = 0x0600E6E6;
constexpr u32 kDepthMark = 0x06044768;
// The entry and the view sit in different rows of the same table, so a value read through the
// wrong pointer shows up: the entry holds 0x1234 at +52 and the view holds 0x500 there.
constexpr u32 kEntry = kLinkedEntryTable + 2 * kLinkedEntrySize;
constexpr u32 kView = kLinkedEntryTable + 4 * kLinkedEntrySize;
constexpr u32 kRec0 = kRecordAddress;

u32 rec(u32 n) {
    return kRec0 + 96 * n;
}

class BayCarrierTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        // An address added here also needs a row in stand_ins(), because at() throws on a missing
        // key.
        for (u32 a : {kLink, kPartFill, kShadowMark, kPlaceRecords, kHit, kWreck, kFollow, kFollowScaled,
                      kShadow, kBays, kDepthMark, kMove, large_callee::kTrailSpawner})
            stand_in(a, stand_ins().at(a));
        // The view's motion at +48 and +52 is what the destruction test expects to be taken off
        // the carrier's own speeds.
        put32(kShadowPlane1, kView);
        put32(kView + 48, 0x3000);
        put32(kView + 52, 0x500);
        put32(kEntry + 52, 0x1234);
        // Each long carries its index in the low bits, so one word proves the copy: the long at
        // byte offset 32 is number 8 and must read 0x0C0D0008.
        for (u32 i = 0; i < 9; i++)
            put32(kPartBlock + 4 * i, 0x0C0D0000 + i);
        // Handlers lie 0x10 apart so that an activated address tells which entry was picked;
        // 0x06040050 can only be entry 5.
        for (u32 i = 0; i < 16; i++)
            put32(bay_carrier::kWreckHandlers + 4 * i, 0x06040000 + 0x10 * i);
        put32(kTrailChild, 0x06099000);
        put32(kGameProgress, 0x35); // hit points at entry 3
        // Entries are two bytes wide, so entry 3 is at offset 6. Progress 0x35 leads there, as
        // 0x35 / 16 is 3.
        put16(kHitPointTable + 6, 9);
    }
    // The recorder takes the address as a template argument, so it must be a compile-time
    // constant. The macro writes it once as both key and argument, which keeps the two from
    // drifting apart.
    static std::map<u32, SH2Fn>& stand_ins() {
        static std::map<u32, SH2Fn> m = {
#define CARRIER_RECORDER(a) {a, recorder<a>}
            CARRIER_RECORDER(kLink),
            CARRIER_RECORDER(kPartFill),
            CARRIER_RECORDER(kShadowMark),
            CARRIER_RECORDER(kPlaceRecords),
            CARRIER_RECORDER(kHit),
            CARRIER_RECORDER(kWreck),
            CARRIER_RECORDER(kFollow),
            CARRIER_RECORDER(kFollowScaled),
            CARRIER_RECORDER(kShadow),
            CARRIER_RECORDER(kBays),
            CARRIER_RECORDER(kDepthMark),
            CARRIER_RECORDER(kMove),
            CARRIER_RECORDER(large_callee::kTrailSpawner),
#undef CARRIER_RECORDER
        };
        return m;
    }
    // Runs one set-up pass with a successful record reservation. It leaves the call log alone, so
    // a test that runs it repeatedly has to clear the log itself. The options word is what chooses
    // between the free and the mounted form.
    void set_up(u32 options) {
        put_bytes(kSlot, {0, 0, 0});
        set_w(kSpawnWord, options);
        // Written here by hand because the link routine is only a recorder; mounted set-up at
        // sub-mode 0 then reads its y speed through this pointer.
        set_l(kEntryLink, kEntry);
        set_l(kFirstRecord, kRec0);
        // Two distinct values at +92 of the first two records, so the shadow marks can be matched
        // to the record they came from.
        put32(rec(0) + 92, 0x0600A000);
        put32(rec(1) + 92, 0x0600B000);
        queue(kReserve, {kRec0});
        run(f_0603DFE0);
    }
    // A live carrier with the given mount mode and state word.
    void alive(u32 mount, u32 state, u32 mask) {
        // Skips set-up by writing the kind byte and phase 1 directly. Fields not named here, such
        // as the speeds and the jitter bits, keep whatever an earlier case left in them.
        put_bytes(kSlot, {kKind, 0, 1});
        set_w(kMountMode, mount);
        set_w(kStateWord, state);
        put_bytes(kSlot + kHitMask, {u8(mask)});
        set_l(kFirstRecord, kRec0);
        set_l(kZ, 0x00300000);
        // The values 7 and 8 at +4 come back as the patterns of two of the shadows in the
        // free-frame test.
        put16(rec(0) + 4, 7);
        put16(rec(1) + 4, 8);
    }
    // Clearing the log makes counts and orders apply to this one pass. Queued results are kept
    // apart from the log and survive, so they can be queued before this call.
    void frame() {
        calls().clear();
        run(f_0603DFE0);
    }
    // Merges both draw routines into one list in call order, because which of them is used depends
    // on how the carrier is mounted.
    static std::vector<u32> drawn() {
        std::vector<u32> out;
        for (const Call& c : calls())
            if (c.at == kDraw || c.at == kDrawAt) out.push_back(c.r4);
        return out;
    }
    static constexpr u32 kEntryLink = 160;
};

TEST_F(BayCarrierTest, set_up_without_records_or_entry_frees_the_slot) {
    // A zero from the reservation means no records were obtained, so there is nothing to give back
    // and the release call must not appear.
    queue(kReserve, {0});
    run(f_0603DFE0);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), std::vector<u32>{kReserve});

    calls().clear();
    // A non-zero kind byte makes the clearing of the slot visible.
    put_bytes(kSlot, {0x55, 0, 0});
    queue(kReserve, {kRec0});
    // Here the records are already held when the link fails with -1, so they must be released
    // before the slot is freed, and the carrier is not counted as having appeared.
    queue(kLink, {0xFFFFFFFF});
    run(f_0603DFE0);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kLink, kRelease}));
    EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
    EXPECT_EQ(get32(kEnemiesAppeared), 0u);
}

TEST_F(BayCarrierTest, free_set_up_starts_the_script_and_fills_body_records_and_counters) {
    // Only low bits of the random value may reach the jitter word: 0xFFFFFFFE must end up as 2.
    queue(large_callee::kRandom, {0xFFFFFFFE});
    set_up(0x0003);
    EXPECT_EQ(get8(kSlot), kKind);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
    EXPECT_EQ(w(kDrawFlags), 0x0080u);
    EXPECT_EQ(w(kPattern), 1u);
    EXPECT_EQ(get8(kSlot + kSize), 60u);
    EXPECT_EQ(l(kGraphics), kPictures);
    EXPECT_EQ(get8(kSlot + kHitFlags), 0x20u);
    EXPECT_EQ(get8(kSlot + kHitMask), 0x85u);
    EXPECT_EQ(w(kHitShape), 1u);
    EXPECT_EQ(w(kColour), 0x0480u);
    EXPECT_EQ(w(kBaseColour), 0x0480u);
    EXPECT_EQ(w(kStateWord), 3u);
    EXPECT_EQ(l(kOffsetZ), 0x000C0000u);
    EXPECT_EQ(w(kJitterBits), 2u);
    EXPECT_EQ(w(kHitPoints), 9u);
    EXPECT_EQ(w(kMass), 0x0A00u);
    EXPECT_EQ(get8(kSlot + kByte152), 1u);
    EXPECT_EQ(w(kRingTimer), 1u);
    // Both bays have to start alike, so the same checks run over the two records and over the
    // per-bay words and bytes in the slot.
    for (u32 n = 0; n < 2; n++) {
        EXPECT_EQ(get16(rec(n) + kLaunchIndex), 0u);
        EXPECT_EQ(get16(rec(n) + kLaunchTimer), 7u);
        EXPECT_EQ(w(kBayCooldown + 2 * n), 1u);
        EXPECT_EQ(w(kBayPhase + 2 * n), 0u);
        EXPECT_EQ(get8(kSlot + kBayState + n), 0u);
    }
    EXPECT_EQ(get32(kEnemiesAppeared), 1u);
    // The address passed to order() is left out of the list it returns; the other calls must match
    // exactly and in sequence.
    EXPECT_EQ(order({kRelease}),
              (std::vector<u32>{kReserve, kLink, kPartFill, kShadowMark, kShadowMark, kShadowFromSlot,
                                kClearGroups, kScriptStart, kProject, large_callee::kRandom, kPlaceRecords}));
    // Five records are reserved, rec(0) to rec(4); the body uses a further one inside the slot
    // itself, which is how a frame comes to draw six.
    EXPECT_EQ(calls_to(kReserve)[0].r5, 5u);
    const Call fill = calls_to(kPartFill)[0];
    EXPECT_EQ(fill.r4, kRec0);
    EXPECT_EQ(get32(fill.r5 + 32), 0x0C0D0008u); // the frame's copy of the part block
    // Record n + 2 is marked with the long found at +92 of record n, so rec(2) gets 0x0600A000 and
    // rec(3) gets 0x0600B000.
    const auto marks = calls_to(kShadowMark);
    EXPECT_EQ(marks[0].r4, rec(2));
    EXPECT_EQ(marks[0].r5, 0x0600A000u);
    EXPECT_EQ(marks[1].r4, rec(3));
    EXPECT_EQ(marks[1].r5, 0x0600B000u);
    EXPECT_EQ(calls_to(kShadowFromSlot)[0].r5, 4u);
    EXPECT_EQ(calls_to(kClearGroups)[0].r5, 0u);
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, kFirstStep);
    const Call place = calls_to(kPlaceRecords)[0];
    EXPECT_EQ(place.r4, kRec0);
    EXPECT_EQ(place.r5, kSlot + kRecord);
    EXPECT_EQ(place.r6, kOffsets);
}

TEST_F(BayCarrierTest, mounted_set_up_drifts_at_sub_mode_0_and_holds_otherwise) {
    // Bit 0x1000 of the options selects the mounted form and the low byte is the sub-mode, which
    // is added to 0x0F00. Sub-mode 2 also gains 0x0200 in the state word, giving 0x0202, while
    // 0xFF is taken over as it is. Sub-mode 0 is the only one of these that isn't counted as
    // having appeared.
    struct Case {
        u32 options;
        u32 placement, keep, colour, state, appeared;
    } cases[] = {
        {0x1000, kFollow, 0, 0x2480, 0, 0},
        {0x1001, kFollowScaled, 16, 0x0780, 1, 1},
        {0x1002, kFollowScaled, 16, 0x0780, 0x0202, 1},
        {0x10FF, kFollowScaled, 16, 0x0780, 0xFF, 1},
    };
    for (const Case& k : cases) {
        put32(kEnemiesAppeared, 0);
        calls().clear();
        // Cleared so that 0x1234 can only have come from the linked entry during this pass.
        set_l(kVy, 0);
        set_up(k.options);
        EXPECT_EQ(get8(kSlot + kHitMask), 2u);
        EXPECT_EQ(w(kMountMode), 0x0F00u + (k.options & 0xFF));
        EXPECT_EQ(w(kStateWord), k.state);
        EXPECT_EQ(w(kColour), k.colour);
        EXPECT_EQ(w(kBaseColour), k.colour);
        EXPECT_EQ(get32(kEnemiesAppeared), k.appeared);
        EXPECT_EQ(count(k.placement), 1u);
        EXPECT_EQ(calls_to(kClearGroups)[0].r5, k.keep);
        EXPECT_EQ(count(kScriptStart), 0u);
        if (k.placement == kFollow) {
            EXPECT_EQ(l(kVy), 0x1234u);
            EXPECT_EQ(l(kOffsetZ), 0x000C0000u);
        }
    }
}

TEST_F(BayCarrierTest, stage_6_halves_the_hit_points_toward_zero) {
    // Rounding toward zero matters for negative values: -9 has to give -4, where a plain
    // arithmetic shift would give -5. The points are 16-bit words, hence the masks. Stage 5 shows
    // that the other path leaves 9 as it is.
    struct Case {
        u32 stage, points, expect;
    } cases[] = {{6, 9, 4}, {6, u32(-9) & 0xFFFF, u32(-4) & 0xFFFF}, {5, 9, 9}, {6, 8, 4}};
    for (const Case& k : cases) {
        put32(kStagePhase, k.stage);
        put16(kHitPointTable + 6, k.points);
        set_up(0x0001);
        EXPECT_EQ(w(kHitPoints), k.expect) << k.stage << " " << k.points;
    }
}

TEST_F(BayCarrierTest, destruction_scores_and_hands_the_slot_to_a_wreck_handler) {
    // A hit result of -1 destroys the carrier, and so does flag 0x0200 at 0x060C5524 even when the
    // hit routine returns 0. The wreck timer follows the high byte of the mount mode: 255 for
    // 0x0F, 1 for 0x0E.
    struct Case {
        u32 mount, hit, flags, timer;
    } cases[] = {
        {0x0F00, 0xFFFFFFFF, 0, 255},
        {0x0F01, 0, 0x0200, 255},
        {0x0E00, 0xFFFFFFFF, 0, 1},
    };
    for (const Case& k : cases) {
        alive(k.mount, 0, 2);
        set_l(kVx, 0x10000);
        set_l(kVy, 0x20000);
        set_w(kHeading, 0x4400);
        put16(rec(0) + 78, 0x11);
        put16(rec(1) + 78, 0x22);
        put16(0x060C5524, k.flags);
        put32(kEnemiesDestroyed, 4);
        queue(kHit, {k.hit});
        // The low four bits pick one of the sixteen handlers: 0x1235 gives 5, so 0x06040000 + 5 *
        // 0x10 is activated.
        queue(large_callee::kRandom, {0x1235});
        frame();
        // The list ends with the activation: once the slot is handed over, the frame neither moves
        // nor draws it.
        EXPECT_EQ(order(), (std::vector<u32>{kHit, kScoreAward, kWreck, large_callee::kRandom, kActivate}));
        EXPECT_EQ(calls_to(kHit)[0].r5, kHitBlock);
        EXPECT_EQ(calls_to(kScoreAward)[0].r5, 20000u);
        EXPECT_EQ(l(kVx), 0x10000u - 0x3000u);
        EXPECT_EQ(l(kVy), 0x20000u - 0x500u);
        const Call wreck = calls_to(kWreck)[0];
        EXPECT_EQ(wreck.r5, kWreckScript);
        EXPECT_EQ(wreck.r6, k.timer);
        EXPECT_EQ(get16(rec(0) + 78), 0u);
        EXPECT_EQ(get16(rec(1) + 78), 0u);
        EXPECT_EQ(w(kHeading), 0u);
        EXPECT_EQ(get32(kEnemiesDestroyed), 5u);
        const Call activate = calls_to(kActivate)[0];
        EXPECT_EQ(activate.r4, 0x06040050u);
        EXPECT_EQ(activate.r5, kSlot);
    }
}

TEST_F(BayCarrierTest, the_drift_turns_y_by_6_on_a_coin_and_draws_no_shadows) {
    // Bit 3 of the random value decides the sign: 7 gives 0x100 - 6 = 0xFA and 8 gives 0x106. The
    // sum is then held within 0x8000 either way, so 0x7FFF + 6 stops at 0x8000 and -0x7FFF - 6 at
    // -0x8000.
    struct Case {
        u32 random, vy, expect;
    } cases[] = {
        {7, 0x100, 0xFA},
        {8, 0x100, 0x106},
        {0xFFFFFFF8, 0x7FFA, 0x8000},
        {0x18, 0x7FFF, 0x8000},
        {0, u32(-0x7FFF), u32(-0x8000)},
    };
    for (const Case& k : cases) {
        alive(0x0F00, 0, 2);
        set_l(kVy, k.vy);
        queue(large_callee::kRandom, {k.random});
        frame();
        EXPECT_EQ(calls_to(kLimit)[0].r5, 0x8000u);
        EXPECT_EQ(l(kVy), k.expect) << k.random << " " << k.vy;
        EXPECT_EQ(count(kFollow), 1u);
        EXPECT_EQ(drawn(), (std::vector<u32>{kSlot + kRecord, rec(1), rec(0)}));
        for (const Call& c : calls_to(kDrawAt))
            EXPECT_EQ(c.r5, 0x00300000u - 0x20000u);
        EXPECT_EQ(count(large_callee::kTrailSpawner), 0u);
    }
}

TEST_F(BayCarrierTest, the_held_jitter_moves_x_for_one_frame_and_arms_on_a_low_draw) {
    // Bit 1 means a shift is due this frame and bit 0 gives its direction, set for minus and clear
    // for plus. Each frame flips bit 0 and uses up bit 1. A random value is drawn only when no
    // shift was due. From 0, a draw of 7 gives 3; the next frame moves x by -0x10000 and leaves 0.
    struct Case {
        u32 bits, random, x, bits_after;
        size_t randoms;
    } cases[] = {
        {3, 0, 0x00100000 - 0x10000, 0, 0}, {2, 0, 0x00100000 + 0x10000, 1, 0}, {0, 7, 0x00100000, 3, 1},
        {0, 8, 0x00100000, 1, 1},           {1, 0x18, 0x00100000, 0, 1},
    };
    for (const Case& k : cases) {
        alive(0x0F02, kRing | 2, 2);
        set_l(kX, 0x00100000);
        set_w(kJitterBits, k.bits);
        // Cases with a shift due never draw, so their queued value would otherwise be handed to
        // the next case.
        results().clear();
        queue(large_callee::kRandom, {k.random});
        frame();
        EXPECT_EQ(l(kX), k.x) << k.bits << " " << k.random;
        EXPECT_EQ(w(kJitterBits), k.bits_after);
        EXPECT_EQ(count(large_callee::kRandom), k.randoms);
    }
    // State 1 has no jitter at all, so neither x nor the random generator is touched.
    alive(0x0F01, 1, 2);
    set_l(kX, 0x00100000);
    frame();
    EXPECT_EQ(l(kX), 0x00100000u);
    EXPECT_EQ(count(large_callee::kRandom), 0u);
}

TEST_F(BayCarrierTest, a_mounted_carrier_leaves_below_224_once_out_of_view) {
    alive(0x0F01, 1, 2);
    set_l(kY, 0x00E00000);
    frame();
    EXPECT_EQ(w(kStateWord), 1u);
    EXPECT_EQ(count(large_callee::kOffScreen), 0u);
    // One 65536th above 224.0 is enough to set bit 0x1000. The off-screen test starts only on the
    // following frame, so the slot is still alive after this one.
    set_l(kY, 0x00E00001);
    frame();
    EXPECT_EQ(w(kStateWord), 0x1001u);
    EXPECT_EQ(get8(kSlot), kKind);
    queue(large_callee::kOffScreen, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kFollowScaled, kMove, large_callee::kOffScreen, kRelease}));
}

TEST_F(BayCarrierTest, a_free_carrier_switches_its_bays_on_above_screen_y_minus_80) {
    // Both bit 0x0200 and a low byte of 2 or 3 are needed, and the signed screen y must be below
    // -80. When that holds, 0x0110 is added, so 0x0202 becomes 0x0312, and both cooldowns drop to
    // 0 at once.
    struct Case {
        u32 state;
        u16 screen_y;
        bool on;
    } cases[] = {
        {0x0202, u16(-81), true},  {0x0203, u16(-200), true}, {0x0202, u16(-80), false},
        {0x0204, u16(-81), false}, {0x0002, u16(-81), false},
    };
    for (const Case& k : cases) {
        alive(0x0010, k.state, 0x85);
        set_w(kBayCooldown, 5);
        set_w(kBayCooldown + 2, 6);
        set_w(kScreenY, k.screen_y);
        frame();
        EXPECT_EQ(w(kStateWord), k.on ? k.state | 0x0110 : k.state) << k.state << " " << k.screen_y;
        EXPECT_EQ(w(kBayCooldown), k.on ? 0u : 5u);
        EXPECT_EQ(w(kBayCooldown + 2), k.on ? 0u : 6u);
    }
}

TEST_F(BayCarrierTest, a_free_frame_places_shadows_runs_the_bays_trails_and_draws_six_records) {
    alive(0x0010, 0, 0x85);
    frame();
    EXPECT_EQ(order({kDraw}), (std::vector<u32>{kHit, kScriptStep, kMove, kPlaceRecords, kShadow, kShadow,
                                                kShadow, kBays, large_callee::kTrailSpawner, kDepthMark}));
    // The fourth argument is the x offset and the fifth, y, is passed on the stack. Patterns 8 and
    // 7 are those of rec(1) and rec(0), so the shadows follow the records' current pictures.
    const auto shadows = calls_to(kShadow);
    struct Shadow {
        u32 index, pattern, x, y;
    } expect[] = {{0x8004, 1, 2, 3}, {0x8002, 8, u32(-19), 45}, {0x8003, 7, 23, 45}};
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(shadows[i].r4, kSlot);
        EXPECT_EQ(shadows[i].r5, expect[i].index);
        EXPECT_EQ(shadows[i].r6, expect[i].pattern);
        EXPECT_EQ(shadows[i].r7, expect[i].x);
        EXPECT_EQ(shadows[i].stack, expect[i].y);
    }
    const Call trail = calls_to(large_callee::kTrailSpawner)[0];
    EXPECT_EQ(trail.r5, 0x0400u);
    EXPECT_EQ(trail.r6, kSlot + kJitterBits);
    EXPECT_EQ(trail.r7, 0x06099000u);
    // The body is queued between rec(4) and rec(3). A free carrier uses the plain draw routine
    // throughout, a held one the routine that takes a depth.
    EXPECT_EQ(drawn(), (std::vector<u32>{rec(4), kSlot + kRecord, rec(3), rec(2), rec(1), rec(0)}));
    EXPECT_EQ(count(kDrawAt), 0u);
    const Call mark = calls_to(kDepthMark)[0];
    EXPECT_EQ(mark.r5, 0u);
    EXPECT_EQ(mark.r6, 2u);
}

TEST_F(BayCarrierTest, a_held_carrier_draws_every_record_at_the_bodys_depth) {
    alive(0x0F01, 1, 2);
    frame();
    EXPECT_EQ(drawn(), (std::vector<u32>{rec(4), kSlot + kRecord, rec(3), rec(2), rec(1), rec(0)}));
    EXPECT_EQ(count(kDraw), 0u);
    EXPECT_EQ(count(large_callee::kTrailSpawner), 0u);
}

TEST_F(BayCarrierTest, other_phases_change_nothing) {
    put_bytes(kSlot, {kKind, 0, 2});
    frame();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(get8(kSlot + slot::kPhase), 2u);
}

TEST_F(BayCarrierTest, an_idle_call_ticks_at_its_copy_rounds_or_charges_its_blocks_in_combat) {
    put_bytes(kSlot, {kKind, 0, 2});
    frame();
    EXPECT_EQ(ticks(), 9); // one poll per copied long of the part block
    // Refills the budget so that the nine polls of the first run don't mix with the count of the
    // second.
    ctx.poll_budget = kBudget;
    set({.combat = 1});
    frame();
    // The entry block's 28 units, nine copy rounds of 4, the dispatch and the return.
    EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, 28u + 9 * 4 + 7 + 10);
}

} // namespace
} // namespace large_enemies_test
