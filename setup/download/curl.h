// The curl program, the setup's one way to reach HTTPS: started as a child
// with an argument vector (never through a shell), watched and collected.
#pragma once
#include <SDL3/SDL.h>

#include <string>

namespace setup {

#ifdef _WIN32
// The system's own curl: "SystemRoot" joined with "System32/curl.exe", as
// UTF-8. Raises a runtime error when the variable is unset.
std::string system_curl();
#else
// The program downloads and service requests run; tests put a stand-in here.
extern std::string curl_program;
#endif

// The curl to start for the next transfer: looked up anew each time on
// Windows, so a missing system folder fails that transfer with its message.
std::string curl_path();

// Starts curl with argv (null-terminated; argv[0] is the program). With
// pipe_stdout the caller reads curl's standard output, else it is not read.
// Null when the program cannot be started.
SDL_Process* start_curl(const char* const* argv, bool pipe_stdout);
// The exit code of a curl that has ended, from the code SDL reported; -1 (a
// failure) when none is available.
int curl_exit_code(SDL_Process* process, int reported);

} // namespace setup
