// Stage play: the play frame step, pause and resume with the driver's
// commands, the players' view selection, and the game-over picture frame and
// exit test.
#include "runtime/devices/sound.h"
#include "tests/recompiled/saturn/mnk/game_state/flow_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
using namespace p_mnk::flow;

// An address chosen by the test for its object's handler field; a stub there observes memory in
// the middle of the frame step.
constexpr u32 kHandler = 0x06070000;
constexpr u32 kSoundFlush = 0x0604F5DC;
constexpr u32 kPartPoolCount = 0x060BF448;

// Clearing the sound memory in SetUp() matters for tests that call it again inside their loops: a
// command byte left by one case could otherwise satisfy the checks of the next.
class PlayTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        std::memset(g_sound_ram, 0, sizeof g_sound_ram);
        stubs<via::kSwapHitLists, via::kSoundFrameHook, kSoundFlush>();
    }
};

TEST_F(PlayTest, step_empties_the_pools_before_the_objects_and_counts_the_frame) {
    put16(kDisplayListCount, 5);
    put16(kPartPoolCount, 9);
    put_bytes(kObjectTable, {1});
    put32(kObjectTable + slot::kHandler, kHandler);
    // These start values differ from the expected 0, so the test also fails if the handler is
    // never reached.
    u32 list = 0xFFFF, pool = 0xFFFF;
    // The counts are sampled while the object runs. Reading them after the step would not show
    // whether the pools were emptied before or after the objects.
    stub<kHandler>([&](SH2Context&) {
        list = get16(kDisplayListCount);
        pool = get16(kPartPoolCount);
    });
    put32(kSecondPassCounter, 10);
    run(f_06013E60);
    EXPECT_EQ(list, 0u);
    EXPECT_EQ(pool, 0u);
    EXPECT_LT(position(via::kSwapHitLists), position(kHandler));
    EXPECT_EQ(get32(kSecondPassCounter), 11u);
}

TEST_F(PlayTest, step_paces_the_time_part_and_the_rank) {
    struct Case {
        u32 frames, time_frames;
        u32 time_frames_after, time_after;
        bool rank;
    };
    // The time part goes up when the frame count is already 0x400 on entry, and the count restarts
    // at 1, not 0, so later periods are 0x400 steps long. The rank is refreshed when the stepped
    // counter is 36 or 100, which are 64 apart, and not at 1 or 37.
    const Case cases[] = {
        {0, 0x3FF, 0x400, 7, false}, {0, 0x400, 1, 8, false}, {35, 0, 1, 7, true}, // 36 after the step
        {36, 0, 1, 7, false},        {99, 0, 1, 7, true},                          // 100
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kModeByte, 6 << 8);
        put32(kSecondPassCounter, c.frames);
        put32(kRankTimeFrames, c.time_frames);
        put32(kRankTime, 7);
        put32(kRankBase, 1);
        // 0xAA marks a rank that was not recomputed. A refresh replaces it with the base 1 plus
        // the time part 7, giving 8.
        put32(kGameProgress, 0xAA);
        run(f_06013E60);
        EXPECT_EQ(get32(kRankTimeFrames), c.time_frames_after);
        EXPECT_EQ(get32(kRankTime), c.time_after);
        EXPECT_EQ(get32(kGameProgress), c.rank ? 1 + c.time_after : 0xAAu) << c.frames;
    }
}

TEST_F(PlayTest, pause_prints_the_players_message_and_sends_command_3) {
    struct Case {
        u32 player;
        std::vector<u32> messages;
        u8 owner;
    };
    // Player 0 gets message 1 and owner 1, player 1 gets message 2 and owner 2. Any other number,
    // here 2, prints nothing and leaves the owner byte at its 0x5A, yet the sound command is still
    // sent.
    const Case cases[] = {{0, {1}, 1}, {1, {2}, 2}, {2, {}, 0x5A}};
    for (const Case& c : cases) {
        SetUp();
        put_bytes(kPausePlayer, {0x5A});
        put_bytes(kMusicHandle, {0xFF});
        g_sound_ram[0x703] = 0x77;
        ctx.r[4] = c.player;
        run(f_06013E20);
        std::vector<u32> messages;
        for (const Call& m : calls_to(via::kStatusMessage))
            messages.push_back(m.r4);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(get8(kPausePlayer), c.owner);
        EXPECT_EQ(count(via::kDrainSoundQueue), 1u);
        // The command number goes to the slot's first byte and the music handle to its third. The
        // next-slot pointer then stands 16 bytes past the start of the command area, the size of
        // one slot.
        EXPECT_EQ(g_sound_ram[0x700], 3);
        EXPECT_EQ(g_sound_ram[0x702], 0xFF);
        EXPECT_EQ(g_sound_ram[0x703], 0x77); // the slot's other bytes stay
        EXPECT_EQ(g_sound_ram[0x4E0], 0x80);
        EXPECT_EQ(get32(kNextSlot), kMailboxCommands + 16);
    }
}

TEST_F(PlayTest, resume_clears_the_pause_before_message_0_and_sends_command_4) {
    put_bytes(kPausePlayer, {2});
    put_bytes(kMusicHandle, {3});
    constexpr u32 kResumeCommand = 0x06050594;
    stub<kResumeCommand>();
    // The owner byte is sampled inside the message stub, starting from a value that is neither 0
    // nor the stored 2. A check after the run would pass even if the pause were cleared too late.
    u32 owner_at_message = 0xFF;
    stub<via::kStatusMessage>([&](SH2Context&) { owner_at_message = get8(kPausePlayer); });
    run(f_06013E4C);
    EXPECT_EQ(owner_at_message, 0u);
    EXPECT_EQ(calls_to(via::kStatusMessage)[0].r4, 0u);
    ASSERT_EQ(addresses(), (std::vector<u32>{via::kStatusMessage, kResumeCommand}));
    EXPECT_EQ(g_calls[1].r4, 3u); // the music's handle
    // Finding the caller's return address here shows that the resume command is reached by a tail
    // jump, so nothing in f_06013E4C runs after it.
    EXPECT_EQ(g_calls[1].pr, kReturn);
}

// Drives the view selection through two small tables filled by the fixture. The first table's
// entries, 0x10 to 0x12, lie above the highest view, 2, so a result of 0 reveals the limit, while
// the second table's entries are valid views.
class ViewTest : public PlayTest {
  protected:
    static constexpr u32 kRecords = 0x06011000;
    void SetUp() override {
        PlayTest::SetUp();
        put32(kPadRecordPointer, kRecords);
        for (u32 v = 0; v < 3; v++) {
            put32(kViewTableFirst + 4 * v, 0x10 + v);
            put32(kViewTableSecond + 4 * v, (v + 2) % 3);
        }
        // When both buttons are pressed, the first table's result indexes the second table before
        // any limit is applied. The entries at 0x10 to 0x12 therefore need known values too.
        put32(kViewTableSecond + 4 * 0x11, 1); // the second table read past its end
        put32(kViewTableSecond + 4 * 0x12, 2);
        put32(kViewTableSecond + 4 * 0x10, 0);
    }
    // Settings lie in one block per player, device kinds in an array of 16-bit words. The defaults
    // of 0 for control and device keep a case on the button path.
    void settings(u32 player, u16 first, u16 second, u16 control = 0, u16 device = 0) {
        const u32 s = kControlSettings + kControlSettingsSize * player;
        put16(s + control::kViewFirst, first);
        put16(s + control::kViewSecond, second);
        put16(s + control::kViewControl, control);
        put16(kPadDeviceKind + 2 * player, device);
    }
    // Pad records are 8 bytes per player with the axis at byte 6. The current ones are reached
    // through the pointer set in SetUp(), the previous ones at a fixed address, and a step depends
    // on comparing the two.
    void axis(u32 player, u8 now, u8 before) {
        put_bytes(kRecords + 8 * player + 6, {now});
        put_bytes(kPreviousPadRecords + 8 * player + 6, {before});
    }
    // The upper half of r5 is filled with ones, so a routine that tested more than the low 16 bits
    // would see false presses. macl is checked because the routine has to hand it back unchanged.
    u32 next(u32 player, u32 view, u16 pressed) {
        put32(kCameraMode, view);
        ctx.r[4] = player;
        ctx.r[5] = 0xFFFF0000 | pressed;
        ctx.macl = 0x1234;
        run(f_06013C0A);
        EXPECT_EQ(ctx.macl, 0x1234u);
        return ctx.r[0];
    }
};

TEST_F(ViewTest, buttons_step_the_view) {
    struct Case {
        u16 first, second;
        u32 view;
        u16 pressed;
        u32 next;
    };
    // With one button assigned, or the same button in both settings, a press adds one to the view,
    // and 3 becomes 0. With two different buttons the tables decide: from view 1 the first gives
    // 0x11, limited to 0, and the second gives 0. An unassigned setting of 0 matches no press.
    const Case cases[] = {
        {0x0200, 0, 0, 0x0200, 1},      {0x0200, 0, 2, 0x0200, 0}, // 3 is limited to 0
        {0, 0x0040, 1, 0x0040, 2},      {0x0200, 0, 1, 0x0400, 1},
        {0x0200, 0x0200, 0, 0x0200, 1},                       // one button as both
        {0x0200, 0x0400, 1, 0x0200, 0},                       // first table: 0x11, above 2
        {0x0200, 0x0400, 1, 0x0400, 0},                       // second table: (1 + 2) % 3
        {0x0200, 0x0400, 2, 0x0600, 2},                       // both: second[first[2]] = second[0x12]
        {0, 0, 1, 0x0FFF, 1},           {0x0200, 0, 4, 0, 2}, // 3 and 4 count as 2
    };
    for (const Case& c : cases) {
        settings(1, c.first, c.second);
        EXPECT_EQ(next(1, c.view, c.pressed), c.next)
            << std::hex << c.first << " " << c.second << " " << c.pressed;
    }
}

TEST_F(ViewTest, the_analog_axis_steps_the_view_as_it_leaves_the_centre) {
    struct Case {
        u16 control;
        u8 now, before;
        u32 next;
    };
    // The upper step needs a reading above 176 now and one below 176 before: 170 to 177 steps,
    // while 128 to 176 and 176 to 200 leave the view at 1. On the lower side 79 steps and 80 does
    // not.
    const Case cases[] = {
        {4, 177, 170, 0},                                    // first[1] = 0x11, limited to 0
        {4, 176, 128, 1}, {4, 200, 176, 1}, {4, 79, 128, 0}, // second[1] = 0
        {4, 80, 128, 1},  {3, 200, 128, 2},                  // other control: the buttons, here pressed
    };
    for (const Case& c : cases) {
        settings(0, 0x0200, 0, c.control, 2);
        axis(0, c.now, c.before);
        // The first button is reported as pressed in every case. With control 4 the view still
        // stays at 1 when the axis gives no step, so the buttons are ignored there; with control 3
        // the same press gives 2.
        EXPECT_EQ(next(0, 1, 0x0200), c.next) << int(c.now) << " " << int(c.before);
    }
}

TEST_F(ViewTest, selection_runs_for_each_player_whose_presence_is_2_in_turn) {
    struct Case {
        u8 presence1, presence2;
        u32 view, after;
    };
    // The second player starts from the view the first one left: 0 becomes 1, then 2. From view 4,
    // which counts as 2, the first press wraps to 0 and the second gives 1. Presence values 1 and
    // 3 take no part.
    const Case cases[] = {{2, 2, 0, 2}, {2, 0, 0, 1}, {0, 2, 0, 1}, {1, 3, 0, 0}, {2, 2, 4, 1}};
    for (const Case& c : cases) {
        SetUp();
        settings(0, 0x0200, 0);
        settings(1, 0x0200, 0);
        put16(kPressed1, 0x0200);
        put16(kPressed2, 0x0200);
        put_bytes(kPlayerPresent, {c.presence1, c.presence2});
        put32(kCameraMode, c.view);
        run(f_06013DE8);
        EXPECT_EQ(get32(kCameraMode), c.after) << int(c.presence1) << int(c.presence2) << c.view;
    }
}

TEST_F(PlayTest, game_over_frame_lists_clipping_origin_and_one_sprite) {
    constexpr u32 kSprite = via::kNormalSprite;
    stubs<via::kOpenList, via::kClipping, via::kLocalOrigin, kSprite, via::kCloseList>();
    // Each layout word holds 0x100 plus its own byte offset, so the captured pairs show where they
    // were read: clipping at offset 8, the local origin at 12.
    for (u32 i = 0; i < 16; i += 2)
        put16(kGameOverLayout + i, 0x100 + i);
    std::vector<std::vector<u16>> pairs;
    auto pair_at = [&](SH2Context& c) { pairs.push_back(words_at(c.r[5], 2)); };
    stub<via::kClipping>(pair_at);
    stub<via::kLocalOrigin>(pair_at);
    std::vector<u16> position;
    // The sprite routine's second stack argument points to the position. It is followed while the
    // call is in progress, since the caller may give up that stack space afterwards.
    stub<kSprite>([&](SH2Context& c) { position = words_at(get32(c.r[15] + 4), 2); });
    for (u32 character : {28u, 0x10000u + 28, 5u}) {
        g_calls.clear();
        pairs.clear();
        ctx.r[4] = character;
        run(f_06013EFA);
        ASSERT_EQ(addresses(), (std::vector<u32>{via::kOpenList, via::kClipping, via::kLocalOrigin, kSprite,
                                                 via::kCloseList}));
        EXPECT_EQ(g_calls[0].r4, 1u);
        EXPECT_EQ(pairs, (std::vector<std::vector<u16>>{{0x108, 0x10A}, {0x10C, 0x10E}}));
        const Call& s = g_calls[3];
        EXPECT_EQ((std::vector<u32>{s.r4, s.r5, s.r6, s.r7, s.stack[0]}),
                  (std::vector<u32>{0x1FF, 0, 0xA0, 0, character}));
        // Only the low 16 bits choose the position: 0x1001C selects the pair at offset 4, just as
        // 28 does. The full 32-bit value is still what the sprite call receives as its first stack
        // argument.
        const bool odd = (character & 0xFFFF) == 28;
        const std::vector<u16> expected =
            odd ? std::vector<u16>{0x104, 0x106} : std::vector<u16>{0x100, 0x102};
        EXPECT_EQ(position, expected);
    }
}

TEST_F(PlayTest, exit_test_ends_the_sequence_on_the_count_or_a_new_press) {
    stub<0x0604FD5C>();
    struct Case {
        i16 count;
        u16 pressed1, pressed2;
        bool ends;
    };
    // A count of 0 still goes on and -1 ends the sequence. Of the press bits only 0x0F00 matter:
    // 0x0100 and 0x0800 end it, while 0x00FF and 0xF0FF, which lie wholly outside that mask, do
    // not.
    const Case cases[] = {
        {0, 0, 0, false},
        {-1, 0, 0, true},
        {720, 0, 0x0100, true},
        {720, 0x0800, 0, true},
        {720, 0x00FF, 0xF0FF, false},
    };
    for (const Case& c : cases) {
        SetUp();
        stub<0x0604FD5C>();
        put16(kContinueCount, u16(c.count));
        put16(kPressed1, c.pressed1);
        put16(kPressed2, c.pressed2);
        put16(kPadState, 0x0F00); // held buttons do not count
        put16(kPlayerFlags, 0x0040);
        put_bytes(kSubModeByte, {8});
        run(f_06013F80);
        // The count goes down by one in the ending cases as well, so 720 becomes 719 even when a
        // press ends the sequence.
        EXPECT_EQ(get16(kContinueCount), u16(c.count - 1));
        // The result is 0 when the sequence ends and -1 while it goes on, the reverse of a usual
        // true value.
        EXPECT_EQ(ctx.r[0], c.ends ? 0u : 0xFFFFFFFFu) << c.count;
        EXPECT_EQ(get16(kPlayerFlags), c.ends ? 0x0041u : 0x0040u);
        EXPECT_EQ(get8(kSubModeByte), c.ends ? 3u : 8u);
        EXPECT_EQ(count(0x0604FD5C) > 0, c.ends); // every sound but the music stops
    }
}

} // namespace
