// A player put into play, both shot-list pools freed, and the menu input's
// held repeats.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kReportEntry = 0x00003760; // where the tests' firmware answers

std::vector<u32> g_reports;
// Keeps only r4, the one argument that the joining test checks.
void report_stand_in(SH2Context& ctx) {
    g_reports.push_back(ctx.r[4]);
    rts(ctx);
}

class PlayerInput : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        g_reports.clear();
        record<de::kSoundRequest>();
        record<de::kPlayerSetup>();
        put32(p_stv::service::kPlayReport, kReportEntry);
        stand_in(kReportEntry, report_stand_in);
    }
};

// Player 0 sets 0x1000 and clears 0x0010, player 1 sets 0x2000 and clears 0x0020. While the two
// are not both in, 0x0040 is set and a report is sent: 0x0030 becomes 0x1060. With both in, 0x0040
// is cleared and nothing is reported: 0x1060 becomes 0x3000. Only the low byte of r4 counts, so
// 0x100 acts as 0.
TEST_F(PlayerInput, joining_sets_the_players_bits_and_hands_over_to_the_setup) {
    struct Case {
        u32 before, r4, after;
        bool reported;
    };
    const Case cases[] = {
        {0x0030, 0, 0x1060, true},  {0x0030, 1, 0x2050, true},     {0x1060, 1, 0x3000, false},
        {0x2050, 0, 0x3000, false}, {0x0030, 0x100, 0x1060, true}, {0x3000, 0, 0x3000, false},
        {0x8FAF, 0, 0x9FEF, true},  {0x0030, 2, 0x0070, true},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kShipWord, c.before);
        ctx.r[4] = c.r4;
        // Marks r5 and r6 so the call log shows that the sound request receives them untouched,
        // while the setup receives zeros.
        ctx.r[5] = ctx.r[6] = 0x99;
        mark_saved();
        run(f_06012E2A);
        expect_saved();
        EXPECT_EQ(get16(kShipWord), c.after) << std::hex << c.before << " " << c.r4;
        EXPECT_EQ(g_reports, c.reported ? std::vector<u32>{0} : std::vector<u32>{}) << std::hex << c.before;
        EXPECT_EQ(g_calls, (std::vector<Call>{{de::kSoundRequest, 0x8005, 0x99, 0x99, g_calls[0].r7},
                                              {de::kPlayerSetup, c.r4 & 0xFF, 0, 0, g_calls[1].r7}}));
    }
}

// Every byte gets a nonzero mark taken from its address, with four guard bytes on each side, so a
// stray clear or a write past either end shows up. The entries are 96 bytes apart and only the
// first byte of each may become 0.
TEST_F(PlayerInput, pools_clear_exactly_their_active_bytes) {
    for (u32 a = kShotLists - 4; a < dt::kMusicHandle + 4; a++)
        put8(a, 0x80 | (a & 0x7F));
    mark_saved();
    run(f_060155F4);
    expect_saved();
    u32 cleared = 0;
    for (u32 a = kShotLists - 4; a < dt::kMusicHandle + 4; a++) {
        const bool active = a >= kShotLists && a < dt::kMusicHandle && (a - kShotLists) % 96 == 0;
        EXPECT_EQ(get8(a), active ? 0u : (0x80 | (a & 0x7F))) << std::hex << a;
        cleared += active;
    }
    EXPECT_EQ(cleared, 256u);
}

// A change of the held value restarts a wait of 16 calls, and each repeat after it waits 2. The
// press at call 0 repeats at 16 and 18; the new press at 20 takes the place of the repeat due then
// and starts over, giving 36 and 38. A repeat returns the whole held value, 0x30, but a press only
// its new bit, 0x20.
TEST_F(PlayerInput, held_inputs_repeat_after_16_calls_then_every_second) {
    namespace pd = dt::pad;
    // Player 1 holds 0x10 from call 0 and adds 0x20 at call 20; player 2
    // holds nothing.
    std::vector<u32> menu1, counters2;
    u32 held = 0;
    for (u32 k = 0; k < 40; k++) {
        const u32 now = k < 20 ? 0x10 : 0x30;
        // Keeps only the bits that were not held on the previous call: at call 20, 0x30 against
        // 0x10 leaves 0x20.
        put8(kPadHeld + pd::kPressed, (now ^ held) & now);
        held = now;
        put8(kPadHeld + pd::kHeld, now);
        put8(kPlayer2Held + pd::kPressed, 0);
        put8(kPlayer2Held + pd::kHeld, 0);
        run(f_0601352E);
        EXPECT_EQ(ctx.r[15], kStack);
        menu1.push_back(get8(kRepeat1));
        counters2.push_back(get8(kPlayer2Held + pd::kRepeat));
        EXPECT_EQ(get8(kRepeat2), 0u);
    }
    std::vector<u32> expected(40, 0);
    expected[0] = 0x10;
    for (u32 k : {16u, 18u})
        expected[k] = 0x10;
    expected[20] = 0x20;
    for (u32 k : {36u, 38u})
        expected[k] = 0x30;
    EXPECT_EQ(menu1, expected);
    // With nothing held the counter is refilled on each call and stays at 16.
    EXPECT_EQ(counters2, std::vector<u32>(40, 16));

    // A steady value with the counter at 0 waits 255 calls.
    put8(kPlayer2Held + pd::kHeld, 4);
    put8(kPlayer2Held + pd::kPrevious, 4);
    // The byte counter is lowered before it is tested, so 0 wraps to 255 instead of giving a
    // repeat at once.
    put8(kPlayer2Held + pd::kRepeat, 0);
    put8(kPlayer2Held + pd::kPressed, 0);
    run(f_0601352E);
    EXPECT_EQ(get8(kPlayer2Held + pd::kRepeat), 255u);
    EXPECT_EQ(get8(kRepeat2), 0u);
}

} // namespace
} // namespace stv_test
