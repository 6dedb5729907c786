// The system area (IP.BIN) that opens a Saturn disc's data track, in the user
// data of its first sector: the boot refuses a disc whose area does not begin
// with the hardware identifier.
#pragma once
#include <cstddef>

// The bytes of the area that the check reads.
inline constexpr size_t kSystemAreaCheckedBytes = 16;

// Why the game refuses a disc whose system area begins with head (size bytes
// of it), or nullptr when it takes it.
const char* system_area_fault(const unsigned char* head, size_t size);
