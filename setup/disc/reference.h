// Reference values of the player's own data: the sizes and digests that
// identify a file. A value this build does not have is `unknown`, never 0 or
// "", which a real file can have; where it is unknown, the import checks the
// data's shape instead and the Files page says which files went unchecked.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace disc {

using Digest = std::optional<std::string_view>; // 40 lower-case hexadecimal digits
using Size = std::optional<uint64_t>;
inline constexpr std::nullopt_t unknown = std::nullopt;

// True when the reference is unknown or the actual value equals it.
inline bool agrees(const Digest& expected, const std::string& actual) {
    return !expected || *expected == actual;
}
inline bool agrees(const Size& expected, uint64_t actual) {
    return !expected || *expected == actual;
}

// The one line of the Files page naming what this build cannot check against
// a reference; empty when every reference is known.
std::string unchecked_note();

} // namespace disc
