// The replay library through the Wizard: which files it lists and in what
// order, how imported replays are named, exports, the checks before a replay
// is played, and what a finished transfer does to the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "runtime/tools/replay/replay.h"
#include "setup/wizard.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

ostrel_replay::Tape tape(bool arcade, bool legacy = false, bool enhanced = false, u8 rules = 0) {
    ostrel_replay::Tape t;
    t.arcade = arcade || enhanced;
    t.legacy = legacy;
    t.enhanced = enhanced;
    t.rules = rules;
    t.duration = 90;
    t.changes = {{1, 0x0800, 0, false}};
    return t;
}

struct Library : ::testing::Test {
    TempFolder dir;
    setup::Paths paths() const {
        return {dir.path, dir.path / "OstrelQuindle", dir.path / "Inter-Regular.ttf"};
    }
    fs::path library() const { return dir.path / "replays"; }
    fs::path make(const fs::path& relative, const ostrel_replay::Tape& t = tape(false)) {
        const fs::path p = library() / relative;
        fs::create_directories(p.parent_path());
        ostrel_replay::write(p, t);
        return p;
    }
    std::vector<std::string> folders() const {
        std::vector<std::string> names;
        if (!fs::is_directory(library())) return names;
        for (const auto& e : fs::directory_iterator(library()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

const std::string kId = "0123456789abcdef0123456789abcdef";

TEST_F(Library, lists_own_named_files_and_online_runs_newest_first) {
    make("loose.oqr");
    make("2024-01-01 10.00.00 Saturn/2024-01-01 10.00.00 Saturn.oqr");
    make("2024-03-09 21.07.45 ST-V/2024-03-09 21.07.45 ST-V.oqr", tape(true));
    make("2024-05-05 05.05.05 Saturn/other name.oqr");
    make("online/" + kId + "/Online - ACE - 1,000.oqr", tape(true));
    make("online/stray.oqr");
    fs::create_directories(library() / "online" / kId / "notes.txt");
    setup::Wizard w(nullptr, paths());
    w.selected_replay = (library() / "gone" / "gone.oqr").string();
    w.share_link = "https://example.test/r/x";
    w.refresh_replays();
    EXPECT_EQ(w.share_link, "");
    const std::vector<fs::path> expected = {
        library() / "online" / kId / "Online - ACE - 1,000.oqr",
        library() / "2024-03-09 21.07.45 ST-V" / "2024-03-09 21.07.45 ST-V.oqr",
        library() / "2024-01-01 10.00.00 Saturn" / "2024-01-01 10.00.00 Saturn.oqr",
    };
    EXPECT_EQ(w.replay_list, expected);
    EXPECT_EQ(w.selected_replay, expected[0].string()) << "a vanished selection moves to the first";

    w.selected_replay = expected[2].string();
    w.refresh_replays();
    EXPECT_EQ(w.selected_replay, expected[2].string()) << "a listed selection stays";

    fs::remove_all(library());
    w.refresh_replays();
    EXPECT_TRUE(w.replay_list.empty());
    EXPECT_EQ(w.selected_replay, "");
}

TEST_F(Library, imports_are_named_by_time_and_edition_and_never_collide) {
    struct Case {
        ostrel_replay::Tape t;
        const char* ending;
    } cases[] = {
        {tape(false), " Saturn"},
        {tape(true), " ST-V"},
        {tape(true, false, true), " Enhanced"},
        {tape(false, true), " Saturn Ilvo"},
    };
    const fs::path source = dir.path / "source.oqr";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        ostrel_replay::write(source, c.t);
        setup::Wizard w(nullptr, paths());
        // Three imports of one second share a name; a second that ticks over in between starts again.
        std::vector<std::string> names;
        for (int attempt = 0; attempt < 5; attempt++) {
            fs::remove_all(library());
            names.clear();
            for (int i = 0; i < 3; i++) {
                w.import_replay(source);
                ASSERT_EQ(w.error, "");
                names.push_back(fs::path(w.selected_replay).stem().string());
            }
            if (names[0].substr(0, 19) == names[2].substr(0, 19)) break;
        }
        EXPECT_EQ(names[0].substr(19), c.ending);
        EXPECT_EQ(names[1], names[0] + " (2)");
        EXPECT_EQ(names[2], names[0] + " (3)");
        EXPECT_EQ(fs::path(w.selected_replay).parent_path().filename(), names[2]);
        EXPECT_EQ(w.status, "Imported source.oqr.");
        EXPECT_EQ(ostrel_replay::read(w.selected_replay), c.t);
        EXPECT_EQ(w.replay_list.size(), 3u);
    }
}

TEST_F(Library, a_file_that_is_no_replay_is_refused_and_leaves_no_folder) {
    std::ofstream(dir.path / "notes.oqr") << "hello there, not a replay";
    setup::Wizard w(nullptr, paths());
    w.import_replay(dir.path / "notes.oqr");
    EXPECT_EQ(w.error, "Choose a Ostrel Quindle replay (.oqr).");
    EXPECT_TRUE(folders().empty());
    EXPECT_EQ(w.status, "");
}

TEST_F(Library, an_export_replaces_the_target_and_leaves_no_staging_folder) {
    const fs::path replay = make("a/a.oqr", tape(true));
    const fs::path target = dir.path / "out.oqr";
    std::ofstream(target) << "old";
    setup::Wizard w(nullptr, paths());
    w.selected_replay = replay.string();
    w.export_replay(target);
    EXPECT_EQ(w.error, "");
    EXPECT_EQ(w.status, "Exported to " + target.string());
    EXPECT_EQ(read_file(target), read_file(replay));
    EXPECT_FALSE(fs::exists(target.string() + ".tmp-0"));
}

TEST_F(Library, an_export_into_a_folder_that_cannot_be_written_names_the_folder) {
    const fs::path replay = make("a/a.oqr", tape(true));
    std::ofstream(dir.path / "plain-file") << "x";
    for (const fs::path& folder : {dir.path / "plain-file", dir.path / "missing"}) {
        SCOPED_TRACE(folder);
        setup::Wizard w(nullptr, paths());
        w.selected_replay = replay.string();
        w.status = "earlier";
        w.export_replay(folder / "out.oqr");
        EXPECT_EQ(w.error, "Cannot save the replay in " + folder.string() + "; choose another folder.");
        EXPECT_EQ(w.status, "");
    }
}

TEST_F(Library, playing_a_replay_first_asks_for_the_data_it_needs) {
    struct Case {
        ostrel_replay::Tape t;
        bool saturn, arcade, ilvo;
        setup::Page page;
        const char* status;
    } cases[] = {
        {tape(true), true, false, false, setup::Page::files, "Install ST-V Arcade for this replay."},
        {tape(false), false, true, false, setup::Page::files, "Install Saturn for this replay."},
        {tape(false, true), true, false, false, setup::Page::experimental,
         "Install Ilvo to watch this replay."},
        {tape(true, false, true, ostrel_replay::saturn_bullets), false, true, true, setup::Page::files,
         "Install the Saturn disc to watch this Enhanced replay with Saturn bullet graphics."},
    };
    const fs::path replay = library() / "r" / "r.oqr";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        make("r/r.oqr", c.t);
        setup::Wizard w(nullptr, paths());
        w.show_page(setup::Page::replays);
        w.selected_replay = replay.string();
        w.saturn_installed = c.saturn;
        w.arcade_installed = c.arcade;
        w.ilvo_installed = c.ilvo;
        w.watch_replay();
        EXPECT_EQ(w.page, c.page);
        EXPECT_EQ(w.status, c.status);
        EXPECT_EQ(w.game_process, nullptr);
    }
}

TEST_F(Library, a_finished_link_import_joins_the_library_and_its_download_folder_goes) {
    const fs::path download = dir.path / "replay-import-1" / (kId + ".oqr");
    fs::create_directories(download.parent_path());
    ostrel_replay::write(download, tape(true));
    setup::Wizard w(nullptr, paths());
    w.page = setup::Page::replays;
    std::promise<setup::ReplayTransfer> done;
    w.replay_transfer = done.get_future();
    w.poll_replay_transfer();
    EXPECT_TRUE(w.replay_transfer.valid()) << "still running";
    done.set_value({"", "", download.string(), ""});
    w.poll_replay_transfer();
    EXPECT_FALSE(w.replay_transfer.valid());
    EXPECT_EQ(w.status, "Imported " + kId + ".oqr.");
    EXPECT_FALSE(fs::exists(download.parent_path()));
    ASSERT_EQ(w.replay_list.size(), 1u);
    EXPECT_EQ(w.selected_replay, w.replay_list[0].string());

    std::promise<setup::ReplayTransfer> failed;
    w.replay_transfer = failed.get_future();
    w.status = "Sharing replay";
    failed.set_value({"", "Replay uploads are off in Experimental.", "", ""});
    w.poll_replay_transfer();
    EXPECT_EQ(w.error, "Replay uploads are off in Experimental.");
    EXPECT_EQ(w.status, "");
}

TEST_F(Library, a_transfer_still_running_when_the_setup_closes_leaves_no_download) {
    const fs::path download = dir.path / "replay-import-2" / (kId + ".oqr");
    fs::create_directories(download.parent_path());
    ostrel_replay::write(download, tape(true));
    {
        setup::Wizard w(nullptr, paths());
        w.replay_transfer = std::async(std::launch::async, [download] {
            return setup::ReplayTransfer{"", "", download.string(), ""};
        });
    }
    EXPECT_FALSE(fs::exists(download.parent_path()));
    EXPECT_TRUE(folders().empty());
}

} // namespace
