#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "setup/disc/staging.h"
#include "tests/support/age.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A made-up install of two files; "old" and "new" differ in every file.
void write_set(const fs::path& folder, const std::string& which) {
    put(folder / "a.bin", which + "-a");
    put(folder / "b.bin", which + "-b");
}

// "none", "old", "new", or "torn" for anything else.
std::string install_in(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) return "none";
    for (const char* which : {"old", "new"})
        if (read_file(folder / "a.bin") == std::string(which) + "-a" &&
            read_file(folder / "b.bin") == std::string(which) + "-b")
            return which;
    return "torn";
}

std::vector<std::string> staging_left(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("import-", 0) == 0) names.push_back(name);
    }
    return names;
}

struct Killed {};

// Stops the final move at every rename, before it and after it, as a kill
// would: the folder is copied at that moment, and the copy then goes through
// the next start's clean-up. Each time the destination holds no install or a
// whole one; after the clean-up it holds a whole one wherever there was one
// before, with the old one's own entries, and no staging folder remains.
TEST(StagingFolder, a_move_stopped_at_any_rename_leaves_no_install_or_a_whole_one) {
    struct Case {
        const char* what;
        bool old_install;
        std::vector<std::string> after_kill; // the states allowed at a stop
    } cases[] = {
        {"a first install", false, {"none", "new"}},
        {"over an older install", true, {"old", "none", "new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count of renames of an undisturbed move.
        size_t steps = 0;
        {
            TempFolder temp;
            if (c.old_install) write_set(temp.path / "disc", "old");
            disc::StagingFolder staging(temp.path, "import-");
            write_set(staging.path(), "new");
            staging.put_in_place(temp.path / "disc", [&](const fs::path& from, const fs::path& to) {
                steps++;
                fs::rename(from, to);
            });
        }
        ASSERT_GE(steps, c.old_install ? 2u : 1u);

        std::vector<std::string> seen;
        for (size_t stop = 0; stop < steps; stop++) {
            for (bool after_rename : {false, true}) {
                SCOPED_TRACE("stopped " + std::string(after_rename ? "after" : "before") + " rename " +
                             std::to_string(stop));
                TempFolder temp, copy;
                fs::path data = temp.path / "data";
                if (c.old_install) {
                    write_set(data / "disc", "old");
                    put(data / "disc" / "notes.txt", "mine");
                }
                size_t call = 0;
                try {
                    disc::StagingFolder staging(data, "import-");
                    write_set(staging.path(), "new");
                    staging.put_in_place(data / "disc", [&](const fs::path& from, const fs::path& to) {
                        if (call++ == stop) {
                            if (after_rename) fs::rename(from, to);
                            fs::copy(data, copy.path / "data", fs::copy_options::recursive);
                            throw Killed{};
                        }
                        fs::rename(from, to);
                    });
                } catch (const Killed&) {
                }
                fs::path left = copy.path / "data";
                std::string state = install_in(left / "disc");
                EXPECT_NE(std::find(c.after_kill.begin(), c.after_kill.end(), state), c.after_kill.end())
                    << state;
                age(left);
                disc::remove_stale_staging(left);
                const std::string recovered = state == "none" && c.old_install ? "old" : state;
                EXPECT_EQ(install_in(left / "disc"), recovered);
                if (c.old_install) {
                    EXPECT_EQ(read_file(left / "disc" / "notes.txt"), "mine");
                }
                EXPECT_EQ(staging_left(left), std::vector<std::string>{});
                EXPECT_FALSE(fs::exists(left / "disc" / ".arriving")) << "the new set's mark stayed";
                seen.push_back(state);
            }
        }
        // The stops reach both ends: before the move and after it.
        EXPECT_EQ(seen.front(), c.old_install ? "old" : "none");
        EXPECT_EQ(seen.back(), "new");
    }
}

// What a power loss finds of a move: every staged file and folder is on the
// disk before the first rename can replace anything.
TEST(StagingFolder, every_staged_file_and_folder_is_flushed_before_the_move) {
    for (bool old_install : {false, true}) {
        SCOPED_TRACE(old_install ? "over an older install" : "a first install");
        TempFolder temp;
        if (old_install) write_set(temp.path / "disc", "old");
        std::vector<std::string> steps;
        fs::path staged;
        {
            disc::StagingFolder staging(temp.path, "import-");
            staged = staging.path();
            write_set(staging.path(), "new");
            put(staging.path() / "audio" / "track02.bin", "new-2");
            staging.put_in_place(
                temp.path / "disc",
                [&](const fs::path& from, const fs::path& to) {
                    steps.push_back("rename");
                    fs::rename(from, to);
                },
                [&](const fs::path& path, bool folder) {
                    steps.push_back((folder ? "folder " : "file ") +
                                    fs::relative(path, staged).generic_string());
                    disc::plain_flush(path, folder);
                });
        }
        EXPECT_EQ(install_in(temp.path / "disc"), "new");
        const auto first_rename = std::find(steps.begin(), steps.end(), "rename");
        std::vector<std::string> flushed(steps.begin(), first_rename);
        std::sort(flushed.begin(), flushed.end());
        EXPECT_EQ(flushed, (std::vector<std::string>{"file a.bin", "file audio/track02.bin", "file b.bin",
                                                     "folder .", "folder audio"}));
        // After the move began, only the folders it changed are flushed.
        EXPECT_EQ(std::find_if(first_rename, steps.end(),
                               [](const std::string& s) {
                                   return s != "rename" && s != "folder .." && s != "folder ../disc";
                               }),
                  steps.end())
            << "nothing staged is flushed after the move began";
        EXPECT_TRUE(steps.back() == "folder .." || steps.back() == "folder ../disc");
    }
}

// The new set in place, the flush of its folder fails: the old install's own
// entries are carried over all the same, and the error says the files are in
// place.
TEST(StagingFolder, a_flush_that_fails_after_the_move_keeps_the_old_entries_and_says_so) {
    for (bool old_install : {false, true}) {
        SCOPED_TRACE(old_install ? "over an older install" : "a first install");
        TempFolder temp;
        if (old_install) {
            write_set(temp.path / "disc", "old");
            put(temp.path / "disc" / "notes.txt", "mine");
        }
        {
            disc::StagingFolder staging(temp.path, "import-");
            write_set(staging.path(), "new");
            bool moved = false;
            try {
                staging.put_in_place(
                    temp.path / "disc",
                    [&](const fs::path& from, const fs::path& to) {
                        fs::rename(from, to);
                        if (to == temp.path / "disc") moved = true;
                    },
                    [&](const fs::path& path, bool folder) {
                        if (moved)
                            throw fs::filesystem_error("cannot flush", path,
                                                       std::make_error_code(std::errc::io_error));
                        disc::plain_flush(path, folder);
                    });
                ADD_FAILURE() << "the flush failure went unsaid";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()),
                          "The new files are in place in " + (temp.path / "disc").string() +
                              ", but cannot be flushed to the disk (Input/output error).");
            }
        }
        EXPECT_EQ(install_in(temp.path / "disc"), "new");
        if (old_install) {
            EXPECT_EQ(read_file(temp.path / "disc" / "notes.txt"), "mine");
        }
        EXPECT_EQ(staging_left(temp.path), std::vector<std::string>{});
    }
}

// A cancel while the staged set is flushed, which takes long for a large one,
// still stops the job: nothing is moved.
TEST(StagingFolder, a_cancel_during_the_flush_moves_nothing) {
    for (bool old_install : {false, true}) {
        SCOPED_TRACE(old_install ? "over an older install" : "a first install");
        TempFolder temp;
        if (old_install) write_set(temp.path / "disc", "old");
        disc::Progress progress;
        bool given_up = false;
        {
            disc::StagingFolder staging(temp.path, "import-");
            write_set(staging.path(), "new");
            try {
                disc::put_in_place(staging, temp.path / "disc", progress, disc::plain_rename,
                                   [&](const fs::path& path, bool folder) {
                                       if (!progress.cancel) given_up = progress.give_up();
                                       disc::plain_flush(path, folder);
                                   });
                ADD_FAILURE() << "the move went through";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "Import cancelled.");
            }
        }
        EXPECT_TRUE(given_up);
        EXPECT_EQ(install_in(temp.path / "disc"), old_install ? "old" : "none");
        EXPECT_EQ(staging_left(temp.path), std::vector<std::string>{});
    }
}

TEST(StagingFolder, a_move_puts_the_new_folder_in_place_and_carries_over_what_it_lacks) {
    TempFolder temp;
    write_set(temp.path / "disc", "old");
    put(temp.path / "disc" / "notes.txt", "mine");
    put(temp.path / "disc" / "b.bin", "older-b");
    {
        disc::StagingFolder staging(temp.path, "import-");
        write_set(staging.path(), "new");
        staging.put_in_place(temp.path / "disc");
    }
    EXPECT_EQ(install_in(temp.path / "disc"), "new");
    EXPECT_EQ(read_file(temp.path / "disc" / "notes.txt"), "mine");
    EXPECT_EQ(staging_left(temp.path), std::vector<std::string>{});
}

// A rename that fails outright (another program holds a file, say) puts the
// old folder back, and the error reaches the caller.
TEST(StagingFolder, a_failed_rename_leaves_the_old_install_in_place) {
    for (size_t failing : {0u, 1u}) {
        SCOPED_TRACE("rename " + std::to_string(failing) + " fails");
        TempFolder temp;
        write_set(temp.path / "disc", "old");
        {
            disc::StagingFolder staging(temp.path, "import-");
            write_set(staging.path(), "new");
            size_t call = 0;
            EXPECT_THROW(staging.put_in_place(temp.path / "disc",
                                              [&](const fs::path& from, const fs::path& to) {
                                                  if (call++ == failing)
                                                      throw fs::filesystem_error(
                                                          "refused", from, to,
                                                          std::make_error_code(std::errc::permission_denied));
                                                  fs::rename(from, to);
                                              }),
                         fs::filesystem_error);
            EXPECT_EQ(install_in(temp.path / "disc"), "old");
        }
        EXPECT_EQ(staging_left(temp.path), std::vector<std::string>{});
    }
}

// Something takes the destination's place between the two renames, so the
// old install cannot go back: neither set is removed, the next start keeps the
// old one and says where, and once the place is free it goes back.
TEST(StagingFolder, an_old_install_that_cannot_go_back_is_kept_until_it_can) {
    TempFolder temp;
    const fs::path data = temp.path / "data";
    write_set(data / "disc", "old");
    fs::path staged;
    {
        disc::StagingFolder staging(data, "import-");
        staged = staging.path();
        write_set(staging.path(), "new");
        size_t call = 0;
        try {
            staging.put_in_place(data / "disc", [&](const fs::path& from, const fs::path& to) {
                if (call++ == 1) {
                    put(to, "taken");
                    throw fs::filesystem_error("refused", from, to,
                                               std::make_error_code(std::errc::file_exists));
                }
                fs::rename(from, to);
            });
            ADD_FAILURE() << "the move went through";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("kept in " + (data / "import-").string()), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(install_in(staged), "new");
    std::vector<std::string> left = staging_left(data);
    ASSERT_EQ(left.size(), 2u);
    const fs::path aside = data / (left[0] == staged.filename() ? left[1] : left[0]);
    EXPECT_EQ(install_in(aside / "previous"), "old");

    age(data);
    for (int start = 0; start < 2; start++) {
        const std::string said = disc::remove_stale_staging(data);
        EXPECT_EQ(said, "The earlier install of " + (data / "disc").string() + " is kept in " +
                            (aside / "previous").string() +
                            ", since something that is not a folder has taken its place.");
        EXPECT_EQ(install_in(aside / "previous"), "old");
        EXPECT_EQ(read_file(data / "disc"), "taken");
    }
    fs::remove(data / "disc");
    EXPECT_EQ(disc::remove_stale_staging(data), "");
    EXPECT_EQ(install_in(data / "disc"), "old");
    EXPECT_EQ(staging_left(data), std::vector<std::string>{});
}

// A folder of files of the same names takes the destination's place between
// the two renames: it is not the new set, so the clean-up merges nothing into
// it and keeps the old install whole until the place is free.
TEST(StagingFolder, a_folder_that_took_the_place_of_a_failed_move_is_not_merged_into) {
    TempFolder temp;
    const fs::path data = temp.path / "data";
    write_set(data / "disc", "old");
    put(data / "disc" / "notes.txt", "mine");
    {
        disc::StagingFolder staging(data, "import-");
        write_set(staging.path(), "new");
        size_t call = 0;
        EXPECT_THROW(staging.put_in_place(data / "disc",
                                          [&](const fs::path& from, const fs::path& to) {
                                              if (call++ == 1) {
                                                  put(to / "a.bin", "theirs");
                                                  throw fs::filesystem_error(
                                                      "refused", from, to,
                                                      std::make_error_code(std::errc::file_exists));
                                              }
                                              fs::rename(from, to);
                                          }),
                     std::runtime_error);
    }
    fs::path aside;
    for (const std::string& name : staging_left(data))
        if (fs::exists(data / name / "previous")) aside = data / name;
    ASSERT_FALSE(aside.empty());
    age(data);
    for (int start = 0; start < 2; start++) {
        EXPECT_EQ(disc::remove_stale_staging(data), "The earlier install of " + (data / "disc").string() +
                                                        " is kept in " + (aside / "previous").string() +
                                                        ", since another folder has taken its place.");
        EXPECT_EQ(install_in(aside / "previous"), "old");
        EXPECT_EQ(read_file(aside / "previous" / "notes.txt"), "mine");
        EXPECT_EQ(read_file(data / "disc" / "a.bin"), "theirs");
    }
    fs::remove_all(data / "disc");
    EXPECT_EQ(disc::remove_stale_staging(data), "");
    EXPECT_EQ(install_in(data / "disc"), "old");
    EXPECT_EQ(read_file(data / "disc" / "notes.txt"), "mine");
}

// The mark that keeps a failed move's old install apart from the folder that
// took its place is the note renamed, which a full disk does not refuse, and
// it is flushed before the move gives up; a mark that cannot be made keeps
// both sets all the same and the message says what the next start will do.
TEST(StagingFolder, a_failed_moves_mark_is_a_flushed_rename_and_a_refused_one_is_said) {
    struct Case {
        const char* what;
        bool refused;       // the mark's rename
        bool flush_refused; // the flush of the folder aside after it
        const char* ending;
    } cases[] = {
        {"the mark made", false, false, "."},
        {"the mark refused", true, false,
         ", but cannot be marked as kept there (No space left on device); the next start keeps them apart all "
         "the same."},
        {"the mark not flushed", false, true,
         ", marked as kept there, though the mark cannot be flushed to the disk (Input/output error)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const fs::path data = temp.path / "data";
        write_set(data / "disc", "old");
        std::vector<std::string> steps;
        std::string said;
        {
            disc::StagingFolder staging(data, "import-");
            write_set(staging.path(), "new");
            size_t call = 0;
            try {
                staging.put_in_place(
                    data / "disc",
                    [&](const fs::path& from, const fs::path& to) {
                        steps.push_back("rename " + to.filename().string());
                        if (call == 2 && c.refused)
                            throw fs::filesystem_error("refused", from, to,
                                                       std::make_error_code(std::errc::no_space_on_device));
                        if (call++ == 1) {
                            put(to / "a.bin", "theirs");
                            throw fs::filesystem_error("refused", from, to,
                                                       std::make_error_code(std::errc::file_exists));
                        }
                        fs::rename(from, to);
                    },
                    [&](const fs::path& path, bool folder) {
                        if (folder && path.filename().string().rfind("import-", 0) == 0 &&
                            fs::exists(path / "previous")) {
                            steps.push_back("flush aside");
                            if (c.flush_refused)
                                throw fs::filesystem_error("refused", path,
                                                           std::make_error_code(std::errc::io_error));
                        }
                        disc::plain_flush(path, folder);
                    });
                ADD_FAILURE() << "the move went through";
            } catch (const std::runtime_error& e) {
                said = e.what();
            }
        }
        fs::path aside;
        for (const std::string& name : staging_left(data))
            if (fs::exists(data / name / "previous")) aside = data / name;
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(install_in(aside / "previous"), "old");
        const std::string kept = "; the old ones are kept in " + (aside / "previous").string() + c.ending;
        ASSERT_GE(said.size(), kept.size()) << said;
        EXPECT_EQ(said.substr(said.size() - kept.size()), kept);
        if (c.refused) {
            EXPECT_TRUE(fs::exists(aside / "destination")) << "the note went";
        } else {
            ASSERT_GE(steps.size(), 2u);
            EXPECT_EQ(steps[steps.size() - 2], "rename kept");
            EXPECT_EQ(steps.back(), "flush aside");
        }
        age(data);
        EXPECT_EQ(disc::remove_stale_staging(data), "The earlier install of " + (data / "disc").string() +
                                                        " is kept in " + (aside / "previous").string() +
                                                        ", since another folder has taken its place.");
        EXPECT_EQ(read_file(aside / "previous" / "a.bin"), "old-a");
        EXPECT_EQ(read_file(aside / "previous" / "b.bin"), "old-b") << "merged into the other folder";
        EXPECT_FALSE(fs::exists(data / "disc" / "b.bin")) << "merged into the other folder";
    }
}

// The next start's finish of a move stopped after its renames: the entries
// carried into the new install are flushed there before the old folder goes,
// and where that flush fails the old folder stays for a start that can.
TEST(StagingFolder, the_clean_up_flushes_what_it_carries_over_before_removing_the_old_folder) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the flush fails" : "the flush works");
        TempFolder temp;
        const fs::path data = temp.path / "data";
        const fs::path aside = data / "import-77";
        write_set(aside / "previous", "old");
        put(aside / "previous" / "saves.bin", "mine");
        put(aside / "destination", "disc");
        write_set(data / "disc", "new");
        put(data / "disc" / ".arriving", "import-77");
        age(data);
        std::vector<fs::path> flushed;
        const std::string said = disc::remove_stale_staging(data, [&](const fs::path& path, bool folder) {
            EXPECT_TRUE(fs::exists(aside)) << "flushed after the old folder went";
            flushed.push_back(path);
            if (fails) throw fs::filesystem_error("refused", path, std::make_error_code(std::errc::io_error));
            disc::plain_flush(path, folder);
        });
        EXPECT_EQ(flushed, std::vector<fs::path>{data / "disc"});
        EXPECT_EQ(install_in(data / "disc"), "new");
        EXPECT_EQ(read_file(data / "disc" / "saves.bin"), "mine");
        if (!fails) {
            EXPECT_EQ(said, "");
            EXPECT_FALSE(fs::exists(aside));
            EXPECT_FALSE(fs::exists(data / "disc" / ".arriving"));
            continue;
        }
        EXPECT_EQ(said,
                  "The earlier install of " + (data / "disc").string() +
                      " is carried over, but cannot be flushed to the disk (Input/output error); what it "
                      "had beside is kept in " +
                      (aside / "previous").string() + ".");
        EXPECT_EQ(install_in(aside / "previous"), "old");
        EXPECT_EQ(disc::remove_stale_staging(data), "");
        EXPECT_FALSE(fs::exists(aside));
    }
}

// A move stopped between its renames whose old install the clean-up cannot
// put back: the staging folder stays however old it is, and the sentence names
// where the install is and why it stayed.
TEST(StagingFolder, the_clean_up_keeps_an_aside_install_it_cannot_put_back) {
    struct Case {
        const char* what;
        std::string note; // "" for a folder in the note's place
        bool file_in_place;
        const char* why;
    } cases[] = {
        {"a file in the destination's place", "disc", true,
         "something that is not a folder has taken its place"},
        {"a move back the system refuses", std::string(300, 'd'), false,
         "it cannot go back (File name too long)"},
        {"a note that cannot be read", "", false,
         "the note of where it belongs cannot be read (it is a folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const fs::path data = temp.path / "data";
        const fs::path aside = data / "import-77";
        write_set(aside / "previous", "old");
        if (c.note.empty())
            fs::create_directories(aside / "destination");
        else
            put(aside / "destination", c.note);
        if (c.file_in_place) put(data / "disc", "taken");
        age(data);
        for (int start = 0; start < 2; start++) {
            const std::string said = disc::remove_stale_staging(data);
            EXPECT_NE(said.find("kept in " + (aside / "previous").string()), std::string::npos) << said;
            EXPECT_NE(said.find(c.why), std::string::npos) << said;
            EXPECT_EQ(install_in(aside / "previous"), "old");
        }
    }
}

#ifndef _WIN32
// A second program's clean-up while the first is between its renames, the
// first held there by its rename: the move is left to its owner, who then
// finishes it.
TEST(StagingFolder, a_move_whose_program_still_runs_is_left_to_it) {
    TempFolder temp;
    const fs::path data = temp.path / "data";
    write_set(data / "disc", "old");
    int paused[2], resume[2];
    ASSERT_EQ(pipe(paused), 0);
    ASSERT_EQ(pipe(resume), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool moved = false;
        try {
            disc::StagingFolder staging(data, "import-");
            write_set(staging.path(), "new");
            size_t call = 0;
            staging.put_in_place(data / "disc", [&](const fs::path& from, const fs::path& to) {
                fs::rename(from, to);
                if (call++ != 0) return;
                char byte = 0;
                if (write(paused[1], &byte, 1) != 1 || read(resume[0], &byte, 1) != 1) _exit(3);
            });
            moved = true;
        } catch (...) {
        }
        _exit(moved ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(read(paused[0], &byte, 1), 1);
    age(data);
    EXPECT_EQ(disc::remove_stale_staging(data), "");
    EXPECT_EQ(install_in(data / "disc"), "none");
    EXPECT_EQ(staging_left(data).size(), 2u);
    ASSERT_EQ(write(resume[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(install_in(data / "disc"), "new");
    EXPECT_EQ(staging_left(data), std::vector<std::string>{});
    for (int fd : {paused[0], paused[1], resume[0], resume[1]})
        close(fd);
}

// An owner's lock file that this program cannot open may still be held by
// the owner: the move is left alone, only a file system without locks counts
// it as stopped.
TEST(StagingFolder, a_move_whose_lock_cannot_be_opened_is_left_alone) {
    TempFolder temp;
    const fs::path data = temp.path / "data";
    const fs::path aside = data / "import-77";
    write_set(aside / "previous", "old");
    put(aside / "destination", "disc");
    fs::create_directories(aside / "owner");
    age(data);
    EXPECT_EQ(disc::remove_stale_staging(data), "");
    EXPECT_EQ(install_in(aside / "previous"), "old");
    EXPECT_EQ(install_in(data / "disc"), "none");
}

// A disk that fills just as the note is written: the system's reason, and the
// old install in place.
TEST(StagingFolder, a_note_that_cannot_be_written_gives_the_systems_reason) {
    TempFolder temp;
    write_set(temp.path / "disc", "old");
    std::error_code reason;
    {
        disc::StagingFolder staging(temp.path, "import-");
        write_set(staging.path(), "new");
        // A file size limit of one byte stands in for the full disk.
        struct rlimit before;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        struct rlimit tight = before;
        tight.rlim_cur = 1;
        void (*was)(int) = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        try {
            staging.put_in_place(temp.path / "disc");
        } catch (const fs::filesystem_error& e) {
            reason = e.code();
        }
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, was);
    }
    EXPECT_EQ(reason, std::error_code(EFBIG, std::generic_category()));
    EXPECT_EQ(install_in(temp.path / "disc"), "old");
    EXPECT_EQ(staging_left(temp.path), std::vector<std::string>{});
}
#endif

// A folder or a file that cannot be flushed stops the move alike.
TEST(StagingFolder, a_flush_that_fails_is_an_error) {
    TempFolder temp;
    put(temp.path / "file", "x");
    fs::create_directories(temp.path / "folder");
    struct Case {
        const char* name;
        bool folder;
        bool fails;
    } cases[] = {
        {"file", false, false},  {"folder", true, false}, {"missing", false, true},
        {"missing", true, true}, {"file", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.folder ? " as a folder" : " as a file"));
        if (c.fails)
            EXPECT_THROW(disc::plain_flush(temp.path / c.name, c.folder), fs::filesystem_error);
        else
            EXPECT_NO_THROW(disc::plain_flush(temp.path / c.name, c.folder));
    }
}

TEST(StagingFolder, over_a_file_in_the_destinations_place_the_move_fails_and_keeps_it) {
    TempFolder temp;
    put(temp.path / "disc", "a file");
    {
        disc::StagingFolder staging(temp.path, "import-");
        write_set(staging.path(), "new");
        EXPECT_THROW(staging.put_in_place(temp.path / "disc"), fs::filesystem_error);
    }
    EXPECT_EQ(read_file(temp.path / "disc"), "a file");
    EXPECT_EQ(staging_left(temp.path), std::vector<std::string>{});
}

TEST(StagingFolder, only_stale_staging_folders_of_our_own_names_are_removed_at_start) {
    TempFolder temp;
    const fs::path data = temp.path / "data";
    struct Entry {
        const char* name;
        bool folder;
        bool old;     // untouched for a minute
        bool removed; // by the clean-up
    } entries[] = {
        {"import-123", true, true, true},
        {"arcade-import-4294967295", true, true, true},
        {"ps1-import-0", true, true, true},
        {"download-77", true, true, true},
        {"saturn-ilvo-42", true, true, true},
        {"import-124", true, false, false},
        {"import-", true, true, false},
        {"import-12a", true, true, false},
        {"import-012", true, true, false},
        {"import-4294967296", true, true, false},
        {"import-5.tmp", true, true, false},
        {"Import-5", true, true, false},
        {"my-import-5", true, true, false},
        {"saturn-ilvo", true, true, false},
        {"disc", true, true, false},
        {"import-9", false, true, false},
    };
    for (const Entry& e : entries) {
        if (e.folder)
            put(data / e.name / "tracks" / "track01.bin", "x");
        else
            put(data / e.name, "x");
    }
    // A download in progress writes into its file, not into the folder.
    put(data / "download-78" / "saturn.zip", "growing");
    // Earlier builds staged the fourth-ship copy under a bare number inside its folder.
    const fs::path ship = data / "saturn-ilvo";
    put(ship / "ilvo.iso", "x");
    put(ship / "3000000000" / "ilvo.iso", "x");
    put(ship / "4000000000x" / "ilvo.iso", "x");
    put(ship / "07" / "ilvo.iso", "x");
    for (const Entry& e : entries)
        if (e.old) age(data / e.name);
    put(ship / "12" / "ilvo.iso", "being copied");
    age(data / "download-78");
    put(data / "download-78" / "saturn.zip", "still growing");
#ifndef _WIN32
    // A link of our naming to a folder elsewhere: neither it nor its target goes.
    put(temp.path / "elsewhere" / "keep.bin", "x");
    fs::create_directory_symlink(temp.path / "elsewhere", data / "import-10");
    age(temp.path / "elsewhere");
    age(data / "import-10");
#endif

    disc::remove_stale_staging(data);
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(data / e.name), !e.removed) << e.name;
    EXPECT_FALSE(fs::exists(ship / "3000000000"));
    for (const char* kept : {"ilvo.iso", "4000000000x", "07", "12"}) EXPECT_TRUE(fs::exists(ship / kept)) << kept;
    EXPECT_EQ(read_file(data / "download-78" / "saturn.zip"), "still growing");
#ifndef _WIN32
    EXPECT_TRUE(fs::is_symlink(data / "import-10"));
    EXPECT_EQ(read_file(temp.path / "elsewhere" / "keep.bin"), "x");
#endif
    // A folder that cannot be listed is no failure.
    disc::remove_stale_staging(temp.path / "missing");
}

// Each writer's staging folder as a killed program leaves it (no destructor
// runs), with part of a copy in it: the next start removes every one.
TEST(StagingFolder, every_writers_staging_left_by_a_killed_program_goes_at_the_next_start) {
    TempFolder temp;
    const fs::path data = temp.path / "data";
    fs::create_directories(data);
    for (const char* prefix : disc::staging::prefixes) {
        SCOPED_TRACE(prefix);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            disc::StagingFolder staging(data, prefix);
            std::ofstream(staging.path() / "part.bin", std::ios::binary) << std::string(4096, 'x');
            raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(data)) left.push_back(entry.path().filename().string());
    ASSERT_EQ(left.size(), std::size(disc::staging::prefixes));
    age(data);
    disc::remove_stale_staging(data);
    EXPECT_TRUE(fs::is_empty(data));
}

} // namespace
