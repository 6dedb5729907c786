/*
 * Locates the curl that comes with Windows, starts it through SDL as a background process and asks
 * Windows for the exit code of the process start_curl returned.
 */
#include <windows.h>

#include <stdexcept>

#include "runtime/core/files/utf8_path.h"
#include "setup/download/curl.h"

namespace setup {

std::string system_curl() {
    const char* root = SDL_getenv("SystemRoot");
    if (!root) throw std::runtime_error("Windows system folder unavailable.");
    return path_to_utf8(path_from_utf8(root) / "System32/curl.exe");
}

std::string curl_path() {
    return system_curl();
}

// argv must end with a null pointer. The caller owns the process returned, which is null when a
// property or the start fails; without pipe_stdout the output is discarded.
SDL_Process* start_curl(const char* const* argv, bool pipe_stdout) {
    SDL_PropertiesID props = SDL_CreateProperties();
    if (!props) return nullptr;
    const bool set =
        SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, const_cast<char**>(argv)) &&
        SDL_SetBooleanProperty(props, SDL_PROP_PROCESS_CREATE_BACKGROUND_BOOLEAN, true) &&
        SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER,
                              pipe_stdout ? SDL_PROCESS_STDIO_APP : SDL_PROCESS_STDIO_NULL);
    SDL_Process* process = set ? SDL_CreateProcessWithProperties(props) : nullptr;
    SDL_DestroyProperties(props);
    return process;
}

// SDL reports no exit code for a background process, so it is asked of the
// system by the process id.
int curl_exit_code(SDL_Process* process, int) {
    const auto id =
        DWORD(SDL_GetNumberProperty(SDL_GetProcessProperties(process), SDL_PROP_PROCESS_PID_NUMBER, 0));
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!handle) return -1;
    DWORD code = 0;
    const bool known = GetExitCodeProcess(handle, &code);
    CloseHandle(handle);
    // -1 means no exit code could be had: the process could not be opened or queried, or it still
    // runs.
    if (!known || code == STILL_ACTIVE) return -1;
    return int(code);
}

} // namespace setup
