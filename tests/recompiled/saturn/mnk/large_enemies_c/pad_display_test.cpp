/*
 * Runs the handler f_060407B4 frame by frame on one slot, with its callees replaced by recorders,
 * and checks the stick pictures, the button pictures and the rotation trigger. A test queues the
 * result of kReserve, then each frame writes a pad word and runs the handler once. The slot and
 * its part records carry state from frame to frame, so the order of frames matters and the first
 * one is spent on set-up. The spawner replacements also log the list contents they were handed.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kReserve = 0x06017716;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kCopyFields = 0x060448FC;
constexpr u32 kQueue = 0x0601075E;
constexpr u32 kAimedSpawn = 0x06032014;
constexpr u32 kChildSpawn = 0x0604E5F8;
constexpr u32 kBecome = 0x06007EC8;
constexpr u32 kHeld = 0x06073534;
constexpr u32 kTaken = 0x060C967A;
constexpr u32 kPartRecords = 0x060BF000;

// Pad words for the stick codes 1-9.
constexpr u16 kPadFor[10] = {0, 0, 0x2000, 0x6000, 0x4000, 0x5000, 0x1000, 0x9000, 0x8000, 0xA000};

// The part record pointer goes to offset 0xBC of the caller's block on a nonzero result alone, so
// a queued 0 stands for a failed reservation.
void reserve(SH2Context& c) {
    record(c, kReserve);
    c.r[0] = next_result(kReserve);
    if (c.r[0] != 0) put32(c.r[4] + 0xBC, kPartRecords);
    rts(c);
}
// The list spawners, with the first long of the list they were handed.
std::vector<u32>& lists() {
    static std::vector<u32> v;
    return v;
}
// The address is a template argument because a replacement is a plain function with no state of
// its own. The list word is read at the call, not afterwards.
template <u32 A> void list_spawn(SH2Context& c) {
    record(c, A);
    lists().push_back(get32(c.r[5]));
    rts(c);
}

class PadDisplayTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        lists().clear();
        stand_in(kReserve, reserve);
        stand_in(kCopyFields, recorder<kCopyFields>);
        stand_in(kQueue, recorder<kQueue>);
        stand_in(kAimedSpawn, list_spawn<kAimedSpawn>);
        stand_in(kChildSpawn, list_spawn<kChildSpawn>);
        // Distinct marker words let the trigger test tell which list reached which spawner; the
        // second child list lies 48 bytes after the first.
        put32(0x06071930, 0xAAAA0001);
        put32(0x06071948, 0xBBBB0001);
        put32(0x06071948 + 48, 0xBBBB0002);
        put_bytes(kSlot, {1, 0, 0});
    }
    void frame(u32 held) {
        put16(kHeld, held);
        run(f_060407B4);
    }
    static u32 button(u32 k) { return get16(kPartRecords + 96 * k + 4); }
};

TEST_F(PadDisplayTest, no_part_records_frees_the_slot) {
    queue(kReserve, {0});
    frame(0);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kQueue), 0u);
    EXPECT_EQ(calls_to(kReserve)[0].r5, 3u);
}

TEST_F(PadDisplayTest, set_up_shows_the_pad_and_draws_four_sprites) {
    queue(kReserve, {1});
    frame(0x2000 | 0x0400 | 0x0200);
    EXPECT_EQ(get8(kSlot), 0xF4u);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
    // Pad bit 0x2000 is stick code 2.
    EXPECT_EQ(w(large_slot::kPattern), 2u);
    EXPECT_EQ(w(142), 2u);
    EXPECT_EQ(w(140), 2u);
    EXPECT_EQ(w(large_slot::kScreenX), 64u);
    // 0xFFC0 is -64 as a signed word.
    EXPECT_EQ(w(large_slot::kScreenY), 0xFFC0u);
    EXPECT_EQ(l(large_slot::kGraphics), 0x06078D60u);
    // Bits 0x0400 and 0x0200 light buttons 0 and 2 (11 and 15), while button 1 rests at 12.
    EXPECT_EQ(button(0), 11u);
    EXPECT_EQ(button(1), 12u);
    EXPECT_EQ(button(2), 15u);
    EXPECT_EQ(get16(kPartRecords + 96 * 2 + 14), 0xFFC0u);
    const auto copies = calls_to(kCopyFields);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[2].r5, 2u);
    EXPECT_EQ(copies[2].r6, 0x06078D60u);
    EXPECT_EQ(calls_to(large_callee::kClearGroups)[0].r5, 0u);
    const auto queued = calls_to(kQueue);
    ASSERT_EQ(queued.size(), 4u);
    // The slot's own sprite at offset 16 goes first and the three 96-byte records follow, the last
    // at 192.
    EXPECT_EQ(queued[0].r4, kSlot + 16);
    EXPECT_EQ(queued[3].r4, kPartRecords + 192);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(PadDisplayTest, stick_codes_follow_the_pad_with_up_and_right_first) {
    queue(kReserve, {1});
    frame(0);
    // With opposite bits held, 0x1000 beats 0x2000 and 0x8000 beats 0x4000, so 0x7000 reads as
    // 0x5000, code 5. Button bits leave the code at 1.
    struct Case {
        u32 pad, code;
    } cases[] = {{0, 1},      {0x1000, 6}, {0x3000, 6}, {0xC000, 8}, {0x7000, 5},
                 {0xB000, 7}, {0xA000, 9}, {0x6000, 3}, {0x0700, 1}};
    for (const Case& k : cases) {
        frame(k.pad);
        EXPECT_EQ(w(large_slot::kPattern), k.code) << std::hex << k.pad;
    }
}

TEST_F(PadDisplayTest, three_turns_within_the_window_trigger_either_way) {
    for (int direction : {1, -1}) {
        calls().clear();
        lists().clear();
        put_bytes(kSlot, {1, 0, 0});
        queue(kReserve, {1});
        int code = 2;
        int frames = 0;
        // The limit of 40 makes a missing trigger fail the test instead of looping forever.
        while (count(kBecome) == 0 && frames < 40) {
            frame(kPadFor[code]);
            frames++;
            code += direction;
            // The ring has the eight codes 2 to 9; code 1 is the centre and is skipped.
            if (code > 9) code = 2;
            if (code < 2) code = 9;
        }
        // The set-up frame resets, the next step is lost to the window's clear,
        // and 24 further eighth-turns trigger.
        EXPECT_EQ(frames, 26) << direction;
        const auto become = calls_to(kBecome);
        ASSERT_EQ(become.size(), 1u);
        EXPECT_EQ(become[0].r4, 0x0602C28Cu);
        EXPECT_EQ(become[0].r5, kSlot);
        EXPECT_EQ(lists(), (std::vector<u32>{0xAAAA0001, 0xBBBB0001, 0xBBBB0002}));
        const auto children = calls_to(kChildSpawn);
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(get32(children[0].r6), 0x380u);
        EXPECT_EQ(children[0].r7, 320u);
        EXPECT_EQ(children[0].stack, 64u);
        EXPECT_EQ(calls_to(kAimedSpawn)[0].r6, 320u);
        EXPECT_EQ(count(kRelease), 1u);
        EXPECT_EQ(count(kQueue), size_t(4 * (frames - 1))); // nothing drawn in the trigger frame
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(PadDisplayTest, a_centred_stick_resets_and_jumps_count_nothing) {
    queue(kReserve, {1});
    frame(kPadFor[2]);
    frame(kPadFor[3]); // lost to the clear at counter 0
    frame(kPadFor[5]); // two positions: nothing
    EXPECT_EQ(i16(w(122)), 0);
    frame(kPadFor[6]);
    EXPECT_EQ(i16(w(122)), 1);
    // The window counter at 130 advanced once in each of the three frames after set-up, including
    // the one whose jump counted nothing.
    EXPECT_EQ(w(130), 3u);
    frame(0);
    EXPECT_EQ(w(130), 3u); // a centred frame counts nothing
    // Code 6 to 7 would be one step, but the centred frame in between makes this frame start
    // afresh.
    frame(kPadFor[7]);
    EXPECT_EQ(w(130), 0u); // reset after the centre
    EXPECT_EQ(w(122), 0u);
}

TEST_F(PadDisplayTest, in_mode_14_the_pictures_follow_the_taken_word) {
    queue(kReserve, {1});
    put_bytes(kModeByte, {14});
    put16(kTaken, 0x8000 | 0x0100);
    // The held word gives code 2, still stored at 142, while the taken word 0x8100 gives the shown
    // code 8 and lights button 1 (13).
    frame(0x2000 | 0x0400);
    EXPECT_EQ(w(large_slot::kPattern), 8u);
    EXPECT_EQ(w(142), 2u);
    EXPECT_EQ(button(0), 10u);
    EXPECT_EQ(button(1), 13u);
}

} // namespace
} // namespace large_enemies_test
