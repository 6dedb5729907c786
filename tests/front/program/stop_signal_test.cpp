// A stop signal at each stage of a game program's start: the program tells
// each stage on a socket and waits there, so a signal arrives exactly then.
// Whatever the stage, the run ends with 128 + the signal, its stop line and
// its state line, headless or in a window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/process_group.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb.h"

namespace fs = std::filesystem;

namespace {

struct Ended {
    int status = -1;    // the exit status, -1 when a signal ended the process
    int killed_by = 0;  // the signal that ended it
    std::string stages; // the stages it told, one a line
    std::string err;
};

// Runs program with the words in folder, sending signal as it tells each of the stages.
Ended run_to(const char* program, const std::vector<std::string>& words, const std::vector<std::string>& env,
             const fs::path& folder, const std::vector<std::string>& stages, int number) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return {};
    std::vector<std::string> a = {program}, e = env;
    a.insert(a.end(), words.begin(), words.end());
    e.push_back("OSTREL_START_STAGES=3");
    std::vector<char*> argv, envp;
    for (std::string& w : a)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    for (std::string& w : e)
        envp.push_back(w.data());
    envp.push_back(nullptr);
    const fs::path err = folder / "stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        own_process_group();
        // As a program started from a terminal finds them, whatever started the test.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        int log = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDWR);
        if (log < 0 || null < 0 || chdir(folder.c_str()) != 0) _exit(97);
        dup2(null, 0);
        dup2(null, 1);
        dup2(log, 2);
        dup2(pair[1], 3); // dup2 clears close-on-exec on the copy
        execve(program, argv.data(), envp.data());
        _exit(98);
    }
    own_process_group(pid);
    close(pair[1]);
    Ended ended;
    std::string line;
    for (char c; read(pair[0], &c, 1) == 1;) {
        if (c != '\n') {
            line += c;
            continue;
        }
        ended.stages += line + "\n";
        for (const std::string& stage : stages)
            if (line == stage) kill(pid, number);
        line.clear();
        const char go = 1;
        if (write(pair[0], &go, 1) != 1) break;
    }
    close(pair[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    kill(-pid, SIGKILL); // anything it left behind
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ended.killed_by = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ended.err = read_file(err);
    return ended;
}

class StopSignal : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        // Made-up images of the right sizes: the run starts and polls its
        // devices at once, which is all a stop needs.
        fs::create_directories(folder.path / "stv");
        fs::resize_file(write_empty(folder.path / "stv" / "cartridge.bin"), 0x1200000);
        fs::resize_file(write_empty(folder.path / "stv" / "firmware.bin"), 0x80000);
        env = {"HOME=" + folder.path.string(), "XDG_DATA_HOME=" + folder.path.string(),
               "SDL_AUDIO_DRIVER=dummy", "PATH=/usr/bin:/bin"};
    }
    static fs::path write_empty(const fs::path& file) {
        std::ofstream{file};
        return file;
    }
    std::vector<std::string> run_words() const {
        return {"--cartridge", (folder.path / "stv" / "cartridge.bin").string(),
                "--save",      "-",
                "--state-out", (folder.path / "stop.state").string(),
                "--vblanks",   "600"};
    }
    void expect_each_stage_ends_in_order(const std::vector<std::string>& stages,
                                         const std::vector<std::string>& words,
                                         const std::vector<std::string>& run_env) {
        struct Signal {
            int number;
            const char* reason;
        };
        for (const Signal& s :
             {Signal{SIGINT, "interrupted (SIGINT)"}, Signal{SIGTERM, "terminated (SIGTERM)"}}) {
            for (const std::string& stage : stages) {
                SCOPED_TRACE(stage + ", " + s.reason);
                Ended e = run_to(OSTREL_ARCADE_PROGRAM, words, run_env, folder.path, {stage}, s.number);
                EXPECT_NE(e.stages.find(stage + "\n"), std::string::npos) << e.stages;
                EXPECT_EQ(e.status, 128 + s.number) << e.err;
                EXPECT_NE(e.err.find(std::string("] stopped (") + s.reason + ") after "), std::string::npos)
                    << e.err;
                EXPECT_NE(e.err.find("] state: "), std::string::npos) << e.err;
            }
        }
    }
    TempFolder folder;
    std::vector<std::string> env;
};

TEST_F(StopSignal, a_signal_at_any_stage_of_a_headless_start_ends_the_run_in_order) {
    std::vector<std::string> words = run_words();
    words.push_back("--headless");
    std::vector<std::string> run_env = env;
    run_env.push_back("SDL_VIDEO_DRIVER=dummy");
    expect_each_stage_ends_in_order({"signals", "host", "machine"}, words, run_env);
}

TEST_F(StopSignal, a_signal_at_any_stage_of_a_windowed_start_ends_the_run_in_order) {
    Xvfb server;
    if (!server.start()) GTEST_SKIP() << "no Xvfb server";
    std::vector<std::string> run_env = env;
    for (const char* e : {"SDL_VIDEO_DRIVER=x11", "SDL_RENDER_DRIVER=software"})
        run_env.push_back(e);
    run_env.push_back(std::string("DISPLAY=") + getenv("DISPLAY"));
    expect_each_stage_ends_in_order({"signals", "host", "machine"}, run_words(), run_env);

    // A second signal ends the process at once, even once the window is up:
    // SDL took neither signal for a window close.
    Ended e = run_to(OSTREL_ARCADE_PROGRAM, run_words(), run_env, folder.path, {"signals", "host"}, SIGINT);
    EXPECT_EQ(e.killed_by, SIGINT) << e.status << "\n" << e.err;
}

// The Saturn program hands an arcade edition to the arcade program and waits
// for it; a signal that comes before it hands the run over starts no run.
TEST_F(StopSignal, a_signal_before_an_arcade_edition_is_handed_over_starts_no_run) {
    std::vector<std::string> words = {"--edition", "stv"};
    for (const std::string& w : run_words())
        words.push_back(w);
    words.push_back("--headless");
    std::vector<std::string> run_env = env;
    run_env.push_back("SDL_VIDEO_DRIVER=dummy");
    Ended e = run_to(OSTREL_PROGRAM, words, run_env, folder.path, {"signals"}, SIGTERM);
    EXPECT_EQ(e.stages, "signals\n");
    EXPECT_EQ(e.status, 128 + SIGTERM) << e.err;
    EXPECT_EQ(e.err.find("boot:"), std::string::npos) << e.err;
}

// Before any run: the Saturn program without its disc ends as it would, but
// with the status the signal gives, not killed by it.
TEST_F(StopSignal, a_signal_before_the_run_gives_its_status) {
    for (int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number);
        Ended e = run_to(OSTREL_PROGRAM, {"--cue", "missing.cue", "--headless"}, env, folder.path,
                         {"signals"}, number);
        EXPECT_EQ(e.stages, "signals\n");
        EXPECT_EQ(e.status, 128 + number) << e.err;
    }
}

} // namespace
