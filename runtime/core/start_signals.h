// The signal dispositions each program sets first, whatever its starter left.
#pragma once
#include <signal.h>

inline void take_start_signals() {
#ifndef _WIN32
    // A write to a pipe or socket whose reader is gone (a standard error piped
    // to a pager that quit, a display that dropped a connection before its
    // first request) fails with EPIPE, which the writer tells, instead of
    // ending the program with no line, no replay and no movie.
    ::signal(SIGPIPE, SIG_IGN);
    // A launcher that ignores SIGCHLD would have the kernel reap the children
    // (the arcade program, ffmpeg) before their status is read.
    ::signal(SIGCHLD, SIG_DFL);
#endif
}
