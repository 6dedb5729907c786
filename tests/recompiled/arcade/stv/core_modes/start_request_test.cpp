// The start request check: the credit state, the start buttons pressed in
// this frame and the firmware's start event.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kCreditEntry = 0x00003760;

// What the firmware's credit service puts in the record on this call.
struct Credit {
    u8 p1_state, p2_state, mode;
};
Credit g_credit;
std::vector<u32> g_credit_calls;

void credit_service(SH2Context& ctx) {
    g_credit_calls.push_back(ctx.r[4]);
    put8(ctx.r[4] + 3, g_credit.p1_state);
    put8(ctx.r[4] + 7, g_credit.p2_state);
    put8(ctx.r[4] + 16, g_credit.mode);
    // A value that is neither of the two possible answers, so a result left over from the service
    // would show up.
    ctx.r[0] = 0x77;
    rts(ctx);
}

class StartRequest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_credit_calls.clear();
        put32(service::kCredit, kCreditEntry);
        stand_in(kCreditEntry, credit_service);
    }
};

TEST_F(StartRequest, answers_from_the_credit_state_buttons_and_start_event) {
    struct Case {
        const char* what;
        Credit credit;
        u8 p1, p2, event;
        u32 r0;
    };
    // Start is bit 3, so 0xF7 is every button but start. Mode bit 0 means free play, where start
    // is enough. Otherwise state 2 is needed: player 1's state serves both players in modes 0x00
    // and 0x04, while in 0x0C and 0x14 each player needs their own. A non-zero event grants the
    // request without any button or credit. The answer is 0 for a start and 0xFFFFFFFF for none.
    const Case cases[] = {
        {"free play, player 2 start", {0, 0, 0x01}, 0, 0x08, 0, 0},
        {"free play, no start", {2, 2, 0x01}, 0x07, 0xF7, 0, 0xFFFFFFFF},
        {"shared, player 2 start on player 1's state", {2, 0, 0x00}, 0, 0x08, 0, 0},
        {"shared with bit 2 alone", {2, 0, 0x04}, 0, 0x08, 0, 0},
        {"shared ignores player 2's state", {0, 2, 0x00}, 0, 0x08, 0, 0xFFFFFFFF},
        {"separate, player 2 without credit", {2, 0, 0x0C}, 0, 0x08, 0, 0xFFFFFFFF},
        {"separate, player 2 without credit, event", {2, 0, 0x0C}, 0, 0x08, 1, 0},
        {"separate, player 2 with credit", {1, 2, 0x0C}, 0, 0x08, 0, 0},
        {"separate by bit 4", {0, 2, 0x14}, 0, 0x08, 0, 0},
        {"separate, player 1 with credit", {2, 0, 0x14}, 0x08, 0, 0, 0},
        {"separate, player 1 without credit", {1, 2, 0x0C}, 0x08, 0, 0, 0xFFFFFFFF},
        {"held start is not pressed", {2, 2, 0x00}, 0, 0, 0, 0xFFFFFFFF},
        {"no button, no credit, event 2", {0, 0, 0x00}, 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        g_credit_calls.clear();
        g_credit = c.credit;
        put_bytes(kCreditRecord, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}); // stale until the service
        // The old mode has bit 0 set and would pass for free play. Reading the record before the
        // service has filled it would thus accept a start that should be refused.
        put8(kCreditRecord + 16, 0xFF);
        put8(kPlayer1Pressed, c.p1);
        put8(kPlayer2Pressed, c.p2);
        put8(kStartEventByte, c.event);
        mark_saved();
        run(f_0600600C);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.r0) << c.what;
        // The service must be called exactly once, with the record's address in r4.
        EXPECT_EQ(g_credit_calls, std::vector<u32>{kCreditRecord}) << c.what;
    }
}

} // namespace
} // namespace stv_test
