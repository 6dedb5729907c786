// The restore program's cells: the data behind its code, the firmware's
// block copy slot as the low copy sees it, and the distance between the two
// work RAMs.
#pragma once
#include "runtime/core/types.h"

namespace p_work_ram_restore {
constexpr u32 kRestoreData = 0x0021CD48;      // 36 bytes for the first copy call
constexpr u32 kLowBlockCopySlot = 0x00200238; // the routine the restore calls
constexpr u32 kWorkRamDistance = 0x05E00000;  // low to high work RAM
} // namespace p_work_ram_restore
