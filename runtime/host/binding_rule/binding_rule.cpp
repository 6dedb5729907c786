#include "runtime/host/binding_rule/binding_rule.h"

#include <algorithm>
#include <cstddef>

namespace ostrel_controls {

void assign(std::vector<std::vector<int>>& lists, int row, int code) {
    if (row < 0 || size_t(row) >= lists.size()) return;
    std::vector<int>& own = lists[size_t(row)];
    bool displaced = false;
    int old_first = 0;
    auto at = std::find(own.begin(), own.end(), code);
    if (at != own.end()) {
        std::iter_swap(own.begin(), at);
    } else if (own.empty()) {
        own.push_back(code);
    } else {
        displaced = true;
        old_first = own.front();
        own.front() = code;
    }
    bool first_other = true;
    for (size_t r = 0; r < lists.size(); r++) {
        if (int(r) == row) continue;
        std::vector<int>& list = lists[r];
        auto hit = std::find(list.begin(), list.end(), code);
        if (hit == list.end()) continue;
        // The displaced code goes to the first other holder only, where the code stood.
        if (first_other && displaced && std::find(list.begin(), list.end(), old_first) == list.end()) {
            *hit = old_first;
            ++hit;
        }
        first_other = false;
        list.erase(std::remove(hit, list.end(), code), list.end());
    }
}

} // namespace ostrel_controls
