// Input scripts ("--input", "--steer", the agent's pad command): a script is
// parsed into ordered steps or refused with its message.
#include <cstdlib>

#include "runtime/devices/smpc_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_quiet_start();
    std::string text(fuzz_bytes(data, size));
    // "@FILE" reads a file; only this process's own folder is offered.
    if (!text.empty() && text[0] == '@') {
        fuzz_write(fuzz_dir() + "/script.txt", text.substr(1));
        text = "@" + fuzz_dir() + "/script.txt";
    }
    try {
        std::vector<PadStep> steps = smpc_parse_script(text);
        (void)steps;
    } catch (const FuzzFatal& stop) {
        fuzz_expected_stop(stop, {"--input: "});
    }
    return 0;
}
