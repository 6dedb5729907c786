/*
 * Starts the program named by a replaceable variable and passes SDL's process and exit code
 * through unchanged.
 */
#include "setup/download/curl.h"

namespace setup {

std::string curl_program = "/usr/bin/curl";

std::string curl_path() {
    return curl_program;
}

SDL_Process* start_curl(const char* const* argv, bool pipe_stdout) {
    return SDL_CreateProcess(argv, pipe_stdout);
}

int curl_exit_code(SDL_Process*, int reported) {
    return reported;
}

} // namespace setup
