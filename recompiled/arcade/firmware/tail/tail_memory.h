// What the firmware's text and video kit works on: the cabinet program's
// text map, cursor, VDP2 register image and rotation tables in work RAM, and
// the cabinet routines it calls by address (their addresses in the cabinet
// program's run-time header). SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/cabinet/run_time.h"
#include "recompiled/arcade/firmware/library/library_memory.h"
#include "runtime/core/types.h"

namespace p_firmware::tail {

constexpr u32 kTextRowBytes = 128;
// The map column of text row 0 in the vertical layout.
constexpr u32 kVerticalLastColumn = 43;
constexpr u32 kVerticalLastColumn320 = 39;
// system_clock_setting: 0 the 320-dot clock, 1 the 352-dot clock.
constexpr u32 kSystemClockSetting = 0x06000324;

// The register offsets used in the cabinet VDP2 image.
namespace vdp2 {
constexpr u32 kBgon = 0x20;
constexpr u32 kChctlb = 0x2A;
constexpr u32 kPncrRbg0 = 0x38;
constexpr u32 kMpofr = 0x3E;
constexpr u32 kMapA = 0x50; // MPABRA, then seven more
constexpr u32 kMapB = 0x60; // MPABRB, then seven more
} // namespace vdp2
// cabinet_rotation_tables: parameter tables A and B.
constexpr u32 kCabinetRotationTableA = 0x060386A4;
constexpr u32 kCabinetRotationTableB = 0x06038724;

// The cabinet program's over-range texts of the duration printers.
constexpr u32 kDaysOverRangeText = 0x060275A0;
constexpr u32 kMinutesOverRangeText = 0x060275B0;

} // namespace p_firmware::tail
