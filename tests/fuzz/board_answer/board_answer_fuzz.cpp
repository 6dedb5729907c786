// The Internet board's answer: a whole answer is taken or refused, and a taken
// one holds at most ten rows of well-formed fields.
#include <cstdlib>

#include "runtime/host/board.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ostrel_scores::Score> rows;
    if (!ostrel_scores::parse_answer(fuzz_bytes(data, size), rows)) {
        if (!rows.empty()) std::abort();
        return 0;
    }
    if (rows.size() > ostrel_scores::kMaxRows) std::abort();
    for (const ostrel_scores::Score& row : rows) {
        if (row.pilot.empty() || row.pilot.size() > 20) std::abort();
        (void)ostrel_scores::edition_label(row);
        (void)ostrel_scores::ship_label(row);
        (void)ostrel_scores::printable(row.pilot);
    }
    return 0;
}
