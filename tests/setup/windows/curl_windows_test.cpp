// The system's curl: found through "SystemRoot", started in the background
// and its exit code asked of Windows; downloads and service requests through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "setup/download/curl.h"
#include "setup/download/download.h"
#include "setup/download/download_steps.h"
#include "setup/online/transfer.h"
#include "tests/setup/windows/windows_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the setup's curl helpers, then the downloads and service requests built on them, against a
// program whose exit code, output and delay each test chooses beforehand. The run helper goes
// through start, optional read, wait, exit code and destroy in that order, because the exit code
// is asked of a process that must still exist. The message helper turns a thrown exception into
// its text and gives an empty string when nothing is thrown, so a missing error fails the
// comparison.
std::string message_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Runs the system curl to its end: its exit code and what it wrote.
int run_curl(bool pipe, std::string* output = nullptr) {
    const std::string program = setup::curl_path();
    // The array points into the program string, which therefore has to outlive the start, and it
    // ends with a null entry as SDL expects.
    const char* argv[] = {program.c_str(), "--disable", nullptr};
    SDL_Process* process = setup::start_curl(argv, pipe);
    // -100 is none of the exit codes these tests set, so a failed start cannot pass for a finished
    // run.
    if (!process) return -100;
    // Reading comes before waiting: SDL reads to the end of the output, while a child facing a
    // full pipe would never exit. Without a pipe the read gives null and the caller's string keeps
    // its old content.
    if (output) {
        size_t size = 0;
        void* data = SDL_ReadProcess(process, &size, nullptr);
        if (data) output->assign(static_cast<char*>(data), size);
        SDL_free(data);
    }
    int reported = 0;
    SDL_WaitProcess(process, true, &reported);
    const int code = setup::curl_exit_code(process, reported);
    SDL_DestroyProcess(process);
    return code;
}

using SystemCurl = WindowsSystem;

TEST_F(SystemCurl, is_the_system_folders_curl_and_needs_the_folder) {
    struct Case {
        const char* root;
        const char* curl;
    } cases[] = {
        {"C:\\Windows", "C:\\Windows\\System32/curl.exe"},
        {"D:\\Sys\\", "D:\\Sys\\System32/curl.exe"},
        {"C:\\Wïndows 系统", "C:\\Wïndows 系统\\System32/curl.exe"},
    };
    for (const Case& c : cases) {
        // The last argument overwrites the value, so each case replaces the root of the case
        // before it.
        SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "SystemRoot", c.root, true);
        EXPECT_EQ(setup::system_curl(), c.curl);
        EXPECT_EQ(setup::curl_path(), c.curl);
    }
    unset_root();
    EXPECT_EQ(message_of([] { setup::system_curl(); }), "Windows system folder unavailable.");
}

TEST_F(SystemCurl, reports_the_exit_code_windows_keeps_for_the_process) {
    for (int code : {0, 7, 23, 255}) {
        SCOPED_TRACE(code);
        exit_with(code);
        EXPECT_EQ(run_curl(false), code);
    }
    // Four codes and four runs: each code came from its own start of the program.
    EXPECT_EQ(runs(), 4u);
}

TEST_F(SystemCurl, pipes_its_output_only_when_asked) {
    answer("leaderboard page");
    std::string output;
    EXPECT_EQ(run_curl(true, &output), 0);
    EXPECT_EQ(output, "leaderboard page");
    // Cleared because the run without a pipe leaves the string untouched, and the first answer
    // would still be in it.
    output.clear();
    EXPECT_EQ(run_curl(false, &output), 0);
    EXPECT_EQ(output, "");
}

TEST_F(SystemCurl, a_process_still_running_has_no_exit_code_yet) {
    wait_ms(1500);
    const std::string program = setup::curl_path();
    const char* argv[] = {program.c_str(), nullptr};
    SDL_Process* process = setup::start_curl(argv, false);
    ASSERT_NE(process, nullptr);
    // This has to be asked within the 1500 ms that the program sleeps. Windows reports 259 for a
    // running process, which must come back as -1.
    EXPECT_EQ(setup::curl_exit_code(process, 0), -1) << "STILL_ACTIVE is not an exit code";
    int reported = 0;
    SDL_WaitProcess(process, true, &reported);
    // 99 is a decoy: the program ends with 0, so only an answer from Windows itself gives 0 here.
    EXPECT_EQ(setup::curl_exit_code(process, 99), 0) << "the reported code is not taken";
    SDL_DestroyProcess(process);
}

TEST_F(SystemCurl, a_missing_program_starts_nothing) {
    fs::remove(curl());
    EXPECT_EQ(run_curl(false), -100);
}

using SystemDownloads = WindowsSystem;

TEST_F(SystemDownloads, without_a_system_folder_every_medium_fails_at_once_and_leaves_nothing) {
    unset_root();
    // Every medium published, so that the system folder is what stops them.
    const std::string sha1(40, '0');
    // The mirror is given a pointer into the digest string, so that string is declared first and
    // outlives it.
    const game_download::Mirror mirror{"https://mirror.invalid/archive.zip", 100, sha1.c_str()};
    const game_download::Sources sources{{"minkobar.zip", {mirror}},
                                         {"stvbios.zip", {mirror}},
                                         {"saturn.zip", {mirror}},
                                         {"playstation.zip", {mirror}}};
    for (auto media :
         {game_download::Media::saturn, game_download::Media::arcade, game_download::Media::ilvo}) {
        SCOPED_TRACE(int(media));
        disc::Progress progress;
        game_download::Status status;
        const fs::path data = dir.path / "data";
        fs::create_directories(data);
        EXPECT_EQ(message_of([&] { game_download::install(media, data, progress, status, sources); }),
                  "Windows system folder unavailable.");
        // One attempt although a mirror is listed for every archive: the missing folder ends the
        // install instead of moving it on to another source.
        EXPECT_EQ(status.attempt.load(), 1);
        // The folder is shared by the three media, so anything an earlier one left would be
        // reported as well.
        for (const auto& e : fs::directory_iterator(data))
            ADD_FAILURE() << "left behind: " << path_to_utf8(e.path());
    }
}

TEST_F(SystemDownloads, a_failing_curl_is_a_failed_mirror_until_none_is_left) {
    exit_with(7);
    const std::string sha1(40, '0');
    const game_download::Mirror mirror{"https://mirror.invalid/saturn.zip", 100, sha1.c_str()};
    // The same mirror three times gives three tries: each exits with 7, so both the runs and the
    // attempt counter end at 3, and the error names the archive.
    const game_download::Source source{"saturn.zip", {mirror, mirror, mirror}};
    disc::Progress progress;
    game_download::Status status;
    fs::create_directories(dir.path / "out");
    EXPECT_EQ(message_of([&] { game_download::fetch(source, dir.path / "out", 0, progress, status); }),
              "No source returned a verified copy of saturn.zip. Retry later or choose local files.");
    EXPECT_EQ(runs(), 3u);
    EXPECT_EQ(status.attempt.load(), 3);
}

using SystemService = WindowsSystem;

TEST_F(SystemService, requests_go_through_the_system_curl_and_fail_without_it) {
    // The program prints the body followed by the status digits; the caller gets the body alone,
    // with 200 cut off.
    answer("{\"id\":\"abc\"}200");
    EXPECT_EQ(setup::service::transfer({"https://service.invalid/api"}, 1000), "{\"id\":\"abc\"}");
    exit_with(6);
    EXPECT_EQ(message_of([] { setup::service::transfer({"https://service.invalid/api"}, 1000); }),
              "Could not reach the replay server. Please try again.");
    // A missing system folder keeps its own message and is not reported as an unreachable server.
    unset_root();
    EXPECT_EQ(message_of([] { setup::service::transfer({"https://service.invalid/api"}, 1000); }),
              "Windows system folder unavailable.");
}

} // namespace
