// The program started without arguments on a private Xvfb server: keys typed
// into its chooser pick an edition, and the arcade program beside it (a
// script standing in for it) is started with that edition's options.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process_group.h"
#include "tests/support/read_file.h"
#include "tests/support/xvfb.h"

namespace fs = std::filesystem;

namespace {

pid_t start(const std::vector<std::string>& words, const std::vector<std::string>& env, const fs::path& dir) {
    std::vector<std::string> a = words, e = env;
    std::vector<char*> argv, envp;
    for (auto& w : a)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto& w : e)
        envp.push_back(w.data());
    envp.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        own_process_group();
        if (chdir(dir.c_str()) != 0) _exit(97);
        execve(argv[0], argv.data(), envp.data());
        _exit(98);
    }
    if (pid > 0) own_process_group(pid);
    return pid;
}

// The exit status, or -1 after ending a process (and all it started) that ran
// past the limit. A run that ended has its stragglers ended too.
int finish(pid_t pid, int seconds) {
    int status = -1;
    for (int i = 0; i < seconds * 20; ++i) {
        int s = 0;
        if (waitpid(pid, &s, WNOHANG) == pid) {
            status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
            kill(-pid, SIGKILL);
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    end_process_group(pid);
    return status;
}

TEST(ChooserRun, typed_keys_pick_the_edition_whose_program_starts) {
    if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "no xdotool";
    Xvfb server(Xvfb::starts_over);
    if (!server.start()) GTEST_SKIP() << "no Xvfb server";
    const std::string display = std::string("DISPLAY=") + getenv("DISPLAY");

    fs::path dir = fs::temp_directory_path() / ("chooser-run-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "stv");
    // A copy of the program, so that its folder holds the stand-in arcade program.
    fs::copy_file(OSTREL_PROGRAM, dir / "OstrelQuindle");
    std::ofstream(dir / "stv" / "cartridge.bin") << "cartridge";
    {
        std::ofstream script(dir / "OstrelQuindleSTV");
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/started.txt\"\nexit 7\n";
    }
    fs::permissions(dir / "OstrelQuindleSTV", fs::perms::owner_all);

    struct Case {
        const char* keys;
        std::string arguments; // what the arcade program was given
        int status;
    } cases[] = {
        {"Return", "--enhanced\n", 7},
        {"Down Return", "\n", 7},
        {"Escape", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A loaded test server now and then drops a typed key or shows the
        // window late; a fault in the chooser gives the same wrong answer
        // every time, so a case gets three tries.
        int status = -1;
        std::string started;
        for (int attempt = 0; attempt < 3; attempt++) {
            fs::remove(dir / "started.txt");
            pid_t program = start({(dir / "OstrelQuindle").string()},
                                  {display, "HOME=" + dir.string(), "XDG_DATA_HOME=" + dir.string(),
                                   "SDL_VIDEO_DRIVER=x11", "SDL_RENDER_DRIVER=software",
                                   "SDL_AUDIO_DRIVER=dummy", "PATH=/usr/bin:/bin"},
                                  dir);
            std::string typing = "/usr/bin/xdotool search --sync --name 'Ostrel Quindle Enhanced Edition' "
                                 "windowfocus --sync %1 sleep 0.5 key --delay 150 " +
                                 std::string(c.keys) + " 2>/dev/null";
            pid_t typist = start({"/bin/sh", "-c", typing}, {display, "PATH=/usr/bin:/bin"}, dir);
            status = finish(program, 30);
            finish(typist, 5);
            started = fs::exists(dir / "started.txt") ? read_file(dir / "started.txt") : "";
            if (status == c.status && started == c.arguments) break;
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(started, c.arguments);
    }
    fs::remove_all(dir);
}

} // namespace
