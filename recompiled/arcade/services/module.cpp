// The services program's record: the firmware's housekeeping code that runs
// from high work RAM at 0x06000C00. Its routines register themselves in their
// own files.
#include "recompiled/arcade/services/module.h"

namespace p_services {
// No reference CRC-32 of the image in the player's firmware is known: the
// board activates the module by its name at power-on, and a call to its base
// finds it by its place, the one module registered at 0x06000C00.
constexpr std::optional<u32> kImageCrc = std::nullopt;
SH2Module module{"SERVICES", 0x06000C00, 0x2400, kImageCrc, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 10, ModuleFamily::Firmware};
} // namespace p_services
