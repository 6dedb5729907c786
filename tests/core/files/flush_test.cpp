// The whole-file helpers when the folder's flush after a rename that worked is
// refused: the new file is in place, and the writers say that it is in place
// but not flushed, never that it could not be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/files/files.h"
#include "runtime/host/settings/settings_file.h"
#include "runtime/host/settings_host.h"
#include "runtime/tools/movie.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/frame.h"
#include "tests/support/read_file.h"
#include "tests/support/refused_folder_flush.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Makes every test here run with the folder's flush refused. The switch is global, so TearDown
// must turn it off or later tests of the same program would meet the refusal. The temporary folder
// is a member and is therefore made before SetUp turns the switch on.
struct RefusedFolderFlush : ::testing::Test {
    TempFolder temp;
    void SetUp() override { g_refuse_folder_flush = true; }
    void TearDown() override { g_refuse_folder_flush = false; }
    // The exact text expected for a file. Its reason in brackets is the system's wording for EIO,
    // so the error of the refused flush has to survive until the message is built.
    std::string in_place(const fs::path& file) {
        return file.string() + " is in place, but cannot be flushed to the disk (Input/output error)";
    }
};

TEST_F(RefusedFolderFlush, a_replaced_or_moved_file_is_in_place_and_not_flushed) {
    const fs::path file = temp.path / "saves.bin";
    std::ofstream(file) << "old";
    // Cleared so that an error left from earlier cannot supply the reason in the message.
    errno = 0;
    EXPECT_EQ(file_replace(file.string(), "new"), FileReplace::not_flushed);
    EXPECT_EQ(file_not_flushed(file.string()), in_place(file));
    EXPECT_EQ(read_file(file), "new");
    EXPECT_FALSE(fs::exists(file_temporary((temp.path / "saves.bin").string())));

    std::ofstream(temp.path / "staged") << "moved";
    errno = 0;
    EXPECT_EQ(file_move_into_place((temp.path / "staged").string(), file.string()), FileMove::not_flushed);
    EXPECT_EQ(file_not_flushed(file.string()), in_place(file));
    EXPECT_EQ(read_file(file), "moved");
    // The first move took the staged file away, so there is no source now. This is a real failure
    // and must be told apart from a move that worked but was not flushed.
    EXPECT_EQ(file_move_into_place((temp.path / "staged").string(), file.string()), FileMove::not_moved);

    EXPECT_EQ(settings_store_file(file.string(), "stored"), SettingsStore::not_flushed);
    // The bool form counts a text that is in place as stored, and passes the refused flush on
    // through the optional string. Storing the same text again must still report it.
    EXPECT_TRUE(settings_store(file.string(), "stored")) << "the text is at its name";
    std::string unflushed;
    EXPECT_TRUE(settings_store(file.string(), "stored", &unflushed));
    EXPECT_EQ(unflushed, in_place(file));
}

// The game's settings file: written with the defaults at the first start and
// saved after a change, each time in place and said to be so.
TEST_F(RefusedFolderFlush, the_settings_file_is_in_place_and_said_to_be) {
    const fs::path file = temp.path / "settings.ini";
    testing::internal::CaptureStderr();
    host_settings_start(file.string());
    host_settings().set("audio", "volume", "70");
    EXPECT_TRUE(host_settings_save());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("written with the defaults"), std::string::npos) << log;
    const std::string said = "settings: " + in_place(file) + "\n";
    // This has to be an ASSERT: if the text were missing, npos + 1 would wrap to 0 and the next
    // search would start again at the beginning.
    ASSERT_NE(log.find(said), std::string::npos) << log;
    // Searching from one past the first match finds the second note. The start writes the defaults
    // and the save writes the change, and each must report its own refused flush.
    EXPECT_NE(log.find(said, log.find(said) + 1), std::string::npos) << "the save's own note: " << log;
    EXPECT_EQ(log.find("cannot write"), std::string::npos) << log;
    EXPECT_NE(read_file(file).find("volume = 70"), std::string::npos);
    // Turns the global settings away from the file in this test's temporary folder.
    host_settings_start("-");
}

TEST_F(RefusedFolderFlush, the_writers_say_the_file_is_in_place) {
    Frame frame;
    frame.width = 1;
    frame.height = 1;
    frame.pixels = {0x00808080};
    const fs::path picture = temp.path / "shot.png";
    testing::internal::CaptureStderr();
    // The picture writer returns true and puts the note on stderr, while the replay writer below
    // reports the same state by throwing NotFlushed.
    EXPECT_TRUE(write_png(picture.string(), frame));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(in_place(picture) + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot write"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(picture));

    ostrel_replay::Tape tape;
    tape.duration = 10;
    const fs::path replay = temp.path / "run.oqr";
    try {
        ostrel_replay::write(replay, tape);
        ADD_FAILURE() << "the refused flush went unsaid";
    } catch (const ostrel_replay::NotFlushed& e) {
        EXPECT_EQ(std::string(e.what()), "The replay " + in_place(replay) + ".");
    }
    // The exception comes after the file is in place, so the replay must read back whole.
    EXPECT_EQ(ostrel_replay::read(replay).duration, 10);
}

} // namespace
