// The board's transfer: one curl child process at a time, its standard output
// read as it arrives (SDL's process pipe is non-blocking) so that neither the
// frame nor curl ever waits on the other.
#include <SDL3/SDL_iostream.h>
#include <SDL3/SDL_process.h>
#include <SDL3/SDL_properties.h>

#include <algorithm>

#include "runtime/host/board.h"
#include "runtime/tools/service_address.h"

namespace {

constexpr const char* kCurl = "/usr/bin/curl";

std::string curl_program = kCurl;
std::string service_address = ostrel_service::kBaseAddress;

struct Fetch {
    SDL_Process* process = nullptr;
    ostrel_scores::Board* target = nullptr;
    std::string output;
    bool too_long = false; // curl wrote more than an answer may hold and was stopped
};
Fetch fetch;

void fail(ostrel_scores::Board& board, u64 now_ms) {
    board.failed = true;
    board.next_fetch_ms = now_ms + ostrel_scores::kRetryMs;
}

// The bytes the pipe holds now. curl's --max-filesize cannot stop an answer
// whose size the server does not announce, so the cap is kept here: one byte
// past it is enough to know the answer is too long, and curl is stopped.
void read_available() {
    SDL_IOStream* out = SDL_GetProcessOutput(fetch.process);
    if (!out) return;
    char buffer[512];
    while (!fetch.too_long) {
        size_t n = SDL_ReadIO(out, buffer, sizeof buffer);
        if (n == 0) return;
        size_t room = ostrel_scores::kMaxAnswer + 1 - fetch.output.size();
        fetch.output.append(buffer, std::min(n, room));
        if (fetch.output.size() > ostrel_scores::kMaxAnswer) {
            fetch.too_long = true;
            SDL_KillProcess(fetch.process, true);
        }
    }
}

} // namespace

void board_set_curl_program(std::string path) {
    curl_program = path.empty() ? kCurl : std::move(path);
}

void board_set_service_address(std::string base) {
    service_address = base.empty() ? ostrel_service::kBaseAddress : std::move(base);
}

std::string board_address(i32 edition, i32 ship) {
    return service_address + "/api/leaderboard?format=2&edition=" + ostrel_scores::edition_keys[edition & 3] +
           "&ship=" + ostrel_scores::ship_keys[ship >= 0 && ship <= 4 ? ship : 0];
}

std::vector<std::string> board_curl_args(const std::string& address) {
    // --disable first, so no .curlrc adds options; --url keeps an address from
    // ever being read as an option.
    return {
        curl_program, "--disable",  "--silent", "--fail",         "--proto", "=https", "--connect-timeout",
        "3",          "--max-time", "6",        "--max-filesize", "2048",    "--url",  address};
}

bool board_fetch_running() {
    return fetch.process != nullptr;
}

bool board_fetch_start(i32 edition, i32 ship, u64 now_ms) {
    if (fetch.process || edition < 0 || edition > 3 || ship < 0 || ship > 4) return false;
    ostrel_scores::Board& target = boards[edition][ship];
    std::string address = board_address(edition, ship);
    if (address.rfind("https://", 0) != 0) {
        fail(target, now_ms);
        return false;
    }
    std::vector<std::string> args = board_curl_args(address);
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);

    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, argv.data());
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDIN_NUMBER, SDL_PROCESS_STDIO_NULL);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDOUT_NUMBER, SDL_PROCESS_STDIO_APP);
    SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_NUMBER, SDL_PROCESS_STDIO_NULL);
    SDL_Process* process = props ? SDL_CreateProcessWithProperties(props) : nullptr;
    if (props) SDL_DestroyProperties(props);
    if (!process) {
        fail(target, now_ms);
        return false;
    }
    fetch = {process, &target, {}, false};
    return true;
}

void board_fetch_poll(u64 now_ms) {
    if (!fetch.process) return;
    read_available();
    int code = -1;
    if (!SDL_WaitProcess(fetch.process, false, &code)) return;
    // What curl wrote just before it ended is still in the pipe.
    read_available();
    ostrel_scores::Board& target = *fetch.target;
    std::vector<ostrel_scores::Score> rows;
    bool ok = code == 0 && !fetch.too_long && !fetch.output.empty() &&
              ostrel_scores::parse_answer(fetch.output, rows);
    if (ok) {
        target.rows = std::move(rows);
        target.loaded = true;
        target.failed = false;
        target.next_fetch_ms = now_ms + ostrel_scores::kRefreshMs;
    } else {
        fail(target, now_ms);
    }
    SDL_DestroyProcess(fetch.process);
    fetch = {};
}
