// The replay and leaderboard web service's base address (scheme and host, no
// trailing slash), shared by the game programs and the setup program. No
// service answers here: the reserved .invalid name never resolves, so every
// transfer fails at once and the callers show their offline state.
#pragma once

namespace ostrel_service {
inline constexpr const char* kBaseAddress = "https://pallwick.invalid";
} // namespace ostrel_service
