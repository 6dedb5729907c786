// The disc file source operations over the made-up CD layer: the read
// request, the play planning, the read step, stop, resume, pre-seek, seek and
// tell.
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_fixture.h"

namespace disc_test {
namespace {

// Where the planning writes its two results: the number of sectors to play and the read status.
constexpr u32 kCount = 0x06049400, kStatus = 0x06049404;

class OperationsTest : public CdTest {
  protected:
    // Sets up a read of requested sectors, accounted of them already covered. The default for most
    // is the value a freshly opened range has, in effect no limit per play.
    void request(u32 requested, u32 accounted, u32 most = 0x7FFFFFFF) {
        put32(kFs + source::kRequested, requested);
        put32(kFs + source::kAccounted, accounted);
        put32(kFs + source::kMostPerPlay, most);
    }
    // Answers 1 when a play is needed, with the count in kCount and the range in the source's
    // state; answers 0 when none is, with the status in kStatus.
    u32 plan() { return call(0x06066540, kFs, kCount, kStatus); }
    // Reads a big-endian long from the play parameters the fake CD recorded.
    u32 play_long(u32 offset) const {
        return u32(cd().play[offset]) << 24 | cd().play[offset + 1] << 16 | cd().play[offset + 2] << 8 |
               cd().play[offset + 3];
    }
};

TEST_F(OperationsTest, a_read_request_counts_what_already_waits) {
    struct Case {
        i32 held;
        u32 accounted;
    };
    // What waits is accounted only up to the request: 12 held sectors against 10 requested give
    // 10.
    for (const Case& c : {Case{4, 4}, Case{12, 10}, Case{0, 0}}) {
        cd().held = c.held;
        window(0, 0, 1);
        call(0x06065FA2, kFs, 10);
        EXPECT_EQ(get32(kFs + source::kRequested), 10u);
        EXPECT_EQ(get32(kFs + source::kAccounted), c.accounted) << c.held;
    }
    window(0, 3, 1); // the offset past what is held: a negative count is none
    cd().held = 1;
    call(0x06065FA2, kFs, 10);
    EXPECT_EQ(get32(kFs + source::kAccounted), 0u);
}

TEST_F(OperationsTest, planning_asks_for_a_play_of_what_the_request_needs) {
    put32(kFs + source::kFrame, 1000);
    window(0, 0, 0);
    // Ten sectors are needed but one play may bring only 4, so the range is 1000 to 1004, the end
    // being one past the last frame.
    request(10, 0, 4);
    EXPECT_EQ(plan(), 1u);
    EXPECT_EQ(get32(kCount), 4u);
    EXPECT_EQ(get32(kSs + src_state::kPlayFrom), 1000u);
    EXPECT_EQ(get32(kSs + src_state::kPlayTo), 1004u);

    // Inside the play under way: no play, status 1, nothing accounted yet.
    play_range(1000, 1010);
    EXPECT_EQ(plan(), 0u);
    EXPECT_EQ(get32(kStatus), 1u);
    EXPECT_EQ(play_start(), 1000u);
    EXPECT_EQ(get32(kFs + source::kAccounted), 0u);

    // Nothing needed: complete.
    request(10, 10);
    play_range(1000, 1010);
    EXPECT_EQ(plan(), 0u);
    EXPECT_EQ(get32(kStatus), 4u);
    // On completion the start of the play range moves up to its end, leaving an empty range.
    EXPECT_EQ(play_start(), 1010u);
}

TEST_F(OperationsTest, planning_in_buffer_mode_one_counts_the_waiting_sectors) {
    put32(kFs + source::kFrame, 1000);
    struct Case {
        u32 requested;
        u32 status;
        u32 play_start;
    };
    // Six held less the window offset of 2 leaves 4 waiting. That completes a request for 4,
    // status 4, and the start jumps to 1010. A request for 10 is only partly met, status 2, and
    // the start moves to the read position, 1000 + 2.
    for (const Case& c : {Case{4, 4, 1010}, Case{10, 2, 1002}}) {
        SCOPED_TRACE(c.requested);
        cd().held = 6;
        window(0, 2, 1);
        request(c.requested, 0, 4);
        play_range(1000, 1010);
        EXPECT_EQ(plan(), 0u);
        EXPECT_EQ(get32(kFs + source::kAccounted), 4u);
        EXPECT_EQ(get32(kStatus), c.status);
        EXPECT_EQ(play_start(), c.play_start);
    }
    // Two waiting, but the play under way starts 5 frames past the read position.
    cd().held = 2;
    window(0, 0, 1);
    request(10, 0, 4);
    play_range(1005, 1020);
    EXPECT_EQ(plan(), 1u);
    // The count of 7 is above the limit of 4 per play, and the range begins at the read position
    // 1000 instead of at 1005.
    EXPECT_EQ(get32(kCount), 7u);
    EXPECT_EQ(get32(kSs + src_state::kPlayFrom), 1000u);
    EXPECT_EQ(get32(kSs + src_state::kPlayTo), 1007u);
}

TEST_F(OperationsTest, planning_places_an_interleaved_stretch) {
    put32(kFs + source::kFrame, 2000);
    // Units of 8 sectors with gaps of 8 frames. From offset 6, two sectors lie at 2006 and 2007,
    // the gap covers 2008 to 2015, and the other two lie at 2016 and 2017, so 4 sectors need a
    // range ending at 2018.
    put_bytes(kFs + source::kUnitSize, {8, 8});
    window(0, 6, 0);
    request(4, 0);
    EXPECT_EQ(plan(), 1u);
    EXPECT_EQ(get32(kSs + src_state::kPlayFrom), 2006u);
    EXPECT_EQ(get32(kSs + src_state::kPlayTo), 2018u);
}

// Starts each test with a request for 16 sectors from frame 1000, nothing accounted, no play under
// way and read status 2.
class ReadStepTest : public OperationsTest {
  protected:
    void SetUp() override {
        OperationsTest::SetUp();
        put32(kFs + source::kFrame, 1000);
        window(0, 0, 0);
        request(16, 0);
        put32(kFs + source::kReadStatus, 2);
    }
    u32 step() { return call(0x06066042, kFs); }
};

TEST_F(ReadStepTest, a_step_that_starts_a_play) {
    EXPECT_EQ(step(), 1u);
    // Paused: the buffer's free space is asked before the play.
    EXPECT_EQ(cd().calls, (std::vector<std::string>{"status", "free", "lock", "connect", "play"}));
    // The parameters give the start as frame 1000 and the end as a length of 16 sectors, each long
    // preceded by its type.
    EXPECT_EQ(play_long(0), 1u);
    EXPECT_EQ(play_long(4), 1000u);
    EXPECT_EQ(play_long(8), 1u);
    EXPECT_EQ(play_long(12), 16u);
    EXPECT_EQ(cd().play[16], 0u);
    EXPECT_EQ(cd().args[4], std::vector<u32>{77}); // the token the lock handed over
    EXPECT_EQ(play_start(), 1000u);
    EXPECT_EQ(play_end(), 1016u);
    // The sectors are accounted as soon as the play is accepted, before any of them has arrived.
    EXPECT_EQ(get32(kFs + source::kAccounted), 16u);
    EXPECT_EQ(get32(kDriveCondition), 0u);
}

TEST_F(ReadStepTest, a_refused_lock_connection_or_play_fails_the_step) {
    struct Case {
        void (*refuse)();
        bool holds_after;
    };
    const Case cases[] = {{[] { cd().lock_free = false; }, false},
                          {[] { cd().connect_ok = false; }, true},
                          {[] { cd().play_answer = u32(-9); }, true}};
    for (const Case& c : cases) {
        // Run again for each case so that one refusal does not carry over into the next.
        SetUp();
        c.refuse();
        EXPECT_EQ(step(), 8u);
        // A refused lock leaves nothing held, but a refused connection or play leaves the lock
        // with the source; accounted count and play range stay untouched in all three cases.
        EXPECT_EQ(cd().holds, c.holds_after);
        EXPECT_EQ(get32(kFs + source::kAccounted), 0u);
        EXPECT_EQ(play_end(), 0u);
    }
}

TEST_F(ReadStepTest, while_the_drive_seeks_the_last_status_stands) {
    cd().status = 4;
    put32(kFs + source::kReadStatus, 3);
    play_range(5, 6);
    // The 3 is the status stored beforehand, returned without planning; apart from asking the
    // drive's status, the step makes no call.
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(cd().calls, std::vector<std::string>{"status"});
    EXPECT_EQ(play_start(), 5u);
    EXPECT_EQ(get32(kDriveCondition), 2u);
}

TEST_F(ReadStepTest, a_play_under_way_ends_when_the_drive_has_passed_and_stored) {
    struct Case {
        u32 frame, hirq, status, accounted;
        u32 result;
        bool released;
    };
    // The play ends at 1016, so frame 1015 is too early. At 1016 a reading drive must also have
    // raised flag 4; a paused one need not. The lock is then given back, but the answer is 4 only
    // if all 16 sectors are accounted; with 12 it stays 2.
    const Case cases[] = {
        {1015, 4, 3, 16, 2, false},
        {1016, 0, 3, 16, 2, false}, // still reading, nothing stored since the play
        {1016, 4, 3, 16, 4, true},
        {1016, 4, 3, 12, 2, true}, // the next stretch is planned next time
        {1016, 0, 1, 16, 4, true}, // paused: no flag needed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.hirq << " " << c.status << " " << c.accounted);
        SetUp();
        cd().holds = true;
        cd().frame = c.frame;
        cd().hirq = c.hirq;
        cd().status = c.status;
        put32(kSs + src_state::kPlayTo, 1016);
        put32(kFs + source::kAccounted, c.accounted);
        play_range(1000, 1016);
        EXPECT_EQ(step(), c.result);
        EXPECT_EQ(cd().holds, !c.released);
        EXPECT_EQ(play_start(), c.result == 4 ? 1016u : 1000u);
        EXPECT_EQ(get32(kDriveFrame), c.frame);
    }
}

TEST_F(OperationsTest, the_pre_seek_positions_an_idle_drive_under_the_lock) {
    put32(kFs + source::kFrame, 1000);
    struct Case {
        u32 status;
        bool lock_free;
        u32 seek_answer, result;
        bool locked;
    };
    // A playing drive or a taken lock gives -20 with no seek tried. Once the lock is held, the
    // seek's own answer is translated: -9 to -20, -13 to -23, -14 to -1.
    const Case cases[] = {
        {3, true, 0, u32(-20), false}, // the drive plays
        {1, false, 0, u32(-20), false},     {1, true, 0, 0, true},
        {2, true, u32(-9), u32(-20), true}, {1, true, u32(-13), u32(-23), true},
        {1, true, u32(-14), u32(-1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << i32(c.seek_answer));
        cd() = FakeCd{};
        cd().status = c.status;
        cd().lock_free = c.lock_free;
        cd().seek_answer = c.seek_answer;
        EXPECT_EQ(call(0x060662A4, kFs, 7), c.result);
        // The lock is never held at the end, so an unlock among the calls is what shows it was
        // taken, including when the seek was refused.
        const bool locked = std::find(cd().calls.begin(), cd().calls.end(), "unlock") != cd().calls.end();
        EXPECT_EQ(locked, c.locked);
        EXPECT_FALSE(cd().holds);
        if (c.locked) {
            // Type 1 followed by frame 1000 + 7 = 1007, which is 0x03EF.
            EXPECT_EQ(cd().position, (std::vector<u8>{0, 0, 0, 1, 0, 0, 0x03, 0xEF}));
        }
    }
}

TEST_F(OperationsTest, the_stop_pauses_empties_and_gives_the_lock_back) {
    for (u32 wait : {0u, 1u}) {
        for (bool holds : {false, true}) {
            SCOPED_TRACE(testing::Message() << wait << " " << holds);
            cd() = FakeCd{};
            cd().holds = holds;
            play_range(1000, 1016);
            call(0x060661A8, kFs, wait);
            // The order matters: the drive is paused, and if asked waited for, before the buffer
            // is emptied, so that no new sectors arrive behind the deletion. The lock goes back
            // last, and only if it was held.
            std::vector<std::string> want{"seek"};
            if (wait) want.push_back("wait");
            want.insert(want.end(), {"delete", "run"});
            if (holds) want.insert(want.end(), {"unlock", "status"});
            EXPECT_EQ(cd().calls, want);
            EXPECT_EQ(cd().position[3], 3u); // no change
            // The OR is zero only when both ends of the range are zero.
            EXPECT_EQ(play_start() | play_end(), 0u);
        }
    }
}

TEST_F(OperationsTest, the_resume_replays_with_every_parameter_unchanged) {
    // Without the lock a resume fails with 8 before any call to the CD layer.
    EXPECT_EQ(call(0x06066240, kFs), 8u);
    EXPECT_TRUE(cd().calls.empty());
    cd().holds = true;
    put32(kSs + src_state::kToken, 41);
    EXPECT_EQ(call(0x06066240, kFs), 2u);
    // Type 3 at both start and end, and 0xFF for the last byte, leave the position, range and mode
    // as they are; the play uses the token kept in the source's state.
    EXPECT_EQ(play_long(0), 3u);
    EXPECT_EQ(play_long(8), 3u);
    EXPECT_EQ(cd().play[16], 0xFFu);
    EXPECT_EQ(cd().args[0], std::vector<u32>{41});
    cd().play_answer = u32(-9);
    EXPECT_EQ(call(0x06066240, kFs), 8u);
}

TEST_F(OperationsTest, seek_and_tell_work_on_the_window) {
    window(100, 3, 1);
    // The position is the window's start plus the offset in it, 100 + 3; seeking to 104 therefore
    // stores offset 4.
    EXPECT_EQ(call(0x06066292, kFs), 103u);
    cd().held = 5;
    ctx.r[6] = 1; // the seek is absolute whatever r6 held
    EXPECT_EQ(call(0x0606629E, kFs, 104, 1), 104u);
    EXPECT_EQ(get32(kSs + src_state::kOffset), 4u);
}

} // namespace
} // namespace disc_test
