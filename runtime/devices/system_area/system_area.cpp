/*
 * Refuses a disc whose system area is shorter than 16 bytes or does not begin with the hardware
 * identifier.
 */
#include "runtime/devices/system_area/system_area.h"

#include <cstring>

const char* system_area_fault(const unsigned char* head, size_t size) {
    static constexpr char kHardwareId[kSystemAreaCheckedBytes + 1] = "SEGA SEGASATURN ";
    // The size is tested first, so that memcmp stays within head.
    if (size < kSystemAreaCheckedBytes || std::memcmp(head, kHardwareId, kSystemAreaCheckedBytes) != 0)
        return "IP.BIN: not a Saturn disc";
    return nullptr;
}
