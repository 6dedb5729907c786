// The setup program, started as players start it, whatever signal
// dispositions its starter left: a standard error whose reader is gone and a
// display that drops the window's connection leave its line and its status,
// and the message box of a second setup ends with it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "runtime/core/file_lock/file_lock.h"
#include "runtime/core/files/utf8_path.h"
#include "tests/support/own_homes.h"
#include "tests/support/process_group.h"
#include "tests/support/read_file.h"
#include "tests/support/shut_display.h"
#include "tests/support/wait.h"
#include "tests/support/xvfb.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Ended {
    int status = -1;   // the exit status, -1 when a signal ended it
    int killed_by = 0; // the signal that ended it
    std::string err;
};

// The environment without any display, with the words added.
std::vector<std::string> environment_with(const std::vector<std::string>& added) {
    std::vector<std::string> variables;
    for (char** v = environ; *v; v++) {
        const std::string_view variable(*v);
        bool display = false;
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "XAUTHORITY=", "SDL_VIDEO_DRIVER="})
            display = display || variable.rfind(name, 0) == 0;
        if (!display) variables.emplace_back(variable);
    }
    variables.insert(variables.end(), added.begin(), added.end());
    return variables;
}

// Starts setup in a group of its own with the signals as a terminal's shell
// leaves them, its standard error in err_file or, without one, a pipe whose
// reader is gone; the process.
pid_t start_setup(const std::vector<std::string>& env, const fs::path& err_file) {
    std::vector<std::string> e = env;
    std::vector<char*> envp;
    for (std::string& v : e)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = SETUP_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    int lost[2] = {-1, -1};
    if (err_file.empty() && pipe(lost) != 0) return -1;
    if (lost[0] >= 0) close(lost[0]);
    const pid_t pid = fork();
    if (pid == 0) {
        own_process_group();
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD})
            signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int null = open("/dev/null", O_RDWR);
        const int err = lost[1] >= 0 ? lost[1] : open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (null < 0 || err < 0) _exit(97);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execve(program.c_str(), argv, envp.data());
        _exit(98);
    }
    if (lost[1] >= 0) close(lost[1]);
    own_process_group(pid);
    return pid;
}

Ended wait_for(pid_t pid, const fs::path& err_file, const std::function<void()>& meanwhile = {}) {
    Ended ended;
    int status = 0;
    if (!wait_until([&] {
            if (meanwhile) meanwhile();
            return waitpid(pid, &status, WNOHANG) == pid;
        })) {
        end_process_group(pid);
        return ended;
    }
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ended.killed_by = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (!err_file.empty()) ended.err = read_file(err_file);
    return ended;
}

// Every process below pid, from /proc.
std::vector<pid_t> descendants(pid_t pid) {
    std::vector<pid_t> found, open = {pid};
    while (!open.empty()) {
        const pid_t p = open.back();
        open.pop_back();
        std::error_code ec;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(p) + "/task", ec)) {
            std::ifstream children(task.path() / "children");
            for (pid_t child; children >> child;) {
                found.push_back(child);
                open.push_back(child);
            }
        }
    }
    return found;
}

// Whether the process is gone (or only waits to be collected by whoever took it).
bool gone(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() || stat[end + 2] == 'Z' || stat[end + 2] == 'X';
}

// Whether the process has a file of that name open.
bool holds(pid_t pid, const std::string& name) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const fs::path target = fs::read_symlink(fd.path(), ec);
        if (!ec && target.filename() == name) return true;
    }
    return false;
}

class SetupSignals : public testing::Test {
  protected:
    OwnHomes homes;
    fs::path err_file = homes.folder.path / "stderr.txt";
};

TEST_F(SetupSignals, a_lost_standard_error_or_a_display_that_drops_the_window_leaves_the_line_and_status_1) {
    const std::regex no_window(
        "The setup window could not open: [^\n]+\\. Check that your display is connected\\.\n");
    struct Case {
        const char* name;
        bool lost_err; // a standard error whose reader is gone
        bool dropping; // a display that stops reading each new connection
    };
    const Case cases[] = {{"a standard error whose reader is gone", true, false},
                          {"a display that drops the window's connection", false, true},
                          {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShutDisplay display;
        std::vector<std::string> added = {"SDL_VIDEO_DRIVER=x11"};
        if (c.dropping) {
            ASSERT_TRUE(display.open(homes.folder.path)) << "no free display number";
            for (const std::string& v : display.environment())
                added.push_back(v);
        }
        const fs::path err = c.lost_err ? fs::path() : err_file;
        const pid_t pid = start_setup(environment_with(added), err);
        ASSERT_GT(pid, 0);
        int connections = 0;
        const Ended e = wait_for(pid, err, [&] {
            if (c.dropping) connections = display.serve();
        });
        EXPECT_EQ(e.killed_by, 0) << strsignal(e.killed_by);
        EXPECT_EQ(e.status, 1);
        if (!c.lost_err) {
            EXPECT_TRUE(std::regex_match(e.err, no_window)) << e.err;
        }
        if (c.dropping) {
            EXPECT_EQ(connections, 1);
        }
        EXPECT_EQ(kill(-pid, 0), -1);
    }
}

// A second setup on one data folder tells so in a message box, shown by a
// process of its own: however the second setup ends (a termination, a
// hang-up, a kill), the box ends with it, and it never holds the lock file.
TEST_F(SetupSignals, a_second_setups_message_box_ends_with_it_and_holds_no_lock) {
    Xvfb server;
    if (!server.start()) GTEST_SKIP() << "no Xvfb server";
    const std::string display = getenv("DISPLAY");
    const fs::path data = homes.folder.path / "XDG_DATA_HOME" / "Ostrel Quindle" / "Rarazede";
    const FileLock first(path_to_utf8(data / "setup.lock"), 0);
    ASSERT_TRUE(first.held()) << first.why();
    for (int signal : {SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t pid =
            start_setup(environment_with({"DISPLAY=" + display, "SDL_VIDEO_DRIVER=x11"}), err_file);
        ASSERT_GT(pid, 0);
        std::vector<pid_t> box;
        bool ended = false;
        int status = 0;
        ASSERT_TRUE(wait_until([&] {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            box = descendants(pid);
            return ended || !box.empty();
        }));
        ASSERT_FALSE(ended) << read_file(err_file);
        for (pid_t p : box)
            EXPECT_FALSE(holds(p, "setup.lock")) << p;
        kill(pid, signal);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(read_file(err_file), "Setup is already running for " + path_to_utf8(data) + ".\n");
        // Every process of the box, including those it started meanwhile.
        std::vector<pid_t> all = box;
        for (pid_t p : box)
            for (pid_t d : descendants(p))
                all.push_back(d);
        EXPECT_TRUE(wait_until([&] {
            for (pid_t p : all)
                if (!gone(p)) return false;
            return true;
        }));
        for (pid_t p : all)
            kill(p, SIGKILL);
    }
}

} // namespace
