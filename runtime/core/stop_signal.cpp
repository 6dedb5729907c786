#include "runtime/core/stop_signal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

std::atomic<int> g_stop_signal;
static_assert(std::atomic<int>::is_always_lock_free, "the stop signal is set from a signal handler");

namespace {
// A child that plays the run in this program's place (0: none).
std::atomic<int> g_forward_pid;
// Readable from the first stop signal on (-1 until the signals are caught).
int g_stop_pipe[2] = {-1, -1};

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void note_signal(int signal) {
    const int saved = errno;
    // Every further signal is the same stop: a group's signal also comes
    // forwarded by the parent, and a supervisor may repeat its own.
    int none = 0;
    if (g_stop_signal.compare_exchange_strong(none, signal)) {
        const char byte = 1;
        if (g_stop_pipe[1] >= 0 && ::write(g_stop_pipe[1], &byte, 1) < 0) {
        }
    }
    if (const int pid = g_forward_pid.load(); pid > 0) ::kill(pid_t(pid), signal);
    errno = saved;
}

// A connection of this process's own to the socket that the environment's
// OSTREL_START_STAGES names (-1 without one): a child that the run starts
// tells its stages on a connection of its own.
int stage_connection() {
    const char* path = std::getenv("OSTREL_START_STAGES");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (!path || !*path || std::strlen(path) >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path, std::strlen(path));
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

sigset_t stop_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kStopSignals)
        sigaddset(&set, s);
    return set;
}
} // namespace

void stop_signals_catch() {
    if (g_stop_pipe[0] < 0 && ::pipe2(g_stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_stop_pipe[0] = g_stop_pipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kStopSignals) {
        struct sigaction before {};
        sigaction(s, nullptr, &before);
        // "nohup" asks for the terminal's hang-up to be ignored.
        if (s == SIGHUP && before.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
    // A parent holds them blocked across the start of a child (see
    // stop_signals_hold): one that came meanwhile is taken now.
    const sigset_t set = stop_set();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void stop_signals_hold(bool held) {
    const sigset_t set = stop_set();
    pthread_sigmask(held ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

void stop_signals_forward_to(int pid) {
    g_forward_pid = pid;
}

int stop_signals_descriptor() {
    return g_stop_pipe[0];
}

const char* stop_signal_reason(int signal) {
    if (signal == SIGINT) return "interrupted (SIGINT)";
    if (signal == SIGTERM) return "terminated (SIGTERM)";
    if (signal == SIGHUP) return "hung up (SIGHUP)";
    return nullptr;
}

void stop_signals_stage(const char* name) {
    static const int fd = stage_connection();
    if (fd < 0) return;
    const std::string line = std::string(name) + "\n";
    if (::write(fd, line.data(), line.size()) != ssize_t(line.size())) return;
    for (;;) {
        char asked = 0;
        ssize_t n;
        while ((n = ::read(fd, &asked, 1)) < 0 && errno == EINTR) {
        }
        if (n != 1 || asked != '?') return;
        // Until a stop signal has been caught here, or the listener is gone.
        pollfd watched[2] = {{g_stop_pipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
        while (::poll(watched, 2, -1) < 0 && errno == EINTR) {
        }
        if (!(watched[0].revents & POLLIN)) return;
        const char told[] = "signal\n";
        if (::write(fd, told, sizeof told - 1) != ssize_t(sizeof told - 1)) return;
    }
}
