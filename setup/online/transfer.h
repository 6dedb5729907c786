// One request to the replay service through the curl program, for the
// client's operations only: the body of a 200 answer, or a runtime error
// carrying the message to show.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace setup::service {

std::string transfer(const std::vector<std::string>& arguments, uint64_t max_bytes);

} // namespace setup::service
