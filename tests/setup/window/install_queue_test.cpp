// The install queue and the local import through the Wizard, without a
// window: the quick install's ends, pausing, dropped paths one job at a time,
// the arcade sets chosen in two steps, and the dialog answers.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/tools/replay/replay.h"
#include "setup/disc/staging.h"
#include "setup/wizard.h"
#include "tests/setup/installed_editions.h"
#include "tests/support/age.h"
#include "tests/support/own_process.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;
using game_download::Media;

namespace {

struct Queue : ::testing::Test {
    TempFolder dir;
    setup::Paths paths() const {
        return {dir.path / "data", dir.path / "OstrelQuindle", dir.path / "Inter.ttf"};
    }
    std::string settings() const {
        std::ifstream in(dir.path / "data" / "settings.ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Polls as the frame loop does until the job and the queue are done.
    static void settle(setup::Wizard& w) {
        wait_until([&] {
            w.poll_import();
            return !(w.job.valid() || !w.import_queue.empty() || w.quick_install);
        });
    }
    void SetUp() override { fs::create_directories(dir.path / "data"); }
};

// No mirror is published in this build, so every download fails at once.
TEST_F(Queue, a_quick_install_whose_downloads_fail_ends_paused_with_one_line_per_edition) {
    setup::Wizard w(nullptr, paths());
    w.begin_quick_install();
    EXPECT_TRUE(w.quick_install);
    EXPECT_EQ(w.quick_step, 1);
    EXPECT_EQ(w.job_media, Media::arcade); // the arcade set first
    settle(w);
    EXPECT_FALSE(w.quick_install);
    EXPECT_EQ(w.quick_step, 2);
    EXPECT_EQ(w.error,
              "ST-V Arcade \xC2\xB7 No download source is set up for this build; choose local files.\n"
              "Saturn \xC2\xB7 No download source is set up for this build; choose local files.");
    EXPECT_NE(settings().find("downloads = paused"), std::string::npos) << settings();
    EXPECT_FALSE(w.needs_download(Media::arcade)); // failed in this quick install
    // Nothing of the jobs is left in the data folder but the settings and their lock.
    for (const auto& e : fs::directory_iterator(dir.path / "data"))
        EXPECT_TRUE(e.path().filename() == "settings.ini" || e.path().filename() == "settings.ini.lock")
            << e.path();
    // Starting again tries both once more.
    w.begin_quick_install();
    EXPECT_TRUE(w.needs_download(Media::saturn));
    settle(w);
}

TEST_F(Queue, pausing_collects_the_job_silently_and_stops_the_quick_install) {
    setup::Wizard w(nullptr, paths());
    w.begin_quick_install();
    w.pause_install();
    EXPECT_FALSE(w.quick_install);
    settle(w);
    EXPECT_EQ(w.error, "");
    EXPECT_FALSE(w.quick_install);
    EXPECT_EQ(w.quick_step, 1);
    EXPECT_NE(settings().find("downloads = paused"), std::string::npos) << settings();
}

TEST_F(Queue, a_finished_job_writes_its_marker_and_moves_on_to_the_edition) {
    const fs::path data = dir.path / "data";
    install_saturn(data);
    install_arcade(data);
    struct Case {
        const char* what;
        Media media;
        bool quick;          // the quick install's last download
        bool marker_blocked; // a folder where the marker file goes
        const char* marker;  // the file written, "" for none
        setup::Page page;
        const char* error;
        const char* downloads; // [setup] downloads afterwards
    };
    const Case cases[] = {
        {"a Saturn disc", Media::saturn, false, false, "setup-complete", setup::Page::play, "", ""},
        {"the arcade sets", Media::arcade, false, false, "stv-setup-complete", setup::Page::play, "", ""},
        {"the fourth ship", Media::ilvo, false, false, "", setup::Page::experimental, "", ""},
        {"the quick install's last download", Media::arcade, true, false, "stv-setup-complete",
         setup::Page::play, "", "complete"},
        {"a marker that cannot be written", Media::saturn, false, true, "", setup::Page::files,
         "Could not update your settings. Close any other copy of the game and try again.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"setup-complete", "stv-setup-complete", "settings.ini"})
            fs::remove_all(data / name);
        if (c.marker_blocked) fs::create_directories(data / "setup-complete" / "inside");
        setup::Wizard w(nullptr, paths());
        w.show_page(setup::Page::files);
        w.job_media = c.media;
        w.quick_install = c.quick;
        w.quick_step = c.quick ? 1 : 0;
        std::strcpy(w.path_text.data(), "/some/folder");
        std::promise<std::string> done;
        done.set_value("");
        w.job = done.get_future();
        w.poll_import();
        EXPECT_FALSE(w.job.valid());
        EXPECT_EQ(w.error, c.error);
        EXPECT_EQ(w.page, c.page);
        EXPECT_FALSE(w.quick_install);
        for (const char* name : {"setup-complete", "stv-setup-complete"}) {
            if (c.marker_blocked && std::string(name) == "setup-complete") continue;
            EXPECT_EQ(fs::exists(data / name), std::string(name) == c.marker) << name;
        }
        if (*c.marker) {
            EXPECT_EQ(read_file(data / c.marker), "1\n");
        }
        EXPECT_EQ(w.preferences.get("setup", "downloads", ""), c.downloads);
        if (*c.downloads) {
            EXPECT_NE(settings().find("downloads = complete"), std::string::npos) << settings();
        }
        EXPECT_EQ(w.path_text[0] == '\0', c.media != Media::ilvo)
            << "the field of the edition's page is cleared";
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".new"), std::string::npos)
                << "no temporary file left";
    }
}

TEST_F(Queue, dropped_paths_start_one_job_each_and_in_order) {
    setup::Wizard w(nullptr, paths());
    for (const char* name : {"a", "b", "c"})
        w.import_queue.push_back((dir.path / name).string());
    w.poll_import();
    EXPECT_TRUE(w.job.valid());
    EXPECT_EQ(w.import_queue.size(), 2u);
    w.poll_import(); // still busy, or just collected: never two jobs at once
    EXPECT_GE(w.import_queue.size(), 1u);
    settle(w);
    EXPECT_TRUE(w.import_queue.empty());
    EXPECT_EQ(w.error, "Location not found. Choose your game folder.");
}

TEST_F(Queue, a_close_accepted_in_the_same_frame_starts_nothing_new) {
    setup::Wizard w(nullptr, paths());
    w.import_queue.push_back((dir.path / "a").string());
    w.import_queue.push_back((dir.path / "b").string());
    w.poll_import();
    ASSERT_TRUE(w.job.valid());
    w.job.wait();
    w.quitting = true;
    w.poll_import();
    EXPECT_FALSE(w.job.valid());
    EXPECT_EQ(w.import_queue.size(), 1u);
}

TEST_F(Queue, the_arcade_sets_can_be_chosen_one_after_the_other) {
    fs::create_directories(dir.path / "bios");
    fs::create_directories(dir.path / "game");
    std::ofstream(dir.path / "bios" / "stvbios.zip") << "not a real set";
    std::ofstream(dir.path / "game" / "minkobar.zip") << "not a real set";
    setup::Wizard w(nullptr, paths());
    w.start_import("\"" + (dir.path / "bios" / "stvbios.zip").string() + "\"");
    EXPECT_EQ(w.status, "BIOS ready. Choose minkobar.zip.");
    EXPECT_EQ(w.job_media, Media::arcade);
    EXPECT_FALSE(w.job.valid());
    w.start_import((dir.path / "game" / "minkobar.zip").string());
    EXPECT_TRUE(w.job.valid());
    settle(w);
    EXPECT_FALSE(w.error.empty()); // the made-up sets are refused by the import
    EXPECT_FALSE(fs::exists(dir.path / "data" / "stv-setup-complete"));

    // The next import starts afresh: the game set of the failed one is not taken again.
    w.start_import((dir.path / "bios").string());
    EXPECT_EQ(w.status, "BIOS ready. Choose minkobar.zip.");
    EXPECT_FALSE(w.job.valid());
    EXPECT_TRUE(w.arcade_files.game_set.empty());
}

TEST_F(Queue, a_copy_that_cannot_write_names_the_folder) {
    install_arcade(dir.path / "source");
    setup::Paths blocked = paths();
    blocked.data_dir = dir.path / "blocked" / "data";
    std::ofstream(dir.path / "blocked") << "a file where the data folder's parent should be";
    setup::Wizard w(nullptr, blocked);
    w.start_import((dir.path / "source" / "stv").string(), Media::arcade);
    ASSERT_TRUE(w.job.valid()) << w.error;
    settle(w);
    EXPECT_EQ(w.error, "Cannot copy files in " + dir.path.string() +
                           ". Check folder access and free space. (" + blocked.data_dir.string() +
                           ": Not a directory)");
}

// The staging folder the import could not make there is a name the player
// never saw: the message names the data folder that refused it.
TEST_F(Queue, an_import_into_a_data_folder_it_cannot_write_names_that_folder) {
    install_arcade(dir.path / "source");
    const fs::path data = dir.path / "data";
    const fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.path, readable);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.path / "source"))
        if (entry.is_directory()) fs::permissions(entry.path(), readable);
    fs::permissions(data, readable & ~fs::perms::owner_write);
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(answer[0]);
        // The super-user writes into any folder; as nobody this one is read-only.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
        setup::Wizard w(nullptr, paths());
        w.start_import((dir.path / "source" / "stv").string(), Media::arcade);
        settle(w);
        const bool written = write(answer[1], w.error.data(), w.error.size()) == ssize_t(w.error.size());
        _exit(written ? 0 : 4);
    }
    close(answer[1]);
    std::string error;
    char buffer[512];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, size_t(n));
    close(answer[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(data, readable);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(error, "Cannot copy files in " + data.string() + ". Check folder access and free space. (" +
                         data.string() + ": Permission denied)");
}

// Each source that cannot be read is refused in one line naming it and the
// system's reason, before anything reads it: a FIFO would hold the import up
// for ever.
TEST_F(Queue, a_source_that_cannot_be_read_is_named_with_the_reason) {
    struct Case {
        const char* what;
        std::string source; // below dir
        bool fifo;
        std::string error;   // with the source's path for %
        bool folder = false; // the folder that holds the source is chosen
    } cases[] = {
        {"a FIFO in place of the arcade game set", "sets/minkobar.zip", true,
         "Cannot read %: it is not a regular file."},
        {"a FIFO in place of the cue sheet", "disc/game.cue", true,
         "Cannot read %: it is not a regular file."},
        {"a FIFO in place of a whole-disc image", "disc/whole.bin", true,
         "Cannot read %: it is not a regular file."},
        {"a file name of 300 characters", "disc/" + std::string(296, 'n') + ".bin", false,
         "Cannot open that file. (%: File name too long)"},
        {"a folder name of 300 characters", "disc/" + std::string(300, 'n'), false,
         "Cannot open that folder. (%: File name too long)"},
        // Chosen as a folder, the cue sheet beside the tracks is named as the chosen file is.
        {"a FIFO in place of the cue sheet of the chosen folder", "disc/Game.cue", true,
         "Cannot read %: it is not a regular file.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path source = dir.path / c.source;
        fs::create_directories(source.parent_path());
        if (c.fifo) {
            ASSERT_EQ(mkfifo(source.c_str(), 0600), 0);
        }
        if (c.folder) std::ofstream(source.parent_path() / "track01.bin") << "made-up track";
        setup::Wizard w(nullptr, paths());
        w.start_import((c.folder ? source.parent_path() : source).string());
        settle(w);
        std::string expected = c.error;
        expected.replace(expected.find('%'), 1, source.string());
        EXPECT_EQ(w.error, expected);
        EXPECT_FALSE(fs::exists(dir.path / "data" / "disc"));
        EXPECT_FALSE(fs::exists(dir.path / "data" / "stv"));
        fs::remove_all(source.parent_path());
    }
}

// An install that the last start could not put back stays where it is, and
// the window says so when it opens.
TEST_F(Queue, the_window_says_where_an_install_that_could_not_go_back_is_kept) {
    const fs::path aside = dir.path / "data" / "arcade-import-5";
    install_arcade(aside);
    fs::rename(aside / "stv", aside / "previous");
    std::ofstream(aside / "destination") << "stv";
    std::ofstream(dir.path / "data" / "stv") << "a file in the install's place";
    age(dir.path / "data");
    setup::Wizard w(nullptr, paths());
    EXPECT_EQ(w.error, "The earlier install of " + (dir.path / "data" / "stv").string() + " is kept in " +
                           (aside / "previous").string() +
                           ", since something that is not a folder has taken its place.");
    EXPECT_TRUE(arcade::installed(aside / "previous"));
}

// Closing the window while a worker waits on a read nobody answers: the wait
// for it ends, so the program can.
TEST_F(Queue, closing_does_not_wait_for_a_worker_the_system_holds) {
    setup::Wizard w(nullptr, paths());
    std::promise<void> answered;
    std::shared_future<void> answer = answered.get_future().share();
    w.job = std::async(std::launch::async, [answer] {
        answer.wait();
        return std::string();
    });
    EXPECT_FALSE(w.let_job_end(std::chrono::milliseconds(1)));
    EXPECT_TRUE(w.progress->cancel.load());
    answered.set_value();
    EXPECT_TRUE(w.let_job_end(std::chrono::milliseconds(kTestPatience)));
}

// The staging folders of the disc import in the data folder.
size_t disc_staging_in(const fs::path& data) {
    size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(data))
        count += entry.path().filename().string().rfind(disc::staging::disc_import, 0) == 0;
    return count;
}

// Cancel while the worker is held in a read that the system does not answer,
// as a hung network share holds it: write leases on the disc's files hold the
// worker's open of either until they are let go. The window gives the job up
// and says so; the worker, once its read returns, puts nothing in place and
// leaves no staging behind.
TEST_F(Queue, a_cancelled_import_held_in_a_read_is_given_up_and_puts_nothing_in_place) {
    const fs::path source = dir.path / "folder", data = dir.path / "data";
    fs::create_directories(source);
    std::ofstream(source / "track01.bin") << "x";
    std::ofstream(source / "game.cue") << "FILE \"track01.bin\" BINARY\n";
    // The kernel tells a lease's holder of an open that waits on it by SIGIO.
    void (*was)(int) = signal(SIGIO, SIG_IGN);
    std::vector<int> leased;
    for (const char* name : {"track01.bin", "game.cue"}) {
        leased.push_back(open((source / name).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_GE(leased.back(), 0);
        if (fcntl(leased.back(), F_SETLEASE, F_WRLCK) != 0) {
            for (int fd : leased)
                close(fd);
            signal(SIGIO, was);
            GTEST_SKIP() << "this file system takes no leases: " << std::strerror(errno);
        }
    }
    {
        setup::Wizard w(nullptr, paths());
        w.job_grace = std::chrono::milliseconds(0);
        w.start_import(source.string());
        ASSERT_TRUE(w.job.valid()) << w.error;
        // A lease being broken: the worker waits in its open.
        ASSERT_TRUE(wait_until([&] {
            return std::any_of(leased.begin(), leased.end(),
                               [](int fd) { return fcntl(fd, F_GETLEASE) != F_WRLCK; });
        }));
        EXPECT_EQ(disc_staging_in(data), 1u);
        w.cancel_job();
        ASSERT_TRUE(wait_until([&] {
            w.poll_import();
            return !w.job.valid();
        }));
        EXPECT_EQ(w.error,
                  "Setup stopped waiting for the Saturn files, which do not answer; nothing was installed.");
        EXPECT_FALSE(fs::exists(data / "disc"));
        EXPECT_EQ(w.abandoned.size(), 1u);
        // The window takes the next job.
        w.start_import((dir.path / "missing").string());
        settle(w);
        EXPECT_EQ(w.error, "Location not found. Choose your game folder.");

        for (int fd : leased) {
            fcntl(fd, F_SETLEASE, F_UNLCK);
            close(fd);
        }
        ASSERT_TRUE(wait_until([&] {
            w.poll_import();
            return w.abandoned.empty();
        }));
        EXPECT_EQ(disc_staging_in(data), 0u);
        EXPECT_FALSE(fs::exists(data / "disc"));
    }
    signal(SIGIO, was);
}

// Once a worker has begun to move its result into place, a cancel no longer
// stops it, and the window waits for it rather than say that nothing was
// installed; a worker given up on before that is refused the move.
TEST_F(Queue, a_cancelled_job_is_given_up_only_before_its_move_into_place) {
    setup::Wizard w(nullptr, paths());
    w.job_grace = std::chrono::milliseconds(0);
    std::promise<void> began, moved;
    std::future<void> has_begun = began.get_future();
    std::shared_future<void> move_done = moved.get_future().share();
    w.job = std::async(std::launch::async,
                       [progress = w.progress, move_done, began = std::move(began)]() mutable {
                           const bool placing = progress->begin_placing();
                           began.set_value();
                           move_done.wait();
                           return std::string(placing ? "" : "not placed");
                       });
    has_begun.wait();
    w.cancel_job();
    for (int frame = 0; frame < 3; frame++)
        w.poll_import();
    EXPECT_TRUE(w.job.valid()) << "the window still says it is stopping";
    EXPECT_TRUE(w.abandoned.empty());
    moved.set_value();
    settle(w);
    EXPECT_EQ(w.error, "");

    std::promise<void> given_up;
    std::promise<bool> placed;
    std::future<bool> placed_result = placed.get_future();
    w.progress = std::make_shared<disc::Progress>();
    w.cancel_asked.reset();
    w.job = std::async(std::launch::async, [progress = w.progress, go = given_up.get_future(),
                                            placed = std::move(placed)]() mutable {
        go.wait();
        placed.set_value(progress->begin_placing());
        return std::string();
    });
    w.cancel_job();
    w.poll_import();
    EXPECT_FALSE(w.job.valid());
    given_up.set_value();
    EXPECT_FALSE(placed_result.get());
}

TEST_F(Queue, classification_sends_each_path_to_its_import) {
    fs::create_directories(dir.path / "mixed");
    std::ofstream(dir.path / "mixed" / "track01.bin") << "x";
    std::ofstream(dir.path / "mixed" / "minkobar.zip") << "x";
    fs::create_directories(dir.path / "disc");
    std::ofstream(dir.path / "disc" / "track01.bin") << "x";
    struct Case {
        fs::path path;
        Media media;
        setup::Page page;
    };
    const Case cases[] = {
        {dir.path / "mixed", Media::arcade, setup::Page::files}, // arcade data wins over Saturn tracks
        {dir.path / "disc", Media::saturn, setup::Page::files},
        {dir.path / "nothing-here", Media::saturn, setup::Page::files},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        setup::Wizard w(nullptr, paths());
        w.show_page(setup::Page::experimental);
        w.start_import(c.path.string());
        EXPECT_EQ(w.job_media, c.media);
        EXPECT_EQ(w.page, c.page);
        settle(w);
    }
    // The PS1 dialog always takes the fourth-ship import, and its page.
    setup::Wizard w(nullptr, paths());
    w.start_import((dir.path / "disc" / "track01.bin").string(), Media::ilvo);
    EXPECT_EQ(w.job_media, Media::ilvo);
    EXPECT_EQ(w.page, setup::Page::experimental);
    settle(w);
}

TEST_F(Queue, start_import_while_a_job_is_held_or_with_no_text_changes_nothing) {
    setup::Wizard w(nullptr, paths());
    w.error = "kept";
    w.status = "kept too";
    w.start_import("");
    EXPECT_EQ(w.error, "kept");
    w.start_import((dir.path / "a").string());
    ASSERT_TRUE(w.job.valid());
    w.error = "kept";
    w.start_import((dir.path / "b").string());
    EXPECT_EQ(w.error, "kept");
    settle(w);
}

TEST_F(Queue, dialog_answers_are_checked_before_they_become_paths) {
    fs::create_directories(dir.path / "folder");
    std::ofstream(dir.path / "file.zip") << "x";
    using setup::FileDialog;
    struct Case {
        FileDialog kind;
        std::string path;
        bool usable;
    };
    const Case cases[] = {
        {FileDialog::disc_folder, (dir.path / "folder").string(), true},
        {FileDialog::disc_folder, (dir.path / "file.zip").string(), false},
        {FileDialog::arcade_zip, (dir.path / "file.zip").string(), true},
        {FileDialog::arcade_zip, "file.zip", false},
        {FileDialog::arcade_zip, (dir.path / "missing.zip").string(), false},
        {FileDialog::arcade_zip, (dir.path / "file.zip").string() + "\n", false},
        {FileDialog::save_replay, (dir.path / "new.oqr").string(), true},
        {FileDialog::save_replay, (dir.path / "no" / "new.oqr").string(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setup::usable_pick(c.kind, c.path), c.usable) << c.path;

    setup::Wizard w(nullptr, paths());
    w.dialog = FileDialog::arcade_zip;
    w.selection->path = "relative.zip";
    w.poll_import();
    EXPECT_EQ(w.error, "That choice cannot be used. Choose it again.");
    EXPECT_FALSE(w.job.valid());
    w.selection->error = "File dialog driver unsupported";
    w.poll_import();
    EXPECT_EQ(w.error, "No file chooser is available, so type or paste the path in the field.");
    EXPECT_EQ(w.selection->error, "");
}

// SDL's own dialog drivers: none that works, then a stand-in for zenity on the
// PATH that lists its arguments and answers with a file, then a dialog that
// answers after its window has closed. All in one test that runs in a process
// of its own (a death test's), as SDL keeps the first driver it finds for the
// rest of the program.
TEST_F(Queue, file_dialogs_without_a_chooser_say_what_to_do_and_the_save_dialog_proposes_the_replays_name) {
    auto body = [&] {
        using setup::FileDialog;
        ASSERT_TRUE(SDL_SetHintWithPriority(SDL_HINT_FILE_DIALOG_DRIVER, "none-here", SDL_HINT_OVERRIDE));
        struct Case {
            bool file;
            FileDialog kind;
            const char* error;
        };
        const Case cases[] = {
            {false, FileDialog::disc_folder,
             "No file chooser is available, so type or paste the path in the field."},
            {true, FileDialog::arcade_zip,
             "No file chooser is available, so type or paste the path in the field."},
            {true, FileDialog::ps1_disc,
             "No file chooser is available, so type or paste the path in the field."},
            {true, FileDialog::open_replay,
             "No file chooser is available, so drop the replay file on this window."},
            {true, FileDialog::save_replay,
             "No file chooser is available, so copy the replay from the replays folder (Files tab, Open "
             "saves & "
             "logs)."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.kind));
            setup::Wizard w(nullptr, paths());
            w.browse(c.file, c.kind);
            EXPECT_FALSE(w.dialog_open()) << "the failure is reported at once";
            w.poll_import();
            EXPECT_EQ(w.error, c.error);
            EXPECT_FALSE(w.job.valid());
        }

        const fs::path bin = dir.path / "bin";
        fs::create_directories(bin);
        const fs::path chosen = dir.path / "exported.oqr";
        std::ofstream(bin / "zenity")
            << "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
               "printf '%s\\n' '"
            << chosen.string() << "'\n";
        fs::permissions(bin / "zenity", fs::perms::owner_all);
        const std::string saved_path = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (bin.string() + ":" + saved_path).c_str(), 1);
        SDL_SetHintWithPriority(SDL_HINT_FILE_DIALOG_DRIVER, "zenity", SDL_HINT_OVERRIDE);

        const fs::path replay =
            dir.path / "data" / "replays" / "2024-03-09 21.07.45 ST-V" / "2024-03-09 21.07.45 ST-V.oqr";
        fs::create_directories(replay.parent_path());
        ostrel_replay::Tape tape;
        tape.arcade = true;
        tape.duration = 60;
        ostrel_replay::write(replay, tape);
        setup::Wizard w(nullptr, paths());
        w.selected_replay = replay.string();
        w.browse(true, FileDialog::save_replay);
        wait_until([&] { return !w.dialog_open(); });
        w.poll_import();
        EXPECT_EQ(w.error, "");
        EXPECT_EQ(w.status, "Exported to " + chosen.string());
        EXPECT_EQ(ostrel_replay::read(chosen), tape);
        const std::string args = read_file(bin / "args");
        EXPECT_NE(args.find("--save\n"), std::string::npos) << args;
        EXPECT_NE(args.find("--filename\n2024-03-09 21.07.45 ST-V.oqr\n"), std::string::npos) << args;

        // The window closes while a dialog is open: the answer that comes after
        // the Wizard has gone is taken by the dialog's own hold on its target.
        const fs::path hold = dir.path / "hold";
        std::ofstream(hold) << "";
        std::ofstream(bin / "zenity") << "#!/bin/sh\n"
                                         "while [ -e '"
                                      << hold.string()
                                      << "' ] && kill -0 $PPID 2>/dev/null; do sleep 0.01; done\n"
                                         "printf '%s\\n' '"
                                      << dir.path.string() << "'\n";
        std::weak_ptr<setup::Selection> answer;
        {
            setup::Wizard closing(nullptr, paths());
            closing.browse(false, FileDialog::disc_folder);
            EXPECT_TRUE(closing.dialog_open());
            answer = closing.selection;
        }
        EXPECT_FALSE(answer.expired()) << "the open dialog keeps what its answer is written to";
        fs::remove(hold);
        EXPECT_TRUE(wait_until([&] { return answer.expired(); })) << "the late answer was written and let go";
        setenv("PATH", saved_path.c_str(), 1);
        SDL_ResetHint(SDL_HINT_FILE_DIALOG_DRIVER);
    };
    in_own_process(body);
}

TEST_F(Queue, a_setup_choice_already_stored_writes_nothing) {
    setup::Wizard w(nullptr, paths());
    EXPECT_TRUE(w.save_setup_choice("downloads", ""));
    EXPECT_FALSE(fs::exists(dir.path / "data" / "settings.ini"));
    EXPECT_TRUE(w.save_setup_choice("downloads", "paused"));
    EXPECT_NE(settings().find("downloads = paused"), std::string::npos);
}

TEST(FolderAddress, keeps_safe_bytes_and_escapes_the_rest) {
    EXPECT_EQ(setup::folder_address("/home/a b/Ü-x_y.z~:"), "file:///home/a%20b/%C3%9C-x_y.z~:");
    EXPECT_EQ(setup::folder_address("/tmp/100%"), "file:///tmp/100%25");
}

TEST(MediaLabels, name_each_medium) {
    EXPECT_STREQ(setup::media_label(Media::saturn), "Saturn");
    EXPECT_STREQ(setup::media_label(Media::arcade), "ST-V Arcade");
    EXPECT_STREQ(setup::media_label(Media::ilvo), "Ilvo");
}

} // namespace
