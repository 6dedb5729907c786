// Player save slots: where their files go per edition, saving and loading one,
// and the files and requests that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/tools/state_control.h"
#include "runtime/tools/state_dump.h"
#include "tests/tools/state/player_state_fixture.h"

using namespace statetest;
namespace fs = std::filesystem;

namespace {

// Reads the file in binary so that the bytes arrive unchanged. A file that cannot be opened gives
// an empty string, not an error.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the missing parent folders first, then replaces whatever the file held.
void write_text(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete for whoever reads it next.
    std::ofstream(path, std::ios::binary).write(bytes.data(), long(bytes.size()));
}

// Least significant byte first, whatever the host's own order: 0x01020304 becomes the bytes 04 03
// 02 01.
std::string le32(u32 v) {
    std::string s;
    for (int i = 0; i < 4; i++)
        s.push_back(char(v >> (8 * i)));
    return s;
}

// A slot file as this build writes one, around any dump bytes.
std::string slot_file(const std::string& head, const std::string& dump) {
    // The layout is signature, four checksum bytes, dump. The checksum covers the dump alone, so a
    // test can pair a foreign signature with a sound checksum and see which of the two is refused.
    return head + le32(sh2_crc32(reinterpret_cast<const u8*>(dump.data()), dump.size(), 0)) + dump;
}

// Drives a slot by hand: save does the request and the capture in one go, and logged_request stops
// after the request so that a test can look at the state in between.
class PlayerSlots : public PlayerStateTest {
  protected:
    // Saves slot through a request and the capture at the game's safe point.
    std::string save(int slot) {
        // A capture does nothing unless the slave is parked, so it is held parked until save
        // returns.
        ParkedSlave parked;
        testing::internal::CaptureStderr();
        bool asked = player_state::request(player_state::save, slot);
        // A granted save arms player_state::capture. It is called here directly, in place of a
        // game run that reaches its safe point.
        if (asked && player_state::capture) player_state::capture();
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(asked) << log;
        return log;
    }
    // Returns what the request printed and gives the answer through granted, since some refusals
    // are silent and others come with a notice.
    std::string logged_request(int action, int slot, bool& granted) {
        testing::internal::CaptureStderr();
        granted = player_state::request(action, slot);
        return testing::internal::GetCapturedStderr();
    }
    fs::path states() const { return folder.path / ".local/share/OstrelQuindle/states"; }
};

TEST_F(PlayerSlots, slot_paths_follow_the_edition_and_the_save_option) {
    const fs::path data = folder.path / ".local/share/OstrelQuindle/states";
    struct Case {
        const char* name;
        bool arcade, ilvo, enhanced;
        std::string save;
        fs::path expected;
        size_t signature_edition; // length of "OQSTATE/1/" + edition
    };
    // The signature column is the place where "/8/8/" starts. "OQSTATE/1/" is 10 characters, so
    // saturn gives 16 and stv-ilvo 18. Enhanced gives 23 because five rule digits follow its eight
    // letters there, though not in the folder name. With all three switches set, enhanced decides
    // the folder.
    const Case cases[] = {
        {"saturn", false, false, false, "-", data / "saturn/slot-3.oqs", 16},
        {"saturn without --save", false, false, false, "", data / "saturn/slot-3.oqs", 16},
        {"saturn ilvo", false, true, false, "-", data / "saturn-ilvo/slot-3.oqs", 21},
        {"beside the backup file", false, false, false, "saves/backup.bin",
         "saves/backup.bin.states/saturn/slot-3.oqs", 16},
        {"arcade", true, false, false, "-", data / "stv/slot-3.oqs", 13},
        {"arcade ilvo", true, true, false, "-", data / "stv-ilvo/slot-3.oqs", 18},
        {"enhanced, ilvo or not", true, true, true, "-", data / "enhanced/slot-3.oqs", 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // slot_path and signature take the edition from these globals at the time of the call, so
        // all four are set before either is asked.
        roster::arcade = c.arcade;
        player_state::ilvo_variant = c.ilvo;
        enhanced::active = c.enhanced;
        g_cfg.save = c.save;
        EXPECT_EQ(player_state::slot_path(3), c.expected.string());
        std::string head = player_state::signature();
        EXPECT_EQ(head.find("/8/8/"), c.signature_edition);
        EXPECT_EQ(head.back(), '\n');
    }
}

TEST_F(PlayerSlots, the_signature_names_the_edition_its_enhanced_rules_and_the_state_format) {
    roster::arcade = enhanced::active = true;
    // Two rules are switched on, and two of the five digits after "enhanced" are 1. A slot saved
    // under other rules therefore has another signature.
    enhanced::cap_bonus = enhanced::saturn_bullets = true;
    std::string head = player_state::signature();
    // 28 is 10 for "OQSTATE/1/", 13 for "enhanced01001" and 5 for "/8/8/". What remains is the 16
    // digits of the identity and the newline.
    EXPECT_EQ(head.substr(0, 28), "OQSTATE/1/enhanced01001/8/8/");
    // The state-format identity of the part table ends the line.
    EXPECT_EQ(head.substr(28), state_format_id(kParts) + "\n");
}

TEST_F(PlayerSlots, without_a_data_folder_there_is_no_slot_and_saving_fails) {
    // With an empty home there is nowhere to put the states folder, and slot_path answers with an
    // empty string.
    home.set("");
    EXPECT_EQ(player_state::slot_path(0), "");
    EXPECT_FALSE(player_state::occupied(0));
    // The request itself is still granted, which save checks. The failure shows at the capture,
    // when the file is to be written.
    std::string log = save(0);
    EXPECT_NE(log.find("Could not save state Check free space and write access."), std::string::npos) << log;
}

TEST_F(PlayerSlots, a_saved_slot_loads_back_the_machine_it_captured) {
    // The counter in work RAM marks the machine: 1234 at the save, 99 before the load, and 1234
    // again if the load really restored memory.
    st32(kCounter, 1234);
    std::string log = save(5);
    EXPECT_NE(log.find("Saved to slot 5 \n"), std::string::npos) << log;
    EXPECT_EQ(player_state::pending, 0);
    EXPECT_EQ(player_state::capture, nullptr);
    EXPECT_FALSE(player_state::serializing);
    ASSERT_TRUE(player_state::occupied(5));
    EXPECT_EQ(std::distance(fs::directory_iterator(states() / "saturn"), {}), 1)
        << "nothing but the slot file";

    std::string bytes = file_text(states() / "saturn/slot-5.oqs");
    std::string head = player_state::signature();
    ASSERT_GT(bytes.size(), head.size() + 4);
    // The file must open with the signature. The dump starts four bytes after it, past the
    // checksum, with its own mark "SATSTATE".
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_EQ(bytes.substr(head.size() + 4, 8), "SATSTATE");

    st32(kCounter, 99);
    bool granted;
    log = logged_request(player_state::load, 5, granted);
    ASSERT_TRUE(granted) << log;
    EXPECT_EQ(player_state::pending, player_state::load);
    // The granted request has already read the file: slot_state holds the dump alone, without
    // signature and checksum.
    EXPECT_EQ(player_state::slot_state.size(), bytes.size() - head.size() - 4);
    // Scores are not yet protected, because a granted request has not changed the machine.
    // Protection starts once the loaded point is resumed.
    EXPECT_FALSE(player_state::protect_scores());

    // What the save-state poll and the machine loop then do (the slave CPU
    // left off: a real load starts its thread).
    load(player_state::slot_state);
    // Set by hand because the test loads the dump itself. resume_game then finishes the load: it
    // names the notice, raises the two resume flags and clears pending, restoring and slot_state.
    player_state::restoring = true;
    testing::internal::CaptureStderr();
    u32 pc = player_state::resume_game();
    log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pc, 0x06007A84u);
    EXPECT_EQ(ld32(kCounter), 1234u);
    EXPECT_NE(log.find("Loaded slot 5 High scores are kept for this session only."), std::string::npos)
        << log;
    EXPECT_FALSE(player_state::restoring);
    EXPECT_TRUE(player_state::resume_combat && player_state::resume_scene);
    EXPECT_EQ(player_state::pending, 0);
    EXPECT_TRUE(player_state::slot_state.empty());
    EXPECT_TRUE(player_state::protect_scores()) << "scores from a loaded point stay out of the backup file";
    // These flags are left for the game to use up. No game runs here, so the test clears them for
    // whatever runs next.
    player_state::resume_combat = player_state::resume_scene = false;
}

TEST_F(PlayerSlots, saving_over_a_slot_replaces_it_whole) {
    // The old content has no valid signature, so this also shows that a save does not depend on
    // what the slot held. A run of x's in the new file would be a remnant of it.
    write_text(states() / "saturn/slot-2.oqs", std::string(100000, 'x'));
    save(2);
    std::string bytes = file_text(states() / "saturn/slot-2.oqs");
    EXPECT_EQ(bytes.substr(0, player_state::signature().size()), player_state::signature());
    EXPECT_EQ(bytes.find("xxxx"), std::string::npos);
}

TEST_F(PlayerSlots, a_failed_save_leaves_no_temporary_file_behind) {
    struct Case {
        const char* name;
        void (*block)(const fs::path& states);
        std::vector<fs::path> left; // what the folder holds afterwards
    };
    // The two cases fail at different steps. In the first the edition folder is fine but the
    // slot's own name cannot become a file; in the second the edition folder cannot be made at
    // all.
    const Case cases[] = {
        {"the slot's name is taken by a folder",
         [](const fs::path& s) { fs::create_directories(s / "saturn/slot-4.oqs"); },
         {"saturn", "saturn/slot-4.oqs"}},
        {"the edition folder's name is taken by a file",
         [](const fs::path& s) { write_text(s / "saturn", "x"); },
         {"saturn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the obstacle of the previous case, since both use the name "saturn", once as a
        // folder and once as a file.
        fs::remove_all(states());
        c.block(states());
        std::string log = save(4);
        EXPECT_NE(log.find("Could not save state Check free space and write access."), std::string::npos)
            << log;
        std::vector<fs::path> entries;
        for (const auto& e : fs::recursive_directory_iterator(states()))
            entries.push_back(e.path().lexically_relative(states()));
        // Directory iteration has no fixed order. The expected lists are written in sorted order,
        // so the entries are sorted before comparing.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, c.left);
        // The flag must come down on the failure path too, not just after a good save.
        EXPECT_FALSE(player_state::serializing);
    }
}

TEST_F(PlayerSlots, slot_files_that_cannot_be_this_runs_are_refused_with_a_notice) {
    save(1);
    const std::string good = file_text(states() / "saturn/slot-1.oqs");
    const std::string head = player_state::signature();
    const std::string dump = good.substr(head.size() + 4);
    std::string other_build = head;
    // The last character is the newline, so the one before it is the final digit of the identity.
    // Swapping in 0 or 1 changes that digit for certain and keeps the length.
    other_build[head.size() - 2] = other_build[head.size() - 2] == '0' ? '1' : '0';
    std::string changed = good;
    // The middle of the file lies well inside the dump, as signature and checksum take 42 bytes at
    // the front. One flipped bit leaves size and signature right, so the checksum alone can catch
    // it.
    changed[changed.size() / 2] ^= 0x01;

    struct Case {
        const char* name;
        std::string bytes; // empty: no file, unless size is given
        bool accepted;
        size_t size = 0; // a file of this size, made when its case comes
    };
    const size_t mib64 = size_t(64) << 20;
    // The request looks at size, signature, checksum and whether there is a dump at all, not at
    // what the dump says. That is why "S" is accepted here. The size limit counts the whole file
    // and includes 64 MiB itself. The last 17 characters of head are the identity and its newline.
    const Case cases[] = {
        {"the build's own file", good, true},
        {"no file", "", false},
        {"from the saturn-ilvo folder",
         slot_file("OQSTATE/1/saturn-ilvo/8/8/" + head.substr(head.size() - 17), dump), false},
        {"from another build, its checksum sound", slot_file(other_build, dump), false},
        {"one byte of the dump changed", changed, false},
        {"a checksum and no dump", slot_file(head, ""), false},
        {"the checksum cut short", head + "\x01\x02", false},
        {"a one-byte dump", slot_file(head, "S"), true},
        {"64 MiB", "", true, mib64},
        {"a byte over 64 MiB", "", false, mib64 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the "no file" row would find the file of the row before it.
        fs::remove(states() / "saturn/slot-7.oqs");
        // The big files are built when their turn comes, so the table does not hold two of them at
        // once. Signature and checksum are taken off the filler: for 64 MiB that is 67108864 - 38
        // - 4 = 67108822 bytes.
        if (c.size)
            write_text(states() / "saturn/slot-7.oqs",
                       slot_file(head, std::string(c.size - head.size() - 4, 's')));
        else if (!c.bytes.empty())
            write_text(states() / "saturn/slot-7.oqs", c.bytes);
        // An accepted row leaves its request pending, and a pending request would make the next
        // one fail for the wrong reason.
        player_state::pending = 0;
        player_state::slot_state.clear();
        bool granted;
        std::string log = logged_request(player_state::load, 7, granted);
        EXPECT_EQ(granted, c.accepted) << log;
        EXPECT_EQ(player_state::pending, c.accepted ? player_state::load : 0);
        EXPECT_EQ(player_state::slot_state.empty(), !c.accepted);
        // The comparison gives 0 or 1, so this tells whether the notice was printed, not how
        // often.
        size_t notices = log.find("Could not load slot 7 The slot is empty, damaged or incompatible.\n") !=
                         std::string::npos;
        EXPECT_EQ(notices, c.accepted ? 0u : 1u) << log;
        player_state::slot_state.clear();
        // clear keeps the capacity, which may be 64 MiB after the size rows; this asks for the
        // memory back.
        player_state::slot_state.shrink_to_fit();
    }
}

TEST_F(PlayerSlots, a_slot_outlives_a_rebuild_until_a_part_version_moves) {
    save(3);
    // The same part name and version with another routine behind it: the identity does not change,
    // so the slot stays valid.
    StateParts rebuilt = state_parts_with({{"cdpause", [](State&) {}}});
    StateParts raised = kParts;
    raised[5].version++;
    struct Case {
        const char* name;
        const StateParts* parts; // the table of the build that loads the slot
        bool accepted;
    };
    const Case cases[] = {
        {"the same build", &kParts, true},
        {"rebuilt with other routines and comments, the versions kept", &rebuilt, true},
        {"a part's layout version raised", &raised, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The signature takes its identity from the table in use. The slot was saved under kParts,
        // so loading under another table stands for loading it with another build.
        state_use_parts(*c.parts);
        player_state::pending = 0;
        bool granted;
        std::string log = logged_request(player_state::load, 3, granted);
        EXPECT_EQ(granted, c.accepted) << log;
        EXPECT_EQ(log.find("The slot is empty, damaged or incompatible.") == std::string::npos, c.accepted)
            << log;
        player_state::slot_state.clear();
    }
    // The two changed tables are locals of this test, so the ordinary one goes back in before they
    // end.
    state_use_parts(kParts);
    player_state::pending = 0;
}

// A slot whose layout moved without its version passes the signature; it is
// tried at the poll that would load it, before the run gives up what it is
// doing, and a refusal leaves the machine exactly as it was.
TEST_F(PlayerSlots, a_slot_this_build_cannot_read_whole_is_refused_and_the_run_goes_on) {
    save(4);
    const std::string head = player_state::signature();
    const std::string file = file_text(states() / "saturn/slot-4.oqs");
    const std::vector<u8> good(file.begin() + std::ptrdiff_t(head.size() + 4), file.end());
    const std::vector<Part> parts = parts_of(good);
    // Builds the same dump with one part's payload changed in length. A negative by cuts the
    // payload to half, and a positive one adds that many zero bytes. dump_of then puts the parts
    // together again.
    auto resized = [&](const std::string& name, int by) {
        std::vector<Part> changed = parts;
        for (Part& p : changed)
            if (p.name == name) p.payload.resize(by < 0 ? p.payload.size() / 2 : p.payload.size() + size_t(by));
        const std::vector<u8> d = dump_of(changed);
        return std::string(d.begin(), d.end());
    };
    struct Case {
        const char* name;
        std::string dump;
        bool loads;
    } const cases[] = {
        {"the build's own slot", std::string(good.begin(), good.end()), true},
        {"half a vdp1 part", resized("vdp1", -1), false},
        {"half a tasks part", resized("tasks", -1), false},
        {"a sound part with a byte too many", resized("sound", 1), false},
        {"a one-byte dump", "S", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // slot_file computes a fresh checksum for every dump, so all rows pass the request. What
        // refuses the bad ones must be the try at the poll.
        write_text(states() / "saturn/slot-7.oqs", slot_file(head, c.dump));
        // A value other than the slot's, so that a try which is not undone would show in work RAM.
        st32(kCounter, 99);
        bool granted;
        std::string log = logged_request(player_state::load, 7, granted);
        ASSERT_TRUE(granted) << log;
        std::vector<u8> before, after;
        // The whole machine is dumped before and after the poll. Comparing the two dumps finds a
        // part that the try left half loaded.
        dump(before);
        {
            // The slave at work keeps the machine from being copied: the try waits.
            ParkedSlave parked;
            // With the slave marked as running, the poll must neither throw nor drop the request.
            // It stays pending for a later poll.
            g_slave_running = true;
            EXPECT_NO_THROW(state_poll());
            EXPECT_EQ(player_state::pending, player_state::load);
        }
        // Now the slave is no longer at work, and the poll decides: poll_rewinds tells whether it
        // went on to the load. The log is checked afterwards for the refusal notice.
        const bool rewound = poll_rewinds(log);
        dump(after);
        EXPECT_EQ(rewound, c.loads) << log;
        EXPECT_TRUE(before == after) << "the try puts the machine back as it was";
        // 99 is expected for the good slot as well. The try is undone whatever its result; the
        // real load comes later, from the machine loop.
        EXPECT_EQ(ld32(kCounter), 99u);
        EXPECT_EQ(player_state::pending, c.loads ? player_state::load : 0);
        EXPECT_EQ(player_state::slot_state.empty(), !c.loads);
        EXPECT_EQ(log.find("Could not load slot 7 The slot is empty, damaged or incompatible.\n") != std::string::npos,
                  !c.loads)
            << log;
        // The accepted row stops before its load, so its pending request and restoring flag are
        // cleared here by hand.
        player_state::pending = 0;
        player_state::restoring = false;
        player_state::slot_state.clear();
    }
}

// The try at the poll already copied the machine to put it back; the load it
// passes cannot fail part-way, so it makes no second copy.
TEST_F(PlayerSlots, a_slot_tried_whole_loads_without_copying_the_machine_again) {
    // Static, because the counting routine below must be a plain function pointer: a lambda that
    // captures nothing can still use statics.
    static StatePartFn real;
    static int dumps;
    for (const StatePart& p : kParts)
        if (std::string(p.name) == "cdpause") real = p.fn;
    ASSERT_NE(real, nullptr);
    // Wraps the real cdpause routine and counts the calls that write rather than load. The part is
    // written once for each copy of the machine, so dumps is the number of copies.
    const StateParts counted = state_parts_with({{"cdpause", [](State& s) {
                                                      dumps += !s.loading();
                                                      real(s);
                                                  }}});
    st32(kCounter, 4321);
    // Saved before the counting table is in use, so this dump is not counted. The counting table
    // keeps names and versions, so the slot's signature still matches under it.
    save(8);
    state_use_parts(counted);
    st32(kCounter, 99);
    bool granted;
    std::string log = logged_request(player_state::load, 8, granted);
    ASSERT_TRUE(granted) << log;
    // Counting starts here, so that it covers the poll and the load and nothing before them.
    dumps = 0;
    ASSERT_TRUE(poll_rewinds(log)) << log;
    EXPECT_EQ(dumps, 1) << "the try's copy of the machine";
    // The slave CPU left off, as the loop's load would start its thread.
    player_state::restoring = false;
    // Does the real load. The count must stay at 1, while the counter coming back as 4321 shows
    // that the load did take place.
    state_rewind();
    player_state::restoring = true;
    EXPECT_EQ(dumps, 1) << "the load after the try";
    EXPECT_EQ(ld32(kCounter), 4321u);
    state_use_parts(kParts);
    testing::internal::CaptureStderr();
    // Finishes the load as the machine loop would. Its notice is captured and dropped, since
    // another test checks the text.
    player_state::resume_game();
    testing::internal::GetCapturedStderr();
    player_state::resume_combat = player_state::resume_scene = false;
}

TEST_F(PlayerSlots, requests_are_refused_where_they_cannot_be_served) {
    struct Case {
        const char* name;
        int action;
        int slot;
        int pending;
        bool practising;
        int phase;
        bool in_play;
        bool realtime;
        int replay;
        i32 sync;
        bool granted;
        const char* notice;
    };
    // The first row is a save with nothing in its way; most others change one condition. Slots 0
    // to 99 are valid, and sync -1 means no synchronised play while 0 already counts as on. Saving
    // on the title screen is the one refusal here that prints a notice.
    const Case cases[] = {
        {"a save in play", player_state::save, 0, 0, false, 0, true, false, 0, -1, true, nullptr},
        {"slot 99", player_state::save, 99, 0, false, 0, true, false, 0, -1, true, nullptr},
        {"slot 100", player_state::save, 100, 0, false, 0, true, false, 0, -1, false, nullptr},
        {"slot -1", player_state::save, -1, 0, false, 0, true, false, 0, -1, false, nullptr},
        {"a request pending", player_state::save, 0, player_state::load, false, 0, true, false, 0, -1, false,
         nullptr},
        {"host-clock mode", player_state::save, 0, 0, false, 0, true, true, 0, -1, false, nullptr},
        {"a replay recorded", player_state::save, 0, 0, false, 0, true, false, 1, -1, false, nullptr},
        {"online synchronised play", player_state::save, 0, 0, false, 0, true, false, 0, 0, false, nullptr},
        {"a save on the title screen", player_state::save, 0, 0, false, 0, false, false, 0, -1, false,
         "Start a stage first You can capture a point during gameplay."},
        {"practise from here in play", player_state::practise_here, 0, 0, false, 0, true, false, 0, -1, true,
         nullptr},
        {"a save while practising", player_state::save, 0, 0, true, 4, true, false, 0, -1, false, nullptr},
        {"a retry without practise", player_state::retry_point, 0, 0, false, 0, true, false, 0, -1, false,
         nullptr},
        {"a retry while practising", player_state::retry_point, 0, 0, true, 4, true, false, 0, -1, true,
         nullptr},
        {"a practise start walks the front end", player_state::save, 0, 0, false, 1, true, false, 0, -1,
         false, nullptr},
        {"a retry while the stage loads", player_state::retry_point, 0, 0, true, 2, true, false, 0, -1, false,
         nullptr},
        {"finishing while the boss is sought", player_state::finish_practise, 0, 0, true, 3, false, false, 0,
         -1, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every condition is set anew for each row, because a granted request leaves pending and
        // capture behind.
        player_state::pending = c.pending;
        player_state::practising = c.practising;
        player_state::capture = nullptr;
        practise::phase = c.phase;
        // Mode 6 with sub-mode 2 counts as play; mode 2 with 0 stands for the title screen.
        set_mode(c.in_play ? 6 : 2, c.in_play ? 2 : 0);
        g_cfg.realtime = c.realtime;
        ostrel_replay::mode = c.replay;
        g_cfg.sync = c.sync;
        // Read before the request, which must record this same VBlank as request_vblank. Nothing
        // runs in between to move the count.
        u64 before = sat_vblanks();
        bool granted;
        std::string log = logged_request(c.action, c.slot, granted);
        EXPECT_EQ(granted, c.granted) << log;
        EXPECT_EQ(log.empty(), c.notice == nullptr) << log;
        if (c.notice) {
            EXPECT_NE(log.find(c.notice), std::string::npos) << log;
        }
        // A refused row ends here: its pending value may be the one the row itself put in.
        if (!granted) continue;
        EXPECT_EQ(player_state::pending, c.action);
        EXPECT_EQ(player_state::served_slot, c.slot);
        EXPECT_EQ(player_state::request_vblank, before);
        // Saving and practising from here need a new copy of the machine, so they arm capture_here
        // for the safe point. A retry or a finish must leave the hook null.
        bool captures = c.action == player_state::save || c.action == player_state::practise_here;
        EXPECT_EQ(player_state::capture, captures ? player_state::capture_here : nullptr);
    }
    // g_cfg is global and outlives the test, so both settings go back to their ordinary values.
    g_cfg.realtime = false;
    g_cfg.sync = -1;
}

TEST_F(PlayerSlots, a_capture_waits_for_a_parked_slave_and_play) {
    ASSERT_TRUE(player_state::request(player_state::save, 6));
    // Too early, but not an error: the call leaves the request pending and writes no file.
    player_state::capture(); // the slave is not parked
    EXPECT_EQ(player_state::pending, player_state::save);
    EXPECT_FALSE(player_state::occupied(6));
    ParkedSlave parked;
    // Mode 6 with sub-mode 1 is not play. The hook must stay armed, so that the next safe point
    // tries again.
    set_mode(6, 1); // between two stages
    player_state::capture();
    EXPECT_EQ(player_state::capture, player_state::capture_here);
    // Mode 7 with sub-mode 2 counts as play for the Saturn program. With the slave parked too,
    // this call writes the slot and disarms the hook.
    set_mode(7, 2);
    testing::internal::CaptureStderr();
    player_state::capture();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(player_state::occupied(6));
    EXPECT_EQ(player_state::capture, nullptr);
}

TEST_F(PlayerSlots, practise_from_here_keeps_the_point_and_starts_practising) {
    ParkedSlave parked;
    // The word from which the capture takes practise::section_stage, checked below as 2.
    st32(0x06090114, 2);
    ASSERT_TRUE(player_state::request(player_state::practise_here, 0));
    testing::internal::CaptureStderr();
    player_state::capture();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Practise mode Open Practise to retry this point."), std::string::npos) << log;
    EXPECT_TRUE(player_state::practising);
    // Phase 4 is also where a retry resumes: practising is under way at once, without the
    // front-end walk of phase 1.
    EXPECT_EQ(practise::phase, 4);
    EXPECT_EQ(practise::section_stage, 2u);
    // The point is kept in memory as a whole dump, recognised by its opening mark, and not in a
    // slot file.
    EXPECT_EQ(std::string(player_state::practise_point.begin(), player_state::practise_point.begin() + 8),
              "SATSTATE");
    EXPECT_TRUE(player_state::protect_scores());
}

TEST_F(PlayerSlots, each_load_resumes_with_its_own_notice) {
    struct Case {
        const char* name;
        int action;
        bool restart;
        const char* notice; // nullptr: none
        int phase;
        bool practising;
    };
    // A finish ends practising and returns to phase 0. A retry resumes in phase 4. A retry with
    // new options goes to phase 1 and prints nothing, because the stage is to be started over.
    const Case cases[] = {
        {"finish", player_state::finish_practise, false, "Returned to your run \n", 0, false},
        {"new options", player_state::retry_point, true, nullptr, 1, true},
        {"retry", player_state::retry_point, false, "Practise point restarted \n", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_state::practising = true;
        practise::phase = 4;
        // One byte each is enough: resume_game runs after a load and does not read these dumps.
        // They are there to show which of them it empties.
        player_state::practise_point = {1};
        player_state::run_state = {2};
        player_state::pending = c.action;
        player_state::restoring = true;
        player_state::capture = nullptr;
        practise::practise_restart = c.restart;
        testing::internal::CaptureStderr();
        EXPECT_EQ(player_state::resume_game(), 0x06007A84u);
        std::string log = testing::internal::GetCapturedStderr();
        if (c.notice) {
            EXPECT_NE(log.find(c.notice), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "");
        }
        EXPECT_EQ(practise::phase, c.phase);
        EXPECT_EQ(player_state::practising, c.practising);
        // The run's own state is dropped once the player is back in it. While practising goes on
        // it must stay, or there would be nothing to return to.
        EXPECT_EQ(player_state::run_state.empty(), !c.practising);
        // A restart arms begin_stage as the capture hook; the other two leave it null. The restart
        // flag must be down afterwards, so that it works for one resume alone.
        EXPECT_EQ(player_state::capture, c.restart ? practise::begin_stage : nullptr);
        EXPECT_FALSE(practise::practise_restart);
        EXPECT_EQ(player_state::pending, 0);
    }
    player_state::capture = nullptr;
    player_state::resume_combat = player_state::resume_scene = false;
}

TEST_F(PlayerSlots, the_arcade_program_is_in_play_only_in_mode_6) {
    roster::arcade = true;
    struct Case {
        u32 mode, sub;
        bool arcade_play, saturn_play;
    };
    // Sub-mode 2 is needed in both programs. Mode 7 tells them apart: it is play for the Saturn
    // program and not for the arcade one.
    const Case cases[] = {
        {6, 2, true, true}, {7, 2, false, true}, {6, 1, false, false}, {2, 2, false, false}};
    for (const Case& c : cases) {
        roster::arcade = true;
        set_mode(c.mode, c.sub);
        EXPECT_EQ(player_state::can_capture(), c.arcade_play) << c.mode;
        // Clears the mode while the arcade program is still selected, and sets it again after the
        // switch, so the second check cannot pass on what the first one left.
        set_mode(0, 0);
        roster::arcade = false;
        set_mode(c.mode, c.sub);
        EXPECT_EQ(player_state::can_capture(), c.saturn_play) << c.mode;
    }
}

} // namespace
