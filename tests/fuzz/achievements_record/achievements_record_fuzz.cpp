// achievements.json text: any text is read or refused without harm, and a
// record that reads is written back in a form that reads to the same pairs.
#include <cstdlib>

#include "runtime/tools/achievements.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(fuzz_bytes(data, size));
    std::map<std::string, std::string> unlocked;
    if (!achievements_record::parse(text, unlocked)) return 0;
    std::string written = achievements_record::text(nullptr, 0, "P", "V", "T", unlocked);
    std::map<std::string, std::string> back;
    if (!achievements_record::parse(written, back) || back != unlocked) std::abort();
    return 0;
}
