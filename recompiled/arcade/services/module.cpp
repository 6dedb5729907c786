// The services program's record: the firmware's housekeeping code that runs
// from high work RAM at 0x06000C00. Its routines register themselves in their
// own files.
#include "recompiled/arcade/services/module.h"

namespace p_services {
// The image CRC comes from the player's firmware, which the build never sees;
// it stays unknown until it is recorded, and the board activates the module
// by its name.
constexpr u32 kImageCrc = 0;
SH2Module module{"SERVICES", 0x06000C00, 0x2400, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 10, ModuleFamily::Firmware};
} // namespace p_services
