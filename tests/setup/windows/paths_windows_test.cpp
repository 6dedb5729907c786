// Paths on Windows: wide inside, UTF-8 wherever they meet SDL, curl or the
// player; the game programs in their own folder; every file the setup reads
// and replaces under a folder whose name is not in any code page.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"
#include "runtime/tools/replay/replay.h"
#include "setup/disc/arcade.h"
#include "setup/disc/import.h"
#include "setup/disc/sha1.h"
#include "setup/paths.h"
#include "setup/wizard.h"
#include "tests/setup/installed_editions.h"
#include "tests/setup/windows/windows_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/held_temporary.h"

namespace fs = std::filesystem;

namespace {

const char* const kName = "Jörg Ünal 日本語 ✈";
// The same characters as above, written as escapes so that the wide value does not depend on how
// the compiler reads this file's encoding.
const wchar_t* const kWideName = L"J\u00f6rg \u00dcnal \u65e5\u672c\u8a9e \u2708";

// Opens by the wide path and in binary, so line endings stay as stored. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Utf8Paths, survive_the_round_trip_through_wide_paths) {
    const fs::path path = path_from_utf8(kName);
    EXPECT_EQ(path.native(), std::wstring(kWideName));
    EXPECT_EQ(path_to_utf8(path), kName);
    // The first part already ends in a separator, so joining adds none there and one backslash
    // before the file name.
    const fs::path nested = path_from_utf8("C:\\Users\\") / path_from_utf8(kName) / "settings.ini";
    EXPECT_EQ(path_to_utf8(nested), std::string("C:\\Users\\") + kName + "\\settings.ini");
    EXPECT_EQ(path_to_utf8(path_from_utf8(path_to_utf8(nested))), path_to_utf8(nested));
}

TEST(Utf8Paths, files_under_a_non_ascii_folder_are_read_replaced_and_digested) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const fs::path folder = dir.path / path_from_utf8(kName);
    const std::string file = path_to_utf8(folder / "inner" / "saved.bin");

    // Neither the named folder nor "inner" exists yet; the second call then covers replacing a
    // file that is already there.
    ASSERT_EQ(file_replace(file, "first"), FileReplace::replaced) << "creates the folders on the way";
    ASSERT_EQ(file_replace(file, "second"), FileReplace::replaced);
    const FileRead read = file_read(file, 100);
    EXPECT_EQ(read.status, FileRead::loaded);
    EXPECT_EQ(read.bytes, "second");
    // A successful replace must leave nothing under the temporary name.
    EXPECT_FALSE(fs::exists(path_from_utf8(file_temporary(file))));
    EXPECT_EQ(slurp(folder / "inner" / "saved.bin"), "second") << "the same file by its wide name";
    EXPECT_EQ(file_read(path_to_utf8(folder / "none"), 100).status, FileRead::missing);
    EXPECT_EQ(file_read(path_to_utf8(folder), 100).why, "it is a folder");
    // The file holds 6 bytes and the limit is 3: the read fails as a whole instead of returning
    // the first 3, and this is told apart from a missing file.
    EXPECT_EQ(file_read(file, 3).status, FileRead::failed) << "longer than allowed";

    disc::Progress progress;
    // The digest of the file on disk must equal that of the same 6 bytes in memory; the length
    // leaves out the terminating zero.
    EXPECT_EQ(disc::file_sha1(path_from_utf8(file), progress), disc::sha1("second", 6));

    ostrel_replay::Tape tape;
    tape.duration = 600;
    tape.changes = {{10, 0x1230, 0, false}, {20, 0, 0x8000, true}};
    const fs::path replay = folder / path_from_utf8("Runde ✈.oqr");
    ostrel_replay::write(replay, tape);
    EXPECT_EQ(ostrel_replay::read(replay), tape);
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().wstring().find(L".tmp-"), std::wstring::npos)
            << "no staging folder left";
}

TEST(Utf8Paths, a_file_that_is_replaced_while_it_is_being_written_is_left_to_that_writer) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string file = path_to_utf8(dir.path / path_from_utf8(kName));
    // Optional, so that the other writer can be ended before its file is read back below.
    std::optional<HeldTemporary> other;
    other.emplace(path_from_utf8(file_temporary(file)), "another program's save in progress");
    EXPECT_EQ(file_replace(file, "mine"), FileReplace::not_replaced);
    other.reset();
    EXPECT_FALSE(fs::exists(path_from_utf8(file)));
    // The refused save neither created the target nor overwrote or deleted the other writer's
    // bytes.
    EXPECT_EQ(slurp(path_from_utf8(file_temporary(file))), "another program's save in progress");
}

TEST(WindowsPaths, the_game_programs_live_in_the_game_folder_beside_the_setup) {
    const setup::Paths paths = setup::setup_paths();
    const fs::path base = path_from_utf8(SDL_GetBasePath());
    EXPECT_EQ(paths.game_program, base / "Game" / "OstrelQuindle.exe");
    EXPECT_EQ(paths.ui_font, base / "Inter-Regular.ttf");
    EXPECT_TRUE(fs::is_regular_file(paths.ui_font)) << "the build places the font beside the setup program";
    // The data folder lies two levels below the folder of this name, hence the two steps up.
    EXPECT_EQ(paths.data_dir.parent_path().parent_path().filename(), "Ostrel Quindle");
    EXPECT_TRUE(fs::is_directory(paths.data_dir));
}

using WindowsFonts = WindowsSystem;

TEST_F(WindowsFonts, the_fallbacks_are_the_system_folders_fonts_that_are_there_in_order) {
    fs::create_directories(root / "Fonts");
    for (const char* name : {"seguisym.ttf", "msyh.ttc", "arial.ttf"})
        std::ofstream(root / "Fonts" / name) << "font";
    // Written in the opposite order to the one expected, so creation order does not decide.
    // arial.ttf is present but is not one of the fallbacks.
    const std::vector<fs::path> expected = {root / "Fonts" / "msyh.ttc", root / "Fonts" / "seguisym.ttf"};
    EXPECT_EQ(setup::fallback_fonts(), expected);
    unset_root();
    // Without a system folder the list is empty and nothing is thrown, unlike the search for curl.
    EXPECT_TRUE(setup::fallback_fonts().empty());
}

TEST(WindowsPaths, the_games_start_from_the_game_folder_and_not_from_beside_the_setup) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const fs::path data = dir.path / path_from_utf8(kName);
    install_saturn(data);
    install_arcade(data);
    const fs::path stand_in = path_from_utf8(SDL_GetBasePath()) / "fake_curl.exe";
    // The programs first lie beside the setup, while the wizard is pointed at the Game folder,
    // which does not exist yet.
    for (const char* name : {"OstrelQuindle.exe", "OstrelQuindleSTV.exe"})
        fs::copy_file(stand_in, dir.path / name);

    setup::Wizard wizard(nullptr,
                         {data, dir.path / "Game" / "OstrelQuindle.exe", dir.path / "Inter-Regular.ttf"});
    for (auto media : {game_download::Media::saturn, game_download::Media::arcade}) {
        SCOPED_TRACE(int(media));
        // Cleared so that the second medium has to produce the message itself.
        wizard.error.clear();
        wizard.launch(media, false, "", false, false);
        EXPECT_EQ(wizard.error, "Game program missing. Reinstall the playtest.");
        EXPECT_EQ(wizard.game_process, nullptr);
    }

    fs::create_directories(dir.path / "Game");
    // Moved, not copied: from here on the programs exist in the Game folder alone.
    for (const char* name : {"OstrelQuindle.exe", "OstrelQuindleSTV.exe"})
        fs::rename(dir.path / name, dir.path / "Game" / name);
    // Both programs add a byte to the same "runs" file in their folder, so its size is 1 after the
    // first medium and 2 after the second.
    size_t expected_runs = 0;
    for (auto media : {game_download::Media::saturn, game_download::Media::arcade}) {
        SCOPED_TRACE(int(media));
        wizard.launch(media, false, "", false, false);
        ASSERT_NE(wizard.game_process, nullptr) << wizard.error;
        // A time limit, so that a program that never ends cannot hang the test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (wizard.poll_running_game() && std::chrono::steady_clock::now() < end)
            SDL_Delay(5);
        EXPECT_EQ(wizard.error, "");
        EXPECT_EQ(slurp(dir.path / "Game" / "runs").size(), ++expected_runs);
        EXPECT_TRUE(fs::exists(data / "last-game.log")) << "opened by its UTF-8 name";
    }
}

TEST(WindowsPaths, replays_in_a_non_ascii_data_folder_are_imported_watched_exported_and_recorded) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const fs::path data = dir.path / path_from_utf8(kName);
    install_saturn(data);
    const fs::path game = dir.path / "Game";
    fs::create_directories(game);
    fs::copy_file(path_from_utf8(SDL_GetBasePath()) / "fake_curl.exe", game / "OstrelQuindle.exe");
    setup::Wizard wizard(nullptr, {data, game / "OstrelQuindle.exe", dir.path / "Inter-Regular.ttf"});
    // The wizard learns of the program's end by being polled, so its error and status are checked
    // only after this returns.
    auto wait_end = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (wizard.poll_running_game() && std::chrono::steady_clock::now() < end)
            SDL_Delay(5);
    };

    ostrel_replay::Tape tape;
    tape.duration = 600;
    tape.changes = {{10, 0x1230, 0, false}};
    const fs::path source = dir.path / path_from_utf8("Quelle ✈.oqr");
    ostrel_replay::write(source, tape);
    wizard.import_replay(source);
    ASSERT_EQ(wizard.error, "");
    EXPECT_EQ(wizard.status, "Imported Quelle ✈.oqr.");
    // Stops the test here if the list is empty, as the next line takes its first entry.
    ASSERT_EQ(wizard.replay_list.size(), 1u);
    EXPECT_EQ(path_from_utf8(wizard.selected_replay), wizard.replay_list[0]);

    wizard.watch_replay();
    ASSERT_NE(wizard.game_process, nullptr) << wizard.error;
    wait_end();
    EXPECT_EQ(wizard.error, "");
    const std::string args = slurp(game / "args");
    // One argument stands on each line, so the line breaks on both sides prove that the path
    // arrived whole, as a single argument and in UTF-8.
    EXPECT_NE(args.find("--play-replay\n" + wizard.selected_replay + "\n"), std::string::npos) << args;

    const fs::path target = data / path_from_utf8("Kopie ✈.oqr");
    wizard.export_replay(target);
    EXPECT_EQ(wizard.error, "");
    EXPECT_EQ(wizard.status, "Exported to " + path_to_utf8(target));
    // The exported copy is compared by content with the tape written at the start, which covers
    // import and export together.
    EXPECT_EQ(ostrel_replay::read(target), tape);

    wizard.record_game(game_download::Media::saturn, false);
    ASSERT_NE(wizard.game_process, nullptr) << wizard.error;
    wait_end();
    EXPECT_EQ(wizard.error, "");
    EXPECT_EQ(wizard.status, "Recording saved. Play it here or export a copy.");
    EXPECT_TRUE(fs::is_regular_file(path_from_utf8(wizard.selected_replay))) << wizard.selected_replay;
    // The UTF-8 bytes of the folder name must appear unchanged in the selected path, which also
    // places the recording under that folder.
    EXPECT_NE(wizard.selected_replay.find(kName), std::string::npos);
}

TEST(WindowsPaths, settings_in_a_non_ascii_data_folder_keep_the_reflex_choice) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const fs::path data = dir.path / path_from_utf8(kName);
    fs::create_directories(data);
    {
        setup::Wizard wizard(nullptr, {data, data / "OstrelQuindle.exe", data / "Inter-Regular.ttf"});
        EXPECT_EQ(wizard.reflex, 2) << "Boost without a reflex key";
        wizard.page = setup::Page::picture;
        // 0 differs from the default of 2, so the later reload can give 0 only if it was saved.
        wizard.reflex = 0;
        ASSERT_TRUE(wizard.save_options()) << wizard.error;
    }
    // The line breaks on both sides match the section as a complete line, not as part of another
    // one; the key below is matched likewise, with 0 stored as the word "off".
    EXPECT_NE(slurp(data / "settings.ini").find("\n[display]\n"), std::string::npos);
    EXPECT_NE(slurp(data / "settings.ini").find("\nreflex = off\n"), std::string::npos);
    // A new wizard, made after the first is gone, has only the file to take the choice from.
    setup::Wizard again(nullptr, {data, data / "OstrelQuindle.exe", data / "Inter-Regular.ttf"});
    EXPECT_EQ(again.reflex, 0);
}

} // namespace
