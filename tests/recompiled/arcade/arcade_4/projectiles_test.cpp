// The homing projectile, the shrinking effect sprite and the launched
// missile: their set-up frames, the scale and hit-size sequences through the
// game's own double routines, the steering and fuse conditions, the launch
// timeline and the burst's end.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

constexpr u32 kObj = slot_at(330), kParent = slot_at(210), kShot = slot_at(340);
// The same address serves twice: the fixture hooks a recording routine there, and order(),
// count(), first() and g_answers then look calls up by it. A wrong value would leave the real call
// unrecorded.
constexpr u32 kRankTables = 0x06027BAC, kFollow = 0x06013B9E, kFollowTurned = 0x06013EAE, kVelocity = 0x060315C4;
constexpr u32 kTarget = 0x06027FE6, kStart = 0x060141CC, kSound = 0x06011B44, kCountdown = 0x0602824C;
constexpr u32 kAimByte = 0x0602E5F8, kWeighted = 0x06027BEC, kTurn = 0x06028038, kMoveXY = 0x06014412;
constexpr u32 kHit = 0x06024D50, kRemainder = 0x060531F4, kApproach = 0x06015404, kMove = 0x06014380;
constexpr u32 kScript = 0x0601417A, kDraw = 0x0600ECAA, kOffScreen = 0x06014634, kSteps = 0x06014E84;
constexpr u32 kRunDown = 0x060150BA, kShotSpawn = 0x0602EBDC, kDistance = 0x06027F88, kPoint = 0x06014130;
constexpr u32 kRank = 0x0608DBA4;

// The dividend arrives in r1 and the divisor in r0, and the result goes back in r0, so the call is
// logged before r0 is overwritten.
void remainder(SH2Context& ctx) {
    g_calls.push_back({kRemainder, ctx.r[1], ctx.r[0], 0, 0, 0});
    // The signed casts keep the dividend's sign: -7 by 25 gives -7, where an unsigned remainder
    // would give 14.
    ctx.r[0] = u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}

class Projectiles : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // kRemainder is left out of this list because free flight needs a real result: a fixed
        // answer could not tell counter 50 from counter 51.
        record<kRankTables, kFollow, kFollowTurned, kVelocity, kTarget, kStart, kSound, kCountdown, kAimByte,
               kWeighted, kTurn, kMoveXY, kHit, kApproach, kMove, kScript, kDraw, kOffScreen, kSteps, kRunDown,
               kShotSpawn, kDistance, kPoint>();
        stand_in(kRemainder, remainder);
        draws({});
        put32(kObj + 8, kParent);
    }
    // Collects the second argument of the hit tests in call order, as 16.16 sizes. The list spans
    // several frames unless the test clears g_calls between them.
    std::vector<u32> hit_sizes() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            if (c.at == kHit) v.push_back(c.r5);
        return v;
    }
};

TEST_F(Projectiles, homing_set_up_chooses_its_flight_by_the_mode_word) {
    put32(kRank, 0x60); // index 3
    // The three tables get different bases so that a result names its source: index 3 must give
    // 0x103 and 0x203 from the word tables and 0x33 from the byte table.
    for (u32 k = 0; k < 8; k++) {
        put16(0x060E680A + 2 * k, 0x100 + k);
        put16(0x060E681A + 2 * k, 0x200 + k);
        put8(0x060E682A + k, 0x30 + k);
    }
    for (u32 mode : {0u, 1u}) {
        SCOPED_TRACE(mode);
        g_calls.clear();
        draws({0x3FF, 0x1FF});
        // The first pass leaves phase 1 here; without this reset the second pass would run a
        // flight frame instead of the set-up.
        put8(kObj + 2, 0);
        put16(kObj + 112, mode);
        put16(kObj + 94, 0x1000);
        put16(kParent + 94, 0x0200);
        handler(p_arcade_4::f_060E1038, kObj);
        EXPECT_EQ(get8(kObj), 123u);
        EXPECT_EQ(get8(kObj + 2), mode == 0 ? 1u : 2u);
        EXPECT_EQ(get16(kObj + 122), 0x103u);
        EXPECT_EQ(get16(kObj + 124), 0x203u);
        EXPECT_EQ(get8(kObj + 151), 0x33u);
        EXPECT_EQ(get8(kObj + 150), 1u);
        EXPECT_EQ(order().back(), kSound);
        EXPECT_EQ(count(kDraw), 0u) << "the set-up frame draws nothing";
        const Call& t = *first(kRankTables);
        EXPECT_EQ(t.r5, t.r6 + 48) << "table A 48 bytes above table E in the frame";
        if (mode == 0) {
            // The heading is the object's own 0x1000 plus the parent's 0x0200 plus a half turn of
            // 0x8000.
            EXPECT_EQ(get16(kObj + 94), 0x9200u);
            EXPECT_EQ(get32(kObj + 72), 0u);
            EXPECT_EQ(count(kRandomEntry), 0u);
        } else {
            // Mode 1 does not build on the 0x1000 heading or the parent's; it consumes both random
            // draws, starts with an upward speed of 2.0 and aims once at the target.
            EXPECT_EQ(get16(kObj + 94), 0xFFu);
            EXPECT_EQ(get16(kObj + 88), 0x0800u);
            EXPECT_EQ(get32(kObj + 72), 0x00020000u);
            EXPECT_EQ(get32(kObj + 76), 0x147Au);
            EXPECT_EQ(count(kRandomEntry), 2u);
            EXPECT_EQ(count(kTarget), 1u);
        }
    }
}

// A follow result of 0xFFFFFFFF clears the byte at +0, but the handler does not return early: the
// phase still advances and the sound call still comes last.
TEST_F(Projectiles, homing_lost_parent_still_finishes_its_set_up) {
    g_answers[kFollow] = 0xFFFFFFFF;
    handler(p_arcade_4::f_060E1038, kObj);
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(order().back(), kSound);
}

TEST_F(Projectiles, launched_flight_grows_with_hit_sizes_from_its_scale) {
    put8(kObj + 2, 1);
    put16(kObj + 98, 16);
    // With this answer from the countdown the steering never runs, which is why no aim call is
    // expected and the scale can be watched alone.
    g_answers[kCountdown] = 0xFFFFFFFF;
    for (u32 n = 0; n < 14; n++)
        handler(p_arcade_4::f_060E1038, kObj);
    std::vector<u32> want;
    // The scale starts at 16 and gains 32 a frame, so 12 frames take it from 48 to 400. The size
    // is the scale divided by 16 in 16.16 form: 48 gives 3.0 and 400 gives 25.0.
    for (u32 s = 48; s <= 400; s += 32)
        want.push_back((s >> 4) << 16);
    // Frames 13 and 14 repeat 25.0, because the scale stops growing at 400.
    want.push_back(25u << 16);
    want.push_back(25u << 16);
    EXPECT_EQ(hit_sizes(), want);
    EXPECT_EQ(get16(kObj + 98), 400u);
    EXPECT_EQ(count(kAimByte), 0u);
}

TEST_F(Projectiles, launched_steering_stops_turning_at_the_speed_limit) {
    struct Case {
        u32 speed, limit, after;
        // The limit decides whether to accelerate; it does not clamp. Speed 90 is below 100 and
        // gains the full 20 to reach 110, 100 stays because the test is strict, and 120 is not
        // pulled back down.
        bool turns;
    } cases[] = {{90, 100, 110, true}, {100, 100, 100, false}, {120, 100, 120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Starts each case with fresh memory and an empty log; otherwise the counts of 0 and 1
        // below would add up across cases.
        SetUp();
        put8(kObj + 2, 1);
        put16(kObj + 88, c.speed);
        put16(kObj + 124, c.limit);
        put16(kObj + 122, 20);
        g_answers[kAimByte] = 0xC0;
        g_answers[kWeighted] = 77;
        handler(p_arcade_4::f_060E1038, kObj);
        EXPECT_EQ(get16(kObj + 88), c.after);
        EXPECT_EQ(count(kTurn), c.turns ? 1u : 0u);
        EXPECT_EQ(count(kVelocity), 1u) << "the velocity is renewed either way";
        if (c.turns) {
            EXPECT_EQ(first(kTurn)->r4, kObj + 94);
            // The aim byte 0xC0 becomes the high byte of a 16-bit angle, 0xC000, and is passed
            // sign-extended.
            EXPECT_EQ(first(kTurn)->r5, 0xFFFFC000u);
            EXPECT_EQ(first(kTurn)->r6, 77u);
            EXPECT_EQ(first(kWeighted)->r4, 32u);
        }
    }
}

TEST_F(Projectiles, free_flight_rises_and_ends_past_240) {
    put8(kObj + 2, 2);
    put32(kObj + 72, 0x00020000);
    put16(kObj + 98, 16);
    put32(kObj + 12, kParent);
    // The counter is tested against multiples of 25: 50 re-aims here, and 51 further down does
    // not.
    put16(kObj + 126, 50);
    handler(p_arcade_4::f_060E1038, kObj);
    // The rise gains 0x8000, half a unit, each frame until it reaches the 16.0 tried below, which
    // is left unchanged.
    EXPECT_EQ(get32(kObj + 72), 0x00028000u);
    EXPECT_EQ(get16(kObj + 98), 80u);
    EXPECT_EQ(count(kTarget), 1u) << "a multiple of 25 re-aims";
    // Scale 80 gives 3.0 here, not the 5.0 that the launched flight's division by 16 would give,
    // so the two phases do not share one size rule.
    EXPECT_EQ(hit_sizes(), (std::vector<u32>{0x00030000}));
    EXPECT_EQ(order().back(), kOffScreen);
    put16(kObj + 126, 51);
    put32(kObj + 72, 0x00100000);
    g_calls.clear();
    handler(p_arcade_4::f_060E1038, kObj);
    EXPECT_EQ(count(kTarget), 0u);
    EXPECT_EQ(get32(kObj + 72), 0x00100000u);
    // This is 240.0 plus the smallest 16.16 fraction, just over the limit. The object ends before
    // it moves or draws.
    put32(kObj + 60, 0x00F00001);
    g_calls.clear();
    handler(p_arcade_4::f_060E1038, kObj);
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(count(kDraw), 0u);
    EXPECT_EQ(count(kMove), 0u);
}

TEST_F(Projectiles, homing_off_screen_is_drawn_in_its_last_frame) {
    put8(kObj, 123);
    // Phase 7 is neither flight phase, so just the common tail runs. Drawing comes before the
    // off-screen test, which is why the frame that frees the slot is still seen.
    put8(kObj + 2, 7);
    g_answers[kOffScreen] = 0xFFFFFFFF;
    handler(p_arcade_4::f_060E1038, kObj);
    EXPECT_EQ(order(), (std::vector<u32>{kScript, kDraw, kOffScreen}));
    EXPECT_EQ(get8(kObj), 0u);
}

TEST_F(Projectiles, shrinking_sprite_jumps_shrinks_fades_and_ends) {
    // One draw yields both jumps: x moves by -16 whole units and y by +15, while the half unit in
    // x is kept.
    draws({0x001F0000});
    put16(kObj + 98, 100);
    put32(kObj + 52, 0x00108000);
    put32(kObj + 56, 0x00200000);
    put32(kObj + 60, 0x00020000);
    handler(p_arcade_4::f_060E140A, kObj);
    EXPECT_EQ(get8(kObj), 122u);
    EXPECT_EQ(get16(kObj + 90), 50u);
    EXPECT_EQ(get32(kObj + 52), 0x00008000u) << "only the whole units move";
    EXPECT_EQ(get32(kObj + 56), 0x002F0000u);
    EXPECT_EQ(get32(kObj + 60), 0xFFFF0000u);
    EXPECT_EQ(get16(kObj + 122), 6u) << "7 set, one slow-down in the set-up frame";
    EXPECT_EQ(order(), (std::vector<u32>{kRandomEntry, kStart, kSteps, kScript, kRunDown, kMove, kDraw}));
    EXPECT_EQ(first(kSteps)->r5, 10u);
    // The scale loses 12 a frame from 100, and the sprite ends when it goes negative: 4 - 12 = -8,
    // stored as 0xFFF8.
    const u32 scales[] = {88, 76, 64, 52, 40, 28, 16, 4, 0xFFF8};
    for (u32 n = 0; n < 9; n++) {
        g_calls.clear();
        handler(p_arcade_4::f_060E140A, kObj);
        EXPECT_EQ(get16(kObj + 98), scales[n]);
        // The change comes when the scale falls below the half stored at +90: 52 is still above
        // 50, and 40 is not.
        EXPECT_EQ(get16(kObj + 24), n < 4 ? 0x0450u : 0x0460u) << n;
        EXPECT_EQ(get8(kObj), n < 8 ? 122u : 0u) << n;
        // The set-up frame used one of the 7 slow-downs, which leaves six for the following
        // frames.
        EXPECT_EQ(count(kRunDown), n < 6 ? 1u : 0u) << n;
        EXPECT_EQ(order().back(), kDraw);
    }
}

TEST_F(Projectiles, shrinking_sprite_halves_toward_zero) {
    // 0xFFFB is -5 and must halve to -2, 0xFFFE; a plain arithmetic shift right would give -3. 13
    // loses its fraction and gives 6.
    const std::pair<u32, u32> cases[] = {{0xFFFB, 0xFFFE}, {12, 6}, {13, 6}};
    for (auto [scale, half] : cases) {
        SetUp();
        put16(kObj + 98, scale);
        handler(p_arcade_4::f_060E140A, kObj);
        EXPECT_EQ(get16(kObj + 90), half);
    }
}

TEST_F(Projectiles, missile_launch_timeline) {
    g_answers[kShotSpawn] = kShot;
    put16(kObj + 94, 0x1200);
    // The parent's heading is written back on every frame, so adding the half turn gives 0x9200
    // each time instead of turning the missile back on alternate frames.
    stand_in(kFollowTurned, [](SH2Context& ctx) {
        g_calls.push_back({kFollowTurned, ctx.r[4], 0, 0, 0, 0});
        st16(ctx.r[4] + 94, 0x1200); // the parent's heading
        ctx.r[0] = 0;
        rts(ctx);
    });
    // The slide speed gains 128 a frame and is then added to the slide: 0xF180 + 512 = 0xF380, and
    // 0xFC80 + 1024 wraps to 128. The shots leave on the first, third and fifth frames, 128 faster
    // than that frame's slide speed.
    struct Frame {
        bool shot;
        u32 speed, slide_speed, slide;
    } frames[] = {{true, 512, 384, 0xF180},  {false, 0, 512, 0xF380}, {true, 768, 640, 0xF600}, {false, 0, 768, 0xF900},
                  {true, 1024, 896, 0xFC80}, {false, 0, 1024, 128},   {false, 0, 1152, 1280},   {false, 0, 1280, 2560},
                  {false, 0, 1408, 3968},    {false, 0, 1536, 5504}};
    for (u32 n = 0; n < 10; n++) {
        SCOPED_TRACE(n);
        g_calls.clear();
        // Cleared so that the speed check below can see only what this frame wrote.
        put16(kShot + 88, 0);
        handler(p_arcade_4::f_060E155C, kObj);
        EXPECT_EQ(count(kShotSpawn), frames[n].shot ? 1u : 0u);
        if (frames[n].shot) {
            EXPECT_EQ(get16(kShot + 88), frames[n].speed);
            EXPECT_EQ(get16(kShot + 94), 0x1200u);
        }
        EXPECT_EQ(get16(kObj + 118), frames[n].slide_speed);
        EXPECT_EQ(get16(kObj + 116), frames[n].slide);
        EXPECT_EQ(get16(kObj + 94), 0x9200u);
        // The slide is a signed word and is passed sign-extended: 0xF180 arrives as 0xFFFFF180.
        EXPECT_EQ(first(kPoint)->r7, exts16(frames[n].slide));
        EXPECT_EQ(order().back(), kDraw);
        EXPECT_EQ(get8(kObj + 2), n < 9 ? 1u : 2u);
    }
    EXPECT_EQ(get8(kObj), 0x7Cu);
    // The log was cleared before each frame, so this covers the tenth alone, the one that moves on
    // to phase 2.
    EXPECT_EQ(count(kStart), 1u);
    EXPECT_LT(first(kStart)->r5, kStack) << "the flight script runs from the frame copy";
    EXPECT_EQ(count(kSound), 0u);
}

TEST_F(Projectiles, missile_fuse_and_hit_start_the_burst_next_frame) {
    put32(kRank, 0);
    // The fuse is looked at when the counter is a multiple of 8, and it needs a non-zero distance
    // strictly below the fuse. The fuse is signed: 0xFFFF is -1, so distance 5 does not set it
    // off. A hit bursts the missile whatever the counter says.
    struct Case {
        const char* name;
        u32 counter, distance, fuse, hit;
        bool burst, fuse_checked;
    } cases[] = {
        {"one unit inside the fuse", 8, 99, 100, 0, true, true},
        {"at the fuse distance", 8, 100, 100, 0, false, true},
        {"no player", 0, 0, 100, 0, false, true},
        {"negative fuse", 0, 5, 0xFFFF, 0, false, true},
        {"not an eighth frame", 5, 5, 100, 0, false, false},
        {"a hit", 5, 0, 100, 0xFFFFFFFF, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put8(kObj + 2, 2);
        put16(kObj + 128, c.counter);
        put16(kObj + 126, c.fuse);
        g_answers[kDistance] = c.distance;
        g_answers[kHit] = c.hit;
        handler(p_arcade_4::f_060E155C, kObj);
        // Phase 3 is only stored here; the frame still finishes with its normal draw, and the
        // burst begins on the next call.
        EXPECT_EQ(get8(kObj + 2), c.burst ? 3u : 2u);
        EXPECT_EQ(count(kDistance), c.fuse_checked ? 1u : 0u);
        EXPECT_EQ(first(kHit)->r5, 0x00080000u);
        EXPECT_EQ(order().back(), kDraw);
    }
}

TEST_F(Projectiles, missile_burst_grows_shrinks_and_frees_its_slot) {
    put8(kObj, 0x7C);
    put8(kObj + 2, 3);
    draws({7});
    handler(p_arcade_4::f_060E155C, kObj);
    EXPECT_EQ(get16(kObj + 98), 80u);
    EXPECT_EQ(get16(kObj + 90), 4u);
    EXPECT_EQ(get16(kObj + 24), 0x0450u);
    EXPECT_EQ(first(kStart)->r5, 0x060E67E6u);
    u32 frames = 1;
    // The cap of 60 turns a slot that is never freed into a failed frame count instead of an
    // endless loop.
    while (get8(kObj) != 0 && frames < 60) {
        handler(p_arcade_4::f_060E155C, kObj);
        frames++;
    }
    EXPECT_EQ(frames, 42u);
    EXPECT_EQ(get16(kObj + 98), 0xFFF0u);
    // The log was not cleared between frames, so the list covers the whole burst: first size 7.0,
    // eighth 49.0, last negative.
    const std::vector<u32> sizes = hit_sizes();
    EXPECT_EQ(sizes.front(), 7u << 16);
    EXPECT_EQ(sizes[7], 49u << 16);
    EXPECT_EQ(sizes.back(), 0xFFFE0000u) << "-2.0 on the last frame";
    EXPECT_EQ(order().back(), kDraw) << "the last frame still draws";
    EXPECT_EQ(count(kRunDown), 8u);
}

} // namespace
