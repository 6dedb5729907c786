/*
 * Runs the CD layer's drive routines by SH-2 address against a made-up CD block that logs the
 * commands it is sent. Seek and play first check the caller's serial, then refresh the drive
 * status, and send their own command only if the layer's error word is clear. A play leaves a flag
 * that changes how the next refresh asks for the status. The error word, the flag and the command
 * log outlive a call, so the cases reset what they compare.
 */
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

// The channel seek reads a serial at kRecord + 28; that word ends at +32, just where kPosition
// begins.
constexpr u32 kRecord = kScratch, kPosition = kScratch + 0x20;

class DriveTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        // The current serial for every test here: a call that presents 4 passes, while 3 or
        // 0xFFFFFFFF is answered with -9.
        set_field(cd_work::kLockSerial, 4);
    }
};

TEST_F(DriveTest, the_refresh_turns_drive_states_into_layer_errors) {
    struct Case {
        u32 hirq, status, error;
        std::vector<std::string> sent;
    } cases[] = {
        {0x0001, 0x01, 0, {"periodic"}},
        {0x0001, 0x22, 0, {"periodic"}},
        {0x0001, 0x06, u32(-13), {"periodic"}},
        {0x0001, 0x27, u32(-14), {"periodic"}},
        {0x0021, 0x0A, u32(-13), {"periodic"}}, // a changed disc outranks the state
        {0x0401, 0x0A, u32(-16), {"periodic", "seek", "clear"}},
    };
    for (const Case& c : cases) {
        cdb().sent.clear();
        cdb().hirq = c.hirq;
        cdb().status = c.status;
        ctx.poll_budget = kBudget;
        put32(kCdLayerError, 0);
        mark_saved();
        // The answer is the interrupt word as it stood at the call, even in the last case, where a
        // seek and a clear are sent as well.
        EXPECT_EQ(run(0x060672DE, kRecord), c.hirq);
        expect_saved();
        EXPECT_EQ(get32(kCdLayerError), c.error) << std::hex << c.status;
        EXPECT_EQ(sent_names(), c.sent) << std::hex << c.status;
        EXPECT_EQ(get8(kRecord), c.status);
    }
    // The fatal state's seek is to position 0 and is followed by two waits:
    // the first takes the report that was up, the second runs out.
    EXPECT_EQ(cdb().sent[1].args, std::vector<u32>{0});
}

TEST_F(DriveTest, a_play_makes_the_next_refresh_ask_by_command) {
    put32(kCdPlayStarted, 1);
    run(0x060672DE, kRecord);
    EXPECT_EQ(sent_names(), (std::vector<std::string>{"get status"}));
    EXPECT_EQ(get32(kCdPlayStarted), 0u);

    cdb().sent.clear();
    // The first refresh has already cleared the play flag, so this one tries the periodic report
    // first and falls back to the command when none comes.
    cdb().periodic = false;
    run(0x060672DE, kRecord);
    EXPECT_EQ(sent_names(), (std::vector<std::string>{"periodic", "get status"}));
}

TEST_F(DriveTest, seek_and_play_need_the_current_serial_and_no_error) {
    // The order of the checks shows in the log: a stale serial returns before anything is sent,
    // while a standing error is returned only after the refresh, which does not clear it.
    struct Case {
        u32 serial, error, want;
        bool sends;
    } cases[] = {{3, 0, u32(-9), false}, {4, u32(-14), u32(-14), false}, {4, 0, 0, true}};
    for (const Case& c : cases) {
        for (u32 play : {0u, 1u}) {
            cdb().sent.clear();
            cdb().hirq = 0x001F;
            put32(kCdLayerError, c.error);
            put32(kCdPlayStarted, 0);
            put32(kPosition, 2);
            EXPECT_EQ(run(play ? 0x060670FE : 0x06067366, kPosition, c.serial), c.want);
            std::vector<std::string> want;
            if (c.serial == 4) want.push_back("periodic");
            if (c.sends && play) want.insert(want.end(), {"clear", "play"});
            if (c.sends && !play) want.push_back("seek");
            EXPECT_EQ(sent_names(), want) << c.serial << " " << play;
            EXPECT_EQ(get32(kCdPlayStarted), c.sends && play ? 1u : 0u);
            // A play clears bits 0x10 and 0x04 of the interrupt word before it starts (0x1F
            // becomes 0x0B); a seek leaves the word alone.
            EXPECT_EQ(cdb().hirq, c.sends && play ? 0x000Bu : 0x001Fu);
        }
    }
}

TEST_F(DriveTest, the_channel_seek_presents_the_channels_serial) {
    put32(kRecord + 28, 4);
    put32(kPosition, 3);
    EXPECT_EQ(run(0x06066B34, kRecord, kPosition), 0u);
    // Entry 0 is the refresh's periodic report, entry 1 the seek with the position as its
    // argument.
    ASSERT_EQ(cdb().sent.size(), 2u);
    EXPECT_EQ(cdb().sent[1].args, std::vector<u32>{3});
    put32(kRecord + 28, 0xFFFFFFFF);
    EXPECT_EQ(run(0x06066B34, kRecord, kPosition), u32(-9));
}

TEST_F(DriveTest, the_stopped_wait_tests_the_state_before_the_error) {
    struct Case {
        u32 status, error, want;
    } cases[] = {{0x01, 0, 1}, {0x02, 0, 2}, {0x07, 0, u32(-14)}, {0x03, u32(-16), u32(-16)}};
    // One logged command per case means that the wait ends on its first refresh in all four.
    for (const Case& c : cases) {
        cdb().status = c.status;
        put32(kCdLayerError, c.error);
        cdb().sent.clear();
        EXPECT_EQ(run(0x06068346), c.want) << c.status;
        EXPECT_EQ(cdb().sent.size(), 1u);
    }
}

TEST_F(DriveTest, the_last_session_is_asked_for_by_the_sessions_count) {
    std::vector<u32> asked;
    // A lambda without captures can use a static pointer but not the local vector, so the pointer
    // is set to this run's vector first.
    static std::vector<u32>* seen;
    seen = &asked;
    stand_in(cd_library::kSessionInfo, [](SH2Context& c) {
        seen->push_back(c.r[4]);
        // Query 0 answers with the session count, 2, in the top byte, so the next query is for
        // session 2. The result drops that answer's top byte: 0x07123456 gives 0x00123456.
        put32(c.r[5], c.r[4] == 0 ? 0x02FFFFFF : 0x07123456);
        c.r[0] = 0;
        rts(c);
    });
    EXPECT_EQ(run(0x06066F2A), 0x00123456u);
    EXPECT_EQ(asked, (std::vector<u32>{0, 2}));
}

} // namespace
} // namespace cd_layer_test
