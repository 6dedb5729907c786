// Sound requests and the held music: what reaches the driver interface, in
// which order and with which registers, and what music_handle holds after.
#include "tests/recompiled/saturn/mnk/game_state/game_state_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace e = gs_entry;

// Replaces the driver interface with stubs. A sound request answers slot 5 unless a test sets
// other answers, which is why 5 turns up as the handle after a successful start. The handle byte
// is the only state the routines share, and 0xFF in it means that no slot is held.
class SoundRequestsTest : public GameStateTest {
  protected:
    void SetUp() override {
        GameStateTest::SetUp();
        answer<entry::kSoundRequestRaw>({5});
        stubs<e::kSoundStop, e::kSoundLevel, entry::kStopAllSound, e::kSoundSetup, e::kSoundPause,
              e::kSoundResume>();
    }
    void hold(u8 slot) { put_bytes(kMusicHandle, {slot}); }
    u32 handle() const { return get8(kMusicHandle); }
    std::vector<u32> stopped() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(e::kSoundStop))
            out.push_back(c.r4);
        return out;
    }
};

// Both entry points behave alike here. The two answers are handed out in turn, so the handle moves
// from 2 to 6 with no stop call in between. A refusal of 0xFFFFFFFF is stored as its low byte,
// 0xFF, and replaces the slot held before.
TEST_F(SoundRequestsTest, music_start_holds_the_slot_and_a_refusal_holds_none) {
    for (SH2Fn fn : {f_06011FF4, f_06012004}) {
        SetUp();
        answer<entry::kSoundRequestRaw>({2, 6});
        ctx.r[4] = 0x805A;
        run(fn);
        EXPECT_EQ(handle(), 2u);
        ctx.r[4] = 0x805B;
        run(fn);
        EXPECT_EQ(handle(), 6u); // the first piece is not stopped
        EXPECT_EQ(count(e::kSoundStop), 0u);
        EXPECT_EQ(calls_to(entry::kSoundRequestRaw)[1].r4, 0x805Bu);

        answer<entry::kSoundRequestRaw>({0xFFFFFFFF});
        run(fn);
        EXPECT_EQ(handle(), 0xFFu);
    }
}

TEST_F(SoundRequestsTest, music_change_stops_a_held_slot_before_the_new_request) {
    hold(4);
    ctx.r[4] = 0x806E;
    run(f_06012014);
    // The stop has to come first and use the old slot: once the request has answered, the handle
    // is overwritten with 5 and slot 4 could no longer be found.
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kSoundStop, entry::kSoundRequestRaw}));
    EXPECT_EQ(stopped(), (std::vector<u32>{4}));
    EXPECT_EQ(calls_to(entry::kSoundRequestRaw)[0].r4, 0x806Eu);
    EXPECT_EQ(handle(), 5u);

    g_calls.clear();
    hold(0xFF);
    run(f_06012014);
    EXPECT_EQ(addresses(), (std::vector<u32>{entry::kSoundRequestRaw}));
}

TEST_F(SoundRequestsTest, stage_music_plays_only_in_modes_6_and_7) {
    put32(kStageNumber, 3);
    put32(kStageMusicTable + 12, 0x8061);
    for (u32 mode : {5u, 6u, 7u, 8u}) {
        SetUp();
        put32(kStageNumber, 3);
        // The music table has 4-byte entries, so stage 3 is read at byte 12.
        put32(kStageMusicTable + 12, 0x8061);
        hold(1);
        set_mode(mode, 0);
        run(f_0601203E);
        if (mode == 6 || mode == 7) {
            ASSERT_EQ(count(entry::kSoundRequestRaw), 1u);
            EXPECT_EQ(calls_to(entry::kSoundRequestRaw)[0].r4, 0x8061u);
            EXPECT_EQ(handle(), 5u);
        } else {
            EXPECT_TRUE(g_calls.empty()) << mode;
            // Outside modes 6 and 7 the handle is reset to 0xFF although no driver call is made:
            // slot 1 is forgotten without being stopped.
            EXPECT_EQ(handle(), 0xFFu);
        }
    }
}

TEST_F(SoundRequestsTest, level_and_stop_act_on_the_held_slot_and_return_to_the_caller) {
    hold(2);
    run(f_06012072);
    ASSERT_EQ(count(e::kSoundLevel), 1u);
    const Call level = calls_to(e::kSoundLevel)[0];
    EXPECT_EQ(level.r4, 2u);
    EXPECT_EQ(level.r5, 2u);
    EXPECT_EQ(level.pr, kReturn);

    run(f_06012086);
    EXPECT_EQ(stopped(), (std::vector<u32>{2}));
    EXPECT_EQ(calls_to(e::kSoundStop)[0].pr, kReturn);
    // Stopping leaves the handle as it was, so a later routine still sees slot 2 as held.
    EXPECT_EQ(handle(), 2u);

    g_calls.clear();
    // With 0xFF held, both routines must return without a call, since the byte would otherwise be
    // passed on as a slot number.
    hold(0xFF);
    run(f_06012072);
    run(f_06012086);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(SoundRequestsTest, stop_all_but_music_spares_the_held_slot) {
    struct Case {
        u8 held;
        std::vector<u32> stopped;
    };
    // Slots 0 to 7 are stopped in rising order, leaving out the one equal to the handle. Neither
    // 0xFF nor 9 matches a slot in that range, so all eight are stopped.
    const Case cases[] = {
        {0xFF, {0, 1, 2, 3, 4, 5, 6, 7}},
        {3, {0, 1, 2, 4, 5, 6, 7}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        hold(c.held);
        run(f_0601209A);
        EXPECT_EQ(stopped(), c.stopped) << int(c.held);
    }
}

TEST_F(SoundRequestsTest, tail_jumps_carry_their_registers_and_the_callers_return) {
    struct Case {
        SH2Fn fn;
        u32 target, r4_in, r4_out;
        u8 held;
    };
    // The first two routines pass r4 through untouched, and set-up loads the request table's
    // address. Pause and resume load the handle as a signed byte, so an empty 0xFF reaches the
    // driver as 0xFFFFFFFF and slot 3 as 3.
    const Case cases[] = {
        {f_060120EC, entry::kSoundRequestRaw, 0x8003, 0x8003, 0},
        {f_060120F2, entry::kStopAllSound, 0x1234, 0x1234, 0},
        {f_060120F8, e::kSoundSetup, 0, kSoundRequestTable, 0},
        {f_06012100, e::kSoundPause, 0, 0xFFFFFFFF, 0xFF},
        {f_06012108, e::kSoundResume, 0, 3, 3},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        hold(c.held);
        ctx.r[4] = c.r4_in;
        run(c.fn);
        ASSERT_EQ(addresses(), (std::vector<u32>{c.target}));
        EXPECT_EQ(g_calls[0].r4, c.r4_out);
        EXPECT_EQ(g_calls[0].pr, kReturn);
    }
    // The handle still has the value of the last case, so resuming does not alter it.
    EXPECT_EQ(handle(), 3u);
}

} // namespace
