// The game programs started with the signal dispositions a careless starter
// leaves, and meeting the writes a lost reader fails: a standard error whose
// reader is gone and a display that drops the window's connection are no
// stop, a SIGCHLD ignored at the start loses no child's status, and an
// encoder that takes no more frames lets a stop end the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/process_group.h"
#include "tests/support/read_file.h"
#include "tests/support/shut_display.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"
#include "tests/support/xvfb.h"

namespace fs = std::filesystem;

namespace {

struct Ended {
    int status = -1;   // the exit status, -1 when a signal ended the process
    int killed_by = 0; // the signal that ended it
    std::string err;
};

struct Start {
    bool lost_err = false;      // standard error a pipe whose reader is gone
    bool child_ignored = false; // SIGCHLD ignored, as a careless launcher leaves it
};

// Runs program with the words in folder, in a group of its own with the
// signals as a terminal's shell leaves them (but for start), calling
// meanwhile with its process while it runs.
Ended run_program(const char* program, const std::vector<std::string>& words,
                  const std::vector<std::string>& env, const fs::path& folder, Start start,
                  const std::function<void(pid_t)>& meanwhile = {}) {
    std::vector<std::string> a = {program}, e = env;
    a.insert(a.end(), words.begin(), words.end());
    std::vector<char*> argv, envp;
    for (std::string& w : a)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    for (std::string& w : e)
        envp.push_back(w.data());
    envp.push_back(nullptr);
    const fs::path err = folder / "stderr.txt";
    fs::remove(err);
    int lost[2] = {-1, -1};
    if (start.lost_err) {
        if (pipe(lost) != 0) return {};
        close(lost[0]);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        own_process_group();
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD})
            signal(s, SIG_DFL);
        if (start.child_ignored) signal(SIGCHLD, SIG_IGN);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int log = start.lost_err ? lost[1] : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_RDWR);
        if (log < 0 || null < 0 || chdir(folder.c_str()) != 0) _exit(97);
        dup2(null, 0);
        dup2(null, 1);
        dup2(log, 2);
        execve(program, argv.data(), envp.data());
        _exit(98);
    }
    if (lost[1] >= 0) close(lost[1]);
    own_process_group(pid);
    int status = 0;
    const bool ended = wait_until([&] {
        if (meanwhile) meanwhile(pid);
        return waitpid(pid, &status, WNOHANG) == pid;
    });
    // Whatever it left behind, or the whole run when it never ended.
    kill(-pid, SIGKILL);
    if (!ended) waitpid(pid, &status, 0);
    Ended result;
    result.status = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.killed_by = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.err = read_file(err);
    return result;
}

class StartSignals : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        // Made-up images of the right sizes: the run starts, and its data
        // stops it on a fatal error of its own a few milliseconds in.
        fs::create_directories(folder.path / "stv");
        fs::create_directories(folder.path / "bin");
        std::ofstream{cartridge()};
        fs::resize_file(cartridge(), 0x1200000);
        std::ofstream{folder.path / "stv" / "firmware.bin"};
        fs::resize_file(folder.path / "stv" / "firmware.bin", 0x80000);
        env = {"HOME=" + folder.path.string(), "XDG_DATA_HOME=" + folder.path.string(),
               "XDG_CONFIG_HOME=" + folder.path.string(), "SDL_AUDIO_DRIVER=dummy",
               "PATH=" + (folder.path / "bin").string() + ":/usr/bin:/bin"};
    }
    fs::path cartridge() const { return folder.path / "stv" / "cartridge.bin"; }
    fs::path replay() const { return folder.path / "run.oqr"; }
    // The words of a recording run of the made-up cartridge.
    std::vector<std::string> recording(std::vector<std::string> words) const {
        for (const std::string& w :
             {std::string("--cartridge"), cartridge().string(), std::string("--record-replay"),
              replay().string(), std::string("--vblanks"), std::string("600")})
            words.push_back(w);
        return words;
    }
    std::vector<std::string> with(std::vector<std::string> added) const {
        std::vector<std::string> all = env;
        all.insert(all.end(), added.begin(), added.end());
        return all;
    }
    TempFolder folder;
    std::vector<std::string> env;
};

// Standard error piped to a pager that quit, or to "head": every line after
// is lost, and the run goes on to its own end, its replay written, with the
// status it would have had.
TEST_F(StartSignals, a_standard_error_whose_reader_is_gone_is_no_stop) {
    Xvfb server;
    const bool windows = server.start();
    const std::string display = windows ? std::string("DISPLAY=") + getenv("DISPLAY") : "";
    struct Case {
        const char* name;
        const char* program;
        std::vector<std::string> words;
        bool window;
        bool recorded; // a recording run, else a refusal
        int status;
    };
    const Case cases[] = {
        {"the arcade program, headless", OSTREL_ARCADE_PROGRAM, {"--headless"}, false, true, 1},
        {"the arcade program, in a window", OSTREL_ARCADE_PROGRAM, {}, true, true, 1},
        {"the hand-over, headless", OSTREL_PROGRAM, {"--edition", "stv", "--headless"}, false, true, 1},
        {"the hand-over, in a window", OSTREL_PROGRAM, {"--edition", "stv"}, true, true, 1},
        {"the Saturn program's refusal",
         OSTREL_PROGRAM,
         {"--cue", "missing.cue", "--headless"},
         false,
         false,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.window && !windows) continue;
        fs::remove(replay());
        const std::vector<std::string> run_env =
            c.window ? with({"SDL_VIDEO_DRIVER=x11", "SDL_RENDER_DRIVER=software", display})
                     : with({"SDL_VIDEO_DRIVER=dummy"});
        const Ended e = run_program(c.program, c.recorded ? recording(c.words) : c.words, run_env,
                                    folder.path, {.lost_err = true});
        EXPECT_EQ(e.killed_by, 0) << strsignal(e.killed_by);
        EXPECT_EQ(e.status, c.status);
        if (c.recorded) {
            EXPECT_GT(fs::exists(replay()) ? fs::file_size(replay()) : 0, 0u);
        }
    }
    if (!windows) GTEST_SKIP() << "no Xvfb server: the windowed cases were left out";
}

// A display that takes the window's connection and stops reading it (one
// starting over): the window cannot open, and the program says so and ends
// with the status of a run without a window, not killed by its first write.
TEST_F(StartSignals, a_display_that_drops_the_windows_connection_is_told) {
    for (const char* program : {OSTREL_ARCADE_PROGRAM, OSTREL_PROGRAM}) {
        SCOPED_TRACE(program);
        ShutDisplay display;
        ASSERT_TRUE(display.open(folder.path)) << "no free display number";
        std::vector<std::string> run_env = with({"SDL_VIDEO_DRIVER=x11", "SDL_RENDER_DRIVER=software"});
        for (const std::string& v : display.environment())
            run_env.push_back(v);
        std::vector<std::string> words;
        if (program == std::string(OSTREL_PROGRAM)) words = {"--edition", "stv"};
        int connections = 0;
        const Ended e = run_program(program, recording(words), run_env, folder.path, {},
                                    [&](pid_t) { connections = display.serve(); });
        EXPECT_EQ(e.killed_by, 0) << strsignal(e.killed_by) << "\n" << e.err;
        EXPECT_EQ(connections, 1);
        EXPECT_EQ(e.status, 3) << e.err;
        EXPECT_NE(e.err.find("SDL: x11 not available"), std::string::npos) << e.err;
    }
}

// The state letter of a process (R, S, T...), from /proc; ' ' once it is gone.
char state_of(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? ' ' : stat[end + 2];
}

// The arcade program, or its child when the Saturn program hands over (0 until there is one).
pid_t runner(pid_t program, bool handed_over) {
    if (!handed_over) return program;
    std::ifstream children("/proc/" + std::to_string(program) + "/task/" + std::to_string(program) +
                           "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

// A movie whose encoder takes nothing more (it reads nothing, or its terminal
// stopped it) holds the run in its write: a termination ends it all the same,
// a second on, with the encoder ended, its line and the stop's own lines.
TEST_F(StartSignals, a_stop_ends_a_run_whose_encoder_takes_nothing) {
    struct Case {
        const char* name;
        const char* program;
        std::vector<std::string> words;
        const char* encoder; // the stand-in's last line, once it has told its process
    };
    const Case cases[] = {
        {"the arcade program, an encoder that reads nothing", OSTREL_ARCADE_PROGRAM, {}, "exec sleep 100000"},
        {"the arcade program, a stopped encoder", OSTREL_ARCADE_PROGRAM, {}, "kill -STOP $$"},
        {"the hand-over, an encoder that reads nothing",
         OSTREL_PROGRAM,
         {"--edition", "stv"},
         "exec sleep 100000"},
        {"the hand-over, a stopped encoder", OSTREL_PROGRAM, {"--edition", "stv"}, "kill -STOP $$"},
    };
    const fs::path told = folder.path / "bin" / "encoder";
    const fs::path movie = folder.path / "run.mp4";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(told);
        std::ofstream(folder.path / "bin" / "ffmpeg")
            << "#!/bin/sh\n"
               "echo $$ > \"$0.new\" && mv \"$0.new\" \"$(dirname \"$0\")/encoder\"\n"
            << c.encoder << "\n";
        fs::permissions(folder.path / "bin" / "ffmpeg", fs::perms::owner_all);
        std::vector<std::string> words = c.words;
        for (const std::string& w : {std::string("--cartridge"), cartridge().string(),
                                     std::string("--headless"), std::string("--video"), movie.string()})
            words.push_back(w);
        const bool handed_over = c.program == std::string(OSTREL_PROGRAM);
        bool signalled = false;
        const Ended e =
            run_program(c.program, words, with({"SDL_VIDEO_DRIVER=dummy"}), folder.path, {}, [&](pid_t pid) {
                const pid_t run = runner(pid, handed_over);
                if (signalled || run <= 0 || !fs::exists(told) || state_of(run) != 'S') return;
                kill(pid, SIGTERM);
                signalled = true;
            });
        EXPECT_TRUE(signalled);
        EXPECT_EQ(e.status, 128 + SIGTERM) << e.err;
        EXPECT_NE(e.err.find(
                      "  --video: ffmpeg took nothing for 1 s after the stop and was ended; the picture is " +
                      movie.string() + ".picture.mp4 and the sound " + movie.string() + ".wav\n"),
                  std::string::npos)
            << e.err;
        EXPECT_NE(e.err.find("] stopped (terminated (SIGTERM)) after "), std::string::npos) << e.err;
        EXPECT_TRUE(fs::exists(movie.string() + ".wav"));
        const std::string encoder = read_file(told);
        ASSERT_FALSE(encoder.empty());
        EXPECT_EQ(kill(pid_t(std::stol(encoder)), 0), -1);
    }
}

// A launcher that ignores SIGCHLD: the children's statuses are still read,
// the arcade program's through the hand-over and each ffmpeg run's.
TEST_F(StartSignals, a_sigchld_ignored_at_the_start_loses_no_childs_status) {
    // A stand-in ffmpeg that takes every frame and writes the file it is asked for.
    std::ofstream(folder.path / "bin" / "ffmpeg") << "#!/bin/sh\n"
                                                     "cat > /dev/null\n"
                                                     "for a; do last=$a; done\n"
                                                     "echo made > \"${last#file:}\"\n";
    fs::permissions(folder.path / "bin" / "ffmpeg", fs::perms::owner_all);
    const fs::path movie = folder.path / "run.mp4";
    struct Case {
        const char* name;
        const char* program;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"the hand-over", OSTREL_PROGRAM, recording({"--edition", "stv", "--headless"})},
        {"a movie",
         OSTREL_ARCADE_PROGRAM,
         {"--cartridge", cartridge().string(), "--headless", "--vblanks", "600", "--video", movie.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(movie);
        const Ended e = run_program(c.program, c.words, with({"SDL_VIDEO_DRIVER=dummy"}), folder.path,
                                    {.child_ignored = true});
        // The made-up data's own fatal stop, as without the launcher.
        EXPECT_EQ(e.status, 1) << e.err;
        EXPECT_NE(e.err.find(" FATAL] "), std::string::npos) << e.err;
        EXPECT_EQ(e.err.find("joining the sound failed"), std::string::npos) << e.err;
        if (c.program == std::string(OSTREL_ARCADE_PROGRAM)) {
            EXPECT_TRUE(fs::exists(movie));
            EXPECT_FALSE(fs::exists(movie.string() + ".picture.mp4"));
            EXPECT_FALSE(fs::exists(movie.string() + ".wav"));
        }
    }
}

} // namespace
