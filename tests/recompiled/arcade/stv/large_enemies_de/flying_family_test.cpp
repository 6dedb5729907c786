// The flying enemy family: set-up and its draws per variant, destruction and
// its counts, the variant blocks' stage changes, and the common frame tail's
// depth, leaving, shots, shadow and drawing.
#include <tuple>

#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kCopy = 0x060533DC, kReserve = 0x0601562A, kShadow = 0x0604083C, kClear = 0x060407FA;
constexpr u32 kProject = 0x0600BEF8, kScriptStart = 0x06030BDC, kInFront = 0x0604A9E4, kNearAxis = 0x0604AB08;
constexpr u32 kDirection = 0x06031E14, kHits = 0x06024826, kGroup = 0x06042974, kScore = 0x06026F26;
constexpr u32 kRelease = 0x06015792, kWebLock = 0x0601E420, kActivate = 0x06005F68, kScriptFrame = 0x06030D30;
constexpr u32 kVelocity = 0x060423E0, kPhase = 0x0602E5AE, kLimit = 0x06027B34, kStep = 0x060415EC;
constexpr u32 kTurn = 0x0602E8B2, kMove = 0x06014412, kOutOfView = 0x0604AF08, kGlow = 0x06041DBC;
constexpr u32 kMayFire = 0x0604230C, kAimOff = 0x060439EA, kShots = 0x0602EFC0, kShadowOffset = 0x060409A0;
constexpr u32 kQueue = 0x0600E352, kDepthFlag = 0x0602770A, kRandom = enemies_entry::kRandom;
constexpr u32 kEntry = 0x060C1BB4;

// The copy as the library's: r0 bytes from r2 to r1.
void copy(SH2Context& ctx) {
    // The entry holds source, destination and length in that order. The copy goes by words, so the
    // length has to be a multiple of 4, as the handler's 120 is.
    g_seen.push_back({kCopy, ctx.r[2], ctx.r[1], ctx.r[0], 0, 0});
    for (u32 i = 0; i < ctx.r[0]; i += 4)
        st32(ctx.r[1] + i, ld32(ctx.r[2] + i));
    rts(ctx);
}
// The placement block as the placement routine sees it on the stack.
template <u32 Target> void placement_seen(SH2Context& ctx) {
    // Reads the block through the stack pointer while it is still valid. The logged r5 is its
    // first word, with x in the high half and y in the low half; r6, r7 and fifth hold the words
    // at 8, 12 and 16.
    const u32 b = ctx.r[15];
    g_seen.push_back({Target, ctx.r[4], ld32(b), ld32(b + 8), ld32(b + 12), ld32(b + 16)});
    rts(ctx);
}
void phase_step(SH2Context& ctx) {
    g_seen.push_back({kPhase, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    // The phase wraps at 0x2000 and its top five bits are returned, 0 to 31. A step of 0xFF00 acts
    // as -0x100: from 0 it leads to 0x1F00 and returns 31.
    const u32 p = (ld16(ctx.r[4]) + ctx.r[5]) & 0x1FFF;
    st16(ctx.r[4], p);
    ctx.r[0] = p >> 8;
    rts(ctx);
}
void step_toward(SH2Context& ctx) {
    g_seen.push_back({kStep, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    // Returns -1 when the value is already at the target, 1 when this step lands on it, and 0
    // while it is under way. A distance of exactly one step counts as under way: from 0 to 0x1000
    // by 0x1000 the value arrives but 0 is returned, and the next call returns -1. The 64-bit
    // differences cannot overflow for distant values.
    const i32 v = i32(ld32(ctx.r[4])), t = i32(ctx.r[5]), s = i32(ctx.r[6]);
    if (v == t) {
        ctx.r[0] = 0xFFFFFFFF;
    } else if (i64(t) - v < s && i64(v) - t < s) {
        st32(ctx.r[4], u32(t));
        ctx.r[0] = 1;
    } else {
        st32(ctx.r[4], u32(v < t ? v + s : v - s));
        ctx.r[0] = 0;
    }
    rts(ctx);
}
// The shot spawner: the first entry's handler of the list it was given.
void shots(SH2Context& ctx) {
    // Logs the first word of the list instead of its address, because the list is in the handler's
    // stack copy, whose address the test does not fix.
    g_seen.push_back({kShots, ctx.r[4], ld32(ctx.r[5]), ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    rts(ctx);
}

class FlyingFamily : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        g_result[kReserve] = kRun;
        stand_in(kCopy, copy);
        stand_in(kReserve, reserve_run);
        stand_in(kRandom, random_seen);
        stand_in(kLimit, limit_seen);
        stand_in(kPhase, phase_step);
        stand_in(kStep, step_toward);
        stand_in(kShots, shots);
        stand_in(kInFront, placement_seen<kInFront>);
        stand_in(kNearAxis, placement_seen<kNearAxis>);
#define STAND_IN(t) stand_in(t, step_in<t>)
        STAND_IN(kShadow);
        STAND_IN(kClear);
        STAND_IN(kProject);
        STAND_IN(kScriptStart);
        STAND_IN(kDirection);
        STAND_IN(kHits);
        STAND_IN(kGroup);
        STAND_IN(kScore);
        STAND_IN(kRelease);
        STAND_IN(kWebLock);
        STAND_IN(kActivate);
        STAND_IN(kScriptFrame);
        STAND_IN(kVelocity);
        STAND_IN(kTurn);
        STAND_IN(kMove);
        STAND_IN(kOutOfView);
        STAND_IN(kGlow);
        STAND_IN(kMayFire);
        STAND_IN(kAimOff);
        STAND_IN(kShadowOffset);
        STAND_IN(kQueue);
        STAND_IN(kDepthFlag);
#undef STAND_IN
        // The four lists start at uneven offsets within the 120 bytes copied. Giving each a
        // handler with its own last digit shows later which list was chosen.
        for (u32 k = 0; k < 4; k++) {
            const u32 offsets[] = {0, 24, 48, 84};
            put32(kFlyerSpawnLists + offsets[k], 0x06031100 + k);
        }
        put32(kLinkedEntryPointer, kEntry);
        put32(kEntry + kCourseDepth, 0xFFE00000);
        put32(kCurrentStage, 2);
        // Shot bases are bytes and the other two tables halfwords, so entry 2 lies at +2 and +4
        // and entry 4 at +8. The values set here must stay in step with the progress value.
        put32(kGameProgress, 0x47); // shot tables entry 2, hit points entry 4
        put8(kFlyerShotBases + 2, 20);
        put16(kFlyerHitPoints + 8, 12);
        put16(kFlyerShotDistances + 4, 50);
        put32(kEnemiesAppeared, 10);
        put32(kEnemiesDestroyed, 20);
        put8(kObject + field::kKind, 1);
    }
    void run_handler() {
        g_seen.clear();
        g_calls.clear();
        call_pushed(f_060398D0, kObject, 0, 0, 0, {});
    }
    size_t draws() const { return seen_of(kRandom).size(); }
    // Puts the object straight into flight without the set-up phase. Only these fields are
    // written; velocities, drift and position keep what an earlier frame left, so a test sets
    // those it depends on.
    void living(u32 word, u32 spawn = 0) {
        put8(kObject + field::kPhase, 1);
        put8(kObject + field::kKind, 0xED);
        put16(kObject + field::kPatternNumber, word);
        put16(kObject + field::kSpawnFlags, spawn);
        put32(kObject + field::kRun, kRun);
    }
    u32 word() const { return get16(kObject + field::kPatternNumber); }
};

TEST_F(FlyingFamily, SetUpDrawsAndPlacesByVariant) {
    struct Case {
        u32 spawn;
        size_t draws;
        u32 placement, appeared;
    };
    // Variants 3 and 7 count as appeared. Variants 10, 18, 19 and 20 do not, but spawn bit 9 makes
    // variant 10 count, as 0x020A shows. Destruction follows the same rule, so the two totals stay
    // comparable.
    const Case cases[] = {
        {0x0003, 1, 0, 11},        {0x0007, 3, kInFront, 11}, {0x000A, 2, kNearAxis, 10},
        {0x020A, 2, kNearAxis, 11}, {0x0013, 2, kNearAxis, 10}, {0x0012, 3, kInFront, 10},
        {0x0014, 2, kInFront, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kObject + field::kPhase, 0);
        put16(kObject + field::kSpawnFlags, c.spawn);
        put32(kObject + field::kX, 0x00123456);
        put32(kObject + field::kY, 0xFFF00000);
        put32(kObject + field::kZ, 0x00300000);
        put32(kPlacementBlock + placement::kZRange, 0x00990000);
        const std::vector<u32> answers = {0x10, 0x11, 0x3F};
        g_answers = {answers.begin(), answers.end()};
        run_handler();
        // The placement's own three draws are the placement routine's.
        EXPECT_EQ(draws(), c.draws) << c.spawn;
        EXPECT_EQ(get32(kEnemiesAppeared), c.appeared) << c.spawn;
        // The destination is compared with itself because it is a stack address; only source and
        // length are fixed.
        EXPECT_EQ(g_seen[0], (Seen{kCopy, kFlyerSpawnLists, g_seen[0].r5, 120, 0, 0}));
        EXPECT_EQ(get8(kObject + field::kKind), 0xEDu);
        EXPECT_EQ(get8(kObject + field::kPhase), 1u);
        EXPECT_EQ(get16(kObject + twin::kHitPoints), 12u);
        EXPECT_EQ(get8(kObject + flyer::kShotBase), 20u);
        // The last draw of the set-up gives the countdown in its low five bits: with three draws,
        // 0x3F gives 31.
        EXPECT_EQ(get8(kObject + flyer::kShotCountdown), answers[c.draws - 1] & 31) << c.spawn;
        EXPECT_EQ(get16(kObject + field::kPatternNumber), c.spawn & 0xFF);
        EXPECT_EQ(get16(kObject + field::kColour), 0x02C0u);
        if (c.placement != 0) {
            const auto p = seen_of(c.placement);
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(p[0].r4, kObject + 52);
            EXPECT_EQ(p[0].r5 & 0xFFFF, 0xFFF0u); // the y word
        }
    }
}

TEST_F(FlyingFamily, SetUpDetails) {
    // Variant 7 at x = 0 counts as the right side; a side draw of 8 or more
    // mirrors the x word; z range left as the block held it.
    put8(kObject + field::kPhase, 0);
    put16(kObject + field::kSpawnFlags, 0x0107);
    put32(kObject + field::kX, 0x00050000);
    put32(kPlacementBlock + placement::kZRange, 0x00990000);
    g_result[kDirection] = 0xFFFFFFF0;
    // The placement stand-in leaves x as it is; x = 5.0 is the right side.
    g_answers = {8, 0x00030000, 0};
    run_handler();
    const auto p = seen_of(kInFront)[0];
    EXPECT_EQ(p.r5 >> 16, 0xFFFBu);       // x word mirrored
    EXPECT_EQ(p.r6, 0x00200000u);
    EXPECT_EQ(p.fifth, 0x00990000u);
    // Starting on the right turns the low byte from 7 into 8, which the flight frames later read
    // as the side.
    EXPECT_EQ(get16(kObject + field::kSpawnFlags), 0x0108u);
    const auto d = seen_of(kDirection)[0];
    // The direction is taken from the object's own x of 5.0, not the mirrored one, to a point at x
    // -352.0. Its height is the second draw less 56.0.
    EXPECT_EQ(d.r4, 0xFEA00000u - 0x00050000u);
    EXPECT_EQ(d.r5, 0x00030000u + 0xFFC80000u);
    // The direction is stored eight bits up in a halfword, so 0xFFFFFFF0 becomes 0xF000.
    EXPECT_EQ(get16(kObject + field::kDirection), 0xF000u);
    EXPECT_EQ(get32(kObject + field::kPatternTable), kFlyerPatternsInverted);

    // Variant 18: 22 in 32 puts z at 0 with the slow speed.
    for (auto [choice, speed, z] : {std::tuple{21u, 0x0300u + 5, 0u}, {22u, 0x0100u + 5, 0x00300000u}}) {
        SetUp();
        put8(kObject + field::kPhase, 0);
        put16(kObject + field::kSpawnFlags, 18);
        put32(kObject + field::kZ, 0x00300000);
        g_answers = {choice, 5, 0};
        run_handler();
        EXPECT_EQ(get16(kObject + missile::kSpeed), speed);
        EXPECT_EQ(get32(kObject + field::kZ), z);
    }
    // No shadow record: the slot frees itself, no draw, no count.
    SetUp();
    put8(kObject + field::kPhase, 0);
    put16(kObject + field::kSpawnFlags, 0x0203);
    g_result[kReserve] = 0;
    run_handler();
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
    EXPECT_EQ(draws(), 0u);
    EXPECT_EQ(get32(kEnemiesAppeared), 10u);
    // Stage 5's colour.
    SetUp();
    put8(kObject + field::kPhase, 0);
    put32(kCurrentStage, 5);
    run_handler();
    EXPECT_EQ(get16(kObject + field::kColour), 0x0700u);
    // Other phases: only the copy.
    put8(kObject + field::kPhase, 3);
    run_handler();
    EXPECT_EQ(order(), (std::vector<u32>{kCopy}));
}

TEST_F(FlyingFamily, DestructionCountsAndFollowUps) {
    struct Case {
        u32 spawn, lock;
        u32 destroyed, handler;
        size_t draws;
    };
    put32(kFlyerFollowUps + 4 * 5, 0x06035555);
    const Case cases[] = {
        {0x0003, 0, 21, 0x06035555, 1}, {0x0008, 0xFFFFFFFF, 21, 0x0602926C, 0}, {0x0012, 0, 20, 0x06035555, 1},
        {0x0014, 0, 20, 0x06035555, 1}, {0x000A, 0, 20, 0x06035555, 1},          {0x020A, 0, 21, 0x06035555, 1},
        {0x0013, 0, 20, 0x06035555, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kFlyerFollowUps + 4 * 5, 0x06035555);
        living(c.spawn & 0xFF, c.spawn);
        g_result[kHits] = 0xFFFFFFFF;
        g_result[kWebLock] = c.lock;
        // The draw 0x0D leads to entry 5 of the follow-up table, which fits its low three bits.
        g_answers = {0x0D};
        run_handler();
        // The order matters: the group, score and shadow record are dealt with before the object
        // is given its new handler. A web lock answer of -1 fixes that handler, so the random draw
        // is left out.
        std::vector<u32> want = {kCopy, kHits, kGroup, kScore, kRelease, kWebLock};
        if (c.draws) want.push_back(kRandom);
        want.push_back(kActivate);
        EXPECT_EQ(order(), want) << c.spawn;
        EXPECT_EQ(seen_of(kGroup)[0].r5, 2u);
        EXPECT_EQ(seen_of(kScore)[0].r5, 1000u);
        EXPECT_EQ(seen_of(kActivate)[0].r4, c.handler);
        EXPECT_EQ(get32(kEnemiesDestroyed), c.destroyed) << c.spawn;
        EXPECT_EQ(get16(kObject + flyer::kGiven), 0x0180u);
        EXPECT_EQ(get16(kObject + missile::kSpeed), 0xFE00u);
    }
}

TEST_F(FlyingFamily, VariantStages) {
    // Variant 7 from the left passes the far edge: 0x8100 and bit 15.
    living(7, 7);
    // 161 is just past the edge at 160. The second run, at exactly -160, is not past it, so its
    // word stays 7. The side comes from the spawn flags: 7 steps the phase up and 8 steps it down.
    put16(kObject + field::kScreenX, 161);
    put32(kObject + field::kY, 0xFF700001);
    run_handler();
    EXPECT_EQ(word(), 0x8107u);
    EXPECT_EQ(seen_of(kPhase)[0].r5, 0x100u);
    living(7, 8);
    put16(kObject + field::kScreenX, u32(-160));
    run_handler();
    EXPECT_EQ(word(), 7u);
    EXPECT_EQ(seen_of(kPhase)[0].r5, 0xFF00u);

    // 4 and 5 with spawn bit 11; 8 and 9 on a 1-in-64 draw or y > 0.
    living(4, 0x0804);
    run_handler();
    EXPECT_EQ(word(), 0x0904u);
    struct Wait {
        u32 draw, y;
        bool fires;
    };
    // A draw counts when its low six bits are 0, so 64 fires and 1 does not. The height must be
    // above 0, not equal to it.
    for (const Wait w : {Wait{64, u32(-1), true}, Wait{1, 1, true}, Wait{1, 0, false}}) {
        living(8);
        put32(kObject + field::kY, w.y);
        g_answers = {w.draw};
        run_handler();
        EXPECT_EQ(word(), w.fires ? 0x0908u : 8u) << w.draw;
    }
    // With bit 11 already set the variant no longer waits, so no random number is used up.
    living(8 | 0x0800);
    run_handler();
    EXPECT_EQ(draws(), 0u);

    // 10: the drift nudges on (draw & 31) < 8 and is always limited.
    living(10);
    // Bit 0 of the drift gives the direction of the nudge: set, it takes 0x1999 away; clear, it
    // adds it. The second run would reach 0x11998 and is held at 0x10000.
    put16(kObject + flyer::kDrift, 1);
    put32(kObject + field::kVelocityX, 0x0FFFF);
    g_answers = {7};
    run_handler();
    EXPECT_EQ(get32(kObject + field::kVelocityX), 0x0FFFFu - 0x1999);
    put16(kObject + flyer::kDrift, 0);
    put32(kObject + field::kVelocityX, 0x0FFFF);
    g_answers = {7};
    run_handler();
    EXPECT_EQ(get32(kObject + field::kVelocityX), 0x10000u);

    // 15 at x = 0 swings to negative x; z from the velocity.
    living(15);
    put32(kObject + field::kX, 0);
    put32(kObject + field::kVelocityX, 0);
    run_handler();
    EXPECT_EQ(get32(kObject + field::kVelocityX), u32(-0x1999));
    EXPECT_EQ(get32(kObject + field::kZ), 0u);
    put32(kObject + field::kVelocityX, 0x5000);
    run_handler();
    EXPECT_EQ(get32(kObject + field::kZ), 1u << 17);

    // 18 past y -112.0: z 0 gains nothing, bit 14 cleared either way.
    living(18 | 0x4000);
    put32(kObject + field::kY, 0xFF900001);
    put32(kObject + field::kZ, 0);
    run_handler();
    EXPECT_EQ(word(), 18u);
    EXPECT_EQ(get32(kObject + field::kVelocityY), 0u);

    // 19: wakes at y < 0 without a draw, on a 2-in-32 draw below 75.0,
    // never at 75.0 or more.
    struct Dormant {
        u32 y;
        std::deque<u32> answers;
        bool wakes;
        size_t draws;
    };
    // The limit of 75.0 is 0x004B0000, tested from both sides. Waking sets 0x5100 in the word and
    // the wait to 1. When a draw wakes the object, a second draw replaces the drift; when a
    // negative height does, the drift needs no draw.
    for (const Dormant& d : {Dormant{u32(-1), {}, true, 0}, Dormant{0, {1, 0x10}, true, 2},
                             Dormant{0x004AFFFF, {2}, false, 1}, Dormant{0x004B0000, {}, false, 0}}) {
        living(19);
        put32(kObject + field::kY, d.y);
        put16(kObject + flyer::kDrift, 1);
        put16(kObject + flyer::kWait, 0);
        g_answers = d.answers;
        run_handler();
        EXPECT_EQ(word(), d.wakes ? 0x5113u : 19u) << d.y;
        EXPECT_EQ(draws(), d.draws) << d.y;
        EXPECT_EQ(get16(kObject + flyer::kWait), d.wakes ? 1u : 0u);
        if (d.draws == 2) {
            EXPECT_EQ(get16(kObject + flyer::kDrift), 0x10u);
        }
    }

    // 275 past |vx| 2.5 becomes 531 and flips bit 4; 531 at vx 0 goes back
    // with two draws.
    living(275);
    put32(kObject + field::kX, 0);
    put32(kObject + field::kVelocityX, 0x28000);
    put16(kObject + flyer::kDrift, 0);
    run_handler();
    EXPECT_EQ(word(), 531u);
    EXPECT_EQ(get16(kObject + flyer::kDrift), 0x11u); // vy was 0: bit 0 set
    living(531);
    put32(kObject + field::kVelocityX, 0);
    put16(kObject + flyer::kDrift, 0x11);
    g_answers = {7, 5};
    run_handler();
    EXPECT_EQ(word(), 275u);
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(get16(kObject + flyer::kDrift), 0x01u);
    EXPECT_EQ(get32(kObject + field::kVelocityY), 0xCCCu);
}

TEST_F(FlyingFamily, CommonTail) {
    // Depth mode 1 from 40.0 moves 1.25; leaving while out of view frees.
    living(3 | 0x1000);
    put32(kObject + field::kZ, 0x00280000);
    run_handler();
    EXPECT_EQ(get32(kObject + field::kZ), 0x00280000u - 0x14000);
    living(3 | 0x8000);
    // Leaving needs both bit 15 in the word and an answer of -1 from the view check. The shadow
    // record is then released as the last call and the kind is set to 0, which frees the slot.
    g_result[kOutOfView] = 0xFFFFFFFF;
    run_handler();
    EXPECT_EQ(order().back(), kRelease);
    EXPECT_EQ(get8(kObject + field::kKind), 0u);
    g_result[kOutOfView] = 0;

    // The full tail order with a shot group, shadow and flicker part.
    living(3 | 0x0800, 0x0700);
    put8(kObject + flyer::kShotBase, 20);
    // A shot needs |z| below 16.0, so the depth is put at 0. The shadow flag and the answer of the
    // firing check are set as well, to let each later part of the tail run.
    put32(kObject + field::kZ, 0);
    put8(kShadowFlag, 1);
    g_result[kMayFire] = 1;
    g_result[kAimOff] = 0x1234;
    g_answers = {0x25};
    run_handler();
    // The shot precedes the draw because that draw restarts the countdown: base 20 plus the low
    // five bits of 0x25, which are 5, makes 25.
    EXPECT_EQ(order(), (std::vector<u32>{kCopy, kHits, kScriptFrame, kLimit, kPhase, kLimit, kMove, kGlow,
                                         kMayFire, kAimOff, kShots, kRandom, kShadowOffset, kQueue, kQueue,
                                         kDepthFlag}));
    // The handler ending in 3 shows that the list at offset 84 was used, and the aim offset is
    // passed on unchanged.
    EXPECT_EQ(seen_of(kShots)[0], (Seen{kShots, kObject, 0x06031103, 0x1234, 0x100, 64}));
    EXPECT_EQ(seen_of(kMayFire)[0].r5, 50u << 16);
    EXPECT_EQ(seen_of(kGlow)[0], (Seen{kGlow, kObject + 16, 0, 32, 0x100, 0xFFFF8000}));
    EXPECT_EQ(get8(kObject + flyer::kShotCountdown), 20u + 5);
    EXPECT_EQ(word() & 0x0800, 0u);

    // A failed check (|z| >= 16.0) changes nothing; stage 7 has no flicker;
    // low byte 20 keeps its depth flag.
    living(20 | 0x0800);
    put32(kCurrentStage, 7);
    // Exactly 16.0 already fails the depth check, although the firing check would still answer 1.
    // Bit 11 stays set, so the request to shoot is not lost and can succeed in a later frame.
    put32(kObject + field::kZ, 0x00100000);
    run_handler();
    EXPECT_TRUE(seen_of(kShots).empty());
    EXPECT_TRUE(seen_of(kGlow).empty());
    EXPECT_TRUE(seen_of(kDepthFlag).empty());
    EXPECT_NE(word() & 0x0800, 0u);
    EXPECT_EQ(seen_of(kGlow).size(), 0u);
}

} // namespace
} // namespace large_test
