// Input scripts, steering, the "--resume" hand-over and "--record-input".
#include "tests/devices/cdrom/disc_fixture.h"
#include "tests/devices/smpc/smpc_fixture.h"

using namespace smpctest;

// Found by argument lookup, so beside PadStep in the global namespace.
static bool operator==(const PadStep& a, const PadStep& b) {
    return a.vblank == b.vblank && a.pad == b.pad && a.buttons == b.buttons;
}
// Prints a step for failed comparisons with the pad counted from 0 and the buttons in hex, unlike
// the script text: the step of "300:2.A+RIGHT" shows as 300:1.8400.
static std::ostream& operator<<(std::ostream& o, const PadStep& s) {
    return o << s.vblank << ":" << s.pad << "." << std::hex << s.buttons << std::dec;
}

namespace {

std::string text_of(const std::string& path) {
    std::vector<u8> b = disc::read_file(path);
    return std::string(b.begin(), b.end());
}

class Script : public ::testing::Test {
  protected:
    void SetUp() override { reset_smpc(); }
    // Player 1's word each VBlank from..to, as the game reads it.
    static std::vector<u16> run(u64 from, u64 to, u16 (*host)(u64) = nullptr) {
        std::vector<u16> words;
        // Both ends are included, so a run from 0 gives a word whose index is its VBlank number.
        // Without a host function the pad keeps whatever the test last put in it.
        for (u64 v = from; v <= to; v++) {
            set_vblank(v);
            if (host) g_host.pad[0] = host(v);
            words.push_back(read_pad0());
        }
        return words;
    }
    disc::TempDir dir_;
};

// Pads count from 1 in the text and from 0 in a step. "50:A,10:B,50:C" shows the order: sorted by
// VBlank, while the two steps of VBlank 50 stay as written. An entry without buttons is a step
// too, with 0 for all released.
TEST_F(Script, parses_entries_prefixes_and_names) {
    struct Case {
        const char* text;
        std::vector<PadStep> steps;
    } cases[] = {
        {"120:START", {{120, 0, 0x0800}}},
        {"300:2.A+RIGHT", {{300, 1, 0x8400}}},
        {"360:", {{360, 0, 0}}},
        {"10:A,10:B", {{10, 0, 0x0400}, {10, 0, 0x0100}}},
        {"50:A,10:B,50:C", {{10, 0, 0x0100}, {50, 0, 0x0400}, {50, 0, 0x0200}}},
        {"5:+A+", {{5, 0, 0x0400}}},
        {"1:A,", {{1, 0, 0x0400}}},
        {" 7:12.L+Z", {{7, 11, 0x0018}}},
        {"8xyz:01.UP+DOWN+LEFT+X+Y+R", {{8, 0, 0x70E0}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(smpc_parse_script(c.text), c.steps) << c.text;

    // parse_press takes the VBlank as an argument and the text only from the pad on. "4." is
    // valid: pad index 3 with nothing held.
    PadStep step;
    std::string error;
    EXPECT_FALSE(parse_press(3, "START+b", step, error));
    EXPECT_EQ(error, "no button b");
    EXPECT_TRUE(parse_press(3, "4.", step, error));
    EXPECT_EQ(step, (PadStep{3, 3, 0}));
}

TEST_F(Script, files_lose_their_trailing_breaks_and_commas) {
    // Each comma stands before its line break, so a break lands in front of the next VBlank number
    // or at the end of the file. Both kinds of break are in the text.
    disc::write_text(dir_ / "a.txt", "120:START,\n135:,\r\n300:2.A,\r\n");
    EXPECT_EQ(smpc_parse_script("@" + (dir_ / "a.txt")),
              (std::vector<PadStep>{{120, 0, 0x0800}, {135, 0, 0}, {300, 1, 0x0400}}));
}

using ScriptDeath = Script;

// Each case runs in a child process, and the message is matched as a regular expression against
// its stderr. A single comma at the end is fine, but a second one leaves an empty entry, hence the
// two spaces in that message. The last number is above the 64-bit limit of about 1.8e19.
TEST_F(ScriptDeath, errors_stop_with_their_messages) {
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"5", "--input: 5 is not VBLANK:BUTTONS"},
        {"1:A,,2:B", "--input:  is not VBLANK:BUTTONS"},
        {"1:A,,", "--input:  is not VBLANK:BUTTONS"},
        {"1:13.A", "--input: no pad 13"},
        {"1:0.A", "--input: no pad 0"},
        {"1:a", "--input: no button a"},
        {"1:A+Q", "--input: no button Q"},
        {"@/nonexistent/script.txt", "--input: cannot read /nonexistent/script.txt"},
        {"@/dev/zero", "--input: cannot read /dev/zero: it is not a regular file"},
        {"@/tmp", "--input: cannot read /tmp: it is a folder"},
        {"x:A", "--input: x:A has no VBlank number"},
        {"99999999999999999999:A", "--input: 99999999999999999999:A has a VBlank number too large"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(smpc_parse_script(c.text), testing::ExitedWithCode(1), c.message) << c.text;

    // The reset passes with a path that cannot be opened; the exit comes from the read, which has
    // a START press to record.
    SaturnConfig o;
    o.record_input = "/nonexistent/folder/rec.txt";
    reset_smpc(o);
    g_host.pad[0] = 0x0800;
    EXPECT_EXIT(read_pad0(), testing::ExitedWithCode(1), "--record-input: cannot write /nonexistent/folder/rec.txt");
}

// A step sets the pad's whole word instead of adding to it: at VBlank 10 B replaces A, giving
// ~0x0100 = 0xFEFF. The log still lists both steps.
TEST_F(Script, steps_apply_in_vblank_order_and_the_later_one_of_a_vblank_wins) {
    input_script("10:A,10:B,50:2.C,5:UP");
    EXPECT_TRUE(g_smpc_script.scripted[0]);
    EXPECT_TRUE(g_smpc_script.scripted[1]);
    EXPECT_FALSE(g_smpc_script.scripted[2]);
    g_host.pad[0] = 0x0008;  // the host is not live while a script plays
    testing::internal::CaptureStderr();
    std::vector<u16> w = run(0, 50);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w[4], 0xFFFF);
    EXPECT_EQ(w[5], 0xEFFF);
    EXPECT_EQ(w[10], 0xFEFF);
    EXPECT_EQ(w[50], 0xFEFF);
    // These registers are left from the read at VBlank 50. Port 2 reports a pad because the script
    // names player 2, and C gives ~0x0200 = 0xFDFF.
    EXPECT_EQ(std::vector<u8>({oreg(4), oreg(6), oreg(7)}), (std::vector<u8>{0xF1, 0xFD, 0xFF}));
    for (const char* line : {"pad: 1000", "pad: 0400", "pad: 0100", "pad 2: 0200"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(Script, steering_and_presses_go_after_steps_already_scheduled) {
    input_script("10:A");
    smpc_steer(smpc_parse_script("10:B,20:C"), 0);
    // The second argument places the steps: 0:X takes effect at VBlank 25, the last one of the run
    // below.
    smpc_steer(smpc_parse_script("0:X"), 25);
    std::vector<u16> w = run(0, 25);
    EXPECT_EQ(w[10], 0xFEFF);
    EXPECT_EQ(w[20], 0xFDFF);
    EXPECT_EQ(w[25], 0xFFBF);

    std::string error;
    EXPECT_FALSE(smpc_press("2.x", error));
    EXPECT_EQ(error, "no button x");
    EXPECT_TRUE(smpc_press("3.START", error));
    EXPECT_TRUE(g_smpc_script.scripted[2]);
    // smpc_local_pads gives 1 for a held button, while the words from run have 0 there.
    u16 v[3];
    smpc_local_pads(v, 3);
    EXPECT_EQ(v[2], 0x0800) << "the press takes effect in this VBlank";

    // Steps that do not come from "--input" are recorded.
    SaturnConfig o;
    o.record_input = dir_ / "steer.txt";
    reset_smpc(o);
    smpc_steer(smpc_parse_script("3:A,4:2.B"), 0);
    run(0, 4);
    // Every recorded entry ends in a comma, which the parser accepts at the end, and player 1 gets
    // no pad prefix.
    EXPECT_EQ(text_of(o.record_input), "3:A,4:2.B,");
}

TEST_F(Script, resume_hands_the_pads_to_the_host_and_records_the_releases) {
    SaturnConfig o;
    o.resume = 100;
    o.record_input = dir_ / "resume.txt";
    reset_smpc(o);
    input_script("50:A,100:B,120:C");
    testing::internal::CaptureStderr();
    // The script holds A from 50, and the host presses X only from 110, so VBlanks 100 to 109 show
    // the release by itself.
    std::vector<u16> w = run(0, 130, [](u64 v) -> u16 { return v >= 110 ? 0x0040 : 0; });
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w[49], 0xFFFF);
    EXPECT_EQ(w[99], 0xFBFF);
    EXPECT_EQ(w[100], 0xFFFF) << "held script buttons are released";
    EXPECT_EQ(w[110], 0xFFBF) << "the host has the pad";
    EXPECT_EQ(w[125], 0xFFBF) << "steps at or after the resume VBlank never apply";
    EXPECT_NE(log.find("resumed at VBlank 100: the controllers have the pads"), std::string::npos) << log;
    EXPECT_EQ(log.find("pad: "), std::string::npos) << "no step log lines while resuming";
    // With a resume the script's own steps are recorded as well, so the file holds the whole take:
    // A at 50, its release at 100, then the host's X.
    EXPECT_EQ(text_of(o.record_input), "50:A,100:,110:X,");
}

TEST_F(Script, a_recording_played_back_presses_the_same_buttons) {
    SaturnConfig o;
    o.record_input = dir_ / "take.txt";
    reset_smpc(o);
    auto host = [](u64 v) -> u16 {
        if (v >= 120 && v < 135) return 0x0800;
        if (v >= 150 && v < 152) return 0x8400;
        return 0;
    };
    std::vector<u16> live = run(0, 200, host);
    EXPECT_EQ(text_of(o.record_input), "120:START,135:,150:RIGHT+A,152:,");

    // Clears the host pads and the recording option, so the presses in the second run can come
    // only from the file.
    reset_smpc();
    input_script("@" + (dir_ / "take.txt"));
    std::vector<u16> played = run(0, 200);
    EXPECT_EQ(played, live);
}

TEST_F(Script, synchronised_pads_record_every_player_first_then_changes) {
    SaturnConfig o;
    o.sync = 0;
    o.record_input = dir_ / "sync.txt";
    reset_smpc(o);
    // Changes one hook in a copy of the present links, so that the fake host functions stay
    // installed.
    SmpcLinks links = smpc_links();
    links.online_plugged = [](int p) { return p < 2; };
    smpc_set_links(links);
    u16 pads[12] = {};
    pads[1] = 0x0400;
    smpc_record_sync(7, pads);
    smpc_record_sync(8, pads);
    pads[2] = 0x0200;
    smpc_record_sync(9, pads);
    // The first call writes an entry for both plugged players, even the empty "7:" of player 1.
    // VBlank 8 brings no change and no entry; player 3 appears at 9, when its word changes.
    EXPECT_EQ(text_of(o.record_input), "7:,7:2.A,9:3.C,");
}

}  // namespace
