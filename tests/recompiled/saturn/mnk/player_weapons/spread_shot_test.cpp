// The spread homing shot: its set-up from one random number and what it gives
// back when a claim fails, the launch frames and their flash, the trail
// records by the points recorded, the impact while locked, the stuck and
// impact phases' animation, and the end of the trail.
#include "tests/recompiled/saturn/mnk/player_weapons/lock_shots_fixture.h"

namespace {
using namespace lock_shots_test;

// Steps the spread shot's handler one frame at a time and checks the shot's slot, its child
// records, its trail ring and the display list. The first frame claims a ring and then eight
// children, and throws the shot out; later frames brake it, record trail points and draw the
// trail. An impact moves it to the phases that play a script, and the shot ends with that script
// or with its trail. The fixture logs calls to outside routines, so the tests can check their
// arguments and number as well as memory.
constexpr u32 kScript = 0x06032000;
constexpr u32 kEndScript = 0x06032010;

class SpreadShot : public LockShotsTest {
  protected:
    void SetUp() override {
        LockShotsTest::SetUp();
        // Entry a holds a - 100, so a factor tells which entry was read. The table runs 64 entries
        // past a full turn of 256 because the z factor is read 64 entries after the x factor.
        for (u32 a = 0; a < 320; a++)
            put16(kDirectionXTable + 2 * a, u16(i16(i32(a) - 100)));
        // The heading's high byte is the angle used in the direction table: 0x5000 reads entry
        // 0x50.
        for (u32 i = 0; i < 8; i++)
            put16(kSpreadHeadings + 2 * i, 0x1000 * i);
        put16(kSpreadPattern, 0x0345);
        for (u32 i = 0; i < 7; i++)
            put16(kSpreadTrailPatterns + 2 * i, 0x0400 + i);
        // As a set-up frame leaves them: patterns on the shot and its trail records.
        put16(kShot + slot::kSprite + 4, 0x0345);
        // Child 0 is left out: it serves as the launch flash, and children 1 to 7 are the trail
        // records.
        for (u32 k = 1; k < 8; k++)
            put16(child(k) + 4, 0x0400 + k - 1);
        put32(kShot + 0xBC, kChildren);
        put_bytes(kShot + slot::kChildCount, {8});
        // Entry 1 of a table of script addresses, used by the test that sets the variant to 1.
        put32(kSpreadImpactScripts + 4, kScript);
        put_words(kScript, {0x0ABC, 0x0300});    // pattern 0xABC for 3 frames
        put_words(kEndScript, {0x0ABD, 0x0080}); // flags 0x80: the script has ended
    }
    void frame() {
        ctx.r[4] = kShot;
        run(f_06020C02);
    }
    u32 child(u32 j) const { return kChildren + 96 * j; }
    // An ended shot has freed both its object slot and its lock entry, so tests preset both bytes
    // to non-zero values before they rely on this.
    bool ended() const { return get8(kShot) == 0 && get8(kEntry) == 0; }
};

TEST_F(SpreadShot, set_up_throws_the_shot_out_from_one_random_number) {
    g_random = 0x0001A5F3;
    // The index is taken modulo 8: 13 selects heading 5, which is 0x5000.
    set_word(lock_shot::kSpawnIndex, 13); // heading 5
    g_direction = 0x30;
    frame();
    EXPECT_EQ(get8(kShot), 1u);
    EXPECT_EQ(phase(), 1u);
    const auto reserve = calls_to(lock_shot_entry::kReserveChildren);
    ASSERT_EQ(reserve.size(), 1u);
    EXPECT_EQ(reserve[0].r5, 8u);
    EXPECT_EQ(get16(kShot + slot::kSprite + 4), 0x0345u);
    EXPECT_EQ(get32(kShot + 108), kCommonPatternTable);
    EXPECT_EQ(get16(kShot + slot::kSprite + 8), 32u);
    EXPECT_EQ(get16(kShot + slot::kSprite + 6), 0x1080u);
    EXPECT_EQ(get16(kShot + 98), 0x180u);
    EXPECT_EQ(get8(kShot + lock_shot::kHitMask), 62u);
    EXPECT_EQ(get8(kShot + lock_shot::kHitLevel), 6u);
    EXPECT_EQ(word(lock_shot::kShotWord), 16u);
    // The low ten bits of 0x0001A5F3 are 0x1F3, and a base of 0x600 makes the speed 0x7F3.
    EXPECT_EQ(get16(kShot + 88), 0x07F3u) << "speed from the random number's low ten bits";
    // Heading 0x5000: the direction factors of angle 0x50 times the speed.
    const u32 vx = u32(0x50 - 100) * 0x7F3, vz = 0 - u32(0x90 - 100) * 0x7F3;
    EXPECT_EQ(get32(kShot + slot::kVelocity), vx);
    EXPECT_EQ(get32(kShot + slot::kVelocity + 4), 0x6A500u);
    EXPECT_EQ(get32(kShot + slot::kVelocity + 8), vz);
    const auto dir = calls_to(weapon_entry::kDirection);
    ASSERT_EQ(dir.size(), 1u);
    EXPECT_EQ(dir[0].r4, vx);
    EXPECT_EQ(dir[0].r5, 0x6A500u);
    // The direction routine's result is stored as the high byte of the angle word: 0x30 becomes
    // 0x3000.
    EXPECT_EQ(word(slot::kSprite + 78), 0x3000u);
    // The vertical velocity is divided by the number of braking frames with the remainder dropped:
    // 0x6A500 / 13 = 0x82D8.
    EXPECT_EQ(get32(kShot + lock_shot::kAimPoint + 4), 0x6A500u / 13) << "brake steps over 10 + 3 frames";
    EXPECT_EQ(word(lock_shot::kHitsLeft), 16u);
    EXPECT_EQ(word(lock_shot::kHitsBase), 16u);
    EXPECT_EQ(word(lock_shot::kLaunchWord), 100u);
    EXPECT_EQ(get32(kShot + slot::kTarget), kTargetSlot);
    // Set-up already records the starting point, so the next frame adds the second one.
    EXPECT_EQ(get16(kTrailCounts + 2 * word(lock_shot::kTrailIndex)), 1u);
    EXPECT_EQ(get16(child(0) + 8), 32u);
    EXPECT_EQ(get32(child(0) + 92), kCommonPatternTable);
    EXPECT_EQ(get16(child(0) + 82), 0x180u);
    for (u32 k = 1; k < 8; k++) {
        EXPECT_EQ(get16(child(k) + 4), 0x0400 + k - 1) << k;
        EXPECT_EQ(get16(child(k) + 6), 0x1080u) << k;
        EXPECT_EQ(get32(child(k) + 92), kCommonPatternTable) << k;
    }
    EXPECT_EQ(listed(), 0u) << "the set-up frame draws nothing";
    EXPECT_TRUE(calls_to(weapon_entry::kHitEntry).empty());
}

TEST_F(SpreadShot, set_up_gives_back_what_it_took_when_a_claim_fails) {
    struct Case {
        const char* name;
        bool rings_taken, no_children;
        size_t reserves;
        u32 ring0_claim;
    } cases[] = {{"no ring", true, false, 0, 1}, {"no child records", false, true, 1, 0}};
    // The reserve counts show the order of the claims. Without a ring the handler stops before it
    // asks for children; without children it has already taken ring 0 and must free it again, or
    // the ring would stay lost to later shots. No children were obtained in either case, so none
    // are released.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_calls.clear();
        put_bytes(kShot, {1});
        put_bytes(kEntry, {0x42});
        // Ring 0 is made free again, so the second case claims this one and its byte shows whether
        // it was given back.
        put_bytes(kTrailClaims, {0});
        if (k.rings_taken) rings_all_taken();
        g_no_children = k.no_children;
        frame();
        EXPECT_TRUE(ended());
        EXPECT_EQ(calls_to(lock_shot_entry::kReserveChildren).size(), k.reserves);
        EXPECT_TRUE(calls_to(lock_shot_entry::kReleaseChildren).empty());
        EXPECT_EQ(get8(kTrailClaims), k.ring0_claim);
    }
}

TEST_F(SpreadShot, trail_records_follow_the_points_recorded) {
    struct Case {
        u32 count, head; // before this frame's point
        u16 flash;
        // After this frame's point, a ring of 2 points draws no record, 5 points draw 4 and 12
        // points draw the most, 7.
        u32 records;
    } cases[] = {
        {1, 1, 0x66, 0}, // the first launch frame: the shot and the flash at point 0
        {1, 1, 0, 0},    {4, 4, 0, 4}, {11, 11, 0, 7}, {32, 5, 0x66, 7}, // a full ring: no flash
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "count " << k.count);
        ring(k.count, k.head);
        // The head after this frame's append. It also selects the launch flash pattern, so the
        // pattern is written at this index.
        const u32 p = (k.head + 1) & 31;
        put16(kLaunchFlashPatterns + 2 * p, k.flash);
        phase(1);
        put32(kShot + slot::kPosition, 0x00ABC000);
        put32(kShot + slot::kPosition + 4, 0x00DEF000);
        // With no velocity left the frame counts as the end of braking and moves the shot from
        // phase 1 to 2.
        put32(kShot + slot::kVelocity, 0);
        put16(kDisplayListCount, 0);
        // A negative result shows that just its low byte is kept: 0xFFFFFFE0 becomes 0xE000.
        g_direction = 0xFFFFFFE0;
        g_calls.clear();
        frame();
        EXPECT_EQ(phase(), 2u) << "braked to a stop";
        // The flash also needs a ring that is not yet full, since a wrapped head would bring the
        // early patterns round again.
        const bool flash = k.flash != 0 && k.count + 1 < 32;
        ASSERT_EQ(listed(), 1 + (flash ? 1 : 0) + k.records);
        EXPECT_EQ(listed(0), kShot + slot::kSprite);
        if (flash) {
            EXPECT_EQ(listed(1), child(0));
            EXPECT_EQ(get16(child(0) + 4), k.flash);
            EXPECT_EQ(get32(child(0) + 36), 0u) << "at point 0";
        }
        const auto dir = calls_to(weapon_entry::kDirection);
        ASSERT_EQ(dir.size(), k.records);
        // Each record points at the one drawn before it, and the first at the shot itself, so the
        // expected difference starts from the shot's x.
        u32 qx = 0x00ABC000;
        for (u32 j = 1; j <= k.records; j++) {
            const u32 rec = child(j);
            // Point p - 1 is the shot's own place this frame, so the first record uses p - 2. With
            // head 5, p is 6 and the records take points 4, 3, 2, 1, 0, 31 and 30.
            const u32 point = (p - j - 1) & 31;
            EXPECT_EQ(listed((flash ? 1 : 0) + j), rec);
            EXPECT_EQ(get32(rec + 36), 0x10000 * point) << j;
            EXPECT_EQ(get32(rec + 44), kDepth - 0x10000 * j) << "one unit further back each";
            EXPECT_EQ(get16(rec + 78), 0xE000u);
            EXPECT_EQ(dir[j - 1].r4, qx - get32(rec + 36)) << "pointed at the newer point";
            qx = get32(rec + 36);
        }
        put16(kLaunchFlashPatterns + 2 * p, 0);
    }
}

TEST_F(SpreadShot, trail_ends_an_old_shot_and_never_draws_more_than_seven) {
    struct Case {
        u32 count, cut; // the cut before this frame's + 1
        bool ended;
        u32 listed;
    } cases[] = {
        {2, 298, false, 1},
        {2, 299, true, 1},      // the shot itself is drawn before the trail step
        {12, 5, false, 2},      // M = 8 - 6: one record
        {12, 0x7FFF, false, 8}, // a cut past 32767 turns negative
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "count " << k.count << " cut " << k.cut);
        ring(k.count, k.count);
        put_bytes(kShot, {1});
        put_bytes(kEntry, {0x42});
        phase(7);
        set_word(lock_shot::kTrailCut, k.cut);
        set_word(lock_shot::kHitsLeft, 0);
        put16(kDisplayListCount, 0);
        frame();
        EXPECT_EQ(ended(), k.ended);
        EXPECT_EQ(listed(), k.listed);
        // The children go back exactly once, in the frame that ends the shot.
        EXPECT_EQ(calls_to(lock_shot_entry::kReleaseChildren).size(), k.ended ? 1u : 0u);
        g_calls.clear();
    }
}

TEST_F(SpreadShot, a_hit_while_locked_releases_the_lock_and_sticks) {
    ring(9, 9);
    phase(2);
    set_word(lock_shot::kVariant, 1);
    set_word(lock_shot::kHitsLeft, 16);
    // A non-zero hit note is what reports the impact to the handler.
    put_bytes(kShot + lock_shot::kHitNote, {0x42});
    // The offsets of 3 and 4 units from the target give a distance of exactly 5, kept in the
    // launch word.
    put32(kShot + slot::kPosition, 0x00100000 + 0x30000);
    put32(kShot + slot::kPosition + 4, 0x00080000 + 0x40000);
    frame();
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get8(kEntry), 0u);
    EXPECT_EQ(get32(kShot + lock_shot::kWebLockEntry), 0u);
    // The impact frame already makes one of the 16 hit entries.
    EXPECT_EQ(word(lock_shot::kHitsLeft), 15u);
    EXPECT_EQ(get16(kShot + slot::kSprite + 8), 0x6B0u);
    EXPECT_EQ(get32(kShot + 108), kImpactDrawing);
    EXPECT_EQ(get16(kShot + slot::kSprite + 4), 0x0ABCu) << "the impact script's first entry";
    EXPECT_EQ(word(lock_shot::kLaunchWord), 5u) << "the distance to the target";
    EXPECT_EQ(calls_to(weapon_entry::kHitEntry).size(), 1u);
    // The impact frame still records its trail point, 9 to 10; the phases after it record none.
    EXPECT_EQ(get16(kTrailCounts + 2 * kRing), 10u);
    EXPECT_EQ(get8(kShot), 1u);
}

TEST_F(SpreadShot, stuck_and_impact_phases_animate_until_the_script_ends) {
    // A lost owner moves phase 4 on to 5 while the script goes on. The end of the script ends the
    // shot in each phase tried, with or without an owner; phase_after is not checked in those
    // rows.
    struct Case {
        u8 phase;
        bool owner_gone;
        u32 script;
        u8 phase_after;
        bool ended;
    } cases[] = {
        {4, false, kScript, 4, false},
        {4, true, kScript, 5, false},
        {3, true, kEndScript, 4, true},
        {5, false, kEndScript, 5, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << int(k.phase) << " script " << k.script);
        ring(9, 9);
        put_bytes(kShot, {1});
        put_bytes(kEntry, {0x42});
        phase(k.phase);
        // The handler finds out whether the owner is gone from the stored parent kind, so 0x31
        // stands for the kind still matching and 0x30 for a mismatch.
        put_bytes(kShot + slot::kParentKind, {u8(k.owner_gone ? 0x30 : 0x31)});
        put32(kShot + 104, k.script);
        put_bytes(kShot + slot::kSprite + 2, {0});
        set_word(lock_shot::kHitsLeft, 2);
        set_word(lock_shot::kTrailCut, 0);
        put16(kDisplayListCount, 0);
        g_calls.clear();
        frame();
        EXPECT_EQ(ended(), k.ended);
        if (k.ended) continue;
        EXPECT_EQ(phase(), k.phase_after);
        EXPECT_EQ(word(lock_shot::kHitsLeft), 1u) << "one hit entry a frame";
        EXPECT_EQ(calls_to(weapon_entry::kHitEntry).size(), 1u);
        EXPECT_EQ(word(lock_shot::kTrailCut), 1u);
        EXPECT_EQ(get16(kTrailCounts + 2 * kRing), 9u) << "no point is recorded";
    }
}

} // namespace
