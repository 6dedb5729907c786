// The large enemy with two opening parts: the set-up of its three forms, its
// hit points, destruction (also by the game flag), the drift, the shake, the
// flying form's part switch, leaving, and which records a frame queues.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kReserve = 0x0601562A, kLink = 0x060136A4, kFill = 0x06040D90, kMakeShadow = 0x06040832;
constexpr u32 kShadow = 0x0604083C, kClear = 0x060407FA, kOnEntry = 0x06013728, kScaledOnEntry = 0x06013748;
constexpr u32 kScriptStart = 0x06030BDC, kScriptFrame = 0x06030D30, kMove = 0x06014412, kLimit = 0x06027B34;
constexpr u32 kProject = 0x0600BEF8, kPlaceParts = 0x06040E2C, kHits = 0x06024A90, kScore = 0x06026F26;
constexpr u32 kWreck = 0x060458D8, kActivate = 0x06005F68, kOutOfView = 0x0604AF08, kRelease = 0x06015792;
constexpr u32 kShadowAt = 0x06040A34, kAttack = 0x0603AC48, kChildren = 0x06044F86, kQueue15 = 0x0600E352;
constexpr u32 kQueueAt = 0x0600E0C0, kFarMark = 0x06040C34, kRandom = enemies_entry::kRandom;
// Entry 4 of a table whose entries are 0x140 bytes long. SetUp gives it the motion longs at +48
// and +52 that later expectations add or subtract.
constexpr u32 kEntry = 0x060C1BB4 + 0x140 * 4;

// The description table as the filler sees it: its first long.
void fill(SH2Context& ctx) {
    // The first long and the one at +32 are read during the call and logged in the r6 and r7
    // places. The tests know the copy's address only as one that differs from kOpenerRecords, so
    // its contents must be caught here.
    g_seen.push_back({kFill, ctx.r[4], ctx.r[5], ld32(ctx.r[5]), ld32(ctx.r[5] + 32), 0});
    rts(ctx);
}

// Runs the handler f_0603A514 with its callees replaced by routines that log their arguments in
// g_seen. A test steers the handler through g_result and g_answers, then checks the order of the
// logged calls and the memory the handler wrote. Moving, projecting and placing do no real work
// here, so a changed position or velocity comes from the handler's own code.
class OpeningEnemy : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        // A nonzero answer is the reserved run, which the filler must then receive in r4. The
        // failure test replaces it with 0.
        g_result[kReserve] = kRun;
        stand_in(kReserve, reserve_run);
        stand_in(kRandom, random_seen);
        stand_in(kLimit, limit_seen);
        stand_in(kFill, fill);
// The address is passed both as the place to install and as the template argument, so each routine
// gets its own instance that can log which one was called.
#define STAND_IN(t) stand_in(t, step_in<t>)
        STAND_IN(kLink);
        STAND_IN(kMakeShadow);
        STAND_IN(kShadow);
        STAND_IN(kClear);
        STAND_IN(kOnEntry);
        STAND_IN(kScaledOnEntry);
        STAND_IN(kScriptStart);
        STAND_IN(kScriptFrame);
        STAND_IN(kMove);
        STAND_IN(kProject);
        STAND_IN(kPlaceParts);
        STAND_IN(kHits);
        STAND_IN(kScore);
        STAND_IN(kWreck);
        STAND_IN(kActivate);
        STAND_IN(kOutOfView);
        STAND_IN(kRelease);
        STAND_IN(kShadowAt);
        STAND_IN(kAttack);
        STAND_IN(kChildren);
        STAND_IN(kQueue15);
        STAND_IN(kQueueAt);
        STAND_IN(kFarMark);
#undef STAND_IN
        put32(kObject + opener::kLink, kEntry);
        // The two motion longs differ (0x300 for x, 0x500 for y), so an expectation would catch
        // the axes being swapped.
        put32(kEntry + 48, 0x300);
        put32(kEntry + 52, 0x500);
        put32(kLinkedEntryPointer, kEntry);
        // Two recognisable longs, at +0 and +32, that the filler's log must show again if the
        // table was copied in full that far.
        put32(kOpenerRecords, 0x00800001);
        put32(kOpenerRecords + 32, 0xFFFF0000);
        // Different tables for records 0 and 1 let the set-up test tell which one each shadow is
        // made from.
        put32(record(0) + rec::kPatternTable, 0x06071000);
        put32(record(1) + rec::kPatternTable, 0x06072000);
        // The progress picks a word of the hit point table: 0xF5 >> 4 is 15, and 15 words of 2
        // bytes give the +30 written next.
        put32(kGameProgress, 0xF5);
        put16(kOpenerHitPoints + 30, 7);
        // Stage 2 takes the hit points as they are; only the stage 6 cases below expect them
        // halved.
        put32(kCurrentStage, 2);
        put32(kEnemiesAppeared, 3);
        put32(kEnemiesDestroyed, 4);
        // The kind starts nonzero so that a removal, which clears it, can be told from an object
        // left alone.
        put8(kObject + field::kKind, 1);
    }
    // One call is one frame. The logs are emptied first but memory is kept, so repeated calls play
    // successive frames on the same object.
    void run_handler() {
        g_seen.clear();
        g_calls.clear();
        call_pushed(f_0603A514, kObject, 0, 0, 0, {});
    }
    // Puts the object straight into phase 1, as if set-up had finished, and overwrites the form,
    // flags and hit mask. Position, velocity and countdowns keep their earlier values, so a test
    // that depends on them must write them itself.
    void running(u32 form, u32 flags, u32 mask) {
        put8(kObject + field::kPhase, 1);
        put8(kObject + field::kKind, 0xCA);
        put32(kObject + field::kRun, kRun);
        put16(kObject + opener::kFormWord, form);
        put16(kObject + field::kPatternNumber, flags);
        put8(kObject + field::kHit, mask);
    }
};

TEST_F(OpeningEnemy, SetUpOfTheThreeForms) {
    struct Case {
        u32 word;
        u32 flags, form, colour, mask, count;
        std::vector<u32> calls; // between the shadows and the projection
    };
    // With 0x1000 in the word, its low number goes into the form, as 0x1002 gives 0x0F02; without
    // it the form is 0, the flying one. Variant 2 also gains the flag 0x0200, while 0x1000 alone
    // is not added to the appeared count, which stays at 3.
    const std::vector<Case> cases = {
        {0x1000, 0, 0x0F00, 0x2480, 2, 3, {kClear, kOnEntry}},
        {0x1002, 0x0202, 0x0F02, 0x0780, 2, 4, {kScaledOnEntry, kClear}},
        {0x1001, 0x0001, 0x0F01, 0x0780, 2, 4, {kScaledOnEntry, kClear}},
        {0x0003, 0x0003, 0x0000, 0x0480, 0x85, 4, {kClear, kScriptStart}},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kObject + opener::kSetUpWord, c.word);
        // A marker for the offset: the two scaled variants must leave it, the others must replace
        // it with 0xC0000.
        put32(kObject + field::kOffsetZ, 0x7777);
        g_answers = {0x00000006};
        run_handler();
        std::vector<u32> want = {kReserve, kLink, kFill, kMakeShadow, kMakeShadow, kShadow};
        want.insert(want.end(), c.calls.begin(), c.calls.end());
        // No hit check or move follows the placing of the parts, so the set-up frame ends there
        // and the phase 1 work starts on the next call.
        want.insert(want.end(), {kProject, kRandom, kPlaceParts});
        EXPECT_EQ(order(), want) << c.word;
        EXPECT_EQ(g_seen[1].r5, 4u);
        // The filler reads a copy of the table.
        EXPECT_EQ(g_seen[2].r4, kRun);
        EXPECT_NE(g_seen[2].r5, kOpenerRecords);
        EXPECT_EQ(g_seen[2].r6, 0x00800001u);
        EXPECT_EQ(g_seen[2].r7, 0xFFFF0000u);
        // Repeating the logged r6, r7 and fifth on the expected side leaves them unchecked; only
        // the target, r4 and r5 are really compared.
        EXPECT_EQ(g_seen[3], (Seen{kMakeShadow, record(2), 0x06071000, g_seen[3].r6, g_seen[3].r7, g_seen[3].fifth}));
        // Record 3 is made from record 1's table, as record 2 was from record 0's.
        EXPECT_EQ(g_seen[4].r4, record(3));
        EXPECT_EQ(g_seen[4].r5, 0x06072000u);
        EXPECT_EQ(g_seen[5].r5, 4u);
        EXPECT_EQ(get16(kObject + field::kPatternNumber), c.flags) << c.word;
        EXPECT_EQ(get16(kObject + opener::kFormWord), c.form);
        EXPECT_EQ(get16(kObject + field::kColour), c.colour);
        EXPECT_EQ(get16(kObject + twin::kNormalColour), c.colour);
        EXPECT_EQ(get8(kObject + field::kHit), c.mask);
        EXPECT_EQ(get32(kEnemiesAppeared), c.count);
        EXPECT_EQ(get32(kObject + field::kOffsetZ), c.word == 0x1001 || c.word == 0x1002 ? 0x7777u : 0xC0000u);
        // Form 0x0F00 starts with the linked entry's y motion as its own velocity.
        if (c.word == 0x1000) {
            EXPECT_EQ(get32(kObject + field::kVelocityY), 0x500u);
        }
        EXPECT_EQ(get16(kObject + opener::kShake), 2u);
        EXPECT_EQ(get16(kObject + attack::kCountdown0), 1u);
        EXPECT_EQ(get16(kObject + attack::kCountdown1), 1u);
        EXPECT_EQ(get16(kObject + attack::kBurstCountdown), 1u);
        EXPECT_EQ(get16(record(0) + volley::kCountdown), 7u);
        EXPECT_EQ(get16(kObject + twin::kHitPoints), 7u);
        EXPECT_EQ(get8(kObject + field::kKind), 0xCAu);
        EXPECT_EQ(get8(kObject + field::kPhase), 1u);
        EXPECT_EQ(get16(kObject + twin::kWeight), 0x0A00u);
    }
}

TEST_F(OpeningEnemy, SetUpFailuresAndStageSixHitPoints) {
    g_result[kReserve] = 0;
    run_handler();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
    SetUp();
    // An answer of -1 means there is no entry to link to. The handler stops before filling any
    // record.
    g_result[kLink] = 0xFFFFFFFF;
    run_handler();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kLink}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
    EXPECT_TRUE(seen_of(kRelease).empty());
    // Stage 6 halves toward zero.
    for (auto [word, want] : {std::pair{7u, 3u}, {u32(-7) & 0xFFFF, u32(-3) & 0xFFFF}, {1u, 0u}}) {
        SetUp();
        put32(kCurrentStage, 6);
        // The word is signed: -7 is stored as 0xFFF9 and must become -3, 0xFFFD. A plain
        // arithmetic shift would give -4, so the negative case guards the rounding.
        put16(kOpenerHitPoints + 30, word);
        run_handler();
        EXPECT_EQ(get16(kObject + twin::kHitPoints), want) << word;
    }
    // Other phases: nothing.
    put8(kObject + field::kPhase, 2);
    run_handler();
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(OpeningEnemy, DestroyedByHitsOrTheGameFlag) {
    struct Case {
        u32 hits, game_flags, form, timer;
    };
    // Either a hit answer of -1 or the game flag 0x0200 is enough. The forms with 0x0F00 pass the
    // wreck a timer of 255, the flying form passes 1.
    const Case cases[] = {{0xFFFFFFFF, 0, 0x0F00, 255}, {0, 0x0200, 0x0F01, 255}, {0xFFFFFFFF, 0, 0x0000, 1}};
    for (const Case& c : cases) {
        SetUp();
        running(c.form, 0, 2);
        put16(kGameFlags, c.game_flags);
        g_result[kHits] = c.hits;
        put32(kObject + field::kVelocityX, 0x1000);
        put32(kObject + field::kVelocityY, 0x2000);
        put16(kObject + field::kDirection, 0x4444);
        put16(record(0) + rec::kAngle, 0x55);
        // Follow-up entries are 12 bytes long. The draw of 0x1C below must select entry 4, whose
        // first long then reaches kActivate.
        put32(kOpenerFollowUps + 4 * 12, 0x06039876);
        g_answers = {0x0000001C};
        run_handler();
        // The hit check comes first even when the game flag alone destroys the enemy, and no move
        // or queueing follows the destruction.
        EXPECT_EQ(order(), (std::vector<u32>{kHits, kScore, kWreck, kRandom, kActivate}));
        EXPECT_EQ(g_seen[0].r5, kOpenerHits);
        EXPECT_EQ(g_seen[1].r5, 20000u);
        EXPECT_EQ(g_seen[2], (Seen{kWreck, kObject, kOpenerWreck, c.timer, g_seen[2].r7, g_seen[2].fifth}));
        EXPECT_EQ(g_seen[4].r4, 0x06039876u);
        // The linked entry's motion is taken off once: 0x1000 - 0x300 leaves 0xD00 for x, and
        // 0x2000 - 0x500 leaves 0x1B00 for y.
        EXPECT_EQ(get32(kObject + field::kVelocityX), 0x1000u - 0x300);
        EXPECT_EQ(get32(kObject + field::kVelocityY), 0x2000u - 0x500);
        EXPECT_EQ(get16(kObject + field::kDirection), 0u);
        EXPECT_EQ(get16(record(0) + rec::kAngle), 0u);
        EXPECT_EQ(get32(kEnemiesDestroyed), 5u);
    }
}

TEST_F(OpeningEnemy, DriftShakeAndPartSwitch) {
    // Drift: +6 for a draw of 8 or more, -6 below, within +-0.5.
    struct Drift {
        u32 vy, draw, want;
    };
    // The last two rows test the limits: 0x7FFE + 6 would be 0x8004 and is cut to 0x8000, and a
    // velocity already at -0x8000 stays there instead of dropping by 6.
    for (const Drift d : {Drift{0, 8, 6}, Drift{0, 7, u32(-6)}, Drift{0x7FFE, 15, 0x8000}, Drift{u32(-0x8000), 0, u32(-0x8000)}}) {
        running(0x0F00, 0, 2);
        put32(kObject + field::kVelocityY, d.vy);
        g_answers = {d.draw};
        run_handler();
        EXPECT_EQ(get32(kObject + field::kVelocityY), d.want) << d.vy;
    }
    // Shake from +92 = 0 with the burst flag: draw 3 sets the pending bit
    // (and bit 0 toggles); the next frame, bit 0 set, moves x by -1.0 and
    // clears it; pending with bit 0 clear moves by +1.0.
    running(0x0F02, 0x0202, 2);
    put16(kObject + opener::kShake, 0);
    put32(kObject + field::kX, 0x100000);
    g_answers = {3};
    run_handler();
    EXPECT_EQ(get16(kObject + opener::kShake), 3u);
    EXPECT_EQ(get32(kObject + field::kX), 0x100000u);
    run_handler();
    EXPECT_EQ(get16(kObject + opener::kShake), 0u);
    EXPECT_EQ(get32(kObject + field::kX), 0x100000u - 0x10000);
    // A frame that works off a pending shake takes no new draw, so the random sequence advances
    // only on frames with nothing pending.
    EXPECT_TRUE(seen_of(kRandom).empty());
    put16(kObject + opener::kShake, 2);
    put32(kObject + field::kX, 0x100000);
    run_handler();
    EXPECT_EQ(get32(kObject + field::kX), 0x110000u);
    // Without the burst flag: no shake, no draw.
    running(0x0F01, 0x0001, 2);
    put16(kObject + opener::kShake, 2);
    run_handler();
    // The pending bit is still there, so it was ignored rather than used up. The empty draw log
    // also shows that this form does not take the drift's draw.
    EXPECT_EQ(get16(kObject + opener::kShake), 2u);
    EXPECT_TRUE(seen_of(kRandom).empty());

    // The flying form's parts switch on for variants 2 and 3 only, with the
    // flag and the screen y below -80.
    struct Switch {
        u32 flags, screen_y;
        bool on;
    };
    // After the two rows that switch on, each row fails one condition: -80 is the limit itself,
    // 0x0003 lacks the flag 0x0200, and 0x0201 is variant 1.
    for (const Switch s : {Switch{0x0203, u32(-81), true}, Switch{0x0202, u32(-81), true},
                           Switch{0x0203, u32(-80), false}, Switch{0x0003, u32(-100), false},
                           Switch{0x0201, u32(-100), false}}) {
        running(0, s.flags, 0x85);
        put16(kObject + field::kScreenY, s.screen_y);
        put16(kObject + attack::kCountdown0, 9);
        run_handler();
        // Switching on adds 0x110, so 0x0203 becomes 0x0313, and clears the first countdown from
        // its marker of 9.
        EXPECT_EQ(get16(kObject + field::kPatternNumber), s.on ? s.flags | 0x110 : s.flags) << s.flags;
        EXPECT_EQ(get16(kObject + attack::kCountdown0), s.on ? 0u : 9u);
    }
}

TEST_F(OpeningEnemy, LeavingAndTheQueuedRecords) {
    // The leave mark past y 224.0; gone only once also out of view.
    running(0x0F01, 0x0001, 2);
    // One unit of the fraction past 224.0, the smallest y that sets the mark 0x1000.
    put32(kObject + field::kY, 0x00E00001);
    run_handler();
    EXPECT_EQ(get16(kObject + field::kPatternNumber), 0x1001u);
    EXPECT_EQ(get8(kObject + field::kKind), 0xCAu);
    g_result[kOutOfView] = 0xFFFFFFFF;
    run_handler();
    // Once released, the object is neither projected nor queued in that frame.
    EXPECT_EQ(order(), (std::vector<u32>{kHits, kScaledOnEntry, kMove, kOutOfView, kRelease}));
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
    // Later cases need the object in view; running() also clears the leave mark by rewriting the
    // flags.
    g_result[kOutOfView] = 0;

    struct Case {
        u32 form, mask;
        std::vector<u32> queued;
        bool children;
    };
    const u32 own = kObject + 16;
    // The queue order is part of the contract. Form 0x0F00 leaves out records 4, 3 and 2, and only
    // the flying form calls for its children.
    const std::vector<Case> cases = {
        {0x0F00, 2, {own, record(1), record(0)}, false},
        {0x0F02, 2, {record(4), own, record(3), record(2), record(1), record(0)}, false},
        {0x0000, 0x85, {record(4), own, record(3), record(2), record(1), record(0)}, true},
    };
    for (const Case& c : cases) {
        running(c.form, 0, c.mask);
        put32(kObject + field::kY, 0);
        put32(kObject + field::kZ, 0x00300000);
        // Different patterns show which record each shadow call reads: 9 from record 1 goes to the
        // second call, 6 from record 0 to the third.
        put16(record(0) + rec::kPattern, 6);
        put16(record(1) + rec::kPattern, 9);
        run_handler();
        // The mask decides the queue: 2 goes to the one that takes a depth, here z less 2.0
        // (0x2E0000), and 0x85 to the other.
        const u32 queue = c.mask == 2 ? kQueueAt : kQueue15;
        std::vector<u32> queued;
        for (const Seen& s : seen_of(queue)) {
            queued.push_back(s.r4);
            if (queue == kQueueAt) {
                EXPECT_EQ(s.r5, 0x00300000u - 0x20000);
            }
        }
        EXPECT_EQ(queued, c.queued) << c.form;
        EXPECT_EQ(seen_of(kChildren).size(), c.children ? 1u : 0u);
        const auto shadows = seen_of(kShadowAt);
        ASSERT_EQ(shadows.size(), 3u);
        EXPECT_EQ(shadows[0], (Seen{kShadowAt, kObject, 0x8004, 1, 2, 3}));
        EXPECT_EQ(shadows[1], (Seen{kShadowAt, kObject, 0x8002, 9, u32(-19), 45}));
        EXPECT_EQ(shadows[2], (Seen{kShadowAt, kObject, 0x8003, 6, 23, 45}));
        const auto seq = order();
        EXPECT_EQ(seq.back(), kFarMark);
        // The third argument is the offset list, the same place in which the offset placement test
        // passes its own list to this routine.
        EXPECT_EQ(seen_of(kPlaceParts)[0].r6, kOpenerOffsets);
        if (c.children) {
            const Seen s = seen_of(kChildren)[0];
            EXPECT_EQ(s.r5, 0x400u);
            EXPECT_EQ(s.r6, kObject + 92);
        }
    }
}

} // namespace
} // namespace large_test
