#include "setup/online/transfer.h"

#include <SDL3/SDL.h>

#include <stdexcept>

#include "setup/download/curl.h"
#include "setup/online/replay_service.h"

namespace setup::service {

namespace {

[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

const char* const kUnreachable = "Could not reach the replay server. Please try again.";

} // namespace

std::string transfer(const std::vector<std::string>& arguments, uint64_t max_bytes, Stop stop) {
    std::vector<std::string> args = {curl_path(),
                                     "--disable",
                                     "--silent",
                                     "--proto",
                                     "=https",
                                     "--connect-timeout",
                                     "8",
                                     "--max-time",
                                     "90",
                                     "--max-filesize",
                                     std::to_string(max_bytes),
                                     "--write-out",
                                     "%{http_code}"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);

    SDL_Process* process = start_curl(argv.data(), true);
    if (!process) fail("Cannot start curl. Install curl to use replay links.");
    struct Release {
        SDL_Process* p;
        ~Release() { SDL_DestroyProcess(p); }
    } release{process};

    // curl honours --max-filesize only when the server announces a length, so
    // the cap is kept here as well: past it curl is ended and the answer dropped.
    const uint64_t cap = max_bytes + 3;
    std::string output;
    bool over = false;
    if (SDL_IOStream* out = SDL_GetProcessOutput(process)) {
        char buffer[16384];
        for (;;) {
            size_t n = SDL_ReadIO(out, buffer, sizeof buffer);
            if (n > 0) {
                output.append(buffer, n);
                if (output.size() > cap) {
                    over = true;
                    SDL_KillProcess(process, true);
                    break;
                }
                continue;
            }
            if (SDL_GetIOStatus(out) != SDL_IO_STATUS_NOT_READY) break;
            // A closing setup waits for no server: curl may be minutes from its own time-outs.
            if (stop && stop->load(std::memory_order_acquire)) {
                over = true;
                SDL_KillProcess(process, true);
                break;
            }
            SDL_Delay(2);
        }
    }
    int code = -1;
    SDL_WaitProcess(process, true, &code);
    code = curl_exit_code(process, code);
    if (over || code != 0 || output.size() < 3) fail(kUnreachable);

    const std::string status = output.substr(output.size() - 3);
    output.resize(output.size() - 3);
    if (status == "429") fail("Too many requests. Try again in a minute.");
    if (status == "404") fail("This replay link could not be found.");
    if (status == "200") return output;
    // The service's own short explanations are meant for the player; an empty
    // one would read as no failure at all.
    if ((status == "400" || status == "409" || status == "422") && output.size() <= 200) {
        std::string message = printable(output);
        if (!message.empty()) fail(message);
    }
    fail("Replay server returned HTTP " + printable(status) + ".");
}

} // namespace setup::service
