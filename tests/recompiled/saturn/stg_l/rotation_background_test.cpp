// The rotation-background set piece: its set-up and retry, the background
// set-up frame, the music cue and arrival in the approach, the fragment
// countdown and draw order, the finale's last frame, and the scroll and zoom
// that RBG0 is given from the point and the camera.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kReserve = 0x06017716, kThrow = 0x060E6468, kMusic = 0x06012004, kRandom = 0x0605B91E;
constexpr u32 kAim = 0x06016924, kSpawnFirst = 0x06007C38, kFind = 0x060159E0, kSpawn = 0x06007CEC;
constexpr u32 kVram = 0x0605EB50, kScreen = 0x0605EFC4, kPriority = 0x0605E920, kMove = 0x06016330;
constexpr u32 kOpen = 0x0605CC18, kPlace = 0x0605CC70, kZoom = 0x0605CED6, kClose = 0x0605CC2C;
constexpr u32 kProject = 0x060040F8;
constexpr u32 kTarget = 0x060EFB34, kCamera = 0x060900E0;
constexpr u32 kRecordAt = 0x060A0000;

void put8(u32 address, u32 v) {
    // The image is chosen from the full address, while the offset keeps only the low 20 bits:
    // 0x060EFB34 becomes 0xEFB34.
    wram::put8(wram_image(address), address & 0xFFFFF, v);
}

using Reserve = Answer<kReserve>;
using Find = Answer<kFind>;
using Spawn = Answer<kSpawn>;

// A queue of random draws, for frames that draw more than once: each call takes the front value,
// so a test can tell from the results which draw was used for what. An empty queue answers 0.
struct Draws {
    static std::vector<u32>& values() {
        static std::vector<u32> v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({kRandom, 0, 0, 0, 0, 0});
        c.r[0] = values().empty() ? 0 : values().front();
        if (!values().empty()) values().erase(values().begin());
        rts(c);
    }
};

// The projection answers set screen words.
struct Project {
    // One packed answer, with screen x in the high half and screen y in the low half, both signed
    // 16-bit.
    static u32& words() {
        static u32 w;
        return w;
    }
    static void fn(SH2Context& c) {
        // Logs the three words that r4 points to instead of the pointer, so tests can compare the
        // projected vector itself.
        log().push_back({kProject, get32(c.r[4]), get32(c.r[4] + 4), get32(c.r[4] + 8), 0, 0});
        put32(c.r[5], words());
        c.r[0] = words() & 0xFFFF;
        rts(c);
    }
};

class RotationBackgroundTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in_recorders<kThrow, kMusic, kAim, kSpawnFirst, kVram, kScreen, kPriority, kMove, kOpen, kPlace,
                           kZoom, kClose>();
        stand_in(kReserve, Reserve::fn);
        stand_in(kFind, Find::fn);
        stand_in(kSpawn, Spawn::fn);
        stand_in(kRandom, Draws::fn);
        stand_in(kProject, Project::fn);
        // By default the reservation succeeds; the retry test sets 0 to make it fail.
        Reserve::value() = kRecordAt;
        Find::value() = 0;
        Spawn::value() = 0;
        Draws::values().clear();
        Project::words() = 0;
        // Phases after the set-up do not reserve, so the record pointer has to be in the object
        // already.
        put32(kObj + 0xBC, kRecordAt);
        put32(kTarget + 0, fx(0));
        put32(kTarget + 4, fx(50));
        put32(kTarget + 8, fx(100));
        put32(kCamera + 0, 0);
        put32(kCamera + 4, 0);
        // With the object's z at 0 this gives a depth of 1024.0, so tests that don't care about
        // depth still have a non-zero divisor.
        put32(kCamera + 8, fx(1024));
        put32(kObj + 60, 0);
    }
    template <u32... A> void stand_in_recorders() { (stand_in(A, Answer<A>::fn), ...); }
    // The calls that close an ordinary frame, in order. The last finale frame and a failed set-up
    // make none of them.
    static std::vector<u32> step() { return {kMove, kOpen, kPlace, kZoom, kProject, kClose}; }
    void phase(u32 p) { put8(kObj + 2, p); }
};

TEST_F(RotationBackgroundTest, set_up_without_a_free_record_writes_only_the_kind_and_retries) {
    // Phases 0 and 1 both lead to the reservation, and since a failure leaves the phase as it was,
    // the next frame tries again.
    for (u32 p : {0u, 1u}) {
        log().clear();
        Reserve::value() = 0;
        phase(p);
        put8(kObj + 0, 0);
        // A marker in the point's x: it survives only if the handler stops before placing the
        // point.
        put32(kObj + 52, 0x12345678);
        run(p_stg_l::f_060E64EC);
        EXPECT_EQ(get8(kObj + 0), 115u);
        EXPECT_EQ(get8(kObj + 2), p);
        EXPECT_EQ(get32(kObj + 52), 0x12345678u);
        EXPECT_EQ(addresses(), std::vector<u32>{kReserve});
        EXPECT_EQ(log()[0].r4, kObj);
        EXPECT_EQ(log()[0].r5, 1u);
    }
}

TEST_F(RotationBackgroundTest, set_up_places_the_point_and_drives_rbg0_with_the_old_record) {
    // Markers for the record's three words. The set-up replaces the first two before the placing
    // call, but the third reaches it unchanged, because the new depth is stored only after that
    // call.
    put32(kRecordAt + 60, 0x11111111);
    put32(kRecordAt + 64, 0x22222222);
    put32(kRecordAt + 68, 0x33333333);
    phase(0);
    run(p_stg_l::f_060E64EC);
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_EQ(get8(kObj + 16), 240u);
    // In 16.16 fixed point the start is (-256.0, 380.0, -256.0).
    EXPECT_EQ(get32(kObj + 52), 0xFF000000u);
    EXPECT_EQ(get32(kObj + 56), 0x017C0000u);
    EXPECT_EQ(get32(kObj + 60), 0xFF000000u);
    std::vector<u32> want{kReserve};
    // The set-up does not wait a frame: the frame step follows in the same call.
    const std::vector<u32> frame = step();
    want.insert(want.end(), frame.begin(), frame.end());
    EXPECT_EQ(addresses(), want);
    EXPECT_EQ(calls_to(kPlace)[0].r4, 0u);
    EXPECT_EQ(calls_to(kPlace)[0].r5, 0x02000000u);
    EXPECT_EQ(calls_to(kPlace)[0].r6, 0x33333333u);
    EXPECT_EQ(calls_to(kOpen)[0].r4, 1u);
    // d = 1024 - (-256) = 1280.0
    EXPECT_EQ(get32(kRecordAt + 68), fx(1280));
}

TEST_F(RotationBackgroundTest, frame_step_scroll_and_zoom_follow_the_point_and_camera) {
    // Both rows fit k = d / 512 and zoom = 512 / d. In the second, d = 768 - 512 = 256, so k = 0.5
    // and zoom = 2.0 (0x20000); scroll x = 20 - 100 * 0.5 + 79 = 49 and scroll y = -30 + 50 * 0.5
    // + 29 = 24.
    struct Case {
        const char* name;
        i32 x, y, z, cam_x, cam_y, cam_z;
        i16 sx, sy;
        u32 zoom, scroll_x, scroll_y;
    } const cases[] = {
        // d = 1024.0: k = 2.0, zoom 0.5; scroll x = -x - sx k + 79, y = -y - sy k + 29.
        {"negative screen x", 5, 1, 0, 3, -4, 1024, -3, 7, 0x8000, fx(-5 + 6 + 79), fx(-1 - 14 + 29)},
        {"negative screen y", -20, 30, 512, 0, 0, 768, 100, -50, 0x20000, fx(20 - 50 + 79),
         fx(-30 + 25 + 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // Phase 7 stays at 7, which leaves the frame step as the thing under test.
        phase(7);
        put32(kObj + 52, fx(c.x));
        put32(kObj + 56, fx(c.y));
        put32(kObj + 60, fx(c.z));
        put32(kCamera + 0, fx(c.cam_x));
        put32(kCamera + 4, fx(c.cam_y));
        put32(kCamera + 8, fx(c.cam_z));
        put32(kRecordAt + 60, 0xA1);
        put32(kRecordAt + 64, 0xA2);
        put32(kRecordAt + 68, 0xA3);
        // The cast to u16 keeps a negative y out of the x half: (100, -50) packs to 0x0064FFCE,
        // where a sign-extended y would fill the upper half with ones.
        Project::words() = (u32(u16(c.sx)) << 16) | u16(c.sy);
        run(p_stg_l::f_060E64EC);
        const u32 d = fx(c.cam_z - c.z);
        EXPECT_EQ(get32(kRecordAt + 68), d);
        const Call place = calls_to(kPlace).at(0);
        // The layer is placed from the scroll and depth already in the record. This frame's values
        // are written afterwards and so show one frame later.
        EXPECT_EQ((std::vector<u32>{place.r4, place.r5, place.r6}), (std::vector<u32>{0xA1, 0xA2, 0xA3}));
        const Call zoom = calls_to(kZoom).at(0);
        EXPECT_EQ(zoom.r4, c.zoom);
        EXPECT_EQ(zoom.r5, c.zoom);
        const Call project = calls_to(kProject).at(0);
        // The vector projected is the negated camera x and y with the depth; the point's own x and
        // y enter only in the scroll sum. The first row projects (-3, 4, 1024).
        EXPECT_EQ(project.r4, 0u - fx(c.cam_x));
        EXPECT_EQ(project.r5, 0u - fx(c.cam_y));
        EXPECT_EQ(project.r6, d);
        EXPECT_EQ(get32(kRecordAt + 60), c.scroll_x);
        EXPECT_EQ(get32(kRecordAt + 64), c.scroll_y);
        EXPECT_EQ(get8(kObj + 2), 7u);
    }
}

TEST_F(RotationBackgroundTest, background_set_up_frame_configures_rbg0_then_goes_to_the_approach) {
    phase(2);
    run(p_stg_l::f_060E64EC);
    // Phase 2 moves straight to 4, without stopping at 3.
    EXPECT_EQ(get8(kObj + 2), 4u);
    const std::vector<Call>& l = log();
    // Ends the test here if calls are absent, since the next lines index the first three entries.
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ((std::vector<u32>{l[0].address, l[0].r4}), (std::vector<u32>{kVram, 0x060ED978}));
    EXPECT_EQ((std::vector<u32>{l[1].address, l[1].r4, l[1].r5}), (std::vector<u32>{kScreen, 1, 0x060EDF00}));
    EXPECT_EQ((std::vector<u32>{l[2].address, l[2].r4, l[2].r5}), (std::vector<u32>{kPriority, 1, 3}));
    std::vector<u32> want{kVram, kScreen, kPriority};
    const std::vector<u32> frame = step();
    want.insert(want.end(), frame.begin(), frame.end());
    EXPECT_EQ(addresses(), want);
}

TEST_F(RotationBackgroundTest, approach_cue_and_arrival) {
    struct Case {
        const char* name;
        u32 phase;
        // Arrival takes y at or below 50 + 10 or z at or below 100 + 10, either one being enough:
        // y = 60 arrives, while (61, 111) is still on the way.
        i32 y, z; // whole units; the target is (0, 50, 100), margin 10
        bool music, arrived;
        u32 end_phase;
    } const cases[] = {
        {"phase 4 above the cue, on the way", 4, 200, 300, false, false, 4},
        {"phase 4 at 10.0 is no cue", 4, 10, 300, false, true, 6},
        {"phase 4 cue, still on the way", 4, 9, 300, true, false, 5},
        {"phase 4 arrival by y skips the cue", 4, 60, 300, false, true, 6},
        {"phase 4 arrival by z", 4, 200, 110, false, true, 6},
        {"phase 5 on the way", 5, 61, 111, false, false, 5},
        {"phase 5 negative y is no cue", 5, -5, 300, false, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // A y of 9 would already count as arrived with the target at 50. Lowering the target to
        // -100 moves that limit to -90, so this row shows the cue alone.
        put32(kTarget + 4, c.y == 9 ? u32(0) - fx(100) : fx(50));
        phase(c.phase);
        put32(kObj + 56, fx(c.y));
        put32(kObj + 60, fx(c.z));
        // A countdown of 5 is not yet empty, so no fragment is thrown and the frame's single draw
        // goes to the speed.
        put8(kObj + 150, 5);
        put16(kObj + 122, 0x7777);
        Draws::values() = {0x12345678};
        run(p_stg_l::f_060E64EC);
        EXPECT_EQ(get8(kObj + 2), c.end_phase);
        EXPECT_EQ(calls_to(kMusic).size(), c.music ? 1u : 0u);
        if (c.music) {
            EXPECT_EQ(calls_to(kMusic)[0].r4, 0x8068u);
        }
        // Without the cue 5 counts down to 4; the cue replaces the countdown and leaves 9.
        EXPECT_EQ(get8(kObj + 150), c.music ? 9u : 4u);
        EXPECT_EQ(calls_to(kSpawnFirst).size(), c.arrived ? 1u : 0u);
        if (c.arrived) {
            const Call e = calls_to(kSpawnFirst)[0];
            EXPECT_EQ((std::vector<u32>{e.r4, e.r5, e.r6}), (std::vector<u32>{0x0601522C, 0, 7}));
        }
        EXPECT_EQ(get16(kObj + 122), c.arrived ? 50u : 0x7777u);
        const Call aim = calls_to(kAim).at(0);
        // The speed is 1.0 plus the masked draw: 0x12345678 & 0x0001FF00 is 0x5600, giving
        // 0x15600. The aim call is made on the arrival frame too.
        EXPECT_EQ((std::vector<u32>{aim.r4, aim.r5, aim.r6, aim.r7}),
                  (std::vector<u32>{kObj + 52, kTarget, 0x00010000 + (0x12345678 & 0x0001FF00), kObj + 64}));
        EXPECT_EQ(calls_to(kMove).size(), 1u);
        EXPECT_EQ(calls_to(kThrow).size(), 0u);
    }
}

TEST_F(RotationBackgroundTest, empty_countdown_throws_then_reloads_before_the_speed_draw) {
    struct Case {
        u32 reload_draw, reload;
    } const cases[] = {{0xFFFFFFFE, 0}, {0x00000003, 1}};
    for (const Case& c : cases) {
        log().clear();
        phase(5);
        // Far from the target on both axes, so arrival does not disturb the call order.
        put32(kObj + 56, fx(1000));
        put32(kObj + 60, fx(1000));
        put8(kObj + 150, 0);
        // The first draw gives the reload through its lowest bit, the second the speed. In the
        // other order the first row would reload 1 instead of 0.
        Draws::values() = {c.reload_draw, 0xFFFFFFFF};
        run(p_stg_l::f_060E64EC);
        const std::vector<u32> a = addresses();
        ASSERT_GE(a.size(), 4u);
        EXPECT_EQ((std::vector<u32>(a.begin(), a.begin() + 4)),
                  (std::vector<u32>{kThrow, kRandom, kRandom, kAim}));
        EXPECT_EQ(log()[0].r4, kObj);
        EXPECT_EQ(get8(kObj + 150), c.reload);
        // The largest speed: 0x10000 + 0x1FF00.
        EXPECT_EQ(calls_to(kAim)[0].r6, 0x0002FF00u);
    }
}

TEST_F(RotationBackgroundTest, finale_counts_down_with_a_fragment_a_frame_and_keeps_the_follower) {
    struct Case {
        u32 found, spawns;
    } const cases[] = {{0, 0}, {0xFFFFFFFF, 1}};
    for (const Case& c : cases) {
        log().clear();
        phase(6);
        // The finale goes on at 0 and counts to -1; only a frame that starts with a negative
        // counter is the last one.
        put16(kObj + 122, 0);
        // An answer of 0 holds the spawn back, while all ones brings a new follower with the same
        // handler that was searched for.
        Find::value() = c.found;
        run(p_stg_l::f_060E64EC);
        EXPECT_EQ(get16(kObj + 122), 0xFFFFu);
        EXPECT_EQ(get8(kObj + 2), 6u);
        EXPECT_EQ(calls_to(kFind).at(0).r4, 0x060E6838u);
        const std::vector<Call> spawned = calls_to(kSpawn);
        ASSERT_EQ(spawned.size(), c.spawns);
        if (c.spawns) {
            EXPECT_EQ((std::vector<u32>{spawned[0].r4, spawned[0].r5, spawned[0].r6}),
                      (std::vector<u32>{0x060E6838, 208, 48}));
        }
        EXPECT_EQ(calls_to(kThrow).size(), 1u);
        EXPECT_EQ(calls_to(kMove).size(), 1u);
        EXPECT_EQ(calls_to(kAim).size(), 0u);
    }
}

TEST_F(RotationBackgroundTest, last_frame_spawns_the_message_throws_twenty_and_restores_rbg0) {
    constexpr u32 kMessageSlot = slot_at(9);
    struct Case {
        u32 message;
    } const cases[] = {{kMessageSlot}, {0}};
    for (const Case& c : cases) {
        log().clear();
        phase(6);
        put8(kObj + 0, 115);
        put16(kObj + 122, 0xFFFF);
        // A marker that must outlive the row where the spawn answers 0, since there is then no
        // slot to write to.
        put16(kMessageSlot + 112, 0x5555);
        Find::value() = 0xFFFFFFFF;
        Spawn::value() = c.message;
        run(p_stg_l::f_060E64EC);
        // The follower is renewed first, then the message spawned, then the throws, then the
        // screen call. The usual frame step is absent.
        std::vector<u32> want{kFind, kSpawn, kSpawn};
        want.insert(want.end(), 20, kThrow);
        want.push_back(kScreen);
        EXPECT_EQ(addresses(), want);
        const Call m = log()[2];
        EXPECT_EQ((std::vector<u32>{m.r4, m.r5, m.r6}), (std::vector<u32>{0x060372B4, 7, 7}));
        EXPECT_EQ(get16(kMessageSlot + 112), c.message ? 4u : 0x5555u);
        EXPECT_EQ(log().back().r4, 1u);
        EXPECT_EQ(log().back().r5, 0x0606D954u);
        // Clearing the kind byte gives up the object once its last frame is done.
        EXPECT_EQ(get8(kObj + 0), 0u);
        EXPECT_EQ(get16(kObj + 122), 0xFFFEu);
    }
}

TEST_F(RotationBackgroundTest, a_zero_depth_goes_unchecked_to_the_divide) {
    phase(7);
    // Puts the point at the camera's z, so the depth is 1024 - 1024 = 0.
    put32(kObj + 60, fx(1024));
    run(p_stg_l::f_060E64EC);
    EXPECT_EQ(get32(kRecordAt + 68), 0u);
    EXPECT_EQ(calls_to(kZoom).size(), 1u);
}

} // namespace
} // namespace stg_l_test
