// Music starts and stops, the music command, effect requests under demo play,
// the stops of all sound or all but the music, and the driver start.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Checks how the sound routines turn game state into driver calls and keep the handle of the
// playing music. The driver entries are replaced by recorders whose queued answers play the
// driver's part, and each test compares the call log, r0 and the handle byte. That byte is the
// shared state: a start stores the driver's answer in it, while the command, the stop and the walk
// over the slots read it. A value with its top bit set means that no music is tracked.
class SoundRequests : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        record<de::kSoundRequest>();
        record<de::kSlotStop>();
        record<de::kSlotCommand>();
        record<de::kStopAll>();
        record<de::kDriverSetup>();
    }
    // The two flag words differ in bit 0x80 alone, which is what marks demo play here. The sound
    // switch is separate, so a test can set it outside demo play and show that it then has no
    // effect.
    void demo(bool demo_play, u32 sound_off) {
        put16(kGameFlags, demo_play ? 0x0181 : 0x0101);
        put32(dt::kDemoSoundOff, sound_off);
    }
};

TEST_F(SoundRequests, music_starts_track_the_drivers_answer) {
    struct Case {
        const char* what;
        SH2Fn fn;
        bool demo_play;
        u32 sound_off, handle_before, answer;
        std::vector<Call> calls;
        u32 handle_after;
    };
    const u32 code = 0x805B;
    // The three routines differ in what they do before the request. The first asks
    // unconditionally, the second skips the request in demo play with sound off, and the third
    // first stops the tracked slot. A refusal of 0xFFFFFFFF is kept as the byte 0xFF. Handle 0x80
    // shows that the third tests the sign rather than comparing with 0xFF.
    const Case cases[] = {
        {"start", f_06011A38, false, 0, 0xFF, 3, {{de::kSoundRequest, code, 0, 0, 0}}, 3},
        {"start in muted demo play",
         f_06011A38,
         true,
         0xFFFFFFFF,
         0xFF,
         4,
         {{de::kSoundRequest, code, 0, 0, 0}},
         4},
        {"refused start", f_06011A38, false, 0, 2, 0xFFFFFFFF, {{de::kSoundRequest, code, 0, 0, 0}}, 0xFF},
        {"demo start, sound on", f_06011A48, true, 0, 0xFF, 5, {{de::kSoundRequest, code, 0, 0, 0}}, 5},
        {"demo start, sound off", f_06011A48, true, 0xFFFFFFFF, 2, 5, {}, 0xFF},
        {"sound off outside demo",
         f_06011A48,
         false,
         0xFFFFFFFF,
         0xFF,
         1,
         {{de::kSoundRequest, code, 0, 0, 0}},
         1},
        {"change with music",
         f_06011A74,
         false,
         0,
         6,
         1,
         {{de::kSlotStop, 6, 0, 0, 0}, {de::kSoundRequest, code, 0, 0, 0}},
         1},
        {"change without music", f_06011A74, false, 0, 0xFF, 7, {{de::kSoundRequest, code, 0, 0, 0}}, 7},
        {"change, other negative", f_06011A74, false, 0, 0x80, 7, {{de::kSoundRequest, code, 0, 0, 0}}, 7},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // The muted case never uses its queued answer, so the queue is emptied before the next
        // case adds its own.
        g_answers.clear();
        demo(c.demo_play, c.sound_off);
        put8(dt::kMusicHandle, c.handle_before);
        answer(de::kSoundRequest, {c.answer});
        ctx.r[4] = code;
        ctx.r[5] = ctx.r[6] = ctx.r[7] = 0;
        mark_saved();
        run(c.fn);
        expect_saved();
        std::vector<Call> seen = g_calls;
        // Only r4 is compared; the other argument registers are blanked because the expected calls
        // hold zeros there.
        for (Call& s : seen)
            s.r5 = s.r6 = s.r7 = 0;
        EXPECT_EQ(seen, c.calls) << c.what;
        EXPECT_EQ(get8(dt::kMusicHandle), c.handle_after) << c.what;
    }
}

TEST_F(SoundRequests, stage_music_only_in_the_in_game_mode) {
    // The stage counter indexes a table of longs, so stage 2 reads the code at +8.
    put32(dt::kStageMusicTable + 4 * 2, 0x8061);
    put32(kStageCounter, 2);
    put8(kModeByte, 6);
    answer(de::kSoundRequest, {4});
    run(f_06011A9E);
    EXPECT_EQ(entries_of(g_calls), std::vector<u32>{de::kSoundRequest});
    EXPECT_EQ(g_calls[0].r4, 0x8061u);
    EXPECT_EQ(get8(dt::kMusicHandle), 4u);

    g_calls.clear();
    put8(kModeByte, 12);
    run(f_06011A9E);
    EXPECT_TRUE(g_calls.empty());
    // Outside the in-game mode the handle goes from 4 to 0xFF without a stop being sent.
    EXPECT_EQ(get8(dt::kMusicHandle), 0xFFu);
}

TEST_F(SoundRequests, music_command_and_stop_act_on_the_tracked_slot_only) {
    for (u32 handle : {0xFFu, 0x90u}) {
        put8(dt::kMusicHandle, handle);
        for (SH2Fn fn : {f_06011ACA, f_06011ADE}) {
            // A marker in r0 proves that both routines return without touching it when no slot is
            // tracked.
            ctx.r[0] = 0x5555;
            run(fn);
            EXPECT_EQ(ctx.r[0], 0x5555u);
        }
    }
    EXPECT_TRUE(g_calls.empty());

    put8(dt::kMusicHandle, 5);
    answer(de::kSlotCommand, {0xFFFFFFFF});
    run(f_06011ACA);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    run(f_06011ADE);
    // The stop leaves the handle at 5, so a second stop goes to the same slot again.
    run(f_06011ADE);
    EXPECT_EQ(entries_of(g_calls), (std::vector<u32>{de::kSlotCommand, de::kSlotStop, de::kSlotStop}));
    EXPECT_EQ(g_calls[0].r4, 5u);
    EXPECT_EQ(g_calls[0].r5, 2u);
    EXPECT_EQ(g_calls[1].r4, 5u);
    EXPECT_EQ(g_calls[2].r4, 5u);
    EXPECT_EQ(get8(dt::kMusicHandle), 5u);
}

TEST_F(SoundRequests, effects_are_muted_only_in_demo_play_with_demo_sound_off) {
    struct Case {
        bool demo_play;
        u32 sound_off;
        bool requested;
    };
    // Just the first of the four combinations is muted, and the caller then gets 0xFFFFFFFF, the
    // same value a refused request gives.
    for (const Case& c : {Case{true, 0xFFFFFFFF, false}, Case{true, 0, true}, Case{false, 0xFFFFFFFF, true},
                          Case{false, 0, true}}) {
        g_calls.clear();
        demo(c.demo_play, c.sound_off);
        answer(de::kSoundRequest, {6});
        ctx.r[4] = 0x8003;
        run(f_06011B44);
        EXPECT_EQ(ctx.r[0], c.requested ? 6u : 0xFFFFFFFFu);
        EXPECT_EQ(g_calls.size(), c.requested ? 1u : 0u);
        if (c.requested) { EXPECT_EQ(g_calls[0].r4, 0x8003u); }
        g_answers.clear();
    }
}

TEST_F(SoundRequests, stopping_all_but_the_music_spares_its_slot) {
    struct Case {
        u32 handle;
        std::vector<u32> slots;
    };
    // Handle 0xFF equals no slot number, so all eight slots are stopped; 3 and 7 test a gap in the
    // middle and at the end.
    const Case cases[] = {
        {0xFF, {0, 1, 2, 3, 4, 5, 6, 7}},
        {3, {0, 1, 2, 4, 5, 6, 7}},
        {7, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(dt::kMusicHandle, c.handle);
        answer(de::kSlotStop, {0xFFFFFFFF, 0xFFFFFFFF}); // dropped stops do not end the walk
        // The count runs on between cases, so a difference is taken: 8 + 7 = 15 polls with no
        // music, 7 + 7 = 14 with a slot spared.
        const i32 before = ticks();
        mark_saved();
        run(f_06011AF2);
        expect_saved();
        std::vector<u32> slots;
        for (const Call& k : g_calls) {
            EXPECT_EQ(k.entry, de::kSlotStop);
            slots.push_back(k.r4);
        }
        EXPECT_EQ(slots, c.slots);
        // A poll before each stop and at each of the seven backward branches.
        EXPECT_EQ(ticks() - before, i32(c.slots.size()) + 7);
        g_answers.clear();
    }
}

TEST_F(SoundRequests, stop_all_and_driver_start_are_tail_calls) {
    put8(dt::kMusicHandle, 2);
    answer(de::kStopAll, {0});
    // The marker 0x77 must be replaced by the driver's 0, which shows that its answer passes
    // through. The handle stays 2 even though everything was stopped.
    ctx.r[0] = 0x77;
    run(f_06011B64);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get8(dt::kMusicHandle), 2u);
    run(f_06011B6A);
    EXPECT_EQ(entries_of(g_calls), (std::vector<u32>{de::kStopAll, de::kDriverSetup}));
    EXPECT_EQ(g_calls[1].r4, 0x0606186Cu);
}

} // namespace
} // namespace stv_test
