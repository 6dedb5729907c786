// The device connection request's step, alone and as its start runs it.
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

constexpr u32 kCounter = kScratch;
// Three different values, so that drive_status shows whether it was left alone, given the kept
// byte, or given the byte of a fresh answer.
constexpr u8 kOldDriveStatus = 0x5A, kKeptStatus = 0x33, kAnswerStatus = 0x02;

class DeviceStepTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        // The reset has to run before a test writes its fields, because it would clear the request
        // state again.
        run(0x06068238);
        cdb().answer = {kAnswerStatus, 0, 0, 0, 0, 0, 0, 0};
    }
};

TEST_F(DeviceStepTest, the_step_sends_until_taken_and_ends_on_the_selector_flag) {
    // State 1 means the command is still to be sent and state 2 that its end is awaited. An
    // accepted send goes on to test 0x40 in the same step, so 1 can reach 0 directly; a send that
    // fails with any code stays at 1 and is tried again by a later step.
    struct Case {
        const char* name;
        u32 state, result, hirq, want;
        bool sends;
    } cases[] = {
        {"taken and ended in one step", 1, 0, 0x0041, 0, true},
        {"taken, end awaited", 1, 0, 0x0001, 2, true},
        {"refused, still counted", 1, u32(-1), 0x0041, 1, true},
        {"failed, still counted", 1, u32(-6), 0x0041, 1, true},
        {"the end seen", 2, 0, 0x0041, 0, false},
        {"the end still awaited", 2, 0, 0x0001, 2, false},
        {"idle", 0, 0, 0x0041, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cdb().commands.clear();
        cdb().end_flags.clear();
        cdb().results = {c.result};
        cdb().hirq = c.hirq;
        set_field(cd_work::kDeviceState, c.state);
        set_field(cd_work::kDeviceFilter, 7);
        put_bytes(kWork + cd_work::kDriveStatus, {kOldDriveStatus});
        put_bytes(kCdStatusReport, {kKeptStatus});
        put32(kCounter, 30);
        mark_saved();
        // The step returns the state it leaves behind, so one expected value serves for both.
        EXPECT_EQ(run(0x06067A40, kCounter), c.want);
        expect_saved();
        EXPECT_EQ(field(cd_work::kDeviceState), c.want);
        // Each attempt to send adds one to the caller's counter, refused or not. A step that only
        // polls, or finds the kind idle, leaves it at 30.
        EXPECT_EQ(get32(kCounter), c.sends ? 31u : 30u);
        EXPECT_EQ(field(cd_work::kDeviceFilter), 7u);
        if (c.sends) {
            ASSERT_EQ(registers().size(), 1u);
            // The filter number travels in the high byte of the third word: 7 becomes 0x0700.
            EXPECT_EQ(registers()[0], (std::array<u32, 4>{0x3000, 0, 0x0700, 0}));
            EXPECT_EQ(cdb().end_flags, std::vector<u32>{0x40});
            // The kept status byte reaches drive_status whatever the answer.
            EXPECT_EQ(get8(kWork + cd_work::kDriveStatus), c.result == 0 ? kAnswerStatus : kKeptStatus);
        } else {
            EXPECT_TRUE(cdb().commands.empty());
            EXPECT_EQ(get8(kWork + cd_work::kDriveStatus), kOldDriveStatus);
        }
    }
}

TEST_F(DeviceStepTest, the_start_runs_one_step_and_restarts_a_request_under_way) {
    // The starts below pass this same number, 4, as their second argument.
    set_field(cd_work::kLockSerial, 4);
    // No connection: no in-use byte looked at, 0xFF sent, and the flag already
    // up leaves the kind idle.
    cdb().hirq = 0x0041;
    EXPECT_EQ(run(0x060670B2, 0xFF, 4), 0u);
    EXPECT_EQ(field(cd_work::kDeviceState), 0u);
    ASSERT_EQ(registers().size(), 1u);
    EXPECT_EQ(registers()[0], (std::array<u32, 4>{0x3000, 0, 0xFF00, 0}));

    // A request waiting for its end starts again with the new filter.
    put_bytes(kWork + layer::kFilterInUse + 9, {1});
    set_field(cd_work::kDeviceState, 2);
    set_field(cd_work::kDeviceFilter, 3);
    // With 0x40 down the restarted request is sent but cannot end, so it stays in state 2.
    cdb().hirq = 0x0001;
    EXPECT_EQ(run(0x060670B2, 9, 4), 0u);
    EXPECT_EQ(field(cd_work::kDeviceState), 2u);
    EXPECT_EQ(field(cd_work::kDeviceFilter), 9u);
    ASSERT_EQ(registers().size(), 2u);
    EXPECT_EQ(registers()[1], (std::array<u32, 4>{0x3000, 0, 0x0900, 0}));

    // The server finishes it once the flag rises.
    cdb().hirq = 0x0041;
    // In state 2 the server only looks for the flag, so the count of commands sent stays at two.
    EXPECT_EQ(run(0x060678A6), 0u);
    EXPECT_EQ(field(cd_work::kDeviceState), 0u);
    EXPECT_EQ(registers().size(), 2u);
}

} // namespace
} // namespace cd_layer_test
