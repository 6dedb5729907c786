// The game and the setup program both save settings.ini, the setup while a
// game runs: each save must keep what the other program saved since.
#if OSTREL_WITH_SETUP_PREFERENCES
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/file_lock/file_lock.h"
#include "runtime/host/settings_host.h"
#include "setup/preferences/preferences.h"
#include "tests/support/own_process.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class TwoWritersTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path file = temp.path / "settings.ini";

    std::string slurp() const { return read_file(file); }
    // What a fresh start of each program reads from the file now.
    std::string game_reads(const char* section, const char* key) const {
        Settings model = settings_for_headless(file.string());
        return model.get(section, key);
    }
    std::string setup_reads(const char* section, const char* key) const {
        return setup::Preferences(file).get(section, key, "(none)");
    }
};

struct Field {
    const char* section;
    const char* key;
    const char* value;
};

TEST_F(TwoWritersTest, each_programs_edit_survives_the_others_save) {
    std::ofstream(file, std::ios::binary)
        << "; mine\n[display]\nscale = 3\nvsync = off\n\n[setup]\nsource = disc\n";
    testing::internal::CaptureStderr();
    host_settings_start(file.string());
    testing::internal::GetCapturedStderr();
    // The setup's window was open before the game started and keeps its view.
    setup::Preferences setup(file);

    // The setup saves every field its page shows; only vsync was changed there.
    struct Round {
        const char* what;
        bool game;  // which program saves
        std::vector<Field> sets;
        std::vector<Field> file_holds;
    } rounds[] = {
        {"the setup saves vsync, setting scale as it read it",
         false,
         {{"display", "vsync", "on"}, {"display", "scale", "3"}},
         {{"display", "vsync", "on"}, {"display", "scale", "3"}}},
        {"the game saves scale over the setup's vsync",
         true,
         {{"display", "scale", "5"}},
         {{"display", "vsync", "on"}, {"display", "scale", "5"}}},
        {"the setup saves again with its old view of scale",
         false,
         {{"display", "vsync", "on"}, {"display", "scale", "3"}, {"setup", "source", "folder"}},
         {{"display", "vsync", "on"}, {"display", "scale", "5"}, {"setup", "source", "folder"}}},
        {"the setup now edits scale itself",
         false,
         {{"display", "scale", "2"}},
         {{"display", "scale", "2"}}},
        {"the game saves another key: its scale is saved already, so the setup's stays",
         true,
         {{"audio", "volume", "40"}},
         {{"display", "scale", "2"}, {"display", "vsync", "on"}, {"audio", "volume", "40"},
          {"setup", "source", "folder"}}},
        {"the setup's next save keeps the game's volume",
         false,
         {{"display", "vsync", "adaptive"}},
         {{"display", "vsync", "adaptive"}, {"audio", "volume", "40"}, {"display", "scale", "2"}}},
    };
    for (const Round& r : rounds) {
        if (r.game) {
            for (const Field& f : r.sets) host_settings().set(f.section, f.key, f.value);
            ASSERT_TRUE(host_settings_save()) << r.what;
        } else {
            for (const Field& f : r.sets) setup.set(f.section, f.key, f.value);
            setup.save();
        }
        for (const Field& f : r.file_holds) {
            EXPECT_EQ(setup_reads(f.section, f.key), f.value) << r.what << ": " << f.key << "\n" << slurp();
            if (std::string(f.section) != "setup") {
                EXPECT_EQ(game_reads(f.section, f.key), f.value) << r.what << ": " << f.key;
            }
        }
    }
    EXPECT_EQ(slurp().rfind("; mine\n[display]\n", 0), 0u) << slurp();
}

TEST_F(TwoWritersTest, the_game_saves_over_a_file_removed_or_made_unreadable_since_it_started) {
    std::ofstream(file, std::ios::binary) << "[display]\nscale = 4\n";
    testing::internal::CaptureStderr();
    host_settings_start(file.string());
    testing::internal::GetCapturedStderr();

    // Removed: written afresh from the defaults with this process's change.
    fs::remove(file);
    host_settings().set("audio", "volume", "40");
    ASSERT_TRUE(host_settings_save());
    EXPECT_EQ(game_reads("audio", "volume"), "40");
    EXPECT_EQ(game_reads("display", "scale"), "3");

    // A folder in its place is never replaced.
    fs::remove(file);
    fs::create_directory(file);
    host_settings().set("audio", "volume", "50");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host_settings_save());
    std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("cannot be read"), std::string::npos) << notes;
    EXPECT_TRUE(fs::is_directory(file));
}

// A holder that never lets go (a program that stopped answering) costs each
// save a bounded wait, then the save goes on with one note for the run.
TEST_F(TwoWritersTest, a_lock_held_elsewhere_is_waited_for_then_saved_without_with_one_note) {
    // The game notes a lock it cannot have once per process: in a process of its own.
    in_own_process([&] {
        const std::string lock_file = file.string() + ".lock";
        {
            // The lock makes its folder when missing, and a second taker waits in vain.
            const FileLock first((temp.path / "new" / "settings.ini.lock").string(), 0);
            ASSERT_TRUE(first.held()) << first.why();
            const FileLock second((temp.path / "new" / "settings.ini.lock").string(), 50);
            EXPECT_FALSE(second.held());
            EXPECT_EQ(second.why(), "another program holds it");
        }
        EXPECT_TRUE(FileLock((temp.path / "new" / "settings.ini.lock").string(), 0).held());

        std::ofstream(file, std::ios::binary) << "[audio]\nvolume = 0\n";
        testing::internal::CaptureStderr();
        host_settings_start(file.string());
        testing::internal::GetCapturedStderr();
        const FileLock stuck(lock_file, 0);
        ASSERT_TRUE(stuck.held());
        testing::internal::CaptureStderr();
        host_settings().set("audio", "volume", "30");
        EXPECT_TRUE(host_settings_save());
        host_settings().set("audio", "volume", "40");
        EXPECT_TRUE(host_settings_save());
        setup::Preferences setup(file);
        setup.set("setup", "source", "folder");
        setup.save();
        const std::string notes = testing::internal::GetCapturedStderr();
        const std::string note = "settings.ini.lock cannot be had (another program holds it)";
        const size_t first = notes.find(note);
        ASSERT_NE(first, std::string::npos) << notes;
        const size_t second = notes.find(note, first + 1);
        ASSERT_NE(second, std::string::npos) << notes; // the setup's own
        EXPECT_EQ(notes.find(note, second + 1), std::string::npos) << notes;
        EXPECT_EQ(game_reads("audio", "volume"), "40");
        EXPECT_EQ(setup_reads("setup", "source"), "folder");
    });
}

// One program saving its own key in a tight loop, as a player clicking
// through a page would: round i saves the value i. Before each save it checks
// that the file still holds the value it saved last. The problems seen (an
// edit lost, a save that failed) are the process's exit code.
struct LoopWriter {
    bool game;
    const char* section;
    const char* key;
};

int save_in_a_loop(const LoopWriter& w, const fs::path& file, int rounds) {
    int problems = 0;
    if (w.game) host_settings_start(file.string());
    setup::Preferences setup(file);
    for (int i = 1; i <= rounds; i++) {
        if (i > 1 && setup::Preferences(file).get(w.section, w.key, "") != std::to_string(i - 1)) problems++;
        const std::string value = std::to_string(i);
        if (w.game) {
            host_settings().set(w.section, w.key, value);
            if (!host_settings_save()) problems++;
        } else {
            setup.set(w.section, w.key, value);
            try {
                setup.save();
            } catch (const std::runtime_error&) {
                problems++;
            }
        }
    }
    return problems;
}

TEST_F(TwoWritersTest, two_processes_saving_other_keys_in_a_loop_lose_no_edit) {
    constexpr int kRounds = 100;
    struct Case {
        const char* what;
        LoopWriter a, b;
    } cases[] = {
        {"the setup against a running game", {false, "setup", "source"}, {true, "audio", "volume"}},
        {"two setup programs", {false, "setup", "source"}, {false, "replays", "sort"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << "[audio]\nvolume = 0\n\n[setup]\nsource = 0\n\n[replays]\nsort = 0\n";
        std::vector<pid_t> children;
        for (const LoopWriter* w : {&c.a, &c.b}) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The game's start notes go nowhere; only the exit code counts.
                if (!std::freopen("/dev/null", "w", stderr)) _exit(255);
                _exit(std::min(save_in_a_loop(*w, file, kRounds), 250));
            }
            children.push_back(child);
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "edits lost or saves failed";
        }
        for (const LoopWriter* w : {&c.a, &c.b})
            EXPECT_EQ(setup_reads(w->section, w->key), std::to_string(kRounds)) << w->key << "\n" << slurp();
    }
}

}  // namespace
#endif
