// The game and the setup program both save settings.ini, the setup while a
// game runs: each save must keep what the other program saved since.
#if OSTREL_WITH_SETUP_PREFERENCES
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/host/settings_host.h"
#include "setup/preferences/preferences.h"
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

}  // namespace
#endif
