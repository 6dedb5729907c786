// The swarm's four member handlers: counting at set-up, flight, and the
// deaths that break a member up, release the overlay's enemies or burst.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kSetUp = 0x0603E512, kStep = 0x0603DF26, kRelease = 0x0603E0F2, kMark = 0x0603E67E;
constexpr u32 kDebris = 0x0603E62E, kSpawner = 0x0603E414, kBurstStart = 0x0603E196, kBurstStep = 0x0603E14C;
constexpr u32 kMove3 = 0x06014380, kCountKind = 0x0604B006, kSpawn = 0x06005D8C;
constexpr u32 kRandom = enemies_entry::kRandom;
const u32 kMember = enemies_test::slot(215);
const u32 kOverlayObject = enemies_test::slot(230);

// The spawner logs the launch number the member hands down.
void spawner(SH2Context& ctx) {
    // The launch number is read from the slot at the moment of the call, because the dying member
    // rewrites that one word before each request. The answer of 0 refuses every child, so the
    // break-ups below cannot depend on success.
    g_seen.push_back({kSpawner, ctx.r[4], ctx.r[5], ld16(ctx.r[4] + 0x7C), 0, 0});
    ctx.r[0] = 0;
    rts(ctx);
}
// The burst start moves the phase on, as the real one does.
void burst_start(SH2Context& ctx) {
    g_seen.push_back({kBurstStart, ctx.r[4], ctx.r[5], 0, 0, 0});
    // The phase must move from 2 to 3 here, since the handler goes on to the burst step within the
    // same call.
    st8(ctx.r[4] + 2, ld8(ctx.r[4] + 2) + 1);
    rts(ctx);
}

class Members : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kRandom, random_seen);
        stand_in(kSpawner, spawner);
        stand_in(kBurstStart, burst_start);
        for (auto [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kSetUp, step_in<kSetUp>}, {kStep, step_in<kStep>}, {kRelease, step_in<kRelease>},
                 {kMark, step_in<kMark>}, {kDebris, step_in<kDebris>}, {kBurstStep, step_in<kBurstStep>},
                 {kMove3, step_in<kMove3>}, {kCountKind, step_in<kCountKind>}, {kSpawn, step_in<kSpawn>}})
            stand_in(a, fn);
        put32(kGameProgress, 0x45);
        // Game progress 0x45 selects entry 4 of the hit point table, a halfword at offset 8.
        put16(kLargestHitPoints + 8, 100);
        put8(kMember, 0xC1);
    }
    void run(SH2Fn fn) {
        g_seen.clear();
        call_pushed(fn, kMember, 0, 0, 0, {});
    }
    u32 phase() const { return get8(kMember + 2); }
    // There is one signed halfword counter per handler, in the order largest, second, splitting,
    // smallest.
    i32 live(u32 i) const { return i32(i16(get16(kLiveCounts + 2 * i))); }
    std::vector<u32> launches() const {
        std::vector<u32> out;
        for (const Seen& s : seen_of(kSpawner))
            out.push_back(s.r5 << 8 | s.r6);
        return out;
    }
};

TEST_F(Members, LargestMemberCountsItselfWhenThereIsRoom) {
    struct Case {
        u32 live, random;
        bool draws, counted;
    };
    // At 3 live members there is no room and no draw is made. Below that the draw decides, and
    // 0xC0000000 is the last value that counts the member; one more sends it straight to phase 2.
    // A counted member gets mark 0xFF and phase 1.
    const Case cases[] = {{3, 0, false, false}, {2, 0xC0000000, true, true}, {2, 0xC0000001, true, false}};
    for (const Case& c : cases) {
        SetUp();
        put16(kLiveCounts, c.live);
        g_answers = {c.random};
        run(f_0603D838);
        EXPECT_EQ(seen_of(kRandom).size(), c.draws ? 1u : 0u);
        EXPECT_EQ(phase(), c.counted ? 1u : 2u);
        EXPECT_EQ(get16(kMember + member::kCountMark), c.counted ? 0xFFu : 0u);
        EXPECT_EQ(live(0), i32(c.live) + (c.counted ? 1 : 0));
        EXPECT_EQ(get8(kMember + field::kSize), 48u);
        EXPECT_EQ(get16(kMember + member::kMass), 0x1000u);
        EXPECT_EQ(get16(kMember + member::kHitBox), 24u);
        EXPECT_EQ(get16(kMember + member::kPatternBase), 128u);
        EXPECT_EQ(get16(kMember + member::kHitPoints), 100u);
    }
    // Leaving the play area lowers the count and frees the slot.
    put8(kMember + 2, 1);
    // Phase 1 with a nonzero answer from the step means that the member flew out: the count falls
    // from 2 to 1 without any break-up.
    put16(kLiveCounts, 2);
    g_result[kStep] = 1;
    run(f_0603D838);
    EXPECT_EQ(seen_of(kStep)[0].r5, 32u);
    EXPECT_EQ(live(0), 1);
    EXPECT_EQ(get8(kMember), 0u);
}

TEST_F(Members, LargestMemberBreaksUpByWhereItDied) {
    struct Case {
        u32 off_screen, centre_off;
        std::vector<u32> launches;
        bool debris;
    };
    // A release answer of -1 removes the member with no children. A centre off screen gives only
    // the pair 8 and 7; otherwise the trio 6, 5 and 4 and the debris follow. The numbers run
    // downward because 8 and 6 are the launches that store the heading the rest of their group
    // uses.
    const std::vector<Case> cases = {
        {0xFFFFFFFF, 0, {}, false},
        {0, 0xFFFFFFFF, {0x108, 0x107}, false},
        {0, 0, {0x108, 0x107, 0x206, 0x205, 0x204}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kMember + 2, 2);
        g_result[kRelease] = c.off_screen;
        g_result[kMark] = c.centre_off;
        run(f_0603D838);
        EXPECT_EQ(seen_of(kRelease)[0].r5, 0u);
        EXPECT_EQ(launches(), c.launches);
        const auto debris = seen_of(kDebris);
        ASSERT_EQ(debris.size(), c.debris ? 1u : 0u);
        if (c.debris) { EXPECT_EQ(debris[0], (Seen{kDebris, kMember, 3, 0x30000000, debris[0].r7, debris[0].fifth})); }
        EXPECT_EQ(get8(kMember), 0u);
    }
}

TEST_F(Members, SecondMemberReleasesTheOverlaysEnemiesWhileItsFlagIsOn) {
    struct Case {
        u32 flag, off_screen, side, present;
        std::vector<u32> spawned;
        u32 tries, heading, side_after;
        bool normal;
    };
    // Both spawns may return the same object, so the heading read back is the last one written:
    // side 1 uses entries 1 and 2 and leaves 0x3300, side 0 uses 0 and 1 and leaves 0x2200. The
    // side values agree with one flip per enemy made: two flips take 1 back to 1, one takes 0 to
    // 1.
    const std::vector<Case> cases = {
        {0x1000, 0, 1, 0, {kOverlayObject, kOverlayObject}, 2, 0x3300, 1, false}, // entries 1 and 2
        {0x1000, 0, 0, 1, {0, kOverlayObject}, 2, 0x2200, 1, false},              // only the second
        {0x1000, 0xFFFF, 0, 0, {}, 0, 0, 0, false},                              // off screen: removed
        {0x1000, 0, 0, 2, {}, 0, 0, 0, true},                                    // at the limit
        {0x0000, 0, 0, 0, {}, 0, 0, 0, true},                                    // flag off
    };
    for (const Case& c : cases) {
        SetUp();
        // This replaces the recorder that SetUp has just installed, so it must come after it.
        // Results now come from g_answers one at a time, and the calls are kept in g_calls.
        stand_in(kSpawn, answering<kSpawn>);
        put8(kOverlayLimitTable + 2, 2);
        put16(kOverlayHeadingTable, 0x1100);
        put16(kOverlayHeadingTable + 2, 0x2200);
        put16(kOverlayHeadingTable + 4, 0x3300);
        put32(kMember + field::kX, 0x00010000);
        put32(kMember + field::kZ, 0x00030000);
        put8(kMember + 2, 2);
        put16(kSpawnEntries, c.flag);
        put16(kMember + member::kOffScreen, c.off_screen);
        put32(kSideToggle, c.side);
        g_result[kCountKind] = c.present;
        g_answers.assign(c.spawned.begin(), c.spawned.end());
        run(f_0603D974);
        // The loop variable is a reference into the vector, so the pointer difference is the case
        // number, used to label failures.
        const size_t n = &c - cases.data();
        EXPECT_EQ(calls_of(kSpawn).size(), c.tries) << n;
        if (c.heading != 0) {
            EXPECT_EQ(calls_of(kSpawn)[0].r4, 0x060E3D1Cu);
            EXPECT_EQ(get8(kOverlayObject), 0x8Bu);
            EXPECT_EQ(get32(kOverlayObject + field::kX), 0x00010000u);
            EXPECT_EQ(get32(kOverlayObject + field::kZ), 0x00030000u);
            EXPECT_EQ(get16(kOverlayObject + member::kHeading), c.heading) << n;
            EXPECT_EQ(seen_of(kDebris)[0].r5, 3u);
        }
        EXPECT_EQ(get32(kSideToggle), c.side_after) << n;
        // The release routine belongs to the normal death alone, so its absence shows that the
        // overlay path or the silent removal was taken instead.
        EXPECT_EQ(seen_of(kRelease).size(), c.normal ? 1u : 0u) << n;
        EXPECT_EQ(get8(kMember), 0u);
    }
}

TEST_F(Members, SecondMemberNormalDeathByTheSmallerCount) {
    // The deciding number is the live count of the next smaller kind: 3 still allows the second
    // pair 5 and 4 and the debris, 4 allows only the trio.
    for (auto [live2, launches] : {std::pair{3u, std::vector<u32>{0x206, 0x205, 0x204, 0x205, 0x204}},
                                   std::pair{4u, std::vector<u32>{0x206, 0x205, 0x204}}}) {
        SetUp();
        put8(kMember + 2, 2);
        put16(kLiveCounts + 4, live2);
        run(f_0603D974);
        EXPECT_EQ(seen_of(kRelease)[0].r5, 1u);
        // The structured binding hides the method of the same name, hence the explicit this.
        EXPECT_EQ(this->launches(), launches) << live2;
        EXPECT_EQ(seen_of(kDebris).size(), live2 == 3 ? 1u : 0u);
    }
    // Uncounted at set-up: a counted parent's mark becomes 0x0100.
    SetUp();
    // A count of 5 leaves no room. The inherited mark 0xFF goes up by one to 0x100 as a 16-bit
    // word, and the member skips flight for phase 2.
    put16(kLiveCounts + 2, 5);
    put16(kMember + member::kCountMark, 0xFF);
    g_answers = {1};
    run(f_0603D974);
    EXPECT_EQ(get16(kMember + member::kPatternBase), 96u);
    EXPECT_EQ(get16(kMember + member::kCountMark), 0x100u);
    EXPECT_EQ(get16(kMember + member::kHitPoints), 80u);
    EXPECT_EQ(phase(), 2u);
}

TEST_F(Members, SplittingMemberWaitsSplitsOrBursts) {
    // At the live-count limit: burst mark, a wait draw, and a burst at once.
    put16(kLiveCounts + 4, 7);
    g_answers = {0, 5};
    run(f_0603DBD8);
    // Set-up, death and burst all fall in one call. One draw picks the pattern base and one the
    // wait; the counting draw is missing because the limit was already reached.
    EXPECT_EQ(order(), (std::vector<u32>{kSetUp, kRandom, kRandom, kRelease, kBurstStart, kBurstStep}));
    EXPECT_EQ(seen_of(kBurstStart)[0].r5, 89u);
    EXPECT_EQ(get16(kMember + member::kBurst), 1u);
    EXPECT_EQ(get16(kMember + member::kCountMark), 0u);

    // Not counted by the draw: waits C % 7 frames, moved unseen.
    SetUp();
    // The first draw picks pattern base 56, the second lies one above the counting limit, and the
    // third gives 66 % 7 = 3 frames. The wait is kept in the count mark, which an uncounted member
    // does not need for anything else here.
    g_answers = {1, 0xC0000001, 7 * 9 + 3};
    run(f_0603DBD8);
    EXPECT_EQ(get16(kMember + member::kPatternBase), 56u);
    EXPECT_EQ(get16(kMember + member::kCountMark), 3u);
    EXPECT_EQ(phase(), 1u);
    for (u32 f = 0; f < 3; f++) {
        run(f_0603DBD8);
        EXPECT_EQ(order(), (std::vector<u32>{kMove3}));
    }
    // Then the death: a split into three, a fourth on screen.
    g_answers = {0xB0000000};
    // 5 live smallest members still leave room for the fourth child, 6 do not. At 6 the screen
    // test for it is skipped as well.
    put16(kLiveCounts + 6, 5);
    run(f_0603DBD8);
    EXPECT_EQ(launches(), (std::vector<u32>{0x303, 0x302, 0x301, 0x300}));
    EXPECT_EQ(get8(kMember), 0u);

    // A split with live count 3 at 6 asks for no fourth; a draw above 0xB0000000 bursts.
    SetUp();
    put8(kMember + 2, 2);
    put16(kLiveCounts + 6, 6);
    g_answers = {0};
    run(f_0603DBD8);
    EXPECT_EQ(launches(), (std::vector<u32>{0x303, 0x302, 0x301}));
    EXPECT_TRUE(seen_of(kMark).empty());
    SetUp();
    put8(kMember + 2, 2);
    g_answers = {0xB0000001};
    run(f_0603DBD8);
    EXPECT_TRUE(launches().empty());
    EXPECT_EQ(seen_of(kBurstStart).size(), 1u);
}

TEST_F(Members, SmallestMemberAlwaysBursts) {
    struct Case {
        u32 a, base;
    };
    for (const Case c : {Case{0, 32}, Case{4, 16}, Case{5, 0}}) {
        SetUp();
        put8(kMember + member::kDamage, 1);
        // 8 live members still leave room, and 0xC0000000 is the highest draw that counts, so the
        // counter has to read 9 afterwards.
        put16(kLiveCounts + 6, 8);
        g_answers = {c.a, 0xC0000000};
        run(f_0603DDB8);
        EXPECT_EQ(get16(kMember + member::kPatternBase), c.base);
        EXPECT_EQ(get8(kMember + member::kDamage), 0u);
        EXPECT_EQ(get16(kMember + member::kHitPoints), 60u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(live(3), 9);
    }
    // The fourth member of a split: burst mark set, it bursts in its first frame.
    SetUp();
    // The burst mark overrides flight: after three draws the member goes from set-up through death
    // into the burst step within one call.
    put16(kMember + member::kBurst, 1);
    g_answers = {0, 0, 3};
    run(f_0603DDB8);
    EXPECT_EQ(order(), (std::vector<u32>{kSetUp, kRandom, kRandom, kRandom, kRelease, kBurstStart, kBurstStep}));
    EXPECT_EQ(seen_of(kRelease)[0].r5, 3u);
    EXPECT_EQ(seen_of(kBurstStart)[0].r5, 49u);
    // Off screen at the death step: removed without a burst.
    SetUp();
    put8(kMember + 2, 2);
    // The release routine's -1 is tested before the burst starts, so a member that dies out of
    // sight just frees its slot.
    g_result[kRelease] = 0xFFFFFFFF;
    run(f_0603DDB8);
    EXPECT_TRUE(seen_of(kBurstStart).empty());
    EXPECT_EQ(get8(kMember), 0u);
    // Phase 4 or more: nothing.
    SetUp();
    // Beyond the last phase nothing is called and the slot is not freed either, so the kind stays
    // as it was.
    put8(kMember + 2, 4);
    run(f_0603DDB8);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(get8(kMember), 0xC1u);
}

} // namespace
} // namespace large_test
