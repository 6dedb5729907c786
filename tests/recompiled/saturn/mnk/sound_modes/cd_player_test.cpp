// The CD audio player, run frame by frame against scripted pads and drive
// status, seen through the CD requests, page changes and draws it makes.
#include <map>

#include "tests/recompiled/saturn/mnk/sound_modes/screen_fixture.h"

namespace {
using namespace screen_test;
using namespace p_mnk;

constexpr u32 kService = 0x06053BDA, kSound = 0x060120EC, kPause = 0x06050986, kPageChange = 0x0605180C,
              kDrawer = 0x060552E6, kNewStep = 0x06051CB4, kRepeatStep = 0x06051C60, kButton = 0x06051D20,
              kPlay = 0x06050836, kSeek = 0x0605091C, kContinue = 0x060508B2, kBackground = 0x060517B4,
              kItem = 0x0601190A, kQueueDrain = 0x0604F668;
constexpr u32 kA = 0x0400, kX = 0x0040, kY = 0x0020, kC = 0x0200, kB = 0x0100, kStart = 0x0800;

// What a frame brings: pad words, the step answers, the buttons newly pressed,
// the drive status and the sound output byte.
struct Frame {
    u16 pressed = 0, repeat = 0;
    u32 step = 0, buttons = 0, drive = 0x0000;
    int output = -1;
};

class CdPlayer : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        stubs<kSound, kPause, kPageChange, kDrawer, kPlay, kSeek, kContinue, kBackground, kItem>();
        // The tail passes into the frame service's own code.
        stubs<kQueueDrain, 0x06056516, 0x06050946, 0x0606116E, 0x06061530, 0x0600562A, 0x0604F6DE,
              0x060154E6>();
        stub<0x0602231C>([](SH2Context& c) { c.r[0] = 0; });
        stub<kService>([this](SH2Context&) { next_frame(); });
        stub<kNewStep>([this](SH2Context& c) { c.r[0] = now().step; });
        stub<kRepeatStep>([this](SH2Context& c) { c.r[0] = now().step; });
        stub<kButton>([this](SH2Context& c) { c.r[0] = (now().buttons & c.r[4]) != 0; });
        put_bytes(kCdPageCounts, {7, 18, 3});
        for (u32 p = 0; p < 3; p++)
            for (u32 e = 0; e < 18; e++)
                put_bytes(kCdTrackList + 90 * p + 5 * e + 1, {u8(10 * (p + 1) + e)});
        put32(kCdCaptions, 0x0607B200);
        put32(kCdCaptions + 4, 0x0607B204);
    }
    const Frame& now() const {
        static const Frame none;
        auto it = script_.find(frame_);
        return it == script_.end() ? none : it->second;
    }
    void next_frame() {
        frame_++;
        if (frame_ > 300) throw StopRun{};
        const Frame& f = now();
        put16(kPadState + pad_word::kPressed, f.pressed);
        put16(kPadState + kPadStateSize + pad_word::kPressed, 0);
        put16(kPadState + pad_word::kRepeat, f.repeat);
        put32(kDriveStatus, f.drive);
        if (f.output >= 0) put_bytes(kOutputMirror, {u8(f.output)});
    }
    // Runs the player until Start (pressed in frame `last`) makes it leave.
    void play(u32 last) {
        script_[last].buttons |= kStart;
        run(f_06054E08);
    }
    // The calls to address made in the pass that followed frame n's service.
    std::vector<Call> in_frame(u32 address, u32 n) const {
        std::vector<Call> out;
        u32 frame = 0;
        for (const Call& c : g_calls) {
            if (c.address == kService) frame++;
            if (c.address == address && frame == n) out.push_back(c);
        }
        return out;
    }
    std::map<u32, Frame> script_;
    u32 frame_ = 0;
};

TEST_F(CdPlayer, a_frame_passes_before_the_set_up_and_the_tail_is_the_frame_service) {
    put32(kCdPage, 1);
    put_bytes(kOutputMirror, {0x20});
    play(3);
    EXPECT_EQ(position(kSound, 0), 0);
    EXPECT_EQ(calls_to(kSound).at(0).r4, 0x8033u);
    EXPECT_EQ(position(kService, 0), 1);
    EXPECT_EQ(calls_to(kService).at(0).r4, 1u);
    EXPECT_EQ(in_frame(kPageChange, 1).at(0).r4, 1u);
    EXPECT_LT(position(kPause, 0), position(kPageChange, 0));
    EXPECT_EQ(count(kService), 4u);
    // Leaving: 0x8031, pause, the settings display, item 197, then the copy
    // of the frame service with its own callees.
    const std::vector<Call> last = in_frame(kSound, 4);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].r4, 0x8031u);
    EXPECT_EQ(in_frame(kPause, 4).size(), 1u);
    EXPECT_EQ(in_frame(kItem, 4).at(0).r4, 197u);
    EXPECT_EQ(in_frame(kItem, 4).at(0).r5, 0x12000u);
    EXPECT_EQ(g_calls.back().address, 0x0602231Cu);
    EXPECT_EQ(calls_to(kQueueDrain).size(), 1u);
    EXPECT_EQ(count(0x06056516), 1u) << "the tail offers the output switch";
    EXPECT_EQ(get32(kSecondPrevious), 0u);
    EXPECT_EQ(get32(kCdPage), 1u);
    EXPECT_EQ(get16(kCdState), 2u);
}

TEST_F(CdPlayer, page_steps_wrap_and_set_the_new_page_up_in_the_next_pass) {
    put32(kCdPage, 0);
    script_[2].pressed = button::kUp;
    script_[2].repeat = button::kDown; // Up wins
    script_[4].repeat = button::kDown;
    script_[4].buttons = kStart; // the page step wins over Start
    play(6);
    EXPECT_TRUE(in_frame(kDrawer, 2).empty());
    EXPECT_EQ(in_frame(kPageChange, 3).at(0).r4, 2u);
    EXPECT_TRUE(in_frame(kDrawer, 4).empty());
    EXPECT_EQ(in_frame(kPageChange, 5).at(0).r4, 0u);
    EXPECT_EQ(count(kPageChange), 3u);
    EXPECT_EQ(get32(kCdPage), 0u);
}

TEST_F(CdPlayer, cursor_wraps_at_both_ends_and_buttons_act_on_the_stepped_entry) {
    put32(kCdPage, 0); // seven entries, tracks 10-16
    script_[2].step = 0xFFFFFFFF;
    script_[2].buttons = kA; // entry 6
    script_[3].step = 1;
    script_[3].buttons = kX; // entry 0
    script_[4].step = 1;
    script_[5].step = 1;
    script_[5].buttons = kC; // entry 2
    script_[6].buttons = kY;
    script_[7].buttons = kA | kB;
    play(8);
    std::vector<std::vector<u32>> plays;
    for (const Call& c : calls_to(kPlay))
        plays.push_back({c.r4, c.r5, c.r6});
    EXPECT_EQ(plays, (std::vector<std::vector<u32>>{
                         {16, 16, 0}, {10, 10, 31}, {10, 16, 0}, {10, 16, 31}, {12, 12, 0}}));
    EXPECT_EQ(in_frame(kSeek, 5).at(0).r4, 12u);
    EXPECT_EQ(in_frame(kContinue, 5).at(0).r4, 0u);
    EXPECT_EQ(in_frame(kSeek, 6).at(0).r4, 12u);
    // B after A in one pass: the pause comes last and follow mode ends.
    EXPECT_LT(position(kPlay, 4), position(kPause, 1));
    EXPECT_EQ(get8(kCdFollow), 0u);
    EXPECT_EQ(get8(kCdPlaying), kNoEntry);
    // The drawer shows the cursor as it stood before each pass's step.
    EXPECT_EQ(in_frame(kDrawer, 2).at(0).r5, 0u);
    EXPECT_EQ(in_frame(kDrawer, 3).at(0).r5, 6u);
    EXPECT_EQ(in_frame(kDrawer, 4).at(0).r5, 0u);
}

TEST_F(CdPlayer, follow_mode_tracks_the_playing_entry_and_jumps_on_a_step) {
    put32(kCdPage, 2); // three entries, tracks 30-32
    script_[2].buttons = kY;
    script_[3].drive = 0x0305; // a track not on the page
    script_[4].drive = 0x0320; // track 32, entry 2
    script_[5].drive = 0x0320;
    script_[5].step = 1;       // from entry 2 to entry 0, and the playback follows
    script_[6].drive = 0x0102; // paused
    play(7);
    EXPECT_EQ(in_frame(kDrawer, 5).at(0).r4, 2u);
    EXPECT_EQ(in_frame(kDrawer, 5).at(0).r5, 2u);
    EXPECT_EQ(in_frame(kSeek, 5).at(0).r4, 30u);
    EXPECT_EQ(in_frame(kContinue, 5).size(), 1u);
    EXPECT_EQ(in_frame(kDrawer, 4).at(0).r5, 0u) << "an unlisted track moves nothing";
    EXPECT_EQ(get8(kCdFollow), 0u);
    EXPECT_EQ(in_frame(kDrawer, 7).at(0).r4, 0xFFFFFFFFu);
}

TEST_F(CdPlayer, a_changed_output_mode_shows_its_caption_and_blanks_it_61_passes_later) {
    put32(kCdPage, 0);
    put_bytes(kOutputMirror, {0});
    script_[3].output = 0x20;
    play(70);
    const std::vector<Call> spawns = calls_to(kSpawn);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].r4, 27u);
    EXPECT_EQ(spawns[0].r5, 6u);
    EXPECT_EQ(spawns[0].r6, 0x5EC0u);
    EXPECT_EQ(spawns[0].r7, 0x0607B204u);
    EXPECT_EQ(in_frame(kSpawn, 3).size(), 1u);
    EXPECT_EQ(in_frame(kFill, 2).size(), 1u);
    EXPECT_TRUE(in_frame(kFill, 63).empty());
    EXPECT_EQ(in_frame(kFill, 64).size(), 1u);
    EXPECT_EQ(draws().back(), fill(27, 4, 6, 2));
}

} // namespace
