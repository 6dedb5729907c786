// The gunship: set-up reserves its gun and spawns its parts; flight follows
// the script, turns and fires the gun on screen when the wait runs out and
// holds it while busy; destruction coasts for 61 frames among small
// explosions before the slot becomes a large one.
#include <deque>

#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

// The gun is not an object slot: it is the sixth record of a separate table with 96 bytes per
// record. The gunship keeps its address in the long at +0xBC.
constexpr u32 kSlot = slot_at(150), kGun = 0x060B799C + 96 * 5, kGroup = slot_at(319), kSpark = slot_at(320);
constexpr u32 kHitPoints = 0x06027B5C, kScript = 0x06030BDC, kProject = 0x0600BEF8, kReserve = 0x0601562A;
constexpr u32 kRandom = 0x06058176, kLinked = 0x0602EFC0, kReact = 0x06024A90, kScriptStep = 0x06030D30;
constexpr u32 kMove = 0x06014380, kLeave = 0x0602E0E4, kRelease = 0x06015792, kFlames = 0x0602D8B0;
constexpr u32 kAim = 0x0602E6AC, kTurn = 0x0602E8B2, kOffScreen = 0x06014634, kDepth = 0x0602770A;
constexpr u32 kDraw = 0x0600E352, kScore = 0x06026F26, kGroupSpawn = 0x0602EABA, kBrakes = 0x06014E84;
constexpr u32 kBrake = 0x060150BA, kPushDecay = 0x060151AC, kClaim = 0x06005D8C, kHandOver = 0x06005F68;
constexpr u32 kProgress = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyed = 0x060CC268;

// A queue of this file's own, which the fixture does not know about, so SetUp below has to empty
// it itself.
std::deque<u32> g_randoms;
// Hands out the queued numbers in order and then 0. Zeros are logged in place of the arguments,
// because the generator takes none.
void random(SH2Context& ctx) {
    g_calls.push_back({kRandom, 0, 0, 0, 0, 0});
    ctx.r[0] = g_randoms.empty() ? 0 : g_randoms.front();
    if (!g_randoms.empty()) g_randoms.pop_front();
    rts(ctx);
}
// The movement step changes the velocity, as a script step does.
void script_step(SH2Context& ctx) {
    g_calls.push_back({kScriptStep, ctx.r[4], 0, 0, 0, 0});
    // Adds 0x00010000 to the long at +64 and takes 0x00020000 from the one at +68. The flight test
    // looks for these same amounts at +76 and +80.
    put32(ctx.r[4] + 64, get32(ctx.r[4] + 64) + 0x00010000);
    put32(ctx.r[4] + 68, get32(ctx.r[4] + 68) - 0x00020000);
    // Differs both from the 0x1111 that flying() stores at +90 and from the gun's 0x0C00. The
    // tests can thus tell which direction ended up in which field.
    put16(ctx.r[4] + 94, 0x2222);
    rts(ctx);
}

// Runs one gunship with its gun record. By default the reservation and the spawn succeed and the
// gun turns to 0x0C00; failing cases replace one answer.
class Gunship : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kHitPoints, kScript, kProject, kReserve, kLinked, kReact, kMove, kLeave, kRelease, kFlames, kAim,
               kTurn, kOffScreen, kDepth, kDraw, kScore, kGroupSpawn, kBrakes, kBrake, kPushDecay, kClaim,
               kHandOver>();
        stand_in(kRandom, random);
        stand_in(kScriptStep, script_step);
        g_randoms.clear();
        g_answers[kReserve] = kGun;
        g_answers[kLinked] = kGroup;
        g_answers[kTurn] = 0x0C00;
        put32(kProgress, 0x40); // progress index 2
        // Entry 2 of a halfword table. Its low byte, 0xFE, is the signed bias of -2 that ends up
        // at +0x97.
        put16(0x060E7824 + 4, 0x33FE);
        // The script list for variant 3, four bytes per entry; the set-up test puts that 3 at
        // +112.
        put32(0x060E903C + 4 * 3, 0x060E9500);
        put32(kSlot + 52, 0x00100000);
        put32(kSlot + 56, 0x00200000);
        put32(kSlot + 60, 0x00300000);
    }
    // Enters phase 1 as set-up would have left it, with a gun already reserved. The colour 0x0211
    // at +24 has to reach the gun's own record while flying.
    void flying(u32 wait) {
        put8(kSlot + 0, 0x88);
        put8(kSlot + 2, 1);
        put32(kSlot + 0xBC, kGun);
        put8(kSlot + 0x96, wait);
        put8(kSlot + 0x97, 0xFE);
        put16(kSlot + 90, 0x1111);
        put16(kSlot + 24, 0x0211);
    }
    void frame() { handler(p_arcade_4::f_060E3530, kSlot); }
    // Depth comes before draw, twice per frame, since the gun has a picture record apart from the
    // ship's.
    const std::vector<u32> kDrawCalls{kDepth, kDraw, kDepth, kDraw};
};

TEST_F(Gunship, set_up_reserves_its_gun_spawns_its_parts_and_draws_nothing) {
    put16(kSlot + 112, 3);
    put32(kAppeared, 7);
    // The low six bits of 0x41 leave 1, and set-up adds 15, so the first wait is 16 frames and can
    // never be shorter than 15.
    g_randoms = {0xFFFFFF41};
    frame();
    // The reservation comes before the random number and the parts. If it fails there is nothing
    // spawned that would have to be taken back.
    EXPECT_EQ(order(), (std::vector<u32>{kHitPoints, kScript, kProject, kReserve, kRandom, kLinked}));
    EXPECT_EQ(g_calls[0].r5, 0x060E78F4u);
    EXPECT_EQ(g_calls[1].r5, 0x060E9500u);
    EXPECT_EQ(g_calls[3].r5, 1u);
    const Call& parts = g_calls[5];
    EXPECT_EQ(parts.r4, kSlot);
    EXPECT_EQ(parts.r5, 0x060E78B8u);
    EXPECT_EQ(parts.r6, 0u);
    EXPECT_EQ(parts.r7, 208u);
    EXPECT_EQ(parts.top, 0xFFFF8030u);
    EXPECT_EQ(get8(kSlot + 0), 0x88u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 16), 72u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x84u);
    EXPECT_EQ(get16(kSlot + 0x8E), 40u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x0800u);
    EXPECT_EQ(get32(kSlot + 108), 0x060E8D30u);
    EXPECT_EQ(get16(kSlot + 112), 0u);
    EXPECT_EQ(get8(kSlot + 0x96), 0x01u + 15);
    EXPECT_EQ(get8(kSlot + 0x97), 0xFEu);
    EXPECT_EQ(get16(kGun + 4), 1u);
    EXPECT_EQ(get16(kGun + 6), 0x0098u);
    EXPECT_EQ(get16(kGun + 8), 0x0200u);
    EXPECT_EQ(get32(kGun + 92), 0x060E8D34u);
    EXPECT_EQ(get32(kAppeared), 8u);
}

// With 0 for the gun, set-up stops at once: no parts are spawned, the slot's first byte is cleared
// and the count of ships that appeared stays at 7.
TEST_F(Gunship, set_up_without_a_gun_record_frees_the_slot) {
    g_answers[kReserve] = 0;
    put32(kAppeared, 7);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kHitPoints, kScript, kProject, kReserve}));
    EXPECT_EQ(get8(kSlot + 0), 0u);
    EXPECT_EQ(get32(kAppeared), 7u);
}

TEST_F(Gunship, flight_aims_and_fires_when_the_wait_runs_out_on_screen) {
    // Aiming and turning happen in all four cases; the wait decides just the shot. After an
    // attempt the wait is 63 - 2 = 61 whether the group was spawned, found no slot or was held
    // back off screen. The pending flag needs a spawned group.
    struct Case {
        const char* name;
        u32 wait, off_screen, group, param;
        std::vector<u32> tail;
        u32 wait_after;
    } cases[] = {
        {"waiting", 2, 0, kGroup, 0, {}, 1},
        {"fires", 1, 0, kGroup, 0x8000, {kOffScreen, kLinked, kRandom}, 0x3F - 2},
        {"no slot for the group", 0, 0, 0, 0, {kOffScreen, kLinked, kRandom}, 0x3F - 2},
        {"off screen", 0, 0xFFFFFFFF, kGroup, 0, {kOffScreen, kRandom}, 0x3F - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        flying(c.wait);
        put16(kGun + 78, 0xF000);
        g_answers[kOffScreen] = c.off_screen;
        g_answers[kLinked] = c.group;
        g_randoms = {0x3F};
        frame();
        std::vector<u32> want{kReact, kScriptStep, kMove, kLeave, kFlames, kAim, kTurn};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        want.insert(want.end(), kDrawCalls.begin(), kDrawCalls.end());
        EXPECT_EQ(order(), want);
        // The gun's direction is a signed halfword, so 0xF000 reaches the turn as 0xFFFFF000.
        EXPECT_EQ(first(kTurn)->r4, 0xFFFFF000u);
        EXPECT_EQ(first(kTurn)->r6, 0x200u);
        EXPECT_EQ(get16(kGun + 78), 0x0C00u);
        EXPECT_EQ(get16(kSlot + 94), 0x0C00u) << "the heading holds the gun's direction";
        EXPECT_EQ(get16(kSlot + 90), 0x2222u) << "the movement heading saved";
        EXPECT_EQ(get32(kSlot + 76), 0x00010000u);
        EXPECT_EQ(get32(kSlot + 80), 0xFFFE0000u);
        // The gun sits at a fixed offset from the ship: 0x00100000 + 0x00060000 in x and
        // 0x00200000 - 0x000C0000 in y, with the third coordinate unchanged.
        EXPECT_EQ(get32(kGun + 36), 0x00160000u);
        EXPECT_EQ(get32(kGun + 40), 0x00140000u);
        EXPECT_EQ(get32(kGun + 44), 0x00300000u);
        // One pattern spans 0x400 of direction: 0x0C00 / 0x400 = 3. The busy-gun test has 0x0800
        // and expects pattern 2.
        EXPECT_EQ(get16(kGun + 4), 3u) << "direction 0x0C00 shows pattern 3";
        EXPECT_EQ(get16(kGun + 8), 0x0211u);
        EXPECT_EQ(get16(kSlot + 112), c.param);
        EXPECT_EQ(get8(kSlot + 0x96), c.wait_after);
        // The spawn is absent while waiting and off screen, so its arguments are checked just in
        // the cases that reach it.
        if (const Call* fired = first(kLinked)) {
            EXPECT_EQ(fired->r5, 0x060E780Cu);
            EXPECT_EQ(fired->r6, 0x0C00u);
            EXPECT_EQ(fired->r7, 256u);
            EXPECT_EQ(fired->top, 0xFFFF8040u);
        }
    }
}

TEST_F(Gunship, busy_gun_stands_and_leaving_the_area_frees_the_slot) {
    flying(0);
    // Bit 15 at +112 means that the gun is still busy. Aiming, turning and the wait are skipped,
    // and +94 keeps the 0x2222 from the movement step. The gun is still drawn, from its stored
    // direction.
    put16(kSlot + 112, 0x8000);
    put16(kGun + 78, 0x0800);
    frame();
    std::vector<u32> want{kReact, kScriptStep, kMove, kLeave, kFlames};
    want.insert(want.end(), kDrawCalls.begin(), kDrawCalls.end());
    EXPECT_EQ(order(), want);
    EXPECT_EQ(get16(kSlot + 94), 0x2222u);
    EXPECT_EQ(get16(kGun + 4), 2u);

    SetUp();
    flying(0);
    // Leaving the area gives the gun record back before the slot is freed. Otherwise the record
    // would stay reserved with no ship pointing to it.
    g_answers[kLeave] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kReact, kScriptStep, kMove, kLeave, kRelease}));
    EXPECT_EQ(get8(kSlot + 0), 0u);
}

TEST_F(Gunship, destruction_scores_coasts_and_hands_over_after_61_frames) {
    flying(0);
    put32(kDestroyed, 4);
    // 0xFFFFFFFF from the hit reaction means destroyed. The same frame then switches to phase 2
    // and already runs the first coasting step, so the counter at +122 reads 1 afterwards.
    g_answers[kReact] = 0xFFFFFFFF;
    g_answers[kClaim] = kSpark;
    g_randoms = {0x00FFFFFF, 0x00000000};
    frame();
    std::vector<u32> want{kReact, kScore, kGroupSpawn, kBrakes, kBrake, kPushDecay, kMove, kClaim, kRandom, kRandom};
    want.insert(want.end(), kDrawCalls.begin(), kDrawCalls.end());
    EXPECT_EQ(order(), want);
    EXPECT_EQ(first(kScore)->r5, 20000u);
    EXPECT_EQ(first(kGroupSpawn)->r5, 0x060667D0u);
    EXPECT_EQ(first(kGroupSpawn)->r6, 320u);
    EXPECT_EQ(first(kBrakes)->r5, 60u);
    EXPECT_EQ(first(kClaim)->r4, 0x0602F9ACu);
    EXPECT_EQ(get8(kSlot + 0), 0xFFu);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get32(kDestroyed), 5u);
    EXPECT_EQ(get16(kSlot + 122), 1u);
    // A random offset is the low 23 bits less 0x00400000, so it spreads to both sides of the ship.
    // The first draw moves x by +0x003FFFFF, and the second, being 0, moves y by -0x00400000.
    EXPECT_EQ(get32(kSpark + 52), 0x00100000u + 0x007FFFFF + 0xFFC00000);
    EXPECT_EQ(get32(kSpark + 56), 0x00200000u + 0xFFC00000);
    EXPECT_EQ(get16(kSpark + 112), 0x100u);

    // The counter is tested before it goes up. Explosions are tried at 0, 4 and 60 but not at 1 or
    // 59, in step with every fourth frame. Counting from 0, the value 60 is the 61st frame.
    struct Case {
        u32 counter;
        bool claims, ends;
    } cases[] = {{1, false, false}, {4, true, false}, {59, false, false}, {60, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // This also resets the claim's answer to 0, so these frames run with no free slot for the
        // small explosion and must still count on.
        SetUp();
        put8(kSlot + 0, 0xFF);
        put8(kSlot + 2, 2);
        put32(kSlot + 0xBC, kGun);
        put16(kSlot + 122, c.counter);
        frame();
        EXPECT_EQ(first(kClaim) != nullptr, c.claims);
        EXPECT_EQ(get16(kSlot + 122), c.counter + 1);
        EXPECT_EQ(first(kHandOver) != nullptr, c.ends);
        EXPECT_EQ(first(kDraw) != nullptr, !c.ends);
        // The last frame hands the ship's own slot to the routine that the small explosions use,
        // and skips the draw because the slot is no longer a gunship.
        if (c.ends) {
            EXPECT_EQ(first(kHandOver)->r4, 0x0602F9ACu);
            EXPECT_EQ(first(kHandOver)->r5, kSlot);
            EXPECT_EQ(get16(kSlot + 98), 0x400u);
        }
    }
}

TEST_F(Gunship, other_phases_do_nothing) {
    // Phase 3 lies just past the coasting phase. The slot is in use, so the empty log comes from
    // the phase and not from a free slot.
    put8(kSlot + 0, 0x88);
    put8(kSlot + 2, 3);
    frame();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
