// Replay files: decode refuses or gives a tape that encodes to the same bytes.
#include <cstdlib>

#include "runtime/tools/replay/replay.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<u8> bytes(data, data + size);
    ostrel_replay::Tape tape;
    try {
        tape = ostrel_replay::decode(bytes);
    } catch (const ostrel_replay::Error&) {
        return 0;
    }
    if (ostrel_replay::encode(tape) != bytes) std::abort();
    return 0;
}
