// The target in the boss's plane: its set-up frame (which may already be its
// destroying frame), its release off screen, the destroying hit's counts and
// award, and the destruction's fragments, map steps and end.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kReset = 0x060E1BDA, kHitPoints = 0x0602AE7C, kLink = 0x06015654, kAttached = 0x06032562;
constexpr u32 kOffScreen = 0x060165E4, kFragment = 0x0602B58E, kPatch = 0x06027450, kStepList = 0x060320C0;
constexpr u32 kPlace = 0x0601573C, kProject = 0x0600C1F4, kHit = 0x06027A2E, kAward = 0x0602A246;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0, kRelease = 0x060F6D7C;
constexpr u32 kPatches = 0x060F5228, kPlaneAt = 0x060A1000;
constexpr u32 kDebris = slot_at(330);

// The image is chosen from the full address, then the low 20 bits give the offset in it:
// 0x060D3DBC becomes 0xD3DBC.
void put8(u32 address, u32 v) {
    wram::put8(wram_image(address), address & 0xFFFFF, v);
}

class StagedPlaneTargetTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_ins<kReset, kHitPoints, kLink, kAttached, kOffScreen, kFragment, kPatch, kStepList, kPlace,
                  kProject, kHit, kAward>();
        // The answers are static and outlive a test, so the three that tests here change go back
        // to 0 first.
        for (u32 a : {kOffScreen, kFragment, kHit})
            answer(a, 0);
        // Starting counts other than 0 let a test tell an untouched count from a cleared one, and
        // a single increment from a plain store.
        put32(kAppeared, 7);
        put32(kDestroyed, 3);
        put32(kRelease, 0);
        put32(kObj + 0xA0, kPlaneAt);
        put8(kObj + 0, 0x7F);
    }
    template <u32... A> void stand_ins() { (stand_in(A, Answer<A>::fn), ...); }
    static void answer(u32 a, u32 v) {
        switch (a) {
        case kOffScreen:
            Answer<kOffScreen>::value() = v;
            break;
        case kFragment:
            Answer<kFragment>::value() = v;
            break;
        case kHit:
            Answer<kHit>::value() = v;
            break;
        }
    }
    void phase(u32 p) { put8(kObj + 2, p); }
};

TEST_F(StagedPlaneTargetTest, set_up_frame_prepares_then_places_projects_and_hit_tests) {
    struct Case {
        const char* name;
        u32 hit;
        bool destroyed;
    } const cases[] = {{"missed", 1, false}, {"destroyed in its first frame", 0xFFFFFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // The previous case raised these counts, so both start again from the same values.
        put32(kAppeared, 7);
        put32(kDestroyed, 3);
        phase(0);
        put8(kObj + 0, 0);
        answer(kHit, c.hit);
        run(p_stg_l::f_060E5D7E);
        std::vector<u32> want{kReset, kHitPoints, kLink, kAttached, kPlace, kProject, kHit};
        if (c.destroyed) want.push_back(kAward);
        EXPECT_EQ(addresses(), want);
        EXPECT_EQ(log()[0].r4, kObj + 16);
        EXPECT_EQ((std::vector<u32>{log()[1].r4, log()[1].r5}), (std::vector<u32>{kObj, 0x060ECBE4}));
        EXPECT_EQ((std::vector<u32>{log()[2].r4, log()[2].r5}), (std::vector<u32>{kObj, 4}));
        const Call a = log()[3];
        EXPECT_EQ((std::vector<u32>{a.r4, a.r5, a.r6, a.r7, a.stacked}),
                  (std::vector<u32>{kObj, 0x060ED39C, 0, 208, 48}));
        EXPECT_EQ(log()[6].r5, 0x060ECC3Cu);
        EXPECT_EQ(get32(kAppeared), 8u);
        EXPECT_EQ(get8(kObj + 0x91), 2u);
        EXPECT_EQ(get16(kObj + 0x8E), 56u);
        EXPECT_EQ(get8(kObj + 0x90), c.destroyed ? 0u : 0x20u);
        EXPECT_EQ(get8(kObj + 0), c.destroyed ? 0xFFu : 0x7Fu);
        EXPECT_EQ(get8(kObj + 2), c.destroyed ? 2u : 1u);
        EXPECT_EQ(get32(kDestroyed), c.destroyed ? 4u : 3u);
        // A hit in the first frame already leaves phase 2 with its countdown at 90, and the award
        // is the last call, with 25000 in r5.
        if (c.destroyed) {
            EXPECT_EQ(get16(kObj + 0x7A), 90u);
            EXPECT_EQ(log().back().r5, 25000u);
        }
    }
}

TEST_F(StagedPlaneTargetTest, live_target_goes_off_screen_only_once_released) {
    // The sign bit of the release long decides: 0x7FFFFFFF still holds the target, 0x80000000 lets
    // it go. While it is held the off-screen routine is not even called. A released target that is
    // outside is freed before placing, and the destroyed count stays at 3.
    struct Case {
        const char* name;
        u32 release, outside;
        std::vector<u32> calls;
        bool freed;
    } const cases[] = {
        {"held, off screen", 0, 0xFFFFFFFF, {kPlace, kProject, kHit}, false},
        {"held with a positive signal", 0x7FFFFFFF, 0xFFFFFFFF, {kPlace, kProject, kHit}, false},
        {"released, on screen", 0x80000000, 0, {kOffScreen, kPlace, kProject, kHit}, false},
        {"released, off screen", 0xFFFFFFFF, 0xFFFFFFFF, {kOffScreen}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        phase(1);
        put8(kObj + 0, 0x7F);
        put32(kRelease, c.release);
        answer(kOffScreen, c.outside);
        run(p_stg_l::f_060E5D7E);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(get8(kObj + 0), c.freed ? 0u : 0x7Fu);
        EXPECT_EQ(get32(kDestroyed), 3u);
        EXPECT_EQ(get32(kAppeared), 7u);
    }
}

// The countdown value found at the start of the frame selects the map step: 13, 10, 8, 6, 4 and 2
// have one, the other values tried do not. The list address rises by 0x20 from step to step, while
// the record pairs go from 14 and 15 to 18 to 25 and end with 16 and 17.
TEST_F(StagedPlaneTargetTest, destroyed_frames_throw_every_third_frame_and_patch_the_map_at_six_steps) {
    struct Case {
        const char* name;
        i16 k;
        u32 counter, fragment;
        u32 first, second, list; // 0: no map step
    } const cases[] = {
        {"step 13", 13, 0, 0, 14, 15, 0x060ED594},
        {"step 10", 10, 1, 0, 18, 19, 0x060ED5B4},
        {"step 8", 8, 2, 0, 20, 21, 0x060ED5D4},
        {"step 6", 6, 255, kDebris, 22, 23, 0x060ED5F4},
        {"step 4", 4, 4, 0, 24, 25, 0x060ED614},
        {"step 2 uses records 16 and 17", 2, 5, 0, 16, 17, 0x060ED634},
        {"no step at 12", 12, 3, kDebris, 0, 0, 0},
        {"no step at 90", 90, 7, 0, 0, 0, 0},
        {"no step at -1", -1, 6, 0, 0, 0, 0},
    };
    // Source words for a new fragment. Distinct values show that offset 64 gets the first and
    // offset 72 the third.
    put32(0x060EFB40, 0x11);
    put32(0x060EFB44, 0x22);
    put32(0x060EFB48, 0x33);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        phase(2);
        put8(kObj + 0, 0xFF);
        put16(kObj + 0x7A, u16(c.k));
        put8(kObj + 0x96, c.counter);
        // A marker in the destination shows when nothing was copied.
        for (u32 i = 64; i <= 72; i += 4)
            put32(kDebris + i, 0xAB);
        answer(kFragment, c.fragment);
        run(p_stg_l::f_060E5D7E);
        // The counter is tested before it is raised: 255 is divisible by 3, so that frame throws
        // and the byte then wraps to 0.
        const bool thrown = c.counter % 3 == 0;
        std::vector<u32> want;
        if (thrown) want.push_back(kFragment);
        if (c.list) want.insert(want.end(), {kPatch, kPatch, kStepList});
        want.insert(want.end(), {kPlace, kProject});
        EXPECT_EQ(addresses(), want);
        EXPECT_EQ(get8(kObj + 0x96), (c.counter + 1) & 0xFF);
        EXPECT_EQ(get16(kObj + 0x7A), u16(c.k - 1));
        if (thrown) {
            const Call f = calls_to(kFragment)[0];
            EXPECT_EQ((std::vector<u32>{f.r4, f.r5, f.r6, f.r7}),
                      (std::vector<u32>{kObj + 16, 0x060ED7D0, 320, 64}));
        }
        // An answer of 0 means no fragment slot was given, so no words may be written.
        const bool copied = thrown && c.fragment != 0;
        EXPECT_EQ(get32(kDebris + 64), copied ? 0x11u : 0xABu);
        EXPECT_EQ(get32(kDebris + 72), copied ? 0x33u : 0xABu);
        if (c.list) {
            const std::vector<Call> p = calls_to(kPatch);
            // Patch records are 12 bytes long, so record 14 lies at kPatches + 168. Both calls
            // also get the plane address stored at 0xA0 of the object.
            EXPECT_EQ(
                (std::vector<u32>{p[0].r4, p[0].r5, p[1].r4, p[1].r5}),
                (std::vector<u32>{kPatches + 12 * c.first, kPlaneAt, kPatches + 12 * c.second, kPlaneAt}));
            const Call l = calls_to(kStepList)[0];
            EXPECT_EQ((std::vector<u32>{l.r4, l.r5, l.r6, l.r7}),
                      (std::vector<u32>{kObj + 16, c.list, 320, 64}));
        }
        EXPECT_EQ(get8(kObj + 0), 0xFFu);
    }
}

// With the countdown at 0 the fragment due on counter 3 is still thrown, then the slot is freed
// before placing and projecting.
TEST_F(StagedPlaneTargetTest, last_destroyed_frame_frees_the_slot_without_placing) {
    phase(2);
    put8(kObj + 0, 0xFF);
    put16(kObj + 0x7A, 0);
    put8(kObj + 0x96, 3);
    run(p_stg_l::f_060E5D7E);
    EXPECT_EQ(addresses(), std::vector<u32>{kFragment});
    EXPECT_EQ(get8(kObj + 0), 0u);
    EXPECT_EQ(get32(kDestroyed), 3u);
}

TEST_F(StagedPlaneTargetTest, later_phases_only_place_and_project) {
    for (u32 p : {3u, 200u}) {
        log().clear();
        phase(p);
        // A destroying answer is set on purpose: the unchanged phase and the short call list show
        // that the hit test is not consulted.
        answer(kHit, 0xFFFFFFFF);
        run(p_stg_l::f_060E5D7E);
        EXPECT_EQ(addresses(), (std::vector<u32>{kPlace, kProject}));
        EXPECT_EQ(get8(kObj + 2), p);
    }
}

} // namespace
} // namespace stg_l_test
