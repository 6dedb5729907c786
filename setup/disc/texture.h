// Chains of PS1 texture blocks: pair-table expansion around literal runs,
// fills and back-references.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ps_disc {

// Decodes blocks from source at offset until, at the end of a block, at least
// wanted bytes are out (so the result may be longer). Raises a runtime error
// for a malformed block and an out-of-range error for a read past the source.
std::vector<uint8_t> texture(std::span<const uint8_t> source, size_t offset, size_t wanted);

} // namespace ps_disc
