// One request to the replay service through the curl program, for the
// client's operations only: the body of a 200 answer, or a runtime error
// carrying the message to show.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace setup::service {

// A transfer whose stop is set (the setup closing) ends its curl at once and
// fails as an unreachable server does.
using Stop = const std::atomic<bool>*;

std::string transfer(const std::vector<std::string>& arguments, uint64_t max_bytes, Stop stop = nullptr);

} // namespace setup::service
