// The memory self-test's record: 4 KB of the firmware ROM from 0x2F000,
// identified by the CRC-32 of that image. Its routines register themselves in
// their own files.
#include "recompiled/arcade/diagnostics/module.h"

namespace p_diagnostics {
constexpr u32 kImageCrc = 0xF1E99B75;
SH2Module module{"DIAGNOSTICS", 0x0002F000, 0x1000, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 9, ModuleFamily::Firmware};
} // namespace p_diagnostics
