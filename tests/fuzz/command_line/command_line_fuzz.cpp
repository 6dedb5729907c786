// The saturn command line: words separated by zero bytes are read into the
// run's options or refused with one message and status 2.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/core/sh2.h"
#include "runtime/front/command_line.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_quiet_start();
    std::vector<std::string> words{"saturn"};
    std::string word;
    for (size_t i = 0; i < size; i++) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(char(data[i]));
        }
    }
    words.push_back(word);
    // "--log" moves the process's own standard streams to a file that it names.
    for (const std::string& w : words)
        if (w == "--log") return 0;
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    SaturnConfig config;
    bool launcher = false;
    int status = parse_args(config, launcher, int(words.size()), argv.data());
    if (status != 0 && status != 2) std::abort();
    if (status == 0 && (config.scale < 0 || config.scale > 8 || config.multitap < 0 || config.multitap > 2))
        std::abort();
    sh2_hooks_clear();
    return 0;
}
