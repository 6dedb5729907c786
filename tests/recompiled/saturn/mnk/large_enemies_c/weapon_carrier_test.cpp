/*
 * Drives one carrier slot through its single entry routine, which sets the slot up in phase 0 and
 * runs it in phase 1. The routines it calls are replaced by recorders, so the tests queue results
 * for them and then check the slot's fields, the arguments and the order of the calls. Set-up
 * reserves three 96-byte records: two for the parts and one for the shadow. A running frame takes
 * the hit result first, which can end the carrier, then moves it, may remove it, and finally
 * places, runs and draws the parts. Queued results and work RAM outlive a single run, so looping
 * tests write the state again for each case.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {
using namespace large_slot;
using namespace part_carrier;

constexpr u32 kReserve = 0x06017716;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kClearGroups = 0x0604432E;
constexpr u32 kShadowFromSlot = 0x06044370;
constexpr u32 kPartFill = 0x060448C4;
constexpr u32 kDropToFloor = 0x0602A748;
constexpr u32 kScriptStart = 0x06034380;
constexpr u32 kScriptStep = 0x060344D4;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kChildren = large_callee::kLinkedChildren;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kPlaceRecords = 0x06044960;
constexpr u32 kHit = 0x06027D42;
constexpr u32 kOnScreen = large_callee::kScaledOnScreen;
constexpr u32 kScoreAward = 0x0602A246;
constexpr u32 kWreck = 0x0604940C;
constexpr u32 kActivate = 0x06007EC8;
constexpr u32 kDepthBank = 0x0603F0B4;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kShadowPlace = 0x0604439E;
constexpr u32 kDraw = 0x0600E6E6;
constexpr u32 kDepthMark = 0x06044768;
constexpr u32 kView = kLinkedEntryTable + 1 * kLinkedEntrySize;
constexpr u32 kRec0 = kRecordAddress;
// 0x47 >> 4 is 4 and 0x47 >> 5 is 2, which is why SetUp writes the hit point words at byte offset
// 8 and the rest and reload bytes at offset 2.
constexpr u32 kProgress = 0x47; // words at 4, bytes at 2

// Records 0 and 1 are the two parts; record 2 is the shadow, drawn ahead of the body when it is
// drawn at all.
u32 rec(u32 n) {
    return kRec0 + 96 * n;
}

class WeaponCarrierTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        for (const auto& [a, fn] : stand_ins())
            stand_in(a, fn);
        put32(kShadowPlane1, kView);
        put32(kView + 32, 0);
        put32(kGameProgress, kProgress);
        // Each long holds its own offset, so a copied block reveals where it came from. Table A is
        // at 0, table B at 36 and the child data at 72.
        for (u32 k = 0; k < 96; k += 4)
            put32(kPartTableA + k, 0x0E000000 + k);
        put16(kHitPointTable + 8, 40);
        put16(kStage6HitPointTable + 8, 60);
        put_bytes(kBayRestTimes + 2, {21});
        put_bytes(kGunReloads + 2, {12});
        // The sixteen wreck handlers get distinct addresses 0x10 apart, so the address that is
        // activated tells which entry was picked.
        put32(kTrailChild, 0x06098000);
        for (u32 i = 0; i < 16; i++)
            put32(part_carrier::kWreckHandlers + 4 * i, 0x06041000 + 0x10 * i);
    }
    static std::map<u32, SH2Fn>& stand_ins() {
        // The map is built once and shared by the tests; every entry pairs an address with the
        // recorder made for that same address.
        static std::map<u32, SH2Fn> m = {
#define PART_RECORDER(a) {a, recorder<a>}
            PART_RECORDER(kPartFill),     PART_RECORDER(kDropToFloor), PART_RECORDER(kStartScript),
            PART_RECORDER(kPlaceRecords), PART_RECORDER(kHit),         PART_RECORDER(kOnScreen),
            PART_RECORDER(kWreck),        PART_RECORDER(kDepthBank),   PART_RECORDER(kMove),
            PART_RECORDER(kShadowPlace),  PART_RECORDER(kDepthMark),   PART_RECORDER(kWeaponParts),
            PART_RECORDER(kMeshSwitch),
#undef PART_RECORDER
        };
        return m;
    }
    void set_up(u32 options, u32 first_state = 0) {
        put_bytes(kSlot, {0, 0, 0});
        set_w(kOptions, options);
        // The spawner leaves the first state in the side ramp word. Set-up has to move it to the
        // state word before it stores the real ramp there, so this field is both input and output.
        set_w(kSideRamp, first_state);
        set_l(kFirstRecord, kRec0);
        queue(kReserve, {kRec0});
        // Clearing after the queueing means the recorded calls are those of this one run.
        calls().clear();
        run(f_0603EB60);
    }
    void alive(u32 part_mode = 0) {
        put_bytes(kSlot, {kKind, 0, 1});
        set_l(kFirstRecord, kRec0);
        set_w(kPartMode, part_mode);
        // The depth is 64 in 16.16 and the view is at 0, so the carrier does not count as reached
        // unless a test moves the view.
        set_l(kZ, 0x00400000);
        put32(kView + 32, 0);
    }
    void frame() {
        calls().clear();
        run(f_0603EB60);
    }
    static std::vector<u32> drawn() {
        std::vector<u32> out;
        for (const Call& c : calls_to(kDraw))
            out.push_back(c.r4);
        return out;
    }
};

TEST_F(WeaponCarrierTest, set_up_without_three_records_frees_the_slot) {
    put_bytes(kSlot, {0x33, 0, 0});
    // A reservation result of 0 means there were no records. The routine must then free the slot
    // and stop: no other call is made and the count of appeared enemies stays 0.
    queue(kReserve, {0});
    run(f_0603EB60);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), std::vector<u32>{kReserve});
    EXPECT_EQ(calls_to(kReserve)[0].r5, 3u);
    EXPECT_EQ(get32(kEnemiesAppeared), 0u);
}

TEST_F(WeaponCarrierTest, set_up_takes_the_mode_ramp_and_first_state_from_the_spawner) {
    // Bit 0x100 of the options selects the launch version. The low four bits times 5 give the
    // ramp, bit 4 makes it negative, and those five bits are then cleared: 0x0013 gives 3 * 5 =
    // 15, so -15, and 0x01FF gives -75 and leaves 0x01E0.
    struct Case {
        u32 options, first;
        bool launch;
        u32 ramp, options_after;
    } cases[] = {
        {0x0013, 2, false, u32(-15) & 0xFFFF, 0x0000},
        {0x01FF, 0x105, true, u32(-75) & 0xFFFF, 0x01E0},
        {0x0104, 0, true, 20, 0x0100},
        {0x00E0, 7, false, 0, 0x00E0},
    };
    for (const Case& k : cases) {
        put32(kEnemiesAppeared, 0);
        // The last two draws set the part timers through their low five bits: 0x25 gives 5 and
        // 0xFFFFFFFF gives 0x1F.
        queue(large_callee::kRandom, {0xFFFFFFF6, 0x25, 0xFFFFFFFF});
        set_up(k.options, k.first);
        EXPECT_EQ(get8(kSlot), kKind);
        EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
        EXPECT_EQ(w(kSideRamp), k.ramp) << k.options;
        EXPECT_EQ(w(kOptions), k.options_after);
        EXPECT_EQ(w(kStateWord), k.first);
        EXPECT_EQ(w(kPartMode), k.launch ? 1u : 0u);
        // The launch version adds bit 0x80 to the colour, and the base colour must match so that
        // the normal colour can be restored from it.
        const u32 colour = k.launch ? 0x0280 : 0x0200;
        EXPECT_EQ(w(kColour), colour);
        EXPECT_EQ(w(kBaseColour), colour);
        EXPECT_EQ(w(kDrawFlags), 0x0080u);
        EXPECT_EQ(get16(rec(0) + 6), 0x0080u);
        EXPECT_EQ(get16(rec(1) + 6), 0x0080u);
        EXPECT_EQ(get8(kSlot + kHitMask), 0xC5u);
        EXPECT_EQ(get8(kSlot + kHitFlags), 0x20u);
        EXPECT_EQ(w(kPattern), 5u);
        EXPECT_EQ(get8(kSlot + kSize), 66u);
        EXPECT_EQ(l(kGraphics), kShadowPictures);
        EXPECT_EQ(w(kHitShape), 14u);
        EXPECT_EQ(w(kTrailCounter), 2u);
        EXPECT_EQ(w(kMeshFlags), 0u);
        EXPECT_EQ(w(kTurretHold), 0u);
        EXPECT_EQ(w(kHitPoints), 40u);
        // The same byte serves both versions: the bay rest time for launchers, the gun reload time
        // otherwise.
        EXPECT_EQ(get8(kSlot + kPartRestTime), k.launch ? 21u : 12u);
        EXPECT_EQ(get16(rec(0) + kPartTimer), 5u);
        EXPECT_EQ(get16(rec(1) + kPartTimer), 0x1Fu);
        EXPECT_EQ(w(kMass), 0x0800u);
        EXPECT_EQ(get8(kSlot + 152), 1u);
        EXPECT_EQ(get32(kEnemiesAppeared), 1u);
        const Call fill = calls_to(kPartFill)[0];
        EXPECT_EQ(fill.r4, kRec0);
        // Table B is the image's second block, table A its first.
        EXPECT_EQ(get32(fill.r5), 0x0E000000u + (k.launch ? 36 : 0));
        // The children are built from the third block of the copied table, the one that starts 72
        // bytes in.
        const Call children = calls_to(kChildren)[0];
        EXPECT_EQ(children.r4, kSlot);
        EXPECT_EQ(get32(children.r5), 0x0E000000u + 72);
        EXPECT_EQ(children.r6, 208u);
        EXPECT_EQ(children.r7, 48u);
        EXPECT_EQ(calls_to(kScriptStart)[0].r5, kFirstStep);
        EXPECT_EQ(calls_to(kPlaceRecords)[0].r6, k.launch ? kOffsetsB : kOffsetsA);
        // Only the launch version starts a script on its two parts; both begin with 5 in the word
        // at offset 4.
        const auto scripts = calls_to(kStartScript);
        ASSERT_EQ(scripts.size(), k.launch ? 2u : 0u);
        if (k.launch) {
            EXPECT_EQ(scripts[0].r4, rec(0));
            EXPECT_EQ(scripts[1].r4, rec(1));
            EXPECT_EQ(scripts[0].r5, kBayScript);
            EXPECT_EQ(get16(rec(0) + 4), 5u);
            EXPECT_EQ(get16(rec(1) + 4), 5u);
        }
        // The part script starts are left out of the comparison because just one version makes
        // them, so a single expected order fits both. The hit point and ramp fields do not affect
        // it.
        EXPECT_EQ(order({kStartScript}),
                  (std::vector<u32>{kReserve, kClearGroups, kShadowFromSlot, kPartFill, large_callee::kRandom,
                                    kScriptStart, kProject, kChildren, kPlaceRecords, large_callee::kRandom,
                                    large_callee::kRandom}));
    }
}

TEST_F(WeaponCarrierTest, stage_6_reads_its_hit_points_from_the_overlay) {
    put32(kStagePhase, 6);
    set_up(0);
    EXPECT_EQ(w(kHitPoints), 60u);
}

TEST_F(WeaponCarrierTest, a_first_approach_state_waits_behind_the_view_in_view_mode_1) {
    // In view mode 1 the carrier starts 32 behind the view: 0x00500000 - 0x00200000 is depth 48.
    // Its hit mask and flags stay 0 there, so it waits without the values that other starts
    // receive.
    put32(kView + 32, 0x00500000);
    put16(kView + 176, 1);
    set_up(0, 0x10);
    EXPECT_EQ(l(kZ), 0x00500000u - 0x00200000u);
    EXPECT_EQ(get8(kSlot + kHitFlags), 0u);
    EXPECT_EQ(get8(kSlot + kHitMask), 0u);
    EXPECT_EQ(w(kStateWord), 0x10u);
    EXPECT_EQ(count(kDropToFloor), 0u);

    for (u32 mode : {0u, 2u}) {
        put16(kView + 176, mode);
        // A leftover depth shows that the other modes really write 0. They also add 0x100 to the
        // state, giving 0x110, and drop the body to the floor.
        set_l(kZ, 0x1234);
        set_up(0, 0x10);
        EXPECT_EQ(l(kZ), 0u);
        EXPECT_EQ(w(kStateWord), 0x110u);
        EXPECT_EQ(get8(kSlot + kHitMask), 0xC5u);
        const auto drop = calls_to(kDropToFloor);
        ASSERT_EQ(drop.size(), 1u);
        EXPECT_EQ(drop[0].r4, kSlot + kRecord);
        EXPECT_EQ(drop[0].r5, 0u);
    }
}

TEST_F(WeaponCarrierTest, destroyed_or_reached_it_wrecks_on_screen_and_vanishes_off_it) {
    // A negative hit result destroys the carrier in any listed mode or stage. Being reached needs
    // view mode 0, a stage other than 6 and a view depth at or beyond the carrier's, so 0x00400000
    // counts and 0x003FFFFF does not. The screen test then decides: 0 gives a wreck, and any
    // nonzero result, 1 as well as -1, frees the slot.
    struct Case {
        u32 hit, view, mode, stage, off_screen;
        int outcome; // 0 lives on, 1 wreck, 2 freed
    } cases[] = {
        {0xFFFFFFFF, 0, 0, 1, 0, 1}, {0xFFFFFFFF, 0, 0, 1, 0xFFFFFFFF, 2},
        {0, 0x00400000, 0, 1, 0, 1}, // reached exactly
        {0, 0x00400000, 0, 1, 1, 2}, {0, 0x003FFFFF, 0, 1, 0, 0},
        {0, 0x00400000, 1, 1, 0, 0}, {0, 0x00400000, 2, 1, 0, 0},
        {0, 0x00500000, 0, 6, 0, 0}, {0xFFFFFFFF, 0x00400000, 0, 6, 0, 1},
    };
    for (const Case& k : cases) {
        alive();
        put32(kView + 32, k.view);
        put16(kView + 176, k.mode);
        put32(kStagePhase, k.stage);
        put32(kEnemiesDestroyed, 0);
        set_w(kHeading, 0x4000);
        queue(kHit, {k.hit});
        queue(kOnScreen, {k.off_screen});
        queue(large_callee::kRandom, {0x2B});
        frame();
        // Activation is looked at first, since it marks the wreck whatever the slot's kind byte
        // holds afterwards.
        const int outcome = count(kActivate) ? 1 : get8(kSlot) == 0 ? 2 : 0;
        EXPECT_EQ(outcome, k.outcome) << k.hit << " " << k.view << " " << k.mode << " " << k.stage;
        if (k.outcome == 1) {
            EXPECT_EQ(order(), (std::vector<u32>{kHit, kOnScreen, kScoreAward, kWreck, large_callee::kRandom,
                                                 kActivate}));
            EXPECT_EQ(calls_to(kScoreAward)[0].r5, 10000u);
            EXPECT_EQ(calls_to(kWreck)[0].r5, kWreckScript);
            EXPECT_EQ(calls_to(kWreck)[0].r6, 2u);
            // The draw 0x2B picks a handler by its low four bits: entry 11 is 0x06041000 + 0xB0.
            EXPECT_EQ(calls_to(kActivate)[0].r4, 0x060410B0u);
            EXPECT_EQ(w(kHeading), 0u);
            EXPECT_EQ(get32(kEnemiesDestroyed), 1u);
        } else if (k.outcome == 2) {
            // Leaving off screen goes straight to the release: no score is awarded and the
            // destroyed count does not rise.
            EXPECT_EQ(order(), (std::vector<u32>{kHit, kOnScreen, kRelease}));
            EXPECT_EQ(get32(kEnemiesDestroyed), 0u);
        } else {
            EXPECT_EQ(count(kScriptStep), 1u);
        }
    }
}

TEST_F(WeaponCarrierTest, a_frame_moves_places_runs_the_parts_and_draws_in_order) {
    alive(0);
    queue(kMeshSwitch, {1});
    frame();
    // The hit test leads because it can end the carrier, and the move comes before the placing
    // because the parts follow the body. Projection must precede the three draws, and the depth
    // mark closes the frame.
    EXPECT_EQ(order(),
              (std::vector<u32>{kHit, kScriptStep, kDepthBank, kMove, kShadowPlace, kPlaceRecords,
                                kWeaponParts, kMeshSwitch, kProject, kDraw, kDraw, kDraw, kDepthMark}));
    EXPECT_EQ(calls_to(kHit)[0].r5, kHitBlock);
    EXPECT_EQ(calls_to(kShadowPlace)[0].r5, 0x8002u);
    EXPECT_EQ(calls_to(kPlaceRecords)[0].r6, kOffsetsA);
    const Call mesh = calls_to(kMeshSwitch)[0];
    EXPECT_EQ(mesh.r4, kSlot);
    EXPECT_EQ(mesh.r5, 0u);
    EXPECT_EQ(mesh.r6, 2u);
    EXPECT_EQ(mesh.r7, kSlot + kMeshFlags);
    // The mesh switch receives the addresses of the flags and the trail counter, not their values,
    // so it can update them in the slot.
    EXPECT_EQ(mesh.stack, kSlot + kTrailCounter);
    EXPECT_EQ(drawn(), (std::vector<u32>{kSlot + kRecord, rec(0), rec(1)}));
    EXPECT_EQ(calls_to(kDepthMark)[0].r6, 2u);
}

TEST_F(WeaponCarrierTest, any_part_mode_bit_places_the_parts_with_list_b) {
    // Bits outside the low one, such as 0x10 or 0x100, also select list B, so the whole mode word
    // is tested against zero. Narrowing that test to bit 0 would misplace the parts while the bank
    // flags alone are set.
    for (u32 mode : {1u, 0x10u, 0x80u, 0x100u}) {
        alive(mode);
        frame();
        EXPECT_EQ(calls_to(kPlaceRecords)[0].r6, kOffsetsB) << mode;
    }
}

TEST_F(WeaponCarrierTest, the_removal_bit_frees_the_slot_off_the_play_area) {
    alive();
    set_w(kOptions, kRemovalTest);
    frame();
    EXPECT_EQ(count(large_callee::kOffScreen), 1u);
    EXPECT_EQ(get8(kSlot), kKind);
    // A result of 0 keeps the carrier; -1 frees it straight after the move, before anything is
    // placed, projected or drawn.
    queue(large_callee::kOffScreen, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(),
              (std::vector<u32>{kHit, kScriptStep, kDepthBank, kMove, large_callee::kOffScreen, kRelease}));
}

TEST_F(WeaponCarrierTest, the_shadow_needs_more_than_16_of_clearance_and_the_draw_result) {
    const u32 z = 0x00400000;
    // Clearance is carrier depth minus view depth, and exactly 16 (0x00100000) is not enough. In
    // stage 6 that alone decides and the mesh switch is not called. Elsewhere its result matters
    // too: 0 draws nothing, 1 draws body and parts, and 0x100 also allows the shadow.
    struct Case {
        u32 stage, result, view;
        std::vector<u32> drawn;
    } cases[] = {
        {6, 0, z - 0x00100001, {rec(2), kSlot + kRecord, rec(0), rec(1)}},
        {6, 0, z - 0x00100000, {kSlot + kRecord, rec(0), rec(1)}},
        {1, 0x100, z - 0x00100001, {rec(2), kSlot + kRecord, rec(0), rec(1)}},
        {1, 0x100, z - 0x00100000, {kSlot + kRecord, rec(0), rec(1)}},
        {1, 1, z - 0x00100001, {kSlot + kRecord, rec(0), rec(1)}},
        {1, 0, z - 0x00100001, {}},
    };
    for (const Case& k : cases) {
        alive();
        put32(kView + 32, k.view);
        put16(kView + 176, 1);
        put32(kStagePhase, k.stage);
        // Stage 6 does not take its queued mesh result; without this clear the next case would
        // receive it.
        results().clear();
        queue(kMeshSwitch, {k.result});
        frame();
        EXPECT_EQ(drawn(), k.drawn) << k.stage << " " << k.result << " " << k.view;
        EXPECT_EQ(count(kMeshSwitch), k.stage == 6 ? 0u : 1u);
        // Projection and the depth mark still run once in the case where nothing is drawn.
        EXPECT_EQ(count(kProject), 1u);
        EXPECT_EQ(count(kDepthMark), 1u);
    }
}

TEST_F(WeaponCarrierTest, other_phases_do_nothing) {
    // Phase 3 is neither set-up nor running, so the entry routine must return without a single
    // call.
    put_bytes(kSlot, {kKind, 0, 3});
    frame();
    EXPECT_TRUE(calls().empty());
}

} // namespace
} // namespace large_enemies_test
