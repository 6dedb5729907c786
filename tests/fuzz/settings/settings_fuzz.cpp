// settings.ini text: any text reads, with one message per refused line, and a
// read, write_over and read again keeps every value the model holds.
#include <cstdlib>

#include "runtime/host/settings/settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz_bytes(data, size);
    Settings model;
    std::vector<std::string> problems;
    model.read(text, problems);
    std::string written = model.write_over(text);
    Settings back;
    back.read(written, problems);
    if (back.values != model.values) std::abort();
    if (model.write_over(written) != written) std::abort();
    return 0;
}
