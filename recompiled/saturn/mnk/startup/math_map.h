// Memory of the fixed-point kit: the calling CPU's divider registers, the
// lock-on factor table in the program image and the kit's scratch vector.
#pragma once
#include "runtime/core/types.h"

namespace p_mnk {

namespace divider {
constexpr u32 kBase = 0xFFFFFF00;
constexpr u32 kDvsr = 0xFFFFFF00;
constexpr u32 kDvcr = 0xFFFFFF08; // bit 0 overflow, bit 1 overflow interrupt
constexpr u32 kVcrdiv = 0xFFFFFF0C;
constexpr u32 kDvdnth = 0xFFFFFF10;
constexpr u32 kDvdntl = 0xFFFFFF14; // writing it divides; then the quotient
constexpr u32 kRemainderCopy = 0xFFFFFF18;
constexpr u32 kQuotientCopy = 0xFFFFFF1C;
} // namespace divider

// lock_factor_table: 16.16 factors, indexes clamped to the last.
constexpr u32 kLockFactorTable = 0x060041B4;
constexpr u32 kLockFactors = 90;

// vector_scratch: three longs, or three difference words from its start.
constexpr u32 kVectorScratch = 0x060045CC;

} // namespace p_mnk
