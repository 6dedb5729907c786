// A stop signal at each stage of a game program's start: the program tells
// each stage on a socket and waits there, so a signal arrives exactly then.
// Whatever the stage, the signal, the process it reaches and how many come,
// the run ends with 128 + the first signal, its stop line and its state line,
// headless or in a window, also when the Saturn program hands the run to the
// arcade program as its child.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/tools/replay/replay.h"
#include "tests/support/process_group.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"
#include "tests/support/xvfb.h"

namespace fs = std::filesystem;

namespace {

struct Ended {
    int status = -1;    // the exit status, -1 when a signal ended the process
    int killed_by = 0;  // the signal that ended it
    std::string stages; // the stages it told, one a line
    std::string err;
};

// Whether the signal is still pending for the process (read from /proc): a
// second signal sent once this is false finds the first one taken (or the
// process ended by it).
bool pending(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    bool any = false;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("State:", 0) == 0 && line.find_first_of("ZX", 6) != std::string::npos)
            return false; // ended: nothing is pending any more
        else if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
            any = any || ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1);
    return any;
}

// Sends signal and waits until the process has taken it, so that the next
// one sent is a second delivery, not merged with this one.
void send_taken(pid_t pid, int signal) {
    kill(pid, signal);
    wait_until([&] { return !pending(pid, signal); });
}

// The child the process started (0 when none).
pid_t child_of(pid_t pid) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

// Called with each stage line that the program (teller 0) or its child
// (teller 1) tells, while the teller waits there, the program's process and
// the teller's connection.
using AtStage = std::function<void(const std::string& line, pid_t program, int teller, int connection)>;

// Waits, while the teller on connection waits at its stage, until it has
// caught a stop signal (it tells so when asked); false when it is gone first.
bool caught_there(int connection) {
    const char ask = '?';
    if (send(connection, &ask, 1, MSG_NOSIGNAL) != 1) return false;
    std::string told;
    for (char c; told != "signal\n";) {
        if (read(connection, &c, 1) != 1) return false;
        told += c;
    }
    return true;
}

// Runs program with the words in folder, calling at_stage at each stage it tells.
Ended run_with(const char* program, const std::vector<std::string>& words, const std::vector<std::string>& env,
               const fs::path& folder, const AtStage& at_stage) {
    const fs::path socket_path = folder / "stages";
    fs::remove(socket_path);
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socket_path.string().size() >= sizeof address.sun_path) return {};
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.string().size());
    if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0)
        return {};
    std::vector<std::string> a = {program}, e = env;
    a.insert(a.end(), words.begin(), words.end());
    e.push_back("OSTREL_START_STAGES=" + socket_path.string());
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
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        int log = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDWR);
        if (log < 0 || null < 0 || chdir(folder.c_str()) != 0) _exit(97);
        dup2(null, 0);
        dup2(null, 1);
        dup2(log, 2);
        execve(program, argv.data(), envp.data());
        _exit(98);
    }
    own_process_group(pid);
    // Until the program has ended and every teller has closed its connection.
    const int ended_fd = int(syscall(SYS_pidfd_open, pid, 0));
    if (ended_fd < 0) {
        end_process_group(pid);
        return {};
    }
    std::vector<pollfd> watched = {{listener, POLLIN, 0}, {ended_fd, POLLIN, 0}};
    std::vector<std::string> partial;
    Ended ended;
    bool program_ended = false;
    int open_tellers = 0;
    while (!program_ended || open_tellers > 0) {
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[0].revents & POLLIN) {
            int teller = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (teller >= 0) {
                watched.push_back({teller, POLLIN, 0});
                partial.emplace_back();
                ++open_tellers;
            }
        }
        if (watched[1].revents) {
            program_ended = true;
            watched[1].fd = -1;
        }
        for (size_t i = 2; i < watched.size(); ++i) {
            if (watched[i].fd < 0 || !watched[i].revents) continue;
            char c;
            if (read(watched[i].fd, &c, 1) != 1) {
                close(watched[i].fd);
                watched[i].fd = -1;
                --open_tellers;
                continue;
            }
            std::string& line = partial[i - 2];
            if (c != '\n') {
                line += c;
                continue;
            }
            ended.stages += line + "\n";
            at_stage(line, pid, int(i - 2), watched[i].fd);
            line.clear();
            const char go = 1;
            // A teller that a signal has killed meanwhile has closed its end.
            if (send(watched[i].fd, &go, 1, MSG_NOSIGNAL) != 1) continue;
        }
    }
    for (size_t i = 2; i < watched.size(); ++i)
        if (watched[i].fd >= 0) close(watched[i].fd);
    close(listener);
    close(ended_fd);
    int status = 0;
    waitpid(pid, &status, 0);
    kill(-pid, SIGKILL); // anything it left behind
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ended.killed_by = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ended.err = read_file(err);
    return ended;
}

// Runs program with the words in folder, sending signal as it tells each of the stages.
Ended run_to(const char* program, const std::vector<std::string>& words, const std::vector<std::string>& env,
             const fs::path& folder, const std::vector<std::string>& stages, int number) {
    return run_with(program, words, env, folder, [&](const std::string& line, pid_t pid, int, int) {
        for (const std::string& stage : stages)
            if (line == stage) send_taken(pid, number);
    });
}

struct Signal {
    int number;
    const char* reason;
};
const Signal kSignals[] = {{SIGINT, "interrupted (SIGINT)"},
                           {SIGTERM, "terminated (SIGTERM)"},
                           {SIGHUP, "hung up (SIGHUP)"}};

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
    // The Saturn program's words for a headless arcade edition, and the
    // environment of a run with no window.
    std::vector<std::string> arcade_edition_words() const {
        std::vector<std::string> words = {"--edition", "stv"};
        for (const std::string& w : run_words())
            words.push_back(w);
        words.push_back("--headless");
        return words;
    }
    std::vector<std::string> headless_env() const {
        std::vector<std::string> run_env = env;
        run_env.push_back("SDL_VIDEO_DRIVER=dummy");
        return run_env;
    }
    static void expect_stopped(const Ended& e, const Signal& s) {
        EXPECT_EQ(e.status, 128 + s.number) << e.killed_by << "\n" << e.err;
        EXPECT_NE(e.err.find(std::string("] stopped (") + s.reason + ") after "), std::string::npos) << e.err;
        EXPECT_NE(e.err.find("] state: "), std::string::npos) << e.err;
    }
    void expect_each_stage_ends_in_order(const std::vector<std::string>& stages,
                                         const std::vector<std::string>& words,
                                         const std::vector<std::string>& run_env) {
        for (const Signal& s : kSignals) {
            for (const std::string& stage : stages) {
                SCOPED_TRACE(stage + ", " + s.reason);
                Ended e = run_to(OSTREL_ARCADE_PROGRAM, words, run_env, folder.path, {stage}, s.number);
                EXPECT_NE(e.stages.find(stage + "\n"), std::string::npos) << e.stages;
                expect_stopped(e, s);
            }
        }
    }
    TempFolder folder;
    std::vector<std::string> env;
};

TEST_F(StopSignal, a_signal_at_any_stage_of_a_headless_start_ends_the_run_in_order) {
    std::vector<std::string> words = run_words();
    words.push_back("--headless");
    const std::vector<std::string> run_env = headless_env();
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

    // A second signal is the same stop, even once the window is up: SDL took
    // neither signal for a window close, and the first one's reason stays.
    Ended e = run_with(OSTREL_ARCADE_PROGRAM, run_words(), run_env, folder.path,
                       [](const std::string& line, pid_t pid, int, int) {
        if (line == "signals" || line == "host") send_taken(pid, SIGINT);
        if (line == "machine") send_taken(pid, SIGTERM);
    });
    expect_stopped(e, kSignals[0]);
}

// The Saturn program hands an arcade edition to the arcade program and waits
// for it; a signal that comes before it hands the run over starts no run.
TEST_F(StopSignal, a_signal_before_an_arcade_edition_is_handed_over_starts_no_run) {
    const std::vector<std::string> words = arcade_edition_words();
    const std::vector<std::string> run_env = headless_env();
    Ended e = run_to(OSTREL_PROGRAM, words, run_env, folder.path, {"signals"}, SIGTERM);
    EXPECT_EQ(e.stages, "start\nsignals\n");
    EXPECT_EQ(e.status, 128 + SIGTERM) << e.err;
    EXPECT_EQ(e.err.find("boot:"), std::string::npos) << e.err;
}

// The arcade editions run in a child of the Saturn program, in its process
// group: a terminal's Ctrl-C, timeout(1) or a session manager signals both,
// and the parent forwards what it gets. However many signals reach the child,
// from whom and at which moment of its start (before it catches them too),
// it ends with its stop and state lines (made-up data hooks no task switch, so
// the state line says why none was written), the replay written, and the
// parent ends with the child's status.
TEST_F(StopSignal, signals_to_the_group_of_an_arcade_edition_make_one_stop_of_its_child) {
    struct Receiver {
        const char* name;
        bool group;  // to the whole group, else to the parent alone
        bool again;  // then once more to the child, after it took the first
    };
    const Receiver receivers[] = {
        {"the group", true, false}, {"the group, then the child", true, true}, {"the parent", false, false}};
    const std::vector<std::string> words = arcade_edition_words();
    const std::vector<std::string> run_env = headless_env();
    for (const Signal& s : kSignals) {
        for (const char* stage : {"start", "signals", "host", "machine"}) {
            for (const Receiver& r : receivers) {
                SCOPED_TRACE(std::string(stage) + ", " + r.name + ", " + s.reason);
                Ended e = run_with(OSTREL_PROGRAM, words, run_env, folder.path,
                                   [&](const std::string& line, pid_t pid, int teller, int connection) {
                    if (teller != 1 || line != stage) return;
                    const pid_t child = child_of(pid);
                    ASSERT_GT(child, 0);
                    kill(r.group ? -pid : pid, s.number);
                    // The parent passes it on: the child goes on once it is in it,
                    // held blocked until it catches them, else caught.
                    if (!r.group && line == "start") {
                        wait_until([&] { return pending(child, s.number); });
                    } else if (!r.group) {
                        EXPECT_TRUE(caught_there(connection));
                    }
                    if (!r.again) return;
                    // Before it catches them, the child holds them blocked: there is nothing to wait for.
                    if (line != "start") wait_until([&] { return !pending(child, s.number); });
                    kill(child, s.number);
                });
                EXPECT_EQ(e.stages, "start\nsignals\nstart\nsignals\nhost\nmachine\n");
                expect_stopped(e, s);
            }
        }
        // A recording run: its replay is written whole.
        SCOPED_TRACE(std::string("recording, ") + s.reason);
        const fs::path replay = folder.path / "stop.replay";
        fs::remove(replay);
        const std::vector<std::string> recording = {
            "--edition", "stv", "--cartridge", (folder.path / "stv" / "cartridge.bin").string(),
            "--record-replay", replay.string(), "--vblanks", "600", "--headless"};
        Ended e = run_with(OSTREL_PROGRAM, recording, run_env, folder.path,
                           [&](const std::string& line, pid_t pid, int teller, int) {
            if (teller != 1 || line != "machine") return;
            const pid_t child = child_of(pid);
            kill(-pid, s.number);
            wait_until([&] { return !pending(child, s.number); });
            kill(child, s.number);
        });
        EXPECT_EQ(e.status, 128 + s.number) << e.err;
        EXPECT_NE(e.err.find(std::string("] stopped (") + s.reason + ") after "), std::string::npos) << e.err;
        EXPECT_GT(fs::exists(replay) ? fs::file_size(replay) : 0, 0u) << e.err;
    }
}

// The line of a fatal stop, empty when there is none.
std::string fatal_line(const std::string& err) {
    const size_t at = err.find(" FATAL] ");
    if (at == std::string::npos) return {};
    const size_t start = err.rfind('\n', at);
    const size_t begin = start == std::string::npos ? 0 : start + 1;
    return err.substr(begin, err.find('\n', at) - begin);
}

// The made-up data stops the run on a fatal error of its own a few
// milliseconds in: the replay being recorded is written as at any other stop,
// by the arcade program or by the Saturn program's child, and played back it
// meets the same stop at the same moment.
TEST_F(StopSignal, a_data_stop_writes_the_replay_being_recorded_which_meets_the_stop_again) {
    struct Case {
        const char* name;
        const char* program;
        std::vector<std::string> words;
    };
    const Case cases[] = {{"the arcade program", OSTREL_ARCADE_PROGRAM, {}},
                          {"the Saturn program's child", OSTREL_PROGRAM, {"--edition", "stv"}}};
    const std::vector<std::string> run_env = headless_env();
    const fs::path replay = folder.path / "fatal.oqr";
    const std::string cartridge = (folder.path / "stv" / "cartridge.bin").string();
    const AtStage go_on = [](const std::string&, pid_t, int, int) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(replay);
        std::vector<std::string> recording = c.words, playing = c.words;
        for (const std::string& w : {std::string("--cartridge"), cartridge, std::string("--headless")}) {
            recording.push_back(w);
            playing.push_back(w);
        }
        for (const std::string& w : {std::string("--record-replay"), replay.string(), std::string("--vblanks"),
                                     std::string("600")})
            recording.push_back(w);
        for (const std::string& w : {std::string("--play-replay"), replay.string()})
            playing.push_back(w);
        const Ended recorded = run_with(c.program, recording, run_env, folder.path, go_on);
        EXPECT_EQ(recorded.status, 1) << recorded.err;
        const std::string stop = fatal_line(recorded.err);
        ASSERT_FALSE(stop.empty()) << recorded.err;
        ASSERT_TRUE(fs::exists(replay)) << recorded.err;
        EXPECT_TRUE(ostrel_replay::read(replay).arcade);
        const Ended played = run_with(c.program, playing, run_env, folder.path, go_on);
        EXPECT_EQ(played.status, 1) << played.err;
        EXPECT_EQ(fatal_line(played.err), stop) << played.err;
    }
}

// Before any run: the Saturn program without its disc ends as it would,
// with its refusal and the refusal's status, not killed by the signal nor
// with a signal's status that no line tells.
TEST_F(StopSignal, a_signal_before_a_refused_run_leaves_the_refusal_and_its_status) {
    for (const Signal& s : kSignals) {
        SCOPED_TRACE(s.reason);
        Ended e = run_to(OSTREL_PROGRAM, {"--cue", "missing.cue", "--headless"}, env, folder.path,
                         {"signals"}, s.number);
        EXPECT_EQ(e.stages, "start\nsignals\n");
        EXPECT_EQ(e.status, 2) << e.err;
        EXPECT_NE(e.err.find("missing.cue"), std::string::npos) << e.err;
        EXPECT_EQ(e.err.find("stopped ("), std::string::npos) << e.err;
    }
}

} // namespace
