// SMPC commands, the INTBACK reports and the direct pad protocol.
#include "tests/devices/smpc/smpc_fixture.h"

using namespace smpctest;

namespace {

class Smpc : public ::testing::Test {
  protected:
    void SetUp() override { reset_smpc(); }
};

// Fills a report up to all 32 output registers, so a comparison also proves that the registers
// behind the data read 0.
std::vector<u8> with_zeros(std::vector<u8> v) {
    v.resize(32, 0);
    return v;
}

// In SR, bit 7 marks peripheral data, bit 6 the first block and bit 5 that more follows. The
// status report therefore gives 0x60 here, and the pad block after it 0xC0.
TEST_F(Smpc, status_first_then_the_peripheral_block_on_the_continue_toggle) {
    SaturnConfig o;
    o.clock = 0;
    reset_smpc(o);
    intback(0x01, 0x08);
    EXPECT_EQ(oreg(0), 0x80);
    EXPECT_EQ(oreg(9), 0x0C);
    EXPECT_EQ(oreg(10), 0x36);
    EXPECT_EQ(oreg(31), 0x10);
    EXPECT_EQ(sr(), 0x60);
    EXPECT_EQ(smpc_read(0x63), 0);
    EXPECT_TRUE(interrupted());
    EXPECT_FALSE(interrupted()) << "one interrupt per report";

    // The request left IREG0 at 0x01; changing bit 7 asks for the next block. A directly connected
    // pad sends 0xF1, 0x02 and two bytes with 0 for each held button; an empty port sends just
    // 0xF0.
    ireg(0, 0x81);  // the continue toggle
    EXPECT_EQ(oregs(), with_zeros({0xF1, 0x02, 0xFF, 0xFF, 0xF0}));
    EXPECT_EQ(sr(), 0xC0) << "first block, nothing more";
    EXPECT_TRUE(interrupted());

    ireg(0, 0x01);  // everything was sent: a further toggle does nothing
    EXPECT_EQ(sr(), 0xC0);
    EXPECT_FALSE(interrupted());
}

TEST_F(Smpc, one_pad_per_port_and_what_counts_as_connected) {
    struct Case {
        bool host_connected;
        bool scripted;
        u16 host1;
        std::vector<u8> report;
    } cases[] = {
        {false, false, 0, {0xF1, 0x02, 0x7F, 0xFF, 0xF0}},
        {true, false, 0x0400, {0xF1, 0x02, 0x7F, 0xFF, 0xF1, 0x02, 0xFB, 0xFF}},
        {false, true, 0, {0xF1, 0x02, 0x7F, 0xFF, 0xF1, 0x02, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        reset_smpc();
        g_host.pad[0] = 0x8000;  // RIGHT
        g_host.pad[1] = c.host1;
        g_host.connected[1] = c.host_connected;
        g_smpc_script.scripted[1] = c.scripted;
        intback(0x00, 0x08);
        EXPECT_EQ(oregs(), with_zeros(c.report)) << c.host_connected << c.scripted;
        EXPECT_EQ(sr(), 0xC0);
        EXPECT_EQ(oreg(31), 0) << "the output holds peripheral data";
        EXPECT_TRUE(interrupted());
    }
    // Port modes of 3 leave a port out; IREG1 >> 4 shows in SR.
    reset_smpc();
    // Bits 4-5 of IREG1 are the mode of port 1 and bits 6-7 that of port 2. 0x38 drops port 1,
    // leaving only the 0xF0 of the empty port 2, and 0x38 >> 4 puts the 3 into SR.
    intback(0x00, 0x38);
    EXPECT_EQ(oregs(), with_zeros({0xF0}));
    EXPECT_EQ(sr(), 0xC3);
    intback(0x00, 0xF8);
    EXPECT_EQ(oregs(), with_zeros({}));
    // Bits 2-0 read 1 whatever the host gives.
    g_host.pad[0] = 0xFFFF;
    EXPECT_EQ(read_pad0(), 0x0007);
}

TEST_F(Smpc, two_multitaps_send_38_bytes_in_two_blocks) {
    SaturnConfig o;
    o.multitap = 2;
    reset_smpc(o);
    // The words repeat only every four players, so neighbours that change places would show.
    // Player 1 gets 0x1000, reported as 0xEFFF.
    for (int p = 0; p < 12; p++) g_host.pad[p] = u16(0x1000 * (p % 4 + 1));
    std::vector<u8> whole;
    for (int port = 0; port < 2; port++) {
        whole.push_back(0x16);
        for (int p = 6 * port; p < 6 * port + 6; p++) {
            u16 w = u16(~g_host.pad[p] | 7);
            whole.insert(whole.end(), {0x02, u8(w >> 8), u8(w)});
        }
    }
    // A port takes a header and six times 3 bytes, 19 in all. The first block ends after byte 31,
    // exactly behind player 10, so the second holds players 11 and 12.
    ASSERT_EQ(whole.size(), 38u);

    intback(0x00, 0x08);
    EXPECT_EQ(oregs(), std::vector<u8>(whole.begin(), whole.begin() + 32));
    EXPECT_EQ(sr(), 0xE0);
    EXPECT_TRUE(interrupted());
    ireg(0, 0x80);
    EXPECT_EQ(oregs(), with_zeros(std::vector<u8>(whole.begin() + 32, whole.end())));
    EXPECT_EQ(sr(), 0x80) << "not the first block, nothing more";
    EXPECT_TRUE(interrupted());

    // A break instead of the toggle ends the transfer.
    intback(0x00, 0x08);
    // Bit 6 of IREG0 is the break. SR loses its "more follows" bit, from 0xE0 to 0xC0, and the
    // later change of bit 7 finds no transfer to continue.
    ireg(0, 0x40);
    EXPECT_EQ(sr(), 0xC0);
    ireg(0, 0x80);
    EXPECT_EQ(oreg(0), 0x16) << "still the first block";
}

TEST_F(Smpc, one_multitap_puts_players_1_to_6_on_port_1_and_player_7_on_port_2) {
    SaturnConfig o;
    o.multitap = 1;
    reset_smpc(o);
    g_host.pad[5] = 0x0008;  // L on player 6
    g_host.pad[6] = 0x0800;  // START on player 7
    g_host.connected[6] = true;
    intback(0x00, 0x08);
    std::vector<u8> want = {0x16};
    for (int p = 0; p < 6; p++) want.insert(want.end(), {0x02, 0xFF, u8(p == 5 ? 0xF7 : 0xFF)});
    want.insert(want.end(), {0xF1, 0x02, 0xF7, 0xFF});
    EXPECT_EQ(oregs(), with_zeros(want));
}

// The registers hold the year in four BCD digits, weekday and month in one byte, then day, hour,
// minute and second in BCD. The month is a hex digit: Thursday in December is 0x4C. Fraction and
// emulated time add up: 59 + 0.5 + 0.5 s turns the minute, 59 + 0.4 + 0.5 s does not.
TEST_F(Smpc, the_clock_report) {
    struct Case {
        i64 clock;
        const char* fraction;
        u64 now_ns;
        std::vector<u8> oreg1_7;
    } cases[] = {
        {0, "", 0, {0x19, 0x70, 0x41, 0x01, 0x00, 0x00, 0x00}},
        {951825600, "", 0, {0x20, 0x00, 0x22, 0x29, 0x12, 0x00, 0x00}},  // Tuesday 2000-02-29 12:00
        {59, ".5", 500000000, {0x19, 0x70, 0x41, 0x01, 0x00, 0x01, 0x00}},
        {59, ".4", 500000000, {0x19, 0x70, 0x41, 0x01, 0x00, 0x00, 0x59}},
        {4102444799, "", 0, {0x20, 0x99, 0x4C, 0x31, 0x23, 0x59, 0x59}},  // Thursday 2099-12-31
    };
    for (const Case& c : cases) {
        SaturnConfig o;
        o.clock = c.clock;
        reset_smpc(o);
        ASSERT_TRUE(smpc_set_clock_fraction(c.fraction));
        g_now = c.now_ns;
        intback(0x01, 0x00);
        EXPECT_EQ(oregs(8), (std::vector<u8>{0x80, c.oreg1_7[0], c.oreg1_7[1], c.oreg1_7[2], c.oreg1_7[3],
                                             c.oreg1_7[4], c.oreg1_7[5], c.oreg1_7[6]}))
            << c.clock;
        EXPECT_EQ(sr(), 0x40);
    }
    // reset_smpc makes no call that sets the fraction, so it is put back here for what follows.
    smpc_set_clock_fraction("");
    // SETSMEM shows in the status report.
    reset_smpc();
    for (int i = 0; i < 4; i++) ireg(i, u8(0xA0 + i));
    smpc_write(0x1F, 0x17);
    EXPECT_EQ(oreg(31), 0x17);
    // This request overwrites IREG0 and IREG1 with 0x01 and 0x00, so 0xA0 and 0xA1 in the report
    // can come only from the stored copy.
    intback(0x01, 0x00);
    EXPECT_EQ(std::vector<u8>({oreg(12), oreg(13), oreg(14), oreg(15)}), (std::vector<u8>{0xA0, 0xA1, 0xA2, 0xA3}))
        << "SMEM as SETSMEM took it, not the INTBACK's IREG0";
}

// One to nine digits after the point are accepted, down to a nanosecond. Rejected text leaves the
// earlier fraction in force.
TEST_F(Smpc, clock_fractions) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"", true},          {".5", true},  {".123456789", true}, {".1234567890", false},
                 {".", false},         {".5x", false}, {"5", false},        {"x", false}};
    for (const Case& c : cases) EXPECT_EQ(smpc_set_clock_fraction(c.text), c.ok) << c.text;
    // ".5" is half a second: at 0.5 s of emulated time the report shows second 1.
    SaturnConfig o;
    o.clock = 0;
    reset_smpc(o);
    ASSERT_TRUE(smpc_set_clock_fraction(".5"));
    EXPECT_FALSE(smpc_set_clock_fraction(".")) << "and leaves the value";
    g_now = 500000000;
    intback(0x01, 0x00);
    EXPECT_EQ(oreg(7), 0x01);
    smpc_set_clock_fraction("");
}

TEST_F(Smpc, status_flag_and_reset_enable_timing) {
    smpc_write(0x1F, 0x19);  // RESENAB
    EXPECT_EQ(smpc_read(0x63), 1);
    EXPECT_EQ(oreg(31), 0x19);
    // RESENAB keeps the status flag at 1 for 23000 ns; the two times lie on either side of that
    // limit.
    g_now = 22999;
    smpc_tick();
    EXPECT_EQ(smpc_read(0x63), 1);
    g_now = 23000;
    smpc_tick();
    EXPECT_EQ(smpc_read(0x63), 0);

    smpc_write(0x63, 1);
    EXPECT_EQ(smpc_read(0x63), 1);
    smpc_write(0x63, 0);
    EXPECT_EQ(smpc_read(0x63), 0);
    g_cfg.accurate_drive = true;
    smpc_write(0x63, 0);
    EXPECT_EQ(smpc_read(0x63), 1) << "forced to 1 in accurate drive mode";
    g_cfg.accurate_drive = false;

    // Other commands complete at once.
    for (u8 code : {0x00, 0x08, 0x09, 0x0A, 0x0B, 0x16, 0x18}) {
        // Sets the flag first, so that the 0 read after the command shows that the command cleared
        // it.
        smpc_write(0x63, 1);
        smpc_write(0x1F, code);
        EXPECT_EQ(oreg(31), code);
        EXPECT_EQ(smpc_read(0x63), 0);
    }
    EXPECT_EQ(smpc_read(0x1F), 0) << "COMREG reads 0";
}

// Bits 6 and 5 return the TH and TR outputs, which select four buttons for bits 3-0, with 0 for a
// held one. The four buttons held are the bit 3 of each group, so the first three groups end in 7,
// and L with the identification bits gives 4.
TEST_F(Smpc, direct_mode_reads_player_1_by_th_and_tr) {
    g_host.pad[0] = 0x8000 | 0x0800 | 0x0080 | 0x0008;  // RIGHT, START, R, L
    EXPECT_EQ(smpc_read(0x75), 0xFF) << "not under direct control";
    smpc_write(0x7D, 1);     // IOSEL: port 1 direct
    smpc_write(0x79, 0x60);  // DDR1: TH and TR are outputs
    struct Case {
        u8 pdr;
        u8 value;
    } cases[] = {
        {0x00, 0x90 | 0x7},         // R X Y Z: R pressed
        {0x20, 0xB0 | 0x7},         // RIGHT LEFT DOWN UP
        {0x40, 0xD0 | 0x7},         // START A C B
        {0x60, 0xF0 | 0x4},         // L and the identification bits
    };
    for (const Case& c : cases) {
        smpc_write(0x75, c.pdr);
        EXPECT_EQ(smpc_read(0x75), c.value) << int(c.pdr);
    }
    // TH and TR as inputs read 1.
    smpc_write(0x79, 0x00);
    smpc_write(0x75, 0x00);
    // As inputs both lines read 1 in spite of the 0 written, which selects the same group as 0x60.
    // Port 2 was never put under direct control and still reads 0xFF.
    EXPECT_EQ(smpc_read(0x75), 0xF4);
    EXPECT_EQ(smpc_read(0x77), 0xFF);
    smpc_write(0x7B, 0x12);
    EXPECT_EQ(smpc_read(0x7B), 0x12);
}

TEST_F(Smpc, a_state_taken_mid_transfer_resumes_it) {
    SaturnConfig o;
    o.multitap = 2;
    reset_smpc(o);
    g_host.pad[11] = 0x0400;
    intback(0x00, 0x08);
    State save(false);
    smpc_state(save);
    // Overwrites the output and ends the transfer under way, so the second block below can only
    // come from the loaded state.
    intback(0x01, 0x00);  // something else in between
    State load(true, save.buffer());
    smpc_state(load);
    EXPECT_TRUE(load.at_end());
    EXPECT_EQ(oreg(0), 0x16);
    ireg(0, 0x80);
    // The second block is players 11 and 12; A on player 12 gives ~0x0400 = 0xFBFF.
    EXPECT_EQ(oregs(6), (std::vector<u8>{0x02, 0xFF, 0xFF, 0x02, 0xFB, 0xFF}));
    EXPECT_EQ(sr(), 0x80);

    // An older part without the times loads them as 0.
    std::vector<u8> shorter = save.buffer();
    // The last 16 bytes are two 8-byte times, and a part may end before them. One cut at byte 40
    // ends inside the earlier fields and is refused.
    shorter.erase(shorter.end() - 16, shorter.end());
    State old(true, shorter);
    smpc_state(old);
    EXPECT_TRUE(old.at_end());
    std::vector<u8> cut(save.buffer().begin(), save.buffer().begin() + 40);
    State bad(true, cut);
    EXPECT_THROW(smpc_state(bad), StateError);
}

TEST_F(Smpc, local_pads_and_the_combat_pad_hook) {
    g_host.pad[0] = 0x0400;
    g_host.pad[3] = 0x0010;
    // Player 2's button comes from the script word while its host pad is idle, so the result draws
    // on both sources.
    g_smpc_script.word[1] = 0x0800;
    u16 v[4] = {};
    smpc_local_pads(v, 4);
    EXPECT_EQ(v[0], 0x0400);
    EXPECT_EQ(v[1], 0x0800);
    EXPECT_EQ(v[3], 0x0010);
    EXPECT_EQ(ostrel_combat_pad(0, 0x1234), 0x1234) << "no low-lag combat";
    SmpcLinks links = smpc_links();
    links.low_lag_combat = [] { return true; };
    smpc_set_links(links);
    // With the hook on, the passed word is dropped for the pad's present one in the form the game
    // reads: A held gives ~0x0400 = 0xFBFF. The next SetUp installs fresh links without the hook.
    EXPECT_EQ(ostrel_combat_pad(0, 0x1234), 0xFBFF);
}

// A change holds its VBlank, both players' words and whether player 2 is connected; it stays in
// force until the next one. From VBlank 10 player 1 holds A and player 2 RIGHT, read as 0xFBFF and
// 0x7FFF.
TEST_F(Smpc, replay_playback_gives_both_players_their_words) {
    ostrel_replay::tape = {};
    // The last change puts the replay words back to idle for the tests after this one.
    ostrel_replay::tape.changes = {{0, 0x0800, 0, false}, {10, 0x0400, 0x8000, true}, {20, 0, 0, false}};
    ostrel_replay::mode = 2;
    EXPECT_EQ(read_pad0(), 0xF7FF);
    EXPECT_EQ(oreg(4), 0xF0);
    set_vblank(10);
    EXPECT_EQ(read_pad0(), 0xFBFF);
    EXPECT_EQ(std::vector<u8>({oreg(4), oreg(6), oreg(7)}), (std::vector<u8>{0xF1, 0x7F, 0xFF}));
    set_vblank(20);
    EXPECT_EQ(read_pad0(), 0xFFFF);
    ostrel_replay::mode = 0;
}

// Idle pads at 100 and 101 record nothing, since recording starts from released buttons and no
// second pad. Plugging in player 2 at 103 is a change of its own, though no button moves.
TEST_F(Smpc, replay_recording_appends_a_change_when_a_player_changes) {
    ostrel_replay::tape = {};
    ostrel_replay::mode = 1;
    const u16 p1[] = {0, 0, 0x0800, 0x0800, 0};
    for (u64 v = 0; v < 5; v++) {
        set_vblank(v + 100);
        g_host.pad[0] = p1[v];
        g_host.connected[1] = v >= 3;
        read_pad0();
        read_pad0();  // a second read in one VBlank changes nothing
    }
    ostrel_replay::mode = 0;
    EXPECT_EQ(ostrel_replay::tape.changes,
              (std::vector<ostrel_replay::Change>{{102, 0x0800, 0, false}, {103, 0x0800, 0, true}, {104, 0, 0, true}}));
}

using SmpcDeath = Smpc;

// Each write runs in a child process that exits with code 1, so this process and its SMPC state go
// on unchanged to the next code.
TEST_F(SmpcDeath, commands_outside_the_table_stop) {
    for (u8 code : {0x01, 0x04, 0x05, 0x0C, 0x11, 0x15, 0x1B, 0xFF}) {
        char text[40];
        std::snprintf(text, sizeof text, "SMPC command %02X", code);
        EXPECT_EXIT(smpc_write(0x1F, code), testing::ExitedWithCode(1), text);
    }
}

}  // namespace
