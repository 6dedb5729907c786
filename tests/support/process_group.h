// Child processes a test starts in a process group of their own, so that
// ending one ends whatever it started as well: a stand-in's children never
// outlive it to touch the next test's files.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

// Called by the child between fork and exec, and by the parent after fork, so
// the group exists whichever runs first.
inline void own_process_group(pid_t pid = 0) {
    setpgid(pid, pid);
}

// Ends the group led by pid at once and collects its leader.
inline void end_process_group(pid_t pid) {
    if (pid <= 0) return;
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Whether the process has a handler of its own for the signal now (read from
// /proc): a program that turns a signal into a quit request can be sent it
// only once this holds.
inline bool catches_signal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}
