// The object handlers of the late mode handler's scene: the fixed and moving
// sprites, the drift leader and scene_drift, the emitters, the explosion,
// the mother object and its children, the fragment, the flyer and the
// delayed movers. Callees are stood in by recorders.
#include "tests/recompiled/arcade/stv/scene_objects/scene_fixture.h"

namespace scene_test {
namespace {

// kWhole is not in the fixture's list of recorders. The tests that need it install one themselves,
// with an action that turns a whole number into 16.16.
constexpr u32 kFullQueue = 0x060103CA, kDraw = 0x0600DBAE, kDrawAt = 0x0600DE3E, kDraw10 = 0x0600E508,
              kDraw10Bias = 0x0600E778, kFlat = 0x0600ECAA, kFlat15 = 0x0600ECD4, kFlat11 = 0x0600EE28,
              kQuad = 0x0600F778, kProject = 0x0600BEF8, kScriptStart = 0x060141CC, kScriptStep = 0x0601417A,
              kMove = 0x06014412, kToward = 0x0602E8B2, kSound = 0x06011B44, kWhole = 0x06057B4C,
              kRandom = 0x06058176, kReserve = 0x0601562A, kRelease = 0x06015792, kSpawnAt = 0x0602EC96,
              kVolley = 0x0602EB30, kParts = 0x0602F07E, kFade = 0x0605D514, kOnParent = 0x0602F42E,
              kStepsStart = 0x06030BDC, kStepsRun = 0x06030D30, kVelocity = 0x060315C4, kLinkChild = 0x0602EF04,
              kLink = 0x0602F418, kDirection = 0x06031E14, kDistance = 0x060044DE, kInView = 0x0602E058,
              kSlowSteps = 0x06014E84, kSlow = 0x060150BA, kStopSound = 0x0604BD7A;

// The tests drive one handler at a time on one slot. The byte at s + 2 is the handler's state:
// writing 0 makes the next call do the set-up again, and writing a later number enters that state
// directly. A 0 in the slot's first byte means that the handler has ended its object.
class LateSceneTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        record<kFullQueue, kDraw, kDrawAt, kDraw10, kDraw10Bias, kFlat, kFlat15, kFlat11, kQuad, kProject,
               kScriptStart, kScriptStep, kMove, kToward, kSound, kRandom, kReserve, kRelease, kSpawnAt, kVolley,
               kParts, kFade, kOnParent, kStepsStart, kStepsRun, kVelocity, kLinkChild, kLink, kDirection,
               kDistance, kInView, kSlowSteps, kSlow, kStopSound>();
        // The reserve routine keeps the run in the slot, as the callers read it there.
        g_actions[kReserve] = [](SH2Context& c) {
            // An answer of 0 means that no record was free, and the slot is then left untouched.
            // Otherwise the count goes to +0x9D and the address to +0xBC, where the handlers look
            // for them later.
            if (c.r[0] == 0) return;
            put8(c.r[4] + 0x9D, c.r[5]);
            put32(c.r[4] + 0xBC, c.r[0]);
        };
        // The toward routine as its Part gives it, so the callers' arithmetic shows.
        g_actions[kToward] = [](SH2Context& c) {
            // The difference is cut to 16 bits, so the way across the wrap counts as short: from
            // 0xFFFE to 2 is +4. With a step of 64, 100 moves towards 300 as 164, while 260 is
            // only 40 away and lands on 300 exactly, without overshooting.
            const i32 d = i16(c.r[5] - c.r[4]), step = i16(c.r[6]);
            if (d == 0) c.r[0] = c.r[4];
            else if ((d < 0 ? -d : d) <= step) c.r[0] = c.r[5];
            else c.r[0] = c.r[4] + u32(d > 0 ? step : -step);
        };
    }
    const u32 s = slot_at(40);
    void frames(SH2Fn handler, int n) {
        for (int k = 0; k < n; k++)
            handle(handler, s);
    }
};

TEST_F(LateSceneTest, fixed_frame_sprites_set_up_move_and_queue_from_their_first_frame) {
    struct Case {
        SH2Fn handler;
        u32 pattern, colour, frames, queue, field, step;
    };
    // The last two rows also move. Two calls make two steps, so the set-up call moves too: +60
    // starts at 32.0, takes -2.0 twice, and ends at 28.0 through unsigned wrap-around.
    const Case cases[] = {
        {p_stv::f_0604FC4A, 1, 0x2300, 0x06078234, kFullQueue, 0, 0},
        {p_stv::f_0604FE82, 3, 0x2500, 0x06078238, kDraw, 0, 0},
        {p_stv::f_0604FEC2, 1, 0x0500, 0x06078254, kDraw, 56, 0x1000},
        {p_stv::f_0604FF0A, 1, 0x0200, 0x06078244, kDraw, 60, 0xFFFE0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        g_calls.clear();
        // The rows share one slot, so the state must go back to 0 or the next handler would miss
        // its set-up.
        put8(s + 2, 0);
        put32(s + 56, 0x00100000);
        put32(s + 60, 0x00200000);
        frames(c.handler, 2);
        EXPECT_EQ((std::vector<u32>{get16(s + 20), get16(s + 22), get16(s + 24), get32(s + 108), get16(s + 98)}),
                  (std::vector<u32>{c.pattern, 0xA0, c.colour, c.frames, 256}));
        EXPECT_EQ(order(), (std::vector<u32>{c.queue, c.queue}));
        EXPECT_EQ(g_calls[0].r4, s + 16);
        if (c.field) { EXPECT_EQ(get32(s + c.field), (c.field == 56 ? 0x00100000 : 0x00200000) + 2 * c.step); }
        // In state 2 these handlers queue nothing.
        put8(s + 2, 2);
        g_calls.clear();
        handle(c.handler, s);
        EXPECT_TRUE(g_calls.empty());
    }
    // The set-up is run again because the later rows have since written to the same slot.
    put8(s + 2, 0);
    handle(p_stv::f_0604FC4A, s);
    EXPECT_EQ((std::vector<u32>{get16(s + 28), get16(s + 30), get16(s + 32)}), (std::vector<u32>{0xFFFC, 0, 0}));
}

TEST_F(LateSceneTest, growing_sprite_plays_its_22_frames_once) {
    // The list is indexed from 0, so patterns[11] is call 12. Pattern 1 stays for 12 calls; from
    // call 13 to call 93 the number climbs from 2 to 22, four calls each on average, and then
    // stands.
    std::vector<u32> patterns;
    for (int k = 1; k <= 100; k++) {
        handle(p_stv::f_0604FCEE, s);
        patterns.push_back(get16(s + 20));
    }
    EXPECT_EQ(patterns[11], 1u);  // call 12
    EXPECT_EQ(patterns[12], 2u);  // call 13
    EXPECT_EQ(patterns[88], 21u); // call 89
    EXPECT_EQ(patterns[91], 21u); // call 92
    EXPECT_EQ(patterns[92], 22u); // call 93
    EXPECT_EQ(patterns[99], 22u);
    // 0x1600 holds 22 in its high byte, and the count stops there instead of starting again.
    EXPECT_EQ(get16(s + 124), 0x1600u);
}

TEST_F(LateSceneTest, falling_and_flat_sprites_drift_by_the_whole_unit_pair) {
    g_actions[kWhole] = [](SH2Context& c) { c.r[0] = c.r[4] << 16; };
    record<kWhole>();
    put32(p_stv::kSceneDrift + 16, u32(-2));
    put32(p_stv::kSceneDrift + 20, 1);
    put32(s + 52, 0);
    // 189.0 plus the sprite's own 1.0625 and the drift of 1.0 gives 191.0625, still below the
    // limit. The second call reaches 193.125, and the sprite ends before it is drawn.
    put32(s + 56, 0x00BD0000);
    handle(p_stv::f_0604FF80, s);
    EXPECT_EQ(get32(s + 52), 0xFFFE0000u);
    EXPECT_EQ(get32(s + 56), 0x00BD0000u + 0x00011000 + 0x00010000);
    EXPECT_EQ(calls_to(kDraw).size(), 1u);
    handle(p_stv::f_0604FF80, s); // y reaches 192.0 and more: ends undrawn
    EXPECT_EQ(get8(s), 0u);
    EXPECT_EQ(calls_to(kDraw).size(), 1u);

    g_calls.clear();
    put8(s + 2, 0);
    put32(s + 52, 0);
    put32(s + 56, 0);
    // With the drift at 0 the sprite's own speed shows alone: -0.5 in x and 0.75 in y per call,
    // over four calls.
    put32(p_stv::kSceneDrift + 16, 0);
    put32(p_stv::kSceneDrift + 20, 0);
    frames(p_stv::f_06050548, 4);
    EXPECT_EQ(get32(s + 52), u32(-0x00020000));
    EXPECT_EQ(get32(s + 56), 0x00030000u);
    EXPECT_EQ(get16(s + 98), 64u);
    EXPECT_EQ(calls_to(kFlat).size(), 4u);
}

TEST_F(LateSceneTest, bobbing_and_receding_sprites) {
    // Each entry holds its own index, so the amount added to y tells which entry was read.
    for (u32 k = 0; k < 256; k++)
        put16(0x0604C550 + 2 * k, k);
    // The phase goes up by 2 before use and its low byte picks the entry. 0x01FE becomes 0x0200,
    // entry 0; the next call has 0x0202, entry 2, which adds 2 << 6. The drift adds 0x100 on both
    // calls.
    put16(s + 114, 0x01FE);
    put32(s + 56, 0);
    put32(p_stv::kSceneDrift + 4, 0x100);
    handle(p_stv::f_0604FD8C, s);
    EXPECT_EQ(get16(s + 114), 0x0200u);
    EXPECT_EQ(get32(s + 56), 0x100u); // entry 0 adds nothing
    handle(p_stv::f_0604FD8C, s);
    EXPECT_EQ(get32(s + 56), 0x200u + (2u << 6));

    g_calls.clear();
    put8(s + 2, 0);
    put32(s + 52, 0);
    put32(s + 56, 0);
    put32(s + 60, 0);
    handle(p_stv::f_0604FE28, s);
    // One call moves it by 3.5, -0.25 and -3.0.
    EXPECT_EQ((std::vector<u32>{get32(s + 52), get32(s + 56), get32(s + 60), get16(s + 24)}),
              (std::vector<u32>{0x00038000, 0xFFFFC000, 0xFFFD0000, 0x2640}));
    EXPECT_EQ((std::vector<u32>{g_calls[0].address, g_calls[0].r4, g_calls[0].r5}),
              (std::vector<u32>{kDrawAt, s + 16, 0x00020000}));
}

TEST_F(LateSceneTest, drift_leader_waits_flies_in_and_writes_scene_drift_from_its_swing) {
    put32(s + 52, 0);
    put32(s + 56, 0xFF900000); // -112.0
    frames(p_stv::f_06050964, 150);
    EXPECT_EQ(get8(s + 2), 2u);
    EXPECT_TRUE(calls_to(kDraw10).empty());
    EXPECT_EQ(calls_to(kScriptStart).at(0).r5, 0x0606AE90u);
    // The marker value shows that the leader does not write scene_drift while it is still flying
    // in.
    put32(p_stv::kSceneDrift + 4, 0x5A5A);
    handle(p_stv::f_06050964, s); // 16.0 down: -128.0 ends the fly-in
    EXPECT_EQ(get32(s + 56), 0xFF800000u);
    EXPECT_EQ(get8(s + 2), 3u);
    EXPECT_EQ(get32(p_stv::kSceneDrift + 4), 0x5A5Au);
    // The swing: v += 29 below 6.0, the net move by s - v.
    put32(s + 56, 0xFF7E0000); // -130.0
    handle(p_stv::f_06050964, s);
    // The speed goes from 0x1000 to 0x101D, and y moves just by the 0x1D above 0x1000, shifted
    // left by 8. scene_drift gets the same speed at three scales, each with its negative: 0x101D
    // as it is, times 16, and shifted right by 8.
    EXPECT_EQ(get16(s + 122), 0x101Du);
    EXPECT_EQ(get32(s + 56), 0xFF7E0000u + (0x1Du << 8));
    EXPECT_EQ((std::vector<u32>{get32(p_stv::kSceneDrift + 20), get32(p_stv::kSceneDrift + 16), get32(p_stv::kSceneDrift + 12),
                                get32(p_stv::kSceneDrift + 8), get32(p_stv::kSceneDrift + 4), get32(p_stv::kSceneDrift)}),
              (std::vector<u32>{0x10, u32(-0x10), 0x101D0, u32(-0x101D0), 0x101D, u32(-0x101D)}));
    // Cruise: flags 1 eases by 16 and the pull by 16 more; flags 3 boosts with sound 0x8039.
    put8(s + 2, 4);
    put16(s + 88, 0x700);
    put8(s + 19, 1);
    handle(p_stv::f_06050964, s);
    EXPECT_EQ(get16(s + 88), 0x700u - 32);
    put8(s + 19, 3);
    put16(s + 88, 0x100);
    handle(p_stv::f_06050964, s);
    // The boost is 0x800 and the pull of 16 still applies in the same call, hence 0x7F0.
    EXPECT_EQ(get16(s + 88), 0x100u + 0x7F0);
    EXPECT_EQ(calls_to(kSound).at(0).r4, 0x8039u);
    EXPECT_EQ(get8(s + 2), 5u);
    handle(p_stv::f_06050964, s);
    EXPECT_EQ(get16(s + 88), 0x8F0u + 64);
}

TEST_F(LateSceneTest, descending_emitter_acts_on_its_script_flags) {
    const u32 companion = 0x060B799C + 96 * 5;
    g_answers[kReserve] = {companion};
    g_actions[kWhole] = [](SH2Context& c) { c.r[0] = c.r[4] << 16; };
    record<kWhole>();
    put32(s + 56, 0);
    handle(p_stv::f_06050006, s);
    EXPECT_EQ((std::vector<u32>{get16(companion + 4), get16(companion + 6), get32(companion + 92)}),
              (std::vector<u32>{21, 0x80, 0x06077F7C}));
    EXPECT_EQ(get32(companion + 40), 0x00012000u);
    const Call draw = calls_to(kDraw10Bias).at(0);
    EXPECT_EQ(draw.r5, 0x00100000u);
    EXPECT_EQ(calls_to(kDraw10).at(0).r4, companion);

    struct Case {
        u32 flags;
        std::vector<u32> spawns;
        u32 after;
    };
    // Flags 1 and 3 are cleared once acted on. Flag 2 fires two volleys and leaves 4, and 4 fires
    // one volley and stays, so the firing goes on until the script writes another value. 0x80
    // spawns nothing and is kept.
    const Case cases[] = {
        {1, {kRandom, kSpawnAt}, 0},
        {2, {kVolley, kVolley}, 4},
        {3, {kParts}, 0},
        {4, {kVolley}, 4},
        {0x80, {}, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        g_calls.clear();
        g_actions[kScriptStep] = [f = c.flags, this](SH2Context&) { put8(s + 19, f); };
        g_answers[kRandom] = {0xFFFFFFFF};
        handle(p_stv::f_06050006, s);
        std::vector<u32> got;
        for (const Call& k : g_calls)
            if (k.address == kRandom || k.address == kSpawnAt || k.address == kVolley || k.address == kParts)
                got.push_back(k.address);
        EXPECT_EQ(got, c.spawns);
        EXPECT_EQ(get8(s + 19), c.after);
        if (c.flags == 1) {
            const Call spark = calls_to(kSpawnAt).at(0);
            // The random value is cut down to 0x7FFFFF and negated, so x lies between just above
            // -128.0 and 0; the spark starts 16.0 behind in z.
            EXPECT_EQ((std::vector<u32>{spark.r4, spark.r5, spark.r6, spark.r7, spark.top}),
                      (std::vector<u32>{0x0605036A, u32(-0x007FFFFF), 0, 0xFFF00000, 0x2000}));
        }
        if (c.flags == 2) { EXPECT_EQ(calls_to(kVolley)[0].r5, 0x0606CC64u); }
    }
    // Without this the last row's flags would be written again in the calls below.
    g_actions.erase(kScriptStep);
    // y reaching 192.0 ends it undrawn; the companion stays reserved.
    g_calls.clear();
    put32(s + 56, 0x00BF0000);
    handle(p_stv::f_06050006, s);
    EXPECT_EQ(get8(s), 0u);
    // The limit is tested before the script step and the draws, so the two drift conversions are
    // the only calls left.
    EXPECT_EQ(order(), (std::vector<u32>{kWhole, kWhole}));
    // No record for the companion: ended in the set-up.
    g_calls.clear();
    put8(s, 1);
    put8(s + 2, 0);
    g_answers[kReserve] = {0};
    handle(p_stv::f_06050006, s);
    EXPECT_EQ(get8(s), 0u);
    // The handler gives up right after the failed reserve, with nothing drawn.
    EXPECT_EQ(order(), (std::vector<u32>{kScriptStart, kReserve}));
}

TEST_F(LateSceneTest, spark_sounds_once_shrinks_over_8_frames_and_ends_on_the_9th) {
    put8(s, 1);
    std::vector<u32> sizes;
    for (int k = 0; k < 9; k++) {
        handle(p_stv::f_0605036A, s);
        sizes.push_back(get16(s + 98));
    }
    // The set-up call already draws at 256, and each later call takes off 32. The ninth reaches 0
    // and ends the spark undrawn, which is why there are 8 draws for 9 calls.
    EXPECT_EQ(sizes, (std::vector<u32>{256, 224, 192, 160, 128, 96, 64, 32, 0}));
    EXPECT_EQ(calls_to(kFlat15).size(), 8u);
    EXPECT_EQ(calls_to(kSound).size(), 1u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 18u);
    EXPECT_EQ(get8(s), 0u);
}

TEST_F(LateSceneTest, trail_emitter_waits_spawns_every_8th_frame_and_flashes_at_its_end_line) {
    g_actions[kWhole] = [](SH2Context& c) { c.r[0] = c.r[4] << 16; };
    record<kWhole>();
    const u32 part = slot_at(210);
    g_answers[kParts] = {part};
    // The draws serve x, y and size in that order: 0xFFFFFFFF is cut to 0x7FFFFF and lowered by
    // 32.0, 0 gives -64.0, and 0x1FF plus 256 gives 767 for both sizes.
    g_answers[kRandom] = {0xFFFFFFFF, 0, 0x1FF};
    put32(p_stv::kSceneDrift + 16, 1);
    put32(p_stv::kSceneDrift + 20, 0);
    put8(s, 1);
    // 288.0 with a drift of 1 a frame reaches 296.0 after the first eight moving frames and the
    // end line at 304.0 after sixteen. The 150 waiting frames do not move it, though they are
    // drawn.
    put32(s + 52, 0x01200000);
    put32(s + 60, 0x00440000);
    frames(p_stv::f_060501D2, 150);
    EXPECT_EQ(get8(s + 2), 2u);
    EXPECT_EQ(get32(s + 52), 0x01200000u);
    frames(p_stv::f_060501D2, 8);
    ASSERT_EQ(calls_to(kParts).size(), 1u);
    EXPECT_EQ((std::vector<u32>{get32(part + 76), get32(part + 80), get32(part + 84), get16(part + 112), get16(part + 114)}),
              (std::vector<u32>{0x007FFFFF + 0xFFE00000, 0xFFC00000, 0x00440000, 0x1FF + 256, 0x1FF + 256}));
    EXPECT_EQ(calls_to(kDraw).size(), 158u);
    // x reaches 304.0 after 8 more: the fade out, no part, still drawn.
    frames(p_stv::f_060501D2, 8);
    const Call out = calls_to(kFade).at(0);
    EXPECT_EQ((std::vector<u32>{out.r4, out.r5, out.r6, out.r7, out.top}),
              (std::vector<u32>{0, 1, 8, 0x06070F70, 0x06078356}));
    // The sixteenth moving frame would be due for a part, but reaching the end line comes first.
    EXPECT_EQ(calls_to(kParts).size(), 1u);
    EXPECT_EQ(get8(s + 2), 3u);
    frames(p_stv::f_060501D2, 10);
    EXPECT_EQ(get8(s), 1u);
    handle(p_stv::f_060501D2, s);
    EXPECT_EQ(get8(s), 0u);
    const Call back = calls_to(kFade).at(1);
    // The fade back swaps the two tables of the fade out and takes 32 in place of 8. The draw
    // count is still 166, so the 11 frames of the flash were not drawn.
    EXPECT_EQ((std::vector<u32>{back.r6, back.r7, back.top}), (std::vector<u32>{32, 0x06078356, 0x06070F70}));
    EXPECT_EQ(calls_to(kDraw).size(), 166u);
}

TEST_F(LateSceneTest, explosion_sounds_by_size_and_shrinks_to_0) {
    for (auto [size, sound] : {std::pair{1024u, 36u}, std::pair{1023u, 34u}}) {
        g_calls.clear();
        put8(s + 2, 0);
        put16(s + 112, size);
        handle(p_stv::f_06051070, s);
        EXPECT_EQ(calls_to(kSound).at(0).r4, sound);
        EXPECT_TRUE(calls_to(kFlat).empty());
        // The shrink step is the size divided by 64, so any multiple of 64 reaches 0 after 64
        // steps: 256 loses 4 a call and stands at 4 after 63. The set-up call neither draws nor
        // shrinks.
        EXPECT_EQ(get16(s + 114), size >> 6);
    }
    put8(s + 2, 0);
    put16(s + 112, 256);
    handle(p_stv::f_06051070, s);
    frames(p_stv::f_06051070, 63);
    EXPECT_EQ(get16(s + 98), 4u);
    handle(p_stv::f_06051070, s);
    EXPECT_EQ(get16(s + 98), 0u);
    g_answers[kScriptStep] = {0x80000000};
    handle(p_stv::f_06051070, s);
    EXPECT_EQ(get8(s), 0u);
}

TEST_F(LateSceneTest, mother_releases_a_child_every_20_frames_and_moves_after_162) {
    const u32 child = slot_at(220);
    g_answers[kLinkChild] = {child};
    g_answers[kRandom] = {0x00FF0000, 0xFF};
    put32(0x0608DB90, 0x10);
    handle(p_stv::f_06050BF8, s);
    ASSERT_EQ(calls_to(kLinkChild).size(), 1u);
    const Call link = calls_to(kLinkChild)[0];
    EXPECT_EQ((std::vector<u32>{link.r4, link.r5, link.r6, link.r7}), (std::vector<u32>{s, 0x060505C2, 208, 48}));
    // Two random draws add up to the child's x: 127.0 and 63.5 give 190.5. Its y is 224.0.
    EXPECT_EQ(get32(child + 52), 0x007F0000u + 0x003F8000);
    EXPECT_EQ(get32(child + 56), 0x00E00000u);
    EXPECT_EQ((std::vector<u32>{get16(child + 112), get16(child + 114)}), (std::vector<u32>{4, 1}));
    EXPECT_EQ(get16(s + 126), 7u);
    EXPECT_EQ(calls_to(kStepsStart).at(0).r5, 0x06031F58u);
    frames(p_stv::f_06050BF8, 161);
    // The set-up call releases the first child and each 20th call after it another: calls 1, 21
    // and so on to 161 make 9.
    EXPECT_EQ(calls_to(kLinkChild).size(), 9u);
    EXPECT_TRUE(calls_to(kStepsRun).empty());
    EXPECT_EQ(get8(s + 2), 2u);
    handle(p_stv::f_06050BF8, s);
    EXPECT_EQ(calls_to(kStepsRun).size(), 1u);
    // z 0 draws in perspective, any other z flat in state 11.
    EXPECT_EQ(g_calls.back().address, kDraw10Bias);
    put32(s + 60, 0xFFFA0000);
    handle(p_stv::f_06050BF8, s);
    EXPECT_EQ(g_calls.back().address, kFlat11);
}

TEST_F(LateSceneTest, mother_draws_back_and_comes_forward) {
    put8(s + 2, 3);
    put32(s + 60, 0);
    put16(s + 122, 9);
    // The first answer carries the script's end bit, which takes the mother from state 3 to 4; the
    // 0 after it lets the next script go on.
    g_answers[kScriptStep] = {0x80000000, 0};
    handle(p_stv::f_06050BF8, s);
    EXPECT_EQ(get8(s + 2), 4u);
    EXPECT_EQ(calls_to(kScriptStart).at(0).r5, 0x0606B544u);
    // Drawn back means z at -6.0, which also selects the flat drawing. Flags 1 puts z back to 0
    // and begins the slowing by 16 a call.
    EXPECT_EQ(get32(s + 60), 0xFFFA0000u);
    put16(s + 88, 100);
    put8(s + 19, 1);
    handle(p_stv::f_06050BF8, s);
    EXPECT_EQ(get32(s + 60), 0u);
    EXPECT_EQ(get16(s + 88), 84u);
    put8(s + 19, 3);
    handle(p_stv::f_06050BF8, s);
    EXPECT_EQ(get16(s + 88), 84u + 0x400);
    EXPECT_EQ(get8(s + 2), 5u);
    EXPECT_EQ(calls_to(kSound).at(0).r4, 0x8039u);
}

TEST_F(LateSceneTest, released_child_is_taken_in_within_256_of_a_mother_showing_99) {
    const u32 mother = slot_at(30), beam = 0x060B799C + 96 * 10;
    put8(mother + 19, 99);
    put16(mother + 126, 1);
    g_answers[kReserve] = {beam};
    put32(s + 108, 0);
    // This field is an index into the table of 4-byte entries at 0x0606D21C: 2 picks the entry at
    // +8, whose value becomes the child's z.
    put16(s + 112, 2);
    put32(0x0606D21C + 8, 0x12340000);
    put32(beam + 12 * 0 + 8, 0);
    put32(s + 8, mother);
    g_answers[kLink] = {mother};
    g_answers[kRandom] = {3, 0xFF, 0x7FF};
    // 255 is the largest whole distance still inside the limit of 256.
    g_answers[kDistance] = {255};
    g_answers[kInView] = {0};
    // One call does both the set-up and the taking in, as the mother already shows 99. The draws
    // give 0xFF + 256 = 511 at +88 and 0x7FF - 2048 = -1 at +94, and the mother's count at +126
    // goes from 1 to 0.
    handle(p_stv::f_060505C2, s);
    EXPECT_EQ((std::vector<u32>{get16(s + 20), get32(s + 60), get16(s + 122), get16(s + 88), get16(s + 94)}),
              (std::vector<u32>{17, 0x12340000, 9, 511, u32(0x7FF - 2048) & 0xFFFF}));
    EXPECT_EQ(get8(beam), 0u);
    EXPECT_EQ(get16(beam + 96 + 8), 0x400u);
    EXPECT_EQ(get16(mother + 126), 0u);
    EXPECT_EQ(calls_to(kSound).at(0).r4, 20u);
    EXPECT_EQ(get8(s + 2), 2u);
    EXPECT_EQ(calls_to(kDraw).size(), 1u);
    // Held: beam drawn from the child to 31.0 beside the mother.
    g_calls.clear();
    put32(s + 52, 0x00050000);
    put32(mother + 52, 0x00100000);
    put32(mother + 56, 0x00200000);
    handle(p_stv::f_060505C2, s);
    const Call quad = calls_to(kQuad).at(0);
    EXPECT_EQ((std::vector<u32>{quad.r4, quad.r5, quad.r6, quad.r7}), (std::vector<u32>{beam, s + 52, beam + 36, 0x00040000}));
    // The beam ends at 16.0 + 31.0 = 47.0 in x and 32.0 - 7.0 = 25.0 in y. The record at +192 gets
    // the same x.
    EXPECT_EQ(get32(beam + 36), 0x002F0000u);
    EXPECT_EQ(get32(beam + 40), 0x00190000u);
    EXPECT_EQ(get32(beam + 192 + 36), 0x002F0000u);
    // The mother gone: the records released and the slot freed.
    g_calls.clear();
    // A link answer of 0 means that the mother is gone. The child must then give its records back
    // itself, before its slot is freed.
    g_answers[kLink] = {0};
    handle(p_stv::f_060505C2, s);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kRelease}));
    EXPECT_EQ(get8(s), 0u);
}

TEST_F(LateSceneTest, released_child_out_of_view_above_the_screen_ends) {
    put8(s, 1);
    put8(s + 2, 1);
    g_answers[kLink] = {slot_at(30)};
    g_answers[kInView] = {0xFFFFFFFF};
    // 0xFFFFFFFF is the smallest step above y 0. Being out of view is not enough to end the child:
    // at y 0 it stays.
    for (auto [y, ends] : {std::pair{0u, false}, std::pair{0xFFFFFFFFu, true}}) {
        put32(s + 56, y);
        put32(s + 68, 0);
        handle(p_stv::f_060505C2, s);
        EXPECT_EQ(get8(s), ends ? 0u : 1u);
    }
}

TEST_F(LateSceneTest, fragment_slows_by_64_until_it_stands) {
    g_answers[kRandom] = {0, 0x800, 0x80000, 0x80000};
    put16(s + 94, 0x7F00);
    put16(s + 94, 0x1000);
    handle(p_stv::f_06050432, s);
    EXPECT_EQ(get16(s + 88), 1024u - 64);
    EXPECT_EQ(get16(s + 94), 0x1000u);
    // 1024 / 64 is 16 calls, and the set-up call already made the first.
    frames(p_stv::f_06050432, 15);
    EXPECT_EQ(get16(s + 88), 0u);
    g_answers[kScriptStep] = {0x80000000};
    g_calls.clear();
    handle(p_stv::f_06050432, s);
    EXPECT_EQ(get8(s), 0u);
    // The end bit is looked at before anything is drawn, so the script step is the last call.
    EXPECT_EQ(order(), (std::vector<u32>{kScriptStep}));
}

TEST_F(LateSceneTest, flyer_stops_its_sound_and_turns_after_six_loops) {
    g_answers[kSound] = {3};
    // Each step reports flag 4 and the end of the script at once, so each call counts one loop at
    // +122 and starts one sound. The number that kSound returns is kept at +112 for stopping it
    // later.
    g_actions[kScriptStep] = [this](SH2Context& c) {
        put8(s + 19, 4);
        c.r[0] = 0x80000000;
    };
    frames(p_stv::f_06050E8E, 5);
    EXPECT_EQ(get16(s + 112), 3u);
    EXPECT_EQ(get16(s + 122), 5u);
    EXPECT_EQ(calls_to(kSound).size(), 5u);
    handle(p_stv::f_06050E8E, s);
    EXPECT_EQ(calls_to(kStopSound).at(0).r4, 3u);
    // The sixth loop clears the speed, sets the angle and enters state 2, and the flyer is still
    // drawn in that call.
    EXPECT_EQ((std::vector<u32>{get16(s + 88), get16(s + 94), get8(s + 2)}), (std::vector<u32>{0, 0xC200, 2}));
    EXPECT_EQ(calls_to(kScriptStart).back().r5, 0x0606B936u);
    EXPECT_EQ(g_calls.back().address, kDraw10Bias);
}

TEST_F(LateSceneTest, delayed_movers_stand_for_their_wait_and_then_follow_their_scripts) {
    struct Case {
        SH2Fn handler;
        int wait;
        u32 steps;
    };
    for (const Case& c : {Case{p_stv::f_0605130E, 30, 0x06031FA8}, Case{p_stv::f_06051214, 180, 0x06031F94},
                          Case{p_stv::f_06051132, 240, 0x06031F80}}) {
        SCOPED_TRACE(c.wait);
        g_calls.clear();
        put8(s + 2, 0);
        // The set-up call counts as the first waiting frame, so the steps begin on call wait + 1.
        // The object is drawn throughout, which gives wait + 1 draws.
        frames(c.handler, c.wait);
        EXPECT_EQ(calls_to(kStepsStart).at(0).r5, c.steps);
        EXPECT_TRUE(calls_to(kStepsRun).empty());
        EXPECT_EQ(calls_to(kSound).size(), 1u);
        handle(c.handler, s);
        EXPECT_EQ(calls_to(kStepsRun).size(), 1u);
        EXPECT_EQ(calls_to(kDraw10).size(), size_t(c.wait + 1));
    }
    // The slot still holds the running state from the last row. A count of 1 at +116 runs out in
    // this call, and that starts the next script.
    put16(s + 116, 1);
    handle(p_stv::f_0605130E, s);
    EXPECT_EQ(calls_to(kScriptStart).back().r5, 0x0606C0E2u);
    EXPECT_EQ(get16(s + 116), 0u);
}

} // namespace
} // namespace scene_test
