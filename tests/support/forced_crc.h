// Made-up images that must carry a given CRC-32: four bytes of the image are
// chosen so that the whole image's CRC-32 (as the core's identification takes
// it) is the wanted one.
#pragma once
#include <cstddef>

#include "runtime/core/sh2.h"

// Sets data[at..at+3] so that sh2_crc32(data, n, 0) == target. The CRC
// register is linear in its input: the bytes after the four are taken out of
// the wanted end value, the rest is run back bit by bit to the four's start,
// and met there with the register after the bytes before them.
inline void force_crc(u8* data, size_t n, u32 target, size_t at) {
    u32 tail = 0;
    for (size_t i = at + 4; i < n; i++) {
        tail ^= data[i];
        for (int k = 0; k < 8; k++)
            tail = tail & 1 ? (tail >> 1) ^ 0xEDB88320 : tail >> 1;
    }
    u32 reg = ~target ^ tail;
    for (size_t k = 0; k < 8 * (n - at); k++)
        reg = reg & 0x80000000 ? (reg << 1) ^ 0xDB710641 : reg << 1;
    const u32 patch = reg ^ ~sh2_crc32(data, at, 0);
    for (int k = 0; k < 4; k++)
        data[at + size_t(k)] = u8(patch >> (8 * k));
}
// The same with the image's last four bytes.
inline void force_crc(u8* data, size_t n, u32 target) {
    force_crc(data, n, target, n - 4);
}
